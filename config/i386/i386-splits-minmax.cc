/* config/i386/i386-splits-minmax.cc: the emitters and condition terms of
   the floating minimum, maximum and SSE conditional-move splits. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

/* ---- condition terms ---- */

/* The arms of a minimum or maximum are the compared operands. */
int arms_match_compared_p(rtx op1, rtx op2, rtx op3, rtx op4)
{
  return (operands_match_p(op1, op3) && operands_match_p(op2, op4))
         || (operands_match_p(op1, op4) && operands_match_p(op2, op3));
}

/* A mode an SSE register holds. */
int sse_register_mode_p(rtx x)
{
  switch (rtx_mode_of(x)) {
  case TImode: case V4SFmode: case V4SImode: case SFmode:
    return 1;
  case DFmode: case DImode: case V8QImode: case V4HImode: case V2SImode: case SImode:
    return (target_flag_word & 0x40000) != 0;
  default:
    return 0;
  }
}

/* One arm of the conditional move is zero in op0's mode. */
int sse_movcc_zero_arm_p(rtx op0, rtx op2, rtx op3)
{
  machine_mode mode = rtx_mode_of(op0);
  return zero_constant_operand(op2, mode) || zero_constant_operand(op3, mode);
}

/* ---- emitter bodies ---- */

static rtx whole(rtx x)
{
  return gen_rtx_SUBREG(TImode, x, 0);
}

/* In an SSE register: the clobber-free SSE form. */
static bool emit_sse_minmax(rtx *operands, rtx_code code)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx cond = make_rtx_ee(code, VOIDmode, operands[1], operands[2]);
  emit_insn_at_end(md_set(operands[0], make_rtx_eee(IF_THEN_ELSE, mode, cond, operands[1], operands[2])));
  return true;
}

bool split_sse_min(rtx *operands) { return emit_sse_minmax(operands, LT); }
bool split_sse_max(rtx *operands) { return emit_sse_minmax(operands, GT); }

/* In an x87 register: a compare and a conditional move on the result. */
static bool emit_x87_minmax(rtx *operands, rtx a, rtx b, rtx_code code)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx flags = reg_rtx_for_regno(CCFPmode, 17);
  emit_insn_at_end(md_set(flags, make_rtx_ee(COMPARE, CCFPmode, a, b)));
  rtx cond = make_rtx_ee(code, VOIDmode, reg_rtx_for_regno(CCFPmode, 17), const0_rtx());
  emit_insn_at_end(md_set(operands[0], make_rtx_eee(IF_THEN_ELSE, mode, cond, operands[1], operands[2])));
  return true;
}

bool split_x87_min(rtx *operands) { return emit_x87_minmax(operands, operands[2], operands[1], GE); }
bool split_x87_max(rtx *operands) { return emit_x87_minmax(operands, operands[1], operands[2], GT); }

/* The destination is no SSE register: the general floating conditional
   move takes the compare over again. */
bool split_sse_movcc_elsewhere(rtx *operands)
{
  pending_compare_operands[0] = operands[5];
  pending_compare_operands[1] = operands[4];
  operands[1] = make_rtx_ee(swap_condition((rtx_code) operands[1]->code), VOIDmode, operands[5],
                            operands[4]);
  ix86_expand_fp_movcc(operands);
  return true;
}

/* A compare into a mask, then and, and-not and or of the two arms. */
bool split_sse_movcc_masks(rtx *operands)
{
  if (operands_match_p(operands[2], operands[3]))
    abort_with_location("insn-emit.c", 16727, "gen_split_1233");
  machine_mode mode = rtx_mode_of(operands[0]);
  operands[1]->mode = mode;
  if (operands_match_p(operands[0], operands[4])) {
    operands[6] = operands[4];
    operands[7] = operands[2];
  } else {
    operands[6] = operands[2];
    operands[7] = operands[4];
  }
  rtx_code code = (rtx_code) operands[1]->code;
  emit_insn_at_end(md_set(operands[4], make_rtx_ee(code, mode, operands[4], operands[5])));
  emit_insn_at_end(md_set(whole(operands[2]), make_rtx_ee(AND, TImode, whole(operands[2]), whole(operands[4]))));
  emit_insn_at_end(md_set(whole(operands[4]), make_rtx_ee(AND, TImode, make_rtx_e(NOT, TImode, whole(operands[4])),
                                                           whole(operands[3]))));
  emit_insn_at_end(md_set(whole(operands[0]), make_rtx_ee(IOR, TImode, whole(operands[6]), whole(operands[7]))));
  return true;
}

/* One arm zero: the mask of op0 compared with op5, anded with the other
   arm (or its complement anded when the zero arm is the first). */
bool split_sse_movcc_with_zero(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  operands[1]->mode = mode;
  if (!cmpss_condition_operator(operands[1], VOIDmode)) {
    rtx t = operands[4];
    operands[4] = operands[5];
    operands[5] = t;
    operands[1]->code = swap_condition((rtx_code) operands[1]->code);
  }
  if (zero_constant_operand(operands[2], mode)) {
    operands[7] = operands[3];
    operands[6] = make_rtx_e(NOT, TImode, whole(operands[0]));
  } else {
    operands[7] = operands[2];
    operands[6] = whole(operands[0]);
  }
  rtx_code code = (rtx_code) operands[1]->code;
  emit_insn_at_end(md_set(operands[0], make_rtx_ee(code, mode, operands[0], operands[5])));
  emit_insn_at_end(md_set(whole(operands[0]), make_rtx_ee(AND, TImode, operands[6], whole(operands[7]))));
  return true;
}
