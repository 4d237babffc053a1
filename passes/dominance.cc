/* passes/dominance.cc: immediate dominators and dominator sets of the
   control-flow graph, forward or reverse (post-dominators), by the
   almost-linear Lengauer-Tarjan method with a balanced forest. */
#include "passes/passes.h"
#include "base/base.h"

#include <utility>

namespace {

/* Arrays indexed by depth-first number (1 .. n + 1; 0 is the sentinel),
   except number_of_block, indexed by block index (entry n: the start
   block). */
struct dominance_work {
  uint32_t *tree_parent;
  uint32_t *semidominator;
  uint32_t *path_minimum;
  // The two bucket arrays hold linked lists of vertices grouped by semidominator: the head is
  // stored per semidominator, the link per vertex, and 0 ends a list.
  uint32_t *bucket_head;
  uint32_t *bucket_link;
  uint32_t *immediate_dominator;
  // Zero means that the vertex is the root of its forest tree. The forest is separate from the
  // depth-first tree, whose parents stay unchanged in tree_parent.
  uint32_t *forest_link;
  uint32_t *subtree_size;
  uint32_t *forest_child;
  uint32_t *number_of_block;
  basic_block *block_of_number;
  uint32_t next_number;
  uint32_t node_count;
  bool reverse;
  basic_block start;
  basic_block end;
};

// The zero fill matters: 0 reads as "not yet numbered", "no parent", "empty bucket" and "forest
// root" in the arrays made here.
uint32_t *new_numbers(size_t count)
{
  return (uint32_t *) calloc_or_exit(count, sizeof(uint32_t));
}

void init_work(dominance_work *w, int direction)
{
  size_t n = (size_t) n_basic_blocks;
  // Room for the sentinel 0, the start block at 1 and n blocks at 2 .. n + 1.
  w->tree_parent = new_numbers(n + 2);
  w->semidominator = new_numbers(n + 2);
  w->path_minimum = new_numbers(n + 2);
  w->bucket_head = new_numbers(n + 2);
  w->bucket_link = new_numbers(n + 2);
  w->immediate_dominator = new_numbers(n + 2);
  w->forest_link = new_numbers(n + 2);
  w->subtree_size = new_numbers(n + 2);
  w->forest_child = new_numbers(n + 2);
  w->number_of_block = new_numbers(n + 1);
  w->block_of_number = (basic_block *) calloc_or_exit(n + 2, sizeof(basic_block));
  for (size_t i = 0; i < n + 2; i++) {
    // Each vertex starts as its own minimum. Entry 0 keeps semidominator 0, which is below every
    // other key, so the loop in join_forest_trees stops when it reaches a missing child.
    w->semidominator[i] = w->path_minimum[i] = (uint32_t) i;
    w->subtree_size[i] = 1;
  }
  w->next_number = 1;
  w->node_count = 0;
  w->reverse = direction == dominance_reverse;
  w->start = w->reverse ? exit_block : entry_block;
  w->end = w->reverse ? entry_block : exit_block;
}

void free_work(dominance_work *w)
{
  for (uint32_t *a : {w->tree_parent, w->semidominator, w->path_minimum, w->bucket_head,
                      w->bucket_link, w->immediate_dominator, w->forest_link,
                      w->subtree_size, w->forest_child, w->number_of_block})
    free(a);
  free(w->block_of_number);
}

/* The number of BB (the start block's through entry n). */
uint32_t &number_of(dominance_work *w, basic_block bb)
{
  return w->number_of_block[bb == w->start ? n_basic_blocks : bb->index];
}

edge first_edge(dominance_work *w, basic_block bb)
{
  return w->reverse ? bb->predecessors : bb->successors;
}
edge next_edge(dominance_work *w, edge e) { return w->reverse ? e->next_pred : e->next_succ; }
basic_block far_end(dominance_work *w, edge e)
{
  return w->reverse ? e->source_block : e->dest_block;
}
basic_block near_end(dominance_work *w, edge e)
{
  return w->reverse ? e->dest_block : e->source_block;
}

// Numbers the blocks reachable from ROOT in depth-first preorder, with a stack of edges in place
// of recursion. ROOT must already have its number. An edge is pushed only when it numbers a new
// block, so the stack never holds more than n_basic_blocks edges.
void calc_dfs_tree_nonrec(dominance_work *w, basic_block root)
{
  edge *stack = (edge *) malloc_or_exit(((size_t) n_basic_blocks + 3) * sizeof(edge));
  int depth = 0;
  edge e = first_edge(w, root);
  for (;;) {
    while (e) {
      basic_block bb = far_end(w, e);
      // The end block never gets a number, and a numbered block is not entered again, which is
      // what ends the walk on loops.
      if (bb == w->end || number_of(w, bb)) {
        e = next_edge(w, e);
        continue;
      }
      // The start block has number 1 before the walk begins, so the test above should have skipped
      // it.
      if (bb == w->start)
        abort_with_location("dominance", __LINE__, "calc_dfs_tree_nonrec");
      uint32_t my = w->next_number++;
      number_of(w, bb) = my;
      w->block_of_number[my] = bb;
      w->tree_parent[my] = number_of(w, near_end(w, e));
      stack[depth++] = e;
      e = first_edge(w, bb);
    }
    if (depth == 0)
      break;
    // The block entered through the popped edge is finished; go on with that edge's next sibling.
    e = next_edge(w, stack[--depth]);
  }
  free(stack);
}

// Numbers all blocks, the start block first. In the reverse direction a block that cannot reach
// the exit, such as one in an endless loop, is missed by the first walk and becomes an extra root
// whose tree_parent stays 0.
void calc_dfs_tree(dominance_work *w)
{
  w->number_of_block[n_basic_blocks] = 1;
  w->block_of_number[1] = w->start;
  w->next_number = 2;
  calc_dfs_tree_nonrec(w, w->start);
  if (w->reverse)
    for (int i = n_basic_blocks - 1; i >= 0; i--) {
      basic_block bb = basic_block_at(i);
      if (w->number_of_block[i])
        continue;
      uint32_t my = w->next_number++;
      w->number_of_block[i] = my;
      w->block_of_number[my] = bb;
      calc_dfs_tree_nonrec(w, bb);
    }
  w->node_count = w->next_number - 1;
  // Going forward there are no extra roots, so every block must be reachable from the entry or the
  // pass aborts here.
  if (w->node_count != (uint32_t) n_basic_blocks + 1)
    abort_with_location("dominance", __LINE__, "calc_dfs_tree");
}

uint32_t key_of_minimum(dominance_work *w, uint32_t v)
{
  return w->semidominator[w->path_minimum[v]];
}

// Points V and the vertices above it directly at the forest root. With links 5 -> 4 -> 3 -> 2 and
// root 2, vertex 4 is relinked to 2 first, then 5, and each takes over its old parent's minimum if
// that is smaller. The recursion must come first, so that the parent's minimum already covers the
// path above it.
void compress_forest_path(dominance_work *w, uint32_t v)
{
  uint32_t parent = w->forest_link[v];
  if (!w->forest_link[parent])
    return;
  compress_forest_path(w, parent);
  if (key_of_minimum(w, parent) < key_of_minimum(w, v))
    w->path_minimum[v] = w->path_minimum[parent];
  w->forest_link[v] = w->forest_link[parent];
}

// Returns the vertex with the smallest semidominator on the path from V up to its forest root.
// Compression leaves the root's own minimum out, so it is compared separately at the end.
uint32_t evaluate_forest_minimum(dominance_work *w, uint32_t v)
{
  uint32_t root = w->forest_link[v];
  if (!root)
    return w->path_minimum[v];
  if (w->forest_link[root]) {
    compress_forest_path(w, v);
    root = w->forest_link[v];
  }
  if (key_of_minimum(w, root) < key_of_minimum(w, v))
    return w->path_minimum[root];
  return w->path_minimum[v];
}

/* Links W's forest tree under V, keeping the trees balanced by size. */
void join_forest_trees(dominance_work *w, uint32_t v, uint32_t x)
{
  uint32_t s = x;
  while (key_of_minimum(w, x) < key_of_minimum(w, w->forest_child[s])) {
    uint32_t c = w->forest_child[s];
    // With sizes s = 4, c = 2 and c's child = 1, 5 >= 4 and c is hooked under s. With s = 1 the
    // sum is 2 < 4, so s goes under c and c carries on as the top.
    if (w->subtree_size[s] + w->subtree_size[w->forest_child[c]] >= 2 * w->subtree_size[c]) {
      w->forest_link[c] = s;
      w->forest_child[s] = w->forest_child[c];
    } else {
      w->subtree_size[c] = w->subtree_size[s];
      w->forest_link[s] = c;
      s = c;
    }
  }
  w->path_minimum[s] = w->path_minimum[x];
  w->subtree_size[v] += w->subtree_size[x];
  // The size already includes x's tree here. If v had 1 and x has 3, 4 < 6 swaps the chains: v's
  // old children are linked below, and x's chain becomes v's child chain.
  if (w->subtree_size[v] < 2 * w->subtree_size[x])
    std::swap(s, w->forest_child[v]);
  while (s) {
    w->forest_link[s] = v;
    s = w->forest_child[s];
  }
}

// Takes the smallest candidate over the edges entering V in the walk's direction. A neighbour
// numbered below V counts as itself; a higher one counts through the forest, so all higher
// vertices must have been processed and joined before V.
void compute_semidominator(dominance_work *w, uint32_t v)
{
  basic_block bb = w->block_of_number[v];
  uint32_t k = v;
  for (edge e = w->reverse ? bb->successors : bb->predecessors; e;
       e = w->reverse ? e->next_succ : e->next_pred) {
    uint32_t k1 = number_of(w, near_end(w, e));
    if (k1 > v)
      k1 = w->semidominator[evaluate_forest_minimum(w, k1)];
    if (k1 < k)
      k = k1;
  }
  w->semidominator[v] = k;
}

void compute_immediate_dominators(dominance_work *w)
{
  for (uint32_t v = w->node_count; v >= 2; v--) {
    uint32_t parent = w->tree_parent[v];
    compute_semidominator(w, v);
    uint32_t k = w->semidominator[v];
    join_forest_trees(w, parent, v);
    w->bucket_link[v] = w->bucket_head[k];
    w->bucket_head[k] = v;
    for (uint32_t x = w->bucket_head[parent]; x; x = w->bucket_link[x]) {
      uint32_t u = evaluate_forest_minimum(w, x);
      w->immediate_dominator[x] = w->semidominator[u] < w->semidominator[x] ? u : parent;
    }
    // The parent is met again for its other children, and its finished vertices must not be
    // evaluated twice.
    w->bucket_head[parent] = 0;
  }
  w->immediate_dominator[1] = 0;
  // Ascending order is needed: a deferred vertex copies the entry of a lower-numbered one, which
  // is final by then.
  for (uint32_t v = 2; v <= w->node_count; v++)
    if (w->immediate_dominator[v] != w->semidominator[v])
      w->immediate_dominator[v] = w->immediate_dominator[w->immediate_dominator[v]];
}

void dominator_sets_from_idoms(dominance_work *w, bitvec **sets)
{
  bitvec_vector_fill_zero(sets, (uint32_t) n_basic_blocks);
  uint32_t start = w->number_of_block[n_basic_blocks];
  // A dominator has a lower number than the blocks it dominates, so its set is complete before it
  // is copied. The start block has no set and appears in none.
  for (uint32_t i = 1; i <= w->node_count; i++) {
    if (i == start)
      continue;
    int b = w->block_of_number[i]->index;
    uint32_t d = w->immediate_dominator[i];
    // Only an extra root of the reverse walk has no dominator; its set is filled with ones.
    if (d == 0)
      bitvec_fill_ones(sets[b]);
    else if (d != start)
      bitvec_copy(sets[b], sets[w->block_of_number[d]->index]);
    bitvec_set_bit(sets[b], (uint32_t) b);
  }
}

}  // namespace

void build_dominator_info(int32_t *idoms, bitvec **sets, int direction)
{
  if (!idoms && !sets)
    return;
  dominance_work w;
  init_work(&w, direction);
  calc_dfs_tree(&w);
  compute_immediate_dominators(&w);
  if (idoms)
    for (int i = 0; i < n_basic_blocks; i++) {
      uint32_t d = w.immediate_dominator[w.number_of_block[i]];
      // For a block whose immediate dominator is the start block (1) or missing (0), idoms[i] is
      // not written, so the caller must set the array beforehand.
      if (d > 1)
        idoms[i] = w.block_of_number[d]->index;
    }
  if (sets)
    dominator_sets_from_idoms(&w, sets);
  free_work(&w);
}
