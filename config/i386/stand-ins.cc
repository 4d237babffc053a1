/* config/i386/stand-ins.cc: the recogniser and splitter entry points until
   the code generated from the machine description exists, and target
   services whose real form waits for later subsystems.  Each definition is
   marked STAND-IN and goes when the real one lands. */
#include "config/i386/i386.h"
#include "rtl/rtl-internal.h"

/* STAND-IN: Generated code: no splitters. */
rtx split_insn_pattern(rtx, rtx)
{
  return nullptr;
}

/* STAND-IN: Recognition: nothing is recognised until the generated recogniser
   exists; operand extraction and the constraint check accept all. */
int recognize_pattern(rtx, rtx, int *)
{
  return -1;
}

/* STAND-IN: Generated code: no pattern adds clobbers. */
int added_clobbers_hard_reg_p(int)
{
  return 0;
}

/* STAND-IN: Generated code: no pattern adds clobbers. */
void add_clobbers(rtx, int)
{
}

/* STAND-IN: Target: PIC displacements are not checked yet. */
int pic_displacement_ok_p(rtx)
{
  return 1;
}
