/* rtl/stand-ins.cc: the peephole2 operation of the pass sequence until
   it is built.  The definition is marked STAND-IN and goes when the real
   one lands. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "toplevel/toplevel.h"

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (splitting and peephole2). */
void peephole2_optimize(void)
{
  stand_in_operation("peephole2_optimize", nullptr, 0);
}
