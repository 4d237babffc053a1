/* tree/fold-helpers.cc: the predicates and wrappers every folding rule
   shares: operand equality, non-lvalue marking, results that keep an
   operand for its side effects, truth codes, cheap and non-negative
   operands, the truth constants of a type. */
#include "tree/tree.h"

#include <cstring>
#include "tree/fold-internal.h"

int strict_lvalue_rules;

// Strips while both mode and signedness stay the same, so a cast from int to unsigned int stops
// the walk although the mode is equal.
tree strip_sign_nops(tree t)
{
  while (t && (t->code == NOP_EXPR || t->code == CONVERT_EXPR
               || t->code == NON_LVALUE_EXPR)) {
    tree op = tree_operand(t, 0);
    if (!op || op == error_mark_node() || !op->type || !t->type
        || type_mode(t->type) != type_mode(op->type)
        || t->type->f.unsigned_flag != op->type->f.unsigned_flag)
      break;
    t = op;
  }
  return t;
}

// A node without a type counts as signed here.
static bool unsigned_differs(tree a, tree b)
{
  bool ua = a->type && a->type->f.unsigned_flag;
  bool ub = b->type && b->type->f.unsigned_flag;
  return ua != ub;
}

static int vector_constants_equal(tree a, tree b, int only_const)
{
  if (tree_constant_overflow(a) || tree_constant_overflow(b))
    return 0;
  tree x = a->vector.elements, y = b->vector.elements;
  for (; x && y; x = x->chain, y = y->chain)
    if (!operand_values_equal_p(x->list.value, y->list.value, only_const))
      return 0;
  return 1;
}

/* Both nodes constant; -1 when the code has no constant rule. */
static int constants_equal(tree a, tree b, int only_const)
{
  switch (a->code) {
  case INTEGER_CST:
    return !tree_constant_overflow(a) && !tree_constant_overflow(b)
           && int_cst_equal_p(a, b);
  case REAL_CST:
    // The representation is compared byte by byte, not the numeric value, since a numeric test
    // would call 0.0 and -0.0 equal.
    return !tree_constant_overflow(a) && !tree_constant_overflow(b)
           && !memcmp(&a->real_cst.value, &b->real_cst.value,
                      sizeof(ereal_value));
  case COMPLEX_CST:
    return operand_values_equal_p(a->complex.real_part, b->complex.real_part,
                                  only_const)
           && operand_values_equal_p(a->complex.imag_part,
                                     b->complex.imag_part, only_const);
  case VECTOR_CST:
    return vector_constants_equal(a, b, only_const);
  case STRING_CST:
    return a->str.length == b->str.length
           && !memcmp(a->str.pointer, b->str.pointer, a->str.length);
  case ADDR_EXPR:
    // The object whose address is taken need not be constant, so 0 is passed even if the caller
    // asked for constants alone; with only_const set, the same-node shortcut would not apply to
    // it.
    return operand_values_equal_p(tree_operand(a, 0), tree_operand(b, 0), 0);
  default:
    // Sends operand_values_equal_p on to its structural comparison.
    return -1;
  }
}

static bool commutative_code_p(int code)
{
  switch (code) {
  case PLUS_EXPR: case MULT_EXPR: case MIN_EXPR: case MAX_EXPR:
  case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_AND_EXPR:
  case NE_EXPR: case EQ_EXPR:
    return true;
  default:
    return false;
  }
}

#define OPS_EQUAL(i, j) \
  operand_values_equal_p(tree_operand(a, i), tree_operand(b, j), 0)

static int references_equal(tree a, tree b)
{
  // Two references with side effects may yield different values on each evaluation, so they do not
  // count as equal.
  if (a->f.side_effects_flag || b->f.side_effects_flag)
    return 0;
  switch (a->code) {
  case COMPONENT_REF: case ARRAY_REF: case ARRAY_RANGE_REF:
    return OPS_EQUAL(0, 0) && OPS_EQUAL(1, 1);
  case BIT_FIELD_REF:
    return OPS_EQUAL(0, 0) && OPS_EQUAL(1, 1) && OPS_EQUAL(2, 2);
  case INDIRECT_REF:
    return OPS_EQUAL(0, 0);
  default:
    return 0;
  }
}

// A result of 1 means the operands can stand for each other; 0 means different or not known, so
// callers must not read it as proof of inequality. With only_const set, just constants can match.
int operand_values_equal_p(tree a, tree b, int only_const)
{
  // Signedness is compared before the stripping below, which may remove a conversion that changed
  // it.
  if (!a || !b || unsigned_differs(a, b))
    return 0;
  a = strip_mode_preserving_nops(a);
  b = strip_mode_preserving_nops(b);
  if (a->code != b->code || a->type == error_mark_node()
      || b->type == error_mark_node())
    return 0;
  if ((a->type == nullptr) != (b->type == nullptr)
      || (a->type && type_mode(a->type) != type_mode(b->type)))
    return 0;
  // The same node twice is equal if evaluating it again changes nothing. A SAVE_EXPR qualifies
  // despite side effects, because it is evaluated once and its value reused.
  if (a == b && !only_const
      && (a->code == SAVE_EXPR
          || (!a->f.side_effects_flag && !b->f.side_effects_flag)))
    return 1;
  if (a->f.constant_flag && b->f.constant_flag) {
    int r = constants_equal(a, b, only_const);
    if (r >= 0)
      return r;
  }
  if (only_const)
    return 0;
  switch (node_class_table[a->code]) {
  case '1':
    if ((a->code == NOP_EXPR || a->code == CONVERT_EXPR) && unsigned_differs(a, b))
      return 0;
    return OPS_EQUAL(0, 0);
  case '2': case '<':
    if (OPS_EQUAL(0, 0) && OPS_EQUAL(1, 1))
      return 1;
    // For commutative codes a + b also matches b + a.
    return commutative_code_p(a->code) && OPS_EQUAL(0, 1) && OPS_EQUAL(1, 0);
  case 'r':
    return references_equal(a, b);
  case 'e':
    if (a->code == RTL_EXPR)
      return tree_rtl_services->rtx_equal_p((rtx) tree_operand(a, 1), (rtx) tree_operand(b, 1));
    return 0;
  default:
    return 0;
  }
}
#undef OPS_EQUAL

// Tells whether A, an operand of a comparison, has the value of B, where OTHER is the comparison's
// second operand. It also covers a comparison that was done in a narrower type than B has.
int comparison_operand_matches_p(tree a, tree b, tree other)
{
  if (operand_values_equal_p(a, b, 0))
    return 1;
  if (!integral_type_p(a->type) || !integral_type_p(b->type))
    return 0;
  if (operand_values_equal_p(strip_mode_preserving_nops(a),
                             strip_mode_preserving_nops(b), 0))
    return 1;
  // If B is (int) s with s a short, and OTHER also narrows with the same signedness, the
  // comparison may have been done on shorts. B's narrow form is then converted to A's type and
  // compared with A, so A = s matches.
  int ub = 0, uo = 0;
  tree nb = strip_to_narrower_operand(b, &ub);
  tree no = strip_to_narrower_operand(other, &uo);
  unsigned w = type_precision(b->type);
  if (ub == uo && type_precision(nb->type) < w && type_precision(no->type) < w) {
    tree x = conv(language_hooks->variant_with_signedness(ub, nb->type), nb);
    x = conv(a->type, x);
    return operand_values_equal_p(a, x, 0);
  }
  return 0;
}

tree mark_not_lvalue(tree x)
{
  switch (x->code) {
  // These nodes are returned unwrapped.
  case NON_LVALUE_EXPR: case INTEGER_CST: case REAL_CST: case STRING_CST:
  case ADDR_EXPR:
    return x;
  default:
    break;
  }
  tree t = build_unary_node(NON_LVALUE_EXPR, x->type, x);
  // Without the copied flag, a wrapped constant expression would no longer count as constant.
  t->f.constant_flag = x->f.constant_flag;
  return t;
}

tree mark_not_lvalue_if_pedantic(tree x)
{
  return strict_lvalue_rules ? mark_not_lvalue(x) : x;
}

// For f() && 0 this gives (f(), 0): the omitted operand is still evaluated, ahead of the result.
// With no side effects it is dropped and the result marked as no lvalue.
tree result_keeping_side_effects(tree type, tree result, tree omitted)
{
  tree r = conv(type, result);
  if (omitted->f.side_effects_flag)
    return build(COMPOUND_EXPR, type, omitted, r);
  return mark_not_lvalue(r);
}

tree result_keeping_side_effects_if_pedantic(tree type, tree result,
                                             tree omitted)
{
  tree r = conv(type, result);
  if (omitted->f.side_effects_flag)
    return build(COMPOUND_EXPR, type, omitted, r);
  return mark_not_lvalue_if_pedantic(r);
}

int truth_valued_code_p(int code)
{
  // The range test relies on the truth codes lying next to each other in the enumeration, from
  // TRUTH_ANDIF_EXPR to TRUTH_NOT_EXPR.
  return node_class_table[code] == '<'
         || (code >= TRUTH_ANDIF_EXPR && code <= TRUTH_NOT_EXPR);
}

// VALUE should be 0 or 1: int gives one for anything nonzero, while the last case stores VALUE as
// it stands.
tree truth_constant_of_type(int value, tree type)
{
  tree c = value ? integer_one() : integer_zero();
  if (type == int_type())
    return c;
  if (type->code == BOOLEAN_TYPE)
    return fold_truth_value_of(c);
  return int_cst_of(type, (uint64_t) value, 0);
}

// Cheap means a constant or a local variable that nothing else can reach or change, so it may be
// evaluated twice or unconditionally. A static one qualifies if it was declared register.
int cheap_operand_p(tree x)
{
  while ((x->code == NOP_EXPR || x->code == CONVERT_EXPR)
         && type_mode(x->type) == type_mode(tree_operand(x, 0)->type))
    x = tree_operand(x, 0);
  if (constant_class_p(x))
    return 1;
  if (!decl_p(x))
    return 0;
  if (x->f.addressable_flag || x->f.volatile_flag || x->decl.nonlocal_flag
      || x->f.public_flag || x->decl.external_flag)
    return 0;
  return !x->f.static_flag || x->decl.regdecl_flag;
}

// A result of 0 means not known, not negative.
int expr_known_nonnegative_p(tree t)
{
  auto op = [t](int i) { return expr_known_nonnegative_p(tree_operand(t, i)); };
  switch (t->code) {
  case ABS_EXPR: case FFS_EXPR:
    return 1;
  case INTEGER_CST:
    return int_cst_sign(t) >= 0;
  // Both operands must be known non-negative; a quotient of two negatives is also positive but is
  // not recognised.
  case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR:
  case ROUND_DIV_EXPR: case MIN_EXPR:
    return op(0) && op(1);
  case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR:
  case ROUND_MOD_EXPR: case NON_LVALUE_EXPR: case SAVE_EXPR:
    return op(0);
  case COND_EXPR:
    return op(1) && op(2);
  case COMPOUND_EXPR: case MODIFY_EXPR: case BIND_EXPR:
    return op(1);
  case MAX_EXPR:
    // The larger of two values is non-negative as soon as one of them is.
    return op(0) || op(1);
  case RTL_EXPR: return tree_rtl_services->rtx_value_nonnegative_p((rtx) tree_operand(t, 1));
  default:
    // Truth values are 0 or 1.
    return truth_valued_code_p(t->code);
  }
}
