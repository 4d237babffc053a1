/* output/final-notes.cc: the notes the output does not need removed
   before final: deleted notes, the loop notes of a test moved to the
   end, and the notes of empty blocks that the debugging output may drop;
   the block and region notes are checked to nest. */
#include "output/output.h"
#include "expand/expand.h"
#include "rtl/rtl.h"
#include "base/base.h"

/* The BLOCK_BEG that the BLOCK_END at END closes, when only notes,
   labels and barriers lie between them; else null. */
static rtx empty_block_begin(rtx end)
{
  for (rtx insn = insn_prev(end); insn && !insn_class_p(insn);
       insn = insn_prev(insn))
    if (insn->code == NOTE) {
      if (note_kind(insn) == NOTE_INSN_BLOCK_END)
        return nullptr;
      if (note_kind(insn) == NOTE_INSN_BLOCK_BEG)
        return insn;
    }
  return nullptr;
}

static void pop_note_stack(rtx *stack)
{
  rtx top = *stack;
  *stack = list_next(top);
  release_insn_list_node(top);
}

void remove_unnecessary_notes(void)
{
  rtx block_stack = nullptr, region_stack = nullptr, next;
  for (rtx insn = insn_next(current_first_insn()); insn; insn = next) {
    next = insn_next(insn);
    if (insn->code != NOTE)
      continue;
    switch (note_kind(insn)) {
    case NOTE_INSN_DELETED:
    case NOTE_INSN_LOOP_END_TOP_COND:
      remove_insn(insn);
      break;
    case NOTE_INSN_BLOCK_BEG:
      if (!note_block(insn))
        abort_here("emit-rtl");
      block_stack = new_insn_list_node(insn, block_stack);
      break;
    case NOTE_INSN_BLOCK_END: {
      if (!block_stack
          || note_block(list_value(block_stack)) != note_block(insn))
        abort_here("emit-rtl");
      pop_note_stack(&block_stack);
      rtx begin = empty_block_begin(insn);
      if (begin && !is_function_body_block(note_block(insn))
          && debug_block_ignorable_p(note_block(insn))) {
        remove_insn(begin);
        remove_insn(insn);
      }
      break;
    }
    case NOTE_INSN_EH_REGION_BEG:
      region_stack = new_insn_list_node(insn, region_stack);
      break;
    case NOTE_INSN_EH_REGION_END:
      if (!region_stack
          || note_region(list_value(region_stack)) != note_region(insn))
        abort_here("emit-rtl");
      pop_note_stack(&region_stack);
      break;
    default:
      break;
    }
  }
  if (block_stack || region_stack)
    abort_here("emit-rtl");
}
