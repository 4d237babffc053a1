/* rtl/insn-chain.cc: the current function's insn chain: its ends and
   uids, navigation, linking and unlinking with the open sequences and the
   block map kept right, register notes, and the recycled INSN_LIST and
   EXPR_LIST nodes (the note clean-up before final is
   output/final-notes.cc). */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

const insn_block_map_hooks *insn_block_map;

static rtx insn_list_cache;
static rtx expr_list_cache;

/* Chain state and uids. */

rtx current_first_insn(void)
{
  return current_emission_state->first_insn;
}

rtx current_last_insn(void)
{
  return current_emission_state->last_insn;
}

void set_last_insn(rtx insn)
{
  if (insn_next(insn))
    rtl_abort("emit-rtl");
  current_emission_state->last_insn = insn;
}

rtx nearest_last_insn(void)
{
  emission_state *state = current_emission_state;
  if (state->last_insn)
    return state->last_insn;
  for (sequence_stack_entry *e = state->sequence_stack; e; e = e->next)
    if (e->last)
      return e->last;
  return nullptr;
}

void install_insn_chain(rtx first, rtx last)
{
  emission_state *state = current_emission_state;
  state->first_insn = first;
  state->last_insn = last;
  int highest = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_uid(insn) > highest)
      highest = insn_uid(insn);
  state->next_uid = highest + 1;
}

int insn_uid_limit(void)
{
  return current_emission_state->next_uid;
}

void renumber_insn_uids(FILE *stream)
{
  emission_state *state = current_emission_state;
  if (state->next_uid < 25000)
    return;
  state->next_uid = 1;
  for (rtx insn = state->first_insn; insn; insn = insn_next(insn)) {
    if (stream)
      fprintf(stream, "Renumbering insn %d to %d\n", insn_uid(insn),
              state->next_uid);
    insn_uid(insn) = state->next_uid++;
  }
}

/* Navigation. */

rtx following_nonnote_insn(rtx insn)
{
  for (insn = insn_next(insn); insn && insn->code == NOTE;)
    insn = insn_next(insn);
  return insn;
}

rtx preceding_nonnote_insn(rtx insn)
{
  for (insn = insn_prev(insn); insn && insn->code == NOTE;)
    insn = insn_prev(insn);
  return insn;
}

rtx following_real_insn(rtx insn)
{
  for (insn = insn_next(insn); insn && !insn_class_p(insn);)
    insn = insn_next(insn);
  return insn;
}

rtx preceding_real_insn(rtx insn)
{
  for (insn = insn_prev(insn); insn && !insn_class_p(insn);)
    insn = insn_prev(insn);
  return insn;
}

int insn_is_active(rtx insn)
{
  if (insn->code == CALL_INSN || insn->code == JUMP_INSN)
    return 1;
  if (insn->code != INSN)
    return 0;
  int pattern_code = insn_pattern(insn)->code;
  return !reload_finished || (pattern_code != USE && pattern_code != CLOBBER);
}

rtx following_active_insn(rtx insn)
{
  for (insn = insn_next(insn); insn && !insn_is_active(insn);)
    insn = insn_next(insn);
  return insn;
}

rtx preceding_active_insn(rtx insn)
{
  for (insn = insn_prev(insn); insn && !insn_is_active(insn);)
    insn = insn_prev(insn);
  return insn;
}

rtx following_label(rtx insn)
{
  for (insn = insn_next(insn); insn && insn->code != CODE_LABEL;)
    insn = insn_next(insn);
  return insn;
}

rtx preceding_label(rtx insn)
{
  for (insn = insn_prev(insn); insn && insn->code != CODE_LABEL;)
    insn = insn_prev(insn);
  return insn;
}

rtx next_insn_into_sequence(rtx insn)
{
  if (!insn)
    return nullptr;
  insn = insn_next(insn);
  if (sequence_insn_p(insn))
    return rtx_vec_elt(insn_pattern(insn), 0, 0);
  return insn;
}

rtx previous_insn_into_sequence(rtx insn)
{
  if (!insn)
    return nullptr;
  insn = insn_prev(insn);
  if (sequence_insn_p(insn)) {
    rtx seq = insn_pattern(insn);
    return rtx_vec_elt(seq, 0, rtx_vec_length(seq, 0) - 1);
  }
  return insn;
}

/* Making and linking insns. */

rtx new_insn_node(rtx pattern)
{
  return make_rtx_iuueiee(INSN, VOIDmode, current_emission_state->next_uid++,
                          nullptr, nullptr, pattern, -1, nullptr, nullptr);
}

rtx new_jump_insn_node(rtx pattern)
{
  return make_rtx_iuueiee0(JUMP_INSN, VOIDmode,
                           current_emission_state->next_uid++, nullptr,
                           nullptr, pattern, -1, nullptr, nullptr);
}

rtx new_call_insn_node(rtx pattern)
{
  return make_rtx_iuueieee(CALL_INSN, VOIDmode,
                           current_emission_state->next_uid++, nullptr,
                           nullptr, pattern, -1, nullptr, nullptr, nullptr);
}

void append_insn(rtx insn)
{
  emission_state *state = current_emission_state;
  insn_prev(insn) = state->last_insn;
  insn_next(insn) = nullptr;
  if (state->last_insn)
    insn_next(state->last_insn) = insn;
  if (!state->first_insn)
    state->first_insn = insn;
  state->last_insn = insn;
}

/* The first and last elements of a SEQUENCE-pattern insn. */
static rtx sequence_first(rtx insn)
{
  return rtx_vec_elt(insn_pattern(insn), 0, 0);
}

static rtx sequence_last(rtx insn)
{
  rtx seq = insn_pattern(insn);
  return rtx_vec_elt(seq, 0, rtx_vec_length(seq, 0) - 1);
}

/* Replaces END (the last insn of the current chain or of an open
   sequence) by REPLACEMENT; false when END closes no chain. */
static bool replace_chain_last(rtx end, rtx replacement)
{
  emission_state *state = current_emission_state;
  if (state->last_insn == end) {
    state->last_insn = replacement;
    return true;
  }
  for (sequence_stack_entry *e = state->sequence_stack; e; e = e->next)
    if (e->last == end) {
      e->last = replacement;
      return true;
    }
  return false;
}

static bool replace_chain_first(rtx start, rtx replacement)
{
  emission_state *state = current_emission_state;
  if (state->first_insn == start) {
    state->first_insn = replacement;
    return true;
  }
  for (sequence_stack_entry *e = state->sequence_stack; e; e = e->next)
    if (e->first == start) {
      e->first = replacement;
      return true;
    }
  return false;
}

static void *block_of(rtx insn)
{
  return insn_block_map ? insn_block_map->block_of(insn) : nullptr;
}

static bool barrier_or_block_note_p(rtx insn)
{
  return insn->code == BARRIER
         || (insn->code == NOTE && note_kind(insn) == NOTE_INSN_BASIC_BLOCK);
}

void add_insn_after(rtx insn, rtx after)
{
  if (optimization_level && insn_deleted_p(after))
    rtl_abort("emit-rtl");
  rtx next = insn_next(after);
  insn_next(insn) = next;
  insn_prev(insn) = after;
  if (next) {
    insn_prev(next) = insn;
    if (sequence_insn_p(next))
      insn_prev(sequence_first(next)) = insn;
  } else if (!replace_chain_last(after, insn)) {
    rtl_abort("emit-rtl");
  }
  if (void *bb = block_of(after)) {
    insn_block_map->set_block(insn, bb);
    rtx *end = insn_block_map->end(bb);
    if (*end == after && !barrier_or_block_note_p(insn))
      *end = insn;
  }
  insn_next(after) = insn;
  if (sequence_insn_p(after))
    insn_next(sequence_last(after)) = insn;
}

void add_insn_before(rtx insn, rtx before)
{
  if (optimization_level && insn_deleted_p(before))
    rtl_abort("emit-rtl");
  rtx prev = insn_prev(before);
  insn_prev(insn) = prev;
  insn_next(insn) = before;
  if (prev) {
    insn_next(prev) = insn;
    if (sequence_insn_p(prev))
      insn_next(sequence_last(prev)) = insn;
  } else if (!replace_chain_first(before, insn)) {
    rtl_abort("emit-rtl");
  }
  if (void *bb = block_of(before)) {
    insn_block_map->set_block(insn, bb);
    if (*insn_block_map->head(bb) == insn && !barrier_or_block_note_p(insn))
      rtl_abort("emit-rtl");
  }
  insn_prev(before) = insn;
  if (sequence_insn_p(before))
    insn_prev(sequence_first(before)) = insn;
}

rtx emit_insns_after(rtx first, rtx after)
{
  if (!after)
    rtl_abort("emit-rtl");
  if (!first)
    return after;
  rtx last = first;
  void *bb = block_of(after);
  for (;; last = insn_next(last)) {
    if (bb)
      insn_block_map->set_block(last, bb);
    if (!insn_next(last))
      break;
  }
  if (bb && *insn_block_map->end(bb) == after)
    *insn_block_map->end(bb) = last;
  rtx after_after = insn_next(after);
  insn_next(after) = first;
  insn_prev(first) = after;
  insn_next(last) = after_after;
  if (after_after)
    insn_prev(after_after) = last;
  if (current_emission_state->last_insn == after)
    current_emission_state->last_insn = last;
  return last;
}

void remove_insn(rtx insn)
{
  rtx prev = insn_prev(insn), next = insn_next(insn);
  if (prev) {
    insn_next(prev) = next;
    if (sequence_insn_p(prev))
      insn_next(sequence_last(prev)) = next;
  } else if (!replace_chain_first(insn, next)) {
    rtl_abort("emit-rtl");
  }
  if (next) {
    insn_prev(next) = prev;
    if (sequence_insn_p(next))
      insn_prev(sequence_first(next)) = prev;
  } else if (!replace_chain_last(insn, prev)) {
    rtl_abort("emit-rtl");
  }
  if (void *bb = block_of(insn)) {
    rtx *head = insn_block_map->head(bb);
    if (*head == insn) {
      if (insn->code == NOTE)
        rtl_abort("emit-rtl");
      *head = next;
    }
    rtx *end = insn_block_map->end(bb);
    if (*end == insn)
      *end = prev;
  }
}

void truncate_chain_after(rtx insn)
{
  emission_state *state = current_emission_state;
  if (!insn) {
    state->first_insn = state->last_insn = nullptr;
    return;
  }
  insn_next(insn) = nullptr;
  state->last_insn = insn;
}

void splice_insns_after(rtx from, rtx to, rtx after)
{
  emission_state *state = current_emission_state;
  rtx before_from = insn_prev(from), after_to = insn_next(to);
  if (before_from)
    insn_next(before_from) = after_to;
  if (after_to)
    insn_prev(after_to) = before_from;
  if (state->last_insn == to)
    state->last_insn = before_from;
  if (state->first_insn == from)
    state->first_insn = after_to;
  rtx next = insn_next(after);
  insn_next(to) = next;
  if (next)
    insn_prev(next) = to;
  insn_prev(from) = after;
  insn_next(after) = from;
  if (state->last_insn == after)
    state->last_insn = to;
}

void move_insns_after(rtx from, rtx to, rtx after)
{
  void *old_bb = block_of(from);
  rtx old_prev = insn_prev(from);
  splice_insns_after(from, to, after);
  void *bb = block_of(after);
  if (!bb)
    return;
  if (old_bb && *insn_block_map->end(old_bb) == to)
    *insn_block_map->end(old_bb) = old_prev;
  if (*insn_block_map->end(bb) == after)
    *insn_block_map->end(bb) = to;
  for (rtx x = from;; x = insn_next(x)) {
    insn_block_map->set_block(x, bb);
    if (x == to)
      break;
  }
}

rtx preceding_line_note(rtx insn)
{
  if (line_notes_suppressed)
    return nullptr;
  for (; insn; insn = insn_prev(insn))
    if (insn->code == NOTE && note_line(insn) >= 0)
      return insn;
  return nullptr;
}

void move_insns_after_with_line_notes(rtx from, rtx to, rtx after)
{
  rtx from_line = preceding_line_note(from);
  rtx after_line = preceding_line_note(after);
  move_insns_after(from, to, after);
  if (from_line == after_line)
    return;
  if (from_line)
    emit_line_note_following(note_source_file(from_line),
                             note_line(from_line), after);
  if (after_line)
    emit_line_note_following(note_source_file(after_line),
                             note_line(after_line), to);
}

/* Notes. */

rtx set_unique_reg_note(rtx insn, reg_note_kind kind, rtx value)
{
  rtx note = lookup_insn_note(insn, kind, nullptr);
  if (kind == REG_EQUAL || kind == REG_EQUIV) {
    if (insn_has_several_sets_p(insn)) {
      if (note)
        rtl_abort("emit-rtl");
      return nullptr;
    }
    if (value->code == ASM_OPERANDS)
      return nullptr;
  }
  if (note) {
    list_value(note) = value;
    return note;
  }
  note = make_rtx_ee(EXPR_LIST, (machine_mode) kind, value,
                     insn_reg_notes(insn));
  insn_reg_notes(insn) = note;
  return note;
}

void reverse_cc_comparison(rtx insn)
{
  rtx set = insn_pattern(insn);
  if (set->code == PARALLEL)
    set = rtx_vec_elt(set, 0, 0);
  if (set->code != SET)
    return;
  rtx src = set_src(set);
  if (src->code == COMPARE) {
    rtx op0 = rtx_op(src, 0);
    rtx_op(src, 0) = rtx_op(src, 1);
    rtx_op(src, 1) = op0;
  } else {
    set_src(set) = make_rtx_ee(COMPARE, VOIDmode,
                               mode_constants[0][src->mode], src);
  }
}

/* List nodes, recycled through caches that every collection empties. */

rtx new_insn_list_node(rtx insn, rtx next)
{
  rtx node = insn_list_cache;
  if (!node)
    return make_rtx_ue(INSN_LIST, VOIDmode, insn, next);
  insn_list_cache = list_next(node);
  list_value(node) = insn;
  list_next(node) = next;
  node->mode = VOIDmode;
  return node;
}

rtx new_expr_list_node(reg_note_kind kind, rtx value, rtx next)
{
  rtx node = expr_list_cache;
  if (!node)
    return make_rtx_ee(EXPR_LIST, (machine_mode) kind, value, next);
  expr_list_cache = list_next(node);
  list_value(node) = value;
  list_next(node) = next;
  node->mode = kind;
  return node;
}

static void release_list(rtx *list, rtx *cache)
{
  rtx head = *list;
  if (!head)
    return;
  rtx last = head;
  while (list_next(last))
    last = list_next(last);
  list_next(last) = *cache;
  *cache = head;
  *list = nullptr;
}

void release_insn_list(rtx *list)
{
  release_list(list, &insn_list_cache);
}

void release_expr_list(rtx *list)
{
  release_list(list, &expr_list_cache);
}

void release_insn_list_node(rtx node)
{
  list_next(node) = insn_list_cache;
  insn_list_cache = node;
}

void release_expr_list_node(rtx node)
{
  list_next(node) = expr_list_cache;
  expr_list_cache = node;
}

/* Root callback: a collection drops both caches, so cached nodes become
   garbage instead of being kept alive. */
static void empty_list_caches(void *)
{
  insn_list_cache = nullptr;
  expr_list_cache = nullptr;
}

void register_list_caches(void)
{
  kol_register_root(&insn_list_cache, 1, sizeof(rtx), empty_list_caches);
}

void empty_list_node_caches(void)
{
  empty_list_caches(nullptr);
}
