/* tests/passes/test-combine-history.cc: the combiner's register history
   over small insn chains: values recorded in terms of earlier values,
   forgotten across labels, memory stores and calls; the known bits a
   recorded value gives; stores since a point; deaths at an insn; and
   registers outside the tables. */
#include "config/i386/i386.h"
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

struct CombineHistory : CombineTablesTest {
  /* Numbers the chain and records every insn of it, as the main scan
     does; a later query sees everything. */
  void record_chain()
  {
    number_insns_for_combine(current_first_insn());
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (insn->code == CODE_LABEL)
        current_label_tick++;
      else if (insn->code != NOTE && insn->code != BARRIER)
        update_register_history(insn);
    substitution_low_cuid = insn_cuid(current_last_insn()) + 1;
  }
  static rtx byte_load(int offset)
  {
    rtx m = make_mem_rtx(QImode, make_rtx_ee(PLUS, DImode, stack_pointer_rtx(), cint(offset)));
    return un(ZERO_EXTEND, DImode, m);
  }
  /* V is a byte load's value whose load no longer holds. */
  static void expect_load_repaired(rtx v)
  {
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->code, ZERO_EXTEND);
    EXPECT_EQ(rtx_op(v, 0)->code, CLOBBER);
  }
};

/* A register incremented by one: its value is its previous value plus
   one; without a previous value its own occurrence becomes a CLOBBER of
   zero and nothing is handed out. */
TEST_F(CombineHistory, IncrementIsExpressedInThePreviousValue)
{
  emit_insn_at_end(set(r(60), r(61)));
  emit_insn_at_end(set(r(60), bin(PLUS, DImode, r(60), cint(1))));
  emit_insn_at_end(set(r(62), bin(PLUS, DImode, r(62), cint(1))));
  record_chain();
  rtx v = known_register_value(r(60));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(rtx_equal_p(v, bin(PLUS, DImode, r(61), cint(1))));
  rtx w = facts[62].last_set_value;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->code, PLUS);
  EXPECT_EQ(rtx_op(w, 0)->code, CLOBBER);
  EXPECT_TRUE(facts[62].last_set_invalid);
}

/* A register stepped from its own value many times over: the recorded
   value stops growing past a bound (it would be walked again by every
   later query) instead of holding the whole chain of steps. */
static int rtx_node_count(rtx x)
{
  if (!x)
    return 0;
  int n = 1;
  const char *fmt = rtx_format(x->code);
  for (int i = 0; i < rtx_length(x->code); i++)
    if (fmt[i] == 'e')
      n += rtx_node_count(rtx_op(x, i));
  return n;
}

TEST_F(CombineHistory, SelfSteppedValueStaysBounded)
{
  emit_insn_at_end(set(r(60), r(61)));
  for (int i = 0; i < 300; i++)
    emit_insn_at_end(set(r(60), bin(XOR, DImode, r(60), r(62 + i % 8))));
  record_chain();
  rtx w = facts[60].last_set_value;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->code, XOR);
  EXPECT_LE(rtx_node_count(w), 140);
}

/* A value recorded before a label is not used after it. */
TEST_F(CombineHistory, LabelEndsTheStretch)
{
  emit_insn_at_end(set(r(60), cint(5)));
  label();
  emit_insn_at_end(set(r(63), r(61)));
  record_chain();
  EXPECT_EQ(known_register_value(r(60)), nullptr);
  EXPECT_TRUE(rtx_equal_p(known_register_value(r(63)), r(61)));
}

/* A value read from memory is not used once memory was stored (a push
   aside) or a call was passed; one that does not read memory is. */
TEST_F(CombineHistory, MemoryStoresAndCallsEndLoadedValues)
{
  emit_insn_at_end(set(r(60), byte_load(8)));
  emit_insn_at_end(set(r(64), cint(3)));
  rtx push = make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()));
  emit_insn_at_end(set(push, r(61)));
  record_chain();
  EXPECT_TRUE(rtx_equal_p(known_register_value(r(60)), byte_load(8))) << "a push is no store";
  /* The recorded value gives the known bits. */
  EXPECT_EQ(nonzero_bits(r(60), DImode), 0xffull);
  release_combine_cuids();
  emit_insn_at_end(set(slot(16), r(61)));
  record_chain();
  expect_load_repaired(known_register_value(r(60)));
  EXPECT_EQ(nonzero_bits(r(60), DImode), 0xffull) << "the register itself was not set since";
  EXPECT_TRUE(rtx_equal_p(known_register_value(r(64)), cint(3)));
  release_combine_cuids();
  memset(facts, 0, sizeof facts);
  call();
  record_chain();
  expect_load_repaired(known_register_value(r(60)));
  EXPECT_EQ(latest_call_cuid, insn_cuid(current_last_insn()));
}

/* A value whose register is stored again later is out of date: the
   register's value mentioning it is repaired or refused. */
TEST_F(CombineHistory, ChangedOperandInvalidatesTheValue)
{
  emit_insn_at_end(set(r(60), bin(PLUS, DImode, r(61), cint(2))));
  emit_insn_at_end(set(r(61), cint(0)));
  record_chain();
  rtx v = known_register_value(r(60));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->code, PLUS);
  EXPECT_EQ(rtx_op(v, 0)->code, CLOBBER) << "the changed register is repaired away";
  EXPECT_NE(facts[60].last_set_value, v) << "the recorded value itself stays";
  EXPECT_TRUE(rtx_equal_p(known_register_value(r(61)), cint(0)));
}

/* Only what was known before the lowest insn of the substitution is
   used. */
TEST_F(CombineHistory, ValueSetAtOrAfterTheLowCuidIsNotUsed)
{
  rtx a = emit_insn_at_end(set(r(60), cint(7)));
  record_chain();
  substitution_low_cuid = insn_cuid(a);
  EXPECT_EQ(known_register_value(r(60)), nullptr);
  substitution_low_cuid = insn_cuid(a) + 1;
  EXPECT_TRUE(rtx_equal_p(known_register_value(r(60)), cint(7)));
  EXPECT_EQ(known_register_value(r(60, SImode)), nullptr) << "read in another mode";
}

TEST_F(CombineHistory, StoresSinceACuid)
{
  rtx a = emit_insn_at_end(set(r(60), r(61)));
  emit_insn_at_end(set(r(61), cint(1)));
  record_chain();
  EXPECT_TRUE(used_register_set_since_p(bin(PLUS, DImode, r(61), cint(1)), insn_cuid(a)));
  EXPECT_FALSE(used_register_set_since_p(r(60), insn_cuid(a)));
  EXPECT_FALSE(used_register_set_since_p(make_mem_rtx(DImode, r(60)), insn_cuid(a)));
  EXPECT_TRUE(used_register_set_since_p(stack_pointer_rtx(), insn_cuid(a)));
  EXPECT_TRUE(used_register_set_since_p(r(table_size + 5), insn_cuid(a)))
      << "a register outside the tables";
}

/* Registers outside the tables (made during the pass) are never
   recorded nor known. */
TEST_F(CombineHistory, RegistersOutsideTheTables)
{
  emit_insn_at_end(set(r(table_size + 2), cint(1)));
  record_chain();
  EXPECT_EQ(known_register_value(r(table_size + 2)), nullptr);
}

/* Dead at an insn: behind a clobber, a death note or at a block start
   where it is not live; never for a hard register the new pattern
   reads. */
TEST_F(CombineHistory, RegisterDeadAt)
{
  rtx cx = r(2), dx = r(1), si = r(4);
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, cx));
  rtx b = emit_insn_at_end(set(dx, cint(1)));
  rtx c = emit_insn_at_end(set(r(60), r(61)));
  note(c, REG_DEAD, si);
  whole_chain_block();
  bitmap_add_bit(&live_head, 5);
  EXPECT_TRUE(register_dead_at_p(cx, c));
  EXPECT_FALSE(register_dead_at_p(dx, c)) << "set before, so maybe needed";
  EXPECT_TRUE(register_dead_at_p(si, c));
  EXPECT_TRUE(register_dead_at_p(r(3), b)) << "not live at the block start";
  EXPECT_FALSE(register_dead_at_p(r(5), b)) << "live at the block start";
  collect_pattern_hard_registers(set(r(60), bin(PLUS, DImode, cx, stack_pointer_rtx())));
  EXPECT_EQ(new_pattern_hard_registers, (hard_reg_set) 1 << 2) << "the stack pointer is left out";
  EXPECT_FALSE(register_dead_at_p(cx, c));
}

/* A promoted variable's unsigned SUBREG read by an insn tells that the
   register's last setter left the high bits zero; the flag is the
   SUBREG's own, not the register's. */
TEST_F(CombineHistory, PromotedUnsignedSubregNarrowsTheBits)
{
  rtx setter = emit_insn_at_end(set(r(60), r(61)));
  rtx promoted = gen_rtx_SUBREG(SImode, r(60), 0);
  promoted->in_struct = 1;
  promoted->unchanging = 1;
  rtx user = emit_insn_at_end(set(r(62, SImode), promoted));
  insn_log_links(user) = new_insn_list_node(setter, nullptr);
  number_insns_for_combine(current_first_insn());
  update_register_history(setter);
  ASSERT_EQ(facts[60].last_set_insn, setter);
  facts[60].last_set_nonzero_bits = ~0ull;
  rtx plain = gen_rtx_SUBREG(SImode, r(60), 0);
  subreg_inner(plain)->in_struct = 1;
  plain->unchanging = 1;
  scan_promoted_subregs(user, set(r(62, SImode), plain));
  EXPECT_EQ(facts[60].last_set_nonzero_bits, ~0ull) << "no promoted SUBREG";
  scan_promoted_subregs(user, insn_pattern(user));
  EXPECT_EQ(facts[60].last_set_nonzero_bits, 0xffffffffull);
}

TEST_F(CombineHistory, DeathNotesAndFieldTargets)
{
  rtx a = emit_insn_at_end(set(r(60), r(61)));
  note(a, REG_DEAD, r(61));
  EXPECT_EQ(drop_death_note_for_reg(62, a), nullptr);
  rtx n = drop_death_note_for_reg(61, a);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(reg_number(list_value(n)), 61);
  EXPECT_EQ(insn_reg_notes(a), nullptr);
  rtx field = set(make_rtx_eee(ZERO_EXTRACT, DImode, r(60), cint(4), cint(2)), cint(1));
  EXPECT_TRUE(register_is_field_target_p(r(60), field));
  EXPECT_FALSE(register_is_field_target_p(r(61), field));
  rtx low = set(make_rtx_e(STRICT_LOW_PART, VOIDmode, gen_rtx_SUBREG(QImode, r(0), 0)), cint(1));
  EXPECT_TRUE(register_is_field_target_p(r(0, QImode), low)) << "hard registers that overlap";
  EXPECT_FALSE(register_is_field_target_p(r(60), set(r(60), cint(1))));
}

} // namespace
