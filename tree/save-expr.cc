/* tree/save-expr.cc: save expressions, unsaving, re-evaluation safety,
   placeholders and their substitution, stabilisation of references and
   the static-address test. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// An answer of 0 or more from this hook is taken as the result of reevaluation_hazard for that
// node; a negative one hands the node back to the generic walk.
int (*reevaluation_safety_hook)(tree expr);
// When set, this hook replaces the whole tree walk of unsave_expression_now, so it must reach the
// operands itself.
tree (*unsave_language_hook)(tree expr);
// Called for one node at a time, for codes unsave_expr_1 has no case for; the walk into the
// operands stays with unsave_expr_now_r.
void (*unsave_node_language_hook)(tree expr);

// Number of leading operands a tree walk may enter. The codes listed hold something other than a
// tree to walk in their later operands: a SAVE_EXPR has three operands in the table but gives 2
// here, so operand 2 is not followed. Loops over operands that use node_operand_counts instead
// must deal with these codes first.
int non_rtl_operand_count(int code)
{
  switch (code) {
  case METHOD_CALL_EXPR: return 3;
  case WITH_CLEANUP_EXPR: return 2;
  case SAVE_EXPR: return 2;
  case RTL_EXPR: return 0;
  case GOTO_SUBROUTINE: return 0;
  default: return node_operand_counts[code];
  }
}

static char class_of(tree t) { return node_class_table[t->code]; }

// Makes EXPR usable several times with one evaluation. The result may be EXPR's folded form
// without a SAVE_EXPR, so callers must test the code before treating it as one.
tree wrap_save_expr(tree expr)
{
  tree t = fold(expr);
  while (t->code == NON_LVALUE_EXPR)
    t = tree_operand(t, 0);
  tree inner = t;
  // Arithmetic with a constant is looked through, as repeating it costs little: for (s + 4) * 2
  // the test below is made on s. If s is already a SAVE_EXPR, the sum and product are returned
  // unwrapped around it.
  while (class_of(inner) == '1'
         || (class_of(inner) == '2' && tree_operand(inner, 1)->f.constant_flag))
    inner = tree_operand(inner, 0);
  // A value with a placeholder stays unwrapped because substitute_in_operation does not look
  // inside a SAVE_EXPR; wrapped, the placeholder could no longer be replaced. What is returned is
  // T, with its arithmetic, and not INNER.
  if (inner->f.constant_flag
      || (inner->f.readonly_flag && !inner->f.side_effects_flag)
      || inner->code == SAVE_EXPR || inner->code == ERROR_MARK
      || mentions_placeholder_p(t))
    return t;
  // Operand 0 is the value, operand 1 the function it belongs to, and operand 2 stays null until
  // the value has been computed.
  t = build(SAVE_EXPR, expr->type, t, function_being_compiled, nullptr);
  // Set even when the operand has no side effects. contains_cleanups_p, for one, stops at a node
  // without this flag.
  t->f.side_effects_flag = 1;
  t->f.readonly_flag = 1;
  return t;
}

// Marks EXPR for a fresh evaluation. Wrapping twice gives the same node, and the side effect flag
// is copied so that walks which test it still enter the operand.
tree wrap_unsave_expr(tree expr)
{
  if (expr->code == UNSAVE_EXPR)
    return expr;
  tree t = build_unary_node(UNSAVE_EXPR, expr->type, expr);
  t->f.side_effects_flag = expr->f.side_effects_flag;
  return t;
}

// Resets one node in place, without its operands, so that it can be expanded again.
tree unsave_expr_1(tree expr)
{
  switch (expr->code) {
  case TARGET_EXPR:
    // An empty operand 1 means the initializer was used up; operand 3 holds the kept copy, which
    // moves back. With operand 1 still present there is nothing to restore.
    if (!tree_operand(expr, 1)) {
      tree_operand(expr, 1) = tree_operand(expr, 3);
      tree_operand(expr, 3) = nullptr;
    }
    break;
  case SAVE_EXPR:
    // Clearing operand 2 forgets the computed value. A node with asm_written_flag keeps it:
    // save_variable_size sets that flag on type sizes, which must stay the same after an unsave.
    if (!expr->f.asm_written_flag)
      tree_operand(expr, 2) = nullptr;
    break;
  case RTL_EXPR:
    // An instruction sequence already made cannot be made a second time, so meeting one here is an
    // internal error.
    if (tree_operand(expr, 0))
      tree_abort();
    break;
  default:
    if (unsave_node_language_hook)
      unsave_node_language_hook(expr);
    break;
  }
  return expr;
}

// Depth-first walk that changes the tree itself, so other users of a shared subtree see the reset
// too. Constants, declarations, types and blocks end it; in a list the values are visited but not
// the purposes.
void unsave_expr_now_r(tree expr)
{
  if (!expr)
    return;
  unsave_expr_1(expr);
  char cls = class_of(expr);
  if (expression_class_p(cls)) {
    for (int i = non_rtl_operand_count(expr->code) - 1; i >= 0; i--)
      unsave_expr_now_r(tree_operand(expr, i));
    return;
  }
  switch (cls) {
  case 'x':
    if (expr->code == TREE_LIST) {
      unsave_expr_now_r(expr->list.value);
      unsave_expr_now_r(expr->chain);
    }
    return;
  case 'c': case 'd': case 't': case 'b':
    return;
  default:
    tree_abort();
  }
}

tree unsave_expression_now(tree expr)
{
  if (unsave_language_hook)
    unsave_language_hook(expr);
  else
    unsave_expr_now_r(expr);
  return expr;
}

static int max_i(int a, int b) { return a > b ? a : b; }

// Rates how harmful a second evaluation is: 0 for no harm, 1 for calls, temporaries and absent
// operands, 2 for nodes tied to one evaluation. The worst part decides, so a call rates 1 and the
// same call with a SAVE_EXPR among its arguments rates 2.
int reevaluation_hazard(tree expr)
{
  if (!expr)
    return 1;
  int hazard = 0;
  switch (expr->code) {
  case SAVE_EXPR: case RTL_EXPR:
    return 2;
  case TREE_LIST:
    for (tree t = expr; t; t = t->chain)
      hazard = max_i(hazard, reevaluation_hazard(t->list.value));
    return hazard;
  case CALL_EXPR:
    return max_i(reevaluation_hazard(tree_operand(expr, 0)),
                 max_i(1, reevaluation_hazard(tree_operand(expr, 1))));
  // Starts from 1 and goes on to the operands, which can raise it to 2.
  case TARGET_EXPR:
    hazard = 1;
    break;
  default: {
    int answer = reevaluation_safety_hook ? reevaluation_safety_hook(expr) : -1;
    if (answer >= 0)
      return answer;
    break;
  }
  }
  char cls = class_of(expr);
  if (expression_class_p(cls)) {
    for (int i = non_rtl_operand_count(expr->code) - 1; i >= 0; i--)
      hazard = max_i(hazard, reevaluation_hazard(tree_operand(expr, i)));
    return hazard;
  }
  if (cls == 'c' || cls == 't' || cls == 'x' || cls == 'd' || cls == 'b')
    return 0;
  // A class not known here gets the worst rating.
  return 2;
}

// For a SAVE_EXPR, unsigned_flag means "already searched, no placeholder found". It is set before
// the search, so that meeting the same node again below ends at once, and cleared on success so
// that later searches find the placeholder again. A node whose operand 2 is set has its value
// already and counts as having none.
static int save_expr_mentions_placeholder(tree expr)
{
  if (expr->f.unsigned_flag || tree_operand(expr, 2))
    return 0;
  expr->f.unsigned_flag = 1;
  int found = mentions_placeholder_p(tree_operand(expr, 0));
  if (found)
    expr->f.unsigned_flag = 0;
  return found;
}

// Tells whether EXPR still needs an object from outside. A WITH_RECORD_EXPR ends the search
// because it supplies that object itself.
int mentions_placeholder_p(tree expr)
{
  if (!expr || expr->code == WITH_RECORD_EXPR)
    return 0;
  if (expr->code == PLACEHOLDER_EXPR)
    return 1;
  switch (class_of(expr)) {
  // In a reference the object alone is searched, not an index or a bit position.
  case 'r':
    return mentions_placeholder_p(tree_operand(expr, 0));
  case 'x':
    if (expr->code == TREE_LIST)
      return mentions_placeholder_p(expr->list.value)
             || (expr->chain && mentions_placeholder_p(expr->chain));
    return 0;
  case '1': case '2': case '<': case 'e':
    break;
  default:
    return 0;
  }
  switch (expr->code) {
  case COMPOUND_EXPR:
    // The second operand gives the value; a placeholder in the first is not reported.
    return mentions_placeholder_p(tree_operand(expr, 1));
  case RTL_EXPR: case CONSTRUCTOR:
    return 0;
  case COND_EXPR:
    return mentions_placeholder_p(tree_operand(expr, 0))
           || mentions_placeholder_p(tree_operand(expr, 1))
           || mentions_placeholder_p(tree_operand(expr, 2));
  case SAVE_EXPR:
    return save_expr_mentions_placeholder(expr);
  case CALL_EXPR:
    return tree_operand(expr, 1) && mentions_placeholder_p(tree_operand(expr, 1));
  default:
    break;
  }
  // Codes with three or more operands need a case of their own above, or they report no
  // placeholder.
  switch (node_operand_counts[expr->code]) {
  case 1:
    return mentions_placeholder_p(tree_operand(expr, 0));
  case 2:
    return mentions_placeholder_p(tree_operand(expr, 0))
           || mentions_placeholder_p(tree_operand(expr, 1));
  default:
    return 0;
  }
}

// Gives 1 when a cleanup is pending in EXPR, 0 when none is, and -1 when a front end's own code
// makes the answer unknown. The first nonzero answer in operand order is passed up, so callers
// must treat -1 apart from 1.
int contains_cleanups_p(tree expr)
{
  if (!expr || !expr->f.side_effects_flag)
    return 0;
  switch (expr->code) {
  case TARGET_EXPR: case WITH_CLEANUP_EXPR: case GOTO_SUBROUTINE:
    return 1;
  // Cleanups inside are run at this node and do not reach the expression around it.
  case CLEANUP_POINT_EXPR:
    return 0;
  case CALL_EXPR:
    for (tree a = tree_operand(expr, 1); a; a = a->chain) {
      int cmp = contains_cleanups_p(a->list.value);
      if (cmp)
        return cmp;
    }
    return 0;
  default:
    break;
  }
  if (expr->code >= LAST_TREE_CODE)
    return -1;
  if (!expression_class_p(class_of(expr)))
    return 0;
  for (int i = 0; i < non_rtl_operand_count(expr->code); i++) {
    tree op = tree_operand(expr, i);
    if (op && expression_class_p(class_of(op))) {
      int cmp = contains_cleanups_p(op);
      if (cmp)
        return cmp;
    }
  }
  return 0;
}

/* Substitution in an operation of class 1, 2, < or e; null when the
   node is returned as it is. */
static tree substitute_in_operation(tree expr, tree field, tree r, bool *folded)
{
  tree_code code = expr->code;
  tree t = expr->type;
  tree o0 = node_operand_counts[code] > 0 ? tree_operand(expr, 0) : nullptr;
  switch (node_operand_counts[code]) {
  case 1: {
    tree n0 = substitute_in_expr(o0, field, r);
    // The same pointer back means nothing below changed, so the node is returned itself and shared
    // trees are not copied.
    if (n0 == o0)
      return expr;
    if (code == NON_LVALUE_EXPR)
      return n0;
    *folded = true;
    return fold(build_unary_node(code, t, n0));
  }
  case 2: {
    if (code == RTL_EXPR)
      return expr;
    if (code == CONSTRUCTOR)
      tree_abort();
    tree o1 = tree_operand(expr, 1);
    tree n0 = substitute_in_expr(o0, field, r), n1 = substitute_in_expr(o1, field, r);
    if (n0 == o0 && n1 == o1)
      return expr;
    *folded = true;
    return fold(build(code, t, n0, n1));
  }
  case 3: {
    if (code == SAVE_EXPR)
      return expr;
    tree o1 = tree_operand(expr, 1);
    // Arguments alone are substituted, not the function. The new call is not folded, so *FOLDED
    // stays false and the caller copies no flag.
    if (code == CALL_EXPR) {
      tree n1 = substitute_in_expr(o1, field, r);
      return n1 == o1 ? expr : build(code, t, o0, n1, nullptr);
    }
    if (code != COND_EXPR)
      tree_abort();
    tree o2 = tree_operand(expr, 2);
    tree n0 = substitute_in_expr(o0, field, r), n1 = substitute_in_expr(o1, field, r),
         n2 = substitute_in_expr(o2, field, r);
    if (n0 == o0 && n1 == o1 && n2 == o2)
      return expr;
    *folded = true;
    return fold(build(code, t, n0, n1, n2));
  }
  default:
    tree_abort();
  }
}

static tree substitute_in_reference(tree expr, tree field, tree r, bool *folded)
{
  tree o0 = tree_operand(expr, 0);
  switch (expr->code) {
  case COMPONENT_REF: {
    // For p.a.b this goes down to p: the test below is on the innermost object, while the field is
    // that of the outermost reference.
    tree inner = o0;
    while (class_of(inner) == 'r')
      inner = tree_operand(inner, 0);
    if (inner->code == PLACEHOLDER_EXPR && tree_operand(expr, 1) == field)
      return r;
    if (inner->code == PLACEHOLDER_EXPR && !inner->type)
      return expr;
    tree n0 = substitute_in_expr(o0, field, r);
    if (n0 == o0)
      return expr;
    *folded = true;
    return fold(build(COMPONENT_REF, expr->type, n0, tree_operand(expr, 1)));
  }
  case BIT_FIELD_REF: {
    tree o1 = tree_operand(expr, 1), o2 = tree_operand(expr, 2);
    tree n0 = substitute_in_expr(o0, field, r), n1 = substitute_in_expr(o1, field, r),
         n2 = substitute_in_expr(o2, field, r);
    if (n0 == o0 && n1 == o1 && n2 == o2)
      return expr;
    *folded = true;
    return fold(build(BIT_FIELD_REF, expr->type, n0, n1, n2));
  }
  case INDIRECT_REF: case BUFFER_REF: {
    tree n0 = substitute_in_expr(o0, field, r);
    if (n0 == o0)
      return expr;
    *folded = true;
    return fold(build_unary_node(expr->code, expr->type, n0));
  }
  // An ARRAY_REF is not handled and ends here, so callers must not pass one.
  default:
    tree_abort();
  }
}

tree substitute_in_expr(tree expr, tree field, tree replacement)
{
  bool folded = false;
  tree result;
  switch (class_of(expr)) {
  case 'c': case 'd':
    return expr;
  case 'x':
    if (expr->code == PLACEHOLDER_EXPR)
      return expr;
    if (expr->code == TREE_LIST) {
      tree chain = expr->chain ? substitute_in_expr(expr->chain, field, replacement)
                               : nullptr;
      tree value = substitute_in_expr(expr->list.value, field, replacement);
      if (chain == expr->chain && value == expr->list.value)
        return expr;
      return cons_list_node(expr->list.purpose, value, chain);
    }
    tree_abort();
  case '1': case '2': case '<': case 'e':
    result = substitute_in_operation(expr, field, replacement, &folded);
    break;
  case 'r':
    result = substitute_in_reference(expr, field, replacement, &folded);
    break;
  default:
    tree_abort();
  }
  // build and fold do not know the old node's readonly flag, so it is carried over to the rebuilt
  // one.
  if (folded)
    result->f.readonly_flag = expr->f.readonly_flag;
  return result;
}

// Second half of making a node with build_without_type, which leaves type and flags to be filled
// in from the reference it replaces.
static tree take_reference_flags(tree result, tree ref)
{
  result->type = ref->type;
  result->f.readonly_flag = ref->f.readonly_flag;
  result->f.side_effects_flag = ref->f.side_effects_flag;
  result->f.volatile_flag = ref->f.volatile_flag;
  return result;
}

// Rebuilds REF so that it can be read and then written with its side effects happening once. For
// a[i++] the object a stays a reference and the index becomes a SAVE_EXPR, so i is stepped once.
// Codes without a case are returned unchanged.
tree make_reference_reusable(tree ref)
{
  tree result;
  tree_code code = ref->code;
  switch (code) {
  case ERROR_MARK:
    return error_mark_node();
  case COMPONENT_REF:
    result = build_without_type(code, make_reference_reusable(tree_operand(ref, 0)),
                                tree_operand(ref, 1));
    break;
  case BIT_FIELD_REF:
    result = build_without_type(code, make_reference_reusable(tree_operand(ref, 0)),
                                stabilize_reference_1(tree_operand(ref, 1)),
                                stabilize_reference_1(tree_operand(ref, 2)));
    break;
  // The pointer is a value and not a reference, so it goes to stabilize_reference_1.
  case INDIRECT_REF:
    result = build_without_type(code, stabilize_reference_1(tree_operand(ref, 0)));
    break;
  case ARRAY_REF: case ARRAY_RANGE_REF:
    result = build_without_type(code, make_reference_reusable(tree_operand(ref, 0)),
                                stabilize_reference_1(tree_operand(ref, 1)));
    break;
  case NOP_EXPR: case CONVERT_EXPR: case FLOAT_EXPR: case FIX_TRUNC_EXPR:
  case FIX_CEIL_EXPR: case FIX_FLOOR_EXPR: case FIX_ROUND_EXPR:
    result = build_without_type(code, make_reference_reusable(tree_operand(ref, 0)));
    break;
  case COMPOUND_EXPR:
    result = stabilize_reference_1(ref);
    break;
  // The sequence must run once, so its address is saved and the result is a dereference of that
  // address.
  case RTL_EXPR:
    result = build_unary_node(
        INDIRECT_REF, ref->type,
        wrap_save_expr(build_unary_node(ADDR_EXPR, pointer_type_to(ref->type), ref)));
    break;
  default:
    return ref;
  }
  return take_reference_flags(result, ref);
}

// stabilize_reference_1 saves these whole instead of rebuilding them, so that the division is not
// carried out at both uses.
static bool division_code_p(int code)
{
  switch (code) {
  case TRUNC_DIV_EXPR: case TRUNC_MOD_EXPR: case FLOOR_DIV_EXPR:
  case FLOOR_MOD_EXPR: case CEIL_DIV_EXPR: case CEIL_MOD_EXPR:
  case ROUND_DIV_EXPR: case ROUND_MOD_EXPR:
    return true;
  default:
    return false;
  }
}

// Value counterpart of make_reference_reusable. Unary and binary nodes are rebuilt around stable
// operands, so i++ + 1 becomes a SAVE_EXPR of i++ with 1 added, and the addition stays visible.
tree stabilize_reference_1(tree expr)
{
  if (expr->f.constant_flag || expr->code == SAVE_EXPR)
    return expr;
  tree result;
  switch (class_of(expr)) {
  case 'x': case 't': case 'd': case 'b': case '<': case 's': case 'e': case 'r':
    // Without side effects the node is used again as it is: a plain variable is read afresh at the
    // second use and shows an assignment made in between.
    return expr->f.side_effects_flag ? wrap_save_expr(expr) : expr;
  case 'c':
    return expr;
  case '2':
    if (division_code_p(expr->code))
      return wrap_save_expr(expr);
    result = build_without_type(expr->code, stabilize_reference_1(tree_operand(expr, 0)),
                                stabilize_reference_1(tree_operand(expr, 1)));
    break;
  case '1':
    result = build_without_type(expr->code, stabilize_reference_1(tree_operand(expr, 0)));
    break;
  default:
    tree_abort();
  }
  return take_reference_flags(result, expr);
}

// Tells whether the address of EXPR is a constant, fit for a static initializer.
int address_is_static_p(tree expr)
{
  switch (expr->code) {
  case STRING_CST: case LABEL_DECL:
    return 1;
  case FUNCTION_DECL:
    // A nested function counts as static just when regdecl_flag is set.
    if ((enclosing_function_decl(expr) && !expr->decl.regdecl_flag)
        || expr->decl.no_address_constant_flag)
      return 0;
    return 1;
  case VAR_DECL:
    return (expr->f.static_flag || expr->decl.external_flag)
           && !expr->decl.no_address_constant_flag;
  case CONSTRUCTOR:
    return expr->f.static_flag;
  case COMPONENT_REF:
    // A bit-field need not start on a byte, so it has no address of its own.
    if (tree_operand(expr, 1)->decl.bit_field_flag)
      return 0;
    return address_is_static_p(tree_operand(expr, 0));
  case BIT_FIELD_REF:
    return 0;
  case ARRAY_REF: case ARRAY_RANGE_REF: {
    tree size = expr->type->typ.size;
    // With a constant element size and index the offset is constant: a static t gives true for
    // t[3] and false for t[i].
    if (size && size->code == INTEGER_CST && tree_operand(expr, 1)->code == INTEGER_CST)
      return address_is_static_p(tree_operand(expr, 0));
    return 0;
  }
  default:
    if (expr->code >= LAST_TREE_CODE && language_hooks->static_address_test)
      return language_hooks->static_address_test(expr);
    return 0;
  }
}
