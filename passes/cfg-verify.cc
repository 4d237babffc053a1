/* passes/cfg-verify.cc: verification of the graph against the insn
   chain, the block dumps and the annotated insn chain, and the purging
   of edges a changed last insn made impossible. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "base/base.h"

#include <vector>

/* Verification. */

static bool real_insn_p(rtx insn)
{
  return insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN;
}

// A null insn answers false, so the result of insn_next can be passed in at the end of the chain.
static bool block_note_p(rtx insn)
{
  return insn && insn->code == NOTE && note_kind(insn) == NOTE_INSN_BASIC_BLOCK;
}

// Meaningful just for a note that block_note_p accepts, since other notes may keep something else
// in this field.
static basic_block block_of_note(rtx note)
{
  return (basic_block) note->fld[3].p;
}

/* Every block's insns lie in the chain, in no other block. */
static void verify_insn_ranges(std::vector<basic_block> &owner)
{
  // Both the blocks and the chain are walked backwards, and the cursor never moves forward again.
  // A block that stands out of chain order is therefore reported as not found.
  rtx cursor = current_last_insn();
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    rtx x = cursor;
    while (x && x != bb->last_insn)
      x = insn_prev(x);
    if (!x)
      report_error("end insn %d for block %d not found in the insn stream",
                   insn_uid(bb->last_insn), bb->index);
    for (;; x = insn_prev(x)) {
      if (!x)
        report_error("head insn %d for block %d not found in the insn stream",
                     insn_uid(bb->first_insn), bb->index);
      // The table is indexed by insn uid. A filled slot means that a block handled earlier, so one
      // with a higher index, has claimed the insn already. verify_chain later reads the same table
      // to recognise insns outside the blocks.
      basic_block &slot = owner[insn_uid(x)];
      if (slot)
        report_error("insn %d is in multiple basic blocks (%d and %d)", insn_uid(x),
                     bb->index, slot->index);
      slot = bb;
      if (x == bb->first_insn)
        break;
    }
    // The cursor stays on the first insn instead of moving to the one before it. If the next lower
    // block ends on this same insn, its end is still found and the overlap is reported as such.
    cursor = bb->first_insn;
  }
}

// Both vectors are indexed by block index plus 2, which gives slots 0 and 1 to the indexes -2 and
// -1. They are shared by the calls for the different blocks.
static void verify_successors(basic_block bb, std::vector<basic_block> &last_seen,
                              std::vector<intptr_t> &checksum)
{
  bool has_fallthru = false;
  for (edge e = bb->successors; e; e = e->next_succ) {
    basic_block dst = e->dest_block;
    // The slot remembers the last block that had an edge to dst, so nothing needs clearing between
    // blocks: finding bb itself there means a second edge between the same two blocks.
    if (last_seen[dst->index + 2] == bb)
      report_error("verify_flow_info: Duplicate edge %i->%i", e->source_block->index,
                   dst->index);
    last_seen[dst->index + 2] = bb;
    if (e->flags & edge_fallthru) {
      has_fallthru = true;
      if (e->source_block != entry_block && dst != exit_block) {
        // A fall-through must lead to the next number, so 4 to 5 passes and 4 to 6 does not, and
        // between the two blocks there may be neither a barrier nor a real insn. Edges from the
        // entry block or to the exit block are exempt, as those stand outside the numbered
        // sequence.
        if (dst->index != e->source_block->index + 1)
          report_error("verify_flow_info: Incorrect blocks for fallthru %i->%i",
                       e->source_block->index, dst->index);
        for (rtx x = insn_next(e->source_block->last_insn); x && x != dst->first_insn;
             x = insn_next(x))
          if (x->code == BARRIER || real_insn_p(x))
            report_error("verify_flow_info: Incorrect fallthru %i->%i",
                         e->source_block->index, dst->index);
      }
    }
    if (e->source_block != bb)
      report_error("verify_flow_info: Basic block %d succ edge is corrupted", bb->index);
    // The edge's address is added here and subtracted when the edge turns up in a predecessor
    // list. An edge present in both lists cancels out, while one missing from either leaves a
    // remainder for verify_flow_info to find.
    checksum[dst->index + 2] += (intptr_t) e;
  }
  // A block that can fall through needs no barrier. Otherwise one must follow before the next
  // block note or the end of the chain.
  if (has_fallthru)
    return;
  rtx x = bb->last_insn;
  for (;; x = insn_next(x)) {
    // The next test dereferences x, so this code counts on report_error not returning.
    if (!x || block_note_p(x))
      report_error("missing barrier after block %i", bb->index);
    if (x->code == BARRIER)
      break;
  }
}

static void verify_block_insns(basic_block bb)
{
  // Without the insn-to-block map there is nothing to compare. When it exists, each insn from
  // first to last inclusive must map back to this very block.
  if (basic_block_for_insn)
    for (rtx x = bb->first_insn;; x = insn_next(x)) {
      basic_block mapped = block_for_insn(x);
      if (mapped != bb) {
        dump_rtx_to_stderr(x);
        if (!mapped)
          report_error("insn %d inside basic block %d but block_for_insn is NULL",
                       insn_uid(x), bb->index);
        report_error("insn %d inside basic block %d but block_for_insn is %i", insn_uid(x),
                     bb->index, mapped->index);
      }
      if (x == bb->last_insn)
        break;
    }
  rtx x = bb->first_insn;
  // A block opens with an optional label and then its own block note. A label that is also the
  // last insn leaves no room for the note.
  if (x->code == CODE_LABEL) {
    if (x == bb->last_insn)
      report_error("NOTE_INSN_BASIC_BLOCK is missing for block %d", bb->index);
    x = insn_next(x);
  }
  if (!block_note_p(x) || block_of_note(x) != bb)
    report_error("NOTE_INSN_BASIC_BLOCK is missing for block %d", bb->index);
  // A block may consist of its note alone. Leaving here is necessary, because the loop below
  // starts at the following insn and would run past the block's end.
  if (x == bb->last_insn)
    return;
  for (x = insn_next(x);; x = insn_next(x)) {
    if (block_note_p(x))
      report_error("NOTE_INSN_BASIC_BLOCK %d in middle of basic block %d", insn_uid(x),
                   bb->index);
    // The end test comes before the check on codes, so a jump is accepted as the last insn but not
    // earlier in the block.
    if (x == bb->last_insn)
      break;
    if (x->code == JUMP_INSN || x->code == CODE_LABEL || x->code == BARRIER)
      report_error("in basic block %d:", bb->index);
  }
}

/* The chain outside the blocks, and the block notes in order. */
static int verify_chain(std::vector<basic_block> &owner)
{
  int notes = 0;
  basic_block previous = nullptr;
  for (rtx x = current_first_insn(); x; x = insn_next(x)) {
    if (block_note_p(x)) {
      basic_block bb = block_of_note(x);
      // The notes must carry 0, 1, 2 and so on in chain order, which ties the block numbering to
      // the layout of the insns.
      if (bb->index != (previous ? previous->index + 1 : 0))
        report_internal_error("basic blocks not numbered consecutively");
      previous = bb;
      notes++;
    }
    if (!owner[insn_uid(x)]) {
      if (x->code != BARRIER && x->code != NOTE && x->code != CODE_LABEL)
        report_error("insn outside basic block");
      // A jump table sits outside the blocks as a label followed by a JUMP_INSN with a vector
      // pattern. Stepping onto the table here keeps the loop from meeting that unowned JUMP_INSN
      // next and reporting it as an insn outside a block.
      if (x->code == CODE_LABEL && insn_next(x) && insn_next(x)->code == JUMP_INSN
          && (insn_pattern(insn_next(x))->code == ADDR_VEC
              || insn_pattern(insn_next(x))->code == ADDR_DIFF_VEC))
        x = insn_next(x);
    }
    if (rtl_insn_code_p(x) && jump_returns_p(x) && !bare_jump_p(x)
        && (!insn_next(x) || insn_next(x)->code != BARRIER))
      report_error("return not followed by barrier");
  }
  // The count lets the caller detect a block note that is missing from the chain, which the order
  // check cannot see when it is the last one.
  return notes;
}

// verify_insn_ranges has to run first, since it fills the owner table that verify_chain depends
// on. The edge checksums can be judged only after the successor and predecessor lists of the
// numbered blocks and of the entry and exit blocks have been counted.
void verify_flow_info(void)
{
  std::vector<basic_block> owner(insn_uid_limit(), nullptr);
  std::vector<basic_block> last_seen(n_basic_blocks + 2, nullptr);
  std::vector<intptr_t> checksum(n_basic_blocks + 2, 0);
  verify_insn_ranges(owner);
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    verify_successors(bb, last_seen, checksum);
    for (edge e = bb->predecessors; e; e = e->next_pred) {
      if (e->dest_block != bb)
        report_error("basic block %d pred edge is corrupted", bb->index);
      checksum[e->dest_block->index + 2] -= (intptr_t) e;
    }
    verify_block_insns(bb);
  }
  // The entry and exit blocks are not in the numbered table, so their halves of the edge sums are
  // added separately. Without them an edge leaving the entry block would look corrupted at its
  // destination.
  for (edge e = entry_block->successors; e; e = e->next_succ)
    checksum[e->dest_block->index + 2] += (intptr_t) e;
  for (edge e = exit_block->predecessors; e; e = e->next_pred)
    checksum[e->dest_block->index + 2] -= (intptr_t) e;
  for (int i = -2; i < n_basic_blocks; i++)
    if (checksum[i + 2])
      report_error("basic block %i edge lists are corrupted", i);
  int notes = verify_chain(owner);
  if (notes != n_basic_blocks)
    report_internal_error("number of bb notes in insn chain (%d) != n_basic_blocks (%d)",
                          notes, n_basic_blocks);
}

/* Dumps. */

void write_register_set(register_set set, FILE *stream)
{
  // A missing set prints " (nil)", while an existing but empty one prints nothing, so a dump tells
  // the two apart.
  if (!set) {
    fputs(" (nil)", stream);
    return;
  }
  bitmap_iterator it;
  uint32_t r;
  for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &r);) {
    fprintf(stream, " %d", (int) r);
    // Hard registers get their name after the number; a pseudo has just its number.
    if (r < (uint32_t) FIRST_PSEUDO_REGISTER)
      fprintf(stream, " [%s]", hard_register_names[r]);
  }
}

void print_register_set(register_set set)
{
  write_register_set(set, stderr);
  fputc('\n', stderr);
}

void write_block_dump(basic_block bb, FILE *stream)
{
  fprintf(stream, ";; Basic block %d, loop depth %d, count ", bb->index, bb->loop_depth);
  fprintf(stream, "%ld", (long) bb->count);
  fputs("\n;; Predecessors: ", stream);
  for (edge e = bb->predecessors; e; e = e->next_pred)
    write_edge_summary(stream, e, 0);
  fputs("\n;; Registers live at start:", stream);
  write_register_set(bb->live_at_start, stream);
  fputc('\n', stream);
  // The end test follows the write because last_insn belongs to the block, and a block of one insn
  // still has to be printed.
  for (rtx x = bb->first_insn;; x = insn_next(x)) {
    write_one_rtx_dump(stream, x);
    if (x == bb->last_insn)
      break;
  }
  fputs(";; Registers live at end:", stream);
  write_register_set(bb->live_at_end, stream);
  fputs("\n;; Successors: ", stream);
  for (edge e = bb->successors; e; e = e->next_succ)
    write_edge_summary(stream, e, 1);
  fputc('\n', stream);
}

void write_block_dump_to_stderr(basic_block bb)
{
  write_block_dump(bb, stderr);
}

void write_numbered_block_dump_to_stderr(int index)
{
  write_block_dump(basic_block_at(index), stderr);
}

// Works in two passes: the first walks the blocks and notes by uid where each starts and ends and
// how often an insn is covered, the second walks the chain from first and prints those findings
// around each insn. Inconsistent blocks are remarked on in the output instead of stopping the
// dump.
void write_insn_chain_with_blocks(FILE *stream, rtx first)
{
  if (!first) {
    fputs("(nil)\n", stream);
    return;
  }
  int limit = insn_uid_limit();
  std::vector<basic_block> starts(limit, nullptr), ends(limit, nullptr);
  std::vector<uint8_t> state(limit, 0);
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    starts[insn_uid(bb->first_insn)] = bb;
    ends[insn_uid(bb->last_insn)] = bb;
    for (rtx x = bb->first_insn;; x = insn_next(x)) {
      // 0 means in no block, 1 in one block and 2 in several. The value stays at 2 however many
      // more blocks cover the insn.
      uint8_t &s = state[insn_uid(x)];
      s = s ? 2 : 1;
      if (x == bb->last_insn)
        break;
    }
  }
  for (rtx x = first; x; x = insn_next(x)) {
    int uid = insn_uid(x);
    // An insn whose uid lies beyond the tables is treated as belonging to no block, here and in
    // the two lookups below.
    if (basic_block bb = uid < limit ? starts[uid] : nullptr) {
      fprintf(stream, ";; Start of basic block %d, registers live:", bb->index);
      write_register_set(bb->live_at_start, stream);
      fputc('\n', stream);
    }
    int s = uid < limit ? state[uid] : 0;
    // Notes and barriers may stand between blocks, so they draw no remark.
    if (s == 0 && x->code != NOTE && x->code != BARRIER)
      fputs(";; Insn is not within a basic block\n", stream);
    else if (s == 2)
      fputs(";; Insn is in multiple basic blocks\n", stream);
    int written = write_one_rtx_dump(stream, x);
    if (basic_block bb = uid < limit ? ends[uid] : nullptr) {
      fprintf(stream, ";; End of basic block %d, registers live:\n", bb->index);
      write_register_set(bb->live_at_end, stream);
      fputc('\n', stream);
    }
    if (written)
      fputc('\n', stream);
  }
}

/* Purging dead edges. */

static bool purge_eh_edges(basic_block bb, rtx last)
{
  // While the last insn can still throw to a local handler, its exception edges stay valid.
  if (insn_can_throw_locally(last))
    return false;
  bool purged = false;
  for (edge e = bb->successors, next; e; e = next) {
    // The successor has to be read first, because remove_edge clears the record and reuses its
    // next_succ as the link of the recycled list.
    next = e->next_succ;
    if (e->flags & edge_eh) {
      remove_edge(e);
      purged = true;
    }
  }
  return purged;
}

static void trace_purge(const char *format, int index)
{
  if (dump_stream)
    fprintf(dump_stream, format, index);
}

/* A block that no longer ends in a jump keeps its fall-through alone. */
static bool purge_after_non_jump(basic_block bb, bool purged)
{
  // A successor that is neither fall-through nor complex can only come from a jump, so its
  // presence shows that the block used to end in one. Without such an edge the list is left alone,
  // complex edges included.
  bool plain = false;
  for (edge e = bb->successors; e; e = e->next_succ)
    if (!(e->flags & (edge_fallthru | edge_complex)))
      plain = true;
  if (!plain)
    return purged;
  for (edge e = bb->successors, next; e; e = next) {
    next = e->next_succ;
    // Once a leftover jump edge is found, complex edges go too: a fall-through, a branch and a
    // complex edge shrink to the fall-through.
    if (!(e->flags & edge_fallthru))
      remove_edge(e);
  }
  // Exactly one edge must remain, since a block that no longer jumps has to run into the next one.
  if (!bb->successors || bb->successors->next_succ)
    abort_here("cfgrtl");
  // Probabilities are counted in parts of 10000, so the sole edge left is certain and takes over
  // the block's whole count.
  bb->successors->branch_probability = 10000;
  bb->successors->count = bb->count;
  trace_purge("Purged non-fallthru edges from bb %i\n", bb->index);
  return true;
}

// Decides whether the jump j can still take edge e. Any one of the tests is enough, so an edge
// kept for one reason needs no other.
static bool edge_still_possible_p(edge e, rtx j, bool conditional, bool returns)
{
  // A fall-through survives by this test only under a conditional jump. Under an unconditional one
  // it can still be kept below, when its destination happens to be the jump's label.
  if ((e->flags & edge_fallthru) && conditional)
    return true;
  // The entry and exit blocks are kept out of the label comparison; an edge to the exit block is
  // judged by the return test that follows.
  if (e->dest_block != exit_block && e->dest_block != entry_block
      && e->dest_block->first_insn == jump_label(j))
    return true;
  if (e->dest_block == exit_block && returns)
    return true;
  return (e->flags & edge_eh) && insn_can_throw_locally(j);
}

// Needs exactly two successors. With no probability note both edges keep the values they had.
static void set_two_way_probabilities(basic_block bb, rtx j)
{
  rtx note = lookup_insn_note(j, REG_BR_PROB, nullptr);
  if (!note)
    return;
  int p = (int) const_int_value(list_value(note));
  edge first = bb->successors, second = first->next_succ;
  // The note describes the taken branch, so that edge must be picked out whatever the list order.
  // For a note of 3000 and a block count of 200, the branch gets 3000 and count 60, the other edge
  // 7000 and count 140.
  edge branch = first->flags & edge_fallthru ? second : first;
  edge other = branch == first ? second : first;
  branch->branch_probability = p;
  other->branch_probability = 10000 - p;
  branch->count = bb->count * branch->branch_probability / 10000;
  other->count = bb->count * other->branch_probability / 10000;
}

bool purge_dead_edges(basic_block bb)
{
  rtx j = bb->last_insn;
  // A plain insn loses its exception region note when its pattern cannot fault, or when a recorded
  // equal value cannot. This comes first so that purge_eh_edges judges the insn with the note
  // already gone.
  if (j->code == INSN)
    if (rtx note = lookup_insn_note(j, REG_EH_REGION, nullptr)) {
      rtx equiv = lookup_equiv_or_equal_note(j);
      if (!may_fault_p(insn_pattern(j)) || (equiv && !may_fault_p(list_value(equiv))))
        remove_note(j, note);
    }
  bool purged = purge_eh_edges(bb, j);
  if (j->code != JUMP_INSN)
    return purge_after_non_jump(bb, purged);
  bool conditional = conditional_jump_p(j), returns = jump_returns_p(j);
  // Any other kind of jump may have targets that the label and return tests cannot recognise, so
  // its edges are left as they are.
  if (!conditional && !returns && !unconditional_label_jump_p(j))
    return false;
  purged = false;
  for (edge e = bb->successors, next; e; e = next) {
    next = e->next_succ;
    // Past the test above the jump is of a simple kind, and its edges no longer count as abnormal.
    e->flags &= ~edge_abnormal;
    if (!edge_still_possible_p(e, j, conditional, returns)) {
      remove_edge(e);
      purged = true;
    }
  }
  if (!bb->successors || !purged)
    return false;
  trace_purge("Purged edges from bb %i\n", bb->index);
  // Without optimization the probabilities and counts are not adjusted.
  if (optimization_level == 0)
    return true;
  // One edge left is certain, and two share the jump's note. With more than two, nothing here
  // tells how to divide the block, so they keep their values.
  if (!bb->successors->next_succ) {
    bb->successors->branch_probability = 10000;
    bb->successors->count = bb->count;
  } else if (!bb->successors->next_succ->next_succ) {
    set_two_way_probabilities(bb, j);
  }
  return true;
}
