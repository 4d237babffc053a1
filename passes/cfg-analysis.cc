/* passes/cfg-analysis.cc: questions and walks over the graph: pass-through
   and fall-through tests, retreating edges, reachability, depth-first
   orders, fake edges to the exit block, and numbered edge lists. */
#include "passes/passes-internal.h"
#include "base/base.h"

#include <vector>

/* Predicates. */

bool flow_significant_insn_p(rtx insn)
{
  // Besides active insns, a clobber of a register with the integrated bit set counts too. The
  // pattern is read without a check, so INSN must be a real insn and not a note or label.
  if (insn_is_active(insn))
    return true;
  rtx pattern = insn_pattern(insn);
  return pattern->code == CLOBBER && rtx_op(pattern, 0)->code == REG
         && rtx_op(pattern, 0)->integrated;
}

// True for a block that does nothing but pass control to its one successor. The last insn is
// judged apart from the others because a plain jump to a label is allowed there.
bool pass_through_block_p(basic_block bb)
{
  if (bb == entry_block || bb == exit_block || !bb->successors || bb->successors->next_succ)
    return false;
  for (rtx x = bb->first_insn; x != bb->last_insn; x = insn_next(x))
    if (rtl_insn_code_p(x) && flow_significant_insn_p(x))
      return false;
  rtx last = bb->last_insn;
  return !rtl_insn_code_p(last) || unconditional_label_jump_p(last)
         || !flow_significant_insn_p(last);
}

bool falls_through_to_p(basic_block src, basic_block target)
{
  // Compares the next active insns, so labels and notes between the blocks do not matter. TARGET's
  // leading inactive insns are skipped only when it directly follows SRC.
  rtx t = target->first_insn;
  if (target->index == src->index + 1 && !insn_is_active(t))
    t = following_active_insn(t);
  return following_active_insn(src->last_insn) == t;
}

/* The depth-first walk shared by the orders: ON_DISCOVER and ON_FINISH
   are told each block; ON_EDGE each examined edge, with whether its
   destination was visited before. */
struct dfs_callbacks {
  void (*on_discover)(basic_block bb, void *data);
  void (*on_finish)(basic_block bb, void *data);
  void (*on_edge)(edge e, bool seen, void *data);
  void *data;
};

// The stack holds the edge under examination at each level. A tree edge is reported twice: as
// unseen when it is followed, and as seen when the walk comes back to it. Edges to the exit block
// are reported as seen, and blocks the entry can't reach are not reported.
static void depth_first_walk(const dfs_callbacks &cb)
{
  std::vector<edge> stack;
  std::vector<bool> visited(n_basic_blocks, false);
  if (entry_block->successors)
    stack.push_back(entry_block->successors);
  while (!stack.empty()) {
    edge e = stack.back();
    basic_block dst = e->dest_block;
    bool ordinary = dst != exit_block;
    if (ordinary && !visited[dst->index]) {
      visited[dst->index] = true;
      if (cb.on_edge)
        cb.on_edge(e, false, cb.data);
      if (cb.on_discover)
        cb.on_discover(dst, cb.data);
      // A block without successors has no edge to come back through, so it finishes at once.
      if (dst->successors)
        stack.push_back(dst->successors);
      else if (cb.on_finish)
        cb.on_finish(dst, cb.data);
      continue;
    }
    if (cb.on_edge)
      cb.on_edge(e, true, cb.data);
    // The last outgoing edge is done, so the source block is finished; the entry block itself is
    // not reported.
    if (!e->next_succ && e->source_block != entry_block && cb.on_finish)
      cb.on_finish(e->source_block, cb.data);
    // The next sibling edge takes the same stack place, so the depth grows only with the path.
    if (e->next_succ)
      stack.back() = e->next_succ;
    else
      stack.pop_back();
  }
}

// Numbers start at 1, so that 0 can mean not yet discovered or not yet finished.
struct back_edge_state {
  std::vector<int> pre, post;
  int next_pre = 1, next_post = 1;
  bool found = false;
};

static void back_discover(basic_block bb, void *data)
{
  auto *s = (back_edge_state *) data;
  s->pre[bb->index] = s->next_pre++;
}

static void back_finish(basic_block bb, void *data)
{
  auto *s = (back_edge_state *) data;
  s->post[bb->index] = s->next_post++;
}

static void back_edge(edge e, bool seen, void *data)
{
  auto *s = (back_edge_state *) data;
  // Clears the mark of an earlier run on each edge the walk examines.
  e->flags &= ~edge_dfs_back;
  if (!seen || e->source_block == entry_block || e->dest_block == exit_block)
    return;
  // The destination was discovered no later than the source and is still unfinished, so it lies on
  // the current path. For 0->1 and 1->0, block 0 has number 1 and block 1 number 2, which marks
  // 1->0. A block's edge to itself is marked too.
  if (s->pre[e->source_block->index] >= s->pre[e->dest_block->index]
      && s->post[e->dest_block->index] == 0) {
    e->flags |= edge_dfs_back;
    s->found = true;
  }
}

bool find_and_flag_back_edges(void)
{
  back_edge_state s;
  s.pre.assign(n_basic_blocks, 0);
  s.post.assign(n_basic_blocks, 0);
  depth_first_walk({back_discover, back_finish, back_edge, &s});
  return s.found;
}

// Either array may be null for flow_depth_first_order_compute; the counts are kept regardless.
struct order_state {
  int *dfs, *rc;
  int discovered = 0, finished = 0;
};

static void order_discover(basic_block bb, void *data)
{
  auto *s = (order_state *) data;
  if (s->dfs && s->discovered < n_basic_blocks)
    s->dfs[s->discovered] = bb->index;
  s->discovered++;
}

static void order_finish(basic_block bb, void *data)
{
  auto *s = (order_state *) data;
  // Filled from the end, so the block that finishes first comes last. If block 0 leads to 1 and
  // then 2, the blocks finish as 1, 2, 0 and the array reads 0, 2, 1.
  if (s->rc && s->finished < n_basic_blocks)
    s->rc[n_basic_blocks - 1 - s->finished] = bb->index;
  s->finished++;
}

int flow_depth_first_order_compute(int *dfs, int *rc)
{
  order_state s{dfs, rc};
  depth_first_walk({order_discover, order_finish, nullptr, &s});
  // The orders are complete only if the entry reaches all blocks, so unreachable ones must be gone
  // before this is called.
  if (s.discovered != n_basic_blocks)
    abort_here("cfganal");
  return s.discovered;
}

static void completion_finish(basic_block bb, void *data)
{
  auto *s = (order_state *) data;
  s->rc[s->finished++] = bb->index;
}

// Lists the blocks in the order they finish. Unreachable blocks are left out without an abort, and
// the end of ORDER then stays unwritten.
void compute_completion_order(int *order)
{
  order_state s{nullptr, order};
  depth_first_walk({nullptr, completion_finish, nullptr, &s});
}

void mark_reachable_blocks(void)
{
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->flags &= ~block_reachable;
  std::vector<basic_block> work;
  work.reserve(n_basic_blocks + 1);
  for (edge e = entry_block->successors; e; e = e->next_succ)
    if (!(e->dest_block->flags & block_reachable)) {
      // Marked when pushed, not when popped, so a block with several predecessors enters the list
      // only once.
      e->dest_block->flags |= block_reachable;
      work.push_back(e->dest_block);
    }
  while (!work.empty()) {
    basic_block bb = work.back();
    work.pop_back();
    for (edge e = bb->successors; e; e = e->next_succ)
      if (!(e->dest_block->flags & block_reachable)) {
        e->dest_block->flags |= block_reachable;
        work.push_back(e->dest_block);
      }
  }
}

/* Fake edges. */

void drop_fake_edges_of_block(basic_block bb)
{
  for (edge e = bb->successors, next; e; e = next) {
    // Fetched first because the edge may be removed.
    next = e->next_succ;
    if (e->flags & edge_fake)
      remove_edge(e);
  }
}

void drop_all_fake_edges(void)
{
  for (int i = 0; i < n_basic_blocks; i++)
    drop_fake_edges_of_block(basic_block_at(i));
  // The entry block is not among the numbered blocks and needs its own call.
  drop_fake_edges_of_block(entry_block);
}

void link_sink_blocks_to_exit(void)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (!bb->successors)
      add_sole_successor_edge(bb, exit_block, edge_fake);
  }
}

void reverse_search_begin(reverse_search_state *state)
{
  // Room for all blocks plus entry and exit is enough, since a block is pushed only while
  // unvisited.
  state->stack = (basic_block *) malloc_or_exit((n_basic_blocks + 2) * sizeof(basic_block));
  state->depth = 0;
  state->visited = bitvec_create(n_basic_blocks + 2);
  bitvec_fill_zero(state->visited);
}

void reverse_search_push(reverse_search_state *state, basic_block bb)
{
  state->stack[state->depth++] = bb;
  // Numbered blocks start at bit 2, which leaves the two lower bits for the entry and exit blocks.
  bitvec_set_bit(state->visited, bb->index + 2);
}

// Follows predecessors until the stack is empty, then returns the highest-numbered block not
// reached, or null when none is left. The block returned is not marked: unless the caller pushes
// it, the next call returns it again.
basic_block reverse_search_next(reverse_search_state *state)
{
  while (state->depth) {
    basic_block bb = state->stack[--state->depth];
    for (edge e = bb->predecessors; e; e = e->next_pred)
      if (!bitvec_bit_p(state->visited, e->source_block->index + 2))
        reverse_search_push(state, e->source_block);
  }
  for (int i = n_basic_blocks - 1; i >= 0; i--)
    if (!bitvec_bit_p(state->visited, i + 2))
      return basic_block_at(i);
  return nullptr;
}

void reverse_search_end(reverse_search_state *state)
{
  free(state->stack);
  free(state->visited);
  state->stack = nullptr;
  state->visited = nullptr;
}

// Gives blocks that can't reach the exit a fake edge to it, one per round. With 0->1, 1->2 and
// 2->1, block 2 is returned first; from there the search covers 1 and 0, so one edge is enough.
void link_endless_loops_to_exit(void)
{
  reverse_search_state state;
  reverse_search_begin(&state);
  reverse_search_push(&state, exit_block);
  while (basic_block bb = reverse_search_next(&state)) {
    add_cfg_edge(bb, exit_block, edge_fake);
    reverse_search_push(&state, bb);
  }
  reverse_search_end(&state);
}

/* Edge lists. */

edge_list *build_edge_list(void)
{
  // Counts first and then fills in the same order: the entry's edges, then each block's by index.
  // The list points at the graph's own edges, so it goes stale when edges are added or removed.
  int count = 0;
  for (edge e = entry_block->successors; e; e = e->next_succ)
    count++;
  for (int i = 0; i < n_basic_blocks; i++)
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      count++;
  edge_list *list = (edge_list *) malloc_or_exit(sizeof(edge_list));
  list->num_blocks = n_basic_blocks + 2;
  list->num_edges = count;
  // An empty graph still gets room for one edge, so the allocation is never of size zero.
  list->edges = (edge *) malloc_or_exit((count ? count : 1) * sizeof(edge));
  int n = 0;
  for (edge e = entry_block->successors; e; e = e->next_succ)
    list->edges[n++] = e;
  for (int i = 0; i < n_basic_blocks; i++)
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      list->edges[n++] = e;
  return list;
}

void discard_edge_list(edge_list *list)
{
  if (!list)
    return;
  // Frees the list alone; the edges belong to the graph.
  free(list->edges);
  free(list);
}

// A linear search that gives the first match, or -1 when no listed edge joins the two blocks.
int edge_list_index_of(edge_list *list, basic_block src, basic_block dst)
{
  for (int i = 0; i < list->num_edges; i++)
    if (list->edges[i]->source_block == src && list->edges[i]->dest_block == dst)
      return i;
  return -1;
}

void write_edge_list(FILE *stream, edge_list *list)
{
  fprintf(stream, "Compressed edge list, %d BBs + entry & exit, and %d edges\n",
          list->num_blocks - 2, list->num_edges);
  for (int i = 0; i < list->num_edges; i++) {
    edge e = list->edges[i];
    fprintf(stream, " %-4d - edge(", i);
    if (e->source_block == entry_block)
      fputs("entry,", stream);
    else
      fprintf(stream, "%d,", e->source_block->index);
    if (e->dest_block == exit_block)
      fputs("exit)\n", stream);
    else
      fprintf(stream, "%d)\n", e->dest_block->index);
  }
}

void write_block_set(const char *title, bitvec *bits, FILE *stream)
{
  if (!bits)
    return;
  fprintf(stream, "%s { ", title);
  // Prints the bare bit numbers, with no offset taken off for sets that reserve low bits.
  for (uint32_t i = 0; i < bits->n_bits; i++)
    if (bitvec_bit_p(bits, i))
      fprintf(stream, "%d ", (int) i);
  fputs("}\n", stream);
}

void write_edge_array(const char *title, edge *edges, int count, FILE *stream)
{
  if (!edges)
    return;
  fprintf(stream, "%s { ", title);
  // Entry and exit blocks appear here by their index, unlike in write_edge_list.
  for (int i = 0; i < count; i++)
    fprintf(stream, "%d->%d ", edges[i]->source_block->index, edges[i]->dest_block->index);
  fputs("}\n", stream);
}
