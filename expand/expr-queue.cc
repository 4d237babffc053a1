/* expand/expr-queue.cc: the per-function expansion state, the queue of
   post-increments held back until an ordering point, the table of modes
   hard registers load and store directly, and the pending stack adjustment. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

// Both tables are indexed by machine mode and filled by init_direct_access_flags. An entry is 1
// when at least one hard register has a recognized move from (load) or to (store) memory addressed
// by the stack or frame pointer.
uint8_t direct_load_flags[MAX_MACHINE_MODE];
uint8_t direct_store_flags[MAX_MACHINE_MODE];

expansion_state *current_expansion_state(void)
{
  return current_function_record->expansion_state;
}

/* Operands of a QUEUED entry. */
enum { QUEUED_VAR, QUEUED_INSN, QUEUED_COPY, QUEUED_BODY, QUEUED_NEXT };

// Only asks whether some insn matches. Nothing is emitted, and the clobber count is dropped.
static int pattern_recognized_p(rtx pattern)
{
  int clobbers = 0;
  return recognize_pattern(pattern, nullptr, &clobbers) >= 0;
}

/* Tries the four moves between hard register REGNO and the two MEMs. */
static void probe_direct_access(machine_mode mode, int regno, rtx set, rtx mem_sp,
                                rtx mem_fp)
{
  // SET is rewritten in place for each trial, so the caller must not rely on its operands
  // afterwards. The flags are only ever raised here; clearing them is the caller's job.
  rtx reg = reg_rtx_for_regno(mode, regno);
  rtx *mems[2] = {&mem_sp, &mem_fp};
  for (int k = 0; k < 2; k++) {
    set_dest(set) = reg;
    set_src(set) = *mems[k];
    if (pattern_recognized_p(set))
      direct_load_flags[mode] = 1;
    set_dest(set) = *mems[k];
    set_src(set) = reg;
    if (pattern_recognized_p(set))
      direct_store_flags[mode] = 1;
  }
}

// One SET and two MEMs serve for every mode: their mode field is overwritten on each round instead
// of building new rtl. The work happens inside a sequence that is closed without being collected,
// so the scratch insn does not join the function's insns.
void init_direct_access_flags(void)
{
  begin_sequence();
  rtx mem_sp = make_mem_rtx(VOIDmode, stack_pointer_rtx());
  rtx mem_fp = make_mem_rtx(VOIDmode, frame_pointer_rtx());
  rtx insn = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, nullptr, nullptr));
  rtx set = insn_pattern(insn);
  for (int m = 0; m < MAX_MACHINE_MODE; m++) {
    machine_mode mode = (machine_mode) m;
    direct_load_flags[m] = direct_store_flags[m] = 0;
    set_rtx_mode(mem_sp, mode);
    set_rtx_mode(mem_fp, mode);
    // These two modes keep both flags at 0, so a lookup for them always answers no.
    if (mode == VOIDmode || mode == BLKmode)
      continue;
    // The scan over registers ends early once both a load and a store have been found.
    for (int regno = 0; regno < FIRST_VIRTUAL_REGNO
                        && !(direct_load_flags[m] && direct_store_flags[m]); regno++)
      if (ix86_hard_reg_mode_ok_p(regno, mode))
        probe_direct_access(mode, regno, set, mem_sp, mem_fp);
  }
  finish_sequence();
}

// The zeroed allocation is what makes the increment queue start empty and the pending stack
// adjustment start at 0.
void init_expansion_state(void)
{
  current_function_record->expansion_state
      = (expansion_state *) calloc_or_exit(1, sizeof(expansion_state));
  forced_labels = nullptr;      /* the passes' view of the new, empty list */
  nonlocal_goto_handler_labels = nullptr;   /* likewise for the handler labels */
}

// Accepts a null state, and skips each of the three fields that is still null.
void mark_expansion_state(expansion_state *state)
{
  if (!state)
    return;
  rtx fields[3] = {state->saveregs_rtx, state->apply_args_rtx, state->forced_label_list};
  for (rtx x : fields)
    if (x)
      kol_mark_rtx(x);
}

// The pointer is cleared after the free so that the record does not keep a dangling state; a
// second call then frees null, which does nothing.
void free_expansion_state(function_record *record)
{
  free(record->expansion_state);
  record->expansion_state = nullptr;
}

// Every queued increment must have been flushed by the end of the function, since an entry still
// queued is an update that was never emitted.
void finish_expr_for_function(void)
{
  if (current_expansion_state()->increment_queue)
    abort_with_location("expr", __LINE__, "finish_expr_for_function");
}

// The new entry goes to the head of the queue with its insn and copy operands null. A null insn
// means the update is not yet emitted, which is what pre_increment_value and
// shield_mem_at_queued_address test. The returned QUEUED rtx must be passed through
// shield_queued_entries before it is used in an insn.
rtx enqueue_increment(rtx variable, rtx body)
{
  expansion_state *state = current_expansion_state();
  state->queued_entries_made = 1;
  state->increment_queue = make_rtx_eeeee(QUEUED, rtx_mode_of(variable), variable, nullptr,
                                          nullptr, body, state->increment_queue);
  return state->increment_queue;
}

/* A move of SOURCE into DEST placed just before INSN. */
static void emit_move_before(rtx dest, rtx source, rtx insn)
{
  // The move is built in its own sequence because it may expand to several insns, which must all
  // land ahead of INSN.
  begin_sequence();
  emit_move_insn(dest, source);
  rtx seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(seq, insn);
}

/* The value of the queued variable from before its increment. */
static rtx pre_increment_value(rtx q)
{
  rtx var = rtx_op(q, QUEUED_VAR);
  // The update is not emitted yet, so the variable still holds the old value; a fresh register
  // keeps it past a later flush.
  if (!rtx_op(q, QUEUED_INSN))
    return copy_to_new_reg(var);
  // The update is already in the insn stream, so the old value has to be captured ahead of it. The
  // copy is made once and remembered in the entry, so later uses share one register.
  if (!rtx_op(q, QUEUED_COPY)) {
    rtx copy = gen_reg_rtx(rtx_mode_of(var));
    emit_move_before(copy, var, rtx_op(q, QUEUED_INSN));
    rtx_op(q, QUEUED_COPY) = copy;
  }
  return rtx_op(q, QUEUED_COPY);
}

/* A MEM X whose address is the queued entry Y, read before Y's update. */
static rtx shield_mem_at_queued_address(rtx x, rtx y)
{
  rtx m = copy_rtx_top_level(x);
  mem_address(m) = rtx_op(y, QUEUED_VAR);
  // Before the flush it is enough to save the address and the result stays a MEM. After it, the
  // load itself is placed ahead of the update and the result is a register, which is why this path
  // is closed to operands that will be written.
  if (!rtx_op(y, QUEUED_INSN))
    return mem_with_new_address(m, rtx_mode_of(m), copy_to_new_reg(mem_address(m)));
  rtx temp = gen_reg_rtx(rtx_mode_of(x));
  emit_move_before(temp, m, rtx_op(y, QUEUED_INSN));
  return temp;
}

rtx shield_queued_entries(rtx x, int modify)
{
  switch (x->code) {
  case QUEUED:
    return pre_increment_value(x);
  case MEM: {
    rtx address = mem_address(x);
    if (rtx_mode_of(x) != BLKmode && address->code == QUEUED && !modify)
      return shield_mem_at_queued_address(x, address);
    // The address is only read, even when the MEM itself is to be modified, so MODIFY is 0 for it.
    rtx shielded = shield_queued_entries(address, 0);
    if (shielded == address)
      return x;
    // X may be shared, so the new address goes into a copy; X is returned untouched when nothing
    // in it was queued.
    rtx copy = copy_rtx_top_level(x);
    mem_address(copy) = shielded;
    return copy;
  }
  case PLUS: case MULT: {
    rtx op0 = shield_queued_entries(rtx_op(x, 0), 0);
    rtx op1 = shield_queued_entries(rtx_op(x, 1), 0);
    if (op0 == rtx_op(x, 0) && op1 == rtx_op(x, 1))
      return x;
    return make_rtx_ee((rtx_code) x->code, rtx_mode_of(x), op0, op1);
  }
  default:
    return x;
  }
}

int queued_subexpression_p(rtx x)
{
  switch (x->code) {
  case QUEUED:
    return 1;
  case MEM:
    return queued_subexpression_p(mem_address(x));
  case PLUS: case MINUS: case MULT:
    return queued_subexpression_p(rtx_op(x, 0)) || queued_subexpression_p(rtx_op(x, 1));
  default:
    return 0;
  }
}

#if ZORB_CHECKING
void verify_no_queued_entry(rtx x)
{
  if (queued_subexpression_p(x))
    abort_with_location("expr", __LINE__, "shield_from_increment_queue");
}
#endif

// Entries are emitted from the head, so the most recently queued increment comes out first. Each
// entry keeps its insn after leaving the queue, so a QUEUED rtx still held elsewhere can find the
// point before its update.
void flush_increment_queue(void)
{
  expansion_state *state = current_expansion_state();
  while (rtx p = state->increment_queue) {
    rtx body = rtx_op(p, QUEUED_BODY);
    if (body->code == SEQUENCE) {
      // For a multi-insn body the first insn is recorded, so that a saved copy goes ahead of the
      // whole update and not into the middle of it.
      rtx first = rtx_vec_length(body, 0) ? rtx_vec_elt(body, 0, 0) : nullptr;
      emit_insn_at_end(body);
      rtx_op(p, QUEUED_INSN) = first;
    } else {
      rtx_op(p, QUEUED_INSN) = emit_insn_at_end(body);
    }
    state->increment_queue = rtx_op(p, QUEUED_NEXT);
  }
}

void reset_pending_stack_adjust(void)
{
  current_expansion_state()->pending_stack_adjustment = 0;
}

// Forgets a pending pop instead of emitting it, and takes it out of the stack delta as if it had
// been done: a delta of 48 with 16 pending becomes 32 with 0 pending. This happens only when
// optimizing, with a frame pointer kept or alloca called, and when neither this function nor the
// flags ask for inlining.
void discard_pending_stack_adjust(void)
{
  tree fn = function_being_compiled;
  bool inline_kept = fn && fn->decl.inline_flag && !no_inline_flag;
  if (optimization_level > 0
      && (!flag_omit_frame_pointer || current_function_record->alloca_called)
      && !inline_kept && !flag_inline_functions) {
    expansion_state *state = current_expansion_state();
    state->stack_delta_bytes -= state->pending_stack_adjustment;
    state->pending_stack_adjustment = 0;
  }
}

void flush_pending_stack_adjust(void)
{
  expansion_state *state = current_expansion_state();
  // While pops are inhibited the amount stays pending, and a later call emits it.
  if (state->defer_pop_inhibit_depth != 0)
    return;
  if (state->pending_stack_adjustment != 0)
    release_stack_space(make_shared_const_int(state->pending_stack_adjustment));
  state->pending_stack_adjustment = 0;
}
