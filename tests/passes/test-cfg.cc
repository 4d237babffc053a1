/* Tests of the block and edge records: edge creation with and without
   the cache, removal and recycling, retargeting, unlisting blocks (at
   once and deferred), aux areas and the edge summary. */
#include "tests/passes/cfg-test-env.h"
#include "tests/test-helpers.h"

namespace {

// Exercises the block and edge records directly, without needing real insns. Each test gets blocks
// from make_blocks, links them with add_cfg_edge, and then checks both views of an edge: its place
// in the source's successor list and in the destination's predecessor list. Edge count, block
// count and block indexes are shared state that every operation has to leave exact, except while
// block numbering is deferred. Internal errors end the process, so they are tested in child
// processes.
class Cfg : public CfgTest {};

// A null result means that no edge was made, not that the call failed: the flags were merged into
// the existing edge. Code that needs the edge must look it up.
TEST_F(Cfg, DuplicateEdgesMergeFlags)
{
  auto b = make_blocks(2);
  edge e = add_cfg_edge(b[0], b[1], edge_fallthru);
  ASSERT_TRUE(e);
  EXPECT_EQ(add_cfg_edge(b[0], b[1], edge_abnormal), nullptr);
  EXPECT_EQ(e->flags, (uint32_t) (edge_fallthru | edge_abnormal));
  EXPECT_EQ(add_cfg_edge(b[0], b[1], 0), nullptr);
  EXPECT_EQ(e->flags, (uint32_t) (edge_fallthru | edge_abnormal));
  EXPECT_EQ(cfg_edge_count, 1);
  EXPECT_EQ(b[0]->successors, e);
  EXPECT_EQ(b[1]->predecessors, e);
}

// Edges appear in the lists in reverse order of creation, so block 0's newest edge, e2, comes
// before e1.
TEST_F(Cfg, NewEdgesGoToTheHeadOfBothLists)
{
  auto b = make_blocks(3);
  edge e1 = add_cfg_edge(b[0], b[1], 0);
  edge e2 = add_cfg_edge(b[0], b[2], 0);
  edge e3 = add_cfg_edge(b[2], b[1], 0);
  EXPECT_EQ(b[0]->successors, e2);
  EXPECT_EQ(e2->next_succ, e1);
  EXPECT_EQ(b[1]->predecessors, e3);
  EXPECT_EQ(e3->next_pred, e1);
}

TEST_F(Cfg, TheCache)
{
  auto b = make_blocks(2);
  // There is one row for each source block and one bit for each destination, so the edge from
  // block 0 to block 1 is bit 1 of row 0.
  bitvec **cache = bitvec_create_vector(2, 2);
  bitvec_vector_fill_zero(cache, 2);
  edge e = add_cfg_edge(b[0], b[1], edge_fallthru);
  /* Bit clear: a second edge is made although one exists. */
  edge twin = add_edge_cached(cache, b[0], b[1], 0);
  EXPECT_TRUE(twin && twin != e);
  EXPECT_TRUE(bitvec_bit_p(cache[0], 1));
  /* Bit set: flags 0 return at once; other flags merge into the first
     edge on the list, the twin. */
  EXPECT_EQ(add_edge_cached(cache, b[0], b[1], 0), nullptr);
  EXPECT_EQ(add_edge_cached(cache, b[0], b[1], edge_eh), nullptr);
  EXPECT_EQ(twin->flags, (uint32_t) edge_eh);
  /* Entry and exit edges are never cached. */
  ASSERT_TRUE(add_edge_cached(cache, entry_block, b[0], 0));
  // The repeat is found although no bit was recorded, so edges at the entry block are still
  // checked for duplicates.
  EXPECT_EQ(add_edge_cached(cache, entry_block, b[0], 0), nullptr);
  ASSERT_TRUE(add_edge_cached(cache, b[1], exit_block, 0));
  EXPECT_FALSE(bitvec_bit_p(cache[1], 0) || bitvec_bit_p(cache[1], 1));
  free(cache);
}

TEST_F(Cfg, RemovedEdgesAreRecycled)
{
  auto b = make_blocks(2);
  edge e = add_cfg_edge(b[0], b[1], edge_fallthru);
  e->branch_probability = 5000;
  e->count = 7;
  remove_edge(e);
  EXPECT_EQ(cfg_edge_count, 0);
  EXPECT_EQ(b[0]->successors, nullptr);
  EXPECT_EQ(b[1]->predecessors, nullptr);
  EXPECT_EQ(e->flags, 0u);
  EXPECT_EQ(e->source_block, nullptr);
  EXPECT_EQ(e->count, 0);
  // The removed record comes back for the next edge, so a pointer kept across remove_edge may come
  // to describe another edge. Its old probability of 5000 must not show through.
  edge again = add_cfg_edge(b[1], b[0], 0);
  EXPECT_EQ(again, e);
  EXPECT_EQ(again->branch_probability, 0);
}

TEST_F(Cfg, RemovingAnEdgeNotListedIsAnInternalError)
{
  auto b = make_blocks(2);
  edge e = add_cfg_edge(b[0], b[1], 0);
  // The successor list is broken by hand, so the edge is still on block 1's list but cannot be
  // found on block 0's.
  b[0]->successors = nullptr;
  EXPECT_EXIT(remove_edge(e), testing::ExitedWithCode(1), "remove_edge");
}

TEST_F(Cfg, Retargeting)
{
  auto b = make_blocks(3);
  edge e = add_cfg_edge(b[0], b[1], edge_fallthru);
  edge other = add_cfg_edge(b[0], b[2], 0);
  e->branch_probability = 3000, e->count = 3;
  other->branch_probability = 7000, other->count = 7;
  // Block 0 already has an edge to block 2, so e is folded into it: 3000 + 7000 = 10000, 3 + 7 =
  // 10, and the flags are joined. The caller must go on with the returned edge, as e is gone.
  EXPECT_EQ(retarget_edge_destination_merging(e, b[2]), other);
  EXPECT_EQ(other->branch_probability, 10000);
  EXPECT_EQ(other->count, 10);
  EXPECT_EQ(other->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(cfg_edge_count, 1);
  EXPECT_EQ(b[1]->predecessors, nullptr);
  // No edge from block 0 to block 1 is left to merge with, so the same record is moved and
  // returned.
  EXPECT_EQ(retarget_edge_destination_merging(other, b[1]), other);
  EXPECT_EQ(b[1]->predecessors, other);
  EXPECT_EQ(b[2]->predecessors, nullptr);
  retarget_edge_source(other, b[2]);
  EXPECT_EQ(b[0]->successors, nullptr);
  EXPECT_EQ(b[2]->successors, other);
  EXPECT_EQ(other->source_block, b[2]);
}

TEST_F(Cfg, UnlistingABlock)
{
  auto b = make_blocks(5);
  unlist_block(b[2]);
  EXPECT_EQ(n_basic_blocks, 4);
  const int old[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(basic_block_at(i), b[old[i]]);
    EXPECT_EQ(b[old[i]]->index, i);
  }
  // An unlisted block carries an index that no listed block can have, and its record is the next
  // one handed out.
  EXPECT_EQ(b[2]->index, -3);
  EXPECT_EQ(new_block_record(), b[2]);
}

/* Deferred: blocks unlisted after the gap widen it; basic_block_at and
   block_number give the numbering the immediate unlisting would have
   given, at every step, and settling makes the indexes exact. */
TEST_F(Cfg, DeferredUnlisting)
{
  auto b = make_blocks(8);
  defer_block_numbering(true);
  // Blocks 2 and 3 are neighbours, so they form one gap of two. Blocks behind it keep their old
  // index for now, and so callers must use block_number instead of the index field.
  unlist_block(b[2]);
  unlist_block(b[3]);
  EXPECT_EQ(block_gap_size, 2);
  EXPECT_EQ(b[1]->index, 1);
  const int after_two[] = {0, 1, 4, 5, 6, 7};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(basic_block_at(i), b[after_two[i]]);
    EXPECT_EQ(block_number(b[after_two[i]]), i);
  }
  /* The gap moves past block 3 (b[5]); a block after it widens it. */
  number_blocks_through(3);
  EXPECT_EQ(b[4]->index, 2);
  EXPECT_EQ(b[5]->index, 3);
  // The gap now lies right after b[5], so b[6] touches it and widens it from 2 to 3.
  unlist_block(b[6]);
  EXPECT_EQ(block_gap_size, 3);
  /* One elsewhere closes the gap first. */
  unlist_block(b[0]);
  EXPECT_EQ(block_gap_size, 1);
  EXPECT_EQ(n_basic_blocks, 4);
  defer_block_numbering(false);
  EXPECT_EQ(block_gap_size, 0);
  const int kept[] = {1, 4, 5, 7};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(basic_block_at(i), b[kept[i]]);
    EXPECT_EQ(b[kept[i]]->index, i);
  }
  /* Not deferred: unlisting renumbers at once again. */
  unlist_block(b[4]);
  // The list was 1, 4, 5, 7. Without b[4] it is 1, 5, 7, and so b[7] gets index 2.
  EXPECT_EQ(b[7]->index, 2);
}

TEST_F(Cfg, ClearEdges)
{
  auto b = make_blocks(2);
  add_cfg_edge(entry_block, b[0], edge_fallthru);
  add_cfg_edge(b[0], b[1], 0);
  add_cfg_edge(b[1], exit_block, edge_fallthru);
  clear_edges();
  EXPECT_EQ(cfg_edge_count, 0);
  EXPECT_EQ(entry_block->successors, nullptr);
  EXPECT_EQ(exit_block->predecessors, nullptr);
  EXPECT_EQ(b[1]->predecessors, nullptr);
}

TEST_F(Cfg, AuxAreas)
{
  auto b = make_blocks(2);
  // Size 0 attaches nothing, which leaves room for giving single blocks an area of their own size.
  alloc_aux_for_blocks(0);
  EXPECT_EQ(b[0]->aux, nullptr);
  alloc_aux_for_block(b[1], 16);
  EXPECT_NE(b[1]->aux, nullptr);
  free_aux_for_blocks();
  EXPECT_EQ(b[1]->aux, nullptr);
  alloc_aux_for_blocks(8);
  EXPECT_NE(entry_block->aux, nullptr);
  EXPECT_NE(exit_block->aux, nullptr);
  // Areas handed out for all blocks start zeroed, and the entry and exit blocks get one as well.
  EXPECT_EQ(*(int64_t *) b[0]->aux, 0);
  free_aux_for_blocks();

  edge e = add_cfg_edge(entry_block, b[0], edge_fallthru);
  edge f = add_cfg_edge(b[0], b[1], 0);
  alloc_aux_for_edges(4);
  EXPECT_NE(e->aux, nullptr);
  EXPECT_NE(f->aux, nullptr);
  free_aux_for_edges();
  EXPECT_EQ(f->aux, nullptr);
  // The areas were already released above, so a second release without an allocation is an
  // internal error.
  EXPECT_EXIT(free_aux_for_edges(), testing::ExitedWithCode(1), "free_aux_for_edges");
}

TEST_F(Cfg, EdgeSummary)
{
  auto b = make_blocks(3);
  struct {
    basic_block src, dst;
    uint32_t flags;
    int probability;
    int64_t count;
    // Side 0 names the edge's source block and side 1 its destination.
    int side;
    const char *text;
  } const cases[] = {
      {entry_block, b[0], 0, 0, 0, 0, " ENTRY"},
      {b[2], exit_block, 0, 0, 0, 1, " EXIT"},
      {b[0], b[1], 3, 0, 0, 1, " 1 (fallthru,ab)"},
      {b[0], b[1], 64, 0, 0, 0, " 0 (6)"},
      {b[1], b[2], 0, 5000, 12, 1, " 2 [50.0%]  count:12"},
      {b[1], b[2], 48, 1, 0, 0, " 1 [0.0%]  (fake,dfs_back)"},
  };
  for (const auto &c : cases) {
    edge e = add_cfg_edge(c.src, c.dst, c.flags);
    e->branch_probability = c.probability;
    e->count = c.count;
    EXPECT_EQ(stream_text([&](FILE *f) { write_edge_summary(f, e, c.side); }), c.text);
    // Some cases repeat the same pair of blocks. With the edge still listed, the next add_cfg_edge
    // would return null.
    remove_edge(e);
  }
}

}  // namespace
