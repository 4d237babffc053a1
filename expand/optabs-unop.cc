/* expand/optabs-unop.cc: one-operand operations through the operation
   tables, absolute values, and operations with two results. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/flag-options.h"
#include "base/base.h"

// Turns one-operand operations, absolute values and two-result operations into instructions by
// trying strategies in a fixed order. Control centres on expand_unop, which tries the operation's
// own pattern first and then calls itself in wider modes or on single words. The absolute value
// code builds on it, and the two-result expander follows a similar pattern-then-wider scheme of
// its own. They share the instruction chain: a strategy may emit instructions before it fails, so
// the chain is cut back to a saved position before another attempt. A returned register can differ
// from the suggested target, so callers must use the return value.
static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

/* The classes that widen: integer, float and complex float. */
static bool widening_class_p(mode_class_kind cls)
{
  return cls == MODE_CLASS_INT || cls == MODE_CLASS_FLOAT || cls == MODE_CLASS_COMPLEX_FLOAT;
}

/* The table's pattern ICODE in MODE.  Sets *RETRY when the
   pattern's sequence cannot carry a truthful note. */
static rtx unop_by_pattern(machine_mode mode, optab_record *table, int icode, rtx op0,
                           rtx target, int is_unsigned, bool *retry)
{
  machine_mode mode0 = insn_operand_mode(icode, 1);
  rtx temp = target ? target : gen_reg_rtx(mode);
  rtx xop0 = op0;
  // An operand with VOIDmode, such as an integer constant, has no mode to convert from and goes
  // straight to the acceptance test.
  if (mode0 != VOIDmode && rtx_mode_of(xop0) != VOIDmode && rtx_mode_of(xop0) != mode0)
    xop0 = convert_rtx_to_mode(mode0, xop0, is_unsigned);
  if (mode0 != VOIDmode && !insn_operand_accepts(icode, 1, xop0, mode0))
    xop0 = copy_to_mode_reg(mode0, xop0);
  if (!insn_operand_accepts(icode, 0, temp, mode))
    temp = gen_reg_rtx(mode);
  rtx pattern = generate_insn_2(icode, temp, xop0);
  if (!pattern)
    return nullptr;
  // A multi-instruction pattern is emitted only if its result can be noted as equivalent to the
  // operation. Otherwise the caller starts over without a target, so that the result lands in a
  // fresh register.
  if (pattern->code == SEQUENCE
      && !note_operation_equivalence(pattern, temp, (rtx_code) table->code, xop0, nullptr)) {
    *retry = true;
    return nullptr;
  }
  emit(pattern);
  return temp;
}

/* The operation in each wider mode that has a pattern (or,
   with FOR_LIBRARY, a library routine), the result brought back. */
static rtx unop_in_wider_modes(machine_mode mode, optab_record *table, rtx op0, rtx target,
                               int is_unsigned, bool for_library, rtx last)
{
  mode_class_kind cls = mode_class(mode);
  // Integer negation and complement need no defined upper bits, since the low bits of the result
  // depend only on the low bits of the operand. For example, the byte 1 held as 0xAB01 negates to
  // 0x54FF, whose low byte 0xFF is -1.
  bool no_extend = cls == MODE_CLASS_INT
                   && (table == table_of(optab_neg) || table == table_of(optab_one_cmpl));
  for (machine_mode w = mode_wider(mode); w != VOIDmode; w = mode_wider(w)) {
    // The first pass accepts only patterns, so a wider instruction is preferred to a library call;
    // the later pass admits routines as well.
    if (optab_insn_code(table, w) == NO_INSN_CODE
        && !(for_library && optab_library_symbol(table, w)))
      continue;
    rtx xop0 = widen_operand_to(op0, w, mode, is_unsigned, no_extend);
    rtx temp = expand_unop(w, table, xop0, nullptr, is_unsigned);
    if (temp) {
      // An integer result is simply the low part of the wide one, while a float has to be
      // converted to the narrower format.
      if (cls == MODE_CLASS_INT)
        return gen_lowpart(mode, temp);
      if (!target)
        target = gen_reg_rtx(mode);
      convert_move(target, temp, 0);
      return target;
    }
    // Drops the widened operand before the next wider mode is tried.
    truncate_chain_after(last);
  }
  return nullptr;
}

/* The complement of a multi-word value, word by word. */
static rtx complement_by_words(machine_mode mode, optab_record *table, rtx op0, rtx target,
                               int is_unsigned)
{
  // The result gets its own register when it would share op0, so no input word is overwritten
  // while later ones are still to be read.
  if (!target || target == op0)
    target = gen_reg_rtx(mode);
  begin_sequence();
  // Words are 8 bytes, so a 16-byte mode runs with i = 0 and 1.
  for (unsigned i = 0; i * 8 < mode_bytes(mode); i++) {
    rtx piece = operand_subword(target, i, 1, mode);
    rtx x = expand_unop(DImode, table, operand_subword_force(op0, i, mode), piece,
                        is_unsigned);
    if (x != piece)
      emit_move_insn(piece, x);
  }
  rtx insns = current_first_insn();
  finish_sequence();
  emit_no_conflict_block(insns, target, op0, nullptr,
                         make_rtx_e(NOT, mode, copy_rtx(op0)));
  return target;
}

/* The table's library routine in MODE as a library-call block. */
static rtx unop_by_library(machine_mode mode, optab_record *table, rtx op0)
{
  // The call is collected in its own sequence so that it can be wrapped as one block and tied to
  // the equivalent expression.
  begin_sequence();
  rtx value = emit_library_call_with_value(optab_library_symbol(table, mode), nullptr,
                                           LIBCALL_CONST, mode, 1, op0, (int) mode);
  rtx insns = current_first_insn();
  finish_sequence();
  rtx target = gen_reg_rtx(mode);
  emit_operation_library_call(table, mode, insns, target, value,
                              make_rtx_e((rtx_code) table->code, mode, op0));
  return target;
}

/* The series: the pattern, wider patterns, the complement word by word,
   complex negation by parts, the library routine, wider modes with
   routines, and for negation a subtraction from zero. */
rtx expand_unop(machine_mode mode, optab_record *table, rtx op0, rtx target, int is_unsigned)
{
  mode_class_kind cls = mode_class(mode);
  rtx last = current_last_insn();
  op0 = shield_from_increment_queue(op0, 0);
  if (flag_force_mem)
    op0 = load_mem_into_reg(op0);
  if (target)
    target = shield_from_increment_queue(target, 1);
  int icode = optab_insn_code(table, mode);
  if (icode != NO_INSN_CODE) {
    bool retry = false;
    rtx temp = unop_by_pattern(mode, table, icode, op0, target, is_unsigned, &retry);
    if (temp)
      return temp;
    // Removes operand conversions and copies that the failed pattern attempt left behind.
    truncate_chain_after(last);
    if (retry)
      return expand_unop(mode, table, op0, nullptr, is_unsigned);
  }
  if (widening_class_p(cls))
    if (rtx temp = unop_in_wider_modes(mode, table, op0, target, is_unsigned, false, last))
      return temp;
  if (table == table_of(optab_one_cmpl) && cls == MODE_CLASS_INT && mode_bytes(mode) > 8
      && optab_insn_code(table, DImode) != NO_INSN_CODE)
    return complement_by_words(mode, table, op0, target, is_unsigned);
  if (rtx temp = expand_complex_negate(mode, table, op0, target, is_unsigned))
    return temp;
  if (optab_library_symbol(table, mode))
    return unop_by_library(mode, table, op0);
  if (widening_class_p(cls))
    if (rtx temp = unop_in_wider_modes(mode, table, op0, target, is_unsigned, true, last))
      return temp;
  if (table->code == NEG) {
    // The overflow-checking negation becomes the overflow-checking subtraction, so the check
    // survives the rewrite as 0 - op0.
    optab_record *sub = table_of(table == table_of(optab_negv) ? optab_subv : optab_sub);
    return expand_binop(mode, sub, mode_constants[0][mode], op0, target, is_unsigned,
                        method_library_widen);
  }
  return nullptr;
}

// Finds the table by rtx code; a code with no table aborts instead of returning null.
rtx expand_simple_unop(machine_mode mode, rtx_code code, rtx op0, rtx target, int is_unsigned)
{
  optab_record *table = optab_by_rtx_code[code];
  if (!table)
    abort_here("optabs");
  return expand_unop(mode, table, op0, target, is_unsigned);
}

/* Copy, jump over the negation when
   the value is not negative, negate. */
static rtx absolute_value_by_jump(machine_mode mode, rtx op0, rtx target, int safe,
                                  bool trapping)
{
  // When the value already lives in the target pseudo, the initial copy changes nothing, so
  // reusing the target is harmless.
  if (op0 == target && op0->code == REG && reg_number(op0) >= FIRST_PSEUDO_REGISTER)
    safe = 1;
  rtx label = new_code_label();
  // The target is written, tested and perhaps written again across a jump, so volatile memory,
  // hard registers and targets of another mode are replaced by a fresh pseudo.
  if (!target || !safe || rtx_mode_of(target) != mode
      || (target->code == MEM && target->volatil)
      || (target->code == REG && reg_number(target) < FIRST_PSEUDO_REGISTER))
    target = gen_reg_rtx(mode);
  emit_move_insn(target, op0);
  // Pending stack pops are held back until the label, because a pop emitted on the negation path
  // alone would leave the two paths with different stack depths.
  current_expansion_state()->defer_pop_inhibit_depth++;
  if (mode_class(mode) != MODE_CLASS_INT || comparison_supported_p(GE, mode, purpose_jump))
    compare_rtx_and_jump(target, mode_constants[0][mode], GE, 0, mode, nullptr, nullptr,
                         label);
  else
    jump_on_multiword_greater_rtx(mode, 0, target, const0_rtx(), nullptr, label);
  rtx x = expand_unop(mode, table_of(trapping ? optab_negv : optab_neg), target, target, 0);
  // Both paths meet at the label and must leave the result in the same register.
  if (x != target)
    emit_move_insn(target, x);
  emit_label_at_end(label);
  current_expansion_state()->defer_pop_inhibit_depth--;
  return target;
}

// Tries an absolute value pattern, then max(x, -x), then a branch-free sequence, and last a jump.
// Overflow trapping applies only when the result is signed.
rtx expand_absolute_value(machine_mode mode, rtx op0, rtx target, int result_unsigned,
                          int safe)
{
  bool trapping = flag_trapv && !result_unsigned;
  rtx temp = expand_unop(mode, table_of(trapping ? optab_absv : optab_abs), op0, target, 0);
  if (temp)
    return temp;
  if (optab_insn_code(table_of(optab_smax), mode) != NO_INSN_CODE) {
    rtx last = current_last_insn();
    temp = expand_unop(mode, table_of(optab_neg), op0, nullptr, 0);
    if (temp)
      temp = expand_binop(mode, table_of(optab_smax), op0, temp, target, 0, method_widen);
    if (temp)
      return temp;
    truncate_chain_after(last);
  }
  // With s = x >> (bits - 1), which is 0 or -1, the result is (x ^ s) - s. For x = -5, s is -1, x
  // ^ s is 4, and 4 + 1 gives 5; for x = 5, s is 0 and nothing changes. Only the most negative
  // value overflows, in the final subtraction, so that is the step that takes the trapping form.
  if (mode_class(mode) == MODE_CLASS_INT && branch_cost_units >= 2) {
    rtx s = expand_shift(RSHIFT_EXPR, mode, op0, size_int(mode_bits(mode) - 1), nullptr, 0);
    temp = expand_binop(mode, table_of(optab_xor), s, op0, target, 0, method_library_widen);
    if (temp)
      temp = expand_binop(mode, table_of(trapping ? optab_subv : optab_sub), temp, s, target,
                          0, method_library_widen);
    if (temp)
      return temp;
  }
  return absolute_value_by_jump(mode, op0, target, safe, trapping);
}

/* Operand N of ICODE fitted to its mode. */
static rtx fit_twoval_operand(int icode, int n, rtx x, int is_unsigned)
{
  machine_mode pmode = insn_operand_mode(icode, n);
  if (pmode == VOIDmode)
    return x;
  if (rtx_mode_of(x) != VOIDmode && rtx_mode_of(x) != pmode)
    x = convert_rtx_to_mode(pmode, x, is_unsigned);
  if (!insn_operand_accepts(icode, n, x, pmode))
    x = copy_to_mode_reg(pmode, x);
  return x;
}

/* An expensive constant operand goes into a register of MODE. */
static rtx force_costly_constant(machine_mode mode, rtx x, rtx_code code)
{
  if (constant_rtx_p(x) && keep_subexpressions_p() && expression_cost_estimate(x, code) > 4)
    return force_into_reg(mode, x);
  return x;
}

// Returns 1 with the results in targ0 and targ1, or 0 with the chain as it was on entry. Either
// target may be null, but not both, since the mode is taken from one of them.
int expand_twoval_binop(optab_record *table, rtx op0, rtx op1, rtx targ0, rtx targ1,
                        int is_unsigned)
{
  machine_mode mode = rtx_mode_of(targ0 ? targ0 : targ1);
  rtx entry_last = current_last_insn();
  op0 = shield_from_increment_queue(op0, 0);
  op1 = shield_from_increment_queue(op1, 0);
  if (flag_force_mem) {
    op0 = load_mem_into_reg(op0);
    op1 = load_mem_into_reg(op1);
  }
  op0 = force_costly_constant(mode, op0, (rtx_code) table->code);
  op1 = force_costly_constant(mode, op1, (rtx_code) table->code);
  targ0 = targ0 ? shield_from_increment_queue(targ0, 1) : gen_reg_rtx(mode);
  targ1 = targ1 ? shield_from_increment_queue(targ1, 1) : gen_reg_rtx(mode);
  // A second mark, after the operands are prepared: failed attempts cut back to here and keep the
  // prepared operands, while total failure cuts back to entry_last.
  rtx last = current_last_insn();
  int icode = optab_insn_code(table, mode);
  if (icode != NO_INSN_CODE) {
    rtx xop0 = fit_twoval_operand(icode, 1, op0, is_unsigned);
    rtx xop1 = fit_twoval_operand(icode, 2, op1, is_unsigned);
    // The caller reads its results from the targets it passed, so a target the pattern refuses
    // cannot be quietly replaced as in the one-result case.
    if (!insn_operand_accepts(icode, 0, targ0, mode)
        || !insn_operand_accepts(icode, 3, targ1, mode))
      abort_here("optabs");
    // The pattern takes its first result as operand 0, the inputs as 1 and 2, and the second
    // result as operand 3.
    if (rtx pattern = generate_insn_4(icode, targ0, xop0, xop1, targ1)) {
      emit(pattern);
      return 1;
    }
    truncate_chain_after(last);
  }
  if (widening_class_p(mode_class(mode)))
    for (machine_mode w = mode_wider(mode); w != VOIDmode; w = mode_wider(w)) {
      if (optab_insn_code(table, w) == NO_INSN_CODE)
        continue;
      // The wide results need registers of their own; they are narrowed into the real targets only
      // once the wider operation has succeeded.
      rtx t0 = gen_reg_rtx(w), t1 = gen_reg_rtx(w);
      rtx c0 = convert_rtx_between_modes(w, mode, op0, is_unsigned);
      rtx c1 = convert_rtx_between_modes(w, mode, op1, is_unsigned);
      if (expand_twoval_binop(table, c0, c1, t0, t1, is_unsigned)) {
        convert_move(targ0, t0, is_unsigned);
        convert_move(targ1, t1, is_unsigned);
        return 1;
      }
      truncate_chain_after(last);
    }
  truncate_chain_after(entry_last);
  return 0;
}
