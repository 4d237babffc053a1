/* passes/reload-emit.cc: the load and store insns of the reloads of one
   insn, collected per kind and operand and linked around the insn in the
   order the reload-register lifetimes assume. */
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

/* Insn lists not yet linked into the function, one per kind (and per
   operand for the kinds that belong to one). */
static rtx pending_other_addr;
// Loads of RELOAD_OTHER reloads, linked ahead of the lists of single operands.
static rtx pending_other_input;
// These loads compute addresses that the loads in pending_input_addr use, so they are linked
// before them.
static rtx pending_inpaddr_addr[MAX_RECOG_OPERANDS];
static rtx pending_input_addr[MAX_RECOG_OPERANDS];
static rtx pending_input[MAX_RECOG_OPERANDS];
static rtx pending_opaddr_addr;
static rtx pending_operand_addr;
// Although they serve outputs, the two output address lists are filled with loads and run after
// the insn, just before the stores that need them.
static rtx pending_outaddr_addr[MAX_RECOG_OPERANDS];
static rtx pending_output_addr[MAX_RECOG_OPERANDS];
static rtx pending_output[MAX_RECOG_OPERANDS];
// Stores of RELOAD_OTHER outputs; each new group goes in front of the earlier ones.
static rtx pending_other_output[MAX_RECOG_OPERANDS];

[[noreturn]] static void emit_abort(int line, const char *function)
{
  abort_with_location("reload1", line, function);
}

static int operand_slot(int opnum)
{
  // Operand numbers index the pending arrays, so one outside them stops here before it can touch
  // other memory.
  if (opnum < 0 || opnum >= MAX_RECOG_OPERANDS)
    reload_abort_full_table("pending reload insns");
  return opnum;
}

int overlaps_override_input_p(rtx x)
{
  for (int i = 0; i < reload_count; i++)
    if (override_input[i] && reg_overlap_mentioned_p(x, override_input[i]))
      return 1;
  return 0;
}

static bool pseudo_reg_p(rtx x)
{
  // Null is accepted and gives false, so callers may pass an optional reload field directly.
  return x && x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

static bool hard_reg_p(rtx x)
{
  return x && x->code == REG && reg_number(x) < FIRST_PSEUDO_REGISTER;
}

/* An auto-increment reload: an output without an output place, which
   is the incrementing address itself. */
static bool autoinc_reload_p(const reload_record *rl)
{
  rtx out = rl->reload_out;
  return out && !rl->reload_out_reg && rl->reload_in_reg
         && (out->code == PRE_INC || out->code == PRE_DEC || out->code == POST_INC
             || out->code == POST_DEC);
}

/* The output store that hard register N made earlier is superseded by
   the insn: it dies or is set here, or it stored reload RL's output. */
static bool store_superseded_p(rtx insn, int n, const reload_record *rl)
{
  rtx target = reload_store_target[n];
  return target && (dead_or_set_p(insn, target) || rtx_equal_p(target, rl->reload_out_reg));
}

void handle_input_reload(insn_chain *chain, reload_record *rl, int j)
{
  rtx insn = chain->insn;
  rtx in = rl->reload_in;
  // For a memory input the load works from reload_in_reg. A reload without an input leaves OLD
  // null and loads nothing.
  rtx old = in && in->code == MEM ? rl->reload_in_reg : in;
  bool autoinc = autoinc_reload_p(rl);
  // No load is needed when the register already is the value or has inherited it. An
  // auto-increment is emitted even then, because the incremented address still has to be stored.
  if (old && rl->reload_reg_rtx && !rtx_equal_p(rl->reload_reg_rtx, old)
      && (!inherit_flag[j] || autoinc))
    emit_input_reload_insns(chain, rl, old, j);
  int h = reload_hard_regno[j];
  emission_state *e = current_emission_state;
  // The inherited register is recorded as holding a pseudo, so reload_in is changed from the
  // memory form to that pseudo. This comes after the load decision above, which looks at the
  // memory form.
  if (optimization_level > 0 && inherit_flag[j] && rl->reload_in && rl->reload_in->code == MEM
      && rl->reload_in_reg && rl->reload_in_reg->code == MEM && h >= 0
      && h < FIRST_PSEUDO_REGISTER && ((valid_reload_regs >> h) & 1)) {
    int contents = reload_reg_contents[h];
    if (contents >= 0 && contents < e->regno_capacity && e->regno_reg[contents])
      rl->reload_in = e->regno_reg[contents];
  }
  rtx reg = rl->reload_reg_rtx;
  // The value was taken from a register, so an earlier store of that register may have lost its
  // last reader and can be considered for deletion.
  if (optimization_level > 0 && (inherit_flag[j] || override_input[j]) && hard_reg_p(reg)
      && reload_store_insn[reg_number(reg)] && store_superseded_p(insn, reg_number(reg), rl))
    delete_dead_output_reload(insn, j, reg_number(reg));
}

/* A register already holding OLD that is as cheap a source as memory, or
   null. */
static rtx equivalent_source(rtx insn, const reload_record *rl, rtx old, machine_mode mode, int j)
{
  // Searching pays only for a value that lives in memory; other values are in a register already
  // or are constants.
  if (!(old->code == MEM || (pseudo_reg_p(old) && reload_pseudo_hard_reg(reg_number(old)) < 0)))
    return nullptr;
  rtx equiv = find_register_holding_value(old, insn, ALL_REGS, -1, nullptr, 0, mode);
  if (!equiv)
    return nullptr;
  int e = effective_regno(equiv);
  if (e < 0 || e >= FIRST_PSEUDO_REGISTER)
    return nullptr;
  reg_class ecls = regno_class_map[e], cls = (reg_class) rl->reload_class;
  // The register found must keep its value until the point where a reload of this type reads it.
  if (!regs_free_to_share_value_p(e, (machine_mode) rl->reload_mode, rl->opnum, rl->type,
                                  rl->reload_in, const0_rtx(), j, 0))
    return nullptr;
  // Between classes the copy must be strictly cheaper than a load: at a cost of 4 each, the load
  // from memory is kept.
  if (ecls != cls && ix86_reg_copy_cost(mode, ecls, cls) >= ix86_reg_memory_move_cost(mode, cls, 1))
    return nullptr;
  // A copy that goes through a memory slot would cost a store and a load, more than the load it
  // replaces.
  if (ix86_secondary_memory_needed(ecls, cls, mode, 1))
    return nullptr;
  return equiv;
}

/* The pending list the loads of a reload of TYPE for OPNUM go to. */
static rtx *input_list(int type, int opnum)
{
  // Output addresses have lists here too, since an address has to be loaded before the store can
  // use it. A type without a case aborts.
  switch (type) {
  case RELOAD_OTHER: return &pending_other_input;
  case RELOAD_FOR_INPUT: return &pending_input[operand_slot(opnum)];
  case RELOAD_FOR_INPUT_ADDRESS: return &pending_input_addr[operand_slot(opnum)];
  case RELOAD_FOR_INPADDR_ADDRESS: return &pending_inpaddr_addr[operand_slot(opnum)];
  case RELOAD_FOR_OUTPUT_ADDRESS: return &pending_output_addr[operand_slot(opnum)];
  case RELOAD_FOR_OUTADDR_ADDRESS: return &pending_outaddr_addr[operand_slot(opnum)];
  case RELOAD_FOR_OPERAND_ADDRESS: return &pending_operand_addr;
  case RELOAD_FOR_OPADDR_ADDR: return &pending_opaddr_addr;
  case RELOAD_FOR_OTHER_ADDRESS: return &pending_other_addr;
  default: emit_abort(__LINE__, "emit_input_reload_insns");
  }
}

/* The previous insn sets pseudo OLD, which dies here: it sets the reload
   register RELOADREG instead when it still fits its constraints. */
static bool feed_previous_insn(rtx insn, const reload_record *rl, rtx old, rtx reloadreg, int j)
{
  // The pseudo must die here, and RELOADREG must be free from the previous insn on; it must not
  // overlap a register another input is being read from.
  if (!pseudo_reg_p(old) || !dead_or_set_p(insn, old) || overlaps_override_input_p(reloadreg)
      || !regs_free_to_share_value_p(reg_number(reloadreg), (machine_mode) rl->reload_mode,
                                     rl->opnum, rl->type, old, rl->reload_out, j, 0))
    return false;
  rtx prev = preceding_nonnote_insn(insn);
  if (!prev || prev->code != INSN)
    return false;
  rtx pattern = insn_pattern(prev);
  // OLD must occur exactly once in INSN, as a second use would still need the pseudo that is no
  // longer set.
  if (pattern->code != SET || set_dest(pattern) != old || asm_operand_count(pattern) >= 0
      || count_rtx_occurrences(insn_pattern(insn), old, 0) != 1)
    return false;
  // The destination is changed in place because the constraints are checked on the insn itself; on
  // failure the old destination has to be put back.
  set_dest(pattern) = reloadreg;
  extract_insn(prev);
  if (!check_operand_constraints(1)) {
    set_dest(pattern) = old;
    return false;
  }
  rtx src = set_src(pattern);
  // If the previous insn was a store of this hard register into OLD, that store no longer happens,
  // so its record is dropped.
  if (hard_reg_p(src)) {
    set_reload_store_insn(reg_number(src), nullptr);
    reload_store_target[reg_number(src)] = nullptr;
  }
  int n = reg_number(old);
  reg_info_record *info = reg_info(n);
  // One set and one death mean that these two insns were the pseudo's whole life, so RELOADREG
  // becomes its home.
  if (info->set_count == 1 && info->death_count == 1) {
    assigned_hard_reg[n] = (int16_t) reg_number(reloadreg);
    assign_pseudo_home(n, -1);
  }
  return true;
}

/* The load of reload RL from SOURCE is taken from reload_in instead when
   SOURCE is a pseudo with an equivalent or a constant the register's
   class does not take directly. */
static rtx load_source(const reload_record *rl, rtx oldequiv, rtx reloadreg)
{
  rtx base = oldequiv->code == SUBREG ? subreg_inner(oldequiv) : oldequiv;
  // The equivalence tables are read only for numbers below register_count; pseudos beyond it are
  // taken as having no equivalent.
  if (pseudo_reg_p(base) && reg_number(base) < register_count
      && (pseudo_equiv_memory[reg_number(base)] || pseudo_equiv_constant[reg_number(base)]))
    return rl->reload_in;
  if (reload_constant_p(oldequiv)
      && ix86_reload_class_preference(oldequiv, regno_class_map[reg_number(reloadreg)]) == NO_REGS)
    return rl->reload_in;
  return oldequiv;
}

/* The auto-increment reload RL: the register gets the value the address
   yields and the incremented value is stored back. */
static void emit_autoinc_reload(rtx insn, const reload_record *rl, rtx oldequiv, rtx reloadreg,
                                int j)
{
  if (rl->secondary_in_reload >= 0)
    emit_abort(__LINE__, "emit_input_reload_insns");
  // The register already holds the value. With source and register the same, emit_increment_reload
  // leaves out the first copy.
  if (inherit_flag[j])
    oldequiv = reloadreg;
  rtx v = rtx_op(rl->reload_in_reg, 0);
  if (optimization_level > 0 && hard_reg_p(oldequiv) && reload_store_insn[reg_number(oldequiv)]
      && v->code == REG) {
    rtx target = reload_store_target[reg_number(oldequiv)];
    // The increment overwrites V, so an earlier output store into it may be dead.
    if (target && (dead_or_set_p(insn, target) || rtx_equal_p(target, v)))
      delete_dead_output_reload(insn, j, reg_number(oldequiv));
  }
  // The insn returned is the one that writes the incremented address, and it is remembered as the
  // store of this register.
  new_reload_store_insn[reg_number(reloadreg)]
      = emit_increment_reload(reloadreg, oldequiv, rl->reload_out, rl->increment);
}

void emit_input_reload_insns(insn_chain *chain, reload_record *rl, rtx old, int j)
{
  rtx insn = chain->insn;
  rtx reloadreg = rl->reload_reg_rtx;
  // Constants have VOIDmode, so the reload's own input mode is used for them.
  machine_mode mode = rtx_mode_of(old) == VOIDmode ? (machine_mode) rl->in_mode : rtx_mode_of(old);
  rtx oldequiv = optimization_level > 0 ? equivalent_source(insn, rl, old, mode, j) : nullptr;
  // With an override the value to load stays in OLDEQUIV, while OLD goes back to the register the
  // insn named, which the dead-store and previous-insn tests below need.
  if (!oldequiv && override_input[j] && rl->reload_in_reg && rl->reload_in_reg->code == REG) {
    oldequiv = old;
    old = rl->reload_in_reg;
  }
  // This stays null when the load simply uses OLD, so override_input is set at the end only for a
  // substitute source.
  rtx oldequiv_reg = nullptr;
  if (!oldequiv)
    oldequiv = old;
  else if (oldequiv->code == REG)
    oldequiv_reg = oldequiv;
  else if (oldequiv->code == SUBREG)
    oldequiv_reg = subreg_inner(oldequiv);
  if (optimization_level > 0 && hard_reg_p(oldequiv) && reload_store_insn[reg_number(oldequiv)]
      && old->code == REG && store_superseded_p(insn, reg_number(oldequiv), rl))
    delete_dead_output_reload(insn, j, reg_number(oldequiv));
  if (rtx_mode_of(reloadreg) != mode)
    reloadreg = reg_rtx_for_regno(mode, reg_number(reloadreg));
  // With DImode wanted, an SImode SUBREG of a DImode register is reduced to that register. A
  // source still in another mode is wrapped as a low part below, except for a constant, which has
  // no mode.
  while (oldequiv->code == SUBREG && rtx_mode_of(oldequiv) != mode)
    oldequiv = subreg_inner(oldequiv);
  if (rtx_mode_of(oldequiv) != VOIDmode && rtx_mode_of(oldequiv) != mode)
    oldequiv = lowpart_subreg_rtx(mode, oldequiv);
  rtx *where = input_list(rl->type, rl->opnum);
  // The pending list is reopened and extended, so reloads that share a list keep the order in
  // which they are handled.
  begin_sequence_from_insns(*where);
  // Marks the end of the earlier insns; the region notes must go only to what is added after it.
  rtx before = current_last_insn();
  if (autoinc_reload_p(rl))
    emit_autoinc_reload(insn, rl, oldequiv, reloadreg, j);
  else if (!(optimization_level > 0 && feed_previous_insn(insn, rl, old, reloadreg, j))
           && !rtx_equal_p(reloadreg, oldequiv))
    gen_reload_move(reloadreg, load_source(rl, oldequiv, reloadreg), rl->opnum, rl->type);
  rtx made = before ? insn_next(before) : current_first_insn();
  if (flag_non_call_exceptions && made)
    copy_eh_region_notes(insn, made);
  *where = current_first_insn();
  // The new list head is read before this call because current_first_insn refers to the open
  // sequence.
  finish_sequence();
  // Later reloads consult this through overlaps_override_input_p so that they do not overwrite the
  // source register too early.
  if (oldequiv_reg)
    override_input[j] = oldequiv;
}

void do_output_reload(insn_chain *chain, reload_record *rl, int j)
{
  rtx insn = chain->insn;
  rtx out_reg = rl->reload_out_reg;
  // The insn gives the pseudo a new value, so an earlier store into it may be dead, unless this
  // same reload also reads the old value.
  if (optimization_level > 0 && pseudo_reg_p(out_reg) && !rtx_equal_p(out_reg, rl->reload_in_reg)
      && reg_number(out_reg) < register_count && remembered_reload_reg[reg_number(out_reg)]) {
    int p = reg_number(out_reg);
    int n = reg_number(remembered_reload_reg[p]);
    // The remembered register is trusted only if all records agree: it is valid, it holds this
    // pseudo, and its last store went to this output.
    if (n < FIRST_PSEUDO_REGISTER && ((valid_reload_regs >> n) & 1) && reload_reg_contents[n] == p
        && reload_store_insn[n] && reload_store_target[n]
        && rtx_equal_p(reload_store_target[n], out_reg))
      delete_dead_output_reload(insn, j, n);
  }
  rtx reg = rl->reload_reg_rtx;
  if (!out_reg || !reg || rtx_equal_p(out_reg, reg))
    return;
  if (out_reg->code == REG || out_reg->code == SCRATCH) {
    // Nobody reads the output, so no store is made; the note now names the reload register that
    // the insn really sets.
    if (rtx note = lookup_insn_note(insn, REG_UNUSED, out_reg)) {
      list_value(note) = reg;
      return;
    }
    if (out_reg->code == SCRATCH)
      return;
  } else if (out_reg->code == SUBREG && subreg_inner(out_reg)->code == REG) {
    // The store is left out even when no low part can be formed; only the note then stays
    // unchanged.
    if (rtx note = lookup_insn_note(insn, REG_UNUSED, subreg_inner(out_reg))) {
      if (rtx low = gen_lowpart_common(rtx_mode_of(out_reg), reg))
        list_value(note) = low;
      return;
    }
  }
  // An insn placed after a jump would not run when the jump is taken, so a jump cannot have an
  // output store.
  if (insn->code == JUMP_INSN)
    emit_abort(__LINE__, "do_output_reload");
  emit_output_reload_insns(chain, rl, j);
}

/* The output store should be left out: the insn clobbers the output
   register and only reads it in its source. */
static bool store_not_needed_p(rtx insn, const reload_record *rl, rtx old)
{
  if (!flag_expensive_optimizations || old->code != REG)
    return false;
  rtx set = single_set_of(insn);
  // If single_set_of finds no single set, the store is kept.
  return set && !rtx_equal_p(old, set_dest(set)) && rtx_mentioned_in_p(old, set_src(set))
         && regno_clobbered_in_insn_p(reg_number(old), insn, (machine_mode) rl->reload_mode, 0);
}

/* Remembered values that the store insns from FIRST overwrite are
   forgotten; the insns that store the reload register are noted. */
static void note_output_stores(rtx insn, const reload_record *rl, rtx first, int j)
{
  rtx reg = rl->reload_reg_rtx;
  for (rtx p = first; p; p = insn_next(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    // These stores change registers whose values may be remembered from earlier reloads, so those
    // records go before new ones are made.
    for_each_store(insn_pattern(p), forget_stored_reload_values, nullptr);
    if (!rtx_mentioned_in_p(reg, insn_pattern(p)) || reg->code != REG)
      continue;
    int h = reg_number(reg);
    rtx set = single_set_of(insn);
    // The insn itself copies the reload register, but no hard register was noted for this reload.
    // It is noted now, together with whether it dies here.
    if (reload_hard_regno[j] < 0 && set && set_src(set) == reg && h < FIRST_PSEUDO_REGISTER) {
      reload_hard_regno[j] = h;
      output_reload_regs |= (hard_reg_set) 1 << h;
      if (lookup_regno_note(insn, REG_DEAD, h))
        reload_regs_dying_here |= (hard_reg_set) 1 << h;
    }
    // When several insns mention the register, the last one walked is the one remembered.
    if (h < FIRST_PSEUDO_REGISTER)
      new_reload_store_insn[h] = p;
  }
}

void emit_output_reload_insns(insn_chain *chain, reload_record *rl, int j)
{
  rtx insn = chain->insn;
  rtx reloadreg = rl->reload_reg_rtx;
  rtx old = rl->reload_out;
  machine_mode mode = rtx_mode_of(old);
  int op = operand_slot(rl->opnum);
  // A RELOAD_OTHER output begins an empty sequence, and the older stores are appended to it below;
  // other types extend their list at its end.
  if (rl->type == RELOAD_OTHER)
    begin_sequence();
  else
    begin_sequence_from_insns(pending_output[op]);
  rtx before = current_last_insn();
  // VOIDmode means the output is a constant. Only an asm written by the user can cause that, so
  // other insns abort.
  if (mode == VOIDmode) {
    if (asm_operand_count(insn_pattern(insn)) < 0)
      abort_with_insn("VOIDmode on an output", insn, "reload1", __LINE__,
                      "emit_output_reload_insns");
    report_asm_error(insn, "output operand is constant in `asm'");
    // After the error the reload register is made its own destination, so that the rest of the
    // pass can go on.
    mode = DImode;
    old = reg_rtx_for_regno(DImode, reg_number(reloadreg));
  }
  if (rtx_mode_of(reloadreg) != mode)
    reloadreg = reg_rtx_for_regno(mode, reg_number(reloadreg));
  if (!store_not_needed_p(insn, rl, old))
    gen_reload_move(old, reloadreg, rl->opnum, rl->type);
  rtx made = before ? insn_next(before) : current_first_insn();
  // This must run before the older RELOAD_OTHER stores are appended, or the walk would cover them
  // again.
  note_output_stores(insn, rl, made, j);
  /* Only the new stores get the insn's region note (the list's earlier
     insns have theirs). */
  if (flag_non_call_exceptions && made)
    copy_eh_region_notes(insn, made);
  if (rl->type == RELOAD_OTHER) {
    emit_insn_chain_at_end(pending_other_output[op]);
    pending_other_output[op] = current_first_insn();
  } else
    pending_output[op] = current_first_insn();
  finish_sequence();
}

static void clear_pending_lists(void)
{
  pending_other_addr = pending_other_input = pending_opaddr_addr = pending_operand_addr = nullptr;
  // link_pending_lists uses the same bound, so slots above it are neither cleared here nor linked
  // there.
  for (int op = 0; op < reload_operand_count && op < MAX_RECOG_OPERANDS; op++) {
    pending_inpaddr_addr[op] = pending_input_addr[op] = pending_input[op] = nullptr;
    pending_outaddr_addr[op] = pending_output_addr[op] = pending_output[op] = nullptr;
    pending_other_output[op] = nullptr;
  }
}

/* The pending lists are linked around INSN: the address loads and input
   loads before it, operand by operand; the output groups after it. */
static void link_pending_lists(rtx insn)
{
  int ops = reload_operand_count < MAX_RECOG_OPERANDS ? reload_operand_count : MAX_RECOG_OPERANDS;
  // These loads come first so that the lists after them can use the registers they set.
  emit_insn_chain_preceding(pending_other_addr, insn);
  emit_insn_chain_preceding(pending_other_input, insn);
  for (int op = 0; op < ops; op++) {
    // Within an operand each list may use the results of the one before: the address of the
    // address, then the address, then the value.
    emit_insn_chain_preceding(pending_inpaddr_addr[op], insn);
    emit_insn_chain_preceding(pending_input_addr[op], insn);
    emit_insn_chain_preceding(pending_input[op], insn);
  }
  emit_insn_chain_preceding(pending_opaddr_addr, insn);
  emit_insn_chain_preceding(pending_operand_addr, insn);
  for (int op = 0; op < ops; op++) {
    // X carries the end of what was inserted, which keeps an operand's groups in order. Every
    // operand starts again right after INSN, so with two operands the outputs of operand 1 come
    // before those of operand 0.
    rtx x = emit_insns_after(pending_outaddr_addr[op], insn);
    x = emit_insns_after(pending_output_addr[op], x);
    x = emit_insns_after(pending_output[op], x);
    emit_insns_after(pending_other_output[op], x);
  }
}

void emit_insn_reloads(insn_chain *chain)
{
  rtx insn = chain->insn;
  reload_regs_dying_here = 0;
  clear_pending_lists();
  if (dump_stream) {
    fprintf(dump_stream, "\nReloads for insn # %d\n", insn_uid(insn));
    print_reloads(dump_stream);
  }
  for (int j = 0; j < reload_count; j++) {
    reload_record *rl = &reload_records[j];
    // The record from an earlier insn is dropped, so an entry found afterwards comes from a store
    // made for this one.
    if (hard_reg_p(rl->reload_reg_rtx))
      new_reload_store_insn[reg_number(rl->reload_reg_rtx)] = nullptr;
    handle_input_reload(chain, rl, j);
    do_output_reload(chain, rl, j);
  }
  // Linking waits until every reload is handled. Until then the insn before INSN is still the
  // function's own, which feed_previous_insn relies on, and not a new load.
  link_pending_lists(insn);
  // This comes last because the store insns of this insn's reloads are known only now.
  record_reload_reg_contents(chain);
}
