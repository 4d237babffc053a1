/* c/c-convert.cc: conversion of an expression to a type, the one
   conversion every layer of the compiler calls. */
#include "c/c.h"

#if ZORB_CHECKING
/* The checking build converts the constant EXPR the general way too: the
   constant C made without the NOP_EXPR must be the same. */
static void check_integer_constant_conversion(tree type, tree expr, tree c)
{
  // Must pick the same route as convert_to_type would without its constant shortcut: a NOP_EXPR
  // between variants of one type, convert_into_integer otherwise.
  tree general = type->typ.main_variant == expr->type->typ.main_variant
                     ? fold(build_unary_node(NOP_EXPR, type, expr))
                     : fold(convert_into_integer(type, expr));
  // The same node passes at once; a distinct node still passes if its type, both value halves,
  // overflow flags and constant flag agree.
  if (general == c)
    return;
  if (general->code != INTEGER_CST || general->type != c->type
      || int_cst_low(general) != int_cst_low(c) || int_cst_high(general) != int_cst_high(c)
      || tree_overflow(general) != tree_overflow(c)
      || tree_constant_overflow(general) != tree_constant_overflow(c)
      || general->f.constant_flag != c->f.constant_flag)
    support_check_failed("c-convert");
}
#endif

tree convert_to_type(tree type, tree expr)
{
  tree error = error_mark_node();
  // An error on either side returns EXPR as it is, so when only TYPE is the error node the result
  // keeps its old type.
  if (expr->type == type || expr == error || type == error || expr->type == error)
    return expr;
  // A null result means the shortcut does not apply, and the constant goes on through the general
  // cases below.
  if (expr->code == INTEGER_CST)
    if (tree c = fold_integer_constant_into_integer(type, expr)) {
#if ZORB_CHECKING
      check_integer_constant_conversion(type, expr, c);
#endif
      return c;
    }
  // Comes before the void test, so void to a qualified void is accepted here and not reported.
  if (type->typ.main_variant == expr->type->typ.main_variant)
    return fold(build_unary_node(NOP_EXPR, type, expr));
  if (expr->type->code == VOID_TYPE)
    report_error("void value not ignored as it ought to be");
  switch (type->code) {
  case VOID_TYPE:
    return build_unary_node(CONVERT_EXPR, type, expr);
  case INTEGER_TYPE:
  case ENUMERAL_TYPE:
    return fold(convert_into_integer(type, expr));
  case BOOLEAN_TYPE: {
    tree truth = c_truth_value_of(expr);
    // Drops an outer NOP_EXPR so that the conversion to TYPE wraps the operand directly and does
    // not stack on another.
    if (truth->code == NOP_EXPR)
      truth = tree_operand(truth, 0);
    return fold(build_unary_node(NOP_EXPR, type, truth));
  }
  case POINTER_TYPE:
  case REFERENCE_TYPE:
    return fold(convert_into_pointer(type, expr));
  case REAL_TYPE:
    return fold(convert_into_real(type, expr));
  case COMPLEX_TYPE:
    return fold(convert_into_complex(type, expr));
  case VECTOR_TYPE:
    return fold(convert_into_vector(type, expr));
  default:
    report_error("conversion to non-scalar type requested");
  }
}
