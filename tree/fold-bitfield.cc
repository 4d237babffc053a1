/* tree/fold-bitfield.cc: comparisons of bit-fields done on a masked
   machine unit that contains them, the merging of two equality tests
   on fields of one object into one, and the warnings for comparisons
   whose value the field's width decides. */
#include "tree/tree.h"
#include "tree/fold-internal.h"

static tree op(tree t, int i) { return tree_operand(t, i); }
static tree size(int64_t n) { return size_constant_of_kind(n, SIZETYPE); }

// The reference reads BITSIZE bits starting at bit BITPOS of INNER, and IS_UNSIGNED decides
// whether they are zero-extended.
tree build_bit_field_reference(tree inner, tree type, int64_t bitsize, int64_t bitpos,
                               int is_unsigned)
{
  tree r = build(BIT_FIELD_REF, type, inner, size_constant_of_kind(bitsize, SIZETYPE),
                 size_constant_of_kind(bitpos, BITSIZETYPE));
  r->f.unsigned_flag = is_unsigned != 0;
  return r;
}

/* All ones of TYPE, fitted to it. */
static tree all_ones_of(tree type)
{
  // Starts from a two-word -1 and cuts it to the width of TYPE, in place.
  tree m = int_cst_of(type, ~(uint64_t) 0, -1);
  fit_constant_to_type(m, 0);
  return m;
}

/* One side of a field comparison. */
struct field_access {
  tree inner;
  int64_t size, pos;
  machine_mode mode;
  int uns;
};

// Splits EXP into the containing object and a bit range. False means there is no usable field: EXP
// is no part of something larger, its size is negative, its position has a variable offset, or the
// object is a placeholder.
static bool decompose_field(tree exp, field_access *f, int *volatilep)
{
  tree offset;
  f->inner = tree_upper_services->decompose_component_reference(exp, &f->size, &f->pos, &offset,
                                                                &f->mode, &f->uns, volatilep);
  return f->inner != exp && f->size >= 0 && !offset && f->inner->code != PLACEHOLDER_EXPR;
}

/* The constant does not fit the field; the warning and the
   known result, or null. */
static tree constant_outside_field(tree_code code, tree compare_type, tree rhs,
                                   const field_access *l, tree stype, tree utype)
{
  bool known;
  // An unsigned field of 3 bits holds 0 to 7, so the constant fits only if nothing is left after
  // shifting right by 3; 9 leaves 1.
  if (l->uns)
    known = !int_cst_zero_p(const_binop(RSHIFT_EXPR, conv(utype, rhs), size(l->size), 0));
  else {
    // A signed field fits if the bits from its sign bit upward are all equal. For 3 bits, 3 >> 2
    // is 0 and -4 >> 2 is -1, which both fit, while 5 >> 2 is 1 and does not.
    tree tem = const_binop(RSHIFT_EXPR, conv(stype, rhs), size(l->size - 1), 0);
    known = !int_cst_zero_p(tem) && !integer_all_onesp(tem);
  }
  if (!known)
    return nullptr;
  report_warning("comparison is always %d due to width of bit-field", code == NE_EXPR);
  return conv(compare_type, code == NE_EXPR ? integer_one() : integer_zero());
}

// Meant for equality tests: a code other than NE_EXPR is treated as EQ_EXPR where the answer is
// known. Null means that the comparison should stay as it is.
tree fold_bit_field_comparison(tree_code code, tree compare_type, tree lhs, tree rhs)
{
  bool is_const = rhs->code == INTEGER_CST;
  tree type = lhs->type;
  int lvolatile = 0, rvolatile = 0;
  field_access l, r;
  // A field that fills its own mode can be read directly, so masking would gain nothing.
  if (!decompose_field(lhs, &l, &lvolatile) || l.size == (int64_t) mode_bits(l.mode))
    return nullptr;
  // Two fields can be compared in place only if size, position and signedness agree, because one
  // mask and one unit position then serve both sides.
  if (!is_const && (!decompose_field(rhs, &r, &rvolatile) || l.pos != r.pos
                    || l.size != r.size || l.uns != r.uns))
    return nullptr;
  // The unit is read from both objects, so the weaker alignment of the two decides which modes may
  // be used.
  unsigned align = l.inner->type->typ.align;
  if (!is_const && r.inner->type->typ.align < align)
    align = r.inner->type->typ.align;
  machine_mode nmode = best_mode_for_bitfield((int) l.size, (int) l.pos, align,
                                              machine_word_mode);
  if (nmode == VOIDmode)
    return nullptr;
  tree stype = language_hooks->type_for_machine_mode(nmode, 0), utype = language_hooks->type_for_machine_mode(nmode, 1);
  // NPOS is where the unit starts and LPOS the field's offset inside it. With an 8-bit unit, a
  // field at bit 10 gives npos 8 and lpos 2.
  int64_t nsize = mode_bits(nmode), npos = l.pos - l.pos % nsize, lpos = l.pos - npos;
  if (nsize == l.size)
    return nullptr;
  tree mask = conv(utype, all_ones_of(utype));
  // Shifting left and then right leaves ones just over the field. For 3 bits at lpos 2 in 8 bits,
  // 0xff becomes 0xe0 and then 0x1c.
  mask = const_binop(LSHIFT_EXPR, mask, size(nsize - l.size), 0);
  mask = const_binop(RSHIFT_EXPR, mask, size(nsize - l.size - lpos), 0);
  if (!is_const)
    return build(code, compare_type,
                 build(BIT_AND_EXPR, utype,
                       build_bit_field_reference(l.inner, utype, nsize, npos, 1), mask),
                 build(BIT_AND_EXPR, utype,
                       build_bit_field_reference(r.inner, utype, nsize, npos, 1), mask));
  // This must come before the constant is shifted and masked below, since masking would cut off
  // the bits that show it does not fit.
  if (tree known = constant_outside_field(code, compare_type, rhs, &l, stype, utype))
    return known;
  // A single bit that is tested against a nonzero constant is tested against zero with the
  // opposite code.
  if (l.size == 1 && !int_cst_zero_p(rhs)) {
    code = code == EQ_EXPR ? NE_EXPR : EQ_EXPR;
    rhs = conv(type, integer_zero());
  }
  tree unit = build_bit_field_reference(l.inner, utype, nsize, npos, 1);
  // The new reference replaces a volatile one, so it must carry the same marks.
  if (lvolatile) {
    unit->f.side_effects_flag = 1;
    unit->f.volatile_flag = 1;
  }
  // The constant moves to the field's place: 5 at lpos 2 becomes 0x14. The mask removes the sign
  // copies of a negative one, so -1 in a 3-bit field becomes 0x1c.
  tree value = fold(const_binop(BIT_AND_EXPR,
                                const_binop(LSHIFT_EXPR, conv(utype, rhs), size(lpos), 0),
                                mask, 0));
  return build(code, compare_type, build(BIT_AND_EXPR, utype, unit, mask), value);
}

// Accepts a field, or a value combined with a constant mask by BIT_AND_EXPR. On success MASK
// covers the field's bits counted from bit 0, narrowed by the constant, and AND_MASK is that
// constant or null. On a null result the two are not set.
tree analyse_field_operand(tree exp, int64_t *bitsize, int64_t *bitpos,
                           machine_mode *mode, int *unsignedp, int *volatilep,
                           tree *mask, tree *and_mask)
{
  if (!integral_type_p(exp->type))
    return nullptr;
  exp = strip_mode_preserving_nops(exp);
  tree am = nullptr;
  if (exp->code == BIT_AND_EXPR) {
    am = strip_mode_preserving_nops(op(exp, 1));
    exp = strip_mode_preserving_nops(op(exp, 0));
    if (am->code != INTEGER_CST)
      return nullptr;
  }
  tree offset;
  tree inner = tree_upper_services->decompose_component_reference(exp, bitsize, bitpos, &offset,
                                                                  mode, unsignedp, volatilep);
  // An object that is no field is still accepted if a constant mask came with it.
  if ((inner == exp && !am) || *bitsize < 0 || offset || inner->code == PLACEHOLDER_EXPR)
    return nullptr;
  /* The mask is unsigned whatever the field: a signed one would
     sign-extend when it is widened to the unit. */
  tree utype = language_hooks->type_for_precision((unsigned) *bitsize, 1);
  int64_t p = type_precision(utype);
  // The type may have more bits than the field. With 8 bits for a 3-bit field, 0xff is shifted
  // left and right by 5, which leaves 0x07.
  tree m = const_binop(LSHIFT_EXPR, all_ones_of(utype), size(p - *bitsize), 0);
  m = const_binop(RSHIFT_EXPR, m, size(p - *bitsize), 0);
  if (am)
    m = fold(build(BIT_AND_EXPR, utype, conv(utype, am), m));
  *mask = m;
  *and_mask = am;
  return inner;
}

int low_bits_mask_p(tree mask, int64_t n)
{
  int64_t p = type_precision(mask->type);
  tree s = all_ones_of(language_hooks->signed_variant(mask->type));
  return int_cst_equal_p(
      mask, const_binop(RSHIFT_EXPR, const_binop(LSHIFT_EXPR, s, size(p - n), 0),
                        size(p - n), 0));
}

// Flips the bits above a P-bit signed field if the field's sign bit is set in C. A properly
// sign-extended constant then has zeros there, and one that does not fit gets stray bits, which
// place_constant looks for.
tree extend_field_constant(tree c, int64_t p, int is_unsigned, tree mask)
{
  tree type = c->type;
  int64_t m = mode_bits(type_mode(type));
  if (p == m || is_unsigned)
    return c;
  // S is first the sign bit alone, as 0 or 1.
  tree s = const_binop(BIT_AND_EXPR, const_binop(RSHIFT_EXPR, c, size(p - 1), 0),
                       size(1), 0);
  // A signed type is needed for the right shift below to copy the sign bit; 0 and 1 survive the
  // conversion unchanged.
  if (unsigned_type_p(type))
    s = conv(language_hooks->signed_variant(type), s);
  // In 8 bits with P equal to 3, a set sign bit goes from 0x80 to 0xf8, the bits above the field.
  // Then -2, which is 0xfe, becomes 0x06, while 6, which does not fit, becomes 0xfe.
  s = const_binop(RSHIFT_EXPR, const_binop(LSHIFT_EXPR, s, size(m - 1), 0),
                  size(m - p - 1), 0);
  // An explicit mask on the operand clears sign copies from the field's value, so those bits are
  // not flipped in C either.
  if (mask)
    s = const_binop(BIT_AND_EXPR, s, conv(type, mask), 0);
  if (unsigned_type_p(type))
    s = conv(type, s);
  return conv(type, const_binop(BIT_XOR_EXPR, c, s, 0));
}

/* One analysed operand of merge_field_comparisons. */
struct field_operand {
  tree inner;
  int64_t size, pos;
  machine_mode mode;
  int uns;
  tree mask, and_mask;
};

// A null inner marks an unusable operand, whose other members must not be relied on.
static void analyse(tree exp, field_operand *f, int *volatilep)
{
  f->inner = analyse_field_operand(exp, &f->size, &f->pos, &f->mode, &f->uns, volatilep,
                                   &f->mask, &f->and_mask);
}

/* The unit that holds the fields A and B: its size, position and type;
   false when there is no mode for it. */
struct field_unit {
  int64_t size, pos;
  tree type;
};

static bool unit_for(const field_operand *a, const field_operand *b, int volatilep,
                     field_unit *u)
{
  (void) volatilep;
  // FIRST and END, which is one past the last bit, span both fields and any gap between them.
  int64_t first = a->pos < b->pos ? a->pos : b->pos;
  int64_t end = a->pos + a->size > b->pos + b->size ? a->pos + a->size : b->pos + b->size;
  machine_mode m = best_mode_for_bitfield((int) (end - first), (int) first,
                                          a->inner->type->typ.align, machine_word_mode);
  if (m == VOIDmode)
    return false;
  u->size = mode_bits(m);
  // Rounds down to a multiple of the unit's size. Fields at bits 9 to 11 and 12 to 15 in an 8-bit
  // unit give pos 8 and offsets 1 and 4.
  u->pos = first - first % u->size;
  u->type = language_hooks->type_for_precision((unsigned) u->size, 1);
  return true;
}

static tree shifted_mask(tree mask, tree type, int64_t by)
{
  return const_binop(LSHIFT_EXPR, conv(type, mask), size(by), 0);
}

static tree masked(tree ref, tree type, tree mask, int64_t bits)
{
  return low_bits_mask_p(mask, bits) ? ref : build(BIT_AND_EXPR, type, ref, mask);
}

/* Both sides are fields. */
static tree merge_two_field_pairs(tree_code wanted, tree truth_type, field_operand *ll,
                                  field_operand *lr, field_operand *rl, field_operand *rr,
                                  const field_unit *lu, int volatilep)
{
  // Each pair must agree in size and signedness, and the two fields must lie equally far apart and
  // in the same order on both sides; otherwise one comparison of units would match the wrong bits.
  if (ll->size != lr->size || rl->size != rr->size || ll->uns != lr->uns
      || rl->uns != rr->uns || ll->pos - rl->pos != lr->pos - rr->pos)
    return nullptr;
  field_unit ru;
  if (!unit_for(lr, rr, volatilep, &ru))
    return nullptr;
  int64_t xll = ll->pos - lu->pos, xrl = rl->pos - lu->pos;
  int64_t xlr = lr->pos - ru.pos, xrr = rr->pos - ru.pos;
  lr->mask = shifted_mask(lr->mask, ru.type, xlr);
  rr->mask = shifted_mask(rr->mask, ru.type, xrr);
  tree lmask = const_binop(BIT_IOR_EXPR, ll->mask, rl->mask, 0);
  tree rmask = const_binop(BIT_IOR_EXPR, lr->mask, rr->mask, 0);
  // With equal units and equal offsets, both sides can be masked in place and compared without a
  // shift.
  if (lu->size == ru.size && xll == xlr) {
    tree l = build_bit_field_reference(ll->inner, lu->type, lu->size, lu->pos,
                                       ll->uns || rl->uns);
    tree r = build_bit_field_reference(lr->inner, ru.type, ru.size, ru.pos,
                                       lr->uns || rr->uns);
    return build(wanted, truth_type, masked(l, lu->type, lmask, lu->size),
                 masked(r, ru.type, rmask, ru.size));
  }
  // Fields at different offsets can still be joined if they touch on both sides: 3 bits at 8 and 4
  // bits at 11 are read as one 7-bit field at 8.
  bool adjacent = (ll->pos + ll->size == rl->pos && lr->pos + lr->size == rr->pos)
                  || (rl->pos + rl->size == ll->pos && rr->pos + rr->size == lr->pos);
  if (!adjacent)
    return nullptr;
  int64_t lbits = ll->size + rl->size, rbits = lr->size + rr->size;
  tree l = build_bit_field_reference(ll->inner, lu->type, lbits,
                                     ll->pos < rl->pos ? ll->pos : rl->pos, ll->uns);
  tree r = build_bit_field_reference(lr->inner, ru.type, rbits,
                                     lr->pos < rr->pos ? lr->pos : rr->pos, lr->uns);
  // The joined field is read from its own first bit, so the masks move down by the offset of the
  // lower field.
  lmask = const_binop(RSHIFT_EXPR, lmask, size(xll < xrl ? xll : xrl), 0);
  rmask = const_binop(RSHIFT_EXPR, rmask, size(xlr < xrr ? xlr : xrr), 0);
  tree common = lu->type;
  if (lu->type != ru.type) {
    // The comparison is done in the narrower type. No field bits are lost, since both sides read
    // the same number of bits and the narrower unit holds them all.
    if (lu->size > ru.size) {
      l = conv(ru.type, l);
      lmask = conv(ru.type, lmask);
      common = ru.type;
    } else {
      r = conv(lu->type, r);
      rmask = conv(lu->type, rmask);
    }
  }
  return build(wanted, truth_type, masked(l, common, lmask, lbits),
               masked(r, common, rmask, rbits));
}

/* One constant shifted into the unit; the known result
   when it has bits outside its field, else null. */
static tree place_constant(tree *c, const field_operand *f, int uns, tree unit_type,
                           int64_t shift, tree shifted_field_mask, tree_code wanted,
                           tree truth_type)
{
  *c = const_binop(LSHIFT_EXPR,
                   extend_field_constant(conv(unit_type, *c), f->size, uns, f->and_mask),
                   size(shift), 0);
  // Bits outside the field's mask can never occur in the masked unit, so the test has a known
  // answer.
  tree outside = const_binop(BIT_AND_EXPR, *c,
                             fold1(BIT_NOT_EXPR, unit_type, shifted_field_mask), 0);
  if (int_cst_zero_p(outside))
    return nullptr;
  report_warning("comparison is always %d", wanted == NE_EXPR);
  return conv(truth_type, wanted == NE_EXPR ? integer_one() : integer_zero());
}

/* A bit test x & 1 as the comparison (x & 1) != 0. */
static tree as_comparison(tree x, tree truth_type)
{
  // This gives a bare bit test the shape of an equality test, so that it can be merged with
  // another one.
  if (x->code == BIT_AND_EXPR && int_cst_one_p(op(x, 1)))
    return build(NE_EXPR, truth_type, x, integer_zero());
  return x;
}

/* A test of the other kind than WANTED is usable only as a
   single-bit test against 0, whose constant becomes the mask. */
static bool wanted_test(tree_code code, tree_code wanted, tree *c, field_operand *f)
{
  if (code == wanted)
    return true;
  // With mask 4, (f & 4) != 0 becomes (f & 4) == 4. This is right only for a mask of one bit,
  // because two or more could be set in part.
  if (!(*c && int_cst_zero_p(*c) && int_cst_power_of_2_p(f->mask)))
    return false;
  // Only the value of the one bit counts, so the constant must not be treated as sign-extended
  // later.
  f->uns = 1;
  *c = f->mask;
  return true;
}

static tree merge_constant_tests(tree_code wanted, tree truth_type, const field_operand *ll,
                                 const field_operand *rl, const field_unit *lu, tree lc,
                                 tree rc);

tree merge_field_comparisons(tree_code code, tree truth_type, tree lhs, tree rhs)
{
  // The merged form evaluates both tests, where the short-circuit form could skip the second, so
  // neither may have side effects.
  if (lhs->f.side_effects_flag || rhs->f.side_effects_flag)
    return nullptr;
  lhs = as_comparison(lhs, truth_type);
  rhs = as_comparison(rhs, truth_type);
  tree_code lcode = lhs->code, rcode = rhs->code;
  if (!comparison_code_p(lcode) || !comparison_code_p(rcode))
    return nullptr;
  code = code == TRUTH_AND_EXPR || code == TRUTH_ANDIF_EXPR ? TRUTH_AND_EXPR : TRUTH_OR_EXPR;
  tree rl_exp = op(rhs, 0), rr_exp = op(rhs, 1);
  // Where branches are costly, a cheap second test is evaluated without a branch and no merging is
  // tried. Floating comparisons are kept out because they may trap.
  if (tree_upper_services->branch_cost() >= 2 && !floating_type_p(rl_exp->type)
      && cheap_operand_p(rl_exp) && cheap_operand_p(rr_exp))
    return build(code, truth_type, lhs, rhs);
  if ((lcode != EQ_EXPR && lcode != NE_EXPR) || (rcode != EQ_EXPR && rcode != NE_EXPR))
    return nullptr;
  int volatilep = 0;
  field_operand ll, lr, rl, rr;
  analyse(op(lhs, 0), &ll, &volatilep);
  analyse(op(lhs, 1), &lr, &volatilep);
  analyse(rl_exp, &rl, &volatilep);
  analyse(rr_exp, &rr, &volatilep);
  // Merging replaces several reads by one, which a volatile object does not allow. Both left sides
  // must also lie in the same object.
  if (volatilep || !ll.inner || !rl.inner || !operand_values_equal_p(ll.inner, rl.inner, 0))
    return nullptr;
  tree lc = nullptr, rc = nullptr;
  if (op(lhs, 1)->code == INTEGER_CST && rr_exp->code == INTEGER_CST) {
    lc = op(lhs, 1);
    rc = rr_exp;
  } else if (!lr.inner || !rr.inner || !operand_values_equal_p(lr.inner, rr.inner, 0))
    return nullptr;
  // Only an "and" of equalities or an "or" of inequalities can become a single comparison.
  tree_code wanted = code == TRUTH_AND_EXPR ? EQ_EXPR : NE_EXPR;
  // This must come before the masks are shifted: it may copy a mask into the constant, and
  // place_constant does the shifting of constants itself.
  if (!wanted_test(lcode, wanted, &lc, &ll) || !wanted_test(rcode, wanted, &rc, &rl))
    return nullptr;
  field_unit lu;
  if (!unit_for(&ll, &rl, volatilep, &lu))
    return nullptr;
  int64_t xll = ll.pos - lu.pos, xrl = rl.pos - lu.pos;
  ll.mask = shifted_mask(ll.mask, lu.type, xll);
  rl.mask = shifted_mask(rl.mask, lu.type, xrl);
  if (!lc)
    return merge_two_field_pairs(wanted, truth_type, &ll, &lr, &rl, &rr, &lu, volatilep);
  // If one test has a known answer it decides the whole: a false equality makes the "and" 0, and a
  // true inequality makes the "or" 1.
  if (tree known = place_constant(&lc, &ll, ll.uns, lu.type, xll, ll.mask, wanted, truth_type))
    return known;
  if (tree known = place_constant(&rc, &rl, rl.uns, lu.type, xrl, rl.mask, wanted, truth_type))
    return known;
  return merge_constant_tests(wanted, truth_type, &ll, &rl, &lu, lc, rc);
}

/* One masked unit against the merged constants. */
static tree merge_constant_tests(tree_code wanted, tree truth_type, const field_operand *ll,
                                 const field_operand *rl, const field_unit *lu, tree lc,
                                 tree rc)
{
  // Where the masks overlap, both constants must ask for the same bits. With mask 0x1c twice and
  // constants 0x04 and 0x08, no value meets both equalities, and every value meets at least one
  // inequality.
  tree common = const_binop(BIT_AND_EXPR, ll->mask, rl->mask, 0);
  if (!int_cst_zero_p(common)
      && simple_cst_equal(const_binop(BIT_AND_EXPR, common, lc, 0),
                          const_binop(BIT_AND_EXPR, common, rc, 0)) != 1) {
    if (wanted == NE_EXPR) {
      report_warning("`or' of unmatched not-equal tests is always 1");
      return conv(truth_type, integer_one());
    }
    report_warning("`and' of mutually exclusive equal-tests is always 0");
    return conv(truth_type, integer_zero());
  }
  tree u = build_bit_field_reference(ll->inner, lu->type, lu->size, lu->pos,
                                     ll->uns || rl->uns);
  // Masks 0x0e and 0xf0 with constants 0x06 and 0x50 give one test, (unit & 0xfe) == 0x56. Joining
  // the constants is right because any shared bits were found equal above.
  tree mask = const_binop(BIT_IOR_EXPR, ll->mask, rl->mask, 0);
  return build(wanted, truth_type, masked(u, lu->type, mask, lu->size),
               const_binop(BIT_IOR_EXPR, lc, rc, 0));
}
