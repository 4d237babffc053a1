/* c/c-typeck-internal.h: small helpers shared by the C front end's
   type-checking files (c-typeck-*.cc). */
#ifndef ZORB_C_TYPECK_INTERNAL_H
#define ZORB_C_TYPECK_INTERNAL_H

#include "c/c.h"
#include "tree/tree.h"

/* Integer-like type codes: what the operators treat as integers. */
inline bool integral_code_p(int code)
{
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE
         || code == CHAR_TYPE;
}

/* Integer, real or complex. */
inline bool arithmetic_code_p(int code)
{
  return code == INTEGER_TYPE || code == REAL_TYPE || code == COMPLEX_TYPE;
}

/* Expression nodes that carry the source-operator mark. */
inline bool marked_class_p(tree t)
{
  char c = tree_code_class(t->code);
  return c == '<' || c == '1' || c == '2' || c == 'e';
}

inline bool is_conversion_code(int code)
{
  return code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR;
}

/* The conversions that may stand as lvalues (casts). */
inline bool cast_code_p(int code)
{
  return code == NOP_EXPR || code == CONVERT_EXPR || code == FIX_TRUNC_EXPR
         || code == FIX_CEIL_EXPR || code == FIX_FLOOR_EXPR || code == FIX_ROUND_EXPR
         || code == FLOAT_EXPR;
}

/* Strips nop_expr, convert_expr and non_lvalue_expr wrappers whose operand
   is not the error node and has the wrapper's type. */
inline tree strip_same_type_conversions(tree exp)
{
  while (is_conversion_code(exp->code)
         && tree_operand(exp, 0)->code != ERROR_MARK
         && tree_operand(exp, 0)->type == exp->type)
    exp = tree_operand(exp, 0);
  return exp;
}

/* A reference to a bit-field member narrower than int, which the
   default conversion promotes by its width (c-typeck-compat.cc). */
bool promoted_bit_field_p(tree exp);

/* An integer_cst that is zero, or a nop_expr of integer type around one:
   a null pointer constant as stores see it. */
inline bool null_pointer_constant_p(tree value)
{
  if (value->code == INTEGER_CST)
    return int_cst_zero_p(value);
  return value->code == NOP_EXPR && value->type->code == INTEGER_TYPE
         && int_cst_zero_p(tree_operand(value, 0));
}

inline tree main_variant(tree type) { return type->typ.main_variant; }

#endif
