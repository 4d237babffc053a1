/* expand/stmt-block.cc: binding contours with their notes, stack levels
   and cleanups; local variable declarations and their initialisers;
   receivers of nonlocal gotos. */
#include "expand/expand-internal.h"

#include "support/support.h"
#include "base/base.h"

#include "generated/insn-emit.h"

/* ---- Opening and closing contours ---- */

/* The list of outer cleanups a contour opened inside OUTER sees. */
static tree outer_cleanup_lists(nesting_record *outer)
{
  if (!outer || (!outer->u.block.cleanups && !outer->u.block.enclosing_cleanups))
    return nullptr;
  return cons_list_node(nullptr, outer->u.block.cleanups, outer->u.block.enclosing_cleanups);
}

void expand_start_bindings_and_block(int flags, tree block)
{
  statement_state *s = current_statement_state();
  function_record *f = current_function_record;
  nesting_record *b = push_nesting_record(&s->innermost_block);
  if ((flags & 2) && block)
    abort_with_location("stmt", __LINE__, "expand_start_bindings_and_block");
  rtx note = emit_note_at_end(nullptr, flags & 2 ? NOTE_INSN_DELETED : NOTE_INSN_BLOCK_BEG);
  if (!(flags & 2))
    note_block(note) = block;
  b->u.block.saved_target_temp_level = f->target_temp_slot_depth;
  b->u.block.cleanup_anchor = note;
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  b->u.block.cleanup_tail = &b->u.block.cleanups;
  b->u.block.enclosing_cleanups = outer_cleanup_lists(b->next_of_kind);
  b->u.block.outer_stack_block = s->innermost_stack_block;
  b->u.block.first_note = note;
  b->u.block.block_number = ++s->block_count;
  b->exit_label = flags & 1 ? new_code_label() : nullptr;
  activate_nesting_record(&s->innermost_block, b);
  enter_temp_slot_level();
}

void begin_target_temp_scope(void)
{
  enter_temp_slot_level();
  expand_start_bindings_and_block(2, nullptr);
  current_function_record->target_temp_slot_depth = current_function_record->temp_slot_depth;
}

void end_target_temp_scope(void)
{
  end_binding_contour(nullptr, 0, 0);
  leave_temp_slot_level();
}

/* Labels of contour B may no longer be jumped to from outside. */
static void close_defined_labels(nesting_record *b)
{
  for (label_chain_entry *e = b->u.block.defined_labels; e; e = e->next) {
    tree label = e->label;
    label->decl.bit_field_flag = 1;     /* too late */
    if (label->f.addressable_flag)
      error_about_decl(label, "label `%s' used before containing binding contour");
  }
}

/* The end of the chain can be reached (it does not follow a barrier). */
static bool end_reachable_p(void)
{
  rtx insn = current_last_insn();
  if (insn && insn->code == NOTE)
    insn = preceding_nonnote_insn(insn);
  return !insn || insn->code != BARRIER;
}

/* The cleanups and the stack restore on the normal exit of B, then the
   fixups of the jumps that leave it. */
static void run_contour_exit(nesting_record *b, int forbid_jump_in)
{
  statement_state *s = current_statement_state();
  function_record *f = current_function_record;
  int depth = s->value_statement_depth;
  rtx value = s->last_expression_value;
  tree type = s->last_expression_type;
  s->value_statement_depth = 0;
  bool reachable = end_reachable_p();
  expand_cleanup_list(b->u.block.cleanups, nullptr, 0, reachable);
  if (reachable)
    flush_pending_stack_adjust();
  s->value_statement_depth = depth;
  s->last_expression_value = value;
  s->last_expression_type = type;
  rtx level = b->u.block.saved_stack_level;
  if (reachable && level) {
    restore_saved_stack_pointer(b->next_of_kind ? SAVE_BLOCK : SAVE_FUNCTION, level, nullptr);
    if (f->nonlocal_handler_slots)
      emit_stack_save(SAVE_NONLOCAL, &f->nonlocal_stack_save, nullptr);
  }
  fix_pending_gotos(b, level, b->u.block.cleanups, b->u.block.first_note, forbid_jump_in);
}

static bool needs_nonlocal_receivers(nesting_record *b)
{
  function_record *f = current_function_record;
  if (f->call_count == b->u.block.calls_at_entry || !f->nonlocal_label_list)
    return false;
  if (!b->next_of_kind)
    return f->nonlocal_label_present;
  return b->u.block.cleanups || b->u.block.saved_stack_level;
}

void end_binding_contour(tree vars, int mark_ends, int forbid_jump_in)
{
  statement_state *s = current_statement_state();
  function_record *f = current_function_record;
  nesting_record *b = s->innermost_block;
  report_unused_locals(vars);
  if (b->exit_label) {
    flush_pending_stack_adjust();
    emit_label_at_end(b->exit_label);
  }
  if (needs_nonlocal_receivers(b))
    emit_nonlocal_goto_receivers(b);
  if (forbid_jump_in || b->u.block.saved_stack_level)
    close_defined_labels(b);
  if (b->u.block.saved_stack_level || b->u.block.cleanups)
    run_contour_exit(b, forbid_jump_in);
  rtx first = b->u.block.first_note;
  if (mark_ends) {
    rtx end = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
    note_block(end) = note_block(first);
  } else {
    note_kind(first) = NOTE_INSN_DELETED;
  }
  f->target_temp_slot_depth = b->u.block.saved_target_temp_level;
  s->innermost_stack_block = b->u.block.outer_stack_block;
  pop_nesting_down_to(b);
  leave_temp_slot_level();
}

void report_unused_locals(tree vars)
{
  if (!warn_unused_variable)
    return;
  for (tree d = vars; d; d = d->chain)
    if (d->code == VAR_DECL && !d->f.used_flag && !d->decl.in_system_header_flag
        && d->decl.name && !d->decl.compiler_generated_flag)
      warning_about_decl(d, "unused variable `%s'");
}

void save_block_stack_level(void)
{
  statement_state *s = current_statement_state();
  nesting_record *b = s->innermost_block;
  if (b->u.block.saved_stack_level)
    return;
  emit_stack_save(b->next_of_kind ? SAVE_BLOCK : SAVE_FUNCTION, &b->u.block.saved_stack_level,
                  b->u.block.first_note);
  s->innermost_stack_block = b;
}

/* ---- Declarations ---- */

/* A pseudo register for the automatic variable DECL. */
static void give_register(tree decl, tree type)
{
  int unsignedp = type->f.unsigned_flag;
  machine_mode mode = widened_mode_for_type(type, decl_mode(decl), &unsignedp, 0);
  rtx reg = gen_reg_rtx(mode);
  decl->decl.rtl = reg;
  emission_state *e = current_emission_state;
  if (reg->code == CONCAT) {
    e->regno_decl[reg_number(rtx_op(reg, 0))] = decl;
    e->regno_decl[reg_number(rtx_op(reg, 1))] = decl;
  } else {
    e->regno_decl[reg_number(reg)] = decl;
  }
  mark_user_reg(reg);
  if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE)
    set_reg_pointer_align(reg, type->type->typ.align);
  mark_mem_readonly_from_tree(reg, decl);
  if (decl->f.addressable_flag)
    move_variable_to_stack(decl);
}

/* A frame slot for the fixed-size automatic variable DECL. */
static void give_stack_slot(tree decl)
{
  rtx old_address = nullptr;
  if (decl->decl.rtl) {
    rtx old = decl->decl.rtl;
    if (old->code != MEM || mem_address(old)->code != REG)
      abort_with_location("stmt", __LINE__, "expand_decl");
    old_address = mem_address(old);
  }
  machine_mode mode = decl_mode(decl);
  decl->decl.a.align = mode == BLKmode ? 128 : mode_bits(mode);
  decl->decl.user_align_flag = 0;
  rtx x = allocate_temp_for_type(decl, 1, 1, 1);
  apply_mem_attributes(x, decl, 1);
  decl->decl.rtl = x;
  if (old_address) {
    rtx address = force_rtx_to_operand(mem_address(x), old_address);
    if (address != old_address)
      emit_move_insn(old_address, address);
  }
}

/* Stack space allocated at run time for the variable-size DECL. */
static void give_dynamic_space(tree decl, tree type)
{
  flush_pending_stack_adjust();
  save_block_stack_level();
  if (type->code == ARRAY_TYPE && type->typ.values)
    expand_expr(type->typ.values->typ.maxval, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  rtx size = expand_expr(decl->decl.size_unit, nullptr, VOIDmode, MODIFIER_NORMAL);
  release_level_temp_slots();
  rtx address = allocate_dynamic_stack_space(size, nullptr, type->typ.align);
  rtx x = make_mem_rtx(decl_mode(decl), address);
  apply_mem_attributes(x, decl, 1);
  decl->decl.rtl = x;
  decl->decl.a.align = 64;
  decl->decl.user_align_flag = 0;
}

/* A register may hold DECL. */
static bool register_candidate_p(tree decl, tree type)
{
  return decl_mode(decl) != BLKmode && !(flag_float_store && type->code == REAL_TYPE)
         && !decl->f.volatile_flag && (decl->decl.regdecl_flag || optimization_level != 0);
}

void expand_decl(tree decl)
{
  tree type = decl->type;
  if (decl->code == CONST_DECL) {
    decl->decl.mode = type->typ.mode;
    decl->decl.a.align = type->typ.align;
    decl->decl.size = type->typ.size;
    decl->decl.size_unit = type->typ.size_unit;
    return;
  }
  if (decl->code != VAR_DECL || decl->f.static_flag || decl->decl.external_flag)
    return;
  if (type == error_mark_node()) {
    decl->decl.rtl = make_mem_rtx(BLKmode, const0_rtx());
  } else if (!decl->decl.size) {
    rtx address = decl->decl.initial ? gen_reg_rtx(pointer_machine_mode) : const0_rtx();
    decl->decl.rtl = make_mem_rtx(BLKmode, address);
    apply_mem_attributes(decl->decl.rtl, decl, 1);
  } else if (register_candidate_p(decl, type)) {
    give_register(decl, type);
  } else if (decl->decl.size_unit->code == INTEGER_CST
             && !(flag_stack_check && int_cst_compare_host(decl->decl.size_unit, 40) > 0)) {
    give_stack_slot(decl);
  } else {
    give_dynamic_space(decl, type);
  }
}

void expand_variable_initializer(tree decl)
{
  if (decl->code == CONST_DECL || decl->f.static_flag)
    return;
  int was_used = decl->f.used_flag;
  enter_temp_slot_level();
  tree init = decl->decl.initial;
  if (init == error_mark_node()) {
    tree_code code = decl->type->code;
    if (code == INTEGER_TYPE || code == REAL_TYPE || code == ENUMERAL_TYPE
        || code == POINTER_TYPE || code == REFERENCE_TYPE)
      expand_assignment(
          decl, language_hooks->convert_to_type(decl->type, standard_nodes[SN_INTEGER_ZERO]), 0, 0);
    flush_increment_queue();
  } else if (init && init->code != TREE_LIST) {
    emit_line_note_at_end(decl->decl.filename, decl->decl.linenum);
    expand_assignment(decl, init, 0, 0);
    flush_increment_queue();
  }
  decl->f.used_flag = was_used;
  retain_temp_slots(nullptr);
  release_level_temp_slots();
  leave_temp_slot_level();
}

/* ---- Cleanups ---- */

/* A cleanup registered in conditional code runs only when a flag set
   where the declaration is reached says so; the flag is cleared at the
   contour's anchor, before any branch. */
static tree guard_conditional_cleanup(nesting_record *b, tree cleanup)
{
  rtx flag = gen_reg_rtx(word_machine_mode);
  begin_sequence();
  emit_move_insn(flag, const0_rtx());
  rtx clear = current_first_insn();
  finish_sequence();
  b->u.block.cleanup_anchor = emit_insns_after(clear, b->u.block.cleanup_anchor);
  emit_move_insn(flag, const1_rtx());
  tree var = make_decl_node(VAR_DECL, nullptr, language_hooks->type_for_machine_mode(word_machine_mode, 1));
  var->decl.rtl = flag;
  return fold(build(COND_EXPR, void_type(), language_hooks->truth_value_of(var), cleanup,
                    standard_nodes[SN_INTEGER_ZERO]));
}

int register_block_cleanup(tree decl, tree cleanup)
{
  statement_state *s = current_statement_state();
  nesting_record *b = s ? s->innermost_block : nullptr;
  if (!current_function_record || !b)
    return 0;
  if (!cleanup)
    return 1;
  bool conditional = b->u.block.conditional_depth != 0;
  tree *list = &b->u.block.cleanups;
  if (conditional) {
    cleanup = guard_conditional_cleanup(b, cleanup);
    list = b->u.block.cleanup_tail;
  }
  cleanup = build_unary_node(UNSAVE_EXPR, cleanup->type, cleanup);
  *list = cons_list_node(decl, cleanup, *list);
  if (!conditional)
    s->innermost_stack_block = b;
  else
    begin_sequence();
  if (use_eh_for_cleanups)
    begin_eh_region();
  else
    (*list)->f.addressable_flag = 1;
  if (conditional) {
    rtx insns = current_first_insn();
    finish_sequence();
    if (insns)
      b->u.block.cleanup_anchor = emit_insns_after(insns, b->u.block.cleanup_anchor);
  } else {
    b->u.block.cleanup_anchor = current_last_insn();
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
    b->u.block.cleanup_tail = &b->u.block.cleanups;
  }
  return 1;
}

int register_block_cleanup_eh(tree decl, tree cleanup, int exception_only)
{
  int registered = register_block_cleanup(decl, cleanup);
  if (cleanup && registered)
    current_statement_state()->innermost_block->u.block.cleanups->f.static_flag =
        exception_only != 0;
  return registered;
}

void expand_cleanup_list(tree list, tree skip, int in_fixup, int reachable)
{
  for (tree t = list; t; t = t->chain) {
    if (skip && t->list.purpose == skip)
      continue;
    if (t->list.value && t->list.value->code == TREE_LIST) {
      expand_cleanup_list(t->list.value, skip, in_fixup, reachable);
      continue;
    }
    if (!in_fixup && use_eh_for_cleanups)
      end_cleanup_region(t->list.value);
    if (!reachable || t->f.static_flag)         /* exception-only */
      continue;
    if (in_fixup && use_eh_for_cleanups) {
      begin_eh_region();
      expand_expr(t->list.value, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
      end_fixup_region(t->list.value);
    } else {
      expand_expr(t->list.value, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    }
    release_level_temp_slots();
  }
}

void enter_conditional_cleanup_zone(void)
{
  nesting_record *b = innermost_block_record();
  if (b)
    b->u.block.conditional_depth++;
}

void leave_conditional_cleanup_zone(void)
{
  nesting_record *b = innermost_block_record();
  if (b)
    b->u.block.conditional_depth--;
}

int in_conditional_cleanup_zone_p(void)
{
  nesting_record *b = innermost_block_record();
  return b && b->u.block.conditional_depth != 0;
}

nesting_record *innermost_block_record(void)
{
  statement_state *s = current_statement_state();
  return s ? s->innermost_block : nullptr;
}

tree innermost_contour_cleanups(void)
{
  nesting_record *b = innermost_block_record();
  return b ? b->u.block.cleanups : nullptr;
}

int cleanups_pending_p(int this_contour_only)
{
  nesting_record *b = innermost_block_record();
  if (!b)
    return 0;
  if (this_contour_only && b->u.block.cleanups)
    return 1;
  if (!b->u.block.cleanups && !b->u.block.enclosing_cleanups)
    return 0;
  for (nesting_record *o = b->next_of_kind; o; o = o->next_of_kind)
    if (o->u.block.cleanups)
      return 1;
  return 0;
}

void move_cleanups_to_outer_contour(void)
{
  nesting_record *b = innermost_block_record();
  nesting_record *outer = b->next_of_kind;
  outer->u.block.cleanups = append_chain(b->u.block.cleanups, outer->u.block.cleanups);
  b->u.block.cleanups = nullptr;
}

int is_function_body_block(tree block)
{
  if (!block || block->code != BLOCK)
    return 0;
  tree outer = block->block.supercontext;
  return outer && outer->code == BLOCK && outer->block.supercontext
         && outer->block.supercontext->code == FUNCTION_DECL;
}

/* ---- Anonymous unions ---- */

/* The RTL of a union member: the union's own, or a view of it in the
   member's mode. */
static rtx member_view(rtx x, machine_mode mode)
{
  if (rtx_mode_of(x) == mode)
    return x;
  if (x->code == MEM)
    return mem_at_offset(x, mode, 0, 1, 1);
  if (x->code == REG)
    return lowpart_subreg_rtx(mode, x);
  abort_with_location("stmt", __LINE__, "expand_anon_union_decl");
}

void expand_anon_union_decl(tree decl, tree cleanup, tree members)
{
  for (tree t = members; t; t = t->chain)
    if (t->list.value->f.addressable_flag) {
      decl->f.addressable_flag = 1;
      break;
    }
  expand_decl(decl);
  register_block_cleanup(decl, cleanup);
  rtx x = decl->decl.rtl;
  for (tree t = members; t; t = t->chain) {
    tree member = t->list.value, member_cleanup = t->list.purpose;
    if (member->f.used_flag)
      decl->f.used_flag = 1;
    member->decl.a.align = decl->decl.a.align;
    member->decl.user_align_flag = decl->decl.user_align_flag;
    if (type_mode(member->type) == BLKmode && decl_mode(decl) != BLKmode)
      member->decl.mode =
          mode_of_exact_size((unsigned) type_size_bytes_int(member->type) * 8, MODE_CLASS_INT, 0);
    member->decl.rtl = member_view(x, decl_mode(member));
    if (cleanup) {
      nesting_record *b = innermost_block_record();
      b->u.block.cleanups = cons_list_node(member, member_cleanup, b->u.block.cleanups);
    }
  }
}

/* ---- Receivers of nonlocal gotos ---- */

rtx emit_nonlocal_handler_label(rtx slot, rtx before)
{
  rtx label = new_code_label();
  label->in_struct = 1;                 /* preserved */
  begin_sequence();
  emit_move_insn(slot, gen_rtx(LABEL_REF, DImode, label));
  rtx insns = current_first_insn();
  finish_sequence();
  emit_insn_chain_preceding(insns, before);
  emit_label_at_end(label);
  return label;
}

void emit_nonlocal_goto_receiver(void)
{
  /* The argument pointer is eliminated into the hard frame pointer on
     this target, so the frame is the only thing to set up again. */
  emit_move_insn(shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS], hard_frame_pointer_rtx());
}

/* Inside an inner contour the enclosing handler addresses are saved at
   its start and restored here. */
static void keep_outer_handlers(nesting_record *b)
{
  for (rtx slots = current_function_record->nonlocal_handler_slots; slots;
       slots = list_next(slots)) {
    rtx slot = list_value(slots);
    rtx p = gen_reg_rtx(pointer_machine_mode);
    emit_move_insn(slot, p);
    begin_sequence();
    emit_move_insn(p, slot);
    rtx save = current_first_insn();
    finish_sequence();
    emit_insn_chain_preceding(save, b->u.block.first_note);
  }
}

void emit_nonlocal_goto_receivers(nesting_record *b)
{
  function_record *f = current_function_record;
  rtx after = new_code_label();
  rtx first = b->u.block.first_note;
  if (b->next_of_kind)
    keep_outer_handlers(b);
  emit_unconditional_jump(after);
  /* Keep the receivers already listed (those of __builtin_setjmp): calls
     must keep their abnormal edges to them. */
  rtx labels = f->nonlocal_handler_labels;
  rtx slots = f->nonlocal_handler_slots;
  for (tree l = f->nonlocal_label_list; l && slots; l = l->chain, slots = list_next(slots)) {
    if (l->list.value->decl.bit_field_flag)
      continue;
    rtx handler = emit_nonlocal_handler_label(list_value(slots), first);
    labels = new_expr_list_node((reg_note_kind) 0, handler, labels);
    emit_nonlocal_goto_receiver();
    expand_goto_statement(l->list.value);
  }
  bool any_too_late = false;
  slots = f->nonlocal_handler_slots;
  for (tree l = f->nonlocal_label_list; l && slots; l = l->chain, slots = list_next(slots)) {
    if (!l->list.value->decl.bit_field_flag)
      continue;
    rtx handler = emit_nonlocal_handler_label(list_value(slots), first);
    labels = new_expr_list_node((reg_note_kind) 0, handler, labels);
    any_too_late = true;
  }
  if (any_too_late) {
    emit_nonlocal_goto_receiver();
    emit_insn_at_end(gen_trap());
    emit_barrier_at_end();
  }
  f->nonlocal_handler_labels = nonlocal_goto_handler_labels = labels;
  emit_label_at_end(after);
}
