/* c/c-typeck-binary.cc: binary operators: type checking, result types,
   shortening to the operands' real width, operator warnings, the
   parser's -Wparentheses checks and pointer differences. */
#include "c/c-typeck-internal.h"

namespace {

/* The working state of one build_binary_operation. */
struct binop_state {
  // Selects the rules and the wording of the warnings, and keeps its value to the end. The node is
  // built from resultcode instead, which a real division sets to RDIV_EXPR and comparison
  // shortening may replace.
  tree_code code;               /* as passed in */
  tree_code resultcode;
  // Kept because default conversion hides what the source said: an unsigned char operand is
  // already a signed int in op0, yet the division and sign comparison checks need its original
  // signedness.
  tree orig_op0, orig_op1;      /* as written */
  tree op0, op1;
  // Read after default conversion. They are not refreshed when op0 or op1 is converted later, so
  // they keep describing the operands as the rules saw them.
  tree type0, type1;
  int code0, code1;
  // result_type is the type the operands are brought to, and if it is still null at the end the
  // operands are rejected. build_type, when set, is the type of the node itself, such as int for a
  // comparison. final_type, when set, is what a shortened result is converted back to.
  tree result_type, build_type, final_type;
  int shorten;                  /* 1 arithmetic, -1 bitwise */
  // common and short_compare both ask for the composite type of two arithmetic operands, as a
  // non-zero shorten does. converted tells finish_binary_operation to leave op0 and op1 alone.
  bool common, short_compare, short_shift, converted;
};

}

static tree void_pointer_type(void) { return standard_nodes[SN_PTR_TYPE]; }

static bool int_or_real(int code) { return code == INTEGER_TYPE || code == REAL_TYPE; }

static bool int_zero_constant(tree t)
{
  return t->code == INTEGER_CST && int_cst_zero_p(t);
}

/* A type of the same width with the requested signedness; only integer
   types have such variants. */
static tree with_signedness(int is_unsigned, tree type)
{
  if (!integral_code_p(type->code) || (int) type->f.unsigned_flag == is_unsigned)
    return type;
  return c_variant_with_signedness(is_unsigned, type);
}

static void warn_division_by_zero(binop_state &s)
{
  // An operand that is not evaluated performs no division, so the warning is held back there.
  if (warn_div_by_zero && !unevaluated_operand_depth && int_cst_zero_p(s.op1))
    report_warning("division by zero");
}

/* Division may be shortened when the dividend is unsigned as written or
   the divisor is a constant other than -1. */
static int division_shortens(binop_state &s)
{
  // The excluded case is the smallest value divided by -1: in 16 bits, -32768 / -1 would have to
  // give 32768, which only the wider type can hold. The dividend is looked at as written because
  // promotion turns an unsigned short into a signed int.
  return s.orig_op0->type->f.unsigned_flag
         || (s.op1->code == INTEGER_CST && !integer_all_onesp(s.op1));
}

// Called for two integer operands. The result has the type of the promoted left operand, so the
// type of the count has no influence on it.
static void check_shift(binop_state &s)
{
  int code = s.code;
  if (s.op1->code == INTEGER_CST && !unevaluated_operand_depth) {
    if (int_cst_sign(s.op1) < 0)
      report_warning(code == LSHIFT_EXPR   ? "left shift count is negative"
                     : code == RSHIFT_EXPR ? "right shift count is negative"
                                           : "shift count is negative");
    else {
      // Marks the shift for shorten_shift. A left shift is left out because it can move bits above
      // the narrow width, where the wide result still needs them.
      if (code == RSHIFT_EXPR && !int_cst_zero_p(s.op1))
        s.short_shift = true;
      // Usable counts run from 0 to precision - 1: for a 32-bit left operand 31 is silent and 32
      // warns.
      if (int_cst_compare_host(s.op1, s.type0->typ.precision) >= 0)
        report_warning(code == LSHIFT_EXPR   ? "left shift count >= width of type"
                       : code == RSHIFT_EXPR ? "right shift count >= width of type"
                                             : "shift count >= width of type");
    }
  }
  s.result_type = s.type0;
  if (!c_traditional) {
    // The count becomes int whatever the left operand is. Setting converted then keeps
    // finish_binary_operation from converting the count to result_type, as it would for a long
    // long shifted by an int.
    if (main_variant(s.type1) != int_type())
      s.op1 = convert_to_type(int_type(), s.op1);
    s.converted = true;
  }
}

// Leaves build_type unset, so the value has the pointer type itself, unlike a comparison of the
// same operands.
static void min_max_pointers(binop_state &s)
{
  if (pointer_targets_compatible(s.type0, s.type1)) {
    s.result_type = composite_type_of(s.type0, s.type1);
    if (pedantic_flag && s.type0->type->code == FUNCTION_TYPE)
      pedantic_warning("ISO C forbids ordered comparisons of pointers to functions");
  } else {
    s.result_type = void_pointer_type();
    pedantic_warning("comparison of distinct pointer types lacks a cast");
  }
}

static void ordered_comparison(binop_state &s)
{
  // The answer is an int, while result_type stays free to name the type in which the operands are
  // compared.
  s.build_type = int_type();
  // COMPLEX_TYPE does not pass int_or_real and matches no later branch, so an ordered comparison
  // of complex values keeps a null result_type and ends as an operand error.
  if (int_or_real(s.code0) && int_or_real(s.code1))
    s.short_compare = true;
  else if (s.code0 == POINTER_TYPE && s.code1 == POINTER_TYPE) {
    if (pointer_targets_compatible(s.type0, s.type1)) {
      s.result_type = composite_type_of(s.type0, s.type1);
      // Each negation reduces a size to present or absent, so the warning comes when exactly one
      // of the two target types is incomplete.
      if (!s.type0->type->typ.size != !s.type1->type->typ.size)
        pedantic_warning("comparison of complete and incomplete pointers");
      else if (pedantic_flag && s.type0->type->code == FUNCTION_TYPE)
        pedantic_warning("ISO C forbids ordered comparisons of pointers to functions");
    } else {
      // The comparison is still built after the warning, with both sides converted to void *.
      s.result_type = void_pointer_type();
      pedantic_warning("comparison of distinct pointer types lacks a cast");
    }
  } else if (s.code0 == POINTER_TYPE && int_zero_constant(s.op1)) {
    s.result_type = s.type0;
    if (pedantic_flag || extra_warnings_flag)
      pedantic_warning("ordered comparison of pointer with integer zero");
  } else if (s.code1 == POINTER_TYPE && int_zero_constant(s.op0)) {
    s.result_type = s.type1;
    if (pedantic_flag)
      pedantic_warning("ordered comparison of pointer with integer zero");
  } else if ((s.code0 == POINTER_TYPE && s.code1 == INTEGER_TYPE)
             || (s.code0 == INTEGER_TYPE && s.code1 == POINTER_TYPE)) {
    // Taking the type from whichever side is the pointer means that the integer side is the one
    // converted later.
    s.result_type = s.code0 == POINTER_TYPE ? s.type0 : s.type1;
    if (!c_traditional)
      pedantic_warning("comparison between pointer and integer");
  }
}

/* A void pointer VOID_SIDE against a pointer to a function, unless the
   void side is an unchanged null pointer constant. */
static void void_against_function(tree op, tree orig, tree other_target)
{
  if (pedantic_flag && other_target->code == FUNCTION_TYPE
      && (!int_cst_zero_p(op) || op != orig))
    pedantic_warning("ISO C forbids comparison of `void *' with function pointer");
}

static void equality_comparison(binop_state &s)
{
  if (warn_float_equal && (s.code0 == REAL_TYPE || s.code1 == REAL_TYPE))
    report_warning("comparing floating point with == or != is unsafe");
  s.build_type = int_type();
  if (arithmetic_code_p(s.code0) && arithmetic_code_p(s.code1))
    s.short_compare = true;
  else if (s.code0 == POINTER_TYPE && s.code1 == POINTER_TYPE) {
    tree tt0 = s.type0->type, tt1 = s.type1->type;
    // Tested before the void branches, so two void pointers take their composite type and skip the
    // function pointer check.
    if (pointer_targets_compatible(s.type0, s.type1))
      s.result_type = composite_type_of(s.type0, s.type1);
    else if (tt0->code == VOID_TYPE)
      void_against_function(s.op0, s.orig_op0, tt1);
    else if (tt1->code == VOID_TYPE)
      void_against_function(s.op1, s.orig_op1, tt0);
    else
      pedantic_warning("comparison of distinct pointer types lacks a cast");
    // The void branches and the mismatch leave result_type null on purpose of this step: both
    // sides are then compared as void *.
    if (!s.result_type)
      s.result_type = void_pointer_type();
  } else if (s.code0 == POINTER_TYPE && int_zero_constant(s.op1))
    s.result_type = s.type0;
  else if (s.code1 == POINTER_TYPE && int_zero_constant(s.op0))
    s.result_type = s.type1;
  else if ((s.code0 == POINTER_TYPE && s.code1 == INTEGER_TYPE)
           || (s.code0 == INTEGER_TYPE && s.code1 == POINTER_TYPE)) {
    s.result_type = s.code0 == POINTER_TYPE ? s.type0 : s.type1;
    if (!c_traditional)
      pedantic_warning("comparison between pointer and integer");
  }
}

/* The rules of the arithmetic operators (+, -, *, division and
   remainder); a non-null answer is the whole result. */
static tree classify_arithmetic(binop_state &s)
{
  int c0 = s.code0, c1 = s.code1;
  bool both_int = c0 == INTEGER_TYPE && c1 == INTEGER_TYPE;
  switch (s.code) {
  case PLUS_EXPR:
    // The helper delivers a finished tree, so pointer arithmetic skips the common type and all
    // shortening.
    if (c0 == POINTER_TYPE && c1 == INTEGER_TYPE)
      return build_pointer_integer_sum(PLUS_EXPR, s.op0, s.op1);
    // The helper takes the pointer first, so 3 + p is handed over as p and 3.
    if (c1 == POINTER_TYPE && c0 == INTEGER_TYPE)
      return build_pointer_integer_sum(PLUS_EXPR, s.op1, s.op0);
    // May be set for operands that do not fit. build_binary_operation acts on it only when both
    // are arithmetic, so pointer + pointer keeps a null result_type and is rejected.
    s.common = true;
    break;
  case MINUS_EXPR:
    // Pointers with incompatible targets match neither test here and end as an operand error.
    if (c0 == POINTER_TYPE && c1 == POINTER_TYPE
        && pointer_targets_compatible(s.type0, s.type1))
      return build_pointer_difference(s.op0, s.op1);
    if (c0 == POINTER_TYPE && c1 == INTEGER_TYPE)
      return build_pointer_integer_sum(MINUS_EXPR, s.op0, s.op1);
    s.common = true;
    break;
  case MULT_EXPR:
    s.common = true;
    break;
  case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR:
  case ROUND_DIV_EXPR: case EXACT_DIV_EXPR:
    warn_division_by_zero(s);
    if (arithmetic_code_p(c0) && arithmetic_code_p(c1)) {
      // One operand that is not an integer makes this a real division: 7 / 2 keeps its integer
      // code, while 7 / 2.0 becomes RDIV_EXPR.
      if (both_int)
        s.shorten = division_shortens(s);
      else
        s.resultcode = RDIV_EXPR;
      s.common = true;
    }
    break;
  case TRUNC_MOD_EXPR: case FLOOR_MOD_EXPR:
    warn_division_by_zero(s);
    // A remainder needs two integers. For 5.0 % 2 nothing is set, and finish_binary_operation
    // reports the operands.
    if (both_int) {
      s.shorten = division_shortens(s);
      s.common = true;
    }
    break;
  default:
    break;
  }
  return nullptr;
}

/* The per-operator rules; a non-null answer is the whole result. */
static tree classify_operator(binop_state &s)
{
  int c0 = s.code0, c1 = s.code1;
  bool both_int = c0 == INTEGER_TYPE && c1 == INTEGER_TYPE;
  switch (s.code) {
  case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR:
  case TRUTH_OR_EXPR: case TRUTH_XOR_EXPR:
    if ((arithmetic_code_p(c0) || c0 == POINTER_TYPE)
        && (arithmetic_code_p(c1) || c1 == POINTER_TYPE)) {
      // Each operand becomes a truth value on its own, so a pointer and a double can be mixed. No
      // common type exists for such a pair, which is why converted is set as well.
      s.result_type = int_type();
      s.op0 = c_truth_value_of(s.op0);
      s.op1 = c_truth_value_of(s.op1);
      s.converted = true;
    }
    break;
  case BIT_AND_EXPR: case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_ANDTC_EXPR:
    // For any other pair, such as a pointer and a mask, no type is chosen and the operation is
    // rejected at the end.
    if (both_int)
      s.shorten = -1;
    break;
  case LSHIFT_EXPR: case RSHIFT_EXPR: case LROTATE_EXPR: case RROTATE_EXPR:
    if (both_int)
      check_shift(s);
    break;
  case MIN_EXPR: case MAX_EXPR:
    if (int_or_real(c0) && int_or_real(c1))
      s.shorten = 1;
    else if (c0 == POINTER_TYPE && c1 == POINTER_TYPE)
      min_max_pointers(s);
    break;
  case LT_EXPR: case LE_EXPR: case GT_EXPR: case GE_EXPR:
    ordered_comparison(s);
    break;
  case EQ_EXPR: case NE_EXPR:
    equality_comparison(s);
    break;
  case UNORDERED_EXPR: case ORDERED_EXPR: case UNLT_EXPR: case UNLE_EXPR:
  case UNGT_EXPR: case UNGE_EXPR: case UNEQ_EXPR:
    s.build_type = int_type();
    if (c0 != REAL_TYPE || c1 != REAL_TYPE)
      report_error("unordered comparison on non-floating point argument");
    s.common = true;
    break;
  default:
    // An operator that has no rule there either comes back with a null result_type and so ends as
    // an operand error.
    return classify_arithmetic(s);
  }
  return nullptr;
}

/* Arithmetic in the operands' narrower type when the value cannot
   change. */
static void shorten_arithmetic(binop_state &s)
{
  int unsigned0, unsigned1;
  // Looks beneath widening conversions. For an unsigned char promoted to int this yields the 8-bit
  // value, with unsigned0 telling that it was extended with zeros.
  tree arg0 = strip_to_narrower_operand(s.op0, &unsigned0);
  tree arg1 = strip_to_narrower_operand(s.op1, &unsigned1);
  int uns = s.result_type->f.unsigned_flag;
  // Recorded before result_type may shrink, so that the narrow result is widened again to the type
  // the language prescribes.
  s.final_type = s.result_type;
  // The operand has its full width but not yet the final type. That conversion is still to come
  // and will extend by the operand's own signedness, so the flag is taken from there.
  if (s.op0->type->typ.precision == arg0->type->typ.precision
      && s.op0->type != s.final_type)
    unsigned0 = s.op0->type->f.unsigned_flag;
  if (s.op1->type->typ.precision == arg1->type->typ.precision
      && s.op1->type != s.final_type)
    unsigned1 = s.op1->type->f.unsigned_flag;
  // A bitwise result depends on how the upper bits were filled, not on the signedness of the
  // nominal type. With uns equal to unsigned0, the uns test for a matching pair is always met.
  if (s.shorten == -1)
    uns = unsigned0;
  unsigned p0 = arg0->type->typ.precision, p1 = arg1->type->typ.precision;
  unsigned pr = s.result_type->typ.precision;
  // Both operands need the same width and the same extension. Two unsigned chars holding 200 and 7
  // have p0 = p1 = 8 and pr = 32, so 200 / 7 = 28 is computed in 8 bits and widened to int.
  // Sign-extended operands of an unsigned division are excluded, since their upper one bits count
  // in the quotient.
  if (p0 < pr && p1 == p0 && unsigned0 == unsigned1 && (unsigned0 || !uns)) {
    s.result_type = with_signedness(unsigned0,
                                    composite_type_of(arg0->type, arg1->type));
    return;
  }
  // A constant need not be narrow itself; it has to fit the narrow type of the other operand. If
  // it does not, the wide type stays.
  if (arg0->code == INTEGER_CST && (unsigned1 || !uns) && p1 < pr) {
    tree type = with_signedness(unsigned1, arg1->type);
    if (int_cst_fits_type_p(arg0, type)) {
      s.result_type = type;
      return;
    }
  }
  // For an unsigned char c, c / 10 is done in 8 bits. In c / 300 the constant does not fit, so the
  // division stays in int.
  if (arg1->code == INTEGER_CST && (unsigned0 || !uns) && p0 < pr) {
    tree type = with_signedness(unsigned0, arg0->type);
    if (int_cst_fits_type_p(arg1, type))
      s.result_type = type;
  }
}

/* A right shift by a positive constant done in the shifted value's
   narrower type. */
static void shorten_shift(binop_state &s)
{
  int unsigned_arg;
  tree arg0 = strip_to_narrower_operand(s.op0, &unsigned_arg);
  s.final_type = s.result_type;
  // Nothing was stripped and no conversion is pending, so the operand's own type decides the sign.
  if (arg0 == s.op0 && s.final_type == s.op0->type)
    unsigned_arg = s.op0->type->f.unsigned_flag;
  // The count must also be below the narrow width: a 16-bit value widened to int can be shifted by
  // 15 in 16 bits, but not by 20. A sign-extended value shifted as unsigned is excluded, because
  // the wide shift brings in zeros where the narrow signed shift would bring in copies of the
  // sign.
  unsigned narrow = arg0->type->typ.precision;
  if (narrow < s.result_type->typ.precision && s.op1->code == INTEGER_CST
      && int_cst_compare_host(s.op1, narrow) < 0
      && (!s.final_type->f.unsigned_flag || unsigned_arg)) {
    s.result_type = with_signedness(unsigned_arg, arg0->type);
    if (s.op0->type != s.result_type)
      s.op0 = convert_to_type(s.result_type, s.op0);
    // Only op0 takes the narrow type. Without this flag the count in op1 would be converted to it
    // as well.
    s.converted = true;
  }
}

// Compares signedness as written, but only when the comparison itself is done unsigned. An
// unsigned char against an int is compared as signed int and stays silent, while an unsigned int
// against an int goes on to the exceptions below.
static void warn_signed_unsigned_comparison(binop_state &s)
{
  bool op0_signed = !s.orig_op0->type->f.unsigned_flag;
  bool op1_signed = !s.orig_op1->type->f.unsigned_flag;
  if (!s.result_type->f.unsigned_flag || op0_signed == op1_signed)
    return;
  tree xop0 = strip_same_type_conversions(s.orig_op0);
  tree xop1 = strip_same_type_conversions(s.orig_op1);
  tree sop = op0_signed ? xop0 : xop1, uop = op0_signed ? xop1 : xop0;
  // A signed value that cannot be negative is unchanged by the conversion to unsigned.
  if (expr_known_nonnegative_p(sop))
    return;
  tree signed_result = c_signed_variant(s.result_type);
  // With a 32-bit int x, x == 5u gives the expected answer even for negative x, which converts to
  // 2147483648 or more and so cannot equal 5. That does not carry over to x < 5u, where -1
  // compares as a huge value.
  if (uop->code == INTEGER_CST) {
    if ((s.resultcode == EQ_EXPR || s.resultcode == NE_EXPR)
        && int_cst_fits_type_p(uop, signed_result))
      return;
    // An enumeration constant is judged by the largest value of its type, and here the comparison
    // operator does not matter.
    if (uop->type->code == ENUMERAL_TYPE && uop->type->typ.maxval
        && int_cst_fits_type_p(uop->type->typ.maxval, signed_result))
      return;
  }
  report_warning("comparison between signed and unsigned");
}

/* Unsigned values compared in a wider type where exactly one is the
   complement of an unsigned value. */
static void warn_promoted_complement(binop_state &s)
{
  int unsigned0, unsigned1;
  tree primop0 = strip_to_narrower_operand(s.op0, &unsigned0);
  tree primop1 = strip_to_narrower_operand(s.op1, &unsigned1);
  // Goes on only when exactly one side is a complement; none and two are both silent.
  if ((primop0->code == BIT_NOT_EXPR) == (primop1->code == BIT_NOT_EXPR))
    return;
  // Strips a second time, beneath the complement: in ~c with an unsigned char c, the complement
  // applies to c already widened to int.
  if (primop0->code == BIT_NOT_EXPR)
    primop0 = strip_to_narrower_operand(tree_operand(primop0, 0), &unsigned0);
  else
    primop1 = strip_to_narrower_operand(tree_operand(primop1, 0), &unsigned1);
  unsigned result_precision = s.result_type->typ.precision;
  bool fits0 = primop0->code == INTEGER_CST && int_cst_fits_host_p(primop0, 0);
  bool fits1 = primop1->code == INTEGER_CST && int_cst_fits_host_p(primop1, 0);
  if (fits0 || fits1) {
    tree primop = fits0 ? primop1 : primop0;
    int unsignedp = fits0 ? unsigned1 : unsigned0;
    int64_t constant = tree_low_cst(fits0 ? primop0 : primop1, 0);
    unsigned bits = primop->type->typ.precision;
    if (bits < result_precision && bits < 64 && unsignedp) {
      // The complement of a zero-extended value has ones in all bits above the narrow width. For 8
      // bits, ~c == 5 warns because 5 has none of the mask bits, while ~c == -3 has all of them
      // and can hold. The earlier test bits < 64 keeps this shift defined.
      uint64_t mask = ~(uint64_t) 0 << bits;
      if ((mask & (uint64_t) constant) != mask)
        report_warning("comparison of promoted ~unsigned with constant");
    }
  } else if (unsigned0 && unsigned1
             && primop0->type->typ.precision < result_precision
             && primop1->type->typ.precision < result_precision)
    report_warning("comparison of promoted ~unsigned with unsigned");
}

// A negative warn_sign_compare defers to extra_warnings_flag; zero and positive values decide by
// themselves.
static bool sign_compare_enabled(void)
{
  return warn_sign_compare < 0 ? extra_warnings_flag != 0 : warn_sign_compare != 0;
}

/* Comparison shortening; a non-null answer is the known outcome. */
static tree shorten_comparison_operands(binop_state &s)
{
  // shorten_comparison works on copies, which are dropped when it already knows the outcome. The
  // copy of the type is not stored back, so the warnings below still see the type chosen before
  // shortening.
  tree xop0 = s.op0, xop1 = s.op1, xresult_type = s.result_type;
  tree_code xresultcode = s.resultcode;
  tree val = shorten_comparison(&xop0, &xop1, &xresult_type, &xresultcode);
  if (val)
    return val;
  s.op0 = xop0;
  s.op1 = xop1;
  s.converted = true;
  s.resultcode = xresultcode;
  if (sign_compare_enabled() && !unevaluated_operand_depth) {
    warn_signed_unsigned_comparison(s);
    warn_promoted_complement(s);
  }
  return nullptr;
}

static tree finish_binary_operation(binop_state &s)
{
  // Catches every operand pair for which neither a rule nor the common arithmetic step chose a
  // type.
  if (!s.result_type) {
    report_binary_operand_error(s.code);
    return error_mark_node();
  }
  if (!s.converted) {
    if (s.op0->type != s.result_type)
      s.op0 = convert_to_type(s.result_type, s.op0);
    if (s.op1->type != s.result_type)
      s.op1 = convert_to_type(s.result_type, s.op1);
  }
  tree type = s.build_type ? s.build_type : s.result_type;
  tree node = build(s.resultcode, type, s.op0, s.op1);
  // A simplified tree keeps the flags that fold gave it. Only a node that comes back unchanged
  // gets its constant flag here, from both operands.
  tree folded = fold(node);
  if (folded == node)
    folded->f.constant_flag = s.op0->f.constant_flag && s.op1->f.constant_flag;
  if (s.final_type)
    return convert_to_type(s.final_type, folded);
  return folded;
}

// Classifies the operands, settles a common type, narrows it where allowed and then builds the
// node. A zero convert_p skips the default conversions; build_pointer_difference passes it because
// its operands already have the right type.
tree build_binary_operation(tree_code code, tree orig_op0, tree orig_op1,
                            int convert_p)
{
  binop_state s = {};
  s.code = s.resultcode = code;
  s.orig_op0 = orig_op0;
  s.orig_op1 = orig_op1;
  s.op0 = convert_p ? perform_default_conversion(orig_op0) : orig_op0;
  s.op1 = convert_p ? perform_default_conversion(orig_op1) : orig_op1;
  s.type0 = s.op0->type;
  s.type1 = s.op1->type;
  s.code0 = s.type0->code;
  s.code1 = s.type1->code;
  // An operand changed neither by conversion nor by this stripping is still the same node as its
  // orig_op, and void_against_function relies on that identity to recognize an unchanged null
  // pointer constant.
  s.op0 = strip_same_type_conversions(s.op0);
  s.op1 = strip_same_type_conversions(s.op1);
  if (s.code0 == ERROR_MARK || s.code1 == ERROR_MARK)
    return error_mark_node();
  // Pointer sums and pointer differences end here.
  if (tree done = classify_operator(s))
    return done;
  if (arithmetic_code_p(s.code0) && arithmetic_code_p(s.code1)) {
    if (s.shorten || s.common || s.short_compare)
      s.result_type = composite_type_of(s.type0, s.type1);
    if (s.shorten && s.code0 != COMPLEX_TYPE && s.code1 != COMPLEX_TYPE)
      shorten_arithmetic(s);
    if (s.short_shift)
      shorten_shift(s);
    if (s.short_compare)
      if (tree val = shorten_comparison_operands(s))
        return val;
  }
  return finish_binary_operation(s);
}

/* The parser's entry. */

static int source_mark_of(tree t)
{
  return marked_class_p(t) ? c_source_operator(t) : 0;
}

// Unused slots hold -1, which cannot match the 0 that source_mark_of gives for an unmarked
// operand.
static bool mark_is(int mark, int a, int b = -1, int c = -1, int d = -1)
{
  return mark == a || mark == b || mark == c || mark == d;
}

static bool comparison_mark(int mark)
{
  return mark && tree_code_class(mark) == '<';
}

// Gives at most one warning for each operator. In a + b | c < d the arithmetic test comes first,
// so the comparison is not mentioned.
static void warn_parentheses_for(tree_code code, int m1, int m2)
{
  switch (code) {
  case LSHIFT_EXPR: case RSHIFT_EXPR:
    if (mark_is(m1, PLUS_EXPR, MINUS_EXPR) || mark_is(m2, PLUS_EXPR, MINUS_EXPR))
      report_warning("suggest parentheses around + or - inside shift");
    break;
  case TRUTH_ORIF_EXPR:
    if (m1 == TRUTH_ANDIF_EXPR || m2 == TRUTH_ANDIF_EXPR)
      report_warning("suggest parentheses around && within ||");
    break;
  case BIT_IOR_EXPR:
    if (mark_is(m1, BIT_AND_EXPR, BIT_XOR_EXPR, PLUS_EXPR, MINUS_EXPR)
        || mark_is(m2, BIT_AND_EXPR, BIT_XOR_EXPR, PLUS_EXPR, MINUS_EXPR))
      report_warning("suggest parentheses around arithmetic in operand of |");
    else if (comparison_mark(m1) || comparison_mark(m2))
      report_warning("suggest parentheses around comparison in operand of |");
    break;
  case BIT_XOR_EXPR:
    if (mark_is(m1, BIT_AND_EXPR, PLUS_EXPR, MINUS_EXPR)
        || mark_is(m2, BIT_AND_EXPR, PLUS_EXPR, MINUS_EXPR))
      report_warning("suggest parentheses around arithmetic in operand of ^");
    else if (comparison_mark(m1) || comparison_mark(m2))
      report_warning("suggest parentheses around comparison in operand of ^");
    break;
  case BIT_AND_EXPR:
    if (mark_is(m1, PLUS_EXPR, MINUS_EXPR) || mark_is(m2, PLUS_EXPR, MINUS_EXPR))
      report_warning("suggest parentheses around + or - in operand of &");
    else if (comparison_mark(m1) || comparison_mark(m2))
      report_warning("suggest parentheses around comparison in operand of &");
    break;
  default:
    break;
  }
}

// Builds the operation, runs the checks that depend on the source form and marks the result with
// its operator for the enclosing expression. In a << b + c the sum is already marked PLUS_EXPR
// when the shift arrives, which is what lets the parentheses warning fire.
tree parser_binary_operation(tree_code code, tree arg1, tree arg2)
{
  tree result = build_binary_operation(code, arg1, arg2, 1);
  if (result->code == ERROR_MARK)
    return result;
  // Taken from the arguments as passed, since the built tree may hold converted or folded
  // operands.
  int m1 = source_mark_of(arg1), m2 = source_mark_of(arg2);
  if (warn_parentheses)
    warn_parentheses_for(code, m1, m2);
  // In a < b < c the first argument is marked LT_EXPR, and its value of 0 or 1 is what gets
  // compared with c.
  if (tree_code_class(code) == '<' && extra_warnings_flag
      && (comparison_mark(m1) || comparison_mark(m2)))
    report_warning("comparisons like X<=Y<=Z do not have their mathematical meaning");
  warn_unsigned_conversion(result, arg1);
  warn_unsigned_conversion(result, arg2);
  warn_expression_overflow(result);
  if (marked_class_p(result)) {
    // Stores the operator as parsed, because shortening or folding may have given the node another
    // code.
    c_source_operator(result) = code;
    return result;
  }
  // A result such as the constant for 1 + 2 has no place for a mark, so a wrapper carries it. The
  // constant flag is copied, as the wrapper would otherwise not count as constant.
  tree wrapper = build_unary_node(NON_LVALUE_EXPR, result->type, result);
  c_source_operator(wrapper) = code;
  wrapper->f.constant_flag = result->f.constant_flag;
  return wrapper;
}

/* Pointer differences. */

/* Splits a pointer operand into base and byte offset. */
static tree pointer_base(tree op, tree *offset)
{
  if (op->code == NOP_EXPR)
    op = tree_operand(op, 0);
  if (op->code == PLUS_EXPR) {
    *offset = tree_operand(op, 1);
    return tree_operand(op, 0);
  }
  *offset = standard_nodes[SN_INTEGER_ZERO];
  return op;
}

// Subtracts the two addresses as ptrdiff integers and divides the byte distance by the size of the
// target type.
tree build_pointer_difference(tree op0, tree op1)
{
  tree restype = standard_nodes[SN_PTRDIFF];
  tree target_type = op0->type->type;
  // op1 may be replaced by its bare offset below, while the completeness check still needs the
  // pointer's target.
  tree orig_op1 = op1;
  if (pedantic_flag || warn_pointer_arith) {
    if (target_type->code == VOID_TYPE)
      pedantic_warning("pointer of type `void *' used in subtraction");
    if (target_type->code == FUNCTION_TYPE)
      pedantic_warning("pointer to a function used in subtraction");
  }
  tree lit0, lit1;
  tree con0 = pointer_base(op0, &lit0), con1 = pointer_base(op1, &lit1);
  // Equal bases cancel. For an int *p with 4-byte int, p + 3 and p + 1 have offsets 12 and 4, so
  // the result is (12 - 4) / 4 = 2 without p being involved.
  if (operand_values_equal_p(con0, con1, 0)) {
    op0 = lit0;
    op1 = lit1;
  }
  // Both operands are integers by now, so this call takes the integer path of MINUS_EXPR and does
  // not come back to this function.
  tree difference = build_binary_operation(MINUS_EXPR, convert_to_type(restype, op0),
                                           convert_to_type(restype, op1), 0);
  tree right_target = orig_op1->type->type;
  // void has no size either but is let through, since object_size_in_bytes counts it as 1.
  if (!right_target->typ.size && right_target->code != VOID_TYPE)
    report_error("arithmetic on pointer to an incomplete type");
  tree size = convert_to_type(restype, object_size_in_bytes(target_type));
  // Exact division is possible because pointers into one array lie a whole number of elements
  // apart.
  tree node = build(EXACT_DIV_EXPR, restype, difference, size);
  tree folded = fold(node);
  if (folded == node)
    folded->f.constant_flag = difference->f.constant_flag && size->f.constant_flag;
  return folded;
}
