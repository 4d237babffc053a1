/* passes/combine-narrow.cc: narrowing an expression to the bits a user
   needs.  narrow_to_mask rewrites an expression knowing that only the
   bits of a mask matter, in a given mode: operations confined to unwanted
   bits vanish, constants shrink, operations move into a narrower mode the
   machine has them in, and shift pairs become simpler shifts.
   simplify_and_with_constant narrows the operand of an AND with a
   constant and then decides whether the AND is still needed.  Neither
   changes the expression it is given: a rewrite builds new nodes. */
#include "passes/combine-internal.h"
#include "expand/expand.h"
#include "base/base.h"

/* The bits an operation in WM needs of its operands to get the bits of
   MASK exact: every bit up to MASK's highest, since carries move up. */
static uint64_t carry_mask(uint64_t mask, machine_mode wm)
{
  if (wm == VOIDmode || mode_bits(wm) >= 64)
    return wm == VOIDmode ? ~(uint64_t) 0 : mode_mask(wm);
  int h = highest_set_bit(mask);
  if (h < 0)
    return 0;
  return h >= 63 ? ~(uint64_t) 0 : ((uint64_t) 1 << (h + 1)) - 1;
}

/* MASK sign-extended from the width of MODE when its top bit in MODE is
   set. */
static uint64_t sign_extended_mask(uint64_t mask, machine_mode mode)
{
  unsigned w = mode_bits(mode);
  if (w == 0 || w >= 64 || !((mask >> (w - 1)) & 1))
    return mask;
  return mask | ~(uint64_t) 0 << w;
}

static bool const_int_in_range_p(rtx x, int64_t low, int64_t high)
{
  return x->code == CONST_INT && const_int_value(x) >= low && const_int_value(x) <= high;
}

/* Both operands of X narrowed with MASK and taken into WM; X rebuilt in
   WM when that changed anything.  The result is X's low part in MODE. */
static rtx narrow_two_operands(rtx x, machine_mode mode, machine_mode wm, uint64_t mask,
                               rtx equal_reg, int next)
{
  rtx_code code = rtx_code_of(x);
  rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
  rtx na = combine_lowpart(wm, narrow_to_mask(a, mode, mask, equal_reg, next));
  if (na->code == CLOBBER)
    return na;
  rtx nb = combine_lowpart(wm, narrow_to_mask(b, mode, mask, equal_reg, next));
  if (nb->code == CLOBBER)
    return nb;
  if (wm != rtx_mode_of(x) || na != a || nb != b)
    x = build_simplified_binary(code, wm, na, nb);
  return combine_lowpart(mode, x);
}

/* The one operand of X narrowed with MASK and taken into WM. */
static rtx narrow_one_operand(rtx x, machine_mode mode, machine_mode wm, uint64_t mask,
                              rtx equal_reg, int next)
{
  rtx a = rtx_op(x, 0);
  rtx na = combine_lowpart(wm, narrow_to_mask(a, mode, mask, equal_reg, next));
  if (na->code == CLOBBER)
    return na;
  if (wm != rtx_mode_of(x) || na != a)
    x = build_simplified_unary(rtx_code_of(x), wm, na, wm);
  return combine_lowpart(mode, x);
}

/* A right shift by N of (ashift E N) where the shifts touch no wanted
   bit: E narrowed.  Otherwise X in MODE. */
static rtx right_shift_tail(rtx x, machine_mode mode, uint64_t mask, rtx equal_reg, int next)
{
  if ((x->code == LSHIFTRT || x->code == ASHIFTRT) && rtx_op(x, 1)->code == CONST_INT) {
    int64_t n = const_int_value(rtx_op(x, 1));
    int64_t room = (int64_t) mode_bits(rtx_mode_of(x)) - (highest_set_bit(mask) + 1);
    rtx op = rtx_op(x, 0);
    if (n >= 0 && n <= room && op->code == ASHIFT && rtx_op(op, 1)->code == CONST_INT
        && const_int_value(rtx_op(op, 1)) == n)
      return narrow_to_mask(rtx_op(op, 0), mode, mask, equal_reg, next);
  }
  return combine_lowpart(mode, x);
}

static rtx narrow_and(rtx x, machine_mode mode, machine_mode wm, uint64_t mask)
{
  rtx k = rtx_op(x, 1);
  x = simplify_and_with_constant(x, wm, rtx_op(x, 0),
                                 (int64_t) (mask & (uint64_t) const_int_value(k)));
  if (x->code == AND && rtx_op(x, 1)->code == CONST_INT
      && ((uint64_t) const_int_value(rtx_op(x, 1)) & mode_mask(rtx_mode_of(x))) == mask)
    x = rtx_op(x, 0);
  machine_mode m = rtx_mode_of(x);
  if (x->code == AND && rtx_op(x, 1)->code == CONST_INT && mask != mode_mask(m)
      && mode_bits(m) <= 64) {
    /* Setting the bits nobody wants may give a cheaper constant. */
    uint64_t k3 = (uint64_t) const_int_value(rtx_op(x, 1)) | (mode_mask(m) & ~mask);
    k3 = sign_extended_mask(k3, m);
    rtx y = build_simplified_binary(AND, m, rtx_op(x, 0), make_shared_const_int((int64_t) k3));
    if (expression_cost_estimate(y, SET) < expression_cost_estimate(x, SET))
      x = y;
  }
  return combine_lowpart(mode, x);
}

static rtx narrow_plus(rtx x, machine_mode mode, machine_mode wm, uint64_t mask, uint64_t carry,
                       rtx equal_reg, int next)
{
  uint64_t am = sign_extended_mask(mask, mode);
  rtx a = rtx_op(x, 0), k = rtx_op(x, 1);
  /* A constant's bits below the lowest wanted one are not needed when
     the other operand has none there: no carry comes out of them. */
  if (k->code == CONST_INT && log2_of_power_of_two(-am) >= 0 && (nonzero_bits(a, mode) & ~am) == 0
      && ((uint64_t) const_int_value(k) & ~am) != 0)
    return narrow_to_mask(add_constant_to_rtx(a, (int64_t) ((uint64_t) const_int_value(k) & am)),
                          mode, am, equal_reg, next);
  return narrow_two_operands(x, mode, wm, carry, equal_reg, next);
}

static rtx narrow_ashift(rtx x, machine_mode mode, machine_mode wm, uint64_t mask, uint64_t carry,
                         rtx equal_reg, int next)
{
  rtx count = rtx_op(x, 1);
  unsigned w = mode_bits(mode);
  bool bounded =
      const_int_in_range_p(count, 0, (int64_t) w - 1)
      || (rtx_mode_of(count) != VOIDmode && nonzero_bits(count, rtx_mode_of(count)) < (uint64_t) w);
  if (!bounded)
    return combine_lowpart(mode, x);
  uint64_t opmask = carry;
  if (const_int_in_range_p(count, 0, (int64_t) mode_bits(wm) - 1) && mode_bits(wm) <= 64)
    opmask = mask >> const_int_value(count);
  /* A constant count beyond the rebuilt shift's width is left alone. */
  if (count->code == CONST_INT && (uint64_t) const_int_value(count) >= mode_bits(wm))
    return combine_lowpart(mode, x);
  rtx a = rtx_op(x, 0);
  rtx na = combine_lowpart(wm, narrow_to_mask(a, wm, opmask, equal_reg, next));
  if (na->code == CLOBBER)
    return na;
  if (wm != rtx_mode_of(x) || na != a)
    x = build_simplified_binary(ASHIFT, wm, na, count);
  return combine_lowpart(mode, x);
}

static rtx narrow_lshiftrt(rtx x, machine_mode mode, machine_mode wm, uint64_t mask, rtx equal_reg,
                           int next)
{
  machine_mode xm = rtx_mode_of(x);
  rtx count = rtx_op(x, 1);
  if (const_int_in_range_p(count, 0, 63) && mode_bits(wm) <= 64
      && (uint64_t) const_int_value(count) < mode_bits(xm)) {
    int n = (int) const_int_value(count);
    uint64_t opmask = mask << n;
    /* Wanted bits that come from above the operand's own mode are 0:
       the shift stays in that mode rather than reading a wider one. */
    if ((opmask & ~mode_mask(xm)) != 0 || (opmask & ~mode_mask(wm)) != 0
        || (n > 0 && (mask >> (64 - n)) != 0))
      wm = xm;
    if ((uint64_t) n < mode_bits(wm)) {
      rtx a = rtx_op(x, 0);
      rtx na = narrow_to_mask(a, wm, opmask, equal_reg, next);
      if (na->code == CLOBBER)
        return na;
      if (wm != xm || na != a)
        x = build_simplified_binary(LSHIFTRT, wm, na, count);
    }
  }
  /* The wanted bits all copies of the sign bit: take them from the top. */
  if (x->code == LSHIFTRT && rtx_op(x, 1)->code == CONST_INT) {
    rtx e = rtx_op(x, 0);
    int64_t n = const_int_value(rtx_op(x, 1));
    int64_t w = (int64_t) mode_bits(rtx_mode_of(x));
    int64_t s = (int64_t) count_sign_bit_copies(e, rtx_mode_of(e));
    int k = log2_of_power_of_two(mask + 1);
    if (k > 0 && n + s >= w && n + k <= w && s >= k && w <= 64)
      x = build_simplified_binary(LSHIFTRT, rtx_mode_of(x), e, make_shared_const_int(w - k));
  }
  return right_shift_tail(x, mode, mask, equal_reg, next);
}

static rtx narrow_ashiftrt(rtx x, machine_mode mode, uint64_t mask, rtx equal_reg, int next)
{
  machine_mode xm = rtx_mode_of(x);
  unsigned w = mode_bits(xm);
  rtx a = rtx_op(x, 0), count = rtx_op(x, 1);
  /* Only the sign bit is wanted, which the shift keeps. */
  if (w <= 64 && w > 0 && mask == (uint64_t) 1 << (w - 1))
    return narrow_to_mask(a, mode, mask, equal_reg, next);
  if (const_int_in_range_p(count, 0, 63) && (uint64_t) const_int_value(count) < w) {
    int n = (int) const_int_value(count);
    uint64_t kept;
    if (w <= 64)
      kept = mode_mask(xm) >> n;
    else
      kept = w - n < 64 ? ~(uint64_t) 0 >> (n + 64 - w) : ~(uint64_t) 0;
    int i = (mask & ~kept) == 0 ? -1 : log2_of_power_of_two(mask);
    if ((mask & ~kept) == 0 || i >= 0) {
      x = simplify_constant_shift(x, LSHIFTRT, xm, a, i < 0 ? n : (int) w - 1 - i);
      if (x->code != ASHIFTRT)
        return narrow_to_mask(x, mode, mask, equal_reg, next);
    }
  }
  if (mask == 1 && x->code == ASHIFTRT)
    x = build_simplified_binary(LSHIFTRT, xm, rtx_op(x, 0), rtx_op(x, 1));
  return right_shift_tail(x, mode, mask, equal_reg, next);
}

rtx narrow_to_mask(rtx x, machine_mode mode, uint64_t mask, rtx equal_reg, int no_zero_shortcut)
{
  rtx_code code = rtx_code_of(x);
  if (code == CALL || code == ASM_OPERANDS || code == CLOBBER)
    return x;
  machine_mode xm = rtx_mode_of(x);
  int next = no_zero_shortcut || code == XOR || code == NOT || code == NEG;

  /* The mode the operation is done in: MODE where the machine has it
     there, a right shift never narrower than its operand. */
  machine_mode wm = xm;
  if (mode_class(mode) == mode_class(xm) && insn_exists_for_rtx_code(code, mode))
    wm = mode;
  if ((code == LSHIFTRT || code == ASHIFTRT) && mode_bits(mode) < mode_bits(xm))
    wm = xm;
  if (wm != VOIDmode)
    mask &= mode_mask(wm);
  uint64_t carry = carry_mask(mask, wm);

  uint64_t nz = nonzero_bits(x, mode);
  if (!no_zero_shortcut && (mask & nz) == 0)
    return const0_rtx();
  if (code == CONST_INT)
    return make_const_int_in_mode((int64_t) ((uint64_t) const_int_value(x) & mask), mode);
  /* All of a narrower X is wanted: only its mode changes. */
  if (xm != VOIDmode && mode_bits(xm) < mode_bits(mode) && (mode_mask(xm) & ~mask) == 0)
    return combine_lowpart(mode, x);
  if (xm == mode && code != SUBREG && (nz & ~mask) == 0)
    return x;

  switch (code) {
  case USE:
    if ((mask & ~mode_mask(rtx_mode_of(rtx_op(x, 0)))) == 0)
      return narrow_to_mask(rtx_op(x, 0), mode, mask, equal_reg, next);
    break;
  case SIGN_EXTEND:
  case ZERO_EXTEND:
  case SIGN_EXTRACT:
  case ZERO_EXTRACT: {
    rtx y = expand_compound_to_shifts(x);
    if (y->code != code)
      return narrow_to_mask(y, mode, mask, equal_reg, next);
    break;
  }
  case REG:
    if (equal_reg) {
      rtx v = known_register_value(equal_reg), u = known_register_value(x);
      if ((v && rtx_equal_p(v, x)) || (u && rtx_equal_p(equal_reg, u)))
        x = equal_reg;
    }
    break;
  case SUBREG: {
    rtx inner = subreg_inner(x);
    machine_mode im = rtx_mode_of(inner);
    if (subreg_is_lowpart(x)
        && (mode_bits(xm) < mode_bits(im) || (mask & mode_mask(xm) & ~mode_mask(im)) == 0))
      return narrow_to_mask(inner, mode, mask, equal_reg, next);
    break;
  }
  case AND:
    if (rtx_op(x, 1)->code == CONST_INT)
      return narrow_and(x, mode, wm, mask);
    return narrow_two_operands(x, mode, wm, mask, equal_reg, next);
  case PLUS: return narrow_plus(x, mode, wm, mask, carry, equal_reg, next);
  case MULT: return narrow_two_operands(x, mode, wm, carry, equal_reg, next);
  case MINUS: {
    rtx k = rtx_op(x, 0);
    if (k->code == CONST_INT) {
      uint64_t kv = (uint64_t) const_int_value(k);
      /* Wanted bits all below K's lowest set bit: K - Y is -Y there. */
      if ((kv & -kv) > mask)
        return narrow_to_mask(build_simplified_unary(NEG, xm, rtx_op(x, 1), xm), mode, mask,
                              equal_reg, next);
      /* K all ones over the wanted bits: no borrow, K - Y is ~Y there. */
      if ((kv & carry) == carry)
        return narrow_to_mask(build_simplified_unary(NOT, xm, rtx_op(x, 1), xm), mode, mask,
                              equal_reg, next);
    }
    return narrow_two_operands(x, mode, wm, carry, equal_reg, next);
  }
  case IOR:
  case XOR: {
    rtx a = rtx_op(x, 0), k = rtx_op(x, 1);
    if (a->code == LSHIFTRT && const_int_in_range_p(rtx_op(a, 1), 0, 63) && k->code == CONST_INT
        && (uint64_t) const_int_value(rtx_op(a, 1)) < mode_bits(xm)) {
      int n = (int) const_int_value(rtx_op(a, 1));
      uint64_t kv = (uint64_t) const_int_value(k);
      /* The constant moves inside the shift. */
      if (n + highest_set_bit(kv) < (int) mode_bits(xm) && (kv & ~nonzero_bits(a, xm)) == 0) {
        rtx c = make_const_int_in_mode((int64_t) ((kv & mask) << n), xm);
        rtx inner = build_simplified_binary(code, xm, rtx_op(a, 0), c);
        return narrow_to_mask(build_simplified_binary(LSHIFTRT, xm, inner, rtx_op(a, 1)), mode,
                              mask, equal_reg, next);
      }
    }
    return narrow_two_operands(x, mode, wm, mask, equal_reg, next);
  }
  case ASHIFT: return narrow_ashift(x, mode, wm, mask, carry, equal_reg, next);
  case LSHIFTRT: return narrow_lshiftrt(x, mode, wm, mask, equal_reg, next);
  case ASHIFTRT: return narrow_ashiftrt(x, mode, mask, equal_reg, next);
  case ROTATE:
  case ROTATERT: {
    rtx count = rtx_op(x, 1);
    if (count->code == CONST_INT && const_int_value(count) >= 0
        && (uint64_t) const_int_value(count) < mode_bits(xm)) {
      rtx r = simplify_binary_operation(code == ROTATE ? ROTATERT : ROTATE, xm,
                                        make_shared_const_int((int64_t) mask), count);
      if (r && r->code == CONST_INT) {
        rtx na = narrow_to_mask(rtx_op(x, 0), xm, (uint64_t) const_int_value(r), equal_reg, next);
        if (na->code == CLOBBER)
          return na;
        x = combine_with_operand(x, 0, na);
      }
    }
    break;
  }
  case NEG:
    /* The lowest bit does not change under negation. */
    if (mask == 1)
      return narrow_to_mask(rtx_op(x, 0), mode, 1, equal_reg, no_zero_shortcut);
    return narrow_one_operand(x, mode, wm, carry, equal_reg, next);
  case NOT: {
    rtx a = rtx_op(x, 0);
    if (a->code == LSHIFTRT && const_int_in_range_p(rtx_op(a, 1), 0, 63)) {
      int n = (int) const_int_value(rtx_op(a, 1));
      if (n + highest_set_bit(mask) < (int) mode_bits(xm)) {
        rtx k = make_const_int_in_mode((int64_t) (mask << n), xm);
        rtx inner = build_simplified_binary(XOR, xm, rtx_op(a, 0), k);
        return narrow_to_mask(build_simplified_binary(LSHIFTRT, xm, inner, rtx_op(a, 1)), mode,
                              mask, equal_reg, next);
      }
    }
    return narrow_one_operand(x, mode, wm, carry, equal_reg, next);
  }
  case NE:
    if ((mask & ~(uint64_t) 1) == 0 && rtx_op(x, 1) == const0_rtx()
        && nonzero_bits(rtx_op(x, 0), mode) == 1)
      return narrow_to_mask(rtx_op(x, 0), mode, mask, equal_reg, next);
    break;
  case IF_THEN_ELSE:
    for (int i = 1; i <= 2; i++) {
      rtx arm = combine_lowpart(xm, narrow_to_mask(rtx_op(x, i), mode, mask, equal_reg, next));
      x = combine_with_operand(x, i, arm);
    }
    break;
  default: break;
  }
  return combine_lowpart(mode, x);
}

rtx simplify_and_with_constant(rtx x, machine_mode mode, rtx operand, int64_t constant_value)
{
  uint64_t constant = (uint64_t) constant_value;
  rtx v = narrow_to_mask(operand, mode, constant, nullptr, 0);
  if (v->code == CLOBBER)
    return v;
  if (v->code == CONST_INT)
    return make_const_int_in_mode((int64_t) ((uint64_t) const_int_value(v) & constant), mode);
  /* Bits known to be 0 need no masking. */
  uint64_t nz = nonzero_bits(v, mode) & mode_mask(mode);
  constant &= nz;
  if (constant == 0)
    return const0_rtx();
  /* -E for E of 0 or 1 is 0 or all ones: one bit of it is E moved. */
  int i = log2_of_power_of_two(constant);
  if (v->code == NEG && i >= 0 && nonzero_bits(rtx_op(v, 0), mode) == 1)
    return simplify_constant_shift(nullptr, ASHIFT, mode, rtx_op(v, 0), i);
  if (v->code == IOR || v->code == XOR) {
    /* The AND goes into both operands; whether one remains is theirs
       to say. */
    machine_mode vm = rtx_mode_of(v);
    rtx a = simplify_and_with_constant(nullptr, vm, rtx_op(v, 0), (int64_t) constant);
    rtx b = simplify_and_with_constant(nullptr, vm, rtx_op(v, 1), (int64_t) constant);
    if (a->code == CLOBBER)
      return a;
    if (b->code == CLOBBER)
      return b;
    return combine_lowpart(mode,
                           distribute_inner_operation(combine_binary_op(rtx_code_of(v), vm, a, b)));
  }
  if (v->code == PLUS && log2_of_power_of_two(constant + 1) >= 0) {
    /* A sum masked to low bits: an operand without such bits drops. */
    rtx a = simplify_and_with_constant(nullptr, mode, rtx_op(v, 0), (int64_t) constant);
    rtx b = simplify_and_with_constant(nullptr, mode, rtx_op(v, 1), (int64_t) constant);
    if (a == const0_rtx())
      return b;
    if (b == const0_rtx())
      return a;
  }
  if (x && x->code == AND && rtx_op(x, 0)->code == SUBREG && rtx_mode_of(rtx_op(x, 0)) == mode
      && subreg_inner(rtx_op(x, 0)) == v)
    v = rtx_op(x, 0);
  else
    v = combine_lowpart(mode, v);
  if (v->code == CLOBBER)
    return x ? x : v;
  if (constant == nz)
    return v;
  int64_t k = sign_extend_to_mode_width((int64_t) constant, mode);
  if (!x || x->code != AND || rtx_mode_of(x) != mode)
    return build_simplified_binary(AND, mode, v, make_shared_const_int(k));
  rtx c = rtx_op(x, 1)->code == CONST_INT && const_int_value(rtx_op(x, 1)) == k
              ? rtx_op(x, 1)
              : make_shared_const_int(k);
  if (c == rtx_op(x, 1) && v == rtx_op(x, 0))
    return x;
  return make_rtx_ee(AND, mode, v, c);
}
