/* passes/cfg.cc: basic blocks and edges: their storage and recycling, the
   primitive edits of the graph, the aux areas and the edge summary. */
#include "passes/passes-internal.h"
#include "base/base.h"

// Stores the blocks and edges of the flow graph in one obstack and edits the links between them.
// Retired records go onto lists threaded through their successor fields and are handed out again
// before the obstack grows. An edge hangs in two singly linked lists, its source's successors and
// its destination's predecessors, and the primitive edits keep both in step with cfg_edge_count.
// Removing a block closes the hole in the block table at once or, while numbering is deferred,
// widens a gap that is settled later. Aux areas live on two further obstacks, opened before use
// and released as a whole.
static obstack cfg_obstack;
static void *cfg_obstack_base;
static bool cfg_obstack_ready;
static basic_block recycled_blocks;
static edge recycled_edges;

static obstack block_aux_obstack, edge_aux_obstack;
static void *block_aux_base, *edge_aux_base;
static bool block_aux_ready, edge_aux_ready;

/* Storage. */

void reset_cfg_storage(void)
{
  // The recycled lists point into the obstack that is released below, so they must be emptied
  // along with it.
  recycled_edges = nullptr;
  recycled_blocks = nullptr;
  cfg_edge_count = 0;
  if (!cfg_obstack_ready) {
    obstack_init_default(&cfg_obstack);
    cfg_obstack_ready = true;
  } else {
    // Freeing back to the base releases everything allocated since and leaves the obstack usable.
    // The zero-sized object allocated afterwards marks the base for the next reset.
    obstack_free(&cfg_obstack, cfg_obstack_base);
  }
  cfg_obstack_base = obstack_alloc(&cfg_obstack, 0);
}

/* Storage from the graph's obstack, cleared. */
void *cfg_storage(size_t bytes)
{
  if (!cfg_obstack_ready)
    reset_cfg_storage();
  void *p = obstack_alloc(&cfg_obstack, bytes);
  memset(p, 0, bytes);
  return p;
}

// A recycled record was zeroed when it was retired, so just its link needs clearing. Its index
// still reads -3, while a fresh record has 0; the caller must set it in either case.
basic_block new_block_record(void)
{
  if (basic_block bb = recycled_blocks) {
    recycled_blocks = (basic_block) (void *) bb->successors;
    bb->successors = nullptr;
    return bb;
  }
  return (basic_block) cfg_storage(sizeof(basic_block_record));
}

void recycle_block(basic_block bb)
{
  memset(bb, 0, sizeof *bb);
  // -3 lies below -2, the lowest index the graph checks use, so a retired block can be told from a
  // live one.
  bb->index = -3;
  bb->successors = (edge) (void *) recycled_blocks;
  recycled_blocks = bb;
}

/* The later blocks move down by one in a single move of the table; the
   cleanup's walk reads indexes between deletions, so they are kept exact.
   With renumbering deferred, a block just after the gap (or any block,
   when there is none) only widens the gap. */
static bool block_numbering_deferred;

void unlist_block(basic_block bb)
{
  if (block_numbering_deferred) {
    // Take a gap of 2 starting at slot 4. Removing block 6 fits, as 4 + 2 is 6, and the gap
    // becomes 3. Removing block 9 settles the numbers first, which turns its index into 7, and a
    // new gap starts there.
    if (block_gap_size && bb->index != block_gap_start + block_gap_size)
      settle_block_numbers();
    if (!block_gap_size)
      block_gap_start = bb->index;
    block_gap_size++;
    n_basic_blocks--;
    recycle_block(bb);
    return;
  }
  int at = bb->index;
  // With 5 blocks and block 2 removed, the two pointers in slots 3 and 4 move down and those
  // blocks become 2 and 3.
  auto *slots = (basic_block *) growable_array_at(basic_block_info, 0);
  memmove(slots + at, slots + at + 1, (size_t) (n_basic_blocks - 1 - at) * sizeof *slots);
  for (int i = at; i < n_basic_blocks - 1; i++)
    slots[i]->index = i;
  n_basic_blocks--;
  basic_block_info->allocated = n_basic_blocks;
  recycle_block(bb);
}

void settle_block_numbers(void)
{
  if (block_gap_size) {
    auto *slots = (basic_block *) growable_array_at(basic_block_info, 0);
    // n_basic_blocks already leaves out the removed blocks, so n_basic_blocks - at is the number
    // of live ones behind the gap. With 10 blocks and a gap of 3 at slot 4, the count is 7, and
    // three pointers move from slot 7 to slot 4.
    int at = block_gap_start;
    memmove(slots + at, slots + at + block_gap_size,
            (size_t) (n_basic_blocks - at) * sizeof *slots);
    for (int i = at; i < n_basic_blocks; i++)
      slots[i]->index = i;
    basic_block_info->allocated = n_basic_blocks;
  }
  block_gap_start = block_gap_size = 0;
}

// Makes the indexes exact up to the given one without paying for the rest of the table. Each step
// carries one block across the gap, which keeps its size and starts one slot later.
void number_blocks_through(int index)
{
  if (!block_gap_size)
    return;
  auto *slots = (basic_block *) growable_array_at(basic_block_info, 0);
  while (block_gap_start <= index && block_gap_start < n_basic_blocks) {
    basic_block bb = slots[block_gap_start + block_gap_size];
    slots[block_gap_start] = bb;
    bb->index = block_gap_start++;
  }
  // Once no live block is left behind the gap, settling moves nothing but still trims the table
  // and clears the gap.
  if (block_gap_start == n_basic_blocks)
    settle_block_numbers();
}

void defer_block_numbering(bool on)
{
  // The gap must be closed before the flag goes off, because immediate removal in unlist_block
  // assumes a table without one.
  if (!on)
    settle_block_numbers();
  block_numbering_deferred = on;
}

/* Edges. */

static edge find_successor_edge(basic_block src, basic_block dst)
{
  for (edge e = src->successors; e; e = e->next_succ)
    if (e->dest_block == dst)
      return e;
  return nullptr;
}

// Returns the new edge, or null when the two blocks were already joined, in which case the flags
// are merged into the existing edge. A cache passed in must have a bit for each edge already
// present between its blocks, or a duplicate results.
edge add_edge_cached(bitvec **cache, basic_block src, basic_block dst, int flags)
{
  bool use_cache = cache && src != entry_block && dst != exit_block;
  // A clear bit proves there is no such edge, so the list search is skipped. With the bit set and
  // no flags to merge there is nothing to do at all. The entry block as source and the exit block
  // as destination bypass the cache.
  if (!use_cache || bitvec_bit_p(cache[src->index], dst->index)) {
    if (use_cache && flags == 0)
      return nullptr;
    if (edge e = find_successor_edge(src, dst)) {
      e->flags |= flags;
      return nullptr;
    }
  }
  edge e = recycled_edges;
  if (e) {
    recycled_edges = e->next_succ;
    memset(e, 0, sizeof *e);
  } else {
    e = (edge) cfg_storage(sizeof(edge_record));
  }
  cfg_edge_count++;
  e->source_block = src;
  e->dest_block = dst;
  e->flags = flags;
  // The edge goes to the front of both lists, so they run from newest to oldest.
  e->next_succ = src->successors;
  src->successors = e;
  e->next_pred = dst->predecessors;
  dst->predecessors = e;
  if (use_cache)
    bitvec_set_bit(cache[src->index], dst->index);
  return e;
}

edge add_cfg_edge(basic_block src, basic_block dst, int flags)
{
  return add_edge_cached(nullptr, src, dst, flags);
}

// The blocks must not be joined yet, because add_cfg_edge returns null for an existing edge and
// the result is used directly.
edge add_sole_successor_edge(basic_block src, basic_block dst, int flags)
{
  edge e = add_cfg_edge(src, dst, flags);
  e->branch_probability = 10000;
  e->count = src->count;
  return e;
}

// Walking by the address of the link lets the head of the list and a later edge be removed in the
// same way. False means the edge was not in its source's list.
static bool unlink_successor(edge e)
{
  for (edge *p = &e->source_block->successors; *p; p = &(*p)->next_succ)
    if (*p == e) {
      *p = e->next_succ;
      return true;
    }
  return false;
}

static bool unlink_predecessor(edge e)
{
  for (edge *p = &e->dest_block->predecessors; *p; p = &(*p)->next_pred)
    if (*p == e) {
      *p = e->next_pred;
      return true;
    }
  return false;
}

// The caller must have unlinked the edge or be discarding the lists that hold it. Once it is
// cleared, neither its blocks nor its next edge can be read from it.
static void recycle_edge(edge e)
{
  memset(e, 0, sizeof *e);
  e->next_succ = recycled_edges;
  recycled_edges = e;
  cfg_edge_count--;
}

// Both unlinking steps find their list through the edge's own block pointers, so they must precede
// recycling.
void remove_edge(edge e)
{
  if (!unlink_successor(e))
    abort_here("cfg");
  if (!unlink_predecessor(e))
    abort_here("cfg");
  recycle_edge(e);
}

void retarget_edge_destination(edge e, basic_block dst)
{
  // The unlinking reads the old dest_block, which is why that field is changed last.
  if (!unlink_predecessor(e))
    abort_here("cfg");
  e->next_pred = dst->predecessors;
  dst->predecessors = e;
  e->dest_block = dst;
}

// The caller must go on with the returned edge, since e may have been recycled. If the source
// already has an edge to dst with probability 3000 and e has 7000, the surviving edge gets 10000,
// the combined flags and the summed counts.
edge retarget_edge_destination_merging(edge e, basic_block dst)
{
  for (edge other = e->source_block->successors; other; other = other->next_succ)
    if (other != e && other->dest_block == dst) {
      other->flags |= e->flags;
      other->branch_probability += e->branch_probability;
      other->count += e->count;
      remove_edge(e);
      return other;
    }
  retarget_edge_destination(e, dst);
  return e;
}

void retarget_edge_source(edge e, basic_block src)
{
  if (!unlink_successor(e))
    abort_here("cfg");
  e->next_succ = src->successors;
  src->successors = e;
  e->source_block = src;
}

static void recycle_successors(basic_block bb)
{
  edge e = bb->successors;
  while (e) {
    edge next = e->next_succ;
    recycle_edge(e);
    e = next;
  }
  bb->successors = nullptr;
}

// An edge is recycled through its source's successor list alone. Walking the predecessor lists as
// well would recycle it twice, so those are just cut off.
void clear_edges(void)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    recycle_successors(bb);
    bb->predecessors = nullptr;
  }
  recycle_successors(entry_block);
  exit_block->predecessors = nullptr;
  // A remaining count means that some edge hung in none of the successor lists walked above.
  if (cfg_edge_count != 0)
    abort_here("cfg");
}

/* Aux areas. */

/* Opens one kind of aux storage: initialises its obstack on first use
   (an open storage is an error only once it exists) and marks the base. */
static void open_aux_storage(obstack *ob, bool *ready, void **base)
{
  if (!*ready) {
    obstack_init_default(ob);
    *ready = true;
  } else if (*base) {
    abort_here("cfg");
  }
  *base = obstack_alloc(ob, 0);
}

void alloc_aux_for_block(basic_block bb, int size)
{
  // The storage must be open and the block must have no area yet, so a second request cannot
  // silently replace the first.
  if (bb->aux || !block_aux_base)
    abort_here("cfg");
  bb->aux = obstack_alloc(&block_aux_obstack, size);
  memset(bb->aux, 0, size);
}

void alloc_aux_for_blocks(int size)
{
  open_aux_storage(&block_aux_obstack, &block_aux_ready, &block_aux_base);
  // Size 0 opens the storage without handing anything out; blocks can then be given areas one at a
  // time with alloc_aux_for_block.
  if (size == 0)
    return;
  for (int i = 0; i < n_basic_blocks; i++)
    alloc_aux_for_block(basic_block_at(i), size);
  alloc_aux_for_block(entry_block, size);
  alloc_aux_for_block(exit_block, size);
}

void reset_block_aux_pointers(void)
{
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux = nullptr;
  entry_block->aux = nullptr;
  exit_block->aux = nullptr;
}

void free_aux_for_blocks(void)
{
  if (!block_aux_base)
    abort_here("cfg");
  obstack_free(&block_aux_obstack, block_aux_base);
  // A null base marks the storage as closed, which the next opening requires. The blocks' pointers
  // are then cleared because the memory behind them is gone.
  block_aux_base = nullptr;
  reset_block_aux_pointers();
}

void alloc_aux_for_edge(edge e, int size)
{
  if (e->aux || !edge_aux_base)
    abort_here("cfg");
  e->aux = obstack_alloc(&edge_aux_obstack, size);
  memset(e->aux, 0, size);
}

/* Every edge: the entry block's successors, then each block's. */
static void for_all_edges(void (*fn)(edge e, int size), int size)
{
  for (edge e = entry_block->successors; e; e = e->next_succ)
    fn(e, size);
  for (int i = 0; i < n_basic_blocks; i++)
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      fn(e, size);
}

void alloc_aux_for_edges(int size)
{
  open_aux_storage(&edge_aux_obstack, &edge_aux_ready, &edge_aux_base);
  if (size != 0)
    for_all_edges(alloc_aux_for_edge, size);
}

static void clear_edge_aux(edge e, int)
{
  e->aux = nullptr;
}

void reset_edge_aux_pointers(void)
{
  for_all_edges(clear_edge_aux, 0);
}

void free_aux_for_edges(void)
{
  if (!edge_aux_base)
    abort_here("cfg");
  obstack_free(&edge_aux_obstack, edge_aux_base);
  edge_aux_base = nullptr;
  reset_edge_aux_pointers();
}

/* The edge summary of the dumps. */

static const char *const edge_flag_names[6] = {
    "fallthru", "ab", "abcall", "eh", "fake", "dfs_back"};

void write_edge_summary(FILE *stream, edge e, int side)
{
  basic_block other = side ? e->dest_block : e->source_block;
  if (other == entry_block)
    fputs(" ENTRY", stream);
  else if (other == exit_block)
    fputs(" EXIT", stream);
  else
    fprintf(stream, " %d", other->index);
  // Zero probabilities and zero counts are left out. A probability of 2500 prints as 25.0%.
  if (e->branch_probability)
    fprintf(stream, " [%.1f%%] ", e->branch_probability * 100.0 / 10000.0);
  if (e->count)
    fprintf(stream, " count:%ld", (long) e->count);
  if (!e->flags)
    return;
  fputs(" (", stream);
  bool comma = false;
  // The six lowest bits have names and a higher one is printed by its position, so flags with bits
  // 0 and 7 set read "(fallthru,7)".
  for (int bit = 0; bit < 32; bit++) {
    if (!(e->flags & (1u << bit)))
      continue;
    if (comma)
      fputc(',', stream);
    if (bit < 6)
      fputs(edge_flag_names[bit], stream);
    else
      fprintf(stream, "%d", bit);
    comma = true;
  }
  fputc(')', stream);
}
