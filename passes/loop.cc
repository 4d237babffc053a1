/* passes/loop.cc: the loop optimiser's frame: the pass entry, loop
   discovery and verification from the loop notes, the per-loop driver,
   the survey of a loop body, the loop register table and the emission of
   insns before and after a loop.  Invariant motion is in
   passes/loop-invariant.cc. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Finds loops in an insn chain by their loop notes, rejects those that may be entered in more than
// one place, and takes the rest through invariant motion, memory hoisting and strength reduction.
// loop_optimize allocates the uid-indexed maps and per-loop records, find_and_verify_loops fills
// the maps and flags invalid loops, and scan_loop handles one loop at a time: survey, register
// counts, then the transformations. These steps share the file-level tables, which exist just
// while loop_optimize runs. The register table is indexed by register number, so it is rebuilt
// after a step that creates registers.
FILE *loop_dump_stream;
// Position in the chain by insn uid, so that order can be tested by comparing numbers. Zero means
// no luid was given, until loop_optimize fills the gaps.
int32_t *uid_luid_map;
// Innermost loop around the insn with that uid, null outside loops. A start note maps to its own
// loop, an end note to the loop around it.
loop **uid_loop_map;
// Number of uids the two maps cover. It begins with headroom and is lowered to the real uid limit
// before the final luids are given.
int loop_uid_limit;
// Register limit on entry to the pass. It stays put, while loop_max_reg moves up after rescans.
int max_reg_before_loop;
int loop_max_reg;
int loop_count;
int loop_optimiser_flags;
rtx may_share_pairs;

namespace {

// Indexed by loop number, which follows the order of the start notes.
loop_notes *loop_notes_array;

// Counting of sets stops here, so a count of 127 stands for 127 or more.
enum { set_count_limit = 127 };

/* Gives luids to FIRST up to END (null: the chain's end) counting on from
   PREVIOUS; a line-number note shares the luid of the insn before it. */
int assign_loop_luids(rtx first, rtx end, int previous)
{
  int counter = previous;
  for (rtx insn = first; insn && insn != end; insn = insn_next(insn)) {
    if (insn_uid(insn) >= loop_uid_limit)
      continue;
    // With PREVIOUS 0, the sequence insn, line note, insn gets luids 1, 1, 2.
    if (!(insn->code == NOTE && note_line(insn) > 0))
      counter++;
    uid_luid_map[insn_uid(insn)] = counter;
  }
  return counter + 1;
}

/* L is INNER or holds it. */
bool loop_contains_p(const loop *l, const loop *inner)
{
  for (; inner; inner = inner->outer)
    if (inner == l)
      return true;
  return false;
}

// Writes to the dump and no more; callers set the invalid flag themselves.
void write_invalid(const loop *l, const char *why)
{
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "\nLoop at %d ignored due to %s.\n",
            insn_uid(notes_of(l)->start_note), why);
}

/* Marks the loop holding LABEL and every loop around it invalid. */
void invalidate_loops_around_label(rtx label)
{
  if (!label || label->code != CODE_LABEL)
    return;
  for (loop *l = loop_of(label); l; l = l->outer)
    l->invalid = 1;
}

void record_loop_jump_targets(rtx x, loop *jump_loop);

// Books a label that a jump can reach, first as an exit from the loops the jump leaves, then as an
// entry into the loops it comes into from outside. A jump that stays within its innermost loop
// does neither.
void record_label_ref(rtx x, loop *jump_loop)
{
  rtx label = label_ref_label(x);
  // A label that is no longer in the chain counts as outside the loops, so the jump is booked as
  // an exit.
  loop *dest = label && chain_member_p(label) ? loop_of(label) : nullptr;
  if (jump_loop && !loop_contains_p(jump_loop, dest)) {
    // Loops are left from the inside out, up to DEST. A jump from loop 3, nested in 2 and 1, to a
    // label directly in 1 adds an exit to 3 and 2 but not to 1.
    for (loop *l = jump_loop; l && l != dest; l = l->outer) {
      notes_of(l)->exit_count++;
      notes_of(l)->exit_labels = new_expr_list_node(REG_NOTE_NONE, x, notes_of(l)->exit_labels);
    }
  }
  /* A loop entered from outside has several entries. */
  for (loop *l = dest; l; l = l->outer) {
    // A loop that also holds the jump is not entered by it, and neither are the loops around that
    // one, so the walk can stop. A jump from outside to a label in loop 2, nested in 1,
    // invalidates both.
    if (loop_contains_p(l, jump_loop))
      break;
    if (!l->invalid)
      write_invalid(l, "multiple entry points");
    l->invalid = 1;
  }
}

// Descends through a jump pattern to the labels that may become the new PC and hands them to
// record_label_ref.
void record_loop_jump_targets(rtx x, loop *jump_loop)
{
  switch (x->code) {
  // Nothing is booked for a jump through a register or memory; labels listed in forced_labels are
  // dealt with in find_and_verify_loops.
  case PC: case USE: case CLOBBER: case REG: case MEM: case CONST_INT:
  case CONST_DOUBLE: case RETURN:
    return;
  case CONST: case SIGN_EXTEND: case ZERO_EXTEND:
    record_loop_jump_targets(rtx_op(x, 0), jump_loop);
    return;
  case PLUS: case MINUS: case MULT:
    record_loop_jump_targets(rtx_op(x, 0), jump_loop);
    record_loop_jump_targets(rtx_op(x, 1), jump_loop);
    return;
  // Operand 1 carries the full symbol; operand 0 is just its high part.
  case LO_SUM:
    record_loop_jump_targets(rtx_op(x, 1), jump_loop);
    return;
  case SET:
    // A PARALLEL may hold sets beside the jump, and those do not transfer control.
    if (set_dest(x) == pc_rtx())
      record_loop_jump_targets(set_src(x), jump_loop);
    return;
  // Operand 0 is the condition and names no target. Either arm may be taken, so both are followed.
  case IF_THEN_ELSE:
    record_loop_jump_targets(rtx_op(x, 1), jump_loop);
    record_loop_jump_targets(rtx_op(x, 2), jump_loop);
    return;
  case PARALLEL: case ADDR_VEC:
    for (int i = 0; i < rtx_vec_length(x, 0); i++)
      record_loop_jump_targets(rtx_vec_elt(x, 0, i), jump_loop);
    return;
  // The labels are in operand 1; operand 0 is the base that the differences are taken from.
  case ADDR_DIFF_VEC:
    for (int i = 0; i < rtx_vec_length(x, 1); i++)
      record_loop_jump_targets(rtx_vec_elt(x, 1, i), jump_loop);
    return;
  case LABEL_REF:
    record_label_ref(x, jump_loop);
    return;
  // A form not handled above could lead anywhere, so the loops around the jump are given up.
  default:
    for (loop *l = jump_loop; l; l = l->outer) {
      if (!l->invalid)
        write_invalid(l, "unknown exit jump");
      l->invalid = 1;
    }
    return;
  }
}

// Works in separate walks. The first pairs the notes, with CURRENT and the outer links serving as
// a stack, and maps uids to loops. Jumps are examined afterwards because a forward jump needs the
// loop of a label that the first walk has not reached yet.
void find_and_verify_loops(rtx first, loops *record)
{
  assign_loop_luids(first, nullptr, 0);
  uid_loop_map[0] = nullptr;
  loop *current = nullptr;
  int next_loop = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (insn->code == NOTE) {
      switch (note_kind(insn)) {
      case NOTE_INSN_LOOP_BEG: {
        // The array has one slot per start note counted by loop_optimize. An outer loop starts
        // first and so gets a lower number than the loops inside it.
        loop *l = &record->loop_array[next_loop];
        l->number = next_loop++;
        notes_of(l)->start_note = insn;
        l->outer = current;
        current = l;
        break;
      }
      case NOTE_INSN_LOOP_END:
        // An end note without an open loop means the notes are not properly nested.
        if (!current)
          abort_with_location("loop", __LINE__, "find_and_verify_loops");
        notes_of(current)->end_note = insn;
        // Popping here, before the uid is mapped below, gives the end note to the outer loop.
        current = current->outer;
        break;
      case NOTE_INSN_LOOP_CONT:
        if (current)
          notes_of(current)->cont_note = insn;
        break;
      case NOTE_INSN_LOOP_VTOP:
        if (current)
          notes_of(current)->vtop_note = insn;
        break;
      default:
        break;
      }
    } else if (insn->code == CALL_INSN && lookup_insn_note(insn, REG_SETJMP, nullptr)) {
      // setjmp can return a second time from elsewhere, an entry that no jump in the loop shows.
      for (loop *l = current; l; l = l->outer) {
        write_invalid(l, "setjmp");
        l->invalid = 1;
      }
    }
    if (insn_uid(insn) < loop_uid_limit)
      uid_loop_map[insn_uid(insn)] = current;
  }

  /* Labels reachable otherwise than by the jumps seen here. */
  for (rtx link = forced_labels; link; link = list_next(link))
    invalidate_loops_around_label(list_value(link));
  for (rtx link = nonlocal_goto_handler_labels; link; link = list_next(link))
    invalidate_loops_around_label(list_value(link));
  if (current_function_record && current_function_record->nonlocal_label_present)
    for (int i = 0; i < record->loop_count; i++)
      record->loop_array[i].invalid = 1;

  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    loop *this_loop = loop_of(insn);
    // Jumps are judged by their pattern further down. Other insns matter here if they carry a
    // REG_LABEL note or can throw to a local handler.
    if (insn->code != JUMP_INSN) {
      if (rtx note = lookup_insn_note(insn, REG_LABEL, nullptr))
        invalidate_loops_around_label(list_value(note));
      /* A handler this insn can reach is entered from outside. */
      if (this_loop && insn_can_throw_locally(insn))
        for (loop *l = this_loop; l; l = l->outer)
          l->invalid = 1;
      continue;
    }
    record_loop_jump_targets(insn_pattern(insn), this_loop);
  }
}

/* The first insn after the loop-end note that is not a note. */
rtx exit_target(const loop *l)
{
  rtx insn = insn_next(notes_of(l)->end_note);
  while (insn && insn->code == NOTE)
    insn = insn_next(insn);
  return insn;
}

// Callback for for_each_store, with the loop's scan record as DATA. Stores to registers pass
// through uncounted.
void note_loop_mem_store(rtx dest, rtx, void *data)
{
  loop_scan_record *record = (loop_scan_record *) data;
  if (!dest || dest->code != MEM)
    return;
  record->store_count++;
  // A BLKmode store has no size in its mode, so it can't be listed for later comparison and sets a
  // flag instead.
  if (dest->mode != BLKmode)
    record->stored_mems = new_expr_list_node(REG_DEP_ANTI, dest, record->stored_mems);
  else if (dest->unchanging)
    record->unknown_constant_store = 1;
  else
    record->unknown_store = 1;
}

/* A destination of a jump's PC set that stays within the loop or goes
   to the insn after it. */
bool plain_exit_destination_p(const loop *l, rtx x, rtx target)
{
  // The PC as an arm of a conditional jump means falling through.
  if (!x || x == pc_rtx())
    return true;
  if (x->code != LABEL_REF)
    return false;
  rtx label = label_ref_label(x);
  if (label == target)
    return true;
  return loop_contains_p(l, loop_of(label)) && has_luid(label);
}

// Fills the loop's scan record in two walks. The first notes calls, stores, volatile accesses and
// exits; the second collects memory references and runs only if the flags from the first permit
// it.
void survey_loop_body(loop *l)
{
  loop_scan_record *record = loop_record(l);
  loop_notes *notes = notes_of(l);
  record->computed_jump_in_function = function_has_computed_jump;
  record->call_before_loop = 0;
  // Looks back as far as the nearest label for a call on the way into the loop.
  for (rtx insn = insn_prev(notes->start_note); insn && insn->code != CODE_LABEL;
       insn = insn_prev(insn))
    if (insn->code == CALL_INSN) {
      record->call_before_loop = 1;
      break;
    }
  record->contains_call = record->contains_nonconst_call = 0;
  record->contains_volatile = record->contains_table_jump = 0;
  record->multiple_exit_targets = record->unknown_store = 0;
  record->unknown_constant_store = record->store_count = 0;
  record->stored_mems = nullptr;
  record->first_store_insn = nullptr;
  record->mem_count = 0;
  // Raised once for each loop that starts inside, whether nested or side by side: a loop holding
  // two sibling loops ends with 3.
  l->level = 1;

  rtx target = exit_target(l);
  // The walk ends at the end note and has no test for the end of the chain, so the loop must have
  // its end note; loop_optimize checks this before calling scan_loop.
  for (rtx insn = insn_next(notes->start_note);; insn = insn_next(insn)) {
    switch (insn->code) {
    case NOTE:
      if (note_kind(insn) == NOTE_INSN_LOOP_BEG)
        l->level++;
      break;
    case CALL_INSN:
      record->contains_call = 1;
      // A call not marked unchanging may write any memory. One that merely reads memory stores
      // nothing, yet it still counts as nonconst because its result depends on memory contents.
      if (!insn->unchanging) {
        record->unknown_store = 1;
        record->contains_nonconst_call = 1;
      } else if (call_reads_memory_only_p(insn)) {
        record->contains_nonconst_call = 1;
      }
      if (insn_can_throw_locally(insn))
        record->multiple_exit_targets = 1;
      break;
    case JUMP_INSN:
      // One bad exit settles the matter, so later jumps skip the test.
      if (!record->multiple_exit_targets) {
        rtx set = jump_pc_set(insn);
        // A jump without a plain set of the PC, or with an arm that goes neither into the loop nor
        // to the insn after it, counts as an exit to another place.
        if (!set || set->code != SET) {
          record->multiple_exit_targets = 1;
        } else {
          rtx src = set_src(set);
          bool ok = src->code == IF_THEN_ELSE
                        ? plain_exit_destination_p(l, rtx_op(src, 1), target)
                              && plain_exit_destination_p(l, rtx_op(src, 2), target)
                        : plain_exit_destination_p(l, src, target);
          if (!ok)
            record->multiple_exit_targets = 1;
        }
      }
      // A jump can also hold stores or volatile accesses, or be a jump table, so it gets the insn
      // checks as well.
      [[fallthrough]];
    case INSN: {
      rtx pattern = insn_pattern(insn);
      if (mentions_volatile_p(pattern))
        record->contains_volatile = 1;
      if (insn->code == JUMP_INSN
          && (pattern->code == ADDR_VEC || pattern->code == ADDR_DIFF_VEC))
        record->contains_table_jump = 1;
      for_each_store(pattern, note_loop_mem_store, record);
      // stored_mems turns non-null at the first listed store, so this catches the insn that made
      // it. BLKmode stores are not listed and don't trigger it.
      if (!record->first_store_insn && record->stored_mems)
        record->first_store_insn = insn;
      if (flag_non_call_exceptions && insn_can_throw_locally(insn))
        record->multiple_exit_targets = 1;
      break;
    }
    default:
      break;
    }
    if (insn == notes->end_note)
      break;
  }

  /* The memory locations the body refers to, for memory hoisting. */
  if (!record->contains_nonconst_call && !record->multiple_exit_targets
      && !(current_function_record && current_function_record->alloca_called))
    for (rtx insn = insn_next(notes->start_note);; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn))
        walk_rtx_tree(&insn_pattern(insn), record_loop_mem, record);
      if (insn == notes->end_note)
        break;
    }
}

/* ---- the loop register table ---- */

void note_single_reg_uses(loop_reg_table *table, rtx insn, rtx x)
{
  if (!x)
    return;
  switch (x->code) {
  case REG: {
    int regno = reg_number(x);
    // Registers created after the table was sized have no entry.
    if (regno >= table->count)
      return;
    loop_reg_entry &entry = table->entries[regno];
    // The field goes from null to the using insn, then to const0_rtx at a use in a second insn.
    // That value equals no insn, so it sticks. Several uses within one insn still count as a
    // single use.
    if (entry.single_use && entry.single_use != insn)
      entry.single_use = const0_rtx();
    else
      entry.single_use = insn;
    return;
  }
  case SET:
    // Setting a register is not a use of it, but registers inside a memory address or other
    // compound destination are used.
    if (set_dest(x)->code != REG)
      note_single_reg_uses(table, insn, set_dest(x));
    note_single_reg_uses(table, insn, set_src(x));
    return;
  default:
    break;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    if (format[i] == 'e')
      note_single_reg_uses(table, insn, rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        note_single_reg_uses(table, insn, rtx_vec_elt(x, i, j));
  }
}

// Counts one set or clobber and decides whether the register can still be optimised. LAST_SET
// holds the latest setting insn within the current basic block; scan_loop_regs clears it where a
// block ends.
void count_reg_set(loop_reg_table *table, rtx insn, rtx x, std::vector<rtx> &last_set)
{
  if (x->code != SET && x->code != CLOBBER)
    return;
  rtx dest = rtx_op(x, 0);
  if (x->code == CLOBBER && dest->code == REG && reg_number(dest) < table->count)
    table->entries[reg_number(dest)].cannot_optimise = 1;
  // A write to part of a register counts as a set of the register.
  while (dest->code == SUBREG || dest->code == ZERO_EXTRACT || dest->code == SIGN_EXTRACT
         || dest->code == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (dest->code != REG)
    return;
  int regno = reg_number(dest);
  // A value in hard registers may span several of them; a pseudo takes one entry.
  int count = regno < FIRST_PSEUDO_REGISTER ? register_extent(regno, (machine_mode) dest->mode) : 1;
  if (regno >= table->count)
    return;
  loop_reg_entry &first = table->entries[regno];
  rtx previous = last_set[regno];
  // Two sets rule a register out if the earlier one was in another block, or if it was in this
  // block and its value is used in between. This must be worked out before the loop below changes
  // the count and LAST_SET.
  bool mark = (first.set_count > 0 && !previous)
              || (previous && reg_used_in_range_p(dest, previous, insn));
  for (int r = regno; r < regno + count && r < table->count; r++) {
    loop_reg_entry &entry = table->entries[r];
    if (mark)
      entry.cannot_optimise = 1;
    if (entry.set_count < set_count_limit)
      entry.set_count++;
    last_set[r] = insn;
  }
}

int varying_usage_reg(rtx x)
{
  return rtx_not_invariant_p(x, 1);
}

}  // namespace

loop_notes *notes_of(const loop *l)
{
  return &loop_notes_array[l->number];
}

// Gives the next insn in scan order, or null when the scan is complete. With a body of TOP, A,
// TEST, B and the scan starting at TEST, the order is TEST, B, then round to TOP and A.
rtx loop_insn_after(const loop *l, rtx insn)
{
  const loop_notes *notes = notes_of(l);
  insn = insn_next(insn);
  // Without a top_label this yields null, which ends the scan at the end note.
  if (insn == notes->end_note)
    insn = notes->top_label;
  if (insn == notes->scan_start)
    insn = nullptr;
  return insn;
}

int count_loop_insns(const loop *l)
{
  const loop_notes *notes = notes_of(l);
  int count = 0;
  // Starting at top_label leaves out the entry jump to the exit test, which is not repeated with
  // the loop.
  rtx first = notes->top_label ? notes->top_label : notes->start_note;
  for (rtx insn = first; insn && insn != notes->end_note; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      count++;
  return count;
}

// Rebuilds the register table from the present loop body, first before motion and again through
// rescan_after_change. EXTRA asks for spare entries, so that a few new registers need no new
// allocation.
void scan_loop_regs(loop *l, int extra)
{
  loop_reg_table *table = &loop_record(l)->regs;
  int old_count = table->count;
  table->count = reg_number_limit();
  if (table->count >= table->capacity) {
    // With 200 registers and EXTRA 20 this makes 221 entries.
    int capacity = table->count + extra + 1;
    table->entries =
        (loop_reg_entry *) realloc(table->entries, (size_t) capacity * sizeof(loop_reg_entry));
    if (!table->entries)
      abort_with_location("loop", __LINE__, "scan_loop_regs");
    // Spare entries are cleared as well, so a later scan can take them into use and reset just the
    // old ones, as the next loop does.
    memset(table->entries + old_count, 0,
           (size_t) (capacity - old_count) * sizeof(loop_reg_entry));
    table->capacity = capacity;
  }
  for (int i = 0; i < old_count; i++) {
    table->entries[i].set_count = 0;
    table->entries[i].cannot_optimise = 0;
    table->entries[i].single_use = nullptr;
  }
  std::vector<rtx> last_set((size_t) table->count, nullptr);
  const loop_notes *notes = notes_of(l);
  rtx first = notes->top_label ? notes->top_label : notes->start_note;
  for (rtx insn = first; insn && insn != notes->end_note; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn)) {
      rtx pattern = insn_pattern(insn);
      note_single_reg_uses(table, insn, pattern);
      note_single_reg_uses(table, insn, insn_reg_notes(insn));
      if (pattern->code == SET || pattern->code == CLOBBER)
        count_reg_set(table, insn, pattern, last_set);
      else if (pattern->code == PARALLEL)
        for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
          count_reg_set(table, insn, rtx_vec_elt(pattern, 0, i), last_set);
    }
    // A label or jump ends the basic block, so earlier sets no longer count as being in the same
    // block.
    if (insn->code == CODE_LABEL || insn->code == JUMP_INSN)
      std::fill(last_set.begin(), last_set.end(), nullptr);
    if (insn->code == CALL_INSN) {
      // Registers the call itself uses, such as argument registers, must keep their values up to
      // the call.
      for (rtx link = call_usage(insn); link; link = list_next(link)) {
        rtx use = list_value(link);
        if (use->code == USE && rtx_op(use, 0)->code == REG && varying_usage_reg(rtx_op(use, 0))
            && reg_number(rtx_op(use, 0)) < table->count)
          table->entries[reg_number(rtx_op(use, 0))].cannot_optimise = 1;
      }
    }
  }
  // A call can change these registers without a SET in the body, so each varying one is entered as
  // set once and barred from optimisation.
  if (loop_record(l)->contains_call)
    for (int r = 0; r < FIRST_PSEUDO_REGISTER && r < table->count; r++)
      if ((call_clobbered_set >> r) & 1) {
        rtx reg = reg_rtx_for_regno(pointer_machine_mode, r);
        if (varying_usage_reg(reg)) {
          table->entries[r].cannot_optimise = 1;
          table->entries[r].set_count = 1;
        }
      }
  // Registers known from an earlier scan keep the count taken before motion. On the first scan
  // old_count is 0 and the whole table is covered.
  for (int i = old_count; i < table->count; i++)
    table->entries[i].set_count_before_motion = table->entries[i].set_count;
}

// Tells whether a label lies between INSN and position LUID, both included. An insn without a luid
// can't be placed, so it aborts.
int labels_in_range_p(rtx insn, int luid)
{
  for (; insn; insn = insn_next(insn)) {
    if (!has_luid(insn))
      abort_with_location("loop", __LINE__, "labels_in_range_p");
    if (luid_of(insn) > luid)
      return 0;
    if (insn->code == CODE_LABEL)
      return 1;
  }
  return 0;
}

// Code before the start note runs on the way in, not on each iteration. The anchor stays the same,
// so hoisted patterns keep the order of the calls.
rtx loop_insn_hoist(const loop *l, rtx pattern)
{
  return emit_insn_preceding(pattern, notes_of(l)->start_note);
}

rtx loop_insn_sink(const loop *l, rtx pattern)
{
  return emit_insn_preceding(pattern, notes_of(l)->sink_insn);
}

namespace {

/* The insn from which register uses are rescanned after a loop changed:
   back from the start note to just after the nearest label. */
rtx update_start(const loop *l)
{
  rtx insn = notes_of(l)->start_note;
  while (insn_prev(insn) && insn_prev(insn)->code != CODE_LABEL)
    insn = insn_prev(insn);
  return insn;
}

void rescan_after_change(loop *l)
{
  if (reg_number_limit() > loop_record(l)->regs.count)
    scan_loop_regs(l, 0);
  // loop_max_reg still holds the former limit for this call and must be moved up afterwards, not
  // before.
  rescan_register_uses(update_start(l), insn_next(notes_of(l)->end_note), loop_max_reg);
  loop_max_reg = reg_number_limit();
}

// Takes one loop from survey to clean-up. The survey comes first because the threshold needs its
// call flag and the table size its memory count.
void scan_loop(loop *l, int flags)
{
  loop_notes *notes = notes_of(l);
  loop_scan_record *record = loop_record(l);
  notes->top_label = nullptr;
  record->movables_head = record->movables_tail = nullptr;

  // Skips leading notes to where the body begins. A loop note also stops the search.
  rtx start = insn_next(notes->start_note);
  for (; start != notes->end_note; start = insn_next(start)) {
    if (start->code == CODE_LABEL || rtl_insn_code_p(start))
      break;
    if (start->code == NOTE
        && (note_kind(start) == NOTE_INSN_LOOP_BEG || note_kind(start) == NOTE_INSN_LOOP_END))
      break;
  }
  notes->scan_start = start;
  notes->sink_insn = insn_next(notes->end_note);
  // A loop at the very end of the chain has no insn after it, so a deleted note is made to serve
  // as the sinking point.
  if (!notes->sink_insn)
    notes->sink_insn = emit_note_following(NOTE_INSN_DELETED, notes->end_note);

  survey_loop_body(l);
  // A call halves the threshold: with 30 non-fixed registers it is 62 without a call and 31 with
  // one.
  int threshold = (record->contains_call ? 1 : 2) * (1 + non_fixed_register_count);

  /* A loop entered by a jump down to its exit test is scanned from there. */
  if (start->code == JUMP_INSN && unconditional_jump_p(start) && jump_label(start)
      && jump_label(start)->code == CODE_LABEL && has_luid(jump_label(start))) {
    if (!has_luid(notes->start_note) || !has_luid(notes->end_note))
      abort_with_location("loop", __LINE__, "scan_loop");
    // The target must lie between the two loop notes. If not, scan_start stays on the jump and the
    // loop is dropped below.
    int target = luid_of(jump_label(start));
    if (target >= luid_of(notes->start_note) && target <= luid_of(notes->end_note)) {
      notes->top_label = following_label(start);
      notes->scan_start = jump_label(start);
    }
  }

  // This return comes before the register table is built, but the survey may already have made a
  // mem_table; loop_optimize frees that at its end.
  if (!has_luid(notes->scan_start) || notes->scan_start->code != CODE_LABEL) {
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "\nLoop from %d to %d is phony.\n\n",
              insn_uid(notes->start_note), insn_uid(notes->end_note));
    return;
  }

  scan_loop_regs(l, record->mem_count + 16);
  int insn_count = count_loop_insns(l);
  if (loop_dump_stream) {
    fprintf(loop_dump_stream, "\nLoop from %d to %d: %d real insns.\n",
            insn_uid(notes->start_note), insn_uid(notes->end_note), insn_count);
    if (notes->cont_note)
      fprintf(loop_dump_stream, "Continue at insn %d.\n", insn_uid(notes->cont_note));
  }

  find_and_move_movables(l, threshold, insn_count);
  // Registers made by the motion have no entry yet, and the steps below look registers up by
  // number.
  if (reg_number_limit() > record->regs.count)
    rescan_after_change(l);
  // Counting sets does not produce a negative number. Where one is found after motion, the count
  // from before motion takes its place.
  for (int i = 0; i < record->regs.count; i++)
    if (record->regs.entries[i].set_count < 0)
      record->regs.entries[i].set_count = record->regs.entries[i].set_count_before_motion;

  load_mems(l);
  if (reg_number_limit() > record->regs.count)
    rescan_after_change(l);

  if (flag_strength_reduce) {
    reduce_loop_ivs(l, flags);
    if (reg_number_limit() > record->regs.count)
      rescan_after_change(l);
  }

  // Pointers and sizes are reset along with the memory, so the final clean-up in loop_optimize
  // finds a null mem_table.
  free_movables(l);
  free(record->mem_table);
  record->mem_table = nullptr;
  record->mem_count = record->mem_capacity = 0;
  free(record->regs.entries);
  record->regs.entries = nullptr;
  record->regs.count = record->regs.capacity = 0;
}

}  // namespace

void loop_optimize(rtx first, FILE *stream, int flags)
{
  loop_dump_stream = stream;
  loop_optimiser_flags = flags;
  forbid_volatile_mem_operands();
  max_reg_before_loop = loop_max_reg = reg_number_limit();
  may_share_pairs = nullptr;
  loop_count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_LOOP_BEG)
      loop_count++;
  if (!loop_count)
    return;

  // Leaves 32 spare uids per loop for insns made during setup: a uid limit of 100 and 2 loops give
  // 165.
  loop_uid_limit = insn_uid_limit() + 1 + 32 * loop_count;
  uid_luid_map = (int32_t *) calloc_or_exit((size_t) loop_uid_limit, sizeof(int32_t));
  uid_loop_map = (loop **) calloc_or_exit((size_t) loop_uid_limit, sizeof(loop *));
  loops record{};
  record.loop_count = loop_count;
  record.loop_array = (loop *) calloc_or_exit((size_t) loop_count, sizeof(loop));
  loop_notes_array = (loop_notes *) calloc_or_exit((size_t) loop_count, sizeof(loop_notes));
  for (int i = 0; i < loop_count; i++)
    record.loop_array[i].number = i;

  find_and_verify_loops(first, &record);

  loop_scan_record *scans =
      (loop_scan_record *) calloc_or_exit((size_t) loop_count, sizeof(loop_scan_record));
  for (int i = 0; i < loop_count; i++)
    record.loop_array[i].aux = &scans[i];

  scan_register_uses(first, (uint64_t) max_reg_before_loop, 1);
  alias_tables_setup();

  // The maps keep their first size, so uids handed out since then must still fit.
  if (insn_uid_limit() > loop_uid_limit)
    abort_with_location("loop", __LINE__, "loop_optimize");
  // Insns created from here on have uids at or above this limit.
  loop_uid_limit = insn_uid_limit();

  memset(uid_luid_map, 0, (size_t) loop_uid_limit * sizeof(int32_t));
  assign_loop_luids(first, nullptr, 0);
  /* Uids without an insn take the luid of the uid below them. */
  for (int uid = 1; uid < loop_uid_limit && !uid_luid_map[0]; uid++)
    uid_luid_map[0] = uid_luid_map[uid];
  // Uid 0 has just taken the first luid found, so the chain of copies has a start: 0, 0, 5, 0, 7
  // becomes 5, 5, 5, 5, 7.
  for (int uid = 1; uid < loop_uid_limit; uid++)
    if (!uid_luid_map[uid])
      uid_luid_map[uid] = uid_luid_map[uid - 1];

  // Must be known before the loops are scanned, since survey_loop_body copies it into each record.
  function_has_computed_jump = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (jump_is_computed_p(insn)) {
      function_has_computed_jump = 1;
      break;
    }

  // Going from the highest number down handles inner loops before the loops around them, whose
  // survey then sees the changed inner code.
  for (int i = loop_count - 1; i >= 0; i--) {
    loop *l = &record.loop_array[i];
    if (!l->invalid && notes_of(l)->end_note)
      scan_loop(l, flags);
  }

  if (debug_format_kind)
    rebuild_block_tree();

  alias_tables_release();
  for (int i = 0; i < loop_count; i++) {
    release_expr_list(&scans[i].stored_mems);
    free(scans[i].mem_table);
  }
  free(scans);
  free(uid_luid_map);
  free(uid_loop_map);
  free(record.loop_array);
  for (int i = 0; i < loop_count; i++)
    release_expr_list(&loop_notes_array[i].exit_labels);
  free(loop_notes_array);
  uid_luid_map = nullptr;
  uid_loop_map = nullptr;
  loop_notes_array = nullptr;
  loop_uid_limit = 0;
}
