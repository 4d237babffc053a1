/* Tests of the collected heap: size orders, what a collection frees and
   keeps (roots, cache tables, node scans, contexts), when it is due, and
   the memory report's shape. */
#include "support/support.h"
#include "toplevel/toplevel.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

/* The objects here are raw memory, so the tree and rtx kinds are taken
   away (every object is a leaf) unless a test installs its own. */
struct CollectedHeap : testing::Test {
  const kol_node_kind *saved_tree_kind = kol_tree_kind;
  const kol_node_kind *saved_rtx_kind = kol_rtx_kind;
  void SetUp() override
  {
    quiet_flag = 1;
    kol_setup();
    kol_tree_kind = nullptr;
    kol_rtx_kind = nullptr;
  }
  void TearDown() override
  {
    kol_tree_kind = saved_tree_kind;
    kol_rtx_kind = saved_rtx_kind;
  }
};

void collect_now()
{
  kol_collection_threshold = 0;
  kol_collect_if_due();
}

bool same_page(const void *a, const void *b)
{
  return uintptr_t(a) >> 12 == uintptr_t(b) >> 12;
}

TEST_F(CollectedHeap, RequestSizesToObjectSizes)
{
  static const struct {
    size_t request, object;
  } cases[] = {
      {0, 8},     {1, 8},     {8, 8},     {9, 16},    {17, 24},   {24, 24},     {25, 32},
      {32, 32},   {33, 48},   {40, 48},   {48, 48},   {49, 64},   {65, 128},    {129, 208},
      {200, 208}, {208, 208}, {209, 256}, {256, 256}, {257, 512}, {4096, 4096}, {5000, 8192},
  };
  for (const auto &c : cases)
    EXPECT_EQ(kol_object_size(kol_alloc_object(c.request)), c.object) << c.request;
  /* A large object has a block of its own, starting on a page boundary. */
  EXPECT_EQ(uintptr_t(kol_alloc_object(5000)) % 4096, 0u);
}

TEST_F(CollectedHeap, ImpossibleSizesReportAllocationFailure)
{
  /* Above 2^63 bytes no order holds the request; it must not be given
     a small object. */
  EXPECT_EXIT(kol_alloc_object(~size_t(0)), testing::ExitedWithCode(1), "Cannot allocate");
  EXPECT_EXIT(kol_alloc_object((size_t(1) << 63) + 1), testing::ExitedWithCode(1),
              "Cannot allocate");
  EXPECT_EXIT(kol_alloc_object((size_t(1) << 62) + 1), testing::ExitedWithCode(1),
              "Cannot allocate");
}

TEST_F(CollectedHeap, FreesUnreachableKeepsRooted)
{
  static void *kept[2];
  void *a, *b, *c;
  do {
    a = kol_alloc_object(24);
    b = kol_alloc_object(24);
    c = kol_alloc_object(24);
  } while (!same_page(a, b) || !same_page(b, c));
  kept[0] = a;
  kept[1] = c;
  kol_register_tree_root(kept, 2);
  collect_now();
  EXPECT_TRUE(kol_is_marked(a));
  EXPECT_FALSE(kol_is_marked(b));
  EXPECT_TRUE(kol_is_marked(c));
  EXPECT_EQ(kol_collection_threshold, uint64_t(4 * 1024 * 1024));
  kol_del_root(kept);
}

/* Marking finds an object's bit from its address: every size, the
   objects up to a page's last one, and large objects of several pages.
   Every other object is rooted, the last one too (the count is odd), so
   every small page that holds one of them keeps some. */
TEST_F(CollectedHeap, MarkingFindsEveryObjectsOwnBit)
{
  for (size_t bytes : {8, 16, 24, 40, 64, 100, 200, 256, 1000, 4096, 6000, 20000}) {
    SCOPED_TRACE(bytes);
    collect_now();
    size_t count = bytes < 4096 ? 2 * 4096 / bytes + 3 : 5;
    static void *objects[1100];
    static void *kept[1100];
    ASSERT_LE(count, sizeof objects / sizeof objects[0]);
    for (size_t i = 0; i < count; i++) {
      objects[i] = kol_alloc_object(bytes);
      /* Large objects are alone on their pages: all of them are kept,
         since a freed one's page is returned and cannot be asked. */
      kept[i] = i % 2 == 0 || bytes >= 4096 ? objects[i] : nullptr;
    }
    kol_register_tree_root(kept, uint32_t(count));
    collect_now();
    for (size_t i = 0; i < count; i++)
      ASSERT_EQ(kol_is_marked(objects[i]), kept[i] != nullptr) << i;
    kol_del_root(kept);
  }
}

struct record_with_pointer {
  void *object;
  int other;
};

void mark_record(void *element)
{
  kol_mark_tree(((record_with_pointer *) element)->object);
}

TEST_F(CollectedHeap, GeneralRootStepsByStride)
{
  static record_with_pointer records[3];
  for (auto &r : records)
    r.object = kol_alloc_object(100);
  void *lost = kol_alloc_object(100);
  void *neighbour = kol_alloc_object(100);
  records[2].object = neighbour;    /* keeps the lost one's page alive */
  kol_register_root(records, 3, sizeof(record_with_pointer), mark_record);
  collect_now();
  for (auto &r : records)
    EXPECT_TRUE(kol_is_marked(r.object));
  if (same_page(lost, neighbour))
    EXPECT_FALSE(kol_is_marked(lost));
  kol_del_root(records);
}

TEST_F(CollectedHeap, DelRootRemovesTheNewestRegistration)
{
  static void *variable;
  variable = kol_alloc_object(16);
  kol_register_rtx_root(&variable, 1);
  kol_register_rtx_root(&variable, 1);
  kol_del_root(&variable);
  collect_now();
  EXPECT_TRUE(kol_is_marked(variable));
  kol_del_root(&variable);
  EXPECT_EXIT(kol_del_root(&variable), testing::ExitedWithCode(1),
              "Internal compiler error in kol_del_root, at kol-common:169");
}

/* Nodes for the scan tests: a node points to the next one. */
struct chained_node {
  chained_node *next;
  int code;
};

void scan_chain(void *node)
{
  kol_mark_tree(((chained_node *) node)->next);
}

int code_of_chain(const void *node)
{
  return ((const chained_node *) node)->code;
}

const char *name_of_code(int code)
{
  return code == 7 ? "chained_node" : "other";
}

const kol_node_kind chain_kind = {scan_chain, code_of_chain, name_of_code, 256};

TEST_F(CollectedHeap, TreeScanKeepsALongChainAndFreesACutTail)
{
  kol_tree_kind = &chain_kind;
  static chained_node *head;
  head = nullptr;
  std::vector<chained_node *> nodes;
  for (int i = 0; i < 20000; i++) {
    auto *n = (chained_node *) kol_alloc_zeroed(sizeof(chained_node));
    n->next = head;
    head = n;
    nodes.push_back(n);
  }
  kol_register_tree_root(&head, 1);
  collect_now();
  uint64_t live = kol_allocated_bytes;
  for (chained_node *n : nodes)
    ASSERT_TRUE(kol_is_marked(n));
  nodes[10000]->next = nullptr;     /* drops nodes 0 .. 9999 */
  collect_now();
  EXPECT_EQ(live - kol_allocated_bytes, 10000u * 16);
  EXPECT_TRUE(kol_is_marked(nodes[10000]));
  kol_del_root(&head);
}

TEST_F(CollectedHeap, ManyRootsOverflowThePendingQueue)
{
  static void *many[10000];
  for (auto &p : many)
    p = kol_alloc_object(32);
  kol_register_tree_root(many, 10000);
  collect_now();
  for (void *p : many)
    ASSERT_TRUE(kol_is_marked(p));
  kol_del_root(many);
}

uint64_t key_hash(const void *key)
{
  return uintptr_t(key) >> 4;
}

bool key_equal(const void *a, const void *b)
{
  return a == b;
}

TEST_F(CollectedHeap, ArrayAndTableRootsMarkTheirElements)
{
  static growable_array *tree_array;
  static growable_array *rtx_array;
  static chain_hash_table table_storage;
  static chain_hash_table *table;
  tree_array = growable_array_create(3, sizeof(void *), "trees");
  rtx_array = growable_array_create(2, sizeof(void *), "rtxes");
  void *in_tree_array = kol_alloc_object(80);
  void *in_rtx_array = kol_alloc_object(80);
  void *table_key = kol_alloc_object(80);
  void *unreached = kol_alloc_object(80);
  growable_array_push(&tree_array, &in_tree_array);   /* the rest stay null */
  *(void **) growable_array_at(rtx_array, 1) = in_rtx_array;
  chain_hash_init(&table_storage, chain_hash_default_entry, key_hash, key_equal);
  table = &table_storage;
  chain_hash_lookup(table, table_key, true, nullptr);
  kol_register_tree_array_root(&tree_array, 1);
  kol_register_rtx_array_root(&rtx_array, 1);
  kol_register_tree_table_root(&table, 1);
  collect_now();
  EXPECT_TRUE(kol_is_marked(in_tree_array));
  EXPECT_TRUE(kol_is_marked(in_rtx_array));
  EXPECT_TRUE(kol_is_marked(table_key));
  if (same_page(unreached, table_key))
    EXPECT_FALSE(kol_is_marked(unreached));
  kol_del_root(&table);
  kol_del_root(&rtx_array);
  kol_del_root(&tree_array);
  chain_hash_free(table);
  free(tree_array);
  free(rtx_array);
}

void scan_rtx_chain(void *node)
{
  kol_mark_rtx(((chained_node *) node)->next);
}

const kol_node_kind rtx_chain_kind = {scan_rtx_chain, code_of_chain, name_of_code, 153};

TEST_F(CollectedHeap, RtxScanMarksContents)
{
  kol_rtx_kind = &rtx_chain_kind;
  static chained_node *rtx_root;
  auto *inner = (chained_node *) kol_alloc_zeroed(sizeof(chained_node));
  auto *middle = (chained_node *) kol_alloc_zeroed(sizeof(chained_node));
  auto *dropped = (chained_node *) kol_alloc_zeroed(sizeof(chained_node));
  middle->next = inner;
  rtx_root = (chained_node *) kol_alloc_zeroed(sizeof(chained_node));
  rtx_root->next = middle;
  kol_register_rtx_root(&rtx_root, 1);
  collect_now();
  EXPECT_TRUE(kol_is_marked(rtx_root));
  EXPECT_TRUE(kol_is_marked(middle));
  EXPECT_TRUE(kol_is_marked(inner));
  if (same_page(dropped, inner))
    EXPECT_FALSE(kol_is_marked(dropped));
  kol_del_root(&rtx_root);
}

/* Nodes that are trees and rtxes at once for the tests of the queue of
   scans: a tree link, an rtx link, and a record whose field holds a tree,
   which the tree scan marks through kol_mark_tree_field_later. */
struct field_record {
  int other;
  void *tree;
};

struct mixed_node {
  mixed_node *tree_next;
  mixed_node *rtx_next;
  field_record *record;
  int code;
};

void scan_mixed_as_tree(void *node)
{
  auto *n = (mixed_node *) node;
  kol_mark_tree(n->tree_next);
  kol_mark_rtx(n->rtx_next);
  if (n->record && !kol_mark_once(n->record))
    kol_mark_tree_field_later(&n->record->tree);
}

void scan_mixed_as_rtx(void *node)
{
  auto *n = (mixed_node *) node;
  kol_mark_tree(n->tree_next);
  kol_mark_rtx(n->rtx_next);
}

const kol_node_kind mixed_tree_kind = {scan_mixed_as_tree, code_of_chain, name_of_code, 256};
const kol_node_kind mixed_rtx_kind = {scan_mixed_as_rtx, code_of_chain, name_of_code, 153};

mixed_node *new_mixed_node()
{
  return (mixed_node *) kol_alloc_zeroed(sizeof(mixed_node));
}

/* A long chain that goes tree, rtx, tree through a record's field, ...:
   every link waits on the stack of scans, the field's too. */
TEST_F(CollectedHeap, TreesRtxesAndFieldsReachEachOtherThroughTheQueue)
{
  kol_tree_kind = &mixed_tree_kind;
  kol_rtx_kind = &mixed_rtx_kind;
  static mixed_node *root;
  root = new_mixed_node();
  std::vector<void *> reached{root};
  mixed_node *tail = root;
  for (int i = 0; i < 3000; i++) {
    mixed_node *rtx = new_mixed_node();
    mixed_node *tree = new_mixed_node();
    mixed_node *held = new_mixed_node();
    auto *record = (field_record *) kol_alloc_zeroed(sizeof(field_record));
    tail->rtx_next = rtx;
    rtx->tree_next = tree;
    tree->record = record;
    record->tree = held;
    reached.insert(reached.end(), {rtx, tree, record, held});
    tail = held;
  }
  void *unreached = new_mixed_node();
  void *neighbour = new_mixed_node();
  tail->tree_next = (mixed_node *) neighbour;
  reached.push_back(neighbour);
  kol_register_tree_root(&root, 1);
  collect_now();
  for (void *object : reached)
    ASSERT_TRUE(kol_is_marked(object));
  if (same_page(unreached, neighbour))
    EXPECT_FALSE(kol_is_marked(unreached));
  kol_del_root(&root);
}

/* A cache table's kept entry marks an rtx; what that rtx holds is an
   entry of the table swept next, which must stay. */
TEST_F(CollectedHeap, WhatAKeptCacheEntryReachesIsMarkedBeforeTheNextTable)
{
  kol_tree_kind = &mixed_tree_kind;
  kol_rtx_kind = &mixed_rtx_kind;
  open_hash_table *swept_second =
      open_hash_create(7, pointer_hash_function, pointer_equal_function, nullptr);
  open_hash_table *swept_first =
      open_hash_create(7, pointer_hash_function, pointer_equal_function, nullptr);
  static mixed_node *rooted;
  rooted = new_mixed_node();
  mixed_node *rtx = new_mixed_node();
  mixed_node *held = new_mixed_node();
  rtx->tree_next = held;
  *open_hash_slot(swept_first, rooted, 1) = rooted;
  *open_hash_slot(swept_second, held, 1) = held;
  /* Kept entries of swept_first mark the rtx that the global points to. */
  static mixed_node *rtx_of_kept;
  rtx_of_kept = rtx;
  kol_register_tree_root(&rooted, 1);
  kol_register_cache_table(swept_second, nullptr, nullptr);
  kol_register_cache_table(swept_first, nullptr, [](void *) { kol_mark_rtx(rtx_of_kept); });
  collect_now();
  EXPECT_TRUE(kol_is_marked(rtx));
  EXPECT_TRUE(kol_is_marked(held));
  EXPECT_EQ(open_hash_find(swept_second, held), held);
  kol_del_root(&rooted);
}

std::vector<void *> deleted_entries;
std::vector<void *> marked_entries;

void record_deleted(void *entry)
{
  deleted_entries.push_back(entry);
}

void record_marked(void *entry)
{
  marked_entries.push_back(entry);
}

TEST_F(CollectedHeap, CacheEntriesAreNotKeptAlive)
{
  open_hash_table *table = open_hash_create(31, pointer_hash_function,
                                            pointer_equal_function, record_deleted);
  static void *rooted;
  void *cached_only = kol_alloc_object(64);
  rooted = kol_alloc_object(64);
  void *neighbour = kol_alloc_object(64);
  *open_hash_slot(table, rooted, 1) = rooted;
  *open_hash_slot(table, cached_only, 1) = cached_only;
  kol_register_tree_root(&rooted, 1);
  static void *keep_page;
  keep_page = neighbour;
  kol_register_tree_root(&keep_page, 1);
  kol_register_cache_table(table, nullptr, record_marked);
  deleted_entries.clear();
  marked_entries.clear();
  collect_now();
  EXPECT_EQ(open_hash_count(table), 1u);
  EXPECT_EQ(open_hash_find(table, rooted), rooted);
  EXPECT_EQ(open_hash_find(table, cached_only), nullptr);
  EXPECT_EQ(deleted_entries, std::vector<void *>{cached_only});
  EXPECT_EQ(marked_entries, std::vector<void *>{rooted});
  kol_del_root(&keep_page);
  kol_del_root(&rooted);
}

int never_marked(const void *)
{
  return 0;
}

TEST_F(CollectedHeap, CacheTestDecidesWhatStays)
{
  open_hash_table *table = open_hash_create(7, pointer_hash_function,
                                            pointer_equal_function, nullptr);
  static void *rooted;
  rooted = kol_alloc_object(64);
  kol_register_tree_root(&rooted, 1);
  *open_hash_slot(table, rooted, 1) = rooted;
  kol_register_cache_table(table, never_marked, nullptr);
  collect_now();
  EXPECT_EQ(open_hash_count(table), 0u);
  EXPECT_TRUE(kol_is_marked(rooted));
  kol_del_root(&rooted);
}

TEST_F(CollectedHeap, DueAtOnePointThreeTimesTheThreshold)
{
  collect_now();
  uint64_t live = kol_allocated_bytes;
  ASSERT_LT(live, uint64_t(2 * 1024 * 1024));
  kol_collection_threshold = 8 * 1024 * 1024;
  kol_allocated_bytes = 10905190; /* below 1.3 x 8 MiB = 10905190.4 */
  kol_collect_if_due();
  EXPECT_EQ(kol_allocated_bytes, 10905190u);
  kol_allocated_bytes = 10905191;
  kol_collect_if_due();
  EXPECT_LT(kol_allocated_bytes, 10905191u);
}

/* With a small live heap, 1.3 times would come after a few MiB: at
   least 8 MiB are allocated between two collections. */
TEST_F(CollectedHeap, DueOnlyAfterEightMiBAllocated)
{
  collect_now();
  uint64_t live = kol_allocated_bytes;
  kol_collection_threshold = 4 * 1024 * 1024;
  kol_allocated_bytes = live + 8 * 1024 * 1024 - 1; /* past 1.3 x 4 MiB */
  kol_collect_if_due();
  EXPECT_EQ(kol_allocated_bytes, live + 8 * 1024 * 1024 - 1);
  kol_allocated_bytes = live + 8 * 1024 * 1024;
  kol_collect_if_due();
  EXPECT_EQ(kol_allocated_bytes, live);
}

/* Past 8 MiB live, the allocation between two collections grows with
   the live heap: twice the live bytes less 8 MiB.  Once the heap is
   small again it is 8 MiB. */
TEST_F(CollectedHeap, IntervalGrowsWithTheLiveHeap)
{
  static void *big[12 * 1024];
  for (auto &p : big)
    p = kol_alloc_object(1024);
  kol_register_tree_root(big, 12 * 1024);
  collect_now();
  uint64_t live = kol_allocated_bytes;
  ASSERT_GE(live, uint64_t(12 * 1024 * 1024));
  uint64_t due = live + 2 * live - 8 * 1024 * 1024;
  kol_allocated_bytes = due - 1; /* past live + 8 MiB and 1.3 x live */
  kol_collect_if_due();
  EXPECT_EQ(kol_allocated_bytes, due - 1);
  kol_allocated_bytes = due;
  kol_collect_if_due();
  EXPECT_EQ(kol_allocated_bytes, live);
  kol_del_root(big);
  collect_now();
  live = kol_allocated_bytes;
  ASSERT_LT(live, uint64_t(2 * 1024 * 1024));
  kol_collection_threshold = 4 * 1024 * 1024;
  kol_allocated_bytes = live + 8 * 1024 * 1024;
  kol_collect_if_due();
  EXPECT_EQ(kol_allocated_bytes, live);
}

TEST_F(CollectedHeap, ThresholdFollowsTheLiveBytes)
{
  static void *big[6 * 1024];
  for (auto &p : big)
    p = kol_alloc_object(1024);
  kol_register_tree_root(big, 6 * 1024);
  collect_now();
  EXPECT_GE(kol_allocated_bytes, uint64_t(6 * 1024 * 1024));
  EXPECT_EQ(kol_collection_threshold, kol_allocated_bytes);
  kol_del_root(big);
  collect_now();
  EXPECT_EQ(kol_collection_threshold, uint64_t(4 * 1024 * 1024));
}

TEST_F(CollectedHeap, FreedLargeBlockIsReusedAndZeroed)
{
  collect_now();                    /* nothing else waits for a page */
  void *x = kol_alloc_object(6000);
  memset(x, 0xab, 6000);
  collect_now();
  auto *y = (unsigned char *) kol_alloc_zeroed(6000);
  EXPECT_EQ((void *) y, x);
  for (int i = 0; i < 6000; i++)
    ASSERT_EQ(y[i], 0) << i;
}

TEST_F(CollectedHeap, FreedSlotIsTakenBeforeANewPage)
{
  collect_now();
  void *p;
  do
    p = kol_alloc_object(512);  /* 8 to a page; go to a page boundary */
  while (uintptr_t(p) % 4096 != 512 * 7);
  static void *objects[24];
  for (auto &o : objects)
    o = kol_alloc_object(512);
  ASSERT_EQ(uintptr_t(objects[0]) % 4096, 0u);
  void *freed = objects[20];
  objects[20] = nullptr;
  kol_register_tree_root(objects, 24);
  collect_now();
  /* The page with room went to the front of the list. */
  EXPECT_EQ(kol_alloc_object(512), freed);
  void *fresh = kol_alloc_object(512);
  for (void *o : objects)
    EXPECT_NE(fresh, o);
  kol_del_root(objects);
}

TEST_F(CollectedHeap, AllocationFillsEveryHoleOnceAndNeverAKeptObject)
{
  /* 32-byte objects, 128 to a page: every third one kept, so the free
     objects come in runs of two between objects in use. */
  collect_now();
  static void *kept[256];
  std::vector<void *> dropped;
  for (int i = 0; i < 768; i++) {
    void *o = kol_alloc_object(32);
    EXPECT_TRUE(kol_is_marked(o)) << "in use as soon as it is handed out";
    if (i % 3 == 0)
      kept[i / 3] = o;
    else
      dropped.push_back(o);
  }
  kol_register_tree_root(kept, 256);
  collect_now();
  uint64_t live = kol_allocated_bytes;
  static void *fresh[512];
  for (auto &o : fresh) {
    o = kol_alloc_object(32);
    ASSERT_TRUE(kol_is_marked(o));
  }
  std::vector<void *> all(fresh, fresh + 512);
  all.insert(all.end(), kept, kept + 256);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end())
      << "an object was handed out twice";
  /* The holes of the kept pages are taken before new pages; only the
     last page's room after the 768 objects may come first. */
  std::sort(dropped.begin(), dropped.end());
  int reused = 0;
  for (void *o : fresh)
    reused += std::binary_search(dropped.begin(), dropped.end(), o);
  EXPECT_GE(reused, 512 - 127);
  kol_register_tree_root(fresh, 512);
  collect_now();
  EXPECT_EQ(kol_allocated_bytes, live + 512 * 32);
  for (void *o : fresh)
    ASSERT_TRUE(kol_is_marked(o));
  kol_del_root(fresh);
  kol_del_root(kept);
}

/* While asked, the gaps of pages less than half free stay unused until
   a later collection frees more of them; pages at least half free are
   still filled. */
TEST_F(CollectedHeap, FillingOnlyRoomyPagesLeavesNearlyFullOnesAlone)
{
  collect_now();
  /* 1024-byte objects, four to a page: 500 pages lose one object and
     100 lose two. */
  static std::vector<void *> kept;
  std::vector<void *> quarter_free, half_free;
  int pages = 0;
  while (pages < 600) {
    void *o = kol_alloc_object(1024);
    size_t slot = uintptr_t(o) % 4096 / 1024;
    if (slot == 0)
      pages++;
    if (pages == 0 || slot >= 2 || (slot == 1 && pages <= 500))
      kept.push_back(o);
    else if (pages <= 500)
      quarter_free.push_back(o);
    else
      half_free.push_back(o);
  }
  kol_register_tree_root(kept.data(), kept.size());
  kol_fill_only_roomy_pages = true;
  collect_now();
  kol_fill_only_roomy_pages = false;
  std::sort(quarter_free.begin(), quarter_free.end());
  std::sort(half_free.begin(), half_free.end());
  int into_half = 0, into_quarter = 0;
  for (size_t i = 0; i < half_free.size() + 100; i++) {
    void *o = kol_alloc_object(1024);
    into_half += std::binary_search(half_free.begin(), half_free.end(), o);
    into_quarter += std::binary_search(quarter_free.begin(), quarter_free.end(), o);
  }
  EXPECT_EQ(into_quarter, 0);
  EXPECT_GE(into_half, int(half_free.size()) - 4);
  kol_del_root(kept.data());
  kept.clear();
  collect_now();
}

TEST_F(CollectedHeap, OuterContextObjectsSurviveInnerCollections)
{
  /* 2048-byte objects, two to a page, used by no other test. */
  void *outer1 = kol_alloc_object(2048);
  void *outer2 = kol_alloc_object(2048);
  ASSERT_TRUE(same_page(outer1, outer2));
  kol_push_context();
  void *inner_lost = kol_alloc_object(2048);
  static void *inner_kept;
  inner_kept = kol_alloc_object(2048);
  ASSERT_TRUE(same_page(inner_lost, inner_kept));
  ASSERT_FALSE(same_page(inner_lost, outer1));
  kol_register_tree_root(&inner_kept, 1);
  collect_now();
  EXPECT_FALSE(kol_is_marked(inner_lost));
  EXPECT_TRUE(kol_is_marked(inner_kept));
  EXPECT_TRUE(kol_is_marked(outer1));
  EXPECT_TRUE(kol_is_marked(outer2));
  kol_leave_context();
  /* Back in the outer context the outer objects can go. */
  static void *outer_kept;
  outer_kept = outer2;
  kol_register_tree_root(&outer_kept, 1);
  collect_now();
  EXPECT_FALSE(kol_is_marked(outer1));
  EXPECT_TRUE(kol_is_marked(outer2));
  kol_del_root(&outer_kept);
  kol_del_root(&inner_kept);
}

TEST_F(CollectedHeap, PagesOfALeftContextBelongToTheOuterOne)
{
  /* 4096-byte objects, one to a page, used by no other test: each is on
     a page made in the context it was allocated in. */
  kol_push_context();
  void *made_in_left = kol_alloc_object(4096);
  kol_push_context();
  void *made_in_nested = kol_alloc_object(4096);
  kol_leave_context();
  kol_leave_context();
  /* Neither context collected: leaving them handed their pages to the
     outermost level, whose objects a context entered later keeps. */
  kol_push_context();
  collect_now();
  EXPECT_TRUE(kol_is_marked(made_in_left));
  EXPECT_TRUE(kol_is_marked(made_in_nested));
  /* A context left after a collection in it hands its pages on too. */
  static void *kept;
  kept = kol_alloc_object(4096);
  kol_register_tree_root(&kept, 1);
  collect_now();
  kol_leave_context();
  kol_push_context();
  collect_now();
  EXPECT_TRUE(kol_is_marked(kept));
  EXPECT_TRUE(kol_is_marked(made_in_left));
  kol_leave_context();
  /* At the outermost level the unreachable ones go, then the kept one. */
  collect_now();
  uint64_t live = kol_allocated_bytes;
  EXPECT_TRUE(kol_is_marked(kept));
  kol_del_root(&kept);
  collect_now();
  EXPECT_EQ(live - kol_allocated_bytes, 4096u);
}

TEST_F(CollectedHeap, SetupAgainKeepsLivePages)
{
  /* The compiler's entry sets the heap up for every input file. */
  static void *kept;
  kept = kol_alloc_object(96);
  kol_register_tree_root(&kept, 1);
  collect_now();
  uint64_t live = kol_allocated_bytes;
  uint64_t threshold = kol_collection_threshold;
  kol_setup();
  EXPECT_EQ(kol_allocated_bytes, live);
  EXPECT_EQ(kol_collection_threshold, threshold);
  EXPECT_NE(kol_alloc_object(96), kept);
  collect_now();
  EXPECT_TRUE(kol_is_marked(kept));
  kol_del_root(&kept);
}

TEST_F(CollectedHeap, ContextDepthOverflowIsAnInternalError)
{
  EXPECT_EXIT(
      {
        for (int i = 0; i < 65536; i++)
          kol_push_context();
      },
      testing::ExitedWithCode(1), "Internal compiler error in kol_push_context, at kol-page:1140");
}

/* A pointer the heap did not give is an internal error, whether its high
   address bits are those of the heap's pages (a static object) or not (a
   stack slot), and whether or not the heap was looked up before; for the
   test of a mark and for the marking of a tree, whose lookup has paths of
   its own. */
TEST_F(CollectedHeap, ForeignPointerIsAnInternalError)
{
  static uint64_t static_word;
  uint64_t stack_word = 0;
  void *heap_object = kol_alloc_object(32);
  for (void *foreign : {(void *) &static_word, (void *) &stack_word}) {
    EXPECT_EXIT(kol_is_marked(foreign), testing::ExitedWithCode(1),
                "Internal compiler error in page_of");
    EXPECT_EXIT(
        {
          kol_is_marked(heap_object);
          kol_is_marked(foreign);
        },
        testing::ExitedWithCode(1), "Internal compiler error in page_of");
    EXPECT_EXIT(kol_mark_tree(foreign), testing::ExitedWithCode(1),
                "Internal compiler error in page_of");
    EXPECT_EXIT(
        {
          kol_is_marked(heap_object);
          kol_mark_tree(foreign);
        },
        testing::ExitedWithCode(1), "Internal compiler error in page_of");
  }
}

TEST_F(CollectedHeap, GcMessagesUnlessQuiet)
{
  quiet_flag = 0;
  collection_progress_hook = report_collection_progress;
  testing::internal::CaptureStderr();
  collect_now();
  std::string text = testing::internal::GetCapturedStderr();
  collection_progress_hook = nullptr;
  quiet_flag = 1;
  EXPECT_TRUE(std::regex_match(text, std::regex(" \\{GC [0-9]+k -> [0-9]+k\\}"))) << text;
}

TEST_F(CollectedHeap, MemoryReportShape)
{
  kol_tree_kind = &chain_kind;
  static chained_node *kept[3];
  for (auto &n : kept) {
    n = (chained_node *) kol_alloc_zeroed(sizeof(chained_node));
    n->code = 7;
  }
  kol_register_tree_root(kept, 3);
  testing::internal::CaptureStderr();
  kol_report_memory();
  std::string text = testing::internal::GetCapturedStderr();
  kol_del_root(kept);

  std::string tree_table =
      "\nTree                 Number            Bytes    % Total\n"
      "chained_node              3              48     100.000\n"
      "Total                     3              48 \n"
      "\nRTX                  Number            Bytes    % Total\n"
      "Total                     0               0 \n"
      "\nSize   Allocated        Used    Overhead\n";
  ASSERT_EQ(text.compare(0, tree_table.size(), tree_table), 0) << text;
  std::string rows = text.substr(tree_table.size());
  std::regex row("[0-9]+ *( +[0-9]+[ kM]){3}\n");
  std::smatch m;
  int count = 0;
  while (std::regex_search(rows, m, row, std::regex_constants::match_continuous)) {
    rows = m.suffix();
    count++;
  }
  EXPECT_GT(count, 0);
  EXPECT_TRUE(std::regex_match(rows, std::regex("Total( +[0-9]+[ kM]){3}\n"))) << rows;
}

}  // namespace
