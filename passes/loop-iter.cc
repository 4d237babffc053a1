/* passes/loop-iter.cc: iteration counting: how often a loop body runs
   when the register its final jump compares starts, steps and ends at
   constants, and the small value operations counting shares with the
   unroller (a folded multiply-add, a register's value on entry to the
   loop, the register term two values share).  A count that the loop's
   arithmetic cannot reach exactly (the register would wrap around its
   mode) is unknown: 0. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

namespace {

// Constants such as CONST_INT carry VOIDmode, so that mode fits any requested one.
bool mode_ok(rtx x, machine_mode mode)
{
  return x->mode == mode || x->mode == VOIDmode;
}

/* The range of MODE's values, signed or unsigned. */
void mode_range(machine_mode mode, bool is_unsigned, __int128 *low, __int128 *high)
{
  // Widths are capped at 64, and the 128-bit result holds even the bound of an unsigned 64-bit
  // mode. For 8 bits the ranges are 0 to 255 and -128 to 127.
  unsigned bits = mode_bits(mode);
  if (bits > 64)
    bits = 64;
  if (is_unsigned) {
    *low = 0;
    *high = ((__int128) 1 << bits) - 1;
  } else {
    *low = -((__int128) 1 << (bits - 1));
    *high = ((__int128) 1 << (bits - 1)) - 1;
  }
}

/* V as a value of MODE read signed or unsigned. */
__int128 value_in_mode(int64_t v, machine_mode mode, bool is_unsigned)
{
  // Bits above the mode are dropped before the sign is read: 255 in an 8-bit mode gives 255
  // unsigned and -1 signed. At the full 64 bits the final cast does the sign reading.
  uint64_t mask = mode_mask(mode);
  uint64_t bits = (uint64_t) v & mask;
  if (is_unsigned)
    return (__int128) bits;
  unsigned width = mode_bits(mode) > 64 ? 64 : mode_bits(mode);
  if (width < 64 && (bits >> (width - 1)) & 1)
    return (__int128) bits - ((__int128) 1 << width);
  return (__int128) (int64_t) bits;
}

void dump_text(const char *text)
{
  if (loop_dump_stream)
    fputs(text, loop_dump_stream);
}

}  // namespace

// Builds mult1 * mult2 + add1, folding where the simplifier can and otherwise making plain MULT
// and PLUS nodes. Constants go second in both: 3, a register and 4 give (reg * 3) + 4, while 2, 5
// and 7 fold to 17. An operand of another mode aborts.
rtx fold_rtx_mult_add(rtx mult1, rtx mult2, rtx add1, machine_mode mode)
{
  if (!mode_ok(mult1, mode) || !mode_ok(mult2, mode) || !mode_ok(add1, mode))
    abort_with_location("loop", __LINE__, "fold_rtx_mult_add");
  if (mult1->code == CONST_INT) {
    rtx t = mult1;
    mult1 = mult2;
    mult2 = t;
  }
  rtx product = simplify_binary_operation(MULT, mode, mult1, mult2);
  if (!product)
    product = make_rtx_ee(MULT, mode, mult1, mult2);
  rtx a = product, b = add1;
  if (add1->code != CONST_INT) {
    a = add1;
    b = product;
  }
  rtx sum = simplify_binary_operation(PLUS, mode, a, b);
  if (!sum)
    sum = make_rtx_ee(PLUS, mode, a, b);
  return sum;
}

// Searches backward from the loop's start for the last insn that sets REG and returns the value it
// gave. REG itself is returned whenever the value cannot be told, so callers see either something
// better or what they passed in, not null.
rtx register_value_at_loop_entry(const loop *l, rtx reg)
{
  rtx start = notes_of(l)->start_note;
  for (rtx insn = insn_prev(start); insn; insn = insn_prev(insn)) {
    // Other paths may join at a label with other values in the register, so nothing before it can
    // be relied on.
    if (insn->code == CODE_LABEL)
      return reg;
    if (!rtl_insn_code_p(insn) || !reg_set_by_insn_p(reg, insn))
      continue;
    rtx set = single_set_of(insn);
    if (!set || set_dest(set) != reg)
      return reg;
    rtx candidate = set_src(set);
    if (rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr))
      if (constant_rtx_p(list_value(note)))
        candidate = list_value(note);
    // The value must still mean the same at the loop's start. If the set was reg = other + 1 and
    // other changes before the loop, the expression is stale and REG is returned.
    return rtx_modified_in_range_p(candidate, insn, start) ? reg : candidate;
  }
  return reg;
}

// Finds a register that is a direct term of both values, treating a bare register as itself plus
// 0. For r3 + 8 and r3 + 40 it returns r3; subtract_reg_term then leaves 8 and 40. Registers match
// by identity of the rtx, and nested sums are not searched.
rtx shared_register_term(rtx a, rtx b)
{
  if ((a->code != REG && a->code != PLUS) || (b->code != REG && b->code != PLUS))
    return nullptr;
  rtx a0 = a->code == PLUS ? rtx_op(a, 0) : a;
  rtx a1 = a->code == PLUS ? rtx_op(a, 1) : const0_rtx();
  rtx b0 = b->code == PLUS ? rtx_op(b, 0) : b;
  rtx b1 = b->code == PLUS ? rtx_op(b, 1) : const0_rtx();
  if (a0->code == REG && (a0 == b0 || a0 == b1))
    return a0;
  if (a1->code == REG && (a1 == b0 || a1 == b1))
    return a1;
  return nullptr;
}

// REG must be X itself or a direct operand of its PLUS, as shared_register_term ensures; otherwise
// this aborts.
rtx subtract_reg_term(rtx x, rtx reg)
{
  if (x == reg)
    return const0_rtx();
  if (x->code == PLUS) {
    if (rtx_op(x, 0) == reg)
      return rtx_op(x, 1);
    if (rtx_op(x, 1) == reg)
      return rtx_op(x, 0);
  }
  abort_with_location("loop", __LINE__, "subtract_reg_term");
  return nullptr;
}

// Describes a comparison as a strict one: the returned offset is added to the bound, so i <= 9
// becomes i < 10 and i >= 0 becomes i > -1. The direction is the way the register must move to
// reach the bound, with 0 for NE and EQ, which fix none. Other codes abort.
int comparison_off_by_one(rtx_code code, int *is_unsigned, int *direction)
{
  struct row {
    rtx_code code;
    int is_unsigned, direction, off;
  };
  static const row rows[] = {
      {LT, 0, 1, 0},   {LE, 0, 1, 1},   {GT, 0, -1, 0},  {GE, 0, -1, -1}, {LTU, 1, 1, 0},
      {LEU, 1, 1, 1},  {GTU, 1, -1, 0}, {GEU, 1, -1, -1}, {NE, 0, 0, 0},   {EQ, 0, 0, 0},
  };
  for (const row &r : rows)
    if (r.code == code) {
      *is_unsigned = r.is_unsigned;
      *direction = r.direction;
      return r.off;
    }
  abort_with_location("loop", __LINE__, "loop_iterations");
  return 0;
}

// COMPARE is the bound as written in the comparison; the off-by-one is added here, so callers must
// not add it first. The result counts runs of a body tested at its end, and 0 means unknown, not
// zero runs.
uint64_t constant_iteration_count(rtx_code code, int64_t initial, int64_t compare,
                                  int64_t step, machine_mode mode)
{
  int is_unsigned = 0, direction = 0;
  int off = comparison_off_by_one(code, &is_unsigned, &direction);
  __int128 low, high;
  mode_range(mode, is_unsigned, &low, &high);
  __int128 i = value_in_mode(initial, mode, is_unsigned);
  // The step is read as signed even for unsigned comparisons, so adding 255 in an 8-bit mode
  // counts as stepping down by 1.
  __int128 s = value_in_mode(step, mode, false);
  __int128 f = value_in_mode(compare, mode, is_unsigned) + off;

  // Such a loop goes on only while the register equals the bound. If the first step lands on it
  // the body runs twice, as any further nonzero step leaves it; otherwise it runs once. A zero
  // step on the bound would never end, hence 0.
  if (code == EQ) {
    dump_text("Loop iterations: EQ comparison loop.\n");
    __int128 next = value_in_mode((int64_t) (uint64_t) (i + s), mode, false);
    if (next == value_in_mode(compare, mode, false))
      return s == 0 ? 0 : 2;
    return 1;
  }
  /* A bound moved past the mode's range by the off-by-one is never
     reached: the comparison holds for every value. */
  if (f < low || f > high)
    return 0;
  // The register must start on the side from which the step leads to the bound, and that way must
  // suit the comparison. Starting at the bound, or a zero step, is rejected here too, so the step
  // is nonzero for the divisions below.
  int q = f > i ? 1 : f < i ? -1 : 0;
  int sign = s > 0 ? 1 : s < 0 ? -1 : 0;
  if (q != sign || q == 0 || (direction != 0 && direction != q)) {
    dump_text("Loop iterations: Not normal loop.\n");
    return 0;
  }
  __int128 distance = s > 0 ? f - i : i - f;
  __int128 magnitude = s > 0 ? s : -s;
  // Without a direction the loop ends only on hitting the bound exactly: from 0 by 3 the register
  // never equals 10.
  if (direction == 0 && distance % magnitude != 0)
    return 0;
  // Rounds up, as a partial last step still takes an iteration. From 0 by 3 while less than 10
  // gives 3 + 1 = 4, with the register ending at 12.
  __int128 count = distance / magnitude + (distance % magnitude != 0);
  /* The value after the last iteration ends the loop only when stepping
     to it does not wrap around the mode. */
  __int128 past = i + count * s;
  if (past < low || past > high)
    return 0;
  if (count <= 0 || count > (__int128) UINT64_MAX)
    return 0;
  return (uint64_t) count;
}

// Puts the changing operand first where the other one is invariant, since loop_iterations looks
// for the register there: 10 > i comes back as i < 10. Null means the jump has no usable
// condition.
rtx extract_loop_jump_condition(const loop *l, rtx jump)
{
  rtx cond = extract_jump_condition(jump, nullptr);
  if (!cond)
    return nullptr;
  rtx a = rtx_op(cond, 0), b = rtx_op(cond, 1);
  if (invariant_in_loop_p(l, a) != 0 && invariant_in_loop_p(l, b) == 0)
    return make_rtx_ee(swap_condition((rtx_code) cond->code), VOIDmode, b, a);
  return cond;
}

// Sums the addends of all the steps, so a register stepped by 1 and by 3 in one iteration gives 4.
// Null means that some step does more than add, may run several times, or cannot be computed
// anywhere, which leaves no single increment per iteration.
rtx biv_class_increment(const iv_class *c)
{
  rtx sum = const0_rtx();
  for (const iv_record *v = c->steps; v; v = v->next) {
    if (!(v->flags & IV_COMPUTABLE_ANYWHERE) || v->multiplier != const1_rtx()
        || (v->flags & IV_MAYBE_MULTIPLE))
      return nullptr;
    sum = fold_rtx_mult_add(sum, const1_rtx(), v->addend, v->mode);
  }
  return sum;
}

namespace {

void dump_brief(const char *text, rtx x)
{
  if (!loop_dump_stream)
    return;
  fputs(text, loop_dump_stream);
  write_insn_chain_brief(loop_dump_stream, x);
  fputs(".\n", loop_dump_stream);
}

// Lets an early exit dump its reason and return the unknown count in one statement.
uint64_t fail(const char *text)
{
  dump_text(text);
  return 0;
}

/* The value of a REG or SUBREG increment on entry to the loop. */
rtx increment_at_entry(const loop *l, rtx increment)
{
  if (increment->code == REG)
    return register_value_at_loop_entry(l, increment);
  // The inner register's value is used only when it is a constant. Otherwise the SUBREG comes back
  // unchanged and the caller gives up on it as not constant.
  if (increment->code == SUBREG && rtx_op(increment, 0)->code == REG) {
    rtx v = register_value_at_loop_entry(l, rtx_op(increment, 0));
    if (v->code == CONST_INT)
      return v;
  }
  return increment;
}

}  // namespace

// Works out the count in stages: check the loop's shape, find the compared register's start and
// step, reduce start and bound to constants, then count. It also fills the record, and the values
// stored on the way stay there even if the count proves unknown.
uint64_t loop_iterations(loop *l)
{
  loop_scan_record *record = loop_record(l);
  loop_notes *notes = notes_of(l);
  // Clearing everything first means that an early return leaves count 0 and no values from a
  // previous call.
  record->iteration_count = 0;
  record->initial_value = record->compare_value = record->final_value = nullptr;
  record->initial_value_reduced = record->final_value_reduced = nullptr;
  record->iteration_register = record->step = nullptr;
  record->iteration_class = nullptr;
  record->unroll_factor = 1;

  rtx last = insn_prev(notes->end_note);
  if (!last || last->code != JUMP_INSN)
    return fail("Loop iterations: No final conditional branch found.\n");
  rtx target = jump_label(last);
  if (!target || target->code != CODE_LABEL)
    return 0;
  if (label_use_count(target) > 1)
    return fail("Loop iterations: Loop has multiple back edges.\n");
  if (notes->top_label && notes->cont_note) {
    // A jump behind the continue point into the body between the top label and that point would
    // repeat part of the body without passing the final test, so counting is abandoned. Labels
    // without a luid cannot be placed and are passed over.
    for (rtx insn = insn_prev(last); insn && insn != notes->cont_note; insn = insn_prev(insn)) {
      if (insn->code != JUMP_INSN)
        continue;
      rtx label = jump_label(insn);
      if (!label)
        return fail("Loop iterations: Jump insn has null JUMP_LABEL.\n");
      if (has_luid(label) && luid_of(label) > luid_of(notes->top_label)
          && luid_of(label) < luid_of(notes->cont_note))
        return fail("Loop iterations: Loop has multiple back edges.\n");
    }
  }

  rtx cond = extract_loop_jump_condition(l, last);
  if (!cond)
    return fail("Loop iterations: No final comparison found.\n");
  rtx_code code = (rtx_code) cond->code;
  rtx iteration_var = rtx_op(cond, 0);
  rtx compare_value = rtx_op(cond, 1);
  if (iteration_var->code != REG)
    return fail("Loop iterations: Comparison not against register.\n");
  int regno = reg_number(iteration_var);
  machine_mode mode = (machine_mode) iteration_var->mode;
  /* Registers made after discovery have no entry. */
  if (regno >= record->reg_iv_count)
    return fail("Loop iterations: No reg_iv_type entry for iteration var.\n");
  if (mode_bits(mode) > 64)
    return fail("Loop iterations: Iteration var rejected because mode too large.\n");
  if (mode_class(mode) != MODE_CLASS_INT)
    return fail("Loop iterations: Iteration var not an integer.\n");

  rtx initial_value = nullptr, increment = nullptr;
  iv_class *c = nullptr;
  int kind = reg_iv_kind(l, regno);
  if (kind == IV_KIND_BASIC) {
    c = reg_iv_class(l, regno);
    if (!c || !c->steps)
      return 0;
    initial_value = c->initial_value;
    if (!(c->steps->flags & IV_EVERY_ITERATION) || (c->steps->flags & IV_MAYBE_MULTIPLE))
      return fail("Loop iterations: Basic induction var not set once in each iteration.\n");
    increment = biv_class_increment(c);
  } else if (kind == IV_KIND_GENERAL) {
    iv_record *v = (iv_record *) reg_iv(l, regno)->info;
    if (!v || !v->src_reg || v->src_reg->code != REG)
      return 0;
    c = reg_iv_class(l, reg_number(v->src_reg));
    if (!c)
      return 0;
    if (!(v->flags & IV_EVERY_ITERATION) || (v->flags & IV_MAYBE_MULTIPLE))
      return fail("Loop iterations: General induction var not set once in each iteration.\n");
    /* An extension of the biv need not be linear in the iterations. */
    if (v->ext_dependent)
      return 0;
    int64_t bias = 0;
    increment = biv_class_increment(c);
    if (increment) {
      // The register is multiplier * biv + addend, so it moves by the multiplier times the biv's
      // increment in each iteration; the addend plays no part.
      increment = fold_rtx_mult_add(v->multiplier, extend_for_giv(v, increment), const0_rtx(),
                                    v->mode);
      // Biv steps that come after the giv's insn are not yet in the value the final jump compares,
      // so the start is shifted back by them. With a biv starting at 0 and stepped by 4 after giv
      // = 2 * biv + 1, the bias is -4, the start is -7 and the step 8, so the first test sees 1.
      for (iv_record *step = c->steps; step; step = step->next) {
        if (!loop_insn_first_p(v->insn, step->insn))
          continue;
        if (step->addend->code == REG) {
          if (loop_dump_stream)
            fprintf(loop_dump_stream, "Loop iterations: Basic induction var add_val is REG %d.\n",
                    reg_number(step->addend));
          return 0;
        }
        if (step->addend->code != CONST_INT)
          return 0;
        if (__builtin_sub_overflow(bias, const_int_value(step->addend), &bias))
          return 0;
      }
    }
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "Loop iterations: Giv iterator, initial value bias %ld.\n",
              (long) bias);
    if (!c->initial_value)
      return 0;
    initial_value = fold_rtx_mult_add(
        v->multiplier, add_constant_to_rtx(extend_for_giv(v, c->initial_value), bias), v->addend,
        v->mode);
  } else {
    return fail("Loop iterations: Not basic or general induction var.\n");
  }
  if (!initial_value)
    return 0;

  int is_unsigned = 0, direction = 0;
  int off = comparison_off_by_one(code, &is_unsigned, &direction);
  rtx final_value = compare_value;
  // A bound register is replaced by its value on entry only if neither the register nor that value
  // changes in the loop; otherwise the register itself stays as the bound.
  if (compare_value->code == REG && invariant_in_loop_p(l, compare_value) != 0) {
    rtx entry = register_value_at_loop_entry(l, compare_value);
    if (invariant_in_loop_p(l, entry) != 0)
      final_value = entry;
  }
  if (off)
    final_value = add_constant_to_rtx(final_value, off);
  rtx initial = initial_value;
  // Stored before the reductions below, so the record keeps the values in terms of the loop's own
  // registers, apart from the reduced pair stored later.
  record->initial_value = initial_value;
  record->compare_value = compare_value;
  record->final_value = off ? add_constant_to_rtx(compare_value, off) : compare_value;
  record->step = increment;
  record->iteration_register = iteration_var;
  record->compare_code = code;
  record->iteration_class = c;

  /* Values reduced against the registers they share. */
  if (initial->code == REG) {
    rtx r1 = initial;
    rtx r2 = final_value, k2 = const0_rtx();
    if (final_value->code == PLUS) {
      r2 = rtx_op(final_value, 0);
      k2 = rtx_op(final_value, 1);
    }
    if (r2->code == REG && r2 != r1) {
      // Tries to express start and bound through one register so that it can cancel. If the start
      // was copied from r2 and the bound is r2 + 40, the start becomes r2; if instead r2 was
      // copied from the start register, the bound is rewritten as that register + 40.
      rtx v1 = register_value_at_loop_entry(l, r1);
      if (shared_register_term(v1, r2)) {
        initial = v1;
      } else {
        rtx v2 = r2 == iteration_var ? r1 : register_value_at_loop_entry(l, r2);
        if (v2 == r1)
          final_value = k2 == const0_rtx() ? r1 : make_rtx_ee(PLUS, (machine_mode) r1->mode, r1, k2);
      }
    } else if (notes->vtop_note && r2->code == CONST_INT) {
      rtx v1 = register_value_at_loop_entry(l, r1);
      // A start computed as a - b, where a was set to b + 12, is simply 12.
      if (v1->code == MINUS && rtx_op(v1, 0)->code == REG) {
        rtx v0 = register_value_at_loop_entry(l, rtx_op(v1, 0));
        if (v0->code == PLUS && rtx_equal_p(rtx_op(v0, 0), rtx_op(v1, 1)))
          initial = rtx_op(v0, 1);
      }
    }
  }
  // Dropping a common register term turns r3 + 8 and r3 + 40 into 8 and 40, which can be counted
  // although r3 is unknown.
  if (notes->vtop_note)
    if (rtx term = shared_register_term(initial, final_value)) {
      initial = subtract_reg_term(initial, term);
      final_value = subtract_reg_term(final_value, term);
    }
  record->initial_value_reduced = initial;
  record->final_value_reduced = final_value;
  // An EQ loop ends on leaving the compared value, so that value is not the final one. The real
  // one is filled in below once the count is known.
  if (code == EQ)
    record->final_value = record->final_value_reduced = nullptr;

  if (!increment)
    return fail("Loop iterations: Increment value can't be calculated.\n");
  // The step may be held in a register; its value on entry is used if constant and then replaces
  // the recorded step.
  if (increment->code != CONST_INT) {
    increment = increment_at_entry(l, increment);
    if (increment->code != CONST_INT) {
      dump_brief("Loop iterations: Increment value not constant ", increment);
      return 0;
    }
    record->step = increment;
  }
  if (initial->code != CONST_INT) {
    dump_brief("Loop iterations: Initial value not constant ", initial);
    return 0;
  }
  if (final_value->code != CONST_INT) {
    dump_brief("Loop iterations: Final value not constant ", final_value);
    return 0;
  }
  int64_t i = const_int_value(initial);
  int64_t s = const_int_value(increment);
  /* The bound as compared, before its off-by-one. */
  int64_t compare = (int64_t) ((uint64_t) const_int_value(final_value) - (uint64_t) (int64_t) off);
  uint64_t count = constant_iteration_count(code, i, compare, s, mode);
  if (code == EQ && count) {
    // The register leaves the loop at start + count * step, so starting at 0 with step 1 and two
    // iterations gives 2. The full and the reduced start are moved alike, the full one
    // symbolically when it is not a constant.
    uint64_t moved = (uint64_t) i + count * (uint64_t) s;
    record->final_value =
        record->initial_value->code == CONST_INT
            ? make_const_int_in_mode((int64_t) ((uint64_t) const_int_value(record->initial_value)
                                                + count * (uint64_t) s),
                                     mode)
            : add_constant_to_rtx(record->initial_value, (int64_t) (count * (uint64_t) s));
    record->final_value_reduced = make_const_int_in_mode((int64_t) moved, mode);
  }
  record->iteration_count = count;
  return count;
}

// Needs a count from an earlier loop_iterations call. That call also resets the unroll factor to
// 1, so a factor must be set after it to have effect here.
void predict_loop_iterations(loop *l, int flags)
{
  loop_scan_record *record = loop_record(l);
  if (!(flags & 2) || !record->iteration_count)
    return;
  uint64_t factor = record->unroll_factor > 0 ? (uint64_t) record->unroll_factor : 1;
  // An unrolled body runs fewer times: 100 iterations with a factor of 4 make 25. With one run or
  // none the jump is not expected to loop back, and no prediction is made.
  uint64_t k = record->iteration_count / factor;
  if (k <= 1)
    return;
  rtx jump = insn_prev(notes_of(l)->end_note);
  if (!jump || jump->code != JUMP_INSN || !conditional_jump_p(jump))
    return;
  // The jump leaves the loop once in k runs, so it is predicted on a scale of 10000: 25 runs give
  // 10000 - 400 = 9600. Above 10000 runs the quotient is 0 and the prediction is the full 10000.
  predict_insn(jump, predictor_loop_iterations, 10000 - (int) (10000 / k));
}
