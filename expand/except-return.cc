/* expand/except-return.cc: the unwinder support builtins
   (__builtin_unwind_init, __builtin_eh_return and its data registers, the
   return-address adjusters) and the eh_return path at the function end. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Expands the unwinder support builtins and, at the function end, the code that performs an
// eh_return. Each expand_eh_return_request leaves its two operands in registers kept in the
// function's exception state and jumps to one shared label. emit_eh_return_path later places that
// label and the insn that reads the registers, so it must run after the requests; without a
// request it emits nothing.
rtx expand_unwind_init(void)
{
  current_function_record->nonlocal_label_present = 1;
  ix86_note_frame_address_use();
  return const0_rtx();
}

rtx expand_eh_return_data_regno(tree arguments)
{
  tree arg = arguments ? arguments->list.value : nullptr;
  if (!arg || arg->code != INTEGER_CST)
    report_error("argument of `__builtin_eh_return_regno' must be constant");
  uint64_t which = int_cst_low(arg);
  // The high word is tested too, so a negative constant yields -1 instead of indexing the map: 0
  // and 1 are looked up, 2 yields -1.
  if (int_cst_high(arg) != 0 || which > 1)
    return make_shared_const_int(-1);
  return make_shared_const_int(debugger_register_map[which]);
}

rtx frame_pointer_dwarf_column_rtx(void)
{
  return make_shared_const_int(6);
}

void store_dwarf_register_sizes(tree address)
{
  rtx table = make_mem_rtx(BLKmode, expand_expr(address, nullptr, VOIDmode, MODIFIER_NORMAL));
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    int column = debugger_register_map[r];
    // Table bytes whose column no register maps to are left as they were.
    if (column < 0 || column > (int) DWARF_RETURN_ADDRESS_COLUMN)
      continue;
    rtx byte = mem_at_offset(table, QImode, column, 1, 1);
    emit_move_insn(byte, make_shared_const_int(mode_bytes(register_raw_mode[r])));
  }
}

rtx expand_extract_return_address(tree exp)
{
  return expand_expr(exp, nullptr, DImode, MODIFIER_NORMAL);
}

rtx expand_frob_return_address(tree exp)
{
  return expand_expr(exp, nullptr, pointer_machine_mode, MODIFIER_NORMAL);
}

/* Puts the value of EXP into *REG: the first time a new register.  Both
   values are pointer-sized; a constant (which has no mode) gets a DI
   register. */
static void eh_return_value(tree exp, rtx *reg)
{
  rtx value = expand_expr(exp, *reg, DImode, MODIFIER_NORMAL);
  if (rtx_mode_of(value) != DImode)
    value = convert_rtx_to_mode(DImode, value, 0);
  // Later requests must reuse the first one's register, because the single eh_return insn reads
  // one fixed pair.
  if (!*reg)
    *reg = copy_to_mode_reg(DImode, value);
  else if (value != *reg)
    emit_move_insn(*reg, value);
}

rtx expand_eh_return_request(tree stack_adjust, tree handler)
{
  eh_function_state *s = current_eh_state();
  eh_return_value(stack_adjust, &s->eh_return_stack_adjust);
  eh_return_value(handler, &s->eh_return_handler);
  if (!s->eh_return_label)
    s->eh_return_label = new_code_label();
  emit_unconditional_jump(s->eh_return_label);
  return const0_rtx();
}

void emit_eh_return_path(void)
{
  eh_function_state *s = current_eh_state();
  if (!s || !s->eh_return_label)
    return;
  current_function_record->eh_return_called = 1;
  // Placed ahead of the jump, so the ordinary path runs this store while a request arriving at the
  // label bypasses it.
  emit_move_insn(reg_rtx_for_regno(DImode, 2), const0_rtx());
  rtx around = new_code_label();
  emit_unconditional_jump(around);
  emit_label_at_end(s->eh_return_label);
  clobber_return_registers();
  emit_insn_at_end(gen_eh_return(s->eh_return_stack_adjust, s->eh_return_handler));
  emit_label_at_end(around);
}
