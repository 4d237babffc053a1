/* tests/c/test-typeck-store.cc: conversion for storing and its messages
   (pointer from integer, incompatible pointers, discarded qualifiers) in
   every context, and transparent unions. */
#include "tests/c/typeck-test-setup.h"


namespace {

struct TypeckStore : TypeckTest {
  // MessageTable and TransparentUnion change this global, and a value left at 1 would add messages
  // to later tests.
  void TearDown() override { pedantic_flag = 0; }
};


/* The store's diagnostics, without the "t.c:1: warning: " prefix. */
std::string store_messages(tree type, tree value, const char *context, tree name,
                           int argnum, tree *result = nullptr)
{
  tree r = nullptr;
  // The conversion runs inside the lambda so that its output is captured, and r is taken by
  // reference to carry the tree out.
  std::string err = messages_of(
      [&] { r = convert_for_store(type, value, context, nullptr, name, argnum); });
  if (result)
    *result = r;
  return err;
}

// The function has no prototype, so it is a plain int () behind a pointer.
tree int_function_pointer() { return ptr(function_type_of(t_int(), nullptr)); }

}

// The rows cover one rule at a time. An integer variable stored in a pointer is reported, but the
// constant 0 is a null pointer constant and is not. Pointers to int and long are incompatible
// though both targets have 64 bits. Pointers that differ just in signedness, or a function pointer
// stored in void *, are reported under pedantic_flag alone, so these pairs appear with the flag on
// and off.
TEST_F(TypeckStore, MessageTable)
{
  static const struct {
    tree (*target)();
    tree (*value)();
    const char *context;
    // Null here with a null context stands for a call through a pointer, which the message words
    // as "pointer to function" because there is no name to give.
    const char *function;   /* for argument passing */
    int argnum;
    int pedantic;
    const char *expected;
  } cases[] = {
      {[] { return ptr(t_int()); }, [] { return var("i", t_int()); }, "assignment",
       nullptr, 0, 0, "assignment makes pointer from integer without a cast"},
      {[] { return ptr(t_int()); }, [] { return var("i", t_int()); }, nullptr, "f", 2, 0,
       "passing arg 2 of `f' makes pointer from integer without a cast"},
      {[] { return ptr(t_int()); }, [] { return var("i", t_int()); }, nullptr, nullptr,
       2, 0, "passing arg 2 of pointer to function makes pointer from integer without a cast"},
      {[] { return ptr(t_int()); }, [] { return int_cst(0, t_int()); }, "assignment",
       nullptr, 0, 0, ""},
      {[] { return t_int(); }, [] { return var("p", ptr(t_int())); }, "initialization",
       nullptr, 0, 0, "initialization makes integer from pointer without a cast"},
      {[] { return ptr(sit(SIT_CHAR)); },
       [] { return var("s", ptr(type_variant_with_quals(sit(SIT_CHAR), TYPE_QUAL_CONST))); },
       "return", nullptr, 0, 0, "return discards qualifiers from pointer target type"},
      {[] { return ptr(sit(SIT_CHAR)); },
       [] { return var("s", ptr(type_variant_with_quals(sit(SIT_CHAR), TYPE_QUAL_CONST))); },
       "initialization", nullptr, 0, 0,
       "initialization discards qualifiers from pointer target type"},
      {[] { return ptr(t_int()); }, [] { return var("q", ptr(sit(SIT_LONG))); },
       "assignment", nullptr, 0, 0, "assignment from incompatible pointer type"},
      {[] { return ptr(sit(SIT_UNSIGNED)); }, [] { return var("q", ptr(t_int())); },
       "assignment", nullptr, 0, 0, ""},
      {[] { return ptr(sit(SIT_UNSIGNED)); }, [] { return var("q", ptr(t_int())); },
       "assignment", nullptr, 0, 1, "pointer targets in assignment differ in signedness"},
      {[] { return sn(SN_PTR_TYPE); }, [] { return var("fp", int_function_pointer()); },
       "assignment", nullptr, 0, 1,
       "ISO C forbids assignment between function pointer and `void *'"},
      {[] { return sn(SN_PTR_TYPE); }, [] { return var("fp", int_function_pointer()); },
       "assignment", nullptr, 0, 0, ""},
  };
  for (const auto &c : cases) {
    // Set from the row each time, so no row depends on the one before it.
    pedantic_flag = c.pedantic;
    // The row keeps the function name as a string and it becomes an identifier here; null is
    // passed on as null, since it selects a different wording.
    EXPECT_EQ(store_messages(c.target(), c.value(), c.context,
                             c.function ? id(c.function) : nullptr, c.argnum),
              c.expected);
  }
}

TEST_F(TypeckStore, NullPointerConstant)
{
  tree result;
  EXPECT_EQ(store_messages(ptr(t_int()), int_cst(0, t_int()), "assignment", nullptr, 0,
                           &result),
            "");
  // The zero is not wrapped in a conversion to int *: the result must be the shared null pointer
  // node itself.
  EXPECT_EQ(result, sn(SN_NULL_POINTER));
}

TEST_F(TypeckStore, IncompatibleTypesStop)
{
  // A structure cannot be converted to a pointer at all, so compilation stops instead of warning.
  // The three calls differ in context and name, which choose between the wordings for an
  // assignment, a named function and an indirect call.
  tree rec = make_record(RECORD_TYPE, {make_field("x", t_int())});
  EXPECT_EXIT(convert_for_store(ptr(t_int()), var("s", rec), "assignment", nullptr,
                                nullptr, 0),
              testing::ExitedWithCode(1), "incompatible types in assignment");
  EXPECT_EXIT(convert_for_store(ptr(t_int()), var("s", rec), nullptr, nullptr, id("f"), 1),
              testing::ExitedWithCode(1), "incompatible type for argument 1 of `f'");
  EXPECT_EXIT(convert_for_store(ptr(t_int()), var("s", rec), nullptr, nullptr, nullptr, 3),
              testing::ExitedWithCode(1),
              "incompatible type for argument 3 of indirect function call");
  // A void expression has no value to store, and this is checked apart from type compatibility,
  // with a message that does not mention the context.
  EXPECT_EXIT(convert_for_store(t_int(), var("v", void_type()), "assignment", nullptr,
                                nullptr, 0),
              testing::ExitedWithCode(1), "void value not ignored as it ought to be");
}

TEST_F(TypeckStore, TransparentUnion)
{
  tree u = make_record(UNION_TYPE, {make_field("ip", ptr(t_int())),
                                    make_field("cp", ptr(sit(SIT_CHAR)))});
  // The flag is what lets a bare member value be passed for the union; it is set by hand because
  // the record is made without a declaration to carry the attribute.
  u->typ.transparent_union_flag = 1;
  tree result;
  // The argument matches the second member, cp, so the search must not give up at ip, whose target
  // type differs. The accepted value is converted to the union type with a NOP_EXPR.
  EXPECT_EQ(store_messages(u, var("c", ptr(sit(SIT_CHAR))), nullptr, id("f"), 1, &result),
            "");
  EXPECT_EQ(result->code, NOP_EXPR);
  EXPECT_EQ(result->type, u);
  // The same call is still accepted under pedantic_flag, but now draws a message because the
  // conversion is an extension.
  pedantic_flag = 1;
  EXPECT_EQ(store_messages(u, var("c", ptr(sit(SIT_CHAR))), nullptr, id("f"), 1),
            "ISO C prohibits argument conversion to union type");
}
