/* rtl/stand-ins.cc: operand extraction and the constraint check until the
   generated insn-code tables they read exist.  Each definition is marked
   STAND-IN and goes when the real one lands. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "toplevel/toplevel.h"

/* STAND-IN: Operand extraction: nothing is extracted until the generated tables exist. */
void extract_insn(rtx)
{
}

/* STAND-IN: Constraint checking: every operand satisfies its constraints. */
int check_operand_constraints(int)
{
  return 1;
}

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (splitting and peephole2). */
void split_all_insns(int update_life)
{
  stand_in_operation("split_all_insns", nullptr, update_life);
}

/* STAND-IN: does nothing until built (splitting and peephole2). */
void peephole2_optimize(void)
{
  stand_in_operation("peephole2_optimize", nullptr, 0);
}
