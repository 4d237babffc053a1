/* passes/ifcvt.cc: the if-conversion pass: the walk over the blocks that
   end in a conditional jump, the five block shapes around the jump
   (IF-THEN, IF-THEN-ELSE, TRAP-IF, IF-CASE-1, IF-CASE-2), merging what
   a conversion left as straight-line code, and the life update at the
   end.  The conversions themselves are in ifcvt-rewrite.cc. */
#include "passes/ifcvt-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// The three counters start again at zero in each run. A test block is counted as searched once per
// shape that gets far enough, even if the conversion is then refused, and trap shapes are not
// counted there.
int if_blocks_searched;
int if_blocks_converted;
int blocks_deleted;
int life_data_valid;
// Row and column are block indexes as they stood when the pass began, so lookups go through
// block_entry_index(). Null outside the walk and whenever life data is not valid, which also
// switches off the two IF-CASE shapes.
bitvec **postdom_matrix;

/* ---- Aux words ---- */

static intptr_t aux_word(basic_block bb)
{
  // During the pass the word holds twice the entry index, with the low bit as the "life changed"
  // mark. Block 5 starts as 10, becomes 11 once marked, and shifting right by one gives 5 in both
  // cases.
  return (intptr_t) bb->aux;
}

void mark_block_for_life_update(basic_block bb)
{
  // Blocks with a negative index are not in the block table, so the final sweep would neither read
  // nor clear a mark on them.
  if (bb->index >= 0)
    bb->aux = (void *) (aux_word(bb) | 1);
}

int block_entry_index(basic_block bb)
{
  // Blocks move and are renumbered as conversions go on, so bb->index cannot address the
  // postdominance matrix; this value stays fixed for the whole walk.
  return (int) (aux_word(bb) >> 1);
}

/* ---- Block questions ---- */

static int predecessor_count(basic_block bb)
{
  // Counts edges, not distinct blocks: two edges from one block give 2.
  int n = 0;
  for (edge e = bb->predecessors; e; e = e->next_pred)
    n++;
  return n;
}

int block_active_insn_count(basic_block bb)
{
  // Jumps, labels and notes are not counted. The end test follows the count, so the last insn is
  // included and a block of one insn works.
  int n = 0;
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (insn->code == INSN || insn->code == CALL_INSN)
      n++;
    if (insn == bb->last_insn)
      break;
  }
  return n;
}

static bool true_trap_p(rtx insn)
{
  if (insn->code != INSN)
    return false;
  rtx pattern = insn_pattern(insn);
  // The condition is compared by pointer with the shared constants, so only a trap that is
  // unconditional in this form matches.
  return pattern->code == TRAP_IF
         && (rtx_op(pattern, 0) == true_value_rtx || rtx_op(pattern, 0) == const1_rtx());
}

/* The sole successor edge may not be abnormal, and after the second flow
   pass the block may not end in a jump through a table. */
static bool plain_single_exit_p(basic_block bb)
{
  edge e = bb->successors;
  if (!e || e->next_succ || (e->flags & edge_complex))
    return false;
  return !(after_second_flow && jump_through_table_p(bb->last_insn));
}

/* ---- Merging ---- */

static void merge_into_test(basic_block test, basic_block bb)
{
  // The merged block ends where bb ended, so it takes over bb's live-out set; this is done before
  // the join, while bb is still a block of its own.
  if (life_data_valid && test->live_at_end && bb->live_at_end)
    bitmap_assign(test->live_at_end, bb->live_at_end);
  join_adjacent_blocks_in_place(test, bb);
  blocks_deleted++;
}

/* The block ends as a block without a join must end. */
static bool ends_correctly_p(basic_block bb)
{
  // Without successors, control must stop at a call marked as not returning or at an unconditional
  // trap. Otherwise the block must end in a jump, a call that is itself a jump to the exit, or an
  // insn that can throw along an exception edge.
  rtx last = bb->last_insn;
  if (!bb->successors)
    return (rtl_insn_code_p(last) && lookup_insn_note(last, REG_NORETURN, nullptr))
           || true_trap_p(last);
  if (last->code == JUMP_INSN)
    return true;
  if (last->code == CALL_INSN && last->jump_flag && bb->successors->dest_block == exit_block)
    return true;
  return (bb->successors->flags & edge_eh) && insn_can_throw_locally(last);
}

void merge_if_block(basic_block test, basic_block then_bb, basic_block else_bb, basic_block join)
{
  // The order follows the layout: each block must directly follow the test block when its turn
  // comes, so then goes before else, and else before join.
  if (then_bb)
    merge_into_test(test, then_bb);
  if (else_bb)
    merge_into_test(test, else_bb);
  if (!join) {
    // A null join means that nothing may fall out of the merged block, so a block that could run
    // on into its neighbour stops the compiler here.
    if (!ends_correctly_p(test))
      abort_here("ifcvt");
  } else if (join != exit_block && predecessor_count(join) <= 1) {
    // At most one edge still enters the join, so no other path needs it as a separate block. With
    // a second edge, say a jump from elsewhere, it must stay, and the test block must have a
    // single edge leading to it.
    merge_into_test(test, join);
  } else {
    edge e = test->successors;
    if (!e || e->next_succ || e->dest_block != join)
      abort_here("ifcvt");
    if (join != exit_block && block_number(join) == block_number(test) + 1)
      tidy_one_fallthru(e, test, join);
  }
  mark_block_for_life_update(test);
  if_blocks_converted++;
}

/* ---- The shapes ---- */

static int recognize_if_then_else(basic_block test, edge then_edge, edge else_edge)
{
  basic_block then_bb = then_edge->dest_block, else_bb = else_edge->dest_block;
  if (then_bb == exit_block || predecessor_count(then_bb) != 1)
    return 0;
  if (then_bb->successors && !plain_single_exit_p(then_bb))
    return 0;
  basic_block join, other = nullptr;
  // The then block never continues, so the else block serves as the join. It must have no other
  // predecessor, and the then block may not end in a jump other than a plain one to a label;
  // trailing notes are skipped to find that last insn.
  if (!then_bb->successors) {
    if (else_bb == exit_block || predecessor_count(else_bb) != 1)
      return 0;
    rtx last = then_bb->last_insn;
    while (last != then_bb->first_insn && last->code == NOTE)
      last = insn_prev(last);
    if (last->code == JUMP_INSN && !unconditional_label_jump_p(last))
      return 0;
    join = else_bb;
  } else if (then_bb->successors->dest_block == else_bb) {
    join = else_bb;
  } else if (else_bb != exit_block && else_bb->successors
             && else_bb->successors->dest_block == then_bb->successors->dest_block
             && predecessor_count(else_bb) == 1 && plain_single_exit_p(else_bb)) {
    other = else_bb;
    join = else_bb->successors->dest_block;
  } else {
    return 0;
  }
  if_blocks_searched++;
  if (dump_stream) {
    if (other)
      fprintf(dump_stream, "\nIF-THEN-ELSE block found, start %d, then %d, else %d, join %d\n",
              block_number(test), block_number(then_bb), block_number(other), block_number(join));
    else
      fprintf(dump_stream, "\nIF-THEN block found, start %d, then %d, join %d\n",
              block_number(test), block_number(then_bb), block_number(join));
  }
  // Merging needs neighbours. With then as block 4, else must be 5 and the join 6; without an
  // else, the join must be 5. A join further away is acceptable only with an else block, and is
  // then passed on as null. The exit block is exempt from the position test.
  if (other && block_number(other) != block_number(then_bb) + 1)
    return 0;
  int next = block_number(then_bb) + (other ? 2 : 1);
  if (join != exit_block && block_number(join) != next) {
    if (!other)
      return 0;
    join = nullptr;
  }
  return convert_if_block(test, then_bb, other, join);
}

static rtx trap_insn_of(basic_block bb)
{
  // Accepts a block that holds nothing but the trap, apart from a leading label and notes, and
  // that has no successors. Any other insn stops the scan before the last insn and gives null.
  if (bb == exit_block || bb->successors)
    return nullptr;
  rtx insn = bb->first_insn;
  if (insn->code == CODE_LABEL) {
    if (insn == bb->last_insn)
      return nullptr;
    insn = insn_next(insn);
  }
  while (insn->code == NOTE && insn != bb->last_insn)
    insn = insn_next(insn);
  return insn == bb->last_insn && true_trap_p(insn) ? insn : nullptr;
}

static int recognize_trap_if(basic_block test, edge then_edge, edge else_edge)
{
  basic_block then_bb = then_edge->dest_block, else_bb = else_edge->dest_block;
  basic_block trap, other;
  // The then block is tried first, so when both arms are traps it is the one treated as the trap.
  rtx trap_insn = trap_insn_of(then_bb);
  if (trap_insn) {
    trap = then_bb;
    other = else_bb;
  } else if ((trap_insn = trap_insn_of(else_bb))) {
    trap = else_bb;
    other = then_bb;
  } else {
    return 0;
  }
  if (dump_stream)
    fprintf(dump_stream, "\nTRAP-IF block found, start %d, trap %d\n", block_number(test),
            block_number(trap));
  /* The conversions below may insert blocks and read indexes. */
  settle_block_numbers();
  return convert_trap_if(test, then_edge, else_edge, trap, trap_insn, other);
}

/* The common step of IF-CASE-1 and IF-CASE-2: MOVED, small enough for
   the branch cost, goes above the branch; the test block then lives out
   into what OTHER and MOVED needed. */
static int hoist_moved_block(basic_block test, basic_block moved, basic_block other,
                             basic_block dest, int reverse)
{
  // With a branch cost of 2, two active insns may be moved and three may not.
  if (block_active_insn_count(moved) > branch_cost_units)
    return 0;
  if (!hoist_block_above_branch(test, moved, other, dest, reverse))
    return 0;
  mark_block_for_life_update(test);
  // Either path may now follow the test block, so its live-out set is the union of both needs. The
  // sets may be absent, in which case nothing is computed.
  if (test->live_at_end && other->live_at_start && moved->live_at_end)
    bitmap_operation(test->live_at_end, other->live_at_start, moved->live_at_end, BITMAP_OR);
  return 1;
}

static int recognize_if_case_1(basic_block test, edge then_edge, edge else_edge)
{
  basic_block then_bb = then_edge->dest_block, else_bb = else_edge->dest_block;
  if (then_bb == exit_block)
    return 0;
  edge succ = then_bb->successors;
  // The then block must leave by an explicit jump, because its destination becomes the target of
  // the branch in the test block.
  if (!succ || succ->next_succ || (succ->flags & (edge_complex | edge_fallthru)))
    return 0;
  if (predecessor_count(then_bb) != 1 || pass_through_block_p(then_bb))
    return 0;
  if_blocks_searched++;
  if (dump_stream)
    fprintf(dump_stream, "\nIF-CASE-1 found, start %d, then %d\n", block_number(test),
            block_number(then_bb));
  settle_block_numbers();
  // The then block is reached by falling through, when the branch is not taken, hence the reverse
  // argument of 1; IF-CASE-2 moves the branch target and passes 0.
  if (!hoist_moved_block(test, then_bb, else_bb, succ->dest_block, 1))
    return 0;
  // Read before the edges change and the block is deleted. If redirecting the fall-through needs a
  // new jump block, that block has no entry index of its own and inherits this one, so later
  // matrix lookups stay in range.
  intptr_t then_aux = aux_word(then_bb);
  basic_block made = redirect_edge_forcing_jump(
      test->successors->flags & edge_fallthru ? test->successors : test->successors->next_succ,
      else_bb);
  if (made)
    made->aux = (void *) then_aux;
  delete_block_and_insns(then_bb);
  blocks_deleted++;
  if_blocks_converted++;
  return 1;
}

static int recognize_if_case_2(basic_block test, edge then_edge, edge else_edge)
{
  basic_block then_bb = then_edge->dest_block, else_bb = else_edge->dest_block;
  if (else_bb == exit_block)
    return 0;
  edge succ = else_bb->successors;
  if (!succ || succ->next_succ || (succ->flags & edge_complex))
    return 0;
  // A negative index has no row in the matrix, so the then block must be an ordinary one.
  if (predecessor_count(else_bb) != 1 || then_bb->index < 0)
    return 0;
  rtx note = lookup_insn_note(test->last_insn, REG_BR_PROB, nullptr);
  // Moving the else block makes its insns run on both paths. That is accepted when the branch note
  // holds 5000 or more, when the else block leads to the exit, or when the matrix has the
  // destination's bit set in the then block's row. The exit is tested first because it has no
  // column.
  bool likely = note && const_int_value(list_value(note)) >= 5000;
  if (!likely && succ->dest_block != exit_block
      && !bitvec_bit_p(postdom_matrix[block_entry_index(then_bb)],
                       (uint32_t) block_entry_index(succ->dest_block)))
    return 0;
  if_blocks_searched++;
  if (dump_stream)
    fprintf(dump_stream, "\nIF-CASE-2 found, start %d, else %d\n", block_number(test),
            block_number(else_bb));
  settle_block_numbers();
  if (!hoist_moved_block(test, else_bb, then_bb, succ->dest_block, 0))
    return 0;
  delete_block_and_insns(else_bb);
  blocks_deleted++;
  if_blocks_converted++;
  return 1;
}

static int search_if_header(basic_block test)
{
  // Exactly two plain successors are required, and one must be the fall-through, which is always
  // called the then edge whatever the order in the list.
  edge a = test->successors;
  if (!a || !a->next_succ || a->next_succ->next_succ)
    return 0;
  edge b = a->next_succ;
  if ((a->flags | b->flags) & edge_complex)
    return 0;
  edge then_edge, else_edge;
  if (a->flags & edge_fallthru) {
    then_edge = a;
    else_edge = b;
  } else if (b->flags & edge_fallthru) {
    then_edge = b;
    else_edge = a;
  } else {
    return 0;
  }
  // The first shape that converts ends the search, since the edges and blocks held here may be
  // gone afterwards.
  int done = recognize_if_then_else(test, then_edge, else_edge)
             || recognize_trap_if(test, then_edge, else_edge)
             || (postdom_matrix
                 && (recognize_if_case_1(test, then_edge, else_edge)
                     || recognize_if_case_2(test, then_edge, else_edge)));
  if (done && dump_stream)
    fputs("Conversion succeeded.\n", dump_stream);
  return done;
}

/* ---- The pass ---- */

static void update_changed_blocks_life(void)
{
  bitvec *blocks = bitvec_create((uint32_t) n_basic_blocks);
  bitvec_fill_zero(blocks);
  // Conversions can create registers, so the per-register table must be enlarged before life
  // analysis indexes it.
  if ((uint64_t) reg_number_limit() > register_info_count) {
    grow_register_info((uint64_t) reg_number_limit(), 0, 1);
    register_count = reg_number_limit();
  }
  int marked = 0;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (aux_word(bb) & 1) {
      bitvec_set_bit(blocks, (uint32_t) i);
      marked = 1;
    }
    // Cleared for marked and unmarked blocks alike, leaving no stale words in aux for later users.
    bb->aux = nullptr;
  }
  if (marked) {
    survey_death_notes(blocks, 1);
    update_life_info(blocks, life_update_global,
                     life_death_notes | life_delete_dead_insns | life_scan_dead_code);
  }
  free(blocks);
}

void run_if_conversion(int life_valid)
{
  if_blocks_searched = if_blocks_converted = blocks_deleted = 0;
  life_data_valid = life_valid != 0;
  if (!basic_block_info)
    return;
  // Remembers whether the insn map was built here, so that a map supplied by the caller is left in
  // place at the end.
  bool own_map = false;
  if (!basic_block_for_insn) {
    map_insns_to_blocks(insn_uid_limit());
    own_map = true;
  }
  int n = n_basic_blocks;
  if (life_data_valid) {
    postdom_matrix = bitvec_create_vector((uint32_t) n, (uint32_t) n);
    build_dominator_info(nullptr, postdom_matrix, dominance_reverse);
  }
  for (int i = 0; i < n; i++)
    basic_block_at(i)->aux = (void *) ((intptr_t) i * 2);
  /* Merges unlist the blocks after the test block: their slots gather
     in a gap that moves along with the walk and is closed once. */
  defer_block_numbering(true);
  for (int i = 0; i < n_basic_blocks;) {
    number_blocks_through(i);
    basic_block bb = basic_block_at(i);
    // After a success the same block is searched again, at its possibly changed number, because
    // the code merged into it may end in another conditional jump. The block count is read afresh
    // on each round, as it can change too.
    if (search_if_header(bb))
      i = block_number(bb);
    else
      i++;
  }
  // The gap must be closed before the loops below, which visit each table slot up to
  // n_basic_blocks.
  defer_block_numbering(false);
  free(postdom_matrix);
  // Reset because search_if_header() takes a non-null pointer as leave to try the IF-CASE shapes.
  // Freeing is harmless when no matrix was built.
  postdom_matrix = nullptr;
  if (dump_stream)
    fflush(dump_stream);
  // Life is recomputed only if blocks went away and the data was valid to begin with; the other
  // branch just clears the aux words.
  if (blocks_deleted && life_data_valid) {
    update_changed_blocks_life();
  } else {
    for (int i = 0; i < n_basic_blocks; i++)
      basic_block_at(i)->aux = nullptr;
  }
  if (own_map)
    release_insn_block_map();
  if (dump_stream && if_blocks_searched > 0) {
    fprintf(dump_stream, "\n%d possible IF blocks searched.\n", if_blocks_searched);
    fprintf(dump_stream, "%d IF blocks converted.\n", if_blocks_converted);
    fprintf(dump_stream, "%d basic blocks deleted.\n\n\n", blocks_deleted);
  }
}
