/* tests/c/test-stmt-case.cc: case labels against a switch's case map,
   the C alias-set rule, __alignof__, qualified types, _Bool increments
   and the switch statements around the labels. */
#include "tests/c/test-stmt-setup.h"

namespace {

// Feeds case labels, switch statements and small expression trees to the C front end and checks
// the resulting nodes and the exact diagnostics. The fixture opens a statement tree for a function
// f and gives each test an empty case map and a long condition, so labels can be added with or
// without an enclosing switch. Errors end the process, so calls expected to fail run in a child,
// which inherits what the parent has built and leaves the parent's state alone. The plain tests
// after the fixture's need only the shared start-up.
struct CaseLabels : StmtTest {
  tree fn;
  tree condition;
  splay_map *cases;
  void SetUp() override
  {
    // The base set-up comes first because it creates the type nodes and the file scope that the
    // function and the condition are built from.
    StmtTest::SetUp();
    fn = stmt_test_function();
    function_being_compiled = fn;
    // The expected messages start directly at t.c:1 with no line naming the function, so f is
    // marked as already reported.
    last_reported_function = fn;
    begin_statement_tree(&fn->decl.saved_tree);
    // The condition is long while value() makes int constants, so a label must be converted and
    // the conversion can be seen in its type.
    condition = stmt_test_variable("i", standard_integer_types[SIT_LONG], fn);
    cases = splay_map_create(compare_case_values, nullptr, nullptr);
  }
  void TearDown() override { splay_map_destroy(cases); }
  tree value(int64_t v) { return int_cst(v, int_type()); }
  // A null high end means a single value, not a range. The overload below passes both ends, even
  // when they are equal.
  tree add(int64_t low) { return c_add_case_label(cases, condition, value(low), nullptr); }
  tree add(int64_t low, int64_t high)
  {
    return c_add_case_label(cases, condition, value(low), value(high));
  }
};

TEST(CaseOrder, DefaultSortsFirst)
{
  stmt_test_start();
  tree one = int_cst(1), two = int_cst(2);
  // Key 0 stands for the default label. It equals itself and sorts before a real constant; two
  // constants compare by value, so 1 comes before 2.
  EXPECT_EQ(compare_case_values(0, 0), 0);
  EXPECT_EQ(compare_case_values(0, (splay_map_key) one), -1);
  EXPECT_EQ(compare_case_values((splay_map_key) one, 0), 1);
  EXPECT_LT(compare_case_values((splay_map_key) one, (splay_map_key) two), 0);
  EXPECT_GT(compare_case_values((splay_map_key) two, (splay_map_key) one), 0);
}

TEST_F(CaseLabels, LabelIsAddedConvertedToTheConditionType)
{
  tree label = add(3);
  ASSERT_EQ(label->code, CASE_LABEL);
  // Operand 0 is the low value, operand 1 the high end of a range (null here), and operand 2 the
  // label declaration made for the case, which belongs to the function being compiled.
  EXPECT_EQ(tree_operand(label, 0)->type, condition->type);
  EXPECT_EQ(cst_value(tree_operand(label, 0)), 3);
  EXPECT_EQ(tree_operand(label, 1), nullptr);
  EXPECT_EQ(tree_operand(label, 2)->code, LABEL_DECL);
  EXPECT_EQ(tree_operand(label, 2)->decl.context, fn);
  EXPECT_EQ(c_statement_tree_state.last_statement, label);
}

TEST_F(CaseLabels, EqualEndsMakeASingleValue)
{
  // A range such as 1 ... 1 is stored like the plain label 1, with no high end.
  tree label = add(1, 1);
  EXPECT_EQ(tree_operand(label, 1), nullptr);
}

TEST_F(CaseLabels, OverlapsWithARecordedRange)
{
  // Each row is added after the range 1 ... 5. The rows 3 and 5 lie inside it, 4 ... 9 and 0 ... 1
  // share an end part with it, and 6 and -3 ... 0 just miss it on either side. The wording depends
  // on the new label: a single value is a duplicate, a range may be overlapping. The reversed 7
  // ... 2 only draws a warning.
  struct row { int64_t low, high; const char *err; } rows[] = {
      {3, 3, "t.c:1: duplicate case value\n"},
      {4, 9, "t.c:1: duplicate (or overlapping) case value\n"},
      {0, 1, "t.c:1: duplicate (or overlapping) case value\n"},
      {5, 5, "t.c:1: duplicate case value\n"},
      {6, 6, ""},
      {-3, 0, ""},
      {7, 2, "t.c:1: warning: empty range specified\n"},
  };
  for (const row &r : rows) {
    // The range 1 ... 5 is recorded inside the child, so the parent's map stays empty and one row
    // cannot collide with another.
    child_result result = run_in_child([&] {
      add(1, 5);
      if (r.low == r.high)
        add(r.low);
      else
        add(r.low, r.high);
    });
    std::string expected = r.err;
    // Errors stop the compilation and add a closing line. The reversed range is a warning and the
    // accepted rows print nothing, so neither gets it.
    if (expected.find("warning") == std::string::npos && !expected.empty())
      expected += "compilation terminated.\n";
    EXPECT_EQ(result.err, expected) << r.low << ".." << r.high;
  }
}

TEST_F(CaseLabels, DefaultLabels)
{
  tree first = c_add_case_label(cases, condition, nullptr, nullptr);
  EXPECT_EQ(tree_operand(first, 0), nullptr);
  // The first default was added in the parent, so the child's copy of the map already holds it and
  // the second one clashes.
  child_result result = run_in_child([&] {
    c_add_case_label(cases, condition, nullptr, nullptr);
  });
  EXPECT_EQ(result.err, "t.c:1: multiple default labels in one switch\ncompilation terminated.\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(CaseLabels, BadValuesAreErrors)
{
  tree pointer = stmt_test_variable("p", pointer_type_to(int_type()), fn);
  // The variable p is not a constant either, yet it gets the pointer message, so the pointer test
  // has to come before the constant test.
  struct row { tree low; const char *err; } rows[] = {
      {pointer, "t.c:1: pointers are not permitted as case values\n"},
      {condition, "t.c:1: case label does not reduce to an integer constant\n"},
  };
  for (const row &r : rows) {
    child_result result = run_in_child([&] {
      c_add_case_label(cases, condition, r.low, nullptr);
    });
    EXPECT_EQ(result.err, std::string(r.err) + "compilation terminated.\n");
  }
}

TEST_F(CaseLabels, ErroneousConditionStillGivesTheSwitchOneLabel)
{
  // The caller gets the error mark, but a label with no low value, the form of a default, is still
  // added to the empty map. The value 1 is not used for it.
  EXPECT_EQ(c_add_case_label(cases, error_mark_node(), value(1), nullptr), error_mark_node());
  tree added = c_statement_tree_state.last_statement;
  ASSERT_EQ(added->code, CASE_LABEL);
  EXPECT_EQ(tree_operand(added, 0), nullptr);
}

TEST_F(CaseLabels, RangesArePedanticUnderPedantic)
{
  child_result result = run_in_child([&] {
    // The flag is set inside the child so that it does not stay on for later tests. The range is
    // still accepted: this is a warning, with no closing line.
    pedantic_flag = 1;
    add(1, 4);
  });
  EXPECT_EQ(result.err, "t.c:1: warning: ISO C forbids range expressions in switch statements\n");
}

TEST_F(CaseLabels, SwitchStatementsKeepSeparateCaseMaps)
{
  tree outer = start_switch_statement(condition);
  ASSERT_EQ(outer->code, SWITCH_STMT);
  EXPECT_EQ(tree_operand(outer, 2), condition->type);
  EXPECT_NE(build_case_label_statement(value(1), nullptr), nullptr);
  // Both switches get a case 1. If the inner one shared the outer map, the second label would be a
  // duplicate and the error would end the test process.
  tree inner = start_switch_statement(condition);
  EXPECT_NE(build_case_label_statement(value(1), nullptr), nullptr);
  // Finishing a switch moves the statements chained after it into its operand 1 and makes the
  // switch the last statement again. The inner switch must be finished first, so that it is a
  // single statement in the outer body: label 1, then inner.
  finish_switch_statement();
  EXPECT_EQ(tree_operand(inner, 1)->code, CASE_LABEL);
  EXPECT_EQ(c_statement_tree_state.last_statement, inner);
  finish_switch_statement();
  EXPECT_EQ(c_switch_stack, nullptr);
  EXPECT_EQ(c_statement_tree_state.last_statement, outer);
  /* Body of the outer switch: its label, then the inner switch. */
  EXPECT_EQ(tree_operand(outer, 1)->chain, inner);
}

TEST_F(CaseLabels, LabelsOutsideASwitch)
{
  // No switch has been started here. A null low value asks for a default label and so selects the
  // second message.
  struct row { tree low; const char *err; } rows[] = {
      {int_cst(1), "t.c:1: case label not within a switch statement\n"},
      {nullptr, "t.c:1: `default' label not within a switch statement\n"},
  };
  for (const row &r : rows) {
    child_result result = run_in_child([&] { build_case_label_statement(r.low, nullptr); });
    EXPECT_EQ(result.err, std::string(r.err) + "compilation terminated.\n");
  }
}

TEST_F(CaseLabels, SwitchQuantityMustBeAnInteger)
{
  child_result result = run_in_child([&] {
    start_switch_statement(stmt_test_variable("d", standard_nodes[SN_DOUBLE], fn));
  });
  EXPECT_EQ(result.err, "t.c:1: switch quantity not an integer\ncompilation terminated.\n");
}

TEST(AliasSets, TheCRule)
{
  stmt_test_start();
  tree u = standard_integer_types[SIT_UNSIGNED];
  // Set 0 conflicts with every other set, as C allows character types to access any object. An
  // answer of -1 means that this rule decides nothing for the type or expression.
  EXPECT_EQ(c_alias_set_of(standard_integer_types[SIT_CHAR]), 0);
  EXPECT_EQ(c_alias_set_of(standard_integer_types[SIT_UNSIGNED_CHAR]), 0);
  EXPECT_EQ(c_alias_set_of(standard_integer_types[SIT_SIGNED_CHAR]), 0);
  EXPECT_EQ(c_alias_set_of(int_type()), -1);
  EXPECT_EQ(c_alias_set_of(pointer_type_to(int_type())), -1);
  EXPECT_EQ(c_alias_set_of(stmt_test_variable("v", int_type())), -1);
  /* unsigned int shares the set of int, const char * the set of char *;
     the numbers come from the alias analysis. */
  EXPECT_NE(c_alias_set_of(u), -1);
  EXPECT_NE(c_alias_set_of(pointer_type_to(type_variant_with_quals(
                standard_integer_types[SIT_CHAR], TYPE_QUAL_CONST))),
            -1);
  /* A member of a member of a union object conflicts with everything. */
  tree inner_field = make_field("x", int_type());
  tree record = make_record(RECORD_TYPE, {inner_field});
  tree union_field = make_field("s", record);
  tree onion = make_record(UNION_TYPE, {union_field});
  tree object = stmt_test_variable("u", onion);
  tree member = build(COMPONENT_REF, record, object, union_field);
  // This is the access u.s.x. Its own type, int, would give -1 as above, so the 0 shows that the
  // rule looks through the nested member references until it meets the union.
  tree access = build(COMPONENT_REF, int_type(), member, inner_field);
  EXPECT_EQ(c_alias_set_of(access), 0);
}

TEST(Alignment, TypesAndExpressions)
{
  stmt_test_start();
  // Function and void types give 1 instead of an error, unlike the incomplete record in the next
  // test.
  struct row { tree type; int64_t bytes; } rows[] = {
      {standard_integer_types[SIT_CHAR], 1},
      {standard_nodes[SN_DOUBLE], 8},
      {int_type(), 8},
      {function_type_of(int_type(), nullptr), 1},
      {void_type(), 1},
      {array_of(standard_integer_types[SIT_SHORT], 3), 8},
  };
  for (const row &r : rows) {
    tree a = c_alignof_type(r.type);
    EXPECT_EQ(a->type, standard_nodes[SN_SIZE_T]);
    EXPECT_EQ(cst_value(a), r.bytes);
  }
  /* The dereference of a double * seen as a char * has double's alignment. */
  tree p = stmt_test_variable("p", pointer_type_to(standard_nodes[SN_DOUBLE]));
  tree as_char = build_unary_node(NOP_EXPR, pointer_type_to(standard_integer_types[SIT_CHAR]), p);
  // The dereference has type char, with alignment 1. Looking through the cast to the double *
  // beneath gives 8, while the plain char variable below stays at 1.
  tree deref = build_unary_node(INDIRECT_REF, standard_integer_types[SIT_CHAR], as_char);
  EXPECT_EQ(cst_value(c_alignof_expression(deref)), 8);
  tree c = stmt_test_variable("c", standard_integer_types[SIT_CHAR]);
  EXPECT_EQ(cst_value(c_alignof_expression(c)), 1);
}

TEST(Alignment, IncompleteTypesAndBitFieldsAreErrors)
{
  stmt_test_start();
  // A bare record node has no fields and was never laid out, which makes it incomplete.
  tree incomplete = make_node(RECORD_TYPE);
  child_result result = run_in_child([&] { c_alignof_type(incomplete); });
  EXPECT_EQ(result.err, "t.c:1: __alignof__ applied to an incomplete type\ncompilation terminated.\n");
  // The width of 3 makes b a bit-field. The trees are built in the parent, so only the failing
  // call runs in the child.
  tree bits = make_field("b", int_type(), 3);
  tree record = make_record(RECORD_TYPE, {bits});
  tree ref = build(COMPONENT_REF, int_type(), stmt_test_variable("r", record), bits);
  result = run_in_child([&] { c_alignof_expression(ref); });
  EXPECT_EQ(result.err, "t.c:1: `__alignof' applied to a bit-field\ncompilation terminated.\n");
}

TEST(Qualifiers, RestrictNeedsAnObjectPointer)
{
  stmt_test_start();
  tree ip = pointer_type_to(int_type());
  tree restricted = c_qualified_type(ip, TYPE_QUAL_RESTRICT);
  EXPECT_EQ(type_qualifiers(restricted), TYPE_QUAL_RESTRICT);
  // Qualifiers on an array belong to its elements in C, so the const is looked for on the element
  // type.
  tree arr = c_qualified_type(array_of(int_type(), 2), TYPE_QUAL_CONST);
  EXPECT_EQ(arr->code, ARRAY_TYPE);
  EXPECT_EQ(type_qualifiers(arr->type), TYPE_QUAL_CONST);
  // One type is not a pointer at all, and the other is a pointer to a function, which is not an
  // object. Both get the same message.
  tree bad[] = {int_type(), pointer_type_to(function_type_of(int_type(), nullptr))};
  for (tree type : bad) {
    child_result result = run_in_child([&] { c_qualified_type(type, TYPE_QUAL_RESTRICT); });
    EXPECT_EQ(result.err, "t.c:1: invalid use of `restrict'\ncompilation terminated.\n");
  }
  tree parm = stmt_test_variable("q", ip);
  // This part runs in the test process itself, so the flag has to be put back by hand.
  int saved = flag_strict_aliasing;
  flag_strict_aliasing = 1;
  // The type of q carries no qualifiers; they come only from the argument. Restrict shows in the
  // pointer's alias set, and volatile sets both the volatile and the side-effects flag.
  c_apply_qualifiers_to_decl(TYPE_QUAL_RESTRICT | TYPE_QUAL_VOLATILE, parm);
  flag_strict_aliasing = saved;
  EXPECT_EQ(parm->decl.pointer_alias_set, -2);
  EXPECT_TRUE(parm->f.volatile_flag);
  EXPECT_TRUE(parm->f.side_effects_flag);
}

TEST(BooleanIncrement, StoresTrueOrTheNegation)
{
  stmt_test_start();
  // The start-up may leave c_bool_type null, in which case int stands in for it.
  tree b = stmt_test_variable("b", c_bool_type ? c_bool_type : int_type());
  tree pre = boolean_increment(PREINCREMENT_EXPR, b);
  EXPECT_EQ(pre->code, MODIFY_EXPR);
  EXPECT_EQ(tree_operand(pre, 1), c_bool_true);
  EXPECT_TRUE(pre->f.side_effects_flag);
  // The tree is (saved, (store, saved)). The old value is evaluated first, then the store happens,
  // and the same SAVE_EXPR node gives the result. With b at 1 the expression is 1 whatever the
  // store puts into b.
  tree post = boolean_increment(POSTDECREMENT_EXPR, b);
  ASSERT_EQ(post->code, COMPOUND_EXPR);
  tree saved = tree_operand(post, 0);
  EXPECT_EQ(saved->code, SAVE_EXPR);
  tree store = tree_operand(tree_operand(post, 1), 0);
  EXPECT_EQ(store->code, MODIFY_EXPR);
  EXPECT_EQ(tree_operand(tree_operand(post, 1), 1), saved);
}

} // namespace
