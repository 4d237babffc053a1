/* passes/cfg-edge.cc: edits that move the target of a control transfer or
   put code on it: redirecting an edge with its jump, forcing a fall-through
   into a jump, splitting an edge, and insns queued on edges. */
#include "passes/passes-internal.h"
#include "base/base.h"
#include "generated/insn-emit.h"

// Keeps jumps, label use counts and edge records in step while an edge gets a new target or new
// code. A redirect first tries to replace the whole jump, which works when the block is left with
// one destination, and otherwise retargets the jump or its table. A fall-through has no jump to
// edit, so one is emitted, in a block of its own if the source has other successors. Splitting an
// edge builds on both of these. Insns queued on an edge wait in its pending_insns until a flush
// puts them into a neighbouring block or, failing that, into a block split out of the edge.
static void trace_edit(const char *format, int a, int b = 0, int c = 0)
{
  if (dump_stream)
    fprintf(dump_stream, format, a, b, c);
}

static int block_frequency_along(basic_block src, edge e)
{
  // Probabilities are parts of 10000, and the added 5000 rounds to nearest: frequency 7 with
  // probability 5000 gives 40000 / 10000 = 4 rather than 3.
  return (src->frequency * e->branch_probability + 5000) / 10000;
}

static register_set copy_register_set(register_set from)
{
  register_set set = bitmap_init_head((bitmap *) cfg_storage(sizeof(bitmap)));
  bitmap_assign(set, from);
  return set;
}

/* A new block that will lie on the way into TARGET lives like it. */
static void copy_live_sets_from(basic_block bb, basic_block target)
{
  if (!target->live_at_start)
    return;
  bb->live_at_start = copy_register_set(target->live_at_start);
  // The end takes TARGET's start set too, because the new block holds at most a jump and so
  // changes no register on the way. Each field gets its own bitmap head.
  bb->live_at_end = copy_register_set(target->live_at_start);
}

static bool line_note_p(rtx insn)
{
  // Special notes such as loop and block markers have negative kinds, so a kind of zero or more is
  // a line note.
  return insn->code == NOTE && note_kind(insn) >= 0;
}

static bool note_of_kind_p(rtx insn, int kind)
{
  // A null INSN gives false, so callers can pass insn_prev or insn_next at either end of the
  // chain.
  return insn && insn->code == NOTE && note_kind(insn) == kind;
}

/* Replacing the jump. */

static bool replaceable_jump_p(edge e, basic_block target)
{
  basic_block src = e->source_block;
  rtx j = src->last_insn;
  // The other edges must lead to TARGET already, so that one destination remains after the
  // redirect. With edges to A and B, moving the A edge to B passes, moving it to C does not.
  for (edge other = src->successors; other; other = other->next_succ)
    if (other != e && other->dest_block != target)
      return false;
  if (!pure_jump_p(j))
    return false;
  // In these two states a table dispatch is kept, and redirect_edge_and_branch edits the table
  // instead.
  if ((optimization_level == 0 || after_second_flow) && jump_through_table_p(j))
    return false;
  // The jump is about to be deleted, so it must do nothing but set the pc; a side effect would be
  // lost with it.
  rtx set = single_set_of(j);
  return set && !has_side_effects_p(set);
}

/* J goes; a plain jump to TARGET's label takes its place at the end of
   its block, and the table J dispatched through goes with its label. */
static void replace_by_plain_jump(basic_block src, rtx j, basic_block target)
{
  rtx label = block_head_label(target);
  // The new jump is emitted while J is still in the chain, since J marks the place.
  rtx jump = emit_jump_insn_following(gen_jump(label), j);
  jump_label(jump) = label;
  // The count is raised by hand to match the jump_label set above. delete_insn lowers the count of
  // J's old label in the same way.
  label_use_count(label)++;
  trace_edit("Replacing insn %i by jump %i\n", insn_uid(j), insn_uid(jump));
  rtx old_label = jump_label(j);
  delete_insn(j);
  // The table sits right behind its label, so the range takes both, and deleting the table also
  // drops the uses its elements held.
  if (old_label && old_label->code == CODE_LABEL)
    if (rtx table = jump_table_after_label(old_label))
      delete_insn_range(old_label, table);
  // Control cannot pass a plain jump, so a barrier has to follow. A table dispatch already had
  // one, a conditional jump did not.
  rtx after = following_nonnote_insn(src->last_insn);
  if (!after || after->code != BARRIER)
    emit_barrier_following(src->last_insn);
}

bool try_redirect_by_replacing_jump(edge e, basic_block target)
{
  basic_block src = e->source_block;
  rtx j = src->last_insn;
  if (!replaceable_jump_p(e, target))
    return false;
  bool fallthru = false;
  if (falls_through_to_p(src, target)) {
    trace_edit("Removing jump %i.\n", insn_uid(j));
    // The range also takes a barrier or table lying between J and TARGET, while loop and line
    // notes survive it. For the exit block the null end means deleting to the end of the chain.
    delete_insn_range(j, target == exit_block ? nullptr : insn_prev(target->first_insn));
    fallthru = true;
  } else if (unconditional_label_jump_p(j)) {
    if (e->dest_block == target)
      return false;
    trace_edit("Redirecting jump %i from %i to %i.\n", insn_uid(j), e->dest_block->index,
               target->index);
    // For the exit block the label is null, which asks for a return. That may be refused and is
    // reported as false, but a jump to a real label has to succeed.
    if (!retarget_jump(j, block_head_label(target), 0)) {
      if (target == exit_block)
        return false;
      abort_here("cfgrtl");
    }
  } else {
    // A conditional or table jump shrinks to a plain jump, which needs a label, and the exit block
    // has none.
    if (target == exit_block)
      return false;
    replace_by_plain_jump(src, j, target);
  }
  // The edges now stand for one and the same transfer, so a single one is kept. The one passed in
  // may be among those removed, which is why E is read again below and why a caller must not use
  // its edge after a true result.
  while (src->successors->next_succ)
    remove_edge(src->successors);
  e = src->successors;
  e->flags = fallthru ? edge_fallthru : 0;
  e->branch_probability = 10000;
  e->count = src->count;
  while (line_note_p(src->last_insn))
    delete_insn(src->last_insn);
  if (e->dest_block != target)
    retarget_edge_destination(e, target);
  return true;
}

/* Redirecting. */

static void move_label_use(rtx from, rtx to)
{
  label_use_count(from)--;
  label_use_count(to)++;
}

/* Points every element of TABLE that names OLD_LABEL at NEW_LABEL, and
   the default arm of a dispatch jump J that names it too. */
static void redirect_table_jump(rtx j, rtx table, rtx old_label, rtx new_label)
{
  rtx pattern = insn_pattern(table);
  // An ADDR_VEC has its labels in operand 0. An ADDR_DIFF_VEC has its base label there and the
  // vector in operand 1.
  int operand = pattern->code == ADDR_VEC ? 0 : 1;
  for (int i = 0; i < rtx_vec_length(pattern, operand); i++)
    if (label_ref_label(rtx_vec_elt(pattern, operand, i)) == old_label) {
      rtx_vec_elt(pattern, operand, i) = make_rtx_u00(LABEL_REF, DImode, new_label);
      // Uses are counted per element, so three elements naming the old label move three uses.
      move_label_use(old_label, new_label);
    }
  // A dispatch with a built-in range test carries the default label in the last arm of its
  // IF_THEN_ELSE. If a table element names the same label, one edge stands for both, so both have
  // to move.
  rtx set = single_set_of(j);
  if (set && set_dest(set) == pc_rtx() && set_src(set)->code == IF_THEN_ELSE) {
    rtx &arm = rtx_op(set_src(set), 2);
    if (arm->code == LABEL_REF && label_ref_label(arm) == old_label) {
      arm = make_rtx_u00(LABEL_REF, VOIDmode, new_label);
      move_label_use(old_label, new_label);
    }
  }
}

bool redirect_edge_and_branch(edge e, basic_block target)
{
  if (e->flags & (edge_abnormal_call | edge_eh))
    return false;
  if (try_redirect_by_replacing_jump(e, target))
    return true;
  basic_block src = e->source_block;
  rtx j = src->last_insn;
  // False covers both "already there" and "no jump to edit"; redirect_edge_forcing_jump tells them
  // apart by looking at the destination again.
  if (e->dest_block == target || (e->flags & edge_fallthru) || j->code != JUMP_INSN)
    return false;
  rtx old_label = e->dest_block == exit_block ? nullptr : e->dest_block->first_insn;
  // The code is tested because delete_insn can turn a label into a note.
  rtx table = jump_label(j) && jump_label(j)->code == CODE_LABEL
                  ? jump_table_after_label(jump_label(j)) : nullptr;
  if (table) {
    if (target == exit_block)
      return false;
    redirect_table_jump(j, table, old_label, block_head_label(target));
  } else {
    if (jump_is_computed_p(j) || jump_returns_p(j))
      return false;
    // What is left is a jump with one label, and E must be the edge that label stands for;
    // otherwise the insns and the graph disagree.
    if (jump_label(j) != old_label)
      abort_here("cfgrtl");
    if (!retarget_jump(j, block_head_label(target), 0)) {
      if (target == exit_block)
        return false;
      abort_here("cfgrtl");
    }
  }
  trace_edit("Edge %i->%i redirected to %i\n", src->index, e->dest_block->index, target->index);
  // SRC may keep other successors here, one of them perhaps leading to TARGET already, hence the
  // merging variant.
  if (e->dest_block != target)
    retarget_edge_destination_merging(e, target);
  return true;
}

/* Forcing a jump. */

rtx last_loop_begin_note(rtx insn)
{
  rtx last = insn;
  // Only the notes directly behind INSN are searched, up to the next block's own note. Without a
  // loop begin among them INSN itself comes back.
  for (rtx x = insn_next(insn); x && x->code == NOTE && note_kind(x) != NOTE_INSN_BASIC_BLOCK;
       x = insn_next(x))
    if (note_kind(x) == NOTE_INSN_LOOP_BEG)
      last = x;
  return last;
}

/* The entry block cannot jump: a new empty block 0 before E's destination
   takes E over and the entry block falls into it. */
static void give_entry_edge_a_block(edge e)
{
  basic_block bb = insert_new_block(0, e->dest_block->first_insn, nullptr);
  bb->count = e->count;
  bb->loop_depth = 0;
  bb->frequency = block_frequency_along(entry_block, e);
  // E moves away first, so that the edge added next is the only one the entry block has.
  retarget_edge_source(e, bb);
  add_sole_successor_edge(entry_block, bb, edge_fallthru);
}

/* Where a jump block after SRC starts: after its trailing loop notes,
   and past a jump table that follows there. */
static rtx jump_block_place(basic_block src)
{
  rtx place = insn_next(last_loop_begin_note(src->last_insn));
  // Putting the block in front of the table would part the dispatch jump from it. PLACE may be
  // null at the end of the chain, and insert_new_block then appends.
  if (place && place->code == CODE_LABEL)
    if (rtx table = jump_table_after_label(place))
      place = insn_next(table);
  return place;
}

static basic_block make_jump_block(edge e, basic_block target)
{
  basic_block src = e->source_block;
  // The index right after SRC keeps the new block adjacent, as the fall-through into it requires.
  basic_block jb = insert_new_block(src->index + 1, jump_block_place(src), nullptr);
  jb->count = e->count;
  jb->frequency = block_frequency_along(src, e);
  jb->loop_depth = target->loop_depth;
  copy_live_sets_from(jb, target);
  edge fall = add_cfg_edge(src, jb, edge_fallthru);
  // The new fall-through inherits E's share before E is reset. If E had 4000 of 10000, SRC now
  // falls into the block with 4000 and E leaves it with 10000.
  fall->branch_probability = e->branch_probability;
  fall->count = e->count;
  retarget_edge_source(e, jb);
  e->branch_probability = 10000;
  return jb;
}

basic_block force_nonfallthru_and_redirect(edge e, basic_block target)
{
  if (e->flags & edge_abnormal)
    abort_here("cfgrtl");
  if (!(e->flags & edge_fallthru))
    abort_here("cfgrtl");
  if (e->source_block == entry_block)
    give_entry_edge_a_block(e);
  basic_block jump_block = e->source_block, new_bb = nullptr;
  // A source with a second successor already ends in a jump, so the new one needs its own block.
  // NEW_BB stays null if the source can hold it.
  if (jump_block->successors->next_succ)
    jump_block = new_bb = make_jump_block(e, target);
  e->flags &= ~edge_fallthru;
  if (target == exit_block) {
    if (!ix86_plain_return_ok_p())
      abort_here("cfgrtl");
    emit_jump_insn_following(gen_return(), jump_block->last_insn);
  } else {
    rtx label = block_head_label(target);
    rtx jump = emit_jump_insn_following(gen_jump(label), jump_block->last_insn);
    jump_label(jump) = label;
    label_use_count(label)++;
  }
  // last_insn is read again here so that the barrier lands behind the jump just emitted.
  emit_barrier_following(jump_block->last_insn);
  retarget_edge_destination_merging(e, target);
  return new_bb;
}

basic_block make_fallthru_explicit(edge e)
{
  return force_nonfallthru_and_redirect(e, e->dest_block);
}

basic_block redirect_edge_forcing_jump(edge e, basic_block target)
{
  // The destination is read only after a false result, when E is still intact; a successful
  // redirect may have removed it.
  if (redirect_edge_and_branch(e, target) || e->dest_block == target)
    return nullptr;
  return force_nonfallthru_and_redirect(e, target);
}

/* Splitting. */

bool crosses_loop_back_p(basic_block b1, basic_block b2)
{
  if (b1->index > b2->index)
    return false;
  if (b1->index == b2->index)
    return true;
  int depth = 0;
  // Counts loop notes between the blocks. A LOOP_END without its LOOP_BEG takes the depth to -1,
  // meaning that B1's loop closes before B2. A whole loop in between goes 1, 0 and does not count
  // against it.
  for (rtx x = b1->last_insn; x && x != b2->first_insn; x = insn_next(x)) {
    if (note_of_kind_p(x, NOTE_INSN_LOOP_BEG))
      depth++;
    else if (note_of_kind_p(x, NOTE_INSN_LOOP_END))
      depth--;
    if (depth < 0)
      break;
  }
  return depth >= 0;
}

/* The new block of split_edge, before DEST (an ordinary block) or at the
   end of the chain for the exit block. */
static basic_block place_split_block(basic_block dest, basic_block src)
{
  if (dest == exit_block)
    return insert_new_block(n_basic_blocks, nullptr, nullptr);
  rtx before = dest->first_insn;
  rtx prev = insn_prev(before);
  // An edge entering the loop gets its block in front of the loop note, outside the loop. For a
  // back edge, with SRC inside the loop headed by DEST, the block stays behind the note.
  if (note_of_kind_p(prev, NOTE_INSN_LOOP_BEG) && !crosses_loop_back_p(dest, src))
    before = prev;
  return insert_new_block(dest->index, before, nullptr);
}

basic_block split_edge(edge e)
{
  if (e->flags & edge_abnormal)
    abort_here("cfgrtl");
  basic_block src = e->source_block, dest = e->dest_block;
  // The new block will sit right before DEST, in the path of whatever falls into it, so that
  // fall-through becomes a jump first. The walk must stop there because the edit changes edges.
  if (!(e->flags & edge_fallthru))
    for (edge p = dest->predecessors; p; p = p->next_pred)
      if (p->flags & edge_fallthru) {
        make_fallthru_explicit(p);
        break;
      }
  basic_block bb = place_split_block(dest, src);
  bb->count = e->count;
  bb->frequency = block_frequency_along(src, e);
  bb->loop_depth = dest->loop_depth;
  copy_live_sets_from(bb, dest);
  add_sole_successor_edge(bb, dest, edge_fallthru);
  // A fall-through edge already runs into the new block by position, so only its record changes.
  // Any other edge needs its jump rewritten.
  if (e->flags & edge_fallthru)
    retarget_edge_destination(e, bb);
  else if (!redirect_edge_and_branch(e, bb))
    abort_here("cfgrtl");
  return bb;
}

/* Insns queued on edges. */

static bool critical_edge_p(edge e)
{
  return e->source_block->successors->next_succ && e->dest_block->predecessors->next_pred;
}

void insert_insn_on_edge(rtx pattern, edge e)
{
  // An abnormal edge cannot be split, and a critical one has no end where insns would run on this
  // edge alone.
  if ((e->flags & edge_abnormal) && critical_edge_p(e))
    abort_here("cfgrtl");
  // Reopening the queued sequence keeps the insns in the order they were queued.
  if (e->pending_insns)
    begin_sequence_from_insns(e->pending_insns);
  else
    begin_sequence();
  emit_insn_at_end(pattern);
  e->pending_insns = current_first_insn();
  finish_sequence();
}

/* The insns go before BEFORE (not null) or after AFTER. */
struct insertion_place {
  basic_block bb;
  rtx before, after;
};

static insertion_place place_in_source(edge e)
{
  basic_block src = e->source_block;
  rtx last = src->last_insn;
  if (last->code != JUMP_INSN) {
    if (!(e->flags & edge_fallthru))
      abort_here("cfgrtl");
    return {src, nullptr, last};
  }
  rtx before = last;
  // Loop notes right before the jump are passed over too, so the insns stay outside the loop that
  // begins there.
  while (note_of_kind_p(insn_prev(before), NOTE_INSN_LOOP_BEG))
    before = insn_prev(before);
  return {src, before, nullptr};
}

static insertion_place place_for_commit(edge e)
{
  basic_block dest = e->dest_block, src = e->source_block;
  // E is the only way into DEST, so the insns can go at its head, behind the label and block note
  // that must stay first. For label, note, insn they go after the note.
  if (dest != exit_block && dest->predecessors == e && !e->next_pred) {
    rtx head = dest->first_insn, at = head;
    if (at->code == CODE_LABEL)
      at = insn_next(at);
    if (note_of_kind_p(at, NOTE_INSN_BASIC_BLOCK))
      at = insn_next(at);
    if (at == head)
      return {dest, head, nullptr};
    return {dest, nullptr, at ? insn_prev(at) : current_last_insn()};
  }
  // E is the only way out of SRC, so its end serves as well. The entry block is excluded, having
  // no insns to attach to.
  if (!(e->flags & edge_abnormal) && src != entry_block && src->successors == e
      && !e->next_succ)
    return place_in_source(e);
  basic_block bb = split_edge(e);
  return {bb, nullptr, bb->last_insn};
}

/* A return as the last inserted insn ends the block: its fall-through to
   the exit block becomes the return's edge. */
static void finish_inserted_return(insertion_place &p, rtx last)
{
  edge out = p.bb->successors;
  if (!out || out->next_succ || out->dest_block != exit_block || !(out->flags & edge_fallthru))
    abort_here("cfgrtl");
  out->flags &= ~edge_fallthru;
  emit_barrier_following(last);
  if (p.before)
    delete_insn(p.before);
}

void commit_one_edge_insertion(edge e)
{
  rtx insns = e->pending_insns;
  // Cleared before the edge is placed, so that a flush meeting this edge again does not insert the
  // insns twice.
  e->pending_insns = nullptr;
  insertion_place p = place_for_commit(e);
  rtx last;
  if (p.before) {
    emit_insn_chain_preceding(insns, p.before);
    last = preceding_nonnote_insn(p.before);
  } else {
    last = emit_insns_after(insns, p.after);
  }
  if (last && last->code == JUMP_INSN) {
    // A return is the only jump accepted, because another kind would need edges that are not made
    // here.
    if (!jump_returns_p(last))
      abort_here("cfgrtl");
    finish_inserted_return(p, last);
  }
  rescan_block(p.bb);
}

void flush_pending_edge_insns(void)
{
  for (int i = -1; i < n_basic_blocks; i++) {
    basic_block bb = i < 0 ? entry_block : basic_block_at(i);
    for (edge e = bb->successors, next; e; e = next) {
      next = e->next_succ;
      if (e->pending_insns)
        commit_one_edge_insertion(e);
    }
  }
}

void sync_branch_probability_note(basic_block bb)
{
  rtx last = bb->last_insn;
  if (last->code != JUMP_INSN || !bb->successors)
    return;
  rtx note = lookup_insn_note(last, REG_BR_PROB, nullptr);
  if (!note)
    return;
  edge branch = bb->successors;
  // The note describes the taken branch, so a leading fall-through edge is passed over if there is
  // another.
  if ((branch->flags & edge_fallthru) && branch->next_succ)
    branch = branch->next_succ;
  // The constant is replaced and not changed in place, since CONST_INTs are shared.
  if (const_int_value(list_value(note)) != branch->branch_probability)
    list_value(note) = make_shared_const_int(branch->branch_probability);
}
