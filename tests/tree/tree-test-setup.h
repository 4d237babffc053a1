/* tests/tree/tree-test-setup.h: the tree layer's start-up as the
   compiler proper runs it, and small helpers for the tree tests. */
#ifndef ZORB_TESTS_TREE_SETUP_H
#define ZORB_TESTS_TREE_SETUP_H

#include "tree/tree.h"
#include "toplevel/toplevel.h"
#include "tree/tree-internal.h"
#include "c/c.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "output/output.h"

#include <gtest/gtest.h>
#include <string>

/* Once per process: the collected heap, the tree layer, the identifier
   pool and the standard nodes, with the C front end's choices (plain
   char signed, size_t = unsigned long, double wider than float). */
inline void tree_test_start(void)
{
  static bool started;
  if (started)
    return;
  started = true;
  install_layer_services();
  quiet_flag = 1;
  current_input_file = "t.c";
  current_input_line = 1;
  kol_setup();
  tree_layer_init();
  identifier_pool_init();
  build_standard_type_nodes(1);
  set_sizetype(standard_integer_types[SIT_UNSIGNED_LONG]);
  build_standard_nodes_2(0);
  standard_nodes[SN_VOID_LIST] = cons_list_node(nullptr, void_type(), nullptr);
}

/* Each test starts at line 1 of "t.c", whatever an earlier test of the
   program left. */
struct TreeTest : testing::Test {
  void SetUp() override
  {
    tree_test_start();
    current_input_file = "t.c";
    current_input_line = 1;
  }
};

inline tree sit(standard_integer_index i) { return standard_integer_types[i]; }
inline tree sn(standard_node_index i) { return standard_nodes[i]; }

inline tree int_cst(int64_t v, tree type = nullptr)
{
  tree c = make_int_constant((uint64_t) v, v < 0 ? -1 : 0);
  if (type)
    c->type = type;
  return c;
}

inline tree id(const char *text) { return identifier_for_text(text); }

inline int64_t cst_value(tree t)
{
  EXPECT_EQ(t->code, INTEGER_CST);
  return (int64_t) t->int_cst.low;
}

/* The size in bytes and bits, alignment and mode of a laid-out type. */
inline int64_t bytes_of(tree type) { return cst_value(type->typ.size_unit); }
inline int64_t bits_of(tree type) { return cst_value(type->typ.size); }

/* A field declaration of TYPE, a bit-field of WIDTH bits when WIDTH is
   at least 0 (the C front end sets the size and the flag so). */
inline tree make_field(const char *name, tree type, int width = -1)
{
  tree f = make_decl_node(FIELD_DECL, name ? id(name) : nullptr, type);
  if (width >= 0) {
    f->decl.size = bitsize_int(width);
    f->decl.bit_field_flag = 1;
  }
  return f;
}

/* A record or union of the fields given in order, laid out. */
inline tree make_record(tree_code code, std::initializer_list<tree> fields,
                        bool packed = false)
{
  tree r = make_node(code);
  tree chain = nullptr;
  for (tree f : fields) {
    f->decl.context = r;
    chain = append_chain(chain, f);
  }
  r->typ.values = chain;
  r->typ.packed_flag = packed;
  layout_type(r);
  return r;
}

inline tree array_of(tree element, int64_t count)
{
  return array_type_of(element, index_type_upto(int_cst(count - 1)));
}

#endif
