/* Tests of turning a jump to the next block into a fall-through: only
   notes and barriers may lie between the jump and the next block, however
   many of them there are. */
#include "tests/passes/cfg-cleanup-env.h"

#include <gtest/gtest.h>

namespace {

class Fallthru : public CfgEditTest {};

TEST_F(Fallthru, JumpOverNotesBecomesAFallThrough)
{
  /* b0: I, jump L1, barrier, many notes; b1 (L1): I.  The build tidies
     the fall-through. */
  insn(70);
  rtx l1 = new_code_label();
  counted_jump_to(l1);
  emit_barrier_at_end();
  for (int i = 0; i < 50; i++)
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  emit_label_at_end(l1);
  insn(71);
  build();
  EXPECT_EQ(chain(), "I L1 I");
  EXPECT_EQ(basic_block_at(0)->successors->flags, (uint32_t) edge_fallthru);
}

TEST_F(Fallthru, RealInsnBetweenKeepsTheJump)
{
  /* b0: I, jump L1, barrier; b1: I (unreached); b2 (L1): I. */
  insn(70);
  rtx l1 = new_code_label();
  counted_jump_to(l1);
  emit_barrier_at_end();
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  insn(75);
  emit_label_at_end(l1);
  insn(71);
  build();
  ASSERT_EQ(n_basic_blocks, 3);
  basic_block b0 = basic_block_at(0), b2 = basic_block_at(2);
  ASSERT_EQ(b0->successors->dest_block, b2);
  tidy_one_fallthru(b0->successors, b0, b2);
  EXPECT_EQ(chain(), "I J1 B I L1 I");
  EXPECT_EQ(b0->successors->flags, 0u);
}

}  // namespace
