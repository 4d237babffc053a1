/* Tests of fixed bit vectors: word counts and the last word, change
   detection, lowest and highest bits, the combinations over a small
   control-flow graph, and the printed forms. */
#include "support/support.h"
#include "passes/passes.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bitvec *make(uint32_t n_bits, std::initializer_list<uint32_t> bits)
{
  bitvec *v = bitvec_create(n_bits);
  bitvec_fill_zero(v);
  for (uint32_t b : bits)
    bitvec_set_bit(v, b);
  return v;
}

TEST(Bitvec, SizesAndFillOnes)
{
  static const struct {
    uint32_t n_bits, n_words;
    uint64_t last_after_fill;
  } cases[] = {
    {0, 0, 0}, {1, 1, 1}, {63, 1, ~(uint64_t) 0 >> 1}, {64, 1, ~(uint64_t) 0},
    {65, 2, 1}, {130, 3, 3},
  };
  for (const auto &c : cases) {
    bitvec *v = bitvec_create(c.n_bits);
    EXPECT_EQ(v->n_words, c.n_words) << c.n_bits;
    EXPECT_EQ(v->n_bytes, c.n_words * 8) << c.n_bits;
    bitvec_fill_ones(v);
    if (c.n_words) {
      EXPECT_EQ(v->words[c.n_words - 1], c.last_after_fill) << c.n_bits;
      EXPECT_EQ(bitvec_highest_bit(v), (int64_t) c.n_bits - 1);
    }
    free(v);
  }
}

TEST(Bitvec, ZeroBitsDoNothing)
{
  bitvec *a = bitvec_create(0), *b = bitvec_create(0);
  bitvec_fill_zero(a);
  bitvec_fill_ones(a);
  bitvec_copy(a, b);
  EXPECT_EQ(bitvec_equal_p(a, b), 1);
  EXPECT_EQ(bitvec_lowest_bit(a), -1);
  EXPECT_EQ(bitvec_highest_bit(a), -1);
  EXPECT_EQ(bitvec_and(a, a, b), 0);
  free(a);
  free(b);
}

TEST(Bitvec, OperationsReportChanges)
{
  bitvec *a = make(100, {1, 64, 99}), *b = make(100, {1, 70}),
         *c = make(100, {70}), *d = make(100, {});
  EXPECT_EQ(bitvec_and(d, a, b), 1);
  EXPECT_EQ(bitvec_lowest_bit(d), 1);
  EXPECT_EQ(bitvec_highest_bit(d), 1);
  EXPECT_EQ(bitvec_and(d, a, b), 0);           /* already a and b */
  EXPECT_EQ(bitvec_or(d, a, b), 1);
  EXPECT_EQ(bitvec_highest_bit(d), 99);
  EXPECT_EQ(bitvec_or(d, a, b), 0);
  EXPECT_EQ(bitvec_xor(d, a, b), 1);
  EXPECT_FALSE(bitvec_bit_p(d, 1));
  EXPECT_TRUE(bitvec_bit_p(d, 70));
  EXPECT_EQ(bitvec_or_and(d, a, b, c), 1);     /* a | (b & c) */
  EXPECT_EQ(bitvec_lowest_bit(d), 1);
  EXPECT_TRUE(bitvec_bit_p(d, 70) && bitvec_bit_p(d, 99) && bitvec_bit_p(d, 64));
  EXPECT_EQ(bitvec_and_or(d, a, b, c), 1);     /* a & (b | c) */
  EXPECT_EQ(bitvec_lowest_bit(d), 1);
  EXPECT_EQ(bitvec_highest_bit(d), 1);
  EXPECT_EQ(bitvec_set_or_difference(d, c, b, c), 1);   /* c | (b & ~c) */
  EXPECT_EQ(bitvec_lowest_bit(d), 1);
  EXPECT_EQ(bitvec_highest_bit(d), 70);
  EXPECT_EQ(bitvec_set_or_difference(d, c, b, c), 0);

  bitvec_and_not(d, a, b);
  EXPECT_EQ(bitvec_lowest_bit(d), 64);
  EXPECT_EQ(bitvec_subset_p(d, a), 1);
  EXPECT_EQ(bitvec_subset_p(a, d), 0);
  /* The complement reaches the bits past the count. */
  bitvec_complement(d, a);
  EXPECT_FALSE(bitvec_bit_p(d, 1));
  EXPECT_EQ(d->words[1] >> 36, (~(uint64_t) 0 >> 36));
  bitvec_copy(d, a);
  EXPECT_EQ(bitvec_equal_p(d, a), 1);
  bitvec_clear_bit(d, 99);
  EXPECT_EQ(bitvec_equal_p(d, a), 0);
  for (bitvec *v : {a, b, c, d})
    free(v);
}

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

TEST(Bitvec, PrintRowAndVector)
{
  bitvec *v = make(11, {0, 10});
  EXPECT_EQ(stream_text([&](FILE *f) { bitvec_print_row(f, v); }), "  1000000000 1\n");
  free(v);

  EXPECT_EQ(stream_text([](FILE *f) { bitvec_vector_print(f, "title", "bb", nullptr, 0); }),
            "title\n\n");

  bitvec **sets = bitvec_create_vector(2, 3);
  bitvec_vector_fill_zero(sets, 2);
  bitvec_set_bit(sets[1], 2);
  EXPECT_EQ(stream_text([&](FILE *f) { bitvec_vector_print(f, "live", "block", sets, 2); }),
            "live\nblock 0\n  000\nblock 1\n  001\n\n");
  free(sets);
}

TEST(Bitvec, DumpWrapsPastColumn70)
{
  bitvec *v = bitvec_create(200);
  bitvec_fill_zero(v);
  for (uint32_t i = 0; i < 200; i += 7)
    bitvec_set_bit(v, i);
  testing::internal::CaptureStderr();
  bitvec_dump(v);
  std::string text = testing::internal::GetCapturedStderr();
  /* The column starts at 30 and grows by each number's digit count:
     0..126 take it to 70, 133 to 73, so 140 starts a new line. */
  EXPECT_EQ(text, "n_bits = 200, set = {0 7 14 21 28 35 42 49 56 63 70 77 84 91 "
                  "98 105 112 119 126 133 \n140 147 154 161 168 175 182 189 196 }\n");
  free(v);
}

} // namespace
