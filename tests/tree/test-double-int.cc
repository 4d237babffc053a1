/* Tests of the 128-bit two-word integer arithmetic: overflow answers,
   shifts and rotates within a precision, every division rounding kind,
   and fitting constants to the precision of their type. */
#include "tree/tree.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Checks arithmetic on 128-bit values held as a low and a high 64-bit word against the host's own
// __int128, which supplies the exact answers. Operands are cut into words by of, passed to a
// two-word routine, and the output words are joined again by value for the comparison. Tables pin
// down the edges, such as wraparound, large shift counts and ties in rounding, while seeded loops
// try operands of many sizes. The tests share constants but no changing state.
typedef __int128 i128;
typedef unsigned __int128 u128;

// Stands for high * 2^64 + low, the sign being carried by the high word alone: -8 is low 2^64 - 8
// with high -1.
struct words {
  uint64_t low;
  int64_t high;
};

words of(i128 v)
{
  return {(uint64_t) v, (int64_t) (v >> 64)};
}

i128 value(uint64_t low, int64_t high)
{
  // Joining is done unsigned, so a negative high word is moved up as plain bits and the final cast
  // alone gives them a sign. This undoes of exactly.
  return (i128) (((u128) (uint64_t) high << 64) | low);
}

const i128 max128 = (i128) (~(u128) 0 >> 1);
const i128 min128 = -max128 - 1;
const uint64_t ones = ~(uint64_t) 0;

TEST(TwoWord, SplitAndJoinAreInverse)
{
  uint64_t cells[4];
  two_word_split(cells, 0x1122334455667788ull, (int64_t) 0x99aabbccddeeff00ull);
  EXPECT_EQ(cells[0], 0x55667788u);
  EXPECT_EQ(cells[1], 0x11223344u);
  EXPECT_EQ(cells[2], 0xddeeff00u);
  EXPECT_EQ(cells[3], 0x99aabbccu);
  uint64_t low;
  int64_t high;
  two_word_join(cells, &low, &high);
  EXPECT_EQ(low, 0x1122334455667788ull);
  EXPECT_EQ((uint64_t) high, 0x99aabbccddeeff00ull);
}

// The result is the value modulo 2^128 and is compared even where overflow is 1, so a routine must
// store the wrapped words besides reporting.
struct binary_case {
  i128 a, b, result;
  int overflow;
};

TEST(TwoWord, AddOverflowAnswers)
{
  const binary_case cases[] = {
    {max128, 1, min128, 1},                 /* 2^127 - 1 + 1 wraps */
    {-1, -1, -2, 0},
    {min128, -1, max128, 1},
    {(i128) ones, 1, (i128) 1 << 64, 0},    /* carry into the high word */
    {max128, min128, -1, 0},
  };
  for (const binary_case &c : cases) {
    uint64_t low;
    int64_t high;
    words a = of(c.a), b = of(c.b);
    EXPECT_EQ(two_word_add(a.low, a.high, b.low, b.high, &low, &high), c.overflow);
    EXPECT_EQ(value(low, high), c.result);
  }
}

TEST(TwoWord, NegateOverflowOnlyForMostNegative)
{
  uint64_t low;
  int64_t high;
  EXPECT_EQ(two_word_negate(0, 0, &low, &high), 0);
  EXPECT_EQ(value(low, high), 0);
  // 2^127 is out of range, so negating -2^127 wraps to itself and is reported.
  words m = of(min128);
  EXPECT_EQ(two_word_negate(m.low, m.high, &low, &high), 1);
  EXPECT_EQ(value(low, high), min128);
  EXPECT_EQ(two_word_negate(5, 0, &low, &high), 0);
  EXPECT_EQ(low, (uint64_t) -5);
  EXPECT_EQ(high, -1);
  words x = of(max128);
  EXPECT_EQ(two_word_negate(x.low, x.high, &low, &high), 0);
  EXPECT_EQ(value(low, high), -max128);
}

TEST(TwoWord, MultiplyOverflowAnswers)
{
  const i128 two64 = (i128) 1 << 64;
  // Two rows sit on either side of the limit: 2^126 * 2 is 2^127 and overflows, -2^126 * 2 is
  // -2^127 and fits. In the last row (2^127 - 1)^2 = 2^254 - 2^128 + 1, which leaves 1 modulo
  // 2^128.
  const binary_case cases[] = {
    {two64, two64, 0, 1},
    {-1, -1, 1, 0},
    {(i128) 1 << 63, 2, two64, 0},
    {min128, -1, min128, 1},
    {min128, 1, min128, 0},
    {(i128) 1 << 126, 2, min128, 1},
    {-((i128) 1 << 126), 2, min128, 0},
    {max128, max128, 1, 1},
  };
  for (const binary_case &c : cases) {
    uint64_t low;
    int64_t high;
    words a = of(c.a), b = of(c.b);
    EXPECT_EQ(two_word_multiply(a.low, a.high, b.low, b.high, &low, &high),
              c.overflow);
    EXPECT_EQ(value(low, high), c.result);
  }
}

/* The overflow answer of multiplication agrees with exact arithmetic
   on random operands of every size. */
TEST(TwoWord, MultiplyMatchesHostOnRandomOperands)
{
  std::mt19937_64 rng(7);
  for (int n = 0; n < 20000; n++) {
    int bits_a = (int) (rng() % 127), bits_b = (int) (rng() % 127);
    // Shifting by 127 - bits_a, which is 1 to 127, leaves at most bits_a + 1 bits: bits_a = 0
    // gives 0 or 1, bits_a = 126 gives up to 2^127 - 1. The cast is therefore never negative and
    // the negation below cannot overflow.
    i128 a = (i128) (((u128) rng() << 64 | rng()) >> (127 - bits_a));
    i128 b = (i128) (((u128) rng() << 64 | rng()) >> (127 - bits_b));
    if (rng() & 1)
      a = -a;
    if (rng() & 1)
      b = -b;
    i128 expect;
    bool overflow = __builtin_mul_overflow(a, b, &expect);
    uint64_t low;
    int64_t high;
    words wa = of(a), wb = of(b);
    ASSERT_EQ(two_word_multiply(wa.low, wa.high, wb.low, wb.high, &low, &high),
              overflow ? 1 : 0);
    ASSERT_EQ(value(low, high), expect);
  }
}

struct shift_case {
  i128 value;
  int64_t count;
  unsigned precision;
  int arithmetic;
  i128 result;
};

/* Checks SHIFT, one of the two-word shifts, against CASES. */
template <size_t N>
void expect_shifts(void (*shift)(uint64_t, int64_t, int64_t, unsigned, uint64_t *,
                                 int64_t *, int),
                   const shift_case (&cases)[N])
{
  for (const shift_case &c : cases) {
    uint64_t low;
    int64_t high;
    words v = of(c.value);
    shift(v.low, v.high, c.count, c.precision, &low, &high, c.arithmetic);
    EXPECT_EQ(value(low, high), c.result)
        << "count " << c.count << " precision " << c.precision;
  }
}

TEST(TwoWord, ShiftLeftSignExtendsFromThePrecision)
{
  // The bit at precision - 1 fills the bits above it whatever the arithmetic flag says: 1 << 7 in
  // 8 bits is 0x80, read as -128, and 0x81 << 1 is 0x102, cut to 2.
  const shift_case cases[] = {
    {1, 63, 64, 0, -((i128) 1 << 63)},       /* bit 63 copied upwards */
    {1, 63, 64, 1, -((i128) 1 << 63)},
    {1, 63, 128, 0, (i128) 1 << 63},
    {1, 64, 128, 0, (i128) 1 << 64},
    {3, 127, 128, 0, min128},
    {1, 128, 128, 0, 0},                     /* counts are not reduced */
    {1, 7, 8, 0, -128},
    {0x81, 1, 8, 0, 2},
    {1, 70, 72, 0, (i128) 1 << 70},
    {1, 71, 72, 0, -((i128) 1 << 71)},
    {-8, -1, 64, 1, -4},                     /* negative: shifts right */
  };
  expect_shifts(two_word_shift_left, cases);
}

TEST(TwoWord, ShiftRightArithmeticAndLogical)
{
  // A logical shift first drops what lies above the precision: -8 in 64 bits is 2^64 - 8, and half
  // of that is 2^63 - 4 with a zero high word. An arithmetic shift keeps the sign, so -2^100 >> 99
  // is -2.
  const shift_case cases[] = {
    {-8, 1, 64, 1, -4},
    {-8, 1, 64, 0, (i128) (((uint64_t) 1 << 63) - 4)},
    {-8, 1, 128, 0, (i128) ((~(u128) 0 - 7) >> 1)},
    {-8, 64, 64, 1, -1},                     /* count >= precision: sign mask */
    {-8, 64, 64, 0, 0},
    {-8, 200, 128, 1, -1},
    {(i128) 1 << 100, 100, 128, 0, 1},
    {-((i128) 1 << 100), 99, 128, 1, -2},
    {0xf0, 4, 8, 0, 0x0f},
    {8, -2, 64, 0, 32},                      /* negative: shifts left */
  };
  expect_shifts(two_word_shift_right, cases);
}

TEST(TwoWord, RotatesWithinThePrecision)
{
  uint64_t l1, l2;
  int64_t h1, h2;
  // Left by -1 must equal left by 31 in a width of 32. The low bit of 0x12345678 is 0, so nothing
  // wraps to the top and the answer is half the number.
  two_word_rotate_left(0x12345678, 0, -1, 32, &l1, &h1);
  two_word_rotate_left(0x12345678, 0, 31, 32, &l2, &h2);
  EXPECT_EQ(l1, l2);
  EXPECT_EQ(h1, h2);
  EXPECT_EQ(l1 & 0xffffffff, 0x091a2b3cu);

  two_word_rotate_right(1, 0, 1, 64, &l1, &h1);
  EXPECT_EQ(l1, (uint64_t) 1 << 63);
  EXPECT_EQ(h1, -1);   /* the left part sign-extends; callers fit it */

  two_word_rotate_left(1, 0, 127, 128, &l1, &h1);
  EXPECT_EQ(value(l1, h1), min128);
  // Rotate counts are reduced modulo the precision, unlike shift counts: 129 acts as 1, and the 8
  // below acts as 0 and returns the value.
  two_word_rotate_right(1, 0, 129, 128, &l1, &h1);
  EXPECT_EQ(value(l1, h1), min128);
  two_word_rotate_left(0x0f, 0, 8, 8, &l1, &h1);
  EXPECT_EQ(value(l1, h1), 0x0f);
}

// Rows satisfy num = quo * den + rem. Quotient and remainder are both expected, for division and
// modulus codes alike.
struct division_case {
  tree_code code;
  i128 num, den, quo, rem;
};

/* Every division code with operands of both signs. */
TEST(TwoWord, DivisionRoundingKinds)
{
  // 7 / -2 is -3.5: truncation and ceiling give -3 with remainder 7 - 6 = 1, floor gives -4 with 7
  // - 8 = -1. Rounding to nearest leaves the truncated quotient when twice the remainder exceeds
  // the divisor in size: 8 / 3 truncates to 2 remainder 2 and moves to 3 remainder -1, while 7 / 3
  // is 2 remainder 1 and stays.
  const division_case cases[] = {
    {TRUNC_DIV_EXPR, 7, -2, -3, 1},
    {TRUNC_MOD_EXPR, 7, -2, -3, 1},
    {FLOOR_DIV_EXPR, 7, -2, -4, -1},
    {FLOOR_MOD_EXPR, 7, -2, -4, -1},
    {CEIL_DIV_EXPR, 7, -2, -3, 1},
    {CEIL_MOD_EXPR, 7, -2, -3, 1},
    {ROUND_DIV_EXPR, 7, -2, -3, 1},          /* an exact half is not moved */
    {ROUND_MOD_EXPR, 7, -2, -3, 1},
    {EXACT_DIV_EXPR, 7, -2, -3, 1},
    {TRUNC_DIV_EXPR, -7, 2, -3, -1},
    {FLOOR_DIV_EXPR, -7, 2, -4, 1},
    {CEIL_DIV_EXPR, -7, 2, -3, -1},
    {ROUND_DIV_EXPR, -7, 2, -3, -1},
    {TRUNC_DIV_EXPR, -7, -2, 3, -1},
    {FLOOR_DIV_EXPR, -7, -2, 3, -1},
    {CEIL_DIV_EXPR, -7, -2, 4, 1},
    {CEIL_MOD_EXPR, -7, -2, 4, 1},
    {ROUND_DIV_EXPR, -7, -2, 3, -1},
    {CEIL_DIV_EXPR, 7, 2, 4, -1},
    {FLOOR_DIV_EXPR, 7, 2, 3, 1},
    {ROUND_DIV_EXPR, 8, 3, 3, -1},
    {ROUND_MOD_EXPR, 8, 3, 3, -1},
    {ROUND_DIV_EXPR, -8, 3, -3, 1},
    {ROUND_DIV_EXPR, 7, 3, 2, 1},
    {FLOOR_DIV_EXPR, -6, 3, -2, 0},          /* exact: no adjustment */
    {CEIL_DIV_EXPR, 6, 3, 2, 0},
  };
  for (const division_case &c : cases) {
    uint64_t ql, rl;
    int64_t qh, rh;
    words n = of(c.num), d = of(c.den);
    EXPECT_EQ(div_and_round_double(c.code, 0, n.low, n.high, d.low, d.high,
                                   &ql, &qh, &rl, &rh), 0);
    EXPECT_EQ(value(ql, qh), c.quo) << (int) c.code << " " << (long) c.num
                                    << " / " << (long) c.den;
    EXPECT_EQ(value(rl, rh), c.rem) << (int) c.code << " " << (long) c.num
                                    << " / " << (long) c.den;
  }
}

TEST(TwoWord, DivisionOverflowAnswers)
{
  uint64_t ql, rl;
  int64_t qh, rh;
  const i128 big = ((i128) 0x123456789 << 70) + 77;
  words b = of(big);
  // A zero divisor is answered with 1, and the numerator comes back as both quotient and
  // remainder.
  EXPECT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 0, b.low, b.high, 0, 0, &ql,
                                 &qh, &rl, &rh), 1);
  EXPECT_EQ(value(ql, qh), big);
  EXPECT_EQ(value(rl, rh), big);
  EXPECT_EQ(div_and_round_double(FLOOR_MOD_EXPR, 1, 5, 0, 0, 0, &ql, &qh, &rl,
                                 &rh), 1);
  EXPECT_EQ(value(ql, qh), 5);
  EXPECT_EQ(value(rl, rh), 5);

  words m = of(min128);
  EXPECT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 0, m.low, m.high, ones, -1,
                                 &ql, &qh, &rl, &rh), 1);
  EXPECT_EQ(value(ql, qh), min128);
  EXPECT_EQ(value(rl, rh), 0);
  /* Unsigned, the same words are 2^127 / (2^128 - 1). */
  EXPECT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 1, m.low, m.high, ones, -1,
                                 &ql, &qh, &rl, &rh), 0);
  EXPECT_EQ(value(ql, qh), 0);
  EXPECT_EQ(value(rl, rh), min128);
  /* -2^127 / 1 and 2^127 - 1 / -1 are fine. */
  EXPECT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 0, m.low, m.high, 1, 0, &ql,
                                 &qh, &rl, &rh), 0);
  EXPECT_EQ(value(ql, qh), min128);
  words x = of(max128);
  EXPECT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 0, x.low, x.high, ones, -1,
                                 &ql, &qh, &rl, &rh), 0);
  EXPECT_EQ(value(ql, qh), -max128);
}

TEST(TwoWordDeathTest, DivisionByAnotherCodeIsAnInternalError)
{
  uint64_t ql, rl;
  int64_t qh, rh;
  // The statement runs in a child process, because the call ends the program with status 1; the
  // name must appear in what it writes to stderr. The DeathTest ending of the suite name makes
  // gtest run it ahead of ordinary suites.
  EXPECT_EXIT(div_and_round_double(PLUS_EXPR, 0, 1, 0, 1, 0, &ql, &qh, &rl, &rh),
              testing::ExitedWithCode(1), "div_and_round_double");
}

/* Truncating division and its remainder agree with exact arithmetic on
   random operands: single-digit, multi-digit and full-width divisors,
   signed and unsigned. */
TEST(TwoWord, DivisionMatchesHostOnRandomOperands)
{
  std::mt19937_64 rng(11);
  for (int n = 0; n < 20000; n++) {
    int bits_n = (int) (rng() % 127), bits_d = (int) (rng() % 127);
    u128 un = ((u128) rng() << 64 | rng()) >> (127 - bits_n);
    u128 ud = ((u128) rng() << 64 | rng()) >> (127 - bits_d);
    if (ud == 0)
      ud = 3;
    bool is_unsigned = rng() & 1;
    if (is_unsigned) {
      // Both operands are below 2^127 so far; setting the top bit gives numerators that would read
      // as negative if taken as signed.
      if (rng() & 1)
        un |= (u128) 1 << 127;
      uint64_t ql, rl;
      int64_t qh, rh;
      ASSERT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 1, (uint64_t) un,
                                     (int64_t) (un >> 64), (uint64_t) ud,
                                     (int64_t) (ud >> 64), &ql, &qh, &rl, &rh), 0);
      ASSERT_TRUE((u128) value(ql, qh) == un / ud);
      ASSERT_TRUE((u128) value(rl, rh) == un % ud);
      continue;
    }
    // Neither operand can become -2^127, so -2^127 / -1 does not arise and the expected answer is
    // 0 throughout.
    i128 sn = (i128) un, sd = (i128) ud;
    if (rng() & 1)
      sn = -sn;
    if (rng() & 1)
      sd = -sd;
    uint64_t ql, rl;
    int64_t qh, rh;
    words wn = of(sn), wd = of(sd);
    ASSERT_EQ(div_and_round_double(TRUNC_DIV_EXPR, 0, wn.low, wn.high, wd.low,
                                   wd.high, &ql, &qh, &rl, &rh), 0);
    ASSERT_TRUE(value(ql, qh) == sn / sd);
    ASSERT_TRUE(value(rl, rh) == sn % sd);
    /* Floor and ceil differ from trunc by at most one, toward their side. */
    i128 tq = sn / sd, tr = sn % sd;
    ASSERT_EQ(div_and_round_double(FLOOR_DIV_EXPR, 0, wn.low, wn.high, wd.low,
                                   wd.high, &ql, &qh, &rl, &rh), 0);
    // The floor quotient is one lower when there is a remainder and the signs differ: -7 / 2
    // truncates to -3 remainder -1, so floor gives -4 with remainder -7 + 8 = 1.
    i128 fq = tr != 0 && ((sn < 0) != (sd < 0)) ? tq - 1 : tq;
    ASSERT_TRUE(value(ql, qh) == fq);
    ASSERT_TRUE(value(rl, rh) == sn - fq * sd);
  }
}

// overflow_in is an overflow known before the call, and answer is what the call returns: that flag
// combined with whether fitting changed the value, where the type reports it.
struct fit_case {
  i128 value;
  unsigned precision;
  int is_unsigned, is_size_type, overflow_in;
  i128 result;
  int answer;
};

TEST(TwoWord, FitToPrecision)
{
  // 300 is 256 + 44 and keeps 44; 200 has bit 7 set and reads as 200 - 256 = -56. Unsigned 2^63 in
  // 64 bits stays as it is, yet a size type extends its sign and reports the change.
  const fit_case cases[] = {
    {300, 8, 0, 0, 0, 44, 1},
    {200, 8, 0, 0, 0, -56, 1},
    {-1, 8, 1, 0, 0, 255, 0},                 /* unsigned: not reported */
    {-1, 8, 1, 0, 1, 255, 1},                 /* the argument comes back */
    {-1, 8, 0, 0, 0, -1, 0},
    {100, 8, 0, 0, 0, 100, 0},
    {100, 8, 0, 0, 1, 100, 1},
    {(i128) ((uint64_t) 1 << 63), 64, 1, 1, 0, -((i128) 1 << 63), 1},
    {(i128) ((uint64_t) 1 << 63), 64, 1, 0, 0, (i128) ((uint64_t) 1 << 63), 0},
    {(i128) ((uint64_t) 1 << 63), 64, 0, 0, 0, -((i128) 1 << 63), 1},
    {(i128) 1 << 64, 64, 0, 0, 0, 0, 1},
    {(i128) 1 << 71, 72, 0, 0, 0, -((i128) 1 << 71), 1},
    {((i128) 1 << 72) + 5, 72, 1, 0, 0, 5, 0},
    {min128, 128, 0, 0, 0, min128, 0},
    {5, 0, 0, 0, 0, 0, 1},                    /* a type not laid out yet */
  };
  for (const fit_case &c : cases) {
    words w = of(c.value);
    EXPECT_EQ(two_word_fit_to_precision(&w.low, &w.high, c.precision,
                                        c.is_unsigned, c.is_size_type,
                                        c.overflow_in), c.answer)
        << (long) c.value << " in " << c.precision;
    EXPECT_EQ(value(w.low, w.high), c.result) << (long) c.value;
  }
}

/* The node form reads the precision, signedness and size-type flag of
   the constant's type; pointers count as 64 bits. */
TEST(TwoWord, FitConstantToType)
{
  tree_node type, pointer, node;
  memset(&type, 0, sizeof type);
  memset(&pointer, 0, sizeof pointer);
  memset(&node, 0, sizeof node);
  type.code = INTEGER_TYPE;
  type.typ.precision = 8;
  node.code = INTEGER_CST;
  node.type = &type;
  node.int_cst.low = 300;
  EXPECT_EQ(fit_constant_to_type(&node, 0), 1);
  EXPECT_EQ(node.int_cst.low, 44u);
  EXPECT_EQ(node.int_cst.high, 0);

  type.f.unsigned_flag = 1;
  node.int_cst.low = ones;
  node.int_cst.high = -1;
  EXPECT_EQ(fit_constant_to_type(&node, 0), 0);
  EXPECT_EQ(node.int_cst.low, 255u);
  EXPECT_EQ(node.int_cst.high, 0);

  type.typ.precision = 64;
  type.typ.no_force_blk_flag = 1;   /* a size type */
  node.int_cst.low = (uint64_t) 1 << 63;
  node.int_cst.high = 0;
  EXPECT_EQ(fit_constant_to_type(&node, 0), 1);
  EXPECT_EQ(node.int_cst.high, -1);

  pointer.code = POINTER_TYPE;
  // The zero precision must be ignored in favour of 64: the low word 12 survives, the high word 3
  // is dropped, and as the type is unsigned the loss is not reported.
  pointer.typ.precision = 0;
  pointer.f.unsigned_flag = 1;
  node.type = &pointer;
  node.int_cst.low = 12;
  node.int_cst.high = 3;
  EXPECT_EQ(fit_constant_to_type(&node, 0), 0);
  EXPECT_EQ(node.int_cst.low, 12u);
  EXPECT_EQ(node.int_cst.high, 0);

  // A node that is not an integer constant is not fitted; the answer is the overflow argument
  // handed back.
  node.code = REAL_CST;
  EXPECT_EQ(fit_constant_to_type(&node, 1), 1);
  EXPECT_EQ(fit_constant_to_type(&node, 0), 0);
}

}  // namespace
