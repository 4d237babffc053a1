/* config/i386/i386-address.cc: x86 addresses: decomposition into base,
   index, scale and displacement, the legitimacy test (traced under
   -mdebug-addr), address costs and the encoding length of an address. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

// Splits an x86 address into base, index, scale and displacement, and derives legitimacy, cost,
// encoded length and rewritten forms from that. split_form reads the raw parts by rtx shape and
// ix86_split_address then adjusts them for encoding limits; the legitimacy, cost and length code
// works on its result. The split returns 1 for a usable form, 0 for failure and -1 for a shift
// form, which the legitimacy test refuses but cost and length accept. Legitimizing edits the
// address in place and retests it between steps.
static bool reg_or_subreg_p(rtx x)
{
  return rtx_code_of(x) == REG || rtx_code_of(x) == SUBREG;
}

/* The index and scale of (mult index scale): false when the scale is not
   a CONST_INT. */
static bool take_mult(rtx mult, address_parts *parts)
{
  // The index is stored before the scale is checked, so a false return leaves it set. That is
  // harmless here because split_form then returns 0 and the caller drops its local parts.
  parts->index = rtx_op(mult, 0);
  rtx scale = rtx_op(mult, 1);
  if (rtx_code_of(scale) != CONST_INT)
    return false;
  // The value is not range-checked here: (mult r 3) decomposes with scale 3, and address_problem
  // refuses it later.
  parts->scale = (int) const_int_value(scale);
  return true;
}

/* The raw parts of each address form; 0 when the form has none. */
static int split_form(rtx addr, address_parts *parts)
{
  switch (rtx_code_of(addr)) {
  case REG: case SUBREG:
    parts->base = addr;
    return 1;
  case PLUS: {
    rtx op0 = rtx_op(addr, 0), op1 = rtx_op(addr, 1);
    rtx_code c0 = rtx_code_of(op0);
    if (reg_or_subreg_p(op0)) {
      // For (plus A B) with two registers, A becomes the index and B the base, with the scale left
      // at 1.
      if (reg_or_subreg_p(op1)) {
        parts->index = op0;
        parts->base = op1;
      } else {
        parts->base = op0;
        parts->disp = op1;
      }
      return 1;
    }
    if (c0 == MULT) {
      if (!take_mult(op0, parts))
        return 0;
      if (reg_or_subreg_p(op1))
        parts->base = op1;
      else
        parts->disp = op1;
      return 1;
    }
    // For example (plus (plus (mult i 4) b) d) gives index i, scale 4, base b and displacement d.
    // Neither b nor d is checked here; address_problem tests them.
    if (c0 == PLUS) {
      rtx inner0 = rtx_op(op0, 0);
      if (rtx_code_of(inner0) == MULT) {
        if (!take_mult(inner0, parts))
          return 0;
      } else
        parts->index = inner0;
      parts->base = rtx_op(op0, 1);
      parts->disp = op1;
      return 1;
    }
    return 0;
  }
  case MULT:
    return take_mult(addr, parts) ? 1 : 0;
  case ASHIFT: {
    rtx count = rtx_op(addr, 1);
    // The count is bounded before it is used as a shift amount, so the scale can only become 1, 2,
    // 4 or 8.
    if (rtx_code_of(count) != CONST_INT || const_int_value(count) < 0
        || const_int_value(count) > 3)
      return 0;
    parts->index = rtx_op(addr, 0);
    parts->scale = 1 << const_int_value(count);
    // -1 marks an address that decomposes but is not legitimate as written: address_problem
    // insists on 1, while the cost and length functions reject just 0.
    return -1;
  }
  default:
    parts->disp = addr;
    return 1;
  }
}

// Works on a local copy, so *out stays untouched when the result is 0. The adjustments below
// depend on their order.
int ix86_split_address(rtx addr, address_parts *out)
{
  address_parts parts = {nullptr, nullptr, nullptr, 1};
  int result = split_form(addr, &parts);
  if (result == 0)
    return 0;
  /* sp, the argument and the frame pointer cannot be an index. */
  if (parts.base && parts.index && parts.scale == 1
      && (parts.index == arg_pointer_rtx() || parts.index == frame_pointer_rtx()
          || parts.index == stack_pointer_rtx())) {
    // With scale 1, base and index are interchangeable, so the swap keeps the address value and
    // moves the special register to the base.
    rtx t = parts.base;
    parts.base = parts.index;
    parts.index = t;
  }
  /* These bases cannot be encoded without a displacement. */
  if (parts.base && !parts.disp
      && (parts.base == hard_frame_pointer_rtx() || parts.base == frame_pointer_rtx()
          || parts.base == arg_pointer_rtx()))
    parts.disp = const0_rtx();
  if (tune_processor == PROCESSOR_K6 && !optimizing_for_size && parts.base && !parts.index
      && !parts.disp && rtx_code_of(parts.base) == REG && reg_number(parts.base) < 53
      && regno_class_map[reg_number(parts.base)] == SIREG)
    parts.disp = const0_rtx();
  // r*2 without a base becomes r + r*1. Doing this before the next step spares it a zero
  // displacement: memory_address_length gives 1 for the rewritten form, against 4 + 1 = 5 for an
  // index with a displacement and no base.
  if (!parts.base && parts.index && parts.scale == 2) {
    parts.base = parts.index;
    parts.scale = 1;
  }
  // The encoding of a scaled index without a base requires a displacement field, so a zero is
  // supplied.
  if (!parts.base && !parts.disp && parts.index && parts.scale != 1)
    parts.disp = const0_rtx();
  *out = parts;
  return result;
}

/* A hard register or a pseudo allocated there: general, or (as a base)
   also the argument and frame pointers. */
static bool register_ok_p(rtx reg, bool as_index, int strict)
{
  int regno = reg_number(reg);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    // Before allocation a pseudo is accepted as it may still get a suitable register. In strict
    // mode its allocated hard register is judged instead, and a negative number means it has none.
    if (!strict)
      return true;
    regno = allocated_hard_reg(regno);
    if (regno < 0)
      return false;
  }
  if (as_index)
    return (regno <= BP_REG) || (regno >= FIRST_REX_INT_REG && regno <= LAST_REX_INT_REG);
  return general_regno_p(regno) || regno == ARG_POINTER_REG || regno == FRAME_POINTER_REG;
}

// Looks at the rtx code alone; whether the value fits 32 signed bits is a separate test in
// address_problem.
static bool constant_displacement_p(rtx disp)
{
  switch (rtx_code_of(disp)) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST: case CONST_DOUBLE:
    return true;
  default:
    return false;
  }
}

/* The first failing check's reason and its offending part, or null. */
static const char *address_problem(rtx addr, int strict, rtx *culprit)
{
  address_parts parts;
  *culprit = nullptr;
  // Comparing with 1 rather than testing for 0 also refuses the shift form, which returns -1.
  if (ix86_split_address(addr, &parts) != 1)
    return "decomposition failed";
  if (parts.base) {
    *culprit = parts.base;
    // The split lets a SUBREG through as a base, so it is refused here. This test must also
    // precede register_ok_p, which reads the register number.
    if (rtx_code_of(parts.base) != REG)
      return "base is not a register";
    if (rtx_mode_of(parts.base) != DImode)
      return "base is not in Pmode";
    if (!register_ok_p(parts.base, false, strict))
      return "base is not valid";
  }
  if (parts.index) {
    *culprit = parts.index;
    if (rtx_code_of(parts.index) != REG)
      return "index is not a register";
    if (rtx_mode_of(parts.index) != DImode)
      return "index is not in Pmode";
    if (!register_ok_p(parts.index, true, strict))
      return "index is not valid";
  }
  // Scale 1 needs no test. Otherwise an index must exist and the scale must be 2, 4 or 8.
  if (parts.scale != 1) {
    *culprit = make_shared_const_int(parts.scale);
    if (!parts.index)
      return "scale without index";
    if (parts.scale != 2 && parts.scale != 4 && parts.scale != 8)
      return "scale is not a valid multiplier";
  }
  if (parts.disp) {
    *culprit = parts.disp;
    if (!constant_displacement_p(parts.disp))
      return "displacement is not constant";
    if (!fits_simm32_p(parts.disp))
      return "displacement is out of range";
  }
  *culprit = nullptr;
  return nullptr;
}

/* The answer of address_problem for the two forms most addresses take, a
   register and a register plus a CONST_INT, without the decomposition:
   1 legitimate, 0 not, -1 another form. */
static int simple_address_answer(rtx addr, int strict)
{
  // Must agree with address_problem. It can skip the split because, without an index, the split's
  // adjustments could at most add a zero displacement, which does not affect legitimacy.
  rtx base = addr, disp = nullptr;
  if (rtx_code_of(addr) == PLUS) {
    base = rtx_op(addr, 0);
    disp = rtx_op(addr, 1);
    if (rtx_code_of(disp) != CONST_INT)
      return -1;
  }
  if (rtx_code_of(base) != REG)
    return -1;
  return rtx_mode_of(base) == DImode && register_ok_p(base, false, strict)
         && (!disp || fits_simm32_p(disp));
}

int ix86_address_is_legitimate(machine_mode mode, rtx addr, int strict)
{
  bool trace = debug_addr_option != nullptr;
  // The short path is skipped while tracing, so that simple addresses are dumped and explained
  // too.
  if (!trace) {
    int answer = simple_address_answer(addr, strict);
#if ZORB_CHECKING
    rtx culprit;
    // Checking builds run the full test as well and abort if the two answers differ; the negation
    // turns a null reason into 1.
    if (answer >= 0 && answer != !address_problem(addr, strict, &culprit))
      abort_with_location("i386", __LINE__, "ix86_address_is_legitimate");
#endif
    if (answer >= 0)
      return answer;
  }
  if (trace) {
    fprintf(stderr, "\n======\nGO_IF_LEGITIMATE_ADDRESS, mode = %s, strict = %d\n",
            mode_name(mode), strict);
    dump_rtx_to_stderr(addr);
  }
  rtx culprit;
  const char *reason = address_problem(addr, strict, &culprit);
  if (!reason) {
    if (trace)
      fprintf(stderr, "Success.\n");
    return 1;
  }
  if (trace) {
    fprintf(stderr, "Error: %s\n", reason);
    if (culprit)
      dump_rtx_to_stderr(culprit);
  }
  return 0;
}

/* Not a hard register: a pseudo, or not a register at all. */
static bool costly_register_p(rtx x)
{
  return x && (rtx_code_of(x) != REG || reg_number(x) >= FIRST_PSEUDO_REGISTER);
}

// Starts at 1, drops to 0 for a nonzero displacement, and adds one or two for costly registers.
// Two different pseudos cost 1 + 1 + 1 = 3, or 2 with a displacement of 8.
int ix86_address_cost(rtx addr)
{
  address_parts parts;
  if (!ix86_split_address(addr, &parts))
    abort_with_location("config/i386/i386", 4656, "ix86_address_cost");
  int cost = 1;
  // A zero displacement, including one the split added itself, does not earn the reduction.
  if (parts.disp && parts.disp != const0_rtx())
    cost = 0;
  if (costly_register_p(parts.base) || costly_register_p(parts.index))
    cost++;
  // The same pseudo can be both base and index after the split turns r*2 into r + r, and then it
  // is charged once.
  if (costly_register_p(parts.base) && costly_register_p(parts.index)
      && parts.base != parts.index)
    cost++;
  if (tune_processor == PROCESSOR_K6
      && ((parts.base && parts.index && parts.scale != 1 && !parts.disp)
          || (!parts.base && parts.index && parts.scale != 1 && parts.disp)
          || (parts.base && parts.index && parts.scale == 1 && !parts.disp)))
    cost += 10;
  return cost;
}

// Counts the bytes the address adds for its displacement and its index. The auto-modify forms
// return 0 before the split, which has no case for them.
int memory_address_length(rtx addr)
{
  switch (rtx_code_of(addr)) {
  case PRE_DEC: case POST_INC: case PRE_MODIFY: case POST_MODIFY:
    return 0;
  default:
    break;
  }
  address_parts parts;
  if (!ix86_split_address(addr, &parts))
    abort_with_location("config/i386/i386", 9934, "memory_address_length");
  // A base for which the split added a zero displacement does not get here; it is counted below as
  // a one-byte displacement.
  if (parts.base && !parts.index && !parts.disp)
    return (addr == stack_pointer_rtx() || addr == arg_pointer_rtx()
            || addr == frame_pointer_rtx() || addr == hard_frame_pointer_rtx())
               ? 1 : 0;
  if (parts.disp && !parts.base && !parts.index)
    return 4;
  int length = 0;
  if (parts.disp) {
    // The one-byte form needs a base and a value from -128 to 127. Base, index and 127 give 1 + 1
    // = 2; with 128 they give 4 + 1 = 5.
    bool short_disp = rtx_code_of(parts.disp) == CONST_INT && parts.base
                      && const_int_value(parts.disp) >= -128
                      && const_int_value(parts.disp) <= 127;
    length = short_disp ? 1 : 4;
  }
  if (parts.index)
    length++;
  return length;
}

// Returns the symbol or label inside a CONST-wrapped UNSPEC numbered 15, dropping a constant
// offset, and returns x itself for other shapes. So (const (plus (unspec [sym] 15) 8)) yields sym.
rtx ix86_address_base_term(rtx x)
{
  if (rtx_code_of(x) != CONST)
    return x;
  rtx term = rtx_op(x, 0);
  if (rtx_code_of(term) == PLUS
      && (rtx_code_of(rtx_op(term, 1)) == CONST_INT
          || rtx_code_of(rtx_op(term, 1)) == CONST_DOUBLE))
    term = rtx_op(term, 0);
  if (rtx_code_of(term) != UNSPEC || rtx_vec_length(term, 0) != 1
      || rtx_int_op(term, 1) != 15)
    return x;
  rtx inner = rtx_vec_elt(term, 0, 0);
  if (rtx_code_of(inner) != SYMBOL_REF && rtx_code_of(inner) != LABEL_REF)
    return x;
  return inner;
}

/* (ashift x n) with n from 0 to 3 as (mult reg 2^n); null when X is not
   such a shift. */
static rtx shift_as_mult(rtx x)
{
  if (rtx_code_of(x) != ASHIFT || rtx_code_of(rtx_op(x, 1)) != CONST_INT)
    return nullptr;
  // The count is checked before the operand is forced into a register, so a refused shift changes
  // nothing. A count of 3 gives a multiplier of 8.
  int64_t n = const_int_value(rtx_op(x, 1));
  if (n < 0 || n > 3)
    return nullptr;
  return make_rtx_ee(MULT, DImode, target_expander->force_into_reg(DImode, rtx_op(x, 0)),
                     make_shared_const_int((int64_t) 1 << n));
}

/* Re-associates (plus (mult ...) (plus a b)) and folds a constant term
   of a nested sum; true when it rewrote X. */
static bool reassociate_scaled_sum(rtx x)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  // Gives (plus (plus (mult ...) a) b), the nesting split_form recognizes. The operands were read
  // into locals first because slot 0 is overwritten before slot 1 is filled.
  if (rtx_code_of(op0) == MULT && rtx_code_of(op1) == PLUS) {
    rtx_op(x, 0) = make_rtx_ee(PLUS, DImode, op0, rtx_op(op1, 0));
    rtx_op(x, 1) = rtx_op(op1, 1);
    return true;
  }
  if (rtx_code_of(op0) != PLUS || rtx_code_of(rtx_op(op0, 0)) != MULT
      || rtx_code_of(rtx_op(op0, 1)) != PLUS || !constant_rtx_p(op1))
    return false;
  rtx mult = rtx_op(op0, 0), a = rtx_op(rtx_op(op0, 1), 0), b = rtx_op(rtx_op(op0, 1), 1);
  rtx sum;
  // One of the two terms must be a CONST_INT to be folded into the other: with b = 4 and an outer
  // 8 the sum is 12. Otherwise x is left as it was.
  if (rtx_code_of(op1) == CONST_INT)
    sum = target_expander->add_constant_to_rtx(b, const_int_value(op1));
  else if (rtx_code_of(b) == CONST_INT)
    sum = target_expander->add_constant_to_rtx(op1, const_int_value(b));
  else
    return false;
  rtx_op(x, 0) = make_rtx_ee(PLUS, DImode, mult, a);
  rtx_op(x, 1) = sum;
  return true;
}

/* Computes the operand in slot N of the sum X into a new pseudo. */
static void operand_into_pseudo(rtx x, int n)
{
  // The slot ends up holding this new pseudo even if force_into_reg hands back a different
  // register, in which case a move copies the value.
  rtx temp = gen_reg_rtx(DImode);
  rtx value = target_expander->force_into_reg(DImode, rtx_op(x, n));
  if (value != temp)
    target_expander->emit_move_insn(temp, value);
  rtx_op(x, n) = temp;
}

// Rewrites x in place, in growing order of cost: reshaping first, then computing products into
// registers, then a whole operand. The returned address is not guaranteed to be legitimate.
rtx ix86_legitimize_any_address(rtx x, rtx old_address, machine_mode mode)
{
  (void) old_address;
  if (debug_addr_option) {
    fprintf(stderr, "\n==========\nLEGITIMIZE_ADDRESS, mode = %s\n", mode_name(mode));
    dump_rtx_to_stderr(x);
  }
  bool changed = false;
  if (rtx mult = shift_as_mult(x)) {
    x = mult;
    changed = true;
  }
  if (rtx_code_of(x) != PLUS)
    return x;
  // Shifts become products before the swap below, which looks for a MULT in the second slot.
  for (int n = 0; n < 2; n++)
    if (rtx mult = shift_as_mult(rtx_op(x, n))) {
      rtx_op(x, n) = mult;
      changed = true;
    }
  // split_form recognizes a product just in the first operand, so it is moved there.
  if (rtx_code_of(rtx_op(x, 1)) == MULT) {
    rtx t = rtx_op(x, 0);
    rtx_op(x, 0) = rtx_op(x, 1);
    rtx_op(x, 1) = t;
    changed = true;
  }
  if (reassociate_scaled_sum(x))
    changed = true;
  // The test is non-strict because the registers here may still be pseudos. An address nothing has
  // changed skips it.
  if (changed && ix86_address_is_legitimate(mode, x, 0))
    return x;
  // Reshaping was not enough, so products are computed into registers, trading the scaled index
  // for a plain register.
  for (int n = 0; n < 2; n++)
    if (rtx_code_of(rtx_op(x, n)) == MULT) {
      rtx_op(x, n) = target_expander->force_into_reg(DImode, rtx_op(x, n));
      changed = true;
    }
  if (changed && rtx_code_of(rtx_op(x, 0)) == REG && rtx_code_of(rtx_op(x, 1)) == REG)
    return x;
  if (changed && ix86_address_is_legitimate(mode, x, 0))
    return x;
  // One operand is already a register, so computing the other leaves a sum of two registers. If
  // neither is a REG, x is returned as it stands.
  if (rtx_code_of(rtx_op(x, 0)) == REG)
    operand_into_pseudo(x, 1);
  else if (rtx_code_of(rtx_op(x, 1)) == REG)
    operand_into_pseudo(x, 0);
  return x;
}
