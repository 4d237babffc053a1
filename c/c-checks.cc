/* c/c-checks.cc: the checks that expression building shares: overflow
   and conversion warnings on constants, comparison shortening, pointer
   plus integer, truth values, the binary-operand error and shadowing. */
#include "c/c.h"

#include <utility>

#include "support/support.h"
#include "base/base.h"
#include "tree/tree.h"

static bool type_unsigned(tree type) { return type->f.unsigned_flag; }
static unsigned type_precision(tree type) { return type->typ.precision; }

void warn_constant_overflow(tree value)
{
  tree_code c = value->code;
  if ((c == INTEGER_CST || c == REAL_CST || c == COMPLEX_CST || c == VECTOR_CST)
      && tree_constant_overflow(value) && pedantic_flag)
    pedantic_warning("overflow in constant expression");
}

/* Reports and clears the overflow flag of a folded constant; the flag is
   cleared also where the warning is silent (unevaluated operands). */
void warn_expression_overflow(tree value)
{
  const char *message = nullptr;
  tree real = value->code == COMPLEX_CST ? value->complex.real_part : nullptr;
  if (!tree_overflow(value))
    return;
  if (value->code == INTEGER_CST || (real && real->code == INTEGER_CST))
    message = "integer overflow in expression";
  else if (value->code == REAL_CST || (real && real->code == REAL_CST))
    message = "floating point overflow in expression";
  else if (value->code == VECTOR_CST)
    message = "vector overflow in expression";
  if (!message)
    return;
  set_tree_overflow(value, 0);
  if (unevaluated_operand_depth == 0)
    report_warning("%s", message);
}

void warn_unsigned_conversion(tree result, tree operand)
{
  tree type = result->type;
  if (operand->code != INTEGER_CST || type->code != INTEGER_TYPE
      || !type_unsigned(type) || unevaluated_operand_depth != 0
      || constant_fits_type_p(operand, type))
    return;
  if (!constant_fits_type_p(operand, c_signed_variant(type)))
    report_warning("large integer implicitly truncated to unsigned type");
  else if (warn_conversion)
    report_warning("negative integer implicitly converted to unsigned type");
}

int constant_fits_type_p(tree c, tree type)
{
  if (c->code == INTEGER_CST)
    return int_cst_fits_type_p(c, type);
  c = convert_to_type(type, c);
  return !tree_overflow(c);
}

/* An overflow caused by the conversion alone keeps the expression a
   valid constant expression: only the original's constant-overflow flag
   carries over. */
tree convert_and_warn(tree type, tree expr)
{
  tree t = convert_to_type(type, expr);
  if (t->code != INTEGER_CST)
    return t;
  if (!tree_overflow(t)) {
    warn_unsigned_conversion(t, expr);
    return t;
  }
  set_tree_overflow(t, 0);
  set_tree_constant_overflow(t, constant_class_p(expr) && tree_constant_overflow(expr));
  tree from = expr->type;
  bool same_width_reinterpretation =
      !type_unsigned(type) && from->code == INTEGER_TYPE && type_unsigned(from)
      && type_precision(from) == type_precision(type);
  bool fits_unsigned = !pedantic_flag && !type_unsigned(type)
                       && constant_fits_type_p(expr, c_unsigned_variant(type));
  if (!same_width_reinterpretation && !fits_unsigned
      && unevaluated_operand_depth == 0)
    report_warning("overflow in implicit constant conversion");
  return t;
}

/* The spelling of a binary operator in "invalid operands to binary %s". */
static const char *binary_operator_spelling(tree_code code)
{
  static const struct { tree_code code; const char *text; } table[] = {
      {PLUS_EXPR, "+"},        {MINUS_EXPR, "-"},       {MULT_EXPR, "*"},
      {TRUNC_DIV_EXPR, "/"},   {FLOOR_DIV_EXPR, "/"},   {TRUNC_MOD_EXPR, "%"},
      {FLOOR_MOD_EXPR, "%"},   {MIN_EXPR, "min"},       {MAX_EXPR, "max"},
      {LSHIFT_EXPR, "<<"},     {RSHIFT_EXPR, ">>"},     {LROTATE_EXPR, "rotate"},
      {RROTATE_EXPR, "rotate"}, {BIT_IOR_EXPR, "|"},    {BIT_XOR_EXPR, "^"},
      {BIT_AND_EXPR, "&"},     {TRUTH_ANDIF_EXPR, "&&"}, {TRUTH_ORIF_EXPR, "||"},
      {LT_EXPR, "<"},          {LE_EXPR, "<="},         {GT_EXPR, ">"},
      {GE_EXPR, ">="},         {EQ_EXPR, "=="},         {NE_EXPR, "!="},
  };
  for (const auto &entry : table)
    if (entry.code == code)
      return entry.text;
  return "unknown";
}

void report_binary_operand_error(tree_code code)
{
  if (code == NOP_EXPR)
    report_error("invalid truth-value expression");
  report_error("invalid operands to binary %s", binary_operator_spelling(code));
}

void warn_shadowing_declaration(const char *kind, tree name, tree hidden)
{
  report_warning("declaration of `%s' shadows %s", identifier_string(name), kind);
  warning_at_file_and_line(hidden->decl.filename, hidden->decl.linenum,
                           "shadowed declaration is here");
}

/* a < b on two integer constants as double-word values. */
static bool constant_below(tree a, tree b, bool is_unsigned)
{
  if (a->int_cst.high != b->int_cst.high) {
    if (is_unsigned)
      return (uint64_t) a->int_cst.high < (uint64_t) b->int_cst.high;
    return a->int_cst.high < b->int_cst.high;
  }
  return a->int_cst.low < b->int_cst.low;
}

static tree_code mirrored_comparison(tree_code code)
{
  switch (code) {
  case LT_EXPR: return GT_EXPR;
  case GT_EXPR: return LT_EXPR;
  case LE_EXPR: return GE_EXPR;
  case GE_EXPR: return LE_EXPR;
  default: return code;
  }
}

/* VALUE as the comparison's result, still evaluating OPERAND when it has
   side effects. */
static tree decided_comparison(tree value, tree operand)
{
  if (operand->f.side_effects_flag)
    return build(COMPOUND_EXPR, value->type, operand, value);
  return value;
}

/* The operands of one comparison being shortened. */
struct comparison_sides {
  tree primop0, primop1;
  int unsignedp0, unsignedp1;
  tree type;                    /* the type both sides end in */
};

/* The comparison's value from where the constant lies against the
   operand type's bounds (min_gt: below the minimum, max_gt: below the
   maximum, min_lt: above the minimum, max_lt: above the maximum); null
   when undecided.  A later test overrides an earlier one. */
static tree range_decision(tree_code code, bool min_gt, bool max_gt, bool min_lt,
                           bool max_lt)
{
  tree val = nullptr;
  switch (code) {
  case NE_EXPR: if (max_lt || min_gt) val = c_truth_true; break;
  case EQ_EXPR: if (max_lt || min_gt) val = c_truth_false; break;
  case LT_EXPR:
    if (max_lt) val = c_truth_true;
    if (!min_lt) val = c_truth_false;
    break;
  case GT_EXPR:
    if (min_gt) val = c_truth_true;
    if (!max_gt) val = c_truth_false;
    break;
  case LE_EXPR:
    if (!max_gt) val = c_truth_true;
    if (min_gt) val = c_truth_false;
    break;
  case GE_EXPR:
    if (!min_lt) val = c_truth_true;
    if (max_lt) val = c_truth_false;
    break;
  default: break;
  }
  return val;
}

/* A constant against an operand narrower than the result type: decides
   the comparison from the operand type's range where it can (0 or 1 as
   a truth node, else null), and sets the type the comparison is done
   in. */
static tree compare_constant_with_range(comparison_sides *s, tree *restype_ptr,
                                        tree_code code)
{
  int unsignedp = type_unsigned(*restype_ptr);
  tree type = c_variant_with_signedness(s->unsignedp0, s->primop0->type);
  if (type->code == ENUMERAL_TYPE)
    type = c_type_for_precision(type_precision(type), s->unsignedp0);
  tree maxval = type->typ.maxval, minval = type->typ.minval;
  if (unsignedp && !s->unsignedp0)
    *restype_ptr = c_signed_variant(*restype_ptr);
  if (s->primop1->type != *restype_ptr)
    s->primop1 = convert_to_type(*restype_ptr, s->primop1);
  if (type != *restype_ptr) {
    minval = convert_to_type(*restype_ptr, minval);
    maxval = convert_to_type(*restype_ptr, maxval);
  }
  bool uns = unsignedp && s->unsignedp0;
  tree p1 = s->primop1;
  bool min_gt = constant_below(p1, minval, uns);
  bool max_gt = constant_below(p1, maxval, uns);
  bool min_lt = constant_below(minval, p1, uns);
  bool max_lt = constant_below(maxval, p1, uns);
  tree val = range_decision(code, min_gt, max_gt, min_lt, max_lt);
  /* A sign-extended operand compared unsigned: the signed bounds decided
     nothing for an inequality, but the answer is a test against an
     extreme value of the narrow type. */
  if (unsignedp && !s->unsignedp0) {
    if (val && (code == GE_EXPR || code == LT_EXPR)) {
      val = nullptr;
      s->primop1 = type->typ.minval;
    } else if (val && (code == LE_EXPR || code == GT_EXPR)) {
      val = nullptr;
      s->primop1 = type->typ.maxval;
    }
    type = c_unsigned_variant(type);
  }
  if (s->primop0->code != INTEGER_CST && val
      && ((!max_gt && !s->unsignedp0) || (!min_lt && s->unsignedp0)))
    report_warning(val == c_truth_false
                       ? "comparison is always false due to limited range of data type"
                       : "comparison is always true due to limited range of data type");
  s->type = type;
  return val;
}

/* An unsigned operand against zero: < 0 is false and >= 0 true. */
static tree compare_unsigned_with_zero(tree primop0, tree type, tree_code code)
{
  if (code != LT_EXPR && code != GE_EXPR)
    return nullptr;
  bool warn = extra_warnings_flag && !in_system_header_flag
              && !(primop0->code == INTEGER_CST
                   && !tree_overflow(convert_to_type(c_signed_variant(type), primop0)));
  if (code == LT_EXPR) {
    if (warn)
      report_warning("comparison of unsigned expression < 0 is always false");
    return c_truth_false;
  }
  if (warn)
    report_warning("comparison of unsigned expression >= 0 is always true");
  return c_truth_true;
}

/* Two operands both narrower than the result type, of one signedness:
   compared in their common type. */
static void compare_narrow_operands(comparison_sides *s, tree restype)
{
  tree common = composite_type_of(s->primop0->type, s->primop1->type);
  s->type = c_variant_with_signedness(s->unsignedp0 || type_unsigned(restype), common);
  s->primop0 = convert_to_type(c_variant_with_signedness(s->unsignedp0, s->primop0->type),
                               s->primop0);
  s->primop1 = convert_to_type(c_variant_with_signedness(s->unsignedp1, s->primop1->type),
                               s->primop1);
}

/* Narrows a comparison of *OP0_PTR and *OP1_PTR whose common type is
   *RESTYPE_PTR.  A non-null result is the comparison's whole value;
   otherwise the slots hold the operands and the type to build it from. */
tree shorten_comparison(tree *op0_ptr, tree *op1_ptr, tree *restype_ptr,
                        tree_code *rescode_ptr)
{
  comparison_sides s;
  s.primop0 = strip_to_narrower_operand(*op0_ptr, &s.unsignedp0);
  s.primop1 = strip_to_narrower_operand(*op1_ptr, &s.unsignedp1);
  if (*op0_ptr == s.primop0 && s.primop0->type != *restype_ptr)
    s.unsignedp0 = type_unsigned(s.primop0->type);
  if (*op1_ptr == s.primop1 && s.primop1->type != *restype_ptr)
    s.unsignedp1 = type_unsigned(s.primop1->type);
  bool real1 = s.primop0->type->code == REAL_TYPE;
  bool real2 = s.primop1->type->code == REAL_TYPE;

  /* A constant goes second. */
  if (s.primop0->f.constant_flag && !int_cst_zero_p(s.primop1)
      && !real_cst_zero_p(s.primop1)) {
    std::swap(s.primop0, s.primop1);
    std::swap(*op0_ptr, *op1_ptr);
    std::swap(s.unsignedp0, s.unsignedp1);
    std::swap(real1, real2);
    *rescode_ptr = mirrored_comparison(*rescode_ptr);
  }
  tree op0 = *op0_ptr, op1 = *op1_ptr;
  tree_code code = *rescode_ptr;

  tree restype = *restype_ptr;
  if (!real1 && !real2 && s.primop1->code == INTEGER_CST
      && type_precision(s.primop0->type) < type_precision(restype)) {
    tree val = compare_constant_with_range(&s, restype_ptr, code);
    if (val)
      return decided_comparison(val, s.primop0);
  } else if (real1 && real2
             && type_precision(s.primop0->type) == type_precision(s.primop1->type)) {
    s.type = s.primop0->type;
  } else if (s.unsignedp0 == s.unsignedp1 && real1 == real2
             && type_precision(s.primop0->type) < type_precision(restype)
             && type_precision(s.primop1->type) < type_precision(restype)) {
    compare_narrow_operands(&s, restype);
  } else {
    s.type = restype;
    s.primop0 = op0;
    s.primop1 = op1;
    if (!real1 && !real2 && int_cst_zero_p(s.primop1) && type_unsigned(restype)) {
      tree val = compare_unsigned_with_zero(s.primop0, s.type, code);
      if (val)
        return decided_comparison(val, s.primop0);
    }
  }
  *op0_ptr = convert_to_type(s.type, s.primop0);
  *op1_ptr = convert_to_type(s.type, s.primop1);
  *restype_ptr = c_truth_type;
  return nullptr;
}

/* The element size for pointer arithmetic: 1 for the targets that have
   none, with their warning. */
static tree pointer_element_size(tree target)
{
  const char *message = nullptr;
  switch (target->code) {
  case VOID_TYPE: message = "pointer of type `void *' used in arithmetic"; break;
  case FUNCTION_TYPE: message = "pointer to a function used in arithmetic"; break;
  case METHOD_TYPE: message = "pointer to member function used in arithmetic"; break;
  case OFFSET_TYPE: message = "pointer to a member used in arithmetic"; break;
  default: return type_size_bytes(target);
  }
  if (pedantic_flag || warn_pointer_arith)
    pedantic_warning("%s", message);
  return size_int(1);
}

/* C90 6.3.6: pointer plus or minus an integer moves by whole elements.
   A constant term of the integer is moved onto the pointer so that it
   scales and folds at compile time. */
tree build_pointer_integer_sum(tree_code code, tree ptrop, tree intop)
{
  tree result_type = ptrop->type;
  tree size_exp = pointer_element_size(result_type->type);
  tree itype = intop->type;
  if ((intop->code == PLUS_EXPR || intop->code == MINUS_EXPR)
      && !intop->f.constant_flag && tree_operand(intop, 1)->f.constant_flag
      && size_exp->f.constant_flag
      && tree_operand(intop, 0)->type->code == INTEGER_TYPE
      && (!type_unsigned(itype) || type_precision(itype) == type_precision(result_type))) {
    tree_code subcode = code;
    if (intop->code == MINUS_EXPR)
      subcode = code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
    ptrop = build_binary_operation(subcode, ptrop,
                                   convert_to_type(itype, tree_operand(intop, 1)), 1);
    intop = convert_to_type(itype, tree_operand(intop, 0));
  }
  tree sizetype = size_type_table[SIZETYPE];
  if (type_precision(intop->type) != type_precision(sizetype)
      || type_unsigned(intop->type) != type_unsigned(sizetype))
    intop = convert_to_type(c_type_for_precision(type_precision(sizetype),
                                                 type_unsigned(sizetype)), intop);
  intop = convert_to_type(result_type,
                          build_binary_operation(MULT_EXPR, intop,
                                                 convert_to_type(intop->type, size_exp), 1));
  tree node = build(code, result_type, ptrop, intop);
  tree folded = fold(node);
  if (folded == node)
    node->f.constant_flag = ptrop->f.constant_flag && intop->f.constant_flag;
  return folded;
}

/* The truth value of a complex value: either part nonzero. */
static tree complex_truth_value(tree expr)
{
  tree t = wrap_save_expr(expr);
  tree_code code = expr->f.side_effects_flag ? TRUTH_OR_EXPR : TRUTH_ORIF_EXPR;
  return build_binary_operation(
      code, c_truth_value_of(build_unary_operation(REALPART_EXPR, t, 0)),
      c_truth_value_of(build_unary_operation(IMAGPART_EXPR, t, 0)), 0);
}

static tree general_truth_value(tree expr)
{
  if (expr->type->code == COMPLEX_TYPE)
    return complex_truth_value(expr);
  return build_binary_operation(NE_EXPR, expr, standard_nodes[SN_INTEGER_ZERO], 1);
}

/* Evaluates SIDE for its effects, then yields VALUE. */
static tree truth_after(tree side, tree value)
{
  if (!side->f.side_effects_flag)
    return value;
  return build(COMPOUND_EXPR, c_truth_type, side, value);
}

static tree truth_value_of_address(tree expr)
{
  tree object = tree_operand(expr, 0);
  if (decl_p(object) && object->decl.external_flag)
    return general_truth_value(expr);
  return truth_after(object, c_truth_true);
}

static tree truth_value_of_difference(tree expr)
{
  tree a = tree_operand(expr, 0), b = tree_operand(expr, 1);
  if (a->type != b->type)
    b = fold(build_unary_node(NOP_EXPR, a->type, b));
  return build_binary_operation(NE_EXPR, a, b, 1);
}

/* EXPR as a truth value: an int that is 0 or 1 (C90 6.3.13, 6.6.4.1).
   Operators that keep zeroness are looked through. */
tree c_truth_value_of(tree expr)
{
  int code = expr->code;
  if (code >= TRUTH_ANDIF_EXPR && code <= NE_EXPR) {
    expr->type = c_truth_type;
    return expr;
  }
  switch (code) {
  case ERROR_MARK:
    return expr;
  case INTEGER_CST:
    return int_cst_zero_p(expr) ? c_truth_false : c_truth_true;
  case REAL_CST:
    return real_cst_zero_p(expr) ? c_truth_false : c_truth_true;
  case ADDR_EXPR:
    return truth_value_of_address(expr);
  case COMPLEX_EXPR:
    return build_binary_operation(
        tree_operand(expr, 1)->f.side_effects_flag ? TRUTH_OR_EXPR : TRUTH_ORIF_EXPR,
        c_truth_value_of(tree_operand(expr, 0)),
        c_truth_value_of(tree_operand(expr, 1)), 0);
  case NEGATE_EXPR:
  case ABS_EXPR:
  case FLOAT_EXPR:
  case FFS_EXPR:
    return c_truth_value_of(tree_operand(expr, 0));
  case LROTATE_EXPR:
  case RROTATE_EXPR:
    return truth_after(tree_operand(expr, 1), c_truth_value_of(tree_operand(expr, 0)));
  case COND_EXPR:
    return fold(build(COND_EXPR, c_truth_type, tree_operand(expr, 0),
                      c_truth_value_of(tree_operand(expr, 1)),
                      c_truth_value_of(tree_operand(expr, 2))));
  case CONVERT_EXPR:
    if (expr->type->code == REFERENCE_TYPE
        || tree_operand(expr, 0)->type->code == REFERENCE_TYPE)
      break;
    [[fallthrough]];
  case NOP_EXPR:
    if (type_precision(tree_operand(expr, 0)->type) <= type_precision(expr->type))
      return c_truth_value_of(tree_operand(expr, 0));
    break;
  case MINUS_EXPR:
    if (expr->type->code == REAL_TYPE)
      break;
    return truth_value_of_difference(expr);
  case BIT_XOR_EXPR:
    return truth_value_of_difference(expr);
  case BIT_AND_EXPR:
    if (int_cst_one_p(tree_operand(expr, 1)) && expr->type != c_truth_type)
      return build_unary_node(NOP_EXPR, c_truth_type, expr);
    break;
  case MODIFY_EXPR:
    if (warn_parentheses && c_source_operator(expr) == MODIFY_EXPR)
      report_warning("suggest parentheses around assignment used as truth value");
    break;
  default:
    break;
  }
  return general_truth_value(expr);
}
