/* Tests of splay trees: the shapes splaying leaves, replacement and
   removal, neighbours, walks, destruction order and very deep trees. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/* Pre-order text of a subtree: a leaf is its key, an inner node
   "(key left right)" with "-" for a missing child. */
std::string shape(const splay_map_node *n)
{
  // The recursion goes as deep as the tree, so this is meant for the small trees whose shape is
  // spelled out in a test.
  if (!n)
    return "-";
  if (!n->left && !n->right)
    return std::to_string(n->key);
  return "(" + std::to_string(n->key) + " " + shape(n->left) + " "
         + shape(n->right) + ")";
}

splay_map *int_map()
{
  // The two null arguments are the delete functions for keys and values: these maps hold plain
  // numbers that need no release.
  return splay_map_create(splay_map_compare_ints, nullptr, nullptr);
}

TEST(SplayMap, ShapesAfterSplaying)
{
  splay_map *map = int_map();
  for (splay_map_key k = 1; k <= 7; k++)
    splay_map_insert(map, k, k * 10);
  // Each new key is larger than the root, so the old root becomes its left child and seven
  // ascending inserts leave a path of seven levels.
  EXPECT_EQ(shape(map->root), "(7 (6 (5 (4 (3 (2 1 -) -) -) -) -) -)");
  ASSERT_NE(splay_map_lookup(map, 1), nullptr);
  // Bringing 1 up from the bottom also shortens the path: seven levels become five, with 3 now the
  // deepest node.
  EXPECT_EQ(shape(map->root), "(1 - (6 (4 (2 - 3) 5) 7))");
  splay_map_destroy(map);

  map = int_map();
  for (splay_map_key k : {50, 20, 80, 10, 30, 70, 90, 25, 35, 5})
    splay_map_insert(map, k, 0);
  // The last key inserted, 5, is the root, because an insert splays as well.
  EXPECT_EQ(shape(map->root),
            "(5 - (10 - (35 (20 - (25 - 30)) (50 - (90 (70 - 80) -)))))");
  /* An absent key brings the last node of its search path up. */
  EXPECT_EQ(splay_map_lookup(map, 33), nullptr);
  EXPECT_EQ(shape(map->root),
            "(30 (5 - (10 - (25 20 -))) (35 - (50 - (90 (70 - 80) -))))");
  EXPECT_EQ(splay_map_lookup(map, 70), map->root);
  EXPECT_EQ(shape(map->root),
            "(70 (35 (30 (5 - (10 - (25 20 -))) -) 50) (90 80 -))");
  splay_map_destroy(map);
}

// These lists are at namespace scope because the delete functions are plain function pointers, and
// a lambda converts to one only if it captures nothing. A test clears the lists it reads before it
// builds its map.
std::vector<splay_map_value> deleted_values;
std::vector<splay_map_key> deleted_keys;

TEST(SplayMap, InsertExistingKeyReplacesValue)
{
  deleted_values.clear();
  deleted_keys.clear();
  splay_map *map = splay_map_create(
      splay_map_compare_ints,
      [](splay_map_key k) { deleted_keys.push_back(k); },
      [](splay_map_value v) { deleted_values.push_back(v); });
  splay_map_node *node = splay_map_insert(map, 4, 40);
  splay_map_insert(map, 9, 90);
  /* 2^32 + 4 equals 4 under the int comparison: same node, first key. */
  splay_map_key alias = ((splay_map_key) 1 << 32) + 4;
  // The insert of 9 moved this node within the tree, yet its address is unchanged: splaying
  // relinks nodes and does not copy them.
  EXPECT_EQ(splay_map_insert(map, alias, 41), node);
  EXPECT_EQ(node->key, 4u);
  EXPECT_EQ(node->value, 41u);
  // The replaced value 40 goes to the delete function at once. The key stays in use, so no key is
  // handed over.
  EXPECT_EQ(deleted_values, std::vector<splay_map_value>{40});
  EXPECT_TRUE(deleted_keys.empty());

  /* Removal gives the value, not the key, to the delete functions. */
  splay_map_remove(map, 9);
  EXPECT_EQ(deleted_values, (std::vector<splay_map_value>{40, 90}));
  EXPECT_TRUE(deleted_keys.empty());
  EXPECT_EQ(splay_map_lookup(map, 9), nullptr);
  splay_map_destroy(map);
  // Only key 4 is left to delete. It is the key first stored, not the alias, and 9 was taken out
  // earlier without its key being handed over.
  EXPECT_EQ(deleted_keys, std::vector<splay_map_key>{4});
}

TEST(SplayMap, RemoveJoinsSubtrees)
{
  splay_map *map = int_map();
  for (splay_map_key k : {50, 20, 80, 10, 30, 70, 90})
    splay_map_insert(map, k, 0);
  splay_map_remove(map, 55);        /* absent: only the shape changes */
  std::string keys;
  // The callback gets the map walk's extra argument as a void pointer, here the string that
  // collects the keys. Returning 0 lets the walk go on.
  splay_map_walk(map, [](splay_map_node *n, void *arg) {
    *(std::string *) arg += std::to_string(n->key) + " ";
    return 0;
  }, &keys);
  EXPECT_EQ(keys, "10 20 30 50 70 80 90 ");
  splay_map_remove(map, 50);
  /* The left subtree is the tree; the right hangs off its rightmost node. */
  EXPECT_EQ(splay_map_min(map)->key, 10u);
  EXPECT_EQ(splay_map_max(map)->key, 90u);
  EXPECT_EQ(splay_map_lookup(map, 50), nullptr);
  // Each lookup reshapes the tree, so finding all six in turn also shows that no subtree is lost
  // on the way.
  for (splay_map_key k : {10, 20, 30, 70, 80, 90})
    EXPECT_NE(splay_map_lookup(map, k), nullptr) << k;
  for (splay_map_key k : {10, 20, 30, 70, 80, 90})
    splay_map_remove(map, k);
  // Once the last node is gone the root is null again, and min and max answer null for an empty
  // map.
  EXPECT_EQ(map->root, nullptr);
  EXPECT_EQ(splay_map_min(map), nullptr);
  EXPECT_EQ(splay_map_max(map), nullptr);
  splay_map_destroy(map);
}

TEST(SplayMap, Comparisons)
{
  // Only the low 32 bits take part in the int comparison, so 2^32 + 5 and 5 are equal.
  EXPECT_EQ(splay_map_compare_ints(5, ((splay_map_key) 1 << 32) + 5), 0);
  EXPECT_EQ(splay_map_compare_ints((splay_map_key) -1, 0), -1);
  // As an int, 0x80000000 is the smallest value. Subtracting it from 0x7fffffff would overflow, so
  // the order has to come from comparing, and the result is 1.
  EXPECT_EQ(splay_map_compare_ints(0x7fffffff, 0x80000000), 1);
  // The same bits as in the -1 case above, but compared unsigned over the full width: now it is
  // the largest key.
  EXPECT_EQ(splay_map_compare_pointers((splay_map_key) -1, 0), 1);
  EXPECT_EQ(splay_map_compare_pointers(3, 3), 0);
  EXPECT_EQ(splay_map_compare_pointers(2, 3), -1);
}

TEST(SplayMap, PredecessorAndSuccessor)
{
  splay_map *map = int_map();
  EXPECT_EQ(splay_map_predecessor(map, 5), nullptr);
  EXPECT_EQ(splay_map_successor(map, 5), nullptr);
  for (splay_map_key k : {10, 20, 30, 40})
    splay_map_insert(map, k, 0);
  // The neighbours are strict and the key need not be present: 20 has 10 and 30 on its sides,
  // while the absent 15 has 10 and 20.
  static const struct {
    splay_map_key key;
    long predecessor, successor;   /* -1: none */
  } cases[] = {
    {5, -1, 10}, {10, -1, 20}, {15, 10, 20}, {20, 10, 30},
    {30, 20, 40}, {35, 30, 40}, {40, 30, -1}, {45, 40, -1},
  };
  for (const auto &c : cases) {
    splay_map_node *p = splay_map_predecessor(map, c.key);
    // The key is unsigned, so it is cast to long before it shares an expression with -1, the mark
    // for no neighbour.
    EXPECT_EQ(p ? (long) p->key : -1, c.predecessor) << c.key;
    splay_map_node *s = splay_map_successor(map, c.key);
    EXPECT_EQ(s ? (long) s->key : -1, c.successor) << c.key;
  }
  splay_map_destroy(map);
}

TEST(SplayMap, WalkOrderAndStop)
{
  splay_map *map = int_map();
  for (splay_map_key k : {8, 3, 12, 1, 5, 9, 15})
    splay_map_insert(map, k, 0);
  std::vector<splay_map_key> seen;
  int result = splay_map_walk(map, [](splay_map_node *n, void *arg) {
    ((std::vector<splay_map_key> *) arg)->push_back(n->key);
    // A nonzero result stops the walk and becomes its return value. The node that gives it has
    // already been visited, so 9 is in the list while 12 and 15 are not.
    return n->key == 9 ? 77 : 0;
  }, &seen);
  EXPECT_EQ(result, 77);
  EXPECT_EQ(seen, (std::vector<splay_map_key>{1, 3, 5, 8, 9}));
  seen.clear();
  EXPECT_EQ(splay_map_walk(map, [](splay_map_node *n, void *arg) {
    ((std::vector<splay_map_key> *) arg)->push_back(n->key);
    return 0;
  }, &seen), 0);
  EXPECT_EQ(seen.size(), 7u);
  splay_map_destroy(map);
}

TEST(SplayMap, DestroyIsPostOrderThroughTheAllocator)
{
  // Both allocator functions get the address of this struct as their last argument, so the counts
  // need no global.
  struct counts {
    int allocs = 0, frees = 0;
  } c;
  deleted_keys.clear();
  splay_map *map = splay_map_create_with_allocator(
      splay_map_compare_ints,
      [](splay_map_key k) { deleted_keys.push_back(k); }, nullptr,
      [](size_t size, void *arg) {
        ((counts *) arg)->allocs++;
        return malloc_or_exit(size);
      },
      [](void *block, void *arg) {
        ((counts *) arg)->frees++;
        free(block);
      },
      &c);
  for (splay_map_key k : {50, 20, 80, 10, 30, 70, 90, 25, 35, 5})
    splay_map_insert(map, k, 0);
  // Ten nodes and the map itself, which comes from the same allocator.
  EXPECT_EQ(c.allocs, 11);
  /* (5 - (10 - (35 (20 - (25 - 30)) (50 - (90 (70 - 80) -))))) */
  splay_map_destroy(map);
  // Children come before their parent: 30 hangs below 25 and 25 below 20, so they go in that
  // order, and the root 5 is last.
  EXPECT_EQ(deleted_keys, (std::vector<splay_map_key>{30, 25, 20, 80, 70, 90,
                                                      50, 35, 10, 5}));
  // The frees match the allocations, so the map's own block is given back through the allocator
  // too.
  EXPECT_EQ(c.frees, 11);
}

/* Ascending insertion leaves a path as deep as the map is large; a
   lookup at its bottom and a destroy must not run out of stack. */
TEST(SplayMap, VeryDeepTree)
{
  const splay_map_key n = 1000000;
  splay_map *map = int_map();
  for (splay_map_key k = 0; k < n; k++)
    splay_map_insert(map, k, k);
  // Key 0 was inserted first and lies under all the others, a million levels down.
  EXPECT_EQ(splay_map_lookup(map, 0), map->root);
  EXPECT_EQ(splay_map_lookup(map, n / 2)->value, n / 2);
  EXPECT_EQ(splay_map_walk(map, [](splay_map_node *, void *) { return 0; },
                           nullptr), 0);
  splay_map_destroy(map);
}

} // namespace
