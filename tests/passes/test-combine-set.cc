/* tests/passes/test-combine-set.cc: the combiner's rules of conditional
   values, SETs and logical operations over a table of expressions and
   their simplified forms: truth values, arms simplified by what the
   condition says of a register, ABS, MIN and MAX, conditional
   arithmetic, De Morgan forms of XOR, rotations, the distributive law,
   and the relations that decide a MIN or MAX. */
#include "base/flag-options.h"
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

// The table test builds each expression, hands it to the rule its row names and compares the
// result by structure with the expected form; two further tests call the condition splitter and
// the substitution directly. The rules read what is known of a register through the global
// combine_facts, which SetUp points at this fixture's own array and TearDown clears again. The
// facts must be in place before a rule runs, because several rows hold only for registers limited
// to two values. The unsafe-math flag is global as well, and the table loop sets it for each row.
struct CombineSet : InsnChainTest {
  combine_register_facts facts[70] = {};
  void SetUp() override
  {
    InsnChainTest::SetUp();
    combine_facts = facts;
    combine_facts_count = 70;
    /* Register 63 is known to be 0 or 8 over the whole function, 64 to
       be 0 or 1. */
    facts[63].known_nonzero_bits = 8;
    // A value of 0 or 8 occupies bits 0 to 3, so bits 4 to 63 all equal the sign bit, which makes
    // 60 copies. The count must agree with the mask of possible bits set beside it.
    facts[63].known_sign_copies = 60;
    facts[64].known_nonzero_bits = 1;
    // With bit 0 as the one bit that may be set, bits 1 to 63 repeat the sign: 63 copies.
    facts[64].known_sign_copies = 63;
    /* Register 68 is 0 or -1. */
    facts[68].known_nonzero_bits = ~(uint64_t) 0;
    // Every bit of 0 or -1 equals the sign bit, hence 64 copies. The mask of possible bits is all
    // ones and tells nothing here, so the two-valued nature of this register rests on this count
    // alone.
    facts[68].known_sign_copies = 64;
    // Raised once the facts are filled in and lowered first in TearDown, so within this fixture
    // the flag is not true while the facts pointer is null.
    known_bits_valid = true;
  }
  void TearDown() override
  {
    known_bits_valid = false;
    // The array is a member and dies with the fixture, so the global pointer must not outlive the
    // test.
    combine_facts = nullptr;
    combine_facts_count = 0;
    InsnChainTest::TearDown();
  }
};

// The operands are made by calls, not kept as constants: the table is initialised before a test
// runs, so it holds function pointers, and the expressions come into being after SetUp.
rtx A()
{
  return r(60);
}
rtx B()
{
  return r(61);
}
rtx W()
{
  return r(62);
}
// The register recorded as 0 or 8. Rows that need a value with two known possibilities use it.
rtx R8()
{
  return r(63);
}
// The register recorded as 0 or 1, which can therefore stand for a truth value itself.
rtx R1()
{
  return r(64);
}
rtx ite(machine_mode mode, rtx c, rtx t, rtx f)
{
  return make_rtx_eee(IF_THEN_ELSE, mode, c, t, f);
}
// A floating operand with no facts recorded, for the rows that show which integer rules are
// withheld from floating modes.
rtx fa()
{
  return r(65, DFmode);
}
rtx fb()
{
  return r(66, DFmode);
}

// Names the function a row exercises. The two conditional values run the same function; they
// differ in the global flag the table loop derives from the rule.
enum set_rule { conditional, conditional_unsafe_math, logical, set_pattern, distribute, known_gt };

struct SetCase {
  const char *what;
  set_rule rule;
  rtx (*given)();
  rtx (*expected)(); /* null: the expression stays as given */
};

// Maps a row's rule to one call, so that rows of different functions can share a table and its
// checks.
rtx apply_rule(set_rule rule, rtx x)
{
  switch (rule) {
  case conditional:
  case conditional_unsafe_math: return simplify_conditional_value(x);
  case logical: return simplify_logical(x, 0);
  case set_pattern: return simplify_set_pattern(x);
  case distribute: return distribute_inner_operation(x);
  // The relation is fixed as A > B, so in the known_gt rows R is A() and V is B(). A row about
  // another relation would need a rule of its own.
  case known_gt: return apply_known_condition(x, GT, A(), B());
  }
  return x;
}

const SetCase set_cases[] = {
    {"a comparison choosing 1 or 0 is the comparison", conditional,
     [] { return ite(SImode, bin(LT, VOIDmode, A(), B()), cint(1), cint(0)); },
     [] { return bin(LT, SImode, A(), B()); }},
    {"a comparison choosing 0 or 1 is the reverse", conditional,
     [] { return ite(SImode, bin(LT, VOIDmode, A(), B()), cint(0), cint(1)); },
     [] { return bin(GE, SImode, A(), B()); }},
    {"each arm knows the register: 8 in one, 0 in the other", conditional,
     [] {
       // In the first arm the register is not 0, so it must be 8 and the sum is 8 + 4 = 12; in the
       // second it is 0. Without the fact on register 63 the first arm could not become a
       // constant.
       return ite(DImode, bin(NE, VOIDmode, R8(), cint(0)), bin(PLUS, DImode, R8(), cint(4)), R8());
     },
     [] { return ite(DImode, bin(NE, VOIDmode, R8(), cint(0)), cint(12), cint(0)); }},
    {"the greater of two integers", conditional,
     [] { return ite(DImode, bin(GT, VOIDmode, A(), B()), A(), B()); },
     [] { return bin(SMAX, DImode, A(), B()); }},
    {"the lesser unsigned", conditional,
     [] { return ite(DImode, bin(LTU, VOIDmode, A(), B()), A(), B()); },
     [] { return bin(UMIN, DImode, A(), B()); }},
    {"no MAX of floating values without unsafe math", conditional,
     [] { return ite(DFmode, bin(GT, VOIDmode, fa(), fb()), fa(), fb()); }, nullptr},
    {"the MAX of floating values under unsafe math", conditional_unsafe_math,
     [] { return ite(DFmode, bin(GT, VOIDmode, fa(), fb()), fa(), fb()); },
     [] { return bin(SMAX, DFmode, fa(), fb()); }},
    {"a value or its negation by its sign is the absolute value", conditional,
     [] { return ite(DImode, bin(GE, VOIDmode, A(), cint(0)), A(), un(NEG, DImode, A())); },
     [] { return un(ABS, DImode, A()); }},
    {"the negation first by the sign is the absolute value", conditional,
     [] { return ite(DImode, bin(LT, VOIDmode, A(), cint(0)), un(NEG, DImode, A()), A()); },
     [] { return un(ABS, DImode, A()); }},
    {"against another value than 0 there is no absolute value", conditional,
     [] { return ite(DImode, bin(GE, VOIDmode, A(), cint(5)), A(), un(NEG, DImode, A())); },
     [] { return ite(DImode, bin(LT, VOIDmode, A(), cint(5)), un(NEG, DImode, A()), A()); }},
    {"equal arms are the arm", conditional,
     [] { return ite(DImode, bin(LT, VOIDmode, A(), B()), W(), W()); }, [] { return W(); }},
    {"a == b ? b : a is a", conditional,
     [] { return ite(DImode, bin(EQ, VOIDmode, A(), B()), B(), A()); }, [] { return A(); }},
    {"a constant added on a condition is the sum of the conditional constant", conditional,
     [] {
       // The arms are B + 4 and B, which is B + 0. What differs is the addend, so the choice
       // shrinks to 4 or 0 and B is named once.
       return ite(DImode, bin(NE, VOIDmode, W(), cint(0)), bin(PLUS, DImode, B(), cint(4)), B());
     },
     [] {
       return bin(PLUS, DImode, ite(DImode, bin(NE, VOIDmode, W(), cint(0)), cint(4), cint(0)),
                  B());
     }},
    {"a value shifted on a truth value is shifted by the truth value", conditional,
     [] {
       // The arms are W << 1 and W << 0. The comparison is 1 or 0 in just those cases, so it can
       // serve as the shift count.
       return ite(DImode, bin(LT, VOIDmode, A(), B()), bin(ASHIFT, DImode, W(), cint(1)), W());
     },
     [] { return bin(ASHIFT, DImode, W(), bin(LT, DImode, A(), B())); }},
    {"a single bit chosen by a truth value is the truth value shifted", conditional,
     [] { return ite(DImode, bin(NE, VOIDmode, R1(), cint(0)), cint(8), cint(0)); },
     [] { return bin(ASHIFT, DImode, R1(), cint(3)); }},
    {"the sign bit chosen by a mask of all bits is the mask shifted", conditional,
     [] { return ite(DImode, bin(NE, VOIDmode, r(68), cint(0)), cint(INT64_MIN), cint(0)); },
     [] { return bin(ASHIFT, DImode, r(68), cint(63)); }},
    {"a jump with the target second is turned round", conditional,
     [] { return ite(VOIDmode, bin(EQ, VOIDmode, A(), B()), pc_rtx(), W()); },
     [] { return ite(VOIDmode, bin(NE, VOIDmode, A(), B()), W(), pc_rtx()); }},
    {"a return jump is a return", set_pattern,
     [] { return make_rtx_ee(SET, VOIDmode, pc_rtx(), make_rtx_bare(RETURN, VOIDmode)); },
     [] { return make_rtx_bare(RETURN, VOIDmode); }},
    {"two complements under an exclusive or go", logical,
     [] { return bin(XOR, DImode, un(NOT, DImode, A()), un(NOT, DImode, B())); },
     [] { return bin(XOR, DImode, A(), B()); }},
    {"one complement under an exclusive or goes outside", logical,
     [] { return bin(XOR, DImode, un(NOT, DImode, A()), B()); },
     [] { return un(NOT, DImode, bin(XOR, DImode, A(), B())); }},
    {"two shifts of one value adding up to the width are a rotation", logical,
     [] {
       // 5 + 59 = 64, so the five bits pushed out at the top by the left shift are the ones the
       // right shift brings in at the bottom, and no bit position is filled twice.
       return bin(IOR, DImode, bin(ASHIFT, DImode, A(), cint(5)),
                  bin(LSHIFTRT, DImode, A(), cint(59)));
     },
     [] { return bin(ROTATE, DImode, A(), cint(5)); }},
    {"two shifts not adding up to the width stay", logical,
     [] {
       // 5 + 58 = 63, one short of the width. Bit 5 of the result would receive both bit 0 and bit
       // 63 of A, which no rotation does.
       return bin(IOR, DImode, bin(ASHIFT, DImode, A(), cint(5)),
                  bin(LSHIFTRT, DImode, A(), cint(58)));
     },
     nullptr},
    {"(A ^ B) & A is ~B & A", logical,
     [] { return bin(AND, DImode, bin(XOR, DImode, A(), B()), A()); },
     [] { return bin(AND, DImode, un(NOT, DImode, B()), A()); }},
    {"the sign bit brought down and flipped is a test of not negative", logical,
     [] { return bin(XOR, DImode, bin(LSHIFTRT, DImode, A(), cint(63)), cint(1)); },
     [] { return bin(GE, DImode, A(), cint(0)); }},
    {"a comparison flipped is its reverse", logical,
     [] { return bin(XOR, DImode, bin(LTU, DImode, A(), B()), cint(1)); },
     [] { return bin(GEU, DImode, A(), B()); }},
    {"(A | B) & A is A", logical, [] { return bin(AND, DImode, bin(IOR, DImode, A(), B()), A()); },
     [] { return A(); }},
    {"(A & B) | B is B", logical, [] { return bin(IOR, DImode, bin(AND, DImode, A(), B()), B()); },
     [] { return B(); }},
    {"an or into a sign-extended sum moves into the addend", logical,
     [] {
       // The masked value is at most 0xf0, so the sum is at most 0x1f0 and the shifted sum at most
       // 0x1f. Bit 8 is clear there, and or-ing 0x100 equals adding it.
       return bin(IOR, DImode,
                  bin(ASHIFTRT, DImode,
                      bin(PLUS, DImode, bin(AND, DImode, A(), cint(0xf0)), cint(0x100)), cint(4)),
                  cint(0x100));
     },
     [] {
       // Moved under the shift by 4, 0x100 becomes 0x1000, and 0x1000 + 0x100 gives the addend
       // 0x1100.
       return bin(ASHIFTRT, DImode,
                  bin(PLUS, DImode, bin(AND, DImode, A(), cint(0xf0)), cint(0x1100)), cint(4));
     }},
    {"products with a common factor", distribute,
     [] { return bin(PLUS, DImode, bin(MULT, DImode, A(), W()), bin(MULT, DImode, B(), W())); },
     [] { return bin(MULT, DImode, bin(PLUS, DImode, A(), B()), W()); }},
    {"masks with a common mask", distribute,
     [] { return bin(IOR, DImode, bin(AND, DImode, A(), W()), bin(AND, DImode, B(), W())); },
     [] { return bin(AND, DImode, bin(IOR, DImode, A(), B()), W()); }},
    {"or-ed values differing", distribute,
     [] { return bin(XOR, DImode, bin(IOR, DImode, A(), W()), bin(IOR, DImode, B(), W())); },
     [] { return bin(AND, DImode, un(NOT, DImode, W()), bin(XOR, DImode, A(), B())); }},
    {"logical shifts by one count", distribute,
     [] {
       // An exclusive or treats each bit by itself, so shifting before or after it gives the same
       // bits.
       return bin(XOR, DImode, bin(LSHIFTRT, DImode, A(), cint(3)),
                  bin(LSHIFTRT, DImode, B(), cint(3)));
     },
     [] { return bin(LSHIFTRT, DImode, bin(XOR, DImode, A(), B()), cint(3)); }},
    {"right shifts do not distribute over a sum", distribute,
     [] {
       // The low bits dropped may carry. With A = B = 4 the shifted values add to 0, but (4 + 4)
       // >> 3 is 1.
       return bin(PLUS, DImode, bin(LSHIFTRT, DImode, A(), cint(3)),
                  bin(LSHIFTRT, DImode, B(), cint(3)));
     },
     nullptr},
    {"masks do not distribute over a sum", distribute,
     [] { return bin(PLUS, DImode, bin(AND, DImode, A(), W()), bin(AND, DImode, B(), W())); },
     nullptr},
    {"nothing distributes in a floating mode", distribute,
     [] {
       // The two products round separately, so taking out the common factor could change the
       // value. The expression must come back as it was.
       return bin(PLUS, DFmode, bin(MULT, DFmode, fa(), fb()),
                  bin(MULT, DFmode, r(67, DFmode), fb()));
     },
     nullptr},
    {"the lesser of R and V when R > V is V", known_gt, [] { return bin(SMIN, DImode, A(), B()); },
     [] { return B(); }},
    {"the greater of R and V when R > V is R", known_gt, [] { return bin(SMAX, DImode, A(), B()); },
     [] { return A(); }},
    {"a signed relation says nothing of the unsigned lesser", known_gt,
     [] { return bin(UMIN, DImode, A(), B()); }, nullptr},
    {"a comparison implied by the relation is true", known_gt,
     [] { return bin(GE, DImode, A(), B()); }, [] { return cint(1); }},
    {"a comparison whose reverse is implied is false", known_gt,
     [] { return bin(PLUS, DImode, bin(LE, DImode, A(), B()), W()); },
     [] { return bin(PLUS, DImode, cint(0), W()); }},
    {"the relation seen from the other side", known_gt, [] { return bin(LT, DImode, B(), A()); },
     [] { return cint(1); }},
};

TEST_F(CombineSet, Table)
{
  for (const SetCase &c : set_cases) {
    // Assigned on every pass, so a row run under unsafe math does not leave the flag on for the
    // next one.
    flag_unsafe_math_optimizations = c.rule == conditional_unsafe_math;
    rtx given = c.given();
    // The copy is taken before the rule runs. It is the expected result of rows whose expected is
    // null, and it also shows afterwards whether the rule wrote into its input.
    rtx before = copy_rtx(given);
    rtx result = apply_rule(c.rule, given);
    rtx expected = c.expected ? c.expected() : before;
    EXPECT_TRUE(rtx_equal_p(result, expected))
        << c.what << ": " << printed(result) << " for " << printed(expected);
    // A rule must build new expressions and leave its argument alone, even when it succeeds.
    EXPECT_TRUE(rtx_equal_p(given, before)) << c.what << ": the given expression changed";
  }
  // The flag outlives this test, so it is put back whatever the last row was.
  flag_unsafe_math_optimizations = 0;
}

/* The condition of an expression and its two values. */
TEST_F(CombineSet, SplitIntoCondition)
{
  rtx t, f;
  /* A truth value added: the condition is the compared value. */
  rtx q = split_into_condition(bin(PLUS, DImode, bin(NE, DImode, A(), cint(0)), W()), &t, &f);
  ASSERT_NE(q, nullptr);
  // The condition comes back as A itself, not as A != 0: a value standing as a condition means
  // that it is not 0.
  EXPECT_TRUE(rtx_equal_p(q, A()));
  // With A not 0 the comparison adds 1 to W; otherwise it adds 0, which leaves plain W.
  EXPECT_TRUE(rtx_equal_p(t, bin(PLUS, DImode, W(), cint(1)))) << printed(t);
  EXPECT_TRUE(rtx_equal_p(f, W())) << printed(f);
  /* A register of 0 or 8 stands for itself. */
  q = split_into_condition(R8(), &t, &f);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(rtx_equal_p(q, R8()));
  EXPECT_TRUE(rtx_equal_p(t, cint(8)));
  EXPECT_EQ(f, cint(0));
  /* Two different conditions: none. */
  rtx x = bin(PLUS, DImode, bin(NE, DImode, A(), cint(0)), bin(EQ, DImode, B(), cint(0)));
  // The two tests are independent, so the sum can be 0, 1 or 2 and no single condition picks
  // between two values.
  EXPECT_EQ(split_into_condition(x, &t, &f), nullptr);
  // On failure both outputs are the expression itself, the same object, so a caller can use them
  // without looking at the result first.
  EXPECT_EQ(t, x);
  EXPECT_EQ(f, x);
  /* A compare is never split. */
  x = bin(COMPARE, CCmode, bin(NE, DImode, A(), cint(0)), W());
  EXPECT_EQ(split_into_condition(x, &t, &f), nullptr);
  /* Products of opposite conditions: one of two values. */
  rtx c0 = bin(LT, DImode, A(), B()), c1 = bin(GE, DImode, A(), B());
  // Just one of A < B and A >= B is 1, so one product vanishes and the sum is W or register 67.
  x = bin(PLUS, DImode, bin(MULT, DImode, c0, W()), bin(MULT, DImode, c1, r(67)));
  q = split_into_condition(x, &t, &f);
  ASSERT_NE(q, nullptr);
  // This condition does not compare with 0, so the whole comparison is returned.
  EXPECT_TRUE(rtx_equal_p(q, c0));
  EXPECT_TRUE(rtx_equal_p(t, W())) << printed(t);
  EXPECT_TRUE(rtx_equal_p(f, r(67))) << printed(f);
}

/* A substitution that makes (A ^ B) & A simplifies the SET it lands in. */
TEST_F(CombineSet, SubstitutionIntoALogicalOperation)
{
  // Register 67 is a placeholder. Before the substitution the pattern has no operand in common to
  // simplify.
  rtx pattern = set(W(), bin(AND, DImode, bin(XOR, DImode, A(), B()), r(67)));
  rtx result = combine_substitute(pattern, r(67), A());
  ASSERT_NE(result, nullptr);
  // Where A has a 1 bit, A ^ B is the complement of B, and the mask by A clears the rest.
  EXPECT_TRUE(rtx_equal_p(result, set(W(), bin(AND, DImode, un(NOT, DImode, B()), A()))))
      << printed(result);
}

} // namespace
