/* config/i386/i386-memory.cc: stores that the target makes itself: a
   value forced to memory after reload (the red zone or a push), and the
   machine code of a trampoline. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

static bool red_zone_p(void)
{
  return !(target_flag_word & MASK_NO_RED_ZONE);
}

static rtx stack_plus(int64_t offset)
{
  return make_rtx_ee(PLUS, DImode, stack_pointer_rtx(), make_shared_const_int(offset));
}

/* A MEM of MODE holding OPERAND; only after reload.  The red zone takes it
   below sp without a push; otherwise the operand is pushed as a word. */
rtx ix86_force_to_memory(machine_mode mode, rtx operand)
{
  if (!reload_finished)
    abort_with_location("config/i386/i386", 12252, "ix86_force_to_memory");
  if (red_zone_p()) {
    rtx slot = make_mem_rtx(mode, stack_plus(-128));
    target_expander->emit_move_insn(slot, operand);
    return slot;
  }
  if (mode == HImode || mode == SImode)
    operand = gen_lowpart(DImode, operand);
  else if (mode != DImode)
    abort_with_location("config/i386/i386", 12278, "ix86_force_to_memory");
  rtx push = make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()));
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, push, operand));
  return make_mem_rtx(mode, stack_pointer_rtx());
}

void ix86_release_forced_memory(machine_mode mode)
{
  (void) mode;
  if (!red_zone_p())
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, stack_pointer_rtx(), stack_plus(8)));
}

/* One store of VALUE in MODE at TRAMP + OFFSET. */
static void trampoline_store(rtx tramp, int offset, machine_mode mode, rtx value)
{
  target_expander->emit_move_insn(
      make_mem_rtx(mode, target_expander->add_constant_to_rtx(tramp, offset)), value);
}

static rtx half_word(int bits)
{
  return make_const_int_in_mode(bits, HImode);
}

/* The trampoline's code: mov $fnaddr, %r11 (the short zero-extending form
   when the address allows it); mov $chain, %r10; jmp *%r11. */
void x86_initialize_trampoline(rtx tramp, rtx fnaddr, rtx chain)
{
  int offset;
  if (constant_rtx_p(fnaddr) && fits_zimm32_p(fnaddr)) {
    rtx reg = target_expander->force_into_reg(DImode, fnaddr);
    trampoline_store(tramp, 0, HImode, half_word(0xbb41));
    trampoline_store(tramp, 2, SImode, gen_lowpart(SImode, reg));
    offset = 6;
  } else {
    trampoline_store(tramp, 0, HImode, half_word(0xbb49));
    trampoline_store(tramp, 2, DImode, fnaddr);
    offset = 10;
  }
  trampoline_store(tramp, offset, HImode, half_word(0xba49));
  trampoline_store(tramp, offset + 2, DImode, chain);
  offset += 10;
  trampoline_store(tramp, offset, HImode, half_word(0xff49));
  trampoline_store(tramp, offset + 2, QImode, make_const_int_in_mode(0xe3, QImode));
  offset += 3;
  if (offset > 23)
    abort_with_location("config/i386/i386", __LINE__, "x86_initialize_trampoline");
}
