/* tests/c/test-format.cc: format strings of the four families checked
   against argument types, one row per case, with the warnings expected. */
#include "tests/c/format-test-setup.h"

namespace {

// Runs check_function_format on call argument lists built by hand and compares the captured
// warnings with the text expected. Most cases are rows of one table, where the mode bits set the
// option globals, the text and length make the format, and each argument letter becomes one typed
// argument. The later tests build the format expression themselves, to see how the check follows
// conditionals, offsets, null pointers and calls. The options are globals that outlive a test, so
// they are set before the checks and put back in TearDown.
enum : unsigned {
  // The bits may be combined. NO_LONG_LONG works the other way round from the rest: it turns an
  // option off that mode 0 leaves on.
  PEDANTIC = 1, C99 = 2, Y2K = 4, NONLITERAL = 8, NO_LONG_LONG = 16, SECURITY = 32,
  C94 = 64,
};

/* The argument an argument letter stands for. */
tree argument_of(char letter)
{
  tree i = sit(SIT_INT);
  // The rows hold letters and not trees because the table is static data, while the types are
  // looked up here when a test runs. The letters name argument types, not conversions: 'd' is a
  // double and 'i' an int, so the row "%d" with "d" is a mismatch.
  switch (letter) {
  case 'i': return var("i", i);
  case 'u': return var("u", sit(SIT_UNSIGNED));
  case 'l': return var("l", sit(SIT_LONG));
  case 'L': return var("ll", sit(SIT_LONG_LONG));
  case 'd': return var("d", sn(SN_DOUBLE));
  case 'D': return var("ld", sn(SN_LONG_DOUBLE));
  case 's': return var("s", ptr(char_type()));
  case 'S': return var("cs", ptr(qualified(char_type(), TYPE_QUAL_CONST)));
  case 'V': return var("us", ptr(sit(SIT_UNSIGNED_CHAR)));
  case 'p': return var("p", ptr(void_type()));
  case 'I': return var("ip", ptr(i));
  case 'U': return var("up", ptr(sit(SIT_UNSIGNED)));
  case 'F': return var("fp", ptr(sn(SN_FLOAT)));
  case 'B': return var("dp", ptr(sn(SN_DOUBLE)));
  case 'P': return var("pp", ptr(ptr(void_type())));
  case 'Q': return var("cpp", ptr(ptr(char_type())));
  case 'w': return var("wi", c_wint_type);
  case 'Z': return var("size", sn(SN_SIZE_T));
  case 'Y': return var("ssize", c_signed_size_type);
  case 'T': return var("diff", sn(SN_PTRDIFF));
  case 'J': return var("imax", c_intmax_type);
  case 'K': return var("umax", c_uintmax_type);
  case 'W': return var("ws", ptr(c_wchar_type));
  // 'z' and 'n' are zero constants of pointer type, not variables, so the check can see that they
  // are null. The int pointer serves the conversions that write (%n, and %d in scanf), the char
  // pointer the one that reads (%s).
  case 'z': return int_cst(0, ptr(i));
  case 'n': return int_cst(0, ptr(char_type()));
  // The address of a const int. The pointer type is made from the variable's qualified type, so
  // const is kept in what it points to, and the variable itself is marked read-only as well.
  case 'k': {
    tree c = var("ci", qualified(i, TYPE_QUAL_CONST));
    c->f.readonly_flag = 1;
    return address_of(c, ptr(c->type));
  }
  }
  // A mistyped letter in a row fails the test, yet a node is still returned so that the argument
  // list can be completed.
  ADD_FAILURE() << "no argument letter " << letter;
  return error_mark_node();
}

struct format_row {
  const char *kind;
  // Both count the call's arguments from 1. In the strfmon rows the format is argument 3 and the
  // first letter is argument 4, which is why their messages say (arg 4). A first_arg_num of 0
  // means the arguments are not checked, only the format text itself; the letter 'p' then stands
  // in the place of the va_list.
  int format_num, first_arg_num;
  const char *format;
  // An explicit length counts bytes and may leave the null out. "ab" with 2 has no terminator and
  // is reported as unterminated; "a\0b" with 4 takes in both nulls, so the first one is reported
  // as embedded.
  int length;                   /* -1: the text and its null */
  // One letter for each argument after the format, in call order. Operand numbers with $ count
  // from the first of these, while messages count from the start of the call: in "%1$*2$d" with
  // "id" the width is operand 2, the double, and is reported as arg 3.
  const char *args;             /* argument letters */
  unsigned mode;
  // Compared in full, so the order of the messages matters and "" demands silence. When operand
  // numbers leave gaps and no arguments are checked, each gap gives one message naming its first
  // number: "%3$d %6$d" skips 1 to 2 and 4 to 5, and so reports 1 and 4.
  const char *expected;         /* messages, one per line */
};

/*  kind        fmt first format           len  args   mode      expected */
const format_row rows[] = {
  // printf: argument types
  {"printf",   1, 2, "%d\n",             -1, "d",  0, "int format, double arg (arg 2)"},
  {"printf",   1, 2, "%d %u",            -1, "ui", 0, ""},
  {"printf",   1, 2, "%ld",              -1, "i",  0, "long int format, int arg (arg 2)"},
  {"printf",   1, 2, "%lld",             -1, "l",  0, "long long int format, long int arg (arg 2)"},
  {"printf",   1, 2, "%f %Lf",           -1, "dD", 0, ""},
  {"printf",   1, 2, "%Lf",              -1, "d",  0, "long double format, double arg (arg 2)"},
  {"printf",   1, 2, "%s",               -1, "i",  0, "format argument is not a pointer (arg 2)"},
  {"printf",   1, 2, "%s %s",            -1, "sS", 0, ""},
  {"printf",   1, 2, "%s",               -1, "V",  0, ""},
  {"printf",   1, 2, "%s",               -1, "V",  PEDANTIC, ""},
  {"printf",   1, 2, "%s",               -1, "I",  0, "char format, different type arg (arg 2)"},
  {"printf",   1, 2, "%s",               -1, "n",  0, "reading through null pointer (arg 2)"},
  {"printf",   1, 2, "%p",               -1, "I",  0, ""},
  {"printf",   1, 2, "%p",               -1, "I",  PEDANTIC, "void format, different type arg (arg 2)"},
  {"printf",   1, 2, "%p",               -1, "s",  PEDANTIC, ""},
  {"printf",   1, 2, "%n",               -1, "I",  0, ""},
  {"printf",   1, 2, "%n",               -1, "k",  0, "writing into constant object (arg 2)"},
  {"printf",   1, 2, "%n",               -1, "z",  0, "writing through null pointer (arg 2)"},
  {"printf",   1, 2, "%n",               -1, "U",  PEDANTIC, "int format, unsigned int arg (arg 2)"},
  {"printf",   1, 2, "%*d",              -1, "ii", 0, ""},
  {"printf",   1, 2, "%*d",              -1, "di", 0, "field width is not type int (arg 2)"},
  {"printf",   1, 2, "%.*d",             -1, "di", 0, "field precision is not type int (arg 2)"},
  {"printf",   1, 2, "%*d",              -1, "i",  0, "too few arguments for format"},
  // printf: counts and the text
  {"printf",   1, 2, "%d %d",            -1, "i",  0, "too few arguments for format"},
  {"printf",   1, 2, "%d",               -1, "ii", 0, "too many arguments for format"},
  {"printf",   1, 2, "x%",               -1, "",   0, "spurious trailing `%' in format"},
  {"printf",   1, 2, "%-%",              -1, "",   0, "conversion lacks type at end of format\nspurious trailing `%' in format"},
  {"printf",   1, 2, "%y",               -1, "",   0, "unknown conversion type character `y' in format"},
  {"printf",   1, 2, "%\001",            -1, "",   0, "unknown conversion type character 0x1 in format"},
  {"printf",   1, 2, "%hf",              -1, "d",  0, "use of `h' length modifier with `f' type character"},
  {"printf",   1, 2, "",                 -1, "",   0, "zero-length format string"},
  {"printf",   1, 2, "a\0b",              4, "",   0, "embedded `\\0' in format"},
  {"printf",   1, 2, "ab",                2, "",   0, "unterminated format string"},
  {"printf",   1, 2, "%m",               -1, "",   0, ""},
  {"printf",   1, 2, "%zu %zd %td %jd %ju", -1, "ZYTJK", C99, ""},
  {"printf",   1, 2, "%zu",              -1, "d",  C99, "size_t format, double arg (arg 2)"},
  {"printf",   1, 2, "%td",              -1, "d",  C99, "ptrdiff_t format, double arg (arg 2)"},
  {"printf",   1, 2, "%lc %ls",          -1, "wW", C94, ""},
  // printf: flags
  {"printf",   1, 2, "%-05d",            -1, "i",  0, "`0' flag ignored with `-' flag in printf format"},
  {"printf",   1, 2, "% +d",             -1, "i",  0, "` ' flag ignored with `+' flag in printf format"},
  {"printf",   1, 2, "%05.3d",           -1, "i",  0, "`0' flag ignored with precision and `%d' printf format"},
  {"printf",   1, 2, "%05.3f",           -1, "d",  0, ""},
  {"printf",   1, 2, "%#d",              -1, "i",  0, "`#' flag used with `%d' printf format"},
  {"printf",   1, 2, "%--d",             -1, "i",  0, "repeated `-' flag in format"},
  {"printf",   1, 2, "%.d",              -1, "i",  0, ""},
  // printf: standard levels
  {"printf",   1, 2, "%hhd",             -1, "i",  PEDANTIC, "ISO C90 does not support the `hh' printf length modifier"},
  {"printf",   1, 2, "%hhd",             -1, "i",  PEDANTIC | C99, ""},
  {"printf",   1, 2, "%lld",             -1, "L",  PEDANTIC, "ISO C90 does not support the `ll' printf length modifier"},
  {"printf",   1, 2, "%lld",             -1, "L",  PEDANTIC | NO_LONG_LONG, ""},
  {"printf",   1, 2, "%Ld",              -1, "L",  PEDANTIC, "ISO C does not support the `%Ld' printf format"},
  {"printf",   1, 2, "%qd",              -1, "L",  PEDANTIC, "ISO C does not support the `q' printf length modifier"},
  {"printf",   1, 2, "%Zd",              -1, "i",  PEDANTIC, "ISO C does not support the `Z' printf length modifier"},
  {"printf",   1, 2, "%F",               -1, "d",  PEDANTIC, "ISO C90 does not support the `%F' printf format"},
  {"printf",   1, 2, "%lf",              -1, "d",  PEDANTIC, "ISO C90 does not support the `%lf' printf format"},
  {"printf",   1, 2, "%lc",              -1, "i",  PEDANTIC | C94, ""},
  {"printf",   1, 2, "%C",               -1, "w",  PEDANTIC, "ISO C does not support the `%C' printf format"},
  {"printf",   1, 2, "%'d",              -1, "i",  PEDANTIC, "ISO C does not support the `'' printf flag"},
  // printf: $ operand numbers
  {"printf",   1, 2, "%2$d %1$s",        -1, "si", 0, ""},
  {"printf",   1, 2, "%1$d %1$d",        -1, "i",  0, ""},
  {"printf",   1, 2, "%2$d",             -1, "ii", 0, "format argument 1 unused before used argument 2 in $-style format"},
  {"printf",   1, 2, "%1$d",             -1, "ii", 0, "unused arguments in $-style format"},
  {"printf",   1, 2, "%1$d %d",          -1, "ii", 0, "missing $ operand number in format"},
  {"printf",   1, 2, "%3$d",             -1, "i",  0, "operand number out of range in format"},
  {"printf",   1, 2, "%0$d",             -1, "i",  0, "operand number out of range in format"},
  {"printf",   1, 2, "%1$d",             -1, "i",  PEDANTIC, "ISO C does not support %n$ operand number formats"},
  {"printf",   1, 2, "%1$*2$d",          -1, "ii", 0, ""},
  {"printf",   1, 2, "%1$*2$d",          -1, "id", 0, "field width is not type int (arg 3)"},
  {"printf",   1, 2, "%1$m",             -1, "i",  0, "operand number specified for format taking no argument"},
  // scanf
  {"scanf",    1, 2, "%d %u",            -1, "IU", 0, ""},
  {"scanf",    1, 2, "%d",               -1, "i",  0, "format argument is not a pointer (arg 2)"},
  {"scanf",    1, 2, "%d",               -1, "U",  0, ""},
  {"scanf",    1, 2, "%d",               -1, "U",  PEDANTIC, "int format, unsigned int arg (arg 2)"},
  {"scanf",    1, 2, "%f %lf",           -1, "FB", 0, ""},
  {"scanf",    1, 2, "%lf",              -1, "F",  0, "double format, float arg (arg 2)"},
  {"scanf",    1, 2, "%p",               -1, "P",  0, ""},
  {"scanf",    1, 2, "%p",               -1, "I",  0, "format argument is not a pointer to a pointer (arg 2)"},
  {"scanf",    1, 2, "%s %c",            -1, "sV", 0, ""},
  {"scanf",    1, 2, "%s",               -1, "S",  0, "writing into constant object (arg 2)"},
  {"scanf",    1, 2, "%d",               -1, "z",  0, "writing through null pointer (arg 2)"},
  {"scanf",    1, 2, "%*d",              -1, "",   0, ""},
  {"scanf",    1, 2, "%1$*d",            -1, "I",  0, "operand number specified with suppressed assignment"},
  {"scanf",    1, 2, "%0d",              -1, "I",  0, "zero width in scanf format"},
  {"scanf",    1, 2, "%*Ld",             -1, "",   0, "use of assignment suppression and length modifier together in scanf format"},
  {"scanf",    1, 2, "%1$d %1$d",        -1, "I",  0, "format argument 1 used more than once in scanf format"},
  {"scanf",    1, 2, "%2$d",             -1, "II", 0, "unused arguments in $-style format"},
  {"scanf",    1, 2, "%2$d",             -1, "iI", 0, "format argument 1 unused before used argument 2 in $-style format"},
  {"scanf",    1, 2, "%[^]a]",           -1, "s",  0, ""},
  {"scanf",    1, 2, "%[abc",            -1, "s",  0, "no closing `]' for `%[' format"},
  {"scanf",    1, 2, "%as",              -1, "Q",  0, ""},
  {"scanf",    1, 2, "%as",              -1, "F",  C99, ""},
  {"scanf",    1, 2, "%hhd",             -1, "I",  PEDANTIC, "ISO C90 does not support the `hh' scanf length modifier\nsigned char format, different type arg (arg 2)"},
  // strftime
  {"strftime", 3, 0, "%Y-%m-%d",         -1, "p",  Y2K, ""},
  {"strftime", 3, 0, "%y",               -1, "p",  Y2K, "`%y' yields only last 2 digits of year"},
  {"strftime", 3, 0, "%Ey",              -1, "p",  Y2K, "`%y' yields only last 2 digits of year in some locales"},
  {"strftime", 3, 0, "%c",               -1, "p",  Y2K, "`%c' yields only last 2 digits of year in some locales"},
  {"strftime", 3, 0, "%y",               -1, "p",  0, ""},
  {"strftime", 3, 0, "%EOy",             -1, "p",  0, "use of `E' modifier and `O' modifier together in strftime format"},
  {"strftime", 3, 0, "%Ed",              -1, "p",  0, "`E' modifier used with `%d' strftime format"},
  {"strftime", 3, 0, "%_-d",             -1, "p",  0, "use of `_' flag and `-' flag together in strftime format"},
  {"strftime", 3, 0, "%EE",              -1, "p",  0, "repeated `E' modifier in format\nconversion lacks type at end of format"},
  {"strftime", 3, 0, "%_%",              -1, "p",  0, "`_' flag used with `%%' strftime format"},
  {"strftime", 3, 0, "%k",               -1, "p",  PEDANTIC, "ISO C does not support the `%k' strftime format"},
  {"strftime", 3, 0, "%D",               -1, "p",  PEDANTIC, "ISO C90 does not support the `%D' strftime format"},
  {"strftime", 3, 0, "%Oj",              -1, "p",  PEDANTIC | C99, "ISO C does not support the `O' modifier with the `%j' strftime format"},
  {"strftime", 3, 0, "%Od",              -1, "p",  PEDANTIC | C99, ""},
  {"strftime", 3, 0, "%_d",              -1, "p",  PEDANTIC | C99, "ISO C does not support the `_' strftime flag"},
  // strfmon
  {"strfmon",  3, 4, "%i %Li",           -1, "dD", 0, ""},
  {"strfmon",  3, 4, "%Li",              -1, "d",  0, "long double format, double arg (arg 4)"},
  {"strfmon",  3, 4, "%=*#5.2n",         -1, "d",  0, ""},
  {"strfmon",  3, 4, "%=",               -1, "",   0, "missing fill character at end of strfmon format"},
  {"strfmon",  3, 4, "%#i",              -1, "d",  0, "empty left precision in strfmon format"},
  {"strfmon",  3, 4, "%+(i",             -1, "d",  0, "use of `+' flag and `(' flag together in strfmon format"},
  {"strfmon",  3, 4, "%.i",              -1, "d",  0, "empty precision in strfmon format"},
  // formats whose arguments are not checked (a va_list follows)
  {"printf",   1, 0, "%d %s",            -1, "p",  0, ""},
  {"printf",   1, 0, "%2$d %1$d",        -1, "p",  0, ""},
  {"printf",   1, 0, "%99999999$d",      -1, "p",  0, "operand number out of range in format"},
  {"printf",   1, 0, "%4097$d",          -1, "p",  0, "operand number out of range in format"},
  {"printf",   1, 0, "%4096$d",          -1, "p",  0, "format argument 1 unused before used argument 4096 in $-style format"},
  {"printf",   1, 0, "%3$d %6$d",        -1, "p",  0, "format argument 1 unused before used argument 6 in $-style format\nformat argument 4 unused before used argument 6 in $-style format"},
  {"printf",   1, 0, "%1$*2$d %1$*2$d",  -1, "p",  0, ""},
  {"printf",   1, 0, "%hf %hf %*d",      -1, "p",  0, "use of `h' length modifier with `f' type character\nuse of `h' length modifier with `f' type character"},
  {"scanf",    1, 0, "%3$d",             -1, "p",  0, "unused arguments in $-style format"},
  {"scanf",    1, 0, "%1$d %1$d",        -1, "p",  0, "format argument 1 used more than once in scanf format"},
};

// Assigns each option it covers instead of only adding to them, so nothing is carried over from
// the row before. PEDANTIC | C99, for example, sets pedantic_flag, c_iso99 and c_iso94 and clears
// the year 2000, nonliteral and security warnings.
void set_mode(unsigned mode)
{
  pedantic_flag = (mode & PEDANTIC) != 0;
  c_iso99 = (mode & C99) != 0;
  // C99 turns on the C94 flag too, so a row for C99 need not name both.
  c_iso94 = (mode & (C94 | C99)) != 0;
  warn_format = 1;
  warn_format_extra_args = 1;
  warn_format_y2k = (mode & Y2K) != 0;
  warn_format_nonliteral = (mode & NONLITERAL) != 0;
  warn_format_security = (mode & SECURITY) != 0;
  // On unless the row says otherwise, which is why "%lld" draws the C90 warning under PEDANTIC
  // alone and is quiet once NO_LONG_LONG is added.
  warn_long_long = (mode & NO_LONG_LONG) == 0;
}

// Makes the attribute list directly, without running the attribute handler, so a row's numbers
// reach the check just as written.
tree format_attribute(const char *kind, int format_num, int first_arg_num)
{
  tree args = list_of({identifier_for_text(kind), int_cst(format_num), int_cst(first_arg_num)});
  return cons_list_node(identifier_for_text("format"), args, nullptr);
}

/* The call's arguments: fillers before the format, the format, then the
   arguments the letters give. */
tree call_arguments(int format_num, tree format, const char *letters)
{
  tree list = nullptr;
  // Puts FORMAT at position FORMAT_NUM: 3 gives two int fillers ahead of it, and 1 gives none.
  for (int i = 1; i < format_num; i++)
    list = append_chain(list, cons_list_node(nullptr, var("filler", sit(SIT_INT)), nullptr));
  list = append_chain(list, cons_list_node(nullptr, format, nullptr));
  for (const char *l = letters; *l; l++)
    list = append_chain(list, cons_list_node(nullptr, argument_of(*l), nullptr));
  return list;
}

// The null first argument makes the check print its warnings; a status location there would
// silence them, as a later test shows. The capture has to be open before the check and is closed
// by reading it.
std::string check_call(tree attributes, tree arguments)
{
  testing::internal::CaptureStderr();
  check_function_format(nullptr, attributes, arguments);
  return strip_warning_prefixes(testing::internal::GetCapturedStderr());
}

// Mode 0 is not everything off: warn_format, warn_format_extra_args and warn_long_long are all 1
// in it.
void reset_mode(void) { set_mode(0); }

}  // namespace

struct FormatRows : FormatTest, testing::WithParamInterface<format_row> {
  // Runs after a failed row too, so a row's options do not reach the tests after it.
  void TearDown() override { reset_mode(); }
};

TEST_P(FormatRows, Warnings)
{
  const format_row &row = GetParam();
  // Must come before check_call, since the check reads the options as it runs.
  set_mode(row.mode);
  tree format = string_address(row.format, row.length);
  tree arguments = call_arguments(row.format_num, format, row.args);
  // The note added on failure prints the format as a C string, so a format with an embedded null
  // shows only up to that null.
  EXPECT_EQ(check_call(format_attribute(row.kind, row.format_num, row.first_arg_num), arguments),
            row.expected)
      << row.kind << " \"" << row.format << "\" with " << row.args;
}

// Every row becomes a test of its own, named by its position, so a row put in the middle renumbers
// the ones after it.
INSTANTIATE_TEST_SUITE_P(Table, FormatRows, testing::ValuesIn(rows));

/* ---- Following the format expression ---- */

struct FormatExpressions : FormatTest {
  // The mode is set after the base SetUp so that these values are the ones the test starts with.
  // Tests then switch on single warnings by assigning the globals.
  void SetUp() override
  {
    FormatTest::SetUp();
    set_mode(0);
  }
  void TearDown() override { reset_mode(); }
  // The format is argument 1 and the arguments to check start at 2.
  tree printf_attribute() { return format_attribute("printf", 1, 2); }
};

// The int suits "%d" in the first arm, so the single warning has to come from "%s" in the second.
TEST_F(FormatExpressions, BothArmsOfAConditionalAreChecked)
{
  tree cond = build(COND_EXPR, ptr(char_type()), var("c", sit(SIT_INT)), string_address("%d"),
                    string_address("%s"));
  EXPECT_EQ(check_call(printf_attribute(), list_of({cond, var("i", sit(SIT_INT))})),
            "format argument is not a pointer (arg 2)");
}

// "x" alone would leave the int over, but "%d" in the other arm uses it, so nothing is said. When
// both arms leave it over, the warning appears once and not once for each arm.
TEST_F(FormatExpressions, ExtraArgumentsOnlyWhenEveryArmLeavesSome)
{
  tree i = var("i", sit(SIT_INT));
  tree one = build(COND_EXPR, ptr(char_type()), i, string_address("x"), string_address("%d"));
  EXPECT_EQ(check_call(printf_attribute(), list_of({one, i})), "");
  tree both = build(COND_EXPR, ptr(char_type()), i, string_address("x"), string_address("y"));
  EXPECT_EQ(check_call(printf_attribute(), list_of({both, i})), "too many arguments for format");
}

TEST_F(FormatExpressions, ConstantOffsetIntoALiteral)
{
  tree i = var("i", sit(SIT_INT));
  // Offset 2 skips "%s" and leaves "%d", which fits the int. Had the offset been ignored, "%s"
  // would have drawn a warning. The swapped form below shows that the constant may be either
  // operand.
  tree plus = build(PLUS_EXPR, ptr(char_type()), string_address("%s%d"), int_cst(2));
  EXPECT_EQ(check_call(printf_attribute(), list_of({plus, i})), "");
  tree swapped = build(PLUS_EXPR, ptr(char_type()), int_cst(2), string_address("%s%d"));
  EXPECT_EQ(check_call(printf_attribute(), list_of({swapped, i})), "");
  warn_format_nonliteral = 1;
  // "%d" takes three bytes with its null, so offset 7 lies outside the literal. The format then
  // counts as not literal, which is reported only because warn_format_nonliteral was just set.
  tree beyond = build(PLUS_EXPR, ptr(char_type()), string_address("%d"), int_cst(7));
  EXPECT_EQ(check_call(printf_attribute(), list_of({beyond, i})),
            "format not a string literal, argument types not checked");
}

// The options add up from step to step, so the order of the checks matters: first neither warning,
// then security alone, then both.
TEST_F(FormatExpressions, NonLiteralFormats)
{
  tree s = var("s", ptr(char_type()));
  tree i = var("i", sit(SIT_INT));
  EXPECT_EQ(check_call(printf_attribute(), list_of({s, i})), "");
  warn_format_security = 1;
  // The security warning is for a format with nothing after it; the next check adds an argument
  // and is silent again.
  EXPECT_EQ(check_call(printf_attribute(), list_of({s})),
            "format not a string literal and no format arguments");
  EXPECT_EQ(check_call(printf_attribute(), list_of({s, i})), "");
  warn_format_nonliteral = 1;
  EXPECT_EQ(check_call(printf_attribute(), list_of({s, i})),
            "format not a string literal, argument types not checked");
  // With a first argument number of 0 a printf format that is not a literal stays silent, even
  // with both warnings on. For strftime, which cannot take arguments to format, the same number
  // still gives a warning, with its own wording.
  EXPECT_EQ(check_call(format_attribute("printf", 1, 0), list_of({s, i})), "");
  EXPECT_EQ(check_call(format_attribute("strftime", 1, 0), list_of({s})),
            "format not a string literal, format string not checked");
}

TEST_F(FormatExpressions, NullAndWideFormats)
{
  tree i = var("i", sit(SIT_INT));
  EXPECT_EQ(check_call(printf_attribute(), list_of({int_cst(0, ptr(char_type()))})),
            "null format string");
  // A null format uses no arguments, so the int after it is also reported as extra. In the next
  // check the first argument number is 0, so what follows is not counted and only the null is
  // reported.
  EXPECT_EQ(check_call(printf_attribute(), list_of({int_cst(0, ptr(char_type())), i})),
            "null format string\ntoo many arguments for format");
  EXPECT_EQ(check_call(format_attribute("printf", 1, 0),
                       list_of({int_cst(0, ptr(char_type())), var("ap", ptr(char_type()))})),
            "null format string");
  // The element type int, where an ordinary literal has char, makes this the wide case. It is
  // reported once, and the int argument is not also called extra.
  tree wide = address_of(string_literal("%d", 3, sit(SIT_INT)), ptr(sit(SIT_INT)));
  EXPECT_EQ(check_call(printf_attribute(), list_of({wide, i})), "format is a wide character string");
}

/* A call of a function declared with format_arg (N); ARGS as given. */
static tree format_arg_call(int n, tree args)
{
  // No parameter types are given, so calls may have any number of arguments, as the tests below
  // need.
  tree fntype = function_type_of(ptr(char_type()), nullptr);
  // The attribute goes on the function type, and both the declaration and the pointer used as the
  // callee are made from that variant. Using the plain type for the pointer would hide the
  // attribute from a check that looks through it.
  fntype = type_variant_with_attributes(
      fntype, cons_list_node(identifier_for_text("format_arg"), list_of({int_cst(n)}), nullptr));
  // The same name is used whatever N is; the number in the attribute is what tells the calls
  // apart.
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("gettext"), fntype);
  tree address = address_of(fn, ptr(fntype));
  return build(CALL_EXPR, ptr(char_type()), address, args);
}

TEST_F(FormatExpressions, FormatArgFunctionsAreFollowed)
{
  tree i = var("i", sit(SIT_INT));
  tree call = format_arg_call(1, list_of({string_address("%s")}));
  // The call itself is no literal, so this warning can only come from the "%s" found inside it.
  EXPECT_EQ(check_call(printf_attribute(), list_of({call, i})),
            "format argument is not a pointer (arg 2)");
  // Number 2 selects "%d" and passes over the variable in first place; the int then matches.
  tree second = format_arg_call(2, list_of({var("domain", ptr(char_type())), string_address("%d")}));
  EXPECT_EQ(check_call(printf_attribute(), list_of({second, i})), "");
}

TEST_F(FormatExpressions, FormatArgCallWithTooFewArgumentsIsNotALiteral)
{
  warn_format_nonliteral = 1;
  tree i = var("i", sit(SIT_INT));
  // The attribute points at argument 3 but the call has one, so no format is found. The call is
  // then treated like any other format that is not a literal.
  tree call = format_arg_call(3, list_of({string_address("%s")}));
  EXPECT_EQ(check_call(printf_attribute(), list_of({call, i})),
            "format not a string literal, argument types not checked");
}

// The format has two problems: a double for "%d" and no argument for "%s". With a status location
// nothing is printed and the result is just 1.
TEST_F(FormatExpressions, StatusLocationTakesTheFirstProblemSilently)
{
  int status = 0;
  testing::internal::CaptureStderr();
  check_function_format(&status, printf_attribute(),
                        list_of({string_address("%d %s"), var("d", sn(SN_DOUBLE))}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(status, 1);
  // Cleared by hand so that the 0 expected below shows that a matching call leaves the status
  // alone.
  status = 0;
  check_function_format(&status, printf_attribute(),
                        list_of({string_address("%d"), var("i", sit(SIT_INT))}));
  EXPECT_EQ(status, 0);
}

// As the handler is not run here, the names reach the check with their underscores, and both
// "__format__" and "__printf__" have to be recognized at that point.
TEST_F(FormatExpressions, UnderscoredAttributeNamesAreChecked)
{
  tree args = list_of({identifier_for_text("__printf__"), int_cst(1), int_cst(2)});
  tree attribute = cons_list_node(identifier_for_text("__format__"), args, nullptr);
  EXPECT_EQ(check_call(attribute, list_of({string_address("%s"), var("i", sit(SIT_INT))})),
            "format argument is not a pointer (arg 2)");
}

TEST_F(FormatExpressions, MissingFormatAttributeCandidate)
{
  warn_missing_format_attribute = 1;
  // The list has no void terminator, so the function is variadic, and the type carries no format
  // attribute of its own.
  tree fntype = function_type_of(sit(SIT_INT), list_of({ptr(char_type())}));
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("logf"), fntype);
  fn->decl.arguments = make_decl_node(PARM_DECL, identifier_for_text("fmt"),
                                      ptr(qualified(char_type(), TYPE_QUAL_CONST)));
  // The check looks at the function being compiled, so this must be set first. It also supplies
  // the name in the "In function" heading, which stays in the text compared below.
  function_being_compiled = fn;
  tree call = list_of({var("fmt", ptr(char_type())), var("ap", ptr(char_type()))});
  EXPECT_EQ(check_call(format_attribute("printf", 1, 0), call),
            "t.c: In function `logf':\n"
            "function might be possible candidate for `printf' format attribute");
  // Only the declared parameter changes, from a string to an int; the function type still says
  // char *. The silence that follows shows that the parameter declarations decide.
  fn->decl.arguments = make_decl_node(PARM_DECL, identifier_for_text("n"), sit(SIT_INT));
  EXPECT_EQ(check_call(format_attribute("printf", 1, 0), call), "");
  // Reset by hand because set_mode covers neither of these two globals. The checks above are
  // EXPECTs, which carry on after a failure, so these lines are still reached.
  function_being_compiled = nullptr;
  warn_missing_format_attribute = 0;
}
