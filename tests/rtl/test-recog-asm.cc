/* Tests of asm operand counting, decoding and constraint acceptance. */
#include "tests/rtl/rtl-test-env.h"
#include "config/i386/i386.h"

namespace {

// Builds asm patterns by hand and checks how their operands are counted, where decoding finds
// them, and whether they satisfy their constraints. The fixture supplies the ASM_OPERANDS node,
// input constraints and a clobber; tests wrap the node in a SET when there is an output, and in a
// PARALLEL when there are several outputs or side clauses. Outputs are numbered before inputs, and
// a digit used as a constraint refers to that numbering.
class AsmOperands : public RtlTest {
protected:
  // OUTPUT is the constraint of the output and is left out for an asm without one. INPUTS and
  // CONSTRAINTS run in parallel: element i of one belongs to element i of the other.
  rtx asm_ops(rtx_vector *inputs, rtx_vector *constraints, const char *output = "")
  {
    return make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0", output, 0, inputs,
                            constraints, "t.c", 1);
  }
  // The mode of the ASM_INPUT node is the mode of the operand it constrains.
  rtx input_constraint(const char *c, machine_mode mode)
  {
    return make_rtx_s(ASM_INPUT, mode, c);
  }
  rtx clobber() { return make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 1)); }
};

TEST_F(AsmOperands, OneOutputTwoInputs)
{
  rtx r60 = reg(DImode, 60), r61 = reg(DImode, 61), r62 = reg(SImode, 62);
  rtx_vector *inputs = rtx_vector_from_args(2, r61, r62);
  rtx_vector *constraints = rtx_vector_from_args(
      2, input_constraint("r", DImode), input_constraint("m", SImode));
  rtx pattern = set(r60, asm_ops(inputs, constraints, "=r"));
  // One output and two inputs: operand 0 is r60, operand 1 is r61 and operand 2 is r62.
  EXPECT_EQ(asm_operand_count(pattern), 3);
  rtx operands[3];
  rtx *locations[3];
  const char *cons[3];
  machine_mode modes[3];
  EXPECT_STREQ(unpack_asm_operands(pattern, operands, locations, cons, modes),
               "insn %0");
  EXPECT_EQ(operands[0], r60);
  // A location is the address of the slot in the pattern, so an operand can be replaced through
  // it.
  EXPECT_EQ(locations[0], &set_dest(pattern));
  EXPECT_STREQ(cons[0], "=r");
  EXPECT_EQ(operands[2], r62);
  EXPECT_STREQ(cons[2], "m");
  EXPECT_EQ(modes[2], SImode);
}

TEST_F(AsmOperands, ParallelShapes)
{
  rtx_vector *inputs = rtx_vector_from_args(1, reg(DImode, 61));
  rtx_vector *constraints = rtx_vector_from_args(1, input_constraint("r", DImode));
  rtx a = set(reg(DImode, 60), asm_ops(inputs, constraints, "=r"));
  // Uses the same two vectors as the first set, which marks both as outputs of one asm. The count
  // is 2 outputs plus 1 input, 3; the clobbers add nothing.
  rtx b = set(reg(DImode, 63), asm_ops(inputs, constraints, "=r"));
  rtx pattern = make_rtx_E(PARALLEL, VOIDmode,
                           rtx_vector_from_args(4, a, b, clobber(), clobber()));
  EXPECT_EQ(asm_operand_count(pattern), 3);
  // Holds an equal register but is a different vector, so the sets no longer belong to one asm and
  // the count is -1.
  rtx_vector *copy = rtx_vector_from_args(1, reg(DImode, 61));
  rtx c = set(reg(DImode, 63), asm_ops(copy, constraints, "=r"));
  rtx other = make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, a, c));
  EXPECT_EQ(asm_operand_count(other), -1);
  // Beside the asm itself only clobbers may follow, so the USE spoils the shape.
  rtx bare = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, asm_ops(inputs, constraints),
                           make_rtx_e(USE, VOIDmode, reg(DImode, 1))));
  EXPECT_EQ(asm_operand_count(bare), -1);
  EXPECT_EQ(asm_operand_count(set(reg(DImode, 1), cint(1))), -1);
}

TEST_F(AsmOperands, ConstraintLetters)
{
  // The answers are 1 for a match, 0 for none and -1 when the operand alone cannot settle it, as
  // with the digit below. Letters are alternatives: 7 is no register but fits I, which on x86
  // means 0 to 31.
  EXPECT_EQ(asm_operand_ok(cint(7), "rI"), 1);
  EXPECT_EQ(asm_operand_ok(make_mem_rtx(DImode, cint(12345)), "<"), 1);
  EXPECT_EQ(asm_operand_ok(reg(DImode, 60), "0"), -1);
  EXPECT_EQ(asm_operand_ok(cint(7), "r"), 0);
  EXPECT_EQ(asm_operand_ok(reg(BLKmode, 60), "r"), 0);
  EXPECT_EQ(asm_operand_ok(reg(DImode, 60), "r"), 1);
  // K is a signed 8-bit constant on x86, -128 to 127, so 300 fails.
  EXPECT_EQ(asm_operand_ok(cint(300), "K"), 0);
  EXPECT_EQ(asm_operand_ok(make_rtx_s(SYMBOL_REF, DImode, "s"), "s"), 1);
  EXPECT_EQ(asm_operand_ok(cint(5), "s"), 0);
  EXPECT_EQ(constraint_letter_class('a'), AREG);
  reload_finished = 1;
  // Checking a constraint after reload is an internal error. The exit happens in a child process,
  // so the test program itself goes on.
  EXPECT_EXIT(asm_operand_ok(cint(1), "i"), ::testing::ExitedWithCode(1),
              "asm_operand_ok, at recog:1655");
}

/* More operands than an insn can have are refused instead of overrunning
   the decoding arrays. */
TEST_F(AsmOperands, TooManyOperandsAreNotAcceptable)
{
  // One more than the 30 operands accepted below. Counting still returns 31; it is the acceptance
  // check that applies the limit.
  rtx_vector *inputs = alloc_rtx_vector(31);
  rtx_vector *constraints = alloc_rtx_vector(31);
  for (int i = 0; i < 31; i++) {
    inputs->elem[i] = reg(DImode, 60 + i);
    constraints->elem[i] = input_constraint("r", DImode);
  }
  rtx pattern = asm_ops(inputs, constraints);
  EXPECT_EQ(asm_operand_count(pattern), 31);
  EXPECT_FALSE(asm_operands_acceptable_p(pattern));
  // The first 30 entries of the same vectors, so that nothing but the number of operands differs
  // from the refused asm.
  rtx_vector *thirty = rtx_vector_from_array(30, inputs->elem);
  rtx_vector *thirty_c = rtx_vector_from_array(30, constraints->elem);
  EXPECT_TRUE(asm_operands_acceptable_p(asm_ops(thirty, thirty_c)));
}

TEST_F(AsmOperands, MatchingDigitsAndCommutativeMarks)
{
  rtx r60 = reg(DImode, 60);
  rtx_vector *inputs = rtx_vector_from_args(2, cint(7), reg(DImode, 61));
  // The % mark is passed over and 7 is tested against I. The digit makes operand 2 use the
  // output's "=r", which register 61 satisfies.
  rtx_vector *constraints = rtx_vector_from_args(
      2, input_constraint("%I", DImode), input_constraint("0", DImode));
  EXPECT_TRUE(asm_operands_acceptable_p(set(r60, asm_ops(inputs, constraints, "=r"))));
  rtx_vector *bad = rtx_vector_from_args(1, input_constraint("r", DImode));
  EXPECT_FALSE(asm_operands_acceptable_p(
      set(r60, asm_ops(rtx_vector_from_args(1, cint(7)), bad, "=r"))));
  /* Operand 2 takes operand 1's constraint "%I", which 7 satisfies. */
  rtx_vector *by_number = rtx_vector_from_args(
      2, input_constraint("%I", DImode), input_constraint("1", DImode));
  EXPECT_TRUE(asm_operands_acceptable_p(
      set(r60, asm_ops(rtx_vector_from_args(2, cint(3), cint(7)), by_number, "=r"))));
}

}
