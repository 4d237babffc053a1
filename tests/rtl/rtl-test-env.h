/* tests/rtl/rtl-test-env.h: the fixture of the RTL tests: the one-time
   set-up of the shared rtxes and a fresh emission state per test. */
#ifndef ZORB_TESTS_RTL_ENV_H
#define ZORB_TESTS_RTL_ENV_H

#include "rtl/rtl.h"
#include "passes/passes.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "toplevel/toplevel.h"

#include <gtest/gtest.h>
#include <string>

class RtlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      kol_setup();
      init_shared_rtl_constants(1);
      load_target_register_tables();   /* the register classes, as start-up */
      register_info_init();            /* derives them */
      target_expander = &target_expander_record; /* the target's expanders use it */
      target_passes = &target_pass_services_record;
      done = true;
    }
  }
  void SetUp() override
  {
    init_function_emission_state();
    reload_running = reload_finished = 0;
    pseudo_creation_closed = 0;
    complex_pseudos_as_pairs = 0;
    function_value_flag_matters = 0;
    line_notes_suppressed = 0;
    dump_unnumbered = 0;
  }
  void TearDown() override { free_emission_state(); }

  /* A collection now, whatever the collector's schedule. */
  static void collect_now()
  {
    quiet_flag = 1;
    uint64_t threshold = kol_collection_threshold;
    kol_collection_threshold = 0;
    kol_allocated_bytes = 1;
    kol_collect_if_due();
    kol_collection_threshold = threshold;
  }

  /* The text print_rtx writes for X at indentation LEVEL. */
  static std::string printed(rtx x, int level = 0)
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    print_rtx_at_indent(stream, x, level);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }

  static std::string dumped(rtx x)
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    write_insn_chain_dump(stream, x);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
};

inline rtx reg(machine_mode mode, int regno) { return fresh_reg_rtx(mode, regno); }
inline rtx cint(int64_t v) { return make_shared_const_int(v); }
inline rtx set(rtx dest, rtx src) { return make_rtx_ee(SET, VOIDmode, dest, src); }

/* The same, with the target flag word restored after each test (for tests
   that switch instruction-set flags). */
class RtlTargetFlagsTest : public RtlTest {
protected:
  uint32_t saved_target_flags = 0;
  void SetUp() override
  {
    RtlTest::SetUp();
    saved_target_flags = target_flag_word;
  }
  void TearDown() override
  {
    target_flag_word = saved_target_flags;
    RtlTest::TearDown();
  }
};

#endif
