/* passes/flow-queries.cc: small questions over the results of life
   analysis: setjmp danger, a register's single use as an address, a
   block's first insn after its block note. */
#include "passes/passes.h"
#include "base/base.h"

// A register in setjmp_live_registers is endangered if it is set more than once or is live at the
// start of block 0. One set once and not live there gives 0.
int setjmp_endangers_reg_p(int regno)
{
  if (n_basic_blocks == 0 || !setjmp_live_registers)
    return 0;
  if (!bitmap_member_p(setjmp_live_registers, (uint32_t) regno))
    return 0;
  return reg_info((uint64_t) regno)->set_count > 1
         || bitmap_member_p(basic_block_at(0)->live_at_start, (uint32_t) regno);
}

/* The non-rtx answer: REG occurs, but not only as one MEM's address. */
rtx const several_address_uses = (rtx) (intptr_t) 1;

// Null means REG does not occur in X. Compare the result with several_address_uses before using it
// as a MEM. REG is matched by pointer, not by register number.
rtx find_single_address_use(rtx x, rtx reg, int64_t offset)
{
  if (!x)
    return nullptr;
  rtx_code code = rtx_code_of(x);
  if (code == MEM) {
    rtx address = mem_address(x);
    // With offset 4, a MEM of (plus reg 4) matches. A MEM of (plus reg 8) falls through to the
    // operand walk, which meets the bare REG and gives several_address_uses.
    if ((address == reg && offset == 0)
        || (address->code == PLUS && rtx_op(address, 0) == reg
            && rtx_op(address, 1)->code == CONST_INT
            && const_int_value(rtx_op(address, 1)) == offset))
      return x;
  }
  // Offset 0 serves for any OFFSET here, since every occurrence of REG in the operand gives a
  // non-null result.
  if ((code == SIGN_EXTRACT || code == ZERO_EXTRACT)
      && find_single_address_use(rtx_op(x, 0), reg, 0))
    return several_address_uses;
  if (x == reg)
    return several_address_uses;
  rtx found = nullptr;
  const char *format = rtx_format_table[code];
  for (int i = (int) strlen(format) - 1; i >= 0; i--) {
    if (format[i] != 'e' && format[i] != 'E')
      continue;
    int count = format[i] == 'e' ? 1 : rtx_vec_length(x, i);
    for (int j = count - 1; j >= 0; j--) {
      rtx sub = format[i] == 'e' ? rtx_op(x, i) : rtx_vec_elt(x, i, j);
      rtx result = find_single_address_use(sub, reg, offset);
      if (!result)
        continue;
      // A second hit ends the walk, even when both are matching MEMs.
      if (found)
        return several_address_uses;
      found = result;
    }
  }
  return found;
}

rtx first_insn_after_basic_block_note(basic_block bb)
{
  rtx insn = bb->first_insn;
  if (!insn)
    return nullptr;
  if (insn->code == CODE_LABEL)
    insn = insn_next(insn);
  // Aborts unless the block opens with its note, optionally after one label.
  if (!insn || insn->code != NOTE || note_kind(insn) != NOTE_INSN_BASIC_BLOCK)
    abort_with_location("flow", __LINE__, "first_insn_after_basic_block_note");
  // When the note ends the block, this is the insn after the block, or null.
  return insn_next(insn);
}

int register_live_at_entry_p(int regno)
{
  if (n_basic_blocks == 0)
    return 0;
  // These hard registers give 0 even when the live set holds them.
  if (regno < FIRST_PSEUDO_REGISTER
      && (global_register_flags[regno] || fixed_register_flags[regno]
          || ix86_arg_register_p(regno)))
    return 0;
  register_set live = basic_block_at(0)->live_at_start;
  return live && bitmap_member_p(live, (uint32_t) regno);
}
