/* tree/identifiers.cc: the identifier pool, whose identifier_node trees
   embed the identifier table's entries, and the permanent string pool. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// Null until identifier_pool_init has run, which must come before any lookup.
identifier_table *identifier_pool;
obstack string_pool_obstack;

/* The shared short strings that pool_string_copy hands out. */
static const char empty_string[] = "";
static const char digit_strings[10][2] = {"0", "1", "2", "3", "4",
                                          "5", "6", "7", "8", "9"};

// The entry lies inside the tree node, so the table and the tree share one object and
// identifier_of_entry can get from one to the other.
identifier_entry *identifier_node_allocator(identifier_table *)
{
  tree t = make_node(IDENTIFIER_NODE);
  return &t->ident.entry;
}

static int identifier_pool_mark_entry(void *, identifier_entry *entry, void *)
{
  kol_mark_tree(identifier_of_entry(entry));
  return 1;
}

/* Every identifier stays reachable from the table. */
static void identifier_pool_mark_all(void *slot)
{
  // The slot holds the address of the pool variable, so the table is read at marking time.
  identifier_table *table = *(identifier_table **) slot;
  if (table)
    identifier_table_walk(table, identifier_pool_mark_entry, nullptr);
}

void identifier_pool_init(void)
{
  identifier_pool = identifier_table_create(14);
  // Must be set before the first insertion, as identifier_of_entry expects each entry to be
  // embedded in a tree.
  identifier_pool->alloc_node = identifier_node_allocator;
  obstack_init_default(&string_pool_obstack);
  kol_register_root(&identifier_pool, 1, sizeof(identifier_pool),
                    identifier_pool_mark_all);
}

tree identifier_for_counted_text(const char *text, size_t length)
{
  identifier_entry *e = identifier_table_lookup(
      identifier_pool, (const unsigned char *) text, length, insert_copy);
  return identifier_of_entry(e);
}

tree identifier_for_text(const char *text)
{
  return identifier_for_counted_text(text, strlen(text));
}

// Unlike identifier_for_text, this adds nothing to the pool and returns null for unknown text.
tree identifier_if_present(const char *text)
{
  identifier_entry *e = identifier_table_lookup(
      identifier_pool, (const unsigned char *) text, strlen(text), find_only);
  return e ? identifier_of_entry(e) : nullptr;
}

void identifier_pool_statistics(void)
{
  identifier_table_print_statistics(identifier_pool);
}

// A length of -1 means TEXT is null-terminated. Empty strings and single digits come back as
// shared constants, so the result must not be modified.
const char *pool_string_copy(const char *text, int64_t length)
{
  if (length == -1)
    length = strlen(text);
  if (length == 0)
    return empty_string;
  if (length == 1 && text[0] >= '0' && text[0] <= '9')
    return digit_strings[text[0] - '0'];
  // obstack_copy0 appends the terminating null, so TEXT needs none when a length is given.
  return (const char *) obstack_copy0(&string_pool_obstack, text, length);
}
