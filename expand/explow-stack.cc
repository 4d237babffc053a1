/* expand/explow-stack.cc: the stack half of the address utilities: stack
   pointer adjustment, stack saves and restores, space allocated at run
   time, and stack probes.  The stack grows downward. */
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Emits the RTL that moves the stack pointer, saves and restores it, takes blocks of run-time size
// from the stack and touches the memory they will cover. allocate_dynamic_stack_space drives most
// of this: it pads and rounds the size, flushes pending adjustments, probes if asked to, and
// passes the size to allocate_space, which uses the target's own pattern or reserve_stack_space.
// Constant adjustments are mirrored in stack_delta_bytes of the current expansion state, and a
// dynamic allocation aborts unless that count is a multiple of the stack boundary.
// stack_check_routine replaces inline probes with a call, while stack_limit_rtx enables a trap.
enum {
  PROBE_INTERVAL = 4096,
  UNROLLED_PROBE_LIMIT = 10 * PROBE_INTERVAL,
  LARGEST_ALIGNMENT_BYTES = 16,
};

rtx stack_check_routine;
rtx stack_limit_rtx;

static rtx sp(void) { return stack_pointer_rtx(); }

/* The stack pointer moved by AMOUNT through TABLE (add or subtract). */
static void adjust_stack_pointer(operation_table_id table, rtx amount)
{
  // sp() is a suggested target; the result may come back in another register and must then be
  // moved.
  rtx temp = expand_binop(DImode, operation_tables[table], sp(), amount, sp(), 0,
                          method_library_widen);
  if (temp != sp())
    emit_move_insn(sp(), temp);
}

void release_stack_space(rtx amount)
{
  amount = shield_from_increment_queue(amount, 0);
  if (amount == const0_rtx())
    return;
  // A constant amount can be tracked at expansion time; a variable one leaves stack_delta_bytes as
  // it was.
  if (amount->code == CONST_INT)
    current_expansion_state()->stack_delta_bytes -= (int32_t) const_int_value(amount);
  adjust_stack_pointer(optab_add, amount);
}

void reserve_stack_space(rtx amount)
{
  amount = shield_from_increment_queue(amount, 0);
  if (amount == const0_rtx())
    return;
  // Reserving a constant 32 adds 32 to stack_delta_bytes, and releasing 32 later brings it back.
  if (amount->code == CONST_INT)
    current_expansion_state()->stack_delta_bytes += (int32_t) const_int_value(amount);
  adjust_stack_pointer(optab_sub, amount);
}

static int64_t boundary_bytes(void) { return stack_boundary_bits / 8; }

rtx round_to_stack_boundary(rtx size)
{
  int64_t a = boundary_bytes();
  if (a == 1)
    return size;
  if (size->code == CONST_INT) {
    int64_t v = const_int_value(size);
    // With a 16-byte boundary 20 becomes 35 / 16 * 16 = 32, while 32 stays 32 and the caller's rtx
    // is returned. The sum is formed unsigned because signed overflow would be undefined.
    int64_t rounded = (int64_t) ((uint64_t) v + (uint64_t) (a - 1)) / a * a;
    return rounded == v ? size : make_shared_const_int(rounded);
  }
  // A size unknown until run time gets the same add, truncating unsigned divide and multiply as
  // emitted insns.
  rtx unit = make_shared_const_int(a);
  size = expand_binop(DImode, operation_tables[optab_add], size, make_shared_const_int(a - 1),
                      nullptr, 1, method_library_widen);
  size = expand_divmod(0, TRUNC_DIV_EXPR, DImode, size, unit, nullptr, 1);
  return expand_mult(DImode, size, unit, nullptr, 1);
}

/* The move PATTERN emitted at the end of the chain or right after AFTER. */
static void emit_move_at(rtx pattern_dest, rtx pattern_src, rtx after)
{
  if (!after) {
    emit_insn_at_end(gen_move_insn(pattern_dest, pattern_src));
    return;
  }
  // The separate sequence keeps the move off the main chain until it is spliced in after AFTER.
  // Its first insn has to be fetched while the sequence is still open.
  begin_sequence();
  emit_insn_at_end(gen_move_insn(pattern_dest, pattern_src));
  rtx insns = current_first_insn();
  finish_sequence();
  emit_insns_after(insns, after);
}

void emit_stack_save(stack_save_level level, rtx *area, rtx after)
{
  rtx save = *area;
  if (!save) {
    // The new save area is written back through AREA, so a later save with the same pointer reuses
    // it. A nonlocal save gets a stack slot, other levels a pseudo register.
    save = level == SAVE_NONLOCAL ? allocate_stack_slot(DImode, 8, 0) : gen_reg_rtx(DImode);
    *area = save;
  } else if (rtx_mode_of(save) != DImode)
    abort_here("explow");
  emit_move_at(ensure_valid_mem(save), sp(), after);
}

void restore_saved_stack_pointer(stack_save_level, rtx area, rtx after)
{
  // AREA must already have been filled in by a save, since it is used without a null test.
  emit_move_at(sp(), ensure_valid_mem(area), after);
}

/* X rounded up to a multiple of the largest alignment, in TARGET. */
static rtx align_dynamic_address(rtx target)
{
  // Address 1000 becomes 1015 / 16 * 16 = 1008. This can skip up to 15 bytes, which the caller
  // must have added to the size.
  rtx unit = make_shared_const_int(LARGEST_ALIGNMENT_BYTES);
  target = expand_binop(DImode, operation_tables[optab_add], target,
                        make_shared_const_int(LARGEST_ALIGNMENT_BYTES - 1), nullptr, 1,
                        method_library_widen);
  target = expand_divmod(0, TRUNC_DIV_EXPR, DImode, target, unit, nullptr, 1);
  return expand_mult(DImode, target, unit, nullptr, 1);
}

/* A trap unless SIZE bytes fit between the stack pointer and the limit. */
static void emit_stack_limit_check(rtx size)
{
  rtx available = expand_binop(DImode, operation_tables[optab_sub], sp(), stack_limit_rtx,
                               nullptr, 1, method_widen);
  rtx ok = new_code_label();
  // The comparison is unsigned and accepts equality: with 4096 bytes left, a request for 4096
  // jumps over the trap and one for 4097 reaches it.
  emit_cmp_and_jump_insns(available, size, GEU, nullptr, DImode, 1, ok);
  emit_insn_at_end(gen_trap());
  emit_barrier_at_end();
  emit_label_at_end(ok);
}

/* The space of SIZE bytes taken from the stack, its address in TARGET. */
static void allocate_space(rtx size, rtx target)
{
  if (target_flag_word & MASK_STACK_PROBE) {
    const operand_descriptor &op1 = insn_code_table[CODE_FOR_allocate_stack].operands[1];
    if (op1.predicate && !op1.predicate(size, DImode))
      size = copy_to_mode_reg(DImode, size);
    rtx pattern = gen_allocate_stack(target, size);
    if (!pattern)
      abort_with_location("explow", __LINE__, "allocate_dynamic_stack_space");
    // The pattern both moves the stack pointer and sets TARGET, so the limit check and
    // reserve_stack_space below are bypassed.
    emit_insn_at_end(pattern);
    return;
  }
  if (current_function_record->stack_limit_enforced && stack_limit_rtx)
    emit_stack_limit_check(size);
  reserve_stack_space(size);
  emit_move_insn(target, shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC]);
}

rtx allocate_dynamic_stack_space(rtx size, rtx target, int known_align)
{
  // A constant zero returns before alloca_called is set and emits nothing.
  if (size == const0_rtx())
    return shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC];
  function_record *f = current_function_record;
  f->alloca_called = 1;
  if (rtx_mode_of(size) != VOIDmode && rtx_mode_of(size) != DImode)
    size = convert_rtx_to_mode(DImode, size, 1);
  f->preferred_stack_alignment = stack_boundary_bits;
  bool must_align = stack_boundary_bits < LARGEST_ALIGNMENT_BYTES * 8;
  // The extra 15 bytes pay for aligning the address later. With an 8-byte boundary, 40 becomes 55
  // and then rounds to 56; aligning skips at most 8 of these, leaving 48.
  if (must_align)
    size = force_rtx_to_operand(add_constant_to_rtx(size, LARGEST_ALIGNMENT_BYTES - 1), nullptr);
  if (must_align || known_align % stack_boundary_bits != 0)
    size = round_to_stack_boundary(size);
  // Deferred pops must be emitted first, or they would move the stack pointer after the new block
  // had been taken.
  flush_pending_stack_adjust();
  if (current_expansion_state()->stack_delta_bytes % boundary_bytes() != 0)
    abort_here("explow");
  if (flag_stack_check)
    probe_stack_range(4088 + 600, size);
  // A hard register, a memory target or one of another mode is replaced by a new DImode pseudo.
  if (!target || target->code != REG || reg_number(target) < FIRST_VIRTUAL_REGNO
      || rtx_mode_of(target) != DImode)
    target = gen_reg_rtx(DImode);
  mark_pointer_register(target, known_align);
  allocate_space(size, target);
  if (must_align)
    target = align_dynamic_address(target);
  // The nonlocal save area must follow the new stack pointer; restoring the older value would
  // release this block.
  if (f->nonlocal_handler_slots)
    emit_stack_save(SAVE_NONLOCAL, &f->nonlocal_stack_save, nullptr);
  return target;
}

void set_stack_check_routine(rtx symbol)
{
  static bool registered;
  stack_check_routine = symbol;
  // The root is the variable's address, so one registration also covers symbols set later.
  if (!registered)
    kol_register_rtx_root(&stack_check_routine, 1);
  registered = true;
}

void emit_probe_store(rtx address)
{
  rtx mem = make_mem_rtx(DImode, address);
  // Without the volatile mark, a store whose value is never read could be deleted.
  mem->volatil = 1;
  emit_move_insn(mem, const0_rtx());
}

/* The stack pointer minus OFFSET. */
static rtx below_sp(rtx offset)
{
  return make_rtx_ee(MINUS, DImode, sp(), offset);
}

/* The probes of a large or variable range, by a loop over the pages. */
static void probe_by_loop(int64_t first, rtx size)
{
  // With FIRST 0 and SIZE 45056, the loop probes 4096, 8192 and so on up to 40960 bytes below the
  // stack pointer; the store after the loop touches 45056.
  rtx test = force_rtx_to_operand(below_sp(make_shared_const_int(first + PROBE_INTERVAL)),
                                  nullptr);
  rtx last = force_rtx_to_operand(below_sp(add_constant_to_rtx(size, first)), nullptr);
  // The loop decrements this register in place, so it must be a pseudo and not a hard register.
  if (test->code != REG || reg_number(test) < FIRST_PSEUDO_REGNO)
    test = copy_to_new_reg(test);
  rtx loop = new_code_label(), test_label = new_code_label(), end = new_code_label();
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_BEG);
  emit_unconditional_jump(test_label);
  emit_label_at_end(loop);
  emit_probe_store(test);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_CONT);
  rtx next = expand_binop(DImode, operation_tables[optab_sub], test,
                          make_shared_const_int(PROBE_INTERVAL), test, 1, method_widen);
  // A difference left in another register would never advance the loop.
  if (next != test)
    abort_with_location("explow", __LINE__, "probe_stack_range");
  emit_label_at_end(test_label);
  emit_cmp_and_jump_insns(test, last, GTU, nullptr, DImode, 1, loop);
  emit_unconditional_jump(end);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_END);
  emit_label_at_end(end);
  emit_probe_store(last);
}

void probe_stack_range(int64_t first, rtx size)
{
  if (rtx_mode_of(size) != VOIDmode && rtx_mode_of(size) != DImode)
    size = convert_rtx_to_mode(DImode, size, 1);
  if (stack_check_routine) {
    // The routine receives the far end of the range and takes the place of the inline probes.
    rtx address = make_valid_memory_address(QImode, below_sp(add_constant_to_rtx(size, first)));
    emit_library_call_void(stack_check_routine, LIBCALL_NORMAL, VOIDmode, 1, address,
                           (int) DImode);
    return;
  }
  if (size->code == CONST_INT && const_int_value(size) < UNROLLED_PROBE_LIMIT) {
    int64_t n = const_int_value(size);
    for (int64_t offset = first + PROBE_INTERVAL; offset < n; offset += PROBE_INTERVAL)
      emit_probe_store(below_sp(make_shared_const_int(offset)));
    emit_probe_store(below_sp(add_constant_to_rtx(size, first)));
    return;
  }
  probe_by_loop(first, size);
}
