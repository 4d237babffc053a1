/* passes/combine-shift.cc: the combiner's shift simplifier and its
   general builders.  simplify_constant_shift folds a shift or rotate by a
   constant into the simplest equal form: nested shifts merge, a shift of
   a logical operation with a constant moves the operation outside, where
   it merges with others (merge_outer_operation); combine_lowpart takes a
   value in a narrower mode and combine_binary_op builds a simplified
   two-operand expression.  A value that cannot be built is the failure
   marker, a CLOBBER of CONST_INT 0.  No count at or beyond a mode's
   width is ever folded. */
#include "passes/combine-internal.h"
#include "base/base.h"

/* The rtx code standing for "the result is the constant itself" among
   the pending outer operations. */
constexpr rtx_code outer_constant = SET;

static rtx failure_marker(machine_mode mode)
{
  return make_rtx_e(CLOBBER, mode, const0_rtx());
}

static int64_t sign_extend_from(uint64_t value, machine_mode mode)
{
  unsigned w = mode_bits(mode);
  if (w == 0 || w >= 64)
    return (int64_t) value;
  uint64_t m = mode_mask(mode);
  value &= m;
  if ((value >> (w - 1)) & 1)
    value |= ~m;
  return (int64_t) value;
}

int merge_outer_operation(rtx_code *outer_code, int64_t *outer_const, rtx_code code,
                          int64_t constant, machine_mode mode, bool *complement)
{
  uint64_t mask = mode_mask(mode);
  rtx_code op0 = *outer_code;
  uint64_t c0 = (uint64_t) *outer_const & mask, c1 = (uint64_t) constant & mask;
  if (op0 == AND)
    c1 &= c0;
  if (code == UNKNOWN || op0 == outer_constant)
    return 1;
  if (op0 == UNKNOWN) {
    op0 = code;
    c0 = c1;
  } else if (op0 == code) {
    switch (op0) {
    case AND: c0 &= c1; break;
    case IOR: c0 |= c1; break;
    case XOR: c0 ^= c1; break;
    case PLUS: c0 += c1; break;
    case NEG: op0 = UNKNOWN; break;
    default: return 0;
    }
  } else if (op0 == PLUS || code == PLUS || op0 == NEG || code == NEG || c0 != c1) {
    return 0;
  } else {
    /* Two of AND, IOR and XOR with one constant C, CODE applied first. */
    switch (op0) {
    case IOR:
      if (code == AND)          /* (a & c) | c == c */
        op0 = outer_constant;
      break;                    /* (a ^ c) | c == a | c */
    case XOR:
      if (code == AND) {        /* (a & c) ^ c == ~a & c */
        op0 = AND;
        *complement = true;
      } else if (code == IOR) { /* (a | c) ^ c == a & ~c */
        op0 = AND;
        c0 = ~c0;
      }
      break;
    case AND:
      if (code == IOR)          /* (a | c) & c == c */
        op0 = outer_constant;
      else if (code == XOR)     /* (a ^ c) & c == ~a & c */
        *complement = true;
      break;
    default:
      return 0;
    }
  }
  c0 &= mask;
  if (c0 == 0 && (op0 == IOR || op0 == XOR || op0 == PLUS))
    op0 = UNKNOWN;
  else if (c0 == 0 && op0 == AND)
    op0 = outer_constant;
  else if (c0 == mask && op0 == AND)
    op0 = UNKNOWN;
  *outer_code = op0;
  *outer_const = sign_extend_from(c0, mode);
  return 1;
}

rtx combine_lowpart(machine_mode mode, rtx x)
{
  machine_mode xm = rtx_mode_of(x);
  if (xm == mode)
    return x;
  if (mode_bytes(mode) > 8
      && !((x->code == CONST_INT || x->code == CONST_DOUBLE) && xm == VOIDmode)
      && mode_bytes(xm) != mode_bytes(mode))
    return failure_marker(xm);
  if (x->code == SUBREG && subreg_inner(x)->code == MEM) {
    x = subreg_inner(x);
    xm = rtx_mode_of(x);
    if (xm == mode)
      return x;
  }
  if (rtx r = gen_lowpart_common(mode, x))
    return r;
  if (x->code == MEM) {
    if (x->volatil || address_depends_on_mode_p(mem_address(x)))
      return failure_marker(xm);
    if (mode_bytes(xm) >= mode_bytes(mode))
      return mem_at_offset(x, mode, 0, 0, 1);
    return gen_rtx_SUBREG(mode, x, 0);
  }
  if (rtx_class(x->code) == '<')
    return make_rtx_ee(rtx_code_of(x), mode, rtx_op(x, 0), rtx_op(x, 1));
  if (xm != VOIDmode)
    if (rtx r = simplify_gen_subreg(mode, x, xm, lowpart_byte_offset(mode, xm)))
      return r;
  return failure_marker(xm);
}

rtx combine_binary_op(rtx_code code, machine_mode mode, rtx a, rtx b)
{
  char cls = rtx_class(code);
  if (cls == 'c' && operands_want_swap_p(a, b)) {
    rtx t = a;
    a = b;
    b = t;
  }
  if (cls == '<') {
    rtx p = a, q = b;
    if (p->code == COMPARE && q == const0_rtx()) {
      q = rtx_op(p, 1);
      p = rtx_op(p, 0);
    }
    machine_mode op_mode = rtx_mode_of(p) != VOIDmode ? rtx_mode_of(p) : rtx_mode_of(q);
    if (op_mode != VOIDmode)
      if (rtx r = simplify_relational_operation(code, op_mode, p, q))
        return r;
    return make_rtx_ee(code, mode, a, b);
  }
  /* A constant count outside the width has no defined value: never
     folded. */
  bool undefined_shift = shift_code_p(code) && b->code == CONST_INT
                         && (const_int_value(b) < 0
                             || (uint64_t) const_int_value(b) >= mode_bits(mode));
  if (!undefined_shift)
    if (rtx r = simplify_binary_operation(code, mode, a, b))
      return r;
  if (code == AND && b->code == CONST_INT && mode_bits(mode) <= 64
      && (nonzero_bits(a, mode) & ~(uint64_t) const_int_value(b) & mode_mask(mode)) == 0)
    return a;
  return make_rtx_ee(code, mode, a, b);
}

/* The AND of X with the constant C in MODE, as simple as the builders
   make it. */
static rtx and_with_constant(machine_mode mode, rtx x, int64_t c)
{
  return combine_binary_op(AND, mode, x, make_shared_const_int(sign_extend_from((uint64_t) c, mode)));
}

rtx simplify_constant_shift(rtx x, rtx_code code, machine_mode mode, rtx varop, int count)
{
  unsigned w = mode_bits(mode);
  if (count < 0 || (unsigned) count >= w || w > 64 || mode_class(mode) != MODE_CLASS_INT)
    return x ? x : make_rtx_ee(code, mode, varop, make_shared_const_int(count));
  rtx_code outer = UNKNOWN;
  int64_t outer_const = 0;
  bool complement = false;
  int n = count;
  while (n != 0) {
    if (varop->code == CLOBBER)
      return varop;
    if (complement)
      break;
    if (code == ROTATERT) {
      code = ROTATE;
      n = (int) w - n;
    }
    if ((unsigned) n > w - 1) {
      if (code == ASHIFTRT)
        n = (int) w - 1;
      else if (code == ROTATE) {
        n %= (int) w;
        if (n == 0)
          break;
      } else {
        varop = const0_rtx();
        n = 0;
        break;
      }
    }
    machine_mode vm = rtx_mode_of(varop);
    /* Only a value in the shift's own mode is rewritten. */
    if (vm != mode && vm != VOIDmode)
      break;
    if (code == ASHIFTRT) {
      unsigned copies = count_sign_bit_copies(varop, mode);
      if (copies == w) {
        n = 0;
        break;
      }
      if ((unsigned) n + copies >= w)
        n = (int) w - 1;
      if (!((nonzero_bits(varop, mode) >> (w - 1)) & 1))
        code = LSHIFTRT;
    }
    if (vm == VOIDmode)
      break;
    rtx_code vc = rtx_code_of(varop);
    bool again = false;
    switch (vc) {
    case MEM: {
      /* The high part of a value in memory is a narrower load of it. */
      machine_mode t = mode_of_exact_size(w - (unsigned) n, MODE_CLASS_INT, 0);
      if ((code != ASHIFTRT && code != LSHIFTRT) || varop->volatil
          || address_depends_on_mode_p(mem_address(varop)) || t == VOIDmode || t == BLKmode
          || n % 8 != 0)
        break;
      varop = make_rtx_e(code == ASHIFTRT ? SIGN_EXTEND : ZERO_EXTEND, mode,
                         mem_at_offset(varop, t, n / 8, 0, 1));
      n = 0;
      again = true;
      break;
    }
    case MULT: case UDIV: {
      rtx k = rtx_op(varop, 1);
      if (k->code != CONST_INT)
        break;
      int l = log2_of_power_of_two((uint64_t) const_int_value(k) & mode_mask(mode));
      if (l <= 0 || (unsigned) l >= w)
        break;
      varop = combine_binary_op(vc == MULT ? ASHIFT : LSHIFTRT, mode, rtx_op(varop, 0),
                                make_shared_const_int(l));
      again = true;
      break;
    }
    case ASHIFT: case ASHIFTRT: case LSHIFTRT: case ROTATE: {
      rtx inner = rtx_op(varop, 0), k = rtx_op(varop, 1);
      if (k->code != CONST_INT || const_int_value(k) < 0 || (uint64_t) const_int_value(k) >= w)
        break;
      int c = (int) const_int_value(k);
      if (vc == ASHIFTRT && code == LSHIFTRT && (unsigned) n == w - 1) {
        /* Only the sign bit survives, which the inner shift keeps. */
        varop = inner;
        again = true;
        break;
      }
      if (code == ASHIFTRT && vc == ASHIFT && count_sign_bit_copies(inner, mode) > (unsigned) c) {
        /* The left shift lost no bit: the shifts cancel in part. */
        varop = inner;
        n -= c;
        if (n < 0) {
          code = ASHIFT;
          n = -n;
        }
        again = true;
        break;
      }
      if (vc == code) {
        varop = inner;
        n += c;
        again = true;
        break;
      }
      /* A left and a right logical shift: one shift and a mask. */
      if ((code == ASHIFT && vc == LSHIFTRT) || (code == LSHIFTRT && vc == ASHIFT)) {
        rtx mask = simplify_binary_operation(
            code, mode, make_const_int_in_mode((int64_t) nonzero_bits(varop, mode), mode),
            make_shared_const_int(n));
        if (!mask || mask->code != CONST_INT
            || !merge_outer_operation(&outer, &outer_const, AND, const_int_value(mask), mode,
                                      &complement))
          break;
        int s = n - c;
        if (s < 0) {
          code = vc;
          n = -s;
        } else
          n = s;
        varop = inner;
        again = true;
      }
      break;
    }
    case NOT:
      varop = make_rtx_ee(XOR, mode, rtx_op(varop, 0), constm1_rtx());
      again = true;
      break;
    case IOR: case AND: case XOR: {
      rtx a = rtx_op(varop, 0), k = rtx_op(varop, 1);
      if (vc == IOR && (code == LSHIFTRT || code == ASHIFTRT) && (unsigned) n == w - 1
          && a->code == PLUS && rtx_op(a, 1) == constm1_rtx() && rtx_equal_p(rtx_op(a, 0), k)) {
        /* (X - 1) | X has its sign bit set exactly when X <= 0. */
        varop = make_rtx_ee(LE, mode, k, const0_rtx());
        if (code == ASHIFTRT)
          varop = make_rtx_e(NEG, mode, varop);
        n = 0;
        again = true;
        break;
      }
      if (k->code == CONST_INT) {
        rtx t = simplify_binary_operation(code, mode, k, make_shared_const_int(n));
        if (t && t->code == CONST_INT
            && merge_outer_operation(&outer, &outer_const, vc, const_int_value(t), mode,
                                     &complement)) {
          varop = a;
          again = true;
          break;
        }
      }
      /* A shift distributes over a bitwise operation: each operand is
         shifted alone, where it may simplify, and what is common again
         is taken out. */
      rtx sa = simplify_constant_shift(nullptr, code, mode, a, n);
      rtx sk = simplify_constant_shift(nullptr, code, mode, k, n);
      if (sa->code == CLOBBER || sk->code == CLOBBER)
        break;
      varop = distribute_inner_operation(combine_binary_op(vc, mode, sa, sk));
      n = 0;
      break;
    }
    case NEG:
      if (code == LSHIFTRT && (unsigned) n == w - 1 && nonzero_bits(rtx_op(varop, 0), mode) == 1) {
        /* -A for A of 0 or 1 has A as its sign bit. */
        varop = rtx_op(varop, 0);
        n = 0;
        again = true;
      } else if (code == ASHIFT
                 && merge_outer_operation(&outer, &outer_const, NEG, 0, mode, &complement)) {
        varop = rtx_op(varop, 0);
        again = true;
      }
      break;
    case PLUS: {
      rtx a = rtx_op(varop, 0), k = rtx_op(varop, 1);
      if (code == LSHIFTRT && (unsigned) n == w - 1 && k == constm1_rtx()
          && nonzero_bits(a, mode) == 1
          && merge_outer_operation(&outer, &outer_const, XOR, 1, mode, &complement)) {
        /* A - 1 for A of 0 or 1 has NOT A as its sign bit. */
        varop = a;
        n = 0;
        again = true;
        break;
      }
      if ((code == LSHIFTRT || code == ASHIFTRT) && n <= 63) {
        /* An addend whose bits all shift out and meet none of the other
           operand's adds no carry: it is dropped. */
        uint64_t za = nonzero_bits(a, mode), zk = nonzero_bits(k, mode);
        if ((zk >> n) == 0 && (za & zk) == 0) {
          varop = a;
          again = true;
          break;
        }
        if ((za >> n) == 0 && (za & zk) == 0) {
          varop = k;
          again = true;
          break;
        }
      }
      if (code == ASHIFT && k->code == CONST_INT) {
        rtx t = simplify_binary_operation(ASHIFT, mode, k, make_shared_const_int(n));
        if (t && t->code == CONST_INT
            && merge_outer_operation(&outer, &outer_const, PLUS, const_int_value(t), mode,
                                     &complement)) {
          varop = a;
          again = true;
        }
      }
      break;
    }
    case MINUS: {
      rtx a = rtx_op(varop, 0), b = rtx_op(varop, 1);
      if ((code == LSHIFTRT || code == ASHIFTRT) && (unsigned) n == w - 1 && a->code == ASHIFTRT
          && rtx_op(a, 1)->code == CONST_INT && const_int_value(rtx_op(a, 1)) == n
          && rtx_equal_p(rtx_op(a, 0), b)) {
        /* (X >> (w - 1)) - X has its sign bit set exactly when X > 0. */
        varop = make_rtx_ee(GT, mode, b, const0_rtx());
        if (code == ASHIFTRT)
          varop = make_rtx_e(NEG, mode, varop);
        n = 0;
        again = true;
      }
      break;
    }
    default:
      break;
    }
    if (!again)
      break;
  }

  rtx count_rtx = x && (rtx_class(x->code) == '2') && rtx_op(x, 1)->code == CONST_INT
                          && const_int_value(rtx_op(x, 1)) == n
                      ? rtx_op(x, 1)
                      : make_shared_const_int(n);
  if (rtx_mode_of(varop) != mode && rtx_mode_of(varop) != VOIDmode) {
    varop = combine_lowpart(mode, varop);
    if (varop->code == CLOBBER)
      return x ? x : varop;
  }
  rtx r;
  if (n == 0)
    r = varop;
  else {
    r = simplify_binary_operation(code, mode, varop, count_rtx);
    if (!r)
      r = make_rtx_ee(code, mode, varop, count_rtx);
  }
  if (rtx_mode_of(r) == VOIDmode && r->code == CONST_INT)
    r = make_const_int_in_mode(const_int_value(r), mode);
  if (complement)
    r = build_simplified_unary(NOT, mode, r, mode);
  switch (outer) {
  case AND:
    return and_with_constant(mode, r, outer_const);
  case outer_constant:
    return make_shared_const_int(outer_const);
  case NEG:
    return build_simplified_unary(NEG, mode, r, mode);
  case IOR: case XOR: case PLUS:
    return combine_binary_op(outer, mode, r, make_shared_const_int(outer_const));
  default:
    return r;
  }
}
