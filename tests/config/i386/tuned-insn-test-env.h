/* tests/config/i386/tuned-insn-test-env.h: a fixture for the tests that
   ask about recognised insns under a tuned processor: the x87 on, no SSE,
   after reload, and the tuning restored afterwards. */
#ifndef ZORB_TESTS_CONFIG_I386_TUNED_INSN_TEST_ENV_H
#define ZORB_TESTS_CONFIG_I386_TUNED_INSN_TEST_ENV_H

#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"
#include "toplevel/toplevel.h"

class TunedInsnTest : public RtlTest {
protected:
  processor_kind saved_tune = tune_processor;
  int saved_size = optimizing_for_size;
  fp_math_kind saved_fpmath = fp_math_unit;
  uint32_t saved_flags = target_flag_word;
  void SetUp() override
  {
    RtlTest::SetUp();
    reload_finished = 1;
    fp_math_unit = FPMATH_387;
    target_flag_word = (saved_flags & ~(MASK_SSE | MASK_SSE2)) | MASK_80387;
  }
  void TearDown() override
  {
    fp_math_unit = saved_fpmath;
    target_flag_word = saved_flags;
    tune_processor = saved_tune;
    optimizing_for_size = saved_size;
    RtlTest::TearDown();
  }
  /* A recognised insn of PATTERN.  The reader has no labels, so a
     conditional branch written with (pc) in both arms gets a fresh label
     in the first. */
  rtx insn_of(const char *pattern)
  {
    rtx insn = md_test_insn(pattern);
    rtx body = insn_pattern(insn);
    if (body->code == SET && set_src(body)->code == IF_THEN_ELSE
        && rtx_op(set_src(body), 1)->code == PC)
      rtx_op(set_src(body), 1) = set_src(gen_jump(new_code_label()));
    EXPECT_GE(cached_insn_code(insn), 0) << pattern;
    return insn;
  }
};

#endif
