/* config/i386/i386-costs.cc: what an rtx and an address cost, in
   quarter-insn units (4 is one ordinary insn) by the tuned processor's
   cost record, and the cost views CSE keeps of its table elements. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

#include <limits.h>

/* Zero extension is done by AND on the i486 and the Pentium. */
static bool extension_by_and_p(void)
{
  // The tuning word holds one bit per processor; the shift binds tighter than the mask, so this
  // picks the bit of tune_processor.
  return tune_zero_extend_by_and >> tune_processor & 1;
}

/* The Pentium 4 splits lea into its parts: no lea is cheaper there. */
static bool lea_split_p(void)
{
  return tune_lea_as_parts >> tune_processor & 1;
}

static bool scalar_integer_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return (c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT || c == MODE_CLASS_COMPLEX_INT
          || c == MODE_CLASS_VECTOR_INT)
         && mode_bits(m) <= 64;
}

static bool word_or_narrower_int_p(machine_mode m)
{
  return m == QImode || m == HImode || m == SImode || m == DImode;
}

// The signed test comes first, so 0xffffffff costs 3 and -1 costs 2, while 5 fits both ways and is
// free. Under flag_pic a symbolic constant that fits both ways still costs 1.
static int immediate_cost(rtx x)
{
  if (!fits_simm32_p(x))
    return 3;
  if (!fits_zimm32_p(x))
    return 2;
  if (flag_pic && rtx_code_of(x) != CONST_INT && mentions_symbol_or_label_p(x))
    return 1;
  return 0;
}

// Operand 1 must already be known to be a CONST_INT, as its value is read unchecked.
static bool scaled_by_lea_p(rtx mult)
{
  int64_t s = const_int_value(rtx_op(mult, 1));
  return s == 2 || s == 4 || s == 8;
}

/* The sums lea computes in one insn; -1 when X is costed as an add. */
static int lea_sum_cost(rtx x, rtx_code outer)
{
  const processor_costs *c = active_costs;
  rtx a = rtx_op(x, 0), k = rtx_op(x, 1);
  if (rtx_code_of(a) == PLUS && rtx_code_of(rtx_op(a, 0)) == MULT
      && rtx_code_of(rtx_op(rtx_op(a, 0), 1)) == CONST_INT && constant_rtx_p(k)) {
    rtx mult = rtx_op(a, 0);
    // A scale such as 3 ends the search at once; falling through to the plain three-part sum below
    // would price the multiply as part of a lea.
    if (!scaled_by_lea_p(mult))
      return -1;
    return 4 * c->lea + expression_cost_estimate(rtx_op(a, 1), outer)
           + expression_cost_estimate(rtx_op(mult, 0), outer)
           + expression_cost_estimate(k, outer);
  }
  if (rtx_code_of(a) == MULT && rtx_code_of(rtx_op(a, 1)) == CONST_INT) {
    if (!scaled_by_lea_p(a))
      return -1;
    return 4 * c->lea + expression_cost_estimate(rtx_op(a, 0), outer)
           + expression_cost_estimate(k, outer);
  }
  // K need not be constant here. A scaled index with a register K also lands here, and its MULT is
  // then charged as a real multiply by the recursion.
  if (rtx_code_of(a) == PLUS)
    return 4 * c->lea + expression_cost_estimate(rtx_op(a, 0), outer)
           + expression_cost_estimate(rtx_op(a, 1), outer)
           + expression_cost_estimate(k, outer);
  return -1;
}

static int shift_cost(rtx x)
{
  return 4 * (rtx_code_of(rtx_op(x, 1)) == CONST_INT ? active_costs->shift_const
                                                    : active_costs->shift_var);
}

// Position of the highest set bit: 5 gives 3. Zero is split off because __builtin_clzll is
// undefined for it.
static int significant_bits(uint64_t v)
{
  return v ? 64 - __builtin_clzll(v) : 0;
}

/* The cost X's own code adds; *DONE when that is the whole result. */
static int code_cost(rtx x, rtx_code outer, bool *done)
{
  const processor_costs *c = active_costs;
  *done = false;
  switch (rtx_code_of(x)) {
  case REG:
    *done = true;
    return 0;
  case SUBREG: {
    machine_mode outer_mode = rtx_mode_of(x), inner = rtx_mode_of(subreg_inner(x));
    // A subreg that reinterprets between unlike kinds of mode is priced as a move by size and its
    // operand is not visited: 16 bytes give (16 / 8 + 2) * 4 = 16.
    if (outer_mode != inner && !(word_or_narrower_int_p(outer_mode)
                                 && word_or_narrower_int_p(inner))) {
      *done = true;
      return ((int) mode_bytes(outer_mode) / 8 + 2) * 4;
    }
    return 4;
  }
  case CONST_INT: case CONST: case LABEL_REF: case SYMBOL_REF:
    *done = true;
    return immediate_cost(x);
  case CONST_DOUBLE: {
    *done = true;
    // A CONST_DOUBLE without a mode is an integer, so the x87 kinds do not apply.
    if (rtx_mode_of(x) == VOIDmode)
      return 0;
    int kind = x87_constant_kind(x);
    return kind == 1 ? 1 : kind == 2 ? 2 : 3;
  }
  case ZERO_EXTEND:
    // Writing a 32-bit register clears the upper half on x86-64, so this extension is nearly free.
    if (rtx_mode_of(x) == DImode && rtx_mode_of(rtx_op(x, 0)) == SImode)
      return 1;
    return 4 * (extension_by_and_p() ? c->add : c->movzx);
  case SIGN_EXTEND:
    return 4 * c->movsx;
  case ASHIFT:
    if (rtx_code_of(rtx_op(x, 1)) == CONST_INT) {
      int64_t count = const_int_value(rtx_op(x, 1));
      // A shift by one is the same as adding the register to itself.
      if (count == 1)
        return 4 * c->add;
      // Counts 2 and 3 are the lea scales 4 and 8, used only where lea is whole and no dearer than
      // the shift.
      if ((count == 2 || count == 3) && !lea_split_p() && c->lea <= c->shift_const)
        return 4 * c->lea;
    }
    return shift_cost(x);
  case ROTATE: case ASHIFTRT: case LSHIFTRT: case ROTATERT:
    return shift_cost(x);
  case MULT:
    // The cost grows with the width of the constant: 5 counts 3 bits, and a negative one counts
    // all 64. An unknown multiplier is taken as 7 bits.
    if (rtx_code_of(rtx_op(x, 1)) == CONST_INT)
      return 4 * (c->mult_init
                  + significant_bits((uint64_t) const_int_value(rtx_op(x, 1))) * c->mult_bit);
    return 4 * (c->mult_init + 7 * c->mult_bit);
  case DIV: case MOD: case UDIV: case UMOD:
    return 4 * c->divide;
  case PLUS:
    // A negative result from lea_sum_cost means no lea shape matched; the sum is then an add whose
    // operands the caller still has to price.
    if (!lea_split_p() && scalar_integer_mode_p(rtx_mode_of(x))) {
      int lea = lea_sum_cost(x, outer);
      if (lea >= 0) {
        *done = true;
        return lea;
      }
    }
    return 4 * c->add;
  case MINUS: case NEG: case AND: case IOR: case XOR: case NOT:
    return 4 * c->add;
  case USE:
    return 0;
  default:
    return 4;
  }
}

// Adds the cost of X's own code to that of its operands, found through the rtx format, unless
// code_cost has already covered them. A null X costs nothing.
int expression_cost_estimate(rtx x, rtx_code outer)
{
  if (!x)
    return 0;
  bool done;
  int total = code_cost(x, outer, &done);
  if (done)
    return total;
  rtx_code code = rtx_code_of(x);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      total += expression_cost_estimate(rtx_op(x, i), code);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        total += expression_cost_estimate(rtx_vec_elt(x, i, j), code);
  }
  return total;
}

int address_cost_estimate(rtx x, machine_mode mode)
{
  // Must precede the validity test: the -1 ranks below the 1000 of an invalid address.
  if (rtx_code_of(x) == ADDRESSOF && rtx_code_of(rtx_op(x, 0)) == REG)
    return -1;
  if (!address_ok_for_mode_p(mode, x))
    return 1000;
  return ix86_address_cost(x);
}

// Reading the low part of a wider integer register is free. Everything else is doubled, so such a
// subreg beats other nonfree expressions.
int element_cost(rtx x, rtx_code outer)
{
  if (rtx_code_of(x) == SUBREG && rtx_code_of(subreg_inner(x)) == REG) {
    machine_mode m = rtx_mode_of(x), inner = rtx_mode_of(subreg_inner(x));
    if (mode_class(m) == MODE_CLASS_INT && mode_class(inner) == MODE_CLASS_INT
        && mode_bytes(m) < mode_bytes(inner) && subreg_is_lowpart(x))
      return 0;
  }
  return 2 * expression_cost_estimate(x, outer);
}

int add_register_to_set(rtx *location, void *data)
{
  if (*location && rtx_code_of(*location) == REG)
    bitmap_add_bit((bitmap *) data, (uint32_t) reg_number(*location));
  return 0;
}

/* Keeping such a register live costs something: the frame, stack and
   argument pointers, the virtual registers and fixed registers of a class
   do not count. */
static bool expensive_register_p(int r)
{
  if (r == FRAME_POINTER_REGNUM || r == HARD_FRAME_POINTER_REGNUM
      || r == STACK_POINTER_REGNUM || r == ARG_POINTER_REGNUM
      || (r >= FIRST_VIRTUAL_REGNO && r <= LAST_VIRTUAL_REGNO))
    return false;
  // A fixed or global hard register whose class is NO_REGS still counts as expensive.
  if (r < FIRST_PSEUDO_REGISTER && (fixed_register_flags[r] || global_register_flags[r])
      && regno_class_map[r] != NO_REGS)
    return false;
  return true;
}

// The bitmap makes a register used twice count once. Two pseudos and the stack pointer give 2, but
// one expensive hard register turns the whole result into INT_MAX.
int register_pressure_cost(rtx x)
{
  bitmap set;
  bitmap_init_head(&set);
  walk_rtx_tree(&x, add_register_to_set, &set);
  int cost = 0;
  bool hard = false;
  for (int64_t r; (r = bitmap_lowest_bit(&set)) >= 0;) {
    // The bit has to go before the continue below, or the loop would find the same register
    // forever.
    bitmap_remove_bit(&set, (uint32_t) r);
    if (!expensive_register_p((int) r))
      continue;
    if (r < FIRST_PSEUDO_REGISTER) {
      cost += 2;
      hard = true;
    } else
      cost += 1;
  }
  bitmap_make_empty(&set);
  return hard ? INT_MAX : cost;
}

// Orders two pairs of cost and register pressure, negative when the first is cheaper. INT_MAX in
// either part is decided before ordinary differences: (4, INT_MAX) loses to (100, 1).
int compare_cost_pairs(int ca, int ra, int cb, int rb)
{
  if (ca != cb) {
    if (ca == INT_MAX)
      return 1;
    if (cb == INT_MAX)
      return -1;
  }
  if (ra != rb) {
    if (ra == INT_MAX)
      return 1;
    if (rb == INT_MAX)
      return -1;
  }
  // Unequal values that reach the subtractions are both below INT_MAX, since the tests above
  // returned for the others.
  if (ca != cb)
    return ca - cb;
  if (ra != rb)
    return ra - rb;
  return 0;
}
