/* support/chain-hash.cc: the chained hash table, whose buckets, entries
   and copied keys live in one obstack of the table. */
#include "support/support.h"

// Maps keys to entries through caller-supplied hash, equality and entry-creation functions. A
// lookup walks one bucket's chain and, on request, creates the missing entry at its front.
// Everything the table allocates comes from its obstack, so entries are not freed singly and all
// go when the table is freed. The string functions at the end can serve as the hash, equality and
// copy callbacks.
static void *chunk_malloc(size_t size)
{
  return malloc_or_exit(size);
}

void chain_hash_init_sized(chain_hash_table *table, chain_hash_new_fn new_entry,
                           chain_hash_fn hash, chain_hash_equal_fn equal,
                           uint32_t bucket_count)
{
  size_t bytes = (size_t) bucket_count * sizeof(chain_hash_entry *);
  obstack_setup(&table->memory, (int) bytes, 0, chunk_malloc, free);
  table->buckets = (chain_hash_entry **) obstack_alloc(&table->memory, bytes);
  // Obstack memory is not cleared, and a null bucket is what ends a chain in lookups and walks.
  // The bucket count must not be 0, because lookups divide by it.
  memset(table->buckets, 0, bytes);
  table->bucket_count = bucket_count;
  table->new_entry = new_entry;
  table->hash = hash;
  table->equal = equal;
}

void chain_hash_init(chain_hash_table *table, chain_hash_new_fn new_entry,
                     chain_hash_fn hash, chain_hash_equal_fn equal)
{
  chain_hash_init_sized(table, new_entry, hash, equal, 1009);
}

void chain_hash_free(chain_hash_table *table)
{
  obstack_release(&table->memory, nullptr);
}

chain_hash_entry *chain_hash_lookup(chain_hash_table *table, const void *key,
                                    bool create, chain_hash_copy_fn copy)
{
  uint64_t hash = table->hash(key);
  chain_hash_entry **bucket = &table->buckets[hash % table->bucket_count];
  // The full stored hash is compared first, so the equality function runs only for keys whose
  // 64-bit hashes agree.
  for (chain_hash_entry *entry = *bucket; entry; entry = entry->next)
    if (entry->hash == hash && table->equal(entry->key, key))
      return entry;
  if (!create)
    return nullptr;
  chain_hash_entry *entry = table->new_entry(nullptr, table, key);
  // A failed creation leaves the table as it was, since nothing has been linked yet.
  if (!entry)
    return nullptr;
  // Without a copy function the table keeps the caller's pointer, so that key must outlive the
  // entry.
  if (copy)
    key = copy(&table->memory, key);
  entry->key = key;
  entry->hash = hash;
  entry->next = *bucket;
  *bucket = entry;
  return entry;
}

chain_hash_entry *chain_hash_default_entry(chain_hash_entry *entry,
                                           chain_hash_table *table,
                                           const void *)
{
  // A creation function for larger entries can allocate its own and pass it in; null asks for a
  // plain one. The fields are left for chain_hash_lookup to fill.
  if (entry)
    return entry;
  return (chain_hash_entry *) chain_hash_alloc(table, sizeof(chain_hash_entry));
}

void *chain_hash_alloc(chain_hash_table *table, size_t size)
{
  return obstack_alloc(&table->memory, size);
}

// A false result from FN ends the whole walk, not just the bucket. The link is read after FN
// returns, so FN must leave the entry readable.
void chain_hash_walk(chain_hash_table *table,
                     bool (*fn)(chain_hash_entry *entry, void *arg), void *arg)
{
  for (uint32_t i = 0; i < table->bucket_count; i++)
    for (chain_hash_entry *entry = table->buckets[i]; entry; entry = entry->next)
      if (!fn(entry, arg))
        return;
}

uint64_t chain_hash_string(const void *key)
{
  const unsigned char *s = (const unsigned char *) key;
  uint64_t hash = 0;
  uint32_t length = 0;
  // Bytes are read as unsigned, so the hash does not depend on the sign of char. For "a" the loop
  // leaves 0xf28079, and mixing in the length 1 gives 0xc9a064; an empty string gives 0.
  for (; *s; s++, length++) {
    hash += *s + ((uint64_t) *s << 17);
    hash ^= hash >> 2;
  }
  hash += (uint32_t) (length + (length << 17));
  hash ^= hash >> 2;
  return hash;
}

bool chain_hash_string_equal(const void *a, const void *b)
{
  return strcmp((const char *) a, (const char *) b) == 0;
}

const void *chain_hash_string_copy(obstack *memory, const void *key)
{
  const char *s = (const char *) key;
  // The length leaves out the terminator, which obstack_copy0 adds.
  return obstack_copy0(memory, s, strlen(s));
}
