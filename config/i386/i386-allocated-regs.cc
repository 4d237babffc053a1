/* config/i386/i386-allocated-regs.cc: the hard register the allocators
   gave each pseudo (storage the passes fill and grow) and the register
   numbers after allocation, which the target's conditions and splitters
   ask as much as the passes. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"

int16_t *assigned_hard_reg;
uint64_t register_info_count;

int allocated_hard_reg(int regno)
{
  if (regno < FIRST_PSEUDO_REGISTER)
    return regno;
  if (!assigned_hard_reg || (uint64_t) regno >= register_info_count)
    return -1;
  return assigned_hard_reg[regno];
}

int effective_regno(rtx x)
{
  if (x->code == REG) {
    int regno = reg_number(x);
    if (regno >= FIRST_PSEUDO_REGISTER && allocated_hard_reg(regno) >= 0)
      return allocated_hard_reg(regno);
    return regno;
  }
  if (x->code == SUBREG && subreg_inner(x)->code == REG) {
    int base = effective_regno(subreg_inner(x));
    if (base >= 0 && base < FIRST_PSEUDO_REGISTER)
      return base + subreg_regno_offset(base, rtx_mode_of(subreg_inner(x)),
                                        subreg_byte(x), rtx_mode_of(x));
    return -1;
  }
  return -1;
}
