/* config/i386/i386-splits-sign.cc: the emitters of the floating negation
   and absolute-value splits: the x87 form, SSE mask operations over the
   whole register, and integer operations on the word or byte holding the
   sign bit. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

/* A REG in an SSE register (xmm0-7, xmm8-15). */
int sse_reg_p(rtx x)
{
  if (x->code != REG)
    return 0;
  int r = (int) reg_number(x);
  return (r >= 21 && r <= 28) || (r >= 45 && r <= 52);
}

/* CODE (neg or abs) of op1 in op0's mode. */
static rtx sign_operation(rtx *operands, rtx_code code)
{
  return make_rtx_e(code, rtx_mode_of(operands[0]), operands[1]);
}

/* The mask's use goes; the flags clobber stays. */
bool split_neg_with_flags(rtx *operands)
{
  md_emit_with_flags_clobber(md_set(operands[0], sign_operation(operands, NEG)));
  return true;
}

bool split_abs_with_flags(rtx *operands)
{
  md_emit_with_flags_clobber(md_set(operands[0], sign_operation(operands, ABS)));
  return true;
}

/* In an x87 register the instruction needs no flags. */
bool split_neg_x87(rtx *operands)
{
  emit_insn_at_end(md_set(operands[0], sign_operation(operands, NEG)));
  return true;
}

bool split_abs_x87(rtx *operands)
{
  emit_insn_at_end(md_set(operands[0], sign_operation(operands, ABS)));
  return true;
}

static rtx whole_sse(rtx x)
{
  return gen_rtx_SUBREG(TImode, x, 0);
}

/* In an SSE register: op1 xor the sign mask op2 over all 128 bits. */
bool split_sse_neg(rtx *operands)
{
  if (operands_match_p(operands[0], operands[2])) {
    rtx t = operands[1];
    operands[1] = operands[2];
    operands[2] = t;
  }
  rtx x = make_rtx_ee(XOR, TImode, whole_sse(operands[1]), whole_sse(operands[2]));
  emit_insn_at_end(md_set(whole_sse(operands[0]), x));
  return true;
}

/* In an SSE register: op1 and not the sign mask op2. */
bool split_sse_abs(rtx *operands)
{
  rtx x = make_rtx_ee(AND, TImode, make_rtx_e(NOT, TImode, whole_sse(operands[2])),
                      whole_sse(operands[1]));
  emit_insn_at_end(md_set(whole_sse(operands[0]), x));
  return true;
}

/* In general registers: the SImode word REGNO combined with K. */
static bool emit_sign_word(rtx_code code, int regno, int64_t k)
{
  rtx r = reg_rtx_for_regno(SImode, regno);
  md_emit_with_flags_clobber(md_set(r, make_rtx_ee(code, SImode, r, make_shared_const_int(k))));
  return true;
}

/* SFmode: the sign is bit 31 of op0's register; XF and TF: bit 15 of the
   sign-and-exponent word in the register after op0's. */
bool split_neg_sign_word_low(rtx *operands)
{
  return emit_sign_word(XOR, (int) reg_number(operands[0]), -2147483648LL);
}

bool split_abs_sign_word_low(rtx *operands)
{
  return emit_sign_word(AND, (int) reg_number(operands[0]), 2147483647LL);
}

bool split_neg_sign_word_high(rtx *operands)
{
  return emit_sign_word(XOR, effective_regno(operands[0]) + 1, 32768);
}

bool split_abs_sign_word_high(rtx *operands)
{
  return emit_sign_word(AND, effective_regno(operands[0]) + 1, -32769);
}

/* A DFmode value in a general register: the DImode xor with the mask. */
bool split_neg_sign_dword(rtx *operands)
{
  rtx x = make_rtx_ee(XOR, DImode, gen_lowpart(DImode, operands[1]), gen_lowpart(DImode, operands[2]));
  md_emit_with_flags_clobber(md_set(gen_lowpart(DImode, operands[0]), x));
  return true;
}

/* In memory: the byte that holds the sign bit (byte 9 of the 10-byte
   extended formats). */
static bool emit_sign_byte(rtx *operands, rtx_code code, int64_t k)
{
  int64_t size = mode_bytes(rtx_mode_of(operands[1]));
  if (size >= 12)
    size = 10;
  operands[0] = mem_at_offset(operands[0], QImode, size - 1, 1, 1);
  rtx x = make_rtx_ee(code, QImode, operands[0], make_shared_const_int(k));
  md_emit_with_flags_clobber(md_set(operands[0], x));
  return true;
}

bool split_neg_sign_byte(rtx *operands) { return emit_sign_byte(operands, XOR, -128); }
bool split_abs_sign_byte(rtx *operands) { return emit_sign_byte(operands, AND, 127); }
