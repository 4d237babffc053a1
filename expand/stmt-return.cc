/* expand/stmt-return.cc: return statements (the jump to the function's
   return point, the return value put into the result's RTL) and self
   calls in tail position turned into jumps. */
#include "expand/expand-internal.h"

#include "base/base.h"

/* ---- Return points ---- */

/* The jump of a return to LABEL at the function's end. */
static void jump_to_end_label(rtx label, rtx last_insn)
{
  discard_pending_stack_adjust();
  flush_pending_stack_adjust();
  forget_last_expression();
  expand_goto_internal(nullptr, label, last_insn);
}

void jump_to_return_point(rtx last_insn)
{
  function_record *f = current_function_record;
  rtx end_label = f->cleanup_point_label ? f->cleanup_point_label : f->return_point_label;
  if (!end_label)
    end_label = f->return_point_label = new_code_label();
  jump_to_end_label(end_label, last_insn);
}

void expand_valueless_return(void)
{
  rtx last = current_last_insn();
  clobber_return_registers();
  jump_to_return_point(last);
}

/* The jump goes past the function end's copy of the result into the
   return registers (and past its clobbers of them), which would overwrite
   the values loaded; the stack restores of the contours left are emitted
   as for any return. */
void expand_return_of_loaded_registers(void)
{
  function_record *f = current_function_record;
  rtx last = current_last_insn();
  if (!f->loaded_return_label)
    f->loaded_return_label = new_code_label();
  jump_to_end_label(f->loaded_return_label, last);
}

static tree result_decl(void)
{
  return current_function_record->declaration->decl.result;
}

void expand_return_of_value(rtx value)
{
  rtx last = current_last_insn();
  tree result = result_decl();
  rtx r = result->decl.rtl;
  if (r != value) {
    if (r->code == PARALLEL)
      emit_group_load(r, value, type_size_bytes_int(result->type));
    else
      emit_move_insn(r, value);
  }
  jump_to_return_point(last);
}

int falls_through_at_end_p(void)
{
  rtx insn = current_last_insn();
  while (insn && insn->code == NOTE)
    insn = insn_prev(insn);
  return insn && insn->code != BARRIER;
}

/* ---- Return statements ---- */

/* The value a return expression gives, or null. */
static tree returned_value(tree exp)
{
  if (exp->code == RESULT_DECL)
    return exp;
  if ((exp->code == MODIFY_EXPR || exp->code == INIT_EXPR)
      && tree_operand(exp, 0)->code == RESULT_DECL)
    return tree_operand(exp, 1);
  if (exp->type && exp->type->code == VOID_TYPE)
    return exp;
  return nullptr;
}

/* The return of ARM, one arm of a conditional, as its own return. */
static void expand_return_of_arm(tree arm)
{
  tree fn = current_function_record->declaration;
  tree exp = build(MODIFY_EXPR, fn->type->type, fn->decl.result, arm);
  exp->f.side_effects_flag = 1;
  expand_return(exp);
}

/* Under optimisation a returned conditional with a call arm becomes two
   returns, so that each call may be a tail call. */
static bool distribute_over_conditional(tree value)
{
  function_record *f = current_function_record;
  if (!optimization_level || !value || value->code != COND_EXPR || f->frame_end_offset != 0
      || (tree_operand(value, 1)->code != CALL_EXPR
          && tree_operand(value, 2)->code != CALL_EXPR))
    return false;
  rtx label = new_code_label();
  do_jump(tree_operand(value, 0), label, nullptr);
  enter_conditional_cleanup_zone();
  expand_return_of_arm(tree_operand(value, 1));
  emit_label_at_end(label);
  expand_return_of_arm(tree_operand(value, 2));
  leave_conditional_cleanup_zone();
  return true;
}

/* The narrowest integer mode of at least BYTES bytes. */
static machine_mode integer_mode_holding(int64_t bytes)
{
  for (machine_mode m = mode_class_narrowest[MODE_CLASS_INT]; m != VOIDmode; m = mode_wider(m))
    if (mode_bytes(m) >= bytes)
      return m;
  abort_with_location("stmt", __LINE__, "expand_return");
}

/* An aggregate returned in registers is copied field by field into word
   pseudos, which then form the register the value is returned in. */
static void return_aggregate_in_registers(tree value, rtx r)
{
  int64_t bytes = type_size_bytes_int(value->type);
  if (bytes == 0) {
    expand_valueless_return();
    return;
  }
  int n_regs = (int) ((bytes + 7) / 8);
  unsigned bitsize = value->type->typ.align < 64 ? value->type->typ.align : 64;
  rtx *words = (rtx *) calloc_or_exit(n_regs, sizeof(rtx));
  rtx source = expand_expr(value, nullptr, VOIDmode, MODIFIER_NORMAL);
  rtx dst = nullptr, src = nullptr;
  for (int64_t pos = 0; pos < bytes * 8; pos += bitsize) {
    if (pos % 64 == 0) {
      dst = words[pos / 64] = gen_reg_rtx(word_machine_mode);
      emit_move_insn(dst, const0_rtx());
      src = operand_subword_force(source, (int) (pos / 64), BLKmode);
    }
    rtx bits = extract_bit_field(src, bitsize, (unsigned) (pos % 64), 1, nullptr,
                                 word_machine_mode, word_machine_mode, 64);
    store_bit_field(dst, bitsize, (unsigned) (pos % 64), word_machine_mode, bits, 64);
  }
  machine_mode mode = integer_mode_holding(bytes);
  set_rtx_mode(r, mode);
  machine_mode reg_mode = mode_bytes(mode) < 8 ? word_machine_mode : mode;
  rtx reg = gen_reg_rtx(reg_mode);
  flush_increment_queue();
  for (int i = 0; i < n_regs; i++)
    emit_move_insn(operand_subword(reg, i, 0, reg_mode), words[i]);
  free(words);
  if (mode != reg_mode)
    reg = gen_lowpart(mode, reg);
  expand_return_of_value(reg);
}

void expand_return(tree exp)
{
  tree fn = current_function_record->declaration;
  if (fn->type->type->code == VOID_TYPE) {
    expand_expr(exp, nullptr, VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
    expand_valueless_return();
    return;
  }
  if (exp == error_mark_node()) {
    expand_valueless_return();
    return;
  }
  tree value = returned_value(exp);
  if (distribute_over_conditional(value))
    return;
  rtx r = fn->decl.result->decl.rtl;
  if (value && type_mode(value->type) == BLKmode && r->code == REG) {
    return_aggregate_in_registers(value, r);
  } else if (value && value->type->code != VOID_TYPE
             && (r->code == REG || r->code == PARALLEL)) {
    tree type = fn->decl.result->type;
    tree const_type = type_variant_with_quals(type, type_qualifiers(type) | TYPE_QUAL_CONST);
    rtx temp = allocate_temp_for_type(const_type, 0, 0, 1);
    rtx v = expand_expr(value, temp, rtx_mode_of(temp), MODIFIER_NORMAL);
    v = load_mem_into_reg(v);
    flush_increment_queue();
    expand_return_of_value(v);
  } else {
    expand_expr(exp, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
    expand_return_of_value(r);
  }
}

/* ---- Tail recursion ---- */

/* The arguments match the parameters in number and type, and every
   parameter lives in a register. */
static bool tail_arguments_match_p(tree arguments, tree parameters, int *count)
{
  tree a = arguments, p = parameters;
  int n = 0;
  for (; a && p; a = a->chain, p = p->chain, n++) {
    if (a->list.value->type->typ.main_variant != p->type->typ.main_variant)
      return false;
    if (!p->decl.rtl || p->decl.rtl->code != REG || decl_mode(p) == BLKmode)
      return false;
  }
  *count = n;
  return !a && !p;
}

/* Stores VALUE, the argument of type TYPE, into the parameter P. */
static void store_tail_argument(tree p, rtx value, tree type)
{
  rtx home = p->decl.rtl;
  if (rtx_mode_of(home) == rtx_mode_of(value)) {
    emit_move_insn(home, value);
    return;
  }
  int is_unsigned = type->f.unsigned_flag;
  if (decl_mode(p) != rtx_mode_of(home)) {
    rtx tmp = gen_reg_rtx(decl_mode(p));
    convert_move(tmp, value, is_unsigned);
    value = tmp;
  }
  convert_move(home, value, is_unsigned);
}

int store_tail_recursion_arguments(tree arguments, tree parameters)
{
  int count;
  if (!tail_arguments_match_p(arguments, parameters, &count))
    return 0;
  rtx *values = (rtx *) calloc_or_exit(count ? count : 1, sizeof(rtx));
  int i = 0;
  for (tree a = arguments; a; a = a->chain)
    values[i++] = expand_expr(a->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
  /* A value read through a queued post-increment is taken now: the
     increments are emitted before the parameters are assigned, and a
     later increment of a parameter must not overwrite its new value. */
  for (i = 0; i < count; i++)
    if (queued_subexpression_p(values[i]))
      values[i] = copy_to_new_reg(shield_from_increment_queue(values[i], 0));
  flush_increment_queue();
  /* A value that reads an earlier parameter is taken before that
     parameter changes. */
  i = 0;
  for (tree a = arguments; a; a = a->chain, i++) {
    int j = 0;
    for (tree p = parameters; j < i; p = p->chain, j++)
      if (rtx_mentioned_in_p(p->decl.rtl, values[i])) {
        values[i] = copy_to_new_reg(values[i]);
        break;
      }
  }
  i = 0;
  tree a = arguments;
  for (tree p = parameters; p; p = p->chain, a = a->chain, i++)
    store_tail_argument(p, values[i], a->list.value->type);
  free(values);
  release_level_temp_slots();
  return 1;
}

int turn_tail_recursion_into_jump(tree arguments, rtx last_insn)
{
  function_record *f = current_function_record;
  if (!store_tail_recursion_arguments(arguments, f->declaration->decl.arguments))
    return 0;
  if (!f->tail_call_label) {
    f->tail_call_label = new_code_label();
    emit_label_following(f->tail_call_label, f->tail_call_reentry);
  }
  flush_increment_queue();
  expand_goto_internal(nullptr, f->tail_call_label, last_insn);
  emit_barrier_at_end();
  return 1;
}
