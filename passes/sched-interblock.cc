/* passes/sched-interblock.cc: interblock and speculative motion within a
   region: block probabilities, dominators and split edges, the candidate
   blocks of a target block, the tests a speculative insn must pass (live
   registers on the split path, trap classes, protected loads), the
   bookkeeping of a motion, and the region scheduler's callbacks. */
#include "passes/sched-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Decides which insns of later blocks in a region may be issued while an earlier target block is
// scheduled, and keeps liveness and block bounds in step when one is. Per-region data comes first:
// interblock_region_data_create numbers the edges, then compute_block_probability must run over
// positions in ascending order, since it reads its predecessors' results. For a target block,
// region_fill_ready_list builds the candidate table that the other callbacks consult until
// candidate_table_free. An insn is tested on entering the ready list, and its registers again at
// issue, because motions in between change the live sets.
int block_insns_issued;

namespace {

/* Region data, valid while a region of two or more blocks is scheduled. */
float *block_probability;
// Bit p of entry s means position p dominates position s. Each computed entry holds its own bit,
// and an unsafe position holds no other.
bitvec **position_dominators;
int *edge_bit;           /* by region edge number; -1 outside the region */
int *region_edge_of_bit; /* the region's edges in bit order */
int region_edge_bits;
// Indexed by position, over edge bits: the region edges lying on some path from the region's entry
// to that position.
bitvec **ancestor_edges;
// Indexed by position, over edge bits: edges that leave the ancestors of a position without being
// ancestor edges themselves, so control taking one has strayed from the paths leading there.
bitvec **potential_split_edges;
/* Positions whose predecessors were not all earlier in the region: never
   a source. */
bool *position_unsafe;
/* Some block of the region may leave the function as well as go on, or
   has an abnormal edge: nothing moves. */
bool region_reaches_exit;

// A slice of a shared int buffer, entries first to first + count - 1: edge bits in
// edge_list_buffer, block numbers in path_buffer.
struct block_run {
  int first, count;
};

// What is known about moving insns from one source position to the current target. The probability
// is a percentage relative to the target; split_path holds the blocks entered when control turns
// away from the source, update_path the other successors of the blocks where it turns.
struct motion_candidate {
  uint8_t valid, speculative;
  int source_probability;
  block_run split_path, update_path;
};

motion_candidate *candidate_table;
// Block numbers, not positions, for the paths of all candidates laid end to end; the table entries
// index into it.
int *path_buffer;
int path_buffer_room, path_buffer_used;
int *edge_list_buffer;

/* Counters of the block being scheduled. */
int target_insn_count, target_insns_issued;
// Set when the target block's jump is issued; region_budget_left_p then ends the block.
bool jump_issued;
/* Before reload: a likely-spilled hard register may be live in the target
   block at the current point, so no insn of another block may be put
   there (it could need a register of that class). */
bool target_hard_register_open;

// The result is the place within the insn's own region, whichever that is, so compare it with
// other positions only once the region is known to match. An insn without a block gives -1.
int insn_position(rtx insn)
{
  basic_block bb = block_for_insn(insn);
  return bb ? block_position[bb->index] : -1;
}

bool in_current_region(rtx insn)
{
  basic_block bb = block_for_insn(insn);
  return bb && block_region[bb->index] == block_region[position_block(0)];
}

bool in_target_block(rtx insn)
{
  basic_block bb = block_for_insn(insn);
  return bb && bb->index == position_block(target_position);
}

// Gives -1 both for a block with no incoming edge and for one whose first incoming edge starts
// outside the region.
int first_in_edge_bit(int position)
{
  int e = block_first_in[position_block(position)];
  return e ? edge_bit[e] : -1;
}

/* R(a, b): block b may be reached from block a within the region. */
bool position_reaches(int a, int b)
{
  if (a == b || a == 0)
    return true;
  // One incoming edge is enough to ask about: compute_block_probability hands all ancestor edges
  // of a block on to its successors, so an edge into a is among b's ancestors when a leads to b.
  int bit = first_in_edge_bit(a);
  return bit >= 0 && bitvec_bit_p(ancestor_edges[b], (uint32_t) bit);
}

void edge_bits_to_list(bitvec *bits, block_run *out)
{
  out->first = 0;
  out->count = 0;
  for (int i = 0; i < region_edge_bits; i++)
    if (bitvec_bit_p(bits, (uint32_t) i))
      edge_list_buffer[out->count++] = i;
}

// Keeps the edges that stray from s but do not already stray from trg, which leaves those that
// turn away between the two. In a diamond 0-1, 0-2, 1-3, 2-3 with target 0, source 1 gets the edge
// 0-2, while source 3 gets none because both arms lead to it.
void split_edges_of(int s, int trg, block_run *out)
{
  bitvec *bits = bitvec_create((uint32_t) region_edge_bits);
  bitvec_and_not(bits, potential_split_edges[s], potential_split_edges[trg]);
  edge_bits_to_list(bits, out);
  free(bits);
}

void path_append(int block)
{
  if (path_buffer_used >= path_buffer_room)
    abort_here("sched-interblock");
  path_buffer[path_buffer_used++] = block;
}

// Fills the table for the target and all later positions. A source must be dominated by the
// target, so that its insns run after the target has run, and must be likely enough to be reached
// from it.
void compute_trg_info(int trg)
{
  motion_candidate *t = &candidate_table[trg];
  *t = motion_candidate();
  t->valid = 1;
  t->source_probability = 100;
  for (int s = trg + 1; s < current_region_blocks; s++) {
    motion_candidate *c = &candidate_table[s];
    *c = motion_candidate();
    bool valid = !region_reaches_exit && !position_unsafe[s]
                 && bitvec_bit_p(position_dominators[s], (uint32_t) trg);
    if (valid) {
      float ratio = block_probability[s] / block_probability[trg];
      // The cast truncates and the limit is 40 percent: with the target at 1.0, a source at 0.5
      // gives 50 and stays, while one at 0.333 gives 33 and is dropped.
      c->source_probability = (int) ((double) ratio * 100.0);
      valid = c->source_probability > 39;
    }
    block_run split = {0, 0};
    if (valid) {
      split_edges_of(s, trg, &split);
      // Without split edges, no path found here leads from the target past the source, so the move
      // needs none of the speculative tests.
      c->speculative = split.count > 0;
      if (c->speculative && !flag_schedule_speculative)
        valid = false;
    }
    // A rejected entry is cleared whole, so no stale probability or speculative mark remains
    // beside valid = 0.
    if (!valid) {
      *c = motion_candidate();
      continue;
    }
    c->valid = 1;
    c->split_path.first = path_buffer_used;
    for (int k = 0; k < split.count; k++)
      path_append(region_edges[region_edge_of_bit[edge_list_buffer[k]]].to);
    c->split_path.count = split.count;
    c->update_path.first = path_buffer_used;
    // Collects where a moved result must now be live on entry: the successors of each splitting
    // block that are not reached by a split edge, each block once. In the diamond, moving from 1
    // to 0 has split path {2} and update path {1}.
    for (int k = 0; k < split.count; k++) {
      int from = region_edges[region_edge_of_bit[edge_list_buffer[k]]].from;
      int first = block_first_out[from], e = first;
      // Outgoing edges form a circle, so the walk stops on returning to its start; the list cannot
      // be empty here, as it holds the split edge itself.
      do {
        bool is_split = false;
        for (int m = 0; m < split.count && !is_split; m++)
          is_split = edge_list_buffer[m] == edge_bit[e];
        int to = region_edges[e].to;
        bool seen = false;
        for (int m = c->update_path.first; m < path_buffer_used && !seen; m++)
          seen = path_buffer[m] == to;
        if (!is_split && !seen)
          path_append(to);
        e = region_edges[e].next_out;
      } while (e != first);
    }
    c->update_path.count = path_buffer_used - c->update_path.first;
  }
}

/* Registers on the split path. */

rtx strip_store_destination(rtx dest)
{
  while (dest
         && (dest->code == SUBREG || dest->code == ZERO_EXTRACT || dest->code == SIGN_EXTRACT
             || dest->code == STRICT_LOW_PART))
    dest = rtx_op(dest, 0);
  return dest;
}

// A block with no live set counts as having every register live, which makes the callers refuse
// the motion.
bool register_live_at_start(basic_block bb, int r)
{
  return !bb->live_at_start || bitmap_member_p(bb->live_at_start, (uint32_t) r);
}

// Moving a set of this register above the split would overwrite the value that the split blocks
// expect, so it must be dead on entry to all of them. A hard register is checked for its full
// width: a value spanning two registers from r tests r and r + 1. Global registers are refused
// outright.
bool register_dead_on_split_path(int s, rtx reg)
{
  int r = reg_number(reg);
  const block_run &path = candidate_table[s].split_path;
  if (r < FIRST_PSEUDO_REGISTER) {
    if (global_register_flags[r])
      return false;
    int n = ix86_hard_regno_nregs(r, rtx_mode_of(reg));
    for (int k = 0; k < path.count; k++)
      for (int i = 0; i < n; i++)
        if (register_live_at_start(basic_block_at(path_buffer[path.first + k]), r + i))
          return false;
    return true;
  }
  for (int k = 0; k < path.count; k++)
    if (register_live_at_start(basic_block_at(path_buffer[path.first + k]), r))
      return false;
  return true;
}

// Judges registers only; a memory destination passes here and is left to classify_trap_expression.
// For a PARALLEL destination each register piece must be dead.
bool store_dead_on_split_path(int s, rtx store)
{
  rtx dest = strip_store_destination(rtx_op(store, 0));
  if (!dest)
    return true;
  if (dest->code == PARALLEL) {
    for (int i = rtx_vec_length(dest, 0) - 1; i >= 0; i--) {
      rtx r = strip_store_destination(rtx_op(rtx_vec_elt(dest, 0, i), 0));
      if (r && r->code == REG && !register_dead_on_split_path(s, r))
        return false;
    }
    return true;
  }
  return dest->code != REG || register_dead_on_split_path(s, dest);
}

bool insn_sets_dead_registers_p(rtx insn, int s)
{
  rtx pat = insn_pattern(insn);
  if (pat->code == SET || pat->code == CLOBBER)
    return store_dead_on_split_path(s, pat);
  if (pat->code == PARALLEL)
    for (int i = rtx_vec_length(pat, 0) - 1; i >= 0; i--) {
      rtx e = rtx_vec_elt(pat, 0, i);
      if ((e->code == SET || e->code == CLOBBER) && !store_dead_on_split_path(s, e))
        return false;
    }
  return true;
}

// Counterpart of register_dead_on_split_path, over the update path and with the same register
// width. Blocks without a live set are skipped, since register_live_at_start already treats them
// as fully live.
void mark_register_live_on_update_path(int s, rtx reg)
{
  int r = reg_number(reg);
  const block_run &path = candidate_table[s].update_path;
  int n = 1;
  if (r < FIRST_PSEUDO_REGISTER) {
    if (global_register_flags[r])
      return;
    n = ix86_hard_regno_nregs(r, rtx_mode_of(reg));
  }
  for (int k = 0; k < path.count; k++) {
    basic_block bb = basic_block_at(path_buffer[path.first + k]);
    if (!bb->live_at_start)
      continue;
    for (int i = 0; i < n; i++)
      bitmap_add_bit(bb->live_at_start, (uint32_t) (r + i));
  }
}

// Must take destinations apart in the same way as store_dead_on_split_path, or a register that was
// tested would not be recorded.
void mark_store_live_on_update_path(int s, rtx store)
{
  rtx dest = strip_store_destination(rtx_op(store, 0));
  if (!dest)
    return;
  if (dest->code == PARALLEL) {
    for (int i = 0; i < rtx_vec_length(dest, 0); i++) {
      rtx r = strip_store_destination(rtx_op(rtx_vec_elt(dest, 0, i), 0));
      if (r && r->code == REG)
        mark_register_live_on_update_path(s, r);
    }
    return;
  }
  if (dest->code == REG)
    mark_register_live_on_update_path(s, dest);
}

// Keeps later motions honest. In the diamond, once an insn of block 1 setting r has moved to block
// 0, r is live at the start of block 1; an insn of block 2 that also sets r has block 1 as its
// split path and is now refused.
void update_live_for_motion(rtx insn, int s)
{
  rtx pat = insn_pattern(insn);
  if (pat->code == SET || pat->code == CLOBBER)
    mark_store_live_on_update_path(s, pat);
  else if (pat->code == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pat, 0); i++) {
      rtx e = rtx_vec_elt(pat, 0, i);
      if (e->code == SET || e->code == CLOBBER)
        mark_store_live_on_update_path(s, e);
    }
}

/* Loads moved speculatively. */

bool constant_operand_p(rtx x)
{
  switch (x->code) {
  case LABEL_REF:
  case SYMBOL_REF:
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST:
  case HIGH:
  case CONST_VECTOR:
  case CONSTANT_P_RTX: return true;
  default: return false;
  }
}

// Takes the worse of the destination, judged as a store, and the source, judged as a load;
// trap_class is ordered so that a larger value is worse. Sets *stop for the two classes that rule
// out speculation whatever the other elements are.
int classify_insn_element(rtx x, bool *stop)
{
  int c = trap_free;
  if (x->code == SET) {
    c = classify_trap_expression(rtx_op(x, 0), 1);
    if (c != may_trap) {
      int v = classify_trap_expression(set_src(x), 0);
      if (v > c)
        c = v;
    }
  } else if (x->code == CLOBBER) {
    c = classify_trap_expression(rtx_op(x, 0), 1);
  } else if (x->code == COND_EXEC || x->code == TRAP_IF) {
    c = may_trap;
  }
  *stop = c == may_trap || c == volatile_load;
  return c;
}

// Looks for a second load through a base register fed by the same producer as this one, sitting in
// the target or in the sole split block. The address value is then dereferenced even when control
// does not reach s. With several split blocks one sibling would not cover every way out, so the
// answer is false.
bool load_protected_by_sibling(rtx load, int s)
{
  const block_run &split = candidate_table[s].split_path;
  if (split.count != 1)
    return false;
  int split_block = path_buffer[split.first];
  for (rtx link = insn_log_links(load); link; link = list_next(link)) {
    if (note_kind_of_list(link) != dep_true)
      continue;
    rtx p = list_value(link);
    for (rtx f = sched_info(p).forward_deps; f; f = list_next(f)) {
      if (note_kind_of_list(f) != dep_true)
        continue;
      rtx q = list_value(f);
      if (classify_insn_trap(q) != base_register_load)
        continue;
      basic_block qb = block_for_insn(q);
      if (qb && (qb->index == position_block(target_position) || qb->index == split_block))
        return true;
    }
  }
  return false;
}

// Follows true dependences forward from an insn to a jump that lies outside s and can reach it.
// Such a jump tests something derived from the insn's value before s is entered.
bool find_protecting_jump(rtx insn, int s)
{
  for (rtx f = sched_info(insn).forward_deps; f; f = list_next(f)) {
    rtx c = list_value(f);
    if (note_kind_of_list(f) != dep_true || !in_current_region(c))
      continue;
    int pc = insn_position(c);
    if (pc == s || !position_reaches(pc, s))
      continue;
    if (c->code == JUMP_INSN || find_protecting_jump(c, s))
      return true;
  }
  return false;
}

// Walks back from the load to the producers of its address and asks whether a jump on the way to s
// depends on them. For code like "if (p) x = *p" the answer is true: the test on p guards the
// load, which must not be lifted above it.
bool load_conditionally_protected(rtx load, int s, int trg)
{
  for (rtx link = insn_log_links(load); link; link = list_next(link)) {
    rtx p = list_value(link);
    if (note_kind_of_list(link) != dep_true || p->code == JUMP_INSN || !in_current_region(p))
      continue;
    int pp = insn_position(p);
    if (pp == s || !(position_reaches(trg, pp) || position_reaches(pp, trg)))
      continue;
    if (find_protecting_jump(p, s))
      return true;
    return load_conditionally_protected(p, s, trg);
  }
  return false;
}

// Risk also follows from an address that itself came out of a speculative load, and from a load
// with no backward links, about whose address nothing can be learned.
bool load_is_risky(rtx load, int s, int trg)
{
  return (sched_info(load).flags & sched_fed_by_spec_load) || !insn_log_links(load)
         || load_conditionally_protected(load, s, trg);
}

bool speculation_safe_p(rtx insn, int s, int trg)
{
  int c = classify_insn_trap(insn);
  if (c == trap_free)
    return true;
  if (c == may_trap || !flag_schedule_speculative_load)
    return false;
  // Recorded before the verdict; region_may_issue_ready_p reads it at issue to know that the
  // consumers of this insn depend on a speculative load.
  sched_info(insn).flags |= sched_spec_load_examined;
  switch (c) {
  case safe_load: return true;
  case volatile_load: return false;
  // A sibling load settles the matter; without one the load is held to the same terms as any other
  // that may fault.
  case base_register_load:
    if (load_protected_by_sibling(insn, s))
      return true;
    [[fallthrough]];
  default: return flag_schedule_speculative_load_dangerous && !load_is_risky(insn, s, trg);
  }
}

// Marks the direct consumers only. Since region_may_issue_ready_p also calls this for insns that
// carry the mark themselves, it spreads along a chain as the links are moved.
void mark_speculatively_fed(rtx load)
{
  for (rtx f = sched_info(load).forward_deps; f; f = list_next(f))
    if (note_kind_of_list(f) == dep_true)
      sched_info(list_value(f)).flags |= sched_fed_by_spec_load;
}

bool mentions_unmovable_code(rtx x)
{
  if (!x)
    return false;
  if (x->code == ASM_OPERANDS || x->code == ASM_INPUT || x->code == UNSPEC_VOLATILE
      || x->code == TRAP_IF || x->code == PREFETCH)
    return true;
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && mentions_unmovable_code(rtx_op(x, i)))
      return true;
    if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (mentions_unmovable_code(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

/* An insn that may leave its block at all: calls, jumps, asm, insns
   carrying notes that mark their place, and before reload insns naming a
   likely-spilled hard register keep their blocks. */
bool movable_between_blocks_p(rtx insn)
{
  // Scheduling sets sched_cannot_move on insns that must keep their block, so the flag overrides
  // whatever the pattern would allow.
  if (insn->code != INSN || (sched_info(insn).flags & sched_cannot_move))
    return false;
  if (lookup_insn_note(insn, REG_SAVE_NOTE, nullptr) || lookup_insn_note(insn, REG_LIBCALL, nullptr)
      || lookup_insn_note(insn, REG_RETVAL, nullptr))
    return false;
  rtx pat = insn_pattern(insn);
  if (pat->code == USE || pat->code == CLOBBER || mentions_unmovable_code(pat))
    return false;
  return reload_finished || !mentions_likely_spilled_reg(pat);
}

/* Whether an insn of source position S may join the target's ready list. */
bool source_insn_acceptable(rtx insn, int s)
{
  const motion_candidate &c = candidate_table[s];
  if (!c.valid || !movable_between_blocks_p(insn))
    return false;
  if (!c.speculative)
    return true;
  // The order matters: speculation_safe_p leaves a flag on the loads it examines, so it runs only
  // after the blockage limit and the register test have passed.
  return insn_self_blockage(insn) <= 3 && insn_sets_dead_registers_p(insn, s)
         && speculation_safe_p(insn, s, target_position);
}

// Asks whether the block is entered with a likely-spilled hard register live. A block without a
// live set answers true, which keeps other blocks' insns out.
bool target_starts_with_hard_register_live(void)
{
  if (reload_finished)
    return false;
  basic_block bb = basic_block_at(position_block(target_position));
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (likely_spilled_hard_reg_p(r) && register_live_at_start(bb, r))
      return true;
  return false;
}

/* The callbacks. */

void region_fill_ready_list(ready_list *ready)
{
  target_insn_count = target_insns_issued = block_insns_issued = 0;
  jump_issued = false;
  target_hard_register_open = false;
  if (sched_dump_level >= 5)
    dump_region_dependences();
  bool several = current_region_blocks > 1;
  if (several) {
    candidate_table = (motion_candidate *) calloc_or_exit((size_t) current_region_blocks,
                                                          sizeof(motion_candidate));
    // Enough for every candidate: its split path takes one slot per split edge, and its update
    // path at most one per remaining region edge, so together they stay within region_edge_bits.
    path_buffer_room = (current_region_blocks - target_position) * region_edge_bits;
    path_buffer = (int *) malloc_or_exit(sizeof(int) * (size_t) (path_buffer_room + 1));
    path_buffer_used = 0;
    edge_list_buffer = (int *) malloc_or_exit(sizeof(int) * (size_t) (region_edge_bits + 1));
    compute_trg_info(target_position);
    target_hard_register_open = target_starts_with_hard_register_live();
  }
  sched_pass_hooks *h = current_sched_hooks;
  for (rtx insn = insn_next(h->prev_head); insn != h->next_tail; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx next = insn_next(insn);
    // A scheduling group is represented by its last member, so an insn with a glued successor
    // stays out of the list even when it has no dependences left.
    if (sched_info(insn).dep_count == 0 && !(insn_class_p(next) && sched_group_p(next)))
      ready_insert(ready, insn);
    // Counts a group once, through its first member, to match the single count made at issue: five
    // insns of which two are glued give 4.
    if (!sched_group_p(insn))
      target_insn_count++;
  }
  if (!several || target_hard_register_open)
    return;
  for (int s = target_position + 1; s < current_region_blocks; s++) {
    if (!candidate_table[s].valid)
      continue;
    rtx head, tail;
    block_head_tail(basic_block_at(position_block(s)), &head, &tail);
    rtx end = insn_next(tail);
    for (rtx insn = head; insn != end; insn = insn_next(insn)) {
      // Dependences on insns of other blocks are counted too, so zero means nothing still unissued
      // has to precede the insn.
      if (!insn_class_p(insn) || sched_info(insn).dep_count != 0)
        continue;
      if (!source_insn_acceptable(insn, s))
        continue;
      rtx next = following_nonnote_insn(insn);
      if (!next || !insn_class_p(next) || !sched_group_p(next))
        ready_insert(ready, insn);
    }
  }
}

// Commits the issue of an insn, or returns 0 and leaves all state untouched. Target insns update
// the counters and may close the block to outsiders; insns from other blocks adjust live sets,
// marks and the bounds of the block they leave.
int region_may_issue_ready_p(rtx insn)
{
  if (in_target_block(insn)) {
    if (insn->code == JUMP_INSN)
      jump_issued = true;
    target_insns_issued++;
    if (!reload_finished && current_region_blocks > 1
        && (mentions_likely_spilled_reg(insn_pattern(insn))
            || (sched_info(insn).flags & sched_cannot_move)
            || (insn->code == CALL_INSN && mentions_likely_spilled_reg(call_usage(insn)))))
      target_hard_register_open = true;
  } else {
    if (target_hard_register_open)
      return 0;
    int s = insn_position(insn);
    if (candidate_table[s].speculative) {
      // The register test is repeated because a motion since this insn became ready may have made
      // its destination live on the split path.
      if (!insn_sets_dead_registers_p(insn, s))
        return 0;
      update_live_for_motion(insn, s);
      if (sched_info(insn).flags & (sched_spec_load_examined | sched_fed_by_spec_load))
        mark_speculatively_fed(insn);
      speculative_motions++;
    }
    interblock_motions++;
    basic_block bb = basic_block_at(position_block(s));
    rtx first = insn;
    // The whole group moves with its last member, so the bounds of the source block must be judged
    // from the group's first insn.
    while (sched_group_p(first))
      first = preceding_nonnote_insn(first);
    // The block would become empty; a deleted-insn note takes over as both its first and last
    // insn.
    if (first == bb->first_insn && insn == bb->last_insn) {
      rtx note = emit_note_following(NOTE_INSN_DELETED, insn);
      bb->first_insn = bb->last_insn = note;
    } else if (insn == bb->last_insn) {
      // The new bound is read from the chain here, while the insn still stands in its old place.
      bb->last_insn = insn_prev(first);
    } else if (first == bb->first_insn) {
      bb->first_insn = insn_next(insn);
    }
  }
  block_insns_issued++;
  return 1;
}

// Insns taken from other blocks do not count towards the budget, so the target block ends only
// when its own insns, or its jump, have been issued.
int region_budget_left_p(void)
{
  return !jump_issued && target_insns_issued < target_insn_count;
}

// The block count is tested before source_insn_acceptable because a one-block region has no
// candidate table. Positions before the target are refused, as motion goes only from later blocks
// to earlier ones.
int region_accept_newly_ready(rtx insn)
{
  if (in_target_block(insn))
    return 1;
  if (current_region_blocks < 2 || target_hard_register_open || !in_current_region(insn))
    return 0;
  int s = insn_position(insn);
  if (s <= target_position)
    return 0;
  return source_insn_acceptable(insn, s);
}

// A negative result puts a first. Target insns lead, then non-speculative sources, then the
// likelier source: with a at 80 and b at 50 the result is -30.
int region_compare_rank(rtx a, rtx b)
{
  int pa = insn_position(a), pb = insn_position(b);
  if (pa == pb)
    return 0;
  if (pb == target_position)
    return 1;
  if (pa == target_position)
    return -1;
  if (!candidate_table)
    return 0;
  if (int d = candidate_table[pa].speculative - candidate_table[pb].speculative)
    return d;
  return candidate_table[pb].source_probability - candidate_table[pa].source_probability;
}

// Returns a static buffer that the next call overwrites. Outside the target block, insn 12 of
// position 3 reads "12/b3" in the short form.
const char *region_describe_insn(rtx insn, int aligned)
{
  static char text[80];
  if (aligned)
    snprintf(text, sizeof text, "b%3d: i%4d", insn_position(insn), insn_uid(insn));
  else if (current_region_blocks > 1 && !in_target_block(insn))
    snprintf(text, sizeof text, "%d/b%d", insn_uid(insn), insn_position(insn));
  else
    snprintf(text, sizeof text, "%d", insn_uid(insn));
  return text;
}

// Only consumers in the producer's own block lengthen its priority, so priorities measure paths
// within one block.
int region_adds_to_priority_p(rtx consumer, rtx producer)
{
  return block_for_insn(consumer) == block_for_insn(producer);
}

void region_note_jump_register_uses(rtx, bitvec *) {}

} // namespace

int classify_trap_expression(rtx x, int is_store)
{
  if (!x)
    return trap_free;
  // For a store only the destination's own fault matters, so the address is not searched.
  if (is_store)
    return x->code == MEM && may_fault_p(x) ? may_trap : trap_free;
  if (x->code == MEM) {
    if (x->volatil)
      return volatile_load;
    if (!may_fault_p(x))
      return safe_load;
    rtx addr = mem_address(x);
    if (addr->code == REG)
      return base_register_load;
    // A register-like address plus or minus a constant counts as base-register addressing,
    // whichever operand is the constant.
    if ((addr->code == PLUS || addr->code == MINUS || addr->code == LO_SUM)
        && (constant_operand_p(rtx_op(addr, 0)) || constant_operand_p(rtx_op(addr, 1))))
      return base_register_load;
    return other_load;
  }
  if (may_fault_p(x))
    return may_trap;
  int c = trap_free;
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      int v = classify_trap_expression(rtx_op(x, i), 0);
      // These two classes end the search at once: either already forbids speculation, so it does
      // not matter which is met first.
      if (v == may_trap || v == volatile_load)
        return v;
      if (v > c)
        c = v;
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        int v = classify_trap_expression(rtx_vec_elt(x, i, j), 0);
        if (v == may_trap || v == volatile_load)
          return v;
        if (v > c)
          c = v;
      }
    }
  }
  return c;
}

int classify_insn_trap(rtx insn)
{
  rtx pat = insn_pattern(insn);
  bool stop;
  if (pat->code != PARALLEL)
    return classify_insn_element(pat, &stop);
  int c = trap_free;
  for (int i = rtx_vec_length(pat, 0) - 1; i >= 0; i--) {
    int v = classify_insn_element(rtx_vec_elt(pat, 0, i), &stop);
    if (stop)
      return v;
    if (v > c)
      c = v;
  }
  return c;
}

void interblock_region_data_create(void)
{
  int n = current_region_blocks;
  block_probability = (float *) calloc_or_exit((size_t) n, sizeof(float));
  position_dominators = bitvec_create_vector((uint32_t) n, (uint32_t) n);
  bitvec_vector_fill_zero(position_dominators, (uint32_t) n);
  position_unsafe = (bool *) calloc_or_exit((size_t) n, sizeof(bool));
  // One slot beyond the edge count, because the clearing loop below runs up to and including
  // region_edge_count.
  edge_bit = (int *) malloc_or_exit(sizeof(int) * (size_t) (region_edge_count + 1));
  region_edge_of_bit = (int *) malloc_or_exit(sizeof(int) * (size_t) (region_edge_count + 1));
  region_edge_bits = 0;
  int region = block_region[position_block(0)];
  for (int e = 0; e <= region_edge_count; e++)
    edge_bit[e] = -1;
  // Edges are numbered by their source block, so those leaving the region get a bit while those
  // entering it keep -1.
  for (int e = 1; e < region_edge_count; e++)
    if (block_region[region_edges[e].from] == region) {
      edge_bit[e] = region_edge_bits;
      region_edge_of_bit[region_edge_bits++] = e;
    }
  // Keeps the vectors at least one bit wide in a region without edges.
  uint32_t bits = (uint32_t) (region_edge_bits ? region_edge_bits : 1);
  ancestor_edges = bitvec_create_vector((uint32_t) n, bits);
  potential_split_edges = bitvec_create_vector((uint32_t) n, bits);
  bitvec_vector_fill_zero(ancestor_edges, (uint32_t) n);
  bitvec_vector_fill_zero(potential_split_edges, (uint32_t) n);
  /* Edges into the exit block are not in the graph: a region block that
     may also leave the function would hide a split edge. */
  region_reaches_exit = false;
  for (int p = 0; p < n && !region_reaches_exit; p++) {
    basic_block bb = basic_block_at(position_block(p));
    bool to_exit = false;
    for (edge e = bb->successors; e; e = e->next_succ) {
      if (e->flags & edge_complex)
        region_reaches_exit = true;
      if (e->dest_block == exit_block)
        to_exit = true;
    }
    // A block whose sole successor is the exit block hides nothing; one that can also go elsewhere
    // does.
    if (to_exit && bb->successors->next_succ)
      region_reaches_exit = true;
  }
}

void interblock_region_data_free(void)
{
  free(block_probability);
  free(position_dominators);
  free(position_unsafe);
  free(edge_bit);
  free(region_edge_of_bit);
  free(ancestor_edges);
  free(potential_split_edges);
  block_probability = nullptr;
  position_dominators = ancestor_edges = potential_split_edges = nullptr;
  position_unsafe = nullptr;
  edge_bit = region_edge_of_bit = nullptr;
  region_edge_bits = 0;
}

// Derives a position's probability, dominators and edge sets from its predecessors, all of which
// must have been computed already. Position 0 starts with probability 1 and dominates itself.
void compute_block_probability(int bb)
{
  if (bb == 0) {
    block_probability[0] = 1.0f;
    bitvec_set_bit(position_dominators[0], 0);
    return;
  }
  int b = position_block(bb);
  int region = block_region[b];
  block_probability[bb] = 0.0f;
  // Starts from all ones because the predecessors' sets are intersected into it; starting from
  // zero would leave nothing.
  bitvec_fill_ones(position_dominators[bb]);
  int first = block_first_in[b];
  if (!first)
    position_unsafe[bb] = true;
  for (int e = first; e;) {
    int p = region_edges[e].from;
    int pp = block_position[p];
    // An edge from another region, or from the same or a later position as in a loop, has no
    // usable data here; the block is marked unsafe and the edge adds nothing.
    if (block_region[p] != region || pp >= bb) {
      position_unsafe[bb] = true;
    } else {
      bitvec_and(position_dominators[bb], position_dominators[bb], position_dominators[pp]);
      bitvec_or(ancestor_edges[bb], ancestor_edges[bb], ancestor_edges[pp]);
      bitvec_set_bit(ancestor_edges[bb], (uint32_t) edge_bit[e]);
      bitvec_or(potential_split_edges[bb], potential_split_edges[bb], potential_split_edges[pp]);
      int out = 0, leaving = 0;
      int f0 = block_first_out[p], f = f0;
      do {
        bitvec_set_bit(potential_split_edges[bb], (uint32_t) edge_bit[f]);
        out++;
        if (block_region[region_edges[f].to] != region)
          leaving++;
        f = region_edges[f].next_out;
      } while (f != f0);
      // Without leaving edges the predecessor's probability is shared evenly. Otherwise 90 percent
      // of it is shared among the edges that stay: at 1.0 with three edges, one of them leaving,
      // each staying edge gets 0.9 / 2 = 0.45.
      if (leaving == 0)
        block_probability[bb] += block_probability[pp] / (float) (out - leaving);
      else
        block_probability[bb] =
            (float) ((double) block_probability[bb]
                     + 0.9 * (double) block_probability[pp] / (double) (out - leaving));
    }
    e = region_edges[e].next_in;
    if (e == first)
      break;
  }
  // Clearing before the block's own bit is set leaves it dominated by itself alone, so no target
  // qualifies for it.
  if (position_unsafe[bb])
    bitvec_fill_zero(position_dominators[bb]);
  bitvec_set_bit(position_dominators[bb], (uint32_t) bb);
  // Done after all predecessors are merged, since an edge that strays from one path may lie on
  // another: at the join of a diamond both branch edges drop out.
  bitvec_and_not(potential_split_edges[bb], potential_split_edges[bb], ancestor_edges[bb]);
  if (sched_dump_level >= 2)
    fprintf(sched_dump_stream, ";;  bb_prob(%d, %d) = %3d\n", bb, b,
            (int) (block_probability[bb] * 100.0));
}

// The null table also tells region_compare_rank that there are no candidates to compare. In a
// one-block region nothing was allocated, and freeing null does nothing.
void candidate_table_free(void)
{
  free(candidate_table);
  free(path_buffer);
  free(edge_list_buffer);
  candidate_table = nullptr;
  path_buffer = nullptr;
  edge_list_buffer = nullptr;
  path_buffer_room = path_buffer_used = 0;
}

// The null entries are the block bounds. prev_head and next_tail must be set before
// region_fill_ready_list runs, as it walks the insns between them.
sched_pass_hooks interblock_sched_hooks = {region_fill_ready_list,
                                           region_may_issue_ready_p,
                                           region_budget_left_p,
                                           region_accept_newly_ready,
                                           region_compare_rank,
                                           region_describe_insn,
                                           region_adds_to_priority_p,
                                           region_note_jump_register_uses,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           0};
