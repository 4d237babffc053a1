/* passes/loops.cc: natural loops found from the back edges of the
   control-flow graph: their blocks, entry and exit edges, pre-headers,
   the loop tree with depths and levels, and the loop dumps. */
#include "passes/passes.h"
#include "base/base.h"

#include <algorithm>

// Finds natural loops in the control-flow graph and describes them in a loops record.
// flow_loops_find computes dominators, counts back edges, numbers one loop per back edge, collects
// its blocks and requested edge lists, and last links the loops into a tree with levels and
// depths. Most helpers work on bit sets of block indexes, so a record describes the graph as it
// was when built; refresh_loops frees and rebuilds it. The dump functions read the finished record
// and change nothing in it.
loops function_loops;

static void loops_abort(int line, const char *function)
{
  abort_with_location("cfgloop", line, function);
}

// Nesting is judged by blocks alone: the inner loop's set must lie within the outer one's.
int loop_nested_in_p(const loop *outer, const loop *inner)
{
  return bitvec_subset_p(inner->nodes, outer->nodes);
}

// E must lead to the loop's header, otherwise it aborts. The edge comes from outside if its source
// is the entry block or is not among the loop's nodes.
int flow_loop_outside_edge_p(const loop *l, edge e)
{
  if (e->dest_block != l->header)
    loops_abort(__LINE__, "flow_loop_outside_edge_p");
  return e->source_block == entry_block
         || !bitvec_bit_p(l->nodes, (uint32_t) e->source_block->index);
}

static bool outside_source_p(edge e, const bitvec *nodes)
{
  // The entry block is tested first, so its index is not used as a bit number.
  return e->source_block == entry_block
         || !bitvec_bit_p(nodes, (uint32_t) e->source_block->index);
}

// Counts first to size the array exactly, then fills it. The caller owns the array. A header with
// no edge from outside aborts, so the result is at least 1.
int flow_loop_entry_edges_find(basic_block header, const bitvec *nodes, edge **out)
{
  int count = 0;
  for (edge e = header->predecessors; e; e = e->next_pred)
    count += outside_source_p(e, nodes);
  if (!count)
    loops_abort(__LINE__, "flow_loop_entry_edges_find");
  *out = (edge *) malloc_or_exit((size_t) count * sizeof(edge));
  int i = 0;
  for (edge e = header->predecessors; e; e = e->next_pred)
    if (outside_source_p(e, nodes))
      (*out)[i++] = e;
  return count;
}

static bool leaves_p(edge e, const bitvec *nodes)
{
  return e->dest_block == exit_block
         || !bitvec_bit_p(nodes, (uint32_t) e->dest_block->index);
}

// Same two walks as for the entry edges, but a loop without exits is allowed: it returns 0 with a
// null array. Otherwise the caller frees the array.
int find_loop_exit_edges(const bitvec *nodes, edge **out)
{
  int count = 0;
  for (int i = 0; i < n_basic_blocks; i++)
    if (bitvec_bit_p(nodes, (uint32_t) i))
      for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
        count += leaves_p(e, nodes);
  *out = nullptr;
  if (!count)
    return 0;
  *out = (edge *) malloc_or_exit((size_t) count * sizeof(edge));
  int k = 0;
  for (int i = 0; i < n_basic_blocks; i++)
    if (bitvec_bit_p(nodes, (uint32_t) i))
      for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
        if (leaves_p(e, nodes))
          (*out)[k++] = e;
  return count;
}

static void add_loop_node(basic_block bb, bitvec *nodes)
{
  bitvec_set_bit(nodes, (uint32_t) bb->index);
  // The depth goes up once for each loop that takes in the block, which relies on count_back_edges
  // having reset it to 0.
  bb->loop_depth++;
}

// Collects the blocks that reach the latch without passing the header, walking predecessors
// backwards from the latch. Returns the number of blocks, header included.
int collect_loop_nodes(basic_block header, basic_block latch, bitvec *nodes)
{
  bitvec_fill_zero(nodes);
  // Marking the header first is what stops the backward walk there; otherwise it would run on into
  // the code before the loop.
  add_loop_node(header, nodes);
  int count = 1;
  // The header is its own latch, so the loop is a single block.
  if (bitvec_bit_p(nodes, (uint32_t) latch->index))
    return count;
  // A block is marked before it is pushed and so is pushed at most once; n_basic_blocks slots are
  // enough.
  basic_block *stack = (basic_block *) malloc_or_exit((size_t) n_basic_blocks * sizeof(basic_block));
  int depth = 0;
  add_loop_node(latch, nodes);
  count++;
  stack[depth++] = latch;
  while (depth) {
    basic_block bb = stack[--depth];
    for (edge e = bb->predecessors; e; e = e->next_pred) {
      basic_block src = e->source_block;
      if (src == entry_block || bitvec_bit_p(nodes, (uint32_t) src->index))
        continue;
      add_loop_node(src, nodes);
      count++;
      stack[depth++] = src;
    }
  }
  free(stack);
  return count;
}

// Returns the one block that leads into the header from outside, or null if there are none or
// several.
basic_block find_loop_pre_header(basic_block header, bitvec **dominators)
{
  basic_block candidate = nullptr;
  for (edge e = header->predecessors; e; e = e->next_pred) {
    basic_block src = e->source_block;
    // A source that the header dominates is the end of a back edge, not a way in.
    if (src == entry_block || bitvec_bit_p(dominators[src->index], (uint32_t) header->index))
      continue;
    if (candidate)
      return nullptr;
    candidate = src;
  }
  return candidate;
}

// Records the straight path of edges that leads into the loop. It needs the entry edges, so they
// must have been scanned before; with none or several of them the trace stays empty.
void find_pre_header_trace(loop *l)
{
  l->pre_header_edge_count = 0;
  if (l->entry_edge_count != 1 || l->entry_edges[0]->source_block == entry_block)
    return;
  basic_block b = l->entry_edges[0]->source_block;
  int n = 1;
  // Goes back while the block has a single predecessor other than the entry block.
  while (b->predecessors && b->predecessors->source_block != entry_block
         && !b->predecessors->next_pred) {
    b = b->predecessors->source_block;
    n++;
  }
  l->pre_header_edges = (edge *) malloc_or_exit((size_t) n * sizeof(edge));
  edge e = l->entry_edges[0];
  // Filled from the back, so the edges end up in execution order. For A to B to header, with A
  // reached from the entry block, n is 2 and the array holds A-B, then B-header.
  for (int i = n - 1; i >= 0; i--) {
    l->pre_header_edges[i] = e;
    e = e->source_block->predecessors;
  }
  l->pre_header_edge_count = n;
}

// Fills in the parts of a loop that FLAGS asks for. Entry edges come before the pre-header step,
// which reads them for its trace.
int flow_loop_scan(loops *record, loop *l, int flags)
{
  // Exit dominators are worked out from the exit edges, so those are requested too if not yet
  // there.
  if ((flags & loop_scan_exit_doms) && !l->exit_edges)
    flags |= loop_scan_exit_edges;
  if (flags & loop_scan_entry_edges)
    l->entry_edge_count = flow_loop_entry_edges_find(l->header, l->nodes, &l->entry_edges);
  if (flags & loop_scan_exit_edges)
    l->exit_edge_count = find_loop_exit_edges(l->nodes, &l->exit_edges);
  if (flags & loop_scan_exit_doms) {
    l->exit_doms = bitvec_create((uint32_t) n_basic_blocks);
    // Starts from the loop's blocks and keeps those that dominate every exit source. With nodes 2,
    // 3, 4 and one exit from 3, whose dominators are 0, 2, 3, the result is 2, 3. Without exits
    // the full set remains.
    bitvec_copy(l->exit_doms, l->nodes);
    for (int i = 0; i < l->exit_edge_count; i++)
      bitvec_and(l->exit_doms, l->exit_doms,
                 record->dominators[l->exit_edges[i]->source_block->index]);
    // The header of a natural loop dominates its blocks, so losing it here means the data are
    // inconsistent.
    if (!bitvec_bit_p(l->exit_doms, (uint32_t) l->header->index))
      loops_abort(__LINE__, "flow_loop_scan");
  }
  if (flags & loop_scan_pre_header) {
    l->pre_header = find_loop_pre_header(l->header, record->dominators);
    find_pre_header_trace(l);
  }
  return 1;
}

// Places L relative to the loop numbered just before it: as its first inner loop, or else as a
// sibling at the nearest level whose outer loop holds L. It therefore relies on an enclosing loop
// having a lower number.
static void add_loop_to_tree(loop *previous, loop *l)
{
  if (loop_nested_in_p(previous, l)) {
    previous->first_inner = l;
    l->outer = previous;
    return;
  }
  // If loop 0 holds 1 and 2, loop 2 is not in 1, but 1's outer loop holds it, so it becomes 1's
  // next sibling.
  loop *p = previous;
  for (; p->outer; p = p->outer)
    if (loop_nested_in_p(p->outer, l)) {
      p->next_sibling = l;
      l->outer = p->outer;
      return;
    }
  p->next_sibling = l;
  l->outer = nullptr;
}

static void build_loop_tree(loops *record)
{
  if (!record->loop_count)
    return;
  record->root_loop = &record->loop_array[0];
  for (int i = 1; i < record->loop_count; i++)
    add_loop_to_tree(&record->loop_array[i - 1], &record->loop_array[i]);
}

// Depth counts down from the outside and level up from the inside: three loops nested in a row get
// depths 1, 2, 3 and levels 3, 2, 1.
static int compute_loop_level(loop *l, int depth)
{
  int level = 1;
  for (loop *inner = l->first_inner; inner; inner = inner->next_sibling)
    level = std::max(level, compute_loop_level(inner, depth + 1) + 1);
  l->level = level;
  l->depth = depth;
  return level;
}

static int compute_loop_levels(loops *record)
{
  int levels = 0;
  for (loop *l = record->root_loop; l; l = l->next_sibling)
    levels = std::max(levels, compute_loop_level(l, 1));
  return levels;
}

/* The loop search's count of back edges; every block's depth
   starts at 0. */
static int count_back_edges(bitvec **dominators)
{
  int count = 0;
  for (int h = 0; h < n_basic_blocks; h++) {
    basic_block header = basic_block_at(h);
    header->loop_depth = 0;
    for (edge e = header->predecessors; e; e = e->next_pred) {
      if (header->index != h)
        loops_abort(__LINE__, "flow_loops_find");
      // An edge is a back edge if its target dominates its source. Two back edges to one header
      // count as two loops.
      if (e->source_block != entry_block
          && bitvec_bit_p(dominators[e->source_block->index], (uint32_t) h))
        count++;
    }
  }
  return count;
}

/* The loops in reverse completion order of their latches. */
static void number_loops(loops *record)
{
  int next = 0;
  // Walks the order from its end to its start, and the numbering follows that walk, which
  // add_loop_to_tree depends on.
  for (int b = n_basic_blocks - 1; b >= 0; b--) {
    basic_block latch = basic_block_at(record->rc_order[b]);
    for (edge e = latch->successors; e; e = e->next_succ) {
      basic_block header = e->dest_block;
      // The same test as in count_back_edges, seen from the source of the edge, so the number of
      // loops matches the size of the array.
      if (header == exit_block
          || !bitvec_bit_p(record->dominators[latch->index], (uint32_t) header->index))
        continue;
      loop *l = &record->loop_array[next];
      l->header = header;
      l->latch = latch;
      l->number = next++;
    }
  }
}

static void fill_loops(loops *record, int count, int flags)
{
  int n = n_basic_blocks;
  record->dfs_order = (int32_t *) malloc_or_exit((size_t) n * sizeof(int32_t));
  record->rc_order = (int32_t *) malloc_or_exit((size_t) n * sizeof(int32_t));
  flow_depth_first_order_compute(record->dfs_order, record->rc_order);
  record->loop_array = (loop *) calloc_or_exit((size_t) count, sizeof(loop));
  bitvec *headers = bitvec_create((uint32_t) n);
  bitvec_fill_zero(headers);
  record->multi_loop_headers = bitvec_create((uint32_t) n);
  bitvec_fill_zero(record->multi_loop_headers);
  number_loops(record);
  for (int i = 0; i < count; i++) {
    loop *l = &record->loop_array[i];
    uint32_t h = (uint32_t) l->header->index;
    // A header met a second time belongs to several loops.
    if (bitvec_bit_p(headers, h))
      bitvec_set_bit(record->multi_loop_headers, h);
    bitvec_set_bit(headers, h);
    l->nodes = bitvec_create((uint32_t) n);
    l->block_count = collect_loop_nodes(l->header, l->latch, l->nodes);
    // Lowest and highest block index in the loop, which need not be the header and the latch.
    l->first = basic_block_at((int) bitvec_lowest_bit(l->nodes));
    l->last = basic_block_at((int) bitvec_highest_bit(l->nodes));
    flow_loop_scan(record, l, flags);
  }
  // Needs a walk of its own: the first loop of a sharing group is filled in before the second one
  // reveals the sharing.
  for (int i = 0; i < count; i++) {
    loop *l = &record->loop_array[i];
    l->shared = bitvec_bit_p(record->multi_loop_headers, (uint32_t) l->header->index);
  }
  free(headers);
}

// Fills RECORD and returns the number of loops. Old contents are overwritten without being freed,
// so a record already in use must go through refresh_loops. FLAGS must include loop_scan_tree.
int flow_loops_find(loops *record, int flags)
{
  if (!(flags & loop_scan_tree))
    loops_abort(__LINE__, "flow_loops_find");
  *record = loops();
  if (n_basic_blocks == 0)
    return 0;
  uint32_t n = (uint32_t) n_basic_blocks;
  bitvec **dominators = bitvec_create_vector(n, n);
  build_dominator_info(nullptr, dominators, dominance_forward);
  int count = count_back_edges(dominators);
  if (count == 0) {
    // Without loops the matrix is not kept, and record->dominators stays null.
    free(dominators);
  } else {
    record->dominators = dominators;
    record->loop_count = count;
    fill_loops(record, count, flags);
  }
  record->loop_count = count;
  build_loop_tree(record);
  record->level_count = compute_loop_levels(record);
  return count;
}

void flow_loops_free(loops *record)
{
  // A record without loops owns nothing, and one already freed has a null array, so both return
  // here.
  if (!record->loop_array)
    return;
  if (record->loop_count == 0)
    loops_abort(__LINE__, "flow_loops_free");
  for (int i = 0; i < record->loop_count; i++) {
    loop *l = &record->loop_array[i];
    free(l->pre_header_edges);
    free(l->nodes);
    free(l->entry_edges);
    free(l->exit_edges);
    free(l->exit_doms);
  }
  free(record->loop_array);
  record->loop_array = nullptr;
  free(record->dominators);
  free(record->dfs_order);
  free(record->rc_order);
  free(record->multi_loop_headers);
  record->dominators = nullptr;
  record->dfs_order = record->rc_order = nullptr;
  record->multi_loop_headers = nullptr;
}

int refresh_loops(loops *record, int flags)
{
  if (record->loop_array)
    flow_loops_free(record);
  return flow_loops_find(record, flags);
}

/* The dumps. */

void write_loop_dump(const loop *l, FILE *stream, loop_dump_callback callback, int verbose)
{
  // A slot without a header was not filled in and has nothing to print.
  if (!l || !l->header)
    return;
  const char *shared = l->shared ? " shared" : "";
  const char *invalid = l->invalid ? " invalid" : "";
  rtx first = l->first->first_insn, last = l->last->last_insn;
  if (first && last)
    fprintf(stream, ";;\n;; Loop %d (%d to %d):%s%s\n", l->number, insn_uid(first),
            insn_uid(last), shared, invalid);
  else
    fprintf(stream, ";;\n;; Loop %d:%s%s\n", l->number, shared, invalid);
  // A missing pre-header prints as -1, as does a missing outer loop below.
  fprintf(stream, ";;  header %d, latch %d, pre-header %d, first %d, last %d\n",
          l->header->index, l->latch->index, l->pre_header ? l->pre_header->index : -1,
          l->first->index, l->last->index);
  fprintf(stream, ";;  depth %d, level %d, outer %ld\n", l->depth, l->level,
          l->outer ? (long) l->outer->number : -1L);
  write_edge_array(";;  pre-header edges", l->pre_header_edges,
                   l->pre_header_edge_count, stream);
  write_edge_array(";;  entry edges", l->entry_edges, l->entry_edge_count, stream);
  fprintf(stream, ";;  %d", l->block_count);
  write_block_set(" nodes", l->nodes, stream);
  write_edge_array(";;  exit edges", l->exit_edges, l->exit_edge_count, stream);
  if (l->exit_doms)
    write_block_set(";;  exit doms", l->exit_doms, stream);
  if (callback)
    callback(l, stream, verbose);
}

void write_loop_cfg_dump(const loops *record, FILE *stream)
{
  // Without loops there is no dominator matrix to print from.
  if (!record->loop_count || !stream || !record->dominators)
    return;
  for (int i = 0; i < n_basic_blocks; i++) {
    fprintf(stream, ";; %d succs { ", i);
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      fprintf(stream, "%d ", e->dest_block->index);
    write_block_set("} dom", record->dominators[i], stream);
  }
  if (record->dfs_order) {
    fputs(";; DFS order: ", stream);
    for (int i = 0; i < n_basic_blocks; i++)
      fprintf(stream, "%d ", record->dfs_order[i]);
    fputs("\n", stream);
  }
  if (record->rc_order) {
    fputs(";; RC order: ", stream);
    for (int i = 0; i < n_basic_blocks; i++)
      fprintf(stream, "%d ", record->rc_order[i]);
    fputs("\n", stream);
  }
}

void write_loops_dump(const loops *record, FILE *stream, loop_dump_callback callback,
                      int verbose)
{
  if (!record->loop_count || !stream)
    return;
  fprintf(stream, ";; %d loops found, %d levels\n", record->loop_count, record->level_count);
  for (int i = 0; i < record->loop_count; i++) {
    const loop *l = &record->loop_array[i];
    write_loop_dump(l, stream, callback, verbose);
    if (!l->shared)
      continue;
    // Looking only at lower numbers reports each sharing pair once.
    for (int j = 0; j < i; j++) {
      const loop *other = &record->loop_array[j];
      if (other->header != l->header)
        continue;
      // The larger set can't lie within the smaller, so one nesting test is enough. With equal
      // counts OTHER is taken as the smaller.
      const loop *smaller = l->block_count < other->block_count ? l : other;
      const loop *larger = smaller == l ? other : l;
      fprintf(stream, ";; loop header %d shared by loops %d, %d %s\n", l->header->index,
              i, j, loop_nested_in_p(larger, smaller) ? "nested" : "disjoint");
    }
  }
  if (verbose)
    write_loop_cfg_dump(record, stream);
}
