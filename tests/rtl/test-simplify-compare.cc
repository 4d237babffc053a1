/* Tests of comparison folding, ternary operations, the by-class
   dispatcher and substitution with resimplification. */
#include "tests/rtl/rtl-test-env.h"

namespace {

// Checks folding of comparisons and three-operand codes, then simplification by class and after
// substitution. A decided comparison gives true_value_rtx or const0_rtx, and null means it stays
// open. The helper here parses text as a DFmode value and copies its bytes into the three words of
// a constant node, which lets a test use a NaN.
rtx df_constant(const char *text)
{
  ereal_value v = real_parse_for_mode(text, DFmode);
  int64_t words[3];
  memcpy(words, &v, sizeof words);
  return make_rtx_0www(CONST_DOUBLE, DFmode, words[0], words[1], words[2]);
}

class SimplifyCompare : public RtlTest {
protected:
  rtx cmp(rtx_code code, machine_mode mode, rtx a, rtx b)
  {
    return simplify_relational_operation(code, mode, a, b);
  }
};

TEST_F(SimplifyCompare, IntegerConstants)
{
  EXPECT_EQ(cmp(EQ, VOIDmode, cint(3), cint(3)), true_value_rtx);
  // In QImode -1 is 255 when unsigned, so it is not below 1; the signed comparison on the next
  // line goes the other way.
  EXPECT_EQ(cmp(LTU, QImode, cint(-1), cint(1)), const0_rtx());
  EXPECT_EQ(cmp(LT, QImode, cint(-1), cint(1)), true_value_rtx);
  EXPECT_EQ(cmp(GTU, DImode, cint(-1), cint(1)), true_value_rtx);
  // VOIDmode is accepted for two integer constants, but not when an operand has a mode of its own.
  EXPECT_EXIT(cmp(EQ, VOIDmode, reg(DImode, 60), cint(1)),
              ::testing::ExitedWithCode(1),
              "simplify_relational_operation, at simplify-rtx:2050");
}

TEST_F(SimplifyCompare, NaNsAreUnordered)
{
  rtx nan = df_constant("nan");
  rtx one = mode_constants[1][DFmode];
  EXPECT_EQ(cmp(GT, DFmode, nan, one), const0_rtx());
  // UNLT means unordered or less, so a NaN operand makes it true where GT is false.
  EXPECT_EQ(cmp(UNLT, DFmode, nan, one), true_value_rtx);
  EXPECT_EQ(cmp(GTU, DFmode, nan, one), nullptr);
  EXPECT_EQ(cmp(LT, DFmode, one, mode_constants[2][DFmode]), true_value_rtx);
}

TEST_F(SimplifyCompare, KnownAddressesAndUnsignedBounds)
{
  rtx x = reg(DImode, 60);
  rtx frame_sum = make_rtx_ee(PLUS, DImode, frame_pointer_rtx(), cint(16));
  // A frame address is known not to be zero; the address of a symbol is left undecided.
  EXPECT_EQ(cmp(NE, DImode, frame_sum, const0_rtx()), true_value_rtx);
  EXPECT_EQ(cmp(NE, DImode, make_rtx_s(SYMBOL_REF, DImode, "s"), const0_rtx()),
            nullptr);
  EXPECT_EQ(cmp(GEU, DImode, x, const0_rtx()), true_value_rtx);
  EXPECT_EQ(cmp(GTU, DImode, x, constm1_rtx()), const0_rtx());
  rtx q = reg(QImode, 61);
  EXPECT_EQ(cmp(GTU, QImode, q, cint(255)), const0_rtx());
  // The largest QImode value is recognized as 255, not as -1, whereas in DImode -1 is the form
  // that matches.
  EXPECT_EQ(cmp(GTU, QImode, q, constm1_rtx()), nullptr);
  EXPECT_EQ(cmp(EQ, DImode, x, reg(DImode, 60)), true_value_rtx);
  EXPECT_EQ(cmp(EQ, DImode, x, reg(DImode, 62)), nullptr);
}

/* A difference of the operands decides equality; an ordering it decides
   only for equal operands, since the difference may wrap. */
TEST_F(SimplifyCompare, DifferencesDecideEqualityOnly)
{
  rtx x = reg(DImode, 60);
  rtx less7 = make_rtx_ee(PLUS, DImode, x, cint(-7));
  // The difference of 7 is nonzero even modulo 2^64, so the two can never be equal.
  EXPECT_EQ(cmp(NE, DImode, x, less7), true_value_rtx);
  EXPECT_EQ(cmp(EQ, DImode, less7, x), const0_rtx());
  EXPECT_EQ(cmp(GT, DImode, x, less7), nullptr) << "false for the most negative x";
  // For the largest x the sum x + 1 wraps to the smallest value, so the ordering is not certain.
  EXPECT_EQ(cmp(LT, DImode, x, make_rtx_ee(PLUS, DImode, x, cint(1))), nullptr);
  rtx sum = make_rtx_ee(PLUS, DImode, x, cint(3));
  EXPECT_EQ(cmp(GE, DImode, sum, make_rtx_ee(PLUS, DImode, x, cint(3))), true_value_rtx);
}

TEST_F(SimplifyCompare, Ternaries)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  EXPECT_EQ(simplify_ternary_operation(IF_THEN_ELSE, DImode, VOIDmode,
                                       const0_rtx(), a, b), b);
  // If a and b differ the result is a, and if they are equal b is the same value, so the choice
  // disappears.
  EXPECT_EQ(simplify_ternary_operation(IF_THEN_ELSE, DImode, VOIDmode,
                                       make_rtx_ee(NE, VOIDmode, a, b), a, b), a);
  // Choosing 0 when a < b and 1 otherwise is the reversed comparison, a >= b.
  rtx ge = simplify_ternary_operation(IF_THEN_ELSE, DImode, DImode,
                                      make_rtx_ee(LT, VOIDmode, a, b),
                                      const0_rtx(), const1_rtx());
  ASSERT_NE(ge, nullptr);
  EXPECT_EQ(ge->code, GE);
  // Four bits from position 4 of 0xf0 are 1111: 15 when zero-extended, -1 when sign-extended.
  EXPECT_EQ(simplify_ternary_operation(ZERO_EXTRACT, DImode, DImode, cint(0xf0),
                                       cint(4), cint(4)), cint(15));
  EXPECT_EQ(simplify_ternary_operation(SIGN_EXTRACT, DImode, DImode, cint(0xf0),
                                       cint(4), cint(4)), constm1_rtx());
  EXPECT_EXIT(simplify_ternary_operation(PLUS, DImode, DImode, a, b, b),
              ::testing::ExitedWithCode(1),
              "simplify_ternary_operation, at simplify-rtx:2430");
}

TEST_F(SimplifyCompare, DispatcherAndResimplification)
{
  rtx r = reg(DImode, 60);
  rtx x = make_rtx_ee(PLUS, DImode, cint(2), r);
  // Null does not mean the expression was left alone; its operands may have been swapped.
  EXPECT_EQ(simplify_by_rtx_class(x), nullptr);
  EXPECT_EQ(rtx_op(x, 0), r);   /* put into canonical order in place */
  rtx expr = make_rtx_ee(MULT, DImode, make_rtx_ee(PLUS, DImode, r, cint(1)),
                         cint(3));
  // After the substitution the folding runs from the inside out: 4 + 1 = 5, then 5 * 3 = 15.
  EXPECT_EQ(replace_and_resimplify(expr, r, cint(4)), cint(15));
  rtx test = make_rtx_ee(LTU, VOIDmode, r, cint(10));
  EXPECT_EQ(replace_and_resimplify(test, r, cint(3)), true_value_rtx);
  rtx mem = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, r, cint(8)));
  // Memory has no constant value to fold to, so the MEM stays and only its address is rewritten.
  rtx moved = replace_and_resimplify(mem, r, frame_pointer_rtx());
  ASSERT_EQ(moved->code, MEM);
  EXPECT_EQ(rtx_op(mem_address(moved), 0), frame_pointer_rtx());
}

}
