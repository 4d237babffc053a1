/* passes/loop-dup.cc: the jump pass's copy of a loop's exit test in front
   of the loop, for loops entered by a jump to their bottom test, so that
   the loop is entered by falling through the copied test. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "generated/insn-emit.h"
#include "base/base.h"

#include <vector>

namespace {

// Walks the insn chain for loops that open with an unconditional jump, vets the test that jump
// leads to, and emits a copy of it just before the loop's start note. The vetting collects the
// test's insns into a vector that the mapping and copying steps then share, together with a
// register map indexed by old register number. Insns are emitted only once the whole test has been
// accepted. The old entry jump stays in place until the copies are finished, because it is used to
// recognise the loop top.
constexpr int exit_test_insn_limit = 20;
constexpr int loop_header_predictor = 12;

rtx next_nonnote(rtx insn)
{
  for (insn = insn_next(insn); insn && insn->code == NOTE; insn = insn_next(insn)) {
  }
  return insn;
}

rtx prev_nonnote(rtx insn)
{
  for (insn = insn_prev(insn); insn && insn->code == NOTE; insn = insn_prev(insn)) {
  }
  return insn;
}

// Walks by the address of each link, so that a note at the head of the list is unlinked the same
// way as one in the middle.
void remove_was_0_notes(rtx insn)
{
  rtx *link = &insn_reg_notes(insn);
  while (rtx note = *link) {
    if (note_kind_of_list(note) == REG_WAS_0)
      *link = list_next(note);
    else
      link = &list_next(note);
  }
}

// At optimisation level 2 and above block notes do not stop the copy.
bool refused_note_p(rtx note)
{
  int kind = note_kind(note);
  if (kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_CONT)
    return true;
  return optimization_level < 2 && (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END);
}

/* The insns of the exit test from FIRST up to the loop-end note into
   TEST; false when the test cannot be copied. */
bool scan_exit_test(rtx first, std::vector<rtx> *test)
{
  int count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    switch (insn->code) {
    case NOTE:
      if (note_kind(insn) == NOTE_INSN_LOOP_END)
        return true;
      if (refused_note_p(insn))
        return false;
      break;
    case CODE_LABEL: case CALL_INSN:
      return false;
    case INSN: case JUMP_INSN:
      remove_was_0_notes(insn);
      // Notes and barriers do not count towards the limit: a test of 20 insns passes, and the 21st
      // raises count to 21 and refuses it. An insn belonging to a libcall sequence also refuses
      // the whole test.
      if (++count > exit_test_insn_limit || lookup_insn_note(insn, REG_RETVAL, nullptr)
          || lookup_insn_note(insn, REG_LIBCALL, nullptr))
        return false;
      break;
    default:
      break;
    }
    test->push_back(insn);
  }
  // The chain ended without a loop-end note, so the extent of the test is unknown.
  return false;
}

/* Pseudos set and last used inside the test get fresh pseudos in the
   copy; null when there are none. */
rtx *map_test_local_registers(const std::vector<rtx> &test, int limit)
{
  rtx *map = nullptr;
  for (size_t k = 0; k < test.size(); k++) {
    rtx insn = test[k];
    if (insn->code != INSN)
      continue;
    rtx set = single_set_of(insn);
    rtx dest = set ? set_dest(set) : nullptr;
    if (dest && dest->code == SUBREG)
      dest = subreg_inner(dest);
    // The map has LIMIT slots, so a register numbered at or above it cannot be looked up; hard
    // registers keep their identity.
    if (!dest || dest->code != REG || reg_number(dest) < FIRST_PSEUDO_REGISTER
        || reg_number(dest) >= limit || (uint64_t) reg_number(dest) >= register_info_count)
      continue;
    reg_info_record *info = reg_info((uint64_t) reg_number(dest));
    // A register first seen elsewhere carries a value from outside the test, so the copy must go
    // on using the same one.
    if (info->first_uid != insn_uid(insn))
      continue;
    // The last use has to be in a later test insn. If insn 40 sets register 70 and insn 42 of the
    // test is its last use, map[70] gets a fresh pseudo; if insn 55 in the body is, register 70 is
    // kept.
    bool last_inside = false;
    for (size_t later = k + 1; later < test.size() && !last_inside; later++)
      last_inside = insn_uid(test[later]) == info->last_uid;
    if (!last_inside)
      continue;
    // Allocated on the first hit and zeroed, so a null slot means the register is unchanged.
    if (!map)
      map = (rtx *) calloc_or_exit((size_t) limit, sizeof(rtx));
    dest->in_struct = 1;
    map[reg_number(dest)] = gen_reg_rtx(rtx_mode_of(dest));
  }
  return map;
}

/* A deep copy of a note's datum with the map applied; insns stay shared. */
rtx copy_note_datum(rtx note, rtx *map, int limit)
{
  rtx datum = list_value(note);
  if (note->code != EXPR_LIST || !datum)
    return datum;
  datum = copy_insn_1(datum);
  return map ? substitute_regs_by_map(datum, map, limit, 1) : datum;
}

rtx copy_note(rtx note, rtx *map, int limit, rtx next)
{
  if (note->code == EXPR_LIST)
    return new_expr_list_node(note_kind_of_list(note), copy_note_datum(note, map, limit), next);
  rtx copy = new_insn_list_node(list_value(note), next);
  // A list node keeps its note kind in the mode field.
  set_rtx_mode(copy, (machine_mode) note_kind_of_list(note));
  return copy;
}

rtx copied_pattern(rtx insn, rtx *map, int limit)
{
  rtx pattern = copy_insn_pattern(insn_pattern(insn));
  return map ? substitute_regs_by_map(pattern, map, limit, 1) : pattern;
}

/* The copy of a test jump: a conditional jump back to the loop top is
   moved to NEW_LABEL in front of the loop and predicted taken. */
void place_copied_jump(rtx copy, rtx loop_start, rtx new_label)
{
  // The jump's label must already be set by mark_jump_label. The loop top is recognised by its
  // layout: start note, entry jump, barrier, top label. Two non-note steps back from the label
  // must therefore arrive at the entry jump, the first non-note insn after LOOP_START.
  rtx l = jump_label(copy);
  bool to_top = false;
  if (conditional_jump_p(copy) && l) {
    rtx p = prev_nonnote(l);
    p = p ? prev_nonnote(p) : nullptr;
    to_top = p && p == next_nonnote(loop_start);
  }
  if (to_top) {
    predict_insn_by_predictor(copy, loop_header_predictor, 1);
    retarget_jump(copy, new_label, 0);
  } else if (conditional_jump_p(copy)) {
    predict_insn_by_predictor(copy, loop_header_predictor, 0);
  }
}

/* Emits the copy of one test insn before LOOP_START; the copy. */
rtx copy_test_insn(rtx insn, rtx loop_start, rtx new_label, rtx *map, int limit)
{
  switch (insn->code) {
  case BARRIER:
    return emit_barrier_preceding(loop_start);
  case NOTE: {
    if (note_line(insn) < 0)
      return nullptr;
    rtx note = emit_note_preceding(NOTE_INSN_DELETED, loop_start);
    note_line(note) = note_line(insn);
    note_source_file(note) = note_source_file(insn);
    return note;
  }
  case INSN: {
    rtx copy = emit_insn_preceding(copied_pattern(insn, map, limit), loop_start);
    mark_jump_label(insn_pattern(copy), copy, 0);
    // Each note is put in front of the list, which keeps what mark_jump_label left on the copy but
    // reverses the order of the copied notes.
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
      if (note_kind_of_list(note) != REG_LABEL)
        insn_reg_notes(copy) = copy_note(note, map, limit, insn_reg_notes(copy));
    return copy;
  }
  case JUMP_INSN: {
    rtx copy = emit_jump_insn_preceding(copied_pattern(insn, map, limit), loop_start);
    mark_jump_label(insn_pattern(copy), copy, 0);
    // Appending through the tail link keeps the notes in their original order.
    rtx *tail = &insn_reg_notes(copy);
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
      *tail = copy_note(note, map, limit, nullptr);
      tail = &list_next(*tail);
    }
    place_copied_jump(copy, loop_start, new_label);
    return copy;
  }
  default:
    // Labels and calls never get here, since scan_exit_test refuses a test containing them.
    abort_with_location("jump", __LINE__, "duplicate_loop_exit_test");
  }
}

}  // namespace

// The first insn after the start note that is not a note, whether or not it is a jump; null when
// the loop holds only notes.
rtx loop_entry_jump(rtx loop_start)
{
  for (rtx insn = insn_next(loop_start); insn; insn = insn_next(insn)) {
    if (insn->code != NOTE)
      return insn;
    if (note_kind(insn) == NOTE_INSN_LOOP_END)
      return nullptr;
  }
  return nullptr;
}

int duplicate_loop_exit_test(rtx loop_start)
{
  rtx entry = loop_entry_jump(loop_start);
  rtx target = entry ? jump_label(entry) : nullptr;
  if (!target)
    return 0;
  rtx first = insn_next(target);
  std::vector<rtx> test;
  if (!first || !scan_exit_test(first, &test) || test.empty())
    return 0;
  // The scan stops at the loop-end note without collecting it, so it directly follows the last
  // collected insn.
  rtx loop_end = insn_next(test.back());
  // Read before any fresh pseudo is made, so that it bounds the registers of the original test.
  int limit = reg_number_limit();
  rtx *map = map_test_local_registers(test, limit);
  rtx new_label = new_code_label();
  rtx first_copy = nullptr, last_copy = nullptr;
  for (rtx insn : test)
    if (rtx copy = copy_test_insn(insn, loop_start, new_label, map, limit)) {
      first_copy = first_copy ? first_copy : copy;
      last_copy = copy;
    }
  // Falling out of the original test leaves the loop, but falling out of the copy would run into
  // the loop. Unless the copy ends in a barrier, an explicit jump to a label after the loop end is
  // needed.
  if (!last_copy || last_copy->code != BARRIER) {
    rtx exit_label = ensure_label_after(loop_end);
    rtx jump = emit_jump_insn_preceding(gen_jump(exit_label), loop_start);
    mark_jump_label(insn_pattern(jump), jump, 0);
    emit_barrier_preceding(loop_start);
    first_copy = first_copy ? first_copy : jump;
  }
  // Placed after all copies and the exit jump, so only the copied jumps sent to this label
  // continue into the loop.
  emit_label_preceding(new_label, loop_start);
  rescan_register_uses(first_copy, loop_start, limit);
  emit_note_preceding(NOTE_INSN_LOOP_VTOP, first);
  // Must come after the copying, as place_copied_jump compares against this jump.
  delete_insn_and_dependents(entry);
  free(map);
  return 1;
}

int duplicate_loop_headers(rtx first)
{
  int copies = 0;
  for (rtx insn = first; insn;) {
    if (insn->code != NOTE || note_kind(insn) != NOTE_INSN_LOOP_BEG) {
      insn = insn_next(insn);
      continue;
    }
    rtx jump = loop_entry_jump(insn);
    // A conditional entry jump could also fall into the body, which a copied test in its place
    // would not reproduce.
    if (jump && unconditional_jump_p(jump) && pure_jump_p(jump)) {
      rtx before = insn_prev(insn);
      if (duplicate_loop_exit_test(insn)) {
        copies++;
        // Resumes at the first insn emitted in front of the loop, or at the new head of the chain
        // when the loop note used to be first. The loop note is then met again, with its entry
        // jump gone.
        insn = before ? insn_next(before) : current_first_insn();
        continue;
      }
    }
    insn = insn_next(insn);
  }
  return copies;
}
