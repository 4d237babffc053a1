/* runtime/lib/math.c: the C90 double functions, by bit manipulation for the
   exact ones and by range reduction and series for the rest (within a few
   units in the last place). */
#include <math.h>
#include <errno.h>
#include <string.h>

/* Builds the functions on one another: modf serves floor and ceil, frexp and ldexp take numbers
   apart and rescale them for fmod, sqrt, exp and log, exp and log carry the general powers, and
   asin and acos go through atan2 to atan. The only state changed outside a call is errno, set on
   domain and range errors. The constant here overflows to infinity, and comparing with it and its
   negative is how an infinite value is recognised. */
const double __huge_val = 1e308 * 10.0;

static unsigned long bits_of(double x)
{
  unsigned long b;
  memcpy(&b, &x, sizeof b);
  return b;
}

static double double_of(unsigned long b)
{
  double x;
  memcpy(&x, &b, sizeof x);
  return x;
}

static double not_a_number(void)
{
  return double_of(0x7ff8000000000000UL);
}

static int is_nan(double x)
{
  return x != x;
}

/* R, with ERANGE when it overflowed to an infinity. */
static double overflow_checked(double r)
{
  if (r == __huge_val || r == -__huge_val)
    errno = ERANGE;
  return r;
}

double fabs(double x)
{
  return double_of(bits_of(x) & 0x7fffffffffffffffUL);
}

/* The result's magnitude lies in [0.5, 1): 8.0 has biased exponent 1026, so *EXPONENT is 4 and the
   result 0.5. Zeros, infinities and NaNs come back unchanged with exponent 0. */
double frexp(double x, int *exponent)
{
  unsigned long b = bits_of(x);
  long e = (long) ((b >> 52) & 0x7ff);
  *exponent = 0;
  if (x == 0.0 || e == 0x7ff)
    return x;
  if (e == 0) {                   /* subnormal: scale into the normal range */
    x *= 18014398509481984.0;     /* 2^54 */
    b = bits_of(x);
    e = (long) ((b >> 52) & 0x7ff) - 54;
  }
  *exponent = (int) (e - 1022);
  return double_of((b & 0x800fffffffffffffUL) | (1022UL << 52));
}

double ldexp(double x, int exponent)
{
  long e = exponent;
  double r;
  if (x == 0.0 || is_nan(x) || x == __huge_val || x == -__huge_val)
    return x;
  /* From 2^-1074 to overflow is less than 2200 powers of two, so the clamp changes no result and
     keeps the loops below to two rounds. */
  if (e > 2200)                   /* beyond any finite result either way */
    e = 2200;
  if (e < -2200)
    e = -2200;
  while (e > 1000) {
    x *= 1.0715086071862673e301;  /* 2^1000 */
    e -= 1000;
  }
  while (e < -1000) {
    x *= 9.3326361850321888e-302; /* 2^-1000 */
    e += 1000;
  }
  /* the last step may round a subnormal result once */
  if (e >= -1022) {
    r = x * double_of((unsigned long) (e + 1023) << 52);
  } else {
    x *= double_of((unsigned long) (e + 1023 + 1000) << 52);
    r = x * 9.3326361850321888e-302;
  }
  /* Zero operands have already returned, so a zero here means underflow. */
  if (r == 0.0)
    errno = ERANGE;
  return overflow_checked(r);
}

double modf(double x, double *integral)
{
  unsigned long b = bits_of(x);
  long e = (long) ((b >> 52) & 0x7ff) - 1023;
  /* No fraction bits remain at this size; infinities land here too and give a zero fraction with
     their sign. */
  if (e >= 52) {
    *integral = x;
    if (is_nan(x))
      return x;
    return double_of(b & 0x8000000000000000UL);
  }
  if (e < 0) {
    *integral = double_of(b & 0x8000000000000000UL);
    return x;
  }
  *integral = double_of(b & ~(0xfffffffffffffUL >> e));
  return x - *integral;
}

double floor(double x)
{
  double i;
  double f = modf(x, &i);
  /* modf truncates towards zero and its fraction has the sign of X, so only negative fractions
     need a step down: -2.5 gives -2 and -0.5, hence -3. */
  return f < 0.0 ? i - 1.0 : i;
}

double ceil(double x)
{
  double i;
  double f = modf(x, &i);
  return f > 0.0 ? i + 1.0 : i;
}

double fmod(double x, double y)
{
  double ay = fabs(y), r;
  int negative = x < 0.0;
  if (is_nan(x) || is_nan(y))
    return not_a_number();
  if (y == 0.0 || fabs(x) == __huge_val) {
    errno = EDOM;
    return not_a_number();
  }
  r = fabs(x);
  if (r < ay)
    return x;
  /* Subtract y scaled by powers of two: every step is exact. */
  while (r >= ay) {
    double t = ay;
    int ex, ey;
    frexp(r, &ex);
    frexp(t, &ey);
    /* Gives T the binary exponent of R; after the possible halving T <= R < 2T, which makes the
       subtraction exact. For fmod(10, 3), T is 12, halved to 6, leaving 4; then 6, halved to 3,
       leaving 1. */
    t = ldexp(t, ex - ey);
    if (t > r)
      t *= 0.5;
    r -= t;
  }
  return negative ? -r : r;
}

/* Correctly rounded: the integer square root of the significand, shifted
   to 106 bits, two bits at a time. */
double sqrt(double x)
{
  unsigned long b = bits_of(x), m, high, low, q = 0, rem = 0;
  long e;
  int i;
  if (x < 0.0) {
    errno = EDOM;
    return not_a_number();
  }
  if (x == 0.0 || is_nan(x) || x == __huge_val)
    return x;
  e = (long) ((b >> 52) & 0x7ff);
  m = b & 0xfffffffffffffUL;
  if (e == 0) {
    e = 1;
    /* Ends because zero has already returned; E drops below 1 to match the shifts. */
    while (!(m >> 52)) {
      m <<= 1;
      e--;
    }
  } else {
    m |= 1UL << 52;
  }
  e -= 1075;                        /* x = m x 2^e */
  /* The exponent must be even to be halved exactly at the end. */
  if (e & 1) {
    m <<= 1;
    e--;
  }
  /* N = m x 2^52 as HIGH:LOW, 106 bits: m's bits go to the top. */
  high = m >> 12;
  low = m << 52;
  for (i = 0; i < 53; i++) {
    /* Each round brings down the top two bits of the 106 and tries a 1 as the next root bit; REM
       stays N's prefix minus Q squared. */
    unsigned long two = high >> 40 & 3, trial;
    high = ((high << 2) | (low >> 62)) & 0x3ffffffffffUL;
    low <<= 2;
    rem = (rem << 2) | two;
    trial = (q << 2) | 1;
    if (rem >= trial) {
      rem -= trial;
      q = (q << 1) | 1;
    } else {
      q <<= 1;
    }
  }
  /* REM > Q means N exceeds Q^2 + Q, so the root is above Q + 1/2. N is an integer, so an exact
     tie cannot occur. */
  if (rem > q)
    q++;
  return ldexp((double) q, (int) ((e - 52) / 2));
}

/* ln 2 in two parts: the high part ends in zero bits, so its product with a small integer exponent
   is exact and the low part restores the rest. */
static const double ln2_high = 6.93147180369123816490e-01;
static const double ln2_low = 1.90821492927058770002e-10;

double exp(double x)
{
  double k, r, term, sum;
  int i;
  if (is_nan(x))
    return x;
  if (x > 709.782712893384) {
    errno = ERANGE;
    return __huge_val;
  }
  if (x < -745.2) {
    errno = ERANGE;               /* underflow */
    return 0.0;
  }
  /* K is the nearest integer to x / ln 2, so |r| is at most about 0.35 and the series converges
     quickly. For x = 1, K is 1, R about 0.307, and the sum 1.359 doubles to 2.718. */
  k = floor(x / 0.6931471805599453 + 0.5);
  r = (x - k * ln2_high) - k * ln2_low;
  sum = 1.0;
  term = 1.0;
  for (i = 1; i < 20; i++) {
    term *= r / i;
    sum += term;
  }
  return ldexp(sum, (int) k);
}

double log(double x)
{
  double m, s, s2, sum, term;
  int e, i;
  if (is_nan(x))
    return x;
  if (x < 0.0) {
    errno = EDOM;
    return not_a_number();
  }
  if (x == 0.0) {
    errno = ERANGE;
    return -__huge_val;
  }
  if (x == __huge_val)
    return x;
  m = frexp(x, &e);
  /* Moves M to about [0.707, 1.414), centred on 1, so S stays below 0.172 in magnitude. For 8.0,
     frexp's 0.5 and 4 become 1.0 and 3, and the result is just 3 ln 2. */
  if (m < 0.70710678118654752) {
    m *= 2.0;
    e--;
  }
  /* log m = 2 (s + s^3/3 + s^5/5 + ...), summed over odd I. */
  s = (m - 1.0) / (m + 1.0);
  s2 = s * s;
  sum = 0.0;
  term = s;
  for (i = 1; i < 40; i += 2) {
    sum += term / i;
    term *= s2;
  }
  return e * ln2_high + (2.0 * sum + e * ln2_low);
}

double log10(double x)
{
  return log(x) / 2.30258509299404568402;
}

/* X to an integer power by squaring. */
static double power_integer(double x, double n)
{
  double r = 1.0, p = x;
  int negative = n < 0.0;
  if (negative)
    n = -n;
  /* P holds x^(2^i) and is multiplied in where N has a 1 bit: for N = 5, R takes x, then x^4. */
  while (n > 0.0) {
    double half = floor(n * 0.5);
    if (n - 2.0 * half != 0.0)
      r *= p;
    p *= p;
    n = half;
  }
  return negative ? 1.0 / r : r;
}

/* Zero to a negative power has no value: a domain error, as C90 has it
   (C99 calls it a pole error and sets ERANGE).  Finite X whose power
   overflows or underflows sets ERANGE. */
double pow(double x, double y)
{
  double yi, r;
  int odd;
  if (y == 0.0)
    return 1.0;
  if (is_nan(x) || is_nan(y))
    return not_a_number();
  modf(y, &yi);
  /* From 2^53 up every double is an even integer. The size test must precede fmod, which would set
     EDOM for an infinite Y. */
  odd = yi == y && fabs(y) < 9007199254740992.0 && fmod(y, 2.0) != 0.0;
  if (x == 0.0) {
    if (y > 0.0)
      return odd ? x : 0.0;
    errno = EDOM;
    return odd && bits_of(x) >> 63 ? -__huge_val : __huge_val;
  }
  /* Integer powers this small take at most ten squarings and handle a negative X without a
     logarithm. */
  if (yi == y && fabs(y) < 1024.0) {
    r = power_integer(x, y);
  } else if (x < 0.0) {
    if (yi != y) {
      errno = EDOM;
      return not_a_number();
    }
    r = odd ? -exp(y * log(-x)) : exp(y * log(-x));
  } else {
    r = exp(y * log(x));
  }
  if (fabs(x) != __huge_val && (r == 0.0 || fabs(r) == __huge_val))
    errno = ERANGE;
  return r;
}

/* pi/2 in three parts for the reduction of arguments */
static const double pio2_1 = 1.57079632673412561417e+00;
static const double pio2_2 = 6.07710050650619224932e-11;
static const double pio2_3 = 2.02226624879595063154e-21;

static double sin_kernel(double x)
{
  double x2 = x * x, term = x, sum = x;
  int i;
  for (i = 2; i < 26; i += 2) {
    term *= -x2 / (i * (i + 1));
    sum += term;
  }
  return sum;
}

static double cos_kernel(double x)
{
  double x2 = x * x, term = 1.0, sum = 1.0;
  int i;
  for (i = 1; i < 26; i += 2) {
    term *= -x2 / (i * (i + 1));
    sum += term;
  }
  return sum;
}

/* x = n pi/2 + r with |r| <= pi/4; returns n mod 4. */
static int reduce(double x, double *r)
{
  /* N is the nearest multiple of pi/2. Using floor for the remainder keeps the quadrant in 0 to 3
     for negative N too: -1 gives 3. */
  double n = floor(x / 1.57079632679489661923 + 0.5);
  *r = ((x - n * pio2_1) - n * pio2_2) - n * pio2_3;
  return (int) (n - 4.0 * floor(n * 0.25));
}

double sin(double x)
{
  double r;
  if (is_nan(x) || fabs(x) == __huge_val)
    return not_a_number();
  switch (reduce(x, &r)) {
  case 0: return sin_kernel(r);
  case 1: return cos_kernel(r);
  case 2: return -sin_kernel(r);
  default: return -cos_kernel(r);
  }
}

double cos(double x)
{
  double r;
  if (is_nan(x) || fabs(x) == __huge_val)
    return not_a_number();
  switch (reduce(x, &r)) {
  case 0: return cos_kernel(r);
  case 1: return -sin_kernel(r);
  case 2: return -cos_kernel(r);
  default: return sin_kernel(r);
  }
}

double tan(double x)
{
  return sin(x) / cos(x);
}

double atan(double x)
{
  double a = fabs(x), r, x2, term, sum;
  int invert = a > 1.0, i;
  if (is_nan(x))
    return x;
  if (invert)
    a = 1.0 / a;
  /* halve the angle twice: |a| <= tan(pi/16) */
  a = a / (1.0 + sqrt(1.0 + a * a));
  a = a / (1.0 + sqrt(1.0 + a * a));
  x2 = a * a;
  term = a;
  sum = 0.0;
  for (i = 1; i < 40; i += 2) {
    sum += term / i;
    term *= -x2;
  }
  r = 4.0 * sum;
  if (invert)
    r = 1.57079632679489661923 - r;
  return x < 0.0 ? -r : r;
}

double atan2(double y, double x)
{
  double pi = 3.14159265358979323846;
  if (is_nan(x) || is_nan(y))
    return not_a_number();
  if (x == 0.0) {
    if (y == 0.0)
      return bits_of(x) >> 63 ? (bits_of(y) >> 63 ? -pi : pi) : y;
    return y > 0.0 ? pi / 2 : -pi / 2;
  }
  if (x > 0.0)
    return atan(y / x);
  /* Tests the sign bit rather than y < 0.0, so that a negative zero Y gives -pi. */
  if (bits_of(y) >> 63)
    return atan(y / x) - pi;
  return atan(y / x) + pi;
}

double asin(double x)
{
  if (x > 1.0 || x < -1.0) {
    errno = EDOM;
    return not_a_number();
  }
  /* The factored form avoids the cancellation of 1 - x * x near 1 and -1. A NaN passes the range
     test and atan2 returns NaN. */
  return atan2(x, sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x)
{
  if (x > 1.0 || x < -1.0) {
    errno = EDOM;
    return not_a_number();
  }
  return atan2(sqrt((1.0 - x) * (1.0 + x)), x);
}

double sinh(double x)
{
  double e;
  /* Near zero e - 1/e would cancel almost all its digits, so two series terms are used. */
  if (fabs(x) < 1e-5)
    return x + x * x * x / 6.0;
  e = exp(x);
  return overflow_checked(0.5 * (e - 1.0 / e));
}

double cosh(double x)
{
  double e = exp(x);
  return overflow_checked(0.5 * (e + 1.0 / e));
}

double tanh(double x)
{
  double e;
  /* Beyond 20 the difference from 1 is below half a unit in the last place, and exp(2x) is kept
     from overflowing. */
  if (x > 20.0)
    return 1.0;
  if (x < -20.0)
    return -1.0;
  if (fabs(x) < 1e-5)
    return x - x * x * x / 3.0;
  e = exp(2.0 * x);
  return (e - 1.0) / (e + 1.0);
}
