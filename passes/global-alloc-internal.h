/* passes/global-alloc-internal.h: the allocation units, conflict graph
   and preference sets that the global-allocation sources share, and the
   register helpers the caller-save code uses too. */
#ifndef ZORB_PASSES_GLOBAL_ALLOC_INTERNAL_H
#define ZORB_PASSES_GLOBAL_ALLOC_INTERNAL_H

#include "passes/passes.h"

/* One allocation unit: a pseudo, or pseudos that may share a register. */
struct allocation_unit {
  int32_t pseudo;               /* the highest-numbered member */
  int32_t size;                 /* words of that pseudo's mode */
  int32_t calls_crossed;        /* summed over the members */
  int32_t ref_count;            /* summed */
  int32_t frequency;            /* summed */
  int32_t live_length;          /* the largest of the members */
  hard_reg_set conflicting_hard_regs;     /* live somewhere the unit is */
  hard_reg_set preferred_hard_regs;       /* copied or computed from or into */
  hard_reg_set copy_preferred_hard_regs;  /* the subset reached by plain copies */
  hard_reg_set fully_preferred_hard_regs; /* every register of those values */
  hard_reg_set regs_others_prefer;        /* wanted by conflicting later units */
  uint8_t no_x87_register;      /* live into a block entered abnormally */
};

/* passes/global-alloc.cc: the tables of one global_alloc call (null or 0
   outside it). */
extern allocation_unit *allocation_units;
extern int allocation_unit_count;
extern int32_t *unit_of_register;       /* -1: no unit */
extern int unit_register_limit;         /* entries of unit_of_register */
extern int32_t *may_share_with;         /* lower register of a sharing pair */
/* The conflict graph: unit U conflicts with the units
   conflict_units[conflict_start[U] .. conflict_start[U + 1]), in
   increasing order (U itself among them once it is stored). */
extern int32_t *conflict_start;
extern int32_t *conflict_units;
extern hard_reg_set live_hard_regs;
extern int32_t *unit_order;             /* by priority, greatest first */
extern hard_reg_set unallocatable_hard_registers;
extern hard_reg_set hard_registers_used_so_far;
extern int32_t local_reg_ref_count[FIRST_PSEUDO_REGISTER];
extern int32_t local_reg_frequency[FIRST_PSEUDO_REGISTER];
extern int32_t local_reg_live_length[FIRST_PSEUDO_REGISTER];

/* The unit of register REGNO, -1 for none or for a number beyond the
   table. */
inline int unit_of(int regno)
{
  return regno >= 0 && regno < unit_register_limit ? unit_of_register[regno] : -1;
}
bool units_conflict_p(int a, int b);
/* The mode of pseudo REGNO's REG (word mode when it has none). */
machine_mode global_pseudo_mode(int regno);
/* The hard registers from REGNO that a value of MODE occupies. */
hard_reg_set hard_reg_span(int regno, machine_mode mode);

/* passes/global-alloc-conflicts.cc: the conflict graph and preferences. */
/* Calls FN (unit, DATA) for every unit U conflicts with, in increasing
   order. */
void for_each_conflict(int u, void (*fn)(int, void *), void *data);
/* The conflict graph of the allocation_unit_count units, and its
   release. */
void build_conflicts(void);
void free_conflicts(void);
void merge_copy_preferences(rtx first);
/* Takes the registers ELIMINABLE out of every unit's conflicts and
   preferences, and each unit's preferences it cannot use. */
void prune_unit_preferences(hard_reg_set eliminable);
void print_allocation_conflicts(FILE *dump);

/* passes/global-alloc-choose.cc: the register search for one unit.
   LOSERS: registers it must not take; ALTERNATE: search its alternate
   class; ACCEPT_CLOBBERED: call-clobbered registers are acceptable. */
void choose_hard_register(int unit, hard_reg_set losers, int alternate,
                          int accept_clobbered, int retrying);

#endif
