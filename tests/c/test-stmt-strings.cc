/* tests/c/test-stmt-strings.cc: adjacent string literals joined into one
   string constant, and the string-length and __FUNCTION__ warnings. */
#include "tests/c/test-stmt-setup.h"
#include "output/output.h"
#include "passes/passes.h"

namespace {

// Joins string literals and then uses the joined strings as formats to see which printf and
// fprintf calls are replaced. The first fixture fixes the character types and language flags and
// builds pieces as a lexer would, with the terminator counted; combine_string_constants turns a
// chain of them into one constant. The second fixture derives from it, wraps such strings as call
// arguments and expands the call in a child. Warnings are also checked through a child's stderr.
struct StringJoin : StmtTest {
  void SetUp() override
  {
    StmtTest::SetUp();
    /* Wide characters of 8 bytes (as under -fshort-wchar) show the
       widening of narrow pieces. */
    c_wchar_type = standard_integer_types[SIT_UNSIGNED_SHORT];
    // Pieces are marked narrow or wide by these two array types. The wide one is built from
    // c_wchar_type and so must be made after that is set.
    char_array_type = array_type_of(standard_integer_types[SIT_CHAR], nullptr);
    wchar_array_type = array_type_of(c_wchar_type, nullptr);
    // These globals are reset for each test because some tests change them in the test process and
    // do not put them back.
    warn_write_strings = 0;
    c_traditional = flag_traditional = 0;
    c_iso99 = 0;
  }
  /* A literal as the lexer gives it: LENGTH bytes with the terminator. */
  tree narrow(const char *text)
  {
    // The length includes the terminator, so "ab" is a constant of 3 bytes.
    tree s = make_string_constant((int32_t) strlen(text) + 1, text);
    s->type = char_array_type;
    return s;
  }
  tree wide(const char *text)
  {
    std::string bytes;
    for (const char *p = text; *p; p++) {
      // Each character becomes its own byte followed by seven zero bytes, the low byte first. With
      // the 8-byte terminator, "b" takes 16 bytes.
      bytes += *p;
      bytes.append(7, '\0');
    }
    bytes.append(8, '\0');
    tree s = make_string_constant((int32_t) bytes.size(), bytes.data());
    s->type = wchar_array_type;
    return s;
  }
  // Pieces are linked through their own chain field, so a node can be in only one such list at a
  // time.
  static tree chain(std::initializer_list<tree> pieces)
  {
    tree list = nullptr;
    for (tree p : pieces)
      list = append_chain(list, p);
    return list;
  }
  static int64_t elements(tree s)
  {
    // The domain of the array type holds the highest index, not the count: six elements have a
    // maximum of 5.
    return cst_value(s->type->typ.values->typ.maxval) + 1;
  }
};

TEST_F(StringJoin, NarrowPiecesJoinWithOneTerminator)
{
  // The pieces are 3, 3 and 2 bytes long with their terminators. Dropping the two inner
  // terminators leaves 8 - 2 = 6.
  tree s = combine_string_constants(chain({narrow("ab"), narrow("cd"), narrow("e")}));
  EXPECT_EQ(s->str.length, 6);
  EXPECT_EQ(std::string(s->str.pointer, 6), std::string("abcde\0", 6));
  EXPECT_EQ(s->type->type, standard_integer_types[SIT_CHAR]);
  EXPECT_EQ(elements(s), 6);
  EXPECT_TRUE(s->f.constant_flag);
  EXPECT_TRUE(s->f.static_flag);
  EXPECT_TRUE(s->f.readonly_flag);
}

TEST_F(StringJoin, SingleLiteralKeepsItsNode)
{
  tree piece = narrow("xyz");
  // With nothing to join, the node itself is returned, but its array type now has a known length:
  // three letters and the terminator make 4.
  EXPECT_EQ(combine_string_constants(piece), piece);
  EXPECT_EQ(elements(piece), 4);
}

TEST_F(StringJoin, NarrowPieceInAWideStringIsWidened)
{
  tree s = combine_string_constants(chain({narrow("a"), wide("b")}));
  // One widened character, one wide character and one wide terminator, at 8 bytes each, make 24
  // bytes, or 3 elements.
  ASSERT_EQ(s->str.length, 24);
  // The explicit length is needed because the text is full of zero bytes, and the constructor
  // would otherwise stop at the first one.
  std::string expected("a\0\0\0\0\0\0\0b\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24);
  EXPECT_EQ(std::string(s->str.pointer, 24), expected);
  EXPECT_EQ(s->type->type, c_wchar_type);
  EXPECT_EQ(elements(s), 3);
}

TEST_F(StringJoin, WriteStringsMakesTheElementsConstUnlessTraditional)
{
  warn_write_strings = 1;
  tree s = combine_string_constants(narrow("ab"));
  EXPECT_EQ(type_qualifiers(s->type->type), TYPE_QUAL_CONST);
  // Traditional mode wins over the write-strings flag, which is still on: the elements lose their
  // const and the constant its readonly flag.
  c_traditional = flag_traditional = 1;
  tree t = combine_string_constants(narrow("ab"));
  EXPECT_EQ(type_qualifiers(t->type->type), 0);
  EXPECT_FALSE(t->f.readonly_flag);
}

TEST_F(StringJoin, PedanticLengthLimitAndFunctionNamePieces)
{
  // One character over the C89 limit of 509. The message counts 510, so the terminator is left
  // out. The second row passes the same text under C99 and gets no warning.
  std::string long_text(510, 'x');
  struct row { int iso99; int from_function; const char *err; } rows[] = {
      {0, 0, "t.c:1: warning: string length `510' is greater than the length `509' ISO C89 compilers are required to support\n"},
      {1, 0, ""},
      {1, 1, "t.c:1: warning: concatenation of string literals with __FUNCTION__ is deprecated\n"},
  };
  for (const row &r : rows) {
    child_result result = run_in_child([&] {
      pedantic_flag = 1;
      c_iso99 = r.iso99;
      tree first = narrow(r.from_function ? "f" : long_text.c_str());
      C_STRING_FROM_FUNCTION_NAME(first) = r.from_function;
      // A literal from __FUNCTION__ is joined with a second piece, since that warning is about
      // concatenation. The long text goes in alone.
      combine_string_constants(r.from_function ? chain({first, narrow("g")}) : first);
    });
    EXPECT_EQ(result.err, r.err) << r.iso99 << r.from_function;
  }
}

/* Which printf calls become calls of puts or putchar: a replaced call
   is expanded (a value), a call left alone gives null. */
struct PrintfReplacement : StringJoin {
  tree char_pointer;
  void SetUp() override
  {
    StringJoin::SetUp();
    char_pointer = pointer_type_to(standard_integer_types[SIT_CHAR]);
    tree int_fn = function_type_of(int_type(), nullptr);
    // The replacement needs declarations of the functions it may call. They share one name and
    // type, which is enough because the tests look only at whether a call was replaced, not at its
    // target.
    for (int code : {BUILT_IN_PUTCHAR, BUILT_IN_PUTS, BUILT_IN_FPUTC, BUILT_IN_FPUTS})
      builtin_declaration_table[code] =
          make_decl_node(FUNCTION_DECL, identifier_for_text("__builtin_x"), int_fn);
  }
  tree format(const char *text)
  {
    return build_unary_node(ADDR_EXPR, char_pointer, combine_string_constants(narrow(text)));
  }
  bool replaced(std::initializer_list<tree> arguments, int ignore, bool to_stream = false)
  {
    tree list = nullptr;
    // Each argument is wrapped in a new list node and is not chained itself, so one tree can serve
    // in several calls.
    for (tree a : arguments)
      list = append_chain(list, cons_list_node(nullptr, a, nullptr));
    // Expanding a call needs the RTL constants, register and operation tables and a current
    // function. They are set up in the child, whose assembler output is thrown away, and the
    // verdict comes back as a word on stderr.
    child_result result = run_in_child([&] {
      init_shared_rtl_constants(0);
      load_target_register_tables();
      register_info_init();
      init_operation_tables();
      create_function_record();
      assembler_stream = fopen("/dev/null", "w");
      for (tree a : arguments)
        if (a->code == VAR_DECL && !a->decl.rtl)
          a->decl.rtl = gen_reg_rtx(DImode);     /* a stream variable's home */
      rtx value = to_stream ? expand_fprintf_call(list, nullptr, VOIDmode, 0, ignore, 0)
                            : expand_printf_call(list, nullptr, VOIDmode, 0, ignore, 0);
      fputs(value ? "replaced" : "kept", stderr);
    });
    return result.err.find("replaced") != std::string::npos;
  }
};

TEST_F(PrintfReplacement, FormatsWithoutConversionsOrWithOneString)
{
  tree string_argument = format("text");
  // The function puts adds a newline of its own, so the format must end in one, which is then
  // dropped. "hello" would gain a newline and is kept; a single character needs no such ending
  // because putchar adds nothing.
  struct row { const char *text; bool with_argument; bool replaced; } rows[] = {
      {"hello\n", false, true},   /* puts ("hello") */
      {"x", false, true},         /* putchar ('x') */
      {"\n", false, true},        /* putchar ('\n') */
      {"%s\n", true, true},       /* puts (argument) */
      {"%d\n", true, false},
      {"hello", false, false},    /* no final newline */
      {"", false, false},
      {"%s\n", false, false},     /* the format check rejects it */
  };
  for (const row &r : rows) {
    bool got = r.with_argument ? replaced({format(r.text), string_argument}, 1)
                               : replaced({format(r.text)}, 1);
    EXPECT_EQ(got, r.replaced) << r.text;
  }
  // With ignore at 0 the result is used. The return value of printf is the number of characters
  // written, which puts does not promise, so the call stays.
  EXPECT_FALSE(replaced({format("hello\n")}, 0));
}

TEST_F(PrintfReplacement, FprintfBecomesFputsOrFputc)
{
  tree stream = stmt_test_variable("stream", pointer_type_to(void_type()));
  // Unlike puts, fputs adds no newline, so "plain" can be replaced without ending in one.
  EXPECT_TRUE(replaced({stream, format("plain")}, 1, true));
  EXPECT_TRUE(replaced({stream, format("%s"), format("text")}, 1, true));
  EXPECT_FALSE(replaced({stream, format("%d"), int_cst(1, int_type())}, 1, true));
  EXPECT_FALSE(replaced({stream, format("plain")}, 0, true));
}

} // namespace
