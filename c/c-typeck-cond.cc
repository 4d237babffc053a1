/* c/c-typeck-cond.cc: conditional expressions with their result-type
   rules, comma expressions and casts. */
#include "c/c-typeck-internal.h"

/* Conditional expressions. */

static void warn_signedness_mismatch(tree orig_op1, tree orig_op2, tree op1,
                                     tree op2, tree result_type)
{
  // A negative warn_sign_compare leaves the choice to extra_warnings_flag; zero or a positive
  // value decides alone.
  bool enabled = warn_sign_compare < 0 ? extra_warnings_flag != 0 : warn_sign_compare != 0;
  if (!enabled || unevaluated_operand_depth)
    return;
  // Signedness is read from the operands as they stood before default conversion, since promotion
  // can change it; the nonnegative test below looks at the converted operands.
  int unsigned_op1 = orig_op1->type->f.unsigned_flag;
  int unsigned_op2 = orig_op2->type->f.unsigned_flag;
  if (!(unsigned_op1 ^ unsigned_op2) || !result_type->f.unsigned_flag)
    return;
  // A signed operand that cannot be negative keeps its value when it becomes unsigned. In `c ? 1 :
  // u` with u unsigned, op2 is the unsigned side and op1 is the constant 1, so nothing is
  // reported.
  if ((unsigned_op2 && expr_known_nonnegative_p(op1))
      || (unsigned_op1 && expr_known_nonnegative_p(op2)))
    return;
  report_warning("signed and unsigned type in conditional expression");
}

/* An integer zero of type void * that was written as such (not a cast). */
static bool void_null_pointer_p(tree op, tree type, tree orig)
{
  return int_cst_zero_p(op) && type->type == void_type() && orig->code != NOP_EXPR;
}

// The order of the tests matters: a literal null pointer of type void * must be recognised before
// the general void cases, or it would turn the result into a void pointer instead of taking the
// other arm's type.
static tree conditional_pointer_type(tree op1, tree op2, tree orig_op1, tree orig_op2)
{
  tree type1 = op1->type, type2 = op2->type;
  if (pointer_targets_compatible(type1, type2))
    return composite_type_of(type1, type2);
  if (void_null_pointer_p(op1, type1, orig_op1))
    return merge_type_qualifiers(type2, type1);
  if (void_null_pointer_p(op2, type2, orig_op2))
    return merge_type_qualifiers(type1, type2);
  if (type1->type->code == VOID_TYPE) {
    if (pedantic_flag && type2->type->code == FUNCTION_TYPE)
      pedantic_warning("ISO C forbids conditional expr between `void *' and function pointer");
    // The merge works on the pointed-to types and the pointer is built afterwards, so qualifiers
    // of either target, such as the const of `const int *`, belong to the void target and not to
    // the pointer itself.
    return pointer_type_to(merge_type_qualifiers(type1->type, type2->type));
  }
  if (type2->type->code == VOID_TYPE) {
    if (pedantic_flag && type1->type->code == FUNCTION_TYPE)
      pedantic_warning("ISO C forbids conditional expr between `void *' and function pointer");
    return pointer_type_to(merge_type_qualifiers(type2->type, type1->type));
  }
  pedantic_warning("pointer type mismatch in conditional expression");
  // The mismatch is only a pedantic warning, so a usable pointer type is still needed; both arms
  // are later converted to it.
  return standard_nodes[SN_PTR_TYPE];
}

/* A pointer against an integer: zero becomes the null pointer. */
static void pointer_against_integer(tree *integer_op)
{
  // Replaces the caller's operand in place, so the null pointer node is what later gets converted
  // to the pointer type. A nonzero integer stays as it is and is converted after the warning.
  if (int_cst_zero_p(*integer_op))
    *integer_op = standard_nodes[SN_NULL_POINTER];
  else
    pedantic_warning("pointer/integer type mismatch in conditional expression");
}

// Works on operands that have already had their default conversion, and takes them by address
// because a zero set against a pointer is replaced. The originals serve only the signedness
// warning and the null pointer test. The final report_error is relied on not to return, as no type
// follows it.
static tree conditional_result_type(tree *op1, tree *op2, tree orig_op1, tree orig_op2)
{
  tree type1 = (*op1)->type, type2 = (*op2)->type;
  int code1 = type1->code, code2 = type2->code;
  if (type1 == type2)
    return type1;
  // The types differ only as variants here, so the unqualified one is the common type; the caller
  // adds qualifiers from the operands' own flags.
  if (main_variant(type1) == main_variant(type2))
    return main_variant(type1);
  if (arithmetic_code_p(code1) && arithmetic_code_p(code2)) {
    tree result = composite_type_of(type1, type2);
    warn_signedness_mismatch(orig_op1, orig_op2, *op1, *op2, result);
    return result;
  }
  if (code1 == VOID_TYPE || code2 == VOID_TYPE) {
    // At least one side is void at this point, so the test holds exactly when the other side is
    // not.
    if (pedantic_flag && (code1 != VOID_TYPE || code2 != VOID_TYPE))
      pedantic_warning("ISO C forbids conditional expr with only one void side");
    return void_type();
  }
  if (code1 == POINTER_TYPE && code2 == POINTER_TYPE)
    return conditional_pointer_type(*op1, *op2, orig_op1, orig_op2);
  if (code1 == POINTER_TYPE && code2 == INTEGER_TYPE) {
    pointer_against_integer(op2);
    return type1;
  }
  if (code2 == POINTER_TYPE && code1 == INTEGER_TYPE) {
    pointer_against_integer(op1);
    return type2;
  }
  // With c_cond_mismatch set, unrelated types are accepted and the whole expression becomes void,
  // so its value cannot be used.
  if (c_cond_mismatch)
    return void_type();
  report_error("type mismatch in conditional expression");
}

// Brings both arms to one type before looking at whether the condition is constant, so the type of
// the result never depends on which arm is chosen.
tree build_conditional_expression(tree ifexp, tree op1, tree op2)
{
  if (ifexp->code == ERROR_MARK || op1->type->code == ERROR_MARK
      || op2->type->code == ERROR_MARK)
    return error_mark_node();
  ifexp = c_truth_value_of(perform_default_conversion(ifexp));
  tree orig_op1 = op1, orig_op2 = op2;
  if (op1->type->code != VOID_TYPE)
    op1 = perform_default_conversion(op1);
  if (op2->type->code != VOID_TYPE)
    op2 = perform_default_conversion(op2);
  // Checked a second time because the conversions above may themselves have produced error nodes.
  if (ifexp->code == ERROR_MARK || op1->type->code == ERROR_MARK
      || op2->type->code == ERROR_MARK)
    return error_mark_node();
  tree result_type = conditional_result_type(&op1, &op2, orig_op1, orig_op2);
  // Read after conditional_result_type, which may have swapped an operand for the null pointer
  // node. A const or volatile flag on either arm qualifies the result type.
  int quals = (op1->f.readonly_flag || op2->f.readonly_flag ? TYPE_QUAL_CONST : 0)
              | (op1->f.volatile_flag || op2->f.volatile_flag ? TYPE_QUAL_VOLATILE : 0);
  result_type = type_variant_with_quals(result_type, quals);
  if (op1->type != result_type)
    op1 = convert_and_warn(result_type, op1);
  if (op2->type != result_type)
    op2 = convert_and_warn(result_type, op2);
  // A constant condition selects an arm that is already converted: `1 ? 2 : 3.0` gives op1 as a
  // double, not the int 2. Zero selects op2.
  if (ifexp->code == INTEGER_CST)
    return mark_not_lvalue_if_pedantic(int_cst_zero_p(ifexp) ? op2 : op1);
  return fold(build(COND_EXPR, result_type, ifexp, op1, op2));
}

/* Comma expressions. */

static bool cast_to_void_p(tree exp)
{
  return exp->code == CONVERT_EXPR && exp->type->code == VOID_TYPE;
}

/* "value computed is not used" for a discarded operand that has side
   effects somewhere but not where its value is computed. */
static int warn_if_value_unused(tree exp)
{
  // The return value tells whether a warning was issued, which lets the COMPOUND_EXPR case stop
  // after one message. Operands already marked used and void ones are quiet.
  if (exp->f.used_flag || exp->type->code == VOID_TYPE)
    return 0;
  switch (exp->code) {
  case PREINCREMENT_EXPR: case POSTINCREMENT_EXPR: case PREDECREMENT_EXPR:
  case POSTDECREMENT_EXPR: case MODIFY_EXPR: case INIT_EXPR: case TARGET_EXPR:
  case CALL_EXPR: case METHOD_CALL_EXPR: case RTL_EXPR: case TRY_CATCH_EXPR:
  case WITH_CLEANUP_EXPR: case EXIT_EXPR:
    return 0;
  case BIND_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_ANDIF_EXPR:
    // For && and || the left operand's value is used as the test, so only the right operand can go
    // unused.
    return warn_if_value_unused(tree_operand(exp, 1));
  case SAVE_EXPR:
    return warn_if_value_unused(tree_operand(exp, 0));
  case COMPOUND_EXPR:
    if (C_EXPR_NO_UNUSED_WARNING(exp))
      return 0;
    if (warn_if_value_unused(tree_operand(exp, 0)))
      return 1;
    // A constant right side, as in `(f (), 0)`, is accepted without a warning.
    if (tree_operand(exp, 1)->f.constant_flag)
      return 0;
    return warn_if_value_unused(tree_operand(exp, 1));
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: {
    if (C_EXPR_NO_UNUSED_WARNING(exp))
      return 0;
    tree inner = tree_operand(exp, 0);
    // Looks through nested conversions, so a call or store under a cast, such as `(long) (int) f
    // ()`, stays quiet. Anything else falls to the side effects test after the switch.
    while (inner->code == NOP_EXPR || inner->code == CONVERT_EXPR)
      inner = tree_operand(inner, 0);
    if (inner->code == MODIFY_EXPR || inner->code == INIT_EXPR
        || inner->code == CALL_EXPR)
      return 0;
    break;
  }
  default: {
    char cls = tree_code_class(exp->code);
    if ((cls == 'd' || cls == 'r') && exp->f.volatile_flag)
      return 0;
    if (cls == 'e' && node_operand_counts[exp->code] == 0)
      return 0;
    break;
  }
  }
  // Reached both by the default codes and by conversions that left the switch with break; the flag
  // silences either.
  if (exp->f.side_effects_flag)
    return 0;
  report_warning("value computed is not used");
  return 1;
}

// Folds the list from its tail, so a, b, c becomes COMPOUND_EXPR (a, COMPOUND_EXPR (b, c)) with
// the type of c, and warnings about later operands come out first. The outermost call alone passes
// a nonzero first.
tree build_comma_chain(tree list, int first)
{
  if (!list->chain) {
    // Arrays decay only when there really is a comma: a single parenthesised array must keep its
    // array type. C does not count `(0, 0)` as a null pointer constant, so a final zero goes
    // through mark_not_lvalue.
    if (!first) {
      list->list.value = array_function_decay(list->list.value);
      if (int_cst_zero_p(list->list.value))
        return mark_not_lvalue(list->list.value);
    }
    return list->list.value;
  }
  tree rest = build_comma_chain(list->chain, 0);
  tree element = list->list.value;
  if (!element->f.side_effects_flag) {
    if ((extra_warnings_flag || warn_unused_value) && !cast_to_void_p(element))
      report_warning("left-hand operand of comma expression has no effect");
    // An operand without side effects is dropped, so `(1, x)` yields plain x; under pedantic_flag
    // the COMPOUND_EXPR is still built.
    if (!pedantic_flag)
      return rest;
  } else if (warn_unused_value)
    warn_if_value_unused(element);
  return build(COMPOUND_EXPR, rest->type, element, rest);
}

tree build_comma_expression(tree list)
{
  return build_comma_chain(list, 1);
}

/* Casts. */

static tree cast_to_union(tree type, tree value)
{
  value = array_function_decay(value);
  // Takes the first member, in declaration chain order, whose unqualified type is compatible with
  // the value. The search must succeed to go on: report_error is relied on not to return with a
  // null field.
  tree field = type->typ.values;
  for (; field; field = field->chain)
    if (c_types_compatible(main_variant(field->type), main_variant(value->type)))
      break;
  if (!field)
    report_error("cast to union type from type not present in union");
  if (pedantic_flag)
    pedantic_warning("ISO C forbids casts to union type");
  tree constructor = build(CONSTRUCTOR, type, nullptr, make_list_node(field, value));
  tree result = digest_initializer(type, constructor, 0, 0);
  // Lets a union cast of a constant still count as constant.
  result->f.constant_flag = value->f.constant_flag;
  return result;
}

/* -Wcast-qual: qualifiers a pointer cast adds to function types or
   removes from other pointed-to types, level by level. */
static void warn_cast_qualifiers(tree type, tree otype)
{
  // Both types must be pointers on entry, as the first step goes straight to their targets.
  // Casting `const char **` to `char **` finds no difference at the first level and a lost const
  // at the second, where the walk ends because the targets are no longer pointers.
  int added = 0, discarded = 0;
  tree in_type = type, in_otype = otype;
  do {
    in_type = in_type->type;
    in_otype = in_otype->type;
    if (in_type->code == FUNCTION_TYPE && in_otype->code == FUNCTION_TYPE)
      added |= type_qualifiers(in_type) & ~type_qualifiers(in_otype);
    else
      discarded |= type_qualifiers(in_otype) & ~type_qualifiers(in_type);
  } while (in_type->code == POINTER_TYPE && in_otype->code == POINTER_TYPE);
  if (added)
    report_warning("cast adds new qualifiers to function type");
  if (discarded)
    report_warning("cast discards qualifiers from pointer target type");
}

static tree cast_scalar(tree type, tree value)
{
  // Decay comes first so that an array operand is judged as a pointer by all the checks below.
  value = array_function_decay(value);
  tree otype = value->type;
  int code = type->code, ocode = otype->code;
  if (warn_cast_qual && code == POINTER_TYPE && ocode == POINTER_TYPE)
    warn_cast_qualifiers(type, otype);
  if (code == INTEGER_TYPE && ocode == POINTER_TYPE
      && type->typ.precision != otype->typ.precision && !value->f.constant_flag)
    report_warning("cast from pointer to integer of different size");
  // Compares type codes only: a call returning int cast to double is reported, one cast to long is
  // not, as both are INTEGER_TYPE.
  if (warn_bad_function_cast && value->code == CALL_EXPR && code != ocode)
    report_warning("cast does not match function type");
  if (code == POINTER_TYPE && ocode == INTEGER_TYPE
      && type->typ.precision != otype->typ.precision && !value->f.constant_flag)
    report_warning("cast to pointer from integer of different size");
  tree ovalue = value;
  value = convert_to_type(type, value);
  /* The cast itself overflows silently. */
  if (value->code == INTEGER_CST) {
    // Overflow flags come from the operand, not from the conversion. Narrowing 300 to char sets
    // none, while an overflow already recorded in the operand is kept.
    set_tree_overflow(value, tree_overflow(ovalue));
    set_tree_constant_overflow(value, tree_constant_overflow(ovalue));
  }
  return value;
}

tree build_cast_expression(tree type, tree expr)
{
  if (type->code == ERROR_MARK || expr->code == ERROR_MARK
      || expr->type->code == ERROR_MARK)
    return error_mark_node();
  // Qualifiers on the cast type are dropped, which also lets the comparison below treat `(const
  // int) i` as a cast to the same type.
  type = main_variant(type);
  if (type->code == ARRAY_TYPE)
    report_error("cast specifies array type");
  if (type->code == FUNCTION_TYPE)
    report_error("cast specifies function type");
  tree value = expr;
  bool same_type = type == main_variant(expr->type);
  if (same_type) {
    if (pedantic_flag && (type->code == RECORD_TYPE || type->code == UNION_TYPE))
      pedantic_warning("ISO C forbids casting nonscalar to the same type");
    /* The cast's value has the declared type itself, not the narrow
       field's promotion (nor is it a bit-field for sizeof). */
    if (promoted_bit_field_p(expr))
      value = build_unary_node(CONVERT_EXPR, type, expr);
  } else if (type->code == UNION_TYPE)
    return cast_to_union(type, expr);
  else if (type->code == VOID_TYPE)
    return build_unary_node(CONVERT_EXPR, type, expr);
  else
    value = cast_scalar(type, expr);
  // A cast that built no new node would otherwise still be the operand itself and so remain
  // assignable.
  if (pedantic_flag && (value == expr || same_type))
    value = mark_not_lvalue(value);
  return value;
}

tree build_cast_from_type_name(tree type_name, tree expr)
{
  int saved = warn_strict_prototypes;
  // Turned off only while the type name is resolved, so that `(void (*) ()) 0` draws no strict
  // prototypes warning; the saved value is back before the cast is built.
  if (expr->code == INTEGER_CST)
    warn_strict_prototypes = 0;
  tree type = type_name_to_type(type_name);
  warn_strict_prototypes = saved;
  return build_cast_expression(type, expr);
}
