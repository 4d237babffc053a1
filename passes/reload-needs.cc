/* passes/reload-needs.cc: the needs pass, which finds the reloads of every
   insn without changing it and keeps them for spilling, and the final
   walk, which emits the reloads and tracks reload-register contents. */
#include "passes/reload-internal.h"
#include "base/base.h"

#include <climits>

insn_chain *reload_needing_chain;
int elimination_needed;
int operand_change_needed;
char *reload_insn_mark;
rtx *remembered_reload_reg;
char *has_output_reload;
int has_output_reload_low = INT_MAX, has_output_reload_high = -1;
hard_reg_set output_reload_regs;
hard_reg_set valid_reload_regs;
rtx spill_reg_value[FIRST_PSEUDO_REGISTER];
rtx reload_store_insn[FIRST_PSEUDO_REGISTER];
int tracked_reload_values;

static const uint8_t need_flags =
    insn_chain_needs_reload | insn_chain_needs_operand_change | insn_chain_needs_elimination;

static bool elimination_active(void)
{
  return eliminable_pair_count != 0 || eliminable_invariant_count != 0;
}

/* INSN only sets a pseudo without a hard register to its constant
   equivalent; the pass deletes such insns at its end. */
static bool sets_constant_equivalent_p(rtx insn)
{
  rtx set = single_set_of(insn);
  if (!set || set_dest(set)->code != REG || !pseudo_equiv_constant)
    return false;
  int regno = reg_number(set_dest(set));
  return regno >= FIRST_PSEUDO_REGISTER && regno < reload_register_count
         && reload_pseudo_hard_reg(regno) < 0 && pseudo_equiv_constant[regno];
}

/* (set (reg P) (reg P)) of one pseudo rtx. */
static bool pseudo_self_move_p(rtx insn)
{
  rtx set = single_set_of(insn);
  return set && set_dest(set) == set_src(set) && set_dest(set)->code == REG
         && reg_number(set_dest(set)) >= FIRST_PSEUDO_REGISTER;
}

/* Takes E out of the chain and keeps it for reuse. */
static void unlink_chain_entry(insn_chain *e)
{
  if (e->prev)
    e->prev->next = e->next;
  else
    insn_chain_head = e->next;
  if (e->next)
    e->next->prev = e->prev;
  e->next = free_insn_chain_entries;
  free_insn_chain_entries = e;
}

/* record_label_offsets (INSN, INSN, 0) for the insn of E: for an insn
   other than a jump, the labels of its REG_LABEL notes.  Their notes are
   walked only when build_insn_chain flagged the entry for one: before
   the final walk no such note is added (find_reloads adds one only when
   it replaces, and a caller-save insn has no notes), and the walk would
   wait on a note that nothing else in the pass reads.  The checking
   build walks anyway and aborts on a note of an entry not flagged. */
static void record_insn_label_offsets(insn_chain *e)
{
  rtx insn = e->insn;
  if (insn->code == CODE_LABEL || insn->code == JUMP_INSN) {
    record_label_offsets(insn, insn, 0);
    return;
  }
  if (insn->code != INSN && insn->code != CALL_INSN)
    return;
  bool flagged = (e->flags & insn_chain_label_notes) != 0;
#if !ZORB_CHECKING
  if (!flagged)
    return;
#endif
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_LABEL) {
      if (!flagged)
        abort_with_location("reload1", __LINE__, "find_all_reload_needs");
      record_label_offsets(list_value(note), insn, 1);
    }
}

/* The needs of one real insn; false when E was deleted from the chain. */
static bool find_insn_needs(insn_chain *e, int global)
{
  rtx insn = e->insn;
  rtx pattern = insn_pattern(insn);
  int icode = insn_icode(insn);
  rtx notes = insn_reg_notes(insn);
  int did = elimination_active() ? eliminate_insn_for_needs(insn) : 0;
  rtx eliminated = insn_pattern(insn);
  int rewrites = reload_address_rewrites;
  int changed = find_reloads(insn, 0, indirect_address_depth, global, spill_reg_index);
  if (did
      && (insn_pattern(insn) != eliminated || find_reloads_exchanged_operands()
          || reload_address_rewrites != rewrites))
    forget_insn_elimination(insn);
  else if (did && reload_count == 0 && !changed && find_reloads_final_walk_idle())
    note_idle_insn_elimination(insn);
  if (flag_expensive_optimizations && reload_count > 1 && pseudo_self_move_p(insn)) {
    delete_insn(insn);
    unlink_chain_entry(e);
    return false;
  }
  if (eliminable_pair_count)
    record_insn_elimination_offsets();
  if (did)
    e->flags |= insn_chain_needs_elimination;
  if (reload_count > 0)
    e->flags |= insn_chain_needs_reload;
  if (changed)
    e->flags |= insn_chain_needs_operand_change;
  if (did) {
    /* Elimination here is only tentative; but an asm that find_reloads
       turned into a USE after reporting it stays disabled, or the final
       walk would report it a second time. */
    release_reload_obstack_to(reload_insn_mark);
    if (!(insn_pattern(insn)->code == USE && pattern->code != USE))
      insn_pattern(insn) = pattern;
    insn_icode(insn) = icode;
    insn_reg_notes(insn) = notes;
    elimination_needed = 1;
  }
  operand_change_needed |= changed;
  return true;
}

/* The insns of a long function lie apart in memory, and the walk would
   wait for each: the insn after NEXT is fetched, and the pattern of
   NEXT's insn (fetched one step before), while this one is worked on. */
static void prefetch_chain_ahead(insn_chain *next)
{
  if (!next)
    return;
  if (next->next)
    __builtin_prefetch(next->next->insn);
  rtx insn = next->insn;
  if (rtl_insn_code_p(insn))
    __builtin_prefetch(insn_pattern(insn));
}

void find_all_reload_needs(int global)
{
  insn_chain **tail = &reload_needing_chain;
  elimination_needed = 0;
  reload_insn_mark = reload_obstack_top();
  start_recognition_memo();
  insn_chain *next;
  for (insn_chain *e = insn_chain_head; e; e = next) {
    next = e->next;
    prefetch_chain_ahead(next);
    rtx insn = e->insn;
    e->saved_reload_count = 0;
    e->flags &= (uint8_t) ~need_flags;
    record_insn_label_offsets(e);
    if (!rtl_insn_code_p(insn) || sets_constant_equivalent_p(insn))
      continue;
    if (!find_insn_needs(e, global))
      continue;
    if (reload_count) {
      save_insn_reloads(e);
      *tail = e;
      tail = &e->next_needing_reload;
    }
  }
  *tail = nullptr;
}

void save_insn_reloads(insn_chain *chain)
{
  size_t bytes = sizeof(reload_record) * (size_t) reload_count;
  chain->saved_reload_count = (int16_t) reload_count;
  chain->saved_reloads = obstack_alloc(&reload_obstack, bytes);
  memcpy(chain->saved_reloads, reload_records, bytes);
  reload_insn_mark = reload_obstack_top();
}

/* ---- The final walk ---- */

/* Reload insns made for the asm INSN (between BEFORE and AFTER) that no
   pattern or strict constraint accepts are reported and deleted. */
static void check_asm_reload_insns(rtx insn, rtx before, rtx after)
{
  rtx p = before ? insn_next(before) : current_first_insn();
  while (p && p != after) {
    rtx next = insn_next(p);
    if (p != insn && rtl_insn_code_p(p) && insn_pattern(p)->code != USE) {
      bool bad = cached_insn_code(p) < 0;
      if (!bad) {
        extract_insn(p);
        bad = !check_operand_constraints(1);
      }
      if (bad) {
        report_asm_error(insn, "`asm' operand requires impossible reload");
        delete_insn(p);
      }
    }
    p = next;
  }
}

static void forget_values_stored_by(rtx insn, rtx pattern, rtx old_next)
{
  /* No register is known to hold a value and no store is remembered
     (until the first reloads of the walk, and after every label once the
     stores are forgotten or deleted): the walk would clear nothing.  The
     checking build walks anyway and aborts when something went. */
  bool idle = tracked_reload_values == 0 && valid_reload_regs == 0;
#if !ZORB_CHECKING
  if (idle)
    return;
#endif
  for_each_store(pattern, forget_stored_reload_values, nullptr);
  for (rtx p = insn_next(insn); p && p != old_next; p = insn_next(p))
    if (p->code == INSN && insn_pattern(p)->code == CLOBBER)
      for_each_store(insn_pattern(p), forget_stored_reload_values, nullptr);
#if ZORB_CHECKING
  if (idle && (tracked_reload_values != 0 || valid_reload_regs != 0))
    abort_with_location("reload1", __LINE__, "reload_as_needed");
#endif
}

#if ZORB_CHECKING
/* tracked_reload_values counts at least the entries that are not null. */
static void check_tracked_reload_values(void)
{
  int count = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    count += reload_store_insn[r] != nullptr;
  for (int r = 0; r < reload_register_count; r++)
    count += remembered_reload_reg[r] != nullptr;
  if (count > tracked_reload_values)
    abort_with_location("reload1", __LINE__, "reload_as_needed");
}
#endif

/* (use (mem ...)) or (clobber (mem ...)): the final walk eliminates in
   its address whatever E needs. */
static bool mem_use_or_clobber_p(rtx pattern)
{
  return (pattern->code == USE || pattern->code == CLOBBER) && rtx_op(pattern, 0)->code == MEM;
}

#if ZORB_CHECKING
/* find_reloads on an insn the needs pass found idle: no reloads, and the
   insn, its notes and its neighbours as they were. */
static void check_idle_find_reloads(rtx insn, int global)
{
  rtx pattern = insn_pattern(insn), copy = copy_rtx(pattern);
  rtx notes = insn_reg_notes(insn), prev = insn_prev(insn), next = insn_next(insn);
  int code = insn_icode(insn);
  find_reloads(insn, 1, indirect_address_depth, global, spill_reg_index);
  if (reload_count != 0 || insn_pattern(insn) != pattern || !rtx_equal_p(pattern, copy)
      || insn_reg_notes(insn) != notes || insn_prev(insn) != prev || insn_next(insn) != next
      || insn_icode(insn) != code)
    abort_with_location("reload1", __LINE__, "reload_as_needed");
}
#endif

/* Eliminates, finds and emits the reloads of the insn of E for good;
   false when the insn turned into a note (nothing more to do). */
static bool reload_insn_for_good(insn_chain *e, int global, rtx old_next)
{
  rtx insn = e->insn;
  rtx pattern = insn_pattern(insn);
  if (mem_use_or_clobber_p(pattern)) {
    rtx mem = rtx_op(pattern, 0);
    mem_address(mem) = eliminate_regs(mem_address(mem), rtx_mode_of(mem), nullptr);
  }
  bool eliminate = (e->flags & insn_chain_needs_elimination) != 0;
  bool idle = false;
  if (elimination_active() && eliminate) {
    if (reuse_insn_elimination(insn, &idle))
      pattern = insn_pattern(insn);
    else
      eliminate_regs_in_insn(insn, 1);
    if (insn->code == NOTE) {
      record_insn_elimination_offsets();
      return false;
    }
  }
  /* The needs pass's find_reloads on the very pattern found nothing that
     replacement would do: with the same homes and spills, neither would
     this one (the checking build looks). */
  idle = idle && !(e->flags & (insn_chain_needs_reload | insn_chain_needs_operand_change))
         && !pairs_off_entry_offset;
  if (!(e->flags & need_flags)) {
    reload_count = 0;
  } else if (idle) {
    reload_count = 0;
#if ZORB_CHECKING
    check_idle_find_reloads(insn, global);
#endif
  } else {
    int high = has_output_reload_high < reload_register_count - 1
                   ? has_output_reload_high : reload_register_count - 1;
    if (has_output_reload_low <= high)
      memset(has_output_reload + has_output_reload_low, 0,
             (size_t) (high - has_output_reload_low + 1));
    has_output_reload_low = INT_MAX;
    has_output_reload_high = -1;
    output_reload_regs = 0;
    find_reloads(insn, 1, indirect_address_depth, global, spill_reg_index);
  }
  if (reload_count > 0) {
    rtx before = insn_prev(insn), after = insn_next(insn);
    choose_reload_regs(e);
    merge_same_value_reloads(insn);
    emit_insn_reloads(e);
    subst_reloads(insn);
    if (asm_operand_count(insn_pattern(insn)) >= 0)
      check_asm_reload_insns(insn, before, after);
  }
  if (eliminable_pair_count && eliminate)
    record_insn_elimination_offsets();
  forget_values_stored_by(insn, pattern, old_next);
  return true;
}

void reload_insns_as_needed(int global)
{
  memset(spill_reg_value, 0, sizeof spill_reg_value);
  memset(reload_store_insn, 0, sizeof reload_store_insn);
  size_t count = (size_t) (reload_register_count > 0 ? reload_register_count : 1);
  remembered_reload_reg = (rtx *) calloc_or_exit(count, sizeof(rtx));
  has_output_reload = (char *) calloc_or_exit(count, 1);
  has_output_reload_low = INT_MAX;
  has_output_reload_high = -1;
  valid_reload_regs = 0;
  tracked_reload_values = 0;
  reset_elimination_offsets();
  insn_chain *last_needing = reload_needing_chain;
  while (last_needing && last_needing->next_needing_reload)
    last_needing = last_needing->next_needing_reload;
  start_pseudo_naming_record(current_first_insn(), last_needing ? last_needing->insn : nullptr);
  /* Without an insn needing reloads the record is off from the start and
     the naming calls of each insn would do nothing. */
  bool naming = last_needing != nullptr;
  for (insn_chain *e = insn_chain_head; e; e = e->next) {
    rtx insn = e->insn;
    rtx old_next = insn_next(insn);
    if (insn->code == CODE_LABEL) {
      load_label_offsets(insn);
    } else if (rtl_insn_code_p(insn)) {
      if (naming)
        begin_insn_naming(insn);
      rtx old_prev = insn_prev(insn);
      bool reloaded = reload_insn_for_good(e, global, old_next);
      /* Elimination puts no pseudo into an insn (a pseudo's constant
         equivalent is an invariant): only reloads, the operands put in
         place of others (a pseudo's home addressed through another) and
         the insns made around it can name pseudos anew. */
      bool changed = !reloaded || reload_count > 0 || (e->flags & insn_chain_needs_operand_change)
                     || insn_prev(insn) != old_prev || insn_next(insn) != old_next;
      if (naming)
        end_insn_naming(insn, changed);
    }
    /* After a label no reload register is trusted to hold its value; a
       call clobbers the call-used ones (an insn that turned into a note
       does neither). */
    if (insn->code == CODE_LABEL)
      valid_reload_regs = 0;
    else if (insn->code == CALL_INSN)
      valid_reload_regs &= ~call_used_register_set;
    /* Only the choice of this insn's reload registers reads its sets:
       they go now, while the entry is at hand, instead of in a walk of
       their own at the end of reload. */
    release_entry_live_across(e);
    bitmap_make_empty(e->died_or_set);
  }
  end_pseudo_naming_record();
#if ZORB_CHECKING
  check_tracked_reload_values();
#endif
  free(remembered_reload_reg);
  free(has_output_reload);
  remembered_reload_reg = nullptr;
  has_output_reload = nullptr;
}

static bool kept_as_output_reload_reg(int r)
{
  return reload_count != 0 && ((output_reload_regs >> r) & 1);
}

void forget_stored_reload_values(rtx x, rtx, void *)
{
  int offset = 0;
  while (x->code == SUBREG) {
    rtx inner = subreg_inner(x);
    /* Only a hard register's SUBREG names another register; a pseudo's
       SUBREG changes the pseudo itself. */
    if (inner->code == REG && reg_number(inner) < FIRST_PSEUDO_REGISTER)
      offset += subreg_regno_offset(reg_number(inner), rtx_mode_of(inner), subreg_byte(x),
                                    rtx_mode_of(x));
    x = inner;
  }
  if (x->code != REG)
    return;
  int r = reg_number(x) + offset;
  int n = 1;
  if (r < FIRST_PSEUDO_REGISTER) {
    n = reload_nregs(r, rtx_mode_of(x));
    for (int i = 0; i < n && r + i < FIRST_PSEUDO_REGISTER; i++)
      if (!kept_as_output_reload_reg(r + i)) {
        valid_reload_regs &= ~((hard_reg_set) 1 << (r + i));
        set_reload_store_insn(r + i, nullptr);
      }
  }
  if (!remembered_reload_reg)
    return;
  for (int i = n - 1; i >= 0; i--) {
    int k = r + i;
    if (k >= reload_register_count)
      continue;
    if (!(reload_count != 0 && has_output_reload[k]))
      set_remembered_reload_reg(k, nullptr);
  }
}
