/* Entry values: pseudos holding the values hard registers had on entry
   to the function, copied from them at the start of the function. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"

/* A hard register and the pseudo holding its value at entry. */
struct entry_value_entry {
  rtx hard_reg;
  rtx pseudo;
};

// Hangs off the record's entry_values pointer and is built by append_entry_value on the first
// request. Until then the pointer is null, which the lookups here treat like an empty list.
struct entry_value_list {
  int count;
  // Slots allocated in entries. count never passes it, and both start at zero with entries null.
  int capacity;
  entry_value_entry *entries;
};

static entry_value_list *entry_values_of(function_record *record)
{
  return (entry_value_list *) record->entry_values;
}

rtx hard_reg_of_entry_value(function_record *record, rtx pseudo)
{
  entry_value_list *list = entry_values_of(record);
  for (int i = 0; list && i < list->count; i++)
    if (rtx_equal_p(list->entries[i].pseudo, pseudo))
      return list->entries[i].hard_reg;
  return nullptr;
}

// The match is by rtx_equal_p, so the mode counts as well as the number: one hard register asked
// for in two modes gets two entries. Null means that nothing has been requested yet.
rtx entry_value_pseudo_of_hard_reg(function_record *record, rtx hard_reg)
{
  entry_value_list *list = entry_values_of(record);
  for (int i = 0; list && i < list->count; i++)
    if (rtx_equal_p(list->entries[i].hard_reg, hard_reg))
      return list->entries[i].pseudo;
  return nullptr;
}

static void append_entry_value(function_record *record, rtx hard_reg, rtx pseudo)
{
  entry_value_list *list = entry_values_of(record);
  if (!list) {
    list = (entry_value_list *) calloc_or_exit(1, sizeof *list);
    record->entry_values = list;
  }
  // Room is added five slots at a time: the first append allocates 5, and the sixth allocates 10,
  // copies the 5 old pairs and frees the old array. Pointers into entries do not survive an
  // append.
  if (list->count == list->capacity) {
    int capacity = list->capacity + 5;
    entry_value_entry *grown =
        (entry_value_entry *) calloc_or_exit((size_t) capacity, sizeof *grown);
    if (list->count)
      memcpy(grown, list->entries, (size_t) list->count * sizeof *grown);
    free(list->entries);
    list->entries = grown;
    list->capacity = capacity;
  }
  list->entries[list->count++] = {hard_reg, pseudo};
}

// Looking up before appending keeps one pseudo per hard register, so repeated requests share it.
// The pseudo has no value until emit_entry_value_copies runs, and a request made after that run
// gets no copy.
rtx get_entry_value_pseudo(function_record *record, rtx hard_reg)
{
  if (rtx pseudo = entry_value_pseudo_of_hard_reg(record, hard_reg))
    return pseudo;
  rtx pseudo = gen_reg_rtx(rtx_mode_of(hard_reg));
  append_entry_value(record, hard_reg, pseudo);
  return pseudo;
}

rtx get_entry_value_pseudo_for_regno(machine_mode mode, int regno)
{
  return get_entry_value_pseudo(current_function_record, reg_rtx_for_regno(mode, regno));
}

// Unlike get_entry_value_pseudo_for_regno, this creates nothing and may return null.
rtx find_entry_value_pseudo_for_regno(machine_mode mode, int regno)
{
  return entry_value_pseudo_of_hard_reg(current_function_record, reg_rtx_for_regno(mode, regno));
}

void emit_entry_value_copies(void)
{
  function_record *f = current_function_record;
  entry_value_list *list = f ? entry_values_of(f) : nullptr;
  if (!list || !list->count)
    return;
  // The moves are built in a sequence of their own so that they can be placed as one block. Its
  // head must be read before finish_sequence; afterwards current_first_insn names the function's
  // own first insn, behind which the block goes.
  begin_sequence();
  for (int i = 0; i < list->count; i++)
    emit_move_insn(list->entries[i].pseudo, list->entries[i].hard_reg);
  rtx seq = current_first_insn();
  finish_sequence();
  emit_insns_after(seq, current_first_insn());
}

/* This target places no entry-value pseudo itself. */
void assign_entry_value_homes(void)
{
}

void mark_entry_value_list(function_record *record)
{
  entry_value_list *list = entry_values_of(record);
  for (int i = 0; list && i < list->count; i++) {
    kol_mark_rtx(list->entries[i].hard_reg);
    kol_mark_rtx(list->entries[i].pseudo);
  }
}

void free_entry_value_list(function_record *record)
{
  entry_value_list *list = entry_values_of(record);
  if (!list)
    return;
  free(list->entries);
  free(list);
  // Clearing the pointer lets later lookups see an empty list instead of freed memory.
  record->entry_values = nullptr;
}

/* The inlined function's entry-value pseudos read the caller's. */
void map_inlined_entry_values(function_record *saved, inline_remap_record *map)
{
  entry_value_list *list = entry_values_of(saved);
  for (int i = 0; list && i < list->count; i++) {
    rtx pseudo = list->entries[i].pseudo;
    int regno = reg_number(pseudo);
    // If callee pseudo 70 holds hard register 3 and the caller's pseudo for it is 112, reg_map[70]
    // becomes 112. The caller's pseudo is created here if it had none.
    if (regno < map->reg_map_size)
      map->reg_map[regno] = get_entry_value_pseudo(current_function_record, list->entries[i].hard_reg);
  }
}
