/* config/i386/stand-ins.cc: target services whose real form waits for
   later subsystems.  Each definition is marked
   STAND-IN and goes when the real one lands. */
#include "config/i386/i386.h"
#include "rtl/rtl-internal.h"

/* STAND-IN: Target: PIC displacements are not checked yet. */
int pic_displacement_ok_p(rtx)
{
  return 1;
}
