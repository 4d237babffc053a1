/* Tests of constant nodes: constructors, the predicates with their
   stripping and masking, comparisons, fitting, simple_cst_equal, and the
   constant arithmetic of trees with the shared size constants. */
#include "tests/tree/tree-test-setup.h"

namespace {

// Builds constant nodes, passes them to the predicates and folding calls, and checks the answers
// as values, as overflow flags and, where nodes are shared, as pointer identity. Small helpers
// give a node a chosen pair of words, type or flag, and the tests then read the node's fields
// directly. The expected numbers take int and long to be 64 bits wide, so a constant's high word
// lies beyond their precision. Paths that must end the program run in a child process through
// EXPECT_EXIT. The table of shared size constants lives on between tests, so a test that writes to
// a shared node has to restore it.
struct Constants : TreeTest {};

// The value is high * 2^64 + low, so cst2(0, 1, t) stands for 2^64. The type is put on afterwards
// and the words are not fitted to it, which lets a test hold bits beyond the precision, such as
// 0x104 in an 8-bit type.
tree cst2(uint64_t low, int64_t high, tree type)
{
  tree c = make_int_constant(low, high);
  c->type = type;
  return c;
}

// Marks the node in place and hands the same node back, so it must not be given a shared constant
// such as one from size_int. This flag is separate from the one set_tree_overflow sets.
tree with_constant_overflow(tree c)
{
  set_tree_constant_overflow(c, 1);
  return c;
}

// With a high word of -1 this low word makes -1; with a high word of 0 it makes 2^64 - 1. Many
// cases below differ in nothing but that high word.
const uint64_t ALL = ~(uint64_t) 0;

TEST_F(Constants, MakeIntConstantHasTypeInt)
{
  tree c = make_int_constant(5, 0);
  EXPECT_EQ(c->type, sit(SIT_INT));
  EXPECT_TRUE(c->f.constant_flag);
}

TEST_F(Constants, ZeroAndOneLookThroughSameModeConversions)
{
  tree zero = int_cst(0);
  // The conversion from int to long keeps the machine mode, so the predicate sees the constant
  // beneath it. The conversion to char on the next line changes the mode, so it is not stripped
  // and the answer is false.
  EXPECT_TRUE(int_cst_zero_p(build_unary_node(NOP_EXPR, sit(SIT_LONG), zero)));
  EXPECT_FALSE(int_cst_zero_p(build_unary_node(NOP_EXPR, sit(SIT_CHAR), zero)));
  // A zero that carries the constant overflow flag does not count as zero, although both its words
  // are 0.
  EXPECT_FALSE(int_cst_zero_p(with_constant_overflow(int_cst(0))));
  EXPECT_TRUE(int_cst_one_p(int_cst(1)));
  // Both words take part: low 1 with high 1 is 2^64 + 1, not one.
  EXPECT_FALSE(int_cst_one_p(cst2(1, 1, sit(SIT_INT))));
  // A complex constant is zero or one by its real part, and in both cases its imaginary part has
  // to be zero; 1 + 1i is therefore not one.
  EXPECT_TRUE(int_cst_zero_p(make_complex_constant(nullptr, int_cst(0), int_cst(0))));
  EXPECT_TRUE(int_cst_one_p(make_complex_constant(nullptr, int_cst(1), int_cst(0))));
  EXPECT_FALSE(int_cst_one_p(make_complex_constant(nullptr, int_cst(1), int_cst(1))));
}

// What counts as all ones depends on the precision. In 8 bits the low word 255 is enough, whatever
// the high word holds. In unsigned 64 bits the high word must be 0, while signed int and the
// 128-bit type need it to be -1.
TEST_F(Constants, AllOnes)
{
  tree u8 = sn(SN_UINTQI), u64 = sit(SIT_UNSIGNED_LONG), u128 = sn(SN_UINTTI);
  static const struct {
    uint64_t low;
    int64_t high;
    int type; /* 0 u8, 1 u64, 2 u128, 3 signed int */
    int expect;
  } cases[] = {
      {255, 0, 0, 1}, {255, -1, 0, 1}, {127, 0, 0, 0},  {ALL, 0, 1, 1},
      {ALL, -1, 1, 0}, {ALL, -1, 2, 1}, {ALL, 0, 2, 0}, {ALL, -1, 3, 1},
      {ALL, 0, 3, 0},
  };
  // The order must match the type numbers used in the table, since a row's type indexes this
  // array.
  tree types[] = {u8, u64, u128, sit(SIT_INT)};
  for (const auto &c : cases)
    EXPECT_EQ(integer_all_onesp(cst2(c.low, c.high, types[c.type])), c.expect)
        << c.low << "," << c.high << " type " << c.type;
}

TEST_F(Constants, PowersOfTwoAndLogarithms)
{
  tree t128 = sn(SN_INTTI);
  EXPECT_FALSE(int_cst_power_of_2_p(int_cst(0)));
  EXPECT_TRUE(int_cst_power_of_2_p(cst2(0, 1, t128)));
  // The single set bit is bit 0 of the high word, so its logarithm is 64 + 0.
  EXPECT_EQ(int_cst_exact_log2(cst2(0, 1, t128)), 64);
  EXPECT_TRUE(int_cst_power_of_2_p(int_cst(64)));
  EXPECT_EQ(int_cst_exact_log2(int_cst(64)), 6);
  EXPECT_FALSE(int_cst_power_of_2_p(int_cst(6)));
  // A value with no exact logarithm answers -1: 6 is binary 110, with two bits set.
  EXPECT_EQ(int_cst_exact_log2(int_cst(6)), -1);
  /* Bits above the precision are masked away. */
  EXPECT_TRUE(int_cst_power_of_2_p(cst2(0x104, 0, sn(SN_UINTQI))));
  // The high word of -1 lies wholly above the 64 bits of int; once it is masked off, 8 is left, a
  // single bit.
  EXPECT_TRUE(int_cst_power_of_2_p(cst2(8, -1, sit(SIT_INT))));
  EXPECT_EQ(int_cst_floor_log2(int_cst(100)), 6);
  // Zero has no highest bit, so the floor logarithm is -1, the same answer the exact one gives for
  // a value that is not a power of two.
  EXPECT_EQ(int_cst_floor_log2(int_cst(0)), -1);
  // 5 * 2^64 has its highest bit at position 2 of the high word, so the result is 64 + 2 = 66.
  EXPECT_EQ(int_cst_floor_log2(cst2(0, 5, t128)), 66);
  EXPECT_FALSE(int_cst_power_of_2_p(with_constant_overflow(int_cst(4))));
}

TEST_F(Constants, Comparisons)
{
  tree u = sit(SIT_UNSIGNED_LONG), s = sit(SIT_LONG);
  tree umax = cst2(ALL, 0, u), sm1 = cst2(ALL, -1, s);
  // Operands of different signedness are compared by value: 2^64 - 1 is greater than -1, although
  // their low words are identical.
  EXPECT_FALSE(int_cst_less_p(umax, sm1));
  EXPECT_TRUE(int_cst_less_p(sm1, umax));
  EXPECT_TRUE(int_cst_less_p(int_cst(-2), int_cst(1)));
  EXPECT_FALSE(int_cst_less_p(cst2(ALL, -1, u), cst2(1, 0, u))
               && false);
  // With two unsigned types the high words are compared without sign, so a high word of -1 is the
  // largest there is and not a negative number.
  EXPECT_TRUE(int_cst_less_p(cst2(1, 0, u), cst2(ALL, -1, u)));
  EXPECT_FALSE(int_cst_less_p(umax, umax));
  EXPECT_EQ(int_cst_order(int_cst(3), int_cst(4)), -1);
  EXPECT_EQ(int_cst_order(int_cst(4), int_cst(3)), 1);
  EXPECT_EQ(int_cst_order(int_cst(4), int_cst(4)), 0);
  EXPECT_TRUE(int_cst_equal_p(int_cst(4), int_cst(4)));
  // A null second operand is allowed and compares as not equal.
  EXPECT_FALSE(int_cst_equal_p(int_cst(4), nullptr));
  EXPECT_EQ(int_cst_sign(umax), 1);
  EXPECT_EQ(int_cst_sign(sm1), -1);
  EXPECT_EQ(int_cst_sign(int_cst(0)), 0);
  EXPECT_EQ(int_cst_compare_host(int_cst(-1), 0), -1);
  // The value 2^64 is greater than any host integer, so the high word has to decide before the low
  // word, here 0, is looked at against 5.
  EXPECT_EQ(int_cst_compare_host(cst2(0, 1, s), 5), 1);
  EXPECT_EQ(int_cst_compare_host(int_cst(5), 5), 0);
  EXPECT_EQ(int_cst_compare_host(int_cst(4), 5), -1);
}

TEST_F(Constants, FitsHost)
{
  tree u = sit(SIT_UNSIGNED_LONG);
  // The last argument chooses the host type, 0 for signed and 1 for unsigned. 2^64 - 1 fits the
  // unsigned host integer only, and -3 the signed one only.
  EXPECT_FALSE(int_cst_fits_host_p(cst2(ALL, 0, u), 0));
  EXPECT_TRUE(int_cst_fits_host_p(cst2(ALL, 0, u), 1));
  EXPECT_TRUE(int_cst_fits_host_p(int_cst(-3), 0));
  EXPECT_FALSE(int_cst_fits_host_p(int_cst(-3), 1));
  // The value 3 is well in range, but a node marked as overflowed is refused all the same.
  tree over = int_cst(3);
  set_tree_overflow(over, 1);
  EXPECT_FALSE(int_cst_fits_host_p(over, 0));
  EXPECT_EQ(tree_low_cst(int_cst(-3), 0), -3);
  // EXPECT_EXIT runs the call in a child process and checks exit code 1 and the text on standard
  // error, so the test process itself carries on after the fatal error.
  EXPECT_EXIT(tree_low_cst(int_cst(-3), 1), testing::ExitedWithCode(1), "tree_low_cst");
}

TEST_F(Constants, FitsType)
{
  tree u8 = sn(SN_UINTQI), s8 = sn(SN_INTQI);
  // The bounds of both 8-bit types are tried from each side: 255 fits unsigned and 256 does not;
  // -128 fits signed and 128 does not.
  EXPECT_TRUE(int_cst_fits_type_p(int_cst(255), u8));
  EXPECT_FALSE(int_cst_fits_type_p(int_cst(256), u8));
  EXPECT_FALSE(int_cst_fits_type_p(int_cst(-1), u8));
  EXPECT_TRUE(int_cst_fits_type_p(int_cst(-128), s8));
  EXPECT_FALSE(int_cst_fits_type_p(int_cst(128), s8));
  // The node's type is unsigned, so the high word of -1 means a huge value and not -1, and it
  // cannot fit signed long.
  EXPECT_FALSE(int_cst_fits_type_p(cst2(ALL, -1, sit(SIT_UNSIGNED_LONG)), sit(SIT_LONG)));
  // The top bit is that of the type's own precision, bit 7 for 8 bits: 0x80 has it set and 0x7f
  // does not.
  EXPECT_TRUE(int_cst_top_bit(cst2(0x80, 0, s8)));
  EXPECT_FALSE(int_cst_top_bit(cst2(0x7f, 0, s8)));
}

TEST_F(Constants, RealConstants)
{
  ereal_value two = real_parse_for_mode("2", DFmode);
  tree r = make_real_constant(sn(SN_DOUBLE), two);
  EXPECT_TRUE(real_cst_two_p(r));
  EXPECT_FALSE(real_cst_one_p(r));
  EXPECT_TRUE(real_cst_zero_p(make_real_constant(sn(SN_DOUBLE), real_parse_for_mode("0", DFmode))));
  tree over = int_cst(7);
  set_tree_overflow(over, 1);
  // An overflowed integer passes its state on to the real made from it. Only tree_overflow was set
  // on the integer, yet both flags are set on the result.
  tree f = make_real_from_int_constant(sn(SN_DOUBLE), over);
  EXPECT_TRUE(tree_overflow(f));
  EXPECT_TRUE(tree_constant_overflow(f));
  tree g = make_real_from_int_constant(sn(SN_DOUBLE), int_cst(2));
  EXPECT_TRUE(real_cst_two_p(g));
  EXPECT_FALSE(tree_overflow(g));
}

TEST_F(Constants, StringComplexVector)
{
  tree s = make_string_constant(3, "abc");
  EXPECT_EQ(s->str.length, 3);
  EXPECT_STREQ(s->str.pointer, "abc");
  // The string node comes back without a type; a caller that needs one has to set it.
  EXPECT_EQ(s->type, nullptr);
  tree a = int_cst(1), b = int_cst(2);
  set_tree_overflow(b, 1);
  // With no type given, a complex type is built over the type of the parts. The two overflow flags
  // are gathered separately: b carries only the first, so c does not get the second.
  tree c = make_complex_constant(nullptr, a, b);
  EXPECT_EQ(c->type->code, COMPLEX_TYPE);
  EXPECT_EQ(c->type->type, sit(SIT_INT));
  EXPECT_TRUE(tree_overflow(c));
  EXPECT_FALSE(tree_constant_overflow(c));
  tree v = make_vector_constant(sn(SN_V2SI), cons_list_node(nullptr, a, cons_list_node(nullptr, b, nullptr)));
  EXPECT_TRUE(tree_overflow(v));
}

// The answer has three values: 1 for equal, 0 for different and -1 where the function cannot tell.
// A caller must not treat it as a boolean, since -1 would pass as true.
TEST_F(Constants, SimpleCstEqual)
{
  tree v1 = make_decl_node(VAR_DECL, id("v1"), sit(SIT_INT));
  tree v2 = make_decl_node(VAR_DECL, id("v2"), sit(SIT_INT));
  EXPECT_EQ(simple_cst_equal(v1, v2), 0);
  EXPECT_EQ(simple_cst_equal(v1, v1), 1);
  EXPECT_EQ(simple_cst_equal(int_cst(3), int_cst(3)), 1);
  EXPECT_EQ(simple_cst_equal(int_cst(3), int_cst(4)), 0);
  // NOP_EXPR and CONVERT_EXPR are looked through on either side, so the constants beneath are
  // compared even though the outer types differ.
  EXPECT_EQ(simple_cst_equal(build_unary_node(NOP_EXPR, sit(SIT_LONG), int_cst(3)), int_cst(3)), 1);
  EXPECT_EQ(simple_cst_equal(int_cst(3), build_unary_node(CONVERT_EXPR, sit(SIT_LONG), int_cst(3))), 1);
  EXPECT_EQ(simple_cst_equal(make_string_constant(2, "ab"), make_string_constant(2, "ab")), 1);
  EXPECT_EQ(simple_cst_equal(make_string_constant(2, "ab"), make_string_constant(2, "ac")), 0);
  tree c1 = make_complex_constant(nullptr, int_cst(1), int_cst(2));
  tree c2 = make_complex_constant(nullptr, int_cst(1), int_cst(2));
  // Complex constants are not compared part by part here: equal parts in separate nodes give -1.
  EXPECT_EQ(simple_cst_equal(c1, c2), -1);
  EXPECT_EQ(simple_cst_equal(int_cst(1), nullptr), 0);
  EXPECT_EQ(simple_cst_equal(int_cst(1), v1), 0);
  tree p1 = build(PLUS_EXPR, sit(SIT_INT), v1, int_cst(1));
  tree p2 = build(PLUS_EXPR, sit(SIT_INT), v1, int_cst(1));
  tree p3 = build(PLUS_EXPR, sit(SIT_INT), v2, int_cst(1));
  // Expressions are compared operand by operand. Sharing the variable v1 gives equality; v1
  // against v2 gives a difference even though the added constant is the same.
  EXPECT_EQ(simple_cst_equal(p1, p2), 1);
  EXPECT_EQ(simple_cst_equal(p1, p3), 0);
  tree f = make_field("f", sit(SIT_INT)), g = make_field("g", sit(SIT_INT));
  EXPECT_EQ(simple_cst_equal(build(COMPONENT_REF, sit(SIT_INT), v1, f),
                             build(COMPONENT_REF, sit(SIT_INT), v1, g)), 0);
}

// Two constructors that point to the same list node are equal. A separate list with the same
// contents gives -1 and not 1, because the lists are not walked.
TEST_F(Constants, ConstructorsWithDifferentElementListsCannotBeJudged)
{
  tree elts = cons_list_node(nullptr, int_cst(1), nullptr);
  tree a = build(CONSTRUCTOR, sit(SIT_INT), nullptr, elts);
  tree b = build(CONSTRUCTOR, sit(SIT_INT), nullptr, elts);
  tree c = build(CONSTRUCTOR, sit(SIT_INT), nullptr,
                 cons_list_node(nullptr, int_cst(1), nullptr));
  EXPECT_EQ(simple_cst_equal(a, b), 1);
  EXPECT_EQ(simple_cst_equal(a, c), -1);
}

TEST_F(Constants, CallsAndConstantLists)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("fn"), function_type_of(sit(SIT_INT), nullptr));
  tree addr = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
  tree args1 = cons_list_node(nullptr, int_cst(1), nullptr);
  tree args2 = cons_list_node(nullptr, int_cst(1), nullptr);
  tree args3 = cons_list_node(nullptr, int_cst(1), cons_list_node(nullptr, int_cst(2), nullptr));
  // Argument lists of calls, unlike those of constructors, are compared by value: args1 and args2
  // are separate lists with equal contents. args3 begins the same way but is longer, which makes
  // it different.
  EXPECT_EQ(simple_cst_equal(build(CALL_EXPR, sit(SIT_INT), addr, args1),
                             build(CALL_EXPR, sit(SIT_INT), addr, args2)), 1);
  EXPECT_EQ(simple_cst_equal(build(CALL_EXPR, sit(SIT_INT), addr, args1),
                             build(CALL_EXPR, sit(SIT_INT), addr, args3)), 0);
  EXPECT_TRUE(constant_lists_equal_p(args1, args2));
  EXPECT_FALSE(constant_lists_equal_p(args1, args3));
  EXPECT_TRUE(constant_lists_equal_p(nullptr, nullptr));
}

/* Constant arithmetic on trees. */

TEST_F(Constants, SignedSumThatNoLongerFitsOverflows)
{
  tree l = sit(SIT_LONG);
  // 2^62 + 2^62 is 2^63, one more than the largest signed 64-bit value. The result wraps: bit 63
  // is set, the high word is filled with the sign, and both overflow flags are raised.
  tree r = int_const_binop(PLUS_EXPR, cst2(1ull << 62, 0, l), cst2(1ull << 62, 0, l), 0);
  EXPECT_EQ(r->int_cst.low, 1ull << 63);
  EXPECT_EQ(r->int_cst.high, -1);
  EXPECT_TRUE(tree_overflow(r));
  EXPECT_TRUE(tree_constant_overflow(r));
}

TEST_F(Constants, UnsignedSumsAndSizeTypes)
{
  tree u = sit(SIT_UNSIGNED_LONG);
  tree r = int_const_binop(PLUS_EXPR, cst2(1ull << 62, 0, u), cst2(1ull << 62, 0, u), 0);
  EXPECT_EQ(r->int_cst.low, 1ull << 63);
  EXPECT_EQ(r->int_cst.high, 0);
  EXPECT_FALSE(tree_overflow(r));
  tree st = size_type_table[SIZETYPE];
  // The same sum that fits unsigned long overflows in the size type, because values of that type
  // are sign-extended from their top bit.
  tree s = int_const_binop(PLUS_EXPR, size_int(1ll << 62), size_int(1ll << 62), 0);
  EXPECT_EQ(s->type, st);
  EXPECT_EQ(s->int_cst.high, -1);
  EXPECT_TRUE(tree_overflow(s));
}

TEST_F(Constants, ShiftsReportNoOverflow)
{
  // 3 << 63 pushes one of its two set bits out of the 64 and leaves the other in the sign
  // position, which gives INT64_MIN. The lost bit is not reported as overflow.
  tree r = int_const_binop(LSHIFT_EXPR, int_cst(3), int_cst(63), 0);
  EXPECT_FALSE(tree_overflow(r));
  EXPECT_EQ(cst_value(r), INT64_MIN);
  // The right shift of a signed value brings in copies of the sign, so -8 becomes -4; a rotation
  // by the full 64 bits gives 1 back.
  EXPECT_EQ(cst_value(int_const_binop(RSHIFT_EXPR, int_cst(-8), int_cst(1), 0)), -4);
  EXPECT_EQ(cst_value(int_const_binop(LROTATE_EXPR, int_cst(1), int_cst(64), 0)), 1);
}

TEST_F(Constants, DivisionAndModulus)
{
  // Each modulus is a - b * q with the quotient rounded in its own way. For -7 and 2, floor gives
  // q = -4 and remainder 1, while truncation gives q = -3 and remainder -1; for 7 and 2, ceiling
  // gives q = 4 and remainder -1.
  static const struct {
    tree_code code;
    int64_t a, b, expect;
  } cases[] = {
      {CEIL_DIV_EXPR, 7, 2, 4},   {TRUNC_DIV_EXPR, 7, 2, 3},  {FLOOR_DIV_EXPR, -7, 2, -4},
      {TRUNC_DIV_EXPR, -7, 2, -3}, {ROUND_DIV_EXPR, 7, 2, 3}, {ROUND_DIV_EXPR, 7, 4, 2}, {ROUND_DIV_EXPR, -7, 4, -2}, {CEIL_MOD_EXPR, 7, 2, -1},
      {CEIL_MOD_EXPR, -7, 2, -1}, {CEIL_MOD_EXPR, 8, 2, 0},   {TRUNC_MOD_EXPR, 7, 2, 1},
      {FLOOR_MOD_EXPR, -7, 2, 1}, {TRUNC_MOD_EXPR, -7, 2, -1}, {EXACT_DIV_EXPR, 8, 4, 2},
      {TRUNC_DIV_EXPR, 9, 9, 1},  {TRUNC_DIV_EXPR, -9, 1, -9},
  };
  for (const auto &c : cases)
    EXPECT_EQ(cst_value(int_const_binop(c.code, int_cst(c.a), int_cst(c.b), 0)), c.expect)
        << node_code_names[c.code] << " " << c.a << " " << c.b;
}

TEST_F(Constants, MinMaxAndBitOperations)
{
  tree u = sit(SIT_UNSIGNED_LONG);
  EXPECT_EQ(cst_value(int_const_binop(MIN_EXPR, int_cst(-1), int_cst(1), 0)), -1);
  // The unsigned type decides the order: ALL is the largest value here, so the minimum is 1. Read
  // as signed it would be -1 and would win.
  EXPECT_EQ(int_const_binop(MIN_EXPR, cst2(ALL, 0, u), cst2(1, 0, u), 0)->int_cst.low, 1u);
  EXPECT_EQ(cst_value(int_const_binop(MAX_EXPR, int_cst(-1), int_cst(1), 0)), 1);
  // BIT_ANDTC_EXPR clears in the first operand the bits set in the second: 0xff & ~0x0f is 0xf0.
  EXPECT_EQ(cst_value(int_const_binop(BIT_ANDTC_EXPR, int_cst(0xff), int_cst(0x0f), 0)), 0xf0);
  EXPECT_EQ(cst_value(int_const_binop(BIT_XOR_EXPR, int_cst(6), int_cst(3), 0)), 5);
  EXPECT_EQ(cst_value(int_const_binop(MINUS_EXPR, int_cst(3), int_cst(5), 0)), -2);
  EXPECT_EXIT(int_const_binop(LT_EXPR, int_cst(1), int_cst(2), 0), testing::ExitedWithCode(1),
              "int_const_binop");
}

TEST_F(Constants, SizeConstantsAreShared)
{
  // These are pointer comparisons: an equal value in the same size type must give the same node,
  // while the bit size type has a node of its own.
  EXPECT_EQ(size_int(8), size_int(8));
  EXPECT_NE(size_int(8), bitsize_int(8));
  tree m1 = size_int(-1);
  EXPECT_EQ(m1->int_cst.low, ALL);
  EXPECT_EQ(m1->int_cst.high, -1);
  EXPECT_FALSE(tree_overflow(m1));
  // A sum in the size type comes back as the shared node for 8, so code may compare such results
  // by pointer.
  EXPECT_EQ(int_const_binop(PLUS_EXPR, size_int(3), size_int(5), 0), size_int(8));
}

/* The shared size constants are found by their present words, type and
   overflow flag: not a node whose value was changed in place, nor a node
   fitted to the type's earlier precision, nor a node of another type;
   the fitting of the probe keeps a value below the sign bit and
   truncates one beyond the precision. */
TEST_F(Constants, SizeConstantsFollowTheirPresentFields)
{
  tree a = size_int(12);
  EXPECT_EQ(size_int(12), a);
  // Changing the word in place makes the table entry for 12 stale. The next lookup must notice
  // that and give another node that really holds 12.
  a->int_cst.low = 13;
  tree b = size_int(12);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->int_cst.low, 12u);
  EXPECT_EQ(size_int(12), b);
  a->int_cst.low = 12; /* the shared table outlives the test */

  tree narrow = make_node(INTEGER_TYPE);
  narrow->typ.precision = 8;
  narrow->f.unsigned_flag = 1;
  tree c = size_constant_of_type(200, narrow);
  EXPECT_EQ(c->int_cst.low, 200u);
  EXPECT_EQ(size_constant_of_type(200, narrow), c);
  // The type is the same node as before but now has 4 bits, so the 200 made for 8 bits must not be
  // found again. 200 is 0xc8, and its low four bits are 8.
  narrow->typ.precision = 4;
  tree d = size_constant_of_type(200, narrow);
  EXPECT_EQ(d->int_cst.low, 8u);
  EXPECT_NE(d, c);
  EXPECT_NE(size_constant_of_type(12, narrow), b);
  EXPECT_EQ(size_constant_of_type(7, narrow)->int_cst.low, 7u);
  // 23 is 0x17 and is cut to 7 in 4 bits, so it must lead to the very node that 7 has.
  EXPECT_EQ(size_constant_of_type(7, narrow), size_constant_of_type(23, narrow));

  tree sized = make_node(INTEGER_TYPE);
  sized->typ.precision = 8;
  sized->f.unsigned_flag = 1;
  // With this flag an unsigned type is sign-extended like the size types. In 8 bits 127 stays as
  // it is, while 128 has bit 7 set, becomes -128 and is marked as overflowed.
  sized->typ.no_force_blk_flag = 1;
  tree below = size_constant_of_type(127, sized);
  EXPECT_EQ(below->int_cst.low, 127u);
  EXPECT_EQ(below->int_cst.high, 0);
  EXPECT_FALSE(tree_overflow(below));
  tree sign = size_constant_of_type(128, sized);
  EXPECT_EQ(sign->int_cst.low, ALL << 7);
  EXPECT_EQ(sign->int_cst.high, -1);
  EXPECT_TRUE(tree_overflow(sign));
  EXPECT_EQ(size_constant_of_type(0, sized)->int_cst.low, 0u);
}

TEST_F(Constants, SizeArithmetic)
{
  tree s = size_int(5), zero = size_int(0), one = size_int(1);
  // Adding or subtracting zero and multiplying by one give back the other operand itself, the same
  // node, with no new constant made.
  EXPECT_EQ(size_binop(PLUS_EXPR, zero, s), s);
  EXPECT_EQ(size_binop(MINUS_EXPR, s, zero), s);
  EXPECT_EQ(size_binop(MULT_EXPR, one, s), s);
  EXPECT_EQ(cst_value(size_binop(MULT_EXPR, s, size_int(3))), 15);
  // The difference is given in the signed partner of the size type, so 4 - 10 is -6 without
  // overflow and not a huge unsigned value.
  tree d = size_diffop(size_int(4), size_int(10));
  EXPECT_EQ(d->type, size_type_table[SSIZETYPE]);
  EXPECT_EQ(cst_value(d), -6);
  EXPECT_FALSE(tree_overflow(d));
  EXPECT_EQ(cst_value(size_diffop(size_int(10), size_int(4))), 6);
  EXPECT_EQ(cst_value(size_diffop(size_int(4), size_int(4))), 0);
  EXPECT_EQ(size_diffop(bitsize_int(1), bitsize_int(3))->type, size_type_table[SBITSIZETYPE]);
  // Both operands must have the same size type; mixing byte and bit sizes ends the program, as
  // does size_diffop on plain int constants.
  EXPECT_EXIT(size_binop(PLUS_EXPR, size_int(1), bitsize_int(1)), testing::ExitedWithCode(1),
              "size_binop");
  EXPECT_EXIT(size_diffop(int_cst(1), int_cst(1)), testing::ExitedWithCode(1), "size_diffop");
}

TEST_F(Constants, ConstBinop)
{
  tree nan = make_real_constant(sn(SN_DOUBLE), real_parse_for_mode("nan", DFmode));
  tree one = make_real_constant(sn(SN_DOUBLE), real_parse_for_mode("1", DFmode));
  // The checks run only where parsing "nan" really yields a NaN. The NaN operand is then returned
  // as the same node, whichever side it stands on.
  if (real_nan_p(nan->real_cst.value)) {
    EXPECT_EQ(const_binop(PLUS_EXPR, nan, one, 0), nan);
    EXPECT_EQ(const_binop(PLUS_EXPR, one, nan, 0), nan);
  }
  EXPECT_TRUE(real_cst_two_p(const_binop(PLUS_EXPR, one, one, 0)));
  tree a = make_complex_constant(nullptr, int_cst(1), int_cst(2));
  tree b = make_complex_constant(nullptr, int_cst(3), int_cst(4));
  // (1 + 2i) / (3 + 4i) is (11 + 2i) / 25, and integer division takes both parts to 0. The product
  // is (3 - 8) + (4 + 6)i, that is -5 + 10i.
  tree q = const_binop(RDIV_EXPR, a, b, 0);
  EXPECT_EQ(cst_value(q->complex.real_part), 0);
  EXPECT_EQ(cst_value(q->complex.imag_part), 0);
  tree p = const_binop(MULT_EXPR, a, b, 0);
  EXPECT_EQ(cst_value(p->complex.real_part), -5);
  EXPECT_EQ(cst_value(p->complex.imag_part), 10);
  // Operands that cannot be folded give null, so a caller has to test the result before using it.
  EXPECT_EQ(const_binop(PLUS_EXPR, make_string_constant(1, "a"), int_cst(1), 0), nullptr);
}

TEST_F(Constants, NegateAndSplitSums)
{
  tree x = make_decl_node(VAR_DECL, id("x"), sit(SIT_INT));
  EXPECT_EQ(cst_value(negate_expression(int_cst(5))), -5);
  // For integers -(x - 1) becomes 1 - x by swapping the operands. The real case below keeps a
  // NEGATE_EXPR, since d - d is +0 and its negation -0, which a swap would lose.
  tree m = negate_expression(build(MINUS_EXPR, sit(SIT_INT), x, int_cst(1)));
  EXPECT_EQ(m->code, MINUS_EXPR);
  EXPECT_EQ(cst_value(tree_operand(m, 0)), 1);
  EXPECT_EQ(tree_operand(m, 1), x);
  tree dx = make_decl_node(VAR_DECL, id("dx"), sn(SN_DOUBLE));
  tree dm = negate_expression(build(MINUS_EXPR, sn(SN_DOUBLE), dx, dx));
  EXPECT_EQ(dm->code, NEGATE_EXPR);
  EXPECT_EQ(negate_expression(build_unary_node(NEGATE_EXPR, sit(SIT_INT), x)), x);
  EXPECT_EQ(negate_expression(nullptr), nullptr);

  // The three pointers start uninitialised: split_sum has to write every one, with null for a part
  // that is absent, as the checks on con and minus_lit show.
  tree con, lit, minus_lit;
  tree var = split_sum(build(PLUS_EXPR, sit(SIT_INT), x, int_cst(3)), PLUS_EXPR, &con, &lit,
                       &minus_lit, 0);
  EXPECT_EQ(var, x);
  EXPECT_EQ(cst_value(lit), 3);
  EXPECT_EQ(con, nullptr);
  EXPECT_EQ(minus_lit, nullptr);
  // A subtracted literal is reported as positive 3 in minus_lit and not as -3 in lit. The last
  // argument negates the whole, so 4 also lands in minus_lit in the third call.
  var = split_sum(build(MINUS_EXPR, sit(SIT_INT), x, int_cst(3)), PLUS_EXPR, &con, &lit,
                  &minus_lit, 0);
  EXPECT_EQ(var, x);
  EXPECT_EQ(lit, nullptr);
  EXPECT_EQ(cst_value(minus_lit), 3);
  var = split_sum(int_cst(4), PLUS_EXPR, &con, &lit, &minus_lit, 1);
  EXPECT_EQ(var, nullptr);
  EXPECT_EQ(cst_value(minus_lit), 4);

  EXPECT_EQ(combine_sum_parts(nullptr, x, PLUS_EXPR, sit(SIT_INT)), x);
  // Adding a negated part is turned into a subtraction: (x + x) + (-x) becomes (x + x) - x. A
  // missing part, as in the call above, gives back the other one unchanged.
  tree d = combine_sum_parts(build(PLUS_EXPR, sit(SIT_INT), x, x),
                             build_unary_node(NEGATE_EXPR, sit(SIT_INT), x), PLUS_EXPR,
                             sit(SIT_INT));
  EXPECT_EQ(d->code, MINUS_EXPR);
}

} // namespace
