/* Tests of the bit-vector combinations over a small control-flow graph. */
#include "passes/passes.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

/* entry -> 0 -> {1, 2} -> 3 -> exit, and 2 -> exit. */
struct small_cfg {
  basic_block_record blocks[4] = {};
  std::vector<edge_record> edges;
  growable_array *saved = basic_block_info;

  void link(basic_block from, basic_block to, edge_record *e)
  {
    e->source = from;
    e->destination = to;
    e->next_successor = from->successors;
    from->successors = e;
    e->next_predecessor = to->predecessors;
    to->predecessors = e;
  }

  small_cfg() : edges(7)
  {
    basic_block_info = growable_array_create(4, sizeof(basic_block), "basic_block_info");
    for (int i = 0; i < 4; i++) {
      blocks[i].index = i;
      *(basic_block *) growable_array_at(basic_block_info, i) = &blocks[i];
    }
    entry_block_record.successors = exit_block_record.predecessors = nullptr;
    link(&entry_block_record, &blocks[0], &edges[0]);
    link(&blocks[0], &blocks[1], &edges[1]);
    link(&blocks[0], &blocks[2], &edges[2]);
    link(&blocks[1], &blocks[3], &edges[3]);
    link(&blocks[2], &blocks[3], &edges[4]);
    link(&blocks[3], &exit_block_record, &edges[5]);
    link(&blocks[2], &exit_block_record, &edges[6]);
  }
  ~small_cfg()
  {
    free(basic_block_info);
    basic_block_info = saved;
  }
};

TEST(Bitvec, CombinationsOverTheGraph)
{
  small_cfg cfg;
  bitvec **sets = bitvec_create_vector(4, 70);
  bitvec_vector_fill_zero(sets, 4);
  bitvec_set_bit(sets[0], 0);
  bitvec_set_bit(sets[1], 1), bitvec_set_bit(sets[1], 5);
  bitvec_set_bit(sets[2], 2), bitvec_set_bit(sets[2], 5);
  bitvec_set_bit(sets[3], 69);
  bitvec *to = bitvec_create(70);

  bitvec_intersect_preds(to, sets, 3);
  EXPECT_EQ(bitvec_lowest_bit(to), 5);
  EXPECT_EQ(bitvec_highest_bit(to), 5);
  bitvec_union_preds(to, sets, 3);
  EXPECT_EQ(bitvec_lowest_bit(to), 1);
  EXPECT_TRUE(bitvec_bit_p(to, 2));
  bitvec_intersect_succs(to, sets, 0);
  EXPECT_EQ(bitvec_lowest_bit(to), 5);
  bitvec_union_succs(to, sets, 0);
  EXPECT_EQ(bitvec_highest_bit(to), 5);
  /* Block 2's exit edge is left out: its successors are just block 3. */
  bitvec_intersect_succs(to, sets, 2);
  EXPECT_EQ(bitvec_lowest_bit(to), 69);

  /* Only the entry before block 0: all ones within the count. */
  bitvec_intersect_preds(to, sets, 0);
  EXPECT_EQ(to->words[0], ~(uint64_t) 0);
  EXPECT_EQ(to->words[1], (uint64_t) 0x3f);
  bitvec_union_preds(to, sets, 0);
  EXPECT_EQ(bitvec_lowest_bit(to), -1);
  /* Only the exit after block 3. */
  bitvec_intersect_succs(to, sets, 3);
  EXPECT_EQ(bitvec_highest_bit(to), 69);
  EXPECT_EQ(bitvec_lowest_bit(to), 0);
  bitvec_union_succs(to, sets, 3);
  EXPECT_EQ(bitvec_lowest_bit(to), -1);

  bitvec_vector_fill_ones(sets, 4);
  EXPECT_EQ(sets[3]->words[1], (uint64_t) 0x3f);
  free(to);
  free(sets);
}

}  // namespace
