/* Tests of the target's own stores: values forced to memory after reload
   and the trampoline's code. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"

#include <vector>

namespace {

// Checks the insns emitted when a value is forced to memory after reload and when a trampoline is
// filled in. The fixture sets reload_finished, which ix86_force_to_memory insists on, and the
// small code model. Tests call the target and then inspect the SET patterns that emitted_sets()
// collects from the insn chain, in order of emission.
class I386Memory : public RtlTest {
protected:
  void SetUp() override
  {
    RtlTest::SetUp();
    target_flag_word = 0x3554031;
    active_code_model = CM_SMALL;
    reload_finished = 1;
  }
  void TearDown() override
  {
    reload_finished = 0;
    RtlTest::TearDown();
  }
  /* The SET patterns emitted so far, in order. */
  static std::vector<rtx> emitted_sets()
  {
    std::vector<rtx> sets;
    // The code is tested before the pattern is read, so chain entries other than INSN are skipped.
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtx_code_of(insn) == INSN && rtx_code_of(insn_pattern(insn)) == SET)
        sets.push_back(insn_pattern(insn));
    return sets;
  }
};

TEST_F(I386Memory, RedZoneTakesTheValueBelowSp)
{
  rtx ax = reg_rtx_for_regno(SImode, AX_REG);
  rtx slot = ix86_force_to_memory(SImode, ax);
  ASSERT_EQ(rtx_code_of(slot), MEM);
  EXPECT_EQ(rtx_mode_of(slot), SImode);
  rtx address = mem_address(slot);
  ASSERT_EQ(rtx_code_of(address), PLUS);
  EXPECT_EQ(rtx_op(address, 0), stack_pointer_rtx());
  // The slot lies 128 bytes below sp and sp itself does not move, so there is nothing for the
  // release to undo.
  EXPECT_EQ(const_int_value(rtx_op(address, 1)), -128);
  ix86_release_forced_memory(SImode);
  std::vector<rtx> sets = emitted_sets();
  ASSERT_EQ(sets.size(), 1u);           /* release emits nothing */
  EXPECT_EQ(set_src(sets[0]), ax);
}

TEST_F(I386Memory, WithoutRedZoneAWordIsPushed)
{
  target_flag_word |= MASK_NO_RED_ZONE;
  rtx slot = ix86_force_to_memory(SImode, reg_rtx_for_regno(SImode, AX_REG));
  EXPECT_EQ(mem_address(slot), stack_pointer_rtx());
  ix86_release_forced_memory(SImode);
  std::vector<rtx> sets = emitted_sets();
  // One push and one adjustment. The push moves sp by a whole 8-byte word although SImode needs
  // only 4, so the release must add 8.
  ASSERT_EQ(sets.size(), 2u);
  rtx push = set_dest(sets[0]);
  EXPECT_EQ(rtx_mode_of(push), DImode);
  EXPECT_EQ(rtx_code_of(mem_address(push)), PRE_DEC);
  EXPECT_EQ(rtx_mode_of(set_src(sets[0])), DImode);   /* widened */
  EXPECT_EQ(set_dest(sets[1]), stack_pointer_rtx());
  EXPECT_EQ(const_int_value(rtx_op(set_src(sets[1]), 1)), 8);
}

TEST_F(I386Memory, TrampolineBytes)
{
  rtx tramp = reg_rtx_for_regno(DImode, BX_REG);
  rtx fn = make_shared_const_int(0x1000);
  x86_initialize_trampoline(tramp, fn, reg_rtx_for_regno(DImode, CX_REG));
  // The stores follow each other without a gap: 2 + 4 + 2 + 8 + 2 + 1 = 19 bytes. The casts are
  // needed because a CONST_INT is kept sign-extended from its mode, so 0xbb41 in HImode is held as
  // a negative number.
  struct { machine_mode mode; int64_t offset; int64_t value; } expected[] = {
    {HImode, 0, (int16_t) 0xbb41}, {SImode, 2, 0}, {HImode, 6, (int16_t) 0xba49},
    {DImode, 8, 0}, {HImode, 16, (int16_t) 0xff49}, {QImode, 18, (int8_t) 0xe3},
  };
  std::vector<rtx> stores;
  for (rtx s : emitted_sets())
    if (rtx_code_of(set_dest(s)) == MEM)
      stores.push_back(s);
  ASSERT_EQ(stores.size(), 6u);
  for (size_t i = 0; i < 6; i++) {
    rtx dest = set_dest(stores[i]);
    EXPECT_EQ(rtx_mode_of(dest), expected[i].mode) << i;
    rtx address = mem_address(dest);
    // The store at offset 0 uses the bare base register, with no PLUS to take apart.
    int64_t offset = rtx_code_of(address) == PLUS ? const_int_value(rtx_op(address, 1)) : 0;
    EXPECT_EQ(offset, expected[i].offset) << i;
    rtx src = set_src(stores[i]);
    // Sources that are not constants are checked for mode and offset only.
    if (rtx_code_of(src) == CONST_INT)
      EXPECT_EQ(const_int_value(src), expected[i].value) << i;
  }
}

TEST_F(I386Memory, LongTrampolineForALargeAddress)
{
  rtx tramp = reg_rtx_for_regno(DImode, BX_REG);
  // The address needs more than 32 bits, so it is stored in 8 bytes instead of 4. The trampoline
  // grows from 19 to 23 bytes and its last single-byte store moves from offset 18 to 22.
  x86_initialize_trampoline(tramp, make_shared_const_int(0x123456789LL),
                            reg_rtx_for_regno(DImode, CX_REG));
  std::vector<rtx> sets = emitted_sets();
  ASSERT_EQ(sets.size(), 6u);
  EXPECT_EQ(const_int_value(set_src(sets[0])), (int16_t) 0xbb49);
  rtx last = mem_address(set_dest(sets[5]));
  EXPECT_EQ(const_int_value(rtx_op(last, 1)), 22);    /* 23 bytes in all */
}

TEST_F(I386Memory, ForcingBeforeReloadIsInternalError)
{
  // Undoes what the fixture set, to reach the check for a finished reload.
  reload_finished = 0;
  EXPECT_EXIT(ix86_force_to_memory(SImode, reg_rtx_for_regno(SImode, AX_REG)),
              testing::ExitedWithCode(1), "Internal compiler error");
}

}  // namespace
