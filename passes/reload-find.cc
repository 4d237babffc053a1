/* passes/reload-find.cc: find_reloads, first half: the set-up, the
   preparation of the operands and the choice of the cheapest alternative
   of the insn's constraints. */
#include "passes/reload-find.h"
#include "base/base.h"

find_reloads_state frs;
int reload_replace_pass;

static rtx equiv_of(rtx *table, int r)
{
  return table && r >= FIRST_PSEUDO_REGISTER ? table[r] : nullptr;
}

/* Quick exit: a copy between hard registers that costs the minimum. */
static bool cheap_hard_copy_p(rtx insn)
{
  rtx p = insn_pattern(insn);
  if (p->code != SET || set_dest(p)->code != REG || set_src(p)->code != REG)
    return false;
  int a = reg_number(set_dest(p)), b = reg_number(set_src(p));
  return a < FIRST_PSEUDO_REGISTER && b < FIRST_PSEUDO_REGISTER
         && ix86_reg_copy_cost(rtx_mode_of(set_src(p)), regno_class_map[b], regno_class_map[a])
                == 2;
}

static void note_match(int c, int i)
{
  int match = operands_match_p(frs.ops[c], frs.ops[i]);
  frs.match_table[c][i] = (unsigned char) match;
  if (c < MATCH_BITS_OPERANDS && i < MATCH_BITS_OPERANDS) {
    uint32_t bit = 1u << (c * MATCH_BITS_OPERANDS + i);
    frs.match_bits = match ? frs.match_bits | bit : frs.match_bits & ~bit;
  }
}

/* A MEM with a constant address is never unshared (it may be the
   variable's own RTL), so a pattern whose operand is such a MEM's address
   gets a MEM of its own before a reload can replace the address in it. */
static bool constant_address_code_p(int code)
{
  return code == SYMBOL_REF || code == LABEL_REF || code == CONST || code == CONST_INT
         || code == CONST_DOUBLE;
}

static void unshare_constant_address_mems(rtx *px)
{
  rtx x = *px;
  insn_operand_record_type &r = insn_operand_record;
  if (x->code == MEM) {
    if (constant_address_code_p(mem_address(x)->code)) {
      rtx *slot = &mem_address(x);
      bool operand = false;
      for (int i = 0; i < r.operand_count; i++)
        operand |= r.operand_locations[i] == slot;
      for (int d = 0; d < r.dup_count; d++)
        operand |= r.dup_locations[d] == slot;
      if (!operand)
        return;
      rtx copy = copy_rtx_top_level(x);
      *px = copy;
      for (int i = 0; i < r.operand_count; i++)
        if (r.operand_locations[i] == slot)
          r.operand_locations[i] = &mem_address(copy);
      for (int d = 0; d < r.dup_count; d++)
        if (r.dup_locations[d] == slot)
          r.dup_locations[d] = &mem_address(copy);
      return;
    }
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      unshare_constant_address_mems(&rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        unshare_constant_address_mems(&rtx_vec_elt(x, i, j));
  }
}

/* Whether some operand or duplicate slot holds a constant of the kinds
   unshare_constant_address_mems looks for: without one no MEM's address
   slot can be an operand's, and the walk would change nothing. */
static bool constant_operand_p(void)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++)
    if (constant_address_code_p((*r.operand_locations[i])->code))
      return true;
  for (int d = 0; d < r.dup_count; d++)
    if (constant_address_code_p((*r.dup_locations[d])->code))
      return true;
  return false;
}

/* Whether some MEM in X has a constant address in an operand or
   duplicate slot, which unshare_constant_address_mems would copy: the
   same walk, without the copy. */
static bool constant_address_operand_in(rtx x)
{
  insn_operand_record_type &r = insn_operand_record;
  if (x->code == MEM && constant_address_code_p(mem_address(x)->code)) {
    rtx *slot = &mem_address(x);
    for (int i = 0; i < r.operand_count; i++)
      if (r.operand_locations[i] == slot)
        return true;
    for (int d = 0; d < r.dup_count; d++)
      if (r.dup_locations[d] == slot)
        return true;
    return false;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      if (constant_address_operand_in(rtx_op(x, i)))
        return true;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (constant_address_operand_in(rtx_vec_elt(x, i, j)))
          return true;
    }
  }
  return false;
}

/* The operand and duplicate slots of an insn code's pattern that are the
   address of a MEM: such a MEM is the pattern's own (no operator operand
   of the machine description is a MEM, so no operand's value holds
   another operand's slot), which makes them the same for every insn of
   the code.  Found from the first insn of each code met; operand I in bit
   I, duplicate D in bit ADDRESS_SLOT_DUP_SHIFT + D. */
enum { ADDRESS_SLOT_DUP_SHIFT = 16 };
struct address_slots {
  uint32_t bits;
  bool known;
  int8_t operand_count, dup_count; /* of the record they were found from */
};
static address_slots address_slots_of_code[NUM_INSN_CODES];

static uint32_t mem_address_slot_bits(rtx x)
{
  insn_operand_record_type &r = insn_operand_record;
  uint32_t bits = 0;
  if (x->code == MEM) {
    rtx *slot = &mem_address(x);
    for (int i = 0; i < r.operand_count; i++)
      if (r.operand_locations[i] == slot)
        bits |= 1u << i;
    for (int d = 0; d < r.dup_count; d++)
      if (r.dup_locations[d] == slot)
        bits |= 1u << (ADDRESS_SLOT_DUP_SHIFT + d);
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      bits |= mem_address_slot_bits(rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        bits |= mem_address_slot_bits(rtx_vec_elt(x, i, j));
  }
  return bits;
}

/* The address slots of the code of the insn whose record is extracted,
   or null when they are not known for it (an asm, a record of more
   operands than the bits hold). */
static const address_slots *address_slots_of(rtx insn)
{
  insn_operand_record_type &r = insn_operand_record;
  int code = insn_icode(insn);
  if (code < 0 || code >= NUM_INSN_CODES || r.operand_count > ADDRESS_SLOT_DUP_SHIFT)
    return nullptr;
  address_slots &a = address_slots_of_code[code];
  if (!a.known)
    a = {mem_address_slot_bits(insn_pattern(insn)), true, r.operand_count, r.dup_count};
  if (a.operand_count != r.operand_count || a.dup_count != r.dup_count)
    return nullptr;
  return &a;
}

/* Whether some MEM of INSN's pattern has a constant address in an
   operand or duplicate slot: constant_address_operand_in, from the
   address slots of the insn's code where they are known (the checking
   build walks the pattern too and compares). */
static bool constant_address_slot_p(rtx insn)
{
  const address_slots *a = address_slots_of(insn);
  if (!a)
    return constant_address_operand_in(insn_pattern(insn));
  insn_operand_record_type &r = insn_operand_record;
  bool found = false;
  for (uint32_t m = a->bits; m && !found; m &= m - 1) {
    int k = __builtin_ctz(m);
    rtx *slot = k < ADDRESS_SLOT_DUP_SHIFT ? r.operand_locations[k]
                                           : r.dup_locations[k - ADDRESS_SLOT_DUP_SHIFT];
    found = constant_address_code_p((*slot)->code);
  }
#if ZORB_CHECKING
  if (found != constant_address_operand_in(insn_pattern(insn)))
    abort_with_location("reload", __LINE__, "find_reloads");
#endif
  return found;
}

/* Whether some operand is a LABEL_REF, which the final walk notes on a
   non-jump insn. */
static bool label_operand_p(void)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++)
    if ((*r.operand_locations[i])->code == LABEL_REF)
      return true;
  return false;
}

/* What the pre-scan reads in one constraint string: the access its '='
   or '+' gives, and in order its '%' (as -1) and its matching operand
   numbers.  An insn code's strings are fixed, so each is read once and
   its findings kept per code and operand; an asm's are read each time. */
enum { PRESCAN_EVENT_LIMIT = 8 };
struct constraint_prescan {
  const char *text; /* the string read; null before the first reading */
  int access;
  int event_count; /* -1: more events than fit, read the string itself */
  int events[PRESCAN_EVENT_LIMIT];
};
static constraint_prescan *prescans_of_code[NUM_INSN_CODES];

static void read_constraint(const char *text, constraint_prescan *out)
{
  out->text = text;
  out->access = ACCESS_READ;
  out->event_count = 0;
  for (const char *p = text; *p; p++) {
    int event;
    if (*p == '=') {
      out->access = ACCESS_WRITE;
      continue;
    }
    if (*p == '+') {
      out->access = ACCESS_READ_WRITE;
      continue;
    }
    if (*p == '%') {
      event = -1;
    } else if (*p >= '0' && *p <= '9') {
      char *end;
      event = (int) strtoul(p, &end, 10);
      p = end - 1;
    } else {
      continue;
    }
    if (out->event_count < 0 || out->event_count == PRESCAN_EVENT_LIMIT)
      out->event_count = -1;
    else
      out->events[out->event_count++] = event;
  }
}

/* The kept findings of the insn's code, one per operand (allocated at
   the first insn of the code), or null for an asm or an operand count
   other than the code's: looked up once per insn. */
static constraint_prescan *kept_prescans(void)
{
  int code = insn_icode(frs.insn);
  if (reload_insn_is_asm || code < 0 || code >= NUM_INSN_CODES
      || insn_code_table[code].n_operands != frs.n_ops)
    return nullptr;
  if (!prescans_of_code[code])
    prescans_of_code[code] =
        (constraint_prescan *) calloc_or_exit((size_t) frs.n_ops, sizeof(constraint_prescan));
  return prescans_of_code[code];
}

/* Operand I's findings: those in KEPT (the code's) when read from its
   string, else read now into KEPT's entry or, without KEPT, into
   *SCRATCH; null when they do not fit a record. */
static const constraint_prescan *prescan_of_operand(int i, constraint_prescan *kept,
                                                    constraint_prescan *scratch)
{
  const char *text = frs.constraints[i];
  constraint_prescan *p = kept ? &kept[i] : scratch;
  if (!kept || p->text != text)
    read_constraint(text, p);
  return p->event_count < 0 ? nullptr : p;
}

/* The matching operand number C written in operand I's string. */
static void note_matching_operand(int c, int i, int seen_commutative)
{
  if (c == i || c >= frs.n_ops)
    abort_with_location("reload", __LINE__, "find_reloads");
  note_match(c, i);
  int k = seen_commutative;
  if (k >= 0) {
    if (c == k || c == k + 1)
      note_match(c == k ? k + 1 : k, i);
    if (i == k || i == k + 1)
      note_match(c, i == k ? k + 1 : k);
  }
}

static void note_commutative_operand(int i, int *seen_commutative)
{
  if (i == frs.n_ops - 1)
    abort_with_location("reload", __LINE__, "find_reloads");
  frs.commutative = *seen_commutative = i;
}

/* Operand I's string read in place (too many '%' and numbers to keep). */
static void prescan_in_place(int i, int *seen_commutative)
{
  frs.access[i] = ACCESS_READ;
  for (const char *p = frs.constraints[i]; *p; p++) {
    if (*p == '=')
      frs.access[i] = ACCESS_WRITE;
    else if (*p == '+')
      frs.access[i] = ACCESS_READ_WRITE;
    else if (*p == '%')
      note_commutative_operand(i, seen_commutative);
    else if (*p >= '0' && *p <= '9') {
      char *end;
      int c = (int) strtoul(p, &end, 10);
      p = end - 1;
      note_matching_operand(c, i, *seen_commutative);
    }
  }
}

/* The pre-scan of every constraint string before anything changes. */
static void prescan_constraints(void)
{
  int seen_commutative = -1;
  constraint_prescan *kept = kept_prescans();
  for (int i = 0; i < frs.n_ops; i++) {
    frs.subst[i] = frs.ops[i];
    constraint_prescan scratch;
    const constraint_prescan *p = prescan_of_operand(i, kept, &scratch);
    if (!p) {
      prescan_in_place(i, &seen_commutative);
      continue;
    }
    frs.access[i] = p->access;
    for (int k = 0; k < p->event_count; k++) {
      if (p->events[k] < 0)
        note_commutative_operand(i, &seen_commutative);
      else
        note_matching_operand(p->events[k], i, seen_commutative);
    }
  }
}

static bool object_or_subreg_p(rtx x)
{
  return rtx_class(x->code) == 'o' || x->code == SUBREG;
}

/* A register operand: its constant equivalent, or its memory home when
   that must be addressed afresh. */
static void prepare_register_operand(int i, rtx op)
{
  int r = reg_number(op);
  rtx set = frs.single_set;
  rtx c = equiv_of(pseudo_equiv_constant, r);
  if (c && !(set && set_dest(set) == op)) {
    if (frs.modes[i] == VOIDmode)
      frs.modes[i] = rtx_mode_of(op);
    frs.ops[i] = frs.subst[i] = c;
  }
  if (equiv_of(pseudo_equiv_memory, r)
      && (equiv_of(pseudo_equiv_address, r) || pairs_off_entry_offset))
    frs.ops[i] = frs.subst[i] = find_reloads_toplev(frs.ops[i], i, frs.addr_kind[i],
                                                    frs.ind_levels, 0, frs.insn,
                                                    &frs.addr_reloaded[i]);
}

/* Operand preparation for operand I; false when the insn must be
   analysed again. */
static bool prepare_operand(int i)
{
  static const reload_type op_kinds[3] = {RELOAD_FOR_INPUT, RELOAD_OTHER, RELOAD_FOR_OUTPUT};
  static const reload_type addr_kinds[3] = {RELOAD_FOR_INPUT_ADDRESS, RELOAD_OTHER,
                                            RELOAD_FOR_OUTPUT_ADDRESS};
  frs.op_kind[i] = op_kinds[frs.access[i]];
  frs.addr_kind[i] = addr_kinds[frs.access[i]];
  frs.addr_reloaded[i] = 0;
  rtx *loc = insn_operand_record.operand_locations[i];
  rtx op = frs.ops[i];
  int code = op->code;
  rtx set = frs.single_set;
  if (!frs.constraints[i][0]) {
  } else if (frs.constraints[i][0] == 'p') {
    reload_memory_address((machine_mode) frs.modes[i], nullptr, op, loc, i, frs.op_kind[i],
                          frs.ind_levels, frs.insn);
    if (object_or_subreg_p(*loc) && (code == MULT || code == PLUS)) {
      insn_icode(frs.insn) = -1;
      return false;
    }
    frs.ops[i] = frs.subst[i] = *loc;
  } else if (code == MEM) {
    frs.addr_reloaded[i]
        = reload_memory_address(rtx_mode_of(op), loc, mem_address(op), &mem_address(op), i,
                                frs.addr_kind[i], frs.ind_levels, frs.insn);
    frs.ops[i] = frs.subst[i] = *loc;
  } else if (code == SUBREG) {
    rtx inner = subreg_inner(op);
    rtx t = find_reloads_toplev(op, i, frs.addr_kind[i], frs.ind_levels,
                                set && &set_dest(set) == loc, frs.insn, &frs.addr_reloaded[i]);
    if (frs.replace && t->code == MEM && inner->code == REG
        && mode_bytes(rtx_mode_of(inner)) >= mode_bytes(rtx_mode_of(t))) {
      rtx use = emit_insn_preceding(make_rtx_e(USE, VOIDmode, inner), frs.insn);
      rtx home = equiv_of(pseudo_equiv_memory, reg_number(inner));
      insn_reg_notes(use) = new_expr_list_node(REG_EQUAL, home, nullptr);
    }
    frs.ops[i] = frs.subst[i] = t;
  } else if (code == PLUS || rtx_class(code) == '1') {
    frs.ops[i] = frs.subst[i] = find_reloads_toplev(op, i, frs.addr_kind[i], frs.ind_levels, 0,
                                                    frs.insn, &frs.addr_reloaded[i]);
  } else if (code == REG)
    prepare_register_operand(i, op);
  op = frs.ops[i];
  frs.preferred[i] = NO_REGS;
  frs.pref_or_nothing[i] = 0;
  if (op->code == REG && reg_number(op) >= FIRST_PSEUDO_REGISTER) {
    frs.preferred[i] = pseudo_first_choice_class(reg_number(op));
    frs.pref_or_nothing[i] = pseudo_fallback_class(reg_number(op)) == NO_REGS;
  }
  return true;
}

/* The state starts from zero: its fields of the insn at once, its
   per-operand entries once the operand count is known (only those
   below it are ever read), which saves clearing the whole record for
   each of the many insns with few operands. */
static void clear_insn_state(void)
{
  frs.insn = frs.single_set = nullptr;
  frs.replace = frs.ind_levels = frs.no_output_reloads = 0;
  frs.n_ops = frs.n_alts = 0;
  frs.commutative = 0;
  frs.match_bits = 0;
  frs.goal_alternative = frs.goal_swapped = frs.goal_early = frs.best = 0;
  frs.result = 0;
}

/* One pass of plain stores over the few operands.  Only the entries
   that are not all written before they are read are cleared: this pass
   stores each operand's rtx, mode and constraint, the pre-scan its
   substitute and access, and its preparation (for operand I, before
   operand I + 1 is looked at) its reload kinds, address flag and
   preferred classes; the match table is written only where a constraint
   names a matching operand, and read only at two operand numbers below
   N (the pre-scan stops at a matching number not below N), so of its
   first N rows only the first N columns need clearing: the first
   eight, one store of a constant size, for the common insn of at most
   eight operands. */
enum { NARROW_MATCH_ROW = 8 };
static void start_operand_state(int n)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < n; i++) {
    if (n <= NARROW_MATCH_ROW)
      memset(frs.match_table[i], 0, NARROW_MATCH_ROW);
    else
      memset(frs.match_table[i], 0, MAX_RECOG_OPERANDS);
    frs.goal[i] = operand_trial{};
    frs.ops[i] = r.operands[i];
    frs.modes[i] = r.operand_modes[i];
    frs.constraints[i] = r.constraint_texts[i];
  }
}

#if ZORB_CHECKING
static bool same_operand_records(const insn_operand_record_type &a,
                                 const insn_operand_record_type &b)
{
  if (a.operand_count != b.operand_count || a.dup_count != b.dup_count
      || a.alternative_count != b.alternative_count)
    return false;
  for (int i = 0; i < a.operand_count; i++)
    if (a.operands[i] != b.operands[i] || a.operand_locations[i] != b.operand_locations[i]
        || a.constraint_texts[i] != b.constraint_texts[i]
        || a.operand_modes[i] != b.operand_modes[i]
        || a.operand_directions[i] != b.operand_directions[i])
      return false;
  for (int d = 0; d < a.dup_count; d++)
    if (a.dup_locations[d] != b.dup_locations[d]
        || a.dup_operand_numbers[d] != b.dup_operand_numbers[d])
      return false;
  return true;
}
#endif

/* The operand record of INSN: extracted, unless elimination has just
   extracted it and left it as it was (the checking build extracts it
   anyway and compares). */
static void extract_unless_extracted(rtx insn, bool extracted)
{
  if (!extracted || chosen_alternative != -1 || insn_operand_record.extracted_insn) {
    extract_insn(insn);
    return;
  }
#if ZORB_CHECKING
  insn_operand_record_type kept = insn_operand_record;
  extract_insn(insn);
  if (!same_operand_records(kept, insn_operand_record))
    abort_with_location("reload", __LINE__, "find_reloads");
#endif
}

/* Set-up through operand preparation; false when find_reloads must start
   over, true with frs.n_ops 0 when there is nothing to do. */
static bool set_up(rtx insn, int replace, int ind_levels, int live_known, int16_t *marks,
                   bool extracted, int *done)
{
  *done = 0;
  reload_insn = insn;
  reload_count = replacement_count = earlyclobber_count = 0;
  make_replacements = reload_replace_pass = replace;
  live_registers_known = live_known;
  reload_reg_marks = marks;
  clear_insn_state();
  frs.insn = insn;
  frs.replace = replace;
  frs.ind_levels = ind_levels;
  frs.no_output_reloads = insn->code == JUMP_INSN || insn->code == CALL_INSN;
  frs.commutative = -1;
  if (secondary_memory_for_operand_used) {
    memset(secondary_memory_for_operand, 0, sizeof secondary_memory_for_operand);
    secondary_memory_for_operand_used = false;
  }
  if (cheap_hard_copy_p(insn)) {
    *done = 1;
    return true;
  }
  extract_unless_extracted(insn, extracted);
  if (replace && constant_operand_p() && constant_address_slot_p(insn))
    unshare_constant_address_mems(&insn_pattern(insn));
  frs.n_ops = reload_operand_count = insn_operand_record.operand_count;
  frs.n_alts = insn_operand_record.alternative_count;
  if (frs.n_ops == 0 || frs.n_alts == 0) {
    *done = 1;
    return true;
  }
  reload_insn_is_asm = insn_icode(insn) < 0;
  start_operand_state(frs.n_ops);
  frs.single_set = single_set_of(insn);
  prescan_constraints();
  for (int i = 0; i < frs.n_ops; i++)
    if (!prepare_operand(i))
      return false;
  rtx set = frs.single_set;
  if (set && frs.n_ops >= 2 && insn_operand_record.operand_locations[0] == &set_dest(set)
      && insn_operand_record.operand_locations[1] == &set_src(set)) {
    reg_class u = class_subunion[frs.preferred[0]][frs.preferred[1]];
    frs.preferred[0] = frs.preferred[1] = u;
    frs.pref_or_nothing[0] = frs.pref_or_nothing[1]
        = frs.pref_or_nothing[0] | frs.pref_or_nothing[1];
  }
  return true;
}

#if ZORB_CHECKING
bool same_trial(const operand_trial &a, const operand_trial &b)
{
  return a.cls == b.cls && a.win == b.win && a.match_win == b.match_win
         && a.offmem_ok == b.offmem_ok && a.early == b.early && a.matches == b.matches;
}
#endif

/* Whether the last find_reloads was of the needs pass and ran through
   once: set up without starting over and an alternative chosen. */
static bool last_find_plain;

int find_reloads(rtx insn, int replace, int ind_levels, int live_known, int16_t *marks)
{
  /* Only the first set-up may find the record elimination left. */
  bool extracted = insn_extracted_by_elimination == insn;
  insn_extracted_by_elimination = nullptr;
  last_find_plain = false;
  for (bool restarted = false;; extracted = false, restarted = true) {
    int done;
    if (!set_up(insn, replace, ind_levels, live_known, marks, extracted, &done))
      continue;
    if (done) {
      last_find_plain = !replace && !restarted;
      return 0;
    }
    if (!choose_alternative())
      return 0;
    last_find_plain = !replace && !restarted;
    return make_goal_reloads();
  }
}

/* With replacement and no reloads, find_reloads still unshares a MEM
   whose constant address is an operand, notes a label operand, stores
   each duplicate from its operand and, with pairs off their entry
   offsets, may put a pseudo's home into an address in place: none of
   these for a recognised insn without duplicates, label operands or
   MEMs whose constant address is an operand (without operands the
   record may be another insn's: a cheap copy is not extracted). */
bool find_reloads_final_walk_idle(void)
{
  if (!last_find_plain || reload_count != 0 || pairs_off_entry_offset || insn_icode(frs.insn) < 0)
    return false;
  if (frs.n_ops == 0)
    return true;
  if (insn_operand_record.dup_count != 0)
    return false;
  return !constant_operand_p() || (!label_operand_p() && !constant_address_slot_p(frs.insn));
}

bool find_reloads_exchanged_operands(void)
{
  return frs.goal_swapped != 0;
}
