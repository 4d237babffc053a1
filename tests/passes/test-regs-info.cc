/* Tests of the per-register information: growth with its slack, fresh
   clearing, the scan's use and set counts, pointer marks, PARALLEL
   widths, uses seen only in notes, and the scan made again after a kept
   one. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RegsInfo : RtlTest {
  void SetUp() override
  {
    RtlTest::SetUp();
    release_register_info();
  }
  void TearDown() override
  {
    release_register_info();
    RtlTest::TearDown();
  }
  static rtx set(rtx dest, rtx src) { return make_rtx_ee(SET, VOIDmode, dest, src); }
};

TEST_F(RegsInfo, GrowthKeepsFivePercentSlack)
{
  grow_register_info(10, 0, 0);
  EXPECT_EQ(register_info_capacity, 10u);
  EXPECT_EQ(register_info_count, 10u);
  EXPECT_EQ(reg_info(9)->block, -1);
  EXPECT_EQ(assigned_hard_reg, nullptr);
  reg_info_record *kept = reg_info(3);
  grow_register_info(100, 0, 1);
  EXPECT_EQ(register_info_capacity, 105u);
  EXPECT_EQ(reg_info(3), kept);
  ASSERT_NE(assigned_hard_reg, nullptr);
  EXPECT_EQ(assigned_hard_reg[99], -1);
  EXPECT_EQ(preference_buffer[2 * 99], NO_REGS);
}

TEST_F(RegsInfo, FreshGrowthClearsOnlyTheCount)
{
  grow_register_info(100, 1, 0);
  reg_info(10)->ref_count = 5;
  reg_info(80)->ref_count = 7;
  grow_register_info(50, 1, 0);
  EXPECT_EQ(reg_info(10)->ref_count, 0);
  EXPECT_EQ(register_info_count, 50u);
  EXPECT_EQ((*(reg_info_record **) growable_array_at(reg_n_info, 80))->ref_count, 7);
  grow_register_info(100, 0, 0);
  /* Growth that is not fresh clears from the old count on. */
  EXPECT_EQ(reg_info(80)->ref_count, 0);
}

TEST_F(RegsInfo, IndexPastTheCountIsAnInternalError)
{
  grow_register_info(60, 1, 0);
  EXPECT_EXIT(reg_info(60), testing::ExitedWithCode(1), "regs-info");
}

TEST_F(RegsInfo, ScanCountsAndMarksPointers)
{
  rtx once = gen_reg_rtx(DImode), twice = gen_reg_rtx(DImode), other = gen_reg_rtx(DImode);
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "x");
  rtx a = emit_insn_at_end(set(once, sym));
  rtx b = emit_insn_at_end(set(twice, make_rtx_ee(PLUS, DImode, once, other)));
  insn_reg_notes(b) = new_expr_list_node(REG_DEAD, other, nullptr);
  emit_insn_at_end(set(twice, sym));
  rtx d = emit_insn_at_end(make_rtx_e(USE, VOIDmode, once));
  insn_reg_notes(d) = new_expr_list_node(REG_DEAD, once, nullptr);
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
  EXPECT_TRUE(once->frame_related);
  EXPECT_FALSE(twice->frame_related);
  reg_info_record *r = reg_info((uint64_t) reg_number(once));
  EXPECT_EQ(r->set_count, 1);
  EXPECT_EQ(r->ref_count, 1);
  EXPECT_EQ(r->first_uid, insn_uid(a));
  EXPECT_EQ(r->last_uid, insn_uid(d));
  reg_info_record *t = reg_info((uint64_t) reg_number(twice));
  EXPECT_EQ(t->set_count, 2);
  EXPECT_EQ(t->first_uid, insn_uid(b));
  reg_info_record *o = reg_info((uint64_t) reg_number(other));
  EXPECT_EQ(o->last_uid, insn_uid(b));
  EXPECT_EQ(o->last_note_uid, insn_uid(b));
  EXPECT_EQ(widest_parallel, 3);
}

TEST_F(RegsInfo, NoteOnlyMentionKeepsLastUid)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(set(p, q));
  rtx b = emit_insn_at_end(set(q, const0_rtx()));
  insn_reg_notes(b) = new_expr_list_node(REG_DEAD, p, nullptr);
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
  reg_info_record *r = reg_info((uint64_t) reg_number(p));
  EXPECT_EQ(r->last_uid, insn_uid(a));
  EXPECT_EQ(r->last_note_uid, insn_uid(b));
}

TEST_F(RegsInfo, ParallelWidths)
{
  rtx r[5];
  for (rtx &x : r)
    x = gen_reg_rtx(DImode);
  emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array(5, r)));
  rtx dests = make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array(4, r));
  emit_insn_at_end(set(dests, r[4]));
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
  EXPECT_EQ(widest_parallel, 5 + 3);
}

TEST_F(RegsInfo, RescanTouchesOnlyNewRegisters)
{
  rtx old_reg = gen_reg_rtx(DImode);
  emit_insn_at_end(set(old_reg, const0_rtx()));
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
  int first_new = reg_number_limit();
  rtx new_reg = gen_reg_rtx(DImode);
  rtx start = emit_insn_at_end(set(new_reg, old_reg));
  rescan_register_uses(start, nullptr, first_new);
  EXPECT_EQ(register_info_count, (uint64_t) reg_number_limit());
  EXPECT_EQ(reg_info((uint64_t) reg_number(new_reg))->set_count, 1);
  EXPECT_EQ(reg_info((uint64_t) reg_number(old_reg))->ref_count, 1);
}

/* The address-of pass's scan after the jump pass's kept scan: the kept
   results stand while the insns the scan meets are the same, less some
   that only named registers and were no first or last mention, and with
   the records given the new uids where the insns were renumbered; else
   the insns are scanned.  Either way the records are a fresh scan's.  A
   count no scan writes, left stale between, tells which was done. */
enum scan_edit {
  NO_EDIT,
  IDLE_ADDED,
  MIDDLE_USE_GONE,
  FIRST_USE_GONE,
  SET_GONE,
  USE_ADDED,
  PATTERN_REPLACED,
  INSNS_SWAPPED,
  UIDS_RENUMBERED,
  RENUMBERED_AND_MIDDLE_USE_GONE
};
struct again_case {
  const char *what;
  scan_edit edit;
  bool kept;
};

TEST_F(RegsInfo, ScanAgainKeepsTheKeptScanOnlyWhileItsInsnsStand)
{
  const again_case cases[] = {
      {"nothing changed", NO_EDIT, true},
      {"an insn naming no register added", IDLE_ADDED, true},
      {"a use that is no first or last mention gone", MIDDLE_USE_GONE, true},
      {"a register's first mention gone", FIRST_USE_GONE, false},
      {"a set gone", SET_GONE, false},
      {"a use added", USE_ADDED, false},
      {"a pattern replaced", PATTERN_REPLACED, false},
      {"two insns swapped", INSNS_SWAPPED, false},
      {"the uids renumbered", UIDS_RENUMBERED, true},
      {"the uids renumbered and a middle use gone", RENUMBERED_AND_MIDDLE_USE_GONE, true},
  };
  for (const again_case &c : cases) {
    RtlTest::TearDown();
    RtlTest::SetUp();
    release_register_info();
    rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode);
    rtx first_use = emit_insn_at_end(make_rtx_e(USE, VOIDmode, t));
    rtx set_p = emit_insn_at_end(set(p, const0_rtx()));
    rtx middle_use = emit_insn_at_end(make_rtx_e(USE, VOIDmode, p));
    rtx set_q = emit_insn_at_end(set(q, make_rtx_ee(PLUS, DImode, p, t)));
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, p));
    uint64_t count = (uint64_t) reg_number_limit();
    keep_next_scan();
    scan_register_uses(current_first_insn(), count, 0);
    rtx sym = make_rtx_s(SYMBOL_REF, DImode, "x");
    switch (c.edit) {
    case NO_EDIT: break;
    case IDLE_ADDED: emit_insn_at_end(set(make_rtx_e(MEM, DImode, sym), const0_rtx())); break;
    case MIDDLE_USE_GONE: remove_insn(middle_use); break;
    case FIRST_USE_GONE: remove_insn(first_use); break;
    case SET_GONE: remove_insn(set_p); break;
    case USE_ADDED: emit_insn_at_end(make_rtx_e(USE, VOIDmode, q)); break;
    case PATTERN_REPLACED: insn_pattern(set_q) = set(q, p); break;
    case INSNS_SWAPPED:
      remove_insn(set_q);
      add_insn_before(set_q, middle_use);
      break;
    case UIDS_RENUMBERED:
    case RENUMBERED_AND_MIDDLE_USE_GONE: {
      if (c.edit == RENUMBERED_AND_MIDDLE_USE_GONE)
        remove_insn(middle_use);
      /* New uids falling along the chain, unlike the old. */
      int uid = 100;
      for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
        insn_uid(insn) = uid--;
      break;
    }
    }
    /* A count no scan writes shows whether the kept scan stood.  The
       checking build scans anyway and compares whole records, so there
       the mark would differ from the scan's and stop the compiler. */
#if !ZORB_CHECKING
    for (uint64_t r = 0; r < count; r++)
      reg_info(r)->death_count = 9;
#endif
    scan_register_uses_again(current_first_insn(), count);
#if !ZORB_CHECKING
    EXPECT_EQ(reg_info((uint64_t) reg_number(p))->death_count, c.kept ? 9 : 0) << c.what;
#endif
    std::vector<reg_info_record> again;
    for (uint64_t r = 0; r < count; r++)
      again.push_back(*reg_info(r));
    scan_register_uses(current_first_insn(), count, 0);
    for (uint64_t r = 0; r < count; r++) {
      const reg_info_record &a = again[r], *f = reg_info(r);
      EXPECT_EQ(a.first_uid, f->first_uid) << c.what << ", register " << r;
      EXPECT_EQ(a.last_uid, f->last_uid) << c.what << ", register " << r;
      EXPECT_EQ(a.last_note_uid, f->last_note_uid) << c.what << ", register " << r;
      EXPECT_EQ(a.set_count, f->set_count) << c.what << ", register " << r;
      EXPECT_EQ(a.ref_count, f->ref_count) << c.what << ", register " << r;
    }
  }
}

/* A scan again reads the pointer marks the last one made: a copy from a
   register first marked after the copy is marked by the second scan, kept
   or made. */
TEST_F(RegsInfo, ScanAgainAddsThePointerMarksASecondScanAdds)
{
  rtx copy = gen_reg_rtx(DImode), pointer = gen_reg_rtx(DImode);
  emit_insn_at_end(set(copy, pointer));
  emit_insn_at_end(set(pointer, make_rtx_s(SYMBOL_REF, DImode, "x")));
  uint64_t count = (uint64_t) reg_number_limit();
  keep_next_scan();
  scan_register_uses(current_first_insn(), count, 0);
  EXPECT_TRUE(pointer->frame_related);
  EXPECT_FALSE(copy->frame_related);
#if !ZORB_CHECKING
  reg_info((uint64_t) reg_number(copy))->death_count = 9;
#endif
  scan_register_uses_again(current_first_insn(), count);
#if !ZORB_CHECKING
  EXPECT_EQ(reg_info((uint64_t) reg_number(copy))->death_count, 9);
#endif
  EXPECT_TRUE(copy->frame_related);
}

}  // namespace
