/* tests/c/test-init-checks.cc: comparison shortening, the warnings on
   constants and conversions, truth values, pointer arithmetic and the
   operand errors, on hand-built operands. */
#include "c/c.h"
#include "tests/c/test-init-setup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the front end's checks on trees assembled by hand and compares the tree that comes back and
// the exact text printed on stderr. The fixture supplies a signed char, an unsigned char and an
// unsigned variable, which tests use bare or wrapped in conversions. Printed text is gathered
// through stderr_of, with results passed out of the lambda by reference. Warning flags keep their
// value between calls, so a test that raises one lowers it again before it ends.
struct ChecksTest : InitSetupTest {
  tree s, c, u;
  void SetUp() override
  {
    InitSetupTest::SetUp();
    // The three are made together and only when absent. Tests compare results with c_truth_true
    // and c_truth_false by pointer, so the checks must hand back these very nodes, not merely
    // equal constants.
    if (!c_truth_type) {
      c_truth_type = int_type();
      c_truth_true = int_cst(1);
      c_truth_false = int_cst(0);
    }
    unevaluated_operand_depth = 0;
    in_system_header_flag = 0;
    s = init_test_variable("s", sit(SIT_SIGNED_CHAR));
    c = init_test_variable("c", sit(SIT_UNSIGNED_CHAR));
    u = init_test_variable("u", sit(SIT_UNSIGNED));
  }
};

// Whatever run returns is dropped; a caller that needs it assigns to a captured variable.
// Googletest permits one stderr capture at a time, so calls must not be nested.
template <class F> std::string stderr_of(F run)
{
  testing::internal::CaptureStderr();
  run();
  return testing::internal::GetCapturedStderr();
}

const char *always_false = "t.c:1: warning: comparison is always false due to limited range of data type\n";
const char *always_true = "t.c:1: warning: comparison is always true due to limited range of data type\n";

/* Narrow variables promoted to int against int constants. */
TEST_F(ChecksTest, NarrowOperandAgainstConstant)
{
  // Each row gives the constant the comparison must fold to and the exact warning, which may be
  // empty although the result is fixed: signed char spans -128 to 127, so s >= -128 always holds,
  // yet that row expects silence. 200 lies above 127, so s > 200 folds to false and does warn.
  const struct {
    const char *what;
    bool is_signed;
    tree_code code;
    int64_t constant;
    int result;
    const char *warning;
  } rows[] = {
      {"s > 200", true, GT_EXPR, 200, 0, always_false},
      {"s < 200", true, LT_EXPR, 200, 1, always_true},
      {"s == 300", true, EQ_EXPR, 300, 0, always_false},
      {"s >= -128", true, GE_EXPR, -128, 1, ""},
      {"s == -300", true, EQ_EXPR, -300, 0, ""},
      {"c < 0", false, LT_EXPR, 0, 0, always_false},
      {"c >= 0", false, GE_EXPR, 0, 1, always_true},
      {"c < 256", false, LT_EXPR, 256, 1, ""},
      {"c == 300", false, EQ_EXPR, 300, 0, ""},
  };
  for (const auto &r : rows) {
    // The conversion to int stands for the promotion of a narrow operand; the limits that decide
    // the row are those of the type beneath it.
    tree op0 = build_unary_node(NOP_EXPR, int_type(), r.is_signed ? s : c);
    tree op1 = int_cst(r.constant);
    tree restype = int_type();
    tree_code code = r.code;
    tree value = nullptr;
    // Operands, result type and code go in by address because the call may rewrite them, so each
    // row starts from fresh locals.
    std::string err = stderr_of([&] { value = shorten_comparison(&op0, &op1, &restype, &code); });
    ASSERT_NE(value, nullptr) << r.what;
    EXPECT_EQ(value, r.result ? c_truth_true : c_truth_false) << r.what;
    EXPECT_EQ(err, r.warning) << r.what;
  }
}

TEST_F(ChecksTest, SignExtendedOperandComparedUnsignedIsNarrowed)
{
  // Sign extension keeps equality intact at the narrow width: s = -1 becomes the largest unsigned
  // value, or 255 as unsigned char, and neither equals 5. A null return means the comparison is
  // undecided, and the caller finds the narrowed operands and the new result type in its own
  // variables.
  tree op0 = build_unary_node(NOP_EXPR, sit(SIT_UNSIGNED), s);
  tree op1 = int_cst(5, sit(SIT_UNSIGNED));
  tree restype = sit(SIT_UNSIGNED);
  tree_code code = EQ_EXPR;
  std::string err = stderr_of([&] {
    EXPECT_EQ(shorten_comparison(&op0, &op1, &restype, &code), nullptr);
  });
  EXPECT_EQ(err, "");
  EXPECT_EQ(op0->type, sit(SIT_UNSIGNED_CHAR));
  EXPECT_EQ(op1->type, sit(SIT_UNSIGNED_CHAR));
  EXPECT_EQ(cst_value(op1), 5);
  EXPECT_EQ(restype, c_truth_type);
}

TEST_F(ChecksTest, BothConstantsDecideWithoutWarning)
{
  tree op0 = build_unary_node(NOP_EXPR, int_type(), int_cst(5, sit(SIT_SIGNED_CHAR)));
  // Folding first lets the operand arrive as a constant rather than a conversion. 5 > 200 is then
  // settled by the values alone, not by the range of a variable's type, so no warning is due.
  op0 = fold(op0);
  tree op1 = int_cst(200);
  tree restype = int_type();
  tree_code code = GT_EXPR;
  std::string err = stderr_of([&] { shorten_comparison(&op0, &op1, &restype, &code); });
  EXPECT_EQ(err, "");
}

TEST_F(ChecksTest, UnsignedAgainstZero)
{
  for (int extra : {0, 1}) {
    extra_warnings_flag = extra;
    for (tree_code code : {LT_EXPR, GE_EXPR}) {
      tree op0 = u, op1 = int_cst(0, sit(SIT_UNSIGNED)), restype = sit(SIT_UNSIGNED);
      // The call gets a copy of the code to rewrite, since the loop's own code still selects the
      // expected value and message afterwards. The value must be the same whether or not
      // extra_warnings_flag is set.
      tree_code slot = code;
      tree value = nullptr;
      std::string err = stderr_of([&] { value = shorten_comparison(&op0, &op1, &restype, &slot); });
      EXPECT_EQ(value, code == LT_EXPR ? c_truth_false : c_truth_true);
      std::string expected = !extra ? ""
                             : code == LT_EXPR
                                 ? "t.c:1: warning: comparison of unsigned expression < 0 is always false\n"
                                 : "t.c:1: warning: comparison of unsigned expression >= 0 is always true\n";
      EXPECT_EQ(err, expected);
    }
  }
  /* Not inside a system header. */
  extra_warnings_flag = 1;
  // extra_warnings_flag stays on here, so the silence can come only from the system header flag.
  in_system_header_flag = 1;
  tree op0 = u, op1 = int_cst(0, sit(SIT_UNSIGNED)), restype = sit(SIT_UNSIGNED);
  tree_code code = LT_EXPR;
  EXPECT_EQ(stderr_of([&] { shorten_comparison(&op0, &op1, &restype, &code); }), "");
  in_system_header_flag = 0;
  extra_warnings_flag = 0;

  /* A call is still evaluated. */
  tree fn = make_decl_node(FUNCTION_DECL, id("g"), function_type_of(sit(SIT_UNSIGNED), nullptr));
  tree call = build(CALL_EXPR, sit(SIT_UNSIGNED),
                    build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn), nullptr);
  // With side effects marked, the answer cannot simply replace the call. It comes back as a
  // COMPOUND_EXPR with the call as operand 0 and the false constant as operand 1.
  call->f.side_effects_flag = 1;
  op0 = call;
  op1 = int_cst(0, sit(SIT_UNSIGNED));
  restype = sit(SIT_UNSIGNED);
  code = LT_EXPR;
  tree value = shorten_comparison(&op0, &op1, &restype, &code);
  ASSERT_EQ(value->code, COMPOUND_EXPR);
  EXPECT_EQ(tree_operand(value, 0), call);
  EXPECT_EQ(tree_operand(value, 1), c_truth_false);
}

TEST_F(ChecksTest, UnsignedConversionWarnings)
{
  tree uchar = sit(SIT_UNSIGNED_CHAR);
  // 300 reduced to eight bits is 300 - 256 = 44, the converted value that goes with the first
  // call. For -1 the message is a different one and depends on warn_conversion.
  tree result = int_cst(44, uchar);
  EXPECT_EQ(stderr_of([&] { warn_unsigned_conversion(result, int_cst(300)); }),
            "t.c:1: warning: large integer implicitly truncated to unsigned type\n");
  EXPECT_EQ(stderr_of([&] { warn_unsigned_conversion(result, int_cst(-1)); }), "");
  warn_conversion = 1;
  EXPECT_EQ(stderr_of([&] { warn_unsigned_conversion(result, int_cst(-1)); }),
            "t.c:1: warning: negative integer implicitly converted to unsigned type\n");
  warn_conversion = 0;
}

TEST_F(ChecksTest, CheckedConversionOfConstants)
{
  // 300 needs more than eight bits, so it warns even without pedantic. 200 fits in eight bits but
  // exceeds signed char's 127, so it warns only when pedantic. The first row keeps all its bits
  // and changes only in signedness, which stays quiet even then.
  const struct {
    const char *what;
    tree type;
    tree value;
    int pedantic;
    const char *warning;
  } rows[] = {
      {"top bit unsigned to signed", sit(SIT_LONG),
       [] { tree t = make_int_constant(1ull << 63, 0); t->type = sit(SIT_UNSIGNED_LONG); return t; }(),
       1, ""},
      {"300 to signed char", sit(SIT_SIGNED_CHAR), int_cst(300), 0,
       "t.c:1: warning: overflow in implicit constant conversion\n"},
      {"200 to signed char", sit(SIT_SIGNED_CHAR), int_cst(200), 0, ""},
      {"200 to signed char, pedantic", sit(SIT_SIGNED_CHAR), int_cst(200), 1,
       "t.c:1: warning: overflow in implicit constant conversion\n"},
      {"300 to unsigned char", sit(SIT_UNSIGNED_CHAR), int_cst(300), 0,
       "t.c:1: warning: large integer implicitly truncated to unsigned type\n"},
  };
  for (const auto &r : rows) {
    pedantic_flag = r.pedantic;
    tree t = nullptr;
    std::string err = stderr_of([&] { t = convert_and_warn(r.type, r.value); });
    EXPECT_EQ(err, r.warning) << r.what;
    EXPECT_EQ(t->code, INTEGER_CST) << r.what;
    // The overflow mark must be gone from the result, warned about or not, or a later overflow
    // check on the same constant could report it again.
    EXPECT_FALSE(tree_overflow(t)) << r.what;
  }
  pedantic_flag = 0;
}

TEST_F(ChecksTest, OverflowWarningsAndUnevaluatedOperands)
{
  tree t = int_cst(5);
  set_tree_overflow(t, 1);
  EXPECT_EQ(stderr_of([&] { warn_expression_overflow(t); }),
            "t.c:1: warning: integer overflow in expression\n");
  EXPECT_FALSE(tree_overflow(t));
  // The first call cleared the mark, so it is set again. Inside an unevaluated operand the warning
  // is withheld, but the mark must still be cleared.
  set_tree_overflow(t, 1);
  unevaluated_operand_depth = 1;
  EXPECT_EQ(stderr_of([&] { warn_expression_overflow(t); }), "");
  EXPECT_FALSE(tree_overflow(t));
  unevaluated_operand_depth = 0;

  // This mark is separate from the one above. It is set once for both calls, so the silent call
  // must leave it in place for the pedantic one to report.
  set_tree_constant_overflow(t, 1);
  EXPECT_EQ(stderr_of([&] { warn_constant_overflow(t); }), "");
  pedantic_flag = 1;
  EXPECT_EQ(stderr_of([&] { warn_constant_overflow(t); }),
            "t.c:1: warning: overflow in constant expression\n");
  pedantic_flag = 0;
}

TEST_F(ChecksTest, OperandErrorsNameTheOperator)
{
  const struct {
    tree_code code;
    const char *message;
  } rows[] = {
      {PLUS_EXPR, "t.c:1: invalid operands to binary +\n"},
      {FLOOR_MOD_EXPR, "t.c:1: invalid operands to binary %\n"},
      {RROTATE_EXPR, "t.c:1: invalid operands to binary rotate\n"},
      {NE_EXPR, "t.c:1: invalid operands to binary !=\n"},
      {COMPLEX_EXPR, "t.c:1: invalid operands to binary unknown\n"},
      {NOP_EXPR, "t.c:1: invalid truth-value expression\n"},
  };
  for (const auto &r : rows) {
    // The report ends the process with a failing status, so it runs in a child. Only the start of
    // the output is compared, as more text may follow the message.
    child_result res = run_in_child([&] { report_binary_operand_error(r.code); });
    EXPECT_NE(res.status, 0);
    EXPECT_EQ(res.err.substr(0, strlen(r.message)), r.message) << res.err;
  }
}

TEST_F(ChecksTest, TruthValues)
{
  EXPECT_EQ(c_truth_value_of(int_cst(0)), c_truth_false);
  EXPECT_EQ(c_truth_value_of(int_cst(7)), c_truth_true);

  // Built with type long so that the retyping shows: the same node must come back with its type
  // changed in place.
  tree cmp = build(LT_EXPR, sit(SIT_LONG), s, c);
  EXPECT_EQ(c_truth_value_of(cmp), cmp);
  EXPECT_EQ(cmp->type, c_truth_type);

  tree local = init_test_variable("x", int_type());
  tree address = build_unary_node(ADDR_EXPR, pointer_type_to(int_type()), local);
  EXPECT_EQ(c_truth_value_of(address), c_truth_true);

  tree assignment = build(MODIFY_EXPR, int_type(), local, int_cst(1));
  // The recorded operator decides the warning: MODIFY_EXPR draws the parentheses advice, while 0,
  // as on the copy, does not.
  c_source_operator(assignment) = MODIFY_EXPR;
  warn_parentheses = 1;
  std::string err = stderr_of([&] {
    tree copy = build(MODIFY_EXPR, int_type(), local, int_cst(1));
    c_source_operator(copy) = 0;
    c_truth_value_of(copy);
  });
  EXPECT_EQ(err.find("suggest parentheses"), std::string::npos) << err;
  err = stderr_of([&] { c_truth_value_of(assignment); });
  EXPECT_NE(err.find("suggest parentheses around assignment used as truth value"),
            std::string::npos) << err;
  warn_parentheses = 0;
}

/* The integer constants of an expression tree, in walk order. */
void collect_constants(tree t, std::vector<int64_t> *out)
{
  if (!t)
    return;
  if (t->code == INTEGER_CST) {
    // Read as signed, so that an offset of -32 is collected as -32 and not as a huge unsigned
    // number.
    out->push_back((int64_t) t->int_cst.low);
    return;
  }
  // Variables and other nodes that are not expressions end the walk here.
  if (!expression_class_p(tree_code_class(t->code)))
    return;
  for (int i = 0; i < non_rtl_operand_count(t->code); i++)
    collect_constants(tree_operand(t, i), out);
}

std::vector<int64_t> constants_of(tree t)
{
  std::vector<int64_t> v;
  collect_constants(t, &v);
  // Sorting makes the comparison independent of the operand order the folder picks.
  std::sort(v.begin(), v.end());
  return v;
}

/* p + (i + 4) is (p + 32) + i * 8, however the folder orders it; p +
   (i - 4) moves -32 bytes. */
TEST_F(ChecksTest, PointerPlusIntegerScalesAndMovesTheConstant)
{
  tree p = init_test_variable("p", pointer_type_to(int_type()));
  tree i = init_test_variable("i", int_type());
  tree r = build_pointer_integer_sum(PLUS_EXPR, p, build(PLUS_EXPR, int_type(), i, int_cst(4)));
  EXPECT_EQ(r->type, p->type);
  // The expected values take an int as eight bytes: 8 scales i, and 4 * 8 = 32 is the moved
  // constant.
  EXPECT_EQ(constants_of(r), (std::vector<int64_t>{8, 32}));

  r = build_pointer_integer_sum(PLUS_EXPR, p, build(MINUS_EXPR, int_type(), i, int_cst(4)));
  std::vector<int64_t> k = constants_of(r);
  // The offset may appear as -32 added or as 32 subtracted. A leftover 4 would mean the constant
  // was still being scaled together with i.
  EXPECT_TRUE(k == (std::vector<int64_t>{-32, 8}) || k == (std::vector<int64_t>{8, 32}))
      << k.size();
  EXPECT_FALSE(std::find(k.begin(), k.end(), 4) != k.end());

  tree v = init_test_variable("v", pointer_type_to(void_type()));
  EXPECT_EQ(stderr_of([&] { build_pointer_integer_sum(PLUS_EXPR, v, i); }), "");
  warn_pointer_arith = 1;
  EXPECT_EQ(stderr_of([&] { build_pointer_integer_sum(PLUS_EXPR, v, i); }),
            "t.c:1: warning: pointer of type `void *' used in arithmetic\n");
  warn_pointer_arith = 0;
}

TEST_F(ChecksTest, ShadowingWarningPointsAtTheHiddenDeclaration)
{
  tree hidden = init_test_variable("v", int_type());
  hidden->decl.linenum = 3;
  std::string err = stderr_of([&] { warn_shadowing_declaration("a parameter", id("v"), hidden); });
  EXPECT_EQ(err, "t.c:1: warning: declaration of `v' shadows a parameter\n"
                 "t.c:3: warning: shadowed declaration is here\n");
}

}  // namespace
