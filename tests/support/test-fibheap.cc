/* Tests of Fibonacci heaps: extraction order, key changes with cuts,
   removal of any node, merging, and agreement with a reference queue. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// Turns a small number into a data pointer that identifies a node; it is only compared, never
// dereferenced.
void *tag(intptr_t n)
{
  return (void *) n;
}

TEST(FibonacciHeap, EmptyHeap)
{
  fibonacci_heap *heap = fibonacci_heap_create();
  EXPECT_TRUE(fibonacci_heap_empty_p(heap));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), nullptr);
  // An empty heap answers 0, which is also a valid key, so only fibonacci_heap_empty_p tells the
  // two apart.
  EXPECT_EQ(fibonacci_heap_min_key(heap), 0);
  EXPECT_EQ(fibonacci_heap_min_data(heap), nullptr);
  fibonacci_heap_destroy(heap);
}

TEST(FibonacciHeap, ExtractionOrderWithEqualKeys)
{
  fibonacci_heap *heap = fibonacci_heap_create();
  fibonacci_heap_insert(heap, 5, tag(1));
  fibonacci_heap_insert(heap, 3, tag(2));
  fibonacci_heap_insert(heap, 3, tag(3));
  fibonacci_heap_insert(heap, 7, tag(4));
  EXPECT_EQ(fibonacci_heap_min_data(heap), tag(2));   /* equal key: old min */
  EXPECT_EQ(fibonacci_heap_min_key(heap), 3);
  std::vector<void *> order;
  while (!fibonacci_heap_empty_p(heap))
    order.push_back(fibonacci_heap_extract_min(heap));
  ASSERT_EQ(order.size(), 4u);
  // The heap does not promise an order among equal keys, so either one may come first.
  EXPECT_TRUE((order[0] == tag(2) && order[1] == tag(3))
              || (order[0] == tag(3) && order[1] == tag(2)));
  EXPECT_EQ(order[2], tag(1));
  EXPECT_EQ(order[3], tag(4));
  fibonacci_heap_destroy(heap);
}

TEST(FibonacciHeap, KeyAndDataChanges)
{
  fibonacci_heap *heap = fibonacci_heap_create();
  fibonacci_node *a = fibonacci_heap_insert(heap, 10, tag(1));
  // This key does not fit in 32 bits, so a narrower key type would lose it.
  fibonacci_node *b = fibonacci_heap_insert(heap, (int64_t) 1 << 40, tag(2));
  fibonacci_heap_insert(heap, 20, tag(3));
  /* Raising a key changes nothing. */
  EXPECT_EQ(fibonacci_heap_change_key_data(heap, a, 11, tag(9)), nullptr);
  // The refused change returned null and left the data alone too: tag(9) was not stored.
  EXPECT_EQ(a->key, 10);
  EXPECT_EQ(a->data, tag(1));
  EXPECT_EQ(fibonacci_heap_change_data(heap, a, tag(5)), tag(1));
  EXPECT_EQ(a->data, tag(5));
  // The old key is returned. The new one ties with a, and b must win the tie for the next check.
  EXPECT_EQ(fibonacci_heap_change_key(heap, b, 10), (int64_t) 1 << 40);
  /* On an equal key the changed node is extracted next. */
  EXPECT_EQ(fibonacci_heap_min_data(heap), tag(2));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), tag(2));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), tag(5));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), tag(3));
  fibonacci_heap_destroy(heap);
}

TEST(FibonacciHeap, Merge)
{
  fibonacci_heap *a = fibonacci_heap_create(), *b = fibonacci_heap_create();
  fibonacci_heap_insert(b, 4, tag(4));
  fibonacci_heap_insert(b, 2, tag(2));
  // A merge uses up both arguments; from here on only the returned heap may be used.
  fibonacci_heap *m = fibonacci_heap_merge(a, b);   /* a empty: freed */
  EXPECT_EQ(m, b);
  EXPECT_EQ(fibonacci_heap_min_key(m), 2);
  // Nothing else points to this new empty heap, so disposing of it is up to the merge.
  m = fibonacci_heap_merge(m, fibonacci_heap_create());
  EXPECT_EQ(m, b);
  EXPECT_EQ(m->count, 2);
  fibonacci_heap *c = fibonacci_heap_create();
  fibonacci_heap_insert(c, 3, tag(3));
  fibonacci_heap_insert(c, 1, tag(1));
  // The nodes of c now belong to m, which is why m alone is destroyed at the end.
  m = fibonacci_heap_merge(m, c);
  EXPECT_EQ(m->count, 4);
  EXPECT_EQ(fibonacci_heap_min_key(m), 1);
  for (intptr_t expected : {1, 2, 3, 4})
    EXPECT_EQ(fibonacci_heap_extract_min(m), tag(expected));
  fibonacci_heap_destroy(m);
}

/* Removing nodes from inside trees, including one whose key already is
   the smallest value while another node has it too. */
TEST(FibonacciHeap, RemoveAnyNode)
{
  fibonacci_heap *heap = fibonacci_heap_create();
  std::vector<fibonacci_node *> nodes;
  // 37 is odd, so i * 37 modulo 64 takes each value from 0 to 63 once: the keys are mixed but
  // distinct.
  for (intptr_t i = 0; i < 64; i++)
    nodes.push_back(fibonacci_heap_insert(heap, (i * 37) % 64, tag(i)));
  fibonacci_heap_insert(heap, -1, tag(-1));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), tag(-1));   /* builds trees */
  std::set<int64_t> left;
  for (intptr_t i = 0; i < 64; i++)
    left.insert((i * 37) % 64);
  // Their keys are 57, 53, 0, 27 and 8, so the current minimum is among the removed ones.
  for (intptr_t i : {5, 17, 0, 63, 40}) {
    EXPECT_EQ(fibonacci_heap_remove_node(heap, nodes[i]), tag(i));
    left.erase((i * 37) % 64);
  }
  EXPECT_EQ(heap->count, 59);
  for (int64_t key : left)
    EXPECT_EQ(fibonacci_heap_extract_min(heap), tag((key * 45) % 64)) << key;
  fibonacci_heap_destroy(heap);

  heap = fibonacci_heap_create();
  fibonacci_heap_insert(heap, INT64_MIN, tag(1));
  // No key is smaller than INT64_MIN, so lowering this node's key can only tie with the first one,
  // and the removal must still take this node.
  fibonacci_node *second = fibonacci_heap_insert(heap, INT64_MIN, tag(2));
  fibonacci_heap_insert(heap, 0, tag(3));
  EXPECT_EQ(fibonacci_heap_remove_node(heap, second), tag(2));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), tag(1));
  EXPECT_EQ(fibonacci_heap_extract_min(heap), tag(3));
  fibonacci_heap_destroy(heap);
}

/* Random inserts, decreases and extractions against a multimap. */
TEST(FibonacciHeap, AgreesWithAReferenceQueue)
{
  std::mt19937 random(7);
  fibonacci_heap *heap = fibonacci_heap_create();
  // Holds the nodes still in the heap. An extracted node must leave this map at once, or a later
  // step could pick a dead pointer.
  std::map<intptr_t, fibonacci_node *> live;      /* by tag */
  // Pairs of key and tag; the tags are unique, so erasing a pair removes exactly one element even
  // when keys repeat.
  std::multiset<std::pair<int64_t, intptr_t>> reference;
  intptr_t next_tag = 1;
  for (int step = 0; step < 20000; step++) {
    // Of ten values, 0 to 4 insert, 5 to 7 lower a key and 8 or 9 extract. With nothing live it
    // always inserts, so the modulo by live.size() below never divides by zero.
    int what = random() % 10;
    if (what < 5 || live.empty()) {
      int64_t key = random() % 1000;
      live[next_tag] = fibonacci_heap_insert(heap, key, tag(next_tag));
      reference.insert({key, next_tag++});
    } else if (what < 8) {
      auto it = std::next(live.begin(), random() % live.size());
      fibonacci_node *node = it->second;
      // Lowers the key by 0 to 49, so it may stay equal or go below zero.
      int64_t key = node->key - (int64_t) (random() % 50);
      // Must come before the key change, because it finds the old pair through node->key.
      reference.erase({node->key, it->first});
      reference.insert({key, it->first});
      fibonacci_heap_change_key(heap, node, key);
    } else {
      // Read before the extraction, which takes the node away.
      int64_t key = fibonacci_heap_min_key(heap);
      auto t = (intptr_t) fibonacci_heap_extract_min(heap);
      // Only the key is compared with the front, since equal keys may leave in a different order;
      // the next check makes sure that this very pair was present.
      ASSERT_EQ(key, reference.begin()->first) << step;
      ASSERT_TRUE(reference.erase({key, t})) << step;
      live.erase(t);
    }
    ASSERT_EQ(heap->count, (int64_t) reference.size());
  }
  // The heap may still hold nodes here; they go with it.
  fibonacci_heap_destroy(heap);
}

TEST(FibonacciHeap, Comparisons)
{
  fibonacci_heap *heap = fibonacci_heap_create();
  fibonacci_node *a = fibonacci_heap_insert(heap, -5, nullptr);
  fibonacci_node *b = fibonacci_heap_insert(heap, 5, nullptr);
  // Exactly -1, 0 or 1 is expected; a plain difference of the keys would give -10.
  EXPECT_EQ(fibonacci_heap_compare_nodes(heap, a, b), -1);
  EXPECT_EQ(fibonacci_heap_compare_nodes(heap, b, a), 1);
  EXPECT_EQ(fibonacci_heap_compare_nodes(heap, a, a), 0);
  // Compares a bare key with a node's, the key being the left operand: 5 against b's 5 is a tie.
  EXPECT_EQ(fibonacci_heap_compare_key(heap, 5, nullptr, b), 0);
  EXPECT_EQ(fibonacci_heap_compare_key(heap, INT64_MIN, nullptr, a), -1);
  fibonacci_heap_destroy(heap);
}

} // namespace
