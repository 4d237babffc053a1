/* passes/alias-conflict.cc: the memory conflict tests (read after write,
   write after read, write after write) over MEM flags, alias sets, the
   expressions behind MEMs, base terms and an offset calculus on
   canonical addresses.  Each test answers 0 only when the references
   provably cannot overlap. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

#include <utility>

/* Wrapping arithmetic: offsets of real code are small, but a constant
   address of any value must not overflow the calculus. */
static int64_t wrap_add(int64_t a, int64_t b)
{
  // The sum is formed in uint64_t, where overflow wraps modulo 2^64; adding the signed values
  // directly would be undefined on overflow.
  return (int64_t) ((uint64_t) a + (uint64_t) b);
}

static int64_t wrap_sub(int64_t a, int64_t b)
{
  return (int64_t) ((uint64_t) a - (uint64_t) b);
}

/* The access [0, xs) against [c, c + ys); an open extent overlaps. */
static int extents_overlap_p(int64_t xs, int64_t ys, int64_t c)
{
  // An extent of 0 or less is open and answers 1 at once. With xs = ys = 4, c = 4 gives 0 because
  // the second access starts right at the end of the first; c = -3 gives 1 because -3 + 4 = 1
  // reaches byte 0.
  return xs <= 0 || ys <= 0 || (c >= 0 && c < xs) || (c < 0 && c + ys > 0);
}

static bool blk_scratch_p(rtx mem)
{
  return rtx_mode_of(mem) == BLKmode && rtx_code_of(mem_address(mem)) == SCRATCH;
}

static int access_size(machine_mode mode)
{
  return (int) mode_bytes(mode);
}

/* A label's or the constant pool's memory is never stored into. */
static bool read_only_base_p(rtx base)
{
  // A null base means nothing is known, so it yields false and the caller goes on with its other
  // tests.
  return base && (rtx_code_of(base) == LABEL_REF
                  || (rtx_code_of(base) == SYMBOL_REF && base->unchanging));
}

rtx canonical_value_address(rtx x)
{
  /* A VALUE's locations come with value numbering; until then it stands
     for itself. */
  return x;
}

// Rewrites an auto-modified address as plain register plus offset, N being the number of accesses
// already made. With size 4 and n = 0, PRE_DEC gives -4 and POST_INC gives 0; with n = 1, POST_INC
// gives 4.
rtx apply_address_side_effect(rtx a, int size, int n)
{
  int64_t offset;
  switch (rtx_code_of(a)) {
  case PRE_INC: offset = (int64_t) (n + 1) * size; break;
  case PRE_DEC: offset = -(int64_t) (n + 1) * size; break;
  case POST_INC: offset = (int64_t) n * size; break;
  case POST_DEC: offset = -(int64_t) n * size; break;
  default: return a;
  }
  // A zero offset returns the bare operand, not a PLUS with 0, so that it can still compare equal
  // to the same register elsewhere.
  if (offset == 0)
    return rtx_op(a, 0);
  return make_rtx_ee(PLUS, rtx_mode_of(a), rtx_op(a, 0), make_shared_const_int(offset));
}

int mem_address_is_and_p(rtx mem)
{
  return rtx_code_of(mem_address(mem)) == AND;
}

static rtx reduce_address(rtx x, int size)
{
  // The VALUE step comes first because what replaces it may itself be a HIGH or LO_SUM. Both of
  // those are reduced to the operand carrying the symbolic address, so the two halves of a split
  // address compare alike.
  if (rtx_code_of(x) == VALUE)
    x = canonical_value_address(x);
  if (rtx_code_of(x) == HIGH)
    return rtx_op(x, 0);
  if (rtx_code_of(x) == LO_SUM)
    return rtx_op(x, 1);
  return normalize_for_alias(apply_address_side_effect(x, size, 0));
}

// X must be a PLUS. Terms common to both sums cancel and constants move into C, the distance from
// X to Y; the answer is 0 or 1, or -1 when Y is no sum. For r+8 against r+12 the r cancels, 8 and
// 12 are compared, and a distance of 4 keeps two 4-byte accesses apart.
static int sums_may_overlap_p(int xs, rtx x, int ys, rtx y, int64_t c)
{
  rtx x0 = rtx_op(x, 0), x1 = rtx_op(x, 1);
  if (rtx_code_of(y) == PLUS) {
    rtx y0 = rtx_op(y, 0), y1 = rtx_op(y, 1);
    if (rtx_equal_for_memref_p(x1, y1))
      return addresses_may_overlap_p(xs, x0, ys, y0, c);
    if (rtx_equal_for_memref_p(x0, y0))
      return addresses_may_overlap_p(xs, x1, ys, y1, c);
    // A constant on X is subtracted from C and one on Y is added. For a+8 against b+12 with c = 0,
    // what remains is a against b at distance 4.
    if (rtx_code_of(x1) == CONST_INT) {
      if (rtx_code_of(y1) == CONST_INT)
        return addresses_may_overlap_p(xs, x0, ys, y0,
                                       wrap_add(wrap_sub(c, const_int_value(x1)),
                                                const_int_value(y1)));
      return addresses_may_overlap_p(xs, x0, ys, y, wrap_sub(c, const_int_value(x1)));
    }
    if (rtx_code_of(y1) == CONST_INT)
      return addresses_may_overlap_p(xs, x, ys, y0, wrap_add(c, const_int_value(y1)));
    // Two sums with neither a common term nor a constant cannot be related, so overlap must be
    // assumed.
    return 1;
  }
  return -1;    /* not decided here */
}

static int products_may_overlap_p(int xs, rtx x, int ys, rtx y, int64_t c)
{
  rtx x1 = normalize_for_alias(rtx_op(x, 1)), y1 = normalize_for_alias(rtx_op(y, 1));
  // Only products with the same second operand can be compared; otherwise the distance between
  // them is unknown.
  if (!rtx_equal_for_memref_p(x1, y1))
    return 1;
  rtx x0 = normalize_for_alias(rtx_op(x, 0)), y0 = normalize_for_alias(rtx_op(y, 0));
  if (rtx_equal_for_memref_p(x0, y0))
    return extents_overlap_p(xs, ys, c);
  if (rtx_code_of(x1) != CONST_INT)
    return 1;
  int64_t m = const_int_value(x1);
  // These multipliers must be stopped before the divisions: 0 would divide by zero, and INT64_MIN
  // / -1 overflows.
  if (m == 0 || (m == -1 && c == INT64_MIN))
    return 1;
  return addresses_may_overlap_p((int) (xs / m), x0, (int) (ys / m), y0, c / m);
}

static int invariants_may_overlap_p(int xs, rtx x, int ys, rtx y, int64_t c)
{
  if (!alias_invariant)
    return 1;
  // The register number is checked against base_value_size before it indexes alias_invariant; a
  // register beyond it counts as having no invariant.
  rtx ix = reg_number(x) < base_value_size ? alias_invariant[reg_number(x)] : nullptr;
  rtx iy = reg_number(y) < base_value_size ? alias_invariant[reg_number(y)] : nullptr;
  // At least one side has to be replaced. Without this exit the same two registers would go back
  // to addresses_may_overlap_p, which would call here again without end.
  if (!ix && !iy)
    return 1;
  return addresses_may_overlap_p(xs, ix ? ix : x, ys, iy ? iy : y, c);
}

static bool frame_pointer_reg_p(rtx x)
{
  return rtx_code_of(x) == REG && reg_number(x) == FRAME_POINTER_REGNUM;
}

static int constants_may_overlap_p(int xs, rtx x, int ys, rtx y, int64_t c)
{
  // The difference of the two constants joins the distance: x = 100 and y = 108 with c = 0 give 8,
  // so an 8-byte access at x ends just before y.
  if (rtx_code_of(x) == CONST_INT && rtx_code_of(y) == CONST_INT)
    return extents_overlap_p(xs, ys, wrap_add(c, wrap_sub(const_int_value(y),
                                                           const_int_value(x))));
  // The CONST wrapper is taken off so that the sum inside can be handled by the PLUS rules; when
  // both sides have one, both come off in the same step.
  if (rtx_code_of(x) == CONST)
    return addresses_may_overlap_p(xs, normalize_for_alias(rtx_op(x, 0)), ys,
                                   rtx_code_of(y) == CONST ? normalize_for_alias(rtx_op(y, 0)) : y,
                                   c);
  if (rtx_code_of(y) == CONST)
    return addresses_may_overlap_p(xs, x, ys, normalize_for_alias(rtx_op(y, 0)), c);
  // The caller has already dealt with equal addresses, so two constants reaching this point, such
  // as two different symbols, overlap only if an extent is open.
  if (constant_rtx_p(y))
    return xs <= 0 || ys <= 0
           || (rtx_equal_for_memref_p(x, y)
               && ((c >= 0 && c < xs) || (c < 0 && c + ys > 0)));
  return 1;
}

// Decides whether XS bytes at X can meet YS bytes at Y + C. Each step peels something off an
// address, adjusts C or an extent, and recurses; whatever no rule settles ends as 1. An extent of
// 0 or less stands for an unknown size.
int addresses_may_overlap_p(int xs, rtx x, int ys, rtx y, int64_t c)
{
  x = reduce_address(x, xs);
  y = reduce_address(y, ys);
  // Equal addresses leave only C between the accesses, so the extents alone decide.
  if (rtx_equal_for_memref_p(x, y))
    return extents_overlap_p(xs, ys, c);
  if (rtx_code_of(x) == PLUS) {
    int answer = sums_may_overlap_p(xs, x, ys, y, c);
    if (answer >= 0)
      return answer;
    // Reached only when Y is not a sum, since sums_may_overlap_p settles two sums itself. A sum
    // without a constant falls through to the rules below.
    if (rtx_code_of(rtx_op(x, 1)) == CONST_INT)
      return addresses_may_overlap_p(xs, rtx_op(x, 0), ys, y,
                                     wrap_sub(c, const_int_value(rtx_op(x, 1))));
  } else if (rtx_code_of(y) == PLUS) {
    if (rtx_code_of(rtx_op(y, 1)) != CONST_INT)
      return 1;
    return addresses_may_overlap_p(xs, x, ys, rtx_op(y, 0),
                                   wrap_add(c, const_int_value(rtx_op(y, 1))));
  }
  if (rtx_code_of(x) == rtx_code_of(y)) {
    if (rtx_code_of(x) == MULT)
      return products_may_overlap_p(xs, x, ys, y, c);
    // Only a 0 from the invariants is conclusive; a 1 just means they proved nothing.
    if (rtx_code_of(x) == REG && invariants_may_overlap_p(xs, x, ys, y, c) == 0)
      return 0;
  }
  // A mask of -8 rounds the address down by up to 7 bytes, so the access may begin below the
  // unmasked operand. If the other extent is under 8, or the other address is masked too, the
  // extent becomes -1, for which extents_overlap_p answers 1.
  if (rtx_code_of(x) == AND && rtx_code_of(rtx_op(x, 1)) == CONST_INT) {
    if (rtx_code_of(y) == AND || ys < wrap_sub(0, const_int_value(rtx_op(x, 1))))
      xs = -1;
    return addresses_may_overlap_p(xs, rtx_op(x, 0), ys, y, c);
  }
  if (rtx_code_of(y) == AND && rtx_code_of(rtx_op(y, 1)) == CONST_INT) {
    if (rtx_code_of(x) == AND || xs < wrap_sub(0, const_int_value(rtx_op(y, 1))))
      ys = -1;
    return addresses_may_overlap_p(xs, x, ys, rtx_op(y, 0), c);
  }
  // Unequal ADDRESSOF objects, or one against the frame pointer, count as separate storage, so
  // only an open extent can make them meet.
  if ((rtx_code_of(x) == ADDRESSOF
       && (frame_pointer_reg_p(y) || rtx_code_of(y) == ADDRESSOF))
      || (rtx_code_of(y) == ADDRESSOF && frame_pointer_reg_p(x)))
    return xs <= 0 || ys <= 0;
  if (constant_rtx_p(x))
    return constants_may_overlap_p(xs, x, ys, y, c);
  return 1;
}

/* The base term of an address, looked for again in its canonical form
   under -fexpensive-optimizations; null means "may alias anything". */
static rtx base_term_for_check(rtx x)
{
  rtx base = address_base_term(x);
  if (base)
    return base;
  if (!flag_expensive_optimizations)
    return nullptr;
  rtx canonical = normalize_for_alias(x);
  // If normalising gave back the same rtx, a second search would find nothing new.
  return canonical == x ? nullptr : address_base_term(canonical);
}

/* Two different symbols: only an AND address (an access of unknown
   extent around one) can reach the other. */
static int and_reaches_other_p(rtx x, machine_mode other_mode)
{
  if (rtx_code_of(x) != AND)
    return 0;
  // A mask of -8 makes an access to a 4-byte unit reachable (4 < 8) but not one to an 8-byte unit.
  // A mask that is not constant has to be taken as reaching.
  rtx mask = rtx_op(x, 1);
  return rtx_code_of(mask) != CONST_INT
         || (int64_t) mode_unit_bytes(other_mode) < wrap_sub(0, const_int_value(mask));
}

// Returns 0 only when both bases are known, differ, and the rules for their kinds keep them apart.
// Equal bases give 1, leaving the offsets to addresses_may_overlap_p.
int base_terms_may_alias_p(rtx x, rtx y, machine_mode x_mode, machine_mode y_mode)
{
  rtx xb = base_term_for_check(x);
  if (!xb)
    return 1;
  rtx yb = base_term_for_check(y);
  if (!yb)
    return 1;
  if (rtx_equal_p(xb, yb))
    return 1;
  // Neither base is an ADDRESS here, so both are named objects, and only masking can carry one
  // access into the other.
  if (rtx_code_of(xb) != ADDRESS && rtx_code_of(yb) != ADDRESS) {
    if (rtx_code_of(x) == AND && rtx_code_of(y) == AND)
      return 1;
    return and_reaches_other_p(x, y_mode) || and_reaches_other_p(y, x_mode);
  }
  // A DImode ADDRESS settles unequal bases before flag_argument_noalias is consulted, so the flag
  // matters only for the other kinds of ADDRESS.
  if ((rtx_code_of(xb) == ADDRESS && rtx_mode_of(xb) == DImode)
      || (rtx_code_of(yb) == ADDRESS && rtx_mode_of(yb) == DImode))
    return 0;
  if (flag_argument_noalias == 0)
    return 1;
  if (flag_argument_noalias >= 2)
    return 0;
  // With the flag at 1, two VOIDmode ADDRESS bases are kept apart, while one against a base of
  // another mode may still alias.
  return !(rtx_mode_of(xb) == VOIDmode && rtx_mode_of(yb) == VOIDmode);
}

rtx fixed_scalar_varying_aggregate(rtx m1, rtx m2, rtx a1, rtx a2,
                                   int (*varies)(rtx, int))
{
  // Returns whichever MEM is the scalar at a fixed address when the other is an aggregate member
  // at a varying one. Callers read non-null as no conflict, subject to their own AND checks, and
  // without strict aliasing the rule is off.
  if (!flag_strict_aliasing)
    return nullptr;
  /* The scalar flag is the MEM's frame-related bit. */
  if (m1->frame_related && m2->in_struct && !varies(a1, 1) && varies(a2, 1))
    return m1;
  if (m1->in_struct && m2->frame_related && varies(a1, 1) && !varies(a2, 1))
    return m2;
  return nullptr;
}

tree decl_under_component_refs(tree x)
{
  // For s.a.b this arrives at s; a chain ending in a pointer dereference has no declaration and
  // gives null.
  while (x && x->code == COMPONENT_REF)
    x = tree_operand(x, 0);
  return x && decl_p(x) ? x : nullptr;
}

rtx component_ref_offset_adjust(tree x, rtx offset)
{
  // A null offset means unknown, and it stays unknown however many fields are added.
  if (!offset)
    return nullptr;
  int64_t total = const_int_value(offset);
  for (; x && x->code == COMPONENT_REF; x = tree_operand(x, 0)) {
    tree field = tree_operand(x, 1);
    tree bytes = decl_field_offset(field), bits = decl_field_bit_offset(field);
    if (!bytes || bytes->code != INTEGER_CST || !int_cst_fits_host_p(bytes, 1))
      return nullptr;
    // The bit offset is cut down to whole bytes. An offset of 2 in a field at byte 8 plus bit 40
    // gives 2 + 8 + 5 = 15.
    int64_t bit_bytes = bits && bits->code == INTEGER_CST ? (int64_t) (int_cst_low(bits) / 8) : 0;
    total = wrap_add(total, wrap_add((int64_t) int_cst_low(bytes), bit_bytes));
  }
  return make_shared_const_int(total);
}

/* A field level of Y (from the outermost inwards) whose field lives in
   TYPE, or null. */
static tree level_with_context(tree y, tree type)
{
  for (; y && y->code == COMPONENT_REF; y = tree_operand(y, 0))
    if (tree_operand(y, 1)->decl.context == type)
      return y;
  return nullptr;
}

// Walks both reference chains inwards looking for levels that select from the same type. Two
// different fields of one RECORD_TYPE prove the references apart; the same field, or a type that
// is not a record, continues with the containing objects. No common type gives 0.
int component_refs_disjoint_p(tree x, tree y)
{
  while (x && y && x->code == COMPONENT_REF && y->code == COMPONENT_REF) {
    tree match = nullptr;
    for (; x && x->code == COMPONENT_REF; x = tree_operand(x, 0))
      if ((match = level_with_context(y, tree_operand(x, 1)->decl.context)))
        break;
    // A match also guarantees that X is still a COMPONENT_REF, which the lines below rely on.
    if (!match)
      return 0;
    tree type = tree_operand(x, 1)->decl.context;
    if (type && type->code == RECORD_TYPE && tree_operand(x, 1) != tree_operand(match, 1))
      return 1;
    x = tree_operand(x, 0);
    y = tree_operand(match, 0);
  }
  return 0;
}

/* The object behind one side of mem_exprs_disjoint_p: a declaration with
   the side's offset, or null when nothing can be said. */
static tree side_declaration(rtx mem, rtx *offset)
{
  // The caller must have checked that MEM has an expression. The offset is written even when the
  // result is null.
  tree e = mem_expr(mem);
  *offset = mem_offset(mem);
  if (e->code == COMPONENT_REF) {
    *offset = component_ref_offset_adjust(e, *offset);
    return decl_under_component_refs(e);
  }
  if (e->code == INDIRECT_REF) {
    e = tree_operand(e, 0);
    // Only at level 2 or above may the parameter stand for the object it points to; below that the
    // pointer could lead anywhere.
    if (flag_argument_noalias < 2 || e->code != PARM_DECL)
      return nullptr;
  }
  return decl_p(e) ? e : nullptr;
}

/* The declaration's RTL, made on demand for objects of static storage;
   null when it has none yet. */
static rtx decl_rtl_for_alias(tree decl)
{
  if (!decl->decl.rtl && decl->code == VAR_DECL
      && (decl->f.static_flag || decl->f.public_flag || decl->decl.external_flag))
    make_decl_rtl(decl, nullptr);
  return decl->decl.rtl;
}

static bool frame_pointing_reg_p(rtx x)
{
  if (rtx_code_of(x) != REG)
    return false;
  int n = reg_number(x);
  return n == STACK_POINTER_REGNUM || n == FRAME_POINTER_REGNUM
         || n == HARD_FRAME_POINTER_REGNUM || n == ARG_POINTER_REGNUM
         || (n >= FIRST_VIRTUAL_REGNO && n <= LAST_VIRTUAL_REGNO);
}

static rtx split_base(rtx rtl, int64_t *start)
{
  // A MEM at frame pointer - 16 splits into the frame pointer with start -16. Anything that is not
  // a MEM is its own base.
  rtx base = rtx_code_of(rtl) == MEM ? mem_address(rtl) : rtl;
  *start = 0;
  if (rtx_code_of(base) == PLUS && rtx_code_of(rtx_op(base, 1)) == CONST_INT) {
    *start = const_int_value(rtx_op(base, 1));
    base = rtx_op(base, 0);
  }
  return base;
}

static int64_t decl_extent(rtx rtl)
{
  if (rtx_code_of(rtl) != MEM)
    return mode_bytes(rtx_mode_of(rtl));
  rtx size = mem_size(rtl);
  // -1 marks an unknown size; being negative, it fails the closing size test of
  // mem_exprs_disjoint_p.
  return size ? const_int_value(size) : -1;
}

int mem_exprs_disjoint_p(rtx x, rtx y)
{
  tree ex = mem_expr(x), ey = mem_expr(y);
  if (!ex || !ey)
    return 0;
  // Tried first because it needs neither a declaration nor an offset, so it also works for
  // references through pointers.
  if (ex->code == COMPONENT_REF && ey->code == COMPONENT_REF
      && component_refs_disjoint_p(ex, ey))
    return 1;
  rtx ox, oy;
  tree dx = side_declaration(x, &ox), dy = side_declaration(y, &oy);
  if (!dx || !dy)
    return 0;
  rtx rx = decl_rtl_for_alias(dx), ry = decl_rtl_for_alias(dy);
  if (!rx || !ry)
    return 0;
  // At least one object lives outside memory, so differing RTL means differing storage.
  if ((rtx_code_of(rx) != MEM || rtx_code_of(ry) != MEM) && !rtx_equal_p(rx, ry))
    return 1;
  int64_t start_x, start_y;
  rtx bx = split_base(rx, &start_x), by = split_base(ry, &start_y);
  // Different bases prove separation only between two constants, or a constant and a frame-related
  // register. Two different frame registers prove nothing, since both may address the same stack
  // area.
  if (!rtx_equal_p(bx, by))
    return (constant_rtx_p(bx) && constant_rtx_p(by))
           || (constant_rtx_p(bx) && frame_pointing_reg_p(by))
           || (constant_rtx_p(by) && frame_pointing_reg_p(bx));
  int64_t size_x = decl_extent(rx), size_y = decl_extent(ry);
  // A known offset narrows the range from the whole object to the reference: offset 4 in a 16-byte
  // object leaves 12 bytes from start + 4, or just 4 if the MEM's own size is 4. With no offset
  // the whole object is used.
  if (ox) {
    start_x = wrap_add(start_x, const_int_value(ox));
    size_x = wrap_sub(size_x, const_int_value(ox));
    if (mem_size(x))
      size_x = const_int_value(mem_size(x));
  }
  if (oy) {
    start_y = wrap_add(start_y, const_int_value(oy));
    size_y = wrap_sub(size_y, const_int_value(oy));
    if (mem_size(y))
      size_y = const_int_value(mem_size(y));
  }
  // After the swap X starts first, so only its size matters: 4 bytes from 0 are clear of anything
  // starting at 4 or later.
  if (start_x > start_y) {
    std::swap(start_x, start_y);
    std::swap(size_x, size_y);
  }
  return size_x >= 0 && start_y >= wrap_add(start_x, size_x);
}

int read_read_conflict_p(rtx mem, rtx x)
{
  // Reads do not disturb each other; the order matters only if both are volatile.
  return x->volatil && mem->volatil;
}

/* The steps after the address canonicalisation common to both read
   after write tests. */
static int read_after_write_tail(rtx mem, machine_mode mode, rtx mem_addr, rtx x,
                                 rtx x_addr, int (*varies)(rtx, int))
{
  // MEM_ADDR must arrive already canonical; only X's address is normalised here. The store's size
  // comes from MODE, which may differ from the mode of MEM.
  x_addr = normalize_for_alias(x_addr);
  if (!addresses_may_overlap_p(access_size(mode), mem_addr, access_size(rtx_mode_of(x)),
                               x_addr, 0))
    return 0;
  // From here on only the scalar against aggregate rule could still answer 0. It is not applied to
  // masked addresses, whose accesses may spill past the named object, nor to byte or block
  // accesses.
  if (rtx_code_of(x_addr) == AND)
    return 1;
  if (mode == QImode || rtx_code_of(mem_addr) == AND)
    return 1;
  if (mode == BLKmode || rtx_mode_of(x) == BLKmode)
    return 1;
  return !fixed_scalar_varying_aggregate(mem, x, mem_addr, x_addr, varies);
}

/* The first steps of every test but read-read: two volatile references
   or a BLK scratch conflict, disjoint alias sets do not; -1 otherwise. */
static int decided_by_volatility_and_sets(rtx mem, rtx x)
{
  // Volatility comes before the alias sets, so two volatile references stay ordered even if their
  // sets are disjoint.
  if (x->volatil && mem->volatil)
    return 1;
  if (blk_scratch_p(x) || blk_scratch_p(mem))
    return 1;
  if (mem_alias_sets_disjoint_p(x, mem))
    return 0;
  return -1;
}

/* The tests by flags, sets and expressions that come first in both read
   after write tests (the expressions are asked in the order given); -1
   when they leave the question open. */
static int read_after_write_by_flags(rtx mem, rtx x, rtx first, rtx second)
{
  int answer = decided_by_volatility_and_sets(mem, x);
  if (answer >= 0)
    return answer;
  // X reads memory marked unchanging, which an ordinary store cannot alter. If the store is marked
  // as well, it may be what sets the value, so the tests go on.
  if (x->unchanging && !mem->unchanging)
    return 0;
  if (mem_exprs_disjoint_p(first, second))
    return 0;
  return -1;
}

int read_after_write_conflict_p(rtx mem, machine_mode mode, rtx x, int (*varies)(rtx, int))
{
  int answer = read_after_write_by_flags(mem, x, mem, x);
  if (answer >= 0)
    return answer;
  return read_after_write_by_addresses_p(mem, mode, x, varies);
}

// Answers 0 or 1, or -1 when open; a caller must then continue with
// read_after_write_by_addresses_p and not take -1 for a conflict.
int read_after_write_by_flags_p(rtx mem, rtx x)
{
  return read_after_write_by_flags(mem, x, mem, x);
}

// Second half of read_after_write_conflict_p. It does not repeat the volatility, alias set or
// expression tests, so those must have been asked first.
int read_after_write_by_addresses_p(rtx mem, machine_mode mode, rtx x, int (*varies)(rtx, int))
{
  // VOIDmode asks for the mode of MEM itself.
  if (mode == VOIDmode)
    mode = rtx_mode_of(mem);
  rtx mem_addr = canonical_value_address(mem_address(mem));
  rtx x_addr = canonical_value_address(mem_address(x));
  if (read_only_base_p(address_base_term(x_addr)))
    return 0;
  if (!base_terms_may_alias_p(x_addr, mem_addr, rtx_mode_of(x), mode))
    return 0;
  mem_addr = normalize_for_alias(mem_addr);
  return read_after_write_tail(mem, mode, mem_addr, x, x_addr, varies);
}

// Variant for a caller that has already canonicalised the store's address. MODE is used as given:
// unlike in read_after_write_by_addresses_p, VOIDmode is not replaced.
int read_after_write_conflict_canon_p(rtx mem, machine_mode mode, rtx mem_addr, rtx x,
                                      int (*varies)(rtx, int))
{
  int answer = read_after_write_by_flags(mem, x, x, mem);
  if (answer >= 0)
    return answer;
  rtx x_addr = canonical_value_address(mem_address(x));
  if (!base_terms_may_alias_p(x_addr, mem_addr, rtx_mode_of(x), mode))
    return 0;
  return read_after_write_tail(mem, mode, mem_addr, x, x_addr, varies);
}

// MEM is the earlier reference and X the later store. WRITES tells whether MEM is a store too;
// when it is 0, MEM is a read and the read-only shortcuts apply.
int write_conflict_p(rtx mem, rtx x, int writes)
{
  int answer = decided_by_volatility_and_sets(mem, x);
  if (answer >= 0)
    return answer;
  if (x->unchanging != mem->unchanging)
    return 0;
  // The flags are equal by now, so both are unchanging: a read of such memory need not be kept
  // ahead of the store.
  if (!writes && mem->unchanging)
    return 0;
  if (mem_exprs_disjoint_p(x, mem))
    return 0;
  rtx mem_addr = canonical_value_address(mem_address(mem));
  rtx x_addr = canonical_value_address(mem_address(x));
  if (!writes && read_only_base_p(address_base_term(mem_addr)))
    return 0;
  if (!base_terms_may_alias_p(x_addr, mem_addr, rtx_mode_of(x), rtx_mode_of(mem)))
    return 0;
  x_addr = normalize_for_alias(x_addr);
  mem_addr = normalize_for_alias(mem_addr);
  if (!addresses_may_overlap_p(access_size(rtx_mode_of(mem)), mem_addr,
                               access_size(rtx_mode_of(x)), x_addr, 0))
    return 0;
  rtx fixed = fixed_scalar_varying_aggregate(mem, x, mem_addr, x_addr,
                                             varying_mem_mentioned_p);
  // The aggregate rule counts only if the varying side's address is not masked, since a masked
  // access could extend over the scalar.
  if ((fixed == mem && rtx_code_of(x_addr) != AND)
      || (fixed == x && rtx_code_of(mem_addr) != AND))
    return 0;
  return 1;
}

int write_after_read_conflict_p(rtx mem, rtx x)
{
  return write_conflict_p(mem, x, 0);
}

int write_after_write_conflict_p(rtx mem, rtx x)
{
  return write_conflict_p(mem, x, 1);
}
