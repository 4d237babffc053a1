/* rtl/simplify-binary.cc: folding and simplification of two-operand
   operations: real, two-word and one-word constant folding, then the
   algebraic rules of each code; and the binary simplifying builder. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Folds or rewrites a two-operand operation. simplify_binary_operation puts commutative operands
// in canonical order, tries constant folding and passes the rest to a rule function for the code;
// a null result means that nothing simpler was found. Operands travel in pairs: op0 and op1 go
// into results, while t0 and t1 are the same operands with pool constants resolved, mainly for
// tests. build_simplified_binary falls back to the plain expression, and several rules call it
// again, so a new rewrite must lead towards a simpler form or the recursion would not end.
static bool float_like_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT
         || c == MODE_CLASS_VECTOR_FLOAT;
}

// Condition-code modes satisfy neither this nor float_like_p, so a rule guarded by !float_like_p
// still applies to them while one guarded by integer_like_p does not.
static bool integer_like_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT
         || c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_VECTOR_INT;
}

// Gives the shared zero of the mode, which is why rules can compare an operand with it by pointer.
static rtx mode_zero(machine_mode mode) { return mode_constants[0][mode]; }
static rtx mode_one(machine_mode mode) { return mode_constants[1][mode]; }
// A rule may drop an operand from the result only if this holds; otherwise its side effect would
// be lost.
static bool pure_p(rtx x) { return !has_side_effects_p(x); }

/* Real folding under the float trap handler. */

struct binary_real_record {
  // Arguments and result travel in one record because run_with_float_trap_handler passes a single
  // data pointer.
  rtx_code code;
  machine_mode mode;
  ereal_value a, b;
  rtx result;
};

static ereal_value real_of(rtx x)
{
  ereal_value v;
  // The real value lies inline from fld[1] on, and copying the bytes avoids reading those fields
  // through another type. X must be a CONST_DOUBLE of a float mode, as one in VOIDmode holds
  // integer words.
  memcpy(&v, &x->fld[1], sizeof v);
  return v;
}

void fold_binary_reals(void *data)
{
  binary_real_record *r = (binary_real_record *) data;
  // Operands and result are each rounded to the mode, so the folded constant carries no more
  // precision than the operation would have.
  ereal_value a = real_round_for_mode(r->mode, r->a);
  ereal_value b = real_round_for_mode(r->mode, r->b);
  ereal_value v =
      real_op_by_tree_code((tree_code) tree_code_for_rtx_code(r->code), a, b);
  r->result = make_real_constant_rtx(r->mode, real_round_for_mode(r->mode, v));
}

struct multiplier_record {
  ereal_value value;
  int kind;                     /* 2: equal to 2; -1: equal to -1; 0 */
};

// Runs under the trap handler as fold_binary_reals does, with its answer returned through the
// record.
void classify_real_multiplier(void *data)
{
  multiplier_record *r = (multiplier_record *) data;
  r->kind = real_cmp_values(r->value, real_constants[2]) == 0    ? 2
            : real_cmp_values(r->value, real_constants[3]) == 0 ? -1
                                                                 : 0;
}

/* Two-word folding. */

static void two_words_of(rtx x, uint64_t *low, int64_t *high)
{
  // A CONST_INT has one word, so the high word repeats its sign: -5 becomes low 0xfffffffffffffffb
  // and high -1.
  if (x->code == CONST_INT) {
    *low = (uint64_t) const_int_value(x);
    *high = const_int_value(x) < 0 ? -1 : 0;
  } else {
    *low = (uint64_t) const_double_word(x, 0);
    *high = const_double_word(x, 1);
  }
}

static bool two_word_less(uint64_t l0, int64_t h0, uint64_t l1, int64_t h1,
                          bool unsigned_high)
{
  // The sign lives in the high word alone, so just that comparison depends on signedness; the low
  // words compare as unsigned in both cases.
  if (h0 != h1)
    return unsigned_high ? (uint64_t) h0 < (uint64_t) h1 : h0 < h1;
  return l0 < l1;
}

static rtx fold_two_word_binary(rtx_code code, machine_mode mode, rtx t0, rtx t1)
{
  uint64_t l0, l1, low;
  int64_t h0, h1, high;
  two_words_of(t0, &l0, &h0);
  two_words_of(t1, &l1, &h1);
  switch (code) {
  case PLUS: two_word_add(l0, h0, l1, h1, &low, &high); break;
  case MINUS:
    // Subtraction is done as adding the two-word negation.
    two_word_negate(l1, h1, &low, &high);
    two_word_add(l0, h0, low, high, &low, &high);
    break;
  case MULT: two_word_multiply(l0, h0, l1, h1, &low, &high); break;
  case AND: low = l0 & l1; high = h0 & h1; break;
  case IOR: low = l0 | l1; high = h0 | h1; break;
  case XOR: low = l0 ^ l1; high = h0 ^ h1; break;
  case ASHIFT: case ASHIFTRT: case LSHIFTRT: case ROTATE: case ROTATERT:
    // Counts of 128 or more are not folded, nor are negative ones, whose high word is -1.
    if (h1 != 0 || l1 >= 128)
      return nullptr;
    if (code == ASHIFT)
      two_word_shift_left(l0, h0, (int64_t) l1, 128, &low, &high, 1);
    else if (code == ROTATE)
      two_word_rotate_left(l0, h0, (int64_t) l1, 128, &low, &high);
    else if (code == ROTATERT)
      two_word_rotate_right(l0, h0, (int64_t) l1, 128, &low, &high);
    else
      two_word_shift_right(l0, h0, (int64_t) l1, 128, &low, &high,
                           code == ASHIFTRT);
    break;
  case SMIN: case SMAX: case UMIN: case UMAX: {
    bool less = two_word_less(l0, h0, l1, h1, code == UMIN || code == UMAX);
    // On a tie it does not matter which operand is picked, since both have the same words.
    bool first = (code == SMIN || code == UMIN) ? less : !less;
    low = first ? l0 : l1;
    high = first ? h0 : h1;
    break;
  }
  default:
    return nullptr;
  }
  return immed_double_const((int64_t) low, high, mode);
}

/* One-word folding; FOLDED false when the operation has no constant. */

static uint64_t rotate_in_width(uint64_t u, unsigned count, unsigned width,
                                bool left)
{
  count %= width;
  // Returned early because the opposite shift by width - count would be a shift by the full width,
  // which is undefined at 64.
  if (count == 0)
    return u;
  uint64_t mask = width >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << width) - 1;
  u &= mask;
  // An 8-bit 0x81 rotated left by 1 gives 0x102 | 0x01 = 0x103, which the mask reduces to 0x03.
  uint64_t r = left ? (u << count) | (u >> (width - count))
                    : (u >> count) | (u << (width - count));
  return r & mask;
}

static bool fold_one_word_binary(rtx_code code, unsigned width, int64_t a0,
                                 int64_t a1, int64_t *value)
{
  uint64_t mask = width >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << width) - 1;
  // Each operand gets a zero-extended view u and a sign-extended view s, and each code picks the
  // one its meaning needs. With width 8 and a0 = 200, u0 is 200 and s0 is -56.
  uint64_t u0 = (uint64_t) a0 & mask, u1 = (uint64_t) a1 & mask;
  int64_t s0 = a0, s1 = a1;
  if (width < 64) {
    uint64_t sign = (uint64_t) 1 << (width - 1);
    s0 = (int64_t) ((u0 ^ sign) - sign);
    s1 = (int64_t) ((u1 ^ sign) - sign);
  }
  // INT64_MIN / -1 does not fit an int64_t and is undefined on the host. Narrower widths cannot
  // reach it: in 8 bits -128 / -1 gives 128 here and goes on to make_const_int_in_mode.
  bool overflow_division = s1 == 0 || (s0 == INT64_MIN && s1 == -1);
  switch (code) {
  // The sum is formed in unsigned arithmetic because signed overflow would be undefined; MINUS and
  // MULT do the same.
  case PLUS: *value = (int64_t) ((uint64_t) s0 + (uint64_t) s1); return true;
  case MINUS: *value = (int64_t) ((uint64_t) s0 - (uint64_t) s1); return true;
  case MULT: *value = (int64_t) ((uint64_t) s0 * (uint64_t) s1); return true;
  case DIV: if (overflow_division) return false; *value = s0 / s1; return true;
  case MOD: if (overflow_division) return false; *value = s0 % s1; return true;
  case UDIV:
    if (u1 == 0 || (s0 == INT64_MIN && s1 == -1)) return false;
    *value = (int64_t) (u0 / u1); return true;
  case UMOD:
    if (u1 == 0 || (s0 == INT64_MIN && s1 == -1)) return false;
    *value = (int64_t) (u0 % u1); return true;
  case AND: *value = (int64_t) (u0 & u1); return true;
  case IOR: *value = (int64_t) (u0 | u1); return true;
  case XOR: *value = (int64_t) (u0 ^ u1); return true;
  case ASHIFT: case LSHIFTRT:
    // A count with the top bit set is declined; masking leaves that possible only at width 64.
    // Other counts are taken modulo 64 and not modulo the width, so an 8-bit 1 shifted left by 9
    // gives 512 before the result is fitted to the mode.
    if ((int64_t) u1 < 0) return false;
    *value = (int64_t) (code == ASHIFT ? u0 << (u1 % 64) : u0 >> (u1 % 64));
    return true;
  case ASHIFTRT:
    // A negative value shifted by a nonzero multiple of 64 is all sign bits, so -1 is given
    // outright; modulo 64 the count would be 0 and leave the value unshifted.
    if ((int64_t) u1 < 0) return false;
    *value = s0 < 0 && u1 && u1 % 64 == 0 ? -1 : s0 >> (u1 % 64);
    return true;
  case ROTATE: case ROTATERT:
    // A rotate count wraps at the width, so an 8-bit rotate by 9 acts as one by 1.
    if ((int64_t) u1 < 0) return false;
    *value = (int64_t) rotate_in_width(u0, (unsigned) (u1 % width), width,
                                       code == ROTATE);
    return true;
  case SMIN: *value = s0 < s1 ? s0 : s1; return true;
  case SMAX: *value = s0 > s1 ? s0 : s1; return true;
  case UMIN: *value = (int64_t) (u0 < u1 ? u0 : u1); return true;
  case UMAX: *value = (int64_t) (u0 > u1 ? u0 : u1); return true;
  // A COMPARE of two constants has no constant form here, so it is declined, whereas a code that
  // is not expected aborts.
  case COMPARE: return false;
  default:
    abort_with_location("simplify-rtx", 1719, "simplify_binary_operation");
  }
}

/* Algebraic rules. */

/* X seen as coefficient x term; MULT set when X was a MULT. */
static void as_coefficient(rtx x, int64_t *c, rtx *term, bool *mult)
{
  // (neg a) reads as -1 x a, (mult a 3) as 3 x a and (ashift a 4) as 16 x a; anything else is 1 x
  // itself. Shift counts stop at 63 so that the power fits 64 bits. MULT is set but not cleared,
  // so the caller must initialize it.
  if (x->code == NEG) {
    *c = -1;
    *term = rtx_op(x, 0);
  } else if (x->code == MULT && rtx_op(x, 1)->code == CONST_INT) {
    *c = const_int_value(rtx_op(x, 1));
    *term = rtx_op(x, 0);
    *mult = true;
  } else if (x->code == ASHIFT && rtx_op(x, 1)->code == CONST_INT
             && const_int_value(rtx_op(x, 1)) >= 0
             && const_int_value(rtx_op(x, 1)) <= 63) {
    *c = (int64_t) ((uint64_t) 1 << const_int_value(rtx_op(x, 1)));
    *term = rtx_op(x, 0);
  } else {
    *c = 1;
    *term = x;
  }
}

/* The coefficient merge; *DONE tells whether it decided (a null result
   then means the whole simplification gives null). */
static rtx coefficient_merge(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                             bool *done)
{
  int64_t c0, c1;
  rtx term0, term1;
  bool had_mult = false;
  as_coefficient(op0, &c0, &term0, &had_mult);
  as_coefficient(op1, &c1, &term1, &had_mult);
  *done = false;
  // Coefficients can be merged only over the same term: (mult a 3) plus (ashift a 1) is 3 + 2 = 5
  // times a.
  if (!rtx_equal_p(term0, term1))
    return nullptr;
  *done = true;
  int64_t c = code == PLUS ? (int64_t) ((uint64_t) c0 + (uint64_t) c1)
                           : (int64_t) ((uint64_t) c0 - (uint64_t) c1);
  rtx r = build_simplified_binary(MULT, mode, term0, make_shared_const_int(c));
  // A product is accepted only if one operand was a MULT already; otherwise a cheap shift and add
  // would become a multiplication. (plus a (ashift a 1)) would give 3 x a and is refused, while
  // (plus a a) can come back as a shift by 1.
  return r->code != MULT || had_mult ? r : nullptr;
}

// A CONST around a PLUS, such as a symbol plus an offset, counts as a sum too.
static bool sum_like_p(rtx x)
{
  return x->code == PLUS || x->code == MINUS
         || (x->code == CONST && rtx_op(x, 0)->code == PLUS);
}

static rtx simplify_plus(machine_mode mode, rtx op0, rtx op1, rtx t1)
{
  // Even x + 0 is no identity for floats, as -0.0 + 0.0 is +0.0, so without the flag no rule is
  // tried.
  if (float_like_p(mode) && !flag_unsafe_math_optimizations)
    return nullptr;
  if (t1 == mode_zero(mode))
    return op0;
  // (-a) + b becomes b - a, hence the reversed operands.
  if (op0->code == NEG)
    return build_simplified_binary(MINUS, mode, op1, rtx_op(op0, 0));
  if (op1->code == NEG)
    return build_simplified_binary(MINUS, mode, op0, rtx_op(op1, 0));
  // In two's complement ~a + 1 is -a.
  if (integer_like_p(mode) && op0->code == NOT && t1 == const1_rtx())
    return make_rtx_e(NEG, mode, rtx_op(op0, 0));
  // The mode test keeps a plain CONST_INT, which has VOIDmode, from being treated as the symbolic
  // side.
  if (constant_rtx_p(op0) && op0->mode != VOIDmode && op1->code == CONST_INT)
    return rtl_upper_services->add_constant_to_rtx(op0, const_int_value(op1));
  if (constant_rtx_p(op1) && op1->mode != VOIDmode && op0->code == CONST_INT)
    return rtl_upper_services->add_constant_to_rtx(op1, const_int_value(op0));
  if (!float_like_p(mode)) {
    bool done;
    rtx merged = coefficient_merge(PLUS, mode, op0, op1, &done);
    // A null MERGED with DONE set is final: the terms matched but the product was refused, and
    // combine_plus_minus_terms is not tried.
    if (done)
      return merged;
  }
  if (integer_like_p(mode) && (sum_like_p(op0) || sum_like_p(op1)))
    return combine_plus_minus_terms(PLUS, mode, op0, op1, 0);
  return nullptr;
}

static rtx simplify_minus(machine_mode mode, rtx op0, rtx op1, rtx t0, rtx t1)
{
  if (float_like_p(mode) && !flag_unsafe_math_optimizations)
    return nullptr;
  // Both copies of the operand vanish, so it must have no side effects.
  if (rtx_equal_p(t0, t1) && pure_p(op0))
    return mode_zero(mode);
  if (t0 == mode_zero(mode))
    return make_rtx_e(NEG, mode, op1);
  // -1 - a equals ~a: for a = 5 both are -6.
  if (t0 == constm1_rtx())
    return make_rtx_e(NOT, mode, op1);
  if (t1 == mode_zero(mode))
    return op0;
  if (!float_like_p(mode)) {
    bool done;
    rtx merged = coefficient_merge(MINUS, mode, op0, op1, &done);
    if (done)
      return merged;
  }
  if (op1->code == NEG)
    return build_simplified_binary(PLUS, mode, op0, rtx_op(op1, 0));
  // Unlike in simplify_plus, a null answer here lets the rules below have their turn.
  if (integer_like_p(mode) && (sum_like_p(op0) || sum_like_p(op1)))
    if (rtx combined = combine_plus_minus_terms(MINUS, mode, op0, op1, 0))
      return combined;
  // Turns a - 4 into a + -4, so that a constant offset appears in one form, as a PLUS.
  if (op1->code == CONST_INT && op0->mode != VOIDmode)
    return build_simplified_binary(PLUS, mode, op0, negate_const_int(mode, op1));
  // a - (a & b) is a & ~b, since the bits taken away are all set in a and nothing is borrowed: 12
  // - (12 & 10) = 12 - 8 = 4, and 12 & ~10 is 4.
  if (op1->code == AND) {
    if (rtx_equal_p(op0, rtx_op(op1, 0)))
      return build_simplified_binary(AND, mode, op0,
                                     make_rtx_e(NOT, mode, rtx_op(op1, 1)));
    if (rtx_equal_p(op0, rtx_op(op1, 1)))
      return build_simplified_binary(AND, mode, op0,
                                     make_rtx_e(NOT, mode, rtx_op(op1, 0)));
  }
  return nullptr;
}

static rtx simplify_mult(machine_mode mode, rtx op0, rtx op1, rtx t1)
{
  // The unary simplifier goes first so that a negation that can fold does so; the plain NEG is the
  // fallback.
  if (t1 == constm1_rtx()) {
    rtx neg = simplify_unary_operation(NEG, mode, op0, mode);
    return neg ? neg : make_rtx_e(NEG, mode, op0);
  }
  // For floats, infinity times zero is a NaN and a negative x gives -0.0, so the flag is required.
  if ((!float_like_p(mode) || flag_unsafe_math_optimizations)
      && t1 == mode_zero(mode) && pure_p(op0))
    return op1;
  if (t1 == mode_one(mode))
    return op0;
  if (t1->code == CONST_INT && !function_value_flag_matters) {
    int k = log2_of_power_of_two((uint64_t) const_int_value(t1));
    // A factor of 8 gives a shift by 3. In modes wider than 64 bits k = 63 is excluded: a
    // CONST_INT with just the top bit set is sign-extended there and is a negative number, not 2
    // to the 63rd.
    if (k >= 0 && (mode_bits(mode) <= 64 || k != 63))
      return make_rtx_ee(ASHIFT, mode, op0, make_shared_const_int(k));
  }
  if (t1->code == CONST_DOUBLE && mode_class(rtx_mode_of(t1)) == MODE_CLASS_FLOAT) {
    multiplier_record record = {real_of(t1), 0};
    if (!run_with_float_trap_handler(classify_real_multiplier, &record))
      return nullptr;
    // Doubling by addition is exact. The second operand is a copy, so the two do not share
    // structure.
    if (record.kind == 2 && op0->mode == mode)
      return make_rtx_ee(PLUS, mode, op0, copy_rtx(op0));
    if (record.kind == -1 && op0->mode == mode)
      return make_rtx_e(NEG, mode, op0);
  }
  return nullptr;
}

static rtx simplify_division(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                             rtx t0, rtx t1)
{
  // -1 marks a divisor that is not an integer constant. The tests below want k > 0, which leaves a
  // divisor of 1 to the later rules.
  int k = t1->code == CONST_INT ? log2_of_power_of_two((uint64_t) const_int_value(t1))
                                : -1;
  // Unsigned division by 8 becomes a logical right shift by 3, and the remainder below an AND with
  // 7. Signed DIV and MOD are left out, because a shift or mask rounds negative values
  // differently.
  if (code == UDIV && k > 0)
    return make_rtx_ee(LSHIFTRT, mode, op0, make_shared_const_int(k));
  if (code == UMOD && k > 0)
    return make_rtx_ee(AND, mode, op0,
                       make_shared_const_int(const_int_value(op1) - 1));
  // 0 % x and x % 1 are both 0. Neither operand survives in the result, so both must be free of
  // side effects.
  if (code == MOD || code == UMOD)
    return (t0 == const0_rtx() || t1 == const1_rtx()) && pure_p(op0) && pure_p(op1)
               ? const0_rtx() : nullptr;
  if (t1 == mode_one(mode)) {
    // Op0 may have another mode than the result, so its low part is tried first. A VOIDmode
    // constant can be returned as it stands.
    if (rtx low = gen_lowpart_common(mode, op0))
      return low;
    return op0->mode == mode || op0->mode == VOIDmode ? op0
                                                      : lowpart_subreg_rtx(mode, op0);
  }
  if ((!float_like_p(mode) || flag_unsafe_math_optimizations)
      && t0 == mode_zero(mode) && pure_p(op1))
    return op0;
  // The reciprocal is generally inexact, as for 1/3, so this needs the flag. The comparison by
  // value also rejects a zero that is not the shared rtx, such as -0.0.
  if (t1->code == CONST_DOUBLE && mode_class(rtx_mode_of(t1)) == MODE_CLASS_FLOAT
      && t1 != mode_zero(mode) && flag_unsafe_math_optimizations
      && real_cmp_values(real_of(t1), real_constants[0]) != 0) {
    ereal_value inverse = real_op_by_tree_code(RDIV_EXPR, real_constants[1],
                                               real_of(t1));
    return make_rtx_ee(MULT, mode, op0, make_real_constant_rtx(mode, inverse));
  }
  return nullptr;
}

static bool complementary_pair_p(rtx op0, rtx op1)
{
  return (op0->code == NOT && rtx_equal_p(rtx_op(op0, 0), op1))
         || (op1->code == NOT && rtx_equal_p(rtx_op(op1, 0), op0));
}

// Bits above the mode are ignored, so in an 8-bit mode both -1 and 255 count as all ones.
static bool all_ones_p(rtx t, machine_mode mode)
{
  return t->code == CONST_INT
         && ((uint64_t) const_int_value(t) & mode_mask(mode)) == mode_mask(mode);
}

static rtx simplify_logical(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                            rtx t0, rtx t1)
{
  // Condition-code values are not plain integers, so the rules guarded by this flag are skipped
  // for them.
  bool cc = mode_class(mode) == MODE_CLASS_CC;
  switch (code) {
  case AND:
    // The operand disappears, hence the purity test; the next rule keeps op0 and needs none.
    if (t1 == const0_rtx() && pure_p(op0)) return const0_rtx();
    if (all_ones_p(t1, mode)) return op0;
    if (t0 == t1 && pure_p(op0) && !cc) return op0;
    if (complementary_pair_p(op0, op1) && pure_p(op0) && !cc) return const0_rtx();
    return nullptr;
  case IOR:
    if (t1 == const0_rtx()) return op0;
    if (all_ones_p(t1, mode)) return op1;
    if (rtx_equal_p(t0, t1) && pure_p(op0)) return op0;
    // Each bit is set in either a or ~a, so the result is all ones.
    if (complementary_pair_p(op0, op1) && pure_p(op0) && !cc) return constm1_rtx();
    return nullptr;
  default:   /* XOR */
    if (t1 == const0_rtx()) return op0;
    if (all_ones_p(t1, mode)) return make_rtx_e(NOT, mode, op0);
    if (t0 == t1 && pure_p(op0) && !cc) return const0_rtx();
    return nullptr;
  }
}

static rtx simplify_shift(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                          rtx t0, rtx t1)
{
  // Rotating a word of ones changes nothing. The count is what gets dropped, so op1 is the operand
  // that must be free of side effects.
  if ((code == ROTATE || code == ROTATERT) && t0->code == CONST_INT
      && mode_bits(mode) <= 64
      && (uint64_t) const_int_value(t0) == mode_mask(mode) && pure_p(op1))
    return op0;
  if (t1 == const0_rtx())
    return op0;
  if (t0 == const0_rtx() && pure_p(op1))
    return op0;
  return nullptr;
}

static rtx simplify_min_max(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                            rtx t0, rtx t1)
{
  unsigned width = mode_bits(mode);
  bool first_rule = false;
  if (t1->code == CONST_INT && pure_p(op0)) {
    uint64_t v = (uint64_t) const_int_value(t1);
    switch (code) {
    case SMIN: first_rule = width <= 64 && width > 0 && v == (uint64_t) 1 << (width - 1); break;
    // The largest signed value wins every SMAX: for 8 bits mode_mask / 2 is 255 / 2 = 127.
    case SMAX: first_rule = width <= 64 && v == mode_mask(mode) / 2; break;
    case UMIN: first_rule = t1 == const0_rtx(); break;
    default: first_rule = t1 == constm1_rtx(); break;
    }
  }
  // Op1 is the extreme value that absorbs op0, whose purity was checked above.
  if (first_rule)
    return op1;
  return rtx_equal_p(t0, t1) && pure_p(op0) ? op0 : nullptr;
}

static rtx simplify_compare(rtx op0, rtx op1)
{
  bool pair = (op0->code == GT && op1->code == LT)
              || (op0->code == GTU && op1->code == LTU);
  // Comparing (gt R 0) with (lt R 0) merely rebuilds the condition code already in R, so R itself
  // is the answer. Both zeros must be the shared const0_rtx, and the checks below demand the same
  // CC register on both sides.
  if (!pair || rtx_op(op0, 1) != const0_rtx() || rtx_op(op1, 1) != const0_rtx())
    return nullptr;
  rtx r0 = rtx_op(op0, 0), r1 = rtx_op(op1, 0);
  if (r0->code == REG && r1->code == REG && r0->mode == r1->mode
      && reg_number(r0) == reg_number(r1)
      && mode_class(rtx_mode_of(r0)) == MODE_CLASS_CC)
    return r0;
  return nullptr;
}

static rtx algebraic_rules(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                           rtx t0, rtx t1)
{
  switch (code) {
  case PLUS: return simplify_plus(mode, op0, op1, t1);
  case MINUS: return simplify_minus(mode, op0, op1, t0, t1);
  case MULT: return simplify_mult(mode, op0, op1, t1);
  case DIV: case UDIV: case MOD: case UMOD:
    return simplify_division(code, mode, op0, op1, t0, t1);
  case AND: case IOR: case XOR:
    return simplify_logical(code, mode, op0, op1, t0, t1);
  case ROTATE: case ROTATERT: case ASHIFT: case ASHIFTRT: case LSHIFTRT:
    return simplify_shift(code, mode, op0, op1, t0, t1);
  case SMIN: case SMAX: case UMIN: case UMAX:
    return simplify_min_max(code, mode, op0, op1, t0, t1);
  case COMPARE: return simplify_compare(op0, op1);
  // Saturating codes are known but have no rules, as the identities used for wrapping sums need
  // not hold for them; null leaves them as they are.
  case SS_PLUS: case US_PLUS: case SS_MINUS: case US_MINUS: return nullptr;
  default: abort_with_location("simplify-rtx", 1543, "simplify_binary_operation");
  }
}

rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1)
{
  // Relational codes are not handled here, and passing one aborts.
  if (rtx_class(code) == '<')
    abort_with_location("simplify-rtx", 894, "simplify_binary_operation");
  unsigned width = mode_bits(mode);
  rtx t0 = resolve_pool_constant(op0), t1 = resolve_pool_constant(op1);
  // The pairs are swapped together so that t0 keeps describing op0. A constant ends up second,
  // which is why the rules for commutative codes look for it in t1.
  if (rtx_class(code) == 'c' && operands_want_swap_p(t0, t1)) {
    std::swap(op0, op1);
    std::swap(t0, t1);
  }
  // Requiring both operands to have the float mode of the operation keeps out VOIDmode
  // CONST_DOUBLEs, which hold integer words.
  if (mode_class(mode) == MODE_CLASS_FLOAT && t0->code == CONST_DOUBLE
      && t1->code == CONST_DOUBLE && op0->mode == mode && op1->mode == mode) {
    binary_real_record record = {code, mode, real_of(t0), real_of(t1), nullptr};
    // A trap during folding ends the simplification, and the algebraic rules are not tried.
    if (!run_with_float_trap_handler(fold_binary_reals, &record))
      return nullptr;
    return record.result;
  }
  bool int0 = t0->code == CONST_INT || t0->code == CONST_DOUBLE;
  bool int1 = t1->code == CONST_INT || t1->code == CONST_DOUBLE;
  // For two constants in a 128-bit mode the folder's answer is final, null included.
  if (mode_class(mode) == MODE_CLASS_INT && width == 128 && int0 && int1)
    return fold_two_word_binary(code, mode, t0, t1);
  // Tests op0 and op1 themselves, not the resolved t0 and t1. If the folder declines, as for x /
  // 0, the result is null and the expression stays.
  if (op0->code == CONST_INT && op1->code == CONST_INT && width > 0 && width <= 64) {
    int64_t value;
    if (!fold_one_word_binary(code, width, const_int_value(op0),
                              const_int_value(op1), &value))
      return nullptr;
    return make_const_int_in_mode(value, mode);
  }
  return algebraic_rules(code, mode, op0, op1, t0, t1);
}

// Returns an expression in every case, unlike simplify_binary_operation, so rules can use the
// result without a null test.
rtx build_simplified_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1)
{
  // simplify_binary_operation swaps its own copies of the operands, so the swap is repeated here
  // to put the fallback expression in canonical order too.
  if (rtx_class(code) == 'c' && operands_want_swap_p(op0, op1))
    std::swap(op0, op1);
  if (rtx simpler = simplify_binary_operation(code, mode, op0, op1))
    return simpler;
  if (code == PLUS || code == MINUS)
    if (rtx combined = combine_plus_minus_terms(code, mode, op0, op1, 1))
      return combined;
  return make_rtx_ee(code, mode, op0, op1);
}
