/* passes/combine-compound.cc: the combiner's two directions on bit-field
   operations.  To simplify, extensions and extractions are expanded into
   shifts and masks (expand_compound_to_shifts) and a store into part of
   a register into a store of the whole (widen_field_assignment).  For
   the machine description, shift pairs and masks are rebuilt into
   extensions and extractions (rebuild_compound_operation, with
   build_extraction choosing the form of one field access), shifts into
   multiplications inside addresses, and a store done by AND/IOR
   arithmetic into a store to a field (recognize_field_store).  Nothing
   here changes the expression it is given: a rewrite builds new nodes. */
#include "passes/combine-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Callers learn of a failed rewrite by testing the result for the code CLOBBER. build_extraction
// returns this marker when a requested destination is neither memory nor a SUBREG, for instance
// when the field is the whole register, so that no partial store is formed.
static rtx failure_marker(machine_mode mode)
{
  return make_rtx_e(CLOBBER, mode, const0_rtx());
}

// The test for 64 is needed because shifting a 64-bit value by 64 is undefined in C++. For
// example, a length of 8 gives 0xff and a length of 64 gives all ones.
static uint64_t low_bits(int64_t len)
{
  return len >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << len) - 1;
}

// KIND is 0 for a store to a field, 1 for a sign-extending read and 2 for a zero-extending read,
// the numbering build_extraction uses.
static bool extraction_pattern_exists(int kind)
{
  return mode_for_extraction(kind, -1) != (machine_mode) MAX_MACHINE_MODE;
}

// Such a reference must keep its mode: build_extraction tests this before it replaces a MEM by one
// of another mode.
static bool mode_dependent_mem_p(rtx mem)
{
  return mem->volatil || address_depends_on_mode_p(mem_address(mem));
}

// Treats the operation as a field of LEN bits at POS. A left shift brings the field's top bit to
// the top of the mode, and a right shift brings its lowest bit down to bit 0, logical for zero
// extension and arithmetic for sign extension. X itself comes back when no such pair can be made,
// so a caller may compare pointers to see whether anything happened.
rtx expand_compound_to_shifts(rtx x)
{
  rtx_code code = rtx_code_of(x);
  machine_mode xm = rtx_mode_of(x);
  bool u = code == ZERO_EXTEND || code == ZERO_EXTRACT;
  rtx e;
  int64_t len, pos;
  switch (code) {
  case SIGN_EXTEND:
  case ZERO_EXTEND: {
    e = rtx_op(x, 0);
    machine_mode em = rtx_mode_of(e);
    // A CONST_INT carries no mode, so the width being extended from can't be read off it.
    if (e->code == CONST_INT || mode_bytes(em) > 8 || mode_bits(em) == 0)
      return x;
    // An extension is the field that starts at bit 0 and is as long as the operand's mode.
    len = mode_bits(em);
    pos = 0;
    break;
  }
  case SIGN_EXTRACT:
  case ZERO_EXTRACT:
    e = rtx_op(x, 0);
    // A failure from an earlier rewrite is passed up as it is instead of being buried inside
    // shifts.
    if (e->code == CLOBBER)
      return e;
    if (rtx_op(x, 1)->code != CONST_INT || rtx_op(x, 2)->code != CONST_INT
        || rtx_mode_of(e) == VOIDmode)
      return x;
    len = const_int_value(rtx_op(x, 1));
    pos = const_int_value(rtx_op(x, 2));
    /* A field reaching beyond E's mode sees E as an object of the
       extraction's mode. */
    if (len + pos > (int64_t) mode_bits(rtx_mode_of(e))) {
      e = make_rtx_e(USE, xm, e);
      x = combine_with_operand(x, 0, e);
    }
    break;
  default: return x;
  }
  machine_mode em = rtx_mode_of(e);
  /* A sign extension of a value whose sign bit is known 0 is a zero
     extension. */
  if (code == SIGN_EXTEND && mode_bits(xm) <= 64
      && (nonzero_bits(e, em) & ~(mode_mask(em) >> 1)) == 0)
    return expand_compound_to_shifts(make_rtx_e(ZERO_EXTEND, xm, e));
  // A zero extension of a truncated value can be the value itself, provided Y already has the
  // result's mode and the truncation dropped nothing.
  if (code == ZERO_EXTEND && mode_bits(xm) <= 64 && (e->code == TRUNCATE || e->code == SUBREG)) {
    rtx y = e->code == TRUNCATE ? rtx_op(e, 0) : subreg_inner(e);
    bool lowpart = e->code == TRUNCATE || subreg_is_lowpart(e);
    if (lowpart && rtx_mode_of(y) == xm) {
      // With an 8-bit EM, Y qualifies only if nonzero_bits reports nothing outside 0xff; one
      // possibly set higher bit and the extension would still be needed to clear it.
      if ((nonzero_bits(y, xm) & ~mode_mask(em)) == 0)
        return y;
      if (rtx_class(y->code) == '<' && mode_bits(em) <= 64 && (mode_mask(em) & 1))
        return y;
    }
  }
  int64_t w = (int64_t) mode_bits(xm);
  rtx r;
  if (w + len >= pos) {
    // For 8 bits at position 4 in a 32-bit mode, LEFT is 32 - 4 - 8 = 20 and RIGHT is 32 - 8 = 24.
    // A zero extension from 8 to 32 bits gives 24 and 24. A negative LEFT means the field ends
    // above the result's mode.
    int64_t left = w - pos - len, right = w - len;
    /* Shift counts outside the mode are never made. */
    if (left < 0 || left >= w || right < 0 || right >= w)
      return x;
    // E may be narrower than XM, as under an extension. Whatever stands above E's own bits is
    // harmless, since this shift pushes it out of the mode.
    r = simplify_constant_shift(nullptr, ASHIFT, xm, e, (int) left);
    r = simplify_constant_shift(nullptr, u ? LSHIFTRT : ASHIFTRT, xm, r, (int) right);
  } else if (u && len < 64 && pos < w) {
    r = simplify_and_with_constant(nullptr, xm,
                                   simplify_constant_shift(nullptr, LSHIFTRT, xm, e, (int) pos),
                                   (int64_t) low_bits(len));
  } else
    return x;
  // A CLOBBER here is a failed shift simplification, and the unexpanded X is still a correct
  // expression.
  return r->code == CLOBBER ? x : r;
}

// Turns a store to LEN bits at POS into D = (D & ~(MASK << POS)) | ((S & MASK) << POS), where D is
// the whole object. The result reads D as well as writing it. A SET whose destination has none of
// the handled forms is returned unchanged.
rtx widen_field_assignment(rtx x)
{
  // The new destination may again be a SUBREG or a field, so the rewrite is repeated until the
  // destination is plain; the bound makes the loop end in every case.
  for (int rounds = 0; rounds < 8; rounds++) {
    if (x->code != SET)
      return x;
    rtx dest = set_dest(x), src = set_src(x);
    rtx inner, pos;
    int64_t len;
    if (dest->code == STRICT_LOW_PART && rtx_op(dest, 0)->code == SUBREG) {
      rtx sub = rtx_op(dest, 0);
      inner = subreg_inner(sub);
      len = mode_bits(rtx_mode_of(sub));
      pos = make_shared_const_int(subreg_low_bit_position(sub));
    } else if (dest->code == ZERO_EXTRACT && rtx_op(dest, 1)->code == CONST_INT) {
      inner = rtx_op(dest, 0);
      len = const_int_value(rtx_op(dest, 1));
      pos = rtx_op(dest, 2);
      if (pos->code == CONST_INT
          && const_int_value(pos) + len > (int64_t) mode_bits(rtx_mode_of(inner)))
        inner = make_rtx_e(USE, rtx_mode_of(dest), inner);
    } else if (dest->code == SUBREG && known_bits_valid) {
      // A store to a SUBREG that spans as many words as the register leaves the rest of that word
      // undefined, so it may be replaced by a store to all of it. For a 4-byte SUBREG of an 8-byte
      // register both counts are 1, as (4 + 7) / 8 and (8 + 7) / 8. With differing counts the
      // untouched words must survive, and the SET stays.
      rtx r = subreg_inner(dest);
      uint64_t words_outer = (mode_bytes(rtx_mode_of(dest)) + 7) / 8;
      uint64_t words_inner = (mode_bytes(rtx_mode_of(r)) + 7) / 8;
      if (words_outer != words_inner)
        return x;
      rtx s = combine_lowpart(rtx_mode_of(r), src);
      x = gen_rtx(SET, VOIDmode, r, s);
      continue;
    } else
      return x;
    // Low-part SUBREGs can be dropped without adjusting POS, because bit 0 of the SUBREG is bit 0
    // of the inner object.
    while (inner->code == SUBREG && subreg_is_lowpart(inner))
      inner = subreg_inner(inner);
    machine_mode cm = rtx_mode_of(inner);
    // The masking needs an integer mode. A floating-point object is viewed as the integer of
    // exactly its size, and other classes are given up.
    if (mode_class(cm) != MODE_CLASS_INT) {
      if (mode_class(cm) != MODE_CLASS_FLOAT)
        return x;
      cm = mode_of_exact_size(mode_bits(cm), MODE_CLASS_INT, 0);
      if (cm == VOIDmode || cm == BLKmode)
        return x;
      inner = combine_lowpart(cm, inner);
    }
    // The mask has to be a proper part of a 64-bit constant, so empty fields and fields of 64 bits
    // or more are left alone.
    if (len >= 64 || len <= 0)
      return x;
    /* A variable position or one beyond the mode gives no shift to make. */
    if (pos->code == CONST_INT
        && (const_int_value(pos) < 0 || const_int_value(pos) >= (int64_t) mode_bits(cm)))
      return x;
    // With LEN 8 and POS 8, MASK is 0xff, CLEARED keeps everything of INNER except 0xff00, and
    // FIELD is (S & 0xff) << 8. Only constant positions were range-checked above; POS may still be
    // an expression, which then serves as the shift count.
    rtx mask = make_shared_const_int((int64_t) low_bits(len));
    rtx s = combine_lowpart(cm, src);
    rtx cleared = build_simplified_binary(
        AND, cm,
        build_simplified_unary(NOT, cm, build_simplified_binary(ASHIFT, cm, mask, pos), cm), inner);
    rtx field = build_simplified_binary(ASHIFT, cm, build_simplified_binary(AND, cm, s, mask), pos);
    // INNER now occurs on both sides of the SET, so the destination gets its own copy rather than
    // sharing nodes with the source. IOR is enough to join the parts because they have no bit in
    // common.
    x = gen_rtx(SET, VOIDmode, copy_rtx(inner), build_simplified_binary(IOR, cm, cleared, field));
  }
  return x;
}

// Describes BIT_LEN bits of SOURCE, tried first as a direct access in a mode of just that size and
// otherwise as a ZERO_EXTRACT or SIGN_EXTRACT. BIT_POS counts only when BIT_POS_RTX is null; a
// constant BIT_POS_RTX replaces it. Null means that no form was found. With FOR_DESTINATION the
// result is meant for the left side of a SET and may also be a CLOBBER as failure marker, so
// callers have two outcomes to check.
rtx build_extraction(machine_mode result_mode, rtx source, int64_t bit_pos, rtx bit_pos_rtx,
                     int64_t bit_len, int zero_extend_p, int for_destination, int for_comparison)
{
  if (bit_len <= 0 || bit_pos < 0)
    return nullptr;
  machine_mode storage_mode = rtx_mode_of(source);
  // BLKmode stands for "no integer mode has this size": 8 bits find a mode, 5 bits do not, and the
  // field then has to go through an extraction.
  machine_mode field_mode =
      bit_len <= 64 ? mode_of_exact_size((unsigned) bit_len, MODE_CLASS_INT, 1) : BLKmode;
  if (field_mode == VOIDmode)
    field_mode = BLKmode;
  bool wrapped = false;
  rtx caller_pos = bit_pos_rtx;
  // A USE marks a field that may reach beyond the mode of the object inside. The wrapper is
  // removed, but WRAPPED is remembered because it bars most direct accesses and the AND shortcut.
  if (source->code == USE) {
    wrapped = true;
    source = rtx_op(source, 0);
  } else if (source->code == SUBREG && subreg_is_lowpart(source)) {
    if (subreg_inner(source)->code == MEM)
      storage_mode = rtx_mode_of(subreg_inner(source));
    source = subreg_inner(source);
  }
  machine_mode source_mode = rtx_mode_of(source);
  // After this a non-null BIT_POS_RTX always means a variable position. The sign is checked again
  // because the test at the top saw only BIT_POS.
  if (bit_pos_rtx && bit_pos_rtx->code == CONST_INT) {
    bit_pos = const_int_value(bit_pos_rtx);
    bit_pos_rtx = nullptr;
    if (bit_pos < 0)
      return nullptr;
  }
  bool is_mem = source->code == MEM;

  /* The field read or written directly: a narrower MEM, a low-part
     SUBREG or the narrowed value.  Memory is never read past the field's
     object. */
  if (field_mode != BLKmode && !(wrapped && source_mode != field_mode)
      && ((!bit_pos_rtx && bit_pos % 64 == 0 && !is_mem && (source->code == REG || bit_pos == 0)
           && (!for_destination
               || (source->code == REG && insn_exists_for_rtx_code(STRICT_LOW_PART, field_mode))))
          || (is_mem && !bit_pos_rtx && bit_pos % 8 == 0
              && mode_bits(source_mode) >= mode_bits(field_mode)
              && bit_pos + bit_len <= (int64_t) mode_bits(source_mode)
              && (source_mode == field_mode || !mode_dependent_mem_p(source))))) {
    // A direct access needs a position that the object can be addressed at: a multiple of 8 in
    // memory, a multiple of 64 in a register, and bit 0 in other expressions. For example, 8 bits
    // at position 16 of a 32-bit MEM become the byte at offset 2.
    rtx nw;
    if (is_mem)
      nw = mem_at_offset(source, field_mode, bit_pos / 8, 0, 1);
    else if (source->code == REG) {
      if (field_mode == source_mode)
        nw = source;
      else {
        // Only whole words are stepped over, so bit 64 of a two-word register gives byte 8. A word
        // that lies outside the register yields null.
        int64_t byte = 8 * (bit_pos / 64);
        if (byte >= (int64_t) mode_bytes(source_mode))
          return nullptr;
        nw = gen_rtx_SUBREG(field_mode, source, (int) byte);
      }
    } else
      nw = narrow_to_mask(source, field_mode, low_bits(bit_len), nullptr, 0);
    // STRICT_LOW_PART is what tells that the register's other bits are preserved; a bare SUBREG
    // destination would leave the rest of the word undefined.
    if (for_destination) {
      if (nw->code == MEM)
        return nw;
      if (nw->code == SUBREG)
        return make_rtx_e(STRICT_LOW_PART, VOIDmode, nw);
      return failure_marker(field_mode);
    }
    if (result_mode == field_mode)
      return nw;
    // An extension around a modeless constant would lose the width it extends from, so the value
    // is computed now. The 8-bit field 0xff becomes 255 when zero-extended and -1 when
    // sign-extended.
    if (nw->code == CONST_INT) {
      uint64_t v = (uint64_t) const_int_value(nw) & low_bits(bit_len);
      int64_t sv = zero_extend_p ? (int64_t) v : sign_extend_to_mode_width((int64_t) v, field_mode);
      return make_const_int_in_mode(sv, result_mode);
    }
    if (mode_bits(field_mode) > mode_bits(result_mode))
      return combine_lowpart(result_mode, nw);
    // The top bit of the field is known to be 0, so both extensions agree and cost alone decides.
    if (flag_expensive_optimizations && mode_bits(field_mode) <= 64
        && (nonzero_bits(nw, field_mode) & ~(mode_mask(field_mode) >> 1)) == 0) {
      /* Either extension gives the value: the cheaper, the zero one when
         they cost the same. */
      rtx z = make_rtx_e(ZERO_EXTEND, result_mode, nw);
      rtx s = make_rtx_e(SIGN_EXTEND, result_mode, nw);
      return expression_cost_estimate(z, SET) > expression_cost_estimate(s, SET) ? s : z;
    }
    return make_rtx_e(zero_extend_p ? ZERO_EXTEND : SIGN_EXTEND, result_mode, nw);
  }

  /* A zero-extended field at bit 0 is an AND. */
  if (!bit_pos_rtx && bit_pos == 0 && !for_destination && !for_comparison && !wrapped
      && zero_extend_p)
    return nullptr;
  // A field in memory must lie inside the object. A constant position can be checked; with a
  // variable one, a field longer than one bit might straddle the end, so just single bits are let
  // through.
  if (!wrapped && is_mem
      && ((!bit_pos_rtx && bit_pos + bit_len > (int64_t) mode_bits(storage_mode))
          || (bit_pos_rtx && bit_len != 1)))
    return nullptr;

  // Word mode is the default for all three when the machine has no matching pattern. Where there
  // is one, its operands dictate the modes: 0, 2 and 3 are the object, position and value of a
  // store, while 1, 3 and 0 are the source, position and result of a read.
  machine_mode reg_mode = word_machine_mode, pos_mode = word_machine_mode;
  machine_mode extraction_mode = word_machine_mode;
  if (for_destination) {
    if (extraction_pattern_exists(0)) {
      reg_mode = mode_for_extraction(0, 0);
      pos_mode = mode_for_extraction(0, 2);
      extraction_mode = mode_for_extraction(0, 3);
    }
  } else {
    int kind = zero_extend_p ? 2 : 1;
    if (extraction_pattern_exists(kind)) {
      reg_mode = mode_for_extraction(kind, 1);
      pos_mode = mode_for_extraction(kind, 3);
      extraction_mode = mode_for_extraction(kind, 0);
    }
  }
  // Widening here means the final combine_lowpart never has to produce a mode wider than the
  // extraction.
  if (result_mode != VOIDmode && mode_bits(extraction_mode) < mode_bits(result_mode))
    extraction_mode = result_mode;
  // A position wider than the pattern's operand keeps its own mode, so none of its bits are cut
  // off.
  if (bit_pos_rtx && rtx_mode_of(bit_pos_rtx) != VOIDmode
      && mode_bits(rtx_mode_of(bit_pos_rtx)) > mode_bits(pos_mode))
    pos_mode = rtx_mode_of(bit_pos_rtx);

  // Registers are brought to the pattern's mode. Memory is reduced to a byte, unless its address
  // depends on the mode or it is volatile, in which case the extraction's mode is asked for.
  machine_mode wanted = reg_mode;
  if (is_mem)
    wanted = source_mode != QImode && mode_dependent_mem_p(source) ? extraction_mode : QImode;

  int64_t first_pos = bit_pos;
  if (is_mem) {
    if (wanted != VOIDmode && mode_bits(wanted) < mode_bits(storage_mode)
        && (source_mode == wanted || !mode_dependent_mem_p(source))) {
      int64_t offset = 0;
      if (!bit_pos_rtx) {
        /* Whole units of the narrower mode are skipped by address. */
        int64_t unit = (int64_t) mode_bits(wanted);
        // For a field at bit 19 of a 32-bit MEM and a byte as unit, the offset is 19 / 8 = 2 bytes
        // and the position left is 3. Five bits then just fit in that byte (3 + 5 = 8); six would
        // not, and the check below returns null.
        offset = (bit_pos / unit) * (int64_t) mode_bytes(wanted);
        bit_pos %= unit;
      }
      if (offset != 0 || source_mode != wanted)
        source = mem_at_offset(source, wanted, offset, 0, 1);
    }
    /* A field past the end of the narrowed object is not read. */
    if (!wrapped && !bit_pos_rtx && bit_pos + bit_len > (int64_t) mode_bits(rtx_mode_of(source)))
      return nullptr;
  } else {
    // Changing the register's mode is allowed only when the field is known to lie inside the new
    // mode, which a variable position can't show.
    if (rtx_mode_of(source) != wanted
        && (bit_pos_rtx || first_pos + bit_len > (int64_t) mode_bits(wanted)))
      return nullptr;
    // The mask tells narrow_to_mask which bits of SOURCE are read, so it may simplify the others
    // away. With a variable position each bit may be read, hence all ones.
    uint64_t m =
        bit_pos_rtx || bit_len + first_pos >= 64 ? ~(uint64_t) 0 : low_bits(bit_len) << first_pos;
    source = narrow_to_mask(source, wanted, m, nullptr, 0);
    if (source->code == CLOBBER)
      return nullptr;
  }

  if (bit_pos_rtx) {
    machine_mode pm = rtx_mode_of(bit_pos_rtx);
    // A narrow position is unsigned, so it is zero-extended. A sign extension replaces that only
    // when the position's top bit is known 0, making the values equal, and when it is strictly
    // cheaper.
    if (mode_bits(pm) < mode_bits(pos_mode)) {
      rtx p = make_rtx_e(ZERO_EXTEND, pos_mode, bit_pos_rtx);
      if (flag_expensive_optimizations && mode_bits(pm) <= 64
          && (nonzero_bits(bit_pos_rtx, pm) & ~(mode_mask(pm) >> 1)) == 0) {
        rtx s = make_rtx_e(SIGN_EXTEND, pos_mode, bit_pos_rtx);
        if (expression_cost_estimate(s, SET) < expression_cost_estimate(p, SET))
          p = s;
      }
      bit_pos_rtx = p;
    } else if (mode_bits(pm) > mode_bits(pos_mode))
      bit_pos_rtx = combine_lowpart(pos_mode, bit_pos_rtx);
  } else if (caller_pos && caller_pos->code == CONST_INT && const_int_value(caller_pos) == bit_pos)
    bit_pos_rtx = caller_pos;
  else
    bit_pos_rtx = make_shared_const_int(bit_pos);

  rtx nw = make_rtx_eee(zero_extend_p ? ZERO_EXTRACT : SIGN_EXTRACT, extraction_mode, source,
                        make_shared_const_int(bit_len), bit_pos_rtx);
  // A destination has to remain the extraction node itself, since taking its low part would change
  // what is stored to. A value is converted to the mode the caller asked for.
  return for_destination ? nw : combine_lowpart(result_mode, nw);
}

// Finds a T that agrees with X >> SHIFT_COUNT in all but the top SHIFT_COUNT bits, or returns
// null. Those top bits are not defined by T, so the caller must read only the remaining low ones,
// as compound_form does by extracting W - RV bits.
rtx strip_left_shift(rtx x, int shift_count)
{
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case ASHIFT: {
    rtx c = rtx_op(x, 1);
    // (a << 5) with a SHIFT_COUNT of 3 leaves a << 2. A smaller shift than SHIFT_COUNT would lose
    // bits of the operand and is refused.
    if (c->code == CONST_INT && const_int_value(c) >= shift_count
        && (uint64_t) const_int_value(c) < mode_bits(rtx_mode_of(x)))
      return simplify_constant_shift(nullptr, ASHIFT, rtx_mode_of(x), rtx_op(x, 0),
                                     (int) (const_int_value(c) - shift_count));
    return nullptr;
  }
  case NEG:
  case NOT: {
    // NOT sets the low bits that the left shift had cleared, but exactly those bits are dropped by
    // the right shift, so ~(a << 3) still yields ~a.
    rtx t = strip_left_shift(rtx_op(x, 0), shift_count);
    return t ? build_simplified_unary(code, rtx_mode_of(x), t, rtx_mode_of(x)) : nullptr;
  }
  case PLUS:
  case IOR:
  case XOR:
  case AND: {
    // The constant must have its low SHIFT_COUNT bits clear; then no carry or stray bit comes from
    // below, and it can be shifted along. For example, (a << 4) + 48 with a count of 4 becomes a +
    // 3.
    rtx k = rtx_op(x, 1);
    if (k->code != CONST_INT || shift_count < 0 || shift_count > 63
        || ((uint64_t) const_int_value(k) & low_bits(shift_count)) != 0)
      return nullptr;
    rtx t = strip_left_shift(rtx_op(x, 0), shift_count);
    if (!t)
      return nullptr;
    return build_simplified_binary(code, rtx_mode_of(x), t,
                                   make_shared_const_int(const_int_value(k) >> shift_count));
  }
  default: return nullptr;
  }
}

static bool object_p(rtx x)
{
  return x->code == REG || x->code == MEM;
}

/* The compound form found for X by the rules of its code, or null. */
static rtx compound_form(rtx x, rtx_code context_code, rtx_code next)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  int64_t w = (int64_t) mode_bits(mode);
  // Under a comparison with 0 the result need only be zero or nonzero together with X, which
  // permits forms whose value differs.
  int cmp = context_code == COMPARE;
  if (w == 0 || w > 64 || mode_class(mode) != MODE_CLASS_INT)
    return nullptr;
  switch (code) {
  case ASHIFT: {
    // Address arithmetic is written with MULT, so x << 3 becomes x * 8 there. In other contexts
    // the shift stays a shift.
    rtx c = rtx_op(x, 1);
    if (context_code == MEM && c->code == CONST_INT && const_int_value(c) >= 0
        && const_int_value(c) < w)
      return make_rtx_ee(
          MULT, mode, rebuild_compound_operation(rtx_op(x, 0), next),
          make_const_int_in_mode((int64_t) ((uint64_t) 1 << const_int_value(c)), mode));
    return nullptr;
  }
  case AND: {
    rtx op = rtx_op(x, 0), k = rtx_op(x, 1);
    if (k->code != CONST_INT)
      return nullptr;
    uint64_t kv = (uint64_t) const_int_value(k) & mode_mask(mode);
    int i = log2_of_power_of_two(kv + 1);
    if (i == 0)
      i = -1;
    if (op->code == LSHIFTRT && i > 0) {
      rtx p = rtx_op(op, 1);
      int64_t len = i;
      // (a >> 4) & 0xff is the 8-bit field at position 4. In 32 bits, (a >> 28) & 0xff has only 4
      // real bits left, so the length is cut from 8 to 4. A variable count is passed on as the
      // position.
      if (p->code == CONST_INT) {
        if (const_int_value(p) < 0 || const_int_value(p) >= w)
          return nullptr;
        /* Bits above the shifted value are 0: the field ends there. */
        if (const_int_value(p) + len > w)
          len = w - const_int_value(p);
      }
      return build_extraction(mode, rebuild_compound_operation(rtx_op(op, 0), next), 0, p, len, 1,
                              0, cmp);
    }
    // The shift was done in the wider mode SM, so the field's position and limits are measured
    // there. The result also has mode SM, and rebuild_compound_operation takes its low part.
    if (op->code == SUBREG && subreg_is_lowpart(op) && subreg_inner(op)->code == LSHIFTRT
        && i > 0) {
      rtx s = subreg_inner(op), p = rtx_op(s, 1);
      machine_mode sm = rtx_mode_of(s);
      int64_t sw = (int64_t) mode_bits(sm), len = i;
      if (mode_class(sm) != MODE_CLASS_INT || sw > 64)
        return nullptr;
      if (p->code == CONST_INT) {
        if (const_int_value(p) < 0 || const_int_value(p) >= sw)
          return nullptr;
        if (const_int_value(p) + len > sw)
          len = sw - const_int_value(p);
      }
      return build_extraction(sm, rebuild_compound_operation(rtx_op(s, 0), next), 0, p, len, 1, 0,
                              cmp);
    }
    // The mask is distributed over both shifts so that each can become a field of its own. The new
    // expression stands in X's place and is therefore rebuilt under X's context.
    if ((op->code == XOR || op->code == IOR) && rtx_op(op, 0)->code == LSHIFTRT
        && rtx_op(op, 1)->code == LSHIFTRT && i > 0)
      return rebuild_compound_operation(make_rtx_ee(rtx_code_of(op), mode,
                                                    make_rtx_ee(AND, mode, rtx_op(op, 0), k),
                                                    make_rtx_ee(AND, mode, rtx_op(op, 1), k)),
                                        context_code);
    if (op->code == ROTATE && rtx_op(op, 1)->code == CONST_INT && i > 0
        && i <= const_int_value(rtx_op(op, 1)) && const_int_value(rtx_op(op, 1)) < w)
      return build_extraction(mode, rebuild_compound_operation(rtx_op(op, 0), next),
                              w - const_int_value(rtx_op(op, 1)), nullptr, i, 1, 0, cmp);
    // A mask such as 0xff can become a zero extension. For a length without a mode of its own,
    // outside a comparison, build_extraction normally returns null and the AND is kept.
    if (i > 0)
      return build_extraction(mode, rebuild_compound_operation(op, next), 0, nullptr, i, 1, 0, cmp);
    // x & 8 becomes the single bit at position 3. Its value is 1 where the AND gives 8, so this is
    // right only when nothing but being zero is tested.
    int j = log2_of_power_of_two(kv);
    if (cmp && j >= 0)
      return build_extraction(mode, rebuild_compound_operation(op, next), j, nullptr, 1, 1, 0, 1);
    return nullptr;
  }
  case LSHIFTRT:
  case ASHIFTRT: {
    rtx op = rtx_op(x, 0), r = rtx_op(x, 1);
    if (r->code != CONST_INT || const_int_value(r) < 0 || const_int_value(r) >= w)
      return nullptr;
    int64_t rv = const_int_value(r);
    int unsigned_p = code == LSHIFTRT;
    // This reverses expand_compound_to_shifts: in 32 bits, (a << 20) >> 24 is the field at 24 - 20
    // = 4 of length 32 - 24 = 8. A left count above the right one would leave zeros at the bottom,
    // which no field read gives.
    if (op->code == ASHIFT && rtx_op(op, 1)->code == CONST_INT
        && const_int_value(rtx_op(op, 1)) >= 0 && const_int_value(rtx_op(op, 1)) <= rv)
      return build_extraction(mode, rebuild_compound_operation(rtx_op(op, 0), next),
                              rv - const_int_value(rtx_op(op, 1)), nullptr, w - rv, unsigned_p, 0,
                              cmp);
    // The left shift may be hidden under arithmetic with constants, NEG or NOT. A plain register
    // or memory reference has nothing to strip.
    if (!object_p(op) && !(op->code == SUBREG && object_p(subreg_inner(op)))) {
      rtx t = strip_left_shift(op, (int) rv);
      if (t)
        return build_extraction(mode, rebuild_compound_operation(t, next), 0, nullptr, w - rv,
                                unsigned_p, 0, cmp);
    }
    return nullptr;
  }
  default: return nullptr;
  }
}

// Rebuilds X and its operands, returning X itself if nothing changed; callers rely on that pointer
// equality. CONTEXT_CODE tells how the value is used: MEM for address arithmetic, COMPARE when
// only its being 0 matters, and otherwise usually SET.
rtx rebuild_compound_operation(rtx x, rtx_code context_code)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  // The context handed to the operands. PLUS and MINUS count as address arithmetic even outside a
  // MEM. COMPARE holds only for the expression directly compared with 0 and falls back to SET one
  // level down, where the full value matters again.
  rtx_code next;
  if (code == MEM || code == PLUS || code == MINUS)
    next = MEM;
  else if (((code == COMPARE && mode == CCZmode) || code == EQ || code == NE)
           && rtx_op(x, 1) == const0_rtx())
    /* Only whether the operand is 0 is read: by an equality, or through
       flags whose mode lets only equalities read them. */
    next = COMPARE;
  else
    next = context_code == COMPARE ? SET : context_code;

  if (code == SUBREG) {
    /* Under a comparison with 0 only the low part's being zero counts,
       not the whole inner value's: the inner value keeps its value. */
    rtx inner = subreg_inner(x);
    rtx t = rebuild_compound_operation(inner, context_code == COMPARE ? SET : context_code);
    // The inner value took a new form wider than the SUBREG, so it is recomputed in the narrow
    // mode. If that gives a SUBREG again it is returned at once, since another rebuild would only
    // lead back into this branch.
    if (t->code != inner->code && mode_bits(mode) < mode_bits(rtx_mode_of(t))
        && subreg_is_lowpart(x)) {
      rtx n = narrow_to_mask(t, mode, ~(uint64_t) 0, nullptr, 0);
      if (n->code == CLOBBER)
        return x;
      return n->code == SUBREG ? n : rebuild_compound_operation(n, context_code);
    }
    // The low 16 bits of an 8-to-32-bit extension are an 8-to-16-bit extension. The low 8 bits of
    // a 16-to-32-bit one lie wholly in the operand, so there the extension disappears.
    if ((t->code == SIGN_EXTEND || t->code == ZERO_EXTEND) && subreg_is_lowpart(x)) {
      rtx e = rtx_op(t, 0);
      if (mode_bits(mode) > mode_bits(rtx_mode_of(t))
          || mode_bits(mode) > mode_bits(rtx_mode_of(e)))
        return make_rtx_e(rtx_code_of(t), mode, e);
      rtx l = combine_lowpart(mode, e);
      return l->code == CLOBBER ? x : l;
    }
    if (t == inner)
      return x;
    rtx s = simplify_gen_subreg(mode, t, rtx_mode_of(inner), subreg_byte(x));
    return s ? s : x;
  }

  rtx found = compound_form(x, context_code, next);
  if (found) {
    // The form found may be in another mode than X, as for a shift under a SUBREG, and must be
    // brought back to X's. If that fails X is kept. CODE is refreshed because the operand walk
    // below uses the new node's format.
    rtx l = combine_lowpart(mode, found);
    if (l->code != CLOBBER) {
      x = l;
      code = rtx_code_of(x);
    }
  }
  switch (code) {
  case REG:
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST:
  case SYMBOL_REF:
  case LABEL_REF:
  case PC:
  case CC0:
  case SCRATCH:
  case CLOBBER:
  case ASM_OPERANDS:
  case CALL: return x;
  default: break;
  }
  const char *fmt = rtx_format(code);
  int n = rtx_length_table[code];
  // Y stays the same node as X until an operand changes; only then is the top level copied, so
  // that the write goes to the copy and other users of X don't see it. Vector operands are not
  // entered.
  rtx y = x;
  for (int i = 0; i < n; i++) {
    if (fmt[i] != 'e' || !rtx_op(x, i))
      continue;
    rtx op = rtx_op(x, i);
    rtx nop = rebuild_compound_operation(op, next);
    if (nop != op) {
      if (y == x)
        y = copy_rtx_top_level(x);
      rtx_op(y, i) = nop;
    }
  }
  return y;
}

// Returns the position of the single run of ones in M and stores its length, or returns -1 and
// leaves FIELD_LEN untouched.
int field_position_from_mask(uint64_t m, int *field_len)
{
  // M & -M isolates the lowest set bit: for 0xff0 that is 0x10, so the position is 4.
  int pos = log2_of_power_of_two(m & -m);
  if (pos < 0)
    return -1;
  // Once shifted down, a solid run plus 1 is a power of two: 0xff + 1 gives 8. With a hole, as in
  // 0x50, the sum 5 + 1 is not, and the mask is refused.
  int l = log2_of_power_of_two((m >> pos) + 1);
  if (l <= 0)
    return -1;
  *field_len = l;
  return pos;
}

// Besides equal expressions, accepts a MEM against a SUBREG of a MEM by viewing the first in the
// mode of the SUBREG's inner MEM and comparing there. Two null operands do not count as the same
// place.
bool same_field_location_p(rtx x, rtx y)
{
  if (x == y)
    return x != nullptr;
  if (!x || !y)
    return false;
  if (rtx_equal_p(x, y))
    return true;
  if (rtx_mode_of(x) != rtx_mode_of(y))
    return false;
  if (x->code == MEM && y->code == SUBREG && subreg_inner(y)->code == MEM)
    return rtx_equal_p(subreg_inner(y), combine_lowpart(rtx_mode_of(subreg_inner(y)), x));
  if (y->code == MEM && x->code == SUBREG && subreg_inner(x)->code == MEM)
    return rtx_equal_p(subreg_inner(x), combine_lowpart(rtx_mode_of(subreg_inner(x)), y));
  return false;
}

// Finds a read-modify-write of DEST in the SET's source and replaces it by a store to just the
// field that changes. X is returned whenever some condition is not met.
rtx recognize_field_store(rtx x)
{
  if (x->code != SET)
    return x;
  rtx dest = set_dest(x), src = set_src(x);
  machine_mode dm = rtx_mode_of(dest);
  /* One bit cleared or set at a variable position. */
  if (src->code == AND && same_field_location_p(rtx_op(src, 1), dest)) {
    rtx r = rtx_op(src, 0);
    if (r->code == SUBREG && subreg_is_lowpart(r)
        && mode_bits(rtx_mode_of(r)) < mode_bits(rtx_mode_of(subreg_inner(r))))
      r = subreg_inner(r);
    // -2 has every bit set but bit 0, so rotating it left by n gives a mask clearing bit n alone.
    // The AND is then a store of 0 to the one-bit field at n.
    if (r->code == ROTATE && rtx_op(r, 0)->code == CONST_INT
        && const_int_value(rtx_op(r, 0)) == -2) {
      rtx a = build_extraction(VOIDmode, dest, 0, rtx_op(r, 1), 1, 1, 1, 0);
      return a ? gen_rtx(SET, VOIDmode, a, const0_rtx()) : x;
    }
  }
  // Here 1 << n is ORed into DEST, which is a store of 1 to the bit at n.
  if (src->code == IOR && rtx_op(src, 0)->code == ASHIFT
      && rtx_op(rtx_op(src, 0), 0) == const1_rtx() && same_field_location_p(rtx_op(src, 1), dest)) {
    rtx a = build_extraction(VOIDmode, dest, 0, rtx_op(rtx_op(src, 0), 1), 1, 1, 1, 0);
    return a ? gen_rtx(SET, VOIDmode, a, const1_rtx()) : x;
  }
  if (src->code != IOR && src->code != XOR)
    return x;
  // Expanding first lets a part written as an extension or extraction show its AND or shift form.
  // The operands may come in either order, so both are tried.
  rtx l = expand_compound_to_shifts(rtx_op(src, 0)), r = expand_compound_to_shifts(rtx_op(src, 1));
  uint64_t c1;
  rtx other;
  if (l->code == AND && rtx_op(l, 1)->code == CONST_INT
      && same_field_location_p(rtx_op(l, 0), dest)) {
    c1 = (uint64_t) const_int_value(rtx_op(l, 1));
    other = r;
  } else if (r->code == AND && rtx_op(r, 1)->code == CONST_INT
             && same_field_location_p(rtx_op(r, 0), dest)) {
    c1 = (uint64_t) const_int_value(rtx_op(r, 1));
    other = l;
  } else
    return x;
  int len = 0;
  // The bits that C1 clears in DEST are the field: in 32 bits, a C1 of 0xffff00ff leaves 0xff00,
  // so POS is 8 and LEN is 8. OTHER must have no bit where C1 keeps DEST's, or the store would
  // change bits outside the field. That lack of overlap is also why XOR can be treated like IOR.
  int pos = field_position_from_mask(~c1 & mode_mask(dm), &len);
  if (pos < 0 || pos + len > (int) mode_bits(dm) || mode_bits(dm) > 64
      || (c1 & nonzero_bits(other, dm)) != 0)
    return x;
  rtx a = build_extraction(VOIDmode, dest, pos, nullptr, len, 1, 1, 0);
  if (!a || a->code == CLOBBER)
    return x;
  // A STRICT_LOW_PART is built in VOIDmode, so the field's mode has to come from the SUBREG inside
  // it.
  machine_mode fm = a->code == STRICT_LOW_PART ? rtx_mode_of(rtx_op(a, 0)) : rtx_mode_of(a);
  // OTHER holds the new bits in place, while a field store takes them from bit 0, so they are
  // shifted down by POS and then narrowed to the field's mode.
  rtx shifted = simplify_constant_shift(nullptr, LSHIFTRT, rtx_mode_of(src), other, pos);
  rtx v = narrow_to_mask(shifted, fm, mode_bits(fm) > 63 ? ~(uint64_t) 0 : low_bits(len), dest, 0);
  if (v->code == CLOBBER)
    return x;
  return gen_rtx(SET, VOIDmode, a, v);
}

/* PATTERN's SET sources rebuilt into the compound forms the machine
   description is written in, and stores by AND/IOR arithmetic into
   stores to fields; PATTERN itself when nothing changed. */
rtx rebuild_compound_pattern(rtx pattern)
{
  if (pattern->code == SET) {
    rtx src = set_src(pattern);
    rtx s = rebuild_compound_operation(src, SET);
    rtx y = s == src ? pattern : gen_rtx(SET, VOIDmode, set_dest(pattern), s);
    // Field stores are looked for only when a whole integer register is set, and after the source
    // was rebuilt.
    if (mode_class(rtx_mode_of(set_dest(y))) == MODE_CLASS_INT && set_dest(y)->code == REG)
      y = recognize_field_store(y);
    return y;
  }
  if (pattern->code != PARALLEL)
    return pattern;
  rtx y = pattern;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx e = rtx_vec_elt(pattern, 0, i);
    if (e->code != SET)
      continue;
    // E is a SET here, so the recursion goes just one level deep.
    rtx ne = rebuild_compound_pattern(e);
    if (ne == e)
      continue;
    // The vector is copied at the first changed element and shares the unchanged ones, so PATTERN
    // keeps its contents and the result differs from it only if something was rewritten.
    if (y == pattern) {
      rtx_vector *v = alloc_rtx_vector(rtx_vec_length(pattern, 0));
      for (int j = 0; j < rtx_vec_length(pattern, 0); j++)
        v->elem[j] = rtx_vec_elt(pattern, 0, j);
      y = make_rtx_E(PARALLEL, VOIDmode, v);
    }
    rtx_vec_elt(y, 0, i) = ne;
  }
  return y;
}
