/* expand/expmed-div.cc: integer division and remainder: shifts for powers
   of two, reciprocal multipliers for other constants, divide insns and
   library calls for the rest. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/flag-options.h"
#include "base/base.h"

// Emits the insns for an integer quotient or remainder and returns the rtx that holds it.
// expand_divmod answers divisors 1 and -1 at once; otherwise it fills a divmod_call, which
// divmod_setup and the case functions read and change in place. divmod_special_cases leaves a
// quotient, a finished result or neither, and divmod_general_tail turns a quotient into a
// remainder or falls back to divide insns and library calls. When a multiplier or flag strategy
// gives up, its insns are deleted back to d->last before the tail runs. last_divisor_constant
// carries state from one call to the next and affects the cost limit of remainders.
int64_t last_divisor_constant;

static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

static bool power_of_two_or_zero(uint64_t x)
{
  // Subtracting 1 flips the lowest set bit and the zeros below it, so 8 & 7 = 0 but 12 & 11 = 8.
  // Zero passes as well, which is why expand_divmod and divmod_setup test for a zero divisor
  // separately.
  return (x & (x - 1)) == 0;
}

static int log2_exact(uint64_t x)
{
  return highest_set_bit(x);
}

static int low_zero_bits(uint64_t x)
{
  // __builtin_ctzll is undefined for zero, hence the explicit 64.
  return x ? __builtin_ctzll(x) : 64;
}

/* X shifted right by N (LOGICAL: unsigned), into TARGET when it can. */
static rtx shift_right(machine_mode mode, rtx x, int n, rtx target, int logical)
{
  return expand_shift(RSHIFT_EXPR, mode, x, size_int(n), target, logical);
}

static rtx add_values(machine_mode mode, rtx a, rtx b, rtx target)
{
  return expand_binop(mode, table_of(optab_add), a, b, target, 0, method_library_widen);
}

static rtx sub_values(machine_mode mode, rtx a, rtx b, rtx target)
{
  return expand_binop(mode, table_of(optab_sub), a, b, target, 0, method_library_widen);
}

void increment_in_place(rtx target, rtx amount)
{
  rtx x = expand_binop(rtx_mode_of(target), table_of(optab_add), target, amount, target, 0,
                       method_library_widen);
  // expand_binop treats its target as a suggestion and may return another register; without this
  // move TARGET would keep its old value.
  if (x != target)
    emit_move_insn(target, x);
}

void decrement_in_place(rtx target, rtx amount)
{
  rtx x = expand_binop(rtx_mode_of(target), table_of(optab_sub), target, amount, target, 0,
                       method_library_widen);
  // As in increment_in_place, the difference may have landed in another register.
  if (x != target)
    emit_move_insn(target, x);
}

/* The word-by-word form of do_cmp_and_jump: the multi-word jumps with
   the fall-through label L2. */
static void cmp_and_jump_by_words(rtx a, rtx b, rtx_code code, machine_mode mode, rtx label)
{
  rtx l2 = new_code_label();
  // The helper tests "greater", so the other orderings are derived from it: a < b is asked as b >
  // a, and a <= b as a > b with the two labels exchanged. Codes without a case here, GTU and GEU
  // among them, abort.
  switch (code) {
  case LTU: jump_on_multiword_greater_rtx(mode, 1, b, a, l2, label); break;
  case LEU: jump_on_multiword_greater_rtx(mode, 1, a, b, label, l2); break;
  case LT: jump_on_multiword_greater_rtx(mode, 0, b, a, l2, label); break;
  case GT: jump_on_multiword_greater_rtx(mode, 0, a, b, l2, label); break;
  case GE: jump_on_multiword_greater_rtx(mode, 0, b, a, label, l2); break;
  case EQ:
  case NE:
    // Equality is available just as a test of A against zero in its own mode; any other operand
    // pair aborts.
    if (b != const0_rtx() || rtx_mode_of(a) != mode)
      abort_here("expmed");
    if (code == EQ)
      jump_on_multiword_zero_rtx(a, l2, label);
    else
      jump_on_multiword_zero_rtx(a, label, l2);
    break;
  default: abort_here("expmed");
  }
  // L2 sits directly after the jumps, so a false comparison continues with whatever the caller
  // emits next.
  emit_label_at_end(l2);
}

void do_cmp_and_jump(rtx a, rtx b, rtx_code code, machine_mode mode, rtx label)
{
  // Non-integer modes and comparisons the target can jump on directly use the ordinary path; an
  // integer mode without such a jump is split into words.
  if (mode_class(mode) != MODE_CLASS_INT || comparison_supported_p(code, mode, purpose_jump))
    emit_cmp_and_jump_insns(a, b, code, nullptr, mode, 0, label);
  else
    cmp_and_jump_by_words(a, b, code, mode, label);
}


// Sets d->constant and d->pow2 from d->op1. It must run again whenever op1 is replaced by a
// converted value, as divmod_setup does.
static void classify_divisor(divmod_call *d)
{
  d->constant = d->op1->code == CONST_INT;
  d->pow2 = false;
  if (d->constant) {
    uint64_t v = (uint64_t) const_int_value(d->op1);
    // For a signed divisor the negated value counts too: -8 gives -v = 8, so a shift followed by a
    // negation can serve. A zero divisor also sets pow2.
    d->pow2 = power_of_two_or_zero(v) || (!d->is_unsigned && power_of_two_or_zero(-v));
  }
}

/* A REG_EQUAL note CODE (op0, DIVISOR) on the last insn when it sets
   the quotient Q. */
static void note_quotient(divmod_call *d, rtx q, rtx_code code, rtx divisor)
{
  rtx insn = current_last_insn();
  // If nothing was emitted since d->last, the last insn belongs to earlier code and must not
  // receive a note about this quotient.
  if (!insn || insn == d->last || !q)
    return;
  rtx set = single_set_of(insn);
  if (set && set_dest(set) == q)
    set_unique_reg_note(insn, REG_EQUAL, make_rtx_ee(code, d->cmode, d->op0, divisor));
}

// Drops what the failed attempt emitted after d->last, so that the general tail starts from the
// prepared operands alone.
static void fail_strategy(divmod_call *d)
{
  truncate_chain_after(d->last);
}

/* Unsigned truncating division by a constant that is no power of two. */
static rtx unsigned_by_multiplier(divmod_call *d, uint64_t dv)
{
  machine_mode m = d->cmode;
  int size = d->size, post, lgup, pre = 0;
  uint64_t ml;
  // A nonzero mh means the multiplier needs one bit more than the mode holds, so its value is
  // 2^size + ml.
  uint64_t mh = choose_multiplier(dv, size, size, &ml, &post, &lgup);
  // An even divisor avoids the extra bit: shifting the dividend first leaves size - pre
  // significant bits, for which the multiplier must fit. For 14 in 32 bits, pre = 1 and the
  // divisor becomes 7; with ml = 0x92492493 and post = 2, a dividend of 100 gives 50, high part
  // 28, and 28 >> 2 = 7.
  if (mh && !(dv & 1)) {
    pre = low_zero_bits(dv);
    mh = choose_multiplier(dv >> pre, size, size - pre, &ml, &post, &lgup);
    if (mh)
      abort_here("expmed");
  }
  if (mh) {
    if (post - 1 >= 64)
      return nullptr;
    // The limit handed down is what remains of the division's cost after the surrounding shifts
    // and additions are paid for. A null product means this strategy is abandoned.
    rtx t1 = expand_mult_highpart(m, d->op0, ml, nullptr, 1,
                                  d->limit - (shift_costs[post - 1] + shift_costs[1]
                                              + 2 * cost_of_add));
    if (!t1)
      return nullptr;
    // The multiplier's top bit would require op0 + t1, which can overflow the mode. Halving the
    // difference first gives the same sum already shifted by one, so the last shift is post - 1.
    // For 100 / 7 in 32 bits with ml = 0x24924925 and post = 3: t1 = 14, t2 = 86, t3 = 43, t4 =
    // 57, and 57 >> 2 = 14.
    rtx t2 = sub_values(m, d->op0, t1, nullptr);
    rtx t3 = shift_right(m, t2, 1, nullptr, 1);
    rtx t4 = add_values(m, t1, t3, nullptr);
    return shift_right(m, t4, post - 1, d->tquotient, 1);
  }
  // Counts of 64 or more are refused before they are used to index shift_costs.
  if (pre >= 64 || post >= 64)
    return nullptr;
  rtx t1 = shift_right(m, d->op0, pre, nullptr, 1);
  rtx t2 = expand_mult_highpart(m, t1, ml, nullptr, 1,
                                d->limit - (shift_costs[pre] + shift_costs[post]));
  if (!t2)
    return nullptr;
  return shift_right(m, t2, post, d->tquotient, 1);
}

/* Truncating unsigned division or remainder by a constant; the quotient
   or null, *RESULT set when the remainder was made directly. */
static rtx trunc_unsigned(divmod_call *d, rtx *result)
{
  // A shift by 64 would be undefined, so wide modes take the all-ones mask directly. For narrower
  // modes the mask removes the sign-extension bits of a constant with its top bit set, leaving the
  // unsigned divisor.
  uint64_t mask = d->size >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << d->size) - 1;
  uint64_t dv = (uint64_t) const_int_value(d->op1) & mask;
  rtx q = nullptr;
  if (power_of_two_or_zero(dv)) {
    int pre = log2_exact(dv);
    // The remainder by 2^n is the low n bits, for instance x & 7 for a divisor of 8. It is
    // finished here, so it goes through *RESULT and no quotient is returned; if the AND can't be
    // made, the shift below supplies a quotient for the tail.
    if (d->rem_flag) {
      rtx r = expand_binop(d->cmode, table_of(optab_and), d->op0,
                           make_const_int_in_mode((int64_t) (dv - 1), d->cmode), nullptr, 1,
                           method_library_widen);
      if (r) {
        *result = gen_lowpart(d->mode, r);
        return nullptr;
      }
    }
    q = shift_right(d->cmode, d->op0, pre, d->tquotient, 1);
  } else if (d->size > 64) {
    // The multiplier arithmetic works in 64-bit words, so wider modes are left to the general
    // tail.
    return nullptr;
  } else if (dv >= (uint64_t) 1 << (d->size - 1)) {
    // A divisor with the top bit set fits into the dividend at most once, so the quotient is the
    // truth value of op0 >= op1, unsigned.
    q = emit_flag_from_comparison(d->tquotient, GEU, d->op0, d->op1, d->cmode, 1, 1);
    if (!q)
      fail_strategy(d);
  } else {
    q = unsigned_by_multiplier(d, dv);
    if (!q)
      fail_strategy(d);
  }
  if (q)
    note_quotient(d, q, UDIV, d->op1);
  return q;
}

/* Signed division by +-2^LG (A = 2^LG). */
static rtx signed_by_power_of_two(divmod_call *d, int64_t dv, uint64_t a)
{
  machine_mode m = d->cmode;
  int lg = log2_exact(a);
  rtx q;
  // An arithmetic shift rounds toward minus infinity, so negative dividends first need a - 1
  // added: -7 / 4 becomes (-7 + 3) >> 2 = -1, where -7 >> 2 would give -2. With cheap branches the
  // addition is jumped over for x >= 0; otherwise it is done without a jump.
  if (branch_cost_units < 1 || (a != 2 && branch_cost_units < 3)) {
    // The addition below modifies t1 in place, so it must work on a copy; op0 is still needed for
    // the notes and a later remainder.
    rtx t1 = copy_to_mode_reg(m, d->op0);
    rtx label = new_code_label();
    do_cmp_and_jump(t1, const0_rtx(), GE, m, label);
    increment_in_place(t1, make_const_int_in_mode((int64_t) (a - 1), m));
    emit_label_at_end(label);
    q = shift_right(m, t1, lg, d->tquotient, 0);
  } else {
    // t1 is 0 or all ones, by the sign of op0. Its logical shift by size - lg leaves a - 1 for
    // negative values and 0 for others: for a = 4 in 32 bits, 0xffffffff >> 30 = 3.
    rtx t1 = shift_right(m, d->op0, d->size - 1, nullptr, 0);
    rtx t2 = shift_right(m, t1, d->size - lg, nullptr, 1);
    rtx t3 = add_values(m, d->op0, t2, nullptr);
    q = shift_right(m, t3, lg, d->tquotient, 0);
  }
  if (dv < 0) {
    // The value before negation is op0 / a, so that is what its note says. For a = 2^63 the
    // constant would turn negative in int64_t, and the note is left out.
    if (a < (uint64_t) 1 << 63)
      note_quotient(d, q, DIV, make_const_int_in_mode((int64_t) a, m));
    q = expand_unop(m, table_of(optab_neg), q, q, 0);
  }
  return q;
}

/* Signed truncating division by a constant that is no power of two. */
static rtx signed_by_multiplier(divmod_call *d, int64_t dv, uint64_t a)
{
  machine_mode m = d->cmode;
  int size = d->size, post, lgup;
  uint64_t ml;
  // One bit of precision less than the mode suffices, because the sign takes the other bit.
  choose_multiplier(a, size, size - 1, &ml, &post, &lgup);
  if (post >= 64 || size - 1 >= 64)
    return nullptr;
  // A multiplier with its top bit set reads as ml - 2^size in the signed multiply, which makes the
  // high part too small by op0; the addition after the multiply restores it and is counted in
  // EXTRA.
  bool small = ml < (uint64_t) 1 << (size - 1);
  if (!small)
    ml |= ~(uint64_t) 0 << (size - 1);
  int extra = small ? cost_of_add : 2 * cost_of_add;
  rtx t1 = expand_mult_highpart(m, d->op0, ml, nullptr, 0,
                                d->limit - (shift_costs[post] + shift_costs[size - 1] + extra));
  if (!t1)
    return nullptr;
  if (!small)
    t1 = add_values(m, t1, d->op0, nullptr);
  rtx t2 = shift_right(m, t1, post, nullptr, 0);
  // t3 is -1 for a negative dividend and 0 otherwise; subtracting it turns rounding down into
  // truncation. For -100 / 7 in 32 bits with ml = 0x92492493 and post = 2: high part 42, plus -100
  // is -58, shifted -15, and -15 - (-1) = -14.
  rtx t3 = shift_right(m, d->op0, size - 1, nullptr, 0);
  // Exchanging the operands negates the quotient for a negative divisor without a further insn.
  return dv < 0 ? sub_values(m, t3, t2, d->tquotient) : sub_values(m, t2, t3, d->tquotient);
}

static rtx trunc_signed(divmod_call *d)
{
  int64_t dv = const_int_value(d->op1);
  // Negating in unsigned arithmetic keeps the most negative int64_t defined; its magnitude is
  // 2^63.
  uint64_t a = dv < 0 ? -(uint64_t) dv : (uint64_t) dv;
  // A truncated remainder takes its sign from the dividend, so 7 % -4 equals 7 % 4 = 3. op1 is
  // replaced too, because the tail multiplies the quotient by it.
  if (d->rem_flag && dv < 0) {
    dv = (int64_t) a;
    d->op1 = make_const_int_in_mode((int64_t) a, d->cmode);
  }
  rtx q = nullptr;
  bool cheap = d->rem_flag ? signed_mod_pow2_cheap : signed_div_pow2_cheap;
  optab_record *single = table_of(d->rem_flag ? optab_mod : optab_div);
  if (dv == 1) {
    q = d->op0;
  } else if (dv == -1) {
    // Dividing by -1 is a plain negation.
    q = expand_unop(d->cmode, table_of(optab_neg), d->op0, d->tquotient, 0);
  } else if (d->size <= 64 && a == (uint64_t) 1 << (d->size - 1)) {
    // When the divisor is the mode's most negative value, the quotient is 1 for a dividend equal
    // to it and 0 for the others.
    q = emit_flag_from_comparison(d->tquotient, EQ, d->op0, d->op1, d->cmode, 1, 1);
    if (!q)
      fail_strategy(d);
  } else if (power_of_two_or_zero(a) && cheap
             && (optab_insn_code(single, d->cmode) != NO_INSN_CODE
                 || optab_insn_code(table_of(optab_divmod), d->cmode) != NO_INSN_CODE)) {
    // With a divide insn present and flagged cheap for powers of two, no sequence is built and the
    // general tail emits that insn.
    return nullptr;
  } else if (power_of_two_or_zero(a)) {
    q = signed_by_power_of_two(d, dv, a);
  } else if (d->size > 64) {
    return nullptr;
  } else {
    q = signed_by_multiplier(d, dv, a);
    if (!q)
      fail_strategy(d);
  }
  if (q)
    note_quotient(d, q, DIV, d->op1);
  return q;
}

/* Exact division by a constant: shift out its low zero bits, multiply by
   the inverse of the odd rest. */
static rtx exact_by_inverse(divmod_call *d)
{
  uint64_t dv = (uint64_t) const_int_value(d->op1);
  int pre = low_zero_bits(dv);
  // The odd part has an inverse modulo 2^size, and for a dividend that is a true multiple the
  // product is the quotient. For 84 / 12 in 32 bits: pre = 2, the inverse of 3 is 0xaaaaaaab, 84
  // >> 2 = 21, and 21 * 0xaaaaaaab wraps to 7. With an inexact dividend the result is meaningless.
  uint64_t ml = inverse_mod_power_of_two(dv >> pre, d->size);
  rtx t1 = shift_right(d->cmode, d->op0, pre, nullptr, d->is_unsigned);
  rtx q = expand_mult(d->cmode, t1, make_const_int_in_mode((int64_t) ml, d->cmode), nullptr,
                      0);
  set_unique_reg_note(current_last_insn(), REG_EQUAL,
                      make_rtx_ee(d->is_unsigned ? UDIV : DIV, d->cmode, d->op0, d->op1));
  return q;
}

/* The case analysis; the quotient or null.  *RESULT is set when the
   value asked for is complete. */
static rtx divmod_special_cases(divmod_call *d, rtx *result)
{
  switch (d->code) {
  case TRUNC_DIV_EXPR:
  case TRUNC_MOD_EXPR:
    // A variable divisor has no shortcut under truncation; null sends it to the general tail.
    if (!d->constant)
      return nullptr;
    return d->is_unsigned ? trunc_unsigned(d, result) : trunc_signed(d);
  case EXACT_DIV_EXPR:
    if (d->constant && d->size <= 64)
      return exact_by_inverse(d);
    return nullptr;
  case FLOOR_DIV_EXPR: case FLOOR_MOD_EXPR:
    return divmod_floor(d, result);
  case CEIL_DIV_EXPR: case CEIL_MOD_EXPR:
    return divmod_ceiling(d, result);
  case ROUND_DIV_EXPR: case ROUND_MOD_EXPR:
    *result = divmod_round(d);
    return nullptr;
  default:
    abort_here("expmed");
  }
}

/* The set-up: the target, the operation code, the compute mode and the
   operands in it. */
static void divmod_setup(divmod_call *d)
{
  rtx t = d->target;
  // A target that overlaps an operand, or may do so because both are in memory, is dropped: a
  // sequence of several insns could overwrite the operand while it is still needed.
  if (t && ((t->code == REG && t->integrated)
            || ((d->rem_flag || d->constant)
                && (rtx_mentioned_in_p(t, d->op0) || (t->code == MEM && d->op0->code == MEM)))
            || rtx_mentioned_in_p(t, d->op1) || (t->code == MEM && d->op1->code == MEM)))
    d->target = t = nullptr;
  // pow2 is also set for zero, which must be looked up as a division and not as a shift.
  bool shifts = d->pow2 && d->op1 != const0_rtx();
  optab_record *first = table_of(shifts ? (d->is_unsigned ? optab_lshr : optab_ashr)
                                        : (d->is_unsigned ? optab_udiv : optab_div));
  optab_record *second = table_of(shifts ? (d->is_unsigned ? optab_lshr : optab_ashr)
                                         : (d->is_unsigned ? optab_udivmod : optab_divmod));
  machine_mode cm = VOIDmode;
  // The narrowest mode with a suitable insn wins; library symbols are searched if no mode has one,
  // and failing both the original mode stays.
  for (machine_mode m = d->mode; m != VOIDmode && cm == VOIDmode; m = mode_wider(m))
    if (optab_insn_code(first, m) != NO_INSN_CODE || optab_insn_code(second, m) != NO_INSN_CODE)
      cm = m;
  for (machine_mode m = d->mode; m != VOIDmode && cm == VOIDmode; m = mode_wider(m))
    if (optab_library_symbol(first, m) || optab_library_symbol(second, m))
      cm = m;
  d->cmode = cm == VOIDmode ? d->mode : cm;
  d->tquotient = t && rtx_mode_of(t) == d->cmode ? t : gen_reg_rtx(d->cmode);
  d->size = (int) mode_bits(d->cmode);
  d->limit = divide_costs[d->cmode];
  // A remainder usually pays for a multiply and a subtraction on top of the quotient, which leaves
  // less for the quotient. When the previous recorded call was a quotient by the same constant, as
  // in x / 10 then x % 10, the full limit stays so that both choose under the same limit.
  if (d->rem_flag && !(last_divisor_constant != 0 && d->constant
                       && const_int_value(d->op1) == last_divisor_constant))
    d->limit -= multiply_costs[d->cmode] + cost_of_add;
  // Written after the test above, since that needs the previous call's value. Zero means that no
  // constant quotient was recorded.
  last_divisor_constant = !d->rem_flag && d->constant ? const_int_value(d->op1) : 0;
  if (d->cmode != d->mode) {
    d->op0 = convert_rtx_between_modes(d->cmode, d->mode, d->op0, d->is_unsigned);
    d->op1 = convert_rtx_between_modes(d->cmode, d->mode, d->op1, d->is_unsigned);
    classify_divisor(d);
  }
  // A volatile operand may be read just once, while the sequences can mention it several times.
  if (d->op0->code == MEM && d->op0->volatil)
    d->op0 = force_into_reg(d->cmode, d->op0);
  if (d->op1->code == MEM && d->op1->volatil)
    d->op1 = force_into_reg(d->cmode, d->op1);
  if (d->rem_flag || d->constant)
    d->op0 = force_into_reg(d->cmode, d->op0);
  // Recorded after the operands are loaded, so that fail_strategy keeps those loads.
  d->last = current_last_insn();
  if (d->is_unsigned) {
    // Without negative values, rounding down equals truncation, and an exact division by a power
    // of two is a simple shift.
    if (d->code == FLOOR_DIV_EXPR || (d->code == EXACT_DIV_EXPR && d->pow2))
      d->code = TRUNC_DIV_EXPR;
    else if (d->code == FLOOR_MOD_EXPR)
      d->code = TRUNC_MOD_EXPR;
  }
}

/* The general case: the divide insns, then library calls. */
static rtx divmod_general_tail(divmod_call *d, rtx quotient)
{
  machine_mode cm = d->cmode;
  rtx target = d->target && rtx_mode_of(d->target) == cm ? d->target : nullptr;
  optab_record *udiv = table_of(optab_udiv), *sdiv = table_of(optab_div);
  optab_record *umod = table_of(optab_umod), *smod = table_of(optab_mod);
  optab_record *twoval = table_of(d->is_unsigned ? optab_udivmod : optab_divmod);
  if (!quotient) {
    // With a combined divide insn in this mode, the single operations may not widen, which gives
    // the combined insn its turn before a wider one.
    expansion_method method =
        optab_insn_code(twoval, cm) != NO_INSN_CODE ? method_direct : method_widen;
    if (d->rem_flag) {
      rtx r = expand_binop_either_sign(cm, umod, smod, d->op0, d->op1, target, d->is_unsigned,
                                       method);
      if (!r) {
        r = gen_reg_rtx(cm);
        // The null quotient asks the combined insn for the remainder alone.
        if (!expand_twoval_binop(twoval, d->op0, d->op1, nullptr, r, d->is_unsigned))
          r = nullptr;
      }
      if (r)
        return gen_lowpart(d->mode, r);
    }
    quotient = expand_binop_either_sign(cm, udiv, sdiv, d->op0, d->op1,
                                        d->rem_flag ? nullptr : target, d->is_unsigned, method);
    if (!quotient) {
      quotient = gen_reg_rtx(cm);
      if (!expand_twoval_binop(twoval, d->op0, d->op1, quotient, nullptr, d->is_unsigned)) {
        quotient = nullptr;
        // For a remainder no division call is made here; the quotient stays null and the code
        // below calls the remainder routine instead.
        if (!d->rem_flag)
          quotient = expand_binop_either_sign(cm, udiv, sdiv, d->op0, d->op1, target,
                                              d->is_unsigned, method_library_widen);
      }
    }
  }
  if (!d->rem_flag)
    return gen_lowpart(d->mode, quotient);
  // From a known quotient the remainder is op0 - quotient * op1, as in 100 - 14 * 7 = 2; without
  // one the library computes it.
  rtx r;
  if (!quotient)
    r = expand_binop_either_sign(cm, umod, smod, d->op0, d->op1, target, d->is_unsigned,
                                 method_library_widen);
  else
    r = sub_values(cm, d->op0, expand_mult(cm, quotient, d->op1, nullptr, d->is_unsigned),
                   target);
  return gen_lowpart(d->mode, r);
}

rtx expand_divmod(int rem_flag, tree_code code, machine_mode mode, rtx op0, rtx op1,
                  rtx target, int is_unsigned)
{
  divmod_call d{};
  d.rem_flag = rem_flag;
  d.code = code;
  d.mode = d.cmode = mode;
  d.op0 = op0;
  d.op1 = op1;
  d.target = target;
  d.is_unsigned = is_unsigned;
  classify_divisor(&d);
  // These early returns precede divmod_setup, so last_divisor_constant is left as it was.
  if (op1 == const1_rtx())
    return rem_flag ? const0_rtx() : op0;
  if (!is_unsigned && op1 == constm1_rtx()) {
    if (rem_flag)
      return const0_rtx();
    // Under flag_trapv the negation must trap on overflow, because negating the most negative
    // value doesn't fit the mode.
    bool trapping = flag_trapv && mode_class(mode) == MODE_CLASS_INT;
    return expand_unop(mode, table_of(trapping ? optab_negv : optab_neg), op0, target, 0);
  }
  divmod_setup(&d);
  rtx quotient = nullptr, result = nullptr;
  // A constant zero divisor skips the case analysis, whose shifts and multipliers assume a nonzero
  // value, and goes to the general tail.
  if (d.op1 != const0_rtx())
    quotient = divmod_special_cases(&d, &result);
  if (result)
    return result;
  return divmod_general_tail(&d, quotient);
}
