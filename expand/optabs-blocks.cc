/* expand/optabs-blocks.cc: the marks of multi-insn expansions: REG_EQUAL
   notes on the insn that delivers the value, no-conflict and library-call
   blocks bounded by REG_LIBCALL/REG_RETVAL, and single conversion insns. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

// Puts expanded insns on the current chain and attaches the notes that tell later passes what a
// group of insns computes. The block emitters take a detached insn list, move the insns that need
// not stay inside to the chain first, then emit the rest and mark its first and last insn as a
// pair. Both remember the chain's last insn just before the block, so that the block's first insn
// can be found afterwards. The single-operand emitter instead fits operands to one pattern and
// notes the value on a multi-insn result.
static void add_expr_note(rtx insn, reg_note_kind kind, rtx value)
{
  insn_reg_notes(insn) = make_rtx_ee(EXPR_LIST, (machine_mode) kind, value,
                                     insn_reg_notes(insn));
}

static void add_insn_note(rtx insn, reg_note_kind kind, rtx other)
{
  insn_reg_notes(insn) = make_rtx_ue(INSN_LIST, (machine_mode) kind, other,
                                     insn_reg_notes(insn));
}

static void remove_notes_of_kind(rtx insn, reg_note_kind kind)
{
  while (rtx note = lookup_insn_note(insn, kind, nullptr))
    remove_note(insn, note);
}

static void remove_block_notes(rtx insn)
{
  remove_notes_of_kind(insn, REG_LIBCALL);
  remove_notes_of_kind(insn, REG_RETVAL);
}

/* FIRST and LAST bound one block. */
static void mark_block(rtx first, rtx last)
{
  add_insn_note(first, REG_LIBCALL, last);
  add_insn_note(last, REG_RETVAL, first);
}

// Returns 0 only when an operand overlaps the target and an insn before the last one writes the
// target. The result 1 covers both a note added and a case where none applies, so it does not
// prove that a note exists.
int note_operation_equivalence(rtx insns, rtx target, rtx_code code, rtx op0, rtx op1)
{
  char cls = rtx_class(code);
  if ((cls != '1' && cls != '2' && cls != 'c' && cls != '<') || insns->code != SEQUENCE)
    return 1;
  int count = rtx_vec_length(insns, 0);
  if (count == 0)
    return 1;
  rtx last = rtx_vec_elt(insns, 0, count - 1);
  rtx set = last->code == INSN ? single_set_of(last) : nullptr;
  if (!set || target->code == ZERO_EXTRACT)
    return 1;
  rtx dest = set_dest(set);
  // A last insn that sets only the low part of the target still counts, since its destination
  // wraps the target itself.
  if (!rtx_equal_p(dest, target)
      && !(dest->code == STRICT_LOW_PART && rtx_equal_p(rtx_op(dest, 0), target)))
    return 1;
  // The note is read at the last insn, so its operands must still hold their input values there.
  // The last insn is left out of the scan because it reads its operands before it writes.
  if (reg_overlap_mentioned_p(target, op0) || (op1 && reg_overlap_mentioned_p(target, op1)))
    for (int i = count - 2; i >= 0; i--)
      if (reg_set_by_insn_p(target, rtx_vec_elt(insns, 0, i)))
        return 0;
  machine_mode mode = rtx_mode_of(target);
  rtx value = cls == '1' ? make_rtx_e(code, mode, copy_rtx(op0))
                         : make_rtx_ee(code, mode, copy_rtx(op0), copy_rtx(op1));
  set_unique_reg_note(last, REG_EQUAL, value);
  return 1;
}

/* The SET, USE or CLOBBER of a word insn; the first SET of a PARALLEL. */
static rtx word_insn_set(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == SET || pattern->code == USE || pattern->code == CLOBBER)
    return pattern;
  if (pattern->code == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
      if (rtx_vec_elt(pattern, 0, i)->code == SET)
        return rtx_vec_elt(pattern, 0, i);
  return nullptr;
}

// Only a list of plain INSNs outside any library-call block, with a register target and reload not
// running, gets marked; any other list goes out unchanged. Insns that write no part of the target
// are emitted ahead, and the rest form the block in their old order.
void emit_no_conflict_block(rtx insns, rtx target, rtx op0, rtx op1, rtx equiv)
{
  bool markable = target->code == REG && !reload_running;
  for (rtx insn = insns; markable && insn; insn = insn_next(insn))
    if (insn->code != INSN || lookup_insn_note(insn, REG_LIBCALL, nullptr))
      markable = false;
  if (!markable) {
    emit_insn_chain_at_end(insns);
    return;
  }
  /* Insns that do not write the target go first, out of the block. */
  rtx head = insns, tail = nullptr;
  for (rtx insn = insns, next; insn; insn = next) {
    // The successor is read first because append_insn relinks the insn into the chain.
    next = insn_next(insn);
    remove_block_notes(insn);
    rtx set = word_insn_set(insn);
    if (!set)
      abort_here("optabs");
    if (reg_overlap_mentioned_p(target, set_dest(set))) {
      if (tail)
        insn_next(tail) = insn;
      else
        head = insn;
      insn_prev(insn) = tail;
      tail = insn;
      continue;
    }
    append_insn(insn);
  }
  // The last kept insn may still point to one that has already moved to the chain, so the list is
  // cut here.
  if (tail)
    insn_next(tail) = nullptr;
  else
    head = nullptr;
  rtx prev = current_last_insn();
  // The clobber says that the old value of the target is dead before it is written piece by piece.
  // When the target is also an input, that value is still needed, so no clobber is emitted.
  if (target != op0 && target != op1)
    emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, target));
  for (rtx insn = head, next; insn; insn = next) {
    next = insn_next(insn);
    // REG_NO_CONFLICT lets the register allocator give the operand and the target the same
    // register, although the operand is still live while parts of the target are already set.
    if (op1 && op1->code == REG)
      add_expr_note(insn, REG_NO_CONFLICT, op1);
    if (op0 && op0->code == REG)
      add_expr_note(insn, REG_NO_CONFLICT, op0);
    append_insn(insn);
  }
  rtx last;
  // The move of the target to itself gives the whole value one insn that can carry EQUIV. Without
  // a move pattern the block ends at its last word insn, where a REG_EQUAL note would not describe
  // the full target, so it is removed.
  if (optab_insn_code(operation_tables[optab_mov], rtx_mode_of(target)) != NO_INSN_CODE) {
    last = emit_move_insn(target, target);
    if (equiv)
      set_unique_reg_note(last, REG_EQUAL, equiv);
  } else {
    last = current_last_insn();
    remove_notes_of_kind(last, REG_EQUAL);
  }
  rtx first = prev ? insn_next(prev) : current_first_insn();
  mark_block(first, last);
}

/* The calls neither throw nor jump
   non-locally, unless the operation may trap under non-call exceptions. */
static void mark_library_calls(rtx insns, bool trapping)
{
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (insn->code != CALL_INSN)
      continue;
    rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
    // A region value of -1 marks a call that neither throws nor jumps non-locally. For a trapping
    // operation, a note of zero or below would deny the exception and is removed, while a positive
    // region stays.
    if (trapping) {
      if (note && list_value(note)->code == CONST_INT && const_int_value(list_value(note)) <= 0)
        remove_note(insn, note);
    } else if (note)
      list_value(note) = constm1_rtx();
    else
      add_expr_note(insn, REG_EH_REGION, constm1_rtx());
  }
}

/* Whether INSN, setting pseudo DEST from SRC, may move ahead of the rest
   of the list that starts at HEAD. */
static bool hoistable_after(rtx head, rtx insn, rtx dest, rtx src)
{
  // Moving is allowed only if nothing earlier in the list mentions or uses DEST or changes SRC.
  // HEAD is tested separately, and only when it is a real insn, since other chain entries have no
  // pattern to look at.
  if (insn_class_p(head) && reg_overlap_mentioned_p(dest, insn_pattern(head)))
    return false;
  if (reg_used_in_range_p(dest, head, insn))
    return false;
  if (insn_class_p(head) && rtx_modified_by_insn_p(src, head))
    return false;
  return !rtx_modified_in_range_p(src, head, insn);
}

// Hoists independent pseudo setters, emits the rest, then moves RESULT into a register that
// carries EQUIV. A target that is no plain register gets its value from a fresh pseudo by a move
// placed after the block's last insn, so the block can be treated as a unit.
void emit_library_call_block(rtx insns, rtx target, rtx result, rtx equiv)
{
  rtx final_target = target;
  if (target->code != REG || target->volatil)
    target = gen_reg_rtx(rtx_mode_of(target));
  bool trapping = flag_non_call_exceptions && may_fault_p(equiv);
  mark_library_calls(insns, trapping);
  rtx head = insns;
  for (rtx insn = insns, next; insn; insn = next) {
    if (insn_class_p(insn))
      remove_block_notes(insn);
    next = insn_next(insn);
    rtx set = insn->code == INSN ? single_set_of(insn) : nullptr;
    // Sets of registers below FIRST_VIRTUAL_REGNO, such as argument registers, must stay beside
    // the call that reads them.
    if (!set || set_dest(set)->code != REG || reg_number(set_dest(set)) < FIRST_VIRTUAL_REGNO)
      continue;
    if (insn != head && !hoistable_after(head, insn, set_dest(set), set_src(set)))
      continue;
    /* Unlink from the list and append to the chain. */
    if (insn_prev(insn))
      insn_next(insn_prev(insn)) = next;
    if (next)
      insn_prev(next) = insn_prev(insn);
    if (insn == head)
      head = next;
    append_insn(insn);
  }
  // Taken after the hoisting, so the hoisted insns fall outside the block and survive if the block
  // is deleted as a whole.
  rtx prev = current_last_insn();
  emit_insn_chain_at_end(head);
  rtx last = emit_move_insn(target, result);
  if (optab_insn_code(operation_tables[optab_mov], rtx_mode_of(target)) != NO_INSN_CODE)
    set_unique_reg_note(last, REG_EQUAL, copy_rtx(equiv));
  else
    remove_notes_of_kind(last, REG_EQUAL);
  if (final_target != target)
    emit_move_insn(final_target, target);
  rtx first = prev ? insn_next(prev) : current_first_insn();
  // A block that may trap, or that holds a control-flow insn, stays unmarked, because passes may
  // delete or move a marked block as one piece.
  if (trapping)
    return;
  for (rtx insn = first; insn != insn_next(last); insn = insn_next(insn))
    if (expand_passes->control_flow_insn_p(insn))
      return;
  mark_block(first, last);
}

void emit_single_operand_insn(int icode, rtx target, rtx op0, rtx_code code)
{
  machine_mode mode0 = insn_operand_mode(icode, 1);
  target = shield_from_increment_queue(target, 1);
  op0 = shield_from_increment_queue(op0, 0);
  rtx temp = target;
  // Extensions keep a memory operand, as many machines can load and extend in one insn.
  if (flag_force_mem && code != SIGN_EXTEND && code != ZERO_EXTEND)
    op0 = load_mem_into_reg(op0);
  if (!insn_operand_accepts(icode, 1, op0, mode0))
    op0 = copy_to_mode_reg(mode0, op0);
  machine_mode mode_out = insn_operand_mode(icode, 0);
  if (!insn_operand_accepts(icode, 0, temp, mode_out) || (flag_force_mem && temp->code == MEM))
    temp = gen_reg_rtx(mode_out);
  rtx pattern = generate_insn_2(icode, temp, op0);
  if (!pattern)
    return;
  if (pattern->code == SEQUENCE && code != UNKNOWN)
    note_operation_equivalence(pattern, temp, code, op0, nullptr);
  emit(pattern);
  if (temp != target)
    emit_move_insn(target, temp);
}

void emit_store_zero(rtx x)
{
  emit_move_insn(x, const0_rtx());
}

void emit_store_one(rtx x)
{
  emit_move_insn(x, const1_rtx());
}

/* A trapping operation's routine aborts on overflow: given the block's
   equivalence, the optimisers would replace the call by the plain
   operation (or drop it with a constant operand), so the call is emitted
   as it is, its value moved without a note. */
void emit_operation_library_call(optab_record *table, machine_mode mode, rtx insns, rtx target,
                                 rtx result, rtx equiv)
{
  // The mode class matters as well as the table: addv in SImode takes the plain path, while addv
  // in DFmode still becomes a library-call block.
  bool trapping = mode_class(mode) == MODE_CLASS_INT
                  && (table == operation_tables[optab_addv] || table == operation_tables[optab_subv]
                      || table == operation_tables[optab_mulv]
                      || table == operation_tables[optab_negv]
                      || table == operation_tables[optab_absv]
                      || table == operation_tables[optab_divv]);
  if (!trapping) {
    emit_library_call_block(insns, target, result, equiv);
    return;
  }
  emit_insn_chain_at_end(insns);
  emit_move_insn(target, result);
}
