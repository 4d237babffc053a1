/* expand/expmed-div-highpart.cc: reciprocal multipliers for division by
   constants, the high half of a product with a constant, and inverses
   modulo a power of two for exact division. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Computes the constants that replace a division by a multiplication and emits the code for the
// high half of a product. choose_multiplier finds a reciprocal and a final shift, which a caller
// feeds to expand_mult_highpart; inverse_mod_power_of_two serves exact division instead.
// expand_mult_highpart tries several instruction sequences in turn, takes the first one whose cost
// is below the caller's limit, and returns null when none qualifies. A product of the wrong
// signedness is still usable, because adjust_highpart_signedness corrects its high half.
typedef unsigned __int128 uint128;

static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

// Taking x - 1 first makes exact powers come out right: 8 gives 3 and 5 also gives 3.
int ceiling_log2(uint64_t x)
{
  return highest_set_bit(x - 1) + 1;
}

/* The post-shift reduction: halve both bounds while they stay apart. */
static int reduce_multiplier(uint128 *mlow, uint128 *mhigh, int post_shift)
{
  // Any multiplier above mlow and up to mhigh works, so both are halved until they would meet,
  // which gives the smallest shift. Dropping a bit before the cast lets 65-bit bounds fit in 64
  // bits.
  for (; post_shift > 0; post_shift--) {
    uint64_t ml = (uint64_t) (*mlow >> 1), mh = (uint64_t) (*mhigh >> 1);
    if (ml >= mh)
      break;
    *mlow = ml;
    *mhigh = mh;
  }
  return post_shift;
}

// For d 5 with n and precision 32, the bounds 6871947673 and 6871947675 are halved once, giving
// 0xCCCCCCCD with a post-shift of 2 and a return of 0. For d 7 they cannot be halved: the
// multiplier is 2^32 + 0x24924925, so 0x24924925 is stored, the shift stays 3, and the return of 1
// tells the caller about the extra top bit.
uint64_t choose_multiplier(uint64_t d, int n, int precision, uint64_t *multiplier,
                           int *post_shift, int *lgup)
{
  int lg = ceiling_log2(d);
  if (lg > n)
    abort_here("expmed");
  int pow = n + lg, pow2 = n + lg - precision;
  // The numerator 2^pow has to fit in 128 bits, which excludes n 64 with a divisor above 2^63.
  if (pow >= 128)
    abort_here("expmed");
  uint128 numerator = (uint128) 1 << pow;
  uint128 mlow = numerator / d;
  uint128 mhigh = (numerator + ((uint128) 1 << pow2)) / d;
  if ((mlow >> 64) > 1 || (mhigh >> 64) > 1 || mlow >= mhigh)
    abort_here("expmed");
  *post_shift = reduce_multiplier(&mlow, &mhigh, lg);
  *lgup = lg;
  uint64_t low = (uint64_t) mhigh;
  if (n < 64) {
    uint64_t mask = ((uint64_t) 1 << n) - 1;
    *multiplier = low & mask;
    return low >= mask;
  }
  *multiplier = low;
  return (uint64_t) (mhigh >> 64);
}

// x must be odd. Then x * x is 1 modulo 8, so x is its own inverse to 3 bits, and each round
// doubles the number of correct bits. For x 5 and n 8, y goes 5, 141, 205, and 5 * 205 = 1025 is 1
// modulo 256.
uint64_t inverse_mod_power_of_two(uint64_t x, int n)
{
  uint64_t mask = n == 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << n) - 1;
  uint64_t y = x;
  for (int nbit = 3; nbit < n; nbit += nbit)
    y = (y * (2 - x * y)) & mask;
  return y;
}

static rtx shift_right_logical(machine_mode mode, rtx x, int n)
{
  return expand_shift(RSHIFT_EXPR, mode, x, size_int(n), nullptr, 1);
}

// Each operand with its sign bit set shifts the high half by the other operand, so that operand is
// added to get the unsigned result or subtracted to get the signed one. In 8 bits, 0xFF times 2
// has the signed high half 0xFF; adding 2 gives 0x01, the high half of 255 * 2 = 510. The
// arithmetic shifts make all-ones masks that select the correction without branches.
rtx adjust_highpart_signedness(machine_mode mode, rtx h, rtx op0, rtx op1, rtx target,
                               int is_unsigned)
{
  int size = (int) mode_bits(mode);
  rtx_code code = is_unsigned ? PLUS : MINUS;
  rtx s0 = expand_shift(RSHIFT_EXPR, mode, op0, size_int(size - 1), nullptr, 0);
  rtx t = expand_bitwise_and(mode, s0, op1, nullptr);
  h = force_rtx_to_operand(make_rtx_ee(code, mode, h, t), h);
  rtx s1 = expand_shift(RSHIFT_EXPR, mode, op1, size_int(size - 1), nullptr, 0);
  t = expand_bitwise_and(mode, s1, op0, nullptr);
  return force_rtx_to_operand(make_rtx_ee(code, mode, h, t), target);
}

/* The widened product of OP0 and OP1 by TABLE, its high half in MODE. */
static rtx widened_product_high(machine_mode mode, machine_mode wider, optab_record *table,
                                rtx op0, rtx op1, int is_unsigned)
{
  rtx product = expand_binop(wider, table, op0, op1, nullptr, is_unsigned, method_widen);
  if (!product)
    return nullptr;
  // In DImode the high half is a word of its own and needs no shift.
  if (mode == DImode)
    return gen_highpart(mode, product);
  rtx high = shift_right_logical(wider, product, (int) mode_bits(mode));
  return convert_rtx_between_modes(mode, wider, high, 0);
}

/* A high-part multiply pattern of either signedness. */
static rtx highpart_by_pattern(machine_mode mode, rtx op0, rtx op1, rtx *target,
                               int is_unsigned, int limit)
{
  int size = (int) mode_bits(mode);
  optab_record *same = table_of(is_unsigned ? optab_umul_highpart : optab_smul_highpart);
  optab_record *other = table_of(is_unsigned ? optab_smul_highpart : optab_umul_highpart);
  rtx tem = nullptr;
  if (highpart_multiply_costs[mode] < limit) {
    tem = expand_binop(mode, same, op0, op1, *target, is_unsigned, method_direct);
    if (tem)
      return tem;
  }
  // The wrong-sign pattern must also pay for the correction: two shifts, two ANDs and two
  // additions or subtractions.
  if (highpart_multiply_costs[mode] + 2 * shift_costs[size - 1] + 4 * cost_of_add < limit) {
    tem = expand_binop(mode, other, op0, op1, tem, !is_unsigned, method_direct);
    if (tem)
      return adjust_highpart_signedness(mode, tem, op0, op1, tem, is_unsigned);
  }
  return nullptr;
}

rtx expand_mult_highpart(machine_mode mode, rtx op0, uint64_t c, rtx target, int is_unsigned,
                         int limit)
{
  machine_mode wider = mode_wider(mode);
  int size = (int) mode_bits(mode);
  if (size > 64)
    abort_here("expmed");
  rtx op1 = make_const_int_in_mode((int64_t) c, mode);
  int64_t high = !is_unsigned && (int64_t) c < 0 ? -1 : 0;
  rtx wide_op1 = nullptr;
  // A plain integer constant is read as sign-extended. An unsigned 64-bit multiplier with its top
  // bit set would turn negative in the wider mode, so it is built as a double constant with a zero
  // high word.
  if (wider != VOIDmode)
    wide_op1 = high == ((int64_t) c < 0 ? -1 : 0)
                   ? make_const_int_in_mode((int64_t) c, wider)
                   : new_const_double(VOIDmode, (int64_t) c, high);
  if (size < 64 && multiply_costs[wider] + shift_costs[size - 1] < limit) {
    rtx wop0 = convert_rtx_to_mode(wider, op0, is_unsigned);
    rtx product = expand_mult(wider, wop0, wide_op1, nullptr, 0);
    rtx shifted = shift_right_logical(wider, product, size);
    return convert_rtx_between_modes(mode, wider, shifted, is_unsigned);
  }
  if (!target)
    target = gen_reg_rtx(mode);
  if (rtx tem = highpart_by_pattern(mode, op0, op1, &target, is_unsigned, limit))
    return tem;
  // Without a wider mode only the high-part patterns above could have worked; null tells the
  // caller to divide some other way.
  if (wider == VOIDmode)
    return nullptr;
  optab_record *widen = table_of(is_unsigned ? optab_umul_widen : optab_smul_widen);
  optab_record *other = table_of(is_unsigned ? optab_smul_widen : optab_umul_widen);
  if (optab_insn_code(widen, wider) != NO_INSN_CODE && widening_multiply_costs[wider] < limit)
    return widened_product_high(mode, wider, widen, op0, force_into_reg(mode, op1),
                                is_unsigned);
  if (optab_insn_code(table_of(optab_mul), wider) != NO_INSN_CODE
      && multiply_costs[wider] + shift_costs[size - 1] < limit)
    return widened_product_high(mode, wider, table_of(optab_mul), op0, wide_op1, is_unsigned);
  // The last resort is the widening multiply of the other signedness, charged with the cost of
  // correcting its result.
  if (optab_insn_code(other, wider) != NO_INSN_CODE
      && widening_multiply_costs[wider] + 2 * shift_costs[size - 1] + 4 * cost_of_add < limit) {
    rtx tem = widened_product_high(mode, wider, other, op0, force_into_reg(mode, op1),
                                   !is_unsigned);
    if (tem)
      return adjust_highpart_signedness(mode, tem, op0, op1, target, is_unsigned);
  }
  return nullptr;
}
