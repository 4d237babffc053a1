/* tree/real.cc: software floating point in the extended e-type format:
   normalization and rounding, the four operations, comparison, integer
   conversions and the value-level operations on ereal_value. */
#include "tree/tree.h"
#include "tree/real-internal.h"

int rounding_precision = 80;
uint16_t significand_scratch[ei_words];

const uint16_t e_zero_value[e_words] = {0, 0, 0, 0, 0, 0};
const uint16_t e_one_value[e_words] = {0, 0, 0, 0, 0x8000, 0x3fff};

/* ---- Small e-type operations ---- */

void e_clear(uint16_t *x)
{
  for (int i = 0; i < e_words; i++)
    x[i] = 0;
}

void e_copy(const uint16_t *from, uint16_t *to)
{
  for (int i = 0; i < e_words; i++)
    to[i] = from[i];
}

void e_negate(uint16_t *x)
{
  x[5] ^= 0x8000;
}

int e_sign_p(const uint16_t *x)
{
  return (x[5] & 0x8000) != 0;
}

int e_nan_p(const uint16_t *x)
{
  if ((x[5] & 0x7fff) != 0x7fff)
    return 0;
  for (int i = 0; i < 5; i++)
    if (x[i] != 0)
      return 1;
  return 0;
}

int e_infinite_p(const uint16_t *x)
{
  return (x[5] & 0x7fff) == 0x7fff && !e_nan_p(x);
}

void e_set_infinity(uint16_t *x)
{
  for (int i = 0; i < 5; i++)
    x[i] = 0;
  x[5] |= 0x7fff;
}

void e_set_nan(uint16_t *x, int sign)
{
  x[0] = x[1] = x[2] = x[3] = 0;
  x[4] = 0xc000;
  x[5] = sign ? 0xffff : 0x7fff;
}

/* Exponent 0 and a zero significand, of either sign. */
static int e_zero_p(const uint16_t *x)
{
  if ((x[5] & 0x7fff) != 0)
    return 0;
  for (int i = 0; i < 5; i++)
    if (x[i] != 0)
      return 0;
  return 1;
}

ereal_value ereal_from_words(const uint16_t *e)
{
  ereal_value v;
  memset(&v, 0, sizeof v);
  e_copy(e, v.word);
  return v;
}

/* ---- Small internal-form operations ---- */

void ei_clear(uint16_t *x)
{
  for (int i = 0; i < ei_words; i++)
    x[i] = 0;
}

void ei_clear_keep_sign(uint16_t *x)
{
  for (int i = 1; i < ei_words; i++)
    x[i] = 0;
}

void ei_copy_clear_guard(const uint16_t *from, uint16_t *to)
{
  for (int i = 0; i < ei_words - 1; i++)
    to[i] = from[i];
  to[ei_words - 1] = 0;
}

void ei_set_nan(uint16_t *x)
{
  ei_clear(x);
  x[1] = e_exponent_max;
  x[3] = 0xc000;
}

int ei_nan_p(const uint16_t *x)
{
  if (x[1] != e_exponent_max)
    return 0;
  for (int i = 3; i < ei_words; i++)
    if (x[i] != 0)
      return 1;
  return 0;
}

int ei_sign_p(const uint16_t *x)
{
  return x[0] != 0;
}

int ei_infinite_p(const uint16_t *x)
{
  return x[1] == e_exponent_max && !ei_nan_p(x);
}

int ei_compare_significands(const uint16_t *a, const uint16_t *b)
{
  for (int i = 2; i < ei_words; i++)
    if (a[i] != b[i])
      return a[i] > b[i] ? 1 : -1;
  return 0;
}

void ei_shift_down_1(uint16_t *x)
{
  for (int i = ei_words - 1; i > 2; i--)
    x[i] = (uint16_t) ((x[i] >> 1) | (x[i - 1] << 15));
  x[2] >>= 1;
}

void ei_shift_up_1(uint16_t *x)
{
  for (int i = 2; i < ei_words - 1; i++)
    x[i] = (uint16_t) ((x[i] << 1) | (x[i + 1] >> 15));
  x[ei_words - 1] = (uint16_t) (x[ei_words - 1] << 1);
}

void ei_shift_down_8(uint16_t *x)
{
  for (int i = ei_words - 1; i > 2; i--)
    x[i] = (uint16_t) ((x[i] >> 8) | (x[i - 1] << 8));
  x[2] >>= 8;
}

void ei_shift_up_8(uint16_t *x)
{
  for (int i = 2; i < ei_words - 1; i++)
    x[i] = (uint16_t) ((x[i] << 8) | (x[i + 1] >> 8));
  x[ei_words - 1] = (uint16_t) (x[ei_words - 1] << 8);
}

void ei_shift_down_16(uint16_t *x)
{
  for (int i = ei_words - 1; i > 2; i--)
    x[i] = x[i - 1];
  x[2] = 0;
}

void ei_shift_up_16(uint16_t *x)
{
  for (int i = 2; i < ei_words - 1; i++)
    x[i] = x[i + 1];
  x[ei_words - 1] = 0;
}

/* Shifts the significand left (count > 0) or right; answers 1 when a
   right shift dropped a nonzero bit. */
int ei_shift(uint16_t *x, int64_t count)
{
  if (count >= 0) {
    for (; count > 15; count -= 16)
      ei_shift_up_16(x);
    for (; count > 7; count -= 8)
      ei_shift_up_8(x);
    for (; count > 0; count--)
      ei_shift_up_1(x);
    return 0;
  }
  unsigned lost = 0;
  int64_t sc = -count;
  for (; sc > 15; sc -= 16) {
    lost |= x[8];
    ei_shift_down_16(x);
  }
  for (; sc > 7; sc -= 8) {
    lost |= x[8] & 0xff;
    ei_shift_down_8(x);
  }
  for (; sc > 0; sc--) {
    lost |= x[8] & 1;
    ei_shift_down_1(x);
  }
  return lost != 0;
}

/* Shift count that brings the leading bit to bit 15 of word 3 (positive
   for a left shift); above 80 for a zero significand. */
int enormlz(uint16_t *x)
{
  int count = 0;
  if (x[2] != 0) {
    if (x[2] >= 256) {
      ei_shift_down_8(x);
      count = -8;
    }
    while (x[2] != 0) {
      if (count - 1 < -80) {
        mtherr("enormlz", 3);
        return count;
      }
      ei_shift_down_1(x);
      count--;
    }
    return count;
  }
  if (x[3] & 0x8000)
    return 0;
  while (x[3] == 0) {
    ei_shift_up_16(x);
    count += 16;
    if (count > 80)
      return count;
  }
  while (x[3] < 256) {
    ei_shift_up_8(x);
    count += 8;
  }
  while (!(x[3] & 0x8000)) {
    ei_shift_up_1(x);
    count++;
    if (count > 80) {
      mtherr("enormlz", 4);
      return count;
    }
  }
  return count;
}

void ei_add_significands(const uint16_t *a, uint16_t *b)
{
  uint32_t carry = 0;
  for (int i = ei_words - 1; i >= 2; i--) {
    uint32_t y = (uint32_t) a[i] + b[i] + carry;
    b[i] = (uint16_t) y;
    carry = y >> 16;
  }
}

void ei_subtract_significands(const uint16_t *a, uint16_t *b)
{
  uint32_t borrow = 0;
  for (int i = ei_words - 1; i >= 2; i--) {
    uint32_t y = (uint32_t) b[i] - a[i] - borrow;
    b[i] = (uint16_t) y;
    borrow = (y >> 16) & 1;
  }
}

/* ---- Rounding ---- */

/* The rounding parameters of one precision: rw the word of the first
   dropped bit, rmsk the dropped bits in it, rmbit the half unit, re the
   word of the last kept bit, rebit that bit. */
struct rounding_parameters {
  int precision;
  int rw;
  uint16_t rmsk, rmbit;
  int re;
  uint16_t rebit;
};

/*                       precision  rw  rmsk    rmbit   re  rebit  */
static const rounding_parameters rounding_table[] = {
  {24, 4, 0x00ff, 0x0080, 4, 0x0100},
  {53, 6, 0x07ff, 0x0400, 6, 0x0800},
  {64, 7, 0xffff, 0x8000, 6, 0x0001},
  {80, 8, 0xffff, 0x8000, 7, 0x0001},
};
static_assert(sizeof rounding_table / sizeof rounding_table[0] == 4,
              "four rounding precisions");

static const rounding_parameters *cached_rounding;

static const rounding_parameters *current_rounding(void)
{
  if (cached_rounding && cached_rounding->precision == rounding_precision)
    return cached_rounding;
  cached_rounding = &rounding_table[3];   /* 80 and any other precision */
  for (const rounding_parameters &p : rounding_table)
    if (p.precision == rounding_precision)
      cached_rounding = &p;
  return cached_rounding;
}

/* Clears the bits below the kept precision into r (every nonzero lower
   word sets bit 0 of r) and answers whether the significand rounds up. */
static bool round_up_p(uint16_t *x, const rounding_parameters *p,
                       int64_t lost, int from_subtraction)
{
  unsigned r = x[p->rw] & p->rmsk;
  if (rounding_precision < 80)
    for (int i = p->rw + 1; i < ei_words; i++) {
      if (x[i] != 0)
        r |= 1;
      x[i] = 0;
    }
  x[p->rw] &= (uint16_t) ~p->rmsk;
  if (!(r & p->rmbit))
    return false;
  if (r == p->rmbit) {
    if (lost == 0 && !(x[p->re] & p->rebit))
      return false;   /* an exact tie goes to the even neighbour */
    if (lost != 0 && from_subtraction)
      return false;   /* the true value lies below the half */
  }
  return true;
}

/* The one place where results are normalized and rounded to
   rounding_precision (ties to even).  `exponent` is the biased exponent,
   possibly out of range; `lost` says nonzero bits below the guard word
   were already dropped. */
void ei_normalize_and_round(uint16_t *x, int64_t lost, int from_subtraction,
                            int64_t exponent, int round)
{
  int j = enormlz(x);
  int64_t exp = exponent - j;
  if (j > 80 && exp < 32767) {
    ei_clear_keep_sign(x);
    return;
  }
  if (exp < 0) {
    if (exp < -80) {
      ei_clear_keep_sign(x);
      return;
    }
    if (ei_shift(x, exp))
      lost = 1;
  }
  if (round) {
    const rounding_parameters *p = current_rounding();
    bool denormal_step = exp <= 0 && rounding_precision != 80;
    if (denormal_step) {
      lost |= x[8] & 1;
      ei_shift_down_1(x);
    }
    if (round_up_p(x, p, lost, from_subtraction)) {
      uint16_t unit[ei_words] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
      unit[p->re] = p->rebit;
      ei_add_significands(unit, x);
    }
    if (denormal_step)
      ei_shift_up_1(x);
    if (x[2] != 0) {
      ei_shift_down_1(x);
      exp++;
    }
  }
  x[8] = 0;
  if (exp >= 32767) {
    x[1] = e_exponent_max;
    for (int i = 2; i < ei_words - 1; i++)
      x[i] = 0;
    if (extra_warnings_flag)
      report_warning("floating point overflow");
    return;
  }
  x[1] = exp < 0 ? 0 : (uint16_t) exp;
}

/* ---- Unpacking and packing ---- */

void e_unpack(const uint16_t *e, uint16_t *x)
{
  x[0] = (e[5] & 0x8000) ? 0xffff : 0;
  x[1] = e[5] & 0x7fff;
  x[2] = 0;
  for (int i = 0; i < 5; i++)
    x[3 + i] = e[4 - i];
  x[8] = 0;
}

void e_pack(const uint16_t *x, uint16_t *e)
{
  uint16_t sign = x[0] ? 0x8000 : 0;
  if (x[1] == e_exponent_max) {
    if (ei_nan_p(x)) {
      e_set_nan(e, sign != 0);
      return;
    }
    for (int i = 0; i < 5; i++)
      e[i] = 0;
    e[5] = (uint16_t) (e_exponent_max | sign);
    return;
  }
  e[5] = (uint16_t) (x[1] | sign);
  for (int i = 0; i < 5; i++)
    e[4 - i] = x[3 + i];
}

/* ---- Significand multiplication and division ---- */

/* prod words 2-8 = digit * (b's words 3-8 as one 96-bit number). */
void ei_multiply_by_digit(uint16_t digit, const uint16_t *b, uint16_t *prod)
{
  uint32_t carry = 0;
  prod[0] = prod[1] = 0;
  for (int i = ei_words - 1; i >= 3; i--) {
    uint32_t t = (uint32_t) digit * b[i] + carry;
    prod[i] = (uint16_t) t;
    carry = t >> 16;
  }
  prod[2] = (uint16_t) carry;
}

/* b = a * b: the exact product of the two 96-bit numbers in words 3-8,
   divided by 2^96 and truncated to words 2-8; answers 1 when a dropped
   bit was nonzero.  Only the significand of b changes. */
int ei_multiply_significands(const uint16_t *a, uint16_t *b)
{
  uint16_t *acc = significand_scratch;
  uint16_t prod[ei_words];
  unsigned lost = 0;
  ei_clear(acc);
  acc[0] = b[0];
  acc[1] = b[1];
  for (int i = ei_words - 1; i >= 3; i--) {
    if (a[i] != 0) {
      ei_multiply_by_digit(a[i], b, prod);
      ei_add_significands(prod, acc);
    }
    lost |= acc[ei_words - 1];
    ei_shift_down_16(acc);
  }
  for (int i = 0; i < ei_words; i++)
    b[i] = acc[i];
  return lost != 0;
}

/* num = num / den, den normalized with clear guard words; one 16-bit
   quotient digit per step.  Answers 1 when the remainder is nonzero. */
int ei_divide_significands(const uint16_t *den, uint16_t *num)
{
  uint16_t *acc = significand_scratch;
  uint16_t prod[ei_words];
  ei_clear(acc);
  acc[0] = num[0];
  acc[1] = num[1];
  ei_shift_down_1(num);
  for (int i = 2; i < ei_words; i++) {
    uint32_t trial = ((uint32_t) num[2] << 16) | num[3];
    uint32_t q = (uint32_t) den[3] * 0xffff < trial ? 0xffff : trial / den[3];
    ei_multiply_by_digit((uint16_t) q, den, prod);
    while (ei_compare_significands(prod, num) > 0) {
      q--;
      ei_subtract_significands(den, prod);
    }
    ei_subtract_significands(prod, num);
    acc[i] = (uint16_t) q;
    ei_shift_up_16(num);
  }
  int lost = 0;
  for (int i = 2; i < ei_words; i++)
    if (num[i] != 0)
      lost = 1;
  for (int i = 0; i < ei_words; i++)
    num[i] = acc[i];
  return lost;
}

/* ---- Addition and subtraction ---- */

static void exchange(uint16_t *a, uint16_t *b)
{
  uint16_t t[ei_words];
  ei_copy_clear_guard(a, t);
  ei_copy_clear_guard(b, a);
  ei_copy_clear_guard(t, b);
}

/* Equal magnitudes of equal sign: b doubles without rounding. */
static void double_in_place(uint16_t *b)
{
  if (b[1] == 0 && !(b[3] & 0x8000)) {
    ei_shift_up_1(b);
    return;
  }
  for (int i = 1; i < ei_words - 1; i++)
    if (b[i] != 0) {
      b[1]++;
      if (b[1] >= e_exponent_max) {
        b[1] = e_exponent_max;
        for (int k = 2; k < ei_words; k++)
          b[k] = 0;
      }
      return;
    }
}

/* A NaN operand, a before b, is the result: copies it to c and answers 1. */
static int nan_operand(const uint16_t *a, const uint16_t *b, uint16_t *c)
{
  if (e_nan_p(a)) {
    e_copy(a, c);
    return 1;
  }
  if (e_nan_p(b)) {
    e_copy(b, c);
    return 1;
  }
  return 0;
}

/* c = b + a, or b - a when `subtract`.  Infinities that cancel give the
   default NaN. */
static void add_or_subtract(const uint16_t *a, const uint16_t *b, uint16_t *c,
                            int subtract)
{
  if (nan_operand(a, b, c))
    return;
  int same_sign = e_sign_p(a) == e_sign_p(b);
  if (e_infinite_p(a) && e_infinite_p(b) && same_sign == subtract) {
    mtherr("esub", 7);
    e_set_nan(c, 0);
    return;
  }
  if (e_infinite_p(a)) {
    e_copy(a, c);
    if (subtract)
      e_negate(c);
    return;
  }
  if (e_infinite_p(b)) {
    e_copy(b, c);
    return;
  }
  uint16_t ai[ei_words], bi[ei_words];
  e_unpack(a, ai);
  e_unpack(b, bi);
  if (subtract)
    ai[0] = (uint16_t) ~ai[0];

  int64_t d = (int64_t) ai[1] - bi[1];
  if (d > 0) {
    exchange(ai, bi);
    d = -d;
  }
  int lost = 0;
  if (d < 0) {
    if (d < -81) {
      e_pack(bi, c);
      return;
    }
    lost = ei_shift(ai, d);
  } else {
    int cmp = ei_compare_significands(ai, bi);
    if (cmp == 0) {
      if (ai[0] != bi[0]) {
        e_clear(c);
        return;
      }
      double_in_place(bi);
      e_pack(bi, c);
      return;
    }
    if (cmp > 0)
      exchange(ai, bi);
  }
  int from_subtraction;
  if (ai[0] == bi[0]) {
    ei_add_significands(ai, bi);
    from_subtraction = 0;
  } else {
    ei_subtract_significands(ai, bi);
    from_subtraction = 1;
  }
  ei_normalize_and_round(bi, lost, from_subtraction, bi[1], 1);
  e_pack(bi, c);
}

void e_add(const uint16_t *a, const uint16_t *b, uint16_t *c)
{
  add_or_subtract(a, b, c, 0);
}

void esub(const uint16_t *a, const uint16_t *b, uint16_t *c)
{
  add_or_subtract(a, b, c, 1);
}

/* ---- Multiplication and division ---- */

static void set_sign(uint16_t *c, int sign)
{
  c[5] = (uint16_t) ((c[5] & 0x7fff) | (sign ? 0x8000 : 0));
}

/* Internal value with exponent 0: answers 1 for a zero, else normalizes
   the denormal into *exp. */
static int zero_or_normalize(uint16_t *x, int64_t *exp)
{
  if (x[1] != 0)
    return 0;
  for (int i = 1; i < ei_words - 1; i++)
    if (x[i] != 0) {
      *exp -= enormlz(x);
      return 0;
    }
  return 1;
}

void emul(const uint16_t *a, const uint16_t *b, uint16_t *c)
{
  int sign = e_sign_p(a) ^ e_sign_p(b);
  if (nan_operand(a, b, c))
    return;
  if ((e_infinite_p(a) && e_zero_p(b)) || (e_infinite_p(b) && e_zero_p(a))) {
    mtherr("emul", 7);
    e_set_nan(c, sign);
    return;
  }
  if (e_infinite_p(a) || e_infinite_p(b)) {
    e_clear(c);
    e_set_infinity(c);
    set_sign(c, sign);
    return;
  }
  uint16_t ai[ei_words], bi[ei_words];
  e_unpack(a, ai);
  e_unpack(b, bi);
  int64_t ea = ai[1], eb = bi[1];
  if (zero_or_normalize(ai, &ea) || zero_or_normalize(bi, &eb)) {
    e_clear(c);
    set_sign(c, sign);
    return;
  }
  int lost = ei_multiply_significands(ai, bi);
  ei_normalize_and_round(bi, lost, 0, ea + eb - (e_exponent_bias - 1), 1);
  e_pack(bi, c);
  set_sign(c, sign);
}

void ediv(const uint16_t *a, const uint16_t *b, uint16_t *c)
{
  int sign = e_sign_p(a) ^ e_sign_p(b);
  if (nan_operand(a, b, c))
    return;
  if ((e_zero_p(a) && e_zero_p(b)) || (e_infinite_p(a) && e_infinite_p(b))) {
    mtherr("ediv", 7);
    e_set_nan(c, sign);
    return;
  }
  if (e_infinite_p(b) || e_infinite_p(a)) {
    bool infinite = e_infinite_p(b);   /* c may be b */
    e_clear(c);
    if (infinite)
      e_set_infinity(c);
    set_sign(c, sign);
    return;
  }
  uint16_t ai[ei_words], bi[ei_words];
  e_unpack(a, ai);
  e_unpack(b, bi);
  int64_t ea = ai[1], eb = bi[1];
  if (zero_or_normalize(bi, &eb)) {
    e_clear(c);
    set_sign(c, sign);
    return;
  }
  if (zero_or_normalize(ai, &ea)) {
    e_clear(c);
    e_set_infinity(c);
    mtherr("ediv", 2);
    set_sign(c, sign);
    return;
  }
  int lost = ei_divide_significands(ai, bi);
  ei_normalize_and_round(bi, lost, 0, eb - ea + e_exponent_bias, 1);
  e_pack(bi, c);
  set_sign(c, sign);
}

/* ---- Comparison and scaling ---- */

int e_compare(const uint16_t *a, const uint16_t *b)
{
  if (e_nan_p(a) || e_nan_p(b))
    return -2;
  uint16_t ai[ei_words], bi[ei_words];
  e_unpack(a, ai);
  e_unpack(b, bi);
  if (ai[0] != bi[0]) {
    for (int i = 1; i < ei_words - 1; i++)
      if (ai[i] != 0 || bi[i] != 0)
        return ai[0] == 0 ? 1 : -1;
    return 0;   /* +0 equals -0 */
  }
  int m = ai[0] == 0 ? 1 : -1;
  for (int i = 0; i < ei_words - 1; i++)
    if (ai[i] != bi[i])
      return ai[i] > bi[i] ? m : -m;
  return 0;
}

/* c = a * 2^n.  Infinities, zeros and NaNs come back unchanged (an
   infinity's zero internal significand would otherwise turn into a
   zero). */
void e_times_pow2(const uint16_t *a, int64_t n, uint16_t *c)
{
  if (e_nan_p(a) || e_infinite_p(a) || e_zero_p(a)) {
    e_copy(a, c);
    return;
  }
  uint16_t x[ei_words];
  e_unpack(a, x);
  ei_normalize_and_round(x, 0, 0, (int64_t) x[1] + n, 1);
  e_pack(x, c);
}

/* ---- Integer conversions ---- */

/* Normalizes x, whose exponent is set, without rounding (a zero
   significand gives zero) and packs it into c. */
static void normalize_and_pack(uint16_t *x, uint16_t *c)
{
  int k = enormlz(x);
  if (k > 80)
    ei_clear(x);
  else
    x[1] = (uint16_t) (x[1] - k);
  e_pack(x, c);
}

/* x holds a magnitude in words 2-5 (bit 0 of word 5 weighing 1). */
static void pack_integer(uint16_t *x, uint64_t magnitude, uint16_t *c)
{
  x[2] = (uint16_t) (magnitude >> 48);
  x[3] = (uint16_t) (magnitude >> 32);
  x[4] = (uint16_t) (magnitude >> 16);
  x[5] = (uint16_t) magnitude;
  x[1] = e_exponent_bias + 47;
  normalize_and_pack(x, c);
}

void e_from_signed(const int64_t *p, uint16_t *c)
{
  uint16_t x[ei_words];
  ei_clear(x);
  uint64_t magnitude = (uint64_t) *p;
  if (*p < 0) {
    magnitude = 0 - magnitude;
    x[0] = 0xffff;
  }
  pack_integer(x, magnitude, c);
}

void e_from_unsigned(const uint64_t *p, uint16_t *c)
{
  uint16_t x[ei_words];
  ei_clear(x);
  pack_integer(x, *p, c);
}

/* Moves the k (1..64) integer bits of x into a host word: x is shifted
   left by k, so its fraction is left in words 3-8. */
static uint64_t take_integer_bits(uint16_t *x, int k)
{
  if (k <= 16) {
    ei_shift(x, k);
    return x[2];
  }
  int j = k % 16;
  ei_shift(x, j);
  uint64_t integer = x[2];
  for (k -= j; k > 0; k -= 16) {
    ei_shift_up_16(x);
    integer = (integer << 16) | x[2];
  }
  return integer;
}

/* The fraction left in words 3-8 by take_integer_bits, as a
   non-negative e-type value. */
static void pack_fraction(uint16_t *x, uint16_t *fraction)
{
  x[0] = 0;
  x[1] = e_exponent_bias - 1;
  x[2] = 0;
  normalize_and_pack(x, fraction);
}

/* The magnitude of a's integer part, its sign in *negative and its
   fraction in `fraction`.  An integer part of more than `bits` bits sets
   *overflow (the magnitude is then 0) and is reported as `overflow_message`
   under the bare -W option. */
static uint64_t split_magnitude(const uint16_t *a, int bits, const char *overflow_message,
                                int *negative, int *overflow, uint16_t *fraction)
{
  uint16_t x[ei_words];
  e_unpack(a, x);
  *negative = ei_sign_p(x);
  *overflow = 0;
  int k = (int) x[1] - (e_exponent_bias - 1);
  if (k <= 0) {
    e_copy(a, fraction);
    return 0;
  }
  uint64_t magnitude = 0;
  if (k > bits) {
    *overflow = 1;
    ei_shift(x, k);
    if (extra_warnings_flag)
      report_warning(overflow_message);
  } else
    magnitude = take_integer_bits(x, k);
  pack_fraction(x, fraction);
  return magnitude;
}

void e_split_signed(const uint16_t *a, int64_t *integer, uint16_t *fraction)
{
  int negative, overflow;
  uint64_t magnitude = split_magnitude(a, 63, "overflow on truncation to integer",
                                       &negative, &overflow, fraction);
  if (overflow)
    *integer = negative ? INT64_MIN : INT64_MAX;
  else
    *integer = (int64_t) (negative ? 0 - magnitude : magnitude);
}

void e_split_unsigned(const uint16_t *a, uint64_t *integer, uint16_t *fraction)
{
  int negative, overflow;
  uint64_t magnitude = split_magnitude(a, 64, "overflow on truncation to unsigned integer",
                                       &negative, &overflow, fraction);
  if (negative)
    *integer = 0;
  else
    *integer = overflow ? ~(uint64_t) 0 : magnitude;
}

/* ---- Diagnostics of the arithmetic ---- */

/*         routine    words in the message  */
#define MTHERR_NAMES(X)                   \
  X("esub",    "subtraction")             \
  X("ediv",    "division")                \
  X("emul",    "multiplication")          \
  X("enormlz", "normalization")           \
  X("etoasc",  "conversion to text")      \
  X("asctoe",  "parsing")                 \
  X("eremain", "modulus")                 \
  X("esqrt",   "square root")

struct mtherr_name {
  const char *routine;
  const char *words;
};
#define MTHERR_ROW(routine, words) {routine, words},
static const mtherr_name mtherr_names[] = {MTHERR_NAMES(MTHERR_ROW)};
#undef MTHERR_ROW
static_assert(sizeof mtherr_names / sizeof mtherr_names[0] == 8,
              "eight routine names");

static const char *const mtherr_formats[] = {
  "%s: argument domain error",
  "%s: function singularity",
  "%s: overflow range error",
  "%s: underflow range error",
  "%s: total loss of precision",
  "%s: partial loss of precision",
  "%s: NaN - producing operation",
};
static_assert(sizeof mtherr_formats / sizeof mtherr_formats[0] == 7,
              "seven error codes");

/* Reports an invalid or inexact operation under the bare -W option. */
void mtherr(const char *name, int code)
{
  if (code < 1 || code > 7)
    internal_error_at("real", "mtherr");
  if (!extra_warnings_flag)
    return;
  for (const mtherr_name &n : mtherr_names)
    if (strcmp(n.routine, name) == 0)
      name = n.words;
  report_warning(mtherr_formats[code - 1], name);
}

/* ---- Value-level operations ---- */

ereal_value real_op_by_tree_code(tree_code code, ereal_value a, ereal_value b)
{
  if (e_nan_p(a.word))
    return a;
  if (e_nan_p(b.word))
    return b;
  uint16_t c[e_words];
  switch (code) {
  case PLUS_EXPR:
    e_add(b.word, a.word, c);
    break;
  case MINUS_EXPR:
    esub(b.word, a.word, c);
    break;
  case MULT_EXPR:
    emul(b.word, a.word, c);
    break;
  case RDIV_EXPR:
    ediv(b.word, a.word, c);
    break;
  case MIN_EXPR:
    return e_compare(a.word, b.word) < 0 ? a : b;
  case MAX_EXPR:
    return e_compare(a.word, b.word) > 0 ? a : b;
  default:
    e_clear(c);
    break;
  }
  return ereal_from_words(c);
}

int real_cmp_values(ereal_value a, ereal_value b)
{
  return e_compare(a.word, b.word);
}

int real_infinite_p(ereal_value a)
{
  return e_infinite_p(a.word);
}

int real_nan_p(ereal_value a)
{
  return e_nan_p(a.word);
}

int real_sign_bit_p(ereal_value a)
{
  return e_sign_p(a.word);
}

int real_negative_p(ereal_value a)
{
  return real_sign_bit_p(a);
}

ereal_value real_flip_sign(ereal_value a)
{
  ereal_value r = ereal_from_words(a.word);
  e_negate(r.word);
  return r;
}

ereal_value real_times_pow2(ereal_value a, int64_t n)
{
  if (e_nan_p(a.word))
    return a;
  uint16_t c[e_words];
  e_times_pow2(a.word, n, c);
  return ereal_from_words(c);
}

ereal_value real_trunc_signed_value(ereal_value a)
{
  if (e_nan_p(a.word))
    return a;
  int64_t integer;
  uint16_t fraction[e_words], c[e_words];
  e_split_signed(a.word, &integer, fraction);
  e_from_signed(&integer, c);
  return ereal_from_words(c);
}

ereal_value real_trunc_unsigned_value(ereal_value a)
{
  if (e_nan_p(a.word))
    return a;
  uint64_t integer;
  uint16_t fraction[e_words], c[e_words];
  e_split_unsigned(a.word, &integer, fraction);
  e_from_unsigned(&integer, c);
  return ereal_from_words(c);
}

int64_t real_to_signed_host(ereal_value a)
{
  if (e_nan_p(a.word)) {
    report_warning("conversion from NaN to int");
    return -1;
  }
  int64_t integer;
  uint16_t fraction[e_words];
  e_split_signed(a.word, &integer, fraction);
  return integer;
}

uint64_t real_to_unsigned_host(ereal_value a)
{
  if (e_nan_p(a.word)) {
    report_warning("conversion from NaN to unsigned int");
    return ~(uint64_t) 0;
  }
  uint64_t integer;
  uint16_t fraction[e_words];
  e_split_unsigned(a.word, &integer, fraction);
  return integer;
}

/* The two-word integer of a truncated toward zero: the high word from
   |a| / 2^64, the low word from the fraction left times 2^64. */
void real_to_two_words(uint64_t *low, int64_t *high, ereal_value a)
{
  if (e_nan_p(a.word)) {
    report_warning("conversion from NaN to int");
    *low = ~(uint64_t) 0;
    *high = -1;
    return;
  }
  uint16_t magnitude[e_words], t[e_words], q[e_words], f[e_words];
  e_copy(a.word, magnitude);
  int negative = e_sign_p(magnitude);
  magnitude[5] &= 0x7fff;
  e_times_pow2(e_one_value, 64, t);
  ediv(t, magnitude, q);
  uint64_t h, l;
  e_split_unsigned(q, &h, f);
  emul(t, f, f);
  e_split_unsigned(f, &l, q);
  if (negative) {
    h = ~h;
    if (l != 0)
      l = 0 - l;
    else
      h++;
  }
  *low = l;
  *high = (int64_t) h;
}

/* The real constants 0, 1, 2 and -1 (WHICH 0 to 3) in double precision. */
ereal_value standard_real_value(int which)
{
  static const char *const texts[4] = {"0", "1", "2", "-1"};
  static ereal_value values[4];
  static bool made;
  if (!made) {
    for (int i = 0; i < 4; i++)
      values[i] = real_parse_for_mode(texts[i], DFmode);
    made = true;
  }
  return values[which];
}
