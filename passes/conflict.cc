/* passes/conflict.cc: the register conflict graph: an undirected graph
   over register numbers whose arcs join registers live at the same time,
   kept both in a hash table (lookup by pair) and in per-register
   adjacency lists; built from the life information of an SSA-form
   function in terms of the classes of a partition. */
#include "passes/passes-internal.h"
#include "base/base.h"

// Stores each unordered register pair once, as an arc reached both from a hash table and from the
// adjacency lists of its two ends. The builder walks each block backwards with a running live set
// and joins the partition representatives of registers born at an insn to those of registers still
// live after it. Arc memory comes from the graph's obstack, so an arc lasts until the whole graph
// is destroyed.
struct conflict_arc {
  // An arc sits on two lists at once: next_of_lower continues the list of register lower,
  // next_of_higher that of register higher. A walk must pick the link that belongs to the register
  // it follows.
  conflict_arc *next_of_lower;
  conflict_arc *next_of_higher;
  int lower, higher;
};

struct conflict_graph {
  open_hash_table *arc_table;
  int register_count;
  conflict_arc **first_arc;
  obstack arc_stack;
};

static uint32_t arc_hash(const void *entry)
{
  auto *arc = (const conflict_arc *) entry;
  // Numbers the pairs without gaps while lower < higher: (0,1) gives 0, (0,2) gives 1, (1,2) gives
  // 2. The product is taken in 64 bits and only the result is cut to 32.
  return (uint32_t) ((uint64_t) arc->higher * (uint64_t) (arc->higher - 1) / 2
                     + (uint64_t) arc->lower);
}

static int arc_equal(const void *stored, const void *element)
{
  auto *a = (const conflict_arc *) stored, *b = (const conflict_arc *) element;
  return a->lower == b->lower && a->higher == b->higher;
}

conflict_graph *conflict_graph_create(int register_count)
{
  auto *g = (conflict_graph *) malloc_or_exit(sizeof(conflict_graph));
  g->arc_table = open_hash_create(64, arc_hash, arc_equal, nullptr);
  g->register_count = register_count;
  g->first_arc = (conflict_arc **) calloc_or_exit((size_t) register_count + 1,
                                                  sizeof(conflict_arc *));
  obstack_init_default(&g->arc_stack);
  return g;
}

void conflict_graph_destroy(conflict_graph *g)
{
  obstack_free(&g->arc_stack, nullptr);
  open_hash_destroy(g->arc_table);
  free(g->first_arc);
  free(g);
}

int conflict_graph_add(conflict_graph *g, int r1, int r2)
{
  if (r1 == r2)
    abort_here("conflict");
  // Sorting the ends makes (5,3) and (3,5) the same key; the hash and the equality test both
  // depend on it.
  conflict_arc key = {nullptr, nullptr, r1 < r2 ? r1 : r2, r1 < r2 ? r2 : r1};
  if (key.higher >= g->register_count || key.lower < 0)
    abort_here("conflict");
  void **slot = open_hash_slot(g->arc_table, &key, 1);
  if (open_hash_live_p(*slot))
    return 0;
  auto *arc = (conflict_arc *) obstack_alloc(&g->arc_stack, sizeof(conflict_arc));
  *arc = key;
  arc->next_of_lower = g->first_arc[key.lower];
  g->first_arc[key.lower] = arc;
  arc->next_of_higher = g->first_arc[key.higher];
  g->first_arc[key.higher] = arc;
  *slot = arc;
  return 1;
}

int conflict_graph_has_arc_p(conflict_graph *g, int r1, int r2)
{
  if (r1 == r2)
    return 0;
  conflict_arc key = {nullptr, nullptr, r1 < r2 ? r1 : r2, r1 < r2 ? r2 : r1};
  return open_hash_find(g->arc_table, &key) != nullptr;
}

void conflict_graph_absorb(conflict_graph *g, int target, int source)
{
  if (target == source)
    return;
  // New arcs are pushed on the lists of target and other, neither of which is source, so the list
  // being walked does not change. Source keeps its own arcs.
  for (conflict_arc *arc = g->first_arc[source]; arc;) {
    int other = arc->lower == source ? arc->higher : arc->lower;
    conflict_arc *next = source < arc->higher ? arc->next_of_lower : arc->next_of_higher;
    if (other != target)
      conflict_graph_add(g, target, other);
    arc = next;
  }
}

struct born_scan {
  bitmap *born;
  bitmap *set;
};

static void note_born(rtx dest, rtx, void *data)
{
  auto *s = (born_scan *) data;
  if (rtx_code_of(dest) == SUBREG)
    dest = subreg_inner(dest);
  if (rtx_code_of(dest) == REG && bitmap_member_p(s->set, (uint32_t) reg_number(dest)))
    bitmap_add_bit(s->born, (uint32_t) reg_number(dest));
}

conflict_graph *conflict_graph_build(register_set set, union_find *partition)
{
  conflict_graph *g = conflict_graph_create(reg_number_limit());
  bitmap live, born;
  bitmap_init_head(&live);
  bitmap_init_head(&born);
  // A register at or above the partition's count has no element there and stands for itself.
  auto rep = [partition](uint32_t r) {
    return (int) r < partition->count ? partition->elements[r].representative : (int) r;
  };
  for (int b = n_basic_blocks - 1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    bitmap_operation(&live, bb->live_at_end, set, BITMAP_AND);
    for (rtx insn = bb->last_insn; insn && insn != bb->first_insn; insn = insn_prev(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      bitmap_make_empty(&born);
      born_scan s = {&born, set};
      for_each_store(insn_pattern(insn), note_born, &s);
      bitmap_operation(&live, &live, &born, BITMAP_AND_NOT);
      bitmap_iterator bi, li;
      uint32_t rb, rl;
      for (bitmap_iter_init(&bi, &born, FIRST_VIRTUAL_REGNO); bitmap_iter_next(&bi, &rb);)
        for (bitmap_iter_init(&li, &live, FIRST_VIRTUAL_REGNO); bitmap_iter_next(&li, &rl);) {
          // Two registers of one class must be skipped, since adding an arc from a register to
          // itself aborts.
          int pb = rep(rb), pl = rep(rl);
          if (pb != pl)
            conflict_graph_add(g, pb, pl);
        }
      // Registers that die here join the live set only after the pairing, so a copy whose source
      // dies in it adds no arc between source and result.
      for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
        if (note_kind_of_list(note) == REG_DEAD && rtx_code_of(list_value(note)) == REG
            && bitmap_member_p(set, (uint32_t) reg_number(list_value(note))))
          bitmap_add_bit(&live, (uint32_t) reg_number(list_value(note)));
    }
  }
  bitmap_make_empty(&live);
  bitmap_make_empty(&born);
  return g;
}
