/* rtl/simplify-subreg.cc: the SUBREG simplifier: a part of a constant,
   register, memory reference, SUBREG or CONCAT seen in another mode,
   without making a SUBREG when a simpler rtx says the same. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* The checks shared by both entry points; LINE is the first of the
   three lines they report. */
static void check_subreg_request(machine_mode outer, rtx op, machine_mode inner,
                                 int byte, int line, const char *function)
{
  if (inner == VOIDmode || inner == BLKmode || outer == VOIDmode
      || outer == BLKmode)
    abort_with_location("simplify-rtx", line, function);
  // A VOIDmode operand is let through because integer constants carry no mode; INNER is then the
  // only record of their width.
  if (op->mode != inner && op->mode != VOIDmode)
    abort_with_location("simplify-rtx", line + 4, function);
  // The cast makes a negative offset huge, so it fails the range test too. For a 4-byte part of an
  // 8-byte value, 0 and 4 pass while 2 and 8 abort.
  if (byte % mode_bytes(outer) != 0 || (unsigned) byte >= mode_bytes(inner))
    abort_with_location("simplify-rtx", line + 8, function);
}

/* The integer value of the bits at BYTE of a CONST_INT or a
   VOID-mode CONST_DOUBLE, in the integer mode OUTER. */
static rtx integer_constant_part(machine_mode outer, rtx op, int byte)
{
  int64_t v;
  int bit = 8 * byte;
  if (op->code == CONST_INT) {
    v = const_int_value(op);
  } else if (op->code == CONST_DOUBLE && op->mode == VOIDmode) {
    if (mode_bits(outer) >= 64)
      return nullptr;
    // Picks the word, then the bit within it: byte 12 is bit 96, which is bit 32 of word 1.
    v = bit < 64 ? const_double_word(op, 0) : const_double_word(op, 1);
    bit %= 64;
  } else {
    return nullptr;
  }
  if (mode_class(outer) != MODE_CLASS_INT)
    return nullptr;
  // Only a CONST_INT gets here with such an offset; the bits above its one word are copies of its
  // sign.
  if (bit >= 64)
    return v < 0 ? constm1_rtx() : const0_rtx();
  // The shift is unsigned, and the sign is then taken from the part's own top bit: two bytes at
  // byte 2 of 0x80010000 are 0x8001, which becomes -32767.
  v = (int64_t) ((uint64_t) v >> bit);
  if (mode_bits(outer) < 64)
    v = sign_extend_to_mode_width(v, outer);
  return make_shared_const_int(v);
}

static rtx constant_part(machine_mode outer, rtx op, machine_mode inner,
                         int byte)
{
  if (byte == lowpart_byte_offset(outer, inner))
    if (rtx low = lowpart_if_representable(outer, op))
      return low;
  if (mode_bytes(outer) == 8 && mode_class(outer) == MODE_CLASS_INT
      && mode_bytes(inner) > 8)
    if (rtx word = constant_subword(op, byte / 8, inner))
      return word;
  mode_class_kind mclass = mode_class(outer);
  // A MODE_CLASS_CC request skips the detour through an integer mode and gets null from
  // integer_constant_part.
  if (mclass != MODE_CLASS_INT && mclass != MODE_CLASS_CC) {
    machine_mode m = int_mode_for_mode(outer);
    // Without this stop the first call below would return op unchanged and the second would repeat
    // the present request, recursing forever.
    if (m == inner && byte == 0)
      return nullptr;
    rtx as_int = simplify_subreg(m, op, inner, byte);
    return as_int ? simplify_subreg(outer, as_int, m, 0) : nullptr;
  }
  return integer_constant_part(outer, op, byte);
}

static rtx subreg_of_subreg(machine_mode outer, rtx op, int byte)
{
  rtx x = subreg_inner(op);
  machine_mode m = rtx_mode_of(x);
  // The two offsets add up: byte 2 of a SUBREG at byte 4 is byte 6 of the inner expression.
  int offset = subreg_byte(op), f = byte + offset;
  if (outer == m && byte == 0 && offset == 0)
    return x;
  if (mode_bytes(outer) < mode_bytes(m)) {
    // Bad offsets are turned into null here, because simplify_subreg would abort on them. A part
    // as wide as the inner expression, or wider, can only start at 0.
    if (f < 0 || f % mode_bytes(outer) != 0 || (unsigned) f >= mode_bytes(m))
      return nullptr;
  } else if (f != 0) {
    return nullptr;
  }
  if (rtx simpler = simplify_subreg(outer, x, m, f))
    return simpler;
  return gen_rtx_SUBREG(outer, x, f);
}

/* A hard register seen in another mode, when it may be. */
static rtx hard_register_part(machine_mode outer, rtx op, machine_mode inner,
                              int byte)
{
  int regno = reg_number(op);
  if ((function_value_flag_matters && op->integrated)
      || regno == ARG_POINTER_REGNUM || regno == STACK_POINTER_REGNUM)
    return nullptr;
  // The frame pointers become ordinary registers only after reload, and only if the function needs
  // no frame pointer.
  if ((regno == FRAME_POINTER_REGNUM || regno == HARD_FRAME_POINTER_REGNUM)
      && !(reload_finished && !frame_pointer_required))
    return nullptr;
  int r = regno + subreg_regno_offset(regno, inner, byte, outer);
  // The new mode must suit register r, unless the old mode did not suit the original register
  // either.
  if (!rtl_upper_services->hard_reg_mode_ok_p(r, outer)
      && rtl_upper_services->hard_reg_mode_ok_p(regno, inner))
    return nullptr;
  rtx part = reg_rtx_for_regno(outer, r);
  if (byte == lowpart_byte_offset(outer, inner))
    reg_original_number(part) = reg_original_number(op);
  return part;
}

rtx simplify_subreg(machine_mode outer, rtx op, machine_mode inner, int byte)
{
  check_subreg_request(outer, op, inner, byte, 2447, "simplify_subreg");
  if (outer == inner && byte == 0)
    return op;
  if (constant_rtx_p(op))
    return constant_part(outer, op, inner, byte);
  switch (op->code) {
  case SUBREG:
    return subreg_of_subreg(outer, op, byte);
  case REG:
    if (reg_number(op) < FIRST_VIRTUAL_REGNO)
      return hard_register_part(outer, op, inner, byte);
    return nullptr;
  case MEM:
    // The access is narrowed in place only if its address means the same in any mode and no bytes
    // beyond the reference are read. A volatile one keeps its width when the machine has a SET in
    // the inner mode.
    if (!address_depends_on_mode_p(mem_address(op))
        && (!op->volatil || !rtl_upper_services->insn_exists_for_rtx_code(SET, inner))
        && mode_bytes(rtx_mode_of(op)) >= mode_bytes(outer))
      return mem_at_offset(op, outer, byte, 0, 1);
    return nullptr;
  case CONCAT: {
    unsigned unit = mode_unit_bytes(inner);
    // The offset selects the half and is then made relative to it: with 8-byte halves, byte 12 is
    // byte 4 of the second.
    rtx part = (unsigned) byte < unit ? rtx_op(op, 0) : rtx_op(op, 1);
    int part_byte = byte % unit;
    if (rtx simpler = simplify_subreg(outer, part, rtx_mode_of(part), part_byte))
      return simpler;
    return gen_rtx_SUBREG(outer, part, part_byte);
  }
  default:
    return nullptr;
  }
}

rtx simplify_gen_subreg(machine_mode outer, rtx op, machine_mode inner,
                        int byte)
{
  check_subreg_request(outer, op, inner, byte, 2728, "simplify_gen_subreg");
  if (op->code == QUEUED)
    return nullptr;
  if (rtx simpler = simplify_subreg(outer, op, inner, byte))
    return simpler;
  // No SUBREG is put around another SUBREG, nor around a modeless constant, whose inner mode would
  // be lost. Callers must be ready for null.
  if (op->code == SUBREG || op->mode == VOIDmode)
    return nullptr;
  return gen_rtx_SUBREG(outer, op, byte);
}
