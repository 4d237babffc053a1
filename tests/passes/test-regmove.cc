/* tests/passes/test-regmove.cc: the register-move pass, helper by helper:
   reading ties, commutative pairs, access kinds and early clobbers out of
   constraints, the class test for a tie, the flags register and the
   flags-life marks, the block-end predicate, the stability test, and the
   tying rewrites on hand-made chains of pseudo insns. */
#include "passes/passes.h"
#include "passes/regmove-internal.h"
#include "expand/expand.h"
#include "tests/passes/insn-chain-fixture.h"

namespace {

struct Regmove : InsnChainTest {
  static rtx flags() { return reg(CCmode, FLAGS_REG); }
  static reg_info_record *info(rtx x) { return reg_info((uint64_t) reg_number(x)); }
  static void ready_counters() { grow_register_info((uint64_t) reg_number_limit(), 1, 0); }
  static rtx add(rtx d, rtx a, rtx b) { return emit(gen_three_operand_add(d, a, b)); }
  static rtx sum(rtx d, rtx a, rtx b) { return gen_three_operand_add(d, a, b); }
  std::vector<int32_t> heads;
  /* The per-uid block-head table of the pass, all -1. */
  int ready_heads()
  {
    int limit = insn_uid_limit();
    heads.assign((size_t) limit + 1, -1);
    block_head_by_uid = heads.data();
    return limit;
  }
  void TearDown() override
  {
    block_head_by_uid = nullptr;
    InsnChainTest::TearDown();
  }
};

struct match_case {
  std::vector<const char *> constraints;
  int alternative;
  bool found;
  std::vector<int> tied, access, swap, early;
};

TEST_F(Regmove, ConstraintsGiveTiesAccessSwapsAndEarlyClobbers)
{
  const match_case cases[] = {
    {{"=r", "0", "rm"}, 0, true, {-1, 0, -1}, {1, 0, 0}, {-1, -1, -1}, {0, 0, 0}},
    {{"+r", "ri"}, 0, false, {-1, -1}, {2, 0}, {-1, -1}, {0, 0}},
    /* A commutative input passes its tie to its partner. */
    {{"=r", "%0", "rm"}, 0, true, {-1, 0, 0}, {1, 0, 0}, {-1, 2, 1}, {0, 0, 0}},
    /* Only the chosen alternative counts. */
    {{"=r,&r", "0,r"}, 1, false, {-1, -1}, {1, 0}, {-1, -1}, {1, 0}},
    {{"=r,&r", "0,r"}, 0, true, {-1, 0}, {1, 0}, {-1, -1}, {0, 0}},
    /* A tie to an operand of a single-register class is ignored; S is not
       such a class. */
    {{"=a", "0"}, 0, false, {-1, -1}, {1, 0}, {-1, -1}, {0, 0}},
    {{"=D", "0"}, 0, false, {-1, -1}, {1, 0}, {-1, -1}, {0, 0}},
    {{"=S", "0"}, 0, true, {-1, 0}, {1, 0}, {-1, -1}, {0, 0}},
    /* A later operand may name an earlier single-register one's match. */
    {{"=r", "a", "0"}, 0, true, {-1, -1, 0}, {1, 0, 0}, {-1, -1, -1}, {0, 0, 0}},
    /* Numbers past the operand count are no ties. */
    {{"=r", "7"}, 0, false, {-1, -1}, {1, 0}, {-1, -1}, {0, 0}},
  };
  for (const match_case &c : cases) {
    int n = (int) c.constraints.size();
    EXPECT_EQ(parse_operand_matches(n, c.constraints.data(), c.alternative), c.found)
        << c.constraints[0] << " " << c.constraints[1];
    for (int k = 0; k < n; k++) {
      EXPECT_EQ(operand_matches.tied_operand[k], c.tied[k]) << c.constraints[k] << " op " << k;
      EXPECT_EQ(operand_matches.access_kind[k], c.access[k]) << c.constraints[k] << " op " << k;
      EXPECT_EQ(operand_matches.swap_partner[k], c.swap[k]) << c.constraints[k] << " op " << k;
      EXPECT_EQ(operand_matches.clobbered_early[k], c.early[k]) << c.constraints[k] << " op " << k;
    }
  }
}

TEST_F(Regmove, SeveralDigitsMakeOneOperandNumber)
{
  std::vector<const char *> constraints(13, "r");
  constraints[12] = "11";
  EXPECT_TRUE(parse_operand_matches(13, constraints.data(), 0));
  EXPECT_EQ(operand_matches.tied_operand[12], 11);
}

TEST_F(Regmove, ClassesForATieAvoidSingleRegisterClasses)
{
  struct { reg_class a, b; bool ok; } cases[] = {
    {GENERAL_REGS, GENERAL_REGS, true},
    {AREG, AREG, true},
    {Q_REGS, GENERAL_REGS, true},
    {GENERAL_REGS, Q_REGS, true},
    {AREG, GENERAL_REGS, false},
    {GENERAL_REGS, AD_REGS, false},
    {GENERAL_REGS, FLOAT_REGS, false},
  };
  for (auto &c : cases)
    EXPECT_EQ(classes_compatible_for_tie(c.a, c.b), c.ok) << c.a << " " << c.b;
}

TEST_F(Regmove, TheAddClobbersTheFlagsRegister)
{
  rtx f = find_flags_register();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->code, REG);
  EXPECT_EQ(reg_number(f), FLAGS_REG);
}

/* A compare sets the flags (QI), the jump reading them is where they
   die (VOID from there), an insn between keeps them live (HI). */
TEST_F(Regmove, FlagsMarksFollowSetsAndDeaths)
{
  rtx a = reg(DImode, 60);
  rtx before = emit_insn_at_end(set(a, cint(1)));
  rtx cmp = emit_insn_at_end(set(flags(), make_rtx_ee(COMPARE, CCmode, a, cint(0))));
  rtx between = emit_insn_at_end(set(reg(DImode, 61), a));
  rtx cond = make_rtx_ee(EQ, VOIDmode, flags(), cint(0));
  rtx jump = emit_jump_insn_at_end(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, pc_rtx(), pc_rtx())));
  insn_reg_notes(jump) = new_expr_list_node(REG_DEAD, flags(), nullptr);
  insert_new_block(0, before, jump);
  set_rtx_mode(before, HImode);
  mark_flags_liveness(current_first_insn(), flags());
  EXPECT_EQ(rtx_mode_of(before), VOIDmode);
  EXPECT_EQ(rtx_mode_of(cmp), QImode);
  EXPECT_EQ(rtx_mode_of(between), HImode);
  EXPECT_EQ(rtx_mode_of(jump), VOIDmode);
}

TEST_F(Regmove, WithoutAKnownFlagsRegisterEveryInsnGetsOneMark)
{
  rtx i1 = emit_insn_at_end(set(reg(DImode, 60), cint(1)));
  rtx i2 = emit_insn_at_end(set(reg(DImode, 61), cint(2)));
  mark_flags_liveness(current_first_insn(), pc_rtx());
  EXPECT_EQ(rtx_mode_of(i1), HImode);
  EXPECT_EQ(rtx_mode_of(i2), HImode);
  mark_flags_liveness(current_first_insn(), nullptr);
  EXPECT_EQ(rtx_mode_of(i1), VOIDmode);
  EXPECT_EQ(rtx_mode_of(i2), VOIDmode);
}

TEST_F(Regmove, JumpsAndLabelsEndBlocksPlainInsnsDoNot)
{
  rtx plain = emit_insn_at_end(set(reg(DImode, 60), cint(1)));
  rtx jump = emit_jump_insn_at_end(set(pc_rtx(), pc_rtx()));
  rtx label = new_code_label();
  EXPECT_FALSE(may_end_basic_block_p(plain));
  EXPECT_TRUE(may_end_basic_block_p(jump));
  EXPECT_TRUE(may_end_basic_block_p(label));
}

TEST_F(Regmove, StableExpressionsUseOnlyTheTwoRegisters)
{
  rtx src = reg(DImode, 60), dst = reg(DImode, 61), other = reg(DImode, 62);
  auto plus = [](rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); };
  EXPECT_TRUE(stable_except_for_p(plus(src, cint(3)), src, dst));
  EXPECT_TRUE(stable_except_for_p(make_rtx_ee(MULT, DImode, src, dst), src, dst));
  EXPECT_FALSE(stable_except_for_p(plus(src, other), src, dst));
  EXPECT_FALSE(stable_except_for_p(make_mem_rtx(DImode, src), src, dst));
  EXPECT_TRUE(stable_except_for_p(cint(7), src, dst));
}

/* d = s + o where s dies: the insn stores into s, the use of d at its
   death reads s, and the death of s moves there. */
TEST_F(Regmove, ATiedInputThatDiesTakesTheOutputsPlace)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode), o = gen_reg_rtx(DImode);
  ready_counters();
  emit(set(s, slot(0)));
  rtx insn = add(d, s, o);
  note(insn, REG_DEAD, s);
  rtx use = emit(set(slot(8), d));
  note(use, REG_DEAD, d);
  info(s)->set_count = 1;
  info(d)->set_count = 1;
  info(d)->live_length = 4;
  extract_insn(insn);
  rtx set0 = single_set_of(insn);
  ASSERT_TRUE(tie_matching_operands(insn, set0, s, s, d, 0, 1, 0, nullptr));
  EXPECT_EQ(printed(single_set_of(insn)), printed(set(s, make_rtx_ee(PLUS, DImode, s, o))));
  EXPECT_EQ(printed(insn_pattern(use)), printed(set(slot(8), s)));
  EXPECT_EQ(lookup_regno_note(insn, REG_DEAD, reg_number(s)), nullptr);
  EXPECT_NE(lookup_regno_note(use, REG_DEAD, reg_number(s)), nullptr);
  EXPECT_EQ(lookup_regno_note(use, REG_DEAD, reg_number(d)), nullptr);
  EXPECT_EQ(info(s)->set_count, 2);
  EXPECT_EQ(info(d)->set_count, 0);
}

/* d = s + 4, d dies at its use and s is next read by e = s + 12 where s
   dies: that add becomes s + 8. */
TEST_F(Regmove, ALaterAddOfTheInputTakesTheDifference)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode), e = gen_reg_rtx(DImode);
  ready_counters();
  emit(set(s, slot(0)));
  rtx insn = add(d, s, cint(4));
  rtx use = emit(set(slot(8), d));
  note(use, REG_DEAD, d);
  rtx later = add(e, s, cint(12));
  note(later, REG_DEAD, s);
  emit(set(slot(16), e));
  info(s)->set_count = 1;
  info(d)->set_count = 1;
  extract_insn(insn);
  ASSERT_TRUE(tie_matching_operands(insn, single_set_of(insn), s, s, d, 0, 1, 0, nullptr));
  EXPECT_EQ(printed(single_set_of(insn)), printed(set(s, make_rtx_ee(PLUS, DImode, s, cint(4)))));
  EXPECT_EQ(printed(insn_pattern(use)), printed(set(slot(8), s)));
  EXPECT_EQ(printed(single_set_of(later)), printed(set(e, make_rtx_ee(PLUS, DImode, s, cint(8)))));
}

/* In a backward pass with no later add and the flags dead at the use, the
   insn adds into s and a copy after the use takes the constant off. */
TEST_F(Regmove, TheRestoreCaseUndoesTheAddAfterTheUse)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  ready_counters();
  emit(set(s, slot(0)));
  rtx insn = add(d, s, cint(4));
  rtx use = emit(set(slot(8), d));
  note(use, REG_DEAD, d);
  rtx after = emit(set(slot(16), s));
  info(s)->set_count = 1;
  info(d)->set_count = 1;
  extract_insn(insn);
  ASSERT_TRUE(tie_matching_operands(insn, single_set_of(insn), s, s, d, 1, 1, 0, nullptr));
  EXPECT_EQ(printed(single_set_of(insn)), printed(set(s, make_rtx_ee(PLUS, DImode, s, cint(4)))));
  EXPECT_EQ(printed(insn_pattern(use)), printed(set(slot(8), s)));
  rtx undo = insn_next(use);
  ASSERT_NE(undo, after);
  EXPECT_EQ(printed(single_set_of(undo)), printed(set(s, make_rtx_ee(PLUS, DImode, s, cint(-4)))));
  EXPECT_EQ(insn_next(undo), after);
  EXPECT_EQ(info(s)->set_count, 3);
}

/* The same in the forward pass fails and changes nothing. */
TEST_F(Regmove, WithoutALaterAddTheForwardPassLeavesTheInsns)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  ready_counters();
  emit(set(s, slot(0)));
  rtx insn = add(d, s, cint(4));
  rtx use = emit(set(slot(8), d));
  note(use, REG_DEAD, d);
  emit(set(slot(16), s));
  extract_insn(insn);
  std::string before = printed(insn_pattern(insn)) + printed(insn_pattern(use));
  EXPECT_FALSE(tie_matching_operands(insn, single_set_of(insn), s, s, d, 0, 1, 0, nullptr));
  EXPECT_EQ(printed(insn_pattern(insn)) + printed(insn_pattern(use)), before);
  EXPECT_EQ(pending_change_count(), 0);
}

/* The copy goes in front of the insn, takes the death note of s, and
   becomes the head of the block the insn headed. */
TEST_F(Regmove, AnInsertedCopyBecomesTheBlockHead)
{
  rtx s = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode), o = gen_reg_rtx(DImode);
  ready_counters();
  rtx insn = add(d, s, o);
  note(insn, REG_DEAD, s);
  emit(set(slot(8), d));
  basic_block bb = whole_chain_block();
  bb->first_insn = insn;
  int limit = ready_heads();
  heads[(size_t) insn_uid(insn)] = 0;
  info(s)->live_length = 3;
  info(d)->live_length = 3;
  info(d)->set_count = 1;
  insert_tie_copy(insn, s, d, limit);
  rtx move = insn_prev(insn);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(printed(insn_pattern(move)), printed(set(d, s)));
  EXPECT_EQ(printed(single_set_of(insn)), printed(set(d, make_rtx_ee(PLUS, DImode, d, o))));
  EXPECT_NE(lookup_regno_note(move, REG_DEAD, reg_number(s)), nullptr);
  EXPECT_EQ(lookup_regno_note(insn, REG_DEAD, reg_number(s)), nullptr);
  EXPECT_EQ(bb->first_insn, move);
  EXPECT_EQ(heads[(size_t) insn_uid(insn)], -1);
  EXPECT_EQ(info(d)->set_count, 2);
}

} // namespace
