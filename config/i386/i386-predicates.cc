/* config/i386/i386-predicates.cc: the target's operand predicates, which
   the machine description names for its operands next to the generic ones
   of the RTL layer.  Each takes (operand, mode) and returns 0 or 1. */
#include "config/i386/i386.h"
#include "generated/insn-unspecs.h"
#include "rtl/rtl.h"
#include "base/base.h"

/* A mode-tested predicate: VOID accepts any mode. */
static bool mode_matches(rtx op, machine_mode mode)
{
  return mode == VOIDmode || rtx_mode_of(op) == mode;
}

// The code is tested before the value is read, so an operand of another code simply gives false.
// The comparison is by value, so the constant need not be a shared rtx.
static bool const_int_p(rtx op, int64_t value)
{
  return rtx_code_of(op) == CONST_INT && const_int_value(op) == value;
}

static bool symbol_or_label_p(rtx op)
{
  return rtx_code_of(op) == SYMBOL_REF || rtx_code_of(op) == LABEL_REF;
}

// MODE restrains only the register or memory side; a constant that fits_simm32_p accepts passes
// whatever MODE is.
int nonimm_or_simm32_operand(rtx op, machine_mode mode)
{
  return operand_is_nonimmediate(op, mode) || fits_simm32_p(op);
}

int nonimm_or_imm32_operand(rtx op, machine_mode mode)
{
  return operand_is_nonimmediate(op, mode) || fits_simm32_p(op) || fits_zimm32_p(op);
}

int register_or_simm32_operand(rtx op, machine_mode mode)
{
  return operand_is_register(op, mode) || fits_simm32_p(op);
}

/* Position-independent code is never generated, so nothing more is asked. */
int movabs_source_operand(rtx op, machine_mode mode)
{
  return operand_is_nonmemory(op, mode);
}

int register_or_imm32_operand(rtx op, machine_mode mode)
{
  return operand_is_register(op, mode) || fits_simm32_p(op) || fits_zimm32_p(op);
}

int simm32_operand(rtx op, machine_mode)
{
  return fits_simm32_p(op) != 0;
}

int zimm32_operand(rtx op, machine_mode)
{
  return fits_zimm32_p(op) != 0;
}

int int_one_operand(rtx op, machine_mode)
{
  return const_int_p(op, 1);
}

// Both bounds are inclusive. A 32-bit shift masks its count to five bits, so a count of 32 would
// shift by 0, and a count of 0 leaves the flags untouched.
int shift_count_1_31_operand(rtx op, machine_mode)
{
  return rtx_code_of(op) == CONST_INT && const_int_value(op) >= 1
         && const_int_value(op) <= 31;
}

static bool unspec_with_selector_p(rtx op, int selector)
{
  return rtx_code_of(op) == UNSPEC && rtx_int_op(op, 1) == selector;
}

int symbolic_address_operand(rtx op, machine_mode)
{
  // A bare symbol or label is enough; every other accepted form must be wrapped in a CONST. For
  // example (const (plus (symbol_ref) (const_int 8))) reaches the PLUS test below and passes
  // through its base.
  if (symbol_or_label_p(op))
    return 1;
  if (rtx_code_of(op) != CONST)
    return 0;
  rtx inner = rtx_op(op, 0);
  if (symbol_or_label_p(inner) || unspec_with_selector_p(inner, UNSPEC_GOT)
      || unspec_with_selector_p(inner, UNSPEC_GOTOFF)
      || unspec_with_selector_p(inner, UNSPEC_GOTPCREL))
    return 1;
  if (rtx_code_of(inner) != PLUS || rtx_code_of(rtx_op(inner, 1)) != CONST_INT)
    return 0;
  rtx base = rtx_op(inner, 0);
  if (symbol_or_label_p(base))
    return 1;
  // Of the three relocations accepted alone, GOTOFF is the one that may also carry an offset: an
  // offset on a GOT slot's address would move to another slot and not within the symbol. The
  // vector length is checked before its first element is read.
  return unspec_with_selector_p(base, UNSPEC_GOTOFF) && rtx_vec_length(base, 0) > 0
         && symbol_or_label_p(rtx_vec_elt(base, 0, 0));
}

// The selector is not examined. An UNSPEC counts when it is the first operand of the expression
// inside the CONST, as in a sum with an offset.
int got_reference_operand(rtx op, machine_mode)
{
  if (rtx_code_of(op) != CONST)
    return 0;
  rtx inner = rtx_op(op, 0);
  /* Only an inner rtx whose first slot is an operand has a first operand. */
  return rtx_format(rtx_code_of(inner))[0] == 'e'
         && rtx_code_of(rtx_op(inner, 0)) == UNSPEC;
}

/* The argument and frame pointers and the virtual registers are
   eliminated later and cannot be a call's target. */
int call_target_operand(rtx op, machine_mode)
{
  // The general test at the end takes constants too, so an integer address has to be turned away
  // here.
  if (rtx_code_of(op) == CONST_INT)
    return 0;
  if (rtx_code_of(op) == REG) {
    int regno = reg_number(op);
    if (regno == ARG_POINTER_REGNUM || regno == FRAME_POINTER_REGNUM
        || (regno >= FIRST_VIRTUAL_REGNO && regno <= LAST_VIRTUAL_REGNO))
      return 0;
  }
  if (rtx_code_of(op) == SYMBOL_REF)
    return 1;
  return operand_is_general(op, DImode);
}

int direct_call_symbol_operand(rtx op, machine_mode)
{
  if (rtx_code_of(op) == SYMBOL_REF)
    return 1;
  if (rtx_code_of(op) != CONST)
    return 0;
  rtx inner = rtx_op(op, 0);
  return rtx_code_of(inner) == PLUS && rtx_code_of(rtx_op(inner, 0)) == SYMBOL_REF
         && rtx_code_of(rtx_op(inner, 1)) == CONST_INT;
}

// The test is pointer identity with the shared zero of MODE, not a comparison of values, so a zero
// held in a separately built rtx is not recognised.
int zero_constant_operand(rtx op, machine_mode mode)
{
  return op == (mode == VOIDmode ? const0_rtx() : mode_constants[0][mode]);
}

int one_rtx_operand(rtx op, machine_mode)
{
  return op == const1_rtx();
}

// These are the x86 index scales that multiply; a factor of 1 is refused because it needs no
// scaling.
int index_scale_operand(rtx op, machine_mode)
{
  return const_int_p(op, 2) || const_int_p(op, 4) || const_int_p(op, 8);
}

/* inc and dec are slow on the pentium4; only -Os still wants them there. */
int inc_dec_constant_operand(rtx op, machine_mode)
{
  if (tune_processor == PROCESSOR_PENTIUM4 && !optimizing_for_size)
    return 0;
  return op == const1_rtx() || op == constm1_rtx();
}

int nonimmediate_shift_operand(rtx op, machine_mode mode)
{
  return operand_is_nonimmediate(op, mode);
}

/* The shared registers that register elimination replaces later. */
static bool eliminable_register_p(rtx op)
{
  return op == arg_pointer_rtx() || op == frame_pointer_rtx()
         || op == shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS]
         || op == shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]
         || op == shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC];
}

// Elimination may replace such a register by another register plus an offset, which an insn that
// matched a plain register might not accept. One SUBREG is looked through. Identity catches the
// shared rtxes, and the number range also catches a virtual register held in another rtx.
int general_non_eliminable_operand(rtx op, machine_mode mode)
{
  rtx t = rtx_code_of(op) == SUBREG ? subreg_inner(op) : op;
  if (eliminable_register_p(t))
    return 0;
  if (rtx_code_of(t) == REG && reg_number(t) >= FIRST_VIRTUAL_REGNO
      && reg_number(t) <= LAST_VIRTUAL_REGNO)
    return 0;
  return operand_is_general(op, mode);
}

int nonmemory_non_eliminable_operand(rtx op, machine_mode mode)
{
  rtx t = rtx_code_of(op) == SUBREG ? subreg_inner(op) : op;
  if (eliminable_register_p(t))
    return 0;
  // A CONST_INT passes whatever MODE is, while symbolic constants fail although they are not
  // memory.
  return rtx_code_of(op) == CONST_INT || operand_is_register(op, mode);
}

int byte_register_operand(rtx op, machine_mode mode)
{
  if (!mode_matches(op, mode))
    return 0;
  rtx t = rtx_code_of(op) == SUBREG ? subreg_inner(op) : op;
  if (rtx_code_of(t) != REG)
    return 0;
  int regno = reg_number(t);
  // In 64-bit code each general register has a low byte, some of them only through a REX prefix.
  // Pseudos are numbered above both ranges and fail.
  return regno <= SP_REG || (regno >= FIRST_REX_INT_REG && regno <= LAST_REX_INT_REG);
}

int cmpss_condition_operator(rtx op, machine_mode)
{
  switch (rtx_code_of(op)) {
  // These conditions have an exact SSE predicate, NaNs included: UNGE is nlt and UNGT is nle.
  case EQ: case NE: case LT: case LE: case UNORDERED: case ORDERED:
  case UNGE: case UNGT:
    return 1;
  // These share a predicate with a condition of the first group and differ from it on unordered
  // input. GE prints as nlt, which is true for a NaN where GE must be false, so they pass only
  // without MASK_IEEE_FP.
  case GE: case GT: case UNEQ: case UNLE: case UNLT: case LTGT:
    return (target_flag_word & MASK_IEEE_FP) == 0;
  default:
    return 0;
  }
}

static bool fp_flags_mode_p(machine_mode m)
{
  return m == CCFPmode || m == CCFPUmode;
}

/* A floating comparison that needs a bypass or second test cannot be
   answered by one test of the flags. */
static bool single_fp_test_p(rtx_code code, rtx_code *first)
{
  rtx_code bypass, second;
  ix86_fp_comparison_codes(code, &bypass, first, &second);
  return bypass == NIL && second == NIL;
}

int int_flags_comparison_operator(rtx op, machine_mode mode)
{
  if (rtx_class(rtx_code_of(op)) != '<' || !mode_matches(op, mode))
    return 0;
  // The mode of the flags operand tells which flags hold usable values. The lists below agree with
  // the modes in the condition suffix table; a pair accepted here but absent there would abort
  // when printed.
  machine_mode f = rtx_mode_of(rtx_op(op, 0));
  rtx_code first;
  if (fp_flags_mode_p(f))
    return single_fp_test_p(rtx_code_of(op), &first);
  switch (rtx_code_of(op)) {
  case NE: case EQ:
    return 1;
  // CCGOCmode is enough here because LT and GE can then be read from the sign flag alone, as s and
  // ns. GT and LE have no such form and leave that mode out.
  case GE: case LT:
    return f == CCmode || f == CCGCmode || f == CCGOCmode || f == CCNOmode;
  case GT: case LE:
    return f == CCmode || f == CCGCmode || f == CCNOmode;
  case GEU: case GTU: case LEU: case LTU: case UNORDERED: case ORDERED:
    return f == CCmode;
  default:
    return 0;
  }
}

int fcmov_condition_operator(rtx op, machine_mode mode)
{
  if (rtx_class(rtx_code_of(op)) != '<' || !mode_matches(op, mode))
    return 0;
  machine_mode f = rtx_mode_of(rtx_op(op, 0));
  rtx_code code = rtx_code_of(op);
  if (fp_flags_mode_p(f)) {
    rtx_code first;
    if (!single_fp_test_p(code, &first))
      return 0;
    // A floating compare sets carry, zero and parity as an unsigned compare does, so the code is
    // translated to its integer form before the switch. F keeps its floating mode, which is why
    // the unsigned cases accept it beside CCmode.
    code = ix86_fp_code_to_integer_code(first);
  }
  switch (code) {
  case GEU: case GTU: case LEU: case LTU:
    return f == CCmode || fp_flags_mode_p(f);
  case NE: case EQ: case UNORDERED: case ORDERED:
    return 1;
  default:
    return 0;
  }
}

/* A multiply widens well except on the i386 and i486. */
int widenable_binary_operator(rtx op, machine_mode)
{
  switch (rtx_code_of(op)) {
  // The low bits of these results depend only on the low bits of the inputs, so the work can be
  // done in a wider register. A right shift would bring upper bits down and falls to the default.
  case PLUS: case AND: case IOR: case XOR: case ASHIFT:
    return 1;
  case MULT:
    return tune_processor != PROCESSOR_I386 && tune_processor != PROCESSOR_I486;
  default:
    return 0;
  }
}

int fp_compare_operand(rtx op, machine_mode mode)
{
  if (!mode_matches(op, mode))
    return 0;
  return rtx_code_of(op) == CONST_DOUBLE || operand_is_general(op, mode);
}

int high_byte_register_operand(rtx op, machine_mode)
{
  if (!operand_is_register(op, VOIDmode))
    return 0;
  machine_mode m = rtx_mode_of(op);
  if (m != HImode && m != SImode && m != DImode)
    return 0;
  rtx t = rtx_code_of(op) == SUBREG ? subreg_inner(op) : op;
  if (rtx_code_of(t) != REG)
    return 0;
  int regno = reg_number(t);
  // Only ax to bx have a nameable second byte. A pseudo passes because it has no hard register
  // yet.
  return regno <= BX_REG || regno >= FIRST_PSEUDO_REGNO;
}

int float_arith_operator(rtx op, machine_mode mode)
{
  if (!mode_matches(op, mode) || mode_class(rtx_mode_of(op)) != MODE_CLASS_FLOAT)
    return 0;
  switch (rtx_code_of(op)) {
  case PLUS: case MINUS: case MULT: case DIV:
    return 1;
  default:
    return 0;
  }
}

int multiply_operator(rtx op, machine_mode)
{
  return rtx_code_of(op) == MULT;
}

int divide_operator(rtx op, machine_mode)
{
  return rtx_code_of(op) == DIV;
}

int binary_arith_operator(rtx op, machine_mode mode)
{
  char c = rtx_class(rtx_code_of(op));
  // Class c holds the commutative operations such as PLUS, and class 2 the other binary ones such
  // as MINUS; comparisons have a class of their own and fail.
  return mode_matches(op, mode) && (c == 'c' || c == '2');
}

/* The MEM of a memory operand (after reload a SUBREG may wrap it). */
static rtx memory_of(rtx op)
{
  return rtx_code_of(op) == SUBREG ? subreg_inner(op) : op;
}

int memory_displacement_operand(rtx op, machine_mode mode)
{
  if (!operand_is_memory(op, mode))
    return 0;
  address_parts parts;
  // The operand has already passed as memory, so an address that cannot be split is an internal
  // error and stops the compiler.
  if (!ix86_split_address(mem_address(memory_of(op)), &parts))
    abort_with_location("config/i386/i386", 3515, "memory_displacement_operand");
  return parts.disp != nullptr;
}

int cmpsi_source_operand(rtx op, machine_mode mode)
{
  if (operand_is_nonimmediate(op, mode))
    return 1;
  // The other accepted form is bits 8 to 15 of a value masked by a constant, as in a test of ah.
  // It must be SImode itself, whatever MODE asks.
  if (rtx_code_of(op) != AND || rtx_mode_of(op) != SImode)
    return 0;
  rtx field = rtx_op(op, 0);
  return rtx_code_of(field) == ZERO_EXTRACT && const_int_p(rtx_op(field, 1), 8)
         && const_int_p(rtx_op(field, 2), 8) && rtx_code_of(rtx_op(op, 1)) == CONST_INT;
}

int long_address_memory_operand(rtx op, machine_mode mode)
{
  return operand_is_memory(op, mode)
         && memory_address_length(mem_address(memory_of(op))) != 0;
}

/* The pointer alignment recorded for a register, in bits (0: unknown). */
static unsigned pointer_alignment(rtx x)
{
  // With no emission state, or for a register beyond the table, the answer is 0, which the
  // callers' test against 32 treats as not aligned.
  if (rtx_code_of(x) != REG || !current_emission_state
      || reg_number(x) >= current_emission_state->regno_capacity)
    return 0;
  return current_emission_state->regno_pointer_align[reg_number(x)];
}

int aligned_operand(rtx op, machine_mode mode)
{
  if (!operand_is_general(op, mode))
    return 0;
  if (rtx_code_of(op) != MEM)
    return 1;
  if (op->volatil)
    return 0;
  rtx address = mem_address(op);
  /* Pushes and pops keep the stack aligned. */
  if (rtx_code_of(address) == PRE_DEC || rtx_code_of(address) == POST_INC)
    return 1;
  address_parts parts;
  if (!ix86_split_address(address, &parts))
    abort_with_location("config/i386/i386", 3590, "aligned_operand");
  // Alignments are in bits, so 32 means four bytes. A scale of 4 or 8 makes the index term a
  // multiple of 4 whatever the register holds; with a scale of 1 or 2 the register itself must be
  // known to be aligned.
  if (parts.index && parts.scale < 4 && pointer_alignment(parts.index) < 32)
    return 0;
  if (parts.base && pointer_alignment(parts.base) < 32)
    return 0;
  // A symbolic displacement has no value to test here and is refused. Of the integers, 12 and -4
  // pass while 6 fails.
  if (parts.disp
      && (rtx_code_of(parts.disp) != CONST_INT || const_int_value(parts.disp) % 4 != 0))
    return 0;
  return 1;
}
