/* tests/passes/test-stack-adjust.cc: merging stack-pointer adjustments in
   one hand-made block of hard-register insns: merges in both directions,
   re-addressed stack slots, cancelling pairs, a push after a deallocation,
   and the insns that end a run or refuse a merge. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"

namespace {

// Each test emits hard-register insns onto the current chain, calls run() to hand the whole chain
// to the pass as one block, and compares left() with text built by the expect helpers. Expected
// and actual insns go through the same printer, so the tests do not depend on its format.
struct StackAdjust : RtlTest {
  static void SetUpTestSuite()
  {
    RtlTest::SetUpTestSuite();
    // Keeps the tree and operation tables from being set up again if this function runs more than
    // once in a process.
    static bool done;
    if (!done) {
      tree_test_start();
      init_operation_tables();
      done = true;
    }
  }
  basic_block bb = nullptr;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    // This is a global flag, so TearDown clears it again for tests that run later in the same
    // process.
    reload_finished = 1;
  }
  void TearDown() override
  {
    reload_finished = 0;
    RtlTest::TearDown();
  }
  static rtx sp() { return stack_pointer_rtx(); }
  static rtx r(int regno) { return reg(DImode, regno); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx slot(int offset) { return make_mem_rtx(DImode, plus(sp(), cint(offset))); }
  static rtx emit(rtx pattern)
  {
    rtx insn = emit_insn_at_end(pattern);
    // A pattern that matches no machine insn fails here, at emission, rather than as a puzzling
    // result of the pass.
    EXPECT_GE(cached_insn_code(insn), 0) << printed(pattern);
    return insn;
  }
  /* sp = sp + C with the flags clobbered, as the prologue makes it. */
  static rtx adjust(int64_t c)
  {
    rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, FLAGS_REG));
    return emit(make_rtx_E(PARALLEL, VOIDmode,
                           rtx_vector_from_args(2, set(sp(), plus(sp(), cint(c))), clobber)));
  }
  static rtx store(int offset) { return emit(set(slot(offset), r(BX_REG))); }
  static rtx call()
  {
    rtx c = make_rtx_ee(CALL, VOIDmode,
                        make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), cint(0));
    return emit_call_insn_at_end(c);
  }
  // Call this after the last emit: the block's bounds are taken from the ends of the chain at this
  // moment.
  void run()
  {
    bb = new_block_record();
    bb->first_insn = current_first_insn();
    bb->last_insn = current_last_insn();
    bb->index = 0;
    merge_stack_adjustments_in_block(bb);
  }
  /* The insns left, printed one per line. */
  static std::string left()
  {
    std::string out;
    for (rtx x = current_first_insn(); x; x = insn_next(x))
      if (rtl_insn_code_p(x)) {
        rtx s = single_set_for_stack_merge(x);
        // An adjustment prints as its bare set, without the flags clobber, which is the form
        // expect_adjust builds; a call has no such set and prints its whole pattern.
        out += printed(s ? s : insn_pattern(x)) + "\n";
      }
    return out;
  }
  static std::string expect_adjust(int64_t c)
  {
    return printed(set(sp(), plus(sp(), cint(c)))) + "\n";
  }
  static std::string expect_store(int offset)
  {
    return printed(set(slot(offset), r(BX_REG))) + "\n";
  }
};

TEST_F(StackAdjust, ADeallocationAndAnEqualAllocationCancel)
{
  adjust(16);
  adjust(-16);
  run();
  EXPECT_EQ(left(), "");
}

TEST_F(StackAdjust, TwoAllocationsMergeIntoTheFirstAndMoveTheSlotBetween)
{
  adjust(-8);
  store(4);
  adjust(-8);
  run();
  // The first adjustment takes -8 + -8 = -16, so the stack pointer is 8 lower at the store and
  // slot 4 becomes 4 + 8 = 12.
  EXPECT_EQ(left(), expect_adjust(-16) + expect_store(12));
}

TEST_F(StackAdjust, TwoDeallocationsMergeIntoTheSecond)
{
  adjust(8);
  rtx s = store(4);
  adjust(8);
  run();
  // The first deallocation moves down past the store, which now runs with the stack pointer 8
  // lower: 4 + 8 = 12.
  EXPECT_EQ(left(), expect_store(12) + expect_adjust(16));
  // The store was rewritten in place and must still be a recognized insn.
  EXPECT_GE(cached_insn_code(s), 0);
}

TEST_F(StackAdjust, ADeallocationThenAnAllocationMergeIntoTheFirst)
{
  adjust(16);
  store(0);
  adjust(-8);
  run();
  // 16 - 8 = 8 is left in the first adjustment, and the store's offset grows by the 8 no longer
  // added before it.
  EXPECT_EQ(left(), expect_adjust(8) + expect_store(8));
}

TEST_F(StackAdjust, AnAllocationFollowedByADeallocationStays)
{
  adjust(-8);
  store(0);
  adjust(8);
  run();
  // Merging to zero would put the store at offset -8, below the stack pointer.
  EXPECT_EQ(left(), expect_adjust(-8) + expect_store(0) + expect_adjust(8));
}

TEST_F(StackAdjust, APushAfterAnEqualDeallocationBecomesAStore)
{
  adjust(8);
  emit(set(make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, sp())), r(BX_REG)));
  run();
  // The push's own decrement of 8 undoes the deallocation, so a plain store at the unchanged stack
  // pointer has the same effect.
  EXPECT_EQ(left(), printed(set(make_mem_rtx(DImode, sp()), r(BX_REG))) + "\n");
}

TEST_F(StackAdjust, APushAfterADifferentDeallocationStays)
{
  adjust(16);
  emit(set(make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, sp())), r(BX_REG)));
  run();
  // Here 16 - 8 leaves 8, so the push cannot simply become a store.
  EXPECT_EQ(left(), expect_adjust(16)
                        + printed(set(make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, sp())),
                                      r(BX_REG)))
                        + "\n");
}

TEST_F(StackAdjust, ACallEndsTheRunAndACancelledPairGoes)
{
  adjust(8);
  adjust(-8);
  rtx c = call();
  adjust(-8);
  run();
  EXPECT_EQ(left(), printed(insn_pattern(c)) + "\n" + expect_adjust(-8));
}

TEST_F(StackAdjust, ABareUseOfTheStackPointerEndsTheRun)
{
  adjust(-8);
  emit(set(r(CX_REG), sp()));
  adjust(-8);
  run();
  // The copy reads the stack pointer's value, which a merge across it would change by 8.
  EXPECT_EQ(left(), expect_adjust(-8) + printed(set(r(CX_REG), sp())) + "\n" + expect_adjust(-8));
}

TEST_F(StackAdjust, AStackAddressWithAnIndexEndsTheRun)
{
  adjust(-8);
  rtx indexed = make_mem_rtx(DImode, plus(sp(), r(SI_REG)));
  emit(set(indexed, r(BX_REG)));
  adjust(-8);
  run();
  EXPECT_EQ(left(), expect_adjust(-8) + printed(set(indexed, r(BX_REG))) + "\n"
                        + expect_adjust(-8));
}

/* A sum the add pattern cannot take leaves both adjustments and the slot
   as they were; the walk goes on from the refused one. */
TEST_F(StackAdjust, ARefusedMergeChangesNothing)
{
  adjust(-0x7ffffff0);
  store(4);
  adjust(-0x100);
  adjust(-0x10);
  run();
  // -0x7ffffff0 - 0x100 = -0x800000f0 does not fit a signed 32-bit immediate, while -0x100 - 0x10
  // = -0x110 does.
  EXPECT_EQ(left(), expect_adjust(-0x7ffffff0) + expect_store(4) + expect_adjust(-0x110));
}

TEST_F(StackAdjust, StackValueNotesGoWhenTheirSlotMoves)
{
  adjust(-8);
  rtx load = emit(set(r(CX_REG), slot(4)));
  set_unique_reg_note(load, REG_EQUIV, slot(4));
  adjust(-8);
  run();
  // The note still named slot 4 while the load now reads slot 12.
  EXPECT_EQ(lookup_insn_note(load, REG_EQUIV, nullptr), nullptr);
  EXPECT_EQ(printed(insn_pattern(load)), printed(set(r(CX_REG), slot(12))));
}

} // namespace
