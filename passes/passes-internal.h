/* passes/passes-internal.h: helpers the files of passes/ share and no
   other folder calls. */
#ifndef ZORB_PASSES_INTERNAL_H
#define ZORB_PASSES_INTERNAL_H

#include "passes/passes.h"

/* passes/cfg.cc: cleared storage from the graph's obstack (released with
   the graph at the next reset_cfg_storage). */
void *cfg_storage(size_t bytes);

#endif
