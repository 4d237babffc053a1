/* tree/convert.cc: the trees of scalar conversions (into pointer, real,
   integer, complex and vector types), and the truth value that folding
   asks of the C front end. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

// Builds the tree that carries an expression into another type, with one entry function per kind
// of target, which chooses by the source's type and reports an error where no conversion exists.
// Inner steps go back through conv and the fold functions. Integer targets take the longest path:
// a truncation is pushed into the operation itself where the low bits allow it, on operands peeled
// by strip_widening_conversions. Comparisons and truth operations are retyped in place, so a
// caller must not count on its expression staying unchanged.
static tree op(tree t, int i) { return tree_operand(t, i); }

static bool integer_like_p(tree type)
{
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE
         || type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE;
}

static bool scalar_type_code_p(int code)
{
  switch (code) {
  case INTEGER_TYPE: case REAL_TYPE: case COMPLEX_TYPE: case VECTOR_TYPE:
  case ENUMERAL_TYPE: case BOOLEAN_TYPE: case CHAR_TYPE: case POINTER_TYPE:
  case OFFSET_TYPE: case REFERENCE_TYPE:
    return true;
  default:
    return false;
  }
}

// The integer type of a pointer's width. Pointers and integers meet in it, so that any change of
// width happens between integers.
static tree signed_word_type(void) { return language_hooks->type_for_precision(64, 0); }

tree convert_into_pointer(tree type, tree expr)
{
  tree src = expr->type;
  if (int_cst_zero_p(expr))
    return int_cst_of(type, 0, 0);
  if (pointer_type_p(src))
    return build1(NOP_EXPR, type, expr);
  if (integer_like_p(src)) {
    if (type_precision(src) == 64)
      return build1(CONVERT_EXPR, type, expr);
    // A narrower or wider integer is first brought to 64 bits; the second call then finds matching
    // precisions and ends the recursion.
    return convert_into_pointer(type, conv(signed_word_type(), expr));
  }
  report_error("cannot convert to a pointer type");
}

tree convert_into_real(tree type, tree expr)
{
  tree src = expr->type;
  if (integer_like_p(src))
    return build1(FLOAT_EXPR, type, expr);
  // The stripping loops look through NOP_EXPR but not CONVERT_EXPR, so under flag_float_store the
  // conversion is not mistaken for one that can be peeled off.
  if (src->code == REAL_TYPE)
    return build1(flag_float_store ? CONVERT_EXPR : NOP_EXPR, type, expr);
  if (src->code == COMPLEX_TYPE)
    return conv(type, fold1(REALPART_EXPR, src->type, expr));
  if (pointer_type_p(src))
    report_error("pointer value used where a floating point value was expected");
  report_error("aggregate value used where a float was expected");
}

/* An integer type to compute in for TYPE: an enumeral type's values are
   held in the integer type of its precision. */
static tree arithmetic_type_for(tree type)
{
  if (type->code == ENUMERAL_TYPE)
    return language_hooks->type_for_precision(type_precision(type), unsigned_type_p(type));
  return type;
}

/* The narrowing of a binary operation: computed in the narrower type. */
static tree distribute_narrowing(tree type, tree expr, tree a0, tree a1)
{
  tree typex = arithmetic_type_for(type);
  if (type_precision(typex) == type_precision(expr->type))
    return build1(NOP_EXPR, type, expr);
  // An unsigned operation stays unsigned, so the narrow one wraps as the wide one did: 300 + 300
  // cut to 8 bits is 88, and so is 44 + 44. The outer conv is still needed, as typex may differ
  // from type in signedness or stand in for an enumeral type.
  bool uns = unsigned_type_p(expr->type)
             || (unsigned_type_p(a0->type) && unsigned_type_p(a1->type))
             || expr->code == LSHIFT_EXPR;
  typex = uns ? language_hooks->unsigned_variant(typex) : language_hooks->signed_variant(typex);
  return conv(type, fold(build(expr->code, typex, conv(typex, a0), conv(typex, a1))));
}

static tree narrow_left_shift(tree type, tree expr, tree a0, tree a1)
{
  tree count = op(expr, 1), size = type->typ.size;
  if (count->code != INTEGER_CST || int_cst_sign(count) < 0 || !unsigned_type_p(type)
      || !size || size->code != INTEGER_CST)
    return build1(NOP_EXPR, type, expr);
  // With a size of 8, x << 3 can be done in the narrow type, but x << 9 leaves no bit of x in the
  // result and becomes zero. x is still evaluated if it has side effects.
  if (int_cst_less_p(count, size))
    return distribute_narrowing(type, expr, a0, a1);
  tree t = convert_into_integer(type, integer_zero());
  return expr->f.side_effects_flag ? build(COMPOUND_EXPR, type, expr, t) : t;
}

static tree narrow_negation(tree type, tree expr)
{
  tree typex = arithmetic_type_for(type);
  /* With equal precisions there is nothing to narrow; the operation is
     kept whole under the conversion. */
  if (type_precision(typex) == type_precision(expr->type))
    return build1(NOP_EXPR, type, expr);
  typex = unsigned_type_p(expr->type) ? language_hooks->unsigned_variant(typex)
                                      : language_hooks->signed_variant(typex);
  return conv(type, fold1(expr->code, typex, conv(typex, op(expr, 0))));
}

/* A truncation pushed down through the operation of EXPR. */
static tree narrow_operation(tree type, tree expr)
{
  unsigned outprec = type_precision(type);
  tree a0 = nullptr, a1 = nullptr;
  char cls = node_class_table[expr->code];
  if ((cls == '2' || cls == '1' || cls == '<') && op(expr, 0))
    a0 = strip_widening_conversions(op(expr, 0), type);
  if ((cls == '2' || cls == '<') && op(expr, 1))
    a1 = strip_widening_conversions(op(expr, 1), type);
  switch (expr->code) {
  case COND_EXPR:
    return fold(build(COND_EXPR, type, op(expr, 0), conv(type, op(expr, 1)),
                      conv(type, op(expr, 2))));
  case MULT_EXPR: case MIN_EXPR: case MAX_EXPR:
    // Here high bits can decide the result, so both operands must already fit: the minimum of 256
    // and 1 is 1, but after cutting both to 8 bits it would be 0.
    if (outprec >= type_precision(a0->type) && outprec >= type_precision(a1->type)
        && unsigned_type_p(a0->type) == unsigned_type_p(a1->type))
      return distribute_narrowing(type, expr, a0, a1);
    break;
  case PLUS_EXPR: case MINUS_EXPR: case BIT_IOR_EXPR: case BIT_XOR_EXPR:
  case BIT_AND_EXPR: case BIT_ANDTC_EXPR:
    return distribute_narrowing(type, expr, a0, a1);
  case LSHIFT_EXPR:
    return narrow_left_shift(type, expr, a0, a1);
  case RSHIFT_EXPR:
    // A right shift brings high bits down into the result, so counts of 1 or more are not
    // narrowed: 256 >> 1 is 128, while 256 cut to 8 bits first would give 0.
    if (op(expr, 1)->code == INTEGER_CST
        && int_cst_less_p(op(expr, 1), conv(op(expr, 1)->type, integer_one())))
      return distribute_narrowing(type, expr, a0, a1);
    break;
  case NEGATE_EXPR: case BIT_NOT_EXPR:
    return narrow_negation(type, expr);
  // A conversion under a truncation can often be dropped: a short widened to int and cut to char
  // is converted straight from the short.
  case NOP_EXPR:
    return conv(type, strip_widening_conversions(op(expr, 0), type));
  default:
    break;
  }
  return build1(NOP_EXPR, type, expr);
}

static tree convert_integer_into_integer(tree type, tree expr)
{
  tree_code code = expr->code;
  // A comparison yields 0 or 1, which fits the new type, so the node is relabeled without a
  // conversion. Truth operations below need their operands converted as well.
  if (comparison_code_p(code)) {
    expr->type = type;
    return expr;
  }
  if (code >= TRUTH_ANDIF_EXPR && code <= TRUTH_XOR_EXPR) {
    tree_operand(expr, 0) = conv(type, op(expr, 0));
    tree_operand(expr, 1) = conv(type, op(expr, 1));
    expr->type = type;
    return expr;
  }
  if (code == TRUTH_NOT_EXPR) {
    tree_operand(expr, 0) = conv(type, op(expr, 0));
    expr->type = type;
    return expr;
  }
  if (type_precision(type) >= type_precision(expr->type))
    return build1(NOP_EXPR, type, expr);
  // A precision that does not fill its mode is reached in two steps: for a 5-bit type in an 8-bit
  // mode, the value is narrowed to 8 bits first, and the outer NOP_EXPR makes the 5-bit type.
  if (type->code == ENUMERAL_TYPE
      || type_precision(type) != mode_bits(type_mode(type)))
    return build1(NOP_EXPR, type,
                  conv(language_hooks->type_for_machine_mode(type_mode(type), unsigned_type_p(type)), expr));
  return narrow_operation(type, expr);
}

tree convert_into_integer(tree type, tree expr)
{
  tree src = expr->type;
  if (!type->typ.size)
    report_error("conversion to incomplete type");
  if (!scalar_type_code_p(src->code) || src->code == OFFSET_TYPE)
    report_error("aggregate value used where an integer was expected");
  switch (src->code) {
  case REAL_TYPE:
    return build1(FIX_TRUNC_EXPR, type, expr);
  case COMPLEX_TYPE:
    return conv(type, fold1(REALPART_EXPR, src->type, expr));
  case VECTOR_TYPE:
    if (mode_bytes(type_mode(type)) != mode_bytes(type_mode(src)))
      report_error("can't convert between vector values of different size");
    return build1(NOP_EXPR, type, expr);
  // A null pointer constant turns into a plain zero; other pointers become signed 64-bit integers,
  // and the second call handles the final width.
  case POINTER_TYPE: case REFERENCE_TYPE:
    expr = int_cst_zero_p(expr) ? integer_zero()
                                : fold1(CONVERT_EXPR, signed_word_type(), expr);
    return convert_into_integer(type, expr);
  default:
    return convert_integer_into_integer(type, expr);
  }
}

/* convert_into_integer makes a NOP_EXPR of an integer constant of an
   integer-like type for an integer type with a size, unless it narrows
   to a precision that is not its mode's; fold turns that NOP_EXPR into
   the converted constant, which is made here directly. */
tree fold_integer_constant_into_integer(tree type, tree c)
{
  // Null means that this shortcut does not apply, and not that the conversion is impossible.
  if (c->code != INTEGER_CST || type->code != INTEGER_TYPE || !type->typ.size
      || !integer_like_p(c->type))
    return nullptr;
  if (type_precision(type) < type_precision(c->type)
      && type_precision(type) != mode_bits(type_mode(type)))
    return nullptr;
  return fold_integer_constant_to_type(type, c);
}

tree convert_into_complex(tree type, tree expr)
{
  tree src = expr->type, subtype = type->type;
  if (src->code == REAL_TYPE || integer_like_p(src))
    return build(COMPLEX_EXPR, type, conv(subtype, expr), conv(subtype, integer_zero()));
  if (src->code == COMPLEX_TYPE) {
    tree part = src->type;
    // Variants of the same part type need no work; the expression comes back with its own type,
    // not with TYPE.
    if (part->typ.main_variant == subtype->typ.main_variant)
      return expr;
    if (expr->code == COMPLEX_EXPR)
      return fold(build(COMPLEX_EXPR, type, conv(subtype, op(expr, 0)),
                        conv(subtype, op(expr, 1))));
    // Both parts read expr, so it is saved first; otherwise its side effects would happen twice.
    expr = wrap_save_expr(expr);
    return fold(build(COMPLEX_EXPR, type, conv(subtype, fold1(REALPART_EXPR, part, expr)),
                      conv(subtype, fold1(IMAGPART_EXPR, part, expr))));
  }
  if (pointer_type_p(src))
    report_error("pointer value used where a complex was expected");
  report_error("aggregate value used where a complex was expected");
}

tree convert_into_vector(tree type, tree expr)
{
  tree src = expr->type;
  if (src->code != INTEGER_TYPE && src->code != VECTOR_TYPE)
    report_error("can't convert value to a vector");
  // The bits are reinterpreted, not converted element by element, so an 8-byte integer can only
  // become an 8-byte vector.
  if (mode_bytes(type_mode(type)) != mode_bytes(type_mode(src)))
    report_error("can't convert between vector values of different size");
  return build1(NOP_EXPR, type, expr);
}

/* The truth value: the C front end's once it has started; before that
   (the tree layer used on its own) the plain comparison with zero. */
tree fold_truth_value_of(tree expr)
{
  if (language_hooks && language_hooks->truth_values_ready())
    return language_hooks->truth_value_of(expr);
  // A constant 7 gives 1, a comparison is already a truth value and is returned as it stands, and
  // another expression x becomes x != 0.
  if (expr->code == INTEGER_CST)
    return int_cst_zero_p(expr) ? integer_zero() : integer_one();
  if (truth_valued_code_p(expr->code))
    return expr;
  return fold2(NE_EXPR, int_type(), expr, conv(expr->type, integer_zero()));
}

