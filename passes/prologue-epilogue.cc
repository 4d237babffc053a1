/* passes/prologue-epilogue.cc: the prologue and epilogue placed on the
   edges of the control-flow graph after reload, plain returns where the
   target allows them, the records of the insns placed, and the line and
   boundary notes around them. */
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "passes/passes.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

/* ---- records ---- */

static void record_uid(growable_array **array, rtx insn)
{
  int uid = insn_uid(insn);
  growable_array_push(array, &uid);
}

void record_insn_uids(rtx insns, growable_array **array)
{
  if (insns->code == SEQUENCE) {
    for (int i = rtx_vec_length(insns, 0) - 1; i >= 0; i--)
      record_uid(array, rtx_vec_elt(insns, 0, i));
    return;
  }
  record_uid(array, insns);
}

static bool uid_in_array(int uid, growable_array *array)
{
  for (uint64_t i = 0; i < array->in_use; i++)
    if (*(int *) growable_array_at(array, i) == uid)
      return true;
  return false;
}

int insn_uid_recorded_p(rtx insn, growable_array *array)
{
  if (!array)
    return 0;
  if (insn->code == INSN && insn_pattern(insn)->code == SEQUENCE) {
    rtx seq = insn_pattern(insn);
    int count = 0;
    for (int i = 0; i < rtx_vec_length(seq, 0); i++)
      count += uid_in_array(insn_uid(rtx_vec_elt(seq, 0, i)), array);
    return count;
  }
  return uid_in_array(insn_uid(insn), array);
}

int insn_in_prologue_or_epilogue(rtx insn)
{
  return insn_uid_recorded_p(insn, prologue_insn_uids) || insn_uid_recorded_p(insn, epilogue_insn_uids);
}

int insn_in_sibcall_epilogue(rtx insn)
{
  return sibcall_epilogue_insn_uids ? insn_uid_recorded_p(insn, sibcall_epilogue_insn_uids) : 0;
}

/* ---- helpers ---- */

static bool line_note_p(rtx x)
{
  return x->code == NOTE && note_line(x) > 0;
}

static bool real_insn_p(rtx x)
{
  return x->code == INSN || x->code == JUMP_INSN || x->code == CALL_INSN;
}

static void move_insn_after(rtx insn, rtx after)
{
  remove_insn(insn);
  add_insn_after(insn, after);
}

static void move_insn_before(rtx insn, rtx before)
{
  remove_insn(insn);
  add_insn_before(insn, before);
}

void emit_return_at_block_end(basic_block bb, rtx line_note)
{
  rtx ret = emit_jump_insn_following(gen_return(), bb->last_insn);
  if (line_note)
    emit_line_note_following(note_source_file(line_note), note_line(line_note), insn_prev(ret));
  bb->last_insn = ret;
  record_insn_block(ret, bb);
}

static edge fallthru_exit_edge(void)
{
  for (edge e = exit_block->predecessors; e; e = e->next_pred)
    if (e->flags & edge_fallthru)
      return e;
  return nullptr;
}

static bool every_exit_edge_fake(void)
{
  for (edge e = exit_block->predecessors; e; e = e->next_pred)
    if (!(e->flags & edge_fake))
      return false;
  return true;
}

/* ---- the prologue ---- */

/* Queues the prologue on the entry edge; returns its end note. */
static rtx queue_prologue(void)
{
  begin_sequence();
  rtx seq = gen_prologue();
  rtx insn = emit_insn_at_end(seq);
  record_insn_uids(seq->code == SEQUENCE ? seq : insn, &prologue_insn_uids);
  rtx note = emit_note_at_end(nullptr, NOTE_INSN_PROLOGUE_END);
  rtx prologue = collect_sequence();
  finish_sequence();
  edge e = entry_block->successors;
  if (!e || e->next_succ)
    abort_with_location("function", 7290, "thread_prologue_and_epilogue_insns");
  insert_insn_on_edge(prologue, e);
  return note;
}

/* ---- plain returns ---- */

/* The block whose jumps to its leading label can become returns: it
   starts with that label and holds no active insn after it. */
static bool empty_return_block_p(basic_block bb)
{
  rtx label = bb->first_insn;
  if (label->code != CODE_LABEL)
    return false;
  for (rtx x = insn_next(label); x; x = insn_next(x)) {
    if (real_insn_p(x)) {
      rtx p = insn_pattern(x);
      if (!(reload_finished && (p->code == USE || p->code == CLOBBER)))
        return false;
    }
    if (x == bb->last_insn)
      break;
  }
  return true;
}

/* The last line-number note after the chain's last active insn. */
static rtx trailing_line_note(void)
{
  rtx last_active = nullptr;
  for (rtx x = current_last_insn(); x; x = insn_prev(x))
    if (real_insn_p(x)) {
      last_active = x;
      break;
    }
  if (!last_active)
    return nullptr;
  rtx note = nullptr;
  for (rtx x = insn_next(last_active); x; x = insn_next(x))
    if (line_note_p(x))
      note = x;
  return note;
}

/* Jumps to LAST's label become returns; the edges they stood for go to
   the exit. */
static void turn_jumps_into_returns(basic_block last, rtx line_note)
{
  rtx label = last->first_insn;
  edge next;
  for (edge e = last->predecessors; e; e = next) {
    next = e->next_pred;
    basic_block src = e->source_block;
    if (src == entry_block)
      continue;
    rtx jump = src->last_insn;
    if (jump->code != JUMP_INSN || jump_label(jump) != label)
      continue;
    if (unconditional_label_jump_p(jump)) {
      emit_return_at_block_end(src, line_note);
      delete_insn(jump);
    } else if (conditional_jump_p(jump)) {
      if (!retarget_jump(jump, nullptr, 0))
        continue;
      if (!src->successors->next_succ)
        continue;
    } else {
      continue;
    }
    retarget_edge_destination(e, exit_block);
  }
}

/* Returns the epilogue's end when plain returns replace the epilogue. */
static rtx try_plain_returns(bool *done)
{
  *done = false;
  edge fall = fallthru_exit_edge();
  if (!fall) {
    *done = true;
    return nullptr;
  }
  basic_block last = fall->source_block;
  if (!empty_return_block_p(last))
    return nullptr;
  rtx line_note = trailing_line_note();
  turn_jumps_into_returns(last, line_note);
  emit_return_at_block_end(last, line_note);
  emit_barrier_following(last->last_insn);
  fall->flags &= ~edge_fallthru;
  *done = true;
  return last->last_insn;
}

/* ---- the epilogue ---- */

static rtx queue_epilogue(void)
{
  edge fall = fallthru_exit_edge();
  if (!fall)
    return nullptr;
  begin_sequence();
  rtx note = emit_note_at_end(nullptr, NOTE_INSN_EPILOGUE_BEG);
  rtx seq = gen_epilogue();
  rtx insn = emit_jump_insn_at_end(seq);
  record_insn_uids(seq->code == SEQUENCE ? seq : insn, &epilogue_insn_uids);
  rtx epilogue = collect_sequence();
  finish_sequence();
  insert_insn_on_edge(epilogue, fall);
  return note;
}

static void insert_sibcall_epilogues(void)
{
  for (edge e = exit_block->predecessors; e; e = e->next_pred) {
    basic_block bb = e->source_block;
    if (bb == entry_block)
      continue;
    rtx call = bb->last_insn;
    if (call->code != CALL_INSN || !call->jump_flag)
      continue;
    begin_sequence();
    rtx seq = gen_sibcall_epilogue();
    emit_insn_at_end(seq);
    rtx epilogue = collect_sequence();
    finish_sequence();
    rtx insn = emit_insn_preceding(epilogue, call);
    record_insn_uids(epilogue->code == SEQUENCE ? epilogue : insn, &sibcall_epilogue_insn_uids);
  }
}

/* ---- line notes ---- */

/* Line notes before the prologue's end move after it, so a breakpoint on
   the function stops after the prologue; block 0 gets one if it has
   none. */
static void move_line_notes_after_prologue(rtx note)
{
  rtx first = current_first_insn();
  rtx prev;
  for (rtx x = insn_prev(note); x; x = prev) {
    prev = insn_prev(x);
    if (line_note_p(x) && x != first)
      move_insn_after(x, note);
  }
  if (n_basic_blocks == 0)
    return;
  rtx end = basic_block_at(0)->last_insn;
  for (rtx x = insn_next(note); x; x = insn_next(x)) {
    if (line_note_p(x))
      return;
    if (x == end)
      break;
  }
  rtx active = note;
  while (active && !real_insn_p(active))
    active = insn_next(active);
  for (rtx x = active ? insn_prev(active) : nullptr; x; x = insn_prev(x))
    if (line_note_p(x)) {
      emit_line_note_following(note_source_file(x), note_line(x), note);
      return;
    }
}

static void move_line_notes_before_epilogue(rtx end)
{
  rtx next;
  for (rtx x = insn_next(end); x; x = next) {
    next = insn_next(x);
    if (line_note_p(x))
      move_insn_before(x, end);
  }
}

void thread_prologue_and_epilogue_insns(rtx first_insn)
{
  (void) first_insn;
  rtx prologue_end = queue_prologue();
  rtx epilogue_end = nullptr;
  if (!every_exit_edge_fake()) {
    bool done = false;
    if (optimization_level > 0 && ix86_plain_return_ok_p())
      epilogue_end = try_plain_returns(&done);
    if (!done)
      epilogue_end = queue_epilogue();
  }
  flush_pending_edge_insns();
  insert_sibcall_epilogues();
  if (prologue_end)
    move_line_notes_after_prologue(prologue_end);
  if (epilogue_end)
    move_line_notes_before_epilogue(epilogue_end);
}

/* ---- after scheduling ---- */

static void reposition_prologue_note(rtx first)
{
  uint64_t n = prologue_insn_uids ? prologue_insn_uids->in_use : 0;
  if (!n)
    return;
  rtx note = nullptr, last = nullptr;
  uint64_t seen = 0;
  for (rtx x = first; x && seen < n; x = insn_next(x)) {
    if (x->code == NOTE && note_kind(x) == NOTE_INSN_PROLOGUE_END) {
      note = x;
    } else if (real_insn_p(x) && insn_uid_recorded_p(x, prologue_insn_uids)) {
      last = x;
      seen++;
    }
  }
  if (!last)
    return;
  if (!note)
    for (note = insn_next(last); note; note = insn_next(note))
      if (note->code == NOTE && note_kind(note) == NOTE_INSN_PROLOGUE_END)
        break;
  if (!note)
    return;
  rtx after = last;
  if (insn_next(after) && insn_next(after)->code == CODE_LABEL)
    after = insn_next(after);
  /* Not between a label and its block's note. */
  if (after->code == CODE_LABEL && insn_next(after) && insn_next(after)->code == NOTE
      && note_kind(insn_next(after)) == NOTE_INSN_BASIC_BLOCK)
    after = insn_next(after);
  if (note != after)
    move_insn_after(note, after);
}

static void reposition_epilogue_note(void)
{
  uint64_t n = epilogue_insn_uids ? epilogue_insn_uids->in_use : 0;
  if (!n)
    return;
  rtx note = nullptr, earliest = nullptr;
  uint64_t seen = 0;
  for (rtx x = current_last_insn(); x && seen < n; x = insn_prev(x)) {
    if (x->code == NOTE && note_kind(x) == NOTE_INSN_EPILOGUE_BEG) {
      note = x;
    } else if (real_insn_p(x) && insn_uid_recorded_p(x, epilogue_insn_uids)) {
      earliest = x;
      seen++;
    }
  }
  if (!earliest)
    return;
  if (!note)
    for (note = insn_prev(earliest); note; note = insn_prev(note))
      if (note->code == NOTE && note_kind(note) == NOTE_INSN_EPILOGUE_BEG)
        break;
  if (note && insn_prev(earliest) != note)
    move_insn_before(note, earliest);
}

void reposition_prologue_epilogue_notes(rtx first_insn)
{
  reposition_prologue_note(first_insn);
  reposition_epilogue_note();
}
