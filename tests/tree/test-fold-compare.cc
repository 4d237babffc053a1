/* Tests of the folding of comparisons: canonical order, floating guards,
   type limits, adjacent constants, increments, narrowing, single-bit
   tests, comparisons of MIN/MAX, two-value expressions, strlen and
   constant results. */
#include "tests/tree/test-fold-helpers.h"

using namespace fold_test;

namespace {

// Builds comparison trees from the shared operands, folds them and compares the printed result
// with an expected text. Most tests keep a static table whose captureless lambdas build the tree
// at run time, after the fixture's SetUp has reset the settings, and RUN_CASES walks the table.
// The variables come from helpers that return one node per name, so two uses of x in a case are
// the same operand. A few checks skip fold and call the comparison helpers directly. The tests run
// with optimisation off and warnings inhibited, as SetUp leaves them.
struct FoldCompare : FoldTest {};

tree int_max() { return t_int()->typ.maxval; }
tree int_min() { return t_int()->typ.minval; }
tree uns(uint64_t v) { return U(v, 0, t_uint()); }
// Used where an unordered operand is needed. With it 2.0 < NaN and 2.0 >= NaN both fold to 0, so
// neither is the negation of the other, while 2.0 != NaN folds to 1.
tree nan_cst()
{
  return make_real_constant(t_double(), {{0, 0, 0, 0, 0xc000, 0x7fff}, {}});
}

// The field, record and object are static, so repeated calls refer to the same declarations, but
// each call returns a fresh reference node that fold may change. The width of 3 bits gives the
// values 0 to 7, on which the two wrapping cases rely.
tree unsigned_field3()
{
  static tree field = make_field("f", t_uint(), 3);
  static tree rec = make_record(RECORD_TYPE, {field});
  static tree s = var("s", rec);
  field->f.unsigned_flag = 1;
  return build(COMPONENT_REF, t_uint(), s, field);
}

// The node's value is that of the object before the change, and the node is marked as having side
// effects, so fold may not drop or repeat it.
tree post(tree_code code, tree object, tree amount)
{
  tree t = build(code, object->type, object, amount);
  t->f.side_effects_flag = 1;
  return t;
}

// The declaration is marked as the built-in through its class and function code as well as being
// named strlen. It is made once, while each call gets its own address and call node.
tree strlen_call(tree arg)
{
  static tree fn = [] {
    tree f = make_decl_node(FUNCTION_DECL, id("strlen"), function_type_of(t_uint(), nullptr));
    f->decl.built_in_class = BUILT_IN_NORMAL;
    f->decl.a.function_code = BUILT_IN_STRLEN_CODE;
    return f;
  }();
  tree addr = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
  tree c = build(CALL_EXPR, t_uint(), addr, make_list_node(nullptr, arg));
  c->f.side_effects_flag = 1;
  return c;
}

TEST_F(FoldCompare, ConstantMovesRightInPlace)
{
  // The tree is kept in a variable because fold rewrites its argument in place: after the call t
  // itself reads x > 5. A tree that has been folded therefore no longer shows what was built,
  // which is why the tables hold functions and not ready trees.
  tree t = C(LT_EXPR, I(5), vx());
  EXPECT_EQ(F(t), "(gt x 5)");
  EXPECT_EQ(show(t), "(gt x 5)") << "the node itself changed";
  EXPECT_EQ(F(C(LT_EXPR, R("5.0"), vd())), "(lt r:5.0 d)") << "a real constant stays left";
}

TEST_F(FoldCompare, TypeLimitsAndAdjacentConstants)
{
  // Here int is 64 bits wide, as the printed limits show. A test at a limit either is decided or
  // leaves one value, so x >= INT_MAX becomes an equality. u <= 2^63 - 1 holds exactly when the
  // top bit is clear, hence the signed test against 0. A strict test against a positive constant
  // moves to its neighbour, x < 5 to x <= 4, but the cases with 0 and -3 stay as they are.
  static const fold_case cases[] = {
      {"x > INT_MAX", [] { return C(GT_EXPR, vx(), int_max()); }, "0"},
      {"x >= INT_MAX", [] { return C(GE_EXPR, vx(), int_max()); }, "(eq x 9223372036854775807)"},
      {"x <= INT_MAX", [] { return C(LE_EXPR, vx(), int_max()); }, "1"},
      {"f () <= INT_MAX keeps the call", [] { return C(LE_EXPR, call("f"), int_max()); },
       "(compound f() 1)"},
      {"x < INT_MIN", [] { return C(LT_EXPR, vx(), int_min()); }, "0"},
      {"x > INT_MIN", [] { return C(GT_EXPR, vx(), int_min()); },
       "(ne x -9223372036854775808)"},
      {"u <= 2^63 - 1 is a sign test",
       [] { return C(LE_EXPR, vu(), uns(((uint64_t) 1 << 63) - 1)); }, "(ge (nop u) 0)"},
      {"u > 2^64 - 1", [] { return C(GT_EXPR, vu(), uns(~(uint64_t) 0)); }, "0"},
      {"u >= 0", [] { return C(GE_EXPR, vu(), uns(0)); }, "1"},
      {"u < 0", [] { return C(LT_EXPR, vu(), uns(0)); }, "0"},
      {"u > 0", [] { return C(GT_EXPR, vu(), uns(0)); }, "(ne u u:0)"},
      {"u <= 0", [] { return C(LE_EXPR, vu(), uns(0)); }, "(eq u u:0)"},
      {"x < 5", [] { return C(LT_EXPR, vx(), I(5)); }, "(le x 4)"},
      {"x >= 5", [] { return C(GE_EXPR, vx(), I(5)); }, "(gt x 4)"},
      {"x < 0 stays", [] { return C(LT_EXPR, vx(), I(0)); }, "(lt x 0)"},
      {"x >= -3 stays", [] { return C(GE_EXPR, vx(), I(-3)); }, "(ge x -3)"},
      {"a constant with overflow is no limit",
       [] { tree c = U(((uint64_t) 1 << 63) - 1, 0, t_int()); set_tree_constant_overflow(c, 1);
            // Without the mark this is the first case of the table and folds to 0. Only the
            // constant-overflow mark is set, not the one show looks at, so no "!" is printed after
            // the number.
            return C(GT_EXPR, vx(), c); },
       "(gt x 9223372036854775807)"},
  };
  // The macro takes the length with sizeof, so its argument must be the array itself and not a
  // pointer to it.
  RUN_CASES(cases);
}

TEST_F(FoldCompare, EqualityArithmeticAndNarrowing)
{
  // Constants move across an equality, as 7 - 3 = 4 for x + 3 == 7, but x - y < 0 is kept because
  // the subtraction may overflow. A narrowed comparison needs a constant that fits: 30 fits signed
  // char, 300 does not. Since x++ yields the old value, x++ == 5 becomes a test of the new value
  // against 5 + 1 = 6. In a 3-bit field the adjusted constant is cut to the width: 7 + 1 = 8 gives
  // 0, and 0 - 1 gives 7.
  static const fold_case cases[] = {
      {"x + 3 == 7", [] { return C(EQ_EXPR, B(PLUS_EXPR, vx(), I(3)), I(7)); }, "(eq x 4)"},
      {"x - 3 != 7", [] { return C(NE_EXPR, B(MINUS_EXPR, vx(), I(3)), I(7)); }, "(ne x 10)"},
      {"-x == 5", [] { return C(EQ_EXPR, N(NEGATE_EXPR, vx()), I(5)); }, "(eq x -5)"},
      {"x - y == 0", [] { return C(EQ_EXPR, B(MINUS_EXPR, vx(), vy()), I(0)); }, "(eq x y)"},
      {"x - y < 0 stays", [] { return C(LT_EXPR, B(MINUS_EXPR, vx(), vy()), I(0)); },
       "(lt (minus x y) 0)"},
      {"(int) c == 30 in the char type", [] { return C(EQ_EXPR, N(NOP_EXPR, vc(), t_int()), I(30)); },
       "(eq c 30)"},
      {"(int) c == 300 stays in int",
       [] { return C(EQ_EXPR, N(NOP_EXPR, vc(), t_int()), I(300)); }, "(eq (nop c) 300)"},
      {"x++ == 5", [] { return C(EQ_EXPR, post(POSTINCREMENT_EXPR, vx(), I(1)), I(5)); },
       "(eq (preincrement x 1) 6)"},
      {"5 == x-- keeps the constant's side",
       [] { return C(EQ_EXPR, I(5), post(POSTDECREMENT_EXPR, vx(), I(1))); },
       "(eq (predecrement x 1) 4)"},
      {"x++ < 5 stays for integers",
       [] { return C(LT_EXPR, post(POSTINCREMENT_EXPR, vx(), I(1)), I(5)); },
       "(le (postincrement x 1) 4)"},
      {"f++ == 7 on a 3-bit field wraps to 0",
       [] { return C(EQ_EXPR, post(POSTINCREMENT_EXPR, unsigned_field3(), uns(1)), uns(7)); },
       "(eq (preincrement (component_ref s f) u:1) u:0)"},
      {"f-- == 0 on a 3-bit field wraps to 7",
       [] { return C(EQ_EXPR, post(POSTDECREMENT_EXPR, unsigned_field3(), uns(1)), uns(0)); },
       "(eq (predecrement (component_ref s f) u:1) u:7)"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldCompare, BitTestsAndAbs)
{
  // Testing a masked value against its own mask can become a test against 0 only for a single bit:
  // with mask 6, x = 2 gives 2, which is neither 0 nor 6. The shift test relies on unsigned
  // values: for u = 5 and y = 3, 5 < 8 and 5 >> 3 is 0, but a signed -1 is also below 8 and does
  // not shift to 0.
  static const fold_case cases[] = {
      {"abs (x) <= 5", [] { return C(LE_EXPR, N(ABS_EXPR, vx()), I(5)); },
       "(truth_andif (ge x -5) (le x 5))"},
      {"(x & 8) == 8", [] { return C(EQ_EXPR, B(BIT_AND_EXPR, vx(), I(8)), I(8)); },
       "(ne (bit_and x 8) 0)"},
      {"(x & 6) == 6 stays", [] { return C(EQ_EXPR, B(BIT_AND_EXPR, vx(), I(6)), I(6)); },
       "(eq (bit_and x 6) 6)"},
      {"(x & 1) != 0", [] { return C(NE_EXPR, B(BIT_AND_EXPR, vx(), I(1)), I(0)); },
       "(bit_and x 1)"},
      {"((1 << n) & x) == 0",
       [] { return C(EQ_EXPR, B(BIT_AND_EXPR, B(LSHIFT_EXPR, I(1), vy()), vx()), I(0)); },
       "(eq (bit_and (rshift x y) 1) 0)"},
      {"x % 4 == 0 in unsigned", [] { return C(EQ_EXPR, B(TRUNC_MOD_EXPR, vx(), I(4)), I(0)); },
       "(eq (trunc_mod (nop x) u:4) u:0)"},
      {"u % 4 == 0 stays unsigned",
       [] { return C(EQ_EXPR, B(TRUNC_MOD_EXPR, vu(), uns(4)), uns(0)); },
       "(eq (trunc_mod u u:4) u:0)"},
      {"u < (1 << y)", [] { return C(LT_EXPR, vu(), B(LSHIFT_EXPR, uns(1), vy())); },
       "(eq (rshift u y) u:0)"},
      {"x < (1 << y) stays for signed x", [] { return C(LT_EXPR, vx(), B(LSHIFT_EXPR, I(1), vy())); },
       "(lt x (lshift 1 y))"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldCompare, SelfComparisonAndFloatingGuards)
{
  // A NaN is unequal to itself, so d == d cannot become 1, and d >= d keeps just the equality. d <
  // d is false even for a NaN and can be decided. Negating both sides reverses the order, so -d <
  // -e turns into e < d.
  static const fold_case cases[] = {
      {"x == x", [] { return C(EQ_EXPR, vx(), vx()); }, "1"},
      {"x < x", [] { return C(LT_EXPR, vx(), vx()); }, "0"},
      {"d == d stays", [] { return C(EQ_EXPR, vd(), vd()); }, "(eq d d)"},
      {"d >= d becomes d == d", [] { return C(GE_EXPR, vd(), vd()); }, "(eq d d)"},
      {"d != d stays", [] { return C(NE_EXPR, vd(), vd()); }, "(ne d d)"},
      {"d < d", [] { return C(LT_EXPR, vd(), vd()); }, "0"},
      {"-d < -e", [] { return C(LT_EXPR, N(NEGATE_EXPR, vd()), N(NEGATE_EXPR, ve())); },
       "(lt e d)"},
      {"-d < 2.0", [] { return C(LT_EXPR, N(NEGATE_EXPR, vd()), R("2.0")); }, "(gt d r:-2.0)"},
      {"d < -0.0", [] { return C(LT_EXPR, vd(), R("-0.0")); }, "(lt d r:0.0)"},
      {"2.0 < NaN", [] { return C(LT_EXPR, R("2.0"), nan_cst()); }, "0"},
      {"2.0 >= NaN", [] { return C(GE_EXPR, R("2.0"), nan_cst()); }, "0"},
      {"2.0 != NaN", [] { return C(NE_EXPR, R("2.0"), nan_cst()); }, "1"},
      {"2.0 <= 3.0", [] { return C(LE_EXPR, R("2.0"), R("3.0")); }, "1"},
      {"3 < 2", [] { return C(LT_EXPR, I(3), I(2)); }, "0"},
      {"-1 < 1u in unsigned", [] { return C(LT_EXPR, U(~(uint64_t) 0, 0, t_uint()), uns(1)); }, "0"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldCompare, TwoValuesAndMinMax)
{
  // An expression over comparisons of the same two values has one result for each of less, equal
  // and greater. (a > b) - (b > a) gives -1, 0 and 1, so > 0 is left with a > b; (a < b) + (a < b)
  // gives 2 or 0 and never 3. For MAX (x, 0) the constant's place against 0 decides: 5 leaves x ==
  // 5, 0 leaves x <= 0, and -1 cannot occur.
  static const fold_case cases[] = {
      {"(a > b) == 0", [] { return C(EQ_EXPR, C(GT_EXPR, vx(), vy()), I(0)); }, "(le x y)"},
      {"((a > b) - (b > a)) > 0",
       [] { return C(GT_EXPR, B(MINUS_EXPR, C(GT_EXPR, vx(), vy()), C(GT_EXPR, vy(), vx())), I(0)); },
       "(gt x y)"},
      {"(a < b) + (a < b) == 3",
       [] { return C(EQ_EXPR, B(PLUS_EXPR, C(LT_EXPR, vx(), vy()), C(LT_EXPR, vx(), vy())), I(3)); },
       "0"},
      {"MAX (x, 0) == 0", [] { return C(EQ_EXPR, B(MAX_EXPR, vx(), I(0)), I(0)); }, "(le x 0)"},
      {"MAX (x, 0) == 5", [] { return C(EQ_EXPR, B(MAX_EXPR, vx(), I(0)), I(5)); }, "(eq x 5)"},
      {"MAX (x, 0) == -1", [] { return C(EQ_EXPR, B(MAX_EXPR, vx(), I(0)), I(-1)); }, "0"},
      {"MIN (x, 0) > 0", [] { return C(GT_EXPR, B(MIN_EXPR, vx(), I(0)), I(0)); }, "0"},
      {"MIN (x, 0) > -1", [] { return C(GT_EXPR, B(MIN_EXPR, vx(), I(0)), I(-1)); },
       "(gt x -1)"},
      {"MAX (x, 0) < 3, after x < 3 became x <= 2",
       [] { return C(LT_EXPR, B(MAX_EXPR, vx(), I(0)), I(3)); }, "(le x 2)"},
      {"MAX (x, 0) >= 3",
       [] { return C(GE_EXPR, B(MAX_EXPR, vx(), I(0)), I(3)); }, "(gt x 2)"},
      {"MAX (x, 0) != 5",
       [] { return C(NE_EXPR, B(MAX_EXPR, vx(), I(0)), I(5)); }, "(ne x 5)"},
  };
  RUN_CASES(cases);
  tree va = nullptr, vb = nullptr;
  int saved = 0;
  // A comparison of x with itself supplies no second value, so it is refused. The slots are not
  // cleared before the next call, but x, y and z cannot fit in two slots whatever they hold.
  EXPECT_EQ(only_two_values_compared_p(C(LT_EXPR, vx(), vx()), &va, &vb, &saved), 0);
  EXPECT_EQ(only_two_values_compared_p(
                B(PLUS_EXPR, C(LT_EXPR, vx(), vy()), C(LT_EXPR, vx(), vz())), &va, &vb, &saved),
            0)
      << "three values";
}

TEST_F(FoldCompare, StringLengthAgainstZero)
{
  tree p = var("p", pointer_type_to(t_char()));
  // The length is 0 exactly when the first character is 0, so the call gives way to a load through
  // p. The zero prints without "u:" because it no longer has the call's unsigned type.
  EXPECT_EQ(F(C(EQ_EXPR, strlen_call(p), uns(0))), "(eq (indirect_ref p) 0)");
  EXPECT_EQ(F(C(EQ_EXPR, call("g"), I(0))), "(eq g() 0)");
}

TEST_F(FoldCompare, ComparisonTables)
{
  // The three arrays run in parallel. Inverting negates the result, so < pairs with >=; swapping
  // exchanges the operands, so < pairs with > and the equalities map to themselves. Either mapping
  // applied twice gives the first code back.
  static const tree_code codes[] = {LT_EXPR, LE_EXPR, GT_EXPR, GE_EXPR, EQ_EXPR, NE_EXPR};
  static const tree_code inverted[] = {GE_EXPR, GT_EXPR, LE_EXPR, LT_EXPR, NE_EXPR, EQ_EXPR};
  static const tree_code swapped[] = {GT_EXPR, GE_EXPR, LT_EXPR, LE_EXPR, EQ_EXPR, NE_EXPR};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(invert_tree_comparison(codes[i]), inverted[i]) << i;
    EXPECT_EQ(swap_tree_comparison(codes[i]), swapped[i]) << i;
  }
  // Codes outside the tables end the process with status 1, so each call runs in a child process.
  // The message is matched too, so changing its text fails the test.
  EXPECT_EXIT(invert_tree_comparison(UNLT_EXPR), testing::ExitedWithCode(1), "fold-const:2335");
  EXPECT_EXIT(swap_tree_comparison(PLUS_EXPR), testing::ExitedWithCode(1), "fold-const:2360");
}

}  // namespace
