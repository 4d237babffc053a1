/* Tests of redirecting edges with their jumps, forcing fall-throughs into
   jumps, splitting edges and committing insns queued on edges. */
#include "tests/passes/cfg-cleanup-env.h"

namespace {

// Checks that each edge operation keeps three things in step: the edge records, the jumps and
// labels in the insn chain, and the block numbering. A test builds a chain, picks an edge by its
// two ends, applies one operation, and then compares the edge's fields and the printed chain with
// what is expected. Many tests finish with verify_flow_info, which needs label uses and edges to
// agree, so some fixtures add uses by hand to keep a label alive.
class CfgEdge : public CfgEditTest {
protected:
  /* Block 0 ends in a conditional jump to L1 and falls into block 1, which
     falls into block 2 at L1. */
  rtx diamond_top(rtx *l1)
  {
    insn(70);
    *l1 = new_code_label();
    rtx j = cond_jump_to(*l1);
    insn(71);
    emit_label_at_end(*l1);
    insn(72);
    build();
    return j;
  }
};

// Once both edges would lead to block 1 the condition no longer matters. The jump is deleted and a
// single fall-through edge with the full probability of 10000 is left.
TEST_F(CfgEdge, TakenEdgeToTheFollowingBlockRemovesTheJump)
{
  /* Block 0: cjump L1, falls into block 1; L1 starts block 2.  The taken
     edge goes to block 1 too, which follows: the jump goes. */
  rtx l1;
  rtx j = diamond_top(&l1);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1), b2 = basic_block_at(2);
  edge taken = successor_to(b0, b2);
  ASSERT_TRUE(taken);
  std::string text = traced([&] { EXPECT_TRUE(redirect_edge_and_branch(taken, b1)); });
  // The text is built from the jump's uid, as uids depend on how many insns were made before.
  EXPECT_EQ(text, "Removing jump " + uid(j) + ".\n");
  EXPECT_TRUE(insn_deleted_p(j));
  ASSERT_EQ(successor_count(b0), 1);
  EXPECT_EQ(b0->successors->dest_block, b1);
  EXPECT_EQ(b0->successors->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(b0->successors->branch_probability, 10000);
  EXPECT_EQ(chain(), "I I L1 I");
  verify_flow_info();
}

TEST_F(CfgEdge, FallThroughToAFarTargetBecomesAPlainJump)
{
  /* The fall-through of block 0 is redirected to L1's block, which the
     taken edge already reaches: a plain jump and a barrier replace the
     conditional jump. */
  rtx l1;
  rtx j = diamond_top(&l1);
  basic_block b0 = basic_block_at(0), b2 = basic_block_at(2);
  edge fall = successor_to(b0, basic_block_at(1));
  std::string text = traced([&] { EXPECT_TRUE(redirect_edge_and_branch(fall, b2)); });
  rtx jump = b0->last_insn;
  EXPECT_EQ(text, "Replacing insn " + uid(j) + " by jump " + uid(jump) + "\n");
  // The replacement is a new insn at the end of block 0, which is why it is fetched from last_insn
  // after the call instead of reusing j.
  EXPECT_TRUE(unconditional_label_jump_p(jump));
  EXPECT_EQ(chain(), "I J1 B I L1 I");
  ASSERT_EQ(successor_count(b0), 1);
  EXPECT_EQ(b0->successors->dest_block, b2);
  EXPECT_EQ(b0->successors->flags, 0u);
  // The conditional jump's use of L1 is dropped and the plain jump's is added, so the count ends
  // at 1.
  EXPECT_EQ(label_use_count(l1), 1);
}

TEST_F(CfgEdge, EhAndAbnormalCallEdgesAreRefused)
{
  rtx l1;
  diamond_top(&l1);
  basic_block b0 = basic_block_at(0);
  edge taken = successor_to(b0, basic_block_at(2));
  std::string before = chain();
  // One flag is set at a time and cleared again, so each refusal is due to that flag alone. The
  // chain and the two edges must come through untouched.
  for (uint32_t flag : {(uint32_t) edge_eh, (uint32_t) edge_abnormal_call}) {
    taken->flags |= flag;
    EXPECT_FALSE(redirect_edge_and_branch(taken, basic_block_at(1)));
    taken->flags &= ~flag;
  }
  EXPECT_EQ(chain(), before);
  EXPECT_EQ(successor_count(b0), 2);
}

TEST_F(CfgEdge, PlainJumpIsRetargeted)
{
  /* Block 0 jumps to L2 (block 2); it is sent to L3 (block 3), which does
     not follow it. */
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label();
  insn(70);
  rtx j = counted_jump_to(l2);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  emit_label_at_end(l3);
  insn(73);
  // L1 has no jump to it and L3 none yet, so each gets a use by hand. L3 therefore ends at 1 + 1 =
  // 2 after the redirection, while L2 falls from 1 to 0.
  label_use_count(l1)++;
  label_use_count(l3)++;
  build();
  basic_block b0 = basic_block_at(0), b3 = basic_block_at(3);
  std::string text = traced([&] { EXPECT_TRUE(redirect_edge_and_branch(b0->successors, b3)); });
  EXPECT_EQ(text, "Redirecting jump " + uid(j) + " from 2 to 3.\n");
  EXPECT_EQ(jump_label(j), l3);
  EXPECT_EQ(label_use_count(l2), 0);
  EXPECT_EQ(label_use_count(l3), 2);
  EXPECT_EQ(b0->successors->dest_block, b3);
  EXPECT_EQ(b0->successors->flags, 0u);
  /* Already there: nothing to do. */
  EXPECT_FALSE(redirect_edge_and_branch(b0->successors, b3));
  verify_flow_info();
}

// Table entries 0 and 2 both name L1, yet they share one edge. Redirecting that edge has to change
// both entries and leave entry 1 alone.
TEST_F(CfgEdge, TableJumpElementsAreRedirected)
{
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label();
  rtx table = table_jump(rtx_vector_from_args(3, label_ref(l1), label_ref(l2), label_ref(l1)));
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  emit_label_at_end(l3);
  insn(73);
  label_use_count(l1) = 2;
  label_use_count(l2) = 1;
  label_use_count(l3) = 1;
  build();
  basic_block b1 = basic_block_at(1), b3 = basic_block_at(3);
  ASSERT_EQ(b1->first_insn, l1);
  edge to_l1 = successor_to(basic_block_at(0), b1);
  ASSERT_TRUE(to_l1);
  // Read after the build and compared as a difference, so the check does not depend on uses the
  // build itself may add or drop.
  int uses = label_use_count(l1);
  // The exit block has no head label that a table entry could name, so the request is refused. The
  // same edge is then still usable for the next call.
  EXPECT_FALSE(redirect_edge_and_branch(to_l1, exit_block));
  std::string text = traced([&] { EXPECT_TRUE(redirect_edge_and_branch(to_l1, b3)); });
  EXPECT_EQ(text, "Edge 0->1 redirected to 3\n");
  rtx vec = insn_pattern(table);
  EXPECT_EQ(label_ref_label(rtx_vec_elt(vec, 0, 0)), l3);
  EXPECT_EQ(label_ref_label(rtx_vec_elt(vec, 0, 1)), l2);
  EXPECT_EQ(label_ref_label(rtx_vec_elt(vec, 0, 2)), l3);
  // The entry is a new reference to L3 and must keep the mode of the table's elements.
  EXPECT_EQ(rtx_vec_elt(vec, 0, 0)->mode, DImode);
  EXPECT_EQ(label_use_count(l1), uses - 2);
  EXPECT_EQ(to_l1->dest_block, b3);
  EXPECT_EQ(successor_to(basic_block_at(0), b1), nullptr);
}

// The entry block has no insns to end in a jump, so forcing its edge needs a real block in front
// of the old block 0 to hold the jump.
TEST_F(CfgEdge, ForcingTheEntryFallThroughMakesANewBlockZero)
{
  rtx l1 = new_code_label();
  insn(70);
  emit_label_at_end(l1);
  insn(71);
  build();
  label_use_count(l1)++;
  basic_block old0 = basic_block_at(0), old1 = basic_block_at(1);
  edge e = entry_block->successors;
  basic_block made = force_nonfallthru_and_redirect(e, old1);
  // The result is null although a block was added. The new block is found as basic_block_at(0),
  // and the old blocks move up by one.
  EXPECT_EQ(made, nullptr);
  ASSERT_EQ(n_basic_blocks, 3);
  basic_block b0 = basic_block_at(0);
  EXPECT_EQ(old0->index, 1);
  EXPECT_EQ(old1->index, 2);
  EXPECT_EQ(entry_block->successors->dest_block, b0);
  EXPECT_EQ(entry_block->successors->flags, (uint32_t) edge_fallthru);
  ASSERT_EQ(successor_count(b0), 1);
  EXPECT_EQ(b0->successors->dest_block, old1);
  EXPECT_EQ(b0->successors->flags, 0u);
  EXPECT_TRUE(unconditional_label_jump_p(b0->last_insn));
  EXPECT_EQ(chain(), "J1 B I L1 I");
}

// Block 0 already ends in a conditional jump and cannot hold a second one, so the jump gets its
// own block on the fall-through path.
TEST_F(CfgEdge, ForcingAConditionalFallThroughMakesAJumpBlock)
{
  rtx l1;
  diamond_top(&l1);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  b0->frequency = 1000;
  edge fall = successor_to(b0, b1);
  fall->branch_probability = 4000;
  fall->count = 40;
  basic_block jb = make_fallthru_explicit(fall);
  ASSERT_NE(jb, nullptr);
  EXPECT_EQ(jb->index, 1);
  EXPECT_EQ(b1->index, 2);
  // The new block's frequency is the share of block 0 that falls through: 1000 * 4000 / 10000 =
  // 400. Its count is the edge's own, 40.
  EXPECT_EQ(jb->frequency, 400);
  EXPECT_EQ(jb->count, 40);
  edge into = successor_to(b0, jb);
  ASSERT_TRUE(into);
  EXPECT_EQ(into->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(into->branch_probability, 4000);
  ASSERT_EQ(successor_count(jb), 1);
  // The original edge record now leaves the jump block, so a caller's pointer to it stays valid
  // but has a new source. A fresh edge with the old probability of 4000 joins block 0 to the jump
  // block.
  EXPECT_EQ(jb->successors, fall);
  EXPECT_EQ(fall->flags, 0u);
  EXPECT_EQ(fall->branch_probability, 10000);
  /* Block 1 got a label for the new jump. */
  EXPECT_EQ(chain(), "I C1 J2 B L2 I L1 I");
  verify_flow_info();
}

TEST_F(CfgEdge, SplittingAJumpEdgeMakesTheOtherFallThroughExplicit)
{
  /* Block 0 jumps to L2 past block 1, which falls into L2's block 2. */
  rtx l1 = new_code_label(), l2 = new_code_label();
  insn(70);
  cond_jump_to(l2);
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  build();
  // No jump names L1, so a use is added by hand to account for the label that starts block 1.
  label_use_count(l1)++;
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1), b2 = basic_block_at(2);
  edge jump_edge = successor_to(b0, b2);
  basic_block made = split_edge(jump_edge);
  ASSERT_EQ(n_basic_blocks, 4);
  EXPECT_EQ(made->index, 2);
  EXPECT_EQ(b2->index, 3);
  // The new block is placed just before block 2, where block 1 used to fall through. Block 1 must
  // now jump over it to L2, or its path would run insns meant for the split edge only.
  edge b1_out = b1->successors;
  EXPECT_EQ(b1_out->dest_block, b2);
  EXPECT_EQ(b1_out->flags, 0u);
  EXPECT_EQ(successor_to(b0, made), jump_edge);
  ASSERT_EQ(successor_count(made), 1);
  EXPECT_EQ(made->successors->dest_block, b2);
  EXPECT_EQ(made->successors->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(chain(), "I C3 L1 I J2 B L3 L2 I");
  verify_flow_info();
}

// The new block fits between the two old ones, so no jump or label is needed. It has no real insn
// yet, and the printed chain looks the same as before.
TEST_F(CfgEdge, SplittingAFallThroughEdge)
{
  rtx l1;
  diamond_top(&l1);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  edge fall = successor_to(b0, b1);
  basic_block made = split_edge(fall);
  EXPECT_EQ(made->index, 1);
  EXPECT_EQ(fall->dest_block, made);
  EXPECT_EQ(made->successors->dest_block, b1);
  EXPECT_EQ(chain(), "I C1 I L1 I");
  verify_flow_info();
}

TEST_F(CfgEdge, LoopBackEdgeTests)
{
  rtx l1 = new_code_label();
  insn(70);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label_at_end(l1);
  insn(71);
  cond_jump_to(l1);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_END);
  insn(72);
  build();
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1), b2 = basic_block_at(2);
  // The order of the arguments matters. The test holds for the entry into the loop and for the
  // loop block with itself, but not when the first block comes later, nor from block 1 to block 2
  // across the loop end note.
  EXPECT_TRUE(crosses_loop_back_p(b0, b1));
  EXPECT_TRUE(crosses_loop_back_p(b1, b1));
  EXPECT_FALSE(crosses_loop_back_p(b2, b1));
  EXPECT_FALSE(crosses_loop_back_p(b1, b2));
  /* The entry edge into the loop header splits outside the loop notes;
     the back edge splits inside them. */
  basic_block outside = split_edge(successor_to(b0, b1));
  EXPECT_EQ(outside->index, 1);
  EXPECT_EQ(chain(), "I L1 I C1 I");
  rtx after = insn_next(outside->last_insn);
  ASSERT_EQ(after->code, NOTE);
  EXPECT_EQ(note_kind(after), NOTE_INSN_LOOP_BEG);
  verify_flow_info();
}

TEST_F(CfgEdge, QueuedInsnsCommitInCallOrderAfterLabelAndNote)
{
  rtx l1;
  diamond_top(&l1);
  basic_block b0 = basic_block_at(0), b2 = basic_block_at(2);
  /* Block 2 has two predecessors: the edge from block 0 is split. */
  edge taken = successor_to(b0, b2);
  // Insns are only queued on the edge here; the chain does not change until
  // flush_pending_edge_insns runs.
  insert_insn_on_edge(set(reg(DImode, 80), cint(1)), taken);
  insert_insn_on_edge(set(reg(DImode, 81), cint(2)), taken);
  /* Block 1 has one predecessor: its insns go after its note. */
  basic_block b1 = basic_block_at(1);
  edge fall = successor_to(b0, b1);
  insert_insn_on_edge(set(reg(DImode, 82), cint(3)), fall);
  flush_pending_edge_insns();
  EXPECT_EQ(taken->pending_insns, nullptr);
  // Block 1 has no label, so its first insn is the block note and the committed insn must come
  // right after it, ahead of the insn for register 71.
  rtx first = insn_next(b1->first_insn);
  ASSERT_EQ(first->code, INSN);
  EXPECT_EQ(reg_number(set_dest(insn_pattern(first))), 82);
  ASSERT_EQ(n_basic_blocks, 4);
  basic_block made = taken->dest_block;
  EXPECT_EQ(made->index, 2);
  /* The new block sits before L1, so block 1 jumps there now. */
  EXPECT_EQ(chain(), "I C2 I I J1 B L2 I I L1 I");
  // Walking back from the end of the new block gives 81 and then 80, so the insn queued first also
  // runs first.
  rtx a = preceding_nonnote_insn(made->last_insn);
  EXPECT_EQ(reg_number(set_dest(insn_pattern(made->last_insn))), 81);
  EXPECT_EQ(reg_number(set_dest(insn_pattern(a))), 80);
  verify_flow_info();
}

TEST_F(CfgEdge, BranchProbabilityNoteFollowsTheEdge)
{
  rtx l1;
  rtx j = diamond_top(&l1);
  basic_block b0 = basic_block_at(0);
  insn_reg_notes(j) = new_expr_list_node(REG_BR_PROB, cint(3000), nullptr);
  // The edge holds the newer value. Syncing writes its 7000 over the 3000 already in the jump's
  // note.
  successor_to(b0, basic_block_at(2))->branch_probability = 7000;
  sync_branch_probability_note(b0);
  rtx note = lookup_insn_note(j, REG_BR_PROB, nullptr);
  EXPECT_EQ(const_int_value(list_value(note)), 7000);
}

}  // namespace
