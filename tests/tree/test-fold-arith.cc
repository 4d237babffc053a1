/* Tests of the folding of conversions (merging, assignments taken out,
   constants with their overflow flags) and of arithmetic (negation,
   abs, sums, products, quotients, MIN/MAX, re-association, the pushing
   of a constant operation inward), with the guards that keep a rule
   from firing on side effects, signedness or IEEE values. */
#include "tests/tree/test-fold-helpers.h"

using namespace fold_test;

namespace {

// Builds small expression trees, folds them and compares the printed result with expected text.
// Table rows hold a title, a function that builds the tree and the text; the builders run when
// RUN_CASES goes through the table, so a switch set beforehand applies to the rows. In the text a
// trailing ! marks an overflow, u: an unsigned constant and r: a real one. Node identity and flags
// the text does not show are checked on the nodes themselves.
struct FoldConvert : FoldTest {};
struct FoldArith : FoldTest {};

tree ptr_int() { return pointer_type_to(t_int()); }
tree bit_field_ref3()
{
  static tree field = make_field("f", t_uint(), 3);
  static tree rec = make_record(RECORD_TYPE, {field});
  static tree s = var("s", rec);
  field->f.unsigned_flag = 1;
  return build(COMPONENT_REF, t_uint(), s, field);
}

TEST_F(FoldConvert, MergingAndAssignments)
{
  // An unsigned char is never negative as an int, so widening twice just adds zeros and one step
  // will do; an int cut to unsigned char loses bits (300 becomes 44), so both steps stay. The
  // bit-field row keeps its assignment inside because the value of such an assignment is what the
  // field holds: 9 stored in three unsigned bits reads as 1, so the stored operand cannot stand
  // for it in general.
  static const fold_case cases[] = {
      {"(int) (long) i", [] { return N(NOP_EXPR, N(NOP_EXPR, vx(), t_long()), t_int()); }, "x"},
      {"(long) (int) c", [] { return N(NOP_EXPR, N(NOP_EXPR, vc(), t_int()), t_long()); },
       "(nop c)"},
      {"sign extension of a zero extension is one zero extension",
       [] { return N(NOP_EXPR, N(NOP_EXPR, vuc(), t_int()), sn(SN_INTTI)); }, "(nop uc)"},
      {"(int) (unsigned char) i stays: a narrowing",
       [] { return N(NOP_EXPR, N(NOP_EXPR, vx(), t_uchar()), t_int()); }, "(nop (nop x))"},
      {"the conversion inside a pointer conversion stays",
       [] { return N(NOP_EXPR, N(NOP_EXPR, vc(), t_long()), ptr_int()); }, "(nop (nop c))"},
      {"(long) (x = 5) takes the assignment out",
       [] { return N(NOP_EXPR, B(MODIFY_EXPR, vx(), I(5)), t_long()); },
       "(compound (modify x 5) 5)"},
      {"a bit-field assignment stays inside",
       [] { return N(NOP_EXPR, B(MODIFY_EXPR, bit_field_ref3(), I(5, t_uint())), t_int()); },
       "(nop (modify (component_ref s f) u:5))"},
  };
  RUN_CASES(cases);
  // Built again because the printed text does not show used_flag, which the new compound must
  // carry.
  tree t = N(NOP_EXPR, B(MODIFY_EXPR, vx(), I(5)), t_long());
  EXPECT_TRUE(fold(t)->f.used_flag);
  EXPECT_EQ(fold(N(NOP_EXPR, vx(), t_int()))->code, VAR_DECL) << "same type: the operand";
}

TEST_F(FoldConvert, ConstantsAndOverflow)
{
  // 2.9 and -2.9 go toward zero. 2^63 is one past the largest value of t_int() and wraps with the
  // flag, while 2^63 - 1024, the next double below it, fits.
  static const fold_case cases[] = {
      {"(int) of the unsigned 2^64 - 1 overflows to -1",
       [] { return N(NOP_EXPR, U(~(uint64_t) 0, 0, t_uint()), t_int()); }, "-1!"},
      {"(unsigned char) 300 is 44: unsigned truncation is not an overflow",
       [] { return N(NOP_EXPR, I(300), t_uchar()); }, "u:44"},
      {"(signed char) -1 fits", [] { return N(NOP_EXPR, I(-1), t_schar()); }, "-1"},
      {"a pointer constant does not overflow", [] {
         // The same bits as in the first row, all ones in the low word, but read from a pointer
         // type, so -1 comes without the flag.
         tree p = U(~(uint64_t) 0, 0, ptr_int());
         return N(NOP_EXPR, p, t_int());
       }, "-1"},
      {"(int) 2.9", [] { return N(FIX_TRUNC_EXPR, R("2.9"), t_int()); }, "2"},
      {"(int) -2.9", [] { return N(FIX_TRUNC_EXPR, R("-2.9"), t_int()); }, "-2"},
      {"(int) 2^63 overflows",
       [] { return N(FIX_TRUNC_EXPR, R("9223372036854775808.0"), t_int()); },
       "-9223372036854775808!"},
      {"the largest double below 2^63 fits",
       [] { return N(FIX_TRUNC_EXPR, R("9223372036854774784.0"), t_int()); },
       "9223372036854774784"},
      {"(double) 3", [] { return N(FLOAT_EXPR, I(3), t_double()); }, "r:3.0"},
  };
  RUN_CASES(cases);
  tree big = fold(N(FIX_TRUNC_EXPR, R("1e30"), t_int()));
  EXPECT_TRUE(tree_overflow(big) && tree_constant_overflow(big)) << "(int) 1e30 overflows";
  tree to_pointer = fold(N(NOP_EXPR, R("2.5"), ptr_int()));
  EXPECT_EQ(show(to_pointer), "2!") << "a pointer type has no bounds: out of range";
  tree nan = make_real_constant(t_double(), {{0, 0, 0, 0, 0xc000, 0x7fff}, {}});
  tree to_int = fold(N(FIX_TRUNC_EXPR, nan, t_int()));
  EXPECT_EQ(show(to_int), "0!") << "a NaN gives 0 with overflow";
  EXPECT_TRUE(tree_constant_overflow(to_int));
  // This changes nan itself: fold gives its node the float type and returns it. The integer
  // conversion above therefore runs while nan is still a double.
  tree to_float = fold(N(NOP_EXPR, nan, t_float()));
  EXPECT_EQ(to_float, nan) << "a NaN keeps its node";
  EXPECT_EQ(nan->type, t_float());
}

TEST_F(FoldConvert, RealRoundingAndSizeConstants)
{
  // 0.1 has no exact binary form, so its float and double roundings differ. Equal to the one and
  // unequal to the other shows that the value was rounded, not merely given a new type.
  tree f = fold(N(NOP_EXPR, R("0.1"), t_float()));
  ASSERT_EQ(f->code, REAL_CST);
  EXPECT_EQ(f->type, t_float());
  EXPECT_EQ(real_cmp_values(f->real_cst.value, R("0.1", t_float())->real_cst.value), 0);
  EXPECT_NE(real_cmp_values(f->real_cst.value, R("0.1")->real_cst.value), 0);
  tree st = size_type_table[SIZETYPE];
  EXPECT_EQ(fold(N(NOP_EXPR, I(9999), st)), size_int(9999)) << "the shared size constant";
  EXPECT_NE(fold(N(NOP_EXPR, I(10000), st)), size_int(10000));
  tree ff = var("ff", t_float());
  // The operand is marked constant by hand and the conversion's own flag is cleared, so a flag
  // found after folding must have come from the operand.
  ff->f.constant_flag = 1;
  tree t = N(FIX_TRUNC_EXPR, ff, t_int());
  t->f.constant_flag = 0;
  EXPECT_EQ(fold(t), t) << "a variable is not folded";
  EXPECT_TRUE(t->f.constant_flag) << "but the conversion takes its constant flag";
}

TEST_F(FoldArith, NegationAndAbs)
{
  // The lowest value has no positive counterpart, so it wraps to itself with the flag; unsigned
  // negation is modulo 2^64 and 1 becomes 2^64 - 1. For doubles, d == e makes -(d - e) -0.0 but e
  // - d +0.0, hence no swap.
  static const fold_case cases[] = {
      {"-(5)", [] { return N(NEGATE_EXPR, I(5)); }, "-5"},
      {"-(most negative) overflows",
       [] { return N(NEGATE_EXPR, U((uint64_t) 1 << 63, -1, t_int())); },
       "-9223372036854775808!"},
      {"an unsigned negation does not overflow",
       [] { return N(NEGATE_EXPR, I(1, t_uint())); }, "u:18446744073709551615"},
      {"--x", [] { return N(NEGATE_EXPR, N(NEGATE_EXPR, vx())); }, "x"},
      {"-(x - y)", [] { return N(NEGATE_EXPR, B(MINUS_EXPR, vx(), vy())); }, "(minus y x)"},
      {"-(d - e) stays for doubles", [] { return N(NEGATE_EXPR, B(MINUS_EXPR, vd(), ve())); },
       "(negate (minus d e))"},
      {"abs (-5)", [] { return N(ABS_EXPR, I(-5)); }, "5"},
      {"abs (3u)", [] { return N(ABS_EXPR, I(3, t_uint())); }, "u:3"},
      {"abs (-2.5)", [] { return N(ABS_EXPR, R("-2.5")); }, "r:2.5"},
      {"abs (2.5) stays", [] { return N(ABS_EXPR, R("2.5")); }, "(abs r:2.5)"},
      {"abs (-x)", [] { return N(ABS_EXPR, N(NEGATE_EXPR, vx())); }, "(abs x)"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldArith, SumsAndDifferences)
{
  // Adding 0.0 turns a d of -0.0 into +0.0, but adding -0.0 changes nothing. Masks 3 and 12 share
  // no bit, so their sum cannot carry and equals an or; 3 and 6 share bit 1 and can carry.
  // Factoring needs one multiplier to divide the other: a*12 + b*4 is (a*3 + b)*4, but 6 and 4 do
  // not qualify. d - d is not 0 for a NaN or an infinity, and f () - f () has two calls that must
  // both run.
  static const fold_case cases[] = {
      {"x + 0", [] { return B(PLUS_EXPR, vx(), I(0)); }, "(non_lvalue x)"},
      {"d + 0.0 stays", [] { return B(PLUS_EXPR, vd(), R("0.0")); }, "(plus d r:0.0)"},
      {"d + -0.0", [] { return B(PLUS_EXPR, vd(), R("-0.0")); }, "(non_lvalue d)"},
      {"x + -y", [] { return B(PLUS_EXPR, vx(), N(NEGATE_EXPR, vy())); }, "(minus x y)"},
      {"disjoint masks add as an or: the or rules factor x out",
       [] { return B(PLUS_EXPR, B(BIT_AND_EXPR, vx(), I(3)), B(BIT_AND_EXPR, vx(), I(12))); },
       "(bit_and x 15)"},
      {"disjoint masks of two values: no or rule applies, the sum stays",
       [] { return B(PLUS_EXPR, B(BIT_AND_EXPR, vx(), I(3)), B(BIT_AND_EXPR, vy(), I(12))); },
       "(plus (bit_and x 3) (bit_and y 12))"},
      {"overlapping masks stay a sum",
       [] { return B(PLUS_EXPR, B(BIT_AND_EXPR, vx(), I(3)), B(BIT_AND_EXPR, vy(), I(6))); },
       "(plus (bit_and x 3) (bit_and y 6))"},
      {"a*4 + b*4", [] { return B(PLUS_EXPR, B(MULT_EXPR, vx(), I(4)), B(MULT_EXPR, vy(), I(4))); },
       "(mult (plus x y) 4)"},
      {"a*12 + b*4",
       [] { return B(PLUS_EXPR, B(MULT_EXPR, vx(), I(12)), B(MULT_EXPR, vy(), I(4))); },
       "(mult (plus (mult x 3) y) 4)"},
      {"a*6 + b*4 is not factored",
       [] { return B(PLUS_EXPR, B(MULT_EXPR, vx(), I(6)), B(MULT_EXPR, vy(), I(4))); },
       "(plus (mult x 6) (mult y 4))"},
      {"a*3 + b*5 is not factored",
       [] { return B(PLUS_EXPR, B(MULT_EXPR, vx(), I(3)), B(MULT_EXPR, vy(), I(5))); },
       "(plus (mult x 3) (mult y 5))"},
      {"(x + 1) + 2 re-associates", [] { return B(PLUS_EXPR, B(PLUS_EXPR, vx(), I(1)), I(2)); },
       "(plus x 3)"},
      {"(x - 1) + y re-associates", [] { return B(PLUS_EXPR, B(MINUS_EXPR, vx(), I(1)), vy()); },
       "(minus (plus x y) 1)"},
      {"(d + 1.0) + 2.0 is not re-associated",
       [] { return B(PLUS_EXPR, B(PLUS_EXPR, vd(), R("1.0")), R("2.0")); },
       "(plus (plus d r:1.0) r:2.0)"},
      {"0 - x", [] { return B(MINUS_EXPR, I(0), vx()); }, "(negate x)"},
      {"x - x", [] { return B(MINUS_EXPR, vx(), vx()); }, "0"},
      {"d - d stays", [] { return B(MINUS_EXPR, vd(), vd()); }, "(minus d d)"},
      {"f () - f () stays", [] { tree f = call("f"); return B(MINUS_EXPR, f, f); },
       "(minus f() f())"},
      {"x*4 - y*4", [] { return B(MINUS_EXPR, B(MULT_EXPR, vx(), I(4)), B(MULT_EXPR, vy(), I(4))); },
       "(mult (minus x y) 4)"},
      {"3 + 4", [] { return B(PLUS_EXPR, I(3), I(4)); }, "7"},
      {"signed overflow of constants is flagged",
       [] { return B(PLUS_EXPR, U((uint64_t) 1 << 62, 0, t_int()), U((uint64_t) 1 << 62, 0, t_int())); },
       "-9223372036854775808!"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldArith, UnsafeMathAllowsIeeeChangingRewrites)
{
  // Set before the rows are folded. The first three rewrites ignore NaNs, infinities or the sign
  // of zero: -0.0 + 0.0 is +0.0, yet d + 0.0 becomes d.
  flag_unsafe_math_optimizations = 1;
  static const fold_case cases[] = {
      {"d + 0.0", [] { return B(PLUS_EXPR, vd(), R("0.0")); }, "(non_lvalue d)"},
      {"d - d", [] { return B(MINUS_EXPR, vd(), vd()); }, "r:0.0"},
      {"d * 0.0 keeps d's effects", [] { return B(MULT_EXPR, vd(), R("0.0")); }, "r:0.0"},
      {"d / 4.0 multiplies by the reciprocal", [] { return B(RDIV_EXPR, vd(), R("4.0")); },
       "(mult d r:2.5e-1)"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldArith, Products)
{
  // A zero product still has to run f (), hence the compound. d * 2.0 becomes d + d, where save
  // makes both uses share one evaluation.
  static const fold_case cases[] = {
      {"f () * 0", [] { return B(MULT_EXPR, call("f"), I(0)); }, "(compound f() 0)"},
      {"x * 0", [] { return B(MULT_EXPR, vx(), I(0)); }, "0"},
      {"x * 1", [] { return B(MULT_EXPR, vx(), I(1)); }, "(non_lvalue x)"},
      {"x * (1 << n)", [] { return B(MULT_EXPR, vx(), B(LSHIFT_EXPR, I(1), vy())); },
       "(lshift x y)"},
      {"-x * -y", [] { return B(MULT_EXPR, N(NEGATE_EXPR, vx()), N(NEGATE_EXPR, vy())); },
       "(mult x y)"},
      {"d * 0.0 stays", [] { return B(MULT_EXPR, vd(), R("0.0")); }, "(mult d r:0.0)"},
      {"d * 1.0", [] { return B(MULT_EXPR, vd(), R("1.0")); }, "(non_lvalue d)"},
      {"d * 2.0 inside a function", [] { return B(MULT_EXPR, vd(), R("2.0")); },
       "(plus (save d) (save d))"},
      {"(x + 2) * 3", [] { return B(MULT_EXPR, B(PLUS_EXPR, vx(), I(2)), I(3)); },
       "(plus (mult x 3) 6)"},
  };
  RUN_CASES(cases);
  // Changed after the table, because the d * 2.0 row above needs a function scope for its
  // save_expr.
  current_scope = file_scope;
  EXPECT_EQ(F(B(MULT_EXPR, vd(), R("2.0"))), "(mult d r:2.0)") << "no save_expr at file scope";
}

TEST_F(FoldArith, Quotients)
{
  // (x * 8) / 4 can become x * 2 because signed overflow is undefined in C. Unsigned arithmetic
  // wraps: with u = 2^61, u * 8 is 0 and so is the quotient, while u * 2 would be 2^62, so that
  // row stays. Ceiling division with nothing left over needs no rounding, which is why x * y over
  // itself becomes exact_div.
  static const fold_case cases[] = {
      {"x / 1", [] { return B(TRUNC_DIV_EXPR, vx(), I(1)); }, "(non_lvalue x)"},
      {"x / 0 stays", [] { return B(TRUNC_DIV_EXPR, vx(), I(0)); }, "(trunc_div x 0)"},
      {"x % 0 stays", [] { return B(TRUNC_MOD_EXPR, vx(), I(0)); }, "(trunc_mod x 0)"},
      {"f () % 1 keeps f ()", [] { return B(TRUNC_MOD_EXPR, call("f"), I(1)); },
       "(compound f() 0)"},
      {"x % 1", [] { return B(TRUNC_MOD_EXPR, vx(), I(1)); }, "0"},
      {"(x * 8) / 4", [] { return B(TRUNC_DIV_EXPR, B(MULT_EXPR, vx(), I(8)), I(4)); },
       "(mult x 2)"},
      {"(x * 4) / 8", [] { return B(TRUNC_DIV_EXPR, B(MULT_EXPR, vx(), I(4)), I(8)); },
       "(trunc_div x 2)"},
      {"(u * 8) / 4 stays for unsigned",
       [] { return B(TRUNC_DIV_EXPR, B(MULT_EXPR, vu(), I(8, t_uint())), I(4, t_uint())); },
       "(trunc_div (mult u u:8) u:4)"},
      {"(y * 4 + 8) / 4",
       [] { return B(TRUNC_DIV_EXPR, B(PLUS_EXPR, B(MULT_EXPR, vy(), I(4)), I(8)), I(4)); },
       "(plus (non_lvalue y) 2)"},
      {"(x * 6) % 3 is 0", [] { return B(TRUNC_MOD_EXPR, B(MULT_EXPR, vx(), I(6)), I(3)); }, "0"},
      {"ceil_div (x * 8, 4) is exact",
       [] { return B(CEIL_DIV_EXPR, B(MULT_EXPR, vx(), I(8)), I(4)); }, "(mult x 2)"},
      {"ceil_div (x * 8, 8) is exact",
       [] { return B(CEIL_DIV_EXPR, B(MULT_EXPR, vx(), vy()), B(MULT_EXPR, vx(), vy())); },
       "(exact_div (mult x y) (mult x y))"},
      {"7 / 2", [] { return B(TRUNC_DIV_EXPR, I(7), I(2)); }, "3"},
      {"d / 1.0", [] { return B(RDIV_EXPR, vd(), R("1.0")); }, "(non_lvalue d)"},
      {"d / 2.0 stays without optimisation", [] { return B(RDIV_EXPR, vd(), R("2.0")); },
       "(rdiv d r:2.0)"},
  };
  RUN_CASES(cases);
  // Raised after the table, whose d / 2.0 row expects no rewrite. 1 / 2 is 0.5 exactly, so
  // multiplying gives the same result; 1 / 3 has to be rounded and is left alone.
  optimization_level = 1;
  EXPECT_EQ(F(B(RDIV_EXPR, vd(), R("2.0"))), "(mult d r:5.0e-1)");
  EXPECT_EQ(F(B(RDIV_EXPR, vd(), R("3.0"))), "(rdiv d r:3.0)") << "inexact reciprocal";
}

TEST_F(FoldArith, MinMax)
{
  // Against the type's own bound the answer is known without the other operand: a variable is
  // dropped, a call is kept in a compound.
  static const fold_case cases[] = {
      {"MIN (x, x)", [] { return B(MIN_EXPR, vx(), vx()); }, "(non_lvalue x)"},
      {"MIN (f (), INT_MIN) keeps f ()",
       [] { return B(MIN_EXPR, call("f"), t_int()->typ.minval); },
       "(compound f() -9223372036854775808)"},
      {"MAX (x, INT_MAX)", [] { return B(MAX_EXPR, vx(), t_int()->typ.maxval); },
       "9223372036854775807"},
      {"MAX (3, 5)", [] { return B(MAX_EXPR, I(3), I(5)); }, "5"},
      {"MIN (x, 5) stays", [] { return B(MIN_EXPR, vx(), I(5)); }, "(min x 5)"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldArith, PushConstantOperation)
{
  // A null result means the operation could not be taken inward: a bare variable has no constant
  // to work on, and zero is refused as a divisor.
  tree e = B(MULT_EXPR, vx(), I(8));
  EXPECT_EQ(show(push_constant_operation(e, I(4), TRUNC_DIV_EXPR, nullptr)), "(mult x 2)");
  EXPECT_EQ(push_constant_operation(vx(), I(4), TRUNC_DIV_EXPR, nullptr), nullptr);
  EXPECT_EQ(push_constant_operation(e, I(0), TRUNC_DIV_EXPR, nullptr), nullptr);
  // The depth counter is global and limits the recursion; at 4 the same product that gave x * 2 is
  // refused. It goes back to 0 before anything else is asked.
  constant_push_depth = 4;
  EXPECT_EQ(push_constant_operation(e, I(4), TRUNC_DIV_EXPR, nullptr), nullptr);
  constant_push_depth = 0;
  // A sum is a multiple when both terms are: y * 4 + 8 passes, y + 8 does not, as y is unknown. A
  // shift by 3 counts as a factor of 8.
  EXPECT_EQ(known_multiple_p(t_int(), B(PLUS_EXPR, B(MULT_EXPR, vy(), I(4)), I(8)), I(4)), 1);
  EXPECT_EQ(known_multiple_p(t_int(), B(PLUS_EXPR, vy(), I(8)), I(4)), 0);
  EXPECT_EQ(known_multiple_p(t_int(), B(LSHIFT_EXPR, vy(), I(3)), I(8)), 1);
  EXPECT_EQ(known_multiple_p(t_uint(), I(-8, t_int()), I(4)), 0)
      << "a negative constant is no multiple in an unsigned type";
  EXPECT_EQ(known_multiple_p(t_int(), I(-8), I(4)), 1);
}

}  // namespace
