/* config/i386/i386-splits-widen.cc: the emitters and condition terms of
   the splits that widen byte and halfword operations to SImode on the same
   registers, and of the vector pushes. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

/* ---- condition terms ---- */

/* Widening to SImode: no partial-register stall to fear, and for bytes
   only where byte operations are slow or under -Os. */
int widening_wanted_p(rtx op0)
{
  if (tune_holds(tune_partial_register_stall))
    return 0;
  machine_mode mode = rtx_mode_of(op0);
  return mode == HImode
         || (mode == QImode && (tune_holds(tune_widen_byte_ops) || optimizing_for_size));
}

/* A binary operation widens unless, under -Os, a HImode constant outside
   the byte range would grow the encoding. */
int widen_binary_p(rtx op0, rtx op2)
{
  if (tune_holds(tune_partial_register_stall))
    return 0;
  machine_mode mode = rtx_mode_of(op0);
  if (mode == HImode)
    return !optimizing_for_size || op2->code != CONST_INT
           || (const_int_value(op2) >= -128 && const_int_value(op2) <= 127);
  return mode == QImode && (tune_holds(tune_widen_byte_ops) || optimizing_for_size);
}

/* The flags mode an AND test with MASK must allow: CCZ for a negative
   mask, else CCNO. */
static int flags_allow_widened_test_p(rtx insn, rtx mask)
{
  return ix86_match_ccmode(insn, const_int_value(mask) < 0 ? CCZmode : CCNOmode);
}

int widen_and_test_p(rtx insn, rtx op0, rtx op2)
{
  if (tune_holds(tune_partial_register_stall) || optimizing_for_size)
    return 0;
  if (!flags_allow_widened_test_p(insn, op2))
    return 0;
  machine_mode mode = rtx_mode_of(op0);
  return mode == HImode || (mode == QImode && tune_holds(tune_widen_byte_ops));
}

int widen_test_p(rtx insn, rtx op1)
{
  return !tune_holds(tune_partial_register_stall) && !optimizing_for_size
         && flags_allow_widened_test_p(insn, op1);
}

/* Conditional moves exist on the architecture. */
int conditional_moves_p(rtx)
{
  return arch_holds(tune_has_cmov) || (target_flag_word & 0x50000) != 0;
}

/* ---- emitter bodies ---- */

static rtx in_si(rtx x)
{
  return gen_lowpart(SImode, x);
}

/* MASK's value within MODE's bits, sign-extended from SImode. */
static rtx widened_mask(rtx mask, machine_mode mode)
{
  uint64_t v = (uint64_t) const_int_value(mask) & mode_mask(mode);
  return make_shared_const_int((int64_t) (int32_t) (uint32_t) v);
}

bool split_widen_binary(rtx *operands)
{
  rtx_code code = (rtx_code) operands[3]->code;
  operands[0] = in_si(operands[0]);
  operands[1] = in_si(operands[1]);
  if (code != ASHIFT)
    operands[2] = in_si(operands[2]);
  operands[3]->mode = SImode;
  md_emit_with_flags_clobber(md_set(operands[0], make_rtx_ee(code, SImode, operands[1], operands[2])));
  return true;
}

bool split_widen_and_with_flags(rtx *operands)
{
  operands[2] = widened_mask(operands[2], rtx_mode_of(operands[0]));
  operands[0] = in_si(operands[0]);
  operands[1] = in_si(operands[1]);
  rtx flags = reg_rtx_for_regno(CCNOmode, 17);
  rtx test = make_rtx_ee(COMPARE, CCNOmode, make_rtx_ee(AND, SImode, operands[1], operands[2]),
                         const0_rtx());
  rtx_vector *v = alloc_rtx_vector(2);
  v->elem[0] = md_set(flags, test);
  v->elem[1] = md_set(operands[0], make_rtx_ee(AND, SImode, operands[1], operands[2]));
  emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, v));
  return true;
}

bool split_widen_test(rtx *operands)
{
  operands[1] = widened_mask(operands[1], HImode);
  operands[0] = in_si(operands[0]);
  rtx flags = reg_rtx_for_regno(CCNOmode, 17);
  emit_insn_at_end(md_set(flags, make_rtx_ee(COMPARE, CCNOmode,
                                             make_rtx_ee(AND, SImode, operands[0], operands[1]),
                                             const0_rtx())));
  return true;
}

bool split_widen_neg(rtx *operands)
{
  operands[0] = in_si(operands[0]);
  operands[1] = in_si(operands[1]);
  md_emit_with_flags_clobber(md_set(operands[0], make_rtx_e(NEG, SImode, operands[1])));
  return true;
}

bool split_widen_not(rtx *operands)
{
  operands[0] = in_si(operands[0]);
  operands[1] = in_si(operands[1]);
  emit_insn_at_end(md_set(operands[0], make_rtx_e(NOT, SImode, operands[1])));
  return true;
}

bool split_widen_movcc(rtx *operands)
{
  operands[0] = in_si(operands[0]);
  operands[2] = in_si(operands[2]);
  operands[3] = in_si(operands[3]);
  rtx x = make_rtx_eee(IF_THEN_ELSE, SImode, operands[1], operands[2], operands[3]);
  emit_insn_at_end(md_set(operands[0], x));
  return true;
}

/* A vector push: the stack pointer moves by the size, then a store. */
bool split_push_vector(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx sp = reg_rtx_for_regno(DImode, 7);
  int64_t size = mode_bytes(mode);
  emit_insn_at_end(md_set(sp, make_rtx_ee(PLUS, DImode, sp, make_shared_const_int(-size))));
  emit_insn_at_end(md_set(make_mem_rtx(mode, copy_rtx(sp)), operands[1]));
  return true;
}
