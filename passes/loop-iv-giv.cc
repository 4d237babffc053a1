/* passes/loop-iv-giv.cc: giv expression analysis: whether a value is
   multiplier * biv + addend with a loop-invariant multiplier and addend,
   through the canonical forms of the giv simplifier (a constant, USE of an
   invariant, a biv REG, MULT (biv, m), PLUS (biv or MULT, a)), and the
   sums of invariants those forms keep. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <utility>

namespace {

// In a simplified form a CONST_INT or a USE marks a loop-invariant part, while a bare REG stands
// for a biv. The wrapper keeps an invariant register from being taken for a biv, so sums of
// invariants are wrapped again before they are returned, unless they folded to a constant.
bool invariant_form_p(rtx x)
{
  return x->code == CONST_INT || x->code == USE;
}

rtx strip_use(rtx x)
{
  return x->code == USE ? rtx_op(x, 0) : x;
}

rtx plus_rtx(machine_mode mode, rtx a, rtx b)
{
  return make_rtx_ee(PLUS, mode, a, b);
}

rtx mult_rtx(machine_mode mode, rtx a, rtx b)
{
  return make_rtx_ee(MULT, mode, a, b);
}

rtx use_rtx(rtx x)
{
  return make_rtx_e(USE, VOIDmode, x);
}

/* Constants fold in 64-bit two's complement arithmetic. */
rtx int_sum(rtx a, rtx b)
{
  // The addition is done unsigned because signed overflow is undefined in C++; the largest int64_t
  // plus 1 comes out as the smallest one.
  return make_shared_const_int(
      (int64_t) ((uint64_t) const_int_value(a) + (uint64_t) const_int_value(b)));
}

rtx int_product(rtx a, rtx b)
{
  return make_shared_const_int(
      (int64_t) ((uint64_t) const_int_value(a) * (uint64_t) const_int_value(b)));
}

machine_mode sum_mode(rtx x)
{
  machine_mode m = rtx_mode_of(x);
  return m == VOIDmode ? word_machine_mode : m;
}

/* The value a moved invariant register holds, when a movable sets it. */
rtx movable_value(const loop *l, rtx x)
{
  for (movable *m = loop_record(l)->movables_head; m; m = m->next) {
    if (!m->dest || !rtx_equal_p(m->dest, x))
      continue;
    // The first movable that sets the register decides: if it has a nonzero consec or no real
    // insn, the answer is null and no later entry is tried.
    if (m->consec != 0 || !m->insn || !rtl_insn_code_p(m->insn))
      return nullptr;
    rtx set = single_set_of(m->insn);
    return set ? set_src(set) : nullptr;
  }
  return nullptr;
}

// Last resort of simplify_giv_expr. A register set by a movable is first replaced by its value
// when the simplifier can use that value's shape, so a register holding 12 gives CONST_INT 12,
// which can fold, and not a USE of the register. Any other invariant comes back wrapped in USE,
// and what does not test as plainly invariant gives null.
rtx simplify_invariant_leaf(const loop *l, rtx x, rtx *extension, int *benefit)
{
  if (invariant_in_loop_p(l, x) == 1) {
    if (rtx value = movable_value(l, x)) {
      rtx_code c = (rtx_code) value->code;
      bool usable = c == PLUS || c == MULT || c == ASHIFT || c == CONST_INT || c == SYMBOL_REF;
      if (c == CONST && rtx_op(value, 0)->code == PLUS
          && rtx_op(rtx_op(value, 0), 0)->code == SYMBOL_REF
          && rtx_op(rtx_op(value, 0), 1)->code == CONST_INT) {
        value = rtx_op(value, 0);
        usable = true;
      }
      if (usable)
        if (rtx r = simplify_giv_expr(l, value, extension, benefit))
          return r;
    }
  }
  x = strip_use(x);
  if (invariant_in_loop_p(l, x) != 1)
    return nullptr;
  if (x->code == CONST_INT)
    return x;
  // The CONST wrapper is dropped so that invariant_sum_plus_const can reach the offset later:
  // symbol + 4, plus 8, becomes symbol + 12.
  if (x->code == CONST && rtx_op(x, 0)->code == PLUS
      && rtx_op(rtx_op(x, 0), 0)->code == SYMBOL_REF
      && rtx_op(rtx_op(x, 0), 1)->code == CONST_INT)
    return use_rtx(rtx_op(x, 0));
  return use_rtx(x);
}

/* The simplification of CODE (INNER's operand 0, CODE (INNER's operand 1,
   Y)): a sum or product regrouped to the right. */
rtx simplify_regrouped(const loop *l, rtx_code code, machine_mode mode, rtx inner, rtx y,
                       rtx *extension, int *benefit)
{
  // The inner pair holds the two invariants, and simplifying again folds them: (i*4 + 8) + 3 is
  // rebuilt as i*4 + (8 + 3) and ends as i*4 + 11. If the inner pair has no canonical form, as
  // with a product of two non-constant invariants, the result is null.
  rtx regrouped =
      make_rtx_ee(code, mode, rtx_op(inner, 0), make_rtx_ee(code, mode, rtx_op(inner, 1), y));
  return simplify_giv_expr(l, regrouped, extension, benefit);
}

/* Both operands of X in canonical form; false when one is no giv. */
bool simplify_operands(const loop *l, rtx x, rtx *extension, int *benefit, rtx *arg0, rtx *arg1)
{
  *arg0 = simplify_giv_expr(l, rtx_op(x, 0), extension, benefit);
  if (!*arg0)
    return false;
  *arg1 = simplify_giv_expr(l, rtx_op(x, 1), extension, benefit);
  return *arg1 != nullptr;
}

rtx simplify_plus(const loop *l, rtx x, rtx *extension, int *benefit)
{
  machine_mode mode = rtx_mode_of(x);
  rtx arg0, arg1;
  if (!simplify_operands(l, x, extension, benefit, &arg0, &arg1))
    return nullptr;
  // The invariant goes second, so the switch below has to look only at arg0. Of a constant and a
  // USE, the constant ends up second.
  if (invariant_form_p(arg0) && arg1->code != CONST_INT
      && !(arg0->code == USE && arg1->code == USE))
    std::swap(arg0, arg1);
  if (arg1 == const0_rtx())
    return arg0;
  if (invariant_form_p(arg1)) {
    switch (arg0->code) {
    case CONST_INT:
    case USE: {
      // Both operands are invariant, so they are summed without their wrappers. A constant goes
      // through invariant_sum_plus_const to merge with one already in the sum.
      rtx a = strip_use(arg0), b = strip_use(arg1);
      if (a->code == CONST_INT)
        std::swap(a, b);
      rtx sum = b->code == CONST_INT ? invariant_sum_plus_const(a, b)
                                     : invariant_sum_plus(mode, a, b);
      return sum->code == CONST_INT ? sum : use_rtx(sum);
    }
    case REG:
    case MULT:
      return plus_rtx(mode, arg0, arg1);
    case PLUS:
      return simplify_regrouped(l, PLUS, mode, arg0, arg1, extension, benefit);
    default:
      abort_with_location("loop.c", __LINE__, "simplify_giv_expr");
    }
  }
  // Both operands depend on a biv from here on. A bare biv is written as a product by 1 so that
  // the last case compares MULT with MULT: i + i becomes i*1 + i*1, then i*(1 + 1), and ends as
  // i*2.
  if (arg0->code == REG)
    arg0 = mult_rtx(mode, arg0, const1_rtx());
  if (arg1->code == REG)
    arg1 = mult_rtx(mode, arg1, const1_rtx());
  if (arg1->code == MULT && arg0->code != MULT)
    std::swap(arg0, arg1);
  // X + (Y + A) is regrouped as (X + Y) + A, which combines the biv parts first. If they do not
  // combine, the inner sum gives null and so does the whole.
  if (arg1->code == PLUS)
    return simplify_giv_expr(
        l, plus_rtx(mode, plus_rtx(mode, arg0, rtx_op(arg1, 0)), rtx_op(arg1, 1)), extension,
        benefit);
  if (arg0->code == MULT && arg1->code == MULT && rtx_equal_p(arg0, arg1))
    return simplify_giv_expr(
        l,
        mult_rtx(mode, rtx_op(arg0, 0),
                 plus_rtx(mode, rtx_op(arg0, 1), rtx_op(arg1, 1))),
        extension, benefit);
  return nullptr;
}

rtx simplify_mult(const loop *l, rtx x, rtx *extension, int *benefit)
{
  machine_mode mode = rtx_mode_of(x);
  rtx arg0, arg1;
  if (!simplify_operands(l, x, extension, benefit, &arg0, &arg1))
    return nullptr;
  if (invariant_form_p(arg0) && arg1->code != CONST_INT)
    std::swap(arg0, arg1);
  // With no invariant factor the product would not be linear in a biv.
  if (!invariant_form_p(arg1))
    return nullptr;
  if (arg1 == const0_rtx())
    return const0_rtx();
  if (arg1 == const1_rtx())
    return arg0;
  switch (arg0->code) {
  case USE: {
    if (arg1->code != CONST_INT)
      return nullptr;
    rtx e = rtx_op(arg0, 0);
    if (e->code == MULT)
      return simplify_regrouped(l, MULT, mode, e, arg1, extension, benefit);
    // The constant is pushed into the sum so that constant parts can still fold: (n + 4)*3 becomes
    // n*3 + 12.
    if (e->code == PLUS)
      return simplify_giv_expr(l,
                               plus_rtx(mode, mult_rtx(mode, rtx_op(e, 0), arg1),
                                        mult_rtx(mode, rtx_op(e, 1), arg1)),
                               extension, benefit);
    return use_rtx(mult_rtx(sum_mode(e), e, arg1));
  }
  case CONST_INT:
    return int_product(arg0, arg1);
  case REG:
    return mult_rtx(mode, arg0, arg1);
  case PLUS:
    // Distributing restores the sum form: (i*4 + 8)*3 becomes i*12 + 24.
    return simplify_giv_expr(l,
                             plus_rtx(mode, mult_rtx(mode, rtx_op(arg0, 0), arg1),
                                      mult_rtx(mode, rtx_op(arg0, 1), arg1)),
                             extension, benefit);
  case MULT:
    return simplify_regrouped(l, MULT, mode, arg0, arg1, extension, benefit);
  default:
    abort_with_location("loop.c", __LINE__, "simplify_giv_expr");
  }
}

/* A register giv in terms of its biv, less the steps taken since. */
rtx simplify_reg_giv(const loop *l, rtx x, rtx *extension, int *benefit)
{
  iv_record *g = (iv_record *) reg_iv(l, reg_number(x))->info;
  const loop_reg_entry &entry = loop_reg(l, reg_number(x));
  if (entry.single_use && entry.single_use != const0_rtx())
    *benefit += g->benefit;
  // update_giv_adjustments sets this flag once the giv can no longer be tied to the biv's present
  // value.
  if (g->flags & IV_UNDERIVABLE)
    return nullptr;
  machine_mode mode = g->mode;
  rtx value = plus_rtx(mode, mult_rtx(mode, g->src_reg, g->multiplier), g->addend);
  // step_adjust is what the steps since the giv's insn have added to multiplier * biv. After j =
  // i*4 and then i = i + 1, j equals the new i*4 - 4.
  if (g->step_adjust)
    value = make_rtx_ee(MINUS, mode, value, g->step_adjust);
  rtx saved = *extension;
  rtx r = simplify_giv_expr(l, value, extension, benefit);
  // A form may rest on one extension only. If one was already pending, a giv with its own is
  // refused; otherwise the giv's extension is passed up to the caller.
  if (saved) {
    if (g->ext_dependent)
      return nullptr;
  } else if (r) {
    *extension = g->ext_dependent;
  }
  return r;
}

}  // namespace

// Adds the constant C to the sum E without changing E: new PLUS nodes are made along the path. A
// constant term met on the way absorbs C, so (n + 4) + m plus 3 gives (n + 7) + m. If none is met,
// C is attached where the descent ends.
rtx invariant_sum_plus_const(rtx e, rtx c)
{
  if (e->code == CONST_INT)
    return int_sum(e, c);
  if (e->code != PLUS)
    return plus_rtx(sum_mode(e), e, c);
  rtx a = rtx_op(e, 0), b = rtx_op(e, 1);
  if (b->code == CONST_INT)
    return plus_rtx(sum_mode(e), a, int_sum(b, c));
  // The sum is on the right here, so it is searched and moves to the front: m + (n + 4) plus 3
  // gives (n + 7) + m.
  if (a->code != PLUS && b->code == PLUS)
    return plus_rtx(sum_mode(e), invariant_sum_plus_const(b, c), a);
  return plus_rtx(sum_mode(e), invariant_sum_plus_const(a, c), b);
}

rtx invariant_sum_plus(machine_mode mode, rtx a, rtx b)
{
  // The terms of B move to A one at a time, and constants sink into A: n plus m + (k + 4) ends as
  // ((n + 4) + m) + k.
  while (b->code == PLUS) {
    rtx term = rtx_op(b, 0);
    a = term->code == CONST_INT ? invariant_sum_plus_const(a, term) : plus_rtx(mode, a, term);
    b = rtx_op(b, 1);
  }
  return b->code == CONST_INT ? invariant_sum_plus_const(a, b) : plus_rtx(mode, a, b);
}

rtx simplify_giv_expr(const loop *l, rtx x, rtx *extension, int *benefit)
{
  machine_mode mode = rtx_mode_of(x);
  // Constants fold in 64 bits, so wider integers are refused, as are modes that are not integer
  // ones. VOIDmode passes because a CONST_INT has no mode.
  if (mode != VOIDmode && !(mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64))
    return nullptr;
  switch (x->code) {
  case PLUS:
    return simplify_plus(l, x, extension, benefit);
  case MINUS:
    return simplify_giv_expr(
        l, plus_rtx(mode, rtx_op(x, 0), mult_rtx(mode, rtx_op(x, 1), constm1_rtx())), extension,
        benefit);
  case NEG:
    return simplify_giv_expr(l, mult_rtx(mode, rtx_op(x, 0), constm1_rtx()), extension, benefit);
  case NOT:
    // In two's complement ~x is -x - 1; for 5 that is -6.
    return simplify_giv_expr(
        l, make_rtx_ee(MINUS, mode, make_rtx_e(NEG, mode, rtx_op(x, 0)), const1_rtx()),
        extension, benefit);
  case MULT:
    return simplify_mult(l, x, extension, benefit);
  case ASHIFT:
    if (rtx_op(x, 1)->code != CONST_INT)
      return nullptr;
    // A shift by 3 becomes a product by 8. The mask keeps the host's shift count below 64, from
    // where on the C++ shift is undefined.
    return simplify_giv_expr(
        l,
        mult_rtx(mode, rtx_op(x, 0),
                 make_shared_const_int((int64_t) ((uint64_t) 1
                                                  << (const_int_value(rtx_op(x, 1)) & 63)))),
        extension, benefit);
  case USE:
    return x;
  case REG:
    if (reg_number(x) >= max_reg_before_loop)
      return nullptr;
    switch (reg_iv_kind(l, reg_number(x))) {
    case IV_KIND_BASIC:
      return x;
    case IV_KIND_GENERAL:
      return simplify_reg_giv(l, x, extension, benefit);
    default:
      break;
    }
    break;
  case SIGN_EXTEND:
  case ZERO_EXTEND:
  case TRUNCATE:
    /* One extension of a biv itself is followed; the giv is kept only
       where the biv's range shows the extension exact
       (check_ext_dependent_givs). */
    if (!*extension) {
      rtx r = simplify_giv_expr(l, rtx_op(x, 0), extension, benefit);
      // Only a form that is the bare biv is accepted: sign_extend(i) passes, sign_extend(i + 1)
      // does not. On failure the extension is cleared and the expression is tried as an invariant.
      if (r && r->code == REG && !*extension) {
        *extension = make_rtx_e((rtx_code) x->code, mode, r);
        return r;
      }
      *extension = nullptr;
    }
    break;
  default: break;
  }
  return simplify_invariant_leaf(l, x, extension, benefit);
}

int general_induction_var(const loop *l, rtx x, rtx *src_reg, rtx *addend, rtx *multiplier,
                          rtx *extension, int is_address, int *benefit,
                          machine_mode address_mode)
{
  if (invariant_in_loop_p(l, x) == 1)
    return 0;
  *extension = nullptr;
  *benefit = 0;
  rtx form = simplify_giv_expr(l, x, extension, benefit);
  if (!form)
    return 0;
  switch (form->code) {
  case CONST_INT:
  case USE: {
    // The form is invariant although X did not test so, as with i*0. It is kept as a giv with
    // multiplier 0, for which any biv serves; the first class supplies one, and without a class
    // there is no giv.
    iv_class *first = loop_record(l)->iv_classes;
    if (!first || !first->steps)
      return 0;
    *src_reg = first->steps->dest_reg;
    *multiplier = const0_rtx();
    *addend = form;
    break;
  }
  case REG:
    *src_reg = form;
    *multiplier = const1_rtx();
    *addend = const0_rtx();
    break;
  case PLUS:
    if (rtx_op(form, 0)->code == MULT) {
      *src_reg = rtx_op(rtx_op(form, 0), 0);
      *multiplier = rtx_op(rtx_op(form, 0), 1);
    } else {
      *src_reg = rtx_op(form, 0);
      *multiplier = const1_rtx();
    }
    *addend = rtx_op(form, 1);
    break;
  case MULT:
    *src_reg = rtx_op(form, 0);
    *multiplier = rtx_op(form, 1);
    *addend = const0_rtx();
    break;
  default:
    abort_with_location("loop.c", __LINE__, "general_induction_var");
  }
  *addend = strip_use(*addend);
  *multiplier = strip_use(*multiplier);
  // An address is worth what it costs beyond a plain register address, which may be nothing;
  // another expression counts its full cost. Both are measured on X as written, not on the
  // simplified form.
  if (is_address) {
    rtx reg = fresh_reg_rtx(pointer_machine_mode, FIRST_PSEUDO_REGISTER);
    *benefit += address_cost_estimate(x, address_mode) - address_cost_estimate(reg, address_mode);
  } else {
    *benefit += expression_cost_estimate(x, SET);
  }
  return 1;
}
