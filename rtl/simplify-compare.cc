/* rtl/simplify-compare.cc: folding of comparisons to true or false, the
   ternary operations (IF_THEN_ELSE, bit-field extraction), the by-class
   dispatcher, substitution with resimplification, and the ternary and
   relational simplifying builders. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* The outcome of comparing two constants. */
struct comparison_flags {
  // At most one of equal, op0_less and op1_less is true, and the same holds for the unsigned pair.
  // Signed and unsigned order are kept apart because one pair of constants can give both answers:
  // in 8 bits, -1 is less than 1 signed but greater unsigned.
  bool equal;
  bool op0_less, op1_less;                      /* signed */
  bool op0_less_unsigned, op1_less_unsigned;
};

// Carries operands in and results out through the single void pointer that the trap handler passes
// on. Read unordered first: when it is true, flags was not filled in.
struct real_comparison_record {
  ereal_value a, b;
  bool unordered;
  comparison_flags flags;
};

// The constant's bits start at operand slot 1 and run on for the size of an ereal_value. They are
// copied out as bytes because the slots are not declared with that type.
static ereal_value real_of(rtx x)
{
  ereal_value v;
  memcpy(&v, &x->fld[1], sizeof v);
  return v;
}

void compare_reals_for_relational(void *data)
{
  real_comparison_record *r = (real_comparison_record *) data;
  if (real_nan_p(r->a) || real_nan_p(r->b)) {
    r->unordered = true;
    return;
  }
  comparison_flags &f = r->flags;
  // Less-than is tested in both directions, and the signed and unsigned flags get the same value,
  // since reals have one order. With 1.5 and 2.0, equal and op1_less are false and op0_less is
  // true.
  f.equal = real_cmp_values(r->a, r->b) == 0;
  f.op0_less = f.op0_less_unsigned = real_cmp_values(r->a, r->b) == -1;
  f.op1_less = f.op1_less_unsigned = real_cmp_values(r->b, r->a) == -1;
}

/* The answer for an unordered pair of constants; null for unsigned codes. */
static rtx unordered_answer(rtx_code code)
{
  switch (code) {
  case NE: case UNORDERED: case UNEQ: case UNGE: case UNGT: case UNLE:
  case UNLT:
    return true_value_rtx;
  case EQ: case GE: case GT: case LE: case LT: case ORDERED: case LTGT:
    return const0_rtx();
  default:
    return nullptr;
  }
}

/* Two integer constants compared in MODE. */
static comparison_flags integer_flags(machine_mode mode, rtx t0, rtx t1)
{
  // ul and uh are the low and high words read as unsigned in the mode, sl and sh the same constant
  // read as signed.
  uint64_t ul[2], sl[2];
  int64_t uh[2], sh[2];
  rtx t[2] = {t0, t1};
  unsigned w = mode_bits(mode);
  for (int i = 0; i < 2; i++) {
    if (t[i]->code == CONST_INT) {
      // A CONST_INT holds one word, so its high word is made by repeating the sign.
      ul[i] = (uint64_t) const_int_value(t[i]);
      uh[i] = const_int_value(t[i]) < 0 ? -1 : 0;
    } else {
      ul[i] = (uint64_t) const_double_word(t[i], 0);
      uh[i] = const_double_word(t[i], 1);
    }
    // The signed copies must be taken before ul is masked below, or the sign bits above the mode
    // would be gone.
    sl[i] = ul[i];
    sh[i] = uh[i];
    // Drops bits outside the mode, so 255 and -1 are equal in 8 bits. The bound is 63 because
    // shifting a 64-bit one by 64 is undefined, and a 64-bit mode has nothing to mask.
    if (w > 0 && w <= 63) {
      ul[i] &= ((uint64_t) 1 << w) - 1;
      sl[i] = (uint64_t) sign_extend_to_mode_width((int64_t) sl[i], mode);
    }
    // Up to 64 bits the value fits the low word, so the high word only conveys signedness. For
    // 8-bit -1 against 1, sh is -1 and 0, giving op0_less, while ul is 255 and 1 with uh zero,
    // giving op1_less_unsigned.
    if (w > 0 && w <= 64) {
      uh[i] = 0;
      sh[i] = (int64_t) sl[i] < 0 ? -1 : 0;
    }
  }
  comparison_flags f;
  f.equal = ul[0] == ul[1] && uh[0] == uh[1];
  // Once the high words agree, the low words compare as unsigned even for the signed flags. That
  // keeps negative numbers in order: -2 and -1 in 8 bits are 254 and 255.
  f.op0_less = sh[0] < sh[1] || (sh[0] == sh[1] && ul[0] < ul[1]);
  f.op1_less = sh[1] < sh[0] || (sh[0] == sh[1] && ul[1] < ul[0]);
  f.op0_less_unsigned = (uint64_t) uh[0] < (uint64_t) uh[1]
                        || (uh[0] == uh[1] && ul[0] < ul[1]);
  f.op1_less_unsigned = (uint64_t) uh[1] < (uint64_t) uh[0]
                        || (uh[0] == uh[1] && ul[1] < ul[0]);
  return f;
}

// True only for addresses recognised by form. Registers are matched by pointer, so a copy of one
// of these shared registers does not count.
static bool known_nonzero_address_p(rtx x)
{
  if (x->code == ADDRESSOF)
    return true;
  if (x->code == PLUS && rtx_op(x, 1)->code == CONST_INT)
    x = rtx_op(x, 0);
  if (x == frame_pointer_rtx() || x == hard_frame_pointer_rtx()
      || x == stack_pointer_rtx())
    return true;
  for (int i = SHARED_VIRTUAL_INCOMING_ARGS; i <= SHARED_VIRTUAL_OUTGOING_ARGS; i++)
    if (x == shared_register_rtxes[i])
      return true;
  return false;
}

/* The few codes decided without the flags. */
static rtx undecided_comparison(rtx_code code, machine_mode mode, rtx op0,
                                rtx t0, rtx t1)
{
  bool nonzero = (t1 == const0_rtx() && known_nonzero_address_p(op0))
                 || t0->code == LABEL_REF;
  switch (code) {
  case NE: return nonzero ? true_value_rtx : nullptr;
  case EQ: return nonzero ? const0_rtx() : nullptr;
  // No unsigned value is below zero, so these two are settled whatever the first operand holds.
  // Testing the pointer is enough because zero is a shared constant.
  case GEU: return t1 == const0_rtx() ? true_value_rtx : nullptr;
  case LTU: return t1 == const0_rtx() ? const0_rtx() : nullptr;
  case GTU: case LEU: {
    mode_class_kind c = mode_class(mode);
    bool integer_like = c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT
                        || c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_VECTOR_INT;
    if (integer_like && t1->code == CONST_INT
        && (uint64_t) const_int_value(t1) == mode_mask(mode))
      return code == GTU ? const0_rtx() : true_value_rtx;
    return nullptr;
  }
  default:
    return nullptr;
  }
}

// The UN codes share cases with their ordered counterparts because an unordered pair has been
// answered before the flags are used. For the same reason UNORDERED is false and ORDERED true
// here.
static rtx answer_from_flags(rtx_code code, const comparison_flags &f)
{
  bool result;
  switch (code) {
  case NE: case LTGT: result = !f.equal; break;
  case EQ: case UNEQ: result = f.equal; break;
  case GE: case UNGE: result = f.equal || f.op1_less; break;
  case GT: case UNGT: result = f.op1_less; break;
  case LE: case UNLE: result = f.equal || f.op0_less; break;
  case LT: case UNLT: result = f.op0_less; break;
  case GEU: result = f.equal || f.op1_less_unsigned; break;
  case GTU: result = f.op1_less_unsigned; break;
  case LEU: result = f.equal || f.op0_less_unsigned; break;
  case LTU: result = f.op0_less_unsigned; break;
  case UNORDERED: result = false; break;
  case ORDERED: result = true; break;
  default: abort_with_location("simplify-rtx", 2309, "simplify_relational_operation");
  }
  return result ? true_value_rtx : const0_rtx();
}

static bool float_like_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT
         || c == MODE_CLASS_VECTOR_FLOAT;
}

static bool integer_like_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT
         || c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_VECTOR_INT;
}

static bool unsigned_code_p(rtx_code code)
{
  return code == GEU || code == GTU || code == LEU || code == LTU;
}

// Returns true_value_rtx or const0_rtx when the outcome is known and null when it is not, so null
// must not be read as false. MODE is the mode of the operands, not of the result, and may be
// VOIDmode only if neither operand has a mode. Subtracting recurses at most one level, because the
// second operand is then zero and the difference step is skipped.
rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0,
                                  rtx op1)
{
  if (mode == VOIDmode && (op0->mode != VOIDmode || op1->mode != VOIDmode))
    abort_with_location("simplify-rtx", 2050, "simplify_relational_operation");
  // A COMPARE tested against zero stands for a comparison of its own two operands. Unwrapping has
  // to come before the condition-code test below, which would otherwise give up on it.
  if (op0->code == COMPARE && op1 == const0_rtx()) {
    op1 = rtx_op(op0, 1);
    op0 = rtx_op(op0, 0);
  }
  rtx t0 = resolve_pool_constant(op0), t1 = resolve_pool_constant(op1);
  if (mode_class(rtx_mode_of(op0)) == MODE_CLASS_CC)
    return nullptr;
  // Operands and their resolved constants must be swapped together, since both pairs are used
  // later. The code is mirrored, not negated: LT becomes GT, not GE.
  if (operands_want_swap_p(t0, t1)) {
    std::swap(op0, op1);
    std::swap(t0, t1);
    code = swap_condition(code);
  }
  /* The difference decides equality, which it keeps whatever wraps; an
     ordering only when the operands are equal (x > x - 7 is false for
     the most negative x). */
  if (integer_like_p(mode) && t1 != const0_rtx()
      && ((op0->code != REG && t0->code != CONST_INT)
          || (op1->code != REG && t1->code != CONST_INT)))
    if (rtx d = simplify_binary_operation(MINUS, mode, op0, op1))
      if (!unsigned_code_p(code) && (code == EQ || code == NE || d == const0_rtx()))
        return simplify_relational_operation(signed_condition(code), mode, d,
                                             const0_rtx());
  // Under this flag NaNs are taken not to occur, so any pair counts as ordered.
  if (flag_unsafe_math_optimizations && (code == ORDERED || code == UNORDERED))
    return code == ORDERED ? true_value_rtx : const0_rtx();
  comparison_flags flags;
  // Identical operands are equal except in floating point, where a NaN differs from itself. So x
  // == x stays open there unless unsafe math is allowed.
  if (rtx_equal_p(t0, t1)
      && (!float_like_p(rtx_mode_of(t0)) || flag_unsafe_math_optimizations)) {
    flags = {true, false, false, false, false};
  } else if (t0->code == CONST_DOUBLE && t1->code == CONST_DOUBLE
             && mode_class(rtx_mode_of(t0)) == MODE_CLASS_FLOAT) {
    real_comparison_record record = {real_of(t0), real_of(t1), false, {}};
    // A false return means the comparison did not run to completion, so its flags cannot be used
    // and the pair is handled as unordered.
    if (!run_with_float_trap_handler(compare_reals_for_relational, &record))
      record.unordered = true;
    if (record.unordered)
      return unordered_answer(code);
    flags = record.flags;
  } else if ((mode_class(mode) == MODE_CLASS_INT || mode == VOIDmode)
             && (t0->code == CONST_INT || t0->code == CONST_DOUBLE)
             && (t1->code == CONST_INT || t1->code == CONST_DOUBLE)) {
    flags = integer_flags(mode, t0, t1);
  } else {
    return undecided_comparison(code, mode, op0, t0, t1);
  }
  return answer_from_flags(code, flags);
}

/* Ternary operations. */

static rtx simplify_if_then_else(machine_mode mode, machine_mode op0_mode,
                                 rtx op0, rtx op1, rtx op2)
{
  // Any nonzero constant selects op1, not just one.
  if (op0->code == CONST_INT)
    return op0 == const0_rtx() ? op2 : op1;
  // The folds below can drop the comparison, which is allowed only if evaluating it has no side
  // effects.
  bool pure = !has_side_effects_p(op0);
  if ((!float_like_p(mode) || flag_unsafe_math_optimizations) && pure
      && (op0->code == NE || op0->code == EQ)) {
    // "a != b ? a : b" is a in both cases, because b equals a when the test fails; "a == b ? b :
    // a" is a likewise. Floating modes are excluded because 0.0 and -0.0 compare equal yet are
    // different values.
    rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
    if (op0->code == NE && rtx_equal_p(a, op1) && rtx_equal_p(b, op2))
      return op1;
    if (op0->code == EQ && rtx_equal_p(b, op1) && rtx_equal_p(a, op2))
      return op2;
  }
  if (rtx_class(op0->code) != '<' || !pure)
    return nullptr;
  rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
  // Constants carry no mode, so the mode comes from whichever operand has one, and from op0_mode
  // when both are constants.
  machine_mode cmp_mode = a->mode != VOIDmode ? rtx_mode_of(a)
                          : b->mode != VOIDmode ? rtx_mode_of(b) : op0_mode;
  rtx decided = simplify_relational_operation((rtx_code) op0->code, cmp_mode, a, b);
  if (decided == const0_rtx())
    return op2;
  if (decided == true_value_rtx)
    return op1;
  // Choosing between 1 and 0 is the comparison itself, rebuilt in the result mode; 0 and 1 need
  // the opposite comparison.
  if (op1 == const1_rtx() && op2 == const0_rtx())
    return make_rtx_ee((rtx_code) op0->code, mode, a, b);
  if (op1 == const0_rtx() && op2 == const1_rtx()) {
    // Some comparisons have no usable opposite; UNKNOWN then leaves the expression as it is.
    rtx_code reversed = opposite_comparison_code(op0, nullptr);
    return reversed == UNKNOWN ? nullptr : make_rtx_ee(reversed, mode, a, b);
  }
  return nullptr;
}

// op1 is the field length and op2 its position, counted from the low bit. Taking 4 bits at
// position 4 of 0xAB gives 10 for ZERO_EXTRACT. For SIGN_EXTRACT the field's top bit is set, so
// the higher bits are filled with ones and the result is -6.
static rtx simplify_extraction(rtx_code code, machine_mode mode, rtx op0,
                               rtx op1, rtx op2)
{
  if (op0->code != CONST_INT || op1->code != CONST_INT || op2->code != CONST_INT)
    return nullptr;
  unsigned width = mode == VOIDmode ? 64 : mode_bits(mode);
  int64_t len = const_int_value(op1), pos = const_int_value(op2);
  if (len + pos > (int64_t) width || width > 64)
    return nullptr;
  int64_t v = const_int_value(op0) >> (pos % 64);
  // A 64-bit field is the whole word and is skipped, since the mask would need a shift by 64.
  if (len != 64) {
    uint64_t field = (uint64_t) v & (((uint64_t) 1 << len) - 1);
    if (code == SIGN_EXTRACT && len > 0 && (field >> (len - 1)) & 1)
      field |= ~(((uint64_t) 1 << len) - 1);
    v = (int64_t) field;
  }
  // A value whose bits from the mode's sign bit upward are all ones is kept as a negative number;
  // anything else is cut to the mode's width.
  if (width < 64) {
    uint64_t high = ~(((uint64_t) 1 << (width - 1)) - 1);
    if (((uint64_t) v & high) != high)
      v = (int64_t) ((uint64_t) v & (((uint64_t) 1 << width) - 1));
  }
  return make_shared_const_int(v);
}

// Null means no simplification, but a code other than these three aborts. The by-class dispatcher
// sends every code of classes '3' and 'b' here.
rtx simplify_ternary_operation(rtx_code code, machine_mode mode,
                               machine_mode op0_mode, rtx op0, rtx op1, rtx op2)
{
  switch (code) {
  case IF_THEN_ELSE:
    return simplify_if_then_else(mode, op0_mode, op0, op1, op2);
  case ZERO_EXTRACT: case SIGN_EXTRACT:
    return simplify_extraction(code, mode, op0, op1, op2);
  default:
    abort_with_location("simplify-rtx", 2430, "simplify_ternary_operation");
  }
}

/* Whole expressions. */

static machine_mode comparison_operand_mode(rtx a, rtx b)
{
  // Still VOIDmode when both operands are modeless constants.
  return a->mode != VOIDmode ? rtx_mode_of(a) : rtx_mode_of(b);
}

// Returns null when nothing simpler is found.
rtx simplify_by_rtx_class(rtx x)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  switch (rtx_class(code)) {
  case '1':
    return simplify_unary_operation(code, mode, rtx_op(x, 0),
                                    rtx_mode_of(rtx_op(x, 0)));
  case '3': case 'b':
    return simplify_ternary_operation(code, mode, rtx_mode_of(rtx_op(x, 0)),
                                      rtx_op(x, 0), rtx_op(x, 1), rtx_op(x, 2));
  case '<':
    return simplify_relational_operation(
        code, comparison_operand_mode(rtx_op(x, 0), rtx_op(x, 1)), rtx_op(x, 0),
        rtx_op(x, 1));
  case 'c':
    // This swap changes x itself, and the new operand order stays even if null is returned
    // afterwards.
    if (operands_want_swap_p(rtx_op(x, 0), rtx_op(x, 1)))
      std::swap(rtx_op(x, 0), rtx_op(x, 1));
    return simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
  case '2':
    return simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
  default:
    if (code == SUBREG)
      return simplify_gen_subreg(mode, subreg_inner(x),
                                 rtx_mode_of(subreg_inner(x)), subreg_byte(x));
    return nullptr;
  }
}

// op0_mode has to come from the caller because op0 may by now be a constant, which has no mode of
// its own.
rtx build_simplified_ternary(rtx_code code, machine_mode mode,
                             machine_mode op0_mode, rtx op0, rtx op1, rtx op2)
{
  if (rtx simpler = simplify_ternary_operation(code, mode, op0_mode, op0, op1, op2))
    return simpler;
  return make_rtx_eee(code, mode, op0, op1, op2);
}

rtx build_simplified_relational(rtx_code code, machine_mode mode,
                                machine_mode op_mode, rtx op0, rtx op1)
{
  if (rtx decided = simplify_relational_operation(code, op_mode, op0, op1))
    return decided;
  // The folding call swapped only its own copies of the operands, so the order is settled again
  // before building.
  if (operands_want_swap_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  return make_rtx_ee(code, mode, op0, op1);
}

// Prefers the operand as it was before substitution, since its replacement may be a modeless
// constant.
static machine_mode mode_or(rtx old, rtx replaced)
{
  return old->mode != VOIDmode ? rtx_mode_of(old) : rtx_mode_of(replaced);
}

// Finds OLD by pointer identity, so an equal but separate copy is not replaced. Operator
// expressions are rebuilt from the bottom up, which lets an outer operation fold once its operands
// have become constants.
rtx replace_and_resimplify(rtx x, rtx old, rtx new_rtx)
{
  if (x == old)
    return new_rtx;
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  switch (rtx_class(code)) {
  case '1': {
    rtx op = rtx_op(x, 0);
    // The operand mode is read from the original operand. If a QImode register under a ZERO_EXTEND
    // is replaced by a constant, the width to extend from can no longer be read from the new
    // operand.
    return build_simplified_unary(code, mode, replace_and_resimplify(op, old, new_rtx),
                                  rtx_mode_of(op));
  }
  case '2': case 'c':
    return build_simplified_binary(code, mode,
                                   replace_and_resimplify(rtx_op(x, 0), old, new_rtx),
                                   replace_and_resimplify(rtx_op(x, 1), old, new_rtx));
  case '3': case 'b': {
    rtx a = replace_and_resimplify(rtx_op(x, 0), old, new_rtx);
    return build_simplified_ternary(code, mode, mode_or(rtx_op(x, 0), a), a,
                                    replace_and_resimplify(rtx_op(x, 1), old, new_rtx),
                                    replace_and_resimplify(rtx_op(x, 2), old, new_rtx));
  }
  case '<': {
    rtx a = replace_and_resimplify(rtx_op(x, 0), old, new_rtx);
    rtx b = replace_and_resimplify(rtx_op(x, 1), old, new_rtx);
    // The original operands are asked first, for the same reason; the replaced ones serve only if
    // neither original had a mode.
    machine_mode op_mode = comparison_operand_mode(rtx_op(x, 0), rtx_op(x, 1));
    if (op_mode == VOIDmode)
      op_mode = comparison_operand_mode(a, b);
    return build_simplified_relational(code, mode, op_mode, a, b);
  }
  default:
    break;
  }
  if (code == SUBREG) {
    rtx inner = subreg_inner(x);
    rtx replaced = replace_and_resimplify(inner, old, new_rtx);
    rtx simpler = simplify_gen_subreg(mode, replaced, rtx_mode_of(inner),
                                      subreg_byte(x));
    // If no valid subreg can be formed, the original x is returned with OLD still inside it, so
    // callers cannot assume that every use was replaced.
    return simpler ? simpler : x;
  }
  if (code == MEM)
    return mem_with_equiv_address_unchecked(
        x, replace_and_resimplify(mem_address(x), old, new_rtx));
  // Codes not handled above come back unchanged, and any operands they have are not searched.
  return x;
}
