/* rtl/stand-ins.cc: operand extraction and the constraint check until the
   generated insn-code tables they read exist.  Each definition is marked
   STAND-IN and goes when the real one lands. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* STAND-IN: Operand extraction: nothing is extracted until the generated tables exist. */
void extract_insn(rtx)
{
}

/* STAND-IN: Constraint checking: every operand satisfies its constraints. */
int check_operand_constraints(int)
{
  return 1;
}
