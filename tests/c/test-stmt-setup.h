/* tests/c/test-stmt-setup.h: the start-up the statement-tree tests
   share, and a function being defined with its variables. */
#ifndef ZORB_TESTS_C_STMT_SETUP_H
#define ZORB_TESTS_C_STMT_SETUP_H

#include "tests/c/test-decl-setup.h"

/* The declaration tests' start (tree layer, C codes, diagnostics, a
   fresh file scope) with the statement warnings off. */
inline void stmt_test_start(void)
{
  decl_test_start();
  warn_parentheses = 0;
  warn_traditional = 0;
}

/* A function `int NAME (void)' defined in t.c at line 1. */
inline tree stmt_test_function(const char *name = "f")
{
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text(name),
                           function_type_of(int_type(), standard_nodes[SN_VOID_LIST]));
  fn->decl.filename = "t.c";
  fn->decl.linenum = 1;
  return fn;
}

/* A variable of TYPE, automatic in FN (or at file scope). */
inline tree stmt_test_variable(const char *name, tree type, tree fn = nullptr)
{
  tree v = make_decl_node(VAR_DECL, identifier_for_text(name), type);
  v->decl.context = fn;
  v->decl.filename = "t.c";
  v->decl.linenum = 1;
  layout_decl(v, 0);
  return v;
}

struct StmtTest : testing::Test {
  void SetUp() override { stmt_test_start(); }
};

#endif
