/* tree/fold-truth.cc: folding of the truth operations, the logical
   negation of truth values, and range tests: a test described as a
   range of its operand, merged with another and rebuilt as one
   (unsigned) comparison. */
#include "tree/tree.h"
#include "tree/fold-internal.h"

static tree op(tree t, int i) { return tree_operand(t, i); }
// A bare operand that replaces the whole operation must not become assignable, hence the marking.
static tree marked(fold_state *s, tree x) { return mark_not_lvalue(conv(s->type, x)); }
static tree keep(fold_state *s, tree r, tree x)
{
  return result_keeping_side_effects(s->type, r, x);
}
// The code check matters: int_cst_zero_p is also false for nodes that are no constants at all.
static bool nonzero_constant_p(tree x)
{
  return x->code == INTEGER_CST && !int_cst_zero_p(x);
}
static bool zero_constant_p(tree x)
{
  return x->code == INTEGER_CST && int_cst_zero_p(x);
}

/* Distribution of a common operand out of two and/or operations. */
static tree distribute_common_operand(fold_state *s)
{
  // Rewrites (A || B) && (A || C) as A || (B && C), and likewise with the operators exchanged. B
  // may be evaluated under other conditions afterwards, so side effects in it rule the change out.
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  tree_code p = op0->code, code = s->code;
  if (p != op1->code || !(p >= TRUTH_ANDIF_EXPR && p <= TRUTH_OR_EXPR)
      || op(op0, 1)->f.side_effects_flag)
    return nullptr;
  tree a00 = op(op0, 0), a01 = op(op0, 1), a10 = op(op1, 0), a11 = op(op1, 1);
  // Operands may trade places just when neither operator short-circuits; otherwise the order of
  // evaluation would change.
  bool comm = (p == TRUTH_OR_EXPR || p == TRUTH_AND_EXPR)
              && (code == TRUTH_AND_EXPR || code == TRUTH_OR_EXPR);
  auto eq = [](tree a, tree b) { return operand_values_equal_p(a, b, 0); };
  if (eq(a00, a10))
    return fold2(p, type, a00, fold2(code, type, a01, a11));
  if (comm && eq(a00, a11))
    return fold2(p, type, a00, fold2(code, type, a01, a10));
  if (comm && eq(a01, a10))
    return fold2(p, type, a01, fold2(code, type, a00, a11));
  if ((comm || !a10->f.side_effects_flag) && eq(a01, a11))
    return fold2(p, type, fold2(code, type, a00, a10), a01);
  return nullptr;
}

static tree common_and_or_rules(fold_state *s)
{
  // Without optimization the constant rules in the callers are all that applies.
  if (!optimization_level)
    return s->t;
  if (tree r = distribute_common_operand(s))
    return r;
  if (tree r = fold_logical_range_test(s->t))
    return r;
  tree r;
  // In (X && F) && G the comparisons F and G are not operands of one node, so F is taken out,
  // merged with G, and X put back in front.
  if (s->op0->code == s->code
      && (r = merge_field_comparisons(s->code, s->type, op(s->op0, 1), s->op1)))
    return fold2(s->code, s->type, op(s->op0, 0), r);
  if ((r = merge_field_comparisons(s->code, s->type, s->op0, s->op1)))
    return r;
  return s->t;
}

static tree fold_and(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  // 0 && x never evaluates x, so x is dropped even with side effects.
  if (s->code == TRUTH_ANDIF_EXPR && int_cst_zero_p(op0))
    return conv(s->type, op0);
  if (nonzero_constant_p(op0))
    return marked(s, op1);
  if (nonzero_constant_p(op1) && (s->code == TRUTH_AND_EXPR || !op0->f.side_effects_flag))
    return marked(s, op0);
  if (int_cst_zero_p(op1))
    return keep(s, op1, op0);
  // The short-circuit form has already returned above for a zero first operand, so this is the
  // plain form, which evaluates both operands; the second is kept for its side effects.
  if (int_cst_zero_p(op0))
    return keep(s, op0, op1);
  return common_and_or_rules(s);
}

// Mirror image of fold_and: zero is the neutral constant here and nonzero the deciding one.
static tree fold_or(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  if (s->code == TRUTH_ORIF_EXPR && nonzero_constant_p(op0))
    return conv(s->type, op0);
  if (zero_constant_p(op0))
    return marked(s, op1);
  if (zero_constant_p(op1) && (s->code == TRUTH_OR_EXPR || !op0->f.side_effects_flag))
    return marked(s, op0);
  if (nonzero_constant_p(op1))
    return keep(s, op1, op0);
  if (nonzero_constant_p(op0))
    return keep(s, op0, op1);
  return common_and_or_rules(s);
}

static tree fold_xor(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  if (int_cst_zero_p(op0))
    return marked(s, op1);
  if (int_cst_zero_p(op1))
    return marked(s, op0);
  // x ^ 1 is the negation of x.
  if (int_cst_one_p(op0))
    return marked(s, invert_truthvalue(op1));
  if (int_cst_one_p(op1))
    return marked(s, invert_truthvalue(op0));
  return s->t;
}

tree fold_truth(fold_state *s)
{
  if (!s->op0 || (s->code != TRUTH_NOT_EXPR && !s->op1) || !fold_operands_typed_p(s))
    return s->t;
  switch (s->code) {
  case TRUTH_ANDIF_EXPR: case TRUTH_AND_EXPR:
    return fold_and(s);
  case TRUTH_ORIF_EXPR: case TRUTH_OR_EXPR:
    return fold_or(s);
  case TRUTH_XOR_EXPR:
    return fold_xor(s);
  default: {
    tree r = invert_truthvalue(s->op0);
    // Getting a TRUTH_NOT_EXPR back means the negation could not be pushed inward, so the original
    // node is kept instead of an equivalent new one.
    return r->code == TRUTH_NOT_EXPR ? s->t : conv(s->type, r);
  }
  }
}

// ARG must be a truth value. The negation is moved into the operands where an exact inverse
// exists; otherwise the result is a TRUTH_NOT_EXPR, which callers test for to see that nothing was
// gained.
tree invert_truthvalue(tree arg)
{
  if (arg == error_mark_node())
    return arg;
  tree type = arg->type;
  tree_code code = arg->code;
  if (comparison_code_p(code)) {
    // With a NaN operand both a < b and a >= b are false, so an ordered floating comparison has no
    // inverse comparison. Equality and inequality remain exact opposites.
    if (floating_type_p(op(arg, 0)->type) && !flag_unsafe_math_optimizations
        && code != EQ_EXPR && code != NE_EXPR)
      return build1(TRUTH_NOT_EXPR, type, arg);
    return build(invert_tree_comparison(code), type, op(arg, 0), op(arg, 1));
  }
  auto inv = [](tree x) { return invert_truthvalue(x); };
  switch (code) {
  case INTEGER_CST:
    return conv(type, make_int_constant(int_cst_zero_p(arg) ? 1 : 0, 0));
  case TRUTH_AND_EXPR:
    return build(TRUTH_OR_EXPR, type, inv(op(arg, 0)), inv(op(arg, 1)));
  case TRUTH_OR_EXPR:
    return build(TRUTH_AND_EXPR, type, inv(op(arg, 0)), inv(op(arg, 1)));
  // !(a && b) becomes !a || !b. The short-circuit form maps to the other short-circuit form, so b
  // is still evaluated exactly when a is true.
  case TRUTH_ANDIF_EXPR:
    return build(TRUTH_ORIF_EXPR, type, inv(op(arg, 0)), inv(op(arg, 1)));
  case TRUTH_ORIF_EXPR:
    return build(TRUTH_ANDIF_EXPR, type, inv(op(arg, 0)), inv(op(arg, 1)));
  // Negating one side is enough. If the second is already a negation, removing it does the job:
  // !(a ^ !b) is a ^ b.
  case TRUTH_XOR_EXPR:
    if (op(arg, 1)->code == TRUTH_NOT_EXPR)
      return build(TRUTH_XOR_EXPR, type, op(arg, 0), op(op(arg, 1), 0));
    return build(TRUTH_XOR_EXPR, type, inv(op(arg, 0)), op(arg, 1));
  case TRUTH_NOT_EXPR:
    return op(arg, 0);
  case COND_EXPR:
    // The condition still picks the same arm; just the values of the arms are negated.
    return build(COND_EXPR, type, op(arg, 0), inv(op(arg, 1)), inv(op(arg, 2)));
  case COMPOUND_EXPR:
    return build(COMPOUND_EXPR, type, op(arg, 0), inv(op(arg, 1)));
  case WITH_RECORD_EXPR:
    return build(WITH_RECORD_EXPR, type, inv(op(arg, 0)), op(arg, 1));
  case NON_LVALUE_EXPR:
    return inv(op(arg, 0));
  case NOP_EXPR: case CONVERT_EXPR: case FLOAT_EXPR:
    return build1(code, type, inv(op(arg, 0)));
  case BIT_AND_EXPR:
    // x & 1 is itself a truth value and becomes (x & 1) == 0. Other masks leave the switch and
    // need a boolean type.
    if (int_cst_one_p(op(arg, 1)))
      return build(EQ_EXPR, type, arg, conv(type, integer_zero()));
    break;
  // The negation goes around the SAVE_EXPR, not into it, so the saved value stays shared with its
  // other uses.
  case SAVE_EXPR:
    return build1(TRUTH_NOT_EXPR, type, arg);
  case CLEANUP_POINT_EXPR:
    return build1(CLEANUP_POINT_EXPR, type, inv(op(arg, 0)));
  default:
    break;
  }
  // A node of no known shape can still be negated if its type is boolean; anything else is an
  // internal error.
  if (type->code == BOOLEAN_TYPE)
    return build1(TRUTH_NOT_EXPR, type, arg);
  fold_abort(2937, "invert_truthvalue");
}

/* Bounds and ranges */

static int bound_sign(tree x, int upper) { return x ? 0 : upper ? 1 : -1; }

// Computes with two range bounds, either of which may be null for unbounded; a_upper and b_upper
// say which end a null stands for. Comparisons give a zero or one constant in TYPE, or in int if
// TYPE is null and a bound is absent.
tree range_binop(tree_code code, tree type, tree a, int a_upper, tree b, int b_upper)
{
  if (a && b) {
    tree r = fold2(code, type ? type : a->type, a, conv(a->type, b));
    r = strip_mode_preserving_nops(r);
    // The bounds count as computed just when fold brings the node down to an integer constant;
    // otherwise the answer is null.
    return r->code == INTEGER_CST ? r : nullptr;
  }
  // Arithmetic on a missing bound has no value, so the result stays null.
  if (!comparison_code_p(code))
    return nullptr;
  // At least one bound is absent here, so the signs decide: a missing lower bound against a
  // present one compares as -1 < 0, and two missing upper bounds compare equal.
  int sa = bound_sign(a, a_upper), sb = bound_sign(b, b_upper);
  int v;
  switch (code) {
  case LT_EXPR: v = sa < sb; break;
  case LE_EXPR: v = sa <= sb; break;
  case GT_EXPR: v = sa > sb; break;
  case GE_EXPR: v = sa >= sb; break;
  case EQ_EXPR: v = sa == sb; break;
  case NE_EXPR: v = sa != sb; break;
  default: fold_abort(3414, "range_binop");
  }
  return conv(type ? type : int_type(), v ? integer_one() : integer_zero());
}

// True means proved; a comparison that range_binop cannot settle counts as false.
static bool range_true_p(tree_code code, tree a, int au, tree b, int bu)
{
  tree r = range_binop(code, int_type(), a, au, b, bu);
  return r && int_cst_one_p(r);
}

/* The state of one make_range walk. */
struct range_walk {
  // The tested expression is true when the operand lies inside low..high if this is 1, or outside
  // if it is 0. Both ends are inclusive and a null end is open.
  int in;
  tree low, high;
  tree type;                    /* the looked-at type */
  // Type of the first operand looked at; range_through_conversion refuses to go on to a wider one.
  tree first_type;
};

static tree zero_of(tree type) { return conv(type, integer_zero()); }

/* A comparison with a constant B narrows the plain nonzero test. */
static bool range_of_comparison(range_walk *w, tree_code code, tree b)
{
  // Needs the range to be 0..0, the state in which the walk asks whether the comparison itself is
  // true or false. After a sum or another comparison the range says something else.
  if (!w->low || !w->high || !int_cst_zero_p(w->low) || !int_cst_zero_p(w->high)
      || !integer_cst_p(b))
    return false;
  // Starting from outside 0..0, x > 5 becomes outside (open)..5, and x >= 5 flips to inside
  // 5..(open). Flipping, rather than setting, the sense keeps a TRUTH_NOT_EXPR passed earlier in
  // force.
  switch (code) {
  case NE_EXPR: w->low = w->high = b; break;
  case EQ_EXPR: w->in = !w->in; w->low = w->high = b; break;
  case GT_EXPR: w->low = nullptr; w->high = b; break;
  case GE_EXPR: w->in = !w->in; w->low = b; w->high = nullptr; break;
  case LT_EXPR: w->low = b; w->high = nullptr; break;
  case LE_EXPR: w->in = !w->in; w->low = nullptr; w->high = b; break;
  default: fold_abort(3508, "make_range");
  }
  return true;
}

/* An unsigned operand's open range is closed at zero; false to stop. */
static bool close_unsigned_range(range_walk *w)
{
  if (!unsigned_type_p(w->type) || (w->low && w->high))
    return true;
  int in;
  tree low, high;
  // Intersects the range with 0 and up, which holds for every unsigned value.
  if (!merge_range_pair(&in, &low, &high, w->in, w->low, w->high, 1, zero_of(w->type),
                        nullptr))
    return false;
  w->in = in;
  w->low = low;
  w->high = high;
  // A range still open at the top is turned into its complement: with bounds that fold, inside
  // 5..(open) becomes outside 0..4, which has two real ends.
  if (!high && low) {
    w->in = !w->in;
    w->high = range_binop(MINUS_EXPR, nullptr, low, 0, integer_one(), 0);
    w->low = zero_of(w->type);
  }
  return true;
}

static bool range_of_sum(range_walk *w, tree_code code, tree b)
{
  if (!integer_cst_p(b))
    return false;
  // If x + 2 lies in 5..9 then x lies in 3..7, so the constant is moved to the bounds with the
  // opposite operation.
  tree_code back = code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
  tree n_low = range_binop(back, w->type, w->low, 0, b, 0);
  tree n_high = range_binop(back, w->type, w->high, 1, b, 0);
  if ((n_low && tree_overflow(n_low)) || (n_high && tree_overflow(n_high)))
    return false;
  // The bounds wrapped around. For unsigned 8-bit x with x + 10 in 0..20 they come out as 246 and
  // 10, so x is outside 11..245: the complement is used and the sense flipped.
  if (n_low && n_high && int_cst_less_p(n_high, n_low)) {
    tree low = range_binop(PLUS_EXPR, w->type, n_high, 0, integer_one(), 0);
    tree high = range_binop(MINUS_EXPR, w->type, n_low, 0, integer_one(), 0);
    // The wrapped ends are neighbours, so the complement is empty and the range covers the whole
    // type.
    if (int_cst_equal_p(low, n_low) && int_cst_equal_p(high, n_high))
      w->low = w->high = nullptr;
    else {
      w->in = !w->in;
      w->low = low;
      w->high = high;
    }
  } else {
    w->low = n_low;
    w->high = n_high;
  }
  return true;
}

static bool range_through_conversion(range_walk *w, tree exp)
{
  tree type = w->type;
  // The walk goes on to the inner operand when its type is an integer type no wider than the first
  // one seen and can represent both bounds.
  if (type_precision(type) > type_precision(w->first_type) || !integral_type_p(type)
      || (w->low && !int_cst_fits_type_p(w->low, type))
      || (w->high && !int_cst_fits_type_p(w->high, type)))
    return false;
  tree n_low = w->low ? conv(type, w->low) : nullptr;
  tree n_high = w->high ? conv(type, w->high) : nullptr;
  // An unsigned operand read as signed: its upper half turns negative. With 8 bits on both sides
  // hp is 255 >> 1 = 127, and 0..127 are the values that stay non-negative.
  if (unsigned_type_p(type) && !unsigned_type_p(exp->type)) {
    tree e = language_hooks->type_for_machine_mode(type_mode(type), 1);
    tree top = e && e->typ.maxval ? e->typ.maxval : type->typ.maxval;
    tree hp = fold2(RSHIFT_EXPR, type, conv(type, top), conv(type, integer_one()));
    int m_in;
    if (w->low) {
      if (!merge_range_pair(&m_in, &n_low, &n_high, 1, n_low, n_high, 1, zero_of(type), hp))
        return false;
      w->in = m_in == w->in;
    } else {
      // An open lower end takes in the negative values, so the complement is intersected and the
      // sense flipped back. For (signed char) u <= 5 the merge gives inside 6..127, hence u
      // outside 6..127, which is 0..5 or 128..255.
      if (!merge_range_pair(&m_in, &n_low, &n_high, 0, n_low, n_high, 1, zero_of(type), hp))
        return false;
      w->in = w->in != m_in;
    }
  }
  w->low = n_low;
  w->high = n_high;
  return true;
}

/* One step of the walk; false when the walk stops at EXP. */
static bool range_step(range_walk *w, tree *expp)
{
  tree exp = *expp;
  char cls = node_class_table[exp->code];
  tree a = nullptr, b = nullptr;
  if (cls == '<' || cls == '1' || cls == '2' || cls == 'e') {
    if (node_operand_counts[exp->code] > 0)
      a = op(exp, 0);
    // Class e nodes such as TRUTH_NOT_EXPR do not change the type being looked at.
    if (cls != 'e' && a)
      w->type = a->type;
    if (cls == '2' || cls == '<' || (cls == 'e' && node_operand_counts[exp->code] > 1))
      b = op(exp, 1);
    if (!w->first_type)
      w->first_type = w->type;
  }
  switch (exp->code) {
  case TRUTH_NOT_EXPR:
    w->in = !w->in;
    break;
  case LT_EXPR: case LE_EXPR: case GT_EXPR: case GE_EXPR: case EQ_EXPR: case NE_EXPR:
    if (!range_of_comparison(w, exp->code, b))
      return false;
    *expp = a;
    // The operand has already been stored, so if closing fails the walk stops there with the open
    // range, which is still a correct description.
    return close_unsigned_range(w);
  case NEGATE_EXPR: {
    tree zero = zero_of(w->type);
    // Negation mirrors the range, so the ends change places: -x in 2..5 means x in -5..-2. An open
    // end stays open on the other side.
    tree n_low = range_binop(MINUS_EXPR, w->type, zero, 0, w->high, 1);
    tree n_high = range_binop(MINUS_EXPR, w->type, zero, 0, w->low, 0);
    w->low = n_low;
    w->high = n_high;
    break;
  }
  case BIT_NOT_EXPR:
    *expp = build(MINUS_EXPR, w->type, negate_expression(a), conv(w->type, integer_one()));
    // ~x equals -x - 1; the walk is handed that form and takes it apart in the next steps, leaving
    // the range as it is.
    return true;
  case PLUS_EXPR: case MINUS_EXPR:
    if (!range_of_sum(w, exp->code, b))
      return false;
    break;
  case NOP_EXPR: case NON_LVALUE_EXPR: case CONVERT_EXPR:
    if (!w->type || !range_through_conversion(w, exp))
      return false;
    break;
  default:
    return false;
  }
  *expp = a;
  return true;
}

// Describes the truth of EXP as a range of some inner operand, which is returned. A null return
// means the answer is constant and the operand no longer matters.
tree make_range(tree exp, int *in, tree *low, tree *high)
{
  // Any expression is true when it is outside 0..0, so this start is valid even if the walk takes
  // no step.
  range_walk w = {0, zero_of(exp->type), zero_of(exp->type), nullptr, nullptr};
  while (exp && range_step(&w, &exp))
    ;
  if (exp && exp->code == INTEGER_CST) {
    // With a constant left over, the test is decided now. Both ends are then opened, so in = 1
    // stands for true and in = 0 for false.
    w.in = w.in == (range_true_p(GE_EXPR, exp, 0, w.low, 0)
                    && range_true_p(LE_EXPR, exp, 1, w.high, 1));
    w.low = w.high = nullptr;
    exp = nullptr;
  }
  *in = w.in;
  *low = w.low;
  *high = w.high;
  return exp;
}

static tree bound_plus_one(tree x, tree_code code)
{
  // CODE chooses the direction: with MINUS_EXPR this steps down by one. An open bound stays null.
  return range_binop(code, nullptr, x, 0, integer_one(), 0);
}

// Intersects two ranges, each given as inside or outside, into one. It returns 0 and leaves the
// outputs alone when the result would take two ranges.
int merge_range_pair(int *in, tree *low, tree *high, int in0, tree low0, tree high0,
                     int in1, tree low1, tree high1)
{
  bool lowequal = range_true_p(EQ_EXPR, low0, 0, low1, 0);
  bool highequal = range_true_p(EQ_EXPR, high0, 1, high1, 1);
  // Orders the pair so that range 0 starts first or, at equal starts, ends last. The cases below
  // rely on this: range 1 can lie within range 0, but the reverse needs equal ranges.
  if (range_true_p(GT_EXPR, low0, 0, low1, 0)
      || (lowequal && range_true_p(GT_EXPR, high1, 1, high0, 1))) {
    std::swap(in0, in1);
    std::swap(low0, low1);
    std::swap(high0, high1);
  }
  bool no_overlap = range_true_p(LT_EXPR, high0, 1, low1, 0);
  bool subset = range_true_p(LE_EXPR, high1, 1, high0, 1);
  int r_in;
  tree r_low, r_high;
  if (in0 && in1) {
    // Outside an unbounded range means no value at all.
    if (no_overlap)
      r_in = 0, r_low = r_high = nullptr;
    else if (subset)
      r_in = 1, r_low = low1, r_high = high1;
    else
      r_in = 1, r_low = low1, r_high = high0;
  } else if (in0) {
    // Range 0 with range 1 cut out: 0..9 without 0..3 is 4..9, and 0..9 without 5..20 is 0..4. A
    // cut strictly in the middle leaves two pieces, which one range cannot express.
    if (no_overlap)
      r_in = 1, r_low = low0, r_high = high0;
    else if (lowequal && highequal)
      r_in = 0, r_low = r_high = nullptr;
    else if (subset && lowequal)
      r_in = 1, r_low = bound_plus_one(high1, PLUS_EXPR), r_high = high0;
    else if (!subset || highequal)
      r_in = 1, r_low = low0, r_high = bound_plus_one(low1, MINUS_EXPR);
    else
      return 0;
  } else if (in1) {
    // Range 1 with range 0 cut out: nothing is left if range 0 reaches its end, otherwise the part
    // above high0.
    if (no_overlap)
      r_in = 1, r_low = low1, r_high = high1;
    else if (subset || highequal)
      r_in = 0, r_low = r_high = nullptr;
    else
      r_in = 1, r_low = bound_plus_one(high0, PLUS_EXPR), r_high = high1;
  } else {
    // Outside both means outside their union. Separate ranges join when they touch, as 0..4 and
    // 5..9 do; a gap between them gives 0.
    if (no_overlap) {
      if (!range_true_p(EQ_EXPR, bound_plus_one(high0, PLUS_EXPR), 1, low1, 0))
        return 0;
      r_in = 0, r_low = low0, r_high = high1;
    } else if (subset)
      r_in = 0, r_low = low0, r_high = high0;
    else
      r_in = 0, r_low = low0, r_high = high1;
  }
  *in = r_in;
  *low = r_low;
  *high = r_high;
  return 1;
}

// Turns a range back into a test of X, using one comparison where it can. Each rule reduces the
// range to a simpler one and calls itself again; null means no such test could be built.
tree build_range_test(tree type, tree x, int in, tree low, tree high)
{
  tree e = x->type;
  if (!in) {
    tree r = build_range_test(type, x, 1, low, high);
    return r ? invert_truthvalue(r) : nullptr;
  }
  if (!low && !high)
    return conv(type, integer_one());
  if (!low)
    return fold2(LE_EXPR, type, x, high);
  if (!high)
    return fold2(GE_EXPR, type, x, low);
  if (operand_values_equal_p(low, high, 0))
    return fold2(EQ_EXPR, type, x, low);
  // For 0..high on a signed X the conversion to unsigned sends negatives above every signed value,
  // so a single X <= high checks both ends: in 32 bits, -1 becomes 4294967295.
  if (int_cst_zero_p(low)) {
    if (unsigned_type_p(e))
      return build_range_test(type, x, 1, nullptr, high);
    tree u = language_hooks->unsigned_variant(e);
    return build_range_test(type, conv(u, x), 1, nullptr, conv(u, high));
  }
  // Shifts the range down to start at zero: 5 <= x && x <= 9 becomes x - 5 in 0..4, which the rule
  // above makes one unsigned comparison. If high - low overflows, the shift is not possible.
  tree d = const_binop(MINUS_EXPR, high, low, 0);
  if (d && !tree_overflow(d))
    return build_range_test(type, fold2(MINUS_EXPR, e, x, low), 1, zero_of(e), d);
  return nullptr;
}

tree fold_logical_range_test(tree exp)
{
  tree_code code = exp->code;
  bool or_op = code == TRUTH_ORIF_EXPR || code == TRUTH_OR_EXPR;
  int in0, in1, in;
  tree low0, high0, low1, high1, low, high;
  tree l = make_range(op(exp, 0), &in0, &low0, &high0);
  tree r = make_range(op(exp, 1), &in1, &low1, &high1);
  // a || b is !(!a && !b): both senses are flipped so the same intersection serves, and the result
  // is negated at the end.
  if (or_op) {
    in0 = !in0;
    in1 = !in1;
  }
  // Merging needs both tests to look at the same operand, or one of them to be decided already,
  // which make_range shows by a null operand.
  if ((!l || !r || operand_values_equal_p(l, r, 0))
      && merge_range_pair(&in, &low, &high, in0, low0, high0, in1, low1, high1)) {
    tree tem = build_range_test(exp->type, l ? l : r ? r : integer_zero(), in, low, high);
    if (tem)
      return or_op ? invert_truthvalue(tem) : tem;
  }
  // The ranges did not merge. Where branches are costly, a short-circuit operator over two tests
  // of one operand can still give way to the plain operator, which evaluates both.
  if (tree_upper_services->branch_cost() < 2 || !l || !r || !operand_values_equal_p(l, r, 0)
      || (code != TRUTH_ANDIF_EXPR && code != TRUTH_ORIF_EXPR))
    return nullptr;
  tree_code plain = code == TRUTH_ANDIF_EXPR ? TRUTH_AND_EXPR : TRUTH_OR_EXPR;
  if (cheap_operand_p(l))
    return build(plain, exp->type, op(exp, 0), op(exp, 1));
  // From here a SAVE_EXPR is needed, which is not created at file scope or around a placeholder.
  if (language_hooks->at_file_scope_p() || mentions_placeholder_p(l))
    return nullptr;
  tree saved = wrap_save_expr(l);
  // Both tests share the saved operand, so it is evaluated once. For an or, the sense was flipped
  // above and is flipped back here, because each test is now built as written.
  tree a = build_range_test(exp->type, saved, or_op ? !in0 : in0, low0, high0);
  if (!a)
    return nullptr;
  tree b = build_range_test(exp->type, saved, or_op ? !in1 : in1, low1, high1);
  return b ? build(plain, exp->type, a, b) : nullptr;
}
