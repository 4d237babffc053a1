/* Tests of binary simplification: constant folding in one and two words
   and the algebraic rules by code. */
#include "tests/rtl/rtl-test-env.h"

namespace {

// Simplifies binary operations on constants and registers and checks the node that comes back,
// where null means that no rule applied. Integer constants are shared nodes, so EXPECT_EQ can
// compare them by pointer. The first tests go through simplify_binary_operation, the later ones
// through combine_plus_minus_terms, which gathers the terms of a sum, and build_simplified_binary,
// which still builds a node when nothing simplifies. Two globals switch rules on and off, so the
// tests set them right before the calls they affect.
class SimplifyBinary : public RtlTest {
protected:
  void TearDown() override
  {
    // A failed ASSERT leaves the test body early, so the flag is cleared here to keep it from
    // reaching the next test.
    flag_unsafe_math_optimizations = 0;
    RtlTest::TearDown();
  }
  rtx fold(rtx_code code, machine_mode mode, rtx a, rtx b)
  {
    return simplify_binary_operation(code, mode, a, b);
  }
};

TEST_F(SimplifyBinary, OneWordFolding)
{
  // The sum 2^31 wraps in SImode, and constants are kept sign-extended, which gives -2^31.
  EXPECT_EQ(fold(PLUS, SImode, cint(2147483647), cint(1)), cint(-2147483648LL));
  // The quotient would be 2^63, which DImode cannot hold, so the division is left alone, as is the
  // division by zero below.
  EXPECT_EQ(fold(DIV, DImode, cint(INT64_MIN), constm1_rtx()), nullptr);
  EXPECT_EQ(fold(UDIV, SImode, cint(5), const0_rtx()), nullptr);
  EXPECT_EQ(fold(ASHIFTRT, QImode, cint(-128), cint(3)), cint(-16));
  // The logical shift sees the byte as 128, and 128 / 8 = 16; the arithmetic one above keeps the
  // sign and gives -16.
  EXPECT_EQ(fold(LSHIFTRT, QImode, cint(-128), cint(3)), cint(16));
  // The count is taken modulo the 8 bits of the mode: 9 becomes 1, and 1 rotated by one is 2.
  EXPECT_EQ(fold(ROTATE, QImode, cint(1), cint(9)), cint(2));
  EXPECT_EQ(fold(MOD, DImode, cint(-7), cint(2)), constm1_rtx());
  // As an unsigned byte -1 is 255, so 3 is the smaller.
  EXPECT_EQ(fold(UMIN, QImode, cint(-1), cint(3)), cint(3));
  // Comparison codes are refused with an exit, not with a null result.
  EXPECT_EXIT(fold(EQ, DImode, cint(1), cint(1)), ::testing::ExitedWithCode(1),
              "simplify_binary_operation, at simplify-rtx:894");
}

TEST_F(SimplifyBinary, TwoWordFolding)
{
  rtx all_low = cint(-1);   /* (2^128 - 1) as a two-word value */
  // The low word is all ones and the high word zero, so adding 1 must carry: low becomes 0 and
  // high becomes 1.
  rtx carry = fold(PLUS, TImode, new_const_double(VOIDmode, -1, 0), cint(1));
  ASSERT_NE(carry, nullptr);
  ASSERT_EQ(carry->code, CONST_DOUBLE);
  EXPECT_EQ(const_double_word(carry, 0), 0);
  EXPECT_EQ(const_double_word(carry, 1), 1);
  EXPECT_EQ(fold(ASHIFT, TImode, cint(1), cint(128)), nullptr);
  // Widened to two words, -1 has all bits set in both, so the AND keeps 5 and the result fits a
  // one-word constant again.
  EXPECT_EQ(fold(AND, TImode, all_low, cint(5)), cint(5));
}

TEST_F(SimplifyBinary, FloatIdentitiesNeedTheFlagWhereInexact)
{
  rtx x = reg(DFmode, 60);
  // Adding zero is not exact for x = -0.0, where the sum is +0.0, so the rule needs the flag.
  EXPECT_EQ(fold(PLUS, DFmode, x, mode_constants[0][DFmode]), nullptr);
  flag_unsafe_math_optimizations = 1;
  EXPECT_EQ(fold(PLUS, DFmode, x, mode_constants[0][DFmode]), x);
  flag_unsafe_math_optimizations = 0;
  // Multiplying by one is exact, as is rewriting x * 2 as x + x, so both work with the flag off.
  EXPECT_EQ(fold(MULT, DFmode, x, mode_constants[1][DFmode]), x);
  rtx twice = fold(MULT, DFmode, x, mode_constants[2][DFmode]);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->code, PLUS);
  EXPECT_TRUE(rtx_equal_p(rtx_op(twice, 0), rtx_op(twice, 1)));
  rtx sum = fold(PLUS, DFmode, mode_constants[1][DFmode], mode_constants[2][DFmode]);
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->code, CONST_DOUBLE);
}

TEST_F(SimplifyBinary, MultiplicationsBecomeShifts)
{
  rtx x = reg(DImode, 60);
  rtx shift = fold(MULT, DImode, x, cint(8));
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->code, ASHIFT);
  EXPECT_EQ(rtx_op(shift, 1), cint(3));
  // While this is set, multiplications are not turned into shifts: x * 3 + x becomes x * 4 and
  // stays a MULT, and x + x is not rewritten at all.
  function_value_flag_matters = 1;
  EXPECT_EQ(fold(MULT, DImode, x, cint(8)), nullptr);
  rtx mult = fold(PLUS, DImode, make_rtx_ee(MULT, DImode, x, cint(3)), x);
  ASSERT_NE(mult, nullptr);
  EXPECT_EQ(mult->code, MULT);
  EXPECT_EQ(rtx_op(mult, 1), cint(4));
  EXPECT_EQ(fold(PLUS, DImode, x, reg(DImode, 60)), nullptr);
  function_value_flag_matters = 0;
  rtx doubled = fold(PLUS, DImode, x, reg(DImode, 60));
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(doubled->code, ASHIFT);
  EXPECT_EQ(rtx_op(doubled, 1), const1_rtx());
  // The same sum as above, now with the flag clear: x * 4 goes on to become a shift by 2.
  rtx four = fold(PLUS, DImode, make_rtx_ee(MULT, DImode, x, cint(3)), x);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->code, ASHIFT);
  EXPECT_EQ(rtx_op(four, 1), cint(2));
}

TEST_F(SimplifyBinary, LogicalAndDivisionRules)
{
  rtx x = reg(DImode, 60);
  // For AND an equal but separate register node is not enough; the same node must appear twice.
  // IOR accepts the equal one.
  EXPECT_EQ(fold(AND, DImode, x, reg(DImode, 60)), nullptr);
  EXPECT_EQ(fold(IOR, DImode, x, reg(DImode, 60)), x);
  EXPECT_EQ(fold(AND, DImode, x, x), x);
  EXPECT_EQ(fold(XOR, DImode, x, x), const0_rtx());
  rtx y = reg(DImode, 61);
  // The rule is x - (x & y) = ~y & x. With x = 6 and y = 3, 6 - 2 = 4, and ~3 & 6 is also 4.
  rtx minus = fold(MINUS, DImode, x, make_rtx_ee(AND, DImode, reg(DImode, 60), y));
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(minus->code, AND);
  /* Canonical order puts the NOT first. */
  EXPECT_EQ(rtx_op(minus, 0)->code, NOT);
  EXPECT_EQ(rtx_op(rtx_op(minus, 0), 0), y);
  EXPECT_EQ(rtx_op(minus, 1), x);
  rtx udiv = fold(UDIV, DImode, x, cint(16));
  ASSERT_NE(udiv, nullptr);
  EXPECT_EQ(udiv->code, LSHIFTRT);
  EXPECT_EQ(rtx_op(udiv, 1), cint(4));
  // The remainder by 16 is the low four bits, hence the mask 16 - 1 = 15.
  rtx umod = fold(UMOD, DImode, x, cint(16));
  ASSERT_NE(umod, nullptr);
  EXPECT_EQ(umod->code, AND);
  EXPECT_EQ(rtx_op(umod, 1), cint(15));
  rtx flags = fresh_reg_rtx(CCmode, 17);
  // Comparing the greater-than and less-than results of one flags register restates that register,
  // so it is returned directly.
  rtx cmp = fold(COMPARE, CCmode, make_rtx_ee(GT, VOIDmode, flags, const0_rtx()),
                 make_rtx_ee(LT, VOIDmode, fresh_reg_rtx(CCmode, 17), const0_rtx()));
  EXPECT_EQ(cmp, flags);
}

TEST_F(SimplifyBinary, BuilderCanonicalOrder)
{
  rtx x = reg(DImode, 60);
  rtx built = build_simplified_binary(PLUS, DImode, cint(3), x);
  EXPECT_EQ(built->code, PLUS);
  EXPECT_EQ(rtx_op(built, 0), x);
  EXPECT_EQ(rtx_op(built, 1), cint(3));
  EXPECT_EQ(build_simplified_binary(MINUS, DImode, x, const0_rtx()), x);
  // Subtracting a constant is expressed as adding its negative, so later rules meet only the PLUS
  // form.
  rtx minus_const = build_simplified_binary(MINUS, DImode, x, cint(5));
  EXPECT_EQ(minus_const->code, PLUS);
  EXPECT_EQ(rtx_op(minus_const, 1), cint(-5));
}

}

namespace {

// The shorthands build the nodes as given, without simplifying, so the combiner sees exactly the
// terms written here.
class PlusMinus : public RtlTest {
protected:
  rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  rtx minus(rtx a, rtx b) { return make_rtx_ee(MINUS, DImode, a, b); }
};

TEST_F(PlusMinus, CancellingConstants)
{
  rtx a = reg(DImode, 60);
  EXPECT_EQ(combine_plus_minus_terms(PLUS, DImode, plus(a, cint(4)), cint(-4), 0), a);
}

TEST_F(PlusMinus, DifferenceOfASumAndATerm)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  // The subtracted register is a separate node, so the terms cancel by equality and not by
  // pointer.
  EXPECT_EQ(combine_plus_minus_terms(MINUS, DImode, plus(a, b), reg(DImode, 60), 0), b);
}

TEST_F(PlusMinus, SymbolicConstantsFoldOnlyWhenForced)
{
  rtx s = make_rtx_s(SYMBOL_REF, DImode, "s");
  rtx c = make_rtx_e(CONST, DImode, plus(s, cint(8)));
  EXPECT_EQ(combine_plus_minus_terms(PLUS, DImode, c, cint(4), 0), nullptr);
  // The last argument forces a result: 8 + 4 are joined to 12 inside a new CONST, where the
  // unforced call returned null.
  rtx folded = combine_plus_minus_terms(PLUS, DImode, c, cint(4), 1);
  EXPECT_EQ(printed(folded), "(const:DI (plus:DI (symbol_ref:DI (\"s\"))\n"
                             "        (const_int 12 [0xc])))");
}

TEST_F(PlusMinus, NothingToCombine)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  EXPECT_EQ(combine_plus_minus_terms(PLUS, DImode, a, b, 0), nullptr);
  rtx rebuilt = combine_plus_minus_terms(PLUS, DImode, a, b, 1);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->code, PLUS);
  // With only negative terms the sum is built first and negated once: -a + -b becomes -(a + b).
  rtx negs = combine_plus_minus_terms(PLUS, DImode, make_rtx_e(NEG, DImode, a),
                                      make_rtx_e(NEG, DImode, b), 1);
  ASSERT_NE(negs, nullptr);
  EXPECT_EQ(negs->code, NEG);
  EXPECT_EQ(rtx_op(negs, 0)->code, PLUS);
}

TEST_F(PlusMinus, NotPlusOneIsNeg)
{
  rtx a = reg(DImode, 60);
  // In two's complement ~a + 1 = -a; for a = 5, -6 + 1 = -5.
  rtx neg = combine_plus_minus_terms(PLUS, DImode, make_rtx_e(NOT, DImode, a),
                                     cint(1), 1);
  ASSERT_NE(neg, nullptr);
  EXPECT_EQ(neg->code, NEG);
  EXPECT_EQ(rtx_op(neg, 0), a);
}

TEST_F(PlusMinus, TooManyTerms)
{
  rtx sum = reg(DImode, 60);
  // The loop extends the sum to registers 60 through 67, eight terms, and register 70 makes nine.
  // That is too many even for a forced call, and the builder then falls back to a plain PLUS over
  // the untouched sum.
  for (int i = 61; i < 68; i++)
    sum = plus(sum, reg(DImode, i));
  EXPECT_EQ(combine_plus_minus_terms(PLUS, DImode, sum, reg(DImode, 70), 1), nullptr);
  rtx built = build_simplified_binary(PLUS, DImode, sum, reg(DImode, 70));
  EXPECT_EQ(built->code, PLUS);
  EXPECT_EQ(rtx_op(built, 0), sum);
}

}
