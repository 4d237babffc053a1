/* Tests of the open-addressing hash tables: prime sizes, the growth point,
   deleted slots and their reuse, walks, and the hash functions. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <csignal>
#include <vector>

namespace {

/* Entries are ints; the hash is the value divided by 100, so values that
   share their hundreds share a probe path. */
uint32_t hundreds_hash(const void *entry)
{
  return (uint32_t) (*(const int *) entry / 100);
}

int int_equal(const void *stored, const void *element)
{
  return *(const int *) stored == *(const int *) element;
}

std::vector<int> deleted_values;
void record_delete(void *entry)
{
  deleted_values.push_back(*(int *) entry);
}

/* Stores ENTRY through the slot protocol; returns the slot. */
void **insert(open_hash_table *table, int *entry)
{
  void **slot = open_hash_slot(table, entry, 1);
  if (*slot == nullptr)
    *slot = entry;
  return slot;
}

TEST(PrimeAtLeast, Table)
{
  static const struct {
    uint64_t n, prime;
  } cases[] = {
    {0, 7}, {7, 7}, {8, 13}, {14, 31}, {4093, 4093}, {4094, 8191},
    {2147483648u, 4294967291u}, {4294967291u, 4294967291u},
  };
  for (const auto &c : cases)
    EXPECT_EQ(prime_at_least(c.n), c.prime) << c.n;
}

TEST(PrimeAtLeastDeathTest, BeyondTheLargest)
{
  EXPECT_EXIT(prime_at_least(4294967292u), testing::ExitedWithCode(1),
              "^Cannot find prime bigger than 4294967292\n"
              "Internal compiler error in prime_at_least, at hashtab:[0-9]+\n$");
}

TEST(OpenHash, CreateSizes)
{
  for (uint64_t min : {0, 7}) {
    open_hash_table *t = open_hash_create(min, hundreds_hash, int_equal, nullptr);
    EXPECT_EQ(open_hash_size(t), 7u);
    EXPECT_EQ(open_hash_count(t), 0u);
    EXPECT_EQ(open_hash_collision_ratio(t), 0.0);
    open_hash_destroy(t);
  }
  open_hash_table *t = open_hash_create_nofail(8, hundreds_hash, int_equal, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(open_hash_size(t), 13u);
  EXPECT_EQ(t->may_fail, 1);
  open_hash_destroy(t);
}

/* Six insertions fit in 7 slots; the seventh slot search first rehashes
   into the prime at least twice the size. */
TEST(OpenHash, GrowthPoint)
{
  int values[7] = {0, 100, 200, 300, 400, 500, 600};
  open_hash_table *t = open_hash_create(7, hundreds_hash, int_equal, nullptr);
  for (int i = 0; i < 6; i++)
    insert(t, &values[i]);
  EXPECT_EQ(open_hash_size(t), 7u);
  EXPECT_EQ(open_hash_count(t), 6u);
  insert(t, &values[6]);
  EXPECT_EQ(open_hash_size(t), 31u);
  EXPECT_EQ(open_hash_count(t), 7u);
  for (int &v : values)
    EXPECT_EQ(open_hash_find(t, &v), &v);
  /* An existing entry's slot comes back unchanged and is not recounted. */
  int again = 300;
  EXPECT_EQ(*open_hash_slot(t, &again, 1), &values[3]);
  EXPECT_EQ(open_hash_count(t), 7u);
  open_hash_destroy(t);
}

TEST(OpenHash, DeletedSlotReuseAndRehash)
{
  int x = 101, y = 102, more[5] = {1000, 1100, 1200, 1300, 1400};
  open_hash_table *t = open_hash_create(7, hundreds_hash, int_equal, nullptr);
  void **slot_x = insert(t, &x);
  open_hash_clear_slot(t, slot_x);
  EXPECT_EQ(open_hash_find(t, &x), nullptr);
  void **slot_y = insert(t, &y);
  EXPECT_EQ(slot_y, slot_x);   /* same probe path: the deleted slot reused */
  EXPECT_EQ(open_hash_count(t), 1u);
  EXPECT_EQ(t->element_count, 2u);
  EXPECT_EQ(t->deleted_count, 1u);
  for (int i = 0; i < 4; i++)
    insert(t, &more[i]);
  EXPECT_EQ(open_hash_size(t), 7u);
  insert(t, &more[4]);            /* 4 x 6 >= 21: rehash, then insert */
  EXPECT_EQ(open_hash_size(t), 31u);
  EXPECT_EQ(t->deleted_count, 0u);
  EXPECT_EQ(t->element_count, 6u);
  EXPECT_EQ(open_hash_count(t), 6u);
  open_hash_destroy(t);
}

TEST(OpenHash, FindPassesDeletedSlots)
{
  int a = 501, b = 502, c = 503;
  open_hash_table *t = open_hash_create(7, hundreds_hash, int_equal, nullptr);
  void **slot_a = insert(t, &a);
  insert(t, &b);
  insert(t, &c);
  open_hash_clear_slot(t, slot_a);
  EXPECT_EQ(open_hash_find(t, &b), &b);
  EXPECT_EQ(open_hash_find(t, &c), &c);
  EXPECT_EQ(open_hash_slot(t, &a, 0), nullptr);
  EXPECT_GT(open_hash_collision_ratio(t), 0.0);
  open_hash_remove(t, &b);
  EXPECT_EQ(open_hash_find(t, &b), nullptr);
  EXPECT_EQ(open_hash_find(t, &c), &c);
  EXPECT_EQ(open_hash_count(t), 1u);
  open_hash_remove(t, &b);        /* absent: nothing happens */
  EXPECT_EQ(open_hash_count(t), 1u);
  open_hash_destroy(t);
}

TEST(OpenHash, DeleteFunctionOnRemoveEmptyAndDestroy)
{
  int v[4] = {1, 2, 3, 4};
  deleted_values.clear();
  open_hash_table *t = open_hash_create(7, hundreds_hash, int_equal, record_delete);
  for (int &e : v)
    insert(t, &e);
  open_hash_remove(t, &v[1]);
  EXPECT_EQ(deleted_values, std::vector<int>{2});
  open_hash_empty(t);
  EXPECT_EQ(open_hash_count(t), 0u);
  EXPECT_EQ(deleted_values.size(), 4u);
  EXPECT_EQ(open_hash_size(t), 7u);
  for (int &e : v)
    EXPECT_EQ(open_hash_find(t, &e), nullptr);

  /* Destroy visits the live entries from the last slot to the first. */
  deleted_values.clear();
  for (int &e : v)
    insert(t, &e);
  std::vector<int> by_slot;
  for (uint64_t i = t->size; i-- > 0;)
    if (open_hash_live_p(t->slots[i]))
      by_slot.push_back(*(int *) t->slots[i]);
  open_hash_destroy(t);
  EXPECT_EQ(deleted_values, by_slot);
}

TEST(OpenHash, WalkStopsAtZero)
{
  int v[3] = {100, 200, 300};
  open_hash_table *t = open_hash_create(7, hundreds_hash, int_equal, nullptr);
  for (int &e : v)
    insert(t, &e);
  static int calls;
  calls = 0;
  open_hash_walk(t, [](void **, void *) { return ++calls, 0; }, nullptr);
  EXPECT_EQ(calls, 1);
  calls = 0;
  open_hash_walk(t, [](void **, void *) { return ++calls, 1; }, nullptr);
  EXPECT_EQ(calls, 3);
  open_hash_destroy(t);
}

TEST(OpenHashDeathTest, ClearingANonLiveSlotAborts)
{
  open_hash_table *t = open_hash_create(7, hundreds_hash, int_equal, nullptr);
  EXPECT_DEATH(open_hash_clear_slot(t, &t->slots[0]), "");
  void *outside = nullptr;
  EXPECT_DEATH(open_hash_clear_slot(t, &outside), "");
  open_hash_destroy(t);
}

TEST(OpenHash, PointerTables)
{
  open_hash_table *t = open_hash_create(0, pointer_hash_function,
                                        pointer_equal_function, nullptr);
  std::vector<int> cells(40);
  for (int &c : cells)
    insert(t, &c);
  EXPECT_EQ(open_hash_count(t), 40u);
  EXPECT_EQ(open_hash_size(t), 127u);   /* 7, 31, 127 */
  for (int &c : cells)
    EXPECT_EQ(open_hash_find(t, &c), &c);
  open_hash_destroy(t);
  EXPECT_EQ(pointer_hash((void *) 0x1238), 0x247u);
  EXPECT_EQ(pointer_hash((void *) 0x7f0000000008ull), 1u);
  EXPECT_EQ(pointer_equal(&cells, &cells), 1);
}

TEST(OpenHash, StringHash)
{
  EXPECT_EQ(open_hash_string(""), 0u);
  EXPECT_EQ(open_hash_string("a"), 4294967280u);
  EXPECT_EQ(open_hash_string("ab"), 4294966209u);
  EXPECT_EQ(open_hash_string("main"), 4293691881u);
}

} // namespace
