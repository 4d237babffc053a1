/* Tests of one-operand operations, absolute values, two-result
   operations and integer/float conversions. */
#include "tests/expand/optab-test-env.h"
#include "config/i386/i386.h"

namespace {

// Expands one operation at a time on new pseudo registers and searches the text of the resulting
// insn chain for the RTL codes expected. Where the outcome depends on the target's patterns, a
// test accepts either the pattern or the library routine, or skips. The fixture keeps the global
// branch cost intact across tests, and fresh() gives a test that expands several cases an empty
// chain for each.
class Unop : public OptabTest {
protected:
  int saved_branch_cost = 0;
  void SetUp() override
  {
    OptabTest::SetUp();
    saved_branch_cost = branch_cost_units;
  }
  void TearDown() override
  {
    // This runs even when a test body returns early from a failed ASSERT or a skip, so a changed
    // cost cannot reach the next test.
    branch_cost_units = saved_branch_cost;
    OptabTest::TearDown();
  }
  static bool has(const std::string &text, const char *what)
  {
    return text.find(what) != std::string::npos;
  }
  // Replaces the function record and with it the insn chain. Callers generate their registers
  // again afterwards instead of reusing those of the old record.
  void fresh()
  {
    discard_placeholder_function_record();
    create_placeholder_function_record();
  }
};

TEST_F(Unop, NegateAndComplementByPattern)
{
  struct { operation_table_id id; machine_mode mode; const char *code; } cases[] = {
    {optab_neg, DImode, "(neg:DI (reg:DI"}, {optab_one_cmpl, DImode, "(not:DI (reg:DI"},
    {optab_neg, QImode, "(neg:QI (reg:QI"}, {optab_one_cmpl, QImode, "(not:QI (reg:QI"},
  };
  for (auto &c : cases) {
    fresh();
    rtx x = gen_reg_rtx(c.mode);
    rtx r = expand_unop(c.mode, operation_tables[c.id], x, nullptr, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(rtx_mode_of(r), c.mode);
    EXPECT_TRUE(has(flat_chain(), c.code)) << chain_text();
  }
}

TEST_F(Unop, SimpleUnopByCode)
{
  rtx x = gen_reg_rtx(DImode);
  rtx r = expand_simple_unop(DImode, NOT, x, nullptr, 0);
  ASSERT_TRUE(r);
  EXPECT_TRUE(has(flat_chain(), "(not:DI")) << chain_text();
}

TEST_F(Unop, ComplementOfTwoWordsIsTwoWordNots)
{
  rtx x = gen_reg_rtx(TImode);
  rtx r = expand_unop(TImode, operation_tables[optab_one_cmpl], x, nullptr, 0);
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  // The second search starts one character past the first match, so a single NOT cannot satisfy
  // both checks. If the first search fails, npos + 1 wraps to 0 and the second fails as well.
  size_t first = text.find("(not:DI"), second = text.find("(not:DI", first + 1);
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_NE(second, std::string::npos) << text;
}

TEST_F(Unop, AbsoluteValueShapes)
{
  bool abs_pattern = optab_insn_code(operation_tables[optab_abs], DImode) != NO_INSN_CODE
                     || optab_insn_code(operation_tables[optab_smax], DImode) != NO_INSN_CODE;
  // With such a pattern neither of the two shapes checked below need appear.
  if (abs_pattern)
    GTEST_SKIP() << "the target has an abs or smax pattern in DI";
  // A cheap branch selects the form that tests the sign and negates only when needed.
  branch_cost_units = 1;
  rtx x = gen_reg_rtx(DImode);
  rtx r = expand_absolute_value(DImode, x, nullptr, 0, 0);
  ASSERT_TRUE(r);
  EXPECT_NE(r, x);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(neg:DI")) << text;
  EXPECT_TRUE(has(text, "(ge ")) << text;
  // The depth must be back at 0 after the branching form, or the inhibition would last into later
  // expansions.
  EXPECT_EQ(current_expansion_state()->defer_pop_inhibit_depth, 0);
  fresh();
  // A dearer branch selects the form without a jump: with s = x >> 63, the result is (s ^ x) - s.
  // For x = -5, s is -1, the xor gives 4 and 4 + 1 is 5; for x = 5, s is 0 and x is unchanged.
  branch_cost_units = 3;
  x = gen_reg_rtx(DImode);
  r = expand_absolute_value(DImode, x, nullptr, 0, 0);
  ASSERT_TRUE(r);
  text = flat_chain();
  EXPECT_TRUE(has(text, "(ashiftrt:DI")) << text;
  EXPECT_TRUE(has(text, "(xor:DI")) << text;
  EXPECT_TRUE(has(text, "(minus:DI")) << text;
  EXPECT_FALSE(has(text, "(neg:DI")) << text;
}

TEST_F(Unop, TwoValuedDivide)
{
  rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
  rtx q = gen_reg_rtx(DImode), r = gen_reg_rtx(DImode);
  ASSERT_EQ(expand_twoval_binop(operation_tables[optab_divmod], x, y, q, r, 0), 1);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(div:DI")) << text;
  EXPECT_TRUE(has(text, "(mod:DI")) << text;
  /* No pattern in a mode or above it: nothing is left behind. */
  fresh();
  // Generating registers adds no insns, so the count of 0 below speaks for the failed expansion
  // alone.
  rtx f = gen_reg_rtx(DFmode), g = gen_reg_rtx(DFmode);
  EXPECT_EQ(expand_twoval_binop(operation_tables[optab_divmod], f, g, nullptr,
                                gen_reg_rtx(DFmode), 0),
            0);
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(Unop, SignedConversionsBothWays)
{
  /* A conversion pattern when the target enables one, else the library. */
  struct { machine_mode from, to; const char *code, *routine; bool to_float; } cases[] = {
    {DImode, DFmode, "(float:DF", "__floatdidf", true},
    {DImode, SFmode, "(float:SF", "__floatdisf", true},
    {DFmode, DImode, "(fix:DI", "__fixdfdi", false},
    {SFmode, DImode, "(fix:DI", "__fixsfdi", false},
  };
  for (auto &c : cases) {
    // Two rows look for the same "(fix:DI", so text left from one case could satisfy the next.
    fresh();
    rtx from = gen_reg_rtx(c.from), to = gen_reg_rtx(c.to);
    if (c.to_float)
      expand_float(to, from, 0);
    else
      expand_fix(to, from, 0);
    std::string text = flat_chain();
    EXPECT_TRUE(has(text, c.code) || has(text, c.routine)) << mode_name(c.from) << "\n" << text;
  }
}

TEST_F(Unop, UnsignedToFloatCorrectsLargeValues)
{
  // The source is generated first because the halving check below names it by number, 58; another
  // register made before it would shift that number.
  rtx from = gen_reg_rtx(DImode), to = gen_reg_rtx(DFmode);
  expand_float(to, from, 1);
  std::string text = flat_chain();
  /* Either the value is converted as signed and 2^64 added, or a value
     with the top bit set is halved (keeping the low bit) and doubled. */
  EXPECT_TRUE(has(text, "(float:") || has(text, "__floatdidf")) << text;
  // The addition is either the 2^64 correction or the doubling, a value added to itself. For the
  // first, 2^63 read as signed is -2^63, and adding 2^64 gives 2^63 back.
  EXPECT_TRUE(has(text, "(plus:DF") || has(text, "__adddf3") || has(text, "(plus:TF")
              || has(text, "(plus:XF")) << text;
  // The correction applies only to values with the top bit set, so a conditional must choose.
  EXPECT_TRUE(has(text, "(if_then_else")) << text;
  if (!has(text, "(float:")) {
    /* No conversion pattern: the halving form, (x & 1) | (x >> 1). */
    EXPECT_TRUE(has(text, "(lshiftrt:DI (reg:DI 58) (const_int 1 [0x1]))")) << text;
    EXPECT_TRUE(has(text, "(ior:DI")) << text;
  }
}

TEST_F(Unop, UnsignedFromFloatCorrectsLargeValues)
{
  rtx from = gen_reg_rtx(DFmode), to = gen_reg_rtx(DImode);
  expand_fix(to, from, 1);
  std::string text = flat_chain();
  // The missing parenthesis is deliberate in effect: "fix:DI" also matches inside
  // "unsigned_fix:DI".
  EXPECT_TRUE(has(text, "fix:DI") || has(text, "__fixunsdfdi")) << text;
}

TEST_F(Unop, ModelessSourceOfFloatIsAnInternalError)
{
  // An integer constant carries no mode, so there is nothing to choose a conversion by.
  EXPECT_DEATH(expand_float(gen_reg_rtx(DFmode), cint(3), 0), "");
}

TEST_F(Unop, AddAndSubtractGenerators)
{
  rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
  ASSERT_EQ(have_add2_insn(x, y), 1);
  ASSERT_EQ(have_sub2_insn(x, cint(5)), 1);
  rtx add = gen_add2_insn(x, y);
  ASSERT_TRUE(add);
  // The generator only returns the insn; putting it in the chain is left to the caller.
  EXPECT_EQ(insn_count(), 0);
  rtx sub = gen_three_operand_sub(x, y, cint(5));
  ASSERT_TRUE(sub);
  /* No add pattern for a mode: null from the three-operand form, 0 from
     the test. */
  rtx f = gen_reg_rtx(XCmode);
  EXPECT_EQ(gen_three_operand_add(f, f, f), nullptr);
  EXPECT_EQ(have_add2_insn(f, f), 0);
  // The first operand is also the destination, which a constant cannot be; this aborts, unlike a
  // missing pattern, which gives 0.
  EXPECT_DEATH(have_add2_insn(cint(1), y), "");
}

} // namespace
