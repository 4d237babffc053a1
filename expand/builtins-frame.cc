/* expand/builtins-frame.cc: the built-ins that work on frames directly:
   the three-word buffer of __builtin_setjmp and __builtin_longjmp, its
   receiver, and the frame and return address walks. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"

/* The alias set of the buffer words; -1 until first use. */
static int64_t setjmp_alias_set = -1;

/* The DI word at OFFSET of the buffer at the register ADDR. */
static rtx setjmp_buffer_word(rtx addr, int64_t offset)
{
  if (setjmp_alias_set == -1)
    setjmp_alias_set = allocate_alias_set();
  rtx address = offset ? add_constant_to_rtx(addr, offset) : addr;
  rtx mem = make_mem_rtx(DImode, make_valid_memory_address(DImode, address));
  assign_mem_alias_set(mem, setjmp_alias_set);
  return mem;
}

void emit_setjmp_buffer_setup(rtx buffer_address, rtx receiver_label)
{
  rtx addr = force_rtx_to_operand(buffer_address, nullptr);
  addr = copy_to_mode_reg(DImode, addr);
  flush_increment_queue();
  emit_move_insn(setjmp_buffer_word(addr, 0), shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]);
  rtx label = copy_to_mode_reg(DImode, make_rtx_u00(LABEL_REF, DImode, receiver_label));
  emit_move_insn(setjmp_buffer_word(addr, 8), label);
  rtx stack_word = setjmp_buffer_word(addr, 16);
  emit_stack_save(SAVE_NONLOCAL, &stack_word, nullptr);
  current_function_record->setjmp_called = 1;
  current_function_record->nonlocal_label_present = 1;
}

void emit_setjmp_receiver(rtx)
{
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, hard_frame_pointer_rtx()));
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, static_chain_rtxes[0]));
  emit_move_insn(shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS], hard_frame_pointer_rtx());
  /* The argument pointer is eliminated to the hard frame pointer on this
     target, so it needs no restore from a save slot. */
  emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, ""));
}

/* __builtin_setjmp: 0 on the direct path; 1 when a __builtin_longjmp
   lands on the receiver, which becomes a nonlocal-goto handler. */
rtx expand_setjmp_builtin(tree arguments, rtx target)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  machine_mode int_mode = type_mode(standard_nodes[SN_INTEGER_ZERO]->type);
  if (!target || target->code != REG || reg_number(target) < FIRST_PSEUDO_REGISTER)
    target = gen_reg_rtx(int_mode);
  rtx buffer = expand_expr(arguments->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
  rtx next = new_code_label(), done = new_code_label();
  emit_setjmp_buffer_setup(buffer, next);
  emit_move_insn(target, const0_rtx());
  emit_jump_insn_at_end(gen_jump(done));
  emit_barrier_at_end();
  emit_label_at_end(next);
  emit_setjmp_receiver(next);
  emit_move_insn(target, const1_rtx());
  emit_label_at_end(done);
  function_record *f = current_function_record;
  f->nonlocal_label_present = 1;
  f->nonlocal_handler_labels = new_expr_list_node(REG_NOTE_NONE, next, f->nonlocal_handler_labels);
  nonlocal_goto_handler_labels = f->nonlocal_handler_labels;   /* what the passes read */
  return target;
}

void expand_builtin_longjmp(rtx buffer_address, rtx value)
{
  rtx addr = force_into_reg(DImode, force_rtx_to_operand(buffer_address, nullptr));
  if (value != const1_rtx())
    abort_here("builtins");
  current_function_record->longjmp_called = 1;
  rtx frame = setjmp_buffer_word(addr, 0);
  rtx label = setjmp_buffer_word(addr, 8);
  rtx stack = setjmp_buffer_word(addr, 16);
  /* Through registers: the buffer may live in the frame being left. */
  label = copy_to_new_reg(label);
  emit_nonlocal_jump(frame, stack, label);
}

/* ---- Frame and return addresses ---- */

rtx builtin_frame_chain_address(int code, int64_t count, rtx frame)
{
  /* A walk up the chain needs the frame pointers of this function, and
     the frame address itself is the hard frame pointer, which only holds
     the frame when the function keeps one. */
  if (count > 0 || code == BUILT_IN_FRAME_ADDRESS)
    ix86_note_frame_address_use();
  for (int64_t i = 0; i < count; i++) {
    rtx mem = make_mem_rtx(DImode, make_valid_memory_address(DImode, frame));
    assign_mem_alias_set(mem, alias_set_for_frame());
    frame = copy_to_mode_reg(DImode, mem);
  }
  if (code == BUILT_IN_FRAME_ADDRESS)
    return frame;
  rtx slot = count == 0 ? add_constant_to_rtx(arg_pointer_rtx(), -8)
                        : add_constant_to_rtx(frame, 8);
  return make_mem_rtx(DImode, make_valid_memory_address(DImode, slot));
}

static bool plain_constant_rtx_p(rtx x)
{
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case LABEL_REF: case HIGH: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

rtx expand_frame_address_builtin(tree call)
{
  tree fndecl = tree_operand(tree_operand(call, 0), 0);
  int code = fndecl->decl.a.function_code;
  tree arguments = tree_operand(call, 1);
  if (!arguments)
    return const0_rtx();
  tree count = arguments->list.value;
  if (!int_cst_fits_host_p(count, 1)) {
    if (code == BUILT_IN_FRAME_ADDRESS)
      report_error("invalid arg to `__builtin_frame_address'");
    report_error("invalid arg to `__builtin_return_address'");
  }
  rtx value = builtin_frame_chain_address(code, (int64_t) int_cst_low(count),
                                          hard_frame_pointer_rtx());
  if (code == BUILT_IN_FRAME_ADDRESS || value->code == REG || plain_constant_rtx_p(value))
    return value;
  return copy_to_mode_reg(DImode, value);
}

/* ---- Register saves and the argument record ---- */

rtx expand_saveregs_builtin(void)
{
  if (rtx saved = current_expansion_state()->saveregs_rtx)
    return saved;
  begin_sequence();
  report_error("__builtin_saveregs not supported by this target");
}

/* Word N of the argument-passing record in its documented order; this
   target keeps no count of SSE words, which reads as 0. */
static int64_t argument_state_word(const arg_passing_state *a, int n)
{
  switch (n) {
  case 0: return a->stack_words;
  case 1: return a->int_regs_left;
  case 2: return a->next_int_reg;
  case 4: return a->sse_regs_left;
  case 5: return a->next_sse_reg;
  case 6: return a->maybe_variadic;
  default: return 0;
  }
}

rtx expand_args_info_builtin(tree call)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments)
    report_error("missing argument in `__builtin_args_info'");
  tree n = arguments->list.value;
  if (!int_cst_fits_host_p(n, 0))
    report_error("argument of `__builtin_args_info' must be constant");
  int64_t word = (int64_t) int_cst_low(n);
  if (word < 0 || word > 6)
    report_error("argument of `__builtin_args_info' out of range");
  return make_shared_const_int(argument_state_word(&current_function_record->incoming_argument_state,
                                                   (int) word));
}
