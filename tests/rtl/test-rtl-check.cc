/* Tests of the RTL verifier (the chain, recognition, pseudos after
   reload, the blocks against the chain) and, in the checking build, of
   the accessors' checks. */
#include "tests/rtl/rtl-test-env.h"
#include "tests/passes/cfg-fixture.h"

#include <string>

namespace {

class ChainCheck : public RtlTest {};

rtx use_of(int regno)
{
  return make_rtx_e(USE, VOIDmode, reg_rtx_for_regno(DImode, regno));
}

TEST_F(ChainCheck, SoundChainPasses)
{
  rtx a = emit_insn_at_end(use_of(0));
  emit_insn_at_end(use_of(1));
  EXPECT_EQ(insn_chain_problem(a, current_last_insn()), nullptr);
  EXPECT_EQ(insn_chain_problem(nullptr, nullptr), nullptr);
}

TEST_F(ChainCheck, BrokenChainsAreNamed)
{
  rtx a = emit_insn_at_end(use_of(0));
  rtx b = emit_insn_at_end(use_of(1));
  rtx c = emit_insn_at_end(use_of(2));
  insn_prev(c) = a;
  EXPECT_STREQ(insn_chain_problem(a, c), "a backward link does not name the previous element");
  insn_prev(c) = b;
  insn_uid(c) = insn_uid(a);
  EXPECT_STREQ(insn_chain_problem(a, c), "an insn uid repeats");
  insn_uid(c) = insn_uid(b) + 1;
  EXPECT_STREQ(insn_chain_problem(a, b), "the chain does not end at the last insn");
  EXPECT_EXIT(verify_insn_chain_after("cse", a, b), testing::ExitedWithCode(1),
              "insn chain broken after pass cse: the chain does not end at the last insn");
}

rtx move(machine_mode dest_mode, int dest, machine_mode src_mode, int src)
{
  return make_rtx_ee(SET, VOIDmode, reg_rtx_for_regno(dest_mode, dest),
                     reg_rtx_for_regno(src_mode, src));
}

/* Once the virtual registers are gone every insn must match a pattern;
   after reload no pseudo may be left.  Each failure names the pass. */
TEST_F(ChainCheck, UnrecognisedInsnsAndLeftPseudosAreNamed)
{
  int saved_volatile = volatile_mem_ok;
  volatile_mem_ok = 1;
  rtx a = emit_insn_at_end(move(DImode, 0, DImode, 1));
  verify_function_rtl_after("cse", a, current_last_insn());   /* sound: returns */
  rtx bad = emit_insn_at_end(move(DImode, 0, SImode, 1));
  EXPECT_EXIT(verify_function_rtl_after("combine", a, bad), testing::ExitedWithCode(1),
              "unrecognised insn [0-9]+ after pass combine");
  /* Before instantiation only the chain is checked. */
  volatile_mem_ok = 0;
  verify_function_rtl_after("sibling", a, bad);
  volatile_mem_ok = 1;
  remove_insn(bad);
  emit_insn_at_end(move(DImode, 0, DImode, FIRST_PSEUDO_REGISTER + 3));
  verify_function_rtl_after("regmove", a, current_last_insn());
  reload_finished = 1;
  EXPECT_EXIT(verify_function_rtl_after("greg", a, current_last_insn()),
              testing::ExitedWithCode(1), "after pass greg: .*pseudo");
  reload_finished = 0;
  volatile_mem_ok = saved_volatile;
}

/* The blocks lie in the chain in index order, each from its first insn
   to its last. */
TEST_F(ChainCheck, BlocksAgainstTheChain)
{
  rtx a = emit_insn_at_end(use_of(0));
  rtx b = emit_insn_at_end(use_of(1));
  rtx c = emit_insn_at_end(use_of(2));
  test_cfg g(2, {{-1, 0}, {0, 1}, {1, -2}});
  g.blocks[0].first_insn = a;
  g.blocks[0].last_insn = a;
  g.blocks[1].first_insn = b;
  g.blocks[1].last_insn = c;
  EXPECT_EQ(cfg_chain_problem(a), nullptr);
  g.blocks[1].last_insn = a;
  EXPECT_STREQ(cfg_chain_problem(a), "a block's last insn is not in the chain after its first");
  g.blocks[1].last_insn = c;
  g.blocks[0].first_insn = b;
  g.blocks[0].last_insn = b;
  g.blocks[1].first_insn = a;
  g.blocks[1].last_insn = a;
  EXPECT_STREQ(cfg_chain_problem(a), "a block's first insn is not in the chain in block order");
  EXPECT_EXIT(verify_function_rtl_after("bbro", a, c), testing::ExitedWithCode(1),
              "CFG and insn chain disagree after pass bbro: a block's first insn");
}

/* The verifier changes nothing the passes read: the insns keep the code
   they had (uncached), the operand record and chosen alternative are put
   back, and its allocations do not bring the next collection nearer. */
TEST_F(ChainCheck, TheCheckLeavesNoTrace)
{
  int saved_volatile = volatile_mem_ok;
  volatile_mem_ok = 1;
  rtx a = emit_insn_at_end(move(DImode, 0, DImode, 1));
  rtx b = emit_insn_at_end(move(DImode, 2, DImode, 3));
  rtx other = emit_insn_at_end(move(DImode, 4, DImode, 5));
  extract_insn_once(other);
  chosen_alternative = 1;
  insn_icode(other) = -1;
  insn_operand_record_type record = insn_operand_record;
  for (int finished = 0; finished <= 1; finished++) {
    reload_finished = finished;
    uint64_t allocated = kol_allocated_bytes;
    verify_function_rtl_after("greg", a, current_last_insn());
    EXPECT_EQ(insn_icode(a), -1) << finished;
    EXPECT_EQ(insn_icode(b), -1) << finished;
    EXPECT_EQ(insn_operand_record.operand_count, record.operand_count) << finished;
    EXPECT_EQ(insn_operand_record.operands[0], record.operands[0]) << finished;
    EXPECT_EQ(insn_operand_record.operand_locations[1], record.operand_locations[1]) << finished;
    EXPECT_EQ(insn_operand_record.extracted_insn, record.extracted_insn) << finished;
    EXPECT_EQ(chosen_alternative, 1) << finished;
    EXPECT_EQ(kol_allocated_bytes, allocated) << finished;
  }
  reload_finished = 0;
  chosen_alternative = -1;
  volatile_mem_ok = saved_volatile;
}

#if ZORB_CHECKING
TEST_F(ChainCheck, AccessorsCheckFormatAndCode)
{
  rtx use = use_of(3);
  EXPECT_EXIT(rtx_int_op(use, 0), testing::ExitedWithCode(1),
              "RTL check: rtx_int_op reads slot 0 \\('e'\\) of use as one of \"in\"");
  EXPECT_EXIT(rtx_op(use, 1), testing::ExitedWithCode(1), "RTL check: rtx_op reads slot 1");
  EXPECT_EXIT(reg_number(use), testing::ExitedWithCode(1),
              "RTL check: reg_number applied to use");
}
#endif

}  // namespace
