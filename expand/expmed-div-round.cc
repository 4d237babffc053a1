/* expand/expmed-div-round.cc: division and remainder rounded toward minus
   infinity, toward plus infinity and to the nearest integer, corrected
   from the truncating quotient and remainder. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Emits the code for division and remainder that round down, up or to nearest. divmod_floor and
// divmod_ceiling first try shortcuts for constant divisors, then a divide-with-remainder pattern
// corrected by one step, then branches around a truncating division. They answer in two ways: a
// finished value in d->mode goes to *result with a null return, while a returned rtx is a quotient
// in d->cmode, even when the remainder was asked for. divmod_round returns the finished value
// itself. The divmod_call carries operands, modes, target and cost limit between the steps, and
// its target may be replaced on the way.
static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

// Zero and negative values are refused before the bit test; 1 counts as a power, with a shift of
// 0.
static bool power_of_two(int64_t x)
{
  return x > 0 && (x & (x - 1)) == 0;
}

static void jump_to(rtx label)
{
  // An unconditional jump never falls through, and the barrier records that in the insn chain.
  emit_jump_insn_at_end(gen_jump(label));
  emit_barrier_at_end();
}

static rtx xor_values(divmod_call *d, rtx a, rtx b)
{
  return expand_binop(d->cmode, table_of(optab_xor), a, b, nullptr, d->is_unsigned,
                      method_widen);
}

/* QUOTIENT := ADJ / op1 (truncating). */
static void divide_into(divmod_call *d, rtx quotient, rtx adj)
{
  optab_record *t = table_of(d->is_unsigned ? optab_udiv : optab_div);
  rtx q = expand_binop(d->cmode, t, adj, d->op1, quotient, d->is_unsigned,
                       method_library_widen);
  // The division may leave its result elsewhere, but callers go on to use and step this very
  // register.
  if (q != quotient)
    emit_move_insn(quotient, q);
}

/* The quotient and remainder
   registers, the target serving for the value asked for. */
static void divmod_registers(divmod_call *d, rtx *quotient, rtx *remainder)
{
  if (!d->target || rtx_mode_of(d->target) != d->cmode)
    d->target = gen_reg_rtx(d->cmode);
  // Both values are later changed in place, so a target that is not a REG is left aside for a
  // fresh register.
  rtx mine = d->target->code == REG ? d->target : gen_reg_rtx(d->cmode);
  *quotient = d->rem_flag ? gen_reg_rtx(d->cmode) : mine;
  *remainder = d->rem_flag ? mine : gen_reg_rtx(d->cmode);
}

/* The signed branchy fallback of floor (ROUND_UP 0) and ceiling
   (ROUND_UP 1) division without a divide-with-remainder pattern. */
static rtx signed_rounding_by_branches(divmod_call *d, bool round_up)
{
  // Moves the dividend one step toward zero, divides with truncation and steps the quotient one
  // further in the rounding direction. Floor of -7 / 2 becomes -6 / 2 = -3, then -4; the exact -6
  // / 2 becomes -5 / 2 = -2, then -3. When the signs mean truncation already rounds the right way,
  // the plain division is used. No remainder is needed, and the result is the quotient alone.
  machine_mode m = d->cmode;
  rtx quotient = gen_reg_rtx(m), adj = copy_to_mode_reg(m, d->op0);
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label();
  rtx l4 = new_code_label(), l5 = new_code_label();
  do_cmp_and_jump(d->op1, const0_rtx(), LT, m, l2);
  do_cmp_and_jump(adj, const0_rtx(), round_up ? GT : LT, m, l1);
  divide_into(d, quotient, adj);
  jump_to(l5);
  // Reached with a positive divisor and a dividend whose quotient needs the correction; l3 is the
  // counterpart for a negative divisor.
  emit_label_at_end(l1);
  (round_up ? decrement_in_place : increment_in_place)(adj, const1_rtx());
  jump_to(l4);
  emit_label_at_end(l2);
  do_cmp_and_jump(adj, const0_rtx(), round_up ? LT : GT, m, l3);
  divide_into(d, quotient, adj);
  jump_to(l5);
  emit_label_at_end(l3);
  (round_up ? increment_in_place : decrement_in_place)(adj, const1_rtx());
  emit_label_at_end(l4);
  divide_into(d, quotient, adj);
  (round_up ? increment_in_place : decrement_in_place)(quotient, const1_rtx());
  emit_label_at_end(l5);
  return quotient;
}

/* Quotient and remainder by the divide-with-remainder pattern, corrected
   by one step toward the rounding direction (ROUND_UP) when the
   remainder is not zero and, for signed operands, the signs call for it. */
static bool corrected_twoval(divmod_call *d, bool round_up, rtx *result)
{
  rtx quotient, remainder;
  divmod_registers(d, &quotient, &remainder);
  optab_record *t = table_of(d->is_unsigned ? optab_udivmod : optab_divmod);
  // A target without the pattern gives false, and the caller goes on to the branching forms.
  if (!expand_twoval_binop(t, d->op0, d->op1, quotient, remainder, d->is_unsigned))
    return false;
  rtx label = new_code_label();
  // An exact division needs no correction, whatever the signs.
  do_cmp_and_jump(remainder, const0_rtx(), EQ, d->cmode, label);
  if (!d->is_unsigned) {
    // The sign bit of the xor is set when the operands' signs differ. Floor corrects only then,
    // ceiling only when they agree. For -7 / 2, truncation gives -3 with remainder -1, and the
    // floor step makes it -4 with remainder 1.
    rtx tem = xor_values(d, d->op0, d->op1);
    do_cmp_and_jump(tem, const0_rtx(), round_up ? LT : GE, d->cmode, label);
  }
  if (round_up) {
    increment_in_place(quotient, const1_rtx());
    decrement_in_place(remainder, d->op1);
  } else {
    decrement_in_place(quotient, const1_rtx());
    increment_in_place(remainder, d->op1);
  }
  emit_label_at_end(label);
  *result = gen_lowpart(d->mode, d->rem_flag ? remainder : quotient);
  return true;
}

/* Floor with a positive power-of-two divisor: an arithmetic shift, the
   remainder a mask. */
static rtx floor_by_power_of_two(divmod_call *d, int64_t dv, rtx *result)
{
  int pre = highest_set_bit((uint64_t) dv);
  // In two's complement the mask gives the floor remainder for negative values too: -9 & 7 is 7,
  // matching -9 = -2 * 8 + 7, and -9 >> 3 is -2. Success here is reported through *result with a
  // null return.
  if (d->rem_flag) {
    rtx r = expand_binop(d->cmode, table_of(optab_and), d->op0,
                         make_const_int_in_mode(dv - 1, d->cmode), nullptr, 0,
                         method_library_widen);
    if (r) {
      *result = gen_lowpart(d->mode, r);
      return nullptr;
    }
  }
  return expand_shift(RSHIFT_EXPR, d->cmode, d->op0, size_int(pre), d->tquotient, 0);
}

/* Floor by a positive constant: the reciprocal applied to x or ~x by
   the sign of x (x xor its sign), the sign put back. */
static rtx floor_by_multiplier(divmod_call *d, uint64_t dv)
{
  machine_mode m = d->cmode;
  int size = d->size, post, lgup;
  uint64_t ml;
  // The value multiplied is x or ~x, whichever is not negative, so size - 1 bits of precision are
  // enough and the multiplier must fit without an extra bit.
  if (choose_multiplier(dv, size, size - 1, &ml, &post, &lgup))
    abort_here("expmed");
  if (post >= 64 || size - 1 >= 64)
    return nullptr;
  // t1 is 0 or -1 by the sign of x. For x -7 and divisor 3, the xor gives 6, the unsigned
  // reciprocal gives 2, and the second xor gives -3, the floor.
  rtx t1 = expand_shift(RSHIFT_EXPR, m, d->op0, size_int(size - 1), nullptr, 0);
  rtx t2 = expand_binop(m, table_of(optab_xor), d->op0, t1, nullptr, 0, method_widen);
  // The limit is lowered by the cost of the two shifts and two xors around the multiplication, so
  // the whole sequence is weighed against it.
  rtx t3 = expand_mult_highpart(m, t2, ml, nullptr, 1,
                                d->limit - (shift_costs[post] + shift_costs[size - 1]
                                            + 2 * cost_of_add));
  if (!t3)
    return nullptr;
  rtx t4 = expand_shift(RSHIFT_EXPR, m, t3, size_int(post), nullptr, 1);
  return expand_binop(m, table_of(optab_xor), t4, t1, d->tquotient, 0, method_widen);
}

/* Floor by a negative constant through the truncating quotient of an
   adjusted dividend. */
static rtx floor_by_negative(divmod_call *d)
{
  machine_mode m = d->cmode;
  // nsign is -1 for x <= 0 and 0 for x > 0; the OR with x - 1 is what brings zero into the first
  // group. A positive x is divided as x - 1 and the quotient lowered by 1, any other x is divided
  // unchanged. With divisor -2, x 7 gives 6 / -2 = -3, then -4, and x -7 gives 3.
  rtx t1 = expand_binop(m, table_of(optab_add), d->op0, constm1_rtx(), nullptr, 0,
                        method_widen);
  rtx t2 = expand_binop(m, table_of(optab_ior), d->op0, t1, nullptr, 0, method_widen);
  rtx nsign = expand_shift(RSHIFT_EXPR, m, t2, size_int(d->size - 1), nullptr, 0);
  rtx t3 = expand_binop(m, table_of(optab_sub), t1, nsign, nullptr, 0, method_widen);
  rtx t4 = expand_divmod(0, TRUNC_DIV_EXPR, m, t3, d->op1, nullptr, 0);
  if (!t4)
    return nullptr;
  rtx t5 = expand_unop(m, table_of(optab_one_cmpl), nsign, nullptr, 0);
  return expand_binop(m, table_of(optab_add), t4, t5, d->tquotient, 0, method_widen);
}

rtx divmod_floor(divmod_call *d, rtx *result)
{
  if (d->constant && d->size <= 64) {
    int64_t dv = const_int_value(d->op1);
    rtx q = power_of_two(dv) ? floor_by_power_of_two(d, dv, result)
            : dv > 0         ? floor_by_multiplier(d, (uint64_t) dv)
                             : floor_by_negative(d);
    // A null q alone is not failure, as the remainder may already be in *result. This relies on
    // the caller passing *result in as null.
    if (q || *result)
      return q;
  }
  // Drops whatever an abandoned constant sequence emitted, so d->last must mark the chain's end
  // from before the call.
  truncate_chain_after(d->last);
  if (corrected_twoval(d, false, result))
    return nullptr;
  return signed_rounding_by_branches(d, false);
}

/* Ceiling by a power of two: the shifted value plus one when bits were
   shifted out. */
static rtx ceiling_by_power_of_two(divmod_call *d, int64_t dv)
{
  machine_mode m = d->cmode;
  // The shift rounds down, and a nonzero low part adds one: 13 / 8 gives 1 with low bits 5, so 2;
  // signed -13 / 8 gives -2 with low bits 3, so -1.
  rtx t1 = expand_shift(RSHIFT_EXPR, m, d->op0, size_int(highest_set_bit((uint64_t) dv)),
                        d->tquotient, d->is_unsigned);
  rtx t2 = expand_binop(m, table_of(optab_and), d->op0, make_const_int_in_mode(dv - 1, m),
                        nullptr, 1, method_library_widen);
  rtx t3 = emit_flag_from_comparison(gen_reg_rtx(m), NE, t2, const0_rtx(), m, 1, 1);
  if (t3)
    return expand_binop(m, table_of(optab_add), t1, t3, d->tquotient, 0,
                        method_library_widen);
  // When no flag can be produced as a value, a jump over the increment does the same.
  rtx label = new_code_label();
  do_cmp_and_jump(t2, const0_rtx(), EQ, m, label);
  increment_in_place(t1, const1_rtx());
  emit_label_at_end(label);
  return t1;
}

/* Unsigned ceiling without a divide-with-remainder pattern. */
static rtx unsigned_ceiling_by_branches(divmod_call *d)
{
  machine_mode m = d->cmode;
  rtx quotient = gen_reg_rtx(m), adj = copy_to_mode_reg(m, d->op0);
  rtx l1 = new_code_label(), l2 = new_code_label();
  // Zero is answered separately, because subtracting 1 from it would wrap to the largest value.
  // Otherwise (x - 1) / d + 1 is used: 13 / 8 and 16 / 8 both give 1 + 1 = 2.
  do_cmp_and_jump(adj, const0_rtx(), NE, m, l1);
  emit_move_insn(quotient, const0_rtx());
  jump_to(l2);
  emit_label_at_end(l1);
  decrement_in_place(adj, const1_rtx());
  divide_into(d, quotient, adj);
  increment_in_place(quotient, const1_rtx());
  emit_label_at_end(l2);
  return quotient;
}

rtx divmod_ceiling(divmod_call *d, rtx *result)
{
  if (d->constant && d->size <= 64 && power_of_two(const_int_value(d->op1)))
    return ceiling_by_power_of_two(d, const_int_value(d->op1));
  if (corrected_twoval(d, true, result))
    return nullptr;
  return d->is_unsigned ? unsigned_ceiling_by_branches(d) : signed_rounding_by_branches(d, true);
}

/* Signed round-to-nearest correction: when 2|r| >= |op1|, one step away
   from zero in the quotient's sign. */
static void signed_round_correction(divmod_call *d, rtx quotient, rtx remainder, rtx label)
{
  machine_mode m = d->cmode;
  rtx abs_rem = expand_absolute_value(m, remainder, nullptr, 1, 0);
  rtx abs_op1 = expand_absolute_value(m, d->op1, nullptr, 1, 0);
  // The doubled remainder can exceed the signed range but still fits unsigned, hence the LTU
  // comparison. Equality is not skipped, so ties round away from zero.
  rtx tem = expand_shift(LSHIFT_EXPR, m, abs_rem, size_int(1), nullptr, 1);
  do_cmp_and_jump(tem, abs_op1, LTU, m, label);
  // The direction comes from the operands, since a truncated quotient of 0 has no sign: -3 / 4 has
  // to become -1.
  tem = xor_values(d, d->op0, d->op1);
  rtx mask = expand_shift(RSHIFT_EXPR, m, tem, size_int(d->size - 1), nullptr, 0);
  // With mask 0 or -1, (v ^ mask) - mask is v or -v, so the step is 1 or -1 here and op1 or -op1
  // for the remainder. For -7 / 2, quotient -3 and remainder -1 become -4 and 1.
  rtx step = expand_binop(m, table_of(optab_sub), xor_values(d, mask, const1_rtx()), mask,
                          nullptr, 0, method_library_widen);
  increment_in_place(quotient, step);
  step = expand_binop(m, table_of(optab_sub), xor_values(d, mask, d->op1), mask, nullptr, 0,
                      method_library_widen);
  decrement_in_place(remainder, step);
}

rtx divmod_round(divmod_call *d)
{
  machine_mode m = d->cmode;
  rtx label = new_code_label();
  rtx quotient = gen_reg_rtx(m), remainder = gen_reg_rtx(m);
  optab_record *t = table_of(d->is_unsigned ? optab_udivmod : optab_divmod);
  if (!expand_twoval_binop(t, d->op0, d->op1, quotient, remainder, d->is_unsigned)) {
    // Without the pattern the remainder is rebuilt as op0 - quotient * op1, from the quotient
    // before any rounding.
    divide_into(d, quotient, d->op0);
    rtx product = expand_mult(m, quotient, d->op1, nullptr, d->is_unsigned);
    rtx r = expand_binop(m, table_of(optab_sub), d->op0, product, remainder, d->is_unsigned,
                         method_library_widen);
    if (r != remainder)
      emit_move_insn(remainder, r);
  }
  if (d->is_unsigned) {
    // Comparing with (op1 - 1) / 2 avoids doubling the remainder, which could overflow. For
    // divisor 4 the bound is 1, so remainder 2 rounds up; for divisor 5 it is 2, so 2 stays and 3
    // rounds up.
    rtx tem = expand_shift(RSHIFT_EXPR, m, add_constant_to_rtx(d->op1, -1), size_int(1),
                           nullptr, 1);
    do_cmp_and_jump(remainder, tem, LEU, m, label);
    increment_in_place(quotient, const1_rtx());
    decrement_in_place(remainder, d->op1);
  } else {
    signed_round_correction(d, quotient, remainder, label);
  }
  emit_label_at_end(label);
  return gen_lowpart(d->mode, d->rem_flag ? remainder : quotient);
}
