/* passes/cfg-cleanup.cc: the CFG cleanup: unreachable blocks, dead labels,
   empty fall-through blocks, block merging, conditional jumps around
   jumps and needless jumps, iterated to a fixed point; and the pass
   sequence's graph build and cleanup entry points. */
#include "passes/passes-internal.h"
#include "base/base.h"

// Simplifies the flow graph in rounds until one changes nothing. tidy_control_flow_graph sweeps
// out unreachable blocks, runs try_optimize_cfg and sweeps again if that changed something.
// try_optimize_cfg walks the blocks by index through optimize_block_at, which deletes, merges,
// inverts and redirects. The steps share two marks in a block's aux field: whether it only passes
// control through, and whether its liveness must be redone. The first has to be refreshed when a
// block's insns change, and aux is reset at the end.
static void trace_cleanup(const char *format, int a, int b = 0)
{
  if (dump_stream)
    fprintf(dump_stream, format, a, b);
}

/* The marks of a block while try_optimize_cfg runs. */

int cleanup_marks(basic_block bb)
{
  return (int) (intptr_t) bb->aux;
}

void set_cleanup_mark(basic_block bb, int mark)
{
  if (bb != entry_block && bb != exit_block)
    bb->aux = (void *) (intptr_t) (cleanup_marks(bb) | mark);
}

static void clear_cleanup_mark(basic_block bb, int mark)
{
  bb->aux = (void *) (intptr_t) (cleanup_marks(bb) & ~mark);
}

// Recomputes the cached answer that marked_pass_through_block_p reads. Without this after a change
// of insns, later steps would take a block with real work for a mere jump.
void refresh_pass_through_mark(basic_block bb)
{
  if (pass_through_block_p(bb))
    set_cleanup_mark(bb, cleanup_is_pass_through);
  else
    clear_cleanup_mark(bb, cleanup_is_pass_through);
}

void flag_new_block(basic_block bb)
{
  if (!bb)
    return;
  set_cleanup_mark(bb, cleanup_needs_life_update);
  if (pass_through_block_p(bb))
    set_cleanup_mark(bb, cleanup_is_pass_through);
}

bool marked_pass_through_block_p(basic_block bb)
{
  return bb != exit_block && bb != entry_block
         && (cleanup_marks(bb) & cleanup_is_pass_through);
}

/* Labels. */

int label_targeted_by_jump_p(rtx label, rtx jump)
{
  rtx target = jump_label(jump);
  if (target == label)
    return 1;
  if (!target)
    return 0;
  // A table jump's label stands right before the table, itself a JUMP_INSN, so without a direct
  // hit the table's entries are searched.
  rtx table = insn_next(target);
  if (!table || table->code != JUMP_INSN)
    return 0;
  rtx pattern = insn_pattern(table);
  if (pattern->code != ADDR_VEC && pattern->code != ADDR_DIFF_VEC)
    return 0;
  int operand = pattern->code == ADDR_DIFF_VEC;
  for (int i = 0; i < rtx_vec_length(pattern, operand); i++)
    if (label_ref_label(rtx_vec_elt(pattern, operand, i)) == label)
      return 1;
  return 0;
}

int tail_call_label_p(rtx label)
{
  for (rtx x = tail_call_label_list; x; x = list_next(x))
    if (list_value(x) == label)
      return 1;
  return 0;
}

static bool kept_tail_call_label_p(rtx insn, int mode)
{
  return (mode & cleanup_keep_tail_call_labels) && insn->code == CODE_LABEL
         && tail_call_label_p(insn);
}

/* Unreachable blocks. */

int remove_unreachable_blocks(void)
{
  mark_reachable_blocks();
  bool changed = false;
  /* From the last block back, as the unreachable-code warnings go. */
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    if (!(bb->flags & block_reachable)) {
      empty_block_and_detach(bb);
      recycle_block(bb);
      changed = true;
    }
  }
  if (!changed)
    return 0;
  // Compacts the block table in place. A slot is written at or below the one being read, so
  // nothing unread is lost: with 4 blocks and block 1 gone, blocks 2 and 3 become 1 and 2, and
  // n_basic_blocks ends at 3.
  int kept = 0;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (bb->index == -3)
      continue;
    bb->index = kept;
    set_basic_block_at(kept++, bb);
  }
  n_basic_blocks = kept;
  basic_block_info->allocated = (uint64_t) kept;
  tidy_all_fallthrus();
  return 1;
}

/* Merging. */

static void merge_blocks_move_predecessor_nojumps(basic_block a, basic_block b)
{
  // A must not fall through, which the barrier after it shows. The barrier goes because A will now
  // run straight into B.
  rtx barrier = following_nonnote_insn(a->last_insn);
  if (!barrier || barrier->code != BARRIER)
    abort_here("cfgcleanup");
  delete_insn(barrier);
  if (hoist_block_notes_out_of_range(&a->first_insn, &a->last_insn))
    abort_here("cfgcleanup");
  if (a->last_insn != insn_prev(b->first_insn))
    splice_insns_after(a->first_insn, a->last_insn, insn_prev(b->first_insn));
  set_cleanup_mark(a, cleanup_needs_life_update);
  trace_cleanup("Moved block %d before %d and merged.\n", a->index, b->index);
  // Swaps the two table slots: for A at 2 and B at 5, A gets 5 and B gets 2. The trace comes
  // before this to show the old numbers.
  int index = a->index;
  set_basic_block_at(a->index, b);
  set_basic_block_at(b->index, a);
  a->index = b->index;
  b->index = index;
  join_adjacent_blocks_in_place(a, b);
}

static bool jump_table_pattern_p(rtx insn)
{
  return insn && insn->code == JUMP_INSN
         && (insn_pattern(insn)->code == ADDR_VEC || insn_pattern(insn)->code == ADDR_DIFF_VEC);
}

static void merge_blocks_move_successor_nojumps(basic_block a, basic_block b)
{
  rtx real_end = b->last_insn;
  rtx after = insn_next(b->last_insn);
  // A jump table after B lies outside the block but must move with it. B's end is stretched over
  // the table for the splice and put back to the real last insn before the join.
  if (after && after->code == CODE_LABEL && jump_table_pattern_p(insn_next(after))) {
    b->last_insn = insn_next(after);
    after = insn_next(b->last_insn);
  }
  if (after && after->code == BARRIER)
    delete_insn(after);
  if (hoist_block_notes_out_of_range(&b->first_insn, &b->last_insn))
    abort_here("cfgcleanup");
  splice_insns_after(b->first_insn, b->last_insn, a->last_insn);
  b->last_insn = real_end;
  int b_index = b->index;
  join_adjacent_blocks_in_place(a, b);
  set_cleanup_mark(a, cleanup_needs_life_update);
  trace_cleanup("Moved block %d after %d and merged.\n", b_index, a->index);
}

static edge fallthru_successor(basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->flags & edge_fallthru)
      return e;
  return nullptr;
}

static edge fallthru_predecessor(basic_block bb)
{
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (e->flags & edge_fallthru)
      return e;
  return nullptr;
}

/* B ends in a jump to C (not a fall-through): moves one of them next to
   the other, under the thorough mode. */
static bool merge_by_moving(basic_block b, basic_block c, int mode)
{
  if (!(mode & cleanup_thorough) || marked_pass_through_block_p(b) || marked_pass_through_block_p(c))
    return false;
  // A C that does not fall through can move behind B. Otherwise C has to stay before its own
  // successor, and B moves in front of C instead.
  if (!fallthru_successor(c)) {
    merge_blocks_move_successor_nojumps(b, c);
    return true;
  }
  // B is leaving its place, so a block that falls into it needs an explicit way there first. This
  // either makes a new block or changes the source block; whichever it is gets marked.
  if (edge f = fallthru_predecessor(b)) {
    if (f->source_block == entry_block)
      return false;
    basic_block src = f->source_block;
    if (basic_block made = make_fallthru_explicit(f))
      flag_new_block(made);
    else
      set_cleanup_mark(src, cleanup_needs_life_update);
  }
  merge_blocks_move_predecessor_nojumps(b, c);
  return true;
}

bool merge_with_successor(edge e, basic_block b, basic_block c, int mode)
{
  if (kept_tail_call_label_p(c->first_insn, mode))
    return false;
  if (!(e->flags & edge_fallthru))
    return merge_by_moving(b, c, mode);
  int b_index = b->index, c_index = c->index;
  // B stands for both blocks after the join, so C's pending liveness update passes to B. B also
  // needs one if it ended in a jump.
  if ((cleanup_marks(c) & cleanup_needs_life_update) || b->last_insn->code == JUMP_INSN)
    set_cleanup_mark(b, cleanup_needs_life_update);
  join_adjacent_blocks_in_place(b, c);
  refresh_pass_through_mark(b);
  trace_cleanup("Merged %d and %d without moving.\n", b_index, c_index);
  return true;
}

/* A conditional jump around a block that only jumps. */

bool invert_condjump_over_jump(basic_block b)
{
  // Turns "if (c) goto T; J: goto D; T:" into "if (!c) goto D; T:". J must be a pass-through block
  // reached from B alone, with T right after it.
  edge first = b->successors;
  if (!first || !first->next_succ || first->next_succ->next_succ)
    return false;
  rtx jump = b->last_insn;
  if (!conditional_jump_p(jump))
    return false;
  edge fall = first->flags & edge_fallthru ? first : first->next_succ;
  edge branch = fall == first ? first->next_succ : first;
  basic_block j = fall->dest_block;
  if (j == exit_block || j->predecessors->next_pred || j->index == n_basic_blocks - 1
      || !marked_pass_through_block_p(j))
    return false;
  basic_block d = j->successors->dest_block, t = branch->dest_block;
  if (d == exit_block || t == exit_block || !falls_through_to_p(j, t))
    return false;
  // The insn is inverted before the edges are touched, so a failure here leaves them as they were.
  if (!invert_jump(jump, block_head_label(d), 0))
    return false;
  trace_cleanup("Simplifying condjump %i around jump %i\n", insn_uid(jump),
                insn_uid(j->last_insn));
  // The edges trade roles: BRANCH still leads to T but becomes the fall-through, while FALL now
  // goes to D by the jump. Retargeting may merge an edge into an existing one, so the returned
  // edge is used from here on.
  branch = retarget_edge_destination_merging(branch, t);
  fall = retarget_edge_destination_merging(fall, d);
  branch->flags |= edge_fallthru;
  fall->flags &= ~edge_fallthru;
  sync_branch_probability_note(b);
  delete_block_and_insns(j);
  tidy_one_fallthru(branch, b, t);
  return true;
}

/* The iteration. */

static bool single_pred_p(basic_block bb)
{
  return bb->predecessors && !bb->predecessors->next_pred;
}

static bool single_succ_p(basic_block bb)
{
  return bb->successors && !bb->successors->next_succ;
}

/* A label that nothing but the fall-through from its predecessor reaches. */
static bool dead_label_p(basic_block b, int mode)
{
  if (!single_pred_p(b))
    return false;
  edge e = b->predecessors;
  if (!(e->flags & edge_fallthru) || (e->flags & edge_complex))
    return false;
  rtx label = b->first_insn;
  if (label->code != CODE_LABEL || kept_tail_call_label_p(label, mode))
    return false;
  // A jump to the very next block can share one edge with the fall-through, so the jump itself is
  // asked whether it still needs the label.
  basic_block src = e->source_block;
  return src == entry_block || src->last_insn->code != JUMP_INSN
         || !label_targeted_by_jump_p(label, src->last_insn);
}

static bool empty_fallthru_block_p(basic_block b)
{
  // The block count test leaves tidy_block_head another block to go on with.
  return single_pred_p(b) && (b->predecessors->flags & edge_fallthru)
         && b->first_insn->code != CODE_LABEL && marked_pass_through_block_p(b)
         && (b->successors->flags & edge_fallthru) && n_basic_blocks > 1;
}

static bool removable_jump_p(rtx insn)
{
  if (insn->code != JUMP_INSN)
    return true;
  return after_second_flow ? unconditional_label_jump_p(insn) : pure_jump_p(insn);
}

static bool mergeable_successor_p(basic_block b)
{
  if (!single_succ_p(b))
    return false;
  // C must have no other way in, since its separate start disappears, and must not be B itself, as
  // in a one-block loop.
  edge s = b->successors;
  basic_block c = s->dest_block;
  return !(s->flags & edge_complex) && c != exit_block && single_pred_p(c) && c != b
         && removable_jump_p(b->last_insn);
}

static bool remove_needless_jump(basic_block b)
{
  if (!single_succ_p(b) || b->successors->dest_block == exit_block
      || !pure_jump_p(b->last_insn))
    return false;
  /* A plain jump to a block it does not fall through to: the redirection
     of its edge to where it goes changes nothing, and fails. */
  if (unconditional_label_jump_p(b->last_insn)
      && !falls_through_to_p(b, b->successors->dest_block)) {
#if ZORB_CHECKING
    if (redirect_edge_and_branch(b->successors, b->successors->dest_block))
      abort_here("cfgcleanup");
#endif
    return false;
  }
  if (!redirect_edge_and_branch(b->successors, b->successors->dest_block))
    return false;
  set_cleanup_mark(b, cleanup_needs_life_update);
  refresh_pass_through_mark(b);
  return true;
}

/* Deletes B while nothing reaches it, going on with the block before;
   null when none is left before it. */
static basic_block delete_unreached_blocks(basic_block b, bool *changed)
{
  // The block before B is tested in turn, because B's outgoing edges may have been its only way
  // in. It is looked up first, while B's index still holds.
  while (!b->predecessors) {
    basic_block c = b->index > 0 ? basic_block_at(b->index - 1) : nullptr;
    trace_cleanup("Deleting block %i.\n", b->index);
    delete_block_and_insns(b);
    *changed = true;
    if (!c)
      return nullptr;
    b = c;
  }
  return b;
}

/* B's dead label goes; an empty block between two fall-throughs goes,
   and the block before it (after it for block 0) is looked at instead. */
static basic_block tidy_block_head(basic_block b, int mode, bool *changed)
{
  // Dropping a label leaves *CHANGED alone, so it does not by itself call for another round.
  if (dead_label_p(b, mode)) {
    rtx label = b->first_insn;
    b->first_insn = insn_next(label);
    delete_insn_range(label, label);
    trace_cleanup("Deleted label in block %i.\n", b->index);
  }
  if (!empty_fallthru_block_p(b))
    return b;
  trace_cleanup("Deleting fallthru block %i.\n", b->index);
  // For block 5 this is block 4; block 0 has nothing before it, so block 1 is taken.
  basic_block c = basic_block_at(b->index ? b->index - 1 : 1);
  retarget_edge_destination_merging(b->predecessors, b->successors->dest_block);
  delete_block_and_insns(b);
  *changed = true;
  return c;
}

/* The steps on the block at *I.  When the block went and no block is
   left before it, the walk restarts at index 0. */
static void optimize_block_at(int *i, int mode, bool *changed)
{
  basic_block b = delete_unreached_blocks(basic_block_at(*i), changed);
  if (!b) {
    *i = 0;
    return;
  }
  b = tidy_block_head(b, mode, changed);
  bool changed_here = false;
  // Merging repeats because B takes over C's ways out, and the next successor may be mergeable
  // too.
  while (mergeable_successor_p(b)
         && merge_with_successor(b->successors, b, b->successors->dest_block, mode))
    changed_here = true;
  if ((mode & cleanup_thorough) && invert_condjump_over_jump(b)) {
    set_cleanup_mark(b, cleanup_needs_life_update);
    changed_here = true;
  }
  if (remove_needless_jump(b))
    changed_here = true;
  if (try_forward_edges(mode, b))
    changed_here = true;
  if ((mode & cleanup_cross_jump) && cross_jump_into_block(mode, b))
    changed_here = true;
  // The index moves on only when the steps since the head was tidied found nothing, so a changed
  // block gets another look. If block 5 was deleted and block 4 then stays as it is, the walk goes
  // on at 5.
  if (changed_here)
    *changed = true;
  else
    *i = b->index + 1;
}

static void update_life_of_marked_blocks(void)
{
  bitvec *blocks = bitvec_create((uint32_t) n_basic_blocks);
  bitvec_fill_zero(blocks);
  bool any = false;
  for (int i = 0; i < n_basic_blocks; i++)
    if (cleanup_marks(basic_block_at(i)) & cleanup_needs_life_update) {
      bitvec_set_bit(blocks, (uint32_t) i);
      any = true;
    }
  if (any)
    update_life_info(blocks, life_update_global,
                     life_death_notes | life_delete_dead_insns | life_scan_dead_code);
  free(blocks);
}

int try_optimize_cfg(int mode)
{
  // Blocks without a way out are tied to the exit block, so that cross jumping can compare them as
  // its predecessors. These fake edges are dropped again before liveness is updated.
  if (mode & cleanup_cross_jump)
    link_sink_blocks_to_exit();
  for (int i = 0; i < n_basic_blocks; i++)
    refresh_pass_through_mark(basic_block_at(i));
  bool changed_overall = false;
  if (!i386_target_hooks.jumps_frozen_p()) {
    int iteration = 0;
    bool changed;
    do {
      changed = false;
      if (dump_stream)
        fprintf(dump_stream, "\n\ntry_optimize_cfg iteration %i\n\n", ++iteration);
      // The loop has no step of its own: optimize_block_at moves the index, and the bound is read
      // afresh as the number of blocks changes.
      for (int i = 0; i < n_basic_blocks;)
        optimize_block_at(&i, mode, &changed);
      // The walk over numbered blocks does not visit the exit block, so its predecessors are
      // compared here, once a round.
      if ((mode & cleanup_cross_jump) && cross_jump_into_block(mode, exit_block))
        changed = true;
#if ZORB_CHECKING
      verify_flow_info();
#endif
      changed_overall |= changed;
    } while (changed);
  }
  if (mode & cleanup_cross_jump)
    drop_all_fake_edges();
  if ((mode & cleanup_update_life) && changed_overall)
    update_life_of_marked_blocks();
  // The marks are cleared only now because the liveness update above reads them.
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux = nullptr;
  return changed_overall;
}

/* The pass sequence's entry points. */

int tidy_control_flow_graph(int mode)
{
  if (!basic_block_info)
    return 0;
  timevar_push(phase_cfg_cleanup);
  int changed = remove_unreachable_blocks();
  if (try_optimize_cfg(mode)) {
    // The walk spots a dead block by its lack of predecessors. A loop cut off from the entry still
    // has its own back edge as one, so it takes this full sweep to find it.
    remove_unreachable_blocks();
    changed = 1;
  }
  // Once the lists are released, tail_call_label_p finds nothing until they are filled again.
  release_expr_list(&referenced_label_list);
  release_expr_list(&tail_call_label_list);
  timevar_pop(phase_cfg_cleanup);
  return changed;
}

void build_basic_blocks(void)
{
  build_basic_blocks(current_first_insn());
}
