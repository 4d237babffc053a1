/* config/i386/i386-output.cc: the output routines of the insn codes whose
   text depends on the operands, the chosen alternative or the insn's
   type: moves, additions, logical and, left shifts, calls, stack
   adjustment and the x87 and SSE arithmetic and compares. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "generated/insn-attr.h"
#include "generated/insn-output.h"
#include "base/base.h"

/* ---- the insn classes the routines choose by ---- */

enum output_insn_type {
  // The shift routines take their class from this enum by way of shift_type, while the other
  // routines compare the ATTR_TYPE_ values of get_attr_type directly. The two sets are separate,
  // so a value of one must not be tested against the other.
  TYPE_ALU, TYPE_INT_MOVE, TYPE_EXTEND_MOVE, TYPE_LEA, TYPE_INC_DEC, TYPE_MMX, TYPE_SSE,
  TYPE_COMPOUND, TYPE_SHIFT,
};

static bool tuned_for(unsigned set) { return tune_holds(set); }
static bool reg_p(rtx x) { return rtx_code_of(x) == REG; }

// True when x is a register and the insn carries a REG_DEAD note for it, so its value is not
// needed afterwards. Anything but a REG gives false without a note lookup.
static bool dies_in_p(rtx insn, rtx x)
{
  return reg_p(x) && lookup_regno_note(insn, REG_DEAD, reg_number(x)) != nullptr;
}

// A two-operand x86 instruction overwrites its first source, and the templates print operands 0
// and 2 without mentioning operand 1. If operand 1 sat elsewhere, the text would silently compute
// with the wrong value, so a mismatch aborts.
static void require_same(rtx *operands)
{
  if (!rtx_equal_p(operands[0], operands[1]))
    abort_here("insn-output");
}

/* The sum an lea computes: the SET source of the pattern's first element. */
static rtx pattern_sum(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  // A pattern with side effects, such as a clobber of the flags, is a PARALLEL whose element 0 is
  // the SET. A bare SET is used as it stands.
  if (rtx_code_of(pattern) == PARALLEL)
    pattern = rtx_vec_elt(pattern, 0, 0);
  return set_src(pattern);
}

/* ---- moves ---- */

const char *output_movsi_or(rtx *operands, rtx)
{
  // Or with all ones yields -1 whatever the register held before. The operand is replaced so that
  // the template prints -1 as the immediate, which fits in a sign-extended byte and makes this
  // shorter than a move.
  operands[1] = constm1_rtx();
  // Braces hold the two assembler dialects, AT&T before the bar and Intel after it. AT&T puts the
  // source first and Intel the destination, hence the swapped operands in each pair.
  return "or{l}\t{%1, %0|%0, %1}";
}

const char *output_movdi_or_rex64(rtx *operands, rtx)
{
  operands[1] = constm1_rtx();
  // The byte immediate -1 is sign-extended to 64 bits, so the full register is set.
  return "or{q}\t{%1, %0|%0, %1}";
}

/* The moves read their class and mode from the insn's attributes: the
   alternative and the tuning choose them there. */
const char *output_movsi_1(rtx *, rtx insn)
{
  switch (get_attr_type(insn)) {
  case ATTR_TYPE_MMX:
    // An MMX-class move may carry 64 bits or 32, and the mode attribute tells which: movq for DI,
    // movd otherwise. The SSE class below has the 32-bit form alone.
    return get_attr_mode(insn) == ATTR_MODE_DI ? "movq\t{%1, %0|%0, %1}" : "movd\t{%1, %0|%0, %1}";
  case ATTR_TYPE_SSE:
    return "movd\t{%1, %0|%0, %1}";
  default:
    return "mov{l}\t{%1, %0|%0, %1}";
  }
}

const char *output_movhi_1(rtx *, rtx insn)
{
  // The zero extension writes the full 32-bit register, named by %k0, although the value is a
  // halfword. AT&T spells both sizes in the mnemonic (movzwl), Intel takes them from the operands
  // (movzx).
  if (get_attr_type(insn) == ATTR_TYPE_EXTEND_MOVE)
    return "movz{wl|x}\t{%1, %k0|%k0, %1}";
  // In SI mode both operands are printed by their 32-bit names. The upper halfword is copied
  // along, which does no harm to a 16-bit value.
  return get_attr_mode(insn) == ATTR_MODE_SI ? "mov{l}\t{%k1, %k0|%k0, %k1}"
                                             : "mov{w}\t{%1, %0|%0, %1}";
}

// Accepts the register numbers up to SP_REG and the REX integer range, and refuses other registers
// and anything that is not a REG. This fits 64-bit code, where SI, DI, BP and SP have byte names
// too.
static bool byte_register_p(rtx x)
{
  if (!reg_p(x))
    return false;
  int r = reg_number(x);
  return r <= SP_REG || (r >= FIRST_REX_INT_REG && r <= LAST_REX_INT_REG);
}

const char *output_movqi_1(rtx *operands, rtx insn)
{
  if (get_attr_type(insn) == ATTR_TYPE_EXTEND_MOVE) {
    // The movz form needs a source with a byte name or a memory byte. Any other operand here means
    // that the attribute and the chosen alternative disagree.
    if (!byte_register_p(operands[1]) && rtx_code_of(operands[1]) != MEM)
      abort_here("insn-output");
    return "movz{bl|x}\t{%1, %k0|%k0, %1}";
  }
  return get_attr_mode(insn) == ATTR_MODE_SI ? "mov{l}\t{%k1, %k0|%k0, %k1}"
                                             : "mov{b}\t{%1, %0|%0, %1}";
}

/* By alternative, which alone decides the type and mode attributes the
   choice needs: the split form (4), MMX (5, 6) and SSE (7, 8) moves, the
   32-bit move of a constant that fits (0), the 64-bit immediate (2) and
   the plain move.  The pic lea class of the rest writes as the plain
   move.  Reading the alternative spares the attribute getters; the
   checking build asks them and compares. */
const char *output_movdi_1_rex64(rtx *operands, rtx insn)
{
#if ZORB_CHECKING
  {
    // Four facts are compared: alternatives 4 to 8 are exactly the compound, MMX and SSE types, 4
    // is compound, 5 and 6 are MMX, and among the rest SI mode goes with alternative 0. A change
    // to the alternatives must keep these and the switch below in step.
    int type = get_attr_type(insn);
    int alternative = chosen_alternative;
    bool by_type = type == ATTR_TYPE_COMPOUND || type == ATTR_TYPE_SSE || type == ATTR_TYPE_MMX;
    bool by_alternative = alternative >= 4 && alternative <= 8;
    if (by_type != by_alternative || (type == ATTR_TYPE_COMPOUND) != (alternative == 4)
        || (type == ATTR_TYPE_MMX) != (alternative == 5 || alternative == 6)
        || (!by_type && (get_attr_mode(insn) == ATTR_MODE_SI) != (alternative == 0)))
      abort_with_insn("movdi alternative and attributes differ", insn, "insn-output", __LINE__,
                      "output_movdi_1_rex64");
  }
#else
  (void) insn;
#endif
  switch (chosen_alternative) {
  // The text "#" is the request to split the insn instead of printing it.
  case 4: return "#";
  case 5:
  case 6: return "movq\t{%1, %0|%0, %1}";
  case 7:
  case 8:
    // Between two registers movdqa copies the whole 128 bits. With a memory operand it would
    // access 16 aligned bytes, but the value has 8, so a load or store takes movq.
    if (operand_is_register(operands[0], DImode) && operand_is_register(operands[1], DImode))
      return "movdqa\t{%1, %0|%0, %1}";
    return "movq\t{%1, %0|%0, %1}";
  // Writing a 32-bit register clears bits 32-63, so a constant such as 0xffffffff reaches the
  // 64-bit register correctly with a shorter instruction than movabs. The plain mov{q} of the
  // default case would sign-extend its 32-bit immediate instead.
  case 0: return "mov{l}\t{%k1, %k0|%k0, %k1}";
  case 2: return "movabs{q}\t{%1, %0|%0, %1}";
  default: return "mov{q}\t{%1, %0|%0, %1}";
  }
}

/* ---- sign extensions ---- */

/* The accumulator's own sign extension is the form without the 0f
   prefix (the attribute chooses it by alternative and tuning). */
static bool short_extend_form_p(rtx insn) { return get_attr_prefix_0f(insn) == 0; }

const char *output_extendhisi2(rtx *, rtx insn)
{
  // The short form names no operands: it extends %ax into %eax implicitly. It is therefore correct
  // just where both operands are the accumulator.
  return short_extend_form_p(insn) ? "{cwtl|cwde}" : "movs{wl|x}\t{%1,%0|%0, %1}";
}

const char *output_extendhisi2_zext(rtx *, rtx insn)
{
  // Operand 0 is printed by its 32-bit name, since a 32-bit write clears the upper half and so
  // gives the zero extension to 64 bits for free. The same holds for cwtl, which writes %eax.
  return short_extend_form_p(insn) ? "{cwtl|cwde}" : "movs{wl|x}\t{%1,%k0|%k0, %1}";
}

const char *output_extendqihi2(rtx *, rtx insn)
{
  return short_extend_form_p(insn) ? "{cbtw|cbw}" : "movs{bw|x}\t{%1,%0|%0, %1}";
}

/* ---- additions ---- */

struct addition_form {
  // The templates of one operand size, so that the same selection code serves all sizes. An entry
  // may be null or "#" where the routines using that table do not select it.
  const char *lea, *inc, *dec, *add, *sub;
};

// In the lea text %a2 prints operand 2 as an address, so the caller must first put the whole sum
// into operand 2. The add and sub texts print operand 2 as a plain operand.
static const addition_form add64 = {"lea{q}\t{%a2, %0|%0, %a2}", "inc{q}\t%0", "dec{q}\t%0",
                                    "add{q}\t{%2, %0|%0, %2}", "sub{q}\t{%2, %0|%0, %2}"};
static const addition_form add32 = {"lea{l}\t{%a2, %0|%0, %a2}", "inc{l}\t%0", "dec{l}\t%0",
                                    "add{l}\t{%2, %0|%0, %2}", "sub{l}\t{%2, %0|%0, %2}"};
// The 32-bit forms for a destination of 64 bits: %k0 names its low half, and the write clears the
// high half.
static const addition_form add32z = {"lea{l}\t{%a2, %k0|%k0, %a2}", "inc{l}\t%k0", "dec{l}\t%k0",
                                     "add{l}\t{%2, %k0|%k0, %2}", "sub{l}\t{%2, %k0|%k0, %2}"};

static void negate_operand_2(rtx *operands)
{
  // The negation is done in unsigned arithmetic, where the most negative value wraps to itself
  // rather than overflowing. The operand slot receives another constant, since the old one is
  // shared and must not be altered.
  operands[2] = make_shared_const_int((int64_t) -(uint64_t) const_int_value(operands[2]));
}

/* The sign rule: subtract a negated constant when that shortens it. */
static const char *add_or_sub(rtx *operands, const addition_form &f, bool wide)
{
  rtx x = operands[2];
  if (rtx_code_of(x) == CONST_INT) {
    int64_t v = const_int_value(x);
    // An immediate from -128 to 127 takes one byte. Adding 128 would need four, so it becomes a
    // subtraction of -128, while -128 already fits and stays an add. An addition of -5 becomes a
    // subtraction of 5.
    bool sub = v == 128 || (v < 0 && v != -128);
    // A 64-bit instruction sign-extends a 32-bit immediate. Adding -2147483648 is encodable, but
    // its negation 2147483648 is not, so constants whose low 31 bits are zero are left as an add.
    if (wide && !(v & 0x7fffffff))
      sub = false;
    if (sub) {
      negate_operand_2(operands);
      return f.sub;
    }
  }
  return f.add;
}

static const char *inc_or_dec(rtx *operands, const addition_form &f)
{
  // Pointer comparison suffices because these small constants are shared objects. A unit constant
  // in another spelling, such as 65535 for a halfword, is not recognized here; unit_constant
  // handles those.
  if (operands[2] == const1_rtx())
    return f.inc;
  if (operands[2] == constm1_rtx())
    return f.dec;
  abort_here("insn-output");
}

/* The additions read their class from the insn's type attribute: an lea
   (its alternative or a GOT reference), an increment or decrement (a unit
   constant where the tuning wants one), or an add. */
static const char *addition(rtx insn, rtx *operands, machine_mode mode, const addition_form &f,
                            bool check)
{
  // The type is settled before the operands are checked, because an lea may have its destination
  // and first source in different registers while the other forms may not.
  int type = get_attr_type(insn);
  if (type == ATTR_TYPE_LEA) {
    rtx sum = pattern_sum(insn);
    // For a zero-extending addition the source is ZERO_EXTEND around the sum. The wrapper is
    // stripped so that %a2 sees an address expression.
    if (rtx_code_of(sum) == ZERO_EXTEND)
      sum = rtx_op(sum, 0);
    operands[2] = sum;
    return f.lea;
  }
  // The zero-extending caller passes false: its destination is the wider register, so comparing it
  // with the narrower operand 1 as whole expressions would not match.
  if (check)
    require_same(operands);
  if (type == ATTR_TYPE_INC_DEC)
    return inc_or_dec(operands, f);
  return add_or_sub(operands, f, mode == DImode);
}

const char *output_adddi_1_rex64(rtx *operands, rtx insn)
{
  return addition(insn, operands, DImode, add64, true);
}

const char *output_addsi_1(rtx *operands, rtx insn)
{
  return addition(insn, operands, SImode, add32, true);
}

const char *output_addsi_1_zext(rtx *operands, rtx insn)
{
  return addition(insn, operands, SImode, add32z, false);
}

static const addition_form add16 = {"#", "inc{w}\t%0", "dec{w}\t%0", "add{w}\t{%2, %0|%0, %2}",
                                    "sub{w}\t{%2, %0|%0, %2}"};
static const addition_form add8 = {"#", "inc{b}\t%0", "dec{b}\t%0", "add{b}\t{%2, %0|%0, %2}",
                                   "sub{b}\t{%2, %0|%0, %2}"};
// The 32-bit forms for a byte held in a register, where the bits above the byte do not matter. The
// sub text prints a plain %2 because add_or_sub returns it after negating a constant, which needs
// no size modifier. There is no lea entry, as narrow_addition does not ask for one.
static const addition_form add8_in32 = {nullptr, "inc{l}\t%k0", "dec{l}\t%k0",
                                        "add{l}\t{%k2, %k0|%k0, %k2}", "sub{l}\t{%2, %k0|%k0, %2}"};
// The forms for bits 8-15 of a register, which %h0 names. High_byte_addition does not select lea
// or sub, hence the null entries.
static const addition_form add8_high = {nullptr, "inc{b}\t%h0", "dec{b}\t%h0",
                                        "add{b}\t{%2, %h0|%h0, %2}", nullptr};

static bool inc_dec_p(rtx insn) { return get_attr_type(insn) == ATTR_TYPE_INC_DEC; }

/* The flag-setting additions without an lea alternative. */
static const char *flag_addition(rtx insn, rtx *operands, machine_mode mode,
                                 const addition_form &f, bool check)
{
  // Unlike addition, this path has no lea case: an lea sets no flags, and these patterns exist for
  // the flags.
  bool inc_dec = inc_dec_p(insn);
  if (check)
    require_same(operands);
  if (inc_dec)
    return inc_or_dec(operands, f);
  return add_or_sub(operands, f, mode == DImode);
}

/* Operand 2 as plus or minus one, also the all-ones CONST_INT of a
   narrow mode. */
static int unit_constant(rtx x, machine_mode mode)
{
  // Returns the sign of the unit and aborts on any other value. In HImode 65535 and in QImode 255
  // have the same bits as -1, so both count as minus one; 255 in HImode does not.
  if (x == const1_rtx())
    return 1;
  if (x == constm1_rtx())
    return -1;
  if (rtx_code_of(x) == CONST_INT && ((mode == HImode && const_int_value(x) == 65535)
                                      || (mode == QImode && const_int_value(x) == 255)))
    return -1;
  abort_here("insn-output");
}

/* The _4 patterns: the difference of operand 1 and the constant operand
   2; increment and decrement swap.  INC_DEC: the type attribute's
   choice. */
static const char *reverse_addition(rtx *operands, machine_mode mode, const addition_form &f,
                                    bool inc_dec)
{
  // Subtracting -1 is adding one, so minus one selects the increment and plus one the decrement.
  // Operand 2 stays as it is, since neither text prints it.
  if (inc_dec)
    return unit_constant(operands[2], mode) < 0 ? f.inc : f.dec;
  require_same(operands);
  /* A symbolic operand can only be subtracted. */
  if (rtx_code_of(operands[2]) != CONST_INT)
    return f.sub;
  // The sign rule of add_or_sub mirrored for a subtraction. Outside QImode, 5 is subtracted as 5
  // and -5 becomes an add of 5, while 128 becomes an add of -128 and -128 stays a subtraction,
  // both to keep a one-byte immediate.
  int64_t v = const_int_value(operands[2]);
  bool sub;
  // Byte immediates have one size whatever their value, so 128 needs no exception and the sign
  // alone decides.
  if (mode == QImode)
    sub = v >= 0;
  else
    sub = v == -128 || (v > 0 && v != 128);
  if (mode == DImode && !(v & 0x7fffffff))
    sub = false;
  if (sub)
    return f.sub;
  negate_operand_2(operands);
  return f.add;
}

/* The byte rule of the 8-bit flag-setting forms. */
static const char *byte_addition(rtx insn, rtx *operands)
{
  // The unit constants go through unit_constant rather than inc_or_dec so that 255 is taken as
  // minus one and gives dec.
  if (inc_dec_p(insn))
    return unit_constant(operands[2], QImode) > 0 ? add8.inc : add8.dec;
  rtx x = operands[2];
  // With a byte immediate the special values 128 and -128 save nothing. A negative constant is
  // printed as a subtraction of its magnitude, so -3 gives sub 3.
  if (rtx_code_of(x) == CONST_INT && const_int_value(x) < 0) {
    negate_operand_2(operands);
    return add8.sub;
  }
  return add8.add;
}

static const char *narrow_addition(rtx insn, rtx *operands, machine_mode mode,
                                   const addition_form &f)
{
  // A narrow minus one may appear as -1 or as the all-ones value of the mode, for example 65535 in
  // HImode, and both must give dec. The wide limit does not concern these sizes, hence the false
  // below.
  if (inc_dec_p(insn))
    return unit_constant(operands[2], mode) > 0 ? f.inc : f.dec;
  return add_or_sub(operands, f, false);
}

const char *output_adddi_2_rex64(rtx *o, rtx i) { return flag_addition(i, o, DImode, add64, true); }
const char *output_adddi_3_rex64(rtx *o, rtx i) { return flag_addition(i, o, DImode, add64, true); }
const char *output_adddi_5_rex64(rtx *o, rtx i) { return flag_addition(i, o, DImode, add64, true); }
const char *output_adddi_4_rex64(rtx *o, rtx i)
{
  // The _4 patterns describe a comparison with the constant, so the text has to subtract operand 2
  // where the neighbouring routines add it.
  return reverse_addition(o, DImode, add64, inc_dec_p(i));
}
const char *output_addsi_2(rtx *o, rtx i) { return flag_addition(i, o, SImode, add32, true); }
const char *output_addsi_3(rtx *o, rtx i) { return flag_addition(i, o, SImode, add32, true); }
const char *output_addsi_5(rtx *o, rtx i) { return flag_addition(i, o, SImode, add32, true); }
const char *output_addsi_2_zext(rtx *o, rtx i) { return flag_addition(i, o, SImode, add32z, false); }
const char *output_addsi_3_zext(rtx *o, rtx i) { return flag_addition(i, o, SImode, add32z, false); }
const char *output_addsi_4(rtx *o, rtx i) { return reverse_addition(o, SImode, add32, inc_dec_p(i)); }

/* The lea alternative is split after reload. */
const char *output_addhi_1_lea(rtx *o, rtx i)
{
  return get_attr_type(i) == ATTR_TYPE_LEA ? "#" : narrow_addition(i, o, HImode, add16);
}

const char *output_addhi_1(rtx *o, rtx i) { return narrow_addition(i, o, HImode, add16); }
const char *output_addhi_2(rtx *o, rtx i) { return narrow_addition(i, o, HImode, add16); }
const char *output_addhi_3(rtx *o, rtx i) { return narrow_addition(i, o, HImode, add16); }
const char *output_addhi_5(rtx *o, rtx i) { return narrow_addition(i, o, HImode, add16); }
const char *output_addhi_4(rtx *o, rtx i) { return reverse_addition(o, HImode, add16, inc_dec_p(i)); }

const char *output_addqi_1_lea(rtx *o, rtx i)
{
  if (get_attr_type(i) == ATTR_TYPE_LEA)
    return "#";
  // Alternative 2 works on the full 32-bit register. Its low byte equals the byte sum, because
  // carries travel upwards and cannot reach it from above.
  return narrow_addition(i, o, QImode, chosen_alternative == 2 ? add8_in32 : add8);
}

const char *output_addqi_1(rtx *o, rtx i)
{
  return narrow_addition(i, o, QImode, chosen_alternative == 2 ? add8_in32 : add8);
}

const char *output_addqi_2(rtx *o, rtx i) { return byte_addition(i, o); }
const char *output_addqi_3(rtx *o, rtx i) { return byte_addition(i, o); }
const char *output_addqi_5(rtx *o, rtx i) { return byte_addition(i, o); }
/* The type attribute of *addqi_4 tests its constant in HImode, the byte
   form needs the QImode test. */
const char *output_addqi_4(rtx *o, rtx)
{
  // The answer passed here must agree with unit_constant, which aborts when told to use inc or dec
  // for a constant that is not a unit in QImode.
  return reverse_addition(o, QImode, add8, inc_dec_constant_operand(o[2], QImode));
}

static const char *high_byte_addition(rtx insn, rtx *operands)
{
  if (inc_dec_p(insn))
    return unit_constant(operands[2], QImode) > 0 ? add8_high.inc : add8_high.dec;
  // No subtraction is chosen for negative constants: an 8-bit immediate holds them at the same
  // length, so the add text serves each remaining operand.
  return add8_high.add;
}

const char *output_addqi_ext_1(rtx *o, rtx i) { return high_byte_addition(i, o); }
const char *output_addqi_ext_1_rex64(rtx *o, rtx i) { return high_byte_addition(i, o); }

/* ---- logical and ---- */

static const char *zero_extending_and(rtx *operands, const char *qi, const char *hi)
{
  rtx mask = operands[2];
  if (rtx_code_of(mask) != CONST_INT)
    abort_here("insn-output");
  machine_mode part;
  const char *templ;
  // And with 255 keeps the low byte and with 65535 the low halfword, which is what movzb and movzw
  // compute. Another mask has no such instruction, and reaching here with one aborts.
  if (const_int_value(mask) == 255) {
    part = QImode;
    templ = qi;
  } else if (const_int_value(mask) == 65535 && hi) {
    part = HImode;
    templ = hi;
  } else {
    abort_here("insn-output");
  }
  // Operand 1 is narrowed to the part read, so that plain %1 in the template prints the byte or
  // halfword name, or the memory operand in that mode.
  operands[1] = gen_lowpart(part, operands[1]);
  return templ;
}

/* The masks of the low byte or halfword into another register are zero
   extensions: the type attribute says which alternative is one. */
static bool extend_move_p(rtx insn) { return get_attr_type(insn) == ATTR_TYPE_EXTEND_MOVE; }

const char *output_anddi_1_rex64(rtx *operands, rtx insn)
{
  if (extend_move_p(insn))
    return zero_extending_and(operands, "movz{bq|x}\t{%1,%0|%0, %1}",
                              "movz{wq|x}\t{%1,%0|%0, %1}");
  // The check comes after the extension case, since movz may read one register and write another
  // but and may not.
  require_same(operands);
  // A 32-bit and clears bits 32-63. Where the mask has those bits zero, as 0x7ff does, the result
  // equals the 64-bit and, and the mode attribute marks these cases.
  return get_attr_mode(insn) == ATTR_MODE_SI ? "and{l}\t{%k2, %k0|%k0, %k2}"
                                             : "and{q}\t{%2, %0|%0, %2}";
}

const char *output_andsi_1(rtx *operands, rtx insn)
{
  if (extend_move_p(insn))
    return zero_extending_and(operands, "movz{bl|x}\t{%1,%0|%0, %1}",
                              "movz{wl|x}\t{%1,%0|%0, %1}");
  require_same(operands);
  return "and{l}\t{%2, %0|%0, %2}";
}

const char *output_andhi_1(rtx *operands, rtx insn)
{
  if (extend_move_p(insn)) {
    // Only the byte mask can be an extension here, because 65535 would keep all of a halfword. The
    // %b1 modifier picks the byte name, so operand 1 needs no narrowing.
    if (rtx_code_of(operands[2]) != CONST_INT || const_int_value(operands[2]) != 255)
      abort_here("insn-output");
    return "movz{bl|x}\t{%b1, %k0|%k0, %b1}";
  }
  require_same(operands);
  return "and{w}\t{%2, %0|%0, %2}";
}

/* A constant cut to its low byte when bits 8-31 are set. */
static void low_byte_constant(rtx *operands, int n)
{
  rtx x = operands[n];
  if (rtx_code_of(x) == CONST_INT && (const_int_value(x) & 0xffffff00))
    operands[n] = make_shared_const_int(const_int_value(x) & 0xff);
}

const char *output_testqi_1(rtx *operands, rtx)
{
  if (chosen_alternative < 3)
    return "test{b}\t{%1, %0|%0, %1}";
  // The 32-bit form examines the bits above the byte too. A constant of -16 would let them
  // influence the zero flag; cut to 240, it masks them out and the result is zero exactly when the
  // byte's is.
  low_byte_constant(operands, 1);
  return "test{l}\t{%1, %k0|%k0, %1}";
}

const char *output_andqi_2(rtx *operands, rtx)
{
  if (chosen_alternative < 2)
    return "and{b}\t{%2, %0|%0, %2}";
  // As in output_testqi_1, the cut keeps the upper register bits out of the zero flag: -16 is
  // printed as 240.
  low_byte_constant(operands, 2);
  return "and{l}\t{%2, %k0|%k0, %2}";
}

/* ---- left shifts ---- */

/* A left shift's class, from its type attribute: an lea (its
   alternative), an add of the register to itself (a shift by one where
   the tuning prefers it), or a shift. */
static output_insn_type shift_type(rtx insn)
{
  // Maps the attribute's numbering to the enum above. Every type other than the lea and the
  // two-operand add counts as a plain shift.
  switch (get_attr_type(insn)) {
  case ATTR_TYPE_LEA:
    return TYPE_LEA;
  case ATTR_TYPE_ALU_TWO_OPERAND:
    return TYPE_ALU;
  default:
    return TYPE_SHIFT;
  }
}

struct shift_form {
  // By_register prints the count by its byte name, since a variable count lives in %cl. By_one
  // omits the count, immediate prints it, and as_add doubles the register.
  const char *by_register, *by_one, *immediate, *as_add;
};

static const char *shift(rtx *operands, output_insn_type type, const shift_form &f)
{
  if (type == TYPE_ALU) {
    // Adding a register to itself equals a shift by one and no other count, so another constant
    // here would give a wrong result and aborts.
    if (operands[2] != const1_rtx())
      abort_here("insn-output");
    return f.as_add;
  }
  if (reg_p(operands[2]))
    return f.by_register;
  // The form without a count is chosen just when tuning for these two processors. For the others a
  // shift by one is printed with its explicit immediate, with the same result.
  if (rtx_code_of(operands[2]) == CONST_INT && const_int_value(operands[2]) == 1
      && (tune_processor == PROCESSOR_PENTIUM || tune_processor == PROCESSOR_PENTIUMPRO))
    return f.by_one;
  return f.immediate;
}

const char *output_ashldi3_1_rex64(rtx *operands, rtx insn)
{
  static const shift_form f = {"sal{q}\t{%b2, %0|%0, %b2}", "sal{q}\t%0",
                               "sal{q}\t{%2, %0|%0, %2}", "add{q}\t{%0, %0|%0, %0}"};
  output_insn_type type = shift_type(insn);
  if (type == TYPE_LEA) {
    rtx count = operands[2];
    // An address can scale an index by 1, 2, 4 or 8, so counts 0 to 3 are allowed. The unsigned
    // comparison refuses negative counts as well.
    if (rtx_code_of(count) != CONST_INT || (uint64_t) const_int_value(count) > 3)
      abort_here("insn-output");
    // The shift is rewritten as a product for the address printer: a count of 3 gives operand 1
    // times 8, which %a1 prints as a scaled index. The lea can thus write a register other than
    // its source.
    operands[1] = make_rtx_ee(MULT, DImode, operands[1],
                              make_shared_const_int((int64_t) 1 << const_int_value(count)));
    return "lea{q}\t{%a1, %0|%0, %a1}";
  }
  // The as_add text reads %0 for both sources, so the value to be doubled must already be in the
  // destination.
  if (type == TYPE_ALU)
    require_same(operands);
  return shift(operands, type, f);
}

const char *output_ashlsi3_1(rtx *operands, rtx insn)
{
  static const shift_form f = {"sal{l}\t{%b2, %0|%0, %b2}", "sal{l}\t%0",
                               "sal{l}\t{%2, %0|%0, %2}", "add{l}\t{%0, %0|%0, %0}"};
  output_insn_type type = shift_type(insn);
  if (type == TYPE_LEA)
    return "#";
  if (type == TYPE_ALU)
    require_same(operands);
  return shift(operands, type, f);
}

const char *output_ashlsi3_1_zext(rtx *operands, rtx insn)
{
  static const shift_form f = {"sal{l}\t{%b2, %k0|%k0, %b2}", "sal{l}\t%k0",
                               "sal{l}\t{%2, %k0|%k0, %2}", "add{l}\t{%k0, %k0|%k0, %k0}"};
  output_insn_type type = shift_type(insn);
  if (type == TYPE_LEA)
    return "#";
  return shift(operands, type, f);
}

const char *output_ashldi3_cmp_rex64(rtx *operands, rtx insn)
{
  static const shift_form f = {"sal{q}\t{%b2, %0|%0, %b2}", "sal{q}\t%0",
                               "sal{q}\t{%2, %0|%0, %2}", "add{q}\t{%0, %0|%0, %0}"};
  return shift(operands, shift_type(insn), f);
}

const char *output_ashlsi3_cmp(rtx *operands, rtx insn)
{
  static const shift_form f = {"sal{l}\t{%b2, %0|%0, %b2}", "sal{l}\t%0",
                               "sal{l}\t{%2, %0|%0, %2}", "add{l}\t{%0, %0|%0, %0}"};
  return shift(operands, shift_type(insn), f);
}

const char *output_ashlsi3_cmp_zext(rtx *operands, rtx insn)
{
  static const shift_form f = {"sal{l}\t{%b2, %k0|%k0, %b2}", "sal{l}\t%k0",
                               "sal{l}\t{%2, %k0|%k0, %2}", "add{l}\t{%k0, %k0|%k0, %k0}"};
  return shift(operands, shift_type(insn), f);
}

static const shift_form shift16 = {"sal{w}\t{%b2, %0|%0, %b2}", "sal{w}\t%0",
                                   "sal{w}\t{%2, %0|%0, %2}", "add{w}\t{%0, %0|%0, %0}"};

const char *output_ashlhi3_1_lea(rtx *operands, rtx insn)
{
  output_insn_type type = shift_type(insn);
  return type == TYPE_LEA ? "#" : shift(operands, type, shift16);
}

const char *output_ashlhi3_1(rtx *o, rtx i) { return shift(o, shift_type(i), shift16); }
const char *output_ashlhi3_cmp(rtx *o, rtx i)
{
  return shift(o, shift_type(i), shift16);
}

/* Byte shifts: in a register without a byte form the 32-bit forms. */
static const char *byte_shift(rtx *operands, output_insn_type type, bool si_mode)
{
  static const shift_form wide = {"sal{l}\t{%b2, %k0|%k0, %b2}", "sal{l}\t%k0",
                                  "sal{l}\t{%2, %k0|%k0, %2}", "add{l}\t{%k0, %k0|%k0, %k0}"};
  static const shift_form narrow = {"sal{b}\t{%b2, %0|%0, %b2}", "sal{b}\t%0",
                                    "sal{b}\t{%2, %0|%0, %2}", "add{b}\t{%0, %0|%0, %0}"};
  if (type == TYPE_ALU) {
    // For the add form the register itself decides the width, not the alternative: a register that
    // byte_register_p refuses has to be named by its 32-bit form. A memory operand keeps the byte
    // form.
    bool no_byte_form = reg_p(operands[1]) && !byte_register_p(operands[1]);
    return shift(operands, type, no_byte_form ? wide : narrow);
  }
  return shift(operands, type, si_mode ? wide : narrow);
}

const char *output_ashlqi3_1_lea(rtx *operands, rtx insn)
{
  output_insn_type type = shift_type(insn);
  // Alternative 0 shifts the byte; the others shift the 32-bit register, whose low byte comes out
  // the same because a left shift moves nothing downwards.
  return type == TYPE_LEA ? "#" : byte_shift(operands, type, chosen_alternative != 0);
}

const char *output_ashlqi3_1(rtx *operands, rtx insn)
{
  return byte_shift(operands, shift_type(insn), chosen_alternative != 0);
}

const char *output_ashlqi3_cmp(rtx *operands, rtx insn)
{
  // The byte forms serve all alternatives here, because the flags must describe the 8-bit result.
  // A 32-bit shift would set them from the upper bits too.
  static const shift_form f = {"sal{b}\t{%b2, %0|%0, %b2}", "sal{b}\t%0",
                               "sal{b}\t{%2, %0|%0, %2}", "add{b}\t{%0, %0|%0, %0}"};
  return shift(operands, shift_type(insn), f);
}

/* ---- loop branch and PIC set-up ---- */

const char *output_doloop_end_internal(rtx *, rtx insn)
{
  if (chosen_alternative != 0)
    return "#";
  // The loop instruction takes two bytes and reaches its target by a signed byte displacement. A
  // computed length of 2 therefore means that the label is near enough; otherwise a decrement and
  // a conditional jump do the same work.
  return target_output->insn_length_of(insn) == 2 ? "%+loop\t%l0" : "dec{l}\t%1\n\t%+jne\t%l0";
}

static rtx unwrap_label(rtx x)
{
  // The label may arrive wrapped in a LABEL_REF or bare, and the code that prints it or takes its
  // number wants the label itself.
  return rtx_code_of(x) == LABEL_REF ? label_ref_label(x) : x;
}

const char *output_prologue_set_got(rtx *operands, rtx)
{
  operands[2] = unwrap_label(operands[2]);
  if (tuned_for(tune_pic_thunk_call))
    return "add{l}\t{%1, %0|%0, %1}";
  // The register holds the address of the label, but the GOT distance counts from this
  // instruction. The term .-%X2 adds the gap between the two, which the thunk form above does
  // without.
  return "add{l}\t{%1+[.-%X2], %0|%0, %a1+(.-%X2)}";
}

const char *output_prologue_get_pc(rtx *operands, rtx)
{
  operands[1] = unwrap_label(operands[1]);
  // The call is written at once because the label must follow it directly: the return address it
  // pushes is then the label's address, and the returned pop loads that into operand 0. With the
  // thunk tuning the call is the whole output, so the result is empty.
  target_output->write_insn_template("call\t%X1", operands);
  if (tuned_for(tune_pic_thunk_call))
    return "";
  fprintf(assembler_stream, "%s%d:\n", "L", label_number(operands[1]));
  return "pop{l}\t%0";
}

/* ---- calls ---- */

static bool sibling_call_p(rtx insn)
{
  // The jump flag on a CALL_INSN marks a sibling call. It is written as a jmp, so the callee
  // returns directly to this function's caller.
  return rtx_code_of(insn) == CALL_INSN && insn->jump_flag;
}

static const char *direct_call(rtx insn, int n)
{
  // The operand number is part of the template text, so each position has its own strings: 0 for
  // calls without a value, 1 for those whose operand 0 receives the result.
  if (n == 0)
    return sibling_call_p(insn) ? "jmp\t%P0" : "call\t%P0";
  return sibling_call_p(insn) ? "jmp\t%P1" : "call\t%P1";
}

static const char *call_through(rtx insn, rtx *operands, int n, machine_mode mode)
{
  // A symbol that can be called directly is named in the instruction. Anything else is an indirect
  // call through a register or memory, which the %A modifier prints.
  if (direct_call_symbol_operand(operands[n], mode))
    return direct_call(insn, n);
  if (n == 0)
    return sibling_call_p(insn) ? "jmp\t%A0" : "call\t%A0";
  return sibling_call_p(insn) ? "jmp\t%A1" : "call\t%A1";
}

const char *output_call_pop_0(rtx *, rtx insn) { return direct_call(insn, 0); }
const char *output_call_0(rtx *, rtx insn) { return direct_call(insn, 0); }
const char *output_call_pop_1(rtx *operands, rtx insn)
{
  return call_through(insn, operands, 0, DImode);
}
const char *output_call_1(rtx *operands, rtx insn)
{
  return call_through(insn, operands, 0, QImode);
}
const char *output_call_1_rex64(rtx *operands, rtx insn)
{
  return call_through(insn, operands, 0, QImode);
}
const char *output_call_value_pop_0(rtx *, rtx insn) { return direct_call(insn, 1); }
const char *output_call_value_0(rtx *, rtx insn) { return direct_call(insn, 1); }
const char *output_call_value_0_rex64(rtx *, rtx insn) { return direct_call(insn, 1); }
const char *output_call_value_pop_1(rtx *operands, rtx insn)
{
  return call_through(insn, operands, 1, QImode);
}
const char *output_call_value_1_rex64(rtx *operands, rtx insn)
{
  return call_through(insn, operands, 1, QImode);
}

const char *output_call_value_1(rtx *operands, rtx insn)
{
  if (direct_call_symbol_operand(operands[1], QImode))
    return direct_call(insn, 1);
  // The same choice as in call_through, but here the template writes the indirect marker itself
  // with %* and prints the operand plainly.
  return sibling_call_p(insn) ? "jmp\t%*%1" : "call\t%*%1";
}

/* ---- stack adjustment ---- */

/* By the type attribute: an add or sub (the first alternative), a move
   (adding zero) or an lea. */
static const char *stack_adjustment(rtx insn, rtx *operands, machine_mode mode,
                                    const addition_form &f)
{
  int type = get_attr_type(insn);
  if (type == ATTR_TYPE_ALU_TWO_OPERAND) {
    rtx x = operands[2];
    if (rtx_code_of(x) == CONST_INT) {
      int64_t v = const_int_value(x);
      // The byte-immediate rule once more: allocating 32 bytes, an addition of -32, prints as sub
      // 32, and 128 prints as a subtraction of -128. Unit constants get no inc or dec here.
      if (v == 128 || (v < 0 && v != -128)) {
        negate_operand_2(operands);
        return f.sub;
      }
    }
    return f.add;
  }
  // With nothing to add, the adjustment is just a copy of operand 1 into operand 0.
  if (type == ATTR_TYPE_INT_MOVE)
    return mode == DImode ? "mov{q}\t{%1, %0|%0, %1}" : "mov{l}\t{%1, %0|%0, %1}";
  // The remaining form may take its base from another register than the destination, and it leaves
  // the flags alone. Operand 2 becomes the whole sum because the lea text prints it with %a2.
  operands[2] = pattern_sum(insn);
  return f.lea;
}

const char *output_pro_epilogue_adjust_stack_1(rtx *operands, rtx insn)
{
  return stack_adjustment(insn, operands, SImode, add32);
}

const char *output_pro_epilogue_adjust_stack_rex64(rtx *operands, rtx insn)
{
  return stack_adjustment(insn, operands, DImode, add64);
}

/* ---- x87 and SSE arithmetic and compares ---- */

const char *output_cmpfp_0(rtx *operands, rtx insn)
{
  // Ftst compares the top of the x87 stack with zero and has no popping form. If the value dies
  // here, a separate fstp removes it, so that the register stack keeps the depth the following
  // insns expect. The status word is stored first.
  return dies_in_p(insn, operands[1]) ? "ftst\n\tfnstsw\t%0\n\tfstp\t%y0" : "ftst\n\tfnstsw\t%0";
}

// The compare routines down to output_cmpfp_iu_sse_only differ just in the last two arguments of
// output_fp_compare. The third is 0, 2 or 1 by group, and the fourth is 1 for the names with a u
// after the 2 or the i.
const char *output_cmpfp_2_sf(rtx *o, rtx insn) { return output_fp_compare(insn, o, 0, 0); }
const char *output_cmpfp_2_df(rtx *o, rtx insn) { return output_fp_compare(insn, o, 0, 0); }
const char *output_cmpfp_2_xf(rtx *o, rtx insn) { return output_fp_compare(insn, o, 0, 0); }
const char *output_cmpfp_2_tf(rtx *o, rtx insn) { return output_fp_compare(insn, o, 0, 0); }
const char *output_cmpfp_2u(rtx *o, rtx insn) { return output_fp_compare(insn, o, 0, 1); }
const char *output_cmpfp_2_sf_1(rtx *o, rtx insn) { return output_fp_compare(insn, o, 2, 0); }
const char *output_cmpfp_2_df_1(rtx *o, rtx insn) { return output_fp_compare(insn, o, 2, 0); }
const char *output_cmpfp_2_xf_1(rtx *o, rtx insn) { return output_fp_compare(insn, o, 2, 0); }
const char *output_cmpfp_2_tf_1(rtx *o, rtx insn) { return output_fp_compare(insn, o, 2, 0); }
const char *output_cmpfp_2u_1(rtx *o, rtx insn) { return output_fp_compare(insn, o, 2, 1); }
const char *output_cmpfp_i(rtx *o, rtx insn) { return output_fp_compare(insn, o, 1, 0); }
const char *output_cmpfp_i_sse(rtx *o, rtx insn) { return output_fp_compare(insn, o, 1, 0); }
const char *output_cmpfp_i_sse_only(rtx *o, rtx insn) { return output_fp_compare(insn, o, 1, 0); }
const char *output_cmpfp_iu(rtx *o, rtx insn) { return output_fp_compare(insn, o, 1, 1); }
const char *output_cmpfp_iu_sse(rtx *o, rtx insn) { return output_fp_compare(insn, o, 1, 1); }
const char *output_cmpfp_iu_sse_only(rtx *o, rtx insn) { return output_fp_compare(insn, o, 1, 1); }

const char *output_fix_truncdi_memory(rtx *o, rtx insn) { return output_fix_trunc(insn, o); }
const char *output_fix_truncsi_memory(rtx *o, rtx insn) { return output_fix_trunc(insn, o); }
const char *output_fix_trunchi_memory(rtx *o, rtx insn) { return output_fix_trunc(insn, o); }

/* The x87 and SSE arithmetic patterns. */
#define FP_ARITH(name)                                                    \
  const char *output_##name(rtx *o, rtx insn) { return output_387_binary_op(insn, o); }
FP_ARITH(fop_sf_comm_nosse) FP_ARITH(fop_sf_comm) FP_ARITH(fop_sf_comm_sse)
FP_ARITH(fop_df_comm_nosse) FP_ARITH(fop_df_comm) FP_ARITH(fop_df_comm_sse)
FP_ARITH(fop_xf_comm) FP_ARITH(fop_tf_comm) FP_ARITH(fop_sf_1_nosse) FP_ARITH(fop_sf_1)
FP_ARITH(fop_sf_1_sse) FP_ARITH(fop_df_1_nosse) FP_ARITH(fop_df_1) FP_ARITH(fop_df_1_sse)
FP_ARITH(fop_df_4) FP_ARITH(fop_df_5) FP_ARITH(fop_xf_1) FP_ARITH(fop_tf_1) FP_ARITH(fop_xf_4)
FP_ARITH(fop_tf_4) FP_ARITH(fop_xf_5) FP_ARITH(fop_tf_5) FP_ARITH(fop_xf_6) FP_ARITH(fop_tf_6)
FP_ARITH(fop_xf_7) FP_ARITH(fop_tf_7)
#undef FP_ARITH

/* The patterns that also take an integer operand: split but in
   alternative 0. */
#define FP_ARITH_INT(name)                                                \
  const char *output_##name(rtx *o, rtx insn)                             \
  {                                                                       \
    return chosen_alternative == 0 ? output_387_binary_op(insn, o) : "#"; \
  }
FP_ARITH_INT(fop_sf_2) FP_ARITH_INT(fop_sf_3) FP_ARITH_INT(fop_df_2) FP_ARITH_INT(fop_df_3)
FP_ARITH_INT(fop_xf_2) FP_ARITH_INT(fop_tf_2) FP_ARITH_INT(fop_xf_3) FP_ARITH_INT(fop_tf_3)
#undef FP_ARITH_INT

/* ---- the rest ---- */

const char *output_conditional_trap_1(rtx *operands, rtx)
{
  rtx label = new_code_label();
  // Slot 2 of the operand array is borrowed for a new label, so the array needs room for three
  // entries. The conditional jump goes past the int instruction to this label.
  operands[2] = label;
  target_output->write_insn_template("j%c0\t%l2\n\t int\t%1", operands);
  // The label has to come after the int instruction, so the template is written directly
  // beforehand and nothing is left to return.
  fprintf(assembler_stream, "%s%d:\n", "L", label_number(label));
  return "";
}

const char *output_maskncmpv4sf3(rtx *operands, rtx)
{
  // The pattern wants the negated comparison, normally spelled by putting n before the condition.
  // The negation of unordered has its own name, ord, and so needs a separate text.
  return rtx_code_of(operands[3]) == UNORDERED ? "cmpordps\t{%2, %0|%0, %2}"
                                               : "cmpn%D3ps\t{%2, %0|%0, %2}";
}

const char *output_vmmaskncmpv4sf3(rtx *operands, rtx)
{
  return rtx_code_of(operands[3]) == UNORDERED ? "cmpordss\t{%2, %0|%0, %2}"
                                               : "cmpn%D3ss\t{%2, %0|%0, %2}";
}

static const char *sse_prefetch(rtx *operands)
{
  // Indexed by locality, from 0 for data not worth keeping in the caches to 3 for data wanted in
  // all levels. The t numbers run the other way: locality 1 is t2 and 3 is t0.
  static const char *const forms[4] = {"prefetchnta\t%a0", "prefetcht2\t%a0",
                                       "prefetcht1\t%a0", "prefetcht0\t%a0"};
  int64_t locality = const_int_value(operands[1]);
  // The range test guards the table access below, as the value comes straight from the operand.
  if (locality < 0 || locality > 3)
    abort_here("insn-output");
  return forms[locality];
}

const char *output_prefetch_sse(rtx *operands, rtx) { return sse_prefetch(operands); }
const char *output_prefetch_sse_rex(rtx *operands, rtx) { return sse_prefetch(operands); }

const char *output_prefetch_3dnow(rtx *operands, rtx)
{
  // Operand 1 is a write flag here, not the locality that sse_prefetch reads from the same slot.
  // Nonzero asks for the line in a state ready for writing.
  return const_int_value(operands[1]) ? "prefetchw\t%a0" : "prefetch\t%a0";
}

const char *output_prefetch_3dnow_rex(rtx *operands, rtx)
{
  return const_int_value(operands[1]) ? "prefetchw\t%a0" : "prefetch\t%a0";
}

/* ---- this-adjusting thunks ---- */

/* Adds DELTA to the this pointer and jumps to FUNCTION.  The this pointer
   is the first integer argument, the second when the function returns in
   memory. */
void ix86_write_this_adjust_thunk(FILE *stream, int64_t delta, tree function)
{
  tree result_type = function->type ? function->type->type : nullptr;
  // A function that returns in memory receives the address of the result as a hidden first
  // argument in DI, which moves the this pointer on to SI. A missing function or result type
  // counts as an ordinary return.
  int this_regno = result_type && ix86_returns_in_memory_p(result_type) ? SI_REG : DI_REG;
  // Operand 0 is the constant and operand 1 the register, the reverse of the patterns above, so
  // the template below names %1 as the destination.
  rtx operands[2] = {make_shared_const_int(delta), reg_rtx_for_regno(DImode, this_regno)};
  target_output->write_insn_template("add{q} {%0, %1|%1, %0}", operands);
  const char *name = symbol_name(mem_address(function->decl.rtl));
  // Position-independent code jumps through the function's GOT entry, addressed relative to %rip,
  // so no absolute address enters the text. The doubled percent sign in the format prints as one.
  if (flag_pic) {
    fputs("\tjmp *", stream);
    write_assembler_name(stream, name);
    target_output->asm_fprintf(stream, "@GOTPCREL(%%rip)\n");
    return;
  }
  // A jump, not a call, leaves the return address and the other arguments untouched, so the
  // function returns straight to the thunk's caller.
  fputs("\tjmp ", stream);
  write_assembler_name(stream, name);
  fputs("\n", stream);
}
