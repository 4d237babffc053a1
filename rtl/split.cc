/* rtl/split.cc: the splitting pass: every insn the machine description can
   split is replaced by the insns of its split, block by block, and no-op
   moves left after reload are deleted. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "output/output.h"
#include "passes/passes.h"
#include "base/base.h"

/* The insn becomes a deleted note in place, so the chain stays linked. */
static void make_deleted_note(rtx insn)
{
  insn->code = NOTE;
  note_source_file(insn) = nullptr;
  note_kind(insn) = NOTE_INSN_DELETED;
}

rtx split_one_insn(rtx insn)
{
  if (!insn || !insn_class_p(insn))
    return nullptr;
  rtx pattern = insn_pattern(insn);
  rtx set = pattern->code == SET ? pattern : parallel_single_set(insn, pattern);
  if (set && set_is_no_op_p(set)) {
    if (reload_finished)
      make_deleted_note(insn);
    return nullptr;
  }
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

/* Splits the insns of BB; true when something was split. */
static bool split_block_insns(basic_block bb)
{
  bool changed = false;
  rtx insn = bb->first_insn;
  for (;;) {
    if (!insn)
      abort_with_location("recog", 2798, "split_all_insns");
    rtx next = insn_next(insn);
    if (rtx last = split_one_insn(insn)) {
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

void split_all_insns(int update_life)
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
}

void split_insns_in_chain(void)
{
  for (rtx insn = current_first_insn(); insn; ) {
    rtx next = insn_next(insn);
    split_one_insn(insn);
    insn = next;
  }
}
