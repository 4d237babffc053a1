/* Tests of value numbering: values of registers, memory and expressions
   across scanned insns, and what stores, labels and calls forget. */
#include "tests/rtl/rtl-test-env.h"
#include "passes/passes.h"

namespace {

class Cselib : public RtlTest {
protected:
  void SetUp() override
  {
    RtlTest::SetUp();
    cselib_setup();
  }
  void TearDown() override
  {
    cselib_teardown();
    RtlTest::TearDown();
  }
  static void scan(rtx pattern) { cselib_scan_insn(emit_insn_at_end(pattern)); }
  static cselib_val *value(rtx x) { return cselib_find_value(x, (machine_mode) x->mode, 0); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx mem(machine_mode m, rtx address) { return make_mem_rtx(m, address); }
};

TEST_F(Cselib, AnExpressionHasTheValueOfTheRegisterSetToIt)
{
  scan(set(reg(DImode, 60), plus(reg(DImode, 61), cint(4))));
  cselib_val *v = value(reg(DImode, 60));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(cselib_find_value(plus(reg(DImode, 61), cint(4)), DImode, 0), v);
  EXPECT_TRUE(rtx_equal_for_cselib_p(reg(DImode, 60), plus(reg(DImode, 61), cint(4))));
  EXPECT_FALSE(rtx_equal_for_cselib_p(reg(DImode, 60), plus(reg(DImode, 61), cint(5))));
}

TEST_F(Cselib, AnIncrementBindsANewValueOverTheOldOne)
{
  scan(set(reg(DImode, 60), reg(DImode, 61)));
  cselib_val *old = value(reg(DImode, 60));
  ASSERT_NE(old, nullptr);
  scan(set(reg(DImode, 60), plus(reg(DImode, 60), cint(1))));
  cselib_val *now = value(reg(DImode, 60));
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, old);
  bool found = false;
  for (cselib_location *l = now->locs; l; l = l->next)
    if (l->loc->code == PLUS && rtx_op(l->loc, 0) == old->value_rtx)
      found = true;
  EXPECT_TRUE(found);
  /* Register 61 still holds the old value. */
  EXPECT_EQ(value(reg(DImode, 61)), old);
}

TEST_F(Cselib, ALabelForgetsEverything)
{
  scan(set(reg(DImode, 60), cint(7)));
  EXPECT_NE(value(reg(DImode, 60)), nullptr);
  cselib_scan_insn(emit_label_at_end(new_code_label()));
  EXPECT_EQ(value(reg(DImode, 60)), nullptr);
  EXPECT_EQ(cselib_find_value(cint(7), DImode, 0), nullptr);
}

TEST_F(Cselib, ConstantsDifferByMode)
{
  cselib_val *si = cselib_find_value(cint(5), SImode, 1);
  cselib_val *di = cselib_find_value(cint(5), DImode, 1);
  ASSERT_TRUE(si && di);
  EXPECT_NE(si, di);
  EXPECT_EQ(cselib_find_value(cint(5), SImode, 0), si);
}

TEST_F(Cselib, AStoredRegisterIsFoundInMemoryUntilTheAddressChanges)
{
  scan(set(mem(SImode, reg(DImode, 62)), reg(SImode, 60)));
  cselib_val *v = value(reg(SImode, 60));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(value(mem(SImode, reg(DImode, 62))), v);
  scan(set(reg(DImode, 62), cint(0)));
  EXPECT_EQ(value(mem(SImode, reg(DImode, 62))), nullptr);
}

TEST_F(Cselib, BlockStoresAndCallsDropMemory)
{
  scan(set(mem(DImode, reg(DImode, 62)), reg(DImode, 60)));
  ASSERT_NE(value(mem(DImode, reg(DImode, 62))), nullptr);
  scan(set(mem(BLKmode, reg(DImode, 63)), cint(0)));
  EXPECT_EQ(value(mem(DImode, reg(DImode, 62))), nullptr);
  scan(set(mem(DImode, reg(DImode, 62)), reg(DImode, 60)));
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode,
      make_mem_rtx(QImode, reg(DImode, 72)), const0_rtx()));
  cselib_scan_insn(call);
  EXPECT_EQ(value(mem(DImode, reg(DImode, 62))), nullptr);
  EXPECT_NE(value(reg(DImode, 60)), nullptr);
}

TEST_F(Cselib, CallsForgetCallUsedRegistersOnly)
{
  int used = -1, saved = -1;
  for (int r = 0; r < 8; r++) {
    if (call_used_register_flags[r] && !fixed_register_flags[r] && used < 0)
      used = r;
    if (!call_used_register_flags[r] && !fixed_register_flags[r] && saved < 0)
      saved = r;
  }
  ASSERT_GE(used, 0);
  ASSERT_GE(saved, 0);
  scan(set(reg(DImode, used), cint(1)));
  scan(set(reg(DImode, saved), cint(2)));
  scan(set(reg(DImode, 60), cint(3)));
  cselib_scan_insn(emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode,
      make_mem_rtx(QImode, reg(DImode, 72)), const0_rtx())));
  EXPECT_EQ(value(reg(DImode, used)), nullptr);
  EXPECT_NE(value(reg(DImode, saved)), nullptr);
  EXPECT_NE(value(reg(DImode, 60)), nullptr);
}

TEST_F(Cselib, AWideHardRegisterStoreForgetsWhatItOverlaps)
{
  scan(set(reg(DImode, 2), cint(1)));
  scan(set(reg(DImode, 3), cint(2)));
  scan(set(reg(TImode, 1), cint(3)));   /* registers 1 and 2 */
  scan(set(reg(DImode, 4), cint(4)));
  ASSERT_EQ(ix86_hard_regno_nregs(1, TImode), 2);
  scan(set(reg(TImode, 2), cint(5)));   /* registers 2 and 3 */
  EXPECT_EQ(value(reg(TImode, 1)), nullptr);
  EXPECT_EQ(value(reg(DImode, 3)), nullptr);
  EXPECT_NE(value(reg(DImode, 4)), nullptr);
  EXPECT_NE(value(reg(TImode, 2)), nullptr);
}

TEST_F(Cselib, VolatileMemoryNeverHasAValue)
{
  rtx m = mem(DImode, reg(DImode, 62));
  m->volatil = 1;
  EXPECT_EQ(cselib_find_value(m, DImode, 1), nullptr);
  scan(set(reg(DImode, 62), cint(0)));
  EXPECT_NE(cselib_subst_to_values(m), cselib_subst_to_values(m));
}

TEST_F(Cselib, DeadValuesArePrunedOnceMoreThan32Accumulate)
{
  /* Each round leaves the value copied from register 100 + i without a
     location once register 60 is set again; the 33rd dead value prunes
     the table (which checks its dead count) and what is live stays. */
  for (int i = 0; i < 40; i++) {
    scan(set(reg(DImode, 60), reg(DImode, 100 + i)));
    scan(set(reg(DImode, 100 + i), cint(0)));
    scan(set(reg(DImode, 61), plus(reg(DImode, 60), cint(1))));
  }
  cselib_val *v = value(reg(DImode, 60));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(rtx_equal_for_cselib_p(reg(DImode, 61), plus(reg(DImode, 60), cint(1))));
  EXPECT_TRUE(rtx_equal_for_cselib_p(reg(DImode, 100), cint(0)));
}

}  // namespace
