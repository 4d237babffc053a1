/* Tests of the zeroing of pseudos that a function sets only piecewise
   before any full set, on chains cut into blocks by the graph builder,
   and of the entry-liveness query. */
#include "tests/passes/cfg-test-env.h"
#include "toplevel/toplevel.h"

namespace {

class PartialSets : public CfgTest {
protected:
  function_record record = {};
  function_record *saved_record = nullptr;
  int saved_level = 0;
  void SetUp() override
  {
    CfgTest::SetUp();
    saved_record = current_function_record;
    current_function_record = &record;
    saved_level = optimization_level;
    optimization_level = 1;
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    current_function_record = saved_record;
    CfgTest::TearDown();
  }
  void analyse(void)
  {
    scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
    build_basic_blocks(current_first_insn());
    analyse_register_liveness(current_first_insn(), nullptr,
                              life_death_notes | life_log_links | life_register_statistics);
  }
  static int real_insns_before(rtx insn)
  {
    int n = 0;
    for (rtx p = insn_prev(insn); p; p = insn_prev(p))
      n += rtl_insn_code_p(p);
    return n;
  }
};

/* The low word of a two-word pseudo is stored first: the pseudo is live
   at entry and is zeroed on the entry edge, after which it is not. */
TEST_F(PartialSets, PiecewiseSetPseudoIsZeroedAtEntry)
{
  rtx wide = gen_reg_rtx(TImode);
  rtx first = emit_insn_at_end(set(gen_rtx_SUBREG(DImode, wide, 0), cint(1)));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, wide));
  analyse();
  ASSERT_TRUE(bitmap_member_p(entry_block->live_at_end, (uint32_t) reg_number(wide)));
  EXPECT_TRUE(register_live_at_entry_p(reg_number(wide)));
  EXPECT_EQ(clear_partially_set_pseudos_at_entry(), 1);
  EXPECT_GE(real_insns_before(first), 1);
  rtx zero = insn_prev(first);
  while (!rtl_insn_code_p(zero))
    zero = insn_prev(zero);
  EXPECT_TRUE(rtx_mentioned_in_p(wide, insn_pattern(zero)));
  analyse();
  EXPECT_FALSE(bitmap_member_p(entry_block->live_at_end, (uint32_t) reg_number(wide)));
}

TEST_F(PartialSets, FullySetPseudoIsLeftAlone)
{
  rtx p = gen_reg_rtx(DImode), u = gen_reg_rtx(DImode);
  rtx first = emit_insn_at_end(set(p, u));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, p));
  analyse();
  EXPECT_TRUE(register_live_at_entry_p(reg_number(u)));
  EXPECT_FALSE(register_live_at_entry_p(reg_number(p)));
  EXPECT_EQ(clear_partially_set_pseudos_at_entry(), 0);
  EXPECT_EQ(real_insns_before(first), 0);
}

/* Argument and fixed hard registers never count as live at entry. */
TEST_F(PartialSets, HardRegistersAtEntry)
{
  rtx first = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, AX_REG)));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, BX_REG)));
  analyse();
  (void) first;
  EXPECT_TRUE(bitmap_member_p(basic_block_at(0)->live_at_start, AX_REG));
  EXPECT_FALSE(register_live_at_entry_p(AX_REG));
  EXPECT_FALSE(register_live_at_entry_p(STACK_POINTER_REG));
  EXPECT_EQ(register_live_at_entry_p(BX_REG), !ix86_arg_register_p(BX_REG));
}

}  // namespace
