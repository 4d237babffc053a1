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

#endif
