/* Tests of partitions: which class survives a merge (by the sizes
   recorded on the merged elements), relabelling, and the printed form. */
#include "support/support.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every test follows one course: union_find_create makes a partition of n elements numbered from
// 0, merges are made by index, and the returned representative, the element fields or the printed
// text are compared with fixed values before union_find_destroy. The text comes from print, which
// hands union_find_print a memory stream. Only the last test needs no partition, since it calls
// the int comparison directly.
std::string print(union_find *p)
{
  return stream_text([&](FILE *f) { union_find_print(p, f); });
}

TEST(UnionFind, FreshPartition)
{
  union_find *p = union_find_create(3);
  EXPECT_EQ(print(p), "[(0)(1)(2)]");
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(p->elements[i].representative, i);
    // The members of a class form a ring through next, so a class of one points at itself.
    EXPECT_EQ(p->elements[i].next, &p->elements[i]);
    EXPECT_EQ(p->elements[i].class_size, 1u);
  }
  union_find_destroy(p);
  union_find *empty = union_find_create(0);
  EXPECT_EQ(print(empty), "[]");
  union_find_destroy(empty);
}

TEST(UnionFind, EqualSizesKeepTheFirstClass)
{
  union_find *p = union_find_create(3);
  EXPECT_EQ(union_find_merge(p, 0, 1), 0);
  EXPECT_EQ(p->elements[0].class_size, 2u);
  EXPECT_EQ(union_find_merge(p, 2, 0), 0);   /* 1 < 2: exchanged */
  EXPECT_EQ(p->elements[0].class_size, 3u);
  EXPECT_EQ(print(p), "[(0 1 2)]");
  /* Same class: the representative, nothing changed. */
  EXPECT_EQ(union_find_merge(p, 1, 2), 0);
  EXPECT_EQ(p->elements[0].class_size, 3u);
  union_find_destroy(p);
}

TEST(UnionFind, SizesAreReadOnTheElementsThemselves)
{
  union_find *p = union_find_create(4);
  EXPECT_EQ(union_find_merge(p, 1, 2), 1);
  /* 2 still records size 1 although its class has two members. */
  EXPECT_EQ(union_find_merge(p, 3, 2), 3);
  // The tie 1 against 1 keeps 3, the first argument's class, and both old members are relabelled,
  // not just element 2.
  for (int i = 1; i < 4; i++)
    EXPECT_EQ(p->elements[i].representative, 3) << i;
  EXPECT_EQ(p->elements[0].representative, 0);
  EXPECT_EQ(p->elements[3].class_size, 3u);
  EXPECT_EQ(print(p), "[(0)(1 2 3)]");
  union_find_destroy(p);
}

TEST(UnionFind, ManyMergesPrintSortedClasses)
{
  union_find *p = union_find_create(10);
  union_find_merge(p, 9, 4);
  union_find_merge(p, 7, 2);
  union_find_merge(p, 4, 2);
  union_find_merge(p, 5, 0);
  // Merging an element with itself must leave it a class of its own, printed as (8).
  union_find_merge(p, 8, 8);
  EXPECT_EQ(print(p), "[(0 5)(1)(2 4 7 9)(3)(6)(8)]");
  // The third merge names 4 and 2, which are not representatives, so the survivor is read from the
  // partition and the other members are compared with it.
  int r = p->elements[2].representative;
  for (int i : {4, 7, 9})
    EXPECT_EQ(p->elements[i].representative, r);
  EXPECT_EQ(p->elements[r].class_size, 4u);
  union_find_destroy(p);
}

TEST(UnionFind, CompareInts)
{
  int a = -3, b = 4;
  EXPECT_EQ(union_find_compare_ints(&a, &b), -1);
  EXPECT_EQ(union_find_compare_ints(&b, &a), 1);
  EXPECT_EQ(union_find_compare_ints(&a, &a), 0);
}

} // namespace
