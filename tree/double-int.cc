/* tree/double-int.cc: 128-bit two-word integer arithmetic (add, negate,
   multiply, shifts and rotates within a precision, division in every
   rounding kind, fitting to a precision) on fixed digit arrays. */
#include "tree/tree.h"
#include "tree/real-internal.h"

/* Digits of the half-word form are 32 bits wide. */
static const uint64_t half_base = (uint64_t) 1 << 32;
static const uint64_t half_mask = half_base - 1;

void two_word_split(uint64_t cells[4], uint64_t low, int64_t high)
{
  cells[0] = low & half_mask;
  cells[1] = low >> 32;
  cells[2] = (uint64_t) high & half_mask;
  cells[3] = (uint64_t) high >> 32;
}

void two_word_join(const uint64_t cells[4], uint64_t *low, int64_t *high)
{
  *low = cells[0] + (cells[1] << 32);
  *high = (int64_t) (cells[2] + (cells[3] << 32));
}

int two_word_add(uint64_t l1, int64_t h1, uint64_t l2, int64_t h2,
                 uint64_t *low, int64_t *high)
{
  uint64_t l = l1 + l2;
  int64_t h = (int64_t) ((uint64_t) h1 + (uint64_t) h2 + (l < l1));
  *low = l;
  *high = h;
  /* Overflow when both addends have the same sign and the sum differs. */
  return (~(h1 ^ h2) & (h1 ^ h)) < 0;
}

int two_word_negate(uint64_t l1, int64_t h1, uint64_t *low, int64_t *high)
{
  if (l1 == 0) {
    *low = 0;
    *high = (int64_t) (0 - (uint64_t) h1);
    return h1 == INT64_MIN;
  }
  *low = 0 - l1;
  *high = ~h1;
  return 0;
}

/* Schoolbook product of the half-word digits into eight cells. */
static void multiply_digits(const uint64_t a[4], const uint64_t b[4],
                            uint64_t prod[8])
{
  for (int i = 0; i < 8; i++)
    prod[i] = 0;
  for (int i = 0; i < 4; i++) {
    uint64_t carry = 0;
    for (int j = 0; j < 4; j++) {
      int k = i + j;
      carry += a[i] * b[j] + prod[k];
      prod[k] = carry & half_mask;
      carry >>= 32;
    }
    prod[i + 4] = carry;
  }
}

int two_word_multiply(uint64_t l1, int64_t h1, uint64_t l2, int64_t h2,
                      uint64_t *low, int64_t *high)
{
  uint64_t a[4], b[4], prod[8];
  two_word_split(a, l1, h1);
  two_word_split(b, l2, h2);
  multiply_digits(a, b, prod);

  uint64_t top_low, neg_low;
  int64_t top_high, neg_high;
  two_word_join(prod, low, high);
  two_word_join(prod + 4, &top_low, &top_high);

  /* The product is unsigned; correct its top half for signed operands. */
  if (h1 < 0) {
    two_word_negate(l2, h2, &neg_low, &neg_high);
    two_word_add(neg_low, neg_high, top_low, top_high, &top_low, &top_high);
  }
  if (h2 < 0) {
    two_word_negate(l1, h1, &neg_low, &neg_high);
    two_word_add(neg_low, neg_high, top_low, top_high, &top_low, &top_high);
  }
  /* The top 128 bits must be the sign extension of the low 128. */
  if (*high < 0)
    return (top_low & (uint64_t) top_high) != ~(uint64_t) 0;
  return (top_low | (uint64_t) top_high) != 0;
}

/* Sign-extends (low, high) from bit precision - 1. */
static void extend_from_precision(uint64_t *low, int64_t *high,
                                  unsigned precision, uint64_t sign_mask)
{
  if (precision >= 128)
    return;
  if (precision >= 64) {
    unsigned r = precision - 64;
    if (r == 0)
      *high = (int64_t) sign_mask;
    else {
      uint64_t keep = ((uint64_t) 1 << r) - 1;
      *high = (int64_t) (((uint64_t) *high & keep) | (sign_mask & ~keep));
    }
    return;
  }
  *high = (int64_t) sign_mask;
  uint64_t keep = ((uint64_t) 1 << precision) - 1;
  *low = (*low & keep) | (sign_mask & ~keep);
}

void two_word_shift_left(uint64_t l1, int64_t h1, int64_t count,
                         unsigned precision, uint64_t *low, int64_t *high,
                         int arithmetic)
{
  if (count < 0) {
    two_word_shift_right(l1, h1, count == INT64_MIN ? INT64_MAX : -count,
                         precision, low, high, arithmetic);
    return;
  }
  uint64_t l, h;
  if (count >= 128) {
    l = 0;
    h = 0;
  } else if (count >= 64) {
    h = l1 << (count - 64);
    l = 0;
  } else {
    h = ((uint64_t) h1 << count) | (l1 >> (63 - count) >> 1);
    l = l1 << count;
  }
  /* Whatever the arithmetic flag says, the bits above the precision copy
     the sign bit. */
  *low = l;
  *high = (int64_t) h;
  if (precision >= 128)
    return;
  uint64_t sign = precision > 64 ? (h >> (precision - 65)) & 1
                                 : (l >> (precision - 1)) & 1;
  extend_from_precision(low, high, precision, sign ? ~(uint64_t) 0 : 0);
}

void two_word_shift_right(uint64_t l1, int64_t h1, int64_t count,
                          unsigned precision, uint64_t *low, int64_t *high,
                          int arithmetic)
{
  if (count < 0) {
    /* Not asked for by any caller, but a negative count must not reach
       the host shifts below. */
    two_word_shift_left(l1, h1, count == INT64_MIN ? INT64_MAX : -count,
                        precision, low, high, arithmetic);
    return;
  }
  uint64_t sign_mask = arithmetic && h1 < 0 ? ~(uint64_t) 0 : 0;
  uint64_t l, h;
  if (count >= 128) {
    l = 0;
    h = 0;
  } else if (count >= 64) {
    h = 0;
    l = (uint64_t) h1 >> (count - 64);
  } else {
    h = (uint64_t) h1 >> count;
    l = (l1 >> count) | ((uint64_t) h1 << (63 - count) << 1);
  }
  *low = l;
  *high = (int64_t) h;
  if (count >= (int64_t) precision) {
    *low = sign_mask;
    *high = (int64_t) sign_mask;
    return;
  }
  extend_from_precision(low, high, (unsigned) (precision - count), sign_mask);
}

/* A count reduced into 0 .. precision - 1. */
static int64_t reduce_rotate_count(int64_t count, unsigned precision)
{
  int64_t r = count % (int64_t) precision;
  return r < 0 ? r + precision : r;
}

typedef void two_word_shift_fn(uint64_t l1, int64_t h1, int64_t count, unsigned precision,
                               uint64_t *low, int64_t *high, int arithmetic);

/* A rotation by COUNT: the logical shift TOWARD by the count ORed with
   the shift BACK by the rest of the precision. */
static void rotate(uint64_t l1, int64_t h1, int64_t count, unsigned precision,
                   uint64_t *low, int64_t *high, two_word_shift_fn *toward,
                   two_word_shift_fn *back)
{
  uint64_t l2;
  int64_t h2;
  count = reduce_rotate_count(count, precision);
  toward(l1, h1, count, precision, &l2, &h2, 0);
  back(l1, h1, precision - count, precision, low, high, 0);
  *low |= l2;
  *high |= h2;
}

void two_word_rotate_left(uint64_t l1, int64_t h1, int64_t count,
                          unsigned precision, uint64_t *low, int64_t *high)
{
  rotate(l1, h1, count, precision, low, high, two_word_shift_left, two_word_shift_right);
}

void two_word_rotate_right(uint64_t l1, int64_t h1, int64_t count,
                           unsigned precision, uint64_t *low, int64_t *high)
{
  rotate(l1, h1, count, precision, low, high, two_word_shift_right, two_word_shift_left);
}

/* Long division of num[0..3] by the multi-digit den[0..3] (den[3] or
   den[2] or den[1] nonzero); quo[0..3] receives the quotient digits.  The
   divisor is scaled so that its top digit is large, and each estimated
   digit is corrected at most twice (Knuth, algorithm D). */
static void divide_digits(uint64_t num[5], uint64_t den[4], uint64_t quo[4])
{
  int den_hi = 3;
  while (den[den_hi] == 0)
    den_hi--;
  uint64_t scale = half_base / (den[den_hi] + 1);
  if (scale > 1) {
    uint64_t carry = 0;
    for (int i = 0; i < 4; i++) {
      uint64_t w = num[i] * scale + carry;
      num[i] = w & half_mask;
      carry = w >> 32;
    }
    num[4] = carry;
    carry = 0;
    for (int i = 0; i < 4; i++) {
      uint64_t w = den[i] * scale + carry;
      den[i] = w & half_mask;
      carry = w >> 32;
      if (den[i] != 0)
        den_hi = i;
    }
  }
  for (int i = 3 - den_hi; i >= 0; i--) {
    int num_hi = i + den_hi + 1;
    uint64_t work = num[num_hi] * half_base + num[num_hi - 1];
    uint64_t q = num[num_hi] == den[den_hi] ? half_base - 1 : work / den[den_hi];
    uint64_t rest = work - q * den[den_hi];
    if (rest < half_base
        && den[den_hi - 1] * q > rest * half_base + num[num_hi - 2])
      q--;

    uint64_t carry = 0;
    for (int j = 0; j <= den_hi; j++) {
      uint64_t w = q * den[j] + carry;
      carry = w >> 32;
      w = num[i + j] - (w & half_mask);
      num[i + j] = w & half_mask;
      carry += (w >> 32) != 0;
    }
    if (num[num_hi] < carry) {
      q--;
      carry = 0;
      for (int j = 0; j <= den_hi; j++) {
        uint64_t w = num[i + j] + den[j] + carry;
        carry = w >> 32;
        num[i + j] = w & half_mask;
      }
      num[num_hi] += carry;
    }
    quo[i] = q;
  }
}

/* Quotient of the non-negative (or unsigned) working values. */
static void divide_magnitudes(uint64_t lnum, int64_t hnum, uint64_t lden,
                              int64_t hden, uint64_t *lquo, int64_t *hquo)
{
  if (hnum == 0 && hden == 0) {
    *lquo = lnum / lden;
    *hquo = 0;
    return;
  }
  if (hnum == 0) {
    *lquo = 0;
    *hquo = 0;
    return;
  }
  uint64_t num[5], den[4], quo[4] = {0, 0, 0, 0};
  two_word_split(num, lnum, hnum);
  num[4] = 0;
  two_word_split(den, lden, hden);
  if (hden == 0 && lden < half_base) {
    uint64_t carry = 0;
    for (int i = 3; i >= 0; i--) {
      uint64_t work = num[i] + carry * half_base;
      quo[i] = work / lden;
      carry = work % lden;
    }
  } else
    divide_digits(num, den, quo);
  two_word_join(quo, lquo, hquo);
}

/* remainder = numerator - quotient * denominator. */
static void compute_remainder(uint64_t lnum, int64_t hnum, uint64_t lden,
                              int64_t hden, uint64_t lquo, int64_t hquo,
                              uint64_t *lrem, int64_t *hrem)
{
  two_word_multiply(lquo, hquo, lden, hden, lrem, hrem);
  two_word_negate(*lrem, *hrem, lrem, hrem);
  two_word_add(lnum, hnum, *lrem, *hrem, lrem, hrem);
}

/* Unsigned 128-bit a < b. */
static bool two_word_unsigned_less(uint64_t la, int64_t ha, uint64_t lb,
                                   int64_t hb)
{
  if (ha != hb)
    return (uint64_t) ha < (uint64_t) hb;
  return la < lb;
}

/* For round division: true when twice |remainder| exceeds |denominator|,
   so the quotient should move one step away from zero. */
static bool past_half(uint64_t lrem, int64_t hrem, uint64_t lden,
                      int64_t hden)
{
  if (hrem < 0)
    two_word_negate(lrem, hrem, &lrem, &hrem);
  if (hden < 0)
    two_word_negate(lden, hden, &lden, &hden);
  uint64_t ltwice;
  int64_t htwice;
  two_word_multiply(2, 0, lrem, hrem, &ltwice, &htwice);
  return two_word_unsigned_less(lden, hden, ltwice, htwice);
}

/* The move of a truncated quotient (-1, 0 or 1) that the division code
   asks for, given the remainder and the working denominator. */
static int rounding_step(tree_code code, bool quo_neg, uint64_t lrem,
                         int64_t hrem, uint64_t lden, int64_t hden)
{
  bool rem_nonzero = lrem != 0 || hrem != 0;
  switch (code) {
  case TRUNC_DIV_EXPR:
  case TRUNC_MOD_EXPR:
  case EXACT_DIV_EXPR:
    return 0;
  case FLOOR_DIV_EXPR:
  case FLOOR_MOD_EXPR:
    return quo_neg && rem_nonzero ? -1 : 0;
  case CEIL_DIV_EXPR:
  case CEIL_MOD_EXPR:
    return !quo_neg && rem_nonzero ? 1 : 0;
  case ROUND_DIV_EXPR:
  case ROUND_MOD_EXPR:
    if (!past_half(lrem, hrem, lden, hden))
      return 0;
    return quo_neg ? -1 : 1;
  default:
    internal_error_at("double-int", "div_and_round_double");
  }
}

int div_and_round_double(tree_code code, int is_unsigned,
                         uint64_t num_low, int64_t num_high,
                         uint64_t den_low, int64_t den_high,
                         uint64_t *quo_low, int64_t *quo_high,
                         uint64_t *rem_low, int64_t *rem_high)
{
  int overflow = 0;
  bool quo_neg = false;
  uint64_t lnum = num_low, lden = den_low;
  int64_t hnum = num_high, hden = den_high;

  if (hden == 0 && lden == 0) {
    overflow = 1;
    lden = 1;
  }
  if (!is_unsigned) {
    if (hnum < 0) {
      quo_neg = !quo_neg;
      if (two_word_negate(lnum, hnum, &lnum, &hnum)
          && (lden & (uint64_t) hden) == ~(uint64_t) 0)
        overflow = 1;
    }
    if (hden < 0) {
      quo_neg = !quo_neg;
      two_word_negate(lden, hden, &lden, &hden);
    }
  }

  divide_magnitudes(lnum, hnum, lden, hden, quo_low, quo_high);
  if (quo_neg)
    two_word_negate(*quo_low, *quo_high, quo_low, quo_high);
  compute_remainder(num_low, num_high, den_low, den_high, *quo_low,
                    *quo_high, rem_low, rem_high);
  int step = rounding_step(code, quo_neg, *rem_low, *rem_high, lden, hden);
  if (step == 0)
    return overflow;
  two_word_add(*quo_low, *quo_high, (uint64_t) (int64_t) step,
               step < 0 ? -1 : 0, quo_low, quo_high);
  compute_remainder(num_low, num_high, den_low, den_high, *quo_low,
                    *quo_high, rem_low, rem_high);
  return overflow;
}

int two_word_fit_to_precision(uint64_t *low, int64_t *high,
                              unsigned precision, int is_unsigned,
                              int is_size_type, int overflow)
{
  uint64_t old_low = *low;
  int64_t old_high = *high;
  unsigned p = precision;

  if (p < 128) {
    if (p > 64)
      *high = (int64_t) ((uint64_t) *high & (((uint64_t) 1 << (p - 64)) - 1));
    else {
      *high = 0;
      if (p < 64)
        *low &= ((uint64_t) 1 << p) - 1;
    }
  }
  if (is_unsigned && !is_size_type)
    return overflow;

  /* (A type not laid out yet has precision 0: no sign bit to copy.) */
  if (p > 0 && p < 128) {
    bool sign = p > 64 ? ((uint64_t) *high >> (p - 65)) & 1 : (*low >> (p - 1)) & 1;
    if (sign) {
      if (p > 64)
        *high = (int64_t) ((uint64_t) *high | (~(uint64_t) 0 << (p - 64)));
      else {
        *high = -1;
        if (p < 64)
          *low |= ~(uint64_t) 0 << p;
      }
    }
  }
  return overflow || *low != old_low || *high != old_high;
}

/* The words of an integer_cst fitted to the precision of its type
   (pointers and references: 64 bits).  Any other node returns
   `overflow` unchanged. */
int fit_constant_to_type(tree node, int overflow)
{
  if (node->code != INTEGER_CST)
    return overflow;
  tree type = node->type;
  unsigned precision = type->code == POINTER_TYPE || type->code == REFERENCE_TYPE
                           ? 64 : type->typ.precision;
  int is_size_type = type->code == INTEGER_TYPE && type_is_sizetype(type);
  return two_word_fit_to_precision(&node->int_cst.low, &node->int_cst.high,
                                   precision, type->f.unsigned_flag,
                                   is_size_type, overflow);
}
