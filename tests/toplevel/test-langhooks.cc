/* Tests of the default bodies of the front-end hooks that look at trees,
   and of the toplevel's default hook variables. */
#include "toplevel/toplevel.h"
#include "tree/tree.h"

#include <gtest/gtest.h>

namespace {

tree_node node_of(tree_code code)
{
  tree_node n;
  // Zeroing comes before the code is set, or it would wipe the code. Afterwards links are null and
  // flags clear, so a test fills in just the fields that matter to its hook.
  memset(&n, 0, sizeof n);
  n.code = code;
  return n;
}

TEST(DefaultLocalAutoVarTest, Table)
{
  tree_node function = node_of(FUNCTION_DECL);
  // A second function to serve as context: a declaration that belongs to it is not local to the
  // function being asked about, whatever its code.
  tree_node other = node_of(FUNCTION_DECL);
  // The static flag rules out a VAR_DECL but not a LABEL_DECL. Functions, types and constants give
  // 0 even inside the function.
  static const struct {
    tree_code code;
    bool is_static, in_function;
    int expected;
  } cases[] = {
      {VAR_DECL, false, true, 1},      {VAR_DECL, true, true, 0},
      {PARM_DECL, false, true, 1},     {LABEL_DECL, false, true, 1},
      {RESULT_DECL, false, true, 1},   {LABEL_DECL, true, true, 1},
      {VAR_DECL, false, false, 0},     {PARM_DECL, false, false, 0},
      {FUNCTION_DECL, false, true, 0}, {TYPE_DECL, false, true, 0},
      {CONST_DECL, false, true, 0},
  };
  for (const auto &c : cases) {
    tree_node n = node_of(c.code);
    n.f.static_flag = c.is_static;
    n.decl.context = c.in_function ? &function : &other;
    EXPECT_EQ(default_local_auto_var_test(&n, &function), c.expected)
        << node_code_names[c.code] << " static " << c.is_static;
  }
  // A node that is not a declaration gives 0 as well.
  tree_node type = node_of(INTEGER_TYPE);
  EXPECT_EQ(default_local_auto_var_test(&type, &function), 0);
}

TEST(DefaultTypeQualifierBits, EachBit)
{
  tree_node t = node_of(INTEGER_TYPE);
  EXPECT_EQ(default_type_qualifier_bits(&t), 0);
  t.f.readonly_flag = 1;
  EXPECT_EQ(default_type_qualifier_bits(&t), 1);
  // Volatile and restrict are added together, so the result goes from 1 to 7 (1 + 2 + 4). The
  // check does not tell which of the two is 2 and which is 4.
  t.f.volatile_flag = 1;
  t.typ.restrict_flag = 1;
  EXPECT_EQ(default_type_qualifier_bits(&t), 7);

  tree_node base = node_of(INTEGER_TYPE);
  tree_node record = node_of(RECORD_TYPE);
  EXPECT_EQ(default_type_qualifier_bits(&record), 0);
  // For a record, a non-null type link adds 8; the same record without one gave 0 just above.
  record.type = &base;
  EXPECT_EQ(default_type_qualifier_bits(&record), 8);
  t.type = &base;                    /* bounded only for record types */
  EXPECT_EQ(default_type_qualifier_bits(&t), 7);
}

/* A function declaration whose attribute list holds one attribute NAME. */
struct function_with_attribute {
  // The three nodes are linked by address in the constructor: function to attribute to name. A
  // copy of the object would still point into the one it was copied from.
  tree_node name = node_of(IDENTIFIER_NODE);
  tree_node attribute = node_of(TREE_LIST);
  tree_node function = node_of(FUNCTION_DECL);
  explicit function_with_attribute(const char *attribute_name)
  {
    // Only the pointer is stored, so the string must outlive the object. The literals used below
    // do.
    name.ident.entry.text = (const unsigned char *) attribute_name;
    name.ident.entry.length = uint32_t(strlen(attribute_name));
    attribute.list.purpose = &name;
    function.decl.attributes = &attribute;
  }
};

TEST(DefaultInlineTests, AlwaysInlineAttribute)
{
  function_with_attribute always("always_inline");
  function_with_attribute spelled("__always_inline__");
  function_with_attribute other("noinline");
  tree_node plain = node_of(FUNCTION_DECL);
  // The hook takes the address of a tree variable. An assignment yields the variable itself in
  // C++, so &(slot = ...) sets it and passes its address in one step.
  tree slot;
  // The flag is global and is put back at the end for later tests. A failing EXPECT does not leave
  // the function, so the restoring line is still reached.
  int saved = really_no_inline_flag;

  really_no_inline_flag = 1;
  EXPECT_EQ(default_cannot_inline_test(&(slot = &plain)), 1);
  EXPECT_EQ(default_cannot_inline_test(&(slot = &other.function)), 1);
  // The always_inline attribute outweighs the flag; a different attribute such as noinline does
  // not.
  EXPECT_EQ(default_cannot_inline_test(&(slot = &always.function)), 0);
  really_no_inline_flag = 0;
  EXPECT_EQ(default_cannot_inline_test(&(slot = &plain)), 0);
  really_no_inline_flag = saved;

  EXPECT_EQ(default_ignore_inline_limits_test(&always.function), 1);
  // The spelling with underscores on both sides counts as the same attribute.
  EXPECT_EQ(default_ignore_inline_limits_test(&spelled.function), 1);
  EXPECT_EQ(default_ignore_inline_limits_test(&other.function), 0);
  EXPECT_EQ(default_ignore_inline_limits_test(&plain), 0);
}

TEST(DefaultExpressionSize, DeclarationSizeElseTypeSize)
{
  /* Sizes that are not constants come back as they are. */
  tree_node decl_size = node_of(VAR_DECL);
  // Two distinct nodes stand for the sizes, and the checks compare their addresses, so each result
  // shows which source was used.
  tree_node type_size = node_of(VAR_DECL);
  tree_node type = node_of(RECORD_TYPE);
  type.typ.main_variant = &type;
  type.typ.size_unit = &type_size;
  tree_node decl = node_of(VAR_DECL);
  decl.type = &type;
  // The declaration has no size of its own yet, so the type's is returned. Once decl.size_unit is
  // set below, it wins although the type still has one.
  EXPECT_EQ(default_expression_size(&decl), &type_size);
  decl.decl.size_unit = &decl_size;
  EXPECT_EQ(default_expression_size(&decl), &decl_size);
  // An expression is not a declaration, so only its type can supply the size.
  tree_node expression = node_of(PLUS_EXPR);
  expression.type = &type;
  EXPECT_EQ(default_expression_size(&expression), &type_size);
}

TEST(DefaultSetParserTrace, WarnsOnlyWhenTurnedOn)
{
  testing::internal::CaptureStderr();
  default_set_parser_trace(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Reading the captured text also ends the capture, so a new one has to start before the second
  // call.
  testing::internal::CaptureStderr();
  default_set_parser_trace(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "warning: no yacc/bison-generated output to debug!\n");
}

TEST(DeclNameText, IsTheNameIdentifiersText)
{
  tree_node name = node_of(IDENTIFIER_NODE);
  name.ident.entry.text = (const unsigned char *) "main";
  name.ident.entry.length = 4;
  tree_node decl = node_of(FUNCTION_DECL);
  decl.decl.name = &name;
  // The second argument makes no difference here: 2 and 0 both give the plain identifier text.
  EXPECT_STREQ(decl_name_text(&decl, 2), "main");
  EXPECT_STREQ(decl_name_text(&decl, 0), "main");
}

TEST(LanguageExpandHookDeathTest, DefaultAbortsNamingDoAbort)
{
  tree_node e = node_of(PLUS_EXPR);
  // The default hook ends the process, so the call runs in a child. The pattern may match anywhere
  // in its stderr, so any text around the message is left open.
  EXPECT_EXIT(language_expand_hook(&e, nullptr, machine_mode(0), 0),
              testing::ExitedWithCode(1),
              "Internal compiler error in do_abort, at toplev:1611");
}

}  // namespace
