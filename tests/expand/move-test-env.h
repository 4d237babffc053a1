/* tests/expand/move-test-env.h: the fixture of the move, address,
   conversion and conditional-jump tests: the RTL layer and the operation
   tables set up once, a fresh emission state per test. */
#ifndef ZORB_TESTS_EXPAND_MOVE_ENV_H
#define ZORB_TESTS_EXPAND_MOVE_ENV_H

#include "expand/expand-internal.h"
#include "passes/passes.h"
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"
#include "output/output.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

class MoveTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      init_operation_tables();
      /* The direct-access probes are insns of a function's chain. */
      init_function_emission_state();
      init_direct_access_flags();
      free_emission_state();
      done = true;
    }
  }
  int saved_force_addr = 0, saved_no_cse = 0, saved_boundary = 0;
  function_record record;       /* the fields the services read or set */
  function_record *saved_record = nullptr;
  void SetUp() override
  {
    init_function_emission_state();
    memset(&record, 0, sizeof record);
    saved_record = current_function_record;
    current_function_record = &record;
    init_expansion_state();
    saved_boundary = stack_boundary_bits;
    reload_running = reload_finished = 0;
    pseudo_creation_closed = 0;
    complex_pseudos_as_pairs = 0;
    function_value_flag_matters = 0;
    saved_force_addr = flag_force_addr;
    saved_no_cse = no_cse_expected;
    no_cse_expected = 1;
  }
  void TearDown() override
  {
    flag_force_addr = saved_force_addr;
    no_cse_expected = saved_no_cse;
    stack_boundary_bits = saved_boundary;
    free_expansion_state(&record);
    current_function_record = saved_record;
    free_emission_state();
  }

  /* The insns emitted so far, printed as the dump prints them. */
  static std::string chain_text()
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn))        /* labels, notes and barriers have no pattern */
        print_rtx_at_indent(stream, insn_pattern(insn), 0), fputc('\n', stream);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
  static int insn_count()
  {
    int n = 0;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      n++;
    return n;
  }
  static std::string printed(rtx x)
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    print_rtx_at_indent(stream, x, 0);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
};

inline rtx cint(int64_t v) { return make_shared_const_int(v); }
inline rtx sym(const char *name) { return make_rtx_s(SYMBOL_REF, DImode, name); }

#endif
