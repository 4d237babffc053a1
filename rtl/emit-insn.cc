/* rtl/emit-insn.cc: turning patterns into insns at the end of the
   current chain or next to an insn, labels, barriers, notes and line
   notes, choosing the insn kind of a pattern, and nested sequences. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Makes insns, jumps, calls, labels, barriers and notes, and links them at the end of the current
// chain or beside a given insn. The work goes through current_emission_state, which holds the ends
// of the chain, the uid counter, the last source line noted and a stack of suspended chains. emit
// chooses the kind of insn from the pattern, while a SEQUENCE is unpacked and its ready-made insns
// are linked one by one. begin_sequence sets the chain aside so that emission fills a fresh one;
// its insns must be collected before finish_sequence brings the old chain back.
int line_notes_suppressed;
int pending_split_probability = -1;
// A second name for the same variable: a write through either is seen through both.
int &split_branch_probability = pending_split_probability;

static int take_uid(void)
{
  return current_emission_state->next_uid++;
}

static bool sequence_p(rtx pattern)
{
  return pattern && pattern->code == SEQUENCE;
}

/* A new NOTE with DATUM in slot 3 and LINE (or kind) in slot 4. */
static rtx make_note(const char *datum, int line)
{
  rtx note = alloc_rtx_node(NOTE);
  insn_uid(note) = take_uid();
  insn_prev(note) = insn_next(note) = nullptr;
  note->fld[3].w = 0;
  note_source_file(note) = datum;
  note->fld[4].w = line;
  note->fld[5].w = 0;
  return note;
}

/* Plain insns. */

rtx emit_insn_at_end(rtx pattern)
{
  if (!sequence_p(pattern)) {
    rtx insn = new_insn_node(pattern);
    append_insn(insn);
    return insn;
  }
  // An empty SEQUENCE adds nothing, so the answer is then the insn that was already last.
  rtx last = current_last_insn();
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    last = rtx_vec_elt(pattern, 0, i);
    append_insn(last);
  }
  return last;
}

rtx emit_insn_preceding(rtx pattern, rtx before)
{
  if (!sequence_p(pattern)) {
    rtx insn = new_insn_node(pattern);
    add_insn_before(insn, before);
    return insn;
  }
  rtx last = before;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    last = rtx_vec_elt(pattern, 0, i);
    // Inserting each insn directly before the fixed BEFORE keeps their order: A then B ends as A,
    // B, BEFORE.
    add_insn_before(last, before);
  }
  return last;
}

rtx emit_insn_following(rtx pattern, rtx after)
{
  if (!sequence_p(pattern)) {
    rtx insn = new_insn_node(pattern);
    add_insn_after(insn, after);
    return insn;
  }
  rtx last = after;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx insn = rtx_vec_elt(pattern, 0, i);
    // The insertion point has to move along. Inserting each insn after AFTER itself would reverse
    // them, giving AFTER, B, A.
    add_insn_after(insn, last);
    last = insn;
  }
  return last;
}

/* Jumps and calls. */

rtx emit_jump_insn_at_end(rtx pattern)
{
  // The elements of a SEQUENCE are insns that already have their kind, so no jump insn is wrapped
  // around them and the plain emitter can link them.
  if (sequence_p(pattern))
    return emit_insn_at_end(pattern);
  rtx insn = new_jump_insn_node(pattern);
  append_insn(insn);
  return insn;
}

rtx emit_jump_insn_preceding(rtx pattern, rtx before)
{
  if (sequence_p(pattern))
    return emit_insn_preceding(pattern, before);
  rtx insn = new_jump_insn_node(pattern);
  add_insn_before(insn, before);
  return insn;
}

rtx emit_jump_insn_following(rtx pattern, rtx after)
{
  if (sequence_p(pattern))
    return emit_insn_following(pattern, after);
  rtx insn = new_jump_insn_node(pattern);
  add_insn_after(insn, after);
  return insn;
}

rtx emit_call_insn_at_end(rtx pattern)
{
  if (sequence_p(pattern))
    return emit_insn_at_end(pattern);
  rtx insn = new_call_insn_node(pattern);
  append_insn(insn);
  return insn;
}

rtx emit_call_insn_preceding(rtx pattern, rtx before)
{
  if (sequence_p(pattern))
    return emit_insn_preceding(pattern, before);
  rtx insn = new_call_insn_node(pattern);
  add_insn_before(insn, before);
  return insn;
}

/* Labels: linked once, when they get their uid. */

rtx emit_label_at_end(rtx label)
{
  if (insn_uid(label) == 0) {
    insn_uid(label) = take_uid();
    append_insn(label);
  }
  return label;
}

rtx emit_label_preceding(rtx label, rtx before)
{
  // A label that already has a uid stays where it is and BEFORE is ignored, so this can't be used
  // to move a label.
  if (insn_uid(label) == 0) {
    insn_uid(label) = take_uid();
    add_insn_before(label, before);
  }
  return label;
}

rtx emit_label_following(rtx label, rtx after)
{
  if (insn_uid(label) == 0) {
    insn_uid(label) = take_uid();
    add_insn_after(label, after);
  }
  return label;
}

/* Barriers. */

static rtx make_barrier(void)
{
  return make_rtx_iuu(BARRIER, VOIDmode, take_uid(), nullptr, nullptr);
}

rtx emit_barrier_at_end(void)
{
  rtx barrier = make_barrier();
  append_insn(barrier);
  return barrier;
}

rtx emit_barrier_preceding(rtx before)
{
  rtx barrier = make_barrier();
  add_insn_before(barrier, before);
  return barrier;
}

rtx emit_barrier_following(rtx after)
{
  rtx barrier = make_barrier();
  add_insn_after(barrier, after);
  return barrier;
}

/* Notes and line notes. */

rtx emit_note_preceding(int kind, rtx before)
{
  rtx note = make_note(nullptr, kind);
  add_insn_before(note, before);
  return note;
}

rtx emit_note_following(int kind, rtx after)
{
  rtx note = make_note(nullptr, kind);
  add_insn_after(note, after);
  return note;
}

// LINE has two roles: a positive value is a source line, any other value is a note kind, which
// skips the duplicate and suppression tests. The result is null when no note was made.
rtx emit_note_at_end(const char *file, int line)
{
  emission_state *state = current_emission_state;
  if (line > 0) {
    // A repeat of the last file and line adds nothing. The pointers are compared first to save the
    // strcmp.
    if (file && state->last_file && line == state->last_line
        && (file == state->last_file || strcmp(file, state->last_file) == 0))
      return nullptr;
    // Recorded even while notes are suppressed, so the same line asked for again later counts as a
    // repeat unless force_next_line_note comes between.
    state->last_file = file;
    state->last_line = line;
    if (line_notes_suppressed) {
      // The uid is used up even without a note, so that suppressing line notes doesn't shift the
      // uids of later insns.
      take_uid();
      return nullptr;
    }
  }
  rtx note = make_note(file, line);
  append_insn(note);
  return note;
}

rtx emit_line_note_following(const char *file, int line, rtx after)
{
  if (line_notes_suppressed && line > 0) {
    take_uid();
    return nullptr;
  }
  rtx note = make_note(file, line);
  add_insn_after(note, after);
  return note;
}

void force_next_line_note(void)
{
  // No positive line equals -1, so the next line note can't be taken for a repeat.
  current_emission_state->last_line = -1;
}

// Returns the previous setting, which the caller hands to restore_line_numbers. If notes were
// suppressed, the last line on record may have no note in the chain, so it is forgotten.
int force_line_numbers(void)
{
  int old = line_notes_suppressed;
  line_notes_suppressed = 0;
  if (old)
    force_next_line_note();
  return old;
}

void restore_line_numbers(int value)
{
  line_notes_suppressed = value;
}

/* Lists of insns already linked among themselves. */

rtx emit_insn_chain_at_end(rtx first)
{
  rtx last = nullptr;
  for (rtx insn = first, next; insn; insn = next) {
    // Read before the insn is linked into its new place, since linking rewrites this field.
    next = insn_next(insn);
    append_insn(insn);
    last = insn;
  }
  return last;
}

rtx emit_insn_chain_preceding(rtx first, rtx before)
{
  rtx last = nullptr;
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    add_insn_before(insn, before);
    last = insn;
  }
  return last;
}

// The order of insertion gives AFTER, the line note of FROM, the new insns, the line note of
// AFTER. The new code is thus charged to the line of FROM, and what follows goes back to its own
// line.
rtx emit_insn_following_with_line_notes(rtx pattern, rtx after, rtx from)
{
  // Both notes are looked up before anything is inserted, because new insns could change what
  // precedes AFTER.
  rtx from_line = preceding_line_note(from);
  rtx after_line = preceding_line_note(after);
  rtx last = emit_insn_following(pattern, after);
  if (from_line)
    emit_line_note_following(note_source_file(from_line),
                             note_line(from_line), after);
  if (after_line)
    emit_line_note_following(note_source_file(after_line),
                             note_line(after_line), last);
  return last;
}

/* emit: the insn kind follows from the pattern. */

enum emitted_kind { EMIT_INSN, EMIT_JUMP, EMIT_CALL };

static emitted_kind kind_of_set(rtx set)
{
  if (set_dest(set) == pc_rtx())
    return EMIT_JUMP;
  if (set_src(set)->code == CALL)
    return EMIT_CALL;
  return EMIT_INSN;
}

static emitted_kind kind_of_pattern(rtx x)
{
  switch (x->code) {
  case CALL:
    return EMIT_CALL;
  case RETURN:
    return EMIT_JUMP;
  case SET:
    return kind_of_set(x);
  case PARALLEL:
    // Scans from the last element and stops at the first that is a call or a jump. In a PARALLEL
    // of a SET from a CALL and a CLOBBER, the CLOBBER is passed over and the SET makes it a call.
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--) {
      rtx element = rtx_vec_elt(x, 0, i);
      if (element->code == CALL)
        return EMIT_CALL;
      if (element->code == SET && kind_of_set(element) != EMIT_INSN)
        return kind_of_set(element);
    }
    return EMIT_INSN;
  default:
    return EMIT_INSN;
  }
}

// A SEQUENCE is of kind EMIT_INSN here and so gets unpacked by emit_insn_at_end.
rtx emit(rtx x)
{
  if (x->code == CODE_LABEL)
    return emit_label_at_end(x);
  switch (kind_of_pattern(x)) {
  case EMIT_CALL:
    return emit_call_insn_at_end(x);
  case EMIT_JUMP: {
    rtx insn = emit_jump_insn_at_end(x);
    // Control can't run past such a jump, so a barrier must follow it. The caller then gets the
    // barrier, not the jump.
    if (unconditional_jump_p(insn) || x->code == RETURN)
      return emit_barrier_at_end();
    return insn;
  }
  default:
    return emit_insn_at_end(x);
  }
}

/* Sequences. */

/* Entries of finished sequences, for the next ones: expansion begins and
   finishes a sequence for nearly every insn it makes. */
static sequence_stack_entry *spare_sequence_entries;

void begin_sequence(void)
{
  emission_state *state = current_emission_state;
  // Takes a used entry if there is one and allocates otherwise. The uid counter isn't saved, so
  // uids stay unique across nested chains, and sequence_tree stays in force in the new chain until
  // it is replaced.
  sequence_stack_entry *entry = spare_sequence_entries;
  if (entry)
    spare_sequence_entries = entry->next;
  else
    entry = (sequence_stack_entry *) malloc_or_exit(sizeof(sequence_stack_entry));
  entry->first = state->first_insn;
  entry->last = state->last_insn;
  entry->sequence_tree = state->sequence_tree;
  entry->next = state->sequence_stack;
  state->sequence_stack = entry;
  state->first_insn = state->last_insn = nullptr;
}

void begin_sequence_for_tree(tree t)
{
  begin_sequence();
  current_emission_state->sequence_tree = t;
}

void begin_sequence_from_insns(rtx first)
{
  begin_sequence();
  rtx last = first;
  while (last && insn_next(last))
    last = insn_next(last);
  current_emission_state->first_insn = first;
  current_emission_state->last_insn = last;
}

void push_to_full_sequence(rtx first, rtx last)
{
  begin_sequence();
  current_emission_state->first_insn = first;
  current_emission_state->last_insn = last;
  // LAST must really end its chain, or insns emitted next would cut off those behind it.
  if (last && insn_next(last))
    rtl_abort("emit-rtl");
}

static sequence_stack_entry *bottom_entry(void)
{
  // The outermost chain was suspended first, so it lies deepest in the stack. The result is null
  // when no sequence is open.
  sequence_stack_entry *e = current_emission_state->sequence_stack;
  while (e && e->next)
    e = e->next;
  return e;
}

void enter_outermost_chain(void)
{
  begin_sequence();
  // Can't be null, as begin_sequence has just pushed an entry. If no sequence was open before,
  // that entry is itself the bottom one.
  sequence_stack_entry *bottom = bottom_entry();
  emission_state *state = current_emission_state;
  state->first_insn = bottom->first;
  state->last_insn = bottom->last;
  state->sequence_tree = bottom->sequence_tree;
}

void leave_outermost_chain(void)
{
  // The ends must be written back before finish_sequence runs, or the outermost chain would lose
  // track of insns added at either end. When the bottom entry is also the top one, finish_sequence
  // reloads just these values.
  sequence_stack_entry *bottom = bottom_entry();
  bottom->first = current_emission_state->first_insn;
  bottom->last = current_emission_state->last_insn;
  finish_sequence();
}

void finish_sequence(void)
{
  emission_state *state = current_emission_state;
  // A sequence must be open, since the entry is used without a test. The current chain is simply
  // dropped from the state, so a caller who wants it must have fetched it first.
  sequence_stack_entry *entry = state->sequence_stack;
  state->first_insn = entry->first;
  state->last_insn = entry->last;
  state->sequence_tree = entry->sequence_tree;
  state->sequence_stack = entry->next;
  entry->next = spare_sequence_entries;
  spare_sequence_entries = entry;
}

void finish_full_sequence(rtx *first, rtx *last)
{
  *first = current_emission_state->first_insn;
  *last = current_emission_state->last_insn;
  finish_sequence();
}

int inside_sequence(void)
{
  return current_emission_state->sequence_stack != nullptr;
}

rtx collect_sequence(void)
{
  rtx first = current_first_insn();
  // A lone plain insn is reduced to its pattern and the insn itself is given up. A jump, a call,
  // or an insn with notes or the frame_related flag stays in a SEQUENCE, as the bare pattern would
  // lose that. An empty chain gives a SEQUENCE of length 0.
  if (first && !insn_next(first) && first->code == INSN
      && !first->frame_related && !insn_reg_notes(first))
    return insn_pattern(first);
  int count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    count++;
  rtx_vector *v = alloc_rtx_vector(count);
  int i = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    v->elem[i++] = insn;
  return make_rtx_E(SEQUENCE, VOIDmode, v);
}

// A shortcut for emitting one pattern and collecting it, which would give the pattern itself back.
// That holds just for an empty chain and a pattern that isn't a SEQUENCE, hence the test.
rtx collect_lone_pattern(rtx pattern)
{
  emission_state *state = current_emission_state;
  if (state->first_insn || sequence_p(pattern))
    rtl_abort("emit-rtl");
#if ZORB_CHECKING
  /* The long way, which must give PATTERN back: the insn it makes is
     dropped with the sequence. */
  emit_insn_at_end(pattern);
  if (collect_sequence() != pattern)
    rtl_abort("emit-rtl");
  state->first_insn = state->last_insn = nullptr;
#else
  // No insn is made, but a uid is used up all the same, as with suppressed line notes.
  take_uid();
#endif
  return pattern;
}
