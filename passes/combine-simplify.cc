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

/* A scalar integer mode the algebra below holds in (two's complement,
   at most one word wide so its constants are CONST_INTs). */
static bool word_integer_mode_p(machine_mode mode)
{
  return mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64;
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

static bool constant_operand_p(rtx x)
{
  switch (x->code) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST_DOUBLE: case CONST:
  case HIGH: case CONST_VECTOR:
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
  rtx_code code2 = code == MINUS ? PLUS : code;
  rtx v = commutative && constant_operand_p(b) ? simplify_binary_operation(code2, mode, z, b)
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
  /* A truth value less one is the negated opposite truth value. */
  if (op1 == constm1_rtx() && integer_comparison_p(op0))
    return build_simplified_unary(NEG, mode, reversed_comparison(op0, mode), mode);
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
  if ((op0->code == NEG || op0->code == ABS) && extension_of_mode_p(rtx_op(op0, 0), mode))
    return build_simplified_unary(rtx_code_of(op0), mode, rtx_op(rtx_op(op0, 0), 0), mode);
  if (op0->code == SUBREG && subreg_is_lowpart(op0) && subreg_inner(op0)->code == TRUNCATE)
    return subreg_inner(op0);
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
  if (op0->code == SUBREG && subreg_is_lowpart(op0) && subreg_inner(op0)->code == FLOAT_TRUNCATE)
    return subreg_inner(op0);
  return x;
}

/* A store-flag of a value against 0, in the value's own mode, where the
   value is known to be 0 or 1, or 0 or -1. */
static rtx simplify_flag_of_known_value(rtx x, machine_mode mode)
{
  rtx_code code = rtx_code_of(x);
  rtx a = rtx_op(x, 0);
  if ((code != NE && code != EQ) || rtx_op(x, 1) != const0_rtx() || !word_integer_mode_p(mode)
      || rtx_mode_of(a) != mode)
    return x;
  if (known_nonzero(a, mode) == 1)
    return code == NE ? a : build_simplified_binary(XOR, mode, a, const1_rtx());
  if (count_sign_bit_copies(a, mode) == mode_bits(mode))
    return code == NE ? build_simplified_unary(NEG, mode, a, mode)
                      : build_simplified_binary(PLUS, mode, a, const1_rtx());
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

static bool same_value_p(rtx a, rtx b)
{
  return rtx_equal_p(a, b) && !has_side_effects_p(a);
}

/* AND, IOR and XOR by algebra of the operands' shapes. */
static rtx simplify_logical(rtx x, machine_mode mode)
{
  rtx_code code = rtx_code_of(x);
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (!word_integer_mode_p(mode))
    return x;
  /* Two masks of one value: the value under the masks combined. */
  if (op0->code == AND && op1->code == AND && rtx_op(op0, 1)->code == CONST_INT
      && rtx_op(op1, 1)->code == CONST_INT && same_value_p(rtx_op(op0, 0), rtx_op(op1, 0))) {
    rtx k = simplify_binary_operation(code, mode, rtx_op(op0, 1), rtx_op(op1, 1));
    if (k && k->code == CONST_INT)
      return build_simplified_binary(AND, mode, rtx_op(op0, 0), k);
  }
  switch (code) {
  case AND:
    /* A mask that keeps every bit that may be set is not needed, one
       that keeps none of them leaves 0. */
    if (op1->code == CONST_INT && rtx_mode_of(op0) == mode) {
      uint64_t nz = known_nonzero(op0, mode), k = (uint64_t) const_int_value(op1) & mode_mask(mode);
      if ((nz & k) == 0 && !has_side_effects_p(op0))
        return const0_rtx();
      if ((nz & ~k) == 0)
        return op0;
    }
    /* (A ^ B) & A is A & ~B; ~(A ^ B) & A is A & B. */
    if (op0->code == XOR) {
      rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
      if (same_value_p(a, op1))
        return build_simplified_binary(AND, mode, build_simplified_unary(NOT, mode, b, mode), op1);
      if (same_value_p(b, op1))
        return build_simplified_binary(AND, mode, build_simplified_unary(NOT, mode, a, mode), op1);
    }
    if (op0->code == NOT && rtx_op(op0, 0)->code == XOR) {
      rtx a = rtx_op(rtx_op(op0, 0), 0), b = rtx_op(rtx_op(op0, 0), 1);
      if (same_value_p(a, op1))
        return build_simplified_binary(AND, mode, b, op1);
      if (same_value_p(b, op1))
        return build_simplified_binary(AND, mode, a, op1);
    }
    if (op0->code == IOR && (same_value_p(rtx_op(op0, 0), op1) || same_value_p(rtx_op(op0, 1), op1))
        && !has_side_effects_p(op0))
      return op1;
    return x;
  case IOR:
    if (op1->code == CONST_INT && !has_side_effects_p(op0)
        && (known_nonzero(op0, mode) & ~(uint64_t) const_int_value(op1)) == 0)
      return op1;
    if (op0->code == AND && (same_value_p(rtx_op(op0, 0), op1) || same_value_p(rtx_op(op0, 1), op1))
        && !has_side_effects_p(op0))
      return op1;
    /* A rotation written as two shifts. */
    {
      rtx left = op0, right = op1;
      if (left->code == LSHIFTRT) {
        left = op1;
        right = op0;
      }
      if (left->code == ASHIFT && right->code == LSHIFTRT
          && rtx_op(left, 1)->code == CONST_INT && rtx_op(right, 1)->code == CONST_INT
          && rtx_equal_p(rtx_op(left, 0), rtx_op(right, 0))
          && !has_side_effects_p(rtx_op(left, 0))) {
        int64_t n1 = const_int_value(rtx_op(left, 1)), n2 = const_int_value(rtx_op(right, 1));
        if (n1 > 0 && n2 > 0 && n1 + n2 == (int64_t) mode_bits(mode))
          return make_rtx_ee(ROTATE, mode, rtx_op(left, 0), rtx_op(left, 1));
      }
    }
    return x;
  case XOR:
    if ((known_nonzero(op0, mode) & known_nonzero(op1, mode)) == 0)
      return build_simplified_binary(IOR, mode, op0, op1);
    if (op0->code == NOT && op1->code == NOT)
      return build_simplified_binary(XOR, mode, rtx_op(op0, 0), rtx_op(op1, 0));
    if (op0->code == NOT || op1->code == NOT) {
      rtx a = op0->code == NOT ? rtx_op(op0, 0) : op0;
      rtx b = op1->code == NOT ? rtx_op(op1, 0) : op1;
      return build_simplified_unary(NOT, mode, build_simplified_binary(XOR, mode, a, b), mode);
    }
    /* (A & B) ^ B is ~A & B. */
    if (op0->code == AND) {
      rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
      if (same_value_p(b, op1))
        return build_simplified_binary(AND, mode, build_simplified_unary(NOT, mode, a, mode), op1);
      if (same_value_p(a, op1))
        return build_simplified_binary(AND, mode, build_simplified_unary(NOT, mode, b, mode), op1);
    }
    if (op1 == const1_rtx() && integer_comparison_p(op0))
      return reversed_comparison(op0, mode);
    /* The sign bit brought down and flipped: the value is not negative. */
    if (op1 == const1_rtx() && op0->code == LSHIFTRT
        && const_int_of_p(rtx_op(op0, 1), (int64_t) mode_bits(mode) - 1)
        && rtx_mode_of(rtx_op(op0, 0)) == mode)
      return make_rtx_ee(GE, mode, rtx_op(op0, 0), const0_rtx());
    return x;
  default:
    return x;
  }
}

rtx combine_simplify_rtx(rtx x, machine_mode op0_mode, int final_pass, int inside_destination)
{
  (void) final_pass;
  (void) inside_destination;
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  char cls = rtx_class(code);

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
  }

  switch (code) {
  case PLUS: case MINUS: case MULT: case AND: case IOR: case XOR:
  case SMAX: case SMIN: case UMAX: case UMIN:
    if (rtx_op(x, 0)->code == code && word_integer_mode_p(mode)) {
      rtx r = reassociate(x);
      if (r)
        return r;
    }
    break;
  default:
    break;
  }

  switch (code) {
  case CONST:
    if (rtx_op(x, 0)->code == CONST)
      return with_operand0(x, rtx_op(rtx_op(x, 0), 0));
    return x;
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
  case NE: case EQ:
    return simplify_flag_of_known_value(x, mode);
  case AND: case IOR: case XOR:
    return simplify_logical(x, mode);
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
