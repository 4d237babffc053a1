/* Tests of the interference test safe_from_p and of operand forcing. */
#include "tests/expand/move-test-env.h"

namespace {

// Checks that safe_from_p tells whether evaluating a tree could disturb a given rtx, and how
// forcing an rtx expression to an operand rearranges it. The first fixture builds small trees by
// hand, so a test picks the register behind each variable. The forcing tests read the result and
// the insns left on the current chain.
class SafeFrom : public MoveTest {
protected:
  static tree long_type() { return standard_integer_types[SIT_LONG]; }
  static tree variable(const char *name, rtx rtl)
  {
    tree decl = make_decl_node(VAR_DECL, identifier_for_text(name), long_type());
    decl->decl.rtl = rtl;
    return decl;
  }
  static tree call_of(const char *name)
  {
    tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text(name),
                             function_type_of(long_type(), nullptr));
    fn->f.static_flag = 1;
    fn->f.public_flag = 1;
    tree address = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
    return build(CALL_EXPR, long_type(), address, nullptr, nullptr);
  }
};

TEST_F(SafeFrom, CallsAreSafeOnlyForPseudos)
{
  tree call = call_of("g");
  // A callee cannot touch the caller's pseudo, but it may write memory or hard register 0, so
  // those two must report a conflict.
  EXPECT_EQ(safe_from_p(gen_reg_rtx(DImode), call, 1), 1);
  EXPECT_EQ(safe_from_p(make_mem_rtx(DImode, gen_reg_rtx(DImode)), call, 1), 0);
  EXPECT_EQ(safe_from_p(reg_rtx_for_regno(DImode, 0), call, 1), 0);
}

TEST_F(SafeFrom, VariablesConflictWithTheirOwnRtl)
{
  rtx r = gen_reg_rtx(DImode);
  tree v = variable("v", r);
  tree sum = build(PLUS_EXPR, long_type(), v, make_int_constant(1, 0));
  EXPECT_EQ(safe_from_p(r, sum, 1), 0);
  EXPECT_EQ(safe_from_p(gen_reg_rtx(DImode), sum, 1), 1);
  // With no target there is nothing to disturb, so null is safe even against a tree that uses r.
  EXPECT_EQ(safe_from_p(nullptr, sum, 1), 1);
  /* A store into the outgoing-argument block never overlaps. */
  rtx outgoing = make_mem_rtx(DImode, shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS]);
  EXPECT_EQ(safe_from_p(outgoing, call_of("h"), 1), 1);
}

TEST_F(SafeFrom, SaveExprVisitedOnceAndUnmarked)
{
  rtx r = gen_reg_rtx(DImode);
  tree v = variable("w", r);
  tree inner = build(PLUS_EXPR, long_type(), v, make_int_constant(2, 0));
  tree saved = build(SAVE_EXPR, long_type(), inner, nullptr, nullptr);
  // Both operands are the same SAVE_EXPR, so the walk meets it twice. private_flag has to be clear
  // after either answer, since a leftover mark could make the next query skip the node and miss r.
  tree twice = build(MULT_EXPR, long_type(), saved, saved);
  EXPECT_EQ(safe_from_p(gen_reg_rtx(DImode), twice, 1), 1);
  EXPECT_FALSE(saved->f.private_flag);
  EXPECT_EQ(safe_from_p(r, twice, 1), 0);
  EXPECT_FALSE(saved->f.private_flag);
}

class Forcing : public MoveTest {};

TEST_F(Forcing, VirtualRegisterPlusConstantFirst)
{
  rtx i = gen_reg_rtx(DImode);
  rtx vars = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  // The value is (vars + i) + 8, yet vars + 8 must be computed first: the constant can then merge
  // into the frame offset that later replaces the virtual register.
  rtx value = make_rtx_ee(PLUS, DImode, make_rtx_ee(PLUS, DImode, vars, i), cint(8));
  rtx result = force_rtx_to_operand(value, nullptr);
  EXPECT_EQ(result->code, REG);
  rtx first = single_set_of(current_first_insn());
  ASSERT_TRUE(first) << chain_text();
  ASSERT_EQ(set_src(first)->code, PLUS) << chain_text();
  EXPECT_EQ(rtx_op(set_src(first), 0), vars);
  EXPECT_EQ(rtx_op(set_src(first), 1), cint(8));
}

TEST_F(Forcing, MinusConstantBecomesPlusNegated)
{
  rtx x = gen_reg_rtx(DImode);
  force_rtx_to_operand(make_rtx_ee(MINUS, DImode, x, cint(5)), nullptr);
  EXPECT_NE(chain_text().find("(plus:DI"), std::string::npos) << chain_text();
  EXPECT_NE(chain_text().find("(const_int -5 "), std::string::npos) << chain_text();
}

TEST_F(Forcing, ParadoxicalSubregOfMemoryLoadsTheMemory)
{
  // The DImode subreg is wider than the SImode memory. Loading the memory first, in one insn,
  // avoids reading bytes beyond it.
  rtx mem = make_mem_rtx(SImode, gen_reg_rtx(DImode));
  rtx result = force_rtx_to_operand(gen_rtx_SUBREG(DImode, mem, 0), nullptr);
  ASSERT_EQ(result->code, SUBREG);
  EXPECT_EQ(subreg_inner(result)->code, REG);
  EXPECT_EQ(insn_count(), 1);
}

TEST_F(Forcing, SubtargetRules)
{
  EXPECT_EQ(subtarget_or_null(nullptr), nullptr);
  EXPECT_EQ(subtarget_or_null(reg_rtx_for_regno(DImode, 0)), nullptr);
  rtx p = gen_reg_rtx(DImode);
  EXPECT_EQ(subtarget_or_null(p), p);
  EXPECT_EQ(subtarget_or_null(make_mem_rtx(DImode, p)), nullptr);
}

} // namespace
