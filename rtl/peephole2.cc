/* rtl/peephole2.cc: the peephole2 pass: a window of up to four insns, with
   the hard registers live before each, slides backwards through every
   basic block; the machine description's matcher replaces known runs of
   insns, asking the window for later insns, deaths and free registers. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "passes/passes.h"
#include "base/flag-options.h"
#include "base/base.h"

constexpr int PEEP2_SLOTS = 5;          /* 4 insns and the slot after them */

/* The window ring: each slot's insn (null: not filled; the PC rtx: the
   block's end) and the registers live just before it. */
static rtx peep2_insns[PEEP2_SLOTS];
static bitmap peep2_live_heads[PEEP2_SLOTS];
static int peep2_current;
/* Where the next free-register search starts in the allocation order;
   kept across calls so that successive scratches differ. */
static int peep2_free_search_start;

static int slot_of_position(int n)
{
  int slot = peep2_current + n;
  return slot >= PEEP2_SLOTS ? slot - PEEP2_SLOTS : slot;
}

rtx peep2_next_insn(int n)
{
  if (n >= PEEP2_SLOTS)
    abort_with_location("recog", 2858, "peep2_next_insn");
  rtx insn = peep2_insns[slot_of_position(n)];
  return insn == pc_rtx() ? nullptr : insn;
}

int peep2_regno_dead_p(int n, int regno)
{
  if (n >= PEEP2_SLOTS)
    abort_with_location("recog", 2878, "peep2_regno_dead_p");
  int slot = slot_of_position(n);
  if (!peep2_insns[slot])
    abort_with_location("recog", 2885, "peep2_regno_dead_p");
  return !bitmap_member_p(&peep2_live_heads[slot], (uint32_t) regno);
}

int peep2_reg_dead_p(int n, rtx reg)
{
  if (n >= PEEP2_SLOTS)
    abort_with_location("recog", 2900, "peep2_reg_dead_p");
  int slot = slot_of_position(n);
  if (!peep2_insns[slot])
    abort_with_location("recog", 2907, "peep2_reg_dead_p");
  int regno = reg_number(reg);
  int count = ix86_hard_regno_nregs(regno, rtx_mode_of(reg));
  for (int i = 0; i < count; i++)
    if (bitmap_member_p(&peep2_live_heads[slot], (uint32_t) (regno + i)))
      return 0;
  return 1;
}

/* The hard registers live at any window position from FIRST to LAST. */
static hard_reg_set live_over_positions(int first, int last)
{
  if (first >= PEEP2_SLOTS || last >= PEEP2_SLOTS)
    abort_with_location("recog", 2941, "peep2_find_free_register");
  int from = slot_of_position(first), to = slot_of_position(last);
  if (!peep2_insns[from])
    abort_with_location("recog", 2951, "peep2_find_free_register");
  hard_reg_set live = 0;
  hard_regs_from_regset(&live, &peep2_live_heads[from]);
  while (from != to) {
    from = from + 1 == PEEP2_SLOTS ? 0 : from + 1;
    if (!peep2_insns[from])
      abort_with_location("recog", 2961, "peep2_find_free_register");
    hard_regs_from_regset(&live, &peep2_live_heads[from]);
  }
  return live;
}

static hard_reg_set span_of(int regno, machine_mode mode)
{
  hard_reg_set span = 0;
  int count = ix86_hard_regno_nregs(regno, mode);
  for (int i = 0; i < count && regno + i < 64; i++)
    span |= (hard_reg_set) 1 << (regno + i);
  return span;
}

/* Register R may serve as a scratch of CLASS in MODE. */
static bool scratch_candidate_p(int r, int reg_class_index, machine_mode mode,
                                hard_reg_set taken)
{
  hard_reg_set bit = (hard_reg_set) 1 << r;
  if ((fixed_register_set & bit) || !(class_contents[reg_class_index] & bit)
      || !ix86_hard_reg_mode_ok_p(r, mode))
    return false;
  /* A call-saved register the function never uses would need saving. */
  if (!(call_clobbered_set & bit) && !hard_reg_ever_live[r])
    return false;
  if ((r == FRAME_POINTER_REGNUM || r == HARD_FRAME_POINTER_REGNUM)
      && (!reload_finished || frame_pointer_required))
    return false;
  return !(span_of(r, mode) & taken);
}

rtx peep2_find_free_register(int first, int last, const char *letters, machine_mode mode,
                             uint64_t *used)
{
  hard_reg_set live = live_over_positions(first, last);
  int reg_class_index = constraint_letter_class(letters[0]);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int position = (peep2_free_search_start + i) % FIRST_PSEUDO_REGISTER;
    int r = register_allocation_order[position];
    if (!scratch_candidate_p(r, reg_class_index, mode, live | *used))
      continue;
    *used |= span_of(r, mode);
    peep2_free_search_start = position + 1 == FIRST_PSEUDO_REGISTER ? 0 : position + 1;
    return reg_rtx_for_regno(mode, r);
  }
  peep2_free_search_start = 0;
  return nullptr;
}

/* ---- the pass ---- */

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
    rtx insn = peep2_insns[slot_of_position(k)];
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
  rtx last_old = peep2_insns[slot_of_position(length)];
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
  peep2_current = slot_of_position(length + 1);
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

void peep2_load_window_position(int n, rtx insn, register_set live)
{
  peep2_current = 0;
  peep2_insns[n] = insn;
  bitmap_make_empty(&peep2_live_heads[n]);
  if (live)
    bitmap_assign(&peep2_live_heads[n], live);
}
