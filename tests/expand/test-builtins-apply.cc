/* Tests of the untyped-call blocks (their layouts and the register
   vector), __builtin_setjmp's expansion and __builtin_longjmp's jump. */
#include "tests/expand/move-test-env.h"
#include "c/c.h"

namespace {

/* The blocks are laid out once per process, with SSE on as the option
   processing leaves it by default. */
class ApplyBlocks : public MoveTest {
protected:
  int saved_flags = 0;
  void SetUp() override
  {
    MoveTest::SetUp();
    saved_flags = target_flag_word;
    target_flag_word |= MASK_SSE | MASK_SSE2 | MASK_80387 | MASK_FP_RET_IN_387;
  }
  void TearDown() override
  {
    target_flag_word = saved_flags;
    MoveTest::TearDown();
  }
};

/* With SSE (this target's default) every argument register of the
   convention has its word: the integer registers in DI, the SSE ones in
   TI at 16-byte aligned offsets, after the incoming-argument address. */
TEST_F(ApplyBlocks, ArgumentBlockLayout)
{
  struct { int regno; machine_mode mode; int offset; } table[] = {
    {AX_REG, DImode, 8},   {DX_REG, DImode, 16},  {CX_REG, DImode, 24},
    {BX_REG, DImode, 32},  {SI_REG, DImode, 40},  {DI_REG, DImode, 48},
    {FIRST_SSE_REG, TImode, 64}, {FIRST_SSE_REG + 7, TImode, 176},
    {FIRST_REX_INT_REG, DImode, 192}, {FIRST_REX_INT_REG + 1, DImode, 200},
    {FIRST_REX_SSE_REG, TImode, 208}, {FIRST_REX_SSE_REG + 7, TImode, 320},
    {HARD_FRAME_POINTER_REG, VOIDmode, 0}, {STACK_POINTER_REG, VOIDmode, 0},
    {FIRST_STACK_REG, VOIDmode, 0}, {FIRST_REX_INT_REG + 2, VOIDmode, 0},
  };
  EXPECT_EQ(apply_args_size(), 336);
  for (auto &row : table) {
    EXPECT_EQ(apply_args_mode_of(row.regno), row.mode) << row.regno;
    EXPECT_EQ(apply_args_offset_of(row.regno), row.offset) << row.regno;
  }
}

/* The value registers: ax in DI, st(0) in the widest floating mode (it
   takes no integer mode), xmm0 in DI; the block has its fixed size. */
TEST_F(ApplyBlocks, ResultBlockAndRegisterVector)
{
  EXPECT_EQ(apply_result_size(), 116);
  EXPECT_EQ(apply_result_mode_of(AX_REG), DImode);
  EXPECT_EQ(apply_result_mode_of(FIRST_STACK_REG), TFmode);
  EXPECT_EQ(apply_result_mode_of(FIRST_SSE_REG), DImode);
  EXPECT_EQ(apply_result_mode_of(DX_REG), VOIDmode);
  rtx block = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  struct { int saving; } sides[] = {{1}, {0}};
  for (auto side : sides) {
    rtx vector = result_register_vector(side.saving, block);
    ASSERT_EQ(rtx_code_of(vector), PARALLEL);
    ASSERT_EQ(rtx_vec_length(vector, 0), 3);
    int regnos[3] = {AX_REG, FIRST_STACK_REG, FIRST_SSE_REG};
    int64_t offsets[3] = {0, 16, 32};
    for (int i = 0; i < 3; i++) {
      rtx set = rtx_vec_elt(vector, 0, i);
      rtx reg = side.saving ? set_src(set) : set_dest(set);
      rtx mem = side.saving ? set_dest(set) : set_src(set);
      ASSERT_EQ(rtx_code_of(reg), REG);
      EXPECT_EQ(reg_number(reg), regnos[i]);
      ASSERT_EQ(rtx_code_of(mem), MEM);
      EXPECT_EQ(rtx_mode_of(mem), rtx_mode_of(reg));
      rtx constant = const0_rtx();
      strip_constant_term(mem_address(mem), &constant);
      EXPECT_EQ(const_int_value(constant), offsets[i]) << i;
    }
  }
}

/* __builtin_setjmp: the buffer stores, 0 on the direct path, a jump over
   the receiver, which stores 1 and is listed as a nonlocal-goto handler. */
TEST_F(ApplyBlocks, SetjmpExpansion)
{
  tree buffer = int_cst(4096, pointer_type_to(int_type()));
  rtx result = expand_setjmp_builtin(make_list_node(nullptr, buffer), nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(rtx_code_of(result), REG);
  EXPECT_TRUE(record.setjmp_called);
  EXPECT_TRUE(record.nonlocal_label_present);
  ASSERT_NE(record.nonlocal_handler_labels, nullptr);
  EXPECT_EQ(nonlocal_goto_handler_labels, record.nonlocal_handler_labels);
  rtx receiver = list_value(record.nonlocal_handler_labels);
  int stores = 0, barrier_before_receiver = 0, values_after = 0;
  bool seen_receiver = false;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (insn == receiver) {
      seen_receiver = true;
      barrier_before_receiver = insn_prev(insn)->code == BARRIER;
      continue;
    }
    if (insn->code != INSN || rtx_code_of(insn_pattern(insn)) != SET)
      continue;
    rtx set = insn_pattern(insn);
    if (rtx_code_of(set_dest(set)) == MEM)
      stores++;
    if (set_dest(set) == result && rtx_code_of(set_src(set)) == CONST_INT)
      values_after += seen_receiver ? (const_int_value(set_src(set)) == 1)
                                    : (const_int_value(set_src(set)) == 0) * 10;
  }
  EXPECT_TRUE(seen_receiver);
  EXPECT_EQ(stores, 3);         /* frame, receiver label, stack pointer */
  EXPECT_TRUE(barrier_before_receiver);
  EXPECT_EQ(values_after, 11);  /* 0 before the receiver, 1 after it */
  /* Not a pointer argument: an ordinary call. */
  EXPECT_EQ(expand_setjmp_builtin(make_list_node(nullptr, int_cst(3, int_type())), nullptr),
            nullptr);
}

/* __builtin_longjmp ends in an indirect jump marked as a nonlocal goto. */
TEST_F(ApplyBlocks, LongjmpMarksItsJump)
{
  expand_builtin_longjmp(gen_reg_rtx(DImode), const1_rtx());
  EXPECT_TRUE(record.longjmp_called);
  rtx jump = current_last_insn();
  while (jump && jump->code != JUMP_INSN)
    jump = insn_prev(jump);
  ASSERT_NE(jump, nullptr);
  EXPECT_NE(lookup_insn_note(jump, REG_NON_LOCAL_GOTO, nullptr), nullptr);
  EXPECT_EQ(jump_label(jump), nullptr);
}

}  // namespace
