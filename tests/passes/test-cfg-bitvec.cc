/* Tests of the bit-vector combinations over a small control-flow graph. */
#include "passes/passes.h"

#include <gtest/gtest.h>

namespace {

/* entry -> 0 -> {1, 2} -> 3 -> exit, and 2 -> exit. */
struct small_cfg {
  // The block table set up below points straight at these records, so the table is good only while
  // this object lives.
  basic_block_record blocks[4] = {};
  // Read before the constructor body replaces the table, so that the destructor can put the
  // earlier one back.
  growable_array *saved = basic_block_info;

  small_cfg()
  {
    reset_cfg_storage();
    basic_block_info = growable_array_create(4, sizeof(basic_block), "basic_block_info");
    for (int i = 0; i < 4; i++) {
      blocks[i].index = i;
      set_basic_block_at(i, &blocks[i]);
    }
    entry_block->successors = exit_block->predecessors = nullptr;
    add_cfg_edge(entry_block, &blocks[0], 0);
    add_cfg_edge(&blocks[0], &blocks[1], 0);
    add_cfg_edge(&blocks[0], &blocks[2], 0);
    add_cfg_edge(&blocks[1], &blocks[3], 0);
    add_cfg_edge(&blocks[2], &blocks[3], 0);
    add_cfg_edge(&blocks[3], exit_block, 0);
    add_cfg_edge(&blocks[2], exit_block, 0);
  }
  ~small_cfg()
  {
    // The entry and exit blocks outlive this object. Their lists are emptied so that they keep no
    // edges to the records in it.
    entry_block->successors = exit_block->predecessors = nullptr;
    free(basic_block_info);
    basic_block_info = saved;
  }
};

TEST(Bitvec, CombinationsOverTheGraph)
{
  small_cfg cfg;
  // Seventy bits take two 64-bit words: bits 0 to 63 in the first, and bits 64 to 69 in the low
  // six bits of the second.
  bitvec **sets = bitvec_create_vector(4, 70);
  bitvec_vector_fill_zero(sets, 4);
  bitvec_set_bit(sets[0], 0);
  bitvec_set_bit(sets[1], 1), bitvec_set_bit(sets[1], 5);
  bitvec_set_bit(sets[2], 2), bitvec_set_bit(sets[2], 5);
  bitvec_set_bit(sets[3], 69);
  bitvec *to = bitvec_create(70);

  // Block 3 is reached from blocks 1 and 2, so {1, 5} and {2, 5} leave {5}; their union below is
  // {1, 2, 5}.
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
  // 70 - 64 = 6 bits are in use here, giving 0x3f; the bits past the count must stay zero.
  EXPECT_EQ(to->words[1], (uint64_t) 0x3f);
  bitvec_union_preds(to, sets, 0);
  // The lowest bit of an empty set is reported as -1.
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
