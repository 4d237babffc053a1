/* passes/reload-internal.h: reload's per-insn records and the operations
   the reload sources share among themselves. */
#ifndef ZORB_PASSES_RELOAD_INTERNAL_H
#define ZORB_PASSES_RELOAD_INTERNAL_H

#include "passes/passes.h"

/* passes/reload.cc: the records of one insn and their small operations. */
void reload_abort_full_table(const char *table);
/* Appends {LOC, SUBREG_LOC, INDEX, MODE} to the replacement table, checking
   its room. */
void append_replacement(rtx *loc, rtx *subreg_loc, int index, machine_mode mode);
/* The "same value" rule of the sharing tests. */
int reload_same_value_p(rtx x, rtx y);
int reload_constant_p(rtx x);
/* Hard register of X (a REG, SUBREG of one, or allocated pseudo); -1 none. */
int reload_true_regno(rtx x);
/* The hard register allocated to pseudo REGNO, -1 none. */
int reload_pseudo_hard_reg(int regno);
/* The registers of hard register R in MODE, as a count. */
int reload_nregs(int r, machine_mode mode);

/* passes/reload-find.cc: the per-call flags find_reloads shares with the
   address code. */
extern int reload_replace_pass;

#endif
