/* Tests of cross jumping: common tails of predecessors merged, the ways of
   leaving two blocks compared, and insns matched. */
#include "tests/passes/cfg-cleanup-env.h"

namespace {

// Builds small insn chains with equal tails or equal exits and checks how the cross jumper merges
// or compares them. The fixture saves two global switches in SetUp and puts them back in TearDown,
// so a test may change them freely. Tests that call the merging or exit comparing functions
// directly first mark the blocks through mark_blocks and reset aux with clear_marks afterwards.
// The last two tests need no graph: they hand pairs of insns straight to the matcher.
class CrossJump : public CfgEditTest {
protected:
  int saved_reload = 0, saved_size = 0;
  void SetUp() override
  {
    CfgEditTest::SetUp();
    saved_reload = reload_finished;
    saved_size = optimizing_for_size;
  }
  void TearDown() override
  {
    reload_finished = saved_reload;
    optimizing_for_size = saved_size;
    CfgEditTest::TearDown();
  }
  // Must run once the blocks exist and their insns are final, since the comparisons look through
  // blocks that only pass control on. Each call is paired with clear_marks, which resets aux in
  // the same blocks.
  static void mark_blocks()
  {
    for (int i = 0; i < n_basic_blocks; i++)
      refresh_pass_through_mark(basic_block_at(i));
  }
  static void clear_marks()
  {
    for (int i = 0; i < n_basic_blocks; i++)
      basic_block_at(i)->aux = nullptr;
  }
  /* 0: cjump L1; 1: store, J L2; L1 (2): the same store, falls into
     L2 (3). */
  void store_and_jump_chain()
  {
    rtx l1 = new_code_label(), l2 = new_code_label();
    insn(70);
    cond_jump_to(l1);
    store(80);
    counted_jump_to(l2);
    emit_barrier_at_end();
    emit_label_at_end(l1);
    store(80);
    emit_label_at_end(l2);
    insn(73);
    // The second use keeps L2 referenced after block 1's jump is sent to L1: the count goes from 2
    // to 1, not to 0, and L2 stays in the expected chain.
    label_use_count(l2)++;
    build();
  }
  static rtx store(int regno, int value = 5)
  {
    return emit_insn_at_end(set(reg(DImode, regno), cint(value)));
  }
  /* A conditional jump on (CODE A B) of the flags. */
  static rtx test_jump(rtx l, rtx_code code, bool flags_first)
  {
    rtx flags = reg(CCmode, 17);
    // The operands are swapped but CODE is not, so (LT flags 0) becomes (LT 0 flags), which is a
    // different test. A caller wanting the same test must pass GT along with false.
    rtx cond = flags_first ? make_rtx_ee(code, VOIDmode, flags, const0_rtx())
                           : make_rtx_ee(code, VOIDmode, const0_rtx(), flags);
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    // The label field and the use count are filled in by hand to agree with the label_ref inside
    // the pattern.
    jump_label(j) = l;
    label_use_count(l)++;
    return j;
  }

  /* 0: cjump L2; 1: I81, jump1 to L4, falls to 2; 2: J L5 (pass-through);
     L2 (3): I82, jump2 to L4, falls to L5 (4); 4: I83, J L6; L4 (5): I84;
     L6 (6): I85.  Blocks 1 and 3 leave the same way. */
  struct conditional_pair {
    rtx jump1, jump2;
  };

  static conditional_pair build_conditional_pair(rtx_code code1, bool first1, rtx_code code2,
                                                 bool first2)
  {
    rtx l2 = new_code_label(), l4 = new_code_label(), l5 = new_code_label(),
        l6 = new_code_label();
    insn(70);
    cond_jump_to(l2);
    insn(81);
    conditional_pair p;
    p.jump1 = test_jump(l4, code1, first1);
    // This jump is all that block 2 holds. Block 1 thus reaches block 4 through block 2 while
    // block 3 falls into it directly, and the two match only if the comparison skips the
    // pass-through block.
    counted_jump_to(l5);
    emit_barrier_at_end();
    emit_label_at_end(l2);
    insn(82);
    p.jump2 = test_jump(l4, code2, first2);
    emit_label_at_end(l5);
    insn(83);
    counted_jump_to(l6);
    emit_barrier_at_end();
    emit_label_at_end(l4);
    insn(84);
    emit_label_at_end(l6);
    insn(85);
    build_basic_blocks(current_first_insn());
    return p;
  }
};

// Blocks 1 and 2 both lead to block 3 and both end in the store to register 80. Block 1 gives up
// its copy and jumps to block 2 instead.
TEST_F(CrossJump, AStoreAndJumpMergesWithTheSameStoreFallingThrough)
{
  store_and_jump_chain();
  ASSERT_EQ(n_basic_blocks, 4);
  basic_block b1 = basic_block_at(1), b2 = basic_block_at(2);
  // The surviving block must take over the flow of the merged one: 3 + 4 = 7 for the count and 300
  // + 400 = 700 for the frequency.
  b1->count = 3;
  b1->frequency = 300;
  b2->count = 4;
  b2->frequency = 400;
  mark_blocks();
  std::string text = traced([&] { EXPECT_TRUE(cross_jump_into_block(0, basic_block_at(3))); });
  clear_marks();
  EXPECT_EQ(text, "Cross jumping from bb 1 to bb 2; 1 common insns\n");
  EXPECT_EQ(b2->count, 7);
  EXPECT_EQ(b2->frequency, 700);
  ASSERT_TRUE(b1->successors && !b1->successors->next_succ);
  EXPECT_EQ(b1->successors->dest_block, b2);
  // Block 1 is left with the jump alone, now to L1, and the single remaining store follows L1.
  EXPECT_EQ(chain(), "I C1 J1 B L1 I L2 I");
  verify_flow_info();
}

// The stores to 80 and 81 are common but 71 and 72 differ, so two insns match and block 2 is cut
// in front of them. Jumping to the start of block 2 would wrongly run the store to 72.
TEST_F(CrossJump, APartialTailSplitsTheSecondBlock)
{
  rtx l1 = new_code_label(), l2 = new_code_label();
  insn(70);
  cond_jump_to(l1);
  store(71);
  store(80);
  store(81);
  counted_jump_to(l2);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  store(72);
  store(80);
  store(81);
  emit_label_at_end(l2);
  insn(73);
  label_use_count(l2)++;
  build();
  mark_blocks();
  std::string text = traced([&] { EXPECT_TRUE(cross_jump_into_block(0, basic_block_at(3))); });
  clear_marks();
  EXPECT_EQ(text, "Splitting bb 2 before 2 insns\n"
                  "Cross jumping from bb 1 to bb 2; 2 common insns\n");
  ASSERT_EQ(n_basic_blocks, 5);
  // The split puts the common half at index 3 and moves the old block 3 to index 4. L3 in the
  // chain is the label made for that half, as block 1's jump needs one.
  basic_block half = basic_block_at(3);
  EXPECT_EQ(basic_block_at(1)->successors->dest_block, half);
  EXPECT_EQ(chain(), "I C1 I J3 B L1 I L3 I I L2 I");
  verify_flow_info();
}

// The first run, with mode 0, must leave both stores in place, or the second would have nothing to
// merge.
TEST_F(CrossJump, TheCleanupCrossJumpsUnderItsMode)
{
  store_and_jump_chain();
  std::string plain = traced([] { tidy_control_flow_graph(0); });
  EXPECT_EQ(plain.find("Cross jumping"), std::string::npos) << plain;
  std::string text = traced([] { tidy_control_flow_graph(cleanup_cross_jump); });
  EXPECT_NE(text.find("Cross jumping from bb 1 to bb 2; 1 common insns\n"), std::string::npos)
      << text;
  verify_flow_info();
  /* Only one copy of the store is left. */
  int stores = 0;
  // The destination's register number is read from each INSN, so this loop relies on plain insns
  // being single sets of a register. Jumps, labels and notes are passed over by the code test.
  for (rtx x = current_first_insn(); x; x = insn_next(x))
    if (x->code == INSN && reg_number(set_dest(insn_pattern(x))) == 80)
      stores++;
  EXPECT_EQ(stores, 1);
}

// The two tests are identical and lead to the same places, so only the predictions, 9000 against
// 1000 out of 10000, can tell the exits apart. When optimizing for size the same pair is accepted.
TEST_F(CrossJump, ConditionalExitsWithFarApartPredictionsDoNotMatch)
{
  build_conditional_pair(LT, true, LT, true);
  ASSERT_EQ(n_basic_blocks, 7);
  basic_block b1 = basic_block_at(1), b3 = basic_block_at(3);
  b1->frequency = b3->frequency = 100;
  edge t1 = successor_to(b1, basic_block_at(5)), t3 = successor_to(b3, basic_block_at(5));
  t1->branch_probability = 9000;
  t3->branch_probability = 1000;
  mark_blocks();
  std::string text = traced([&] { EXPECT_FALSE(successors_equivalent_p(0, b1, b3)); });
  EXPECT_EQ(text, "Outcomes of branch in bb 1 and 3 differs to much (9000 1000)\n");
  optimizing_for_size = 1;
  text = traced([&] { EXPECT_TRUE(successors_equivalent_p(0, b1, b3)); });
  EXPECT_EQ(text, "Conditionals in bb 1 and 3 match.\n");
  clear_marks();
}

/* (code and operand order of block 1's test, of block 3's, match) */
struct condition_case {
  rtx_code code1;
  bool flags_first1;
  rtx_code code2;
  bool flags_first2;
  bool match;
};

static std::string condition_case_name(const testing::TestParamInfo<condition_case> &info)
{
  static const char *const names[] = {"Same", "Swapped", "Other", "Crosswise"};
  // The index is the position in the Values list below, so names and cases must keep the same
  // order. A fifth case without a fifth name would read past the array.
  return names[info.index];
}

class CrossJumpConditions : public CrossJump,
                            public testing::WithParamInterface<condition_case> {};

TEST_P(CrossJumpConditions, MatchInOrderOrSwapped)
{
  const condition_case &c = GetParam();
  build_conditional_pair(c.code1, c.flags_first1, c.code2, c.flags_first2);
  mark_blocks();
  EXPECT_EQ(successors_equivalent_p(0, basic_block_at(1), basic_block_at(3)) != 0, c.match);
  clear_marks();
}

// With the flags written as f: f < 0 equals 0 > f, so the second case matches. f >= 0 jumps
// exactly when f < 0 does not, and 0 < f means f > 0, so the last two must fail.
INSTANTIATE_TEST_SUITE_P(Table, CrossJumpConditions,
                         testing::Values(condition_case{LT, true, LT, true, true},
                                         condition_case{LT, true, GT, false, true},
                                         condition_case{LT, true, GE, true, false},
                                         condition_case{LT, true, LT, false, false}),
                         condition_case_name);

TEST_F(CrossJump, EquivalenceNotesMakeInsnsMatchAfterReloadOnlyWhenConstant)
{
  // The two insns copy different registers, 1 and 2, into register 0. Their patterns never agree,
  // and a match can come only from the notes.
  auto pair_with_notes = [](rtx v1, rtx v2, rtx *i1, rtx *i2) {
    *i1 = emit_insn_at_end(set(reg(DImode, 0), reg(DImode, 1)));
    *i2 = emit_insn_at_end(set(reg(DImode, 0), reg(DImode, 2)));
    insn_reg_notes(*i1) = new_expr_list_node(REG_EQUAL, v1, nullptr);
    insn_reg_notes(*i2) = new_expr_list_node(REG_EQUAL, v2, nullptr);
  };
  reload_finished = 1;
  rtx i1, i2;
  pair_with_notes(cint(5), cint(5), &i1, &i2);
  EXPECT_TRUE(insn_pair_matches_p(0, i1, i2));
  // The match also rewrites the insn: its source is now the constant 5 from the note instead of
  // register 1.
  EXPECT_EQ(set_src(insn_pattern(i1))->code, CONST_INT);
  pair_with_notes(reg(DImode, 3), reg(DImode, 3), &i1, &i2);
  EXPECT_FALSE(insn_pair_matches_p(0, i1, i2));
  // A refused pair must keep its source. Both notes name register 3 here, but equal values are not
  // enough unless they are constant.
  EXPECT_EQ(set_src(insn_pattern(i1))->code, REG);
  pair_with_notes(cint(5), cint(6), &i1, &i2);
  EXPECT_FALSE(insn_pair_matches_p(0, i1, i2));
}

// The patterns are equal and only the REG_DEAD notes differ, register 9 against 10. Mode 0 ignores
// that, while cleanup_stack_deaths makes it a mismatch.
TEST_F(CrossJump, StackDeathsMustAgreeUnderTheirMode)
{
  rtx i1 = emit_insn_at_end(set(reg(XFmode, 8), reg(XFmode, 9)));
  rtx i2 = emit_insn_at_end(set(reg(XFmode, 8), reg(XFmode, 9)));
  insn_reg_notes(i1) = new_expr_list_node(REG_DEAD, reg(XFmode, 9), nullptr);
  insn_reg_notes(i2) = new_expr_list_node(REG_DEAD, reg(XFmode, 10), nullptr);
  EXPECT_TRUE(insn_pair_matches_p(0, i1, i2));
  EXPECT_FALSE(insn_pair_matches_p(cleanup_stack_deaths, i1, i2));
}

}  // namespace
