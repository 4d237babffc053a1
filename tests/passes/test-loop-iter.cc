/* Tests of iteration counting from constants: the count for each kind of
   final comparison, loops that are not normal (the register moves away
   from its bound), steps that miss an inequality's bound, equality
   loops, and counts that would be wrong because the register wraps
   around its mode or never passes its bound (unknown, 0); and the value
   helpers counting shares with the unroller. */
#include "tests/passes/cfg-test-env.h"
#include "passes/loop-internal.h"

namespace {

struct count_case {
  const char *what;
  rtx_code code;
  int64_t initial, compare, step;
  machine_mode mode;
  uint64_t count;
};

const count_case count_cases[] = {
    {"up to 10", LT, 0, 10, 1, DImode, 10},
    {"up to and with 10", LE, 0, 10, 1, DImode, 11},
    {"by threes below 10", LT, 0, 10, 3, DImode, 4},
    {"down by threes", GT, 10, 0, -3, DImode, 4},
    {"down to and with 0", GE, 10, 0, -1, DImode, 11},
    {"up while above", GT, 10, 0, 1, DImode, 0},
    {"greater moving up", GT, 0, 10, 1, DImode, 0},
    {"less moving down", LT, 10, 0, -1, DImode, 0},
    {"not equal, stepping over", NE, 0, 10, 3, DImode, 0},
    {"not equal, hitting", NE, 0, 10, 2, DImode, 5},
    {"not equal, wrong way", NE, 0, 10, -1, DImode, 0},
    {"unsigned to all ones", LTU, 5, -1, 1, DImode, UINT64_MAX - 5},
    {"unsigned down", GTU, 20, 4, -4, DImode, 4},
    {"equal once more", EQ, 0, 1, 1, DImode, 2},
    {"equal missed", EQ, 0, 7, 1, DImode, 1},
    {"equal, no step", EQ, 0, 0, 0, DImode, 0},
    {"zero step", LT, 0, 10, 0, DImode, 0},
    /* The register would wrap around before passing the bound. */
    {"char up to and with 127", LE, 0, 127, 1, QImode, 0},
    {"char by hundreds", LT, 0, 127, 100, QImode, 0},
    {"char below 100", LT, -100, 100, 1, QImode, 200},
    {"long up to and with the largest", LE, 0, INT64_MAX, 1, DImode, 0},
    {"long by twos below the largest", LT, 0, INT64_MAX, 2, DImode, 0},
    {"unsigned char up to and with 255", LEU, 0, 255, 1, QImode, 0},
    {"unsigned char by sevens", LTU, 0, 250, 7, QImode, 36},
    {"unsigned char by two hundreds", LTU, 0, 250, 200, QImode, 0},
    {"unsigned char by fives", LTU, 0, 250, 5, QImode, 50},
};

class LoopIterations : public CfgTest {};

TEST_F(LoopIterations, CountsFromConstants)
{
  for (const count_case &c : count_cases)
    EXPECT_EQ(constant_iteration_count(c.code, c.initial, c.compare, c.step, c.mode), c.count)
        << c.what;
}

TEST_F(LoopIterations, FoldedMultiplyAddPutsTheConstantSecond)
{
  rtx r = reg(DImode, 70);
  rtx x = fold_rtx_mult_add(cint(3), r, cint(8), DImode);
  ASSERT_EQ(x->code, PLUS);
  EXPECT_EQ(rtx_op(x, 0)->code, MULT);
  EXPECT_EQ(rtx_op(rtx_op(x, 0), 0), r);
  EXPECT_EQ(rtx_op(x, 1), cint(8));
  EXPECT_EQ(fold_rtx_mult_add(cint(3), cint(5), cint(2), DImode), cint(17));
  EXPECT_EQ(fold_rtx_mult_add(r, cint(1), cint(0), DImode), r);
}

TEST_F(LoopIterations, SharedRegisterTerms)
{
  rtx a = reg(DImode, 70), b = reg(DImode, 71);
  rtx sum = make_rtx_ee(PLUS, DImode, b, a);
  EXPECT_EQ(shared_register_term(a, sum), a);
  EXPECT_EQ(shared_register_term(make_rtx_ee(PLUS, DImode, a, cint(4)), sum), a);
  EXPECT_EQ(shared_register_term(reg(DImode, 72), sum), nullptr);
  EXPECT_EQ(shared_register_term(cint(1), sum), nullptr);
  EXPECT_EQ(subtract_reg_term(sum, a), b);
  EXPECT_EQ(subtract_reg_term(a, a), const0_rtx());
}

}  // namespace
