/* expand/calls.cc: call expansion: the properties of a call from its
   callee's declaration, type and name, and expand_call itself with its
   sibling-call and tail-recursion alternatives. */
#include <alloca.h>
#include <cstring>

#include "expand/expand-internal.h"
#include "base/base.h"
#include "tree/tree.h"

/* How many expand_calls are active (only the outermost may get sibling
   or tail-recursion alternatives). */
static int nested_call_count;

int call_flags_of_decl_or_type(tree exp)
{
  int flags = 0;
  tree type = exp;
  if (decl_p(exp)) {
    if (exp->decl.malloc_flag)
      flags |= CALL_MALLOC;
    if (exp->decl.pure_flag)
      flags |= CALL_PURE | CALL_LIBCALL_BLOCK;
    if (exp->f.nothrow_flag)
      flags |= CALL_NOTHROW;
    type = exp->type;
  }
  if (exp->f.readonly_flag && !exp->f.volatile_flag)
    flags |= CALL_CONST | CALL_LIBCALL_BLOCK;
  if (exp->f.volatile_flag)
    flags |= CALL_NORETURN;
  (void) type;                  /* no C type returns with the stack depressed */
  return flags;
}

/* The exec forms: exec, l or v, then nothing or a final p or e. */
static bool exec_name_p(const char *rest)
{
  if (strncmp(rest, "exec", 4) != 0 || (rest[4] != 'l' && rest[4] != 'v'))
    return false;
  return rest[5] == 0 || ((rest[5] == 'p' || rest[5] == 'e') && rest[6] == 0);
}

/* The name-implied bits of REST (the name without its prefix). */
static int flags_of_name_rest(const char *rest, bool two_underscores, bool returns_pointer)
{
  static const char *const twice[] = {"setjmp", "setjmp_syscall", "sigsetjmp", "savectx"};
  for (const char *w : twice)
    if (!strcmp(rest, w))
      return CALL_RETURNS_TWICE;
  if (!strcmp(rest, "siglongjmp"))
    return CALL_LONGJMP;
  if (!strcmp(rest, "qsetjmp") || !strcmp(rest, "vfork"))
    return CALL_RETURNS_TWICE;
  if (!strcmp(rest, "longjmp"))
    return CALL_LONGJMP;
  if (!strcmp(rest, "fork") || (two_underscores && !strcmp(rest, "clone")) || exec_name_p(rest))
    return CALL_FORK_OR_EXEC;
  if (returns_pointer
      && (!strcmp(rest, "malloc") || !strcmp(rest, "calloc") || !strcmp(rest, "strdup")))
    return CALL_MALLOC;
  return 0;
}

int classify_special_function_name(tree fndecl, int flags)
{
  if ((flags & CALL_MALLOC) || !fndecl || !fndecl->decl.name || fndecl->decl.context
      || !fndecl->f.public_flag)
    return flags;
  const char *name = identifier_string(fndecl->decl.name);
  if (strlen(name) > 17)
    return flags;
  if (!strcmp(name, "alloca") || !strcmp(name, "__builtin_alloca"))
    flags |= CALL_MAY_BE_ALLOCA;
  const char *rest = name;
  bool two = name[0] == '_' && name[1] == '_';
  if (two && name[2] == 'x')
    rest = name + 3;
  else if (two)
    rest = name + 2;
  else if (name[0] == '_')
    rest = name + 1;
  tree fntype = fndecl->type;
  bool returns_pointer = fntype && fntype->type && type_mode(fntype->type) == DImode;
  return flags | flags_of_name_rest(rest, two, returns_pointer);
}

int calls_setjmp_like_p(tree fndecl)
{
  return (classify_special_function_name(fndecl, 0) & CALL_RETURNS_TWICE) != 0;
}

tree fix_unsafe_tree(tree exp)
{
  switch (reevaluation_hazard(exp)) {
  case 0:
    return exp;
  case 1:
    return wrap_unsave_expr(exp);
  case 2: {
    rtx value = expand_expr(exp, nullptr, VOIDmode, MODIFIER_NORMAL);
    /* The value outlives the increment queue's next flush. */
    if (queued_subexpression_p(value))
      value = copy_to_new_reg(shield_from_increment_queue(value, 0));
    tree var = make_decl_node(VAR_DECL, nullptr, exp->type);
    var->decl.rtl = value;
    return var;
  }
  default:
    abort_here("calls");
  }
}

/* ---- helpers shared with the argument and library-call files ---- */

void emit_barrier_after_call(rtx before_call)
{
  rtx last = current_last_insn();
  while (last && last->code != CALL_INSN) {
    if (last == before_call)
      abort_here("calls");
    last = insn_prev(last);
  }
  if (!last)
    abort_here("calls");
  emit_barrier_following(last);
}

rtx add_memory_use(rtx list)
{
  rtx scratch = make_mem_rtx(BLKmode, make_rtx_0(SCRATCH, VOIDmode));
  return make_rtx_ee(EXPR_LIST, VOIDmode, make_rtx_e(USE, VOIDmode, scratch), list);
}

uint8_t *grow_stack_usage_map(int64_t needed)
{
  int64_t length = needed > stack_usage_map_length ? needed : stack_usage_map_length;
  uint8_t *map = (uint8_t *) calloc_or_exit((size_t) (length ? length : 1), 1);
  if (stack_usage_map_length)
    memcpy(map, stack_usage_map, (size_t) stack_usage_map_length);
  stack_usage_map = map;
  stack_usage_map_length = length;
  return map;
}

/* ---- expand_call ---- */

/* The working values of one expand_call. */
struct call_state {
  tree exp, fndecl, funtype, actparms;
  int flags;
  int num_actuals;
  argument_info_record *args;
  args_size_pair args_size;
  rtx structure_value_addr;
  int64_t struct_value_size;
  int must_preallocate;
  rtx old_stack_level;
  int old_pending_adj;
  int old_inhibit_defer_pop;
  int reg_parm_seen;
  arg_passing_state cum;
  rtx target;
  int ignore;
  uint8_t *own_usage_map;       /* this call's copy of the stack-usage map */
  rtx inlined;                  /* the value of a call expanded inline */
  bool sibling_unsafe;          /* a pass found the sibling call unsafe */
};

/* Whether the callee has saved insns that a call may copy inline. */
static bool inline_candidate_p(tree fndecl)
{
  if (!fndecl || no_inline_flag || fndecl == function_being_compiled || !fndecl->decl.inline_flag)
    return false;
  function_record *saved = (function_record *) fndecl->decl.u2.saved_insns;
  return saved && saved->inline_candidate;
}

static bool chain_has_call_insn(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn->code == CALL_INSN)
      return true;
  return false;
}

/* Calls inside an inlined body must not overwrite the outgoing argument
   area of a call under construction: they get stack space of their own. */
static void protect_argument_area(function_record *saved, rtx before)
{
  rtx first = before ? insn_next(before) : current_first_insn();
  if (!(target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) || !stack_arg_under_construction)
    return;
  if (!saved->outgoing_argument_bytes && !chain_has_call_insn(first))
    return;
  rtx save_area = nullptr;
  begin_sequence();
  emit_stack_save(SAVE_BLOCK, &save_area, nullptr);
  allocate_dynamic_stack_space(make_shared_const_int(saved->outgoing_argument_bytes), nullptr, 8);
  rtx seq = current_first_insn();
  finish_sequence();
  if (first)
    emit_insn_chain_preceding(seq, first);
  else
    emit_insn_chain_at_end(seq);
  restore_saved_stack_pointer(SAVE_BLOCK, save_area, nullptr);
}

static rtx try_inline_call(tree fndecl, tree actparms, rtx target, int ignore, tree type,
                           rtx structure_value_addr)
{
  rtx before = current_last_insn();
  timevar_push(phase_integration);
  rtx value = expand_inline_function(fndecl, actparms, target, ignore, type, structure_value_addr);
  timevar_pop(phase_integration);
  if (value == not_inlined_marker()) {
    if (fndecl->decl.inline_flag && warn_inline && !no_inline_flag && optimization_level > 0
        && !fndecl->f.addressable_flag) {
      warning_about_decl(fndecl, "inlining failed in call to `%s'");
      report_warning("called from here");
    }
    language_hooks->note_address_taken(fndecl);
    return value;
  }
  protect_argument_area((function_record *) fndecl->decl.u2.saved_insns, before);
  if (value != target && target && rtx_equal_p(value, target))
    return target;
  return value;
}

/* The callee, its flags, structure values. */
static void call_properties(call_state *c)
{
  c->fndecl = get_callee_fndecl(c->exp);
  if (c->exp->f.nothrow_flag)
    c->flags |= CALL_NOTHROW;
  tree fnaddr = tree_operand(c->exp, 0);
  tree ptr_type = fnaddr->type;
  if (ptr_type->code != POINTER_TYPE && ptr_type->code != REFERENCE_TYPE)
    abort_here("calls");
  c->funtype = ptr_type->type;
  bool may_inline = inline_candidate_p(c->fndecl);
  if (c->fndecl) {
    if (!may_inline && !c->fndecl->f.addressable_flag) {
      if (c->fndecl->decl.inline_flag && warn_inline && !no_inline_flag && optimization_level > 0) {
        warning_about_decl(c->fndecl, "can't inline call to `%s'");
        report_warning("called from here");
      }
      language_hooks->note_address_taken(c->fndecl);
    }
    c->flags |= call_flags_of_decl_or_type(c->fndecl);
  } else {
    c->flags |= call_flags_of_decl_or_type(c->funtype);
  }
  tree value_type = c->exp->type;
  if (warn_aggregate_return && aggregate_type_code_p(value_type))
    report_warning("function call has aggregate value");
  if (returns_in_memory_p(c->exp)) {
    c->flags &= ~(CALL_CONST | CALL_PURE | CALL_LIBCALL_BLOCK);
    c->struct_value_size = expression_size_constant(c->exp);
    if (c->target && c->target->code == MEM) {
      c->structure_value_addr = mem_address(c->target);
    } else {
      rtx temp = allocate_temp_for_type(value_type, 1, 1, 1);
      flag_temp_slot_address_taken(temp);
      c->structure_value_addr = mem_address(temp);
      c->target = nullptr;
    }
  }
  if (may_inline) {
    rtx value = try_inline_call(c->fndecl, tree_operand(c->exp, 1), c->target, c->ignore,
                                value_type, c->structure_value_addr);
    if (value != not_inlined_marker()) {
      c->inlined = value;
      return;
    }
  }
  c->flags = classify_special_function_name(c->fndecl, c->flags);
  if (c->flags & CALL_MAY_BE_ALLOCA)
    current_function_record->alloca_called = 1;
}

/* The structure-value address as a hidden first argument.  The argument
   is a register copy; the call's value keeps the address itself, so that
   the temporary it names is still found (and kept) by its slot address
   when the value is an argument of an enclosing call. */
static void add_structure_value_argument(call_state *c)
{
  if (!c->structure_value_addr)
    return;
  rtx addr = c->structure_value_addr;
  if (addr->code != REG)
    addr = copy_to_pointer_reg(addr);
  tree ptr = pointer_type_to(c->funtype->type);
  c->actparms = cons_list_node(error_mark_node(), build_tree_from_rtx(ptr, addr), c->actparms);
}

/* The value of the call. */
static rtx call_value(call_state *c, rtx valreg)
{
  tree type = c->exp->type;
  machine_mode mode = type_mode(type);
  if (mode == VOIDmode || c->ignore)
    return const0_rtx();
  if (c->structure_value_addr) {
    if (c->target && c->target->code == MEM)
      return c->target;
    rtx mem = make_mem_rtx(mode, make_valid_memory_address(mode, c->structure_value_addr));
    apply_mem_attributes(mem, c->exp, 1);
    return mem;
  }
  if (valreg->code == PARALLEL) {
    rtx target = c->target;
    if (!target) {
      target = allocate_temp_for_type(type, 0, 1, 1);
      retain_temp_slots(target);
    }
    if (!rtx_equal_p(target, valreg))
      emit_group_store(target, valreg, expression_size_constant(c->exp));
    return target;
  }
  if (c->target && rtx_mode_of(c->target) == mode && rtx_mode_of(valreg) == mode) {
    emit_move_insn(c->target, valreg);
    return c->target;
  }
  if (mode == BLKmode)
    return copy_block_from_reg(c->target, valreg, type);
  return copy_to_new_reg(valreg);
}

/* The argument block of pass 1 for a constant size. */
static rtx argument_block(call_state *c, int64_t unadjusted)
{
  expansion_state *es = current_expansion_state();
  if (c->args_size.variable) {
    if (!c->old_stack_level) {
      emit_stack_save(SAVE_BLOCK, &c->old_stack_level, nullptr);
      c->old_pending_adj = es->pending_stack_adjustment;
      es->pending_stack_adjustment = 0;
    }
    return push_stack_block(args_size_rtx(&c->args_size), 0, 0);
  }
  int64_t needed = c->args_size.constant;
  if (needed > current_function_record->outgoing_argument_bytes)
    current_function_record->outgoing_argument_bytes = (int32_t) needed;
  if (!c->must_preallocate)
    return nullptr;
  rtx block;
  if (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) {
    c->own_usage_map = grow_stack_usage_map(needed);
    block = shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS];
  } else {
    if (es->defer_pop_inhibit_depth == 0) {
      needed = unadjusted - merge_pending_adjust_into_call(unadjusted, &c->args_size.constant,
                                                           stack_boundary_bits / 8);
      if (needed < 0) {
        es->pending_stack_adjustment = (int32_t) -needed;
        flush_pending_stack_adjust();
        needed = 0;
      } else {
        es->pending_stack_adjustment = 0;
      }
    }
    block = needed == 0 ? shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS]
                        : push_stack_block(make_shared_const_int(needed), 0, 0);
    block = copy_to_new_reg(block);
    /* Evaluating an argument built in its slot may move the stack pointer. */
    for (int i = 0; i < c->num_actuals; i++)
      if (c->args[i].pass_on_stack)
        return copy_to_pointer_reg(block);
  }
  return block;
}

/* Closes the open sequence and emits its insns plainly. */
static void emit_closed_sequence(void)
{
  rtx insns = current_first_insn();
  finish_sequence();
  emit_insn_chain_at_end(insns);
}

/* The libcall block or the malloc copy around the call. */
static rtx wrap_call_value(call_state *c, rtx valreg, rtx funexp)
{
  if (c->flags & CALL_LIBCALL_BLOCK) {
    if (!valreg || valreg->code == PARALLEL) {
      emit_closed_sequence();
      return valreg;
    }
    rtx temp = gen_reg_rtx(rtx_mode_of(valreg));
    if (c->exp->type->code == POINTER_TYPE)
      set_reg_pointer_align(temp, c->exp->type->type->typ.align);
    rtx note = nullptr;
    for (int i = 0; i < c->num_actuals; i++)
      note = make_rtx_ee(EXPR_LIST, VOIDmode, c->args[i].initial_value, note);
    note = make_rtx_ee(EXPR_LIST, VOIDmode, funexp, note);
    rtx insns = current_first_insn();
    finish_sequence();
    if (c->flags & CALL_PURE)
      note = add_memory_use(note);
    emit_library_call_block(insns, temp, valreg, note);
    return temp;
  }
  if (!(c->flags & CALL_MALLOC))
    return valreg;
  if (!valreg) {
    emit_closed_sequence();
    return valreg;
  }
  rtx temp = gen_reg_rtx(rtx_mode_of(valreg));
  if (c->exp->type->code == POINTER_TYPE)
    set_reg_pointer_align(temp, 128);
  rtx last = emit_move_insn(temp, valreg);
  set_unique_reg_note(last, REG_NOALIAS, temp);
  emit_closed_sequence();
  return temp;
}


/* The argument areas of enclosing calls that this call's
   stores overwrote are copied back. */
static void restore_saved_argument_areas(call_state *c)
{
  for (int i = 0; i < c->num_actuals; i++) {
    argument_info_record *arg = &c->args[i];
    if (!arg->save_area)
      continue;
    machine_mode mode = rtx_mode_of(arg->save_area);
    rtx slot = make_mem_rtx(mode, mem_address(arg->stack_slot));
    if (mode == BLKmode)
      emit_block_move(slot, arg->save_area, make_shared_const_int(arg->size.constant));
    else
      emit_move_insn(slot, arg->save_area);
  }
}

/* The argument block and the stack-pointer adjustments before the
   arguments are stored.  Pass 0 stores into the caller's own incoming
   argument area; pass 1 builds an outgoing block or pushes.  *UNADJUSTED
   gets the size before alignment, *ALLOCATED the allocated amount. */
static rtx begin_argument_stores(call_state *c, int pass, int64_t *unadjusted, int32_t *allocated)
{
  expansion_state *es = current_expansion_state();
  if (pass == 0 || es->pending_stack_adjustment >= 32
      || (es->pending_stack_adjustment > 0 && (c->flags & (CALL_MAY_BE_ALLOCA | CALL_SP_DEPRESSED))))
    flush_pending_stack_adjust();
  if (pass == 1) {
    if (c->flags & CALL_LIBCALL_BLOCK)
      es->defer_pop_inhibit_depth++;
    precompute_arguments(c->flags, c->num_actuals, c->args);
    if (c->flags & (CALL_LIBCALL_BLOCK | CALL_MALLOC))
      begin_sequence();
  }
  *unadjusted = compute_argument_block_size(0, &c->args_size, pass ? stack_boundary_bits : 0);
  *allocated = es->stack_delta_bytes - es->pending_stack_adjustment;
  rtx argblock;
  if (pass == 0) {
    argblock = add_constant_to_rtx(shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS],
                                   current_function_record->pretend_argument_bytes);
    begin_incoming_argument_tracking(c->args_size.constant
                                     + current_function_record->pretend_argument_bytes);
  } else {
    argblock = argument_block(c, *unadjusted);
  }
  compute_argument_stack_slots(c->args, argblock, c->num_actuals);
  if (!argblock && !c->args_size.variable && c->args_size.constant != *unadjusted) {
    if (es->pending_stack_adjustment && !(c->flags & CALL_LIBCALL_BLOCK)
        && es->defer_pop_inhibit_depth == 0) {
      es->pending_stack_adjustment = (int32_t) merge_pending_adjust_into_call(
          *unadjusted, &c->args_size.constant, stack_boundary_bits / 8);
      flush_pending_stack_adjust();
    } else {
      reserve_stack_space(make_shared_const_int(c->args_size.constant - *unadjusted));
    }
  }
  return argblock;
}

/* The stack-argument stores, in pass 0 each checked against the incoming
   argument bytes earlier stores overwrote; true when the sibling call
   became unsafe. */
static bool store_arguments_on_stack(call_state *c, rtx argblock, int pass)
{
  int variable = c->args_size.variable != nullptr;
  int flags = c->flags;
  bool unsafe = false;
  for (int round = 0; round < 2; round++) {
    if (round == 1 && !c->reg_parm_seen)
      break;
    for (int i = 0; i < c->num_actuals; i++) {
      argument_info_record *arg = &c->args[i];
      bool wanted = round == 0 ? !arg->reg || arg->pass_on_stack
                               : arg->partial && !arg->pass_on_stack;
      if (!wanted)
        continue;
      rtx before = current_last_insn();
      if (store_one_arg(arg, argblock, flags, variable, 0))
        unsafe = true;
      if (pass == 0 && argument_store_overlaps_incoming_p(before, arg))
        unsafe = true;
    }
  }
  return unsafe;
}

/* The value of a call under way, and the stack restored after it; true
   when that makes the sibling call unsafe. */
static bool finish_call_value(call_state *c, int pass, rtx valreg, rtx *value)
{
  expansion_state *es = current_expansion_state();
  bool unsafe = false;
  if (cleanups_pending_p(1)) {
    if (c->target && c->target->code == REG && reg_number(c->target) <= 52)
      c->target = nullptr;
    unsafe = true;
  }
  machine_mode mode = type_mode(c->exp->type);
  if (mode != VOIDmode && !c->ignore && !c->structure_value_addr
      && (valreg->code == PARALLEL || mode == BLKmode))
    unsafe = true;
  *value = call_value(c, valreg);
  if (c->old_stack_level && !(c->flags & CALL_SP_DEPRESSED)) {
    restore_saved_stack_pointer(SAVE_BLOCK, c->old_stack_level, nullptr);
    es->pending_stack_adjustment = c->old_pending_adj;
    unsafe = true;
  } else if (pass == 1 && (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS)) {
    restore_saved_argument_areas(c);
  }
  if ((c->flags & CALL_MAY_BE_ALLOCA) && current_function_record->nonlocal_handler_slots)
    emit_stack_save(SAVE_NONLOCAL, &current_function_record->nonlocal_stack_save, nullptr);
  return unsafe;
}

/* One pass of the call as a closed sequence whose first insn goes to
   *INSNS: pass 0 the sibling call (a jump reusing the caller's frame),
   pass 1 the normal call.  Either pass may find the sibling call unsafe
   (c->sibling_unsafe). */
static rtx expand_call_pass(call_state *c, int pass, rtx *insns)
{
  expansion_state *es = current_expansion_state();
  int32_t saved_pending = es->pending_stack_adjustment;
  int32_t saved_delta = es->stack_delta_bytes;
  int saved_flags = c->flags;
  if (pass == 0) {
    flush_increment_queue();
    c->flags |= CALL_SIBCALL;
  }
  begin_sequence();
  if (pass == 0)
    begin_target_temp_scope();
  int64_t unadjusted;
  int32_t allocated;
  rtx argblock = begin_argument_stores(c, pass, &unadjusted, &allocated);
  /* The jump needs the stack pointer where the prologue left it. */
  bool unsafe = pass == 0 && es->stack_delta_bytes != 0;
  es->defer_pop_inhibit_depth++;
  rtx funexp = call_function_rtx(c->fndecl, tree_operand(c->exp, 0));
  rtx valreg = nullptr;
  if (type_mode(c->exp->type) != VOIDmode && !c->structure_value_addr)
    valreg = hard_function_value(c->exp->type, c->fndecl, pass == 0);
  precompute_register_arguments(c->num_actuals, c->args, &c->reg_parm_seen);
  unsafe |= store_arguments_on_stack(c, argblock, pass);
  rtx usage = nullptr;
  rtx after_stores = current_last_insn();
  rtx callee = prepare_call_target(funexp, c->fndecl, &usage, c->reg_parm_seen, pass == 0);
  load_register_arguments(c->args, c->num_actuals, &usage, c->flags);
  flush_increment_queue();
  /* A register load from an incoming argument a stack store overwrote. */
  if (pass == 0 && incoming_overwritten_bytes_read_p(after_stores))
    unsafe = true;
  rtx before_call = current_last_insn();
  rtx next_arg_reg = function_arg(&c->cum, VOIDmode, void_type(), 1);
  if (pass == 1 && es->stack_delta_bytes % (stack_boundary_bits / 8) != 0)
    abort_here("calls");
  emit_call_1(callee, c->fndecl, c->funtype, unadjusted, c->args_size.constant,
              c->struct_value_size, next_arg_reg, valreg, c->old_inhibit_defer_pop, usage,
              c->flags);
  if (pass == 1) {
    if (es->stack_delta_bytes - es->pending_stack_adjustment != allocated)
      abort_here("calls");
    valreg = wrap_call_value(c, valreg, funexp);
  }
  if (pass == 0 || (c->flags & (CALL_NORETURN | CALL_LONGJMP)))
    emit_barrier_after_call(before_call);
  if (c->flags & CALL_LONGJMP)
    current_function_record->longjmp_called = 1;
  if (c->target && c->target->code == MEM && c->target->unchanging && c->structure_value_addr)
    emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, c->target));
  rtx value;
  unsafe |= finish_call_value(c, pass, valreg, &value);
  if (pass == 0)
    end_target_temp_scope();
  *insns = current_first_insn();
  finish_sequence();
  if (pass == 0) {
    es->pending_stack_adjustment = saved_pending;
    es->stack_delta_bytes = saved_delta;
    c->flags = saved_flags;
    end_incoming_argument_tracking();
    for (int i = 0; i < c->num_actuals; i++)
      c->args[i].value = c->args[i].stack = c->args[i].stack_slot = nullptr;
  }
  if (unsafe)
    c->sibling_unsafe = true;
  return value;
}

/* Whether the call may get alternatives at all: the outermost call of a
   nest, with sibling calls switched on, no cleanup pending and a constant
   argument size. */
static bool alternatives_possible_p(call_state *c, int outer_count)
{
  return outer_count == 0 && flag_optimize_sibling_calls && current_function_record->declaration
         && !cleanups_pending_p(1) && !c->args_size.variable;
}

static bool tail_recursion_candidate_p(call_state *c)
{
  tree fnaddr = tree_operand(c->exp, 0);
  return fnaddr->code == ADDR_EXPR
         && tree_operand(fnaddr, 0) == current_function_record->declaration;
}

/* Whether a value of TYPE comes back in a float register class. */
static bool float_class_value_p(tree type)
{
  if (!type || type->code == VOID_TYPE)
    return false;
  mode_class_kind k = mode_class(type_mode(type));
  return k == MODE_CLASS_FLOAT || k == MODE_CLASS_COMPLEX_FLOAT || k == MODE_CLASS_VECTOR_FLOAT;
}

/* Whether a value of TYPE comes back on the x87 register stack, wholly
   or in part. */
static bool x87_value_p(tree type)
{
  if (!type || type->code == VOID_TYPE)
    return false;
  rtx value = ix86_return_value_rtx(type);
  if (value->code == REG)
    return stack_regno_p(reg_number(value));
  if (value->code != PARALLEL)
    return false;
  rtx_vector *v = rtx_vec_op(value, 0);
  for (int i = 0; i < v->count; i++) {
    rtx r = rtx_op(v->elem[i], 0);
    if (r && r->code == REG && stack_regno_p(reg_number(r)))
      return true;
  }
  return false;
}

/* Whether the hard register REG (a REG or a group) of an argument of MODE
   covers a register the callee must preserve.  The caller's epilogue,
   run between the argument loads and the jump, restores such registers,
   and the callee would hand the argument back instead of the value the
   caller's own caller left there. */
static bool argument_in_preserved_register_p(rtx reg, machine_mode mode, int64_t bytes)
{
  if (!reg)
    return false;
  if (reg->code == PARALLEL) {
    rtx_vector *v = rtx_vec_op(reg, 0);
    for (int i = 0; i < v->count; i++) {
      rtx r = rtx_op(v->elem[i], 0);
      if (r && argument_in_preserved_register_p(r, rtx_mode_of(r), -1))
        return true;
    }
    return false;
  }
  int first = reg_number(reg);
  int count = mode == BLKmode ? (int) ((bytes + 7) / 8) : ix86_hard_regno_nregs(first, mode);
  for (int r = first; r < first + (count > 0 ? count : 1); r++)
    if (r >= FIRST_PSEUDO_REGISTER || !call_used_register_flags[r])
      return true;
  return false;
}

/* Whether the call may become a jump into another function that reuses
   the caller's frame. */
static bool sibling_candidate_p(call_state *c)
{
  function_record *f = current_function_record;
  tree fn = c->fndecl;
  if (c->structure_value_addr || !fn || (c->flags & (CALL_RETURNS_TWICE | CALL_LONGJMP))
      || fn->f.volatile_flag || (flag_pic && fn->f.public_flag))
    return false;
  /* A nested callee's static chain is not an argument register. */
  if (fn->decl.context && fn->decl.context->code == FUNCTION_DECL)
    return false;
  tree own_type = f->declaration->type->type;
  tree callee_type = c->funtype->type;
  if ((target_flag_word & MASK_FP_RET_IN_387)
      && float_class_value_p(callee_type) != float_class_value_p(own_type))
    return false;
  /* A value left on the x87 stack must be one the caller's caller pops. */
  if (x87_value_p(callee_type) != x87_value_p(own_type))
    return false;
  if (c->args_size.constant > f->argument_block_bytes)
    return false;
  if (ix86_callee_pop_bytes(fn, c->funtype, (int) c->args_size.constant)
      != ix86_callee_pop_bytes(f->declaration, f->declaration->type, f->argument_block_bytes))
    return false;
  for (int i = 0; i < c->num_actuals; i++) {
    argument_info_record *arg = &c->args[i];
    if (argument_in_preserved_register_p(arg->tail_call_reg, arg->mode,
                                         expression_size_constant(arg->tree_value)))
      return false;
  }
  return true;
}

/* Makes every argument safe to expand once per alternative; for tail
   recursion *ARGUMENTS gets them as a list in source order. */
static void make_arguments_safe(call_state *c, tree *arguments)
{
  *arguments = nullptr;
  for (int i = 0; i < c->num_actuals; i++) {
    c->args[i].tree_value = fix_unsafe_tree(c->args[i].tree_value);
    *arguments = cons_list_node(nullptr, c->args[i].tree_value, *arguments);
  }
}

/* The tail-recursion alternative: the arguments assigned to the
   parameters and a jump to the function's start.  Null when it cannot be
   made; *DROP_ALL is set when cleanups then forbid every alternative. */
static rtx try_tail_recursion(tree arguments, bool *drop_all)
{
  expansion_state *es = current_expansion_state();
  int32_t saved_pending = es->pending_stack_adjustment;
  int32_t saved_delta = es->stack_delta_bytes;
  flush_increment_queue();
  begin_sequence();
  /* The jump back must find the stack pointer as the function's start
     left it: argument bytes still to pop are popped on this path. */
  flush_pending_stack_adjust();
  begin_target_temp_scope();
  rtx sequence = nullptr;
  bool made = turn_tail_recursion_into_jump(arguments, current_last_insn()) != 0;
  if (made && cleanups_pending_p(1))
    *drop_all = true;
  end_target_temp_scope();
  if (made && !*drop_all)
    sequence = current_first_insn();
  finish_sequence();
  es->pending_stack_adjustment = saved_pending;
  es->stack_delta_bytes = saved_delta;
  return sequence;
}

/* A __builtin_setjmp in the arguments puts a receiver label on the
   function's handler list in every alternative it is expanded in.  Such a
   function keeps its calls normal, and a handler label inside a
   placeholder lies outside the insn chain the graph is built from, so the
   alternatives are dropped with the labels their expansion added: those
   from the head AFTER down to the list as it was before, BEFORE. */
static void drop_alternatives_handler_labels(rtx after, rtx before)
{
  function_record *f = current_function_record;
  rtx *link = &f->nonlocal_handler_labels;
  while (*link && *link != after)
    link = &list_next(*link);
  if (*link)
    *link = before;
  nonlocal_goto_handler_labels = f->nonlocal_handler_labels;
}

/* Emits the normal sequence, or a placeholder of it and the sibling-call
   and tail-recursion sequences. */
static void emit_call_alternatives(rtx normal, rtx sibling, rtx tail)
{
  replace_nested_placeholders(normal);
  if (!sibling && !tail) {
    if (normal)
      emit_insn_chain_at_end(normal);
    return;
  }
  replace_nested_placeholders(sibling);
  replace_nested_placeholders(tail);
  function_record *f = current_function_record;
  if (tail && f->tail_call_label)
    f->tail_call_label->in_struct = 1;
  emit_call_insn_at_end(
      make_rtx_uuuu(CALL_PLACEHOLDER, VOIDmode, normal, sibling, tail, f->tail_call_label));
}

rtx expand_call(tree exp, rtx target, int ignore)
{
  call_state c = {};
  c.exp = exp;
  c.target = target;
  c.ignore = ignore;
  c.old_inhibit_defer_pop = current_expansion_state()->defer_pop_inhibit_depth;
  uint8_t *initial_map = stack_usage_map;
  int64_t initial_length = stack_usage_map_length;
  call_properties(&c);
  if (c.inlined)
    return c.inlined;
  c.actparms = tree_operand(exp, 1);
  add_structure_value_argument(&c);
  c.num_actuals = chain_length(c.actparms);
  init_cumulative_args(&c.cum, c.funtype, nullptr);
  argument_info_record *args = (argument_info_record *) alloca(
      sizeof(argument_info_record) * (c.num_actuals ? c.num_actuals : 1));
  memset(args, 0, sizeof(argument_info_record) * (c.num_actuals ? c.num_actuals : 1));
  c.args = args;
  c.must_preallocate = (target_flag_word & (MASK_NO_PUSH_ARGS | MASK_ACCUMULATE_OUTGOING_ARGS)) != 0;
  layout_call_arguments(c.num_actuals, args, &c.args_size, c.num_actuals, c.actparms, c.fndecl,
                        &c.cum, 0, &c.old_stack_level, &c.old_pending_adj, &c.must_preallocate,
                        &c.flags);
  if (c.args_size.variable) {
    c.flags &= ~CALL_LIBCALL_BLOCK;
    c.must_preallocate = 1;
  }
  c.must_preallocate = decide_argument_preallocation(c.must_preallocate, c.num_actuals, args,
                                                     &c.args_size);
  bool possible = alternatives_possible_p(&c, nested_call_count++);
  bool try_tail = possible && tail_recursion_candidate_p(&c);
  bool try_sibling = possible && sibling_candidate_p(&c);
  rtx handlers_before = current_function_record->nonlocal_handler_labels;
  rtx tail_sequence = nullptr;
  if (try_tail || try_sibling) {
    tree arguments;
    make_arguments_safe(&c, &arguments);
    if (cleanups_pending_p(1))
      try_tail = try_sibling = false;
    bool drop_all = false;
    if (try_tail)
      tail_sequence = try_tail_recursion(arguments, &drop_all);
    if (drop_all)
      try_sibling = false;
  }
  if (flag_profile_arcs && (c.flags & CALL_FORK_OR_EXEC))
    emit_library_call_void(make_library_symbol("__bb_fork_func"), LIBCALL_ALWAYS_RETURN, VOIDmode,
                           0);
  function_record *f = current_function_record;
  if (f->preferred_stack_alignment < stack_boundary_bits && c.fndecl != f->declaration)
    f->preferred_stack_alignment = stack_boundary_bits;
  f->call_count++;
  rtx sibling_sequence = nullptr;
  if (try_sibling)
    expand_call_pass(&c, 0, &sibling_sequence);
  rtx handlers_after_alternatives = f->nonlocal_handler_labels;
  rtx normal_sequence = nullptr;
  rtx value = expand_call_pass(&c, 1, &normal_sequence);
  if (c.sibling_unsafe)
    sibling_sequence = nullptr;
  if (f->nonlocal_handler_labels != handlers_before) {
    drop_alternatives_handler_labels(handlers_after_alternatives, handlers_before);
    tail_sequence = sibling_sequence = nullptr;
  }
  emit_call_alternatives(normal_sequence, sibling_sequence, tail_sequence);
  nested_call_count--;
  free(c.own_usage_map);
  stack_usage_map = initial_map;
  stack_usage_map_length = initial_length;
  if (c.flags & CALL_SP_DEPRESSED) {
    discard_pending_stack_adjust();
    emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, stack_pointer_rtx()));
    emit_move_insn(shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC], stack_pointer_rtx());
  }
  return value;
}
