/* Tests of the unroller's choice of kind and number of copies: complete
   unrolling up to 99 insns, factors of the count taken from 7 down to 2
   while the body stays at most 99 insns, no factors (a prime count or
   one too large for any factor), and the naive numbers by loop size;
   the increment of an update insn that the copies of a split register
   take over. */
#include "tests/passes/cfg-test-env.h"
#include "passes/loop-internal.h"

namespace {

struct unroll_case {
  const char *what;
  uint64_t count;
  int insns;
  int kind;
  int unroll;
};

const unroll_case unroll_cases[] = {
    {"count 10 of 9 insns: 90", 10, 9, UNROLL_COMPLETE, 10},
    {"count 10 of 10 insns: 100 is too many", 10, 10, UNROLL_MODULO, 5},
    {"count 12 of 10 insns: 3 x 2, the second 2 refused", 12, 10, UNROLL_MODULO, 6},
    {"count 4 of 1 insn", 4, 1, UNROLL_COMPLETE, 4},
    {"count 99 of 1 insn", 99, 1, UNROLL_COMPLETE, 99},
    {"count 100 of 1 insn: never complete", 100, 1, UNROLL_MODULO, 50},
    {"count 13, a prime: naive", 13, 10, UNROLL_NAIVE, 8},
    {"count 49 of 20 insns: 7 x 20 is too many", 49, 20, UNROLL_NAIVE, 4},
    {"count 2^63: factors of 2 only", (uint64_t) 1 << 63, 10, UNROLL_MODULO, 8},
    {"largest count", UINT64_MAX, 10, UNROLL_MODULO, 5},
    {"unknown, 12 insns", 0, 12, UNROLL_NAIVE, 8},
    {"unknown, 13 insns", 0, 13, UNROLL_NAIVE, 4},
    {"unknown, 24 insns", 0, 24, UNROLL_NAIVE, 4},
    {"unknown, 25 insns", 0, 25, UNROLL_NAIVE, 2},
};

class LoopUnroll : public CfgTest {};

TEST_F(LoopUnroll, KindAndNumberOfCopies)
{
  for (const unroll_case &c : unroll_cases) {
    int kind = -1;
    EXPECT_EQ(unroll_number(c.count, c.insns, &kind), c.unroll) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
  }
}

rtx plus_of(rtx a, rtx b)
{
  return make_rtx_ee(PLUS, DImode, a, b);
}

/* The increment of the update of register 70 that INSN ends. */
int64_t increment_of(rtx insn)
{
  rtx increment = calculate_giv_inc(single_set_of(insn), insn, 70);
  return increment ? const_int_value(increment) : INT64_MIN;
}

TEST_F(LoopUnroll, UpdateIncrements)
{
  rtx r = reg(DImode, 70), t = reg(DImode, 71), k = reg(DImode, 72);
  /* r = r + 4 */
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, plus_of(r, cint(4))))), 4);
  /* t = r + 4; r = t */
  emit_insn_at_end(set(t, plus_of(r, cint(4))));
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, t))), 4);
  /* t = r + 2; r = t + 4 */
  emit_insn_at_end(set(t, plus_of(r, cint(2))));
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, plus_of(t, cint(4))))), 6);
  /* k = 1 << 40; r = r + k: the constant loaded before */
  emit_insn_at_end(set(k, cint((int64_t) 1 << 40)));
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, plus_of(r, k)))), (int64_t) 1 << 40);
  /* Not understood: an increment unknown at the insn, or a temporary
     that is not the register plus a constant. */
  label();
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, plus_of(r, k)))), INT64_MIN);
  emit_insn_at_end(set(t, make_rtx_ee(MULT, DImode, r, cint(2))));
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, t))), INT64_MIN);
  emit_insn_at_end(set(t, plus_of(k, cint(2))));
  EXPECT_EQ(increment_of(emit_insn_at_end(set(r, t))), INT64_MIN);
}

}  // namespace
