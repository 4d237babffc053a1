/* preprocessor/identifiers.cc: the reader's identifier nodes, in a table of
   its own or in the compiler's identifier pool shared with the parser. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

// Gives the preprocessor its identifier nodes by looking spellings up in a hash table and casting
// the generic entries to the reader's own node type. cpp_init_identifier_table has to run first,
// because lookups and walks go through r->table. The table is either one the caller passes in or
// one created here, and r->owns_table remembers which, so that teardown frees only what the reader
// made.
static_assert(sizeof(preprocessor_identifier) == 32, "reader nodes are 32 bytes");

/* Nodes of a table the reader owns: zeroed, from its node obstack. */
static identifier_entry *cpp_identifier_node_allocator(identifier_table *table)
{
  preprocessor_reader *r = (preprocessor_reader *) table->owner;
  void *node = obstack_alloc(&r->node_obstack, sizeof(preprocessor_identifier));
  memset(node, 0, sizeof(preprocessor_identifier));
  return (identifier_entry *) node;
}

void cpp_init_identifier_table(preprocessor_reader *r, identifier_table *table)
{
  if (!table) {
    table = identifier_table_create(13);
    table->alloc_node = cpp_identifier_node_allocator;
    obstack_init_default(&r->node_obstack);
    r->owns_table = 1;
  }
  // The owner must be set before the first lookup, because the node allocator reaches the reader's
  // obstack through it, and r->table must be set before cpp_identifier is called below.
  table->owner = r;
  r->table = table;
  register_directive_names(r);
  register_builtin_pragmas(r);
  r->n_defined = cpp_identifier(r, "defined", 7);
  r->n_true = cpp_identifier(r, "true", 4);
  r->n_false = cpp_identifier(r, "false", 5);
  r->n_strict_ansi = cpp_identifier(r, "__STRICT_ANSI__", 15);
  r->n_va_args = cpp_identifier(r, "__VA_ARGS__", 11);
  r->n_va_args->flags |= NODE_DIAGNOSTIC;
}

void cpp_destroy_identifier_table(preprocessor_reader *r)
{
  // A table supplied by the caller is left alone. Clearing r->table at the end turns a second call
  // into a no-op.
  if (!r->owns_table || !r->table)
    return;
  identifier_table_destroy(r->table);
  obstack_release(&r->node_obstack, nullptr);
  r->table = nullptr;
}

preprocessor_identifier *cpp_identifier(preprocessor_reader *r, const char *text, size_t length)
{
  return (preprocessor_identifier *) identifier_table_lookup(
      r->table, (const unsigned char *) text, length, insert_copy);
}

preprocessor_identifier *cpp_identifier_hashed(preprocessor_reader *r, const unsigned char *text,
                                               size_t length, uint32_t hash)
{
  return (preprocessor_identifier *) identifier_table_lookup_hashed(r->table, text, length,
                                                                    hash, insert_copy);
}

int cpp_macro_defined_p(preprocessor_reader *r, const char *text, size_t length)
{
  // find_only keeps a mere query from adding a node, so an unknown name gives null and counts as
  // undefined.
  preprocessor_identifier *node = (preprocessor_identifier *) identifier_table_lookup(
      r->table, (const unsigned char *) text, length, find_only);
  return node && node->kind == NODE_MACRO;
}

struct walk_closure {
  int (*fn)(preprocessor_reader *, preprocessor_identifier *, void *);
  void *arg;
};

static int walk_one(void *owner, identifier_entry *node, void *user)
{
  walk_closure *c = (walk_closure *) user;
  return c->fn((preprocessor_reader *) owner, (preprocessor_identifier *) node, c->arg);
}

void cpp_for_each_identifier(preprocessor_reader *r,
                             int (*fn)(preprocessor_reader *, preprocessor_identifier *, void *),
                             void *arg)
{
  // The closure lives on this stack frame, so it is valid only while the walk runs.
  walk_closure c = {fn, arg};
  identifier_table_walk(r->table, walk_one, &c);
}
