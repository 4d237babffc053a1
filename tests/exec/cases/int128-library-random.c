/* The runtime's 128-bit routines on pseudo-random operands of every bit
   length, checked by identities that use only the open-coded operations
   (sums, products, word logic, unsigned and equality compares):
   quotient * divisor + remainder = dividend with the remainder below the
   divisor and of the dividend's sign; shifts against products by powers
   of two; negation against subtraction from zero; signed order against
   the order of the values with the sign bit flipped; conversions to
   double and float against rounding to nearest even done on the words,
   and back.  Each check prints its failures and a final count of them.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

typedef __int128_t s128;
typedef __uint128_t u128;

static unsigned long state = 0x9e3779b97f4a7c15UL;
static int failures;

static unsigned long next_random(void)
{
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

static u128 make(unsigned long high, unsigned long low)
{
  return ((u128) high << 64) | low;
}

/* 2^BITS by products (0 for 128). */
static u128 power_of_two(int bits)
{
  u128 p = 1;
  while (bits-- > 0)
    p *= 2;
  return p;
}

static u128 keep_low_bits(u128 x, int bits)
{
  return bits >= 128 ? x : x & (power_of_two(bits) - 1);
}

/* A value of BITS significant bits, from 1 to 128 (the top one set),
   sometimes with long runs of ones or zeros. */
static u128 random_value(int bits)
{
  u128 x = make(next_random(), next_random());
  unsigned long style = next_random() % 4;
  if (style == 0)
    x |= make(0x00ffff0000ffff00UL, 0xffff0000ffff0000UL);
  else if (style == 1)
    x &= make(0xff000000000000ffUL, 0xff000000000000ffUL);
  return keep_low_bits(x, bits) | power_of_two(bits - 1);
}

static void fail(const char *what, u128 a, u128 b)
{
  failures++;
  if (failures <= 10)
    printf("FAIL %s %016lx%016lx %016lx%016lx\n", what, (unsigned long) (a >> 64),
           (unsigned long) a, (unsigned long) (b >> 64), (unsigned long) b);
}

static int negative(u128 x) { return (long) (x >> 64) < 0; }

u128 udiv(u128 a, u128 b) { return a / b; }
u128 umod(u128 a, u128 b) { return a % b; }
s128 sdiv(s128 a, s128 b) { return a / b; }
s128 smod(s128 a, s128 b) { return a % b; }
u128 shl(u128 a, long n) { return a << n; }
u128 lshr(u128 a, long n) { return a >> n; }
s128 ashr(s128 a, long n) { return a >> n; }
s128 neg(s128 a) { return -a; }
int less(s128 a, s128 b) { return a < b; }
double to_double(s128 a) { return a; }
float to_float(s128 a) { return a; }
s128 from_double(double a) { return a; }

static void check_division(u128 n, u128 d)
{
  u128 q = udiv(n, d), r = umod(n, d), sq, sr, magnitude_r, magnitude_d;
  if (q * d + r != n || !(r < d))
    fail("udiv", n, d);
  if ((s128) d == -1 && n == (u128) 1 << 127)
    return;
  sq = (u128) sdiv((s128) n, (s128) d);
  sr = (u128) smod((s128) n, (s128) d);
  magnitude_r = negative(sr) ? 0 - sr : sr;
  magnitude_d = negative(d) ? 0 - d : d;
  if (sq * d + sr != n || !(magnitude_r < magnitude_d) || (sr != 0 && negative(sr) != negative(n)))
    fail("sdiv", n, d);
}

static void check_shifts(u128 x, int count)
{
  u128 left = shl(x, count), right = lshr(x, count), arithmetic = (u128) ashr((s128) x, count);
  u128 fill = negative(x) && count > 0 ? ~keep_low_bits(~(u128) 0, 128 - count) : 0;
  if (left != x * power_of_two(count))
    fail("shl", x, count);
  if (right * power_of_two(count) + keep_low_bits(x, count) != x)
    fail("lshr", x, count);
  if (arithmetic != (right | fill))
    fail("ashr", x, count);
}

static void check_negation_and_order(u128 a, u128 b)
{
  u128 flip = (u128) 1 << 127;
  if ((u128) neg((s128) a) != 0 - a)
    fail("neg", a, 0);
  if (less((s128) a, (s128) b) != ((a ^ flip) < (b ^ flip)))
    fail("less", a, b);
}

/* MAGNITUDE rounded to SIGNIFICANT bits, to nearest, ties to even, on
   the words (never beyond 2^127 for the magnitude of a signed value). */
static u128 rounded(u128 magnitude, int significant)
{
  int bits = 128;
  u128 unit, rest;
  while (bits > 0 && magnitude < power_of_two(bits - 1))
    bits--;
  if (bits <= significant)
    return magnitude;
  unit = power_of_two(bits - significant);
  rest = keep_low_bits(magnitude, bits - significant);
  magnitude -= rest;
  if (rest > unit >> 1 || (rest == unit >> 1 && (magnitude & unit)))
    magnitude += unit;
  return magnitude;
}

/* The magnitude of a float or double holding an integer below 2^128. */
static u128 floating_magnitude(double v)
{
  u128 m;
  int scale = 0;
  if (v < 0)
    v = -v;
  while (v >= 9223372036854775808.0) {
    v /= 2;
    scale++;
  }
  m = (unsigned long) (long) v;
  while (scale-- > 0)
    m *= 2;
  return m;
}

static void check_conversion(u128 x)
{
  u128 magnitude = negative(x) ? 0 - x : x, expected = rounded(magnitude, 53);
  double d = to_double((s128) x);
  float f = to_float((s128) x);
  if (floating_magnitude(d) != expected || (x != 0 && (d < 0) != negative(x)))
    fail("double", x, expected);
  /* Back: exact, except 2^127 itself, beyond the signed range. */
  if (negative(x) || !(expected >> 127)) {
    if ((u128) from_double(d) != (negative(x) ? 0 - expected : expected))
      fail("fix", x, (u128) from_double(d));
  }
  expected = rounded(magnitude, 24);
  if (floating_magnitude(f) != expected || (x != 0 && (f < 0) != negative(x)))
    fail("float", x, expected);
}

int main(void)
{
  int i;
  for (i = 0; i < 3000; i++) {
    int bits_n = 1 + (int) (next_random() % 128), bits_d = 1 + (int) (next_random() % 128);
    u128 n = random_value(bits_n), d = random_value(bits_d);
    if (next_random() % 3 == 0)
      n = 0 - n;
    if (next_random() % 3 == 0)
      d = 0 - d;
    if (d == 0)
      d = 1;
    check_division(n, d);
    check_shifts(n, (int) (next_random() % 128));
    check_negation_and_order(n, d);
    check_conversion(n);
  }
  printf("%d failures\n", failures);
  return 0;
}
