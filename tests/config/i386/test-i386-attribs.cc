/* Tests of the target's attribute handlers, va_list type and alignment
   rules for constants, static and stack data. */
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <string>

namespace {

// Adds nothing to TreeTest. The handler tests build a node, run a handler on it and read the
// answer from no_add; the alignment tests pass a type or constant with a starting alignment in
// bits.
struct I386Attribs : TreeTest {};

TEST_F(I386Attribs, TableShape)
{
  // The order matters because the checks below use fixed indexes: 5 is shared and 2 is regparm.
  const char *names[] = {"stdcall", "cdecl", "regparm", "dllimport", "dllexport", "shared"};
  for (int i = 0; i < 6; i++)
    EXPECT_STREQ(target_attribute_table[i].name, names[i]);
  // A null name ends the table, so a new entry has to go before it.
  EXPECT_EQ(target_attribute_table[6].name, nullptr);
  EXPECT_TRUE(target_attribute_table[5].decl_required);
  EXPECT_TRUE(target_attribute_table[2].function_type_required);
}

TEST_F(I386Attribs, HandlersAcceptOrRefuse)
{
  tree fntype = make_node(FUNCTION_TYPE);
  // The handlers report through this flag: true means the attribute is not to be added. An
  // accepting handler leaves it alone, so it must be false before the call or an old refusal would
  // be read as a new one.
  bool no_add = false;
  tree node = fntype;
  EXPECT_EQ(ix86_handle_callconv_attribute(&node, id("stdcall"), nullptr, 0, &no_add),
            nullptr);
  EXPECT_TRUE(no_add);   /* ignored, with a warning */

  no_add = false;
  // The largest count accepted is 6, so 3 passes and 7 below is refused.
  tree three = make_list_node(nullptr, int_cst(3));
  ix86_handle_regparm_attribute(&node, id("regparm"), three, 0, &no_add);
  EXPECT_FALSE(no_add);
  tree seven = make_list_node(nullptr, int_cst(7));
  ix86_handle_regparm_attribute(&node, id("regparm"), seven, 0, &no_add);
  EXPECT_TRUE(no_add);
  /* Only a value above 6 is too large: a negative one is not. */
  no_add = false;
  tree minus_one = make_list_node(nullptr, int_cst(-1));
  ix86_handle_regparm_attribute(&node, id("regparm"), minus_one, 0, &no_add);
  EXPECT_FALSE(no_add);

  tree var = make_decl_node(VAR_DECL, id("v"), int_type());
  no_add = false;
  // Importing a variable also changes the declaration: it becomes external and public, as it is
  // defined elsewhere.
  i386_pe_handle_dll_attribute(&var, id("dllimport"), nullptr, 0, &no_add);
  EXPECT_FALSE(no_add);
  EXPECT_TRUE(var->decl.external_flag);
  EXPECT_TRUE(var->f.public_flag);

  tree enumeral = make_node(ENUMERAL_TYPE);
  i386_pe_handle_dll_attribute(&enumeral, id("dllexport"), nullptr, 0, &no_add);
  // An enumeral type is a node that the dll attributes do not apply to, so this true is a refusal.
  EXPECT_TRUE(no_add);

  tree later = int_type();
  no_add = false;
  // Here a true no_add is no refusal. The flag says that a declaration follows, so the attribute
  // is kept off the type and returned as a list for that declaration.
  tree deferred = i386_pe_handle_dll_attribute(&later, id("dllexport"), nullptr,
                                               ATTR_FLAG_DECL_NEXT, &no_add);
  EXPECT_TRUE(no_add);
  ASSERT_NE(deferred, nullptr);
  EXPECT_EQ(deferred->list.purpose, id("dllexport"));

  tree fn = make_decl_node(FUNCTION_DECL, id("f"), fntype);
  no_add = false;
  i386_pe_handle_shared_attribute(&fn, id("shared"), nullptr, 0, &no_add);
  EXPECT_TRUE(no_add);
}

/* The warnings of the handlers, one row each: the attribute on a node of
   the wrong kind, a bad regparm argument. */
TEST_F(I386Attribs, HandlerWarnings)
{
  using handler = tree (*)(tree *, tree, tree, int, bool *);
  tree var = make_decl_node(VAR_DECL, id("v"), int_type());
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), make_node(FUNCTION_TYPE));
  tree fntype = make_node(FUNCTION_TYPE);
  // run has the common signature of the handlers, so one loop can drive them all. The regparm rows
  // with arguments use a function type, so that the argument check is reached instead of the check
  // of the node kind.
  struct row {
    handler run;
    const char *name;
    tree node, args;
    const char *message;
  } rows[] = {
      {ix86_handle_callconv_attribute, "cdecl", var, nullptr,
       "`cdecl' attribute only applies to functions"},
      {ix86_handle_regparm_attribute, "regparm", var, nullptr,
       "`regparm' attribute only applies to functions"},
      {ix86_handle_regparm_attribute, "regparm", fntype, make_list_node(nullptr, id("x")),
       "`regparm' attribute requires an integer constant argument"},
      {ix86_handle_regparm_attribute, "regparm", fntype, make_list_node(nullptr, int_cst(7)),
       "argument to `regparm' attribute larger than 6"},
      {i386_pe_handle_shared_attribute, "shared", fn, nullptr,
       "`shared' attribute only applies to variables"},
  };
  for (const row &r : rows) {
    // The handler takes the address of the node and could replace it, so it gets a local copy; the
    // rows are const.
    tree node = r.node;
    bool no_add = false;
    testing::internal::CaptureStderr();
    r.run(&node, id(r.name), r.args, 0, &no_add);
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find(r.message), std::string::npos) << text;
    EXPECT_TRUE(no_add) << r.message;
  }
}

TEST_F(I386Attribs, VaListIsPointerToChar)
{
  tree t = ix86_build_va_list_type();
  EXPECT_EQ(t->code, POINTER_TYPE);
  // Compared by pointer with the shared char type node.
  EXPECT_EQ(t->type, sit(SIT_CHAR));
}

TEST_F(I386Attribs, StaticAndStackAlignment)
{
  tree c = sit(SIT_CHAR);
  // Sizes and alignments are in bits. 4 chars are 32 bits and keep the given 8, 16 chars are 128
  // bits and get 128, and 32 chars are 256 bits and get 256.
  EXPECT_EQ(ix86_static_data_alignment(array_of(c, 4), 8), 8u);
  EXPECT_EQ(ix86_static_data_alignment(array_of(c, 16), 8), 128u);
  EXPECT_EQ(ix86_static_data_alignment(array_of(c, 32), 8), 256u);
  // Stack arrays have a much lower threshold than static ones: 2 chars already get 128 here, while
  // 4 static chars stay at 8. A single char is no array and keeps 8.
  EXPECT_EQ(ix86_stack_variable_alignment(array_of(c, 2), 8), 128u);
  EXPECT_EQ(ix86_stack_variable_alignment(c, 8), 8u);
  tree d = sn(SN_DOUBLE);
  tree small = make_record(RECORD_TYPE, {make_field("x", d)});
  // A record whose first field is a double is raised to at least the 64 bits of the double.
  EXPECT_GE(ix86_static_data_alignment(small, 8), 64u);
  EXPECT_EQ(ix86_field_alignment(nullptr, 32), 32u);
}

TEST_F(I386Attribs, ConstantAlignment)
{
  tree s30 = make_node(STRING_CST);
  s30->str.length = 30;
  tree s31 = make_node(STRING_CST);
  s31->str.length = 31;
  // Strings change at length 31: 30 keeps the alignment passed in, and 31 gets 256 bits, which is
  // 32 bytes.
  EXPECT_EQ(ix86_constant_data_alignment(s30, 8), 8u);
  EXPECT_EQ(ix86_constant_data_alignment(s31, 8), 256u);
  tree r = make_node(REAL_CST);
  r->type = sn(SN_DOUBLE);
  EXPECT_EQ(ix86_constant_data_alignment(r, 8), 64u);
  // The same node is reused with another type and its value is never set, so the alignment depends
  // on the type alone.
  r->type = sn(SN_LONG_DOUBLE);
  EXPECT_EQ(ix86_constant_data_alignment(r, 8), 128u);
}

}  // namespace
