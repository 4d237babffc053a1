/* passes/cfg-cleanup-forward.cc: forwarding edges past blocks that only
   pass control on, and threading a conditional jump past a block whose
   own conditional jump the first one already decides. */
#include "passes/passes-internal.h"
#include "base/base.h"

#include <vector>

// A hard register may span several numbers in its mode, so the whole half-open range FIRST to END
// is marked: register 0 taking two registers marks 0 and 1. A pseudo register is one number
// whatever its mode.
static void mark_register_span(rtx reg, register_set set, bool add)
{
  int first = reg_number(reg);
  int end = first < FIRST_PSEUDO_REGISTER
                ? first + ix86_hard_regno_nregs(first, (machine_mode) reg->mode) : first + 1;
  for (int r = first; r < end; r++) {
    if (add)
      bitmap_add_bit(set, (uint32_t) r);
    else
      bitmap_remove_bit(set, (uint32_t) r);
  }
}

// Returns 1 when X stores somewhere that cannot be tracked as a register, which makes the caller
// give up; otherwise returns 0 with CHANGED brought up to date.
int record_store_effect(rtx x, register_set changed)
{
  // A clobber takes the register out of CHANGED, even when an earlier store in the block had put
  // it there.
  if (x->code == CLOBBER) {
    if (rtx_op(x, 0)->code == REG)
      mark_register_span(rtx_op(x, 0), changed, false);
    return 0;
  }
  if (x->code != SET)
    return 0;
  // A store of a value cselib already knows the destination to hold changes nothing, so it passes
  // even when the destination is not a register.
  if (rtx_equal_for_cselib_p(set_dest(x), set_src(x)))
    return 0;
  if (set_dest(x)->code == PC)
    return 0;
  if (set_dest(x)->code != REG)
    return 1;
  mark_register_span(set_dest(x), changed, true);
  return 0;
}

/* Threading. */

static bool two_successors_p(basic_block bb)
{
  // Exactly two successors; branch_edge_of and fallthru_edge_of rely on this, since they look at
  // the first edge and take the second without a test.
  return bb->successors && bb->successors->next_succ && !bb->successors->next_succ->next_succ;
}

static edge branch_edge_of(basic_block bb)
{
  return bb->successors->flags & edge_fallthru ? bb->successors->next_succ : bb->successors;
}

static edge fallthru_edge_of(basic_block bb)
{
  return bb->successors->flags & edge_fallthru ? bb->successors : bb->successors->next_succ;
}

static bool side_effects_after_head_p(basic_block b)
{
  for (rtx insn = insn_next(b->first_insn); insn != insn_next(b->last_insn);
       insn = insn_next(insn))
    if (rtl_insn_code_p(insn) && has_side_effects_p(insn_pattern(insn)))
      return true;
  return false;
}

/* Whether B, entered from the end of A, changes no register that matters
   (CHANGED: those it does change), by the values cselib follows from A's
   insns on into B's. */
static bool block_stores_tracked_p(basic_block a, basic_block b, register_set changed)
{
  // A's insns are scanned only to teach cselib the values that hold on leaving A; their own stores
  // are not recorded in CHANGED.
  for (rtx insn = insn_next(a->first_insn); insn != insn_next(a->last_insn);
       insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      cselib_scan_insn(insn);
  for (rtx insn = insn_next(b->first_insn); insn != insn_next(b->last_insn);
       insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (pattern->code == PARALLEL) {
      for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
        if (record_store_effect(rtx_vec_elt(pattern, 0, i), changed))
          return false;
    } else if (record_store_effect(pattern, changed)) {
      return false;
    }
    // The scan must come after record_store_effect: once cselib had seen the insn, its destination
    // would equal its source and the store would pass for one that changes nothing.
    cselib_scan_insn(insn);
  }
  return true;
}

static bool threaded_block_is_noop_p(int mode, basic_block a, basic_block b)
{
  bitmap changed;
  bitmap_init_head(&changed);
  cselib_setup();
  // A false result does not return early, because the bitmap must still be emptied and cselib torn
  // down below.
  bool ok = block_stores_tracked_p(a, b, &changed);
  // With life information kept up to date, a change to a register that is not live at B's end does
  // not matter and is masked out.
  if (ok && (mode & cleanup_update_life) && b->live_at_end)
    bitmap_operation(&changed, &changed, b->live_at_end, BITMAP_AND);
  if (ok && bitmap_lowest_bit(&changed) >= 0)
    ok = false;
  bitmap_make_empty(&changed);
  cselib_teardown();
  return ok;
}

// The edge out of B that is bound to be taken when B is entered through E, or null when A's jump
// does not settle it or B does more than jump.
edge find_threaded_edge(int mode, edge e, basic_block b)
{
  basic_block a = e->source_block;
  if (a == entry_block || b == exit_block || !two_successors_p(a) || !two_successors_p(b))
    return nullptr;
  rtx ja = a->last_insn, jb = b->last_insn;
  if (!conditional_jump_p(ja) || !conditional_jump_p(jb) || !pure_jump_p(jb))
    return nullptr;
  rtx src_a = set_src(jump_pc_set(ja)), src_b = set_src(jump_pc_set(jb));
  rtx cond_a = rtx_op(src_a, 0), cond_b = rtx_op(src_b, 0);
  // FOLLOWS tells whether A's condition is true along E. With the label in operand 1 and pc in
  // operand 2, the branch edge gives false == false, so the condition holds; the fall-through edge
  // gives true == false, so the opposite code is used.
  bool follows = ((e->flags & edge_fallthru) != 0) == (rtx_op(src_a, 1) == pc_rtx());
  rtx_code code_a = follows ? (rtx_code) cond_a->code : opposite_comparison_code(cond_a, ja);
  rtx_code code_b = (rtx_code) cond_b->code, rev_b = opposite_comparison_code(cond_b, jb);
  // Either outcome of B's test will do. If EQ holds along E and B tests NE, NE is not implied but
  // its opposite EQ is, so B's condition is known to be false.
  bool implies = comparison_implies_p(code_a, code_b);
  if (!implies && !comparison_implies_p(code_a, rev_b))
    return nullptr;
  if (!rtx_equal_p(rtx_op(cond_a, 0), rtx_op(cond_b, 0))
      || !rtx_equal_p(rtx_op(cond_a, 1), rtx_op(cond_b, 1)))
    return nullptr;
  if (side_effects_after_head_p(b) || !threaded_block_is_noop_p(mode, a, b))
    return nullptr;
  // B branches when its condition is true and operand 1 is the label, or false and operand 1 is
  // pc. With a true condition and pc in operand 1, true != true gives the fall-through edge.
  return implies != (rtx_op(src_b, 1) == pc_rtx()) ? branch_edge_of(b) : fallthru_edge_of(b);
}

/* Forwarding. */

/* Under cleanup_keep_loop_headers: TARGET holds the loop-begin note of a
   loop it leads into, so that it stays as the loop's pre-header. */
static bool holds_loop_begin_p(basic_block target)
{
  rtx insn = target->successors->flags & edge_fallthru ? target->first_insn
                                                        : preceding_nonnote_insn(target->last_insn);
  if (!insn)
    return false;
  if (insn->code != NOTE)
    insn = insn_next(insn);
  for (; insn && insn->code != CODE_LABEL && !rtl_insn_code_p(insn); insn = insn_next(insn))
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_LOOP_BEG)
      break;
  // Other notes are stepped over, so the scan can stop on a NOTE only by the break at a loop-begin
  // note.
  return insn && insn->code == NOTE;
}

struct forwarding_walk {
  basic_block target;
  // Counts the steps taken; a value of n_basic_blocks or more also serves as the sign of a cycle,
  // on which the caller drops the edge.
  int counter;
  bool threaded;
  std::vector<edge> *edges;     /* the threaded edges, in order */
};

/* One step from W's target; false when the walk ends there. */
static bool forwarding_step(int mode, edge e, basic_block b, forwarding_walk &w)
{
  basic_block target = w.target, next = nullptr;
  bool step_threaded = false;
  if (marked_pass_through_block_p(target) && target->successors->dest_block != exit_block) {
    next = target->successors->dest_block;
    if (next == target)
      w.counter = n_basic_blocks;
  } else if (mode & cleanup_thread) {
    if (edge t = find_threaded_edge(mode, e, target)) {
      for (edge seen : *w.edges)
        if (seen == t) {
          // Meeting the same threaded edge again means the walk is going round, so the counter is
          // forced to its limit.
          w.counter = n_basic_blocks;
          return false;
        }
      if (t->dest_block == b)
        return false;
      if ((int) w.edges->size() >= n_basic_blocks)
        abort_here("cfgcleanup");
      // Recorded before the loop-header test below, which may still end the walk here. Such an
      // edge leaves the final target, and update_bypassed_profile stops before reading it.
      w.edges->push_back(t);
      next = t->dest_block;
      step_threaded = true;
    }
  }
  if (!next)
    return false;
  if ((mode & cleanup_keep_loop_headers) && holds_loop_begin_p(target))
    return false;
  w.counter++;
  w.target = next;
  w.threaded |= step_threaded;
  return true;
}

static int clamp_frequency(int64_t f)
{
  return f < 0 ? 0 : (int) f;
}

/* A threaded conditional block B loses the flow along T. */
static void rebalance_threaded_block(basic_block bb, edge t, int frequency)
{
  int p = bb->frequency ? (int) ((int64_t) frequency * 10000 / bb->frequency) : 0;
  if (p > t->branch_probability)
    p = t->branch_probability;
  t->branch_probability -= p;
  // T has lost P, so the probabilities sum to 10000 - P and are scaled back up. With P 2000 and
  // edges of 6000 (T) and 4000, both stand at 4000 and become 4000 * 10000 / 8000 = 5000.
  int q = 10000 - p;
  if (q <= 0) {
    bb->successors->branch_probability = 10000;
    bb->successors->next_succ->branch_probability = 0;
  } else {
    for (edge s = bb->successors; s; s = s->next_succ)
      s->branch_probability = (int) (s->branch_probability * 10000 / (double) q);
  }
  sync_branch_probability_note(bb);
}

/* The blocks from FIRST up to TARGET no longer see the flow of the
   forwarded edge. */
static void update_bypassed_profile(basic_block first, basic_block target, int64_t count,
                                    int frequency, const std::vector<edge> &threaded)
{
  // N moves through THREADED in step with the walk: a block with two successors was left by its
  // recorded edge, one with a single successor by that successor.
  size_t n = 0;
  while (first != target) {
    first->count = first->count - count < 0 ? 0 : first->count - count;
    first->frequency = clamp_frequency((int64_t) first->frequency - frequency);
    edge t;
    if (first->successors->next_succ) {
      if (n >= threaded.size() || threaded[n]->source_block != first)
        abort_here("cfgcleanup");
      t = threaded[n++];
      rebalance_threaded_block(first, t, frequency);
    } else {
      if (n < threaded.size() && threaded[n]->source_block == first)
        n++;
      t = first->successors;
    }
    t->count = t->count - count < 0 ? 0 : t->count - count;
    first = t->dest_block;
  }
}

/* Redirects E to the walk's end; false when that failed. */
static bool forward_edge(edge e, basic_block b, basic_block first, const forwarding_walk &w)
{
  // Read before the redirection, which may alter or remove E.
  int64_t count = e->count;
  int probability = e->branch_probability;
  if (w.threaded && w.target != exit_block) {
    flag_new_block(redirect_edge_forcing_jump(e, w.target));
    if (dump_stream)
      fputs("Conditionals threaded.\n", dump_stream);
  } else if (!redirect_edge_and_branch(e, w.target)) {
    if (dump_stream)
      fprintf(dump_stream, "Forwarding edge %i->%i to %i failed.\n", b->index, first->index,
              w.target->index);
    return false;
  }
  int frequency = (b->frequency * probability + 5000) / 10000;
  // Redirecting may have left B with nothing but a jump, so its mark is renewed for later walks,
  // which test the mark rather than the insns.
  if (pass_through_block_p(b))
    set_cleanup_mark(b, cleanup_is_pass_through);
  set_cleanup_mark(b, cleanup_needs_life_update);
  update_bypassed_profile(first, w.target, count, frequency, *w.edges);
  return true;
}

// Compares addresses only and never reads E, which may already have been removed.
static bool successor_of_p(basic_block b, edge e)
{
  for (edge s = b->successors; s; s = s->next_succ)
    if (s == e)
      return true;
  return false;
}

bool try_forward_edges(int mode, basic_block b)
{
  bool changed = false;
  std::vector<edge> threaded;
  for (edge e = b->successors, next; e; e = next) {
    next = e->next_succ;
    if (e->flags & edge_complex)
      continue;
    basic_block first = e->dest_block;
    /* Without threading the walk goes on only from a block that passes
       control on: from another it ends at once where it began. */
    if (!(mode & cleanup_thread) && !marked_pass_through_block_p(first)) {
#if ZORB_CHECKING
      forwarding_walk check = {first, 0, false, &threaded};
      if (forwarding_step(mode, e, b, check))
        abort_here("cfgcleanup");
#endif
      continue;
    }
    threaded.clear();
    forwarding_walk w = {first, 0, false, &threaded};
    while (w.counter < n_basic_blocks && forwarding_step(mode, e, b, w)) {
    }
    // A walk that hit the limit has no usable end, so the edge stays as it was.
    if (w.counter >= n_basic_blocks) {
      if (dump_stream)
        fprintf(dump_stream, "Infinite loop in BB %i.\n", w.target->index);
      continue;
    }
    if (w.target == first || !forward_edge(e, b, first, w))
      continue;
    changed = true;
    /* Replacing the jump may have removed the other successors. */
    if (next && !successor_of_p(b, next))
      next = nullptr;
  }
  return changed;
}
