/* tree/fold-cond.cc: folding of conditional expressions: constant
   conditions, equal arms, inversion for a simpler second arm, and the
   MIN, MAX, ABS and single-bit idioms.  ISO C conditionals are never
   lvalues, so simple results are marked under the pedantic rule. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

static tree op(tree t, int i) { return tree_operand(t, i); }
static tree P(tree x) { return mark_not_lvalue_if_pedantic(x); }

/* The working state: the conditional (maybe rebuilt), its stripped
   condition and stripped second operand. */
struct cond_state {
  tree t, op0, op1, type;
};

/* Rebuilds the conditional with the condition inverted and the arms
   exchanged, unless the condition has no inverse comparison. */
static void invert_condition(cond_state *c)
{
  tree tem = invert_truthvalue(c->op0);
  if (tem->code == TRUTH_NOT_EXPR)
    return;
  c->t = build(COND_EXPR, c->type, tem, op(c->t, 2), op(c->t, 1));
  c->op0 = tem;
  c->op1 = strip_mode_preserving_nops(op(c->t, 1));
}

static bool zero_of_its_type_p(tree x)
{
  return floating_type_p(x->type) ? real_cst_zero_p(x) : int_cst_zero_p(x);
}

/* A op 0 ? A : -A. */
static tree absolute_value_idiom(cond_state *c, tree_code cc)
{
  tree type = c->type, a = c->op1;
  switch (cc) {
  case EQ_EXPR:
    return P(conv(type, negate_expression(conv(op(c->t, 1)->type, a))));
  case NE_EXPR:
    return P(conv(type, a));
  case GE_EXPR: case GT_EXPR: case LE_EXPR: case LT_EXPR: {
    if (unsigned_type_p(a->type))
      a = conv(language_hooks->signed_variant(a->type), a);
    tree r = conv(type, fold1(ABS_EXPR, a->type, a));
    return P(cc == GE_EXPR || cc == GT_EXPR ? r : negate_expression(r));
  }
  default:
    fold_abort(7241, "fold");
  }
}

/* A op B ? A : B. */
static tree min_max_idiom(cond_state *c, tree_code cc, tree ca, tree cb, tree c2)
{
  tree type = c->type;
  tree optype = ca->type->typ.main_variant == type->typ.main_variant ? type : ca->type;
  switch (cc) {
  case EQ_EXPR: return P(conv(type, c2));
  case NE_EXPR: return P(conv(type, c->op1));
  case LE_EXPR: return P(conv(type, fold2(MIN_EXPR, optype, ca, cb)));
  case LT_EXPR: return P(conv(type, fold2(MIN_EXPR, optype, cb, ca)));
  case GE_EXPR: return P(conv(type, fold2(MAX_EXPR, optype, ca, cb)));
  case GT_EXPR: return P(conv(type, fold2(MAX_EXPR, optype, cb, ca)));
  default: fold_abort(7298, "fold");
  }
}

/* A op C1 ? A : C2 with C1 and C2 adjacent; null when nothing applies
   (an equality rebuilds the conditional and the rules go on). */
static tree adjacent_constants_idiom(cond_state *c, tree_code cc, tree c1, tree c2)
{
  tree type = c->type;
  auto same = [](tree a, tree b) { return operand_values_equal_p(a, b, 1) != 0; };
  bool at_max = same(c2, type->typ.maxval), at_min = same(c2, type->typ.minval);
  switch (cc) {
  case EQ_EXPR:
    c->op1 = conv(type, c1);
    c->t = build(COND_EXPR, type, op(c->t, 0), c->op1, op(c->t, 2));
    return nullptr;
  case LT_EXPR:
    if (!at_max && same(c1, const_binop(PLUS_EXPR, c2, integer_one(), 0)))
      return P(fold2(MIN_EXPR, type, c->op1, c2));
    return nullptr;
  case LE_EXPR:
    if (!at_min && same(c1, const_binop(MINUS_EXPR, c2, integer_one(), 0)))
      return P(fold2(MIN_EXPR, type, c->op1, c2));
    return nullptr;
  case GT_EXPR:
    if (!at_min && same(c1, const_binop(MINUS_EXPR, c2, integer_one(), 0)))
      return P(fold2(MAX_EXPR, type, c->op1, c2));
    return nullptr;
  case GE_EXPR:
    if (!at_max && same(c1, const_binop(PLUS_EXPR, c2, integer_one(), 0)))
      return P(fold2(MAX_EXPR, type, c->op1, c2));
    return nullptr;
  case NE_EXPR:
    return nullptr;
  default:
    fold_abort(7362, "fold");
  }
}

/* The MIN/MAX/ABS idioms on a comparison whose first operand is the second arm. */
static tree comparison_idioms(cond_state *c)
{
  tree op0 = c->op0;
  if (!comparison_code_p(op0->code))
    return nullptr;
  tree ca = op(op0, 0), cb = op(op0, 1);
  tree_code cc = op0->code;
  if ((floating_type_p(ca->type) && !flag_unsafe_math_optimizations)
      || !comparison_operand_matches_p(ca, c->op1, cb))
    return nullptr;
  tree c2 = strip_mode_preserving_nops(op(c->t, 2));
  if (zero_of_its_type_p(cb) && c2->code == NEGATE_EXPR
      && operand_values_equal_p(op(c2, 0), c->op1, 0))
    return absolute_value_idiom(c, cc);
  if (int_cst_zero_p(cb) && int_cst_zero_p(c2)) {
    if (cc == NE_EXPR)
      return P(conv(c->type, c->op1));
    if (cc == EQ_EXPR)
      return P(conv(c->type, integer_zero()));
  }
  if (comparison_operand_matches_p(cb, c2, ca))
    return min_max_idiom(c, cc, ca, cb, c2);
  if (integral_type_p(c->type) && integer_cst_p(cb) && integer_cst_p(c2))
    return adjacent_constants_idiom(c, cc, cb, c2);
  return nullptr;
}

static bool simple_arm_p(tree x)
{
  return x->f.constant_flag || decl_p(x) || x->code == SAVE_EXPR;
}

tree fold_conditional(fold_state *s)
{
  if (!s->op0 || !s->op1 || !op(s->t, 2) || !fold_operands_typed_p(s))
    return s->t;
  cond_state cs = {s->t, s->op0, s->op1, s->type};
  cond_state *c = &cs;
  tree type = s->type, third = op(c->t, 2);
  if (c->op0->code == INTEGER_CST)
    return P(int_cst_zero_p(c->op0) ? third : op(c->t, 1));
  if (operand_values_equal_p(c->op1, op(s->expr, 2), 0))
    return result_keeping_side_effects_if_pedantic(type, c->op1, c->op0);
  if (int_cst_zero_p(c->op1) || (c->op1->f.constant_flag && !third->f.constant_flag)
      || (comparison_code_p(c->op0->code)
          && comparison_operand_matches_p(op(c->op0, 0), third, op(c->op0, 1))))
    invert_condition(c);
  if (tree r = comparison_idioms(c))
    return r;
  if (simple_arm_p(c->op1) && !simple_arm_p(op(c->t, 2)))
    invert_condition(c);
  tree t = c->t, op0 = c->op0;
  if (int_cst_one_p(op(t, 1)) && int_cst_zero_p(op(t, 2)) && type == op0->type)
    return P(op0);
  if (int_cst_zero_p(op(t, 2)) && op0->code == NE_EXPR && int_cst_zero_p(op(op0, 1))
      && op(op0, 0)->code == BIT_AND_EXPR && int_cst_power_of_2_p(c->op1)
      && operand_values_equal_p(op(op(op0, 0), 1), c->op1, 1))
    return P(conv(type, op(op0, 0)));
  return t;
}
