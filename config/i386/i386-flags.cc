/* config/i386/i386-flags.cc: the flags modes of floating comparisons and
   the split of a floating comparison code into the tests the flags of
   fcomi and sahf can answer. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

static bool ieee_comparisons_p(void)
{
  return (target_flag_word & MASK_IEEE_FP) != 0;
}

machine_mode ix86_fp_flags_mode(rtx_code code)
{
  (void) code;
  return ieee_comparisons_p() ? CCFPUmode : CCFPmode;
}

/* First, bypass and second code of a floating comparison: the first is
   tested on the flags; when the bypass holds the condition is false; when
   the second holds it is true as well.  NIL means no such test. */
void ix86_fp_comparison_codes(rtx_code code, rtx_code *bypass, rtx_code *first,
                              rtx_code *second)
{
  *bypass = NIL;
  *second = NIL;
  switch (code) {
  case GT: case GE: case UNORDERED: case ORDERED: case UNEQ: case UNLE:
  case UNLT: case LTGT:
    *first = code;
    break;
  case EQ: *first = UNEQ; *bypass = UNORDERED; break;
  case LT: *first = UNLT; *bypass = UNORDERED; break;
  case LE: *first = UNLE; *bypass = UNORDERED; break;
  case NE: *first = LTGT; *second = UNORDERED; break;
  case UNGE: *first = GE; *second = UNORDERED; break;
  case UNGT: *first = GT; *second = UNORDERED; break;
  default:
    abort_with_location("config/i386/i386", __LINE__, "ix86_fp_comparison_codes");
  }
  if (!ieee_comparisons_p()) {
    *bypass = NIL;
    *second = NIL;
  }
}

/* The flags of fcomi and sahf read like those of an unsigned compare. */
rtx_code ix86_fp_code_to_integer_code(rtx_code code)
{
  switch (code) {
  case GT: return GTU;
  case GE: return GEU;
  case ORDERED: case UNORDERED: return code;
  case UNEQ: return EQ;
  case UNLT: return LTU;
  case UNLE: return LEU;
  case LTGT: return NE;
  default: return (rtx_code) 0;
  }
}

/* Conditional moves exist on the architecture, or SSE stands in for them. */
int ix86_cmov_usable_p(void)
{
  return arch_holds(tune_has_cmov) || target_sse_p();
}
