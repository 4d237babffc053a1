/* c/c-scope.cc: binding scopes, the BLOCKs they leave, labels and tags,
   and ordinary name lookup through the identifier's binding fields. */
#include "c/c.h"
#include "expand/expand.h"

c_binding_scope *current_scope;
c_binding_scope *file_scope;
c_binding_scope *free_scopes;
static int next_scope_keeps_block;
int next_scope_keeps_block_if_nested;
tree function_labels;
tree shadowed_labels;
c_binding_scope *label_scopes;

/* A tag reference that found a tag of the other kind, reported when the
   reference turns out to define the tag. */
static struct {
  tree name;
  const char *file;
  int line;
} pending_wrong_tag;

int at_file_scope_p(void)
{
  return current_scope == file_scope;
}

/* A cleared record, from the free list when one is there. */
static c_binding_scope *new_scope_record(void)
{
  c_binding_scope *s = free_scopes;
  if (s)
    free_scopes = s->outer;
  else
    s = (c_binding_scope *) malloc_or_exit(sizeof(c_binding_scope));
  memset(s, 0, sizeof(c_binding_scope));
  return s;
}

void push_binding_scope(int tags_pass_through)
{
  if (current_scope == file_scope)
    function_labels = nullptr;
  c_binding_scope *s = new_scope_record();
  s->tags_pass_through = tags_pass_through
      || (current_scope && current_scope->nested_tags_pass_through);
  s->outer = current_scope;
  current_scope = s;
  s->keep_block = next_scope_keeps_block;
  next_scope_keeps_block = 0;
  s->keep_block_if_nested = next_scope_keeps_block_if_nested;
  next_scope_keeps_block_if_nested = 0;
}

void keep_next_scope_block(void)
{
  next_scope_keeps_block = 1;
}

int scope_needs_block_p(void)
{
  return current_scope->keep_block || current_scope->decls
      || (current_scope->tags && !current_scope->tags_pass_through);
}

void mark_parameter_scope(void)
{
  current_scope->is_parameter_scope = 1;
}

int in_parameter_scope_p(void)
{
  return current_scope->is_parameter_scope;
}

/* Appends CHAIN to S's nested blocks.  The walk to the end starts at the
   block last appended, so a scope of many inner blocks stays linear. */
static void append_nested_blocks(c_binding_scope *s, tree chain)
{
  if (!chain)
    return;
  if (!s->nested_blocks) {
    s->nested_blocks = chain;
  } else {
    tree last = s->nested_blocks_tail ? s->nested_blocks_tail : s->nested_blocks;
    while (last->chain)
      last = last->chain;
    last->chain = chain;
  }
  s->nested_blocks_tail = chain;
}

void add_block_to_current_scope(tree block)
{
  block->block.block_used_flag = 1;
  append_nested_blocks(current_scope, block);
}

void set_current_scope_block(tree block)
{
  current_scope->block = block;
  current_scope->decls = append_chain(current_scope->decls, block->block.vars);
  append_nested_blocks(current_scope, block->block.subblocks);
}

tree current_scope_decls(void) { return current_scope->decls; }
tree current_scope_tags(void) { return current_scope->tags; }
void set_current_scope_decls(tree chain) { current_scope->decls = chain; }

/* The tag index of a scope.  A scope whose tag list grows long gets a
   hash of its list nodes by name, so that tag lookups stay linear in
   the program; pushing a tag only prepends, so the index catches up by
   adding the nodes in front of the part it has seen. */
static constexpr int TAG_INDEX_THRESHOLD = 16;

static uint32_t tag_node_hash(const void *entry)
{
  return tree_address_bits(((tree) entry)->list.purpose);
}

static int tag_node_has_name(const void *stored, const void *name)
{
  return ((tree) stored)->list.purpose == (tree) name;
}

static void drop_tag_index(c_binding_scope *s)
{
  if (s->tag_index)
    open_hash_destroy(s->tag_index);
  s->tag_index = nullptr;
  s->tag_index_head = nullptr;
}

/* Adds the list nodes in front of the indexed part, oldest first, so the
   newest node of a name is the one found. */
static void update_tag_index(c_binding_scope *s)
{
  int n = 0;
  for (tree t = s->tags; t != s->tag_index_head; t = t->chain)
    n++;
  tree local[16];
  tree *fresh = n <= 16 ? local : (tree *) malloc_or_exit(n * sizeof(tree));
  int i = 0;
  for (tree t = s->tags; t != s->tag_index_head; t = t->chain)
    fresh[i++] = t;
  while (i-- > 0) {
    tree name = fresh[i]->list.purpose;
    if (name)
      *open_hash_slot_hashed(s->tag_index, name, tree_address_bits(name), 1) = fresh[i];
  }
  if (fresh != local)
    free(fresh);
  s->tag_index_head = s->tags;
}

/* The newest (name, type) node of NAME on the tags of S, or null. */
static tree scope_tag_node(c_binding_scope *s, tree name)
{
  if (!s->tag_index) {
    int n = 0;
    for (tree t = s->tags; t; t = t->chain, n++)
      if (t->list.purpose == name)
        return t;
    if (n < TAG_INDEX_THRESHOLD || !name)
      return nullptr;
    s->tag_index = open_hash_create(2 * n, tag_node_hash, tag_node_has_name, nullptr);
    s->tag_index_head = nullptr;
    update_tag_index(s);
    return nullptr;
  }
  if (!name) {
    for (tree t = s->tags; t; t = t->chain)
      if (!t->list.purpose)
        return t;
    return nullptr;
  }
  if (s->tag_index_head != s->tags)
    update_tag_index(s);
  return (tree) open_hash_find_hashed(s->tag_index, name, tree_address_bits(name));
}

void set_current_scope_tags(tree chain)
{
  current_scope->tags = chain;
  drop_tag_index(current_scope);
}

/* Functions about to be written whose abstract origin is another node
   make that origin address-taken too. */
static void propagate_address_taken_to_origins(tree decls)
{
  for (tree d = decls; d; d = d->chain)
    if (d->code == FUNCTION_DECL && !d->f.asm_written_flag && d->decl.initial
        && d->f.addressable_flag && d->decl.abstract_origin
        && d->decl.abstract_origin != d)
      d->decl.abstract_origin->f.addressable_flag = 1;
}

/* Undoes the identifier bindings of a closing scope: the names' "local"
   bindings are cleared, then the shadowed outer bindings come back. */
static void unbind_scope_names(c_binding_scope *s)
{
  for (tree d = s->decls; d; d = d->chain) {
    tree name = d->decl.name;
    if (!name)
      continue;
    if (d->decl.external_flag) {
      if (d->f.used_flag)
        name->f.used_flag = 1;
      if (d->f.addressable_flag) {
        if (!d->decl.assembler_name)
          set_decl_assembler_name(d);
        d->decl.assembler_name->f.addressable_flag = 1;
      }
    }
    identifier_local_binding(name) = nullptr;
  }
  for (tree p = s->shadowed; p; p = p->chain)
    identifier_local_binding(p->list.purpose) = p->list.value;
}

/* Clears the "limbo value" of every named variable of a block tree. */
static void clear_limbo_values(tree block)
{
  for (tree d = block->block.vars; d; d = d->chain)
    if (d->decl.name)
      identifier_limbo_value(d->decl.name) = nullptr;
  for (tree sub = block->block.subblocks; sub; sub = sub->chain)
    clear_limbo_values(sub);
}

/* The end of a function body: undefined labels are errors, unused ones
   warned about; every label goes onto the body's BLOCK. */
static void finish_function_labels(tree block)
{
  for (tree l = function_labels; l; l = l->chain) {
    tree label = l->list.value;
    if (!label->decl.initial)
      error_about_decl(label, "label `%s' used but not defined");
    else if (warn_unused_label && !label->f.used_flag)
      warning_about_decl(label, "label `%s' defined but not used");
    identifier_label_binding(label->decl.name) = nullptr;
    label->chain = block->block.vars;
    block->block.vars = label;
  }
}

tree pop_binding_scope(int keep, int reverse, int function_body)
{
  c_binding_scope *s = current_scope;
  keep |= s->keep_block;
  if (reverse)
    s->decls = reverse_chain(s->decls);
  propagate_address_taken_to_origins(s->decls);
  report_unused_locals(s->decls);

  tree block = s->block;
  bool made = false;
  if (!block && (keep || function_body
                 || (s->keep_block_if_nested && s->nested_blocks))) {
    block = make_node(BLOCK);
    made = true;
  }
  if (block) {
    block->block.vars = s->decls;
    block->block.subblocks = s->nested_blocks;
    for (tree sub = s->nested_blocks; sub; sub = sub->chain)
      sub->block.supercontext = block;
  }
  unbind_scope_names(s);
  if (function_body) {
    clear_limbo_values(block);
    block->block.vars = nullptr;
    finish_function_labels(block);
  }

  current_scope = s->outer;
  drop_tag_index(s);
  s->outer = free_scopes;
  free_scopes = s;

  if (function_body)
    function_being_compiled->decl.initial = block;
  else if (made)
    append_nested_blocks(current_scope, block);
  else if (!block && s->nested_blocks)
    append_nested_blocks(current_scope, s->nested_blocks);
  for (tree t = s->tags; t; t = t->chain) {
    if (function_body)
      t->list.value->typ.context = function_being_compiled;
    else if (block)
      t->list.value->typ.context = block;
  }
  if (block)
    block->block.block_used_flag = 1;
  return block;
}

/* Labels. */

static tree make_label(tree name)
{
  tree label = make_decl_node(LABEL_DECL, name, void_type());
  label->decl.context = function_being_compiled;
  label->decl.mode = VOIDmode;
  label->decl.filename = current_input_file;
  label->decl.linenum = current_input_line;
  return label;
}

tree find_or_make_label(tree name)
{
  if (!function_being_compiled)
    report_error("label %s referenced outside of any function",
                 identifier_string(name));
  tree label = identifier_label_binding(name);
  if (label) {
    if (label->decl.context != function_being_compiled
        && !C_LABEL_DECLARED_LOCALLY(label))
      return declare_local_label(name);
    return label;
  }
  label = make_label(name);
  identifier_label_binding(name) = label;
  function_labels = cons_list_node(nullptr, label, function_labels);
  return label;
}

tree declare_local_label(tree name)
{
  tree old = identifier_label_binding(name);
  if (old) {
    if (chain_contains_value(old, function_labels))
      report_error("duplicate label declaration `%s'", identifier_string(name));
    shadowed_labels = cons_list_node(nullptr, old, shadowed_labels);
    identifier_label_binding(name) = nullptr;
  }
  return find_or_make_label(name);
}

tree define_label_at(const char *file, int line, tree name)
{
  tree label = find_or_make_label(name);
  if (label->decl.context != function_being_compiled) {
    shadowed_labels = cons_list_node(nullptr, label, shadowed_labels);
    identifier_label_binding(name) = nullptr;
    label = find_or_make_label(name);
  }
  if (warn_traditional && !in_system_header_flag && find_binding(name))
    warning_at_file_and_line(file, line,
                             "traditional C lacks a separate namespace for labels, identifier `%s' conflicts",
                             identifier_string(name));
  if (label->decl.initial)
    error_at_file_and_line(file, line, "duplicate label `%s'",
                           identifier_string(name));
  label->decl.initial = error_mark_node();
  label->decl.filename = file;
  label->decl.linenum = line;
  return label;
}

void push_label_scope(void)
{
  c_binding_scope *s = new_scope_record();
  s->decls = function_labels;
  s->shadowed = shadowed_labels;
  s->outer = label_scopes;
  label_scopes = s;
  function_labels = nullptr;
  shadowed_labels = nullptr;
}

/* Checks and drops the locally declared labels of the closing label
   scope; labels of the function stay on the list. */
static void drop_local_labels(void)
{
  tree *link = &function_labels;
  while (*link) {
    tree label = (*link)->list.value;
    if (!C_LABEL_DECLARED_LOCALLY(label)) {
      link = &(*link)->chain;
      continue;
    }
    if (!label->decl.initial)
      error_about_decl(label, "label `%s' used but not defined");
    else if (warn_unused_label && !label->f.used_flag)
      warning_about_decl(label, "label `%s' defined but not used");
    identifier_label_binding(label->decl.name) = nullptr;
    *link = (*link)->chain;
  }
}

void pop_label_scope(void)
{
  c_binding_scope *s = label_scopes;
  drop_local_labels();
  for (tree l = shadowed_labels; l; l = l->chain)
    if (l->list.value->decl.name)
      identifier_label_binding(l->list.value->decl.name) = l->list.value;
  function_labels = append_chain(function_labels, s->decls);
  shadowed_labels = s->shadowed;
  label_scopes = s->outer;
  memset(s, 0, sizeof(c_binding_scope));
  s->outer = free_scopes;
  free_scopes = s;
}

/* Tags. */

void bind_tag(tree name, tree type)
{
  c_binding_scope *s = current_scope;
  while (s->tags_pass_through && s->outer)
    s = s->outer;
  if (name && !type->typ.name)
    type->typ.name = name;
  s->tags = cons_list_node(name, type, s->tags);
  tree stub = make_decl_node(TYPE_DECL, nullptr, type);
  stub = bind_declaration(stub);
  type->chain = stub;
  type->typ.context = stub->decl.context;
}

tree find_tag(tree_code code, tree name, c_binding_scope *scope, int this_scope_only)
{
  bool in_start_scope = true;
  for (c_binding_scope *s = scope; s; s = s->outer) {
    tree t = scope_tag_node(s, name);
    if (t) {
      tree type = t->list.value;
      if (type->code != code) {
        pending_wrong_tag.name = name;
        pending_wrong_tag.file = current_input_file;
        pending_wrong_tag.line = current_input_line;
        if (in_start_scope)
          report_pending_wrong_tag();
      }
      return type;
    }
    if (!s->tags_pass_through) {
      if (this_scope_only)
        return nullptr;
      in_start_scope = false;
    }
  }
  return nullptr;
}

void report_pending_wrong_tag(void)
{
  tree name = pending_wrong_tag.name;
  if (!name)
    return;
  pending_wrong_tag.name = nullptr;
  error_at_file_and_line(pending_wrong_tag.file, pending_wrong_tag.line,
                         "`%s' defined as wrong kind of tag", identifier_string(name));
}

void clear_pending_wrong_tag(void)
{
  pending_wrong_tag.name = nullptr;
}

tree find_tag_name_of_type(tree type)
{
  /* A tag type is normally named by its tag: try that name first. */
  tree name = type->typ.name;
  if (name && name->code == IDENTIFIER_NODE)
    for (c_binding_scope *s = current_scope; s; s = s->outer) {
      tree t = scope_tag_node(s, name);
      if (t && t->list.value == type)
        return name;
    }
  for (c_binding_scope *s = current_scope; s; s = s->outer)
    for (tree t = s->tags; t; t = t->chain)
      if (t->list.value == type)
        return t->list.purpose;
  return nullptr;
}

/* Ordinary lookup. */

tree find_binding(tree name)
{
  if (current_scope != file_scope && identifier_local_binding(name))
    return identifier_local_binding(name);
  return identifier_global_binding(name);
}

tree find_binding_in_current_scope(tree name)
{
  if (current_scope == file_scope)
    return identifier_global_binding(name);
  if (!identifier_local_binding(name))
    return nullptr;
  for (tree d = current_scope->decls; d; d = d->chain)
    if (d->decl.name == name)
      return d;
  return nullptr;
}

/* The collector's view of a scope stack. */
static void mark_tree_if_set(tree t)
{
  if (t && !kol_is_marked(t))
    kol_mark_tree(t);
}

void mark_binding_scopes(void *slot)
{
  for (c_binding_scope *s = *(c_binding_scope **) slot; s; s = s->outer) {
    mark_tree_if_set(s->decls);
    mark_tree_if_set(s->tags);
    mark_tree_if_set(s->shadowed);
    mark_tree_if_set(s->nested_blocks);
    mark_tree_if_set(s->block);
    mark_tree_if_set(s->parameter_order);
  }
}

/* The identifier print hook: the six binding fields, then for a
   reserved word its canonical identifier. */
void c_print_identifier_extras(FILE *stream, tree node, int indent)
{
  print_tree_node(stream, "global", identifier_global_binding(node), indent + 4);
  print_tree_node(stream, "local", identifier_local_binding(node), indent + 4);
  print_tree_node(stream, "label", identifier_label_binding(node), indent + 4);
  print_tree_node(stream, "implicit", identifier_implicit_decl(node), indent + 4);
  print_tree_node(stream, "error locus", identifier_error_locus(node), indent + 4);
  print_tree_node(stream, "limbo value", identifier_limbo_value(node), indent + 4);
  if (identifier_reserved_word_p(node)) {
    tree rid = reserved_word_identifiers[identifier_reserved_word(node)];
    print_indent_to_column(stream, indent);
    fprintf(stream, "rid %p \"%s\"", (void *) rid, identifier_string(rid));
  }
}
