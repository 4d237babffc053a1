/* Tests of the comparison-code algebra: the five maps in full, the
   implications, and the reversal that looks at the operands. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

// A table of comparison codes with expected results drives one loop over the mapping functions,
// while separate tests cover codes a map refuses, implication between two codes, and reversal that
// depends on the operands. The operand test needs registers, so it runs on the RtlTest fixture. It
// also writes the global flag_unsafe_math_optimizations and sets it back to 0 afterwards.
struct code_row {
  rtx_code code, reverse, reverse_maybe_unordered, swap, unsigned_form, signed_form;
};

/* UNKNOWN in the last three columns: outside that map's domain. */
const code_row code_rows[] = {
    {NE, EQ, EQ, NE, NE, NE},
    {EQ, NE, NE, EQ, EQ, EQ},
    {GE, LT, UNLT, LE, GEU, GE},
    {GT, LE, UNLE, LT, GTU, GT},
    {LE, GT, UNGT, GE, LEU, LE},
    {LT, GE, UNGE, GT, LTU, LT},
    {GEU, LTU, UNKNOWN, LEU, GEU, GE},
    {GTU, LEU, UNKNOWN, LTU, GTU, GT},
    {LEU, GTU, UNKNOWN, GEU, LEU, LE},
    {LTU, GEU, UNKNOWN, GTU, LTU, LT},
    {UNORDERED, ORDERED, ORDERED, UNORDERED, UNKNOWN, UNKNOWN},
    {ORDERED, UNORDERED, UNORDERED, ORDERED, UNKNOWN, UNKNOWN},
    {UNEQ, UNKNOWN, LTGT, UNEQ, UNKNOWN, UNKNOWN},
    {UNGE, UNKNOWN, LT, UNLE, UNKNOWN, UNKNOWN},
    {UNGT, UNKNOWN, LE, UNLT, UNKNOWN, UNKNOWN},
    {UNLE, UNKNOWN, GT, UNGE, UNKNOWN, UNKNOWN},
    {UNLT, UNKNOWN, GE, UNGT, UNKNOWN, UNKNOWN},
    {LTGT, UNKNOWN, UNEQ, LTGT, UNKNOWN, UNKNOWN},
};

TEST(CompareCodes, TheFiveMaps)
{
  for (const code_row &r : code_rows) {
    SCOPED_TRACE(rtx_name(r.code));
    // UNKNOWN in the reverse column is an expected result, not a skipped check: UNEQ, for one,
    // must return UNKNOWN here.
    EXPECT_EQ(reverse_condition(r.code), r.reverse);
    EXPECT_EQ(swap_condition(r.code), r.swap);
    // Calling the map for such a code would exit the process, as the next test shows for GTU.
    if (r.reverse_maybe_unordered != UNKNOWN)
      EXPECT_EQ(reverse_condition_maybe_unordered(r.code), r.reverse_maybe_unordered);
    // One guard serves both calls because unsigned_form and signed_form are UNKNOWN in the same
    // rows.
    if (r.unsigned_form != UNKNOWN) {
      EXPECT_EQ(unsigned_condition(r.code), r.unsigned_form);
      EXPECT_EQ(signed_condition(r.code), r.signed_form);
    }
  }
}

TEST(CompareCodes, OutsideTheDomainIsAnInternalError)
{
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run; stderr
  // must also name the function.
  EXPECT_EXIT(reverse_condition_maybe_unordered(GTU), testing::ExitedWithCode(1),
              "reverse_condition_maybe_unordered");
  EXPECT_EXIT(unsigned_condition(UNEQ), testing::ExitedWithCode(1), "unsigned_condition");
  EXPECT_EXIT(signed_condition(ORDERED), testing::ExitedWithCode(1), "signed_condition");
  EXPECT_EXIT(swap_condition(PLUS), testing::ExitedWithCode(1), "swap_condition");
}

TEST(CompareCodes, Implication)
{
  // A 1 means that whenever a holds, b holds too. UNLT implies NE because NE is also true for
  // unordered operands. GT does not imply GEU: 1 > -1 signed, but -1 is the largest unsigned
  // value. UNKNOWN implies nothing, not even itself.
  struct {
    rtx_code a, b;
    int implied;
  } const cases[] = {
      {EQ, GEU, 1}, {GE, GT, 0}, {GTU, NE, 1}, {UNKNOWN, UNKNOWN, 0}, {NE, NE, 1},
      {EQ, ORDERED, 1}, {GT, LTGT, 1}, {LT, LE, 1}, {UNORDERED, UNGT, 1},
      {UNEQ, UNGE, 1}, {UNLT, NE, 1}, {LTGT, ORDERED, 1}, {NE, EQ, 0},
      {GEU, GTU, 0}, {ORDERED, GE, 0}, {UNGE, UNGT, 0}, {GT, GEU, 0}, {EQ, UNKNOWN, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(comparison_implies_p(c.a, c.b), c.implied)
        << rtx_name(c.a) << " => " << rtx_name(c.b);
}

class OppositeCode : public RtlTest {};

TEST_F(OppositeCode, ByOperands)
{
  rtx df1 = reg(DFmode, 60), df2 = reg(DFmode, 61);
  rtx di1 = reg(DImode, 62), di2 = reg(DImode, 63);
  // Both share register 17, so only the mode can make their expected results differ.
  rtx ccfp = reg(CCFPmode, 17), ccz = reg(CCZmode, 17);
  struct {
    rtx_code code;
    rtx a, b;
    int unsafe_math;
    rtx_code expected;
  } const cases[] = {
      {GT, df1, df2, 0, UNKNOWN}, {GT, df1, df2, 1, LE}, {GT, di1, di2, 0, LE},
      {GT, cint(3), df2, 0, LE}, {GT, ccfp, const0_rtx(), 0, UNLE},
      {GT, ccz, const0_rtx(), 0, LE}, {UNLT, ccfp, const0_rtx(), 0, GE},
      {UNLT, ccz, const0_rtx(), 0, UNKNOWN}, {UNLT, df1, df2, 0, UNKNOWN},
      {EQ, df1, df2, 0, NE}, {UNEQ, df1, df2, 0, LTGT}, {LTU, di1, di2, 0, GEU},
      {PLUS, di1, di2, 0, UNKNOWN},
  };
  for (const auto &c : cases) {
    // With a NaN, GT and LE are both false, so GT on DFmode registers has no plain reverse unless
    // unsafe math is on. EQ reverses to NE either way.
    flag_unsafe_math_optimizations = c.unsafe_math;
    EXPECT_EQ(opposite_comparison_code_for_operands(c.code, c.a, c.b, nullptr), c.expected)
        << rtx_name(c.code) << " unsafe " << c.unsafe_math;
  }
  flag_unsafe_math_optimizations = 0;
  EXPECT_EQ(opposite_comparison_code(make_rtx_ee(GE, VOIDmode, di1, di2), nullptr), LT);
  // A code that is no comparison yields UNKNOWN here, whereas swap_condition exits on it.
  EXPECT_EQ(opposite_comparison_code(make_rtx_ee(PLUS, DImode, di1, di2), nullptr), UNKNOWN);
}

}  // namespace
