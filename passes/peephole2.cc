/* passes/peephole2.cc: the peephole2 pass: the window of rtl/peephole2.cc
   slides backwards through every basic block and the machine
   description's matcher replaces known runs of insns; calls keep their
   usage and notes, EH edges and notes follow the new insns, and the
   blocks and life are brought up to date. */
#include "rtl/rtl.h"
#include "passes/passes.h"
#include "base/flag-options.h"
#include "base/base.h"

static bool note_kind_carried_p(reg_note_kind kind)
{
  return kind == REG_NORETURN || kind == REG_SETJMP || kind == REG_ALWAYS_RETURN;
}

/* The call of REPLACEMENT that stands for OLD_CALL (the last call of a
   SEQUENCE) receives OLD_CALL's usage list and its notes of the kinds
   REG_NORETURN, REG_SETJMP and REG_ALWAYS_RETURN; a replacement without
   a call is an internal error. */
void peep2_carry_call_info(rtx old_call, rtx replacement)
{
  rtx new_call = nullptr;
  if (replacement->code == SEQUENCE) {
    for (int i = rtx_vec_length(replacement, 0) - 1; i >= 0 && !new_call; i--)
      if (rtx_vec_elt(replacement, 0, i)->code == CALL_INSN)
        new_call = rtx_vec_elt(replacement, 0, i);
  } else if (replacement->code == CALL_INSN) {
    new_call = replacement;
  }
  if (!new_call)
    abort_with_location("recog", 3130, "peephole2_optimize");
  call_usage(new_call) = call_usage(old_call);
  for (rtx note = insn_reg_notes(old_call); note; note = list_next(note))
    if (note_kind_carried_p(note_kind_of_list(note)))
      insn_reg_notes(new_call) = new_expr_list_node(note_kind_of_list(note), list_value(note),
                                                    insn_reg_notes(new_call));
}

/* The matched insns at positions 0 to LENGTH: a call among them is
   carried over to the replacement; a second call is an internal error. */
static void check_matched_calls(int length, rtx replacement)
{
  bool seen = false;
  for (int k = 0; k <= length; k++) {
    rtx insn = peep2_insns[peep2_slot_of_position(k)];
    if (insn->code != CALL_INSN)
      continue;
    if (seen)
      abort_with_location("recog", 3160, "peephole2_optimize");
    seen = true;
    peep2_carry_call_info(insn, replacement);
  }
}

static edge first_eh_successor(basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->flags & edge_eh)
      return e;
  return nullptr;
}

/* The new insns FIRST..LAST of BB inherit the EH-region note of the insn
   they replace: each call and, with non-call exceptions, each insn that
   may fault; such an insn inside the block ends it, with an EH edge of
   its own.  True when an edge was purged; *SPLIT is set when the block
   was split. */
static bool spread_eh_note(basic_block bb, rtx first, rtx last, rtx note, bool *split)
{
  bool purged = false;
  edge eh = first_eh_successor(bb);
  for (rtx x = last;; x = insn_prev(x)) {
    bool stop = x == first;
    bool wants = x->code == CALL_INSN
                 || (flag_non_call_exceptions && insn_class_p(x)
                     && may_fault_p(insn_pattern(x))
                     && !lookup_insn_note(x, REG_EH_REGION, nullptr));
    if (insn_class_p(x) && wants) {
      if (!lookup_insn_note(x, REG_EH_REGION, nullptr))
        insn_reg_notes(x) = new_expr_list_node(REG_EH_REGION, list_value(note),
                                               insn_reg_notes(x));
      if (x != bb->last_insn && eh) {
        edge fallthru = split_block_after(bb, x);
        *split = true;
        basic_block rest = fallthru->dest_block;
        int flags = edge_abnormal | edge_eh | (x->code == CALL_INSN ? edge_abnormal_call : 0);
        edge fresh = add_cfg_edge(bb, eh->dest_block, flags);
        fresh->branch_probability = eh->branch_probability;
        fallthru->branch_probability = 10000 - eh->branch_probability;
        purged |= purge_dead_edges(rest);
        eh = fresh;
      }
    }
    if (stop)
      break;
  }
  purged |= purge_dead_edges(bb);
  return purged;
}

static void step_back_and_record(block_propagation_state *state, rtx insn)
{
  peep2_current = peep2_current == 0 ? PEEP2_SLOTS - 1 : peep2_current - 1;
  peep2_insns[peep2_current] = insn;
  propagate_one_insn(state, insn);
  bitmap_assign(&peep2_live_heads[peep2_current], state->live);
}

struct peep2_pass_state {
  bitmap *work;
  bool rebuild_jump_labels;
  bool edges_purged;
  bool blocks_split;
};

/* Puts REPLACEMENT in place of the window's positions 0 to LENGTH and
   refills the window from it. */
static void replace_window_insns(basic_block bb, block_propagation_state *state, rtx replacement,
                                 int length, peep2_pass_state *ps)
{
  check_matched_calls(length, replacement);
  rtx first_old = peep2_insns[peep2_current];
  rtx last_old = peep2_insns[peep2_slot_of_position(length)];
  rtx before = insn_prev(first_old);
  rtx eh_note = lookup_insn_note(last_old, REG_EH_REGION, nullptr);
  bool was_end = bb->last_insn == last_old, was_head = bb->first_insn == first_old;
  rtx last_new = emit_insn_following(replacement, last_old);
  delete_insn_range(first_old, last_old);
  rtx first_new = before ? insn_next(before) : current_first_insn();
  /* The block's bounds follow the new insns even where the insn-to-block
     map has not been built. */
  if (was_end)
    bb->last_insn = last_new;
  if (was_head)
    bb->first_insn = first_new;
  if (eh_note)
    ps->edges_purged |= spread_eh_note(bb, first_new, last_new, eh_note, &ps->blocks_split);
  /* The window restarts at the slot after the matched insns. */
  peep2_current = peep2_slot_of_position(length + 1);
  bitmap_assign(ps->work, &peep2_live_heads[peep2_current]);
  for (rtx x = last_new;; x = insn_prev(x)) {
    if (insn_class_p(x)) {
      step_back_and_record(state, x);
      ps->rebuild_jump_labels |= x->code == JUMP_INSN;
    }
    if (x == first_new)
      break;
  }
}

static void peephole2_block(basic_block bb, peep2_pass_state *ps)
{
  for (int i = 0; i < PEEP2_SLOTS - 1; i++)
    peep2_insns[i] = nullptr;
  peep2_insns[PEEP2_SLOTS - 1] = pc_rtx();
  peep2_current = PEEP2_SLOTS - 1;
  bitmap_assign(ps->work, bb->live_at_end);
  bitmap_assign(&peep2_live_heads[peep2_current], ps->work);
  block_propagation_state *state =
      start_block_propagation(bb, ps->work, nullptr, nullptr, life_death_notes);
  for (rtx insn = bb->last_insn;;) {
    rtx prev = insn_prev(insn);
    bool head = insn == bb->first_insn;
    if (insn_class_p(insn)) {
      step_back_and_record(state, insn);
      int length = 0;
      if (rtx replacement = peephole2_match(insn_pattern(insn), insn, &length))
        replace_window_insns(bb, state, replacement, length, ps);
    }
    if (head || !prev)
      break;
    insn = prev;
  }
  end_block_propagation(state);
}

void peephole2_optimize(FILE *)
{
  bitmap work;
  bitmap_init_head(&work);
  for (bitmap &head : peep2_live_heads)
    bitmap_init_head(&head);
  survey_death_notes(nullptr, 1);
  peep2_pass_state ps = {&work, false, false, false};
  for (int i = n_basic_blocks - 1; i >= 0; i--)
    peephole2_block(basic_block_at(i), &ps);
  for (bitmap &head : peep2_live_heads)
    bitmap_make_empty(&head);
  bitmap_make_empty(&work);
  for (rtx &insn : peep2_insns)
    insn = nullptr;
  if (ps.rebuild_jump_labels)
    recompute_jump_labels(current_first_insn());
  /* The halves of a split block have no live sets of their own: every
     block gets fresh ones and life is recomputed, as after a purge. */
  if (ps.blocks_split)
    allocate_block_live_sets();
  if (ps.edges_purged)
    tidy_control_flow_graph(0);
  if (ps.edges_purged || ps.blocks_split)
    update_life_info(nullptr, life_update_global_drop_notes, life_death_notes);
}
