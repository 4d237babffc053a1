/* passes/combine-bits.cc: what the combiner knows of an expression's
   value without computing it: a superset of the bits that may be nonzero
   (nonzero_bits) and how many high-order bits are copies of the sign bit
   (count_sign_bit_copies).  Both recurse over the expression by rules
   per code, reading the combiner's register facts; neither changes an
   rtx or a table.  Every answer is safe: all bits of the mode and one
   sign-bit copy when nothing is known. */
#include "passes/combine-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"

// Answers two questions about an expression by descending into its operands and combining their
// answers on the way up. nonzero_bits settles the mode first and then applies the rule for the
// code, with helpers for registers, arithmetic and shifts. count_sign_bit_copies calls it wherever
// clear high bits are the best evidence, so a rule made too narrow in the first also spoils the
// second. For a register both look at the last recorded value, then at a known value, then at the
// general facts, in that order. The globals are only read here.
combine_register_facts *combine_facts;
int combine_facts_count;
int current_label_tick;
int substitution_low_cuid;
bool known_bits_valid;

static bool floating_class_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

/* The index of the highest set bit of X, -1 for 0. */
static int floor_log2(uint64_t x)
{
  return highest_set_bit(x);
}

/* The facts of REG, or null when the combiner keeps none for it. */
static combine_register_facts *facts_of(rtx reg)
{
  int r = reg_number(reg);
  if (!combine_facts || r < 0 || r >= combine_facts_count)
    return nullptr;
  return &combine_facts[r];
}

/* The register's last recorded value still holds where it is asked
   about: set in this stretch of straight-line code, or a pseudo set
   once and not live on entry, by an insn before the substitution's
   lowest insn. */
static bool register_history_current(rtx reg, const combine_register_facts *f)
{
  if (!f || !f->last_set_value || !f->last_set_insn)
    return false;
  int r = reg_number(reg);
  bool stable = f->last_set_label_tick == current_label_tick;
  if (!stable && r >= FIRST_PSEUDO_REGISTER) {
    bool once = (uint64_t) r < register_info_count && reg_info((uint64_t) r)->set_count == 1;
    // Without liveness information for the first block the register counts as live on entry, so
    // the recorded value is not used.
    bool live_on_entry = true;
    if (n_basic_blocks > 0 && basic_block_at(0)->live_at_start)
      live_on_entry = bitmap_member_p(basic_block_at(0)->live_at_start, (uint32_t) r);
    stable = once && !live_on_entry;
  }
  return stable && insn_cuid(f->last_set_insn) < substitution_low_cuid;
}

/* The alignment in bytes recorded for the pointer register REG, 0 when
   none is. */
static uint64_t pointer_alignment_bytes(rtx reg)
{
  emission_state *s = current_emission_state;
  int r = reg_number(reg);
  if (!s || !s->regno_pointer_align || r < 0 || r >= s->regno_capacity)
    return 0;
  // The table holds bits. An entry below 8 therefore gives 0 and is treated as no alignment.
  return s->regno_pointer_align[r] / 8;
}

static uint64_t register_nonzero_bits(rtx x, machine_mode mode, uint64_t nz)
{
  machine_mode xm = rtx_mode_of(x);
  unsigned w = mode_bits(mode);
  if (x == stack_pointer_rtx() || x == frame_pointer_rtx() || x == arg_pointer_rtx()) {
    uint64_t a = pointer_alignment_bytes(x);
    if (a) {
      // When arguments are pushed, the stack pointer may move in smaller steps than its recorded
      // alignment, so no more than 8 bytes is assumed for it.
      bool pushes = !(target_flag_word & (MASK_NO_PUSH_ARGS | MASK_ACCUMULATE_OUTGOING_ARGS));
      if (x == stack_pointer_rtx() && pushes && a > 8)
        a = 8;
      // For a power of two, -a has just the bits below a clear: an alignment of 16 removes the low
      // four bits.
      nz &= -a;
    }
  }
  combine_register_facts *f = facts_of(x);
  if (register_history_current(x, f)) {
    machine_mode lm = (machine_mode) f->last_set_mode;
    // Integer modes of different width may share the recorded bits; for other modes they must
    // match exactly.
    if (lm == mode || (mode_class(lm) == MODE_CLASS_INT && mode_class(mode) == MODE_CLASS_INT))
      return f->last_set_nonzero_bits & nz;
  }
  if (rtx v = known_register_value(x))
    return nonzero_bits(v, mode) & nz;
  if (known_bits_valid && f && f->known_nonzero_bits) {
    uint64_t mask = f->known_nonzero_bits;
    // The facts cover the register's own mode. When a 32-bit register is asked about in 64 bits,
    // the upper 32 bits are unknown and must stay set.
    if (mode_bits(xm) < w)
      mask |= mode_mask(mode) ^ mode_mask(xm);
    return nz & mask;
  }
  return nz;
}

/* The bits of a PLUS, MINUS, MULT or a division: only as wide as the
   widest result the operands' widths allow, and without the low zero
   bits every operand has. */
static uint64_t arithmetic_nonzero_bits(rtx_code code, uint64_t nz, unsigned w, uint64_t z0,
                                        uint64_t z1)
{
  // w0 and w1 are the widths the operands can reach, l0 and l1 their known low zeros: a mask of
  // 0x0c has width 4 and 2 low zeros. A mask of 0 has width 0 and a low count of -1, which the
  // test on rl at the end ignores.
  int w0 = floor_log2(z0) + 1, w1 = floor_log2(z1) + 1;
  int l0 = floor_log2(z0 & -z0), l1 = floor_log2(z1 & -z1);
  uint64_t sign = (uint64_t) 1 << (w - 1);
  bool s0 = (z0 & sign) != 0, s1 = (z1 & sign) != 0;
  int rw = (int) w, rl = 0;
  switch (code) {
  case PLUS:
    // The sum can carry into one more bit. Masks 0x0c and 0x04 give a width of 5 and 2 low zeros,
    // so the answer is 0x1c.
    rw = (w0 > w1 ? w0 : w1) + 1;
    rl = l0 < l1 ? l0 : l1;
    break;
  case MINUS:
    // A borrow can set the high bits right up to the top, so only the low zeros carry over.
    rl = l0 < l1 ? l0 : l1;
    break;
  case MULT:
    // Widths add up: 4 bits times 3 bits reaches at most 15 * 7 = 105, which fits in 7. Trailing
    // zeros add up likewise.
    rw = w0 + w1;
    rl = l0 + l1;
    break;
  case DIV:
    // The quotient is no wider than the dividend only if neither operand can be negative. A
    // divisor known to be zero gives no bound.
    if (w1 != 0 && !s0 && !s1)
      rw = w0;
    break;
  case UDIV:
    if (w1 != 0)
      rw = w0;
    break;
  case MOD:
    if (w1 != 0) {
      // The remainder is the dividend less a multiple of the divisor, so low zeros common to both
      // remain, whatever the signs.
      rl = l0 < l1 ? l0 : l1;
      if (!s0 && !s1)
        rw = w0 < w1 ? w0 : w1;
    }
    break;
  case UMOD:
    if (w1 != 0) {
      rw = w0 < w1 ? w0 : w1;
      rl = l0 < l1 ? l0 : l1;
    }
    break;
  default:
    break;
  }
  // Narrowing applies only below the full width, which keeps the shift count under 64.
  if (rw < (int) w)
    nz &= rw <= 0 ? 0 : ((uint64_t) 1 << rw) - 1;
  if (rl > 0)
    nz &= rl >= 64 ? 0 : ~(((uint64_t) 1 << rl) - 1);
  return nz;
}

/* The bits of a shift or rotate of X by the constant C, 0 <= C <= 63. */
static uint64_t shift_nonzero_bits(rtx x, machine_mode mode, uint64_t nz, uint64_t z0, int c)
{
  machine_mode xm = rtx_mode_of(x);
  unsigned iw = mode_bits(xm), w = mode_bits(mode);
  uint64_t im = mode_mask(xm);
  /* A count at or beyond the width has no defined result. */
  if (iw == 0 || iw > 64 || (unsigned) c >= iw)
    return nz;
  uint64_t i = z0 & im;
  // i holds the bits within x's own mode, which the shift moves. o holds those beyond it when the
  // question is about a wider mode; they pass through unshifted.
  uint64_t o = w > iw ? z0 & nz & ~im : 0;
  switch (rtx_code_of(x)) {
  case LSHIFTRT:
    i >>= c;
    break;
  case ASHIFTRT:
    i >>= c;
    // After the shift the old sign bit sits at iw - 1 - c. If it may be set, the vacated bits may
    // be too: in 8 bits, 0x80 shifted by 2 becomes 0x20, and 0xc0 is added to give 0xe0.
    if (c > 0 && (i >> (iw - 1 - c)) & 1)
      i |= (((uint64_t) 1 << c) - 1) << (iw - c);
    break;
  case ASHIFT:
    i <<= c;
    break;
  case ROTATE: {
    unsigned k = (unsigned) c % iw;
    // A rotation by 0 is skipped, since the right shift would then be by the full width. In 8
    // bits, 0x81 rotated by 1 gives 0x03.
    if (k)
      i = (i << k) | (i >> (iw - k));
    i &= im;
    break;
  }
  default:
    break;
  }
  return nz & (o | i);
}

// The answer may contain bits above the mode asked about, because a wider x is judged in its own
// mode and a constant is returned whole. Callers that need just the mode's bits mask the result.
uint64_t nonzero_bits(rtx x, machine_mode mode)
{
  machine_mode xm = rtx_mode_of(x);
  uint64_t nz = mode_mask(mode);
  if (floating_class_p(xm) || floating_class_p(mode))
    return nz;
  if (mode_bits(xm) > mode_bits(mode)) {
    mode = xm;
    nz = mode_mask(mode);
  }
  unsigned w = mode_bits(mode);
  // A mask has 64 bits and cannot describe a wider mode, so no rule is tried.
  if (w > 64)
    return nz;
  /* No mode at all: only a constant tells its bits. */
  if (w == 0)
    return x->code == CONST_INT ? (uint64_t) const_int_value(x) : ~(uint64_t) 0;
  // A narrower x is judged in its own mode, and the bits above that are reported as possible. The
  // rules below need not handle an x narrower than the mode.
  if (xm != VOIDmode && xm != mode && mode_bits(xm) <= 64 && mode_bits(xm) < w)
    return (nz & nonzero_bits(x, xm)) | (mode_mask(mode) & ~mode_mask(xm));

  rtx_code code = rtx_code_of(x);
  switch (code) {
  case REG:
    return register_nonzero_bits(x, mode, nz);
  case CONST_INT:
    return (uint64_t) const_int_value(x);
  case NE: case EQ: case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU:
  case LTU: case UNORDERED: case ORDERED: case UNEQ: case UNGE: case UNGT: case UNLE:
  case UNLT: case LTGT:
    // An integer comparison yields 0 or 1.
    return mode_class(mode) == MODE_CLASS_INT ? 1 : nz;
  case TRUNCATE:
    return nz & nonzero_bits(rtx_op(x, 0), mode) & mode_mask(mode);
  case ZERO_EXTEND: {
    rtx op = rtx_op(x, 0);
    nz &= nonzero_bits(op, mode);
    // Asking about op in the wider mode leaves the bits above its own mode set, so they are cut
    // off here: an 8-bit operand leaves at most 0xff.
    if (rtx_mode_of(op) != VOIDmode)
      nz &= mode_mask(rtx_mode_of(op));
    return nz;
  }
  case SIGN_EXTEND: {
    rtx op = rtx_op(x, 0);
    machine_mode om = rtx_mode_of(op);
    uint64_t i = nonzero_bits(op, mode);
    if (om != VOIDmode) {
      i &= mode_mask(om);
      unsigned ow = mode_bits(om);
      // The upper bits can be set only if the operand's sign bit can. Extending 8 bits to 32, a
      // mask of 0x80 becomes 0xffffff80 while 0x7f stays as it is.
      if (ow >= 1 && ow <= 64 && (i >> (ow - 1)) & 1)
        i |= mode_mask(mode) & ~mode_mask(om);
    }
    return nz & i;
  }
  case AND:
    return nz & nonzero_bits(rtx_op(x, 0), mode) & nonzero_bits(rtx_op(x, 1), mode);
  case IOR: case XOR: case SMIN: case SMAX: case UMIN: case UMAX: {
    uint64_t z0 = nonzero_bits(rtx_op(x, 0), mode);
    // When the first operand may already have each bit set, the second can add nothing, and its
    // walk is saved.
    if ((nz & z0) == nz)
      return nz;
    return nz & (z0 | nonzero_bits(rtx_op(x, 1), mode));
  }
  case PLUS: case MINUS: case MULT: case DIV: case UDIV: case MOD: case UMOD:
    return arithmetic_nonzero_bits(code, nz, w, nonzero_bits(rtx_op(x, 0), mode),
                                   nonzero_bits(rtx_op(x, 1), mode));
  case ZERO_EXTRACT: {
    rtx n = rtx_op(x, 1);
    if (n->code == CONST_INT && const_int_value(n) >= 0 && const_int_value(n) <= 63)
      nz &= ((uint64_t) 1 << const_int_value(n)) - 1;
    return nz;
  }
  case SUBREG: {
    rtx inner = subreg_inner(x);
    machine_mode im = rtx_mode_of(inner);
    if (x->in_struct && x->unchanging)
      nz = mode_mask(xm) & nonzero_bits(inner, xm);
    /* Only the low part of the inner value is that value's low bits. */
    if (mode_bits(im) <= 64 && (subreg_is_lowpart(x) || mode_bytes(xm) > mode_bytes(im))) {
      nz &= nonzero_bits(inner, mode);
      // Where the subreg is wider than the inner value, the bits beyond that value are undefined
      // and must count as possibly set.
      if (mode_bytes(xm) > mode_bytes(im))
        nz |= mode_mask(xm) & ~mode_mask(im);
    }
    return nz;
  }
  case ASHIFT: case ROTATE: case ASHIFTRT: case LSHIFTRT: {
    rtx n = rtx_op(x, 1);
    // The limit of 63 keeps the shifts in shift_nonzero_bits defined; a variable count says
    // nothing about the result.
    if (n->code != CONST_INT || const_int_value(n) < 0 || const_int_value(n) > 63)
      return nz;
    return shift_nonzero_bits(x, mode, nz, nonzero_bits(rtx_op(x, 0), mode),
                              (int) const_int_value(n));
  }
  case FFS:
    // The result runs from 0 to w. For 32 bits the logarithm is 5, so the mask is 0x3f, which has
    // room for 32 itself.
    return ((uint64_t) 1 << (floor_log2(w) + 1)) - 1;
  case IF_THEN_ELSE:
    // Either arm may be the result, so their bits are joined; the condition in operand 0 plays no
    // part.
    return nz & (nonzero_bits(rtx_op(x, 1), mode) | nonzero_bits(rtx_op(x, 2), mode));
  default:
    return nz;
  }
}

/* ---- Sign-bit copies ---- */

/* What the nonzero bits alone tell: the clear bits above the highest
   possibly nonzero one are copies of a clear sign bit. */
static unsigned sign_copies_from_nonzero_bits(rtx x, machine_mode mode)
{
  unsigned w = mode_bits(mode);
  if (w > 64 || w == 0)
    return 1;
  uint64_t nz = nonzero_bits(x, mode);
  if ((nz >> (w - 1)) & 1)
    return 1;
  // In 32 bits a mask of 0xff has its highest bit at 7, so 32 - 7 - 1 = 24 top bits are known
  // clear. A mask of 0 makes the whole word copies.
  return nz == 0 ? w : w - (unsigned) floor_log2(nz) - 1;
}

// The sign bit counts as a copy of itself, so an answer is never below 1, however many copies a
// rule subtracts.
static unsigned max1(int v)
{
  return v < 1 ? 1 : (unsigned) v;
}

static bool has_sign_bit(uint64_t v, unsigned w)
{
  return w >= 1 && w <= 64 && ((v >> (w - 1)) & 1);
}

// A VOIDmode argument asks about x in its own mode, which the recursive calls use for operands of
// a different width.
unsigned int count_sign_bit_copies(rtx x, machine_mode mode)
{
  machine_mode xm = rtx_mode_of(x);
  if (mode == VOIDmode)
    mode = xm;
  if (mode == VOIDmode || floating_class_p(mode) || floating_class_p(xm))
    return 1;
  unsigned w = mode_bits(mode);
  if (w == 0)
    return 1;
  // Narrowing drops bits from the top, and copies with them: a 64-bit value with 40 copies has 40
  // - 32 = 8 in 32 bits.
  if (mode_bits(xm) > w)
    return max1((int) count_sign_bit_copies(x, xm) - (int) (mode_bits(xm) - w));
  if (xm != VOIDmode && mode_bits(xm) < w)
    return 1;

  rtx_code code = rtx_code_of(x);
  switch (code) {
  case REG: {
    combine_register_facts *f = facts_of(x);
    // Unlike the nonzero bits, a count of copies depends on the width it was made for, so the
    // recorded mode must be the same.
    if (register_history_current(x, f) && (machine_mode) f->last_set_mode == mode
        && f->last_set_sign_copies > 0)
      return (unsigned) f->last_set_sign_copies;
    if (rtx v = known_register_value(x))
      return count_sign_bit_copies(v, mode);
    if (known_bits_valid && f && f->known_sign_copies && mode_bits(xm) == w)
      return f->known_sign_copies;
    return sign_copies_from_nonzero_bits(x, mode);
  }
  case CONST_INT: {
    uint64_t v = (uint64_t) const_int_value(x) & mode_mask(mode);
    // A negative constant is complemented, so that leading ones can be counted as leading zeros.
    // In 8 bits, 0xfc becomes 0x03, which gives 8 - 1 - 1 = 6.
    if (w <= 64 && has_sign_bit(v, w))
      v = ~v & mode_mask(mode);
    return v == 0 ? w : w - (unsigned) floor_log2(v) - 1;
  }
  case SUBREG: {
    rtx inner = subreg_inner(x);
    unsigned iw = mode_bits(rtx_mode_of(inner));
    if (x->in_struct && !x->unchanging) {
      unsigned c = count_sign_bit_copies(inner, mode);
      unsigned p = w - mode_bits(xm) + 1;
      return c > p ? c : p;
    }
    if (w <= iw)
      return max1((int) count_sign_bit_copies(inner, VOIDmode) - (int) (iw - w));
    return sign_copies_from_nonzero_bits(x, mode);
  }
  case SIGN_EXTRACT: {
    rtx n = rtx_op(x, 1);
    if (n->code == CONST_INT && const_int_value(n) >= 0)
      return max1((int) w - (int) (const_int_value(n) > (int64_t) w ? w : const_int_value(n)));
    return sign_copies_from_nonzero_bits(x, mode);
  }
  case SIGN_EXTEND: {
    rtx op = rtx_op(x, 0);
    unsigned ow = mode_bits(rtx_mode_of(op));
    if (ow == 0 || ow > w)
      return sign_copies_from_nonzero_bits(x, mode);
    // Each added bit is one more copy: an 8-bit operand with 3 copies extended to 32 bits has 24 +
    // 3 = 27.
    return w - ow + count_sign_bit_copies(op, VOIDmode);
  }
  case TRUNCATE: {
    rtx op = rtx_op(x, 0);
    unsigned ow = mode_bits(rtx_mode_of(op));
    if (ow < w)
      return sign_copies_from_nonzero_bits(x, mode);
    return max1((int) count_sign_bit_copies(op, VOIDmode) - (int) (ow - w));
  }
  case NOT:
    // Complementing flips the whole run of equal top bits together, so its length stays.
    return count_sign_bit_copies(rtx_op(x, 0), mode);
  case ROTATE: case ROTATERT: {
    rtx n = rtx_op(x, 1);
    if (n->code == CONST_INT && const_int_value(n) >= 0 && const_int_value(n) < (int64_t) w) {
      int c = (int) const_int_value(n);
      int c0 = (int) count_sign_bit_copies(rtx_op(x, 0), mode);
      // Rotating left by c moves c of the top copies away. Rotating right by c equals rotating
      // left by w - c, so that many are subtracted instead.
      return max1(code == ROTATE ? c0 - c : c0 - ((int) w - c));
    }
    return sign_copies_from_nonzero_bits(x, mode);
  }
  case NEG: {
    unsigned c0 = count_sign_bit_copies(rtx_op(x, 0), mode);
    if (w > 64)
      return c0 > 1 ? c0 - 1 : 1;
    uint64_t n = nonzero_bits(rtx_op(x, 0), mode);
    // An operand of 0 or 1 negates to 0 or -1, and in both each bit equals the sign.
    if (n == 1)
      return w;
    // Negating a negative value can cost one copy: in 8 bits, -4 has 6 copies and 4 has 5. An
    // operand known not to be negative keeps its count.
    if (c0 > 1 && has_sign_bit(n, w))
      return c0 - 1;
    return c0;
  }
  case AND: case IOR: case XOR: case SMIN: case SMAX: case UMIN: case UMAX: {
    unsigned c0 = count_sign_bit_copies(rtx_op(x, 0), mode);
    unsigned c1 = count_sign_bit_copies(rtx_op(x, 1), mode);
    // The top bits on which both operands have settled into their sign give equal result bits, so
    // the shorter run is certain.
    return c0 < c1 ? c0 : c1;
  }
  case PLUS: case MINUS: {
    // Subtracting 1 from a value that is not negative cannot use up a copy, so this beats the
    // general rule: in 8 bits, a mask of 0x0f gives 4 where that rule gives 3. A mask of 0 or 1
    // leaves 0 or -1, hence the full width.
    if (code == PLUS && rtx_op(x, 1) == constm1_rtx() && w <= 64) {
      uint64_t n = nonzero_bits(rtx_op(x, 0), mode);
      if (!has_sign_bit(n, w))
        return n <= 1 ? w : w - (unsigned) floor_log2(n) - 1;
    }
    unsigned c0 = count_sign_bit_copies(rtx_op(x, 0), mode);
    unsigned c1 = count_sign_bit_copies(rtx_op(x, 1), mode);
    // A carry or borrow can reach one bit further than either operand, which costs one copy.
    return max1((int) (c0 < c1 ? c0 : c1) - 1);
  }
  case MULT: {
    // An operand with c copies has w - c bits of magnitude, and the magnitudes add up in a
    // product. If both operands may be negative, one more is lost: in 8 bits, -4 has 6 copies, 6 +
    // 6 - 8 gives 4, but -4 * -4 = 16 has just 3.
    int r = (int) count_sign_bit_copies(rtx_op(x, 0), mode)
            + (int) count_sign_bit_copies(rtx_op(x, 1), mode) - (int) w;
    if (r > 0
        && (w > 64
            || (has_sign_bit(nonzero_bits(rtx_op(x, 0), mode), w)
                && has_sign_bit(nonzero_bits(rtx_op(x, 1), mode), w))))
      r--;
    return max1(r);
  }
  case UDIV:
    // With a clear sign bit the dividend bounds the quotient, so its copies carry over. Otherwise
    // dividing by 1 could leave the top bit set.
    if (w > 64 || has_sign_bit(nonzero_bits(rtx_op(x, 0), mode), w))
      return 1;
    return count_sign_bit_copies(rtx_op(x, 0), mode);
  case UMOD:
    /* The remainder is operand 0 itself whenever that is below operand 1
       taken unsigned: only a divisor with a clear sign bit bounds it. */
    if (w <= 64 && !has_sign_bit(nonzero_bits(rtx_op(x, 1), mode), w))
      return count_sign_bit_copies(rtx_op(x, 1), mode);
    return 1;
  case DIV: case MOD: {
    // A quotient is bounded by the dividend, a remainder by the divisor. A divisor that may be
    // negative can cost one copy: in 8 bits, -4 with 6 copies divided by -1 gives 4 with 5.
    unsigned c = count_sign_bit_copies(rtx_op(x, code == DIV ? 0 : 1), mode);
    if (c > 1 && (w > 64 || has_sign_bit(nonzero_bits(rtx_op(x, 1), mode), w)))
      c--;
    return c;
  }
  case ASHIFTRT: {
    unsigned c0 = count_sign_bit_copies(rtx_op(x, 0), mode);
    rtx n = rtx_op(x, 1);
    // Each place shifted adds a copy, up to the full width. For a variable count the operand's own
    // number still holds, because an arithmetic right shift does not reduce it.
    if (n->code == CONST_INT && const_int_value(n) > 0) {
      uint64_t s = c0 + (uint64_t) const_int_value(n);
      c0 = s < w ? (unsigned) s : w;
    }
    return c0;
  }
  case ASHIFT: {
    rtx n = rtx_op(x, 1);
    // An unknown or too large count may shift out the whole run, so just the sign bit itself is
    // left to claim.
    if (n->code != CONST_INT || const_int_value(n) < 0 || const_int_value(n) >= (int64_t) w)
      return 1;
    return max1((int) count_sign_bit_copies(rtx_op(x, 0), mode) - (int) const_int_value(n));
  }
  case IF_THEN_ELSE: {
    unsigned c1 = count_sign_bit_copies(rtx_op(x, 1), mode);
    unsigned c2 = count_sign_bit_copies(rtx_op(x, 2), mode);
    return c1 < c2 ? c1 : c2;
  }
  case NE: case EQ: case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU:
  case LTU: case UNORDERED: case ORDERED: case UNEQ: case UNGE: case UNGT: case UNLE:
  case UNLT: case LTGT:
    // A result of 0 or 1 leaves the top w - 1 bits clear. The one-bit case is separate because w -
    // 1 would give 0 copies.
    return w == 1 ? w : w - 1;
  default:
    return sign_copies_from_nonzero_bits(x, mode);
  }
}
