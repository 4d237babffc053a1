/* passes/combine-compare.cc: the combiner's comparison simplifier.  A
   comparison code and its two operands are rewritten into the simplest
   equal comparison: against zero where possible, then an equality, then
   a smaller constant; an operation on the compared value whose inverse
   the constant can absorb moves into the constant.  Each rewrite keeps
   the truth value for every value of the operands; inputs where a
   rewrite would not are left as they are. */
#include "passes/combine-internal.h"
#include "base/base.h"
#include "expand/expand.h"
#include "tree/tree.h"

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

/* A paradoxical SUBREG of a register in a mode at most 64 bits wide. */
static rtx paradoxical_register(rtx x)
{
  if (x->code != SUBREG || subreg_inner(x)->code != REG || subreg_byte(x) != 0)
    return nullptr;
  machine_mode im = rtx_mode_of(subreg_inner(x));
  if (mode_bytes(im) >= mode_bytes(rtx_mode_of(x)) || mode_bits(im) > 64
      || mode_class(im) != MODE_CLASS_INT)
    return nullptr;
  return subreg_inner(x);
}

/* (ashiftrt (ashift (subreg R) N) N) with both counts CONST_INTs of one
   value: the sign extension of R; R, else null. */
static rtx extended_register(rtx x, int64_t *count)
{
  if (x->code != ASHIFTRT || rtx_op(x, 1)->code != CONST_INT || rtx_op(x, 0)->code != ASHIFT
      || rtx_op(rtx_op(x, 0), 1)->code != CONST_INT
      || const_int_value(rtx_op(rtx_op(x, 0), 1)) != const_int_value(rtx_op(x, 1))
      || rtx_op(rtx_op(x, 0), 0)->code != SUBREG)
    return nullptr;
  *count = const_int_value(rtx_op(x, 1));
  return subreg_inner(rtx_op(rtx_op(x, 0), 0));
}

/* Phase 1: the same operation on both sides that the comparison sees
   through.  False when nothing more applies. */
static bool strip_common_operation(rtx_code *pcode, rtx *pop0, rtx *pop1)
{
  rtx_code code = *pcode;
  rtx op0 = *pop0, op1 = *pop1;
  machine_mode mode = rtx_mode_of(op0);
  if (mode != rtx_mode_of(op1))
    return false;
  unsigned w = mode_bits(mode);
  bool changed = false;
  if (!unsigned_code_p(code)) {
    int64_t n0, n1;
    rtx r0 = extended_register(op0, &n0), r1 = extended_register(op1, &n1);
    /* Only an integer register narrower than the comparison: shifts by
       0 of a float register's bits are no sign extension. */
    if (r0 && r1 && n0 == n1 && rtx_mode_of(r0) == rtx_mode_of(r1) && n0 > 0
        && mode_class(rtx_mode_of(r0)) == MODE_CLASS_INT
        && n0 == (int64_t) w - (int64_t) mode_bits(rtx_mode_of(r0))) {
      op0 = r0;
      op1 = r1;
      changed = true;
    }
  }
  if (op0->code == op1->code && mode_class(rtx_mode_of(op0)) == MODE_CLASS_INT
      && rtx_mode_of(op0) == rtx_mode_of(op1) && mode_bits(rtx_mode_of(op0)) <= 64) {
    mode = rtx_mode_of(op0);
    w = mode_bits(mode);
    uint64_t mask = mode_mask(mode);
    rtx_code oc = rtx_code_of(op0);
    bool shift_ok = (oc == ROTATE && equality_code_p(code))
                    || ((oc == LSHIFTRT || oc == ASHIFT) && code != GT && code != LT && code != GE
                        && code != LE)
                    || (oc == ASHIFTRT && !unsigned_code_p(code));
    if (shift_ok) {
      rtx c = rtx_op(op0, 1);
      if (c != rtx_op(op1, 1) || c->code != CONST_INT || const_int_value(c) < 0
          || const_int_value(c) >= (int64_t) w)
        goto done;
      int n = (int) const_int_value(c);
      uint64_t m = mask;
      if (oc == LSHIFTRT || oc == ASHIFTRT)
        m &= ~(((uint64_t) 1 << n) - 1);
      else if (oc == ASHIFT)
        m = mask >> n;
      if ((nonzero_bits(rtx_op(op0, 0), mode) & ~m) != 0
          || (nonzero_bits(rtx_op(op1, 0), mode) & ~m) != 0)
        goto done;
      *pop0 = rtx_op(op0, 0);
      *pop1 = rtx_op(op1, 0);
      return true;
    }
    if (oc == AND && rtx_op(op0, 1)->code == CONST_INT && rtx_op(op1, 1)->code == CONST_INT) {
      uint64_t c0 = (uint64_t) const_int_value(rtx_op(op0, 1));
      uint64_t c1 = (uint64_t) const_int_value(rtx_op(op1, 1));
      rtx p0 = paradoxical_register(rtx_op(op0, 0)), p1 = paradoxical_register(rtx_op(op1, 0));
      if (p0 && p1 && rtx_mode_of(p0) == rtx_mode_of(p1)
          && (nonzero_bits(p0, rtx_mode_of(p0)) & mode_mask(rtx_mode_of(p0)) & ~c0) == 0
          && (nonzero_bits(p1, rtx_mode_of(p1)) & mode_mask(rtx_mode_of(p1)) & ~c1) == 0
          /* The masks clear the bits above the registers, which the
             SUBREGs leave undefined. */
          && (c0 & mask & ~mode_mask(rtx_mode_of(p0))) == 0
          && (c1 & mask & ~mode_mask(rtx_mode_of(p1))) == 0) {
        *pop0 = p0;
        *pop1 = p1;
        *pcode = unsigned_condition(code);
        return true;
      }
      if (c0 == c1)
        for (machine_mode t = QImode; t != VOIDmode && mode_bits(t) < w; t = mode_wider(t))
          if ((c0 & mask) == mode_mask(t)) {
            rtx l0 = combine_lowpart(t, rtx_op(op0, 0)), l1 = combine_lowpart(t, rtx_op(op1, 0));
            if (l0->code == CLOBBER || l1->code == CLOBBER)
              goto done;
            *pop0 = l0;
            *pop1 = l1;
            *pcode = unsigned_condition(code);
            return true;
          }
      goto done;
    }
  }
  if ((op0->code == NOT && op1->code == NOT)
      || (op0->code == NEG && op1->code == NEG && equality_code_p(code))) {
    if (rtx_mode_of(op0) != rtx_mode_of(op1))
      goto done;
    *pop0 = rtx_op(op0, 0);
    *pop1 = rtx_op(op1, 0);
    *pcode = swap_condition(code);
    return true;
  }
done:
  if (changed) {
    *pop0 = op0;
    *pop1 = op1;
  }
  return changed;
}

/* A sign test of a value whose sign bit is bit BIT of A: a test of that
   bit, LT becoming NE and GE EQ.  False when the AND fails. */
static bool bit_as_sign_test(rtx_code *code, rtx *op0, machine_mode mode, rtx a, unsigned bit)
{
  unsigned w = mode_bits(mode);
  rtx r =
      simplify_and_with_constant(nullptr, mode, a, sign_extend_from_width((uint64_t) 1 << bit, w));
  if (r->code == CLOBBER)
    return false;
  *op0 = r;
  *code = *code == LT ? NE : EQ;
  return true;
}

static bool signed_order_code_p(rtx_code code)
{
  return code == GT || code == GE || code == LT || code == LE;
}

/* Phase 3: the compared values in the forms the machine compares. */
static rtx_code finish_comparison(rtx_code code, rtx *pop0, rtx *pop1)
{
  rtx op0 = *pop0, op1 = *pop1;
  /* Only an equality with 0 reads no more than whether the value is 0:
     a one-bit field for a mask of the sign bit has another sign. */
  op0 =
      rebuild_compound_operation(op0, op1 == const0_rtx() && equality_code_p(code) ? COMPARE : SET);
  op1 = rebuild_compound_operation(op1, SET);
  machine_mode mode = rtx_mode_of(op0);
  /* A low part of a wider register that holds nothing above it: the
     register itself.  (A paradoxical SUBREG stays: the bits it adds
     are undefined.) */
  if (equality_code_p(code) && op0->code == SUBREG && subreg_is_lowpart(op0)
      && subreg_inner(op0)->code == REG && mode_class(mode) == MODE_CLASS_INT) {
    rtx r = subreg_inner(op0);
    machine_mode rm = rtx_mode_of(r);
    if (mode_class(rm) == MODE_CLASS_INT && mode_bits(rm) > mode_bits(mode) && mode_bits(rm) <= 64
        && (nonzero_bits(r, rm) & ~mode_mask(mode)) == 0) {
      rtx o = nullptr;
      if (op1->code == CONST_INT && ((uint64_t) const_int_value(op1) & ~mode_mask(mode)) == 0)
        o = op1;
      else if (op1->code == SUBREG && subreg_is_lowpart(op1) && subreg_inner(op1)->code == REG
               && rtx_mode_of(subreg_inner(op1)) == rm
               && (nonzero_bits(subreg_inner(op1), rm) & ~mode_mask(mode)) == 0)
        o = subreg_inner(op1);
      if (o) {
        op0 = r;
        op1 = o;
        mode = rm;
      }
    }
  }
  /* A mode the machine cannot compare in: a wider one, with the values
     extended as they are known to be. */
  if (mode_class(mode) == MODE_CLASS_INT && mode_bytes(mode) < 8
      && !insn_exists_for_rtx_code(COMPARE, mode)) {
    unsigned nw = mode_bits(mode);
    uint64_t nmask = mode_mask(mode);
    for (machine_mode t = mode_wider(mode); t != VOIDmode && mode_bits(t) <= 64;
         t = mode_wider(t)) {
      if (!insn_exists_for_rtx_code(COMPARE, t))
        continue;
      bool zero_ext = (equality_code_p(code) || unsigned_code_p(code))
                      && (nonzero_bits(op0, t) & ~nmask) == 0
                      && (op1->code == CONST_INT || (nonzero_bits(op1, t) & ~nmask) == 0);
      bool sign_ext = count_sign_bit_copies(op0, t) > mode_bits(t) - nw
                      && count_sign_bit_copies(op1, t) > mode_bits(t) - nw;
      if (zero_ext || sign_ext) {
        rtx w0 = op0->code == AND && !insn_exists_for_rtx_code(AND, mode) ? combine_binary_op(
                     AND, t, combine_lowpart(t, rtx_op(op0, 0)), combine_lowpart(t, rtx_op(op0, 1)))
                                                                          : combine_lowpart(t, op0);
        rtx w1 = op1->code == CONST_INT && zero_ext
                     ? make_shared_const_int((int64_t) ((uint64_t) const_int_value(op1) & nmask))
                     : combine_lowpart(t, op1);
        if (w0->code != CLOBBER && w1->code != CLOBBER) {
          op0 = w0;
          op1 = w1;
        }
        break;
      }
      if ((code == LT || code == GE) && op1 == const0_rtx()) {
        rtx w0 = combine_lowpart(t, op0);
        if (w0->code != CLOBBER) {
          *pop0 = combine_binary_op(AND, t, w0, make_shared_const_int((int64_t) 1 << (nw - 1)));
          *pop1 = op1;
          return code == LT ? NE : EQ;
        }
      }
    }
  }
  *pop0 = op0;
  *pop1 = op1;
  return code;
}

rtx_code simplify_compare_operands(rtx_code code, rtx *pop0, rtx *pop1)
{
  rtx op0 = *pop0, op1 = *pop1;

  for (int rounds = 0; rounds < 64 && strip_common_operation(&code, &op0, &op1); rounds++)
    continue;

  if (operands_want_swap_p(op0, op1)) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
    code = swap_condition(code);
  }

  for (int rounds = 0; op1->code == CONST_INT && rounds < 64; rounds++) {
    machine_mode mode = rtx_mode_of(op0);
    /* A truth value or a COMPARE may have no mode: then only the rules
       that need no width apply (the constant is not narrowed, and there
       is no sign bit). */
    bool sized = mode != VOIDmode;
    if (mode_class(mode) != MODE_CLASS_INT
        && (sized || (op0->code != COMPARE && rtx_class(op0->code) != '<')))
      break;
    unsigned w = mode_bits(mode);
    if (w > 64)
      break;
    uint64_t mask = mode_mask(mode);
    uint64_t sign = sized ? (uint64_t) 1 << (w - 1) : 0;
    int64_t k = sign_extend_from_width((uint64_t) const_int_value(op1), w);
    op1 = make_shared_const_int(k);
    uint64_t nz = nonzero_bits(op0, mode);

    /* A value that is 0 or a single bit K: against K is against 0.  Not
       GE or LT of the 64-bit sign bit, which is negative. */
    if (sized && k != 0
        && (code == EQ || code == NE || code == GE || code == GEU || code == LT || code == LTU)
        && log2_of_power_of_two((uint64_t) k) >= 0 && nz == (uint64_t) k
        && !((code == GE || code == LT) && k < 0)) {
      code = (code == EQ || code == GE || code == GEU) ? NE : EQ;
      op1 = const0_rtx();
      continue;
    }
    /* A value that is 0 or -1 against -1. */
    if (sized && k == -1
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
      if (sized && (uint64_t) k == sign) {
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
      if (sized && (uint64_t) k == sign) {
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
      } else if (sized && k == 0 && !(nz & sign))
        code = EQ;
      break;
    case GT:
      if (k < 0) {
        code = GE;
        k++;
        op1 = make_shared_const_int(k);
      } else if (sized && k == 0 && !(nz & sign))
        code = NE;
      break;
    case LEU:
      if (k == 0)
        code = EQ;
      else if (sized && (uint64_t) k == sign - 1) {
        code = GE;
        k = 0;
        op1 = const0_rtx();
      }
      break;
    case GTU:
      if (k == 0)
        code = NE;
      else if (sized && (uint64_t) k == sign - 1) {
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
    if (sign_test && sized) {
      rtx n = narrow_to_mask(op0, mode, sign, nullptr, 0);
      if (n->code != CLOBBER && (rtx_mode_of(n) == mode || rtx_mode_of(n) == VOIDmode))
        op0 = n;
      if (op0->code == CONST_INT)
        break;
    }
    rtx a = rtx_length(op0->code) >= 1 && rtx_format(op0->code)[0] == 'e' ? rtx_op(op0, 0) : nullptr;
    rtx b = rtx_length(op0->code) >= 2 && rtx_format(op0->code)[1] == 'e' ? rtx_op(op0, 1) : nullptr;
    rtx_code oc = rtx_code_of(op0);
    if (rtx_class(oc) == '<') {
      /* A truth value against 0: the comparison itself or its reverse. */
      if (k != 0 || mode_class(rtx_mode_of(a)) == MODE_CLASS_CC)
        break;
      rtx p = a, q = b;
      if (a->code == COMPARE) {
        p = rtx_op(a, 0);
        q = rtx_op(a, 1);
      }
      rtx_code nc = UNKNOWN;
      if (code == NE || (code == LT && mode == BImode))
        nc = oc;
      else if (code == EQ || (code == GE && mode == BImode))
        nc = combiner_reversed_code(op0);
      if (nc == UNKNOWN)
        break;
      code = nc;
      op0 = p;
      op1 = q;
      continue;
    }
    switch (oc) {
    case ZERO_EXTRACT:
      if (a->code == CONST_INT && b == const1_rtx() && equality && k == 0) {
        int i = log2_of_power_of_two((uint64_t) const_int_value(a));
        if (i >= 0) {
          code = reverse_condition(code);
          op0 = rtx_op(op0, 2);
          op1 = make_shared_const_int(i);
          continue;
        }
      }
      [[fallthrough]];
    case SIGN_EXTRACT: {
      rtx e = expand_compound_to_shifts(op0);
      if (e != op0 && e->code != CLOBBER) {
        op0 = e;
        continue;
      }
      break;
    }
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
      if (k != 0)
        break;
      if (sign_test && (a->code == ABS || (nonzero_bits(a, mode) & sign) == 0)) {
        op0 = a;
        code = code == LT ? NE : EQ;
        continue;
      }
      /* -A against 0 is A against 0 the other way round while A is not
         the most negative value.  Unsigned codes against 0 are constant
         and stay. */
      if (signed_order_code_p(code) && count_sign_bit_copies(op0, mode) >= 2) {
        op0 = a;
        code = swap_condition(code);
        continue;
      }
      break;
    case ROTATE:
      if (b->code == CONST_INT && const_int_value(b) >= 0 && const_int_value(b) < (int64_t) w) {
        int c = (int) const_int_value(b);
        if (equality)
          if (rtx r = simplify_binary_operation(ROTATERT, mode, op1, b))
            if (r->code == CONST_INT) {
              op0 = a;
              op1 = r;
              continue;
            }
        if (sign_test && bit_as_sign_test(&code, &op0, mode, a, w - 1 - c))
          continue;
      }
      [[fallthrough]];
    case ABS:
      /* A rotation by any count, like the absolute value, is 0 only
         for 0. */
      if (equality && k == 0) {
        op0 = a;
        continue;
      }
      break;
    case PLUS:
      if (equality && b->code == CONST_INT)
        if (rtx c = folded_constant(MINUS, mode, op1, b)) {
          op0 = a;
          op1 = c;
          continue;
        }
      if (sign_test && a->code == ABS && b == constm1_rtx()) {
        op0 = rtx_op(a, 0);
        code = code == LT ? EQ : NE;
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
      if (sign_test && a->code == ASHIFTRT && rtx_op(a, 1)->code == CONST_INT
          && const_int_value(rtx_op(a, 1)) == (int64_t) w - 1 && rtx_equal_p(rtx_op(a, 0), b)) {
        op0 = b;
        code = code == GE ? LE : GT;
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
    case IOR:
      if (sign_test && a->code == PLUS && rtx_op(a, 1) == constm1_rtx()
          && rtx_equal_p(rtx_op(a, 0), b)) {
        op0 = b;
        code = code == GE ? GT : LE;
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
    case SUBREG: {
      /* (subreg (plus A K)) with K a small negative constant, for an
         equality or unsigned code: compared in the wide mode, where the
         sum wraps past no value the narrow one reaches.  That holds while
         the wide sum stays within [-2^(w-1), 2^w): for A zero-extended
         from the narrow mode, or for A sign-extended from at most w - 1
         bits with K no lower than the room that leaves below -2^(w-1).
         A paradoxical SUBREG is not read as a zero extension: the bits
         it adds are undefined, and nonzero_bits never knows them. */
      rtx inner = a;
      if (!subreg_is_lowpart(op0) || inner->code != PLUS || rtx_op(inner, 1)->code != CONST_INT
          || !(equality || unsigned_code_p(code)))
        break;
      machine_mode im = rtx_mode_of(inner);
      unsigned iw = mode_bits(im);
      int64_t kk = const_int_value(rtx_op(inner, 1));
      uint64_t nk = 0 - (uint64_t) kk;
      if (mode_class(im) != MODE_CLASS_INT || iw <= w || iw > 64 || kk >= 0 || nk >= (mask >> 1)
          || (uint64_t) k >= (mask >> 1) || k < 0)
        break;
      rtx sum0 = rtx_op(inner, 0);
      bool fits = (nonzero_bits(sum0, im) & ~mask) == 0;
      if (!fits) {
        unsigned c = count_sign_bit_copies(sum0, im);
        /* |A| is at most 2^(iw - c); the sum's low end is A's low end
           plus K. */
        if (c >= iw - w + 2 && c <= iw)
          fits = nk <= ((uint64_t) 1 << (w - 1)) - ((uint64_t) 1 << (iw - c));
      }
      if (!fits)
        break;
      op0 = inner;
      continue;
    }
    case AND: {
      if (equality && k == 0 && a->code == ASHIFT && rtx_op(a, 0) == const1_rtx()) {
        rtx r =
            simplify_and_with_constant(op0, mode, make_rtx_ee(LSHIFTRT, mode, b, rtx_op(a, 1)), 1);
        if (r->code != CLOBBER && r != op0) {
          op0 = r;
          continue;
        }
      }
      if (equality && k == 0 && b->code == CONST_INT && a->code == LSHIFTRT
          && rtx_op(a, 1)->code == CONST_INT && const_int_value(rtx_op(a, 1)) >= 0
          && const_int_value(rtx_op(a, 1)) <= 63
          && (((uint64_t) const_int_value(b) & mask) << const_int_value(rtx_op(a, 1))) == 1) {
        rtx xv = rtx_op(a, 0);
        rtx known = xv->code == REG ? known_register_value(xv) : nullptr;
        if (rtx_class(xv->code) == '<' || (known && rtx_class(known->code) == '<')) {
          op0 = xv;
          continue;
        }
      }
      if (equality && k == 0 && b->code == CONST_INT
          && ((uint64_t) const_int_value(b) & mask) == sign) {
        op0 = a;
        code = code == EQ ? GE : LT;
        continue;
      }
      if ((equality || unsigned_code_p(code)) && b->code == CONST_INT) {
        int i = log2_of_power_of_two(((uint64_t) const_int_value(b) & mask) + 1);
        if (i > 0 && (k >> i) == 0) {
          machine_mode t = mode_of_exact_size((unsigned) i, MODE_CLASS_INT, 0);
          if (t != BLKmode && mode_bits(t) >= 8 && mode_bits(t) <= w) {
            rtx l = combine_lowpart(t, a);
            if (l->code != CLOBBER) {
              op0 = l;
              continue;
            }
          }
        }
      }
      if (a->code == SUBREG && subreg_is_lowpart(a) && subreg_inner(a)->code == REG
          && b->code == CONST_INT) {
        rtx r = subreg_inner(a);
        machine_mode rm = rtx_mode_of(r);
        uint64_t m = (uint64_t) const_int_value(b);
        if (mode_class(rm) == MODE_CLASS_INT && mode_bits(rm) >= w
            && mode_bytes(rm) >= mode_bytes(mode) && mode_bits(rm) <= 64 && (m & ~mask) == 0
            && (m & ~mode_mask(rm)) == 0 && m != mask && m != mode_mask(rm)) {
          rtx l = combine_lowpart(
              mode,
              combine_binary_op(AND, rm, r,
                                make_shared_const_int(sign_extend_from_width(m, mode_bits(rm)))));
          if (l->code != CLOBBER && !rtx_equal_p(l, op0)) {
            op0 = l;
            continue;
          }
        }
      }
      if (equality && k == 0 && b == const1_rtx() && a->code == LSHIFTRT
          && rtx_op(a, 0)->code == NOT) {
        rtx r = simplify_and_with_constant(
            op0, mode, make_rtx_ee(LSHIFTRT, mode, rtx_op(rtx_op(a, 0), 0), rtx_op(a, 1)), 1);
        if (r->code != CLOBBER) {
          op0 = r;
          code = code == NE ? EQ : NE;
          continue;
        }
      }
      break;
    }
    case ASHIFT:
      if (b->code == CONST_INT && const_int_value(b) >= 0 && const_int_value(b) < (int64_t) w) {
        int c = (int) const_int_value(b);
        int e = equality ? 0 : 1;
        /* The shifted value keeps all its bits, and K has no bits the
           shift clears: compare before the shift.  Only for equality and
           unsigned codes (a signed order sees the same sign either way
           only when the count is 0). */
        if (c + e <= 63 && (equality || unsigned_code_p(code) || c == 0 || k >= 0)
            && ((uint64_t) k & mask & (((uint64_t) 1 << c) - 1)) == 0
            && (nonzero_bits(a, mode) & ~(mask >> (c + e))) == 0) {
          op1 = make_shared_const_int(sign_extend_from_width(((uint64_t) k & mask) >> c, w));
          op0 = a;
          continue;
        }
        if (sign_test && bit_as_sign_test(&code, &op0, mode, a, w - 1 - c))
          continue;
        if (equality && k == 0 && (unsigned) c == w - 1) {
          rtx r = simplify_and_with_constant(nullptr, mode, a, 1);
          if (r->code != CLOBBER) {
            op0 = r;
            continue;
          }
        }
      }
      break;
    case ASHIFTRT:
      if (b->code == CONST_INT && const_int_value(b) >= 0 && const_int_value(b) < (int64_t) w) {
        int n = (int) const_int_value(b);
        if (equality && k == 0) {
          rtx r = simplify_constant_shift(nullptr, LSHIFTRT, mode, a, n);
          if (r->code != CLOBBER) {
            op0 = r;
            continue;
          }
        }
        machine_mode t = n > 0 ? mode_of_exact_size(w - (unsigned) n, MODE_CLASS_INT, 0) : VOIDmode;
        if (!unsigned_code_p(code) && t != VOIDmode && t != BLKmode && mode_bits(t) >= 8) {
          uint64_t tm = mode_mask(t);
          bool fits = (uint64_t) k + (tm >> 1) + 1 <= tm;
          if (fits && a->code == ASHIFT && rtx_op(a, 1) == b) {
            rtx l = combine_lowpart(t, rtx_op(a, 0));
            if (l->code != CLOBBER) {
              op0 = l;
              continue;
            }
          }
          if (fits && a->code == PLUS && rtx_op(a, 1)->code == CONST_INT
              && rtx_op(a, 0)->code == ASHIFT && rtx_op(rtx_op(a, 0), 1) == b) {
            rtx l = combine_lowpart(t, rtx_op(rtx_op(a, 0), 0));
            if (l->code != CLOBBER) {
              op0 =
                  combine_binary_op(PLUS, t, l, combine_binary_op(ASHIFTRT, mode, rtx_op(a, 1), b));
              continue;
            }
          }
        }
      }
      [[fallthrough]];
    case LSHIFTRT:
      if (b->code == CONST_INT && const_int_value(b) >= 1 && (uint64_t) const_int_value(b) < w) {
        int c = (int) const_int_value(b);
        uint64_t range = mask >> c;
        uint64_t bias = oc == ASHIFTRT ? (range >> 1) + 1 : 0;
        /* The low bits shifted out are zero and K shifted back fits. */
        if ((nonzero_bits(a, mode) & (((uint64_t) 1 << c) - 1)) == 0
            && ((uint64_t) k + bias) <= range && (oc == ASHIFTRT || k >= 0)) {
          if (oc == LSHIFTRT && !equality)
            code = unsigned_condition(code);
          op1 = make_shared_const_int(sign_extend_from_width((uint64_t) k << c, w));
          op0 = a;
          continue;
        }
        /* The sign bit alone against 0.  A sign test of the logical
           shift is constant and stays. */
        if (k == 0 && (unsigned) c == w - 1
            && (equality || (oc == LSHIFTRT && (code == GT || code == LE))
                || (oc == ASHIFTRT && sign_test))) {
          op0 = a;
          if (!(oc == ASHIFTRT && sign_test))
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
  code = finish_comparison(code, &op0, &op1);
  *pop0 = op0;
  *pop1 = op1;
  return code;
}
