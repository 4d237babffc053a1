/* passes/combine-shift.cc: the combiner's shift simplifier and its
   general builders.  simplify_constant_shift folds a shift or rotate by a
   constant into the simplest equal form: nested shifts merge, a shift of
   a logical operation with a constant moves the operation outside, where
   it merges with others (merge_outer_operation); combine_lowpart takes a
   value in a narrower mode and combine_binary_op builds a simplified
   two-operand expression; no_op_move_code gives the recogniser wrapper
   the code of a merge left as a copy of a location to itself.  A value
   that cannot be built is the failure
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

int no_op_move_code(rtx pattern, int code, int *clobbers)
{
  /* Of one mode on both sides: a copy of a part into the whole is no
     copy of the location to itself. */
  if (code >= 0 || pattern->code != SET || !set_is_no_op_p(pattern)
      || rtx_mode_of(set_src(pattern)) != rtx_mode_of(set_dest(pattern)))
    return code;
  *clobbers = 0;
  return INT32_MAX;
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

/* The right shifts and the rotate work in the result's mode; a left
   shift may work in a wider mode, whose low part is the result. */
static machine_mode shift_mode_for(rtx_code code, machine_mode result_mode,
                                   machine_mode working_mode)
{
  return code == ASHIFTRT || code == LSHIFTRT || code == ROTATE ? result_mode : working_mode;
}

static bool right_shift_p(rtx_code code)
{
  return code == ASHIFTRT || code == LSHIFTRT;
}

/* Brings a count N of CODE in a mode of W bits into the width: an
   arithmetic shift saturates, a rotate wraps and any other shift shifts
   everything out (*VAROP becomes 0).  False when nothing is left to
   shift. */
static bool clamp_count(rtx_code code, unsigned w, int *n, rtx *varop)
{
  if ((unsigned) *n <= w - 1)
    return *n != 0;
  if (code == ASHIFTRT)
    *n = (int) w - 1;
  else if (code == ROTATE)
    *n %= (int) w;
  else {
    *varop = const0_rtx();
    *n = 0;
  }
  return *n != 0;
}

/* How deep simplify_constant_shift may call itself (through the
   simplifiers it calls too); deeper shifts are built as they stand. */
constexpr int shift_depth_limit = 24;
static int shift_depth;

static rtx plain_shift(rtx x, rtx_code code, machine_mode mode, rtx varop, int count)
{
  return x ? x : make_rtx_ee(code, mode, varop, make_shared_const_int(count));
}

/* The high part of a value in memory of MODE at the address of MEM,
   shifted right by N with CODE, as a narrower load extended, or null.
   The load is in memory MEM's mode when SAME_MODE is set. */
static rtx high_part_load(rtx_code code, machine_mode mode, rtx mem, int n, bool same_mode)
{
  if (!right_shift_p(code) || mem->code != MEM || mem->volatil
      || address_depends_on_mode_p(mem_address(mem)) || n % 8 != 0)
    return nullptr;
  machine_mode t = mode_of_exact_size(mode_bits(mode) - (unsigned) n, MODE_CLASS_INT, 0);
  if (t == VOIDmode || t == BLKmode || (same_mode && t != rtx_mode_of(mem)))
    return nullptr;
  return make_rtx_e(code == ASHIFTRT ? SIGN_EXTEND : ZERO_EXTEND, mode,
                    mem_at_offset(mem, t, n / 8, 0, 1));
}

static rtx simplify_shift_1(rtx x, rtx_code code, machine_mode mode, rtx varop, int count);

rtx simplify_constant_shift(rtx x, rtx_code code, machine_mode mode, rtx varop, int count)
{
  unsigned w = mode_bits(mode);
  if (count < 0 || (unsigned) count >= w || w > 64 || mode_class(mode) != MODE_CLASS_INT
      || shift_depth >= shift_depth_limit)
    return plain_shift(x, code, mode, varop, count);
  shift_depth++;
  rtx r = simplify_shift_1(x, code, mode, varop, count);
  shift_depth--;
  return r;
}

/* The working of simplify_constant_shift: VAROP is rewritten while the
   shift of it keeps its value, in MODE (R) or, for a left shift, in the
   working mode M, which a low-part SUBREG may widen.  Bitwise operations
   and sums with constants move outside as the pending outer operation. */
static rtx simplify_shift_1(rtx x, rtx_code code, machine_mode mode, rtx varop, int count)
{
  const rtx_code first_code = code;
  const rtx first_varop = varop;
  unsigned w = mode_bits(mode);
  machine_mode working = mode;
  rtx_code outer = UNKNOWN;
  int64_t outer_const = 0;
  bool complement = false;
  int n = count;
  for (int rounds = 0; n != 0 && rounds < 64; rounds++) {
    if (varop->code == CLOBBER)
      return varop;
    if (complement)
      break;
    if (code == ROTATERT) {
      code = ROTATE;
      n = (int) w - n;
    }
    machine_mode sm = shift_mode_for(code, mode, working);
    unsigned ws = mode_bits(sm);
    if (!clamp_count(code, ws, &n, &varop))
      break;
    if (code == ASHIFTRT) {
      unsigned copies = count_sign_bit_copies(varop, sm);
      if (copies == ws) {
        n = 0;
        break;
      }
      if ((unsigned) n + copies >= ws)
        n = (int) ws - 1;
      if (ws <= 64 && !((nonzero_bits(varop, sm) >> (ws - 1)) & 1))
        code = LSHIFTRT;
    }
    machine_mode vm = rtx_mode_of(varop);
    if (vm == VOIDmode)
      break;
    unsigned wv = mode_bits(vm);
    rtx_code vc = rtx_code_of(varop);
    bool again = false;
    switch (vc) {
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case SIGN_EXTRACT:
    case ZERO_EXTRACT: {
      /* As shifts, the extension's shifts merge with this one. */
      rtx e = expand_compound_to_shifts(varop);
      if (e != varop) {
        varop = e;
        again = true;
      }
      break;
    }
    case MEM:
      /* The high part of a value in memory is a narrower load of it. */
      if (vm == sm && vm == working)
        if (rtx load = high_part_load(code, vm, varop, n, false)) {
          varop = load;
          n = 0;
          again = true;
        }
      break;
    case USE: {
      /* An object seen in a wider mode than its own (a field reaching
         beyond it): its high part, when a mode of that many bits exists,
         is a load of just the wanted bytes. */
      if (vm == sm && vm == working)
        if (rtx load = high_part_load(code, vm, rtx_op(varop, 0), n, true)) {
          varop = load;
          n = 0;
          again = true;
        }
      break;
    }
    case SUBREG: {
      /* The low part of a wider value in as many words: the shift works
         on the whole value (a left shift in its mode). */
      rtx inner = subreg_inner(varop);
      machine_mode im = rtx_mode_of(inner);
      if (subreg_is_lowpart(varop) && mode_class(im) == MODE_CLASS_INT
          && mode_bytes(im) > mode_bytes(vm)
          && (mode_bytes(im) + 7) / 8 == (mode_bytes(mode) + 7) / 8) {
        varop = inner;
        if (mode_bytes(im) > mode_bytes(working))
          working = im;
        again = true;
      }
      break;
    }
    case MULT: case UDIV: {
      rtx k = rtx_op(varop, 1);
      if (k->code != CONST_INT)
        break;
      int l = log2_of_power_of_two((uint64_t) const_int_value(k) & mode_mask(vm));
      if (l <= 0 || (unsigned) l >= wv)
        break;
      varop = combine_binary_op(vc == MULT ? ASHIFT : LSHIFTRT, vm, rtx_op(varop, 0),
                                make_shared_const_int(l));
      again = true;
      break;
    }
    case ASHIFT: case ASHIFTRT: case LSHIFTRT: case ROTATE: {
      rtx inner = rtx_op(varop, 0), k = rtx_op(varop, 1);
      if (vc == ASHIFTRT && code == LSHIFTRT && (unsigned) n == w - 1 && vm == mode) {
        /* Only the sign bit survives, which the inner shift keeps. */
        varop = inner;
        again = true;
        break;
      }
      if (k->code != CONST_INT) {
        /* Two shifts of one kind commute: a constant shifted first
           folds. */
        if (vc == code && vm == sm && vm == working)
          if (rtx t = simplify_binary_operation(code, vm, inner, make_shared_const_int(n))) {
            varop = make_rtx_ee(code, vm, t, k);
            n = 0;
            again = true;
          }
        break;
      }
      if (const_int_value(k) < 0 || (uint64_t) const_int_value(k) >= wv || w > 64
          || mode_bits(working) > 64)
        break;
      int c = (int) const_int_value(k);
      if (code == ASHIFT && vc == ASHIFTRT && wv < w && (unsigned) n == w - wv) {
        /* A narrow value's arithmetic shift moved to the top of the
           mode: the left shift first, the sign spreading after it. */
        rtx wide = combine_lowpart(mode, inner);
        if (wide->code == CLOBBER)
          break;
        uint64_t low = c == 0 ? 0 : ((uint64_t) 1 << c) - 1;
        rtx masked =
            simplify_and_with_constant(nullptr, mode, wide, (int64_t) (mode_mask(working) & ~low));
        varop = simplify_constant_shift(nullptr, ASHIFT, mode, masked, n);
        n = c;
        code = ASHIFTRT;
        again = true;
        break;
      }
      if (code == ASHIFTRT && vc == ASHIFT && vm == sm
          && count_sign_bit_copies(inner, sm) > (unsigned) c) {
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
        if (vm != mode && code != ASHIFT)
          break;
        varop = inner;
        n += c;
        again = true;
        break;
      }
      if (code == ASHIFTRT || (code == ROTATE && vc == ASHIFTRT)
          || (vm != mode && (vc != ASHIFT || code == ROTATE)))
        break;
      /* What the inner shift leaves, shifted like the outer one, is the
         mask of the single shift that replaces them. */
      rtx mask = simplify_binary_operation(
          code, mode,
          make_const_int_in_mode((int64_t) (nonzero_bits(varop, vm) & mode_mask(mode)), mode),
          make_shared_const_int(n));
      if (!mask || mask->code != CONST_INT
          || !merge_outer_operation(&outer, &outer_const, AND, const_int_value(mask), mode,
                                    &complement))
        break;
      bool same_way = right_shift_p(code) == right_shift_p(vc);
      int s = same_way ? n + c : n - c;
      if (s > 0) {
        if ((vc == ROTATE && code == ASHIFT) || (vc == ASHIFTRT && code == LSHIFTRT))
          code = vc;
        n = s;
      } else if (s < 0) {
        code = vc;
        n = -s;
      } else
        n = 0;
      varop = inner;
      again = true;
      break;
    }
    case NOT:
      varop = make_rtx_ee(XOR, vm, rtx_op(varop, 0), constm1_rtx());
      again = true;
      break;
    case IOR: case AND: case XOR: {
      rtx a = rtx_op(varop, 0), k = rtx_op(varop, 1);
      if (vc == IOR && right_shift_p(code) && (unsigned) n == wv - 1 && vm == sm && a->code == PLUS
          && rtx_op(a, 1) == constm1_rtx() && rtx_equal_p(rtx_op(a, 0), k)) {
        /* (X - 1) | X has its sign bit set exactly when X <= 0. */
        varop = make_rtx_ee(LE, vm, k, const0_rtx());
        if (code == ASHIFTRT)
          varop = make_rtx_e(NEG, vm, varop);
        n = 0;
        again = true;
        break;
      }
      if (k->code == CONST_INT) {
        /* The shift is of the low part: the constant's too. */
        rtx t = simplify_binary_operation(
            code, mode, make_const_int_in_mode(const_int_value(k), mode), make_shared_const_int(n));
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
      rtx sa = simplify_constant_shift(nullptr, code, sm, a, n);
      rtx sk = simplify_constant_shift(nullptr, code, sm, k, n);
      if (sa->code == CLOBBER || sk->code == CLOBBER)
        break;
      varop = distribute_inner_operation(combine_binary_op(vc, sm, sa, sk));
      n = 0;
      break;
    }
    case NEG:
      if (code == LSHIFTRT && (unsigned) n == w - 1 && nonzero_bits(rtx_op(varop, 0), vm) == 1) {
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
          && nonzero_bits(a, vm) == 1
          && merge_outer_operation(&outer, &outer_const, XOR, 1, mode, &complement)) {
        /* A - 1 for A of 0 or 1 has NOT A as its sign bit. */
        varop = a;
        n = 0;
        again = true;
        break;
      }
      if (right_shift_p(code) && n <= 63) {
        /* An addend whose bits all shift out and meet none of the other
           operand's adds no carry: it is dropped. */
        uint64_t za = nonzero_bits(a, vm), zk = nonzero_bits(k, vm);
        if ((zk >> n) == 0 && (za & zk) == 0) {
          varop = a;
          again = true;
          break;
        }
        if ((za >> n) == 0 && (za & zk) == 0 && w <= 64) {
          varop = k;
          again = true;
          break;
        }
      }
      if (code == ASHIFT && k->code == CONST_INT) {
        rtx t = simplify_binary_operation(ASHIFT, mode,
                                          make_const_int_in_mode(const_int_value(k), mode),
                                          make_shared_const_int(n));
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
      if (right_shift_p(code) && (unsigned) n == wv - 1 && vm == sm && a->code == ASHIFTRT
          && rtx_op(a, 1)->code == CONST_INT && const_int_value(rtx_op(a, 1)) == n
          && rtx_equal_p(rtx_op(a, 0), b)) {
        /* (X >> (w - 1)) - X has its sign bit set exactly when X > 0. */
        varop = make_rtx_ee(GT, vm, b, const0_rtx());
        if (code == ASHIFTRT)
          varop = make_rtx_e(NEG, vm, varop);
        n = 0;
        again = true;
      }
      break;
    }
    case TRUNCATE: {
      /* A truncated right shift whose value has only zeros above the
         narrow mode: the two right shifts add up. */
      rtx t = rtx_op(varop, 0);
      if (code != LSHIFTRT || vm != sm || t->code != LSHIFTRT || rtx_op(t, 1)->code != CONST_INT)
        break;
      machine_mode tm = rtx_mode_of(t);
      int64_t c = const_int_value(rtx_op(t, 1));
      if (c < (int64_t) mode_bits(tm) - (int64_t) wv || c + n >= (int64_t) mode_bits(tm))
        break;
      varop = make_rtx_e(TRUNCATE, vm,
                         make_rtx_ee(LSHIFTRT, tm, rtx_op(t, 0), make_shared_const_int(c + n)));
      n = 0;
      again = true;
      break;
    }
    default:
      /* An (eq A 0) is 0 or 1: shifted by the width less one it is 0,
         which is left to the constant folding of the plain shift. */
      break;
    }
    if (!again)
      break;
  }

  /* A low part looked through for nothing: the narrow shift is the
     simpler one. */
  if (first_varop->code == SUBREG && varop == subreg_inner(first_varop) && n == count
      && code == first_code && outer == UNKNOWN && !complement)
    return plain_shift(x, code, mode, first_varop, count);
  machine_mode sm = shift_mode_for(code, mode, working);
  if (n != 0)
    clamp_count(code, mode_bits(sm), &n, &varop);
  rtx count_rtx = x && (rtx_class(x->code) == '2') && rtx_op(x, 1)->code == CONST_INT
                          && const_int_value(rtx_op(x, 1)) == n
                      ? rtx_op(x, 1)
                      : make_shared_const_int(n);
  if (x && rtx_op(x, 0)->code == SUBREG && rtx_mode_of(rtx_op(x, 0)) == sm
      && subreg_inner(rtx_op(x, 0)) == varop)
    varop = rtx_op(x, 0);
  else if (rtx_mode_of(varop) != sm && rtx_mode_of(varop) != VOIDmode) {
    varop = combine_lowpart(sm, varop);
    if (varop->code == CLOBBER)
      return x ? x : varop;
  }
  rtx r;
  if (n == 0)
    r = varop;
  else {
    r = simplify_binary_operation(code, sm, varop, count_rtx);
    if (!r)
      r = make_rtx_ee(code, sm, varop, count_rtx);
    else if (outer != UNKNOWN && r->code == code && rtx_op(r, 1)->code == CONST_INT)
      r = simplify_constant_shift(r, code, sm, rtx_op(r, 0), (int) const_int_value(rtx_op(r, 1)));
  }
  if (rtx_mode_of(r) == VOIDmode && r->code == CONST_INT)
    r = make_const_int_in_mode(const_int_value(r), sm);
  if (first_code == LSHIFTRT && sm != mode)
    r = simplify_and_with_constant(nullptr, sm, r, (int64_t) (mode_mask(mode) >> count));
  if (sm != mode) {
    r = combine_lowpart(mode, r);
    if (r->code == CLOBBER)
      return x ? x : r;
  }
  if (complement)
    r = build_simplified_unary(NOT, mode, r, mode);
  switch (outer) {
  case AND:
    return simplify_and_with_constant(nullptr, mode, r,
                                      sign_extend_from((uint64_t) outer_const, mode));
  case outer_constant: return make_shared_const_int(sign_extend_from((uint64_t) outer_const, mode));
  case NEG:
    return build_simplified_unary(NEG, mode, r, mode);
  case IOR: case XOR: case PLUS:
    return combine_binary_op(outer, mode, r,
                             make_shared_const_int(sign_extend_from((uint64_t) outer_const, mode)));
  default:
    return r;
  }
}
