/* passes/cfg-edit.cc: edits that change the insn chain and the blocks
   together (insn deletion, installing, inserting, emptying, splitting and
   merging blocks) and the insn-to-block map the RTL emitters keep. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"

/* The insn-to-block map. */

basic_block block_for_insn(rtx insn)
{
  if (!basic_block_for_insn)
    return nullptr;
  uint64_t uid = (uint64_t) insn_uid(insn);
  // An insn numbered past the map's end has not been recorded, and gives null instead of a read
  // outside the array.
  if (uid >= basic_block_for_insn->allocated)
    return nullptr;
  return *(basic_block *) growable_array_at(basic_block_for_insn, uid);
}

static void *map_block_of(rtx insn)
{
  return block_for_insn(insn);
}

static void map_set_block(rtx insn, void *bb)
{
  record_insn_block(insn, (basic_block) bb);
}

static rtx *map_head(void *bb)
{
  // The address is returned, not the insn, so that the emitters can move the block's start through
  // it; map_end does the same for the end.
  return &((basic_block) bb)->first_insn;
}

static rtx *map_end(void *bb)
{
  return &((basic_block) bb)->last_insn;
}

static const insn_block_map_hooks block_map_hooks = {map_block_of, map_set_block,
                                                     map_head, map_end};

void record_insn_block(rtx insn, basic_block bb)
{
  if (!basic_block_for_insn)
    abort_here("cfgrtl");
  uint64_t uid = (uint64_t) insn_uid(insn);
  // Grows an eighth beyond the uid so that a run of new insns does not resize each time: uid 800
  // gives 800 + 807 / 8 = 900 entries. The array may move, so pointers into it do not outlast this
  // call.
  if (uid >= basic_block_for_insn->allocated)
    basic_block_for_insn = growable_array_resize(basic_block_for_insn,
                                                 uid + (uid + 7) / 8);
  *(basic_block *) growable_array_at(basic_block_for_insn, uid) = bb;
}

void map_block_insns(basic_block bb)
{
  if (!basic_block_for_insn)
    return;
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    record_insn_block(insn, bb);
    // Tested after recording, so that the last insn is included and a block of one insn works. The
    // last insn must be reachable from the first.
    if (insn == bb->last_insn)
      break;
  }
}

/* The blocks' insns into MAP, an array of LIMIT entries. */
static void map_block_ranges(basic_block *map, int limit)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      // MAP is a plain array that cannot grow here, so higher uids are left out.
      if (insn_uid(insn) < limit)
        map[insn_uid(insn)] = bb;
      if (insn == bb->last_insn)
        break;
    }
  }
}

static void start_insn_block_map(int limit)
{
  free(basic_block_for_insn);
  basic_block_for_insn = growable_array_create(limit, sizeof(basic_block), "basic_block_for_insn");
  insn_block_map = &block_map_hooks;
}

void map_insns_to_blocks(int limit)
{
  start_insn_block_map(limit);
  map_block_ranges((basic_block *) growable_array_at(basic_block_for_insn, 0), limit);
}

void map_listed_insns_to_blocks(int limit, const int32_t *uids, const int32_t *ends)
{
  start_insn_block_map(limit);
  basic_block *map = (basic_block *) growable_array_at(basic_block_for_insn, 0);
  int32_t k = 0;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    // K runs on across blocks, so UIDS must list the insns in block order, with ENDS holding the
    // running totals. Ends of 3 and 5 give block 0 the entries 0 to 2 and block 1 the entries 3
    // and 4.
    for (; k < ends[i]; k++)
      if (uids[k] < limit)
        map[uids[k]] = bb;
  }
#if ZORB_CHECKING
  /* The list gives the map the walk of the blocks' ranges would. */
  basic_block *walked = (basic_block *) calloc_or_exit((size_t) limit + 1, sizeof(basic_block));
  map_block_ranges(walked, limit);
  if (memcmp(walked, map, (size_t) limit * sizeof(basic_block)) != 0)
    abort_here("cfgrtl");
  free(walked);
#endif
}

void release_insn_block_map(void)
{
  free(basic_block_for_insn);
  basic_block_for_insn = nullptr;
  // The hooks go together with the map, because record_insn_block aborts when there is none.
  insn_block_map = nullptr;
}

/* Deleting insns. */

static bool on_expr_list_p(rtx list, rtx value)
{
  for (; list; list = list_next(list))
    if (list_value(list) == value)
      return true;
  return false;
}

bool removable_label_p(rtx label)
{
  // A label that is marked, named or on either list may be referred to from outside the jumps, so
  // delete_insn keeps it as a note.
  return !label->in_struct && !label_name(label) && !on_expr_list_p(forced_labels, label)
         && !on_expr_list_p(referenced_label_list, label);
}

bool removable_note_p(rtx note)
{
  // Other notes, such as line and loop notes, outlive the code around them in delete_insn_range.
  return note_kind(note) == NOTE_INSN_DELETED || note_kind(note) == NOTE_INSN_BASIC_BLOCK;
}

static void drop_nonlocal_handler_label(rtx label)
{
  // P points at the link itself, so the first element is unlinked like any other.
  for (rtx *p = &nonlocal_goto_handler_labels; *p; p = &list_next(*p))
    if (list_value(*p) == label) {
      *p = list_next(*p);
      break;
    }
  /* The record keeps the list for a later compilation of a deferred
     function. */
  if (current_function_record)
    current_function_record->nonlocal_handler_labels = nonlocal_goto_handler_labels;
}

/* The label keeps its place as a NOTE_INSN_DELETED_LABEL holding its
   name; the label number stays in the slot both codes share. */
static void turn_label_into_deleted_note(rtx label)
{
  const char *name = label_name(label);
  label->code = NOTE;
  label->fld[3].s = name;
  label->fld[4].i = NOTE_INSN_DELETED_LABEL;
}

static void drop_table_label_uses(rtx table)
{
  rtx pattern = insn_pattern(table);
  int operand = pattern->code == ADDR_VEC ? 0 : 1;
  for (int i = 0; i < rtx_vec_length(pattern, operand); i++) {
    rtx label = label_ref_label(rtx_vec_elt(pattern, operand, i));
    // An element may name a label already turned into a note, which no longer has a use count.
    if (label->code == CODE_LABEL) {
      label_use_count(label)--;
      label_uses_dropped++;
    }
  }
}

rtx delete_insn(rtx insn)
{
  // Fetched while INSN is still linked, as callers go on from the result.
  rtx next = insn_next(insn);
  bool really = true;
  if (insn->code == CODE_LABEL) {
    if (!removable_label_p(insn)) {
      turn_label_into_deleted_note(insn);
      really = false;
    }
    drop_nonlocal_handler_label(insn);
  }
  if (really) {
    // The volatil bit set below marks the insn as deleted, so a second deletion is caught here.
    if (insn_deleted_p(insn))
      abort_here("cfgrtl");
    remove_insn(insn);
    insn->volatil = 1;
  }
  // The unlinked insn keeps its fields, so the label uses it held can still be given back. A table
  // is a JUMP_INSN too and gives back one use per element further down.
  if (insn->code == JUMP_INSN && jump_label(insn) && jump_label(insn)->code == CODE_LABEL) {
    label_use_count(jump_label(insn))--;
    label_uses_dropped++;
  } else if (rtl_insn_code_p(insn) && insn->code != JUMP_INSN) {
    // An insn that is not a jump but mentions a label, for instance to take its address, records
    // that use in a REG_LABEL note.
    if (rtx note = lookup_insn_note(insn, REG_LABEL, nullptr))
      if (list_value(note)->code == CODE_LABEL) {
        label_use_count(list_value(note))--;
        label_uses_dropped++;
      }
  }
  if (insn->code == JUMP_INSN
      && (insn_pattern(insn)->code == ADDR_VEC || insn_pattern(insn)->code == ADDR_DIFF_VEC))
    drop_table_label_uses(insn);
  return next;
}

void delete_insn_range(rtx first, rtx last)
{
  for (rtx insn = first; insn;) {
    rtx next = insn_next(insn);
    if (insn->code != NOTE || removable_note_p(insn))
      delete_insn(insn);
    // LAST itself is included. A null LAST never matches, so the deletion runs to the end of the
    // chain.
    if (insn == last)
      break;
    insn = next;
  }
}

/* Installing and inserting blocks. */

static basic_block &block_note_record(rtx note)
{
  return *(basic_block *) &note->fld[3].p;
}

static bool reusable_block_note_p(rtx note)
{
  // install_block sets aux on the record it installs, so a clear aux means this one has not been
  // claimed yet.
  return note && !note->integrated && block_note_record(note)
         && !block_note_record(note)->aux;
}

/* Puts a reused NOTE where a block starting at FIRST needs it. */
static void place_reused_note(rtx note, rtx first)
{
  // The block note belongs right after a leading label, or else in front of the first insn. It is
  // moved only if it is not there yet.
  if (first->code == CODE_LABEL) {
    if (insn_next(first) != note)
      move_insns_after(note, note, first);
  } else if (note != first && insn_next(note) != first) {
    move_insns_after(note, note, insn_prev(first));
  }
}

basic_block install_block(int index, rtx first, rtx last, rtx note)
{
  basic_block bb;
  if (reusable_block_note_p(note)) {
    bb = block_note_record(note);
    place_reused_note(note, first);
    if (first->code != CODE_LABEL)
      first = note;
  } else {
    bb = new_block_record();
    // With both ends null the block is empty and goes at the end of the chain, holding only its
    // note.
    if (!first && !last) {
      note = emit_note_following(NOTE_INSN_BASIC_BLOCK, current_last_insn());
      first = last = note;
    } else if (first->code == CODE_LABEL && last) {
      note = emit_note_following(NOTE_INSN_BASIC_BLOCK, first);
      if (last == first)
        last = note;
    } else {
      // A null LAST makes an empty block in front of FIRST: the note is the whole block, and
      // FIRST, even if it is a label, stays outside it.
      note = emit_note_preceding(NOTE_INSN_BASIC_BLOCK, first);
      first = note;
      if (!last)
        last = note;
    }
    block_note_record(note) = bb;
  }
  // A note lying directly behind LAST is taken into the block.
  if (insn_next(last) == note)
    last = note;
  bb->first_insn = first;
  bb->last_insn = last;
  bb->index = index;
  set_basic_block_at(index, bb);
  map_block_insns(bb);
  bb->aux = bb;
  return bb;
}

basic_block insert_new_block(int index, rtx first, rtx last)
{
  settle_block_numbers();
  n_basic_blocks++;
  basic_block_info = growable_array_resize(basic_block_info, n_basic_blocks);
  // Runs downward so that no slot is overwritten before it has been copied. Inserting at 1 among
  // three blocks moves block 2 to slot 3, then block 1 to slot 2.
  for (int i = n_basic_blocks - 1; i > index; i--) {
    basic_block moved = basic_block_at(i - 1);
    set_basic_block_at(i, moved);
    moved->index = i;
  }
  basic_block bb = install_block(index, first, last, nullptr);
  bb->aux = nullptr;
  return bb;
}

/* Emptying and deleting blocks. */

int empty_block_and_detach(basic_block bb)
{
  rtx first = bb->first_insn, last = bb->last_insn;
  warn_unreachable_code(first, last);
  if (first->code == CODE_LABEL)
    forget_handler_at_label(first);
  // The jump table and barrier behind the block belong to its last jump, so LAST is pushed out
  // over them and they go too.
  if (last->code == JUMP_INSN && jump_label(last))
    if (rtx table = jump_table_after_label(jump_label(last)))
      last = table;
  if (rtx after = following_nonnote_insn(last))
    if (after->code == BARRIER)
      last = after;
  bb->first_insn = nullptr;
  delete_insn_range(first, last);
  // remove_edge unlinks the head each time, so the loop ends when the list is empty.
  while (bb->predecessors)
    remove_edge(bb->predecessors);
  while (bb->successors)
    remove_edge(bb->successors);
  return 0;
}

int delete_block_and_insns(basic_block bb)
{
  empty_block_and_detach(bb);
  unlist_block(bb);
  return 0;
}

/* Splitting and merging. */

edge split_block_after(basic_block bb, rtx insn)
{
  if (insn == bb->last_insn)
    return nullptr;
  // The new block takes the insns after INSN up to the old end, which is why bb->last_insn is
  // changed only afterwards.
  basic_block next = insert_new_block(bb->index + 1, insn_next(insn), bb->last_insn);
  next->count = bb->count;
  next->frequency = bb->frequency;
  next->loop_depth = bb->loop_depth;
  bb->last_insn = insn;
  // The edge records move over whole, so their flags, counts and probabilities hold; only their
  // source has to be corrected.
  next->successors = bb->successors;
  bb->successors = nullptr;
  for (edge e = next->successors; e; e = e->next_succ)
    e->source_block = next;
  /* The live sets of the two halves are made by liveness, which is not
     part of these edits yet; a block with live sets keeps them. */
  return add_sole_successor_edge(bb, next, edge_fallthru);
}

void join_adjacent_blocks_in_place(basic_block a, basic_block b)
{
  // These bound one range to delete, from A's closing jump or barrier through B's label and block
  // note. B must follow A directly and have no other predecessor.
  rtx del_first = nullptr, del_last = nullptr;
  bool b_empty = false;
  rtx head = b->first_insn;
  if (head->code == CODE_LABEL) {
    del_first = del_last = head;
    // If the label or the note is also B's last insn, nothing of B remains after the deletion.
    b_empty = head == b->last_insn;
    head = insn_next(head);
  }
  if (!b_empty && head && head->code == NOTE && note_kind(head) == NOTE_INSN_BASIC_BLOCK) {
    if (!del_first)
      del_first = head;
    del_last = head;
    b_empty = head == b->last_insn;
  }
  rtx a_end = a->last_insn;
  if (a_end->code == JUMP_INSN) {
    del_first = a_end;
    // A's end steps back before the jump is deleted, so A never ends at a removed insn.
    a_end = insn_prev(a_end);
    a->last_insn = a_end;
  } else if (insn_next(a_end) && insn_next(a_end)->code == BARRIER) {
    del_first = insn_next(a_end);
  }
  // B starts with neither label nor note, so the range stops just short of its first insn.
  if (del_first && !del_last)
    del_last = insn_prev(b->first_insn);
  while (a->successors)
    remove_edge(a->successors);
  a->successors = b->successors;
  for (edge e = a->successors; e; e = e->next_succ)
    e->source_block = a;
  b->successors = b->predecessors = nullptr;
  a->live_at_end = b->live_at_end;
  // Saved now, before B is taken off the list.
  rtx b_end = b->last_insn;
  unlist_block(b);
  if (del_first)
    delete_insn_range(del_first, del_last);
  if (b_empty)
    return;
  if (basic_block_for_insn)
    for (rtx insn = insn_next(a->last_insn);; insn = insn_next(insn)) {
      record_insn_block(insn, a);
      if (insn == b_end)
        break;
    }
  a->last_insn = b_end;
}

rtx block_head_label(basic_block bb)
{
  if (bb == exit_block)
    return nullptr;
  if (bb->first_insn->code != CODE_LABEL) {
    // The new label becomes the block's first insn, so a later call finds it. Its use count is not
    // raised here; that is left to whoever adds the reference.
    rtx label = emit_label_preceding(new_code_label(), bb->first_insn);
    bb->first_insn = label;
  }
  return bb->first_insn;
}
