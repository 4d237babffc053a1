/* passes/cselib-scan.cc: value numbering within a block: set-up and
   reset, scanning insns, invalidating registers and memory, pruning dead
   values. */
#include "passes/cselib-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

void note_used_reg(int regno)
{
  uint32_t r = (uint32_t) regno;
  growable_array_push(&cselib_state.used_regs, &r);
}

static void forget_mem_lists(void);
static void release_mem_lists(void);

/* Every register entry set since the last reset is on the used list. */
static void cselib_reset_tables(void)
{
  for (uint64_t i = 0; i < cselib_state.used_regs->in_use; i++)
    reg_values_entry(*(uint32_t *) growable_array_at(cselib_state.used_regs, i)) = nullptr;
  cselib_state.widest_span = 0;
  cselib_state.used_regs->in_use = 0;
  cselib_empty_table();
  cselib_index_reset();
  forget_mem_lists();
  cselib_release_storage();
  cselib_state.dead_count = 0;
  cselib_state.values_became_dead = false;
  cselib_state.sequence = 0;
}

/* The register tables outlive one use: a teardown leaves every entry null
   (the used list names each one set), so a set-up of the next straight run,
   which jump threading makes once per candidate block, does not clear an
   array as long as the function's registers. */
static growable_array *spare_reg_values, *spare_used_regs;

void cselib_setup(void)
{
  cselib_storage_once();
  uint64_t count = (uint64_t) current_emission_state->next_regno;
  if (spare_reg_values) {
    cselib_state.reg_values = spare_reg_values;
    cselib_state.used_regs = spare_used_regs;
    spare_reg_values = spare_used_regs = nullptr;
    if (cselib_state.reg_values->allocated < count)
      cselib_state.reg_values = growable_array_resize(cselib_state.reg_values, count);
  } else {
    cselib_state.reg_values = growable_array_create(count, sizeof(cselib_value_list *), "reg_values");
    cselib_state.used_regs = growable_array_create(count, sizeof(uint32_t), "used_regs");
  }
  cselib_state.table = open_hash_create(31, cselib_val_hash, entry_and_rtx_equal_p, nullptr);
  cselib_state.setting_insn = nullptr;
  cselib_reset_tables();
}

void cselib_teardown(void)
{
  cselib_reset_tables();
  release_mem_lists();
  cselib_index_release();
  free(spare_reg_values);
  free(spare_used_regs);
  spare_reg_values = cselib_state.reg_values;
  spare_used_regs = cselib_state.used_regs;
  cselib_release_table();
  cselib_state.reg_values = cselib_state.used_regs = nullptr;
}

int cselib_dead_value_count(void)
{
  return cselib_state.dead_count;
}

/* Registers. */
static void drop_reg_location(cselib_val *v, int regno)
{
  for (cselib_location **link = &v->locations; *link; link = &(*link)->next)
    if ((*link)->loc->code == REG && reg_number((*link)->loc) == regno) {
      remove_cselib_location(v, link);
      return;
    }
}

static void invalidate_entry(int i, int regno)
{
  cselib_value_list **link = &reg_values_entry(i);
  while (cselib_value_list *l = *link) {
    cselib_val *v = l->value;
    if (i + cselib_span(i, cselib_value_mode(v)) - 1 < regno) {
      link = &l->next;
      continue;
    }
    *link = l->next;
    free_value_list(l);
    drop_reg_location(v, i);
  }
}

void cselib_invalidate_regno(int regno, machine_mode mode)
{
  if (reload_finished && regno >= FIRST_PSEUDO_REGISTER && allocated_hard_reg(regno) >= 0)
    abort_here("cselib");
  int first = regno, last = regno;
  if (regno < FIRST_PSEUDO_REGISTER && mode != VOIDmode) {
    first = regno - cselib_state.widest_span;
    if (first < 0)
      first = 0;
    last = regno + cselib_span(regno, mode) - 1;
    if (last >= FIRST_PSEUDO_REGISTER)
      last = FIRST_PSEUDO_REGISTER - 1;
  }
  for (int i = first; i <= last; i++)
    invalidate_entry(i, regno);
}

/* Memory. */
static int mem_location_conflict_p(rtx s, rtx y)
{
  switch (y->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case PC:
  case REG: case SCRATCH: case LABEL_REF: case SYMBOL_REF: case CC0:
    return 0;
  case MEM:
    if (rtx_mode_of(s) == BLKmode || rtx_mode_of(y) == BLKmode
        || write_after_read_conflict_p(y, s))
      return 1;
    break;
  default:
    break;
  }
  const char *fmt = rtx_format(y->code);
  for (int i = rtx_length(y->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && rtx_op(y, i) && mem_location_conflict_p(s, rtx_op(y, i)))
      return 1;
    if (fmt[i] == 'E')
      for (int j = rtx_vec_length(y, i) - 1; j >= 0; j--)
        if (mem_location_conflict_p(s, rtx_vec_elt(y, i, j)))
          return 1;
  }
  return 0;
}

static void drop_from_address_list(cselib_val *address, cselib_val *v)
{
  for (cselib_value_list **link = &address->addresses; *link; link = &(*link)->next)
    if ((*link)->value == v) {
      cselib_value_list *l = *link;
      *link = l->next;
      free_value_list(l);
      return;
    }
}

/* Removes V's MEM location at *LINK, keeping the address list in step. */
static void drop_mem_location(cselib_val *v, cselib_location **link)
{
  rtx address = mem_address((*link)->loc);
  if (address->code == VALUE)
    drop_from_address_list(cselib_val_of(address), v);
  remove_cselib_location(v, link);
}

/* The memory lists: the values with MEM locations, so that a store looks
   at these rather than at the whole table.  A location of a plain alias
   set (not set 0, no subsets recorded, not BLKmode, not volatile) cannot
   conflict with a plain store of another set (the sets are disjoint), so
   such values are kept per set; the others on one list.  A value is on a
   list exactly while it has a location of the list's kind: every step
   that drops MEM locations prunes the lists it looked at.  Sets get their
   subsets while types are laid out, never while values are numbered. */
static std::vector<cselib_val *> other_mem_values;
static std::unordered_map<int64_t, std::vector<cselib_val *>> mem_values_by_set;

/* The set of a plain MEM, 0 for any other. */
static int64_t plain_mem_set(rtx mem)
{
  if (rtx_mode_of(mem) == BLKmode || mem->volatil)
    return 0;
  int64_t set = mem_alias_set(mem);
  return set != 0 && !lookup_alias_set_record(set) ? set : 0;
}

static bool has_mem_location_in(const cselib_val *v, int64_t set)
{
  for (const cselib_location *l = v->mem_locs; l; l = l->next)
    if (plain_mem_set(l->loc) == set)
      return true;
  return false;
}

static std::vector<cselib_val *> &mem_list_for(int64_t set)
{
  return set ? mem_values_by_set[set] : other_mem_values;
}

/* Whether V is on the list of SET, that is has a location of its kind.
   The walk takes V's locations and the list's values in step and stops at
   the end of the shorter: a value stored to many stack slots has many
   locations, each slot's set a short list (none before its first store),
   and the list of set 0 may hold many values. */
static bool on_mem_list_p(const cselib_val *v, int64_t set)
{
  const std::vector<cselib_val *> *list = &other_mem_values;
  if (set) {
    auto found = mem_values_by_set.find(set);
    list = found != mem_values_by_set.end() ? &found->second : nullptr;
  }
  bool on = false;
  size_t i = list ? list->size() : 0;
  for (const cselib_location *l = v->mem_locs; l && i > 0 && !on; l = l->next)
    on = (*list)[--i] == v || plain_mem_set(l->loc) == set;
#if ZORB_CHECKING
  bool listed = list && std::find(list->begin(), list->end(), v) != list->end();
  if (listed != on || has_mem_location_in(v, set) != on)
    abort_here("cselib");
#endif
  return on;
}

void note_mem_location(cselib_val *v, rtx x)
{
  int64_t set = plain_mem_set(x);
  if (!on_mem_list_p(v, set))
    mem_list_for(set).push_back(v);
}

static void forget_mem_lists(void)
{
  other_mem_values.clear();
  if (!mem_values_by_set.empty())
    mem_values_by_set = {};
}

/* The lists' storage goes back at teardown: nothing the compiler's
   globals hold past a pass comes from operator new (the fuzzing harness
   frees what they still reach with free). */
static void release_mem_lists(void)
{
  std::vector<cselib_val *>().swap(other_mem_values);
  std::unordered_map<int64_t, std::vector<cselib_val *>>().swap(mem_values_by_set);
}

static void prune_mem_list(std::vector<cselib_val *> &list, int64_t set)
{
  size_t kept = 0;
  for (cselib_val *v : list)
    if (has_mem_location_in(v, set))
      list[kept++] = v;
  list.resize(kept);
}

static void prune_all_mem_lists(void)
{
  prune_mem_list(other_mem_values, 0);
  for (auto &entry : mem_values_by_set)
    prune_mem_list(entry.second, entry.first);
}

static void invalidate_memory_in_list(const std::vector<cselib_val *> &list, rtx s)
{
  for (cselib_val *v : list) {
    cselib_location **link = &v->mem_locs;
    while (*link) {
      if (mem_location_conflict_p(s, (*link)->loc))
        drop_mem_location(v, link);
      else
        link = &(*link)->next;
    }
  }
}

static void cselib_invalidate_memory(rtx s)
{
  int64_t set = plain_mem_set(s);
  if (!set) {
    invalidate_memory_in_list(other_mem_values, s);
    for (auto &entry : mem_values_by_set)
      invalidate_memory_in_list(entry.second, s);
    prune_all_mem_lists();
    return;
  }
  invalidate_memory_in_list(other_mem_values, s);
  auto same = mem_values_by_set.find(set);
  if (same != mem_values_by_set.end())
    invalidate_memory_in_list(same->second, s);
  prune_mem_list(other_mem_values, 0);
  if (same != mem_values_by_set.end())
    prune_mem_list(same->second, set);
}

static void cselib_invalidate_store(rtx d, rtx, void *)
{
  rtx x = d;
  while (x->code == STRICT_LOW_PART || x->code == ZERO_EXTRACT || x->code == SIGN_EXTRACT
         || x->code == SUBREG)
    x = rtx_op(x, 0);
  if (x->code == REG)
    cselib_invalidate_regno(reg_number(x), rtx_mode_of(x));
  else if (x->code == MEM)
    cselib_invalidate_memory(x);
  if (x->code == MEM && operand_is_push(x, rtx_mode_of(x)))
    cselib_invalidate_regno(STACK_POINTER_REGNUM, machine_pointer_mode);
}

/* Sets. */
struct cselib_set {
  rtx src;
  rtx dest;
  cselib_val *src_value;
  cselib_val *address_value;
};

static void collect_set(rtx x, rtx cond, std::vector<cselib_set> &sets)
{
  if (x->code == SET)
    sets.push_back({cond ? make_rtx_eee(IF_THEN_ELSE, rtx_mode_of(set_src(x)), cond,
                                        set_src(x), set_dest(x))
                         : set_src(x),
                    set_dest(x), nullptr, nullptr});
  else if (x->code == PARALLEL)
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--)
      if (rtx_vec_elt(x, 0, i)->code == SET)
        collect_set(rtx_vec_elt(x, 0, i), cond, sets);
}

static void cselib_note_set(cselib_set &s)
{
  cselib_val *v = s.src_value;
  rtx dest = s.dest;
  if (!v || has_side_effects_p(dest))
    return;
  if (dest->code == REG) {
    int r = reg_number(dest);
    cselib_value_list *&entry = reg_values_entry(r);
    if (!entry)
      note_used_reg(r);
    if (r < FIRST_PSEUDO_REGISTER
        && cselib_span(r, rtx_mode_of(dest)) > cselib_state.widest_span)
      cselib_state.widest_span = cselib_span(r, rtx_mode_of(dest));
    entry = new_value_list(v, entry);
    add_cselib_location(v, dest);
  } else if (dest->code == MEM && s.address_value) {
    attach_mem_to_address(s.address_value, v, dest);
  }
}

static void cselib_note_insn_sets(rtx insn)
{
  rtx body = insn_pattern(insn), cond = nullptr;
  if (body->code == COND_EXEC) {
    cond = rtx_op(body, 0);
    body = rtx_op(body, 1);
  }
  std::vector<cselib_set> sets;
  collect_set(body, cond, sets);
  for (cselib_set &s : sets) {
    if (s.dest->code == STRICT_LOW_PART)
      s.dest = rtx_op(s.dest, 0);
    if (s.dest->code != REG && s.dest->code != MEM)
      continue;
    s.src_value = cselib_find_value(s.src, rtx_mode_of(s.dest), 1);
    if (s.dest->code == MEM)
      s.address_value = cselib_find_value(mem_address(s.dest), machine_pointer_mode, 1);
  }
  for_each_store(insn_pattern(insn), cselib_invalidate_store, nullptr);
  for (cselib_set &s : sets)
    if (s.dest->code == REG || s.dest->code == MEM)
      cselib_note_set(s);
}

/* Pruning. */
static int drop_dead_mentions(void **slot, void *)
{
  cselib_val *v = (cselib_val *) *slot;
#if ZORB_CHECKING
  /* The memory locations are on their own list, and only they. */
  for (cselib_location *l = v->locations; l; l = l->next)
    if (l->loc->code == MEM)
      abort_here("cselib");
  for (cselib_location *l = v->mem_locs; l; l = l->next)
    if (l->loc->code != MEM)
      abort_here("cselib");
#endif
  for (cselib_location **link = &v->locations; *link;)
    if (mentions_value_p((*link)->loc, 1))
      remove_cselib_location(v, link);
    else
      link = &(*link)->next;
  for (cselib_location **link = &v->mem_locs; *link;)
    if (mentions_value_p((*link)->loc, 1))
      drop_mem_location(v, link);
    else
      link = &(*link)->next;
  return 1;
}

static int free_dead_value(void **slot, void *)
{
  cselib_val *v = (cselib_val *) *slot;
  if (!cselib_value_dead_p(v))
    return 1;
  cselib_clear_table_slot(slot);
  cselib_unindex_value(v);
  cselib_state.dead_count--;
  free_cselib_val(v);
  return 1;
}

static void remove_useless_values(void)
{
  cselib_settle_table();
  do {
    cselib_state.values_became_dead = false;
    open_hash_walk(cselib_state.table, drop_dead_mentions, nullptr);
  } while (cselib_state.values_became_dead);
  prune_all_mem_lists();
  open_hash_walk(cselib_state.table, free_dead_value, nullptr);
  if (cselib_state.dead_count != 0)
    abort_here("cselib");
}

/* Scanning. */
static bool resets_tables_p(rtx insn)
{
  if (insn->code == CODE_LABEL)
    return true;
  if (insn->code == CALL_INSN && lookup_insn_note(insn, REG_SETJMP, nullptr))
    return true;
  return insn->code == INSN && insn_pattern(insn)->code == ASM_OPERANDS
         && insn_pattern(insn)->volatil;
}

static void invalidate_call_clobbers(rtx insn)
{
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (call_used_register_flags[r])
      cselib_invalidate_regno(r, VOIDmode);
  if (!insn->unchanging)
    cselib_invalidate_memory(all_memory_rtx);
}

void cselib_scan_insn(rtx insn)
{
  cselib_state.setting_insn = insn;
  if (resets_tables_p(insn)) {
    cselib_reset_tables();
    return;
  }
  if (!rtl_insn_code_p(insn)) {
    cselib_state.setting_insn = nullptr;
    return;
  }
  if (insn->code == CALL_INSN)
    invalidate_call_clobbers(insn);
  cselib_note_insn_sets(insn);
  if (insn->code == CALL_INSN)
    for (rtx l = call_usage(insn); l; l = list_next(l))
      if (list_value(l)->code == CLOBBER)
        cselib_invalidate_store(rtx_op(list_value(l), 0), list_value(l), nullptr);
  cselib_state.setting_insn = nullptr;
  if (cselib_state.dead_count > 32)
    remove_useless_values();
}
