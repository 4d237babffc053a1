/* passes/loop-iter.cc: iteration counting: how often a loop body runs
   when the register its final jump compares starts, steps and ends at
   constants, and the small value operations counting shares with the
   unroller (a folded multiply-add, a register's value on entry to the
   loop, the register term two values share).  A count that the loop's
   arithmetic cannot reach exactly (the register would wrap around its
   mode) is unknown: 0. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

namespace {

bool mode_ok(rtx x, machine_mode mode)
{
  return x->mode == mode || x->mode == VOIDmode;
}

/* The range of MODE's values, signed or unsigned. */
void mode_range(machine_mode mode, bool is_unsigned, __int128 *low, __int128 *high)
{
  unsigned bits = mode_bits(mode);
  if (bits > 64)
    bits = 64;
  if (is_unsigned) {
    *low = 0;
    *high = ((__int128) 1 << bits) - 1;
  } else {
    *low = -((__int128) 1 << (bits - 1));
    *high = ((__int128) 1 << (bits - 1)) - 1;
  }
}

/* V as a value of MODE read signed or unsigned. */
__int128 value_in_mode(int64_t v, machine_mode mode, bool is_unsigned)
{
  uint64_t mask = mode_mask(mode);
  uint64_t bits = (uint64_t) v & mask;
  if (is_unsigned)
    return (__int128) bits;
  unsigned width = mode_bits(mode) > 64 ? 64 : mode_bits(mode);
  if (width < 64 && (bits >> (width - 1)) & 1)
    return (__int128) bits - ((__int128) 1 << width);
  return (__int128) (int64_t) bits;
}

void dump_text(const char *text)
{
  if (loop_dump_stream)
    fputs(text, loop_dump_stream);
}

}  // namespace

rtx fold_rtx_mult_add(rtx mult1, rtx mult2, rtx add1, machine_mode mode)
{
  if (!mode_ok(mult1, mode) || !mode_ok(mult2, mode) || !mode_ok(add1, mode))
    abort_with_location("loop", __LINE__, "fold_rtx_mult_add");
  if (mult1->code == CONST_INT) {
    rtx t = mult1;
    mult1 = mult2;
    mult2 = t;
  }
  rtx product = simplify_binary_operation(MULT, mode, mult1, mult2);
  if (!product)
    product = make_rtx_ee(MULT, mode, mult1, mult2);
  rtx a = product, b = add1;
  if (add1->code != CONST_INT) {
    a = add1;
    b = product;
  }
  rtx sum = simplify_binary_operation(PLUS, mode, a, b);
  if (!sum)
    sum = make_rtx_ee(PLUS, mode, a, b);
  return sum;
}

rtx register_value_at_loop_entry(const loop *l, rtx reg)
{
  rtx start = notes_of(l)->start_note;
  for (rtx insn = insn_prev(start); insn; insn = insn_prev(insn)) {
    if (insn->code == CODE_LABEL)
      return reg;
    if (!rtl_insn_code_p(insn) || !reg_set_by_insn_p(reg, insn))
      continue;
    rtx set = single_set_of(insn);
    if (!set || set_dest(set) != reg)
      return reg;
    rtx candidate = set_src(set);
    if (rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr))
      if (constant_rtx_p(list_value(note)))
        candidate = list_value(note);
    return rtx_modified_in_range_p(candidate, insn, start) ? reg : candidate;
  }
  return reg;
}

rtx shared_register_term(rtx a, rtx b)
{
  if ((a->code != REG && a->code != PLUS) || (b->code != REG && b->code != PLUS))
    return nullptr;
  rtx a0 = a->code == PLUS ? rtx_op(a, 0) : a;
  rtx a1 = a->code == PLUS ? rtx_op(a, 1) : const0_rtx();
  rtx b0 = b->code == PLUS ? rtx_op(b, 0) : b;
  rtx b1 = b->code == PLUS ? rtx_op(b, 1) : const0_rtx();
  if (a0->code == REG && (a0 == b0 || a0 == b1))
    return a0;
  if (a1->code == REG && (a1 == b0 || a1 == b1))
    return a1;
  return nullptr;
}

rtx subtract_reg_term(rtx x, rtx reg)
{
  if (x == reg)
    return const0_rtx();
  if (x->code == PLUS) {
    if (rtx_op(x, 0) == reg)
      return rtx_op(x, 1);
    if (rtx_op(x, 1) == reg)
      return rtx_op(x, 0);
  }
  abort_with_location("loop", __LINE__, "subtract_reg_term");
  return nullptr;
}

int comparison_off_by_one(rtx_code code, int *is_unsigned, int *direction)
{
  struct row {
    rtx_code code;
    int is_unsigned, direction, off;
  };
  static const row rows[] = {
      {LT, 0, 1, 0},   {LE, 0, 1, 1},   {GT, 0, -1, 0},  {GE, 0, -1, -1}, {LTU, 1, 1, 0},
      {LEU, 1, 1, 1},  {GTU, 1, -1, 0}, {GEU, 1, -1, -1}, {NE, 0, 0, 0},   {EQ, 0, 0, 0},
  };
  for (const row &r : rows)
    if (r.code == code) {
      *is_unsigned = r.is_unsigned;
      *direction = r.direction;
      return r.off;
    }
  abort_with_location("loop", __LINE__, "loop_iterations");
  return 0;
}

uint64_t constant_iteration_count(rtx_code code, int64_t initial, int64_t compare,
                                  int64_t step, machine_mode mode)
{
  int is_unsigned = 0, direction = 0;
  int off = comparison_off_by_one(code, &is_unsigned, &direction);
  __int128 low, high;
  mode_range(mode, is_unsigned, &low, &high);
  __int128 i = value_in_mode(initial, mode, is_unsigned);
  __int128 s = value_in_mode(step, mode, false);
  __int128 f = value_in_mode(compare, mode, is_unsigned) + off;

  if (code == EQ) {
    dump_text("Loop iterations: EQ comparison loop.\n");
    __int128 next = value_in_mode((int64_t) (uint64_t) (i + s), mode, false);
    if (next == value_in_mode(compare, mode, false))
      return s == 0 ? 0 : 2;
    return 1;
  }
  /* A bound moved past the mode's range by the off-by-one is never
     reached: the comparison holds for every value. */
  if (f < low || f > high)
    return 0;
  int q = f > i ? 1 : f < i ? -1 : 0;
  int sign = s > 0 ? 1 : s < 0 ? -1 : 0;
  if (q != sign || q == 0 || (direction != 0 && direction != q)) {
    dump_text("Loop iterations: Not normal loop.\n");
    return 0;
  }
  __int128 distance = s > 0 ? f - i : i - f;
  __int128 magnitude = s > 0 ? s : -s;
  if (direction == 0 && distance % magnitude != 0)
    return 0;
  __int128 count = distance / magnitude + (distance % magnitude != 0);
  /* The value after the last iteration ends the loop only when stepping
     to it does not wrap around the mode. */
  __int128 past = i + count * s;
  if (past < low || past > high)
    return 0;
  if (count <= 0 || count > (__int128) UINT64_MAX)
    return 0;
  return (uint64_t) count;
}
