/* passes/sched-notes.cc: notes across scheduling: line-number notes
   detached and put back where the line changes, other notes gathered in
   front of the block, and the notes saved on insns re-created. */
#include "passes/sched-internal.h"
#include "base/base.h"

// Takes notes out of the insn chain so that they don't hinder reordering, and puts them back
// afterwards. For line notes the order of calls is record_line_notes, rm_line_notes, the
// scheduling itself, then reinsert_line_notes, with the sched_line_note entries carrying the state
// between them. Other notes collect in pending_note_list, which schedule_block splices in front of
// the block, while notes saved on an insn are re-created beside it by reemit_saved_notes.
rtx *block_first_line_note;
rtx pending_note_list;

namespace {

bool line_note_p(rtx x)
{
  return x->code == NOTE && note_line(x) > 0;
}

void unlink_from_chain(rtx x)
{
  rtx prev = insn_prev(x), next = insn_next(x);
  insn_next(prev) = next;
  insn_prev(next) = prev;
}

rtx detach_line_notes(rtx note, rtx end)
{
  rtx x = note;
  while (x != end && x->code == NOTE) {
    rtx next = insn_next(x);
    if (line_note_p(x) && debug_format_kind) {
      unlink_from_chain(x);
      // A detached note that refers to itself is still free to be relinked; reinsert_line_notes
      // clears the entry once it has used the note.
      sched_line_note(x) = x;
    }
    x = next;
  }
  return x;
}

rtx detach_block_notes(rtx note, rtx end)
{
  rtx x = note;
  while (x != end && x->code == NOTE) {
    rtx next = insn_next(x);
    unlink_from_chain(x);
    int kind = note_kind(x);
    // These kinds leave the chain without being gathered, since their position among the insns
    // matters; reemit_saved_notes makes new ones from the REG_SAVE_NOTE entries on insns.
    if (kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END || kind == NOTE_INSN_RANGE_BEG
        || kind == NOTE_INSN_RANGE_END || kind == NOTE_INSN_EH_REGION_BEG
        || kind == NOTE_INSN_EH_REGION_END) {
      x = next;
      continue;
    }
    // The list runs from newest to oldest through insn_prev, with insn_next set to match, so it
    // can be spliced in as a finished chain.
    insn_prev(x) = pending_note_list;
    if (pending_note_list)
      insn_next(pending_note_list) = x;
    insn_next(x) = nullptr;
    pending_note_list = x;
    x = next;
  }
  return x;
}

rtx nearest_line_note_before(rtx insn)
{
  for (rtx x = insn; x; x = insn_prev(x))
    if (line_note_p(x))
      return x;
  return nullptr;
}

} // namespace

// Finds the line in force at each block's first real insn: the nearest line note at or before the
// block's start, replaced by any later one ahead of that insn.
void fill_first_line_notes(void)
{
  block_first_line_note =
      (rtx *) calloc_or_exit((size_t) (n_basic_blocks ? n_basic_blocks : 1), sizeof(rtx));
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    rtx line = nearest_line_note_before(bb->first_insn);
    for (rtx x = bb->first_insn; x; x = insn_next(x)) {
      if (x->code == INSN || x->code == JUMP_INSN || x->code == CALL_INSN)
        break;
      if (line_note_p(x))
        line = x;
      if (x == bb->last_insn)
        break;
    }
    block_first_line_note[b] = line;
  }
}

void free_first_line_notes(void)
{
  free(block_first_line_note);
  block_first_line_note = nullptr;
}

// Must run while the line notes are still in the chain, because it notes for each insn the last
// one passed.
void record_line_notes(int block, rtx head, rtx tail)
{
  rtx current = block_first_line_note ? block_first_line_note[block] : nullptr;
  rtx end = insn_next(tail);
  for (rtx x = head; x != end; x = insn_next(x)) {
    if (line_note_p(x))
      current = x;
    else
      sched_line_note(x) = current;
  }
}

void rm_line_notes(rtx head, rtx tail)
{
  rtx end = insn_next(tail);
  for (rtx x = head; x != end;) {
    if (x->code == NOTE) {
      if (x == head || x == tail)
        abort_here("sched-notes");
      // Neither head nor tail may be a note, so a run of notes has to end before end is reached.
      x = detach_line_notes(x, end);
      if (x == end)
        abort_here("sched-notes");
    } else {
      x = insn_next(x);
    }
  }
}

// Gathers line notes too if they are still in the chain, so rm_line_notes has to run first when
// they are to be reinserted by line.
void rm_other_notes(rtx head, rtx tail)
{
  pending_note_list = nullptr;
  if (head == tail && !insn_class_p(head))
    return;
  rtx end = insn_next(tail);
  for (rtx x = head; x != end;) {
    if (x->code == NOTE) {
      if (x == head || x == tail)
        abort_here("sched-notes");
      x = detach_block_notes(x, end);
      if (x == end)
        abort_here("sched-notes");
    } else {
      x = insn_next(x);
    }
  }
}

// Saved notes are stored as pairs of REG_SAVE_NOTE entries, the first holding the kind and the
// second its datum or region. Each pair is removed once its note is emitted.
rtx reemit_saved_notes(rtx insn, rtx before)
{
  for (rtx *loc = &insn_reg_notes(insn); *loc;) {
    rtx first = *loc;
    if (note_kind_of_list(first) != REG_SAVE_NOTE || !list_next(first)) {
      loc = &list_next(first);
      continue;
    }
    rtx second = list_next(first);
    int kind = (int) const_int_value(list_value(first));
    rtx note = emit_note_preceding(kind, before);
    if (kind == NOTE_INSN_RANGE_BEG || kind == NOTE_INSN_RANGE_END)
      note_rtx_datum(note) = list_value(second);
    else if (kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END)
      note_region(note) = (int32_t) const_int_value(list_value(second));
    note->unchanging = first->unchanging;
    // The next note goes in front of this one, so pairs P1, P2 come out as P2, P1, insn.
    before = note;
    *loc = list_next(second);
  }
  return before;
}

void reinsert_line_notes(rtx head, rtx tail)
{
  rtx line = nearest_line_note_before(head);
  int added = 0;
  rtx end = insn_next(tail);
  for (rtx x = head; x != end; x = insn_next(x)) {
    if (line_note_p(x)) {
      line = x;
      continue;
    }
    if (x->code == NOTE || insn_uid(x) >= scheduled_uid_limit)
      continue;
    rtx recorded = sched_line_note(x);
    if (!recorded || recorded == line)
      continue;
    if (line && note_line(line) == note_line(recorded)
        && note_source_file(line) == note_source_file(recorded))
      continue;
    line = recorded;
    if (sched_line_note(recorded) == recorded) {
      rtx prev = insn_prev(x);
      insn_next(prev) = recorded;
      insn_prev(recorded) = prev;
      insn_next(recorded) = x;
      insn_prev(x) = recorded;
      sched_line_note(recorded) = nullptr;
    } else {
      rtx copy = emit_note_following(note_line(recorded), insn_prev(x));
      note_source_file(copy) = note_source_file(recorded);
      copy->integrated = recorded->integrated;
      added++;
    }
  }
  if (sched_dump_level >= 1 && added)
    fprintf(sched_dump_stream, ";; added %d line-number notes\n", added);
}

void drop_redundant_line_notes(void)
{
  int active = 0, deleted = 0;
  rtx later = nullptr;
  for (rtx x = current_last_insn(); x; x = insn_prev(x)) {
    if (line_note_p(x)) {
      // No active insn lies between this note and the next line note or the end, so it describes
      // nothing: in 10, 11, insn the note for 10 goes.
      if (active == 0) {
        note_source_file(x) = nullptr;
        note_kind(x) = NOTE_INSN_DELETED;
        deleted++;
      } else {
        // Both notes name the same place, so the earlier one covers the later one's insns as well:
        // in 10, insn, 10, insn the second note goes.
        if (later && note_line(later) == note_line(x)
            && note_source_file(later) == note_source_file(x)) {
          note_source_file(later) = nullptr;
          note_kind(later) = NOTE_INSN_DELETED;
          deleted++;
        }
        later = x;
      }
      // Counting starts afresh for the stretch before this note. Deleted notes and bare USE or
      // CLOBBER insns don't count as active.
      active = 0;
    } else if (!(x->code == NOTE && note_kind(x) == NOTE_INSN_DELETED)
               && !(x->code == INSN
                    && (insn_pattern(x)->code == USE || insn_pattern(x)->code == CLOBBER))) {
      active++;
    }
  }
  if (sched_dump_level >= 1 && deleted)
    fprintf(sched_dump_stream, ";; deleted %d line-number notes\n", deleted);
}
