/* tests/c/test-init-sequence.cc: the -Wsequence-point check on
   expression trees built by hand, a table of expressions and the
   warnings they draw. */
#include "c/c.h"
#include "tests/c/test-init-setup.h"

#include <functional>
#include <string>

namespace {

// Builds the trees of small C expressions, runs the sequence point check on each and compares what
// it prints. The helpers make one kind of node each and nest, so a table row reads much like the C
// text beside it. Every expression goes through check, which returns the captured stderr. The
// later tests cover a shared subexpression and a repeated check of one tree.
struct SequencePointTest : InitSetupTest {
  tree i, j, a, p;
  void SetUp() override
  {
    InitSetupTest::SetUp();
    i = init_test_variable("i", int_type());
    j = init_test_variable("j", int_type());
    a = init_test_variable("a", array_type_of(int_type(), index_type_upto(int_cst(9, sizetype_node()))));
    p = init_test_variable("p", pointer_type_to(int_type()));
  }
  static tree sizetype_node() { return size_type_table[SIZETYPE]; }
  tree one() { return int_cst(1); }
  tree assign(tree l, tree r) { return build(MODIFY_EXPR, int_type(), l, r); }
  // The node takes its operand's type, so the same helper serves for i++, p++ and (*p)++.
  tree post_inc(tree x) { return build(POSTINCREMENT_EXPR, x->type, x, one()); }
  tree plus(tree x, tree y) { return build(PLUS_EXPR, int_type(), x, y); }
  tree comma(tree x, tree y) { return build(COMPOUND_EXPR, int_type(), x, y); }
  tree element(tree index) { return build(ARRAY_REF, int_type(), a, index); }
  tree call(tree args)
  {
    tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("g"),
                             function_type_of(int_type(), nullptr));
    tree address = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
    return build(CALL_EXPR, int_type(), address, args);
  }
  // Arguments form a chained list with x ahead of y; the null in front of each value leaves that
  // entry without a purpose.
  tree args(tree x, tree y) { return cons_list_node(nullptr, x, cons_list_node(nullptr, y, nullptr)); }

  std::string check(tree expr)
  {
    testing::internal::CaptureStderr();
    check_sequence_points(expr);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(SequencePointTest, TableOfExpressions)
{
  struct row {
    const char *what;
    // Rows hold builders rather than trees, so an expression is made only when the loop reaches
    // its row.
    std::function<tree()> expr;
    const char *variable;       /* the variable warned about, or null */
  };
  // A row warns when a variable is written and also used elsewhere with no sequence point between.
  // Comma, && and ?: provide one; the separate arguments of a call do not. In i = i + 1 the read
  // only feeds the write, so it is quiet. *p = (*p)++ merely reads p, whereas *p = p++ changes p
  // while the left side reads it.
  const row rows[] = {
      {"i = i++", [&] { return assign(i, post_inc(i)); }, "i"},
      {"i = i + 1", [&] { return assign(i, plus(i, one())); }, nullptr},
      {"i++", [&] { return post_inc(i); }, nullptr},
      {"j = i++", [&] { return assign(j, post_inc(i)); }, nullptr},
      {"a[i] = i++", [&] { return assign(element(i), post_inc(i)); }, "i"},
      {"g(i++, i)", [&] { return call(args(post_inc(i), i)); }, "i"},
      {"g(i++, j)", [&] { return call(args(post_inc(i), j)); }, nullptr},
      {"i++, i++", [&] { return comma(post_inc(i), post_inc(i)); }, nullptr},
      {"i++ && i++", [&] { return build(TRUTH_ANDIF_EXPR, int_type(), post_inc(i), post_inc(i)); }, nullptr},
      {"i++ ? i : 0", [&] { return build(COND_EXPR, int_type(), post_inc(i), i, int_cst(0)); }, nullptr},
      {"i = j = i", [&] { return assign(i, assign(j, i)); }, nullptr},
      {"*p = (*p)++", [&] {
         tree deref = build_unary_node(INDIRECT_REF, int_type(), p);
         return assign(deref, post_inc(build_unary_node(INDIRECT_REF, int_type(), p)));
       }, nullptr},
      {"*p = p++", [&] {
         tree deref = build_unary_node(INDIRECT_REF, int_type(), p);
         return assign(deref, post_inc(p));
       }, "p"},
      {"i++ + i++", [&] { return plus(post_inc(i), post_inc(i)); }, "i"},
  };
  for (const row &r : rows) {
    std::string err = check(r.expr());
    if (r.variable) {
      std::string message = std::string("operation on `") + r.variable + "' may be undefined";
      // Exactly one message is required, even for i++ + i++, where i is written twice.
      EXPECT_EQ(count_of(err, message), 1) << r.what << ": " << err;
    } else {
      EXPECT_EQ(err, "") << r.what;
    }
  }
}

/* A shared subexpression (as compound assignments make) is walked once:
   i += i++ built as i = SAVE + SAVE-free operand still sees both writes. */
TEST_F(SequencePointTest, SaveExpressionWalkedOnce)
{
  tree shared = wrap_save_expr(post_inc(j));
  EXPECT_EQ(shared->code, SAVE_EXPR);
  // Walked twice, the shared j++ would clash with itself just as i++ + i++ does in the table.
  EXPECT_EQ(check(plus(shared, shared)), "");
  tree conflict = wrap_save_expr(post_inc(i));
  // Wrapping must not hide the write: the i++ inside still conflicts with the plain i beside it.
  std::string err = check(plus(conflict, i));
  EXPECT_EQ(count_of(err, "operation on `i' may be undefined"), 1) << err;
}

/* Nothing of a check stays allocated: the same expression checked again
   warns again, the warned list having been reset. */
TEST_F(SequencePointTest, EachCheckStartsAfresh)
{
  // The tree is built once, so the two results could differ only through something the first check
  // left behind.
  tree expr = assign(i, post_inc(i));
  EXPECT_EQ(count_of(check(expr), "may be undefined"), 1);
  EXPECT_EQ(count_of(check(expr), "may be undefined"), 1);
}

}  // namespace
