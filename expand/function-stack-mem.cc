/* expand/function-stack-mem.cc: memory references made valid after a
   variable moved to the stack: SUBREGs of MEMs, frame addresses too far
   for their mode, and bit fields that are whole bytes or words. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Rewrites memory references into forms the target accepts: a SUBREG of a MEM becomes a MEM at a
// byte offset, an out-of-range frame address is loaded into a register, and a bit field filling a
// whole integer mode becomes a plain load or store. The two recursive walkers edit operands in
// place but may replace the root, so callers must store the returned value. Insns that compute an
// address are collected in a sequence of their own and placed before the insn passed in.
// optimize_bit_field queues its edits to both sides of the SET and applies them together.
rtx fixup_memory_subreg(rtx x, rtx insn, machine_mode promoted, int uncritical)
{
  (void) promoted;
  rtx mem = subreg_inner(x);
  machine_mode mode = rtx_mode_of(x);
  // Reading such a SUBREG from memory would go past the object. Only callers that pass UNCRITICAL,
  // as is done for notes, may have one.
  if (mode_bytes(mode) > mode_bytes(rtx_mode_of(mem)) && !uncritical)
    abort_with_location("function", __LINE__, "fixup_memory_subreg");
  rtx result = mem_at_offset(mem, mode, subreg_byte(x), 0, 1);
  // The offset address is tried as it stands first, so the usual case adds no insns.
  if (!flag_force_addr && address_ok_for_mode_p(mode, mem_address(result)))
    return result;
  begin_sequence();
  // The reference is built again, this time with the address made valid. That can emit insns,
  // hence the sequence around it.
  result = mem_at_offset(mem, mode, subreg_byte(x), 1, 1);
  rtx seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(seq, insn);
  return result;
}

rtx fixup_memory_subregs_in(rtx x, rtx insn, machine_mode promoted, int uncritical)
{
  if (!x)
    return x;
  // The SUBREG is replaced as a whole and the new MEM is not searched further.
  if (x->code == SUBREG && subreg_inner(x)->code == MEM)
    return fixup_memory_subreg(x, insn, promoted, uncritical);
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      rtx_op(x, i) = fixup_memory_subregs_in(rtx_op(x, i), insn, promoted, uncritical);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rtx_vec_elt(x, i, j) =
            fixup_memory_subregs_in(rtx_vec_elt(x, i, j), insn, promoted, uncritical);
  }
  return x;
}

// Recognizes the registers that frame addresses are based on: the virtual ones, the fixed frame,
// stack and argument pointers, and the current function's internal argument pointer, which is
// compared by identity.
static bool frame_base_register_p(rtx r)
{
  if (r->code != REG)
    return false;
  int n = reg_number(r);
  if (n >= FIRST_VIRTUAL_REGNO && n <= LAST_VIRTUAL_REGNO)
    return true;
  if (n == FRAME_POINTER_REGNUM || n == HARD_FRAME_POINTER_REGNUM
      || n == STACK_POINTER_REGNUM || n == ARG_POINTER_REGNUM)
    return true;
  return current_function_record && r == current_function_record->internal_argument_pointer;
}

rtx legitimize_frame_addresses_in(rtx x, rtx insn)
{
  if (!x)
    return x;
  // A MEM ends the recursion: its address is either replaced as a whole or left alone, never
  // searched.
  if (x->code == MEM) {
    rtx address = mem_address(x);
    // Only a base register plus a constant that is out of range for this mode is changed. The same
    // offset may be fine for one mode and not for another, so the mode of the MEM is part of the
    // test.
    if (address->code == PLUS && frame_base_register_p(rtx_op(address, 0))
        && rtx_op(address, 1)->code == CONST_INT
        && !address_ok_for_mode_p(rtx_mode_of(x), address)) {
      begin_sequence();
      rtx reg = force_rtx_to_operand(address, nullptr);
      rtx seq = collect_sequence();
      finish_sequence();
      emit_insn_preceding(seq, insn);
      return mem_with_new_address(x, rtx_mode_of(x), reg);
    }
    return x;
  }
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      rtx_op(x, i) = legitimize_frame_addresses_in(rtx_op(x, i), insn);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rtx_vec_elt(x, i, j) = legitimize_frame_addresses_in(rtx_vec_elt(x, i, j), insn);
  }
  return x;
}

/* The memory holding the bit field's container, or null. */
static rtx bit_field_container(rtx inner, rtx *equivalent_memory)
{
  if (inner->code == MEM)
    return inner;
  // A register has a container only through the caller's table, indexed by register number.
  // Without a table, as when called from the fixup code, the answer is null.
  if (inner->code == REG)
    return equivalent_memory ? equivalent_memory[reg_number(inner)] : nullptr;
  if (inner->code != SUBREG)
    return nullptr;
  rtx sub = subreg_inner(inner);
  if (sub->code == MEM)
    return sub;
  if (sub->code == REG && equivalent_memory)
    return equivalent_memory[reg_number(sub)];
  return nullptr;
}

/* The store of SET (into the narrowed MEMORY) queued as a change. */
static void queue_store_change(rtx insn, rtx set, rtx memory)
{
  validate_change(insn, &set_dest(set), memory, 1);
  rtx src = set_src(set);
  // A constant normally has no mode and fits the memory as it is. One with a different mode of its
  // own stops compilation.
  if (constant_rtx_p(src)) {
    if (rtx_mode_of(src) != VOIDmode && rtx_mode_of(src) != rtx_mode_of(memory))
      abort_with_location("function", __LINE__, "optimize_bit_field");
    return;
  }
  // SUBREGs at byte 0 are peeled off in the hope of reaching a value already in the memory's mode.
  // If that fails, the low part is taken from the original source and not from the peeled one.
  while (src->code == SUBREG && subreg_byte(src) == 0)
    src = subreg_inner(src);
  if (rtx_mode_of(src) != rtx_mode_of(memory))
    src = gen_lowpart(rtx_mode_of(memory), set_src(set));
  validate_change(insn, &set_src(set), src, 1);
}

/* The load of SET (from the narrowed MEMORY) queued as a change; a mode
   conversion needed is returned as a sequence. */
static rtx queue_load_change(rtx insn, rtx set, rtx memory)
{
  rtx dest = set_dest(set);
  // Peeling stops at a change of mode class or at an inner register wider than 8 bytes, so that
  // the load writes a plain register where possible.
  while (dest->code == SUBREG && subreg_byte(dest) == 0
         && mode_class(rtx_mode_of(dest)) == mode_class(rtx_mode_of(subreg_inner(dest)))
         && mode_bytes(rtx_mode_of(subreg_inner(dest))) <= 8)
    dest = subreg_inner(dest);
  validate_change(insn, &set_dest(set), dest, 1);
  if (rtx_mode_of(dest) == rtx_mode_of(memory)) {
    validate_change(insn, &set_src(set), memory, 1);
    return nullptr;
  }
  // The narrow value is widened in a fresh register, which the insn then copies. ZERO_EXTRACT asks
  // for zero extension, SIGN_EXTRACT for sign extension.
  rtx reg = gen_reg_rtx(rtx_mode_of(dest));
  begin_sequence();
  convert_move(reg, memory, set_src(set)->code == ZERO_EXTRACT);
  rtx seq = collect_sequence();
  finish_sequence();
  validate_change(insn, &set_src(set), reg, 1);
  // Returned and not emitted here, because the queued changes can still be refused.
  return seq;
}

void optimize_bit_field(rtx set, rtx insn, rtx *equivalent_memory)
{
  rtx_code dcode = rtx_code_of(set_dest(set));
  // Either the destination or the source has to be an extraction, since the operands of the chosen
  // side are read as field, length and position without a further check.
  bool store = dcode == SIGN_EXTRACT || dcode == ZERO_EXTRACT;
  rtx field = store ? set_dest(set) : set_src(set);
  rtx length = rtx_op(field, 1), position = rtx_op(field, 2);
  if (length->code != CONST_INT || position->code != CONST_INT || const_int_value(length) <= 0)
    return;
  int64_t bits = const_int_value(length), pos = const_int_value(position);
  machine_mode mode = mode_of_size_in_class((unsigned) bits, MODE_CLASS_INT);
  // A length of 8 at position 16 passes and gives byte offset 16 / 8 = 2. The same length at
  // position 12 straddles two bytes, as 12 % 8 = 4, and is left alone.
  if (mode == VOIDmode || pos % bits != 0)
    return;
  rtx inner = rtx_op(field, 0);
  rtx memory = bit_field_container(inner, equivalent_memory);
  // Changing the access width would alter a mode-dependent address or the accesses made to
  // volatile memory.
  if (!memory || memory->code != MEM || address_depends_on_mode_p(mem_address(memory))
      || memory->volatil)
    return;
  int64_t offset = pos / 8;
  if (inner->code == SUBREG)
    offset += subreg_byte(inner) / 8 * 8;
  begin_sequence();
  memory = mem_at_offset(memory, mode, offset, 1, 1);
  rtx address_insns = collect_sequence();
  finish_sequence();
  emit_insn_preceding(address_insns, insn);
  rtx conversion = nullptr;
  if (store)
    queue_store_change(insn, set, memory);
  else
    conversion = queue_load_change(insn, set, memory);
  // The conversion is emitted only once the changes are accepted. It lands after the address insns
  // and before the insn, which is the order its operands need.
  if (apply_pending_changes() && conversion)
    emit_insn_preceding(conversion, insn);
}
