/* tree/lists.cc: list nodes and vectors, chain operations, and the node
   builders with their flag rules. */
#include "tree/tree.h"

#include <cstdarg>

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

tree cons_list_node(tree purpose, tree value, tree chain)
{
  tree t = tree_alloc_cleared(5 * 8);
  t->code = TREE_LIST;
  t->chain = chain;
  t->list.purpose = purpose;
  t->list.value = value;
  return t;
}

tree make_list_node(tree purpose, tree value)
{
  return cons_list_node(purpose, value, nullptr);
}

// The allocation is cleared, so the n element slots after the four-word fixed part start out null;
// n = 3 takes (4 + 3) * 8 = 56 bytes.
tree make_tree_vector(int32_t n)
{
  tree t = tree_alloc_cleared((4 + n) * 8);
  t->code = TREE_VEC;
  t->vec.length = n;
  return t;
}

int chain_length(tree chain)
{
  int n = 0;
  for (tree t = chain; t; t = t->chain)
    n++;
  return n;
}

int count_field_decls(tree record)
{
  int n = 0;
  for (tree t = record->typ.values; t; t = t->chain)
    if (t->code == FIELD_DECL)
      n++;
  return n;
}

tree last_in_chain(tree chain)
{
  if (!chain)
    return nullptr;
  while (chain->chain)
    chain = chain->chain;
  return chain;
}

// Links in place after walking all of A. B must not already be part of A, or the chain becomes a
// cycle on which the other walks here never end.
tree append_chain(tree a, tree b)
{
  if (!a)
    return b;
  last_in_chain(a)->chain = b;
  return a;
}

// Relinks the nodes themselves: the old head ends up last, so callers must go on with the returned
// pointer.
tree reverse_chain(tree chain)
{
  tree prev = nullptr;
  while (chain) {
    tree next = chain->chain;
    chain->chain = prev;
    prev = chain;
    chain = next;
  }
  return prev;
}

// Compares addresses, so an equal but distinct node does not match. The first match wins, and a
// null value finds an entry whose value is null.
tree list_node_with_value(tree value, tree list)
{
  for (tree t = list; t; t = t->chain)
    if (t->list.value == value)
      return t;
  return nullptr;
}

tree list_node_with_purpose(tree purpose, tree list)
{
  for (tree t = list; t; t = t->chain)
    if (t->list.purpose == purpose)
      return t;
  return nullptr;
}

tree list_node_with_type(tree type, tree chain)
{
  for (tree t = chain; t; t = t->chain)
    if (t->type == type)
      return t;
  return nullptr;
}

int chain_contains(tree node, tree chain)
{
  for (tree t = chain; t; t = t->chain)
    if (t == node)
      return 1;
  return 0;
}

int chain_contains_value(tree value, tree list)
{
  return list_node_with_value(value, list) != nullptr;
}

int chain_contains_purpose(tree purpose, tree list)
{
  return list_node_with_purpose(purpose, list) != nullptr;
}

// The chain's nodes become the values of new list nodes, in the same order, and the chain itself
// is untouched. TAIL names the link to fill next, so the first node needs no special case.
tree list_of_chain_nodes(tree chain)
{
  tree head = nullptr, *tail = &head;
  for (tree t = chain; t; t = t->chain) {
    *tail = cons_list_node(nullptr, t, nullptr);
    tail = &(*tail)->chain;
  }
  return head;
}

/* The constant flag starts true for comparisons, unary and binary
   operations and constants, and each non-constant operand clears it. */
static bool constant_by_operands_class(char cls)
{
  return cls == '<' || cls == '1' || cls == '2' || cls == 'c';
}

// The caller must pass exactly as many trees as node_operand_counts gives for the code. Operands
// from index r on are stored but never examined for flags, as they may not be trees.
tree build(tree_code code, tree type, ...)
{
  int n = node_operand_counts[code];
  int r = non_rtl_operand_count(code);
  tree t = make_node(code);
  t->type = type;
  bool k = constant_by_operands_class(node_class_table[code]);
  va_list ap;
  va_start(ap, type);
  if (n == 2) {
    tree a0 = va_arg(ap, tree), a1 = va_arg(ap, tree);
    tree_operand(t, 0) = a0;
    tree_operand(t, 1) = a1;
    // Only the two-operand case derives this flag: it starts set, and an examined operand that is
    // not read-only clears it. Null operands have no say.
    t->f.readonly_flag = 1;
    tree ops[2] = {a0, a1};
    for (int i = 0; i < 2; i++) {
      tree a = ops[i];
      if (!a || r <= i)
        continue;
      if (a->f.side_effects_flag)
        t->f.side_effects_flag = 1;
      if (!a->f.readonly_flag)
        t->f.readonly_flag = 0;
      if (!a->f.constant_flag)
        k = false;
    }
  } else if (n == 1) {
    // Other one-operand codes must go through build_unary_node, which takes flags from the
    // operand; this branch does not.
    if (node_class_table[code] != 's')
      tree_abort();
    tree_operand(t, 0) = va_arg(ap, tree);
  } else {
    for (int i = 0; i < n; i++) {
      tree a = va_arg(ap, tree);
      tree_operand(t, i) = a;
      if (!a || i >= r)
        continue;
      if (a->f.side_effects_flag)
        t->f.side_effects_flag = 1;
      if (!a->f.constant_flag)
        k = false;
    }
  }
  va_end(ap);
  t->f.constant_flag = k;
  return t;
}

tree build_unary_node(tree_code code, tree type, tree operand)
{
  // Operand 0 is written below whatever the code, so there is at least one slot even for a count
  // of 0.
  int ops = node_operand_counts[code] > 1 ? node_operand_counts[code] : 1;
  tree t = tree_alloc_cleared((4 + ops) * 8);
  t->code = code;
  t->type = type;
  tree_operand(t, 0) = operand;
  if (operand && non_rtl_operand_count(code) > 0) {
    t->f.side_effects_flag = operand->f.side_effects_flag;
    t->f.readonly_flag = operand->f.readonly_flag;
  }
  // These rules must follow the copy above, which they override. A dereference drops the read-only
  // flag because a constant pointer says nothing about the memory it points to.
  if (code_always_has_side_effects(code)) {
    t->f.side_effects_flag = 1;
    t->f.readonly_flag = 0;
  } else if (code == INDIRECT_REF)
    t->f.readonly_flag = 0;
  else if (node_class_table[code] == '1' && operand && operand->f.constant_flag)
    t->f.constant_flag = 1;
  return t;
}

tree build_without_type(int code, ...)
{
  tree t = make_node((tree_code) code);
  int n = node_operand_counts[code];
  va_list ap;
  va_start(ap, code);
  for (int i = 0; i < n; i++)
    tree_operand(t, i) = va_arg(ap, tree);
  va_end(ap);
  return t;
}

tree make_decl_node(tree_code code, tree name, tree type)
{
  tree t = make_node(code);
  t->decl.name = name;
  t->type = type;
  // The type must be set before this point, since layout_decl works from it.
  if (code == VAR_DECL || code == PARM_DECL || code == RESULT_DECL)
    layout_decl(t, 0);
  else if (code == FUNCTION_DECL)
    t->decl.mode = QImode;
  return t;
}

tree make_block_node(tree vars, tree, tree subblocks, tree supercontext,
                     tree chain)
{
  tree t = make_node(BLOCK);
  t->block.vars = vars;
  t->block.subblocks = subblocks;
  t->block.supercontext = supercontext;
  t->chain = chain;
  return t;
}

tree make_file_location_wrapper(tree expr, const char *file, int line, int column)
{
  static const char *last_file;
  static tree last_identifier;
  tree t = make_node(EXPR_WITH_FILE_LOCATION);
  // The lookup is skipped while the same pointer comes in. Text is not compared, so a file name
  // must stay unchanged at its address.
  if (file && file != last_file) {
    last_file = file;
    last_identifier = identifier_for_text(file);
  }
  tree_operand(t, 0) = expr;
  tree_operand(t, 1) = file ? last_identifier : nullptr;
  t->exp.complexity = (int32_t) (((uint32_t) line << 12) | (column & 0xfff));
  if (expr) {
    t->f.side_effects_flag = expr->f.side_effects_flag;
    t->type = expr->type;
  }
  return t;
}

tree set_decl_attribute_list(tree decl, tree attributes)
{
  decl->decl.attributes = attributes;
  return decl;
}

// Answers the highest index less the lowest, which is one below the number of elements: bounds 0
// and 9 give 9. An array without an index type gives the error mark.
tree array_type_element_count(tree array_type)
{
  tree index = array_type->typ.values;
  if (!index)
    return error_mark_node();
  tree max = index->typ.maxval, min = index->typ.minval;
  if (int_cst_zero_p(min))
    return max;
  return fold(build(MINUS_EXPR, max->type, max, min));
}
