/* passes/local-alloc.cc: local allocation: hard registers for the pseudos
   that live inside one block and die once, by quantities of tied registers
   ordered by suggestions and priority. */
#include "passes/passes-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "base/base.h"

#include <utility>

namespace {

struct quantity_record {
  int32_t ref_count;
  int32_t frequency;
  int32_t birth;                /* half-insn index */
  int32_t death;                /* -1 while live */
  int32_t size;                 /* words */
  int32_t calls_crossed;
  int32_t first_register;       /* chain through next_in_quantity */
  reg_class preferred_class;
  reg_class alternate_class;
  machine_mode mode;
  int16_t hard_register;        /* -1 none */
};

quantity_record *quantities;
hard_reg_set *copy_suggestions, *other_suggestions;
int16_t *copy_suggestion_count, *other_suggestion_count;
int32_t *register_quantity;     /* -2 candidate, -1 not here, else quantity */
int8_t *register_offset;
int32_t *next_in_quantity;
int quantity_count;

hard_reg_set live_now;
hard_reg_set *live_at;          /* per half-insn index */
hard_reg_set *live_at_buffer;   /* live_at's storage, kept for the next block */
size_t live_at_capacity;
int *order_buffer; /* a block's order of quantities and priorities, kept likewise */
size_t order_capacity;
int current_insn_number;
rtx current_insn;
bool current_insn_has_inc; /* whether current_insn has a REG_INC note */
int no_conflict_register = -1;

int words_of(machine_mode m)
{
  return (int) ((mode_bytes(m) + 7) / 8);
}

hard_reg_set hard_registers_of(int regno, machine_mode m)
{
  hard_reg_set s = 0;
  for (int k = 0, n = ix86_hard_regno_nregs(regno, m); k < n; k++)
    s |= (hard_reg_set) 1 << (regno + k);
  return s;
}

bool crosses_calls(int q)
{
  return quantities[q].calls_crossed != 0;
}

void new_quantity(int regno, machine_mode mode, int size, int birth)
{
  int q = quantity_count++;
  register_quantity[regno] = q;
  register_offset[regno] = 0;
  next_in_quantity[regno] = -1;
  quantity_record &r = quantities[q];
  reg_info_record *info = reg_info(regno);
  r.first_register = regno;
  r.size = size;
  r.mode = mode;
  r.birth = birth;
  r.death = -1;
  r.calls_crossed = info->calls_crossed;
  r.preferred_class = pseudo_first_choice_class(regno);
  r.alternate_class = pseudo_fallback_class(regno);
  r.ref_count = info->ref_count;
  r.frequency = info->frequency;
  r.hard_register = -1;
}

/* A register (or SUBREG) set at half-insn index BIRTH. */
void register_born(rtx x, int birth)
{
  int regno;
  if (x->code == SUBREG)
    regno = reg_number(subreg_inner(x)) < FIRST_PSEUDO_REGISTER ? hard_regno_of_subreg(x)
                                                               : reg_number(subreg_inner(x));
  else
    regno = reg_number(x);
  if (regno < FIRST_PSEUDO_REGISTER) {
    hard_reg_set regs = hard_registers_of(regno, rtx_mode_of(x));
    live_now |= regs;
    for (int i = birth; i < 2 * current_insn_number; i++)
      live_at[i] |= regs;
    return;
  }
  if (register_quantity[regno] == -2) {
    rtx reg = x->code == SUBREG ? subreg_inner(x) : x;
    new_quantity(regno, rtx_mode_of(x), words_of(rtx_mode_of(reg)), birth);
  } else if (register_quantity[regno] >= 0) {
    quantities[register_quantity[regno]].death = -1;
  }
}

struct overlap_probe {
  rtx reg;
  bool found;
};

/* The death of REG in the current insn; OUTPUT: it dies as an output. */
void register_dies(rtx reg, int output)
{
  int regno = reg_number(reg);
  rtx pattern = insn_pattern(current_insn);
  if (pattern->code == PARALLEL && insn_has_several_sets_p(current_insn))
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx e = rtx_vec_elt(pattern, 0, i);
      if (e->code == SET && set_dest(e)->code != REG && !rtx_equal_p(set_dest(e), reg) &&
          reg_overlap_mentioned_p(reg, set_dest(e)))
        output = 1;
    }
  if (current_insn_has_inc && lookup_regno_note(current_insn, REG_INC, regno))
    output = 1;
  if (regno < FIRST_PSEUDO_REGISTER) {
    hard_reg_set regs = hard_registers_of(regno, rtx_mode_of(reg));
    live_now &= ~regs;
    if (output)
      live_at[2 * current_insn_number] |= regs;
  } else if (register_quantity[regno] >= 0) {
    quantities[register_quantity[regno]].death = 2 * current_insn_number + output;
  }
}

/* REG inside SUBREGs of X, with the word offset summed into *OFFSET (SIGN
   +1 or -1); clears *COPY_SAVING for a SUBREG of a register wider than a
   word. */
rtx strip_subregs(rtx x, int *offset, int sign, int *copy_saving)
{
  while (x->code == SUBREG && subreg_inner(x)->code == REG) {
    rtx inner = subreg_inner(x);
    if (mode_bytes(rtx_mode_of(inner)) > 8)
      *copy_saving = 0;
    if (reg_number(inner) < FIRST_PSEUDO_REGISTER)
      *offset += sign * subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                            subreg_byte(x), rtx_mode_of(x));
    else
      *offset += sign * (subreg_byte(x) / 8);
    x = inner;
  }
  return x;
}

int register_size(rtx reg)
{
  int regno = reg_number(reg);
  return regno < FIRST_PSEUDO_REGISTER ? ix86_hard_regno_nregs(regno, rtx_mode_of(reg))
                                       : words_of(rtx_mode_of(reg));
}

bool small_integer_mode(machine_mode m)
{
  return m == QImode || m == HImode || m == SImode || m == DImode;
}

/* Whether the block has made a suggestion (never without optimisation:
   only the ties make them). */
bool suggestions_made;
/* Whether any block of the function has: the suggestion tables are kept
   from function to function while they are small (larger ones are freed
   at the end), all zero between them, and cleared whole at the end of a
   function that wrote to them. */
constexpr size_t SUGGESTIONS_KEPT = 1024;
bool suggestions_in_function;
size_t suggestion_capacity;

void suggest(int q, int hard, int copy_saving)
{
  suggestions_made = true;
  suggestions_in_function = true;
  hard_reg_set bit = (hard_reg_set) 1 << hard;
  if (copy_saving && !(copy_suggestions[q] & bit)) {
    copy_suggestions[q] |= bit;
    copy_suggestion_count[q]++;
  } else if (!(other_suggestions[q] & bit)) {
    other_suggestions[q] |= bit;
    other_suggestion_count[q]++;
  }
}

/* Ties the register SET_RTX sets to the register USED_RTX that dies in the
   insn; 1 when the set register joined the used register's quantity. */
int tie_registers(rtx used_rtx, rtx set_rtx, int copy_saving, int n, rtx insn, int already_dead)
{
  int offset = 0;
  rtx u = strip_subregs(used_rtx, &offset, 1, &copy_saving);
  rtx s = strip_subregs(set_rtx, &offset, -1, &copy_saving);
  if (u->code != REG || s->code != REG)
    return 0;
  int ur = reg_number(u), sr = reg_number(s);
  int usize = register_size(u), ssize = register_size(s);
  bool u_pseudo = ur >= FIRST_PSEUDO_REGISTER, s_pseudo = sr >= FIRST_PSEUDO_REGISTER;
  if ((u_pseudo && register_quantity[ur] < 0) ||
      (offset > 0 && usize + offset > ssize) || (offset < 0 && usize + offset < ssize) ||
      (ssize > usize && u_pseudo && usize < quantities[register_quantity[ur]].size) ||
      (s_pseudo && register_quantity[sr] == -1) ||
      (u_pseudo && lookup_regno_note(insn, REG_NO_CONFLICT, ur)) || ur == sr ||
      (!u_pseudo && !s_pseudo) ||
      (rtx_mode_of(u) != rtx_mode_of(s) &&
       !(small_integer_mode(rtx_mode_of(u)) && small_integer_mode(rtx_mode_of(s)))))
    return 0;
  if (!u_pseudo) {
    if (register_quantity[sr] == -2)
      register_born(s, 2 * n);
    if (register_quantity[sr] >= 0)
      suggest(register_quantity[sr], ur, copy_saving);
    return 0;
  }
  int q = register_quantity[ur];
  if (!s_pseudo) {
    suggest(q, sr, copy_saving);
    return 0;
  }
  if (register_quantity[sr] != -2)
    return 0;
  if (current_function_record && current_function_record->nonlocal_label_present &&
      (reg_info(ur)->calls_crossed != 0) != (reg_info(sr)->calls_crossed != 0))
    return 0;
  if (!already_dead && !lookup_regno_note(insn, REG_DEAD, ur))
    return 0;
  quantity_record &r = quantities[q];
  reg_class sp = pseudo_first_choice_class(sr), sa = pseudo_fallback_class(sr);
  if (!reg_class_contained_p(sp, r.preferred_class) && !reg_class_contained_p(r.preferred_class, sp))
    return 0;
  register_quantity[sr] = q;
  register_offset[sr] = (int8_t) (register_offset[ur] + offset);
  next_in_quantity[sr] = r.first_register;
  r.first_register = sr;
  if (reg_class_contained_p(sp, r.preferred_class))
    r.preferred_class = sp;
  if (reg_class_contained_p(sa, r.alternate_class))
    r.alternate_class = sa;
  reg_info_record *info = reg_info(sr);
  r.calls_crossed += info->calls_crossed;
  r.ref_count += info->ref_count;
  r.frequency += info->frequency;
  if (usize < ssize) {
    for (int k = r.first_register; k >= 0; k = next_in_quantity[k])
      register_offset[k] = (int8_t) (register_offset[k] - offset);
    r.size = ssize;
    r.mode = rtx_mode_of(s);
  }
  return 1;
}

/* Alternatives of CONSTRAINT that name operand 0 and allow no register. */
int matching_alternative_count(const char *p)
{
  int count = 0;
  bool has_zero = false, allows_register = false;
  for (;; p++) {
    char c = *p;
    if (c == ',' || c == 0) {
      if (has_zero && !allows_register)
        count++;
      has_zero = allows_register = false;
      if (!c)
        return count;
      continue;
    }
    if (c == '0') {
      has_zero = true;
    } else if (c >= '1' && c <= '9') {
      while (p[1] >= '0' && p[1] <= '9')
        p++;
    } else if (c == 'g' || c == 'p' || c == 'r') {
      allows_register = true;
    } else if (strchr("=+?#&!*%<>moVEFGHIJKLMNOPXins", c)) {
    } else if (constraint_letter_class(c) != NO_REGS) {
      allows_register = true;
    }
  }
}

bool libcall_no_conflict_p(rtx insn, rtx r1)
{
  rtx note = lookup_insn_note(insn, REG_LIBCALL, nullptr);
  if (!note)
    return false;
  rtx reg = r1->code == SUBREG ? subreg_inner(r1) : r1;
  if (reg->code == REG && reg_number(reg) < FIRST_PSEUDO_REGISTER)
    return false;
  bool died = false;
  for (rtx p = insn_next(insn); p && p != list_value(note); p = insn_next(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    if (!lookup_insn_note(p, REG_NO_CONFLICT, reg))
      return false;
    if (lookup_insn_note(p, REG_DEAD, reg))
      died = true;
  }
  return died;
}

rtx inner_register(rtx x)
{
  while (x->code == SUBREG)
    x = subreg_inner(x);
  return x;
}

/* Ties an output operand to an input it may share a register with; returns the combined register or null. */
rtx tie_operands(rtx insn, int n)
{
  insn_operand_record_type &r = insn_operand_record;
  const char *c0 = r.constraint_texts[0];
  if (r.operand_count < 2 || !c0 || c0[0] != '=' || c0[1] == '&')
    return nullptr;
  int counts[MAX_RECOG_OPERANDS], sum = 0, must_match = -1;
  for (int i = 1; i < r.operand_count; i++) {
    counts[i] = matching_alternative_count(r.constraint_texts[i] ? r.constraint_texts[i] : "");
    sum += counts[i];
    if (counts[i] == r.alternative_count)
      must_match = i;
  }
  for (int i = 1; i < r.operand_count; i++) {
    const char *ci = r.constraint_texts[i] ? r.constraint_texts[i] : "";
    if (must_match >= 0 && i != must_match &&
        !(i == must_match + 1 && r.constraint_texts[i - 1] && r.constraint_texts[i - 1][0] == '%') &&
        !(i == must_match - 1 && ci[0] == '%'))
      continue;
    if (sum == r.alternative_count && counts[i] == 0)
      continue;
    rtx op = r.operands[i];
    bool changed = false;
    if (ci[0] == 'p')
      while (op->code == PLUS || op->code == MULT) {
        op = rtx_op(op, 0);
        changed = true;
      }
    /* A pseudo holding a hard register's entry value is never made here. */
    rtx op0 = r.operands[0];
    if ((op0->code == REG || op0->code == SUBREG) && (op->code == REG || op->code == SUBREG) &&
        tie_registers(op, op0, !changed && must_match >= 0, n, insn, 0))
      return inner_register(op);
  }
  return nullptr;
}

/* Ties a library call's value to the register it is copied into; returns the combined register or null. */
rtx tie_libcall_value(rtx insn, int n)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code != CLOBBER || rtx_op(pattern, 0)->code != REG)
    return nullptr;
  rtx r0 = rtx_op(pattern, 0);
  rtx note = lookup_insn_note(insn, REG_LIBCALL, nullptr);
  if (!note || !rtl_insn_code_p(list_value(note)))
    return nullptr;
  rtx last = list_value(note), set = single_set_of(last);
  if (!set || !rtx_equal_p(set_dest(set), r0) || !rtx_equal_p(set_src(set), r0))
    return nullptr;
  rtx equal = lookup_insn_note(last, REG_EQUAL, nullptr);
  if (!equal)
    return nullptr;
  rtx v = list_value(equal), tied = nullptr;
  if (v->code == REG && libcall_no_conflict_p(insn, v)) {
    if (tie_registers(v, r0, 1, n, insn, 1))
      tied = v;
  } else if (rtx_length(v->code) > 0 && rtx_format(v->code)[0] == 'e' &&
             (rtx_op(v, 0)->code == REG || rtx_op(v, 0)->code == SUBREG) &&
             libcall_no_conflict_p(insn, rtx_op(v, 0))) {
    if (tie_registers(rtx_op(v, 0), r0, 0, n, insn, 1))
      tied = rtx_op(v, 0);
  } else if ((v->code == EQ || v->code == NE || rtx_class(v->code) == 'c') &&
             (rtx_op(v, 1)->code == REG || rtx_op(v, 1)->code == SUBREG) &&
             libcall_no_conflict_p(insn, rtx_op(v, 1))) {
    if (tie_registers(rtx_op(v, 1), r0, 0, n, insn, 1))
      tied = rtx_op(v, 1);
  }
  if (!tied)
    return nullptr;
  no_conflict_register = reg_number(inner_register(tied));
  return inner_register(tied);
}

void note_birth(rtx dest, rtx store, void *)
{
  if (dest->code == REG || dest->code == SUBREG)
    register_born(dest, store->code == CLOBBER ? 2 * current_insn_number - 1
                                               : 2 * current_insn_number);
}

void scan_insn(rtx insn, int n)
{
  chosen_alternative = -1;
  rtx combined = nullptr;
  /* Only the ties read the operands: without optimisation nothing is
     tied, and the insn is not extracted. */
  if (optimization_level) {
    extract_insn(insn);
    combined = tie_operands(insn, n);
    if (!combined)
      combined = tie_libcall_value(insn, n);
  }
  /* One look at the notes for what the walks below ask of them: whether
     there is a REG_INC note, and the first REG_RETVAL note (the walks do
     not change the notes). */
  current_insn_has_inc = false;
  rtx retval = nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    current_insn_has_inc |= note_kind_of_list(note) == REG_INC;
    if (!retval && note_kind_of_list(note) == REG_RETVAL)
      retval = note;
  }
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    rtx datum = list_value(note);
    if (note_kind_of_list(note) != REG_DEAD || datum->code != REG)
      continue;
    if (combined && reg_number(datum) == reg_number(combined))
      continue;
    if (reg_number(datum) == no_conflict_register &&
        lookup_regno_note(insn, REG_NO_CONFLICT, no_conflict_register))
      continue;
    register_dies(datum, 0);
  }
  for_each_store_direct(insn_pattern(insn), note_birth, nullptr);
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_UNUSED && list_value(note)->code == REG)
      register_dies(list_value(note), 1);
#if ZORB_CHECKING
  if (retval != lookup_insn_note(insn, REG_RETVAL, nullptr))
    abort_here("local-alloc");
#endif
  if (retval && rtl_insn_code_p(list_value(retval)) &&
      insn_pattern(list_value(retval))->code == CLOBBER)
    no_conflict_register = -1;
}

int floor_log2_of(int32_t v)
{
  int l = -1;
  while (v > 0) {
    l++;
    v >>= 1;
  }
  return l;
}

int compute_priority(int q)
{
  const quantity_record &r = quantities[q];
  int64_t top = (int64_t) floor_log2_of(r.ref_count) * r.frequency * r.size;
  return (int) ((double) top / (r.death - r.birth) * 10);
}

/* The priorities of the block's quantities, computed once before they are
   sorted rather than at each comparison. */
int *quantity_priorities;

int priority_of(int q)
{
  return quantity_priorities[q];
}

int quantity_priority_compare(int a, int b)
{
  return priority_of(b) - priority_of(a);
}

int suggestion_measure(int q)
{
  return copy_suggestion_count[q] ? copy_suggestion_count[q] : 53 * other_suggestion_count[q];
}

int quantity_suggestion_compare(int a, int b)
{
  int sa = suggestion_measure(a), sb = suggestion_measure(b);
  if (sa != sb)
    return sa - sb;
  return priority_of(b) - priority_of(a);
}

int sort_by_priority(const void *x, const void *y)
{
  int a = *(const int *) x, b = *(const int *) y;
  int c = quantity_priority_compare(a, b);
  return c ? c : a - b;
}

int sort_by_suggestions(const void *x, const void *y)
{
  int a = *(const int *) x, b = *(const int *) y;
  int c = quantity_suggestion_compare(a, b);
  return c ? c : a - b;
}

/* Whether every priority of the block's COUNT quantities is below 2^30
   in magnitude: no difference of two overflows, so the comparisons,
   with the tie on the numbers, are a total order, and every sort gives
   the one order qsort gives. */
bool priorities_in_range(int count)
{
  for (int q = 0; q < count; q++)
    if (quantity_priorities[q] >= (1 << 30) || quantity_priorities[q] <= -(1 << 30))
      return false;
  return true;
}

/* Blocks of at most this many quantities are sorted by insertion (when
   their priorities are in range), without a call per comparison. */
constexpr int INSERTION_SORT_LIMIT = 24;

void order_quantities(int *order, int count, int (*compare)(int, int),
                      int (*sorter)(const void *, const void *))
{
  for (int i = 0; i < count; i++)
    order[i] = i;
  if (count == 2) {
    if (compare(0, 1) > 0)
      std::swap(order[0], order[1]);
  } else if (count == 3) {
    if (compare(0, 1) > 0)
      std::swap(order[0], order[1]);
    if (compare(1, 2) > 0)
      std::swap(order[1], order[2]);
    if (compare(0, 1) > 0)
      std::swap(order[0], order[1]);
  } else if (count > 3 && count <= INSERTION_SORT_LIMIT && priorities_in_range(count)) {
    /* The numbers start in increasing order, and one is moved only
       past those that compare greater: quantities that compare equal
       stay in increasing number, as the tie of SORTER orders them. */
    for (int i = 1; i < count; i++) {
      int q = order[i], j = i;
      for (; j > 0 && compare(order[j - 1], q) > 0; j--)
        order[j] = order[j - 1];
      order[j] = q;
    }
#if ZORB_CHECKING
    int sorted[INSERTION_SORT_LIMIT];
    for (int i = 0; i < count; i++)
      sorted[i] = i;
    qsort(sorted, (size_t) count, sizeof *sorted, sorter);
    if (memcmp(sorted, order, (size_t) count * sizeof *order) != 0)
      abort_here("local-alloc");
#endif
  } else if (count > 3) {
    qsort(order, (size_t) count, sizeof *order, sorter);
  }
}

/* For each mode, the hard registers that can hold a value of it, made
   the first time the mode is asked for: what ix86_hard_reg_mode_ok_p
   answers depends on the target flags alone, and an entry holds while
   they stay what they were when it was made.  The checking build asks
   again and compares. */
struct mode_registers_entry {
  bool made;
  uint32_t flags; /* target_flag_word when made */
  hard_reg_set registers;
};
mode_registers_entry mode_registers[MAX_MACHINE_MODE];

hard_reg_set registers_for_mode(machine_mode mode)
{
  mode_registers_entry &e = mode_registers[mode];
  if (!e.made || e.flags != target_flag_word) {
    e.made = true;
    e.flags = target_flag_word;
    e.registers = 0;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (ix86_hard_reg_mode_ok_p(r, mode))
        e.registers |= (hard_reg_set) 1 << r;
    return e.registers;
  }
#if ZORB_CHECKING
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (!ix86_hard_reg_mode_ok_p(r, mode) != !((e.registers >> r) & 1))
      abort_here("local-alloc");
#endif
  return e.registers;
}

int find_free_reg(reg_class cls, machine_mode mode, int q, int accept_clobbered, int suggested_only,
                  int birth, int death)
{
  if (birth < 0 || birth > death)
    abort_with_location("local-alloc", 2198, "find_free_reg");
  if (current_function_record && current_function_record->nonlocal_label_present &&
      crosses_calls(q))
    return -1;
  hard_reg_set excluded = accept_clobbered ? call_fixed_register_set | likely_spilled_set
                          : crosses_calls(q) ? call_used_register_set
                                             : fixed_register_set;
  for (int i = birth; i < death; i++)
    excluded |= live_at[i];
  excluded |= ~class_contents[cls];
  excluded |= ((hard_reg_set) 1 << 16) | ((hard_reg_set) 1 << 20) | ((hard_reg_set) 1 << 6);
  hard_reg_set first_choice = excluded;
  if (suggested_only)
    first_choice |= copy_suggestion_count[q] ? ~copy_suggestions[q] : ~other_suggestions[q];
  if (class_contents[ALL_REGS] & ~first_choice) {
    hard_reg_set unusable = first_choice | ~registers_for_mode(mode);
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
      int r = register_allocation_order[i];
      if ((unusable >> r) & 1)
        continue;
      int k = ix86_hard_regno_nregs(r, mode);
      bool free = true;
      for (int j = 1; j < k; j++)
        if (r + j >= FIRST_PSEUDO_REGISTER || ((excluded >> (r + j)) & 1))
          free = false;
      if (!free)
        continue;
      hard_reg_set regs = hard_registers_of(r, mode);
      for (int t = birth; t < death; t++)
        live_at[t] |= regs;
      return r;
    }
  }
  if (suggested_only && copy_suggestion_count[q] && other_suggestion_count[q]) {
    copy_suggestion_count[q] = 0;
    return find_free_reg(cls, mode, q, accept_clobbered, suggested_only, birth, death);
  }
  if (!accept_clobbered && !suggested_only && flag_caller_saves && crosses_calls(q) &&
      4 * quantities[q].calls_crossed < quantities[q].ref_count) {
    int r = find_free_reg(cls, mode, q, 1, 0, birth, death);
    if (r >= 0)
      call_saves_required = 1;
    return r;
  }
  return -1;
}

void block_alloc(int b)
{
  basic_block bb = basic_block_at(b);
  int count = 0;
  for (rtx insn = bb->last_insn;; insn = insn_prev(insn)) {
    if (insn->code != NOTE)
      count++;
    if (insn == bb->first_insn)
      break;
  }
  if (count > insn_uid_limit())
    abort_with_location("local-alloc", 1242, "block_alloc");
  size_t live_slots = (size_t) (2 * count + 2);
  if (live_slots > live_at_capacity) {
    free(live_at_buffer);
    live_at_capacity = live_slots < 256 ? 256 : 2 * live_slots;
    live_at_buffer = (hard_reg_set *) malloc_or_exit(live_at_capacity * sizeof *live_at_buffer);
  }
  live_at = live_at_buffer;
  memset(live_at, 0, live_slots * sizeof *live_at);
  live_now = 0;
  if (bb->live_at_start)
    hard_regs_from_regset(&live_now, bb->live_at_start);
  int n = 0;
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (insn->code != NOTE)
      n++;
    current_insn_number = n;
    current_insn = insn;
    if (rtl_insn_code_p(insn))
      scan_insn(insn, n);
    live_at[2 * n] |= live_now;
    live_at[2 * n + 1] |= live_now;
    if (insn == bb->last_insn)
      break;
  }
  size_t order_slots = (size_t) (2 * quantity_count + 1);
  if (order_slots > order_capacity) {
    free(order_buffer);
    order_capacity = order_slots < 256 ? 256 : 2 * order_slots;
    order_buffer = (int *) malloc_or_exit(order_capacity * sizeof *order_buffer);
  }
  int *order = order_buffer;
  quantity_priorities = order + quantity_count;
  for (int q = 0; q < quantity_count; q++)
    quantity_priorities[q] = compute_priority(q);
  if (!suggestions_made) {
    for (int q = 0; q < quantity_count; q++)
      quantities[q].hard_register = -1;
  } else {
    order_quantities(order, quantity_count, quantity_suggestion_compare, sort_by_suggestions);
    for (int i = 0; i < quantity_count; i++) {
      int q = order[i];
      quantity_record &r = quantities[q];
      if (copy_suggestion_count[q] || other_suggestion_count[q])
        r.hard_register =
            (int16_t) find_free_reg(r.preferred_class, r.mode, q, 0, 1, r.birth, r.death);
      else
        r.hard_register = -1;
    }
  }
  order_quantities(order, quantity_count, quantity_priority_compare, sort_by_priority);
  for (int i = 0; i < quantity_count; i++) {
    int q = order[i];
    quantity_record &r = quantities[q];
    if (r.hard_register >= 0)
      continue;
    r.hard_register = (int16_t) find_free_reg(r.preferred_class, r.mode, q, 0, 0, r.birth, r.death);
    if (r.hard_register < 0 && r.alternate_class != NO_REGS)
      r.hard_register =
          (int16_t) find_free_reg(r.alternate_class, r.mode, q, 0, 0, r.birth, r.death);
  }
  for (int q = 0; q < quantity_count; q++) {
    if (quantities[q].hard_register < 0)
      continue;
    for (int k = quantities[q].first_register; k >= 0; k = next_in_quantity[k])
      assigned_hard_reg[k] = (int16_t) (quantities[q].hard_register + register_offset[k]);
  }
  live_at = nullptr;
  quantity_priorities = nullptr;
}

/* The first COUNT entries of the four suggestion tables made zero. */
static void zero_suggestions(size_t count)
{
  memset(copy_suggestions, 0, sizeof *copy_suggestions * count);
  memset(other_suggestions, 0, sizeof *other_suggestions * count);
  memset(copy_suggestion_count, 0, sizeof *copy_suggestion_count * count);
  memset(other_suggestion_count, 0, sizeof *other_suggestion_count * count);
}

static void free_suggestions(void)
{
  free(copy_suggestions);
  free(other_suggestions);
  free(copy_suggestion_count);
  free(other_suggestion_count);
  copy_suggestions = other_suggestions = nullptr;
  copy_suggestion_count = other_suggestion_count = nullptr;
  suggestion_capacity = 0;
}

void clear_suggestions(int count)
{
  if (!suggestions_made)
    return;
  suggestions_made = false;
  if (count <= 5) {
    for (int q = 0; q < count; q++) {
      copy_suggestions[q] = other_suggestions[q] = 0;
      copy_suggestion_count[q] = other_suggestion_count[q] = 0;
    }
    return;
  }
  zero_suggestions((size_t) count);
}

} // namespace

int run_local_allocation(void)
{
  recorded_label_ref = 0;
  ix86_fill_reg_alloc_order();
  /* Without optimisation the walk of the equivalences changes nothing
     that the allocation reads: it adds, changes and removes REG_EQUAL
     and REG_EQUIV notes only (the allocation reads notes of other kinds,
     but for the REG_EQUAL note of a libcall's last insn, which the tie
     of its value reads: that note holds a pseudo, so it is never
     invariant and the walk leaves it alone; neither reads the other's
     tables), and it neither substitutes nor moves, which is where it
     would change the insns and records the allocation reads.  So each block's walk is made just
     before the block is allocated, while its insns are at hand, rather
     than all in one walk of the chain before. */
  bool equiv_by_block = !optimization_level;
  if (equiv_by_block)
    begin_equiv_regs();
  else
    update_equiv_regs();
  int registers = reg_number_limit();
  int pseudos = registers > FIRST_PSEUDO_REGISTER ? registers - FIRST_PSEUDO_REGISTER : 0;
  size_t slots = (size_t) pseudos + 1;
  quantities = (quantity_record *) calloc_or_exit(slots, sizeof *quantities);
  if (slots > suggestion_capacity) {
    free_suggestions();
    suggestion_capacity = slots > SUGGESTIONS_KEPT ? slots : SUGGESTIONS_KEPT;
    copy_suggestions =
        (hard_reg_set *) calloc_or_exit(suggestion_capacity, sizeof *copy_suggestions);
    other_suggestions =
        (hard_reg_set *) calloc_or_exit(suggestion_capacity, sizeof *other_suggestions);
    copy_suggestion_count =
        (int16_t *) calloc_or_exit(suggestion_capacity, sizeof *copy_suggestion_count);
    other_suggestion_count =
        (int16_t *) calloc_or_exit(suggestion_capacity, sizeof *other_suggestion_count);
  }
  suggestions_in_function = false;
  /* Every entry of these two is set below: no need to clear them first. */
  register_quantity =
      (int32_t *) malloc_or_exit(((size_t) registers + 1) * sizeof *register_quantity);
  register_offset = (int8_t *) calloc_or_exit((size_t) registers + 1, sizeof *register_offset);
  next_in_quantity =
      (int32_t *) malloc_or_exit(((size_t) registers + 1) * sizeof *next_in_quantity);
  register_quantity[registers] = next_in_quantity[registers] = 0;
  for (int r = 0; r < registers; r++) {
    register_quantity[r] = -1;
    next_in_quantity[r] = -1;
    if (r < FIRST_PSEUDO_REGISTER)
      continue;
    const reg_info_record *info = reg_info(r);
    if (info->block >= 0 && info->death_count == 1)
      register_quantity[r] = -2;
  }
  int used = pseudos;
  no_conflict_register = -1;
  suggestions_made = false; /* the arrays start cleared */
  for (int b = 0; b < n_basic_blocks; b++) {
    if (equiv_by_block)
      scan_equiv_block(b);
    clear_suggestions(used);
    quantity_count = 0;
    block_alloc(b);
    used = quantity_count;
  }
  if (equiv_by_block)
    finish_equiv_regs(true);
  free(quantities);
  if (suggestion_capacity > SUGGESTIONS_KEPT)
    free_suggestions();
  else if (suggestions_in_function)
    zero_suggestions(slots);
#if ZORB_CHECKING
  for (size_t q = 0; q < suggestion_capacity; q++)
    if (copy_suggestions[q] || other_suggestions[q] || copy_suggestion_count[q]
        || other_suggestion_count[q])
      abort_here("local-alloc");
#endif
  free(register_quantity);
  free(register_offset);
  free(next_in_quantity);
  free(live_at_buffer);
  live_at_buffer = nullptr;
  live_at_capacity = 0;
  free(order_buffer);
  order_buffer = nullptr;
  order_capacity = 0;
  quantities = nullptr;
  return recorded_label_ref;
}

void print_local_allocation(FILE *dump)
{
  for (int r = FIRST_PSEUDO_REGISTER; r < reg_number_limit(); r++)
    if (assigned_hard_reg && assigned_hard_reg[r] != -1)
      fprintf(dump, ";; Register %d in %d.\n", r, assigned_hard_reg[r]);
}
