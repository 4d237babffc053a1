/* passes/alias-base.cc: the per-function alias tables: each register's
   known value and base value, the base term of an address, the canonical
   form of addresses and their equality, and the local-only-function test. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <algorithm>
#include <string.h>

rtx *register_known_value;
int register_known_value_size;
unsigned char *register_known_equiv;
rtx *register_base_value;
int base_value_size;
rtx *alias_invariant;
int copying_arguments;
hard_reg_set argument_registers;

/* Scratch of one setup pass. */
static rtx *new_base_value;
static unsigned char *register_seen;
static int unique_base_counter;
/* What a setup pass read, per register: its base value (of the pass
   before) and its known value; and whether a known value read was
   written again after. */
static unsigned char *base_value_read;
static unsigned char *known_value_read;
static bool known_value_rewritten;
/* Per register, while a pass walks the chain: the STORE_ flags below,
   and whether its base changed at the end of the pass. */
static unsigned char *store_state;
static unsigned char *base_changed;
enum {
  STORE_LOGGED = 1,  /* a record_set call of it is logged */
  STORE_DIRTY = 2,   /* one of those read a changed base */
  STORE_REPLAYED = 4 /* next_pass_unchanged_p has started it again */
};
/* The record_set calls of the pass that read a base of the table of the
   pass before, and every call after them of the same register, with
   the register's base and seen flag before the call.  BASE_READS holds
   the registers read, those of entry I from entry I - 1's READS_END (or
   0) to its own. */
struct logged_store {
  rtx dest, store, base_before;
  int32_t reads_end;
  bool seen_before;
  bool copying; /* made while the arguments are copied */
};
static logged_store *store_log;
static int32_t store_log_count, store_log_capacity;
static int32_t *base_reads;
static int32_t base_read_count, base_read_capacity;
static bool logging_reads; /* the pass's walk is on: log the reads */
/* Whether this setup logs at all: a function with few registers has a
   short chain, whose pass costs little more than the log would, and
   without optimisation the log seldom spares a pass. */
static bool setup_logs_stores;
constexpr int STORE_LOG_MIN_REGISTERS = 8192;
/* The largest counts the logs reached in the last setup: the next one,
   most often of the same function, starts at that size rather than
   growing (and copying) its way to it. */
static int32_t store_log_hint, base_read_hint;
/* The storage of the four scratch tables, kept from function to function
   while it is small (a larger one is freed after the setup, so that the
   memory kept between functions stays small): each pass clears the part
   below the limit it uses, and nothing reads above it.  The tables'
   pointers stay null outside the setup, which base_of_reg and the
   argument copying read as "not setting up". */
constexpr int SCRATCH_KEPT = 1024;
static rtx *new_base_value_storage;
static unsigned char *register_seen_storage, *base_value_read_storage, *known_value_read_storage,
    *store_state_storage, *base_changed_storage;
static int scratch_capacity;
/* The registers the chain can name while the tables are set up: below
   the function's register limit.  The base values above it, kept for
   the pseudos that later passes make, stay null until then, and the
   setup's loops do not visit them. */
static int setup_register_limit;

static bool pointer_reg_p(rtx x)
{
  return rtx_code_of(x) == REG && x->frame_related;      /* the pointer flag */
}

static bool same_reg_p(rtx a, rtx b)
{
  return a == b || (rtx_code_of(a) == REG && rtx_code_of(b) == REG
                    && reg_number(a) == reg_number(b));
}

static bool named_base_p(rtx x)
{
  return x && (rtx_code_of(x) == SYMBOL_REF || rtx_code_of(x) == LABEL_REF
               || (rtx_code_of(x) == ADDRESS && rtx_mode_of(x) != VOIDmode));
}

static void note_base_read(int r)
{
  if (!logging_reads)
    return;
  if (base_read_count == base_read_capacity) {
    base_read_capacity = 2 * base_read_capacity + 256;
    base_reads =
        (int32_t *) realloc_or_exit(base_reads, sizeof(int32_t) * (size_t) base_read_capacity);
  }
  base_reads[base_read_count++] = r;
}

static rtx base_of_reg(rtx x)
{
  int r = reg_number(x);
  if (copying_arguments && r < FIRST_PSEUDO_REGISTER && new_base_value)
    return new_base_value[r];
  if ((r >= FIRST_PSEUDO_REGISTER || fixed_register_flags[r]) && r < base_value_size) {
    if (base_value_read && r < setup_register_limit) {
      base_value_read[r] = 1;
      note_base_read(r);
    }
    if (register_base_value[r])
      return register_base_value[r];
  }
  return x;
}

static rtx base_of_sum(rtx a, rtx b)
{
  if (pointer_reg_p(a))
    return compute_base_value(a);
  if (pointer_reg_p(b))
    return compute_base_value(b);
  if (rtx_code_of(a) == REG)
    if (rtx base = compute_base_value(a))
      a = base;
  if (rtx_code_of(b) == REG)
    if (rtx base = compute_base_value(b))
      b = base;
  if (named_base_p(a))
    return a;
  if (named_base_p(b))
    return b;
  if (rtx_code_of(b) == CONST_INT || constant_rtx_p(a))
    return compute_base_value(a);
  if (rtx_code_of(a) == CONST_INT || constant_rtx_p(b))
    return compute_base_value(b);
  return nullptr;
}

rtx compute_base_value(rtx x)
{
  switch (rtx_code_of(x)) {
  case SYMBOL_REF: case LABEL_REF:
    return x;
  case REG:
    return base_of_reg(x);
  case MEM: {
    rtx a = mem_address(x);
    if (copying_arguments
        && ((rtx_code_of(a) == REG && reg_number(a) == ARG_POINTER_REGNUM)
            || (rtx_code_of(a) == PLUS && rtx_code_of(rtx_op(a, 0)) == REG
                && reg_number(rtx_op(a, 0)) == ARG_POINTER_REGNUM)))
      return make_rtx_e(ADDRESS, VOIDmode, x);
    return nullptr;
  }
  case CONST: {
    rtx inner = rtx_op(x, 0);
    if (rtx_code_of(inner) != PLUS && rtx_code_of(inner) != MINUS)
      return nullptr;
    return compute_base_value(inner);
  }
  case PLUS: case MINUS:
    return base_of_sum(rtx_op(x, 0), rtx_op(x, 1));
  case LO_SUM:
    return compute_base_value(rtx_op(x, 1));
  case AND:
    if (rtx_code_of(rtx_op(x, 1)) == CONST_INT && const_int_value(rtx_op(x, 1)) != 0)
      return compute_base_value(rtx_op(x, 0));
    return nullptr;
  case TRUNCATE:
    if (mode_bytes(rtx_mode_of(x)) < 8)
      return nullptr;
    return compute_base_value(rtx_op(x, 0));
  case HIGH: case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
  case PRE_MODIFY: case POST_MODIFY: case SIGN_EXTEND: case ZERO_EXTEND:
    return compute_base_value(rtx_op(x, 0));
  default:
    return nullptr;
  }
}

/* Whether the base of register D survives the update SRC of it: only
   when D keeps pointing into the same object. */
static bool base_survives_update_p(rtx d, rtx src)
{
  switch (rtx_code_of(src)) {
  case PLUS: {
    rtx other = same_reg_p(rtx_op(src, 0), d) ? rtx_op(src, 1)
                : same_reg_p(rtx_op(src, 1), d) ? rtx_op(src, 0) : nullptr;
    return other && !compute_base_value(other);
  }
  case MINUS: case LO_SUM:
    return same_reg_p(rtx_op(src, 0), d) || same_reg_p(rtx_op(src, 1), d);
  case AND:
    return same_reg_p(rtx_op(src, 0), d) && rtx_code_of(rtx_op(src, 1)) == CONST_INT;
  default:
    return false;
  }
}

__attribute__((always_inline)) static inline void record_register_set(rtx d, int r, rtx store)
{
  if (!store) { /* a SET whose insn carries REG_NOALIAS */
    if (register_seen[r]) {
      new_base_value[r] = nullptr;
      return;
    }
    register_seen[r] = 1;
    new_base_value[r] = make_rtx_e(ADDRESS, DImode, make_shared_const_int(unique_base_counter++));
    return;
  }
  if (rtx_code_of(store) == CLOBBER) {
    new_base_value[r] = nullptr;
    return;
  }
  if (new_base_value[r]) {
    if (!base_survives_update_p(d, set_src(store)))
      new_base_value[r] = nullptr;
  } else if ((r >= FIRST_PSEUDO_REGISTER || !fixed_register_flags[r]) && !register_seen[r])
    new_base_value[r] = compute_base_value(set_src(store));
  register_seen[r] = 1;
}

/* record_set while the pass logs: the call is logged when it reads a
   base, or when an earlier one of its register was. */
__attribute__((noinline)) static void record_logged_set(rtx d, int r, rtx store)
{
  rtx base_before = new_base_value[r];
  bool seen_before = register_seen[r] != 0;
  int32_t reads_begin = base_read_count;
  record_register_set(d, r, store);
  if (base_read_count == reads_begin && !(store_state[r] & STORE_LOGGED))
    return;
  store_state[r] |= STORE_LOGGED;
  if (store_log_count == store_log_capacity) {
    store_log_capacity = 2 * store_log_capacity + 64;
    store_log = (logged_store *) realloc_or_exit(store_log, sizeof(logged_store)
                                                                * (size_t) store_log_capacity);
  }
  store_log[store_log_count++] = {
      d, store, base_before, base_read_count, seen_before, copying_arguments != 0};
}

void record_set(rtx d, rtx store, void *)
{
  if (rtx_code_of(d) != REG)
    return;
  int r = reg_number(d);
  if (r >= setup_register_limit)
    abort_with_location("alias", 911, "record_set");
  if (logging_reads)
    record_logged_set(d, r, store);
  else
    record_register_set(d, r, store);
}

void note_register_base_value(int regno, rtx value, int invariant)
{
  if (regno >= base_value_size)
    return;
  if (invariant && alias_invariant)
    alias_invariant[regno] = value;
  if (rtx_code_of(value) == REG) {
    if (reg_number(value) < base_value_size)
      register_base_value[regno] = register_base_value[reg_number(value)];
  } else
    register_base_value[regno] = compute_base_value(value);
}

static int register_set_count(int regno)
{
  return (uint64_t) regno < register_info_count ? reg_info(regno)->set_count : 0;
}

static rtx read_known_value(int r)
{
  known_value_read[r] = 1;
  return register_known_value[r];
}

static void set_known_value(int r, rtx value, int equiv)
{
  if (known_value_read[r])
    known_value_rewritten = true;
  register_known_value[r] = value;
  register_known_equiv[r] = (unsigned char) equiv;
}

/* The known value of the pseudo a single-set insn stores, from its notes
   (EQUAL and EQUIV: its first REG_EQUAL and REG_EQUIV notes, or null) or
   its only set. */
static void record_known_value(rtx insn, rtx set, rtx equal, rtx equiv)
{
  rtx dest = set_dest(set), src = set_src(set);
  if (rtx_code_of(dest) != REG || reg_number(dest) < FIRST_PSEUDO_REGISTER
      || reg_number(dest) >= register_known_value_size)
    return;
  int r = reg_number(dest);
  bool set_once = register_set_count(r) == 1;
  rtx note = nullptr;
  if (insn_reg_notes(insn)) {
    note = equal;
    if (!note || !set_once)
      note = equiv;
  }
  if (note && rtx_code_of(list_value(note)) != EXPR_LIST
      && !rtx_not_invariant_p(list_value(note), 1)
      && !reg_overlap_mentioned_p(dest, list_value(note))) {
    set_known_value(r, list_value(note), note_kind_of_list(note) == REG_EQUIV);
  } else if (set_once && rtx_code_of(src) == PLUS && rtx_code_of(rtx_op(src, 0)) == REG
             && reg_number(rtx_op(src, 0)) >= FIRST_PSEUDO_REGISTER
             && reg_number(rtx_op(src, 0)) < register_known_value_size
             && read_known_value(reg_number(rtx_op(src, 0)))
             && rtx_code_of(rtx_op(src, 1)) == CONST_INT) {
    set_known_value(r,
                    add_constant_to_rtx(register_known_value[reg_number(rtx_op(src, 0))],
                                        const_int_value(rtx_op(src, 1))),
                    0);
  } else if (set_once && !rtx_not_invariant_p(src, 1)) {
    set_known_value(r, src, 0);
  }
}

/* The base values every pass starts from: an ADDRESS of each argument
   register, and of the stack, argument and frame pointers.  They are the
   same in every pass of every function and only compared by contents
   (no base value goes into an insn), so they are made once and kept
   alive as roots; a pointer's is made again when its register rtx is
   not the one it holds. */
static rtx argument_seeds[FIRST_PSEUDO_REGISTER];
static hard_reg_set seeded_argument_registers;
static rtx pointer_seeds[4];

static rtx pointer_seed(int slot, rtx reg)
{
  rtx &seed = pointer_seeds[slot];
  if (!seed || rtx_op(seed, 0) != reg)
    seed = make_rtx_e(ADDRESS, DImode, reg);
  return seed;
}

static void seed_base_values(void)
{
  static bool rooted;
  if (!rooted) {
    kol_register_rtx_root(argument_seeds, FIRST_PSEUDO_REGISTER);
    kol_register_rtx_root(pointer_seeds, 4);
    rooted = true;
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (argument_registers >> r & 1) {
      if (!(seeded_argument_registers >> r & 1)) {
        argument_seeds[r] = make_rtx_e(ADDRESS, VOIDmode, reg_rtx_for_regno(DImode, r));
        seeded_argument_registers |= (hard_reg_set) 1 << r;
      }
      new_base_value[r] = argument_seeds[r];
    }
  new_base_value[STACK_POINTER_REGNUM] = pointer_seed(0, stack_pointer_rtx());
  new_base_value[ARG_POINTER_REGNUM] = pointer_seed(1, arg_pointer_rtx());
  new_base_value[FRAME_POINTER_REGNUM] = pointer_seed(2, frame_pointer_rtx());
  new_base_value[HARD_FRAME_POINTER_REGNUM] = pointer_seed(3, hard_frame_pointer_rtx());
#if ZORB_CHECKING
  /* Each is still what making it again would give. */
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (argument_registers >> r & 1) {
      rtx seed = argument_seeds[r], reg = rtx_op(seed, 0);
      if (rtx_code_of(seed) != ADDRESS || rtx_mode_of(seed) != VOIDmode || rtx_code_of(reg) != REG
          || reg_number(reg) != r || rtx_mode_of(reg) != DImode
          || !rtx_equal_p(reg, reg_rtx_for_regno(DImode, r)))
        abort_here("alias");
    }
  for (rtx seed : pointer_seeds)
    if (rtx_code_of(seed) != ADDRESS || rtx_mode_of(seed) != DImode)
      abort_here("alias");
#endif
}

static void scan_insn_for_bases(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  /* The first note of each kind the scan reads, found in one walk. */
  rtx noalias = nullptr, equal = nullptr, equiv = nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    if (note->mode == REG_NOALIAS && !noalias)
      noalias = note;
    else if (note->mode == REG_EQUAL && !equal)
      equal = note;
    else if (note->mode == REG_EQUIV && !equiv)
      equiv = note;
  }
#if ZORB_CHECKING
  if (noalias != lookup_insn_note(insn, REG_NOALIAS, nullptr)
      || equal != lookup_insn_note(insn, REG_EQUAL, nullptr)
      || equiv != lookup_insn_note(insn, REG_EQUIV, nullptr))
    abort_here("alias");
#endif
  if (rtx_code_of(pattern) == SET && noalias)
    record_set(set_dest(pattern), nullptr, nullptr);
  else
    for_each_store_direct(pattern, record_set, nullptr);
  /* single_set_of, whose answer for a SET is the SET itself. */
  if (rtx set = rtx_code_of(pattern) == SET ? pattern : single_set_of(insn))
    record_known_value(insn, set, equal, equiv);
}

/* After reload the prologue and epilogue insns (by uid) are not part of
   the function's own data flow: the setup walk skips them. */
static void collect_prologue_epilogue_uids(bitmap *uids)
{
  growable_array *arrays[3] = {prologue_insn_uids, epilogue_insn_uids,
                               sibcall_epilogue_insn_uids};
  for (growable_array *a : arrays)
    if (a)
      for (uint64_t i = 0; i < a->in_use; i++)
        bitmap_add_bit(uids, (uint32_t) *(int *) growable_array_at(a, i));
}

/* Whether the pass after this one, whose base values changed some
   that its record_set calls read, would find every base value as this
   one left it.  A call's outcome follows from its register's state, the
   bases it reads of the table and, while the arguments are copied, the
   hard registers' bases of the pass itself; so the next pass's calls
   come out as this one's until one reads a changed base of the table.
   When no such call sets a hard register, the hard registers' bases of
   the pass come out the same too, and only the registers with a call
   that reads a changed base may end differently.  Each of those pseudos
   is set again from its logged calls, as the next pass would set it:
   its calls before the first logged one read no base, so they leave it
   as they did in this pass; then it is compared.  When a hard register
   is among them, or one of their calls is made while the arguments are
   copied (it would read the hard registers' bases of that moment) or
   is the unique base of a REG_NOALIAS set (its number is of that
   moment), there is no telling without the pass. */
static bool next_pass_unchanged_p(void)
{
  int32_t reads_begin = 0;
  for (int32_t i = 0; i < store_log_count; i++) {
    const logged_store &e = store_log[i];
    for (int32_t j = reads_begin; j < e.reads_end; j++)
      if (base_changed[base_reads[j]])
        store_state[reg_number(e.dest)] |= STORE_DIRTY;
    reads_begin = e.reads_end;
  }
  for (int32_t i = 0; i < store_log_count; i++) {
    const logged_store &e = store_log[i];
    int r = reg_number(e.dest);
    if ((store_state[r] & STORE_DIRTY) && (r < FIRST_PSEUDO_REGISTER || e.copying || !e.store))
      return false;
  }
  int saved_copying = copying_arguments;
  copying_arguments = 0;
  for (int32_t i = 0; i < store_log_count; i++) {
    const logged_store &e = store_log[i];
    int r = reg_number(e.dest);
    if (!(store_state[r] & STORE_DIRTY))
      continue;
    if (!(store_state[r] & STORE_REPLAYED)) {
      store_state[r] |= STORE_REPLAYED;
      new_base_value[r] = e.base_before;
      register_seen[r] = e.seen_before;
    }
    record_register_set(e.dest, r, e.store);
  }
  copying_arguments = saved_copying;
  for (int32_t i = 0; i < store_log_count; i++) {
    int r = reg_number(store_log[i].dest);
    rtx fresh = new_base_value[r];
    if ((store_state[r] & STORE_DIRTY) && fresh && fresh != register_base_value[r]
        && !(register_base_value[r] && rtx_equal_p(fresh, register_base_value[r])))
      return false;
  }
  return true;
}

/* Whether the last pass changed a base value. */
static bool pass_changed_base;
/* Whether the last pass found the next one needless by next_pass_unchanged_p. */
static bool pass_after_proved_needless;

/* One pass over the chain; whether it changed a base value that the
   next pass would see.  When it changed none that it read, and wrote no
   known value it had read, the next pass would find exactly what this
   one did and change nothing: it is not run; nor is it when
   next_pass_unchanged_p shows that it would change none. */
static bool base_value_pass(bitmap *skipped)
{
  unique_base_counter = 0;
  memset(new_base_value, 0, sizeof(rtx) * setup_register_limit);
  memset(register_seen, 0, setup_register_limit);
  memset(base_value_read, 0, setup_register_limit);
  memset(store_state, 0, setup_register_limit);
  memset(base_changed, 0, setup_register_limit);
  store_log_hint = std::max(store_log_hint, store_log_count);
  base_read_hint = std::max(base_read_hint, base_read_count);
  store_log_count = base_read_count = 0;
  memset(known_value_read, 0, register_known_value_size);
  known_value_rewritten = false;
  copying_arguments = 1;
  seed_base_values();
  logging_reads = setup_logs_stores;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (insn_class_p(insn)) {
      if (!reload_finished || !bitmap_member_p(skipped, (uint32_t) insn_uid(insn)))
        scan_insn_for_bases(insn);
    }
    else if (rtx_code_of(insn) == NOTE && note_kind(insn) == NOTE_INSN_FUNCTION_BEG)
      copying_arguments = 0;
  }
  logging_reads = false;
  bool changed = false, changed_what_was_read = false;
  for (int r = 0; r < setup_register_limit; r++) {
    rtx fresh = new_base_value[r];
    if (fresh && fresh != register_base_value[r]
        && !(register_base_value[r] && rtx_equal_p(fresh, register_base_value[r]))) {
      register_base_value[r] = fresh;
      changed = true;
      changed_what_was_read |= base_value_read[r] != 0;
      base_changed[r] = 1;
    }
  }
  pass_changed_base = changed;
  pass_after_proved_needless = false;
  if (!changed || !(changed_what_was_read || known_value_rewritten))
    return false;
  if (known_value_rewritten || !setup_logs_stores || !next_pass_unchanged_p())
    return true;
  pass_after_proved_needless = true;
  return false;
}

/* A REG base is replaced by that register's own base (none for itself). */
static void flatten_base_values(void)
{
  for (int pass = 0; pass < 10; pass++) {
    bool changed = false;
    for (int r = 0; r < setup_register_limit; r++) {
      rtx base = register_base_value[r];
      if (!base || rtx_code_of(base) != REG)
        continue;
      int n = reg_number(base);
      register_base_value[r] = n == r || n >= base_value_size ? nullptr : register_base_value[n];
      changed = true;
    }
    if (!changed)
      break;
  }
}

void alias_analysis_init_once(void)
{
  argument_registers = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (ix86_arg_register_p(r) && ix86_hard_reg_mode_ok_p(r, DImode))
      argument_registers |= (hard_reg_set) 1 << r;
  ensure_alias_set_records();
}

/* Frees the scratch tables' storage. */
static void release_scratch_tables(void)
{
  free(new_base_value_storage);
  free(register_seen_storage);
  free(base_value_read_storage);
  free(known_value_read_storage);
  free(store_state_storage);
  free(base_changed_storage);
  new_base_value_storage = nullptr;
  register_seen_storage = base_value_read_storage = known_value_read_storage = nullptr;
  store_state_storage = base_changed_storage = nullptr;
  scratch_capacity = 0;
}

/* Points the scratch tables at storage for COUNT registers (not cleared:
   each pass clears what it uses). */
static void setup_scratch_tables(int count)
{
  if (count + 1 > scratch_capacity) {
    release_scratch_tables();
    scratch_capacity = count + 1 > SCRATCH_KEPT ? count + 1 : SCRATCH_KEPT;
    new_base_value_storage = (rtx *) malloc_or_exit(scratch_capacity * sizeof(rtx));
    register_seen_storage = (unsigned char *) malloc_or_exit(scratch_capacity);
    base_value_read_storage = (unsigned char *) malloc_or_exit(scratch_capacity);
    known_value_read_storage = (unsigned char *) malloc_or_exit(scratch_capacity);
    store_state_storage = (unsigned char *) malloc_or_exit(scratch_capacity);
    base_changed_storage = (unsigned char *) malloc_or_exit(scratch_capacity);
  }
  new_base_value = new_base_value_storage;
  register_seen = register_seen_storage;
  base_value_read = base_value_read_storage;
  known_value_read = known_value_read_storage;
  store_state = store_state_storage;
  base_changed = base_changed_storage;
}

void alias_tables_setup(void)
{
  if (!argument_registers)      /* start-up has not made them yet */
    alias_analysis_init_once();
  int count = reg_number_limit();
  register_known_value_size = count;
  register_known_value = (rtx *) calloc_or_exit(count, sizeof(rtx));
  register_known_equiv = (unsigned char *) calloc_or_exit(count, 1);
  base_value_size = 2 * count;
  setup_register_limit = count;
  register_base_value = (rtx *) calloc_or_exit(base_value_size, sizeof(rtx));
  kol_register_rtx_root(register_base_value, base_value_size);
  kol_register_rtx_root(register_known_value, count);
  setup_scratch_tables(count);
  if (!reload_finished && flag_unroll_loops)
    alias_invariant = (rtx *) calloc_or_exit(base_value_size, sizeof(rtx));
  bitmap skipped;
  bitmap_init_head(&skipped);
  if (reload_finished)
    collect_prologue_epilogue_uids(&skipped);
  setup_logs_stores = optimization_level && count >= STORE_LOG_MIN_REGISTERS;
  if (setup_logs_stores) {
    store_log_capacity = store_log_hint + 64;
    base_read_capacity = base_read_hint + 256;
    store_log = (logged_store *) malloc_or_exit(sizeof(logged_store) * (size_t) store_log_capacity);
    base_reads = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) base_read_capacity);
    store_log_hint = base_read_hint = 0;
  }
  for (int pass = 0; pass < 10; pass++)
    if (!base_value_pass(&skipped)) {
#if ZORB_CHECKING
      /* The pass found needless is run after all: it changes no base. */
      if (pass_after_proved_needless && pass < 9) {
        base_value_pass(&skipped);
        if (pass_changed_base)
          abort_here("alias");
      }
#endif
      break;
    }
  store_log_hint = std::max(store_log_hint, store_log_count);
  base_read_hint = std::max(base_read_hint, base_read_count);
  free(store_log);
  free(base_reads);
  store_log = nullptr;
  base_reads = nullptr;
  store_log_count = store_log_capacity = base_read_count = base_read_capacity = 0;
  bitmap_make_empty(&skipped);
  rtx *regs = current_emission_state ? current_emission_state->regno_reg : nullptr;
  int reg_limit = current_emission_state ? current_emission_state->regno_capacity : 0;
  for (int r = FIRST_PSEUDO_REGISTER; r < count; r++)
    if (!register_known_value[r] && regs && r < reg_limit)
      register_known_value[r] = regs[r];
  flatten_base_values();
#if ZORB_CHECKING
  for (int r = count; r < base_value_size; r++)
    if (register_base_value[r])
      abort_here("alias");
#endif
  new_base_value = nullptr;
  register_seen = nullptr;
  base_value_read = known_value_read = nullptr;
  store_state = base_changed = nullptr;
  if (scratch_capacity > SCRATCH_KEPT)
    release_scratch_tables();
}

void alias_tables_release(void)
{
  if (register_known_value)
    kol_del_root(register_known_value);
  free(register_known_value);
  free(register_known_equiv);
  register_known_value = nullptr;
  register_known_equiv = nullptr;
  register_known_value_size = 0;
  if (register_base_value)
    kol_del_root(register_base_value);
  free(register_base_value);
  register_base_value = nullptr;
  base_value_size = 0;
  free(alias_invariant);
  alias_invariant = nullptr;
}

/* The target's view: a CONST of a one-element GOTPCREL UNSPEC of a symbol
   or label (possibly plus a constant) is that symbol or label. */
static rtx target_base_term(rtx x)
{
  if (rtx_code_of(x) != CONST)
    return x;
  rtx inner = rtx_op(x, 0);
  if (rtx_code_of(inner) == PLUS && (rtx_code_of(rtx_op(inner, 1)) == CONST_INT
                                     || rtx_code_of(rtx_op(inner, 1)) == CONST_DOUBLE))
    inner = rtx_op(inner, 0);
  if (rtx_code_of(inner) == UNSPEC && rtx_vec_length(inner, 0) == 1
      && rtx_int_op(inner, 1) == 15) {
    rtx symbol = rtx_vec_elt(inner, 0, 0);
    if (rtx_code_of(symbol) == SYMBOL_REF || rtx_code_of(symbol) == LABEL_REF)
      return symbol;
  }
  return x;
}

static rtx base_term_of_sum(rtx a, rtx b)
{
  if (pic_register_rtx && a == pic_register_rtx && constant_rtx_p(b))
    return address_base_term(b);
  if (pointer_reg_p(a))
    return address_base_term(a);
  if (pointer_reg_p(b))
    return address_base_term(b);
  rtx ta = address_base_term(a);
  if (named_base_p(ta))
    return ta;
  rtx tb = address_base_term(b);
  return named_base_p(tb) ? tb : nullptr;
}

rtx address_base_term(rtx x)
{
  x = target_base_term(x);
  switch (rtx_code_of(x)) {
  case REG:
    return reg_number(x) < base_value_size ? register_base_value[reg_number(x)] : nullptr;
  case TRUNCATE:
    if (mode_bytes(rtx_mode_of(x)) < 8)
      return nullptr;
    return address_base_term(rtx_op(x, 0));
  case HIGH: case PRE_INC: case PRE_DEC: case POST_INC: case POST_DEC:
  case PRE_MODIFY: case POST_MODIFY: case SIGN_EXTEND: case ZERO_EXTEND:
    return address_base_term(rtx_op(x, 0));
  case CONST: {
    rtx inner = rtx_op(x, 0);
    if (rtx_code_of(inner) != PLUS && rtx_code_of(inner) != MINUS)
      return nullptr;
    return address_base_term(inner);
  }
  case PLUS: case MINUS: case LO_SUM:
    return base_term_of_sum(rtx_op(x, 0), rtx_op(x, 1));
  case AND:
    if (rtx_code_of(rtx_op(x, 1)) == CONST_INT && const_int_value(rtx_op(x, 1)) != 0)
      return address_base_term(rtx_op(x, 0));
    return nullptr;
  case SYMBOL_REF: case LABEL_REF:
    return x;
  case ADDRESSOF:
    return FRAME_POINTER_REGNUM < base_value_size ? register_base_value[FRAME_POINTER_REGNUM]
                                                  : nullptr;
  default:
    /* A VALUE has no locations until value numbering exists. */
    return nullptr;
  }
}

/* Known values that lead back to their own register (a pseudo used before
   its only set) would recurse for ever: the depth is bounded. */
static int normalize_depth;

static rtx normalize_reg(rtx x)
{
  int r = reg_number(x);
  if (r < FIRST_PSEUDO_REGISTER || r >= register_known_value_size)
    return x;
  rtx known = register_known_value[r];
  if (!known || same_reg_p(known, x) || normalize_depth > 64)
    return x;
  normalize_depth++;
  rtx result = normalize_for_alias(known);
  normalize_depth--;
  return result;
}

rtx normalize_for_alias(rtx x)
{
  switch (rtx_code_of(x)) {
  case REG:
    return normalize_reg(x);
  case PLUS: {
    rtx a = normalize_for_alias(rtx_op(x, 0));
    rtx b = normalize_for_alias(rtx_op(x, 1));
    if (a == rtx_op(x, 0) && b == rtx_op(x, 1))
      return x;
    if (rtx_code_of(a) == CONST_INT)
      return add_constant_to_rtx(b, const_int_value(a));
    if (rtx_code_of(b) == CONST_INT)
      return add_constant_to_rtx(a, const_int_value(b));
    return make_rtx_ee(PLUS, rtx_mode_of(x), a, b);
  }
  case MEM: {
    rtx address = normalize_for_alias(mem_address(x));
    return address == mem_address(x) ? x : mem_with_equiv_address_unchecked(x, address);
  }
  default:
    return x;
  }
}

static int operands_equal_for_memref_p(rtx x, rtx y)
{
  const char *format = rtx_format(rtx_code_of(x));
  for (int i = rtx_length(rtx_code_of(x)) - 1; i >= 0; i--)
    switch (format[i]) {
    case 'i':
      if (rtx_int_op(x, i) != rtx_int_op(y, i))
        return 0;
      break;
    case 'E':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (!rtx_equal_for_memref_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j)))
          return 0;
      break;
    case 'e':
      if (!rtx_equal_for_memref_p(rtx_op(x, i), rtx_op(y, i)))
        return 0;
      break;
    case 's':
      if (strcmp(rtx_str_op(x, i), rtx_str_op(y, i)) != 0)
        return 0;
      break;
    case '0':
      break;
    default:
      abort_with_location("alias", 1192, "rtx_equal_for_memref_p");
    }
  return 1;
}

int rtx_equal_for_memref_p(rtx x, rtx y)
{
  if (!x || !y)
    return x == y;
  x = normalize_for_alias(x);
  y = normalize_for_alias(y);
  if (x == y)
    return 1;
  rtx_code code = rtx_code_of(x);
  if (code != rtx_code_of(y) || rtx_mode_of(x) != rtx_mode_of(y))
    return 0;
  switch (code) {
  case VALUE:
    return x->fld[0].p == y->fld[0].p;
  case REG:
    return reg_number(x) == reg_number(y);
  case LABEL_REF:
    return label_ref_label(x) == label_ref_label(y);
  case SYMBOL_REF:
    return symbol_name(x) == symbol_name(y);
  case CONST_INT: case CONST_DOUBLE:
    return 0;
  case ADDRESSOF:
    return rtx_int_op(x, 1) == rtx_int_op(y, 1)
           && rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0));
  default:
    break;
  }
  char cls = rtx_class(code);
  if (code == EQ || code == NE || cls == 'c')
    return (rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0))
            && rtx_equal_for_memref_p(rtx_op(x, 1), rtx_op(y, 1)))
           || (rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 1))
               && rtx_equal_for_memref_p(rtx_op(x, 1), rtx_op(y, 0)));
  if (cls == '<' || cls == '2')
    return rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0))
           && rtx_equal_for_memref_p(rtx_op(x, 1), rtx_op(y, 1));
  if (cls == '1')
    return rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0));
  return operands_equal_for_memref_p(x, y);
}

static bool frame_base_p(rtx base)
{
  if (!base || rtx_code_of(base) != ADDRESS || rtx_mode_of(base) != DImode)
    return false;
  rtx r = rtx_op(base, 0);
  if (rtx_code_of(r) != REG)
    return false;
  int n = reg_number(r);
  return n == STACK_POINTER_REGNUM || n == ARG_POINTER_REGNUM
         || n == HARD_FRAME_POINTER_REGNUM || n == FRAME_POINTER_REGNUM;
}

static bool pool_symbol_p(rtx x)
{
  return x && rtx_code_of(x) == SYMBOL_REF && x->unchanging;
}

static int mentions_nonlocal_1(rtx x, bool tables);

static int operands_mention_nonlocal_p(rtx x, bool tables)
{
  const char *format = rtx_format(rtx_code_of(x));
  for (int i = rtx_length(rtx_code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i) && mentions_nonlocal_1(rtx_op(x, i), tables))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (mentions_nonlocal_1(rtx_vec_elt(x, i, j), tables))
          return 1;
    }
  }
  return 0;
}

/* mentions_nonlocal_p, or without TABLES (the alias tables not set up)
   1 only where mentions_nonlocal_p gives 1 too: a MEM is then nonlocal
   only when volatile or at a symbol or label that is not in the pool,
   whose base terms need no table. */
static int mentions_nonlocal_1(rtx x, bool tables)
{
  if (insn_class_p(x)) {
    if (rtx_code_of(x) == CALL_INSN && x->unchanging) {     /* a constant call */
      x = call_usage(x);
      if (!x)
        return 0;
    } else
      x = insn_pattern(x);
  }
  switch (rtx_code_of(x)) {
  case REG:
    return reg_number(x) < FIRST_PSEUDO_REGISTER && global_register_flags[reg_number(x)];
  case SUBREG:
    if (rtx_code_of(subreg_inner(x)) != REG)
      return operands_mention_nonlocal_p(x, tables);
    return reg_number(subreg_inner(x)) < FIRST_PSEUDO_REGISTER
           && global_register_flags[hard_regno_of_subreg(x)];
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case PC: case SCRATCH:
  case LABEL_REF: case CC0:
    return 0;
  case SYMBOL_REF:
    return !x->unchanging;
  case CALL: case ASM_INPUT: case UNSPEC_VOLATILE:
    return 1;
  case ASM_OPERANDS: return x->volatil ? 1 : operands_mention_nonlocal_p(x, tables);
  case MEM: {
    if (x->volatil)
      return 1;
    rtx address = mem_address(x);
    if (!tables)
      return rtx_code_of(address) == LABEL_REF
             || (rtx_code_of(address) == SYMBOL_REF && !pool_symbol_p(address));
    rtx base = address_base_term(address);
    return !(frame_base_p(base) || pool_symbol_p(base));
  }
  default: return operands_mention_nonlocal_p(x, tables);
  }
}

int mentions_nonlocal_p(rtx x)
{
  return mentions_nonlocal_1(x, true);
}

/* Whether an insn from FIRST on mentions something nonlocal. */
static bool insns_mention_nonlocal_p(rtx first, bool tables)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_class_p(insn) && mentions_nonlocal_1(insn, tables))
      return true;
  return false;
}

void mark_local_only_function_const(void)
{
  tree fn = function_being_compiled;
  if (!fn || fn->f.public_flag || fn->f.readonly_flag || fn->decl.pure_flag
      || fn->f.volatile_flag || find_and_flag_back_edges())
    return;
  /* Most functions show a call or a global in some insn without the
     alias tables: only the rest need them. */
  if (insns_mention_nonlocal_p(current_first_insn(), false)) {
#if ZORB_CHECKING
    alias_tables_setup();
    if (!insns_mention_nonlocal_p(current_first_insn(), true))
      abort_here("alias");
    alias_tables_release();
#endif
    return;
  }
  alias_tables_setup();
  bool nonlocal = insns_mention_nonlocal_p(current_first_insn(), true);
  alias_tables_release();
  if (!nonlocal)
    fn->f.readonly_flag = 1;
}
