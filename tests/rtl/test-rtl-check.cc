/* Tests of the insn-chain verifier and, in the checking build, of the
   accessors' checks. */
#include "tests/rtl/rtl-test-env.h"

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
