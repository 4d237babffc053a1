/* expand/convert.cc: mode conversion: values extended, truncated and
   converted between floating modes, by insn or by reusing the value. */
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Emits the insns that convert a value from one machine mode to another, or returns the value
// itself, read in the new mode, when no insn is needed. convert_rtx_between_modes settles
// constants and narrowing reads on its own, and otherwise makes a register and calls convert_move.
// convert_move disposes of promoted, equal and vector modes, then sends floating pairs to
// convert_float and the rest to convert_integer, which picks an extension or a truncation. The
// integer helpers call back into convert_move and convert_rtx_to_mode for their intermediate
// steps.
static bool real_mode_p(machine_mode m) { return mode_class(m) == MODE_CLASS_FLOAT; }

static bool vector_mode_p(machine_mode m)
{
  return mode_class(m) == MODE_CLASS_VECTOR_INT || mode_class(m) == MODE_CLASS_VECTOR_FLOAT;
}

/* A SUBREG of a promoted variable whose inner register holds at least
   MODE's bytes and is extended as IS_UNSIGNED says. */
static bool promoted_lowpart_p(rtx x, machine_mode mode, int is_unsigned)
{
  // The signedness has to agree because the upper bits were already filled by one kind of
  // extension; reading them as the other kind would give wrong high bits. The flag is normalized
  // with != 0 since callers may pass any nonzero value.
  return x->code == SUBREG && subreg_promoted_var_p(x)
         && mode_bytes(rtx_mode_of(subreg_inner(x))) >= mode_bytes(mode)
         && subreg_promoted_unsigned_p(x) == (is_unsigned != 0);
}

/* X can be read in a narrower mode MODE where it is: a register, a SUBREG,
   or memory that loads MODE directly at an address independent of mode. */
static bool readable_in_narrower_mode_p(rtx x, machine_mode mode)
{
  if (x->code == REG || x->code == SUBREG)
    return true;
  // A volatile MEM is refused since a narrower read would change the width of the access. A
  // mode-dependent address would mean something else in the narrower mode.
  return x->code == MEM && !x->volatil && direct_load_flags[mode]
         && !address_depends_on_mode_p(mem_address(x));
}

/* Emits pattern ICODE converting FROM into TO when its generator exists. */
static bool emit_conversion_pattern(int icode, rtx to, rtx from, rtx_code equiv)
{
  if (icode == NO_INSN_CODE || !insn_code_table[icode].generator)
    return false;
  emit_single_operand_insn(icode, to, from, equiv);
  return true;
}

/* The library routine converting floating mode F to T (slot numbers of
   library_call_symbols), or -1. */
static int float_conversion_slot(machine_mode f, machine_mode t)
{
  static const struct { machine_mode from, to; int slot; } routines[] = {
    {SFmode, DFmode, 0}, {SFmode, XFmode, 1}, {SFmode, TFmode, 2}, {DFmode, XFmode, 3},
    {DFmode, TFmode, 4}, {DFmode, SFmode, 5}, {XFmode, SFmode, 6}, {TFmode, SFmode, 7},
    {XFmode, DFmode, 8}, {TFmode, DFmode, 9},
  };
  for (const auto &r : routines)
    if (r.from == f && r.to == t)
      return r.slot;
  return -1;
}

/* FROM converted into TO, both floating. */
static void convert_float(rtx to, rtx from, machine_mode t, machine_mode f)
{
  // Only widening tries an extension insn. If there is none, control goes on to the truncation
  // patterns, which cannot match a widening pair, and then to the library table.
  if (mode_bits(f) < mode_bits(t) && emit_conversion_pattern(extend_insn_for(t, f, 0), to, from,
                                                             UNKNOWN))
    return;
  bool x87 = target_flag_word & MASK_80387;
  if (f == DFmode && t == SFmode && (x87 || (target_flag_word & MASK_SSE2))
      && emit_conversion_pattern(CODE_FOR_truncdfsf2, to, from, UNKNOWN))
    return;
  if (f == TFmode && t == SFmode && x87
      && emit_conversion_pattern(CODE_FOR_trunctfsf2, to, from, UNKNOWN))
    return;
  if (f == TFmode && t == DFmode && x87
      && emit_conversion_pattern(CODE_FOR_trunctfdf2, to, from, UNKNOWN))
    return;
  // Narrowing from XFmode has no pattern above, so XFmode to DFmode arrives here and takes slot 8.
  // A pair absent from the table, such as XFmode to TFmode, aborts.
  int slot = float_conversion_slot(f, t);
  if (slot < 0)
    abort_with_location("expr", __LINE__, "convert_move");
  // The call is collected in its own sequence so that emit_library_call_block can emit it as one
  // unit, with an expression in terms of FROM that describes the result.
  begin_sequence();
  rtx value = emit_library_call_with_value(library_call_symbols[slot], nullptr, LIBCALL_CONST, t,
                                           1, from, (int) f);
  rtx insns = current_first_insn();
  finish_sequence();
  emit_library_call_block(insns, to, value, make_rtx_e(FLOAT_TRUNCATE, t, from));
}

/* FROM extended by hand into the multi-word TO, inside a no-conflict block. */
static void extend_by_words(rtx to, rtx from, machine_mode t, machine_mode f, int is_unsigned,
                            rtx_code equiv)
{
  begin_sequence();
  // The insns end up in a block that presumes TO and FROM share no registers, so an overlapping
  // FROM is copied before any word of TO is written.
  if (reg_overlap_mentioned_p(to, from))
    from = force_into_reg(f, from);
  machine_mode low_mode = mode_bits(f) < 64 ? DImode : f;
  rtx low_from = convert_rtx_to_mode(low_mode, from, is_unsigned);
  emit_move_insn(gen_lowpart(low_mode, to), low_from);
  rtx fill = const0_rtx();
  // Zero extension fills the upper words with 0. Sign extension shifts the low part right by its
  // width less one: for DImode the count is 63, leaving 0 or -1 in every bit of the fill.
  if (!is_unsigned) {
    tree count = make_int_constant(mode_bits(low_mode) - 1, 0);
    fill = expand_shift(RSHIFT_EXPR, low_mode, low_from, count, nullptr, 0);
    fill = convert_rtx_to_mode(DImode, fill, 1);
  }
  // The byte count is rounded up to whole words. For SImode to TImode there are (16 + 7) / 8 = 2
  // words, and the loop starts at 8 / 8 = 1, so just the upper word gets the fill.
  int words = (mode_bytes(t) + 7) / 8;
  for (int i = mode_bytes(low_mode) / 8; i < words; i++) {
    rtx word = operand_subword(to, i, 1, t);
    if (!word)
      abort_with_location("expr", __LINE__, "convert_move");
    if (word != fill)
      emit_move_insn(word, fill);
  }
  rtx insns = current_first_insn();
  finish_sequence();
  emit_no_conflict_block(insns, to, from, nullptr, make_rtx_e(equiv, t, copy_rtx(from)));
}

/* FROM extended into TO wider than a word. */
static void extend_to_multiword(rtx to, rtx from, machine_mode t, machine_mode f,
                                int is_unsigned, rtx_code equiv)
{
  int icode = extend_insn_for(t, f, is_unsigned);
  if (icode != NO_INSN_CODE) {
    if (optimization_level > 0 && from->code == SUBREG)
      from = force_into_reg(f, from);
    emit_single_operand_insn(icode, to, from, equiv);
    return;
  }
  icode = extend_insn_for(t, DImode, is_unsigned);
  if (mode_bits(f) < 64 && icode != NO_INSN_CODE) {
    // The next insns write just the low word of TO. The clobber first marks the whole register as
    // dead, so that its old contents are not taken to be live across the partial write.
    if (to->code == REG)
      emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, to));
    rtx low = gen_lowpart(DImode, to);
    convert_move(low, from, is_unsigned);
    emit_single_operand_insn(icode, to, low, equiv);
    return;
  }
  extend_by_words(to, from, t, f, is_unsigned, equiv);
}

/* The full integer mode a partial-integer mode is paired with. */
static machine_mode paired_full_mode(machine_mode m)
{
  switch (m) {
  case PQImode: return QImode;
  case PSImode: return SImode;
  case PDImode: return DImode;
  default: return VOIDmode;
  }
}

/* FROM extended into TO within a word. */
static void extend_within_word(rtx to, rtx from, machine_mode t, machine_mode f, int is_unsigned,
                               rtx_code equiv)
{
  int icode = extend_insn_for(t, f, is_unsigned);
  if (icode != NO_INSN_CODE) {
    if (flag_force_mem && from->code == MEM)
      from = force_into_reg(f, from);
    emit_single_operand_insn(icode, to, from, equiv);
    return;
  }
  // Looks for an intermediate mode M that FROM can be extended to and that leads on to TO, by a
  // second extension or, if M is wider than TO, by truncation. The narrowest such mode wins.
  for (machine_mode m = f; m != VOIDmode; m = mode_wider(m))
    if ((extend_insn_for(t, m, is_unsigned) != NO_INSN_CODE || mode_bytes(t) < mode_bytes(m))
        && extend_insn_for(m, f, is_unsigned) != NO_INSN_CODE) {
      convert_move(to, convert_rtx_to_mode(m, from, is_unsigned), is_unsigned);
      return;
    }
  // Without an extension insn, the value is shifted up to the top of T and back down. From QImode
  // to SImode both counts are 32 - 8 = 24: 0x80 becomes 0x80000000, then 0xffffff80 if signed or
  // 0x80 if unsigned.
  tree shift = make_int_constant(mode_bits(t) - mode_bits(f), 0);
  rtx value = gen_lowpart(t, force_into_reg(f, from));
  value = expand_shift(LSHIFT_EXPR, t, value, shift, to, is_unsigned);
  value = expand_shift(RSHIFT_EXPR, t, value, shift, to, is_unsigned);
  if (value != to)
    emit_move_insn(to, value);
}

static void convert_integer(rtx to, rtx from, machine_mode t, machine_mode f, int is_unsigned,
                            rtx_code equiv);

void convert_move(rtx to, rtx from, int is_unsigned)
{
  machine_mode t = rtx_mode_of(to), f = rtx_mode_of(from);
  rtx_code equiv = is_unsigned ? ZERO_EXTEND : SIGN_EXTEND;
  to = shield_from_increment_queue(to, 1);
  from = shield_from_increment_queue(from, 0);
  if (real_mode_p(t) != real_mode_p(f))
    abort_here("expr");
  // The register already holds the extended value, so the lowpart in mode T is the answer. Setting
  // F to T makes the equal-mode test below finish with a plain move.
  if (promoted_lowpart_p(from, t, is_unsigned)) {
    from = gen_lowpart(t, from);
    f = t;
  }
  if (to->code == SUBREG && subreg_promoted_var_p(to))
    abort_here("expr");
  if (t == f || (f == VOIDmode && constant_rtx_p(from))) {
    emit_move_insn(to, from);
    return;
  }
  // A vector conversion only reinterprets the bits, so both sides must have the same size. The
  // SUBREG goes on whichever side lets the move be done in the vector mode.
  if (vector_mode_p(t) || vector_mode_p(f)) {
    if (mode_bits(t) != mode_bits(f))
      abort_here("expr");
    if (vector_mode_p(t))
      from = simplify_gen_subreg(t, from, f, 0);
    else
      to = simplify_gen_subreg(f, to, t, 0);
    emit_move_insn(to, from);
    return;
  }
  if (real_mode_p(t))
    convert_float(to, from, t, f);
  else
    convert_integer(to, from, t, f, is_unsigned, equiv);
}

/* FROM converted into TO, both integer modes of different sizes. */
static void convert_integer(rtx to, rtx from, machine_mode t, machine_mode f, int is_unsigned,
                            rtx_code equiv)
{
  if (mode_bits(f) < mode_bits(t) && mode_bits(t) > 64) {
    extend_to_multiword(to, from, t, f, is_unsigned, equiv);
    return;
  }
  if (mode_bits(f) > 64 && mode_bits(t) <= 64) {
    if (!readable_in_narrower_mode_p(from, t))
      from = force_into_reg(f, from);
    // DImode is at least as wide as T here, so the recursive call moves or truncates and the
    // signedness passed does not matter.
    convert_move(to, gen_lowpart(DImode, from), 0);
    return;
  }
  if (mode_class(t) == MODE_CLASS_PARTIAL_INT)
    abort_with_location("expr", __LINE__, "convert_move");
  if (mode_class(f) == MODE_CLASS_PARTIAL_INT) {
    machine_mode full = paired_full_mode(f);
    if (full == VOIDmode || full == t)
      abort_with_location("expr", __LINE__, "convert_move");
    from = convert_rtx_to_mode(full, from, is_unsigned);
    f = full;
  }
  if (mode_bits(t) < mode_bits(f)) {
    if (!readable_in_narrower_mode_p(from, t))
      from = force_into_reg(f, from);
    // Not every hard register can be accessed in mode T. Such a value is copied to a new register
    // before its lowpart is taken.
    if (from->code == REG && reg_number(from) < FIRST_VIRTUAL_REGNO
        && !ix86_hard_reg_mode_ok_p(reg_number(from), t))
      from = copy_to_new_reg(from);
    emit_move_insn(to, gen_lowpart(t, from));
    return;
  }
  if (mode_bits(t) > mode_bits(f)) {
    extend_within_word(to, from, t, f, is_unsigned, equiv);
    return;
  }
  abort_with_location("expr", __LINE__, "convert_move");
}

/* The constant X of OLD_MODE re-extended for the wider MODE. */
static rtx widened_const_int(rtx x, machine_mode mode, machine_mode old_mode, int is_unsigned)
{
  int64_t v = const_int_value(x);
  unsigned width = mode_bits(old_mode);
  // The guard also keeps the shift by WIDTH defined. For an 8-bit constant 0xff the mask is 0xff
  // and bit 7 is set, so the signed result is -1 and the unsigned one 255.
  if (width < 64) {
    uint64_t mask = ((uint64_t) 1 << width) - 1;
    uint64_t u = (uint64_t) v & mask;
    if (!is_unsigned && (u >> (width - 1)) & 1)
      u |= ~mask;
    v = (int64_t) u;
  }
  return make_const_int_in_mode(v, mode);
}

rtx convert_rtx_between_modes(machine_mode mode, machine_mode old_mode, rtx x, int is_unsigned)
{
  if (promoted_lowpart_p(x, mode, is_unsigned))
    x = gen_lowpart(mode, x);
  // X's own mode overrides the caller's OLD_MODE, which therefore counts only for constants, as
  // they carry VOIDmode.
  if (rtx_mode_of(x) != VOIDmode)
    old_mode = rtx_mode_of(x);
  if (mode == old_mode)
    return x;
  // A negative CONST_INT would read as sign-extended in 128 bits, so the high word is given as 0
  // explicitly. With OLD_MODE SImode, -1 is first masked to 0xffffffff.
  if (is_unsigned && mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) == 128
      && x->code == CONST_INT && const_int_value(x) < 0) {
    int64_t v = const_int_value(x);
    if (old_mode != VOIDmode && mode_bits(old_mode) < 64)
      v &= ((int64_t) 1 << mode_bits(old_mode)) - 1;
    return immed_double_const(v, 0, mode);
  }
  bool both_int = mode_class(mode) == MODE_CLASS_INT && mode_class(old_mode) == MODE_CLASS_INT;
  bool narrow_read = mode_bytes(mode) <= mode_bytes(old_mode)
                     && (x->code == REG
                         || (x->code == MEM && !x->volatil && direct_load_flags[mode]));
  if ((x->code == CONST_INT && mode_bits(mode) <= 64)
      || (both_int && (x->code == CONST_DOUBLE || narrow_read))) {
    if (x->code == CONST_INT && old_mode != VOIDmode && mode_bits(mode) > mode_bits(old_mode))
      return widened_const_int(x, mode, old_mode, is_unsigned);
    return gen_lowpart(mode, x);
  }
  // The general case yields a new register, while the returns above may give back X or a part of
  // it. Callers must not count on getting a fresh register they can overwrite.
  rtx temp = gen_reg_rtx(mode);
  convert_move(temp, x, is_unsigned);
  return temp;
}

rtx convert_rtx_to_mode(machine_mode mode, rtx x, int is_unsigned)
{
  // VOIDmode says that the old width is unknown, so a CONST_INT is not re-extended from a narrower
  // mode.
  return convert_rtx_between_modes(mode, VOIDmode, x, is_unsigned);
}
