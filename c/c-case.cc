/* c/c-case.cc: case and default labels against a switch's case map,
   label addresses, the C alias-set rule, __alignof__, qualified types
   and declarations, _Bool increments and va_arg expressions. */
#include "c/c.h"
#include "tree/tree.h"

/* The alias analysis's answer for a tree (consults c_alias_set_of
   first); declared by the RTL layer until alias analysis exists. */
int64_t alias_set_of_tree(tree t);

/* Strips nop, convert and non-lvalue wrappers whose operand has the very
   same type. */
static tree strip_same_type_wrappers(tree value)
{
  while ((value->code == NOP_EXPR || value->code == CONVERT_EXPR
          || value->code == NON_LVALUE_EXPR)
         && tree_operand(value, 0) != error_mark_node()
         && tree_operand(value, 0)->type == value->type)
    value = tree_operand(value, 0);
  return value;
}

tree check_case_value(tree value)
{
  if (!value)
    return nullptr;
  value = strip_same_type_wrappers(value);
  if (value->code != INTEGER_CST && value != error_mark_node())
    report_error("case label does not reduce to an integer constant");
  value = perform_default_conversion(value);
  warn_constant_overflow(value);
  return value;
}

/* The default label (the empty key) sorts before every value. */
int compare_case_values(splay_map_key a, splay_map_key b)
{
  if (!a)
    return b ? -1 : 0;
  if (!b)
    return 1;
  return int_cst_order((tree) a, (tree) b);
}

static bool pointer_or_reference_p(tree value)
{
  return value && value->type
         && (value->type->code == POINTER_TYPE || value->type->code == REFERENCE_TYPE);
}

/* After an error in the controlling expression or a value, the switch
   still gets one label so that it is not reported as without any. */
static tree case_label_after_error(splay_map *map, tree label)
{
  if (!map->root)
    add_statement(make_case_label(nullptr, nullptr, label));
  return error_mark_node();
}

/* The label already recorded that the new label's values overlap, or
   null.  A range's high value is operand 1 of its case_label. */
static tree conflicting_case_label(splay_map *map, tree low, tree high)
{
  splay_map_node *node = splay_map_lookup(map, (splay_map_key) low);
  if (node || !low)
    return node ? (tree) node->value : nullptr;
  node = splay_map_predecessor(map, (splay_map_key) low);
  if (node) {
    tree previous_high = tree_operand((tree) node->value, 1);
    if (previous_high && !int_cst_less_p(previous_high, low))
      return (tree) node->value;
  }
  node = splay_map_successor(map, (splay_map_key) low);
  if (node && high && !int_cst_less_p(high, (tree) node->key))
    return (tree) node->value;
  return nullptr;
}

tree c_add_case_label(splay_map *map, tree condition, tree low, tree high)
{
  tree label = make_decl_node(LABEL_DECL, nullptr, nullptr);
  label->decl.context = function_being_compiled;
  if (!condition || condition == error_mark_node())
    return case_label_after_error(map, label);
  if (pointer_or_reference_p(low) || pointer_or_reference_p(high))
    report_error("pointers are not permitted as case values");
  if (high && pedantic_flag)
    pedantic_warning("ISO C forbids range expressions in switch statements");
  tree type = condition->type;
  if (low) {
    low = check_case_value(low);
    low = convert_and_warn(type, low);
  }
  if (high) {
    high = check_case_value(high);
    high = convert_and_warn(type, high);
  }
  if (low == error_mark_node() || high == error_mark_node())
    return case_label_after_error(map, label);
  if (low && high && int_cst_equal_p(low, high))
    high = nullptr;
  else if (low && high && !int_cst_less_p(low, high))
    report_warning("empty range specified");
  if (conflicting_case_label(map, low, high)) {
    if (high)
      report_error("duplicate (or overlapping) case value");
    if (low)
      report_error("duplicate case value");
    report_error("multiple default labels in one switch");
  }
  tree statement = add_statement(make_case_label(low, high, label));
  splay_map_insert(map, (splay_map_key) low, (splay_map_value) statement);
  return statement;
}

tree build_label_address(tree identifier)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids taking the address of a label");
  tree label = find_or_make_label(identifier);
  if (!label)
    return standard_nodes[SN_NULL_POINTER];
  label->f.used_flag = 1;
  tree address = build_unary_node(ADDR_EXPR, standard_nodes[SN_PTR_TYPE], label);
  address->f.constant_flag = 1;
  return address;
}

/* The pointer (or reference) type that leads, level by level, to the
   unqualified main variants of the targets; other types give their main
   variant. */
static tree canonical_pointer_type(tree type)
{
  if (type->code == POINTER_TYPE)
    return pointer_type_to(canonical_pointer_type(type->type));
  if (type->code == REFERENCE_TYPE)
    return reference_type_to(canonical_pointer_type(type->type));
  return type->typ.main_variant;
}

int64_t c_alias_set_of(tree t)
{
  while (t->code == COMPONENT_REF || t->code == ARRAY_REF) {
    tree object = tree_operand(t, 0);
    if (t->code == COMPONENT_REF && object->type
        && object->type->code == UNION_TYPE)
      return 0;
    t = object;
  }
  if (!type_p(t))
    return -1;
  if (t == standard_integer_types[SIT_CHAR] || t == standard_integer_types[SIT_SIGNED_CHAR]
      || t == standard_integer_types[SIT_UNSIGNED_CHAR])
    return 0;
  tree other = nullptr;
  if (t->code == INTEGER_TYPE && t->f.unsigned_flag)
    other = c_signed_variant(t);
  else if (t->code == POINTER_TYPE || t->code == REFERENCE_TYPE)
    other = canonical_pointer_type(t);
  if (other && other != t)
    return alias_set_of_tree(other);
  return -1;
}

/* A byte count as the constant of type size_t that __alignof__ yields. */
static tree alignment_constant(int64_t bytes)
{
  return fold(build_unary_node(NOP_EXPR, standard_nodes[SN_SIZE_T], size_int(bytes)));
}

tree c_alignof_type(tree type)
{
  if (type->code == REFERENCE_TYPE)
    type = type->type;
  int64_t bytes;
  if (type->code == FUNCTION_TYPE || type->code == VOID_TYPE
      || type == error_mark_node())
    bytes = 1;
  else if (!type->typ.size)
    report_error("__alignof__ applied to an incomplete type");
  else
    bytes = type->typ.align / 8;
  return alignment_constant(bytes);
}

/* Of the pointers met following nop conversions between pointers, the
   one whose target is aligned most (the first on ties). */
static tree most_aligned_pointer(tree pointer)
{
  tree best = pointer;
  while (pointer->code == NOP_EXPR && tree_operand(pointer, 0)->type
         && tree_operand(pointer, 0)->type->code == POINTER_TYPE) {
    pointer = tree_operand(pointer, 0);
    if (pointer->type->type->typ.align > best->type->type->typ.align)
      best = pointer;
  }
  return best;
}

tree c_alignof_expression(tree expr)
{
  if (expr->code == VAR_DECL)
    return alignment_constant(expr->decl.a.align / 8);
  if (expr->code == COMPONENT_REF) {
    tree field = tree_operand(expr, 1);
    if (field->decl.bit_field_flag)
      report_error("`__alignof' applied to a bit-field");
    return alignment_constant(field->decl.a.align / 8);
  }
  if (expr->code == INDIRECT_REF)
    return c_alignof_type(most_aligned_pointer(tree_operand(expr, 0))->type->type);
  return c_alignof_type(expr->type);
}

static bool restrict_allowed_p(tree type)
{
  return (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE)
         && type->type->code != FUNCTION_TYPE;
}

tree c_qualified_type(tree type, int quals)
{
  if ((quals & TYPE_QUAL_RESTRICT) && !restrict_allowed_p(type))
    report_error("invalid use of `restrict'");
  if (type->code == ARRAY_TYPE)
    return array_type_of(c_qualified_type(type->type, quals), type->typ.values);
  return type_variant_with_quals(type, quals);
}

void c_apply_qualifiers_to_decl(int quals, tree decl)
{
  tree type = decl->type;
  if ((quals & TYPE_QUAL_CONST) || (type && type->code == REFERENCE_TYPE))
    decl->f.readonly_flag = 1;
  if (quals & TYPE_QUAL_VOLATILE) {
    decl->f.side_effects_flag = 1;
    decl->f.volatile_flag = 1;
  }
  if (quals & TYPE_QUAL_RESTRICT) {
    if (!type || !restrict_allowed_p(type))
      report_error("invalid use of `restrict'");
    if (flag_strict_aliasing)
      decl->decl.pointer_alias_set = -2;
  }
}

tree boolean_increment(tree_code code, tree lvalue)
{
  lvalue = make_reference_reusable(lvalue);
  tree type = lvalue->type;
  tree value;
  switch (code) {
  case PREINCREMENT_EXPR:
  case POSTINCREMENT_EXPR:
    value = c_bool_true;
    break;
  case PREDECREMENT_EXPR:
  case POSTDECREMENT_EXPR:
    value = invert_truthvalue(lvalue);
    break;
  default:
    abort_with_location("c-common.c", __LINE__, "boolean_increment");
  }
  tree result = build(MODIFY_EXPR, type, lvalue, value);
  if (code == POSTINCREMENT_EXPR || code == POSTDECREMENT_EXPR) {
    tree saved = wrap_save_expr(lvalue);
    result = build(COMPOUND_EXPR, type, saved, build(COMPOUND_EXPR, type, result, saved));
  }
  result->f.side_effects_flag = 1;
  return result;
}

tree build_va_arg_expression(tree expr, tree type)
{
  return build_unary_node(VA_ARG_EXPR, type, expr);
}
