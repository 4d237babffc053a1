/* Tests of the helpers the insn conditions call: flags-mode matching and
   choice, the floating compare strategy tests, the two-address checks. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"

#include "tests/rtl/rtl-test-env.h"

namespace {

// Checks the predicates and mode choosers used by insn conditions, mostly by running tables of
// cases against small hand-built RTL patterns. The answers depend on global flags, tuning and
// architecture, so the fixture saves those, sets one baseline before each test and restores them
// afterwards. Tests may then change the globals freely. A last test checks that malformed input
// ends in an internal compiler error.
constexpr uint32_t default_flags = 0x3554031;   /* IEEE compares, SSE2 */

class I386Conditions : public RtlTest {
protected:
  // Member initialisers run when the fixture is constructed, before SetUp, so they catch the
  // values from before the baseline is written.
  uint32_t saved_flags = target_flag_word;
  processor_kind saved_tune = tune_processor, saved_arch = arch_processor;

  void SetUp() override
  {
    RtlTest::SetUp();
    target_flag_word = default_flags;
    arch_processor = tune_processor = PROCESSOR_PENTIUMPRO;
    optimizing_for_size = 0;
  }
  void TearDown() override
  {
    target_flag_word = saved_flags;
    tune_processor = saved_tune;
    arch_processor = saved_arch;
    optimizing_for_size = 0;
    RtlTest::TearDown();
  }

  /* An insn whose pattern sets (reg:USED 17) from a compare of mode
     COMPARE_MODE of a DI register with SECOND. */
  static rtx flags_insn(machine_mode used, machine_mode compare_mode, rtx second)
  {
    // The register's mode and the compare's mode are separate parameters so that a test can make
    // them disagree.
    rtx compare = make_rtx_ee(COMPARE, compare_mode, reg(DImode, 0), second);
    return new_insn_node(set(reg(used, FLAGS_REG), compare));
  }
};

// One row gives the mode of the flags register, whether the compare is against the shared zero or
// against 5, and the answer to each request.
struct ccmode_case {
  machine_mode used;
  bool zero_second;
  bool accepted[5];             /* requests CC, CCGC, CCGOC, CCNO, CCZ */
};

TEST_F(I386Conditions, MatchCcmodeTable)
{
  const machine_mode requests[5] = {CCmode, CCGCmode, CCGOCmode, CCNOmode, CCZmode};
  // The row's mode is what the reader of the flags needs, the request what an insn can supply. A
  // CCZ reader accepts all five, a CC reader just CC. The two CCNO rows show that CC will do for
  // it only in a compare with zero.
  const ccmode_case cases[] = {
    {CCmode, true, {1, 0, 0, 0, 0}},
    {CCGCmode, true, {1, 1, 0, 0, 0}},
    {CCGOCmode, true, {1, 1, 1, 1, 0}},
    {CCNOmode, true, {1, 0, 0, 1, 0}},
    {CCNOmode, false, {0, 0, 0, 1, 0}},
    {CCZmode, false, {1, 1, 1, 1, 1}},
  };
  for (const ccmode_case &c : cases) {
    rtx insn = flags_insn(c.used, c.used, c.zero_second ? const0_rtx() : cint(5));
    for (int r = 0; r < 5; r++)
      EXPECT_EQ(ix86_match_ccmode(insn, requests[r]), c.accepted[r])
          << mode_name(c.used) << " zero " << c.zero_second << " asked "
          << mode_name(requests[r]);
  }
}

// The first two checks take combinations the table accepts and spoil one thing each: CCZ fails
// once the compare has another mode, and CCNO once its zero is a different node.
TEST_F(I386Conditions, MatchCcmodeReadsTheInsnsFirstSet)
{
  /* The compare's own mode must equal the flags register's. */
  EXPECT_EQ(ix86_match_ccmode(flags_insn(CCZmode, CCmode, const0_rtx()), CCmode), 0);
  /* A separate (const_int 0) is not the shared zero. */
  rtx zero = make_rtx_w(CONST_INT, VOIDmode, 0);
  EXPECT_EQ(ix86_match_ccmode(flags_insn(CCNOmode, CCNOmode, zero), CCmode), 0);
  rtx first = insn_pattern(flags_insn(CCGCmode, CCGCmode, cint(3)));
  rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 1));
  // The set is the first element of a parallel here, and the answers match the CCGC row of the
  // table.
  rtx insn = new_insn_node(make_rtx_E(PARALLEL, VOIDmode,
                                      rtx_vector_from_args(2, first, clobber)));
  EXPECT_EQ(ix86_match_ccmode(insn, CCGCmode), 1);
  EXPECT_EQ(ix86_match_ccmode(insn, CCGOCmode), 0);
}

TEST_F(I386Conditions, CcModeChoice)
{
  rtx x = reg(SImode, 0);
  // The choice is the least the test needs: a sign test against zero can ignore overflow, a signed
  // compare with 5 can ignore just the carry, an unsigned one needs the carry too, and equality
  // needs the zero flag alone.
  EXPECT_EQ(ix86_cc_mode(LT, x, const0_rtx()), CCGOCmode);
  EXPECT_EQ(ix86_cc_mode(LT, x, cint(5)), CCGCmode);
  EXPECT_EQ(ix86_cc_mode(GT, x, const0_rtx()), CCNOmode);
  EXPECT_EQ(ix86_cc_mode(GTU, x, cint(5)), CCmode);
  EXPECT_EQ(ix86_cc_mode(EQ, x, reg(SImode, 1)), CCZmode);
  EXPECT_EQ(ix86_cc_mode(LT, reg(DFmode, 8), reg(DFmode, 9)), CCFPUmode);
  target_flag_word &= ~MASK_IEEE_FP;
  EXPECT_EQ(ix86_cc_mode(EQ, reg(DFmode, 8), reg(DFmode, 9)), CCFPmode);
}

// One row holds the three globals to set, the comparison code, and the expected answers of the two
// strategy functions.
struct fp_strategy_case {
  const char *what;
  uint32_t flags;
  processor_kind arch;
  int size;
  rtx_code code;
  int prefer_fcomi, compound;
};

TEST_F(I386Conditions, FloatingCompareStrategies)
{
  // Both SSE bits must go, because SSE makes cmov count as usable even on an i386 and would spoil
  // the rows without cmov.
  const uint32_t no_sse = default_flags & ~(MASK_SSE | MASK_SSE2);
  const uint32_t no_ieee = default_flags & ~MASK_IEEE_FP;
  // Under IEEE rules EQ and NE need a second jump for unordered operands, so they are compound
  // even with fcomi. Without MASK_IEEE_FP, EQ is a single jump.
  const fp_strategy_case cases[] = {
    /* fcomi costs 2 (gt) or 3 (eq with its bypass); bit tests 4 or 5. */
    {"cmov, gt", default_flags, PROCESSOR_PENTIUMPRO, 0, GT, 1, 0},
    {"cmov, eq", default_flags, PROCESSOR_PENTIUMPRO, 0, EQ, 1, 1},
    {"cmov, ne", default_flags, PROCESSOR_PENTIUMPRO, 0, NE, 1, 1},
    {"cmov, no ieee", no_ieee, PROCESSOR_PENTIUMPRO, 0, EQ, 1, 0},
    /* Without cmov fcomi costs 1024: bit tests win, every jump is compound. */
    {"no cmov", no_sse, PROCESSOR_I386, 0, GT, 0, 1},
    {"no cmov, -Os", no_sse, PROCESSOR_I386, 1, GT, 0, 1},
    /* SSE makes fcomi usable on any architecture. */
    {"sse, i386", default_flags, PROCESSOR_I386, 0, UNLT, 1, 0},
  };
  for (const fp_strategy_case &c : cases) {
    // Each row sets all three globals, so no row inherits a value from the one before.
    target_flag_word = c.flags;
    arch_processor = c.arch;
    optimizing_for_size = c.size;
    EXPECT_EQ(ix86_prefer_fcomi_p(c.code), c.prefer_fcomi) << c.what;
    EXPECT_EQ(ix86_fp_jump_compound_p(c.code), c.compound) << c.what;
  }
}

TEST_F(I386Conditions, TwoAddressOperands)
{
  rtx a = make_mem_rtx(SImode, reg(DImode, 3));
  // This is a second node for the same address, so the checks pass only if operands are compared
  // by structure and not by pointer.
  rtx a_again = make_mem_rtx(SImode, reg(DImode, 3));
  rtx b = make_mem_rtx(SImode, reg(DImode, 4));
  rtx r = reg(SImode, 1), c = reg(SImode, 2);
  // The arrays hold the destination, then the two sources. A memory first source is accepted only
  // when it is also the destination.
  rtx minus_into_reg[] = {c, a, r};
  rtx minus_into_mem[] = {a_again, a, r};
  rtx both_mem[] = {c, a, b};
  rtx const_first[] = {c, cint(4), r};
  rtx plus_into_second[] = {a_again, r, a};
  EXPECT_EQ(ix86_binary_operands_ok_p(MINUS, SImode, minus_into_reg), 0);
  EXPECT_EQ(ix86_binary_operands_ok_p(MINUS, SImode, minus_into_mem), 1);
  EXPECT_EQ(ix86_binary_operands_ok_p(PLUS, SImode, both_mem), 0);
  EXPECT_EQ(ix86_binary_operands_ok_p(MINUS, SImode, const_first), 0);
  EXPECT_EQ(ix86_binary_operands_ok_p(PLUS, SImode, const_first), 1);
  // The destination equals the second source. PLUS may exchange its sources to make them match,
  // MINUS may not.
  EXPECT_EQ(ix86_binary_operands_ok_p(PLUS, SImode, plus_into_second), 1);
  EXPECT_EQ(ix86_binary_operands_ok_p(MINUS, SImode, plus_into_second), 0);

  rtx same_mem[] = {a, a_again};
  rtx mem_from_reg[] = {a, r};
  rtx regs[] = {c, r};
  // Memory is accepted when both operands are the same location, and two different registers are
  // accepted because they can still be tied later.
  EXPECT_EQ(ix86_unary_operands_ok_p(NEG, SImode, same_mem), 1);
  EXPECT_EQ(ix86_unary_operands_ok_p(NEG, SImode, mem_from_reg), 0);
  EXPECT_EQ(ix86_unary_operands_ok_p(NOT, SImode, regs), 1);
}

class I386ConditionsDeathTest : public I386Conditions {};

TEST_F(I386ConditionsDeathTest, MalformedFlagsInsnsAreInternalErrors)
{
  // The three malformed inputs are a set without a compare, a floating flags mode, and an
  // unordered code on integer operands. EXPECT_EXIT runs each in a child process, so the exit does
  // not end the test run.
  rtx move = new_insn_node(set(reg(SImode, 0), reg(SImode, 1)));
  EXPECT_EXIT(ix86_match_ccmode(move, CCmode), testing::ExitedWithCode(1),
              "Internal compiler error");
  EXPECT_EXIT(ix86_match_ccmode(flags_insn(CCFPmode, CCFPmode, const0_rtx()), CCmode),
              testing::ExitedWithCode(1), "Internal compiler error");
  EXPECT_EXIT(ix86_cc_mode(UNLT, reg(SImode, 0), const0_rtx()), testing::ExitedWithCode(1),
              "Internal compiler error");
}

}  // namespace
