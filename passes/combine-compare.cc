/* passes/combine-compare.cc: the combiner's comparison simplifier.  A
   comparison code and its two operands are rewritten into the simplest
   equal comparison: against zero where possible, then an equality, then
   a smaller constant; an operation on the compared value whose inverse
   the constant can absorb moves into the constant.  Each rewrite keeps
   the truth value for every value of the operands; inputs where a
   rewrite would not are left as they are. */
#include "passes/combine-internal.h"
#include "base/base.h"

static bool equality_code_p(rtx_code code)
{
  return code == EQ || code == NE;
}

static bool unsigned_code_p(rtx_code code)
{
  return code == GEU || code == GTU || code == LEU || code == LTU;
}

static int64_t sign_extend_from_width(uint64_t value, unsigned w)
{
  if (w == 0 || w >= 64)
    return (int64_t) value;
  uint64_t m = ((uint64_t) 1 << w) - 1;
  value &= m;
  if ((value >> (w - 1)) & 1)
    value |= ~m;
  return (int64_t) value;
}

rtx_code combiner_reversed_code(rtx comparison)
{
  rtx_code r = opposite_comparison_code(comparison, nullptr);
  if (r != UNKNOWN)
    return r;
  rtx op0 = rtx_op(comparison, 0);
  if (mode_class(rtx_mode_of(op0)) == MODE_CLASS_CC && op0->code == REG)
    if (rtx v = known_register_value(op0))
      if (v->code == COMPARE)
        return opposite_comparison_code_for_operands(rtx_code_of(comparison), rtx_op(v, 0),
                                                     rtx_op(v, 1), nullptr);
  return UNKNOWN;
}

rtx combiner_reversed_comparison(rtx comparison, machine_mode mode, rtx op0, rtx op1)
{
  rtx_code r = combiner_reversed_code(comparison);
  if (r == UNKNOWN)
    return nullptr;
  return combine_binary_op(r, mode, op0, op1);
}

/* A constant folded from a rewrite, or null when it did not fold to a
   CONST_INT. */
static rtx folded_constant(rtx_code code, machine_mode mode, rtx a, rtx b)
{
  rtx r = simplify_binary_operation(code, mode, a, b);
  return r && r->code == CONST_INT ? r : nullptr;
}

rtx_code simplify_compare_operands(rtx_code code, rtx *pop0, rtx *pop1)
{
  rtx op0 = *pop0, op1 = *pop1;

  /* The same operation on both sides that the comparison sees through. */
  while ((op0->code == NOT && op1->code == NOT)
         || (op0->code == NEG && op1->code == NEG && equality_code_p(code))) {
    if (rtx_mode_of(op0) != rtx_mode_of(op1))
      break;
    op0 = rtx_op(op0, 0);
    op1 = rtx_op(op1, 0);
    code = swap_condition(code);
  }

  if (operands_want_swap_p(op0, op1)) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
    code = swap_condition(code);
  }

  for (int rounds = 0; op1->code == CONST_INT && rounds < 64; rounds++) {
    machine_mode mode = rtx_mode_of(op0);
    if (mode_class(mode) != MODE_CLASS_INT)
      break;
    unsigned w = mode_bits(mode);
    if (w == 0 || w > 64)
      break;
    uint64_t mask = mode_mask(mode);
    uint64_t sign = (uint64_t) 1 << (w - 1);
    int64_t k = sign_extend_from_width((uint64_t) const_int_value(op1), w);
    op1 = make_shared_const_int(k);
    uint64_t nz = nonzero_bits(op0, mode);

    /* A value that is 0 or a single bit K: against K is against 0.  Not
       GE or LT of the 64-bit sign bit, which is negative. */
    if (k != 0
        && (code == EQ || code == NE || code == GE || code == GEU || code == LT || code == LTU)
        && log2_of_power_of_two((uint64_t) k) >= 0 && nz == (uint64_t) k
        && !((code == GE || code == LT) && k < 0)) {
      code = (code == EQ || code == GE || code == GEU) ? NE : EQ;
      op1 = const0_rtx();
      continue;
    }
    /* A value that is 0 or -1 against -1. */
    if (k == -1
        && (code == EQ || code == NE || code == GT || code == LE || code == GEU || code == LTU)
        && count_sign_bit_copies(op0, mode) == w) {
      code = (code == EQ || code == LE || code == GEU) ? NE : EQ;
      op1 = const0_rtx();
      continue;
    }

    /* The canonical codes: the smaller constant, or zero. */
    switch (code) {
    case LT:
      if (k > 0) {
        code = LE;
        k--;
        op1 = make_shared_const_int(k);
      }
      break;
    case GE:
      if (k > 0) {
        code = GT;
        k--;
        op1 = make_shared_const_int(k);
      }
      break;
    case LTU:
      if ((uint64_t) k == sign) {
        code = GE;
        k = 0;
        op1 = const0_rtx();
      } else if (k > 0) {
        code = LEU;
        k--;
        op1 = make_shared_const_int(k);
      }
      break;
    case GEU:
      if ((uint64_t) k == sign) {
        code = LT;
        k = 0;
        op1 = const0_rtx();
      } else if (k > 1) {
        code = GTU;
        k--;
        op1 = make_shared_const_int(k);
      }
      break;
    default:
      break;
    }
    switch (code) {
    case LE:
      if (k < 0) {
        code = LT;
        k++;
        op1 = make_shared_const_int(k);
      } else if (k == 0 && !(nz & sign))
        code = EQ;
      break;
    case GT:
      if (k < 0) {
        code = GE;
        k++;
        op1 = make_shared_const_int(k);
      } else if (k == 0 && !(nz & sign))
        code = NE;
      break;
    case LEU:
      if (k == 0)
        code = EQ;
      else if ((uint64_t) k == sign - 1) {
        code = GE;
        k = 0;
        op1 = const0_rtx();
      }
      break;
    case GTU:
      if (k == 0)
        code = NE;
      else if ((uint64_t) k == sign - 1) {
        code = LT;
        k = 0;
        op1 = const0_rtx();
      }
      break;
    default:
      break;
    }

    bool equality = equality_code_p(code);
    bool sign_test = (code == LT || code == GE) && k == 0;
    rtx a = rtx_length(op0->code) >= 1 && rtx_format(op0->code)[0] == 'e' ? rtx_op(op0, 0) : nullptr;
    rtx b = rtx_length(op0->code) >= 2 && rtx_format(op0->code)[1] == 'e' ? rtx_op(op0, 1) : nullptr;
    switch (op0->code) {
    case NOT:
      if (equality) {
        if (rtx c = simplify_unary_operation(NOT, mode, op1, mode)) {
          if (c->code == CONST_INT) {
            op0 = a;
            op1 = c;
            continue;
          }
        }
      } else if (sign_test) {
        op0 = a;
        code = code == GE ? LT : GE;
        continue;
      }
      break;
    case NEG:
      if (equality) {
        if (rtx c = simplify_unary_operation(NEG, mode, op1, mode)) {
          if (c->code == CONST_INT) {
            op0 = a;
            op1 = c;
            continue;
          }
        }
      }
      break;
    case PLUS:
      if (equality && b->code == CONST_INT)
        if (rtx c = folded_constant(MINUS, mode, op1, b)) {
          op0 = a;
          op1 = c;
          continue;
        }
      break;
    case MINUS:
      if (equality && b->code == CONST_INT)
        if (rtx c = folded_constant(PLUS, mode, b, op1)) {
          op0 = a;
          op1 = c;
          continue;
        }
      if (equality && a->code == CONST_INT)
        if (rtx c = folded_constant(MINUS, mode, a, op1)) {
          op0 = b;
          op1 = c;
          continue;
        }
      break;
    case XOR:
      if (equality && b->code == CONST_INT)
        if (rtx c = folded_constant(XOR, mode, b, op1)) {
          op0 = a;
          op1 = c;
          continue;
        }
      break;
    case ZERO_EXTEND: {
      machine_mode am = rtx_mode_of(a);
      if ((equality || unsigned_code_p(code)) && mode_class(am) == MODE_CLASS_INT
          && mode_bits(am) <= 64 && (uint64_t) k < mode_mask(am)) {
        op0 = a;
        continue;
      }
      break;
    }
    case SIGN_EXTEND: {
      machine_mode am = rtx_mode_of(a);
      unsigned aw = mode_bits(am);
      if (!unsigned_code_p(code) && mode_class(am) == MODE_CLASS_INT && aw >= 1 && aw <= 64
          && (uint64_t) k < ((uint64_t) 1 << (aw - 1))) {
        op0 = a;
        continue;
      }
      break;
    }
    case AND:
      /* Only the sign bit tested: a sign test. */
      if (equality && k == 0 && b->code == CONST_INT
          && ((uint64_t) const_int_value(b) & mask) == sign) {
        op0 = a;
        code = code == EQ ? GE : LT;
        continue;
      }
      break;
    case ASHIFT:
      if (b->code == CONST_INT && const_int_value(b) >= 0) {
        int c = (int) const_int_value(b);
        int e = equality ? 0 : 1;
        /* The shifted value keeps all its bits, and K has no bits the
           shift clears: compare before the shift.  Only for equality and
           unsigned codes (a signed order sees the same sign either way
           only when the count is 0). */
        if (c + e <= 63 && (unsigned) c < w && (equality || unsigned_code_p(code) || c == 0)
            && ((uint64_t) k & mask & (((uint64_t) 1 << c) - 1)) == 0
            && (nonzero_bits(a, mode) & ~(mask >> (c + e))) == 0) {
          op1 = make_shared_const_int(sign_extend_from_width(((uint64_t) k & mask) >> c, w));
          op0 = a;
          continue;
        }
        if (sign_test && (unsigned) c < w) {
          op0 = combine_binary_op(AND, mode, a,
                                  make_shared_const_int(sign_extend_from_width(
                                      (uint64_t) 1 << (w - 1 - c), w)));
          code = code == LT ? NE : EQ;
          continue;
        }
      }
      break;
    case LSHIFTRT:
      if (b->code == CONST_INT && const_int_value(b) >= 1 && (uint64_t) const_int_value(b) < w) {
        int c = (int) const_int_value(b);
        /* The low bits shifted out are zero and K shifted back fits. */
        if ((nonzero_bits(a, mode) & (((uint64_t) 1 << c) - 1)) == 0
            && ((uint64_t) k & mask) <= (mask >> c) && k >= 0) {
          if (!equality)
            code = unsigned_condition(code);
          op1 = make_shared_const_int(sign_extend_from_width((uint64_t) k << c, w));
          op0 = a;
          continue;
        }
        /* The sign bit alone against 0. */
        if (k == 0 && (unsigned) c == w - 1
            && (code == EQ || code == NE || code == GT || code == LE)) {
          op0 = a;
          code = (code == NE || code == GT) ? LT : GE;
          continue;
        }
      }
      break;
    default:
      break;
    }
    break;
  }
  *pop0 = op0;
  *pop1 = op1;
  return code;
}
