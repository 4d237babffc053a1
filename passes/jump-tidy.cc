/* passes/jump-tidy.cc: tidying of the insn chain by the jump pass: line
   notes that repeat the last one, and barriers. */
#include "passes/passes-internal.h"
#include "base/base.h"

void delete_barrier(rtx insn)
{
  if (insn->code != BARRIER)
    abort_here("jump");
  delete_insn(insn);
}

void remove_repeated_line_notes(rtx first)
{
  rtx last_note = nullptr;
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    if (insn->code != NOTE)
      continue;
    if (note_kind(insn) == NOTE_INSN_FUNCTION_BEG) {
      last_note = nullptr;
    } else if (note_line(insn) >= 0) {
      /* Same file by pointer, same line. */
      if (last_note && note_source_file(insn) == note_source_file(last_note)
          && note_line(insn) == note_line(last_note)) {
        next = delete_insn_and_dependents(insn);
      } else {
        last_note = insn;
      }
    }
  }
}

void tidy_barriers(void)
{
  for (rtx insn = current_first_insn(), next; insn; insn = next) {
    next = insn_next(insn);
    if (insn->code != BARRIER)
      continue;
    rtx prev = insn_prev(insn);
    while (prev && prev->code == NOTE)
      prev = insn_prev(prev);
    if (prev && prev->code == BARRIER)
      delete_barrier(insn);
    else if (prev && insn_prev(insn) != prev)
      move_insns_after(insn, insn, prev);
  }
}
