/* passes/reload-match.cc: the operand tests of constraint matching:
   whether two operands match, the register or byte range an operand
   occupies, and whether a store into one can change another. */
#include "passes/reload-internal.h"
#include "base/base.h"

static bool reg_or_subreg_of_reg(rtx x)
{
  return x->code == REG || (x->code == SUBREG && subreg_inner(x)->code == REG);
}

static bool subreg_of_pseudo(rtx x)
{
  return x->code == SUBREG && reg_number(subreg_inner(x)) >= FIRST_PSEUDO_REGISTER;
}

static int match_regno(rtx x)
{
  if (x->code == REG)
    return reg_number(x);
  rtx inner = subreg_inner(x);
  return reg_number(inner) + subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                                 subreg_byte(x), rtx_mode_of(x));
}

static int match_operands(rtx x, rtx y)
{
  if (x->code != y->code)
    return 0;
  if (x->code == LABEL_REF)
    return label_ref_label(x) == label_ref_label(y);
  if (x->code == SYMBOL_REF)
    return symbol_name(x) == symbol_name(y);
  if (x->mode != y->mode)
    return 0;
  int result = 1;
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--) {
    int v = 1;
    switch (fmt[k]) {
    case 'w':
      v = rtx_wide_op(x, k) == rtx_wide_op(y, k);
      break;
    case 'i':
      v = rtx_int_op(x, k) == rtx_int_op(y, k);
      break;
    case 'e':
      v = operands_match_p(rtx_op(x, k), rtx_op(y, k));
      break;
    case 'E':
      if (rtx_vec_length(x, k) != rtx_vec_length(y, k))
        return 0;
      for (int e = rtx_vec_length(x, k) - 1; e >= 0 && v; e--) {
        int w = operands_match_p(rtx_vec_elt(x, k, e), rtx_vec_elt(y, k, e));
        if (w == 2)
          result = 2;
        v = w;
      }
      break;
    case '0':
      break;
    default:
      abort_with_location("reload", __LINE__, "operands_match_p");
    }
    if (!v)
      return 0;
    if (v == 2)
      result = 2;
  }
  return result;
}

int operands_match_p(rtx x, rtx y)
{
  if (x == y)
    return 1;
  if (reg_or_subreg_of_reg(x) && reg_or_subreg_of_reg(y) && !subreg_of_pseudo(x)
      && !subreg_of_pseudo(y))
    return match_regno(x) == match_regno(y);
  if (!(reg_or_subreg_of_reg(x) && reg_or_subreg_of_reg(y))) {
    if (x->code == POST_DEC || x->code == POST_INC || x->code == POST_MODIFY)
      return operands_match_p(rtx_op(x, 0), y);
    if (y->code == PRE_DEC || y->code == PRE_INC || y->code == PRE_MODIFY)
      return operands_match_p(x, rtx_op(y, 0)) ? 2 : 0;
  }
  return match_operands(x, y);
}

static operand_range memory_range(rtx x)
{
  operand_range r = {0, 0, nullptr, 0, 0};
  int64_t size = mode_bytes(rtx_mode_of(x));
  rtx a = mem_address(x);
  int c = a->code;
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

int immune_p(rtx x, rtx y, operand_range yr)
{
  if (yr.is_register)
    return !refers_to_regno_for_reload_p((int) yr.start, (int) yr.end, x, nullptr);
  if (yr.is_safe)
    return 1;
  if (y->code != MEM)
    abort_with_location("reload", __LINE__, "immune_p");
  if (x->code != MEM)
    return 1;
  operand_range xr = decompose(x);
  if (!rtx_equal_p(xr.base, yr.base)) {
    bool xc = constant_rtx_p(xr.base), yc = constant_rtx_p(yr.base);
    return (xc && yc) || (xc && frame_or_stack_rtx(yr.base))
           || (yc && frame_or_stack_rtx(xr.base));
  }
  return xr.start >= yr.end || yr.start >= xr.end;
}

int clear_of_earlyclobber_p(rtx x, rtx clobber)
{
  return immune_p(x, clobber, decompose(clobber));
}

int alternative_accepts_memory(const char *p, int alternative)
{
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
