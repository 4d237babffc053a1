/* rtl/compare-codes.cc: the algebra of comparison codes: reversal,
   swapping, signedness, implication and the operand-aware reversal. */
#include "rtl/rtl.h"
#include "base/base.h"

/* One row per comparison code, NE .. LTGT in enumeration order; UNKNOWN
   in the last two columns and in maybe-unordered marks the codes outside
   those maps' domains (abort), while plain reversal answers UNKNOWN. */
struct comparison_maps {
  // The first two columns differ when an operand can be a NaN. For GE, reverse is LT, which is
  // exact for ordered values, while reverse_maybe_unordered is UNLT, which also holds when the
  // operands don't compare at all.
  rtx_code reverse, reverse_maybe_unordered, swap, unsigned_form, signed_form;
};

// Rows are found by position, as code - NE, so their order must follow the enumeration. The
// assertion below counts the enumerators and not the rows, so a new or moved code needs its row
// placed by hand here and in implied_codes.
static const comparison_maps comparison_map_table[] = {
    /* NE */ {EQ, EQ, NE, NE, NE},
    /* EQ */ {NE, NE, EQ, EQ, EQ},
    /* GE */ {LT, UNLT, LE, GEU, GE},
    /* GT */ {LE, UNLE, LT, GTU, GT},
    /* LE */ {GT, UNGT, GE, LEU, LE},
    /* LT */ {GE, UNGE, GT, LTU, LT},
    /* GEU */ {LTU, UNKNOWN, LEU, GEU, GE},
    /* GTU */ {LEU, UNKNOWN, LTU, GTU, GT},
    /* LEU */ {GTU, UNKNOWN, GEU, LEU, LE},
    /* LTU */ {GEU, UNKNOWN, GTU, LTU, LT},
    /* UNORDERED */ {ORDERED, ORDERED, UNORDERED, UNKNOWN, UNKNOWN},
    /* ORDERED */ {UNORDERED, UNORDERED, ORDERED, UNKNOWN, UNKNOWN},
    /* UNEQ */ {UNKNOWN, LTGT, UNEQ, UNKNOWN, UNKNOWN},
    /* UNGE */ {UNKNOWN, LT, UNLE, UNKNOWN, UNKNOWN},
    /* UNGT */ {UNKNOWN, LE, UNLT, UNKNOWN, UNKNOWN},
    /* UNLE */ {UNKNOWN, GT, UNGE, UNKNOWN, UNKNOWN},
    /* UNLT */ {UNKNOWN, GE, UNGT, UNKNOWN, UNKNOWN},
    /* LTGT */ {UNKNOWN, UNEQ, LTGT, UNKNOWN, UNKNOWN},
};
static_assert(LTGT - NE + 1 == 18, "eighteen comparison codes");

// Guards the table lookups: a code outside NE .. LTGT would index beyond the rows.
static bool comparison_code_p(rtx_code code)
{
  return code >= NE && code <= LTGT;
}

// Ignores NaNs: GE gives LT. UNEQ, UNGE, UNGT, UNLE, UNLT and LTGT give UNKNOWN, so a caller that
// may pass them must test the result.
rtx_code reverse_condition(rtx_code code)
{
  if (!comparison_code_p(code))
    abort_here("jump");
  return comparison_map_table[code - NE].reverse;
}

// Unlike reverse_condition, this answers UNKNOWN for a code that is no comparison instead of
// aborting.
rtx_code reverse_integer_condition(rtx_code code)
{
  switch (code) {
  case EQ: case NE: case GT: case GE: case LT: case LE: case GTU: case GEU: case LTU:
  case LEU: case ORDERED: case UNORDERED:
    return reverse_condition(code);
  default:
    return UNKNOWN;
  }
}

// The reversal for operands that may be NaNs: LT is false on a NaN, so its opposite must be true
// there, hence UNGE. The unsigned orderings have no such form and abort.
rtx_code reverse_condition_maybe_unordered(rtx_code code)
{
  if (!comparison_code_p(code)
      || comparison_map_table[code - NE].reverse_maybe_unordered == UNKNOWN)
    abort_here("jump");
  return comparison_map_table[code - NE].reverse_maybe_unordered;
}

// The code that gives the same truth value once the operands change places: a GT b becomes b LT a.
// Symmetric codes such as EQ, UNEQ and ORDERED map to themselves.
rtx_code swap_condition(rtx_code code)
{
  if (!comparison_code_p(code))
    abort_here("jump");
  return comparison_map_table[code - NE].swap;
}

// EQ, NE and codes that are already unsigned come back unchanged, so applying this twice does no
// harm. The floating-point codes from UNORDERED on abort.
rtx_code unsigned_condition(rtx_code code)
{
  if (!comparison_code_p(code) || comparison_map_table[code - NE].unsigned_form == UNKNOWN)
    abort_here("jump");
  return comparison_map_table[code - NE].unsigned_form;
}

rtx_code signed_condition(rtx_code code)
{
  if (!comparison_code_p(code) || comparison_map_table[code - NE].signed_form == UNKNOWN)
    abort_here("jump");
  return comparison_map_table[code - NE].signed_form;
}

/* For each code, the bit set of the codes (bit: code - NE) it implies
   besides itself. */
#define CODE_BIT(c) (1u << ((c) - NE))
static const uint32_t implied_codes[18] = {
    /* NE */ 0,
    /* EQ */ CODE_BIT(LE) | CODE_BIT(LEU) | CODE_BIT(GE) | CODE_BIT(GEU) | CODE_BIT(ORDERED),
    /* GE */ CODE_BIT(ORDERED),
    /* GT */ CODE_BIT(GE) | CODE_BIT(NE) | CODE_BIT(ORDERED) | CODE_BIT(LTGT),
    /* LE */ CODE_BIT(ORDERED),
    /* LT */ CODE_BIT(LE) | CODE_BIT(NE) | CODE_BIT(ORDERED) | CODE_BIT(LTGT),
    /* GEU */ 0,
    /* GTU */ CODE_BIT(GEU) | CODE_BIT(NE),
    /* LEU */ 0,
    /* LTU */ CODE_BIT(LEU) | CODE_BIT(NE),
    /* UNORDERED */ CODE_BIT(NE) | CODE_BIT(UNEQ) | CODE_BIT(UNLE) | CODE_BIT(UNLT)
        | CODE_BIT(UNGE) | CODE_BIT(UNGT),
    /* ORDERED */ 0,
    /* UNEQ */ CODE_BIT(UNLE) | CODE_BIT(UNGE),
    /* UNGE */ 0,
    /* UNGT */ CODE_BIT(UNGE) | CODE_BIT(NE),
    /* UNLE */ 0,
    /* UNLT */ CODE_BIT(UNLE) | CODE_BIT(NE),
    /* LTGT */ CODE_BIT(NE) | CODE_BIT(ORDERED),
};
#undef CODE_BIT

// Tests one bit of the row of CODE1. For GTU and NE the shift is 0 and bit 0 of the GTU row is
// set, so the answer is 1; for GT and GEU it is 0, as signed order says nothing about unsigned
// order.
int comparison_implies_p(rtx_code code1, rtx_code code2)
{
  // Tested before equality, so that UNKNOWN doesn't imply itself.
  if (code1 == UNKNOWN || code2 == UNKNOWN)
    return 0;
  if (code1 == code2)
    return 1;
  if (!comparison_code_p(code1) || !comparison_code_p(code2))
    return 0;
  return (implied_codes[code1 - NE] >> (code2 - NE)) & 1;
}

// Settles the cases from most to least certain: condition-code modes first, then codes whose
// reversal is the same for all operands, and last GE, GT, LE and LT, which depend on whether NaNs
// can occur. UNKNOWN means that no reversal may be used.
rtx_code opposite_comparison_code_for_operands(rtx_code code, rtx op0, rtx op1, rtx)
{
  if (!comparison_code_p(code))
    return UNKNOWN;
  // An integer constant has no mode of its own, so the other operand has to supply it.
  machine_mode mode = rtx_mode_of(op0);
  if (mode == VOIDmode)
    mode = rtx_mode_of(op1);
  // With condition codes the mode tells whether the compare could be unordered: LT gives UNGE in
  // CCFPmode but GE in a mode such as CCmode. An unsigned ordering with the two floating-point
  // modes would abort.
  if (mode_class(mode) == MODE_CLASS_CC)
    return mode == CCFPmode || mode == CCFPUmode ? reverse_condition_maybe_unordered(code)
                                                 : reverse_condition(code);
  switch (code) {
  case NE: case EQ: case GEU: case GTU: case LEU: case LTU:
    return reverse_condition(code);
  case UNORDERED: case ORDERED: case UNEQ: case LTGT:
    return reverse_condition_maybe_unordered(code);
  case UNGE: case UNGT: case UNLE: case UNLT:
    return UNKNOWN;
  default:
    break;
  }
  // Just GE, GT, LE and LT get here. Under this flag NaNs are disregarded, so the plain reversal
  // will do.
  if (flag_unsafe_math_optimizations)
    return reverse_condition(code);
  // A CONST_INT operand means an integer comparison, which can't be unordered.
  if (op0->code == CONST_INT)
    return reverse_condition(code);
  if (rtx_mode_of(op0) == VOIDmode)
    return UNKNOWN;
  // LT on integers reverses to GE, but on floating-point operands GE would be wrong for a NaN, so
  // the answer is UNKNOWN.
  switch (mode_class(mode)) {
  case MODE_CLASS_FLOAT: case MODE_CLASS_COMPLEX_FLOAT:
  case MODE_CLASS_VECTOR_FLOAT: case MODE_CLASS_CC:
    return UNKNOWN;
  default:
    return reverse_condition(code);
  }
}

rtx_code opposite_comparison_code(rtx comparison, rtx insn)
{
  if (rtx_class(comparison->code) != '<')
    return UNKNOWN;
  return opposite_comparison_code_for_operands((rtx_code) comparison->code,
                                               rtx_op(comparison, 0),
                                               rtx_op(comparison, 1), insn);
}
