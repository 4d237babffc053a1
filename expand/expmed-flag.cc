/* expand/expmed-flag.cc: store-flag sequences (a comparison's truth value
   computed into a register without a jump), the rtx-to-tree conversion
   used to fold arithmetic on rtx values, and the AND and multiply-add helpers. */
#include <utility>
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

// Computes comparison results as values in registers, and folds or expands small arithmetic on rtx
// operands. emit_flag_from_comparison normalises the comparison, then tries the double-word and
// sign-bit forms, the target's store-flag pattern and finally plain arithmetic; the double-word
// and equality forms call it again with a simpler comparison against zero. A null return means no
// sequence was found, and the forced variant then uses a jump. Attempts that fail are cut back to
// a remembered insn, which has to be taken after pending increments and stack adjustments are
// flushed. build_tree_from_rtx recurses through an rtx so that expand_multiply_add can use the
// tree folder.
static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

static bool int_mode_p(machine_mode m)
{
  return mode_class(m) == MODE_CLASS_INT;
}

/* Comparisons with 1 or -1 rewritten as comparisons with 0. */
static void canonicalize_against_zero(rtx_code *code, rtx *op1)
{
  // For integers x < 1 is x <= 0 and x >= 1 is x > 0; unsigned, x >= 1 is x != 0 and x < 1 is x ==
  // 0. Zero on the right is what opens the sign-bit and arithmetic forms later. Codes not listed
  // keep their operand.
  if (*op1 == const1_rtx()) {
    switch (*code) {
    case LT: *code = LE; break;
    case GE: *code = GT; break;
    case GEU: *code = NE; break;
    case LTU: *code = EQ; break;
    default: return;
    }
    *op1 = const0_rtx();
  } else if (*op1 == constm1_rtx()) {
    // In the same way x <= -1 is x < 0, and x > -1 is x >= 0.
    if (*code == LE)
      *code = LT;
    else if (*code == GT)
      *code = GE;
    else
      return;
    *op1 = const0_rtx();
  }
}

/* A 128-bit value against zero, on one word. */
static rtx flag_of_double_word(rtx target, rtx_code code, rtx op0, int is_unsigned,
                               int normalize, bool *done)
{
  *done = false;
  // The OR of the two halves is zero exactly when the whole value is, so one DImode comparison
  // decides.
  if (code == EQ || code == NE) {
    rtx word = expand_binop(DImode, table_of(optab_ior), gen_lowpart(DImode, op0),
                            gen_highpart(DImode, op0), nullptr, 0, method_direct);
    if (!word)
      return nullptr;
    *done = true;
    return emit_flag_from_comparison(target, code, word, const0_rtx(), DImode, is_unsigned,
                                     normalize);
  }
  // The sign of the whole value is the sign of its high word; the low word doesn't matter.
  if (code == LT || code == GE) {
    *done = true;
    return emit_flag_from_comparison(target, code, gen_highpart(DImode, op0), const0_rtx(),
                                     DImode, is_unsigned, normalize);
  }
  // *DONE stays false here, which tells the caller to try the other forms. When it is true, even a
  // null result is final.
  return nullptr;
}

/* x < 0 and x >= 0 by the sign bit shifted down. */
static rtx flag_of_sign_bit(rtx target, rtx_code code, rtx op0, machine_mode mode,
                            int normalize)
{
  machine_mode tm = rtx_mode_of(target);
  // Sign extension carries the sign bit to the top of the wider mode, where the shift below looks
  // for it.
  if (mode_bytes(tm) > mode_bytes(mode)) {
    op0 = convert_rtx_between_modes(tm, mode, op0, 0);
    mode = tm;
  }
  rtx subtarget = tm == mode ? target : nullptr;
  // Complementing flips the sign bit, so x >= 0 becomes a test for negative: ~5 = -6.
  if (code == GE)
    op0 = expand_unop(mode, table_of(optab_one_cmpl), op0, subtarget, 0);
  // A logical shift leaves 1 or 0, an arithmetic one -1 or 0; in 32 bits -5 shifted by 31 gives 1
  // or -1 accordingly.
  op0 = expand_shift(RSHIFT_EXPR, mode, op0, size_int(mode_bits(mode) - 1), subtarget,
                     normalize != -1);
  if (mode != tm)
    op0 = convert_rtx_between_modes(tm, mode, op0, 0);
  return op0;
}

/* The normalised value of a flag register FLAG in MODE, into TARGET when
   the target's mode differs. */
static rtx normalize_flag(rtx target, rtx flag, machine_mode mode, int normalize)
{
  machine_mode tm = rtx_mode_of(target);
  rtx op0 = flag;
  machine_mode work = mode;
  // A wider target is filled first and the normalisation done in its mode; a narrower one receives
  // the finished value in the last step.
  if (mode_bytes(tm) > mode_bytes(mode)) {
    convert_move(target, flag, mode_bits(mode) <= 64 && mode != BImode);
    op0 = target;
    work = tm;
  }
  // When subexpressions are being kept, the flag register must not be overwritten, so the result
  // gets a new one.
  rtx subtarget = keep_subexpressions_p() ? nullptr : op0;
  // The flag is used as it stands for 0 and 1, negated for -1, and reduced to its lowest bit for
  // other values.
  if (normalize == -1)
    op0 = expand_unop(work, table_of(optab_neg), op0, subtarget, 0);
  else if (normalize != 0 && normalize != 1)
    op0 = expand_bitwise_and(work, op0, const1_rtx(), subtarget);
  if (tm != work) {
    convert_move(target, op0, 0);
    return target;
  }
  return op0;
}

/* The store-flag pattern of CODE; null with *CODE updated when the
   pattern generator declined. */
static rtx flag_by_pattern(rtx target, rtx_code *code, rtx op0, rtx op1, machine_mode mode,
                           int is_unsigned, int normalize, rtx *last)
{
  int icode = store_flag_insn_table[*code];
  // Both flushes come before *LAST is taken; otherwise cutting the chain after a failed attempt
  // would also delete queued increments or stack adjustments that are still needed.
  flush_increment_queue();
  flush_pending_stack_adjust();
  *last = current_last_insn();
  rtx comparison = compare_rtx_for_condition(op0, op1, *code, is_unsigned, mode, nullptr);
  // A comparison that folds to a constant needs no pattern; its truth value is returned in the
  // form NORMALIZE asks for.
  if (comparison->code == CONST_INT) {
    if (comparison == const0_rtx())
      return const0_rtx();
    return normalize == 1 ? const1_rtx() : normalize == -1 ? constm1_rtx() : true_value_rtx;
  }
  machine_mode pmode = insn_operand_mode(icode, 0);
  rtx flag = target;
  // The target serves as the pattern's output if its operand check accepts it and subexpressions
  // need not be kept; otherwise a fresh register does.
  if (keep_subexpressions_p() || !insn_operand_accepts(icode, 0, target, pmode))
    flag = gen_reg_rtx(pmode);
  if (rtx pattern = generate_insn_1(icode, flag)) {
    emit(pattern);
    return normalize_flag(target, flag, pmode, normalize);
  }
  *code = (rtx_code) comparison->code;
  return nullptr;
}

/* A value whose sign bit is OP0 CODE 0, or null; a narrow OP0 may be
   widened to DI (*MODE, and *SUBTARGET dropped, follow). */
static rtx sign_bit_value(rtx_code code, rtx op0, machine_mode *mode, rtx *scratch)
{
  machine_mode m = *mode;
  rtx subtarget = *scratch;
  // op0 is read again in the second step of these forms, so it must not double as the scratch
  // register.
  rtx s = subtarget == op0 ? nullptr : subtarget;
  // (x - 1) | x is negative exactly for x <= 0: 0 gives -1, 5 gives 4 | 5 = 5, and a negative x
  // supplies the sign bit itself.
  if (code == LE) {
    rtx tem = expand_binop(m, table_of(optab_sub), op0, const1_rtx(), s, 0, method_widen);
    return tem ? expand_binop(m, table_of(optab_ior), op0, tem, s, 0, method_widen) : nullptr;
  }
  // With s = x >> (bits - 1), s - x is negative exactly for x > 0: 5 gives -5, 0 gives 0, and -5
  // gives -1 + 5 = 4.
  if (code == GT) {
    rtx tem = expand_shift(RSHIFT_EXPR, m, op0, size_int(mode_bits(m) - 1), s, 0);
    return expand_binop(m, table_of(optab_sub), tem, op0, s, 0, method_widen);
  }
  // Equality needs a value that is zero just when op0 is. The absolute value, the ffs result or a
  // zero extension to DImode will do.
  rtx tem = nullptr;
  if (optab_insn_code(table_of(optab_abs), m) != NO_INSN_CODE)
    tem = expand_unop(m, table_of(optab_abs), op0, subtarget, 1);
  else if (optab_insn_code(table_of(optab_ffs), m) != NO_INSN_CODE)
    tem = expand_unop(m, table_of(optab_ffs), op0, subtarget, 1);
  else if (mode_bytes(m) < 8) {
    tem = convert_rtx_between_modes(DImode, m, op0, 1);
    *mode = m = DImode;
    *scratch = subtarget = s = nullptr;
  }
  if (tem) {
    // For EQ, tem - 1 is negative just for tem = 0; for NE, -tem is negative for any nonzero
    // value. The most negative value, which abs leaves unchanged, works too: minus 1 it wraps to a
    // positive number, and its negation is itself.
    if (code == EQ)
      return expand_binop(m, table_of(optab_sub), tem, const1_rtx(), subtarget, 0, method_widen);
    return expand_unop(m, table_of(optab_neg), tem, subtarget, 0);
  }
  // x | -x has its sign bit set for every nonzero x. EQ needs one more insn for the complement, so
  // it is tried when branches cost more than 1.
  if (code == NE || branch_cost_units > 1) {
    tem = expand_unop(m, table_of(optab_neg), op0, s, 0);
    if (tem)
      tem = expand_binop(m, table_of(optab_ior), tem, op0, s, 0, method_widen);
    if (tem && code == EQ)
      tem = expand_unop(m, table_of(optab_one_cmpl), tem, s, 0);
  }
  return tem;
}

/* The forms without a store-flag pattern (after every insn since LAST
   was removed). */
static rtx flag_by_arithmetic(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode,
                              int is_unsigned, int normalize, rtx last)
{
  machine_mode tm = rtx_mode_of(target);
  rtx subtarget = !flag_expensive_optimizations && tm == mode ? target : nullptr;
  // Equality with a nonzero operand is reduced to equality with zero: a ^ b, or a - b if there is
  // no XOR, is zero exactly when a and b are equal. The nested call has zero on the right, so it
  // can't come back to this branch.
  if (branch_cost_units > 0 && int_mode_p(mode) && (code == EQ || code == NE)
      && op1 != const0_rtx()) {
    rtx tem = expand_binop(mode, table_of(optab_xor), op0, op1, subtarget, 1, method_widen);
    if (!tem)
      tem = expand_binop(mode, table_of(optab_sub), op0, op1, subtarget, 1, method_widen);
    if (tem)
      tem = emit_flag_from_comparison(target, code, tem, const0_rtx(), mode, is_unsigned,
                                      normalize);
    if (!tem)
      truncate_chain_after(last);
    return tem;
  }
  // What remains are comparisons with zero whose answer can be moved into a sign bit. LE and GT
  // take more insns than a cheap branch, so they need a branch cost above 1.
  if (branch_cost_units == 0 || !int_mode_p(mode) || op1 != const0_rtx()
      || (code != EQ && code != NE && (branch_cost_units <= 1 || (code != LE && code != GT))))
    return nullptr;
  // Zero leaves the choice of truth value open, and 1 is chosen because the shift below has to
  // produce a definite one.
  if (normalize == 0)
    normalize = 1;
  // The call may widen MODE to DImode and clear SUBTARGET, so both must be used in their updated
  // form from here on.
  rtx tem = sign_bit_value(code, op0, &mode, &subtarget);
  if (tem && normalize)
    tem = expand_shift(RSHIFT_EXPR, mode, tem, size_int(mode_bits(mode) - 1), subtarget,
                       normalize == 1);
  if (!tem) {
    truncate_chain_after(last);
    return nullptr;
  }
  // After such widening the flag is wider than the target and is converted back.
  if (rtx_mode_of(tem) != tm) {
    convert_move(target, tem, 0);
    return target;
  }
  if (!subtarget) {
    emit_move_insn(target, tem);
    return target;
  }
  return tem;
}

rtx emit_flag_from_comparison(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode,
                              int is_unsigned, int normalize)
{
  // Marks the point to which a failed attempt is cut back; flag_by_pattern moves it past the
  // flushed insns.
  rtx last = current_last_insn();
  op0 = shield_from_increment_queue(op0, 0);
  op1 = shield_from_increment_queue(op1, 0);
  if (is_unsigned)
    code = unsigned_condition(code);
  // Swapping the operands requires the mirrored code: 5 < x becomes x > 5.
  if (operands_want_swap_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  // Constants have no mode of their own, so the mode is taken from op0 after a possible swap.
  if (mode == VOIDmode)
    mode = rtx_mode_of(op0);
  canonicalize_against_zero(&code, &op1);
  // A volatile memory operand is excluded because the double-word form would access its two halves
  // separately.
  if (int_mode_p(mode) && mode_bits(mode) == 128 && op1 == const0_rtx()
      && !(op0->code == MEM && op0->volatil)) {
    bool done;
    rtx r = flag_of_double_word(target, code, op0, is_unsigned, normalize, &done);
    if (done)
      return r;
  }
  if (op1 == const0_rtx() && (code == LT || code == GE) && int_mode_p(mode))
    return flag_of_sign_bit(target, code, op0, mode, normalize);
  if (store_flag_insn_table[code] != NO_INSN_CODE) {
    if (rtx r = flag_by_pattern(target, &code, op0, op1, mode, is_unsigned, normalize, &last))
      return r;
  }
  // Removes what a declined pattern left behind. CODE may have been changed by flag_by_pattern,
  // and the arithmetic form continues with the new one.
  truncate_chain_after(last);
  return flag_by_arithmetic(target, code, op0, op1, mode, is_unsigned, normalize, last);
}

rtx emit_flag_from_comparison_forced(rtx target, rtx_code code, rtx op0, rtx op1,
                                     machine_mode mode, int is_unsigned, int normalize)
{
  if (rtx r = emit_flag_from_comparison(target, code, op0, op1, mode, is_unsigned, normalize))
    return r;
  // The target is set to 1 before the operands are compared, so it must be a register that neither
  // operand mentions.
  if (target->code != REG || rtx_mentioned_in_p(target, op0) || rtx_mentioned_in_p(target, op1))
    target = gen_reg_rtx(rtx_mode_of(target));
  emit_move_insn(target, const1_rtx());
  rtx label = new_code_label();
  // A true comparison jumps over the store of 0 and keeps the 1.
  compare_rtx_and_jump(op0, op1, code, is_unsigned, mode, nullptr, nullptr, label);
  emit_move_insn(target, const0_rtx());
  emit_label_at_end(label);
  return target;
}

/* An integer constant of TYPE with words LOW, HIGH. */
static tree int_constant_of(tree type, uint64_t low, int64_t high)
{
  tree c = make_int_constant(low, high);
  c->type = type;
  return c;
}

static tree tree_of_operand(tree type, rtx x, int k)
{
  return build_tree_from_rtx(type, rtx_op(x, k));
}

/* A right shift in the signed or unsigned variant of TYPE. */
static tree right_shift_tree(tree type, rtx x, int is_unsigned)
{
  // RSHIFT_EXPR doesn't say whether it is logical; the signedness of its type decides. The value
  // is therefore shifted in the matching variant and converted back to TYPE.
  tree t = is_unsigned ? language_hooks->unsigned_variant(type) : language_hooks->signed_variant(type);
  tree shifted = build(RSHIFT_EXPR, t, language_hooks->convert_to_type(t, tree_of_operand(t, x, 0)),
                       language_hooks->convert_to_type(type, tree_of_operand(type, x, 1)));
  return fold(language_hooks->convert_to_type(type, shifted));
}

static tree division_tree(tree type, rtx x, int is_unsigned)
{
  // A real type has no signedness to choose, so it is used unchanged for DIV.
  tree t = is_unsigned ? language_hooks->unsigned_variant(type)
           : type->code == REAL_TYPE ? type : language_hooks->signed_variant(type);
  tree q = build(TRUNC_DIV_EXPR, t, language_hooks->convert_to_type(t, tree_of_operand(t, x, 0)),
                 language_hooks->convert_to_type(t, tree_of_operand(t, x, 1)));
  return fold(language_hooks->convert_to_type(type, q));
}

static tree extension_tree(tree type, rtx x, int is_unsigned)
{
  rtx inner = rtx_op(x, 0);
  // The narrow operand gets a type of its own mode with the wanted signedness, so that the
  // conversion to TYPE extends it by sign or by zeros.
  tree t = language_hooks->type_for_machine_mode(rtx_mode_of(inner), is_unsigned);
  return fold(language_hooks->convert_to_type(
      type, language_hooks->convert_to_type(t, build_tree_from_rtx(t, inner))));
}

static tree binary_tree(tree_code code, tree type, rtx x)
{
  return fold(build(code, type, tree_of_operand(type, x, 0), tree_of_operand(type, x, 1)));
}

tree build_tree_from_rtx(tree type, rtx x)
{
  switch (x->code) {
  case CONST_INT: {
    int64_t v = const_int_value(x);
    // The high word continues the sign of a negative value, except for unsigned types below 64
    // bits: -1 gets a high word of -1 as a signed int, but 0 in a 32-bit unsigned type.
    bool narrow_unsigned = type->f.unsigned_flag && mode_bits(type_mode(type)) < 64;
    return int_constant_of(type, (uint64_t) v, v < 0 && !narrow_unsigned ? -1 : 0);
  }
  case CONST_DOUBLE:
    // Without a mode this is a two-word integer. One that has a mode is wrapped as an RTL_EXPR
    // below.
    if (rtx_mode_of(x) == VOIDmode)
      return int_constant_of(type, (uint64_t) const_double_word(x, 0), const_double_word(x, 1));
    break;
  case PLUS: return binary_tree(PLUS_EXPR, type, x);
  case MINUS: return binary_tree(MINUS_EXPR, type, x);
  case MULT: return binary_tree(MULT_EXPR, type, x);
  case ASHIFT: return binary_tree(LSHIFT_EXPR, type, x);
  case NEG: return fold(build_unary_node(NEGATE_EXPR, type, tree_of_operand(type, x, 0)));
  case LSHIFTRT: return right_shift_tree(type, x, 1);
  case ASHIFTRT: return right_shift_tree(type, x, 0);
  case DIV: return division_tree(type, x, 0);
  case UDIV: return division_tree(type, x, 1);
  case SIGN_EXTEND: return extension_tree(type, x, 0);
  case ZERO_EXTEND: return extension_tree(type, x, 1);
  default: break;
  }
  // An rtx with no tree counterpart is carried unchanged in operand 1 of an RTL_EXPR, so the
  // conversion has an answer for every code.
  tree t = make_node(RTL_EXPR);
  t->type = type;
  tree_operand(t, 0) = nullptr;
  tree_operand(t, 1) = (tree) x;
  return t;
}

rtx expand_multiply_add(rtx x, rtx target, rtx mult, rtx add, machine_mode mode, int is_unsigned)
{
  tree type = language_hooks->type_for_machine_mode(mode, is_unsigned);
  // A constant addend has no mode from which to derive a type, so it takes the type of the
  // product.
  tree add_type = rtx_mode_of(add) == VOIDmode
                      ? type : language_hooks->type_for_machine_mode(rtx_mode_of(add), is_unsigned);
  // Folding product and sum before expansion lets constants combine: 3 * 4 + 5 becomes 17 and
  // needs no multiply.
  tree product = fold(build(MULT_EXPR, type, build_tree_from_rtx(type, x),
                            build_tree_from_rtx(type, mult)));
  tree sum = fold(build(PLUS_EXPR, type, product, build_tree_from_rtx(add_type, add)));
  return expand_expr(sum, target, VOIDmode, MODIFIER_NORMAL);
}

rtx expand_bitwise_and(machine_mode mode, rtx op0, rtx op1, rtx target)
{
  rtx tem = nullptr;
  // Two constants are combined at once; if that yields nothing, the AND is emitted as an insn.
  if (rtx_mode_of(op0) == VOIDmode && rtx_mode_of(op1) == VOIDmode)
    tem = simplify_binary_operation(AND, mode, op0, op1);
  if (!tem)
    tem = expand_binop(mode, table_of(optab_and), op0, op1, target, 0, method_library_widen);
  if (!target)
    return tem;
  // The value may have been computed elsewhere, and a caller that passes a target gets that same
  // target back.
  if (tem != target)
    emit_move_insn(target, tem);
  return target;
}
