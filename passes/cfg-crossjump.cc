/* passes/cfg-crossjump.cc: cross jumping: when two predecessors of a block
   end with the same insns and leave it the same way, one keeps the common
   tail and the other jumps to it. */
#include "passes/passes-internal.h"
#include "base/base.h"
#include "generated/insn-emit.h"

// Shares the common tail of two blocks that leave the same way. cross_jump_into_block pairs up the
// edges into a block, and cross_jump_edge_pair handles one pair: it checks that both sources leave
// alike, finds the matching insns, splits the second source where they begin, adds up the profiles
// and makes the first source jump there. Matching can rewrite insns and notes, so it is more than
// a query. The pass-through marks must be current on entry, and changed blocks are marked for a
// liveness update.
static void trace_crossjump(const char *format, int a, int b, int c = 0, int d = 0)
{
  if (dump_stream)
    fprintf(dump_stream, format, a, b, c, d);
}

static bool marked_p(basic_block bb)
{
  return marked_pass_through_block_p(bb);
}

/* BB's destination past one marked pass-through block. */
static basic_block through_pass_through(basic_block bb)
{
  return marked_p(bb) ? bb->successors->dest_block : bb;
}

/* Matching insns. */

static int stack_reg_p(rtx *location, void *)
{
  rtx x = *location;
  return x && x->code == REG && stack_regno_p(reg_number(x));
}

/* The x87 stack registers that the REG_DEAD notes of INSN name. */
static unsigned dying_stack_regs(rtx insn)
{
  // Bit 0 stands for FIRST_STACK_REG, so deaths of that register and the one two above it give 5.
  unsigned set = 0;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_DEAD && list_value(note)->code == REG
        && stack_regno_p(reg_number(list_value(note))))
      set |= 1u << (reg_number(list_value(note)) - FIRST_STACK_REG);
  return set;
}

static bool patterns_equal_p(rtx p1, rtx p2)
{
  return reload_finished ? rtx_renumbered_equal_p(p1, p2) : rtx_equal_p(p1, p2);
}

/* I1 and I2 differ but may both compute their equivalence notes' value:
   each source becomes its note's value when that makes them equal. */
static bool match_through_equivalences(rtx i1, rtx i2)
{
  rtx equiv1 = lookup_equiv_or_equal_note(i1), equiv2 = lookup_equiv_or_equal_note(i2);
  if (!equiv1 || !equiv2)
    return false;
  // After reload only equal constants are accepted. Before it the notes are not compared here, and
  // the rewritten patterns decide.
  if (reload_finished
      && (!constant_rtx_p(list_value(equiv1))
          || !rtx_equal_p(list_value(equiv1), list_value(equiv2))))
    return false;
  rtx s1 = single_set_of(i1), s2 = single_set_of(i2);
  if (!s1 || !s2 || !rtx_renumbered_equal_p(set_dest(s1), set_dest(s2)))
    return false;
  // Both replacements are queued as one group, so a mismatch undoes them together. If the insns
  // copy r1 and r2 into the same register and both notes say 4, both become a load of 4. On
  // success they stay rewritten, even if the blocks are not merged later.
  validate_change(i1, &set_src(s1), list_value(equiv1), 1);
  validate_change(i2, &set_src(s2), list_value(equiv2), 1);
  if (!rtx_renumbered_equal_p(insn_pattern(i1), insn_pattern(i2))) {
    undo_changes_back_to(0);
    return false;
  }
  return apply_pending_changes() != 0;
}

int insn_pair_matches_p(int mode, rtx i1, rtx i2)
{
  if (i1->code != i2->code)
    return 0;
  rtx p1 = insn_pattern(i1), p2 = insn_pattern(i2);
  if (p1->code != p2->code)
    return 0;
  // The registers a call uses are listed beside its pattern, so equal patterns alone do not make
  // equal calls.
  if (i1->code == CALL_INSN && !rtx_equal_p(call_usage(i1), call_usage(i2)))
    return 0;
  // A death can pop the x87 stack, so insns with equal patterns but different deaths could leave
  // different stacks behind.
  if ((mode & cleanup_stack_deaths) && walk_rtx_tree(&insn_pattern(i1), stack_reg_p, nullptr)
      && dying_stack_regs(i1) != dying_stack_regs(i2))
    return 0;
  if (patterns_equal_p(p1, p2))
    return 1;
  return match_through_equivalences(i1, i2);
}

/* Ways of leaving a block. */

static bool plain_single_exit_p(basic_block bb)
{
  edge e = bb->successors;
  return e && !e->next_succ && !(e->flags & (edge_complex | edge_fake))
         && (bb->last_insn->code != JUMP_INSN || unconditional_label_jump_p(bb->last_insn));
}

static bool two_way_jump_block_p(basic_block bb)
{
  edge e = bb->successors;
  return e && e->next_succ && !e->next_succ->next_succ && conditional_jump_p(bb->last_insn)
         && pure_jump_p(bb->last_insn);
}

static edge branch_of(basic_block bb)
{
  return bb->successors->flags & edge_fallthru ? bb->successors->next_succ : bb->successors;
}

static edge fallthru_of(basic_block bb)
{
  return bb->successors->flags & edge_fallthru ? bb->successors : bb->successors->next_succ;
}

/* Branches merged into one keep one prediction: refuse two whose taken
   probabilities are far apart in blocks that run often enough. */
static bool predictions_compatible_p(basic_block bb1, basic_block bb2, edge b1, edge b2)
{
  if (optimizing_for_size || bb1->frequency <= 10 || bb2->frequency <= 10)
    return true;
  // P2 is the second block's probability of reaching B1's target. With B1 at 9000 and B2 at 2000
  // towards the other block, P2 is 8000 and the difference of 1000 passes; with B2 at 8000 it is
  // 7000 and the pair is refused.
  int p2 = b1->dest_block == b2->dest_block ? b2->branch_probability
                                              : 10000 - b2->branch_probability;
  int diff = b1->branch_probability - p2;
  if (diff <= 5000 && diff >= -5000)
    return true;
  trace_crossjump("Outcomes of branch in bb %i and %i differs to much (%i %i)\n", bb1->index,
                  bb2->index, b1->branch_probability, p2);
  return false;
}

static bool conditional_exits_match_p(basic_block bb1, basic_block bb2)
{
  if (!two_way_jump_block_p(bb2) || bb1->loop_depth != bb2->loop_depth)
    return false;
  edge b1 = branch_of(bb1), b2 = branch_of(bb2), f1 = fallthru_of(bb1), f2 = fallthru_of(bb2);
  // One pass-through block is allowed on each fall-through path. A further one, or one on a
  // branch, makes the pair fail.
  if (marked_p(f1->dest_block))
    f1 = f1->dest_block->successors;
  if (marked_p(f2->dest_block))
    f2 = f2->dest_block->successors;
  if (marked_p(f1->dest_block) || marked_p(f2->dest_block) || marked_p(b1->dest_block)
      || marked_p(b2->dest_block))
    return false;
  // REVERSE means that the second jump must test the opposite of the first: either the targets are
  // swapped, or just one jump has pc as its first arm. Both together cancel out.
  bool reverse;
  if (f1->dest_block == f2->dest_block && b1->dest_block == b2->dest_block)
    reverse = false;
  else if (f1->dest_block == b2->dest_block && b1->dest_block == f2->dest_block)
    reverse = true;
  else
    return false;
  rtx src1 = set_src(jump_pc_set(bb1->last_insn)), src2 = set_src(jump_pc_set(bb2->last_insn));
  if ((rtx_op(src1, 1) == pc_rtx()) != (rtx_op(src2, 1) == pc_rtx()))
    reverse = !reverse;
  rtx cond1 = rtx_op(src1, 0), cond2 = rtx_op(src2, 0);
  rtx_code code1 = (rtx_code) cond1->code;
  // If "a < b" goes to X, else Y, and "a >= b" goes to Y, else X, REVERSE is set and integer GE
  // becomes LT, which matches. A comparison without a known opposite gives UNKNOWN and no match.
  rtx_code code2 = reverse ? opposite_comparison_code(cond2, bb2->last_insn)
                           : (rtx_code) cond2->code;
  if (code2 == UNKNOWN)
    return false;
  // The second form lets "a < b" match "b > a", with the operands crossed.
  bool match = (code1 == code2 && rtx_renumbered_equal_p(rtx_op(cond1, 0), rtx_op(cond2, 0))
                && rtx_renumbered_equal_p(rtx_op(cond1, 1), rtx_op(cond2, 1)))
               || (code1 == swap_condition(code2)
                   && rtx_renumbered_equal_p(rtx_op(cond1, 1), rtx_op(cond2, 0))
                   && rtx_renumbered_equal_p(rtx_op(cond1, 0), rtx_op(cond2, 1)));
  if (match && !predictions_compatible_p(bb1, bb2, b1, b2))
    return false;
  if (match)
    trace_crossjump("Conditionals in bb %i and %i match.\n", bb1->index, bb2->index);
  return match;
}

static basic_block seen_through_pass_through(basic_block bb)
{
  return pass_through_block_p(bb) ? bb->successors->dest_block : bb;
}

/* Computed and table jumps, and last insns with exception edges. */
static bool other_exits_match_p(int mode, basic_block bb1, basic_block bb2)
{
  if (!insn_pair_matches_p(mode, bb1->last_insn, bb2->last_insn))
    return false;
  int eh1 = 0, eh2 = 0;
  edge fall1 = nullptr, fall2 = nullptr, e1, e2;
  // The edge lists are walked in step and must be equally long, with as many exception edges in
  // each. Only fall-through targets are compared here; cross_jump_edge_pair checks the rest
  // through successors_pair_up_p.
  for (e1 = bb1->successors, e2 = bb2->successors; e1 && e2;
       e1 = e1->next_succ, e2 = e2->next_succ) {
    eh1 += (e1->flags & edge_eh) != 0;
    eh2 += (e2->flags & edge_eh) != 0;
    if (e1->flags & edge_fallthru)
      fall1 = e1;
    if (e2->flags & edge_fallthru)
      fall2 = e2;
  }
  if (e1 || e2 || eh1 != eh2 || !fall1 != !fall2)
    return false;
  if (fall1 && seen_through_pass_through(fall1->dest_block)
                   != seen_through_pass_through(fall2->dest_block))
    return false;
  // The insns must name the same exception region, or the shared copy would be wrong for one of
  // the paths.
  if (eh1) {
    rtx n1 = lookup_insn_note(bb1->last_insn, REG_EH_REGION, nullptr);
    rtx n2 = lookup_insn_note(bb2->last_insn, REG_EH_REGION, nullptr);
    if (!n1 || !n2 || list_value(n1) != list_value(n2))
      return false;
  }
  return true;
}

int successors_equivalent_p(int mode, basic_block bb1, basic_block bb2)
{
  // BB1's kind of exit picks the test. Two plain exits pass without a look at their targets, which
  // the caller has to compare.
  if (plain_single_exit_p(bb1))
    return plain_single_exit_p(bb2);
  if (two_way_jump_block_p(bb1))
    return conditional_exits_match_p(bb1, bb2);
  return other_exits_match_p(mode, bb1, bb2);
}

/* The common tail. */

static bool skippable_final_jump_p(rtx insn)
{
  // These jumps only move control, and cross_jump_edge_pair has compared the exits before it looks
  // for a tail, so matching can start above them.
  return pure_jump_p(insn) || (jump_returns_p(insn) && !has_side_effects_p(insn_pattern(insn)));
}

/* Merged insns keep only the equivalence notes they agree on. */
static void reconcile_equivalence_notes(rtx i1, rtx i2)
{
  // The kept copy serves both paths, so a value known on just one of them must not stay noted on
  // it.
  rtx equiv1 = lookup_equiv_or_equal_note(i1), equiv2 = lookup_equiv_or_equal_note(i2);
  if (equiv1 && !equiv2) {
    remove_note(i1, equiv1);
  } else if (!equiv1 && equiv2) {
    remove_note(i2, equiv2);
  } else if (equiv1 && equiv2 && !rtx_equal_p(list_value(equiv1), list_value(equiv2))) {
    remove_note(i1, equiv1);
    remove_note(i2, equiv2);
  }
}

static rtx extend_start_backwards(rtx start, basic_block bb)
{
  // Takes in notes and a label before the tail. If that reaches the block's first insn,
  // cross_jump_edge_pair can use the whole block without splitting it.
  while (start != bb->first_insn && !insn_is_active(insn_prev(start)))
    start = insn_prev(start);
  if (start != bb->first_insn && insn_prev(start)->code == CODE_LABEL)
    start = insn_prev(start);
  return start;
}

static rtx back_to_active(rtx insn, basic_block bb)
{
  while (!insn_is_active(insn) && insn != bb->first_insn)
    insn = insn_prev(insn);
  return insn;
}

int find_common_tail(int mode, basic_block bb1, basic_block bb2, rtx *start1, rtx *start2)
{
  rtx i1 = bb1->last_insn, i2 = bb2->last_insn, last1 = nullptr, last2 = nullptr;
  int n = 0;
  if (skippable_final_jump_p(i1)) {
    last1 = i1;
    i1 = insn_prev(i1);
  }
  if (skippable_final_jump_p(i2)) {
    last2 = i2;
    // A conditional jump ending both blocks counts as a matched insn; a plain jump or return does
    // not. One shared insn before the jump thus gives 2 in the first case and 1 in the second.
    if (!unconditional_label_jump_p(i2) && !jump_returns_p(i2) && last1)
      n++;
    i2 = insn_prev(i2);
  }
  for (;;) {
    i1 = back_to_active(i1, bb1);
    i2 = back_to_active(i2, bb2);
    // Reaching either block's first insn ends the search, and that insn is not matched.
    if (i1 == bb1->first_insn || i2 == bb2->first_insn || !insn_pair_matches_p(mode, i1, i2))
      break;
    if (insn_is_active(i1)) {
      reconcile_equivalence_notes(i1, i2);
      last1 = i1;
      last2 = i2;
      n++;
    }
    i1 = insn_prev(i1);
    i2 = insn_prev(i2);
  }
  if (n == 0)
    return 0;
  *start1 = extend_start_backwards(last1, bb1);
  *start2 = extend_start_backwards(last2, bb2);
  return n;
}

/* Merging. */

/* SRC1's successor edge that leads where S leads, each seen through one
   marked pass-through block; null when there is none. */
static edge matching_successor(basic_block src1, edge s)
{
  basic_block d = through_pass_through(s->dest_block);
  for (edge s2 = src1->successors; s2; s2 = s2->next_succ)
    if (through_pass_through(s2->dest_block) == d)
      return s2;
  return nullptr;
}

static bool successors_pair_up_p(basic_block src1, basic_block src2)
{
  // merge_tail_profiles relies on this and aborts when an edge of the kept block has no twin.
  for (edge s = src2->successors; s; s = s->next_succ)
    if (!matching_successor(src1, s))
      return false;
  return true;
}

/* REDIRECT_TO takes over SRC1's flow. */
static void merge_tail_profiles(basic_block redirect_to, basic_block src1)
{
  redirect_to->count += src1->count;
  redirect_to->frequency += src1->frequency;
  for (edge s = redirect_to->successors; s; s = s->next_succ) {
    edge s2 = matching_successor(src1, s);
    if (!s2)
      abort_here("cfgcleanup");
    s->count += s2->count;
    // Adding 5000 rounds to the nearest: a frequency of 301 at probability 5000 gives 151.
    int freq = (redirect_to->frequency * s->branch_probability + 5000) / 10000;
    if (marked_p(s->dest_block)) {
      s->dest_block->successors->count += s2->count;
      s->dest_block->count += s2->count;
      s->dest_block->frequency += freq;
    }
    // SRC1 no longer goes through this block, so its share is taken off. The results stop at 0: 3
    // less 5 gives 0.
    if (marked_p(s2->dest_block)) {
      basic_block p = s2->dest_block;
      p->successors->count = p->successors->count - s2->count < 0 ? 0 : p->successors->count - s2->count;
      p->count = p->count - s2->count < 0 ? 0 : p->count - s2->count;
      p->frequency = p->frequency - freq < 0 ? 0 : p->frequency - freq;
    }
    // A zero total would mean a division by zero, so the plain average is taken then. The 64-bit
    // type keeps the products from overflowing.
    int64_t total = (int64_t) redirect_to->frequency + src1->frequency;
    if (total == 0)
      s->branch_probability = (s->branch_probability + s2->branch_probability) / 2;
    else
      s->branch_probability = (int) (((int64_t) s->branch_probability * redirect_to->frequency
                                      + (int64_t) s2->branch_probability * src1->frequency)
                                     / total);
  }
  sync_branch_probability_note(redirect_to);
}

/* SRC1 loses its tail from START1 and jumps to REDIRECT_TO instead. */
static void replace_tail_by_jump(basic_block src1, rtx start1, basic_block redirect_to)
{
  // A label and a note at the start are kept, since they may head the block when the tail reaches
  // its top.
  if (start1->code == CODE_LABEL)
    start1 = insn_next(start1);
  if (start1->code == NOTE)
    start1 = insn_next(start1);
  // The old end is saved before the jump is added, so that the deletion stops short of the new
  // jump.
  rtx last = src1->last_insn;
  rtx label = block_head_label(redirect_to);
  rtx jump = emit_jump_insn_following(gen_jump(label), src1->last_insn);
  jump_label(jump) = label;
  label_use_count(label)++;
  delete_insn_range(start1, last);
  // An unconditional jump needs a barrier after it; merge_blocks_move_predecessor_nojumps, for
  // one, aborts without it.
  rtx after = following_nonnote_insn(src1->last_insn);
  if (!after || after->code != BARRIER)
    emit_barrier_following(src1->last_insn);
  while (src1->successors)
    remove_edge(src1->successors);
  add_sole_successor_edge(src1, redirect_to, 0);
  set_cleanup_mark(src1, cleanup_needs_life_update);
  refresh_pass_through_mark(src1);
}

/* The second half of a split block lives as the block did at its end
   until liveness redoes it. */
static void give_split_half_live_sets(basic_block half, basic_block from)
{
  if (half->live_at_start || !from->live_at_end)
    return;
  half->live_at_start = bitmap_init_head((bitmap *) cfg_storage(sizeof(bitmap)));
  half->live_at_end = bitmap_init_head((bitmap *) cfg_storage(sizeof(bitmap)));
  bitmap_assign(half->live_at_start, from->live_at_end);
  bitmap_assign(half->live_at_end, from->live_at_end);
}

/* Steps back over a pass-through source block. */
static void step_back_over_pass_through(edge *e)
{
  // A pass-through block offers no tail to compare, so the edge into it is taken instead. This
  // goes back one step only, by the first predecessor edge.
  basic_block src = (*e)->source_block;
  if (src->predecessors && marked_p(src))
    *e = src->predecessors;
}

static bool pair_refused_p(edge e1, edge e2)
{
  basic_block src1 = e1->source_block, src2 = e2->source_block;
  if (src1 == entry_block || src2 == entry_block || src1 == src2)
    return true;
  edge pair[2] = {e1, e2};
  // Targets and profiles are followed through one pass-through block, so a chain of two is
  // refused.
  for (edge e : pair)
    if (marked_p(e->dest_block) && marked_p(e->dest_block->successors->dest_block))
      return true;
  return !src1->predecessors || !src2->predecessors;
}

int cross_jump_edge_pair(int mode, edge e1, edge e2)
{
  step_back_over_pass_through(&e1);
  step_back_over_pass_through(&e2);
  if (pair_refused_p(e1, e2))
    return 0;
  basic_block src1 = e1->source_block, src2 = e2->source_block;
  /* Every way out of the kept tail must have its twin in SRC1, whose
     flow it takes over. */
  if (!successors_equivalent_p(mode, src1, src2) || !successors_pair_up_p(src1, src2))
    return 0;
  rtx start1, start2;
  int n = find_common_tail(mode, src1, src2, &start1, &start2);
  if (n == 0)
    return 0;
  // E2's source keeps the tail and E1's loses it. A tail that starts at SRC2's first insn makes
  // the whole block the target; otherwise SRC2 is split right before the tail and the second half
  // is the target.
  basic_block redirect_to = src2;
  if (start2 != src2->first_insn) {
    trace_crossjump("Splitting bb %i before %i insns\n", src2->index, n);
    redirect_to = split_block_after(src2, insn_prev(start2))->dest_block;
    give_split_half_live_sets(redirect_to, src2);
    set_cleanup_mark(redirect_to, cleanup_needs_life_update);
  }
  trace_crossjump("Cross jumping from bb %i to bb %i; %i common insns\n", src1->index,
                  src2->index, n);
  // The profiles come first because the replacement removes the SRC1 edges they are read from.
  merge_tail_profiles(redirect_to, src1);
  replace_tail_by_jump(src1, start1, redirect_to);
  return 1;
}

static edge incoming_fallthru(basic_block bb)
{
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (e->flags & edge_fallthru)
      return e;
  return nullptr;
}

/* Tries E against the other predecessors of BB from the lowest source
   index up; true when a pair merged. */
static bool cross_jump_with_others(int mode, basic_block bb, edge e, edge fallthru)
{
  // A source is tried through its first successor edge only, so several edges from it into BB do
  // not repeat the work.
  if (e->source_block->successors != e)
    return false;
  for (edge e2 = bb->predecessors, next; e2; e2 = next) {
    next = e2->next_pred;
    // A pair is tried one way round: sources 3 and 7 as 3 with 7, not as 7 with 3. The lower one
    // gives up its tail.
    if (e2 == e || e2 == fallthru || e->source_block->index > e2->source_block->index)
      continue;
    if (cross_jump_edge_pair(mode, e, e2))
      return true;
  }
  return false;
}

bool cross_jump_into_block(int mode, basic_block bb)
{
  if (!bb->predecessors || !bb->predecessors->next_pred)
    return false;
  edge fallthru = incoming_fallthru(bb);
  bool changed = false;
  for (edge e = bb->predecessors, next; e; e = next) {
    next = e->next_pred;
    // The fall-through source is tried first, as the one that keeps its tail, since it reaches BB
    // without a jump.
    if (fallthru) {
      if (e == fallthru)
        continue;
      if (cross_jump_edge_pair(mode, e, fallthru)) {
        changed = true;
        // The merge changed the predecessor list, so the saved next edge may be gone and the scan
        // restarts at the head.
        next = bb->predecessors;
        continue;
      }
    }
    if (cross_jump_with_others(mode, bb, e, fallthru)) {
      changed = true;
      next = bb->predecessors;
    }
  }
  return changed;
}
