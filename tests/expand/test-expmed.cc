/* Tests of the expansion cost tables, the multiply-by-constant plan
   search and its emission, and shifts. */
#include "tests/expand/optab-test-env.h"

#include <cstring>

namespace {

/* Cost tables with round numbers, so that plan choices are predictable:
   an add costs 4, every shift 4, a shift-and-add 4 for counts 1 to 3
   (the address arithmetic) and 32000 above. */
struct fixed_costs {
  int32_t zero, add, negate;
  int32_t shift[64], shift_add[64], shift_sub[64];
  void save()
  {
    zero = cost_of_zero, add = cost_of_add, negate = cost_of_negate;
    memcpy(shift, shift_costs, sizeof shift);
    memcpy(shift_add, shift_add_costs, sizeof shift_add);
    memcpy(shift_sub, shift_sub_costs, sizeof shift_sub);
  }
  void restore()
  {
    cost_of_zero = zero, cost_of_add = add, cost_of_negate = negate;
    memcpy(shift_costs, shift, sizeof shift);
    memcpy(shift_add_costs, shift_add, sizeof shift_add);
    memcpy(shift_sub_costs, shift_sub, sizeof shift_sub);
    forget_multiply_plans();
  }
};

class Expmed : public OptabTest {
protected:
  fixed_costs saved;
  void SetUp() override
  {
    OptabTest::SetUp();
    saved.save();
    cost_of_zero = 0;
    cost_of_add = 4;
    cost_of_negate = 4;
    shift_costs[0] = 0;
    shift_add_costs[0] = shift_sub_costs[0] = 4;
    for (int m = 1; m < 64; m++) {
      shift_costs[m] = 4;
      shift_add_costs[m] = m <= 3 ? 4 : NO_SINGLE_INSN_COST;
      shift_sub_costs[m] = NO_SINGLE_INSN_COST;
    }
    forget_multiply_plans();
  }
  void TearDown() override
  {
    saved.restore();
    OptabTest::TearDown();
  }
  static std::string steps_of(const multiply_algorithm &alg)
  {
    static const char *const names[] = {"zero", "m", "shl", "+m<<", "-m<<", "+f<<", "-f<<",
                                        "<<+m", "<<-m"};
    std::string text;
    for (int i = 0; i < alg.step_count; i++) {
      if (i)
        text += ' ';
      text += names[alg.steps[i]];
      if (i)
        text += std::to_string(alg.shift_counts[i]);
    }
    return text;
  }
};

TEST_F(Expmed, PlanChoices)
{
  struct { uint64_t t; int limit; const char *steps; int cost; } cases[] = {
    {1, 48, "m", 0},
    {0, 48, "zero", 0},
    {2, 48, "m shl1", 4},
    {64, 48, "m shl6", 4},
    /* 3 = (1 << 1) + 1: one shift-and-add, found after the add-one
       alternative (3 - 1 = 2 costs two steps). */
    {3, 48, "m <<+m1", 4},
    {5, 48, "m <<+m2", 4},
    {9, 48, "m <<+m3", 4},
    /* 7 = 8 - 1: the t + 1 alternative. */
    {7, 48, "m shl3 -m<<0", 8},
    {10, 48, "m <<+m2 shl1", 8},
    /* 45 = 3 * 15: the first factor found, 2^4 - 1. */
    {45, 48, "m <<+m1 -f<<4", 12},
  };
  for (auto &c : cases) {
    multiply_algorithm alg;
    synthesize_multiplication(&alg, c.t, c.limit);
    EXPECT_EQ(steps_of(alg), c.steps) << c.t;
    EXPECT_EQ(alg.cost, c.cost) << c.t;
  }
}

TEST_F(Expmed, PlanNotFoundUnderLimit)
{
  multiply_algorithm alg;
  synthesize_multiplication(&alg, 7, 8);        /* needs exactly 8: not strictly less */
  EXPECT_EQ(alg.cost, 8);
  synthesize_multiplication(&alg, 12345, 0);
  EXPECT_EQ(alg.cost, 0);
  cost_of_zero = 10;
  synthesize_multiplication(&alg, 0, 10);
  EXPECT_EQ(alg.cost, 10);
  /* All ones: t + 1 wraps to 0, a subtract from the zero plan. */
  cost_of_zero = 0;
  synthesize_multiplication(&alg, ~(uint64_t) 0, 48);
  EXPECT_EQ(steps_of(alg), "zero -m<<0");
}

/* Every plan found computes its constant. */
TEST_F(Expmed, PlansComputeTheirConstant)
{
  for (uint64_t t = 0; t < 400; t++) {
    multiply_algorithm alg;
    synthesize_multiplication(&alg, t, 48);
    if (alg.cost >= 48)
      continue;
    uint64_t v = alg.steps[0] == mult_step_zero ? 0 : 1;
    for (int i = 1; i < alg.step_count; i++) {
      int k = alg.shift_counts[i];
      switch (alg.steps[i]) {
      case mult_step_shift: v <<= k; break;
      case mult_step_add_shifted: v += (uint64_t) 1 << k; break;
      case mult_step_sub_shifted: v -= (uint64_t) 1 << k; break;
      case mult_step_add_factor: v += v << k; break;
      case mult_step_sub_factor: v = (v << k) - v; break;
      case mult_step_shift_add: v = (v << k) + 1; break;
      case mult_step_shift_sub: v = (v << k) - 1; break;
      default: FAIL() << "bad step";
      }
    }
    EXPECT_EQ(v, t);
  }
}

TEST_F(Expmed, MultiplyByOneIsACopy)
{
  rtx x = gen_reg_rtx(DImode);
  rtx result = expand_mult(DImode, x, cint(1), nullptr, 0);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->code, REG);
  EXPECT_NE(result, x);
  EXPECT_EQ(insn_count(), 1);
}

TEST_F(Expmed, NegativeConstantInDIUsesTheMultiply)
{
  rtx x = gen_reg_rtx(DImode);
  expand_mult(DImode, x, cint(-3), nullptr, 0);
  std::string text = chain_text();
  EXPECT_NE(text.find("mult:DI"), std::string::npos) << text;
}

TEST_F(Expmed, ShiftByZeroIsTheValue)
{
  rtx x = gen_reg_rtx(DImode);
  tree zero = make_int_constant(0, 0);
  zero->type = int_type();
  EXPECT_EQ(expand_shift(LSHIFT_EXPR, DImode, x, zero, nullptr, 0), x);
  EXPECT_EQ(insn_count(), 0);
}

/* With the measured costs, a multiply by a small constant becomes
   shifts and adds when that is cheaper than the multiply insn; each step
   notes the product so far, and the last one the whole product. */
TEST_F(Expmed, MultiplyByConstantSteps)
{
  saved.restore();
  init_expansion_costs();
  struct { int64_t value; } cases[] = {{10}, {3}, {8}, {45}, {100}, {-7}};
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx x = gen_reg_rtx(SImode);
    rtx result = expand_mult(SImode, x, cint(c.value), nullptr, 0);
    ASSERT_TRUE(result);
    rtx last = current_last_insn();
    ASSERT_TRUE(last && last->code == INSN);
    rtx set = single_set_of(last);
    bool by_insn = set && set_src(set)->code == MULT;
    if (by_insn)
      continue;
    rtx equal = lookup_insn_note(last, REG_EQUAL, nullptr);
    if (c.value == 8 || c.value == 3 || c.value == 10) {
      /* These are always cheaper than a multiply. */
      ASSERT_TRUE(equal) << c.value << "\n" << chain_text();
    }
    if (equal) {
      rtx value = list_value(equal);
      ASSERT_EQ(value->code, MULT);
      EXPECT_EQ(rtx_op(value, 0), x);
      EXPECT_EQ(const_int_value(rtx_op(value, 1)) & 0xffffffff, c.value & 0xffffffff)
          << chain_text();
    }
  }
  saved.save();
}

TEST_F(Expmed, TrappingSignedMultiplyIsNeverSynthesized)
{
  int saved_trapv = flag_trapv;
  flag_trapv = 1;
  rtx x = gen_reg_rtx(DImode);
  rtx result = expand_mult(DImode, x, cint(2), nullptr, 0);
  flag_trapv = saved_trapv;
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  EXPECT_NE(text.find("\"__mulvdi3\""), std::string::npos) << text;
  EXPECT_EQ(text.find("ashift"), std::string::npos) << text;
}

/* A rotate with no pattern in its direction uses the other direction by
   the complement of the count. */
TEST_F(Expmed, RotateByTheOtherDirection)
{
  optab_handler &rotl = operation_tables[optab_rotl]->per_mode_entries[SImode];
  optab_handler saved_rotl = rotl;
  rotl.mode_insn_code = NO_INSN_CODE;
  rtx x = gen_reg_rtx(SImode);
  tree three = make_int_constant(3, 0);
  three->type = int_type();
  rtx result = expand_shift(LROTATE_EXPR, SImode, x, three, nullptr, 1);
  rotl = saved_rotl;
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  EXPECT_NE(text.find("(rotatert:SI (reg:SI 58) (const_int 29 [0x1d]))"), std::string::npos)
      << text;
}

TEST_F(Expmed, ShiftsByConstant)
{
  struct { tree_code code; int is_unsigned; const char *expected; } cases[] = {
    {LSHIFT_EXPR, 0, "(ashift:DI (reg:DI 58) (const_int 4 [0x4]))"},
    {RSHIFT_EXPR, 0, "(ashiftrt:DI (reg:DI 58) (const_int 4 [0x4]))"},
    {RSHIFT_EXPR, 1, "(lshiftrt:DI (reg:DI 58) (const_int 4 [0x4]))"},
    {RROTATE_EXPR, 1, "(rotatert:DI (reg:DI 58) (const_int 4 [0x4]))"},
  };
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx x = gen_reg_rtx(DImode);
    tree four = make_int_constant(4, 0);
    four->type = int_type();
    ASSERT_TRUE(expand_shift(c.code, DImode, x, four, nullptr, c.is_unsigned));
    EXPECT_NE(flat_chain().find(c.expected), std::string::npos) << chain_text();
  }
}

/* The probes of the cost tables use register 10000, above every
   per-register array: measuring must not read past them (the sanitizer
   build checks), and gives one-insn costs where the target has them. */
TEST_F(Expmed, MeasuredCosts)
{
  saved.restore();
  init_expansion_costs();
  EXPECT_GT(cost_of_add, 0);
  EXPECT_LT(cost_of_add, NO_SINGLE_INSN_COST);
  EXPECT_EQ(shift_costs[0], 0);
  EXPECT_LT(shift_costs[1], NO_SINGLE_INSN_COST);
  EXPECT_LT(shift_costs[63], NO_SINGLE_INSN_COST);
  EXPECT_EQ(shift_add_costs[0], cost_of_add);
  EXPECT_GT(multiply_costs[DImode], 0);
  EXPECT_EQ(multiply_costs[SFmode], 0);
  EXPECT_EQ(widening_multiply_costs[QImode], 0);
  EXPECT_EQ(highpart_multiply_costs[OImode], 0);
  EXPECT_GT(widening_multiply_costs[TImode], 0);
  EXPECT_EQ(current_first_insn(), nullptr);     /* the probes went nowhere */
  saved.save();
}

/* Predicates and cost code handed the probe register (and addresses
   built on it) answer without indexing per-register arrays past the
   current register count (the sanitizer build checks every access). */
TEST_F(Expmed, ProbeRegisterStaysInBounds)
{
  ASSERT_LT(reg_number_limit(), EXPANSION_COST_PROBE_REGNO);
  machine_mode modes[] = {QImode, SImode, DImode};
  for (machine_mode m : modes) {
    rtx r = fresh_reg_rtx(m, EXPANSION_COST_PROBE_REGNO);
    rtx mem = make_mem_rtx(m, fresh_reg_rtx(DImode, EXPANSION_COST_PROBE_REGNO));
    rtx plus_mem = make_mem_rtx(
        m, make_rtx_ee(PLUS, DImode, fresh_reg_rtx(DImode, EXPANSION_COST_PROBE_REGNO),
                       cint(8)));
    for (int i = 0; i < operand_descriptor_count; i++) {
      operand_predicate_fn predicate = operand_descriptor_table[i].predicate;
      if (!predicate)
        continue;
      predicate(r, m);
      predicate(mem, m);
      predicate(plus_mem, m);
    }
    EXPECT_GT(expression_cost_estimate(make_rtx_ee(PLUS, m, r, r), SET), 0);
    EXPECT_GT(expression_cost_estimate(make_rtx_ee(MULT, m, r, cint(3)), SET), 0);
    expression_cost_estimate(mem, SET);
    address_cost_estimate(mem_address(plus_mem), m);
    EXPECT_TRUE(address_ok_for_mode_p(m, mem_address(plus_mem)));
  }
}

}  // namespace
