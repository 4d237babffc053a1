/* tests/passes/test-postreload.cc: the cleanups after reload on hand-made
   chains of hard-register insns: reloads of values a register already
   holds, self-copies, constant loads as additions, and register additions
   folded into addresses; each with a case where nothing may change. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"

namespace {

struct PostReload : RtlTest {
  static void SetUpTestSuite()
  {
    RtlTest::SetUpTestSuite();
    // Suites derived from this fixture inherit this function, so it runs once for each of them;
    // the flag keeps the tables from being initialised again in the same process.
    static bool done;
    if (!done) {
      /* The operation tables name library routines: the tree layer first. */
      tree_test_start();
      init_operation_tables();
      done = true;
    }
  }
  int saved_level = 0;
  int saved_expensive = 0;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    saved_level = optimization_level;
    saved_expensive = flag_expensive_optimizations;
    optimization_level = 2;
    reset_class_costs();
    // The chains use hard registers, as after reload, and this flag tells the shared code so.
    // TearDown clears it again for tests that work on pseudos.
    reload_finished = 1;
    frame_plus_reg_address_ok = 0;
  }
  void TearDown() override
  {
    reload_finished = 0;
    frame_plus_reg_address_ok = 0;
    flag_expensive_optimizations = saved_expensive;
    optimization_level = saved_level;
    RtlTest::TearDown();
  }
  static rtx emit(rtx pattern)
  {
    rtx insn = emit_insn_at_end(pattern);
    // A hand-made pattern that no insn description matches has a negative code and would make the
    // test meaningless. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_GE(cached_insn_code(insn), 0) << printed(pattern);
    return insn;
  }
  static rtx r(int regno) { return reg(DImode, regno); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx slot(int offset) { return make_mem_rtx(DImode, plus(stack_pointer_rtx(), cint(offset))); }
  static rtx call()
  {
    rtx c = make_rtx_ee(CALL, VOIDmode,
                        make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), cint(0));
    return emit_call_insn_at_end(c);
  }
  /* X = X + Y with the flags clobbered, built as is. */
  static rtx add_pattern(rtx x, rtx y)
  {
    rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, FLAGS_REG));
    return make_rtx_E(PARALLEL, VOIDmode,
                      rtx_vector_from_args(2, set(x, plus(x, y)), clobber));
  }
  static int live_insns()
  {
    int n = 0;
    for (rtx x = current_first_insn(); x; x = insn_next(x))
      n += rtl_insn_code_p(x);
    return n;
  }
};

/* A reload from a slot just stored from bx reads bx instead. */
TEST_F(PostReload, AReloadOfAValueHeldInARegisterBecomesACopy)
{
  emit(set(slot(8), r(BX_REG)));
  rtx load = emit(set(r(CX_REG), slot(8)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(printed(insn_pattern(load)), printed(set(r(CX_REG), r(BX_REG))));
}

TEST_F(PostReload, AReloadAfterTheHolderChangedStays)
{
  emit(set(slot(8), r(BX_REG)));
  // The slot still holds the old value of bx, so replacing the load below by a copy of bx would
  // give cx the value 1.
  emit(set(r(BX_REG), cint(1)));
  rtx load = emit(set(r(CX_REG), slot(8)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(load))->code, MEM);
}

TEST_F(PostReload, AReloadAfterAStoreThatMayOverlapStays)
{
  emit(set(slot(8), r(BX_REG)));
  // si may hold the address sp + 8. Although bx is unchanged, the slot may no longer be equal to
  // it after this store.
  emit(set(make_mem_rtx(DImode, r(SI_REG)), r(DI_REG)));
  rtx load = emit(set(r(CX_REG), slot(8)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(load))->code, MEM);
}

TEST_F(PostReload, AReloadAfterALabelStays)
{
  emit(set(slot(8), r(BX_REG)));
  // A jump from elsewhere can arrive at a label, and on that path the slot need not equal bx.
  emit_label_at_end(new_code_label());
  rtx load = emit(set(r(CX_REG), slot(8)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(load))->code, MEM);
}

/* Across a const call a call-saved holder still serves, a call-used one
   does not. */
TEST_F(PostReload, ACallForgetsOnlyCallUsedHolders)
{
  // The test rests on the target's register tables, so its assumptions about dx and bx are checked
  // first.
  ASSERT_TRUE(call_used_register_flags[DX_REG]);
  ASSERT_FALSE(call_used_register_flags[BX_REG]);
  /* Addresses through bp: the stack pointer counts as call-used. */
  auto frame = [](int offset) { return make_mem_rtx(DImode, plus(r(6), cint(offset))); };
  emit(set(r(DX_REG), frame(8)));
  emit(set(r(BX_REG), frame(16)));
  // The mark makes this a const call, which leaves memory alone. The outcome then depends on the
  // holders: dx may be overwritten by the call, while bx must survive it.
  call()->unchanging = 1;
  rtx from_dx = emit(set(r(CX_REG), frame(8)));
  rtx from_bx = emit(set(r(SI_REG), frame(16)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(from_dx))->code, MEM);
  EXPECT_EQ(printed(insn_pattern(from_bx)), printed(set(r(SI_REG), r(BX_REG))));
}

/* An input operand in memory known to equal bx is read from bx when the
   insn still matches; after bx changed it stays in memory. */
TEST_F(PostReload, AMemoryOperandHeldInARegisterIsReplaced)
{
  emit(set(slot(8), r(BX_REG)));
  rtx add = emit(add_pattern(r(AX_REG), slot(8)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(printed(insn_pattern(add)), printed(add_pattern(r(AX_REG), r(BX_REG))));
}

TEST_F(PostReload, AMemoryOperandWhoseHolderChangedStays)
{
  emit(set(slot(8), r(BX_REG)));
  emit(set(r(BX_REG), cint(3)));
  rtx add = emit(add_pattern(r(AX_REG), slot(8)));
  std::string before = printed(insn_pattern(add));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(printed(insn_pattern(add)), before);
}

/* A register reloaded with the value it holds: the second walk (under
   expensive optimisations) deletes the resulting self-copy. */
TEST_F(PostReload, AReloadIntoTheHolderItselfGoesAway)
{
  flag_expensive_optimizations = 1;
  frame_plus_reg_address_ok = 1;
  emit(set(r(AX_REG), slot(8)));
  emit(set(r(AX_REG), slot(8)));
  // The first walk finds that ax already holds the slot's value and turns the second load into ax
  // = ax; the second walk deletes that copy, leaving one insn.
  post_reload_cleanup();
  EXPECT_EQ(live_insns(), 1);
}

struct no_op_case {
  const char *name;
  bool return_mark;
  bool deleted;
};

class PostReloadNoOp : public PostReload, public ::testing::WithParamInterface<no_op_case> {};

TEST_P(PostReloadNoOp, ASelfCopyIsDeletedOrKeptAsAUse)
{
  rtx ax = fresh_reg_rtx(DImode, AX_REG);
  // The mark is set on a register object made for this insn, not on the one r() gives for the
  // source. A marked self-copy becomes a USE, which keeps the register live without producing any
  // machine code.
  ax->integrated = GetParam().return_mark;
  rtx insn = emit_insn_at_end(set(ax, r(AX_REG)));
  reload_cse_scan(current_first_insn());
  EXPECT_EQ(insn_deleted_p(insn), GetParam().deleted);
  if (!GetParam().deleted)
    EXPECT_EQ(printed(insn_pattern(insn)), printed(make_rtx_e(USE, VOIDmode, ax)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PostReloadNoOp,
                         ::testing::Values(no_op_case{"Plain", false, true},
                                           no_op_case{"ReturnValue", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PostReload, ACopyBetweenDifferentValuesIsKept)
{
  emit(set(r(AX_REG), cint(1)));
  rtx copy = emit(set(r(DX_REG), r(AX_REG)));
  emit(set(r(AX_REG), cint(2)));
  // At this point dx holds 1 and ax holds 2. Treating the copy as a repeat of the earlier one,
  // because the patterns look alike, would leave the wrong value in dx.
  rtx back = emit(set(r(DX_REG), r(AX_REG)));
  reload_cse_scan(current_first_insn());
  EXPECT_FALSE(insn_deleted_p(copy));
  EXPECT_FALSE(insn_deleted_p(back));
}

/* Constant loads as additions. */
TEST_F(PostReload, AConstantNearAKnownOneBecomesAnAddition)
{
  // The value needs 33 bits, so it does not fit a 32-bit immediate. Loading big + 4 is then dearer
  // than adding the difference, 4, to the register that already holds big.
  int64_t big = (int64_t) 0x123456789;
  emit(set(r(AX_REG), cint(big)));
  rtx second = emit(set(r(AX_REG), cint(big + 4)));
  // The rewrite depends on the addition being cheaper; this makes a changed cost table fail here
  // and not as a puzzling mismatch below.
  ASSERT_LT(expression_cost_estimate(cint(4), PLUS), expression_cost_estimate(cint(big + 4), SET));
  rewrite_constant_loads_as_adds(current_first_insn());
  EXPECT_EQ(printed(insn_pattern(second)), printed(gen_add2_insn(r(AX_REG), cint(4))));
}

TEST_F(PostReload, TheSameConstantAgainBecomesASelfCopy)
{
  emit(set(r(AX_REG), cint(100)));
  rtx second = emit(set(r(AX_REG), cint(100)));
  rewrite_constant_loads_as_adds(current_first_insn());
  // The difference is 0, so the load becomes ax = ax. It is not deleted at this step;
  // reload_cse_scan is what removes self-copies.
  EXPECT_FALSE(insn_deleted_p(second));
  EXPECT_EQ(printed(insn_pattern(second)), printed(set(r(AX_REG), r(AX_REG))));
}

struct barrier_case {
  const char *name;
  int between;                  /* 0 label, 1 call, 2 other store of ax, 3 narrower mode */
};

class PostReloadAddsKept : public PostReload, public ::testing::WithParamInterface<barrier_case> {};

TEST_P(PostReloadAddsKept, TheSecondLoadStays)
{
  int64_t big = (int64_t) 0x123456789;
  // Here the known constant covers the low byte of ax alone, so it says nothing about the 32 bits
  // loaded next. The mask turns 0x123456789 into 0x23456789, which fits SImode as a positive
  // number.
  if (GetParam().between == 3)
    emit(set(reg(QImode, AX_REG), make_shared_const_int(5)));
  else
    emit(set(r(AX_REG), cint(big)));
  switch (GetParam().between) {
  // After a label ax may come from another path, after a call it may have been overwritten, and
  // after a load its value is unknown. In each case adding 4 could give a wrong result.
  case 0: emit_label_at_end(new_code_label()); break;
  case 1: call(); break;
  case 2: emit(set(r(AX_REG), slot(8))); break;
  default: break;
  }
  rtx second = GetParam().between == 3 ? emit(set(reg(SImode, AX_REG), cint(big & 0x7fffffff)))
                                       : emit(set(r(AX_REG), cint(big + 4)));
  std::string before = printed(insn_pattern(second));
  rewrite_constant_loads_as_adds(current_first_insn());
  EXPECT_EQ(printed(insn_pattern(second)), before);
}

INSTANTIATE_TEST_SUITE_P(Between, PostReloadAddsKept,
                         ::testing::Values(barrier_case{"Label", 0}, barrier_case{"Call", 1},
                                           barrier_case{"Load", 2}, barrier_case{"NarrowerMode", 3}),
                         [](const auto &info) { return std::string(info.param.name); });

/* dx = cx + 8 known; a copy of cx into dx followed by dx += 8 leaves dx
   as it was: the addition becomes a self-copy and the copy goes. */
TEST_F(PostReload, ACopyAndAdditionOfAKnownSumCollapse)
{
  emit(set(r(CX_REG), slot(0)));
  emit(set(r(DX_REG), plus(r(CX_REG), cint(8))));
  // One register object is shared by the copy and the addition, and the collapse depends on that.
  // The final check compares pointers, so the source must be this very object. In numbers: if cx
  // is 100, dx is 108 already, and copying 100 and adding 8 gives 108 again.
  rtx dx = r(DX_REG);
  rtx copy = emit(set(dx, r(CX_REG)));
  rtx add = emit(gen_add2_insn(dx, cint(8)));
  rewrite_constant_loads_as_adds(current_first_insn());
  EXPECT_TRUE(insn_deleted_p(copy));
  rtx add_set = single_set_of(add);
  ASSERT_NE(add_set, nullptr);
  EXPECT_EQ(set_src(add_set), dx);
}

TEST_F(PostReload, AnAdditionThroughAnotherRegisterObjectIsLeftAlone)
{
  emit(set(r(CX_REG), slot(0)));
  emit(set(r(DX_REG), plus(r(CX_REG), cint(8))));
  // The insns are the same as in the test above, but each r(DX_REG) is a separate argument, not
  // one shared object, and the pair is expected to stay.
  rtx copy = emit(set(r(DX_REG), r(CX_REG)));
  rtx add = emit(gen_add2_insn(r(DX_REG), cint(8)));
  std::string before = printed(insn_pattern(add));
  rewrite_constant_loads_as_adds(current_first_insn());
  EXPECT_FALSE(insn_deleted_p(copy));
  EXPECT_EQ(printed(insn_pattern(add)), before);
}

/* Register additions folded into addresses. */
struct PostReloadCombine : PostReload {
  // The four insns of build(): ax = 4096, ax += si, then two loads addressed through ax. The tests
  // keep them to see which one was deleted or rewritten.
  rtx load, add, use1, use2;
  void build(int offset1, int offset2)
  {
    load = emit(set(r(AX_REG), cint(4096)));
    add = emit(gen_add2_insn(r(AX_REG), r(SI_REG)));
    use1 = emit(set(r(DX_REG), make_mem_rtx(DImode, plus(r(AX_REG), cint(offset1)))));
    // A zero offset is written as the plain register, not as ax + 0.
    rtx a2 = offset2 ? plus(r(AX_REG), cint(offset2)) : r(AX_REG);
    use2 = emit(set(r(CX_REG), make_mem_rtx(DImode, a2)));
  }
};

TEST_F(PostReloadCombine, EqualOffsetsFoldTheAdditionIntoTheAddresses)
{
  build(8, 8);
  combine_register_offset_adds();
  EXPECT_TRUE(insn_deleted_p(add));
  // The common offset moves into the constant, 4096 + 8 = 4104, and both addresses become ax + si.
  // The address is still 4096 + si + 8, now without a separate addition.
  EXPECT_EQ(printed(insn_pattern(load)), printed(set(r(AX_REG), cint(4104))));
  rtx sum = make_mem_rtx(DImode, plus(r(AX_REG), r(SI_REG)));
  EXPECT_EQ(printed(insn_pattern(use1)), printed(set(r(DX_REG), sum)));
  EXPECT_EQ(printed(insn_pattern(use2)), printed(set(r(CX_REG), sum)));
}

TEST_F(PostReloadCombine, DifferentOffsetsChangeNothing)
{
  // The first use would need 4104 in ax and the second 4096, and a single constant load cannot
  // supply both.
  build(8, 0);
  std::string before = dumped(current_first_insn());
  combine_register_offset_adds();
  EXPECT_EQ(dumped(current_first_insn()), before);
}

TEST_F(PostReloadCombine, ALabelBetweenChangesNothing)
{
  load = emit(set(r(AX_REG), cint(4096)));
  add = emit(gen_add2_insn(r(AX_REG), r(SI_REG)));
  // Control may arrive at the label with an ax that did not come from the load above, so the use
  // after it cannot be rewritten on the strength of that load.
  emit_label_at_end(new_code_label());
  emit(set(r(DX_REG), make_mem_rtx(DImode, plus(r(AX_REG), cint(8)))));
  combine_register_offset_adds();
  EXPECT_FALSE(insn_deleted_p(add));
}

/* Six recorded uses at most: a seventh makes the register unusable. */
class PostReloadCombineUses : public PostReloadCombine,
                              public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(PostReloadCombineUses, UpToSixUsesAreRewritten)
{
  build(8, 8);
  // build() already makes two uses, so the loop adds the rest: four more for the case of 6, which
  // still folds, and five for 7, which does not.
  for (int i = 2; i < GetParam().first; i++)
    emit(set(r(DX_REG), make_mem_rtx(DImode, plus(r(AX_REG), cint(8)))));
  combine_register_offset_adds();
  EXPECT_EQ(insn_deleted_p(add), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Counts, PostReloadCombineUses,
                         ::testing::Values(std::make_pair(6, true), std::make_pair(7, false)));

TEST_F(PostReloadCombine, NothingChangesWhenFramePlusRegisterAddressesAreValid)
{
  build(8, 8);
  // The chain is the one that folds in the equal-offsets test, so this flag alone accounts for the
  // addition staying.
  frame_plus_reg_address_ok = 1;
  combine_register_offset_adds();
  EXPECT_FALSE(insn_deleted_p(add));
}

} // namespace
