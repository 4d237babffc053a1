/* expand/optabs-convert.cc: conversions between integers and floating
   values (patterns, the unsigned corrections, library routines) and the
   unemitted move pattern for later passes. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "base/flag-options.h"
#include "base/base.h"

// Expands conversions between integer and floating values, and builds move, add and subtract insns
// without emitting them. Each conversion first looks for a machine pattern, widening either side
// if needed, then for unsigned values a signed conversion with a correction, and last a library
// routine. The corrections call the same expanders again as signed, so that the recursion cannot
// come back to the unsigned case. Results may arrive in a temporary of another mode and are then
// converted into the destination.
static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

/* 2^N as a real constant of MODE (N below 128). */
static rtx power_of_two_constant(machine_mode mode, int n)
{
  ereal_value v;
  // The integer is passed as two 64-bit halves, since a shift by 64 or more is undefined. For n =
  // 64 the low half is 0 and the high half is 1.
  if (n < 64)
    ereal_from_uint(&v, (uint64_t) 1 << n, 0, mode);
  else
    ereal_from_uint(&v, 0, (uint64_t) 1 << (n - 64), mode);
  return make_real_constant_rtx(mode, v);
}

/* The slot of a float/fix routine: [SF DF XF TF][SI DI TI]; -1 none. */
static int conversion_routine_slot(machine_mode fmode, machine_mode imode)
{
  // DFmode with DImode gives 1 * 3 + 1 = 4, an offset that serves the float, fix and unsigned fix
  // tables alike. Integers below SImode have no slot, so callers widen them first.
  int f = fmode == SFmode ? 0 : fmode == DFmode ? 1 : fmode == XFmode ? 2
          : fmode == TFmode ? 3 : -1;
  int i = imode == SImode ? 0 : imode == DImode ? 1 : imode == TImode ? 2 : -1;
  return f < 0 || i < 0 ? -1 : f * 3 + i;
}

/* The library call ROUTINE (FROM) as a block setting TARGET, EQUIV its
   value. */
static void conversion_by_library(rtx routine, rtx target, rtx from, rtx equiv)
{
  machine_mode mode = rtx_mode_of(target);
  begin_sequence();
  rtx value = emit_library_call_with_value(routine, nullptr, LIBCALL_CONST, mode, 1, from,
                                           (int) rtx_mode_of(from));
  // The insns must be fetched before finish_sequence, which brings back the outer chain.
  rtx insns = current_first_insn();
  finish_sequence();
  emit_library_call_block(insns, target, value, equiv);
}

static void finish_conversion(rtx to, rtx target, int is_unsigned)
{
  if (target == to)
    return;
  if (rtx_mode_of(target) == rtx_mode_of(to))
    emit_move_insn(to, target);
  else
    convert_move(to, target, is_unsigned);
}

/* A conversion pattern in the narrowest pair. */
static bool float_by_pattern(rtx to, rtx from, int is_unsigned)
{
  machine_mode fmode = rtx_mode_of(from), tmode = rtx_mode_of(to);
  for (machine_mode i = fmode; i != VOIDmode; i = mode_wider(i))
    for (machine_mode f = tmode; f != VOIDmode; f = mode_wider(f)) {
      // A wider intermediate float must hold the integer exactly, or the value would be rounded
      // twice. With its 53-bit significand, DFmode may stand between SImode and SFmode, but not
      // between DImode and SFmode.
      if (f != tmode && significand_size(f) < (int) mode_bits(fmode))
        continue;
      int uns = is_unsigned;
      int icode = float_insn_for(f, i, uns);
      // Once zero-extended to a wider mode, an unsigned value is never negative, so a signed
      // pattern will do: SImode 0xffffffff becomes 4294967295 in DImode.
      if (icode == NO_INSN_CODE && i != fmode && uns) {
        uns = 0;
        icode = float_insn_for(f, i, 0);
      }
      if (icode == NO_INSN_CODE)
        continue;
      to = shield_from_increment_queue(to, 1);
      from = shield_from_increment_queue(from, 0);
      if (rtx_mode_of(from) != i)
        from = convert_rtx_to_mode(i, from, is_unsigned);
      rtx target = f != tmode ? gen_reg_rtx(f) : to;
      emit_single_operand_insn(icode, target, from, uns ? UNSIGNED_FLOAT : FLOAT);
      if (target != to)
        convert_move(to, target, 0);
      return true;
    }
  return false;
}

/* The wider float mode with a signed conversion from FROM's mode. */
static machine_mode float_mode_with_signed_pattern(machine_mode tmode, machine_mode imode)
{
  for (machine_mode f = tmode; f != VOIDmode; f = mode_wider(f))
    if (mode_bits(f) > mode_bits(imode) && float_insn_for(f, imode, 0) != NO_INSN_CODE)
      return f;
  return VOIDmode;
}

/* A value with the top bit set is converted as
   (x & 1) | (x >> 1) and doubled. */
static rtx unsigned_float_by_halving(rtx to, rtx from, rtx done)
{
  machine_mode f = rtx_mode_of(to), i = rtx_mode_of(from);
  rtx negative = new_code_label();
  // The target is written on two paths and read back for the doubling, so it has to be a pseudo
  // register.
  rtx target = to->code == REG && !hard_register_rtx_p(to) ? to : gen_reg_rtx(f);
  // Pending stack adjustments go out before the branch, so that both paths reach the join with the
  // same stack depth.
  flush_pending_stack_adjust();
  emit_cmp_and_jump_insns(from, const0_rtx(), LT, nullptr, i, 0, negative);
  expand_float(target, from, 0);
  emit_jump_insn_at_end(gen_jump(done));
  emit_barrier_at_end();
  emit_label_at_end(negative);
  // The bit lost in the shift is ORed back in, so an inexact half still rounds as the full value
  // would. For x = 2^63 + 1, the shift gives 2^62 and the OR 2^62 + 1.
  rtx t = expand_binop(i, table_of(optab_and), from, const1_rtx(), nullptr, 1,
                       method_library_widen);
  // The shift is unsigned, which clears the top bit and makes the half valid for the signed
  // conversion.
  rtx t1 = expand_shift(RSHIFT_EXPR, i, from, size_int(1), nullptr, 1);
  t = expand_binop(i, table_of(optab_ior), t, t1, t, 1, method_library_widen);
  expand_float(target, t, 0);
  rtx sum = expand_binop(f, table_of(optab_add), target, target, target, 0,
                         method_library_widen);
  if (sum != target)
    emit_move_insn(target, sum);
  return target;
}

/* Unsigned through the signed conversion and a correction. */
static rtx unsigned_float_by_correction(rtx to, rtx from)
{
  machine_mode tmode = rtx_mode_of(to), imode = rtx_mode_of(from);
  rtx done = new_code_label();
  flush_increment_queue();
  to = shield_from_increment_queue(to, 1);
  from = shield_from_increment_queue(from, 0);
  if (flag_force_mem)
    from = load_mem_into_reg(from);
  machine_mode f = float_mode_with_signed_pattern(tmode, imode);
  rtx target;
  // Adding a correction is chosen when a wider signed conversion exists or the significand nearly
  // covers the integer. Without such a mode, DImode to DFmode gives 53 + 1 = 54, less than 64, and
  // goes to halving.
  if (f != VOIDmode || significand_size(tmode) + 1 >= (int) mode_bits(imode)) {
    if (f == VOIDmode)
      f = tmode;
    target = to;
    if (f != tmode || to->code != REG || hard_register_rtx_p(to))
      target = gen_reg_rtx(f);
    expand_float(target, from, 0);
    flush_pending_stack_adjust();
    // Inputs without the top bit are already right and skip the addition. Others came out too
    // small by 2^bits: SImode 0xffffffff converts to -1, and -1 + 2^32 = 4294967295.
    emit_cmp_and_jump_insns(from, const0_rtx(), GE, nullptr, imode, 0, done);
    rtx sum = expand_binop(f, table_of(optab_add), target,
                           power_of_two_constant(f, (int) mode_bits(imode)), target, 0,
                           method_library_widen);
    if (sum != target)
      emit_move_insn(target, sum);
  } else {
    target = unsigned_float_by_halving(to, from, done);
  }
  flush_pending_stack_adjust();
  emit_label_at_end(done);
  return target;
}

/* The signed library routine. */
static rtx signed_float_by_library(rtx to, rtx from, int is_unsigned)
{
  to = shield_from_increment_queue(to, 1);
  from = shield_from_increment_queue(from, 0);
  // The routine table starts at SImode, so narrower integers are extended first, by the signedness
  // given.
  if (mode_bytes(rtx_mode_of(from)) < 4)
    from = convert_rtx_to_mode(SImode, from, is_unsigned);
  if (flag_force_mem)
    from = load_mem_into_reg(from);
  machine_mode tmode = rtx_mode_of(to);
  int slot = conversion_routine_slot(tmode, rtx_mode_of(from));
  if (slot < 0 || !library_call_symbols[LIBSYM_FLOAT + slot])
    abort_here("optabs");
  conversion_by_library(library_call_symbols[LIBSYM_FLOAT + slot], to, from,
                        make_rtx_e(FLOAT, tmode, from));
  return to;
}

void expand_float(rtx to, rtx from, int is_unsigned)
{
  // An integer constant has VOIDmode, which leaves its width unknown, so callers must supply a
  // value with a mode.
  if (rtx_mode_of(from) == VOIDmode)
    abort_here("optabs");
  if (float_by_pattern(to, from, is_unsigned))
    return;
  rtx target = is_unsigned ? unsigned_float_by_correction(to, from)
                           : signed_float_by_library(to, from, is_unsigned);
  finish_conversion(to, target, 0);
}

/* A truncating conversion pattern. */
static bool fix_by_pattern(rtx to, rtx from, int is_unsigned)
{
  machine_mode fmode = rtx_mode_of(from), tmode = rtx_mode_of(to);
  for (machine_mode f = fmode; f != VOIDmode; f = mode_wider(f))
    for (machine_mode i = tmode; i != VOIDmode; i = mode_wider(i)) {
      int uns = is_unsigned, must_truncate = 0;
      int icode = fix_insn_for(i, f, uns, &must_truncate);
      // Every value of the narrow unsigned mode fits in a wider signed one, so a signed pattern is
      // enough: 3000000000 overflows signed SImode but not DImode.
      if (icode == NO_INSN_CODE && i != tmode && uns) {
        uns = 0;
        icode = fix_insn_for(i, f, 0, &must_truncate);
      }
      if (icode == NO_INSN_CODE)
        continue;
      to = shield_from_increment_queue(to, 1);
      from = shield_from_increment_queue(from, 0);
      if (rtx_mode_of(from) != f)
        from = convert_rtx_to_mode(f, from, 0);
      // Such a pattern does not discard the fraction itself, so the value is rounded toward zero
      // first, turning -2.7 into -2.0.
      if (must_truncate)
        from = truncate_float_toward_zero(from);
      rtx target = i != tmode ? gen_reg_rtx(i) : to;
      emit_single_operand_insn(icode, target, from, uns ? UNSIGNED_FIX : FIX);
      if (target != to)
        convert_move(to, target, is_unsigned);
      return true;
    }
  return false;
}

/* Unsigned through the signed conversion in a wider float mode,
   values from 2^(bits - 1) up reduced by it and the top bit put back. */
static bool unsigned_fix_by_correction(rtx to, rtx from)
{
  machine_mode tmode = rtx_mode_of(to);
  int bits = (int) mode_bits(tmode), must_truncate;
  if (bits > 64)
    return false;
  for (machine_mode f = rtx_mode_of(from); f != VOIDmode; f = mode_wider(f)) {
    if ((int) mode_bits(f) <= bits || fix_insn_for(tmode, f, 0, &must_truncate) == NO_INSN_CODE)
      continue;
    rtx limit = power_of_two_constant(f, bits - 1);
    rtx above = new_code_label(), done = new_code_label();
    flush_increment_queue();
    to = shield_from_increment_queue(to, 1);
    from = shield_from_increment_queue(from, 0);
    if (flag_force_mem)
      from = load_mem_into_reg(from);
    if (rtx_mode_of(from) != f)
      from = convert_rtx_to_mode(f, from, 0);
    flush_pending_stack_adjust();
    emit_cmp_and_jump_insns(from, limit, GE, nullptr, f, 0, above);
    expand_fix(to, from, 0);
    emit_jump_insn_at_end(gen_jump(done));
    emit_barrier_at_end();
    emit_label_at_end(above);
    // For SImode, 3000000000.0 minus 2^31 is 852516352, which fits the signed conversion. XOR with
    // the top bit then restores 3000000000.
    rtx t = expand_binop(f, table_of(optab_sub), from, limit, nullptr, 0, method_library_widen);
    expand_fix(to, t, 0);
    // Integer constants are kept sign-extended from their mode, so the SImode top bit is stored as
    // -2147483648.
    rtx top = make_const_int_in_mode(sign_extend_to_mode_width((int64_t) 1 << (bits - 1), tmode),
                                     tmode);
    rtx x = expand_binop(tmode, table_of(optab_xor), to, top, to, 1, method_library_widen);
    if (x != to)
      emit_move_insn(to, x);
    emit_label_at_end(done);
    // The value comes from two paths, so no single insn computes it. A move of TO to itself after
    // the join carries the note for the whole conversion.
    if (optab_insn_code(table_of(optab_mov), tmode) != NO_INSN_CODE) {
      rtx insn = emit_move_insn(to, to);
      set_unique_reg_note(insn, REG_EQUAL, make_rtx_e(UNSIGNED_FIX, tmode, copy_rtx(from)));
    }
    return true;
  }
  return false;
}

void expand_fix(rtx to, rtx from, int is_unsigned)
{
  if (fix_by_pattern(to, from, is_unsigned))
    return;
  if (is_unsigned && unsigned_fix_by_correction(to, from))
    return;
  machine_mode tmode = rtx_mode_of(to);
  rtx target = to;
  // No routine returns less than SImode, so the value is first converted to SImode and then
  // narrowed. The recursion ends there, since SImode has 4 bytes.
  if (mode_bytes(tmode) < 4) {
    target = gen_reg_rtx(SImode);
    expand_fix(target, from, is_unsigned);
  } else {
    int slot = conversion_routine_slot(rtx_mode_of(from), tmode);
    rtx routine = slot < 0 ? nullptr
                           : library_call_symbols[(is_unsigned ? LIBSYM_FIXUNS : LIBSYM_FIX)
                                                  + slot];
    if (!routine)
      abort_here("optabs");
    to = shield_from_increment_queue(to, 1);
    from = shield_from_increment_queue(from, 0);
    if (flag_force_mem)
      from = load_mem_into_reg(from);
    target = to;
    conversion_by_library(routine, target, from,
                          make_rtx_e(is_unsigned ? UNSIGNED_FIX : FIX, tmode, from));
  }
  finish_conversion(to, target, 0);
}

rtx truncate_float_toward_zero(rtx x)
{
  machine_mode mode = rtx_mode_of(x);
  return expand_unop(mode, table_of(optab_ftrunc), x, gen_reg_rtx(mode), 0);
}

/* The move mode of a condition-code value without its own move pattern. */
static machine_mode cc_move_mode(machine_mode mode)
{
  // CCmode's move is preferred; failing that, the value travels in an integer mode of the same
  // size, and no such mode aborts.
  if (mode != CCmode && optab_insn_code(table_of(optab_mov), CCmode) != NO_INSN_CODE)
    return CCmode;
  for (machine_mode m = QImode; m != VOIDmode; m = mode_wider(m))
    if (mode_bytes(m) == mode_bytes(mode))
      return m;
  abort_here("optabs");
}

// Returns the move for the caller to place, leaving the current chain unchanged. Ordinary modes go
// through emit_move_insn_1 inside a private sequence, while a condition-code mode without a move
// pattern is moved through its low part in another mode.
rtx gen_move_insn(rtx x, rtx y)
{
  machine_mode mode = rtx_mode_of(x) != VOIDmode ? rtx_mode_of(x) : rtx_mode_of(y);
  if (mode_class(mode) == MODE_CLASS_CC
      && optab_insn_code(table_of(optab_mov), mode) == NO_INSN_CODE) {
    machine_mode t = cc_move_mode(mode);
    int icode = optab_insn_code(table_of(optab_mov), t);
    if (icode == NO_INSN_CODE)
      abort_here("optabs");
    return generate_insn_2(icode, gen_lowpart(t, x), gen_lowpart(t, y));
  }
  begin_sequence();
  emit_move_insn_1(x, y);
  rtx seq = collect_sequence();
  finish_sequence();
  return seq;
}

/* The pattern of TABLE in X's (or R0's) mode accepting (R0, R1, C), or
   NO_INSN_CODE; *NO_PATTERN tells the two failures apart. */
static int three_operand_code(optab_record *table, rtx r0, rtx r1, rtx c, bool *no_pattern)
{
  int icode = optab_insn_code(table, rtx_mode_of(r0));
  *no_pattern = icode == NO_INSN_CODE;
  if (*no_pattern)
    return NO_INSN_CODE;
  rtx ops[3] = {r0, r1, c};
  // Operands are only tested, never copied into registers, because callers want a pattern for
  // exactly these operands.
  for (int n = 0; n < 3; n++)
    if (!insn_operand_accepts(icode, n, ops[n], insn_operand_mode(icode, n)))
      return NO_INSN_CODE;
  return icode;
}

// X is both destination and first source. A missing pattern or a refused operand aborts, so
// callers should ask have_two_operand_insn first with the same operands.
static rtx two_operand_insn(operation_table_id id, rtx x, rtx y)
{
  bool no_pattern;
  int icode = three_operand_code(table_of(id), x, x, y, &no_pattern);
  if (icode == NO_INSN_CODE)
    abort_here("optabs");
  return generate_insn_3(icode, x, x, y);
}

static int have_two_operand_insn(operation_table_id id, rtx x, rtx y)
{
  if (rtx_mode_of(x) == VOIDmode)
    abort_here("optabs");
  bool no_pattern;
  return three_operand_code(table_of(id), x, x, y, &no_pattern) != NO_INSN_CODE;
}

// Unlike two_operand_insn, failure here returns null, so the caller can simply try and fall back.
static rtx three_operand_insn(operation_table_id id, rtx r0, rtx r1, rtx c)
{
  bool no_pattern;
  int icode = three_operand_code(table_of(id), r0, r1, c, &no_pattern);
  return icode == NO_INSN_CODE ? nullptr : generate_insn_3(icode, r0, r1, c);
}

rtx gen_add2_insn(rtx x, rtx y) { return two_operand_insn(optab_add, x, y); }
rtx gen_sub2_insn(rtx x, rtx y) { return two_operand_insn(optab_sub, x, y); }
int have_add2_insn(rtx x, rtx y) { return have_two_operand_insn(optab_add, x, y); }
int have_sub2_insn(rtx x, rtx y) { return have_two_operand_insn(optab_sub, x, y); }
rtx gen_three_operand_add(rtx r0, rtx r1, rtx c) { return three_operand_insn(optab_add, r0, r1, c); }
rtx gen_three_operand_sub(rtx r0, rtx r1, rtx c) { return three_operand_insn(optab_sub, r0, r1, c); }
