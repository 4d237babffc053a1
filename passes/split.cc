/* passes/split.cc: splitting one insn by the machine description's
   splitters (its jump labels, probability and notes carried to the new
   insns), and the splitting pass: every insn the machine description can
   split is replaced by the insns of its split, block by block, and no-op
   moves left after reload are deleted. */
#include "rtl/rtl.h"
#include "passes/passes.h"
#include "base/base.h"

/* Jump labels, the pending probability and call usage for the
   new insns SEQ replacing TRIAL. */
static void fix_split_jumps_and_calls(rtx seq, rtx trial, int probability)
{
  bool probability_given = false;
  for (int i = rtx_vec_length(seq, 0) - 1; i >= 0; i--) {
    rtx insn = rtx_vec_elt(seq, 0, i);
    if (insn->code == JUMP_INSN) {
      mark_jump_label(insn_pattern(insn), insn, 0);
      if (probability != -1 && conditional_jump_p(insn)
          && !lookup_insn_note(insn, REG_BR_PROB, nullptr)) {
        if (probability_given)
          abort_here("emit-rtl");
        insn_reg_notes(insn) =
            make_rtx_ee(EXPR_LIST, (machine_mode) REG_BR_PROB, make_shared_const_int(probability),
                        insn_reg_notes(insn));
      }
      probability_given = true;
    }
    if (trial->code == CALL_INSN && insn->code == CALL_INSN)
      call_usage(insn) = call_usage(trial);
  }
}

static void copy_note_to(rtx insn, rtx note)
{
  insn_reg_notes(insn) = make_rtx_ee(EXPR_LIST, (machine_mode) note->mode,
                                     list_value(note), insn_reg_notes(insn));
}

/* TRIAL's notes carried over to the new insns. */
static void carry_split_notes(rtx seq, rtx trial)
{
  int n = rtx_vec_length(seq, 0);
  for (rtx note = insn_reg_notes(trial); note; note = list_next(note))
    for (int i = n - 1; i >= 0; i--) {
      rtx insn = rtx_vec_elt(seq, 0, i);
      switch (note->mode) {
      case REG_EH_REGION:
        if (insn->code == CALL_INSN
            || (flag_non_call_exceptions && may_fault_p(insn_pattern(insn))))
          copy_note_to(insn, note);
        break;
      case REG_NORETURN: case REG_SETJMP: case REG_ALWAYS_RETURN:
        if (insn->code == CALL_INSN)
          copy_note_to(insn, note);
        break;
      case REG_NON_LOCAL_GOTO:
        if (insn->code == JUMP_INSN)
          copy_note_to(insn, note);
        break;
      default:
        break;
      }
    }
  if (trial->code == INSN)
    for (int i = n - 1; i >= 0; i--)
      if (rtx_vec_elt(seq, 0, i)->code == INSN)
        count_label_references(insn_pattern(rtx_vec_elt(seq, 0, i)));
}

static bool makes_no_progress_p(rtx seq, rtx pattern)
{
  for (int i = 0; i < rtx_vec_length(seq, 0); i++) {
    rtx insn = rtx_vec_elt(seq, 0, i);
    if (insn->code == INSN && rtx_equal_p(insn_pattern(insn), pattern))
      return true;
  }
  return false;
}

static rtx split_result(rtx before, rtx after, int last)
{
  if (!last)
    return before ? insn_next(before) : current_first_insn();
  return after ? insn_prev(after) : current_last_insn();
}

rtx try_split(rtx pattern, rtx trial, int last)
{
  rtx before = insn_prev(trial), after = insn_next(trial);
  int probability = -1;
  if (conditional_jump_p(trial))
    if (rtx note = lookup_insn_note(trial, REG_BR_PROB, nullptr))
      probability = (int) const_int_value(list_value(note));
  pending_split_probability = probability;
  rtx seq = split_insn_pattern(pattern, trial);
  pending_split_probability = -1;
  bool has_barrier = after && after->code == BARRIER;
  if (has_barrier)
    after = insn_next(after);
  if (!seq)
    return trial;
  if (seq->code != SEQUENCE) {
    if (rtx_equal_p(seq, pattern))
      return trial;
    insn_pattern(trial) = seq;
    insn_icode(trial) = -1;
    try_split(seq, trial, last);
    return split_result(before, after, last);
  }
  if (makes_no_progress_p(seq, pattern))
    return trial;
  fix_split_jumps_and_calls(seq, trial, probability);
  carry_split_notes(seq, trial);
  rtx tem = emit_insn_following(seq, trial);
  delete_insn_and_dependents(trial);
  if (has_barrier)
    emit_barrier_following(tem);
  for (rtx insn = before ? insn_next(before) : current_first_insn();
       insn && insn != after; insn = insn_next(insn))
    if (insn_class_p(insn) && !insn_deleted_p(insn))
      insn = try_split(insn_pattern(insn), insn, 1);
  return split_result(before, after, last);
}

/* The insn becomes a deleted note in place, so the chain stays linked. */
static void make_deleted_note(rtx insn)
{
  insn->code = NOTE;
  note_source_file(insn) = nullptr;
  note_kind(insn) = NOTE_INSN_DELETED;
}

/* False for a recognised insn whose code no split entry can match, or a
   pattern whose shape, codes and modes leave the splitter no entry to
   try; the insn is then left as trying it would: nothing split, the
   extraction forgotten (and no branch probability pending). */
static bool split_may_match_p(rtx insn)
{
  if (split_insn_may_match(insn))
    return true;
#if ZORB_CHECKING
  if (split_insn_pattern(insn_pattern(insn), insn))
    abort_with_insn("split an insn no split entry can match", insn, "split", __LINE__, __func__);
#endif
  insn_operand_record.extracted_insn = nullptr;
  return false;
}

/* Whether the (single) SET of INSN, whose pattern is PATTERN, is a no-op
   move. */
static inline bool no_op_set_insn_p(rtx insn, rtx pattern)
{
  rtx set = pattern->code == SET ? pattern : parallel_single_set(insn, pattern);
  return set && set_is_no_op_p(set);
}

/* split_one_insn's body, kept in line in the splitting pass's walk. */
static inline __attribute__((always_inline)) rtx split_insn_in_chain(rtx insn)
{
  if (!insn || !insn_class_p(insn))
    return nullptr;
  rtx pattern = insn_pattern(insn);
  /* After reload every no-op move is deleted, so the no-op test goes
     first; before reload a no-op move is only left alone, so the filter,
     which turns most insns away, goes first there. */
  if (reload_finished && no_op_set_insn_p(insn, pattern)) {
    make_deleted_note(insn);
    return nullptr;
  }
  if (!split_may_match_p(insn))
    return nullptr;
  if (!reload_finished && no_op_set_insn_p(insn, pattern))
    return nullptr;
  rtx before = insn_prev(insn);
  rtx last = try_split(pattern, insn, 1);
  if (last == insn)
    return nullptr;
  make_deleted_note(insn);
  if (reload_finished) {
    rtx first = before ? insn_next(before) : current_first_insn();
    for (rtx p = first; p; p = insn_next(p)) {
      if (insn_class_p(p))
        resolve_operand_subregs(p);
      if (p == last)
        break;
    }
  }
  return last;
}

rtx split_one_insn(rtx insn)
{
  return split_insn_in_chain(insn);
}

/* Splits the insns of BB; true when something was split. */
static bool split_block_insns(basic_block bb)
{
  bool changed = false;
  rtx insn = bb->first_insn;
  for (;;) {
    if (!insn)
      abort_with_location("recog", 2798, "split_all_insns");
    rtx next = insn_next(insn);
    if (rtx last = split_insn_in_chain(insn)) {
      while (last->code == BARRIER)
        last = insn_prev(last);
      changed = true;
      insn = last;
    }
    if (insn == bb->last_insn)
      return changed;
    insn = next;
  }
}

bool split_all_insns(int update_life)
{
  bitvec *blocks = bitvec_create((uint32_t) n_basic_blocks);
  bitvec_fill_zero(blocks);
  bool changed = false;
  for (int i = n_basic_blocks - 1; i >= 0; i--)
    if (split_block_insns(basic_block_at(i))) {
      bitvec_set_bit(blocks, (uint32_t) i);
      changed = true;
    }
  if (changed)
    rescan_marked_blocks(blocks);
  if (changed && update_life) {
    survey_death_notes(blocks, 1);
    update_life_info(blocks, life_update_local, life_death_notes);
  }
  free(blocks);
  return changed;
}

void split_insns_in_chain(void)
{
  for (rtx insn = current_first_insn(); insn; ) {
    rtx next = insn_next(insn);
    split_one_insn(insn);
    insn = next;
  }
}
