/* tests/c/test-init-setup.h: the start-up the initializer, check and
   sequence-point tests share: the tree layer, the C tree codes and a
   quiet diagnostic context at t.c line 1. */
#ifndef ZORB_TESTS_C_INIT_SETUP_H
#define ZORB_TESTS_C_INIT_SETUP_H

#include "c/c.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

inline source_location_entry init_test_main_file{"t.c", nullptr, 0, 0};

inline void init_test_start(void)
{
  tree_test_start();
  static bool codes_added;
  if (!codes_added) {
    add_c_tree_codes();
    codes_added = true;
  }
  init_global_diagnostic_record();
  compiler_program_name = "zorb";
  source_location_top = &init_test_main_file;
  current_input_file = "t.c";
  current_input_line = 1;
  last_reported_function = nullptr;
  function_being_compiled = nullptr;
  pedantic_flag = 0;
  pedantic_errors_flag = 0;
  extra_warnings_flag = 0;
  warn_parentheses = 0;
  warn_traditional = 0;
  warn_missing_braces = 0;
  warn_conversion = 0;
  c_iso99 = 0;
}

/* A variable of TYPE (static when asked), declared at t.c:1. */
inline tree init_test_variable(const char *name, tree type, bool is_static = false)
{
  tree v = make_decl_node(VAR_DECL, name ? identifier_for_text(name) : nullptr, type);
  v->f.static_flag = is_static;
  v->decl.filename = "t.c";
  v->decl.linenum = 1;
  layout_decl(v, 0);
  return v;
}

struct InitSetupTest : testing::Test {
  void SetUp() override { init_test_start(); }
};

#endif
