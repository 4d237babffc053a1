/* config/i386/i386-conditions.cc: the helpers the insn conditions of the
   machine description call: flags-mode matching and choice, the costs of
   the floating compare strategies, the two-address operand checks and
   the operand forms of the SSE half moves. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

static const char conditions_module[] = "config/i386/i386";

/* Does the flags mode USED (what the users of the insn's flags rely on)
   accept flags as an instruction providing mode PROVIDED leaves them?
   Each mode accepts what the next one down the chain CC, CCGC, CCGOC,
   CCZ accepts, plus its own; CCNO stands apart. */
static bool flags_mode_accepts(machine_mode used, machine_mode provided,
                               rtx compare_second)
{
  switch (used) {
  case CCNOmode:
    return provided == CCNOmode
           || (provided == CCmode && compare_second == const0_rtx());
  case CCmode:
    return provided == CCmode;
  case CCGCmode:
    return provided == CCmode || provided == CCGCmode;
  case CCGOCmode:
    return provided != CCZmode;
  case CCZmode:
    return true;
  default:
    abort_with_location(conditions_module, __LINE__, "ix86_match_ccmode");
  }
}

int ix86_match_ccmode(rtx insn, machine_mode provided)
{
  rtx set = insn_pattern(insn);
  if (rtx_code_of(set) == PARALLEL)
    set = rtx_vec_elt(set, 0, 0);
  if (rtx_code_of(set) != SET || rtx_code_of(set_src(set)) != COMPARE)
    abort_with_location(conditions_module, __LINE__, "ix86_match_ccmode");
  machine_mode used = rtx_mode_of(set_dest(set));
  rtx compare = set_src(set);
  if (!flags_mode_accepts(used, provided, rtx_op(compare, 1)))
    return 0;
  return rtx_mode_of(compare) == used;
}

machine_mode ix86_cc_mode(rtx_code code, rtx op0, rtx op1)
{
  if (mode_class(rtx_mode_of(op0)) == MODE_CLASS_FLOAT)
    return ix86_fp_flags_mode(code);
  switch (code) {
  case EQ: case NE:
    return CCZmode;
  case GEU: case GTU: case LEU: case LTU: case USE:
    return CCmode;
  case GE: case LT:
    return op1 == const0_rtx() ? CCGOCmode : CCGCmode;
  case GT: case LE:
    return op1 == const0_rtx() ? CCNOmode : CCGCmode;
  default:
    abort_with_location(conditions_module, __LINE__, "ix86_cc_mode");
  }
}

/* 1 when the code needs a bypass or a second flags test. */
static int fp_compare_extra(rtx_code code)
{
  rtx_code bypass, first, second;
  ix86_fp_comparison_codes(code, &bypass, &first, &second);
  return bypass != NIL || second != NIL;
}

/* fcomi, then a flags test. */
int ix86_fcomi_cost(rtx_code code)
{
  if (!ix86_cmov_usable_p())
    return 1024;
  return 2 + fp_compare_extra(code);
}

/* fnstsw into ax, then sahf. */
int ix86_sahf_cost(rtx_code code)
{
  if (!optimizing_for_size)
    return 1024;
  return 3 + fp_compare_extra(code);
}

/* fnstsw, then bit tests on the status byte. */
int ix86_fp_comparison_arithmetics_cost(rtx_code code)
{
  if (!(target_flag_word & MASK_IEEE_FP))
    return 4;
  switch (code) {
  case UNLE: case UNLT: case LTGT: case GT: case GE: case UNORDERED:
  case ORDERED: case UNEQ:
    return 4;
  case LT: case NE: case EQ: case UNGE:
    return 5;
  case LE: case UNGT:
    return 6;
  default:
    abort_with_location(conditions_module, __LINE__,
                        "ix86_fp_comparison_arithmetics_cost");
  }
}

int ix86_fp_compare_cost(rtx_code code)
{
  int fcomi = ix86_fcomi_cost(code), sahf = ix86_sahf_cost(code);
  int arith = ix86_fp_comparison_arithmetics_cost(code);
  int least = fcomi < sahf ? fcomi : sahf;
  return least < arith ? least : arith;
}

int ix86_prefer_fcomi_p(rtx_code code)
{
  if (ix86_fp_compare_cost(code) == ix86_fcomi_cost(code))
    return 1;
  rtx_code swapped = swap_condition(code);
  return ix86_fp_compare_cost(swapped) == ix86_fcomi_cost(swapped);
}

int ix86_fp_jump_compound_p(rtx_code code)
{
  if (!ix86_cmov_usable_p())
    return 1;
  return fp_compare_extra(code);
}

int ix86_binary_operands_ok_p(rtx_code code, machine_mode mode, rtx *operands)
{
  (void) mode;
  rtx dest = operands[0], src1 = operands[1], src2 = operands[2];
  bool commutative = rtx_class(code) == 'c';
  bool dest_mem = rtx_code_of(dest) == MEM;
  bool src1_mem = rtx_code_of(src1) == MEM;
  if (src1_mem && rtx_code_of(src2) == MEM)
    return 0;
  if (constant_rtx_p(src1) && !commutative)
    return 0;
  if (dest_mem && !rtx_equal_p(dest, src1)
      && !(commutative && rtx_equal_p(dest, src2)))
    return 0;
  if (src1_mem && !commutative && !rtx_equal_p(dest, src1))
    return 0;
  return 1;
}

int ix86_unary_operands_ok_p(rtx_code code, machine_mode mode, rtx *operands)
{
  (void) code;
  (void) mode;
  if (rtx_code_of(operands[0]) != MEM && rtx_code_of(operands[1]) != MEM)
    return 1;
  return rtx_equal_p(operands[0], operands[1]);
}

/* The SSE half moves (movhps, movlps) as one pattern of two forms: a
   half load into a register (destination a register, the 8-byte source
   in memory) and a half store (destination and merged vector the same
   memory, the source a register).  Each form has its own alternative and
   reload must never take the other's, which does another operation: a
   load whose destination is the merged vector's own pseudo would become
   a store when the pseudo is spilled, so that shape is refused before
   reload; a memory destination must be the merged vector itself. */
int ix86_sse_half_move_operands_ok_p(rtx *operands)
{
  rtx dest = operands[0], merged = operands[1], half = operands[2];
  if (rtx_code_of(dest) == MEM)
    return rtx_equal_p(dest, merged);
  if (rtx_code_of(half) != MEM)
    return 0;
  return !(rtx_code_of(dest) == REG && reg_number(dest) >= FIRST_PSEUDO_REGISTER
           && rtx_equal_p(dest, merged));
}
