/* Tests of fixed bit vectors: word counts and the last word, change
   detection, lowest and highest bits, and the printed forms. */
#include "support/support.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Clears the words itself before setting bits, so nothing depends on what a new vector contains.
// The caller releases the result with free.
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
    // The word count is n_bits / 64 rounded up: 64 bits need 1 word, 65 need 2.
    uint32_t n_bits, n_words;
    // Only the bits within the count may be set: 130 = 2 * 64 + 2 leaves two in the third word,
    // hence 3.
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
    // A vector of no bits has no last word, and n_words - 1 would wrap around.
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
  // With no words to compare, nothing can have changed, so the answer is 0.
  EXPECT_EQ(bitvec_and(a, a, b), 0);
  free(a);
  free(b);
}

TEST(Bitvec, OperationsReportChanges)
{
  bitvec *a = make(100, {1, 64, 99}), *b = make(100, {1, 70}),
         *c = make(100, {70}), *d = make(100, {});
  // Each return value compares the new result with what the previous step left in d, so the order
  // of these calls matters. Here {1} replaces the empty set.
  EXPECT_EQ(bitvec_and(d, a, b), 1);
  EXPECT_EQ(bitvec_lowest_bit(d), 1);
  EXPECT_EQ(bitvec_highest_bit(d), 1);
  EXPECT_EQ(bitvec_and(d, a, b), 0);           /* already a and b */
  EXPECT_EQ(bitvec_or(d, a, b), 1);
  EXPECT_EQ(bitvec_highest_bit(d), 99);
  EXPECT_EQ(bitvec_or(d, a, b), 0);
  // 1 is in both sources and drops out, leaving {64, 70, 99}.
  EXPECT_EQ(bitvec_xor(d, a, b), 1);
  EXPECT_FALSE(bitvec_bit_p(d, 1));
  EXPECT_TRUE(bitvec_bit_p(d, 70));
  EXPECT_EQ(bitvec_or_and(d, a, b, c), 1);     /* a | (b & c) */
  EXPECT_EQ(bitvec_lowest_bit(d), 1);
  EXPECT_TRUE(bitvec_bit_p(d, 70) && bitvec_bit_p(d, 99) && bitvec_bit_p(d, 64));
  // b | c is {1, 70}, of which a has only 1.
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
  // Bit 100 is bit 36 of word 1, so the shift leaves the 28 bits past the count. They are all
  // ones: unlike bitvec_fill_ones, the complement does not mask them.
  EXPECT_EQ(d->words[1] >> 36, (~(uint64_t) 0 >> 36));
  bitvec_copy(d, a);
  EXPECT_EQ(bitvec_equal_p(d, a), 1);
  bitvec_clear_bit(d, 99);
  EXPECT_EQ(bitvec_equal_p(d, a), 0);
  for (bitvec *v : {a, b, c, d})
    free(v);
}

TEST(Bitvec, PrintRowAndVector)
{
  bitvec *v = make(11, {0, 10});
  // The row is indented by two and has a space after ten digits, so bit 10 stands alone at the
  // end.
  EXPECT_EQ(stream_text([&](FILE *f) { bitvec_print_row(f, v); }), "  1000000000 1\n");
  free(v);

  // A count of 0 means the null array is not read; just the title and the closing blank line
  // appear.
  EXPECT_EQ(stream_text([](FILE *f) { bitvec_vector_print(f, "title", "bb", nullptr, 0); }),
            "title\n\n");

  bitvec **sets = bitvec_create_vector(2, 3);
  bitvec_vector_fill_zero(sets, 2);
  bitvec_set_bit(sets[1], 2);
  EXPECT_EQ(stream_text([&](FILE *f) { bitvec_vector_print(f, "live", "block", sets, 2); }),
            "live\nblock 0\n  000\nblock 1\n  001\n\n");
  // One free on the array; the two vectors in it are not freed separately.
  free(sets);
}

TEST(Bitvec, DumpWrapsPastColumn70)
{
  bitvec *v = bitvec_create(200);
  bitvec_fill_zero(v);
  for (uint32_t i = 0; i < 200; i += 7)
    bitvec_set_bit(v, i);
  // bitvec_dump takes no stream and writes to stderr, so the text is captured there instead of
  // through stream_text.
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
