/* output/stand-ins.cc: the least of the debugging output and the final
   pass that the RTL layer calls before they are built.  Each definition is
   marked STAND-IN and goes when the real one lands. */
#include "output/output.h"
#include "rtl/rtl-internal.h"
#include "toplevel/toplevel.h"

#include <stdio.h>
#include <string.h>

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (debugging output). */
void debug_deferred_inline(tree decl)
{
  stand_in_operation("debug_deferred_inline", decl, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_outlined_inline(tree decl)
{
  stand_in_operation("debug_outlined_inline", decl, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_function_end(tree decl)
{
  stand_in_operation("debug_function_end", decl, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void dbxout_symbol(tree decl, int local)
{
  stand_in_operation("dbxout_symbol", decl, local);
}

