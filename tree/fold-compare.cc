/* tree/fold-compare.cc: folding of the six ordered and equality
   comparisons, the tables that invert and mirror them, comparisons of
   MIN and MAX with constants, and the evaluation of expressions built
   only from comparisons of two values. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

static tree op(tree t, int i) { return tree_operand(t, i); }

// Gives the code of the logical negation: !(a < b) is a >= b. For the ordered codes this fails
// when an operand is a NaN, which constant_result allows for. Any code outside the six aborts.
tree_code invert_tree_comparison(tree_code code)
{
  switch (code) {
  case LT_EXPR: return GE_EXPR;
  case GE_EXPR: return LT_EXPR;
  case LE_EXPR: return GT_EXPR;
  case GT_EXPR: return LE_EXPR;
  case EQ_EXPR: return NE_EXPR;
  case NE_EXPR: return EQ_EXPR;
  default: fold_abort(2335, "invert_tree_comparison");
  }
}

// Gives the code to use when the operands trade places: a < b is b > a. This is not negation, so
// equality codes stay as they are.
tree_code swap_tree_comparison(tree_code code)
{
  switch (code) {
  case LT_EXPR: return GT_EXPR;
  case GT_EXPR: return LT_EXPR;
  case LE_EXPR: return GE_EXPR;
  case GE_EXPR: return LE_EXPR;
  case EQ_EXPR: case NE_EXPR: return code;
  default: fold_abort(2360, "swap_tree_comparison");
  }
}

/* The working state of one comparison fold: the current code is a copy
   that the rules update; the node's own code is changed where said. */
struct compare_state {
  fold_state *s;
  // Starts as s->code. Some rules test this copy and others the code of s->t, so a rule that
  // changes one must leave the other with an equivalent meaning.
  tree_code code;
};

// Callers have a constant as op1, so op0 is the one operand whose side effects could be lost.
static tree keep(compare_state *c, tree r)
{
  return result_keeping_side_effects(c->s->type, r, c->s->op0);
}

static bool equality_p(tree_code code) { return code == EQ_EXPR || code == NE_EXPR; }

/* Negations and minus zero in floating comparisons. */
static tree floating_rules(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0, op1 = s->op1;
  // -a < -b is b < a: the operands trade places and the code stays.
  if (op0->code == NEGATE_EXPR && op1->code == NEGATE_EXPR)
    return fold2(c->code, s->type, op(op1, 0), op(op0, 0));
  // Here the operands stay in place, so the code is mirrored instead: -x < 2 becomes x > -2.
  if (op0->code == NEGATE_EXPR && op1->code == REAL_CST)
    return fold2(swap_tree_comparison(c->code), s->type, op(op0, 0),
                 make_real_constant(op1->type, real_flip_sign(op1->real_cst.value)));
  // Only minus zero equals 0 with its sign bit set. Both zeros compare alike, so plus zero can
  // replace it, and the new node no longer matches this rule.
  if (op1->code == REAL_CST
      && real_cmp_values(op1->real_cst.value, standard_real_value(0)) == 0
      && real_sign_bit_p(op1->real_cst.value))
    return fold2(c->code, s->type, op0, make_real_constant(op1->type, standard_real_value(0)));
  return nullptr;
}

/* x++ == C becomes ++x == C + 1 (masked to a bit-field's width). */
static tree post_increment_rule(compare_state *c)
{
  fold_state *s = c->s;
  bool const_first = s->op0->f.constant_flag;
  if (!const_first && !s->op1->f.constant_flag)
    return nullptr;
  tree cst = const_first ? s->op0 : s->op1, var = const_first ? s->op1 : s->op0;
  bool inc = var->code == POSTINCREMENT_EXPR;
  if (!inc && var->code != POSTDECREMENT_EXPR)
    return nullptr;
  // Integers qualify for == and != only, because adding to both sides of an ordered comparison can
  // wrap and change the answer. Pointers are accepted with the ordered codes too; floating values
  // never are.
  if (!pointer_type_p(var->type) && (floating_type_p(var->type) || !equality_p(c->code)))
    return nullptr;
  tree newconst = fold2(inc ? PLUS_EXPR : MINUS_EXPR, var->type, cst, op(var, 1));
  tree newinc = build(inc ? PREINCREMENT_EXPR : PREDECREMENT_EXPR, var->type,
                      op(var, 0), op(var, 1));
  tree object = op(var, 0);
  if (object->code == COMPONENT_REF && op(object, 1)->decl.bit_field_flag) {
    int64_t size = (int64_t) int_cst_low(op(object, 1)->decl.size);
    // The constant is first compared with the bare field. If that already folds to 0 or 1, the
    // answer is known and only the increment must still be carried out.
    tree folded = const_first ? fold2(c->code, s->type, cst, object)
                              : fold2(c->code, s->type, object, cst);
    if (int_cst_zero_p(folded) || int_cst_one_p(folded))
      return result_keeping_side_effects(s->type, folded, newinc);
    tree ut = language_hooks->type_for_precision((unsigned) size, 1);
    int64_t p = type_precision(ut);
    // Builds a mask of size ones. For a 3-bit field in an 8-bit type, 0xFF >> 5 is 7, so x++ == 7
    // becomes ++x == (8 & 7), that is 0, matching the wrap of the field. The mask is fitted to the
    // type before the shift so that no ones come in from above.
    tree mask = int_cst_of(ut, ~(uint64_t) 0, -1);
    fit_constant_to_type(mask, 0);
    mask = const_binop(RSHIFT_EXPR, mask, size_constant_of_kind(p - size, SIZETYPE), 0);
    newconst = fold2(BIT_AND_EXPR, newinc->type, newconst, conv(newinc->type, mask));
  }
  return const_first ? build(c->code, s->type, newconst, newinc)
                     : build(c->code, s->type, newinc, newconst);
}

/* Comparisons with a bound of the type: the results of comparing with the largest (LARGEST
   set) or smallest value of the type. */
static tree limit_rule(compare_state *c, bool largest)
{
  tree t = c->s->t;
  tree_code n = t->code;
  if (n == (largest ? GT_EXPR : LT_EXPR))
    return keep(c, integer_zero());
  // x >= MAX can hold only as x == MAX, and x < MAX only as x != MAX; the minimum mirrors this.
  // These cases edit the node and return null, so later rules still run. c->code keeps the ordered
  // code, which means the same against this bound.
  if (n == (largest ? GE_EXPR : LE_EXPR))
    t->code = EQ_EXPR;
  else if (n == (largest ? LE_EXPR : GE_EXPR))
    return keep(c, integer_one());
  else if (n == (largest ? LT_EXPR : GT_EXPR))
    t->code = NE_EXPR;
  return nullptr;
}

static tree type_limit_rules(compare_state *c)
{
  fold_state *s = c->s;
  tree op1 = s->op1, t1 = op1->type;
  unsigned w = mode_bits(type_mode(t1));
  // The width must lie between 1 and 64, or the shifts by w - 1 below would be undefined.
  if (op1->code != INTEGER_CST || tree_constant_overflow(op1) || w > 64 || w == 0
      || !(integral_type_p(t1) || pointer_type_p(t1)))
    return nullptr;
  uint64_t low = int_cst_low(op1);
  int64_t high = int_cst_high(op1);
  uint64_t signed_max = ((uint64_t) 1 << (w - 1)) - 1;
  bool uns = unsigned_type_p(t1);
  if (high == 0 && low == signed_max && !uns)
    return limit_rule(c, true);
  // The minimum of a signed type, sign-extended over both words: for w = 8 the low word is ones
  // shifted left by 7, which is -128.
  if (high == -1 && low == (~(uint64_t) 0 << (w - 1)) && !uns)
    return limit_rule(c, false);
  // An unsigned value is above the signed maximum exactly when its top bit is set, so this becomes
  // a sign test: for 8 bits, x > 127 turns into (signed) x < 0, and 200 reads as -56.
  if (high == 0 && low == signed_max && uns && integral_type_p(t1)) {
    tree_code n = s->t->code;
    if (n != LE_EXPR && n != GT_EXPR)
      return nullptr;
    tree st0 = language_hooks->signed_variant(s->op0->type);
    return fold2(n == LE_EXPR ? GE_EXPR : LT_EXPR, s->type, conv(st0, s->op0),
                 conv(language_hooks->signed_variant(t1), integer_zero()));
  }
  // The unsigned maximum. Shifting 2 by w - 1 also works for w = 64, where it wraps to 0 and the
  // subtraction gives all ones; shifting 1 by 64 would be undefined.
  if (high == 0 && low == (((uint64_t) 2 << (w - 1)) - 1) && uns)
    return limit_rule(c, true);
  return nullptr;
}

/* x < C becomes x <= C - 1; unsigned comparisons with 0. */
static tree adjacent_constant_rules(compare_state *c)
{
  fold_state *s = c->s;
  tree op1 = s->op1;
  // C must be positive so that C - 1 cannot pass below the type's range. x < 5 becomes x <= 4 and
  // x >= 5 becomes x > 4. The code, op1 and the node are replaced together.
  if (op1->code == INTEGER_CST && s->op0->code != INTEGER_CST && int_cst_sign(op1) > 0) {
    tree_code n = s->t->code;
    if (n == LT_EXPR || n == GE_EXPR) {
      c->code = n == LT_EXPR ? LE_EXPR : GT_EXPR;
      s->op1 = const_binop(MINUS_EXPR, op1, integer_one(), 0);
      s->t = build(c->code, s->type, op(s->t, 0), s->op1);
    }
  }
  // Read again because the step above may have replaced it: unsigned x < 1 is now x <= 0, which
  // becomes x == 0 below.
  op1 = s->op1;
  if (int_cst_zero_p(op1) && (integral_type_p(op1->type) || pointer_type_p(op1->type))
      && unsigned_type_p(op1->type)) {
    switch (s->t->code) {
    case GT_EXPR: c->code = NE_EXPR; s->t->code = NE_EXPR; break;
    case LE_EXPR: c->code = EQ_EXPR; s->t->code = EQ_EXPR; break;
    case GE_EXPR: return keep(c, integer_one());
    case LT_EXPR: return keep(c, integer_zero());
    default: break;
    }
  }
  return nullptr;
}

/* Constants moved across + - and negation, x - y == 0. */
static tree equality_arithmetic_rules(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  // Only equality survives these moves; with an ordered code, wrapping in the sum or difference
  // could reverse the answer.
  if (!equality_p(c->code))
    return nullptr;
  if (op1->code == INTEGER_CST && (op0->code == PLUS_EXPR || op0->code == MINUS_EXPR)
      && integer_cst_p(op(op0, 1))) {
    // The opposite operation is applied to the constant: x + 3 == 10 becomes x == 7, and x - 3 ==
    // 10 becomes x == 13. If that overflows, the comparison is left for the next rules.
    tree tem = const_binop(op0->code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR, op1,
                           op(op0, 1), 0);
    if (tem && !tree_constant_overflow(tem))
      return fold2(c->code, type, op(op0, 0), tem);
  }
  if (op0->code == NEGATE_EXPR && op1->code == INTEGER_CST) {
    tree tem = negate_expression(op1);
    if (integer_cst_p(tem) && !tree_constant_overflow(tem))
      return fold2(c->code, type, op(op0, 0), tem);
  }
  if (int_cst_zero_p(op1) && op0->code == MINUS_EXPR)
    return fold2(c->code, type, op(op0, 0), op(op0, 1));
  return nullptr;
}

/* A comparison of widened values done in the narrower type. */
static tree narrowing_rule(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0;
  if (op0->type->code != INTEGER_TYPE || op0->code != NOP_EXPR)
    return nullptr;
  tree n = strip_widening_conversions(op0, nullptr);
  if (n == op0)
    return nullptr;
  /* Signed values extended into an unsigned type are ordered there as
     unsigned: a negative one is above every positive one, which the
     narrower signed type does not say.  Only equality carries over. */
  if (c->code != EQ_EXPR && c->code != NE_EXPR && unsigned_type_p(op0->type)
      && !unsigned_type_p(n->type))
    return nullptr;
  // The other side must come down to the same type or be a constant that fits it. For an unsigned
  // char, 200 is accepted, but 300 is not, as converting it would change its value.
  tree m = strip_widening_conversions(s->op1, n->type);
  if (!m || !(m->type == n->type
              || (m->code == INTEGER_CST && int_cst_fits_type_p(m, n->type))))
    return nullptr;
  return fold2(c->code, s->type, n, conv(n->type, m));
}

static bool shift_of_one_p(tree x)
{
  return x->code == LSHIFT_EXPR && int_cst_one_p(op(x, 0));
}

static bool modulus_code_p(int code)
{
  return code == TRUNC_MOD_EXPR || code == CEIL_MOD_EXPR || code == FLOOR_MOD_EXPR
         || code == ROUND_MOD_EXPR;
}

/* abs (x) <= C is -C <= x && x <= C. */
static tree abs_bound_rule(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  // x appears twice in the result, so an operand with side effects is refused.
  if (c->code != LE_EXPR || op1->code != INTEGER_CST || op0->code != ABS_EXPR
      || op0->f.side_effects_flag)
    return nullptr;
  tree tem = negate_expression(op1);
  if (!integer_cst_p(tem) || tree_constant_overflow(tem))
    return nullptr;
  tree x = op(op0, 0);
  return fold2(TRUTH_ANDIF_EXPR, type, build(GE_EXPR, type, x, tem),
               build(LE_EXPR, type, x, op1));
}

/* Single-bit tests and power-of-two bounds. */
static tree bit_test_rules(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  tree_code code = c->code;
  bool zero = int_cst_zero_p(op1);
  if (equality_p(code) && zero && op0->code == BIT_AND_EXPR) {
    tree shift = nullptr, x = nullptr;
    if (shift_of_one_p(op(op0, 0)))
      shift = op(op0, 0), x = op(op0, 1);
    else if (shift_of_one_p(op(op0, 1)))
      shift = op(op0, 1), x = op(op0, 0);
    // Moves the tested bit down to bit 0: ((1 << n) & x) == 0 becomes ((x >> n) & 1) == 0.
    if (shift)
      return fold2(code, type,
                   build(BIT_AND_EXPR, op0->type, build(RSHIFT_EXPR, shift->type, x, op(shift, 1)),
                         conv(op0->type, integer_one())),
                   op1);
  }
  // Whether a value divides by a power of two depends only on its low bits, so the sign can be
  // ignored. -16 % 8 and its 32-bit unsigned reading, 4294967280 % 8, are both 0. Other divisors
  // do not have this property.
  if (equality_p(code) && zero && !unsigned_type_p(op0->type) && modulus_code_p(op0->code)
      && int_cst_power_of_2_p(op(op0, 1))) {
    tree u = language_hooks->unsigned_variant(op0->type);
    return build(code, type,
                 build(op0->code, u, conv(u, op(op0, 0)), conv(u, op(op0, 1))),
                 conv(u, op1));
  }
  // x & 1 is already 0 or 1, so the comparison adds nothing but its type.
  if (code == NE_EXPR && zero && op0->code == BIT_AND_EXPR && int_cst_one_p(op(op0, 1)))
    return conv(type, op0);
  // With a single-bit mask the result is either 0 or the mask, so (x & 8) == 8 is (x & 8) != 0. A
  // mask of 12 would not do, because x = 4 gives a nonzero value that is not 12.
  if (equality_p(code) && op0->code == BIT_AND_EXPR && int_cst_power_of_2_p(op(op0, 1))
      && operand_values_equal_p(op(op0, 1), op1, 0))
    return build(code == EQ_EXPR ? NE_EXPR : EQ_EXPR, type, op0, integer_zero());
  // Unsigned x is below 1 << n exactly when no bit from n upwards is set: for n = 3, 5 >> 3 is 0
  // and 9 >> 3 is 1. A negative signed value would break this.
  if ((code == LT_EXPR || code == GE_EXPR) && unsigned_type_p(op0->type)) {
    tree_code r = code == LT_EXPR ? EQ_EXPR : NE_EXPR;
    tree zero0 = conv(op0->type, integer_zero());
    if (shift_of_one_p(op1))
      return build(r, type, build(RSHIFT_EXPR, op0->type, op0, op(op1, 1)), zero0);
    if ((op1->code == NOP_EXPR || op1->code == CONVERT_EXPR) && shift_of_one_p(op(op1, 0))) {
      tree shift = op(op1, 0);
      return build(r, type,
                   conv(op0->type, build(RSHIFT_EXPR, shift->type, op0, op(shift, 1))),
                   zero0);
    }
  }
  return nullptr;
}

/* A comparison of an operand with itself. */
static tree self_comparison_rule(compare_state *c)
{
  fold_state *s = c->s;
  if (!operand_values_equal_p(s->op0, s->op1, 0))
    return nullptr;
  bool floating = floating_type_p(s->op0->type);
  switch (c->code) {
  case LT_EXPR: case GT_EXPR:
    return truth_constant_of_type(0, s->type);
  case LE_EXPR: case GE_EXPR: case EQ_EXPR:
    if (!floating)
      return truth_constant_of_type(1, s->type);
    // A NaN is not equal to itself, so floating x <= x cannot be folded to 1. It holds exactly
    // when x == x does, and both codes are changed to say so.
    c->code = EQ_EXPR;
    s->t->code = EQ_EXPR;
    return nullptr;
  case NE_EXPR:
    return floating ? nullptr : truth_constant_of_type(0, s->type);
  default:
    fold_abort(6892, "fold");
  }
}

/* An expression of comparisons of two values va and vb, against
   a constant, is one comparison of va and vb. */
static tree two_values_rule(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0, op1 = s->op1;
  if (op1->code != INTEGER_CST || op0->code == INTEGER_CST)
    return nullptr;
  tree va = nullptr, vb = nullptr;
  int saved = 0;
  if (!only_two_values_compared_p(op0, &va, &vb, &saved) || !va || !vb
      || (va->f.constant_flag && vb->f.constant_flag) || va->type != vb->type
      || !integral_type_p(va->type))
    return nullptr;
  tree max = va->type->typ.maxval, min = va->type->typ.minval;
  // The probes below need a smallest value that differs from the largest; otherwise they could not
  // tell less, equal and greater apart.
  if (!max || !vb->type->typ.maxval || operand_values_equal_p(min, vb->type->typ.maxval, 0))
    return nullptr;
  // Tries the expression with va above, equal to and below vb, using the type's extreme values.
  // Each trial must fold to 0 or 1, or the rule gives up.
  tree v[3] = {fold2(c->code, s->type, substitute_values_and_fold(op0, va, max, vb, min), op1),
               fold2(c->code, s->type, substitute_values_and_fold(op0, va, max, vb, max), op1),
               fold2(c->code, s->type, substitute_values_and_fold(op0, va, min, vb, max), op1)};
  int mask = 0;
  for (tree x : v) {
    if (!int_cst_zero_p(x) && !int_cst_one_p(x))
      return nullptr;
    // Greater ends up as 4, equal as 2 and less as 1. For (a < b || a == b) != 0 the trials give
    // 0, 1, 1, so the mask is 3 and the table yields LE_EXPR. Masks 0 and 7 are constant results
    // and are handled before the lookup.
    mask = mask * 2 + int_cst_one_p(x);
  }
  static const tree_code codes[8] = {ERROR_MARK, LT_EXPR, EQ_EXPR, LE_EXPR,
                                     GT_EXPR, NE_EXPR, GE_EXPR, ERROR_MARK};
  if (mask == 0)
    return keep(c, integer_zero());
  if (mask == 7)
    return keep(c, integer_one());
  tree r = build(codes[mask], s->type, va, vb);
  return saved ? wrap_save_expr(r) : fold(r);
}

static tree complex_equality_rule(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  auto complexish = [](tree x) { return x->code == COMPLEX_EXPR || x->code == COMPLEX_CST; };
  if (!equality_p(c->code) || op0->type->code != COMPLEX_TYPE
      || !(complexish(op0) || complexish(op1)))
    return nullptr;
  tree st = op0->type->type;
  // Each operand is used for both its real and its imaginary part, so it is saved to be evaluated
  // once.
  op0 = wrap_save_expr(op0);
  op1 = wrap_save_expr(op1);
  return fold2(c->code == EQ_EXPR ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR, type,
               fold2(c->code, type, fold1(REALPART_EXPR, st, op0), fold1(REALPART_EXPR, st, op1)),
               fold2(c->code, type, fold1(IMAGPART_EXPR, st, op0), fold1(IMAGPART_EXPR, st, op1)));
}

/* strlen (p) == 0 becomes *p == 0. */
static tree string_length_rule(compare_state *c)
{
  fold_state *s = c->s;
  tree op0 = s->op0;
  if (!equality_p(c->code) || !int_cst_zero_p(s->op1) || op0->code != CALL_EXPR)
    return nullptr;
  tree fn = op(op0, 0), args = op(op0, 1);
  if (!code_is(fn, ADDR_EXPR) || !code_is(op(fn, 0), FUNCTION_DECL))
    return nullptr;
  tree decl = op(fn, 0);
  // The class is tested before function_code, since the code is compared only for built-ins of the
  // accepted classes.
  if (decl->decl.built_in_class == NOT_BUILT_IN || decl->decl.built_in_class == BUILT_IN_MD
      || decl->decl.a.function_code != BUILT_IN_STRLEN_CODE)
    return nullptr;
  if (!args || args->chain || !args->list.value
      || args->list.value->type->code != POINTER_TYPE)
    return nullptr;
  // A string is empty exactly when its first character is zero, so one load replaces the call.
  return fold2(c->code, s->type,
               build1(INDIRECT_REF, standard_integer_types[SIT_CHAR], args->list.value),
               integer_zero());
}

/* The two-word comparison a < b, unsigned when UNS. */
static bool two_word_less(tree a, tree b, bool uns)
{
  // Only the high word carries a sign; low words always compare unsigned. -1 has a high word of
  // all ones, so it is below 1 when signed and above it when unsigned.
  if (int_cst_high(a) != int_cst_high(b))
    return uns ? (uint64_t) int_cst_high(a) < (uint64_t) int_cst_high(b)
               : int_cst_high(a) < int_cst_high(b);
  return int_cst_low(a) < int_cst_low(b);
}

/* Both operands constant. */
static tree constant_result(compare_state *c)
{
  fold_state *s = c->s;
  tree a = s->op0, b = s->op1;
  tree_code code = c->code;
  bool invert = false;
  // The codes are reduced to LT and EQ, with invert noting a final negation. For 3 <= 5 the
  // operands swap to give 5 >= 3, which is inverted to 5 < 3; that yields 0, and the last XOR
  // turns it into 1.
  if (code == LE_EXPR || code == GT_EXPR) {
    std::swap(a, b);
    code = swap_tree_comparison(code);
  }
  if (code == NE_EXPR || code == GE_EXPR) {
    invert = true;
    code = invert_tree_comparison(code);
  }
  int v;
  if (a->code == INTEGER_CST && b->code == INTEGER_CST)
    v = code == EQ_EXPR ? int_cst_equal_p(a, b)
                        : two_word_less(a, b, unsigned_type_p(a->type));
  else if (a->code == REAL_CST && b->code == REAL_CST) {
    ereal_value x = a->real_cst.value, y = b->real_cst.value;
    // With a NaN, != must give 1 and the other five 0. An inverted LT therefore starts as 1, which
    // the final XOR clears, while NE, now an inverted EQ, starts as 0 and becomes 1.
    if (real_nan_p(x) || real_nan_p(y))
      v = invert && code == LT_EXPR;
    else
      v = real_cmp_values(x, y) == (code == EQ_EXPR ? 0 : -1);
  } else
    return s->t;
  tree r = int_cst_of(s->type, (uint64_t) (v ^ invert), 0);
  return s->type->code == BOOLEAN_TYPE ? fold_truth_value_of(r) : r;
}

// Runs the rules in turn until one returns a tree. A rule that returns null may still have changed
// the node, s or c->code, so later rules see the rewritten comparison. If nothing folds,
// constant_result returns s->t with those edits in it.
tree fold_comparison(fold_state *s)
{
  if (!s->op0 || !s->op1 || !fold_operands_typed_p(s))
    return s->t;
  compare_state cs = {s, s->code};
  compare_state *c = &cs;
  tree r;
  if (floating_type_p(s->op0->type) && (r = floating_rules(c)))
    return r;
  // Moves an integer constant to the right, 5 < x becoming x > 5, because most rules below look
  // for it only in op1. The node, s and c->code change together.
  if (s->op0->code == INTEGER_CST && s->op1->code != INTEGER_CST) {
    tree t = s->t;
    tree_operand(t, 0) = s->op1;
    tree_operand(t, 1) = s->op0;
    std::swap(s->op0, s->op1);
    c->code = swap_tree_comparison(c->code);
    t->code = c->code;
  }
  // The limit rules run before the adjacent-constant rules: x >= MAX becomes x == MAX here and
  // would otherwise turn into x > MAX - 1.
  if ((r = post_increment_rule(c)) || (r = type_limit_rules(c))
      || (r = adjacent_constant_rules(c)) || (r = equality_arithmetic_rules(c))
      || (r = narrowing_rule(c)))
    return r;
  // Fetched only now, because the rules above may have replaced op1.
  tree op0 = s->op0, op1 = s->op1;
  if (op1->code == INTEGER_CST && (op0->code == MIN_EXPR || op0->code == MAX_EXPR)
      && integer_cst_p(op(op0, 1)))
    return fold_min_max_comparison(s->t);
  if ((r = abs_bound_rule(c)) || (r = bit_test_rules(c)) || (r = self_comparison_rule(c)) || (r = two_values_rule(c)))
    return r;
  if ((op0->code == COMPONENT_REF || op0->code == BIT_FIELD_REF) && equality_p(c->code)
      && (optimization_level || op1->code == INTEGER_CST)) {
    r = fold_bit_field_comparison(c->code, s->type, op0, op1);
    return r ? r : s->t;
  }
  if ((r = complex_equality_rule(c)) || (r = string_length_rule(c)))
    return r;
  return constant_result(c);
}

tree fold_min_max_comparison(tree t)
{
  tree type = t->type, c = op(t, 1), x = strip_sign_nops(op(t, 0));
  if ((x->code != MIN_EXPR && x->code != MAX_EXPR) || !integer_cst_p(c)
      || !integer_cst_p(op(x, 1)) || tree_constant_overflow(c)
      || tree_constant_overflow(op(x, 1)))
    return t;
  tree m = op(x, 1), y = op(x, 0);
  bool eq = int_cst_equal_p(m, c), lt = int_cst_less_p(m, c);
  bool is_max = x->code == MAX_EXPR;
  auto keep = [&](tree r) { return result_keeping_side_effects(type, r, y); };
  switch (t->code) {
  // Handled through the inverses EQ, GE and GT, and the result is inverted back. GE in turn splits
  // into EQ and GT, which are solved directly, so the recursion ends.
  case NE_EXPR: case LT_EXPR: case LE_EXPR:
    return invert_truthvalue(fold_min_max_comparison(invert_truthvalue(t)));
  case GE_EXPR:
    return fold2(TRUTH_ORIF_EXPR, type, fold_min_max_comparison(build(EQ_EXPR, type, x, c)),
                 fold_min_max_comparison(build(GT_EXPR, type, x, c)));
  case EQ_EXPR:
    // With c = 5, MAX (y, 5) == 5 is y <= 5, MAX (y, 3) == 5 is y == 5, and MAX (y, 7) == 5 is
    // never true. MIN mirrors this: a bound of 5 gives y >= 5, 3 gives 0 and 7 gives y == 5.
    if (is_max)
      return eq ? fold2(LE_EXPR, type, y, c) : lt ? fold2(EQ_EXPR, type, y, c)
                                                 : keep(integer_zero());
    return eq ? fold2(GE_EXPR, type, y, c) : lt ? keep(integer_zero())
                                               : fold2(EQ_EXPR, type, y, c);
  case GT_EXPR:
    // MAX (y, 7) > 5 always holds, while MAX (y, 3) > 5 depends on y alone. For MIN, a bound of 5
    // or less can never exceed 5. Constant results still keep the side effects of y.
    if (is_max)
      return eq || lt ? fold2(GT_EXPR, type, y, c) : keep(integer_one());
    return eq || lt ? keep(integer_zero()) : fold2(GT_EXPR, type, y, c);
  default:
    return t;
  }
}

/* The class of ARG as the two-value machinery sees it. */
static char two_value_class(tree arg)
{
  // These codes are given the class for their number of operands, so that the walks below descend
  // through them as through ordinary unary and binary nodes.
  switch (arg->code) {
  case TRUTH_NOT_EXPR: return '1';
  case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case COMPOUND_EXPR: return '2';
  default: return node_class_table[arg->code];
  }
}

// Fills va first and then vb, and returns 0 for a third distinct value. After a < b, b == a
// matches both slots, but a < c fails.
static int match_value(tree x, tree *va, tree *vb)
{
  if (!*va)
    *va = x;
  else if (operand_values_equal_p(x, *va, 0))
    ;
  else if (!*vb)
    *vb = x;
  else if (!operand_values_equal_p(x, *vb, 0))
    return 0;
  return 1;
}

// Both slots must start out null; they fill as the walk goes and are not reset on failure, so they
// mean something only when 1 is returned. Apart from constants, operands may appear only inside
// comparisons: a bare variable fails in the default case.
int only_two_values_compared_p(tree arg, tree *va, tree *vb, int *saved)
{
  char cls = two_value_class(arg);
  if (arg->code == SAVE_EXPR && !op(arg, 2) && !op(arg, 0)->f.side_effects_flag) {
    // A saved expression is accepted only before any value has been recorded. The flag then tells
    // two_values_rule to wrap its result in a save as well.
    if (*va || *vb)
      return 0;
    *saved = 1;
    cls = '1';
  }
  switch (cls) {
  case '1':
    return only_two_values_compared_p(op(arg, 0), va, vb, saved);
  case '2':
    return only_two_values_compared_p(op(arg, 0), va, vb, saved)
           && only_two_values_compared_p(op(arg, 1), va, vb, saved);
  case 'c':
    return 1;
  case '<':
    if (operand_values_equal_p(op(arg, 0), op(arg, 1), 0))
      return 0;
    return match_value(op(arg, 0), va, vb) && match_value(op(arg, 1), va, vb);
  default:
    if (arg->code == COND_EXPR)
      return only_two_values_compared_p(op(arg, 0), va, vb, saved)
             && only_two_values_compared_p(op(arg, 1), va, vb, saved)
             && only_two_values_compared_p(op(arg, 2), va, vb, saved);
    return 0;
  }
}

tree substitute_values_and_fold(tree arg, tree old0, tree new0, tree old1, tree new1)
{
  auto sub = [&](tree x) { return substitute_values_and_fold(x, old0, new0, old1, new1); };
  auto swap_in = [&](tree x) {
    // The pointer test accepts the recorded node itself, whatever operand_values_equal_p says of
    // it.
    if (x == old0 || operand_values_equal_p(x, old0, 0))
      return new0;
    if (x == old1 || operand_values_equal_p(x, old1, 0))
      return new1;
    return x;
  };
  tree type = arg->type;
  switch (arg->code) {
  case SAVE_EXPR: return sub(op(arg, 0));
  // Only the second operand gives the value. Dropping the first suits the trials of
  // two_values_rule, which look at the result just to see whether it is 0 or 1.
  case COMPOUND_EXPR: return sub(op(arg, 1));
  case COND_EXPR:
    return fold(build(COND_EXPR, type, sub(op(arg, 0)), sub(op(arg, 1)), sub(op(arg, 2))));
  default: break;
  }
  switch (two_value_class(arg)) {
  case '1': return fold1(arg->code, type, sub(op(arg, 0)));
  case '2': return fold2(arg->code, type, sub(op(arg, 0)), sub(op(arg, 1)));
  // Values are replaced only here, directly under a comparison, and each level folds on the way up
  // so that a trial can shrink to a constant.
  case '<': return fold2(arg->code, type, swap_in(op(arg, 0)), swap_in(op(arg, 1)));
  default: return arg;
  }
}
