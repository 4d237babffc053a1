/* expand/optabs-binop.cc: two-operand operations through the operation
   tables: a pattern in the mode, a widening multiply, a pattern in a wider
   mode, a library call, a library call in a wider mode. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/flag-options.h"
#include "base/base.h"
#include <utility>

static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

static bool shift_code_p(int code)
{
  return code == ASHIFT || code == ASHIFTRT || code == LSHIFTRT || code == ROTATE
         || code == ROTATERT;
}

static bool commutative_table_p(optab_record *table)
{
  return rtx_class(table->code) == 'c' || table == table_of(optab_smul_widen)
         || table == table_of(optab_umul_widen) || table == table_of(optab_smul_highpart)
         || table == table_of(optab_umul_highpart);
}

/* The classes that widen: integer, float and complex float. */
static bool widening_class_p(mode_class_kind cls)
{
  return cls == MODE_CLASS_INT || cls == MODE_CLASS_FLOAT || cls == MODE_CLASS_COMPLEX_FLOAT;
}

static optab_record *widening_multiply_table(int is_unsigned)
{
  return table_of(is_unsigned ? optab_umul_widen : optab_smul_widen);
}

/* The operations whose low part in a narrower mode does not depend on the
   operands' upper bits. */
static bool no_extend_table_p(optab_record *table)
{
  return table == table_of(optab_ior) || table == table_of(optab_and)
         || table == table_of(optab_xor) || table == table_of(optab_add)
         || table == table_of(optab_sub) || table == table_of(optab_mul)
         || table == table_of(optab_ashl);
}

/* A constant that costs more than one insn as an operand of CODE is
   forced into a register while subexpressions are kept. */
static rtx force_expensive_constant(machine_mode mode, rtx x, rtx_code code)
{
  if (constant_rtx_p(x) && keep_subexpressions_p()
      && expression_cost_estimate(x, code) > 4)
    return force_into_reg(mode, x);
  return x;
}

/* Operand X fitted to operand N of ICODE, whose mode is PMODE. */
static rtx fit_pattern_operand(int icode, int n, machine_mode pmode, rtx x,
                               machine_mode mode, int is_unsigned)
{
  if (pmode == VOIDmode)
    return x;
  machine_mode old_mode = rtx_mode_of(x) != VOIDmode ? rtx_mode_of(x) : mode;
  if (rtx_mode_of(x) != pmode && old_mode != pmode)
    x = convert_rtx_between_modes(pmode, old_mode, x, is_unsigned);
  if (!insn_operand_accepts(icode, n, x, pmode))
    x = copy_to_mode_reg(pmode, x);
  return x;
}

/* The direct way: the pattern ICODE of MODE.  Sets *RETRY when the pattern's
   sequence cannot carry a truthful note (expand again without target). */
static rtx binop_by_pattern(machine_mode mode, optab_record *table, int icode, rtx op0,
                            rtx op1, rtx target, int is_unsigned, bool commutative,
                            rtx last, bool *retry)
{
  machine_mode mode0 = insn_operand_mode(icode, 1), mode1 = insn_operand_mode(icode, 2);
  rtx temp = target ? target : gen_reg_rtx(mode);
  if (commutative && rtx_mode_of(op0) != mode0 && rtx_mode_of(op1) != mode1
      && rtx_mode_of(op0) == mode1 && rtx_mode_of(op1) == mode0)
    std::swap(op0, op1);
  rtx xop0 = fit_pattern_operand(icode, 1, mode0, op0, mode, is_unsigned);
  rtx xop1 = fit_pattern_operand(icode, 2, mode1, op1, mode, is_unsigned);
  if (!insn_operand_accepts(icode, 0, temp, mode))
    temp = gen_reg_rtx(mode);
  rtx pattern = generate_insn_3(icode, temp, xop0, xop1);
  if (!pattern) {
    truncate_chain_after(last);
    return nullptr;
  }
  if (pattern->code == SEQUENCE
      && !note_operation_equivalence(pattern, temp, (rtx_code) table->code, xop0, xop1)) {
    truncate_chain_after(last);
    *retry = true;
    return nullptr;
  }
  emit(pattern);
  return temp;
}

/* The value TEMP of mode WIDE handed back in MODE (after a wider-mode pattern or routine). */
static rtx narrow_result(machine_mode mode, rtx temp, rtx target, int is_unsigned,
                         bool convert_by_move)
{
  if (mode_class(mode) == MODE_CLASS_INT)
    return gen_lowpart(mode, temp);
  if (!convert_by_move)
    return convert_rtx_to_mode(mode, temp, is_unsigned);
  if (!target)
    target = gen_reg_rtx(mode);
  convert_move(target, temp, 0);
  return target;
}

/* The operation in the wider mode WIDE by INNER, operands widened. */
static rtx binop_in_wider_mode(machine_mode mode, machine_mode wide, optab_record *table,
                               rtx op0, rtx op1, rtx target, int is_unsigned,
                               expansion_method inner)
{
  bool no_extend = mode_class(mode) == MODE_CLASS_INT && no_extend_table_p(table);
  rtx xop0 = widen_operand_to(op0, wide, mode, is_unsigned, no_extend);
  rtx xop1 = widen_operand_to(op1, wide, mode, is_unsigned,
                              no_extend && table != table_of(optab_ashl));
  rtx temp = expand_binop(wide, table, xop0, xop1, nullptr, is_unsigned, inner);
  return temp ? narrow_result(mode, temp, target, is_unsigned, true) : nullptr;
}

/* The fallback: the table's routine for MODE, as a library-call block. */
static rtx binop_by_library(machine_mode mode, optab_record *table, rtx op0, rtx op1,
                            int is_unsigned)
{
  begin_sequence();
  rtx count = op1;
  machine_mode count_mode = mode;
  if (shift_code_p(table->code)) {
    count = convert_rtx_to_mode(word_machine_mode, op1, 1);
    count_mode = word_machine_mode;
  }
  if (rtx_mode_of(op0) != VOIDmode && rtx_mode_of(op0) != mode)
    op0 = convert_rtx_to_mode(mode, op0, is_unsigned);
  rtx value = emit_library_call_with_value(optab_library_symbol(table, mode), nullptr,
                                           LIBCALL_CONST, mode, 2, op0, (int) mode, count,
                                           (int) count_mode);
  rtx insns = current_first_insn();
  finish_sequence();
  rtx target = gen_reg_rtx(mode);
  emit_operation_library_call(table, mode, insns, target, value,
                              make_rtx_ee((rtx_code) table->code, mode, op0, op1));
  return target;
}

/* Operands made safe, a constant subtrahend negated, costly
   constants forced, commutative operands ordered. */
static void prepare_binop_operands(machine_mode mode, optab_record **table, rtx *op0,
                                   rtx *op1, rtx *target)
{
  *op0 = shield_from_increment_queue(*op0, 0);
  *op1 = shield_from_increment_queue(*op1, 0);
  if (*target)
    *target = shield_from_increment_queue(*target, 1);
  if (flag_force_mem) {
    *op0 = load_mem_into_reg(*op0);
    *op1 = load_mem_into_reg(*op1);
  }
  if (*table == table_of(optab_sub) && (*op1)->code == CONST_INT) {
    *op1 = negate_value(mode, *op1);
    *table = table_of(optab_add);
  }
  rtx_code code = (rtx_code) (*table)->code;
  *op0 = force_expensive_constant(mode, *op0, code);
  if (!shift_code_p(code))
    *op1 = force_expensive_constant(mode, *op1, code);
  if (!commutative_table_p(*table))
    return;
  rtx t = *target, a = *op0, b = *op1;
  bool swap = a->code == CONST_INT;
  if (!swap && (!t || t->code == REG))
    swap = (b->code == REG && a->code != REG) || (t && t == b);
  else if (!swap)
    swap = rtx_equal_p(b, t);
  if (swap)
    std::swap(*op0, *op1);
}

/* Whether the wider mode W can serve: the pattern search (FOR_LIBRARY false)
   takes a pattern in W or, for a multiply, a widening multiply into the
   mode above W; the late search takes a pattern or, when INNER allows library
   calls, a routine in W. */
static bool wider_mode_qualifies(optab_record *table, machine_mode w, int is_unsigned,
                                 bool for_library, expansion_method inner)
{
  if (optab_insn_code(table, w) != NO_INSN_CODE)
    return true;
  if (for_library)
    return inner == method_library && optab_library_symbol(table, w);
  return table == table_of(optab_mul) && mode_wider(w) != VOIDmode
         && optab_insn_code(widening_multiply_table(is_unsigned), mode_wider(w))
                != NO_INSN_CODE;
}

/* Widening: the operation in each qualifying wider mode in
   turn, what a failed attempt emitted discarded. */
static rtx binop_in_wider_modes(machine_mode mode, optab_record *table, rtx op0, rtx op1,
                                rtx target, int is_unsigned, bool for_library,
                                expansion_method inner, rtx last)
{
  for (machine_mode w = mode_wider(mode); w != VOIDmode; w = mode_wider(w)) {
    if (!wider_mode_qualifies(table, w, is_unsigned, for_library, inner))
      continue;
    rtx temp = binop_in_wider_mode(mode, w, table, op0, op1, target, is_unsigned, inner);
    if (temp)
      return temp;
    truncate_chain_after(last);
  }
  return nullptr;
}

/* The series of strategies: the pattern, a widening multiply, wider
   patterns, the open-coded multi-word and complex operations, the
   library routine, wider modes with routines. */
rtx expand_binop(machine_mode mode, optab_record *table, rtx op0, rtx op1, rtx target,
                 int is_unsigned, expansion_method method)
{
  mode_class_kind cls = mode_class(mode);
  rtx entry_last = current_last_insn();
  prepare_binop_operands(mode, &table, &op0, &op1, &target);
  bool commutative = commutative_table_p(table);
  rtx last = current_last_insn();
  int icode = optab_insn_code(table, mode);
  if (method != method_must_widen && icode != NO_INSN_CODE) {
    bool retry = false;
    rtx temp = binop_by_pattern(mode, table, icode, op0, op1, target, is_unsigned,
                                commutative, last, &retry);
    if (retry)
      return expand_binop(mode, table, op0, op1, nullptr, is_unsigned, method);
    if (temp)
      return temp;
  }
  optab_record *widen = widening_multiply_table(is_unsigned);
  machine_mode wider = mode_wider(mode);
  if (table == table_of(optab_mul) && wider != VOIDmode
      && optab_insn_code(widen, wider) != NO_INSN_CODE) {
    rtx temp = expand_binop(wider, widen, op0, op1, nullptr, is_unsigned, method_direct);
    if (temp)
      return narrow_result(mode, temp, nullptr, is_unsigned, false);
  }
  if (widening_class_p(cls) && method != method_direct && method != method_library) {
    rtx temp = binop_in_wider_modes(mode, table, op0, op1, target, is_unsigned, false,
                                    method_direct, last);
    if (temp)
      return temp;
  }
  expansion_method next_method =
      method == method_library || method == method_library_widen ? method_widen : method;
  if (rtx temp = expand_multiword_binop(mode, table, op0, op1, target, is_unsigned,
                                        next_method, last))
    return temp;
  if (cls == MODE_CLASS_COMPLEX_FLOAT || cls == MODE_CLASS_COMPLEX_INT)
    if (rtx temp = expand_complex_binop(mode, table, op0, op1, target, is_unsigned, method))
      return temp;
  if (optab_library_symbol(table, mode)
      && (method == method_library || method == method_library_widen))
    return binop_by_library(mode, table, op0, op1, is_unsigned);
  truncate_chain_after(last);
  if (method != method_widen && method != method_library_widen && method != method_must_widen) {
    truncate_chain_after(entry_last);
    return nullptr;
  }
  expansion_method inner = method == method_library_widen ? method_library : method_direct;
  if (widening_class_p(cls)) {
    rtx temp = binop_in_wider_modes(mode, table, op0, op1, target, is_unsigned, true, inner,
                                    last);
    if (temp)
      return temp;
  }
  truncate_chain_after(entry_last);
  return nullptr;
}

rtx expand_simple_binop(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target,
                        int is_unsigned, expansion_method method)
{
  optab_record *table = optab_by_rtx_code[code];
  if (!table || code == UNKNOWN)
    abort_here("optabs");
  return expand_binop(mode, table, op0, op1, target, is_unsigned, method);
}

rtx expand_binop_either_sign(machine_mode mode, optab_record *unsigned_table,
                             optab_record *signed_table, rtx op0, rtx op1, rtx target,
                             int is_unsigned, expansion_method method)
{
  optab_record *direct = is_unsigned ? unsigned_table : signed_table;
  rtx temp = expand_binop(mode, direct, op0, op1, target, is_unsigned, method_direct);
  if (temp || method == method_direct)
    return temp;
  /* A private copy of the signed table without this mode's entry: only
     wider signed modes can serve. */
  optab_record wide = *signed_table;
  wide.per_mode_entries[mode].mode_insn_code = NO_INSN_CODE;
  wide.per_mode_entries[mode].library_symbol = nullptr;
  temp = expand_binop(mode, &wide, op0, op1, target, is_unsigned, method_widen);
  if (!temp && is_unsigned)
    temp = expand_binop(mode, unsigned_table, op0, op1, target, is_unsigned, method_widen);
  if (temp || method == method_widen)
    return temp;
  temp = expand_binop(mode, direct, op0, op1, target, is_unsigned, method_library);
  if (temp || method == method_library)
    return temp;
  temp = expand_binop(mode, &wide, op0, op1, target, is_unsigned, method);
  if (temp)
    return temp;
  return is_unsigned ? expand_binop(mode, unsigned_table, op0, op1, target, is_unsigned,
                                    method)
                     : nullptr;
}

rtx widen_operand_to(rtx op, machine_mode mode, machine_mode old_mode, int is_unsigned,
                     int no_extend)
{
  if (no_extend && rtx_mode_of(op) == VOIDmode)
    return op;
  /* A promoted SUBREG ("/s") whose extension ("/u") matches is already
     extended in its register. */
  if (!no_extend
      || (op->code == SUBREG && op->in_struct && op->unchanging == (is_unsigned != 0)))
    return convert_rtx_between_modes(mode, old_mode, op, is_unsigned);
  if (mode_bytes(mode) > mode_bytes(word_machine_mode)) {
    rtx reg = gen_reg_rtx(mode);
    emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, reg));
    emit_move_insn(gen_lowpart(rtx_mode_of(op), reg), op);
    return reg;
  }
  return gen_rtx_SUBREG(mode, force_into_reg(rtx_mode_of(op), op), 0);
}
