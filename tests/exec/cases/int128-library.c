/* 128-bit operations that call the runtime's routines: negation, shifts
   by counts known only at run time (within a word, at and across the
   word boundary, the last bit), signed and unsigned quotients and
   remainders (signs, one-word and two-word divisors, the most negative
   dividend), signed comparisons, conversions to and from float, double
   and long double (rounding to nearest even, the unsigned values with
   the top bit set), and __builtin_ffs.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

typedef __int128_t s128;
typedef __uint128_t u128;

/* Prints the high word first and pads each word to 16 digits, so zeros inside the value are kept:
   2^64 prints as 0000000000000001 followed by sixteen zeros. */
static void show(const char *what, u128 x)
{
  printf("%s %016lx%016lx\n", what, (unsigned long) (x >> 64), (unsigned long) x);
}

static u128 make(unsigned long high, unsigned long low)
{
  /* The cast must come before the shift, since shifting a 64-bit word by 64 is undefined. */
  return ((u128) high << 64) | low;
}

/* The bits of a floating value: SIZE bytes, in hex. */
static void show_bits(const char *what, const void *p, int size)
{
  const unsigned char *b = (const unsigned char *) p;
  printf("%s ", what);
  /* The test sees the old size and the body the decremented one, so bytes run from the last down
     to b[0]; on a little-endian machine that puts sign and exponent first. */
  while (size-- > 0)
    printf("%02x", b[size]);
  printf("\n");
}

/* For these three shifts n must lie in 0 to 127; a count outside that range is undefined. */
u128 shl(u128 a, long n) { return a << n; }
u128 lshr(u128 a, long n) { return a >> n; }
s128 ashr(s128 a, long n) { return a >> n; }
s128 neg(s128 a) { return -a; }
u128 negu(u128 a) { return -a; }
s128 sdiv(s128 a, s128 b) { return a / b; }
s128 smod(s128 a, s128 b) { return a % b; }
u128 udiv(u128 a, u128 b) { return a / b; }
u128 umod(u128 a, u128 b) { return a % b; }
int less(s128 a, s128 b) { return a < b; }
int more_or_equal(s128 a, s128 b) { return a >= b; }
s128 larger(s128 a, s128 b) { return a > b ? a : b; }
float to_float(s128 a) { return a; }
double to_double(s128 a) { return a; }
long double to_long_double(s128 a) { return a; }
float unsigned_to_float(u128 a) { return a; }
double unsigned_to_double(u128 a) { return a; }
long double unsigned_to_long_double(u128 a) { return a; }
s128 from_float(float a) { return a; }
s128 from_double(double a) { return a; }
s128 from_long_double(long double a) { return a; }
u128 unsigned_from_float(float a) { return a; }
u128 unsigned_from_double(double a) { return a; }
u128 unsigned_from_long_double(long double a) { return a; }
long find_first_set(long a) { return __builtin_ffs(a); }

static const long counts[] = {0, 1, 63, 64, 65, 127};

static void shifts(void)
{
  /* The top bit is set here and clear in positive, which tells the right shifts apart: by 127,
     lshr of top gives 1, ashr of top gives all ones, and ashr of positive gives 0. */
  u128 top = make(0x8123456789abcdefUL, 0xfedcba9876543210UL);
  s128 positive = (s128) make(0x0123456789abcdefUL, 0xfedcba9876543211UL);
  char label[32];
  int i;
  for (i = 0; i < 6; i++) {
    sprintf(label, "shl%ld", counts[i]);
    show(label, shl(top, counts[i]));
    sprintf(label, "lshr%ld", counts[i]);
    show(label, lshr(top, counts[i]));
    sprintf(label, "ashr%ld", counts[i]);
    show(label, (u128) ashr((s128) top, counts[i]));
    sprintf(label, "ashr+%ld", counts[i]);
    show(label, (u128) ashr(positive, counts[i]));
  }
}

static void negations(void)
{
  /* High and low words. The pairs differ in whether a borrow leaves the low word: negating {0, 1}
     sets both words to ones, while {1, 0} gives a high word of ones and a low word of 0. */
  static const unsigned long values[][2] = {
    {0, 0}, {0, 1}, {~0UL, ~0UL}, {0x8000000000000000UL, 0}, {1, 0},
    {0x0123456789abcdefUL, 0xfedcba9876543210UL},
  };
  int i;
  for (i = 0; i < 6; i++) {
    u128 x = make(values[i][0], values[i][1]);
    show("neg", (u128) neg((s128) x));
    show("negu", negu(x));
  }
}

/* Each row goes through the signed and the unsigned routines, so a negative operand is also read
   as a huge unsigned one. Signed quotients truncate toward zero and the remainder takes the
   dividend's sign: -100 by 7 gives -14 and -2, 100 by -7 gives -14 and 2. A new row must not have
   a zero divisor, nor the most negative dividend with divisor -1, whose quotient doesn't fit. */
static void divisions(void)
{
  /* dividend high, low; divisor high, low */
  static const unsigned long cases[][4] = {
    {0, 100, 0, 7},
    {~0UL, -100UL, 0, 7},
    {0, 100, ~0UL, -7UL},
    {~0UL, -100UL, ~0UL, -7UL},
    {0x0123456789abcdefUL, 0xfedcba9876543210UL, 0, 0x1000000000000001UL},
    {0x0123456789abcdefUL, 0xfedcba9876543210UL, 0x12345UL, 0x6789UL},
    {0x8000000000000000UL, 0, 0, 1},
    {0x8000000000000000UL, 0, 0, 3},
    {0x8000000000000000UL, 0, ~0UL, -3UL},
    {~0UL, ~0UL, 0, 1},
    {0, 5, 0, 10},
    {0, 5, 1, 0},
    {0x7fffffffffffffffUL, ~0UL, 0x7fffffffffffffffUL, ~0UL},
    {0x4000000000000000UL, 0, 0, 0x100000000UL},
  };
  int i;
  for (i = 0; i < 14; i++) {
    u128 n = make(cases[i][0], cases[i][1]), d = make(cases[i][2], cases[i][3]);
    printf("case %d\n", i);
    show(" sdiv", (u128) sdiv((s128) n, (s128) d));
    show(" smod", (u128) smod((s128) n, (s128) d));
    show(" udiv", udiv(n, d));
    show(" umod", umod(n, d));
  }
}

static void comparisons(void)
{
  /* The high words decide first, as signed values; when they are equal, the low words compare as
     unsigned. So {0, ~0UL} is below {1, 0} despite its larger low word, and {~0UL, 1} is above
     {~0UL, 0}. */
  static const unsigned long pairs[][4] = {
    {~0UL, ~0UL, 0, 0},
    {0x8000000000000000UL, 0, 0x7fffffffffffffffUL, ~0UL},
    {0, ~0UL, 1, 0},
    {5, 5, 5, 5},
    {1, 0, 0, ~0UL},
    {~0UL, 1, ~0UL, 0},
  };
  int i;
  for (i = 0; i < 6; i++) {
    s128 a = (s128) make(pairs[i][0], pairs[i][1]), b = (s128) make(pairs[i][2], pairs[i][3]);
    /* The last figure is 1 when larger agrees with less; for equal operands either choice passes. */
    printf("compare %d: %d %d %d %d\n", i, less(a, b), less(b, a), more_or_equal(a, b),
           larger(a, b) == (less(a, b) ? b : a));
  }
}

static void to_floating(const char *label, u128 x)
{
  float f = to_float((s128) x), uf = unsigned_to_float(x);
  double d = to_double((s128) x), ud = unsigned_to_double(x);
  long double l = to_long_double((s128) x), ul = unsigned_to_long_double(x);
  printf("%s\n", label);
  show_bits(" float", &f, 4);
  show_bits(" double", &d, 8);
  /* Only the 10 bytes that hold the x87 value are shown; the rest of the object is padding with no
     fixed contents. */
  show_bits(" long double", &l, 10);
  show_bits(" unsigned float", &uf, 4);
  show_bits(" unsigned double", &ud, 8);
  show_bits(" unsigned long double", &ul, 10);
}

static void conversions(void)
{
  long double big = 1.0L;
  int i;
  to_floating("zero", 0);
  to_floating("minus one", make(~0UL, ~0UL));
  to_floating("two to 64", make(1, 0));
  /* At 2^64 doubles are 0x1000 apart, so 0x800 is a tie and goes to the even neighbour, 2^64. One
     more (0x801) rounds up, and 0x1800 is a tie that rounds up to 0x2000. */
  to_floating("half ulp", make(1, 0x800));
  to_floating("above half ulp", make(1, 0x801));
  to_floating("odd half ulp", make(1, 0x1800));
  to_floating("long double ties", make(0x10, 0x8));
  to_floating("long double above", make(0x10, 0x9));
  to_floating("most negative", make(0x8000000000000000UL, 0));
  to_floating("most negative plus", make(0x8000000000000000UL, 1));
  to_floating("largest", make(0x7fffffffffffffffUL, ~0UL));
  /* As an unsigned double, 2^74 is exactly half a step at 2^127. The lone 1 in the low word breaks
     the tie upward, so the conversion can't ignore bits far below the rounding point. */
  to_floating("unsigned sticky", make(0x8000000000000400UL, 1));
  to_floating("all ones", make(~0UL, ~0UL - 1));
  for (i = 0; i < 100; i++)
    big *= 2.0L;
  show("fix float", (u128) from_float(-1.5e30f));
  show("fix double", (u128) from_double(1.0e38));
  show("fix double small", (u128) from_double(-2.75));
  show("fix double tiny", (u128) from_double(0.5));
  /* With a 64-bit significand, the step near 2^100 is 2^37, so the 12345 is rounded away and the
     result is exactly -2^100. */
  show("fix long double", (u128) from_long_double(-big - 12345.0L));
  show("fix long double exact", (u128) from_long_double(to_long_double(
                                     (s128) make(0x3fffffffffffffffUL, 0x8000000000000000UL))));
  show("fix most negative", (u128) from_double(to_double((s128) make(0x8000000000000000UL, 0))));
  /* Above 2^127 (about 1.7e38), so this value fits only the unsigned conversion. */
  show("fixuns float", unsigned_from_float(3.0e38f));
  show("fixuns double", unsigned_from_double(1.8e19));
  /* The high word has 53 leading ones, just what a double holds, so the round trip is exact. */
  show("fixuns double top", unsigned_from_double(unsigned_to_double(make(0xfffffffffffff800UL, 0))));
  show("fixuns long double", unsigned_from_long_double(big * 134217728.0L + 7.0L));
  show("fixuns long double top", unsigned_from_long_double(
                                     unsigned_to_long_double(make(0xffffffffffffffffUL, 0))));
  show("fixuns small", unsigned_from_double(0.99));
}

int main(void)
{
  /* Positions count from 1, and 0 means no bit is set: 8 gives 4, -1 gives 1. The last entry is
     written as a subtraction because its magnitude doesn't fit a long. */
  static const long ffs_values[] = {0, 1, -1, 8, 0x4000000000000000L, -0x7fffffffffffffffL - 1};
  int i;
  shifts();
  negations();
  divisions();
  comparisons();
  conversions();
  for (i = 0; i < 6; i++)
    printf("ffs %ld\n", find_first_set(ffs_values[i]));
  return 0;
}
