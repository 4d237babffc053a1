/* passes/cselib-internal.h: the state shared by the value-numbering
   files: the tables, counters and storage of the records. */
#ifndef ZORB_PASSES_CSELIB_INTERNAL_H
#define ZORB_PASSES_CSELIB_INTERNAL_H

#include "passes/passes.h"
#include "base/base.h"

struct cselib_state_record {
  growable_array *reg_values;   /* cselib_value_list * per register */
  growable_array *used_regs;    /* uint32_t register numbers */
  open_hash_table *table;       /* cselib_val * by number */
  int widest_span;              /* hard registers of the widest register value */
  uint32_t sequence;            /* last sequence number given */
  int dead_count;               /* values in the table without locations */
  bool values_became_dead;
  rtx setting_insn;
};
extern cselib_state_record cselib_state;

cselib_value_list *&reg_values_entry(int regno);
void note_used_reg(int regno);
int cselib_span(int regno, machine_mode mode);
cselib_val *new_sequence_value(machine_mode mode);
void free_cselib_val(cselib_val *v);
/* V's mode, read from the record rather than from its VALUE rtx, which
   lies elsewhere: new_cselib_val gives both the same mode, and nothing
   changes a VALUE's mode. */
inline machine_mode cselib_value_mode(const cselib_val *v)
{
#if ZORB_CHECKING
  if (rtx_mode_of(v->value_rtx) != v->mode)
    abort_here("cselib");
#endif
  return v->mode;
}

/* A value without locations of either kind is dead. */
inline bool cselib_value_dead_p(const cselib_val *v)
{
  return !v->locations && !v->mem_locs;
}
/* Adds LOC to V's memory list when it is a MEM, to its other list
   otherwise. */
void add_cselib_location(cselib_val *v, rtx loc);
/* Unlinks *LINK, which is on either of V's lists. */
void remove_cselib_location(cselib_val *v, cselib_location **link);
cselib_value_list *new_value_list(cselib_val *v, cselib_value_list *next);
void free_value_list(cselib_value_list *l);
void cselib_release_storage(void);
void cselib_storage_once(void);
uint32_t cselib_val_hash(const void *entry);
int entry_and_rtx_equal_p(const void *entry, const void *key);
/* The value table (passes/cselib.cc): new values wait on a list until the
   table is read; settling enters them. */
void enter_fresh_value(cselib_val *v);
void cselib_settle_table(void);
void cselib_clear_table_slot(void **slot);
void cselib_empty_table(void);
void cselib_release_table(void);
/* The shape index of the value table (passes/cselib.cc). */
void cselib_unindex_value(cselib_val *v);
void cselib_index_reset(void);
void cselib_index_release(void);
void attach_mem_to_address(cselib_val *address, cselib_val *v, rtx x);
/* V is about to get MEM location X: enters V on the memory lists. */
void note_mem_location(cselib_val *v, rtx x);

#endif
