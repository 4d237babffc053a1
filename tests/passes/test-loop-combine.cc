/* Tests of giv combination's arithmetic: the difference of two addends
   (b = a * m + x), one giv expressed through another's register, which
   givs may be combined, and the order of the combination statistics. */
#include "tests/passes/cfg-test-env.h"
#include "passes/loop-internal.h"

#include <cstdlib>

namespace {

class LoopCombine : public CfgTest {};

iv_record make_giv(int kind, rtx dest, rtx multiplier, rtx addend, machine_mode mode)
{
  iv_record v = {};
  v.giv_kind = kind;
  v.dest_reg = dest;
  v.multiplier = multiplier;
  v.addend = addend;
  v.mode = mode;
  v.flags = IV_REPLACEABLE;
  return v;
}

TEST_F(LoopCombine, AddendDifferences)
{
  rtx a = reg(DImode, 70), b = reg(DImode, 71);
  rtx a4 = make_rtx_ee(PLUS, DImode, a, cint(4));
  rtx a12 = make_rtx_ee(PLUS, DImode, a, cint(12));
  /* Constants: 20 = 3 * 4 + 8. */
  EXPECT_EQ(express_addend_difference(cint(4), cint(20), cint(3)), cint(8));
  /* a + 12 = a + 4 + 8: the shared term goes. */
  EXPECT_EQ(express_addend_difference(a4, a12, cint(1)), cint(8));
  /* a = (a + 4) - 4. */
  EXPECT_EQ(express_addend_difference(a4, a, cint(1)), cint(-4));
  /* b + a = a + b. */
  rtx x = express_addend_difference(a, make_rtx_ee(PLUS, DImode, b, a), cint(1));
  EXPECT_EQ(x, b);
  EXPECT_EQ(express_addend_difference(a, a, cint(1)), const0_rtx());
  /* Nothing relates a to b, and a register cannot be scaled. */
  EXPECT_EQ(express_addend_difference(a, b, cint(1)), nullptr);
  EXPECT_EQ(express_addend_difference(a, a4, cint(2)), nullptr);
  /* A multiplier of 0 leaves b as it is. */
  EXPECT_EQ(express_addend_difference(a, b, cint(0)), b);
  /* A product that does not fit 64 bits is no result. */
  EXPECT_EQ(express_addend_difference(cint(INT64_MAX / 2), cint(1), cint(4)), nullptr);
}

TEST_F(LoopCombine, GivThroughGiv)
{
  rtx base = reg(DImode, 70), src = reg(DImode, 71), place = reg(DImode, 72);
  /* base + 4i and base + 4i + 8: the second is the first's register + 8. */
  iv_record g1 = make_giv(GIV_IN_ADDRESS, place, cint(4), base, DImode);
  iv_record g2 =
      make_giv(GIV_IN_ADDRESS, place, cint(4), make_rtx_ee(PLUS, DImode, base, cint(8)), DImode);
  g1.src_reg = g2.src_reg = src;
  rtx e = express_giv_by_giv(&g1, &g2);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->code, PLUS);
  EXPECT_EQ(rtx_op(e, 0), place);
  EXPECT_EQ(rtx_op(e, 1), cint(8));
  /* 8i + 6 from 4i + 3: twice the register. */
  iv_record r1 = make_giv(GIV_IN_REGISTER, reg(DImode, 73), cint(4), cint(3), DImode);
  iv_record r2 = make_giv(GIV_IN_REGISTER, reg(DImode, 74), cint(8), cint(6), DImode);
  e = express_giv_by_giv(&r1, &r2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->code, MULT);
  EXPECT_EQ(rtx_op(e, 0), r1.dest_reg);
  EXPECT_EQ(rtx_op(e, 1), cint(2));
  /* 4 does not divide 6. */
  iv_record r3 = make_giv(GIV_IN_REGISTER, reg(DImode, 75), cint(6), cint(0), DImode);
  EXPECT_EQ(express_giv_by_giv(&r1, &r3), nullptr);
  /* A register giv combines only when it equals the other.  Across
     modes the wider register giv gives a narrower giv of its value its
     low part; a narrower giv is never the base, nor is an address giv or
     a giv of another addend. */
  EXPECT_EQ(givs_combinable_p(&r1, &r2), nullptr);
  iv_record r4 = make_giv(GIV_IN_REGISTER, reg(DImode, 76), cint(4), cint(3), DImode);
  EXPECT_EQ(givs_combinable_p(&r1, &r4), r1.dest_reg);
  iv_record narrow = make_giv(GIV_IN_REGISTER, reg(QImode, 77), cint(4), cint(3), QImode);
  EXPECT_EQ(givs_combinable_p(&narrow, &r1), nullptr);
  rtx low = givs_combinable_p(&r1, &narrow);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->code, SUBREG);
  EXPECT_EQ(rtx_mode_of(low), QImode);
  EXPECT_EQ(rtx_op(low, 0), r1.dest_reg);
  iv_record address = make_giv(GIV_IN_ADDRESS, place, cint(4), cint(3), DImode);
  EXPECT_EQ(givs_combinable_p(&address, &narrow), nullptr);
  iv_record other = make_giv(GIV_IN_REGISTER, reg(QImode, 78), cint(4), cint(5), QImode);
  EXPECT_EQ(givs_combinable_p(&r1, &other), nullptr);
  /* A register giv that is not replaceable is copied from its own
     reduced register: it is combined into nothing, but may be the base. */
  r4.flags = 0;
  EXPECT_EQ(givs_combinable_p(&r1, &r4), nullptr);
  EXPECT_EQ(givs_combinable_p(&r4, &r1), r4.dest_reg);
}

TEST_F(LoopCombine, StatisticsSortByBenefitThenNumber)
{
  struct stat {
    int giv_number, total_benefit;
  } stats[] = {{0, 5}, {1, 9}, {2, 5}, {3, -2}, {4, 9}};
  std::qsort(stats, 5, sizeof(stat), compare_combine_stats);
  const int order[] = {1, 4, 0, 2, 3};
  for (int i = 0; i < 5; i++)
    EXPECT_EQ(stats[i].giv_number, order[i]) << i;
}

} // namespace
