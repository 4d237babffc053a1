/* Tests of constructor stores: the zero tests, the clear-first decisions
   of records and arrays, and the stores a constructor into memory makes. */
#include "tests/expand/expr-test-env.h"

#include <string>

namespace {

// Fixture for the constructor tests. Tests build CONSTRUCTOR trees with the helpers below, expand
// them into the current insn chain, and then search the printed chain for the stores they expect.
// Assembler output is diverted while a test runs.
class CtorTest : public ExprTest {
protected:
  static void SetUpTestSuite()
  {
    ExprTest::SetUpTestSuite();
    // Suite set-up can run more than once in a process, for instance under gtest_repeat, so the
    // static flag keeps the statement obstack from being initialized twice.
    static bool done;
    if (!done) {
      init_statement_obstack();
      done = true;
    }
  }
  void SetUp() override
  {
    ExprTest::SetUp();
    // This dereferences current_function_record, so the base SetUp has to come first.
    current_function_record->whole_function_mode = 1;
    // The old stream is kept so that TearDown can put it back; until then assembler text goes to
    // /dev/null and cannot mix with the test log.
    saved_stream = assembler_stream;
    assembler_stream = fopen("/dev/null", "w");
  }
  FILE *saved_stream = nullptr;
  void TearDown() override
  {
    // Closes the /dev/null stream opened in SetUp, not the saved one. The saved stream is back in
    // place before the base class tears down.
    fclose(assembler_stream);
    assembler_stream = saved_stream;
    ExprTest::TearDown();
  }
  // The first of each pair is the field or index and the second the value. A null first member
  // leaves the position to be taken from the order in the list. The list goes into operand 1, in
  // the order given, and stays null when there are no elements.
  static tree ctor(tree type, std::initializer_list<std::pair<tree, tree>> elements)
  {
    tree c = make_node(CONSTRUCTOR);
    c->type = type;
    tree list = nullptr;
    for (auto &e : elements)
      list = append_chain(list, make_list_node(e.first, e.second));
    tree_operand(c, 1) = list;
    return c;
  }
  /* An array constructor of VALUES without indexes. */
  static tree array_ctor(tree type, std::initializer_list<int64_t> values)
  {
    tree c = ctor(type, {});
    tree list = nullptr;
    // Every value is built in the array's element type, and the null index makes position follow
    // list order: the values {1, 0, 2} fill elements 0, 1 and 2.
    for (int64_t v : values)
      list = append_chain(list, make_list_node(nullptr, constant(v, type->type)));
    tree_operand(c, 1) = list;
    return c;
  }
  // The value travels through text, and %g keeps the sign of minus zero ("-0"), which the
  // minus-zero cases depend on. It also keeps just six significant digits, so use it for short
  // values.
  static tree real(double v)
  {
    char text[40];
    snprintf(text, sizeof text, "%g", v);
    tree t = standard_nodes[SN_DOUBLE];
    return make_real_constant(t, real_parse_for_mode(text, type_mode(t)));
  }
  // The address is a fresh pseudo register, so each call gives a different block of memory and
  // uses up one register number.
  static rtx memory_target() { return make_mem_rtx(BLKmode, gen_reg_rtx(DImode)); }
  static int count_of(const std::string &text, const std::string &what)
  {
    int n = 0;
    // The search resumes one character after the last hit, so overlapping matches are counted too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      n++;
    return n;
  }
  /* The text of a store of the constant V (after the MEM's attributes). */
  static std::string stored(int64_t v)
  {
    // The leading "])" ties the constant to the source side of a store into memory, so the same
    // number used as an address offset does not match. For 7 the text is "]) (const_int 7
    // [0x7]))". The longest result, for INT64_MIN, is 57 characters, which fits the buffer.
    char text[64];
    snprintf(text, sizeof text, "]) (const_int %lld [0x%llx]))", (long long) v,
             (unsigned long long) v);
    return text;
  }
  static int loop_notes()
  {
    int n = 0;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_LOOP_BEG)
        n++;
    return n;
  }
};

// Zero means a value that clearing memory would produce. Minus zero fails because its sign bit is
// set, a conversion of zero is looked through, and an array without elements passes because
// nothing in it is non-zero.
TEST_F(CtorTest, AllZeroValues)
{
  tree arr = array_of(long_type(), 2);
  struct {
    tree value;
    int zero;
  } cases[] = {
      {constant(0, long_type()), 1},
      {constant(3, long_type()), 0},
      {real(0.0), 1},
      {real(-0.0), 0},
      {build_unary_node(NOP_EXPR, long_type(), constant(0, long_type())), 1},
      {array_ctor(arr, {0, 0}), 1},
      {array_ctor(arr, {0, 1}), 0},
      {array_ctor(arr, {}), 1},
  };
  for (auto &c : cases)
    EXPECT_EQ(constructor_all_zero_p(c.value), c.zero) << node_code_names[c.value->code];
}

// The rule is 4 x zeros >= 3 x elements, counted over the elements given and not over the array's
// eight. {1, 1, 0, 0} shows it: 8 < 12 fails, whereas counting the four absent elements as zeros
// would give 24 >= 24. The third row sits exactly on the limit, and the empty list passes as 0 >=
// 0.
TEST_F(CtorTest, MostlyZeroIsThreeQuarters)
{
  tree arr = array_of(long_type(), 8);
  struct {
    std::initializer_list<int64_t> values;
    int mostly;
  } cases[] = {
      {{1, 0, 0, 0}, 1},
      {{1, 1, 0, 0}, 0},
      {{1, 0, 0, 0, 0, 0, 0, 2}, 1},
      {{1, 2, 3, 4, 5, 0, 0, 0}, 0},
      {{}, 1},
  };
  for (auto &c : cases)
    EXPECT_EQ(mostly_zero_constructor_p(array_ctor(arr, c.values)), c.mostly);
}

// The array runs from 0 to 7. Besides mostly-zero values, there are two reasons to clear first:
// elements left out, since nothing else would set them, and bounds not known to be constant, which
// forces the clear even when eight non-zero values are given.
TEST_F(CtorTest, ArrayNeedsClear)
{
  tree arr = array_of(long_type(), 8);
  struct {
    std::initializer_list<int64_t> values;
    int const_bounds, clear;
  } cases[] = {
      {{1, 0, 0, 0, 0, 0, 0, 2}, 1, 1},    /* 4 x 6 >= 3 x 8 */
      {{1, 2, 3, 4, 5, 0, 0, 0}, 1, 0},    /* 4 x 3 < 3 x 8 */
      {{1, 2, 3}, 1, 1},                   /* missing elements */
      {{1, 2, 3, 4, 5, 6, 7, 8}, 0, 1},    /* unknown bounds */
      {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(array_constructor_needs_clear(array_ctor(arr, c.values), 0, 7, c.const_bounds),
              c.clear);
}

// A range index stands for all its elements. [0 .. 6] and 7 make eight, so nothing is missing;
// counted as one, the range would leave two elements of eight and force a clear. With the value 0
// in the range, seven zeros give 28 >= 24, and the clear is wanted again.
TEST_F(CtorTest, RangeCountsItsElements)
{
  tree arr = array_of(long_type(), 8);
  tree range = build(RANGE_EXPR, long_type(), constant(0, long_type()), constant(6, long_type()));
  tree c = ctor(arr, {{range, constant(5, long_type())}, {constant(7, long_type()),
                                                          constant(1, long_type())}});
  EXPECT_EQ(array_constructor_needs_clear(c, 0, 7, 1), 0);
  tree zeros = ctor(arr, {{range, constant(0, long_type())}, {constant(7, long_type()),
                                                              constant(1, long_type())}});
  EXPECT_EQ(array_constructor_needs_clear(zeros, 0, 7, 1), 1);
}

/* Mostly zero: one clear, then only the non-zero elements. */
TEST_F(CtorTest, SparseArrayIsClearedThenStored)
{
  tree arr = array_of(long_type(), 8);
  // The 0 says that the target has not been cleared yet, and 64 is its size in bytes, eight
  // elements of eight.
  store_constructor(array_ctor(arr, {1, 0, 0, 0, 0, 0, 0, 2}), memory_target(), 0, 64);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, stored(1)), 1) << text;
  EXPECT_EQ(count_of(text, stored(2)), 1) << text;
  EXPECT_EQ(count_of(text, "clobber"), 0) << text;
}

/* Mostly given: no clear and a store per element, zeros included. */
TEST_F(CtorTest, DenseArrayStoresEveryElement)
{
  tree arr = array_of(long_type(), 8);
  store_constructor(array_ctor(arr, {1, 2, 3, 4, 5, 0, 0, 0}), memory_target(), 0, 64);
  std::string text = flat_chain();
  // Eight stores are the five non-zero values and the three zeros. A clear in front would push
  // both this count and the count of zeros below higher.
  EXPECT_EQ(count_of(text, "(set (mem"), 8) << text;
  EXPECT_EQ(count_of(text, stored(0)), 3) << text;
  EXPECT_EQ(count_of(text, "clobber"), 0) << text;
}

TEST_F(CtorTest, RecordClearDecisions)
{
  tree fields[4];
  for (int i = 0; i < 4; i++)
    fields[i] = make_field(nullptr, long_type());
  tree rec = make_record(RECORD_TYPE, {fields[0], fields[1], fields[2], fields[3]});
  tree three = ctor(rec, {{fields[0], constant(1, long_type())},
                          {fields[1], constant(0, long_type())},
                          {fields[2], constant(3, long_type())}});
  tree four = ctor(rec, {{fields[0], constant(1, long_type())},
                         {fields[1], constant(2, long_type())},
                         {fields[2], constant(3, long_type())},
                         {fields[3], constant(4, long_type())}});
  // The third row passes a target that is already cleared, and the answer is then 1 although no
  // field is missing: the result tells whether the fields may rely on zeroed memory. The size 32
  // is four fields of eight bytes.
  struct {
    tree exp;
    int cleared, expect;
  } cases[] = {
      {three, 0, 1},    /* a missing field */
      {four, 0, 0},
      {four, 1, 1},
  };
  for (auto &c : cases)
    EXPECT_EQ(record_constructor_clears_first(c.exp, memory_target(), c.cleared, 32), c.expect);
}

/* Three of four fields: cleared first, the zero-valued one skipped. */
TEST_F(CtorTest, PartialRecordSkipsZeros)
{
  tree fields[4];
  for (int i = 0; i < 4; i++)
    fields[i] = make_field(nullptr, long_type());
  tree rec = make_record(RECORD_TYPE, {fields[0], fields[1], fields[2], fields[3]});
  // The fourth field is left out, which forces the clear, and the second is given as zero. If that
  // explicit zero were stored again, the count of zero stores would be five instead of four.
  store_constructor(ctor(rec, {{fields[0], constant(7, long_type())},
                               {fields[1], constant(0, long_type())},
                               {fields[2], constant(9, long_type())}}),
                    memory_target(), 0, 32);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, stored(7)), 1) << text;
  EXPECT_EQ(count_of(text, stored(9)), 1) << text;
  /* The clear by pieces stores four zeros, the constructor none. */
  EXPECT_EQ(count_of(text, stored(0)), 4) << text;
}

/* All fields: no clear, a clobber, then each field. */
TEST_F(CtorTest, FullRecordIsClobberedNotCleared)
{
  tree a = make_field(nullptr, long_type()), b = make_field(nullptr, long_type());
  tree rec = make_record(RECORD_TYPE, {a, b});
  // Both fields are given, so no old contents survive, and the clobber tells later passes that the
  // whole target is dead before the stores. Exactly two memory sets rule out an added clear.
  store_constructor(ctor(rec, {{a, constant(5, long_type())}, {b, constant(6, long_type())}}),
                    memory_target(), 0, 16);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, "(clobber"), 1) << text;
  EXPECT_EQ(count_of(text, "(set (mem"), 2) << text;
}

// With no member given, the whole union has to become zero, not just its first member. The array
// member makes it 24 bytes long, which is three eight-byte zero stores.
TEST_F(CtorTest, EmptyUnionIsClearedWhole)
{
  tree l = make_field(nullptr, long_type());
  tree arr = make_field(nullptr, array_of(long_type(), 3));
  tree un = make_record(UNION_TYPE, {l, arr});
  store_constructor(ctor(un, {}), memory_target(), 0, 24);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, stored(0)), 3) << text;
  EXPECT_EQ(count_of(text, "clobber"), 0) << text;
}

/* Minus zero is not zero: stored even into a cleared target. */
TEST_F(CtorTest, MinusZeroIsStoredAfterClear)
{
  tree arr = array_of(standard_nodes[SN_DOUBLE], 8);
  // One element of eight is given, so the missing ones force a clear. The single store in DF mode
  // is then the minus zero, which the clear could not have supplied.
  tree c = ctor(arr, {{nullptr, real(-0.0)}});
  store_constructor(c, memory_target(), 0, 64);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, "(set (mem/s:DF"), 1) << text;
}

/* A range [0 .. HIGH] of the value 7 into a cleared char[64] in memory. */
static void store_char_range(int64_t high)
{
  tree arr = array_of(sit(SIT_CHAR), 64);
  tree range = build(RANGE_EXPR, sit(SIT_LONG), int_cst(0, sit(SIT_LONG)),
                     int_cst(high, sit(SIT_LONG)));
  tree exp = make_node(CONSTRUCTOR);
  exp->type = arr;
  // The range node is the index and the char 7 the value for every element in it. The 1 passed
  // below marks the target as cleared, so no zero stores are added for the elements beyond HIGH.
  tree_operand(exp, 1) = make_list_node(range, int_cst(7, sit(SIT_CHAR)));
  store_constructor(exp, make_mem_rtx(BLKmode, gen_reg_rtx(DImode)), 1, 64);
}

/* 40 one-byte elements (320 bits) are unrolled; 41 take a loop. */
TEST_F(CtorTest, RangeOf320BitsIsUnrolled)
{
  store_char_range(39);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, stored(7)), 40) << text;
  EXPECT_EQ(loop_notes(), 0);
}

TEST_F(CtorTest, LongerRangeTakesALoop)
{
  expand_start_bindings_and_block(2, nullptr);
  store_char_range(40);
  std::string text = flat_chain();
  // 41 elements of 8 bits are 328 bits, over the limit of 320, so one store sits in a loop body in
  // place of 41 separate ones.
  EXPECT_EQ(count_of(text, stored(7)), 1) << text;
  EXPECT_EQ(loop_notes(), 1) << text;
}

/* A set of 64 members in a register: its constant bits in one word. */
TEST_F(CtorTest, SetBitsBecomeOneWord)
{
  tree set = make_node(SET_TYPE);
  set->typ.values = index_type_upto(int_cst(63, sit(SIT_LONG)));
  layout_type(set);
  // Sixty-four members need 64 bits, which is what lets the set live in a DImode register.
  ASSERT_EQ(type_mode(set), DImode);
  // A null first member gives the single member 3, and the pair gives the range 5 to 7. The bits
  // are 8 + 32 + 64 + 128 = 232, or 0xe8.
  tree exp = ctor(set, {{nullptr, int_cst(3, sit(SIT_LONG))},
                        {int_cst(5, sit(SIT_LONG)), int_cst(7, sit(SIT_LONG))}});
  rtx target = gen_reg_rtx(DImode);
  store_constructor(exp, target, 0, 8);
  // The text names register 58, so making another pseudo before the target would change the
  // expected string.
  EXPECT_EQ(flat_chain(), "(set (reg:DI 58) (const_int 232 [0xe8])) ");
}

}  // namespace
