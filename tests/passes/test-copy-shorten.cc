/* tests/passes/test-copy-shorten.cc: the copy and extension rewrites of
   the register-move pass on hand-made chains of pseudo insns: the moved
   death notes, the adjusted counters and the cases that must not change. */
#include "tests/passes/insn-chain-fixture.h"

namespace {

struct CopyShorten : InsnChainTest {
  static bool has_note(rtx insn, reg_note_kind kind, rtx x)
  {
    return lookup_regno_note(insn, kind, reg_number(x)) != nullptr;
  }
  static reg_info_record *info(rtx x) { return reg_info((uint64_t) reg_number(x)); }
  static void ready_counters() { grow_register_info((uint64_t) reg_number_limit(), 1, 0); }
};

/* d = s; *a = s; *b = s (s dies): the reads use d and s dies at the copy;
   the call between counts off s's calls, and d's death moves to the last
   read. */
TEST_F(CopyShorten, TheSourceDiesAtTheCopy)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  ready_counters();
  emit(set(s, slot(0)));
  rtx copy = emit(set(d, s));
  rtx first = emit(set(slot(8), s));
  note(first, REG_DEAD, d);
  call();
  rtx last = emit(set(slot(16), s));
  note(last, REG_DEAD, s);
  info(s)->live_length = 10;
  info(s)->calls_crossed = 1;
  info(d)->live_length = 1;
  EXPECT_TRUE(shorten_copy_source_life(copy, d, s));
  EXPECT_EQ(printed(insn_pattern(first)), printed(set(slot(8), d)));
  EXPECT_EQ(printed(insn_pattern(last)), printed(set(slot(16), d)));
  EXPECT_TRUE(has_note(copy, REG_DEAD, s));
  EXPECT_FALSE(has_note(last, REG_DEAD, s));
  EXPECT_FALSE(has_note(first, REG_DEAD, d));
  EXPECT_TRUE(has_note(last, REG_DEAD, d));
  /* Three real insns from the first read through the death. */
  EXPECT_EQ(info(s)->live_length, 7);
  EXPECT_EQ(info(s)->calls_crossed, 0);
  EXPECT_EQ(info(d)->live_length, 3);
  EXPECT_EQ(info(d)->calls_crossed, 1);
}

/* Hard registers, a partial death and a set of the destination before the
   death leave everything as it was. */
TEST_F(CopyShorten, NoShorteningWithoutAPlainDeath)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  ready_counters();
  rtx hard = reg(DImode, BX_REG);
  rtx copy = emit(set(d, hard));
  rtx use = emit(set(slot(8), hard));
  note(use, REG_DEAD, hard);
  EXPECT_FALSE(shorten_copy_source_life(copy, d, hard));
  EXPECT_EQ(printed(insn_pattern(use)), printed(set(slot(8), hard)));

  rtx copy2 = emit(set(d, s));
  rtx partial = emit(set(slot(16), s));
  note(partial, REG_DEAD, make_rtx_i0(REG, SImode, reg_number(s)));
  EXPECT_FALSE(shorten_copy_source_life(copy2, d, s));
  EXPECT_EQ(printed(insn_pattern(partial)), printed(set(slot(16), s)));

  rtx copy3 = emit(set(d, s));
  emit(set(d, cint(3)));
  rtx after = emit(set(slot(24), s));
  note(after, REG_DEAD, s);
  EXPECT_FALSE(shorten_copy_source_life(copy3, d, s));
  EXPECT_EQ(printed(insn_pattern(after)), printed(set(slot(24), s)));
  EXPECT_TRUE(has_note(after, REG_DEAD, s));
}

/* d = s (s dies); *a = d; s = d (d dies): s takes d's place everywhere. */
TEST_F(CopyShorten, ACopyAndItsReverseFold)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  ready_counters();
  rtx copy = emit(set(d, s));
  note(copy, REG_DEAD, s);
  rtx use = emit(set(slot(8), d));
  rtx back = emit(set(s, d));
  note(back, REG_DEAD, d);
  info(s)->death_count = 1;
  info(d)->death_count = 1;
  fold_copy_back_pair(copy, d, s);
  EXPECT_EQ(printed(insn_pattern(use)), printed(set(slot(8), s)));
  EXPECT_EQ(printed(insn_pattern(copy)), printed(set(s, s)));
  EXPECT_EQ(printed(insn_pattern(back)), printed(set(s, s)));
  EXPECT_FALSE(has_note(copy, REG_DEAD, s));
  EXPECT_FALSE(has_note(back, REG_DEAD, d));
  EXPECT_EQ(info(s)->death_count, 0);
  EXPECT_EQ(info(d)->death_count, 0);
}

/* A set of s between the copy and the copy back stops the fold. */
TEST_F(CopyShorten, NoFoldWhenTheSourceIsSetBetween)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  ready_counters();
  rtx copy = emit(set(d, s));
  note(copy, REG_DEAD, s);
  emit(set(s, cint(4)));
  rtx back = emit(set(s, d));
  note(back, REG_DEAD, d);
  fold_copy_back_pair(copy, d, s);
  EXPECT_EQ(printed(insn_pattern(copy)), printed(set(d, s)));
  EXPECT_EQ(printed(insn_pattern(back)), printed(set(s, d)));
}

/* r = *a (QI); d = zero_extend r: the load extends and the extension
   becomes a copy; a use between reads r's low part. */
TEST_F(CopyShorten, TheLoadTakesTheExtension)
{
  rtx r = gen_reg_rtx(QImode), d = gen_reg_rtx(DImode);
  ready_counters();
  rtx mem = make_mem_rtx(QImode, reg(DImode, BX_REG));
  rtx load = emit(set(r, mem));
  rtx between = emit(set(make_mem_rtx(QImode, reg(DImode, SI_REG)), r));
  rtx ext = make_rtx_e(ZERO_EXTEND, DImode, r);
  rtx widen = emit(set(d, ext));
  note(widen, REG_DEAD, r);
  note(widen, REG_EQUAL, cint(0));
  info(r)->set_count = info(r)->death_count = 1;
  widen_load_for_extension(widen, d, ext);
  EXPECT_EQ(rtx_mode_of(r), DImode);
  EXPECT_EQ(printed(insn_pattern(load)),
            printed(set(r, make_rtx_e(ZERO_EXTEND, DImode, mem))));
  EXPECT_EQ(printed(insn_pattern(widen)), printed(set(d, r)));
  EXPECT_EQ(set_src(insn_pattern(between))->code, SUBREG);
  EXPECT_EQ(lookup_insn_note(widen, REG_EQUAL, nullptr), nullptr);
}

/* A volatile load, and a load with a REG_EQUIV note, stay. */
TEST_F(CopyShorten, VolatileAndEquivalentLoadsStay)
{
  for (int kind = 0; kind < 2; kind++) {
    rtx r = gen_reg_rtx(QImode), d = gen_reg_rtx(DImode);
    ready_counters();
    rtx mem = make_mem_rtx(QImode, reg(DImode, BX_REG));
    rtx load = emit(set(r, mem));
    if (kind == 0)
      mem->volatil = 1;
    else
      note(load, REG_EQUIV, mem);
    rtx ext = make_rtx_e(SIGN_EXTEND, DImode, r);
    rtx widen = emit(set(d, ext));
    note(widen, REG_DEAD, r);
    info(r)->set_count = info(r)->death_count = 1;
    widen_load_for_extension(widen, d, ext);
    EXPECT_EQ(rtx_mode_of(r), QImode) << kind;
    EXPECT_EQ(set_src(insn_pattern(load)), mem) << kind;
    EXPECT_EQ(set_src(insn_pattern(widen)), ext) << kind;
    EXPECT_EQ(rtx_op(ext, 0), r) << kind;
  }
}

} // namespace
