/* config/i386/i386-splits.cc: the hand-written parts of the split entries
   of the machine description: the terms their conditions use and the
   bodies of their emitters (operand preparation and the replacement). */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "config/i386/i386-md.h"
#include "generated/insn-emit.h"
#include "rtl/rtl-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

/* ---- condition terms ---- */

/* Double-word immediates are split once the second flow pass is over, or
   after reload when no peephole2 pass will look at them. */
int split_after_flow2_p(rtx)
{
  return after_second_flow || (reload_finished && !flag_peephole2);
}

/* Zero extension by an AND (or by clearing first) on processors that
   prefer it, when not optimising for size. */
int zero_extend_by_and_p(rtx)
{
  return tune_holds(tune_zero_extend_by_and) && !optimizing_for_size;
}

/* A REG that is a general register. */
int general_reg_p(rtx x)
{
  return x->code == REG && general_regno_p(reg_number(x));
}

/* The hard register a REG, or a SUBREG of a hard REG, stands for; -1
   for anything else. */
static int hard_regno_or_none(rtx x)
{
  if (x->code == SUBREG && subreg_inner(x)->code == REG)
    return hard_regno_of_subreg(x);
  return x->code == REG ? reg_number(x) : -1;
}

/* Two operands in the same hard register. */
int same_hard_register_p(rtx x, rtx y)
{
  int r = hard_regno_or_none(x);
  return r >= 0 && r == hard_regno_or_none(y);
}

static bool x87_or_sse_regno_p(int regno)
{
  return stack_regno_p(regno) || sse_regno_p(regno);
}

/* A REG that is an x87 or SSE register. */
int x87_or_sse_reg_p(rtx x)
{
  return x->code == REG && x87_or_sse_regno_p(reg_number(x));
}

/* A REG that is an x87 register. */
int x87_reg_p(rtx x)
{
  return x->code == REG && stack_regno_p(reg_number(x));
}

/* An x87 or SSE REG, or a SUBREG of one. */
int x87_or_sse_operand_p(rtx x)
{
  if (x->code == SUBREG)
    x = subreg_inner(x);
  return x87_or_sse_reg_p(x);
}

/* A MEM whose address is a constant-pool SYMBOL_REF with a value. */
int pool_constant_operand_p(rtx x)
{
  return x->code == MEM && mem_address(x)->code == SYMBOL_REF && mem_address(x)->unchanging
         && target_expander->pool_constant_value(mem_address(x));
}

/* A floating load of a pool constant that the destination need not load
   from memory: any register but an SSE register (unless the constant is
   zero) or an x87 register (unless it has a load-constant instruction). */
int pool_constant_load_splittable_p(rtx dest, rtx src)
{
  machine_mode mode = rtx_mode_of(dest);
  if (src->code != MEM
      || (mode != XFmode && mode != TFmode && mode != SFmode && mode != DFmode)
      || !pool_constant_operand_p(src))
    return 0;
  rtx constant = target_expander->pool_constant_value(mem_address(src));
  rtx reg = dest->code == SUBREG ? subreg_inner(dest) : dest;
  if (reg->code == REG && sse_regno_p(reg_number(reg)) && !sse_zero_constant_p(constant))
    return 0;
  if (reg->code == REG && stack_regno_p(reg_number(reg)) && !x87_constant_kind(constant))
    return 0;
  return 1;
}

/* ---- emitter bodies ---- */

static int64_t low_word(rtx c)
{
  return (int64_t) (int32_t) (uint32_t) (uint64_t) const_int_value(c);
}

static int64_t high_word(rtx c)
{
  return (int64_t) (int32_t) (uint32_t) ((uint64_t) const_int_value(c) >> 32);
}

/* Push the low half as a 64-bit value, then store the high half over the
   upper four bytes of the pushed slot. */
bool split_push_double_word_immediate(rtx *operands)
{
  operands[2] = make_shared_const_int(low_word(operands[1]));
  operands[3] = make_shared_const_int(high_word(operands[1]));
  operands[1] = gen_lowpart(DImode, operands[2]);
  operands[2] = make_mem_rtx(SImode, make_rtx_ee(PLUS, DImode, stack_pointer_rtx(),
                                                 make_shared_const_int(4)));
  emit_insn_at_end(md_set(operands[0], operands[1]));
  emit_insn_at_end(md_set(operands[2], operands[3]));
  return true;
}

/* A double-word immediate stored to memory as two 32-bit stores. */
bool split_store_double_word_immediate(rtx *operands)
{
  operands[2] = mem_at_offset(operands[0], SImode, 0, 0, 1);
  operands[4] = mem_at_offset(operands[0], SImode, 4, 0, 1);
  operands[3] = make_shared_const_int(low_word(operands[1]));
  operands[5] = make_shared_const_int(high_word(operands[1]));
  emit_insn_at_end(md_set(operands[2], operands[3]));
  emit_insn_at_end(md_set(operands[4], operands[5]));
  return true;
}

/* Push the constant itself instead of the pool entry. */
bool split_push_pool_constant(rtx *operands)
{
  operands[1] = target_expander->pool_constant_value(mem_address(operands[1]));
  emit_insn_at_end(md_set(operands[0], operands[1]));
  return true;
}

/* A push of an x87 or SSE register: the stack pointer moves by the slot
   size (8 for SF and DF, 16 for TF), then a store at 0(sp). */
bool split_push_sse_or_x87_register(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  int64_t size = mode == TFmode ? 16 : 8;
  rtx sp = reg_rtx_for_regno(DImode, 7);
  emit_insn_at_end(md_set(sp, make_rtx_ee(PLUS, DImode, sp, make_shared_const_int(-size))));
  emit_insn_at_end(md_set(make_mem_rtx(mode, copy_rtx(sp)), operands[1]));
  return true;
}

/* A widened x87 value pushed: sp -= 8, then the extension stored at 0(sp). */
bool split_push_float_extend(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx sp = reg_rtx_for_regno(DImode, 7);
  int64_t size = mode == DFmode ? 8 : 16;
  emit_insn_at_end(md_set(sp, make_rtx_ee(PLUS, DImode, sp, make_shared_const_int(-size))));
  emit_insn_at_end(md_set(make_mem_rtx(mode, copy_rtx(sp)),
                          make_rtx_e(FLOAT_EXTEND, mode, operands[1])));
  return true;
}

/* Load the constant itself instead of the pool entry. */
bool split_load_pool_constant(rtx *operands)
{
  operands[1] = target_expander->pool_constant_value(mem_address(operands[1]));
  emit_insn_at_end(md_set(operands[0], operands[1]));
  return true;
}

/* op0 &= MASK in op0's mode, clobbering the flags. */
static void emit_and_in_place(rtx *operands, int64_t mask)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx_vector *v = alloc_rtx_vector(2);
  v->elem[0] = md_set(operands[0], make_rtx_ee(AND, mode, copy_rtx(operands[0]),
                                               make_shared_const_int(mask)));
  v->elem[1] = md_flags_clobber();
  emit(make_rtx_E(PARALLEL, VOIDmode, v));
}

/* A HImode value zero-extended in place by an AND. */
bool split_zero_extend_hi_by_and(rtx *operands)
{
  emit_and_in_place(operands, 65535);
  return true;
}

/* A QImode value zero-extended in place (source and destination share
   their register) by an AND. */
bool split_zero_extend_qi_by_and(rtx *operands)
{
  emit_and_in_place(operands, 255);
  return true;
}

/* The zero extension without its flags clobber. */
bool split_zero_extend_without_flags(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  emit_insn_at_end(md_set(operands[0], make_rtx_e(ZERO_EXTEND, mode, operands[1])));
  return true;
}

/* Clear the destination, then load its low byte. */
bool split_zero_extend_by_clear(rtx *operands)
{
  operands[2] = gen_lowpart(QImode, operands[0]);
  emit_insn_at_end(md_set(operands[0], make_shared_const_int(0)));
  emit_insn_at_end(md_set(make_rtx_e(STRICT_LOW_PART, VOIDmode, operands[2]), operands[1]));
  return true;
}

/* The opposite comparison; for the floating flags modes unordered
   results stay unordered. */
static rtx_code reversed_comparison(rtx_code code, bool keep_unordered)
{
  if (!keep_unordered)
    return reverse_integer_condition(code);
  switch (code) {
  case EQ: return NE;
  case NE: return EQ;
  case GT: return UNLE;
  case GE: return UNLT;
  case LT: return UNGE;
  case LE: return UNGT;
  case UNORDERED: return ORDERED;
  case ORDERED: return UNORDERED;
  case UNLT: return GE;
  case UNLE: return GT;
  case UNGT: return LE;
  case UNGE: return LT;
  case UNEQ: return LTGT;
  case LTGT: return UNEQ;
  default: return UNKNOWN;
  }
}

/* The comparison in slot N copied, given MODE and reversed; false when the
   reversed code is no usable integer flags condition. */
static bool reverse_flag_test(rtx *operands, int n, machine_mode mode)
{
  rtx q = operands[n] = copy_rtx(operands[n]);
  q->mode = mode;
  machine_mode flags = rtx_mode_of(rtx_op(q, 0));
  rtx_code code = reversed_comparison((rtx_code) q->code,
                                      flags == CCFPmode || flags == CCFPUmode);
  if (code == UNKNOWN)
    return false;
  q->code = code;
  return int_flags_comparison_operator(q, VOIDmode) != 0;
}

/* (ne (cond flags 0) 0) into the condition itself, in QImode. */
bool split_flag_test_set(rtx *operands)
{
  operands[1]->mode = QImode;
  emit_insn_at_end(md_set(operands[0], operands[1]));
  return true;
}

bool split_flag_test_set_reversed(rtx *operands)
{
  if (!reverse_flag_test(operands, 1, QImode))
    return false;
  emit_insn_at_end(md_set(operands[0], operands[1]));
  return true;
}

static void emit_flag_jump(rtx *operands)
{
  rtx arms = make_rtx_eee(IF_THEN_ELSE, VOIDmode, operands[0],
                          make_rtx_u00(LABEL_REF, VOIDmode, operands[1]), pc_rtx());
  emit_jump_insn_at_end(md_set(pc_rtx(), arms));
}

bool split_flag_test_jump(rtx *operands)
{
  operands[0]->mode = VOIDmode;
  emit_flag_jump(operands);
  return true;
}

bool split_flag_test_jump_reversed(rtx *operands)
{
  if (!reverse_flag_test(operands, 0, VOIDmode))
    return false;
  emit_flag_jump(operands);
  return true;
}

/* The exception-return marker becomes the exception-return epilogue. */
bool split_eh_return(rtx *)
{
  ix86_expand_epilogue(2);
  return true;
}

/* A multi-word floating move through integer registers or memory. */
bool split_long_move(rtx *operands)
{
  ix86_split_long_move(operands);
  return true;
}

/* A floating compare and jump: the compare and the flag jumps. */
bool split_fp_cond_jump(rtx *operands)
{
  ix86_split_fp_cond_jump(rtx_code_of(operands[0]), operands[1], operands[2], operands[3],
                          operands[4], nullptr);
  return true;
}

bool split_fp_cond_jump_with_scratch(rtx *operands)
{
  ix86_split_fp_cond_jump(rtx_code_of(operands[0]), operands[1], operands[2], operands[3],
                          operands[4], operands[5]);
  return true;
}

/* The one-byte sign extension of ax into dx is wanted. */
static bool one_byte_sign_extend_p(void)
{
  return optimizing_for_size || tune_holds(tune_one_byte_sign_extend);
}

/* A zero extension of the low word in place: the high word cleared. */
bool split_clear_high_word(rtx *operands)
{
  split_double_word(operands, 1, &operands[3], &operands[4]);
  emit_insn_at_end(md_set(operands[4], make_shared_const_int(0)));
  return true;
}

/* A sign extension into memory by shifting the dead source itself. */
bool split_sign_extend_to_memory_in_place(rtx *operands)
{
  split_double_word(operands, 1, &operands[3], &operands[4]);
  emit_insn_at_end(md_set(operands[3], operands[1]));
  emit_insn_at_end(gen_ashrsi3_31(operands[1], operands[1], make_shared_const_int(31)));
  emit_insn_at_end(md_set(operands[4], operands[1]));
  return true;
}

/* A sign extension into memory through the scratch register op2. */
bool split_sign_extend_to_memory_through_scratch(rtx *operands)
{
  split_double_word(operands, 1, &operands[3], &operands[4]);
  target_expander->emit_move_insn(operands[3], operands[1]);
  if (effective_regno(operands[1]) == 0 && effective_regno(operands[2]) == 1
      && one_byte_sign_extend_p()) {
    emit_insn_at_end(gen_ashrsi3_31(operands[2], operands[1], make_shared_const_int(31)));
  } else {
    target_expander->emit_move_insn(operands[2], operands[1]);
    emit_insn_at_end(gen_ashrsi3_31(operands[2], operands[2], make_shared_const_int(31)));
  }
  target_expander->emit_move_insn(operands[4], operands[2]);
  return true;
}

/* A sign extension inside a register pair. */
bool split_sign_extend_in_register_pair(rtx *operands)
{
  split_double_word(operands, 1, &operands[3], &operands[4]);
  if (effective_regno(operands[3]) != effective_regno(operands[1]))
    target_expander->emit_move_insn(operands[3], operands[1]);
  if (effective_regno(operands[3]) == 0 && one_byte_sign_extend_p()) {
    emit_insn_at_end(gen_ashrsi3_31(operands[4], operands[3], make_shared_const_int(31)));
    return true;
  }
  if (effective_regno(operands[4]) != effective_regno(operands[1]))
    target_expander->emit_move_insn(operands[4], operands[1]);
  emit_insn_at_end(gen_ashrsi3_31(operands[4], operands[4], make_shared_const_int(31)));
  return true;
}
