/* support/hashtab.cc: open-addressing hash tables with double hashing,
   prime sizes and growth at three-quarters load. */
#include "support/support.h"

/* For each power of two from 2^3 to 2^32, the largest prime below it. */
static const uint64_t prime_table[] = {
  7, 13, 31, 61, 127, 251, 509, 1021, 2039, 4093, 8191, 16381, 32749,
  65521, 131071, 262139, 524287, 1048573, 2097143, 4194301, 8388593,
  16777213, 33554393, 67108859, 134217689, 268435399, 536870909,
  1073741789, 2147483647, 4294967291u,
};
// One entry per exponent from 3 to 32 makes thirty, so an entry dropped or doubled by an edit
// stops the build.
static_assert(sizeof prime_table / sizeof prime_table[0] == 30);

open_hash_fn pointer_hash_function = pointer_hash;
open_hash_equal_fn pointer_equal_function = pointer_equal;

// Binary search for the first entry not below N: 0 to 7 give 7, 8 gives 13 and 100 gives 127. It
// relies on the table being in ascending order.
uint64_t prime_at_least(uint64_t n)
{
  size_t low = 0, high = sizeof prime_table / sizeof prime_table[0];
  while (low != high) {
    size_t middle = low + (high - low) / 2;
    if (n > prime_table[middle])
      low = middle + 1;
    else
      high = middle;
  }
  // The search ends past the last entry only when N is above 4294967291, the largest size on
  // offer.
  if (low == sizeof prime_table / sizeof prime_table[0]) {
    fprintf(stderr, "Cannot find prime bigger than %lu\n", (unsigned long) n);
    support_check_failed("hashtab");
  }
  return prime_table[low];
}

/* Fills a fresh record; SLOTS is the cleared array of SIZE slots. */
static void open_hash_fill(open_hash_table *table, void **slots,
                           uint64_t size, open_hash_fn hash,
                           open_hash_equal_fn equal,
                           open_hash_delete_fn entry_delete)
{
  table->hash = hash;
  table->equal = equal;
  table->entry_delete = entry_delete;
  table->slots = slots;
  table->size = size;
}

open_hash_table *open_hash_create(uint64_t min_size, open_hash_fn hash,
                                  open_hash_equal_fn equal,
                                  open_hash_delete_fn entry_delete)
{
  uint64_t size = prime_at_least(min_size);
  auto *table = (open_hash_table *) calloc_or_exit(1, sizeof(open_hash_table));
  // Zeroed memory makes each slot null, which is how the probe loops recognise an empty slot.
  void **slots = (void **) calloc_or_exit(size, sizeof(void *));
  open_hash_fill(table, slots, size, hash, equal, entry_delete);
  return table;
}

// Returns null when either allocation fails, but a MIN_SIZE beyond the prime table still ends in
// the failed check of prime_at_least.
open_hash_table *open_hash_create_nofail(uint64_t min_size, open_hash_fn hash,
                                         open_hash_equal_fn equal,
                                         open_hash_delete_fn entry_delete)
{
  uint64_t size = prime_at_least(min_size);
  auto *table = (open_hash_table *) calloc(1, sizeof(open_hash_table));
  if (!table)
    return nullptr;
  void **slots = (void **) calloc(size, sizeof(void *));
  if (!slots) {
    free(table);
    return nullptr;
  }
  open_hash_fill(table, slots, size, hash, equal, entry_delete);
  // Makes open_hash_grow return 0 when memory runs out instead of taking the calloc_or_exit path.
  table->may_fail = 1;
  return table;
}

/* Hands every live entry to the delete function, last slot first. */
static void delete_all_entries(open_hash_table *table)
{
  if (!table->entry_delete)
    return;
  // The test comes before the decrement, so slot 0 is visited and the unsigned index never wraps
  // inside the body: size 7 visits 6 down to 0.
  for (uint64_t i = table->size; i-- > 0;)
    if (open_hash_live_p(table->slots[i]))
      table->entry_delete(table->slots[i]);
}

void open_hash_destroy(open_hash_table *table)
{
  // Entries go first, since finding them reads the slot array freed next.
  delete_all_entries(table);
  free(table->slots);
  free(table);
}

// Keeps the array at its current size, along with the search and collision totals.
void open_hash_empty(open_hash_table *table)
{
  delete_all_entries(table);
  memset(table->slots, 0, table->size * sizeof(void *));
  table->element_count = 0;
  table->deleted_count = 0;
}

/* The first empty slot of HASH's probe sequence in a table that holds no
   deleted slots (used while rehashing). */
static void **open_hash_free_slot(open_hash_table *table, uint32_t hash)
{
  uint64_t size = table->size;
  uint64_t index = hash % size, step = open_hash_probe_step(hash, size);
  for (;;) {
    void **slot = &table->slots[index];
    if (*slot == nullptr)
      return slot;
    if (*slot == open_hash_deleted_entry)
      support_check_failed("hashtab");
    index = open_hash_probe_next(index, step, size);
  }
}

// Doubling and then rounding up can skip a prime: 7 asks for 14 and gets 31, and 31 asks for 62
// and gets 127. Entries move to a new array, so slot pointers taken earlier are invalid
// afterwards.
int open_hash_grow(open_hash_table *table)
{
  void **old_slots = table->slots;
  uint64_t old_size = table->size;
  uint64_t new_size = prime_at_least(old_size * 2);
  void **slots;
  if (table->may_fail) {
    slots = (void **) calloc(new_size, sizeof(void *));
    // Nothing in the table has changed yet, so after a 0 it still works at its old size.
    if (!slots)
      return 0;
  } else {
    slots = (void **) calloc_or_exit(new_size, sizeof(void *));
  }
  table->slots = slots;
  table->size = new_size;
  // The element count includes deleted slots, and only live entries are moved: 6 counted with 2
  // deleted becomes 4.
  table->element_count -= table->deleted_count;
  table->deleted_count = 0;
  for (uint64_t i = 0; i < old_size; i++)
    if (open_hash_live_p(old_slots[i]))
      *open_hash_free_slot(table, table->hash(old_slots[i])) = old_slots[i];
  free(old_slots);
  return 1;
}

void *open_hash_find(open_hash_table *table, const void *element)
{
  return open_hash_find_hashed(table, element, table->hash(element));
}

// HASH must be the value the table's hash function gives for a matching entry, because rehashing
// places entries by that function. The loop ends only at a match or an empty slot, so the array
// must never fill up completely.
void *open_hash_find_hashed(open_hash_table *table, const void *element,
                            uint32_t hash)
{
  uint64_t size = table->size;
  uint64_t index = hash % size, step = open_hash_probe_step(hash, size);
  table->searches++;
  for (;;) {
    void *entry = table->slots[index];
    if (entry == nullptr)
      return nullptr;
    // A deleted slot is stepped over rather than ending the search, as the wanted entry may have
    // been stored further along the same sequence.
    if (entry != open_hash_deleted_entry && table->equal(entry, element))
      return entry;
    table->collisions++;
    index = open_hash_probe_next(index, step, size);
  }
}

void **open_hash_slot(open_hash_table *table, const void *element, int insert)
{
  return open_hash_slot_hashed(table, element, table->hash(element), insert);
}

// Replays COUNT insertions on local copies of the counters, leaving the table alone. Each is taken
// to fill a fresh slot, with no allowance for duplicates or reused deleted slots.
uint64_t open_hash_size_after_insertions(const open_hash_table *table, uint64_t count)
{
  uint64_t size = table->size, entries = table->element_count, deleted = table->deleted_count;
  for (uint64_t i = 0; i < count; i++) {
    if (open_hash_full_p(entries, size)) {
      size = prime_at_least(size * 2);
      entries -= deleted;
      deleted = 0;
    }
    entries++;
  }
  return size;
}

void **open_hash_slot_hashed(open_hash_table *table, const void *element,
                             uint32_t hash, int insert)
{
  return open_hash_slot_with(table, element, hash, insert, table->equal);
}

void open_hash_remove(open_hash_table *table, const void *element)
{
  void **slot = open_hash_slot(table, element, 0);
  if (!slot)
    return;
  if (table->entry_delete)
    table->entry_delete(*slot);
  *slot = open_hash_deleted_entry;
  // The marker still occupies its slot, so the element count stays as it is and open_hash_count
  // subtracts the deleted ones.
  table->deleted_count++;
}

void open_hash_clear_slot(open_hash_table *table, void **slot)
{
  // The range tests come first, so the slot is read only when it lies inside the current array.
  if (slot < table->slots || slot >= table->slots + table->size
      || !open_hash_live_p(*slot))
    support_check_failed("hashtab");
  if (table->entry_delete)
    table->entry_delete(*slot);
  *slot = open_hash_deleted_entry;
  table->deleted_count++;
}

// A callback returning 0 stops the walk. It may clear the slot it is given, but must not grow the
// table, since the index would then continue in a rearranged array.
void open_hash_walk(open_hash_table *table,
                    int (*callback)(void **slot, void *arg), void *arg)
{
  for (uint64_t i = 0; i < table->size; i++)
    if (open_hash_live_p(table->slots[i]) && !callback(&table->slots[i], arg))
      return;
}

uint64_t open_hash_size(open_hash_table *table)
{
  return table->size;
}

uint64_t open_hash_count(open_hash_table *table)
{
  return table->element_count - table->deleted_count;
}

double open_hash_collision_ratio(open_hash_table *table)
{
  if (table->searches == 0)
    return 0;
  // The cast comes before the division, so 3 collisions over 2 searches give 1.5 and not 1.
  return (double) table->collisions / table->searches;
}

uint32_t pointer_hash(const void *address)
{
  // Addresses that are multiples of 8 differ only above the low three bits, so the shift keeps
  // them from sharing factors of 8: 0x1000 gives 0x200 and 0x1008 gives 0x201.
  return (uint32_t) ((uintptr_t) address >> 3);
}

int pointer_equal(const void *a, const void *b)
{
  return a == b;
}

uint32_t open_hash_string(const char *string)
{
  // Unsigned arithmetic wraps modulo 2^32, so "a" (97) gives 97 - 113, stored as 4294967280. An
  // empty string gives 0.
  uint32_t r = 0;
  for (const unsigned char *p = (const unsigned char *) string; *p; p++)
    r = r * 67 + *p - 113;
  return r;
}
