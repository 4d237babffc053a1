/* Tests of comparisons and conditional jumps through the operation
   tables, conditional moves and traps. */
#include "tests/expand/optab-test-env.h"

namespace {

// The fixture reads results back from the insn chain: a test expands something, then
// jump_condition reports on the newest jump alone. A test that expands several jumps must
// therefore check each one before it emits the next.
class OptabCompare : public OptabTest {
protected:
  static rtx last_jump()
  {
    // The walk goes backwards from the end, so insns emitted after the jump are skipped and older
    // jumps are not reached.
    for (rtx insn = current_last_insn(); insn; insn = insn_prev(insn))
      if (insn->code == JUMP_INSN)
        return insn;
    return nullptr;
  }
  /* The comparison code the last jump tests. */
  static rtx_code jump_condition()
  {
    rtx jump = last_jump();
    if (!jump)
      return UNKNOWN;
    rtx pattern = insn_pattern(jump);
    // A conditional jump sets the pc from an IF_THEN_ELSE whose operand 0 is the comparison. An
    // unconditional jump has a plain label as its source and gives UNKNOWN, as does a chain with
    // no jump.
    if (pattern->code != SET || set_src(pattern)->code != IF_THEN_ELSE)
      return UNKNOWN;
    return rtx_code_of(rtx_op(set_src(pattern), 0));
  }
};

TEST_F(OptabCompare, SupportedComparisons)
{
  // TI is refused for jumps, so WideIntegerComparisonByLibrary below has to end in a library call.
  EXPECT_FALSE(comparison_supported_p(GT, TImode, purpose_jump));
  EXPECT_TRUE(comparison_supported_p(GT, QImode, purpose_jump));
  EXPECT_TRUE(comparison_supported_p(LTU, DImode, purpose_store_flag));
  EXPECT_TRUE(comparison_supported_p(EQ, SImode, purpose_cmove));
  EXPECT_FALSE(comparison_supported_p(EQ, OImode, purpose_cmove));
}

TEST_F(OptabCompare, ConstantFirstIsSwapped)
{
  rtx r = gen_reg_rtx(DImode);
  rtx label = new_code_label();
  // Swapping operands mirrors the code and does not negate it: 5 < r is r > 5, so LT becomes GT,
  // not GE.
  emit_cmp_and_jump_insns(cint(5), r, LT, nullptr, DImode, 0, label);
  EXPECT_EQ(jump_condition(), GT) << chain_text();
  EXPECT_NE(flat_chain().find("(reg:DI 58) (const_int 5 [0x5])"), std::string::npos)
      << chain_text();
}

TEST_F(OptabCompare, UnsignedComparisonCodes)
{
  rtx a = gen_reg_rtx(SImode), b = gen_reg_rtx(SImode);
  // The argument 1 in the call below asks for an unsigned comparison. LT and GE change to their
  // unsigned forms, while EQ has no sign and GTU is already unsigned.
  struct { rtx_code code; rtx_code expected; } cases[] = {
    {LT, LTU}, {GE, GEU}, {EQ, EQ}, {GTU, GTU},
  };
  for (auto &c : cases) {
    emit_cmp_and_jump_insns(a, b, c.code, nullptr, SImode, 1, new_code_label());
    EXPECT_EQ(jump_condition(), c.expected) << rtx_name(c.code);
  }
}

TEST_F(OptabCompare, WideIntegerComparisonByLibrary)
{
  /* TI has no compare pattern: "__cmpti2" (or "__ucmpti2"), whose value
     compares with 1 as the operands compare. */
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  // The routine returns 0, 1 or 2 for less, equal or greater. With a > b it returns 2, and 2 > 1
  // holds, so the jump keeps GT.
  emit_cmp_and_jump_insns(a, b, GT, nullptr, TImode, 0, new_code_label());
  std::string text = flat_chain();
  EXPECT_NE(text.find("\"__cmpti2\""), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 1 [0x1])"), std::string::npos) << text;
  EXPECT_EQ(jump_condition(), GT);
  emit_cmp_and_jump_insns(a, b, LT, nullptr, TImode, 1, new_code_label());
  // The chain still holds the first call. The quotes in the searched text keep the two routine
  // names from matching each other.
  EXPECT_NE(flat_chain().find("\"__ucmpti2\""), std::string::npos);
  EXPECT_EQ(jump_condition(), LTU);
}

TEST_F(OptabCompare, BlockComparison)
{
  rtx a = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  rtx b = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  assign_mem_align(a, 32);
  // BLKmode carries no size, so the byte count 10 has to be passed, where the other tests pass
  // null.
  emit_cmp_and_jump_insns(a, b, EQ, cint(10), BLKmode, 0, new_code_label());
  std::string text = flat_chain();
  /* The size in SI, the smaller alignment (8 bits: b has none) in bytes,
     then the result compared with zero on the unchanged code. */
  EXPECT_NE(text.find("(const_int 10 [0xa])"), std::string::npos) << text;
  EXPECT_EQ(jump_condition(), EQ) << text;
}

/* x < 1 becomes x <= 0, x > -1 becomes x >= 0; a constant first arm and
   a register second arm are swapped with the condition reversed. */
TEST_F(OptabCompare, ConditionalMoveCanonicalForms)
{
  if (!conditional_move_supported_p(DImode))
    GTEST_SKIP() << "no DI conditional move";
  struct { rtx_code code; int64_t bound; bool constant_arm; const char *expected; } cases[] = {
    {LT, 1, false, "(if_then_else:DI (le "},
    {GT, -1, false, "(if_then_else:DI (ge "},
    {EQ, 7, true, "(if_then_else:DI (ne "},
  };
  for (auto &c : cases) {
    // A new function record empties the chain and restarts register numbering, so x, a and b are
    // 58, 59 and 60 in each pass and text from an earlier row cannot match.
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx x = gen_reg_rtx(DImode), a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
    rtx result = expand_conditional_move(nullptr, c.code, x, cint(c.bound), VOIDmode,
                                         c.constant_arm ? cint(5) : a, b, DImode, 0);
    ASSERT_TRUE(result) << chain_text();
    std::string text = flat_chain();
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    // The bounds 1 and -1 both move to 0, while 7 stays because EQ is only reversed to NE. For
    // that row, x == 7 ? 5 : b turns into x != 7 ? b : 5, which puts register 60 first.
    const char *compared = c.constant_arm ? "(reg:DI 58) (const_int 7 [0x7]))"
                                          : "(reg:DI 58) (const_int 0 [0x0]))";
    EXPECT_NE(text.find(compared), std::string::npos) << text;
    /* The swapped arms: the register first. */
    if (c.constant_arm)
      EXPECT_NE(text.find("(const_int 0 [0x0])) (reg:DI 60)"), std::string::npos) << text;
  }
}

/* Without a DF compare pattern, comparisons call the routine of the
   code and test its word-mode value against zero. */
TEST_F(OptabCompare, FloatComparisonByLibrary)
{
  // This is a reference into the shared table, so the change below would reach later tests if the
  // saved entry were not put back.
  optab_handler &df = operation_tables[optab_cmp]->per_mode_entries[DFmode];
  optab_handler saved = df;
  df.mode_insn_code = NO_INSN_CODE;
  // The jump code follows from each routine's result: __gedf2 is >= 0 when x >= y, __unorddf2 is
  // nonzero when an operand is a NaN, and __eqdf2 is 0 when the operands are equal.
  struct { rtx_code code; const char *routine; rtx_code jump; } cases[] = {
    {GE, "\"__gedf2\"", GE}, {UNORDERED, "\"__unorddf2\"", NE}, {EQ, "\"__eqdf2\"", EQ},
  };
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx x = gen_reg_rtx(DFmode), y = gen_reg_rtx(DFmode);
    emit_cmp_and_jump_insns(x, y, c.code, nullptr, DFmode, 0, new_code_label());
    std::string text = flat_chain();
    EXPECT_NE(text.find(c.routine), std::string::npos) << text;
    EXPECT_EQ(jump_condition(), c.jump) << text;
  }
  // The checks in the loop are EXPECTs, which do not leave the function when they fail, so this
  // restore is still reached.
  df = saved;
}

TEST_F(OptabCompare, FloatComparisonWithoutRoutineIsAnError)
{
  optab_handler &df = operation_tables[optab_cmp]->per_mode_entries[DFmode];
  optab_handler saved = df;
  df.mode_insn_code = NO_INSN_CODE;
  rtx x = gen_reg_rtx(DFmode), y = gen_reg_rtx(DFmode);
  // The death test runs the call in a child process that inherits the patched entry, so the entry
  // has to be changed first. The parent's chain stays as it was.
  EXPECT_DEATH(emit_cmp_and_jump_insns(x, y, UNEQ, nullptr, DFmode, 0, new_code_label()), "");
  df = saved;
}

TEST_F(OptabCompare, ConditionalTrapNeedsAMode)
{
  rtx before = current_last_insn();
  // Integer constants have VOIDmode, so neither operand tells in which mode to compare.
  EXPECT_EQ(build_conditional_trap(EQ, cint(1), cint(2), cint(5)), nullptr);
  EXPECT_EQ(current_last_insn(), before);
}

TEST_F(OptabCompare, ConditionalTrapIsAnUnemittedSequence)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  rtx before = current_last_insn();
  rtx trap = build_conditional_trap(LT, a, b, cint(5));
  EXPECT_EQ(current_last_insn(), before);       /* nothing emitted */
  // A null result is accepted here, and the checks apply only when a sequence was built.
  if (trap) {
    EXPECT_EQ(trap->code, SEQUENCE);
    // The comparison rtx is shared by all traps and its code is set for each one, so it has to be
    // read before another trap is built.
    EXPECT_EQ(trap_comparison_rtx->code, LT);
  }
}

TEST_F(OptabCompare, IndirectJumpEndsWithBarrier)
{
  rtx address = gen_reg_rtx(DImode);
  emit_jump_through_address(address);
  rtx last = current_last_insn();
  ASSERT_TRUE(last);
  // Control cannot fall through an indirect jump, and the barrier tells later passes so.
  EXPECT_EQ(last->code, BARRIER);
  ASSERT_TRUE(insn_prev(last));
  EXPECT_EQ(insn_prev(last)->code, JUMP_INSN);
}

TEST_F(OptabCompare, SwappedOperandsWithoutLabelIsAnError)
{
  rtx r = gen_reg_rtx(DImode);
  // With no label there is no jump whose code could change from LT to GT along with the swapped
  // operands.
  EXPECT_DEATH(emit_compare_only(cint(5), r, LT, nullptr, DImode, 0), "");
}

}  // namespace
