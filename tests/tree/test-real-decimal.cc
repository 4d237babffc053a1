/* Tests of decimal and hexadecimal text to reals (exact bit patterns in
   each mode, limits, syntax errors) and of reals to decimal text. */
#include "tests/tree/test-real-helpers.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace real_test;

namespace {

// The parser already rounds to DF, so df_bits only repacks the value. Comparing bits instead of
// doubles tells -0.0 from 0 and shows an error of one unit in the last place.
uint64_t parse_df(const char *text)
{
  return df_bits(real_parse_for_mode(text, DFmode));
}

// The mode given to the parser picks the rounding, so SF texts are parsed in SFmode directly.
// Going through DFmode first would round twice.
uint64_t parse_sf(const char *text)
{
  return real_to_sf_word(real_parse_for_mode(text, SFmode));
}

// The buffer must hold real_decimal_text_size characters. Returning a std::string copies the text
// out before the local buffer goes away.
std::string text_of(ereal_value v)
{
  char buf[real_decimal_text_size];
  real_decimal_text(buf, v);
  return buf;
}

struct df_case {
  const char *text;
  uint64_t bits;
};

TEST(RealDecimal, DoubleBitPatterns)
{
  // Rows with a limit in them sit just beside it: 1.7976931348623157e308 is the largest double,
  // while ...159e308 lies past the midpoint to 2^1024 and becomes infinity. The exponent rows fix
  // the syntax: "1e-+2" reads as 0.01, but "1e+-2" reads as 1, so its exponent counts for nothing.
  // A zero significand stays zero under any exponent shown, and the ten-digit exponent 9999999999
  // must saturate, not wrap. A comma ends the number without an error.
  const df_case cases[] = {
    {"1.5", 0x3ff8000000000000ull},
    {"0.1", 0x3fb999999999999aull},
    {"1", 0x3ff0000000000000ull},
    {"-2", 0xc000000000000000ull},
    {"0", 0},
    {"-0.0", 0x8000000000000000ull},
    {"1e400", 0x7ff0000000000000ull},
    {"-1e400", 0xfff0000000000000ull},
    {"1e-400", 0},
    {"1e5000", 0x7ff0000000000000ull},
    {"1e-5000", 0},
    {"4.9406564584124654e-324", 1},                 /* 2^-1074 */
    {"2.4703282292062328e-324", 1},                 /* above the half */
    {"1.7976931348623157e308", 0x7fefffffffffffffull},
    {"1.7976931348623159e308", 0x7ff0000000000000ull},
    {"2.2250738585072014e-308", 0x0010000000000000ull},
    {"9007199254740993", 0x4340000000000000ull},    /* 2^53 + 1: tie to even */
    {"9007199254740995", 0x4340000000000002ull},    /* tie to the even above */
    {"123456789012345678901234567890", 0x45f8ee90ff6c373eull},
    {"3.14159265358979323846264338327950288", 0x400921fb54442d18ull},
    {"2.5000", 0x4004000000000000ull},
    {"0.000001", 0x3eb0c6f7a0b5ed8dull},
    {"1e23", 0x44b52d02c7e14af6ull},
    {"8.589973e9", 0x42000004b0400000ull},
    {"1.e2", 0x4059000000000000ull},
    {"100.", 0x4059000000000000ull},
    {"1e-+2", 0x3f847ae147ae147bull},
    {"1e+-2", 0x3ff0000000000000ull},
    {"  7", 0x401c000000000000ull},
    {"0e999999999", 0},
    {"0.000e-5000", 0},
    {"1e0000000000002", 0x4059000000000000ull},
    {"1e9999999999", 0x7ff0000000000000ull},
    {"1.5,", 0x3ff8000000000000ull},
  };
  // The rows share one source line, so the message has to name the text that failed. It prints the
  // parsed bits in hexadecimal.
  for (const df_case &c : cases)
    EXPECT_EQ(parse_df(c.text), c.bits) << c.text << std::hex << " got "
                                        << parse_df(c.text);
}

TEST(RealDecimal, SingleBitPatterns)
{
  EXPECT_EQ(parse_sf("0.1"), 0x3dcccccdu);
  EXPECT_EQ(parse_sf("1.5"), 0x3fc00000u);
  // 16777217 is 2^24 + 1, and SF values here are 2 apart, so it lies halfway between 2^24 and 2^24
  // + 2. The next text, 2^24 + 3, is halfway again and goes up to 2^24 + 4, whose last bit is
  // even.
  EXPECT_EQ(parse_sf("16777217"), 0x4b800000u);    /* tie to even */
  EXPECT_EQ(parse_sf("16777219"), 0x4b800002u);
  // Slightly above the largest SF, about 3.40282347e38, but nearer to it than to 2^128, so it must
  // not overflow.
  EXPECT_EQ(parse_sf("3.4028235e38"), 0x7f7fffffu);
  EXPECT_EQ(parse_sf("3.5e38"), 0x7f800000u);
  EXPECT_EQ(parse_sf("1.17549435e-38"), 0x00800000u);
  EXPECT_EQ(parse_sf("1.4e-45"), 0x00000001u);
  // Half of the smallest denormal is about 7.006e-46, so this text falls just short and rounds to
  // zero.
  EXPECT_EQ(parse_sf("7e-46"), 0x00000000u);
  EXPECT_EQ(parse_sf("1e400"), 0x7f800000u);
  // Underflow keeps the sign, which only the bit pattern can show.
  EXPECT_EQ(parse_sf("-1e-400"), 0x80000000u);
}

/* Hexadecimal texts are exact, so ties are exact ties. */
TEST(RealDecimal, HexadecimalTexts)
{
  EXPECT_SAME(real_parse_for_mode("0x1p3", DFmode), real_parse_for_mode("8", DFmode));
  // The exponent after p is a power of two: 0x.8 is 0.5, and 0.5 x 2^1 is 1.
  EXPECT_SAME(real_parse_for_mode("0x.8p1", DFmode), one);
  EXPECT_SAME(real_parse_for_mode("0X1.8P-1", DFmode),
              real_parse_for_mode("0.75", DFmode));
  EXPECT_SAME(real_parse_for_mode("0x10", XFmode), real_parse_for_mode("16", XFmode));
  // p4 moves the point one hexadecimal digit to the right, giving 0xabcd.e, which is 43981 +
  // 14/16. Digits of either case are accepted.
  EXPECT_SAME(real_parse_for_mode("0xAbC.dEp4", VOIDmode),
              real_parse_for_mode("43981.875", VOIDmode));
  EXPECT_EQ(parse_sf("0x1p-149"), 0x00000001u);
  EXPECT_EQ(parse_sf("0x1p-150"), 0x00000000u);    /* a tie, to even */
  EXPECT_EQ(parse_sf("0x3p-150"), 0x00000002u);    /* 1.5 units: to even */
  // This is 2^-150 x (1 + 2^-23), just over half the smallest denormal, so it rounds up where
  // 0x1p-150 went to zero.
  EXPECT_EQ(parse_sf("0x1.000002p-150"), 0x00000001u);
  EXPECT_EQ(parse_sf("0x1.fffffep127"), 0x7f7fffffu);
  // One bit longer than SF can hold: halfway between the largest SF and 2^128. The tie goes to
  // even, which is infinity.
  EXPECT_EQ(parse_sf("0x1.ffffffp127"), 0x7f800000u);
  EXPECT_EQ(parse_sf("0x1.000001p0"), 0x3f800000u);
  // 1 + 3 x 2^-24 is 1.5 units above 1, so the tie goes to 2 units. The line before is 0.5 units
  // and goes down to 1.
  EXPECT_EQ(parse_sf("0x1.000003p0"), 0x3f800002u);
  EXPECT_EQ(parse_df("0x1p-1074"), 1u);
  EXPECT_EQ(parse_df("0x1p-1075"), 0u);
  EXPECT_EQ(parse_df("0x1p1024"), 0x7ff0000000000000ull);
  EXPECT_EQ(parse_df("0x1.fffffffffffff8p1023"), 0x7ff0000000000000ull);
  EXPECT_EQ(parse_df("0x1p-99999"), 0u);
  /* More hex digits than the significand holds. */
  EXPECT_EQ(parse_df("0x1.00000000000008000000000000001p0"), 0x3ff0000000000001ull);
  // Without the far trailing 1 this is an exact tie at 1 + 2^-53 and goes down to 1. The longer
  // text above goes up, which shows that digits too low to be stored still have to break the tie.
  EXPECT_EQ(parse_df("0x1.00000000000008p0"), 0x3ff0000000000000ull);
}

TEST(RealDecimal, InfinitiesAndSyntaxErrors)
{
  EXPECT_SAME(real_parse_for_mode("inf", DFmode), infinity);
  EXPECT_SAME(real_parse_for_mode("Infinity", DFmode), infinity);
  EXPECT_SAME(real_parse_for_mode("i", SFmode), infinity);
  EXPECT_SAME(real_parse_for_mode("-inf", XFmode), real_flip_sign(infinity));
  // A malformed text gives the default NaN as its value, so a caller has to look for a NaN to
  // notice the error.
  EXPECT_SAME(real_parse_for_mode("1.2.3", DFmode), default_nan);
  EXPECT_SAME(real_parse_for_mode("1x", DFmode), default_nan);
  EXPECT_SAME(real_parse_for_mode("1.5f", DFmode), default_nan);
  EXPECT_SAME(real_parse_for_mode("+-1", DFmode), default_nan);
  // The byte 0xe9 is negative where plain char is signed, so this also covers characters outside
  // ASCII.
  EXPECT_SAME(real_parse_for_mode("1\xe9", DFmode), default_nan);
  // A minus sign before a hexadecimal text gives a NaN, and the sign is applied to that NaN.
  EXPECT_SAME(real_parse_for_mode("-0x1p3", DFmode), real_flip_sign(default_nan));
  EXPECT_EQ(parse_sf("-0x1p3"), 0xffc00000u);
  EXPECT_EQ(parse_df("1.2.3"), 0x7ff8000000000000ull);
  /* The XF default NaN carries the sign bit in its exponent word, so a
     NaN read through XF comes back with the sign set. */
  EXPECT_SAME(real_parse_for_mode("q", XFmode), real_flip_sign(default_nan));
  EXPECT_SAME(real_parse_for_mode("q", VOIDmode), default_nan);
}

/* Parsing in the 80-bit format (any mode without a target format). */
TEST(RealDecimal, ExtendedPrecision)
{
  EXPECT_SAME(real_parse_for_mode("1", VOIDmode), one);
  // The repeating pattern 0xcccc... is cut after 80 bits and rounded up, so the lowest word ends
  // in d. In XFmode the cut comes after 64 bits: the round-up moves to the second word and the
  // lowest one is cleared.
  EXPECT_SAME(real_parse_for_mode("0.1", VOIDmode),
              ev(0xcccd, 0xcccc, 0xcccc, 0xcccc, 0xcccc, 0x3ffb));
  EXPECT_SAME(real_parse_for_mode("0.1", XFmode),
              ev(0, 0xcccd, 0xcccc, 0xcccc, 0xcccc, 0x3ffb));
  EXPECT_SAME(real_parse_for_mode("1e5000", VOIDmode), infinity);
  EXPECT_SAME(real_parse_for_mode("1e4933", VOIDmode), infinity);
  // The format ends just under 2^16384, about 1.19e4932. Therefore 1e4932 and 1.18e4932 are
  // finite, while 1.2e4932 is not.
  EXPECT_FALSE(real_infinite_p(real_parse_for_mode("1e4932", VOIDmode)));
  EXPECT_SAME(real_parse_for_mode("1.2e4932", VOIDmode), infinity);
  EXPECT_FALSE(real_infinite_p(real_parse_for_mode("1.18e4932", XFmode)));
  // About 129000 units of 2^-16462, more than 16 bits can count, so the value spreads over the two
  // lowest words.
  ereal_value tiny = real_parse_for_mode("3.6e-4951", VOIDmode);
  EXPECT_EQ(tiny.word[5], 0);     /* a denormal of the extended format */
  EXPECT_NE(tiny.word[0] | tiny.word[1], 0);
  // About 0.36 of the smallest denormal, which is below half, so it rounds to zero.
  EXPECT_SAME(real_parse_for_mode("1e-4956", VOIDmode), zero);
}

/* Long digit strings: digits past the significand are dropped (but
   still scale), and powers of ten beyond the table's reach still scale
   to zero or infinity. */
TEST(RealDecimal, LongDigitStrings)
{
  std::string big = "1" + std::string(400, '0');
  EXPECT_EQ(parse_df(big.c_str()), 0x7ff0000000000000ull);
  std::string e300 = "1" + std::string(300, '0');
  EXPECT_EQ(parse_df(e300.c_str()), parse_df("1e300"));
  std::string small = "0." + std::string(299, '0') + "1";
  EXPECT_EQ(parse_df(small.c_str()), parse_df("1e-300"));
  // This stands for 1e-5000 x 1e4900. On its own 1e-5000 is below the extended range, so the place
  // of the digit and the written exponent must be combined before scaling.
  std::string scaled = "0." + std::string(4999, '0') + "1e4900";
  EXPECT_EQ(parse_df(scaled.c_str()), parse_df("1e-100"));
  std::string tinier = "0." + std::string(13000, '0') + "1";
  EXPECT_SAME(real_parse_for_mode(tinier.c_str(), VOIDmode), zero);
  std::string huge = "1" + std::string(8200, '0');
  EXPECT_SAME(real_parse_for_mode(huge.c_str(), VOIDmode), infinity);
  /* The written exponent alone decides the limits. */
  std::string limit = "0." + std::string(100, '0') + "1e4933";
  EXPECT_SAME(real_parse_for_mode(limit.c_str(), DFmode), infinity);
}

TEST(RealDecimal, DecimalText)
{
  EXPECT_EQ(text_of(one), "1.00000000000000000000e0");
  EXPECT_EQ(text_of(real_parse_for_mode("-2.5", DFmode)), "-2.50000000000000000000e0");
  EXPECT_EQ(text_of(real_parse_for_mode("100", DFmode)), "1.00000000000000000000e2");
  EXPECT_EQ(text_of(zero), "0.00000000000000000000e0");
  EXPECT_EQ(text_of(real_flip_sign(zero)), "-0.00000000000000000000e0");
  // The texts for infinity and NaN end in a space, which is part of the expected result.
  EXPECT_EQ(text_of(infinity), "Infinity ");
  EXPECT_EQ(text_of(real_flip_sign(infinity)), "-Infinity ");
  EXPECT_EQ(text_of(default_nan), "NaN ");
  // DF holds 0.1 with an error that shows from the 17th decimal. The 80-bit value in the next
  // check is close enough to print as zeros.
  EXPECT_EQ(text_of(real_parse_for_mode("0.1", DFmode)), "1.00000000000000005551e-1");
  EXPECT_EQ(text_of(real_parse_for_mode("0.1", VOIDmode)), "1.00000000000000000000e-1");
  EXPECT_EQ(text_of(real_parse_for_mode("1e300", VOIDmode)), "1.00000000000000000000e300");
  EXPECT_EQ(text_of(real_parse_for_mode("123456", DFmode)), "1.23456000000000000000e5");
  // Rounding to twenty decimals carries through all the nines, so the digits must become 1 and the
  // exponent go up by one; "10.000..." would be wrong.
  EXPECT_EQ(text_of(real_parse_for_mode("9.999999999999999999999", VOIDmode)),
            "1.00000000000000000000e1");
  EXPECT_EQ(text_of(real_parse_for_mode("0.00390625", DFmode)),
            "3.90625000000000000000e-3");
  EXPECT_EQ(text_of(real_from_df_word(1)), "4.94065645841246544177e-324");
  EXPECT_EQ(text_of(real_from_df_word(0x7fefffffffffffffull)),
            "1.79769313486231570815e308");
  /* The smallest denormal of the extended format, 2^-16462. */
  std::string tiny = text_of(ev(1, 0, 0, 0, 0, 0));
  // Only the leading ten decimals and the exponent are compared, not the last digits.
  EXPECT_EQ(tiny.substr(0, 12), "2.7810665373") << tiny;
  EXPECT_EQ(tiny.substr(tiny.size() - 6), "e-4956") << tiny;
}

TEST(RealDecimal, DebugPrintWritesTheText)
{
  testing::internal::CaptureStderr();
  real_debug_print(real_parse_for_mode("-3", DFmode));
  // The printer adds no newline, so the captured text is exactly the decimal text.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "-3.00000000000000000000e0");
}

/* Twenty digits after the point are enough to read every double back
   exactly. */
TEST(RealDecimal, DoubleTextRoundTrip)
{
  std::mt19937_64 rng(13);
  for (int n = 0; n < 20000; n++) {
    uint64_t u = rng();
    // A random exponent field is zero only once in 2048, so every fifth pattern has it cleared to
    // give denormals enough weight.
    if (n % 5 == 0)
      u &= 0x800fffffffffffffull;
    ereal_value v = real_from_df_word(u);
    if (real_nan_p(v) || real_infinite_p(v))
      continue;
    std::string t = text_of(v);
    ASSERT_EQ(parse_df(t.c_str()), u) << t;
  }
}

/* Decimal texts of up to 17 digits agree with the host's correctly
   rounded conversion. */
TEST(RealDecimal, DoubleParseMatchesHost)
{
  std::mt19937_64 rng(17);
  for (int n = 0; n < 20000; n++) {
    char text[64];
    uint64_t digits = rng() % 100000000000000000ull;
    // The remainder is cast to int before 340 is taken away; in unsigned arithmetic it would wrap.
    // Exponents run from -340 to 299, so with 17 digits both underflow and overflow occur.
    int exponent = (int) (rng() % 640) - 340;
    snprintf(text, sizeof text, "%llue%d", (unsigned long long) digits, exponent);
    double host = strtod(text, nullptr);
    uint64_t bits;
    memcpy(&bits, &host, 8);
    ASSERT_EQ(parse_df(text), bits) << text;
  }
}

TEST(RealDecimal, Floor)
{
  uint16_t y[e_words];
  ereal_value v = real_parse_for_mode("2.5", DFmode);
  e_floor(v.word, y);
  EXPECT_SAME(ereal_from_words(y), real_parse_for_mode("2", DFmode));
  // Floor goes toward minus infinity, so -2.5 gives -3, where truncation would give -2.
  v = real_parse_for_mode("-2.5", DFmode);
  e_floor(v.word, y);
  EXPECT_SAME(ereal_from_words(y), real_parse_for_mode("-3", DFmode));
  v = real_parse_for_mode("0.75", DFmode);
  e_floor(v.word, y);
  EXPECT_SAME(ereal_from_words(y), zero);
  // 1e30 is above 2^80, so its 80-bit significand has no fraction bits and the value must come
  // back unchanged.
  v = real_parse_for_mode("1e30", DFmode);
  e_floor(v.word, y);
  EXPECT_SAME(ereal_from_words(y), v);
  // A negative integer has no fraction to drop, so the step down to the next integer must not
  // happen.
  v = real_parse_for_mode("-7", DFmode);
  e_floor(v.word, y);
  EXPECT_SAME(ereal_from_words(y), v);
}

}  // namespace
