/* passes/combine-simplify.cc: the combiner's expression simplifier.
   After substitution each rebuilt expression is brought into the forms
   the machine description's patterns are written for: operand order,
   folding, reassociation with constants, and rewrites by algebra of the
   codes PLUS, MINUS, NEG, NOT, UDIV, AND, IOR, XOR, TRUNCATE,
   FLOAT_TRUNCATE, FLOAT, ABS, FFS and VEC_SELECT (a rotation written as
   two shifts among them), and MEM addresses in their compound forms.  The simplifier never changes the expression
   it is given: a rewrite builds new nodes, so a rejected combination
   leaves nothing to undo here. */
#include "passes/combine-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"
#include "base/flag-options.h"
#include "expand/expand.h"

/* A scalar integer mode the algebra below holds in (two's complement,
   at most one word wide so its constants are CONST_INTs). */
static bool word_integer_mode_p(machine_mode mode)
{
  return mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64;
}

static bool floating_mode_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

static bool integer_comparison_p(rtx x)
{
  switch (x->code) {
  case EQ: case NE: case LT: case LE: case GT: case GE:
  case LTU: case LEU: case GTU: case GEU:
    break;
  default:
    return false;
  }
  machine_mode m = rtx_mode_of(rtx_op(x, 0));
  if (m == VOIDmode)
    m = rtx_mode_of(rtx_op(x, 1));
  return word_integer_mode_p(m);
}

/* The comparison P of integer operands reversed, in MODE. */
static rtx reversed_comparison(rtx p, machine_mode mode)
{
  machine_mode m = rtx_mode_of(rtx_op(p, 0));
  if (m == VOIDmode)
    m = rtx_mode_of(rtx_op(p, 1));
  return build_simplified_relational(reverse_condition(rtx_code_of(p)), mode, m,
                                     rtx_op(p, 0), rtx_op(p, 1));
}

static bool const_int_of_p(rtx x, int64_t value)
{
  return x->code == CONST_INT && const_int_value(x) == value;
}

/* X with operand 0 replaced by OP. */
static rtx with_operand0(rtx x, rtx op)
{
  rtx y = copy_rtx_top_level(x);
  rtx_op(y, 0) = op;
  return y;
}

/* The bits of X that may be nonzero, within MODE. */
static uint64_t known_nonzero(rtx x, machine_mode mode)
{
  return nonzero_bits(x, mode) & mode_mask(mode);
}

static bool address_constant_p(rtx x)
{
  switch (x->code) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST: case CONST_DOUBLE:
    return true;
  default:
    return false;
  }
}

/* (CODE (CODE A B) Z) with an associative CODE: B and Z, or A and Z,
   folded together.  Null when neither pair folds. */
static rtx reassociate(rtx x)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  rtx inner = rtx_op(x, 0), z = rtx_op(x, 1);
  rtx a = rtx_op(inner, 0), b = rtx_op(inner, 1);
  bool commutative = rtx_class(code) == 'c';
  rtx_code code2 = code == MINUS ? PLUS : code == DIV ? MULT : code;
  rtx v = commutative && constant_rtx_p(b) ? simplify_binary_operation(code2, mode, z, b)
                                           : simplify_binary_operation(code2, mode, b, z);
  if (v)
    return build_simplified_binary(code, mode, a, v);
  if (commutative) {
    v = simplify_binary_operation(code, mode, a, z);
    if (v)
      return build_simplified_binary(code, mode, b, v);
  }
  return nullptr;
}

/* (ashiftrt (ashift Y N) N) in MODE through the shift simplifier: Y's
   low bits sign-extended from bit width - N - 1. */
static rtx sign_extension_by_shifts(machine_mode mode, rtx y, int n)
{
  rtx s = simplify_constant_shift(nullptr, ASHIFT, mode, y, n);
  if (s->code == CLOBBER)
    return s;
  return simplify_constant_shift(nullptr, ASHIFTRT, mode, s, n);
}

static rtx simplify_plus(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (!word_integer_mode_p(mode))
    return x;
  /* The constant of a sum goes outermost. */
  if (op0->code == PLUS && address_constant_p(rtx_op(op0, 1)))
    return build_simplified_binary(PLUS, mode,
                                   build_simplified_binary(PLUS, mode, rtx_op(op0, 0), op1),
                                   rtx_op(op0, 1));
  /* The sign extension of a bit field: (E ^ K) - K with E the field
     zero-extended, K its sign bit. */
  if (op0->code == XOR && rtx_op(op0, 1)->code == CONST_INT && op1->code == CONST_INT
      && (uint64_t) const_int_value(op1) == -(uint64_t) const_int_value(rtx_op(op0, 1))) {
    int i = log2_of_power_of_two((uint64_t) const_int_value(rtx_op(op0, 1)));
    if (i < 0)
      i = log2_of_power_of_two((uint64_t) const_int_value(op1));
    rtx e = rtx_op(op0, 0);
    unsigned w = mode_bits(mode);
    if (i >= 0 && (unsigned) i + 1 < w) {
      rtx y = nullptr;
      if (e->code == AND && const_int_of_p(rtx_op(e, 1), (int64_t) (((uint64_t) 2 << i) - 1)))
        y = rtx_op(e, 0);
      else if (e->code == ZERO_EXTEND && mode_bits(rtx_mode_of(rtx_op(e, 0))) == (unsigned) i + 1)
        y = rtx_op(e, 0);
      if (y && (rtx_mode_of(y) == mode || e->code == ZERO_EXTEND)) {
        if (rtx_mode_of(y) != mode)
          y = combine_lowpart(mode, y);
        if (y->code != CLOBBER)
          return sign_extension_by_shifts(mode, y, (int) (w - (i + 1)));
      }
    }
  }
  /* A truth value less one is the negated opposite truth value. */
  if (op1 == constm1_rtx() && rtx_class(op0->code) == '<')
    if (rtx r = combiner_reversed_comparison(op0, mode, rtx_op(op0, 0), rtx_op(op0, 1)))
      return build_simplified_unary(NEG, mode, r, mode);
  /* A value of 0 or 1 less one: 0 or -1 by shifts. */
  if (op1 == constm1_rtx() && op0->code != REG
      && !(op0->code == SUBREG && subreg_inner(op0)->code == REG)
      && known_nonzero(op0, mode) == 1) {
    unsigned w = mode_bits(mode);
    rtx r = sign_extension_by_shifts(mode, make_rtx_ee(XOR, mode, op0, const1_rtx()), (int) w - 1);
    if (r->code != CLOBBER)
      return r;
  }
  /* A sum without carries is an inclusive or, kept when that simplifies. */
  if ((known_nonzero(op0, mode) & known_nonzero(op1, mode)) == 0) {
    rtx y = combine_simplify_rtx(build_simplified_binary(IOR, mode, op0, op1), mode, 0, 0);
    if (y->code != IOR && y->code != CLOBBER)
      return y;
  }
  return x;
}

static rtx simplify_minus(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (!word_integer_mode_p(mode))
    return x;
  if (op0 == const1_rtx() && integer_comparison_p(op1))
    return reversed_comparison(op1, mode);
  /* What an alignment mask cleared: the remainder of the alignment. */
  if (op1->code == AND && rtx_op(op1, 1)->code == CONST_INT
      && log2_of_power_of_two(-(uint64_t) const_int_value(rtx_op(op1, 1))) >= 0
      && rtx_equal_p(rtx_op(op1, 0), op0))
    return simplify_and_with_constant(nullptr, mode, op0, ~const_int_value(rtx_op(op1, 1)));
  if (op1->code == PLUS)
    return build_simplified_binary(MINUS, mode,
                                   build_simplified_binary(MINUS, mode, op0, rtx_op(op1, 0)),
                                   rtx_op(op1, 1));
  return x;
}

static rtx simplify_neg(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0);
  /* A negated difference of reals swaps its operands only where the sign
     of a zero result may change. */
  if (floating_mode_p(mode) && flag_unsafe_math_optimizations && op0->code == MINUS)
    return build_simplified_binary(MINUS, mode, rtx_op(op0, 1), rtx_op(op0, 0));
  if (!word_integer_mode_p(mode))
    return x;
  if (op0->code == PLUS && rtx_op(op0, 1) == const1_rtx())
    return make_rtx_e(NOT, mode, rtx_op(op0, 0));
  if (op0->code == NOT)
    return build_simplified_binary(PLUS, mode, rtx_op(op0, 0), const1_rtx());
  if (op0->code == MINUS)
    return build_simplified_binary(MINUS, mode, rtx_op(op0, 1), rtx_op(op0, 0));
  if (op0->code == XOR && rtx_op(op0, 1) == const1_rtx()
      && known_nonzero(rtx_op(op0, 0), mode) == 1)
    return build_simplified_binary(PLUS, mode, rtx_op(op0, 0), constm1_rtx());
  if (op0->code == ASHIFT) {
    rtx v = simplify_unary_operation(NEG, mode, rtx_op(op0, 0), mode);
    if (v)
      return build_simplified_binary(ASHIFT, mode, v, rtx_op(op0, 1));
  }
  /* The negation of 0 or -1 is 0 or 1; of 0 or one bit, 0 or that bit
     copied up from it. */
  rtx t = expand_compound_to_shifts(op0);
  unsigned w = mode_bits(mode);
  if (t->code == ASHIFTRT && const_int_of_p(rtx_op(t, 1), (int64_t) w - 1)
      && rtx_mode_of(t) == mode)
    return simplify_constant_shift(nullptr, LSHIFTRT, mode, rtx_op(t, 0), (int) w - 1);
  if (t->code != REG && !(t->code == SUBREG && subreg_inner(t)->code == REG)
      && rtx_mode_of(t) == mode) {
    int i = log2_of_power_of_two(known_nonzero(t, mode));
    if (i >= 0) {
      rtx s = sign_extension_by_shifts(mode, t, (int) w - 1 - i);
      if (s->code == CLOBBER)
        return x;
      if (s->code == ASHIFTRT && rtx_op(s, 0)->code == ASHIFT && rtx_op(rtx_op(s, 0), 0) == t)
        return x;
      return s;
    }
  }
  return x;
}

static rtx simplify_not(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0);
  if (!word_integer_mode_p(mode))
    return x;
  if (op0->code == PLUS && rtx_op(op0, 1) == constm1_rtx())
    return make_rtx_e(NEG, mode, rtx_op(op0, 0));
  if (op0->code == NEG)
    return make_rtx_ee(PLUS, mode, rtx_op(op0, 0), constm1_rtx());
  if (op0->code == XOR && rtx_op(op0, 1)->code == CONST_INT) {
    rtx v = simplify_unary_operation(NOT, mode, rtx_op(op0, 1), mode);
    if (v)
      return build_simplified_binary(XOR, mode, rtx_op(op0, 0), v);
  }
  if (op0->code == ASHIFT && rtx_op(op0, 0) == const1_rtx())
    return make_rtx_ee(ROTATE, mode, build_simplified_unary(NOT, mode, const1_rtx(), mode),
                       rtx_op(op0, 1));
  /* The same in the low part of a wider shift. */
  if (op0->code == SUBREG && subreg_is_lowpart(op0) && subreg_inner(op0)->code == ASHIFT
      && rtx_op(subreg_inner(op0), 0) == const1_rtx()) {
    rtx sh = subreg_inner(op0);
    machine_mode m = rtx_mode_of(sh);
    if (mode_bytes(mode) < mode_bytes(m) && word_integer_mode_p(m))
      return combine_lowpart(
          mode,
          make_rtx_ee(ROTATE, m, build_simplified_unary(NOT, m, const1_rtx(), m), rtx_op(sh, 1)));
  }
  /* De Morgan: a lone NOT goes first. */
  if (op0->code == IOR || op0->code == AND) {
    rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
    machine_mode am = rtx_mode_of(a) != VOIDmode ? rtx_mode_of(a) : mode;
    machine_mode bm = rtx_mode_of(b) != VOIDmode ? rtx_mode_of(b) : mode;
    rtx a2 = build_simplified_unary(NOT, am, a, am);
    rtx b2 = build_simplified_unary(NOT, bm, b, bm);
    if (b2->code == NOT && a2->code != NOT) {
      rtx t = a2;
      a2 = b2;
      b2 = t;
    }
    return make_rtx_ee(op0->code == IOR ? AND : IOR, mode, a2, b2);
  }
  return x;
}

static rtx simplify_udiv(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (!word_integer_mode_p(mode) || op1->code != CONST_INT)
    return x;
  int i = log2_of_power_of_two((uint64_t) const_int_value(op1) & mode_mask(mode));
  if (i < 0 || (unsigned) i >= mode_bits(mode))
    return x;
  switch (op0->code) {
  case ASHIFT: case LSHIFTRT: case ASHIFTRT: case ROTATE: case ROTATERT:
    return build_simplified_binary(LSHIFTRT, mode, op0, make_shared_const_int(i));
  default:
    return x;
  }
}

static bool extension_of_mode_p(rtx x, machine_mode mode)
{
  return (x->code == SIGN_EXTEND || x->code == ZERO_EXTEND) && rtx_mode_of(rtx_op(x, 0)) == mode;
}

static rtx simplify_truncate(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0);
  if (mode_class(mode) == MODE_CLASS_PARTIAL_INT)
    return x;
  if (extension_of_mode_p(op0, mode))
    return rtx_op(op0, 0);
  /* Only the bits the truncation keeps are needed of the operand. */
  if (mode_bits(mode) <= 64 && mode_class(rtx_mode_of(op0)) == MODE_CLASS_INT) {
    rtx n = narrow_to_mask(op0, rtx_mode_of(op0), mode_mask(mode), nullptr, 0);
    if (n->code != CLOBBER && n != op0) {
      x = with_operand0(x, n);
      op0 = n;
    }
    if (op0->code == SUBREG && subreg_is_lowpart(op0) && rtx_mode_of(subreg_inner(op0)) == mode)
      return subreg_inner(op0);
  }
  /* The low part of a negation is the negation of the low part; of an
     absolute value only for a sign extension (a zero-extended value is
     its own absolute value). */
  if ((op0->code == NEG || (op0->code == ABS && rtx_op(op0, 0)->code == SIGN_EXTEND))
      && extension_of_mode_p(rtx_op(op0, 0), mode))
    return build_simplified_unary(rtx_code_of(op0), mode, rtx_op(rtx_op(op0, 0), 0), mode);
  /* Only a truncation to this very mode stands for the whole: a low part
     of one to another mode is not this value. */
  if (op0->code == SUBREG && subreg_is_lowpart(op0) && subreg_inner(op0)->code == TRUNCATE
      && rtx_mode_of(subreg_inner(op0)) == mode)
    return subreg_inner(op0);
  /* A value that is already its truncation, or a truth value. */
  machine_mode m0 = rtx_mode_of(op0);
  if (m0 != VOIDmode && mode_class(m0) == MODE_CLASS_INT
      && count_sign_bit_copies(op0, m0) >= mode_bits(mode) + 1
      && !(op0->code == LSHIFTRT && rtx_op(op0, 0)->code == MULT))
    return combine_lowpart(mode, op0);
  if (mode_bits(mode) <= 64 && (mode_mask(mode) & 1) != 0
      && (rtx_class(op0->code) == '<'
          || (op0->code == REG && known_register_value(op0)
              && rtx_class(known_register_value(op0)->code) == '<')))
    return combine_lowpart(mode, op0);
  return x;
}

static rtx simplify_float_truncate(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0);
  if (op0->code == FLOAT_EXTEND && rtx_mode_of(rtx_op(op0, 0)) == mode)
    return rtx_op(op0, 0);
  if ((op0->code == NEG || op0->code == ABS) && rtx_op(op0, 0)->code == FLOAT_EXTEND
      && rtx_mode_of(rtx_op(rtx_op(op0, 0), 0)) == mode)
    return build_simplified_unary(rtx_code_of(op0), mode, rtx_op(rtx_op(op0, 0), 0), mode);
  if (op0->code == SUBREG && subreg_is_lowpart(op0) && subreg_inner(op0)->code == FLOAT_TRUNCATE
      && rtx_mode_of(subreg_inner(op0)) == mode)
    return subreg_inner(op0);
  return x;
}

static rtx simplify_abs(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0);
  if (op0->code == NEG && rtx_mode_of(rtx_op(op0, 0)) == mode) {
    x = with_operand0(x, rtx_op(op0, 0));
    op0 = rtx_op(x, 0);
  }
  if (rtx_mode_of(op0) == VOIDmode)
    return x;
  if (op0->code == FFS || op0->code == ABS)
    return op0;
  machine_mode m = rtx_mode_of(op0);
  if (word_integer_mode_p(m) && (known_nonzero(op0, m) & ((uint64_t) 1 << (mode_bits(m) - 1))) == 0)
    return op0;
  if (word_integer_mode_p(mode) && count_sign_bit_copies(op0, mode) == mode_bits(mode))
    return make_rtx_e(NEG, mode, op0);
  return x;
}

static rtx simplify_vec_select(rtx x, machine_mode mode)
{
  rtx sel = rtx_op(x, 1);
  if (sel->code != PARALLEL)
    abort_with_location("combine-simplify", __LINE__, "combine_simplify_rtx");
  if (rtx_vec_length(sel, 0) != 1 || rtx_vec_elt(sel, 0, 0)->code != CONST_INT
      || rtx_op(x, 0)->code != VEC_CONCAT)
    return x;
  int64_t k = const_int_value(rtx_vec_elt(sel, 0, 0));
  if (k < 0)
    return x;
  uint64_t offset = (uint64_t) k * mode_bytes(mode);
  rtx e = rtx_op(x, 0);
  while (rtx_mode_of(e) != mode) {
    if (e->code != VEC_CONCAT)
      return x;
    uint64_t s = mode_bytes(rtx_mode_of(rtx_op(e, 0)));
    if (offset < s)
      e = rtx_op(e, 0);
    else {
      offset -= s;
      e = rtx_op(e, 1);
    }
  }
  return offset == 0 ? e : x;
}

static bool object_p(rtx x)
{
  return rtx_class(x->code) == 'o';
}

static bool object_or_subreg_of_object_p(rtx x)
{
  return object_p(x) || (x->code == SUBREG && object_p(subreg_inner(x)));
}

static bool integral_mode_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT || c == MODE_CLASS_COMPLEX_INT
         || c == MODE_CLASS_VECTOR_INT;
}

/* (ashiftrt (plus (ashift A N) K) N), N the very same CONST_INT and K a
   CONST_INT. */
static bool extended_sum_p(rtx x)
{
  if (x->code != ASHIFTRT || rtx_op(x, 1)->code != CONST_INT)
    return false;
  rtx p = rtx_op(x, 0);
  return p->code == PLUS && rtx_op(p, 1)->code == CONST_INT && rtx_op(p, 0)->code == ASHIFT
         && rtx_op(rtx_op(p, 0), 1) == rtx_op(x, 1);
}

/* A + T, both seen as values of the low WIDTH - COUNT bits of MODE's
   width sign-extended, stays within that field: each has one sign bit
   to spare there. */
static bool narrow_sum_cannot_wrap_p(rtx a, rtx t, machine_mode mode, int count)
{
  unsigned w = mode_bits(mode);
  int64_t tv = const_int_value(t);
  /* T's spare copies: it lies within [-2^(f-2), 2^(f-2)), f the field's
     width. */
  int f = (int) w - count;
  if (f < 2)
    return false;
  int64_t bound = (int64_t) 1 << (f - 2);
  if (tv < -bound || tv >= bound)
    return false;
  return count_sign_bit_copies(a, mode) >= (unsigned) count + 2;
}

/* Before folding: X takes one of two values on a condition found in
   its operands.  Null when nothing was found or kept. */
static rtx simplify_conditional_operands(rtx x, machine_mode mode)
{
  rtx t, f;
  rtx q = split_into_condition(x, &t, &f);
  if (!q)
    return nullptr;
  if (rtx_class(x->code) == '<' && (rtx_class(t->code) == '<' || rtx_class(f->code) == '<'))
    return nullptr;
  rtx r = const0_rtx();
  rtx_code qc = simplify_compare_operands(NE, &q, &r);
  if (qc == NE && rtx_class(q->code) == '<')
    return x;
  t = resimplify_expression(t);
  f = resimplify_expression(f);
  if ((t->code == CLOBBER && rtx_op(t, 0) == const0_rtx())
      || (f->code == CLOBBER && rtx_op(f, 0) == const0_rtx()))
    return nullptr;
  if (!operand_is_general(t, VOIDmode) || !operand_is_general(f, VOIDmode))
    return nullptr;
  /* The opposite condition, NaNs kept unordered. */
  rtx_code rc = opposite_comparison_code_for_operands(qc, q, r, nullptr);
  if (t == const1_rtx() && f == const0_rtx())
    return combine_binary_op(qc, mode, q, r);
  if (t == const0_rtx() && f == const1_rtx() && rc != UNKNOWN)
    return combine_binary_op(rc, mode, q, r);
  if (t->code == CONST_INT && const_int_value(t) == -1 && f == const0_rtx())
    return build_simplified_unary(NEG, mode, combine_binary_op(qc, mode, q, r), mode);
  if (f->code == CONST_INT && const_int_value(f) == -1 && t == const0_rtx() && rc != UNKNOWN)
    return build_simplified_unary(NEG, mode, combine_binary_op(rc, mode, q, r), mode);
  return make_rtx_eee(IF_THEN_ELSE, mode, combine_binary_op(qc, VOIDmode, q, r), t, f);
}

/* The comparison rules: the operands rewritten into the simplest equal
   comparison, and a truth value of one already 0/1 or 0/-1. */
static rtx simplify_comparison_rtx(rtx x, machine_mode mode)
{
  rtx_code code = rtx_code_of(x);
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (op0->code != COMPARE && mode_class(rtx_mode_of(op0)) == MODE_CLASS_CC)
    return x;
  rtx a = op0, b = op1;
  if (op0->code == COMPARE) {
    /* (code (compare X Y) 0) is (code X Y); any other second operand
       leaves the node alone. */
    if (op1 != const0_rtx())
      return x;
    a = rtx_op(op0, 0);
    b = rtx_op(op0, 1);
  }
  rtx_code qc = simplify_compare_operands(code, &a, &b);
  if (mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64 && b == const0_rtx()
      && rtx_mode_of(a) == mode && (qc == NE || qc == EQ)) {
    if (known_nonzero(a, mode) == 1) {
      rtx l = combine_lowpart(mode, expand_compound_to_shifts(a));
      return qc == NE ? l : build_simplified_binary(XOR, mode, l, const1_rtx());
    }
    if (count_sign_bit_copies(a, mode) == mode_bits(mode)) {
      rtx l = combine_lowpart(mode, expand_compound_to_shifts(a));
      return qc == NE ? build_simplified_unary(NEG, mode, l, mode) : add_constant_to_rtx(l, 1);
    }
  }
  if (qc != code)
    return make_rtx_ee(qc, mode, a, b);
  if (a == rtx_op(x, 0) && b == rtx_op(x, 1))
    return x;
  rtx y = copy_rtx_top_level(x);
  rtx_op(y, 0) = a;
  rtx_op(y, 1) = b;
  return y;
}

static rtx simplify_subreg_rtx(rtx x, machine_mode mode, machine_mode op0_mode)
{
  rtx inner = subreg_inner(x);
  if (op0_mode == VOIDmode)
    op0_mode = rtx_mode_of(inner);
  if (op0_mode == VOIDmode)
    return x;
  if (constant_rtx_p(inner) && subreg_byte(x) == lowpart_byte_offset(mode, op0_mode))
    return combine_lowpart(mode, inner);
  if (mode_class(rtx_mode_of(inner)) != MODE_CLASS_CC) {
    if (rtx r = simplify_subreg(mode, inner, op0_mode, subreg_byte(x)))
      return r;
    if (inner->code == MEM && (inner->volatil || address_depends_on_mode_p(mem_address(inner))))
      return make_rtx_e(CLOBBER, mode, const0_rtx());
  }
  return x;
}

static rtx simplify_mult(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (op0->code == PLUS && integral_mode_p(mode)) {
    rtx d = build_simplified_binary(
        PLUS, mode, build_simplified_binary(MULT, mode, rtx_op(op0, 0), op1),
        build_simplified_binary(MULT, mode, rtx_op(op0, 1), copy_rtx(op1)));
    rtx r = distribute_inner_operation(d);
    if (r->code != MULT)
      return r;
    x = r;
    op0 = rtx_op(x, 0);
    op1 = rtx_op(x, 1);
  }
  if (op0->code == DIV && floating_mode_p(mode) && flag_unsafe_math_optimizations)
    if (rtx v = simplify_binary_operation(MULT, mode, rtx_op(op0, 0), op1))
      return build_simplified_binary(DIV, mode, v, rtx_op(op0, 1));
  return x;
}

rtx combine_simplify_rtx(rtx x, machine_mode op0_mode, int final_pass, int inside_destination)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  char cls = rtx_class(code);
  /* The mode operand 0 had matters only once it is a constant without
     one; a caller's mode for another node than X is not taken. */
  if (rtx_length(code) > 0 && rtx_format(code)[0] == 'e' && rtx_op(x, 0)
      && rtx_mode_of(rtx_op(x, 0)) != VOIDmode)
    op0_mode = rtx_mode_of(rtx_op(x, 0));

  /* A complement or negation of a constant operand is folded. */
  if (cls == '2' || cls == 'c' || cls == '<')
    for (int i = 0; i < 2; i++) {
      rtx op = rtx_op(x, i);
      if ((op->code == NOT || op->code == NEG) && rtx_op(op, 0)->code == CONST_INT
          && word_integer_mode_p(rtx_mode_of(op))) {
        rtx v = simplify_unary_operation(rtx_code_of(op), rtx_mode_of(op), rtx_op(op, 0),
                                         rtx_mode_of(op));
        if (v) {
          x = copy_rtx_top_level(x);
          rtx_op(x, i) = v;
        }
      }
    }
  /* Constants last, complex expressions first. */
  if (cls == 'c' && operands_want_swap_p(rtx_op(x, 0), rtx_op(x, 1))) {
    rtx y = copy_rtx_top_level(x);
    rtx_op(y, 0) = rtx_op(x, 1);
    rtx_op(y, 1) = rtx_op(x, 0);
    x = y;
  }

  /* The addition moves out of a sign extension, where the narrow sum
     cannot wrap: the extension of a wrapped sum is not the sum of the
     extensions. */
  if ((code == PLUS || code == MINUS || code == MULT) && extended_sum_p(rtx_op(x, 0))
      && word_integer_mode_p(mode)) {
    rtx e = rtx_op(x, 0);
    rtx n = rtx_op(e, 1), k = rtx_op(rtx_op(e, 0), 1);
    rtx a = rtx_op(rtx_op(rtx_op(e, 0), 0), 0);
    int64_t count = const_int_value(n);
    if (count > 0 && count < (int64_t) mode_bits(mode) && rtx_mode_of(e) == mode)
      if (rtx t = simplify_binary_operation(ASHIFTRT, mode, k, n);
          t && narrow_sum_cannot_wrap_p(a, t, mode, (int) count)) {
        rtx s = sign_extension_by_shifts(mode, a, (int) count);
        if (s->code != CLOBBER) {
          x = copy_rtx_top_level(x);
          rtx_op(x, 0) = build_simplified_binary(PLUS, mode, s, t);
        }
      }
  }

  /* An operand that takes one of two values on a condition. */
  if (((cls == '2' || cls == 'c' || cls == '<')
       && (!object_or_subreg_of_object_p(rtx_op(x, 0))
           || !object_or_subreg_of_object_p(rtx_op(x, 1))))
      || (cls == '1' && !object_or_subreg_of_object_p(rtx_op(x, 0)))) {
    if (rtx r = simplify_conditional_operands(x, mode)) {
      if (r->code == IF_THEN_ELSE || r == x)
        return r;
      x = r;
      code = rtx_code_of(x);
      mode = rtx_mode_of(x);
      cls = rtx_class(code);
      op0_mode = VOIDmode;
    }
  }

  rtx folded = nullptr;
  switch (cls) {
  case '1':
    folded = simplify_unary_operation(code, mode, rtx_op(x, 0), op0_mode);
    break;
  case '2': case 'c':
    folded = simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
    break;
  case '3': case 'b':
    folded = simplify_ternary_operation(code, mode, op0_mode, rtx_op(x, 0), rtx_op(x, 1),
                                        rtx_op(x, 2));
    break;
  case '<': {
    machine_mode m = rtx_mode_of(rtx_op(x, 0));
    if (m == VOIDmode)
      m = rtx_mode_of(rtx_op(x, 1));
    if (m == VOIDmode)
      m = op0_mode;
    if (m != VOIDmode && mode_class(m) != MODE_CLASS_CC)
      folded = simplify_relational_operation(code, m, rtx_op(x, 0), rtx_op(x, 1));
    break;
  }
  default:
    break;
  }
  if (folded) {
    x = folded;
    code = rtx_code_of(x);
    mode = rtx_mode_of(x);
    op0_mode = VOIDmode;
  }

  if (code == PLUS || code == MINUS || code == AND || code == IOR || code == XOR) {
    rtx d = distribute_inner_operation(x);
    if (d != x) {
      x = d;
      code = rtx_code_of(x);
      mode = rtx_mode_of(x);
      op0_mode = VOIDmode;
    }
  }

  switch (code) {
  case PLUS:
  case MINUS:
  case MULT:
  case DIV:
  case AND:
  case IOR:
  case XOR:
  case SMAX: case SMIN: case UMAX: case UMIN:
    /* Reals reassociate only where their rounding may change. */
    if (rtx_op(x, 0)->code == code
        && ((word_integer_mode_p(mode) && code != DIV)
            || (floating_mode_p(mode) && flag_unsafe_math_optimizations))) {
      rtx r = reassociate(x);
      if (r)
        return r;
    }
    break;
  default:
    break;
  }

  switch (code) {
  case SET: return simplify_set_pattern(x);
  case CONST:
    if (rtx_op(x, 0)->code == CONST)
      return with_operand0(x, rtx_op(rtx_op(x, 0), 0));
    return x;
  case SUBREG: return simplify_subreg_rtx(x, mode, op0_mode);
  case IF_THEN_ELSE: return simplify_conditional_value(x);
  case MEM: {
    /* Shifts by constants inside an address are multiplications. */
    rtx a = rebuild_compound_operation(mem_address(x), MEM);
    return a == mem_address(x) ? x : mem_with_equiv_address_unchecked(x, a);
  }
  case PLUS:
    return simplify_plus(x, mode);
  case MINUS:
    return simplify_minus(x, mode);
  case NEG:
    return simplify_neg(x, mode);
  case NOT:
    return simplify_not(x, mode);
  case MULT: return simplify_mult(x, mode);
  case UDIV:
    return simplify_udiv(x, mode);
  case TRUNCATE:
    return simplify_truncate(x, mode);
  case FLOAT_TRUNCATE:
    return simplify_float_truncate(x, mode);
  case FLOAT:
    if (rtx_op(x, 0)->code == SIGN_EXTEND)
      return with_operand0(x, rtx_op(rtx_op(x, 0), 0));
    return x;
  case ABS:
    return simplify_abs(x, mode);
  case FFS:
    if (rtx_op(x, 0)->code == SIGN_EXTEND || rtx_op(x, 0)->code == ZERO_EXTEND)
      return with_operand0(x, rtx_op(rtx_op(x, 0), 0));
    return x;
  case VEC_SELECT:
    return simplify_vec_select(x, mode);
  case ASHIFT:
  case ROTATE:
  case ASHIFTRT:
  case LSHIFTRT:
  case ROTATERT:
    if (rtx_op(x, 1)->code == CONST_INT && word_integer_mode_p(mode)) {
      int64_t count = const_int_value(rtx_op(x, 1));
      /* A count outside the width is never folded. */
      if (count < 0 || count >= (int64_t) mode_bits(mode))
        return x;
      return simplify_constant_shift(x, code, mode, rtx_op(x, 0), (int) count);
    }
    return x;
  case SIGN_EXTEND:
  case ZERO_EXTEND:
  case SIGN_EXTRACT:
  case ZERO_EXTRACT: return inside_destination ? x : expand_compound_to_shifts(x);
  case NE:
  case EQ:
  case GE:
  case GT:
  case LE:
  case LT:
  case GEU:
  case GTU:
  case LEU:
  case LTU:
  case UNORDERED:
  case ORDERED:
  case UNEQ:
  case UNGE:
  case UNGT:
  case UNLE:
  case UNLT:
  case LTGT: return simplify_comparison_rtx(x, mode);
  case AND:
  case IOR:
  case XOR: return simplify_logical(x, final_pass);
  default:
    return x;
  }
}

/* X simplified until its code stays, at most four times. */
rtx combine_resimplify(rtx x, machine_mode op0_mode, int inside_destination)
{
  for (int pass = 0; pass < 4; pass++) {
    rtx_code code = rtx_code_of(x);
    if (code == CONST_INT || code == REG || code == CLOBBER)
      break;
    x = combine_simplify_rtx(x, op0_mode, pass == 3, inside_destination);
    if (rtx_code_of(x) == code)
      break;
    op0_mode = VOIDmode;
  }
  return x;
}
