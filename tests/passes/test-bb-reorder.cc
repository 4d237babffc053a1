/* Tests of block reordering in layout mode: the likely successor is laid
   out next, the jump is inverted to fall into it, the block falling into
   the exit block ends the layout, and the chain is rebuilt soundly. */
#include "tests/passes/cfg-cleanup-env.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class Reorder : public CfgEditTest {
protected:
  /* b0: I, cjump L1 with probability P; b1: I, jump L2; b2 (L1): I; b3
     (L2): I, falls into the exit block. */
  rtx build_chain(int probability)
  {
    insn(70);
    rtx l1 = new_code_label(), l2 = new_code_label();
    rtx j = cond_jump_to(l1);
    insn_reg_notes(j) = new_expr_list_node(REG_BR_PROB, cint(probability), nullptr);
    insn(71);
    counted_jump_to(l2);
    emit_barrier_at_end();
    emit_label_at_end(l1);
    insn(72);
    emit_label_at_end(l2);
    insn(73);
    build();
    reset_block_aux_pointers();
    basic_block b0 = basic_block_at(0);
    successor_to(b0, basic_block_at(2))->branch_probability = probability;
    successor_to(b0, basic_block_at(1))->branch_probability = 10000 - probability;
    return j;
  }
  static int br_prob(rtx jump)
  {
    return (int) const_int_value(list_value(lookup_insn_note(jump, REG_BR_PROB, nullptr)));
  }
};

TEST_F(Reorder, LikelyTargetFollowsAndTheJumpIsInverted)
{
  rtx j = build_chain(9000);
  ASSERT_EQ(chain(), "I C1 I J2 B L1 I L2 I");
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1), b2 = basic_block_at(2),
              b3 = basic_block_at(3);
  std::string text = traced([] { reorder_blocks_pass(); });
  /* Layout 0 2 3 1, then the exit fall-through block 3 goes last. */
  EXPECT_NE(text.find("Reordering block 2 after 0\nReordering block 1 after 3\n"),
            std::string::npos) << text;
  EXPECT_NE(text.find("Emitting label for block 1\nReordered sequence:\n"
                      " 0 bb 0 freq 0\n 1 bb 2 freq 0\n 2 bb 1 freq 0\n 3 bb 3 freq 0\n"),
            std::string::npos) << text;
  EXPECT_EQ(chain(), "I C3 L1 I J2 B L3 I J2 B L2 I");
  EXPECT_EQ(br_prob(j), 1000);
  EXPECT_EQ(basic_block_at(0), b0);
  EXPECT_EQ(basic_block_at(1), b2);
  EXPECT_EQ(basic_block_at(2), b1);
  EXPECT_EQ(basic_block_at(3), b3);
  EXPECT_EQ(b2->index, 1);
  EXPECT_EQ(successor_to(b0, b2)->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(successor_to(b0, b1)->flags, 0u);
  EXPECT_EQ(b0->aux, nullptr);
  verify_insn_chain();
  verify_flow_info();
}

TEST_F(Reorder, EvenOddsKeepTheFallThrough)
{
  /* 5000 is not above 5000: block 1 stays next.  Block 3 is placed after
     block 1 (its jump target), but as the exit fall-through it goes last
     again, so the order is the old one. */
  rtx j = build_chain(5000);
  std::string text = traced([] { reorder_blocks_pass(); });
  EXPECT_EQ(text.find("Reordering block 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Reordered sequence:\n 0 bb 0 freq 0\n 1 bb 1 freq 0\n"
                      " 2 bb 2 freq 0\n 3 bb 3 freq 0\n"),
            std::string::npos) << text;
  EXPECT_EQ(chain(), "I C1 I J2 B L1 I L2 I");
  EXPECT_EQ(br_prob(j), 5000);
  verify_insn_chain();
  verify_flow_info();
}

TEST_F(Reorder, SingleBlockIsLeftAlone)
{
  insn(70);
  insn(71);
  build();
  reset_block_aux_pointers();
  std::string text = traced([] { reorder_blocks_pass(); });
  EXPECT_EQ(text, "");
  EXPECT_EQ(chain(), "I I");
}

}  // namespace
