/* runtime/lib/overflow.c: the signed arithmetic that zorb's code calls
   under -ftrapv: sums, differences, products and negations of 32-, 64-
   and 128-bit values that abort when the true result does not fit.  The
   128-bit ones are NAME_body, entered through NAME (runtime.h). */
#include <stdlib.h>
#include "runtime.h"

typedef int s32 __attribute__((mode(SI)));
typedef __int128_t s128;
typedef __uint128_t u128;

#define S32_MIN (-2147483647L - 1)
#define S32_MAX 2147483647L

static s32 check_s32(long value)
{
  if (value < S32_MIN || value > S32_MAX)
    abort();
  return (s32) value;
}

s32 __addvsi3(s32 a, s32 b) { return check_s32((long) a + b); }
s32 __subvsi3(s32 a, s32 b) { return check_s32((long) a - b); }
s32 __mulvsi3(s32 a, s32 b) { return check_s32((long) a * b); }
s32 __negvsi2(s32 a) { return check_s32(-(long) a); }

/* The sum of two words wraps; it overflowed when the operands have one
   sign and the sum the other. */
long __addvdi3(long a, long b)
{
  long sum = (long) ((unsigned long) a + (unsigned long) b);
  if ((a < 0) == (b < 0) && (sum < 0) != (a < 0))
    abort();
  return sum;
}

long __subvdi3(long a, long b)
{
  long difference = (long) ((unsigned long) a - (unsigned long) b);
  if ((a < 0) != (b < 0) && (difference < 0) != (a < 0))
    abort();
  return difference;
}

/* The product of two words is exact in 128 bits; it must be the sign
   extension of its low word. */
long __mulvdi3(long a, long b)
{
  s128 product = (s128) a * b;
  long low = (long) product;
  if ((long) (product >> 64) != (low < 0 ? -1L : 0L))
    abort();
  return low;
}

long __negvdi2(long a)
{
  if (a == -9223372036854775807L - 1)
    abort();
  return (long) -(unsigned long) a;
}

/* The 128-bit forms test the high words' signs, without the 128-bit
   comparisons and negation, which are themselves library routines. */
static int negative_p(u128 x)
{
  return (long) (x >> 64) < 0;
}

s128 __addvti3_body(s128 a, s128 b)
{
  u128 sum = (u128) a + (u128) b;
  if (negative_p(a) == negative_p(b) && negative_p(sum) != negative_p(a))
    abort();
  return (s128) sum;
}

s128 __subvti3_body(s128 a, s128 b)
{
  u128 difference = (u128) a - (u128) b;
  if (negative_p(a) != negative_p(b) && negative_p(difference) != negative_p(a))
    abort();
  return (s128) difference;
}

s128 __negvti2_body(s128 a)
{
  u128 x = (u128) a;
  if ((unsigned long) (x >> 64) == 1UL << 63 && (unsigned long) x == 0)
    abort();
  return (s128) (0 - x);
}

/* The magnitude of a 128-bit value: 0 - x wraps, and the most negative
   value's magnitude, 2^127, is right as an unsigned number. */
static u128 magnitude(u128 x)
{
  return negative_p(x) ? 0 - x : x;
}

/* The product of the magnitudes from 64-bit pieces, or abort when it
   reaches 2^128; then it must fit the signed range of the result's sign. */
s128 __mulvti3_body(s128 a, s128 b)
{
  u128 x = magnitude((u128) a), y = magnitude((u128) b), product, cross;
  unsigned long x_high = (unsigned long) (x >> 64), y_high = (unsigned long) (y >> 64);
  unsigned long product_high;
  int negative = negative_p(a) != negative_p(b);
  if (x_high && y_high)
    abort();
  cross = (u128) (x_high ? x_high : y_high) * (x_high ? (unsigned long) y : (unsigned long) x);
  if (cross >> 64)
    abort();
  product = (u128) (unsigned long) x * (unsigned long) y;
  product_high = (unsigned long) (product >> 64);
  if (product_high + (unsigned long) cross < product_high)
    abort();
  product += cross << 64;
  if (negative_p(product) && !(negative && product == (u128) 1 << 127))
    abort();
  return (s128) (negative ? 0 - product : product);
}

/* The library-call entries. */
ENTRY_128_1(__negvti2)
ENTRY_128_2(__addvti3)
ENTRY_128_2(__subvti3)
ENTRY_128_2(__mulvti3)
