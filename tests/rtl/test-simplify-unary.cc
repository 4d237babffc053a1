/* Tests of unary simplification: one- and two-word integer folding, real
   folding and the algebraic identities. */
#include "tests/rtl/rtl-test-env.h"

namespace {

/* A CONST_DOUBLE of the DF value TEXT. */
rtx df_constant(const char *text)
{
  // The value travels as three raw 64-bit words, so ereal_value must hold at least 24 bytes.
  // real_of reads the same words back.
  ereal_value v = real_parse_for_mode(text, DFmode);
  int64_t words[3];
  memcpy(words, &v, sizeof words);
  return make_rtx_0www(CONST_DOUBLE, DFmode, words[0], words[1], words[2]);
}

class SimplifyUnary : public RtlTest {
protected:
  // Integer constants carry no mode, so folds that depend on the operand's width need op_mode;
  // left at VOIDmode, the width stays unknown.
  rtx fold(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode = VOIDmode)
  {
    return simplify_unary_operation(code, mode, op, op_mode);
  }
  static ereal_value real_of(rtx x)
  {
    ereal_value v;
    // Field 0 is the "0" of the 0www format; the number starts at field 1.
    memcpy(&v, &x->fld[1], sizeof v);
    return v;
  }
  // Compares representations byte by byte, so zeros of different sign would differ.
  static bool same_real(rtx x, const char *text)
  {
    ereal_value want = real_parse_for_mode(text, DFmode), got = real_of(x);
    return memcmp(&want, &got, sizeof want) == 0;
  }
};

TEST_F(SimplifyUnary, OneWordIntegers)
{
  // 128 does not fit eight signed bits and wraps to -128. Comparing rtx pointers works because
  // equal integer constants are one shared node.
  EXPECT_EQ(fold(NEG, QImode, cint(-128)), cint(-128));
  EXPECT_EQ(fold(ABS, SImode, cint(-5)), cint(5));
  EXPECT_EQ(fold(NOT, DImode, cint(0)), constm1_rtx());
  // The low eight bits of -1 are 0xff: 255 when zero-extended. The next check sign-extends the
  // same bits back to -1.
  EXPECT_EQ(fold(ZERO_EXTEND, DImode, cint(-1), QImode), cint(255));
  EXPECT_EQ(fold(SIGN_EXTEND, DImode, cint(255), QImode), constm1_rtx());
  EXPECT_EQ(fold(FFS, DImode, cint(0)), const0_rtx());
  // Bits count from one: 8 has bit 3 set, giving 4, while 0 is left for "no bit set".
  EXPECT_EQ(fold(FFS, DImode, cint(8)), cint(4));
  EXPECT_EQ(fold(TRUNCATE, QImode, cint(0x1ff)), constm1_rtx());
  EXPECT_EQ(fold(SQRT, DImode, cint(4)), nullptr);
  // Without an operand mode the width to extend from is unknown, which ends the process instead of
  // returning null. The expected message includes the place in the source, so it changes when that
  // place moves.
  EXPECT_EXIT(fold(ZERO_EXTEND, DImode, cint(1)), ::testing::ExitedWithCode(1),
              "simplify_unary_operation, at simplify-rtx:532");
  EXPECT_EXIT(fold(FIX, DImode, cint(1)), ::testing::ExitedWithCode(1),
              "simplify_unary_operation, at simplify-rtx:580");
}

TEST_F(SimplifyUnary, TwoWordIntegers)
{
  // Low word 0, high word 1, that is 2^64: its lowest set bit is bit 64, hence 65, and its
  // negation has words 0 and -1.
  rtx high_one = new_const_double(VOIDmode, 0, 1);
  EXPECT_EQ(fold(FFS, TImode, high_one), cint(65));
  rtx neg = fold(NEG, TImode, high_one);
  ASSERT_NE(neg, nullptr);
  ASSERT_EQ(neg->code, CONST_DOUBLE);
  EXPECT_EQ(const_double_word(neg, 0), 0);
  EXPECT_EQ(const_double_word(neg, 1), -1);
  EXPECT_EQ(fold(NEG, TImode, cint(5)), cint(-5));
  EXPECT_EQ(fold(ZERO_EXTEND, TImode, cint(-1), SImode), cint(0xffffffff));
}

TEST_F(SimplifyUnary, Reals)
{
  // A negative constant of unknown width has no definite unsigned value, so nothing is folded; as
  // SImode the same -1 is 4294967295.
  EXPECT_EQ(fold(UNSIGNED_FLOAT, DFmode, cint(-1)), nullptr);
  rtx u = fold(UNSIGNED_FLOAT, DFmode, cint(-1), SImode);
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(same_real(u, "4294967295"));
  rtx two75 = df_constant("2.75");
  EXPECT_EQ(fold(FIX, SImode, two75), cint(2));
  rtx minus = df_constant("-2.75");
  // FIX with a real result mode drops the fraction toward zero but stays a real: -2.75 gives -2,
  // not -3.
  rtx truncated = fold(FIX, DFmode, minus);
  ASSERT_NE(truncated, nullptr);
  EXPECT_TRUE(same_real(truncated, "-2"));
  EXPECT_TRUE(same_real(fold(NEG, DFmode, two75), "-2.75"));
  EXPECT_EQ(fold(SQRT, DFmode, two75), nullptr);
  EXPECT_TRUE(same_real(fold(FLOAT, DFmode, cint(-3)), "-3"));
}

TEST_F(SimplifyUnary, Identities)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  rtx ne = fold(NOT, BImode, make_rtx_ee(EQ, BImode, a, b), DImode);
  ASSERT_NE(ne, nullptr);
  EXPECT_EQ(ne->code, NE);
  EXPECT_EQ(rtx_op(ne, 0), a);
  EXPECT_EQ(fold(NOT, DImode, make_rtx_e(NOT, DImode, a)), a);
  EXPECT_EQ(fold(NEG, DImode, make_rtx_e(NEG, DImode, a)), a);
  // Null means that nothing simplified; build_simplified_unary then makes the plain NEG node.
  EXPECT_EQ(fold(NEG, DImode, a), nullptr);
  rtx built = build_simplified_unary(NEG, DImode, a, DImode);
  EXPECT_EQ(built->code, NEG);
  EXPECT_EQ(rtx_op(built, 0), a);
  EXPECT_EQ(negate_const_int(QImode, cint(-128)), cint(-128));
}

}
