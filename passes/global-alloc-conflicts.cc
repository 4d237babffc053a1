/* passes/global-alloc-conflicts.cc: the conflict graph of the allocation
   units, built by one forward scan per block, the hard-register
   preferences collected from copies, and their dump.  The graph is kept
   as sorted lists of neighbours, built from the units live at each store,
   so that its time and memory follow the conflicts rather than the
   square of the unit count. */
#include "passes/global-alloc-internal.h"
#include "base/base.h"

#include <algorithm>

/* The registers stored by the insn being scanned. */
static rtx *stores_in_insn;
static int stores_in_insn_count;
static int stores_in_insn_capacity;

static hard_reg_set hard_bit(int regno)
{
  return (hard_reg_set) 1 << regno;
}

/* The live units as a sparse set: live_list holds live_count units,
   live_place[u] is u's index there or -1. */
static int32_t *live_list;
static int32_t *live_place;
static int live_count;

/* The neighbours recorded so far of each unit while the blocks are
   scanned; duplicates are squeezed out whenever a list doubles. */
struct neighbour_list {
  int32_t *items;
  int32_t count, capacity, distinct;
};
static neighbour_list *recorded;

static void make_unit_live(int u)
{
  if (live_place[u] >= 0)
    return;
  live_place[u] = live_count;
  live_list[live_count++] = u;
}

static void make_unit_dead(int u)
{
  int i = live_place[u];
  if (i < 0)
    return;
  int last = live_list[--live_count];
  live_list[i] = last;
  live_place[last] = i;
  live_place[u] = -1;
}

static void clear_live_units(void)
{
  for (int i = 0; i < live_count; i++)
    live_place[live_list[i]] = -1;
  live_count = 0;
}

static void for_each_live_unit(void (*fn)(int, void *), void *data)
{
  for (int i = 0; i < live_count; i++)
    fn(live_list[i], data);
}

static int32_t squeeze_sorted(int32_t *items, int32_t count)
{
  std::sort(items, items + count);
  return (int32_t) (std::unique(items, items + count) - items);
}

/* One flag per unit while a recorded list is squeezed: set for the
   units kept so far, all clear between squeezes. */
static uint8_t *squeeze_seen;

/* Drops the repeated units of ITEMS, keeping the first of each in
   order; the count kept.  Linear, so that a unit live across much of
   the function, whose list grows with it, costs no more per entry. */
static int32_t squeeze_repeats(int32_t *items, int32_t count)
{
  int32_t kept = 0;
  for (int32_t i = 0; i < count; i++)
    if (!squeeze_seen[items[i]]) {
      squeeze_seen[items[i]] = 1;
      items[kept++] = items[i];
    }
  for (int32_t i = 0; i < kept; i++)
    squeeze_seen[items[i]] = 0;
  return kept;
}

static void record_neighbour(int u, int v)
{
  neighbour_list &l = recorded[u];
  if (l.count == l.capacity) {
    if (l.count >= 16 && l.count >= 2 * l.distinct) {
      l.count = l.distinct = squeeze_repeats(l.items, l.count);
    }
    if (l.count == l.capacity) {
      l.capacity = 2 * l.capacity + 4;
      l.items = (int32_t *) realloc_or_exit(l.items, sizeof(int32_t) * (size_t) l.capacity);
    }
  }
  l.items[l.count++] = v;
}

void for_each_conflict(int u, void (*fn)(int, void *), void *data)
{
  for (int32_t i = conflict_start[u]; i < conflict_start[u + 1]; i++)
    fn(conflict_units[i], data);
}

bool units_conflict_p(int a, int b)
{
  const int32_t *first = conflict_units + conflict_start[a];
  const int32_t *last = conflict_units + conflict_start[a + 1];
  return std::binary_search(first, last, (int32_t) b);
}

static void add_hard_conflicts(int u, void *data)
{
  allocation_units[u].conflicting_hard_regs |= *(hard_reg_set *) data;
}

/* The hard registers REGS become live: every live unit conflicts with
   them. */
static void record_hard_conflicts(hard_reg_set regs)
{
  for_each_live_unit(add_hard_conflicts, &regs);
}

/* Unit U becomes live: it conflicts with everything live now. */
static void record_unit_conflicts(int u)
{
  allocation_units[u].conflicting_hard_regs |= live_hard_regs;
  for (int i = 0; i < live_count; i++)
    record_neighbour(u, live_list[i]);
}

/* The hard register standing for REG: itself, a pseudo's allocation, or
   -1; fixed registers take no part. */
static int tracked_hard_reg(int regno)
{
  int h = allocated_hard_reg(regno);
  return h >= 0 && h < FIRST_PSEUDO_REGISTER && !fixed_register_flags[h] ? h : -1;
}

static void note_copy_preference(rtx dest, rtx src);

static void append_store(rtx reg)
{
  if (stores_in_insn_count == stores_in_insn_capacity) {
    stores_in_insn_capacity = 2 * stores_in_insn_capacity + 8;
    stores_in_insn = (rtx *) realloc_or_exit(stores_in_insn,
                                             sizeof(rtx) * (size_t) stores_in_insn_capacity);
  }
  stores_in_insn[stores_in_insn_count++] = reg;
}

/* Store callback: the destination becomes live. */
static void note_register_store(rtx dest, rtx store, void *)
{
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code != REG)
    return;
  append_store(dest);
  if (store && store->code == SET)
    note_copy_preference(dest, set_src(store));
  int regno = reg_number(dest);
  int u = regno >= FIRST_PSEUDO_REGISTER ? unit_of(regno) : -1;
  if (u >= 0) {
    make_unit_live(u);
    record_unit_conflicts(u);
  }
  int h = tracked_hard_reg(regno);
  if (h >= 0) {
    hard_reg_set span = hard_reg_span(h, rtx_mode_of(dest));
    record_hard_conflicts(span);
    live_hard_regs |= span;
  }
}

static void note_clobber_store(rtx dest, rtx store, void *data)
{
  if (store->code == CLOBBER)
    note_register_store(dest, store, data);
}

static void note_register_death(rtx reg)
{
  int regno = reg_number(reg);
  int u = regno >= FIRST_PSEUDO_REGISTER ? unit_of(regno) : -1;
  if (u >= 0)
    make_unit_dead(u);
  int h = tracked_hard_reg(regno);
  if (h >= 0)
    live_hard_regs &= ~hard_reg_span(h, rtx_mode_of(reg));
}

/* REG dies in an insn whose other outputs use it: it conflicts with what
   is live, and nothing becomes live. */
static void note_output_conflicts(rtx reg)
{
  if (reg->code == SUBREG)
    reg = subreg_inner(reg);
  if (reg->code != REG)
    return;
  int regno = reg_number(reg);
  int u = regno >= FIRST_PSEUDO_REGISTER ? unit_of(regno) : -1;
  if (u >= 0)
    record_unit_conflicts(u);
  int h = tracked_hard_reg(regno);
  if (h >= 0)
    record_hard_conflicts(hard_reg_span(h, rtx_mode_of(reg)));
}

/* A register dying in INSN that the address of another output reads. */
static bool used_in_other_output_p(rtx pattern, rtx reg)
{
  for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--) {
    rtx e = rtx_vec_elt(pattern, 0, i);
    if (e->code == SET && set_dest(e)->code != REG && !rtx_equal_p(reg, set_dest(e))
        && reg_overlap_mentioned_p(reg, set_dest(e)))
      return true;
  }
  return false;
}

static void scan_insn_conflicts(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  stores_in_insn_count = 0;
  for_each_store(pattern, note_clobber_store, nullptr);
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_DEAD && list_value(note)->code == REG)
      note_register_death(list_value(note));
  for_each_store(pattern, note_register_store, nullptr);
  if (pattern->code == PARALLEL && insn_has_several_sets_p(insn))
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
      if (note_kind_of_list(note) == REG_DEAD && used_in_other_output_p(pattern, list_value(note)))
        note_output_conflicts(list_value(note));
  for (int i = stores_in_insn_count - 1; i >= 0; i--) {
    rtx unused = lookup_regno_note(insn, REG_UNUSED, reg_number(stores_in_insn[i]));
    if (unused && list_value(unused)->code == REG)
      note_register_death(list_value(unused));
  }
}

/* The pairs merge_copy_preferences merges, in chain order: for each
   single set of a unit's register, that unit and the unit of each
   register a REG_DEAD note of the insn names.  The conflict scan records
   them while it has the insn at hand, so that the merge needs no walk of
   its own; nothing changes the chain, its notes or the units between the
   scan and the merge (allocate_in_priority_order runs the merge right
   after the scan), and a checking build compares the pairs with a fresh
   walk of the chain. */
struct copy_pair {
  int32_t dest_unit, dying_unit;
  bool is_source; /* the set copies the dying register */
};
static copy_pair *copy_pairs;
static int32_t copy_pair_count, copy_pair_capacity;

/* Appends to *PAIRS (COUNT used of CAPACITY) the pairs of INSN. */
static void collect_copy_pairs(rtx insn, copy_pair **pairs, int32_t *count, int32_t *capacity)
{
  rtx set = single_set_of(insn);
  if (!set || set_dest(set)->code != REG)
    return;
  int a1 = unit_of(reg_number(set_dest(set)));
  if (a1 < 0)
    return;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    rtx r = list_value(note);
    if (note_kind_of_list(note) != REG_DEAD || r->code != REG)
      continue;
    int a2 = unit_of(reg_number(r));
    if (a2 < 0)
      continue;
    if (*count == *capacity) {
      *capacity = 2 * *capacity + 64;
      *pairs = (copy_pair *) realloc_or_exit(*pairs, sizeof(copy_pair) * (size_t) *capacity);
    }
    rtx src = set_src(set);
    bool is_source = src == r || (src->code == REG && reg_number(src) == reg_number(r));
    (*pairs)[(*count)++] = {a1, a2, is_source};
  }
}

static void mark_abnormal_entry(int u, void *)
{
  allocation_units[u].no_x87_register = 1;
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++)
    allocation_units[u].conflicting_hard_regs |= hard_bit(r);
}

/* The life at the start of BB; units live there conflict with the live
   hard registers only (the units' mutual conflicts show where they are
   set). */
static void start_block_conflicts(basic_block bb)
{
  clear_live_units();
  live_hard_regs = 0;
  if (bb->live_at_start) {
    hard_regs_from_regset(&live_hard_regs, bb->live_at_start);
    bitmap_iterator it;
    uint32_t regno;
    for (bitmap_iter_init(&it, bb->live_at_start, FIRST_PSEUDO_REGISTER);
         bitmap_iter_next(&it, &regno);) {
      int u = unit_of((int) regno);
      int h = allocated_hard_reg((int) regno);
      if (u >= 0)
        make_unit_live(u);
      else if (h >= 0)
        live_hard_regs |= hard_reg_span(h, global_pseudo_mode((int) regno));
    }
    for_each_live_unit(add_hard_conflicts, &live_hard_regs);
  }
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (e->flags & edge_abnormal) {
      for_each_live_unit(mark_abnormal_entry, nullptr);
      break;
    }
}

/* Sorts the COUNT units of ITEMS and drops the repeats; the count kept.
   A long row is sorted by setting its units' bits in WORDS (all clear,
   and clear again after) and reading them back in order, in time linear
   in the row and its range: the rows of units live across much of the
   function grow with it.  Short rows, and rows too sparse in their
   range, are sorted. */
static int32_t sort_row(int32_t *items, int32_t count, uint64_t *words)
{
  if (count < 32)
    return squeeze_sorted(items, count);
  int32_t low = items[0], high = items[0];
  for (int32_t i = 1; i < count; i++) {
    low = std::min(low, items[i]);
    high = std::max(high, items[i]);
  }
  if ((high >> 6) - (low >> 6) >= 8 * count)
    return squeeze_sorted(items, count);
  for (int32_t i = 0; i < count; i++)
    words[items[i] >> 6] |= (uint64_t) 1 << (items[i] & 63);
  int32_t kept = 0;
  for (int32_t w = low >> 6; w <= high >> 6; w++) {
    for (uint64_t bits = words[w]; bits; bits &= bits - 1)
      items[kept++] = w * 64 + __builtin_ctzll(bits);
    words[w] = 0;
  }
  return kept;
}

/* The recorded lists made symmetric, sorted and free of duplicates in
   conflict_start and conflict_units; the lists are freed. */
static void gather_conflicts(void)
{
  int n = allocation_unit_count;
  conflict_start = (int32_t *) calloc_or_exit((size_t) n + 2, sizeof(int32_t));
  size_t total = 0;
  for (int a = 0; a < n; a++) {
    neighbour_list &l = recorded[a];
    l.count = l.distinct = squeeze_repeats(l.items, l.count);
    for (int32_t i = 0; i < l.count; i++) {
      conflict_start[a + 1]++;
      if (l.items[i] != a)
        conflict_start[l.items[i] + 1]++;
    }
    total += (size_t) l.count * 2;
  }
  for (int a = 0; a < n; a++)
    conflict_start[a + 1] += conflict_start[a];
  conflict_units = (int32_t *) malloc_or_exit(sizeof(int32_t) * (total + 1));
  int32_t *fill = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) n + 1));
  for (int a = 0; a < n; a++)
    fill[a] = conflict_start[a];
  for (int a = 0; a < n; a++) {
    neighbour_list &l = recorded[a];
    for (int32_t i = 0; i < l.count; i++) {
      int b = l.items[i];
      conflict_units[fill[a]++] = b;
      if (b != a)
        conflict_units[fill[b]++] = a;
    }
    free(l.items);
  }
  free(fill);
  free(recorded);
  recorded = nullptr;
  /* Squeeze each row in place, moving the rows down over the gaps. */
  uint64_t *words = (uint64_t *) calloc_or_exit((size_t) n / 64 + 1, sizeof(uint64_t));
  int32_t out = 0;
  for (int a = 0; a < n; a++) {
    int32_t begin = conflict_start[a], end = conflict_start[a + 1];
    int32_t kept = sort_row(conflict_units + begin, end - begin, words);
#if ZORB_CHECKING
    for (int32_t i = begin + 1; i < begin + kept; i++)
      if (conflict_units[i - 1] >= conflict_units[i])
        abort_here("global-alloc");
#endif
    memmove(conflict_units + out, conflict_units + begin, sizeof(int32_t) * (size_t) kept);
    conflict_start[a] = out;
    out += kept;
  }
  free(words);
  conflict_start[n] = out;
}

void build_conflicts(void)
{
  int n = allocation_unit_count;
  live_list = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) n + 1));
  live_place = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) n + 1));
  for (int u = 0; u < n; u++)
    live_place[u] = -1;
  live_count = 0;
  recorded = (neighbour_list *) calloc_or_exit((size_t) n + 1, sizeof(neighbour_list));
  squeeze_seen = (uint8_t *) calloc_or_exit((size_t) n + 1, 1);
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    start_block_conflicts(bb);
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn)) {
        scan_insn_conflicts(insn);
        collect_copy_pairs(insn, &copy_pairs, &copy_pair_count, &copy_pair_capacity);
      }
      if (insn == bb->last_insn)
        break;
    }
  }
  free(stores_in_insn);
  stores_in_insn = nullptr;
  stores_in_insn_count = stores_in_insn_capacity = 0;
  free(live_list);
  free(live_place);
  live_list = live_place = nullptr;
  live_count = 0;
  gather_conflicts();
  free(squeeze_seen);
  squeeze_seen = nullptr;
}

void free_conflicts(void)
{
  free(conflict_start);
  free(conflict_units);
  conflict_start = conflict_units = nullptr;
}

/* The register of a copy operand X (a REG or a SUBREG of one), its word
   offset added into *OFFSET times SIGN; -1 when X is neither. */
static int preference_regno(rtx x, int *offset, int sign)
{
  if (x->code == REG)
    return reg_number(x);
  if (x->code != SUBREG || subreg_inner(x)->code != REG)
    return -1;
  rtx inner = subreg_inner(x);
  int regno = reg_number(inner);
  if (regno < FIRST_PSEUDO_REGISTER)
    *offset += sign * subreg_regno_offset(regno, rtx_mode_of(inner), subreg_byte(x), rtx_mode_of(x));
  else
    *offset += sign * (subreg_byte(x) / 8);
  return regno;
}

static void prefer(int u, int regno, machine_mode mode, bool copy)
{
  if (regno < 0 || regno >= FIRST_PSEUDO_REGISTER)
    return;
  allocation_unit &a = allocation_units[u];
  a.preferred_hard_regs |= hard_bit(regno);
  if (copy)
    a.copy_preferred_hard_regs |= hard_bit(regno);
  a.fully_preferred_hard_regs |= hard_reg_span(regno, mode);
}

/* DEST is computed from SRC: a pseudo on one side prefers the hard
   register on the other. */
static void note_copy_preference(rtx dest, rtx src)
{
  bool copy = true;
  if (rtx_format(src->code)[0] == 'e') {
    src = rtx_op(src, 0);
    copy = false;
  }
  int offset = 0;
  int s = preference_regno(src, &offset, 1);
  int d = preference_regno(dest, &offset, -1);
  if (s < 0 || d < 0)
    return;
  if (s >= FIRST_PSEUDO_REGISTER && allocated_hard_reg(s) >= 0)
    s = allocated_hard_reg(s);
  if (d >= FIRST_PSEUDO_REGISTER && allocated_hard_reg(d) >= 0)
    d = allocated_hard_reg(d);
  if (d < FIRST_PSEUDO_REGISTER && s >= FIRST_PSEUDO_REGISTER && unit_of(s) >= 0)
    prefer(unit_of(s), d - offset, rtx_mode_of(dest), copy);
  else if (s < FIRST_PSEUDO_REGISTER && d >= FIRST_PSEUDO_REGISTER && unit_of(d) >= 0)
    prefer(unit_of(d), s + offset, rtx_mode_of(src), copy);
}

static void exchange_preferences(int a1, int a2, bool copy)
{
  allocation_unit &x = allocation_units[a1], &y = allocation_units[a2];
  if (copy) {
    x.copy_preferred_hard_regs |= y.copy_preferred_hard_regs;
    y.copy_preferred_hard_regs |= x.copy_preferred_hard_regs;
  }
  x.preferred_hard_regs |= y.preferred_hard_regs;
  y.preferred_hard_regs |= x.preferred_hard_regs;
  x.fully_preferred_hard_regs |= y.fully_preferred_hard_regs;
  y.fully_preferred_hard_regs |= x.fully_preferred_hard_regs;
}

/* Merges the preferences of the pairs build_conflicts recorded from the
   chain starting at FIRST that do not conflict, and frees the pairs. */
void merge_copy_preferences(rtx first)
{
#if ZORB_CHECKING
  copy_pair *fresh = nullptr;
  int32_t fresh_count = 0, fresh_capacity = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      collect_copy_pairs(insn, &fresh, &fresh_count, &fresh_capacity);
  if (fresh_count != copy_pair_count)
    abort_here("global-alloc");
  for (int32_t i = 0; i < fresh_count; i++)
    if (fresh[i].dest_unit != copy_pairs[i].dest_unit
        || fresh[i].dying_unit != copy_pairs[i].dying_unit
        || fresh[i].is_source != copy_pairs[i].is_source)
      abort_here("global-alloc");
  free(fresh);
#else
  (void) first;
#endif
  for (int32_t i = 0; i < copy_pair_count; i++) {
    const copy_pair &c = copy_pairs[i];
    if (!units_conflict_p(c.dest_unit, c.dying_unit))
      exchange_preferences(c.dest_unit, c.dying_unit, c.is_source);
  }
  free(copy_pairs);
  copy_pairs = nullptr;
  copy_pair_count = copy_pair_capacity = 0;
}

struct prune_data {
  const int32_t *position;      /* of each unit in unit_order */
  int unit;
  hard_reg_set smaller_or_equal;
  hard_reg_set bigger;
};

static void collect_later_preferences(int v, void *data)
{
  prune_data *d = (prune_data *) data;
  if (d->position[v] <= d->position[d->unit])
    return;
  const allocation_unit &b = allocation_units[v];
  if (b.size <= allocation_units[d->unit].size)
    d->smaller_or_equal |= b.fully_preferred_hard_regs;
  else
    d->bigger |= b.fully_preferred_hard_regs;
}

/* The eliminable registers are taken out here, in the walk of the units
   this makes anyway, rather than before the copy preferences are merged
   and the units ordered: the merge only ORs the preference sets of units
   together, which gives the same sets whether each is masked before or
   after it, and the ordering reads none of them. */
void prune_unit_preferences(hard_reg_set eliminable)
{
  int n = allocation_unit_count;
  int32_t *position = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (n + 1));
  for (int i = n - 1; i >= 0; i--) {
    int u = unit_order[i];
    position[u] = i;
    allocation_unit &a = allocation_units[u];
    a.conflicting_hard_regs &= ~eliminable;
    a.copy_preferred_hard_regs &= ~eliminable;
    a.preferred_hard_regs &= ~eliminable;
    hard_reg_set unusable = a.conflicting_hard_regs
                            | (a.calls_crossed == 0 ? fixed_register_set : call_used_register_set)
                            | ~class_contents[pseudo_first_choice_class(a.pseudo)];
    a.preferred_hard_regs &= ~unusable;
    a.copy_preferred_hard_regs &= ~unusable;
    a.fully_preferred_hard_regs &= ~unusable;
  }
  for (int i = n - 1; i >= 0; i--) {
    int u = unit_order[i];
    prune_data d = {position, u, 0, 0};
    for_each_conflict(u, collect_later_preferences, &d);
    allocation_unit &a = allocation_units[u];
    a.regs_others_prefer = (d.smaller_or_equal & ~a.fully_preferred_hard_regs) | d.bigger;
  }
  free(position);
}

struct conflict_print_data {
  FILE *dump;
};

static void print_conflicting_unit(int v, void *data)
{
  fprintf(((conflict_print_data *) data)->dump, " %d", allocation_units[v].pseudo);
}

static void print_hard_regs(FILE *dump, hard_reg_set regs)
{
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if ((regs >> r) & 1)
      fprintf(dump, " %d", r);
}

/* The units still to allocate, in priority order with their other
   members and sizes. */
static void print_units_to_allocate(FILE *dump)
{
  int n = allocation_unit_count, waiting = 0;
  for (int u = 0; u < n; u++)
    waiting += allocated_hard_reg(allocation_units[u].pseudo) < 0;
  fprintf(dump, ";; %d regs to allocate:", waiting);
  /* Members of each unit in increasing number, chained through NEXT. */
  int32_t *first = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (n + 1));
  int32_t *next = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (unit_register_limit + 1));
  for (int u = 0; u < n; u++)
    first[u] = -1;
  for (int r = unit_register_limit - 1; r >= FIRST_PSEUDO_REGISTER; r--) {
    int u = unit_of(r);
    if (u >= 0) {
      next[r] = first[u];
      first[u] = r;
    }
  }
  for (int i = 0; i < n; i++) {
    const allocation_unit &a = allocation_units[unit_order[i]];
    if (allocated_hard_reg(a.pseudo) >= 0)
      continue;
    fprintf(dump, " %d", a.pseudo);
    for (int r = first[unit_order[i]]; r >= 0; r = next[r])
      if (r != a.pseudo)
        fprintf(dump, "+%d", r);
    if (a.size != 1)
      fprintf(dump, " (%d)", a.size);
  }
  fputs("\n", dump);
  free(first);
  free(next);
}

void print_allocation_conflicts(FILE *dump)
{
  print_units_to_allocate(dump);
  conflict_print_data d = {dump};
  for (int u = 0; u < allocation_unit_count; u++) {
    const allocation_unit &a = allocation_units[u];
    fprintf(dump, ";; %d conflicts:", a.pseudo);
    for_each_conflict(u, print_conflicting_unit, &d);
    print_hard_regs(dump, a.conflicting_hard_regs);
    fputs("\n", dump);
    if (a.preferred_hard_regs) {
      fprintf(dump, ";; %d preferences:", a.pseudo);
      print_hard_regs(dump, a.preferred_hard_regs);
      fputs("\n", dump);
    }
  }
  fputs("\n", dump);
}
