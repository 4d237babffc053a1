/* rtl/hard-reg-tables.cc: the storage the folders above the RTL layer
   fill for it: the record of their services and the target flag word
   (installed and set at start-up), the register tables (filled by the
   target at start-up) and the hard registers' use and the frame pointer's
   need (set per function by life analysis and register elimination). */
#include "rtl/rtl.h"

const rtl_upper_layer_services *rtl_upper_services;

uint32_t target_flag_word;

int register_allocation_order[FIRST_PSEUDO_REGISTER];
unsigned char fixed_register_flags[FIRST_PSEUDO_REGISTER];
hard_reg_set fixed_register_set;
hard_reg_set call_clobbered_set;
hard_reg_set class_contents[LIM_REG_CLASSES];
reg_class class_subunion[LIM_REG_CLASSES][LIM_REG_CLASSES];

unsigned char hard_reg_ever_live[FIRST_PSEUDO_REGISTER];
int frame_pointer_required;

void hard_regs_from_regset(hard_reg_set *to, bitmap *set)
{
  bitmap_iterator it;
  uint32_t r;
  for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &r);) {
    if (r >= FIRST_PSEUDO_REGISTER)
      break;
    *to |= (hard_reg_set) 1 << r;
  }
}
