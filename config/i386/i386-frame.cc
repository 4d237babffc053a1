/* config/i386/i386-frame.cc: the stack frame: its layout, the elimination
   offsets, the prologue and the epilogues, the per-function record, the
   pointer to the passes' services. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

// Lays out the stack frame and emits the code that builds and removes it. The layout is computed
// from one key of inputs and cached, then read by the elimination offsets, the prologue, the
// epilogue and the plain-return test, which must agree on it. From high to low addresses a frame
// holds the return address, the optional saved bp, the saved registers, the locals and the
// outgoing arguments, with padding between. ix86_expand_prologue has to run before
// ix86_expand_epilogue, because it sets the speed flag here that the epilogue reads. A separate
// record per function keeps its scratch stack slots and whether an outer frame address was taken.
int ix86_fast_prologue_epilogue;

namespace {

machine_function_record *machine_record()
{
  return (machine_function_record *) *target_expander->machine_record_of(nullptr);
}

rtx sp_reg() { return reg_rtx_for_regno(DImode, STACK_POINTER_REG); }
rtx bp_reg() { return reg_rtx_for_regno(DImode, HARD_FRAME_POINTER_REG); }

rtx plus_const(rtx base, int64_t c)
{
  return make_rtx_ee(PLUS, DImode, base, make_shared_const_int(c));
}

rtx frame_related(rtx insn)
{
  insn->frame_related = 1;
  return insn;
}

/* sp = SOURCE + C through the adjustment that also blocks moving memory
   accesses across it. */
rtx emit_stack_adjust(rtx source, int64_t c)
{
  return emit_insn_at_end(gen_pro_epilogue_adjust_stack_rex64(sp_reg(), source,
                                                              make_shared_const_int(c)));
}

rtx emit_push(int regno)
{
  // PRE_DEC lowers sp by 8 before the store, which is what a push does.
  rtx slot = make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, sp_reg()));
  return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, slot, reg_rtx_for_regno(DImode, regno)));
}

void emit_pop(int regno)
{
  emit_insn_at_end(gen_popdi1(reg_rtx_for_regno(DImode, regno)));
}

int64_t round_up(int64_t value, int64_t align)
{
  // A zero alignment returns the value unchanged and so avoids a division by zero. For 40 and 16
  // the result is (40 + 15) / 16 * 16 = 48.
  return align ? (value + align - 1) / align * align : value;
}

}  // namespace

function_record_hook machine_record_hooks[3];
const target_pass_services *target_passes;

void ix86_init_machine_record(function_record *f)
{
  *target_expander->machine_record_of(f) = calloc_or_exit(1, sizeof(machine_function_record));
}

void ix86_free_machine_record(function_record *f)
{
  // The address of the pointer is fetched rather than its value, so that it can be cleared after
  // the free and no dangling record remains.
  void **record = target_expander->machine_record_of(f);
  free(*record);
  *record = nullptr;
}

/* The collector's view of the record: its stack slots are rtxes. */
void ix86_mark_machine_record(function_record *f)
{
  machine_function_record *m = (machine_function_record *) *target_expander->machine_record_of(f);
  if (!m)
    return;
  for (int mode = 0; mode < MAX_MACHINE_MODE; mode++)
    for (int n = 0; n < 3; n++)
      if (m->stack_slots[mode][n])
        kol_mark_rtx(m->stack_slots[mode][n]);
}

namespace {

/* ix86_register_saved_p with the function's eh_return fact already
   fetched (EH_RETURN: the function calls eh_return and the caller asks
   about it), so that a walk over every register fetches it once. */
int register_saved_p(int regno, bool eh_return)
{
  // An exception-return function saves ax and dx although they are call-used, and this test comes
  // first so that the ordinary rule below cannot reject them.
  if (eh_return && (regno == AX_REG || regno == DX_REG))
    return 1;
  // A register is saved when the function touches it, its caller expects it kept and it is not
  // fixed. The frame pointer is left out when a frame is required, because the prologue pushes it
  // separately and counting it would reserve a second slot.
  return hard_reg_ever_live[regno] && !call_used_register_flags[regno]
         && !fixed_register_flags[regno]
         && !(regno == HARD_FRAME_POINTER_REG && frame_pointer_required);
}

} // namespace

int ix86_register_saved_p(int regno, int maybe_eh_return)
{
  // The facts are fetched only when the caller asks about eh_return, thanks to the short circuit.
  return register_saved_p(regno, maybe_eh_return
                                     && target_expander->current_function_facts().eh_return_called);
}

int ix86_count_saved_registers(void)
{
  bool eh_return = target_expander->current_function_facts().eh_return_called;
  int n = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    n += register_saved_p(r, eh_return);
  return n;
}

namespace {

/* Everything the frame layout is computed from.  Zeroed before it is
   filled, so that two keys compare with memcmp. */
struct frame_layout_key {
  target_function_facts facts;
  int64_t frame_size;
  int32_t frame_pointer_required, leaf, stack_boundary;
  uint32_t target_flags;
  // These arrays are whole copies, since a change to a single register's state can alter the
  // number of saved registers and with it each later offset.
  unsigned char ever_live[FIRST_PSEUDO_REGISTER];
  unsigned char call_used[FIRST_PSEUDO_REGISTER];
  unsigned char fixed[FIRST_PSEUDO_REGISTER];
};

/* The last layout computed and its key: the elimination offsets ask for
   the layout many times over while none of its inputs change. */
frame_layout_key last_layout_key;
frame_layout last_layout;
bool last_layout_valid;

// Every value that compute_frame_layout or register_saved_p reads has to be captured here. An
// input left out would let a stale layout be returned after it changed.
void fill_frame_layout_key(frame_layout_key *key)
{
  memset(key, 0, sizeof *key);
  key->facts = target_expander->current_function_facts();
  key->frame_size = target_expander->current_frame_size();
  key->frame_pointer_required = frame_pointer_required;
  key->leaf = function_is_leaf_flag;
  key->stack_boundary = stack_boundary_bits;
  key->target_flags = target_flag_word;
  memcpy(key->ever_live, hard_reg_ever_live, sizeof key->ever_live);
  memcpy(key->call_used, call_used_register_flags, sizeof key->call_used);
  memcpy(key->fixed, fixed_register_flags, sizeof key->fixed);
}

void compute_frame_layout(const frame_layout_key &key, frame_layout *frame);

} // namespace

void ix86_compute_frame_layout(frame_layout *frame)
{
  frame_layout_key key;
  fill_frame_layout_key(&key);
  if (last_layout_valid && memcmp(&key, &last_layout_key, sizeof key) == 0) {
    *frame = last_layout;
#if ZORB_CHECKING
    // Checking builds recompute the layout on a cache hit and abort on a difference, which exposes
    // an input that the key does not cover.
    frame_layout fresh;
    compute_frame_layout(key, &fresh);
    if (memcmp(&fresh, frame, sizeof fresh) != 0)
      abort_with_location("config/i386/i386-frame.cc", __LINE__, "ix86_compute_frame_layout");
#endif
    return;
  }
  compute_frame_layout(key, frame);
  memcpy(&last_layout_key, &key, sizeof key);
  last_layout = *frame;
  last_layout_valid = true;
}

namespace {

// Offsets count bytes downward from the incoming argument pointer. With a frame pointer, 3 saved
// registers, 20 bytes of locals, 16-byte alignments, a non-leaf function and no outgoing
// arguments: 16 + 24 = 40, a gap of 8 puts the locals at 48, they end at 68, and a gap of 12 puts
// sp at 80. bytes_to_allocate is then 20 + 8 + 12 = 40.
void compute_frame_layout(const frame_layout_key &key, frame_layout *frame)
{
  const target_function_facts &f = key.facts;
  int64_t alignment_needed = f.needed_stack_alignment / 8;
  int64_t preferred = f.preferred_stack_alignment / 8;
  int64_t size = key.frame_size;
  frame->saved_register_count = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    frame->saved_register_count += register_saved_p(r, f.eh_return_called);
  // The return address takes 8 bytes, and the saved bp another 8 when there is a frame pointer.
  int64_t offset = frame_pointer_required ? 16 : 8;
  frame->bp_offset = offset;
  // These checks stop on alignments the layout cannot honour: locals with none given, a preferred
  // one under 8 bytes, or either one above the stack boundary, which sp itself would not meet.
  if (size > 0 && alignment_needed == 0)
    abort_with_location("config/i386/i386", 4103, "ix86_compute_frame_layout");
  if (preferred < 8)
    abort_with_location("config/i386/i386", 4105, "ix86_compute_frame_layout");
  if (preferred > stack_boundary_bits / 8)
    abort_with_location("config/i386/i386", 4107, "ix86_compute_frame_layout");
  if (alignment_needed > stack_boundary_bits / 8)
    abort_with_location("config/i386/i386", 4109, "ix86_compute_frame_layout");
  // Locals start at a multiple of 8 at least, even if they ask for less.
  if (alignment_needed < 8)
    alignment_needed = 8;
  offset += frame->saved_register_count * 8;
  frame->locals_gap = round_up(offset, alignment_needed) - offset;
  offset += frame->locals_gap;
  frame->locals_offset = offset;
  offset += size;
  bool leaf = function_is_leaf_flag != 0;
  // Argument space is reserved in the frame only if arguments are accumulated there and the
  // function makes calls.
  frame->outgoing_args_bytes =
      (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) && !leaf ? f.outgoing_argument_bytes : 0;
  offset += frame->outgoing_args_bytes;
  // A leaf without alloca skips this padding, since no callee relies on its sp being aligned.
  frame->sp_gap = !leaf || f.alloca_called ? round_up(offset, preferred) - offset : 0;
  offset += frame->sp_gap;
  frame->sp_offset = offset;
  frame->bytes_to_allocate = size + frame->locals_gap + frame->sp_gap + frame->outgoing_args_bytes;
  frame->red_zone_bytes = 0;
  // The x86-64 ABI keeps an area below sp intact, so a leaf whose sp stays put may use it
  // unallocated. Up to 120 bytes are taken: a 40-byte frame then allocates nothing, and a 200-byte
  // one allocates 80.
  if (!(target_flag_word & MASK_NO_RED_ZONE) && f.sp_is_unchanging && leaf)
    frame->red_zone_bytes = frame->bytes_to_allocate < 120 ? frame->bytes_to_allocate : 120;
  frame->bytes_to_allocate -= frame->red_zone_bytes;
  // sp ends up higher by the same amount, and offsets measured from it must follow.
  frame->sp_offset -= frame->red_zone_bytes;
}

} // namespace

// The result is what must be added to register TO to reach FROM. With bp_offset 16, locals_offset
// 48 and sp_offset 80, the argument pointer is bp + 16 or sp + 80, and the frame pointer is bp -
// 32 or sp + 32. Other pairs abort.
int64_t ix86_initial_elimination_offset(int from, int to)
{
  frame_layout frame;
  ix86_compute_frame_layout(&frame);
  if (to == HARD_FRAME_POINTER_REG) {
    if (from == ARG_POINTER_REG)
      return frame.bp_offset;
    if (from == FRAME_POINTER_REG)
      return frame.bp_offset - frame.locals_offset;
  }
  if (to != STACK_POINTER_REG)
    abort_with_location("config/i386/i386", 4068, "ix86_initial_elimination_offset");
  if (from == ARG_POINTER_REG)
    return frame.sp_offset;
  if (from == FRAME_POINTER_REG)
    return frame.sp_offset - frame.locals_offset;
  abort_with_location("config/i386/i386", 4072, "ix86_initial_elimination_offset");
}

int ix86_frame_pointer_needed_p(void)
{
  // A frame is forced when an outer frame address was taken, as noted by
  // ix86_note_frame_address_use, or when the option drops frame pointers for leaves alone and this
  // is not a leaf.
  const machine_function_record *m = machine_record();
  if (m && m->outer_frame_address_taken)
    return 1;
  return (target_flag_word & MASK_OMIT_LEAF_FRAME_POINTER) && !target_output->is_leaf_function();
}

void ix86_note_frame_address_use(void)
{
  if (machine_record())
    machine_record()->outer_frame_address_taken = 1;
}

int ix86_plain_return_ok_p(void)
{
  // Before reload finishes the set of live hard registers can still change, so the answer is no
  // until then.
  if (!reload_finished || frame_pointer_required)
    return 0;
  frame_layout frame;
  ix86_compute_frame_layout(&frame);
  // With nothing allocated and nothing saved, sp already points at the return address and a bare
  // return is enough. Red-zone bytes do not count, because sp was not moved for them.
  return frame.bytes_to_allocate == 0 && frame.saved_register_count == 0;
}

namespace {

/* Stores (or loads, LOAD set) the saved registers ascending, 8 bytes
   apart from BASE + OFFSET. */
void move_saved_registers(rtx base, int64_t offset, int maybe_eh_return, bool load)
{
  // Stores and loads of one function must agree on this flag, or the caller must shift OFFSET past
  // the ax and dx slots, as the epilogue does.
  bool eh_return = maybe_eh_return && target_expander->current_function_facts().eh_return_called;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    if (!register_saved_p(r, eh_return))
      continue;
    rtx slot = make_mem_rtx(DImode, plus_const(base, offset));
    rtx reg = reg_rtx_for_regno(DImode, r);
    // Only the stores are marked frame related, since they are the ones that describe where the
    // caller's values went.
    if (load)
      target_expander->emit_move_insn(reg, slot);
    else
      frame_related(target_expander->emit_move_insn(slot, reg));
    // The offset advances only for a saved register, so the slots are packed without holes.
    offset += 8;
  }
}

}  // namespace

void ix86_expand_prologue(void)
{
  bool use_mov = false;
  if (!optimizing_for_size) {
    // The result is kept in a global because the epilogue later picks its instructions by it.
    ix86_fast_prologue_epilogue = !target_passes->expensive_function_p(30);
    use_mov = ix86_fast_prologue_epilogue && tune_holds(tune_prologue_stores);
  }
  frame_layout frame;
  ix86_compute_frame_layout(&frame);
  if (frame_pointer_required) {
    // The push must precede the copy, so that bp ends up pointing at the caller's saved bp with
    // the return address at bp + 8.
    frame_related(emit_push(HARD_FRAME_POINTER_REG));
    frame_related(target_expander->emit_move_insn(bp_reg(), sp_reg()));
  }
  int64_t allocate = frame.bytes_to_allocate;
  // With no space to allocate and at most one register, a push does the whole job, while a store
  // would first need its own sp adjustment.
  if (allocate == 0 && frame.saved_register_count <= 1)
    use_mov = false;
  if (!use_mov) {
    bool eh_return = target_expander->current_function_facts().eh_return_called;
    // Pushing from the highest number down leaves the lowest register at the lowest address. That
    // is the order move_saved_registers uses, so the epilogue can load or pop the registers
    // ascending whichever way they were saved.
    for (int r = FIRST_PSEUDO_REGISTER - 1; r >= 0; r--)
      if (register_saved_p(r, eh_return))
        frame_related(emit_push(r));
  } else {
    allocate += frame.saved_register_count * 8;
  }
  /* No probing sequence exists for this configuration: say so and
     allocate the frame unprobed. */
  if ((target_flag_word & MASK_STACK_PROBE) && allocate >= 4000)
    report_not_implemented("stack probes for frames of %d bytes or more", 4000);
  // In the store form this single adjustment also covers the register area, so the stores below
  // must come after it, when sp is already beneath their slots.
  if (allocate)
    frame_related(emit_stack_adjust(sp_reg(), -allocate));
  if (use_mov) {
    // Both bases reach the same slot. With 3 registers and 40 further bytes, sp lies 64 below bp,
    // so bp - 24 and sp + 40 are one address.
    if (frame_pointer_required && frame.bytes_to_allocate)
      move_saved_registers(bp_reg(), -frame.saved_register_count * 8, 1, false);
    else
      move_saved_registers(sp_reg(), frame.bytes_to_allocate, 1, false);
  }
  if (target_expander->current_function_facts().profiled)
    emit_insn_at_end(gen_blockage());
}

namespace {

bool epilogue_uses_moves(const frame_layout &frame, bool sp_valid)
{
  int saved = frame.saved_register_count;
  bool fast = ix86_fast_prologue_epilogue != 0;
  // Loads can reach the slots from bp without repairing sp, which pays when few registers are
  // saved. A function that calls eh_return must take this path, because the pops handle neither
  // its unrestored ax and dx slots nor the style 2 stack change.
  return (!sp_valid && saved <= 1)
         || (tune_holds(tune_epilogue_loads) && fast
             && (saved > 1 || frame.bytes_to_allocate))
         || (frame_pointer_required && saved == 0 && frame.bytes_to_allocate)
         || (frame_pointer_required && tune_holds(tune_epilogue_leave) && fast && saved == 1)
         || target_expander->current_function_facts().eh_return_called;
}

void epilogue_by_moves(const frame_layout &frame, bool sp_valid, int64_t offset, int style)
{
  int saved = frame.saved_register_count;
  // sp serves as the base if there is no frame pointer, or if it is known and sits right at the
  // saved registers. Otherwise the slots are addressed from bp with a negative offset.
  if (!frame_pointer_required || (sp_valid && !frame.bytes_to_allocate)) {
    /* The registers this epilogue leaves alone (ax and dx of an
       exception-return function) lie below the ones it restores. */
    int restored = 0;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      restored += ix86_register_saved_p(r, style == 2);
    // If 5 registers were saved but ax and dx are not restored, 3 remain and the first load is 16
    // bytes further up, past those two slots.
    move_saved_registers(sp_reg(), frame.bytes_to_allocate + 8 * (saved - restored),
                         style == 2, true);
  } else {
    move_saved_registers(bp_reg(), offset, style == 2, true);
  }
  rtx cx = reg_rtx_for_regno(DImode, CX_REG);
  if (style == 2 && frame_pointer_required) {
    // The order matters: cx takes the new stack address while bp is still this frame's, then the
    // caller's bp is loaded, and sp moves last so that the slot is not released before it is read.
    // bp + cx + 8 skips the saved bp and equals the argument pointer plus cx minus 8, the form of
    // address at which expand_eh_return stores the handler.
    target_expander->emit_move_insn(cx, plus_const(make_rtx_ee(PLUS, DImode, bp_reg(), cx), 8));
    target_expander->emit_move_insn(bp_reg(), make_mem_rtx(DImode, bp_reg()));
    emit_stack_adjust(cx, 0);
  } else if (style == 2) {
    // Without a frame pointer the same spot is found from sp, by stepping over the allocated bytes
    // and the saved registers.
    target_expander->emit_move_insn(sp_reg(), plus_const(make_rtx_ee(PLUS, DImode, sp_reg(), cx),
                                                         frame.bytes_to_allocate + saved * 8));
  } else if (!frame_pointer_required) {
    emit_stack_adjust(sp_reg(), frame.bytes_to_allocate + saved * 8);
  } else if (tune_holds(tune_epilogue_leave) || optimizing_for_size
             || !ix86_fast_prologue_epilogue) {
    // leave copies bp to sp and pops bp, so it needs no separate release of the frame. The branch
    // below does the same in two insns.
    emit_insn_at_end(gen_leave_rex64());
  } else {
    emit_stack_adjust(bp_reg(), 0);
    emit_pop(HARD_FRAME_POINTER_REG);
  }
}

void epilogue_by_pops(const frame_layout &frame, bool sp_valid, int64_t offset)
{
  if (!sp_valid) {
    // An unknown sp can be rebuilt only from bp, so lacking a frame pointer here is an internal
    // error.
    if (!frame_pointer_required)
      abort_with_location("config/i386/i386", 4451, "ix86_expand_epilogue");
    // OFFSET is minus 8 times the saved count, which puts sp on the lowest saved register, ready
    // for the first pop.
    emit_stack_adjust(bp_reg(), offset);
  } else if (frame.bytes_to_allocate) {
    emit_stack_adjust(sp_reg(), frame.bytes_to_allocate);
  }
  // Ascending pops undo the prologue's descending pushes. Zero is passed for eh_return because
  // functions that call it went through the moves.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (ix86_register_saved_p(r, 0))
      emit_pop(r);
  if (frame_pointer_required) {
    if (tune_holds(tune_epilogue_leave))
      emit_insn_at_end(gen_leave_rex64());
    else
      emit_pop(HARD_FRAME_POINTER_REG);
  }
}

}  // namespace

void ix86_expand_epilogue(int style)
{
  // With a frame pointer, sp is relied on only if the function body leaves it unchanged. After
  // alloca, for instance, it no longer matches the layout.
  bool sp_valid =
      !frame_pointer_required || target_expander->current_function_facts().sp_is_unchanging;
  frame_layout frame;
  ix86_compute_frame_layout(&frame);
  int64_t offset = frame.saved_register_count;
  // Outside style 2 the ax and dx slots at the bottom are skipped: 5 saved registers give -(5 - 2)
  // * 8 = -24, the bp-relative address of the first register to restore.
  if (target_expander->current_function_facts().eh_return_called && style != 2)
    offset -= 2;
  offset *= -8;
  if (epilogue_uses_moves(frame, sp_valid))
    epilogue_by_moves(frame, sp_valid, offset, style);
  else
    epilogue_by_pops(frame, sp_valid, offset);
  // Style 0 ends without a return, leaving the caller's return address on top of the stack.
  if (style != 0)
    emit_jump_insn_at_end(gen_return_internal());
}

rtx assign_386_stack_local(machine_mode mode, int n)
{
  if (n < 0 || n > 2)
    abort_with_location("config/i386/i386", 9907, "assign_386_stack_local");
  machine_function_record *m = machine_record();
  // A slot is allocated at its first request and then shared by all requests with the same mode
  // and number. Two values that are live together therefore need different numbers, from 0 to 2.
  if (!m->stack_slots[mode][n])
    m->stack_slots[mode][n] = target_expander->allocate_stack_slot(mode, mode_table[mode].bytes, 0);
  return m->stack_slots[mode][n];
}

/* Position-independent code is off in this configuration: no thunk is
   ever requested. */
void ix86_write_pic_thunk(FILE *)
{
}
