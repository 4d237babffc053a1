/* runtime/lib/decimal.c: exact conversions between binary floating values
   and decimal digits, on big integers of 32-bit limbs (low limb first). */
#include <string.h>
#include "runtime.h"

#define LIMBS 1200          /* 38,400 bits: 5^16500 and more */

struct big {
  long n;                   /* limbs in use */
  unsigned long limb[LIMBS];/* each below 2^32 */
};

static void big_set(struct big *b, unsigned long v)
{
  b->n = 0;
  while (v) {
    b->limb[b->n++] = v & 0xffffffffUL;
    v >>= 32;
  }
}

static void big_mul_small(struct big *b, unsigned long m)
{
  unsigned long carry = 0;
  long i;
  for (i = 0; i < b->n; i++) {
    unsigned long t = b->limb[i] * m + carry;
    b->limb[i] = t & 0xffffffffUL;
    carry = t >> 32;
  }
  while (carry && b->n < LIMBS) {
    b->limb[b->n++] = carry & 0xffffffffUL;
    carry >>= 32;
  }
}

/* B := B x 2^K */
static void big_shift_left(struct big *b, long k)
{
  long words = k / 32, bits = k % 32, i;
  if (b->n == 0)
    return;
  if (bits) {
    unsigned long carry = 0;
    for (i = 0; i < b->n; i++) {
      unsigned long t = (b->limb[i] << bits) | carry;
      b->limb[i] = t & 0xffffffffUL;
      carry = t >> 32;
    }
    if (carry)
      b->limb[b->n++] = carry;
  }
  if (words) {
    for (i = b->n - 1; i >= 0; i--)
      b->limb[i + words] = b->limb[i];
    for (i = 0; i < words; i++)
      b->limb[i] = 0;
    b->n += words;
  }
}

/* B := B / D, returning the remainder (D below 2^32). */
static unsigned long big_div_small(struct big *b, unsigned long d)
{
  unsigned long r = 0;
  long i;
  for (i = b->n - 1; i >= 0; i--) {
    unsigned long t = (r << 32) | b->limb[i];
    b->limb[i] = t / d;
    r = t % d;
  }
  while (b->n && !b->limb[b->n - 1])
    b->n--;
  return r;
}

static long big_bits(const struct big *b)
{
  long bits;
  unsigned long top;
  if (!b->n)
    return 0;
  top = b->limb[b->n - 1];
  bits = (b->n - 1) * 32;
  while (top) {
    bits++;
    top >>= 1;
  }
  return bits;
}

static int big_compare(const struct big *a, const struct big *b)
{
  long i;
  if (a->n != b->n)
    return a->n < b->n ? -1 : 1;
  for (i = a->n - 1; i >= 0; i--)
    if (a->limb[i] != b->limb[i])
      return a->limb[i] < b->limb[i] ? -1 : 1;
  return 0;
}

/* A := A - B, A >= B */
static void big_subtract(struct big *a, const struct big *b)
{
  unsigned long borrow = 0;
  long i;
  for (i = 0; i < a->n; i++) {
    unsigned long s = (i < b->n ? b->limb[i] : 0) + borrow;
    borrow = a->limb[i] < s;
    a->limb[i] = (a->limb[i] - s) & 0xffffffffUL;
  }
  while (a->n && !a->limb[a->n - 1])
    a->n--;
}

static struct big work_a, work_b;

/* The number of significant bits of X. */
static long bit_length(unsigned long x)
{
  long n = 0;
  if (x >> 32) {
    n += 32;
    x >>= 32;
  }
  if (x >> 16) {
    n += 16;
    x >>= 16;
  }
  if (x >> 8) {
    n += 8;
    x >>= 8;
  }
  if (x >> 4) {
    n += 4;
    x >>= 4;
  }
  if (x >> 2) {
    n += 2;
    x >>= 2;
  }
  if (x >> 1) {
    n += 1;
    x >>= 1;
  }
  return n + (long) x;
}

long __exact_decimal(unsigned long mantissa, long exponent, char *digits, size_t capacity)
{
  struct big *b = &work_a;
  long point, count = 0, i;
  char *p;
  if (mantissa == 0) {
    digits[0] = '0';
    digits[1] = 0;
    return 1;
  }
  /* mantissa x 2^exponent = N x 10^-scale, N an integer */
  big_set(b, mantissa);
  point = 0;
  if (exponent >= 0) {
    big_shift_left(b, exponent);
  } else {
    long k = -exponent;
    while (k >= 13) {
      big_mul_small(b, 1220703125UL);     /* 5^13 */
      k -= 13;
    }
    while (k-- > 0)
      big_mul_small(b, 5);
    point = exponent;                     /* N x 10^exponent */
  }
  /* Digits of N, nine at a time from the low end, into the end of DIGITS. */
  p = digits + capacity - 1;
  *p = 0;
  while (b->n) {
    unsigned long chunk = big_div_small(b, 1000000000UL);
    for (i = 0; i < 9; i++) {
      *--p = (char) ('0' + chunk % 10);
      chunk /= 10;
      count++;
    }
  }
  while (*p == '0') {
    p++;
    count--;
  }
  memmove(digits, p, (size_t) count + 1);
  /* Drop trailing zeros into the exponent. */
  while (count > 1 && digits[count - 1] == '0') {
    digits[--count] = 0;
    point++;
  }
  return count + point;
}

/* The double nearest to Q x 2^E (Q non-zero), STICKY set when non-zero
   bits below Q were lost: rounded to nearest even, with subnormal results
   rounded at their own precision and overflow giving infinity. */
double __binary_to_double(unsigned long q, long e, int sticky)
{
  long bits = bit_length(q), top, keep, shift;
  unsigned long bits_out;
  double result;
  top = bits - 1 + e;
  keep = top < -1022 ? 53 - (-1022 - top) : 53;
  shift = bits - keep;
  if (shift > 0) {
    unsigned long half, low;
    if (shift > 64) {
      half = 1, low = 0, sticky = 1, q = 0;        /* far below half the least */
    } else if (shift == 64) {
      half = 1UL << 63, low = q, q = 0;
    } else {
      half = 1UL << (shift - 1), low = q & ((1UL << shift) - 1), q >>= shift;
    }
    if (low > half || (low == half && (sticky || (q & 1))))
      q++;
    e += shift;
  }
  /* Q x 2^E is now a double: normalise it and write its fields. */
  if (q == 0)
    return 0.0;
  if (q >= (1UL << 53)) {           /* rounding carried into a new bit */
    q >>= 1;
    e++;
  }
  if (q < (1UL << 52)) {            /* exact: move the bits to the top */
    long up = 53 - bit_length(q);
    if (up > e + 1074)
      up = e + 1074;
    q <<= up;
    e -= up;
  }
  if (q < (1UL << 52)) {
    bits_out = q;                   /* subnormal */
  } else if (e + 52 + 1023 >= 2047) {
    bits_out = 0x7ffUL << 52;
  } else {
    bits_out = ((unsigned long) (e + 52 + 1023) << 52) | (q & 0xfffffffffffffUL);
  }
  memcpy(&result, &bits_out, sizeof result);
  return result;
}

/* The double nearest to W x 10^K, exactly: W x 10^K (K >= 0) or
   W x 2^SHIFT / 10^-K (K < 0) on small big integers, whose top 64 bits and
   the rest's sticky bit are rounded once.  |K| at most 350. */
#define SMALL_LIMBS 48

static const unsigned long powers_of_ten[10] = {
  1UL, 10UL, 100UL, 1000UL, 10000UL, 100000UL, 1000000UL, 10000000UL, 100000000UL,
  1000000000UL
};

static double scaled_to_double(unsigned long w, long k)
{
  unsigned long limb[SMALL_LIMBS], q, rest = 0;
  long n = 0, shift = 0, bits, i, top_bits;
  int sticky = 0;
  while (w) {
    limb[n++] = w & 0xffffffffUL;
    w >>= 32;
  }
  if (k >= 0) {
    while (k > 0) {
      unsigned long m = powers_of_ten[k > 9 ? 9 : k], carry = 0;
      k -= k > 9 ? 9 : k;
      for (i = 0; i < n; i++) {
        unsigned long t = limb[i] * m + carry;
        limb[i] = t & 0xffffffffUL;
        carry = t >> 32;
      }
      if (carry)
        limb[n++] = carry;
    }
  } else {
    long j = -k, words, bit_shift;
    /* W x 2^SHIFT above 2^66 x 10^j: the quotient keeps 64 bits. */
    bits = bit_length(limb[n - 1]) + (n - 1) * 32;
    shift = 68 + ((j * 3402) >> 10) - bits;
    if (shift < 0)
      shift = 0;
    words = shift / 32;
    bit_shift = shift % 32;
    if (bit_shift) {
      unsigned long carry = 0;
      for (i = 0; i < n; i++) {
        unsigned long t = (limb[i] << bit_shift) | carry;
        limb[i] = t & 0xffffffffUL;
        carry = t >> 32;
      }
      if (carry)
        limb[n++] = carry;
    }
    for (i = n - 1; i >= 0; i--)
      limb[i + words] = limb[i];
    for (i = 0; i < words; i++)
      limb[i] = 0;
    n += words;
    while (j > 0) {
      unsigned long d = powers_of_ten[j > 9 ? 9 : j], r = 0;
      j -= j > 9 ? 9 : j;
      for (i = n - 1; i >= 0; i--) {
        unsigned long t = (r << 32) | limb[i];
        limb[i] = t / d;
        r = t % d;
      }
      sticky |= r != 0;
      while (n && !limb[n - 1])
        n--;
    }
  }
  /* The top 64 bits as Q x 2^(E), the rest into the sticky bit. */
  top_bits = bit_length(limb[n - 1]);
  bits = (n - 1) * 32 + top_bits;
  if (bits <= 64) {
    q = n > 1 ? (limb[1] << 32) | limb[0] : limb[0];
    return __binary_to_double(q, -shift, sticky);
  }
  {
    long low = bits - 64, word = low / 32, bit = low % 32;
    unsigned long a = limb[word], b = word + 1 < n ? limb[word + 1] : 0,
                  c = word + 2 < n ? limb[word + 2] : 0;
    q = (a >> bit) | (b << (32 - bit)) | (bit ? c << (64 - bit) : 0);
    if (!bit)
      q = a | (b << 32);
    rest = bit ? a & ((1UL << bit) - 1) : 0;
    for (i = 0; i < word && !rest; i++)
      rest = limb[i];
    sticky |= rest != 0;
    return __binary_to_double(q, low - shift, sticky);
  }
}

/* Powers of ten that doubles hold exactly. */
static const double exact_powers[23] = {
  1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22
};

/* The double nearest to W x 10^K for up to 19 digits: one correctly
   rounded operation when W and the power are exact doubles, else the
   exact scaling. */
double __small_decimal_to_double(unsigned long w, long k)
{
  if (w < (1UL << 53) && k >= -22 && k <= 22)
    return k >= 0 ? (double) w * exact_powers[k] : (double) w / exact_powers[-k];
  return scaled_to_double(w, k);
}

double __decimal_to_double(const char *digits, size_t count, long exponent, int negative)
{
  struct big *n = &work_a, *d = &work_b;
  unsigned long q = 0;
  long e = 0, k, i, shift;
  int sticky = 0;
  double r;
  while (count && *digits == '0') {
    digits++;
    count--;
  }
  if (count == 0)
    return negative ? -0.0 : 0.0;
  if (exponent + (long) count > 5000) {
    r = 1e308 * 10.0;
    return negative ? -r : r;
  }
  if (exponent + (long) count < -5000)
    return negative ? -0.0 : 0.0;
  if (exponent + (long) count <= 330 && exponent + (long) count >= -330) {
    /* Nineteen digits at most fit W; with more, W and W + 1 bound the
       value, and when both give the same double so does the value. */
    unsigned long w = 0;
    long used = count < 19 ? (long) count : 19, k = exponent + (long) count - used;
    for (i = 0; i < used; i++)
      w = w * 10 + (unsigned long) (digits[i] - '0');
    if (used == (long) count) {
      r = __small_decimal_to_double(w, k);
      return negative ? -r : r;
    }
    r = scaled_to_double(w, k);
    if (r == scaled_to_double(w + 1, k))
      return negative ? -r : r;
  }
  if (count > 800) {              /* more digits cannot change the result */
    for (i = 800; i < (long) count; i++)
      sticky |= digits[i] != '0';
    exponent += (long) count - 800;
    count = 800;
  }
  big_set(n, 0);
  for (i = 0; i < (long) count; i++) {
    big_mul_small(n, 10);
    if (digits[i] != '0') {
      unsigned long carry = (unsigned long) (digits[i] - '0');
      long j;
      if (!n->n)
        n->n = 1, n->limb[0] = 0;
      for (j = 0; carry && j < n->n; j++) {
        unsigned long t = n->limb[j] + carry;
        n->limb[j] = t & 0xffffffffUL;
        carry = t >> 32;
      }
      if (carry)
        n->limb[n->n++] = carry;
    }
  }
  big_set(d, 1);
  if (exponent >= 0) {
    for (k = 0; k < exponent; k++)
      big_mul_small(n, 10);
  } else {
    for (k = 0; k < -exponent; k++)
      big_mul_small(d, 10);
  }
  /* Q = floor(N x 2^shift / D), between 2^62 and 2^64; E = -shift. */
  shift = 63 - (big_bits(n) - big_bits(d));
  if (shift > 0)
    big_shift_left(n, shift);
  else if (shift < 0)
    big_shift_left(d, -shift);
  e = -shift;
  /* Long division bit by bit. */
  big_shift_left(d, 63);
  for (i = 63; i >= 0; i--) {
    /* d currently holds D x 2^(i) */
    q <<= 1;
    if (big_compare(n, d) >= 0) {
      big_subtract(n, d);
      q |= 1;
    }
    if (i) {
      long j;                      /* d := d / 2 */
      unsigned long carry = 0;
      for (j = d->n - 1; j >= 0; j--) {
        unsigned long t = d->limb[j];
        d->limb[j] = (t >> 1) | carry;
        carry = (t & 1) << 31;
      }
      while (d->n && !d->limb[d->n - 1])
        d->n--;
    }
  }
  sticky |= n->n != 0;
  r = __binary_to_double(q, e, sticky);
  return negative ? -r : r;
}
