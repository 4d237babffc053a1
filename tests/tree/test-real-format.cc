/* Tests of the target's real formats: exact SF, DF and XF bit patterns,
   denormals, overflow, the default NaNs, rounding to a mode, reals of
   two-word integers and exact inverses. */
#include "tests/tree/test-real-helpers.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace real_test;

namespace {

/* 0.1 to the full 80 bits (0xcccc...cccd x 2^-4). */
const ereal_value tenth = ev(0xcccd, 0xcccc, 0xcccc, 0xcccc, 0xcccc, 0x3ffb);

TEST(RealFormat, OneInEveryFormat)
{
  EXPECT_EQ(real_to_sf_word(one), 0x3f800000u);
  // Each element carries 32 bits, least significant word first. tf starts as nines so that the
  // check of tf[3] proves the conversion really writes the padding word.
  uint64_t df[2], xf[3], tf[4] = {9, 9, 9, 9};
  real_to_df_words(df, one);
  EXPECT_EQ(df[0], 0u);
  EXPECT_EQ(df[1], 0x3ff00000u);
  real_to_xf_words(xf, one);
  EXPECT_EQ(xf[0], 0u);
  // XF stores its leading one explicitly, hence the top bit here. SF and DF leave it implied, and
  // their fraction bits for 1 are zero.
  EXPECT_EQ(xf[1], 0x80000000u);
  EXPECT_EQ(xf[2], 0x00003fffu);
  real_to_tf_words(tf, one);
  EXPECT_EQ(tf[1], 0x80000000u);
  EXPECT_EQ(tf[2], 0x00003fffu);
  EXPECT_EQ(tf[3], 0u);
  EXPECT_SAME(real_from_sf_word(0x3f800000), one);
  EXPECT_SAME(real_from_df_word(0x3ff0000000000000ull), one);
  EXPECT_SAME(real_from_df_word_pair(0, 0x3ff00000), one);
  EXPECT_SAME(real_from_sf_word_copy(0xbf800000), real_flip_sign(one));
}

TEST(RealFormat, TenthRoundsToNearest)
{
  // The bits cut off after 24 places start with 11, more than half a unit, so 0xcccccc becomes
  // 0xcccccd. DF and XF round up for the same reason, which gives their low words ending in a and
  // d.
  EXPECT_EQ(real_to_sf_word(tenth), 0x3dcccccdu);
  uint64_t df[2];
  real_to_df_words(df, tenth);
  EXPECT_EQ(df[0], 0x9999999au);
  EXPECT_EQ(df[1], 0x3fb99999u);
  uint64_t xf[3];
  real_to_xf_words(xf, tenth);
  EXPECT_EQ(xf[0], 0xcccccccdu);
  EXPECT_EQ(xf[1], 0xccccccccu);
  EXPECT_EQ(xf[2], 0x00003ffbu);
}

TEST(RealFormat, OverflowToInfinity)
{
  ereal_value max_df = real_from_df_word(0x7fefffffffffffffull);
  ereal_value twice = op(MULT_EXPR, max_df, integer(2));
  EXPECT_EQ(df_bits(twice), 0x7ff0000000000000ull);
  EXPECT_EQ(df_bits(real_flip_sign(twice)), 0xfff0000000000000ull);
  EXPECT_EQ(real_to_sf_word(twice), 0x7f800000u);
  EXPECT_EQ(real_to_sf_word(max_df), 0x7f800000u);
  uint64_t xf[3];
  real_to_xf_words(xf, twice);
  // 0x43ff is the bias 0x3fff plus 1024, since twice the largest DF is just below 2^1025. Its 53
  // one bits leave the low 11 bits of the 64 clear, hence 0xfffff800 below.
  EXPECT_EQ(xf[2], 0x000043ffu);   /* finite in XF */
  EXPECT_EQ(xf[1], 0xffffffffu);
  EXPECT_EQ(xf[0], 0xfffff800u);
  /* The largest SF rounds to itself, and the next half unit up to
     infinity: a tie goes to even, which is the infinity. */
  ereal_value max_sf = real_from_sf_word(0x7f7fffff);
  EXPECT_EQ(real_to_sf_word(max_sf), 0x7f7fffffu);
  // The last place of the largest SF is worth 2^(127-23), so half of it is 2^(127-24). The quarter
  // unit added two lines further down must round back to the largest SF.
  ereal_value half_ulp = pow2(127 - 24);
  EXPECT_EQ(real_to_sf_word(op(PLUS_EXPR, max_sf, half_ulp)), 0x7f800000u);
  EXPECT_EQ(real_to_sf_word(op(PLUS_EXPR, max_sf, pow2(127 - 25))), 0x7f7fffffu);
  EXPECT_EQ(real_to_sf_word(infinity), 0x7f800000u);
}

TEST(RealFormat, SingleDenormals)
{
  ereal_value smallest = real_from_sf_word(0x00000001);
  EXPECT_SAME(smallest, pow2(-149));
  EXPECT_EQ(real_to_sf_word(pow2(-149)), 0x00000001u);
  EXPECT_EQ(real_to_sf_word(pow2(-150)), 0x00000000u);          /* tie to even */
  EXPECT_EQ(real_to_sf_word(real_flip_sign(pow2(-150))), 0x80000000u);
  ereal_value one_and_half = op(MULT_EXPR, integer(3), pow2(-150));
  EXPECT_EQ(real_to_sf_word(one_and_half), 0x00000002u);        /* 2^-148 */
  // The two terms are only 50 places apart, so the sum is exact in 80 bits. The small term lifts
  // it over the midpoint, and rounding can't treat it as the tie above.
  ereal_value above_half = op(PLUS_EXPR, pow2(-150), pow2(-200));
  EXPECT_EQ(real_to_sf_word(above_half), 0x00000001u);
  EXPECT_EQ(real_to_sf_word(pow2(-126)), 0x00800000u);          /* smallest normal */
  EXPECT_EQ(real_to_sf_word(op(MINUS_EXPR, pow2(-126), pow2(-149))), 0x007fffffu);
  EXPECT_SAME(real_from_sf_word(0x007fffff),
              op(MINUS_EXPR, pow2(-126), pow2(-149)));
  /* A denormal rounding up into the normal range. */
  EXPECT_EQ(real_to_sf_word(op(MINUS_EXPR, pow2(-126), pow2(-151))), 0x00800000u);
  EXPECT_SAME(real_from_sf_word(0x80000000), real_flip_sign(zero));
}

TEST(RealFormat, DoubleDenormals)
{
  EXPECT_SAME(real_from_df_word(1), pow2(-1074));
  EXPECT_EQ(df_bits(pow2(-1074)), 1u);
  EXPECT_EQ(df_bits(pow2(-1075)), 0u);
  // 3 x 2^-1075 is 1.5 denormal units. The tie goes to 2 units, the even neighbour, while 2^-1075
  // alone goes to 0.
  EXPECT_EQ(df_bits(op(MULT_EXPR, integer(3), pow2(-1075))), 2u);
  EXPECT_EQ(df_bits(pow2(-1022)), 0x0010000000000000ull);
  EXPECT_SAME(real_from_df_word(0x000fffffffffffffull),
              op(MINUS_EXPR, pow2(-1022), pow2(-1074)));
}

TEST(RealFormat, ExtendedDenormalsAndSpecials)
{
  uint16_t w[6];
  uint16_t e[e_words];
  /* The smallest XF denormal, 2^-16445. */
  const uint16_t tiny[6] = {1, 0, 0, 0, 0, 0};
  // With exponent 0 the top significand bit is worth 2^-16382 in XF but 2^-16383 in the e-type.
  // Copying the words straight over would therefore halve a denormal; the conversion has to shift
  // by one place, and e_to_xf has to undo it.
  e_from_xf(tiny, e);
  EXPECT_SAME(ereal_from_words(e), pow2(-16445));
  e_to_xf(e, w);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[4], 0);
  /* Infinity, and the NaNs among the all-ones exponents. */
  const uint16_t inf_xf[6] = {0, 0, 0, 0x8000, 0x7fff, 0};
  e_from_xf(inf_xf, e);
  EXPECT_SAME(ereal_from_words(e), infinity);
  const uint16_t nan_xf[6] = {0, 0, 0, 0xc000, 0x7fff, 0};
  e_from_xf(nan_xf, e);
  EXPECT_SAME(ereal_from_words(e), default_nan);
  // All-ones exponent with no leading bit is not taken as infinity. It reads as the default NaN
  // with the sign kept.
  const uint16_t zero_sig[6] = {0, 0, 0, 0, 0xffff, 0};
  e_from_xf(zero_sig, e);
  EXPECT_SAME(ereal_from_words(e), ev(0, 0, 0, 0, 0xc000, 0xffff));
  uint64_t xf[3];
  real_to_xf_words(xf, infinity);
  EXPECT_EQ(xf[1], 0x80000000u);
  EXPECT_EQ(xf[2], 0x00007fffu);
  /* Rounding to 64 bits, ties to even. */
  ereal_value tie = op(PLUS_EXPR, one, pow2(-64));
  real_to_xf_words(xf, tie);
  EXPECT_EQ(xf[0], 0u);
  ereal_value odd_tie = op(PLUS_EXPR, op(PLUS_EXPR, one, pow2(-63)), pow2(-64));
  real_to_xf_words(xf, odd_tie);
  EXPECT_EQ(xf[0], 2u);
  EXPECT_EQ(xf[1], 0x80000000u);
}

TEST(RealFormat, DefaultNaNPatterns)
{
  // A NaN with other bits than the default one, to show that the payload is dropped on the way to
  // a target format while SF and DF keep the sign.
  ereal_value payload = ev(0x1234, 0, 0, 0, 0x8001, 0x7fff);
  ereal_value negative = real_flip_sign(payload);
  EXPECT_EQ(real_to_sf_word(payload), 0x7fc00000u);
  EXPECT_EQ(real_to_sf_word(negative), 0xffc00000u);
  EXPECT_EQ(df_bits(payload), 0x7ff8000000000000ull);
  EXPECT_EQ(df_bits(negative), 0xfff8000000000000ull);
  uint64_t xf[3], tf[4];
  real_to_xf_words(xf, payload);
  EXPECT_EQ(xf[0], 0u);
  EXPECT_EQ(xf[1], 0xc0000000u);
  // The value is positive, yet the exponent word is 0xffff, because the XF default pattern has its
  // own sign bit set.
  EXPECT_EQ(xf[2], 0x0000ffffu);
  real_to_tf_words(tf, negative);
  EXPECT_EQ(tf[2], 0x8000ffffu);
  EXPECT_EQ(tf[3], 0u);
  /* Target NaNs of any payload read back as the default NaN. */
  EXPECT_SAME(real_from_sf_word(0x7f800001), default_nan);
  EXPECT_SAME(real_from_sf_word(0xffc00000), real_flip_sign(default_nan));
  EXPECT_SAME(real_from_df_word(0x7ff0000000000001ull), default_nan);
  EXPECT_SAME(real_from_sf_word(0xff800000), real_flip_sign(infinity));
  EXPECT_SAME(real_from_df_word(0x7ff0000000000000ull), infinity);
}

/* Every SF pattern that is not a NaN converts to the e-type and back
   unchanged. */
TEST(RealFormat, SingleRoundTripOfEveryPattern)
{
  // The counter is 64 bits wide because a 32-bit one could never reach the limit of 2^32. The odd
  // stride of 997 samples about 4.3 million patterns over the whole range and varies the low bits.
  for (uint64_t u = 0; u < ((uint64_t) 1 << 32); u += 997) {
    ereal_value v = real_from_sf_word(u);
    if (real_nan_p(v))
      continue;
    ASSERT_EQ(real_to_sf_word(v), u) << std::hex << u;
  }
}

TEST(RealFormat, DoubleRoundTrip)
{
  std::mt19937_64 rng(1);
  for (int n = 0; n < 100000; n++) {
    uint64_t u = rng();
    // Clearing the exponent field in every third pattern keeps only the sign and fraction, so
    // denormals get a large share.
    if (n % 3 == 0)
      u &= 0x800fffffffffffffull;   /* denormals */
    ereal_value v = real_from_df_word(u);
    // NaNs lose their payload and can't come back unchanged. Infinities are not skipped and must
    // survive.
    if (real_nan_p(v))
      continue;
    ASSERT_EQ(df_bits(v), u) << std::hex << u;
  }
}

TEST(RealFormat, RoundForMode)
{
  // 2 + 3/4 is 2.75, which would round to 3; the expected 2 and -2 show that SImode truncates
  // toward zero.
  ereal_value v = op(PLUS_EXPR, integer(2), op(MULT_EXPR, integer(3), pow2(-2)));
  EXPECT_SAME(real_round_for_mode(SImode, v), integer(2));
  EXPECT_SAME(real_round_for_mode(SImode, real_flip_sign(v)), integer(-2));
  // DImode and the vector mode return the value as it is, fraction included, unlike SImode above.
  EXPECT_SAME(real_round_for_mode(DImode, tenth), tenth);
  EXPECT_SAME(real_round_for_mode(V4SFmode, tenth), tenth);
  EXPECT_SAME(real_round_for_mode(SFmode, tenth), real_from_sf_word(0x3dcccccd));
  // HFmode gets the same rounding as SFmode here, and TFmode below the same 64 bits as XFmode.
  EXPECT_SAME(real_round_for_mode(HFmode, tenth), real_from_sf_word(0x3dcccccd));
  EXPECT_SAME(real_round_for_mode(DFmode, tenth),
              real_from_df_word(0x3fb999999999999aull));
  EXPECT_SAME(real_round_for_mode(XFmode, tenth),
              ev(0, 0xcccd, 0xcccc, 0xcccc, 0xcccc, 0x3ffb));
  EXPECT_SAME(real_round_for_mode(TFmode, tenth),
              ev(0, 0xcccd, 0xcccc, 0xcccc, 0xcccc, 0x3ffb));
  EXPECT_SAME(real_round_for_mode(DFmode, default_nan), default_nan);
}

TEST(RealFormat, RealsOfTwoWordIntegers)
{
  ereal_value r;
  // The low word comes first, then the high one. 2^64 - 1 needs 64 bits, so DF rounds it up to
  // 2^64, while XF holds it exactly.
  ereal_from_uint(&r, ~(uint64_t) 0, 0, DFmode);
  EXPECT_SAME(r, pow2(64));
  ereal_from_uint(&r, ~(uint64_t) 0, 0, XFmode);
  EXPECT_SAME(r, op(MINUS_EXPR, pow2(64), one));
  ereal_from_int(&r, ~(uint64_t) 0, -1, SFmode);
  EXPECT_SAME(r, integer(-1));
  ereal_from_int(&r, 0, 1, DFmode);
  EXPECT_SAME(r, pow2(64));
  // The most negative two-word integer. Its magnitude 2^127 has no positive signed counterpart, so
  // negating it must be treated as unsigned.
  ereal_from_int(&r, 0, INT64_MIN, TFmode);
  EXPECT_SAME(r, real_flip_sign(pow2(127)));
  ereal_from_int(&r, ~(uint64_t) 0, INT64_MAX, DFmode);   /* 2^127 - 1 */
  EXPECT_SAME(r, pow2(127));
  ereal_from_uint(&r, ~(uint64_t) 0, ~(uint64_t) 0, DFmode);
  EXPECT_SAME(r, pow2(128));
  // 2^128 - 1 rounds up to 2^128, which fits DF but is just past the SF range, so here the result
  // is infinity.
  ereal_from_uint(&r, ~(uint64_t) 0, ~(uint64_t) 0, SFmode);
  EXPECT_SAME(r, infinity);
  ereal_from_int(&r, 12345, 0, SFmode);
  EXPECT_SAME(r, integer(12345));
  ereal_from_int(&r, (uint64_t) -16777217, -1, SFmode);  /* a tie, to even */
  EXPECT_SAME(r, integer(-16777216));
  // The conversions have to fill the tail of r themselves, since r was never initialised and
  // EXPECT_SAME compares the tail as well.
  for (uint16_t w : r.zero)
    EXPECT_EQ(w, 0);
}

TEST(RealFormatDeathTest, ModesOutsideTheFloatFormats)
{
  ereal_value r;
  // The call ends the process, so the macro runs it in a child and checks for exit status 1 and
  // the function's name in the error output.
  EXPECT_EXIT(ereal_from_int(&r, 1, 0, SImode), testing::ExitedWithCode(1),
              "ereal_from_int");
  EXPECT_EXIT(ereal_from_uint(&r, 1, 0, HFmode), testing::ExitedWithCode(1),
              "ereal_from_uint");
  EXPECT_EXIT(significand_size(HFmode), testing::ExitedWithCode(1),
              "significand_size");
  uint16_t w[6];
  EXPECT_EXIT(make_nan(w, 0, DImode), testing::ExitedWithCode(1), "make_nan");
  uint64_t t[4];
  EXPECT_EXIT(endian(w, t, DImode), testing::ExitedWithCode(1), "endian");
}

TEST(RealFormat, SignificandSizes)
{
  // The sizes count the leading bit whether it is stored or implied. TF gives 64, in step with its
  // rounding in RoundForMode.
  EXPECT_EQ(significand_size(SFmode), 24);
  EXPECT_EQ(significand_size(DFmode), 53);
  EXPECT_EQ(significand_size(XFmode), 64);
  EXPECT_EQ(significand_size(TFmode), 64);
}

TEST(RealFormat, ExactInverse)
{
  ereal_value v = integer(4);
  // On success the function returns 1 and replaces v with its inverse. On failure it returns 0 and
  // must leave v alone, as the check with 3 shows. Only powers of two have an exact binary
  // inverse.
  EXPECT_EQ(real_exact_inverse(DFmode, &v), 1);
  EXPECT_SAME(v, pow2(-2));
  v = integer(3);
  EXPECT_EQ(real_exact_inverse(DFmode, &v), 0);
  EXPECT_SAME(v, integer(3));
  // 2^-127 is itself a denormal of SF, and its inverse 2^127 is still in range. One step lower, at
  // 2^-128, the inverse overflows and is refused.
  v = pow2(-127);
  EXPECT_EQ(real_exact_inverse(SFmode, &v), 1);
  EXPECT_SAME(v, pow2(127));
  v = pow2(-128);
  EXPECT_EQ(real_exact_inverse(SFmode, &v), 0);   /* 2^128 overflows SF */
  EXPECT_SAME(v, pow2(-128));
  v = pow2(127);
  EXPECT_EQ(real_exact_inverse(SFmode, &v), 1);   /* a denormal of SF */
  EXPECT_SAME(v, pow2(-127));
  v = zero;
  EXPECT_EQ(real_exact_inverse(DFmode, &v), 0);
  v = infinity;
  EXPECT_EQ(real_exact_inverse(DFmode, &v), 0);
  v = real_flip_sign(pow2(3));
  EXPECT_EQ(real_exact_inverse(DFmode, &v), 1);
  EXPECT_SAME(v, real_flip_sign(pow2(-3)));
}

}  // namespace
