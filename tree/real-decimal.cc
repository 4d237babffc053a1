/* tree/real-decimal.cc: decimal and hexadecimal text to reals of the
   target's formats and reals to decimal text, in the software format. */
#include "tree/tree.h"
#include "tree/real-internal.h"

/* 10^(2^k) for k = 12 down to 0, and their reciprocals, each the exact
   value rounded to nearest (ties to even) to the 80-bit significand. */
enum { pow10_count = 13, pow10_ten = 12, pow10_16 = 8 };
static const uint16_t pow10_positive[pow10_count][e_words] = {
  {0xc94c, 0x979a, 0x8a20, 0x5202, 0xc460, 0x7525},   /* 10^4096 */
  {0xa74d, 0x5de4, 0xc53d, 0x3b5d, 0x9e8b, 0x5a92},   /* 10^2048 */
  {0x650d, 0x0c17, 0x8175, 0x7586, 0xc976, 0x4d48},   /* 10^1024 */
  {0xcc65, 0x91c6, 0xa60e, 0xa0ae, 0xe319, 0x46a3},   /* 10^512 */
  {0xddbc, 0xde8d, 0x9df9, 0xebfb, 0xaa7e, 0x4351},   /* 10^256 */
  {0xc66f, 0x8cdf, 0x80e9, 0x47c9, 0x93ba, 0x41a8},   /* 10^128 */
  {0x3cbf, 0xa6d5, 0xffcf, 0x1f49, 0xc278, 0x40d3},   /* 10^64 */
  {0xf020, 0xb59d, 0x2b70, 0xada8, 0x9dc5, 0x4069},   /* 10^32 */
  {0x0000, 0x0000, 0x0400, 0xc9bf, 0x8e1b, 0x4034},   /* 10^16 */
  {0x0000, 0x0000, 0x0000, 0x2000, 0xbebc, 0x4019},   /* 10^8 */
  {0x0000, 0x0000, 0x0000, 0x0000, 0x9c40, 0x400c},   /* 10^4 */
  {0x0000, 0x0000, 0x0000, 0x0000, 0xc800, 0x4005},   /* 10^2 */
  {0x0000, 0x0000, 0x0000, 0x0000, 0xa000, 0x4002},   /* 10^1 */
};
static const uint16_t pow10_negative[pow10_count][e_words] = {
  {0x2de4, 0x9fde, 0xd2ce, 0x04c8, 0xa6dd, 0x0ad8},   /* 10^-4096 */
  {0x4925, 0x2de4, 0x3436, 0x534f, 0xceae, 0x256b},   /* 10^-2048 */
  {0x87a6, 0xc0bd, 0xda57, 0x82a5, 0xa2a6, 0x32b5},   /* 10^-1024 */
  {0x7133, 0xd21c, 0xdb23, 0xee32, 0x9049, 0x395a},   /* 10^-512 */
  {0xfa91, 0x1939, 0x637a, 0x4325, 0xc031, 0x3cac},   /* 10^-256 */
  {0xac7d, 0xe4a0, 0x64bc, 0x467c, 0xddd0, 0x3e55},   /* 10^-128 */
  {0x3f24, 0xe9a5, 0xa539, 0xea27, 0xa87f, 0x3f2a},   /* 10^-64 */
  {0x67de, 0x94ba, 0x4539, 0x1ead, 0xcfb1, 0x3f94},   /* 10^-32 */
  {0x4c2f, 0xe15b, 0xc44d, 0x94be, 0xe695, 0x3fc9},   /* 10^-16 */
  {0xfdc2, 0xcefc, 0x8461, 0x7711, 0xabcc, 0x3fe4},   /* 10^-8 */
  {0xd3c3, 0x652b, 0xe219, 0x1758, 0xd1b7, 0x3ff1},   /* 10^-4 */
  {0x3d71, 0xd70a, 0x70a3, 0x0a3d, 0xa3d7, 0x3ff8},   /* 10^-2 */
  {0xcccd, 0xcccc, 0xcccc, 0xcccc, 0xcccc, 0x3ffb},   /* 10^-1 */
};

/* Limits of decimal input and output. */
enum {
  decimal_exponent_max = 4932,     /* above: an infinity */
  decimal_exponent_min = -4956,    /* below: zero */
  exponent_digits_limit = 999999,  /* exponent digits stop once above this */
  max_fraction_digits = 23,
};

/* The working text of etoasc; the caller's buffer gets a copy without
   the leading blanks. */
static char decimal_text_buffer[64];

/* Digit values: '0'-'9', 'a'-'f', 'A'-'F'; -1 for every other byte. */
struct digit_table {
  signed char value[256];
};
static constexpr digit_table make_digit_table(void)
{
  digit_table t{};
  for (int i = 0; i < 256; i++)
    t.value[i] = -1;
  for (int i = 0; i < 10; i++)
    t.value['0' + i] = (signed char) i;
  for (int i = 0; i < 6; i++) {
    t.value['a' + i] = (signed char) (10 + i);
    t.value['A' + i] = (signed char) (10 + i);
  }
  return t;
}
static constexpr digit_table digit_values = make_digit_table();

static int digit_value(char c)
{
  return digit_values.value[(unsigned char) c];
}

/* x = x * 10 on the significand (x*2 + x*8), exponent unchanged. */
static void ei_times_ten(uint16_t *x)
{
  uint16_t eight[ei_words];
  ei_shift_up_1(x);
  for (int i = 0; i < ei_words; i++)
    eight[i] = x[i];
  ei_shift_up_1(eight);
  ei_shift_up_1(eight);
  ei_add_significands(eight, x);
}

/* ---- Text to real ---- */

enum parse_outcome { parse_number, parse_zero, parse_infinity, parse_nan };

/* The state of one parse.  The fraction's trailing zeros, which the
   parse skips, are the characters from zeros_begin to zeros_end. */
struct parse_state {
  const char *s;
  int base;
  uint16_t yy[ei_words];
  int64_t lost;
  int negative;
  int64_t nexp;    /* decimal (base 10) or binary (base 16) adjustment */
  int64_t exp;     /* the exponent written after 'e' or 'p' */
  const char *zeros_begin, *zeros_end;
};

static char char_at(const parse_state *ps, const char *p)
{
  return p >= ps->zeros_begin && p < ps->zeros_end ? 'z' : *p;
}

static bool ends_number(char c)
{
  return c == 0 || c == '\n' || c == '\r' || c == ' ' || c == ',';
}

/* At the first digit after the point: checks what follows the fraction
   digits and marks the fraction's trailing zeros to be skipped. */
static bool mark_trailing_zeros(parse_state *ps)
{
  const char *q = ps->s;
  while (digit_value(*q) >= 0 && (ps->base == 16 || digit_value(*q) < 10))
    q++;
  char after = *q;
  bool exponent = ps->base == 10 ? after == 'e' || after == 'E'
                                 : after == 'p' || after == 'P';
  if (!exponent && !ends_number(after))
    return false;
  const char *z = q;
  while (z > ps->s && z[-1] == '0')
    z--;
  ps->zeros_begin = z;
  ps->zeros_end = q;
  return true;
}

/* Takes one digit into the working significand, or drops it once the
   significand has grown into its high guard word. */
static void take_digit(parse_state *ps, int k, bool after_point)
{
  int step = ps->base == 16 ? 4 : 1;
  if (ps->yy[2] != 0) {
    ps->lost |= k;
    if (!after_point)
      ps->nexp -= step;
    return;
  }
  if (after_point)
    ps->nexp += step;
  if (ps->base == 16)
    ei_shift(ps->yy, 4);
  else
    ei_times_ten(ps->yy);
  uint16_t digit[ei_words] = {0, 0, 0, 0, 0, 0, 0, (uint16_t) k, 0};
  ei_add_significands(digit, ps->yy);
}

/* Reads the exponent after 'e' or 'p' at ps->s. */
static parse_outcome read_exponent(parse_state *ps)
{
  bool zero = true;
  for (int i = 0; i < ei_words; i++)
    if (ps->yy[i] != 0)
      zero = false;
  if (zero)
    return parse_zero;
  const char *p = ps->s + 1;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    p++;
  }
  if (*p == '+')
    p++;
  int64_t exp = 0;
  while (*p >= '0' && *p <= '9') {
    exp = exp * 10 + (*p++ - '0');
    if (exp > exponent_digits_limit)
      break;
  }
  ps->exp = negative ? -exp : exp;
  if (ps->base == 10 && ps->exp > decimal_exponent_max)
    return parse_infinity;
  if (ps->base == 10 && ps->exp < decimal_exponent_min)
    return parse_zero;
  return parse_number;
}

/* Scans the digits, point, sign and exponent into ps. */
static parse_outcome scan_number(parse_state *ps)
{
  bool point = false, sign_seen = false, trail_done = false;
  int prec = 0;
  for (;; ps->s++) {
    char c = char_at(ps, ps->s);
    int k = digit_value(c);
    if (k >= 0 && k < ps->base) {
      if (k == 0 && prec == 0 && !point)
        continue;   /* a leading zero */
      if (point && !trail_done) {
        if (!mark_trailing_zeros(ps))
          return parse_nan;
        trail_done = true;
        if (char_at(ps, ps->s) == 'z')
          continue;
      }
      take_digit(ps, k, point);
      prec++;
      continue;
    }
    switch (c) {
    case 'z':
      continue;
    case 'e': case 'E': case 'p': case 'P':
      return read_exponent(ps);
    case '.':
      if (point)
        return parse_nan;
      point = true;
      continue;
    case '-': case '+':
      if (sign_seen)
        return parse_nan;
      sign_seen = true;
      if (c == '-')
        ps->negative = 1;
      continue;
    case 'i': case 'I':
      return parse_infinity;
    default:
      if (ends_number(c))
        return parse_number;
      return parse_nan;
    }
  }
}

/* Internal form of an e-type table entry. */
static void unpack_power(const uint16_t *e, uint16_t *x)
{
  e_unpack(e, x);
}

/* Applies 10^nexp (nexp nonzero) to the 80-bit-rounded yy of exponent
   *e.  A negative power beyond 10^-4096 is first divided by 10^4096,
   repeatedly, and a positive power beyond the format's range (reached
   only through long digit strings) is first multiplied by 10^4096, so
   that the product of table entries never overflows or loses bits. */
static void apply_power_of_ten(parse_state *ps, int64_t nexp, int64_t *e)
{
  uint16_t p[ei_words];
  uint64_t n = nexp < 0 ? 0 - (uint64_t) nexp : (uint64_t) nexp;
  unpack_power(pow10_positive[0], p);
  while (n > 4096 && nexp < 0) {
    *e -= p[1];
    ps->lost = ei_divide_significands(p, ps->yy);
    *e += e_exponent_bias;
    n -= 4096;
  }
  while (n > decimal_exponent_max && nexp > 0) {
    *e += p[1];
    ps->lost = ei_multiply_significands(p, ps->yy);
    *e -= e_exponent_bias - 1;
    n -= 4096;
  }
  uint16_t power[e_words];
  e_copy(e_one_value, power);
  for (int k = 0; k < pow10_count; k++)
    if (n & ((uint64_t) 1 << k))
      emul(pow10_positive[pow10_ten - k], power, power);
  unpack_power(power, p);
  if (nexp < 0) {
    *e -= p[1];
    ps->lost = ei_divide_significands(p, ps->yy);
    *e += e_exponent_bias;
  } else {
    *e += p[1];
    ps->lost = ei_multiply_significands(p, ps->yy);
    *e -= e_exponent_bias - 1;
  }
}

/* The scanned significand and exponents as a biased exponent (for the
   80-bit format) with yy ready for the final rounding. */
static parse_outcome scale_number(parse_state *ps, int64_t *e)
{
  uint16_t *yy = ps->yy;
  if (ps->base == 16) {
    int k = enormlz(yy);
    if (k > 80)
      return parse_zero;
    *e = e_integer_exponent - k + ps->exp - ps->nexp;
    if (*e > e_exponent_max)
      return parse_infinity;
    if (*e < -80)
      return parse_zero;
    if (*e < 0) {
      ps->lost |= ei_shift(yy, *e);
      *e = 0;
    }
    yy[1] = (uint16_t) *e;
    return parse_number;
  }
  int64_t nexp = ps->exp - ps->nexp;
  while (nexp > 0 && yy[2] == 0) {
    uint16_t t[ei_words];
    for (int i = 0; i < ei_words; i++)
      t[i] = yy[i];
    ei_times_ten(t);
    if (t[2] != 0)
      break;
    for (int i = 0; i < ei_words; i++)
      yy[i] = t[i];
    nexp--;
  }
  int k = enormlz(yy);
  if (k > 80)
    return parse_zero;
  ei_normalize_and_round(yy, ps->lost, 0, e_integer_exponent - k, 1);
  ps->lost = 0;
  *e = yy[1];
  if (nexp != 0)
    apply_power_of_ten(ps, nexp, e);
  return parse_number;
}

/* Writes the rounded result in the format of its precision. */
static void write_parsed(uint16_t *yy, uint16_t *out, int precision)
{
  switch (precision) {
  case 80: e_pack(yy, out); break;
  case 64: ei_to_xf(yy, out); break;
  case 53: ei_to_df(yy, out); break;
  case 24: ei_to_sf(yy, out); break;
  default: internal_error_at("real-decimal", "e_parse_text");
  }
}

/* Parses decimal or hexadecimal (0x, binary exponent p) text, rounding
   once to `precision` bits (24, 53, 64 or 80), and writes SF, DF, XF
   words or an e-type value.  Malformed text gives the default NaN. */
void e_parse_text(const char *text, uint16_t *out, int precision)
{
  while (*text == ' ')
    text++;
  parse_state ps;
  memset(&ps, 0, sizeof ps);
  ps.s = text;
  ps.base = 10;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    ps.base = 16;
    ps.s += 2;
  }
  int saved = rounding_precision;
  rounding_precision = 80;

  int64_t e = 0;
  parse_outcome outcome = scan_number(&ps);
  if (outcome == parse_number)
    outcome = scale_number(&ps, &e);
  uint16_t *yy = ps.yy;
  switch (outcome) {
  case parse_number:
    if (precision == 53)
      e -= e_exponent_bias - 1023;
    else if (precision == 24)
      e -= e_exponent_bias - 127;
    rounding_precision = precision;
    ei_normalize_and_round(yy, ps.lost, 0, e, 1);
    break;
  case parse_zero:
    ei_clear(yy);
    break;
  case parse_infinity:
    ei_clear(yy);
    yy[1] = e_exponent_max;
    break;
  case parse_nan:
    ei_set_nan(yy);
    break;
  }
  rounding_precision = saved;
  yy[0] = ps.negative ? 0xffff : 0;
  write_parsed(yy, out, precision);
}

void asctoe_sf(const char *text, uint16_t *words)
{
  e_parse_text(text, words, 24);
}

void asctoe_df(const char *text, uint16_t *words)
{
  e_parse_text(text, words, 53);
}

void asctoe_xf(const char *text, uint16_t *words)
{
  e_parse_text(text, words, 64);
}

void asctoe(const char *text, uint16_t *e)
{
  e_parse_text(text, e, 80);
}

ereal_value real_parse_for_mode(const char *text, machine_mode mode)
{
  uint16_t words[e_words], e[e_words];
  switch (mode) {
  case HFmode:
  case SFmode:
    asctoe_sf(text, words);
    e_from_sf(words, e);
    break;
  case DFmode:
    asctoe_df(text, words);
    e_from_df(words, e);
    break;
  case XFmode:
  case TFmode:
    asctoe_xf(text, words);
    e_from_xf(words, e);
    break;
  default:
    asctoe(text, e);
    break;
  }
  return ereal_from_words(e);
}

/* ---- Real to text ---- */

void ei_remainder(uint16_t *den, uint16_t *num)
{
  int64_t ld = (int64_t) den[1] - enormlz(den);
  int64_t ln = (int64_t) num[1] - enormlz(num);
  ei_clear(significand_scratch);
  while (ln >= ld) {
    uint16_t bit = 0;
    if (ei_compare_significands(den, num) <= 0) {
      ei_subtract_significands(den, num);
      bit = 1;
    }
    ei_shift_up_1(significand_scratch);
    significand_scratch[8] |= bit;
    ei_shift_up_1(num);
    ln--;
  }
  ei_normalize_and_round(num, 0, 0, ln, 0);
}

void e_floor(const uint16_t *x, uint16_t *y)
{
  /* Masks that keep the bits at and above bit n of a word. */
  static const uint16_t keep_mask[17] = {
    0xffff, 0xfffe, 0xfffc, 0xfff8, 0xfff0, 0xffe0, 0xffc0, 0xff80,
    0xff00, 0xfe00, 0xfc00, 0xf800, 0xf000, 0xe000, 0xc000, 0x8000, 0x0000,
  };
  int e = (x[5] & 0x7fff) - (e_exponent_bias - 1);
  if (e <= 0) {
    e_clear(y);
    return;
  }
  int n = 80 - e;
  e_copy(x, y);
  if (n > 0) {
    uint16_t *p = y;
    for (; n >= 16; n -= 16)
      *p++ = 0;
    *p &= keep_mask[n];
  }
  if (e_sign_p(x))
    for (int i = 0; i < 5; i++)
      if (y[i] != x[i]) {
        esub(e_one_value, y, y);
        break;
      }
}

/* The first six words of an internal value read as an e-type value
   compare equal to zero: the digit loops' test for a zero remainder. */
static bool remainder_zero_p(const uint16_t *x)
{
  return e_compare(x, e_zero_value) == 0;
}

/* u = u / 10^m with the strip of trailing decimal zeros: the exact
   quotients of the integer significand by 10^16, 10^8, ..., 10. */
static int64_t strip_decimal_zeros(uint16_t *u)
{
  int64_t expon = 0;
  for (int k = pow10_16, m = 16; k < pow10_count; k++, m /= 2) {
    uint16_t q[e_words], f[e_words];
    ediv(pow10_positive[k], u, q);
    e_floor(q, f);
    bool integral = true;
    for (int i = 0; i < 5; i++)
      if (f[i] != q[i])
        integral = false;
    if (integral) {
      e_copy(q, u);
      expon += m;
    }
  }
  return expon;
}

/* y > 1: y becomes y / 10^(stripped zeros) and t the power of ten with
   1 <= y / t < 10; answers the decimal exponent so far. */
static int64_t scale_above_one(uint16_t *y, uint16_t *t)
{
  uint16_t u[e_words], ten[e_words];
  e_copy(y, u);
  u[5] = e_integer_exponent;
  int64_t expon = strip_decimal_zeros(u);
  u[5] = (uint16_t) (u[5] + y[5] - e_integer_exponent);
  e_copy(u, y);
  e_copy(pow10_positive[pow10_ten], ten);
  for (int k = 0, m = 4096; k < pow10_count && e_compare(ten, u) <= 0;
       k++, m /= 2)
    if (e_compare(pow10_positive[k], u) <= 0) {
      ediv(pow10_positive[k], u, u);
      emul(pow10_positive[k], t, t);
      expon += m;
    }
  return expon;
}

/* y < 1 and normal: multiplies y by ten while that is exact and keeps
   it below 1; answers the count (negative). */
static int64_t pad_decimal_zeros(uint16_t *y)
{
  uint16_t w[ei_words], u[ei_words];
  int64_t expon = 0;
  e_unpack(y, w);
  for (int i = 0; i < 24; i++) {
    if (w[8] & 7)
      break;
    for (int j = 0; j < ei_words; j++)
      u[j] = w[j];
    ei_shift_down_1(u);
    ei_shift_down_1(u);
    ei_add_significands(w, u);
    u[1] = (uint16_t) (w[1] + 3);
    while (u[2] != 0) {
      ei_shift_down_1(u);
      u[1]++;
    }
    if (u[8] != 0 || u[1] > e_exponent_bias - 1)
      break;
    for (int j = 0; j < ei_words; j++)
      w[j] = u[j];
    expon--;
  }
  e_pack(w, y);
  return expon;
}

/* y < 1: t becomes the power of ten with 1 <= y / t < 10 (as far as
   the table reaches); answers the decimal exponent so far. */
static int64_t scale_below_one(uint16_t *y, uint16_t *t)
{
  int64_t expon = 0;
  if ((y[5] & 0x7fff) == 0) {
    while (!(y[4] & 0x8000)) {
      emul(pow10_positive[pow10_ten], y, y);
      expon--;
    }
  } else
    expon = pad_decimal_zeros(y);
  uint16_t w[e_words];
  e_copy(y, w);
  e_copy(e_one_value, t);
  for (int k = 0, m = 4096; k < pow10_count && e_compare(e_one_value, w) > 0;
       k++, m /= 2)
    if (e_compare(pow10_negative[k], w) >= 0) {
      emul(pow10_positive[k], w, w);
      emul(pow10_positive[k], t, t);
      expon -= m;
    }
  ediv(t, e_one_value, t);
  return expon;
}

/* Rounds the digit text ending with the rounding digit at *last (which
   is removed) and answers the change of the decimal exponent. */
static int round_digit_text(char *last, const uint16_t *remainder)
{
  char k = *last;
  if (k <= '4')
    return 0;
  char *kept = last - 1;
  if (*kept == '.')
    kept--;
  if (k == '5' && remainder_zero_p(remainder) && ((*kept - '0') & 1) == 0)
    return 0;   /* an exact tie to the even digit */
  char *p = last - 1;
  for (; *p != '.'; p--) {
    if (*p < '9') {
      (*p)++;
      return 0;
    }
    *p = '0';
  }
  p--;
  (*p)++;
  if (*p > '9') {
    *p = '1';
    return 1;
  }
  return 0;
}

/* The text of a value that has no digits (NaNs, infinities, a nonzero
   exponent without its leading bit), or null.  y has its sign cleared. */
static const char *special_text(const uint16_t *x, const uint16_t *y,
                                int negative)
{
  if (e_nan_p(x))
    return " NaN ";
  if ((y[5] & 0x7fff) == e_exponent_max)
    return negative ? " -Infinity " : " Infinity ";
  if ((y[5] & 0x7fff) != 0 && !(y[4] & 0x8000)) {
    mtherr("etoasc", 1);
    return "NaN";
  }
  return nullptr;
}

/* Writes the sign, the digit, the point and ndigs digits of yi / ti,
   rounds them and appends the exponent. */
static void write_digits(char *s, uint16_t *ti, uint16_t *yi, int digit,
                         int64_t expon, int ndigs, int negative)
{
  *s++ = negative ? '-' : ' ';
  if (ndigs < 0)
    ndigs = 0;
  if (ndigs > max_fraction_digits)
    ndigs = max_fraction_digits;
  if (digit == 10) {
    *s++ = '1';
    *s++ = '.';
    if (ndigs > 0) {
      *s++ = '0';
      ndigs--;
    }
    expon++;
  } else {
    *s++ = (char) ('0' + digit);
    *s++ = '.';
  }
  for (int k = 0; k <= ndigs; k++) {
    ei_times_ten(yi);
    ei_remainder(ti, yi);
    *s++ = (char) ('0' + significand_scratch[8]);
  }
  s--;   /* the rounding digit */
  expon += round_digit_text(s, yi);
  snprintf(s, decimal_text_buffer + sizeof decimal_text_buffer - s, "e%d",
           (int) expon);
}

/* Writes the value as one digit, a point, `ndigs` digits and "e" with
   the decimal exponent, rounding the digits to nearest. */
void etoasc(const uint16_t *x, char *text, int ndigs)
{
  int saved = rounding_precision;
  uint16_t y[e_words], t[e_words];
  e_copy(x, y);
  int negative = e_sign_p(y);
  y[5] &= 0x7fff;
  const char *special = special_text(x, y, negative);
  if (special)
    strcpy(decimal_text_buffer, special);
  else {
    rounding_precision = 80;
    int64_t expon = 0;
    e_copy(e_one_value, t);
    if (e_compare(y, e_zero_value) != 0) {
      int cmp = e_compare(y, e_one_value);
      if (cmp == -2)
        internal_error_at("real-decimal", "etoasc");
      if (cmp > 0)
        expon = scale_above_one(y, t);
      else if (cmp < 0)
        expon = scale_below_one(y, t);
    }
    /* The first nonzero digit. */
    uint16_t yi[ei_words], ti[ei_words];
    e_unpack(t, ti);
    e_unpack(y, yi);
    ei_remainder(ti, yi);
    int digit = significand_scratch[8];
    while (digit == 0 && !remainder_zero_p(yi)) {
      ei_times_ten(yi);
      ei_remainder(ti, yi);
      digit = significand_scratch[8];
      expon--;
    }
    write_digits(decimal_text_buffer, ti, yi, digit, expon, ndigs, negative);
  }
  rounding_precision = saved;
  const char *p = decimal_text_buffer;
  while (*p == ' ')
    p++;
  strcpy(text, p);
}

void real_decimal_text(char *buffer, ereal_value a)
{
  etoasc(a.word, buffer, 20);
}

void real_debug_print(ereal_value a)
{
  char buffer[real_decimal_text_size];
  real_decimal_text(buffer, a);
  fprintf(stderr, "%s", buffer);
}
