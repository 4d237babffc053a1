/* Fixture of the tests of variables moved to the stack and of address-of
   purging: a function record, variables in pseudos, small insn chains. */
#ifndef ZORB_TESTS_EXPAND_STACK_TEST_ENV_H
#define ZORB_TESTS_EXPAND_STACK_TEST_ENV_H

#include "expand/expand.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>

class StackTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      done = true;
    }
  }
  void SetUp() override
  {
    optimization_level = 0;
    create_function_record();
    variables_instantiated = 0;
    function_being_compiled =
        make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
    current_function_record->declaration = function_being_compiled;
  }
  void TearDown() override
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
    function_being_compiled = nullptr;
    optimization_level = 0;
  }
  static rtx vars() { return shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]; }
  /* A used variable of TYPE in a fresh pseudo. */
  static tree reg_var(const char *name, tree type)
  {
    tree v = make_decl_node(VAR_DECL, id(name), type);
    v->decl.mode = type_mode(type);
    v->f.used_flag = 1;
    v->decl.rtl = gen_reg_rtx(type_mode(type));
    return v;
  }
  static rtx emit_set(rtx dest, rtx src)
  {
    return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, dest, src));
  }
  /* The frame offset of a slot address from the stack-variables register. */
  static int64_t offset_of(rtx address)
  {
    if (address == vars())
      return 0;
    EXPECT_EQ(address->code, PLUS);
    EXPECT_EQ(rtx_op(address, 0), vars());
    return const_int_value(rtx_op(address, 1));
  }
  static int walk_for_addressof(rtx *location, void *)
  {
    return *location && (*location)->code == ADDRESSOF;
  }
  /* Some insn of the chain still holds an ADDRESSOF. */
  static bool addressof_left(void)
  {
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn) && walk_rtx_tree(&insn_pattern(insn), walk_for_addressof, nullptr))
        return true;
    return false;
  }
};

#endif
