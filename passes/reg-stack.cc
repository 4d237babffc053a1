/* passes/reg-stack.cc: the model of the x87 register stack used by the
   stack conversion: positions, operand substitution, pops, exchanges and
   the reordering of one layout into another. */
#include "passes/reg-stack-internal.h"
#include "expand/expand.h"
#include "generated/insn-emit.h"

// Indexed by the number less FIRST_STACK_REG, then by mode. The entries are shared, so an operand
// is rewritten by pointing it at another entry, not by changing a REG. Modes outside the two float
// classes stay null.
rtx stack_reg_rtx_cache[STACK_REG_COUNT][MAX_MACHINE_MODE];
rtx flags_reg_rtx;
rtx stack_fill_value;
basic_block current_stack_block;
// One byte for each insn uid: 0 for not yet examined, 1 for a mention of a stack register, 2 for
// none. A later change of the pattern does not update it.
growable_array *stack_regs_mentioned_cache;

static rtx cached_df(int regno)
{
  return stack_reg_rtx_cache[regno - FIRST_STACK_REG][DFmode];
}

static void fill_cache_for_class(mode_class_kind mclass)
{
  for (machine_mode m = mode_class_narrowest[mclass]; m != VOIDmode; m = mode_wider(m))
    for (int i = 0; i < STACK_REG_COUNT; i++)
      stack_reg_rtx_cache[i][m] = reg_rtx_for_regno(m, FIRST_STACK_REG + i);
}

// Must run before any conversion, because replace_reg and the emitters take their registers from
// the cache. Under flag_pic the fill value comes from mode_constants and no constant pool entry is
// made.
void make_reg_stack_globals(void)
{
  fill_cache_for_class(MODE_CLASS_FLOAT);
  fill_cache_for_class(MODE_CLASS_COMPLEX_FLOAT);
  flags_reg_rtx = reg_rtx_for_regno(CCmode, FLAGS_REG);
  if (flag_pic)
    stack_fill_value = mode_constants[0][SFmode];
  else
    stack_fill_value = place_in_constant_pool(
        SFmode, gen_lowpart(SFmode, make_shared_const_int(0x7fc00000)));
}

/* Mentions. */

int pattern_mentions_stack_reg(rtx x)
{
  if (!x)
    return 0;
  if (stack_reg_p(x))
    return 1;
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (pattern_mentions_stack_reg(rtx_op(x, i)))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (pattern_mentions_stack_reg(rtx_vec_elt(x, i, j)))
          return 1;
    }
  }
  return 0;
}

int stack_regs_mentioned(rtx insn)
{
  if (!rtl_insn_code_p(insn) || !stack_regs_mentioned_cache)
    return 0;
  uint64_t uid = (uint64_t) (uint32_t) insn_uid(insn);
  // Insns emitted along the way can have uids past the end. The spare twentieth, giving 106
  // entries for uid 100, saves frequent resizing. New entries must read as 0 to count as
  // unexamined.
  if (uid >= stack_regs_mentioned_cache->allocated)
    stack_regs_mentioned_cache =
        growable_array_resize(stack_regs_mentioned_cache, uid + uid / 20 + 1);
  uint8_t *entry = (uint8_t *) growable_array_at(stack_regs_mentioned_cache, uid);
  if (*entry == 0)
    *entry = pattern_mentions_stack_reg(insn_pattern(insn)) ? 1 : 2;
  return *entry == 1;
}

/* Operands. */

rtx *strip_to_true_reg(rtx *location)
{
  for (;;) {
    rtx x = *location;
    switch (x->code) {
    case SUBREG: {
      rtx inner = subreg_inner(x);
      if (stack_reg_p(inner)) {
        // A subreg can select a later register of a multi-register value, hence the offset. The
        // SUBREG is replaced within the insn by a REG in the inner mode, so even a mere lookup can
        // change the pattern.
        int regno = reg_number(inner)
                    + subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                          subreg_byte(x), rtx_mode_of(x));
        *location = stack_reg_rtx_cache[regno - FIRST_STACK_REG][rtx_mode_of(inner)];
        return location;
      }
      location = &subreg_inner(x);
      break;
    }
    case FLOAT:
    case FIX:
    case FLOAT_EXTEND:
      location = &rtx_op(x, 0);
      break;
    default:
      return location;
    }
  }
}

// Converts a register to its present position: order[0] is the bottom and order[top] is st(0).
// With top 2, the register in slot 0 gives FIRST_STACK_REG + 2. A register without a slot gives
// -1, which is below FIRST_STACK_REG.
int get_hard_regnum(const reg_stack_record *regstack, rtx reg)
{
  if (!stack_reg_p(reg))
    stack_abort(900, "get_hard_regnum");
  for (int i = regstack->top; i >= 0; i--)
    if (regstack->order[i] == reg_number(reg))
      return FIRST_STACK_REG + regstack->top - i;
  return -1;
}

// Keeps the mode and swaps the register for a position. From then on the operand must not be
// looked up in the record, which is keyed by register numbers.
void replace_reg(rtx *location, int position)
{
  if (position < FIRST_STACK_REG || position > LAST_STACK_REG || !stack_reg_p(*location))
    stack_abort(851, "replace_reg");
  machine_mode mode = rtx_mode_of(*location);
  mode_class_kind mclass = mode_class(mode);
  if (mclass != MODE_CLASS_FLOAT && mclass != MODE_CLASS_COMPLEX_FLOAT)
    stack_abort(855, "replace_reg");
  *location = stack_reg_rtx_cache[position - FIRST_STACK_REG][mode];
}

void remove_regno_note(rtx insn, reg_note_kind kind, int regno)
{
  for (rtx *link = &insn_reg_notes(insn); *link; link = &list_next(*link)) {
    rtx datum = list_value(*link);
    if (note_kind_of_list(*link) == kind && datum->code == REG && reg_number(datum) == regno) {
      *link = list_next(*link);
      return;
    }
  }
  stack_abort(885, "remove_regno_note");
}

/* The record. */

void drop_reg_from_stack(reg_stack_record *regstack, int regno)
{
  // The gap is closed by shifting, so dropping a from a, b, c leaves b, c. This records a pop made
  // by the insn itself and emits nothing; emit_pop_insn would leave c, b.
  regstack->live &= ~reg_bit(regno);
  int old_top = regstack->top--;
  if (regstack->order[old_top] == regno)
    return;
  int i = regstack->top;
  while (i >= 0 && regstack->order[i] != regno)
    i--;
  if (i < 0)
    return;
  for (int j = i; j < old_top; j++)
    regstack->order[j] = regstack->order[j + 1];
}

static bool complex_mode_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_COMPLEX_FLOAT;
}

static rtx emit_at(rtx pattern, rtx insn, stack_insert_place place)
{
  return place == PLACE_AFTER ? emit_insn_following(pattern, insn)
                              : emit_insn_preceding(pattern, insn);
}

static rtx emit_pop_of_pair(rtx insn, reg_stack_record *regstack, rtx reg,
                            stack_insert_place place)
{
  rtx pop = nullptr;
  for (int k = 0; k < 2; k++) {
    int regno = reg_number(reg) + k;
    if (!stack_regno_p(regno))
      continue;
    rtx half = cached_df(regno);
    if (get_hard_regnum(regstack, half) >= FIRST_STACK_REG)
      pop = emit_pop_insn(insn, regstack, half, place);
  }
  if (!pop)
    stack_abort(939, "emit_pop_insn");
  return pop;
}

rtx emit_pop_insn(rtx insn, reg_stack_record *regstack, rtx reg, stack_insert_place place)
{
  if (complex_mode_p(rtx_mode_of(reg)))
    return emit_pop_of_pair(insn, regstack, reg, place);
  int hard = get_hard_regnum(regstack, reg);
  if (hard < FIRST_STACK_REG)
    stack_abort(946, "emit_pop_insn");
  rtx top_reg = cached_df(FIRST_STACK_REG);
  // The pop copies st(0) into the dying slot and marks st(0) dead, so the old top takes over that
  // slot: popping a from a, b, c gives c, b. For a register already on top, the copy is onto
  // itself.
  rtx pop = emit_at(make_rtx_ee(SET, VOIDmode, cached_df(hard), top_reg), insn, place);
  insn_reg_notes(pop) = new_expr_list_node(REG_DEAD, top_reg, insn_reg_notes(pop));
  int depth = hard - FIRST_STACK_REG;
  regstack->order[regstack->top - depth] = regstack->order[regstack->top];
  regstack->top--;
  regstack->live &= ~reg_bit(reg_number(reg));
  return pop;
}

/* The last earlier insn of the current block after which an exchange for
   INSN may go: a label, a call, the block note or a stack insn. */
static rtx previous_stack_insn(rtx insn)
{
  basic_block bb = current_stack_block;
  if (!bb || insn == bb->first_insn)
    return nullptr;
  rtx limit = insn_prev(bb->first_insn);
  for (rtx tmp = insn_prev(insn); tmp && tmp != limit; tmp = insn_prev(tmp))
    if (tmp->code == CODE_LABEL || tmp->code == CALL_INSN
        || (tmp->code == NOTE && note_kind(tmp) == NOTE_INSN_BASIC_BLOCK)
        || (tmp->code == INSN && stack_regs_mentioned(tmp)))
      return tmp;
  return nullptr;
}

/* Whether I1, just before the exchange of st(0) with position HARD, left
   equal values in both. */
static bool exchange_is_redundant(rtx i1, int hard)
{
  rtx set = i1 ? single_set_of(i1) : nullptr;
  if (!set)
    return false;
  rtx src = *strip_to_true_reg(&set_src(set));
  rtx dest = *strip_to_true_reg(&set_dest(set));
  if (src->code != REG || dest->code != REG)
    return false;
  if (lookup_regno_note(i1, REG_DEAD, FIRST_STACK_REG))
    return false;
  // A load from st(1) pushes, after which its source is at st(2) and equals st(0). An exchange
  // with st(2) would then do nothing, hence the comparison with HARD - 1.
  if (reg_number(dest) == FIRST_STACK_REG && reg_number(src) == hard - 1)
    return true;
  return reg_number(dest) == hard && reg_number(src) == FIRST_STACK_REG;
}

// Brings REG to st(0). The exchange goes right after the last earlier stack insn, as nothing in
// between uses the stack. The record changes even if no insn is emitted, since two equal values
// can trade names.
void emit_swap_insn(rtx insn, reg_stack_record *regstack, rtx reg)
{
  int hard = get_hard_regnum(regstack, reg);
  if (hard < FIRST_STACK_REG)
    stack_abort(990, "emit_swap_insn");
  if (hard == FIRST_STACK_REG)
    return;
  int other = regstack->top - (hard - FIRST_STACK_REG);
  uint8_t held = regstack->order[other];
  regstack->order[other] = regstack->order[regstack->top];
  regstack->order[regstack->top] = held;
  rtx i1 = previous_stack_insn(insn);
  if (exchange_is_redundant(i1, hard))
    return;
  rtx swap = gen_swapxf(stack_reg_rtx_cache[hard - FIRST_STACK_REG][XFmode],
                        stack_reg_rtx_cache[0][XFmode]);
  if (i1) {
    emit_insn_following(swap, i1);
  } else if (current_stack_block) {
    /* The block starts with neither a label nor its note: the exchange
       becomes its first insn. */
    current_stack_block->first_insn =
        emit_insn_preceding(swap, current_stack_block->first_insn);
  } else {
    emit_insn_preceding(swap, insn);
  }
}

/* Layouts. */

static void exchange_into_place(rtx insn, reg_stack_record *old_stack,
                                const reg_stack_record *new_stack)
{
  if (new_stack->top == -1)
    return;
  for (;;) {
    // Each exchange sends the top register to its final slot. From a, b, c to b, c, a, first c
    // trades with slot 1, giving a, c, b, then b trades with slot 0, giving b, c, a.
    while (old_stack->order[old_stack->top] != new_stack->order[new_stack->top]) {
      int j = new_stack->top;
      while (j >= 0 && new_stack->order[j] != old_stack->order[old_stack->top])
        j--;
      if (j < 0)
        stack_abort(2320, "change_stack");
      emit_swap_insn(insn, old_stack, cached_df(old_stack->order[j]));
    }
    int j = new_stack->top;
    while (j >= 0 && new_stack->order[j] == old_stack->order[j])
      j--;
    if (j < 0)
      break;
    // The top is right but a deeper slot is not. Bringing that register up displaces the top for
    // now, and the inner loop then puts both in place.
    emit_swap_insn(insn, old_stack, cached_df(old_stack->order[j]));
  }
  for (int j = new_stack->top; j >= 0; j--)
    if (old_stack->order[j] != new_stack->order[j])
      stack_abort(2343, "change_stack");
}

/* The insn after INSN, making a deleted note the chain's last insn when
   INSN ends the chain, so that there is something to emit before. */
static rtx insn_after_for_emission(rtx insn)
{
  rtx next = insn_next(insn);
  return next ? next : emit_note_following(NOTE_INSN_DELETED, insn);
}

// Turns OLD_STACK into NEW_STACK by popping registers that the new layout does not keep live, then
// exchanging the rest. OLD_STACK follows each step. A NEW_STACK top of -2 means that its order is
// still open, and it adopts the old one.
void change_stack(rtx insn, reg_stack_record *old_stack, reg_stack_record *new_stack,
                  stack_insert_place place)
{
  basic_block bb = current_stack_block;
  bool update_end = false;
  if (place == PLACE_AFTER) {
    update_end = bb && bb->last_insn == insn;
    insn = insn_after_for_emission(insn);
  }
  // The direction matters: a pop moves the top into slot i, and going down, that register has
  // already been found live.
  for (int i = old_stack->top; i >= 0; i--)
    if (!(new_stack->live & reg_bit(old_stack->order[i])))
      emit_pop_insn(insn, old_stack, cached_df(old_stack->order[i]), PLACE_BEFORE);
  if (new_stack->top == -2) {
    new_stack->top = old_stack->top;
    memcpy(new_stack->order, old_stack->order, sizeof new_stack->order);
  } else {
    if (old_stack->live != new_stack->live)
      stack_abort(2293, "change_stack");
    if (old_stack->top != new_stack->top)
      stack_abort(2296, "change_stack");
    exchange_into_place(insn, old_stack, new_stack);
  }
  // Insns emitted past the block's last insn belong to the block, so its end moves to the insn
  // before the anchor and the new ones are assigned to BB.
  if (update_end && insn_prev(insn) != bb->last_insn) {
    rtx old_last = bb->last_insn;
    bb->last_insn = insn_prev(insn);
    if (basic_block_for_insn)
      for (rtx i = insn_next(old_last); i != insn; i = insn_next(i))
        record_insn_block(i, bb);
  }
}

// Puts the lowest-numbered register at st(0). With top 2 the slots from the bottom up get
// FIRST_STACK_REG + 2, + 1 and + 0. The stack must hold exactly these registers, or change_stack
// aborts.
void straighten_stack_for_call(rtx insn, reg_stack_record *regstack)
{
  if (regstack->top <= 0)
    return;
  reg_stack_record straight = *regstack;
  for (int i = 0; i <= straight.top; i++)
    straight.order[i] = (uint8_t) (FIRST_STACK_REG + straight.top - i);
  change_stack(insn, regstack, &straight, PLACE_AFTER);
}

// Prints register numbers from the bottom up, so the last one is st(0).
void print_stack_record(FILE *stream, const reg_stack_record *regstack)
{
  if (!stream)
    return;
  if (regstack->top == -2) {
    fputs("uninitialized\n", stream);
    return;
  }
  if (regstack->top == -1) {
    fputs("empty\n", stream);
    return;
  }
  fputs("[ ", stream);
  for (int i = 0; i <= regstack->top; i++)
    fprintf(stream, "%d ", regstack->order[i]);
  fputs("]\n", stream);
}
