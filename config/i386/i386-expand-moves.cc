/* config/i386/i386-expand-moves.cc: wide moves (TI, XF, TF) cut into word
   moves in an order that never overwrites a source word or an address
   register before it is used. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

#include <string.h>

namespace {

// Moves a wide value as one DI move when its mode has eight bytes, and otherwise as a low and a
// high part. Source and destination are cut into matching parts, address conflicts are resolved,
// and the order of the two moves is chosen last. Moves that are not pushes leave their parts in
// operands 2, 3, 5 and 6 in the order emitted. Operands that cannot be cut this way abort.
bool push_p(rtx op, machine_mode mode)
{
  return op->code == MEM && operand_is_push(op, mode);
}

/* The DI and SI parts of an XF or TF operand. */
void split_extended_parts(rtx op, rtx *parts)
{
  if (op->code == REG) {
    // The parts are named by consecutive register numbers, which are final only once reload has
    // assigned hard registers.
    if (!reload_finished)
      abort_here("config/i386/i386");
    parts[0] = reg_rtx_for_regno(DImode, reg_number(op));
    parts[1] = reg_rtx_for_regno(SImode, reg_number(op) + 1);
  } else if (op->code == MEM) {
    parts[0] = mem_at_offset(op, DImode, 0, 1, 1);
    parts[1] = mem_at_offset(op, SImode, 8, 1, 1);
  } else if (op->code == CONST_DOUBLE) {
    ereal_value value;
    memcpy(&value, &op->fld[1], sizeof value);
    uint64_t words[4];
    if (target_flag_word & MASK_128BIT_LONG_DOUBLE)
      real_to_tf_words(words, value);
    else
      real_to_xf_words(words, value);
    // The words carry 32 bits each, low word first: words 1 and 2 combine to 0x200000001. The mask
    // keeps upper bits of the first word out of the high half.
    uint64_t low = (words[1] << 32) | (words[0] & 0xffffffff);
    parts[0] = make_const_int_in_mode((int64_t) low, DImode);
    parts[1] = make_const_int_in_mode((int64_t) words[2], SImode);
  } else {
    abort_here("config/i386/i386");
  }
}

}  // namespace

int ix86_split_to_parts(rtx op, rtx *parts, machine_mode mode)
{
  // Rounds to DI parts: 12 and 16 bytes both give 2, while 8 bytes give 1 and are rejected below.
  int n = (mode_table[mode].bytes + 4) / 8;
  if (op->code == REG && mmx_regno_p(reg_number(op)))
    abort_here("config/i386/i386");
  if (n < 2 || n > 3)
    abort_here("config/i386/i386");
  if (op->code == MEM)
    op = resolve_pool_constant(op);
  if (op->code == MEM && !mem_offsettable_strict_p(op)) {
    if (!operand_is_push(op, (machine_mode) op->mode))
      abort_here("config/i386/i386");
    // A push adjusts the stack pointer itself, so the parts can share one DI push instead of using
    // offsets. The copy keeps the caller's rtx in its own mode.
    rtx push = copy_rtx_top_level(op);
    push->mode = DImode;
    for (int i = 0; i < n; i++)
      parts[i] = push;
    return n;
  }
  if (mode == TImode) {
    parts[0] = operand_subword(op, 0, 0, TImode);
    parts[1] = operand_subword(op, 1, 0, TImode);
  } else {
    split_extended_parts(op, parts);
  }
  return n;
}

namespace {

/* The DI form of an SI high part being pushed. */
rtx widen_pushed_part(rtx part)
{
  if (part->code == MEM)
    return mem_with_new_address(part, DImode, rtx_op(part, 0));
  if (part->code == REG)
    return reg_rtx_for_regno(DImode, reg_number(part));
  abort_here("config/i386/i386");
}

}  // namespace

void ix86_split_long_move(rtx *operands)
{
  machine_mode mode = (machine_mode) operands[0]->mode;
  if (mode_table[mode].bytes == 8) {
    rtx source = operands[1]->code == MEM ? resolve_pool_constant(operands[1]) : operands[1];
    rtx destination;
    if (push_p(operands[0], mode)) {
      destination = copy_rtx_top_level(operands[0]);
      destination->mode = DImode;
    } else {
      destination = gen_lowpart(DImode, operands[0]);
    }
    operands[0] = destination;
    operands[1] = gen_lowpart(DImode, source);
    target_expander->emit_move_insn(operands[0], operands[1]);
    return;
  }
  bool push = push_p(operands[0], mode);
  if (operands[0]->code == MEM && !push && !mem_offsettable_strict_p(operands[0]))
    abort_here("config/i386/i386");
  rtx src[3], dst[3];
  ix86_split_to_parts(operands[1], src, mode);
  ix86_split_to_parts(operands[0], dst, mode);
  // The high part is pushed first and lowers the stack pointer by 8. A low word at sp+16 is then
  // found at sp+24, which is the address written for the high part.
  if (push && src[0]->code == MEM && reg_overlap_mentioned_p(stack_pointer_rtx(), src[0]))
    src[0] = mem_with_new_address(src[0], (machine_mode) src[0]->mode, rtx_op(src[1], 0));
  int collisions = 0;
  if (dst[0]->code == REG && src[0]->code == MEM) {
    rtx address = rtx_op(src[0], 0);
    collisions = reg_overlap_mentioned_p(dst[0], address)
                 + reg_overlap_mentioned_p(dst[1], address);
    if (collisions > 1) {
      /* Both destination registers form the address: compute it in the
         full DI register of the high part (an XF or TF high part is only
         its SI piece), then read both words from there. */
      collisions = 1;
      rtx base = reg_rtx_for_regno(DImode, reg_number(dst[1]));
      emit_insn_at_end(make_rtx_ee(SET, VOIDmode, base, address));
      machine_mode high_mode = (machine_mode) src[1]->mode;
      src[0] = mem_with_new_address(src[0], DImode, base);
      src[1] = mem_at_offset(src[0], high_mode, 8, 1, 1);
    }
  }
  // The stack grows downward, so the high part goes first to leave the low part at the lower
  // address.
  if (push) {
    if (src[1]->mode == SImode)
      src[1] = widen_pushed_part(src[1]);
    target_expander->emit_move_insn(dst[1], src[1]);
    target_expander->emit_move_insn(dst[0], src[0]);
    return;
  }
  // Writing the low part first would destroy a source high part in the same register, or an
  // address still needed. Moving registers 1 and 2 to 2 and 3 must therefore copy 2 to 3 first.
  bool high_first =
      (dst[0]->code == REG && src[1]->code == REG && reg_number(dst[0]) == reg_number(src[1]))
      || (collisions > 0 && reg_overlap_mentioned_p(dst[0], rtx_op(src[0], 0)));
  int first = high_first ? 1 : 0;
  operands[2] = dst[first];
  operands[3] = dst[1 - first];
  operands[5] = src[first];
  operands[6] = src[1 - first];
  target_expander->emit_move_insn(operands[2], operands[5]);
  target_expander->emit_move_insn(operands[3], operands[6]);
}
