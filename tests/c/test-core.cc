/* tests/c/test-core.cc: the lexer glue's constants, the standard types
   and builtins per dialect, reserved words per dialect, the integer
   types and promotions, and conversion to a type. */
#include "tests/c/test-core-setup.h"

namespace {

const char *const no_options[] = {nullptr};

tree lex(const char *text) { return c_lex_number(text, (int) strlen(text)); }

tree t_sit(standard_integer_index i) { return standard_integer_types[i]; }

/* ------------------------------------------------ integer constant types */

enum expected_type {
  E_INT, E_UNSIGNED, E_LONG, E_ULONG, E_LLONG, E_ULLONG, E_WIDEST, E_UWIDEST
};

tree expected(expected_type e)
{
  switch (e) {
  case E_INT: return t_sit(SIT_INT);
  case E_UNSIGNED: return t_sit(SIT_UNSIGNED);
  case E_LONG: return t_sit(SIT_LONG);
  case E_ULONG: return t_sit(SIT_UNSIGNED_LONG);
  case E_LLONG: return t_sit(SIT_LONG_LONG);
  case E_ULLONG: return t_sit(SIT_UNSIGNED_LONG_LONG);
  case E_WIDEST: return c_widest_integer_literal_type;
  case E_UWIDEST: return c_widest_unsigned_literal_type;
  }
  return nullptr;
}

struct integer_case {
  const char *text;
  expected_type type;
  uint64_t low;
  int64_t high;
  const char *message;          /* the diagnostic expected, "" for none */
};

const integer_case integer_cases[] = {
    {"7", E_INT, 7, 0, ""},
    {"077", E_INT, 63, 0, ""},
    {"0x1F", E_INT, 31, 0, ""},
    {"9223372036854775807", E_INT, 0x7fffffffffffffffull, 0, ""},
    {"9223372036854775808", E_ULONG, 0x8000000000000000ull, 0,
     "t.c:1: warning: decimal constant is so large that it is unsigned\n"},
    {"18446744073709551615", E_ULONG, ~0ull, 0,
     "t.c:1: warning: decimal constant is so large that it is unsigned\n"},
    /* Row 2 of the table: no L, U, fits unsigned int. */
    {"18446744073709551615u", E_UNSIGNED, ~0ull, 0, ""},
    {"18446744073709551616", E_WIDEST, 0, 1, ""},
    {"0xffffffffffffffff", E_UNSIGNED, ~0ull, 0, ""},
    {"0x8000000000000000", E_UNSIGNED, 0x8000000000000000ull, 0, ""},
    {"0x8000000000000000l", E_ULONG, 0x8000000000000000ull, 0, ""},
    /* Plain decimal spellings of up to nine digits and just beyond. */
    {"42", E_INT, 42, 0, ""},
    {"123456789", E_INT, 123456789, 0, ""},
    {"1234567890", E_INT, 1234567890, 0, ""},
    {"999999999", E_INT, 999999999, 0, ""},
    {"10u", E_UNSIGNED, 10, 0, ""},
    {"10l", E_LONG, 10, 0, ""},
    {"10ul", E_ULONG, 10, 0, ""},
    {"10LU", E_ULONG, 10, 0, ""},
    {"10ll", E_LLONG, 10, 0, ""},
    {"10ull", E_ULLONG, 10, 0, ""},
    {"0x10000000000000000", E_WIDEST, 0, 1, ""},
    {"0xffffffffffffffffffffffffffffffffu", E_UWIDEST, ~0ull, -1, ""},
    {"0x1234567890abcdef1234567890abcdef12345678", E_UWIDEST, 0x90abcdef12345678ull,
     (int64_t) 0x90abcdef12345678ull,
     "t.c:1: warning: integer constant is too large for this configuration of the "
     "compiler - truncated to 128 bits\n"},
};

TEST(CoreLexer, IntegerConstantTypes)
{
  core_child(no_options, [&] {
    for (const integer_case &c : integer_cases) {
      tree v = lex(c.text);
      std::string name = c.text;
      core_check(v->code == INTEGER_CST, name + ": an integer constant");
      core_check(v->type == expected(c.type), name + ": type");
      core_check(int_cst_low(v) == c.low && int_cst_high(v) == c.high, name + ": value");
      std::string m = core_messages();
      core_check(m == c.message, name + ": messages [" + m + "]");
    }
  });
}

TEST(CoreLexer, SingleDigitsAreSharedConstants)
{
  core_child(no_options, [&] {
    core_check(lex("0") == standard_nodes[SN_INTEGER_ZERO], "0");
    core_check(lex("1") == standard_nodes[SN_INTEGER_ONE], "1");
    core_check(lex("5")->type == t_sit(SIT_INT), "5");
  });
}

TEST(CoreLexer, PedanticRangeWarning)
{
  const char *const pedantic[] = {"-pedantic", nullptr};
  core_child(pedantic, [&] {
    lex("18446744073709551616");
    std::string m = core_messages();
    core_check(m == "t.c:1: warning: integer constant larger than the maximum value of an "
                    "unsigned long int\n",
               "C90 [" + m + "]");
    lex("10ll");
    m = core_messages();
    core_check(m == "t.c:1: warning: ISO C90 forbids long long integer constants\n",
               "long long [" + m + "]");
  });
}

TEST(CoreLexer, TraditionalIntegerTypes)
{
  const char *const traditional[] = {"-traditional", nullptr};
  core_child(traditional, [&] {
    core_check(lex("0xffffffffffffffff")->type == t_sit(SIT_INT), "hex fits unsigned: int");
    core_check(lex("10u")->type == t_sit(SIT_UNSIGNED), "10u");
    core_check(lex("10l")->type == t_sit(SIT_LONG), "10l");
    core_check(lex("18446744073709551615")->type == t_sit(SIT_LONG), "large decimal: long");
  });
}

TEST(CoreLexer, ImaginaryConstants)
{
  core_child(no_options, [&] {
    tree c = lex("3i");
    core_check(c->code == COMPLEX_CST, "3i complex");
    core_check(int_cst_zero_p(c->complex.real_part), "3i real part 0");
    core_check(int_cst_low(c->complex.imag_part) == 3, "3i imaginary part 3");
    core_check(c->type->type == t_sit(SIT_INT), "complex int");
    tree d = lex("1.5j");
    core_check(d->code == COMPLEX_CST && d->type->type == standard_nodes[SN_DOUBLE],
               "1.5j complex double");
  });
}

/* --------------------------------------------------- floating constants */

struct floating_case {
  const char *text;
  standard_node_index type;
  const char *value;            /* decimal text of the value */
};

const floating_case floating_cases[] = {
    {"1.5", SN_DOUBLE, "1.5"},     {"1.5f", SN_FLOAT, "1.5"},
    {"1.5L", SN_LONG_DOUBLE, "1.5"}, {"08.5", SN_DOUBLE, "8.5"},
    {"08e1", SN_DOUBLE, "80"},     {"0x1p3", SN_DOUBLE, "8"},
    {"1e+2", SN_DOUBLE, "100"},    {".25", SN_DOUBLE, "0.25"},
};

TEST(CoreLexer, FloatingConstants)
{
  core_child(no_options, [&] {
    for (const floating_case &c : floating_cases) {
      tree v = lex(c.text);
      std::string name = c.text;
      core_check(v->code == REAL_CST, name + ": a real constant");
      core_check(v->type == standard_nodes[c.type], name + ": type");
      ereal_value want = real_parse_for_mode(c.value, type_mode(standard_nodes[c.type]));
      core_check(memcmp(&want, &v->real_cst.value, sizeof want) == 0, name + ": value");
    }
    core_check(core_messages().empty(), "no messages");
  });
}

/* ------------------------------------------------------ lexer messages */

struct error_case {
  const char *text;
  const char *message;
};

const error_case number_errors[] = {
    {"08", "numeric constant contains digits beyond the radix"},
    {"0x", "invalid suffix on integer constant"},
    {"0xg", "numeric constant with no digits"},
    {"1e", "floating constant exponent has no digits"},
    {"1e+", "floating constant exponent has no digits"},
    {"0x1.8", "hexadecimal floating constant has no exponent"},
    {"1.0fl", "both 'f' and 'l' suffixes on floating constant"},
    {"1.0ff", "more than one 'f' suffix on floating constant"},
    {"1.0ll", "more than one 'l' suffix on floating constant"},
    {"1.0ii", "more than one 'i' or 'j' suffix on floating constant"},
    {"1.0q", "invalid suffix on floating constant"},
    {"1.2.3", "too many decimal points in floating constant"},
    {"1_000", "underscore in number"},
    {"10lul", "'lul' is not a valid integer suffix"},
    {"10lL", "'Ll' and 'lL' are not valid integer suffixes"},
    {"10lll", "three 'l' suffixes on integer constant"},
    {"10uu", "two 'u' suffixes on integer constant"},
    {"10ij", "more than one 'i' or 'j' suffix on integer constant"},
    {"10q", "invalid suffix on integer constant"},
    {"100000000000000000000i", "complex integer constant is too wide for 'complex int'"},
};

TEST(CoreLexer, NumberErrors)
{
  for (const error_case &c : number_errors)
    core_child_error(no_options, [&] { lex(c.text); }, std::string("t.c:1: ") + c.message);
}

TEST(CoreLexer, PedanticFloatingWarnings)
{
  const char *const pedantic[] = {"-pedantic", nullptr};
  core_child(pedantic, [&] {
    lex("0x1p3");
    std::string m = core_messages();
    core_check(m == "t.c:1: warning: floating constant may not be in radix 16\n", "radix 16 [" + m + "]");
    lex("1e999999");
    m = core_messages();
    core_check(m == "t.c:1: warning: floating point number exceeds range of 'double'\n",
               "range [" + m + "]");
    lex("2i");
    m = core_messages();
    core_check(m == "t.c:1: warning: ISO C forbids imaginary numeric constants\n",
               "imaginary [" + m + "]");
  });
}

/* --------------------------------------------- characters and strings */

TEST(CoreLexer, WideStrings)
{
  core_child(no_options, [&] {
    tree s = c_lex_string("ab", 2, 1);
    core_check(s->str.length == 3, "two wide characters and the terminator: 3 bytes");
    core_check(s->type == wchar_array_type, "wide string type");
    tree n = c_lex_string("a\\n", 3, 0);
    core_check(n->str.length == 3 && n->str.pointer[1] == '\n', "escape decoded");
    core_check(n->type == char_array_type, "narrow string type");
  });
  const char *const short_wchar[] = {"-fshort-wchar", nullptr};
  core_child(short_wchar, [&] {
    tree s = c_lex_string("abc", 3, 1);
    core_check(s->str.length == 32, "8-byte wide characters: 4 x 8 bytes");
    core_check(s->str.pointer[0] == 'a' && s->str.pointer[1] == 0 && s->str.pointer[8] == 'b',
               "least significant byte first");
  });
}

TEST(CoreLexer, CharacterConstants)
{
  core_child(no_options, [&] {
    preprocessor_token t = {};
    t.kind = CPP_CHAR;
    t.val.str = {1, (const unsigned char *) "a"};
    tree c = c_lex_char_constant(&t);
    core_check(c->type == t_sit(SIT_INT) && int_cst_low(c) == 'a', "'a' is an int 97");
    t.kind = CPP_WCHAR;
    tree w = c_lex_char_constant(&t);
    core_check(w->type == c_wchar_type && int_cst_low(w) == 'a', "L'a' is a wchar_t");
  });
}

/* -------------------------------------------------- standard types */

TEST(CoreTypes, StandardTypesOfThisTarget)
{
  core_child(no_options, [&] {
    core_check(standard_nodes[SN_SIZE_T] == t_sit(SIT_UNSIGNED), "size_t is unsigned int");
    core_check(standard_nodes[SN_PTRDIFF] == t_sit(SIT_INT), "ptrdiff_t is int");
    core_check(c_wchar_type == t_sit(SIT_CHAR), "wchar_t is char");
    core_check(c_widest_integer_literal_type->typ.precision == 128, "128-bit literals");
    core_check(c_intmax_type->typ.precision == 64 && c_wint_type->typ.precision == 64,
               "intmax_t, wint_t: 64 bits");
    static const char *const names[] = {"long unsigned int", "short int", "__int128_t",
                                        "__builtin_va_list", "__builtin_size_t",
                                        "__ferl_longint", "complex double"};
    for (const char *n : names) {
      tree d = core_global(n);
      core_check(d && d->code == TYPE_DECL, std::string(n) + " is a type name");
    }
    core_check(!core_global("__ferl_integer"), "no float-sized integer on this target");
    core_check(standard_nodes[SN_MAIN_IDENTIFIER] == identifier_for_text("main"), "main");
  });
  const char *const traditional[] = {"-traditional", "-fshort-wchar", nullptr};
  core_child(traditional, [&] {
    core_check(!standard_nodes[SN_SIZE_T]->f.unsigned_flag, "size_t signed under -traditional");
    core_check(c_wchar_type == t_sit(SIT_UNSIGNED_SHORT), "-fshort-wchar");
  });
}

/* ------------------------------------------------------------ builtins */

/* Whether NAME is predeclared, and as a function that does not return. */
bool declared(const char *name)
{
  tree d = core_global(name);
  return d && d->code == FUNCTION_DECL;
}

bool noreturn(const char *name) { return declared(name) && core_global(name)->f.volatile_flag; }

TEST(CoreBuiltins, DefaultDialect)
{
  core_child(no_options, [&] {
    for (const char *n : {"memcpy", "alloca", "abs", "_exit", "exit", "strlen", "printf",
                          "__builtin_alloca", "__builtin_va_copy", "__builtin_expect"})
      core_check(declared(n), std::string(n) + " predeclared");
    for (const char *n : {"putchar", "isgreater", "__builtin_div", "div", "bzero_"})
      core_check(!declared(n), std::string(n) + " not predeclared");
    core_check(noreturn("exit") && noreturn("abort") && noreturn("_exit"), "exit does not return");
    tree memcpy_decl = core_global("memcpy");
    core_check(memcpy_decl->decl.built_in_class == BUILT_IN_NORMAL
                   && memcpy_decl->decl.a.function_code == BUILT_IN_MEMCPY,
               "memcpy: normal builtin");
    core_check(builtin_declaration_table[BUILT_IN_MEMCPY] == core_global("__builtin_memcpy"),
               "table holds the __builtin_ form");
    tree p = core_global("__builtin_printf");
    core_check(p->decl.built_in_class == BUILT_IN_FRONTEND, "printf: front-end builtin");
    core_check(C_DECL_LIBRARY_BUILTIN(core_global("alloca")), "alloca is a non-ISO name");
    core_check(!C_DECL_LIBRARY_BUILTIN(core_global("memcpy")), "memcpy is ISO");
  });
}

/* A builtin that falls back to the library routine is called by the
   library's name: make_decl_rtl keeps the assembler name the builtin
   declaration set. */
TEST(CoreBuiltins, FallbackAssemblerName)
{
  core_child(no_options, [&] {
    tree p = core_global("__builtin_printf");
    core_check(p->decl.assembler_name == identifier_for_text("printf"), "printf falls back");
  });
}

TEST(CoreBuiltins, Dialects)
{
  const char *const ansi[] = {"-ansi", nullptr};
  core_child(ansi, [&] {
    for (const char *n : {"alloca", "bzero", "index", "abs", "_exit"})
      core_check(!declared(n), std::string(n) + " not predeclared under -ansi");
    for (const char *n : {"memcpy", "strlen", "exit", "__builtin_alloca"})
      core_check(declared(n), std::string(n) + " predeclared under -ansi");
  });
  const char *const c99[] = {"-std=c99", nullptr};
  core_child(c99, [&] {
    core_check(noreturn("_Exit"), "_Exit under -std=c99");
    core_check(!declared("llabs"), "llabs is non-ISO");
  });
  const char *const vorn99[] = {"-std=vorn99", nullptr};
  core_child(vorn99, [&] {
    core_check(declared("llabs"), "llabs under -std=vorn99");
    tree b = core_global("__builtin_llabs");
    core_check(b->decl.assembler_name != identifier_for_text("llabs"), "no fallback in C99");
  });
  const char *const no_builtin[] = {"-fno-builtin", nullptr};
  core_child(no_builtin, [&] {
    for (const char *n : {"exit", "abort", "memcpy", "strlen"})
      core_check(!declared(n), std::string(n) + " not predeclared under -fno-builtin");
    core_check(declared("__builtin_strlen"), "__builtin_strlen stays");
  });
  const char *const no_strlen[] = {"-fno-builtin-strlen", nullptr};
  core_child(no_strlen, [&] {
    core_check(!declared("strlen"), "strlen disabled");
    core_check(declared("__builtin_strlen") && declared("memcpy"), "the rest stays");
  });
}

TEST(CoreBuiltins, DisablingABuiltinNameIsAnError)
{
  const char *const bad[] = {"-fno-builtin-__builtin_strlen", nullptr};
  core_child_error(bad, [] {}, "cannot disable built-in function `__builtin_strlen'");
}

/* ------------------------------------------------------ reserved words */

struct reserved_case {
  const char *options[3];
  const char *reserved;         /* space-separated */
  const char *plain;
};

const reserved_case reserved_cases[] = {
    {{nullptr}, "asm typeof inline const __asm__ _Bool __func__", "restrict"},
    {{"-std=c99", nullptr}, "restrict inline _Bool __restrict", "asm typeof"},
    {{"-ansi", nullptr}, "__asm__ __inline__ __typeof__", "asm typeof inline restrict"},
    {{"-traditional", nullptr}, "asm __typeof__ __const", "const volatile signed inline typeof"},
    {{"-fno-asm", nullptr}, "__asm", "asm typeof inline"},
};

void check_words(const char *words, bool reserved)
{
  std::string all = words, w;
  for (size_t i = 0; i <= all.size(); i++) {
    if (i < all.size() && all[i] != ' ') {
      w += all[i];
      continue;
    }
    if (w.empty())
      continue;
    tree id = identifier_for_text(w.c_str());
    core_check(identifier_reserved_word_p(id) == (int) reserved,
               w + (reserved ? " reserved" : " not reserved"));
    w.clear();
  }
}

TEST(CoreReservedWords, PerDialect)
{
  for (const reserved_case &c : reserved_cases)
    core_child(c.options, [&] {
      check_words(c.reserved, true);
      check_words(c.plain, false);
    });
}

TEST(CoreReservedWords, CanonicalSpelling)
{
  core_child(no_options, [&] {
    core_check(reserved_word_identifiers[RW_CONST] == identifier_for_text("const"), "const");
    core_check(identifier_reserved_word(identifier_for_text("__const__")) == RW_CONST,
               "__const__ has the id of const");
  });
  const char *const no_asm[] = {"-fno-asm", nullptr};
  core_child(no_asm, [&] {
    core_check(reserved_word_identifiers[RW_ASM] == identifier_for_text("__asm__"), "__asm__");
  });
}

/* ------------------------------------------------- integer types */

TEST(CoreIntegerTypes, ByPrecisionAndMode)
{
  core_child(no_options, [&] {
    core_check(c_type_for_precision(32, 0) == standard_nodes[SN_INTSI], "32: SI mode type");
    core_check(c_type_for_precision(64, 1) == t_sit(SIT_UNSIGNED), "64 unsigned");
    core_check(c_type_for_precision(16, 1) == standard_nodes[SN_UINTHI], "16 unsigned");
    core_check(c_type_for_precision(8, 0) == t_sit(SIT_SIGNED_CHAR), "8");
    core_check(c_type_for_precision(5, 0) == standard_nodes[SN_INTQI], "5: QI");
    core_check(c_type_for_precision(40, 0) == standard_nodes[SN_INTDI], "40: DI mode type");
    core_check(c_type_for_precision(100, 0) == nullptr, "100: none");
    core_check(c_type_for_precision(128, 1) == c_widest_unsigned_literal_type, "128");
    core_check(c_type_for_machine_mode(DImode, 1) == t_sit(SIT_UNSIGNED), "DI");
    core_check(c_type_for_machine_mode(QImode, 0) == t_sit(SIT_SIGNED_CHAR), "QI");
    core_check(c_type_for_machine_mode(SFmode, 1) == standard_nodes[SN_FLOAT], "SF");
    core_check(c_type_for_machine_mode(TImode, 0) == c_widest_integer_literal_type, "TI");
    core_check(c_type_for_machine_mode(V4SFmode, 0) == nullptr, "V4SF without SSE");
    core_check(c_type_for_machine_mode(V8HImode, 0) == nullptr, "V8HI");
  });
}

TEST(CoreIntegerTypes, SignednessCounterparts)
{
  core_child(no_options, [&] {
    core_check(c_unsigned_variant(t_sit(SIT_CHAR)) == t_sit(SIT_UNSIGNED_CHAR), "char");
    core_check(c_signed_variant(t_sit(SIT_CHAR)) == t_sit(SIT_SIGNED_CHAR), "char signed");
    core_check(c_signed_variant(standard_nodes[SN_FLOAT]) == standard_nodes[SN_FLOAT], "float");
    core_check(c_variant_with_signedness(1, t_sit(SIT_SHORT)) == t_sit(SIT_UNSIGNED),
               "int before short");
    core_check(c_unsigned_variant(t_sit(SIT_SHORT)) == t_sit(SIT_UNSIGNED_SHORT), "short");
    core_check(c_unsigned_variant(c_widest_integer_literal_type)
                   == c_widest_unsigned_literal_type, "widest");
  });
}

TEST(CoreIntegerTypes, MinimumPrecision)
{
  core_child(no_options, [&] {
    struct { int64_t v; int uns, bits; } rows[] = {
        {0, 1, 1}, {0, 0, 2}, {255, 1, 8}, {255, 0, 9}, {-1, 0, 2}, {-128, 0, 8}};
    for (auto &r : rows)
      core_check(minimum_precision_of(int_cst(r.v), r.uns) == r.bits,
                 std::to_string(r.v) + (r.uns ? " unsigned" : " signed"));
  });
}

TEST(CoreIntegerTypes, Promotions)
{
  core_child(no_options, [&] {
    core_check(c_promoted_argument_type(t_sit(SIT_UNSIGNED_SHORT)) == t_sit(SIT_UNSIGNED),
               "unsigned short to unsigned int");
    core_check(c_promoted_argument_type(t_sit(SIT_UNSIGNED_CHAR)) == t_sit(SIT_INT),
               "unsigned char to int");
    core_check(c_promoted_argument_type(t_sit(SIT_SIGNED_CHAR)) == t_sit(SIT_INT), "signed char");
    core_check(c_promoted_argument_type(standard_nodes[SN_FLOAT]) == standard_nodes[SN_DOUBLE],
               "float");
    core_check(c_promoted_argument_type(standard_nodes[SN_DOUBLE]) == nullptr, "double");
    core_check(c_promoted_argument_type(t_sit(SIT_INT)) == nullptr, "int");
    tree v = standard_nodes[SN_VOID_LIST];
    auto list = [](tree a, tree rest) { return cons_list_node(nullptr, a, rest); };
    core_check(!parameters_self_promoting_p(list(t_sit(SIT_INT), nullptr)), "(int, ...)");
    core_check(parameters_self_promoting_p(list(t_sit(SIT_INT), v)), "(int, void)");
    core_check(!parameters_self_promoting_p(list(t_sit(SIT_CHAR), v)), "(char, void)");
    core_check(!parameters_self_promoting_p(list(standard_nodes[SN_FLOAT], v)), "(float, void)");
    tree a = array_type_of(array_type_of(t_sit(SIT_CHAR), nullptr), nullptr);
    core_check(strip_array_types(a) == t_sit(SIT_CHAR), "arrays stripped");
  });
  const char *const traditional[] = {"-traditional", nullptr};
  core_child(traditional, [&] {
    core_check(c_promoted_argument_type(t_sit(SIT_UNSIGNED_CHAR)) == t_sit(SIT_UNSIGNED),
               "unsigned char to unsigned int under -traditional");
  });
}

/* ------------------------------------------------- conversion to a type */

TEST(CoreConvert, EdgeCases)
{
  core_child(no_options, [&] {
    tree i = t_sit(SIT_INT);
    tree x = int_cst(5, i);
    core_check(convert_to_type(i, x) == x, "same type: the same node");
    tree ci = type_variant_with_quals(i, TYPE_QUAL_CONST);
    tree c = convert_to_type(i, int_cst(5, ci));
    core_check(c->code == INTEGER_CST && c->type == i, "const int constant stays a constant");
    tree v = convert_to_type(void_type(), x);
    core_check(v->code == CONVERT_EXPR && v->type == void_type(), "to void: convert_expr");
    tree e = error_mark_node();
    core_check(convert_to_type(i, e) == e && convert_to_type(e, x) == x, "error passes");
    tree d = convert_to_type(standard_nodes[SN_DOUBLE], int_cst(3, i));
    core_check(d->code == REAL_CST, "int constant to double folds");
  });
  core_child_error(no_options, [] {
    convert_to_type(t_sit(SIT_INT), build_unary_node(CONVERT_EXPR, void_type(), int_cst(1)));
  }, "void value not ignored as it ought to be");
  core_child_error(no_options, [] {
    convert_to_type(array_type_of(t_sit(SIT_INT), nullptr), int_cst(1));
  }, "conversion to non-scalar type requested");
}

} // namespace
