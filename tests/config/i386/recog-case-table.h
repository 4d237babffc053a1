/* tests/config/i386/recog-case-table.h: a table-driven fixture for the
   recogniser: each case is a pattern in the description's RTL notation (or
   built in C++), the target state it runs under -> the insn code, the
   operand slots it must leave and the clobber count it must write. */
#ifndef ZORB_TESTS_RECOG_CASE_TABLE_H
#define ZORB_TESTS_RECOG_CASE_TABLE_H

#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"
#include "base/flag-options.h"
#include "toplevel/toplevel.h"

/* How a case departs from the default state: 80387 on, no SSE, fpmath 387,
   tuning and architecture i386, small code model, before reload. */
enum recog_state : unsigned {
  NO_X87 = 1u << 0,
  SSE = 1u << 1,
  SSE2 = 1u << 2,          /* implies SSE */
  FP_SSE = 1u << 3,        /* fpmath "sse" */
  FP_BOTH = 1u << 4,       /* fpmath "sse,387" */
  IEEE = 1u << 5,
  NO_FANCY = 1u << 6,
  UNSAFE = 1u << 7,        /* unsafe math optimizations */
  RELOADED = 1u << 8,
  RELOADING = 1u << 9,
  TUNE_PENT = 1u << 10,
  TUNE_PPRO = 1u << 11,
  TUNE_ATHLON = 1u << 12,
  TUNE_K6 = 1u << 13,
  TUNE_486 = 1u << 14,
  ARCH_PPRO = 1u << 15,
  FOR_SIZE = 1u << 16,
  MEDIUM_MODEL = 1u << 17,
  COUNT = 1u << 18,        /* the caller passes a clobber-count output */
  STALE_MEM0 = 1u << 19,   /* operand slot 0 holds a MEM before the call */
};

struct recog_case {
  const char *what;
  unsigned state;
  const char *pattern;          /* the notation; null: built by BUILD */
  int code;                     /* -1: nothing matches */
  int clobbers;                 /* written to the count output; 0: untouched */
  const char *slots[7];         /* what the slots must equal; null: not checked */
  rtx (*build)(rtx *slots) = nullptr; /* fills the slots it expects (by identity) */
};

class RecogCaseTable : public RtlTest {
protected:
  uint32_t saved_flags = target_flag_word;
  fp_math_kind saved_fpmath = fp_math_unit;
  code_model saved_model = active_code_model;
  int saved_unsafe = flag_unsafe_math_optimizations;

  void TearDown() override
  {
    target_flag_word = saved_flags;
    fp_math_unit = saved_fpmath;
    active_code_model = saved_model;
    flag_unsafe_math_optimizations = saved_unsafe;
    tune_processor = arch_processor = PROCESSOR_I386;
    optimizing_for_size = 0;
    RtlTest::TearDown();
  }

  static processor_kind tuned(unsigned state)
  {
    return state & TUNE_PENT     ? PROCESSOR_PENTIUM
           : state & TUNE_PPRO   ? PROCESSOR_PENTIUMPRO
           : state & TUNE_ATHLON ? PROCESSOR_ATHLON
           : state & TUNE_K6     ? PROCESSOR_K6
           : state & TUNE_486    ? PROCESSOR_I486
                                 : PROCESSOR_I386;
  }

  void apply(unsigned state)
  {
    uint32_t word = saved_flags
                    & ~(MASK_80387 | MASK_SSE | MASK_SSE2 | MASK_IEEE_FP | MASK_NO_FANCY_MATH_387);
    if (!(state & NO_X87))
      word |= MASK_80387;
    if (state & (SSE | SSE2))
      word |= MASK_SSE;
    if (state & SSE2)
      word |= MASK_SSE2;
    if (state & IEEE)
      word |= MASK_IEEE_FP;
    if (state & NO_FANCY)
      word |= MASK_NO_FANCY_MATH_387;
    target_flag_word = word;
    fp_math_unit = state & FP_BOTH ? FPMATH_BOTH : state & FP_SSE ? FPMATH_SSE : FPMATH_387;
    flag_unsafe_math_optimizations = (state & UNSAFE) != 0;
    reload_finished = (state & RELOADED) != 0;
    reload_running = (state & RELOADING) != 0;
    tune_processor = tuned(state);
    arch_processor = state & ARCH_PPRO ? PROCESSOR_PENTIUMPRO : PROCESSOR_I386;
    optimizing_for_size = (state & FOR_SIZE) != 0;
    active_code_model = state & MEDIUM_MODEL ? CM_MEDIUM : CM_SMALL;
  }

  /* rtx_equal_p, but a SCRATCH equals a SCRATCH of its mode (no two
     scratches are rtx_equal_p). */
  static bool same_operand(rtx got, rtx want)
  {
    if (rtx_code_of(want) == SCRATCH)
      return rtx_code_of(got) == SCRATCH && rtx_mode_of(got) == rtx_mode_of(want);
    return rtx_equal_p(got, want);
  }

  void run(const recog_case *cases, size_t n)
  {
    for (size_t i = 0; i < n; i++) {
      const recog_case &c = cases[i];
      apply(c.state);
      rtx built[7] = {};
      rtx pattern = c.pattern ? md_test_rtx(c.pattern) : c.build(built);
      ASSERT_NE(pattern, nullptr) << c.what;
      rtx insn = emit_insn_at_end(pattern);
      if (c.state & STALE_MEM0)
        insn_operand_record.operands[0] = md_test_rtx("(mem:DI (reg:DI 99))");
      int count = 99;
      int code = recognize_pattern(pattern, insn, c.state & COUNT ? &count : nullptr);
      EXPECT_EQ(code, c.code) << c.what;
      EXPECT_EQ(count, c.clobbers ? c.clobbers : 99) << c.what;
      EXPECT_EQ(insn_operand_record.extracted_insn, nullptr) << c.what;
      if (code != c.code || code < 0)
        continue;
      for (int k = 0; k < 7; k++) {
        rtx got = insn_operand_record.operands[k];
        if (built[k])
          EXPECT_EQ(got, built[k]) << c.what << ": slot " << k;
        if (c.slots[k])
          EXPECT_TRUE(got && same_operand(got, md_test_rtx(c.slots[k])))
              << c.what << ": slot " << k << " holds " << (got ? printed(got) : "null");
      }
    }
  }
};

#define RUN_CASES(t) run(t, sizeof t / sizeof t[0])

#endif
