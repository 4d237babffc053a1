/* runtime/lib/int128.c: the 128-bit integer routines zorb's code calls:
   negation, shifts by a variable count, comparisons, division and
   remainder, and the conversions to and from the floating types.
   Everything works on the two 64-bit words, because the 128-bit forms of
   these operations would call the routines themselves.  A routine with a
   128-bit argument is NAME_body here, entered through NAME (runtime.h),
   which moves the arguments from the registers of a library call to the
   stack, where C receives them. */
#include "runtime.h"

typedef __int128_t s128;
typedef __uint128_t u128;

/* A 128-bit value as its two words. */
struct words {
  unsigned long high, low;
};

static struct words split(u128 x)
{
  struct words w;
  w.high = (unsigned long) (x >> 64);
  w.low = (unsigned long) x;
  return w;
}

static u128 join(struct words w)
{
  return ((u128) w.high << 64) | w.low;
}

static struct words negate_words(struct words w)
{
  w.high = ~w.high + (w.low == 0);
  w.low = -w.low;
  return w;
}

/* COUNT taken modulo 128, as the hardware's shifts take theirs modulo
   their width. */
static struct words shift_left_words(struct words w, unsigned long count)
{
  count &= 127;
  if (count >= 64) {
    w.high = w.low << (count - 64);
    w.low = 0;
  } else if (count > 0) {
    w.high = (w.high << count) | (w.low >> (64 - count));
    w.low <<= count;
  }
  return w;
}

static struct words shift_right_words(struct words w, unsigned long count, int arithmetic)
{
  unsigned long fill = arithmetic && (long) w.high < 0 ? ~0UL : 0;
  count &= 127;
  if (count >= 64) {
    w.low = count == 64 ? w.high
                        : (w.high >> (count - 64)) | (fill << (127 - count) << 1);
    w.high = fill;
  } else if (count > 0) {
    w.low = (w.low >> count) | (w.high << (64 - count));
    w.high = (w.high >> count) | (fill << (63 - count) << 1);
  }
  return w;
}

s128 __negti2_body(s128 a)
{
  return (s128) join(negate_words(split((u128) a)));
}

s128 __ashlti3_body(s128 a, long count)
{
  return (s128) join(shift_left_words(split((u128) a), (unsigned long) count));
}

s128 __ashrti3_body(s128 a, long count)
{
  return (s128) join(shift_right_words(split((u128) a), (unsigned long) count, 1));
}

u128 __lshrti3_body(u128 a, long count)
{
  return join(shift_right_words(split(a), (unsigned long) count, 0));
}

/* 0, 1 or 2 as A is below, equal to or above B. */
static long compare_words(struct words a, struct words b, int is_signed)
{
  if (a.high != b.high) {
    if (is_signed)
      return (long) a.high < (long) b.high ? 0 : 2;
    return a.high < b.high ? 0 : 2;
  }
  if (a.low != b.low)
    return a.low < b.low ? 0 : 2;
  return 1;
}

long __cmpti2_body(s128 a, s128 b)
{
  return compare_words(split((u128) a), split((u128) b), 1);
}

long __ucmpti2_body(u128 a, u128 b)
{
  return compare_words(split(a), split(b), 0);
}

/* The number of leading zero bits of a nonzero pair. */
static int leading_zeros(struct words w)
{
  unsigned long x = w.high ? w.high : w.low;
  int n = w.high ? 0 : 64;
  while (!(x >> 63)) {
    x <<= 1;
    n++;
  }
  return n;
}

/* A 64-bit division by zero, for the hardware's fault on a zero divisor. */
static unsigned long divide_by_zero(void)
{
  volatile unsigned long zero = 0;
  return 1 / zero;
}

/* The quotient of N by D; the remainder in *REMAINDER. Shift and
   subtract, one quotient bit per step from the divisor's alignment
   with the dividend down. */
static struct words divide_words(struct words n, struct words d, struct words *remainder)
{
  struct words q;
  int steps;
  q.high = q.low = 0;
  if (!d.high && !d.low) {
    q.low = divide_by_zero();
    *remainder = n;
    return q;
  }
  if (!n.high && !d.high) {
    q.low = n.low / d.low;
    remainder->high = 0;
    remainder->low = n.low % d.low;
    return q;
  }
  if (compare_words(n, d, 0) == 0) {
    *remainder = n;
    return q;
  }
  steps = leading_zeros(d) - leading_zeros(n);
  d = shift_left_words(d, steps);
  for (; steps >= 0; steps--) {
    q = shift_left_words(q, 1);
    if (compare_words(n, d, 0) != 0) {
      unsigned long borrow = n.low < d.low;
      n.low -= d.low;
      n.high -= d.high + borrow;
      q.low |= 1;
    }
    d = shift_right_words(d, 1, 0);
  }
  *remainder = n;
  return q;
}

/* The magnitude of a signed pair; *NEGATIVE says whether it was below 0. */
static struct words magnitude(s128 a, int *negative)
{
  struct words w = split((u128) a);
  *negative = (long) w.high < 0;
  return *negative ? negate_words(w) : w;
}

u128 __udivti3_body(u128 a, u128 b)
{
  struct words r;
  return join(divide_words(split(a), split(b), &r));
}

u128 __umodti3_body(u128 a, u128 b)
{
  struct words r;
  divide_words(split(a), split(b), &r);
  return join(r);
}

/* Quotients truncate towards zero; a remainder takes the dividend's sign. */
s128 __divti3_body(s128 a, s128 b)
{
  int negative_a, negative_b;
  struct words r;
  struct words q = divide_words(magnitude(a, &negative_a), magnitude(b, &negative_b), &r);
  return (s128) join(negative_a != negative_b ? negate_words(q) : q);
}

s128 __modti3_body(s128 a, s128 b)
{
  int negative_a, negative_b;
  struct words r;
  divide_words(magnitude(a, &negative_a), magnitude(b, &negative_b), &r);
  return (s128) join(negative_a ? negate_words(r) : r);
}

/* Conversions to float and double: the magnitude shifted right until it
   fits 63 bits, the bits shifted out kept as a sticky low bit so that the
   hardware's one rounding of the 63 bits is the rounding of the whole
   value; *SCALE is the shift. */
static long round_to_63_bits(struct words w, int *scale)
{
  int shift;
  unsigned long lost;
  *scale = 0;
  if (!w.high && !(w.low >> 63))
    return (long) w.low;
  shift = 65 - leading_zeros(w);
  if (shift < 64)
    lost = w.low << (64 - shift);
  else
    lost = w.low | (shift > 64 ? w.high << (128 - shift) : 0);
  w = shift_right_words(w, shift, 0);
  *scale = shift;
  return (long) (w.low | (lost != 0));
}

static double words_to_double(struct words w)
{
  int scale;
  double d = (double) round_to_63_bits(w, &scale);
  while (scale-- > 0)
    d *= 2.0;
  return d;
}

static float words_to_float(struct words w)
{
  int scale;
  float f = (float) round_to_63_bits(w, &scale);
  while (scale-- > 0)
    f *= 2.0f;
  return f;
}

double __floattidf_body(s128 a)
{
  int negative;
  double d = words_to_double(magnitude(a, &negative));
  return negative ? -d : d;
}

float __floattisf_body(s128 a)
{
  int negative;
  float f = words_to_float(magnitude(a, &negative));
  return negative ? -f : f;
}

/* A 64-bit word exactly, from two halves each within a signed conversion. */
static long double word_to_long_double(unsigned long x)
{
  return (long double) (long) (x >> 32) * 4294967296.0L + (long double) (long) (x & 0xffffffffUL);
}

/* long double holds 64 significant bits: the high word times 2^64 is
   exact, and the one rounding is that of the final sum. */
long double __floattitf_body(s128 a)
{
  struct words w = split((u128) a);
  long double high = (long double) (long) w.high * 18446744073709551616.0L;
  return high + word_to_long_double(w.low);
}

/* The integer part of an extended value, from its 64-bit significand
   and biased exponent (the layout of long double: significand in bytes
   0-7 with the integer bit explicit, sign and exponent in bytes 8-9).
   *STATUS: 0 in range, 1 too large or not a number. */
static struct words truncate_extended(long double x, int *negative, int *status)
{
  unsigned char bytes[16];
  unsigned long significand = 0;
  struct words w;
  int exponent, i;
  for (i = 0; i < 16; i++)
    bytes[i] = ((unsigned char *) &x)[i];
  for (i = 7; i >= 0; i--)
    significand = (significand << 8) | bytes[i];
  exponent = ((bytes[9] & 0x7f) << 8 | bytes[8]) - 16383;
  *negative = bytes[9] >> 7;
  *status = 0;
  w.high = 0;
  w.low = significand;
  if (exponent < 0) {
    w.low = 0;
    return w;
  }
  if (exponent >= 128) {
    *status = 1;
    return w;
  }
  /* The significand's top bit has weight 2^exponent. */
  return exponent >= 63 ? shift_left_words(w, exponent - 63)
                        : shift_right_words(w, 63 - exponent, 0);
}

/* Signed results outside the type, and values that are not numbers,
   give the most negative value, as the hardware's conversions do. */
static s128 extended_to_signed(long double x)
{
  int negative, status;
  struct words w = truncate_extended(x, &negative, &status);
  struct words minimum;
  minimum.high = 1UL << 63;
  minimum.low = 0;
  if (status || (w.high >> 63 && !(negative && compare_words(w, minimum, 0) == 1)))
    return (s128) join(minimum);
  return (s128) join(negative ? negate_words(w) : w);
}

/* Negative values give 0; values too large, and values that are not
   numbers, all ones. */
static u128 extended_to_unsigned(long double x)
{
  int negative, status;
  struct words w = truncate_extended(x, &negative, &status);
  if (negative)
    w.high = w.low = 0;
  else if (status)
    w.high = w.low = ~0UL;
  return join(w);
}

s128 __fixsfti(float a) { return extended_to_signed(a); }
s128 __fixdfti(double a) { return extended_to_signed(a); }
s128 __fixtfti(long double a) { return extended_to_signed(a); }
u128 __fixunssfti(float a) { return extended_to_unsigned(a); }
u128 __fixunsdfti(double a) { return extended_to_unsigned(a); }
u128 __fixunstfti(long double a) { return extended_to_unsigned(a); }

/* The library-call entries. */
ENTRY_128_1(__negti2)
ENTRY_128_1(__ashlti3)
ENTRY_128_1(__ashrti3)
ENTRY_128_1(__lshrti3)
ENTRY_128_1(__floattisf)
ENTRY_128_1(__floattidf)
ENTRY_128_1(__floattitf)
ENTRY_128_2(__cmpti2)
ENTRY_128_2(__ucmpti2)
ENTRY_128_2(__divti3)
ENTRY_128_2(__modti3)
ENTRY_128_2(__udivti3)
ENTRY_128_2(__umodti3)
