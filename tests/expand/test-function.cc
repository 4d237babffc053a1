/* Tests of the function record, frame slots and stack temporaries (their
   sharing and levels), the return-register clobbers and uses, and the
   instantiation of the virtual registers. */
#include "expand/expand.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>

namespace {

class FunctionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      done = true;
    }
  }
  void SetUp() override
  {
    optimization_level = 0;
    create_function_record();
    variables_instantiated = 0;
  }
  void TearDown() override
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
    variables_instantiated = 0;
  }
  static rtx vars() { return shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]; }
  /* The frame offset of a slot addressed from the stack-variables register. */
  static int64_t offset_of(rtx mem)
  {
    rtx a = mem_address(mem);
    if (a == vars())
      return 0;
    EXPECT_EQ(a->code, PLUS);
    EXPECT_EQ(rtx_op(a, 0), vars());
    return const_int_value(rtx_op(a, 1));
  }
  static tree array_of_bytes(int64_t n)
  {
    return array_type_of(sit(SIT_CHAR), index_type_upto(int_cst(n - 1)));
  }
};

TEST_F(FunctionTest, NewRecordStartsEmpty)
{
  function_record *f = current_function_record;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->frame_end_offset, 0);
  EXPECT_EQ(f->needed_stack_alignment, 64);
  EXPECT_EQ(f->preferred_stack_alignment, 64);
  EXPECT_EQ(f->parameter_register_limit, (uint32_t) FIRST_PSEUDO_REGNO);
  EXPECT_EQ(f->emission_state, current_emission_state);
  EXPECT_EQ(no_cse_expected, 1);
  EXPECT_EQ(current_frame_size(), 0);
}

/* Fixed slots: the offset goes down by the size, then down to the
   alignment. */
TEST_F(FunctionTest, FixedSlotOffsets)
{
  struct row { int64_t start; machine_mode mode; int64_t size; int align; int64_t offset; };
  const row rows[] = {
    {-4, DImode, 8, 0, -16},       /* -4 - 8 = -12, down to a multiple of 8 */
    {0, QImode, 1, 0, -1},
    {-1, SImode, 4, 0, -8},
    {-8, BLKmode, 20, -1, -48},    /* 20 rounds to 32, 16-byte aligned */
    {0, DImode, 8, 256, -16},      /* capped at the 128-bit boundary: -8 rounds to -16 */
  };
  for (const row &r : rows) {
    current_function_record->frame_end_offset = r.start;
    rtx slot = allocate_stack_slot(r.mode, r.size, r.align);
    EXPECT_EQ(rtx_mode_of(slot), r.mode);
    EXPECT_EQ(offset_of(slot), r.offset) << r.start << " " << r.size;
    EXPECT_EQ(current_function_record->frame_end_offset, r.offset);
    EXPECT_EQ(rtx_op(current_function_record->stack_slot_chain, 0), slot);
  }
  EXPECT_EQ(current_function_record->needed_stack_alignment, 128);
  EXPECT_EQ(current_frame_size(), 16);
}

TEST_F(FunctionTest, SlotsAfterInstantiationUseTheFramePointer)
{
  variables_instantiated = 1;
  rtx slot = allocate_stack_slot(DImode, 8, 0);
  rtx a = mem_address(slot);
  ASSERT_EQ(a->code, PLUS);
  EXPECT_EQ(rtx_op(a, 0), frame_pointer_rtx());
  EXPECT_EQ(const_int_value(rtx_op(a, 1)), -8);
}

TEST_F(FunctionTest, UntypedTemporariesNeverShare)
{
  rtx a = allocate_stack_temp(DImode, 8, 0);
  release_level_temp_slots();
  rtx b = allocate_stack_temp(DImode, 8, 0);
  EXPECT_NE(offset_of(a), offset_of(b));
}

TEST_F(FunctionTest, TypedTemporaryIsReusedAfterRelease)
{
  tree type = sit(SIT_LONG);
  rtx a = assign_stack_temp_for_type(DImode, 8, 0, type);
  rtx in_use = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(a), offset_of(in_use));
  release_level_temp_slots();
  rtx b = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(offset_of(b), offset_of(in_use));   /* newest first */
  EXPECT_EQ(current_frame_size(), 16);
}

TEST_F(FunctionTest, FreedBlockIsSplitForASmallerRequest)
{
  tree type = array_of_bytes(64);
  rtx big = assign_stack_temp_for_type(BLKmode, 64, 0, type);
  EXPECT_EQ(current_frame_size(), 64);
  release_level_temp_slots();
  rtx small = assign_stack_temp_for_type(BLKmode, 20, 0, type);
  EXPECT_EQ(offset_of(small), offset_of(big));
  /* The 32-byte remainder serves the next request at +32. */
  rtx rest = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  EXPECT_EQ(offset_of(rest), offset_of(big) + 32);
  EXPECT_EQ(current_frame_size(), 64);
}

TEST_F(FunctionTest, ExactFitIsTakenWhole)
{
  tree type = array_of_bytes(32);
  rtx a = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  release_level_temp_slots();
  rtx b = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  EXPECT_EQ(offset_of(a), offset_of(b));
  rtx c = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  EXPECT_NE(offset_of(c), offset_of(a));
}

TEST_F(FunctionTest, KeptSlotSurvivesReleaseButNotTheLevelsEnd)
{
  tree type = sit(SIT_LONG);
  enter_temp_slot_level();
  rtx kept = assign_stack_temp_for_type(DImode, 8, 1, type);
  release_level_temp_slots();
  rtx other = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(kept), offset_of(other));
  leave_temp_slot_level();
  EXPECT_EQ(current_function_record->temp_slot_depth, 0);
  rtx again = assign_stack_temp_for_type(DImode, 8, 0, type);
  rtx again2 = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(current_frame_size(), 16);
  EXPECT_NE(offset_of(again), offset_of(again2));
}

TEST_F(FunctionTest, RetainedSlotMovesOutOneLevel)
{
  tree type = sit(SIT_LONG);
  enter_temp_slot_level();
  rtx value = assign_stack_temp_for_type(DImode, 8, 0, type);
  retain_temp_slots(value);
  leave_temp_slot_level();
  /* Still in use at the outer level: a new request gets a new slot. */
  rtx next = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(next), offset_of(value));
  release_level_temp_slots();
  rtx reused = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(current_frame_size(), 16);
  (void) reused;
}

TEST_F(FunctionTest, ZeroSizedTypeAsksForOneByte)
{
  tree type = array_of_bytes(0);
  rtx t = allocate_temp_for_type(type, 0, 1, 0);
  ASSERT_EQ(t->code, MEM);
  EXPECT_GE(current_frame_size(), 1);
}

TEST_F(FunctionTest, ScalarTemporaryWithoutMemoryIsAPseudo)
{
  rtx t = allocate_temp_for_type(sit(SIT_LONG), 0, 0, 0);
  ASSERT_EQ(t->code, REG);
  EXPECT_GE(reg_number(t), FIRST_PSEUDO_REGNO);
  EXPECT_EQ(current_frame_size(), 0);
}

TEST_F(FunctionTest, NoReturnValueMeansNoClobbersOrUses)
{
  current_function_record->declaration =
      make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  current_function_record->declaration->decl.result =
      make_decl_node(RESULT_DECL, nullptr, void_type());
  rtx before = current_last_insn();
  clobber_return_registers();
  use_return_registers();
  EXPECT_EQ(current_last_insn(), before);
}

TEST_F(FunctionTest, ReturnRegisterIsClobberedThenUsed)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(sit(SIT_LONG), nullptr));
  fn->decl.result = make_decl_node(RESULT_DECL, nullptr, sit(SIT_LONG));
  current_function_record->declaration = fn;
  rtx pseudo = gen_reg_rtx(DImode);
  fn->decl.result->decl.rtl = pseudo;
  rtx rax = fresh_reg_rtx(DImode, 0);
  rax->integrated = 1;
  current_function_record->return_value_rtx = rax;
  clobber_return_registers();
  use_return_registers();
  rtx first = current_first_insn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(insn_pattern(first)->code, CLOBBER);
  EXPECT_EQ(rtx_op(insn_pattern(first), 0), rax);
  rtx second = insn_next(first);
  EXPECT_EQ(rtx_op(insn_pattern(second), 0), pseudo);
  rtx third = insn_next(second);
  EXPECT_EQ(insn_pattern(third)->code, USE);
  EXPECT_EQ(insn_next(third), nullptr);
}

/* Instantiation: stack-variables plus -8 becomes frame pointer plus -8 in
   place; the register alone becomes the frame pointer. */
TEST_F(FunctionTest, VirtualRegistersBecomeFramePointerAddresses)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  rtx slot = allocate_stack_slot(DImode, 8, 0);
  rtx copy = gen_reg_rtx(DImode);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, copy, slot));
  rtx bare = make_mem_rtx(DImode, vars());
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), bare));
  instantiate_virtual_registers(fn, current_first_insn());
  rtx a = mem_address(set_src(insn_pattern(current_first_insn())));
  ASSERT_EQ(a->code, PLUS);
  EXPECT_EQ(rtx_op(a, 0), frame_pointer_rtx());
  EXPECT_EQ(const_int_value(rtx_op(a, 1)), -8);
  rtx b = mem_address(set_src(insn_pattern(insn_next(current_first_insn()))));
  EXPECT_EQ(b, frame_pointer_rtx());
  EXPECT_EQ(variables_instantiated, 1);
}

TEST_F(FunctionTest, DynamicAreaFollowsTheOutgoingArguments)
{
  int64_t offset = -1;
  rtx dynamic = shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC];
  uint32_t saved = target_flag_word;
  current_function_record->outgoing_argument_bytes = 32;
  target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  instantiate_virtual_registers(fn, nullptr);
  EXPECT_EQ(virtual_register_replacement(dynamic, &offset), stack_pointer_rtx());
  EXPECT_EQ(offset, 32);
  target_flag_word &= ~MASK_ACCUMULATE_OUTGOING_ARGS;
  instantiate_virtual_registers(fn, nullptr);
  virtual_register_replacement(dynamic, &offset);
  EXPECT_EQ(offset, 0);
  target_flag_word = saved;
}

}  // namespace
