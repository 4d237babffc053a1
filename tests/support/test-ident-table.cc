/* Tests of the identifier hash table: hash values, unique nodes, the three
   lookup modes, growth, walks and the statistics report. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/* A client node: the table's head, then client data. */
struct test_node {
  // Must stay the first member: the table holds pointers to the head, and freeing such a pointer
  // frees the whole node because both have the same address.
  identifier_entry head;
  int serial;
};

int nodes_made;

identifier_entry *make_test_node(identifier_table *)
{
  // Zeroed memory gives the client part a known start; the lookup that asked for the node supplies
  // its text and length.
  test_node *node = (test_node *) calloc_or_exit(1, sizeof (test_node));
  node->serial = ++nodes_made;
  return &node->head;
}

const unsigned char *u(const char *s) { return (const unsigned char *) s; }

class IdentTableTest : public testing::Test {
protected:
  identifier_table *table = nullptr;
  std::vector<identifier_entry *> made;

  // ORDER is the base-2 logarithm of the slot count, so 4 gives 16 slots. The node allocator must
  // be set before the first insertion.
  void make(unsigned order)
  {
    table = identifier_table_create(order);
    table->alloc_node = make_test_node;
  }
  void SetUp() override { make(4); }
  void TearDown() override
  {
    // The nodes come from this file's allocator and are released here. This must precede the
    // destroy call, which ends the use of the slot array.
    for (uint32_t i = 0; i < table->slot_count; i++)
      free(table->slots[i].node);
    identifier_table_destroy(table);
  }

  identifier_entry *enter(const char *s)
  {
    return identifier_table_lookup(table, u(s), strlen(s), insert_copy);
  }
  identifier_entry *find(const char *s)
  {
    return identifier_table_lookup(table, u(s), strlen(s), find_only);
  }
};

TEST(IdentHashTest, ValuesOfThePart)
{
  // The values fit h = h * 67 + (byte - 113) from h = 0, with the length added last, modulo 2^32.
  // For "abc": -16, then -1087, then -72843, plus 3 is -72840, which wraps to 4294894456.
  struct { const char *text; uint32_t hash; } cases[] = {
    {"", 0u},
    {"a", 4294967281u},
    {"abc", 4294894456u},
    {"q", 1u},             /* 113 - 113 + length 1 */
    {"\xff", 143u},        /* bytes are unsigned: 255 - 113 + 1 */
  };
  for (auto &c : cases)
    EXPECT_EQ(identifier_hash_value(u(c.text), strlen(c.text)), c.hash) << c.text;
}

TEST_F(IdentTableTest, SameTextGivesSameNode)
{
  identifier_entry *a = enter("alpha");
  EXPECT_EQ(table->entry_count, 1u);
  EXPECT_EQ(enter("alpha"), a);
  EXPECT_EQ(table->entry_count, 1u);
  // The length leaves out the terminator, though the stored text has one, as the string comparison
  // below relies on.
  EXPECT_EQ(a->length, 5u);
  EXPECT_STREQ((const char *) a->text, "alpha");
  EXPECT_NE(enter("alphb"), a);
  EXPECT_EQ(table->entry_count, 2u);
}

TEST_F(IdentTableTest, CopiedTextIsTheTablesOwn)
{
  char buf[] = "name";
  identifier_entry *n = identifier_table_lookup(table, u(buf), 4, insert_copy);
  EXPECT_NE((const void *) n->text, (const void *) buf);
  // Changing the caller's buffer afterwards must not rename the identifier.
  buf[0] = 'x';
  EXPECT_STREQ((const char *) n->text, "name");
}

TEST_F(IdentTableTest, FindOnlyOfAbsentTextChangesOnlyCounters)
{
  enter("x");
  uint32_t searches = table->searches;
  EXPECT_EQ(find("y"), nullptr);
  EXPECT_EQ(table->entry_count, 1u);
  // A failed search still counts as a search.
  EXPECT_EQ(table->searches, searches + 1);
  // The first slot tried is the hash masked by slot count - 1. For "x" that is 120 - 113 + 1 = 8,
  // and 8 & 15 is slot 8.
  EXPECT_EQ(find("x"), table->slots[identifier_hash_value(u("x"), 1) & 15].node);
}

TEST_F(IdentTableTest, LengthLimitsTheComparison)
{
  identifier_entry *a = enter("a");
  // The given length ends the text, not a terminator: one byte of "ab" is "a".
  EXPECT_EQ(identifier_table_lookup(table, u("ab"), 1, find_only), a);
}

/* Texts of one hash are told apart by their bytes alone: of each length
   up to 40 (across the sizes of the comparison's words and their overlap
   at the end), the texts that differ from a run of 'a's in one byte each
   are distinct identifiers, and each is found again. */
TEST_F(IdentTableTest, OneDifferentByteAnywhereMakesAnotherIdentifier)
{
  // Each length gives length + 1 texts; for 3 they are "aaa", "baa", "aba" and "aab". All 860
  // share one table, so lengths must be told apart as well.
  for (size_t length = 1; length <= 40; length++) {
    std::vector<std::string> texts{std::string(length, 'a')};
    for (size_t i = 0; i < length; i++) {
      texts.push_back(std::string(length, 'a'));
      texts.back()[i] = 'b';
    }
    std::vector<identifier_entry *> nodes;
    // The caller supplies the hash, and 7 for every text forces collisions. The search below must
    // pass the same 7 or it would start elsewhere.
    for (auto &t : texts)
      nodes.push_back(identifier_table_lookup_hashed(table, u(t.c_str()), length, 7, insert_copy));
    for (size_t i = 0; i < texts.size(); i++) {
      for (size_t j = 0; j < i; j++)
        EXPECT_NE(nodes[i], nodes[j]) << texts[i] << " " << texts[j];
      EXPECT_EQ(identifier_table_lookup_hashed(table, u(texts[i].c_str()), length, 7, find_only),
                nodes[i])
          << texts[i];
    }
  }
}

TEST_F(IdentTableTest, EmptyTextIsAnIdentifierInSlotZero)
{
  identifier_entry *e = enter("");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->length, 0u);
  // The empty text hashes to 0, the value an empty slot also holds, so the node pointer and not
  // the hash tells whether a slot is filled.
  EXPECT_EQ(table->slots[0].node, e);
  EXPECT_EQ(find(""), e);
}

TEST_F(IdentTableTest, BuiltTextIsUsedOrGivenBack)
{
  obstack *ob = &table->text_obstack;
  // The terminator added here is not part of the length 5 given to the lookup.
  obstack_grow0(ob, "built", 5);
  const unsigned char *text = (const unsigned char *) obstack_finish(ob);
  identifier_entry *n = identifier_table_lookup(table, text, 5, insert_built);
  // A new identifier keeps the built text where it lies, without a second copy.
  EXPECT_EQ(n->text, text);

  // Noted before the duplicate is built. The lookup finds the older node and must give the text
  // back, returning the obstack to exactly these two positions.
  char *base = obstack_base(ob), *next = obstack_next_free(ob);
  obstack_grow0(ob, "built", 5);
  text = (const unsigned char *) obstack_finish(ob);
  EXPECT_EQ(identifier_table_lookup(table, text, 5, insert_built), n);
  EXPECT_EQ(obstack_base(ob), base);
  EXPECT_EQ(obstack_next_free(ob), next);
}

TEST_F(IdentTableTest, BuiltTextInOlderChunkIsReleased)
{
  obstack *ob = &table->text_obstack;
  // Entered first so that the "big" built below is a duplicate and gets released.
  identifier_entry *n = enter("big");
  /* A text too long for the first chunk lands in a chunk of its own. */
  std::string big(5000, 'b');
  obstack_grow0(ob, "big", 3);
  const unsigned char *text = (const unsigned char *) obstack_finish(ob);
  obstack_grow0(ob, big.data(), big.size());
  obstack_finish(ob);
  ASSERT_GT(obstack_bytes_in_use(ob), 4072);
  // Releasing a text also releases what was allocated after it, so the newer chunk with the 5000
  // bytes goes too and one 4072-byte chunk remains.
  EXPECT_EQ(identifier_table_lookup(table, text, 3, insert_built), n);
  EXPECT_EQ(obstack_bytes_in_use(ob), 4072);
  EXPECT_EQ((const unsigned char *) obstack_base(ob), text);
}

TEST_F(IdentTableTest, TwelfthInsertionDoublesSixteenSlots)
{
  std::vector<identifier_entry *> nodes;
  std::vector<std::string> names;
  for (int i = 0; i < 12; i++) {
    names.push_back("id" + std::to_string(i));
    nodes.push_back(enter(names.back().c_str()));
    // Growth comes when the entries reach three quarters of the slots: after the twelfth insertion
    // 12 * 4 equals 16 * 3, and the table goes to 32.
    EXPECT_EQ(table->slot_count, i < 11 ? 16u : 32u) << i;
  }
  for (int i = 0; i < 12; i++)
    EXPECT_EQ(find(names[i].c_str()), nodes[i]) << names[i];
  /* Growth leaves the counters alone. */
  EXPECT_EQ(table->searches, 24u);
}

TEST_F(IdentTableTest, ManyIdentifiersStayUnique)
{
  std::vector<identifier_entry *> nodes;
  for (int i = 0; i < 5000; i++)
    nodes.push_back(enter(("n" + std::to_string(i)).c_str()));
  EXPECT_EQ(table->entry_count, 5000u);
  // The table stays below three quarters full. 5000 entries are too many for 4096 slots, so
  // doubling from 16 ends at 8192.
  EXPECT_LT(table->entry_count * 4, table->slot_count * 3);
  for (int i = 0; i < 5000; i += 7)
    EXPECT_EQ(find(("n" + std::to_string(i)).c_str()), nodes[i]);
  /* Each filled slot keeps its node's hash through the growths, and an
     empty slot none. */
  for (uint32_t i = 0; i < table->slot_count; i++) {
    const identifier_entry *node = table->slots[i].node;
    uint32_t hash = table->slots[i].hash;
    EXPECT_EQ(hash, node ? identifier_hash_value(node->text, node->length) : 0u) << "slot " << i;
  }
}

struct walk_log {
  std::vector<identifier_entry *> seen;
  // The callback asks the walk to stop once this many nodes have been seen.
  size_t stop_after;
};

int log_node(void *owner, identifier_entry *node, void *user)
{
  walk_log *log = (walk_log *) user;
  // The walk passes the table's owner first and the user argument last; the tests set both to the
  // same log so that this can be checked.
  EXPECT_EQ(owner, (void *) log);
  log->seen.push_back(node);
  // Nonzero continues the walk and zero ends it. With a limit of 2, the first node gives 1 < 2 and
  // the second gives 2 < 2, which stops.
  return log->seen.size() < log->stop_after;
}

TEST_F(IdentTableTest, WalkVisitsSlotsInOrderAndStops)
{
  for (const char *s : {"one", "two", "three", "four"})
    enter(s);
  // The limit of 100 is far above the four entries, so this walk runs to the end.
  walk_log log{{}, 100};
  table->owner = &log;
  identifier_table_walk(table, log_node, &log);
  std::vector<identifier_entry *> in_order;
  for (uint32_t i = 0; i < table->slot_count; i++)
    if (identifier_entry *node = table->slots[i].node) /* a copy: the slot is packed */
      in_order.push_back(node);
  EXPECT_EQ(log.seen, in_order);

  walk_log two{{}, 2};
  table->owner = &two;
  identifier_table_walk(table, log_node, &two);
  EXPECT_EQ(two.seen.size(), 2u);
}

TEST(NewtonSqrtTest, Roots)
{
  struct { double x, root; } cases[] = {
    {0, 0}, {1, 1}, {4, 2}, {2, 1.41421356}, {1e6, 1000},
    {0.25, 0.5}, {0.01, 0.1},   /* below 1 the iteration starts under the root */
  };
  for (auto &c : cases)
    EXPECT_NEAR(newton_sqrt(c.x), c.root, 1e-4) << c.x;
}

TEST(NewtonSqrtDeathTest, NegativeAborts)
{
  // The abort happens in the child process of the death test; the empty pattern accepts any
  // message.
  EXPECT_DEATH(newton_sqrt(-1), "");
}

TEST_F(IdentTableTest, StatisticsReport)
{
  // Lengths 1 and 2 give 3 bytes, leaving 4072 - 3 = 4069 as overhead, and an average of 1.5. The
  // mean square is 2.5, so the deviation is the root of 2.5 - 2.25, or 0.5. Two insertions in two
  // searches give the ratio 1.
  enter("a");
  enter("bc");
  testing::internal::CaptureStderr();
  identifier_table_print_statistics(table);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\nString pool\n"
            "entries\t\t2\n"
            "identifiers\t2 (100.00%)\n"
            "slots\t\t16\n"
            "bytes\t\t3  (4069  overhead)\n"
            "table size\t128 \n"
            "coll/search\t0.0000\n"
            "ins/search\t1.0000\n"
            "avg. entry\t1.50 bytes (+/- 0.50)\n"
            "longest entry\t2\n");
}

// Makes a table with one text of LENGTH bytes and returns the amount from the report's bytes line,
// up to and including the first space.
std::string bytes_line(size_t length)
{
  identifier_table *t = identifier_table_create(4);
  t->alloc_node = make_test_node;
  std::string text(length, 'z');
  identifier_entry *n =
      identifier_table_lookup(t, u(text.c_str()), length, insert_copy);
  testing::internal::CaptureStderr();
  identifier_table_print_statistics(t);
  std::string out = testing::internal::GetCapturedStderr();
  // The node is the client's to free, separately from the table.
  free(n);
  identifier_table_destroy(t);
  size_t at = out.find("bytes\t\t");
  // The 7 skips "bytes" and its two tabs; the final + 1 keeps the space, which stands in the
  // unit's place when there is no "k".
  return out.substr(at + 7, out.find(' ', at) - at - 7 + 1);
}

TEST(IdentStatisticsTest, ByteUnits)
{
  // The unit changes at 10 * 1024: one byte less is still printed in full.
  EXPECT_EQ(bytes_line(10239), "10239 ");
  EXPECT_EQ(bytes_line(10240), "10k ");
}

/* The names like internal labels' are those of 'L' and a digit first,
   counted once each, whatever the mode that made them. */
TEST_F(IdentTableTest, NamesLikeInternalLabelsAreNoted)
{
  // None qualifies: they lack a digit, have it too late, or do not begin with a capital L.
  for (const char *s : {"L", "La", "XL1", "l1", "L_1", ""})
    enter(s);
  EXPECT_EQ(table->label_like_count, 0u);
  enter("L1");
  enter("L1");
  EXPECT_EQ(table->label_like_count, 1u);
  // What follows the first digit does not matter, so this name counts.
  enter("L20x");
  identifier_table_lookup_hashed(table, u("L9"), 2, identifier_hash_value(u("L9"), 2), insert_copy);
  // A search that inserts nothing adds nothing, so the total is 3: "L1", "L20x" and "L9".
  EXPECT_FALSE(find("L5"));
  EXPECT_EQ(table->label_like_count, 3u);
}

}  // namespace
