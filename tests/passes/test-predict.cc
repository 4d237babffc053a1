/* Tests of branch prediction (the merge of predictions into one
   probability, the heuristics on small chains), of the canonical jump
   condition it reads, and of block frequencies on hand-built graphs. */
#include "tests/passes/cfg-cleanup-env.h"
#include "tests/passes/cfg-fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Tests the path from predictions to frequencies: notes attached to a jump are merged into a
// REG_BR_PROB note and edge probabilities, and edge probabilities are turned into block
// frequencies. Predict and JumpCondition emit real insns, while the frequency tests set
// probabilities on a bare test_cfg. In the Predict tests the order matters: a COMPARE is emitted
// first, then diamond() emits the jumps and builds the graph, then predictions are attached, and
// merging comes last because it uses them up. Probabilities are out of 10000, and 5000 means
// nothing is known.
class Predict : public CfgEditTest {
protected:
  static rtx flags() { return reg(CCmode, 17); }
  // The label stands in the first arm of the IF_THEN_ELSE, so a true condition means the jump is
  // taken. The jump is made by hand, so its label field and the label's use count must be kept in
  // step with the pattern here.
  static rtx jump_on_flags(rtx l, rtx_code code)
  {
    rtx cond = make_rtx_ee(code, VOIDmode, flags(), const0_rtx());
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    label_use_count(l)++;
    return j;
  }
  /* Block 0: insn, cjump L1 on the flags (falls into block 1); block 1:
     insn; L1 starts block 2, which jumps back to L1 or leaves (so that
     no successor of block 0 looks like an error return). */
  rtx diamond(rtx_code code = EQ)
  {
    // Insns that a test emitted before this call become the head of block 0, which is how a
    // COMPARE gets in front of the jump.
    insn(70);
    rtx l1 = new_code_label();
    rtx j = jump_on_flags(l1, code);
    insn(71);
    emit_label_at_end(l1);
    insn(72);
    jump_on_flags(l1, NE);
    build();
    /* The build leaves its marks in the aux fields for the cleanup. */
    reset_block_aux_pointers();
    return j;
  }
  // Returns -1 for a missing note, which keeps it apart from a real probability of 0.
  static int br_prob(rtx jump)
  {
    rtx note = lookup_insn_note(jump, REG_BR_PROB, nullptr);
    return note ? (int) const_int_value(list_value(note)) : -1;
  }
  // Counts the predictions still waiting on the jump; after a merge the tests expect 0.
  static int prediction_notes(rtx jump)
  {
    int n = 0;
    for (rtx note = insn_reg_notes(jump); note; note = list_next(note))
      n += note_kind_of_list(note) == REG_BR_PRED;
    return n;
  }
};

/* The prologue's cost question: active insns weighted by their block's
   frequency against the entry block's frequency times the threshold. */
TEST_F(Predict, ExpensiveFunctionWeighsInsnsByFrequency)
{
  diamond();
  int saved = entry_block->frequency;
  entry_block->frequency = 10000;
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->frequency = 5000;
  // With 5 active insns the weighted sum is 5 * 5000 = 25000. Threshold 3, rounded up, allows
  // 30000 and is not exceeded; threshold 1 allows 10000 and is. The rounding keeps both checks on
  // the right side of the break-even point when the count is odd.
  int active = 0;
  for (rtx x = current_first_insn(); x; x = insn_next(x))
    active += insn_is_active(x);
  /* Every active insn counts half an entry run. */
  EXPECT_FALSE(expensive_function_p((active + 1) / 2));
  EXPECT_TRUE(expensive_function_p(active / 2 - 1));
  // A zero entry frequency makes the limit 0 whatever the threshold, so even 10000 reports an
  // expensive function.
  entry_block->frequency = 0;
  EXPECT_TRUE(expensive_function_p(10000));
  entry_block->frequency = saved;
}

/* (predictions attached in this order, merged probability) */
struct merge_case {
  int predictor1, probability1, predictor2, probability2, expected;
};

TEST_F(Predict, MergeCombinesOrTakesTheFirstMatch)
{
  // Rows two and three hold the same pair in both orders, so the rank of the predictors decides
  // and not the order of attachment. In the row with 10000 and 0 both products, 10000*0 and
  // 0*10000, are 0, so there is nothing to divide by and the result is even odds.
  const merge_case cases[] = {
    /* Dempster-Shafer: 2900*3000*10000 / (2900*3000 + 7100*7000) + 0.5 */
    {predictor_opcode_nonequal, 2900, predictor_call, 3000, 1490},
    /* "loop branch" is a first-match predictor ranked above "pointer" */
    {predictor_pointer, 8100, predictor_loop_branch, 8900, 8900},
    {predictor_loop_branch, 8900, predictor_pointer, 8100, 8900},
    /* certainty both ways: d = 0 */
    {predictor_opcode_positive, 10000, predictor_call, 0, 5000},
    /* two first-match predictors: the lower index wins */
    {predictor_noreturn_call, 100, predictor_builtin_expect, 9001, 9001},
  };
  for (const merge_case &c : cases) {
    // Each case needs a fresh insn chain, since diamond() emits into the current one and the merge
    // leaves a probability note that would win over later predictions. The framework's own
    // TearDown pairs with the last SetUp.
    TearDown();
    SetUp();
    rtx j = diamond();
    predict_insn(j, c.predictor1, c.probability1);
    predict_insn(j, c.predictor2, c.probability2);
    basic_block b0 = basic_block_at(0);
    merge_insn_predictions(j, b0);
    EXPECT_EQ(br_prob(j), c.expected) << c.predictor1 << " " << c.predictor2;
    EXPECT_EQ(prediction_notes(j), 0);
    // The note gives the chance that the jump is taken, so it belongs to the edge to block 2; the
    // fall-through edge gets what is left of 10000.
    edge branch = successor_to(b0, basic_block_at(2));
    edge fall = successor_to(b0, basic_block_at(1));
    EXPECT_EQ(branch->branch_probability, c.expected);
    EXPECT_EQ(fall->branch_probability, 10000 - c.expected);
  }
}

TEST_F(Predict, MergeDumpMarksTheIgnoredPredictions)
{
  rtx j = diamond();
  predict_insn_by_predictor(j, predictor_pointer, predicted_taken);
  predict_insn_by_predictor(j, predictor_loop_branch, predicted_taken);
  std::string text = traced([&] { merge_insn_predictions(j, basic_block_at(0)); });
  // Both ways of combining are worked out and printed, but one is used. For 89% and 81% the first
  // line is 0.7209 / (0.7209 + 0.0209) = 97.2%; it is ignored because a first-match predictor is
  // present, and so is the pointer prediction it outranks.
  EXPECT_EQ(text, "Predictions for insn " + uid(j) + " bb 0\n"
                  "  DS theory heuristics (ignored): 97.2%\n"
                  "  first match heuristics: 89.0%\n"
                  "  combined heuristics: 89.0%\n"
                  "  loop branch heuristics: 89.0%\n"
                  "  pointer heuristics (ignored): 81.0%\n");
}

TEST_F(Predict, JumpWithoutPredictionGetsEvenOdds)
{
  rtx j = diamond();
  std::string text = traced([&] { merge_insn_predictions(j, basic_block_at(0)); });
  EXPECT_EQ(text, "Predictions for insn " + uid(j) + " bb 0\n"
                  "  no prediction heuristics: 50.0%\n"
                  "  combined heuristics: 50.0%\n");
  // A jump without predictions still gets a note, so later readers find 5000 rather than nothing.
  EXPECT_EQ(br_prob(j), 5000);
}

TEST_F(Predict, ExistingProbabilityNoteIsKept)
{
  rtx j = diamond();
  // A probability already on the jump is taken as final: the 3000 attached next does not change
  // 1234, yet its note is still removed.
  insn_reg_notes(j) = new_expr_list_node(REG_BR_PROB, cint(1234), insn_reg_notes(j));
  predict_insn(j, predictor_call, 3000);
  merge_insn_predictions(j, basic_block_at(0));
  EXPECT_EQ(br_prob(j), 1234);
  EXPECT_EQ(prediction_notes(j), 0);
}

TEST_F(Predict, EdgePredictionIsTurnedIntoTheJumpsSense)
{
  rtx j = diamond();
  basic_block b0 = basic_block_at(0);
  // The prediction is made for the fall-through edge, while the note speaks of the jump being
  // taken, so 333 becomes 10000 - 333 = 9667.
  attach_edge_prediction(successor_to(b0, basic_block_at(1)), predictor_loop_exit, 333);
  merge_insn_predictions(j, b0);
  EXPECT_EQ(br_prob(j), 9667);
  /* A block that does not end in a conditional jump takes none. */
  attach_edge_prediction(basic_block_at(1)->successors, predictor_loop_exit, 333);
  EXPECT_EQ(prediction_notes(basic_block_at(1)->last_insn), 0);
}

TEST_F(Predict, PredictionOnAPlainInsnIsAnInternalError)
{
  rtx i = insn(70);
  // The internal error ends the process with code 1, so the call runs in a child process and the
  // test survives it.
  EXPECT_EXIT(predict_insn(i, predictor_call, 3000), testing::ExitedWithCode(1),
              "Internal compiler error in predict_insn");
}

/* (comparison of the jump, operands are two registers?, probability) */
struct opcode_case {
  rtx_code code;
  // True compares register 80 with constant zero, false compares it with register 81.
  bool against_zero;
  int expected;
};

TEST_F(Predict, OpcodeHeuristicsOnIntegerComparisons)
{
  // Opposite comparisons give complementary odds: 2900 and 7100 for equality, 2100 and 7900 for
  // the sign tests. An unsigned comparison with zero says nothing about sign, so GTU stays at
  // 5000.
  const opcode_case cases[] = {
    {EQ, false, 2900},   /* two registers: probably unequal */
    {EQ, true, 5000},    /* against zero: nothing */
    {NE, false, 7100},
    {LT, true, 2100},    /* below zero: unlikely */
    {GT, true, 7900},
    {GTU, true, 5000},
  };
  for (const opcode_case &c : cases) {
    TearDown();
    SetUp();
    rtx a = reg(DImode, 80), b = c.against_zero ? const0_rtx() : reg(DImode, 81);
    // The COMPARE has to precede the jump in block 0, because the heuristics look back through the
    // flags to find the values really compared.
    emit_insn_at_end(set(flags(), make_rtx_ee(COMPARE, CCmode, a, b)));
    rtx j = diamond(c.code);
    // An empty loop record keeps loop predictions out, although block 2 jumps back to itself, so
    // the result comes from the comparison alone.
    loops none = {};
    apply_static_branch_heuristics(&none);
    EXPECT_EQ(br_prob(j), c.expected) << rtx_name(c.code) << " " << c.against_zero;
  }
}

TEST_F(Predict, PointerEqualityIsUnlikely)
{
  rtx p = reg(DImode, 80);
  // This flag on the register marks it as a pointer. Without it the same EQ against zero gives
  // 5000, as in the integer cases above.
  p->frame_related = 1;
  emit_insn_at_end(set(flags(), make_rtx_ee(COMPARE, CCmode, p, const0_rtx())));
  rtx j = diamond(EQ);
  loops none = {};
  apply_static_branch_heuristics(&none);
  // The pointer predictor is right 81% of the time and predicts not equal, so the EQ jump gets
  // 10000 - 8100.
  EXPECT_EQ(br_prob(j), 1900);
}

/* The canonical condition. */

class JumpCondition : public CfgEditTest {
protected:
  static rtx cmp(rtx_code code, rtx a, rtx b) { return make_rtx_ee(code, VOIDmode, a, b); }
  // The label is placed straight after the jump, so a second call leaves a label between its jump
  // and whatever was emitted before the first.
  static rtx jump_on(rtx cond)
  {
    rtx l = new_code_label();
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    emit_label_at_end(l);
    return j;
  }
  // Works for conditions whose two operands are registers or integer constants; an operand that is
  // not a CONST_INT is read as a register.
  static std::string text(rtx x)
  {
    if (!x)
      return "null";
    auto operand = [](rtx o) {
      return o->code == CONST_INT ? std::to_string(const_int_value(o))
                                  : "r" + std::to_string(reg_number(o));
    };
    return std::string(rtx_name(x->code)) + " " + operand(rtx_op(x, 0)) + " "
           + operand(rtx_op(x, 1));
  }
};

TEST_F(JumpCondition, FlagSetterIsLookedThrough)
{
  rtx a = reg(DImode, 81), b = reg(DImode, 82), r = reg(DImode, 80);
  rtx setter = emit_insn_at_end(set(r, cmp(LT, a, b)));
  // Register r holds the result of a < b, so r != 0 is the same test as a < b. The insn that set r
  // is handed back as the earliest point the condition relies on.
  rtx j = jump_on(cmp(NE, r, const0_rtx()));
  rtx earliest = nullptr;
  EXPECT_EQ(text(extract_jump_condition(j, &earliest)), "lt r81 r82");
  EXPECT_EQ(earliest, setter);
  rtx j2 = jump_on(cmp(EQ, r, const0_rtx()));
  /* The label between stops the search. */
  EXPECT_EQ(text(extract_jump_condition(j2, nullptr)), "eq r80 0");
}

TEST_F(JumpCondition, EqualityWithZeroReversesTheSetter)
{
  rtx a = reg(DImode, 81), b = reg(DImode, 82), r = reg(DImode, 80);
  emit_insn_at_end(set(r, cmp(LT, a, b)));
  // Here r == 0 means that a < b was false, so LT turns into GE.
  rtx j = jump_on(cmp(EQ, r, const0_rtx()));
  EXPECT_EQ(text(extract_jump_condition(j, nullptr)), "ge r81 r82");
}

TEST_F(JumpCondition, ConditionCodeCompareGivesTheComparedValues)
{
  rtx a = reg(DImode, 81), b = reg(DImode, 82), cc = reg(CCmode, 17);
  emit_insn_at_end(set(cc, make_rtx_ee(COMPARE, CCmode, a, b)));
  insn(90);   /* neither stores nor sets the flags */
  rtx j = jump_on(cmp(GT, cc, const0_rtx()));
  EXPECT_EQ(text(extract_jump_condition(j, nullptr)), "gt r81 r82");
}

TEST_F(JumpCondition, ClobberStopsTheSearch)
{
  rtx a = reg(DImode, 81), b = reg(DImode, 82), cc = reg(CCmode, 17);
  emit_insn_at_end(set(cc, make_rtx_ee(COMPARE, CCmode, a, b)));
  // Searching backwards from the jump meets this clobber before the COMPARE, so the compared
  // registers are out of reach.
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, cc));
  rtx j = jump_on(cmp(GT, cc, const0_rtx()));
  /* The flags stay the compared value: no condition. */
  EXPECT_EQ(extract_jump_condition(j, nullptr), nullptr);
}

TEST_F(JumpCondition, StopRegisterEndsTheSearch)
{
  rtx a = reg(DImode, 81), b = reg(DImode, 82), r = reg(DImode, 80);
  emit_insn_at_end(set(r, cmp(LT, a, b)));
  rtx j = jump_on(cmp(NE, r, const0_rtx()));
  rtx cond = rtx_op(set_src(jump_pc_set(j)), 0);
  // Naming r as the stop register keeps its setter from being looked through; without it the
  // answer would be "lt r81 r82", as in the first test of this fixture.
  EXPECT_EQ(text(standardize_condition(j, cond, 0, nullptr, r)), "ne r80 0");
}

/* (code, constant, expected) for a DImode register compared with it */
struct constant_case {
  rtx_code code;
  int64_t k;
  const char *expected;
};

TEST_F(JumpCondition, ConstantsGoSecondAndComparisonsBecomeStrict)
{
  // x <= 4 becomes x < 5, and x >= 4 becomes x > 3. The change is left out where the new constant
  // would wrap: INT64_MAX + 1, INT64_MIN - 1, unsigned 0 - 1, and -1 + 1, as -1 is the largest
  // unsigned value. GTU is strict already.
  const constant_case cases[] = {
    {LE, 4, "lt r80 5"},
    {LE, INT64_MAX, "le r80 9223372036854775807"},
    {GE, 4, "gt r80 3"},
    {GE, INT64_MIN, "ge r80 -9223372036854775808"},
    {GEU, 0, "geu r80 0"},
    {GEU, 7, "gtu r80 6"},
    {LEU, -1, "leu r80 -1"},
    {LEU, 9, "ltu r80 10"},
    {GTU, 9, "gtu r80 9"},
  };
  rtx x = reg(DImode, 80);
  // The jump just gives the backward search a place to start; the conditions tested below are not
  // part of it.
  rtx j = jump_on(cmp(NE, x, const0_rtx()));
  for (const constant_case &c : cases) {
    rtx cond = cmp(c.code, x, make_const_int_in_mode(c.k, DImode));
    EXPECT_EQ(text(standardize_condition(j, cond, 0, nullptr, nullptr)), c.expected);
  }
  // Moving the constant to second place mirrors the comparison: 5 < x becomes x > 5.
  EXPECT_EQ(text(standardize_condition(j, cmp(LT, cint(5), x), 0, nullptr, nullptr)),
            "gt r80 5");
}

TEST_F(JumpCondition, ElseArmLabelGivesTheReversedCondition)
{
  rtx x = reg(DImode, 80);
  rtx l = new_code_label();
  // With the label in the second arm the jump is taken when the condition is false, so LTU is
  // reported as GEU.
  rtx j = emit_jump_insn_at_end(set(
      pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cmp(LTU, x, reg(DImode, 81)), pc_rtx(),
                             label_ref(l))));
  jump_label(j) = l;
  emit_label_at_end(l);
  EXPECT_EQ(text(extract_jump_condition(j, nullptr)), "geu r80 r81");
  // An insn that is not a jump has no condition, and the result is null.
  EXPECT_EQ(extract_jump_condition(insn(70), nullptr), nullptr);
}

/* Block frequencies on hand-built graphs (edge probabilities given). */

void set_probability(test_cfg &g, int from, int to, int probability)
{
  // Sets each edge between the two blocks; if there is none, nothing changes and no error is
  // raised.
  for (edge e = g.block(from)->successors; e; e = e->next_succ)
    if (e->dest_block == g.block(to))
      e->branch_probability = probability;
}

// Lists the numbered blocks in index order, leaving out entry and exit.
std::vector<int> frequencies(test_cfg &g)
{
  std::vector<int> f;
  for (basic_block_record &b : g.blocks)
    f.push_back(b.frequency);
  return f;
}

TEST(BlockFrequency, DiamondSplitsByProbability)
{
  // In these edge lists -1 is the entry block and -2 the exit. The two arms, 3000 and 7000, add up
  // to 10000 again in block 3.
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, -2}});
  set_probability(g, 0, 1, 3000);
  set_probability(g, 0, 2, 7000);
  loops none = {};
  estimate_block_frequencies(&none);
  EXPECT_EQ(frequencies(g), (std::vector<int>{10000, 3000, 7000, 10000}));
  EXPECT_EQ(entry_block->frequency, 10000);
  /* The exit block is never visited. */
  EXPECT_EQ(exit_block->frequency, 0);
  EXPECT_EQ(entry_block->aux, nullptr);
}

TEST(BlockFrequency, LoopBodyRunsAsOftenAsItsExitIsUnlikely)
{
  /* 0 -> 1, 1 loops to itself with 90%, leaves to 2 with 10%. */
  test_cfg g(3, {{-1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, -2}});
  set_probability(g, 1, 1, 9000);
  set_probability(g, 1, 2, 1000);
  loops record;
  // Loops must be found before the estimate, which uses them to treat the edge 1->1 as a back
  // edge. Block 1 then runs 1 / (1 - 0.9) = 10 times per entry, and scaling the busiest block to
  // 10000 leaves 1000 for the others.
  flow_loops_find(&record, loop_scan_tree);
  estimate_block_frequencies(&record);
  flow_loops_free(&record);
  EXPECT_EQ(frequencies(g), (std::vector<int>{1000, 10000, 1000}));
}

TEST(BlockFrequency, CertainSelfLoopIsCapped)
{
  test_cfg g(3, {{-1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, -2}});
  set_probability(g, 1, 1, 10000);
  // The exit edge has probability 0, so block 2 gets frequency 0 however often the loop runs.
  set_probability(g, 1, 2, 0);
  loops record;
  flow_loops_find(&record, loop_scan_tree);
  estimate_block_frequencies(&record);
  flow_loops_free(&record);
  /* cyclic 1.0 is capped at 0.9999: the loop runs 10000 times its entry */
  EXPECT_EQ(frequencies(g), (std::vector<int>{1, 10000, 0}));
}

TEST(BlockFrequency, EdgesWithoutProbabilitiesShareEvenly)
{
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {0, 3}, {1, -2}, {2, -2}, {3, -2}});
  loops none = {};
  estimate_block_frequencies(&none);
  // 10000 / 3 is cut to 3333, so the three shares add up to 9999 and the last unit is lost.
  for (edge e = g.block(0)->successors; e; e = e->next_succ)
    EXPECT_EQ(e->branch_probability, 3333);
  EXPECT_EQ(frequencies(g), (std::vector<int>{10000, 3333, 3333, 3333}));
}

}  // namespace
