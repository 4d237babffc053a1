/* passes/loop-invariant.cc: loop-invariant code motion: the invariance
   test every loop step uses, the search for insns that set a register to
   a value the loop does not change ("movables"), the forcing between
   them, and moving the safe and worthwhile ones before the loop. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <cstdlib>
#include <vector>

namespace {

// Has the shape of the callback read_after_write_conflict_p takes, and mem_invariant_p passes it
// there. It has no loop argument, so its answer comes from the expression alone and not from the
// loop's register table.
int mem_varies_in_loop(rtx x, int for_alias)
{
  return rtx_not_invariant_p(x, for_alias);
}

// True makes invariant_in_loop_p treat the frame and argument pointers as changing within the
// loop. With no current_function_record the answer is false.
bool nonlocal_goto_in_function(void)
{
  return current_function_record
         && (current_function_record->nonlocal_goto_present
             || current_function_record->nonlocal_label_present);
}

// Returns 0 when the memory may change in the loop and -1 when no recorded store conflicts with
// it. The -1 covers the contents only: invariant_in_loop_p goes on to test the address through the
// operand walk, since a fixed memory read at a moving address still varies.
int mem_invariant_p(const loop *l, rtx x)
{
  const loop_scan_record *record = loop_record(l);
  if (x->volatil)
    return 0;
  /* An unknown store may write anything but read-only memory, and a store
     of unknown place into read-only memory anything at all. */
  if (record->unknown_constant_store || (record->unknown_store && !x->unchanging))
    return 0;
  for (rtx link = record->stored_mems; link; link = list_next(link)) {
    rtx stored = list_value(link);
    if (read_after_write_conflict_p(stored, (machine_mode) stored->mode, x, mem_varies_in_loop))
      return 0;
  }
  return -1;
}

}  // namespace

// Returns 0 when X may change in the loop, 1 when it does not, and 2 when it does not change
// provided that movables found earlier are really moved out. Callers that need a firm answer must
// compare with 1; testing for nonzero accepts the conditional case too.
int invariant_in_loop_p(const loop *l, rtx x)
{
  if (!x)
    return 1;
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST: case SYMBOL_REF:
    return 1;
  // Unrolling gives each copy of the body its own labels, so a label reference can differ from
  // copy to copy and counts as varying then.
  case LABEL_REF:
    return flag_unroll_loops ? 0 : 1;
  case PC: case CC0: case UNSPEC_VOLATILE:
    return 0;
  /* Side effects on an address change the register they step. */
  case PRE_INC: case PRE_DEC: case POST_INC: case POST_DEC: case PRE_MODIFY:
  case POST_MODIFY:
    return 0;
  case REG: {
    int regno = reg_number(x);
    if (x == frame_pointer_rtx() || x == hard_frame_pointer_rtx() || x == arg_pointer_rtx()
        || regno == FRAME_POINTER_REGNUM || regno == HARD_FRAME_POINTER_REGNUM
        || regno == ARG_POINTER_REGNUM)
      return nonlocal_goto_in_function() ? 0 : 1;
    /* Pushes and calls move the stack pointer without a set we count. */
    if (regno == STACK_POINTER_REGNUM)
      return 0;
    // A called function may write a global register variable without any set of it appearing in
    // the loop, so its set count proves nothing once the loop contains a call.
    if (regno < FIRST_PSEUDO_REGISTER && global_register_flags[regno]
        && loop_record(l)->contains_call)
      return 0;
    const loop_reg_table &table = loop_record(l)->regs;
    // A register numbered beyond the table has no set count, so it is taken as varying.
    if (regno >= table.count)
      return 0;
    // find_movables makes the count negative for a register whose only set is a movable, and
    // move_movables makes it 0 once that set is hoisted. So a register reads as 0 while set in the
    // loop, 2 while its movable waits, and 1 after the move.
    int count = table.entries[regno].set_count;
    return count < 0 ? 2 : count == 0 ? 1 : 0;
  }
  case MEM: {
    int m = mem_invariant_p(l, x);
    if (m == 0)
      return 0;
    break;
  }
  case ASM_OPERANDS:
    if (x->volatil)
      return 0;
    break;
  default:
    break;
  }
  // The weakest operand decides: one varying operand makes the whole expression vary, and one
  // conditional operand makes it conditional. For a sum of a register with count 0 and one with
  // count -1 the operands give 1 and 2, and the sum gives 2.
  int conditional = 0;
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      int t = invariant_in_loop_p(l, rtx_op(x, i));
      if (t == 0)
        return 0;
      if (t == 2)
        conditional = 1;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        int t = invariant_in_loop_p(l, rtx_vec_elt(x, i, j));
        if (t == 0)
          return 0;
        if (t == 2)
          conditional = 1;
      }
    }
  }
  return conditional ? 2 : 1;
}

namespace {

bool chain_constant_p(rtx x)
{
  return constant_rtx_p(x);
}

/* The register's life lies within INSN's extended block: INSN is its
   first use and its last use is met walking forward before a label or a
   barrier (a jump ends the walk). */
bool reg_life_within_block_p(rtx reg, rtx insn)
{
  int regno = reg_number(reg);
  if ((uint64_t) regno >= register_info_count)
    return false;
  const reg_info_record *info = reg_info((uint64_t) regno);
  if (info->first_uid != insn_uid(insn))
    return false;
  for (rtx p = insn; p; p = insn_next(p)) {
    if (insn_uid(p) == info->last_uid)
      return true;
    if (p != insn && (p->code == CODE_LABEL || p->code == BARRIER || p->code == JUMP_INSN))
      return false;
  }
  return false;
}

/* Some insn of the loop before INSN in scan order mentions REG. */
bool reg_used_before_in_loop_p(const loop *l, rtx reg, rtx insn)
{
  const loop_notes *notes = notes_of(l);
  for (rtx p = notes->scan_start; p && p != insn; p = insn_next(p)) {
    if (rtl_insn_code_p(p) && reg_overlap_mentioned_p(reg, insn_pattern(p)))
      return true;
    // Scan order may begin in the middle of the loop, so the walk wraps from the end note to the
    // start note and goes on until it meets INSN.
    if (p == notes->end_note)
      p = notes->start_note;
  }
  return false;
}

/* Only CLOBBERs of scratches and of the flags register beside the set: a
   clobbered register that might be live where the insn goes stays put. */
bool movable_pattern_p(rtx pattern)
{
  if (pattern->code == SET)
    return true;
  if (pattern->code != PARALLEL)
    return false;
  int sets = 0;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    // The first SET passes here; a second one raises the count to 2, falls through the other tests
    // and rejects the pattern. USEs are let through because find_movables gathers them as
    // dependencies that must be invariant as well.
    if (element->code == SET && ++sets == 1)
      continue;
    if (element->code == USE)
      continue;
    if (element->code == CLOBBER) {
      rtx what = rtx_op(element, 0);
      if (what->code == SCRATCH || (what->code == REG && reg_number(what) == FLAGS_REG))
        continue;
    }
    return false;
  }
  return sets == 1;
}

// Gives -1 for a uid outside the map, which find_movables takes as an unknown lifetime and a
// reason to skip the register.
int luid_of_uid(int uid)
{
  return uid >= 0 && uid < loop_uid_limit ? uid_luid_map[uid] : -1;
}

void append_movable(loop_scan_record *record, movable *m)
{
  if (record->movables_tail)
    record->movables_tail->next = m;
  else
    record->movables_head = m;
  record->movables_tail = m;
}

// Walks the loop once in scan order and appends each candidate to the record's list. Marking the
// register's set count negative at once lets later insns that read it qualify as conditionally
// invariant, so whole chains are found in one pass, with each provider ahead of its readers in the
// list.
void find_movables(loop *l)
{
  loop_scan_record *record = loop_record(l);
  const loop_notes *notes = notes_of(l);
  int libcall_depth = 0;
  bool maybe_never = false, call_passed = false;
  int loop_depth = 0;
  int start_luid = luid_of(notes->start_note), end_luid = luid_of(notes->end_note);

  for (rtx p = loop_insn_after(l, notes->scan_start); p; p = loop_insn_after(l, p)) {
    // The depth drops before the insn is examined, so the insn that ends a libcall is already seen
    // at depth 0. That is why the candidate test below checks for REG_RETVAL again.
    if (libcall_depth && rtl_insn_code_p(p) && lookup_insn_note(p, REG_RETVAL, nullptr))
      libcall_depth--;
    if (p->code == INSN) {
      if (lookup_insn_note(p, REG_LIBCALL, nullptr))
        libcall_depth++;
      rtx set = libcall_depth ? nullptr : single_set_of(p);
      rtx dest = set ? set_dest(set) : nullptr;
      if (dest && dest->code == REG && reg_number(dest) >= FIRST_PSEUDO_REGNO
          && reg_number(dest) < record->regs.count
          && !loop_reg(l, reg_number(dest)).cannot_optimise
          && !lookup_insn_note(p, REG_RETVAL, nullptr) && movable_pattern_p(insn_pattern(p))) {
        int regno = reg_number(dest);
        rtx src = set_src(set);
        bool move_insn = false;
        rtx dependencies = nullptr;
        rtx equiv = lookup_insn_note(p, REG_EQUIV, nullptr);
        rtx equal = lookup_insn_note(p, REG_EQUAL, nullptr);
        // A REG_EQUIV value, or a constant REG_EQUAL value, replaces the source. The insn itself
        // is then not moved: move_insn makes move_movables emit a fresh move of that value before
        // the loop.
        if (equiv) {
          src = list_value(equiv);
          move_insn = true;
        } else if (equal && chain_constant_p(list_value(equal))) {
          src = list_value(equal);
          move_insn = true;
        }
        rtx pattern = insn_pattern(p);
        if (pattern->code == PARALLEL)
          for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
            if (rtx_vec_elt(pattern, 0, i)->code == USE)
              dependencies = new_expr_list_node(REG_DEP_ANTI,
                                                rtx_op(rtx_vec_elt(pattern, 0, i), 0), dependencies);
        // A set that may be skipped, or whose register is mentioned earlier in the loop, could
        // overwrite a value some path still needs if it were hoisted. Neither matters when the
        // register's whole life lies within the block.
        bool skip = regno >= max_reg_before_loop
                    || (!reg_life_within_block_p(dest, p)
                        && (maybe_never || reg_used_before_in_loop_p(l, dest, p)));
        const reg_info_record *info =
            (uint64_t) regno < register_info_count ? reg_info((uint64_t) regno) : nullptr;
        int first_luid = info ? luid_of_uid(info->first_uid) : -1;
        int last_luid = info ? luid_of_uid(info->last_uid) : -1;
        if (first_luid < 0 || last_luid < 0)
          skip = true;
        int t = 0, u = 1;
        if (!skip) {
          t = invariant_in_loop_p(l, src);
          // The weakest dependency wins, as for operands: a varying one gives 0 and ends the loop,
          // a conditional one gives 2, and an invariant one leaves the result so far.
          for (rtx link = dependencies; link && u; link = list_next(link)) {
            int v = invariant_in_loop_p(l, list_value(link));
            u = v == 0 ? 0 : (v == 2 ? 2 : u);
          }
        }
        // The count must be exactly 1, since with a second set the hoisted value would not be the
        // one read on every path. After a jump, label or call the insn might never run, so a
        // source that can fault must stay. Both the note's value and the original source are
        // tested, as either may be what gets hoisted.
        if (!skip && t && u && loop_reg(l, regno).set_count == 1
            && !((maybe_never || call_passed) && may_fault_p(src))
            && !((maybe_never || call_passed) && may_fault_p(set_src(set)))) {
          movable *m = (movable *) calloc_or_exit(1, sizeof(movable));
          m->insn = p;
          m->source = src;
          m->dest = dest;
          m->dependencies = dependencies;
          // The movable now owns the list and free_movables releases it; clearing the local keeps
          // the release below from freeing it too.
          dependencies = nullptr;
          m->consec = 0;
          m->regno = (uint32_t) regno;
          m->cond = (t | u) > 1;
          m->global = first_luid < start_luid || last_luid > end_luid;
          // Measured in luids, so a register first seen at 12 and last seen at 20 has a lifetime
          // of 8. move_movables multiplies by it.
          m->lifetime = last_luid - first_luid;
          m->savings = loop_reg(l, regno).set_count_before_motion;
          m->move_insn = move_insn;
          m->equiv_note = equiv != nullptr;
          // Both values read as conditionally invariant in invariant_in_loop_p; -2 only records
          // that a fresh move will be emitted.
          loop_reg(l, regno).set_count = move_insn ? -2 : -1;
          append_movable(record, m);
        }
        release_expr_list(&dependencies);
      }
    }
    switch (p->code) {
    case CALL_INSN:
      if (!p->unchanging)
        call_passed = true;
      break;
    case CODE_LABEL: case JUMP_INSN:
      maybe_never = true;
      break;
    case NOTE:
      // Past the virtual top of this loop the insns are again known to run, so both flags are
      // cleared. The depth test keeps the note of an inner loop from clearing them.
      if (note_kind(p) == NOTE_INSN_LOOP_VTOP && loop_depth == 0)
        maybe_never = call_passed = false;
      else if (note_kind(p) == NOTE_INSN_LOOP_BEG)
        loop_depth++;
      else if (note_kind(p) == NOTE_INSN_LOOP_END)
        loop_depth--;
      break;
    default:
      break;
    }
  }
}

/* A later movable that reads the register of an earlier one last needs
   the earlier one moved first, and makes moving it worth more. */
void record_forcing_movables(loop *l)
{
  for (movable *m1 = loop_record(l)->movables_head; m1; m1 = m1->next) {
    if (m1->done)
      continue;
    int last_uid = reg_info(m1->regno)->last_uid;
    movable *m = m1->next;
    for (; m; m = m->next)
      if (!m->done && insn_uid(m->insn) == last_uid)
        break;
    // When the later insn merely copies the register, no forcing is recorded and the earlier
    // movable gains nothing from it.
    if (!m || (m->source == m1->dest && m->consec == 0))
      continue;
    m->forces = m1;
    m1->lifetime += m->lifetime;
    m1->savings += m->savings;
  }
}

/* Removes a note whose value the loop changes. */
void drop_variant_equal_note(const loop *l, rtx insn)
{
  rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
  if (note && invariant_in_loop_p(l, list_value(note)) != 1)
    remove_note(insn, note);
}

// Takes the list in order, so a provider is settled before its readers. A hoisted register gets
// set count 0, which turns its readers' conditional answer of 2 into 1 by the time their turn
// comes.
void move_movables(loop *l, int threshold, int insn_count)
{
  loop_scan_record *record = loop_record(l);
  loop_notes *notes = notes_of(l);
  std::vector<char> already_moved((size_t) record->regs.count, 0);
  FILE *dump = loop_dump_stream;

  for (movable *m = record->movables_head; m; m = m->next) {
    if (dump) {
      fprintf(dump, "Insn %d: regno %d (life %d), ", insn_uid(m->insn), (int) m->regno,
              m->lifetime);
      if (m->consec > 0)
        fprintf(dump, "consec %d, ", m->consec);
      if (m->cond)
        fprintf(dump, "cond ");
      if (m->global)
        fprintf(dump, "global ");
      if (m->done)
        fprintf(dump, "done ");
      if (m->move_insn)
        fprintf(dump, "move-insn ");
      if (m->forces)
        fprintf(dump, "forces %d ", insn_uid(m->forces->insn));
    }
    bool safe = !m->done;
    // The answer was conditional when the movable was found, so it is asked again now. If a needed
    // register stayed in the loop, its count is still negative, the result is 2, and this insn
    // must stay too.
    if (safe && m->cond) {
      if (invariant_in_loop_p(l, m->source) != 1)
        safe = false;
      for (rtx link = m->dependencies; safe && link; link = list_next(link))
        if (invariant_in_loop_p(l, list_value(link)) != 1)
          safe = false;
    }
    if (safe && m->forces && !m->forces->done)
      safe = false;
    if (!safe) {
      if (dump)
        fprintf(dump, "not safe\n");
      continue;
    }
    loop_reg_entry &entry = loop_reg(l, (int) m->regno);
    if (dump) {
      fprintf(dump, "savings %d ", m->savings);
      if (entry.moved_once)
        fprintf(dump, "halved since already moved ");
    }
    /* The product is taken in 64 bits: savings and lifetimes of big loops
       would overflow an int. */
    int64_t benefit = (int64_t) threshold * m->savings * m->lifetime;
    // A register already hoisted once must earn twice as much. With threshold 10, savings 2 and
    // lifetime 5 the benefit is 100, enough for a loop of 80 insns the first time but short of the
    // 160 needed the second.
    int64_t needed = entry.moved_once ? 2 * (int64_t) insn_count : insn_count;
    bool desirable = already_moved[m->regno] || flag_move_all_movables || benefit >= needed
                     || (m->forces && m->forces->done
                         && loop_reg(l, (int) m->forces->regno).set_count_before_motion == 1);
    if (!desirable) {
      if (dump)
        fprintf(dump, "not desirable\n");
      continue;
    }
    rtx made;
    if (m->move_insn) {
      // The old insn can go first because the movable holds the destination and source needed to
      // build the new one.
      delete_insn(m->insn);
      begin_sequence();
      emit_move_insn(m->dest, m->source);
      rtx seq = collect_sequence();
      finish_sequence();
      made = loop_insn_hoist(l, seq);
      if (!lookup_insn_note(made, REG_EQUAL, nullptr))
        set_unique_reg_note(made, m->equiv_note ? REG_EQUIV : REG_EQUAL, m->source);
    } else {
      made = loop_insn_hoist(l, insn_pattern(m->insn));
      if (!insn_reg_notes(made)) {
        // The notes pass to the hoisted insn and the old insn's list is cleared before deletion,
        // so only one insn holds them. A REG_EQUAL value that is not firmly invariant is dropped,
        // since it might not hold before the loop.
        insn_reg_notes(made) = insn_reg_notes(m->insn);
        insn_reg_notes(m->insn) = nullptr;
        drop_variant_equal_note(l, made);
      }
      delete_insn(m->insn);
    }
    // Each move lowers the bar's multiplier, so later movables need larger savings or longer
    // lifetimes to be worth a register.
    threshold -= 3;
    if (dump)
      fprintf(dump, " moved to %d", insn_uid(made));
    already_moved[m->regno] = 1;
    entry.moved_once = 1;
    entry.set_count = 0;
    m->done = 1;
    reg_info_record *info = reg_info(m->regno);
    // The value is now set before the loop and needed in every iteration, so the recorded life is
    // widened to cover the loop from its start note to its end note.
    if (luid_of_uid(info->first_uid) > luid_of(notes->start_note))
      info->first_uid = insn_uid(notes->start_note);
    if (luid_of_uid(info->last_uid) < luid_of(notes->end_note))
      info->last_uid = insn_uid(notes->end_note);
    if (dump)
      fprintf(dump, "\n");
  }
}

}  // namespace

void find_and_move_movables(loop *l, int threshold, int insn_count)
{
  find_movables(l);
  record_forcing_movables(l);
  // When optimizing for size the movables are still found and their set counts marked, but nothing
  // is hoisted.
  if (!optimizing_for_size)
    move_movables(l, threshold, insn_count);
}

void free_movables(loop *l)
{
  loop_scan_record *record = loop_record(l);
  for (movable *m = record->movables_head; m;) {
    // The successor is read before the node is freed. Head and tail are both cleared at the end,
    // so a later append_movable starts a new list instead of linking to freed memory.
    movable *next = m->next;
    release_expr_list(&m->dependencies);
    free(m);
    m = next;
  }
  record->movables_head = record->movables_tail = nullptr;
}
