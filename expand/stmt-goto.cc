/* expand/stmt-goto.cc: labels, unconditional jumps, gotos (local,
   computed and nonlocal) and the fixups of jumps that leave contours
   with cleanups or saved stack levels. */
#include "expand/expand-internal.h"

#include "support/support.h"
#include "base/base.h"

#include "generated/insn-emit.h"

rtx label_rtx(tree label)
{
  if (label->code != LABEL_DECL)
    abort_with_location("stmt", __LINE__, "label_rtx");
  if (!label->decl.rtl)
    label->decl.rtl = new_code_label();
  return label->decl.rtl;
}

void emit_unconditional_jump(rtx label)
{
  flush_pending_stack_adjust();
  emit_jump_insn_at_end(gen_jump(label));
  emit_barrier_at_end();
}

void expand_goto_to_address(tree address)
{
  rtx x = expand_expr(address, nullptr, VOIDmode, MODIFIER_NORMAL);
  flush_increment_queue();
  flush_pending_stack_adjust();
  emit_jump_through_address(x);
  current_function_record->computed_jump_present = 1;
}

void expand_label_definition(tree label)
{
  flush_pending_stack_adjust();
  rtx code_label = label_rtx(label);
  emit_label_at_end(code_label);
  if (label->decl.name)
    label_name(code_label) = identifier_string(label->decl.name);
  statement_state *s = current_statement_state();
  nesting_record *b = s->innermost_stack_block;
  if (b) {
    label_chain_entry *e = (label_chain_entry *) kol_alloc_zeroed(sizeof *e);
    e->next = b->u.block.defined_labels;
    e->label = label;
    b->u.block.defined_labels = e;
  }
}

void register_nonlocal_label(tree label)
{
  function_record *f = current_function_record;
  rtx slot = allocate_stack_slot(DImode, 8, 0);
  f->nonlocal_label_list = cons_list_node(nullptr, label, f->nonlocal_label_list);
  label_rtx(label)->in_struct = 1;      /* preserved: nested functions jump here */
  if (!f->nonlocal_handler_slots)
    emit_stack_save(SAVE_NONLOCAL, &f->nonlocal_stack_save,
                    insn_prev(f->tail_call_reentry));
  f->nonlocal_handler_slots = new_expr_list_node((reg_note_kind) 0, slot,
                                                 f->nonlocal_handler_slots);
}

/* LABEL's handler slot in the enclosing function F. */
static rtx nonlocal_handler_slot(function_record *f, tree label)
{
  rtx slots = f->nonlocal_handler_slots;
  for (tree l = f->nonlocal_label_list; l && slots; l = l->chain, slots = list_next(slots))
    if (l->list.value == label)
      return list_value(slots);
  abort_with_location("stmt", __LINE__, "expand_goto");
}

/* X copied, with the frame of the enclosing function reached through
   the static chain. */
static rtx through_static_chain(rtx x, rtx chain)
{
  rtx vars = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  return copy_to_new_reg(replace_rtx(copy_rtx(x), vars, chain));
}

/* The jump into another frame: FRAME becomes the hard frame pointer, the
   stack pointer comes back from STACK_SAVE, and the jump through HANDLER
   is marked as a nonlocal goto (nonlocal gotos and __builtin_longjmp). */
void emit_nonlocal_jump(rtx frame, rtx stack_save, rtx handler)
{
  emit_move_insn(hard_frame_pointer_rtx(), frame);
  restore_saved_stack_pointer(SAVE_NONLOCAL, stack_save, nullptr);
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, hard_frame_pointer_rtx()));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, stack_pointer_rtx()));
  emit_jump_through_address(handler);
  for (rtx insn = current_last_insn(); insn; insn = insn_prev(insn)) {
    if (insn->code == CALL_INSN)
      break;
    if (insn->code == JUMP_INSN) {
      insn_reg_notes(insn) =
          new_expr_list_node(REG_NON_LOCAL_GOTO, const0_rtx(), insn_reg_notes(insn));
      break;
    }
  }
}

static void expand_nonlocal_goto(tree label, tree context)
{
  function_record *target = find_function_data(context);
  rtx slot = nonlocal_handler_slot(target, label);
  target->nonlocal_label_present = 1;
  current_function_record->nonlocal_goto_present = 1;
  rtx chain = copy_to_new_reg(lookup_static_chain(label));
  rtx handler = through_static_chain(slot, chain);
  rtx save_area = target->nonlocal_stack_save;
  if (save_area)
    save_area = through_static_chain(save_area, chain);
  emit_nonlocal_jump(chain, save_area, handler);
}

/* PATTERN stores into or reads a handler slot or the saved stack level. */
static bool mentions_handler_state(function_record *f, rtx pattern)
{
  for (rtx slots = f->nonlocal_handler_slots; slots; slots = list_next(slots))
    if (rtx_mentioned_in_p(list_value(slots), pattern))
      return true;
  return f->nonlocal_stack_save && rtx_mentioned_in_p(f->nonlocal_stack_save, pattern);
}

/* No nested function jumps to this one's nonlocal labels: the labels lose
   their preserve mark and the stores of handler addresses and of the stack
   level go. */
void delete_unused_goto_handlers(function_record *f)
{
  for (rtx insn = current_first_insn(), next; insn; insn = next) {
    next = insn_next(insn);
    if (insn->code == CODE_LABEL) {
      insn->in_struct = 0;
      for (tree *l = &f->nonlocal_label_list; *l; l = &(*l)->chain)
        if ((*l)->list.value->decl.rtl == insn) {
          *l = (*l)->chain;
          break;
        }
    } else if (insn->code == INSN && mentions_handler_state(f, insn_pattern(insn))) {
      next = expand_passes->delete_insn_and_dependents(insn);
    }
  }
}

void expand_goto_statement(tree label)
{
  tree context = enclosing_function_decl(label);
  if (!context || context == current_function_record->declaration)
    expand_goto_internal(label, label_rtx(label), nullptr);
  else
    expand_nonlocal_goto(label, context);
}

/* The jump to LABEL in the function's return label of a function whose
   return leaves the stack depressed needs no stack restore. */
static bool depressed_return_p(rtx code_label)
{
  function_record *f = current_function_record;
  tree type = f->declaration ? f->declaration->type : nullptr;
  return code_label == f->return_point_label && type && type->code == FUNCTION_TYPE
         && type->typ.no_force_blk_flag;
}

/* A backward jump: the cleanups and the stack restore of every contour
   opened after CODE_LABEL. */
static void leave_contours_to_emitted_label(rtx code_label)
{
  rtx stack_level = nullptr;
  for (nesting_record *b = current_statement_state()->innermost_block; b;
       b = b->next_of_kind) {
    if (insn_uid(b->u.block.first_note) < insn_uid(code_label))
      break;
    if (b->u.block.saved_stack_level)
      stack_level = b->u.block.saved_stack_level;
    if (b->u.block.cleanups) {
      expand_cleanup_list(b->u.block.cleanups, nullptr, 1, 1);
      flush_pending_stack_adjust();
    }
  }
  if (!stack_level)
    return;
  discard_pending_stack_adjust();
  flush_pending_stack_adjust();
  if (!depressed_return_p(code_label))
    restore_saved_stack_pointer(SAVE_BLOCK, stack_level, nullptr);
}

void expand_goto_internal(tree label, rtx code_label, rtx last_insn)
{
  if (code_label->code != CODE_LABEL)
    abort_with_location("stmt", __LINE__, "expand_goto_internal");
  if (insn_prev(code_label)) {
    leave_contours_to_emitted_label(code_label);
    if (label && label->decl.bit_field_flag)
      report_error("jump to `%s' invalidly jumps into binding contour",
                   identifier_string(label->decl.name));
  } else if (!record_goto_fixup(label, code_label, last_insn) && label) {
    label->f.addressable_flag = 1;
  }
  emit_unconditional_jump(code_label);
}

/* ---- Fixups ---- */

/* The conditional or loop whose label CODE_LABEL is, or null. */
static nesting_record *construct_of_label(statement_state *s, rtx code_label)
{
  nesting_record *c = s->innermost_conditional;
  if (c && (code_label == c->u.cond.end_label || code_label == c->u.cond.next_label))
    return c;
  nesting_record *l = s->innermost_loop;
  if (l && (code_label == l->u.loop.start_label || code_label == l->u.loop.end_label
            || code_label == l->u.loop.continue_label))
    return l;
  return nullptr;
}

/* The innermost contour outside the construct X (X lies outside the
   innermost contour). */
static nesting_record *contour_outside(statement_state *s, nesting_record *x)
{
  nesting_record *e = s->innermost_block->next_of_kind;
  for (nesting_record *b = s->innermost_block; b && b != x; b = b->enclosing)
    if (b == e)
      e = e->next_of_kind;
  return e;
}

/* The scope block of a fixup, linked where the function's blocks are. */
static tree make_fixup_block(function_record *f)
{
  tree block = make_node(BLOCK);
  block->f.used_flag = 1;
  tree outer = f->declaration ? f->declaration->decl.initial : nullptr;
  if (!f->whole_function_mode) {
    language_hooks->add_block_to_current_scope(block);
  } else if (outer && outer->code == BLOCK) {
    block->chain = outer->chain;
    outer->chain = block;
  }
  return block;
}

/* The three notes of a fixup, inserted after LAST_INSN (or the end). */
static void emit_fixup_notes(goto_fixup_record *fixup, function_record *f, tree block,
                             rtx last_insn)
{
  rtx after = last_insn ? last_insn : current_last_insn();
  begin_sequence();
  rtx start = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_BEG);
  if (f->whole_function_mode)
    note_block(start) = block;
  fixup->jump_position = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx end = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
  if (f->whole_function_mode)
    note_block(end) = block;
  finish_sequence();
  emit_insns_after(start, after);
}

static void make_goto_fixup(statement_state *s, nesting_record *stop, tree label,
                            rtx code_label, rtx last_insn)
{
  function_record *f = current_function_record;
  if (!last_insn)
    flush_pending_stack_adjust();
  goto_fixup_record *fixup = (goto_fixup_record *) kol_alloc_zeroed(sizeof *fixup);
  fixup->target = label;
  fixup->target_code_label = code_label;
  tree block = make_fixup_block(f);
  emit_fixup_notes(fixup, f, block, last_insn);
  fixup->scope_block = block;
  fixup->block_count = s->block_count;
  fixup->saved_stack_level = nullptr;
  tree cleanups = stop->u.block.cleanups, outer = stop->u.block.enclosing_cleanups;
  fixup->cleanup_lists = cleanups || outer ? cons_list_node(nullptr, cleanups, outer) : nullptr;
  fixup->next = s->goto_fixups;
  s->goto_fixups = fixup;
}

int record_goto_fixup(tree label, rtx code_label, rtx last_insn)
{
  statement_state *s = current_statement_state();
  nesting_record *x = construct_of_label(s, code_label);
  nesting_record *end = nullptr;
  if (x) {
    nesting_record *n = x->enclosing;
    while (n && n != s->innermost_block)
      n = n->enclosing;
    if (n)
      return 0;                 /* the jump leaves no contour */
    end = contour_outside(s, x);
  }
  nesting_record *b = s->innermost_block;
  while (b && b != end && !b->u.block.saved_stack_level && !b->u.block.cleanups)
    b = b->next_of_kind;
  if (b == end)
    return end != nullptr;
  make_goto_fixup(s, b, label, code_label, last_insn);
  return 1;
}

/* Expands the cleanups of LIST in the fixup's scope into a sequence and
   returns its insns. */
static rtx fixup_cleanup_insns(goto_fixup_record *fixup, tree lists, bool marked_only,
                               bool with_restore)
{
  begin_sequence();
  language_hooks->push_binding_scope(0);
  language_hooks->set_current_scope_block(fixup->scope_block);
  if (marked_only) {
    for (tree l = lists; l; l = l->chain)
      if (l->f.addressable_flag && l->list.value) {
        expand_cleanup_list(l->list.value, nullptr, 1, 1);
        flush_pending_stack_adjust();
      }
  } else {
    expand_cleanup_list(lists->list.value, nullptr, 1, 1);
    flush_pending_stack_adjust();
  }
  if (with_restore && fixup->saved_stack_level
      && !depressed_return_p(fixup->target_code_label))
    restore_saved_stack_pointer(SAVE_BLOCK, fixup->saved_stack_level, fixup->jump_position);
  rtx insns = current_first_insn();
  language_hooks->pop_binding_scope(1, 0, 0);
  finish_sequence();
  return insns;
}

/* First pass for one active fixup whose label is now emitted. */
static void finish_fixup(goto_fixup_record *f, rtx stack_level, tree cleanups,
                         rtx first_insn, int forbid_jump_in)
{
  tree target = f->target;
  if (target && (forbid_jump_in || stack_level || cleanups)
      && insn_uid(first_insn) < insn_uid(f->target_code_label)
      && insn_uid(first_insn) > insn_uid(f->jump_position) && !target->decl.regdecl_flag)
    error_about_decl(target, "label `%s' used before containing binding contour");
  rtx insns = fixup_cleanup_insns(f, f->cleanup_lists, true, true);
  emit_insns_after(insns, f->jump_position);
  f->jump_position = nullptr;
}

/* Second pass for one fixup made inside the closing CONTOUR. */
static void carry_fixup_out(goto_fixup_record *f, nesting_record *contour, rtx stack_level)
{
  for (tree l = f->cleanup_lists; l; l = l->chain) {
    if (l->chain != contour->u.block.enclosing_cleanups)
      continue;
    rtx insns = fixup_cleanup_insns(f, l, false, false);
    if (insns)
      f->jump_position = emit_insns_after(insns, f->jump_position);
    f->cleanup_lists = l->chain;
  }
  if (stack_level)
    f->saved_stack_level = stack_level;
}

void fix_pending_gotos(nesting_record *contour, rtx stack_level, tree cleanups, rtx first_insn,
                       int forbid_jump_in)
{
  statement_state *s = current_statement_state();
  /* Finished fixups are unlinked (the head stays until a later pass). */
  goto_fixup_record *prev = nullptr;
  for (goto_fixup_record *f = s->goto_fixups; f; f = f->next) {
    if (!f->jump_position && prev) {
      prev->next = f->next;
      continue;
    }
    if (f->jump_position && insn_prev(f->target_code_label))
      finish_fixup(f, stack_level, cleanups, first_insn, forbid_jump_in);
    prev = f;
  }
  if (!contour)
    return;
  for (goto_fixup_record *f = s->goto_fixups; f; f = f->next)
    if (f->jump_position && !insn_prev(f->target_code_label)
        && f->block_count >= contour->u.block.block_number)
      carry_fixup_out(f, contour, stack_level);
}

void fix_gotos_at_function_end(rtx first_insn)
{
  fix_pending_gotos(nullptr, nullptr, nullptr, first_insn, 0);
}
