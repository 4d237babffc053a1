/* runtime/lib/format.c: the printf core: flags, width, precision and every
   C90 conversion, floating values through their exact decimal digits. */
#include <string.h>
#include "runtime.h"

/* Turns a format string and its arguments into bytes for a stream or a bounded string. __format
   parses each conversion into a struct spec and fetches its argument. Integers become digits
   directly; floating values are split into mantissa and exponent, turned into decimal or
   hexadecimal digits, rounded and laid out. Both then reach put_field, which pads them and passes
   them to the byte writers. Floating conversions share two static buffers, so one must finish
   before the next begins. */
static void put_bytes(struct __sink *s, const char *p, size_t n)
{
  if (s->stream) {
    fwrite(p, 1, n, s->stream);
  } else if (s->room > 1) {
    /* One byte of room is held back for a terminator, which is not written here: room 5 takes at
       most 4 bytes, and at room 1 nothing more is stored. */
    size_t k = n < s->room - 1 ? n : s->room - 1, i;
    char *to = s->string;
    if (k > 16)
      memcpy(to, p, k);
    else
      for (i = 0; i < k; i++)
        to[i] = p[i];
    s->string += k;
    s->room -= k;
  }
  /* Counts the whole run even when the string had no space for it, so the final result is the
     length the full text needs. */
  s->written += n;
}

static void put_byte(struct __sink *s, int c)
{
  if (s->stream) {
    fputc(c, s->stream);
  } else if (s->room > 1) {
    *s->string++ = (char) c;
    s->room--;
  }
  s->written++;
}

static void put_repeated(struct __sink *s, int c, long n)
{
  static const char spaces[] = "                                ";
  static const char zeros[] = "00000000000000000000000000000000";
  const char *run = c == ' ' ? spaces : c == '0' ? zeros : 0;
  if (!run) {
    for (; n > 0; n--)
      put_byte(s, c);
    return;
  }
  /* Full runs of 32 and then the remainder: 70 goes out as 32, 32 and 6. A zero or negative count
     writes nothing. */
  for (; n > 0; n -= 32)
    put_bytes(s, run, n < 32 ? (size_t) n : 32);
}

/* One conversion's flags, width and precision. */
struct spec {
  int minus, plus, space, alternate, zero;
  long width, precision;     /* precision -1: none */
  int length;                /* 'h', 'l', 'L' or 0 */
  int conversion;
};

/* Writes PREFIX and BODY padded to the width: zeros go between them. */
static void put_field(struct __sink *s, const struct spec *sp, const char *prefix,
                      const char *body, size_t body_length, long zeros)
{
  size_t prefix_length = prefix[0] ? strlen(prefix) : 0;
  /* ZEROS are digits demanded by the precision and count as part of the field. For %8.5d of 42 the
     body is 2 long and ZEROS is 3, which leaves 3 spaces of padding. */
  long pad = sp->width - (long) (prefix_length + body_length) - zeros;
  if (pad > 0 && !sp->minus && !sp->zero)
    put_repeated(s, ' ', pad);
  if (prefix_length)
    put_bytes(s, prefix, prefix_length);
  /* Zero padding follows the prefix so that the sign or 0x stays in front: %05d of -42 gives
     -0042. */
  if (pad > 0 && !sp->minus && sp->zero)
    put_repeated(s, '0', pad);
  if (zeros > 0)
    put_repeated(s, '0', zeros);
  put_bytes(s, body, body_length);
  if (pad > 0 && sp->minus)
    put_repeated(s, ' ', pad);
}

static void format_integer(struct __sink *s, struct spec *sp, unsigned long v, int negative)
{
  /* Digits come out lowest first, so they are stored backwards from the end of the buffer and P
     ends at the leading digit. */
  char buffer[80], *p = buffer + sizeof buffer, prefix[4];
  const char *digits = sp->conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  unsigned base = sp->conversion == 'o' ? 8 : (sp->conversion == 'x' || sp->conversion == 'X' ||
                                               sp->conversion == 'p') ? 16 : 10;
  long length, zeros = 0;
  int n = 0;
  if (base == 10) {
    /* Two digits a step. */
    static const char pairs[] = "00010203040506070809101112131415161718192021222324"
                                "25262728293031323334353637383940414243444546474849"
                                "50515253545556575859606162636465666768697071727374"
                                "75767778798081828384858687888990919293949596979899";
    while (v >= 10) {
      /* R is the last two digits doubled, an index into PAIRS. For 1234, q is 12 and r is 68,
         where "34" stands; the next step writes "12". */
      unsigned long q = v / 100, r = (v - q * 100) * 2;
      *--p = pairs[r + 1];
      *--p = pairs[r];
      v = q;
    }
    /* A value of zero stores no digit at all, leaving LENGTH 0 for the precision rules below. */
    if (v)
      *--p = (char) ('0' + v);
  } else {
    unsigned shift = base == 8 ? 3 : 4;
    while (v) {
      *--p = digits[v & (base - 1)];
      v >>= shift;
    }
  }
  length = buffer + sizeof buffer - p;
  if (negative)
    prefix[n++] = '-';
  else if (sp->plus && (sp->conversion == 'd' || sp->conversion == 'i'))
    prefix[n++] = '+';
  else if (sp->space && (sp->conversion == 'd' || sp->conversion == 'i'))
    prefix[n++] = ' ';
  /* Zero has no digits yet and gets no 0x, so %#x of 0 prints a plain 0. */
  if (sp->alternate && base == 16 && length) {
    prefix[n++] = '0';
    prefix[n++] = sp->conversion == 'X' ? 'X' : 'x';
  }
  prefix[n] = 0;
  if (sp->precision >= 0) {
    /* A precision sets the least number of digits and cancels the 0 flag. With %.0d a zero value
       therefore prints no digits. */
    sp->zero = 0;
    if (sp->precision > length)
      zeros = sp->precision - length;
  } else if (length == 0) {
    /* Without a precision, zero still needs its one digit. */
    zeros = 1;
  }
  /* Octal's alternate form needs a leading 0 only if the precision has not already supplied one:
     %#o of 8 gives 010, and %#.0o of 0 gives 0. */
  if (sp->alternate && base == 8 && zeros == 0 && (length == 0 || *p != '0'))
    zeros = 1;
  put_field(s, sp, prefix, p, (size_t) length, zeros);
}

/* Floating values: sign, class and exact digits. */
struct floating {
  int negative, infinite, nan;
  unsigned long mantissa;    /* value = mantissa x 2^exponent */
  long exponent;
  int mantissa_bits;         /* bits of the format's significand (53 or 64) */
};

static void decompose_double(double d, struct floating *f)
{
  unsigned long bits;
  long e;
  memcpy(&bits, &d, sizeof bits);
  f->negative = (int) (bits >> 63);
  e = (long) ((bits >> 52) & 0x7ff);
  f->mantissa = bits & 0xfffffffffffffUL;
  f->infinite = e == 0x7ff && !f->mantissa;
  f->nan = e == 0x7ff && f->mantissa;
  f->mantissa_bits = 53;
  if (e == 0) {
    /* Zero and subnormals have no implied top bit and count in units of 2^-1074, the same unit as
       the smallest normal numbers. */
    f->exponent = -1074;
  } else {
    /* Normal numbers leave their top bit implied. Taking the mantissa as an integer moves the
       exponent down by 52 more than the bias: 1.0 has e = 1023 and becomes 2^52 x 2^-52. */
    f->mantissa |= 1UL << 52;
    f->exponent = e - 1075;
  }
}

static void decompose_long_double(long double d, struct floating *f)
{
  unsigned char bytes[16];
  unsigned long e;
  /* Only ten bytes carry the value: eight of mantissa, then the 15-bit exponent and the sign. */
  memcpy(bytes, &d, 10);
  memcpy(&f->mantissa, bytes, 8);
  e = (unsigned long) bytes[8] | ((unsigned long) (bytes[9] & 0x7f) << 8);
  f->negative = bytes[9] >> 7;
  /* This format stores its top mantissa bit explicitly, so it is shifted out before testing
     whether the rest is zero. */
  f->infinite = e == 0x7fff && (f->mantissa << 1) == 0;
  f->nan = e == 0x7fff && (f->mantissa << 1) != 0;
  f->mantissa_bits = 64;
  /* The bias 16383 plus 63 fraction bits makes 16446. Exponent field 0 has the same scale as field
     1, hence -16445. */
  f->exponent = e == 0 ? -16445 : (long) e - 16446;
}

/* Must hold every digit of the smallest long double scale: a 64-bit mantissa times 5^16445 has
   about 11,514 digits. */
static char digit_buffer[12000];

/* Rounds the digit string D (value 0.D x 10^*POINT) to N digits, N may be
   zero or negative; returns the new digit count (digits beyond it are
   dropped) and may move *POINT when the rounding carries into a new digit. */
static long round_digits(char *d, long count, long n, long *point)
{
  int up;
  long i;
  if (n >= count)
    return count;
  /* The value is below a tenth of the last place kept, so it rounds to zero: 0.004 to one decimal
     has *POINT -2 and N -1. */
  if (n < 0)
    return 0;
  if (d[n] > '5') {
    up = 1;
  } else if (d[n] < '5') {
    up = 0;
  } else {
    up = 0;
    /* A 5 is an exact tie only if nothing but zeros follow it. The closing 1 from fast_digits is
       seen here and pushes the value above the tie. */
    for (i = n + 1; i < count; i++)
      if (d[i] != '0')
        up = 1;
    if (!up)
      up = n > 0 ? (d[n - 1] - '0') & 1 : 0;
  }
  count = n;
  if (!up)
    return count;
  for (i = n - 1; i >= 0; i--) {
    if (d[i] != '9') {
      d[i]++;
      return count;
    }
    d[i] = '0';
  }
  /* All nines: the value becomes 1 followed by zeros. */
  memmove(d + 1, d, (size_t) count);
  /* For 9.97 to one decimal, "99" becomes "00", then "100" with *POINT raised from 1 to 2, which
     lays out as 10.0. With N = 0 it turns 0.7 into 1. */
  d[0] = '1';
  (*point)++;
  return count + 1;
}

static char digit_at(const char *d, long count, long i)
{
  /* Positions outside the string are zeros: after the digits, where trailing zeros were dropped,
     and before them, where a small value has zeros behind the point. */
  return i >= 0 && i < count ? d[i] : '0';
}

/* Writes the fixed or exponent form of the digits into OUT (big enough). */
static long layout_fixed(char *out, const char *d, long count, long point, long precision,
                         int alternate)
{
  long n = 0, i;
  if (point <= 0)
    out[n++] = '0';
  for (i = 0; i < point; i++)
    out[n++] = digit_at(d, count, i);
  if (precision > 0 || alternate)
    out[n++] = '.';
  /* For 0.05 the digits are "5" and POINT is -1, so i = 0 reads position -1 as 0 and i = 1 reads
     the 5. */
  for (i = 0; i < precision; i++)
    out[n++] = digit_at(d, count, point + i);
  return n;
}

static long layout_exponent(char *out, const char *d, long count, long point, long precision,
                            int alternate, int upper)
{
  /* The digits mean 0.D, while this form shows one digit before the point, so the exponent is one
     less: 1234 has POINT 4 and prints e+03. Zero takes exponent 0. */
  long n = 0, i, x = count && d[0] != '0' ? point - 1 : 0;
  char e[24];
  int k = 0;
  out[n++] = digit_at(d, count, 0);
  if (precision > 0 || alternate)
    out[n++] = '.';
  for (i = 1; i <= precision; i++)
    out[n++] = digit_at(d, count, i);
  out[n++] = upper ? 'E' : 'e';
  out[n++] = x < 0 ? '-' : '+';
  if (x < 0)
    x = -x;
  do {
    e[k++] = (char) ('0' + x % 10);
    x /= 10;
  } while (x);
  /* The exponent has at least two digits. */
  if (k < 2)
    e[k++] = '0';
  while (k)
    out[n++] = e[--k];
  return n;
}

/* Drops trailing zeros of the fraction (and a bare point) for %g. */
static long strip_zeros(char *out, long n)
{
  long e = 0, end, i;
  while (e < n && out[e] != 'e' && out[e] != 'E')
    e++;
  /* Without a point the zeros belong to the integer part, so 100 must stay 100. */
  if (!memchr(out, '.', (size_t) e))
    return n;
  end = e;
  while (end > 0 && out[end - 1] == '0')
    end--;
  if (end > 0 && out[end - 1] == '.')
    end--;
  /* Closes the gap before the exponent, turning 1.500e+10 into 1.5e+10. */
  for (i = 0; e + i < n; i++)
    out[end + i] = out[e + i];
  return end + (n - e);
}

static char layout_buffer[12100];

static long format_hex_float(char *out, struct floating *f, long precision, int upper,
                             int alternate)
{
  const char *hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  unsigned long m = f->mantissa;
  long e = f->exponent, n = 0, fraction_digits, i;
  int lead, fraction_bits = f->mantissa_bits == 53 ? 52 : 63;
  char x[24];
  int k = 0;
  if (m == 0) {
    lead = 0;
    e = 0;
  } else if (f->mantissa_bits == 53 && !(m >> 52)) {
    lead = 0;                              /* subnormal: 0x0.xxxp-1022 */
    e = -1022;
  } else {
    /* Long doubles with a clear top bit are shifted up until the leading digit is 1, each step
       paid for in the exponent. */
    if (f->mantissa_bits == 64)
      while (!(m >> 63))
        m <<= 1, e--;
    lead = 1;
    e += fraction_bits;
  }
  m &= fraction_bits == 52 ? 0xfffffffffffffUL : 0x7fffffffffffffffUL;
  if (fraction_bits == 63) {
    /* The 63 bits below the leading one do not divide into hex digits; a zero bit added at the end
       makes them 16. */
    m <<= 1;                               /* 64 fraction bits: 16 hex digits */
    fraction_bits = 64;
  }
  fraction_digits = fraction_bits / 4;
  if (precision < 0) {
    /* With no precision given, the shortest exact form is used: trailing zero digits go, so 0.5
       prints as 0x1p-1. */
    precision = fraction_digits;
    while (precision > 0 && !((m >> ((fraction_digits - precision) * 4)) & 15))
      precision--;
  } else if (precision < fraction_digits) {
    long drop = (fraction_digits - precision) * 4;
    /* DROP is 64 when a long double keeps no fraction digits. C does not define a shift by the
       full width, so that case is handled apart here and below. */
    unsigned long rest = drop == 64 ? m : m & ((1UL << drop) - 1);
    unsigned long half = 1UL << (drop - 1);
    m = drop == 64 ? 0 : m >> drop;
    if (rest > half || (rest == half && (precision == 0 ? lead & 1 : m & 1)))
      m++;
    /* Rounding can carry out of the fraction into the leading digit: 1.5 with %.0a is a tie on an
       odd lead and becomes 0x2p+0. */
    if (precision == 0 ? m != 0 : (m >> (precision * 4)) != 0) {
      lead++;
      m &= precision == 0 ? 0 : (1UL << (precision * 4)) - 1;
    }
    m <<= drop == 64 ? 0 : drop;
    if (drop == 64)
      m = 0;
  }
  out[n++] = hex[lead];
  if (precision > 0 || alternate)
    out[n++] = '.';
  for (i = 0; i < precision; i++) {
    long shift = (fraction_digits - 1 - i) * 4;
    /* Digits wanted beyond the stored fraction are zeros. */
    out[n++] = shift >= 0 ? hex[(m >> shift) & 15] : '0';
  }
  out[n++] = upper ? 'P' : 'p';
  out[n++] = e < 0 ? '-' : '+';
  if (e < 0)
    e = -e;
  do {
    x[k++] = (char) ('0' + e % 10);
    e /= 10;
  } while (e);
  while (k)
    out[n++] = x[--k];
  return n;
}

/* The leading decimal digits of MANTISSA x 2^EXPONENT without big
   integers when the value is an integer below 2^64 or has at most 1100
   fraction bits: the integer part's digits, then the fraction's, nine at
   a time, from a fixed-point fraction of 32-bit limbs (binary point at the
   top limb) multiplied by 10^9.  The digits go to D as __exact_decimal
   writes them (value 0.D x 10^*POINT), exact up to one digit beyond the
   first NEED significant digits (NEED counts from the point when FIXED),
   with a final 1 standing for a non-zero rest; returns their count, or -1
   when the value is outside these ranges. */
#define FRACTION_LIMBS 36

static long fast_digits(unsigned long m, long e, int fixed, long need, char *d, long *point)
{
  unsigned long integer, limb[FRACTION_LIMBS];
  long count = 0, low, top, n, i, s = -e;
  char chunk[24];
  if (m == 0)
    return -1;
  if (e >= 0) {
    long bits = 0;
    unsigned long t = m;
    while (t) {
      bits++;
      t >>= 1;
    }
    if (bits + e > 64)
      return -1;
    integer = m << e;
    s = 0;
  } else {
    /* The limit is 1121 fraction bits. Doubles need at most 1074, so only long doubles can exceed
       it. */
    if (s > 32 * FRACTION_LIMBS - 31)
      return -1;
    integer = s < 64 ? m >> s : 0;
  }
  /* The integer part's digits. */
  n = 0;
  while (integer) {
    chunk[n++] = (char) ('0' + integer % 10);
    integer /= 10;
  }
  while (n)
    d[count++] = chunk[--n];
  *point = count;
  if (s == 0) {
    d[count] = 0;
    return count;
  }
  /* The fraction F = (M mod 2^s) / 2^s as LIMB[0..n) over 2^(32 n). */
  {
    /* R lines the binary point up with the top of the highest limb. For 0.5, s is 53, so there are
       2 limbs, r is 11 and limb[1] becomes 2^31, half of a full limb. */
    long limbs = (s + 31) / 32, r = limbs * 32 - s;
    unsigned long f = s < 64 ? m & ((1UL << s) - 1) : m;
    for (i = 0; i < limbs; i++)
      limb[i] = 0;
    /* F x 2^r has at most 64 + 31 bits: three limbs. */
    limb[0] = (f << r) & 0xffffffffUL;
    if (limbs > 1)
      limb[1] = (r ? (f >> (32 - r)) : (f >> 32)) & 0xffffffffUL;
    if (limbs > 2 && r)
      limb[2] = (f >> (64 - r)) & 0xffffffffUL;
    if (limbs > 2 && r == 0)
      limb[2] = 0;
    n = limbs;
    low = 0;
    top = limbs > 2 ? 2 : limbs - 1;
  }
  for (;;) {
    unsigned long carry = 0;
    long target = fixed ? *point + need + 1 : need + 1;
    /* 10^9 contains 2^9, so each multiplication clears low bits; limbs that have become zero leave
       the work. */
    while (low <= top && !limb[low])
      low++;
    if (low > top)
      break;                       /* the fraction is used up: exact */
    if (count > 0 && count >= target) {
      /* The fraction is known to be non-zero here. Without this mark round_digits could take a
         value just above a tie for the tie itself. */
      d[count++] = '1';
      break;
    }
    if (fixed && count == 0 && -*point > need + 1) {
      /* For %f of 1e-300, the first pass finds nine zeros, already past the seven places that
         matter, and the digits will round to zero. */
      d[count++] = '1';            /* far below the last digit asked for */
      break;
    }
    for (i = low; i <= top; i++) {
      unsigned long t = limb[i] * 1000000000UL + carry;
      limb[i] = t & 0xffffffffUL;
      carry = t >> 32;
    }
    if (top < n - 1) {             /* the carry stays in the fraction */
      if (carry)
        limb[++top] = carry;
      /* While the top limbs are still empty the product stays below the point, which means the
         next nine digits are zeros. */
      carry = 0;
    }
    /* CARRY (below 10^9) is the next nine digits. */
    if (count == 0 && carry == 0) {
      *point -= 9;
      continue;
    }
    for (i = 8; i >= 0; i--) {
      chunk[i] = (char) ('0' + carry % 10);
      carry /= 10;
    }
    for (i = 0; i < 9; i++) {
      /* Leading zeros are not stored but lower *POINT: 0.05 yields 050000000, so its digits start
         at the 5 with *POINT -1. */
      if (count == 0 && chunk[i] == '0') {
        (*point)--;
        continue;
      }
      d[count++] = chunk[i];
    }
  }
  while (count > 1 && d[count - 1] == '0')
    count--;
  d[count] = 0;
  return count;
}

static void format_floating(struct __sink *s, struct spec *sp, struct floating *f)
{
  int c = sp->conversion, upper = c == 'E' || c == 'F' || c == 'G' || c == 'A';
  char prefix[4];
  long precision = sp->precision < 0 ? 6 : sp->precision, count, point, n;
  char *d = digit_buffer, *out = layout_buffer;
  prefix[0] = f->negative ? '-' : sp->plus ? '+' : sp->space ? ' ' : 0;
  prefix[1] = 0;
  if (f->infinite || f->nan) {
    /* Infinities and NaNs are padded with spaces even under the 0 flag. */
    sp->zero = 0;
    put_field(s, sp, prefix, f->nan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"), 3, 0);
    return;
  }
  if (c == 'a' || c == 'A') {
    size_t k = strlen(prefix);
    /* 0x joins the sign in the prefix, so zero padding falls after both. */
    prefix[k] = '0';
    prefix[k + 1] = upper ? 'X' : 'x';
    prefix[k + 2] = 0;
    /* The raw precision is passed on, because -1 asks for the shortest exact form rather than 6
       digits. */
    n = format_hex_float(out, f, sp->precision, upper, sp->alternate);
    put_field(s, sp, prefix, out, (size_t) n, 0);
    return;
  }
  count = fast_digits(f->mantissa, f->exponent, c == 'f' || c == 'F',
                      c == 'f' || c == 'F' ? precision
                      : c == 'e' || c == 'E' ? precision + 1 : precision == 0 ? 1 : precision,
                      d, &point);
  if (count < 0) {
    point = __exact_decimal(f->mantissa, f->exponent, d, sizeof digit_buffer);
    count = (long) strlen(d);
  }
  if (count == 1 && d[0] == '0')
    point = 1;
  if (c == 'f' || c == 'F') {
    /* The digits to keep depend on where the point lies: 3.14159 with %.2f has POINT 1 and keeps
       3. */
    count = round_digits(d, count, point + precision, &point);
    n = layout_fixed(out, d, count, point, precision, sp->alternate);
  } else if (c == 'e' || c == 'E') {
    count = round_digits(d, count, precision + 1, &point);
    n = layout_exponent(out, d, count, point, precision, sp->alternate, upper);
  } else {
    long p = precision == 0 ? 1 : precision, x;
    /* Rounding comes before the choice of style because it can change the exponent: 999999.5 with
       %g rounds up to 1000000, x becomes 6 and the result is 1e+06. */
    count = round_digits(d, count, p, &point);
    x = count && d[0] != '0' ? point - 1 : 0;
    if (x < -4 || x >= p)
      n = layout_exponent(out, d, count, point, p - 1, sp->alternate, upper);
    else
      n = layout_fixed(out, d, count, point, p - 1 - x, sp->alternate);
    if (!sp->alternate)
      n = strip_zeros(out, n);
  }
  put_field(s, sp, prefix, out, (size_t) n, 0);
}

static long read_number(const char **p)
{
  long n = 0;
  while (**p >= '0' && **p <= '9')
    n = n * 10 + (*(*p)++ - '0');
  /* No digits read as 0, which makes a bare point in %.f a precision of 0. */
  return n;
}

int __format(struct __sink *s, const char *p, va_list ap)
{
  for (; *p; p++) {
    struct spec sp;
    if (*p != '%') {
      const char *q = p;
      /* Literal text up to the next % goes out in one call; P is left on its last byte for the
         loop to step past. */
      while (q[1] && q[1] != '%')
        q++;
      put_bytes(s, p, (size_t) (q - p + 1));
      p = q;
      continue;
    }
    memset(&sp, 0, sizeof sp);
    sp.precision = -1;
    for (p++;; p++) {
      if (*p == '-') sp.minus = 1;
      else if (*p == '+') sp.plus = 1;
      else if (*p == ' ') sp.space = 1;
      else if (*p == '#') sp.alternate = 1;
      else if (*p == '0') sp.zero = 1;
      else break;
    }
    if (*p == '*') {
      p++;
      sp.width = va_arg(ap, int);
      if (sp.width < 0) {
        /* A negative width from an argument means left alignment within its absolute value. */
        sp.minus = 1;
        sp.width = -sp.width;
      }
    } else {
      sp.width = read_number(&p);
    }
    if (*p == '.') {
      p++;
      if (*p == '*') {
        p++;
        sp.precision = va_arg(ap, int);
        if (sp.precision < 0)
          sp.precision = -1;
      } else {
        sp.precision = read_number(&p);
      }
    }
    while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'z' || *p == 'j' || *p == 't') {
      /* ll, z, j and t all count as l and fetch a long. */
      sp.length = *p == 'L' ? 'L' : *p == 'h' ? 'h' : 'l';
      p++;
    }
    if (sp.minus)
      sp.zero = 0;
    sp.conversion = *p;
    switch (*p) {
    case 'd': case 'i': {
      long v = sp.length == 'l' ? va_arg(ap, long) : (long) va_arg(ap, int);
      if (sp.length == 'h')
        v = (short) v;
      /* Negating as unsigned gives the right magnitude even for the most negative long, which has
         no positive counterpart. */
      format_integer(s, &sp, v < 0 ? 0 - (unsigned long) v : (unsigned long) v, v < 0);
      break;
    }
    case 'o': case 'u': case 'x': case 'X': {
      unsigned long v = sp.length == 'l' ? va_arg(ap, unsigned long)
                                         : (unsigned long) va_arg(ap, unsigned);
      if (sp.length == 'h')
        v = (unsigned short) v;
      format_integer(s, &sp, v, 0);
      break;
    }
    case 'p': {
      void *pointer = va_arg(ap, void *);
      sp.alternate = 1;
      if (pointer)
        format_integer(s, &sp, (unsigned long) pointer, 0);
      else
        put_field(s, &sp, "", "(nil)", 5, 0);
      break;
    }
    case 'c': {
      char c = (char) va_arg(ap, int);
      sp.zero = 0;
      put_field(s, &sp, "", &c, 1, 0);
      break;
    }
    case 's': {
      const char *str = va_arg(ap, const char *);
      size_t n;
      if (!str)
        str = "(null)";
      n = strlen(str);
      if (sp.precision >= 0 && (size_t) sp.precision < n)
        n = (size_t) sp.precision;
      sp.zero = 0;
      put_field(s, &sp, "", str, n, 0);
      break;
    }
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': {
      struct floating f;
      if (sp.length == 'L')
        decompose_long_double(va_arg(ap, long double), &f);
      else
        decompose_double(va_arg(ap, double), &f);
      format_floating(s, &sp, &f);
      break;
    }
    case 'n':
      if (sp.length == 'h')
        *va_arg(ap, short *) = (short) s->written;
      else if (sp.length == 'l')
        *va_arg(ap, long *) = (long) s->written;
      else
        *va_arg(ap, int *) = (int) s->written;
      break;
    case '%':
      put_byte(s, '%');
      break;
    default:
      /* The format ended inside a conversion. Returning here keeps the loop from stepping past the
         terminator. */
      if (!*p)
        return (int) s->written;
      /* An unknown conversion is echoed with its % and fetches no value of its own. */
      put_byte(s, '%');
      put_byte(s, (unsigned char) *p);
      break;
    }
  }
  return (int) s->written;
}
