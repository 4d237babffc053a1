/* Tests of sparse bitmaps: block boundaries, block release and the hint,
   the set operations with aliased destinations, the iteration protocol,
   and the printed forms. */
#include "support/support.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

/* A set that gives its blocks back when the test ends. */
struct test_set {
  // Tests reach through this member to check the chain and hint directly, as in s.head.first.
  bitmap head;
  test_set() { bitmap_init_head(&head); }
  test_set(std::initializer_list<uint32_t> bits)
      : test_set(std::vector<uint32_t>(bits)) {}
  // Bits are added in the given order, so the hint ends at the last one's block: {5, 300, 1000}
  // leaves current_index at 7.
  explicit test_set(const std::vector<uint32_t> &bits)
  {
    bitmap_init_head(&head);
    for (uint32_t b : bits)
      bitmap_add_bit(&head, b);
  }
  // Also runs when an ASSERT returns early from a test, so the blocks go back on that path too.
  ~test_set() { bitmap_make_empty(&head); }
  // Lets a test pass &s wherever a bitmap pointer is wanted; the address of the wrapper itself
  // cannot be taken with a plain &.
  bitmap *operator&() { return &head; }
};

// The bits come out in iteration order, so comparing with a literal vector checks the order as
// well as the contents.
std::vector<uint32_t> members(const bitmap *head)
{
  std::vector<uint32_t> out;
  bitmap_iterator it;
  uint32_t bit;
  for (bitmap_iter_init(&it, head, 0); bitmap_iter_next(&it, &bit);)
    out.push_back(bit);
  return out;
}

// A block of index n covers bits 128n to 128n + 127, so bit 300 shows up here as 2. The links are
// followed directly, without a lookup that could move the hint.
std::vector<uint32_t> block_indexes(const bitmap *head)
{
  std::vector<uint32_t> out;
  for (const bitmap_block *b = head->first; b; b = b->next)
    out.push_back(b->index);
  return out;
}

std::string print_list(const bitmap *head)
{
  return stream_text([&](FILE *f) { bitmap_print_list(f, head, "[", "]"); });
}

/* Checks the chain's links and order, the no-empty-block rule and the
   hint. */
void expect_well_formed(const bitmap *head)
{
  const bitmap_block *previous = nullptr;
  // A null hint counts as found, which lets an empty set through; the last check then requires
  // that the chain is empty too.
  bool current_found = head->current == nullptr;
  for (const bitmap_block *b = head->first; b; previous = b, b = b->next) {
    EXPECT_EQ(b->previous, previous);
    // Strictly less, so two blocks with the same index fail as well as blocks out of order.
    if (previous)
      EXPECT_LT(previous->index, b->index);
    EXPECT_FALSE(bitmap_block_empty_p(b));
    if (b == head->current) {
      current_found = true;
      // current_index repeats the index of the hinted block, and the two must change together.
      EXPECT_EQ(head->current_index, b->index);
    }
  }
  EXPECT_TRUE(current_found);
  EXPECT_EQ(head->first == nullptr, head->current == nullptr);
}

TEST(Bitmap, BlockBoundaries)
{
  test_set s{0, 127, 128};
  EXPECT_EQ(block_indexes(&s), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(bitmap_lowest_bit(&s), 0);
  EXPECT_EQ(bitmap_highest_bit(&s), 128);
  // Bit 127 is in word 127 / 64 = 1 at position 63, the top bit of block 0.
  EXPECT_EQ(s.head.first->bits[1], (uint64_t) 1 << 63);
  EXPECT_EQ(s.head.first->next->bits[0], 1u);
  for (uint32_t bit : {0u, 127u, 128u})
    EXPECT_EQ(bitmap_member_p(&s, bit), 1) << bit;
  // Neighbours of the members and of the word edge at 63 and 64, then 255, the last bit of block
  // 1, and 256, whose block does not exist.
  for (uint32_t bit : {1u, 63u, 64u, 126u, 129u, 255u, 256u})
    EXPECT_EQ(bitmap_member_p(&s, bit), 0) << bit;
  expect_well_formed(&s);

  // The largest 32-bit number is a valid bit. Its position can differ from the -1 of an empty set
  // only in a signed result wider than 32 bits.
  test_set high{4294967295u, 64};
  EXPECT_EQ(bitmap_highest_bit(&high), 4294967295);
  EXPECT_EQ(bitmap_lowest_bit(&high), 64);
  EXPECT_EQ(members(&high), (std::vector<uint32_t>{64, 4294967295u}));
}

TEST(Bitmap, EmptyBlockIsReleasedToTheFreeList)
{
  test_set s{5, 300};
  // Kept only to compare addresses: once bit 5 is removed the block no longer belongs to the set.
  bitmap_block *block = s.head.first;
  bitmap_remove_bit(&s, 5);
  EXPECT_EQ(block_indexes(&s), std::vector<uint32_t>{2});
  expect_well_formed(&s);
  bitmap_remove_bit(&s, 300);
  bitmap_remove_bit(&s, 301);          /* absent: nothing */
  EXPECT_EQ(s.head.first, nullptr);
  EXPECT_EQ(s.head.current, nullptr);
  EXPECT_EQ(bitmap_lowest_bit(&s), -1);
  EXPECT_EQ(bitmap_highest_bit(&s), -1);
  /* Released blocks are reused, most recent first, with cleared words. */
  bitmap_block *reused = bitmap_block_new();
  bitmap_block *next = bitmap_block_new();
  // The block of bit 300 was released last and comes out first; the one saved above, released
  // before it, comes second.
  EXPECT_NE(reused, block);
  EXPECT_EQ(next, block);
  EXPECT_TRUE(bitmap_block_empty_p(next));
  /* Hand both back through the set. */
  reused->index = 0;
  // A word is set before the insertion because a block in the chain may not be empty.
  reused->bits[0] = 1;
  bitmap_block_insert(&s, reused);
  next->index = 1;
  next->bits[1] = 1;
  bitmap_block_insert(&s, next);
  // Word 1 of block 1 starts at 128 + 64 = 192.
  EXPECT_EQ(members(&s), (std::vector<uint32_t>{0, 192}));
  expect_well_formed(&s);
}

TEST(Bitmap, HintMovesToTheNearestBlock)
{
  // The bits lie in blocks 0, 2 and 7. Each expectation below depends on where the step before
  // left the hint, so the steps cannot be reordered.
  test_set s{5, 300, 1000};
  EXPECT_EQ(s.head.current_index, 7u);
  // A lookup that fails moves the hint too. Bit 200 belongs to the absent block 1, and the walk
  // back from 7 ends at 0; bit 700 belongs to the absent block 5, and the walk forward ends at 7.
  EXPECT_EQ(bitmap_member_p(&s, 200), 0);
  EXPECT_EQ(s.head.current_index, 0u);
  EXPECT_EQ(bitmap_member_p(&s, 700), 0);
  EXPECT_EQ(s.head.current_index, 7u);
  EXPECT_EQ(bitmap_member_p(&s, 300), 1);
  EXPECT_EQ(s.head.current_index, 2u);
  bitmap_remove_bit(&s, 300);           /* current goes to the next block */
  EXPECT_EQ(s.head.current_index, 7u);
  bitmap_remove_bit(&s, 1000);          /* no next: the previous block */
  EXPECT_EQ(s.head.current_index, 0u);
  expect_well_formed(&s);
  /* Insertion below the hint walks back and may become first. */
  bitmap_add_bit(&s, 600);
  // 400 needs block 3, which goes between block 0 and the block 4 just made for 600. Bit 0 then
  // shares the block that 5 already has.
  bitmap_add_bit(&s, 400);
  bitmap_add_bit(&s, 0);
  EXPECT_EQ(members(&s), (std::vector<uint32_t>{0, 5, 400, 600}));
  expect_well_formed(&s);
}

TEST(Bitmap, OperationsOnEmptySets)
{
  test_set a, b, d{1, 500};
  // The result is empty, but d held bits before, so this counts as a change; the same call
  // repeated does not.
  EXPECT_EQ(bitmap_operation(&d, &a, &b, BITMAP_OR), 1);
  EXPECT_EQ(d.head.first, nullptr);
  EXPECT_EQ(bitmap_operation(&d, &a, &b, BITMAP_OR), 0);
  // With no blocks in either source there is nowhere to put ones, so the complement of an empty
  // set stays empty here.
  EXPECT_EQ(bitmap_operation(&d, &a, &b, BITMAP_OR_NOT), 0);
  EXPECT_EQ(d.head.first, nullptr);
}

TEST(Bitmap, OperationTable)
{
  static const struct {
    // d is what the destination holds before the call; its old bits must not leak into the result.
    std::vector<uint32_t> a, b, d;
    int operation;
    std::vector<uint32_t> result;
    // Tells whether the result differs from the old d, not from a or b. With 999 in d the union is
    // the same as in the row before, but dropping 999 makes this 1.
    int changed;
  } cases[] = {
    {{1, 200, 400}, {200, 300}, {}, BITMAP_AND, {200}, 1},
    {{1, 200, 400}, {200, 300}, {200}, BITMAP_AND, {200}, 0},
    {{1, 200, 400}, {200, 300}, {9}, BITMAP_AND_NOT, {1, 400}, 1},
    {{1, 200, 400}, {200, 300}, {1, 400}, BITMAP_AND_NOT, {1, 400}, 0},
    {{1, 200}, {127, 128}, {1, 127, 128, 200}, BITMAP_OR, {1, 127, 128, 200}, 0},
    {{1, 200}, {127, 128}, {1, 127, 128, 200, 999}, BITMAP_OR, {1, 127, 128, 200}, 1},
    {{1, 200}, {1, 300}, {}, BITMAP_XOR, {200, 300}, 1},
    {{1, 200}, {1, 200}, {1}, BITMAP_XOR, {}, 1},
  };
  for (const auto &c : cases) {
    test_set a(c.a), b(c.b), d(c.d);
    EXPECT_EQ(bitmap_operation(&d, &a, &b, c.operation), c.changed);
    EXPECT_EQ(members(&d), c.result);
    expect_well_formed(&d);
  }
  /* a or not b: ones only within the blocks that a or b has. */
  test_set a{3}, b{130}, d;
  // a has only block 0 and b only block 1, so the result spans bits 0 to 255 and lacks just 130.
  bitmap_operation(&d, &a, &b, BITMAP_OR_NOT);
  std::vector<uint32_t> expected;
  for (uint32_t i = 0; i < 256; i++)
    if (i != 130)
      expected.push_back(i);
  EXPECT_EQ(members(&d), expected);
}

TEST(Bitmap, DestinationAliasesASource)
{
  test_set a{1, 130, 700};
  // The destination is both sources here; the operation must read each block before overwriting or
  // releasing it.
  EXPECT_EQ(bitmap_operation(&a, &a, &a, BITMAP_OR), 0);
  EXPECT_EQ(members(&a), (std::vector<uint32_t>{1, 130, 700}));
  test_set b{130, 131, 900};
  EXPECT_EQ(bitmap_operation(&a, &a, &b, BITMAP_AND_NOT), 1);
  EXPECT_EQ(members(&a), (std::vector<uint32_t>{1, 700}));
  // Now the destination is the second source: {1, 700} xor {130, 131, 900} has nothing in common,
  // so all five bits stay.
  EXPECT_EQ(bitmap_operation(&b, &a, &b, BITMAP_XOR), 1);
  EXPECT_EQ(members(&b), (std::vector<uint32_t>{1, 130, 131, 700, 900}));
  expect_well_formed(&b);
  EXPECT_EQ(bitmap_operation(&a, &a, &a, BITMAP_AND_NOT), 1);
  EXPECT_EQ(a.head.first, nullptr);
  EXPECT_EQ(bitmap_operation(&b, &b, &b, BITMAP_XOR), 1);
  EXPECT_EQ(b.head.first, nullptr);
}

/* Random sets against std::set, over a range that crosses many blocks. */
TEST(Bitmap, OperationsAgreeWithAReferenceSet)
{
  // A fixed seed gives the same sets on each run, so a failing round can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 200; round++) {
    test_set a, b, d;
    std::set<uint32_t> ra, rb;
    for (int i = 0; i < 40; i++) {
      uint32_t x = random() % 1000, y = random() % 1000;
      bitmap_add_bit(&a, x), ra.insert(x);
      bitmap_add_bit(&b, y), rb.insert(y);
      // Removals are mixed in with the insertions, so blocks can empty and the hint can move while
      // the set is being built. Often z is absent, which must change nothing.
      if (i % 3 == 0) {
        uint32_t z = random() % 1000;
        bitmap_remove_bit(&a, z), ra.erase(z);
      }
    }
    // The codes 0 to 3 take turns, 50 rounds each. The reference below treats a code other than
    // AND, AND_NOT and OR as XOR, so those four constants must fill 0 to 3.
    int operation = round % 4;
    // d becomes a copy of b and then serves as both second source and destination, which tests
    // aliasing in each round.
    bitmap_assign(&d, &b);
    bitmap_operation(&d, &a, &d, operation);
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 1024; i++) {
      bool in_a = ra.count(i), in_b = rb.count(i);
      bool in = operation == BITMAP_AND ? in_a && in_b
                : operation == BITMAP_AND_NOT ? in_a && !in_b
                : operation == BITMAP_OR ? in_a || in_b
                : in_a != in_b;
      if (in)
        expected.push_back(i);
    }
    ASSERT_EQ(members(&d), expected) << "round " << round;
    expect_well_formed(&d);
    // A source that is not the destination must come through the operation unchanged.
    EXPECT_EQ(members(&a), std::vector<uint32_t>(ra.begin(), ra.end()));
  }
}

TEST(Bitmap, SameAndDifferences)
{
  // a and b get the same bits in different orders, so their hints differ; equality must depend on
  // the bits alone.
  test_set a{900, 3, 128}, b{128, 900, 3}, c{3, 128};
  EXPECT_EQ(bitmap_same_p(&a, &b), 1);
  EXPECT_EQ(bitmap_same_p(&a, &c), 0);
  test_set d{7};
  EXPECT_EQ(bitmap_set_or_difference(&d, &c, &a, &c), 1);   /* c | (a - c) */
  EXPECT_EQ(members(&d), (std::vector<uint32_t>{3, 128, 900}));
  EXPECT_EQ(bitmap_set_or_difference(&d, &c, &a, &c), 0);
  test_set e{1};
  // This one adds to the destination, so the 1 in e stays, while the call above replaced the 7 in
  // d.
  bitmap_or_in_difference(&e, &a, &c);
  EXPECT_EQ(members(&e), (std::vector<uint32_t>{1, 900}));
}

TEST(Bitmap, AssignCopiesAndKeepsItself)
{
  test_set a{2, 300, 5000}, d{1};
  bitmap_assign(&d, &a);
  EXPECT_EQ(members(&d), (std::vector<uint32_t>{2, 300, 5000}));
  // The copy has blocks of its own; shared ones would be released twice by the two destructors.
  EXPECT_NE(d.head.first, a.head.first);
  EXPECT_EQ(d.head.current, d.head.first);
  expect_well_formed(&d);
  // Emptying the destination before copying would lose the bits when it is also the source.
  bitmap_assign(&d, &d);
  EXPECT_EQ(members(&d), (std::vector<uint32_t>{2, 300, 5000}));
}

TEST(Bitmap, IterationProtocol)
{
  test_set s{3, 64, 127, 128, 200, 1000};
  static const struct {
    // The first bit that may be returned, inclusive: 127 still yields 127, while 4 skips the 3 in
    // the same word.
    uint32_t min;
    std::vector<uint32_t> bits;
  } cases[] = {
    {0, {3, 64, 127, 128, 200, 1000}},
    {4, {64, 127, 128, 200, 1000}},
    {64, {64, 127, 128, 200, 1000}},
    {127, {127, 128, 200, 1000}},
    {128, {128, 200, 1000}},
    {129, {200, 1000}},
    {300, {1000}},     /* no block of index 2: the next block from bit 0 */
    {1001, {}},
  };
  for (const auto &c : cases) {
    std::vector<uint32_t> seen;
    bitmap_iterator it;
    uint32_t bit;
    for (bitmap_iter_init(&it, &s, c.min); bitmap_iter_next(&it, &bit);)
      seen.push_back(bit);
    EXPECT_EQ(seen, c.bits) << c.min;
  }

  /* Changes to the word being visited are not seen; later words are. */
  std::vector<uint32_t> seen;
  bitmap_iterator it;
  uint32_t bit;
  for (bitmap_iter_init(&it, &s, 0); bitmap_iter_next(&it, &bit);) {
    seen.push_back(bit);
    if (bit == 3) {
      bitmap_add_bit(&s, 10);     /* same word: not seen */
      bitmap_add_bit(&s, 100);    /* word 1 of the block: seen */
      bitmap_add_bit(&s, 600);    /* a later block: seen */
    }
  }
  // Bit 10 is missing although it is in the set by now: the iterator goes on with word 0 as it was
  // when it got there.
  EXPECT_EQ(seen, (std::vector<uint32_t>{3, 64, 100, 127, 128, 200, 600, 1000}));
}

TEST(Bitmap, PrintList)
{
  test_set s{3, 130};
  EXPECT_EQ(print_list(&s), "[3, 130]");
  test_set empty;
  EXPECT_EQ(print_list(&empty), "[]");
}

TEST(Bitmap, DumpFormat)
{
  test_set s;
  // Multiples of 9 up to 117 all fit in block 0, so the dump has a single block entry.
  for (uint32_t bit = 0; bit < 14; bit++)
    bitmap_add_bit(&s, bit * 9);
  std::string text = stream_text([&](FILE *f) { bitmap_dump_to(f, &s.head); });
  const bitmap_block *b = s.head.first;
  char header[200], block[200];
  // The pointers go through the same %p conversion as the dump, so the expected text suits
  // whatever form the C library prints, null included.
  snprintf(header, sizeof header, "\nfirst = %p current = %p indx = 0\n",
           (void *) b, (void *) b);
  snprintf(block, sizeof block, "\t%p next = %p prev = %p indx = 0\n\t\tbits = {",
           (void *) b, (void *) nullptr, (void *) nullptr);
  /* 12 bits take the column from 26 to 74; the 13th wraps. */
  std::string expected = std::string(header) + block
                         + " 0 9 18 27 36 45 54 63 72 81 90 99\n\t\t\t 108 117 }\n";
  // The column is an estimate: the 12 bits count for 48 positions, though their text takes only
  // 34.
  EXPECT_EQ(text, expected);
}

TEST(Bitmap, ReleaseCachedBlocksStartsAfresh)
{
  {
    // The inner scope ends the set, so its two blocks are already released when the cache is
    // dropped.
    test_set s{1, 1000};
  }
  bitmap_release_cached_blocks();
  // Two new blocks are needed here; a free list still pointing at the dropped memory would hand it
  // out again.
  test_set t{5, 5000};
  EXPECT_EQ(members(&t), (std::vector<uint32_t>{5, 5000}));
}

// A function of its own keeps the commas of the declaration out of the EXPECT_EXIT macro's
// arguments.
void operation_with_code_5()
{
  test_set a, b, d;
  bitmap_operation(&d, &a, &b, 5);
}

TEST(BitmapDeathTest, BadOperationCode)
{
  // The statement runs in a child process, which must exit with status 1 and print this text to
  // stderr; the number after the colon is part of the match.
  EXPECT_EXIT(operation_with_code_5(), testing::ExitedWithCode(1),
      "Internal compiler error in bitmap_operation, at bitmap:613");
}

} // namespace
