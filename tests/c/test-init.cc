/* tests/c/test-init.cc: braced initializers digested into constructors,
   driven through the grammar's protocol on hand-built declarations:
   order, designators, ranges, omitted braces, strings, the path of the
   "(near initialization for `%s')" line and the errors. */
#include "c/c.h"
#include "tests/c/test-init-setup.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct InitializerTest : InitSetupTest {};

// IS_STATIC matters to the digester: a static array refuses an element that is not constant, and
// only a static object may initialize a flexible array member. The default is a non-static
// variable, which lets the tests below use `++x' as an element.
tree variable(const char *name, tree type, bool is_static = false)
{
  return init_test_variable(name, type, is_static);
}

/* The braced initializer of DECL whose elements ELEMENTS hands over, as
   the grammar does; the result and the warnings printed. */
struct init_result {
  tree value;
  std::string err;
};

// Runs the whole protocol for one declaration: open the initializer, open its outer brace, let
// ELEMENTS feed it, close the brace, finish. ELEMENTS must close each level it opens, since the
// single pop here is meant for the outer brace. Warnings go to the real stderr, so this form suits
// child processes and tests that compare only the value.
tree braced_value(tree decl, const std::function<void()> &elements)
{
  begin_initializer(decl, nullptr, 1);
  begin_initializer_braces(nullptr);
  elements();
  // The pop yields the digested value, so it has to come before finish_init ends this initializer.
  tree value = pop_init_level(0);
  finish_init();
  return value;
}

// googletest allows one stderr capture at a time, so ELEMENTS must not call braced again; a nested
// initializer inside it is driven by hand and its warnings land in the same text.
init_result braced(tree decl, const std::function<void()> &elements)
{
  testing::internal::CaptureStderr();
  tree value = braced_value(decl, elements);
  return {value, testing::internal::GetCapturedStderr()};
}

void element(int64_t v) { process_init_element(int_cst(v)); }
void open_brace() { push_initializer_level(0); }
// The value of the closed level is passed to the level around it as one element, so an inner brace
// group advances the outer position by one.
void close_brace() { process_init_element(pop_init_level(0)); }

/* The constructor's elements as "purpose=value" words: an index, a
   field's name, or "-" for none; a nested constructor in braces. */
std::string shape(tree value)
{
  // An absent value gets a word of its own, so that a comparison fails with readable text instead
  // of a crash on the null pointer.
  if (!value)
    return "none";
  // The cast makes the low word signed, so -1 prints as -1 and not as a huge unsigned number.
  if (value->code == INTEGER_CST)
    return std::to_string((int64_t) value->int_cst.low);
  // Only the wrapper is named, not the expression inside it; whether two elements share one
  // SAVE_EXPR has to be checked by comparing pointers.
  if (value->code == SAVE_EXPR)
    return "save";
  if (value->code != CONSTRUCTOR)
    return node_code_names[value->code];
  std::string text = "{";
  // Operand 1 is a chain of list nodes, printed in chain order. The strings compared below
  // therefore check the order of the elements as well as their values, and an element that was
  // never given simply does not appear.
  for (tree e = tree_operand(value, 1); e; e = e->chain) {
    tree p = e->list.purpose;
    // The text is longer than the opening brace once an element has been written, so the first one
    // gets no space before it.
    if (text.size() > 1)
      text += " ";
    if (!p)
      text += "-";
    else if (p->code == INTEGER_CST)
      text += std::to_string((int64_t) p->int_cst.low);
    else
      text += p->decl.name ? identifier_string(p->decl.name) : "?";
    // The recursion prints a nested constructor in place, as in "{a={0=5 1=6} b=7}".
    text += "=" + shape(e->list.value);
  }
  return text + "}";
}

tree int_array(int64_t n) { return array_of(int_type(), n); }
// A null index type stands for an array written with empty brackets, so there is no upper bound to
// exceed.
tree unknown_size(tree element) { return array_type_of(element, nullptr); }

TEST_F(InitializerTest, ArrayOfUnknownSizeTakesEveryValue)
{
  init_result r = braced(variable("a", unknown_size(int_type())), [] {
    element(1);
    element(2);
    element(3);
  });
  EXPECT_EQ(shape(r.value), "{0=1 1=2 2=3}");
  EXPECT_EQ(r.err, "");
}

// A value without a designator goes to the index after the previous one: after [3]=1 and [1]=2 the
// plain 3 lands at index 2. Index 0 was not given and stays out of the constructor; it is not
// filled with a zero.
TEST_F(InitializerTest, DesignatorsOutOfOrderComeOutInIndexOrder)
{
  init_result r = braced(variable("a", int_array(5)), [] {
    set_index_designator(int_cst(3), nullptr);
    element(1);
    set_index_designator(int_cst(1), nullptr);
    element(2);
    element(3);
  });
  EXPECT_EQ(shape(r.value), "{1=2 2=3 3=1}");
}

/* Many elements given in a scrambled order (every index once, then a
   second value for some) come out in index order with the last value. */
TEST_F(InitializerTest, ScrambledDesignatorsThroughThePendingTree)
{
  const int n = 4096;
  tree value = braced_value(variable("a", int_array(n)), [] {
    for (int k = 0; k < n; k++) {
      // The multiplier being prime to n makes this a permutation of 0 to 4095, starting 11, 1248,
      // 2485, 3722, 863. The largest product is about five million, well within int.
      int index = (k * 1237 + 11) % n;       /* 1237 is prime to 4096 */
      set_index_designator(int_cst(index), nullptr);
      element(index);
    }
    // Revisits 4095, 4088 and so on down to 0, since 4095 is a multiple of 7, and gives those
    // indices a value that cannot be mistaken for one of the first pass.
    for (int index = n - 1; index >= 0; index -= 7) {
      set_index_designator(int_cst(index), nullptr);
      element(index + 100000);
    }
  });
  ASSERT_EQ(value->code, CONSTRUCTOR);
  int expected = 0;
  for (tree e = tree_operand(value, 1); e; e = e->chain, expected++) {
    ASSERT_EQ(cst_value(e->list.purpose), expected);
    int64_t v = cst_value(e->list.value);
    // Indices of the second pass are those at a distance from 4095 that 7 divides: 4088 must hold
    // 104088, while 4087, at distance 8, keeps 4087.
    EXPECT_EQ(v, (n - 1 - expected) % 7 == 0 ? expected + 100000 : expected) << expected;
  }
  // The loop ends with the chain, so this count is what catches elements lost at the end.
  EXPECT_EQ(expected, n);
}

/* A compound literal inside an initializer is a nested initializer: the
   outer one's levels, path and flags come back after it. */
TEST_F(InitializerTest, NestedInitializerRestoresTheOuterOne)
{
  warn_missing_braces = 1;
  tree pair = make_record(RECORD_TYPE, {make_field("a", int_array(2)), make_field("b", int_type())});
  init_result r = braced(variable("outer", int_array(2)), [&] {
    element(1);
    // No declaration is given, so the path in the warnings starts with "(anonymous)" and the type
    // comes from the begin_initializer_braces call. The outer initializer is still open, with
    // index 0 filled.
    begin_initializer(nullptr, nullptr, 0);
    begin_initializer_braces(pair);
    // 5 and 6 fill the array member through an implied level, which brings the missing braces
    // warning; 7 goes to b, and 8 has no member left and is dropped.
    element(5);
    element(6);
    element(7);
    element(8);
    tree literal = pop_init_level(0);
    finish_init();
    EXPECT_EQ(shape(literal), "{a={0=5 1=6} b=7}");
    // The outer array resumes at index 1, just after the element given before the literal. The
    // literal itself is not handed to it, so 2 fills the array and 3 is the excess element
    // reported against `outer'.
    element(2);
    element(3);
  });
  EXPECT_EQ(shape(r.value), "{0=1 1=2}");
  EXPECT_EQ(r.err, "t.c:1: warning: missing braces around initializer\n"
                   "t.c:1: warning: (near initialization for `(anonymous).a')\n"
                   "t.c:1: warning: excess elements in struct initializer\n"
                   "t.c:1: warning: (near initialization for `(anonymous)')\n"
                   "t.c:1: warning: excess elements in array initializer\n"
                   "t.c:1: warning: (near initialization for `outer')\n");
}

// Fields come out in declaration order however they were designated. In the second part the later
// value of a replaces the earlier one without a warning, because a plain constant has no side
// effects to lose; b was not given and does not appear.
TEST_F(InitializerTest, FieldDesignatorsInFieldOrderAndReplacement)
{
  tree s = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  init_result r = braced(variable("s", s), [] {
    set_field_designator(id("b"));
    element(1);
    set_field_designator(id("a"));
    element(2);
  });
  EXPECT_EQ(shape(r.value), "{a=2 b=1}");

  r = braced(variable("s", s), [] {
    set_field_designator(id("a"));
    element(2);
    set_field_designator(id("a"));
    element(5);
  });
  EXPECT_EQ(shape(r.value), "{a=5}");
  EXPECT_EQ(r.err, "");
}

TEST_F(InitializerTest, OverwritingAValueWithSideEffectsWarns)
{
  tree s = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  tree x = variable("x", int_type());
  tree effect = build(PREINCREMENT_EXPR, int_type(), x, int_cst(1));
  // The warning under test depends on this flag, so a tree built without it should fail here and
  // not at the message check.
  ASSERT_TRUE(effect->f.side_effects_flag);
  // b first gets `++x', then a is set, then b gets 3. The increment is lost with the replaced
  // value, which is why the user is warned.
  init_result r = braced(variable("s", s), [&] {
    set_field_designator(id("b"));
    process_init_element(effect);
    set_field_designator(id("a"));
    element(2);
    set_field_designator(id("b"));
    element(3);
  });
  EXPECT_EQ(shape(r.value), "{a=2 b=3}");
  EXPECT_NE(r.err.find("initialized field with side-effects overwritten"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(near initialization for `s.b')"), std::string::npos) << r.err;
}

/* Elements emitted in order and then re-filed when a designator goes
   back are not "overwritten". */
TEST_F(InitializerTest, GoingBackDoesNotReportUntouchedElements)
{
  tree x = variable("x", int_type());
  tree effect = build(PREINCREMENT_EXPR, int_type(), x, int_cst(1));
  // `++x' goes to index 1, then the position returns to 0 for 1. The plain 7 follows at index 1
  // and really replaces the increment, and 3 goes to index 2. The last step replaces the 1 at
  // index 0 with 4, a constant, and must not bring a second report about index 1.
  init_result r = braced(variable("a", int_array(3)), [&] {
    set_index_designator(int_cst(1), nullptr);
    process_init_element(effect);
    set_index_designator(int_cst(0), nullptr);
    element(1);
    element(7);
    element(3);
    set_index_designator(int_cst(0), nullptr);
    element(4);
  });
  EXPECT_EQ(shape(r.value), "{0=4 1=7 2=3}");
  // This must hold for the next check to mean anything: with no match, find and rfind would both
  // give npos and compare equal.
  EXPECT_NE(r.err.find("side-effects overwritten"), std::string::npos);
  /* Only the one real overwrite (of index 1) is reported. */
  EXPECT_EQ(r.err.find("side-effects overwritten"), r.err.rfind("side-effects overwritten"));
}

// The value 1 meets an array member with no brace before it, so a level is opened for a on the
// user's behalf. It closes when a is full after 2, and 3 goes on to b.
TEST_F(InitializerTest, OmittedBracesOpenAndCloseAnImplicitLevel)
{
  warn_missing_braces = 1;
  tree s = make_record(RECORD_TYPE, {make_field("a", int_array(2)), make_field("b", int_type())});
  init_result r = braced(variable("x", s), [] {
    element(1);
    element(2);
    element(3);
  });
  EXPECT_EQ(shape(r.value), "{a={0=1 1=2} b=3}");
  EXPECT_NE(r.err.find("warning: missing braces around initializer"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(near initialization for `x.a')"), std::string::npos) << r.err;
}

// The whole output is compared, so the test also pins that one excess element gives exactly one
// warning with one path line.
TEST_F(InitializerTest, ExcessElementsAreDroppedWithTheirPath)
{
  init_result r = braced(variable("a", int_array(2)), [] {
    element(1);
    element(2);
    element(3);
  });
  EXPECT_EQ(shape(r.value), "{0=1 1=2}");
  EXPECT_EQ(r.err, "t.c:1: warning: excess elements in array initializer\n"
                   "t.c:1: warning: (near initialization for `a')\n");
}

TEST_F(InitializerTest, ExcessElementMessagesByKind)
{
  tree s = make_record(RECORD_TYPE, {make_field("a", int_type())});
  tree u = make_record(UNION_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  // Each type has room for one value and is given two. The union has two members but still holds a
  // single value, so its second element is excess and does not move on to b.
  const struct {
    tree type;
    const char *message;
  } rows[] = {
      {s, "excess elements in struct initializer"},
      {u, "excess elements in union initializer"},
      {int_type(), "excess elements in scalar initializer"},
  };
  for (const auto &row : rows) {
    init_result r = braced(variable("v", row.type), [] {
      element(1);
      element(2);
    });
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.message << ": " << r.err;
    EXPECT_NE(r.err.find("(near initialization for `v')"), std::string::npos) << r.err;
  }
}

TEST_F(InitializerTest, NearInitializationPathNamesTheSubobject)
{
  tree s = make_record(RECORD_TYPE, {make_field("a", int_array(2))});
  // The 0 moves the position to a[1] first, so that the path has to show a nonzero index. The
  // braces around the scalar 1 bring the warning that prints the path, and the value is still
  // kept.
  init_result r = braced(variable("x", s), [] {
    set_field_designator(id("a"));
    open_brace();
    element(0);
    open_brace();
    element(1);
    close_brace();
    close_brace();
  });
  EXPECT_EQ(shape(r.value), "{a={0=0 1=1}}");
  EXPECT_NE(r.err.find("braces around scalar initializer\n"
                       "t.c:1: warning: (near initialization for `x.a[1]')"),
            std::string::npos) << r.err;
}

TEST_F(InitializerTest, NearInitializationPathOfUnnamedMember)
{
  tree inner = make_record(RECORD_TYPE, {make_field("c", int_type())});
  tree outer = make_record(RECORD_TYPE, {make_field(nullptr, inner)});
  // The outer pair of inner braces opens the unnamed member and the inner pair surrounds the
  // scalar c; that needless pair is what makes the path appear.
  init_result r = braced(variable("x", outer), [] {
    open_brace();
    open_brace();
    element(5);
    close_brace();
    close_brace();
  });
  EXPECT_NE(r.err.find("(near initialization for `x.<anonymous>.c')"), std::string::npos)
      << r.err;
}

TEST_F(InitializerTest, NearInitializationPathPrintsIndicesPastTwoToTheThirtyOne)
{
  // Index 2500000000 is above 2147483647 and would print as -1794967296 if it passed through a
  // signed 32-bit integer. The braces around the scalar are there only to bring a warning with the
  // path.
  tree big = array_of(sit(SIT_CHAR), 3000000000LL);
  init_result r = braced(variable("a", big), [] {
    set_index_designator(int_cst(2500000000LL), nullptr);
    open_brace();
    element(1);
    close_brace();
  });
  EXPECT_NE(r.err.find("(near initialization for `a[2500000000]')"), std::string::npos)
      << r.err;
}

TEST_F(InitializerTest, RangeEvaluatesItsValueOnce)
{
  tree x = variable("x", int_type());
  tree effect = build(PREINCREMENT_EXPR, int_type(), x, int_cst(1));
  // The range covers 1 to 3, and the plain 9 continues at 4, after the end of the range.
  init_result r = braced(variable("a", int_array(5)), [&] {
    set_index_designator(int_cst(1), int_cst(3));
    process_init_element(effect);
    element(9);
  });
  EXPECT_EQ(shape(r.value), "{1=save 2=save 3=save 4=9}");
  tree e = tree_operand(r.value, 1);
  // The same node, not an equal copy, must stand in all three elements: one shared SAVE_EXPR is
  // evaluated once, so x is incremented once and not three times.
  EXPECT_EQ(e->list.value, e->chain->list.value);
  EXPECT_EQ(e->list.value, e->chain->chain->list.value);
}

TEST_F(InitializerTest, NestedRangesFillEveryElement)
{
  tree matrix = array_of(int_array(2), 2);
  init_result r = braced(variable("m", matrix), [] {
    // The second designator applies inside the element chosen by the first, as in `[0 ... 1][0 ...
    // 1] = 7', so one value fills all four places.
    set_index_designator(int_cst(0), int_cst(1));
    set_index_designator(int_cst(0), int_cst(1));
    element(7);
  });
  EXPECT_EQ(shape(r.value), "{0={0=7 1=7} 1={0=7 1=7}}");
}

// A union constructor holds one element. Without a designator it belongs to the first member; when
// b is designated after a, the element for a is discarded instead of being kept beside it.
TEST_F(InitializerTest, UnionTakesFirstMemberOrTheLastDesignated)
{
  tree u = make_record(UNION_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  EXPECT_EQ(shape(braced(variable("u", u), [] { element(1); }).value), "{a=1}");
  init_result r = braced(variable("u", u), [] {
    set_field_designator(id("a"));
    element(1);
    set_field_designator(id("b"));
    element(2);
  });
  EXPECT_EQ(shape(r.value), "{b=2}");
}

TEST_F(InitializerTest, FlexibleArrayMember)
{
  // The index type has a lower bound of 0 but no upper bound, unlike the missing index type that
  // unknown_size uses.
  tree flexible = array_type_of(int_type(), index_type_between(int_cst(0), nullptr));
  tree s = make_record(RECORD_TYPE, {make_field("n", int_type()), make_field("d", flexible)});
  pedantic_flag = 1;
  init_result r = braced(variable("s", s, true), [] {
    element(1);
    open_brace();
    element(2);
    element(3);
    close_brace();
  });
  EXPECT_EQ(shape(r.value), "{n=1 d={0=2 1=3}}");
  EXPECT_NE(r.err.find("initialization of a flexible array member"), std::string::npos) << r.err;

  // The same initializer on a non-static variable is an error that ends the process, so it runs in
  // a child and its exit status is checked.
  child_result c = run_in_child([&] {
    braced_value(variable("s", s), [] {
      element(1);
      open_brace();
      element(2);
      close_brace();
    });
  });
  EXPECT_NE(c.err.find("non-static initialization of a flexible array member"),
            std::string::npos) << c.err;
  EXPECT_NE(c.status, 0);
}

TEST_F(InitializerTest, StringsForCharacterArrays)
{
  auto string_of = [](const char *text) {
    // The terminating null is counted, so "abc" has length 4.
    int length = (int) strlen(text) + 1;
    tree s = make_string_constant(length, text);
    s->type = array_of(sit(SIT_CHAR), length);
    return s;
  };
  testing::internal::CaptureStderr();
  // Only the terminating null fails to fit into three chars, and C accepts that without a warning.
  tree exact = digest_initializer(array_of(sit(SIT_CHAR), 3), string_of("abc"), 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(exact->code, STRING_CST);

  // An initializer is opened for b so that the warning has a name for its path. Here the letter c
  // is lost as well as the null, which is worth a warning.
  begin_initializer(variable("b", array_of(sit(SIT_CHAR), 2)), nullptr, 1);
  testing::internal::CaptureStderr();
  digest_initializer(array_of(sit(SIT_CHAR), 2), string_of("abc"), 0, 0);
  std::string err = testing::internal::GetCapturedStderr();
  finish_init();
  EXPECT_EQ(err, "t.c:1: warning: initializer-string for array of chars is too long\n"
                 "t.c:1: warning: (near initialization for `b')\n");

  /* A braced string replaces the level; a second one is too many. */
  init_result r = braced(variable("c", unknown_size(sit(SIT_CHAR))),
                         [&] { process_init_element(string_of("xy")); });
  EXPECT_EQ(r.value->code, STRING_CST);
  child_result c = run_in_child([&] {
    braced_value(variable("c", array_of(sit(SIT_CHAR), 4)), [&] {
      process_init_element(string_of("xy"));
      process_init_element(string_of("z"));
    });
  });
  EXPECT_NE(c.err.find("excess elements in char array initializer"), std::string::npos) << c.err;
}

/* A designator reaching into a member already given by a string splits
   the string into its characters first. */
TEST_F(InitializerTest, DesignatorIntoAStringMember)
{
  tree chars = array_of(sit(SIT_CHAR), 4);
  tree s = make_record(RECORD_TYPE, {make_field("s", chars)});
  tree ab = make_string_constant(3, "ab");
  ab->type = array_of(sit(SIT_CHAR), 3);
  // "ab" first gives the whole member. Going back into it at index 2 turns the string into 97 and
  // 98, and 'x', which is 120, takes the place of the terminating null. Index 3 was given by
  // neither and stays out.
  init_result r = braced(variable("w", s), [&] {
    set_field_designator(id("s"));
    process_init_element(ab);
    set_field_designator(id("s"));
    set_index_designator(int_cst(2), nullptr);
    element('x');
  });
  EXPECT_EQ(shape(r.value), "{s={0=97 1=98 2=120}}");
  EXPECT_EQ(r.err, "");
}

/* A flexible array member given only out of order keeps its elements. */
TEST_F(InitializerTest, FlexibleArrayMemberGivenOutOfOrder)
{
  tree flexible = array_type_of(int_type(), index_type_between(int_cst(0), nullptr));
  tree s = make_record(RECORD_TYPE, {make_field("n", int_type()), make_field("d", flexible)});
  // Index 0 is never given, so the value at index 1 is still waiting for its turn when the brace
  // closes; it must be emitted then, although the array has no upper bound.
  init_result r = braced(variable("s", s, true), [] {
    element(1);
    open_brace();
    set_index_designator(int_cst(1), nullptr);
    element(2);
    close_brace();
  });
  EXPECT_EQ(shape(r.value), "{n=1 d={1=2}}");
}

// Each row runs in its own child because the error ends the process. The bounds rows try both
// sides: for two elements 2 and -1 are outside, and for four elements a range ending at 4 is one
// past the last.
TEST_F(InitializerTest, ErrorsEndTheCompilation)
{
  tree s = make_record(RECORD_TYPE, {make_field("a", int_type())});
  // A non-static variable is no constant, so it serves both as a bad array index and as a bad
  // element of a static array.
  tree local = variable("i", int_type());
  const struct {
    const char *message;
    std::function<void()> run;
  } rows[] = {
      {"unknown field `z' specified in initializer",
       [&] { braced_value(variable("s", s), [] { set_field_designator(id("z")); }); }},
      {"array index in non-array initializer",
       [&] { braced_value(variable("s", s), [] { set_index_designator(int_cst(0), nullptr); }); }},
      {"field name not in record or union initializer",
       [&] { braced_value(variable("a", int_array(2)), [] { set_field_designator(id("a")); }); }},
      {"nonconstant array index in initializer",
       [&] { braced_value(variable("a", int_array(2)), [&] { set_index_designator(local, nullptr); }); }},
      {"array index in initializer exceeds array bounds",
       [&] { braced_value(variable("a", int_array(2)), [] { set_index_designator(int_cst(2), nullptr); }); }},
      {"array index in initializer exceeds array bounds",
       [&] { braced_value(variable("a", int_array(2)), [] { set_index_designator(int_cst(-1), nullptr); }); }},
      {"empty index range in initializer",
       [&] { braced_value(variable("a", int_array(4)), [] { set_index_designator(int_cst(2), int_cst(1)); }); }},
      {"array index range in initializer exceeds array bounds",
       [&] { braced_value(variable("a", int_array(4)), [] { set_index_designator(int_cst(2), int_cst(4)); }); }},
      {"extra brace group at end of initializer",
       [&] { braced_value(variable("s", s), [] { element(1); open_brace(); }); }},
      {"empty scalar initializer", [&] { braced_value(variable("x", int_type()), [] {}); }},
      {"initializer element is not constant",
       [&] { braced_value(variable("a", int_array(2), true), [&] { process_init_element(local); }); }},
  };
  for (const auto &row : rows) {
    child_result c = run_in_child(row.run);
    EXPECT_NE(c.status, 0) << row.message;
    // The message must follow the position directly, so a warning with the same words does not
    // pass, and the newline pins its end.
    EXPECT_NE(c.err.find(std::string("t.c:1: ") + row.message + "\n"), std::string::npos)
        << row.message << ": " << c.err;
  }
}

/* The examples of C90 6.5.7 (with int for short). */
TEST_F(InitializerTest, StandardExamples)
{
  // This is `int q[4][3][2]'. In the first example each brace group opens one q[i] and the values
  // inside fill its pairs in turn, so 4, 5, 6 give one full pair and the start of the next. In the
  // second, every six values complete one q[i], and the last three begin q[2]. Places not reached
  // are absent.
  tree q = array_of(array_of(int_array(2), 3), 4);
  /* { { 1 }, { 2, 3 }, { 4, 5, 6 } } */
  EXPECT_EQ(shape(braced_value(variable("q", q), [] {
              open_brace(); element(1); close_brace();
              open_brace(); element(2); element(3); close_brace();
              open_brace(); element(4); element(5); element(6); close_brace();
            })),
            "{0={0={0=1}} 1={0={0=2 1=3}} 2={0={0=4 1=5} 1={0=6}}}");
  /* { 1, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 4, 5, 6 } fills in order. */
  EXPECT_EQ(shape(braced_value(variable("q", q), [] {
              for (int v : {1, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 4, 5, 6})
                element(v);
            })),
            "{0={0={0=1 1=0} 1={0=0 1=0} 2={0=0 1=0}} 1={0={0=2 1=3} 1={0=0 1=0} "
            "2={0=0 1=0}} 2={0={0=4 1=5} 1={0=6}}}");
  /* struct { int a[3], b; } w[] = { { 1 }, 2 }; */
  tree ab = make_record(RECORD_TYPE, {make_field("a", int_array(3)), make_field("b", int_type())});
  // The braces around 1 close w[0] with b still missing, so the unbraced 2 starts w[1] and lands
  // in its a[0], not in b of w[0].
  EXPECT_EQ(shape(braced_value(variable("w", unknown_size(ab)), [] {
              open_brace(); element(1); close_brace();
              element(2);
            })),
            "{0={a={0=1}} 1={a={0=2}}}");
  /* int z[4][3] = { { 1 }, { 2 }, { 3 }, { 4 } }; */
  EXPECT_EQ(shape(braced_value(variable("z", array_of(int_array(3), 4)), [] {
              for (int v : {1, 2, 3, 4}) {
                open_brace(); element(v); close_brace();
              }
            })),
            "{0={0=1} 1={0=2} 2={0=3} 3={0=4}}");
}

TEST_F(InitializerTest, MissingInitializerUnderExtraWarnings)
{
  extra_warnings_flag = 1;
  tree s = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  init_result r = braced(variable("s", s), [] { element(1); });
  EXPECT_EQ(r.err, "t.c:1: warning: missing initializer\n"
                   "t.c:1: warning: (near initialization for `s.b')\n");
  // b is missing here too, but a designator shows that members were picked on purpose, so nothing
  // is reported.
  r = braced(variable("s", s), [] {
    set_field_designator(id("a"));
    element(1);
  });
  EXPECT_EQ(r.err, "");
}

// Both flags are checked because every element is constant and the variable is static.
TEST_F(InitializerTest, StaticConstructorIsMarkedConstant)
{
  init_result r = braced(variable("a", int_array(2), true), [] {
    element(1);
    element(2);
  });
  ASSERT_EQ(r.value->code, CONSTRUCTOR);
  EXPECT_TRUE(r.value->f.constant_flag);
  EXPECT_TRUE(r.value->f.static_flag);
}

}  // namespace
