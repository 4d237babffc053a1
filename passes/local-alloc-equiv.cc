/* passes/local-alloc-equiv.cc: register equivalences before local
   allocation: REG_EQUIV notes for pseudos that equal a constant or an
   unchanging memory location all their life, and the substitution or
   moving of single-use settings. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <string.h>

int recorded_label_ref;

namespace {

struct register_equivalence {
  int8_t replaceable;
  rtx equivalent_value;
  rtx *source_slot;
  int32_t loop_depth;
  rtx initialising_insns;       /* INSN_LIST; the shared zero: none possible */
};

/* The table is kept from function to function while it is small (a
   larger one is freed at the end, so that the memory kept between
   functions stays small), and all zero between runs: an entry is written
   only once its list of initialising insns is set, and the numbers of the
   entries so written are listed, to be cleared at the end. */
constexpr size_t EQUIVALENCES_KEPT = 1024;
register_equivalence *equivalences;
int equivalence_count;
size_t equivalence_capacity;
int *written_equivalences;
int written_count;

/* Sets E's list of initialising insns to LIST, listing E as written. */
void set_initialising_insns(register_equivalence *e, rtx list)
{
  if (!e->initialising_insns)
    written_equivalences[written_count++] = (int) (e - equivalences);
  e->initialising_insns = list;
}

/* Makes the table ready for COUNT registers, all zero. */
void prepare_equivalences(int count)
{
  equivalence_count = count;
  if ((size_t) count + 1 > equivalence_capacity) {
    free(equivalences);
    free(written_equivalences);
    equivalence_capacity =
        (size_t) count + 1 > EQUIVALENCES_KEPT ? (size_t) count + 1 : EQUIVALENCES_KEPT;
    equivalences =
        (register_equivalence *) calloc_or_exit(equivalence_capacity, sizeof *equivalences);
    written_equivalences =
        (int *) malloc_or_exit(equivalence_capacity * sizeof *written_equivalences);
  }
  written_count = 0;
}

/* Clears the entries written, leaving the whole table zero. */
void clear_equivalences(void)
{
  equivalence_count = 0;
  if (equivalence_capacity > EQUIVALENCES_KEPT) {
    free(equivalences);
    free(written_equivalences);
    equivalences = nullptr;
    written_equivalences = nullptr;
    equivalence_capacity = 0;
    return;
  }
  for (int i = 0; i < written_count; i++)
    equivalences[written_equivalences[i]] = register_equivalence{};
  written_count = 0;
#if ZORB_CHECKING
  for (size_t r = 0; r < equivalence_capacity; r++) {
    const register_equivalence &e = equivalences[r];
    if (e.replaceable || e.equivalent_value || e.source_slot || e.loop_depth
        || e.initialising_insns)
      abort_here("local-alloc");
  }
#endif
}
/* The alias tables are set up on the first question of the walk that
   needs them (many functions ask none).  The set-up reads the insns'
   REG_EQUAL and REG_EQUIV notes, which the walk changes: until the tables
   are set up, each insn's note list is saved before the walk first changes
   it (the nodes, in order, with their kinds and data), and the set-up is
   run with the saved lists put back, so that it sees the chain as it was
   when the walk began (nothing else the set-up reads changes in the walk,
   and no collection runs in it, so the saved nodes stay alive). */
bool alias_tables_ready;
struct saved_note {
  rtx node;
  rtx value;
  uint8_t kind;
};
struct saved_note_list {
  rtx insn;
  int first, count; /* in saved_notes */
};
/* Kept from function to function while small (see forget_saved_notes). */
constexpr uint64_t SAVED_NOTES_KEPT = 1024;
growable_array *saved_notes, *saved_lists;

saved_note_list *saved_list_at(uint64_t i)
{
  return (saved_note_list *) growable_array_at(saved_lists, i);
}

/* Appends INSN's note list as it is now to the saved lists. */
void append_note_list(rtx insn)
{
  if (!saved_notes) {
    saved_notes = growable_array_create(SAVED_NOTES_KEPT, sizeof(saved_note), "saved_notes");
    saved_lists = growable_array_create(SAVED_NOTES_KEPT, sizeof(saved_note_list), "saved_lists");
  }
  saved_note_list l = {insn, (int) saved_notes->in_use, 0};
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note), l.count++) {
    saved_note n = {note, list_value(note), note->mode};
    growable_array_push(&saved_notes, &n);
  }
  growable_array_push(&saved_lists, &l);
}

/* Called before the walk changes INSN's notes.  An insn saved twice is
   put back from its first list last, which is the one the walk began
   with. */
void save_notes_before_change(rtx insn)
{
  if (!alias_tables_ready)
    append_note_list(insn);
}

/* Makes the note list of INSN the one saved as L. */
void install_note_list(const saved_note_list &l)
{
  rtx *link = &insn_reg_notes(l.insn);
  for (int i = l.first; i < l.first + l.count; i++) {
    saved_note &n = *(saved_note *) growable_array_at(saved_notes, (uint64_t) i);
    n.node->mode = n.kind;
    list_value(n.node) = n.value;
    *link = n.node;
    link = &list_next(n.node);
  }
  *link = nullptr;
}

/* Empties the saved lists; storage grown large is freed, so that the
   memory kept between functions stays small. */
void forget_saved_notes(void)
{
  if (!saved_notes)
    return;
  saved_notes->in_use = saved_lists->in_use = 0;
  if (saved_notes->allocated > SAVED_NOTES_KEPT || saved_lists->allocated > SAVED_NOTES_KEPT) {
    free(saved_notes);
    free(saved_lists);
    saved_notes = saved_lists = nullptr;
  }
}

#if ZORB_CHECKING
/* The tables set up when the walk began, to be compared with the ones set
   up on demand. */
rtx *eager_known_value, *eager_base_value;
unsigned char *eager_known_equiv;
int eager_known_size, eager_base_size;

bool same_table_entry(rtx a, rtx b)
{
  return a == b || (a && b && rtx_equal_p(a, b));
}

void set_up_eager_copy(void)
{
  alias_tables_setup();
  eager_known_size = register_known_value_size;
  eager_base_size = base_value_size;
  eager_known_value = (rtx *) malloc_or_exit((size_t) eager_known_size * sizeof(rtx) + 1);
  eager_known_equiv = (unsigned char *) malloc_or_exit((size_t) eager_known_size + 1);
  eager_base_value = (rtx *) malloc_or_exit((size_t) eager_base_size * sizeof(rtx) + 1);
  if (eager_known_size) {
    memcpy(eager_known_value, register_known_value, (size_t) eager_known_size * sizeof(rtx));
    memcpy(eager_known_equiv, register_known_equiv, (size_t) eager_known_size);
  }
  if (eager_base_size)
    memcpy(eager_base_value, register_base_value, (size_t) eager_base_size * sizeof(rtx));
  alias_tables_release();
}

void compare_with_eager_copy(void)
{
  if (eager_known_size != register_known_value_size || eager_base_size != base_value_size)
    abort_here("local-alloc");
  for (int r = 0; r < eager_known_size; r++)
    if (!same_table_entry(eager_known_value[r], register_known_value[r])
        || eager_known_equiv[r] != register_known_equiv[r])
      abort_here("local-alloc");
  for (int r = 0; r < eager_base_size; r++)
    if (!same_table_entry(eager_base_value[r], register_base_value[r]))
      abort_here("local-alloc");
}

void free_eager_copy(void)
{
  free(eager_known_value);
  free(eager_known_equiv);
  free(eager_base_value);
  eager_known_value = eager_base_value = nullptr;
  eager_known_equiv = nullptr;
}
#endif

/* Sets up the alias tables, over the chain as it was when the walk
   began. */
void set_up_alias_tables_now(void)
{
  alias_tables_ready = true;
  uint64_t lists = saved_lists ? saved_lists->in_use : 0;
  for (uint64_t i = 0; i < lists; i++)
    append_note_list(saved_list_at(i)->insn);
  for (uint64_t i = lists; i-- > 0;)
    install_note_list(*saved_list_at(i));
  alias_tables_setup();
  for (uint64_t i = lists; i < 2 * lists; i++)
    install_note_list(*saved_list_at(i));
  forget_saved_notes();
#if ZORB_CHECKING
  compare_with_eager_copy();
#endif
}

/* read_after_write_conflict_p (MEM, VOIDmode, X, rtx_not_invariant_p),
   setting up the alias tables first when the question needs them. */
bool equiv_memory_conflict_p(rtx mem, rtx x)
{
  int answer = read_after_write_by_flags_p(mem, x);
  if (answer >= 0)
    return answer != 0;
  if (!alias_tables_ready)
    set_up_alias_tables_now();
  return read_after_write_by_addresses_p(mem, VOIDmode, x, rtx_not_invariant_p) != 0;
}

int replaceable_count; /* equivalences marked replaceable */
rtx memory_under_test;
bool memory_modified;

/* The shared zero (what make_shared_const_int (0) gives), read without a
   call: it is compared with an entry's list at nearly every insn. */
rtx no_equivalence_mark()
{
  return const0_rtx();
}

register_equivalence *equiv_of(int regno)
{
  return regno >= 0 && regno < equivalence_count ? &equivalences[regno] : nullptr;
}

bool constant_code(rtx_code c)
{
  return c == LABEL_REF || c == SYMBOL_REF || c == CONST_INT || c == CONST_DOUBLE ||
         c == CONST_VECTOR || c == CONST || c == HIGH || c == CONSTANT_P_RTX;
}

/* In line in the walk of a block, like cancel_stores: most insns call
   one or the other. */
__attribute__((always_inline)) inline void cancel_equivalence(rtx dest, rtx, void *)
{
  if (dest->code != REG)
    return;
  register_equivalence *e = equiv_of(reg_number(dest));
  if (!e || e->initialising_insns == no_equivalence_mark())
    return;
  for (rtx list = e->initialising_insns; list; list = list_next(list)) {
    rtx note = lookup_insn_note(list_value(list), REG_EQUIV, nullptr);
    if (note) {
      save_notes_before_change(list_value(list));
      remove_note(list_value(list), note);
    }
  }
  set_initialising_insns(e, no_equivalence_mark());
  e->equivalent_value = nullptr;
}

/* The numbers of the registers that the address of memory_under_test
   names, as one range [first, end), found when the address is made of
   registers, constants and sums, products and differences of them; empty
   when it names none.  A register outside the range (and no virtual one,
   which overlaps the frame's registers) cannot overlap the memory: the
   stores and notes met while the memory is tested nearly all name one. */
bool memory_registers_known;
int memory_registers_first, memory_registers_end;

bool note_address_registers(rtx x)
{
  switch (x->code) {
  case REG: {
    int r = reg_number(x);
    int end = r + register_extent(r, rtx_mode_of(x));
    memory_registers_first = r < memory_registers_first ? r : memory_registers_first;
    memory_registers_end = end > memory_registers_end ? end : memory_registers_end;
    return true;
  }
  case PLUS:
  case MINUS:
  case MULT: return note_address_registers(rtx_op(x, 0)) && note_address_registers(rtx_op(x, 1));
  case CONST: return note_address_registers(rtx_op(x, 0));
  case CONST_INT:
  case SYMBOL_REF:
  case LABEL_REF: return true;
  default: return false;
  }
}

void find_memory_registers(rtx memory)
{
  rtx a = mem_address(memory);
  /* The address of nearly every memory tested, a register plus a
     constant (a frame slot), gives its range without the walk. */
  if (a->code == PLUS && rtx_op(a, 0)->code == REG && rtx_op(a, 1)->code == CONST_INT) {
    rtx reg = rtx_op(a, 0);
    int r = reg_number(reg);
    memory_registers_first = r;
    memory_registers_end = r + register_extent(r, rtx_mode_of(reg));
    memory_registers_known = true;
#if ZORB_CHECKING
    int first = memory_registers_first, end = memory_registers_end;
    memory_registers_first = INT32_MAX;
    memory_registers_end = INT32_MIN;
    if (!note_address_registers(a) || memory_registers_first != first
        || memory_registers_end != end)
      abort_here("local-alloc");
#endif
    return;
  }
  memory_registers_first = INT32_MAX;
  memory_registers_end = INT32_MIN;
  memory_registers_known = note_address_registers(a);
}

/* reg_overlap_mentioned_p (REG, memory_under_test), with the range
   looked at first. */
bool overlaps_memory_under_test(rtx reg)
{
  int first = reg_number(reg);
  if (memory_registers_known && (first < FIRST_VIRTUAL_REGNO || first > LAST_VIRTUAL_REGNO)) {
    int end = first + register_extent(first, rtx_mode_of(reg));
    bool outside = end <= memory_registers_first || first >= memory_registers_end;
#if ZORB_CHECKING
    if (outside && reg_overlap_mentioned_p(reg, memory_under_test))
      abort_here("local-alloc");
#endif
    if (outside)
      return false;
  }
  return reg_overlap_mentioned_p(reg, memory_under_test);
}

void note_store_into_equiv_memory(rtx dest, rtx, void *)
{
  /* Once a store of the insn has changed the memory, the others need
     not be asked about. */
  if (memory_modified)
    return;
  if ((dest->code == REG && overlaps_memory_under_test(dest))
      || (dest->code == MEM && equiv_memory_conflict_p(dest, memory_under_test)))
    memory_modified = true;
}

/* Whether MEMORY holds REG's value from START until REG dies. */
bool equiv_memory_valid_p(rtx start, rtx reg, rtx memory)
{
  find_memory_registers(memory);
  /* An address made of registers, constants and their sums, products
     and differences (what the range is found for) has no side effects,
     so neither has the memory unless it is volatile: the general test is
     wanted only for other addresses. */
  bool plain = memory_registers_known && !memory->volatil;
#if ZORB_CHECKING
  if (plain && has_side_effects_p(memory))
    abort_here("local-alloc");
#endif
  if (!plain && has_side_effects_p(memory))
    return false;
  memory_under_test = memory;
  memory_modified = false;
  int regno = reg_number(reg);
  for (rtx insn = start; insn && !memory_modified; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    /* lookup_regno_note (insn, REG_DEAD, regno), in one walk of the
       notes that also finds whether the walk of them below is wanted:
       whether any REG_INC or REG_DEAD note names a register. */
    bool register_notes = false;
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
      rtx datum = list_value(note);
      int kind = note_kind_of_list(note);
      if (kind != REG_DEAD && kind != REG_INC)
        continue;
      if (!datum || datum->code != REG)
        continue;
      register_notes = true;
      if (kind == REG_DEAD && regno >= reg_number(datum)
          && regno < reg_number(datum) + register_extent(reg_number(datum), rtx_mode_of(datum))) {
#if ZORB_CHECKING
        if (!lookup_regno_note(insn, REG_DEAD, regno))
          abort_here("local-alloc");
#endif
        return true;
      }
    }
#if ZORB_CHECKING
    if (lookup_regno_note(insn, REG_DEAD, regno))
      abort_here("local-alloc");
#endif
    if (insn->code == CALL_INSN && !memory->unchanging && !insn->unchanging)
      return false;
    for_each_store_direct(insn_pattern(insn), note_store_into_equiv_memory, nullptr);
    if (register_notes)
      for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
        if ((note_kind_of_list(note) == REG_INC || note_kind_of_list(note) == REG_DEAD)
            && list_value(note)->code == REG && overlaps_memory_under_test(list_value(note)))
          return false;
  }
  return false;
}

bool init_value_varies_p(rtx x)
{
  switch (x->code) {
  case REG: {
    register_equivalence *e = equiv_of(reg_number(x));
    if (e && e->replaceable)
      return false;
    return rtx_not_invariant_p(x, 0) != 0;
  }
  case MEM:
    return !(x->unchanging && !init_value_varies_p(mem_address(x)));
  case QUEUED:
    return true;
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case LABEL_REF:
    return false;
  case ASM_OPERANDS:
    if (x->volatil)
      return true;
    break;
  default:
    break;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && init_value_varies_p(rtx_op(x, i)))
      return true;
    if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (init_value_varies_p(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

bool init_movable_p(rtx x, int regno)
{
  switch (x->code) {
  case SET:
    return init_movable_p(set_src(x), regno);
  case UNSPEC_VOLATILE: case CLOBBER: case CC0: case PRE_DEC: case PRE_INC: case POST_DEC:
  case POST_INC: case PRE_MODIFY: case POST_MODIFY:
    return false;
  case REG: {
    register_equivalence *e = equiv_of(reg_number(x)), *r = equiv_of(regno);
    if (e && e->replaceable && r && e->loop_depth >= r->loop_depth)
      return true;
    return reg_number(x) < (int) register_info_count && reg_info(reg_number(x))->block < 0 &&
           !rtx_not_invariant_p(x, 0);
  }
  case ASM_OPERANDS:
    if (x->volatil)
      return false;
    break;
  default:
    break;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && !init_movable_p(rtx_op(x, i), regno))
      return false;
    if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (!init_movable_p(rtx_vec_elt(x, i, j), regno))
          return false;
  }
  return true;
}

bool mentions_replaceable_reg_p(rtx x)
{
  if (constant_code((rtx_code) x->code) || x->code == PC || x->code == CC0)
    return false;
  if (x->code == REG) {
    register_equivalence *e = equiv_of(reg_number(x));
    return e && e->replaceable;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && mentions_replaceable_reg_p(rtx_op(x, i)))
      return true;
    if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (mentions_replaceable_reg_p(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

bool memory_referenced_in_p(rtx memory, rtx x)
{
  switch (x->code) {
  case SET:
    if (set_dest(x)->code == MEM && memory_referenced_in_p(memory, mem_address(set_dest(x))))
      return true;
    return memory_referenced_in_p(memory, set_src(x));
  case REG: {
    register_equivalence *e = equiv_of(reg_number(x));
    return e && e->equivalent_value && memory_referenced_in_p(memory, e->equivalent_value);
  }
  case LO_SUM: case PC: case CC0:
    return false;
  case MEM:
    if (equiv_memory_conflict_p(memory, x))
      return true;
    break;
  default:
    if (constant_code((rtx_code) x->code))
      return false;
    break;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && memory_referenced_in_p(memory, rtx_op(x, i)))
      return true;
    if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (memory_referenced_in_p(memory, rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

bool memory_used_between_p(rtx memory, rtx start, rtx end)
{
  for (rtx insn = insn_next(start); insn; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn) && memory_referenced_in_p(memory, insn_pattern(insn)))
      return true;
    if (insn == end)
      break;
  }
  return false;
}

bool label_reference_value_p(rtx v)
{
  return v->code == LABEL_REF ||
         (v->code == CONST && rtx_op(v, 0)->code == PLUS && rtx_op(rtx_op(v, 0), 0)->code == LABEL_REF);
}

bool pseudo_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

__attribute__((always_inline)) inline void cancel_stores(rtx pattern)
{
  for_each_store_direct(pattern, cancel_equivalence, nullptr);
}

/* A store of a block-local pseudo set once into memory: the memory may
   become its equivalence. */
void note_store_of_pseudo(rtx insn, rtx set)
{
  rtx dest = set_dest(set), src = set_src(set);
  if (dest->code != MEM || !pseudo_p(src))
    return;
  int p = reg_number(src);
  register_equivalence *e = equiv_of(p);
  reg_info_record *info = reg_info(p);
  if (!e || info->block < 0 || info->set_count != 1 || !e->initialising_insns ||
      e->initialising_insns == no_equivalence_mark())
    return;
  rtx first = list_value(e->initialising_insns);
  if (lookup_insn_note(first, REG_EQUIV, nullptr) || mentions_replaceable_reg_p(mem_address(dest)))
    return;
  if (equiv_memory_valid_p(first, src, dest) && !memory_used_between_p(dest, first, insn)) {
    save_notes_before_change(first);
    insn_reg_notes(first) = new_expr_list_node(REG_EQUIV, dest, insn_reg_notes(first));
  }
}

bool single_register_class(reg_class c)
{
  return c == AREG || c == DREG || c == CREG || c == BREG || c == SIREG || c == DIREG ||
         c == AD_REGS;
}

void scan_setting_insn(rtx insn, int loop_depth)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_INC)
      cancel_equivalence(list_value(note), nullptr, nullptr);
  rtx pattern = insn_pattern(insn);
  /* single_set_of, whose answer for a SET is the SET itself. */
  rtx set = pattern->code == SET ? pattern : single_set_of(insn);
  if (!set) {
    cancel_stores(pattern);
    return;
  }
  if (pattern->code == PARALLEL)
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
      if (rtx_vec_elt(pattern, 0, i) != set)
        cancel_stores(rtx_vec_elt(pattern, 0, i));
  note_store_of_pseudo(insn, set);
  rtx dest = set_dest(set), src = set_src(set);
  register_equivalence *e = dest->code == REG ? equiv_of(reg_number(dest)) : nullptr;
  if (!pseudo_p(dest) || !e || e->initialising_insns == no_equivalence_mark() ||
      (src->code == MEM && single_register_class(pseudo_first_choice_class(reg_number(dest))))) {
    cancel_stores(set);
    return;
  }
  int d = reg_number(dest);
  reg_info_record *info = reg_info(d);
  rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
  if (!note && !rtx_not_invariant_p(src, 0)) {
    save_notes_before_change(insn);
    note = set_unique_reg_note(insn, REG_EQUAL, src);
  }
  if (note && list_value(note)->code == EXPR_LIST)
    note = nullptr;
  bool note_invariant = note && !rtx_not_invariant_p(list_value(note), 0);
  if (!(info->set_count == 1 ||
        (note_invariant && (!e->equivalent_value || rtx_equal_p(e->equivalent_value, list_value(note)))))) {
    cancel_equivalence(dest, nullptr, nullptr);
    return;
  }
  set_initialising_insns(e, make_rtx_ue(INSN_LIST, VOIDmode, insn, e->initialising_insns));
  if (note_invariant) {
    save_notes_before_change(insn);
    note->mode = REG_EQUIV;
  }
  rtx equiv = lookup_insn_note(insn, REG_EQUIV, nullptr);
  if (!equiv && info->block >= 0 && src->code == MEM && equiv_memory_valid_p(insn, dest, src)) {
    save_notes_before_change(insn);
    equiv = set_unique_reg_note(insn, REG_EQUIV, src);
  }
  if (!equiv)
    return;
  rtx value = list_value(equiv);
  if (label_reference_value_p(value))
    recorded_label_ref = 1;
  e->equivalent_value = value;
  e->source_slot = &set_src(set);
  e->loop_depth = loop_depth;
  if (info->live_length >= 0 && optimization_level) {
    /* A 32-bit count doubled by each setting insn: past its range it
       wraps (and, negative, is doubled no more) instead of overflowing. */
    info->live_length = (int) ((uint32_t) info->live_length * 2u);
    if (info->ref_count == 2 && (rtx_equal_p(value, src) || !init_value_varies_p(src))
        && insn->code == INSN && init_movable_p(pattern, d)) {
      e->replaceable = 1;
      replaceable_count++;
    }
  }
}

/* Removes INSN's death note for REGNO and lowers its death count. */
void remove_death_note(int regno, rtx insn)
{
  rtx note = lookup_regno_note(insn, REG_DEAD, regno);
  if (!note)
    return;
  remove_note(insn, note);
  reg_info(regno)->death_count--;
}

/* Whether X mentions a pseudo that lives in one block other than BLOCK:
   substituting X there, or moving its insn there, would carry that
   pseudo's use out of the block local allocation gives it. */
bool mentions_register_local_elsewhere(rtx x, int block)
{
  if (x->code == REG) {
    int regno = reg_number(x);
    if (regno < FIRST_PSEUDO_REGISTER)
      return false;
    int home = reg_info(regno)->block;
    return home >= 0 && home != block;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && mentions_register_local_elsewhere(rtx_op(x, i), block))
      return true;
    if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (mentions_register_local_elsewhere(rtx_vec_elt(x, i, j), block))
          return true;
  }
  return false;
}

/* Whether X names a pseudo register. */
static bool mentions_pseudo_p(rtx x)
{
  if (x->code == REG)
    return reg_number(x) >= FIRST_PSEUDO_REGISTER;
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && mentions_pseudo_p(rtx_op(x, i)))
      return true;
    if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (mentions_pseudo_p(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

/* Whether INSN follows SETTING in one straight run with no call between.
   Only then can a source that reads pseudos be carried down to INSN: the
   pseudos' lives grow by that run alone, which the death notes moved with
   it describe, while their call counts and the blocks' live sets stay
   right.  Carried further, a pseudo would live across calls and blocks the
   allocators were never told of (and could be given a register a call
   clobbers). */
static bool straight_run_without_call_p(rtx setting, rtx insn)
{
  for (rtx p = insn_next(setting); p; p = insn_next(p)) {
    if (p == insn)
      return true;
    if (p->code == CALL_INSN || p->code == JUMP_INSN || p->code == CODE_LABEL || p->code == BARRIER)
      return false;
  }
  return false;
}

/* The single use INSN of replaceable R in block BB: substitute or move. */
void replace_or_move(int r, rtx insn, basic_block bb, register_set moved, int *moved_count)
{
  register_equivalence *e = &equivalences[r];
  if (!e->initialising_insns || e->initialising_insns == no_equivalence_mark() ||
      list_next(e->initialising_insns))
    abort_with_location("local-alloc", 1078, "update_equiv_regs");
  rtx setting = list_value(e->initialising_insns);
  if (insn_can_throw_locally(setting) || mentions_register_local_elsewhere(*e->source_slot, bb->index))
    return;
  if (mentions_pseudo_p(*e->source_slot) && !straight_run_without_call_p(setting, insn))
    return;
  rtx reg = current_emission_state->regno_reg[r];
  if (asm_operand_count(insn_pattern(setting)) < 0 &&
      replace_in_insn_validated(reg, *e->source_slot, insn)) {
    rtx *tail = &insn_reg_notes(insn);
    while (*tail)
      tail = &list_next(*tail);
    for (rtx *p = &insn_reg_notes(setting); *p;) {
      if (note_kind_of_list(*p) == REG_DEAD) {
        rtx note = *p;
        *p = list_next(note);
        list_next(note) = nullptr;
        *tail = note;
        tail = &list_next(note);
      } else {
        p = &list_next(*p);
      }
    }
    remove_death_note(r, insn);
    reg_info(r)->ref_count = 0;
    reg_info(r)->frequency = 0;
    delete_insn(setting);
    e->initialising_insns = nullptr;
    return;
  }
  if (insn_prev(insn) == setting)
    return;
  rtx copy = emit_insn_preceding(insn_pattern(setting), insn);
  insn_reg_notes(copy) = insn_reg_notes(setting);
  insn_icode(copy) = insn_icode(setting);
  delete_insn(setting);
  list_value(e->initialising_insns) = copy;
  reg_info_record *info = reg_info(r);
  info->block = bb->index;
  info->calls_crossed = 0;
  info->live_length = 2;
  if (bb->first_insn == insn)
    bb->first_insn = copy;
  bitmap_add_bit(moved, (uint32_t) r);
  (*moved_count)++;
}

/* The insn whose notes the walk reads in place of INSN: INSN itself, or,
   when INSN is a setting deleted by a move after the walk took it as the
   next insn, the copy left before the use, which holds the same pattern
   and notes (null when INSN was deleted for good). */
rtx live_insn_for_notes(rtx insn)
{
  if (!insn_deleted_p(insn))
    return insn;
  rtx set = single_set_of(insn);
  if (!set || set_dest(set)->code != REG)
    return nullptr;
  register_equivalence *e = equiv_of(reg_number(set_dest(set)));
  if (!e || !e->initialising_insns || e->initialising_insns == no_equivalence_mark())
    return nullptr;
  rtx copy = list_value(e->initialising_insns);
  return copy != insn && !insn_deleted_p(copy) ? copy : nullptr;
}

void clear_moved_from_live_sets(register_set moved, int moved_count)
{
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    register_set sets[2] = { bb->live_at_start, bb->live_at_end };
    for (register_set s : sets) {
      if (!s)
        continue;
      if (moved_count > 8) {
        bitmap_operation(s, s, moved, BITMAP_AND_NOT);
        continue;
      }
      bitmap_iterator it;
      uint32_t r;
      for (bitmap_iter_init(&it, moved, 0); bitmap_iter_next(&it, &r);)
        bitmap_remove_bit(s, r);
    }
  }
}

} // namespace

bool invariant_in_function_p(rtx x)
{
  if (constant_code((rtx_code) x->code))
    return true;
  if (x == frame_pointer_rtx() || x == arg_pointer_rtx())
    return true;
  return x->code == PLUS && (rtx_op(x, 0) == frame_pointer_rtx() || rtx_op(x, 0) == arg_pointer_rtx()) &&
         constant_code((rtx_code) rtx_op(x, 1)->code);
}

void begin_equiv_regs(void)
{
  prepare_equivalences(reg_number_limit());
#if ZORB_CHECKING
  if (no_equivalence_mark() != make_shared_const_int(0))
    abort_here("local-alloc");
#endif
  replaceable_count = 0;
  if (!argument_registers) /* start-up has not made them yet */
    alias_analysis_init_once();
#if ZORB_CHECKING
  set_up_eager_copy();
#endif
  alias_tables_ready = false;
}

/* Not in line in update_equiv_regs: the walk of a block is then made in
   one place, with the scan of an insn in line in it. */
__attribute__((noinline)) void scan_equiv_block(int b)
{
  basic_block bb = basic_block_at(b);
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn))
      scan_setting_insn(insn, bb->loop_depth);
    if (insn == bb->last_insn)
      break;
  }
}

void finish_equiv_regs(bool allocated)
{
#if ZORB_CHECKING
  if (allocated && replaceable_count)
    abort_here("local-alloc");
#else
  (void) allocated;
#endif
  /* The walk below asks the tables nothing, and saves no notes. */
  bool tables_set_up = alias_tables_ready;
  alias_tables_ready = true;
  forget_saved_notes();
#if ZORB_CHECKING
  free_eager_copy();
#endif
  /* The single uses of replaceable pseudos (none without optimisation). */
  bitmap moved_head;
  register_set moved = bitmap_init_head(&moved_head);
  int moved_count = 0;
  for (int b = replaceable_count ? n_basic_blocks - 1 : -1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    for (rtx insn = bb->last_insn;; ) {
      rtx previous = insn == bb->first_insn ? nullptr : insn_prev(insn);
      rtx use = live_insn_for_notes(insn);
      if (use && rtl_insn_code_p(use))
        for (rtx note = insn_reg_notes(use); note;) {
          rtx next = list_next(note);
          rtx datum = list_value(note);
          if (note_kind_of_list(note) == REG_DEAD && datum->code == REG) {
            register_equivalence *e = equiv_of(reg_number(datum));
            if (e && e->replaceable && e->loop_depth >= bb->loop_depth
                && rtx_mentioned_in_p(datum, insn_pattern(use)))
              replace_or_move(reg_number(datum), use, bb, moved, &moved_count);
          }
          note = next;
        }
      if (!previous)
        break;
      insn = previous;
    }
  }
  if (moved_count)
    clear_moved_from_live_sets(moved, moved_count);
  if (tables_set_up)
    alias_tables_release();
  bitmap_make_empty(moved);
  clear_equivalences();
}

void update_equiv_regs(void)
{
  begin_equiv_regs();
  for (int b = 0; b < n_basic_blocks; b++)
    scan_equiv_block(b);
  finish_equiv_regs(false);
}
