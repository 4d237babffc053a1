/* passes/lcm.cc: the edge-based lazy code motion solver: availability,
   anticipatability, and the forward (EARLIEST, LATER) and reverse
   (FARTHEST, NEARER) placement problems that give the edges an expression
   must be inserted on and the blocks its computation can leave. */
#include "passes/passes.h"

namespace {

/* A circular FIFO of blocks; a queued block's aux is non-null. */
struct block_fifo {
  // Holds one slot per basic block. Since solvers append a block only while its aux is null, at
  // most size entries are ever queued, and the ring needs no overflow check.
  basic_block *ring;
  int size, head, count;
};

block_fifo fifo_create(int size)
{
  // A function with no blocks still asks for one slot, so the request is never zero bytes.
  return {(basic_block *) malloc_or_exit((size_t) (size ? size : 1) * sizeof(basic_block)),
          size, 0, 0};
}

void fifo_append(block_fifo *q, basic_block bb)
{
  // The tail wraps past the end: with size 4, head 3 and count 2 the block goes to slot (3 + 2) %
  // 4 = 1.
  q->ring[(q->head + q->count) % q->size] = bb;
  q->count++;
  bb->aux = bb;
}

basic_block fifo_take(block_fifo *q)
{
  // Leaves the block's aux set; the caller must clear it if the block may be queued again. The
  // queue must not be empty.
  basic_block bb = q->ring[q->head];
  q->head = (q->head + 1) % q->size;
  q->count--;
  return bb;
}

void clear_block_aux(void)
{
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux = nullptr;
}

/* The edge-list index an edge's aux holds during LATER and NEARER. */
int edge_index(edge e)
{
  // Valid only between number_edges and unnumber_edges. Index 0 is stored as a null pointer, so a
  // null aux cannot be read as "no index".
  return (int) (intptr_t) e->aux;
}

void number_edges(edge_list *list)
{
  for (int x = 0; x < list->num_edges; x++)
    list->edges[x]->aux = (void *) (intptr_t) x;
}

void unnumber_edges(edge_list *list)
{
  for (int x = 0; x < list->num_edges; x++)
    list->edges[x]->aux = nullptr;
}

/* TO = the intersection of ARRAY over the edges of a list (all ones for
   none), walking successor or predecessor links. */
void intersect_over_edges(bitvec *to, bitvec **array, edge e, bool successors)
{
  // All ones is the identity for AND, so the first edge's vector passes through unchanged.
  bitvec_fill_ones(to);
  for (; e; e = successors ? e->next_succ : e->next_pred)
    bitvec_and(to, to, array[edge_index(e)]);
}

}  // namespace

// Forward problem, avout = avloc | (avin & ~kill), with avin the intersection over predecessors.
// For example, predecessors giving 011 and 110 make avin 010; with avloc 100 and kill 010, avout
// becomes 100.
void solve_availability(bitvec **avloc, bitvec **kill, bitvec **avout, bitvec **avin)
{
  int n = n_basic_blocks;
  // Starting from all ones and only removing bits yields the largest solution. Starting from zeros
  // would lose expressions that stay available around a loop.
  bitvec_vector_fill_ones(avout, (uint32_t) n);
  block_fifo q = fifo_create(n);
  for (int i = 0; i < n; i++)
    fifo_append(&q, basic_block_at(i));
  // Marks blocks reached straight from entry, where nothing is available. The blocks are already
  // queued, so this only replaces their non-null aux value.
  for (edge e = entry_block->successors; e; e = e->next_succ)
    if (e->dest_block != exit_block)
      e->dest_block->aux = entry_block;
  while (q.count) {
    basic_block b = fifo_take(&q);
    int i = b->index;
    if (b->aux == entry_block) {
      // The entry mark is kept, so this block is never queued again. One visit is enough because
      // its avin is fixed at zero.
      bitvec_fill_zero(avin[i]);
    } else {
      // Cleared before the successors are scanned, so a block that is its own successor can be
      // queued again.
      b->aux = nullptr;
      bitvec_intersect_preds(avin[i], avout, i);
    }
    // An unchanged avout cannot alter a successor's avin, which is what ends the iteration.
    if (!bitvec_set_or_difference(avout[i], avloc[i], avin[i], kill[i]))
      continue;
    for (edge e = b->successors; e; e = e->next_succ)
      if (e->dest_block != exit_block && !e->dest_block->aux)
        fifo_append(&q, e->dest_block);
  }
  // Removes the entry marks still on entry's successors; later solvers take a non-null aux to mean
  // queued.
  clear_block_aux();
  free(q.ring);
}

// Backward mirror of solve_availability: antin = antloc | (transp & antout), with antout the
// intersection over successors. Blocks leading to exit keep antout at zero and are visited once.
void solve_anticipatability(bitvec **antloc, bitvec **transp, bitvec **antin,
                            bitvec **antout)
{
  int n = n_basic_blocks;
  bitvec_vector_fill_ones(antin, (uint32_t) n);
  block_fifo q = fifo_create(n);
  // Queued from last to first so that successors tend to be settled before their predecessors. The
  // order affects the amount of work, not the result.
  for (int i = n - 1; i >= 0; i--)
    fifo_append(&q, basic_block_at(i));
  for (edge e = exit_block->predecessors; e; e = e->next_pred)
    if (e->source_block != entry_block)
      e->source_block->aux = exit_block;
  while (q.count) {
    basic_block b = fifo_take(&q);
    int i = b->index;
    if (b->aux == exit_block) {
      bitvec_fill_zero(antout[i]);
    } else {
      b->aux = nullptr;
      bitvec_intersect_succs(antout[i], antin, i);
    }
    if (!bitvec_or_and(antin[i], antloc[i], transp[i], antout[i]))
      continue;
    for (edge e = b->predecessors; e; e = e->next_pred)
      if (e->source_block != entry_block && !e->source_block->aux)
        fifo_append(&q, e->source_block);
  }
  clear_block_aux();
  free(q.ring);
}

// For an inner edge p to s, earliest = antin[s] & ~avout[p] & (~antout[p] | kill[p]): wanted at s,
// not already available, and unable to move up through p. With antin 111, avout 001, antout 110
// and kill 010, the result is 010.
void find_earliest_edges(edge_list *list, int n_exprs, bitvec **antin, bitvec **antout,
                         bitvec **avout, bitvec **kill, bitvec **earliest)
{
  bitvec *work = bitvec_create((uint32_t) n_exprs);
  for (int x = 0; x < list->num_edges; x++) {
    basic_block p = list->edges[x]->source_block, s = list->edges[x]->dest_block;
    // Tested before the entry case, because an edge from entry to exit must not use exit's index
    // to look up antin.
    if (s == exit_block) {
      bitvec_fill_zero(earliest[x]);
    } else if (p == entry_block) {
      bitvec_copy(earliest[x], antin[s->index]);
    } else {
      bitvec_complement(work, antout[p->index]);
      bitvec_or(work, work, kill[p->index]);
      bitvec_and_not(earliest[x], antin[s->index], avout[p->index]);
      bitvec_and(earliest[x], earliest[x], work);
    }
  }
  free(work);
}

// Solves later[x] = earliest[x] | (laterin[p] & ~antloc[p]) for an edge x leaving p, where laterin
// is the intersection over incoming edges. An insertion can thus slide down until a block uses the
// expression.
void solve_later_on_edges(edge_list *list, bitvec **antloc, bitvec **earliest,
                          bitvec **laterin, bitvec **later)
{
  int n = n_basic_blocks;
  number_edges(list);
  bitvec_vector_fill_ones(later, (uint32_t) list->num_edges);
  // Entry is never queued, so these values are final and must be set before the iteration starts.
  for (edge e = entry_block->successors; e; e = e->next_succ)
    bitvec_copy(later[edge_index(e)], earliest[edge_index(e)]);
  block_fifo q = fifo_create(n);
  for (int i = 0; i < n; i++)
    fifo_append(&q, basic_block_at(i));
  while (q.count) {
    basic_block b = fifo_take(&q);
    b->aux = nullptr;
    int i = b->index;
    intersect_over_edges(laterin[i], later, b->predecessors, false);
    for (edge e = b->successors; e; e = e->next_succ) {
      int x = edge_index(e);
      // The update stands first in the condition so that edges into exit also get their later
      // value; only the queueing is skipped for them.
      if (bitvec_set_or_difference(later[x], earliest[x], laterin[i], antloc[i])
          && e->dest_block != exit_block && !e->dest_block->aux)
        fifo_append(&q, e->dest_block);
    }
  }
  // Exit has no slot among the blocks, so its laterin goes in the extra element n, computed once
  // the edge values are final.
  intersect_over_edges(laterin[n], later, exit_block->predecessors, false);
  unnumber_edges(list);
  free(q.ring);
}

// If a join's two incoming edges have later 1 and 0, laterin is 0: the first edge gets an
// insertion and the join's own computation is deleted. If both are 1, laterin is 1 and the
// computation stays where it is, with no insertion.
void derive_insert_and_delete(edge_list *list, bitvec **antloc, bitvec **later,
                              bitvec **laterin, bitvec **insert, bitvec **del)
{
  int n = n_basic_blocks;
  for (int i = 0; i < n; i++)
    bitvec_and_not(del[i], antloc[i], laterin[i]);
  for (int x = 0; x < list->num_edges; x++) {
    basic_block s = list->edges[x]->dest_block;
    bitvec_and_not(insert[x], later[x], laterin[s == exit_block ? n : s->index]);
  }
}

// The rows of *insert are numbered by the returned list's edges and those of *del by block index,
// so the list must be kept to interpret *insert. All three results pass to the caller.
edge_list *edge_lazy_code_motion(FILE *, int n_exprs, bitvec **transp, bitvec **avloc,
                                 bitvec **antloc, bitvec **kill, bitvec ***insert,
                                 bitvec ***del)
{
  uint32_t n = (uint32_t) n_basic_blocks, bits = (uint32_t) n_exprs;
  edge_list *list = build_edge_list();
  uint32_t m = (uint32_t) list->num_edges;
  bitvec **avin = bitvec_create_vector(n, bits), **avout = bitvec_create_vector(n, bits);
  solve_availability(avloc, kill, avout, avin);
  free(avin);
  bitvec **antin = bitvec_create_vector(n, bits), **antout = bitvec_create_vector(n, bits);
  solve_anticipatability(antloc, transp, antin, antout);
  bitvec **earliest = bitvec_create_vector(m, bits);
  find_earliest_edges(list, n_exprs, antin, antout, avout, kill, earliest);
  free(antin);
  free(antout);
  free(avout);
  // One row more than there are blocks, for exit's laterin.
  bitvec **later = bitvec_create_vector(m, bits), **laterin = bitvec_create_vector(n + 1, bits);
  solve_later_on_edges(list, antloc, earliest, laterin, later);
  free(earliest);
  *insert = bitvec_create_vector(m, bits);
  *del = bitvec_create_vector(n, bits);
  derive_insert_and_delete(list, antloc, later, laterin, *insert, *del);
  free(later);
  free(laterin);
  return list;
}

// Mirror of find_earliest_edges for moving stores down: farthest = st_avout[p] & ~st_antin[s] &
// (~st_avin[s] | kill[s]). Edges out of entry get nothing, and edges into exit take all of
// st_avout[p].
void find_farthest_edges(edge_list *list, int n_exprs, bitvec **st_avout, bitvec **st_avin,
                         bitvec **st_antin, bitvec **kill, bitvec **farthest)
{
  bitvec *work = bitvec_create((uint32_t) n_exprs);
  for (int x = 0; x < list->num_edges; x++) {
    basic_block p = list->edges[x]->source_block, s = list->edges[x]->dest_block;
    if (p == entry_block) {
      bitvec_fill_zero(farthest[x]);
    } else if (s == exit_block) {
      bitvec_copy(farthest[x], st_avout[p->index]);
    } else {
      bitvec_complement(work, st_avin[s->index]);
      bitvec_or(work, work, kill[s->index]);
      bitvec_and_not(farthest[x], st_avout[p->index], st_antin[s->index]);
      bitvec_and(farthest[x], farthest[x], work);
    }
  }
  free(work);
}

// Solves nearer[x] = farthest[x] | (nearerout[s] & ~st_avloc[s]) for an edge x entering s, with
// nearerout the intersection over outgoing edges. A stack replaces the queue here; visiting order
// does not change the fixed point.
void solve_nearer_on_edges(edge_list *list, bitvec **st_avloc, bitvec **farthest,
                           bitvec **nearerout, bitvec **nearer)
{
  int n = n_basic_blocks;
  number_edges(list);
  bitvec_vector_fill_ones(nearer, (uint32_t) list->num_edges);
  for (edge e = exit_block->predecessors; e; e = e->next_pred)
    bitvec_copy(nearer[edge_index(e)], farthest[edge_index(e)]);
  basic_block *stack = (basic_block *) malloc_or_exit((size_t) (n ? n : 1) * sizeof(basic_block));
  int depth = 0;
  for (int i = 0; i < n; i++) {
    stack[depth++] = basic_block_at(i);
    basic_block_at(i)->aux = basic_block_at(i);
  }
  while (depth) {
    basic_block b = stack[--depth];
    // Marks the block as off the stack before its predecessors are examined, so a self-loop can
    // push it again. The aux test keeps the depth within n.
    b->aux = nullptr;
    int i = b->index;
    intersect_over_edges(nearerout[i], nearer, b->successors, true);
    for (edge e = b->predecessors; e; e = e->next_pred) {
      int x = edge_index(e);
      basic_block src = e->source_block;
      if (bitvec_set_or_difference(nearer[x], farthest[x], nearerout[i], st_avloc[i])
          && src != entry_block && !src->aux) {
        stack[depth++] = src;
        src->aux = src;
      }
    }
  }
  // Element n stands for entry here, whereas in laterin it stands for exit.
  intersect_over_edges(nearerout[n], nearer, entry_block->successors, true);
  unnumber_edges(list);
  free(stack);
}

// An insertion is kept on an edge only where nearer holds there but not on all edges leaving the
// same source block.
void derive_reverse_insert_and_delete(edge_list *list, bitvec **st_avloc, bitvec **nearer,
                                      bitvec **nearerout, bitvec **insert, bitvec **del)
{
  int n = n_basic_blocks;
  for (int i = 0; i < n; i++)
    bitvec_and_not(del[i], st_avloc[i], nearerout[i]);
  for (int x = 0; x < list->num_edges; x++) {
    basic_block p = list->edges[x]->source_block;
    bitvec_and_not(insert[x], nearer[x], nearerout[p == entry_block ? n : p->index]);
  }
}

// Runs the same two dataflow solvers on store sets, then places on edges in the opposite
// direction. Ownership and row numbering of the results match edge_lazy_code_motion.
edge_list *edge_lazy_code_motion_reverse(FILE *, int n_exprs, bitvec **transp,
                                         bitvec **st_avloc, bitvec **st_antloc, bitvec **kill,
                                         bitvec ***insert, bitvec ***del)
{
  uint32_t n = (uint32_t) n_basic_blocks, bits = (uint32_t) n_exprs;
  edge_list *list = build_edge_list();
  uint32_t m = (uint32_t) list->num_edges;
  bitvec **st_antin = bitvec_create_vector(n, bits), **st_antout = bitvec_create_vector(n, bits);
  solve_anticipatability(st_antloc, transp, st_antin, st_antout);
  bitvec **st_avin = bitvec_create_vector(n, bits), **st_avout = bitvec_create_vector(n, bits);
  solve_availability(st_avloc, kill, st_avout, st_avin);
  bitvec **farthest = bitvec_create_vector(m, bits);
  find_farthest_edges(list, n_exprs, st_avout, st_avin, st_antin, kill, farthest);
  free(st_antin);
  free(st_antout);
  free(st_avin);
  free(st_avout);
  bitvec **nearer = bitvec_create_vector(m, bits);
  bitvec **nearerout = bitvec_create_vector(n + 1, bits);
  solve_nearer_on_edges(list, st_avloc, farthest, nearerout, nearer);
  free(farthest);
  *insert = bitvec_create_vector(m, bits);
  *del = bitvec_create_vector(n, bits);
  derive_reverse_insert_and_delete(list, st_avloc, nearer, nearerout, *insert, *del);
  free(nearer);
  free(nearerout);
  return list;
}
