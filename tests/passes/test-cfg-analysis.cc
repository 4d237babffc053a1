/* Tests of the graph walks: retreating edges, orders, reachability, fake
   edges and edge lists, on block records linked by hand. */
#include "tests/passes/cfg-test-env.h"
#include "tests/test-helpers.h"

namespace {

// Builds small control-flow graphs by hand and checks what the graph walks report about them. Most
// tests take blocks from make_blocks, link them with add_cfg_edge, run one walk and compare flags,
// orders, edge counts or printed text; the last builds its blocks from an insn chain instead. The
// order of the add_cfg_edge calls matters, because a new edge goes to the head of its source's
// successor list and the walks follow that list.
class CfgAnalysis : public CfgTest {
protected:
  /* entry -> 0 -> 1 -> 2 -> exit, 2 -> 1 (latch), 0 -> 2 (cross edge). */
  std::vector<basic_block> loop_graph(edge *latch, edge *cross)
  {
    // The edge 0->2 must be made before 0->1, so that the walk takes 0->1 first. Walked the other
    // way, 0, 2, 1, block 2 would still be open when 1 is visited, and 1->2 would be the
    // retreating edge instead of the latch.
    auto b = make_blocks(3);
    add_cfg_edge(entry_block, b[0], edge_fallthru);
    *cross = add_cfg_edge(b[0], b[2], 0);
    add_cfg_edge(b[0], b[1], edge_fallthru);
    add_cfg_edge(b[1], b[2], edge_fallthru);
    add_cfg_edge(b[2], exit_block, 0);
    *latch = add_cfg_edge(b[2], b[1], 0);
    return b;
  }
};

TEST_F(CfgAnalysis, BackEdgesAndOrders)
{
  edge latch, cross;
  auto b = loop_graph(&latch, &cross);
  // A stale mark is planted on the cross edge, so the check below also proves that old marks are
  // cleared.
  cross->flags |= edge_dfs_back;
  EXPECT_TRUE(find_and_flag_back_edges());
  EXPECT_TRUE(latch->flags & edge_dfs_back);
  EXPECT_FALSE(cross->flags & edge_dfs_back);
  int dfs[3], rc[3], post[3];
  EXPECT_EQ(flow_depth_first_order_compute(dfs, rc), 3);
  /* Successors in list order: 0 -> 1 first (made last). */
  EXPECT_EQ(std::vector<int>(dfs, dfs + 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(std::vector<int>(rc, rc + 3), (std::vector<int>{0, 1, 2}));
  // Block 2 finishes first: its latch leads to block 1, which is still open, and its other edge
  // leaves the graph. Then 1 and 0 finish.
  compute_completion_order(post);
  EXPECT_EQ(std::vector<int>(post, post + 3), (std::vector<int>{2, 1, 0}));
}

TEST_F(CfgAnalysis, UnreachableBlocks)
{
  auto b = make_blocks(2);
  add_cfg_edge(entry_block, b[0], edge_fallthru);
  add_cfg_edge(b[0], exit_block, edge_fallthru);
  add_cfg_edge(b[1], b[0], 0);
  // Block 1 has a successor but no predecessor; the flag set by hand must be gone after the
  // marking.
  b[1]->flags = block_reachable;
  mark_reachable_blocks();
  EXPECT_TRUE(b[0]->flags & block_reachable);
  EXPECT_FALSE(b[1]->flags & block_reachable);
  // Only one of the two blocks can be reached from the entry, so the order cannot cover the graph
  // and the process exits with code 1.
  EXPECT_EXIT(flow_depth_first_order_compute(nullptr, nullptr), testing::ExitedWithCode(1),
              "flow_depth_first_order_compute");
}

TEST_F(CfgAnalysis, EndlessLoopsAndSinks)
{
  /* 0 -> exit; 1 <-> 2 loop forever; 3 has no successor. */
  auto b = make_blocks(4);
  add_cfg_edge(entry_block, b[0], edge_fallthru);
  add_cfg_edge(b[0], exit_block, 0);
  add_cfg_edge(b[0], b[1], 0);
  add_cfg_edge(b[1], b[2], 0);
  add_cfg_edge(b[2], b[1], 0);
  add_cfg_edge(b[0], b[3], 0);
  link_sink_blocks_to_exit();
  ASSERT_TRUE(b[3]->successors);
  EXPECT_EQ(b[3]->successors->flags, (uint32_t) edge_fake);
  EXPECT_EQ(b[3]->successors->branch_probability, 10000);
  // This count already includes the fake edge 3->exit. The loop adds one more, since block 1 gets
  // out through 2, and dropping both leaves before - 1.
  int before = cfg_edge_count;
  link_endless_loops_to_exit();
  EXPECT_EQ(cfg_edge_count, before + 1);
  EXPECT_EQ(b[2]->successors->dest_block, exit_block);
  EXPECT_EQ(b[2]->successors->flags, (uint32_t) edge_fake);
  drop_all_fake_edges();
  EXPECT_EQ(cfg_edge_count, before - 1);
  EXPECT_EQ(b[3]->successors, nullptr);
}

TEST_F(CfgAnalysis, EdgeLists)
{
  auto b = make_blocks(2);
  add_cfg_edge(entry_block, b[0], edge_fallthru);
  add_cfg_edge(b[0], b[1], edge_fallthru);
  add_cfg_edge(b[1], exit_block, edge_fallthru);
  edge_list *list = build_edge_list();
  EXPECT_EQ(stream_text([&](FILE *f) { write_edge_list(f, list); }),
            "Compressed edge list, 2 BBs + entry & exit, and 3 edges\n"
            " 0    - edge(entry,0)\n"
            " 1    - edge(0,1)\n"
            " 2    - edge(1,exit)\n");
  EXPECT_EQ(edge_list_index_of(list, b[0], b[1]), 1);
  EXPECT_EQ(edge_list_index_of(list, b[1], b[0]), -1);
  // Starting at edges + 1 skips the entry edge. This writer prints raw block indexes, so the exit
  // shows as -2.
  EXPECT_EQ(stream_text([&](FILE *f) { write_edge_array("exits", list->edges + 1, 2, f); }),
            "exits { 0->1 1->-2 }\n");
  discard_edge_list(list);
  discard_edge_list(nullptr);
  bitvec *set = bitvec_create(5);
  bitvec_fill_zero(set);
  bitvec_set_bit(set, 1), bitvec_set_bit(set, 4);
  EXPECT_EQ(stream_text([&](FILE *f) { write_block_set("nodes", set, f); }), "nodes { 1 4 }\n");
  EXPECT_EQ(stream_text([&](FILE *f) { write_block_set("nodes", nullptr, f); }), "");
  free(set);
}

TEST_F(CfgAnalysis, PassThroughAndFallThrough)
{
  rtx l1 = new_code_label();
  insn(70);
  rtx j = jump_to(l1);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  rtx clobber = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 0)));
  rtx l2 = label();
  insn(71);
  (void) j;
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 3);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1), b2 = basic_block_at(2);
  EXPECT_FALSE(pass_through_block_p(b0));
  EXPECT_TRUE(falls_through_to_p(b1, b2));
  EXPECT_TRUE(falls_through_to_p(b0, b1));   /* only the jump lies between */
  EXPECT_FALSE(falls_through_to_p(b0, b2));
  // With this set, the label and clobber alone no longer stop block 1 from being passed through.
  // It must return to 0 before the test ends; a failing EXPECT does not return early, so the reset
  // is still reached.
  reload_finished = 1;
  EXPECT_TRUE(pass_through_block_p(b1));
  /* The clobber of the return value keeps its block, even after reload. */
  rtx_op(insn_pattern(clobber), 0)->integrated = 1;
  EXPECT_FALSE(pass_through_block_p(b1));
  reload_finished = 0;
  EXPECT_FALSE(pass_through_block_p(entry_block));
  EXPECT_EQ(b2->first_insn, l2);
}

}  // namespace
