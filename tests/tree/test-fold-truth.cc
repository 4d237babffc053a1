/* Tests of the truth operations, the logical inversion of truth values,
   range tests (make_range, merge_range_pair, build_range_test and the
   fold rule that uses them), and the bit-field comparisons with their
   warnings. */
#include "tests/tree/test-fold-helpers.h"

#include "config/i386/i386.h"

using namespace fold_test;

namespace {

// Checks how truth operations, ranges and bit-field tests are simplified, by folding small trees
// and comparing their printed form. Some tests go through fold, while others call the inversion,
// range and bit-field helpers directly to see their separate results. The bit-field tests share
// one static record and two objects of it, so the masks in their expected texts follow from that
// record's layout. The fixture starts each test with optimisation off; tests of the merging rules
// turn it on in their own body.
struct FoldTruth : FoldTest {
  void TearDown() override
  {
    // The base fixture does not reset the branch cost. Left at 2, it would change later cases that
    // expect the short-circuit form to stay.
    branch_cost_units = 1;
    FoldTest::TearDown();
  }
};
struct FoldBitField : FoldTruth {};

// The type is given because B would otherwise take that of the first operand, while a truth
// operation has type int whatever it joins.
tree andif(tree a, tree b) { return B(TRUTH_ANDIF_EXPR, a, b, t_int()); }
tree orif(tree a, tree b) { return B(TRUTH_ORIF_EXPR, a, b, t_int()); }

TEST_F(FoldTruth, ConstantOperands)
{
  // An operand may vanish only if it would not have been evaluated or has no side effects: 0 && f
  // () drops the call, f () && 0 keeps it in a compound expression. A constant that decides the
  // result is returned as it stands, so 2 || f () gives 2 and not 1. !(d < e) is not turned into d
  // >= e, since both comparisons are false when an operand is a NaN.
  static const fold_case cases[] = {
      {"0 && f ()", [] { return andif(I(0), call("f")); }, "0"},
      {"f () && 0", [] { return andif(call("f"), I(0)); }, "(compound f() 0)"},
      {"1 && x", [] { return andif(I(1), vx()); }, "(non_lvalue x)"},
      {"f () && 1 keeps the sequence point", [] { return andif(call("f"), I(1)); },
       "(truth_andif f() 1)"},
      {"f () & 1 as a truth and", [] { return B(TRUTH_AND_EXPR, call("f"), I(1), t_int()); },
       "(non_lvalue f())"},
      {"x || 1", [] { return orif(vx(), I(1)); }, "1"},
      {"f () || 1 keeps the call", [] { return orif(call("f"), I(1)); }, "(compound f() 1)"},
      {"2 || f ()", [] { return orif(I(2), call("f")); }, "2"},
      {"0 || x", [] { return orif(I(0), vx()); }, "(non_lvalue x)"},
      {"x ^^ 0", [] { return B(TRUTH_XOR_EXPR, vx(), I(0), t_int()); }, "(non_lvalue x)"},
      {"1 ^^ (x < y)", [] { return B(TRUTH_XOR_EXPR, I(1), C(LT_EXPR, vx(), vy()), t_int()); },
       "(non_lvalue (ge x y))"},
      {"!(x < y)", [] { return N(TRUTH_NOT_EXPR, C(LT_EXPR, vx(), vy()), t_int()); }, "(ge x y)"},
      {"!(d < e) stays", [] { return N(TRUTH_NOT_EXPR, C(LT_EXPR, vd(), ve()), t_int()); },
       "(truth_not (lt d e))"},
      {"without optimisation no distribution",
       [] { return andif(orif(vx(), vy()), orif(vx(), vz())); },
       "(truth_andif (truth_orif x y) (truth_orif x z))"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldTruth, InvertTruthvalue)
{
  // An equality has an exact inverse even for floating operands, but d < 1.0 does not, so it is
  // wrapped. For an exclusive or, inverting one operand is enough, and here that removes the inner
  // not. A conditional keeps its condition and inverts both arms, so the 0 becomes 1.
  static const fold_case cases[] = {
      {"d < 1.0", [] { return C(LT_EXPR, vd(), R("1.0")); }, "(truth_not (lt d r:1.0))"},
      {"d == 1.0", [] { return C(EQ_EXPR, vd(), R("1.0")); }, "(ne d r:1.0)"},
      {"x & 1", [] { return B(BIT_AND_EXPR, vx(), I(1)); }, "(eq (bit_and x 1) 0)"},
      {"a ^^ !b", [] {
         return B(TRUTH_XOR_EXPR, vx(), N(TRUTH_NOT_EXPR, vy(), t_int()), t_int());
       }, "(truth_xor x y)"},
      {"a && b", [] { return andif(C(LT_EXPR, vx(), vy()), C(EQ_EXPR, vx(), vz())); },
       "(truth_orif (ge x y) (ne x z))"},
      {"c ? a < b : 0", [] { return Q(vz(), C(LT_EXPR, vx(), vy()), I(0)); },
       "(cond z (ge x y) 1)"},
      {"a constant", [] { return I(7); }, "0"},
  };
  // RUN_CASES is not used because it folds each tree, and here the direct result of the inversion
  // is wanted.
  for (const auto &c : cases)
    EXPECT_EQ(show(invert_truthvalue(c.make())), c.expected) << c.what;
  // With this flag NaNs no longer stand in the way and < inverts to >=. TearDown clears the flag.
  flag_unsafe_math_optimizations = 1;
  EXPECT_EQ(show(invert_truthvalue(C(LT_EXPR, vd(), R("1.0")))), "(ge d r:1.0)");
  // x & 2 yields 0 or 2 and so is not a truth value, unlike x & 1 above. The helper ends the
  // process with status 1 instead of returning a tree.
  EXPECT_EXIT(invert_truthvalue(B(BIT_AND_EXPR, vx(), I(2))), testing::ExitedWithCode(1),
              "fold-const:2937");
  tree boolean = make_node(BOOLEAN_TYPE);
  tree b = var("b", boolean);
  EXPECT_EQ(show(invert_truthvalue(b)), "(truth_not b)");
}

TEST_F(FoldTruth, Ranges)
{
  int in;
  tree low, high;
  // make_range returns the tested expression and describes the test as a range: in is 1 when the
  // test holds inside low to high, and a null bound means no limit on that side. The not is
  // absorbed, leaving x with no lower bound and 10 as the upper.
  tree x = make_range(N(TRUTH_NOT_EXPR, C(GT_EXPR, vx(), I(10)), t_int()), &in, &low, &high);
  EXPECT_EQ(x, vx());
  EXPECT_EQ(in, 1);
  EXPECT_EQ(low, nullptr);
  EXPECT_EQ(show(high), "10");
  x = make_range(C(EQ_EXPR, B(PLUS_EXPR, vx(), I(3)), I(7)), &in, &low, &high);
  EXPECT_EQ(x, vx()) << "x + 3 == 7 is x in [4, 4]";
  EXPECT_EQ(in, 1);
  EXPECT_EQ(show(low) + " " + show(high), "4 4");
  // An unsigned value gets an explicit lower bound of 0 instead of a null one, and the strict < 5
  // becomes an inclusive 4.
  x = make_range(C(LT_EXPR, vu(), U(5, 0, t_uint())), &in, &low, &high);
  EXPECT_EQ(in, 1) << "unsigned u < 5 is u in [0, 4]";
  EXPECT_EQ(show(low) + " " + show(high), "u:0 u:4");
  // With no expression left, in alone carries the answer: 1, as 3 > 1 is true.
  EXPECT_EQ(make_range(C(GT_EXPR, I(3), I(1)), &in, &low, &high), nullptr)
      << "a decided test has no expression";
  EXPECT_EQ(in, 1);
}

TEST_F(FoldTruth, MergeRangePair)
{
  int in;
  tree low, high;
  // After the three results come two ranges, each as in, low and high. The return value is 1 if
  // one range can express both tests together: from 2 up and up to 5 give 2 to 5.
  ASSERT_EQ(merge_range_pair(&in, &low, &high, 1, I(2), nullptr, 1, nullptr, I(5)), 1);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(show(low) + " " + show(high), "2 5");
  ASSERT_EQ(merge_range_pair(&in, &low, &high, 0, I(3), I(3), 0, I(4), I(4)), 1)
      << "two exclusions that touch";
  EXPECT_EQ(in, 0);
  EXPECT_EQ(show(low) + " " + show(high), "3 4");
  // Excluding 3 and 5 leaves 4 allowed between them, which no single range can say, so the merge
  // is refused.
  EXPECT_EQ(merge_range_pair(&in, &low, &high, 0, I(3), I(3), 0, I(5), I(5)), 0);
  // An empty intersection is still a success. It is written as "not in" a range without bounds,
  // which nothing satisfies.
  ASSERT_EQ(merge_range_pair(&in, &low, &high, 1, I(6), nullptr, 1, nullptr, I(2)), 1);
  EXPECT_EQ(in, 0) << "no overlap: never true";
  EXPECT_EQ(low, nullptr);
  // The number after each operand says which end a null stands for: 0 for minus infinity, 1 for
  // plus infinity. Comparisons with such an end can be decided, but the sum below has no finite
  // value and gives null.
  EXPECT_EQ(show(range_binop(LT_EXPR, t_int(), nullptr, 0, I(3), 0)), "1")
      << "minus infinity is below everything";
  EXPECT_EQ(show(range_binop(GT_EXPR, t_int(), nullptr, 1, I(3), 0)), "1");
  EXPECT_EQ(range_binop(PLUS_EXPR, nullptr, nullptr, 1, I(3), 0), nullptr);
}

TEST_F(FoldTruth, RangeTestsWhenOptimising)
{
  // This has to be set in the body, because SetUp puts the level back to 0 before each test.
  optimization_level = 1;
  // Subtracting the lower bound and comparing as unsigned makes two tests into one. For 2 to 5 the
  // limit is 5 - 2 = 3: x = 4 gives 2 and passes, while x = 1 wraps to a huge value and fails.
  // With a lower bound of 0 no subtraction is needed. The common operand of (a || b) && (a || c)
  // is taken out, but not when one of the others is a call with side effects.
  static const fold_case cases[] = {
      {"x >= 2 && x <= 5", [] { return andif(C(GE_EXPR, vx(), I(2)), C(LE_EXPR, vx(), I(5))); },
       "(le (nop (minus x 2)) u:3)"},
      {"x < 2 || x > 5", [] { return orif(C(LT_EXPR, vx(), I(2)), C(GT_EXPR, vx(), I(5))); },
       "(gt (nop (minus x 2)) u:3)"},
      {"x == 3 || x == 4", [] { return orif(C(EQ_EXPR, vx(), I(3)), C(EQ_EXPR, vx(), I(4))); },
       "(le (nop (minus x 3)) u:1)"},
      {"x >= 0 && x <= 9", [] { return andif(C(GE_EXPR, vx(), I(0)), C(LE_EXPR, vx(), I(9))); },
       "(le (nop x) u:9)"},
      {"x > 5 && x < 3", [] { return andif(C(GT_EXPR, vx(), I(5)), C(LT_EXPR, vx(), I(3))); },
       "0"},
      {"x != 3 && x != 5 stays with the default branch cost",
       [] { return andif(C(NE_EXPR, vx(), I(3)), C(NE_EXPR, vx(), I(5))); },
       "(truth_andif (ne x 3) (ne x 5))"},
      {"tests of two values are not merged",
       [] { return andif(C(GE_EXPR, vx(), I(2)), C(LE_EXPR, vy(), I(5))); },
       "(truth_andif (ge x 2) (le y 5))"},
      {"(a || b) && (a || c)", [] { return andif(orif(vx(), vy()), orif(vx(), vz())); },
       "(truth_orif x (truth_andif y z))"},
      {"(a || f ()) && (a || c) is not distributed",
       [] { return andif(orif(vx(), call("f")), orif(vx(), vz())); },
       "(truth_andif (truth_orif x f()) (truth_orif x z))"},
  };
  RUN_CASES(cases);
}

TEST_F(FoldTruth, HighBranchCostEvaluatesBothTests)
{
  optimization_level = 1;
  // With dearer branches the second test is evaluated unconditionally and the short-circuit form
  // becomes a plain truth and. The same expression keeps its branch at cost 1 in the test above.
  branch_cost_units = 2;
  EXPECT_EQ(F(andif(C(NE_EXPR, vx(), I(3)), C(NE_EXPR, vx(), I(5)))),
            "(truth_and (ne x 3) (ne x 5))");
  // The public flag sets this variable apart from the cheap locals. Since both tests now run, the
  // save expression lets them share one evaluation of it.
  tree global = var("g");
  global->f.public_flag = 1;
  EXPECT_EQ(F(andif(C(NE_EXPR, global, I(3)), C(NE_EXPR, global, I(5)))),
            "(truth_and (ne (save g) 3) (ne (save g) 5))")
      << "an operand that is not cheap is saved";
  EXPECT_EQ(F(andif(C(EQ_EXPR, vx(), I(1)), C(EQ_EXPR, vy(), I(2)))),
            "(truth_and (eq x 1) (eq y 2))");
  // Evaluating the second comparison when the first is false could raise a trap that the
  // short-circuit form would not, so the form stays.
  EXPECT_EQ(F(andif(C(LT_EXPR, vd(), ve()), C(LT_EXPR, ve(), vd()))),
            "(truth_andif (lt d e) (lt e d))")
      << "floating comparisons may trap";
}

/* A record of two adjacent 3-bit unsigned fields a and b (bits 0-5), a
   one-bit field c (bit 6), a signed 3-bit field n (bits 7-9) and an
   8-bit field w (bits 10-17). */
struct fields {
  tree a, b, c, n, w, rec;
};

// Built on the first call and returned by reference, so every test uses the same field nodes. The
// order of the fields given to make_record fixes their bits: a has mask 7, b 56, c 64, n 896 and w
// 261120. Changing an order or a width changes the numbers expected below.
fields &record(void)
{
  static fields f = [] {
    fields r;
    r.a = make_field("a", t_uint(), 3);
    r.b = make_field("b", t_uint(), 3);
    r.c = make_field("c", t_uint(), 1);
    r.n = make_field("n", t_int(), 3);
    r.w = make_field("w", t_uint(), 8);
    // n is left out so that it stays signed, with the values -4 to 3.
    for (tree x : {r.a, r.b, r.c, r.w})
      x->f.unsigned_flag = 1;
    r.rec = make_record(RECORD_TYPE, {r.a, r.b, r.c, r.n, r.w});
    return r;
  }();
  return f;
}

// A name starting with s gives the first object and any other name the second. Both have the same
// record type, so a given field lies at the same bits in each.
tree obj(const char *name)
{
  static tree s = var("s", record().rec), t = var("t", record().rec);
  return name[0] == 's' ? s : t;
}
// Each call builds a new reference node, so a flag set on one reference does not reach the others.
tree ref(const char *o, tree field)
{
  return build(COMPONENT_REF, field->type, obj(o), field);
}
tree ucst(uint64_t v) { return U(v, 0, t_uint()); }

// SetUp inhibits warnings, so they are enabled just around the fold and inhibited again before
// returning. The fold has to run between the start and the end of the capture for its messages to
// land in err.
std::string folded_with_warnings(tree t, std::string *err)
{
  inhibit_warnings_flag = 0;
  testing::internal::CaptureStderr();
  std::string r = show(fold(t));
  *err = testing::internal::GetCapturedStderr();
  inhibit_warnings_flag = 1;
  return r;
}

TEST_F(FoldBitField, ComparisonsWithConstants)
{
  // A constant outside the field's range decides the test: 9 exceeds 7, and -5 is below -4.
  // Otherwise field and constant are compared in place, the constant shifted to the field's
  // position: 5 << 3 = 40 for b, and for n the three bits of -4 are 100, so 4 << 7 = 512. The unit
  // read must hold the whole field: n crosses bit 8 and needs 16 bits, w crosses bit 16 and needs
  // 32. A one-bit field equal to 1 is tested as non-zero.
  static const struct {
    const char *what;
    tree (*make)();
    const char *expected;
    const char *warning;
  } cases[] = {
      {"s.a == 9 does not fit 3 bits", [] { return C(EQ_EXPR, ref("s", record().a), ucst(9)); },
       "0", "comparison is always 0 due to width of bit-field"},
      {"s.a != 9", [] { return C(NE_EXPR, ref("s", record().a), ucst(9)); }, "1",
       "comparison is always 1 due to width of bit-field"},
      {"s.n == -5 does not fit a signed 3-bit field",
       [] { return C(EQ_EXPR, ref("s", record().n), I(-5)); }, "0",
       "comparison is always 0 due to width of bit-field"},
      {"s.n == -4 fits", [] { return C(EQ_EXPR, ref("s", record().n), I(-4)); },
       "(eq (bit_and (bit_field_ref s u:16 u:0) u:896) u:512)", ""},
      {"s.n == 3 fits", [] { return C(EQ_EXPR, ref("s", record().n), I(3)); },
       "(eq (bit_and (bit_field_ref s u:16 u:0) u:896) u:384)", ""},
      {"s.b == 5 is a masked unit", [] { return C(EQ_EXPR, ref("s", record().b), ucst(5)); },
       "(eq (bit_and (bit_field_ref s u:8 u:0) u:56) u:40)", ""},
      {"s.c == 1 is compared with 0", [] { return C(EQ_EXPR, ref("s", record().c), ucst(1)); },
       "(ne (bit_and (bit_field_ref s u:8 u:0) u:64) u:0)", ""},
      {"a byte-wide field at bit 10 is rewritten in a 32-bit unit",
       [] { return C(EQ_EXPR, ref("s", record().w), ucst(1)); },
       "(eq (bit_and (bit_field_ref s u:32 u:0) u:261120) u:1024)", ""},
      {"a field that fills its whole byte is not rewritten",
       [] {
         // The single field takes up the whole byte, so a mask would remove nothing. The statics
         // keep one record and one object across calls.
         static tree whole = make_field("v", t_uint(), 8);
         static tree rec = make_record(RECORD_TYPE, {whole});
         static tree o = var("o", rec);
         return C(EQ_EXPR, build(COMPONENT_REF, t_uint(), o, whole), ucst(1));
       },
       "(eq (component_ref o v) u:1)", ""},
  };
  for (const auto &c : cases) {
    std::string err;
    EXPECT_EQ(folded_with_warnings(c.make(), &err), c.expected) << c.what;
    // An expected warning need only occur somewhere in the output, but an empty one demands that
    // nothing at all was written, so a stray warning fails the case.
    if (c.warning[0])
      EXPECT_NE(err.find(c.warning), std::string::npos) << c.what << ": " << err;
    else
      EXPECT_EQ(err, "") << c.what;
  }
}

TEST_F(FoldBitField, FieldAgainstField)
{
  optimization_level = 1;
  // Both fields lie at the same bits, so one mask serves both sides and no shift is needed. Fields
  // a and b have masks 7 and 56 and do not line up, so that comparison is kept.
  EXPECT_EQ(F(C(EQ_EXPR, ref("s", record().b), ref("t", record().b))),
            "(eq (bit_and (bit_field_ref s u:8 u:0) u:56) (bit_and (bit_field_ref t u:8 u:0) u:56))");
  EXPECT_EQ(F(C(EQ_EXPR, ref("s", record().a), ref("t", record().b))),
            "(eq (component_ref s a) (component_ref t b))")
      << "different positions";
}

TEST_F(FoldBitField, MergedTests)
{
  optimization_level = 1;
  // Two tests within one unit join their masks and their shifted constants: for a == 1 and b == 2
  // the mask is 7 | 56 = 63 and the value 1 + (2 << 3) = 17. The || of != tests is the negated
  // form and uses the same numbers. A signed field adds just its own bits: n != -1 with w != 2
  // gives (7 << 7) + (2 << 10) = 2944.
  static const struct {
    const char *what;
    tree (*make)();
    const char *expected;
    const char *warning;
  } cases[] = {
      {"s.a == 1 && s.b == 2",
       [] { return andif(C(EQ_EXPR, ref("s", record().a), ucst(1)), C(EQ_EXPR, ref("s", record().b), ucst(2))); },
       "(eq (bit_and (bit_field_ref s u:8 u:0) u:63) u:17)", ""},
      {"s.a != 1 || s.b != 2",
       [] { return orif(C(NE_EXPR, ref("s", record().a), ucst(1)), C(NE_EXPR, ref("s", record().b), ucst(2))); },
       "(ne (bit_and (bit_field_ref s u:8 u:0) u:63) u:17)", ""},
      {"(s.a & 1) == 1 && (s.a & 3) == 2",
       [] {
         // Both halves test the same bits, so they can contradict each other: bit 0 must be 1 for
         // the first and 0 for the second, as 2 is binary 10.
         tree a = ref("s", record().a);
         return andif(C(EQ_EXPR, B(BIT_AND_EXPR, a, ucst(1)), ucst(1)),
                      C(EQ_EXPR, B(BIT_AND_EXPR, a, ucst(3)), ucst(2)));
       },
       "0", "`and' of mutually exclusive equal-tests is always 0"},
      {"(s.a & 1) != 1 || (s.a & 3) != 2",
       [] {
         // Bit 0 cannot satisfy both constants, so at least one of the != tests holds whatever the
         // field contains.
         tree a = ref("s", record().a);
         return orif(C(NE_EXPR, B(BIT_AND_EXPR, a, ucst(1)), ucst(1)),
                     C(NE_EXPR, B(BIT_AND_EXPR, a, ucst(3)), ucst(2)));
       },
       "1", "`or' of unmatched not-equal tests is always 1"},
      {"(s.a & 4) != 0 && s.b == 3",
       [] {
         // A single-bit test for non-zero is the same as equality with that bit, so it can join an
         // equality: mask 4 | 56 = 60 and value 4 + (3 << 3) = 28.
         return andif(C(NE_EXPR, B(BIT_AND_EXPR, ref("s", record().a), ucst(4)), ucst(0)),
                      C(EQ_EXPR, ref("s", record().b), ucst(3)));
       },
       "(eq (bit_and (bit_field_ref s u:8 u:0) u:60) u:28)", ""},
      {"s.a == 9 && s.b == 1 cannot hold",
       [] { return andif(C(EQ_EXPR, ref("s", record().a), ucst(9)), C(EQ_EXPR, ref("s", record().b), ucst(1))); },
       "0", "comparison is always 0"},
      {"s.a == t.a && s.b == t.b",
       [] {
         return andif(C(EQ_EXPR, ref("s", record().a), ref("t", record().a)),
                      C(EQ_EXPR, ref("s", record().b), ref("t", record().b)));
       },
       "(eq (bit_and (bit_field_ref s u:8 u:0) u:63) (bit_and (bit_field_ref t u:8 u:0) u:63))", ""},
      {"s.n == 1 && s.w == 2: the signed field's mask covers its own bits only",
       [] { return andif(C(EQ_EXPR, ref("s", record().n), I(1)), C(EQ_EXPR, ref("s", record().w), ucst(2))); },
       "(eq (bit_and (bit_field_ref s u:32 u:0) u:262016) u:2176)", ""},
      {"s.n != -1 || s.w != 2: -1 is the field's three bits",
       [] { return orif(C(NE_EXPR, ref("s", record().n), I(-1)), C(NE_EXPR, ref("s", record().w), ucst(2))); },
       "(ne (bit_and (bit_field_ref s u:32 u:0) u:262016) u:2944)", ""},
      {"s.n == t.n && s.w == t.w: the signed field's mask covers its own bits only",
       [] {
         // Mask 896 | 261120 = 262016 applies to both objects. A mask sign-extended from n would
         // reach past bit 17 and compare bits that belong to neither field.
         return andif(C(EQ_EXPR, ref("s", record().n), ref("t", record().n)),
                      C(EQ_EXPR, ref("s", record().w), ref("t", record().w)));
       },
       "(eq (bit_and (bit_field_ref s u:32 u:0) u:262016) (bit_and (bit_field_ref t u:32 u:0) u:262016))", ""},
      {"tests with side effects are not merged",
       [] { return andif(C(EQ_EXPR, ref("s", record().a), call("f", t_uint())), C(EQ_EXPR, ref("s", record().b), ucst(1))); },
       "(truth_andif (eq (component_ref s a) f()) (eq (component_ref s b) u:1))", ""},
  };
  for (const auto &c : cases) {
    std::string err;
    EXPECT_EQ(folded_with_warnings(c.make(), &err), c.expected) << c.what;
    if (c.warning[0])
      EXPECT_NE(err.find(c.warning), std::string::npos) << c.what << ": " << err;
    else
      EXPECT_EQ(err, "") << c.what;
  }
}

TEST_F(FoldBitField, VolatileFieldsAreNotMerged)
{
  optimization_level = 1;
  tree a = ref("s", record().a), b = ref("s", record().b);
  // The flag is on the reference to a alone, and one volatile side is enough to stop the merge,
  // which would replace two separate reads by one.
  a->f.volatile_flag = 1;
  tree r = fold(andif(C(EQ_EXPR, a, ucst(1)), C(EQ_EXPR, b, ucst(2))));
  // Only the top code is checked, since each comparison below it may still be rewritten by itself.
  EXPECT_EQ(r->code, TRUTH_ANDIF_EXPR);
}

TEST_F(FoldBitField, Helpers)
{
  // 63 is exactly six low one bits, so the refusal comes from the unsigned type and not from the
  // value.
  tree m = U(63, 0, t_uchar());
  EXPECT_EQ(low_bits_mask_p(m, 6), 0) << "an unsigned mask never passes";
  // The arguments after the constant are the field's width, whether it is unsigned, and an
  // optional mask, absent here.
  tree c = U(6, 0, t_uchar());
  EXPECT_EQ(show(extend_field_constant(c, 3, 1, nullptr)), "u:6") << "unsigned: unchanged";
  tree neg = U((uint64_t) -2, 0, t_uint());
  EXPECT_EQ(show(extend_field_constant(neg, 3, 0, nullptr)), "u:6")
      << "a sign-extended -2 becomes the field's bits 110";
  // The arguments give a size of 8 bits at position 16, and the printed operands follow in that
  // order. The type of the position is checked separately because the printed form shows no more
  // than that it is unsigned.
  tree r = build_bit_field_reference(vx(), t_uint(), 8, 16, 1);
  EXPECT_EQ(show(r), "(bit_field_ref x u:8 u:16)");
  EXPECT_TRUE(r->f.unsigned_flag);
  EXPECT_EQ(tree_operand(r, 2)->type, size_type_table[BITSIZETYPE]);
}

}  // namespace
