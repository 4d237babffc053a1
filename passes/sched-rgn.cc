/* passes/sched-rgn.cc: the scheduling pass: its entry, region formation
   (loop regions over an edge graph of its own, single-block regions), the
   per-region driver, and the region's dependences: block-end pinning and
   the contexts handed on to the later blocks of a region. */
#include "passes/sched-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Splits the function's blocks into regions and schedules them one region at a time.
// schedule_insns drives the work: form_regions fills the region tables, schedule_region runs for
// each region, and life information is updated before the tables are freed. Within a region the
// order is dependences, priorities, then the blocks by rising position. The edge graph made during
// formation stays alive until the end, because propagate_deps_to_successors walks it to pass a
// block's references on. Code that works by position relies on region_dependences_begin having set
// the current-region variables.
int sched_verbose_setting;
int interblock_motions, speculative_motions;

// These tables describe one partition of the blocks. A region owns block_count entries of
// region_block_list from first_entry on, and block_region and block_position lead back from a
// block. A region {3, 5} has its blocks in entries 5, 6 and 7, at positions 0, 1 and 2.
region_record *region_table;
int *region_block_list;
int *block_region;
int *block_position;
int region_count;

// Edges are numbered from 1, so 0 can mean no edge. block_first_out and block_first_in name one
// edge of each block's circular list, so a walk ends when it returns to its start, not at 0.
region_edge_record *region_edges;
int region_edge_count;
int *block_first_out, *block_first_in;

int current_region_blocks, current_region_first;
int target_position;

namespace {

// One context per position of the current region. Entry p collects the references of earlier
// blocks until block p is analysed.
deps_context *region_deps;

/* A loop region may hold this many blocks and counted insns. */
constexpr int max_region_blocks = 10, max_region_insns = 100;

void make_single_block_regions(void)
{
  for (int b = 0; b < n_basic_blocks; b++) {
    region_table[b] = {1, b};
    region_block_list[b] = b;
    block_region[b] = b;
    block_position[b] = 0;
  }
  region_count = n_basic_blocks;
}

/* Labels reached other than by the jumps the graph shows. */
bool cfg_is_irregular(void)
{
  if (nonlocal_goto_handler_labels || forced_labels || function_has_computed_jump
      || function_has_eh_handlers())
    return true;
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      if (insn->code == INSN || insn->code == CALL_INSN)
        for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
          if (note_kind_of_list(note) != REG_LABEL)
            continue;
          // A label reference is acceptable only if the very next insn is a jump with a note for
          // the same label. Otherwise the address may be used elsewhere, and the graph cannot be
          // relied on to show every way to that label.
          rtx next = insn_next(insn);
          if (!next || next->code != JUMP_INSN
              || !lookup_insn_note(next, REG_LABEL, list_value(note)))
            return true;
        }
      if (insn == bb->last_insn)
        break;
    }
  }
  return false;
}

// Adds each pair of blocks once. A new edge goes in right behind the first edge of both lists, so
// the first entries stay as they are: adding 3 to the list 1, 2 gives 1, 3, 2.
void add_region_edge(int from, int to)
{
  int first = block_first_out[from];
  if (first) {
    int e = first;
    do {
      if (region_edges[e].to == to)
        return;
      e = region_edges[e].next_out;
    } while (e != first);
  }
  int e = ++region_edge_count;
  region_edges[e] = {from, to, 0, 0};
  if (!block_first_out[from]) {
    block_first_out[from] = e;
    region_edges[e].next_out = e;
  } else {
    region_edges[e].next_out = region_edges[first].next_out;
    region_edges[first].next_out = e;
  }
  int first_in = block_first_in[to];
  if (!first_in) {
    block_first_in[to] = e;
    region_edges[e].next_in = e;
  } else {
    region_edges[e].next_in = region_edges[first_in].next_in;
    region_edges[first_in].next_in = e;
  }
}

/* True when some block cannot be reached. */
bool build_region_edge_graph(edge_list *list)
{
  // A block counts as unreachable when it has no predecessor or only itself. A cycle of several
  // blocks that the entry never reaches passes this test; form_loop_regions notices it by the
  // missing dfs_number.
  bool unreachable = false;
  for (int b = 0; b < n_basic_blocks && !unreachable; b++) {
    edge p = basic_block_at(b)->predecessors;
    if (!p || (!p->next_pred && p->source_block == basic_block_at(b)))
      unreachable = true;
  }
  int n = n_basic_blocks;
  block_first_out = (int *) calloc_or_exit((size_t) n, sizeof(int));
  block_first_in = (int *) calloc_or_exit((size_t) n, sizeof(int));
  /* Numbers run from 1, so one record more than the list's edges. */
  region_edges = (region_edge_record *) calloc_or_exit((size_t) list->num_edges + 2,
                                                       sizeof(region_edge_record));
  region_edge_count = 0;
  for (int i = 0; i < list->num_edges; i++) {
    edge e = list->edges[i];
    if (e->source_block == entry_block || e->dest_block == exit_block)
      continue;
    add_region_edge(e->source_block->index, e->dest_block->index);
  }
  // From here on the count is one past the highest edge number. form_loop_regions sizes its edge
  // bit vector and its stack by it.
  region_edge_count++;
  return unreachable;
}

// May run when no graph was built: the pointers are null then, and free ignores them. Clearing
// them matters because propagate_deps_to_successors tests block_first_out for null.
void free_region_edge_graph(void)
{
  free(region_edges);
  free(block_first_out);
  free(block_first_in);
  region_edges = nullptr;
  block_first_out = block_first_in = nullptr;
  region_edge_count = 0;
}

// A difference of logical uids, not a count: uids 40 to 46 give 6, and a block of one insn gives
// 0.
int block_luid_span(int b)
{
  basic_block bb = basic_block_at(b);
  return sched_info(bb->last_insn).logical_uid - sched_info(bb->first_insn).logical_uid;
}

/* Adds block B to a region's running counts; true when too large. */
bool region_size_exceeded(int b, int *blocks, int *insns)
{
  // Callers start the block count at 1 for the header, so ten blocks still fit and the eleventh
  // makes the result true. A total of exactly 100 insns also fits.
  ++*blocks;
  *insns += block_luid_span(b);
  return *blocks > max_region_blocks || *insns > max_region_insns;
}

// State of the depth-first walk. A dfs_number of 0 means not reached, and an inner_header of -1
// means no enclosing loop was found. in_stack marks the current path. A header loses its bit in
// inner once another loop is found inside its own, so header and inner together pick the innermost
// loops.
struct loop_walk {
  int *dfs_number;
  int *inner_header;
  bitvec *in_stack, *header, *inner;
};

// Records H as a header around B and keeps the innermost one, which is the one with the higher
// dfs_number. If cur has number 3 and H has 7, H replaces cur and cur loses its inner bit. With
// the numbers swapped, B keeps cur and H loses its bit.
void relate_to_header(loop_walk *w, int b, int h)
{
  int cur = w->inner_header[b];
  if (cur == -1)
    w->inner_header[b] = h;
  else if (w->dfs_number[cur] > w->dfs_number[h])
    bitvec_clear_bit(w->inner, (uint32_t) h);
  else if (w->dfs_number[cur] < w->dfs_number[h]) {
    bitvec_clear_bit(w->inner, (uint32_t) cur);
    w->inner_header[b] = h;
  }
}

void add_single_block_region(int b, int *next_entry)
{
  region_block_list[*next_entry] = b;
  region_table[region_count] = {1, *next_entry};
  block_region[b] = region_count;
  block_position[b] = 0;
  ++*next_entry;
  region_count++;
}

/* Innermost natural loops of a few blocks become regions (a function
   without loops may become one), every other block a region of its own. */
void form_loop_regions(edge_list *list, bitvec **dominators)
{
  int n = n_basic_blocks;
  loop_walk w;
  w.dfs_number = (int *) calloc_or_exit((size_t) n, sizeof(int));
  w.inner_header = (int *) malloc_or_exit(sizeof(int) * (size_t) n);
  for (int b = 0; b < n; b++)
    w.inner_header[b] = -1;
  w.in_stack = bitvec_create((uint32_t) n);
  w.header = bitvec_create((uint32_t) n);
  w.inner = bitvec_create((uint32_t) n);
  bitvec_fill_zero(w.in_stack);
  bitvec_fill_zero(w.header);
  bitvec_fill_ones(w.inner);
  bitvec *passed = bitvec_create((uint32_t) region_edge_count + 1);
  bitvec_fill_zero(passed);
  int *stack = (int *) malloc_or_exit(sizeof(int) * ((size_t) region_edge_count + 1));
  int sp = 0, counter = 0;
  bool no_loops = true;

  int current = block_first_out[0];
  while (true) {
    // Edge 0 means the block has no way out, and a passed edge means its circular list has come
    // round. Either one ends the descent.
    while (current && !bitvec_bit_p(passed, (uint32_t) current)) {
      int node = region_edges[current].from, child = region_edges[current].to;
      bitvec_set_bit(w.in_stack, (uint32_t) node);
      // The number is renewed for each edge taken from the node, so it is no fixed visiting rank.
      // It still orders the current path, because an ancestor was last numbered before anything
      // below it.
      w.dfs_number[node] = ++counter;
      // A child that is still on the path makes this a back edge and the child a loop header.
      if (bitvec_bit_p(w.in_stack, (uint32_t) child)) {
        no_loops = false;
        bitvec_set_bit(w.header, (uint32_t) child);
        relate_to_header(&w, node, child);
        bitvec_set_bit(passed, (uint32_t) current);
        current = region_edges[current].next_out;
        continue;
      }
      // The child was reached before. Its header also encloses this node, provided that header is
      // still on the current path.
      if (w.dfs_number[child]) {
        int h = w.inner_header[child];
        if (h >= 0 && bitvec_bit_p(w.in_stack, (uint32_t) h))
          relate_to_header(&w, node, h);
        bitvec_set_bit(passed, (uint32_t) current);
        current = region_edges[current].next_out;
        continue;
      }
      stack[sp++] = current;
      bitvec_set_bit(passed, (uint32_t) current);
      current = block_first_out[child];
      // A block without outgoing edges is never the source of one, so it gets its number here.
      // Left at 0 it would pass for unreached, and every block would end up in a region of its
      // own.
      if (!current)
        w.dfs_number[child] = ++counter;
    }
    // Backs out of finished children. Each hands its header up to its parent while that header is
    // on the path, which is how a header found at the back edge reaches the blocks in between. The
    // walk then resumes at the parent's next edge.
    while (sp && (!current || bitvec_bit_p(passed, (uint32_t) current))) {
      int e = stack[--sp];
      int child = region_edges[e].to;
      bitvec_clear_bit(w.in_stack, (uint32_t) child);
      int h = w.inner_header[child];
      if (h >= 0 && bitvec_bit_p(w.in_stack, (uint32_t) h))
        relate_to_header(&w, region_edges[e].from, h);
      current = region_edges[e].next_out;
    }
    if (!sp && (!current || bitvec_bit_p(passed, (uint32_t) current)))
      break;
  }

  int next_entry = 0;
  bool all_visited = true;
  for (int b = 0; b < n; b++)
    if (!w.dfs_number[b])
      all_visited = false;
  int *degree = (int *) calloc_or_exit((size_t) n, sizeof(int));
  bool *placed = (bool *) calloc_or_exit((size_t) n, sizeof(bool));
  if (all_visited) {
    for (int i = 0; i < list->num_edges; i++)
      if (list->edges[i]->dest_block != exit_block)
        degree[list->edges[i]->dest_block->index]++;
    // Without loops every inner bit is still set. Marking block 0 as a header makes the whole
    // function one candidate for the code below.
    if (no_loops)
      bitvec_set_bit(w.header, 0);
    int *queue = (int *) malloc_or_exit(sizeof(int) * (size_t) n);
    bitvec *queued = bitvec_create((uint32_t) n);
    for (int i = 0; i < n; i++) {
      if (!bitvec_bit_p(w.header, (uint32_t) i) || !bitvec_bit_p(w.inner, (uint32_t) i))
        continue;
      // A natural loop is entered only through its header, so the header must dominate each block
      // that names it in inner_header. A second entry into the loop breaks this.
      bool reducible = true;
      for (int j = 0; j < n && reducible; j++)
        if (j != i && w.inner_header[j] == i && !bitvec_bit_p(dominators[j], (uint32_t) i))
          reducible = false;
      if (!reducible)
        continue;
      // Blocks belong to the candidate if their inner_header equals that of block i. In a function
      // without loops all of them are -1, so every block qualifies.
      int loop_head = w.inner_header[i];
      basic_block bi = basic_block_at(i);
      for (edge e = bi->successors; e; e = e->next_succ)
        if (e->dest_block != exit_block)
          degree[e->dest_block->index]--;
      int blocks = 1, insns = block_luid_span(i);
      int tail = 0;
      bool failed = false;
      bitvec_fill_zero(queued);
      if (no_loops) {
        for (int j = 0; j < n && !failed; j++) {
          edge s = basic_block_at(j)->successors;
          if (s && s->dest_block == exit_block && !s->next_succ) {
            queue[tail++] = j;
            bitvec_set_bit(queued, (uint32_t) j);
            failed = region_size_exceeded(j, &blocks, &insns);
          }
        }
      } else {
        for (edge e = bi->predecessors; e && !failed; e = e->next_pred) {
          if (e->source_block == entry_block)
            continue;
          int node = e->source_block->index;
          if (w.inner_header[node] == loop_head && node != i) {
            queue[tail++] = node;
            bitvec_set_bit(queued, (uint32_t) node);
            failed = region_size_exceeded(node, &blocks, &insns);
          }
        }
      }
      // Collects the region backwards from its last blocks, using the queue as a worklist that
      // grows during the scan. The header is kept off it. A predecessor from outside empties the
      // queue, and the test after the loop then rejects the candidate.
      for (int head = 0; head < tail && !failed; head++) {
        basic_block child = basic_block_at(queue[head]);
        for (edge e = child->predecessors; e; e = e->next_pred) {
          if (e->source_block == entry_block
              || w.inner_header[e->source_block->index] != loop_head) {
            tail = 0;
            break;
          }
          int node = e->source_block->index;
          if (!bitvec_bit_p(queued, (uint32_t) node) && node != i) {
            queue[tail++] = node;
            bitvec_set_bit(queued, (uint32_t) node);
            if (region_size_exceeded(node, &blocks, &insns)) {
              failed = true;
              break;
            }
          }
        }
      }
      // The queue is also empty for a loop that consists of its header alone; that block gets a
      // single-block region further down.
      if (!tail || failed)
        continue;
      /* The header first, then the other blocks in topological order. */
      degree[i] = -1;
      placed[i] = true;
      region_block_list[next_entry] = i;
      region_table[region_count] = {blocks, next_entry};
      block_region[i] = region_count;
      block_position[i] = 0;
      next_entry++;
      int position = 0;
      int head = tail - 1;
      int idle = 0;
      // A block is placed when its degree is 0, that is, when all its predecessors have been
      // placed. If 3 leads to 4 and 5, and both lead to 6, then 6 starts at degree 2 and waits for
      // both. Later steps depend on this order, since references are passed only to higher
      // positions.
      while (tail > 0) {
        if (head < 0)
          head = tail - 1;
        int child = queue[head];
        if (degree[child] == 0) {
          degree[child] = -1;
          placed[child] = true;
          region_block_list[next_entry++] = child;
          block_region[child] = region_count;
          block_position[child] = ++position;
          // The last entry fills the gap. If the block just placed was itself last, its slot is
          // probed once more with degree -1. That costs one idle step, which the limit below
          // allows for.
          queue[head] = queue[--tail];
          for (edge e = basic_block_at(child)->successors; e; e = e->next_succ)
            if (e->dest_block != exit_block)
              degree[e->dest_block->index]--;
          idle = 0;
        } else {
          --head;
          /* A whole sweep placing nothing would not end. */
          if (++idle > tail)
            abort_here("sched-rgn");
        }
      }
      region_count++;
    }
    free(queue);
    free(queued);
  }
  // Takes in whatever no larger region holds, rejected candidates included, so each block ends up
  // in exactly one region.
  for (int b = 0; b < n; b++)
    if (!placed[b])
      add_single_block_region(b, &next_entry);
  free(degree);
  free(placed);
  free(stack);
  free(passed);
  free(w.dfs_number);
  free(w.inner_header);
  free(w.in_stack);
  free(w.header);
  free(w.inner);
}

/* Block-end pinning. */

void note_likely_spilled_set(rtx dest, rtx store, void *data)
{
  // Clobbers are reported through the same callback and must not count as sets.
  if (store->code != SET)
    return;
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code == REG && likely_spilled_hard_reg_p(reg_number(dest)))
    *(int *) data = 1;
}

int sets_likely_spilled_register(rtx pattern)
{
  int found = 0;
  for_each_store(pattern, note_likely_spilled_set, &found);
  return found;
}

// Tells which insns pin_block_end_insns keeps at the end of a block. Notes answer true only so
// that its scan passes over them; they are never linked. The test for likely spilled registers
// applies only before reload.
bool block_end_insn_p(rtx insn)
{
  if (insn->code == CALL_INSN || insn->code == JUMP_INSN || insn->code == NOTE)
    return true;
  if (insn->code != INSN)
    return false;
  int code = insn_pattern(insn)->code;
  return code == USE || code == CLOBBER || insn_can_throw_locally(insn)
         || (!reload_finished && sets_likely_spilled_register(insn_pattern(insn)));
}

/* The context a block's analysis leaves is handed on: its references
   are prepended, as copies, to those of each later block of the region
   it leads to. */
rtx prepend_insn_list_copy(rtx list, rtx onto)
{
  // New nodes are made, so that each context can release its own lists. The order is reversed: 1,
  // 2 put before 9 gives 2, 1, 9.
  for (; list; list = list_next(list))
    onto = new_insn_list_node(list_value(list), onto);
  return onto;
}

void prepend_insn_mem_list_copy(rtx insns, rtx mems, rtx *onto_insns, rtx *onto_mems)
{
  // The lists run in step, the nth mem belonging to the nth insn, so both must have the same
  // length.
  for (; insns; insns = list_next(insns), mems = list_next(mems)) {
    *onto_insns = new_insn_list_node(list_value(insns), *onto_insns);
    *onto_mems = new_expr_list_node(REG_NOTE_NONE, list_value(mems), *onto_mems);
  }
}

} // namespace

// Walks back from the tail over the end insns and makes each later one depend on the one before
// it, which fixes their order. The earliest of them then depends on the insns ahead of it, so the
// rest of the block is scheduled first. Nothing is pinned if the block ends in an ordinary insn.
void pin_block_end_insns(rtx head, rtx tail)
{
  rtx later = nullptr;
  rtx insn = tail;
  while (block_end_insn_p(insn)) {
    if (insn->code != NOTE) {
      if (later && !insn_list_find(insn, insn_log_links(later))) {
        add_dependence(later, insn, dep_anti);
        sched_info(insn).ref_count++;
      }
      sched_info(insn).flags |= sched_cannot_move;
      later = insn;
      // Each member of a group is made to depend on its predecessor, so the group can only become
      // ready through its first insn. The scan then continues before that insn.
      while (sched_group_p(insn)) {
        rtx prev = preceding_nonnote_insn(insn);
        add_dependence(insn, prev, dep_anti);
        insn = prev;
      }
    }
    if (insn == head)
      break;
    insn = insn_prev(insn);
  }
  if (!later)
    return;
  /* Everything else before the pinned insns. */
  rtx earliest = later;
  if (earliest == head)
    return;
  for (rtx p = preceding_nonnote_insn(earliest);; p = preceding_nonnote_insn(p)) {
    // A non-zero ref_count is taken to mean that a later insn already depends on this one, so no
    // further link is added.
    if (sched_info(p).ref_count == 0) {
      add_dependence(earliest, p, dep_anti);
      sched_info(p).ref_count = 1;
    }
    while (sched_group_p(p) && p != head)
      p = preceding_nonnote_insn(p);
    if (p == head)
      break;
  }
}

// PRED is the working copy that the analysis of position BB leaves behind. Its references are
// copied to successors within the region. Its pending lists then move to region_deps[bb] and are
// cleared in PRED, which leaves them for release_region_pending_lists.
void propagate_deps_to_successors(int bb, deps_context *pred)
{
  int b = position_block(bb);
  int first = block_first_out ? block_first_out[b] : 0;
  if (first) {
    int e = first;
    do {
      int to = region_edges[e].to;
      e = region_edges[e].next_out;
      // Edges out of the region carry nothing, nor do edges to a position that is not higher. This
      // drops a loop's back edge, which leads to position 0.
      if (block_region[to] != block_region[b] || block_position[to] <= bb)
        continue;
      deps_context *succ = &region_deps[block_position[to]];
      for (int k = 0; k < pred->in_use_count; k++) {
        int r = pred->in_use_list[k];
        register_last_refs *from = &pred->reg_last[r], *into = &succ->reg_last[r];
        into->uses = prepend_insn_list_copy(from->uses, into->uses);
        into->sets = prepend_insn_list_copy(from->sets, into->sets);
        into->clobbers = prepend_insn_list_copy(from->clobbers, into->clobbers);
        into->uses_length += from->uses_length;
        into->clobbers_length += from->clobbers_length;
        // regs_in_use keeps each register in in_use_list once, even when several predecessors pass
        // on references to it.
        if (!bitvec_bit_p(succ->regs_in_use, (uint32_t) r)) {
          bitvec_set_bit(succ->regs_in_use, (uint32_t) r);
          succ->in_use_list[succ->in_use_count++] = r;
        }
      }
      prepend_insn_mem_list_copy(pred->pending_read_insns, pred->pending_read_mems,
                                 &succ->pending_read_insns, &succ->pending_read_mems);
      prepend_insn_mem_list_copy(pred->pending_write_insns, pred->pending_write_mems,
                                 &succ->pending_write_insns, &succ->pending_write_mems);
      succ->last_pending_memory_flush =
          prepend_insn_list_copy(pred->last_pending_memory_flush, succ->last_pending_memory_flush);
      succ->last_function_call =
          prepend_insn_list_copy(pred->last_function_call, succ->last_function_call);
      succ->sched_before_next_call =
          prepend_insn_list_copy(pred->sched_before_next_call, succ->sched_before_next_call);
      // Lengths are added up, so a reference that arrives along two paths counts twice, just as it
      // stands in the lists twice.
      succ->pending_lists_length += pred->pending_lists_length;
      succ->pending_flush_length += pred->pending_flush_length;
    } while (e != first);
  }
  deps_context *own = &region_deps[bb];
  own->pending_read_insns = pred->pending_read_insns;
  own->pending_read_mems = pred->pending_read_mems;
  own->pending_write_insns = pred->pending_write_insns;
  own->pending_write_mems = pred->pending_write_mems;
  pred->pending_read_insns = pred->pending_read_mems = nullptr;
  pred->pending_write_insns = pred->pending_write_mems = nullptr;
}

void release_region_pending_lists(void)
{
  for (int p = 0; p < current_region_blocks; p++) {
    deps_context *d = &region_deps[p];
    release_insn_list(&d->pending_read_insns);
    release_insn_list(&d->pending_write_insns);
    release_expr_list(&d->pending_read_mems);
    release_expr_list(&d->pending_write_mems);
  }
}

// The analysis works on a shallow copy of the context, and freeing that copy also ends the lists
// it shares with region_deps[position]. Only the pending lists written back by
// propagate_deps_to_successors may be used afterwards.
void block_backward_dependences(int position)
{
  deps_context copy = region_deps[position];
  rtx head, tail;
  block_head_tail(basic_block_at(position_block(position)), &head, &tail);
  analyze_block_dependences(&copy, head, tail);
  pin_block_end_insns(head, tail);
  if (current_region_blocks > 1)
    propagate_deps_to_successors(position, &copy);
  deps_context_free(&copy);
}

void form_regions(void)
{
  int n = n_basic_blocks;
  region_table = (region_record *) calloc_or_exit((size_t) n, sizeof(region_record));
  region_block_list = (int *) calloc_or_exit((size_t) n, sizeof(int));
  block_region = (int *) calloc_or_exit((size_t) n, sizeof(int));
  block_position = (int *) calloc_or_exit((size_t) n, sizeof(int));
  region_count = 0;
  // Each of these conditions rules out regions of several blocks. No edge graph is built then, and
  // block_first_out stays null.
  if (reload_finished || n == 1 || !flag_schedule_interblock || cfg_is_irregular()) {
    make_single_block_regions();
  } else {
    bitvec **dominators = bitvec_create_vector((uint32_t) n, (uint32_t) n);
    build_dominator_info(nullptr, dominators, dominance_forward);
    edge_list *list = build_edge_list();
    if (build_region_edge_graph(list))
      make_single_block_regions();
    else
      form_loop_regions(list, dominators);
    if (sched_dump_level >= 3)
      debug_regions();
    discard_edge_list(list);
    free(dominators);
  }
  survey_death_notes(nullptr, 1);
}

void free_regions(void)
{
  free(region_table);
  free(region_block_list);
  free(block_region);
  free(block_position);
  region_table = nullptr;
  region_block_list = block_region = block_position = nullptr;
  free_region_edge_graph();
}

void debug_regions(void)
{
  fprintf(sched_dump_stream, "\n;;   ------------ REGIONS ----------\n\n");
  for (int r = 0; r < region_count; r++) {
    fprintf(sched_dump_stream, ";;\trgn %d nr_blocks %d:\n", r, region_table[r].block_count);
    fprintf(sched_dump_stream, ";;\tbb/block: ");
    for (int k = 0; k < region_table[r].block_count; k++) {
      int b = region_block_list[region_table[r].first_entry + k];
      if (block_position[b] != k)
        abort_here("sched-rgn");
      fprintf(sched_dump_stream, " %d/%d ", k, b);
    }
    fprintf(sched_dump_stream, "\n\n");
  }
}

// Blocks are analysed by rising position, because a context must hold the references of all
// earlier predecessors before its own block is read. Forward dependences follow once all backward
// ones exist, from the last block to the first.
void region_dependences_begin(int region)
{
  current_region_blocks = region_table[region].block_count;
  current_region_first = region_table[region].first_entry;
  pending_reg_sets_create();
  region_deps =
      (deps_context *) calloc_or_exit((size_t) current_region_blocks, sizeof(deps_context));
  for (int p = 0; p < current_region_blocks; p++)
    deps_context_init(&region_deps[p]);
  for (int p = 0; p < current_region_blocks; p++)
    block_backward_dependences(p);
  for (int p = current_region_blocks - 1; p >= 0; p--) {
    rtx head, tail;
    block_head_tail(basic_block_at(position_block(p)), &head, &tail);
    build_forward_dependences(head, tail);
  }
}

void region_dependences_end(void)
{
  release_region_pending_lists();
  pending_reg_sets_free();
  /* Each context was released with its working copy. */
  free(region_deps);
  region_deps = nullptr;
}

void schedule_region(int region)
{
  region_dependences_begin(region);
  int region_insns = 0;
  for (int p = 0; p < current_region_blocks; p++) {
    rtx head, tail;
    block_head_tail(basic_block_at(position_block(p)), &head, &tail);
    region_insns += compute_block_priorities(head, tail);
  }
  if (current_region_blocks > 1) {
    interblock_region_data_create();
    for (int p = 0; p < current_region_blocks; p++)
      compute_block_probability(p);
  }
  int issued = 0;
  sched_pass_hooks *h = current_sched_hooks;
  for (int p = 0; p < current_region_blocks; p++) {
    basic_block bb = basic_block_at(position_block(p));
    rtx head, tail;
    block_head_tail(bb, &head, &tail);
    if (block_has_no_real_insns(head, tail))
      continue;
    h->prev_head = insn_prev(head);
    h->next_tail = insn_next(tail);
    if (debug_format_kind) {
      record_line_notes(bb->index, head, tail);
      rm_line_notes(head, tail);
    }
    // Drops each REG_SAVE_NOTE together with the note that follows it. loc points at the link
    // itself, so removal at the start of the list needs no special case.
    if (insn_class_p(head)) {
      for (rtx *loc = &insn_reg_notes(head); *loc;) {
        if (note_kind_of_list(*loc) == REG_SAVE_NOTE && list_next(*loc)) {
          rtx pair = *loc, second = list_next(pair);
          *loc = list_next(second);
          release_expr_list_node(second);
          release_expr_list_node(pair);
        } else {
          loc = &list_next(*loc);
        }
      }
    }
    rm_other_notes(head, tail);
    target_position = p;
    h->flags = current_region_blocks > 1 && !flag_schedule_interblock ? 1 : 0;
    schedule_block(bb->index, region_insns);
    issued += block_insns_issued;
    // A bound of the block changes only if it was the old head or tail; a first_insn that stands
    // before head stays in place.
    if (bb->first_insn == head)
      bb->first_insn = h->head;
    if (bb->last_insn == tail)
      bb->last_insn = h->tail;
    if (current_region_blocks > 1)
      candidate_table_free();
  }
  // An insn lost or issued twice on its way between blocks would make the two totals differ.
  if (issued != region_insns)
    abort_here("sched-rgn");
  if (debug_format_kind)
    for (int p = 0; p < current_region_blocks; p++) {
      rtx head, tail;
      block_head_tail(basic_block_at(position_block(p)), &head, &tail);
      reinsert_line_notes(head, tail);
    }
  region_dependences_end();
  if (current_region_blocks > 1)
    interblock_region_data_free();
}

void schedule_insns(FILE *dump)
{
  if (n_basic_blocks == 0)
    return;
  strip_scope_notes();
  interblock_motions = speculative_motions = 0;
  scheduler_init(dump);
  form_regions();
  current_sched_hooks = &interblock_sched_hooks;
  for (int r = 0; r < region_count; r++)
    schedule_region(r);
  reset_register_life_statistics();
  map_insns_to_blocks(insn_uid_limit());
  bitvec *single = bitvec_create((uint32_t) n_basic_blocks);
  bitvec_fill_zero(single);
  bool multi = false;
  // Blocks in regions of their own exchanged no insns with others, so a local update is enough for
  // them. Blocks of larger regions may have done so, which can change what is live at their
  // borders, and they get the global one.
  for (int r = 0; r < region_count; r++) {
    if (region_table[r].block_count == 1)
      bitvec_set_bit(single, (uint32_t) region_block_list[region_table[r].first_entry]);
    else
      multi = true;
  }
  update_life_info(single, life_update_local,
                   reload_finished ? life_death_notes
                                   : life_death_notes | life_register_statistics);
  if (multi) {
    bitvec *others = bitvec_create((uint32_t) n_basic_blocks);
    bitvec_complement(others, single);
    update_life_info(others, life_update_global, life_death_notes | life_register_statistics);
    free(others);
  }
  free(single);
  if (reload_finished)
    reposition_prologue_epilogue_notes(current_first_insn());
  if (debug_format_kind)
    drop_redundant_line_notes();
  restore_scope_notes();
  if (sched_dump_level >= 1) {
    // In the other case form_regions makes single-block regions only, so a counted interblock
    // motion means an inconsistency.
    if (!reload_finished && flag_schedule_interblock)
      fprintf(sched_dump_stream, "\n;; Procedure interblock/speculative motions == %d/%d \n",
              interblock_motions, speculative_motions);
    else if (interblock_motions > 0)
      abort_here("sched-rgn");
    fprintf(sched_dump_stream, "\n\n");
  }
  free_regions();
  scheduler_finish();
  current_sched_hooks = nullptr;
}
