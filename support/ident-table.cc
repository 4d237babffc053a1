/* support/ident-table.cc: the identifier hash table, which maps a counted
   byte string to exactly one client-allocated node (open addressing with
   double hashing; texts packed in one obstack). */
#include "support/support.h"

uint32_t identifier_hash_value(const unsigned char *text, size_t length)
{
  uint32_t h = 0;
  for (size_t i = 0; i < length; i++)
    h = identifier_hash_step(h, text[i]);
  return identifier_hash_finish(h, length);
}

identifier_table *identifier_table_create(unsigned order)
{
  identifier_table *table =
      (identifier_table *) calloc_or_exit(1, sizeof (identifier_table));
  obstack_init_default(&table->text_obstack);
  table->text_obstack.alignment_mask = 0;   /* texts packed, no gaps */
  table->slot_count = 1u << order;
  table->slots = (identifier_slot *) calloc_or_exit(table->slot_count, sizeof(identifier_slot));
  return table;
}

void identifier_table_destroy(identifier_table *table)
{
  obstack_release(&table->text_obstack, nullptr);
  free(table->slots);
  free(table);
}

/* Doubles the slot array and re-enters every node at the first empty slot
   of its probe sequence; texts are distinct, so no comparison is needed,
   and the hashes are kept, so none is computed again. */
static void identifier_table_grow(identifier_table *table)
{
  uint32_t count = table->slot_count * 2;
  uint32_t mask = count - 1;
  identifier_slot *slots = (identifier_slot *) calloc_or_exit(count, sizeof(identifier_slot));
  for (uint32_t i = 0; i < table->slot_count; i++) {
    identifier_entry *node = table->slots[i].node;
    if (!node)
      continue;
    uint32_t h = table->slots[i].hash;
    uint32_t index = h & mask;
    uint32_t step = ((h * 17) & mask) | 1;
    while (slots[index].node)
      index = (index + step) & mask;
    slots[index].node = node;
    slots[index].hash = h;
  }
  free(table->slots);
  table->slots = slots;
  table->slot_count = count;
}

/* A found identifier in insert_built mode gives back the caller's copy,
   the object just grown at the top of the text obstack. */
static identifier_entry *identifier_found(identifier_table *table,
                                          identifier_entry *node,
                                          const unsigned char *text,
                                          identifier_lookup_mode mode)
{
  if (mode == insert_built)
    obstack_free(&table->text_obstack, (void *) text);
  return node;
}

identifier_entry *identifier_table_lookup(identifier_table *table,
                                          const unsigned char *text,
                                          size_t length,
                                          identifier_lookup_mode mode)
{
  return identifier_table_lookup_hashed(table, text, length,
                                        identifier_hash_value(text, length), mode);
}

/* Whether the LENGTH bytes at A and at B are the same.  In line, as an
   identifier is short and the call to memcmp costs more than its
   comparison: words of eight bytes, the last one ending at the end (it
   may overlap the one before), or two of four, or single bytes. */
static inline bool same_text(const unsigned char *a, const unsigned char *b, size_t length)
{
  if (length >= 8) {
    uint64_t x, y;
    for (size_t i = 0; i + 8 < length; i += 8) {
      memcpy(&x, a + i, 8);
      memcpy(&y, b + i, 8);
      if (x != y)
        return false;
    }
    memcpy(&x, a + length - 8, 8);
    memcpy(&y, b + length - 8, 8);
    return x == y;
  }
  if (length >= 4) {
    uint32_t x0, y0, x1, y1;
    memcpy(&x0, a, 4);
    memcpy(&y0, b, 4);
    memcpy(&x1, a + length - 4, 4);
    memcpy(&y1, b + length - 4, 4);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  for (size_t i = 0; i < length; i++)
    if (a[i] != b[i])
      return false;
  return true;
}

/* A slot whose hash differs is passed over without looking at its node. */
identifier_entry *identifier_table_lookup_hashed(identifier_table *table,
                                                 const unsigned char *text,
                                                 size_t length, uint32_t h,
                                                 identifier_lookup_mode mode)
{
  uint32_t mask = table->slot_count - 1;
  uint32_t index = h & mask;
  uint32_t step = ((h * 17) & mask) | 1;

  table->searches++;
  while (identifier_entry *node = table->slots[index].node) {
    if (table->slots[index].hash == h && node->length == length
        && same_text(node->text, text, length))
      return identifier_found(table, node, text, mode);
    index = (index + step) & mask;
    table->collisions++;
  }
  if (mode == find_only)
    return nullptr;

  identifier_entry *node = table->alloc_node(table);
  table->slots[index].node = node;
  table->slots[index].hash = h;
  node->length = (uint32_t) length;
  if (mode == insert_copy)
    node->text = (const unsigned char *)
        obstack_copy0(&table->text_obstack, text, length);
  else
    node->text = text;

  /* The internal labels' names: the output marks an identifier of such a
     name when it writes a label, and looks only where one was made. */
  if (length >= 2 && text[0] == 'L' && text[1] >= '0' && text[1] <= '9')
    table->label_like_count++;
  table->entry_count++;
  if (table->entry_count * 4 >= table->slot_count * 3)
    identifier_table_grow(table);
  return node;
}

void identifier_table_walk(identifier_table *table,
                           identifier_walk_fn callback, void *user)
{
  for (uint32_t i = 0; i < table->slot_count; i++) {
    identifier_entry *node = table->slots[i].node;
    if (node && !callback(table->owner, node, user))
      return;
  }
}

/* Newton's iteration from r = x.  Below 1 the first step is negative
   (r starts under the root), so the loop runs on the step's magnitude;
   testing its sign alone would stop there with (x + 1) / 2. */
double newton_sqrt(double x)
{
  if (x < 0)
    support_check_failed("ident-table");
  if (x == 0)
    return 0;
  double r = x, d;
  do {
    d = (r * r - x) / (2 * r);
    r -= d;
  } while (d > 0.0001 || d < -0.0001);
  return r;
}

/* Byte counts print as they are up to 10239, then in k, then in M. */
static unsigned long scaled_count(unsigned long x)
{
  if (x <= 10239)
    return x;
  if (x <= 10485759)
    return x / 1024;
  return x / 1048576;
}

static char scaled_unit(unsigned long x)
{
  return x <= 10239 ? ' ' : x <= 10485759 ? 'k' : 'M';
}

void identifier_table_print_statistics(identifier_table *table)
{
  unsigned long total = 0, nodes = 0, longest = 0;
  double sum_squares = 0;
  for (uint32_t i = 0; i < table->slot_count; i++) {
    identifier_entry *node = table->slots[i].node;
    if (!node)
      continue;
    total += node->length;
    sum_squares += (double) node->length * node->length;
    nodes++;
    if (node->length > longest)
      longest = node->length;
  }
  unsigned long entries = table->entry_count;
  unsigned long slots = table->slot_count;
  unsigned long overhead =
      (unsigned long) obstack_bytes_in_use(&table->text_obstack) - total;
  double mean = (double) total / entries;

  fprintf(stderr, "\nString pool\nentries\t\t%lu\n", entries);
  fprintf(stderr, "identifiers\t%lu (%.2f%%)\n", nodes,
          100.0 * nodes / entries);
  fprintf(stderr, "slots\t\t%lu\n", slots);
  fprintf(stderr, "bytes\t\t%lu%c (%lu%c overhead)\n", scaled_count(total),
          scaled_unit(total), scaled_count(overhead), scaled_unit(overhead));
  fprintf(stderr, "table size\t%lu%c\n", scaled_count(slots * 8),
          scaled_unit(slots * 8));
  fprintf(stderr, "coll/search\t%.4f\n",
          (double) table->collisions / table->searches);
  fprintf(stderr, "ins/search\t%.4f\n", (double) entries / table->searches);
  fprintf(stderr, "avg. entry\t%.2f bytes (+/- %.2f)\n", mean,
          newton_sqrt(sum_squares / entries - mean * mean));
  fprintf(stderr, "longest entry\t%lu\n", longest);
}
