/* tests/passes/test-cselib.cc: value numbering within a block: values
   through copies, arithmetic and stores, forgetting at labels, calls and
   stores (by alias set), register spans and pruning. */
#include "tests/rtl/rtl-test-env.h"
#include "expand/expand.h"

namespace {

class Cselib : public RtlTest {
protected:
  void SetUp() override
  {
    RtlTest::SetUp();
    current_emission_state->next_regno = 150;
    alias_tables_setup();
    cselib_setup();
  }
  void TearDown() override
  {
    cselib_teardown();
    alias_tables_release();
    RtlTest::TearDown();
  }
  static rtx scan(rtx pattern)
  {
    rtx insn = emit_insn_at_end(pattern);
    cselib_scan_insn(insn);
    return insn;
  }
  static rtx scan_call(bool const_call)
  {
    rtx call = make_rtx_ee(CALL, VOIDmode,
                           make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), cint(0));
    rtx insn = emit_call_insn_at_end(call);
    insn->unchanging = const_call;
    cselib_scan_insn(insn);
    return insn;
  }
  static cselib_val *value(rtx x) { return cselib_find_value(x, rtx_mode_of(x), 0); }
  static rtx mem(machine_mode m, int regno) { return make_mem_rtx(m, reg(DImode, regno)); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
};

TEST_F(Cselib, AnExpressionFindsTheRegisterItWasStoredIn)
{
  scan(set(reg(DImode, 60), plus(reg(DImode, 61), cint(4))));
  cselib_val *v = value(reg(DImode, 60));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(cselib_find_value(plus(reg(DImode, 61), cint(4)), DImode, 0), v);
  EXPECT_EQ(rtx_equal_for_cselib_p(reg(DImode, 60), plus(reg(DImode, 61), cint(4))), 1);
  EXPECT_EQ(rtx_equal_for_cselib_p(reg(DImode, 60), plus(reg(DImode, 61), cint(8))), 0);
}

TEST_F(Cselib, CopiesShareTheValue)
{
  scan(set(reg(DImode, 60), reg(DImode, 61)));
  scan(set(reg(DImode, 62), reg(DImode, 60)));
  EXPECT_EQ(value(reg(DImode, 62)), value(reg(DImode, 61)));
  EXPECT_EQ(rtx_equal_for_cselib_p(reg(DImode, 62), reg(DImode, 61)), 1);
  scan(set(reg(DImode, 60), cint(7)));
  EXPECT_EQ(value(reg(DImode, 62)), value(reg(DImode, 61)));
  EXPECT_NE(value(reg(DImode, 60)), value(reg(DImode, 61)));
}

TEST_F(Cselib, AnIncrementBindsANewValueOverTheOldOne)
{
  cselib_val *old = cselib_find_value(reg(DImode, 60), DImode, 1);
  scan(set(reg(DImode, 60), plus(reg(DImode, 60), cint(1))));
  cselib_val *now = value(reg(DImode, 60));
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, old);
  bool found = false;
  for (cselib_location *l = now->locations; l; l = l->next)
    if (l->loc->code == PLUS && rtx_op(l->loc, 0) == old->value_rtx
        && rtx_op(l->loc, 1) == cint(1))
      found = true;
  EXPECT_TRUE(found);
}

TEST_F(Cselib, AStoreMakesTheMemoryEqualToTheStoredRegister)
{
  scan(set(mem(SImode, 62), reg(SImode, 60)));
  ASSERT_NE(value(mem(SImode, 62)), nullptr);
  EXPECT_EQ(value(mem(SImode, 62)), value(reg(SImode, 60)));
  scan(set(reg(DImode, 62), cint(0)));
  EXPECT_EQ(value(mem(SImode, 62)), nullptr);
}

/* The memory locations are kept on a list of their own: a value that
   only memory holds is still alive, and dies when the memory does. */
TEST_F(Cselib, AValueOnlyMemoryHoldsLivesUntilTheMemoryIsOverwritten)
{
  scan(set(mem(DImode, 63), reg(DImode, 61)));
  cselib_val *v = value(reg(DImode, 61));
  ASSERT_NE(v, nullptr);
  int dead = cselib_dead_value_count();
  scan(set(reg(DImode, 61), cint(0)));
  EXPECT_EQ(value(mem(DImode, 63)), v);
  EXPECT_EQ(cselib_dead_value_count(), dead);
  for (cselib_location *l = v->locations; l; l = l->next)
    EXPECT_NE(l->loc->code, MEM);
  ASSERT_NE(v->mem_locs, nullptr);
  EXPECT_EQ(v->mem_locs->loc->code, MEM);
  EXPECT_EQ(v->mem_locs->next, nullptr);
  scan(set(make_mem_rtx(BLKmode, reg(DImode, 66)), cint(0)));
  EXPECT_EQ(value(mem(DImode, 63)), nullptr);
  EXPECT_EQ(cselib_dead_value_count(), dead + 1);
}

TEST_F(Cselib, ALabelForgetsEverything)
{
  scan(set(reg(DImode, 60), reg(DImode, 61)));
  scan(set(mem(DImode, 63), reg(DImode, 61)));
  cselib_scan_insn(emit_label_at_end(new_code_label()));
  EXPECT_EQ(value(reg(DImode, 60)), nullptr);
  EXPECT_EQ(value(reg(DImode, 61)), nullptr);
  EXPECT_EQ(value(mem(DImode, 63)), nullptr);
}

TEST_F(Cselib, NotesAndBarriersChangeNothing)
{
  scan(set(reg(DImode, 60), reg(DImode, 61)));
  cselib_scan_insn(emit_barrier_at_end());
  EXPECT_EQ(value(reg(DImode, 60)), value(reg(DImode, 61)));
}

/* A store to a non-BLK MEM drops only what may overlap it; a BLK store
   drops all memory. */
TEST_F(Cselib, StoresDropOnlyMemoryThatMayOverlap)
{
  rtx readonly = mem(DImode, 64);
  readonly->unchanging = 1;
  scan(set(reg(DImode, 60), readonly));
  scan(set(mem(DImode, 63), reg(DImode, 61)));
  ASSERT_NE(value(readonly), nullptr);
  scan(set(mem(DImode, 65), reg(DImode, 62)));
  EXPECT_NE(value(readonly), nullptr);
  EXPECT_EQ(value(mem(DImode, 63)), nullptr) << "a plain store may overlap a plain MEM";
  EXPECT_EQ(value(mem(DImode, 65)), value(reg(DImode, 62)));
  scan(set(make_mem_rtx(BLKmode, reg(DImode, 66)), cint(0)));
  EXPECT_EQ(value(readonly), nullptr);
  EXPECT_EQ(value(mem(DImode, 65)), nullptr);
  EXPECT_EQ(value(reg(DImode, 62)) != nullptr, true);
}

/* A store of a set with no subsets recorded keeps the memory of another
   such set (the two are disjoint) and drops memory of its own set, of set
   0 and of a set with subsets that takes it in; a store of set 0 drops
   them all. */
TEST_F(Cselib, StoresDropMemoryOfTheSetsThatMayConflict)
{
  const int64_t own = 900001, other = 900002, holder = 900003;
  record_alias_subset(holder, own);
  auto in_set = [&](int regno, int64_t set) {
    rtx m = mem(DImode, regno);
    assign_mem_alias_set(m, set);
    return m;
  };
  scan(set(reg(DImode, 60), in_set(70, own)));
  scan(set(reg(DImode, 61), in_set(71, other)));
  scan(set(reg(DImode, 62), in_set(72, 0)));
  scan(set(reg(DImode, 63), in_set(73, holder)));
  ASSERT_NE(value(in_set(72, 0)), nullptr);
  scan(set(in_set(74, own), reg(DImode, 64)));
  EXPECT_EQ(value(in_set(70, own)), nullptr);
  EXPECT_EQ(value(in_set(71, other)), value(reg(DImode, 61)));
  EXPECT_EQ(value(in_set(72, 0)), nullptr);
  EXPECT_EQ(value(in_set(73, holder)), nullptr);
  EXPECT_EQ(value(in_set(74, own)), value(reg(DImode, 64)));
  scan(set(in_set(75, 0), reg(DImode, 65)));
  EXPECT_EQ(value(in_set(71, other)), nullptr);
  EXPECT_EQ(value(in_set(74, own)), nullptr);
  EXPECT_EQ(value(in_set(75, 0)), value(reg(DImode, 65)));
}

struct call_case {
  const char *name;
  bool const_call;
  bool memory_survives;
};

class CselibCalls : public Cselib, public ::testing::WithParamInterface<call_case> {};

TEST_P(CselibCalls, CallsForgetCallUsedRegistersAndMemory)
{
  const call_case &c = GetParam();
  ASSERT_TRUE(call_used_register_flags[AX_REG]);
  ASSERT_FALSE(call_used_register_flags[BX_REG]);
  scan(set(reg(DImode, AX_REG), reg(DImode, 61)));
  scan(set(reg(DImode, BX_REG), reg(DImode, 61)));
  scan(set(reg(DImode, 70), reg(DImode, 61)));
  scan(set(mem(DImode, 63), reg(DImode, 61)));
  cselib_val *v = value(reg(DImode, 61));
  scan_call(c.const_call);
  EXPECT_NE(value(reg(DImode, AX_REG)), v);
  EXPECT_EQ(value(reg(DImode, BX_REG)), v);
  EXPECT_EQ(value(reg(DImode, 70)), v);
  EXPECT_EQ(value(mem(DImode, 63)) == v, c.memory_survives);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CselibCalls,
                         ::testing::Values(call_case{"Plain", false, false},
                                           call_case{"ConstOrPure", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Cselib, AValueStartingBelowACallUsedRegisterSurvivesTheCall)
{
  /* bx (call-saved) and si: a TImode value in bx spans into si only when
     the span reaches; the call examines each call-used register alone. */
  int low = BX_REG;
  ASSERT_FALSE(call_used_register_flags[low]);
  scan(set(reg(TImode, low), reg(TImode, 80)));
  scan_call(true);
  EXPECT_EQ(value(reg(TImode, low)), value(reg(TImode, 80)));
}

TEST_F(Cselib, SettingATwoRegisterValueInvalidatesWhatItOverlaps)
{
  ASSERT_EQ(ix86_hard_regno_nregs(2, TImode), 2);
  scan(set(reg(TImode, 1), reg(TImode, 80)));
  scan(set(reg(DImode, 3), reg(DImode, 81)));
  scan(set(reg(DImode, 4), reg(DImode, 82)));
  scan(set(reg(DImode, 0), reg(DImode, 83)));
  scan(set(reg(TImode, 2), reg(TImode, 84)));
  EXPECT_EQ(value(reg(TImode, 1)), nullptr) << "starts at 1 and spans 2";
  EXPECT_EQ(value(reg(DImode, 3)), nullptr);
  EXPECT_EQ(value(reg(DImode, 4)), value(reg(DImode, 82)));
  EXPECT_EQ(value(reg(DImode, 0)), value(reg(DImode, 83)));
  EXPECT_EQ(value(reg(TImode, 2)), value(reg(TImode, 84)));
}

TEST_F(Cselib, UntrackedMemoryHasNoValueAndFreshSubstitutes)
{
  rtx vol = mem(DImode, 62);
  vol->volatil = 1;
  rtx blk = make_mem_rtx(BLKmode, reg(DImode, 62));
  EXPECT_EQ(cselib_find_value(vol, DImode, 1), nullptr);
  EXPECT_EQ(cselib_find_value(blk, BLKmode, 1), nullptr);
  cselib_find_value(reg(DImode, 62), DImode, 1);
  EXPECT_NE(cselib_subst_to_values(vol), cselib_subst_to_values(vol));
  int saved = flag_float_store;
  flag_float_store = 1;
  EXPECT_EQ(cselib_find_value(mem(DFmode, 62), DFmode, 1), nullptr);
  flag_float_store = saved;
  EXPECT_NE(cselib_find_value(mem(DFmode, 62), DFmode, 1), nullptr);
}

TEST_F(Cselib, AConstantHasOneValuePerMode)
{
  cselib_val *si = cselib_find_value(cint(5), SImode, 1);
  cselib_val *di = cselib_find_value(cint(5), DImode, 1);
  ASSERT_NE(si, nullptr);
  ASSERT_NE(di, nullptr);
  EXPECT_NE(si, di);
  EXPECT_EQ(cselib_find_value(cint(5), SImode, 0), si);
  EXPECT_EQ(cselib_find_value(cint(6), SImode, 0), nullptr);
}

TEST_F(Cselib, SubstitutionSharesWhatDidNotChange)
{
  rtx sum = plus(cint(1), cint(2));
  EXPECT_EQ(cselib_subst_to_values(sum), sum);
  cselib_find_value(reg(DImode, 61), DImode, 1);
  rtx with_reg = plus(reg(DImode, 61), sum);
  rtx s = cselib_subst_to_values(with_reg);
  EXPECT_NE(s, with_reg);
  EXPECT_EQ(rtx_op(s, 0)->code, VALUE);
  EXPECT_EQ(rtx_op(s, 1), sum);
  EXPECT_EQ(mentions_value_p(s, 0), 1);
  EXPECT_EQ(mentions_value_p(with_reg, 0), 0);
}

TEST_F(Cselib, DeadValuesArePrunedOnceThereAreMoreThan32)
{
  /* Each round leaves the value of register 100 + i held only by 60, and
     the next round takes 60 away: one more dead value per round. */
  int most = 0;
  for (int i = 0; i < 40; i++) {
    scan(set(reg(DImode, 60), reg(DImode, 100 + i)));
    scan(set(reg(DImode, 100 + i), cint(0)));
    EXPECT_LE(cselib_dead_value_count(), 32) << i;
    most = std::max(most, cselib_dead_value_count());
  }
  EXPECT_EQ(most, 32);
  EXPECT_NE(value(reg(DImode, 60)), nullptr);
}

/* Lookups go through an index of the values by shape, which must follow
   the table as values come and are pruned: 200 sums of one register and
   the constants 0..199 (stored in 20 registers in turn), then the
   register's value dies with 40 others and every sum loses its expression
   (the holders keep their values), then the sums are made again. */
TEST_F(Cselib, LookupsFollowTheTableAsValuesComeAndArePruned)
{
  const int count = 200, holders = 20;
  auto sum = [&](int i) { return plus(reg(DImode, 61), cint(i)); };
  for (int i = 0; i < count; i++)
    scan(set(reg(DImode, 80 + i % holders), sum(i)));
  for (int i = 0; i < count; i++) {
    cselib_val *v = cselib_find_value(sum(i), DImode, 0);
    ASSERT_NE(v, nullptr) << i;
    if (i >= count - holders)
      EXPECT_EQ(v, value(reg(DImode, 80 + i % holders))) << i;
  }
  EXPECT_EQ(cselib_find_value(sum(count), DImode, 0), nullptr);
  scan(set(reg(DImode, 61), reg(DImode, 62)));
  for (int i = 0; i < 40; i++) {
    scan(set(reg(DImode, 60), reg(DImode, 100 + i)));
    scan(set(reg(DImode, 100 + i), cint(0)));
  }
  for (int i = 0; i < count; i++)
    EXPECT_EQ(cselib_find_value(sum(i), DImode, 0), nullptr) << i;
  for (int i = 0; i < holders; i++)
    EXPECT_NE(value(reg(DImode, 80 + i)), nullptr) << "a holder keeps its value " << i;
  for (int i = 0; i < count; i++)
    scan(set(reg(DImode, 80 + i % holders), sum(i)));
  for (int i = count - holders; i < count; i++)
    EXPECT_EQ(cselib_find_value(sum(i), DImode, 0), value(reg(DImode, 80 + i % holders))) << i;
  EXPECT_EQ(cselib_find_value(sum(5), SImode, 0), cselib_find_value(sum(5), DImode, 0))
      << "the sum's own mode decides";
}

/* Past 16 values that a memory location may shadow (one address stored
   in 20 disjoint alias sets), lookups probe the value table rather than
   take the index's answer: the sums made before and after must be found
   alike, and after a label the table must serve a second round as the
   first. */
TEST_F(Cselib, LookupsProbingTheTableFindTheValuesMadeBeforeAndAfter)
{
  const int sums = 100, holders = 20, stores = 20;
  auto sum = [&](int i) { return plus(reg(DImode, 61), cint(i)); };
  auto slot = [&](int i) {
    rtx m = mem(DImode, 70);
    assign_mem_alias_set(m, 910000 + i);
    return m;
  };
  auto expect_held = [&](int from, int round) {
    for (int i = from; i < from + holders; i++)
      EXPECT_EQ(cselib_find_value(sum(i), DImode, 0), value(reg(DImode, 80 + i % holders)))
          << round << " " << i;
  };
  for (int round = 0; round < 2; round++) {
    for (int i = 0; i < sums; i++)
      scan(set(reg(DImode, 80 + i % holders), sum(i)));
    for (int i = 0; i < stores; i++)
      scan(set(slot(i), reg(DImode, 100 + i)));
    EXPECT_EQ(value(slot(stores - 1)), value(reg(DImode, 100 + stores - 1)));
    expect_held(sums - holders, round);
    for (int i = sums; i < 2 * sums; i++)
      scan(set(reg(DImode, 80 + i % holders), sum(i)));
    expect_held(2 * sums - holders, round);
    EXPECT_NE(cselib_find_value(sum(5), DImode, 0), nullptr) << round;
    EXPECT_EQ(cselib_find_value(sum(2 * sums), DImode, 0), nullptr) << round;
    cselib_scan_insn(emit_label_at_end(new_code_label()));
    EXPECT_EQ(cselib_find_value(sum(5), DImode, 0), nullptr) << round;
  }
}

/* A register holding a constant makes a sum equal to the one with the
   literal: both lookups find one value, whichever form made it. */
TEST_F(Cselib, ASumWithARegisterHoldingAConstantIsTheSumWithTheLiteral)
{
  scan(set(reg(DImode, 70), cint(5)));
  scan(set(reg(DImode, 71), plus(reg(DImode, 61), reg(DImode, 70))));
  cselib_val *v = value(reg(DImode, 71));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(rtx_equal_for_cselib_p(reg(DImode, 71), plus(reg(DImode, 61), cint(5))), 1);
  EXPECT_EQ(cselib_find_value(plus(reg(DImode, 61), reg(DImode, 70)), DImode, 0), v);
}

} // namespace
