/* config/i386/i386-splits-float.cc: the emitters and condition terms of
   the x87 conversion splits: truncations, conversions to integers through
   the control-word slots, conversions from integer registers through a
   stack copy. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "generated/insn-emit.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

/* ---- condition terms ---- */

/* A floating mode the x87 converts: not the mode SSE arithmetic uses. */
int x87_conversion_mode_p(rtx x)
{
  machine_mode mode = rtx_mode_of(x);
  if (mode_class(mode) != MODE_CLASS_FLOAT)
    return 0;
  if (mode == SFmode && (target_flag_word & 0x50000))
    return 0;
  if (mode == DFmode && (target_flag_word & 0x40000))
    return 0;
  return 1;
}

/* ---- emitter bodies ---- */

/* op0 = op1 truncated to op0's mode; the memory clobber goes. */
bool split_float_truncate(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  emit_insn_at_end(md_set(operands[0], make_rtx_e(FLOAT_TRUNCATE, mode, operands[1])));
  return true;
}

/* The truncation goes through the memory temporary op2. */
bool split_float_truncate_through_memory(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  emit_insn_at_end(md_set(operands[2], make_rtx_e(FLOAT_TRUNCATE, mode, operands[1])));
  emit_insn_at_end(md_set(operands[0], operands[2]));
  return true;
}

/* A conversion to an integer through the saved and truncating control
   words, into memory directly or through the mode's temporary slot. */
bool split_fix_with_control_words(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  operands[2] = assign_386_stack_local(HImode, 1);
  operands[3] = assign_386_stack_local(HImode, 2);
  rtx pattern;
  if (operand_is_memory(operands[0], VOIDmode)) {
    pattern = mode == DImode   ? gen_fix_truncdi_memory(operands[0], operands[1], operands[2], operands[3])
              : mode == SImode ? gen_fix_truncsi_memory(operands[0], operands[1], operands[2], operands[3])
                               : gen_fix_trunchi_memory(operands[0], operands[1], operands[2], operands[3]);
  } else {
    operands[4] = assign_386_stack_local(mode, 0);
    pattern = mode == DImode
                  ? gen_fix_truncdi_nomemory(operands[0], operands[1], operands[2], operands[3], operands[4])
              : mode == SImode
                  ? gen_fix_truncsi_nomemory(operands[0], operands[1], operands[2], operands[3], operands[4])
                  : gen_fix_trunchi_nomemory(operands[0], operands[1], operands[2], operands[3], operands[4]);
  }
  emit_insn_at_end(pattern);
  return true;
}

/* The x87 conversion into DEST with the control-word uses (and the
   scratch clobber when there is one). */
static void emit_fix_insn(rtx *operands, rtx dest, bool scratch)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx set = md_set(dest, make_rtx_e(FIX, mode, operands[1]));
  rtx use2 = make_rtx_e(USE, VOIDmode, operands[2]);
  rtx use3 = make_rtx_e(USE, VOIDmode, operands[3]);
  if (scratch)
    emit_insn_at_end(md_parallel({set, use2, use3, make_rtx_e(CLOBBER, VOIDmode, operands[5])}));
  else
    emit_insn_at_end(md_parallel({set, use2, use3}));
}

bool split_fix_through_temporary_with_scratch(rtx *operands)
{
  emit_fix_insn(operands, operands[4], true);
  emit_insn_at_end(md_set(operands[0], operands[4]));
  return true;
}

bool split_fix_into_memory_with_scratch(rtx *operands)
{
  emit_fix_insn(operands, operands[0], true);
  return true;
}

bool split_fix_through_temporary(rtx *operands)
{
  emit_fix_insn(operands, operands[4], false);
  emit_insn_at_end(md_set(operands[0], operands[4]));
  return true;
}

bool split_fix_into_memory(rtx *operands)
{
  emit_fix_insn(operands, operands[0], false);
  return true;
}

/* An integer register converted to an x87 value through a stack copy. */
bool split_float_through_memory(rtx *operands)
{
  machine_mode from = rtx_mode_of(operands[1]);
  operands[2] = ix86_force_to_memory(from, operands[1]);
  emit_insn_at_end(md_set(operands[0], make_rtx_e(FLOAT, rtx_mode_of(operands[0]), operands[2])));
  ix86_release_forced_memory(from);
  return true;
}

/* Floating arithmetic whose first or second operand is an SImode
   register converted: the register goes through a stack copy. */
static bool emit_float_arith(rtx *operands, bool first)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx integer = first ? operands[1] : operands[2];
  operands[4] = make_rtx_e(FLOAT, mode, ix86_force_to_memory(SImode, integer));
  rtx op3 = operands[3];
  rtx a = first ? operands[4] : operands[1];
  rtx b = first ? operands[2] : operands[4];
  emit_insn_at_end(md_set(operands[0], make_rtx_ee((rtx_code) op3->code, rtx_mode_of(op3), a, b)));
  ix86_release_forced_memory(SImode);
  return true;
}

bool split_float_arith_first_operand(rtx *operands) { return emit_float_arith(operands, true); }
bool split_float_arith_second_operand(rtx *operands) { return emit_float_arith(operands, false); }
