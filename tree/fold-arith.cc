/* tree/fold-arith.cc: folding of negation, absolute value, the four
   arithmetic operations, division, modulus, minimum and maximum; the
   re-association of sums and the constant step that bitwise operations
   share; pushing a multiplication or division by a constant inward. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

// Counts the push_constant_operation calls that are active one inside another. That function
// raises it before a step and lowers it after, so the value is restored when it returns.
int constant_push_depth;

// Used where an identity such as x + 0 or x * 1 leaves a bare operand. That operand may be a
// variable, while the expression it replaces could not be assigned to, so the result is marked as
// no lvalue.
static tree marked(fold_state *s, tree x) { return mark_not_lvalue(conv(s->type, x)); }
// R becomes the value, and X, which a rule drops from it, is still evaluated for its side effects:
// f() * 0 must still call f.
static tree keep(fold_state *s, tree r, tree x)
{
  return result_keeping_side_effects(s->type, r, x);
}
static tree op(tree t, int i) { return tree_operand(t, i); }

/* The negation of an integer constant into TYPE; SIGNED_OVERFLOW tells
   whether a two-word overflow counts for the fitting. */
static tree negated_constant(tree type, tree c, bool count_overflow)
{
  uint64_t low;
  int64_t high;
  // Only the smallest two-word value has no two-word negation. The minimum of a narrower type
  // negates without trouble here, -(-128) giving 128, and it is the fitting to the type below that
  // finds the overflow.
  int ovf = two_word_negate(int_cst_low(c), int_cst_high(c), &low, &high);
  tree r = int_cst_of(type, low, high);
  // Fitting changes R in place and reports an overflow. A mark already on C is carried over, so
  // that an earlier overflow is not lost by negating.
  set_tree_overflow(r, tree_overflow(c) | fit_constant_to_type(r, count_overflow ? ovf : 0));
  set_tree_constant_overflow(r, tree_overflow(r) || tree_constant_overflow(c));
  return r;
}

// When no rule applies the result is the original tree s->t, not null; the other fold_ helpers of
// the dispatcher do the same.
static tree fold_negate(fold_state *s)
{
  tree op0 = s->op0;
  if (s->wins && op0->code == INTEGER_CST)
    return negated_constant(s->type, op0, !unsigned_type_p(s->type));
  if (s->wins && op0->code == REAL_CST)
    return make_real_constant(s->type, real_flip_sign(op0->real_cst.value));
  if (!s->wins) {
    if (op0->code == NEGATE_EXPR)
      return op(op0, 0);
    // -(a - b) becomes b - a. For a equal to b the first gives -0.0 and the second +0.0, so
    // floating types need the unsafe-math flag.
    if (op0->code == MINUS_EXPR
        && (!floating_type_p(s->type) || flag_unsafe_math_optimizations))
      return build(MINUS_EXPR, s->type, op(op0, 1), op(op0, 0));
  }
  return s->t;
}

static tree fold_abs(fold_state *s)
{
  tree op0 = s->op0;
  if (s->wins && op0->code == INTEGER_CST) {
    // The sign sits in the high word, so a high word of zero or more means the value is its own
    // absolute value. For an unsigned type the high word says nothing about sign.
    if (unsigned_type_p(s->type) || int_cst_high(op0) >= 0)
      return op0;
    // Overflow is counted because the smallest value of a signed type has no positive counterpart
    // in that type.
    return negated_constant(s->type, op0, true);
  }
  if (s->wins && op0->code == REAL_CST) {
    if (real_negative_p(op0->real_cst.value))
      return make_real_constant(s->type, real_flip_sign(op0->real_cst.value));
    return s->t;
  }
  // |-x| and ||x|| both equal |x|, so the inner operation can go.
  if (!s->wins && (op0->code == ABS_EXPR || op0->code == NEGATE_EXPR))
    return build1(ABS_EXPR, s->type, op(op0, 0));
  return s->t;
}

/* (p0 + p1) + m with exactly one of p0, p1 a product: the products meet. */
static tree gather_products(fold_state *s)
{
  // The sum may stand on either side of the addition, so both orders are tried before giving up.
  tree p = s->op0, m = s->op1;
  if (!(p->code == PLUS_EXPR && m->code == MULT_EXPR)) {
    p = s->op1;
    m = s->op0;
    if (!(p->code == PLUS_EXPR && m->code == MULT_EXPR))
      return nullptr;
  }
  tree p0 = strip_mode_preserving_nops(op(p, 0));
  tree p1 = strip_mode_preserving_nops(op(p, 1));
  // (a * b + c) + d * e becomes (a * b + d * e) + c. The inner sum now has a product on each side,
  // the shape that factor_products needs. With two products or none in the sum there is no such
  // pairing to gain, and the result is null.
  if (p0->code == MULT_EXPR && p1->code != MULT_EXPR)
    return fold2(PLUS_EXPR, s->type, fold2(PLUS_EXPR, s->type, p0, m), p1);
  if (p1->code == MULT_EXPR && p0->code != MULT_EXPR)
    return fold2(PLUS_EXPR, s->type, fold2(PLUS_EXPR, s->type, p1, m), p0);
  return nullptr;
}

/* a0 * a1 + b0 * b1 with a common factor: (x + y) * factor. */
static tree factor_products(fold_state *s)
{
  // Both operands must be MULT_EXPR nodes; fold_plus checks this before the call.
  tree a0 = op(s->op0, 0), a1 = op(s->op0, 1);
  tree b0 = op(s->op1, 0), b1 = op(s->op1, 1);
  tree same = nullptr, x = nullptr, y = nullptr;
  auto eq = [](tree p, tree q) { return operand_values_equal_p(p, q, 0); };
  // The four comparisons try each pairing of a factor on the left with one on the right. SAME is
  // the shared factor, and X and Y are what is left of each product.
  if (eq(a1, b1))
    same = a1, x = a0, y = b0;
  else if (eq(a0, b0))
    same = a0, x = a1, y = b1;
  else if (eq(a0, b1))
    same = a0, x = a1, y = b0;
  else if (eq(a1, b0))
    same = a1, x = a0, y = b1;
  else if (integer_cst_p(a1) && integer_cst_p(b1) && int_cst_high(a1) == 0
           && int_cst_high(b1) == 0) {
    // Without an equal factor, a shared power of two may still be taken out. For a * 12 + b * 4, i
    // is 12 and j is 4, so x is a * 3, y is b, and the result is (a * 3 + b) * 4.
    int64_t i = (int64_t) int_cst_low(a1), j = (int64_t) int_cst_low(b1);
    // The cast comes before the negation, so the magnitude of INT64_MIN is computed without signed
    // overflow.
    auto magnitude = [](int64_t v) { return v < 0 ? -(uint64_t) v : (uint64_t) v; };
    // The larger magnitude must end up in I. The trees are swapped together with the numbers, so
    // that a0 and a1 still belong to I, and b0 and b1 to J.
    if (magnitude(i) < magnitude(j)) {
      std::swap(i, j);
      std::swap(a0, b0);
      std::swap(a1, b1);
    }
    // The logarithm test comes first: it turns away a J of zero before the modulus divides by it,
    // and a J of 1, where nothing would be gained.
    if (log2_of_power_of_two((uint64_t) j) > 0 && i % j == 0) {
      same = b1;
      x = fold2(MULT_EXPR, s->type, a0, int_cst_of(int_type(), (uint64_t) (i / j), 0));
      y = b0;
    }
  }
  if (!same)
    return nullptr;
  return fold2(MULT_EXPR, s->type, fold2(PLUS_EXPR, s->type, x, y), same);
}

// The comparison treats +0.0 and -0.0 as equal, so the sign bit has to be tested as well.
static bool minus_zero_p(tree c)
{
  return c->code == REAL_CST
         && real_cmp_values(c->real_cst.value, standard_real_value(0)) == 0
         && real_sign_bit_p(c->real_cst.value);
}

static tree fold_plus(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  if (op1->code == NEGATE_EXPR)
    return fold2(MINUS_EXPR, type, op0, op(op1, 0));
  if (op0->code == NEGATE_EXPR)
    return fold2(MINUS_EXPR, type, op1, op(op0, 0));
  if (!floating_type_p(type)) {
    if (int_cst_zero_p(op1))
      return marked(s, op0);
    // With no bit in common between the two masks, no carry can arise: (x & 0xf0) + (y & 0x0f)
    // equals the inclusive or of the two.
    if (op0->code == BIT_AND_EXPR && op1->code == BIT_AND_EXPR
        && integer_cst_p(op(op0, 1)) && integer_cst_p(op(op1, 1))
        && int_cst_zero_p(const_binop(BIT_AND_EXPR, op(op0, 1), op(op1, 1), 0))) {
      // The state must carry the new code before the call, because shared steps such as
      // fold_constant_step read the operation from it.
      s->code = BIT_IOR_EXPR;
      return fold_bit_ior_rules(s);
    }
    if (tree r = gather_products(s))
      return r;
    if (op0->code == MULT_EXPR && op1->code == MULT_EXPR)
      if (tree r = factor_products(s))
        return r;
  } else {
    // x + 0.0 is not x when x is -0.0, since that sum is +0.0; hence the flag.
    if (flag_unsafe_math_optimizations && real_cst_zero_p(op1))
      return marked(s, op0);
    // Adding -0.0 leaves x unchanged, the sign of a zero included, so no flag is needed.
    if (minus_zero_p(op1))
      return marked(s, op0);
  }
  if (tree r = fold_rotate_recognition(s))
    return r;
  return fold_association_and_constant(s);
}

static tree fold_minus(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  if (op1->code == NEGATE_EXPR)
    return fold2(PLUS_EXPR, type, op0, op(op1, 0));
  // (-a) - 2.0 becomes -2.0 - a: the constant takes up the negation.
  if (op0->code == NEGATE_EXPR && op1->code == REAL_CST)
    return fold2(MINUS_EXPR, type,
                 make_real_constant(op1->type, real_flip_sign(op1->real_cst.value)),
                 op(op0, 0));
  bool floating = floating_type_p(type);
  if (!floating) {
    // 0 - x turns into a negation. When s->wins is set this is passed over, and the constant step
    // at the end can compute the value instead.
    if (!s->wins && int_cst_zero_p(op0))
      return negate_expression(conv(type, op1));
    if (int_cst_zero_p(op1))
      return marked(s, op0);
    // Only the second factors are compared: a * c - b * c becomes (a - b) * c.
    if (op0->code == MULT_EXPR && op1->code == MULT_EXPR
        && operand_values_equal_p(op(op0, 1), op(op1, 1), 0))
      return fold2(MULT_EXPR, type, fold2(MINUS_EXPR, type, op(op0, 0), op(op1, 0)),
                   op(op0, 1));
  } else if (flag_unsafe_math_optimizations) {
    if (!s->wins && real_cst_zero_p(op0))
      return negate_expression(conv(type, op1));
    if (real_cst_zero_p(op1))
      return marked(s, op0);
  }
  // x - x is 0 for integers, but an infinity or a NaN minus itself is a NaN, so floating types
  // need the flag.
  if ((!floating || flag_unsafe_math_optimizations)
      && operand_values_equal_p(op0, op1, 0))
    return conv(type, integer_zero());
  return fold_association_and_constant(s);
}

static bool shift_of_one_p(tree x)
{
  return x->code == LSHIFT_EXPR && int_cst_one_p(op(x, 0));
}

static tree fold_mult(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  if (op0->code == NEGATE_EXPR && op1->code == NEGATE_EXPR)
    return fold2(MULT_EXPR, type, op(op0, 0), op(op1, 0));
  if (!floating_type_p(type)) {
    if (int_cst_zero_p(op1))
      return keep(s, op1, op0);
    if (int_cst_one_p(op1))
      return marked(s, op0);
    // x * (1 << n) is x << n; the next test handles the shift on the left side.
    if (shift_of_one_p(op1))
      return fold2(LSHIFT_EXPR, type, op0, op(op1, 1));
    if (shift_of_one_p(op0))
      return fold2(LSHIFT_EXPR, type, op1, op(op0, 1));
    // The constant is worked into the other operand if it can be, as in (x + 3) * 4, which becomes
    // x * 4 + 12.
    if (op1->code == INTEGER_CST)
      if (tree r = push_constant_operation(op(s->t, 0), op1, MULT_EXPR, nullptr))
        return conv(type, r);
  } else {
    // x * 0.0 is not +0.0 for a NaN, an infinity or a negative x, so this needs the flag.
    if (flag_unsafe_math_optimizations && real_cst_zero_p(op1))
      return keep(s, op1, op0);
    if (real_cst_one_p(op1))
      return marked(s, op0);
    // x * 2.0 becomes x + x. The operand now appears twice, so it is wrapped in a saved expression
    // to be evaluated once.
    if (!s->wins && real_cst_two_p(op1) && !language_hooks->at_file_scope_p()
        && !mentions_placeholder_p(op0)) {
      tree saved = wrap_save_expr(op0);
      return build(PLUS_EXPR, type, saved, saved);
    }
  }
  return fold_association_and_constant(s);
}

static tree fold_rdiv(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  if (op0->code == NEGATE_EXPR && op1->code == NEGATE_EXPR)
    return fold2(RDIV_EXPR, type, op(op0, 0), op(op1, 0));
  if (real_cst_one_p(op1))
    return marked(s, op0);
  if (op1->code == REAL_CST) {
    tree q = nullptr;
    // Multiplying by a rounded reciprocal may change the last bit, as with 1/3, so a general
    // constant divisor is replaced only under the flag.
    if (flag_unsafe_math_optimizations
        && (q = const_binop(RDIV_EXPR, make_real_constant(type, standard_real_value(1)),
                            op1, 0)))
      return fold2(MULT_EXPR, type, op0, q);
    // A divisor with an exact inverse needs no flag: x / 4.0 becomes x * 0.25 with the same
    // result. V goes in as the divisor and comes back as its inverse.
    ereal_value v = op1->real_cst.value;
    if (optimization_level && real_exact_inverse(type_mode(op0->type), &v))
      return fold2(MULT_EXPR, type, op0, make_real_constant(type, v));
  }
  // (a / b) / c becomes a / (b * c), and below a / (b / c) becomes (a / b) * c. Both change where
  // rounding happens, hence the flag.
  if (flag_unsafe_math_optimizations && op0->code == RDIV_EXPR)
    return fold2(RDIV_EXPR, type, op(op0, 0), build(MULT_EXPR, type, op(op0, 1), op1));
  if (flag_unsafe_math_optimizations && op1->code == RDIV_EXPR)
    return fold2(MULT_EXPR, type, build(RDIV_EXPR, type, op0, op(op1, 0)), op(op1, 1));
  return fold_constant_step(s);
}

static tree fold_division(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  if (int_cst_one_p(op1))
    return marked(s, op0);
  // A division by a constant zero stays in the tree. It must be caught before the constant rules
  // below are tried.
  if (int_cst_zero_p(op1))
    return s->t;
  // Without a remainder, rounding up and rounding down give the same quotient: for x * 6 divided
  // by 3 either one can become an exact division.
  if ((s->code == CEIL_DIV_EXPR || s->code == FLOOR_DIV_EXPR)
      && known_multiple_p(s->type, op0, op1))
    return fold2(EXACT_DIV_EXPR, s->type, op0, op1);
  if (op1->code == INTEGER_CST)
    if (tree r = push_constant_operation(op(s->t, 0), op1, s->code, nullptr))
      return conv(s->type, r);
  return fold_constant_step(s);
}

static tree fold_modulus(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  // Anything modulo 1 is 0, but the first operand is still evaluated.
  if (int_cst_one_p(op1))
    return keep(s, integer_zero(), op0);
  if (int_cst_zero_p(op1))
    return s->t;
  if (op1->code == INTEGER_CST)
    if (tree r = push_constant_operation(op(s->t, 0), op1, s->code, nullptr))
      return conv(s->type, r);
  return fold_constant_step(s);
}

static tree fold_min_max(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  if (operand_values_equal_p(op0, op1, 0))
    return keep(s, op0, op1);
  // The minimum of x and the type's smallest value is that value, and likewise for the maximum. A
  // type may have no bound recorded, hence the null test below.
  tree bound = s->code == MIN_EXPR ? type->typ.minval : type->typ.maxval;
  if (integral_type_p(type) && bound && operand_values_equal_p(op1, bound, 1))
    return keep(s, op1, op0);
  return fold_association_and_constant(s);
}

tree fold_arithmetic(fold_state *s)
{
  // Class '2' is the binary operations, which need both operands; a unary node may have a null
  // op1. An incomplete node comes back unchanged.
  if (!s->op0 || (node_class_table[s->code] == '2' && !s->op1) || !fold_operands_typed_p(s))
    return s->t;
  switch (s->code) {
  case NEGATE_EXPR: return fold_negate(s);
  case ABS_EXPR: return fold_abs(s);
  case PLUS_EXPR: return fold_plus(s);
  case MINUS_EXPR: return fold_minus(s);
  case MULT_EXPR: return fold_mult(s);
  case RDIV_EXPR: return fold_rdiv(s);
  case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR:
  case ROUND_DIV_EXPR: case EXACT_DIV_EXPR:
    return fold_division(s);
  case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR:
  case ROUND_MOD_EXPR:
    return fold_modulus(s);
  case MIN_EXPR: case MAX_EXPR: return fold_min_max(s);
  default: return s->t;
  }
}

/* Re-association: variable parts, constant parts and literals of both
   operands are combined separately. */
static tree associate(fold_state *s)
{
  tree_code code = s->code;
  tree type = s->type;
  tree con0, lit0, mlit0, con1, lit1, mlit1;
  tree var0 = split_sum(s->op0, code, &con0, &lit0, &mlit0, 0);
  // For a subtraction the second operand is split with its signs turned round, so its parts can be
  // added from here on. That is why the code may become PLUS_EXPR below.
  tree var1 = split_sum(s->op1, code, &con1, &lit1, &mlit1, code == MINUS_EXPR);
  int parts = !!var0 + !!var1 + !!con0 + !!con1 + !!lit0 + !!lit1 + !!mlit0 + !!mlit1;
  // With two parts or fewer there is nothing to regroup, and null lets the caller go on to the
  // constant step.
  if (parts <= 2)
    return nullptr;
  if (code == MINUS_EXPR)
    code = PLUS_EXPR;
  var0 = combine_sum_parts(var0, var1, code, type);
  con0 = combine_sum_parts(con0, con1, code, type);
  lit0 = combine_sum_parts(lit0, lit1, code, type);
  mlit0 = combine_sum_parts(mlit0, mlit1, code, type);
  // The literals to subtract are kept apart so that the difference stays small and positive. With
  // lit0 4 and mlit0 8, as for (x + 4) - 8, mlit0 becomes 4 and the result is x - 4; for an
  // unsigned type, adding 4 - 8 would put a huge constant in the tree.
  if (lit0 && mlit0) {
    if (int_cst_less_p(lit0, mlit0)) {
      mlit0 = combine_sum_parts(mlit0, lit0, MINUS_EXPR, type);
      lit0 = nullptr;
    } else {
      lit0 = combine_sum_parts(lit0, mlit0, MINUS_EXPR, type);
      mlit0 = nullptr;
    }
  }
  if (mlit0) {
    if (!con0)
      return conv(type, combine_sum_parts(var0, mlit0, MINUS_EXPR, type));
    con0 = combine_sum_parts(con0, mlit0, MINUS_EXPR, type);
    return conv(type, combine_sum_parts(var0, con0, PLUS_EXPR, type));
  }
  // Reached when no literal is left to subtract. CODE is still the operation itself for codes
  // other than sums, such as a multiplication.
  con0 = combine_sum_parts(con0, lit0, code, type);
  return conv(type, combine_sum_parts(var0, con0, code, type));
}

tree fold_association_and_constant(fold_state *s)
{
  // Regrouping changes how floating values round, so of those only multiplications are regrouped,
  // and only under the flag.
  if (!s->wins
      && (!floating_type_p(s->type)
          || (flag_unsafe_math_optimizations && s->code == MULT_EXPR)))
    if (tree r = associate(s))
      return r;
  return fold_constant_step(s);
}

// Computes the value of constant operands. If const_binop has no answer the tree stays as it is;
// otherwise the constant is brought to the type of s->t.
tree fold_constant_step(fold_state *s)
{
  if (!s->wins)
    return s->t;
  tree r = const_binop(s->code, s->op0, s->op1, 0);
  if (!r)
    return s->t;
  return r->type == s->t->type ? r : conv(s->t->type, r);
}

tree push_constant_operation_step(tree t, tree c, tree_code code, tree wide_type);

// Tries to rewrite T CODE C without a separate outer operation; null means that no simpler form
// was found and the caller keeps its own tree.
tree push_constant_operation(tree t, tree c, tree_code code, tree wide_type)
{
  // Four nested calls may run and the fifth gives up. Sums and MIN or MAX search both of their
  // operands, so without a limit the work could double at each level.
  if (constant_push_depth > 3)
    return nullptr;
  constant_push_depth++;
  tree r = push_constant_operation_step(t, c, code, wide_type);
  constant_push_depth--;
  return r;
}

// True when the constant X is a multiple of the constant Y. A modulus that cannot be computed
// counts as no.
static bool divides_p(tree x, tree y)
{
  tree r = const_binop(TRUNC_MOD_EXPR, x, y, 0);
  return r && int_cst_zero_p(r);
}

static bool modulus_code_p(int code)
{
  return code == TRUNC_MOD_EXPR || code == CEIL_MOD_EXPR
         || code == FLOOR_MOD_EXPR || code == ROUND_MOD_EXPR;
}

// Plain unsigned arithmetic wraps, which makes many rewrites wrong. Size types are left out of
// this test, so the rules treat size computations as if they did not wrap.
static bool unsigned_plain_p(tree type)
{
  return unsigned_type_p(type) && !(type->code == INTEGER_TYPE && type_is_sizetype(type));
}

static unsigned bytes_of_type(tree type) { return mode_bytes(type_mode(type)); }

/* The constant 2^count in CTYPE for a shift count, or null. */
static tree power_of_shift(tree count, tree ctype)
{
  // The count is checked against the precision before shifting, so a bit shifted out of the type
  // is not missed. The power must then also fit CTYPE.
  tree one = standard_nodes[SN_SIZE_ONE];
  if (!integer_cst_p(count) || int_cst_high(count) != 0
      || int_cst_low(count) >= type_precision(one->type))
    return nullptr;
  tree p = const_binop(LSHIFT_EXPR, one, count, 0);
  if (!p)
    return nullptr;
  p = conv(ctype, p);
  return p && !tree_overflow(p) ? p : nullptr;
}

/* The sum rules of the search. */
static tree push_into_sum(tree t, tree c, tree_code code, tree wide_type,
                          tree ctype)
{
  tree type = t->type, op0 = op(t, 0), op1 = op(t, 1);
  tree_code tcode = t->code;
  tree r0 = push_constant_operation(op0, c, code, wide_type);
  tree r1 = push_constant_operation(op1, c, code, wide_type);
  // Splitting a division over a sum is right only if both terms are multiples of C: (1 + 3) / 4 is
  // 1, but 1 / 4 + 3 / 4 is 0. For signed x, (x * 8 + 12) / 4 becomes x * 2 + 3.
  if (r0 && r1
      && (code == MULT_EXPR
          || (known_multiple_p(ctype, op0, c) && known_multiple_p(ctype, op1, c))))
    return fold2(tcode, ctype, conv(ctype, r0), conv(ctype, r1));
  // x - 3 is treated as x + -3, so the rest has only a sum to deal with.
  if (tcode == MINUS_EXPR) {
    tcode = PLUS_EXPR;
    op1 = negate_expression(op1);
  }
  if (!integer_cst_p(op1))
    return nullptr;
  if (int_cst_sign(op1) < 0 || int_cst_sign(c) < 0) {
    if (code == CEIL_DIV_EXPR)
      code = FLOOR_DIV_EXPR;
    else if (code == FLOOR_DIV_EXPR)
      code = CEIL_DIV_EXPR;
    else if (code != MULT_EXPR && code != CEIL_MOD_EXPR && code != FLOOR_MOD_EXPR)
      return nullptr;
  }
  if (code != MULT_EXPR && !divides_p(op1, c))
    return nullptr;
  // The constant term is computed now, and the rewrite is dropped if that overflows.
  op1 = const_binop(code, conv(ctype, op1), conv(ctype, c), 0);
  if (!op1 || tree_overflow(op1))
    return nullptr;
  // A plain unsigned sum may have wrapped in its own type. Computed in a wider type it would not
  // wrap, and the result would differ.
  if (unsigned_plain_p(ctype) && ctype != type)
    return nullptr;
  if (r0 && (r0->code != code || code == MULT_EXPR))
    return fold2(tcode, ctype, conv(ctype, r0), op1);
  // The distributive law for a first term that could not take C itself: (x + 3) * 4 becomes x * 4
  // + 12.
  if (code == MULT_EXPR)
    return fold2(tcode, ctype, fold2(MULT_EXPR, ctype, conv(ctype, op0), conv(ctype, c)),
                 op1);
  return nullptr;
}

/* The product and quotient rules of the search. */
static tree push_into_product(tree t, tree c, tree_code code, tree wide_type,
                              tree ctype)
{
  tree op0 = op(t, 0), op1 = op(t, 1);
  tree_code tcode = t->code;
  tree r;
  if (tcode == code && (r = push_constant_operation(op0, c, code, wide_type)))
    return fold2(tcode, ctype, conv(ctype, r), conv(ctype, op1));
  if (tcode == MULT_EXPR && code == MULT_EXPR
      && (r = push_constant_operation(op1, c, code, wide_type)))
    return fold2(MULT_EXPR, ctype, conv(ctype, op0), conv(ctype, r));
  if (!integer_cst_p(op1))
    return nullptr;
  // Two equal operations in a row join their constants: (x / 3) / 5 becomes x / 15, unless the
  // product of the constants overflows.
  if (tcode == code) {
    tree m = const_binop(MULT_EXPR, conv(ctype, op1), conv(ctype, c), 0);
    if (m && !tree_overflow(m))
      return fold2(tcode, ctype, conv(ctype, op0), m);
  }
  // A multiplication and a division may cancel only if the first did not wrap. In 8 unsigned bits,
  // 64 * 4 is 0, and dividing by 4 gives 0 and not 64.
  if (!unsigned_plain_p(ctype)
      && ((code == MULT_EXPR && tcode == EXACT_DIV_EXPR)
          || (tcode == MULT_EXPR && !modulus_code_p(code)))) {
    // (x * 12) / 4 becomes x * 3: the operation of T stays.
    if (divides_p(op1, c))
      return fold2(tcode, ctype, conv(ctype, op0),
                   conv(ctype, const_binop(TRUNC_DIV_EXPR, op1, c, 0)));
    // (x * 4) / 12 becomes x / 3: here the outer operation stays.
    if (divides_p(c, op1))
      return fold2(code, ctype, conv(ctype, op0),
                   conv(ctype, const_binop(TRUNC_DIV_EXPR, c, op1, 0)));
  }
  return nullptr;
}

static tree push_through_conversion(tree t, tree c, tree_code code, tree ctype)
{
  tree op0 = op(t, 0);
  // The limits below concern operands that are themselves computed, where moving the operation
  // inward changes the type it is done in.
  char cls = node_class_table[op0->code];
  // Refused are a plain unsigned value that is widened, since it may have wrapped first; a
  // truncation; and, for division and modulus, a change of signedness, which alters the quotient.
  if ((cls == '<' || cls == '1' || cls == '2' || cls == 'e')
      && ((unsigned_plain_p(op0->type) && bytes_of_type(op0->type) < bytes_of_type(ctype))
          || bytes_of_type(ctype) < bytes_of_type(op0->type)
          || (code != MULT_EXPR && unsigned_type_p(ctype) != unsigned_type_p(op0->type))))
    return nullptr;
  return push_constant_operation(op0, conv(op0->type, c), code,
                                 code == MULT_EXPR ? ctype : nullptr);
}

static tree push_into_saved(tree t, tree c, tree_code code, tree wide_type)
{
  tree inner = op(t, 0);
  // The new saved expression evaluates the inner value again, beside the old one, so that value
  // must have no side effects.
  if (op(t, 2) || inner->f.side_effects_flag)
    return nullptr;
  tree r = push_constant_operation(inner, c, code, wide_type);
  if (!r)
    return nullptr;
  r = wrap_save_expr(r);
  // The new node takes over the flag of the old one, and below its place among the pending sizes.
  // The code test is needed because wrapping may give back something other than a SAVE_EXPR.
  if (t->f.asm_written_flag && r->code == SAVE_EXPR)
    r->f.asm_written_flag = 1;
  if (is_pending_size(t))
    queue_pending_size(r);
  return r;
}

tree push_constant_operation_step(tree t, tree c, tree_code code, tree wide_type)
{
  tree type = t->type;
  tree_code tcode = t->code;
  // The work is done in the wider type only when that really has more bytes than T's own type.
  tree ctype = wide_type && bytes_of_type(wide_type) > bytes_of_type(type) ? wide_type : type;
  // With zero ruled out here, the divisibility tests below do not divide by C equal to zero.
  if (int_cst_zero_p(c))
    return nullptr;
  switch (tcode) {
  case INTEGER_CST:
    if (code == MULT_EXPR || divides_p(t, c))
      return const_binop(code, conv(ctype, t), conv(ctype, c), 0);
    return nullptr;
  case CONVERT_EXPR: case NON_LVALUE_EXPR: case NOP_EXPR:
    return push_through_conversion(t, c, code, ctype);
  case NEGATE_EXPR: case ABS_EXPR: {
    tree r = push_constant_operation(op(t, 0), c, code, wide_type);
    return r ? fold1(tcode, ctype, conv(ctype, r)) : nullptr;
  }
  case MIN_EXPR: case MAX_EXPR: {
    if (unsigned_type_p(ctype) != unsigned_type_p(type))
      return nullptr;
    tree r0 = push_constant_operation(op(t, 0), c, code, wide_type);
    tree r1 = push_constant_operation(op(t, 1), c, code, wide_type);
    if (!r0 || !r1)
      return nullptr;
    // A negative constant reverses the order: min(2, 5) * -3 is -6, which is max(-6, -15).
    if (int_cst_sign(c) < 0)
      tcode = tcode == MIN_EXPR ? MAX_EXPR : MIN_EXPR;
    return fold2(tcode, ctype, conv(ctype, r0), conv(ctype, r1));
  }
  case WITH_RECORD_EXPR: {
    tree r = push_constant_operation(op(t, 0), c, code, wide_type);
    return r ? build(WITH_RECORD_EXPR, r->type, r, op(t, 1)) : nullptr;
  }
  case SAVE_EXPR:
    return push_into_saved(t, c, code, wide_type);
  case LSHIFT_EXPR: case RSHIFT_EXPR: {
    tree p = power_of_shift(op(t, 1), ctype);
    if (!p)
      return nullptr;
    // A shift by a constant is searched as a multiplication or a floor division by a power of two:
    // x << 3 as x * 8.
    tree m = build(tcode == LSHIFT_EXPR ? MULT_EXPR : FLOOR_DIV_EXPR, ctype,
                   conv(ctype, op(t, 0)), p);
    return push_constant_operation(m, c, code, wide_type);
  }
  case PLUS_EXPR: case MINUS_EXPR:
    return push_into_sum(t, c, code, wide_type, ctype);
  case MULT_EXPR:
    // (x * 8) % 4 is 0 whatever x is, so only the side effects of x remain.
    if (modulus_code_p(code) && integer_cst_p(op(t, 1)) && divides_p(op(t, 1), c))
      return result_keeping_side_effects(type, integer_zero(), op(t, 0));
    return push_into_product(t, c, code, wide_type, ctype);
  case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR:
  case ROUND_DIV_EXPR: case EXACT_DIV_EXPR:
    return push_into_product(t, c, code, wide_type, ctype);
  default:
    return nullptr;
  }
}

// Nonzero means TOP is proved to be a multiple of BOTTOM; 0 means only that no proof was found.
int known_multiple_p(tree type, tree top, tree bottom)
{
  if (operand_values_equal_p(top, bottom, 0))
    return 1;
  if (type->code != INTEGER_TYPE)
    return 0;
  switch (top->code) {
  // One factor that is a multiple is enough for a product, while a sum or difference needs both
  // terms: x * 6 + 9 passes for 3.
  case MULT_EXPR:
    return known_multiple_p(type, op(top, 0), bottom)
           || known_multiple_p(type, op(top, 1), bottom);
  case PLUS_EXPR: case MINUS_EXPR:
    return known_multiple_p(type, op(top, 0), bottom)
           && known_multiple_p(type, op(top, 1), bottom);
  // x << 3 is a multiple of whatever divides 8, so only the power of two is examined.
  case LSHIFT_EXPR: {
    tree p = power_of_shift(op(top, 1), type);
    return p ? known_multiple_p(type, p, bottom) : 0;
  }
  case NOP_EXPR: {
    tree inner = op(top, 0)->type;
    // A conversion from a wider type may cut off high bits and so destroy the property; the search
    // stops there.
    if (inner->code != INTEGER_TYPE || type_precision(type) < type_precision(inner))
      return 0;
    return known_multiple_p(type, op(top, 0), bottom);
  }
  case SAVE_EXPR:
    return known_multiple_p(type, op(top, 0), bottom);
  case INTEGER_CST:
    if (!integer_cst_p(bottom))
      return 0;
    if (unsigned_type_p(type) && (int_cst_sign(top) < 0 || int_cst_sign(bottom) < 0))
      return 0;
    return divides_p(top, bottom);
  default:
    return 0;
  }
}
