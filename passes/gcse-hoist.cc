/* passes/gcse-hoist.cc: code hoisting (-Os): an expression very busy at
   the end of a block and computed in at least two blocks it dominates is
   computed once at that end, and the dominated computations become
   copies from its register. */
#include "passes/gcse-internal.h"
#include <cstring>

// Replaces several dominated computations by one at the end of a block above them.
// one_hoisting_pass builds the expression table and these vectors, compute_hoisting_data fills
// them, and hoist_code reads them to pick blocks and rewrite insns; they are freed and nulled
// before the pass returns. Their rows are blocks and their bits expression indexes, except in
// dominators, where the bits are blocks too. For each block, hoist_code marks its choices first
// and only then changes insns.
static bitvec **antic, **transp, **comp, **transp_end, **busy_in, **busy_out, **hoistable;
static bitvec **dominators;

static bool constant_pool_address_p(rtx x)
{
  return rtx_code_of(x) == SYMBOL_REF && x->unchanging;
}

static void compute_hoisting_data(void)
{
  uint32_t blocks = (uint32_t) n_basic_blocks;
  compute_block_properties(transp, comp, antic, 0);
  bitvec_vector_fill_ones(transp_end, blocks);
  gcse_table *table = &gcse_expression_table;
  for (int b = 0; b < n_basic_blocks; b++) {
    // The closing call may write memory, so a load is not hoisted to the end of such a block
    // unless its address is in the constant pool.
    if (rtx_code_of(basic_block_at(b)->last_insn) != CALL_INSN)
      continue;
    for (uint32_t h = 0; h < table->bucket_count; h++)
      for (gcse_expression *e = table->buckets[h]; e; e = e->next_in_bucket)
        if (rtx_code_of(e->expression) == MEM
            && !constant_pool_address_p(mem_address(e->expression)))
          bitvec_clear_bit(transp_end[b], (uint32_t) e->index);
  }
  bitvec_vector_fill_zero(busy_in, blocks);
  bitvec_vector_fill_zero(busy_out, blocks);
  int sweeps = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    sweeps++;
    // The problem runs backwards, so blocks are taken last to first. An expression is busy at the
    // end of a block only if it is busy on entry to its successors: with successors 4 and 5, being
    // busy in 4 alone is not enough. The last block's busy_out stays empty.
    for (int b = n_basic_blocks - 1; b >= 0; b--) {
      if (bitvec_or_and(busy_in[b], antic[b], busy_out[b], transp[b]))
        changed = true;
      if (b == n_basic_blocks - 1)
        continue;
      /* A block that only leaves the function computes nothing after it:
         nothing is very busy at its end (all ones would let a trapping
         expression be hoisted onto a path that never computed it). */
      bool inner = false;
      for (edge e = basic_block_at(b)->successors; e; e = e->next_succ)
        inner |= e->dest_block != exit_block;
      if (inner)
        bitvec_intersect_succs(busy_out[b], busy_in, b);
      else
        bitvec_fill_zero(busy_out[b]);
    }
  }
  if (gcse_dump)
    fprintf(gcse_dump, "hoisting vbeinout computation: %d passes\n", sweeps);
  build_dominator_info(nullptr, dominators, dominance_forward);
  if (gcse_dump)
    fprintf(gcse_dump, "\n");
}

/* Whether the value computed at the end of H reaches D unchanged. */
static bool hoist_reaches_p(basic_block h, uint32_t i, basic_block bb, char *visited)
{
  // Checks the paths back from bb until they meet h. One block that computes the expression itself
  // or changes an operand is enough to fail, and so is arriving at the entry without passing h.
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    basic_block p = e->source_block;
    if (p == entry_block)
      return false;
    if (p == h || visited[p->index])
      continue;
    if (bitvec_bit_p(comp[p->index], i) || !bitvec_bit_p(transp[p->index], i))
      return false;
    visited[p->index] = 1;
    if (!hoist_reaches_p(h, i, p, visited))
      return false;
  }
  return true;
}

// A block qualifies if h strictly dominates it, it computes the expression before changing the
// operands, and the value from h arrives intact. visited must be cleared for each query, as its
// marks hold for one starting block.
static bool hoist_candidate_p(basic_block h, uint32_t i, int d, char *visited)
{
  if (d == h->index || !bitvec_bit_p(dominators[d], (uint32_t) h->index)
      || !bitvec_bit_p(antic[d], i))
    return false;
  memset(visited, 0, (size_t) n_basic_blocks + 1);
  return hoist_reaches_p(h, i, basic_block_at(d), visited);
}

static void hoist_code(void)
{
  uint32_t n = gcse_expression_table.entry_count;
  bitvec_vector_fill_zero(hoistable, (uint32_t) n_basic_blocks);
  gcse_expression **by_index = entries_by_index(&gcse_expression_table);
  char *visited = (char *) malloc_or_exit((size_t) n_basic_blocks + 1);
  for (int hb = 0; hb < n_basic_blocks; hb++) {
    basic_block h = basic_block_at(hb);
    bool any = false;
    for (uint32_t i = 0; i < n; i++) {
      if (!bitvec_bit_p(busy_out[hb], i) || !bitvec_bit_p(transp_end[hb], i))
        continue;
      int count = 0;
      // Counting stops at 2: a single dominated computation would merely be moved, with nothing
      // saved.
      for (int d = 0; d < n_basic_blocks && count < 2; d++)
        if (hoist_candidate_p(h, i, d, visited))
          count++;
      if (count > 1) {
        bitvec_set_bit(hoistable[hb], i);
        any = true;
      }
    }
    if (!any)
      continue;
    for (uint32_t i = 0; i < n; i++) {
      if (!bitvec_bit_p(hoistable[hb], i))
        continue;
      gcse_expression *e = by_index[i];
      bool inserted = false;
      for (int d = 0; d < n_basic_blocks; d++) {
        if (!hoist_candidate_p(h, i, d, visited))
          continue;
        basic_block db = basic_block_at(d);
        // antic was filled from this same list, so an occurrence in the block must exist.
        gcse_occurrence *o = e->anticipatable;
        while (o && block_for_insn(o->insn) != db)
          o = o->next;
        if (!o)
          abort_here("gcse");
        if (use_reaching_register(e, o->insn)) {
          o->deleted = 1;
          // The computation is inserted once, and only after a first insn has been switched to the
          // register, so h gets none when every switch is refused.
          if (!inserted) {
            insert_insn_end_bb(e, h, 0);
            inserted = true;
          }
        }
      }
    }
  }
  free(visited);
  free(by_index);
}

int one_hoisting_pass(void)
{
  size_table(&gcse_expression_table, 0);
  build_expression_table();
  if (gcse_dump)
    dump_gcse_table(gcse_dump, "Code Hosting Expressions", &gcse_expression_table);
  uint32_t n = gcse_expression_table.entry_count;
  if (n) {
    uint32_t blocks = (uint32_t) n_basic_blocks;
    antic = bitvec_create_vector(blocks, n);
    transp = bitvec_create_vector(blocks, n);
    comp = bitvec_create_vector(blocks, n);
    transp_end = bitvec_create_vector(blocks, n);
    busy_in = bitvec_create_vector(blocks, n);
    busy_out = bitvec_create_vector(blocks, n);
    hoistable = bitvec_create_vector(blocks, n);
    dominators = bitvec_create_vector(blocks, blocks);
    compute_hoisting_data();
    hoist_code();
    bitvec **all[] = {antic, transp, comp, transp_end, busy_in, busy_out, hoistable, dominators};
    for (bitvec **v : all)
      free(v);
    antic = transp = comp = transp_end = busy_in = busy_out = hoistable = dominators = nullptr;
  }
  free_table_buckets(&gcse_expression_table);
  return 0;
}
