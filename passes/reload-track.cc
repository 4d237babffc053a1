/* passes/reload-track.cc: what the reload registers hold after each insn
   of the final reload walk, for inheritance by later insns, and the
   deletion of output stores that later reuse made useless. */
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

#include <vector>

// Records which value each reload register holds after an insn, and uses those records to delete
// stores that inheritance made useless. record_reload_reg_contents takes the reloads of one insn
// in reload_sequence order and updates two views that must agree: reload_reg_contents maps a
// reload register to its value, remembered_reload_reg maps a value to its reload register. It also
// notes the insn that stored an output. delete_dead_output_reload later starts from that store,
// checks that inheritance covers the remaining uses, and removes the store with the insns that
// only fed its address.
int reload_reg_contents[FIRST_PSEUDO_REGISTER];
rtx reload_reg_load_insn[FIRST_PSEUDO_REGISTER];
rtx reload_store_target[FIRST_PSEUDO_REGISTER];
rtx new_reload_store_insn[FIRST_PSEUDO_REGISTER];
hard_reg_set dead_reload_values;
hard_reg_set reload_regs_dying_here;

static hard_reg_set bit(int regno)
{
  return (hard_reg_set) 1 << regno;
}

static int regs_for(int regno, machine_mode mode)
{
  return ix86_hard_regno_nregs(regno, mode);
}

static rtx strip_subregs(rtx x)
{
  while (x && x->code == SUBREG)
    x = subreg_inner(x);
  return x;
}

static bool pseudo_reg_p(rtx x)
{
  return x && x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

/* Register N (NN registers) now has a copy in reload register R (NR
   registers). */
static void remember_copy(int n, int nn, rtx r, int nr)
{
  set_remembered_reload_reg(n, r);
  if (n >= FIRST_PSEUDO_REGISTER)
    return;
  // A pseudo has one entry for its whole value, but a hard register needs one per register. If
  // hard register 2 takes two registers and is copied to 4 and 5, register 3 is remembered in 5.
  // When the counts differ there is no such pairing, so the later entries are cleared.
  for (int k = 1; k < nn; k++) {
    int h = reg_number(r) + k;
    set_remembered_reload_reg(n + k,
                              nr == nn ? reg_rtx_for_regno(register_raw_mode[h], h) : nullptr);
  }
}

/* Reload registers I .. I + NR - 1 hold register N (NN registers) after
   INSN. */
static void hold_value(int i, int nr, int n, int nn, rtx insn)
{
  for (int k = 0; k < nr; k++) {
    dead_reload_values &= ~bit(i + k);
    // Hard registers match one to one when the counts agree: value 2 held in 4 and 5 records 2 and
    // 3. For a pseudo, or with unequal counts, each reload register records N itself.
    reload_reg_contents[i + k] = n >= FIRST_PSEUDO_REGISTER || nr != nn ? n : n + k;
    reload_reg_load_insn[i + k] = insn;
    valid_reload_regs |= bit(i + k);
  }
}

static int copy_regs(int n, rtx r)
{
  // A pseudo counts as one because it is remembered under a single number; a hard register is
  // measured in the mode of the reload register.
  return n >= FIRST_PSEUDO_REGISTER ? 1 : regs_for(n, rtx_mode_of(r));
}

/* A value loaded afresh: the earlier store of it must stay. */
static void note_fresh_load(int r)
{
  reload_record *rl = &reload_records[r];
  if (!rl->reload_in_reg || inherit_flag[r] || override_input[r])
    return;
  rtx v = rl->reload_in_reg->code == SUBREG ? subreg_inner(rl->reload_in_reg) : rl->reload_in_reg;
  if (!pseudo_reg_p(v) || has_output_reload[reg_number(v)])
    return;
  rtx held = remembered_reload_reg[reg_number(v)];
  // The entry counts only if the register still holds the pseudo. Dropping its store record makes
  // delete_dead_output_reload return early for that register, so the store in memory that this
  // load read is kept.
  if (held && reload_reg_contents[reg_number(held)] == reg_number(v))
    set_reload_store_insn(reg_number(held), nullptr);
}

static bool input_copy_p(reload_record *rl, rtx insn)
{
  if (rl->reload_out_reg || !rl->reload_in)
    return false;
  // The register remains a copy of its source only if no output reload of the same insn changes
  // the source and the insn itself does not set the reload register.
  bool in_ok = pseudo_reg_p(rl->reload_in) && !has_output_reload[reg_number(rl->reload_in)];
  bool in_reg_ok = rl->reload_in_reg && rl->reload_in_reg->code == REG
                   && !has_output_reload[reg_number(rl->reload_in_reg)];
  return (in_ok || in_reg_ok) && !reg_set_by_insn_p(rl->reload_reg_rtx, insn);
}

/* Reload R's register I (NR registers) survives the insn. */
static void record_surviving_reload(int r, int i, int nr, rtx insn)
{
  reload_record *rl = &reload_records[r];
  rtx reg = rl->reload_reg_rtx;
  // Validity is dropped first and restored by hold_value, so a return before that leaves these
  // registers marked as not inheritable.
  for (int k = 0; k < nr; k++)
    valid_reload_regs &= ~bit(i + k);
  rtx out = rl->reload_out && rl->reload_out->code == REG ? rl->reload_out
            : rl->reload_out_reg && rl->reload_out_reg->code == REG ? rl->reload_out_reg
                                                                    : nullptr;
  if (rl->reload_out && out) {
    int n = reg_number(out), nn = copy_regs(n, reg);
    set_reload_store_insn(i, new_reload_store_insn[i]);
    reload_store_target[i] = out;
    remember_copy(n, nn, reg, nr);
    hold_value(i, nr, n, nn, insn);
    return;
  }
  if (!input_copy_p(rl, insn))
    return;
  rtx source = pseudo_reg_p(rl->reload_in) ? rl->reload_in
               : rl->reload_in_reg->code == REG ? rl->reload_in_reg
                                                : rtx_op(rl->reload_in_reg, 0);
  int n = reg_number(source), nn = copy_regs(n, reg);
  remember_copy(n, nn, reg, nr);
  bool auto_inc = rl->reload_out && !rl->reload_out_reg;
  // An inherited value keeps the record of the store it came from. A fresh load, or an output with
  // no register to name, has no earlier store that could be deleted in its favour.
  if (!inherit_flag[r] || auto_inc)
    set_reload_store_insn(i, nullptr);
  hold_value(i, nr, n, nn, insn);
}

/* The register that stored an output reload that got no spill register,
   and the insn that stored it; null when unknown. */
static rtx output_source(int r, rtx insn, rtx *store)
{
  reload_record *rl = &reload_records[r];
  *store = nullptr;
  if (rl->reload_reg_rtx) {
    if (rl->reload_reg_rtx->code == REG && reg_number(rl->reload_reg_rtx) < FIRST_PSEUDO_REGISTER)
      *store = new_reload_store_insn[reg_number(rl->reload_reg_rtx)];
    return rl->reload_reg_rtx;
  }
  // Without a reload register, the value can be traced only if the insn's single set writes this
  // very output rtx. If its source was the input of another reload, that reload's register is what
  // the insn really stores from.
  rtx set = single_set_of(insn);
  if (!set || set_dest(set) != rl->reload_out)
    return nullptr;
  rtx s = set_src(set);
  *store = insn;
  for (int k = 0; k < reload_count; k++)
    if (reload_records[k].reload_in == s)
      return reload_records[k].reload_reg_rtx;
  return s;
}

/* An output that went to a register which is no spill register. */
static void record_unspilled_output(int r, rtx insn)
{
  reload_record *rl = &reload_records[r];
  rtx out = rl->reload_out->code == REG ? rl->reload_out : rl->reload_out_reg;
  int n = reg_number(out);
  if (n < FIRST_PSEUDO_REGISTER) {
    int count = regs_for(n, rtx_mode_of(rl->reload_out));
    for (int k = 0; k < count; k++)
      set_remembered_reload_reg(n + k, nullptr);
    return;
  }
  // The old copy is forgotten before the source is looked up, so a failed lookup leaves no stale
  // entry behind.
  set_remembered_reload_reg(n, nullptr);
  rtx store;
  rtx s = output_source(r, insn, &store);
  if (!s || s->code != REG || reg_number(s) >= FIRST_PSEUDO_REGISTER)
    return;
  int sr = reg_number(s), nr = regs_for(sr, (machine_mode) rl->reload_mode);
  // The death may be noted on the insn itself or on the separate store emitted for it, so both are
  // searched.
  rtx note = lookup_regno_note(insn, REG_DEAD, sr);
  if (!note && store)
    note = lookup_regno_note(store, REG_DEAD, sr);
  for (int k = 0; k < nr; k++) {
    set_reload_store_insn(sr + k, store);
    reload_store_target[sr + k] = out;
    reload_reg_contents[sr + k] = n;
    reload_reg_load_insn[sr + k] = store;
    dead_reload_values &= ~bit(sr + k);
    valid_reload_regs |= bit(sr + k);
    output_reload_regs |= bit(sr + k);
  }
  if (note)
    reload_regs_dying_here |= bit(sr);
  else
    reload_regs_dying_here &= ~bit(sr);
  set_remembered_reload_reg(n, s);
}

static void record_one_reload(int r, rtx insn)
{
  reload_record *rl = &reload_records[r];
  int i = reload_hard_regno[r];
  note_fresh_load(r);
  if (i >= 0 && rl->reload_reg_rtx) {
    int nr = regs_for(i, rtx_mode_of(rl->reload_reg_rtx));
    int reaching = 0;
    // A value spread over several registers can be inherited only as a whole. With two registers,
    // both must reach the end of the insn to be recorded; if just one does, that one is marked
    // invalid, since it holds half a value.
    for (int k = 0; k < nr; k++)
      reaching += reload_reg_reaches_end_p(i + k, rl->opnum, rl->type) ? 1 : 0;
    if (reaching == nr)
      record_surviving_reload(r, i, nr, insn);
    else
      for (int k = 0; k < nr; k++)
        if (reload_reg_reaches_end_p(i + k, rl->opnum, rl->type))
          valid_reload_regs &= ~bit(i + k);
    return;
  }
  if (i < 0 && rl->reload_out
      && (rl->reload_out->code == REG
          || (rl->reload_out->code == MEM && rl->reload_out_reg
              && rl->reload_out_reg->code == REG)))
    record_unspilled_output(r, insn);
}

void record_reload_reg_contents(insn_chain *chain)
{
  for (int s = 0; s < reload_count; s++)
    record_one_reload(reload_sequence[s], chain->insn);
  // Merged after the loop, because recording a reload clears dead bits as it goes and would wipe
  // out marks set by an earlier one.
  dead_reload_values |= reload_regs_dying_here;
}

/* Deleting useless output stores. */

/* The uses of REG in INSN that inheritance serves; -1 when another reload
   of INSN loads REG from memory. */
static int inherited_uses(int j, rtx reg)
{
  int inherited = 0;
  for (int k = reload_count - 1; k >= 0; k--) {
    reload_record *rl = &reload_records[k];
    if (!rl->reload_in)
      continue;
    // When the input is memory or was overridden, the register it stands for is in reload_in_reg,
    // and that is what must be compared with REG.
    rtx v = rl->reload_in->code == MEM || override_input[k] ? rl->reload_in_reg : rl->reload_in;
    v = strip_subregs(v);
    if (!v || !rtx_equal_p(v, reg))
      continue;
    if (k != j && !inherit_flag[k] && !override_input[k])
      return -1;
    // A reload that both reads and writes REG accounts for two mentions in the insn, so it adds 2.
    inherited++;
    rtx out = strip_subregs(rl->reload_out_reg);
    if (out && rtx_equal_p(out, reg))
      inherited++;
  }
  return inherited;
}

/* No label, jump or unaccounted use of REG between STORE and INSN. */
static bool store_unused_until(rtx store, rtx insn, rtx reg, int occurrences, int inherited)
{
  for (rtx i1 = insn_next(store); i1 && i1 != insn; i1 = insn_next(i1)) {
    if (i1->code == CODE_LABEL || i1->code == JUMP_INSN)
      return false;
    if ((i1->code == INSN || i1->code == CALL_INSN) && rtx_mentioned_in_p(reg, insn_pattern(i1))) {
      // USE insns directly before INSN do not block the deletion, but each one naming REG needs an
      // inherited use to cover it. With 1 occurrence and 2 inherited uses, one such USE still
      // passes and a second does not. Any other insn in between makes the last test fail.
      while (i1 && i1->code == INSN && insn_pattern(i1)->code == USE) {
        occurrences += rtx_equal_p(reg, rtx_op(insn_pattern(i1), 0)) ? 1 : 0;
        i1 = insn_next(i1);
      }
      return occurrences <= inherited && i1 == insn;
    }
  }
  return true;
}

static void delete_store(rtx store, rtx insn)
{
  // The feeding insns are found by reading the store's pattern and walking from its place in the
  // chain, so this must come before the store is deleted.
  delete_feeding_reloads(store, insn);
  delete_insn(store);
}

/* REG is set once and dies in INSN: every store into it before INSN goes,
   and it lives in reload J's register; a remaining use keeps all but
   STORE.  Both searches back end where no insn before names REG. */
static void delete_all_stores_into(rtx store, rtx insn, int j, rtx reg)
{
  int regno = reg_number(reg);
  // This first walk changes nothing until it knows the answer. Another insn that names REG means
  // the pseudo still needs its place, so STORE alone is deleted and the pseudo is not given a new
  // home.
  for (rtx i2 = insn_prev(insn); i2 && !pseudo_unnamed_up_to_p(regno, i2); i2 = insn_prev(i2)) {
    rtx set = single_set_of(i2);
    if (set && set_dest(set) == reg)
      continue;
    if (i2->code == CODE_LABEL || i2->code == JUMP_INSN)
      break;
    if ((i2->code == INSN || i2->code == CALL_INSN) && rtx_mentioned_in_p(reg, insn_pattern(i2))) {
      delete_store(store, insn);
      return;
    }
  }
  // Stores are collected before any is deleted, so the walk does not follow links that a deletion
  // changes. The later test skips a store that went as a side effect of deleting another.
  std::vector<rtx> stores;
  for (rtx i2 = insn_prev(insn); i2 && !pseudo_unnamed_up_to_p(regno, i2); i2 = insn_prev(i2)) {
    rtx set = single_set_of(i2);
    if (set && set_dest(set) == reg)
      stores.push_back(i2);
    if (i2->code == CODE_LABEL || i2->code == JUMP_INSN)
      break;
  }
  for (rtx s : stores)
    if (!insn_deleted_p(s))
      delete_store(s, insn);
  assigned_hard_reg[regno] = (int16_t) reg_number(reload_records[j].reload_reg_rtx);
  assign_pseudo_home(regno, -1);
}

static bool set_once_dies_here_p(rtx insn, int j, rtx reg)
{
  reload_record *rl = &reload_records[j];
  if (rl->reload_out == rl->reload_in || reg->code != REG)
    return false;
  reg_info_record *info = reg_info((uint64_t) reg_number(reg));
  return info->set_count == 1 && info->death_count == 1 && info->block >= 0
         && lookup_regno_note(insn, REG_DEAD, reg_number(reg));
}

void delete_dead_output_reload(rtx insn, int j, int r)
{
  rtx store = reload_store_insn[r];
  rtx reg = reload_store_target[r];
  if (!store || !reg || insn_deleted_p(store))
    return;
  reg = strip_subregs(reg);
  // The insn may name the pseudo's equivalent memory instead of the pseudo. That form is counted
  // too, after register elimination, so that it matches what stands in the insn.
  rtx substed = reg->code == REG && pseudo_equiv_memory && reg_number(reg) < reload_register_count
                    ? pseudo_equiv_memory[reg_number(reg)]
                    : nullptr;
  int inherited = inherited_uses(j, reg);
  if (inherited < 0)
    return;
  int occurrences = count_rtx_occurrences(insn_pattern(insn), reg, 0);
  if (substed)
    occurrences += count_rtx_occurrences(insn_pattern(insn), eliminate_regs(substed, VOIDmode, nullptr), 0);
  // Each mention must be served by inheritance. Two mentions with one inherited use means one
  // still reads the stored value, and the store stays.
  if (occurrences > inherited || !store_unused_until(store, insn, reg, occurrences, inherited))
    return;
  // The records are cleared before the deletion, so no later lookup finds a deleted store.
  int count = regs_for(r, rtx_mode_of(reg));
  for (int k = 0; k < count && r + k < FIRST_PSEUDO_REGISTER; k++) {
    set_reload_store_insn(r + k, nullptr);
    reload_store_target[r + k] = nullptr;
  }
  if (set_once_dies_here_p(insn, j, reg))
    delete_all_stores_into(store, insn, j, reg);
  else
    delete_store(store, insn);
}

/* The increment and decrement an auto-increment reload put around DEAD. */
static void delete_increment_pair(rtx dead)
{
  rtx prev = insn_prev(dead), next = insn_next(dead);
  if (!prev || !next)
    return;
  rtx set = single_set_of(next), set2 = single_set_of(prev);
  if (!set || !set2 || set_src(set)->code != PLUS || set_src(set2)->code != PLUS
      || rtx_op(set_src(set), 1)->code != CONST_INT || rtx_op(set_src(set2), 1)->code != CONST_INT)
    return;
  // Both neighbours must add a constant to the same register in place and cancel out, such as +4
  // before and -4 after; anything else is left alone.
  rtx dst = set_dest(set);
  if (!rtx_equal_p(dst, set_dest(set2)) || !rtx_equal_p(dst, rtx_op(set_src(set), 0))
      || !rtx_equal_p(dst, rtx_op(set_src(set2), 0))
      || const_int_value(rtx_op(set_src(set), 1)) != -const_int_value(rtx_op(set_src(set2), 1)))
    return;
  delete_insn_and_dependents(prev);
  delete_insn_and_dependents(next);
}

void delete_feeding_reloads(rtx dead, rtx current)
{
  rtx set = single_set_of(dead);
  if (set && set_dest(set)->code == MEM)
    delete_feeding_reloads_in(dead, mem_address(set_dest(set)), current);
  delete_increment_pair(dead);
}

/* The insn before DEAD that set spill register X, when nothing between
   read it; null otherwise. */
static rtx feeding_insn(rtx dead, rtx x)
{
  for (rtx prev = insn_prev(dead); prev; prev = insn_prev(prev)) {
    if (prev->code == CODE_LABEL || prev->code == JUMP_INSN)
      return nullptr;
    if (!insn_class_p(prev))
      continue;
    // The set is tested before the read, so an insn that does both, such as adding 4 to X, counts
    // as the feeder.
    if (reg_set_by_insn_p(x, prev))
      return prev;
    if (reg_read_in_pattern_p(x, insn_pattern(prev)))
      return nullptr;
  }
  return nullptr;
}

static bool inherited_or_override_p(rtx x)
{
  for (int j = reload_count - 1; j >= 0; j--)
    if ((reload_records[j].reload_reg_rtx == x && inherit_flag[j]) || override_input[j] == x)
      return true;
  return false;
}

/* X, set by the feeding insn, may still be read after DEAD. */
static bool still_needed_after(rtx dead, rtx x, rtx current)
{
  for (rtx i2 = insn_next(dead); i2 && i2->code != CODE_LABEL; i2 = insn_next(i2)) {
    if (!insn_class_p(i2))
      continue;
    if (reg_read_in_pattern_p(x, insn_pattern(i2))) {
      // A read by a later insn needs X. A read by CURRENT needs it when the value is inherited or
      // overrides an input; otherwise X is free to go if one of CURRENT's reloads loads it anew.
      if (i2 != current || inherited_or_override_p(x))
        return true;
      for (int j = reload_count - 1; j >= 0; j--)
        if (reload_records[j].reload_in && reload_records[j].reload_reg_rtx == x)
          return false;
      return true;
    }
    if (i2->code == JUMP_INSN)
      return false;
    if (i2 == current && inherited_or_override_p(x))
      return true;
    // Tested after the read, since an insn that reads and then sets X still needs the old value.
    if (reg_set_by_insn_p(x, i2))
      return false;
  }
  return false;
}

void delete_feeding_reloads_in(rtx dead, rtx x, rtx current)
{
  // For an address made of several parts, each register inside it is handled by its own call.
  if (x->code != REG) {
    const char *format = rtx_format(x->code);
    for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
      if (format[i] == 'e' && rtx_op(x, i))
        delete_feeding_reloads_in(dead, rtx_op(x, i), current);
      else if (format[i] == 'E')
        for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
          delete_feeding_reloads_in(dead, rtx_vec_elt(x, i, j), current);
    }
    return;
  }
  int regno = reg_number(x);
  if (regno >= FIRST_PSEUDO_REGISTER || spill_reg_index[regno] < 0)
    return;
  rtx prev = feeding_insn(dead, x);
  // Insns numbered below first_reload_insn_uid existed before reload and are kept, even when they
  // set the spill register.
  if (!prev || insn_uid(prev) < first_reload_insn_uid)
    return;
  rtx set = single_set_of(prev);
  if (!set || set_dest(set)->code != REG || !rtx_equal_p(set_dest(set), x))
    return;
  if (!reg_set_by_insn_p(x, dead) && still_needed_after(dead, x, current))
    return;
  // The feeder's own inputs are followed while it is still in the chain, because the search walks
  // back from it. The register is then marked as holding nothing.
  delete_feeding_reloads_in(prev, set_src(set), current);
  reload_reg_contents[regno] = -1;
  delete_insn(prev);
}
