/* Tests of the folding of bitwise operations, shifts and rotates, the
   recognition of rotates written as two shifts, and of conditional
   expressions (constant conditions, equal arms, inversion, the MIN,
   MAX, ABS and single-bit idioms). */
#include "tests/tree/test-fold-helpers.h"

using namespace fold_test;

namespace {

// Folds bitwise, shift, rotate and conditional expressions and compares the printed tree with
// expected text. Most cases are table rows that build their tree when RUN_CASES reaches them;
// results that depend on a global switch are checked with F after the switch is set. Rows that
// must stay unchanged sit beside those that are rewritten and mark where a rule stops: a signed
// operand, a mask one bit too narrow, a floating comparison.
struct FoldBitwise : FoldTest {};
struct FoldCond : FoldTest {};

// The high word is 0, so values with bit 63 set stay positive.
tree uns(uint64_t v) { return U(v, 0, t_uint()); }

TEST_F(FoldBitwise, BitOperations)
{
  // An unsigned char is at most 255, so & 255 clears nothing and goes away; & 127 could clear bit
  // 7, and a signed char of -1 would change from -1 to 255, so those masks stay. Masks 3 and 12
  // share no bit, which makes xor the same as or and gives x & 15. BIT_ANDTC_EXPR is an and with
  // the complement of its second operand: 12 andtc 5 is 1100 & 1010 in binary, or 8, and masking x
  // & 3 with ~1 leaves x & 2.
  static const fold_case cases[] = {
      {"~5", [] { return N(BIT_NOT_EXPR, I(5)); }, "-6"},
      {"~~x", [] { return N(BIT_NOT_EXPR, N(BIT_NOT_EXPR, vx())); }, "x"},
      {"x | -1", [] { return B(BIT_IOR_EXPR, vx(), I(-1)); }, "-1"},
      {"f () | -1 keeps the call", [] { return B(BIT_IOR_EXPR, call("f"), I(-1)); },
       "(compound f() -1)"},
      {"x | 0", [] { return B(BIT_IOR_EXPR, vx(), I(0)); }, "(non_lvalue x)"},
      {"x ^ 0", [] { return B(BIT_XOR_EXPR, vx(), I(0)); }, "(non_lvalue x)"},
      {"x ^ -1", [] { return B(BIT_XOR_EXPR, vx(), I(-1)); }, "(bit_not x)"},
      {"f () & 0", [] { return B(BIT_AND_EXPR, call("f"), I(0)); }, "(compound f() 0)"},
      {"x & -1", [] { return B(BIT_AND_EXPR, vx(), I(-1)); }, "(non_lvalue x)"},
      {"(x & 3) ^ (x & 12) is an or of disjoint masks",
       [] { return B(BIT_XOR_EXPR, B(BIT_AND_EXPR, vx(), I(3)), B(BIT_AND_EXPR, vx(), I(12))); },
       "(bit_and x 15)"},
      {"(x & 3) ^ (x & 6) stays",
       [] { return B(BIT_XOR_EXPR, B(BIT_AND_EXPR, vx(), I(3)), B(BIT_AND_EXPR, vx(), I(6))); },
       "(bit_xor (bit_and x 3) (bit_and x 6))"},
      {"(a & b) | (a & c)",
       [] { return B(BIT_IOR_EXPR, B(BIT_AND_EXPR, vx(), vy()), B(BIT_AND_EXPR, vx(), vz())); },
       "(bit_and x (bit_ior y z))"},
      {"(b & a) | (c & a)",
       [] { return B(BIT_IOR_EXPR, B(BIT_AND_EXPR, vy(), vx()), B(BIT_AND_EXPR, vz(), vx())); },
       "(bit_and x (bit_ior y z))"},
      {"(a | b) & (a | c)",
       [] { return B(BIT_AND_EXPR, B(BIT_IOR_EXPR, vx(), vy()), B(BIT_IOR_EXPR, vx(), vz())); },
       "(bit_ior x (bit_and y z))"},
      {"(a & b) & (a & c) is not factored",
       [] { return B(BIT_AND_EXPR, B(BIT_AND_EXPR, vx(), vy()), B(BIT_AND_EXPR, vx(), vz())); },
       "(bit_and (bit_and x y) (bit_and x z))"},
      {"~a | ~b", [] { return B(BIT_IOR_EXPR, N(BIT_NOT_EXPR, vx()), N(BIT_NOT_EXPR, vy())); },
       "(bit_not (bit_and x y))"},
      {"~a & ~b", [] { return B(BIT_AND_EXPR, N(BIT_NOT_EXPR, vx()), N(BIT_NOT_EXPR, vy())); },
       "(bit_not (bit_ior x y))"},
      {"(int) uc & 255", [] { return B(BIT_AND_EXPR, N(NOP_EXPR, vuc(), t_int()), I(255)); },
       "(nop uc)"},
      {"(int) uc & 127 stays", [] { return B(BIT_AND_EXPR, N(NOP_EXPR, vuc(), t_int()), I(127)); },
       "(bit_and (nop uc) 127)"},
      {"(int) c & 255 stays for a signed char",
       [] { return B(BIT_AND_EXPR, N(NOP_EXPR, vc(), t_int()), I(255)); },
       "(bit_and (nop c) 255)"},
      {"(x & 12) | 3 re-associates nothing", [] { return B(BIT_IOR_EXPR, B(BIT_AND_EXPR, vx(), I(12)), I(3)); },
       "(bit_ior (bit_and x 12) 3)"},
      {"(x | 1) | 2 re-associates", [] { return B(BIT_IOR_EXPR, B(BIT_IOR_EXPR, vx(), I(1)), I(2)); },
       "(bit_ior x 3)"},
      {"-1 andtc x", [] { return B(BIT_ANDTC_EXPR, I(-1), vx()); }, "(non_lvalue (bit_not x))"},
      {"x andtc 5: the and rules run with ~5 and find nothing, the node stays",
       [] { return B(BIT_ANDTC_EXPR, vx(), I(5)); }, "(bit_andtc x 5)"},
      {"(x & 3) andtc 1: and rules with ~1 factor nothing but fold the constants",
       [] { return B(BIT_ANDTC_EXPR, B(BIT_AND_EXPR, vx(), I(3)), I(1)); },
       "(bit_and x 2)"},
      {"0 andtc f ()", [] { return B(BIT_ANDTC_EXPR, I(0), call("f")); }, "(compound f() 0)"},
      {"12 andtc 5", [] { return B(BIT_ANDTC_EXPR, I(12), I(5)); }, "8"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldBitwise, ShiftsAndRotates)
{
  // Left by 8 in 64 bits is right by 64 - 8 = 56, and right by 8 then 56 is a full turn. Moving a
  // rotation into a mask rotates the mask too: 255 right by 8 is 255 << 56. Two shifts form a
  // rotate when the counts add to 64, as 3 + 61 do and 3 + 60 do not; the operand must be
  // unsigned, since a signed right shift would bring in copies of the sign bit.
  static const fold_case cases[] = {
      {"x << 0", [] { return B(LSHIFT_EXPR, vx(), I(0)); }, "(non_lvalue x)"},
      {"x << -1 stays", [] { return B(LSHIFT_EXPR, vx(), I(-1)); }, "(lshift x -1)"},
      {"1 << 3", [] { return B(LSHIFT_EXPR, I(1), I(3)); }, "8"},
      {"-8 >> 1", [] { return B(RSHIFT_EXPR, I(-8), I(1)); }, "-4"},
      {"u rotated left by 8", [] { return B(LROTATE_EXPR, vu(), I(8)); }, "(rrotate u 56)"},
      {"rotations that cancel", [] { return B(RROTATE_EXPR, B(RROTATE_EXPR, vu(), I(8)), I(56)); },
       "u"},
      {"a rotation moves into a masking",
       [] { return B(RROTATE_EXPR, B(BIT_AND_EXPR, vu(), uns(255)), I(8)); },
       "(bit_and (rrotate u 8) u:18374686479671623680)"},
      {"(u << 3) | (u >> 61)",
       [] { return B(BIT_IOR_EXPR, B(LSHIFT_EXPR, vu(), I(3)), B(RSHIFT_EXPR, vu(), I(61))); },
       "(lrotate u 3)"},
      {"(u >> 61) ^ (u << 3)",
       [] { return B(BIT_XOR_EXPR, B(RSHIFT_EXPR, vu(), I(61)), B(LSHIFT_EXPR, vu(), I(3))); },
       "(lrotate u 3)"},
      {"(u << 3) + (u >> 61)",
       [] { return B(PLUS_EXPR, B(LSHIFT_EXPR, vu(), I(3)), B(RSHIFT_EXPR, vu(), I(61))); },
       "(lrotate u 3)"},
      {"(u << n) | (u >> (64 - n))",
       [] {
         // With a variable count, the shift that uses the plain y decides the direction: here the
         // left one, in the next row the right one.
         return B(BIT_IOR_EXPR, B(LSHIFT_EXPR, vu(), vy()),
                  B(RSHIFT_EXPR, vu(), B(MINUS_EXPR, I(64), vy())));
       },
       "(lrotate u y)"},
      {"(u << (64 - n)) | (u >> n)",
       [] {
         return B(BIT_IOR_EXPR, B(LSHIFT_EXPR, vu(), B(MINUS_EXPR, I(64), vy())),
                  B(RSHIFT_EXPR, vu(), vy()));
       },
       "(rrotate u y)"},
      {"signed x is no rotate",
       [] { return B(BIT_IOR_EXPR, B(LSHIFT_EXPR, vx(), I(3)), B(RSHIFT_EXPR, vx(), I(61))); },
       "(bit_ior (lshift x 3) (rshift x 61))"},
      {"counts not adding to the width are no rotate",
       [] { return B(BIT_IOR_EXPR, B(LSHIFT_EXPR, vu(), I(3)), B(RSHIFT_EXPR, vu(), I(60))); },
       "(bit_ior (lshift u 3) (rshift u 60))"},
  };
  RUN_CASES(cases);
  // The table looks at what fold returns; this looks at its argument. The node is rewritten in
  // place, so code holding on to t sees a right rotation by 56 afterwards.
  tree t = B(LROTATE_EXPR, vu(), I(8));
  fold(t);
  EXPECT_EQ(t->code, RROTATE_EXPR) << "the node given becomes a right rotation";
}

TEST_F(FoldCond, ConstantConditionsAndEqualArms)
{
  static const fold_case cases[] = {
      {"1 ? x : y", [] { return Q(I(1), vx(), vy()); }, "x"},
      {"0 ? x : y", [] { return Q(I(0), vx(), vy()); }, "y"},
      {"z ? x : x", [] { return Q(vz(), vx(), vx()); }, "x"},
      {"f () ? x : x keeps the condition", [] { return Q(call("f"), vx(), vx()); },
       "(compound f() x)"},
  };
  RUN_CASES(cases);
  // Set after the table, whose first row expects a bare x. Under this switch a chosen variable is
  // wrapped so that it cannot be assigned to.
  strict_lvalue_rules = 1;
  EXPECT_EQ(F(Q(I(1), vx(), vy())), "(non_lvalue x)");
  EXPECT_EQ(F(Q(I(1), I(5), vy())), "5") << "a constant is never wrapped";
}

TEST_F(FoldCond, InversionAndIdioms)
{
  // The operand order of min and max records which arm a tie picks: x < y ? x : y yields y when
  // equal, so y comes first, and <= puts x first. A constant one off the compared one still fits
  // when no integer lies between: x < 5 ? x : 4 gives 4 for x = 4 and x = 5, as min (x, 4) does,
  // but with 3 the value 4 would be lost. Where x == 5 holds, 5 replaces x in the arm. Integer
  // conditions are inverted to bring a constant arm last.
  static const fold_case cases[] = {
      {"x < y ? 0 : z", [] { return Q(C(LT_EXPR, vx(), vy()), I(0), vz()); },
       "(cond (ge x y) z 0)"},
      {"d < e ? 0 : z is not inverted", [] { return Q(C(LT_EXPR, vd(), ve()), I(0), vz()); },
       "(cond (lt d e) 0 z)"},
      {"x < y ? x : y", [] { return Q(C(LT_EXPR, vx(), vy()), vx(), vy()); }, "(min y x)"},
      {"x <= y ? x : y", [] { return Q(C(LE_EXPR, vx(), vy()), vx(), vy()); }, "(min x y)"},
      {"x > y ? x : y", [] { return Q(C(GT_EXPR, vx(), vy()), vx(), vy()); }, "(max y x)"},
      {"x >= y ? x : y", [] { return Q(C(GE_EXPR, vx(), vy()), vx(), vy()); }, "(max x y)"},
      {"x == y ? x : y", [] { return Q(C(EQ_EXPR, vx(), vy()), vx(), vy()); }, "y"},
      {"x != y ? x : y", [] { return Q(C(NE_EXPR, vx(), vy()), vx(), vy()); }, "x"},
      {"d < e ? d : e stays", [] { return Q(C(LT_EXPR, vd(), ve()), vd(), ve()); },
       "(cond (lt d e) d e)"},
      {"x >= 0 ? x : -x", [] { return Q(C(GE_EXPR, vx(), I(0)), vx(), N(NEGATE_EXPR, vx())); },
       "(abs x)"},
      {"x < 0 ? x : -x", [] { return Q(C(LT_EXPR, vx(), I(0)), vx(), N(NEGATE_EXPR, vx())); },
       "(negate (abs x))"},
      {"x == 0 ? x : -x", [] { return Q(C(EQ_EXPR, vx(), I(0)), vx(), N(NEGATE_EXPR, vx())); },
       "(negate x)"},
      {"u > 0 ? u : -u takes abs in the signed type",
       [] { return Q(C(GT_EXPR, vu(), uns(0)), vu(), N(NEGATE_EXPR, vu())); },
       "(nop (abs (nop u)))"},
      {"x != 0 ? x : 0", [] { return Q(C(NE_EXPR, vx(), I(0)), vx(), I(0)); }, "x"},
      {"x == 0 ? x : 0", [] { return Q(C(EQ_EXPR, vx(), I(0)), vx(), I(0)); }, "0"},
      {"x < 5 ? x : 4", [] { return Q(C(LT_EXPR, vx(), I(5)), vx(), I(4)); }, "(min x 4)"},
      {"x <= 5 ? x : 6", [] { return Q(C(LE_EXPR, vx(), I(5)), vx(), I(6)); }, "(min x 6)"},
      {"x > 5 ? x : 6", [] { return Q(C(GT_EXPR, vx(), I(5)), vx(), I(6)); }, "(max x 6)"},
      {"x >= 5 ? x : 4", [] { return Q(C(GE_EXPR, vx(), I(5)), vx(), I(4)); }, "(max x 4)"},
      {"x < 5 ? x : INT_MAX is not rewritten",
       [] { return Q(C(LT_EXPR, vx(), I(5)), vx(), t_int()->typ.maxval); },
       "(cond (lt x 5) x 9223372036854775807)"},
      {"x < 5 ? x : 3 is not rewritten", [] { return Q(C(LT_EXPR, vx(), I(5)), vx(), I(3)); },
       "(cond (lt x 5) x 3)"},
      {"x == 5 ? x : 7", [] { return Q(C(EQ_EXPR, vx(), I(5)), vx(), I(7)); },
       "(cond (eq x 5) 5 7)"},
      {"(x < y) ? 1 : 0", [] { return Q(C(LT_EXPR, vx(), vy()), I(1), I(0)); }, "(lt x y)"},
      {"(x & 4) != 0 ? 4 : 0",
       [] { return Q(C(NE_EXPR, B(BIT_AND_EXPR, vx(), I(4)), I(0)), I(4), I(0)); },
       "(bit_and x 4)"},
      {"(x < y) ? 5 : z", [] { return Q(C(LT_EXPR, vx(), vy()), I(5), vz()); },
       "(cond (ge x y) z 5)"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldCond, UnsafeMathAllowsFloatingIdioms)
{
  flag_unsafe_math_optimizations = 1;
  EXPECT_EQ(F(Q(C(LT_EXPR, vd(), ve()), vd(), ve())), "(min e d)");
  // Inverting < to >= ignores NaNs: with one, both comparisons are false, so the expression as
  // built yields d but the rewritten one yields 0.0. Without the switch the tables above expect
  // such conditions to stay.
  EXPECT_EQ(F(Q(C(LT_EXPR, vd(), ve()), R("0.0"), vd())), "(cond (ge d e) d r:0.0)");
}

}  // namespace
