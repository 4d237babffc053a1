/* Tests of the software floating point in the extended format: rounding
   ties, cancellation, infinities and NaNs, comparison, integer
   conversions, and the four operations against the host's IEEE
   arithmetic (here only, never in the compiler). */
#include "tests/tree/test-real-helpers.h"

#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <random>
#include <string>

using namespace real_test;

namespace {

const ereal_value minus_zero = ev(0, 0, 0, 0, 0, 0x8000);
const ereal_value minus_infinity = ev(0, 0, 0, 0, 0, 0xffff);
// All 80 significand bits under the highest finite exponent word, 0x7ffe; 0x7fff is taken by
// infinities and NaNs. The value is 2^16384 - 2^16304.
const ereal_value largest = ev(0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0x7ffe);

TEST(Real, RepresentationOfSmallIntegers)
{
  EXPECT_SAME(integer(1), one);
  EXPECT_SAME(integer(0), zero);
  // 3 is 1.5 x 2^1: the significand starts with 11, and the exponent word is 0x3fff + 1 with the
  // sign bit 0x8000 added, which makes 0xc000 twice by coincidence.
  EXPECT_SAME(integer(-3), ev(0, 0, 0, 0, 0xc000, 0xc000));
  // -2^63 can't be negated in int64_t, so its magnitude has to be formed without signed overflow.
  // The exponent word is 0x3fff + 63 = 0x403e plus the sign bit.
  EXPECT_SAME(integer(INT64_MIN), ev(0, 0, 0, 0, 0x8000, 0xc03e));
  uint64_t all = ~(uint64_t) 0;
  uint16_t e[e_words];
  e_from_unsigned(&all, e);
  // 64 one bits fill the four upper words and leave the lowest at zero, with no rounding.
  EXPECT_SAME(ereal_from_words(e), ev(0, 0xffff, 0xffff, 0xffff, 0xffff, 0x403e));
  EXPECT_SAME(pow2(64), ev(0, 0, 0, 0, 0x8000, 0x403f));
}

/* Ties at the 80th bit go to the even neighbour; a remembered lost bit
   breaks the tie. */
TEST(Real, AdditionRoundsTiesToEven)
{
  // The last place of 1 is worth 2^-79, so 2^-80 is exactly half a unit and the tie goes down to
  // 1. The next value, 3 x 2^-81, is three quarters of a unit and must go up.
  EXPECT_SAME(op(PLUS_EXPR, one, pow2(-80)), one);
  ereal_value three_81 = op(MULT_EXPR, integer(3), pow2(-81));
  EXPECT_SAME(op(PLUS_EXPR, one, three_81), op(PLUS_EXPR, one, pow2(-79)));
  EXPECT_SAME(op(PLUS_EXPR, one, pow2(-79)), ev(1, 0, 0, 0, 0x8000, 0x3fff));
  // The bits 2^-80 and 2^-159 are 79 places apart, so this operand just fits in 80 bits and is
  // exact. Once it is aligned with 1, the lower bit falls far off the end and must still be
  // remembered.
  ereal_value sticky = op(PLUS_EXPR, pow2(-80), pow2(-159));
  EXPECT_SAME(op(PLUS_EXPR, one, sticky), op(PLUS_EXPR, one, pow2(-79)));
  /* The odd neighbour rounds up at a tie. */
  ereal_value odd = op(PLUS_EXPR, one, pow2(-79));
  EXPECT_SAME(op(PLUS_EXPR, odd, pow2(-80)), ev(2, 0, 0, 0, 0x8000, 0x3fff));
  /* 2 - (2^-80 + 2^-150): the words show a tie, but the bit lost in the
     alignment puts the true value below it, so it is not rounded up. */
  ereal_value two = integer(2);
  ereal_value below = op(MINUS_EXPR, two, op(PLUS_EXPR, pow2(-80), pow2(-150)));
  EXPECT_SAME(below, ev(0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0x3fff));
  // The same subtraction without the lost bit is a true tie, and it goes to 2, the even neighbour.
  EXPECT_SAME(op(MINUS_EXPR, two, pow2(-80)), two);
}

TEST(Real, CancellationAndDoubling)
{
  ereal_value x = integer(12345);
  // Exact cancellation gives a positive zero in either operand order. Two negative zeros are the
  // case below where the sign survives.
  EXPECT_SAME(op(PLUS_EXPR, x, real_flip_sign(x)), zero);
  EXPECT_SAME(op(PLUS_EXPR, real_flip_sign(x), x), zero);
  EXPECT_SAME(op(MINUS_EXPR, x, x), zero);
  EXPECT_SAME(op(PLUS_EXPR, minus_zero, minus_zero), minus_zero);
  // Equal operands make the sum a doubling, which at the top of the range overflows to infinity
  // with the operand's sign.
  EXPECT_SAME(op(PLUS_EXPR, x, x), integer(24690));
  EXPECT_SAME(op(PLUS_EXPR, largest, largest), infinity);
  EXPECT_SAME(op(MINUS_EXPR, real_flip_sign(largest), largest), minus_infinity);
  /* Denormals of the extended format double by a shift. */
  ereal_value tiny = ev(1, 0, 0, 0, 0, 0);
  EXPECT_SAME(op(PLUS_EXPR, tiny, tiny), ev(2, 0, 0, 0, 0, 0));
}

TEST(Real, OverflowGivesInfinity)
{
  EXPECT_SAME(op(MULT_EXPR, largest, integer(2)), infinity);
  EXPECT_SAME(op(MULT_EXPR, largest, integer(-2)), minus_infinity);
  // The divisor is 0.5, with exponent word 0x3ffe, so the quotient is twice the largest value and
  // overflows.
  EXPECT_SAME(op(RDIV_EXPR, largest, ev(0, 0, 0, 0, 0x8000, 0x3ffe)), infinity);
  EXPECT_SAME(pow2(16384), infinity);
  EXPECT_SAME(real_times_pow2(integer(-1), 20000), minus_infinity);
  /* Underflow past the denormals: a signed zero. */
  EXPECT_SAME(pow2(-16383 - 80), zero);
  EXPECT_SAME(real_times_pow2(integer(-1), -20000), minus_zero);
  EXPECT_SAME(pow2(-16383 - 79), ev(1, 0, 0, 0, 0, 0));
}

TEST(Real, InvalidOperationsGiveTheDefaultNaN)
{
  EXPECT_SAME(op(PLUS_EXPR, infinity, minus_infinity), default_nan);
  EXPECT_SAME(op(MINUS_EXPR, infinity, infinity), default_nan);
  EXPECT_SAME(op(MINUS_EXPR, minus_infinity, minus_infinity), default_nan);
  // An invalid product takes its NaN's sign from the operands' signs, negative here. The invalid
  // sums, differences and quotients in this test give the positive default.
  EXPECT_SAME(op(MULT_EXPR, infinity, minus_zero), ev(0, 0, 0, 0, 0xc000, 0xffff));
  EXPECT_SAME(op(MULT_EXPR, zero, minus_infinity), ev(0, 0, 0, 0, 0xc000, 0xffff));
  EXPECT_SAME(op(RDIV_EXPR, zero, zero), default_nan);
  EXPECT_SAME(op(RDIV_EXPR, infinity, infinity), default_nan);
  EXPECT_SAME(op(PLUS_EXPR, infinity, infinity), infinity);
  // Infinities that pull the same way are not invalid. Only opposite ones in a sum, or equal ones
  // in a difference, give a NaN.
  EXPECT_SAME(op(MINUS_EXPR, infinity, minus_infinity), infinity);
  EXPECT_SAME(op(MINUS_EXPR, integer(5), infinity), minus_infinity);
}

TEST(Real, DivisionByZeroAndByInfinity)
{
  EXPECT_SAME(op(RDIV_EXPR, one, zero), infinity);
  EXPECT_SAME(op(RDIV_EXPR, integer(-1), zero), minus_infinity);
  // The sign of a zero divisor counts: quotient signs are combined even when the result is an
  // infinity or a zero.
  EXPECT_SAME(op(RDIV_EXPR, one, minus_zero), minus_infinity);
  EXPECT_SAME(op(RDIV_EXPR, one, infinity), zero);
  EXPECT_SAME(op(RDIV_EXPR, integer(-1), infinity), minus_zero);
  EXPECT_SAME(op(RDIV_EXPR, infinity, integer(-3)), minus_infinity);
  EXPECT_SAME(op(RDIV_EXPR, zero, integer(-3)), minus_zero);
  /* The result may be written over the dividend. */
  uint16_t c[e_words];
  e_copy(infinity.word, c);
  // The divisor is the first argument and the dividend the second. Infinity / 2 stays infinite;
  // with the arguments swapped the result would be zero.
  ediv(integer(2).word, c, c);
  EXPECT_SAME(ereal_from_words(c), infinity);
  e_copy(one.word, c);
  // Both operands and the result share the same words, so emul must not store into c before it has
  // finished reading.
  emul(c, c, c);
  EXPECT_SAME(ereal_from_words(c), one);
}

/* A NaN operand comes back unchanged, payload and sign included. */
TEST(Real, NaNsPropagate)
{
  ereal_value payload = ev(0x1234, 0, 0, 0, 0x8001, 0xffff);
  const tree_code codes[] = {PLUS_EXPR, MINUS_EXPR, MULT_EXPR, RDIV_EXPR,
                             MIN_EXPR, MAX_EXPR, TRUNC_DIV_EXPR};
  for (tree_code code : codes) {
    EXPECT_SAME(op(code, payload, one), payload);
    EXPECT_SAME(op(code, one, payload), payload);
    // With two NaNs the first operand wins. The payload differs from default_nan in its sign and
    // low bits, so a mix-up would show.
    EXPECT_SAME(op(code, payload, default_nan), payload);
  }
  EXPECT_SAME(op(TRUNC_DIV_EXPR, one, integer(2)), zero);
  EXPECT_SAME(real_times_pow2(payload, 5), payload);
  EXPECT_SAME(real_trunc_signed_value(payload), payload);
  EXPECT_SAME(real_trunc_unsigned_value(payload), payload);
  // -2 means unordered, and a NaN is unordered even against itself. Callers must not treat each
  // negative result as less than.
  EXPECT_EQ(real_cmp_values(payload, payload), -2);
  EXPECT_EQ(real_cmp_values(one, payload), -2);
  EXPECT_TRUE(real_nan_p(payload));
  EXPECT_FALSE(real_infinite_p(payload));
  EXPECT_TRUE(real_negative_p(payload));
}

TEST(Real, ComparisonAndMinMax)
{
  EXPECT_EQ(real_cmp_values(zero, minus_zero), 0);
  EXPECT_EQ(real_cmp_values(one, integer(2)), -1);
  // Among negative numbers the larger magnitude is the smaller value, so the order of the words
  // has to be reversed.
  EXPECT_EQ(real_cmp_values(integer(-2), integer(-1)), -1);
  EXPECT_EQ(real_cmp_values(integer(-1), zero), -1);
  EXPECT_EQ(real_cmp_values(minus_infinity, real_flip_sign(largest)), -1);
  EXPECT_EQ(real_cmp_values(infinity, largest), 1);
  EXPECT_EQ(real_cmp_values(ev(1, 0, 0, 0, 0, 0), zero), 1);
  // The zeros compare equal, and on equality MIN_EXPR returns its second operand. Swapping the
  // operands therefore changes the sign of the result.
  EXPECT_SAME(op(MIN_EXPR, zero, minus_zero), minus_zero);
  EXPECT_SAME(op(MIN_EXPR, minus_zero, zero), zero);
  EXPECT_SAME(op(MAX_EXPR, integer(-4), integer(3)), integer(3));
  EXPECT_SAME(op(MIN_EXPR, integer(-4), integer(3)), integer(-4));
}

TEST(Real, SignOperations)
{
  ereal_value m = real_flip_sign(zero);
  EXPECT_SAME(m, minus_zero);
  // real_negative_p looks at the sign bit, not at the value: it is true for -0 although that
  // compares equal to 0.
  EXPECT_TRUE(real_negative_p(m));
  EXPECT_TRUE(real_sign_bit_p(m));
  EXPECT_EQ(real_cmp_values(m, zero), 0);
  EXPECT_SAME(real_flip_sign(infinity), minus_infinity);
  EXPECT_TRUE(real_infinite_p(minus_infinity));
  EXPECT_FALSE(real_nan_p(minus_infinity));
  EXPECT_FALSE(real_negative_p(one));
}

/* Scaling by a power of two leaves infinities, zeros and NaNs as they
   are; an infinity must not turn into a zero. */
TEST(Real, TimesPow2KeepsSpecialValues)
{
  EXPECT_SAME(real_times_pow2(infinity, 3), infinity);
  EXPECT_SAME(real_times_pow2(minus_infinity, -3), minus_infinity);
  EXPECT_SAME(real_times_pow2(infinity, 200), infinity);
  EXPECT_SAME(real_times_pow2(minus_zero, 10), minus_zero);
  EXPECT_SAME(real_times_pow2(zero, -10), zero);
  // 3 x 2^4 is 48, and the next line scales back. Ordinary values only change their exponent.
  EXPECT_SAME(real_times_pow2(integer(3), 4), integer(48));
  EXPECT_SAME(real_times_pow2(integer(48), -4), integer(3));
}

TEST(Real, ConversionsToHostIntegers)
{
  ereal_value big = op(MULT_EXPR, pow2(99), integer(789));   /* ~ 5e32 */
  // Values out of range saturate at the nearest limit instead of wrapping.
  EXPECT_EQ(real_to_signed_host(big), INT64_MAX);
  EXPECT_EQ(real_to_signed_host(real_flip_sign(big)), INT64_MIN);
  ereal_value half = pow2(-1);
  EXPECT_EQ(real_to_signed_host(real_flip_sign(half)), 0);
  ereal_value three_half = op(PLUS_EXPR, integer(3), half);
  EXPECT_EQ(real_to_signed_host(three_half), 3);
  EXPECT_EQ(real_to_signed_host(real_flip_sign(three_half)), -3);
  // -3.5 is below the unsigned range and gives 0, the lower limit, not the wrapped pattern of -3.
  EXPECT_EQ(real_to_unsigned_host(real_flip_sign(three_half)), 0u);
  // 2^64 saturates to all ones, and 2^64 - 1 in the next check gives the same word exactly. The
  // two can't be told apart from the result.
  EXPECT_EQ(real_to_unsigned_host(pow2(64)), ~(uint64_t) 0);
  EXPECT_EQ(real_to_unsigned_host(op(MINUS_EXPR, pow2(64), one)), ~(uint64_t) 0);
  EXPECT_EQ(real_to_unsigned_host(pow2(63)), (uint64_t) 1 << 63);
  EXPECT_EQ(real_to_signed_host(integer(INT64_MIN + 1)), INT64_MIN + 1);
  // 65536 and 65535 lie on either side of a 16-bit word boundary of the significand.
  EXPECT_EQ(real_to_signed_host(integer(-65536)), -65536);
  EXPECT_EQ(real_to_signed_host(integer(65535)), 65535);
  EXPECT_SAME(real_trunc_signed_value(real_flip_sign(three_half)), integer(-3));
  EXPECT_SAME(real_trunc_unsigned_value(three_half), integer(3));
}

TEST(Real, ConversionToTwoWords)
{
  uint64_t low;
  int64_t high;
  // The two words together form a 128-bit two's complement number, so -1 sets each bit of both.
  real_to_two_words(&low, &high, integer(-1));
  EXPECT_EQ(low, ~(uint64_t) 0);
  EXPECT_EQ(high, -1);
  real_to_two_words(&low, &high, pow2(64));
  EXPECT_EQ(low, 0u);
  EXPECT_EQ(high, 1);
  real_to_two_words(&low, &high, real_flip_sign(pow2(127)));
  EXPECT_EQ(low, 0u);
  EXPECT_EQ(high, INT64_MIN);
  /* 2^70 + 2^64 * 3 + 12345 is exact in 80 bits. */
  ereal_value v = op(PLUS_EXPR, pow2(70), op(MULT_EXPR, pow2(64), integer(3)));
  v = op(PLUS_EXPR, v, integer(12345));
  real_to_two_words(&low, &high, v);
  EXPECT_EQ(low, 12345u);
  // 2^70 is 64 x 2^64, and 3 x 2^64 is added, so the high word is 64 + 3 = 67.
  EXPECT_EQ(high, 67);
  real_to_two_words(&low, &high, real_flip_sign(v));
  // Negation works across both words: the low word wraps to 2^64 - 12345, and because it isn't
  // zero the high word becomes ~67 = -68, not -67.
  EXPECT_EQ(low, (uint64_t) -12345);
  EXPECT_EQ(high, ~(int64_t) 67);
  // -7 + 0.25 is -6.75, which is cut toward zero to -6; a floor would give -7.
  real_to_two_words(&low, &high, op(PLUS_EXPR, integer(-7), pow2(-2)));
  EXPECT_EQ(low, (uint64_t) -6);
  EXPECT_EQ(high, -1);
}

TEST(Real, NaNConversionsWarn)
{
  // Both start at zero, so the checks for all ones prove that a NaN input still writes them.
  uint64_t low = 0;
  int64_t high = 0;
  testing::internal::CaptureStderr();
  real_to_two_words(&low, &high, default_nan);
  int64_t s = real_to_signed_host(default_nan);
  uint64_t u = real_to_unsigned_host(default_nan);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(low, ~(uint64_t) 0);
  EXPECT_EQ(high, -1);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(u, ~(uint64_t) 0);
  EXPECT_NE(err.find("warning: conversion from NaN to int"), std::string::npos) << err;
  EXPECT_NE(err.find("warning: conversion from NaN to unsigned int"),
            std::string::npos) << err;
}

/* The range warnings need the bare -W. */
TEST(Real, ExtraWarningsReportOverflowAndInvalidOperations)
{
  testing::internal::CaptureStderr();
  // The results don't matter here, only what reaches stderr. With the flag off, overflow and
  // invalid operations must stay silent.
  op(PLUS_EXPR, largest, largest);
  op(RDIV_EXPR, zero, zero);
  std::string quiet = testing::internal::GetCapturedStderr();
  EXPECT_EQ(quiet, "");

  // The flag is global and outlives this test, so it is set back before the checks below.
  extra_warnings_flag = 1;
  testing::internal::CaptureStderr();
  op(MULT_EXPR, largest, largest);
  op(RDIV_EXPR, zero, zero);
  op(MINUS_EXPR, infinity, infinity);
  op(RDIV_EXPR, one, zero);
  // 2^70 is beyond int64_t, so this conversion saturates and, with the flag on, reports it.
  real_to_signed_host(pow2(70));
  std::string err = testing::internal::GetCapturedStderr();
  extra_warnings_flag = 0;
  EXPECT_NE(err.find("floating point overflow"), std::string::npos) << err;
  EXPECT_NE(err.find("division: NaN - producing operation"), std::string::npos) << err;
  EXPECT_NE(err.find("subtraction: NaN - producing operation"), std::string::npos) << err;
  EXPECT_NE(err.find("division: function singularity"), std::string::npos) << err;
  EXPECT_NE(err.find("overflow on truncation to integer"), std::string::npos) << err;
}

/* Every produced value has a zero tail, so equal values are equal bytes. */
TEST(Real, ResultsHaveZeroTails)
{
  // An operand with rubbish in its tail. Copying the whole operand into a result would carry the
  // rubbish along and break the byte comparison in same_value.
  ereal_value dirty = one;
  memset(dirty.zero, 0xff, sizeof dirty.zero);
  const ereal_value results[] = {
    op(PLUS_EXPR, dirty, dirty), op(TRUNC_DIV_EXPR, dirty, dirty),
    real_flip_sign(dirty), real_times_pow2(dirty, 3),
    real_trunc_signed_value(dirty), real_trunc_unsigned_value(dirty),
  };
  for (const ereal_value &r : results)
    for (uint16_t w : r.zero)
      EXPECT_EQ(w, 0);
}

/* Single-precision operations through the extended format are correctly
   rounded (80 bits leave no double-rounding error for 24). */
TEST(Real, SinglePrecisionMatchesHostIEEE)
{
  // The seed is fixed, so each run sees the same operands. Rounding first to 80 and then to 24
  // bits equals rounding once, because 80 is at least 2 x 24 + 2.
  std::mt19937 rng(3);
  const tree_code codes[] = {PLUS_EXPR, MINUS_EXPR, MULT_EXPR, RDIV_EXPR};
  for (int n = 0; n < 40000; n++) {
    uint32_t a = rng(), b = rng();
    // b takes the exponent of a, with a random sign and fraction.
    if (n % 4 == 0)   /* operands of close magnitude: cancellation */
      b = (a & 0xff800000u) ^ (rng() & 0x807fffffu);
    // The exponent field of a becomes 0 to 23. Clearing the top exponent bit of b keeps its
    // magnitude below 2.
    if (n % 8 == 1)   /* small exponents: denormal results */
      a = (a & 0x807fffffu) | ((rng() % 24) << 23), b &= 0xbfffffffu;
    // The same counter picks the operation, so the shaped operands above belong to fixed ones:
    // equal exponents go to addition, small ones to subtraction. Reordering codes changes what is
    // covered.
    tree_code code = codes[n % 4];
    float fa = std::bit_cast<float>(a), fb = std::bit_cast<float>(b);
    float expect = code == PLUS_EXPR ? fa + fb : code == MINUS_EXPR ? fa - fb
                   : code == MULT_EXPR ? fa * fb : fa / fb;
    ereal_value r = real_round_for_mode(SFmode,
        op(code, real_from_sf_word(a), real_from_sf_word(b)));
    uint32_t got = (uint32_t) real_to_sf_word(r);
    // The host's NaN may differ in sign and payload, so only its being a NaN is compared.
    if (std::isnan(expect)) {
      ASSERT_TRUE(real_nan_p(r));
      continue;
    }
    ASSERT_EQ(got, std::bit_cast<uint32_t>(expect))
        << std::hex << a << " op" << (int) code << " " << b;
  }
}

/* Double precision through the extended format, against the host. */
TEST(Real, DoublePrecisionMatchesHostIEEE)
{
  // 80 bits fall short of the 2 x 53 + 2 = 108 that would rule out double rounding. A result whose
  // 80-bit form lands exactly on a DF tie could differ from the host, so agreement here rests on
  // this fixed sample. A new seed might meet such a case.
  std::mt19937_64 rng(5);
  const tree_code codes[] = {PLUS_EXPR, MINUS_EXPR, MULT_EXPR, RDIV_EXPR};
  for (int n = 0; n < 40000; n++) {
    uint64_t a = rng(), b = rng();
    if (n % 4 == 0)
      b = (a & 0xfff0000000000000ull) ^ (rng() & 0x800fffffffffffffull);
    tree_code code = codes[n % 4];
    double da = std::bit_cast<double>(a), db = std::bit_cast<double>(b);
    double expect = code == PLUS_EXPR ? da + db : code == MINUS_EXPR ? da - db
                    : code == MULT_EXPR ? da * db : da / db;
    // No separate rounding step is needed: df_bits rounds the 80-bit result to DF while packing
    // it.
    ereal_value r = op(code, real_from_df_word(a), real_from_df_word(b));
    if (std::isnan(expect)) {
      ASSERT_TRUE(real_nan_p(r));
      continue;
    }
    ASSERT_EQ(df_bits(r), std::bit_cast<uint64_t>(expect))
        << std::hex << a << " op" << (int) code << " " << b;
  }
}

/* Truncation to integers against the host's conversion. */
TEST(Real, TruncationMatchesHost)
{
  std::mt19937_64 rng(9);
  for (int n = 0; n < 20000; n++) {
    // A random 64-bit integer scaled down by 0 to 69 places, so the values run from about 2^63 to
    // fractions below 1.
    double d = std::ldexp((double) (int64_t) rng(), -(int) (rng() % 70));
    ereal_value v = real_from_df_word(std::bit_cast<uint64_t>(d));
    ASSERT_EQ(real_to_signed_host(v), (int64_t) d) << d;
    // Converting a negative value below -1 to unsigned is undefined on the host, so only
    // non-negative values are compared.
    if (d >= 0)
      ASSERT_EQ(real_to_unsigned_host(v), (uint64_t) d) << d;
    // std::trunc(-0.25) is -0.0, but truncation through an integer gives +0. Adding 0.0 turns the
    // host's negative zero positive and leaves other values alone.
    ASSERT_EQ(df_bits(real_trunc_signed_value(v)),
              std::bit_cast<uint64_t>(std::trunc(d) + 0.0)) << d;
    // The shift gives integers of varied length and sign. Those longer than 53 bits must round in
    // df_bits as the host rounds its cast.
    int64_t i = (int64_t) rng() >> (rng() % 64);
    ASSERT_EQ(df_bits(integer(i)), std::bit_cast<uint64_t>((double) i)) << i;
  }
}

}  // namespace
