/* passes/cfg-bitvec.cc: bit vectors combined over a block's neighbours in
   the control-flow graph, for the dataflow solvers. */
#include "passes/passes.h"

/* The four combinations share one walk: over the successor edges
   (skipping those into the exit block) or the predecessor edges
   (skipping those from the entry block); the first vector is copied,
   the others and-ed or or-ed in, and with none the result is all ones
   for an intersection, empty for a union. */
static void combine_neighbours(bitvec *to, bitvec **array, int block,
                               bool successors, bool intersect)
{
  basic_block bb = basic_block_at(block);
  bool first = true;
  for (edge e = successors ? bb->successors : bb->predecessors; e;
       e = successors ? e->next_succ : e->next_pred) {
    basic_block other = successors ? e->dest_block : e->source_block;
    if (other == (successors ? exit_block : entry_block))
      continue;
    const bitvec *v = array[other->index];
    if (first) {
      bitvec_copy(to, v);
      first = false;
    } else if (intersect) {
      for (uint32_t i = 0; i < to->n_words; i++)
        to->words[i] &= v->words[i];
    } else {
      for (uint32_t i = 0; i < to->n_words; i++)
        to->words[i] |= v->words[i];
    }
  }
  if (first) {
    if (intersect)
      bitvec_fill_ones(to);
    else
      bitvec_fill_zero(to);
  }
}

void bitvec_intersect_succs(bitvec *to, bitvec **array, int block)
{
  combine_neighbours(to, array, block, true, true);
}

void bitvec_intersect_preds(bitvec *to, bitvec **array, int block)
{
  combine_neighbours(to, array, block, false, true);
}

void bitvec_union_succs(bitvec *to, bitvec **array, int block)
{
  combine_neighbours(to, array, block, true, false);
}

void bitvec_union_preds(bitvec *to, bitvec **array, int block)
{
  combine_neighbours(to, array, block, false, false);
}
