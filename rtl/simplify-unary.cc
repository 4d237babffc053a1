/* rtl/simplify-unary.cc: folding and simplification of unary operations
   (integer constants of one or two words, real constants, a few algebraic
   identities), the constant-pool look-through shared by the simplifiers,
   and the unary simplifying builder. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Folds a unary operation on a constant, or simplifies it by a few identities, and returns null
// when nothing simpler is found. The operand is first looked up in the constant pool; its kind and
// the width of the result then choose integer-to-real conversion, one-word, two-word or real
// folding, with the identities as the last resort. Real folding passes its input and result
// through a record, because it runs as a callback. The builder at the end turns a null into a
// plain unary node, so its callers always get an expression.
rtx resolve_pool_constant(rtx x)
{
  if (x->code != MEM || mem_address(x)->code != SYMBOL_REF
      || !mem_address(x)->unchanging)
    return x;
  rtx address = mem_address(x);
  rtx constant = rtl_upper_services->pool_constant_value(address);
  if (!constant)
    return x;
  machine_mode entry_mode = rtl_upper_services->pool_constant_mode(address);
  if (entry_mode == x->mode)
    return constant;
  // The reference reads the pool entry in another mode, so the constant is viewed in that mode
  // from byte 0. If there is no such view, the memory reference itself is returned, never null.
  rtx view = simplify_subreg(rtx_mode_of(x), constant, entry_mode, 0);
  return view ? view : x;
}

rtx negate_const_int(machine_mode mode, rtx c)
{
  // Negating as unsigned avoids signed overflow: INT64_MIN wraps to itself.
  return make_const_int_in_mode((int64_t) (0 - (uint64_t) const_int_value(c)),
                                mode);
}

static int lowest_set_bit(uint64_t u)
{
  // The builtin is undefined for 0, so callers test for a nonzero value first.
  return __builtin_ctzll(u);
}

static uint64_t mask_to(uint64_t v, unsigned bits)
{
  // Shifting a 64-bit value by 64 is undefined, hence the separate case for full width. With 8
  // bits, 0x1FF becomes 0xFF.
  return bits >= 64 ? v : v & (((uint64_t) 1 << bits) - 1);
}

/* A one-word constant V in MODE; SET to false when the code does
   not fold. */
static int64_t fold_one_word(rtx_code code, machine_mode mode, int64_t v,
                             machine_mode op_mode, bool *folded)
{
  unsigned op_bits = mode_bits(op_mode);
  *folded = true;
  switch (code) {
  case NEG:
    return (int64_t) (0 - (uint64_t) v);
  case NOT:
    return ~v;
  case ABS:
    return v >= 0 || v == INT64_MIN ? v : -v;
  case FFS: {
    // The mask drops sign copies above the mode's width. Positions count from 1, so 8 gives 4, and
    // 0 means no bit is set.
    uint64_t u = mask_to((uint64_t) v, mode_bits(mode));
    return u ? 1 + lowest_set_bit(u) : 0;
  }
  case TRUNCATE:
    return v;
  case ZERO_EXTEND:
    // Without an operand mode there is no telling which upper bits to clear; SIGN_EXTEND falls
    // back on the result mode instead.
    if (op_mode == VOIDmode)
      abort_with_location("simplify-rtx", 532, "simplify_unary_operation");
    if (op_bits == 64) {
      if (mode_bits(mode) != 64)
        abort_with_location("simplify-rtx", 539, "simplify_unary_operation");
      return v;
    }
    if (op_bits > 63)
      break;
    // The constant is held sign-extended, so an 8-bit -1 has to be masked to become 255.
    return (int64_t) mask_to((uint64_t) v, op_bits);
  case SIGN_EXTEND:
    if (op_mode == VOIDmode) {
      op_mode = mode;
      op_bits = mode_bits(mode);
    }
    if (op_bits == 64) {
      if (mode_bits(mode) != 64)
        abort_with_location("simplify-rtx", 557, "simplify_unary_operation");
      return v;
    }
    if (op_bits > 63)
      break;
    return sign_extend_to_mode_width(v, op_mode);
  // These codes are known but left unfolded. Any code not listed in this switch aborts on a
  // one-word constant, so a new unary code needs a case here.
  case FLOAT_EXTEND: case FLOAT_TRUNCATE: case SQRT: case SS_TRUNCATE:
  case US_TRUNCATE:
    break;
  default:
    abort_with_location("simplify-rtx", 580, "simplify_unary_operation");
  }
  *folded = false;
  return 0;
}

/* A two-word constant (L, H); null when the code does not fold. */
static rtx fold_two_words(rtx_code code, machine_mode mode, uint64_t l,
                          int64_t h, machine_mode op_mode)
{
  uint64_t low = l;
  int64_t high = h;
  unsigned op_bits = mode_bits(op_mode);
  switch (code) {
  case NEG:
    two_word_negate(l, h, &low, &high);
    break;
  case NOT:
    low = ~l;
    high = ~h;
    break;
  case TRUNCATE:
    break;
  case ABS:
    if (h < 0)
      two_word_negate(l, h, &low, &high);
    break;
  case SIGN_EXTEND:
    if (op_mode == VOIDmode || op_bits > 64)
      return nullptr;
    // The high word repeats the sign of the extended low word: 0x80000000 from a 32-bit mode gives
    // 0xFFFFFFFF80000000 and -1.
    low = (uint64_t) sign_extend_to_mode_width((int64_t) mask_to(l, op_bits),
                                               op_mode);
    high = (int64_t) low < 0 ? -1 : 0;
    break;
  case ZERO_EXTEND:
    if (op_mode == VOIDmode)
      abort_with_location("simplify-rtx", 636, "simplify_unary_operation");
    if (op_bits > 64)
      return nullptr;
    low = mask_to(l, op_bits);
    high = 0;
    break;
  case FFS:
    high = 0;
    // Bits of the high word count from 65, so (0, 1) gives 65; the high word matters only when the
    // low one is 0.
    low = l ? 1 + lowest_set_bit(l) : h ? 65 + lowest_set_bit((uint64_t) h) : 0;
    break;
  default:
    return nullptr;
  }
  return immed_double_const((int64_t) low, high, mode);
}

/* Real folding runs under the float trap handler. */
struct unary_real_record {
  ereal_value value;
  machine_mode mode;            /* of the result */
  rtx_code code;
  int want_integer;
  rtx result;
};

void simplify_unary_real(void *data)
{
  unary_real_record *r = (unary_real_record *) data;
  ereal_value d = r->value;
  // An integer result is possible only for the two FIX codes; any other code aborts.
  if (r->want_integer) {
    int64_t v;
    if (r->code == FIX)
      v = real_to_signed_host(d);
    else if (r->code == UNSIGNED_FIX)
      v = (int64_t) real_to_unsigned_host(d);
    else
      abort_with_location("simplify-rtx", 380, "simplify_unary_real");
    r->result = make_const_int_in_mode(v, r->mode);
    return;
  }
  switch (r->code) {
  case NEG: d = real_flip_sign(d); break;
  case FLOAT_EXTEND: break;
  case FLOAT_TRUNCATE: d = real_round_for_mode(r->mode, d); break;
  // With a real result mode, FIX drops the fraction but the value stays a real constant.
  case FIX: d = real_trunc_signed_value(d); break;
  case UNSIGNED_FIX: d = real_trunc_unsigned_value(d); break;
  case ABS: if (real_negative_p(d)) d = real_flip_sign(d); break;
  case SQRT: r->result = nullptr; return;
  default: abort_with_location("simplify-rtx", 400, "simplify_unary_real");
  }
  r->result = make_real_constant_rtx(r->mode, d);
}

static rtx fold_real(rtx_code code, machine_mode mode, rtx t, int want_integer)
{
  unary_real_record record;
  memcpy(&record.value, &t->fld[1], sizeof record.value);
  record.mode = mode;
  record.code = code;
  record.want_integer = want_integer;
  record.result = nullptr;
  // A false return means the folding was cut short by a trap, so the record's result is not used.
  if (!run_with_float_trap_handler(simplify_unary_real, &record))
    return nullptr;
  return record.result;
}

static rtx integer_to_real(rtx_code code, machine_mode mode, rtx t,
                           machine_mode op_mode)
{
  // A CONST_INT is widened to two words by copying its sign into the high one.
  uint64_t low = t->code == CONST_INT ? (uint64_t) const_int_value(t)
                                      : (uint64_t) const_double_word(t, 0);
  int64_t high = t->code == CONST_INT ? (const_int_value(t) < 0 ? -1 : 0)
                                      : const_double_word(t, 1);
  ereal_value value;
  if (code == FLOAT) {
    ereal_from_int(&value, low, high, mode);
  } else {
    // A negative value of unknown width has no definite unsigned reading, so it is not folded.
    if (op_mode == VOIDmode && high < 0)
      return nullptr;
    if (op_mode != VOIDmode && mode_bits(op_mode) < 128) {
      high = 0;
      // With a 32-bit operand mode, -1 is converted as 4294967295.
      low = mask_to(low, mode_bits(op_mode));
    }
    ereal_from_uint(&value, low, (uint64_t) high, mode);
  }
  return make_real_constant_rtx(mode, real_round_for_mode(mode, value));
}

/* Identities on the operand itself. */
static rtx unary_algebra(rtx_code code, machine_mode mode, rtx op,
                         machine_mode op_mode)
{
  // Drops the narrowing and widening of a label difference already computed in the wanted mode,
  // relying on the distance fitting the narrower mode.
  if (code == SIGN_EXTEND && op->code == TRUNCATE
      && rtx_op(op, 0)->code == MINUS && rtx_op(op, 0)->mode == mode
      && rtx_op(rtx_op(op, 0), 0)->code == LABEL_REF
      && rtx_op(rtx_op(op, 0), 1)->code == LABEL_REF)
    return rtx_op(op, 0);
  if ((code == NEG || code == NOT) && op->code == code)
    return rtx_op(op, 0);
  if (code == NOT && mode == BImode && rtx_class(op->code) == '<') {
    // UNKNOWN means the comparison cannot be reversed, and the NOT then stays.
    rtx_code reversed = opposite_comparison_code(op, nullptr);
    if (reversed != UNKNOWN)
      return make_rtx_ee(reversed, op_mode, rtx_op(op, 0), rtx_op(op, 1));
  }
  return nullptr;
}

rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op,
                             machine_mode op_mode)
{
  unsigned width = mode_bits(mode);
  rtx t = resolve_pool_constant(op);
  bool int_constant = t->code == CONST_INT
                      || (t->code == CONST_DOUBLE && t->mode == VOIDmode);
  // This must come before the one-word case, which aborts on FLOAT and UNSIGNED_FLOAT.
  if ((code == FLOAT || code == UNSIGNED_FLOAT) && int_constant)
    return integer_to_real(code, mode, t, op_mode);
  if (t->code == CONST_INT && width > 0 && width <= 64) {
    bool folded;
    int64_t v = fold_one_word(code, mode, const_int_value(t), op_mode, &folded);
    return folded ? make_const_int_in_mode(v, mode) : nullptr;
  }
  // Takes results wider than 64 bits, and also two-word constants with a narrow result, such as a
  // TRUNCATE from 128 to 64 bits.
  if (int_constant && width <= 128) {
    uint64_t l = t->code == CONST_INT ? (uint64_t) const_int_value(t)
                                      : (uint64_t) const_double_word(t, 0);
    int64_t h = t->code == CONST_INT ? (const_int_value(t) < 0 ? -1 : 0)
                                     : const_double_word(t, 1);
    return fold_two_words(code, mode, l, h, op_mode);
  }
  if (t->code == CONST_DOUBLE && mode_class(rtx_mode_of(t)) == MODE_CLASS_FLOAT) {
    if (mode_class(mode) == MODE_CLASS_FLOAT)
      return fold_real(code, mode, t, 0);
    if (mode_class(mode) == MODE_CLASS_INT && width > 0 && width <= 64)
      return fold_real(code, mode, t, 1);
  }
  // The identities look at the operand as written, not at the constant found in the pool.
  return unary_algebra(code, mode, op, op_mode);
}

rtx build_simplified_unary(rtx_code code, machine_mode mode, rtx op,
                           machine_mode op_mode)
{
  if (rtx simpler = simplify_unary_operation(code, mode, op, op_mode))
    return simpler;
  return make_rtx_e(code, mode, op);
}
