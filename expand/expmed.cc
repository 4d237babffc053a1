/* expand/expmed.cc: the expansion cost tables measured once per
   compilation, shifts and rotates, and multiplication, by constants
   through the cheapest sequence of shifts, additions and subtractions. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/flag-options.h"
#include "base/base.h"
#include <cstring>

// Decides how a multiplication by a constant, a shift or a rotate becomes insns.
// init_expansion_costs fills the tables below from probe expressions, and
// synthesize_multiplication reads them while it searches recursively for a cheap chain of shifts,
// additions and subtractions. expand_mult sets the price to beat, gets a plan through
// choose_multiply_plan, which keeps recent answers, and has emit_multiply_plan turn it into insns;
// when no plan is cheaper it falls back on the multiply operation tables. The cost tables must be
// filled before the first expand_mult, and forget_multiply_plans has to run after a change to
// them, or plans priced by the old figures would be reused.
int32_t cost_of_zero, cost_of_add, cost_of_negate;
// Indexed by the shift count m: a plain shift, (x << m) + x and (x << m) - x. Entry 3 of
// shift_add_costs prices 8 * x + x as one insn, and is NO_SINGLE_INSN_COST when the recogniser
// matches no such insn.
int32_t shift_costs[64], shift_add_costs[64], shift_sub_costs[64];
int32_t multiply_costs[MAX_MACHINE_MODE], divide_costs[MAX_MACHINE_MODE];
// Indexed by the mode of the product, not by that of the factors.
int32_t widening_multiply_costs[MAX_MACHINE_MODE];
// Indexed by the mode of the factors, which is also the mode of the high part.
int32_t highpart_multiply_costs[MAX_MACHINE_MODE];
int32_t signed_div_pow2_cheap, signed_mod_pow2_cheap;

/* The plans last searched, by value, limit and whether the mode is
   narrow enough for the negated value to be tried: a plan depends on
   nothing else but the cost tables, and whoever writes them forgets
   the plans (init_expansion_costs, the tests with tables of their own).  The checking build searches again at
   each use and compares. */
enum multiply_variant { variant_basic, variant_negate, variant_add };

// One entry per slot: a new plan simply replaces whatever its slot held.
enum { remembered_plan_count = 16 };
namespace {
// The key is narrow, limit and value together; the slot number alone proves nothing, since
// different keys share a slot. The rest is the answer, which may also be that no plan beats the
// limit.
struct remembered_plan {
  bool valid, narrow;
  int32_t limit;
  uint64_t value;
  multiply_variant variant;
  multiply_algorithm plan;
};
} // namespace
static remembered_plan remembered_plans[remembered_plan_count];

// Clearing the flags is enough, because the lookup tests valid before it reads another field.
void forget_multiply_plans(void)
{
  for (remembered_plan &r : remembered_plans)
    r.valid = false;
}

/* Costs. */

static int set_cost(rtx x)
{
  return expression_cost_estimate(x, SET);
}

/* The cost of the probe's source when the recogniser matches it as one
   insn, else NO_SINGLE_INSN_COST. */
static int single_insn_cost(rtx probe)
{
  int clobbers = 0;
  // A negative code means no match. The sentinel then goes into the cost table in place of an
  // estimate, so the search does not mistake an unavailable insn for a cheap one.
  if (recognize_pattern(insn_pattern(probe), probe, &clobbers) < 0)
    return NO_SINGLE_INSN_COST;
  return set_cost(set_src(insn_pattern(probe)));
}

/* The per-mode costs of the integer modes. */
static void measure_mode_costs(void)
{
  // Climbs from QImode through the successively wider modes until mode_wider answers VOIDmode.
  for (machine_mode m = QImode; m != VOIDmode; m = mode_wider(m)) {
    rtx r = fresh_reg_rtx(m, EXPANSION_COST_PROBE_REGNO);
    divide_costs[m] = set_cost(make_rtx_ee(UDIV, m, r, r));
    multiply_costs[m] = set_cost(make_rtx_ee(MULT, m, r, r));
    machine_mode wider = mode_wider(m);
    // The widest mode has no double-width product, so it gets no widening or high-part entry here.
    if (wider == VOIDmode)
      continue;
    rtx wide_product = make_rtx_ee(MULT, wider, make_rtx_e(ZERO_EXTEND, wider, r),
                                   make_rtx_e(ZERO_EXTEND, wider, r));
    widening_multiply_costs[wider] = set_cost(wide_product);
    // The high half is the double-width product shifted right by the width of m and truncated: for
    // HImode, a 32-bit product shifted by 16.
    rtx high = make_rtx_e(TRUNCATE, m,
                          make_rtx_ee(LSHIFTRT, wider, wide_product,
                                      make_shared_const_int(mode_bits(m))));
    highpart_multiply_costs[m] = set_cost(high);
  }
}

void init_expansion_costs(void)
{
  machine_mode word = word_machine_mode;
  rtx reg = fresh_reg_rtx(word, EXPANSION_COST_PROBE_REGNO);
  // The probe insns go into a sequence of their own, which finish_sequence closes without its
  // insns being taken over, so they do not end up in the function's code.
  begin_sequence();
  reg = fresh_reg_rtx(word, EXPANSION_COST_PROBE_REGNO);
  cost_of_zero = expression_cost_estimate(const0_rtx(), UNKNOWN);
  cost_of_add = set_cost(make_rtx_ee(PLUS, word, reg, reg));
  rtx shift_probe = emit_insn_at_end(
      make_rtx_ee(SET, VOIDmode, reg, make_rtx_ee(ASHIFT, word, reg, const0_rtx())));
  rtx add_mult = make_rtx_ee(MULT, word, reg, const0_rtx());
  rtx add_probe = emit_insn_at_end(
      make_rtx_ee(SET, VOIDmode, reg, make_rtx_ee(PLUS, word, add_mult, reg)));
  rtx sub_mult = make_rtx_ee(MULT, word, reg, const0_rtx());
  rtx sub_probe = emit_insn_at_end(
      make_rtx_ee(SET, VOIDmode, reg, make_rtx_ee(MINUS, word, sub_mult, reg)));
  allow_volatile_mem_operands();
  shift_costs[0] = 0;
  // With a count of 0 there is nothing to shift, and x * 1 + x or x * 1 - x costs what an addition
  // costs.
  shift_add_costs[0] = shift_sub_costs[0] = cost_of_add;
  for (int m = 1; m < 64; m++) {
    // The three probe insns are built once and changed in place for each count. add_mult and
    // sub_mult are the very nodes inside the probes' patterns, so replacing their operand 1
    // changes what the recogniser sees.
    rtx_op(set_src(insn_pattern(shift_probe)), 1) = make_shared_const_int(m);
    shift_costs[m] = single_insn_cost(shift_probe);
    // The scaled operand is written as a product by 2^m, not as a shift: for m = 3 the probe reads
    // reg * 8 + reg. The shift is done unsigned because 1 << 63 does not fit the signed type.
    rtx_op(add_mult, 1) = make_shared_const_int((int64_t) ((uint64_t) 1 << m));
    shift_add_costs[m] = single_insn_cost(add_probe);
    rtx_op(sub_mult, 1) = make_shared_const_int((int64_t) ((uint64_t) 1 << m));
    shift_sub_costs[m] = single_insn_cost(sub_probe);
  }
  cost_of_negate = set_cost(make_rtx_e(NEG, word, reg));
  // Tried with 32 as a sample power of two; the flag is set when the divide is estimated at no
  // more than two additions.
  signed_div_pow2_cheap =
      set_cost(make_rtx_ee(DIV, word, reg, make_shared_const_int(32))) <= 2 * cost_of_add;
  signed_mod_pow2_cheap =
      set_cost(make_rtx_ee(MOD, word, reg, make_shared_const_int(32))) <= 2 * cost_of_add;
  measure_mode_costs();
  finish_sequence();
  // Comes after the last table write, since a plan remembered under earlier costs may no longer be
  // the cheapest.
  forget_multiply_plans();
}

rtx negate_value(machine_mode mode, rtx x)
{
  // Folding first means that an operand the simplifier can negate costs no insn; only otherwise is
  // a negate emitted.
  rtx folded = simplify_unary_operation(NEG, mode, x, mode);
  if (folded)
    return folded;
  return expand_unop(mode, operation_tables[optab_neg], x, nullptr, 0);
}

/* Shifts. */

/* An INTEGER_CST of TYPE with VALUE. */
static tree integer_constant_of_type(tree type, int64_t value)
{
  // The constant has two words, so the high one repeats the sign: -5 is stored with a high word of
  // -1, and 5 with 0.
  tree c = make_int_constant((uint64_t) value, value < 0 ? -1 : 0);
  c->type = type;
  return c;
}

/* The rotate as two logical shifts and an IOR (the last attempt). */
static rtx rotate_by_shifts(bool left, machine_mode mode, rtx shifted, tree amount,
                            rtx op1, rtx target, int is_unsigned)
{
  tree type = amount ? amount->type : int_type();
  // The first shift must not write into target when target is the value being rotated, because the
  // second shift still has to read it.
  rtx subtarget = target == shifted ? nullptr : target;
  tree new_amount = build_tree_from_rtx(type, op1);
  // The complementary count. Rotating a 32-bit value left by 5 becomes (x << 5) | (x >> 27), and
  // 27 is computed here as 32 - 5. A constant count of 0 does not get this far: shift_by_rtx
  // returns before it.
  tree other_amount = fold(build(MINUS_EXPR, type,
                                 integer_constant_of_type(type, mode_bits(mode)), new_amount));
  shifted = force_into_reg(mode, shifted);
  // The final 1 asks for an unsigned shift in both calls. An arithmetic right shift would bring in
  // copies of the sign bit, and the IOR would mix them into the result.
  rtx first = expand_shift(left ? LSHIFT_EXPR : RSHIFT_EXPR, mode, shifted, new_amount,
                           subtarget, 1);
  rtx second = expand_shift(left ? RSHIFT_EXPR : LSHIFT_EXPR, mode, shifted, other_amount,
                            nullptr, 1);
  return expand_binop(mode, operation_tables[optab_ior], first, second, target, is_unsigned,
                      method_library_widen);
}

/* One attempt of a rotate with METHOD; the opposite rotation by the
   complement when the table lacks this one. */
static rtx rotate_attempt(bool left, machine_mode mode, rtx shifted, rtx op1, rtx target,
                          int is_unsigned, expansion_method method)
{
  optab_record *rotl = operation_tables[optab_rotl], *rotr = operation_tables[optab_rotr];
  rtx temp = expand_binop(mode, left ? rotl : rotr, shifted, op1, target, is_unsigned, method);
  int64_t bits = mode_bits(mode);
  // A rotation by n one way equals one by bits - n the other way: 32 bits left by 8 is right by
  // 24. The strict bounds keep the complement between 1 and bits - 1. A count that is not constant
  // is left to the later attempt with two shifts.
  if (!temp && op1->code == CONST_INT && const_int_value(op1) > 0
      && const_int_value(op1) < bits)
    temp = expand_binop(mode, left ? rotr : rotl, shifted,
                        make_shared_const_int(bits - const_int_value(op1)), target,
                        is_unsigned, method);
  return temp;
}

/* SHIFTED shifted by the rtx OP1 (AMOUNT its tree, or null). */
static rtx shift_by_rtx(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx op1,
                        rtx target, int is_unsigned)
{
  bool left = code == LSHIFT_EXPR || code == LROTATE_EXPR;
  bool rotate = code == LROTATE_EXPR || code == RROTATE_EXPR;
  // The value itself is handed back and target stays unwritten, so callers must use the returned
  // rtx.
  if (op1 == const0_rtx())
    return shifted;
  static const expansion_method attempts[3] = {method_direct, method_widen,
                                               method_library_widen};
  // From the cheapest way to the most general: an insn in this mode, then a wider mode, then a
  // library call as well. The first one that yields a value ends the loop.
  for (expansion_method method : attempts) {
    rtx temp = nullptr;
    if (rotate) {
      // A rotate cannot be widened: the bits leaving the top would move into the extra upper bits
      // instead of coming round to the bottom.
      if (method == method_widen)
        continue;
      // Ends the loop for rotates, so a rotate does not reach the abort below.
      if (method == method_library_widen)
        return rotate_by_shifts(left, mode, shifted, amount, op1, target, is_unsigned);
      temp = rotate_attempt(left, mode, shifted, op1, target, is_unsigned, method);
    } else {
      // Unsigned values try the logical tables first. A signed one goes straight to the second
      // test, where a right shift copies the sign bit. An unsigned right shift gets there too, but
      // only in the widening attempt: zero-extended, the value has a clear top bit, so the
      // arithmetic shift brings in zeros as well.
      if (is_unsigned)
        temp = expand_binop(mode, operation_tables[left ? optab_ashl : optab_lshr], shifted,
                            op1, target, is_unsigned, method);
      /* Widening a logical right shift into an arithmetic one is right
         only in a wider mode. */
      if (!temp && (!is_unsigned || (!left && method == method_widen)))
        temp = expand_binop(mode, operation_tables[left ? optab_ashl : optab_ashr], shifted,
                            op1, target, is_unsigned,
                            is_unsigned ? method_must_widen : method);
    }
    if (temp)
      return temp;
  }
  abort_here("expmed");
}

rtx expand_shift(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx target,
                 int is_unsigned)
{
  // The count is expanded after the caller has produced shifted. The tree is passed on with it
  // because the rotate fallback takes the type of its counts from there.
  rtx op1 = expand_expr(amount, nullptr, VOIDmode, MODIFIER_NORMAL);
  return shift_by_rtx(code, mode, shifted, amount, op1, target, is_unsigned);
}

/* Multiplication by constants. */

/* Copies the used prefix of FROM (COUNT steps) into TO. */
static void copy_plan_steps(multiply_algorithm *to, const multiply_algorithm *from, int count)
{
  // Entries past the step count may never have been written, so only count of them are copied.
  memcpy(to->steps, from->steps, count * sizeof to->steps[0]);
  memcpy(to->shift_counts, from->shift_counts, count * sizeof to->shift_counts[0]);
}

/* The search state of one level: the best plan so far and the limit a
   further alternative has to beat. */
struct multiply_search {
  // candidate is overwritten by each alternative tried; best receives its steps only when it wins.
  multiply_algorithm candidate, best;
  int best_count;               /* steps of best before the new last step */
  // Starts as the caller's limit and drops to the total of each winner. Later alternatives must be
  // strictly cheaper, so on a tie the one tried first stays.
  int limit;
  bool found;
};

/* One alternative: step KIND with count K costing STEP_COST, after a plan
   for the remaining factor Q. */
static void try_multiply_step(multiply_search *s, uint64_t q, int step_cost,
                              multiply_step_kind kind, int k)
{
  // The recursion may spend what the last step leaves of the limit. If it finds nothing, it leaves
  // that same allowance in candidate.cost, so total comes out equal to s->limit and the
  // alternative is dropped below.
  synthesize_multiplication(&s->candidate, q, s->limit - step_cost);
  int total = s->candidate.cost + step_cost;
  if (total >= s->limit)
    return;
  int count = s->candidate.step_count;
  s->best_count = count;
  // A plan that already fills the arrays has no room for one more step. best_count still records
  // its length, and synthesize_multiplication then refuses it unless a cheaper alternative has
  // replaced it.
  if (count < MAX_MULTIPLY_STEPS) {
    copy_plan_steps(&s->best, &s->candidate, count);
    s->best.steps[count] = kind;
    s->best.shift_counts[count] = (uint8_t) k;
  }
  s->limit = total;
  s->found = true;
}

static int floor_log2_u64(uint64_t x)
{
  // x must not be zero, for which __builtin_clzll is undefined. The caller passes t - 1 with t at
  // least 2.
  return 63 - __builtin_clzll(x);
}

/* The one factor 2^m + 1 or 2^m - 1 of T tried. */
static void try_factor(multiply_search *s, uint64_t t)
{
  // Goes from large factors to small and stops at the first divisor. For t = 45, m starts at 5: 33
  // and 31 do not divide it, nor does 17, but 15 = 2^4 - 1 does. The plan for 3 is then followed
  // by a sub_factor step with count 4: (3x << 4) - 3x = 45x. The smallest factors tried are 5 and
  // 3, at m = 2.
  for (int m = floor_log2_u64(t - 1); m >= 2; m--) {
    uint64_t d = ((uint64_t) 1 << m) + 1;
    // d < t excludes t itself, whose quotient would be 1; the shift_add and shift_sub alternatives
    // cover that form.
    if (t % d == 0 && d < t) {
      // Priced as the combined insn or as a separate shift and addition, whichever is cheaper.
      int cost = shift_add_costs[m] < cost_of_add + shift_costs[m] ? shift_add_costs[m]
                                                                   : cost_of_add + shift_costs[m];
      try_multiply_step(s, t / d, cost, mult_step_add_factor, m);
      return;
    }
    d = ((uint64_t) 1 << m) - 1;
    if (t % d == 0 && d < t) {
      int cost = shift_sub_costs[m] < cost_of_add + shift_costs[m] ? shift_sub_costs[m]
                                                                   : cost_of_add + shift_costs[m];
      try_multiply_step(s, t / d, cost, mult_step_sub_factor, m);
      return;
    }
  }
}

// Looks for a plan that multiplies by t for less than cost_limit. Success shows in alg->cost
// alone: it is below cost_limit when a plan was found and equal to it otherwise, in which case the
// steps must not be read. A plan is stored in order of execution, because each level plans the
// smaller factor first and appends its own step.
void synthesize_multiplication(multiply_algorithm *alg, uint64_t t, int cost_limit)
{
  alg->cost = (int16_t) cost_limit;
  if (cost_limit <= 0)
    return;
  if (t == 1 || t == 0) {
    // Zero needs a constant load, which has its price; one is the operand itself and costs
    // nothing.
    if (t == 0 && cost_of_zero >= cost_limit)
      return;
    alg->step_count = 1;
    alg->steps[0] = t ? mult_step_multiplicand : mult_step_zero;
    alg->shift_counts[0] = 0;
    alg->cost = (int16_t) (t ? 0 : cost_of_zero);
    return;
  }
  multiply_search s;
  s.limit = cost_limit;
  s.best_count = 0;
  s.found = false;
  if ((t & 1) == 0) {
    // Strips the trailing zeros in one step: 40 becomes the plan for 5 followed by a shift by 3.
    int m = __builtin_ctzll(t);
    try_multiply_step(&s, t >> m, shift_costs[m], mult_step_shift, m);
  } else {
    // w is the lowest clear bit of t, or 0 when t is all ones. When t ends in two or more ones,
    // rounding up and subtracting removes the whole run: 7 gives w = 8 and becomes 8 - 1. For 5, w
    // is 2 and the step is 4 + 1. 3 is excepted and becomes 2 + 1. All ones wraps to t + 1 = 0,
    // giving 0 - x.
    uint64_t w = ~t & (t + 1);
    if (w == 0 || (w > 2 && t != 3))
      try_multiply_step(&s, t + 1, cost_of_add, mult_step_sub_shifted, 0);
    else
      try_multiply_step(&s, t - 1, cost_of_add, mult_step_add_shifted, 0);
  }
  try_factor(&s, t);
  if (t & 1) {
    // Undoes a final shift-and-add: 41 - 1 = 40 = 5 << 3, so the plan for 5 is followed by (5x <<
    // 3) + x. t - 1 is not zero, as 1 was dealt with above.
    int m = __builtin_ctzll(t - 1);
    try_multiply_step(&s, (t - 1) >> m, shift_add_costs[m], mult_step_shift_add, m);
    // For t of all ones t + 1 wraps to 0, where __builtin_ctzll is undefined.
    if (t + 1 != 0) {
      m = __builtin_ctzll(t + 1);
      try_multiply_step(&s, (t + 1) >> m, shift_sub_costs[m], mult_step_shift_sub, m);
    }
  }
  // Returning here leaves alg->cost at cost_limit, which callers read as no plan.
  if (!s.found || s.best_count >= MAX_MULTIPLY_STEPS)
    return;
  alg->step_count = (int16_t) (s.best_count + 1);
  alg->cost = (int16_t) s.limit;
  copy_plan_steps(alg, &s.best, s.best_count + 1);
}

/* X shifted left by the constant K. */
static rtx shift_left_by(machine_mode mode, rtx x, int k, rtx target)
{
  // The amount tree can be null because only the rotate fallback looks at it.
  return shift_by_rtx(LSHIFT_EXPR, mode, x, nullptr, make_shared_const_int(k), target, 0);
}

/* The REG_EQUAL note of one step: OP0 times VALUE. */
static void note_partial_product(machine_mode mode, rtx accumulator, rtx op0, uint64_t value)
{
  // Relies on being called right after the step, while the insn that set the accumulator is still
  // the last one. If the last is not an ordinary insn, no note is made.
  rtx insn = current_last_insn();
  if (!insn || insn->code != INSN)
    return;
  machine_mode m = mode;
  rtx x = op0;
  // The note then describes the whole inner register, so the product is written in that register's
  // mode with op0 brought to it.
  if (accumulator->code == SUBREG) {
    m = rtx_mode_of(subreg_inner(accumulator));
    x = gen_lowpart(m, op0);
  }
  set_unique_reg_note(insn, REG_EQUAL,
                      make_rtx_ee(MULT, m, x, make_shared_const_int((int64_t) value)));
}

/* One step after the first; VALUE follows what the accumulator holds. */
static rtx emit_multiply_step(machine_mode mode, const multiply_algorithm *plan, int i,
                              rtx accumulator, rtx op0, rtx target, multiply_variant variant,
                              uint64_t *value)
{
  // When subexpressions are to be kept, the steps pass a null target instead of the accumulator,
  // so partial products are not overwritten in place.
  bool preserve = keep_subexpressions_p();
  int k = plan->shift_counts[i];
  rtx shift_target = preserve ? nullptr : accumulator;
  // The caller's target is used from the last step on at the earliest. With variant_add even that
  // is too early: a final addition still reads op0, and target may be the same register.
  rtx add_target = i == plan->step_count - 1 && target && variant != variant_add && !preserve
                       ? target : nullptr;
  rtx accumulator_target = preserve ? nullptr : accumulator;
  rtx into = add_target ? add_target : accumulator_target;
  switch (plan->steps[i]) {
  case mult_step_shift:
    *value <<= k;
    return shift_left_by(mode, accumulator, k, nullptr);
  case mult_step_add_shifted:
  case mult_step_sub_shifted: {
    bool add = plan->steps[i] == mult_step_add_shifted;
    // Here the operand is shifted and the accumulator is not: with k = 0, as the search makes
    // these steps, it simply adds or subtracts op0.
    rtx t = shift_left_by(mode, op0, k, nullptr);
    *value = add ? *value + ((uint64_t) 1 << k) : *value - ((uint64_t) 1 << k);
    return force_rtx_to_operand(make_rtx_ee(add ? PLUS : MINUS, mode, accumulator, t), into);
  }
  case mult_step_shift_add:
  case mult_step_shift_sub: {
    bool add = plan->steps[i] == mult_step_shift_add;
    // Here the accumulator is shifted, then op0 added or subtracted once: holding 5x with k = 3,
    // it becomes 41x or 39x.
    accumulator = shift_left_by(mode, accumulator, k, shift_target);
    *value = add ? (*value << k) + 1 : (*value << k) - 1;
    return force_rtx_to_operand(make_rtx_ee(add ? PLUS : MINUS, mode, accumulator, op0), into);
  }
  case mult_step_add_factor: {
    // The shifted copy needs a place of its own, since the unshifted accumulator is the other
    // addend: 3x with k = 2 gives 3x + 12x = 15x.
    rtx t = shift_left_by(mode, accumulator, k, nullptr);
    *value += *value << k;
    return force_rtx_to_operand(make_rtx_ee(PLUS, mode, accumulator, t), into);
  }
  case mult_step_sub_factor: {
    rtx t = shift_left_by(mode, accumulator, k, nullptr);
    *value = (*value << k) - *value;
    // The difference may go into t, the scratch copy it starts from: 3x with k = 4 gives 48x - 3x
    // = 45x.
    return force_rtx_to_operand(make_rtx_ee(MINUS, mode, t, accumulator),
                                add_target ? add_target : preserve ? nullptr : t);
  }
  default:
    abort_here("expmed");
  }
}

/* The plan emitted, op0 times the constant MULTIPLIER. */
static rtx emit_multiply_plan(machine_mode mode, const multiply_algorithm *plan,
                              multiply_variant variant, rtx op0, uint64_t multiplier,
                              rtx target)
{
  op0 = shield_from_increment_queue(op0, 0);
  // Several steps may read op0, so a memory operand is loaded once.
  if (op0->code == MEM)
    op0 = force_into_reg(mode, op0);
  uint64_t value;
  rtx accumulator;
  if (plan->steps[0] == mult_step_zero) {
    accumulator = copy_to_mode_reg(mode, const0_rtx());
    value = 0;
  } else if (plan->steps[0] == mult_step_multiplicand) {
    // A copy, because later steps may write the accumulator in place while op0 is still needed.
    accumulator = copy_to_mode_reg(mode, op0);
    value = 1;
  } else
    abort_here("expmed");
  // Step 0 has just set the accumulator; value follows along as the factor it stands for, and is
  // used for the notes and the final check.
  for (int i = 1; i < plan->step_count; i++) {
    accumulator = emit_multiply_step(mode, plan, i, accumulator, op0, target, variant, &value);
    note_partial_product(mode, accumulator, op0, value);
  }
  // The plan was made for the negated constant or for the constant less one, and this last
  // operation makes up the difference. For a multiplier of -7 planned as 7, value goes from 7 to
  // -7.
  if (variant == variant_negate) {
    value = 0 - value;
    accumulator = expand_unop(mode, operation_tables[optab_neg], accumulator, target, 0);
  } else if (variant == variant_add) {
    value += 1;
    accumulator = force_rtx_to_operand(make_rtx_ee(PLUS, mode, accumulator, op0), target);
  }
  // Compared modulo 2^bits, since both the arithmetic of the mode and the 64-bit tracking wrap.
  if ((value & mode_mask(mode)) != (multiplier & mode_mask(mode)))
    abort_here("expmed");
  return accumulator;
}

/* The cheapest plan for the constant VALUE and its variant; the
   plan's cost is not below LIMIT when the multiply insn is better. */
static multiply_variant search_multiply_plan(machine_mode mode, uint64_t value, int limit,
                                             multiply_algorithm *plan)
{
  multiply_variant variant = variant_basic;
  synthesize_multiplication(plan, value, limit);
  multiply_algorithm other;
  if (mode_bits(mode) <= 32) {
    // The next search must beat the better of the first plan and the limit, with the price of the
    // closing operation taken off beforehand. If it fails, adding that price back gives the bound
    // again, and the strict comparison keeps the plan at hand.
    int bound = plan->cost < limit ? plan->cost : limit;
    synthesize_multiplication(&other, 0 - value, bound - cost_of_negate);
    if (other.cost + cost_of_negate < plan->cost) {
      *plan = other;
      variant = variant_negate;
    }
  }
  int bound = plan->cost < limit ? plan->cost : limit;
  // Plans value - 1 and leaves one op0 to be added at the end.
  synthesize_multiplication(&other, value - 1, bound - cost_of_add);
  if (other.cost + cost_of_add < plan->cost) {
    *plan = other;
    variant = variant_add;
  }
  return variant;
}

#if ZORB_CHECKING
/* Whether two searches for LIMIT gave the same plan (the steps of a
   plan not under LIMIT are unused). */
static bool same_multiply_plan(const multiply_algorithm *a, const multiply_algorithm *b, int limit)
{
  if (a->cost != b->cost)
    return false;
  // Two failed searches count as equal: without a plan the steps hold no defined values.
  if (a->cost >= limit)
    return true;
  int n = a->step_count;
  return n == b->step_count && memcmp(a->steps, b->steps, (size_t) n * sizeof a->steps[0]) == 0
         && memcmp(a->shift_counts, b->shift_counts, (size_t) n * sizeof a->shift_counts[0]) == 0;
}
#endif

static multiply_variant choose_multiply_plan(machine_mode mode, uint64_t value, int limit,
                                             multiply_algorithm *plan)
{
  bool narrow = mode_bits(mode) <= 32;
  // A cheap hash: value 45 with limit 12 in a narrow mode gives 45 ^ 0 ^ 12 ^ 1 = 32, hence slot
  // 0. The shift by 7 lets higher bits of the value affect the slot too.
  remembered_plan *r =
      &remembered_plans[(value ^ (value >> 7) ^ (uint64_t) limit ^ narrow) % remembered_plan_count];
  if (r->valid && r->value == value && r->limit == limit && r->narrow == narrow) {
    *plan = r->plan;
#if ZORB_CHECKING
    // A difference here means that the cost tables changed without forget_multiply_plans, or that
    // the plan depends on something outside the key.
    multiply_algorithm again;
    if (search_multiply_plan(mode, value, limit, &again) != r->variant
        || !same_multiply_plan(&again, plan, limit))
      abort_here("expmed");
#endif
    return r->variant;
  }
  multiply_variant variant = search_multiply_plan(mode, value, limit, plan);
  // Failed searches are stored as well, so a constant that is better multiplied is not searched
  // for again while its slot lasts.
  r->valid = true;
  r->narrow = narrow;
  r->limit = limit;
  r->value = value;
  r->variant = variant;
  r->plan = *plan;
  return variant;
}

rtx expand_mult(machine_mode mode, rtx op0, rtx op1, rtx target, int is_unsigned)
{
  // Negative constants in modes wider than 32 bits skip the search and go to the multiply tables.
  bool negative_wide = mode_bits(mode) > 32 && op1->code == CONST_INT
                       && const_int_value(op1) < 0;
  // A signed product under -ftrapv must trap on overflow, which a chain of shifts and additions
  // would not do.
  if (!negative_wide && op1->code == CONST_INT && (is_unsigned || !flag_trapv)) {
    op0 = force_into_reg(mode, op0);
    int multiply_cost = set_cost(make_rtx_ee(MULT, mode, op0, op1));
    // At most the price of twelve additions, even where the multiply is dearer: with an addition
    // at 2 and a multiply at 30, the limit is 24.
    int limit = 12 * cost_of_add < multiply_cost ? 12 * cost_of_add : multiply_cost;
    uint64_t value = (uint64_t) const_int_value(op1);
    multiply_algorithm plan;
    multiply_variant variant = choose_multiply_plan(mode, value, limit, &plan);
    if (plan.cost < limit)
      return emit_multiply_plan(mode, &plan, variant, op0, value, target);
  }
  bool trapping = !is_unsigned && flag_trapv && mode_class(mode) == MODE_CLASS_INT;
  rtx result = expand_binop(mode, operation_tables[trapping ? optab_mulv : optab_mul], op0,
                            op1, target, is_unsigned, method_library_widen);
  if (!result)
    abort_here("expmed");
  return result;
}
