/* Tests of the loop exit-test copy and of barrier tidying on hand-made
   chains: the shape after a copy (the test in front of the loop, its jump
   back to the top retargeted and predicted taken, the entry jump gone),
   the tests that are refused, fresh pseudos for registers local to the
   test, and barriers after notes. */
#include "tests/passes/cfg-test-env.h"
#include "toplevel/toplevel.h"

#include <functional>

namespace {

class LoopDup : public CfgTest {
protected:
  int saved_level = 0;
  void SetUp() override
  {
    CfgTest::SetUp();
    saved_level = optimization_level;
    optimization_level = 2;
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    CfgTest::TearDown();
  }
  static rtx note(int kind) { return emit_note_at_end(nullptr, kind); }
  static rtx cond_jump_to(rtx l)
  {
    rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
    return emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
  }
  struct loop_shape {
    rtx begin, entry, top, test_first, end;
  };
  /* LOOP_BEG, jump to the test, barrier, top label, a body insn, the test
     label, TEST (the exit test's insns, ending in a conditional jump to
     the top), LOOP_END, an insn after the loop. */
  loop_shape make_loop(const std::function<void(rtx top)> &test)
  {
    loop_shape s;
    /* The fixed pseudo numbers the helpers use have register records. */
    while (reg_number_limit() <= 80)
      gen_reg_rtx(DImode);
    insn(70);
    s.begin = note(NOTE_INSN_LOOP_BEG);
    rtx test_label = new_code_label();
    s.entry = jump_to(test_label);
    emit_barrier_at_end();
    s.top = label();
    insn(71);
    emit_label_at_end(test_label);
    test(s.top);
    s.test_first = insn_next(test_label);
    s.end = note(NOTE_INSN_LOOP_END);
    insn(72);
    recompute_jump_labels(current_first_insn());
    scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
    return s;
  }
  static void compare_and_branch(rtx top)
  {
    emit_insn_at_end(set(reg(CCZmode, 17), make_rtx_ee(COMPARE, CCZmode, reg(DImode, 73),
                                                         const0_rtx())));
    cond_jump_to(top);
  }
  static int real_insns_before(rtx insn)
  {
    int n = 0;
    for (rtx p = insn_prev(insn); p; p = insn_prev(p))
      n += rtl_insn_code_p(p);
    return n;
  }
};

TEST_F(LoopDup, TestIsCopiedInFrontOfTheLoop)
{
  loop_shape s = make_loop(compare_and_branch);
  duplicate_loop_headers(current_first_insn());
  EXPECT_TRUE(insn_deleted_p(s.entry));
  /* The loop now starts at its top label. */
  rtx after = insn_next(s.begin);
  while (after->code == NOTE)
    after = insn_next(after);
  EXPECT_EQ(after, s.top);
  /* In front: insn 70, the compare, the jump to the new label, the jump
     out of the loop, a barrier and the new label. */
  rtx new_label = insn_prev(s.begin);
  ASSERT_EQ(new_label->code, CODE_LABEL);
  EXPECT_EQ(insn_prev(new_label)->code, BARRIER);
  rtx out = insn_prev(insn_prev(new_label));
  ASSERT_EQ(out->code, JUMP_INSN);
  EXPECT_EQ(jump_label(out), following_nonnote_insn(s.end));
  rtx back = insn_prev(out);
  ASSERT_EQ(back->code, JUMP_INSN);
  EXPECT_EQ(jump_label(back), new_label);
  rtx pred = lookup_insn_note(back, REG_BR_PRED, nullptr);
  ASSERT_NE(pred, nullptr);
  EXPECT_EQ(const_int_value(rtx_op(list_value(pred), 0)), 12);
  EXPECT_EQ(const_int_value(rtx_op(list_value(pred), 1)), 6400);
  EXPECT_EQ(real_insns_before(s.begin), 4);
  /* The test at the bottom is marked. */
  rtx vtop = insn_prev(s.test_first);
  ASSERT_EQ(vtop->code, NOTE);
  EXPECT_EQ(note_kind(vtop), NOTE_INSN_LOOP_VTOP);
}

TEST_F(LoopDup, CopiedJumpElsewhereIsPredictedNotTaken)
{
  rtx elsewhere = new_code_label();
  loop_shape s = make_loop([&](rtx top) {
    cond_jump_to(elsewhere);
    jump_to(top);
    emit_barrier_at_end();
  });
  emit_label_at_end(elsewhere);
  recompute_jump_labels(current_first_insn());
  duplicate_loop_headers(current_first_insn());
  rtx first_copy = insn_next(current_first_insn());
  while (!rtl_insn_code_p(first_copy))
    first_copy = insn_next(first_copy);
  ASSERT_EQ(first_copy->code, JUMP_INSN);
  rtx pred = lookup_insn_note(first_copy, REG_BR_PRED, nullptr);
  ASSERT_NE(pred, nullptr);
  EXPECT_EQ(const_int_value(rtx_op(list_value(pred), 1)), 10000 - 6400);
  /* The copy ends in its own barrier: no jump out is added. */
  EXPECT_EQ(insn_prev(insn_prev(s.begin))->code, BARRIER);
}

/* Exit tests that are not copied, by what they hold. */
struct refusal_case {
  const char *what;
  int level;
  int copied;
};

TEST_F(LoopDup, RefusedTests)
{
  const refusal_case cases[] = {
    {"call", 2, 0}, {"label", 2, 0}, {"libcall", 2, 0}, {"nested loop", 2, 0},
    {"21 insns", 2, 0}, {"20 insns", 2, 1}, {"scope at -O1", 1, 0}, {"scope at -O2", 2, 1},
  };
  for (const refusal_case &k : cases) {
    optimization_level = k.level;
    std::string what = k.what;
    loop_shape s = make_loop([&](rtx top) {
      if (what == "call")
        emit_call_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, 0)));
      else if (what == "label")
        label();
      else if (what == "libcall")
        insn_reg_notes(insn(74)) = new_insn_list_node(nullptr, nullptr);
      else if (what == "nested loop")
        note(NOTE_INSN_LOOP_BEG);
      else if (what.find("insns") != std::string::npos)
        for (int i = 0; i < (what[1] == '1' ? 20 : 19); i++)
          insn(75);
      else
        note(NOTE_INSN_BLOCK_BEG);
      cond_jump_to(top);
    });
    if (what == "libcall") {
      rtx libcall = insn_next(insn_next(s.top));
      while (libcall->code != INSN || reg_number(set_dest(insn_pattern(libcall))) != 74)
        libcall = insn_next(libcall);
      rtx n = insn_reg_notes(libcall);
      list_value(n) = libcall;
      set_rtx_mode(n, (machine_mode) REG_LIBCALL);
    }
    EXPECT_EQ(duplicate_loop_exit_test(s.begin), k.copied) << k.what;
    EXPECT_EQ(insn_deleted_p(s.entry), k.copied == 1) << k.what;
    free_emission_state();
    init_function_emission_state();
  }
}

/* A pseudo set and last read inside the test gets a fresh pseudo in the
   copy; one read after the loop keeps its number. */
TEST_F(LoopDup, RegistersLocalToTheTestAreRenamed)
{
  rtx local = gen_reg_rtx(DImode), kept = gen_reg_rtx(DImode);
  loop_shape s = make_loop([&](rtx top) {
    emit_insn_at_end(set(local, reg(DImode, 73)));
    emit_insn_at_end(set(kept, reg(DImode, 73)));
    emit_insn_at_end(set(reg(CCZmode, 17), make_rtx_ee(COMPARE, CCZmode, local, kept)));
    cond_jump_to(top);
  });
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, kept));
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
  int limit = reg_number_limit();
  ASSERT_EQ(duplicate_loop_exit_test(s.begin), 1);
  EXPECT_TRUE(local->in_struct);
  EXPECT_FALSE(kept->in_struct);
  rtx c1 = current_first_insn();
  while (!(c1->code == INSN && insn_prev(c1) && rtl_insn_code_p(insn_prev(c1))))
    c1 = insn_next(c1);
  rtx d1 = set_dest(insn_pattern(c1)), d2 = set_dest(insn_pattern(insn_next(c1)));
  EXPECT_GE(reg_number(d1), limit);
  EXPECT_EQ(reg_number(d2), reg_number(kept));
}

TEST_F(LoopDup, BarriersAfterNotes)
{
  rtx l = new_code_label();
  rtx j = jump_to(l);
  note(NOTE_INSN_DELETED);
  rtx b1 = emit_barrier_at_end();
  note(NOTE_INSN_DELETED);
  rtx b2 = emit_barrier_at_end();
  emit_label_at_end(l);
  tidy_barriers();
  EXPECT_EQ(insn_next(j), b1);
  EXPECT_TRUE(insn_deleted_p(b2));
}

}  // namespace
