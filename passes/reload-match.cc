/* passes/reload-match.cc: the operand tests of constraint matching: the
   register or byte range an operand occupies, and whether a store into
   one can change another (whether two operands match is
   rtl/recog-extract.cc's operands_match_p). */
#include "passes/reload-internal.h"
#include "base/base.h"

// Operands are reduced to an operand_range, either a span of register numbers or a base rtx with a
// byte span, and both kinds exclude their end. decompose picks the kind from the rtx code, and
// immune_p tests an operand against such a range, decomposing that operand too when both are
// memory. The constraint-string scan at the end stands apart from this.
static operand_range memory_range(rtx x)
{
  operand_range r = {0, 0, nullptr, 0, 0};
  int64_t size = mode_bytes(rtx_mode_of(x));
  rtx a = mem_address(x);
  int c = a->code;
  // The access may lie on either side of the register's value, so both sides are covered: a 4-byte
  // access gives -4 to 4.
  if (c == PRE_DEC || c == PRE_INC || c == POST_DEC || c == POST_INC) {
    r.base = rtx_op(a, 0);
    r.start = -size;
    r.end = size;
    r.is_safe = reg_number(r.base) == STACK_POINTER_REGNUM;
    return r;
  }
  if ((c == PRE_MODIFY || c == POST_MODIFY) && rtx_op(a, 1)->code == PLUS
      && rtx_op(rtx_op(a, 1), 0) == rtx_op(a, 0) && constant_rtx_p(rtx_op(rtx_op(a, 1), 1))
      && rtx_op(rtx_op(a, 1), 1)->code == CONST_INT) {
    int64_t k = const_int_value(rtx_op(rtx_op(a, 1), 1));
    r.base = rtx_op(a, 0);
    r.start = -k;
    r.end = k;
    r.is_safe = reg_number(r.base) == STACK_POINTER_REGNUM;
    return r;
  }
  bool all_const = false;
  if (a->code == CONST) {
    a = rtx_op(a, 0);
    all_const = true;
  }
  rtx base = a, offset = const0_rtx();
  if (a->code == PLUS) {
    if (constant_rtx_p(rtx_op(a, 0))) {
      offset = rtx_op(a, 0);
      base = rtx_op(a, 1);
    } else if (constant_rtx_p(rtx_op(a, 1))) {
      offset = rtx_op(a, 1);
      base = rtx_op(a, 0);
    }
  }
  if (offset->code == CONST)
    offset = rtx_op(offset, 0);
  // A symbol plus an integer is split so that only the integer stays in the offset: (plus R (const
  // (plus S 8))) gives base (plus R S) and start 8.
  if (offset->code == PLUS) {
    rtx p = rtx_op(offset, 0), q = rtx_op(offset, 1);
    if (p->code == CONST_INT) {
      base = make_rtx_ee(PLUS, rtx_mode_of(base), base, q);
      offset = p;
    } else if (q->code == CONST_INT) {
      base = make_rtx_ee(PLUS, rtx_mode_of(base), base, p);
      offset = q;
    } else {
      base = make_rtx_ee(PLUS, rtx_mode_of(base), base, offset);
      offset = const0_rtx();
    }
  } else if (offset->code != CONST_INT) {
    base = make_rtx_ee(PLUS, rtx_mode_of(base), base, offset);
    offset = const0_rtx();
  }
  // The sum gets its CONST back, as immune_p asks constant_rtx_p about the base.
  if (all_const && base->code == PLUS)
    base = make_rtx_e(CONST, rtx_mode_of(base), base);
  if (offset->code != CONST_INT)
    abort_with_location("reload", __LINE__, "decompose");
  r.base = base;
  r.start = const_int_value(offset);
  r.end = r.start + size;
  return r;
}

static operand_range register_range(int h, int regno, machine_mode mode)
{
  operand_range r = {1, 0, nullptr, 0, 0};
  // A pseudo without a hard register takes just its own number, whatever its mode.
  if (h < 0) {
    r.start = regno;
    r.end = regno + 1;
  } else {
    r.start = h;
    r.end = h + reload_nregs(h, mode);
  }
  return r;
}

operand_range decompose(rtx x)
{
  switch (x->code) {
  case MEM:
    return memory_range(x);
  case REG: {
    int r = reg_number(x);
    int h = r < FIRST_PSEUDO_REGISTER ? r : reload_pseudo_hard_reg(r);
    return register_range(h, r, rtx_mode_of(x));
  }
  case SUBREG: {
    rtx inner = subreg_inner(x);
    int h = inner->code == REG ? reload_true_regno(x) : -1;
    // Without a hard register the whole inner operand counts, not just the part the SUBREG names.
    if (h < 0)
      return decompose(inner);
    return register_range(h, h, rtx_mode_of(x));
  }
  default:
    break;
  }
  if (constant_rtx_p(x) || x->code == SCRATCH) {
    operand_range r = {0, 1, nullptr, 0, 0};
    return r;
  }
  abort_with_location("reload", __LINE__, "decompose");
}

static bool frame_or_stack_rtx(rtx x)
{
  return x == frame_pointer_rtx() || x == hard_frame_pointer_rtx() || x == stack_pointer_rtx();
}

// Nonzero means a store into Y cannot change X; YR must be decompose (Y).
int immune_p(rtx x, rtx y, operand_range yr)
{
  if (yr.is_register)
    return !refers_to_regno_for_reload_p((int) yr.start, (int) yr.end, x, nullptr);
  // This must precede the MEM test, which would abort on a constant or SCRATCH.
  if (yr.is_safe)
    return 1;
  if (y->code != MEM)
    abort_with_location("reload", __LINE__, "immune_p");
  if (x->code != MEM)
    return 1;
  operand_range xr = decompose(x);
  // Different bases may still hold the same address, so only two constants, or a constant and a
  // frame or stack pointer, count as apart.
  if (!rtx_equal_p(xr.base, yr.base)) {
    bool xc = constant_rtx_p(xr.base), yc = constant_rtx_p(yr.base);
    return (xc && yc) || (xc && frame_or_stack_rtx(yr.base))
           || (yc && frame_or_stack_rtx(xr.base));
  }
  // Touching ranges do not overlap: 0 to 4 and 4 to 8 are immune.
  return xr.start >= yr.end || yr.start >= xr.end;
}

int clear_of_earlyclobber_p(rtx x, rtx clobber)
{
  return immune_p(x, clobber, decompose(clobber));
}

int alternative_accepts_memory(const char *p, int alternative)
{
  // For "r,m" and alternative 1 this stops at "m"; with too few alternatives it stops at the
  // terminator and the answer is 0.
  for (; alternative > 0; alternative--) {
    while (*p && *p != ',')
      p++;
    if (*p)
      p++;
  }
  for (; *p && *p != ',' && *p != '#'; p++)
    if (*p == 'm' || *p == 'o')
      return 1;
  return 0;
}
