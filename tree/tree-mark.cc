/* tree/tree-mark.cc: how the collector scans a tree node: the nodes and
   rtxes each code refers to. */
#include "tree/tree.h"

#include "base/base.h"
#include "support/support.h"
#include "tree/tree-internal.h"

static void mark_t(tree t)
{
  if (t)
    kol_mark_tree(t);
}

static void mark_r(rtx r)
{
  if (r)
    kol_mark_rtx(r);
}

static void scan_decl(tree t)
{
  tree_decl_body &d = t->decl;
  if (t->code == PARM_DECL)
    mark_r(d.u2.incoming_rtl);
  else if (t->code == FIELD_DECL)
    mark_t(d.u2.bit_offset);
  mark_t(d.size);
  mark_t(d.size_unit);
  mark_t(d.name);
  mark_t(d.context);
  mark_t(d.arguments);
  mark_t(d.result);
  mark_t(d.initial);
  mark_t(d.abstract_origin);
  mark_t(d.section_name);
  mark_t(d.attributes);
  mark_t(d.vindex);
  mark_r(d.rtl);
  mark_r(d.live_range_rtl);
  mark_t(d.assembler_name);
  if (t->code == FUNCTION_DECL) {
    mark_t(d.saved_tree);
    mark_t(d.inlined_functions);
    /* The saved function record is the function layer's to mark; that
       layer does not exist yet. */
  }
}

static void scan_type(tree t)
{
  tree_type_body &y = t->typ;
  mark_t(y.values);
  mark_t(y.size);
  mark_t(y.size_unit);
  mark_t(y.attributes);
  mark_t(y.pointer_to);
  mark_t(y.reference_to);
  mark_t(y.name);
  mark_t(y.minval);
  mark_t(y.maxval);
  mark_t(y.next_variant);
  mark_t(y.main_variant);
  mark_t(y.binfo);
  mark_t(y.context);
}

static void scan_constant(tree t)
{
  mark_r(t->int_cst.rtl);
  if (t->code == COMPLEX_CST) {
    mark_t(t->complex.real_part);
    mark_t(t->complex.imag_part);
  } else if (t->code == VECTOR_CST)
    mark_t(t->vector.elements);
}

static void scan_operands(tree t)
{
  int first_rtl = non_rtl_operand_count(t->code);
  for (int i = node_operand_counts[t->code] - 1; i >= 0; i--) {
    if (i < first_rtl)
      mark_t(tree_operand(t, i));
    else
      mark_r((rtx) tree_operand(t, i));
  }
}

/* The language's data of identifiers, declarations and types (the C
   front end's bindings and records) is the front end's to mark.  One
   dispatch on the class, since nearly every node scanned is a
   declaration, a type, a constant, an identifier or a list. */
static void scan_tree(void *node)
{
  tree t = (tree) node;
  mark_t(t->chain);
  mark_t(t->type);
  char cls = node_class_table[t->code];
  switch (cls) {
  case 'd':
    language_hooks->mark_tree_language_data(t);
    scan_decl(t);
    return;
  case 't':
    language_hooks->mark_tree_language_data(t);
    scan_type(t);
    return;
  case 'c': scan_constant(t); return;
  case 'b':
    mark_t(t->block.vars);
    mark_t(t->block.subblocks);
    mark_t(t->block.supercontext);
    mark_t(t->block.abstract_origin);
    return;
  case 'e':
  case 'r':
  case '<':
  case '1':
  case '2':
  case 's': /* expression_class_p */ scan_operands(t); return;
  default:
    break;
  }
#if ZORB_CHECKING
  if (expression_class_p(cls))
    abort_with_location("tree-mark", __LINE__, "scan_tree");
#endif
  if (t->code == IDENTIFIER_NODE)
    language_hooks->mark_tree_language_data(t);
  else if (t->code == TREE_LIST) {
    mark_t(t->list.purpose);
    mark_t(t->list.value);
  } else if (t->code == TREE_VEC)
    for (int i = 0; i < t->vec.length; i++)
      mark_t(t->vec.elements[i]);
}

static int tree_code_of(const void *node) { return ((const tree_node *) node)->code; }

static const char *tree_code_name(int code)
{
  return node_code_names[code] ? node_code_names[code] : "";
}

const kol_node_kind tree_node_kind = {scan_tree, tree_code_of, tree_code_name, 256};
