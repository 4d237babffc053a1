/* passes/reg-stack-subst.cc: rewriting one insn's stack-register operands
   into stack positions, with the exchanges it needs before it and the
   pops its dead values need after it. */
#include "passes/reg-stack-internal.h"
#include "generated/insn-emit.h"

/* The REG_DEAD note covering X when X is a stack register, else null. */
static rtx death_note(rtx insn, rtx x)
{
  return stack_reg_p(x) ? lookup_regno_note(insn, REG_DEAD, reg_number(x)) : nullptr;
}

/* The dying register named by NOTE leaves the stack from the top; the
   note then names st(0). */
static void pop_top_for_note(reg_stack_record *regstack, rtx note, int regno)
{
  replace_reg(&list_value(note), FIRST_STACK_REG);
  // No entry is shifted, so the dying register has to be on top already, or the top entry must
  // have been copied into its slot first, as place_result_over_death does.
  regstack->top--;
  regstack->live &= ~reg_bit(regno);
}

/* Moves. */

static void move_between_stack_regs(rtx insn, reg_stack_record *regstack, rtx *psrc,
                                    rtx *pdest)
{
  rtx src = *psrc, dest = *pdest;
  int s = reg_number(src), d = reg_number(dest);
  if (lookup_regno_note(insn, REG_DEAD, s)) {
    if (s == d)
      stack_abort(1085, "move_for_stack_reg");
    int i = regstack->top;
    while (i >= 0 && regstack->order[i] != s)
      i--;
    // The source must be on the stack and the destination must not. Otherwise the renaming below
    // would give one register two slots, and get_hard_regnum would find only the upper one.
    if (i < 0 || get_hard_regnum(regstack, dest) >= FIRST_STACK_REG)
      stack_abort(1093, "move_for_stack_reg");
    if (lookup_regno_note(insn, REG_UNUSED, d)) {
      emit_pop_insn(insn, regstack, src, PLACE_AFTER);
    } else {
      // A dying source leaves its value behind, so the move is just a renaming of its slot. Moving
      // dying a to d turns the order a, b, c into d, b, c without a machine insn.
      regstack->order[i] = (uint8_t) d;
      regstack->live = (regstack->live | reg_bit(d)) & ~reg_bit(s);
    }
    delete_insn(insn);
    return;
  }
  if (s == d) {
    if (lookup_regno_note(insn, REG_UNUSED, d))
      emit_pop_insn(insn, regstack, dest, PLACE_AFTER);
    delete_insn(insn);
    return;
  }
  if (get_hard_regnum(regstack, dest) >= FIRST_STACK_REG)
    stack_abort(1134, "move_for_stack_reg");
  // The source position must be read before the push. A source at st(1) is named st(1) in the
  // load, and only afterwards does its slot become st(2).
  replace_reg(psrc, get_hard_regnum(regstack, src));
  push_stack_reg(regstack, d);
  replace_reg(pdest, FIRST_STACK_REG);
}

/* A store of a stack register to memory or to another register. */
static void store_from_stack_reg(rtx insn, reg_stack_record *regstack, rtx *psrc)
{
  rtx src = *psrc;
  emit_swap_insn(insn, regstack, src);
  machine_mode mode = rtx_mode_of(src);
  if (rtx note = lookup_regno_note(insn, REG_DEAD, reg_number(src))) {
    pop_top_for_note(regstack, note, reg_number(src));
  } else if ((mode == XFmode || mode == TFmode) && regstack->top < STACK_REG_COUNT - 1) {
    /* Storing an extended value clobbers the register; store a pushed
       copy with a pop instead. */
    rtx top = stack_reg_rtx_cache[0][mode];
    // The pushed copy and the pop of the store cancel out, so the record is left alone. The
    // REG_DEAD note added for st(0) is what makes the store a popping one.
    rtx push = mode == TFmode ? gen_movtf(top, top) : gen_movxf(top, top);
    emit_insn_preceding(push, insn);
    insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, top, insn_reg_notes(insn));
  }
  replace_reg(psrc, FIRST_STACK_REG);
}

// At least one side of SET must be a stack register once stripped. A store works from st(0), and a
// load pushes, so its destination must not have a slot yet. Between two stack registers, the
// record alone may change.
void move_for_stack_reg(rtx insn, reg_stack_record *regstack, rtx set)
{
  rtx *psrc = strip_to_true_reg(&set_src(set));
  rtx *pdest = strip_to_true_reg(&set_dest(set));
  bool src_stack = stack_reg_p(*psrc), dest_stack = stack_reg_p(*pdest);
  if (src_stack && dest_stack) {
    move_between_stack_regs(insn, regstack, psrc, pdest);
  } else if (src_stack) {
    store_from_stack_reg(insn, regstack, psrc);
  } else if (dest_stack) {
    if (get_hard_regnum(regstack, *pdest) >= FIRST_STACK_REG)
      stack_abort(1190, "move_for_stack_reg");
    /* Eight entries fill the stack: no slot is left for a push. */
    if (regstack->top >= STACK_REG_COUNT - 1)
      stack_abort(1193, "move_for_stack_reg");
    push_stack_reg(regstack, reg_number(*pdest));
    replace_reg(pdest, FIRST_STACK_REG);
  } else {
    stack_abort(1200, "move_for_stack_reg");
  }
}

/* Compares. */

int swap_comparison_codes_in(rtx x)
{
  // Codes change in place, and the walk does not go below a comparison. A second swap restores the
  // first code, LT to GT to LT, and swap_flags_user_conditions relies on this to undo a failed
  // attempt.
  if (rtx_class(x->code) == '<') {
    x->code = swap_condition(rtx_code_of(x));
    return 1;
  }
  int found = 0;
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        found |= swap_comparison_codes_in(rtx_vec_elt(x, i, j));
    } else if (format[i] == 'e' && rtx_op(x, i)) {
      found |= swap_comparison_codes_in(rtx_op(x, i));
    }
  }
  return found;
}

static bool at_block_end(rtx insn)
{
  return current_stack_block ? insn == current_stack_block->last_insn : !insn_next(insn);
}

// The search starts after INSN, so a mention in INSN itself does not count. It ends with null at
// the block end or at a call that does not mention the flags, and the callers then give up the
// swap.
rtx next_flags_user_in_block(rtx insn)
{
  while (!at_block_end(insn)) {
    insn = insn_next(insn);
    if (rtl_insn_code_p(insn) && rtx_mentioned_in_p(flags_reg_rtx, insn_pattern(insn)))
      return insn;
    if (insn->code == CALL_INSN)
      return nullptr;
  }
  return nullptr;
}

static bool unspec_set_p(rtx pattern, int number)
{
  return pattern->code == SET && set_src(pattern)->code == UNSPEC
         && rtx_int_op(set_src(pattern), 1) == number;
}

/* From a status-word store (UNSPEC 9) into a register, the flags user
   after the flags load (UNSPEC 10) that reads that register; null when
   the chain is anything else. */
static rtx flags_user_after_status_word(rtx insn)
{
  rtx word = set_dest(insn_pattern(insn));
  while (!at_block_end(insn)) {
    insn = insn_next(insn);
    if (rtl_insn_code_p(insn) && rtx_mentioned_in_p(word, insn))
      break;
    if (insn->code == CALL_INSN)
      return nullptr;
  }
  // The loop can also end at the block end without a reader, hence the full test here. The word
  // has to die in the flags load, since a further reader would not be adapted.
  if (!rtl_insn_code_p(insn) || !unspec_set_p(insn_pattern(insn), 10)
      || !dead_or_set_p(insn, word))
    return nullptr;
  return next_flags_user_in_block(insn);
}

// Adapts the readers of INSN's flags to a compare with exchanged operands: a < b must be read as b
// > a. INSN may set the flags, store the status word or, in the recursion, be a reader itself. On
// a return of 0 the conditions are as they were.
int swap_flags_user_conditions(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == SET && set_dest(pattern)->code == REG
      && reg_number(set_dest(pattern)) == FLAGS_REG) {
    insn = next_flags_user_in_block(insn);
    if (!insn)
      return 0;
    pattern = insn_pattern(insn);
  }
  if (unspec_set_p(pattern, 9)) {
    insn = flags_user_after_status_word(insn);
    if (!insn)
      return 0;
    pattern = insn_pattern(insn);
  }
  if (!swap_comparison_codes_in(pattern))
    return 0;
  // The cached code belongs to the unswapped pattern. Setting it to -1 has the insn matched again,
  // which shows whether the swapped condition exists as an insn.
  insn_icode(insn) = -1;
  bool fail = cached_insn_code(insn) < 0;
  if (!fail && !dead_or_set_p(insn, flags_reg_rtx)) {
    rtx user = next_flags_user_in_block(insn);
    fail = !user || !swap_flags_user_conditions(user);
  }
  if (fail) {
    swap_comparison_codes_in(pattern);
    insn_icode(insn) = -1;
    return 0;
  }
  return 1;
}

// Leaves the first operand of COMPARE in st(0) and records the deaths. Exchanging the operands is
// tried first if the first is no stack register or the second is already on top, and is done only
// when the flags readers can follow.
void convert_stack_compare(rtx insn, reg_stack_record *regstack, rtx compare)
{
  rtx *src1 = strip_to_true_reg(&rtx_op(compare, 0));
  rtx *src2 = strip_to_true_reg(&rtx_op(compare, 1));
  if ((!stack_reg_p(*src1)
       || (stack_reg_p(*src2) && get_hard_regnum(regstack, *src2) == FIRST_STACK_REG))
      && swap_flags_user_conditions(insn)) {
    rtx first = rtx_op(compare, 0);
    rtx_op(compare, 0) = rtx_op(compare, 1);
    rtx_op(compare, 1) = first;
    src1 = strip_to_true_reg(&rtx_op(compare, 0));
    src2 = strip_to_true_reg(&rtx_op(compare, 1));
    insn_icode(insn) = -1;
  }
  // The notes are looked up before replace_reg runs, because afterwards the operands hold
  // positions, which no longer match the register numbers in the notes.
  rtx note1 = death_note(insn, *src1);
  rtx note2 = death_note(insn, *src2);
  emit_swap_insn(insn, regstack, *src1);
  replace_reg(src1, FIRST_STACK_REG);
  if (stack_reg_p(*src2))
    replace_reg(src2, get_hard_regnum(regstack, *src2));
  if (note1) {
    drop_reg_from_stack(regstack, reg_number(list_value(note1)));
    replace_reg(&list_value(note1), FIRST_STACK_REG);
  }
  if (!note2 || (stack_reg_p(*src2) && reg_number(*src1) == reg_number(*src2)))
    return;
  rtx dying = list_value(note2);
  // The first operand has already left the record, so st(0) here means that the second was at
  // st(1) during the compare. Only then can both deaths stay on the insn, and the note gets the
  // position held at that time.
  if (note1 && get_hard_regnum(regstack, dying) == FIRST_STACK_REG) {
    drop_reg_from_stack(regstack, reg_number(dying));
    replace_reg(&list_value(note2), FIRST_STACK_REG + 1);
  } else {
    remove_regno_note(insn, REG_DEAD, reg_number(dying));
    emit_pop_insn(insn, regstack, dying, PLACE_AFTER);
  }
}

/* Operations. */

/* An operation on st(0) alone: OPERAND is brought to the top. */
static void convert_unary(rtx insn, reg_stack_record *regstack, rtx *dest, rtx *operand)
{
  // DEST only receives the position st(0) and is not entered in the record. A stack destination
  // must therefore be the same register as OPERAND, whose name the slot keeps.
  emit_swap_insn(insn, regstack, *operand);
  rtx note = death_note(insn, *operand);
  if (stack_reg_p(*dest))
    replace_reg(dest, FIRST_STACK_REG);
  if (note)
    pop_top_for_note(regstack, note, reg_number(*operand));
  replace_reg(operand, FIRST_STACK_REG);
}

/* The destination of a two-operand operation in which NOTE's register
   dies. */
static void place_result_over_death(reg_stack_record *regstack, rtx *dest, rtx note)
{
  rtx dying = list_value(note);
  regstack->live |= reg_bit(reg_number(*dest));
  if (reg_number(dying) == regstack->order[regstack->top]) {
    replace_reg(dest, get_hard_regnum(regstack, *dest));
  } else {
    // The result overwrites the dying slot and the pop discards the old top. With order a, b, c
    // and a dying, the destination becomes st(2), c is copied to slot 0 and the record ends as c,
    // b.
    int k = get_hard_regnum(regstack, dying);
    replace_reg(dest, k);
    regstack->order[regstack->top - (k - FIRST_STACK_REG)] = regstack->order[regstack->top];
  }
  pop_top_for_note(regstack, note, reg_number(dying));
}

// An x87 arithmetic insn has st(0) among its operands and can put its result elsewhere only if
// both are stack registers. With another kind of operand the destination is brought to the top;
// with two stack operands an exchange is needed only if neither is there.
static void convert_binary(rtx insn, reg_stack_record *regstack, rtx *dest, rtx op)
{
  rtx *src1 = strip_to_true_reg(&rtx_op(op, 0));
  rtx *src2 = strip_to_true_reg(&rtx_op(op, 1));
  rtx note1 = death_note(insn, *src1);
  rtx note2 = death_note(insn, *src2);
  if (!stack_reg_p(*src1) || !stack_reg_p(*src2)) {
    emit_swap_insn(insn, regstack, *dest);
  } else {
    int h1 = get_hard_regnum(regstack, *src1), h2 = get_hard_regnum(regstack, *src2);
    if (h1 == -1 || h2 == -1)
      stack_abort(1621, "subst_stack_regs_pat");
    if (h1 != FIRST_STACK_REG && h2 != FIRST_STACK_REG)
      emit_swap_insn(insn, regstack, *dest);
  }
  if (stack_reg_p(*src1))
    replace_reg(src1, get_hard_regnum(regstack, *src1));
  if (stack_reg_p(*src2))
    replace_reg(src2, get_hard_regnum(regstack, *src2));
  if (rtx note = note1 ? note1 : note2) {
    place_result_over_death(regstack, dest, note);
  } else {
    regstack->live |= reg_bit(reg_number(*dest));
    replace_reg(dest, get_hard_regnum(regstack, *dest));
  }
  rtx_code code = rtx_code_of(op);
  // PLUS and MULT commute, so their operands trade places when the first is not the destination's
  // position. MINUS and DIV would change their result. The numbers compared are already positions.
  if ((code == PLUS || code == MULT) && (*src1)->code == REG && (*src2)->code == REG
      && reg_number(*src1) != reg_number(*dest)) {
    int first = reg_number(*src1);
    replace_reg(src1, reg_number(*src2));
    replace_reg(src2, first);
  }
}

/* A conditional move: the destination ends in st(0). */
static void convert_cmove(rtx insn, reg_stack_record *regstack, rtx *dest, rtx op)
{
  rtx *src1 = strip_to_true_reg(&rtx_op(op, 1));
  rtx *src2 = strip_to_true_reg(&rtx_op(op, 2));
  rtx notes[2] = {death_note(insn, *src1), death_note(insn, *src2)};
  int dest_hard = get_hard_regnum(regstack, *dest);
  if (dest_hard >= FIRST_STACK_REG && reg_number(*dest) != regstack->order[regstack->top]) {
    int top_reg = regstack->order[regstack->top];
    int h1 = stack_reg_p(*src1) ? get_hard_regnum(regstack, *src1) : -1;
    int h2 = stack_reg_p(*src2) ? get_hard_regnum(regstack, *src2) : -1;
    bool dying_top = (notes[0] && reg_number(*src1) == top_reg)
                     || (notes[1] && reg_number(*src2) == top_reg);
    // Say the destination is the first operand at st(1) and the second is dying at st(0). The
    // record then puts the destination at st(0) and the dying register at st(1), where it can be
    // popped after the insn.
    if (dying_top && h1 >= FIRST_STACK_REG && h2 >= FIRST_STACK_REG) {
      /* The operands count as exchanged; the reversed condition makes up
         for it without an exchange insn. */
      regstack->order[regstack->top - (h1 - FIRST_STACK_REG)] = (uint8_t) reg_number(*src2);
      regstack->order[regstack->top - (h2 - FIRST_STACK_REG)] = (uint8_t) reg_number(*src1);
      rtx comparison = rtx_op(op, 0);
      comparison->code = opposite_comparison_code(comparison, insn);
    } else {
      emit_swap_insn(insn, regstack, *dest);
    }
  }
  if (stack_reg_p(*src1))
    replace_reg(src1, get_hard_regnum(regstack, *src1));
  if (stack_reg_p(*src2))
    replace_reg(src2, get_hard_regnum(regstack, *src2));
  for (rtx note : notes) {
    if (!note)
      continue;
    int regno = reg_number(list_value(note));
    if (regno == regstack->order[regstack->top])
      stack_abort(1833, "subst_stack_regs_pat");
    remove_regno_note(insn, REG_DEAD, regno);
    emit_pop_insn(insn, regstack, list_value(note), PLACE_AFTER);
  }
  if (get_hard_regnum(regstack, *dest) < FIRST_STACK_REG)
    push_stack_reg(regstack, reg_number(*dest));
  regstack->live |= reg_bit(reg_number(*dest));
  replace_reg(dest, FIRST_STACK_REG);
}

// Registers are entered from the highest number down, so that the lowest ends on top. A value in
// the two registers r and r+1 pushes r+1 first and leaves r at st(0), the position DEST then gets.
static void convert_call_value(reg_stack_record *regstack, rtx *dest)
{
  int regno = reg_number(*dest);
  for (int k = ix86_hard_regno_nregs(regno, rtx_mode_of(*dest)) - 1; k >= 0; k--)
    push_stack_reg(regstack, regno + k);
  replace_reg(dest, FIRST_STACK_REG);
}

static void convert_unspec(rtx insn, reg_stack_record *regstack, rtx *dest, rtx op)
{
  switch (rtx_int_op(op, 1)) {
  case 1:
  case 2:
    convert_unary(insn, regstack, dest, strip_to_true_reg(&rtx_vec_elt(op, 0, 0)));
    return;
  case 10:
    op = rtx_vec_elt(op, 0, 0);
    if (op->code != UNSPEC || rtx_int_op(op, 1) != 9)
      stack_abort(1739, "subst_stack_regs_pat");
    [[fallthrough]];
  case 9:
    op = rtx_vec_elt(op, 0, 0);
    if (op->code != COMPARE)
      stack_abort(1750, "subst_stack_regs_pat");
    convert_stack_compare(insn, regstack, op);
    return;
  default:
    stack_abort(1756, "subst_stack_regs_pat");
  }
}

static void convert_set(rtx insn, reg_stack_record *regstack, rtx pattern)
{
  rtx *dest = strip_to_true_reg(&set_dest(pattern));
  rtx *src = strip_to_true_reg(&set_src(pattern));
  rtx op = set_src(pattern);
  rtx_code src_code = rtx_code_of(*src);
  // Both sides have been stripped of conversions, so a load or store that also converts is handled
  // as a move. The switch below uses the unstripped source, where the code of the operation is
  // still visible.
  if (stack_reg_p(*src)
      || (stack_reg_p(*dest) && (src_code == REG || src_code == MEM || src_code == CONST_DOUBLE))) {
    move_for_stack_reg(insn, regstack, pattern);
    return;
  }
  switch (op->code) {
  case COMPARE:
    convert_stack_compare(insn, regstack, op);
    return;
  case CALL:
    convert_call_value(regstack, dest);
    return;
  case REG:
    if (*dest != cc0_rtx())
      stack_abort(1545, "subst_stack_regs_pat");
    convert_unary(insn, regstack, dest, src);
    return;
  case NEG:
  case FLOAT_TRUNCATE:
  case ABS:
  case SQRT:
    convert_unary(insn, regstack, dest, strip_to_true_reg(&rtx_op(op, 0)));
    return;
  case PLUS:
  case MINUS:
  case MULT:
  case DIV:
    convert_binary(insn, regstack, dest, op);
    return;
  case UNSPEC:
    convert_unspec(insn, regstack, dest, op);
    return;
  case IF_THEN_ELSE:
    convert_cmove(insn, regstack, dest, op);
    return;
  default:
    stack_abort(1846, "subst_stack_regs_pat");
  }
}

/* The note of KIND whose datum is X itself or, failing that, a REG of
   exactly X's number (liveness may name the register by another rtx). */
static rtx note_for_reg(rtx insn, reg_note_kind kind, rtx x)
{
  if (rtx note = lookup_insn_note(insn, kind, x))
    return note;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == kind && list_value(note)->code == REG
        && reg_number(list_value(note)) == reg_number(x))
      return note;
  return nullptr;
}

// A clobber within a PARALLEL reserves a scratch register, while one that forms the whole pattern
// stands for a register without a defined value. The two are told apart by comparing pointers.
static void convert_clobber(rtx insn, reg_stack_record *regstack, rtx pattern)
{
  rtx *dest = strip_to_true_reg(&rtx_op(pattern, 0));
  if (!stack_reg_p(*dest))
    return;
  rtx note = note_for_reg(insn, REG_DEAD, *dest);
  if (pattern != insn_pattern(insn)) {
    /* A register both read and clobbered (a conversion's input reused as
       its scratch) may already have left the stack for its death note
       in the insn's other operands: only its unused note remains. */
    if (note && get_hard_regnum(regstack, *dest) >= FIRST_STACK_REG) {
      emit_pop_insn(insn, regstack, *dest, PLACE_BEFORE);
    } else {
      note = note_for_reg(insn, REG_UNUSED, *dest);
      if (!note)
        stack_abort(1468, "subst_stack_regs_pat");
    }
    // Without the note, the register is not popped again, for instance by the closing loop of
    // convert_insn_stack_regs.
    remove_note(insn, note);
    // The scratch gets the deepest position, which is empty as long as fewer than eight registers
    // are on the stack.
    replace_reg(dest, LAST_STACK_REG);
    return;
  }
  if (!note && get_hard_regnum(regstack, *dest) == -1) {
    /* A register set only by the clobber gets the fill value. */
    rtx load = make_rtx_ee(SET, VOIDmode,
                           stack_reg_rtx_cache[reg_number(*dest) - FIRST_STACK_REG][SFmode],
                           stack_fill_value);
    insn_pattern(insn) = load;
    insn_icode(insn) = -1;
    move_for_stack_reg(insn, regstack, load);
  }
}

// PATTERN is the whole pattern of INSN or one element of its PARALLEL. It should mention a stack
// register, as the USE case aborts on another operand.
void subst_stack_regs_pat(rtx insn, reg_stack_record *regstack, rtx pattern)
{
  switch (pattern->code) {
  case USE: {
    rtx *x = strip_to_true_reg(&rtx_op(pattern, 0));
    if (!stack_reg_p(*x))
      stack_abort(1441, "subst_stack_regs_pat");
    if (lookup_regno_note(insn, REG_DEAD, reg_number(*x)))
      emit_pop_insn(insn, regstack, *x, PLACE_AFTER);
    else if (get_hard_regnum(regstack, *x) == -1)
      stack_abort(1441, "subst_stack_regs_pat");
    return;
  }
  case CLOBBER:
    convert_clobber(insn, regstack, pattern);
    return;
  case SET:
    convert_set(insn, regstack, pattern);
    return;
  default:
    return;
  }
}

// REGSTACK describes the stack before INSN on entry and after INSN and its pops on return. Insns
// must come in order and only once, since a converted insn holds positions where registers are
// expected.
void convert_insn_stack_regs(rtx insn, reg_stack_record *regstack)
{
  if (insn->code == CALL_INSN && regstack->top >= 0) {
    straighten_stack_for_call(insn_prev(insn), regstack);
    // The call consumes its stack arguments, so they leave the record without pop insns. After
    // straightening they are the lowest-numbered registers, so their bits follow from top alone.
    for (; regstack->top >= 0; regstack->top--)
      regstack->live &= ~reg_bit(FIRST_STACK_REG + regstack->top);
  }
  if (stack_regs_mentioned(insn)) {
    rtx pattern = insn_pattern(insn);
    if (asm_operand_count(pattern) >= 0) {
      subst_asm_stack_regs(insn, regstack);
      return;
    }
    if (pattern->code == PARALLEL) {
      // The cached answer covers the insn as a whole, so each element is tested on its own; one
      // without a stack register could abort in the substitution.
      for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
        if (pattern_mentions_stack_reg(rtx_vec_elt(pattern, 0, i)))
          subst_stack_regs_pat(insn, regstack, rtx_vec_elt(pattern, 0, i));
    } else {
      subst_stack_regs_pat(insn, regstack, pattern);
    }
  }
  if (insn->code == NOTE || insn_deleted_p(insn))
    return;
  rtx last = insn;
  for (rtx *link = &insn_reg_notes(insn); *link;) {
    rtx note = *link;
    if (note_kind_of_list(note) == REG_UNUSED && stack_reg_p(list_value(note))) {
      *link = list_next(note);
      // Later pops go after this one, in the order in which the record worked out their positions.
      // If st(0) and st(1) are both unused, the second is at st(0) once the first is popped.
      last = emit_pop_insn(last, regstack, list_value(note), PLACE_AFTER);
    } else {
      link = &list_next(note);
    }
  }
}
