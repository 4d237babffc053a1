/* passes/freq.cc: block frequencies from the branch probabilities, loop
   by loop from the innermost out, or from the profile's block counts. */
#include "passes/passes.h"
#include "base/base.h"

#include <algorithm>

namespace {

// One record per block, reached through bb->aux; it exists only between the alloc_aux and free_aux
// calls in estimate_block_frequencies.
struct block_frequency_info {
  double frequency;             /* relative; the propagation's head has 1.0 */
  basic_block next_to_visit;    /* the visit queue */
  bool to_visit;
  // Edges inside the region that still have to deliver their share; the block is queued when this
  // reaches zero.
  int pending_predecessors;
};

struct edge_frequency_info {
  // The chance that control, once at the loop header, comes back over this edge. It starts as the
  // plain branch probability and is replaced when the loop is propagated.
  double back_edge_probability;
  bool is_back_edge;            /* the latch-to-header edge of a loop */
};

block_frequency_info *bfi(basic_block bb)
{
  return (block_frequency_info *) bb->aux;
}

edge_frequency_info *efi(edge e)
{
  return (edge_frequency_info *) e->aux;
}

/* Counts the pending predecessors of every block of the region. */
void count_pending_predecessors(void)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (!bfi(bb)->to_visit)
      continue;
    int count = 0;
    for (edge e = bb->predecessors; e; e = e->next_pred) {
      // A source outside the region is not processed in this round, so counting it would leave the
      // block waiting forever.
      if (!bfi(e->source_block)->to_visit)
        continue;
      // A back edge's source comes after its target, so it cannot be waited for. The propagation
      // must skip the same edges when it counts down.
      if (!(e->flags & edge_dfs_back))
        count++;
      else if (!efi(e)->is_back_edge && dump_stream)
        fprintf(dump_stream, "Irreducible region hit, ignoring edge to %i->%i\n",
                e->source_block->index, bb->index);
    }
    bfi(bb)->pending_predecessors = count;
  }
}

/* The frequency of BB from its processed predecessors. */
void compute_block_frequency(basic_block bb)
{
  // Each arrival from outside repeats with probability cyclic, so the visits form a geometric
  // series summing to freq / (1 - cyclic). With freq 0.5 and cyclic 0.9 the block gets 5.
  double cyclic = 0, freq = 0;
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    if (efi(e)->is_back_edge)
      cyclic += efi(e)->back_edge_probability;
    else if (!(e->flags & edge_dfs_back))
      freq += bfi(e->source_block)->frequency * e->branch_probability / 10000;
  }
  // A loop that never exits would divide by zero; the cap limits the multiplier to about 10000.
  if (cyclic > 0.9999)
    cyclic = 0.9999;
  bfi(bb)->frequency = freq / (1 - cyclic);
}

// Visits the region marked by to_visit in topological order from HEAD. A block is computed only
// after its counted predecessors, whose frequencies it reads.
void spread_block_frequencies(basic_block head)
{
  count_pending_predecessors();
  bfi(head)->frequency = 1.0;
  basic_block queue = head, tail = head;
  while (queue) {
    basic_block bb = queue;
    queue = bfi(bb)->next_to_visit;
    bfi(bb)->next_to_visit = nullptr;
    // With the queue empty, the next block must start a new one instead of being linked behind a
    // block already removed.
    if (!queue)
      tail = nullptr;
    // HEAD keeps 1.0, so a loop's results are relative to one arrival at its header. The looping
    // factor is applied when an enclosing region reaches that header.
    if (bb != head)
      compute_block_frequency(bb);
    bfi(bb)->to_visit = false;
    // With HEAD at 1.0, this product is the chance of returning: a latch at 0.5 whose edge has
    // probability 8000 gives 0.4.
    for (edge e = bb->successors; e; e = e->next_succ)
      if (e->dest_block == head)
        efi(e)->back_edge_probability = bfi(bb)->frequency * e->branch_probability / 10000;
    for (edge e = bb->successors; e; e = e->next_succ) {
      block_frequency_info *d = bfi(e->dest_block);
      if ((e->flags & edge_dfs_back) || d->pending_predecessors <= 0)
        continue;
      if (--d->pending_predecessors == 0) {
        if (tail)
          bfi(tail)->next_to_visit = e->dest_block;
        else
          queue = e->dest_block;
        tail = e->dest_block;
      }
    }
  }
}

void mark_loop_nodes(const loop *l)
{
  for (int i = 0; i < n_basic_blocks; i++)
    if (bitvec_bit_p(l->nodes, (uint32_t) i))
      bfi(basic_block_at(i))->to_visit = true;
}

// Lets loops with a common header be propagated once, at the last such sibling, when the back
// edges of all of them are marked.
bool later_sibling_shares_header_p(const loop *l)
{
  for (const loop *o = l->next_sibling; o; o = o->next_sibling)
    if (o->header == l->header)
      return true;
  return false;
}

void estimate_loop_frequencies(loop *first)
{
  for (loop *l = first; l; l = l->next_sibling) {
    // Inner loops go first because the outer propagation needs their back edge probabilities to
    // compute the inner headers.
    if (l->first_inner)
      estimate_loop_frequencies(l->first_inner);
    for (edge e = l->latch->successors; e; e = e->next_succ)
      if (e->dest_block == l->header)
        efi(e)->is_back_edge = true;
    if (l->shared && later_sibling_shares_header_p(l))
      continue;
    // For a shared header the region is the union of the earlier siblings with that header and L
    // itself; otherwise it is L alone.
    for (loop *o = l->shared ? first : l;; o = o->next_sibling) {
      if (o->header == l->header)
        mark_loop_nodes(o);
      if (o == l)
        break;
    }
    spread_block_frequencies(l->header);
  }
}

void frequencies_from_counts(void)
{
  // Starting at 1 avoids a division by zero when all counts are zero. Scaling rounds to nearest:
  // count 200 with maximum 300 gives 6667.
  int64_t max = 1;
  for (int i = 0; i < n_basic_blocks; i++)
    max = std::max(max, basic_block_at(i)->count);
  auto scale = [max](basic_block bb) {
    bb->frequency = (int32_t) ((bb->count * 10000 + max / 2) / max);
  };
  scale(entry_block);
  scale(exit_block);
  for (int i = 0; i < n_basic_blocks; i++)
    scale(basic_block_at(i));
}

/* The successor probabilities the propagation reads. */
void set_edge_probabilities(basic_block bb)
{
  rtx last = bb->last_insn;
  edge first = bb->successors;
  rtx note = last && last->code == JUMP_INSN && conditional_jump_p(last) && first
                     && first->next_succ
                 ? lookup_insn_note(last, REG_BR_PROB, nullptr)
                 : nullptr;
  if (note) {
    int p = (int) const_int_value(list_value(note));
    // The note holds the probability of the jump being taken, so it belongs to the edge that does
    // not fall through. A note of 7000 leaves 3000 for the other.
    edge branch = (first->flags & edge_fallthru) ? first->next_succ : first;
    edge fall = branch == first ? first->next_succ : first;
    branch->branch_probability = p;
    fall->branch_probability = 10000 - p;
    return;
  }
  int n = 0;
  // One nonzero probability is enough to keep the existing values; the even split is only for
  // blocks with none.
  for (edge e = first; e; e = e->next_succ) {
    if (e->branch_probability)
      return;
    n++;
  }
  // Rounding can make the sum miss 10000 slightly: three edges get 3333 each. A block without
  // successors has n at 0 but never enters the loop.
  for (edge e = first; e; e = e->next_succ)
    e->branch_probability = (10000 + n / 2) / n;
}

void init_block_aux(basic_block bb)
{
  bfi(bb)->to_visit = false;
  for (edge e = bb->successors; e; e = e->next_succ)
    efi(e)->back_edge_probability = e->branch_probability / 10000.0;
}

void normalise_frequencies(void)
{
  // The busiest ordinary block is scaled to 10000 and the rest in proportion, so 1.0 against a
  // maximum of 4.0 becomes 2500.
  double freq_max = 0;
  for (int i = 0; i < n_basic_blocks; i++)
    freq_max = std::max(freq_max, bfi(basic_block_at(i))->frequency);
  /* No ordinary block reached: every frequency stays 0. */
  if (freq_max <= 0)
    freq_max = 1;
  auto scale = [freq_max](basic_block bb) {
    bb->frequency = (int32_t) (bfi(bb)->frequency * 10000.0 / freq_max + 0.5);
  };
  scale(entry_block);
  scale(exit_block);
  for (int i = 0; i < n_basic_blocks; i++)
    scale(basic_block_at(i));
}

}  // namespace

void estimate_block_frequencies(loops *record)
{
  // Must come before the propagation, which relies on edge_dfs_back to leave cycles out of its
  // ordering.
  find_and_flag_back_edges();
  if (flag_branch_probabilities) {
    frequencies_from_counts();
    return;
  }
  for (int i = 0; i < n_basic_blocks; i++)
    set_edge_probabilities(basic_block_at(i));
  if (entry_block->successors)
    entry_block->successors->branch_probability = 10000;
  alloc_aux_for_blocks(sizeof(block_frequency_info));
  alloc_aux_for_edges(sizeof(edge_frequency_info));
  init_block_aux(entry_block);
  init_block_aux(exit_block);
  for (int i = 0; i < n_basic_blocks; i++)
    init_block_aux(basic_block_at(i));
  if (record && record->root_loop)
    estimate_loop_frequencies(record->root_loop);
  // The last round covers the whole function. It recomputes the block frequencies but uses the
  // back edge probabilities the loop rounds left on the edges.
  bfi(entry_block)->to_visit = bfi(exit_block)->to_visit = true;
  for (int i = 0; i < n_basic_blocks; i++)
    bfi(basic_block_at(i))->to_visit = true;
  spread_block_frequencies(entry_block);
  // Has to run before the aux data is freed, as it copies the results into bb->frequency.
  normalise_frequencies();
  free_aux_for_blocks();
  free_aux_for_edges();
}

/* Whether the active insns, each weighted by its block's frequency, add
   up to more than THRESHOLD runs of the entry block (always, when the
   entry block's frequency is unknown). */
int expensive_function_p(int threshold)
{
  if (threshold > 10000)
    abort_here("predict");
  if (entry_block->frequency == 0)
    return 1;
  // Multiplying the threshold by the entry frequency avoids a division per block. With entry 2000
  // and threshold 5 the limit is 10000, so two active insns in a block of frequency 10000 exceed
  // it.
  uint32_t limit = (uint32_t) entry_block->frequency * (uint32_t) threshold, sum = 0;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      if (insn_is_active(insn)) {
        sum += (uint32_t) bb->frequency;
        if (sum > limit)
          return 1;
      }
      // The insn chain can continue into the next block, so the walk stops at this block's last
      // insn, after counting it.
      if (insn == bb->last_insn)
        break;
    }
  }
  return 0;
}
