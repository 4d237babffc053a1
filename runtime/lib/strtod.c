/* runtime/lib/strtod.c: decimal and hexadecimal strings to double,
   correctly rounded, with infinities and NaNs. */
#include <stdlib.h>
#include <ctype.h>
#include <errno.h>
#include <string.h>
#include "runtime.h"

/* A decimal digit, without a call. */
#define DIGIT(c) ((c) >= '0' && (c) <= '9')

static int prefix_ignoring_case(const char *s, const char *word)
{
  for (; *word; s++, word++)
    if (tolower((unsigned char) *s) != *word)
      return 0;
  return 1;
}

/* The signed decimal exponent after the letter at P, added to *EXPONENT
   (saturating far beyond any representable value); returns the end of it,
   or P itself when no digit follows the letter and its sign. */
static const char *read_exponent(const char *p, long *exponent)
{
  const char *q = p + 1;
  int minus = 0;
  long x = 0;
  if (*q == '+' || *q == '-')
    minus = *q++ == '-';
  if (!DIGIT(*q))
    return p;
  while (DIGIT(*q)) {
    if (x < 100000)
      x = x * 10 + (*q - '0');
    q++;
  }
  *exponent += minus ? -x : x;
  return q;
}

static double hex_to_double(const char *p, char **end, int negative)
{
  unsigned long m = 0;
  long e = 0;
  int sticky = 0, digits = 0, any = 0;
  double r;
  for (;; p++) {
    int d = isdigit((unsigned char) *p) ? *p - '0'
            : isxdigit((unsigned char) *p) ? tolower((unsigned char) *p) - 'a' + 10 : -1;
    if (*p == '.' && !digits) {
      digits = 1;
      continue;
    }
    if (d < 0)
      break;
    any = 1;
    if (m >> 56) {
      sticky |= d != 0;
      if (!digits)
        e += 4;
    } else {
      m = m * 16 + (unsigned long) d;
      if (digits)
        e -= 4;
    }
  }
  if (*p == 'p' || *p == 'P')
    p = read_exponent(p, &e);
  if (end)
    *end = (char *) p;
  if (!any || m == 0)
    return negative ? -0.0 : 0.0;
  r = __binary_to_double(m, e, sticky);
  return negative ? -r : r;
}

double strtod(const char *s, char **end)
{
  const char *p = s;
  char digits[801];
  size_t count = 0;
  long exponent = 0;
  unsigned long w = 0;             /* the first 19 significant digits */
  int negative = 0, any = 0, dropped = 0, fraction;
  double r;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    p++;
  if (*p == '+' || *p == '-')
    negative = *p++ == '-';
  if ((*p == 'i' || *p == 'I') && prefix_ignoring_case(p, "inf")) {
    p += prefix_ignoring_case(p, "infinity") ? 8 : 3;
    if (end)
      *end = (char *) p;
    r = 1e308 * 10.0;
    return negative ? -r : r;
  }
  if ((*p == 'n' || *p == 'N') && prefix_ignoring_case(p, "nan")) {
    p += 3;
    if (*p == '(') {
      const char *q = p + 1;
      while (isalnum((unsigned char) *q) || *q == '_')
        q++;
      if (*q == ')')
        p = q + 1;
    }
    if (end)
      *end = (char *) p;
    r = 0.0;
    r = r / r;
    return negative ? -r : r;
  }
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      (isxdigit((unsigned char) p[2]) || (p[2] == '.' && isxdigit((unsigned char) p[3]))))
    return hex_to_double(p + 2, end, negative);
  /* Significant digits go to DIGITS (800 at most: more only break
     ties); leading zeros only move the exponent. */
  while (*p == '0') {
    p++;
    any = 1;
  }
  for (fraction = 0;; fraction = 1) {
    for (; DIGIT(*p); p++) {
      any = 1;
      if (count < 19)
        w = w * 10 + (unsigned long) (*p - '0');
      if (count < 800) {
        digits[count++] = *p;
        exponent -= fraction;
      } else {
        dropped |= *p != '0';
        exponent += 1 - fraction;
      }
    }
    if (fraction || *p != '.')
      break;
    p++;
    if (count == 0)
      for (; *p == '0'; p++) {
        any = 1;
        exponent--;
      }
  }
  if (!any) {
    if (end)
      *end = (char *) s;
    return 0.0;
  }
  if (*p == 'e' || *p == 'E')
    p = read_exponent(p, &exponent);
  if (end)
    *end = (char *) p;
  if (dropped && count == 800) {
    digits[count++] = '1';         /* the lost digits only break ties */
    exponent--;
  }
  if (count <= 19 && exponent >= -330 && exponent <= 330) {
    r = count ? __small_decimal_to_double(w, exponent) : 0.0;
    if (negative)
      r = -r;
  } else {
    r = __decimal_to_double(digits, count, exponent, negative);
  }
  if (count && (r == 0.0 || (r < 2.2250738585072014e-308 && r > -2.2250738585072014e-308))) {
    errno = ERANGE;                /* underflow: zero or a subnormal result */
  } else if (r - r != 0.0) {
    errno = ERANGE;
  }
  return r;
}
