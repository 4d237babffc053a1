/* Tests of the block edits on the insn chain and of the insn-to-block
   map that the emitters keep current. */
#include "tests/passes/cfg-test-env.h"

namespace {

/* a; jump L1; barrier; L1: b; c -- two blocks, 0 ending in the jump. */
class CfgEdit : public CfgTest {
protected:
  // The insns in chain order, apart from l1, which stands after the barrier. The barrier belongs
  // to neither block, while l1 opens b1 and is the jump's target.
  rtx a, j, barrier, l1, b, c;
  basic_block b0, b1;
  void SetUp() override
  {
    CfgTest::SetUp();
    a = insn(70);
    l1 = new_code_label();
    j = jump_to(l1);
    barrier = emit_barrier_at_end();
    emit_label_at_end(l1);
    b = insn(71);
    c = insn(72);
    // The use by j is counted by hand. Deleting j later takes it from 1 to 0.
    label_use_count(l1) = 1;
    b0 = insert_new_block(0, a, j);
    b1 = insert_new_block(1, l1, c);
    // The map is filled from the ranges of the installed blocks, so it has to follow both
    // insert_new_block calls. The limit covers the uids made so far.
    map_insns_to_blocks(insn_uid_limit());
    add_cfg_edge(entry_block, b0, edge_fallthru);
    add_cfg_edge(b0, b1, 0);
    add_cfg_edge(b1, exit_block, edge_fallthru);
  }
  static bool block_note_p(rtx x)
  {
    return x->code == NOTE && note_kind(x) == NOTE_INSN_BASIC_BLOCK;
  }
};

// A block's note goes first if there is no label, and directly after the label if there is one.
TEST_F(CfgEdit, InstalledBlocksAndTheirNotes)
{
  EXPECT_EQ(n_basic_blocks, 2);
  EXPECT_TRUE(block_note_p(b0->first_insn));
  EXPECT_EQ(insn_next(b0->first_insn), a);
  EXPECT_EQ(b0->last_insn, j);
  EXPECT_EQ(b1->first_insn, l1);
  EXPECT_TRUE(block_note_p(insn_next(l1)));
  EXPECT_EQ(b1->last_insn, c);
  EXPECT_EQ(block_for_insn(a), b0);
  EXPECT_EQ(block_for_insn(j), b0);
  EXPECT_EQ(block_for_insn(barrier), nullptr);
  EXPECT_EQ(block_for_insn(c), b1);
}

// Emitting after a block's last insn must move the block's end, and deleting that insn must move
// it back. Emitting in the middle leaves both ends alone.
TEST_F(CfgEdit, EmittersKeepTheMapCurrent)
{
  rtx d = emit_insn_following(set(reg(DImode, 73), cint(2)), c);
  EXPECT_EQ(b1->last_insn, d);
  EXPECT_EQ(block_for_insn(d), b1);
  rtx e = emit_insn_preceding(set(reg(DImode, 74), cint(3)), b);
  EXPECT_EQ(block_for_insn(e), b1);
  EXPECT_EQ(b1->first_insn, l1);
  delete_insn(d);
  EXPECT_EQ(b1->last_insn, c);
}

TEST_F(CfgEdit, DeletingAJumpDropsALabelUse)
{
  // The return value is the insn after the deleted one, which lets a caller go on walking the
  // chain.
  EXPECT_EQ(delete_insn(j), barrier);
  EXPECT_EQ(label_use_count(l1), 0);
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_EQ(b0->last_insn, a);
  // Deleting twice ends the process with status 1. The check runs in a child process, so the
  // fixture's state is not harmed.
  EXPECT_EXIT(delete_insn(j), testing::ExitedWithCode(1), "delete_insn");
}

// The range runs from the loop note through b. The loop note survives inside it and is then linked
// straight to c.
TEST_F(CfgEdit, RangesKeepProtectedNotes)
{
  rtx loop = emit_note_preceding(NOTE_INSN_LOOP_BEG, b);
  rtx deleted = emit_note_preceding(NOTE_INSN_DELETED, b);
  delete_insn_range(loop, b);
  EXPECT_FALSE(insn_deleted_p(loop));
  EXPECT_TRUE(insn_deleted_p(deleted));
  EXPECT_TRUE(insn_deleted_p(b));
  EXPECT_EQ(insn_next(loop), c);
}

TEST_F(CfgEdit, SplittingAndJoining)
{
  b1->count = 40;
  b1->frequency = 500;
  b1->loop_depth = 2;
  // Kept to show that the old outgoing edge is moved and not remade: its source becomes b2 after
  // the split and b1 again after the join.
  edge to_exit = b1->successors;
  edge e = split_block_after(b1, b);
  ASSERT_TRUE(e);
  EXPECT_EQ(n_basic_blocks, 3);
  basic_block b2 = basic_block_at(2);
  EXPECT_EQ(e->source_block, b1);
  EXPECT_EQ(e->dest_block, b2);
  EXPECT_EQ(e->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(e->branch_probability, 10000);
  EXPECT_EQ(e->count, 40);
  EXPECT_EQ(b1->last_insn, b);
  EXPECT_TRUE(block_note_p(b2->first_insn));
  EXPECT_EQ(insn_next(b2->first_insn), c);
  EXPECT_EQ(b2->last_insn, c);
  EXPECT_EQ(b2->count, 40);
  EXPECT_EQ(b2->loop_depth, 2);
  EXPECT_EQ(to_exit->source_block, b2);
  EXPECT_EQ(block_for_insn(c), b2);
  // Nothing follows c in its block, so there is no second half to make and no edge to return.
  EXPECT_EQ(split_block_after(b2, c), nullptr);

  join_adjacent_blocks_in_place(b1, b2);
  EXPECT_EQ(n_basic_blocks, 2);
  EXPECT_EQ(b1->last_insn, c);
  EXPECT_EQ(insn_next(b), c);
  EXPECT_EQ(block_for_insn(c), b1);
  EXPECT_EQ(b1->successors, to_exit);
  EXPECT_EQ(to_exit->source_block, b1);
  // The edge made by the split is gone again, leaving the three from SetUp.
  EXPECT_EQ(cfg_edge_count, 3);
}

TEST_F(CfgEdit, JoiningAcrossAJumpAndALabel)
{
  // The label is deleted by the join, so its use is cleared first. The jump, the barrier and the
  // label all lie between a and b and must go for b0 to run straight on.
  label_use_count(l1) = 0;
  join_adjacent_blocks_in_place(b0, b1);
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_TRUE(insn_deleted_p(barrier));
  EXPECT_TRUE(insn_deleted_p(l1));
  EXPECT_EQ(insn_next(a), b);
  EXPECT_EQ(b0->last_insn, c);
  EXPECT_EQ(b0->successors->dest_block, exit_block);
  EXPECT_EQ(exit_block->predecessors->source_block, b0);
}

// Both edges of b0 go with it, so of three edges only the one to the exit is left, and b1 is
// renumbered to 0.
TEST_F(CfgEdit, DeletingABlock)
{
  delete_block_and_insns(b0);
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(basic_block_at(0), b1);
  EXPECT_EQ(b1->index, 0);
  EXPECT_TRUE(insn_deleted_p(a));
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_TRUE(insn_deleted_p(barrier));
  EXPECT_EQ(current_first_insn(), l1);
  EXPECT_EQ(b1->predecessors, nullptr);
  EXPECT_EQ(entry_block->successors, nullptr);
  EXPECT_EQ(cfg_edge_count, 1);
}

TEST_F(CfgEdit, RecordsAreReusedThroughTheirNotes)
{
  rtx note = insn_next(l1);
  // A null aux marks a record as free for reuse in this build. Installing sets aux to the block
  // itself, so the second call with the same note has to make a new record.
  b0->aux = b1->aux = nullptr;
  EXPECT_EQ(install_block(1, l1, c, note), b1);
  EXPECT_EQ(b1->aux, b1);
  /* Installed in this build: not reused again. */
  basic_block fresh = install_block(1, l1, c, note);
  EXPECT_NE(fresh, b1);
}

TEST_F(CfgEdit, HeadLabels)
{
  EXPECT_EQ(block_head_label(b1), l1);
  // b0 starts without a label, so one is made and becomes both the head of the block and the start
  // of the chain.
  rtx made = block_head_label(b0);
  EXPECT_EQ(made->code, CODE_LABEL);
  EXPECT_EQ(b0->first_insn, made);
  EXPECT_EQ(current_first_insn(), made);
  EXPECT_EQ(block_for_insn(made), b0);
  EXPECT_EQ(block_head_label(exit_block), nullptr);
}

// Each obstacle is set up alone and undone before the next, so every refusal has a single cause.
TEST_F(CfgEdit, RemovableLabels)
{
  EXPECT_TRUE(removable_label_p(l1));
  forced_labels = new_expr_list_node((reg_note_kind) 0, l1, nullptr);
  EXPECT_FALSE(removable_label_p(l1));
  forced_labels = nullptr;
  referenced_label_list = new_expr_list_node((reg_note_kind) 0, l1, nullptr);
  EXPECT_FALSE(removable_label_p(l1));
  referenced_label_list = nullptr;
  l1->in_struct = 1;
  EXPECT_FALSE(removable_label_p(l1));
}

}  // namespace
