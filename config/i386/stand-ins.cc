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

/* STAND-IN: Insn attributes: the instruction class is known only for the
   x87 truncating conversions (fp_to_int, 35); every other recognised
   insn answers unclassified (0) until the attribute tables exist. */
int get_attr_type(rtx insn)
{
  /* *fix_truncdi_1, fix_truncdi_nomemory, fix_truncdi_memory, and the
     same three for SImode and HImode. */
  static const int fp_to_int_codes[] = {152, 153, 154, 157, 158, 159, 162, 163, 164};
  int code = cached_insn_code(insn);
  for (int c : fp_to_int_codes)
    if (code == c)
      return 35;
  return 0;
}
