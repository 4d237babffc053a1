/* passes/jump-canon.cc: the comparison that decides a conditional jump, in
   one canonical form: looked back through copies and compares, constants
   second, non-strict comparisons against constants made strict. */
#include "passes/passes.h"

#include <utility>

static bool one_bit_int_mode_p(machine_mode m)
{
  return mode_class(m) == MODE_CLASS_INT && mode_bits(m) == 1;
}

/* Both condition-code modes or both not, or either is VOIDmode. */
static bool compatible_cc_modes_p(machine_mode a, machine_mode b)
{
  if (a == VOIDmode || b == VOIDmode)
    return true;
  return (mode_class(a) == MODE_CLASS_CC) == (mode_class(b) == MODE_CLASS_CC);
}

// The three fields code, op0 and op1 together state one condition; each successful step replaces
// them with an equivalent one read further back, and insn moves back with every INSN examined,
// even one that leaves op0 alone.
struct canon_state {
  rtx_code code;
  rtx op0, op1;
  rtx insn;                     /* the insn searched from */
  rtx *earliest;                /* or null */
};

/* One step back from the current insn through the set of op0.  Returns
   1 to keep searching, 0 to stop, -1 when the result is null. */
static int look_back_one_insn(canon_state *s, machine_mode cond_mode)
{
  rtx prev = preceding_nonnote_insn(s->insn);
  // A label, jump or call ends the search, since past a label the value of op0 may come from
  // another path.
  if (!prev || prev->code != INSN)
    return 0;
  s->insn = prev;
  rtx store = find_store_to(s->op0, prev);
  if (!store)
    return reg_set_by_insn_p(s->op0, prev) ? 0 : 1;
  // A clobber, or a store to only part of op0, does not give the whole value that is compared.
  if (store->code != SET || !rtx_equal_p(set_dest(store), s->op0))
    return 0;
  rtx src = set_src(store);
  machine_mode m = rtx_mode_of(set_dest(store));
  if (!compatible_cc_modes_p(cond_mode, m))
    return 0;
  bool is_cmp = rtx_class(src->code) == '<';
  bool reverse = false;
  // With op1 zero, (a < b) != 0 is a < b itself, while (a < b) == 0 needs the opposite, a >= b. In
  // a one-bit signed mode a true value is -1, so LT 0 reads as true and GE 0 as false. A COMPARE
  // source keeps the code and only supplies the operands.
  if (src->code == COMPARE || (s->code == NE && is_cmp)
      || (s->code == LT && one_bit_int_mode_p(m) && is_cmp))
    reverse = false;
  else if (is_cmp && (s->code == EQ || (s->code == GE && one_bit_int_mode_p(m))))
    reverse = true;
  else
    return 0;
  if (is_cmp)
    s->code = rtx_code_of(src);
  if (reverse) {
    s->code = opposite_comparison_code(src, prev);
    if (s->code == UNKNOWN)
      return -1;
  }
  s->op0 = rtx_op(src, 0);
  s->op1 = rtx_op(src, 1);
  if (s->earliest)
    *s->earliest = prev;
  return 1;
}

/* A non-strict comparison against a constant made strict where the
   moved constant cannot overflow. */
static void make_strict_against_constant(canon_state *s)
{
  machine_mode m = rtx_mode_of(s->op0);
  // This also bounds the width for the shift and the mask below.
  if (s->op1->code != CONST_INT || m == VOIDmode || mode_bits(m) > 64)
    return;
  int64_t k = const_int_value(s->op1);
  uint64_t mask = mode_mask(m);
  unsigned width = mode_bits(m);
  switch (s->code) {
  case LE:
    // In an 8-bit mode x <= 5 becomes x < 6, but x <= 127 stays, as 128 would wrap to -128.
    if ((uint64_t) k != (mask >> 1)) {
      s->code = LT;
      s->op1 = make_const_int_in_mode((int64_t) ((uint64_t) k + 1), m);
    }
    break;
  case GE:
    if (((uint64_t) k & mask) != ((uint64_t) 1 << (width - 1))) {
      s->code = GT;
      s->op1 = make_const_int_in_mode((int64_t) ((uint64_t) k - 1), m);
    }
    break;
  case LEU:
    if ((uint64_t) k < mask) {
      s->code = LTU;
      s->op1 = make_const_int_in_mode((int64_t) ((uint64_t) k + 1), m);
    }
    break;
  case GEU:
    if (k != 0) {
      // The subtraction is done unsigned because in a 64-bit mode k may be INT64_MIN, that is 2^63
      // unsigned, and k - 1 would overflow as a signed value.
      s->code = GTU;
      s->op1 = make_const_int_in_mode((int64_t) ((uint64_t) k - 1), m);
    }
    break;
  default:
    break;
  }
}

rtx standardize_condition(rtx insn, rtx condition, int reverse, rtx *earliest, rtx stop_reg)
{
  canon_state s = {rtx_code_of(condition), rtx_op(condition, 0), rtx_op(condition, 1), insn,
                   earliest};
  machine_mode cond_mode = rtx_mode_of(condition);
  if (reverse)
    s.code = opposite_comparison_code_for_operands(s.code, s.op0, s.op1, insn);
  if (s.code == UNKNOWN)
    return nullptr;
  if (earliest)
    *earliest = insn;
  // Only a comparison with zero can be testing the result of an earlier compare, so a step that
  // brings in another op1 ends the loop.
  while (rtx_class(s.code) == '<' && s.op1 == mode_constants[0][rtx_mode_of(s.op0)]
         && s.op0 != stop_reg) {
    if (s.op0->code == COMPARE) {
      s.op1 = rtx_op(s.op0, 1);
      s.op0 = rtx_op(s.op0, 0);
      continue;
    }
    if (s.op0->code != REG)
      break;
    int step = look_back_one_insn(&s, cond_mode);
    if (step < 0)
      return nullptr;
    if (step == 0)
      break;
  }
  // This must come before the strict rewrite, which looks for the constant in op1 only: 5 >= x
  // becomes x <= 5, then x < 6.
  if (constant_rtx_p(s.op0)) {
    std::swap(s.op0, s.op1);
    s.code = swap_condition(s.code);
  }
  // The search did not reach the operands behind the flags, so there is no condition to give;
  // *earliest may have been written by now.
  if (mode_class(rtx_mode_of(s.op0)) == MODE_CLASS_CC)
    return nullptr;
  make_strict_against_constant(&s);
  return make_rtx_ee(s.code, VOIDmode, s.op0, s.op1);
}

rtx extract_jump_condition(rtx jump, rtx *earliest)
{
  if (jump->code != JUMP_INSN || !conditional_jump_p(jump))
    return nullptr;
  rtx ite = set_src(jump_pc_set(jump));
  rtx else_arm = rtx_op(ite, 2);
  // When the label is in the else arm the jump is taken on a false condition, so EQ there is
  // reported as NE.
  int reverse = else_arm->code == LABEL_REF && label_ref_label(else_arm) == jump_label(jump);
  return standardize_condition(jump, rtx_op(ite, 0), reverse, earliest, nullptr);
}
