/* passes/stand-ins.cc: the least of control flow, alias analysis, reload
   and the scalar passes that the RTL layer calls before those passes are
   built.  Each definition is marked STAND-IN and goes when the real one
   lands. */
#include "passes/passes.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (if-conversion). */
void run_if_conversion(int after_combine)
{
  stand_in_operation("run_if_conversion", nullptr, after_combine);
}

/* STAND-IN: does nothing until built (global CSE). */
void remove_redundant_null_checks(void)
{
  stand_in_operation("remove_redundant_null_checks", nullptr, 0);
}

/* STAND-IN: answers 0 until built (global CSE). */
int run_global_cse(void)
{
  return (int) stand_in_operation("run_global_cse", nullptr, 0);
}

/* STAND-IN: does nothing until built (the loop optimiser). */
void loop_optimize(int flags)
{
  stand_in_operation("loop_optimize", nullptr, flags);
}

/* STAND-IN: the loop optimiser's register pairs that may share a hard
   register; empty until the loop optimiser is built. */
rtx may_share_pairs;

/* STAND-IN: does nothing until built (liveness). */
void detect_constant_function(void)
{
  stand_in_operation("detect_constant_function", nullptr, 0);
}

/* STAND-IN: answers 0 until built (the combiner). */
int run_combine_pass(void)
{
  return (int) stand_in_operation("run_combine_pass", nullptr, 0);
}

/* STAND-IN: does nothing until built (the scheduler). */
void schedule_insns(void)
{
  stand_in_operation("schedule_insns", nullptr, 0);
}

/* STAND-IN: does nothing until built (the combiner). */
void write_combine_statistics(void)
{
  stand_in_operation("write_combine_statistics", nullptr, 0);
}

