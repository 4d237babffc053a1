/* tree/tree.cc: the tree code tables, node making, sizing and copying,
   the permanent obstack and the tree layer's start-up. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

/* Indexed by code; the C front end appends its codes 147-171 and
   tree_layer_init sets the operand count of identifier_node. */
char node_class_table[256] = {
#define X(code, name, cls, ops) cls,
    TREE_CODES(X)
#undef X
};

// For constants other than integer_cst and real_cst, and for class 'x', code_words adds this to
// the three header words, so there it counts 8-byte body words.
int32_t node_operand_counts[256] = {
#define X(code, name, cls, ops) ops,
    TREE_CODES(X)
#undef X
};

const char *node_code_names[256] = {
#define X(code, name, cls, ops) name,
    TREE_CODES(X)
#undef X
};

obstack permanent_obstack;
uint32_t decl_uid_counter = 0;
uint32_t type_uid_counter = 1;
tree (*language_type_maker_hook)(tree_code code) = make_node;
void (*assembler_name_setter_hook)(tree decl);

/* Words of a node of CODE; a tree_vec's come from LENGTH.  In line in
   make_node, which every node goes through. */
__attribute__((always_inline)) static inline size_t code_words(int code, int32_t vec_length)
{
  // Sizes are in 8-byte words: three for the header, plus one for complexity in expressions, so a
  // two-operand expression takes 4 + 2 = 6 words, 48 bytes. The fixed sizes must match the body
  // asserts in tree.h, such as 3 + 23 = 26 for a declaration.
  int32_t ops = node_operand_counts[code];
  switch (node_class_table[code]) {
  case 'e': case 'r': case '<': case '1': case '2': case 's':
    return 4 + ops;
  case 'b':
    return 10;
  case 'd':
    return 26;
  case 't':
    return 21;
  case 'c':
    if (code == INTEGER_CST)
      return 6;
    if (code == REAL_CST)
      return 7;
    return 3 + ops;
  case 'x':
    if (code == TREE_VEC)
      return 4 + vec_length;
    return 3 + ops;
  default:
    tree_abort();
  }
}

size_t tree_size(tree node)
{
  // The length is read just for a tree_vec, since in other nodes those bytes belong to another
  // union member.
  int32_t length = node->code == TREE_VEC ? node->vec.length : 0;
  return code_words(node->code, length) * 8;
}

tree tree_alloc_cleared(size_t bytes)
{
  return (tree) kol_alloc_zeroed(bytes);
}

static void decl_defaults(tree t, tree_code code)
{
  // The align field shares a union with function_code and statement_count, so writing 1 here would
  // give a new function a nonzero function code.
  if (code != FUNCTION_DECL)
    t->decl.a.align = 1;
  t->decl.user_align_flag = 0;
  t->decl.in_system_header_flag = in_system_header_flag;
  t->decl.linenum = current_input_line;
  t->decl.filename = current_input_file ? current_input_file : "<built-in>";
  t->decl.uid = decl_uid_counter++;
  t->decl.pointer_alias_set = -1;
}

static void type_defaults(tree t)
{
  t->typ.uid = type_uid_counter++;
  // Types made before the char type exists get alignment 0.
  tree char_type = standard_integer_types[SIT_CHAR];
  t->typ.align = char_type ? char_type->typ.align : 0;
  t->typ.user_align_flag = 0;
  t->typ.main_variant = t;
  t->typ.attributes = nullptr;
  tree_upper_services->initial_type_attributes(t);
  t->typ.alias_set = -1;
}

tree make_node(tree_code code)
{
  if (code == TREE_VEC)
    tree_abort();
  char cls = node_class_table[code];
  tree t = tree_alloc_cleared(code_words(code, 0) * 8);
  t->code = code;
  switch (cls) {
  case 'd':
    decl_defaults(t, code);
    break;
  case 't':
    type_defaults(t);
    break;
  case 'c':
    t->f.constant_flag = 1;
    break;
  case 's':
    t->f.side_effects_flag = 1;
    t->type = standard_nodes[SN_VOID_TYPE];
    break;
  case 'e':
    // A CALL_EXPR does not get the side-effects flag here; it is noted instead, because the
    // inliner may skip a body when no call made since its start could be inlined or marked.
    if (code_always_has_side_effects(code))
      t->f.side_effects_flag = 1;
    else if (code == CALL_EXPR)
      note_call_made(t);
    break;
  default:
    break;
  }
  return t;
}

bool code_always_has_side_effects(int code)
{
  switch (code) {
  case MODIFY_EXPR: case INIT_EXPR: case RTL_EXPR:
  case PREDECREMENT_EXPR: case PREINCREMENT_EXPR:
  case POSTDECREMENT_EXPR: case POSTINCREMENT_EXPR: case VA_ARG_EXPR:
    return true;
  default:
    return false;
  }
}

tree duplicate_node(tree node)
{
  size_t size = tree_size(node);
  tree t = (tree) kol_alloc_object(size);
  // The copy is shallow: operands stay shared, and a copied type keeps main_variant and
  // next_variant, so a duplicate of a main variant still names the original there.
  memcpy((void *) t, (const void *) node, size);
  t->chain = nullptr;
  t->f.asm_written_flag = 0;
  if (t->code == CALL_EXPR)
    note_call_made(t);
  if (decl_p(t))
    t->decl.uid = decl_uid_counter++;
  else if (type_p(t)) {
    t->typ.uid = type_uid_counter++;
    t->typ.symtab.pointer = nullptr;
  }
  return t;
}

tree duplicate_chain(tree chain)
{
  tree head = nullptr, prev = nullptr;
  // duplicate_node clears each copy's chain, so the last copy ends the new list; a null chain
  // gives null.
  for (tree t = chain; t; t = t->chain) {
    tree copy = duplicate_node(t);
    if (prev)
      prev->chain = copy;
    else
      head = copy;
    prev = copy;
  }
  return head;
}

tree make_language_type(tree_code code)
{
  return language_type_maker_hook(code);
}

void *permanent_alloc(size_t n)
{
  return obstack_alloc(&permanent_obstack, n);
}

void *permanent_alloc_zeroed(size_t count, size_t size)
{
  void *p = obstack_alloc(&permanent_obstack, count * size);
  memset(p, 0, count * size);
  return p;
}

void set_decl_assembler_name(tree decl)
{
  // A variable with none of the three flags aborts; an accepted declaration shares the identifier
  // node of its name.
  bool ok = decl->code == FUNCTION_DECL
            || (decl->code == VAR_DECL
                && (decl->f.static_flag || decl->decl.external_flag
                    || decl->f.public_flag));
  if (!ok)
    tree_abort();
  decl->decl.assembler_name = decl->decl.name;
}

void tree_layer_init(void)
{
  obstack_init_default(&permanent_obstack);
  canonical_type_table_init();
  kol_register_tree_root(standard_nodes, SN_COUNT);
  kol_register_tree_root(standard_integer_types, SIT_COUNT);
  stor_layout_register_roots();
  kol_tree_kind = &tree_node_kind;
  assembler_name_setter_hook = set_decl_assembler_name;
  int bytes = language_hooks->identifier_node_bytes;
  // Rounds the bytes past the 24-byte header up to whole words, (bytes - 24 + 7) / 8. With 60
  // bytes, 43 / 8 = 5, which plus the header makes 8 words, 64 bytes. It must run before
  // identifier nodes are sized from this table.
  node_operand_counts[IDENTIFIER_NODE] = (bytes - 17) / 8;
}

void obstack_statistics(const char *label, obstack *ob)
{
  unsigned bytes = 0;
  int chunks = 0;
  for (obstack_chunk *c = ob->chunk; c; c = c->previous) {
    chunks++;
    char *contents = (char *) c + 16;
    // The current chunk counts up to next_free; older ones count to their limit, including any
    // unused tail.
    if (c == ob->chunk)
      bytes += ob->next_free - contents;
    else
      bytes += c->limit - contents;
  }
  fprintf(stderr, "obstack %s: %u bytes, %d chunks\n", label, bytes, chunks);
}

void tree_statistics(void)
{
  fprintf(stderr, "\n??? tree nodes created\n\n");
  fprintf(stderr, "(No per-node statistics)\n");
  obstack_statistics("permanent_obstack", &permanent_obstack);
  type_hash_statistics();
  language_hooks->print_language_statistics();
}
