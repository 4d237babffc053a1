/* Tests of growable arrays: zero-sized arrays, growth with cleared new
   elements, no-op resizes, shrinking, and the push and pop rule. */
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowableArray, CreateZeroed)
{
  growable_array *a = growable_array_create(10, sizeof(int64_t), "test");
  EXPECT_EQ(a->allocated, 10u);
  EXPECT_EQ(a->in_use, 0u);
  EXPECT_EQ(a->element_size, 8u);
  EXPECT_STREQ(a->name, "test");
  EXPECT_EQ(growable_array_at(a, 0), (char *) a + 32);
  for (int i = 0; i < 10; i++)
    EXPECT_EQ(*(int64_t *) growable_array_at(a, i), 0);
  free(a);

  growable_array *empty = growable_array_create(0, 16, "empty");
  EXPECT_EQ(empty->allocated, 0u);
  EXPECT_EQ(empty->element_size, 16u);
  free(empty);
}

TEST(GrowableArray, GrowKeepsAndClears)
{
  growable_array *a = growable_array_create(10, sizeof(int), "ints");
  for (int i = 0; i < 10; i++)
    *(int *) growable_array_at(a, i) = i + 1;
  /* Dirty the heap so that a reused block would show stale bytes. */
  void *junk = malloc(4096);
  memset(junk, 0x5a, 4096);
  free(junk);
  a = growable_array_resize(a, 20);
  EXPECT_EQ(a->allocated, 20u);
  for (int i = 0; i < 10; i++)
    EXPECT_EQ(*(int *) growable_array_at(a, i), i + 1);
  for (int i = 10; i < 20; i++)
    EXPECT_EQ(*(int *) growable_array_at(a, i), 0) << i;
  EXPECT_EQ(growable_array_resize(a, 20), a);

  a = growable_array_resize(a, 3);
  EXPECT_EQ(a->allocated, 3u);
  EXPECT_EQ(*(int *) growable_array_at(a, 2), 3);
  a = growable_array_resize(a, 5);
  EXPECT_EQ(*(int *) growable_array_at(a, 3), 0);
  free(a);
}

TEST(GrowableArray, PushAndPop)
{
  growable_array *a = growable_array_create(1, sizeof(uint64_t), "stack");
  for (uint64_t i = 0; i < 100; i++)
    growable_array_push(&a, &i);
  EXPECT_EQ(a->in_use, 100u);
  EXPECT_EQ(a->allocated, 128u);
  for (uint64_t i = 100; i-- > 0;)
    EXPECT_EQ(*(uint64_t *) growable_array_pop(a), i);
  EXPECT_EQ(a->in_use, 0u);
  free(a);
}

/* An array made with no element grows on its first push (doubling 0
   would leave no room and the store would overrun the header's block). */
TEST(GrowableArray, PushOntoAnEmptyArray)
{
  growable_array *a = growable_array_create(0, sizeof(uint64_t), "empty");
  for (uint64_t i = 0; i < 5; i++)
    growable_array_push(&a, &i);
  EXPECT_EQ(a->in_use, 5u);
  EXPECT_EQ(a->allocated, 8u);
  EXPECT_EQ(*(uint64_t *) growable_array_at(a, 4), 4u);
  free(a);
}

/* Shrinking below the count in use drops the cut elements from use, so
   the next push lands inside the block. */
TEST(GrowableArray, ShrinkBelowCountInUse)
{
  growable_array *a = growable_array_create(8, sizeof(uint64_t), "stack");
  for (uint64_t i = 0; i < 8; i++)
    growable_array_push(&a, &i);
  a = growable_array_resize(a, 2);
  EXPECT_EQ(a->in_use, 2u);
  uint64_t value = 77;
  growable_array_push(&a, &value);
  EXPECT_EQ(a->allocated, 4u);
  EXPECT_EQ(*(uint64_t *) growable_array_at(a, 2), 77u);
  free(a);
}

TEST(GrowableArrayDeathTest, SizeOverflowReports)
{
  EXPECT_EXIT(growable_array_create((uint64_t) 1 << 62, 8, "huge"),
              testing::ExitedWithCode(1),
              "\nCannot allocate 18446744073709551615 bytes\n$");
}

} // namespace
