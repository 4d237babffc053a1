/* output/varasm-init.cc: the test by which static initializers are
   link-time constants, and what they are relative to. */
#include "output/output.h"

#include "tree/tree.h"
#include "base/base.h"

static bool integral_code_p(tree_code code)
{
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE
         || code == CHAR_TYPE;
}

static bool pointer_code_p(tree_code code)
{
  return code == POINTER_TYPE || code == REFERENCE_TYPE;
}

static bool real_or_complex_real_p(tree type)
{
  return type->code == REAL_TYPE
         || (type->code == COMPLEX_TYPE && type->type->code == REAL_TYPE);
}

// One shared node stands for "absolute", so callers test for it by comparing pointers.
static tree null_pointer(void) { return standard_nodes[SN_NULL_POINTER]; }

// Decides whether a conversion keeps its operand's base. It does where the address survives
// unchanged, and a null result means that the converted value cannot be a link-time constant.
static tree conversion_base(tree value, tree end_type)
{
  tree to = value->type, operand = tree_operand(value, 0), from = operand->type;
  if (pointer_code_p(to->code) && pointer_code_p(from->code))
    return initializer_constant_base(operand, end_type);
  if (real_or_complex_real_p(to) && real_or_complex_real_p(from))
    return initializer_constant_base(operand, end_type);
  if (integral_code_p(to->code) && integral_code_p(from->code)) {
    tree base = initializer_constant_base(operand, end_type);
    // At equal precision the bits are unchanged. Otherwise only an absolute value survives: 5
    // narrowed from 64 to 32 bits stays constant, but an address cast to a 64-bit integer and then
    // narrowed to 32 is refused.
    if (to->typ.precision == from->typ.precision)
      return base;
    return base == null_pointer() ? base : nullptr;
  }
  // An integer can carry an address only if it is at least as wide as the pointer.
  if (integral_code_p(to->code) && pointer_code_p(from->code)
      && to->typ.precision >= from->typ.precision)
    return initializer_constant_base(operand, end_type);
  if (pointer_code_p(to->code) && integral_code_p(from->code)) {
    // Zero is accepted at any width; other integers must be at least as wide as the pointer they
    // become.
    if (int_cst_zero_p(operand))
      return null_pointer();
    if (to->typ.precision <= from->typ.precision)
      return initializer_constant_base(operand, end_type);
    return nullptr;
  }
  if (to->code == UNION_TYPE)
    return initializer_constant_base(operand, end_type);
  return nullptr;
}

/* Strips the conversions whose operand has an integer mode at least as
   wide, for label differences. */
static tree strip_integer_conversions(tree x)
{
  while (x->code == NOP_EXPR || x->code == CONVERT_EXPR || x->code == NON_LVALUE_EXPR) {
    tree inner = tree_operand(x, 0);
    mode_class_kind c = mode_class(type_mode(inner->type));
    bool integer_mode = c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT
                        || c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_VECTOR_INT;
    // A 32-bit conversion of a 64-bit operand is taken off, but a 64-bit conversion of a 32-bit
    // operand ends the loop.
    if (!integer_mode || mode_bits(type_mode(inner->type)) < mode_bits(type_mode(x->type)))
      break;
    x = inner;
  }
  return x;
}

// A difference is constant if an absolute value is subtracted, if both sides share a base, which
// then cancels out, or if it lies between two labels.
static tree difference_base(tree value, tree end_type)
{
  // An integral type below 64 bits is too narrow for the general address rules, and only the label
  // case below can accept it.
  bool wide = !integral_code_p(end_type->code) || end_type->typ.precision >= 64;
  if (wide) {
    tree a = initializer_constant_base(tree_operand(value, 0), end_type);
    tree b = initializer_constant_base(tree_operand(value, 1), end_type);
    if (a && b == null_pointer())
      return a;
    if (a && a == b)
      return null_pointer();
    // Two string nodes that share one text pointer count as the same object, though the nodes
    // differ.
    if (a && b && a->code == STRING_CST && b->code == STRING_CST
        && a->str.pointer == b->str.pointer)
      return null_pointer();
  }
  // The distance between two labels is allowed even in a narrow integer, so a table of 32-bit
  // label offsets can be initialized statically.
  if (integral_code_p(end_type->code)) {
    tree a = strip_integer_conversions(tree_operand(value, 0));
    tree b = strip_integer_conversions(tree_operand(value, 1));
    if (a->code == ADDR_EXPR && tree_operand(a, 0)->code == LABEL_DECL
        && b->code == ADDR_EXPR && tree_operand(b, 0)->code == LABEL_DECL)
      return null_pointer();
  }
  return nullptr;
}

/* Null when VALUE is not a link-time constant; the null-pointer node for
   an absolute value; else the object the value's address is relative
   to. */
tree initializer_constant_base(tree value, tree end_type)
{
  value = language_hooks->lower_constant(value);
  switch (value->code) {
  case CONSTRUCTOR: {
    tree type = value->type;
    tree elements = tree_operand(value, 1);
    // For a constant record or union the first element's value gives the answer; other
    // constructors depend on static_flag.
    if ((type->code == UNION_TYPE || type->code == RECORD_TYPE)
        && value->f.constant_flag && elements)
      return initializer_constant_base(elements->list.value, end_type);
    return value->f.static_flag ? null_pointer() : nullptr;
  }
  case INTEGER_CST: case REAL_CST: case COMPLEX_CST: case VECTOR_CST: case STRING_CST:
    return null_pointer();
  case ADDR_EXPR: case FDESC_EXPR:
    // The addressed object itself becomes the base, provided its address is static.
    return address_is_static_p(tree_operand(value, 0)) ? tree_operand(value, 0) : nullptr;
  case VIEW_CONVERT_EXPR: case NON_LVALUE_EXPR:
    return initializer_constant_base(tree_operand(value, 0), end_type);
  case NOP_EXPR: case CONVERT_EXPR:
    return conversion_base(value, end_type);
  case PLUS_EXPR:
    // At most one side may be relative to an object: &x + 4 gives x, while &x + &y gives null. If
    // one side is absolute, the other's answer is returned, including a null one. Integral types
    // below 64 bits are refused whatever the operands.
    if (!integral_code_p(end_type->code) || end_type->typ.precision >= 64) {
      tree a = initializer_constant_base(tree_operand(value, 0), end_type);
      tree b = initializer_constant_base(tree_operand(value, 1), end_type);
      if (a == null_pointer())
        return b;
      if (b == null_pointer())
        return a;
    }
    return nullptr;
  case MINUS_EXPR:
    return difference_base(value, end_type);
  default:
    return nullptr;
  }
}
