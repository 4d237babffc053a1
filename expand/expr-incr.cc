/* expand/expr-incr.cc: the increment and decrement operators.  A
   post-increment whose add insn accepts the place is queued on the
   increment queue (expr-queue.cc) so that the old value is used in place;
   other forms compute the new value in place or by an assignment. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

/* The pattern ICODE's operand N accepts X. */
static bool operand_ok_p(int icode, int n, rtx x)
{
  const operand_descriptor &d = insn_code_table[icode].operands[n];
  return !d.predicate || d.predicate(x, (machine_mode) d.mode);
}

static rtx generate_three(int icode, rtx a, rtx b, rtx c)
{
  typedef rtx (*three_operand_generator)(rtx, rtx, rtx);
  return ((three_operand_generator) insn_code_table[icode].generator)(a, b, c);
}

static bool decrement_code_p(int code)
{
  return code == PREDECREMENT_EXPR || code == POSTDECREMENT_EXPR;
}

/* The object, made safe to evaluate twice where the form needs it. */
static tree stabilized_object(tree incremented, int post)
{
  if (!post || incremented->code == BIT_FIELD_REF
      || (incremented->code == COMPONENT_REF
          && (tree_operand(incremented, 0)->code != INDIRECT_REF
              || tree_operand(incremented, 1)->decl.bit_field_flag)))
    incremented = make_reference_reusable(incremented);
  if (incremented->code == PREINCREMENT_EXPR || incremented->code == PREDECREMENT_EXPR)
    incremented = wrap_save_expr(incremented);
  return incremented;
}

/* The new value assigned to the object through an ordinary assignment. */
static rtx increment_by_assignment(tree exp, tree incremented, int post, int ignore)
{
  tree amount = tree_operand(exp, 1);
  tree value = build(decrement_code_p(exp->code) ? MINUS_EXPR : PLUS_EXPR, exp->type,
                     incremented, amount);
  while (incremented->code == NOP_EXPR || incremented->code == CONVERT_EXPR) {
    value = language_hooks->convert_to_type(incremented->type, value);
    incremented = tree_operand(incremented, 0);
  }
  return expand_assignment(incremented, value, !post && !ignore, 0);
}

/* A post-increment of a memory place whose add insn refuses memory: the
   value loaded, then the add and the store back queued. */
static rtx queue_memory_increment(int icode, machine_mode mode, rtx op0, rtx op1)
{
  rtx address = mem_address(op0);
  address = operand_is_general(address, mode) ? force_into_reg(DImode, address)
                                              : copy_to_new_reg(address);
  op0 = mem_with_equiv_address(op0, address);
  rtx temp = force_into_reg(rtx_mode_of(op0), op0);
  if (!operand_ok_p(icode, 2, op1))
    op1 = force_into_reg(mode, op1);
  enqueue_increment(op0, gen_move_insn(op0, temp));
  return enqueue_increment(temp, generate_three(icode, temp, temp, op1));
}

rtx expand_increment_or_decrement(tree exp, int post, int ignore)
{
  tree incremented = stabilized_object(tree_operand(exp, 0), post);
  machine_mode mode = type_mode(exp->type);
  bool bad_subreg = false;
  rtx last = current_last_insn();
  rtx op0 = expand_expr(incremented, nullptr, VOIDmode, MODIFIER_NORMAL);
  if (op0->code == SUBREG && op0->in_struct) {
    if (post)
      subreg_inner(op0) = copy_to_new_reg(subreg_inner(op0));
    else
      bad_subreg = true;
  } else if (op0->code == SUBREG && mode_bits(rtx_mode_of(op0)) < 64) {
    if (post)
      op0 = copy_to_new_reg(op0);
    else
      bad_subreg = true;
  }
  bool op0_is_copy = (op0->code == SUBREG || op0->code == REG) && last != current_last_insn();
  rtx op1 = expand_expr(tree_operand(exp, 1), nullptr, VOIDmode, MODIFIER_NORMAL);
  operation_table_id id = decrement_code_p(exp->code) ? optab_sub : optab_add;
  if (id == optab_sub && op1->code == CONST_INT) {
    id = optab_add;
    op1 = negate_const_int(mode, op1);
  }
  if (flag_trapv && !exp->type->f.unsigned_flag)
    id = id == optab_add ? optab_addv : optab_subv;
  optab_record *tab = operation_tables[id];
  int icode = optab_insn_code(tab, mode);
  bool have_insn = icode != NO_INSN_CODE;
  bool single_insn = !post && have_insn && operand_ok_p(icode, 0, op0)
                     && operand_ok_p(icode, 1, op0) && operand_ok_p(icode, 2, op1);
  if (op0_is_copy || (!post && !single_insn) || bad_subreg) {
    rtx value = increment_by_assignment(exp, incremented, post, ignore);
    return post ? op0 : value;
  }
  if (post && have_insn && operand_ok_p(icode, 0, op0) && operand_ok_p(icode, 1, op0)) {
    if (!operand_ok_p(icode, 2, op1))
      op1 = force_into_reg(mode, op1);
    return enqueue_increment(op0, generate_three(icode, op0, op0, op1));
  }
  if (post && have_insn && op0->code == MEM)
    return queue_memory_increment(icode, mode, op0, op1);
  rtx value, result;
  if (post) {
    value = result = copy_to_new_reg(op0);
  } else {
    value = op0;
    result = copy_rtx(op0);
  }
  rtx sum = expand_binop(mode, tab, value, op1, op0, exp->type->f.unsigned_flag,
                         method_library_widen);
  if (sum != op0)
    emit_move_insn(op0, sum);
  return result;
}
