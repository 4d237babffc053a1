/* expand/optabs-compare.cc: comparisons and conditional jumps through the
   compare patterns and branch emitters (block compares and library
   compares where the target has none), conditional moves, conditional
   traps and indirect jumps. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/flag-options.h"
#include "base/base.h"
#include <utility>

// Lowers a comparison to whatever the target offers and emits the jump, conditional move or trap
// that uses it. For jumps, the operands are first put in order, then rewritten until some pattern
// can take them, possibly by turning the comparison into a test of a library or block-compare
// result, and finally emitted in the narrowest usable mode. The rewriting changes operands, code,
// mode and signedness through pointers, so later steps must use the updated values. The compare
// and its user communicate through the pending condition, so nothing may come between them that
// disturbs it.
static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

bool comparison_supported_p(rtx_code code, machine_mode mode, comparison_purpose purpose)
{
  // Indexed by PURPOSE, so the order here must match the numbering of comparison_purpose: jump,
  // conditional move, store flag.
  static const operation_table_id combined[3] = {optab_cbranch, optab_cmov, optab_cstore};
  for (machine_mode m = mode; m != VOIDmode; m = mode_wider(m)) {
    // The first mode with a compare pattern settles the answer for good. If the jump emitter or
    // store-flag insn for CODE is missing, the result is false even when a wider mode has a
    // combined pattern.
    if (optab_insn_code(table_of(optab_cmp), m) != NO_INSN_CODE) {
      if (purpose == purpose_jump)
        return branch_emitter_table[code] != nullptr;
      if (purpose == purpose_store_flag)
        return store_flag_insn_table[code] != NO_INSN_CODE;
      return true;
    }
    if (optab_insn_code(table_of(combined[purpose]), m) != NO_INSN_CODE)
      return true;
  }
  return false;
}

void emit_cmp_and_jump_insns(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode,
                             int is_unsigned, rtx label)
{
  // A swap changes the condition, for example 5 < r becomes r > 5. Without a label the caller
  // tests the condition later and would not learn of the change, so the operands must already be
  // in order in that case.
  if (operands_want_swap_p(x, y)) {
    if (!label)
      abort_here("optabs");
    std::swap(x, y);
    code = swap_condition(code);
  }
  // Pending increments go out before the jump; emitted after it, they would run on only one of the
  // two paths.
  flush_increment_queue();
  if (is_unsigned)
    code = unsigned_condition(code);
  prepare_cmp_insn(&x, &y, &code, size, &mode, &is_unsigned, purpose_jump);
  emit_cmp_and_jump_insn_1(x, y, mode, code, is_unsigned, label);
}

// Leaves the comparison pending for a later user. Operands that would need swapping abort, because
// the new condition could not be passed back.
void emit_compare_only(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode,
                       int is_unsigned)
{
  emit_cmp_and_jump_insns(x, y, code, size, mode, is_unsigned, nullptr);
}

static unsigned mem_alignment_bits(rtx x)
{
  // Memory without attributes is taken as byte aligned, 8 bits, which is also the answer for
  // anything that is not a MEM.
  return x->code == MEM && mem_attrs(x) ? mem_attrs(x)->align : 8;
}

/* The block-compare pattern's result register R, to be compared
   with zero as the blocks compare. */
static void prepare_block_compare(rtx *x, rtx *y, rtx size, machine_mode *mode)
{
  static int cmpstrsi_code = -1;
  // The pattern may rely only on the weaker alignment, passed in bytes: operands aligned to 32 and
  // 8 bits give 8 / 8 = 1.
  unsigned align = mem_alignment_bits(*x) < mem_alignment_bits(*y) ? mem_alignment_bits(*x)
                                                                   : mem_alignment_bits(*y);
  rtx alignment = make_shared_const_int(align / 8);
  flush_increment_queue();
  *x = shield_from_increment_queue(*x, 0);
  *y = shield_from_increment_queue(*y, 0);
  if (!size)
    abort_here("optabs");
  int icode = insn_code_by_name("cmpstrsi", &cmpstrsi_code);
  if (icode == NO_INSN_CODE)
    abort_here("optabs");
  machine_mode result_mode = insn_operand_mode(icode, 0);
  rtx result = gen_reg_rtx(result_mode);
  // The size is widened as unsigned, so a large narrow count does not turn negative.
  rtx count = convert_rtx_to_mode(SImode, shield_from_increment_queue(size, 0), 1);
  rtx pattern = generate_insn_5(icode, result, *x, *y, count, alignment);
  if (pattern)
    emit(pattern);
  *x = result;
  *y = const0_rtx();
  *mode = result_mode;
}

/* The integer library compare, whose value compares with 1 as
   the operands compare. */
static void prepare_integer_lib_cmp(rtx *x, rtx *y, machine_mode *mode, int is_unsigned)
{
  // The routine yields 0, 1 or 2 for less, equal and greater. For x < y the later test is thus 0 <
  // 1, which holds, and as no result is negative, signed and unsigned conditions agree. The signed
  // routine serves unsigned operands too when the mode has no ucmp symbol.
  rtx symbol = optab_library_symbol(table_of(optab_cmp), *mode);
  if (is_unsigned && optab_library_symbol(table_of(optab_ucmp), *mode))
    symbol = optab_library_symbol(table_of(optab_ucmp), *mode);
  emit_library_call_void(symbol, LIBCALL_CONST_MAKE_BLOCK, word_machine_mode, 2, *x,
                         (int) *mode, *y, (int) *mode);
  rtx result = gen_reg_rtx(word_machine_mode);
  // The value leaves the return register at once, before another call can overwrite it.
  emit_move_insn(result, library_call_value_reg(word_machine_mode));
  *x = result;
  *y = const1_rtx();
  *mode = word_machine_mode;
}

// Rewrites the comparison so that emit_cmp_and_jump_insn_1 can find a pattern for it. A supported
// comparison keeps its code and mode; otherwise a block compare, an integer routine or a float
// routine supplies a register to test against a constant. Modes outside the float class without a
// routine abort.
void prepare_cmp_insn(rtx *x, rtx *y, rtx_code *code, rtx size, machine_mode *mode,
                      int *is_unsigned, comparison_purpose purpose)
{
  mode_class_kind cls = mode_class(*mode);
  // Block operands must stay in memory, so only other modes are loaded into registers.
  if (*mode != BLKmode && flag_force_mem) {
    *x = load_mem_into_reg(*x);
    *y = load_mem_into_reg(*y);
  }
  // A constant costing more than 4 goes into a register, where common subexpression elimination
  // can share it.
  if (keep_subexpressions_p()) {
    if (constant_rtx_p(*x) && expression_cost_estimate(*x, COMPARE) > 4)
      *x = force_into_reg(*mode, *x);
    if (constant_rtx_p(*y) && expression_cost_estimate(*y, COMPARE) > 4)
      *y = force_into_reg(*mode, *y);
  }
  // Two constants have no mode between them, so one is put in a register to give the comparison
  // its mode.
  if (rtx_mode_of(*x) == VOIDmode && rtx_mode_of(*y) == VOIDmode)
    *x = force_into_reg(*mode, *x);
  if (*mode == BLKmode) {
    prepare_block_compare(x, y, size, mode);
    return;
  }
  if (comparison_supported_p(*code, *mode, purpose))
    return;
  if (optab_library_symbol(table_of(optab_cmp), *mode) && cls != MODE_CLASS_FLOAT) {
    prepare_integer_lib_cmp(x, y, mode, *is_unsigned);
    return;
  }
  if (cls != MODE_CLASS_FLOAT)
    abort_here("optabs");
  prepare_float_lib_cmp(x, y, code, mode, is_unsigned);
}

/* The float compare routine of CODE in FMODE, null when none exists. */
static rtx float_compare_routine(rtx_code code, machine_mode fmode)
{
  static const machine_mode modes[5] = {HFmode, SFmode, DFmode, XFmode, TFmode};
  static const rtx_code codes[7] = {EQ, NE, GT, GE, LT, LE, UNORDERED};
  // Routines lie in rows of seven codes per mode: LT in DFmode has m = 2 and c = 4, hence offset 7
  // * 2 + 4 = 18. A code outside the list gives null, on which prepare_float_lib_cmp aborts.
  for (int m = 0; m < 5; m++)
    if (modes[m] == fmode)
      for (int c = 0; c < 7; c++)
        if (codes[c] == code)
          return library_call_symbols[LIBSYM_FLOAT_COMPARE + 7 * m + c];
  return nullptr;
}

static bool float_compare_mode_p(machine_mode m)
{
  return m == HFmode || m == SFmode || m == DFmode || m == XFmode || m == TFmode;
}

void prepare_float_lib_cmp(rtx *x, rtx *y, rtx_code *code, machine_mode *mode,
                           int *is_unsigned)
{
  *x = shield_from_increment_queue(*x, 0);
  *y = shield_from_increment_queue(*y, 0);
  machine_mode fmode = rtx_mode_of(*x);
  // A mode without routines is widened to the next one that has a compare pattern or symbol. Both
  // operands are converted together, and the loop ends once the mode is one of the five in the
  // routine table.
  while (!float_compare_mode_p(fmode)) {
    machine_mode w = mode_wider(fmode);
    while (w != VOIDmode && optab_insn_code(table_of(optab_cmp), w) == NO_INSN_CODE
           && !optab_library_symbol(table_of(optab_cmp), w))
      w = mode_wider(w);
    if (w == VOIDmode)
      abort_here("optabs");
    *x = convert_rtx_to_mode(w, *x, 0);
    *y = convert_rtx_to_mode(w, *y, 0);
    fmode = w;
  }
  rtx routine = float_compare_routine(*code, fmode);
  if (!routine)
    abort_here("optabs");
  emit_library_call_void(routine, LIBCALL_CONST_MAKE_BLOCK, word_machine_mode, 2, *x,
                         (int) fmode, *y, (int) fmode);
  rtx result = gen_reg_rtx(word_machine_mode);
  emit_move_insn(result, library_call_value_reg(word_machine_mode));
  *x = result;
  *y = const0_rtx();
  *mode = word_machine_mode;
  *is_unsigned = 0;
  // The unordered routine returns nonzero when an operand is a NaN. An integer result cannot
  // itself be unordered, so the test becomes NE against zero.
  if (*code == UNORDERED)
    *code = NE;
}

rtx fit_comparison_operand(int icode, rtx x, int operand_number, machine_mode mode,
                           machine_mode wider_mode, int is_unsigned)
{
  x = shield_from_increment_queue(x, 0);
  // Signedness decides the extension: the QImode bits 0xff become 255 when unsigned and -1 when
  // signed, and the wider comparison gives the same answer as the narrow one only with the
  // matching choice.
  if (mode != wider_mode)
    x = convert_rtx_between_modes(wider_mode, mode, x, is_unsigned);
  machine_mode pmode = insn_operand_mode(icode, operand_number);
  if (!insn_operand_accepts(icode, operand_number, x, pmode))
    x = copy_to_mode_reg(pmode, x);
  return x;
}

/* The conditional jump on the pending comparison, when a label is given. */
static void emit_branch(rtx_code code, rtx label)
{
  if (!label)
    return;
  branch_emitter_fn emitter = branch_emitter_table[code];
  if (!emitter)
    abort_here("optabs");
  emit_jump_insn_at_end(emitter(label));
}

// Tries each mode from MODE upwards, and in each mode a combined compare-and-branch first, then a
// test against zero, then a plain compare with a separate branch. Running out of modes aborts, so
// prepare_cmp_insn must have confirmed or rewritten the comparison beforehand.
void emit_cmp_and_jump_insn_1(rtx x, rtx y, machine_mode mode, rtx_code code,
                              int is_unsigned, rtx label)
{
  rtx test = make_rtx_ee(code, mode, x, y);
  for (machine_mode w = mode;; ) {
    set_rtx_mode(test, w);
    int icode = optab_insn_code(table_of(optab_cbranch), w);
    // The combined pattern jumps by itself and so needs a label. Its predicate is asked about the
    // test expression too, since a target may accept only some conditions.
    if (label && icode != NO_INSN_CODE && insn_operand_accepts(icode, 0, test, w)) {
      rtx a = fit_comparison_operand(icode, x, 1, mode, w, is_unsigned);
      rtx b = fit_comparison_operand(icode, y, 2, mode, w, is_unsigned);
      rtx pattern = generate_insn_4(icode, test, a, b, label);
      if (pattern)
        emit_jump_insn_at_end(pattern);
      return;
    }
    icode = optab_insn_code(table_of(optab_tst), w);
    // Zero constants are shared per mode, so comparing pointers is enough to recognize one.
    if (y == mode_constants[0][mode] && icode != NO_INSN_CODE) {
      rtx pattern = generate_insn_1(icode, fit_comparison_operand(icode, x, 0, mode, w,
                                                                  is_unsigned));
      if (pattern)
        emit(pattern);
      emit_branch(code, label);
      return;
    }
    icode = optab_insn_code(table_of(optab_cmp), w);
    if (icode != NO_INSN_CODE) {
      rtx a = fit_comparison_operand(icode, x, 0, mode, w, is_unsigned);
      rtx b = fit_comparison_operand(icode, y, 1, mode, w, is_unsigned);
      rtx pattern = generate_insn_2(icode, a, b);
      if (pattern)
        emit(pattern);
      emit_branch(code, label);
      return;
    }
    mode_class_kind cls = mode_class(mode);
    if (cls != MODE_CLASS_INT && cls != MODE_CLASS_FLOAT && cls != MODE_CLASS_COMPLEX_FLOAT)
      abort_here("optabs");
    w = mode_wider(w);
    if (w == VOIDmode)
      abort_here("optabs");
  }
}

/* Operands and arms in canonical
   order, comparisons with 1 and -1 against zero. */
static void canonicalize_conditional_move(rtx_code *code, rtx *op0, rtx *op1, rtx *op2,
                                          rtx *op3)
{
  if (operands_want_swap_p(*op0, *op1)) {
    std::swap(*op0, *op1);
    *code = swap_condition(*code);
  }
  // Over the integers x < 1 equals x <= 0, and x > -1 equals x >= 0. Tests against zero are often
  // cheaper.
  if (*code == LT && *op1 == const1_rtx()) {
    *code = LE;
    *op1 = const0_rtx();
  } else if (*code == GT && *op1 == constm1_rtx()) {
    *code = GE;
    *op1 = const0_rtx();
  }
  if (operands_want_swap_p(*op2, *op3)) {
    // Exchanging the arms needs the opposite condition: a < b ? c : d becomes a >= b ? d : c.
    // Where no exact opposite exists, as for floats that may be NaN, the arms stay as they are.
    rtx_code reversed = opposite_comparison_code_for_operands(*code, *op0, *op1, nullptr);
    if (reversed != UNKNOWN) {
      std::swap(*op2, *op3);
      *code = reversed;
    }
  }
}

// Returns the register or place holding the value, or null if the target cannot do the move. Null
// may come after operand loads have already been emitted, so a caller must not take it to mean an
// untouched insn stream.
rtx expand_conditional_move(rtx target, rtx_code code, rtx op0, rtx op1,
                            machine_mode compare_mode, rtx op2, rtx op3, machine_mode mode,
                            int is_unsigned)
{
  canonicalize_conditional_move(&code, &op0, &op1, &op2, &op3);
  if (compare_mode == VOIDmode)
    compare_mode = rtx_mode_of(op0);
  if (mode == VOIDmode)
    mode = rtx_mode_of(op2);
  int icode = conditional_move_insn_table[mode];
  if (icode == NO_INSN_CODE)
    return nullptr;
  if (flag_force_mem) {
    op2 = load_mem_into_reg(op2);
    op3 = load_mem_into_reg(op3);
  }
  target = target ? shield_from_increment_queue(target, 1) : gen_reg_rtx(mode);
  rtx sub = target;
  flush_increment_queue();
  op2 = shield_from_increment_queue(op2, 0);
  op3 = shield_from_increment_queue(op3, 0);
  if (!insn_operand_accepts(icode, 0, sub, insn_operand_mode(icode, 0)))
    sub = gen_reg_rtx(insn_operand_mode(icode, 0));
  if (!insn_operand_accepts(icode, 2, op2, insn_operand_mode(icode, 2)))
    op2 = copy_to_mode_reg(insn_operand_mode(icode, 2), op2);
  if (!insn_operand_accepts(icode, 3, op3, insn_operand_mode(icode, 3)))
    op3 = copy_to_mode_reg(insn_operand_mode(icode, 3), op3);
  // The comparison is emitted after all operand loads and copies, since those could destroy the
  // condition before the move reads it.
  rtx comparison = compare_rtx_for_condition(op0, op1, code, is_unsigned, compare_mode,
                                             nullptr);
  // The comparison may come back folded or with another code, which the move pattern could not use
  // as intended.
  if (comparison->code != code)
    return nullptr;
  rtx pattern = generate_insn_4(icode, sub, comparison, op2, op3);
  if (!pattern)
    return nullptr;
  emit(pattern);
  if (sub != target)
    convert_move(target, sub, 0);
  return target;
}

rtx build_conditional_trap(rtx_code code, rtx op1, rtx op2, rtx trap_code)
{
  static int conditional_trap_code = -1;
  machine_mode mode = rtx_mode_of(op1);
  if (mode == VOIDmode || optab_insn_code(table_of(optab_cmp), mode) == NO_INSN_CODE)
    return nullptr;
  int trap = insn_code_by_name("conditional_trap", &conditional_trap_code);
  // The insns are built in a sequence of their own and returned as a SEQUENCE, so the caller
  // decides where to emit them. Every path after this point reaches finish_sequence, which
  // restores the outer chain.
  begin_sequence();
  rtx compare = generate_insn_2(optab_insn_code(table_of(optab_cmp), mode), op1, op2);
  if (compare)
    emit(compare);
  // The trap comparison is one shared rtx whose code is rewritten on each call, so it must be set
  // before the pattern is generated.
  trap_comparison_rtx->code = code;
  rtx insn = trap != NO_INSN_CODE ? generate_insn_2(trap, trap_comparison_rtx, trap_code)
                                  : nullptr;
  rtx result = nullptr;
  if (insn) {
    emit(insn);
    int count = 0;
    for (rtx i = current_first_insn(); i; i = insn_next(i))
      count++;
    rtx_vector *v = alloc_rtx_vector(count);
    count = 0;
    for (rtx i = current_first_insn(); i; i = insn_next(i))
      v->elem[count++] = i;
    result = make_rtx_E(SEQUENCE, VOIDmode, v);
  }
  finish_sequence();
  return result;
}

void emit_jump_through_address(rtx address)
{
  static int indirect_jump_code = -1;
  int icode = insn_code_by_name("indirect_jump", &indirect_jump_code);
  if (icode == NO_INSN_CODE)
    abort_here("optabs");
  if (!insn_operand_accepts(icode, 0, address, DImode))
    address = copy_to_mode_reg(DImode, address);
  rtx pattern = generate_insn_1(icode, address);
  if (!pattern)
    abort_here("optabs");
  emit_jump_insn_at_end(pattern);
  // The barrier records that control never falls through past the jump.
  emit_barrier_at_end();
}
