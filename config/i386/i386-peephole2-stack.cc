/* config/i386/i386-peephole2-stack.cc: the peephole2 bodies that turn a
   one- or two-word stack-pointer adjustment into pushes or pops of the
   scratch registers, in the scratch's mode (SImode or DImode words). */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"

static rtx stack_pointer_in(machine_mode mode)
{
  return reg_rtx_for_regno(mode, 7);
}

/* (mem:BLK (scratch)) as a clobber: the barrier of the adjustment. */
static rtx memory_barrier(void)
{
  return make_rtx_e(CLOBBER, VOIDmode, make_mem_rtx(BLKmode, make_rtx_0(SCRATCH, VOIDmode)));
}

/* (set (mem:M (pre_dec:M sp)) REG). */
static rtx push_of(rtx reg)
{
  machine_mode mode = rtx_mode_of(reg);
  rtx address = make_rtx_e(PRE_DEC, mode, stack_pointer_in(mode));
  return md_set(make_mem_rtx(mode, address), reg);
}

/* [(set REG (mem:M sp)) (set sp (plus:M sp w))], with the barrier as a
   third element when wanted. */
static rtx pop_of(rtx reg, bool barrier)
{
  machine_mode mode = rtx_mode_of(reg);
  rtx sp = stack_pointer_in(mode);
  rtx load = md_set(reg, make_mem_rtx(mode, sp));
  rtx step = md_set(sp, make_rtx_ee(PLUS, mode, sp, make_shared_const_int(mode_bytes(mode))));
  return barrier ? md_parallel({load, step, memory_barrier()}) : md_parallel({load, step});
}

static rtx with_barrier(rtx x)
{
  return md_parallel({x, memory_barrier()});
}

/* WORDS pushes of the scratch, whose value does not matter; the barrier,
   when wanted, goes on the last push. */
static void allocate_words(rtx reg, int words, bool barrier)
{
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, reg));
  for (int i = 0; i < words; i++) {
    rtx push = push_of(i ? copy_rtx(reg) : reg);
    if (barrier && i == words - 1)
      emit(with_barrier(push));
    else
      emit_insn_at_end(push);
  }
}

bool peephole2_stack_allocate_one(rtx *operands)
{
  allocate_words(operands[0], 1, false);
  return true;
}

bool peephole2_stack_allocate_two(rtx *operands)
{
  allocate_words(operands[0], 2, false);
  return true;
}

bool peephole2_stack_allocate_one_with_barrier(rtx *operands)
{
  allocate_words(operands[0], 1, true);
  return true;
}

bool peephole2_stack_allocate_two_with_barrier(rtx *operands)
{
  allocate_words(operands[0], 2, true);
  return true;
}

/* Pops into FIRST and then SECOND (null: one pop); the barrier, when
   wanted, goes on the first pop. */
static void release_words(rtx first, rtx second, bool barrier)
{
  emit(pop_of(first, barrier));
  if (second)
    emit(pop_of(second, false));
}

bool peephole2_stack_release_one(rtx *operands)
{
  release_words(operands[0], nullptr, false);
  return true;
}

bool peephole2_stack_release_two(rtx *operands)
{
  release_words(operands[0], operands[1], false);
  return true;
}

bool peephole2_stack_release_two_into_one(rtx *operands)
{
  release_words(operands[0], copy_rtx(operands[0]), false);
  return true;
}

bool peephole2_stack_release_one_with_barrier(rtx *operands)
{
  release_words(operands[0], nullptr, true);
  return true;
}

bool peephole2_stack_release_two_with_barrier(rtx *operands)
{
  release_words(operands[0], operands[1], true);
  return true;
}

bool peephole2_stack_release_two_into_one_with_barrier(rtx *operands)
{
  release_words(operands[0], copy_rtx(operands[0]), true);
  return true;
}
