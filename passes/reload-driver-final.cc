/* passes/reload-driver-final.cc: the reload pass after its main loop: the
   final walk, the rewriting of the remaining pseudos into memory, the
   clean-up of notes and marks; the x87 asm clobbers, and the call
   usage lists. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "base/base.h"

static bool pseudo_has_rtx(int r)
{
  emission_state *e = current_emission_state;
  return e && r < e->regno_capacity && e->regno_reg[r];
}

/* ---- Success steps ---- */

/* Whether the final walk emptied the sets of every entry of the chain
   (its walk is the chain's last), so that its release need not. */
static bool chain_sets_emptied;

/* The insns that set up pseudo R's equivalence are no longer needed:
   every use of R now refers to the equivalent. */
static void delete_equivalence_insns(int r)
{
  rtx reg = pseudo_has_rtx(r) ? current_emission_state->regno_reg[r] : nullptr;
  for (rtx list = pseudo_equiv_init_insns[r]; list; list = list_next(list)) {
    rtx insn = list_value(list);
    if (insn->code == NOTE || insn_can_throw_locally(insn))
      continue;
    if (reg && reg_set_by_insn_p(reg, insn))
      delete_insn_and_dead_feeder(insn);
    else
      make_deleted_note(insn);
  }
}

static void drop_hard_frame_pointer_from_live_sets(void)
{
  for (int b = 0; b < n_basic_blocks; b++) {
    register_set live = basic_block_at(b)->live_at_start;
    if (live)
      bitmap_remove_bit(live, HARD_FRAME_POINTER_REGNUM);
  }
}

void finish_successful_pass(rtx, int global)
{
  if (global)
    for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
      if (elimination_table[i].enabled)
        substitute_reg_in_live_sets(elimination_table[i].source_regno,
                                    elimination_table[i].target_regno);
  for (int r = FIRST_PSEUDO_REGISTER; r < reload_register_count; r++)
    if (reload_pseudo_hard_reg(r) < 0)
      delete_equivalence_insns(r);
  if (reload_needing_chain || elimination_needed || operand_change_needed) {
    int64_t size = current_frame_size();
    reload_insns_as_needed(global);
    chain_sets_emptied = true;
    if (current_frame_size() != size)
      abort_with_location("reload1", 1112, "reload");
    if (eliminable_pair_count)
      verify_initial_elim_offsets();
  }
  if (!frame_pointer_required)
    drop_hard_frame_pointer_from_live_sets();
}

/* ---- Final steps ---- */

/* Pseudo R's REG rtx, shared by every insn and declaration, becomes a
   MEM at ADDRESS. */
static void turn_reg_into_mem(int r, rtx address)
{
  rtx reg = current_emission_state->regno_reg[r];
  if (reg->code != REG)
    return;
  reg->volatil = 0;
  reg->code = MEM;
  mem_address(reg) = address;
  mem_attrs(reg) = nullptr;
  rtx model = pseudo_equiv_memory[r];
  if (model) {
    reg->jump_flag = model->jump_flag;
    reg->unchanging = model->unchanging;
    reg->volatil = model->volatil;
    reg->in_struct = model->in_struct;
    reg->frame_related = model->frame_related;
    mem_attrs(reg) = mem_attrs(model);
  } else {
    reg->unchanging = reg->volatil = reg->in_struct = reg->frame_related = 0;
  }
}

static void rewrite_pseudo_homes(void)
{
  for (int r = FIRST_PSEUDO_REGISTER; r < reload_register_count; r++) {
    rtx address = pseudo_equiv_mem[r] ? mem_address(pseudo_equiv_mem[r]) : nullptr;
    if (pseudo_equiv_address[r])
      address = pseudo_equiv_address[r];
    if (!address)
      continue;
    if (reload_pseudo_hard_reg(r) < 0) {
      if (pseudo_has_rtx(r))
        turn_reg_into_mem(r, address);
    } else if (pseudo_equiv_mem[r]) {
      mem_address(pseudo_equiv_mem[r]) = address;
    }
  }
}

/* USEs reload made (mode QI) or with a REG_EQUAL note, and CLOBBERs of
   anything but the return-value register, go after reload. */
static bool leftover_mark_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == USE)
    return rtx_mode_of(insn) == QImode || lookup_insn_note(insn, REG_EQUAL, nullptr);
  if (pattern->code != CLOBBER)
    return false;
  rtx x = rtx_op(pattern, 0);
  return !(x->code == REG && x->integrated);
}

static bool note_dropped_after_reload_p(reg_note_kind kind)
{
  return kind == REG_DEAD || kind == REG_UNUSED || kind == REG_INC || kind == REG_RETVAL
         || kind == REG_LIBCALL;
}

static void drop_stale_notes(rtx insn)
{
  rtx *link = &insn_reg_notes(insn);
  while (*link) {
    if (note_dropped_after_reload_p(note_kind_of_list(*link)))
      *link = list_next(*link);
    else
      link = &list_next(*link);
  }
}

/* Whether the insns may hold a SUBREG at all: not while no SUBREG node
   was made since the function's record was (most functions at -O0).
   Every SUBREG they hold was made for the function by the RTL allocator
   (copies through it count), or copied by the unsharing from one they
   held already; the older RTL they share (registers, constants, the MEMs
   of static storage) holds none. */
bool reload_subregs_possible_p(void)
{
  function_record *f = current_function_record;
  return !f || subreg_nodes_made != f->subreg_nodes_at_start;
}

/* Whether INSN had a SUBREG resolved; without SUBREGs possible none is
   sought (the checking build seeks one anyway and aborts on finding it). */
static bool resolved_subregs_p(rtx insn, bool possible)
{
#if ZORB_CHECKING
  if (!possible && resolve_operand_subregs_if_any(insn))
    abort_with_location("reload1", __LINE__, "reload");
#endif
  return possible && resolve_operand_subregs_if_any(insn);
}

/* Whether clean_up_insns reads INSN's code, so that it passes over INSN
   as having no SUBREG or resolves those it has. */
static bool insn_with_code_p(rtx insn)
{
  /* Nearly every insn has its code by now: it is read without a call. */
  return insn_icode(insn) >= 0 || cached_insn_code(insn) >= 0
         || asm_operand_count(insn_pattern(insn)) >= 0;
}

/* clean_up_insns' work on INSN: false when it deleted INSN.  SUBREGS:
   whether a SUBREG is possible; *UNRESOLVED becomes INSN when it is
   passed over as having no SUBREG, null when it had one resolved. */
static bool clean_up_insn(rtx insn, bool subregs, rtx *unresolved)
{
  if (!rtl_insn_code_p(insn))
    return true;
  if (insn->code == CALL_INSN)
    replace_pseudos_in_call_usage(&call_usage(insn), VOIDmode, call_usage(insn));
  if (leftover_mark_p(insn)) {
    delete_insn(insn);
    return false;
  }
  drop_stale_notes(insn);
  if (insn_with_code_p(insn))
    *unresolved = resolved_subregs_p(insn, subregs) ? nullptr : insn;
  return true;
}

static void clean_up_insns(rtx first)
{
  rtx next;
  rtx unresolved = nullptr; /* the last insn passed over as having no SUBREG */
  bool subregs = reload_subregs_possible_p();
  for (rtx insn = first; insn; insn = next) {
    next = insn_next(insn);
    clean_up_insn(insn, subregs, &unresolved);
  }
  /* The operand record as resolving every insn leaves it: extracted
     afresh, since the insns between may have changed it in place. */
  if (unresolved) {
    insn_operand_record.extracted_insn = nullptr;
    resolve_operand_subregs(unresolved);
  }
}

/* clean_up_insns done in the walk of the unsharing again instead, one
   insn just before the walk unshares it (a walk fewer over a long
   function).  It is done so only when the walk sees what it would see
   after clean_up_insns:
   - no insn is a call, so no call usage list has its pseudos replaced:
     that would change in place nodes a declaration or an earlier insn
     may share, after the walk had visited or copied them;
   - no SUBREG is possible, so none is resolved in place (the same);
   - no block has an abnormal or EH exit edge, so fixup_abnormal_edges,
     which runs between the two and moves the insns after a block's last
     call or throwing insn, does nothing whatever the insns are.
   What is left deletes USE and CLOBBER insns, which the walk then passes
   over as it would not have found them, and drops REG_DEAD, REG_UNUSED,
   REG_INC, REG_RETVAL and REG_LIBCALL notes of the insn itself: the
   nodes it rewrites are those of its own note list, and a node of an
   earlier insn's list (shared or not) has already lost its stale
   successors in that insn's own turn, before the walk visited it.  The
   walk's copies change pointers only, so the clean-up of a later insn
   reads the same pattern, mode and notes.  Nothing the clean-up reads is
   changed by the steps in between (the stack-checking warning, the
   freeing of the pass arrays, the release of the chain), and the check
   of the reloaded insns follows the walk instead.  The checking build
   aborts on a call or a SUBREG in the walk, and compares the insn whose
   operands are left extracted. */
static bool clean_up_in_unsharing_p(void)
{
  if (reload_calls_seen || reload_subregs_possible_p())
    return false;
  for (int b = 0; b < n_basic_blocks; b++)
    for (edge e = basic_block_at(b)->successors; e; e = e->next_succ)
      if (e->flags & (edge_abnormal_call | edge_abnormal | edge_eh))
        return false;
  return true;
}

/* The last insn the unsharing walk's clean-up passed over as having no
   SUBREG, which the checking build compares with the one found
   beforehand. */
static rtx unresolved_in_walk;

/* clean_up_insn within the unsharing walk, where no SUBREG is possible. */
static bool clean_up_insn_in_unsharing(rtx insn)
{
#if ZORB_CHECKING
  /* The pass met no call at its start, and adds none. */
  if (insn->code == CALL_INSN)
    abort_with_location("reload1", __LINE__, "reload");
#endif
  return clean_up_insn(insn, false, &unresolved_in_walk);
}

/* The operand record as clean_up_insns leaves it, extracted from the
   last insn it would pass over: found from the end of the chain, since
   the clean-up of the insns after it deletes or drops notes only (see
   clean_up_in_unsharing_p), which changes neither which insn that is nor
   its pattern.  The walk's recognition of an insn that has no code yet
   (a trailing USE, an asm, a jump table) may clear the record again
   afterwards: a cleared record is only extracted afresh by its next
   reader.  The checking build compares the insn with the walk's. */
static rtx extract_last_unresolved_insn(rtx first)
{
  rtx insn = current_last_insn();
  for (; insn; insn = insn == first ? nullptr : insn_prev(insn))
    if (rtl_insn_code_p(insn) && !leftover_mark_p(insn) && insn_with_code_p(insn))
      break;
  if (insn) {
    insn_operand_record.extracted_insn = nullptr;
    resolve_operand_subregs(insn);
  }
  return insn;
}

static void warn_about_stack_checking(void)
{
  static bool hint_given;
  int64_t size = current_frame_size() + 32;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (hard_reg_ever_live[r] && !fixed_register_flags[r] && call_used_register_flags[r])
      size += 8;
  if (size <= 4088)
    return;
  report_warning("frame size too large for reliable stack checking");
  if (!hint_given) {
    hint_given = true;
    report_warning("try reducing the number of local variables");
  }
}

static void free_pass_arrays(void)
{
  free_recognition_memo();
  free(pseudo_equiv_constant);
  pseudo_equiv_constant = nullptr;
  free_pseudo_equiv_memory();
  free_label_offsets();
  rtx **arrays[] = {&pseudo_equiv_mem, &pseudo_equiv_init_insns, &pseudo_equiv_address};
  for (rtx **a : arrays) {
    free(*a);
    *a = nullptr;
  }
  free(pseudo_widest_reference);
  free(previous_assigned_hard_reg);
  free(pseudo_spilled_from_regs);
  free(pseudo_excluded_regs);
  pseudo_widest_reference = nullptr;
  previous_assigned_hard_reg = nullptr;
  pseudo_spilled_from_regs = pseudo_excluded_regs = nullptr;
}

/* The chain lives on the reload obstack; its sets' blocks go back to the
   bitmap free list before the obstack is released (the final walk gave
   back those the chain's entries do not share; the checking build looks). */
static void release_insn_chain(void)
{
#if ZORB_CHECKING
  for (insn_chain *c = insn_chain_head; chain_sets_emptied && c; c = c->next)
    if ((c->live_across->first && !(c->flags & insn_chain_shared_live)) || c->died_or_set->first)
      abort_with_location("reload1", __LINE__, "reload");
#endif
  for (insn_chain *c = chain_sets_emptied ? nullptr : insn_chain_head; c; c = c->next) {
    release_entry_live_across(c);
    bitmap_make_empty(c->died_or_set);
  }
  chain_sets_emptied = false;
  /* An entry taken out of the chain missed the pruning since: the
     checking build's copy of a shared set is not compared, only emptied. */
  for (insn_chain *c = free_insn_chain_entries; c; c = c->next) {
    if (!(c->flags & insn_chain_shared_live))
      bitmap_make_empty(c->live_across);
#if ZORB_CHECKING
    else
      bitmap_make_empty(checked_live_copy(c));
#endif
    bitmap_make_empty(c->died_or_set);
  }
  release_shared_live_sets();
  insn_chain_head = nullptr;
  asm_free_insn_chain = nullptr;
  free_insn_chain_entries = nullptr;
  release_reload_obstack_to(reload_obstack_base);
}

/* ---- Checking the result ---- */

/* walk_rtx_tree callback: a pseudo, virtual or eliminable register. */
static int unreloaded_register_p(rtx *location, void *)
{
  rtx x = *location;
  if (!x || x->code != REG)
    return 0;
  int r = reg_number(x);
  return r >= FIRST_PSEUDO_REGISTER || r == ARG_POINTER_REGNUM || r == FRAME_POINTER_REGNUM;
}

rtx first_unreloaded_insn(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (pattern->code == ADDR_VEC || pattern->code == ADDR_DIFF_VEC)
      continue;
    if (walk_rtx_tree(&insn_pattern(insn), unreloaded_register_p, nullptr))
      return insn;
    if (pattern->code == USE || pattern->code == CLOBBER || pattern->code == ASM_INPUT
        || asm_operand_count(pattern) >= 0)
      continue;
    /* The insn keeps the code it had: the check caches nothing. */
    int saved = insn_icode(insn);
    bool bad = cached_insn_code(insn) < 0;
    if (!bad) {
      extract_insn(insn);
      bad = !check_operand_constraints(1);
    }
    insn_icode(insn) = saved;
    if (bad)
      return insn;
  }
  return nullptr;
}

/* The checking build verifies that reload left every insn recognised and
   within its strict constraints, with no pseudo or eliminable register. */
static void verify_reloaded_insns(rtx first)
{
#if ZORB_CHECKING
  if (reload_failed)
    return;
  if (rtx insn = first_unreloaded_insn(first)) {
    if (walk_rtx_tree(&insn_pattern(insn), unreloaded_register_p, nullptr))
      abort_with_location("reload1", __LINE__, "reload");
    abort_insn_unmatched(insn, "reload1", __LINE__, "reload");
  }
#else
  (void) first;
#endif
}

int finish_pass(rtx first)
{
  bitmap_make_empty(&spilled_pseudo_set);
  reload_running = 0;
  rewrite_pseudo_homes();
  reload_finished = 1;
  bool in_unsharing = clean_up_in_unsharing_p();
  rtx unresolved = nullptr;
  if (in_unsharing) {
    unresolved = extract_last_unresolved_insn(first);
  } else {
    clean_up_insns(first);
    verify_reloaded_insns(first);
  }
  if (flag_stack_check)
    warn_about_stack_checking();
  free_pass_arrays();
  spill_regs_in_use = 0;
  for (int i = 0; i < spill_reg_count; i++)
    spill_regs_in_use |= (hard_reg_set) 1 << spill_reg_list[i];
  release_insn_chain();
  if (!in_unsharing) {
    fixup_abnormal_edges();
    redo_rtl_unsharing(first);
    return reload_failed;
  }
  unresolved_in_walk = nullptr;
  redo_rtl_unsharing_with(first, clean_up_insn_in_unsharing);
#if ZORB_CHECKING
  if (unresolved_in_walk != unresolved)
    abort_with_location("reload1", __LINE__, "reload");
#else
  (void) unresolved;
#endif
  verify_reloaded_insns(first);
  return reload_failed;
}

/* ---- Pieces of the set-up ---- */

/* The registers an asm operand with CONSTRAINT may use. */
static hard_reg_set constraint_registers(const char *p)
{
  hard_reg_set allowed = 0;
  int k = NO_REGS;
  for (;; p++) {
    char c = *p;
    if (c == '\0' || c == ',' || c == '#') {
      allowed |= class_contents[k];
      k = NO_REGS;
      if (c == '\0')
        return allowed;
      if (c == '#')
        while (p[1] && p[1] != ',')
          p++;
      continue;
    }
    if (strchr("=+*%?!01234m<>VoEFsinXIJKLMNP&", c))
      continue;
    int cls = (c == 'g' || c == 'r' || c == 'p') ? GENERAL_REGS : constraint_letter_class(c);
    k = class_subunion[k][cls];
  }
}

static hard_reg_set clobbered_stack_regs(rtx pattern)
{
  hard_reg_set clobbered = 0;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx x = rtx_vec_elt(pattern, 0, i);
    if (x->code == CLOBBER && rtx_op(x, 0)->code == REG) {
      int r = reg_number(rtx_op(x, 0));
      if (r >= FIRST_STACK_REG && r <= LAST_STACK_REG)
        clobbered |= (hard_reg_set) 1 << r;
    }
  }
  return clobbered;
}

static void fix_asm_clobbers(insn_chain *c)
{
  rtx pattern = insn_pattern(c->insn);
  hard_reg_set clobbered = clobbered_stack_regs(pattern);
  if (!clobbered)
    return;
  int n = asm_operand_count(pattern);
  const char *constraints[MAX_RECOG_OPERANDS];
  if (n > MAX_RECOG_OPERANDS)
    n = MAX_RECOG_OPERANDS;
  unpack_asm_operands(pattern, nullptr, nullptr, constraints, nullptr);
  hard_reg_set allowed = 0;
  for (int i = 0; i < n; i++)
    allowed |= constraint_registers(constraints[i]);
  unshare_live_across(c); /* only this entry's set loses the registers */
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++)
    if ((allowed & clobbered) & ((hard_reg_set) 1 << r)) {
      bitmap_remove_bit(c->live_across, (uint32_t) r);
      bitmap_remove_bit(c->died_or_set, (uint32_t) r);
    }
}

/* A chain that build_insn_chain saw hold no asm PARALLEL is not walked:
   until this runs only caller-save moves are added to it.  The checking
   build walks anyway and aborts on an asm PARALLEL in such a chain. */
void fix_stack_asm_clobbers(void)
{
  bool asm_free = insn_chain_head && insn_chain_head == asm_free_insn_chain;
#if !ZORB_CHECKING
  if (asm_free)
    return;
#endif
  for (insn_chain *c = insn_chain_head; c; c = c->next)
    if (rtl_insn_code_p(c->insn) && insn_pattern(c->insn)->code == PARALLEL
        && asm_operand_count(insn_pattern(c->insn)) >= 0) {
#if ZORB_CHECKING
      if (asm_free)
        abort_with_location("reload1", __LINE__, "fix_stack_asm_clobbers");
#endif
      fix_asm_clobbers(c);
    }
}

void delete_caller_save_chain_entries(void)
{
  insn_chain *next;
  for (insn_chain *c = insn_chain_head; c; c = next) {
    next = c->next;
    if (!(c->flags & insn_chain_caller_save_insn))
      continue;
    if (c->prev)
      c->prev->next = c->next;
    else
      insn_chain_head = c->next;
    if (c->next)
      c->next->prev = c->prev;
    delete_insn(c->insn);
    c->next = free_insn_chain_entries;
    free_insn_chain_entries = c;
  }
}

/* ---- Call usage lists ---- */

static void replace_pseudo_in_usage(rtx *location, machine_mode mode, rtx usage)
{
  rtx x = *location;
  int r = reg_number(x);
  rtx y = eliminate_regs(x, mode, usage);
  if (y != x) {
    *location = y;
    replace_pseudos_in_call_usage(location, mode, usage);
    return;
  }
  if (r < reload_register_count && pseudo_equiv_constant && pseudo_equiv_constant[r])
    *location = pseudo_equiv_constant[r];
  else if (r < reload_register_count && pseudo_equiv_mem && pseudo_equiv_mem[r])
    *location = pseudo_equiv_mem[r];
  else if (r < reload_register_count && pseudo_equiv_address && pseudo_equiv_address[r])
    *location = make_mem_rtx(rtx_mode_of(x), pseudo_equiv_address[r]);
  else if (pseudo_has_rtx(r) && (current_emission_state->regno_reg[r]->code != REG
                                 || reg_number(current_emission_state->regno_reg[r]) != r))
    *location = current_emission_state->regno_reg[r];
  else
    abort_with_location("reload1", 626, "replace_pseudos_in_call_usage");
}

void replace_pseudos_in_call_usage(rtx *location, machine_mode mode, rtx usage)
{
  rtx x = *location;
  if (!x)
    return;
  if (x->code == REG) {
    if (reg_number(x) >= FIRST_PSEUDO_REGISTER)
      replace_pseudo_in_usage(location, mode, usage);
    return;
  }
  if (x->code == MEM) {
    replace_pseudos_in_call_usage(&mem_address(x), rtx_mode_of(x), usage);
    return;
  }
  const char *format = rtx_format(x->code);
  for (int i = 0; i < rtx_length(x->code); i++) {
    if (format[i] == 'e')
      replace_pseudos_in_call_usage(&rtx_op(x, i), mode, usage);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        replace_pseudos_in_call_usage(&rtx_vec_elt(x, i, j), mode, usage);
  }
}
