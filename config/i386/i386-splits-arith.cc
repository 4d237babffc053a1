/* config/i386/i386-splits-arith.cc: the emitters and condition terms of
   the integer arithmetic splits: additions as a DImode lea, additions
   without the flags clobber, the divisions' dividend extension, and bit
   tests and byte clears in narrower modes. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

/* ---- condition terms ---- */

static bool narrow_int_mode_p(machine_mode mode)
{
  return mode == QImode || mode == HImode || mode == SImode;
}

/* The lea splits of narrow additions: op0 QI, HI or SI, A and B in its
   mode, C in its mode or VOID, and no partial-register stall to fear. */
int lea_split_modes_p(rtx op0, rtx a, rtx b, rtx c)
{
  machine_mode mode = rtx_mode_of(op0);
  if (!narrow_int_mode_p(mode))
    return 0;
  if (tune_holds(tune_partial_register_stall) && !optimizing_for_size)
    return 0;
  return rtx_mode_of(a) == mode && rtx_mode_of(b) == mode
         && (rtx_mode_of(c) == mode || rtx_mode_of(c) == VOIDmode);
}

/* Two operands in different hard registers once reload has placed them. */
int different_hard_registers_p(rtx x, rtx y)
{
  return effective_regno(x) != effective_regno(y);
}

/* ---- emitter bodies ---- */

/* OP in DImode: the same register, or the constant as it stands.  The
   low part of sp or bp is a paradoxical subreg, which no address takes;
   the sum uses the register itself, whose high bits do not reach op0. */
static rtx in_di(rtx op)
{
  rtx wide = gen_lowpart(DImode, op);
  if (wide->code == SUBREG && op->code == REG && reg_number(op) < FIRST_PSEUDO_REGISTER)
    return reg_rtx_for_regno(DImode, reg_number(op));
  return wide;
}

/* The DImode sums of the lea splits, from the operands as matched. */
static rtx sum_plus_plus(rtx *op)
{
  return make_rtx_ee(PLUS, DImode, make_rtx_ee(PLUS, DImode, in_di(op[1]), in_di(op[2])),
                     in_di(op[3]));
}

static rtx sum_mult_plus(rtx *op)
{
  return make_rtx_ee(PLUS, DImode, make_rtx_ee(MULT, DImode, in_di(op[1]), op[2]), in_di(op[3]));
}

static rtx sum_mult_plus_plus(rtx *op)
{
  rtx scaled = make_rtx_ee(MULT, DImode, in_di(op[1]), op[2]);
  return make_rtx_ee(PLUS, DImode, make_rtx_ee(PLUS, DImode, scaled, in_di(op[3])), in_di(op[4]));
}

static rtx sum_plus(rtx *op)
{
  return make_rtx_ee(PLUS, DImode, in_di(op[1]), in_di(op[2]));
}

/* op0 in SImode set from the SImode low part of SUM. */
static bool emit_narrow_lea(rtx *operands, rtx sum)
{
  operands[0] = gen_lowpart(SImode, operands[0]);
  emit_insn_at_end(md_set(operands[0], gen_rtx_SUBREG(SImode, sum, 0)));
  return true;
}

/* op0 (DImode) set from the zero extension of SUM's SImode low part. */
static bool emit_zero_extended_lea(rtx *operands, rtx sum)
{
  rtx low = gen_rtx_SUBREG(SImode, sum, 0);
  emit_insn_at_end(md_set(operands[0], make_rtx_e(ZERO_EXTEND, DImode, low)));
  return true;
}

static bool is_stack_pointer(rtx op)
{
  return op->code == REG && reg_number(op) == SP_REG;
}

/* op1 is sp, which no address takes as its index (reload leaves an
   eliminated frame address there): OP2 times sp plus ADDEND is the sum
   of sp and ADDEND, then sp added again OP2 - 1 times into op0's DImode
   register, each a sum with sp as its base.  False where op0 or ADDEND
   is sp too. */
static bool emit_stack_pointer_scaled(rtx *operands, rtx addend, bool zero_extend)
{
  rtx sp = in_di(operands[1]);
  if (is_stack_pointer(operands[0]) || is_stack_pointer(addend)
      || (addend->code == PLUS && is_stack_pointer(rtx_op(addend, 0))))
    return false;
  rtx wide = reg_rtx_for_regno(DImode, reg_number(operands[0]));
  rtx sum = addend->code == PLUS ? make_rtx_ee(
                PLUS, DImode, make_rtx_ee(PLUS, DImode, sp, rtx_op(addend, 0)), rtx_op(addend, 1))
                                 : make_rtx_ee(PLUS, DImode, sp, addend);
  for (int64_t i = 1; i < const_int_value(operands[2]); i++) {
    emit_insn_at_end(md_set(wide, sum));
    sum = make_rtx_ee(PLUS, DImode, sp, wide);
  }
  return zero_extend ? emit_zero_extended_lea(operands, sum) : emit_narrow_lea(operands, sum);
}

/* The addend of a scaled sp: op3, or op3 plus op4. */
static rtx scaled_addend(rtx *op, bool two)
{
  return two ? make_rtx_ee(PLUS, DImode, in_di(op[3]), in_di(op[4])) : in_di(op[3]);
}

bool split_lea_plus_plus(rtx *operands) { return emit_narrow_lea(operands, sum_plus_plus(operands)); }
bool split_lea_mult_plus(rtx *operands)
{
  if (is_stack_pointer(in_di(operands[1])))
    return emit_stack_pointer_scaled(operands, scaled_addend(operands, false), false);
  return emit_narrow_lea(operands, sum_mult_plus(operands));
}
bool split_lea_mult_plus_plus(rtx *operands)
{
  if (is_stack_pointer(in_di(operands[1])))
    return emit_stack_pointer_scaled(operands, scaled_addend(operands, true), false);
  return emit_narrow_lea(operands, sum_mult_plus_plus(operands));
}
bool split_lea_plus_plus_zext(rtx *operands)
{
  return emit_zero_extended_lea(operands, sum_plus_plus(operands));
}
bool split_lea_mult_plus_zext(rtx *operands)
{
  if (is_stack_pointer(in_di(operands[1])))
    return emit_stack_pointer_scaled(operands, scaled_addend(operands, false), true);
  return emit_zero_extended_lea(operands, sum_mult_plus(operands));
}
bool split_lea_mult_plus_plus_zext(rtx *operands)
{
  if (is_stack_pointer(in_di(operands[1])))
    return emit_stack_pointer_scaled(operands, scaled_addend(operands, true), true);
  return emit_zero_extended_lea(operands, sum_mult_plus_plus(operands));
}
bool split_add_zext(rtx *operands) { return emit_zero_extended_lea(operands, sum_plus(operands)); }

/* A DImode addition into another register needs no flags. */
bool split_add_without_flags(rtx *operands)
{
  emit_insn_at_end(md_set(operands[0], make_rtx_ee(PLUS, DImode, operands[1], operands[2])));
  return true;
}

/* Any other addition into another register: computed in DImode, the
   SImode low part of op0 set. */
bool split_add_in_di(rtx *operands)
{
  if (rtx_mode_of(operands[0]) != DImode) {
    operands[1] = in_di(operands[1]);
    operands[2] = in_di(operands[2]);
  }
  return emit_narrow_lea(operands, make_rtx_ee(PLUS, DImode, operands[1], operands[2]));
}

/* Signed division: the remainder register receives the dividend's sign,
   by a shift of the dividend copied there (or of the dividend in ax). */
bool split_signed_divmod(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  bool di = mode == DImode;
  if (tune_holds(tune_one_byte_sign_extend) || optimizing_for_size) {
    if (effective_regno(operands[1]) != 0)
      abort_with_location("insn-emit.c", di ? 9237 : 9329, di ? "gen_split_1003" : "gen_split_1005");
    operands[4] = operands[1];
  } else {
    if (effective_regno(operands[1]) == 0)
      target_expander->emit_move_insn(operands[3], operands[1]);
    else
      target_expander->emit_move_insn(operands[0], operands[1]);
    operands[4] = operands[3];
  }
  rtx shift = make_rtx_ee(ASHIFTRT, mode, operands[4], make_shared_const_int(di ? 63 : 31));
  emit_insn_at_end(md_parallel({md_set(operands[3], shift), md_flags_clobber()}));
  rtx ax = reg_rtx_for_regno(mode, 0);
  emit_insn_at_end(md_parallel({md_set(operands[0], make_rtx_ee(DIV, mode, ax, operands[2])),
                                md_set(operands[3], make_rtx_ee(MOD, mode, ax, operands[2])),
                                make_rtx_e(USE, VOIDmode, operands[3]), md_flags_clobber()}));
  return true;
}

/* Unsigned division: the remainder register is cleared first. */
bool split_unsigned_divmod(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  emit_insn_at_end(md_set(operands[3], make_shared_const_int(0)));
  emit_insn_at_end(
      md_parallel({md_set(operands[0], make_rtx_ee(UDIV, mode, operands[1], operands[2])),
                   md_set(operands[3], make_rtx_ee(UMOD, mode, operands[1], operands[2])),
                   make_rtx_e(USE, VOIDmode, operands[3]), md_flags_clobber()}));
  return true;
}

/* A test of LEN bits at POS of op0 as an AND with their mask in the
   narrowest mode that holds them. */
bool split_bit_test_as_and(rtx *operands)
{
  int64_t len = const_int_value(operands[1]), pos = const_int_value(operands[2]);
  rtx value = operands[0];
  machine_mode mode = rtx_mode_of(value);
  if (value->code == MEM) {
    if (!value->volatil) {
      mode = smallest_mode_for_size((unsigned) (pos + len), MODE_CLASS_INT);
      /* The address stays the same: once no pseudo may be made it is not
         put into one (a constant address would be while CSE may run). */
      value = mem_at_offset(operands[0], mode, 0, !pseudo_creation_closed, 1);
    }
  } else if (value->code == SUBREG
             && mode_bits(mode) > mode_bits(rtx_mode_of(subreg_inner(value)))
             && pos + len <= (int64_t) mode_bits(rtx_mode_of(subreg_inner(value)))) {
    value = subreg_inner(value);
    mode = rtx_mode_of(value);
  } else if (mode == HImode && pos + len <= 8) {
    value = gen_lowpart(QImode, operands[0]);
    mode = QImode;
  }
  uint64_t high = pos + len >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << (pos + len)) - 1;
  uint64_t low = ((uint64_t) 1 << pos) - 1;
  int64_t mask = sign_extend_to_mode_width((int64_t) (high & ~low), mode);
  operands[3] = make_rtx_ee(AND, mode, value, make_shared_const_int(mask));
  rtx flags = reg_rtx_for_regno(CCNOmode, 17);
  emit_insn_at_end(md_set(flags, make_rtx_ee(COMPARE, CCNOmode, operands[3], const0_rtx())));
  return true;
}

/* op0 &= -65536 under -Os: the low halfword cleared in place. */
bool split_clear_low_halfword(rtx *operands)
{
  operands[1] = gen_lowpart(HImode, operands[0]);
  emit_insn_at_end(md_set(make_rtx_e(STRICT_LOW_PART, VOIDmode, operands[1]), const0_rtx()));
  return true;
}

/* op0 &= -256: the low byte cleared in place. */
bool split_clear_low_byte(rtx *operands)
{
  operands[1] = gen_lowpart(QImode, operands[0]);
  emit_insn_at_end(md_set(make_rtx_e(STRICT_LOW_PART, VOIDmode, operands[1]), const0_rtx()));
  return true;
}

/* op0 &= -65281: the second byte cleared by xoring it with itself. */
bool split_clear_second_byte(rtx *operands)
{
  operands[0] = gen_lowpart(SImode, operands[0]);
  auto byte1 = [&] {
    return make_rtx_eee(ZERO_EXTRACT, SImode, operands[0], make_shared_const_int(8),
                        make_shared_const_int(8));
  };
  emit_insn_at_end(md_parallel({md_set(byte1(), make_rtx_ee(XOR, SImode, byte1(), byte1())),
                                md_flags_clobber()}));
  return true;
}

/* NOT with a test of its result against zero: an xor with -1, which sets
   the flags without overflow. */
static rtx complement_of(rtx x)
{
  machine_mode mode = rtx_mode_of(x);
  return make_rtx_ee(XOR, mode, x, make_shared_const_int(-1));
}

static bool emit_complement_with_flags(rtx *operands, rtx result)
{
  rtx flags = reg_rtx_for_regno(CCNOmode, 17);
  rtx compare = make_rtx_ee(COMPARE, CCNOmode, complement_of(operands[1]), const0_rtx());
  emit_insn_at_end(md_parallel({md_set(flags, compare), md_set(operands[0], result)}));
  return true;
}

bool split_complement_with_flags(rtx *operands)
{
  return emit_complement_with_flags(operands, complement_of(operands[1]));
}

bool split_complement_zext_with_flags(rtx *operands)
{
  return emit_complement_with_flags(operands, make_rtx_e(ZERO_EXTEND, DImode, complement_of(operands[1])));
}

/* 1 shl the shift count, as a DImode constant. */
static rtx power_of_two(rtx count)
{
  return make_shared_const_int((int64_t) ((uint64_t) 1 << (const_int_value(count) & 63)));
}

/* A left shift into another register as a multiplication (an lea). */
bool split_shift_as_mult(rtx *operands)
{
  operands[2] = power_of_two(operands[2]);
  emit_insn_at_end(md_set(operands[0], make_rtx_ee(MULT, DImode, operands[1], operands[2])));
  return true;
}

bool split_narrow_shift_as_mult(rtx *operands)
{
  operands[0] = gen_lowpart(SImode, operands[0]);
  operands[1] = in_di(operands[1]);
  operands[2] = power_of_two(operands[2]);
  rtx product = make_rtx_ee(MULT, DImode, operands[1], operands[2]);
  emit_insn_at_end(md_set(operands[0], gen_rtx_SUBREG(SImode, product, 0)));
  return true;
}

bool split_shift_zext_as_mult(rtx *operands)
{
  operands[1] = in_di(operands[1]);
  operands[2] = power_of_two(operands[2]);
  rtx product = make_rtx_ee(MULT, SImode, operands[1], operands[2]);
  emit_insn_at_end(md_set(operands[0], make_rtx_e(ZERO_EXTEND, DImode, gen_rtx_SUBREG(SImode, product, 0))));
  return true;
}
