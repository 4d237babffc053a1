/* tree/fold-bitwise.cc: folding of the bitwise operations, shifts and
   rotates, the recognition of a rotate written as two shifts, and the
   factoring of a common operand out of two bit operations. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

static tree marked(fold_state *s, tree x) { return mark_not_lvalue(conv(s->type, x)); }
static tree keep(fold_state *s, tree r, tree x)
{
  return result_keeping_side_effects(s->type, r, x);
}
static tree op(tree t, int i) { return tree_operand(t, i); }

static tree fold_bit_not(fold_state *s)
{
  tree op0 = s->op0;
  if (s->wins && op0->code == INTEGER_CST) {
    tree r = int_cst_of(s->type, ~int_cst_low(op0), ~int_cst_high(op0));
    // Complementing also sets the bits above the precision, so they are cut back: an unsigned
    // 8-bit 5 first gives ones all the way down to FA, then 0xFA. The flags are copied because a
    // complement adds no overflow of its own.
    fit_constant_to_type(r, 0);
    set_tree_overflow(r, tree_overflow(op0));
    set_tree_constant_overflow(r, tree_constant_overflow(op0));
    return r;
  }
  if (!s->wins && op0->code == BIT_NOT_EXPR)
    return op(op0, 0);
  return s->t;
}

/* Two masked values with no bit in common. */
static bool disjoint_masks_p(tree a, tree b)
{
  return a->code == BIT_AND_EXPR && b->code == BIT_AND_EXPR
         && integer_cst_p(op(a, 1)) && integer_cst_p(op(b, 1))
         && int_cst_zero_p(const_binop(BIT_AND_EXPR, op(a, 1), op(b, 1), 0));
}

tree fold_bit_ior_rules(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  // x | ~0 is ~0 whatever x is, but x may hold a call that still has to run, so its side effects
  // are kept.
  if (integer_all_onesp(op1))
    return keep(s, op1, op0);
  if (int_cst_zero_p(op1))
    return marked(s, op0);
  if (tree r = factor_common_bit_operand(BIT_IOR_EXPR, s->type, op0, op1))
    return r;
  if (op0->code == BIT_NOT_EXPR && op1->code == BIT_NOT_EXPR)
    return fold1(BIT_NOT_EXPR, s->type,
                 build(BIT_AND_EXPR, s->type, op(op0, 0), op(op1, 0)));
  if (tree r = fold_rotate_recognition(s))
    return r;
  return fold_association_and_constant(s);
}

static tree fold_bit_xor(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  if (int_cst_zero_p(op1))
    return marked(s, op0);
  if (integer_all_onesp(op1))
    return fold1(BIT_NOT_EXPR, s->type, op0);
  if (disjoint_masks_p(op0, op1)) {
    // With no bit set on both sides, XOR and OR give the same value. The code in s changes before
    // the call because fold_bit_ior_rules hands s on to the shared association step.
    s->code = BIT_IOR_EXPR;
    return fold_bit_ior_rules(s);
  }
  if (tree r = fold_rotate_recognition(s))
    return r;
  return fold_association_and_constant(s);
}

/* C & (nop) x with x unsigned narrower than a word and C covering all of
   its bits: the mask does nothing. */
static tree mask_of_zero_extension(tree c, tree conversion, tree type)
{
  if (c->code != INTEGER_CST || conversion->code != NOP_EXPR)
    return nullptr;
  tree inner = op(conversion, 0)->type;
  unsigned p = type_precision(inner);
  if (!unsigned_type_p(inner) || p >= 64)
    return nullptr;
  // The low p bits of C must all be set; higher ones do not matter, since the extension leaves
  // zeros there. For p = 8, C = 0x1FF passes, while 0x7F leaves 0x80 and is refused. The test for
  // p >= 64 keeps this shift defined.
  if (~int_cst_low(c) & (((uint64_t) 1 << p) - 1))
    return nullptr;
  return build1(NOP_EXPR, type, op(conversion, 0));
}

static tree fold_bit_and_rules(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  if (integer_all_onesp(op1))
    return marked(s, op0);
  if (int_cst_zero_p(op1))
    return keep(s, op1, op0);
  if (tree r = factor_common_bit_operand(BIT_AND_EXPR, s->type, op0, op1))
    return r;
  if (tree r = mask_of_zero_extension(op0, op1, s->type))
    return r;
  if (tree r = mask_of_zero_extension(op1, op0, s->type))
    return r;
  if (op0->code == BIT_NOT_EXPR && op1->code == BIT_NOT_EXPR)
    return fold1(BIT_NOT_EXPR, s->type,
                 build(BIT_IOR_EXPR, s->type, op(op0, 0), op(op1, 0)));
  return fold_association_and_constant(s);
}

static tree fold_bit_andtc(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1;
  if (integer_all_onesp(op0))
    return marked(s, fold1(BIT_NOT_EXPR, s->type, op1));
  if (int_cst_zero_p(op0))
    return keep(s, op0, op1);
  // With a constant C, a & ~C is a plain AND with the complement: in 8 bits, C = 0x0F gives a &
  // 0xF0. Both op1 and code change in s because the AND rules work from there.
  if (op1->code == INTEGER_CST) {
    s->op1 = fold1(BIT_NOT_EXPR, s->type, op1);
    s->code = BIT_AND_EXPR;
    return fold_bit_and_rules(s);
  }
  return fold_constant_step(s);
}

static tree fold_shift(fold_state *s)
{
  tree t = s->t, op0 = s->op0, op1 = s->op1, type = s->type;
  if (int_cst_zero_p(op1))
    return marked(s, op0);
  if (op1->code == INTEGER_CST && int_cst_sign(op1) < 0)
    return t;
  if (s->code == LROTATE_EXPR && op1->code == INTEGER_CST) {
    // A left rotate by C is a right rotate by width - C, 5 becoming 27 in 32 bits, so the rules
    // below need only one direction. The node and s are updated together to stay in step.
    tree width = conv(op1->type, int_cst_of(int_type(), mode_bits(type_mode(type)), 0));
    op1 = const_binop(MINUS_EXPR, width, op1, 0);
    t->code = RROTATE_EXPR;
    tree_operand(t, 1) = op1;
    s->op1 = op1;
    s->code = RROTATE_EXPR;
    if (int_cst_sign(op1) < 0)
      return t;
  }
  if (s->code == RROTATE_EXPR && op1->code == INTEGER_CST) {
    tree_code c0 = op0->code;
    // Rotating distributes over bitwise operations. Operand 1 must be constant so that its own
    // rotate can fold away.
    if ((c0 == BIT_AND_EXPR || c0 == BIT_ANDTC_EXPR || c0 == BIT_IOR_EXPR
         || c0 == BIT_XOR_EXPR)
        && integer_cst_p(op(op0, 1)))
      return fold2(c0, type, fold2(RROTATE_EXPR, type, op(op0, 0), op1),
                   fold2(RROTATE_EXPR, type, op(op0, 1), op1));
    // Two right rotates that add up to the width, such as 12 and 20 in 32 bits, cancel out.
    if (c0 == RROTATE_EXPR && integer_cst_p(op(op0, 1)) && int_cst_high(op1) == 0
        && int_cst_high(op(op0, 1)) == 0
        && int_cst_low(op1) + int_cst_low(op(op0, 1)) == mode_bits(type_mode(type)))
      return op(op0, 0);
  }
  return fold_constant_step(s);
}

// Picks the rules by s->code; a code not listed goes to fold_shift, so callers may send only
// bitwise operations, shifts and rotates. A node with missing or untyped operands is returned as
// it stands, and the rules rely on that test having been made.
tree fold_bitwise(fold_state *s)
{
  if (!s->op0 || (s->code != BIT_NOT_EXPR && !s->op1) || !fold_operands_typed_p(s))
    return s->t;
  switch (s->code) {
  case BIT_NOT_EXPR: return fold_bit_not(s);
  case BIT_IOR_EXPR: return fold_bit_ior_rules(s);
  case BIT_XOR_EXPR: return fold_bit_xor(s);
  case BIT_AND_EXPR: return fold_bit_and_rules(s);
  case BIT_ANDTC_EXPR: return fold_bit_andtc(s);
  default: return fold_shift(s);
  }
}

/* Is COUNT the difference N - B? */
static bool width_minus_p(tree count, unsigned n, tree b)
{
  if (count->code != MINUS_EXPR)
    return false;
  tree z = strip_mode_preserving_nops(op(count, 0));
  return z->code == INTEGER_CST && int_cst_compare_host(z, n) == 0
         && operand_values_equal_p(strip_mode_preserving_nops(op(count, 1)), b, 0);
}

tree fold_rotate_recognition(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  bool left_first = op0->code == LSHIFT_EXPR && op1->code == RSHIFT_EXPR;
  if (!left_first && !(op0->code == RSHIFT_EXPR && op1->code == LSHIFT_EXPR))
    return nullptr;
  tree a = op(op0, 0);
  // The value must be unsigned: a signed right shift can bring in copies of the sign bit, which
  // would spoil the other half.
  if (!operand_values_equal_p(a, op(op1, 0), 0) || !unsigned_type_p(a->type))
    return nullptr;
  unsigned n = type_precision(a->type);
  tree c0 = strip_mode_preserving_nops(op(op0, 1));
  tree c1 = strip_mode_preserving_nops(op(op1, 1));
  // Constant counts: (x << 3) | (x >> 29) in 32 bits is x rotated left by 3. The result is a left
  // rotate whichever shift comes first, so its count is taken from the left shift.
  if (integer_cst_p(c0) && integer_cst_p(c1) && int_cst_high(c0) == 0
      && int_cst_high(c1) == 0 && int_cst_low(c0) + int_cst_low(c1) == n)
    return build(LROTATE_EXPR, type, a, op(left_first ? op0 : op1, 1));
  // Variable counts: the direction follows the shift whose count is the plain one, so (x >> k) |
  // (x << (32 - k)) rotates right by k.
  if (width_minus_p(c1, n, c0))
    return build(left_first ? LROTATE_EXPR : RROTATE_EXPR, type, a, c0);
  if (width_minus_p(c0, n, c1))
    return build(left_first ? RROTATE_EXPR : LROTATE_EXPR, type, a, c1);
  return nullptr;
}

// Applies the distributive law backwards: (x & 3) | (x & 12) becomes x & (3 | 12), that is x & 15.
// The inner operations must share a code that differs from the outer one. As they commute, all
// four pairings are tried; null means no common operand.
tree factor_common_bit_operand(tree_code code, tree type, tree a, tree b)
{
  if (a->code != b->code || a->code == code
      || (a->code != BIT_AND_EXPR && a->code != BIT_IOR_EXPR))
    return nullptr;
  tree a0 = op(a, 0), a1 = op(a, 1), b0 = op(b, 0), b1 = op(b, 1);
  tree same, x, y;
  auto eq = [](tree p, tree q) { return operand_values_equal_p(p, q, 0); };
  if (eq(a0, b0))
    same = a0, x = a1, y = b1;
  else if (eq(a0, b1))
    same = a0, x = a1, y = b0;
  else if (eq(a1, b0))
    same = a1, x = a0, y = b1;
  else if (eq(a1, b1))
    same = a1, x = a0, y = b0;
  else
    return nullptr;
  return fold2(a->code, type, same, fold2(code, type, x, y));
}
