/* tests/c/test-format-attr.cc: the "format" and "format_arg" attributes:
   decoding, the parameter checks and their messages, and the tables. */
#include "tests/c/format-test-setup.h"
#include "c/c-format-internal.h"

namespace {

// Tests the two attribute handlers by building function types and argument lists as trees, calling
// a handler on them, and comparing the captured warnings and the no_add result. Cases where the
// handler returns go through wrappers that capture standard error. Cases where it exits go through
// uncaptured wrappers inside a death test, so that the child's message reaches the matcher. The
// last tests leave the handlers aside and look at the format tables and the dialect levels
// directly.
tree const_char_pointer(void) { return ptr(qualified(char_type(), TYPE_QUAL_CONST)); }

/* A function type returning RET with the parameter types given, ending
   with the void terminator unless VARIADIC. */
tree function_of(tree ret, std::initializer_list<tree> params, bool variadic)
{
  // With no PARAMS and VARIADIC set the list stays null, which is how the tests below spell a type
  // without a prototype. A variadic type therefore needs at least one named parameter.
  tree list = nullptr;
  for (tree p : params)
    list = append_chain(list, cons_list_node(nullptr, p, nullptr));
  // A missing void node is what stands for "...": {char *, int} gives char *, int, void when fixed
  // and just char *, int when variadic.
  if (!variadic)
    list = append_chain(list, cons_list_node(nullptr, void_type(), nullptr));
  return function_type_of(ret, list);
}

// KIND is a tree so that a test can pass something other than an identifier, as case 4 of
// apply_and_exit does. Both numbers count from 1, and a FIRST_ARG_NUM of 0 means there are no
// arguments to check.
tree format_args(tree kind, int format_num, int first_arg_num)
{
  return list_of({kind, int_cst(format_num), int_cst(first_arg_num)});
}

tree format_args(const char *kind, int format_num, int first_arg_num)
{
  return format_args(identifier_for_text(kind), format_num, first_arg_num);
}

/* Runs the "format" handler; the warnings, and whether it is added. */
std::string apply_format(tree type, tree args, bool *added, int flags = 0)
{
  // Read after the call, so it starts false: a handler that leaves it alone counts as having added
  // the attribute.
  bool no_add = false;
  testing::internal::CaptureStderr();
  // TYPE is this function's own copy, so if the handler replaces the type the caller does not see
  // it.
  handle_format_attribute(&type, identifier_for_text("format"), args, flags, &no_add);
  *added = !no_add;
  return strip_warning_prefixes(testing::internal::GetCapturedStderr());
}

// NUMBER is wrapped in a constant here; a number that is not constant has to go through
// raw_format_arg.
std::string apply_format_arg(tree type, int number, bool *added, int flags = 0)
{
  bool no_add = false;
  testing::internal::CaptureStderr();
  handle_format_arg_attribute(&type, identifier_for_text("format_arg"), list_of({int_cst(number)}),
                              flags, &no_add);
  *added = !no_add;
  return strip_warning_prefixes(testing::internal::GetCapturedStderr());
}

using FormatAttribute = FormatTest;

// The result is an index in the order printf, scanf, strftime, strfmon, and 4 stands for no match.
TEST_F(FormatAttribute, KindNames)
{
  EXPECT_EQ(decode_format_type("printf"), 0);
  EXPECT_EQ(decode_format_type("__scanf__"), 1);
  EXPECT_EQ(decode_format_type("strftime"), 2);
  EXPECT_EQ(decode_format_type("__strfmon__"), 3);
  // Underscores count only as a pair at both ends; with one side alone the name stays as written
  // and matches nothing.
  EXPECT_EQ(decode_format_type("__printf"), 4);
  EXPECT_EQ(decode_format_type("printf__"), 4);
  EXPECT_EQ(decode_format_type("____"), 4);
}

TEST_F(FormatAttribute, DecodesTheNumbers)
{
  // The ASSERTs below stop the test if decoding fails, so the fields are read only after a decode
  // that reported success.
  format_attribute_info info;
  ASSERT_EQ(decode_format_attr(format_args("__printf__", 2, 3), &info, 0), 1);
  EXPECT_EQ(info.format_type, 0);
  EXPECT_EQ(info.format_num, 2u);
  EXPECT_EQ(info.first_arg_num, 3u);
  ASSERT_EQ(decode_format_attr(format_args("scanf", 1, 0), &info, 1), 1);
  EXPECT_EQ(info.first_arg_num, 0u);
}

// An unknown kind name only drops the attribute and returns, unlike the mistakes in error_rows,
// which exit.
TEST_F(FormatAttribute, UnrecognizedKindIsDroppedWithAWarning)
{
  bool added;
  tree type = function_of(sit(SIT_INT), {const_char_pointer()}, true);
  EXPECT_EQ(apply_format(type, format_args("foo", 1, 2), &added),
            "`foo' is an unrecognized format function type");
  EXPECT_FALSE(added);
}

TEST_F(FormatAttribute, AcceptedForms)
{
  bool added;
  tree variadic = function_of(sit(SIT_INT), {const_char_pointer()}, true);
  EXPECT_EQ(apply_format(variadic, format_args("printf", 1, 2), &added), "");
  EXPECT_TRUE(added);
  EXPECT_EQ(apply_format(variadic, format_args("__printf__", 1, 0), &added), "");
  EXPECT_TRUE(added);
  /* No prototype: no parameter checks. */
  tree old_style = function_type_of(sit(SIT_INT), nullptr);
  // Parameters 7 and 9 cannot be looked up without a prototype, so the numbers pass.
  EXPECT_EQ(apply_format(old_style, format_args("printf", 7, 9), &added), "");
  EXPECT_TRUE(added);
  // Only the parameter named by the format number has to be a string; the int before it does not
  // matter.
  tree two = function_of(sit(SIT_INT), {sit(SIT_INT), ptr(char_type())}, true);
  EXPECT_EQ(apply_format(two, format_args("scanf", 2, 3), &added), "");
  EXPECT_TRUE(added);
  // A function without "..." is accepted because the first argument number is 0. With 2 the same
  // type is an error, as in case 1.
  tree fixed = function_of(sit(SIT_INT), {ptr(char_type()), sit(SIT_INT)}, false);
  EXPECT_EQ(apply_format(fixed, format_args("printf", 1, 0), &added), "");
  EXPECT_TRUE(added);
}

// These are the mistakes of cases 0, 1 and 8 below. With ATTR_FLAG_BUILT_IN they lose the
// attribute quietly and do not exit.
TEST_F(FormatAttribute, BuiltInAttributesAreDroppedSilently)
{
  bool added;
  tree bad = function_of(sit(SIT_INT), {sit(SIT_INT)}, true);
  EXPECT_EQ(apply_format(bad, format_args("printf", 1, 2), &added, ATTR_FLAG_BUILT_IN), "");
  EXPECT_FALSE(added);
  tree fixed = function_of(sit(SIT_INT), {ptr(char_type()), sit(SIT_INT)}, false);
  EXPECT_EQ(apply_format(fixed, format_args("printf", 1, 2), &added, ATTR_FLAG_BUILT_IN), "");
  EXPECT_FALSE(added);
  tree returns_int = function_of(sit(SIT_INT), {ptr(char_type())}, false);
  EXPECT_EQ(apply_format_arg(returns_int, 1, &added, ATTR_FLAG_BUILT_IN), "");
  EXPECT_FALSE(added);
}

TEST_F(FormatAttribute, FormatArgAccepted)
{
  bool added;
  tree gettext = function_of(ptr(char_type()), {const_char_pointer()}, false);
  EXPECT_EQ(apply_format_arg(gettext, 1, &added), "");
  EXPECT_TRUE(added);
  tree old_style = function_type_of(ptr(char_type()), nullptr);
  EXPECT_EQ(apply_format_arg(old_style, 3, &added), "");
  EXPECT_TRUE(added);
}

/* Errors end the compilation. */
struct attribute_error_row {
  const char *what;
  // EXPECT_EXIT takes this as a regular expression, so each dot in '...' matches any character.
  const char *message;
};

/* The handlers called without capturing standard error. */
void raw_format(tree type, tree args)
{
  bool no_add;
  handle_format_attribute(&type, identifier_for_text("format"), args, 0, &no_add);
}

void raw_format_arg(tree type, tree number, int flags = 0)
{
  bool no_add;
  handle_format_arg_attribute(&type, identifier_for_text("format_arg"), list_of({number}), flags,
                              &no_add);
}

// WHICH is also the index of the row in error_rows, so cases and rows must stay in the same order.
// A case whose handler returns falls out of the switch, and the death test then fails because the
// child did not exit.
void apply_and_exit(int which)
{
  tree variadic = function_of(sit(SIT_INT), {const_char_pointer()}, true);
  tree two_fixed = function_of(sit(SIT_INT), {ptr(char_type()), sit(SIT_INT)}, false);
  tree int_first = function_of(sit(SIT_INT), {sit(SIT_INT)}, true);
  tree not_constant = var("n", sit(SIT_INT));
  switch (which) {
  case 0: raw_format(int_first, format_args("printf", 1, 2)); break;
  case 1: raw_format(two_fixed, format_args("printf", 1, 2)); break;
  case 2: raw_format(variadic, format_args("printf", 2, 1)); break;
  case 3: raw_format(variadic, format_args("strftime", 1, 2)); break;
  case 4: raw_format(variadic, format_args(int_cst(1), 1, 2)); break;
  case 5:
    raw_format(variadic, list_of({identifier_for_text("printf"), not_constant, int_cst(2)}));
    break;
  case 6: raw_format(variadic, format_args("printf", -1, 0)); break;
  // VARIADIC has one named parameter, so number 2 runs off the list and is reported as not being a
  // string.
  case 7: raw_format(variadic, format_args("printf", 2, 3)); break;
  case 8: raw_format_arg(function_of(sit(SIT_INT), {ptr(char_type())}, false), int_cst(1)); break;
  case 9: raw_format_arg(function_of(ptr(char_type()), {sit(SIT_INT)}, false), int_cst(1)); break;
  // The built-in flag does not silence a number that is not constant; this still exits.
  case 10:
    raw_format_arg(function_of(ptr(char_type()), {ptr(char_type())}, false), not_constant,
                   ATTR_FLAG_BUILT_IN);
    break;
  }
}

const attribute_error_row error_rows[] = {
  {"format parameter not a string", "format string arg not a string type"},
  {"two fixed parameters", "args to be formatted is not '...'"},
  {"format after the arguments", "format string arg follows the args to be formatted"},
  {"strftime with arguments", "strftime formats cannot format arguments"},
  {"kind not an identifier", "unrecognized format specifier"},
  {"number not a constant", "format string has invalid operand number"},
  {"negative number", "format string has invalid operand number"},
  {"number beyond the parameters", "format string arg not a string type"},
  {"format_arg returning int", "function does not return string type"},
  {"format_arg of an int", "format string arg not a string type"},
  {"format_arg number not a constant, built in", "format string has invalid operand number"},
};

struct FormatAttributeErrors : FormatTest, testing::WithParamInterface<int> {};

TEST_P(FormatAttributeErrors, EndTheCompilation)
{
  // The threadsafe style runs the test binary again for the child, which builds its trees afresh
  // up to the EXPECT_EXIT.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const attribute_error_row &row = error_rows[GetParam()];
  EXPECT_EXIT(apply_and_exit(GetParam()), testing::ExitedWithCode(1),
              std::string("t.c:1: ") + row.message)
      << row.what;
}

// The end of Range is exclusive: 11 rows give 0 to 10, so a new row needs only its case in the
// switch.
INSTANTIATE_TEST_SUITE_P(Rows, FormatAttributeErrors,
                         testing::Range(0, (int) (sizeof error_rows / sizeof error_rows[0])));

/* ---- The tables ---- */

TEST_F(FormatAttribute, FlagSpecsOfEveryKindAreComplete)
{
  for (const format_kind_entry &k : format_kind_table) {
    for (const char *f = k.flag_chars; *f; f++)
      EXPECT_NE(get_flag_spec(k.flag_specs, *f, nullptr), nullptr) << k.name << " " << *f;
    // A kind may have no modifiers, in which case the pointer is null and must not be walked.
    for (const char *f = k.modifier_chars ? k.modifier_chars : ""; *f; f++)
      EXPECT_NE(get_flag_spec(k.flag_specs, *f, nullptr), nullptr) << k.name << " " << *f;
    // An entry with null chars ends the conversion table.
    for (const format_conversion_spec *c = k.conversions; c->chars; c++)
      for (const char *f = c->flags; *f; f++)
        EXPECT_NE(get_flag_spec(k.flag_specs, *f, nullptr), nullptr)
            << k.name << " %" << c->chars << " flag " << *f;
  }
  EXPECT_EQ(get_flag_spec(format_kind_table[2].flag_specs, 'O', "o")->long_name,
            std::string("the `O' modifier"));
  // The third argument narrows the search: 'O' with "o" finds the modifier's entry, while "3"
  // matches none and gives null.
  EXPECT_EQ(get_flag_spec(format_kind_table[2].flag_specs, 'O', "3"), nullptr);
}

TEST_F(FormatAttribute, LevelsFollowTheDialect)
{
  c_iso94 = c_iso99 = 0;
  EXPECT_EQ(current_format_level(), FSTD_C90);
  c_iso94 = 1;
  EXPECT_EQ(current_format_level(), FSTD_C94);
  // c_iso94 is still set here, so this shows that C99 wins when both are on.
  c_iso99 = 1;
  EXPECT_EQ(current_format_level(), FSTD_C99);
  c_iso94 = c_iso99 = 0;
  // The level of long long depends on the option: C90 when it is off, so nothing is newer than the
  // dialect, and C99 when it is on.
  warn_long_long = 0;
  EXPECT_EQ(adjusted_format_level(FSTD_LONG_LONG), FSTD_C90);
  warn_long_long = 1;
  EXPECT_EQ(adjusted_format_level(FSTD_LONG_LONG), FSTD_C99);
  // The name is that of the standard lacking the feature, not of the one that brought it: a C99
  // feature gives "ISO C90".
  EXPECT_STREQ(format_standard_name(FSTD_EXT), "ISO C");
  EXPECT_STREQ(format_standard_name(FSTD_C99), "ISO C90");
}

}  // namespace
