/* Tests of the chained hash table: chains of equal hashes, lookups that
   must not allocate, copied keys, larger entries, walks and the string
   helpers. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Ignores the key, so all keys land in one chain and only the equality function can tell them
// apart.
uint64_t constant_hash(const void *)
{
  return 42;
}

// Shared by all calls of the function below, so a test must reset it just before the lookup it
// measures.
int equality_calls;
bool counting_string_equal(const void *a, const void *b)
{
  equality_calls++;
  return chain_hash_string_equal(a, b);
}

TEST(ChainHash, EqualHashesShareAChain)
{
  chain_hash_table table;
  chain_hash_init_sized(&table, chain_hash_default_entry, constant_hash,
                        counting_string_equal, 7);
  // No copy function is given; the keys are string literals, which outlive the table.
  chain_hash_entry *first = chain_hash_lookup(&table, "one", true, nullptr);
  chain_hash_entry *second = chain_hash_lookup(&table, "two", true, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(table.buckets[42 % 7], second);   /* newest at the head */
  EXPECT_EQ(second->next, first);
  // The entry keeps the full hash, not the bucket number 42 % 7 = 0.
  EXPECT_EQ(first->hash, 42u);
  // Drops the comparison made while "two" was being added to the chain that held "one".
  equality_calls = 0;
  EXPECT_EQ(chain_hash_lookup(&table, "one", false, nullptr), first);
  EXPECT_EQ(equality_calls, 2);                /* walked past "two" */
  // Asking to create does not add a second entry when the key is already there.
  EXPECT_EQ(chain_hash_lookup(&table, "one", true, nullptr), first);
  chain_hash_free(&table);
}

TEST(ChainHash, MissWithoutCreateAllocatesNothing)
{
  chain_hash_table table;
  chain_hash_init(&table, chain_hash_default_entry, chain_hash_string,
                  chain_hash_string_equal);
  EXPECT_EQ(table.bucket_count, 1009u);
  for (uint32_t i = 0; i < 1009; i++)
    ASSERT_EQ(table.buckets[i], nullptr);
  // An entry made by mistake would come from this obstack and move its next free address, even if
  // it fitted in the current chunk.
  char *top = obstack_next_free(&table.memory);
  int in_use = obstack_bytes_in_use(&table.memory);
  EXPECT_EQ(chain_hash_lookup(&table, "absent", false, nullptr), nullptr);
  EXPECT_EQ(obstack_next_free(&table.memory), top);
  EXPECT_EQ(obstack_bytes_in_use(&table.memory), in_use);
  chain_hash_free(&table);

  /* Set up again, the table works as new. */
  chain_hash_init(&table, chain_hash_default_entry, chain_hash_string,
                  chain_hash_string_equal);
  EXPECT_NE(chain_hash_lookup(&table, "x", true, nullptr), nullptr);
  chain_hash_free(&table);
}

TEST(ChainHash, CopiedKeysLiveInTheTable)
{
  chain_hash_table table;
  chain_hash_init(&table, chain_hash_default_entry, chain_hash_string,
                  chain_hash_string_equal);
  std::string name = "identifier";
  chain_hash_entry *e = chain_hash_lookup(&table, name.c_str(), true,
                                          chain_hash_string_copy);
  EXPECT_NE(e->key, (const void *) name.c_str());
  EXPECT_STREQ((const char *) e->key, "identifier");
  EXPECT_TRUE(obstack_owns_p(&table.memory, (void *) e->key));
  // Spoils the caller's buffer: an entry that still pointed to it would now read "Xdentifier" and
  // the lookup below would miss.
  name[0] = 'X';
  EXPECT_EQ(chain_hash_lookup(&table, "identifier", false, nullptr), e);
  chain_hash_free(&table);
}

/* A caller's larger entry, made by its own creation function. */
struct counted_entry {
  // Has to be first: the table hands out chain_hash_entry pointers, and the casts to counted_entry
  // work only while both share one address.
  chain_hash_entry header;
  int uses;
};

// Gets a null entry when it has to allocate and returns null to refuse the key. It sets only its
// own field; the key that the walks read is filled in by the lookup.
chain_hash_entry *new_counted(chain_hash_entry *entry, chain_hash_table *table,
                              const void *key)
{
  // Refuses before allocating, so a rejected key leaves nothing behind in the table's memory.
  if (strcmp((const char *) key, "refused") == 0)
    return nullptr;
  if (!entry) {
    // Taken from the table's own memory, so chain_hash_free releases it with the rest.
    auto *c = (counted_entry *) chain_hash_alloc(table, sizeof(counted_entry));
    c->uses = 0;
    entry = &c->header;
  }
  return entry;
}

TEST(ChainHash, CallerEntriesAndRefusals)
{
  chain_hash_table table;
  chain_hash_init_sized(&table, new_counted, chain_hash_string,
                        chain_hash_string_equal, 3);
  // The first "a" creates the entry and the two later ones find it again, so its count reaches 3.
  // Three keys in all are stored.
  for (const char *key : {"a", "b", "a", "c", "a"})
    ((counted_entry *) chain_hash_lookup(&table, key, true, nullptr))->uses++;
  EXPECT_EQ(((counted_entry *) chain_hash_lookup(&table, "a", false, nullptr))->uses, 3);
  EXPECT_EQ(chain_hash_lookup(&table, "refused", true, nullptr), nullptr);
  EXPECT_EQ(chain_hash_lookup(&table, "refused", false, nullptr), nullptr);

  std::vector<std::string> seen;
  // The lambda captures nothing, so that it converts to a plain function pointer; the vector
  // travels through arg. Returning true continues the walk.
  chain_hash_walk(&table, [](chain_hash_entry *e, void *arg) {
    ((std::vector<std::string> *) arg)->push_back((const char *) e->key);
    return true;
  }, &seen);
  // Only the number is checked, since the order of the walk depends on the hash values.
  EXPECT_EQ(seen.size(), 3u);
  seen.clear();
  chain_hash_walk(&table, [](chain_hash_entry *e, void *arg) {
    ((std::vector<std::string> *) arg)->push_back((const char *) e->key);
    // False ends the whole walk, not just the current chain, so one entry is seen.
    return false;
  }, &seen);
  EXPECT_EQ(seen.size(), 1u);
  chain_hash_free(&table);
}

TEST(ChainHash, StringHelpers)
{
  EXPECT_EQ(chain_hash_string(""), 0u);
  // Exact values are expected, so a change to the hash function shows here even if tables still
  // work with it.
  EXPECT_EQ(chain_hash_string("a"), 13213796u);
  EXPECT_EQ(chain_hash_string("abc"), 42775366u);
  EXPECT_EQ(chain_hash_string("main"), 52430608u);
  EXPECT_TRUE(chain_hash_string_equal("ab", "ab"));
  EXPECT_FALSE(chain_hash_string_equal("ab", "abc"));
}

} // namespace
