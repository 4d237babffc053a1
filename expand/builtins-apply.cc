/* expand/builtins-apply.cc: untyped calls: __builtin_apply_args saves the
   argument registers and the incoming-argument address in a block,
   __builtin_apply calls a function with such a block and saves its value
   registers in another, and __builtin_return returns from that block. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"

/* The mode each hard register has in the argument block (VOIDmode: not
   an argument register) and its offset there; the sizes are -1 until the
   layouts are computed. */
static machine_mode apply_args_layout[FIRST_PSEUDO_REGISTER];
static int apply_args_reg_offset[FIRST_PSEUDO_REGISTER];
static int apply_args_block_size = -1;
/* The mode of each value register in the result block. */
static machine_mode apply_result_layout[FIRST_PSEUDO_REGISTER];
static int apply_result_block_size = -1;

/* Whether REGNO holds MODE, for the argument block in one register. */
static bool block_mode_ok_p(int regno, machine_mode mode, bool one_register)
{
  return ix86_hard_reg_mode_ok_p(regno, mode)
         && (!one_register || ix86_hard_regno_nregs(regno, mode) == 1);
}

/* The widest mode of class CLASS (up to LIMIT when not VOIDmode) that
   REGNO holds, needing a move insn unless MOVE_FREE; VOIDmode for none. */
static machine_mode widest_block_mode(int regno, mode_class_kind mclass, machine_mode limit,
                                      bool one_register, bool move_free)
{
  machine_mode best = VOIDmode;
  for (machine_mode m = mode_class_narrowest[mclass]; m != VOIDmode; m = mode_wider(m)) {
    if (block_mode_ok_p(regno, m, one_register)
        && (move_free || insn_exists_for_rtx_code(SET, m)))
      best = m;
    if (m == limit)
      break;
  }
  return best;
}

/* The block mode of REGNO: integer first, then floating, vector-float
   and vector-integer modes that have a move insn. */
static machine_mode register_block_mode(int regno, machine_mode int_limit, bool one_register)
{
  machine_mode mode = widest_block_mode(regno, MODE_CLASS_INT, int_limit, one_register, true);
  static const mode_class_kind others[3] = {MODE_CLASS_FLOAT, MODE_CLASS_VECTOR_FLOAT,
                                            MODE_CLASS_VECTOR_INT};
  for (int i = 0; i < 3 && mode == VOIDmode; i++)
    mode = widest_block_mode(regno, others[i], VOIDmode, one_register, false);
  if (mode == VOIDmode)
    abort_here("builtins");
  return mode;
}

/* SIZE raised to MODE's alignment, then MODE's offset is SIZE. */
static int align_for_mode(int size, machine_mode mode)
{
  int align = (int) mode_natural_alignment(mode) / 8;
  return (size + align - 1) / align * align;
}

int apply_args_size(void)
{
  if (apply_args_block_size >= 0)
    return apply_args_block_size;
  int size = 8;                 /* the incoming-argument address */
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    if (!ix86_arg_register_p(r)) {
      apply_args_layout[r] = VOIDmode;
      apply_args_reg_offset[r] = 0;
      continue;
    }
    machine_mode mode = register_block_mode(r, VOIDmode, true);
    size = align_for_mode(size, mode);
    apply_args_layout[r] = mode;
    apply_args_reg_offset[r] = size;
    size += (int) mode_bytes(mode);
  }
  apply_args_block_size = size;
  return size;
}

/* A value register that exists: without the x87 (and floating returns
   in it) the x87 registers are disabled and carry nothing. */
static bool usable_value_register_p(int regno)
{
  if (stack_regno_p(regno) && !(target_flag_word & (MASK_80387 | MASK_FP_RET_IN_387)))
    return false;
  return ix86_value_register_p(regno);
}

int apply_result_size(void)
{
  if (apply_result_block_size >= 0)
    return apply_result_block_size;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    apply_result_layout[r] = usable_value_register_p(r) ? register_block_mode(r, DImode, false)
                                                        : VOIDmode;
  /* The block is given a fixed size, larger than the registers need. */
  apply_result_block_size = 116;
  return apply_result_block_size;
}

int apply_args_offset_of(int regno)
{
  apply_args_size();
  return apply_args_reg_offset[regno];
}

machine_mode apply_args_mode_of(int regno)
{
  apply_args_size();
  return apply_args_layout[regno];
}

machine_mode apply_result_mode_of(int regno)
{
  apply_result_size();
  return apply_result_layout[regno];
}

/* The word of MODE at OFFSET of the BLK MEM BLOCK. */
static rtx block_word(rtx block, machine_mode mode, int offset)
{
  return mem_at_offset(block, mode, offset, 1, 1);
}

/* A BLK MEM at ADDRESS aligned to 64 bits. */
static rtx aligned_block(rtx address)
{
  rtx mem = make_mem_rtx(BLKmode, address);
  assign_mem_align(mem, 64);
  return mem;
}

/* The value registers of the result layout in register order, with
   their words of the BLK MEM BLOCK at the recomputed offsets; the count. */
static int result_block_pairs(rtx block, rtx *regs, rtx *words)
{
  apply_result_size();
  int count = 0, size = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode mode = apply_result_layout[r];
    if (mode == VOIDmode)
      continue;
    size = align_for_mode(size, mode);
    words[count] = block_word(block, mode, size);
    regs[count++] = reg_rtx_for_regno(mode, r);
    size += (int) mode_bytes(mode);
  }
  return count;
}

rtx result_register_vector(int saving, rtx block)
{
  rtx regs[FIRST_PSEUDO_REGISTER], words[FIRST_PSEUDO_REGISTER];
  int count = result_block_pairs(block, regs, words);
  for (int i = 0; i < count; i++)
    regs[i] = make_rtx_ee(SET, VOIDmode, saving ? words[i] : regs[i],
                          saving ? regs[i] : words[i]);
  return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array(count, regs));
}

rtx emit_apply_args_block(void)
{
  rtx block = allocate_stack_slot(BLKmode, apply_args_size(), -1);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode mode = apply_args_layout[r];
    if (mode != VOIDmode)
      emit_move_insn(block_word(block, mode, apply_args_reg_offset[r]),
                     reg_rtx_for_regno(mode, r));
  }
  rtx incoming = copy_to_new_reg(shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS]);
  emit_move_insn(block_word(block, DImode, 0), incoming);
  return copy_to_new_reg(mem_address(block));
}

rtx expand_apply_args_builtin(void)
{
  expansion_state *es = current_expansion_state();
  if (es->apply_args_rtx)
    return es->apply_args_rtx;
  begin_sequence();
  rtx address = emit_apply_args_block();
  rtx saving = current_first_insn();
  finish_sequence();
  es->apply_args_rtx = address;
  /* At the start of the function, where the argument registers still
     hold the incoming arguments. */
  enter_outermost_chain();
  emit_insn_chain_preceding(saving, insn_next(current_first_insn()));
  leave_outermost_chain();
  return address;
}

/* Loads each argument register from the block ARGUMENTS (a BLK MEM) and
   records it in *USAGE. */
static void load_argument_registers(rtx arguments, rtx *usage)
{
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode mode = apply_args_layout[r];
    if (mode == VOIDmode)
      continue;
    rtx reg = reg_rtx_for_regno(mode, r);
    emit_move_insn(reg, block_word(arguments, mode, apply_args_reg_offset[r]));
    use_reg(usage, reg);
  }
}

/* Appends USAGE to the function-usage list of the last call insn. */
static void attach_usage_to_last_call(rtx usage)
{
  rtx call = current_last_insn();
  while (call && call->code != CALL_INSN)
    call = insn_prev(call);
  if (!call)
    abort_here("builtins");
  rtx *tail = &call_usage(call);
  while (*tail)
    tail = &rtx_op(*tail, 1);
  *tail = usage;
}

rtx expand_builtin_apply(rtx function, rtx arguments, rtx argsize)
{
  apply_args_size();
  rtx result = allocate_stack_slot(BLKmode, apply_result_size(), -1);
  arguments = force_into_reg(DImode, arguments);
  rtx incoming = gen_reg_rtx(DImode);
  emit_move_insn(incoming, make_mem_rtx(DImode, arguments));
  flush_increment_queue();
  flush_pending_stack_adjust();
  expansion_state *es = current_expansion_state();
  es->defer_pop_inhibit_depth++;
  rtx old_level = nullptr;
  emit_stack_save(SAVE_BLOCK, &old_level, nullptr);
  int32_t saved_delta = es->stack_delta_bytes;
  allocate_dynamic_stack_space(argsize, nullptr, 8);
  /* The stack arguments go where the callee finds them: the outgoing
     argument area at the new stack pointer. */
  rtx outgoing = shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS];
  emit_block_move(aligned_block(outgoing), aligned_block(incoming), argsize);
  rtx usage = nullptr;
  load_argument_registers(aligned_block(arguments), &usage);
  function = prepare_call_target(function, nullptr, &usage, 0, 0);
  if (function->code != SYMBOL_REF)
    function = make_valid_memory_address(QImode, function);
  emit(gen_untyped_call(make_mem_rtx(QImode, function), result,
                        result_register_vector(1, result)));
  attach_usage_to_last_call(usage);
  restore_saved_stack_pointer(SAVE_BLOCK, old_level, nullptr);
  /* The stack pointer is back where it was saved: a constant argument
     size reserved above is given back to the record of the delta too, or
     a call whose argument this is finds its stack out of balance. */
  es->stack_delta_bytes = saved_delta;
  es->defer_pop_inhibit_depth--;
  return copy_to_new_reg(mem_address(result));
}

void expand_return_builtin(rtx result)
{
  rtx block = aligned_block(force_into_reg(DImode, result));
  rtx regs[FIRST_PSEUDO_REGISTER], words[FIRST_PSEUDO_REGISTER];
  int count = result_block_pairs(block, regs, words);
  for (int i = 0; i < count; i++)
    emit_move_insn(regs[i], words[i]);
  /* The uses follow all the loads, so that no load is taken as dead. */
  for (int i = 0; i < count; i++)
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, regs[i]));
  expand_return_of_loaded_registers();
}
