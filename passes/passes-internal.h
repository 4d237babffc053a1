/* passes/passes-internal.h: helpers the files of passes/ share and no
   other folder calls. */
#ifndef ZORB_PASSES_INTERNAL_H
#define ZORB_PASSES_INTERNAL_H

#include "passes/passes.h"

/* passes/cfg.cc: cleared storage from the graph's obstack (released with
   the graph at the next reset_cfg_storage). */
void *cfg_storage(size_t bytes);

/* passes/cfg-cleanup.cc: the marks a block's aux word holds while
   try_optimize_cfg runs */
enum cleanup_block_marks {
  cleanup_needs_life_update = 1,
  cleanup_is_pass_through = 2
};
int cleanup_marks(basic_block bb);
void set_cleanup_mark(basic_block bb, int mark);
/* An ordinary block marked is_pass_through. */
bool marked_pass_through_block_p(basic_block bb);

/* passes/regrename.cc: what register renaming shares with the
   hard-register copy propagation (passes/cprop-hard.cc) */
/* Splits the address sum PLUS into its index part and its base part;
   either location comes back null when that part is absent. */
void split_address_sum(rtx plus, rtx **index_location, rtx **base_location);
/* For the insn last extracted and checked, with its alternatives built:
   the class and direction (operand_direction) of every operand in
   alternative ALT, a matching operand taking its partner's class and
   tied or predicated outputs becoming input-outputs. */
void tie_operand_classes(rtx insn, int alt, int32_t *classes, int32_t *directions);

/* for_each_store, with the store of a SET into a register (most insns')
   passed to FN directly, as for_each_store would pass it, without the
   call and the walk: for the walks that visit every insn (local
   allocation, its equivalences, the alias set-up). */
inline void for_each_store_direct(rtx pattern, rtx_store_fn fn, void *data)
{
  if (pattern->code == SET && set_dest(pattern)->code == REG)
    fn(set_dest(pattern), pattern, data);
  else
    for_each_store(pattern, fn, data);
}

#endif
