/* passes/ssa.cc: conversion of the function into SSA form (phi nodes at
   the pruned iterated dominance frontiers, renaming along the dominator
   tree) and out of it again (coalescing SSA names that never live at the
   same time, phi nodes turned into copies on the incoming edges). */
#include "passes/passes-internal.h"
#include "base/base.h"
#include "expand/expand.h"

int ssa_form_active;
// The first register number past those that existed when convert_to_ssa started. Numbers below it
// are original pseudos; those at or above it are names made during renaming. rename_insn_1 and
// rename_block tell the two apart by this bound, so it must be set before the first name is
// generated.
int ssa_register_limit;
// Indexed by register number: the insn that defines that SSA name. It is filled by
// set_ssa_definition during renaming and freed at the end of convert_from_ssa. Its allocated
// length also sets the size of the union-find there.
growable_array *ssa_definition;

/* Pseudos left out of the conversion: those stored in part (a partial
   store reads the old value, so a new name would need a copy inside the
   same insn) and those referenced in more than one mode or in a mode
   whose pseudos come in pairs.  They keep their number everywhere. */
static bitmap ssa_excluded;
static bool ssa_excluded_ready;

// Hard registers are refused outright. Until find_excluded_registers has run, and again after
// convert_from_ssa has finished, the excluded set is not consulted and each pseudo counts as
// convertible.
bool ssa_convertible_regno_p(int regno)
{
  return regno >= FIRST_VIRTUAL_REGNO
         && !(ssa_excluded_ready && bitmap_member_p(&ssa_excluded, (uint32_t) regno));
}

static bool convertible_reg_p(rtx x)
{
  return x && rtx_code_of(x) == REG && ssa_convertible_regno_p(reg_number(x));
}

bool phi_node_p(rtx insn)
{
  if (!insn || rtx_code_of(insn) != INSN)
    return false;
  rtx pat = insn_pattern(insn);
  return rtx_code_of(pat) == SET && rtx_code_of(set_src(pat)) == PHI;
}

/* The renaming record: SSA name number -> the register it stands for. */
struct rename_entry {
  // This is the hash key, and the callbacks compare nothing else, so a lookup can use a stack
  // entry whose base is null.
  int regno;
  rtx base;
};
static open_hash_table *ssa_rename_from;

static uint32_t rename_entry_hash(const void *entry)
{
  return (uint32_t) ((const rename_entry *) entry)->regno;
}

static int rename_entry_equal(const void *stored, const void *element)
{
  return ((const rename_entry *) stored)->regno == ((const rename_entry *) element)->regno;
}

// A second call for the same number replaces the record: the old heap entry is freed before its
// slot is overwritten. The table owns its entries and releases them through free_rename_entry.
static void ssa_rename_from_add(int regno, rtx base)
{
  rename_entry key = {regno, nullptr};
  void **slot = open_hash_slot(ssa_rename_from, &key, 1);
  if (open_hash_live_p(*slot))
    free(*slot);
  auto *entry = (rename_entry *) malloc_or_exit(sizeof(rename_entry));
  entry->regno = regno;
  entry->base = base;
  *slot = entry;
}

rtx ssa_rename_from_find(int regno)
{
  if (!ssa_rename_from)
    return nullptr;
  rename_entry key = {regno, nullptr};
  auto *entry = (rename_entry *) open_hash_find(ssa_rename_from, &key);
  return entry ? entry->base : nullptr;
}

// A register without a rename record stands for itself, so callers need no separate test for
// registers outside the conversion.
int base_register_number(int regno)
{
  rtx base = ssa_rename_from_find(regno);
  return base ? reg_number(base) : regno;
}

static void ssa_rename_from_clear(void)
{
  if (ssa_rename_from)
    open_hash_destroy(ssa_rename_from);
  ssa_rename_from = nullptr;
}

static void free_rename_entry(void *entry) { free(entry); }

/* Phi alternatives. */

rtx *phi_alternative_slot(rtx phi_set, int block_index)
{
  // The vector holds pairs, value first and block index second, so the scan steps by two from the
  // last pair. With [r101, 2, r102, 5] and block 5, i starts at 2, element 3 matches, and the
  // address of element 2 is returned. Null means the phi has no alternative for that block, a
  // normal state once rename_block has dropped some.
  rtx phi = set_src(phi_set);
  for (int i = rtx_vec_length(phi, 0) - 2; i >= 0; i -= 2)
    if (const_int_value(rtx_vec_elt(phi, 0, i + 1)) == block_index)
      return &rtx_vec_elt(phi, 0, i);
  return nullptr;
}

// The last pair is moved into the gap and the count shrinks by two, so the order of the pairs is
// not kept. Dropping block 2 from [r101, 2, r102, 5, r103, 7] gives [r103, 7, r102, 5]. A slot
// pointer taken earlier may now show another block's value. The return value is 0 when the block
// had no alternative.
int drop_phi_alternative(rtx phi_set, basic_block bb)
{
  rtx phi = set_src(phi_set);
  int n = rtx_vec_length(phi, 0);
  for (int i = n - 2; i >= 0; i -= 2)
    if (const_int_value(rtx_vec_elt(phi, 0, i + 1)) == bb->index) {
      if (i != n - 2) {
        rtx_vec_elt(phi, 0, i) = rtx_vec_elt(phi, 0, n - 2);
        rtx_vec_elt(phi, 0, i + 1) = rtx_vec_elt(phi, 0, n - 1);
      }
      rtx_vec_op(phi, 0)->count = n - 2;
      return 1;
    }
  return 0;
}

/* The phi nodes at the head of a block, in order: INSN or the first
   insn after it that is not a note, when that is a phi node. */
static rtx phi_from(rtx insn)
{
  while (insn && rtx_code_of(insn) == NOTE)
    insn = insn_next(insn);
  return phi_node_p(insn) ? insn : nullptr;
}

static rtx first_phi_of(basic_block bb) { return phi_from(first_insn_after_basic_block_note(bb)); }

static rtx next_phi(rtx phi) { return phi_from(insn_next(phi)); }

// Phi nodes that have no alternative for the source block are passed over without a report line.
// The phi itself stays, even if its last alternative goes.
void drop_phi_alternatives_of_edge(edge e, FILE *report)
{
  if (e->dest_block == exit_block || e->dest_block == entry_block)
    return;
  for (rtx phi = first_phi_of(e->dest_block); phi; phi = next_phi(phi))
    if (drop_phi_alternative(insn_pattern(phi), e->source_block) && report)
      fprintf(report, "Removing alternative for bb %d of phi %d\n", e->source_block->index,
              reg_number(set_dest(insn_pattern(phi))));
}

// Calls fn with the phi, the target's number and the number of the argument that flows in from bb.
// A nonzero result from fn ends the walk and is handed back. Alternatives that are missing or not
// registers are skipped, so fn can take both numbers as given.
int visit_successor_phi_args(basic_block bb, phi_arg_fn fn, void *data)
{
  if (bb == exit_block)
    return 0;
  for (edge e = bb->successors; e; e = e->next_succ) {
    basic_block dest = e->dest_block;
    if (dest == entry_block || dest == exit_block)
      continue;
    for (rtx phi = first_phi_of(dest); phi; phi = next_phi(phi)) {
      rtx pat = insn_pattern(phi);
      rtx *slot = phi_alternative_slot(pat, bb->index);
      if (!slot || rtx_code_of(*slot) != REG)
        continue;
      if (int r = fn(phi, reg_number(set_dest(pat)), reg_number(*slot), data))
        return r;
    }
  }
  return 0;
}

/* Registers left out of the conversion. */

struct exclusion_scan {
  machine_mode *modes;          /* per pseudo: first mode seen, VOID none */
  int limit;
};

static void exclude_regno(int regno) { bitmap_add_bit(&ssa_excluded, (uint32_t) regno); }

static int exclusion_scan_rtx(rtx *loc, void *data)
{
  rtx x = *loc;
  if (!x)
    return -1;
  auto *s = (exclusion_scan *) data;
  if (rtx_code_of(x) == REG) {
    int r = reg_number(x);
    if (r < FIRST_VIRTUAL_REGNO || r >= s->limit)
      return -1;
    machine_mode m = rtx_mode_of(x);
    // A register is excluded for the mode of a single reference here, whereas the test on modes[]
    // below needs two references that disagree.
    mode_class_kind c = mode_class(m);
    if (c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_COMPLEX_FLOAT || m == VOIDmode
        || m == BLKmode)
      exclude_regno(r);
    if (s->modes[r] == VOIDmode)
      s->modes[r] = m;
    else if (s->modes[r] != m)
      exclude_regno(r);
    return -1;
  }
  // Strips the wrappers around a destination to find the register being written. A SUBREG wider
  // than its inner register ends the loop without setting partial by itself, because such a store
  // covers the whole register; rename_insn_1 treats that form as a full definition. A SUBREG of
  // equal or smaller size does set partial and leads to exclusion.
  if (rtx_code_of(x) == SET || rtx_code_of(x) == CLOBBER) {
    rtx d = rtx_op(x, 0);
    bool partial = false;
    while (d && (rtx_code_of(d) == STRICT_LOW_PART || rtx_code_of(d) == ZERO_EXTRACT
                 || rtx_code_of(d) == SIGN_EXTRACT || rtx_code_of(d) == SUBREG)) {
      if (rtx_code_of(d) == SUBREG && rtx_code_of(subreg_inner(d)) == REG
          && mode_bytes(rtx_mode_of(d)) > mode_bytes(rtx_mode_of(subreg_inner(d))))
        break;
      partial = true;
      d = rtx_op(d, 0);
    }
    if (rtx_code_of(x) == SET && d && rtx_code_of(d) == SUBREG)
      d = subreg_inner(d);
    if (partial && d && rtx_code_of(d) == REG && reg_number(d) >= FIRST_VIRTUAL_REGNO)
      exclude_regno(reg_number(d));
  }
  return 0;
}

static void find_excluded_registers(int limit)
{
  bitmap_init_head(&ssa_excluded);
  // From here on ssa_convertible_regno_p consults the bitmap, so the head must be initialised
  // first. The zero-filled modes array stands for "no mode seen yet", and the assertion guards its
  // one-byte elements.
  ssa_excluded_ready = true;
  exclusion_scan s = {(machine_mode *) calloc_or_exit((size_t) limit + 1, 1), limit};
  static_assert(sizeof(machine_mode) == 1, "one byte per mode");
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn)) {
      walk_rtx_tree(&insn_pattern(insn), exclusion_scan_rtx, &s);
      walk_rtx_tree(&insn_reg_notes(insn), exclusion_scan_rtx, &s);
      if (rtx_code_of(insn) == CALL_INSN)
        walk_rtx_tree(&call_usage(insn), exclusion_scan_rtx, &s);
    }
  free(s.modes);
}

/* Dominance frontiers. */

static void build_dominance_frontiers(bitvec **frontiers, const int32_t *idom,
                                      int **children, int b, bitvec *done)
{
  // Children are finished before b, because b inherits from their frontiers. A block joins b's
  // frontier when b does not immediately dominate it, first among b's own successors and then
  // among the children's frontier blocks. In a diamond 0 to 1 and 2, both to 3, idom[3] is 0:
  // blocks 1 and 2 get {3}, and block 0 filters 3 out again.
  bitvec_set_bit(done, (uint32_t) b);
  bitvec_fill_zero(frontiers[b]);
  for (int *c = children[b]; *c >= 0; c++)
    if (!bitvec_bit_p(done, (uint32_t) *c))
      build_dominance_frontiers(frontiers, idom, children, *c, done);
  for (edge e = basic_block_at(b)->successors; e; e = e->next_succ)
    if (e->dest_block != exit_block && idom[e->dest_block->index] != b)
      bitvec_set_bit(frontiers[b], (uint32_t) e->dest_block->index);
  for (int *c = children[b]; *c >= 0; c++)
    for (int64_t x = bitvec_lowest_bit(frontiers[*c]); x >= 0;) {
      if (idom[x] != b)
        bitvec_set_bit(frontiers[b], (uint32_t) x);
      int64_t next = -1;
      for (uint32_t y = (uint32_t) x + 1; y < frontiers[*c]->n_bits; y++)
        if (bitvec_bit_p(frontiers[*c], y)) {
          next = y;
          break;
        }
      x = next;
    }
}

/* Per block, its dominator-tree children in index order, ended by -1. */
static int **dominator_children(const int32_t *idom, int n)
{
  int *counts = (int *) calloc_or_exit((size_t) n + 1, sizeof(int));
  for (int i = 0; i < n; i++)
    if (idom[i] >= 0)
      counts[idom[i]]++;
  size_t total = 0;
  for (int i = 0; i < n; i++)
    total += (size_t) counts[i] + 1;
  // The row pointers and their cells share one allocation, so a single free of the result releases
  // both. With idom {-1, 0, 0} the cells total 5: row 0 is 1, 2, -1 and rows 1 and 2 are just -1.
  auto **rows = (int **) malloc_or_exit(((size_t) n + 1) * sizeof(int *) + total * sizeof(int));
  int *cell = (int *) (rows + n + 1);
  for (int i = 0; i < n; i++) {
    rows[i] = cell;
    cell += counts[i] + 1;
    // The counts are reset to serve as fill positions. After the fill each one equals its row's
    // length again, which is where the -1 terminator goes.
    counts[i] = 0;
  }
  for (int i = 0; i < n; i++)
    if (idom[i] >= 0) {
      int p = idom[i];
      rows[p][counts[p]++] = i;
    }
  for (int i = 0; i < n; i++)
    rows[i][counts[i]] = -1;
  free(counts);
  return rows;
}

/* Renaming. */

struct pending_rename {
  // Links the entry first into the list of the current insn and later into the completed list of
  // the block, never both at once.
  pending_rename *next;
  rtx *location;
  rtx old_reg;
  rtx new_reg;
  // The name in force before this definition, put back when the block's dominator subtree is done.
  // For a register that keeps its own number it is replaced by the marker, so that later
  // definitions on other branches can tell the number is taken.
  rtx previous;
  rtx insn;
};

struct rename_state {
  pending_rename *insn_renames;
  pending_rename *done;
  rtx insn;
};

// The name that reaches the current point of the dominator-tree walk. Null means no definition has
// been renamed so far; the marker from no_name_marker means there was one, but it does not reach
// this point. Both make actual_name return null. The array covers original pseudos, so it must not
// be indexed with a generated name.
static rtx *current_ssa_names;         /* per pseudo, from FIRST_VIRTUAL_REGNO */

static rtx current_ssa_name_get(rtx reg)
{
  return current_ssa_names[reg_number(reg) - FIRST_VIRTUAL_REGNO];
}

static void current_ssa_name_set(rtx reg, rtx name)
{
  current_ssa_names[reg_number(reg) - FIRST_VIRTUAL_REGNO] = name;
}

static rtx no_name_marker(void) { return pc_rtx(); }

static void set_ssa_definition(int regno, rtx insn)
{
  // The growth leaves headroom: storing number 100 into a full array of 100 resizes it to 126. The
  // array may move, so the global is reassigned and element addresses must not be kept across a
  // call.
  if ((uint64_t) regno >= ssa_definition->allocated)
    ssa_definition = growable_array_resize(ssa_definition, (uint64_t) regno * 5 / 4 + 1);
  *(rtx *) growable_array_at(ssa_definition, (uint64_t) regno) = insn;
}

// Records a definition without touching the insn or the current name. The uses in the same insn
// must still see the name from before it: in r100 = r100 + 1 the source gets the old name while
// the destination waits for a new one.
static void create_delayed_rename(rename_state *s, rtx *location)
{
  rtx reg = *location;
  if (!convertible_reg_p(reg))
    abort_here("ssa");
  auto *p = (pending_rename *) malloc_or_exit(sizeof(pending_rename));
  p->location = location;
  p->old_reg = reg;
  p->new_reg = nullptr;
  p->previous = current_ssa_name_get(reg);
  p->insn = s->insn;
  p->next = s->insn_renames;
  s->insn_renames = p;
}

static void apply_delayed_renames(rename_state *s)
{
  pending_rename *list = s->insn_renames;
  /* Oldest first, so that the list keeps its order on the front of the
     completed list. */
  pending_rename *reversed = nullptr;
  while (list) {
    pending_rename *next = list->next;
    list->next = reversed;
    reversed = list;
    list = next;
  }
  for (pending_rename *p = reversed; p; p = p->next) {
    // The name must not have changed since the definition was recorded. Two definitions of one
    // register within a single insn would trip this, since applying the first changes the name the
    // second one remembered.
    if (current_ssa_name_get(p->old_reg) != p->previous)
      abort_here("ssa");
    int old = reg_number(p->old_reg);
    /* The register keeps its own number at its first definition in the
       whole walk; a definition in a block the first one does not dominate
       needs a name of its own too. */
    if (!p->previous && !ssa_definition_of((uint64_t) old)) {
      p->new_reg = p->old_reg;
      p->previous = no_name_marker();
    } else {
      p->new_reg = gen_reg_rtx(rtx_mode_of(p->old_reg));
    }
    current_ssa_name_set(p->old_reg, p->new_reg);
    // The definition and the rename record are written for a register that keeps its number as
    // well. The definition is what makes the next one, in whatever block, take a fresh number.
    set_ssa_definition(reg_number(p->new_reg), p->insn);
    ssa_rename_from_add(reg_number(p->new_reg), p->old_reg);
  }
  /* Onto the front of the completed list, most recent first. */
  for (pending_rename *p = reversed; p;) {
    pending_rename *next = p->next;
    p->next = s->done;
    s->done = p;
    p = next;
  }
  s->insn_renames = nullptr;
}

static void rename_insn_1(rtx *loc, rename_state *s);

static void rename_operands(rtx x, rename_state *s)
{
  const char *fmt = rtx_format(rtx_code_of(x));
  for (int i = 0; fmt[i]; i++)
    if (fmt[i] == 'e')
      rename_insn_1(&rtx_op(x, i), s);
    else if (fmt[i] == 'E' || fmt[i] == 'V')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rename_insn_1(&rtx_vec_elt(x, i, j), s);
}

static rtx actual_name(rtx reg)
{
  rtx name = current_ssa_name_get(reg);
  return name && name != no_name_marker() ? name : nullptr;
}

static void rename_insn_1(rtx *loc, rename_state *s)
{
  rtx x = *loc;
  if (!x)
    return;
  switch (rtx_code_of(x)) {
  case SET: {
    rtx *dloc = &set_dest(x);
    rtx d = *dloc;
    // A SUBREG wider than its register writes the whole register, so the inner register is the one
    // defined and its location is the one recorded for renaming.
    if (rtx_code_of(d) == SUBREG && convertible_reg_p(subreg_inner(d))
        && mode_bytes(rtx_mode_of(d)) > mode_bytes(rtx_mode_of(subreg_inner(d)))) {
      dloc = &subreg_inner(d);
      d = *dloc;
    }
    if (convertible_reg_p(d) && (uint32_t) reg_number(d) < (uint32_t) ssa_register_limit) {
      create_delayed_rename(s, dloc);
      rename_insn_1(&set_src(x), s);
      if (dloc != &set_dest(x))
        return;
      return;
    }
    // The destination is not a definition to rename, for instance a memory address or an excluded
    // register. Registers inside it are uses and take their current names like any other operand.
    rename_operands(x, s);
    return;
  }
  // A use is replaced on the spot. If no name reaches this point, the register keeps its original
  // number.
  case REG:
    if (convertible_reg_p(x) && reg_number(x) < ssa_register_limit)
      if (rtx name = actual_name(x)) {
        if (rtx_mode_of(name) != rtx_mode_of(x))
          abort_here("ssa");
        *loc = name;
      }
    return;
  // A clobber of a register takes the current name and does not start a new one.
  case CLOBBER: {
    rtx op = rtx_op(x, 0);
    if (rtx_code_of(op) == REG) {
      if (convertible_reg_p(op) && reg_number(op) < ssa_register_limit)
        if (rtx name = actual_name(op))
          rtx_op(x, 0) = name;
      return;
    }
    rename_operands(x, s);
    return;
  }
  // Phi arguments belong to the ends of the predecessor blocks, so each predecessor fills its own
  // alternative in rename_block. Renaming them here would use the names at the head of this block
  // instead.
  case PHI:
    return;
  default:
    rename_operands(x, s);
    return;
  }
}

static void rename_block(int b, int **children)
{
  basic_block bb = basic_block_at(b);
  rename_state s = {nullptr, nullptr, nullptr};
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn)) {
      s.insn = insn;
      s.insn_renames = nullptr;
      // Pattern and notes are both scanned before the definitions take effect, so uses in either
      // one get the names from before the insn.
      rename_insn_1(&insn_pattern(insn), &s);
      rename_insn_1(&insn_reg_notes(insn), &s);
      apply_delayed_renames(&s);
    }
    if (insn == bb->last_insn)
      break;
  }
  for (edge e = bb->successors; e; e = e->next_succ) {
    if (e->dest_block == exit_block)
      continue;
    for (rtx phi = first_phi_of(e->dest_block); phi; phi = next_phi(phi)) {
      rtx pat = insn_pattern(phi);
      rtx reg = set_dest(pat);
      // The phi may lie in a block whose subtree is already finished, where the destination has
      // been replaced by its new name. The rename record leads back to the original pseudo, which
      // is what the table of current names is indexed by. In a block still being walked the
      // destination still shows the original number.
      if (reg_number(reg) >= ssa_register_limit) {
        reg = ssa_rename_from_find(reg_number(reg));
        if (!reg)
          abort_here("ssa");
      }
      rtx name = current_ssa_name_get(reg);
      // No definition reaches the end of this block, so the edge has no value to supply and its
      // alternative is removed. A phi can thus end with fewer alternatives than its block has
      // predecessors, and readers of phi nodes must accept a missing slot.
      if (!name || name == no_name_marker()) {
        if (!drop_phi_alternative(pat, bb))
          abort_here("ssa");
        continue;
      }
      if (rtx_mode_of(set_dest(pat)) == VOIDmode)
        set_rtx_mode(set_dest(pat), rtx_mode_of(name));
      else if (rtx_mode_of(set_dest(pat)) != rtx_mode_of(name))
        abort_here("ssa");
      rtx *slot = phi_alternative_slot(pat, b);
      if (!slot)
        abort_here("ssa");
      *slot = name;
    }
  }
  // The dominated blocks are walked while this block's names are still in force, so they must come
  // before the restoring loop below.
  for (int *c = children[b]; *c >= 0; c++)
    rename_block(*c, children);
  // The completed list runs from the most recent definition to the oldest, so the names unwind
  // like a stack. If the block defined r100 first as A and then as B, undoing B restores A and
  // undoing A restores what was there on entry. The new registers are written into the insns here
  // as well, after checking that each location still holds the original.
  for (pending_rename *p = s.done; p;) {
    if (*p->location != p->old_reg)
      abort_here("ssa");
    *p->location = p->new_reg;
    current_ssa_name_set(p->old_reg, p->previous);
    pending_rename *next = p->next;
    free(p);
    p = next;
  }
}

/* Defining blocks, iterated frontiers and phi placement. */

struct defining_scan {
  bitvec **defining;
  int block;
  int nregs;
};

static void note_defining_store(rtx dest, rtx, void *data)
{
  auto *s = (defining_scan *) data;
  if (convertible_reg_p(dest) && reg_number(dest) < s->nregs)
    bitvec_set_bit(s->defining[reg_number(dest)], (uint32_t) s->block);
}

// Builds a phi with one alternative per predecessor other than the entry block, each holding pc as
// a placeholder. Predecessors 3 and 5 give [pc, 3, pc, 5]. The destination is the original pseudo;
// rename_block later names it and replaces or drops the placeholders. A block with no such
// predecessor gets no phi.
static void place_phi_node(int regno, basic_block bb)
{
  int n = 0;
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (e->source_block != entry_block)
      n++;
  if (!n)
    return;
  rtx_vector *v = alloc_rtx_vector(2 * n);
  int k = 0;
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    if (e->source_block == entry_block)
      continue;
    v->elem[2 * k] = pc_rtx();
    v->elem[2 * k + 1] = make_shared_const_int(e->source_block->index);
    k++;
  }
  rtx reg = current_emission_state->regno_reg[regno];
  rtx phi = make_rtx_E(PHI, VOIDmode, v);
  rtx before = first_insn_after_basic_block_note(bb);
  // The phi goes in front of the block's first insn after the note, hence ahead of phis placed
  // earlier. When it lands at the very end, last_insn has to move with it, or walks bounded by
  // last_insn would stop short of it.
  rtx after = before ? insn_prev(before) : bb->last_insn;
  rtx insn = emit_insn_following(make_rtx_ee(SET, VOIDmode, reg, phi), after);
  if (after == bb->last_insn)
    bb->last_insn = insn;
}

void convert_to_ssa(void)
{
  if (ssa_form_active)
    abort_here("ssa");
  FILE *dump = dump_stream;
  // Liveness comes first because phi placement below reads live_at_start to skip blocks where the
  // register is dead.
  analyse_register_liveness(current_first_insn(), nullptr, 0);
  int n = n_basic_blocks;
  auto *idom = (int32_t *) malloc_or_exit(((size_t) n + 1) * sizeof(int32_t));
  for (int i = 0; i < n; i++)
    idom[i] = -1;
  build_dominator_info(idom, nullptr, dominance_forward);
  if (dump) {
    fputs(";; Immediate Dominators:\n", dump);
    for (int i = 0; i < n; i++)
      fprintf(dump, ";\t%3d = %3d\n", i, idom[i]);
    fflush(dump);
  }
  int **children = dominator_children(idom, n);
  bitvec **frontiers = bitvec_create_vector((uint32_t) n, (uint32_t) n);
  bitvec *done = bitvec_create((uint32_t) (n ? n : 1));
  bitvec_fill_zero(done);
  if (n)
    build_dominance_frontiers(frontiers, idom, children, 0, done);
  // Blocks that the recursion from block 0 did not reach get an empty frontier, so a definition in
  // one of them asks for no phi nodes.
  for (int i = 0; i < n; i++)
    if (!bitvec_bit_p(done, (uint32_t) i))
      bitvec_fill_zero(frontiers[i]);
  if (dump) {
    bitvec_vector_print(dump, ";; Dominance Frontiers:", "; Basic Block", frontiers,
                        (uint32_t) n);
    fflush(dump);
  }
  ssa_register_limit = reg_number_limit();
  int nregs = ssa_register_limit;
  find_excluded_registers(nregs);
  bitvec **defining = bitvec_create_vector((uint32_t) nregs, (uint32_t) (n ? n : 1));
  bitvec_vector_fill_zero(defining, (uint32_t) nregs);
  for (int b = n - 1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    defining_scan s = {defining, b, nregs};
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn))
        for_each_store(insn_pattern(insn), note_defining_store, &s);
      if (insn == bb->last_insn)
        break;
    }
  }
  bitvec **iterated = bitvec_create_vector((uint32_t) nregs, (uint32_t) (n ? n : 1));
  bitvec *work = bitvec_create((uint32_t) (n ? n : 1));
  long passes = 0;
  // Worklist closure for one register: each block taken from work adds its frontier to iterated,
  // and blocks not yet in iterated go back into work, since a phi is itself a definition. The
  // inner loop runs on a snapshot of the word, so bits added behind it wait for the next pass. The
  // exclusion of known blocks is what ends the loop. A register without definitions still counts
  // one pass.
  for (int r = 0; r < nregs; r++) {
    bitvec_copy(work, defining[r]);
    bitvec_fill_zero(iterated[r]);
    bool changed;
    do {
      changed = false;
      passes++;
      for (uint32_t w = 0; w < work->n_words; w++) {
        uint64_t bits = work->words[w];
        while (bits) {
          uint32_t b = w * 64 + (uint32_t) __builtin_ctzll(bits);
          bits &= bits - 1;
          bitvec_clear_bit(work, b);
          // This must precede the update of iterated below; the other way round, the new blocks
          // would already look known and would not be queued.
          for (uint32_t x = 0; x < frontiers[b]->n_words; x++)
            work->words[x] |= frontiers[b]->words[x] & ~iterated[r]->words[x];
          for (uint32_t x = 0; x < frontiers[b]->n_words; x++)
            iterated[r]->words[x] |= frontiers[b]->words[x];
          changed = true;
        }
      }
    } while (changed);
  }
  if (dump) {
    bitvec_vector_print(dump, ";; Iterated Dominance Frontiers:", "; Register", iterated,
                        (uint32_t) nregs);
    fprintf(dump, "Iterated dominance frontier: %ld passes on %d regs.\n", passes, nregs);
    fflush(dump);
  }
  for (int r = 0; r < nregs; r++) {
    if (!ssa_convertible_regno_p(r) || !current_emission_state->regno_reg[r])
      continue;
    for (int b = 0; b < n; b++)
      if (bitvec_bit_p(iterated[r], (uint32_t) b)
          && bitmap_member_p(basic_block_at(b)->live_at_start, (uint32_t) r))
        place_phi_node(r, basic_block_at(b));
  }
  // These three tables must exist before rename_block runs. The first two outlive this function
  // because convert_from_ssa needs them; the table of current names is dropped right after the
  // walk.
  ssa_definition = growable_array_create((uint64_t) nregs * 3 + 1, sizeof(rtx), "ssa_definition");
  ssa_rename_from = open_hash_create(64, rename_entry_hash, rename_entry_equal, free_rename_entry);
  current_ssa_names = (rtx *) calloc_or_exit((size_t) nregs + 1, sizeof(rtx));
  if (n)
    rename_block(0, children);
  free(current_ssa_names);
  current_ssa_names = nullptr;
  free(frontiers);
  free(defining);
  free(iterated);
  free(work);
  free(done);
  free(children);
  free(idom);
  ssa_form_active = 1;
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 1);
}

/* Conversion out of SSA form. */

static bool hard_base_p(int regno) { return regno < FIRST_VIRTUAL_REGNO; }

// Names clash when exactly one stands for a hard register, or when both stand for different ones.
// Two names based on pseudos do not clash here, even if the pseudos differ, so coalescing may join
// names of unrelated variables.
static int hard_register_bases_clash_p(int r1, int r2)
{
  int b1 = base_register_number(r1), b2 = base_register_number(r2);
  bool h1 = hard_base_p(b1), h2 = hard_base_p(b2);
  return (h1 && h2 && b1 != b2) || (h1 != h2);
}

static int class_of(union_find *p, int r) { return p->elements[r].representative; }

static int make_regs_equivalent_over_bad_edges(basic_block bb, union_find *p)
{
  int changes = 0;
  for (rtx phi = first_phi_of(bb); phi; phi = next_phi(phi)) {
    rtx pat = insn_pattern(phi);
    rtx target = set_dest(pat);
    if (!convertible_reg_p(target))
      abort_here("ssa");
    for (edge e = bb->predecessors; e; e = e->next_pred) {
      // Keeps just abnormal edges whose source has several successors and whose target has several
      // predecessors. A copy fits neither at the end of the source nor at the head of the target,
      // so both names must become one register. They are merged without asking a conflict graph.
      if (!(e->flags & edge_abnormal) || !e->source_block->successors
          || !e->source_block->successors->next_succ || !bb->predecessors->next_pred)
        continue;
      rtx *slot = phi_alternative_slot(pat, e->source_block->index);
      if (!slot)
        continue;
      if (!convertible_reg_p(*slot))
        abort_here("ssa");
      int t = reg_number(target), a = reg_number(*slot);
      if (class_of(p, t) != class_of(p, a)) {
        if (hard_register_bases_clash_p(t, a))
          abort_here("ssa");
        union_find_merge(p, t, a);
        changes++;
      }
    }
  }
  return changes;
}

static void collect_phi_and_copy_registers(bitmap *set)
{
  uint64_t n = ssa_definition->allocated;
  for (uint64_t r = 0; r < n; r++) {
    if (!ssa_convertible_regno_p((int) r))
      continue;
    rtx d = ssa_definition_of(r);
    if (!d || !rtl_insn_code_p(d) || insn_deleted_p(d) || rtx_code_of(insn_pattern(d)) != SET)
      continue;
    rtx src = set_src(insn_pattern(d));
    if (rtx_code_of(src) == REG) {
      bitmap_add_bit(set, (uint32_t) r);
      bitmap_add_bit(set, (uint32_t) reg_number(src));
    } else if (rtx_code_of(src) == PHI) {
      bitmap_add_bit(set, (uint32_t) r);
      for (int i = 0; i < rtx_vec_length(src, 0); i++) {
        rtx v = rtx_vec_elt(src, 0, i);
        // A pc placeholder left over from place_phi_node is neither a register nor a constant and
        // stops the conversion here.
        if (rtx_code_of(v) == REG)
          bitmap_add_bit(set, (uint32_t) reg_number(v));
        else if (rtx_code_of(v) != CONST_INT)
          abort_here("ssa");
      }
    }
  }
}

// Works on the classes, not the names, so a conflict of a member counts against the whole class.
// After a merge the arcs of both old classes are folded into the new representative; without that,
// later joins in the same round would miss conflicts. The result is 1 for a merge and 0 otherwise.
static int join_if_no_conflict(union_find *p, conflict_graph *g, int r1, int r2)
{
  if (!ssa_convertible_regno_p(r1) || !ssa_convertible_regno_p(r2))
    return 0;
  int c1 = class_of(p, r1), c2 = class_of(p, r2);
  if (c1 == c2 || hard_register_bases_clash_p(c1, c2) || conflict_graph_has_arc_p(g, c1, c2))
    return 0;
  union_find_merge(p, c1, c2);
  int c = class_of(p, c1);
  conflict_graph_absorb(g, c, c1);
  conflict_graph_absorb(g, c, c2);
  return 1;
}

static int join_copy_registers(basic_block bb, union_find *p, conflict_graph *g)
{
  int changed = 0;
  for (rtx insn = bb->first_insn; insn && insn != bb->last_insn; insn = insn_next(insn)) {
    if (rtx_code_of(insn) != INSN)
      continue;
    rtx pat = insn_pattern(insn);
    if (rtx_code_of(pat) == SET && rtx_code_of(set_dest(pat)) == REG
        && rtx_code_of(set_src(pat)) == REG
        && rtx_mode_of(set_dest(pat)) == rtx_mode_of(set_src(pat)))
      changed += join_if_no_conflict(p, g, reg_number(set_src(pat)), reg_number(set_dest(pat)));
  }
  return changed;
}

struct join_state {
  union_find *p;
  conflict_graph *g;
  int count;
};

static int join_phi_arg(rtx, int target, int argument, void *data)
{
  auto *s = (join_state *) data;
  s->count += join_if_no_conflict(s->p, s->g, target, argument);
  return 0;
}

static union_find *build_coalesced_partition(void)
{
  union_find *p = union_find_create((int) ssa_definition->allocated);
  // The forced merges come before the first conflict graph, so optional joins are judged against
  // classes that already include them.
  for (int b = n_basic_blocks - 1; b >= 0; b--)
    make_regs_equivalent_over_bad_edges(basic_block_at(b), p);
  bitmap set;
  bitmap_init_head(&set);
  for (;;) {
    // The candidate set and the graph are rebuilt each round from the partition as it now stands.
    // A round without a merge ends the loop, and each merge reduces the number of classes, so it
    // does end.
    bitmap_make_empty(&set);
    collect_phi_and_copy_registers(&set);
    conflict_graph *g = conflict_graph_build(&set, p);
    int changed = 0;
    for (int b = n_basic_blocks - 1; b >= 0; b--) {
      basic_block bb = basic_block_at(b);
      changed += join_copy_registers(bb, p, g);
      join_state s = {p, g, 0};
      visit_successor_phi_args(bb, join_phi_arg, &s);
      changed += s.count;
    }
    conflict_graph_destroy(g);
    if (!changed)
      break;
  }
  bitmap_make_empty(&set);
  return p;
}

/* No two classes become one hard register in one mode. */
struct hard_check_state {
  union_find *p;
  bitvec *classes;
};

static int mark_entry_class(void **slot, void *arg)
{
  auto *s = (hard_check_state *) arg;
  auto *entry = (rename_entry *) *slot;
  int c = class_of(s->p, entry->regno);
  if ((uint32_t) c < s->classes->n_bits)
    bitvec_set_bit(s->classes, (uint32_t) c);
  return 1;
}

static bool partition_hard_registers_ok_p(union_find *p)
{
  uint32_t limit = (uint32_t) reg_number_limit();
  hard_check_state s = {p, bitvec_create(limit ? limit : 1)};
  bitvec_fill_zero(s.classes);
  open_hash_walk(ssa_rename_from, mark_entry_class, &s);
  static bool used[FIRST_VIRTUAL_REGNO][MAX_MACHINE_MODE];
  memset(used, 0, sizeof used);
  bool ok = true;
  for (uint32_t x = 0; x < limit && ok; x++) {
    if (!bitvec_bit_p(s.classes, x))
      continue;
    rtx base = ssa_rename_from_find((int) x);
    if (!base || reg_number(base) >= FIRST_VIRTUAL_REGNO)
      continue;
    bool &mark = used[reg_number(base)][rtx_mode_of(base)];
    if (mark)
      ok = false;
    mark = true;
  }
  free(s.classes);
  return ok;
}

// Replaces each register by the one its class representative stands for. Numbers at or beyond
// p->count lie outside the partition and are left alone. A representative of another mode aborts,
// since the register is swapped in without any conversion.
static void rename_equivalent_regs_in(rtx *loc, union_find *p)
{
  rtx x = *loc;
  if (!x)
    return;
  if (rtx_code_of(x) == REG) {
    int r = reg_number(x);
    if (!ssa_convertible_regno_p(r) || (uint32_t) r >= (uint32_t) p->count)
      return;
    int c = class_of(p, r);
    rtx base = ssa_rename_from_find(c);
    if (base && reg_number(base) < FIRST_VIRTUAL_REGNO) {
      if (reg_number(base) != r)
        *loc = base;
    } else if (c != r) {
      rtx reg = current_emission_state->regno_reg[c];
      if (!reg || rtx_mode_of(reg) != rtx_mode_of(x))
        abort_here("ssa");
      *loc = reg;
    }
    return;
  }
  // Phi arguments keep their SSA names; eliminate_phi maps them through class_register when it
  // builds the copies. The destination of the phi is outside the PHI expression and is renamed
  // here.
  if (rtx_code_of(x) == PHI)
    return;
  const char *fmt = rtx_format(rtx_code_of(x));
  for (int i = 0; fmt[i]; i++)
    if (fmt[i] == 'e')
      rename_equivalent_regs_in(&rtx_op(x, i), p);
    else if (fmt[i] == 'E' || fmt[i] == 'V')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rename_equivalent_regs_in(&rtx_vec_elt(x, i, j), p);
}

static void rename_equivalent_regs(union_find *p)
{
  for (int b = n_basic_blocks - 1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn)) {
        rename_equivalent_regs_in(&insn_pattern(insn), p);
        rename_equivalent_regs_in(&insn_reg_notes(insn), p);
      }
      if (insn == bb->last_insn)
        break;
    }
  }
}

/* The copies of one edge, ordered so that the parallel assignment of the
   phi nodes survives cycles. */
struct elimination_graph {
  int size, count;
  rtx *nodes;
  // For a copy t = r, succ[t] contains r and pred[r] contains t. So succ leads from a target to
  // the value it reads, and pred from a value to the targets that read it.
  bitvec **pred, **succ;
  bitvec *visited;
  int *stack;
  int depth;
};

// One node per register number, so a register that is the source of one copy and the target of
// another joins the two. Without this sharing, chains and cycles would not show in the graph.
static int add_elimination_node(elimination_graph *g, rtx reg)
{
  for (int i = g->count - 1; i >= 0; i--)
    if (reg_number(g->nodes[i]) == reg_number(reg))
      return i;
  g->nodes[g->count] = reg;
  return g->count++;
}

// A node is pushed after the sources it depends on, so popping yields targets before their
// sources. For a = b and b = c, a is popped ahead of b, and a is copied before b is overwritten.
static void order_elimination_nodes(elimination_graph *g, int i)
{
  bitvec_set_bit(g->visited, (uint32_t) i);
  for (int s = 0; s < g->count; s++)
    if (bitvec_bit_p(g->succ[i], (uint32_t) s) && !bitvec_bit_p(g->visited, (uint32_t) s))
      order_elimination_nodes(g, s);
  g->stack[g->depth++] = i;
}

// Walks a cycle against the reads, emitting the deepest copy first: each reader p of t takes t's
// value after p's own old value has been passed on to p's readers.
static void copy_backward(elimination_graph *g, int t)
{
  bitvec_set_bit(g->visited, (uint32_t) t);
  for (int p = 0; p < g->count; p++)
    if (bitvec_bit_p(g->pred[t], (uint32_t) p) && !bitvec_bit_p(g->visited, (uint32_t) p)) {
      copy_backward(g, p);
      emit_move_insn(g->nodes[p], g->nodes[t]);
    }
}

// An unvisited reader of t means t is on a cycle, and its value must survive in u. A reader
// already visited holds a copy of t and can serve as u; otherwise a new register is made. For the
// swap a = b, b = a, starting at b, this emits u = b, b = a, a = u. Outside a cycle t simply takes
// its one source.
static void emit_node_copies(elimination_graph *g, int t)
{
  rtx u = nullptr;
  bool cycle = false;
  for (int p = 0; p < g->count; p++) {
    if (!bitvec_bit_p(g->pred[t], (uint32_t) p))
      continue;
    if (!bitvec_bit_p(g->visited, (uint32_t) p))
      cycle = true;
    else if (!u)
      u = g->nodes[p];
  }
  if (cycle) {
    if (!u) {
      u = gen_reg_rtx(rtx_mode_of(g->nodes[t]));
      emit_move_insn(u, g->nodes[t]);
    }
    for (int p = 0; p < g->count; p++)
      if (bitvec_bit_p(g->pred[t], (uint32_t) p) && !bitvec_bit_p(g->visited, (uint32_t) p)) {
        copy_backward(g, p);
        emit_move_insn(g->nodes[p], u);
      }
    return;
  }
  for (int s = 0; s < g->count; s++)
    if (bitvec_bit_p(g->succ[t], (uint32_t) s)) {
      bitvec_set_bit(g->visited, (uint32_t) t);
      emit_move_insn(g->nodes[t], g->nodes[s]);
      return;
    }
}

static rtx class_register(union_find *p, rtx reg)
{
  int c = class_of(p, reg_number(reg));
  rtx base = ssa_rename_from_find(c);
  if (base && reg_number(base) < FIRST_VIRTUAL_REGNO)
    return base;
  rtx r = current_emission_state->regno_reg[c];
  return r ? r : reg;
}

static void eliminate_phi(edge e, union_find *p)
{
  int count = 0;
  for (rtx phi = first_phi_of(e->dest_block); phi; phi = next_phi(phi))
    count++;
  if (!count)
    return;
  // Each phi adds at most two nodes, its argument and its target, and each node is pushed once, so
  // 2 * count bounds the node array and the stack alike.
  int m = 2 * count;
  elimination_graph g;
  g.size = m;
  g.count = 0;
  g.nodes = (rtx *) malloc_or_exit((size_t) m * sizeof(rtx));
  g.pred = bitvec_create_vector((uint32_t) m, (uint32_t) m);
  g.succ = bitvec_create_vector((uint32_t) m, (uint32_t) m);
  bitvec_vector_fill_zero(g.pred, (uint32_t) m);
  bitvec_vector_fill_zero(g.succ, (uint32_t) m);
  g.visited = bitvec_create((uint32_t) m);
  g.stack = (int *) malloc_or_exit((size_t) m * sizeof(int));
  g.depth = 0;
  for (rtx phi = first_phi_of(e->dest_block); phi; phi = next_phi(phi)) {
    rtx pat = insn_pattern(phi);
    rtx *slot = phi_alternative_slot(pat, e->source_block->index);
    // The alternative may have been dropped during renaming because no value reaches along this
    // edge; then there is nothing to copy.
    if (!slot)
      continue;
    if (rtx_code_of(*slot) != REG || rtx_code_of(set_dest(pat)) != REG)
      abort_here("ssa");
    rtx r = class_register(p, *slot), t = class_register(p, set_dest(pat));
    // Argument and target were coalesced into one register, so the phi needs no copy on this edge.
    if (reg_number(r) == reg_number(t))
      continue;
    int i = add_elimination_node(&g, r);
    int ti = add_elimination_node(&g, t);
    bitvec_set_bit(g.pred[i], (uint32_t) ti);
    bitvec_set_bit(g.succ[ti], (uint32_t) i);
  }
  if (g.count) {
    // The visited set is used twice with different meanings: pushed during ordering, copied during
    // emission. It has to be cleared in between, or the popping loop would skip every node.
    bitvec_fill_zero(g.visited);
    for (int i = 0; i < g.count; i++)
      if (!bitvec_bit_p(g.visited, (uint32_t) i))
        order_elimination_nodes(&g, i);
    bitvec_fill_zero(g.visited);
    begin_sequence();
    while (g.depth) {
      int t = g.stack[--g.depth];
      if (!bitvec_bit_p(g.visited, (uint32_t) t))
        emit_node_copies(&g, t);
    }
    rtx seq = collect_sequence();
    finish_sequence();
    insert_insn_on_edge(seq, e);
    if (dump_stream)
      fprintf(dump_stream, "Emitting copy on edge (%d,%d)\n", e->source_block->index,
              e->dest_block->index);
  }
  free(g.nodes);
  free(g.pred);
  free(g.succ);
  free(g.visited);
  free(g.stack);
}

void convert_from_ssa(void)
{
  analyse_register_liveness(current_first_insn(), nullptr, life_death_notes);
  map_insns_to_blocks(insn_uid_limit());
  union_find *p = build_coalesced_partition();
  if (!partition_hard_registers_ok_p(p))
    abort_here("ssa");
  // Insns are rewritten to class registers before any copies are made, so the copies and the insns
  // that use their results agree on the registers.
  rename_equivalent_regs(p);
  // Edges from the entry block are left out, as place_phi_node gave them no alternatives.
  for (int b = n_basic_blocks - 1; b >= 0; b--)
    for (edge e = basic_block_at(b)->predecessors; e; e = e->next_pred)
      if (e->source_block != entry_block)
        eliminate_phi(e, p);
  union_find_destroy(p);
  // Phi nodes can go now that the copies for each edge have been built from them. Notes are
  // stepped over, and the first real insn that is not a phi ends the search. The successor is
  // fetched before the deletion, and last_insn is moved back if the block ends in a phi.
  for (int b = n_basic_blocks - 1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    for (rtx insn = bb->first_insn; insn;) {
      rtx next = insn == bb->last_insn ? nullptr : insn_next(insn);
      if (phi_node_p(insn)) {
        if (insn == bb->last_insn)
          bb->last_insn = insn_prev(insn);
        delete_insn(insn);
      } else if (rtl_insn_code_p(insn)) {
        break;
      }
      insn = next;
    }
  }
  flush_pending_edge_insns();
  ssa_form_active = 0;
  survey_death_notes(nullptr, 1);
  free(ssa_definition);
  ssa_definition = nullptr;
  // The rename records were needed up to here by class_register and the coalescing code. Clearing
  // them, along with the definitions and the excluded set, lets convert_to_ssa build fresh tables
  // next time.
  ssa_rename_from_clear();
  if (ssa_excluded_ready)
    bitmap_make_empty(&ssa_excluded);
  ssa_excluded_ready = false;
}
