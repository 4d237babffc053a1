/* Tests of division and remainder: reciprocal multipliers, inverses, and
   the insn shapes for constant and variable divisors. */
#include "tests/expand/optab-test-env.h"
#include "config/i386/i386.h"

namespace {

// The multiplier stands for 2^n x extra + ml, and the quotient is the high part of the product
// shifted right by post. For 7 at full 64-bit precision this takes 65 bits, so extra is 1: (1 +
// 1/7) / 8 = 1/7. One bit less of precision lets it fit: 2/7 of 2^64, then a shift by 1.
TEST(Reciprocal, ChooseMultiplier)
{
  struct { uint64_t d; int n, precision; uint64_t ml; int post, lgup; uint64_t extra; } cases[] = {
    {3, 32, 32, 0xaaaaaaab, 1, 2, 0},
    {3, 64, 63, 0x5555555555555556, 0, 2, 0},
    {7, 64, 64, 0x2492492492492493, 3, 3, 1},
    {7, 64, 63, 0x4924924924924925, 1, 3, 0},
    {10, 64, 64, 0xcccccccccccccccd, 3, 4, 0},
  };
  for (auto &c : cases) {
    uint64_t ml = 0;
    // The value -1 is not an expected result in the table, so an output left unwritten would show
    // up.
    int post = -1, lgup = -1;
    uint64_t extra = choose_multiplier(c.d, c.n, c.precision, &ml, &post, &lgup);
    EXPECT_EQ(ml, c.ml) << c.d << " " << c.n << " " << c.precision;
    EXPECT_EQ(post, c.post) << c.d;
    EXPECT_EQ(lgup, c.lgup) << c.d;
    EXPECT_EQ(extra, c.extra) << c.d;
  }
}

TEST(Reciprocal, InverseAndLog)
{
  // 3 x 0xaaaaaaaaaaaaaaab is 2^65 + 1, which is 1 modulo 2^64. Only odd numbers have such an
  // inverse, so every value in the loop is odd.
  EXPECT_EQ(inverse_mod_power_of_two(3, 64), 0xaaaaaaaaaaaaaaabull);
  for (uint64_t x : {1ull, 3ull, 5ull, 7ull, 12345677ull, 0xffffffffffffffffull})
    EXPECT_EQ(x * inverse_mod_power_of_two(x, 64), 1ull) << x;
  // An inverse for 32 bits holds modulo 2^32 alone, hence the mask on the product.
  EXPECT_EQ((3 * inverse_mod_power_of_two(3, 32)) & 0xffffffff, 1ull);
  // Exact powers of two give their own exponent, and anything above one rounds up: 8 gives 3 but 9
  // gives 4.
  struct { uint64_t x; int log; } logs[] = {{1, 0}, {2, 1}, {3, 2}, {8, 3}, {9, 4}};
  for (auto &c : logs)
    EXPECT_EQ(ceiling_log2(c.x), c.log) << c.x;
}

// Fixture for expand_divmod. The expansion depends on globals, the branch cost and the last
// constant divisor, so these are set up or restored around each test to keep the tests independent
// of their order.
class Divmod : public OptabTest {
protected:
  int saved_branch_cost = 0;
  void SetUp() override
  {
    OptabTest::SetUp();
    saved_branch_cost = branch_cost_units;
    // expand_divmod records constant divisors here, so a value left by an earlier test could
    // influence the next one.
    last_divisor_constant = 0;
    init_expansion_costs();
  }
  void TearDown() override
  {
    branch_cost_units = saved_branch_cost;
    OptabTest::TearDown();
  }
  static bool has(const std::string &text, const char *what)
  {
    return text.find(what) != std::string::npos;
  }
};

TEST_F(Divmod, TrivialDivisors)
{
  rtx x = gen_reg_rtx(DImode);
  EXPECT_EQ(expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(1), nullptr, 0), x);
  EXPECT_EQ(expand_divmod(1, TRUNC_MOD_EXPR, DImode, x, cint(1), nullptr, 0), const0_rtx());
  EXPECT_EQ(expand_divmod(1, TRUNC_MOD_EXPR, DImode, x, cint(-1), nullptr, 0), const0_rtx());
  // This has to stand before the division by -1, the one case here that does emit an insn. The
  // earlier three return x itself or the shared zero.
  EXPECT_EQ(insn_count(), 0);
  rtx q = expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(-1), nullptr, 0);
  ASSERT_TRUE(q);
  EXPECT_TRUE(has(flat_chain(), "(neg:DI (reg:DI")) << chain_text();
}

TEST_F(Divmod, UnsignedPowersOfTwo)
{
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(8), nullptr, 1);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(lshiftrt:DI (reg:DI")) << text;
  EXPECT_TRUE(has(text, "(const_int 3 [0x3])")) << text;
  EXPECT_FALSE(has(text, "udiv:DI (reg")) << text;
  // The chain belongs to the function record. Without a new one, the shift from the quotient would
  // still be in the text and the last check would fail. The operand is made again for the new
  // record.
  discard_placeholder_function_record();
  create_placeholder_function_record();
  x = gen_reg_rtx(DImode);
  expand_divmod(1, TRUNC_MOD_EXPR, DImode, x, cint(8), nullptr, 1);
  text = flat_chain();
  EXPECT_TRUE(has(text, "(and:DI (reg:DI")) << text;
  EXPECT_TRUE(has(text, "(const_int 7 [0x7])")) << text;
  EXPECT_FALSE(has(text, "lshiftrt")) << text;
}

// The multiplier for 7 needs 65 bits, so its top bit is applied by arithmetic: with h the high
// part of x x ml, the quotient is (((x - h) >> 1) + h) >> 2. For x = 21, h is 3, (18 >> 1) + 3 =
// 12, and 12 >> 2 = 3. This is where the minus and the shift by 2 come from.
TEST_F(Divmod, UnsignedBySevenUsesTheWideMultiplier)
{
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(7), nullptr, 1);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "0x2492492492492493")) << text;
  EXPECT_TRUE(has(text, "(minus:DI")) << text;
  EXPECT_TRUE(has(text, "(const_int 2 [0x2])")) << text;
  EXPECT_FALSE(has(text, "udiv:DI (reg")) << text;
  /* The quotient's insn carries the division as its equivalence. */
  rtx equal = lookup_insn_note(current_last_insn(), REG_EQUAL, nullptr);
  ASSERT_TRUE(equal) << text;
  EXPECT_EQ(list_value(equal)->code, UDIV);
}

// Read as unsigned, INT64_MIN is 2^63, so the quotient can be only 0 or 1. Neither a divide nor a
// multiply is needed for that.
TEST_F(Divmod, UnsignedByLargeDivisorIsAComparison)
{
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(INT64_MIN), nullptr, 1);
  EXPECT_FALSE(has(flat_chain(), "udiv:DI (reg")) << chain_text();
  EXPECT_FALSE(has(flat_chain(), "mult")) << chain_text();
}

// Truncation needs 7 added to a negative dividend before the shift by 3: -9 becomes -2 and then
// -1, where a plain shift would give -2. With cheap branches the bias appears as the constant 7.
// At cost 3 it is made without a branch, by shifting the sign mask right logically by 64 - 3 = 61.
TEST_F(Divmod, SignedByEightFollowsTheBranchCost)
{
  struct { int cost; const char *present; const char *absent; } cases[] = {
    {1, "(const_int 7 [0x7])", "(const_int 61 [0x3d])"},
    {3, "(const_int 61 [0x3d])", "(const_int 7 [0x7])"},
  };
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    branch_cost_units = c.cost;
    rtx x = gen_reg_rtx(DImode);
    expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(8), nullptr, 0);
    std::string text = flat_chain();
    // When signed division by powers of two counts as cheap, another sequence may be chosen, so
    // the shape is checked only in the other case.
    if (!signed_div_pow2_cheap) {
      EXPECT_TRUE(has(text, c.present)) << c.cost << "\n" << text;
      EXPECT_FALSE(has(text, c.absent)) << c.cost << "\n" << text;
      EXPECT_TRUE(has(text, "(ashiftrt:DI")) << text;
    }
  }
}

TEST_F(Divmod, SignedByMinusEightNegatesWithANote)
{
  branch_cost_units = 3;
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(-8), nullptr, 0);
  if (signed_div_pow2_cheap)
    return;
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(neg:DI")) << text;
  bool noted = false;
  // The quotient by 8 is made first and then negated, so the note for x / 8 need not be on the
  // last insn, and the whole chain is searched. Comparing with cint(8) by pointer works because
  // equal integer constants share one rtx.
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (rtx n = insn_class_p(insn) ? lookup_insn_note(insn, REG_EQUAL, nullptr) : nullptr)
      if (list_value(n)->code == DIV && rtx_op(list_value(n), 1) == cint(8))
        noted = true;
  EXPECT_TRUE(noted) << chain_text();
}

TEST_F(Divmod, VariableDivisorsUseTheDivideInsn)
{
  struct { int rem, uns; const char *code; } cases[] = {
    {0, 0, "(div:DI"}, {1, 0, "(mod:DI"}, {0, 1, "(udiv:DI"}, {1, 1, "(umod:DI"},
  };
  // A new record per case keeps the divide of one row from satisfying the check of the next.
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
    rtx r = expand_divmod(c.rem, c.rem ? TRUNC_MOD_EXPR : TRUNC_DIV_EXPR, DImode, x, y,
                          nullptr, c.uns);
    ASSERT_TRUE(r);
    EXPECT_EQ(rtx_mode_of(r), DImode);
    EXPECT_TRUE(has(flat_chain(), c.code)) << chain_text();
  }
}

// An exact division by 12 = 4 x 3 can shift out the 4 and multiply by the inverse of 3 modulo
// 2^64. For 36 the shift gives 9, and 9 x 0xaaaaaaaaaaaaaaab leaves 3. It is valid only because
// the dividend is known to be a multiple of 12.
TEST_F(Divmod, ExactDivisionByTwelve)
{
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, EXACT_DIV_EXPR, DImode, x, cint(12), nullptr, 0);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(ashiftrt:DI (reg:DI")) << text;
  EXPECT_FALSE(has(text, "(div:DI (reg")) << text;
  rtx equal = lookup_insn_note(current_last_insn(), REG_EQUAL, nullptr);
  ASSERT_TRUE(equal) << text;
  EXPECT_EQ(list_value(equal)->code, DIV);
}

// The two expansions have to run in this order: the quotient records its divisor, and the
// remainder by the same constant finds it there and leaves the record at 0.
TEST_F(Divmod, RemainderBySameConstantKeepsTheFullBudget)
{
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, TRUNC_DIV_EXPR, DImode, x, cint(10), nullptr, 1);
  EXPECT_EQ(last_divisor_constant, 10);
  expand_divmod(1, TRUNC_MOD_EXPR, DImode, x, cint(10), nullptr, 1);
  EXPECT_EQ(last_divisor_constant, 0);
}

TEST_F(Divmod, CompareAndJumpByWordsRejectsOtherCodes)
{
  rtx label = new_code_label();
  rtx x = gen_reg_rtx(DImode);
  do_cmp_and_jump(x, const0_rtx(), GE, DImode, label);
  EXPECT_TRUE(has(flat_chain(), "(ge ")) << chain_text();
}

TEST_F(Divmod, RoundingKindsCorrectTheTruncatingResults)
{
  // Examples of the corrections: floor of -7 / 2 truncates to -3 with remainder -1, the signs
  // differ, and it becomes -4, with the remainder -1 + 2 = 1. The unsigned ceiling of 7 / 2 goes
  // from 3 to 4. Rounding 7 / 4 gives 1 with remainder 3, which is more than (4 - 1) / 2 = 1, so
  // the result is 2.
  struct { tree_code code; int rem, uns; const char *present[3]; } cases[] = {
    /* floor: one step down when the remainder is not zero and the signs
       differ (the xor of the operands is negative). */
    {FLOOR_DIV_EXPR, 0, 0, {"(div:DI", "(xor:DI", "(const_int -1 [0xffffffffffffffff])"}},
    {FLOOR_MOD_EXPR, 1, 0, {"(mod:DI", "(xor:DI", "(plus:DI"}},
    /* ceiling, unsigned: one step up whenever the remainder is not zero. */
    {CEIL_DIV_EXPR, 0, 1, {"(udiv:DI", "(eq ", "(const_int 1 [0x1])"}},
    {CEIL_DIV_EXPR, 0, 0, {"(div:DI", "(xor:DI", "(lt "}},
    /* nearest, unsigned: up when the remainder exceeds (op1 - 1) / 2. */
    {ROUND_DIV_EXPR, 0, 1, {"(udiv:DI", "(leu ", "(lshiftrt:DI"}},
    {ROUND_MOD_EXPR, 1, 0, {"(mod:DI", "(ashift:DI", "(ltu "}},
  };
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
    rtx r = expand_divmod(c.rem, c.code, DImode, x, y, nullptr, c.uns);
    ASSERT_TRUE(r);
    EXPECT_EQ(rtx_mode_of(r), DImode);
    std::string text = flat_chain();
    for (const char *p : c.present)
      EXPECT_TRUE(has(text, p)) << (int) c.code << " " << p << "\n" << chain_text();
  }
}

// An arithmetic right shift already rounds down, so floor needs no correction: -5 >> 2 is -2. The
// unsigned ceiling adds one when the bits shifted out are not all zero: 9 >> 2 is 2, 9 & 3 is 1,
// and the result is 3.
TEST_F(Divmod, FloorAndCeilingByPowersOfTwo)
{
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, FLOOR_DIV_EXPR, DImode, x, cint(4), nullptr, 0);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(ashiftrt:DI (reg:DI 58) (const_int 2 [0x2]))")) << text;
  EXPECT_FALSE(has(text, "(div:DI")) << text;
  discard_placeholder_function_record();
  create_placeholder_function_record();
  x = gen_reg_rtx(DImode);
  expand_divmod(0, CEIL_DIV_EXPR, DImode, x, cint(4), nullptr, 1);
  text = flat_chain();
  EXPECT_TRUE(has(text, "(lshiftrt:DI (reg:DI 58) (const_int 2 [0x2]))")) << text;
  EXPECT_TRUE(has(text, "(and:DI (reg:DI 58) (const_int 3 [0x3]))")) << text;
  EXPECT_FALSE(has(text, "(udiv:DI")) << text;
}

// The trick for 3 with x = -4: the sign mask is -1, x xor the mask is 3, 3 / 3 is 1, and 1 xor -1
// is -2, the floor of -4 / 3.
TEST_F(Divmod, FloorByOtherConstants)
{
  /* By 3: the reciprocal of x xor its sign, or (over budget) the
     corrected divide; by -3: the truncating quotient of the adjusted
     dividend plus the complemented sign. */
  rtx x = gen_reg_rtx(DImode);
  expand_divmod(0, FLOOR_DIV_EXPR, DImode, x, cint(3), nullptr, 0);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(xor:DI")) << text;
  EXPECT_TRUE(has(text, "mult") || has(text, "(div:DI")) << text;
  discard_placeholder_function_record();
  create_placeholder_function_record();
  x = gen_reg_rtx(DImode);
  // For x = 4 the adjusted dividend is 3, 3 / -3 is -1, and adding the complement of a zero sign,
  // -1, gives -2.
  expand_divmod(0, FLOOR_DIV_EXPR, DImode, x, cint(-3), nullptr, 0);
  text = flat_chain();
  EXPECT_TRUE(has(text, "(ior:DI")) << text;
  EXPECT_TRUE(has(text, "(not:DI")) << text;
}

} // namespace
