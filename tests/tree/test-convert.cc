/* Tests of the conversion trees into pointer, real, integer, complex and
   vector types: the narrowing pushed through arithmetic, the in-place
   retyping of comparisons and truth operations, and every error. */
#include "tests/tree/test-fold-helpers.h"

using namespace fold_test;

namespace {

// Builds small expressions, converts them and compares the printed form of the resulting tree with
// the expected text; pointer and type checks are added where a node must be reused or retyped in
// place. Tables hold functions that build the trees, so a tree is made only when its row is run.
// Integer constants are also converted by a direct route, whose result must agree with converting
// and folding. The conversions read the global flag_float_store, which the fixture clears after
// each test.
struct Convert : FoldTest {
  void TearDown() override
  {
    // IntoReal sets this global flag. Were it left at 1, a later test in the same process would
    // see (convert d) in place of (nop d). TearDown runs even when an assertion has ended the test
    // early.
    flag_float_store = 0;
    FoldTest::TearDown();
  }
};

tree ptr_int() { return pointer_type_to(t_int()); }
tree complex_double() { return sn(SN_COMPLEX_DOUBLE); }
// The record type and its variable are made once, on the first call, and then reused; the type has
// to come first because the variable is declared with it.
tree record_value()
{
  static tree rec = make_record(RECORD_TYPE, {make_field("m", t_int())});
  static tree v = var("st", rec);
  return v;
}

TEST_F(Convert, IntoPointer)
{
  tree z = convert_into_pointer(ptr_int(), I(0));
  EXPECT_EQ(show(z), "0");
  EXPECT_EQ(z->type, ptr_int());
  EXPECT_EQ(show(convert_into_pointer(ptr_int(), vc())), "(convert (nop c))")
      << "a char is first widened to the 64-bit signed type";
  // An int already has the width of a pointer here, so a single conversion is enough, while a char
  // needs the widening step first.
  EXPECT_EQ(show(convert_into_pointer(ptr_int(), vx())), "(convert x)");
  tree q = var("q", pointer_type_to(t_char()));
  EXPECT_EQ(show(convert_into_pointer(ptr_int(), q)), "(nop q)");
}

TEST_F(Convert, IntoReal)
{
  EXPECT_EQ(show(convert_into_real(t_double(), vx())), "(float x)");
  EXPECT_EQ(show(convert_into_real(t_float(), vd())), "(nop d)");
  // With the flag set, narrowing double to float must be a CONVERT_EXPR, a real conversion, and no
  // longer a NOP_EXPR.
  flag_float_store = 1;
  EXPECT_EQ(show(convert_into_real(t_float(), vd())), "(convert d)");
  tree z = var("zc", complex_double());
  // A complex value converts to real by its real part; the imaginary part is dropped.
  EXPECT_EQ(show(convert_into_real(t_double(), z)), "(realpart zc)");
  EXPECT_EQ(show(convert_to_type(t_double(), I(3))), "r:3.0") << "a folded constant";
}

TEST_F(Convert, IntoInteger)
{
  tree c2 = var("c2", t_schar());
  // Both operands are widened chars, and the low 8 bits of a sum depend only on the low 8 bits of
  // its operands. The addition can therefore be done in 8 bits and both widenings disappear.
  tree sum = B(PLUS_EXPR, N(NOP_EXPR, vc(), t_long()), N(NOP_EXPR, c2, t_long()));
  tree r = convert_into_integer(t_schar(), sum);
  EXPECT_EQ(show(r), "(plus c c2)") << "computed in the signed 8-bit type";
  EXPECT_EQ(r->type, t_schar());
  tree cmp = C(LT_EXPR, vx(), vy());
  // The same node comes back with its type changed, so a caller that still holds cmp sees the new
  // type as well.
  EXPECT_EQ(convert_into_integer(t_char(), cmp), cmp);
  EXPECT_EQ(cmp->type, t_char()) << "a comparison is retyped in place";
  // The retyping of a truth operation goes down into its operands: the inner comparison gets the
  // char type too.
  tree both = B(TRUTH_ANDIF_EXPR, C(LT_EXPR, vx(), vy()), vz(), t_int());
  EXPECT_EQ(convert_into_integer(t_char(), both), both);
  EXPECT_EQ(both->type, t_char());
  EXPECT_EQ(tree_operand(both, 0)->type, t_char());
  // Narrowing is allowed where the low bits of the result need no higher input bits. x << 3 in 8
  // bits uses just the low 5 bits of x, but x >> 3 brings bits 8 to 10 down into the result, so
  // the shift stays in the wide type.
  static const fold_case cases[] = {
      {"x >> 3 is not narrowed through",
       [] { return convert_into_integer(t_schar(), B(RSHIFT_EXPR, vx(), I(3))); },
       "(nop (rshift x 3))"},
      {"x >> 0 is", [] { return convert_into_integer(t_schar(), B(RSHIFT_EXPR, vx(), I(0))); },
       "(non_lvalue (nop x))"},
      {"a 128-bit value shifted by 70 has no low 64 bits",
       [] {
         // A left shift by 70 leaves the low 70 bits zero, so the 64 bits kept by the conversion
         // are 0 and v is not needed.
         tree v = var("v", sn(SN_UINTTI));
         return convert_into_integer(t_uint(), B(LSHIFT_EXPR, v, I(70)));
       },
       "(nop 0)"},
      {"with side effects the shift stays for them",
       [] {
         // The value is 0 here too, but f() must still be called, so the shift stays as the first
         // operand of a COMPOUND_EXPR whose value is 0.
         return convert_into_integer(t_uint(), B(LSHIFT_EXPR, call("f", sn(SN_UINTTI)), I(70)));
       },
       "(compound (lshift f() 70) (nop 0))"},
      {"a shift by 3 is narrowed in unsigned",
       [] { return convert_into_integer(t_uchar(), B(LSHIFT_EXPR, vx(), I(3))); },
       "(lshift (nop x) u:3)"},
      {"-x narrows", [] { return convert_into_integer(t_schar(), N(NEGATE_EXPR, vx())); },
       "(negate (nop x))"},
      {"a product of wider values stays",
       [] { return convert_into_integer(t_schar(), B(MULT_EXPR, vx(), vy())); },
       "(nop (mult x y))"},
      {"a product of chars narrows",
       [] {
         // Both factors are chars beneath their conversions, so the product is formed on c itself;
         // the row above, with plain int factors, keeps the wide product.
         return convert_into_integer(
             t_schar(), B(MULT_EXPR, N(NOP_EXPR, vc(), t_int()), N(NOP_EXPR, vc(), t_int())));
       },
       "(mult c c)"},
      {"a conditional narrows its arms",
       [] { return convert_into_integer(t_schar(), Q(vz(), vx(), vy())); },
       "(cond z (nop x) (nop y))"},
      {"(char) (int) c", [] { return convert_into_integer(t_schar(), N(NOP_EXPR, vc(), t_int())); },
       "c"},
      {"a double truncates", [] { return convert_into_integer(t_int(), vd()); }, "(fix_trunc d)"},
      {"a pointer goes through the word type",
       [] { return convert_into_integer(t_schar(), var("p", ptr_int())); }, "(nop (convert p))"},
      {"widening", [] { return convert_into_integer(t_long(), vc()); }, "(nop c)"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(show(c.make()), c.expected) << c.what;
}

/* An integer constant converted into an integer type is made without the
   NOP_EXPR that folding would turn into it: the same value, type and
   overflow flags; the other conversions answer null and take the general
   way. */
TEST_F(Convert, IntegerConstantWithoutTheNop)
{
  struct row {
    const char *what;
    tree type, value;
  };
  // The rows cover results that keep their value and results that change: 300 in 8 signed bits is
  // 0x12c cut to 0x2c, or 44, and 200 becomes -56.
  const row rows[] = {
      {"widened", t_long(), I(-5)},
      {"sign changed", t_uint(), I(-1)},
      {"narrowed, overflowing", t_schar(), I(300)},
      {"unsigned char into signed char", t_schar(), I(200, t_uchar())},
      {"a small size", size_type_table[SIZETYPE], I(12)},
      {"a size past the cached ones", size_type_table[SIZETYPE], I(20000)},
      {"a 128-bit value truncated", t_uint(), U(5, 1, sn(SN_UINTTI))},
      {"a char into int", t_int(), I('a', t_char())},
  };
  for (const row &r : rows) {
    tree direct = fold_integer_constant_into_integer(r.type, r.value);
    // The assertion ends the test here on null, since the lines below read the node's fields; the
    // check of the code serves the same purpose for the general result.
    ASSERT_NE(direct, nullptr) << r.what;
    tree general = fold(convert_into_integer(r.type, r.value));
    ASSERT_EQ(general->code, INTEGER_CST) << r.what;
    EXPECT_EQ(direct->type, general->type) << r.what;
    EXPECT_EQ(int_cst_low(direct), int_cst_low(general)) << r.what;
    EXPECT_EQ(int_cst_high(direct), int_cst_high(general)) << r.what;
    EXPECT_EQ(tree_overflow(direct), tree_overflow(general)) << r.what;
    EXPECT_EQ(tree_constant_overflow(direct), tree_constant_overflow(general)) << r.what;
    EXPECT_EQ(direct->f.constant_flag, general->f.constant_flag) << r.what;
    EXPECT_EQ(show(convert_to_type(r.type, r.value)), show(general)) << r.what;
  }
  // The loop shows only that the two routes agree; this line makes sure that the overflow of 300
  // is really flagged.
  EXPECT_TRUE(tree_overflow(fold_integer_constant_into_integer(t_schar(), I(300))));
  EXPECT_EQ(fold_integer_constant_into_integer(ptr_int(), I(4)), nullptr) << "a pointer type";
  // The direct route also refuses a constant whose own type is a pointer, even though it is an
  // integer node and the target is an integer type.
  EXPECT_EQ(fold_integer_constant_into_integer(t_long(), U(8, 0, ptr_int())), nullptr)
      << "a pointer constant";
  EXPECT_EQ(fold_integer_constant_into_integer(t_double(), I(1)), nullptr) << "a real type";
  EXPECT_EQ(fold_integer_constant_into_integer(t_long(), vx()), nullptr) << "not a constant";
}

TEST_F(Convert, IntoComplexAndVector)
{
  EXPECT_EQ(show(convert_into_complex(complex_double(), vd())), "(complex d r:0.0)");
  EXPECT_EQ(show(convert_into_complex(complex_double(), vx())), "(complex (float x) r:0.0)");
  tree z = var("zc", complex_double());
  // A value that already has the wanted complex type is returned as the same node.
  EXPECT_EQ(convert_into_complex(complex_double(), z), z);
  tree zf = var("zf", sn(SN_COMPLEX_FLOAT));
  // The value is needed twice, for the real and for the imaginary part, so it is wrapped in a
  // SAVE_EXPR to be evaluated once.
  EXPECT_EQ(show(convert_into_complex(complex_double(), zf)),
            "(complex (nop (realpart (save zf))) (nop (imagpart (save zf))))");
  tree v2 = sn(SN_V2SI);
  // Between vectors and integers the bits are only reinterpreted, so the sizes must match: two
  // 32-bit elements fill the 64 bits of int, while four do not and give an error below.
  EXPECT_EQ(show(convert_into_vector(v2, vx())), "(nop x)");
  EXPECT_EQ(show(convert_into_integer(t_int(), var("vv", v2))), "(nop vv)");
}

TEST_F(Convert, Errors)
{
  static const struct {
    // A function pointer delays the conversion until it runs inside the child process; done while
    // the table is built, the first error would end the whole test program.
    tree (*convert)();
    const char *message;
  } cases[] = {
      {[] { return convert_into_pointer(ptr_int(), vd()); }, "cannot convert to a pointer type"},
      {[] { return convert_into_real(t_double(), var("p", ptr_int())); },
       "pointer value used where a floating point value was expected"},
      {[] { return convert_into_real(t_double(), record_value()); },
       "aggregate value used where a float was expected"},
      {[] { return convert_into_integer(make_node(INTEGER_TYPE), vx()); },
       "conversion to incomplete type"},
      {[] { return convert_into_integer(t_int(), record_value()); },
       "aggregate value used where an integer was expected"},
      {[] { return convert_into_integer(t_int(), var("vq", sn(SN_V4SI))); },
       "can't convert between vector values of different size"},
      {[] { return convert_into_complex(complex_double(), var("p", ptr_int())); },
       "pointer value used where a complex was expected"},
      {[] { return convert_into_complex(complex_double(), record_value()); },
       "aggregate value used where a complex was expected"},
      {[] { return convert_into_vector(sn(SN_V2SI), vd()); }, "can't convert value to a vector"},
      {[] { return convert_into_vector(sn(SN_V4SI), vx()); },
       "can't convert between vector values of different size"},
  };
  // The message is matched as a regular expression anywhere in the child's standard error, so
  // special characters in a new message would need escaping.
  for (const auto &c : cases)
    EXPECT_EXIT(c.convert(), testing::ExitedWithCode(1), c.message) << c.message;
}

}  // namespace
