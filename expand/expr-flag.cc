/* expand/expr-flag.cc: a comparison tree's value (0 or 1) computed into a
   register without a jump: single-bit tests and store-flag insns. */
#include <utility>
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

// Turns a comparison into a 0 or 1 value, trying the cheapest form first. The main function
// normalises the comparison: it strips a leading "not", drops conversions that keep the mode, and
// moves a constant to the right. A test of one bit then becomes a shift and a mask. Other
// comparisons use a store-flag insn, with a conditional jump over a move as the last resort. A
// null result tells the caller to expand the comparison some other way.
static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

/* The operand without conversions that keep its mode. */
static tree strip_same_mode_conversions(tree t)
{
  // The erroneous node is checked before its type is read, and stops the walk.
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR)
         && tree_operand(t, 0) != error_mark_node()
         && type_mode(tree_operand(t, 0)->type) == type_mode(t->type))
    t = tree_operand(t, 0);
  return t;
}

/* The base-2 logarithm of mask T within PRECISION bits, or -1 when T is
   not a power of two there. */
static int mask_bit_number(tree t, int precision)
{
  if (t->code != INTEGER_CST)
    return -1;
  if (precision > 64)
    return int_cst_exact_log2(t);
  uint64_t low = int_cst_low(t);
  // The mask drops copies of the sign: -128 with precision 8 becomes 0x80, bit 7. At precision 64
  // the shift would be undefined, hence the condition.
  if (precision < 64)
    low &= ((uint64_t) 1 << precision) - 1;
  // low & (low - 1) removes the lowest set bit, so 8 passes as bit 3 and 12 leaves 8 and fails.
  // Zero is ruled out because __builtin_ctzll is undefined for it.
  if (low == 0 || (low & (low - 1)) != 0)
    return -1;
  return __builtin_ctzll(low);
}

/* The rtx code of comparison EXP; *ARG1 becomes zero for the comparisons
   against 1 and -1 that are rewritten. */
static rtx_code store_flag_code(tree exp, tree *arg1, int is_unsigned)
{
  // Comparing with zero is often cheaper, so x < 1 becomes x <= 0 and x >= 1 becomes x > 0. The
  // rewrites against -1 hold for signed operands only: unsigned, all ones is the largest value.
  bool one = int_cst_one_p(*arg1) != 0, all_ones = integer_all_onesp(*arg1);
  switch (exp->code) {
  case EQ_EXPR: return EQ;
  case NE_EXPR: return NE;
  case LT_EXPR:
    if (one) { *arg1 = standard_nodes[SN_INTEGER_ZERO]; return is_unsigned ? LEU : LE; }
    return is_unsigned ? LTU : LT;
  case LE_EXPR:
    if (!is_unsigned && all_ones) { *arg1 = standard_nodes[SN_INTEGER_ZERO]; return LT; }
    return is_unsigned ? LEU : LE;
  case GT_EXPR:
    if (!is_unsigned && all_ones) { *arg1 = standard_nodes[SN_INTEGER_ZERO]; return GE; }
    return is_unsigned ? GTU : GT;
  case GE_EXPR:
    if (one) { *arg1 = standard_nodes[SN_INTEGER_ZERO]; return is_unsigned ? GTU : GT; }
    return is_unsigned ? GEU : GE;
  case UNORDERED_EXPR: return UNORDERED;
  case ORDERED_EXPR: return ORDERED;
  case UNLT_EXPR: return UNLT;
  case UNLE_EXPR: return UNLE;
  case UNGT_EXPR: return UNGT;
  case UNGE_EXPR: return UNGE;
  case UNEQ_EXPR: return UNEQ;
  default: abort_here("expr");
  }
}

/* (X & 2^N) ==/!= 0 as a shift and an AND. */
static rtx single_bit_test(tree arg0, rtx_code code, int invert, rtx target, machine_mode mode,
                           machine_mode operand_mode, tree type)
{
  tree inner = tree_operand(arg0, 0);
  int precision = type->typ.precision;
  int bitnum = mask_bit_number(tree_operand(arg0, 1), precision);
  // A constant shift inside the test is folded into the bit number: (x >> 3) & 4 tests bit 2 + 3 =
  // 5 of x. The sum must stay below the precision, or the test would name a bit that x does not
  // have.
  if (inner->code == RSHIFT_EXPR && tree_operand(inner, 1)->code == INTEGER_CST
      && int_cst_high(tree_operand(inner, 1)) == 0 && bitnum < precision
      && int_cst_low(tree_operand(inner, 1)) < (uint64_t) (precision - bitnum)) {
    bitnum += (int) int_cst_low(tree_operand(inner, 1));
    inner = tree_operand(inner, 0);
  }
  rtx subtarget = subtarget_or_null(target);
  // The target can hold intermediate values only if it has the operand's mode and computing INNER
  // does not depend on it.
  if (!subtarget || rtx_mode_of(subtarget) != operand_mode || !safe_from_p(subtarget, inner, 1))
    subtarget = nullptr;
  rtx op0 = expand_expr(inner, subtarget, VOIDmode, MODIFIER_NORMAL);
  if (bitnum != 0)
    op0 = expand_shift(RSHIFT_EXPR, operand_mode, op0, size_int(bitnum), subtarget, 1);
  // The conversion follows the shift, because a narrower result mode could otherwise cut off the
  // tested bit.
  if (mode != operand_mode) {
    op0 = convert_rtx_to_mode(mode, op0, 1);
    subtarget = nullptr;        /* it has the operand mode */
  }
  // The tested bit now stands at bit 0, and "equal to zero" wants its opposite. For (x & 8) == 0
  // with x = 8, the shift gives 1 and the XOR 0. An outer "not" cancels this, or asks for it with
  // NE.
  if ((code == EQ && !invert) || (code == NE && invert))
    op0 = expand_binop(mode, table_of(optab_xor), op0, const1_rtx(), subtarget, 1,
                       method_library_widen);
  // An unsigned shift of the top bit leaves only that bit, so the mask is needed just for lower
  // ones.
  if (bitnum != precision - 1)
    op0 = expand_bitwise_and(mode, op0, const1_rtx(), subtarget);
  return op0;
}

/* Forms that need no store-flag insn. */
static bool cheap_form_exists(rtx_code code, tree arg1, int only_cheap, machine_mode operand_mode,
                              tree type)
{
  bool zero = int_cst_zero_p(arg1);
  // x < 0 is the sign bit itself, available by a shift.
  if (code == LT && zero)
    return true;
  if (!only_cheap && code == GE && zero)
    return true;
  return branch_cost_units >= 0 && !only_cheap && (code == EQ || code == NE)
         && type->code != REAL_TYPE
         && (optab_insn_code(table_of(optab_abs), operand_mode) != NO_INSN_CODE
             || optab_insn_code(table_of(optab_ffs), operand_mode) != NO_INSN_CODE);
}

/* The comparison by a compare, one conditional jump and two moves. */
static rtx store_flag_by_jump(rtx target, rtx_code code, rtx op0, rtx op1, int invert,
                              machine_mode operand_mode, int is_unsigned)
{
  // The target is written before the operands are compared, so it must not occur in them.
  if (target->code != REG || rtx_mentioned_in_p(target, op0) || rtx_mentioned_in_p(target, op1))
    target = gen_reg_rtx(rtx_mode_of(target));
  // The first move assumes that the comparison holds; the jump then skips the second move, which
  // corrects the value if it does not.
  emit_move_insn(target, invert ? const0_rtx() : const1_rtx());
  rtx result = compare_rtx_for_condition(op0, op1, code, is_unsigned, operand_mode, nullptr);
  // The comparison was decided at compile time, so the answer is returned as a constant and no
  // jump is needed.
  if (result->code == CONST_INT)
    return (result == const0_rtx()) != (invert != 0) ? const0_rtx() : const1_rtx();
  branch_emitter_fn emitter = branch_emitter_table[result->code];
  if (!emitter)
    abort_here("expr");
  rtx label = new_code_label();
  emit_jump_insn_at_end(emitter(label));
  emit_move_insn(target, invert ? const1_rtx() : const0_rtx());
  emit_label_at_end(label);
  return target;
}

static rtx copy_if_queued(rtx x)
{
  return queued_subexpression_p(x) ? copy_rtx(x) : x;
}

rtx do_store_flag(tree exp, rtx target, machine_mode mode, int only_cheap)
{
  int invert = 0;
  if (exp->code == TRUTH_NOT_EXPR) {
    invert = 1;
    exp = tree_operand(exp, 0);
  }
  tree arg0 = tree_operand(exp, 0), arg1 = tree_operand(exp, 1);
  if (arg0 == error_mark_node() || arg1 == error_mark_node())
    return const0_rtx();
  // Type and signedness are taken before the conversions are stripped, as the comparison is made
  // in the type the operands were converted to.
  tree type = arg0->type;
  machine_mode operand_mode = type_mode(type);
  int is_unsigned = type->f.unsigned_flag;
  if (operand_mode == BLKmode)
    return nullptr;
  arg0 = strip_same_mode_conversions(arg0);
  arg1 = strip_same_mode_conversions(arg1);
  rtx_code code = store_flag_code(exp, &arg1, is_unsigned);
  if (arg0->code == REAL_CST || arg0->code == INTEGER_CST) {
    // Swapping operands mirrors the code: 5 < x becomes x > 5, while EQ and NE stay as they are.
    std::swap(arg0, arg1);
    code = swap_condition(code);
  }
  if ((code == EQ || code == NE) && arg0->code == BIT_AND_EXPR && int_cst_zero_p(arg1)
      && mask_bit_number(tree_operand(arg0, 1), type->typ.precision) >= 0)
    return single_bit_test(arg0, code, invert, target, mode, operand_mode, type);
  if (!comparison_supported_p(code, operand_mode, purpose_store_flag))
    return nullptr;
  int icode = store_flag_insn_table[code];
  // Under only_cheap an insn whose result has another mode counts as missing, since it would need
  // a conversion as well.
  if ((icode == NO_INSN_CODE || (only_cheap && insn_operand_mode(icode, 0) != mode))
      && !cheap_form_exists(code, arg1, only_cheap, operand_mode, type))
    return nullptr;
  rtx subtarget = subtarget_or_null(target);
  // ARG0 may be computed in the target only if evaluating ARG1 afterwards does not use it.
  if (!subtarget || rtx_mode_of(subtarget) != operand_mode || !safe_from_p(subtarget, arg1, 1))
    subtarget = nullptr;
  // Each null return lies above this point, so a refusal leaves no insns behind.
  rtx op0 = expand_expr(arg0, subtarget, VOIDmode, MODIFIER_NORMAL);
  rtx op1 = expand_expr(arg1, nullptr, VOIDmode, MODIFIER_NORMAL);
  if (!target)
    target = gen_reg_rtx(mode);
  // Operands with queued parts are passed as copies, so that the originals are still intact for
  // the jump form if this attempt fails.
  rtx result = emit_flag_from_comparison(target, code, copy_if_queued(op0), copy_if_queued(op1),
                                         operand_mode, is_unsigned, 1);
  if (result) {
    // The flag is 0 or 1, so an XOR with 1 gives its negation.
    if (invert)
      result = expand_binop(mode, table_of(optab_xor), result, const1_rtx(), result, 0,
                            method_library_widen);
    return result;
  }
  return store_flag_by_jump(target, code, op0, op1, invert, operand_mode, is_unsigned);
}
