/* rtl/recog-predicates.cc: the generic operand predicates that the
   machine description names for its operands, and the address tests
   they share with constraint checking. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Decides whether an rtx can stand as an operand of a given kind and mode, answering nonzero for
// yes. The broader predicates settle mode and constants first, look through a SUBREG, then ask the
// register class map or the target's address check in rtl_upper_services. The answers also depend
// on global state: volatile_mem_ok starts at 0, so volatile MEMs are refused until it is set, and
// reload_finished changes how a SUBREG of memory is treated. The address tests at the end ask
// whether an address is valid, and whether it stays valid across the bytes of an access.
int volatile_mem_ok;

void allow_volatile_mem_operands(void)
{
  volatile_mem_ok = 1;
}

void forbid_volatile_mem_operands(void)
{
  volatile_mem_ok = 0;
}

static bool mode_fits(rtx op, machine_mode mode)
{
  return mode == VOIDmode || op->mode == mode;
}

// Registers numbered from FIRST_VIRTUAL_REGNO up pass without a class lookup; a lower number
// passes only if the class map gives it a class other than NO_REGS.
static bool usable_register_p(rtx x)
{
  return x->code == REG
         && (reg_number(x) >= FIRST_VIRTUAL_REGNO
             || rtl_upper_services->regno_class_map[reg_number(x)] != NO_REGS);
}

// A CONST_INT must equal its own sign extension from the width of MODE. In QImode -1 passes, but
// 255 does not, because its low eight bits extend to -1.
static bool truncation_safe_p(rtx op, machine_mode mode)
{
  return op->code != CONST_INT || mode == VOIDmode
         || sign_extend_to_mode_width(const_int_value(op), mode)
                == const_int_value(op);
}

// Matters only under flag_pic, where a constant that involves a symbol or label must also be
// accepted by the target as a displacement.
static bool passes_pic_test(rtx op)
{
  if (!flag_pic)
    return true;
  bool symbolic = op->code == SYMBOL_REF || op->code == LABEL_REF
                  || (op->code == CONST && rtl_upper_services->mentions_symbol_or_label_p(op));
  return !symbolic || rtl_upper_services->pic_displacement_ok_p(op);
}

/* For operand_is_general: a VOID operand only in an integer
   mode, a CONST_INT only when truncation leaves it alone.  A VOID mode
   asks for any mode, so it accepts a VOID operand too. */
static bool void_and_truncation_ok(rtx op, machine_mode mode)
{
  mode_class_kind mclass = mode_class(mode);
  if (op->mode == VOIDmode && mode != VOIDmode && mclass != MODE_CLASS_INT
      && mclass != MODE_CLASS_PARTIAL_INT)
    return false;
  return truncation_safe_p(op, mode);
}

static bool wider_float_subreg_p(rtx op, machine_mode mode)
{
  return mode_class(mode) == MODE_CLASS_FLOAT
         && mode_bytes(mode) > mode_bytes(rtx_mode_of(subreg_inner(op)));
}

/* operand_is_general for an OP that is no constant, with MODE already
   OP's own where VOIDmode was asked. */
static int general_nonconstant(rtx op, machine_mode mode)
{
  if (op->mode != mode)
    return 0;
  // Memory under a SUBREG is refused if the outer mode is wider than the MEM, and before reload
  // also if the byte offset is nonzero. An SImode piece at byte 4 of a DImode MEM is thus accepted
  // only once reload has finished.
  if (op->code == SUBREG) {
    rtx inner = subreg_inner(op);
    if (inner->code == MEM
        && (mode_bytes(mode) > mode_bytes(rtx_mode_of(inner))
            || (!reload_finished && subreg_byte(op) != 0)))
      return 0;
    if (wider_float_subreg_p(op, mode))
      return 0;
    // From here the inner rtx is judged, so a MEM's address is checked in the inner mode, not in
    // MODE.
    op = inner;
  }
  if (op->code == REG)
    return usable_register_p(op);
  if (op->code == MEM) {
    if (op->volatil && !volatile_mem_ok)
      return 0;
    rtx address = mem_address(op);
    return address->code == ADDRESSOF
           || rtl_upper_services->address_is_legitimate(rtx_mode_of(op), address, 0);
  }
  return op->code == ADDRESSOF;
}

int operand_is_general(rtx op, machine_mode mode)
{
  // Taking the operand's own mode makes the later equality tests hold for a VOIDmode request.
  if (mode == VOIDmode)
    mode = rtx_mode_of(op);
  if (!void_and_truncation_ok(op, mode))
    return 0;
  if (constant_rtx_p(op))
    return (op->mode == VOIDmode || op->mode == mode) && passes_pic_test(op);
  return general_nonconstant(op, mode);
}

int operand_is_address(rtx op, machine_mode mode)
{
  return address_ok_for_mode_p(mode, op);
}

int operand_is_register(rtx op, machine_mode mode)
{
  if (!mode_fits(op, mode))
    return 0;
  // Before reload a SUBREG of memory goes to operand_is_general and may be accepted as a register.
  // After reload it is stripped below, and the bare MEM then fails the register test.
  if (op->code == SUBREG) {
    if (subreg_inner(op)->code == MEM && !reload_finished)
      return operand_is_general(op, mode);
    if (wider_float_subreg_p(op, rtx_mode_of(op)))
      return 0;
    op = subreg_inner(op);
  }
  return op->code == ADDRESSOF || usable_register_p(op);
}

// The requested mode is ignored; the register must be DImode.
int operand_is_pointer_mode_register(rtx op, machine_mode)
{
  return operand_is_register(op, DImode);
}

int operand_is_scratch(rtx op, machine_mode mode)
{
  return mode_fits(op, mode)
         && (op->code == SCRATCH
             || (op->code == REG && reg_number(op) < FIRST_VIRTUAL_REGNO));
}

int operand_is_immediate(rtx op, machine_mode mode)
{
  if (!void_and_truncation_ok(op, mode))
    return 0;
  // Accepted before the constant and PIC tests are reached.
  if (op->code == CONSTANT_P_RTX)
    return 1;
  return constant_rtx_p(op) && (op->mode == VOIDmode || mode_fits(op, mode))
         && passes_pic_test(op);
}

int operand_is_const_int(rtx op, machine_mode mode)
{
  return op->code == CONST_INT && truncation_safe_p(op, mode);
}

int operand_is_const_double(rtx op, machine_mode mode)
{
  mode_class_kind mclass = mode_class(mode);
  if (op->mode == VOIDmode && mode != VOIDmode && mclass != MODE_CLASS_INT
      && mclass != MODE_CLASS_PARTIAL_INT)
    return 0;
  // A CONST_INT gets no truncation test here, so 255 in QImode passes although
  // operand_is_const_int refuses it.
  return (op->code == CONST_DOUBLE || op->code == CONST_INT)
         && (op->mode == VOIDmode || mode_fits(op, mode));
}

/* operand_is_general less the constants, whose test is made once. */
int operand_is_nonimmediate(rtx op, machine_mode mode)
{
  if (constant_rtx_p(op))
    return 0;
  if (mode == VOIDmode)
    mode = rtx_mode_of(op);
  return void_and_truncation_ok(op, mode) && general_nonconstant(op, mode);
}

int operand_is_nonmemory(rtx op, machine_mode mode)
{
  if (constant_rtx_p(op)) {
    machine_mode m = mode == VOIDmode ? rtx_mode_of(op) : mode;
    return void_and_truncation_ok(op, m)
           && (op->mode == VOIDmode || op->mode == m) && passes_pic_test(op);
  }
  if (!mode_fits(op, mode))
    return 0;
  if (op->code == SUBREG) {
    if (subreg_inner(op)->code == MEM && !reload_finished)
      return operand_is_general(op, mode);
    op = subreg_inner(op);
  }
  return usable_register_p(op);
}

int operand_is_push(rtx op, machine_mode mode)
{
  if (op->code != MEM || !mode_fits(op, mode))
    return 0;
  machine_mode m = rtx_mode_of(op);
  // The size is rounded up to a multiple of 8. An 8-byte push must use PRE_DEC of the stack
  // pointer; a 4-byte one rounds to 8, so it needs PRE_MODIFY with the sum of the stack pointer
  // and -8.
  int size = mode_bytes(m), rounded = (size + 7) & ~7;
  rtx address = mem_address(op);
  // Compared by pointer below, so an equal but separately built register rtx does not match.
  rtx sp = stack_pointer_rtx();
  if (rounded == size)
    return address->code == PRE_DEC && rtx_op(address, 0) == sp;
  if (address->code != PRE_MODIFY || rtx_op(address, 0) != sp)
    return 0;
  rtx sum = rtx_op(address, 1);
  return sum->code == PLUS && rtx_op(sum, 0) == sp
         && rtx_op(sum, 1)->code == CONST_INT
         && const_int_value(rtx_op(sum, 1)) == -rounded;
}

int operand_is_pop(rtx op, machine_mode mode)
{
  return op->code == MEM && mode_fits(op, mode)
         && mem_address(op)->code == POST_INC
         && rtx_op(mem_address(op), 0) == stack_pointer_rtx();
}

int operand_is_memory(rtx op, machine_mode mode)
{
  rtx inner = op;
  // Only after reload is a SUBREG looked through to find the MEM; operand_is_general still
  // receives the whole operand.
  if (reload_finished) {
    if (!mode_fits(op, mode))
      return 0;
    if (op->code == SUBREG)
      inner = subreg_inner(op);
  }
  return inner->code == MEM && operand_is_general(op, mode);
}

int operand_is_indirect_memory(rtx op, machine_mode mode)
{
  if (!reload_finished && op->code == SUBREG && subreg_inner(op)->code == MEM
      && mode_fits(op, mode)) {
    rtx address = mem_address(subreg_inner(op));
    int offset = subreg_byte(op);
    if (offset == 0)
      return operand_is_general(address, DImode);
    // The constant in the address must cancel the SUBREG offset, leaving a plain base. Byte 4 of a
    // MEM at base plus -4 refers to the base itself, which must then be a general DImode operand.
    return address->code == PLUS && rtx_op(address, 1)->code == CONST_INT
           && const_int_value(rtx_op(address, 1)) == -offset
           && operand_is_general(rtx_op(address, 0), DImode);
  }
  return op->code == MEM && operand_is_memory(op, mode)
         && operand_is_general(mem_address(op), DImode);
}

int operand_is_comparison(rtx op, machine_mode mode)
{
  return mode_fits(op, mode) && rtx_class(op->code) == '<';
}

int operand_is_general_no_autoinc(rtx op, machine_mode mode)
{
  return operand_is_general(op, mode)
         && !(op->code == MEM && address_depends_on_mode_p(mem_address(op)));
}

/* Address tests. */

int address_ok_for_mode_p(machine_mode mode, rtx address)
{
  return address->code == ADDRESSOF || rtl_upper_services->address_is_legitimate(mode, address, 0);
}

int strict_address_valid_p(machine_mode mode, rtx address)
{
  return rtl_upper_services->address_is_legitimate(mode, address, 1) ? 1 : 0;
}

// The pre-modifying codes answer 0 here; address_allows_offset_p turns them away by their class
// letter 'a'.
int address_depends_on_mode_p(rtx address)
{
  return address->code == POST_INC || address->code == POST_DEC;
}

// Returns the place that holds the constant, not its value, so the caller can overwrite it. Only
// PLUS is searched, first operand before second, and a sum of two constants counts as one term.
// Null means no constant was found.
rtx *locate_constant_term(rtx *location)
{
  rtx x = *location;
  switch (x->code) {
  case CONST_INT: case CONST: case LABEL_REF: case SYMBOL_REF:
    return location;
  case PLUS:
    break;
  default:
    return nullptr;
  }
  if (rtx_op(x, 0) && rtx_op(x, 1) && constant_rtx_p(rtx_op(x, 0))
      && constant_rtx_p(rtx_op(x, 1)))
    return location;
  if (rtx_op(x, 0))
    if (rtx *found = locate_constant_term(&rtx_op(x, 0)))
      return found;
  return rtx_op(x, 1) ? locate_constant_term(&rtx_op(x, 1)) : nullptr;
}

// QImode is used because the address being tested is that of a single byte.
static int address_test(int strict, rtx address)
{
  return strict ? strict_address_valid_p(QImode, address)
                : address_ok_for_mode_p(QImode, address);
}

int address_allows_offset_p(int strict, machine_mode mode, rtx address)
{
  switch (address->code) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST:
  case CONST_DOUBLE:
    return 1;
  default:
    break;
  }
  if (address_depends_on_mode_p(address))
    return 0;
  // The address of the last byte, n - 1 beyond the start, is what gets tested; VOIDmode and
  // BLKmode count as 16 bytes.
  int n = mode == VOIDmode || mode == BLKmode ? 16 : (int) mode_bytes(mode);
  rtx *term;
  if (address->code == PLUS && (term = locate_constant_term(&address))) {
    // The address is edited in place and belongs to the caller's rtx, so the saved term must be
    // put back before returning. For a DImode access at register plus 8, the constant becomes 15
    // during the test.
    rtx saved = *term;
    *term = rtl_upper_services->add_constant_to_rtx(saved, n - 1);
    int ok = address_test(strict, address);
    *term = saved;
    return ok;
  }
  if (rtx_class(address->code) == 'a')
    return 0;
  // When the mode's alignment covers its size, the offset can go into the low part. DImode aligned
  // to 64 bits gives 8 >= 8, so up to 7 is added there. Otherwise the offset is added to the whole
  // LO_SUM below.
  if (address->code == LO_SUM && mode != BLKmode
      && (int) mode_natural_alignment(mode) / 8 >= n)
    return address_test(
        strict, make_rtx_ee(LO_SUM, rtx_mode_of(address), rtx_op(address, 0),
                            rtl_upper_services->add_constant_to_rtx(rtx_op(address, 1), n - 1)));
  return address_test(strict, rtl_upper_services->add_constant_to_rtx(address, n - 1));
}

// Passes strict as 1, so the address is tested by strict_address_valid_p, which lacks the
// ADDRESSOF shortcut of the non-strict test.
int mem_offsettable_strict_p(rtx op)
{
  return op->code == MEM
         && address_allows_offset_p(1, rtx_mode_of(op), mem_address(op));
}

int mem_offsettable_nonstrict_p(rtx op)
{
  return op->code == MEM
         && address_allows_offset_p(0, rtx_mode_of(op), mem_address(op));
}
