/* expand/function-addressof.cc: address-of purging: MEM(ADDRESSOF) of a
   variable becomes its pseudo again where no real address is needed, or
   the variable goes to a stack slot after all.  The register-to-insns
   table lets the fixups visit only the insns of one register. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"

/* ---- The register-to-insns table ---- */

struct register_insns_entry {
  chain_hash_entry header;
  rtx insns;                    /* EXPR_LIST of insns, most recent first */
};

struct register_insns_table {
  chain_hash_table table;
  bool has_entries; /* some ADDRESSOF of a register was seen */
  bool any_addressof; /* some ADDRESSOF at all was seen */
};

static uint64_t hash_pointer(const void *key)
{
  return (uint64_t) (uintptr_t) key >> 3;
}

static bool same_pointer(const void *a, const void *b)
{
  return a == b;
}

static chain_hash_entry *new_register_entry(chain_hash_entry *entry, chain_hash_table *table,
                                            const void *)
{
  if (!entry)
    entry = (chain_hash_entry *) chain_hash_alloc(table, sizeof(register_insns_entry));
  ((register_insns_entry *) entry)->insns = nullptr;
  return entry;
}

static register_insns_entry *table_entry(register_insns_table *t, rtx reg, bool create)
{
  return (register_insns_entry *) chain_hash_lookup(&t->table, reg, create, nullptr);
}

rtx register_insns_of(register_insns_table *table, rtx reg)
{
  register_insns_entry *e = table_entry(table, reg, false);
  return e ? e->insns : nullptr;
}

struct collect_state {
  register_insns_table *table;
  rtx insn;
  int pass;
};

static int collect_one(rtx *location, void *data)
{
  rtx x = *location;
  collect_state *s = (collect_state *) data;
  if (!x)
    return 0;
  if (s->pass == 0) {
    if (x->code == ADDRESSOF && rtx_op(x, 0)->code == REG) {
      table_entry(s->table, rtx_op(x, 0), true);
      s->table->has_entries = true;
    }
    return 0;
  }
  if (x->code == REG)
    if (register_insns_entry *e = table_entry(s->table, x, false))
      if (!e->insns || list_value(e->insns) != s->insn)
        e->insns = make_rtx_ee(EXPR_LIST, VOIDmode, s->insn, e->insns);
  return 0;
}

/* Enters the insns from FROM up to (not including) TO into TABLE: the
   first walk finds the registers, the second (not needed while there
   are none) their insns.  The first walk passes over an insn without
   an ADDRESSOF. */
static void collect_register_insns(rtx from, rtx to, register_insns_table *table)
{
  for (int pass = 0; pass < 2 && (pass == 0 || table->has_entries); pass++)
    for (rtx insn = from; insn && insn != to; insn = insn_next(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      if (pass == 0) {
        if (!rtx_code_mentioned_p(insn_pattern(insn), ADDRESSOF)
            && !rtx_code_mentioned_p(insn_reg_notes(insn), ADDRESSOF))
          continue;
        table->any_addressof = true;
      }
      collect_state s = {table, insn, pass};
      walk_rtx_tree(&insn_pattern(insn), collect_one, &s);
      walk_rtx_tree(&insn_reg_notes(insn), collect_one, &s);
    }
}

/* ---- Replacement lists of one run ---- */

static rtx bit_field_replacements;  /* (MEM(ADDRESSOF), register) pairs */
static rtx plain_replacements;      /* (ADDRESSOF, REG or SUBREG) pairs */

static rtx pair_list(rtx key, rtx value, rtx next)
{
  return make_rtx_ee(EXPR_LIST, VOIDmode, key, make_rtx_ee(EXPR_LIST, VOIDmode, value, next));
}

static rtx *pair_value_of(rtx list, rtx key)
{
  for (rtx p = list; p; p = list_next(list_next(p)))
    if (rtx_equal_p(list_value(p), key))
      return &list_value(list_next(p));
  return nullptr;
}

static void record_plain(rtx addressof, rtx sub)
{
  if (rtx *value = pair_value_of(plain_replacements, addressof))
    *value = sub;
  else
    plain_replacements = pair_list(addressof, sub, plain_replacements);
}

/* ---- Forcing into the stack ---- */

void put_addressof_into_stack(rtx addressof, register_insns_table *table)
{
  rtx reg = rtx_op(addressof, 0);
  if (reg->code != REG)
    abort_with_location("function", __LINE__, "put_addressof_into_stack");
  tree decl = rtx_tree_op(addressof, 2);
  int volatile_p = 0, used = 1;
  tree type = nullptr;
  if (decl) {
    type = decl->type;
    bool save = decl->code == SAVE_EXPR;
    volatile_p = !save && decl->f.volatile_flag;
    used = decl->f.used_flag || (!save && decl->decl.initial);
  }
  machine_mode mode = rtx_mode_of(reg);
  move_register_to_stack_slot(nullptr, reg, type, mode, mode, volatile_p,
                              rtx_int_op(addressof, 1), used, table);
}

/* ---- Purging ---- */

static bool purge_1(rtx *location, rtx insn, int force, int store, register_insns_table *table);

/* An ADDRESSOF: its variable's slot address replaces it. */
static void purge_addressof_itself(rtx *location, rtx insn, register_insns_table *table)
{
  rtx x = *location;
  if (rtx_op(x, 0)->code != MEM)
    put_addressof_into_stack(x, table);
  rtx sub = copy_rtx(mem_address(rtx_op(x, 0)));
  if (validate_change(insn, location, sub, 0) || (insn && replace_in_insn_validated(x, sub, insn)))
    return;
  begin_sequence();
  sub = force_rtx_to_operand(sub, nullptr);
  rtx seq = collect_sequence();
  finish_sequence();
  if (!validate_change(insn, location, sub, 0) && !(insn && replace_in_insn_validated(x, sub, insn)))
    abort_with_location("function", __LINE__, "purge_addressof_1");
  if (insn)
    emit_insn_preceding(seq, insn);
}

/* A narrower MEM of a register variable within an insn: a bit-field
   store or extraction on the register; false when not possible. */
static bool purge_narrow_access(rtx *location, rtx insn, int store, rtx sub,
                                register_insns_table *table)
{
  rtx x = *location;
  machine_mode mode = rtx_mode_of(x);
  unsigned bits = mode_bits(mode);
  if (bits > mode_bits(rtx_mode_of(sub))
      || mode_of_size_in_class(mode_bits(rtx_mode_of(sub)), MODE_CLASS_INT) == VOIDmode)
    return false;
  rtx value;
  begin_sequence();
  if (store) {
    value = gen_reg_rtx(mode);
  } else {
    value = extract_bit_field(sub, bits, 0, 1, nullptr, mode, mode,
                              mode_bytes(rtx_mode_of(sub)));
  }
  if (!validate_change(insn, location, value, 0)) {
    finish_sequence();
    return false;
  }
  rtx seq = collect_sequence();
  finish_sequence();
  rtx before = insn_prev(insn);
  emit_insn_preceding(seq, insn);
  collect_register_insns(before ? insn_next(before) : current_first_insn(), insn, table);
  if (store) {
    begin_sequence();
    store_bit_field(sub, bits, 0, mode, value, mode_bytes(rtx_mode_of(sub)));
    rtx tail = collect_sequence();
    finish_sequence();
    rtx next = insn_next(insn);
    emit_insn_following(tail, insn);
    for (rtx i = insn_next(insn); i && i != next; i = insn_next(i))
      if (rtl_insn_code_p(i))
        insn_pattern(i) = copy_insn_pattern(insn_pattern(i));
    collect_register_insns(insn_next(insn), next, table);
  }
  bit_field_replacements = pair_list(x, value, bit_field_replacements);
  return true;
}

/* A narrower MEM of a register variable within notes: the replacement
   recorded when the insn itself was purged. */
static bool purge_narrow_note(rtx *location)
{
  rtx x = *location;
  if (rtx *value = pair_value_of(bit_field_replacements, x)) {
    *location = *value;
    return true;
  }
  rtx *z_slot = pair_value_of(plain_replacements, mem_address(x));
  if (!z_slot)
    return false;
  rtx z = *z_slot;
  if ((z->code != REG && z->code != SUBREG) || rtx_mode_of(z) == rtx_mode_of(x))
    abort_with_location("function", __LINE__, "purge_addressof_1");
  if (z->code == SUBREG && subreg_byte(z) == 0)
    z = subreg_inner(z);
  machine_mode mode = rtx_mode_of(x);
  if (mode_bytes(mode) > 8 && mode_bytes(mode) > mode_bytes(rtx_mode_of(z)))
    *location = gen_rtx_SUBREG(mode, z, 0);
  else
    *location = gen_lowpart(mode, z);
  return true;
}

/* 1: done, -1: go on with the operands, 0: a note without replacement. */
static int purge_addressed_mem(rtx *location, rtx insn, int store, register_insns_table *table)
{
  rtx x = *location;
  rtx sub = rtx_op(mem_address(x), 0);
  if (sub->code == MEM)
    return -1;
  if (sub->code == REG && (x->volatil || rtx_mode_of(x) == BLKmode))
    return -1;
  if (sub->code != REG || rtx_mode_of(sub) == rtx_mode_of(x)) {
    if (!validate_change(insn, location, sub, 0))
      return -1;
    if (sub->code == REG || sub->code == SUBREG) {
      record_plain(mem_address(x), sub);
      return 1;
    }
    return purge_1(location, insn, 0, store, table) ? 1 : 0;
  }
  if (!insn)
    return purge_narrow_note(location) ? 1 : 0;
  return purge_narrow_access(location, insn, store, sub, table) ? 1 : -1;
}

static bool purge_1(rtx *location, rtx insn, int force, int store, register_insns_table *table)
{
  rtx x = *location;
  if (!x)
    return true;
  if (x->code == SET) {
    bool a = purge_1(&set_dest(x), insn, force, 1, table);
    bool b = purge_1(&set_src(x), insn, force, 0, table);
    return a && b;
  }
  if (x->code == ADDRESSOF) {
    purge_addressof_itself(location, insn, table);
    return true;
  }
  if (x->code == MEM && mem_address(x)->code == ADDRESSOF && !force) {
    int r = purge_addressed_mem(location, insn, store, table);
    if (r >= 0)
      return r == 1;
    x = *location;
  }
  bool result = true;
  const char *format = rtx_format(x->code);
  for (int i = 0; i < rtx_length(x->code); i++) {
    if (format[i] == 'e')
      result &= purge_1(&rtx_op(x, i), insn, 0, 0, table);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        result &= purge_1(&rtx_vec_elt(x, i, j), insn, 0, 0, table);
  }
  return result;
}

bool purge_addressof_1(rtx *location, rtx insn, int force, int store,
                       register_insns_table *table)
{
  return purge_1(location, insn, force, store, table);
}

static int contains_addressof(rtx *location, void *)
{
  return *location && (*location)->code == ADDRESSOF;
}

/* The notes of INSN that could not be purged are dropped. */
static void drop_unpurged_notes(rtx insn)
{
  for (rtx note = insn_reg_notes(insn), next; note; note = next) {
    next = list_next(note);
    if (note_kind_of_list(note) == REG_RETVAL)
      abort_with_location("function", __LINE__, "purge_addressof");
    if (walk_rtx_tree(&list_value(note), contains_addressof, nullptr))
      remove_note(insn, note);
  }
}

/* Without an ADDRESSOF the purge changes nothing; while none was ever
   made (no optimisation), the insns are not even looked at.  False when
   no insn holds one. */
static bool purge_insns(rtx first)
{
  register_insns_table table;
  table.has_entries = false;
  table.any_addressof = false;
  chain_hash_init(&table.table, new_register_entry, hash_pointer, same_pointer);
  collect_register_insns(first, nullptr, &table);
  for (rtx insn = table.any_addressof ? first : nullptr; insn; insn = insn_next(insn)) {
    if (insn->code != INSN && insn->code != JUMP_INSN && insn->code != CALL_INSN)
      continue;
    int force = asm_operand_count(insn_pattern(insn)) > 0;
    if (!purge_1(&insn_pattern(insn), insn, force, 0, &table))
      abort_with_location("function", __LINE__, "purge_addressof");
    if (!purge_1(&insn_reg_notes(insn), nullptr, 0, 0, &table))
      drop_unpurged_notes(insn);
  }
  chain_hash_free(&table.table);
  return table.any_addressof;
}

bool purge_addressof_in(rtx first)
{
  bool purged = addressof_nodes_made && purge_insns(first);
  bit_field_replacements = nullptr;
  plain_replacements = nullptr;
  tree fndecl = function_being_compiled;
  bool stands = !purged && fndecl && unsharing_stands_for == fndecl;
  unsharing_stands_for = nullptr;
  if (!stands)
    redo_rtl_unsharing(first);
#if ZORB_CHECKING
  else
    verify_function_unshared(fndecl, first);
#endif
  return purged;
}

bool purge_addressof(void)
{
  return purge_addressof_in(current_first_insn());
}

/* ---- Hard-register SUBREG destinations ---- */

static void simplify_subreg_set(rtx set)
{
  rtx dest = set_dest(set);
  if (dest->code != SUBREG || subreg_inner(dest)->code != REG
      || reg_number(subreg_inner(dest)) >= FIRST_PSEUDO_REGISTER)
    return;
  rtx inner = subreg_inner(dest);
  int regno = reg_number(inner) + subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                                      subreg_byte(dest), rtx_mode_of(dest));
  set_dest(set) = reg_rtx_for_regno(rtx_mode_of(dest), regno);
}

/* FN of each SET an insn's pattern is or holds at its top level. */
static void for_each_pattern_set(rtx first, void (*fn)(rtx))
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (pattern->code == SET)
      fn(pattern);
    else if (pattern->code == PARALLEL)
      for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
        if (rtx_vec_elt(pattern, 0, i)->code == SET)
          fn(rtx_vec_elt(pattern, 0, i));
  }
}

#if ZORB_CHECKING
static void check_no_subreg_destination(rtx set)
{
  if (set_dest(set)->code == SUBREG)
    abort_with_location("function", __LINE__, "simplify_hard_subreg_destinations");
}
#endif

/* Without a SUBREG node made since the function's record was, its insns
   hold none: every SUBREG they hold was made for the function by the RTL
   allocator (copies through it count), and the older RTL they share
   (registers, constants, the MEMs of static storage) holds none.  The
   walk is then skipped (most functions at -O0); the checking build
   looks for a SUBREG destination anyway and aborts on finding one. */
void simplify_hard_subreg_destinations(rtx first)
{
  function_record *f = current_function_record;
  if (!f || subreg_nodes_made != f->subreg_nodes_at_start)
    for_each_pattern_set(first, simplify_subreg_set);
#if ZORB_CHECKING
  else
    for_each_pattern_set(first, check_no_subreg_destination);
#endif
}
