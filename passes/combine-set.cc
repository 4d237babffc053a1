/* passes/combine-set.cc: the combiner's simplifiers of conditional
   values (IF_THEN_ELSE), of the SET a combined pattern finally is, and
   of AND, IOR and XOR; with the three services the general simplifier
   shares: splitting an expression into a condition and its two values,
   simplifying an expression under a known relation, and the
   distributive law applied where it removes an operation.  Like the rest
   of the simplifier these never change the expression they are given: a
   rewrite builds new nodes. */
#include "passes/combine-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"
#include "base/flag-options.h"
#include "config/i386/i386.h"
#include "expand/expand.h"

/* ---- Small predicates ---- */

static bool floating_mode_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

// Walkers stop at class 'o', but MEM and LO_SUM are tested apart because they hold subexpressions
// that can still be rewritten.
static bool object_p(rtx x)
{
  return rtx_class(x->code) == 'o';
}

static bool comparison_p(rtx x)
{
  return rtx_class(x->code) == '<';
}

/* A scalar integer mode whose values are CONST_INTs. */
static bool word_int_mode_p(machine_mode mode)
{
  // The 64-bit bound lets a value fit an int64_t and a mode's mask fit a uint64_t, which the shift
  // and mask arithmetic of the callers relies on.
  return mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64;
}

static bool same_value_p(rtx a, rtx b)
{
  // Two equal expressions with side effects are still two evaluations, so folding them into one
  // would lose an effect.
  return rtx_equal_p(a, b) && !has_side_effects_p(a);
}

/* The bits of X that may be nonzero, within MODE. */
static uint64_t known_nonzero(rtx x, machine_mode mode)
{
  // The result is an upper bound: a bit that is clear here is surely zero in X, while a set bit
  // may be either.
  return nonzero_bits(x, mode) & mode_mask(mode);
}

/* ---- Bottom-up resimplification ---- */

/* How deep the simplifiers of this file call back into each other; past
   the limit an expression is returned as it is. */
static int simplify_nesting;
// Counts the nested calls of apply_known_condition and the arm rewriting in
// simplify_conditional_value. Stopping early only costs a simplification, since the expression
// handed back still has the same value.
constexpr int simplify_nesting_limit = 24;
constexpr int resimplify_depth_limit = 32;

// Works from the leaves up: the operands are simplified first, then the node is rebuilt from them
// and given to combine_resimplify. Y stays the same node as X until an operand really changes, so
// an untouched tree is not copied. Vector operands are not entered.
static rtx resimplify_at(rtx x, int depth)
{
  if (object_p(x) && x->code != MEM && x->code != LO_SUM)
    return x;
  if (depth > resimplify_depth_limit)
    return x;
  const char *fmt = rtx_format(x->code);
  int n = rtx_length(x->code);
  rtx y = x;
  // The mode of operand 0 is read before the loop, because once the operand has become a CONST_INT
  // its mode can no longer be found from the node.
  machine_mode op0_mode =
      n > 0 && fmt[0] == 'e' && rtx_op(x, 0) ? rtx_mode_of(rtx_op(x, 0)) : VOIDmode;
  for (int i = 0; i < n; i++) {
    if (fmt[i] != 'e' || !rtx_op(x, i))
      continue;
    /* A CONST_INT has no mode: one under a SUBREG or an extension is
       folded or the node stays. */
    rtx op = resimplify_at(rtx_op(x, i), depth + 1);
    // (clobber (const_int 0)) is the mark of a failed rewrite. It is passed up in place of the
    // whole expression, so a caller needs to test only the top node.
    if (op->code == CLOBBER && rtx_op(op, 0) == const0_rtx())
      return op;
    if (op == rtx_op(x, i))
      continue;
    // For example, (zero_extend (reg)) whose register became -1 means 255 or 65535 depending on
    // the narrow mode, so the fold needs OP0_MODE. When no fold exists, the loop goes on with the
    // old operand in place.
    if (op->code == CONST_INT && i == 0 && (x->code == SUBREG || rtx_class(x->code) == '1')) {
      rtx f = x->code == SUBREG
                  ? simplify_subreg(rtx_mode_of(x), op, op0_mode, subreg_byte(x))
                  : simplify_unary_operation(rtx_code_of(x), rtx_mode_of(x), op, op0_mode);
      if (!f)
        continue;
      return f;
    }
    // The first changed operand copies the node and later ones write into the same copy, so X
    // itself is never written.
    if (y == x)
      y = copy_rtx_top_level(x);
    rtx_op(y, i) = op;
  }
  // These four are containers or places rather than operations on values, so they are returned
  // with their new operands and without a further simplification of the node itself.
  if (x->code == SUBREG || x->code == SET || x->code == CLOBBER || x->code == MEM)
    return y;
  return combine_resimplify(y, op0_mode, 0);
}

rtx resimplify_expression(rtx x)
{
  return resimplify_at(x, 0);
}

/* ---- The distributive law ---- */

rtx distribute_inner_operation(rtx x)
{
  // Turns (outer (inner A W) (inner B W)) into (inner (outer A B) W), which saves one inner
  // operation: (ior (and A W) (and B W)) becomes (and (ior A B) W). X itself comes back when the
  // law does not apply, and callers look at the code of the result to see what happened.
  rtx_code outer = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  // Rounding makes the two sides of the law differ in floating point.
  if (floating_mode_p(mode))
    return x;
  if (outer != PLUS && outer != MINUS && outer != AND && outer != IOR && outer != XOR)
    return x;
  // An operand that is a plain object has no inner operation to pull out.
  if (object_p(rtx_op(x, 0)) || object_p(rtx_op(x, 1)))
    return x;
  // Extensions and field extracts written as shifts can show a common shift count that their
  // compound form hides.
  rtx lhs = expand_compound_to_shifts(rtx_op(x, 0));
  rtx rhs = expand_compound_to_shifts(rtx_op(x, 1));
  if (lhs->code != rhs->code || rtx_mode_of(lhs) != mode || rtx_mode_of(rhs) != mode)
    return x;
  rtx_code inner = rtx_code_of(lhs);
  switch (inner) {
  case LSHIFTRT:
  case ASHIFTRT:
  case AND:
  case IOR:
    // A carry crosses the bits these operations drop: (1 >> 1) + (1 >> 1) is 0, but (1 + 1) >> 1
    // is 1.
    if (outer == PLUS || outer == MINUS)
      return x;
    break;
  case MULT:
    // A product distributes over sums only: (1 * 3) | (2 * 3) is 7, but (1 | 2) * 3 is 9.
    if (outer != PLUS && outer != MINUS)
      return x;
    break;
  // A left shift distributes over all five outer codes, since the bits it brings in are zero on
  // both sides and carries only move upwards.
  case ASHIFT: break;
  case SUBREG: {
    rtx li = subreg_inner(lhs), ri = subreg_inner(rhs);
    machine_mode im = rtx_mode_of(li);
    // Both sides must be the low part of values of one mode, of the same mode class and at most 8
    // bytes wide. The low bits of a sum, difference or logical operation depend on the low bits of
    // its operands alone, so the operation may be done in the wider mode and its low part taken
    // afterwards.
    if (rtx_mode_of(ri) != im || subreg_byte(lhs) != subreg_byte(rhs) || !subreg_is_lowpart(lhs)
        || mode_class(mode) != mode_class(im) || mode_bytes(mode) > mode_bytes(im)
        || mode_bytes(im) > 8)
      return x;
    return combine_lowpart(mode, combine_binary_op(outer, im, li, ri));
  }
  default: return x;
  }
  // A commutative inner code may share its factor in any position. For a shift only the second
  // operand, the count, can be common. A is taken from the left side and B from the right, which
  // keeps the operand order a MINUS needs.
  bool commutative = rtx_class(inner) == 'c';
  rtx l0 = rtx_op(lhs, 0), l1 = rtx_op(lhs, 1), r0 = rtx_op(rhs, 0), r1 = rtx_op(rhs, 1);
  rtx w, a, b;
  if (commutative && rtx_equal_p(l0, r0))
    w = l0, a = l1, b = r1;
  else if (commutative && rtx_equal_p(l0, r1))
    w = l0, a = l1, b = r0;
  else if (commutative && rtx_equal_p(l1, r0))
    w = l1, a = l0, b = r1;
  else if (rtx_equal_p(l1, r1))
    w = l1, a = l0, b = r0;
  else
    return x;
  rtx n = combine_binary_op(outer, mode, a, b);
  if (outer == XOR && inner == IOR) {
    /* (A | W) ^ (B | W) is (A ^ B) & ~W. */
    inner = AND;
    // With A = 1, B = 2 and W = 1: (1 | 1) ^ (2 | 1) is 1 ^ 3 = 2, and (1 ^ 2) & ~1 is also 2.
    w = build_simplified_unary(NOT, mode, w, mode);
  }
  // The new outer operation may have a common factor of its own, so it goes through the law once
  // more before W is applied.
  return combine_binary_op(inner, mode, distribute_inner_operation(n), w);
}

/* ---- AND, IOR and XOR ---- */

static rtx simplify_and(rtx x, machine_mode mode, int final_pass)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  /* Rules on the operands as given; a later one wins. */
  if (op0->code == XOR) {
    // (A ^ B) & A is A & ~B. With A = 6 and B = 3, 5 & 6 is 4 and 6 & ~3 is 4. The kept operand
    // must be free of side effects because it stood in the expression twice.
    rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
    if (same_value_p(op1, a))
      x = combine_binary_op(AND, mode, build_simplified_unary(NOT, mode, b, mode), op1);
    if (same_value_p(op1, b))
      x = combine_binary_op(AND, mode, build_simplified_unary(NOT, mode, a, mode), op1);
  }
  if (op0->code == NOT && rtx_op(op0, 0)->code == XOR) {
    // The complement undoes the NOT of the rule above: ~(A ^ B) & A is A & B.
    rtx a = rtx_op(rtx_op(op0, 0), 0), b = rtx_op(rtx_op(op0, 0), 1);
    if (same_value_p(op1, a))
      x = combine_binary_op(AND, mode, b, op1);
    if (same_value_p(op1, b))
      x = combine_binary_op(AND, mode, a, op1);
  }
  // combine_binary_op may have folded the new AND into something else. The rules below read two
  // operands of an AND, so they stop here in that case.
  if (x->code != AND)
    return x;
  op0 = rtx_op(x, 0);
  op1 = rtx_op(x, 1);

  // In a mode wider than 64 bits a CONST_INT stands for its sign extension, so only a positive one
  // has known zero bits above the word.
  if (op1->code == CONST_INT && (mode_bits(mode) <= 64 || const_int_value(op1) > 0)) {
    x = simplify_and_with_constant(x, mode, op0, const_int_value(op1));
    if (final_pass && x->code == IOR && rtx_op(x, 0)->code == AND
        && rtx_op(rtx_op(x, 0), 1)->code == CONST_INT && rtx_op(x, 1)->code == CONST_INT) {
      // In (ior (and A K1) K2) the bits of K2 end up set anyway, so they are taken out of K1: K1 =
      // 0xff with K2 = 0x0f gives (ior (and A 0xf0) 0x0f). This is left to the final pass.
      rtx inner = rtx_op(x, 0);
      int64_t k2 = const_int_value(rtx_op(x, 1));
      int64_t k1 = const_int_value(rtx_op(inner, 1)) & ~k2;
      return combine_binary_op(
          IOR, mode, combine_binary_op(AND, mode, rtx_op(inner, 0), make_shared_const_int(k1)),
          rtx_op(x, 1));
    }
    if (x->code != AND)
      return x;
    op0 = rtx_op(x, 0);
    op1 = rtx_op(x, 1);
  }

  // Absorption: (A | B) & A is A. Both operands are checked for side effects, since one disappears
  // entirely and the other loses one of its two uses.
  if (op0->code == IOR && !has_side_effects_p(rtx_op(op0, 0)) && !has_side_effects_p(rtx_op(op0, 1))
      && (rtx_equal_p(op1, rtx_op(op0, 0)) || rtx_equal_p(op1, rtx_op(op0, 1))))
    return op1;

  if (op0->code == IOR || op0->code == XOR) {
    rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
    // The AND is pushed into both operands, where either half may fold. If neither does, the
    // distributive law pulls the common operand out again and the result is an AND as before, so
    // trying costs nothing. The second use of OP1 is a copy, so that the two halves do not share a
    // node.
    x = distribute_inner_operation(
        combine_binary_op(rtx_code_of(op0), mode, combine_binary_op(AND, mode, a, op1),
                          combine_binary_op(AND, mode, b, copy_rtx(op1))));
    // Any code other than AND means that the distribution changed the form, and that form is the
    // answer.
    if (x->code != AND)
      return x;
    op0 = rtx_op(x, 0);
    op1 = rtx_op(x, 1);
  }

  if (op1->code == IOR || op1->code == XOR) {
    rtx a = rtx_op(op1, 0), b = rtx_op(op1, 1);
    // The same for the other operand, except that the result is returned whatever its code is.
    return distribute_inner_operation(
        combine_binary_op(rtx_code_of(op1), mode, combine_binary_op(AND, mode, a, op0),
                          combine_binary_op(AND, mode, b, copy_rtx(op0))));
  }

  /* ~A & (B ^ D) is (A | B) ^ (A | D). */
  rtx a = nullptr, xr = nullptr;
  if (op0->code == NOT && op1->code == XOR)
    a = rtx_op(op0, 0), xr = op1;
  else if (op1->code == NOT && op0->code == XOR)
    a = rtx_op(op1, 0), xr = op0;
  if (a)
    return distribute_inner_operation(
        combine_binary_op(XOR, mode, combine_binary_op(IOR, mode, a, rtx_op(xr, 0)),
                          combine_binary_op(IOR, mode, copy_rtx(a), rtx_op(xr, 1))));
  return x;
}

static rtx simplify_ior(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  // The constant already sets each bit that OP0 can have: with OP0 = (and Y 3) and the constant 7
  // the result is 7. OP0 vanishes, so it may not have side effects.
  if (op1->code == CONST_INT && mode_bits(mode) <= 64 && !has_side_effects_p(op0)
      && (known_nonzero(op0, mode) & ~(uint64_t) const_int_value(op1)) == 0)
    return op1;

  // Absorption again: (A & B) | A is A.
  if (op0->code == AND && !has_side_effects_p(rtx_op(op0, 0)) && !has_side_effects_p(rtx_op(op0, 1))
      && (rtx_equal_p(op1, rtx_op(op0, 0)) || rtx_equal_p(op1, rtx_op(op0, 1))))
    return op1;

  /* (A & B) | W and W | (A & B): (A | W) & (B | W) where that is
     simpler. */
  for (int i = 0; i < 2; i++) {
    // The first round takes OP0 as the conjunction and the second OP1. Both are read again from X
    // after a round that left an IOR, so the second round works on the current operands.
    rtx conj = i == 0 ? op0 : op1, w = i == 0 ? op1 : op0;
    if (conj->code != AND)
      continue;
    x = distribute_inner_operation(
        combine_binary_op(AND, mode, combine_binary_op(IOR, mode, rtx_op(conj, 0), w),
                          combine_binary_op(IOR, mode, rtx_op(conj, 1), copy_rtx(w))));
    // When nothing was gained, the distributive law has pulled W back out and X is an IOR again.
    // Another code means a simpler form was found.
    if (x->code != IOR)
      return x;
    op0 = rtx_op(x, 0);
    op1 = rtx_op(x, 1);
  }

  /* A rotation written as two shifts. */
  {
    rtx left = op0, right = op1;
    if (left->code == LSHIFTRT) {
      // Put in one order first, so that LEFT is the candidate for the left shift however the IOR
      // was written.
      left = op1;
      right = op0;
    }
    if (left->code == ASHIFT && right->code == LSHIFTRT && rtx_op(left, 1)->code == CONST_INT
        && rtx_op(right, 1)->code == CONST_INT && same_value_p(rtx_op(left, 0), rtx_op(right, 0))) {
      int64_t n1 = const_int_value(rtx_op(left, 1)), n2 = const_int_value(rtx_op(right, 1));
      // In a 32-bit mode (X << 8) | (X >> 24) is X rotated left by 8. The counts must add up to
      // the full width, or some bits of X would be lost or overlap.
      if (n1 > 0 && n2 > 0 && n1 + n2 == (int64_t) mode_bits(mode))
        return make_rtx_ee(ROTATE, mode, rtx_op(left, 0), rtx_op(left, 1));
    }
  }

  /* An IOR into the sign extension of a sum: part of the addition when
     the sum cannot have the bits. */
  if (op1->code == CONST_INT && op0->code == ASHIFTRT && rtx_op(op0, 0)->code == PLUS
      && rtx_op(rtx_op(op0, 0), 1)->code == CONST_INT && rtx_op(op0, 1)->code == CONST_INT
      && word_int_mode_p(mode)) {
    int64_t n = const_int_value(rtx_op(op0, 1));
    rtx sum = rtx_op(op0, 0);
    int64_t k1 = const_int_value(rtx_op(sum, 1)), k2 = const_int_value(op1);
    if (n >= 0 && n < (int64_t) mode_bits(mode)) {
      // K2 is moved to where it stands before the right shift. The test (m >> n) == k2 rejects a
      // K2 that loses bits on the way. With N = 16, K1 = 4 and K2 = 2, M is 0x20000. If the sum
      // cannot have that bit, adding it sets it without a carry, and the result is (ashiftrt (plus
      // X 0x20004) 16).
      int64_t m = sign_extend_to_mode_width((int64_t) ((uint64_t) k2 << n), mode);
      /* K1 | M is K1 + M only while they share no bit. */
      if ((m >> n) == k2 && (m & (int64_t) known_nonzero(sum, mode)) == 0 && (k1 & m) == 0)
        return make_rtx_ee(
            ASHIFTRT, mode,
            combine_with_operand(sum, 1,
                                 make_shared_const_int(sign_extend_to_mode_width(k1 | m, mode))),
            rtx_op(op0, 1));
    }
  }
  return x;
}

static rtx simplify_xor(rtx x, machine_mode mode)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  // Where no bit can be set on both sides XOR and IOR agree, and the IOR form is open to the rules
  // of simplify_ior.
  if (mode_bits(mode) <= 64 && (known_nonzero(op0, mode) & known_nonzero(op1, mode)) == 0)
    return combine_binary_op(IOR, mode, op0, op1);

  bool not0 = op0->code == NOT, not1 = op1->code == NOT;
  // Two complements cancel, since ~A ^ ~B is A ^ B, and the rules below go on with the bare
  // operands. A single one is moved outside: ~A ^ B is ~(A ^ B).
  if (not0 && not1) {
    op0 = rtx_op(op0, 0);
    op1 = rtx_op(op1, 0);
    x = make_rtx_ee(XOR, mode, op0, op1);
  } else if (not0 || not1) {
    rtx a = not0 ? rtx_op(op0, 0) : op0, b = not1 ? rtx_op(op1, 0) : op1;
    return build_simplified_unary(NOT, mode, combine_binary_op(XOR, mode, a, b), mode);
  }

  // (A & B) ^ B keeps the bits of B that A lacks. With A = 6 and B = 3, 2 ^ 3 is 1 and ~6 & 3 is
  // 1.
  if (op0->code == AND) {
    rtx a = rtx_op(op0, 0), b = rtx_op(op0, 1);
    if (same_value_p(op1, b))
      return combine_binary_op(AND, mode, build_simplified_unary(NOT, mode, a, mode), op1);
    if (same_value_p(op1, a))
      return combine_binary_op(AND, mode, build_simplified_unary(NOT, mode, b, mode), op1);
  }

  // A comparison gives 0 or 1 here, so flipping the low bit is the reversed comparison. There may
  // be no reversed form, in which case the XOR stays.
  if (op1 == const1_rtx() && comparison_p(op0))
    if (rtx r = combiner_reversed_comparison(op0, mode, rtx_op(op0, 0), rtx_op(op0, 1)))
      return r;

  /* The sign bit brought down and flipped: the value is not negative. */
  if (op1 == const1_rtx() && op0->code == LSHIFTRT && rtx_op(op0, 1)->code == CONST_INT
      && const_int_value(rtx_op(op0, 1)) == (int64_t) mode_bits(mode) - 1
      && rtx_mode_of(rtx_op(op0, 0)) == mode)
    return make_rtx_ee(GE, mode, rtx_op(op0, 0), const0_rtx());
  return x;
}

// X must be an AND, IOR or XOR; another code aborts. The result can have any code, and is X itself
// when no rule applies. FINAL_PASS matters to AND alone.
rtx simplify_logical(rtx x, int final_pass)
{
  machine_mode mode = rtx_mode_of(x);
  switch (x->code) {
  case AND:
  case IOR:
  case XOR: break;
  default: abort_with_location("combine-set", __LINE__, "simplify_logical");
  }
  /* The algebra below is of two's-complement integers. */
  if (mode_class(mode) != MODE_CLASS_INT)
    return x;
  switch (x->code) {
  case AND: return simplify_and(x, mode, final_pass);
  case IOR: return simplify_ior(x, mode);
  default: return simplify_xor(x, mode);
  }
}

/* ---- Conditions ---- */

static int split_nesting;
// Binary operations split both operands, so without a bound the work could grow quickly with the
// depth of the expression.
constexpr int split_nesting_limit = 12;

static rtx split_into_condition_1(rtx x, rtx *when_true, rtx *when_false);

// Finds a condition Q such that X equals *WHEN_TRUE when Q is nonzero and *WHEN_FALSE when Q is
// zero. Null means there is none, and then both values are X itself. That guarantee is what lets a
// binary operation use the values of an operand that did not split.
rtx split_into_condition(rtx x, rtx *when_true, rtx *when_false)
{
  if (split_nesting >= split_nesting_limit) {
    *when_true = *when_false = x;
    return nullptr;
  }
  split_nesting++;
  rtx q = split_into_condition_1(x, when_true, when_false);
  split_nesting--;
  if (!q)
    *when_true = *when_false = x;
  return q;
}

/* (mult C V) with C a comparison. */
static bool flag_product_p(rtx x)
{
  // Such a product is V when the comparison holds and 0 otherwise.
  return x->code == MULT && comparison_p(rtx_op(x, 0));
}

/* C0 holds exactly when C1 does not. */
static bool opposite_conditions_p(rtx c0, rtx c1)
{
  rtx_code r = combiner_reversed_code(c1);
  if (r == UNKNOWN)
    return false;
  if (rtx_code_of(c0) == r && rtx_equal_p(rtx_op(c0, 0), rtx_op(c1, 0))
      && rtx_equal_p(rtx_op(c0, 1), rtx_op(c1, 1)))
    return true;
  // The same relation may be written with its operands exchanged: (gt B A) is the opposite of (ge
  // A B), because swapping GT gives LT, the reverse of GE.
  return swap_condition(rtx_code_of(c0)) == r && rtx_equal_p(rtx_op(c0, 0), rtx_op(c1, 1))
         && rtx_equal_p(rtx_op(c0, 1), rtx_op(c1, 0));
}

static rtx split_into_condition_1(rtx x, rtx *when_true, rtx *when_false)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  char cls = rtx_class(code);

  // The condition handed back is X's operand rather than the comparison, since callers read a
  // condition as "is nonzero". For EQ the two values change places.
  if ((code == NE || code == EQ) && rtx_op(x, 1)->code == CONST_INT
      && const_int_value(rtx_op(x, 1)) == 0) {
    *when_true = code == NE ? const1_rtx() : const0_rtx();
    *when_false = code == NE ? const0_rtx() : const1_rtx();
    return rtx_op(x, 0);
  }
  if (cls == '1') {
    rtx t0, f0;
    rtx op = rtx_op(x, 0);
    // The operation is applied to each of the two values. The operand's mode is passed along
    // because a value may be a CONST_INT, which has none.
    if (rtx q = split_into_condition(op, &t0, &f0)) {
      *when_true = build_simplified_unary(code, mode, t0, rtx_mode_of(op));
      *when_false = build_simplified_unary(code, mode, f0, rtx_mode_of(op));
      return q;
    }
  } else if (code == COMPARE) {
    // Tested ahead of the binary classes, so that a COMPARE is never split into two flag values.
    return nullptr;
  } else if (cls == '2' || cls == 'c' || cls == '<') {
    rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
    rtx t0, f0, t1, f1;
    rtx q0 = split_into_condition(op0, &t0, &f0);
    rtx q1 = split_into_condition(op1, &t1, &f1);
    // One condition has to decide both operands: either just one of them splits, or both split on
    // equal conditions. For (plus (ne X 0) Y) with Y not split, the condition is X and the values
    // are 1 + Y and 0 + Y.
    if ((q0 || q1) && (!q0 || !q1 || rtx_equal_p(q0, q1))) {
      if (!q0)
        f0 = copy_rtx(t0);
      else if (!q1)
        f1 = copy_rtx(t1);
      *when_true = combine_binary_op(code, mode, t0, t1);
      *when_false = combine_binary_op(code, mode, f0, f1);
      return q0 ? q0 : q1;
    }
    // With opposite conditions exactly one of the two products can be nonzero, so the whole is
    // decided by the first condition: (plus (mult (lt A B) V0) (mult (ge A B) V1)) is V0 when A <
    // B and V1 otherwise.
    if (flag_product_p(op0) && flag_product_p(op1) && !has_side_effects_p(x)
        && opposite_conditions_p(rtx_op(op0, 0), rtx_op(op1, 0))) {
      rtx c0 = rtx_op(op0, 0);
      switch (code) {
      case PLUS:
      case IOR:
      case XOR:
      case MINUS:
      case UMAX: {
        rtx v1 = rtx_op(op1, 1);
        // When the first condition fails, the difference is 0 - V1.
        if (code == MINUS)
          v1 = build_simplified_unary(NEG, mode, v1, mode);
        *when_true = combine_binary_op(MULT, mode, rtx_op(op0, 1), const1_rtx());
        *when_false = combine_binary_op(MULT, mode, v1, const1_rtx());
        return c0;
      }
      // One of the two operands is 0 in either case, and so is the result of these operations.
      case MULT:
      case AND:
      case UMIN: *when_true = *when_false = const0_rtx(); return c0;
      default: break;
      }
    }
    return nullptr;
  } else if (code == IF_THEN_ELSE) {
    rtx q = rtx_op(x, 0), t = rtx_op(x, 1), f = rtx_op(x, 2);
    // A test against zero is stripped to the tested value, to fit the "is nonzero" reading. An EQ
    // test therefore exchanges the arms.
    if ((q->code == NE || q->code == EQ) && rtx_op(q, 1) == const0_rtx()) {
      *when_true = q->code == NE ? t : f;
      *when_false = q->code == NE ? f : t;
      return rtx_op(q, 0);
    }
    *when_true = t;
    *when_false = f;
    return q;
  }
  if (code == SUBREG) {
    rtx inner = subreg_inner(x), t0, f0;
    if (rtx q = split_into_condition(inner, &t0, &f0)) {
      rtx t = simplify_gen_subreg(mode, t0, rtx_mode_of(inner), subreg_byte(x));
      rtx f = simplify_gen_subreg(mode, f0, rtx_mode_of(inner), subreg_byte(x));
      // Both values need a valid SUBREG, as a split with only one of them would be of no use.
      if (t && f) {
        *when_true = t;
        *when_false = f;
        return q;
      }
    }
    return nullptr;
  }
  if (constant_rtx_p(x))
    return nullptr;
  // A register known to hold a constant has a single value, so there is nothing to choose between.
  if (x->code == REG)
    if (rtx v = known_register_value(x))
      if (constant_rtx_p(v))
        return nullptr;
  if (mode == BImode) {
    *when_true = const1_rtx();
    *when_false = const0_rtx();
    return x;
  }
  if (!word_int_mode_p(mode))
    return nullptr;
  // When all bits are copies of the sign bit, X can only be 0 or -1, so it serves as its own
  // condition.
  if (count_sign_bit_copies(x, mode) == mode_bits(mode)) {
    *when_true = constm1_rtx();
    *when_false = const0_rtx();
    return x;
  }
  uint64_t nz = known_nonzero(x, mode);
  // With a single bit that may be set, X is either 0 or that bit. The constant is sign-extended as
  // CONST_INTs are: bit 7 in an 8-bit mode gives -128.
  if (log2_of_power_of_two(nz) >= 0) {
    *when_true = make_shared_const_int(sign_extend_to_mode_width((int64_t) nz, mode));
    *when_false = const0_rtx();
    return x;
  }
  return nullptr;
}

static rtx apply_known_condition_1(rtx x, rtx_code relation, rtx reg, rtx value);

// Simplifies X given that RELATION holds between REG and VALUE. The same node comes back when
// nothing was learned, and callers compare pointers to find that out, so an unchanged expression
// must not be copied.
rtx apply_known_condition(rtx x, rtx_code relation, rtx reg, rtx value)
{
  if (simplify_nesting >= simplify_nesting_limit)
    return x;
  simplify_nesting++;
  rtx r = apply_known_condition_1(x, relation, reg, value);
  simplify_nesting--;
  return r;
}

/* What (SMIN/SMAX/UMIN/UMAX REG VALUE) is under RELATION between REG and
   VALUE, or null when the relation does not decide it. */
static rtx known_min_max(rtx x, rtx_code relation)
{
  rtx_code code = rtx_code_of(x);
  // A maximum picks the operand a minimum would not, so reversing the relation lets one table
  // serve both. For (smax R 5) under R >= 5 the relation becomes LT, which selects operand 0, that
  // is R.
  if ((code == SMAX || code == UMAX) && relation != EQ && relation != NE)
    relation = reverse_condition(relation);
  bool signed_op = code == SMIN || code == SMAX;
  switch (relation) {
  case GE:
  // A signed relation says nothing about an unsigned minimum or maximum, and the other way round.
  // X itself is returned then, which ends the caller's work on this node.
  case GT: return signed_op ? rtx_op(x, 1) : x;
  case LE:
  case LT: return signed_op ? rtx_op(x, 0) : x;
  case GEU:
  case GTU: return signed_op ? x : rtx_op(x, 1);
  case LEU:
  case LTU: return signed_op ? x : rtx_op(x, 0);
  default: return nullptr;
  }
}

static rtx apply_known_condition_1(rtx x, rtx_code relation, rtx reg, rtx value)
{
  if (has_side_effects_p(x))
    return x;
  rtx_code code = rtx_code_of(x);
  // Floating-point values are left alone because +0 and -0 compare equal without being
  // interchangeable.
  if (relation == EQ && rtx_equal_p(x, reg) && !floating_mode_p(rtx_mode_of(x))
      && !floating_mode_p(rtx_mode_of(value)))
    return value;
  if (relation == UNEQ && rtx_equal_p(x, reg))
    return value;

  bool walk = true;
  // Knowing the sign of R settles (abs R): it is R for R >= 0 and -R for R <= 0. Under other
  // relations the operands are walked as usual.
  if (code == ABS && rtx_equal_p(rtx_op(x, 0), reg) && value == const0_rtx()) {
    rtx r = rtx_op(x, 0);
    switch (relation) {
    case GE:
    case GT:
    case EQ: return r;
    case LT:
    case LE: return build_simplified_unary(NEG, rtx_mode_of(r), r, rtx_mode_of(r));
    default: break;
    }
  } else if (rtx_class(code) == '<' || rtx_class(code) == 'c') {
    // When the expression names VALUE first, the known fact is turned round to match: R > 5 is
    // used as 5 < R. The fact is the same, so the walk below can go on with the exchanged names.
    if (rtx_equal_p(rtx_op(x, 0), value)) {
      relation = swap_condition(relation);
      rtx t = reg;
      reg = value;
      value = t;
    }
    if (rtx_equal_p(rtx_op(x, 0), reg) && rtx_equal_p(rtx_op(x, 1), value)) {
      if (rtx_class(code) == '<') {
        // Under R > 5, (ge R 5) is implied and gives 1. (le R 5) gives 0, because its reverse, GT,
        // is implied. The reversal can be UNKNOWN, and then nothing is concluded.
        if (comparison_implies_p(relation, code))
          return const1_rtx();
        rtx_code r = combiner_reversed_code(x);
        if (r != UNKNOWN && comparison_implies_p(relation, r))
          return const0_rtx();
        return x;
      }
      if (code == SMAX || code == SMIN || code == UMAX || code == UMIN)
        if (rtx r = known_min_max(x, relation))
          return r;
    }
  } else if (code == SUBREG || code == ZERO_EXTEND) {
    rtx inner = rtx_op(x, 0);
    // Saved before the rewrite, since the inner value may turn into a CONST_INT that no longer
    // tells its mode.
    machine_mode inner_mode = rtx_mode_of(inner);
    rtx r = apply_known_condition(inner, relation, reg, value);
    if (r == inner)
      return x;
    rtx f = code == SUBREG ? simplify_subreg(rtx_mode_of(x), r, inner_mode, subreg_byte(x))
                           : simplify_unary_operation(ZERO_EXTEND, rtx_mode_of(x), r, inner_mode);
    if (f)
      return f;
    /* A CONST_INT has no mode: it is never left under either. */
    return r->code == CONST_INT ? x : combine_with_operand(x, 0, r);
  } else if (object_p(x) && x->code != MEM && x->code != LO_SUM) {
    walk = false;
  }
  if (!walk)
    return x;

  /* Every operand, the last first. */
  const char *fmt = rtx_format(code);
  int n = rtx_length(code);
  rtx y = x;
  for (int i = n - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && rtx_op(x, i)) {
      rtx op = rtx_op(x, i);
      rtx r = apply_known_condition(op, relation, reg, value);
      if (r == op)
        continue;
      if (r->code == CONST_INT && rtx_mode_of(op) != VOIDmode) {
        /* The operand's mode is the meaning of a unary operation or a
           comparison: fold them in it, or keep the operand. */
        if (rtx_class(code) == '1') {
          if (rtx f = simplify_unary_operation(code, rtx_mode_of(x), r, rtx_mode_of(op)))
            return f;
          // Skipping the replacement keeps the old operand, which is still correct.
          continue;
        }
        if (rtx_class(code) == '<') {
          // Read from Y, not X: the operands are visited last first, so operand 1 may already have
          // been replaced when operand 0 is reached. Two constants would leave the comparison
          // without a mode, hence the fold in the old operand's mode.
          rtx other = rtx_op(y, 1 - i);
          if (other->code == CONST_INT) {
            rtx a = i == 0 ? r : other, b = i == 0 ? other : r;
            if (rtx f = simplify_relational_operation(code, rtx_mode_of(op), a, b))
              return f;
            continue;
          }
        }
      }
      if (y == x)
        y = copy_rtx_top_level(x);
      rtx_op(y, i) = r;
    } else if (fmt[i] == 'E') {
      int len = rtx_vec_length(x, i);
      rtx_vector *v = nullptr;
      for (int j = len - 1; j >= 0; j--) {
        rtx e = rtx_vec_elt(x, i, j);
        rtx r = apply_known_condition(e, relation, reg, value);
        if (r == e)
          continue;
        // The vector is copied at the first changed element, with all elements taken over, because
        // X still points to the old one.
        if (!v) {
          v = alloc_rtx_vector(len);
          for (int k = 0; k < len; k++)
            v->elem[k] = rtx_vec_elt(x, i, k);
        }
        v->elem[j] = r;
      }
      if (v) {
        if (y == x)
          y = copy_rtx_top_level(x);
        rtx_vec_op(y, i) = v;
      }
    }
  }
  return y;
}

/* ---- IF_THEN_ELSE ---- */

static bool shift_or_arith_code_p(rtx_code code)
{
  // For these codes a second operand of 0 gives back the first, which is what allows the operand
  // to be multiplied by a 0 or 1 flag.
  switch (code) {
  case PLUS:
  case MINUS:
  case IOR:
  case XOR:
  case ASHIFT:
  case LSHIFTRT:
  case ASHIFTRT: return true;
  default: return false;
  }
}

static bool identity_first_code_p(rtx_code code)
{
  // Here a 0 in first place gives back the second operand too. MINUS and the shifts do not
  // qualify: 0 - F is not F.
  return code == PLUS || code == IOR || code == XOR;
}

/* T is F with an operation applied whose second operand, 0, would give
   back F: the operation, that operand, the working mode and the
   extension around it.  False when T has no such form. */
struct conditional_arith {
  rtx_code op;
  rtx c1;
  machine_mode m;
  rtx_code extension;
};

static bool match_conditional_arith(rtx t, rtx f, machine_mode mode, conditional_arith *out)
{
  out->m = mode;
  out->extension = UNKNOWN;
  if (rtx_class(t->code) == '2' || rtx_class(t->code) == 'c') {
    // The direct form, such as T = (plus F C1).
    if (shift_or_arith_code_p(rtx_code_of(t)) && rtx_equal_p(rtx_op(t, 0), f)) {
      out->op = rtx_code_of(t);
      out->c1 = rtx_op(t, 1);
      return true;
    }
    if (identity_first_code_p(rtx_code_of(t)) && rtx_equal_p(rtx_op(t, 1), f)) {
      out->op = rtx_code_of(t);
      out->c1 = rtx_op(t, 0);
      return true;
    }
    return false;
  }
  if ((t->code != SIGN_EXTEND && t->code != ZERO_EXTEND) || !word_int_mode_p(mode))
    return false;
  rtx i = rtx_op(t, 0);
  if (rtx_class(i->code) != '2' && rtx_class(i->code) != 'c')
    return false;
  rtx s;
  // The extended form, such as (sign_extend (plus (subreg F) C1)): the operation is done in a
  // narrower mode on the low part of F and then widened.
  if (shift_or_arith_code_p(rtx_code_of(i)) && rtx_op(i, 0)->code == SUBREG) {
    s = rtx_op(i, 0);
    out->c1 = rtx_op(i, 1);
  } else if (identity_first_code_p(rtx_code_of(i)) && rtx_op(i, 1)->code == SUBREG) {
    s = rtx_op(i, 1);
    out->c1 = rtx_op(i, 0);
  } else {
    return false;
  }
  if (!subreg_is_lowpart(s) || !rtx_equal_p(subreg_inner(s), f) || rtx_mode_of(f) == VOIDmode)
    return false;
  machine_mode sm = rtx_mode_of(s);
  if (t->code == SIGN_EXTEND) {
    // F must equal the extension of its own low part, or the case where the condition fails would
    // not give back F. For a 16-bit part in a 32-bit mode, more than 16 copies of the sign bit are
    // needed.
    if (count_sign_bit_copies(f, rtx_mode_of(f)) <= mode_bits(mode) - mode_bits(sm))
      return false;
  } else if ((nonzero_bits(f, rtx_mode_of(f)) & ~mode_mask(sm)) != 0) {
    return false;
  }
  out->op = rtx_code_of(i);
  out->m = rtx_mode_of(i);
  out->extension = rtx_code_of(t);
  return true;
}

// Tries the rules from the most direct to the most general: a plain truth value, what each arm
// learns from the condition, the canonical order of the arms, then equal arms, absolute values,
// minimum and maximum, conditional arithmetic and shifts. The order matters, as the later rules
// expect the arms as the earlier ones left them.
rtx simplify_conditional_value(rtx x)
{
  if (simplify_nesting >= simplify_nesting_limit)
    return x;
  machine_mode mode = rtx_mode_of(x);
  rtx cond = rtx_op(x, 0), t = rtx_op(x, 1), f = rtx_op(x, 2);
  bool comparison = comparison_p(cond);
  rtx_code qc = rtx_code_of(cond);
  // Null unless the condition is a comparison, so a rule may use A and B only after it has checked
  // for one.
  rtx a = comparison ? rtx_op(cond, 0) : nullptr, b = comparison ? rtx_op(cond, 1) : nullptr;

  if (comparison && t == const1_rtx() && f == const0_rtx())
    return combine_binary_op(qc, mode, a, b);
  if (comparison && t == const0_rtx() && f == const1_rtx())
    if (rtx r = combiner_reversed_comparison(cond, mode, a, b))
      return r;

  /* What each arm knows of the compared register. */
  rtx_code fc = comparison ? combiner_reversed_code(cond) : UNKNOWN;
  // A flags register is left out: what it holds is not a number that could stand in for the
  // register in an arm.
  if (comparison && fc != UNKNOWN && a->code == REG
      && mode_class(rtx_mode_of(a)) != MODE_CLASS_CC) {
    rtx_code tc = qc;
    rtx tv = b, fv = b;
    rtx ta = t, fa = f;
    bool exchanged = false;
    // The reverse being EQ means the condition is NE, so it is the false arm that knows the exact
    // value. The arms are exchanged for the time being so that TA is the one with the equality.
    if (fc == EQ) {
      tc = EQ;
      fc = NE;
      ta = f;
      fa = t;
      exchanged = true;
    }
    machine_mode am = rtx_mode_of(a);
    if (tc == EQ && tv == const0_rtx() && word_int_mode_p(am)) {
      // When A can be only 0 or one other value, the arm where A is not 0 knows it exactly too. If
      // bit 2 is the only one A may have, that value is 4; if A is all sign bits, it is -1.
      uint64_t nz = known_nonzero(a, am);
      if (log2_of_power_of_two(nz) >= 0) {
        fc = EQ;
        fv = make_shared_const_int(sign_extend_to_mode_width((int64_t) nz, am));
      } else if (count_sign_bit_copies(a, am) == mode_bits(am)) {
        fc = EQ;
        fv = constm1_rtx();
      }
    }
    simplify_nesting++;
    // Each arm is copied before it is rewritten, and only when it mentions A at all; otherwise the
    // relation could tell nothing about it.
    if (rtx_mentioned_in_p(a, ta))
      ta = resimplify_expression(apply_known_condition(copy_rtx(ta), tc, a, tv));
    if (rtx_mentioned_in_p(a, fa))
      fa = resimplify_expression(apply_known_condition(copy_rtx(fa), fc, a, fv));
    simplify_nesting--;
    // If either arm failed, the whole attempt is dropped and the conditional stays as it was.
    if (ta->code == CLOBBER || fa->code == CLOBBER)
      return x;
    // The temporary exchange is undone, because COND itself was not reversed.
    t = exchanged ? fa : ta;
    f = exchanged ? ta : fa;
    if (t != rtx_op(x, 1) || f != rtx_op(x, 2))
      x = make_rtx_eee(IF_THEN_ELSE, mode, cond, t, f);
  }

  /* The canonical order of the arms. */
  if (comparison && combiner_reversed_code(cond) != UNKNOWN
      && (t->code == PC || (constant_rtx_p(t) && f->code != CONST_INT && f->code != PC)
          || t == const0_rtx() || (object_p(t) && !object_p(f))
          || (t->code == SUBREG && object_p(subreg_inner(t)) && !object_p(f))
          || rtx_mentioned_in_p(t, f) || rtx_equal_p(f, a))) {
    rtx r = combiner_reversed_comparison(cond, rtx_mode_of(cond), a, b);
    if (r) {
      cond = r;
      rtx tmp = t;
      t = f;
      f = tmp;
      x = make_rtx_eee(IF_THEN_ELSE, mode, cond, t, f);
      // The condition is a new expression now, so everything taken from the old one is read again;
      // a stale QC would select the opposite rule further down.
      comparison = comparison_p(cond);
      qc = rtx_code_of(cond);
      a = comparison ? rtx_op(cond, 0) : nullptr;
      b = comparison ? rtx_op(cond, 1) : nullptr;
    }
  }

  if (rtx_equal_p(t, f) && !has_side_effects_p(cond))
    return t;

  // With floating values, equal operands may be zeros of different sign and a comparison may be
  // unordered, so choosing by comparison is not the same as the operand or the minimum itself.
  bool order_ok = !floating_mode_p(mode) || flag_unsafe_math_optimizations;
  if (comparison && !has_side_effects_p(cond) && order_ok) {
    // If A == B the arms have the same value, and otherwise this one is chosen, so it is the
    // answer either way.
    if (qc == EQ && rtx_equal_p(a, f) && rtx_equal_p(b, t))
      return f;
    if (qc == NE && rtx_equal_p(a, t) && rtx_equal_p(b, f))
      return t;
  }

  /* Absolute values.  Only against 0: (ge A 5) ? A : -A is no ABS.  The
     negation may come first, as the canonical order of the arms puts it
     when the value is the compared operand. */
  if (mode_class(mode) == MODE_CLASS_INT && comparison && b == const0_rtx()) {
    rtx_code abs_code = qc;
    rtx at = t, af = f;
    // (lt A 0) ? -A : A is read as (ge A 0) ? A : -A and gives (abs A).
    if (t->code == NEG && combiner_reversed_code(cond) != UNKNOWN) {
      abs_code = combiner_reversed_code(cond);
      at = f;
      af = t;
    }
    if (af->code == NEG && rtx_equal_p(rtx_op(af, 0), at) && rtx_equal_p(a, at)
        && !has_side_effects_p(at)) {
      switch (abs_code) {
      case GT:
      case GE: return build_simplified_unary(ABS, mode, at, mode);
      case LT:
      case LE:
        // (lt A 0) ? A : -A is negative or zero in both cases, hence the negated absolute value.
        return build_simplified_unary(NEG, mode, build_simplified_unary(ABS, mode, at, mode), mode);
      default: break;
      }
    }
  }

  if (order_ok && comparison && rtx_equal_p(a, t) && rtx_equal_p(b, f)
      && !has_side_effects_p(cond)) {
    rtx_code m = UNKNOWN;
    switch (qc) {
    case GE:
    case GT: m = SMAX; break;
    case LE:
    case LT: m = SMIN; break;
    case GEU:
    case GTU: m = UMAX; break;
    case LEU:
    case LTU: m = UMIN; break;
    default: break;
    }
    if (m != UNKNOWN)
      return combine_binary_op(m, mode, t, f);
  }

  /* z op (cond * c1): z op c1 when the condition holds, z when not. */
  if (comparison && mode != VOIDmode && !has_side_effects_p(x)) {
    rtx tt = rebuild_compound_operation(t, SET);
    rtx ff = rebuild_compound_operation(f, SET);
    conditional_arith ca;
    // C1 has to fit the working mode or be a constant, and a shift needs a constant count, because
    // the operand is about to be multiplied by the truth value.
    if (match_conditional_arith(tt, ff, mode, &ca)
        && (rtx_mode_of(ca.c1) == VOIDmode || rtx_mode_of(ca.c1) == ca.m)
        && (!shift_code_p(ca.op) || ca.c1->code == CONST_INT) && word_int_mode_p(ca.m)) {
      simplify_nesting++;
      // The comparison gives 1 or 0 in the working mode, so the product is C1 or 0: (lt A B) ? Z +
      // 4 : Z becomes Z + (lt A B) * 4. The raised nesting count bounds the calls that come back
      // into this file.
      rtx p = resimplify_expression(combine_binary_op(qc, ca.m, a, b));
      p = combine_binary_op(MULT, ca.m, p, combine_binary_op(MULT, ca.m, ca.c1, const1_rtx()));
      p = resimplify_expression(p);
      simplify_nesting--;
      if (p->code == CLOBBER)
        return x;
      rtx z = combine_lowpart(ca.m, ff);
      if (z->code == CLOBBER)
        return x;
      p = combine_binary_op(ca.op, ca.m, z, p);
      // The operation was done in the narrow mode, so the extension taken off by the match goes
      // back on.
      if (ca.extension != UNKNOWN)
        p = build_simplified_unary(ca.extension, mode, p, ca.m);
      return p;
    }
  }

  /* A single bit or all bits of a truth value: a shift of it. */
  if (qc == NE && b == const0_rtx() && f == const0_rtx() && t->code == CONST_INT
      && rtx_mode_of(a) == mode && word_int_mode_p(mode)) {
    int i = -1;
    if (known_nonzero(a, mode) == 1)
      i = log2_of_power_of_two((uint64_t) const_int_value(t) & mode_mask(mode));
    else if (count_sign_bit_copies(a, mode) == mode_bits(mode))
      i = log2_of_power_of_two(-(uint64_t) const_int_value(t) & mode_mask(mode));
    if (i >= 0 && (unsigned) i < mode_bits(mode))
      return simplify_constant_shift(nullptr, ASHIFT, mode, combine_lowpart(mode, a), i);
  }
  return x;
}

/* ---- SET ---- */

/* A SET of *DEST from the COMPARE *SRC whose one later user (in another
   insn, through a comparison of *DEST with zero) is being simplified
   along: the user's comparison takes the simplest code for the
   compare's operands, and the flags register the mode the machine wants
   for it (in *DEST and in the user); the user becomes other_insn, whose
   changes go through the undo buffer.  False when there is no such
   user. */
static bool select_compare_mode_for_user(rtx *dest, rtx *src)
{
  rtx insn = substitution_insn;
  if (!insn || (*src)->code != COMPARE || (*dest)->code != REG)
    return false;
  rtx other = nullptr;
  rtx *use = find_sole_use_after(*dest, insn, &other);
  // The undo buffer has room for one other changed insn, so a user that differs from the one
  // already recorded there is refused.
  if (!use || !other || !comparison_p(*use) || !rtx_equal_p(rtx_op(*use, 0), *dest)
      || (combine_undo_buffer.other_insn && combine_undo_buffer.other_insn != other))
    return false;
  rtx_code old_code = rtx_code_of(*use);
  bool changed = false;
  rtx op0 = rtx_op(*src, 0), op1 = rtx_op(*src, 1);
  /* Only integer comparisons are rewritten: a float one may be unordered. */
  machine_mode op_mode = rtx_mode_of(op0) != VOIDmode ? rtx_mode_of(op0) : rtx_mode_of(op1);
  if (mode_class(op_mode) != MODE_CLASS_INT)
    return false;
  // Works on the local copies OP0 and OP1. *SRC is not rebuilt until the end, so the return just
  // below leaves both insns untouched.
  rtx_code new_code = simplify_compare_operands(old_code, &op0, &op1);
  if (mode_class(rtx_mode_of(op0)) == MODE_CLASS_CC || new_code == UNKNOWN)
    return false;
  machine_mode cmode = ix86_cc_mode(new_code, op0, op1);
  if (cmode != rtx_mode_of(*dest)) {
    int regno = reg_number(*dest);
    rtx nd = reg_rtx_for_regno(cmode, regno);
    // A hard register can be named in another mode freely. A pseudo has one mode for all its uses,
    // so it must have a single set.
    if (regno < FIRST_PSEUDO_REGISTER
        || (reg_info((uint64_t) regno)->set_count == 1 && !(*dest)->volatil)) {
      // The table entry for the register changes too, or later lookups by number would still give
      // the old mode. Both writes go through the undo buffer.
      if (regno >= FIRST_PSEUDO_REGISTER)
        do_SUBST(&current_emission_state->regno_reg[regno], nd);
      do_SUBST(&rtx_op(*use, 0), nd);
      changed = true;
      *dest = nd;
    } else {
      // The register keeps its mode, and the COMPARE has to be built in that one.
      cmode = rtx_mode_of(*dest);
    }
  }
  if (new_code != old_code) {
    bool flipped_equality =
        (old_code == EQ && new_code == NE) || (old_code == NE && new_code == EQ);
    bool only_flip = flipped_equality && !changed;
    do_SUBST(use, make_rtx_ee(new_code, rtx_mode_of(*use), *dest, const0_rtx()));
    if (only_flip && op1 == const0_rtx() && mode_bits(rtx_mode_of(op0)) <= 64) {
      uint64_t mask = nonzero_bits(op0, rtx_mode_of(op0));
      // True when exactly one bit can be set. If OP0 is 0 or 8, an XOR with 8 exchanges the two
      // cases, which has the same effect as exchanging EQ and NE in the user.
      if (mask && !(mask & (mask - 1))) {
        rtx pat = insn_pattern(other);
        if (recognize_combined_pattern(&pat, other) < 0 && !asm_operands_acceptable_p(pat)) {
          /* The user keeps its test: the single bit is inverted. */
          (*use)->code = old_code;
          other = nullptr;
          op0 =
              combine_binary_op(XOR, rtx_mode_of(op0), op0, make_shared_const_int((int64_t) mask));
        }
      }
    }
    changed = true;
  }
  if (changed)
    combine_undo_buffer.other_insn = other;
  if (rtx_mode_of(*src) == cmode)
    *src = combine_with_operand(combine_with_operand(*src, 0, op0), 1, op1);
  else
    *src = make_rtx_ee(COMPARE, cmode, op0, op1);
  return true;
}

// Returns the simplified SET, a bare RETURN for a return jump, or (clobber (const_int 0)) when
// some step failed. The source is simplified in its own right first, then fitted to its later user
// or rebuilt into compound form, and only then matched against the destination.
rtx simplify_set_pattern(rtx x)
{
  rtx src = set_src(x), dest = set_dest(x);
  // A constant source has no mode, so the destination decides.
  machine_mode mode = rtx_mode_of(src) != VOIDmode ? rtx_mode_of(src) : rtx_mode_of(dest);

  if (dest->code == PC && src->code == RETURN)
    return src;

  if (mode_class(mode) == MODE_CLASS_INT) {
    // The mask asks for all bits, so none is given up; the call is made for the simplifications it
    // finds on the way.
    rtx n = narrow_to_mask(src, mode, ~(uint64_t) 0, nullptr, 0);
    if (n->code == CLOBBER && rtx_op(n, 0) == const0_rtx())
      return n;
    src = n;
  }

  // When a user was found, the source is a COMPARE already chosen to suit it and is left in that
  // form.
  if (!select_compare_mode_for_user(&dest, &src))
    src = rebuild_compound_operation(src, SET);

  /* An operation done in a wider mode into the low part of a register:
     done in its own mode. */
  if (src->code == SUBREG && subreg_is_lowpart(src) && !object_p(subreg_inner(src))
      && (dest->code == REG || (dest->code == SUBREG && subreg_inner(dest)->code == REG))) {
    machine_mode em = rtx_mode_of(subreg_inner(src));
    // Both modes must take the same number of 8-byte words: 2 and 4 bytes take one each, while 8
    // and 16 take one and two. Within one word the bits above a low-part store are undefined, so
    // the wider store destroys nothing that may be relied on.
    if (mode_bytes(rtx_mode_of(src)) < mode_bytes(em)
        && (mode_bytes(rtx_mode_of(src)) + 7) / 8 == (mode_bytes(em) + 7) / 8) {
      rtx nd = combine_lowpart(em, dest);
      if (nd->code != CLOBBER) {
        dest = nd;
        src = subreg_inner(src);
      }
    }
  }

  /* A choice between two values by a mask of all or no bits, where the
     machine has no conditional move: logic. */
  if (dest->code != PC && src->code == IF_THEN_ELSE && word_int_mode_p(rtx_mode_of(src))) {
    machine_mode sm = rtx_mode_of(src);
    rtx cond = rtx_op(src, 0);
    // The tested value must be all ones or all zeros in the mode of the source, since it is used
    // directly as a mask below.
    if ((cond->code == EQ || cond->code == NE) && rtx_op(cond, 1) == const0_rtx()
        && rtx_mode_of(rtx_op(cond, 0)) == sm && !conditional_move_supported_p(sm)
        && count_sign_bit_copies(rtx_op(cond, 0), sm) == mode_bits(sm)
        && !has_side_effects_p(src)) {
      rtx w = rtx_op(cond, 0);
      rtx t = cond->code == NE ? rtx_op(src, 1) : rtx_op(src, 2);
      rtx f = cond->code == NE ? rtx_op(src, 2) : rtx_op(src, 1);
      rtx extra = const0_rtx();
      // When one arm is the other with more bits set, the common part needs no mask. With F = 1
      // and T = (ior F 6) the result is 1 | (W & 6): 7 when W is -1 and 1 when W is 0.
      if (t->code == IOR && rtx_equal_p(rtx_op(t, 0), f))
        extra = f, t = rtx_op(t, 1), f = const0_rtx();
      else if (t->code == IOR && rtx_equal_p(rtx_op(t, 1), f))
        extra = f, t = rtx_op(t, 0), f = const0_rtx();
      else if (f->code == IOR && rtx_equal_p(rtx_op(f, 0), t))
        extra = t, f = rtx_op(f, 1), t = const0_rtx();
      else if (f->code == IOR && rtx_equal_p(rtx_op(f, 1), t))
        extra = t, f = rtx_op(f, 0), t = const0_rtx();
      // W selects T and its complement selects F; an arm that became 0 above lets its term fold
      // away.
      src = combine_binary_op(
          IOR, sm, combine_binary_op(IOR, sm, extra, combine_binary_op(AND, sm, w, t)),
          combine_binary_op(AND, sm, build_simplified_unary(NOT, sm, copy_rtx(w), sm), f));
    }
  }

  // A failure mark found in the source or the destination is returned bare, since inside a SET the
  // caller could miss it.
  if (src->code == CLOBBER && rtx_op(src, 0) == const0_rtx())
    return src;
  if (dest->code == CLOBBER && rtx_op(dest, 0) == const0_rtx())
    return dest;
  // A new SET is made only when a part changed, which leaves the given expression as it was.
  if (src != set_src(x) || dest != set_dest(x))
    x = make_rtx_ee(SET, VOIDmode, dest, src);
  return recognize_field_store(x);
}
