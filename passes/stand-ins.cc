/* passes/stand-ins.cc: the least of control flow, alias analysis, reload
   and the scalar passes that the RTL layer calls before those passes are
   built.  Each definition is marked STAND-IN and goes when the real one
   lands. */
#include "passes/passes.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (liveness). */
void detect_constant_function(void)
{
  stand_in_operation("detect_constant_function", nullptr, 0);
}

