/* passes/bb-reorder.cc: layout mode (each block owns a chunk of the insn
   chain, scope notes held aside) and the reordering of blocks along their
   likely successors, with the jumps fixed up when the chain is rebuilt. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

// Hangs off each block's aux pointer while layout mode lasts. The next_in_layout links form one
// list starting at block 0, and walking it gives the new order of the chunks.
struct layout_block_info {
  // Both ends belong to the chunk. The first may lie ahead of the block's own first insn, because
  // notes between blocks lead the chunk that follows them.
  rtx chunk_first;
  rtx chunk_last;
  basic_block next_in_layout;   /* null for the last */
  int32_t placed;
  int32_t old_index;            /* for the dump; new blocks count on from the old total */
  int32_t compensation;         /* made by the fix-up */
};

// The insns behind the last block's chunk, or null when there are none; relink_chunks hangs them
// on the end again.
rtx layout_function_tail;
// Holds the innermost scope of an insn under its uid; it exists only from strip_scope_notes to
// restore_scope_notes.
growable_array *insn_scope_table;

static int32_t blocks_at_entry;   /* n_basic_blocks when layout mode began */
static int32_t compensation_blocks;

// Valid only while aux is allocated, so a block made during layout mode needs its own
// alloc_aux_for_block first, as in add_layout_jump.
static layout_block_info *lbi(basic_block bb)
{
  return (layout_block_info *) bb->aux;
}

/* Chunks. */

static bool note_kind_p(rtx insn, int kind)
{
  return insn->code == NOTE && note_kind(insn) == kind;
}

// These notes close something that the block before them was part of, so they travel with that
// block.
static bool chunk_tail_note_p(rtx insn)
{
  return note_kind_p(insn, NOTE_INSN_LOOP_END) || note_kind_p(insn, NOTE_INSN_BLOCK_END);
}

static bool note_stays_in_chunk_p(rtx insn)
{
  return note_kind_p(insn, NOTE_INSN_DELETED) || chunk_tail_note_p(insn)
         || note_kind_p(insn, NOTE_INSN_DELETED_LABEL);
}

// Scans from the block's last insn towards the next block's head. Barriers, closing notes and jump
// tables extend the chunk; other notes are passed over, and anything else ends the scan.
rtx block_chunk_end(basic_block bb)
{
  rtx stop = bb->index + 1 < n_basic_blocks ? basic_block_at(bb->index + 1)->first_insn : nullptr;
  rtx last = bb->last_insn;
  for (rtx x = insn_next(last); x && x != stop; x = insn_next(x)) {
    if (x->code == BARRIER || chunk_tail_note_p(x)) {
      last = x;
    } else if (x->code == NOTE) {
      // The end is not moved here: such a note falls inside the chunk only if something after it
      // extends the chunk.
      continue;
    } else if (x->code == CODE_LABEL && jump_table_after_label(x)
               && insn_next(x) == jump_table_after_label(x)) {
      // Label and table are taken as a pair, and the scan goes on behind the table. Splitting them
      // would part the table from the label its jump uses.
      last = x = insn_next(x);
    } else {
      break;
    }
  }
  /* Notes passed over would sit inside the chunk: they lead the next one. */
  if (last == bb->last_insn)
    return last;
  // Walking backwards and putting each note directly after the end keeps their order: with notes A
  // B, B is moved first and A then lands in front of it. The previous insn is fetched first
  // because the move changes the links.
  for (rtx x = insn_prev(last); x != bb->last_insn;) {
    rtx prev = insn_prev(x);
    if (x->code == NOTE && !note_stays_in_chunk_p(x))
      move_insns_after(x, x, last);
    x = prev;
  }
  return last;
}

// The chunks leave no gaps: each begins right behind the one before, and the first begins at the
// function's first insn. The next start is read only after block_chunk_end, which may have moved
// notes to that place.
void record_block_chunks(void)
{
  rtx next = current_first_insn();
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    lbi(bb)->chunk_first = next;
    lbi(bb)->chunk_last = block_chunk_end(bb);
    lbi(bb)->old_index = i;
    next = insn_next(lbi(bb)->chunk_last);
  }
  layout_function_tail = next;
}

/* Scope notes. */

void strip_scope_notes(void)
{
  // Sized by the uids in use now. Insns emitted later can have uids beyond the table, so both
  // users of it check the bound.
  insn_scope_table = growable_array_create((uint64_t) insn_uid_limit(), sizeof(tree),
                                           "insn scopes");
  // Insns ahead of the first scope note are recorded with null, which restore_scope_notes takes as
  // no wish to change scope.
  tree scope = nullptr;
  for (rtx insn = current_first_insn(), next; insn; insn = next) {
    next = insn_next(insn);
    if (insn_class_p(insn) && insn_is_active(insn)) {
      int code = insn_pattern(insn)->code;
      // Jump tables get no entry, so they never force a scope change between a label and its
      // table.
      if (code != ADDR_VEC && code != ADDR_DIFF_VEC
          && (uint64_t) insn_uid(insn) < insn_scope_table->allocated)
        *(tree *) growable_array_at(insn_scope_table, (uint64_t) insn_uid(insn)) = scope;
    } else if (note_kind_p(insn, NOTE_INSN_BLOCK_BEG)) {
      scope = note_block(insn);
      delete_insn(insn);
    } else if (note_kind_p(insn, NOTE_INSN_BLOCK_END)) {
      scope = scope ? scope->block.supercontext : nullptr;
      delete_insn(insn);
    }
  }
}

// Stores the nesting depth in block_number: siblings along the chain share a depth and their
// subblocks get one more. change_scope compares these numbers, so they must be set before it runs.
void number_scope_depths(tree block, int depth)
{
  for (; block; block = block->chain) {
    block->block.block_number = depth;
    number_scope_depths(block->block.subblocks, depth + 1);
  }
}

// Returns the note so that the caller can put the next one in front of it.
static rtx emit_scope_note(int kind, tree block, rtx before)
{
  rtx note = emit_note_preceding(kind, before);
  note_block(note) = block;
  /* A note before a block's head lies between blocks: it belongs to none. */
  if (basic_block_for_insn)
    if (basic_block bb = block_for_insn(before))
      if (bb->first_insn == before)
        record_insn_block(note, nullptr);
  return note;
}

// Emits before INSN the notes that lead from scope S1 to S2. The deeper side climbs until the
// depths agree, then both climb together to the common ancestor. From depth 3 to depth 1, the
// first side climbs twice before the two are compared as equals.
void change_scope(rtx insn, tree s1, tree s2)
{
  tree t1 = s1, t2 = s2;
  while (t1 != t2) {
    // Both scopes must hang in one tree; running off the top on one side means they do not.
    if (!t1 || !t2)
      abort_here("bb-reorder");
    if (t2->block.block_number < t1->block.block_number) {
      t1 = t1->block.supercontext;
    } else if (t2->block.block_number == t1->block.block_number) {
      t1 = t1->block.supercontext;
      t2 = t2->block.supercontext;
    } else {
      t2 = t2->block.supercontext;
    }
  }
  // Scopes are closed from the inside out, each note going directly before INSN and so behind the
  // one emitted earlier.
  tree common = t1;
  for (tree s = s1; s != common; s = s->block.supercontext)
    emit_scope_note(NOTE_INSN_BLOCK_END, s, insn);
  // Scopes are opened from the outside in. The climb meets the innermost first, so each further
  // note goes in front of the previous one.
  rtx before = insn;
  for (tree s = s2; s != common; s = s->block.supercontext)
    before = emit_scope_note(NOTE_INSN_BLOCK_BEG, s, before);
}

// Walks the insns in their final order and emits notes only where the recorded scope changes. A
// scope whose insns were moved apart is therefore closed and opened more than once.
void restore_scope_notes(void)
{
  tree outer = current_function_record && current_function_record->declaration
                   ? current_function_record->declaration->decl.initial
                   : nullptr;
  if (outer && outer->code != BLOCK)
    outer = nullptr;
  number_scope_depths(outer, 0);
  tree current = outer;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    uint64_t uid = (uint64_t) insn_uid(insn);
    if (uid >= insn_scope_table->allocated)
      continue;
    tree recorded = *(tree *) growable_array_at(insn_scope_table, uid);
    if (recorded && recorded != current) {
      change_scope(insn, current, recorded);
      current = recorded;
    }
  }
  free(insn_scope_table);
  insn_scope_table = nullptr;
  // A temporary note gives change_scope something to emit before, so that the scopes still open
  // are closed behind the last insn.
  rtx end = emit_note_following(NOTE_INSN_DELETED, current_last_insn());
  change_scope(end, current, outer);
  delete_insn(end);
  // Must come after all notes are in place, since blocks may now be split among several note
  // pairs.
  rebuild_block_tree();
}

/* The chain of blocks. */

static edge fallthru_edge(basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->flags & edge_fallthru)
      return e;
  return nullptr;
}

/* The last successor edge that is neither a fall-through nor an eh edge. */
static edge taken_edge(basic_block bb)
{
  edge found = nullptr;
  for (edge e = bb->successors; e; e = e->next_succ)
    if (!(e->flags & (edge_fallthru | edge_eh)))
      found = e;
  return found;
}

// Null also when the block does not end in a conditional jump, so callers need no test of their
// own.
static rtx probability_note(basic_block bb)
{
  rtx last = bb->last_insn;
  if (last->code != JUMP_INSN || !conditional_jump_p(last))
    return nullptr;
  return lookup_insn_note(last, REG_BR_PROB, nullptr);
}

/* The block BB prefers to have after it, or null. */
static basic_block preferred_successor(basic_block bb)
{
  edge e_fall = fallthru_edge(bb);
  if (rtx note = probability_note(bb)) {
    edge e_taken = taken_edge(bb);
    // The taken side wins only above 5000; a note of exactly 5000 keeps the fall-through.
    if (const_int_value(list_value(note)) > 5000 && e_taken)
      return e_taken->dest_block;
    return e_fall ? e_fall->dest_block : nullptr;
  }
  if (e_fall)
    return e_fall->dest_block;
  if (bb->index + 1 >= n_basic_blocks)
    return nullptr;
  // With neither a note nor a fall-through edge, keep the present neighbour if an ordinary edge
  // leads to it.
  basic_block after = basic_block_at(bb->index + 1);
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->dest_block == after && !(e->flags & (edge_abnormal_call | edge_eh)))
      return after;
  return nullptr;
}

// Accepts null, and refuses the exit block, which has no place in the layout.
static bool placeable_p(basic_block bb)
{
  return bb && bb != exit_block && !lbi(bb)->placed;
}

// Places BB after PREV, then the blocks reachable from it, and returns the last block placed. The
// final candidate is handled by the loop and the others by recursion. With successors A
// (preferred) and B, A and its whole chain are placed first and B follows that chain.
basic_block make_reorder_chain_1(basic_block bb, basic_block prev)
{
  for (;;) {
    if (prev) {
      lbi(prev)->next_in_layout = bb;
      if (dump_stream && bb->index != prev->index + 1)
        fprintf(dump_stream, "Reordering block %d after %d\n", bb->index, prev->index);
    } else if (bb->index != 0) {
      // Only the very first block comes without a predecessor, and the function must still start
      // with block 0.
      abort_here("bb-reorder");
    }
    lbi(bb)->placed = 1;
    prev = bb;
    if (!bb->successors)
      return bb;
    basic_block next = preferred_successor(bb);
    if (!placeable_p(next))
      next = nullptr;
    for (edge e = bb->successors; e; e = e->next_succ) {
      basic_block d = e->dest_block;
      // Blocks without successors are not pulled forward here; unless preferred, they wait for
      // build_reorder_chain. Abnormal call and eh edges do not guide the layout either.
      if (!placeable_p(d) || !d->successors || (e->flags & (edge_abnormal_call | edge_eh)))
        continue;
      if (next) {
        prev = make_reorder_chain_1(next, prev);
        // The recursion may have placed D already, always so when D was the preferred block
        // itself.
        next = lbi(d)->placed ? nullptr : d;
      } else {
        next = d;
      }
    }
    if (!next)
      return prev;
    bb = next;
  }
}

// The first round starts at block 0. Later rounds append, in index order, the blocks the walk did
// not reach, with PREV carrying the end of the list along.
void build_reorder_chain(void)
{
  basic_block prev = nullptr;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (!lbi(bb)->placed)
      prev = make_reorder_chain_1(bb, prev);
  }
  if (prev)
    lbi(prev)->next_in_layout = nullptr;
}

// A block that falls into the exit block needs the last place, or fix_block_end would have to give
// it a jump. With layout 0 2 1 3 and block 2 falling out, the result is 0 1 3 2.
void move_exit_fallthru_block_last(void)
{
  basic_block last_fall = nullptr;
  for (edge e = exit_block->predecessors; e; e = e->next_pred)
    if (e->flags & edge_fallthru)
      last_fall = e->source_block;
  if (!last_fall || !lbi(last_fall)->next_in_layout || n_basic_blocks == 0)
    return;
  basic_block first = basic_block_at(0);
  /* Block 0 leads the layout; it falls into the exit block only when it
     is the whole function. */
  if (last_fall == first)
    return;
  basic_block before = first;
  while (lbi(before)->next_in_layout != last_fall)
    before = lbi(before)->next_in_layout;
  lbi(before)->next_in_layout = lbi(last_fall)->next_in_layout;
  basic_block tail = before;
  while (lbi(tail)->next_in_layout)
    tail = lbi(tail)->next_in_layout;
  lbi(tail)->next_in_layout = last_fall;
  lbi(last_fall)->next_in_layout = nullptr;
}

rtx block_label_for_layout(basic_block bb)
{
  if (bb->first_insn->code == CODE_LABEL)
    return bb->first_insn;
  if (dump_stream)
    fprintf(dump_stream, "Emitting label for block %d\n", bb->index);
  rtx label = block_head_label(bb);
  // A new label directly ahead of the chunk must be drawn into it, or relinking would leave it
  // behind.
  if (insn_next(label) == lbi(bb)->chunk_first)
    lbi(bb)->chunk_first = label;
  return label;
}

/* Relinks the insn chain so that the blocks' chunks follow in layout
   order. */
static void relink_chunks(void)
{
  int count = 0;
  rtx last = nullptr;
  for (basic_block bb = basic_block_at(0); bb; bb = lbi(bb)->next_in_layout) {
    if (last) {
      insn_next(last) = lbi(bb)->chunk_first;
      insn_prev(lbi(bb)->chunk_first) = last;
    }
    last = lbi(bb)->chunk_last;
    count++;
  }
  // The list must hold as many blocks as the graph; a lost block would silently lose its insns.
  if (count != n_basic_blocks)
    abort_here("bb-reorder");
  insn_next(last) = layout_function_tail;
  if (layout_function_tail)
    insn_prev(layout_function_tail) = last;
  // The tail can be several insns long, so the true end has to be searched for.
  while (insn_next(last))
    last = insn_next(last);
  set_last_insn(last);
}

/* Makes E_FALL a jump; a new block goes into the layout after BB. */
static void add_layout_jump(basic_block bb, edge e_fall)
{
  basic_block nb = make_fallthru_explicit(e_fall);
  // Null means no block was made, so the layout stays as it is.
  if (!nb)
    return;
  alloc_aux_for_block(nb, sizeof(layout_block_info));
  layout_block_info *info = lbi(nb);
  info->chunk_first = nb->first_insn;
  // The chunk takes in one insn beyond the block's last one.
  info->chunk_last = insn_next(nb->last_insn);
  info->placed = 1;
  info->next_in_layout = lbi(bb)->next_in_layout;
  // With 7 blocks at entry, the first new block is shown as 7 and the second as 8.
  info->old_index = blocks_at_entry + compensation_blocks++;
  info->compensation = 1;
  lbi(bb)->next_in_layout = nb;
}

// At the end of the layout, falling into the exit block is as good as falling into a next block.
static bool falls_into_next_p(edge e_fall, basic_block next)
{
  return e_fall->dest_block == next || (!next && e_fall->dest_block == exit_block);
}

/* Inverts the conditional jump of BB towards E_FALL's destination. */
static bool invert_towards_fallthru(basic_block bb, edge e_fall, edge e_taken)
{
  // The exit block has no insn to carry a label, so no jump can be turned towards it. On failure
  // the edge flags are left alone.
  if (e_fall->dest_block == exit_block
      || !invert_jump(bb->last_insn, block_label_for_layout(e_fall->dest_block), 0))
    return false;
  // The two edges have changed roles, and the probability note must follow them.
  e_fall->flags &= ~edge_fallthru;
  e_taken->flags |= edge_fallthru;
  sync_branch_probability_note(bb);
  return true;
}

static void fix_conditional_jump(basic_block bb, basic_block next, edge e_fall, edge e_taken)
{
  if (falls_into_next_p(e_fall, next))
    return;
  // When the jump's target comes next, inverting the jump saves a new block.
  if (e_taken && e_taken->dest_block == next) {
    if (invert_towards_fallthru(bb, e_fall, e_taken))
      return;
  } else if (e_taken) {
    rtx note = probability_note(bb);
    // Neither target comes next, so one path needs an extra jump. With a note of 2000 the
    // fall-through is the likelier way; inverting lets the jump reach it directly and leaves the
    // extra jump to the other edge.
    if (note && const_int_value(list_value(note)) < 5000
        && invert_towards_fallthru(bb, e_fall, e_taken))
      e_fall = e_taken;
  }
  add_layout_jump(bb, e_fall);
}

static void fix_block_end(basic_block bb)
{
  basic_block next = lbi(bb)->next_in_layout;
  edge e_fall = fallthru_edge(bb);
  rtx last = bb->last_insn;
  if (last->code == JUMP_INSN) {
    if (conditional_jump_p(last)) {
      if (e_fall)
        fix_conditional_jump(bb, next, e_fall, taken_edge(bb));
      return;
    }
    if (jump_returns_p(last) || !e_fall)
      return;
    // A jump with a fall-through edge that is not conditional must be a plain jump to a label.
    if (jump_through_table_p(last) || !jump_label(last))
      abort_here("bb-reorder");
    return;
  }
  if (e_fall && !falls_into_next_p(e_fall, next))
    add_layout_jump(bb, e_fall);
}

// Numbers the blocks first and fills the block table afterwards. Both walks can start from
// basic_block_at(0) because block 0 keeps the first place.
static void renumber_layout(void)
{
  if (dump_stream)
    fprintf(dump_stream, "Reordered sequence:\n");
  int i = 0;
  for (basic_block bb = basic_block_at(0); bb; bb = lbi(bb)->next_in_layout, i++) {
    if (dump_stream)
      fprintf(dump_stream, " %i %sbb %i freq %i\n", i,
              lbi(bb)->compensation ? "compensation " : "", lbi(bb)->old_index, bb->frequency);
    bb->index = i;
  }
  i = 0;
  for (basic_block bb = basic_block_at(0), next; bb; bb = next, i++) {
    next = lbi(bb)->next_in_layout;
    set_basic_block_at(i, bb);
  }
}

void fixup_reorder_chain(void)
{
  relink_chunks();
  for (basic_block bb = basic_block_at(0); bb;) {
    // Read before the fix-up, so that a block added after BB is not itself visited.
    basic_block next = lbi(bb)->next_in_layout;
    if (bb->successors)
      fix_block_end(bb);
    bb = next;
  }
  renumber_layout();
}

/* Layout mode. */

void enter_layout_mode(void)
{
  // The scope notes go before the chunks are recorded, since a chunk could otherwise begin or end
  // with a note that is then deleted.
  blocks_at_entry = n_basic_blocks;
  compensation_blocks = 0;
  alloc_aux_for_blocks(sizeof(layout_block_info));
  strip_scope_notes();
  record_block_chunks();
}

// The exit block's neighbour must be settled before the jumps are fixed up, and the scope notes
// need the final insn order.
void leave_layout_mode(void)
{
  move_exit_fallthru_block_last();
  fixup_reorder_chain();
  restore_scope_notes();
  free_aux_for_blocks();
}

void reorder_blocks_pass(void)
{
  // A single block has nothing to reorder.
  if (n_basic_blocks < 2 || i386_target_hooks.jumps_frozen_p())
    return;
  enter_layout_mode();
  build_reorder_chain();
  if (dump_stream)
    write_register_and_block_summary(dump_stream);
  leave_layout_mode();
}

// Checks the links in both directions, the recorded last insn and the two counts, and aborts at
// the first mismatch. An empty chain passes when the last insn is null too.
void verify_insn_chain(void)
{
  int forward = 0, backward = 0;
  rtx prev = nullptr, x = current_first_insn();
  for (; x; prev = x, x = insn_next(x), forward++)
    if (insn_prev(x) != prev)
      abort_here("bb-reorder");
  if (prev != current_last_insn())
    abort_here("bb-reorder");
  rtx next = nullptr;
  for (x = current_last_insn(); x; next = x, x = insn_prev(x), backward++)
    if (insn_next(x) != next)
      abort_here("bb-reorder");
  if (forward != backward)
    abort_here("bb-reorder");
}
