/* passes/caller-save.cc: saving call-clobbered registers that hold values
   across calls: the save modes and move insns found at start-up, one
   stack slot per saved register, and the save and restore insns placed
   around calls in reload's insn chain. */
#include "passes/global-alloc-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// VOIDmode marks a register that is not saved around calls.
machine_mode register_save_modes[FIRST_PSEUDO_REGISTER];
// Filled by allocate_save_slots for the registers a function needs; null otherwise.
rtx register_save_slots[FIRST_PSEUDO_REGISTER];
// Indexed by register and mode. Both tables hold -1 unless the store and the load were both
// recognised.
int register_save_codes[FIRST_PSEUDO_REGISTER][MAX_MACHINE_MODE];
int register_restore_codes[FIRST_PSEUDO_REGISTER][MAX_MACHINE_MODE];

/* The walk's registers whose values live in their slots now. */
static hard_reg_set saved_hard_registers;
// Kept in step with the set above, so the walk can skip its work cheaply when nothing is saved.
static int saved_register_count;
/* Scratch sets: what an insn reads, what a call stores. */
static hard_reg_set referenced_hard_registers;
static hard_reg_set hard_registers_set_by_call;

// One bit per hard register, with register 0 in the lowest bit.
static bool member_p(hard_reg_set set, int regno)
{
  return (set >> regno) & 1;
}

// The flag array and the set say the same thing and have to change together.
static void make_call_fixed(int regno)
{
  call_fixed_register_flags[regno] = 1;
  call_fixed_register_set |= (hard_reg_set) 1 << regno;
}

// The mode to save a value in, or VOIDmode when it can't be done. Without a given mode, one
// register gets the widest mode it can hold, and more than one is refused. HImode values are
// widened to SImode unless the tuning is for the Pentium Pro.
machine_mode caller_save_mode(int regno, int count, machine_mode mode)
{
  if (regno == FLAGS_REG || regno == FPSR_REG)
    return VOIDmode;
  if (mode == VOIDmode)
    return count == 1 ? widest_mode_for_hard_reg(regno, 1) : VOIDmode;
  if (mode == HImode && tune_processor != PROCESSOR_PENTIUMPRO)
    return SImode;
  return mode;
}

/* The address of the trial moves: the first general register plus the
   largest power-of-two offset that is strictly valid in every save mode. */
static rtx trial_save_address(void)
{
  int base_regno = -1;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER && base_regno < 0; r++)
    if (member_p(class_contents[GENERAL_REGS], r))
      base_regno = r;
  if (base_regno < 0)
    abort_here("caller-save");
  rtx base = reg_rtx_for_regno(DImode, base_regno);
  // Tries 65536, 32768 and so on down to 1 and takes the first offset valid for all save modes;
  // the plain base register is the last resort. register_save_modes must be filled in before this
  // runs.
  for (int64_t offset = 65536; offset >= 1; offset /= 2) {
    rtx address = make_rtx_ee(PLUS, DImode, base, make_shared_const_int(offset));
    bool valid = true;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER && valid; r++)
      if (register_save_modes[r] != VOIDmode
          && !strict_address_valid_p(register_save_modes[r], address))
        valid = false;
    if (valid)
      return address;
  }
  return base;
}

/* The insn code of INSN when it is recognised and meets its constraints
   strictly; -1 otherwise. */
static int strict_move_code(rtx insn)
{
  int code = cached_insn_code(insn);
  if (code < 0)
    return -1;
  // The constraint check works on the operands that extract_insn has just set up, so the order
  // matters.
  extract_insn(insn);
  return check_operand_constraints(1) ? code : -1;
}

/* Tries the store and load of every register in every mode it holds. */
static void find_save_and_restore_codes(rtx address)
{
  begin_sequence();
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    for (int m = 0; m < MAX_MACHINE_MODE; m++) {
      // Both entries start out as failures, so pairs of register and mode that are skipped below
      // also read -1.
      register_save_codes[r][m] = register_restore_codes[r][m] = -1;
      machine_mode mode = (machine_mode) m;
      if (!ix86_hard_reg_mode_ok_p(r, mode))
        continue;
      rtx mem = make_mem_rtx(mode, address);
      rtx reg = reg_rtx_for_regno(mode, r);
      rtx save = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, mem, reg));
      rtx restore = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, reg, mem));
      int save_code = strict_move_code(save);
      int restore_code = strict_move_code(restore);
      // A save that could not be undone is useless, so one failing direction rules out both.
      if (save_code >= 0 && restore_code >= 0) {
        register_save_codes[r][m] = save_code;
        register_restore_codes[r][m] = restore_code;
      }
    }
  finish_sequence();
}

// Works in three steps: choose a save mode for each register a call can clobber, try the moves in
// those modes, then withdraw the registers whose moves failed.
void init_caller_save(void)
{
  static bool slots_rooted;
  // The slots are registered as a root just once, however often this function is called.
  if (!slots_rooted) {
    kol_register_rtx_root(register_save_slots, FIRST_PSEUDO_REGISTER);
    slots_rooted = true;
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    register_save_modes[r] = VOIDmode;
    // Registers that calls preserve need no save, and fixed ones are not saved.
    if (!call_used_register_flags[r] || call_fixed_register_flags[r])
      continue;
    register_save_modes[r] = caller_save_mode(r, 1, VOIDmode);
    // A register that can't be saved is made call-fixed, which keeps save_around_call from
    // choosing it.
    if (register_save_modes[r] == VOIDmode)
      make_call_fixed(r);
  }
  /* The trial insns are emitted into a sequence that is dropped; at
     start-up there is no function, so a scratch emission state holds it. */
  bool scratch_state = current_emission_state == nullptr;
  // An emission state that already exists belongs to someone else and is left in place afterwards.
  if (scratch_state)
    init_function_emission_state();
  find_save_and_restore_codes(trial_save_address());
  if (scratch_state)
    free_emission_state();
  // A mode chosen above counts only if both of its moves were recognised.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (register_save_codes[r][register_save_modes[r]] == -1) {
      register_save_modes[r] = VOIDmode;
      make_call_fixed(r);
    }
}

// Needed between functions: allocate_save_slots skips a register that already has a slot, so an
// old one would be used in the wrong frame.
void clear_save_slots(void)
{
  for (rtx &slot : register_save_slots)
    slot = nullptr;
}

// Finds the call-clobbered registers that hold pseudos living across a call and gives each one a
// slot. Since existing slots are kept, a repeated call adds only what is missing.
void allocate_save_slots(void)
{
  hard_reg_set used = 0;
  for (int p = FIRST_PSEUDO_REGISTER; p < register_count; p++) {
    int r = allocated_hard_reg(p);
    // A pseudo can span several registers, and only those a call may clobber are counted.
    if (r >= 0 && reg_info((uint64_t) p)->calls_crossed > 0)
      used |= hard_reg_span(r, global_pseudo_mode(p)) & call_used_register_set;
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode mode = register_save_modes[r];
    if (mode == VOIDmode || register_save_slots[r] || !member_p(used, r))
      continue;
    // One slot per hard register, in that register's own save mode, even when a value covers
    // several registers.
    rtx slot = allocate_stack_slot(mode, mode_bytes(mode), 0);
    slot = mem_at_offset(slot, mode, 0, 0, 1);
    assign_mem_alias_set(slot, alias_set_for_frame());
    register_save_slots[r] = slot;
  }
}

/* Adds to referenced_hard_registers the hard registers X reads,
   including those in the homes of pseudos that live in memory. */
static void mark_referenced_hard_regs(rtx x)
{
  rtx_code code = rtx_code_of(x);
  // A SET reads its whole source. Its destination is then looked at separately, because a register
  // that is only written must not count as read.
  if (code == SET)
    mark_referenced_hard_regs(set_src(x));
  if (code == SET || code == CLOBBER) {
    x = set_dest(x);
    code = rtx_code_of(x);
    // Storing a whole register reads nothing.
    if (code == REG || code == PC || code == CC0)
      return;
    if (code == SUBREG && subreg_inner(x)->code == REG) {
      // Writing 4 bytes of a 16-byte register leaves the other word in use, so the register counts
      // as read. Writing 4 bytes of an 8-byte one returns here.
      unsigned outer = mode_bytes(rtx_mode_of(x)), inner = mode_bytes(rtx_mode_of(subreg_inner(x)));
      /* Setting part of a multi-word register reads the other words. */
      if (outer >= inner || inner <= 8)
        return;
    }
  }
  // For a memory operand, including a store's destination, the registers in the address are what
  // is read.
  if (code == MEM || code == SUBREG) {
    mark_referenced_hard_regs(rtx_op(x, 0));
    return;
  }
  if (code == REG) {
    int regno = reg_number(x);
    int hard = allocated_hard_reg(regno);
    // A pseudo without a hard register is reached through its memory home, whose address may need
    // a saved register.
    if (hard >= 0)
      referenced_hard_registers |= hard_reg_span(hard, rtx_mode_of(x));
    else if (pseudo_equiv_mem && pseudo_equiv_mem[regno])
      mark_referenced_hard_regs(mem_address(pseudo_equiv_mem[regno]));
    else if (pseudo_equiv_address && pseudo_equiv_address[regno])
      mark_referenced_hard_regs(pseudo_equiv_address[regno]);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      mark_referenced_hard_regs(rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        mark_referenced_hard_regs(rtx_vec_elt(x, i, j));
  }
}

/* The hard registers a store into DEST (a hard REG or a SUBREG of one)
   writes; empty for anything else. */
static hard_reg_set stored_hard_regs(rtx dest)
{
  // Pseudos give an empty set, so the callbacks see only stores that name hard registers.
  int regno;
  if (dest->code == SUBREG) {
    rtx inner = subreg_inner(dest);
    if (inner->code != REG || reg_number(inner) >= FIRST_PSEUDO_REGISTER)
      return 0;
    regno = subreg_hard_regno(dest, 1);
  } else if (dest->code == REG && reg_number(dest) < FIRST_PSEUDO_REGISTER) {
    regno = reg_number(dest);
  } else {
    return 0;
  }
  return hard_reg_span(regno, rtx_mode_of(dest));
}

/* Store callbacks adding to the hard_reg_set DATA: every store, or the
   SETs alone. */
static void note_any_store(rtx dest, rtx, void *data)
{
  *(hard_reg_set *) data |= stored_hard_regs(dest);
}

static void note_set_store(rtx dest, rtx store, void *data)
{
  // A clobber leaves no value behind, so the register does not become live through it.
  if (store->code != CLOBBER)
    *(hard_reg_set *) data |= stored_hard_regs(dest);
}

/* The hard registers of the dying registers of INSN's REG_DEAD notes. */
static void add_dying_hard_regs(register_set live, rtx insn)
{
  // What dies in INSN is still live just before it, which matters to an insn placed there.
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    if (note_kind_of_list(note) != REG_DEAD)
      continue;
    rtx reg = list_value(note);
    // A death note is expected to name a plain register.
    if (reg->code != REG)
      abort_with_location("caller-save", __LINE__, "insert_one_insn");
    int regno = reg_number(reg);
    int hard = allocated_hard_reg(regno);
    if (hard < 0)
      continue;
    int n = ix86_hard_regno_nregs(hard, rtx_mode_of(reg));
    for (int k = 0; k < n; k++)
      bitmap_add_bit(live, (uint32_t) (hard + k));
  }
}

static void add_hard_regs(register_set live, hard_reg_set regs)
{
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (member_p(regs, r))
      bitmap_add_bit(live, (uint32_t) r);
}

static void link_entry_before(insn_chain *entry, insn_chain *c)
{
  c->prev = entry->prev;
  c->next = entry;
  // Without a predecessor the new entry becomes the head of the chain.
  if (c->prev)
    c->prev->next = c;
  else
    insn_chain_head = c;
  entry->prev = c;
}

static void link_entry_after(insn_chain *entry, insn_chain *c)
{
  c->prev = entry;
  c->next = entry->next;
  if (c->next)
    c->next->prev = c;
  entry->next = c;
}

// Null when the entry's block number is outside the graph, in which case no block bounds are
// updated.
static basic_block block_of_entry(insn_chain *entry)
{
  return entry->block >= 0 && entry->block < n_basic_blocks ? basic_block_at(entry->block)
                                                             : nullptr;
}

// Adds PATTERN to both the insn chain and reload's chain, before or after ENTRY. CODE is the insn
// code already found at start-up. Liveness is copied from ENTRY and then widened for the side on
// which the new insn stands.
insn_chain *insert_one_insn(insn_chain *entry, int before, int code, rtx pattern)
{
  insn_chain *c = allocate_insn_chain_entry();
  c->next_needing_reload = nullptr;
  c->saved_reloads = nullptr;
  c->saved_reload_count = 0;
  c->spill_regs_used = 0;
  basic_block bb = block_of_entry(entry);
  bitmap_assign(c->live_across, entry->live_across);
  if (before) {
    link_entry_before(entry, c);
    c->insn = emit_insn_preceding(pattern, entry->insn);
    // ENTRY's live set lacks the registers that die in it, yet they are live at this point.
    if (rtl_insn_code_p(entry->insn))
      add_dying_hard_regs(c->live_across, entry->insn);
    // The block must take in the new insn, or its first insn would no longer mark its start.
    if (bb && bb->first_insn == entry->insn)
      bb->first_insn = c->insn;
  } else {
    link_entry_after(entry, c);
    c->insn = emit_insn_following(pattern, entry->insn);
    if (rtl_insn_code_p(entry->insn)) {
      // Behind ENTRY, the registers it has just set are live as well.
      hard_reg_set stored = 0;
      for_each_store(insn_pattern(entry->insn), note_set_store, &stored);
      add_hard_regs(c->live_across, stored);
    }
    if (bb && bb->last_insn == entry->insn)
      bb->last_insn = c->insn;
  }
  bitmap_make_empty(c->died_or_set);
  c->block = entry->block;
  // Marks the entry as made here; the walk aborts if it ever meets one.
  c->flags |= insn_chain_caller_save_insn;
  insn_icode(c->insn) = code;
  return c;
}

/* Register REGNO's slot, in the per-call mode when that is a one-register
   mode other than the slot's. */
static rtx save_location(int regno, const machine_mode *modes)
{
  // The slot is made in the register's usual save mode, and a narrower or different one-register
  // mode views the same place at offset 0. Modes that span several registers are ignored: each
  // register then uses its own slot in the slot's own mode.
  rtx mem = register_save_slots[regno];
  machine_mode mode = modes[regno];
  if (mode != VOIDmode && mode != rtx_mode_of(mem) && ix86_hard_regno_nregs(regno, mode) == 1)
    mem = mem_at_offset(mem, mode, 0, 1, 1);
  return mem;
}

// Stores REGNO in its slot and records it as saved. The slot must have been allocated beforehand.
void insert_save(insn_chain *entry, int before, int regno, const machine_mode *modes)
{
  if (!register_save_slots[regno])
    abort_here("caller-save");
  rtx mem = save_location(regno, modes);
  machine_mode mode = rtx_mode_of(mem);
  // The register is named in the memory's mode, so that both sides agree and the code table is
  // read with the same mode.
  rtx pattern = make_rtx_ee(SET, VOIDmode, mem, reg_rtx_for_regno(mode, regno));
  insn_chain *c = insert_one_insn(entry, before, register_save_codes[regno][mode], pattern);
  saved_hard_registers |= (hard_reg_set) 1 << regno;
  bitmap_add_bit(c->died_or_set, (uint32_t) regno);
  saved_register_count++;
}

// The counterpart of insert_save: loads the register back and takes it off the saved set, so a
// later call has to save it afresh.
void insert_restore(insn_chain *entry, int before, int regno, const machine_mode *modes)
{
  if (!register_save_slots[regno])
    abort_here("caller-save");
  rtx mem = save_location(regno, modes);
  machine_mode mode = rtx_mode_of(mem);
  rtx pattern = make_rtx_ee(SET, VOIDmode, reg_rtx_for_regno(mode, regno), mem);
  insn_chain *c = insert_one_insn(entry, before, register_restore_codes[regno][mode], pattern);
  saved_hard_registers &= ~((hard_reg_set) 1 << regno);
  bitmap_add_bit(c->died_or_set, (uint32_t) regno);
  saved_register_count--;
}

/* Before an insn: the saved registers it needs again (all of them before
   a jump). */
static void restore_referenced_registers(insn_chain *entry, const machine_mode *modes)
{
  rtx insn = entry->insn;
  hard_reg_set regs = saved_hard_registers;
  // Nothing in the block can follow a jump, so all saved registers must be back before it. Other
  // insns get only the registers they read.
  if (insn->code != JUMP_INSN) {
    referenced_hard_registers = 0;
    mark_referenced_hard_regs(insn_pattern(insn));
    regs &= referenced_hard_registers;
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (member_p(regs, r))
      insert_restore(entry, 1, r, modes);
}

/* Before a call: every call-clobbered register holding a value live
   across it, in the widest mode its values need. */
static void save_around_call(insn_chain *entry, machine_mode *modes)
{
  // Collects the live registers, first those live in their own right and then those holding
  // pseudos. It drops the ones that need no save and stores the rest before the call.
  hard_reg_set regs = 0;
  hard_regs_from_regset(&regs, entry->live_across);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    modes[r] = member_p(regs, r) ? register_save_modes[r] : VOIDmode;
  bitmap_iterator it;
  uint32_t p;
  for (bitmap_iter_init(&it, entry->live_across, FIRST_PSEUDO_REGISTER); bitmap_iter_next(&it, &p);) {
    int r = allocated_hard_reg((int) p);
    // Each pseudo live across a call is expected to have a hard register here.
    if (r < 0)
      abort_with_location("caller-save", __LINE__, "save_call_clobbered_regs");
    machine_mode mode = global_pseudo_mode((int) p);
    int n = ix86_hard_regno_nregs(r, mode);
    machine_mode m = caller_save_mode(r, n, mode);
    // Pseudos may share a starting register, so the widest mode wins. A 16-byte value in two
    // general registers records its mode at the first only; save_location then saves both in their
    // slots' modes.
    if (mode_bits(m) > mode_bits(modes[r]))
      modes[r] = m;
    regs |= hard_reg_span(r, mode);
  }
  hard_registers_set_by_call = 0;
  // Registers the call itself stores, such as its result, must not be saved, since the later
  // restore would overwrite the new value.
  for_each_store(insn_pattern(entry->insn), note_any_store, &hard_registers_set_by_call);
  // A register already in its slot is not stored again, because the slot holds the value that
  // counts.
  regs &= ~(call_fixed_register_set | hard_registers_set_by_call | saved_hard_registers);
  regs &= call_used_register_set;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (member_p(regs, r))
      insert_save(entry, 1, r, modes);
  saved_register_count = __builtin_popcountll(saved_hard_registers);
}

// Walks reload's chain once, saving late and restoring late: a register stays in its slot across
// several calls until an insn reads it, a jump comes or the block ends.
void save_call_clobbered_regs(void)
{
  machine_mode modes[FIRST_PSEUDO_REGISTER];
  for (machine_mode &m : modes)
    m = VOIDmode;
  saved_hard_registers = 0;
  saved_register_count = 0;
  insn_chain *next;
  for (insn_chain *c = insn_chain_head; c; c = next) {
    // Read first, so that entries inserted after C are not visited; those inserted before C are
    // already behind the walk.
    next = c->next;
    if (c->flags & insn_chain_caller_save_insn)
      abort_here("caller-save");
    rtx insn = c->insn;
    if (rtl_insn_code_p(insn)) {
      // Restores come before saves: a call may read a register saved earlier, which is then loaded
      // and, if still live across the call, saved again.
      if (saved_register_count)
        restore_referenced_registers(c, modes);
      if (insn->code == CALL_INSN)
        save_around_call(c, modes);
    }
    // No register stays in its slot beyond its block, so each block starts with nothing saved.
    // Behind a jump no insn could be placed, hence the choice of side.
    if ((!next || next->block > c->block) && saved_register_count)
      for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
        if (member_p(saved_hard_registers, r))
          insert_restore(c, insn->code == JUMP_INSN, r, modes);
  }
}
