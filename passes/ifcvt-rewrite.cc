/* passes/ifcvt-rewrite.cc: the conversions of the if-conversion pass:
   the branch-free rewrite of an IF-THEN or IF-THEN-ELSE whose arms are
   single assignments (store-flag sequences, conditional moves, min/max,
   absolute value), the conditional trap of a TRAP-IF, and hoisting a
   small block above its branch for IF-CASE-1 and IF-CASE-2. */
#include "passes/ifcvt-internal.h"
#include "expand/expand.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Replaces branches with straight-line code: a value computed without a jump, a conditional trap,
// or a block's insns run ahead of the branch. For a value, one record describes the test, both
// results and the target, and the rewrites are tried on it in order until one succeeds. Each
// builds its insns in a sequence that is dropped on failure and placed before the jump on success,
// so the jump must survive until a rewrite has committed. Arms and jump are deleted and blocks
// merged only after that. The entry points return 1 when they converted and 0 when they declined.
struct if_rewrite_info {
  basic_block test_block;
  rtx then_insn;
  rtx else_insn; /* or null */
  // Replaced by a fresh pseudo when the real destination is not a pseudo; the real one is then
  // stored at the end.
  rtx target;
  rtx then_value; /* the result when the jump is not taken */
  rtx else_value; /* the result when it is */
  rtx jump;
  rtx condition; /* holds exactly when the jump is taken */
  // Equal to the jump when the condition can be read there directly. The checks cover everything
  // from here to the jump, because the rewrites evaluate the condition at the jump.
  rtx condition_start;
};

/* ---- Small questions ---- */

static bool int_class_reg_p(rtx x)
{
  return x->code == REG && mode_class(rtx_mode_of(x)) == MODE_CLASS_INT;
}

static bool float_like_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

static bool modified_between_p(rtx x, rtx from, rtx to)
{
  // The range includes FROM and excludes TO, so it is empty when both are the same insn.
  for (rtx insn = from; insn && insn != to; insn = insn_next(insn))
    if (rtl_insn_code_p(insn) && rtx_modified_by_insn_p(x, insn))
      return true;
  return false;
}

/* Some insn from JUMP back to, not including, START mentions X. */
static bool mentioned_after_p(rtx x, rtx start, rtx jump)
{
  for (rtx insn = jump; insn && insn != start; insn = insn_prev(insn))
    if (rtl_insn_code_p(insn) && rtx_mentioned_in_p(x, insn_pattern(insn)))
      return true;
  return false;
}

static rtx first_real_insn(basic_block bb)
{
  rtx insn = bb->first_insn;
  // Passes over a leading label and then notes, testing for the block's end before each step so
  // the walk cannot enter the next block. Null means the block has nothing but these and perhaps a
  // jump.
  if (insn->code == CODE_LABEL) {
    if (insn == bb->last_insn)
      return nullptr;
    insn = insn_next(insn);
  }
  while (insn->code == NOTE) {
    if (insn == bb->last_insn)
      return nullptr;
    insn = insn_next(insn);
  }
  return insn->code == JUMP_INSN ? nullptr : insn;
}

static bool only_jump_follows_p(basic_block bb, rtx insn)
{
  // Accepts notes up to the block's end or up to a jump; another kind of insn gives false.
  while (insn != bb->last_insn) {
    insn = insn_next(insn);
    if (insn->code != NOTE)
      return insn->code == JUMP_INSN;
  }
  return true;
}

static bool sequence_has_jump_p(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn->code == JUMP_INSN)
      return true;
  return false;
}

static rtx_code reversed_code(if_rewrite_info *info)
{
  // UNKNOWN means the comparison has no usable opposite, as can happen with floating-point
  // comparisons when unordered operands count.
  return opposite_comparison_code(info->condition, info->jump);
}

static bool reversible_p(if_rewrite_info *info)
{
  return reversed_code(info) != UNKNOWN;
}

/* ---- The condition ---- */

rtx ifcvt_jump_condition(rtx jump, rtx *start)
{
  if (jump->code != JUMP_INSN || !conditional_jump_p(jump))
    return nullptr;
  rtx src = set_src(jump_pc_set(jump));
  rtx cond = rtx_op(src, 0);
  rtx arm = rtx_op(src, 2);
  // Operand 2 of the jump's IF_THEN_ELSE is the arm for a false condition. If the label sits
  // there, the jump is taken when the comparison fails, so the sense must be turned round.
  int reverse = arm->code == LABEL_REF && label_ref_label(arm) == jump_label(jump);
  // An integer register can be compared at the jump itself, so no earlier insn is needed and the
  // start is the jump.
  if (int_class_reg_p(rtx_op(cond, 0))) {
    *start = jump;
    if (!reverse)
      return cond;
    return make_rtx_ee(reverse_condition(rtx_code_of(cond)), rtx_mode_of(cond), rtx_op(cond, 0),
                       rtx_op(cond, 1));
  }
  rtx earliest = nullptr;
  rtx r = standardize_condition(jump, cond, reverse, &earliest, nullptr);
  if (!r || !earliest)
    return nullptr;
  // The traced condition is usable only if its operands still hold the same values at the jump.
  if (!modified_between_p(r, earliest, jump)) {
    *start = earliest;
    return r;
  }
  if (!int_class_reg_p(rtx_op(r, 0)))
    return nullptr;
  // Second attempt, asking for a condition on this register, which may stop the trace at a later
  // point where the operands no longer change.
  r = standardize_condition(jump, cond, reverse, &earliest, rtx_op(r, 0));
  if (!r || !earliest || modified_between_p(r, earliest, jump))
    return nullptr;
  *start = earliest;
  return r;
}

/* ---- Emission ---- */

static rtx end_rewrite(bool refuse_jumps)
{
  // The first insn is fetched before the sequence is closed, since afterwards current_first_insn
  // refers to the enclosing stream.
  rtx first = current_first_insn();
  finish_sequence();
  // A jump from an expander would put control flow inside the test block, so callers that may get
  // one refuse it. An empty sequence also counts as failure.
  if (!first || (refuse_jumps && sequence_has_jump_p(first)))
    return nullptr;
  return first;
}

static int commit_rewrite(if_rewrite_info *info, bool refuse_jumps)
{
  rtx first = end_rewrite(refuse_jumps);
  if (!first)
    return 0;
  // Placed before the jump, hence after the insns the condition was traced through and still
  // inside the test block.
  emit_insn_chain_preceding(first, info->jump);
  return 1;
}

static void emit_ifcvt_move(rtx destination, rtx value)
{
  // Only the named low part may change, so the value goes in as a bit field of the inner register
  // and the other bits stay. A subreg at byte 1 starts at bit 8.
  if (destination->code == STRICT_LOW_PART) {
    rtx sub = rtx_op(destination, 0);
    rtx inner = subreg_inner(sub);
    store_bit_field(inner, mode_bits(rtx_mode_of(sub)), (unsigned) subreg_byte(sub) * 8,
                    rtx_mode_of(sub), value, mode_bits(rtx_mode_of(inner)));
    return;
  }
  emit_move_insn(destination, value);
}

/* One insn DESTINATION := PATTERN_SRC when it is recognised; else none. */
static rtx emit_single_recognised(rtx destination, rtx source)
{
  // The inner sequence isolates the trial insn: if it is not recognised, nothing reaches the
  // caller's sequence and another form can be tried.
  begin_sequence();
  rtx insn = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, destination, source));
  bool ok = cached_insn_code(insn) >= 0;
  rtx first = current_first_insn();
  finish_sequence();
  if (!ok)
    return nullptr;
  emit_insn_chain_at_end(first);
  return destination;
}

static rtx emit_flag_for_condition(if_rewrite_info *info, rtx destination, int reverse,
                                   int normalize)
{
  rtx cond = info->condition;
  // Operands that are not general cannot be fed to the expanders, so the condition as written in
  // the jump is used instead.
  bool complex = !operand_is_general(rtx_op(cond, 0), VOIDmode)
                 || !operand_is_general(rtx_op(cond, 1), VOIDmode);
  if (complex) {
    rtx src = set_src(jump_pc_set(info->jump));
    cond = rtx_op(src, 0);
    // The jump's own comparison may have the opposite sense to info->condition. When its label is
    // on the false arm, REVERSE is flipped so the flag keeps the meaning the caller asked for.
    if (rtx_op(src, 2)->code == LABEL_REF
        && label_ref_label(rtx_op(src, 2)) == jump_label(info->jump))
      reverse = !reverse;
  }
  rtx_code code = reverse ? opposite_comparison_code(cond, info->jump) : rtx_code_of(cond);
  if (code == UNKNOWN)
    return nullptr;
  /* The flag is stored before the comparison is read again. */
  if (rtx_mentioned_in_p(destination, cond)) {
    // The comparison needs its operand intact, so the flag needs another register, which cannot be
    // had once pseudos are closed.
    if (pseudo_creation_closed)
      return nullptr;
    destination = gen_reg_rtx(rtx_mode_of(destination));
  }
  // A single store-flag insn is tried only for the plain and 0-or-1 forms; a flag of -1 goes
  // through the general expansion below.
  if ((info->condition_start == info->jump || complex) && (normalize == 0 || normalize == 1)) {
    rtx value = make_rtx_ee(code, rtx_mode_of(destination), rtx_op(cond, 0), rtx_op(cond, 1));
    if (rtx r = emit_single_recognised(destination, value))
      return r;
  }
  // The jump's own comparison fits only the single-insn form, so there is nothing further to try.
  if (complex)
    return nullptr;
  int is_unsigned = code == GEU || code == GTU || code == LEU || code == LTU;
  return emit_flag_from_comparison(destination, code, rtx_op(cond, 0), rtx_op(cond, 1), VOIDmode,
                                   is_unsigned, normalize);
}

static rtx emit_ifcvt_cmove(if_rewrite_info *info, rtx destination, rtx_code code, rtx c1, rtx c2,
                            rtx if_false, rtx if_true)
{
  if (info->condition_start == info->jump) {
    // IF_THEN_ELSE lists the true value first, whereas this function takes the false value first.
    // The true value is the one for a taken jump, that is else_value.
    rtx cond = make_rtx_ee(code, rtx_mode_of(info->condition), c1, c2);
    rtx value = make_rtx_eee(IF_THEN_ELSE, rtx_mode_of(destination), cond, if_true, if_false);
    if (rtx r = emit_single_recognised(destination, value))
      return r;
  }
  if (!operand_is_general(c1, rtx_mode_of(c1)) || !operand_is_general(c2, rtx_mode_of(c2)))
    return nullptr;
  int is_unsigned = code == LTU || code == GEU || code == LEU || code == GTU;
  return expand_conditional_move(destination, code, c1, c2, VOIDmode, if_true, if_false,
                                 rtx_mode_of(destination), is_unsigned);
}

static void finish_into_target(if_rewrite_info *info, rtx result)
{
  // Expanders may leave the result in a register other than the one suggested.
  if (result != info->target)
    emit_ifcvt_move(info->target, result);
}

/* The end of a rewrite whose result is R (null: failed, the sequence is
   dropped). */
static int finish_rewrite(if_rewrite_info *info, rtx r, bool refuse_jumps)
{
  if (!r) {
    finish_sequence();
    return 0;
  }
  finish_into_target(info, r);
  return commit_rewrite(info, refuse_jumps);
}

/* ---- The rewrites ---- */

static int rewrite_as_flag(if_rewrite_info *info)
{
  int reverse;
  // The condition holds when the jump is taken, so else 1 and then 0 is the flag itself, and the
  // opposite pair needs the reversed comparison. Pointer comparison is enough because these
  // constants are shared.
  if (info->else_value == const1_rtx() && info->then_value == const0_rtx())
    reverse = 0;
  else if (info->else_value == const0_rtx() && info->then_value == const1_rtx()
           && reversible_p(info))
    reverse = 1;
  else
    return 0;
  begin_sequence();
  rtx r = emit_flag_for_condition(info, info->target, reverse, 0);
  return finish_rewrite(info, r, false);
}

/* The condition to use for a rewrite that wants OPERAND compared, with
   its start in *START; null when none keeps the rewrite's checks. */
static rtx condition_for_operand(if_rewrite_info *info, rtx operand, rtx *start)
{
  if (rtx_mentioned_in_p(operand, info->condition)) {
    *start = info->condition_start;
    return info->condition;
  }
  rtx src = set_src(jump_pc_set(info->jump));
  rtx cond = rtx_op(src, 0);
  int reverse = rtx_op(src, 2)->code == LABEL_REF
                && label_ref_label(rtx_op(src, 2)) == jump_label(info->jump);
  rtx earliest = nullptr;
  rtx r = nullptr;
  // A constant may differ by one from the one compared and still match, so that x < 11 can serve a
  // minimum or maximum with 10. The branch below rewrites the comparison to name the operand
  // itself.
  if (operand->code == CONST_INT) {
    int64_t k = const_int_value(operand);
    rtx_code code = rtx_code_of(info->condition);
    rtx op1 = rtx_op(info->condition, 0), op2 = rtx_op(info->condition, 1);
    rtx prev = preceding_nonnote_insn(info->condition_start);
    // The constant may have been loaded into a register just before the condition; the insn's note
    // or source then shows its value. Only an insn of the same block is trusted to have run.
    if (prev && prev->code == INSN && insn_pattern(prev)->code == SET
        && block_for_insn(prev) == info->test_block) {
      rtx set = insn_pattern(prev);
      rtx note = lookup_insn_note(prev, REG_EQUIV, nullptr);
      if (!note)
        note = lookup_insn_note(prev, REG_EQUAL, nullptr);
      rtx value = note ? list_value(note) : set_src(set);
      if (value->code == CONST_INT) {
        if (rtx_equal_p(op1, set_dest(set)))
          op1 = value;
        else if (rtx_equal_p(op2, set_dest(set)))
          op2 = value;
      }
    }
    // Puts the constant second, turning the code to match: 5 < x becomes x > 5.
    if (op1->code == CONST_INT) {
      rtx t = op1;
      op1 = op2;
      op2 = t;
      code = swap_condition(code);
    }
    if (op2->code == CONST_INT) {
      int64_t v = const_int_value(op2);
      // Integer comparisons with neighbouring constants agree. With K = 10: x >= 11 is x > 10, x >
      // 9 is x >= 10, x <= 9 is x < 10, and x < 11 is x <= 10.
      if (code == GE && v == k + 1)
        code = GT, op2 = operand;
      else if (code == GT && v == k - 1)
        code = GE, op2 = operand;
      else if (code == LE && v == k - 1)
        code = LT, op2 = operand;
      else if (code == LT && v == k + 1)
        code = LE, op2 = operand;
    }
    // A new condition is built only if something changed; otherwise R stays null and the trace
    // below is tried.
    if (code != rtx_code_of(info->condition) || op1 != rtx_op(info->condition, 0)
        || op2 != rtx_op(info->condition, 1)) {
      r = make_rtx_ee(code, rtx_mode_of(cond), op1, op2);
      earliest = info->condition_start;
    }
  }
  if (!r) {
    r = standardize_condition(info->jump, cond, reverse, &earliest, operand);
    // A condition that does not mention the operand is no use to the callers, which compare its
    // two sides with the values.
    if (!r || !earliest || !rtx_mentioned_in_p(operand, r))
      return nullptr;
  }
  // The new start may be earlier than the one already checked, so the same conditions on the
  // target and both values are tested over the longer range.
  if (mentioned_after_p(info->target, earliest, info->jump)
      || modified_between_p(info->then_value, earliest, info->jump)
      || modified_between_p(info->else_value, earliest, info->jump))
    return nullptr;
  /* The new start must lie in the test block and not after the old one. */
  if (block_for_insn(earliest) != info->test_block)
    return nullptr;
  *start = earliest;
  return r;
}

static int rewrite_as_min_max(if_rewrite_info *info)
{
  if (pseudo_creation_closed)
    return 0;
  // A floating minimum or maximum can differ from the branch for NaNs and signed zeros, so it
  // needs the unsafe-math flag.
  if (float_like_mode_p(rtx_mode_of(info->target)) && !flag_unsafe_math_optimizations)
    return 0;
  rtx start;
  rtx cond = condition_for_operand(info, info->then_value, &start);
  if (!cond)
    return 0;
  rtx_code code = rtx_code_of(cond);
  // Both values must be the two sides of the comparison. The code is then turned so that
  // then_value is on the left.
  if (rtx_equal_p(rtx_op(cond, 0), info->then_value)) {
    if (!rtx_equal_p(rtx_op(cond, 1), info->else_value))
      return 0;
  } else if (rtx_equal_p(rtx_op(cond, 1), info->then_value)) {
    if (!rtx_equal_p(rtx_op(cond, 0), info->else_value))
      return 0;
    code = swap_condition(code);
  } else {
    return 0;
  }
  rtx_code op;
  int is_unsigned = 0;
  // A true condition selects else_value. With then 3 and else 7, LT holds and gives 7; with then 9
  // and else 7 it fails and gives 9: the larger value both times. The greater-than codes give the
  // smaller one.
  switch (code) {
  case LT:
  case LE:
  case UNLT:
  case UNLE: op = SMAX; break;
  case GT:
  case GE:
  case UNGT:
  case UNGE: op = SMIN; break;
  case LTU:
  case LEU:
    op = UMAX;
    is_unsigned = 1;
    break;
  case GTU:
  case GEU:
    op = UMIN;
    is_unsigned = 1;
    break;
  default: return 0;
  }
  begin_sequence();
  rtx r = expand_simple_binop(rtx_mode_of(info->target), op, info->then_value, info->else_value,
                              info->target, is_unsigned, method_widen);
  return finish_rewrite(info, r, true);
}

/* The constant a register C holds at the condition, from a note of the
   nearest insn before it in the test block that sets C; null if none. */
static rtx register_constant_from_note(if_rewrite_info *info, rtx c, rtx start)
{
  for (rtx insn = insn_prev(start);
       insn && block_for_insn(insn) == info->test_block && insn != info->test_block->first_insn;
       insn = insn_prev(insn)) {
    // Only the nearest insn that sets C counts, because an earlier value would already be
    // overwritten at the condition.
    if (!rtl_insn_code_p(insn) || !reg_set_by_insn_p(c, insn))
      continue;
    rtx set = single_set_of(insn);
    // If the insn does more than set exactly C, the value is taken as unknown.
    if (!set || !rtx_equal_p(set_dest(set), c))
      return nullptr;
    rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
    if (!note)
      note = lookup_insn_note(insn, REG_EQUIV, nullptr);
    return note ? list_value(note) : nullptr;
  }
  return nullptr;
}

static int rewrite_as_abs(if_rewrite_info *info)
{
  if (pseudo_creation_closed)
    return 0;
  int negate;
  rtx v;
  // When the condition is x > 0, then -x and else x is the absolute value, and the two swapped is
  // its negative. NEGATE records which, before the direction of the comparison is considered.
  if (info->then_value->code == NEG && rtx_equal_p(rtx_op(info->then_value, 0), info->else_value)) {
    negate = 0;
    v = info->else_value;
  } else if (info->else_value->code == NEG
             && rtx_equal_p(rtx_op(info->else_value, 0), info->then_value)) {
    negate = 1;
    v = info->then_value;
  } else {
    return 0;
  }
  rtx start;
  rtx cond = condition_for_operand(info, v, &start);
  if (!cond)
    return 0;
  rtx_code code = rtx_code_of(cond);
  rtx c;
  if (rtx_equal_p(rtx_op(cond, 0), v)) {
    c = rtx_op(cond, 1);
  } else if (rtx_equal_p(rtx_op(cond, 1), v)) {
    c = rtx_op(cond, 0);
    code = swap_condition(code);
  } else {
    return 0;
  }
  if (c->code == REG) {
    c = register_constant_from_note(info, c, start);
    if (!c)
      return 0;
  }
  // A floating constant may be read from the constant pool; resolving it lets it be compared with
  // zero below.
  if (c->code == MEM && mem_address(c)->code == SYMBOL_REF && mem_address(c)->unchanging)
    c = resolve_pool_constant(c);
  machine_mode vm = rtx_mode_of(v);
  bool zero = c == const0_rtx() || (vm < MAX_MACHINE_MODE && c == mode_constants[0][vm]);
  // x > -1 and x < 1 are accepted because for integers they split the values as x >= 0 and x <= 0
  // do, and at zero both results are the same.
  if (!((c == constm1_rtx() && code == GT) || (c == const1_rtx() && code == LT) || zero))
    return 0;
  switch (code) {
  case GE:
  case GT:
  case UNGE:
  case UNGT: break;
  case LE:
  case LT:
  case UNLE:
  // A less-than test picks the arms the other way round. With then -x and else x under x < 0, both
  // 5 and -5 give -5, so the absolute value must be negated.
  case UNLT: negate = !negate; break;
  default: return 0;
  }
  begin_sequence();
  machine_mode m = rtx_mode_of(info->target);
  rtx r = expand_simple_unop(m, ABS, v, info->target, 0);
  if (r && negate)
    r = expand_simple_unop(m, NEG, r, info->target, 0);
  return finish_rewrite(info, r, true);
}

static bool cmove_operand_p(rtx x)
{
  return constant_rtx_p(x) || operand_is_register(x, VOIDmode);
}

static int rewrite_as_cmove(if_rewrite_info *info)
{
  // Values that need computing are left to rewrite_as_cmove_of_computed, which comes later in the
  // list.
  if (!cmove_operand_p(info->then_value) || !cmove_operand_p(info->else_value))
    return 0;
  begin_sequence();
  rtx cond = info->condition;
  rtx r = emit_ifcvt_cmove(info, info->target, rtx_code_of(cond), rtx_op(cond, 0), rtx_op(cond, 1),
                           info->then_value, info->else_value);
  return finish_rewrite(info, r, false);
}

static bool power_of_two_p(int64_t x)
{
  // Clearing the lowest set bit leaves zero only for a single bit: 8 & 7 is 0 but 6 & 5 is 4. Zero
  // and negative values are excluded.
  return x > 0 && (x & (x - 1)) == 0;
}

static int exact_log2_of(int64_t x)
{
  // Expects a power of two, as its caller has tested: 8 gives 3.
  int n = 0;
  while (x > 1) {
    x >>= 1;
    n++;
  }
  return n;
}

static int rewrite_as_flag_arithmetic(if_rewrite_info *info)
{
  if (pseudo_creation_closed || info->then_value->code != CONST_INT
      || info->else_value->code != CONST_INT)
    return 0;
  machine_mode m = rtx_mode_of(info->target);
  int64_t f = const_int_value(info->then_value), t = const_int_value(info->else_value);
  // OK is whether f < t, found without subtracting. If the sign of the wrapped difference
  // disagrees, the subtraction overflowed and the arithmetic below would not produce t.
  bool ok = ((f < 0) != (t < 0)) ? f < 0 : f < t;
  int64_t raw = (int64_t) ((uint64_t) t - (uint64_t) f);
  if ((raw > 0) != ok)
    return 0;
  int64_t diff = const_int_value(make_const_int_in_mode(raw, m));
  bool reversible = reversible_p(info);
  int normalize, reverse = 0;
  // The tests go from cheap to dear: a difference of one needs one add or subtract, a power of two
  // one shift, and the general mask two operations. The longer forms are allowed only when
  // branches cost enough.
  if (diff == 1 || diff == -1)
    normalize = 0;
  else if (f == 0 && power_of_two_p(t))
    normalize = 1;
  else if (t == 0 && power_of_two_p(f) && reversible)
    normalize = 1, reverse = 1;
  else if (t == -1 && branch_cost_units >= 2)
    normalize = -1;
  else if (f == -1 && reversible && branch_cost_units >= 2)
    normalize = -1, reverse = 1;
  else if (branch_cost_units >= 3)
    normalize = -1;
  else
    return 0;
  // A reversed flag is set when f is wanted, so f and t change places and the difference changes
  // sign. With f = 8 and t = 0 this becomes f = 0, t = 8 and a shift by 3.
  if (reverse) {
    int64_t x = f;
    f = t;
    t = x;
    diff = const_int_value(make_const_int_in_mode((int64_t) (0 - (uint64_t) diff), m));
  }
  begin_sequence();
  rtx flag = emit_flag_for_condition(info, info->target, reverse, normalize);
  rtx r = nullptr;
  if (flag) {
    rtx fc = make_const_int_in_mode(f, m);
    // F is the result for a zero flag. For f = 4, t = 5 the result is 4 + flag; for f = 5, t = 4
    // it is 5 - flag. If t is -1, a flag of -1 ORed with f gives -1 and a zero flag leaves f.
    if (diff == 1)
      r = expand_simple_binop(m, PLUS, flag, fc, info->target, 0, method_widen);
    else if (diff == -1)
      r = expand_simple_binop(m, MINUS, fc, flag, info->target, 0, method_widen);
    else if (f == 0 && power_of_two_p(t))
      r = expand_simple_binop(m, ASHIFT, flag, make_shared_const_int(exact_log2_of(t)),
                              info->target, 0, method_widen);
    else if (t == -1)
      r = expand_simple_binop(m, IOR, flag, fc, info->target, 0, method_widen);
    else {
      // The flag is 0 or -1 here, so it masks the difference. For f = 3 and t = 10 the difference
      // is 7, giving 7 + 3 = 10 or 0 + 3 = 3.
      r = expand_simple_binop(m, AND, flag, make_const_int_in_mode(diff, m), info->target, 0,
                              method_widen);
      if (r)
        r = expand_simple_binop(m, PLUS, r, fc, info->target, 0, method_widen);
    }
  }
  return finish_rewrite(info, r, true);
}

static int rewrite_as_flag_increment(if_rewrite_info *info)
{
  // Handles a target that is stepped by one or left alone. The pointer test also turns away a
  // target that was replaced by a fresh pseudo, since else_value then still names the real
  // destination.
  if (pseudo_creation_closed || branch_cost_units < 2 || info->else_value != info->target)
    return 0;
  rtx tv = info->then_value;
  if (tv->code != PLUS || !rtx_equal_p(rtx_op(tv, 0), info->target)
      || (rtx_op(tv, 1) != const1_rtx() && rtx_op(tv, 1) != constm1_rtx()))
    return 0;
  if (!reversible_p(info))
    return 0;
  machine_mode m = rtx_mode_of(info->target);
  begin_sequence();
  /* The flag holds when the jump is not taken, that is when the
     increment happens. */
  rtx flag = emit_flag_for_condition(info, gen_reg_rtx(m), 1, 0);
  rtx r = nullptr;
  // A step of -1 subtracts the flag, so x - flag equals x when no step was due.
  if (flag)
    r = expand_simple_binop(m, rtx_op(tv, 1) == const1_rtx() ? PLUS : MINUS, info->target, flag,
                            info->target, 0, method_widen);
  return finish_rewrite(info, r, true);
}

static int rewrite_as_flag_mask(if_rewrite_info *info)
{
  if (pseudo_creation_closed || branch_cost_units < 2)
    return 0;
  int reverse;
  // Covers a target either cleared or kept. The flag is -1 on the path that keeps it, so the AND
  // leaves the value, and 0 on the other, so the AND clears it.
  if (info->then_value == const0_rtx() && rtx_equal_p(info->else_value, info->target))
    reverse = 0;
  else if (reversible_p(info) && info->else_value == const0_rtx()
           && rtx_equal_p(info->then_value, info->target))
    reverse = 1;
  else
    return 0;
  machine_mode m = rtx_mode_of(info->target);
  begin_sequence();
  rtx flag = emit_flag_for_condition(info, gen_reg_rtx(m), reverse, -1);
  rtx r = nullptr;
  if (flag)
    r = expand_simple_binop(m, AND, info->target, flag, info->target, 0, method_widen);
  return finish_rewrite(info, r, true);
}

static int rewrite_as_cmove_of_computed(if_rewrite_info *info)
{
  rtx a = info->then_value, b = info->else_value;
  rtx a_insn = info->then_insn, b_insn = info->else_insn;
  // Two loads can share one: the addresses are selected and the memory is read once. This is
  // limited to the time after CSE and to costly branches.
  bool memory_form = !pseudo_creation_closed && no_more_cse && a->code == MEM && b->code == MEM
                     && branch_cost_units >= 5;
  rtx destination = info->target;
  if (memory_form) {
    a = mem_address(a);
    b = mem_address(b);
    destination = gen_reg_rtx(DImode);
  } else if (may_fault_p(a) || may_fault_p(b)) {
    // Both values will be computed on either path, so neither may fault.
    return 0;
  }
  rtx cond = info->condition;
  rtx_code code = rtx_code_of(cond);
  if (reversible_p(info)
      && (rtx_equal_p(b, destination) || operand_is_general(b, rtx_mode_of(b)))) {
    // Exchanging the values is balanced by reversing the code. The insns are exchanged too,
    // because each value is later recomputed from the insn at the same index.
    code = reversed_code(info);
    rtx t = a;
    a = b;
    b = t;
    t = a_insn;
    a_insn = b_insn;
    b_insn = t;
  }
  begin_sequence();
  rtx *values[2] = {&a, &b};
  rtx insns[2] = {a_insn, b_insn};
  for (int i = 0; i < 2; i++) {
    rtx v = *values[i];
    // A value that can already be an operand of the move needs no temporary.
    if (operand_is_general(v, rtx_mode_of(v)))
      continue;
    if (pseudo_creation_closed) {
      finish_sequence();
      return 0;
    }
    machine_mode vm = rtx_mode_of(v);
    if (vm == VOIDmode)
      vm = rtx_mode_of(destination);
    rtx temp = gen_reg_rtx(vm);
    if (memory_form) {
      emit_move_insn(temp, v);
    } else {
      rtx set = insns[i] ? single_set_of(insns[i]) : nullptr;
      if (!set) {
        finish_sequence();
        return 0;
      }
      // The whole pattern is copied because a PARALLEL may carry clobbers the insn needs to be
      // recognised. Working on a copy leaves the arm's insn intact if the rewrite fails.
      rtx pattern = copy_rtx(insn_pattern(insns[i]));
      rtx copy_set = pattern->code == SET ? pattern : nullptr;
      if (!copy_set && pattern->code == PARALLEL)
        for (int k = 0; k < rtx_vec_length(pattern, 0); k++)
          if (rtx_vec_elt(pattern, 0, k)->code == SET
              && set_dest(rtx_vec_elt(pattern, 0, k))->code != PC) {
            rtx e = rtx_vec_elt(pattern, 0, k);
            // Among the members of a PARALLEL, only the assignment that single_set_of reported may
            // be sent to the temporary.
            if (rtx_equal_p(set_dest(e), set_dest(set)) && rtx_equal_p(set_src(e), set_src(set))) {
              copy_set = e;
              break;
            }
          }
      if (!copy_set) {
        finish_sequence();
        return 0;
      }
      set_dest(copy_set) = temp;
      rtx insn = emit_insn_at_end(pattern);
      // The redirected insn must still match a machine pattern; if not, the whole sequence is
      // dropped.
      if (cached_insn_code(insn) < 0) {
        finish_sequence();
        return 0;
      }
    }
    *values[i] = temp;
  }
  rtx r = emit_ifcvt_cmove(info, destination, code, rtx_op(cond, 0), rtx_op(cond, 1), a, b);
  if (!r) {
    finish_sequence();
    return 0;
  }
  if (memory_form) {
    rtx m1 = info->then_value, m2 = info->else_value;
    rtx mem = make_mem_rtx(rtx_mode_of(info->target), r);
    // The merged access may be either of the two, so its attributes must hold for both: volatile
    // if one is, in_struct and frame_related only if both are, and an alias set only if they
    // agree.
    mem->volatil = m1->volatil || m2->volatil;
    mem->in_struct = m1->in_struct && m2->in_struct;
    mem->frame_related = m1->frame_related && m2->frame_related;
    int64_t s1 = mem_attrs(m1) ? mem_alias_set(m1) : 0, s2 = mem_attrs(m2) ? mem_alias_set(m2) : 0;
    if (s1 == s2)
      assign_mem_alias_set(mem, s1);
    // The smaller alignment is the one both guarantee, so 64 and 32 give 32; a reference without
    // attributes counts as 8.
    unsigned a1 = mem_attrs(m1) ? mem_align(m1) : 8, a2 = mem_attrs(m2) ? mem_align(m2) : 8;
    assign_mem_align(mem, a1 < a2 ? a1 : a2);
    emit_ifcvt_move(info->target, mem);
  } else {
    finish_into_target(info, r);
  }
  return commit_rewrite(info, false);
}

/* ---- The branch-free rewrite ---- */

static bool operand_safe_to_evaluate_p(rtx op)
{
  // The value will be evaluated on both paths, where the branch evaluated it on one, so an extra
  // evaluation must not be observable.
  if (mentions_volatile_p(op))
    return false;
  // A memory value is judged by its address alone here; rewrite_as_cmove_of_computed adds its own
  // may_fault_p test outside its memory form.
  if (op->code == MEM)
    return !has_side_effects_p(mem_address(op));
  if (has_side_effects_p(op))
    return false;
  // Without trapping math the floating operation itself is taken not to trap, so only its operands
  // are examined. Division still needs a constant divisor other than zero.
  if (!flag_trapping_math && float_like_mode_p(rtx_mode_of(op))) {
    switch (rtx_class(op->code)) {
    case '1': return !may_fault_p(rtx_op(op, 0));
    case 'c':
    case '2':
      if (op->code == DIV || op->code == MOD || op->code == UDIV || op->code == UMOD) {
        rtx divisor = rtx_op(op, 1);
        return constant_rtx_p(divisor) && divisor != mode_constants[0][rtx_mode_of(op)]
               && divisor != const0_rtx() && !may_fault_p(rtx_op(op, 0));
      }
      return !may_fault_p(rtx_op(op, 0)) && !may_fault_p(rtx_op(op, 1));
    default: break;
    }
  }
  return !may_fault_p(op);
}

static rtx arm_insn(basic_block bb)
{
  rtx insn = first_real_insn(bb);
  // An arm must be one single-assignment insn, with at most notes and a final jump after it,
  // because the arm is deleted once its value is rewritten.
  if (!insn || insn->code != INSN || !only_jump_follows_p(bb, insn) || !single_set_of(insn))
    return nullptr;
  return insn;
}

static int rewrite_if_block_branch_free(basic_block test, basic_block then_bb, basic_block else_bb,
                                        basic_block join)
{
  if_rewrite_info info = {};
  info.test_block = test;
  info.jump = test->last_insn;
  info.condition = ifcvt_jump_condition(info.jump, &info.condition_start);
  if (!info.condition || !pure_jump_p(info.jump))
    return 0;
  if (rtx_mode_of(rtx_op(info.condition, 0)) == BLKmode)
    return 0;
  if (block_for_insn(info.condition_start) != test)
    return 0;
  info.then_insn = arm_insn(then_bb);
  if (!info.then_insn)
    return 0;
  rtx then_set = single_set_of(info.then_insn);
  info.target = set_dest(then_set);
  info.then_value = set_src(then_set);
  bool else_from_block = false;
  if (else_bb) {
    info.else_insn = arm_insn(else_bb);
    if (!info.else_insn || !rtx_equal_p(set_dest(single_set_of(info.else_insn)), info.target))
      return 0;
    else_from_block = true;
  } else {
    // With no ELSE block, an assignment to the target just before the condition can play that
    // role: x = b; if (c) x = a; is handled as a choice between a and b. The target must not occur
    // in the condition or in either value.
    rtx prev = insn_prev(info.condition_start);
    while (prev && prev != test->first_insn && prev->code == NOTE)
      prev = insn_prev(prev);
    if (prev && prev != test->first_insn && prev->code == INSN) {
      rtx set = single_set_of(prev);
      if (set && rtx_equal_p(set_dest(set), info.target)
          && !rtx_mentioned_in_p(info.target, info.condition)
          && !rtx_mentioned_in_p(info.target, info.then_value)
          && !rtx_mentioned_in_p(info.target, set_src(set)))
        info.else_insn = prev;
    }
  }
  // Without an assignment on the other path, the result there is the target's old value.
  info.else_value = info.else_insn ? set_src(single_set_of(info.else_insn)) : info.target;
  // The rewrites read both values at the jump, so nothing from the condition's start onwards may
  // change them or use the target.
  if (mentioned_after_p(info.target, info.condition_start, info.jump)
      || modified_between_p(info.then_value, info.condition_start, info.jump)
      || modified_between_p(info.else_value, info.condition_start, info.jump))
    return 0;
  /* Without an assignment on the other path a memory destination would
     be read and stored where the program did neither. */
  if (!info.else_insn && info.target->code != REG)
    return 0;
  rtx real_destination = nullptr;
  rtx t = info.target;
  // A hard register or memory destination is computed in a fresh pseudo first and stored once at
  // the end, so the rewrites can work on a plain register.
  if (t->code != REG || reg_number(t) < FIRST_PSEUDO_REGISTER) {
    if (pseudo_creation_closed)
      return 0;
    if (mentions_volatile_p(t))
      return 0;
    real_destination = t;
    machine_mode m = t->code == STRICT_LOW_PART ? rtx_mode_of(rtx_op(t, 0)) : rtx_mode_of(t);
    info.target = gen_reg_rtx(m);
    // Keeping the old value means reading the real destination, not the new pseudo, which has no
    // value yet.
    if (info.else_value == t)
      info.else_value = t->code == STRICT_LOW_PART ? rtx_op(t, 0) : t;
  }
  if (!operand_safe_to_evaluate_p(info.then_value) || !operand_safe_to_evaluate_p(info.else_value))
    return 0;
  // Equal values need no condition at all: one assignment is enough, either the ELSE insn moved up
  // or the value already in place.
  if (rtx_equal_p(info.then_value, info.else_value)) {
    if (else_from_block) {
      rtx insn = info.else_insn;
      // The moved insn will run before the condition's insns, so they must not depend on the
      // target.
      if (rtx_mentioned_in_p(info.target, insn_pattern(info.condition_start))
          || rtx_mentioned_in_p(info.target, info.condition))
        return 0;
      // The block's end must be moved back before its last insn leaves it.
      if (else_bb->last_insn == insn)
        else_bb->last_insn = insn_prev(insn);
      rtx before = insn_prev(info.condition_start);
      move_insns_after(insn, insn, before);
      if (rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr))
        remove_note(insn, note);
      // Cleared so that the deletion below does not remove the insn just moved.
      info.else_insn = nullptr;
    } else if (real_destination && has_side_effects_p(real_destination)) {
      return 0;
    }
    // The surviving assignment writes the real destination itself, so no final copy is wanted.
    real_destination = nullptr;
  } else {
    int (*const rewrites[])(if_rewrite_info *) = {
        rewrite_as_flag,      rewrite_as_min_max,          rewrite_as_abs,
        rewrite_as_cmove,     rewrite_as_flag_arithmetic,  rewrite_as_flag_increment,
        rewrite_as_flag_mask, rewrite_as_cmove_of_computed};
    bool done = false;
    // The first success ends the search, so the order is the preference; the most general form,
    // which recomputes the arms, comes last.
    for (auto rewrite : rewrites)
      if (rewrite(&info)) {
        done = true;
        break;
      }
    if (!done)
      return 0;
  }
  delete_insn(info.then_insn);
  // An ELSE insn borrowed from the test block is left in place; only one from an ELSE block is
  // deleted.
  if (info.else_insn && else_from_block)
    delete_insn(info.else_insn);
  delete_insn(info.jump);
  if (real_destination) {
    begin_sequence();
    // The destination is copied so that the new insn does not share its rtx. The store goes after
    // the block's last insn, which is no longer the jump.
    emit_ifcvt_move(copy_rtx(real_destination), info.target);
    rtx first = current_first_insn();
    finish_sequence();
    if (first)
      emit_insns_after(first, test->last_insn);
  }
  merge_if_block(test, then_bb, else_bb, join);
  return 1;
}

int convert_if_block(basic_block test, basic_block then_bb, basic_block else_bb, basic_block join)
{
  // These rewrites are for use before reload only.
  if (reload_finished)
    return 0;
  return rewrite_if_block_branch_free(test, then_bb, else_bb, join);
}

/* ---- Conditional traps ---- */

int convert_trap_if(basic_block test, edge then_edge, edge else_edge, basic_block trap,
                    rtx trap_insn, basic_block other)
{
  (void) else_edge;
  rtx jump = test->last_insn;
  rtx start;
  rtx cond = ifcvt_jump_condition(jump, &start);
  if (!cond || !pure_jump_p(jump) || rtx_mode_of(rtx_op(cond, 0)) == BLKmode)
    return 0;
  if (block_for_insn(start) != test)
    return 0;
  rtx_code code = rtx_code_of(cond);
  // The condition describes the taken jump, while the THEN edge is followed when it is not taken.
  // A trap on that edge must therefore fire on the opposite comparison.
  if (trap == then_edge->dest_block) {
    code = opposite_comparison_code(cond, jump);
    if (code == UNKNOWN)
      return 0;
  }
  rtx seq = build_conditional_trap(code, rtx_op(cond, 0), rtx_op(cond, 1),
                                   rtx_op(insn_pattern(trap_insn), 1));
  if (!seq)
    return 0;
  // The trap goes ahead of the insn where the condition starts, the point at which the condition's
  // operands are to be read.
  emit_insn_preceding(seq, start);
  edge into = then_edge->dest_block == trap ? then_edge : else_edge;
  remove_edge(into);
  // Other blocks may still branch to the trap block, so it goes only when its last incoming edge
  // is gone.
  if (!trap->predecessors) {
    delete_block_and_insns(trap);
    blocks_deleted++;
  }
  // If the surviving block comes next, falling through reaches it and the jump can go; otherwise
  // an unconditional jump takes its place.
  if (block_number(other) == block_number(test) + 1) {
    delete_insn(jump);
    merge_if_block(test, nullptr, nullptr, other);
  } else {
    rtx label = jump_label(jump);
    rtx new_jump = emit_jump_insn_following(gen_jump(label), jump);
    // Counted by hand before the old jump is deleted, so the label keeps a use throughout.
    label_use_count(label)++;
    jump_label(new_jump) = label;
    // Control cannot pass an unconditional jump, so a barrier must follow it, and the remaining
    // edge loses its fall-through flag.
    emit_barrier_following(new_jump);
    delete_insn(jump);
    if (test->successors)
      test->successors->flags &= ~edge_fallthru;
  }
  return 1;
}

/* ---- Hoisting a block above the branch ---- */

struct hoist_body {
  rtx first; /* null: no body */
  rtx last;
};

static bool find_hoist_body(basic_block bb, hoist_body *body)
{
  // True with a null first insn means there is nothing to move, which is a success; false means
  // the block cannot be moved.
  body->first = body->last = nullptr;
  rtx insn = bb->first_insn;
  rtx end = bb->last_insn;
  if (insn->code == CODE_LABEL) {
    if (insn == end)
      return true;
    insn = insn_next(insn);
  }
  if (insn->code == NOTE) {
    if (insn == end)
      return true;
    insn = insn_next(insn);
  }
  rtx last = end;
  if (end->code == JUMP_INSN) {
    if (end == insn)
      return true;
    rtx label = jump_label(end);
    // An insn that refers to the jump table's label belongs with the final jump, so a block
    // containing one is refused.
    if (label && label->code == CODE_LABEL && jump_table_after_label(label)) {
      for (rtx x = insn; x && x != insn_prev(end); x = insn_next(x))
        if (rtl_insn_code_p(x) && lookup_insn_note(x, REG_LABEL, label))
          return false;
    }
    // The block's own final jump stays behind; only what comes before it is the body.
    last = insn_prev(end);
  }
  body->first = insn;
  body->last = last;
  return true;
}

static bool hoistable_insn_p(rtx insn, void *)
{
  // A hoisted insn also runs on the path that used to avoid it, so calls, anything that may fault
  // and every memory reference are refused. Notes and other non-insns pass.
  if (insn->code == CALL_INSN)
    return false;
  if (!rtl_insn_code_p(insn))
    return true;
  rtx pattern = insn_pattern(insn);
  if (may_fault_p(pattern))
    return false;
  struct finder {
    static int mem_p(rtx *loc, void *) { return *loc && (*loc)->code == MEM; }
  };
  return !walk_rtx_tree(&insn_pattern(insn), finder::mem_p, nullptr);
}

int hoist_block_above_branch(basic_block test, basic_block moved, basic_block other,
                             basic_block dest, int reverse)
{
  hoist_body body;
  if (!find_hoist_body(moved, &body))
    return 0;
  rtx jump = test->last_insn;
  rtx start = nullptr;
  // An empty body needs no data-flow check; only the jump has to be changed.
  if (body.first) {
    for (rtx x = body.first;; x = insn_next(x)) {
      if (!hoistable_insn_p(x, nullptr))
        return 0;
      if (x == body.last)
        break;
    }
    if (jump->code != JUMP_INSN || !conditional_jump_p(jump))
      return 0;
    if (!ifcvt_jump_condition(jump, &start))
      return 0;
    if (block_for_insn(start) != test)
      return 0;
    // The checks below rest on the live sets at both blocks' starts, so without them nothing is
    // moved.
    if (!moved->live_at_start || !other->live_at_start)
      return 0;
    bitmap sets, live, insn_sets, scratch, conditional;
    bitmap_init_head(&conditional);
    bitmap_init_head(&sets);
    bitmap_init_head(&live);
    bitmap_init_head(&insn_sets);
    bitmap_init_head(&scratch);
    propagate_block_liveness(moved, &live, &sets, &conditional, 0);
    // Registers set only under a condition count as set, which is the cautious reading.
    bitmap_operation(&sets, &sets, &conditional, BITMAP_OR);
    bool ok = true;
    // Before reload, a body that sets an ordinary hard register is refused; fixed and global
    // registers are exempt.
    if (!reload_finished) {
      bitmap_iterator it;
      uint32_t r;
      for (bitmap_iter_init(&it, &sets, 0); bitmap_iter_next(&it, &r);)
        if (r < (uint32_t) FIRST_PSEUDO_REGISTER && !fixed_register_flags[r]
            && !global_register_flags[r])
          ok = false;
    }
    if (ok) {
      // Starts from what OTHER needs and steps backwards from the jump to the condition's start,
      // which yields what is live there along that path.
      bitmap_assign(&live, other->live_at_start);
      block_propagation_state *s =
          start_block_propagation(test, &live, &insn_sets, &conditional, 0);
      for (rtx insn = jump;; insn = insn_prev(insn)) {
        if (rtl_insn_code_p(insn))
          propagate_one_insn(s, insn);
        if (insn == start)
          break;
      }
      end_block_propagation(s);
      bitmap_operation(&insn_sets, &insn_sets, &conditional, BITMAP_OR);
      // The body must not set a register that is live at the start on the other path, or that the
      // condition's insns set. If it sets register 60 while OTHER reads 60, OTHER would see the
      // wrong value.
      bitmap_operation(&scratch, &insn_sets, &live, BITMAP_OR);
      bitmap_operation(&scratch, &scratch, &sets, BITMAP_AND);
      if (bitmap_lowest_bit(&scratch) >= 0)
        ok = false;
      // In the other direction, the body will run before the condition's insns, so it must not
      // need a value they set.
      bitmap_operation(&scratch, &insn_sets, moved->live_at_start, BITMAP_AND);
      if (bitmap_lowest_bit(&scratch) >= 0)
        ok = false;
    }
    // All five bitmaps are emptied on both outcomes, before the refusal is acted on.
    bitmap_make_empty(&conditional);
    bitmap_make_empty(&sets);
    bitmap_make_empty(&live);
    bitmap_make_empty(&insn_sets);
    bitmap_make_empty(&scratch);
    if (!ok)
      return 0;
  }
  rtx old_label = jump_label(jump);
  rtx new_label = nullptr;
  if (other != dest) {
    // The new target needs a label, and the exit block has no insns to carry one.
    if (dest == exit_block)
      return 0;
    new_label = block_head_label(dest);
    // Marks where this change begins, so a failure withdraws only what was queued here.
    int before = pending_change_count();
    int queued =
        reverse ? queue_jump_inversion(jump, new_label) : queue_jump_redirection(jump, new_label);
    if (!queued) {
      undo_changes_back_to(before);
      return 0;
    }
  }
  // The last point of refusal: everything after it edits insns and edges without a way back.
  if (!apply_pending_changes())
    return 0;
  if (other != dest) {
    if (old_label && old_label->code == CODE_LABEL)
      label_use_count(old_label)--;
    label_use_count(new_label)++;
    jump_label(jump) = new_label;
    // An inverted jump is taken in the complementary cases; probabilities are out of 10000, so
    // 7000 becomes 3000.
    if (reverse)
      for (rtx note = insn_reg_notes(jump); note; note = list_next(note))
        if (note_kind_of_list(note) == REG_BR_PROB)
          list_value(note) = make_shared_const_int(10000 - const_int_value(list_value(note)));
    // With two successors, the branch edge is the one not flagged as fall-through, whichever comes
    // first in the list.
    edge branch =
        test->successors->flags & edge_fallthru ? test->successors->next_succ : test->successors;
    edge fall = branch == test->successors ? test->successors->next_succ : test->successors;
    retarget_edge_destination(branch, dest);
    // Inverting the jump exchanges the paths' roles, so probabilities and counts change sides, and
    // the note is then set to agree with the branch edge.
    if (reverse) {
      int32_t p = branch->branch_probability;
      branch->branch_probability = fall->branch_probability;
      fall->branch_probability = p;
      int64_t c = branch->count;
      branch->count = fall->count;
      fall->count = c;
      if (rtx note = lookup_insn_note(jump, REG_BR_PROB, nullptr))
        list_value(note) = make_shared_const_int(branch->branch_probability);
    }
  }
  if (body.first) {
    // When the body reaches the block's end, the end is moved to the insn before it, so that the
    // block does not claim insns now in the test block.
    if (moved->last_insn == body.last)
      moved->last_insn = insn_prev(body.first);
    rtx first = body.first, last = body.last;
    // The body lands before the condition's first insn, the position the liveness checks were made
    // for. A nonzero answer means nothing is moved.
    if (!hoist_block_notes_out_of_range(&first, &last))
      move_insns_after(first, last, insn_prev(start));
  }
  // Here the branch would lead where OTHER already is, so the jump and its edge are dropped and
  // the fall-through edge remains.
  if (other == dest) {
    edge branch =
        test->successors->flags & edge_fallthru ? test->successors->next_succ : test->successors;
    delete_insn(jump);
    remove_edge(branch);
  }
  return 1;
}
