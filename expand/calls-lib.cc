/* expand/calls-lib.cc: library calls: calls of routines known by their
   symbol, with rtx arguments of explicit modes, optionally wrapped into a
   libcall block. */
#include <alloca.h>
#include <cstring>

#include "expand/expand-internal.h"
#include "base/base.h"
#include "tree/tree.h"

/* One argument of a library call. */
struct library_argument_record {
  // Already a register, memory or constant, so moving it into place needs no further expansion.
  rtx value;
  machine_mode mode;
  // Null when the argument goes on the stack; otherwise a register or a PARALLEL group.
  rtx reg;
  int partial;
  // The offset counts from the start of the argument block and places the store, as well as the
  // save and restore of the bytes beneath it.
  args_size_pair offset, size;
  // A pseudo with the bytes of an enclosing call's argument that this one overwrites; null when
  // nothing had to be saved.
  rtx save_area;
};

static int flags_of_library_kind(int kind)
{
  switch (kind) {
  case LIBCALL_NORMAL: return CALL_NOTHROW;
  case LIBCALL_CONST: return CALL_CONST | CALL_NOTHROW;
  case LIBCALL_PURE: return CALL_PURE | CALL_NOTHROW;
  // CALL_LIBCALL_BLOCK makes emit_library_call_value_1 open a sequence before the arguments, which
  // wrap_library_call closes after the call.
  case LIBCALL_CONST_MAKE_BLOCK: return CALL_CONST | CALL_NOTHROW | CALL_LIBCALL_BLOCK;
  case LIBCALL_PURE_MAKE_BLOCK: return CALL_PURE | CALL_NOTHROW | CALL_LIBCALL_BLOCK;
  case LIBCALL_NORETURN: return CALL_NORETURN | CALL_NOTHROW;
  case LIBCALL_THROW: return CALL_NORETURN;
  case LIBCALL_ALWAYS_RETURN: return CALL_ALWAYS_RETURN;
  case LIBCALL_RETURNS_TWICE: return CALL_RETURNS_TWICE;
  default: return 0;
  }
}

/* The working values of one library call. */
struct library_call {
  int flags;
  // Includes the hidden structure-value address when MEM_VALUE is set.
  int count;
  library_argument_record *argv;
  // Grows with each stack argument and is then rounded up to keep the stack aligned; the size
  // before rounding travels separately as UNADJUSTED.
  args_size_pair args_size;
  arg_passing_state cum;
  // The memory that receives the result, or null when it comes back in registers or there is none.
  rtx mem_value;
  int64_t struct_value_size;
};

/* Places argument I (register or stack) and advances the cursor. */
static void place_library_argument(library_call *lc, int i, rtx value, machine_mode mode)
{
  library_argument_record *a = &lc->argv[i];
  a->value = value;
  a->mode = mode;
  // The register is asked for before function_adv moves the cursor past this argument; swapping
  // the two would give each argument its successor's register.
  a->reg = function_arg(&lc->cum, mode, nullptr, 1);
  // A constant here names no register to load, so the argument is treated as a stack argument.
  if (a->reg && a->reg->code == CONST_INT)
    a->reg = nullptr;
  a->partial = 0;
  args_size_pair pad;
  place_and_pad_argument(mode, nullptr, a->reg != nullptr, nullptr, &lc->args_size, &a->offset,
                         &a->size, &pad);
  if (a->size.variable)
    abort_here("calls");
  // Only stack arguments take room, so the next offset continues from the last stack argument
  // whatever registers were used between.
  if (!a->reg)
    lc->args_size.constant += a->size.constant;
  function_adv(&lc->cum, mode, nullptr, 1);
}

/* The hidden structure-value address, then every pair. */
static void collect_library_arguments(library_call *lc, va_list *args)
{
  int n = 0;
  // The hidden address takes the first place, so it gets the first argument register and moves the
  // caller's arguments on by one.
  if (lc->mem_value) {
    rtx addr = mem_address(lc->mem_value);
    if (addr->code != REG && addr->code != MEM && !constant_rtx_p(addr))
      addr = force_rtx_to_operand(addr, nullptr);
    place_library_argument(lc, n++, addr, DImode);
  }
  for (; n < lc->count; n++) {
    // Each argument is read as an rtx followed by an int, as an enum passed through an ellipsis
    // arrives as an integer. Callers must keep to that order and count.
    rtx value = va_arg(*args, rtx);
    machine_mode mode = (machine_mode) va_arg(*args, int);
    // A constant without a mode fits any argument mode; any other mismatch aborts, and so does
    // BLKmode, as these calls pass no tree type that could give a block's size.
    if (mode == BLKmode || (rtx_mode_of(value) != mode && rtx_mode_of(value) != VOIDmode))
      abort_here("calls");
    if (value->code != REG && value->code != MEM && !constant_rtx_p(value))
      value = force_rtx_to_operand(value, nullptr);
    place_library_argument(lc, n, value, mode);
  }
}

/* The stack arguments, last first. */
static void push_library_arguments(library_call *lc, rtx argblock)
{
  expansion_state *es = current_expansion_state();
  bool accumulate = (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) != 0;
  // Pushes move the stack pointer down, so going from last to first leaves the first stack
  // argument at the lowest address.
  for (int i = lc->count - 1; i >= 0; i--) {
    library_argument_record *a = &lc->argv[i];
    if (a->reg && !a->partial)
      continue;
    int64_t lower = a->offset.constant, upper = lower + a->size.constant;
    // All calls share one outgoing area here, so an enclosing call may already have stored
    // arguments in these bytes. The first byte found in use saves the whole slot: offset 8 and
    // size 8 need one 64-bit pseudo. The caller copies it back after the call.
    if (accumulate) {
      for (int64_t b = lower > 0 ? lower : 1; b < upper && b < stack_usage_map_length; b++)
        if (stack_usage_map[b]) {
          machine_mode save_mode = smallest_mode_for_size((unsigned) (upper - lower) * 8, MODE_CLASS_INT);
          a->save_area = gen_reg_rtx(save_mode);
          emit_move_insn(a->save_area,
                         make_mem_rtx(save_mode, add_constant_to_rtx(argblock, lower)));
          break;
        }
    }
    emit_push_insn(a->value, a->mode, nullptr, nullptr, 0, a->partial, a->reg, 0, argblock,
                   make_shared_const_int(a->offset.constant), 0, nullptr);
    // Marking the bytes lets a call expanded while this one is under construction see that it must
    // save them.
    if (accumulate)
      for (int64_t b = lower; b < upper && b < stack_usage_map_length; b++)
        stack_usage_map[b] = 1;
    // The depth rises with each argument and is not lowered in the loops; emit_library_call_insn
    // passes on the depth from before the arguments, plus one.
    es->defer_pop_inhibit_depth++;
  }
}

/* The register arguments, then their uses. */
static void load_library_registers(library_call *lc, rtx *usage)
{
  expansion_state *es = current_expansion_state();
  // These loads run after every stack argument is stored, since a store may need a scratch
  // register that also carries an argument.
  for (int i = lc->count - 1; i >= 0; i--) {
    library_argument_record *a = &lc->argv[i];
    if (a->reg && a->reg->code == PARALLEL)
      emit_group_load(a->reg, a->value, mode_bytes(a->mode));
    else if (a->reg)
      emit_move_insn(a->reg, a->value);
    es->defer_pop_inhibit_depth++;
  }
  // The USE entries tell later passes that the call reads these registers; without them the loads
  // above would look dead.
  for (int i = 0; i < lc->count; i++) {
    rtx reg = lc->argv[i].reg;
    if (reg && reg->code == PARALLEL)
      use_parallel_regs(usage, reg);
    else if (reg)
      use_reg(usage, reg);
  }
}

/* The argument block, or none when pushing. */
static rtx library_argument_block(library_call *lc, int64_t unadjusted)
{
  int64_t adjusted = lc->args_size.constant;
  // The area already exists in the frame, so only the usage map grows. Once virtual registers have
  // been instantiated, a new reference to one would not be replaced, hence the real stack pointer.
  if (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) {
    grow_stack_usage_map(adjusted);
    return variables_instantiated ? stack_pointer_rtx()
                                  : shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS];
  }
  if (target_flag_word & MASK_NO_PUSH_ARGS)
    return push_stack_block(make_shared_const_int(adjusted), 0, 0);
  // With pushes, the padding is reserved before the first argument. For 8 bytes rounded to 16, 8
  // are reserved here and the push adds the other 8, so the stack is aligned at the call. The null
  // result makes emit_push_insn push.
  if (adjusted > unadjusted)
    reserve_stack_space(make_shared_const_int(adjusted - unadjusted));
  return nullptr;
}

/* The libcall block around the call. */
static rtx wrap_library_call(library_call *lc, rtx valreg, rtx fun)
{
  // Without a single result register there is no value to attach an equivalence to, so the insns
  // are emitted without a block.
  if (!valreg || valreg->code == PARALLEL) {
    rtx insns = current_first_insn();
    finish_sequence();
    emit_insn_chain_at_end(insns);
    return valreg;
  }
  rtx temp = gen_reg_rtx(rtx_mode_of(valreg));
  // The equivalence describes the result as the function applied to its argument values, so that
  // equal calls can be recognised. Building from the front leaves the function first and the
  // arguments last to first.
  rtx equiv = nullptr;
  for (int i = 0; i < lc->count; i++)
    equiv = make_rtx_ee(EXPR_LIST, VOIDmode, lc->argv[i].value, equiv);
  equiv = make_rtx_ee(EXPR_LIST, VOIDmode, fun, equiv);
  // The first insn must be fetched while the sequence is still open; after finish_sequence the
  // current chain is the outer one.
  rtx insns = current_first_insn();
  finish_sequence();
  // A pure function may read memory, so its value is also tied to memory and is not taken as equal
  // across a store.
  if (lc->flags & CALL_PURE)
    equiv = add_memory_use(equiv);
  emit_library_call_block(insns, temp, valreg, equiv);
  return temp;
}

/* The call insn itself. */
static rtx emit_library_call_insn(library_call *lc, rtx fun, machine_mode outmode,
                                  int64_t unadjusted, int old_inhibit, rtx usage)
{
  expansion_state *es = current_expansion_state();
  es->defer_pop_inhibit_depth++;
  rtx valreg = !lc->mem_value && outmode != VOIDmode ? library_call_value_reg(outmode) : nullptr;
  // The delta is in bytes and the boundary in bits: a 128-bit boundary requires a multiple of 16.
  // A failure means the padding and the pushes do not add up.
  if (es->stack_delta_bytes % (stack_boundary_bits / 8) != 0)
    abort_here("calls");
  // Taken before the call is emitted, as it bounds the backward search of emit_barrier_after_call.
  rtx before_call = current_last_insn();
  tree value_type = outmode == VOIDmode ? void_type() : language_hooks->type_for_machine_mode(outmode, 0);
  rtx next_arg_reg = function_arg(&lc->cum, VOIDmode, void_type(), 1);
  emit_call_1(fun, identifier_for_text(symbol_name(fun)), function_type_of(value_type, nullptr),
              unadjusted, lc->args_size.constant, lc->struct_value_size, next_arg_reg, valreg,
              old_inhibit + 1, usage, lc->flags);
  if (lc->flags & (CALL_NORETURN | CALL_LONGJMP))
    emit_barrier_after_call(before_call);
  es->defer_pop_inhibit_depth--;
  return valreg;
}

/* A value returned in memory. */
static void library_value_in_memory(library_call *lc, rtx value, machine_mode outmode)
{
  if (outmode == VOIDmode)
    return;
  tree type = language_hooks->type_for_machine_mode(outmode, 0);
  if (!type || !returns_in_memory_p(type))
    return;
  lc->struct_value_size = mode_bytes(outmode);
  lc->mem_value = value && value->code == MEM ? value : allocate_temp_for_type(type, 0, 1, 1);
  // A call that writes its result to memory has a side effect, so it can be neither const nor pure
  // nor wrapped in a block.
  lc->flags &= ~(CALL_CONST | CALL_PURE | CALL_LIBCALL_BLOCK);
}

rtx emit_library_call_value_1(int want_value, rtx fun, rtx value, int kind,
                              machine_mode outmode, int nargs, va_list *args)
{
  library_call lc = {};
  lc.flags = flags_of_library_kind(kind);
  expansion_state *es = current_expansion_state();
  int old_inhibit = es->defer_pop_inhibit_depth;
  // Kept so that an enclosing call finds its own usage map again on return.
  uint8_t *initial_map = stack_usage_map;
  int64_t initial_length = stack_usage_map_length;
  function_record *f = current_function_record;
  if (f->preferred_stack_alignment < stack_boundary_bits)
    f->preferred_stack_alignment = stack_boundary_bits;
  // This runs first because it may clear the block flag tested below and set MEM_VALUE, which adds
  // an argument. Its temporary is also allocated outside the temporary level entered below and so
  // survives the leaving of that level.
  library_value_in_memory(&lc, value, outmode);
  init_cumulative_args(&lc.cum, nullptr, fun);
  if (lc.flags & CALL_LIBCALL_BLOCK)
    begin_sequence();
  enter_temp_slot_level();
  lc.count = nargs + (lc.mem_value ? 1 : 0);
  lc.argv = (library_argument_record *) alloca(sizeof(library_argument_record) * (lc.count + 1));
  // The zeroed records matter: a null SAVE_AREA means there is nothing to copy back at the end.
  memset(lc.argv, 0, sizeof(library_argument_record) * (lc.count + 1));
  collect_library_arguments(&lc, args);
  int64_t unadjusted = lc.args_size.constant;
  int bytes = stack_boundary_bits / 8;
  int64_t delta = es->stack_delta_bytes;
  // Rounds so that bytes already on the stack plus the arguments end on a boundary. With a 16-byte
  // boundary and 8 argument bytes, DELTA 0 gives 16, while DELTA 8 gives 8, as 8 + 8 is already a
  // multiple.
  lc.args_size.constant = (unadjusted + delta + bytes - 1) / bytes * bytes - delta;
  if (lc.args_size.constant > f->outgoing_argument_bytes)
    f->outgoing_argument_bytes = (int32_t) lc.args_size.constant;
  rtx argblock = library_argument_block(&lc, unadjusted);
  push_library_arguments(&lc, argblock);
  rtx usage = nullptr;
  // The target is worked out before the argument registers are loaded, since computing it may need
  // registers of its own.
  fun = prepare_call_target(fun, nullptr, &usage, 0, 0);
  load_library_registers(&lc, &usage);
  rtx valreg = emit_library_call_insn(&lc, fun, outmode, unadjusted, old_inhibit, usage);
  if (lc.flags & CALL_LIBCALL_BLOCK)
    valreg = wrap_library_call(&lc, valreg, fun);
  leave_temp_slot_level();
  if (want_value && outmode != VOIDmode) {
    if (lc.mem_value) {
      // Without a target from the caller, the memory itself is the value; a target that is not
      // memory gets a copy.
      if (!value)
        value = lc.mem_value;
      else if (value != lc.mem_value)
        emit_move_insn(value, lc.mem_value);
    } else if (value) {
      emit_move_insn(value, valreg);
    } else {
      value = valreg;
    }
  }
  if (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) {
    // Gives back the bytes of enclosing calls, after the result has been fetched. The offsets are
    // the ones push_library_arguments saved from.
    for (int i = 0; i < lc.count; i++)
      if (lc.argv[i].save_area)
        emit_move_insn(make_mem_rtx(rtx_mode_of(lc.argv[i].save_area),
                                    add_constant_to_rtx(argblock, lc.argv[i].offset.constant)),
                       lc.argv[i].save_area);
    // The map in use is the copy made by grow_stack_usage_map, which is freed before the enclosing
    // call's map returns.
    if (stack_usage_map != initial_map)
      free(stack_usage_map);
    stack_usage_map = initial_map;
    stack_usage_map_length = initial_length;
  }
  return want_value ? value : nullptr;
}

// COUNT is the number of value and mode pairs that follow, not of single arguments.
void emit_library_call_void(rtx function, int kind, machine_mode result_mode, int count, ...)
{
  va_list args;
  va_start(args, count);
  emit_library_call_value_1(0, function, nullptr, kind, result_mode, count, &args);
  va_end(args);
}

// VALUE may be null; the result is then wherever the call left its value, so callers must use the
// returned rtx. With a non-null VALUE they get VALUE itself.
rtx emit_library_call_with_value(rtx function, rtx value, int kind, machine_mode result_mode,
                                 int count, ...)
{
  va_list args;
  va_start(args, count);
  rtx result = emit_library_call_value_1(1, function, value, kind, result_mode, count, &args);
  va_end(args);
  return result;
}
