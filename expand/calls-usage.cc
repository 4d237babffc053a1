/* expand/calls-usage.cc: the usage lists of call insns, register loads of
   block arguments, and argument pushes onto the stack or into an
   argument block. */
#include "expand/expand-internal.h"
#include "base/base.h"
#include "tree/tree.h"

void use_reg(rtx *usage, rtx reg)
{
  // Only hard registers belong in a usage list; a pseudo or virtual register here means the
  // argument was never put in its final place.
  if (reg->code != REG || reg_number(reg) >= FIRST_VIRTUAL_REGNO)
    abort_here("expr");
  *usage = make_rtx_ee(EXPR_LIST, VOIDmode, make_rtx_e(USE, VOIDmode, reg), *usage);
}

void use_regs(rtx *usage, int first_regno, int count)
{
  // The whole range is checked first, before register_raw_mode is indexed with any of its numbers.
  if (first_regno + count > FIRST_VIRTUAL_REGNO)
    abort_here("expr");
  for (int i = 0; i < count; i++)
    use_reg(usage, reg_rtx_for_regno(register_raw_mode[first_regno + i], first_regno + i));
}

void use_parallel_regs(rtx *usage, rtx group)
{
  rtx_vector *v = rtx_vec_op(group, 0);
  for (int i = 0; i < v->count; i++) {
    rtx reg = rtx_op(v->elem[i], 0);
    // A group's null first element stands for the stack copy and has no register to record.
    if (reg && reg->code == REG)
      use_reg(usage, reg);
  }
}

void load_block_into_regs(int first_regno, rtx x, int count, machine_mode mode)
{
  for (int i = 0; i < count; i++)
    emit_move_insn(reg_rtx_for_regno(DImode, first_regno + i),
                   operand_subword_force(x, i, mode));
}

/* The most pieces a block move may take before a pattern or a call is
   preferred. */
static uint64_t move_ratio(void)
{
  // The limit is exclusive in emit_push_insn: when optimizing for size, two pieces are pushed and
  // three are not.
  return optimizing_for_size ? 3 : (uint64_t) active_costs->move_ratio;
}

static bool pushes_disabled(void)
{
  // Either flag means that arguments are stored at fixed offsets in a block and the stack pointer
  // does not move for each one.
  return (target_flag_word & (MASK_NO_PUSH_ARGS | MASK_ACCUMULATE_OUTGOING_ARGS)) != 0;
}

void emit_single_push(machine_mode mode, rtx x, tree type)
{
  // Each push takes whole 8-byte words: a 4-byte value gives (4 + 7) / 8 * 8 = 8.
  int64_t rounded = (mode_bytes(mode) + 7) / 8 * 8;
  // The push changes the stack pointer inside its address, not through reserve_stack_space, so the
  // delta is counted by hand; the alignment checks at the call rely on it.
  current_expansion_state()->stack_delta_bytes += (int32_t) rounded;
  rtx sp = stack_pointer_rtx();
  // PRE_DEC lowers the pointer by exactly the mode's size, so it only serves values that need no
  // rounding. A 4-byte value uses PRE_MODIFY with -8 and lies at the low end of its slot.
  rtx address = rounded == (int64_t) mode_bytes(mode)
                    ? make_rtx_e(PRE_DEC, DImode, sp)
                    : make_rtx_ee(PRE_MODIFY, DImode, sp,
                                  make_rtx_ee(PLUS, DImode, sp, make_shared_const_int(-rounded)));
  rtx mem = make_mem_rtx(mode, address);
  if (type) {
    apply_mem_attributes(mem, type, 1);
    // A sibling call stores its arguments into the caller's own incoming slots, perhaps under
    // other types. Alias set 0 conflicts with everything, which keeps such accesses in order.
    if (flag_optimize_sibling_calls)
      assign_mem_alias_set(mem, 0);
  }
  emit_move_insn(mem, x);
}

rtx push_stack_block(rtx size, int extra, int below)
{
  // The size is widened as unsigned, since a stack block has no negative size.
  size = convert_rtx_between_modes(DImode, rtx_mode_of(size), size, 1);
  if (size->code == CONST_INT) {
    reserve_stack_space(add_constant_to_rtx(size, extra));
  } else if (size->code == REG && extra == 0) {
    reserve_stack_space(size);
  } else {
    // Anything but a constant, or a register without padding, is computed in a register first so
    // that the size and EXTRA are reserved in one step.
    rtx temp = copy_to_mode_reg(DImode, size);
    if (extra)
      temp = expand_binop(DImode, operation_tables[optab_add], temp, make_shared_const_int(extra),
                          temp, 0, method_library_widen);
    reserve_stack_space(temp);
  }
  rtx address = shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS];
  // The address is the low end of the new space. With BELOW set the padding lies under the data,
  // so EXTRA 8 moves the address up by 8; otherwise the padding stays above the data.
  if (extra && below)
    address = add_constant_to_rtx(address, extra);
  return make_valid_memory_address(QImode, address);
}

/* A BLK argument copied into stack space at its place (without pushes by
   pieces). */
static void push_block_value(rtx x, tree type, rtx size, unsigned align, int extra,
                             rtx args_block_address, rtx args_so_far)
{
  rtx address;
  // Without a block the space is made here, padding included; with one, the argument goes to its
  // offset in it and the stack pointer stays put.
  if (!args_block_address)
    address = push_stack_block(size, extra, 0);
  else if (args_so_far->code == CONST_INT)
    address = make_valid_memory_address(
        BLKmode, add_constant_to_rtx(args_block_address, const_int_value(args_so_far)));
  else
    address = make_valid_memory_address(
        BLKmode, make_rtx_ee(PLUS, DImode, args_block_address, args_so_far));
  rtx target = make_mem_rtx(BLKmode, address);
  if (type) {
    apply_mem_attributes(target, type, 1);
    // Set after the type's attributes, which it overrides, for the same overlap of argument slots
    // as in emit_single_push.
    assign_mem_alias_set(target, 0);
  } else {
    assign_mem_align(target, align);
  }
  emit_block_move(target, x, size);
}

void emit_push_insn(rtx x, machine_mode mode, tree type, rtx size, unsigned align, int partial,
                    rtx reg, int extra, rtx args_block_address, rtx args_so_far,
                    int reg_parm_stack_space, rtx alignment_pad)
{
  (void) reg_parm_stack_space;
  // X may contain a queued increment, which must be resolved before X is used in new insns.
  x = shield_from_increment_queue(x, 0);
  if (mode == BLKmode) {
    if (!size)
      abort_with_location("expr", __LINE__, "emit_push_insn");
    if (partial)
      abort_here("expr");       /* no argument is split on this target */
    // Pushing by pieces needs a known size in whole words and few enough moves. With 8-byte
    // pieces, 16 bytes take two moves and pass even the size limit of 3, while 24 bytes take three
    // and are copied as a block.
    if (!args_block_address && !pushes_disabled() && size->code == CONST_INT
        && const_int_value(size) % 8 == 0
        && move_by_pieces_ninsns((uint64_t) const_int_value(size), align) < move_ratio()) {
      /* Pushed piece by piece, the highest-addressed piece first. */
      if (extra)
        reserve_stack_space(make_shared_const_int(extra));
      // A null destination asks for pushes instead of stores to an address.
      move_by_pieces(nullptr, x, (uint64_t) const_int_value(size), align);
    } else {
      push_block_value(x, type, size, align, extra, args_block_address, args_so_far);
    }
  } else if (partial <= 0) {
    // The padding is reserved before the value is pushed, so it ends up above the value.
    if (extra && !args_block_address)
      reserve_stack_space(make_shared_const_int(extra));
    // This branch builds its address from ARGS_BLOCK_ADDRESS, so a caller must supply a block
    // whenever pushes are disabled.
    if (args_block_address || pushes_disabled()) {
      rtx address = args_so_far->code == CONST_INT
                        ? add_constant_to_rtx(args_block_address, const_int_value(args_so_far))
                        : make_rtx_ee(PLUS, DImode, args_block_address, args_so_far);
      rtx dest = make_mem_rtx(mode, make_valid_memory_address(mode, address));
      if (type) {
        apply_mem_attributes(dest, type, 1);
        assign_mem_alias_set(dest, 0);
      }
      emit_move_insn(dest, x);
    } else {
      emit_single_push(mode, x, type);
    }
  } else {
    abort_here("expr");         /* no argument is split on this target */
  }
  if (partial > 0 && reg) {
    if (reg->code == PARALLEL)
      emit_group_load(reg, x, -1);
    else
      load_block_into_regs(reg_number(reg), x, partial, mode);
  }
  // This padding comes after the value and so lies below it. Inside a block the offsets already
  // fix each place, and moving the stack pointer would be wrong.
  if (alignment_pad && !args_block_address && alignment_pad != const0_rtx())
    reserve_stack_space(alignment_pad);
}
