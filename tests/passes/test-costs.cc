/* Tests of the expression and address costs and of CSE's cost views. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

#include <limits.h>

namespace {

// Hand-built expressions are priced and compared with values taken mostly from the active
// processor's cost table, so many expectations follow the table instead of repeating its numbers.
// The fixture selects the Pentium Pro before each test, and a test may switch to another processor
// midway. Later tests cover address costs, the doubled element cost, register pressure and the
// ordering of cost pairs.
struct Costs : RtlTest {
  processor_kind saved_tune = PROCESSOR_I386;
  const processor_costs *saved_costs = nullptr;
  void SetUp() override
  {
    // The globals are saved before tune() overwrites them.
    RtlTest::SetUp();
    saved_tune = tune_processor;
    saved_costs = active_costs;
    tune(PROCESSOR_PENTIUMPRO);
  }
  void TearDown() override
  {
    // This also undoes a switch made inside a test, so no tuning leaks into later tests.
    tune_processor = saved_tune;
    active_costs = saved_costs;
    RtlTest::TearDown();
  }
  static void tune(processor_kind p)
  {
    // Both globals must change together, or the costs would belong to a different processor than
    // the one selected.
    tune_processor = p;
    active_costs = &processor_cost_table[p];
  }
  static rtx r(int n, machine_mode m = DImode) { return reg(m, n); }
  static rtx op2(rtx_code code, rtx a, rtx b, machine_mode m = DImode)
  {
    return make_rtx_ee(code, m, a, b);
  }
  static int cost(rtx x) { return expression_cost_estimate(x, SET); }
};

TEST_F(Costs, RegistersSumsAndProducts)
{
  const processor_costs &c = *active_costs;
  EXPECT_EQ(cost(r(70)), 0);
  EXPECT_EQ(cost(nullptr), 0);
  // Table entries are scaled by 4, which leaves room for small extras such as the 2 for an
  // immediate below.
  EXPECT_EQ(cost(op2(PLUS, r(70), r(71))), 4 * c.add);
  /* 8 has four significant bits. */
  EXPECT_EQ(cost(op2(MULT, r(70), cint(8))), 4 * (c.mult_init + 4 * c.mult_bit));
  // Zero has no set bits, so only the start-up cost remains.
  EXPECT_EQ(cost(op2(MULT, r(70), cint(0))), 4 * c.mult_init);
  // The value of a register multiplier is unknown, so seven bits are assumed.
  EXPECT_EQ(cost(op2(MULT, r(70), r(71))), 4 * (c.mult_init + 7 * c.mult_bit));
  /* -1 fits only a sign-extended immediate: the operand adds 2. */
  EXPECT_EQ(cost(op2(MULT, r(70), cint(-1))), 4 * (c.mult_init + 64 * c.mult_bit) + 2);
  EXPECT_EQ(cost(op2(UDIV, r(70), r(71))), 4 * c.divide);
  EXPECT_EQ(cost(make_rtx_e(NEG, DImode, r(70))), 4 * c.add);
  EXPECT_EQ(cost(make_rtx_e(USE, VOIDmode, r(70))), 0);
}

TEST_F(Costs, LeaShapes)
{
  const processor_costs &c = *active_costs;
  rtx scaled4 = op2(PLUS, op2(MULT, r(70), cint(4)), r(71));
  EXPECT_EQ(cost(scaled4), 4 * c.lea);
  // An x86 address can scale by 1, 2, 4 or 8 but not by 3, so this is priced as a multiplication
  // plus an add.
  rtx scaled3 = op2(PLUS, op2(MULT, r(70), cint(3)), r(71));
  EXPECT_EQ(cost(scaled3), 4 * c.add + cost(op2(MULT, r(70), cint(3))));
  rtx three = op2(PLUS, op2(PLUS, op2(MULT, r(70), cint(8)), r(71)), cint(12));
  EXPECT_EQ(cost(three), 4 * c.lea);
  // Three plain registers are priced as one lea here, though AddressCosts rejects the same shape
  // as an address.
  rtx sum3 = op2(PLUS, op2(PLUS, r(70), r(71)), r(72));
  EXPECT_EQ(cost(sum3), 4 * c.lea);
  /* The Pentium 4 splits lea: plain adds there. */
  tune(PROCESSOR_PENTIUM4);
  // c still refers to the Pentium Pro entry after tune(), so the new table needs its own
  // reference.
  const processor_costs &p4 = *active_costs;
  EXPECT_EQ(cost(scaled4), 4 * p4.add + cost(op2(MULT, r(70), cint(4))));
}

TEST_F(Costs, ShiftsAndExtensions)
{
  const processor_costs &c = *active_costs;
  // Shifting left by one equals adding the register to itself.
  EXPECT_EQ(cost(op2(ASHIFT, r(70), cint(1))), 4 * c.add);
  // Shifting by 2 multiplies by 4, which lea can do, so lea's price applies unless the shift is
  // cheaper. Shifting by 5 means a factor of 32, beyond any lea scale.
  int by2 = c.lea <= c.shift_const ? 4 * c.lea : 4 * c.shift_const;
  EXPECT_EQ(cost(op2(ASHIFT, r(70), cint(2))), by2);
  EXPECT_EQ(cost(op2(ASHIFT, r(70), cint(5))), 4 * c.shift_const);
  EXPECT_EQ(cost(op2(LSHIFTRT, r(70), r(2, QImode))), 4 * c.shift_var);
  // Writing a 32-bit register clears the upper half on x86-64, so this extension is nearly free;
  // the signed one below needs a real instruction.
  EXPECT_EQ(cost(make_rtx_e(ZERO_EXTEND, DImode, r(70, SImode))), 1);
  EXPECT_EQ(cost(make_rtx_e(ZERO_EXTEND, SImode, r(70, QImode))), 4 * c.movzx);
  EXPECT_EQ(cost(make_rtx_e(SIGN_EXTEND, DImode, r(70, SImode))), 4 * c.movsx);
  tune(PROCESSOR_PENTIUM);              /* zero extension by AND */
  EXPECT_EQ(cost(make_rtx_e(ZERO_EXTEND, SImode, r(70, QImode))), 4 * active_costs->add);
}

TEST_F(Costs, ConstantsAndSubregs)
{
  // Values from 0 to 0x7fffffff cost nothing, negative ones that fit 32 sign-extended bits cost 2,
  // and the rest cost 3. 0xffffffff is in the last group because sign extension would turn it into
  // -1.
  struct { int64_t value; int expected; } cases[] = {
    {0, 0}, {-1, 2}, {0x7fffffff, 0}, {(int64_t) 0xffffffff, 3},
    {(int64_t) 1 << 40, 3}, {-((int64_t) 1 << 31), 2},
  };
  for (auto &c : cases)
    EXPECT_EQ(cost(cint(c.value)), c.expected) << c.value;
  // The integer division 4 / 8 gives 0, so the expected cost is 8, twice that of the QImode piece
  // below.
  EXPECT_EQ(cost(gen_rtx_SUBREG(SFmode, r(70), 0)), (4 / 8 + 2) * 4);
  EXPECT_EQ(cost(gen_rtx_SUBREG(QImode, r(70, SImode), 0)), 4);
}

TEST_F(Costs, AddressCosts)
{
  EXPECT_EQ(address_cost_estimate(r(70), DImode), ix86_address_cost(r(70)));
  /* Not a valid address: three registers. */
  rtx bad = op2(PLUS, op2(PLUS, r(70), r(71)), r(72));
  // An invalid address gets a flat, high price instead of an error.
  EXPECT_EQ(address_cost_estimate(bad, DImode), 1000);
}

TEST_F(Costs, ElementAndPressureCosts)
{
  rtx low = gen_rtx_SUBREG(SImode, r(70), 0);
  EXPECT_EQ(element_cost(low, SET), 0);
  rtx sum = op2(PLUS, r(70), r(71));
  EXPECT_EQ(element_cost(sum, SET), 2 * cost(sum));
  // A pseudo used twice counts once, and the frame pointer adds nothing. Hard register 0 makes the
  // whole expression prohibitive, reported as INT_MAX.
  EXPECT_EQ(register_pressure_cost(op2(PLUS, r(70), r(70))), 1);
  EXPECT_EQ(register_pressure_cost(sum), 2);
  EXPECT_EQ(register_pressure_cost(op2(PLUS, frame_pointer_rtx(), r(70))), 1);
  EXPECT_EQ(register_pressure_cost(op2(PLUS, r(0), r(70))), INT_MAX);
  /* The probe register of the expansion costs is far above any table. */
  EXPECT_EQ(register_pressure_cost(r(10000)), 1);
  EXPECT_EQ(expression_cost_estimate(op2(PLUS, r(10000), cint(3)), SET), 4 * active_costs->add);
}

TEST_F(Costs, ComparingCostPairs)
{
  // Each pair is a cost followed by a register cost, and a negative result means the first pair is
  // cheaper. The cost decides first: 4 beats 8 despite register costs of 9 and 0. Register costs
  // break ties.
  EXPECT_LT(compare_cost_pairs(4, 9, 8, 0), 0);
  EXPECT_GT(compare_cost_pairs(8, 0, 4, 9), 0);
  EXPECT_LT(compare_cost_pairs(4, 1, 4, 2), 0);
  EXPECT_EQ(compare_cost_pairs(4, 1, 4, 1), 0);
  /* A prohibitive register cost sorts after anything without one. */
  EXPECT_GT(compare_cost_pairs(0, INT_MAX, 100, 5), 0);
  EXPECT_LT(compare_cost_pairs(100, 5, 0, INT_MAX), 0);
  EXPECT_GT(compare_cost_pairs(INT_MAX, 0, 4, 0), 0);
}

}  // namespace
