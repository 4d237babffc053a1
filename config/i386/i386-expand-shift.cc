/* config/i386/i386-expand-shift.cc: double-word shifts split into SI word
   shifts and the fix-up for counts of 32 or more, and the small helpers
   of the block expanders (alignment test, counter decrement, the count
   in the pointer mode). */
#include "config/i386/i386-md.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"

namespace {

// Splits 64-bit shifts into operations on two SI halves and offers small emitters for block
// expansion. A constant count is resolved while expanding, so only the needed moves and shifts are
// emitted. A variable count gets the shifts for a small count followed by an adjustment insn,
// chosen by whether cmov and a scratch register are available. In both cases bits must cross
// between the halves before the half that supplies them is shifted.
enum dword_shift { SHIFT_LEFT, SHIFT_RIGHT_ARITH, SHIFT_RIGHT_LOGICAL };

rtx cint(int64_t v)
{
  return make_shared_const_int(v);
}

/* The SI word shift of X by COUNT in place. */
void word_shift(dword_shift kind, rtx x, rtx count)
{
  if (kind == SHIFT_LEFT)
    emit_insn_at_end(gen_ashlsi3(x, x, count));
  else if (kind == SHIFT_RIGHT_ARITH)
    emit_insn_at_end(gen_ashrsi3(x, x, count));
  else
    emit_insn_at_end(gen_lshrsi3(x, x, count));
}

/* The double-precision shift that moves bits across the halves. */
void cross_shift(dword_shift kind, rtx lo, rtx hi, rtx count)
{
  if (kind == SHIFT_LEFT)
    emit_insn_at_end(gen_x86_shld_1(hi, lo, count));
  else
    emit_insn_at_end(gen_x86_shrd_1(lo, hi, count));
}

void copy_source(rtx *operands)
{
  if (!rtx_equal_p(operands[0], operands[1]))
    target_expander->emit_move_insn(operands[0], operands[1]);
}

void constant_shift(dword_shift kind, rtx *operands, int c)
{
  rtx lo0, hi0, lo1, hi1;
  split_double_word(&operands[0], 1, &lo0, &hi0);
  split_double_word(&operands[1], 1, &lo1, &hi1);
  if (c >= 32) {
    if (kind == SHIFT_LEFT) {
      // The low word is copied up before it is cleared, since source and destination may be the
      // same registers. A left shift by 40 leaves the old low word shifted by 8 in the high half.
      target_expander->emit_move_insn(hi0, lo1);
      target_expander->emit_move_insn(lo0, const0_rtx());
      if (c > 32)
        word_shift(kind, hi0, cint(c - 32));
      return;
    }
    target_expander->emit_move_insn(lo0, hi1);
    if (kind == SHIFT_RIGHT_LOGICAL) {
      target_expander->emit_move_insn(hi0, const0_rtx());
    } else if (!reload_finished) {
      // The high half becomes 32 copies of the sign bit. After reload the copy and the shift are
      // separate, so the shift works in place.
      emit_insn_at_end(gen_ashrsi3(hi0, lo0, cint(31)));
    } else {
      target_expander->emit_move_insn(hi0, lo0);
      emit_insn_at_end(gen_ashrsi3(hi0, hi0, cint(31)));
    }
    if (c > 32)
      word_shift(kind, lo0, cint(c - 32));
    return;
  }
  copy_source(operands);
  // For a left shift by 4, the high half takes the top 4 bits of the low half, which is itself
  // shifted only afterwards.
  cross_shift(kind, lo0, hi0, cint(c));
  word_shift(kind, kind == SHIFT_LEFT ? lo0 : hi0, cint(c));
}

void variable_shift(dword_shift kind, rtx *operands, rtx scratch)
{
  rtx k = operands[2], lo0, hi0;
  copy_source(operands);
  split_double_word(&operands[0], 1, &lo0, &hi0);
  // SI shifts use the count modulo 32, so a left shift by 40 moves both halves by 8. The shifted
  // low word is then the right value for the high half, and the adjustment below moves it there
  // and fills the low half.
  cross_shift(kind, lo0, hi0, k);
  word_shift(kind, kind == SHIFT_LEFT ? lo0 : hi0, k);
  /* The word that receives the other's bits, and the one that fills. */
  rtx to = kind == SHIFT_LEFT ? hi0 : lo0, from = kind == SHIFT_LEFT ? lo0 : hi0;
  if (ix86_cmov_usable_p() && (!pseudo_creation_closed || scratch)) {
    if (!pseudo_creation_closed)
      scratch = gen_reg_rtx(SImode);
    // The scratch holds the fill word. Taking the sign from the already shifted high half is
    // correct, because an arithmetic shift preserves it.
    if (kind == SHIFT_RIGHT_ARITH) {
      target_expander->emit_move_insn(scratch, hi0);
      emit_insn_at_end(gen_ashrsi3(scratch, scratch, cint(31)));
    } else {
      target_expander->emit_move_insn(scratch, const0_rtx());
    }
    emit_insn_at_end(gen_x86_shift_adj_1(to, from, k, scratch));
    return;
  }
  if (kind == SHIFT_RIGHT_ARITH)
    emit_insn_at_end(gen_x86_shift_adj_3(to, from, k));
  else
    emit_insn_at_end(gen_x86_shift_adj_2(to, from, k));
}

void split_dword_shift(dword_shift kind, rtx *operands, rtx scratch)
{
  if (operands[2]->code == CONST_INT)
    constant_shift(kind, operands, (int) (const_int_value(operands[2]) & 63));
  else
    variable_shift(kind, operands, scratch);
}

}  // namespace

void ix86_split_dword_shift_left(rtx *operands, rtx scratch)
{
  split_dword_shift(SHIFT_LEFT, operands, scratch);
}

void ix86_split_dword_shift_right_arith(rtx *operands, rtx scratch)
{
  split_dword_shift(SHIFT_RIGHT_ARITH, operands, scratch);
}

void ix86_split_dword_shift_right_logical(rtx *operands, rtx scratch)
{
  split_dword_shift(SHIFT_RIGHT_LOGICAL, operands, scratch);
}

// Emits a jump to the returned label when the masked bits are zero; with mask 1 an odd value falls
// through. The caller must place the label.
rtx ix86_emit_align_test(rtx reg, int mask)
{
  machine_mode mode = (machine_mode) reg->mode;
  rtx tmp = gen_reg_rtx(mode);
  rtx label = new_code_label();
  emit_insn_at_end(mode == DImode ? gen_anddi3(tmp, reg, cint(mask))
                                  : gen_andsi3(tmp, reg, cint(mask)));
  target_expander->emit_cmp_and_jump_insns(tmp, const0_rtx(), EQ, nullptr, mode, 1, label);
  return label;
}

void ix86_emit_counter_decrement(rtx counter, int64_t n)
{
  if (counter->mode == DImode)
    emit_insn_at_end(gen_adddi3(counter, counter, cint(-n)));
  else
    emit_insn_at_end(gen_addsi3(counter, counter, cint(-n)));
}

rtx ix86_widen_to_pointer_mode(rtx value)
{
  // A constant has no mode of its own and is loaded as DI. SI values are zero-extended, so a count
  // with its top bit set stays positive.
  if (value->mode == VOIDmode)
    return target_expander->force_into_reg(DImode, value);
  if (value->mode == DImode)
    return target_expander->copy_to_mode_reg(DImode, value);
  rtx r = gen_reg_rtx(DImode);
  emit_insn_at_end(gen_zero_extendsidi2(r, value));
  return r;
}
