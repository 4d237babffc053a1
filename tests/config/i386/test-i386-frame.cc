/* Tests of the frame: layouts, elimination offsets, the prologue and the
   epilogues as RTL, the per-function stack slots. */
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

// Builds small function records by hand and checks the frame code at three levels: the numbers in
// frame_layout, the elimination offsets derived from them, and the RTL that the prologue and
// epilogue emit. SetUp puts the shared globals (flag word, tuning, live registers,
// current_function_record) into a known state, and each test then changes a few before calling the
// target. Emission tests read the insn chain back as text through emitted(), and restart the
// emission state between prologue and epilogue so that each is seen alone.
class I386Frame : public RtlTest {
protected:
  function_record record{};
  void SetUp() override
  {
    RtlTest::SetUp();
    target_flag_word = 0x3554031;
    load_target_register_tables();
    register_info_init();
    tune_processor = arch_processor = PROCESSOR_I386;
    optimizing_for_size = 0;
    // The record must be current and hold its two alignments before the machine record is made for
    // it. The preferred 128 bits are 16 bytes, which is why the non-leaf frames below end on
    // multiples of 16.
    current_function_record = &record;
    record = function_record{};
    current_function_record->needed_stack_alignment = 64;
    current_function_record->preferred_stack_alignment = 128;
    ix86_init_machine_record(current_function_record);
    // Live registers decide what the prologue saves, so a mark left by another test would add 8
    // bytes to the frame and shift the expected offsets.
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
    frame_pointer_required = 0;
    function_is_leaf_flag = 0;
    current_function_sp_is_unchanging = 0;
    ix86_fast_prologue_epilogue = 0;
    /* No blocks: a cheap function, so the prologue may be fast. */
    saved_entry_frequency = entry_block->frequency;
    entry_block->frequency = 10000;
  }
  int saved_entry_frequency = 0;
  void TearDown() override
  {
    entry_block->frequency = saved_entry_frequency;
    // The machine record is released through the function record, so this has to come before the
    // record is zeroed.
    ix86_free_machine_record(current_function_record);
    record = function_record{};
    current_function_record = nullptr;
    frame_pointer_required = 0;
    function_is_leaf_flag = 0;
    tune_processor = arch_processor = PROCESSOR_I386;
    RtlTest::TearDown();
  }
  // Only adds marks and never clears any, so successive calls in one test accumulate.
  static void live(std::initializer_list<int> regs)
  {
    for (int r : regs)
      hard_reg_ever_live[r] = 1;
  }
  /* The patterns emitted so far, printed on one line each. */
  static std::vector<std::string> emitted()
  {
    std::vector<std::string> out;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
      std::string text = printed(insn_pattern(insn));
      std::string flat;
      // A newline and the indentation after it collapse into one space, so expected patterns can
      // be written as a single line however the printer wraps them.
      for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n') {
          while (i + 1 < text.size() && text[i + 1] == ' ')
            i++;
          flat += ' ';
        } else {
          flat += text[i];
        }
      }
      out.push_back(flat);
    }
    return out;
  }
};

TEST_F(I386Frame, Layouts)
{
  // Offsets count down from the incoming arguments: 8 for the return address, 8 more for a saved
  // bp, then saved registers, locals and outgoing area. In the bx case 8 + 8 puts the locals at
  // 16, 20 bytes of locals reach 36, and a gap of 12 rounds sp to 48, so 20 + 12 = 32 bytes are
  // allocated. In the last case the 200 bytes split into 80 allocated and 120 left in the red
  // zone.
  struct {
    const char *what;
    int leaf, frame_pointer, no_red_zone, accumulate;
    int64_t locals, outgoing;
    std::vector<int> saved;
    int64_t gap, locals_offset, sp_gap, sp_offset, allocate, red_zone;
  } cases[] = {
    {"leaf in the red zone", 1, 0, 0, 0, 40, 0, {}, 0, 8, 0, 8, 0, 40},
    {"leaf without red zone", 1, 0, 1, 0, 40, 0, {}, 0, 8, 0, 48, 40, 0},
    {"non-leaf, bx saved", 0, 0, 0, 0, 20, 0, {BX_REG}, 0, 16, 12, 48, 32, 0},
    {"frame pointer, outgoing area", 0, 1, 0, 1, 24, 32, {BX_REG, 41}, 0, 32, 8, 96, 64, 0},
    {"leaf over the red zone", 1, 0, 0, 0, 200, 0, {}, 0, 8, 0, 88, 80, 120},
  };
  for (auto &c : cases) {
    /* Each case starts from the fixture's state afresh. */
    TearDown();
    // TearDown has to run first: a second SetUp on its own would save the 10000 it had set itself
    // as the original entry frequency, and would zero the record while it still had its machine
    // record.
    SetUp();
    function_is_leaf_flag = c.leaf;
    // Held at 1 for the whole table, so that the leaf and no_red_zone columns decide whether the
    // red zone is used.
    current_function_sp_is_unchanging = 1;
    frame_pointer_required = c.frame_pointer;
    if (c.no_red_zone)
      target_flag_word |= MASK_NO_RED_ZONE;
    if (c.accumulate)
      target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
    // Locals grow downwards, so their size is stored as a negative end offset.
    current_function_record->frame_end_offset = -(c.locals);
    current_function_record->outgoing_argument_bytes = c.outgoing;
    for (int r : c.saved)
      hard_reg_ever_live[r] = 1;
    frame_layout f;
    ix86_compute_frame_layout(&f);
    EXPECT_EQ(f.saved_register_count, (int64_t) c.saved.size()) << c.what;
    EXPECT_EQ(f.locals_gap, c.gap) << c.what;
    EXPECT_EQ(f.locals_offset, c.locals_offset) << c.what;
    EXPECT_EQ(f.sp_gap, c.sp_gap) << c.what;
    EXPECT_EQ(f.sp_offset, c.sp_offset) << c.what;
    EXPECT_EQ(f.bytes_to_allocate, c.allocate) << c.what;
    EXPECT_EQ(f.red_zone_bytes, c.red_zone) << c.what;
    // 8 covers the return address alone, 16 the return address and the pushed bp.
    EXPECT_EQ(f.bp_offset, c.frame_pointer ? 16 : 8) << c.what;
  }
}

TEST_F(I386Frame, EliminationOffsets)
{
  // The same frame as the outgoing-area case of Layouts: bp at 16, locals at 32, sp at 96. The
  // offsets are differences of these, 16 - 32 = -16 and 96 - 32 = 64.
  frame_pointer_required = 1;
  target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
  current_function_record->frame_end_offset = -24;
  current_function_record->outgoing_argument_bytes = 32;
  live({BX_REG, 41});
  EXPECT_EQ(ix86_initial_elimination_offset(ARG_POINTER_REG, HARD_FRAME_POINTER_REG), 16);
  EXPECT_EQ(ix86_initial_elimination_offset(FRAME_POINTER_REG, HARD_FRAME_POINTER_REG), -16);
  EXPECT_EQ(ix86_initial_elimination_offset(ARG_POINTER_REG, STACK_POINTER_REG), 96);
  EXPECT_EQ(ix86_initial_elimination_offset(FRAME_POINTER_REG, STACK_POINTER_REG), 64);
  // Register pairs that cannot be eliminated end the process, so the call runs in a child where
  // the exit code and message can be checked.
  EXPECT_EXIT(ix86_initial_elimination_offset(ARG_POINTER_REG, AX_REG),
              ::testing::ExitedWithCode(1), "ix86_initial_elimination_offset");
  EXPECT_EXIT(ix86_initial_elimination_offset(AX_REG, STACK_POINTER_REG),
              ::testing::ExitedWithCode(1), "ix86_initial_elimination_offset");
}

/* The layout is kept between calls while its inputs stay the same: each
   input changed between two calls must show in the second. */
TEST_F(I386Frame, LayoutFollowsEachInput)
{
  target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
  current_function_record->frame_end_offset = -24;
  auto sp_offset = [] {
    return ix86_initial_elimination_offset(ARG_POINTER_REG, STACK_POINTER_REG);
  };
  // 8 for the return address plus 24 of locals is 32, already a multiple of 16.
  EXPECT_EQ(sp_offset(), 32);
  live({BX_REG});
  EXPECT_EQ(sp_offset(), 48);
  // Saving 41 alone would give 8 + 16 + 24 = 48, the same answer as before, so the locals grow as
  // well: 8 + 16 + 40 = 64.
  live({41});
  current_function_record->frame_end_offset = -40;
  EXPECT_EQ(sp_offset(), 64);
  current_function_record->outgoing_argument_bytes = 16;
  EXPECT_EQ(sp_offset(), 80);
  target_flag_word &= ~MASK_ACCUMULATE_OUTGOING_ARGS;
  EXPECT_EQ(sp_offset(), 64);
  // The pushed bp makes it 16 + 16 + 40 = 72, rounded up to 80.
  frame_pointer_required = 1;
  EXPECT_EQ(sp_offset(), 80);
  EXPECT_EQ(ix86_initial_elimination_offset(FRAME_POINTER_REG, HARD_FRAME_POINTER_REG), -16);
  // Two more saved registers move the start of the locals from 32 to 48, hence 16 - 48 = -32.
  current_function_record->eh_return_called = 1;
  EXPECT_EQ(ix86_initial_elimination_offset(FRAME_POINTER_REG, HARD_FRAME_POINTER_REG), -32);
}

TEST_F(I386Frame, RedZoneLeafNeedsNoAdjustment)
{
  function_is_leaf_flag = 1;
  current_function_sp_is_unchanging = 1;
  current_function_record->frame_end_offset = -40;
  ix86_expand_prologue();
  EXPECT_TRUE(emitted().empty());
  ix86_expand_epilogue(1);
  EXPECT_EQ(emitted(), (std::vector<std::string>{"(return)"}));
  // A plain return is accepted only once reload has finished, even for this frame that needs no
  // adjustment.
  reload_finished = 1;
  EXPECT_TRUE(ix86_plain_return_ok_p());
  reload_finished = 0;
  EXPECT_FALSE(ix86_plain_return_ok_p());

  // Drops the insns emitted so far; otherwise emitted() would still list the earlier return.
  free_emission_state();
  init_function_emission_state();
  target_flag_word |= MASK_NO_RED_ZONE;
  ix86_expand_prologue();
  ASSERT_EQ(emitted().size(), 1u);
  EXPECT_NE(emitted()[0].find("(plus:DI (reg/f:DI 7 rsp) (const_int -40 [0xffffffffffffffd8]))"),
            std::string::npos) << emitted()[0];
}

TEST_F(I386Frame, PushesAndPopsWithFramePointer)
{
  frame_pointer_required = 1;
  current_function_record->frame_end_offset = -16;
  live({BX_REG});
  ix86_expand_prologue();
  std::vector<std::string> pro = emitted();
  ASSERT_EQ(pro.size(), 4u);
  EXPECT_EQ(pro[0], "(set (mem:DI (pre_dec:DI (reg/f:DI 7 rsp)) [0 S8 A8]) (reg/f:DI 6 rbp))");
  EXPECT_EQ(pro[1], "(set (reg/f:DI 6 rbp) (reg/f:DI 7 rsp))");
  EXPECT_EQ(pro[2], "(set (mem:DI (pre_dec:DI (reg/f:DI 7 rsp)) [0 S8 A8]) (reg:DI 3 rbx))");
  // The frame_related mark is a flag on the insn that emitted() does not carry over, so the chain
  // is walked again.
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    EXPECT_TRUE(insn->frame_related);
  free_emission_state();
  init_function_emission_state();
  ix86_expand_epilogue(1);
  std::vector<std::string> epi = emitted();
  /* The stack pointer may have moved: bx comes back bp-relative, then
     leave (the i386 tuning). */
  ASSERT_EQ(epi.size(), 3u);
  // rfind with position 0 tests for a prefix. The text stops after -8 because the printer adds the
  // hexadecimal value and the memory attributes. bx was the first push after bp was set, so it
  // lies at bp - 8.
  EXPECT_EQ(epi[0].rfind("(set (reg:DI 3 rbx) (mem:DI (plus:DI (reg/f:DI 6 rbp) (const_int -8", 0),
            0u) << epi[0];
  EXPECT_NE(epi[1].find("(set (reg/f:DI 6 rbp) (mem:DI (reg/f:DI 6 rbp)"), std::string::npos)
      << epi[1];
  EXPECT_EQ(epi[2], "(return)");

  /* Tuned for pentium4, cheap, with locals: sp from bp, then pop bp. */
  free_emission_state();
  init_function_emission_state();
  tune_processor = PROCESSOR_PENTIUM4;
  hard_reg_ever_live[BX_REG] = 0;
  // The prologue has to run before this epilogue, since it is what turns
  // ix86_fast_prologue_epilogue on; SetUp left it at 0.
  ix86_expand_prologue();
  ASSERT_EQ(ix86_fast_prologue_epilogue, 1);
  free_emission_state();
  init_function_emission_state();
  // With 0 the epilogue ends without a return insn, so just the two restoring steps are left.
  ix86_expand_epilogue(0);
  epi = emitted();
  ASSERT_EQ(epi.size(), 2u);
  EXPECT_NE(epi[0].find("(plus:DI (reg/f:DI 6 rbp) (const_int 0"), std::string::npos) << epi[0];
  EXPECT_NE(epi[1].find("(set (reg/f:DI 6 rbp)"), std::string::npos) << epi[1];
}

TEST_F(I386Frame, MovesOnPentiumPro)
{
  tune_processor = PROCESSOR_PENTIUMPRO;
  current_function_record->frame_end_offset = -8;
  live({BX_REG, 41, 42});
  // Three saves take 24 bytes, so the locals start at 32; 8 bytes of locals reach 40, rounded to
  // 48, which leaves 16 to allocate. One subtraction of 16 + 24 = 40 replaces the pushes, and bx
  // is stored at sp + 16.
  frame_layout f;
  ix86_compute_frame_layout(&f);
  ix86_expand_prologue();
  std::vector<std::string> pro = emitted();
  ASSERT_EQ(pro.size(), 4u);
  std::string adjust = "(const_int " + std::to_string(-(f.bytes_to_allocate + 24));
  EXPECT_NE(pro[0].find(adjust), std::string::npos) << pro[0];
  std::string first = "(plus:DI (reg/f:DI 7 rsp) (const_int " + std::to_string(f.bytes_to_allocate);
  EXPECT_NE(pro[1].find(first), std::string::npos) << pro[1];
  EXPECT_NE(pro[1].find("(reg:DI 3 rbx))"), std::string::npos) << pro[1];
  free_emission_state();
  init_function_emission_state();
  ix86_expand_epilogue(1);
  std::vector<std::string> epi = emitted();
  // Three loads, the stack adjustment at index 3, then the return.
  ASSERT_EQ(epi.size(), 5u);
  EXPECT_EQ(epi[0].rfind("(set (reg:DI 3 rbx) (mem:DI", 0), 0u) << epi[0];
  EXPECT_NE(epi[3].find(std::to_string(f.bytes_to_allocate + 24)), std::string::npos) << epi[3];
}

/* The prologue of an exception-return function also saves ax and dx,
   below the other registers: the normal epilogue restores bx from past
   them. */
TEST_F(I386Frame, ExceptionReturnRestoreOffset)
{
  tune_processor = PROCESSOR_PENTIUMPRO;
  current_function_record->eh_return_called = 1;
  current_function_record->frame_end_offset = -8;
  live({BX_REG});
  frame_layout f;
  ix86_compute_frame_layout(&f);
  // Only bx is live; ax and dx make up the other two.
  ASSERT_EQ(f.saved_register_count, 3);
  ix86_expand_prologue();
  std::vector<std::string> pro = emitted();
  // ax and dx take the 16 bytes directly above the allocated area, so bx lies 16 further up. The
  // save and the restore are compared with the same string because they must agree on the slot.
  std::string bx_slot = "(const_int " + std::to_string(f.bytes_to_allocate + 16);
  ASSERT_EQ(pro.size(), 4u);
  EXPECT_NE(pro[3].find(bx_slot), std::string::npos) << pro[3];
  EXPECT_NE(pro[3].find("rbx"), std::string::npos) << pro[3];
  free_emission_state();
  init_function_emission_state();
  ix86_expand_epilogue(1);
  std::vector<std::string> epi = emitted();
  ASSERT_GE(epi.size(), 1u);
  EXPECT_NE(epi[0].find(bx_slot), std::string::npos) << epi[0];
  EXPECT_NE(epi[0].find("(set (reg:DI 3 rbx)"), std::string::npos) << epi[0];
}

TEST_F(I386Frame, StackProbeOfLargeFrameIsSorry)
{
  target_flag_word |= MASK_STACK_PROBE;
  current_function_record->frame_end_offset = -4000;
  testing::internal::CaptureStderr();
  ix86_expand_prologue();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("sorry, not implemented"), std::string::npos) << err;
  // The message does not stop expansion: the stack adjustment is still emitted.
  EXPECT_EQ(emitted().size(), 1u);
  // The count is global, so it is cleared to keep this expected diagnostic out of later tests.
  global_diagnostic_record.buffer.state.sorry_count = 0;
}

TEST_F(I386Frame, StackLocalsAreCached)
{
  // Slots are found by mode and number: the same pair gives back the identical rtx, so pointers
  // are compared. Number 3 is already out of range.
  rtx a = assign_386_stack_local(HImode, 1);
  EXPECT_EQ(assign_386_stack_local(HImode, 1), a);
  EXPECT_NE(assign_386_stack_local(HImode, 2), a);
  EXPECT_EXIT(assign_386_stack_local(HImode, 3), ::testing::ExitedWithCode(1),
              "assign_386_stack_local");
  EXPECT_FALSE(ix86_frame_pointer_needed_p());
  ix86_note_frame_address_use();
  EXPECT_TRUE(ix86_frame_pointer_needed_p());
}

}  // namespace
