/* tests/preprocessor/test-preprocessor.cc: unit tests of the preprocessor
   library: option lookup, paths, dependency rules, line maps, spellings,
   character constants, and whole runs of the stand-alone front. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <unistd.h>

namespace {

/* ------------------------------------------------------------ options */

TEST(PreprocessorOptions, TableIsSortedForTheBinarySearch)
{
  // A binary search needs sorted entries: one option added out of order could make lookups miss
  // options that exist.
  EXPECT_TRUE(preprocessor_option_table_sorted());
}

// Looks up option text without its leading dash. The table only says whether an index of at least
// 0 comes back, so the checks after the loop compare the indexes themselves.
TEST(PreprocessorOptions, FindsLongestArgumentPrefix)
{
  // Text after an option that takes a joined argument still matches, as in includefoo, while extra
  // text after a fixed spelling, as in std=c89x, does not.
  struct { const char *text; int found; } cases[] = {
    {"D", 1}, {"DX", 1}, {"MD", 1}, {"MDdeps", 1}, {"MMD", 1}, {"stdx", 0},
    {"std=c99", 1}, {"std=c89x", 0}, {"Wall", 1}, {"x", 0}, {"include", 1},
    {"includefoo", 1}, {"iwithprefixbeforedir", 1}, {"fno-show-column", 1},
  };
  for (auto &c : cases)
    EXPECT_EQ(find_preprocessor_option(c.text) >= 0, c.found != 0) << c.text;
  /* -MDdeps is -MD with the argument deps, not -M. */
  EXPECT_EQ(find_preprocessor_option("MDdeps"), find_preprocessor_option("MD"));
  // The whole of iwithprefixbefore must be matched, which leaves dir as its argument.
  EXPECT_EQ(find_preprocessor_option("iwithprefixbeforedir"),
            find_preprocessor_option("iwithprefixbefore"));
}

// Hands over one option at a time and checks how many argv entries it used up: -D X takes 2, -DX=1
// takes 1 and leaves y alone, and the unknown -nosuch takes 0.
TEST(PreprocessorOptions, ArgumentsConsumed)
{
  // A last -D without its name still counts as 1, since the option itself was recognised. A lone -
  // counts as 1, just as file.c does.
  struct { std::vector<std::string> args; int used; } cases[] = {
    {{"-D", "X"}, 2}, {{"-DX=1", "y"}, 1}, {{"-W", "all"}, 1}, {{"-Wall"}, 1},
    {{"-MDdeps"}, 1}, {{"-isystem", "d"}, 2}, {{"file.c"}, 1}, {{"-"}, 1},
    {{"-nosuch"}, 0}, {{"-D"}, 1},
  };
  for (auto &c : cases) {
    // A new reader for each case keeps the options of one from reaching the next.
    preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
    std::vector<char *> argv;
    // Taken by reference because argv keeps pointers into these strings; pointers into a loop copy
    // would dangle after each turn.
    for (auto &a : c.args)
      argv.push_back(a.data());
    // Diagnostics are captured and dropped, since only the number of used arguments is checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cpp_process_option(r, (int) argv.size(), argv.data(), 1), c.used) << c.args[0];
    testing::internal::GetCapturedStderr();
    cpp_destroy_reader(r);
  }
}

TEST(PreprocessorOptions, TabStopRangeAndDumpModes)
{
  // 0, 101 and 4x leave the default of 8 while 1 and 100 are taken: the range is 1 to 100, and
  // trailing characters spoil the number.
  struct { const char *arg; uint32_t width; } cases[] = {
    {"-ftabstop=0", 8}, {"-ftabstop=101", 8}, {"-ftabstop=4x", 8}, {"-ftabstop=100", 100},
    {"-ftabstop=1", 1},
  };
  for (auto &c : cases) {
    preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
    std::string a = c.arg;
    char *argv[] = {a.data()};
    cpp_process_option(r, 1, argv, 1);
    EXPECT_EQ(cpp_options_of(r)->tab_width, c.width) << c.arg;
    cpp_destroy_reader(r);
  }
  preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
  std::string dm = "-dM", dd = "-dD";
  char *argv[] = {dm.data(), dd.data()};
  // The earlier -dM must not win over -dD: after the options are checked the dump mode is 3 and
  // the output is still on.
  EXPECT_EQ(cpp_process_options(r, 2, argv), 2);
  cpp_check_options(r);
  EXPECT_EQ(cpp_options_of(r)->macro_dump_mode, 3);
  EXPECT_EQ(cpp_options_of(r)->output_off, 0);
  cpp_destroy_reader(r);
}

/* -------------------------------------------------------------- paths */

TEST(PreprocessorPaths, NormalizeKeepsDotDotAndDropsDots)
{
  // A .. stays, because a/../b need not be b when a is a symbolic link. Exactly two leading
  // slashes are kept while three become one, and /.. at the root is just /.
  struct { const char *in, *out; } cases[] = {
    {"a/./b", "a/b"}, {"a//b", "a/b"}, {"a/b/", "a/b"}, {"a/../b", "a/../b"},
    {"///x", "/x"}, {"//x", "//x"}, {".", "."}, {"./", "."}, {"/..", "/"},
    {"", ""}, {"./a/.", "a"},
  };
  for (auto &c : cases) {
    // The path is rewritten in place, so each case needs a writable copy; 64 bytes are ample for
    // these inputs.
    char buf[64];
    strcpy(buf, c.in);
    normalize_path(buf);
    EXPECT_STREQ(buf, c.out) << c.in;
  }
}

/* ------------------------------------------------------------ deps */

TEST(PreprocessorDeps, MakeQuoting)
{
  struct { const char *in, *out; } cases[] = {
    {"a b", "a\\ b"}, {"a\\ b", "a\\\\\\ b"}, {"c$d", "c$$d"}, {"t\tx", "t\\\tx"},
    {"plain", "plain"},
  };
  for (auto &c : cases) {
    char *q = make_quote_name(c.in);
    EXPECT_STREQ(q, c.out) << c.in;
    // The result is heap memory that the caller frees, even for plain, which needed no quoting.
    free(q);
  }
}

// Returns the written rules as a string. The limit is the line width for wrapping, and 0 turns
// wrapping off.
static std::string rules(dependency_list *list, unsigned limit)
{
  return stream_text([&](FILE *f) { dependency_write_rules(list, f, limit); });
}

// The default target is the base name with its extension replaced by .o: src/foo.c gives foo.o,
// and noext gives noext.o. Each situation needs a new list, because the first target set on a list
// stays.
TEST(PreprocessorDeps, DefaultTargetAndWrapping)
{
  dependency_list *list = dependency_list_create();
  dependency_add_default_target(list, "src/foo.c");
  // A target is already there, so this call must have no effect; a second target would break the
  // exact match below.
  dependency_add_default_target(list, "ignored.c");
  dependency_add_file(list, "src/foo.c");
  for (int i = 0; i < 4; i++)
    dependency_add_file(list, "include/some_header_name.h");
  // The target and source take 16 columns and each header 27 with its blank: 16 + 54 = 70 fits in
  // 72, a third header would reach 97 and so moves to a continued line. Repeated files are listed
  // each time.
  EXPECT_EQ(rules(list, 72),
            "foo.o: src/foo.c include/some_header_name.h include/some_header_name.h \\\n"
            "  include/some_header_name.h include/some_header_name.h\n");
  // Writing does not use up the list, so the same one can be written again, this time as one
  // unbroken line.
  EXPECT_EQ(rules(list, 0).find('\\'), std::string::npos);
  dependency_list_free(list);

  list = dependency_list_create();
  // An empty name also sets a target, written as -, so the x after it is ignored.
  dependency_add_default_target(list, "");
  dependency_add_default_target(list, "x");
  EXPECT_EQ(rules(list, 72), "-: \n");
  dependency_list_free(list);

  list = dependency_list_create();
  dependency_add_default_target(list, "noext");
  EXPECT_EQ(rules(list, 72), "noext.o: \n");
  dependency_list_free(list);
}

/* --------------------------------------------------------- line maps */

TEST(PreprocessorLineMaps, LookupAndReturnToIncluder)
{
  source_line_maps set;
  line_maps_init(&set);
  line_maps_add(&set, map_enter, 0, 1, "main.c", 1);
  line_maps_add(&set, map_enter, 0, 5, "h.h", 1);   /* #include on main.c:4 */
  line_maps_add(&set, map_leave, 0, 9, nullptr, 0);
  const source_line_map *m = line_maps_lookup(&set, 6);
  EXPECT_STREQ(m->file_name, "h.h");
  EXPECT_EQ(map_source_line(m, 6), 2u);
  m = line_maps_lookup(&set, 9);
  EXPECT_STREQ(m->file_name, "main.c");
  EXPECT_EQ(map_source_line(m, 9), 5u);
  // Nothing includes the main file, hence -1, and after the return the depth counts main.c alone.
  EXPECT_EQ(m->including_map, -1);
  EXPECT_EQ(set.depth, 1u);
  line_maps_free(&set);
}

// Leaving with no includer to return to is reported and becomes a rename within main.c. The name
// other.c reaches only the message, and the source line is worked out from the old map: 1 + (3 -
// 1) = 3.
TEST(PreprocessorLineMaps, LeavingTheMainFileBecomesARename)
{
  source_line_maps set;
  line_maps_init(&set);
  line_maps_add(&set, map_enter, 0, 1, "main.c", 1);
  testing::internal::CaptureStderr();
  const source_line_map *m = line_maps_add(&set, map_leave, 0, 3, "other.c", 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "line-map: file \"other.c\" left but not entered\n");
  EXPECT_EQ(m->reason, map_rename);
  EXPECT_STREQ(m->file_name, "main.c");
  EXPECT_EQ(m->first_source_line, 3u);
  line_maps_free(&set);
}

/* ------------------------------------------------ tokens and spellings */

TEST(PreprocessorTokens, SpellingBoundCoversOperatorNames)
{
  preprocessor_reader *r = cpp_new_reader(lang_cxx_extended);
  // No table is passed in here, yet one must be set up before cpp_identifier can make nodes.
  cpp_init_identifier_table(r, nullptr);
  preprocessor_token t;
  // Zeroed so that the fields not set below do not hold stack leftovers.
  memset(&t, 0, sizeof t);
  t.kind = CPP_AND;
  t.flags = TF_OPERATOR_NAME;
  t.val.node = cpp_identifier(r, "bitand", 6);
  // The bound must follow the spelling in the node: bitand has 6 characters where & has 1, and a
  // buffer sized for & would overflow.
  EXPECT_GE(token_spelling_bound(&t), 6u);
  unsigned char *s = cpp_token_to_string(r, &t);
  EXPECT_STREQ((const char *) s, "bitand");
  cpp_destroy_reader(r);
}

// Checks when two tokens need a blank between them so that, read again, they do not merge: < and =
// would become <=, while + and - stay apart.
TEST(PreprocessorTokens, NeedSpace)
{
  preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
  cpp_init_identifier_table(r, nullptr);
  preprocessor_token a, b;
  memset(&a, 0, sizeof a);
  memset(&b, 0, sizeof b);
  // A / before * would open a comment, - before > would make ->, and two dots could become part of
  // an ellipsis. A name and an opening parenthesis cannot merge.
  struct { int ak, bk; bool space; } cases[] = {
    {CPP_PLUS, CPP_PLUS, true}, {CPP_PLUS, CPP_MINUS, false}, {CPP_MINUS, CPP_GREATER, true},
    {CPP_LESS, CPP_EQ, true}, {CPP_DIV, CPP_MULT, true}, {CPP_HASH, CPP_HASH, true},
    {CPP_NAME, CPP_OPEN_PAREN, false}, {CPP_DOT, CPP_DOT, true}, {CPP_AND, CPP_AND, true},
  };
  for (auto &c : cases) {
    a.kind = (uint8_t) c.ak;
    b.kind = (uint8_t) c.bk;
    // A name is spelled through its identifier node, so it needs a real one; for punctuators the
    // kind is enough.
    if (c.ak == CPP_NAME)
      a.val.node = cpp_identifier(r, "x", 1);
    EXPECT_EQ(tokens_need_space_p(r, &a, &b), c.space) << c.ak << " " << c.bk;
  }
  // Without a blank, x and 1 would be read again as the single name x1.
  a.kind = CPP_NAME;
  a.val.node = cpp_identifier(r, "x", 1);
  b.kind = CPP_NUMBER;
  b.val.str.text = (const unsigned char *) "1";
  b.val.str.length = 1;
  EXPECT_TRUE(tokens_need_space_p(r, &a, &b));
  cpp_destroy_reader(r);
}

// Builds a character token by hand from the text between the quotes, escapes still as written, and
// returns its value. The length comes from strlen, so a null byte would cut the text short.
static int64_t char_value(preprocessor_reader *r, const char *text, int kind = CPP_CHAR)
{
  preprocessor_token t;
  memset(&t, 0, sizeof t);
  t.kind = (uint8_t) kind;
  t.val.str.text = (const unsigned char *) text;
  t.val.str.length = (uint32_t) strlen(text);
  // Filled in by the call; these tests do not look at it.
  uint32_t seen;
  return cpp_char_constant_value(r, &t, 1, 0, &seen);
}

TEST(PreprocessorTokens, CharacterConstants)
{
  preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
  cpp_init_identifier_table(r, nullptr);
  testing::internal::CaptureStderr();
  // Each further character shifts the value by 8 bits: a is 0x61 and b is 0x62, which gives
  // 0x6162.
  EXPECT_EQ(char_value(r, "ab"), 0x6162);
  // Octal 377 is 255, all eight bits set, which a signed char reads as -1; the wide constant on
  // the next line keeps 255.
  EXPECT_EQ(char_value(r, "\\377"), -1);
  EXPECT_EQ(char_value(r, "\\377", CPP_WCHAR), 255);
  // Nine characters are one more than 64 bits hold: a to h, 0x61 to 0x68, stay and the i is
  // dropped.
  EXPECT_EQ(char_value(r, "abcdefghi"), 0x6162636465666768);
  EXPECT_EQ(char_value(r, "\\x41"), 0x41);
  EXPECT_EQ(char_value(r, "\\n"), 10);
  r->opts.char_signed = 0;
  EXPECT_EQ(char_value(r, "\\377"), 255);
  r->opts.char_signed = 1;
  r->opts.c99_mode = 1;
  // U+00E9 is 233, and in a signed 8-bit char that is 233 - 256 = -23.
  EXPECT_EQ(char_value(r, "\\u00e9"), -23);
  // One capture spans all the calls above, so each message is searched for in the combined text.
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("multi-character character constant"), std::string::npos);
  EXPECT_NE(err.find("character constant too long"), std::string::npos);
  cpp_destroy_reader(r);
}

/* ------------------------------------------------------- whole runs */

struct run_result {
  int status;
  // The output stays empty when a run makes no output file; err holds what the run wrote to
  // standard error.
  std::string out, err;
};

/* Preprocesses TEXT through the stand-alone front with OPTIONS. */
/* With TO_STDOUT the text goes to standard output, which is written as it
   comes also when the run fails (a file output is then not made). */
static run_result preprocess(const std::string &text, std::vector<std::string> options = {},
                             bool to_stdout = false)
{
  // mkdtemp writes over the X characters, so this must be a writable array and not a pointer to a
  // literal.
  char dir[] = "/tmp/zorb-pp-XXXXXX";
  EXPECT_NE(mkdtemp(dir), nullptr);
  std::string in = std::string(dir) + "/in.c", out = std::string(dir) + "/out.i";
  FILE *f = fopen(in.c_str(), "w");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  // The program name comes first, as in any argv; the front puts it before its own messages.
  std::vector<std::string> args = {"wix0"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(in);
  if (!to_stdout)
    args.push_back(out);
  // Pointers are taken only when args is complete, because a later push_back could move the
  // strings.
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  testing::internal::CaptureStderr();
  if (to_stdout)
    testing::internal::CaptureStdout();
  run_result r;
  r.status = preprocessor_main((int) argv.size(), argv.data());
  if (to_stdout)
    r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  // Null for a run to standard output and also when a failed run made no file, so the loop and the
  // close below both test it.
  f = to_stdout ? nullptr : fopen(out.c_str(), "r");
  char buf[4096];
  size_t n;
  while (f && (n = fread(buf, 1, sizeof buf, f)) > 0)
    r.out.append(buf, n);
  if (f)
    fclose(f);
  // rmdir needs an empty directory, so the files go first; unlinking an output that was not made
  // merely fails.
  unlink(in.c_str());
  unlink(out.c_str());
  rmdir(dir);
  return r;
}

TEST(PreprocessorRuns, FourLeadingMarkers)
{
  run_result r = preprocess("a\nb\n");
  EXPECT_EQ(r.status, 0);
  // The two markers must stand directly one after the other. The temporary path of the input
  // changes with each run, so no marker with that path is compared.
  EXPECT_NE(r.out.find("# 1 \"<built-in>\"\n# 1 \"<command line>\"\n"), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 4), "a\nb\n");
}

// With y empty, 6 and 7 must still join into 67. t(,,) leaves nothing and t(1,,) leaves 1, so one
// blank separates the two results.
TEST(PreprocessorRuns, EmptyArgumentBetweenPastesKeepsPasting)
{
  run_result r = preprocess("#define t(x,y,z) x ## y ## z\nt(6,,7) t(,,) t(1,,)\n", {"-P"});
  EXPECT_EQ(r.out, "67 1\n");
}

TEST(PreprocessorRuns, ConditionalOperatorGroupsToTheRight)
{
  // The third case tells the groupings apart: 1 ? 0 : (1 ? 1 : 1) is 0, while (1 ? 0 : 1) ? 1 : 1
  // would be 1.
  struct { const char *expr; bool value; } cases[] = {
    {"0 ? 1 : 0 ? 2 : 0", false}, {"0 ? 1 : 1 ? 2 : 0", true}, {"1 ? 0 : 1 ? 1 : 1", false},
    {"(0 ? 1 : 1) ? 0 : 1", false}, {"1 ? 1 ? 0 : 1 : 1", false}, {"0 ? 0 : 0 || 1 ? 1 : 0", true},
  };
  for (auto &c : cases) {
    run_result r = preprocess(std::string("#if ") + c.expr + "\nyes\n#else\nno\n#endif\n",
                              {"-P"});
    EXPECT_NE(r.out.find(c.value ? "yes" : "no"), std::string::npos) << c.expr;
    EXPECT_EQ(r.err, "") << c.expr;
  }
}

TEST(PreprocessorRuns, FirstTokenNeedsNoBlankLines)
{
  /* The printer starts at an all-ones line; the first line must not be
     taken for one far behind. */
  run_result r = preprocess("x\n", {"-P"});
  EXPECT_EQ(r.out, "x\n");
}

// Both directives stand inside the open argument list of f, where the printer may be in the middle
// of a line, so a newline has to come before each echo.
TEST(PreprocessorRuns, DirectiveEchoesStartOnTheirOwnLine)
{
  run_result r = preprocess("#define f(x) x\n#define q\nf(a\n#undef q\n#pragma unknown\n)\n",
                            {"-P", "-dD"}, true);
  EXPECT_NE(r.out.find("\n#undef q\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n#pragma unknown\n"), std::string::npos) << r.out;
}

// After 70000 blanks the quote is in column 70001, more than 16 bits hold. The report must stop at
// 65535 and not wrap round to 70001 - 65536 = 4465.
TEST(PreprocessorRuns, ColumnsSaturate)
{
  run_result r = preprocess(std::string(70000, ' ') + "'\n", {"-P"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(":1:65535: missing terminating ' character"), std::string::npos) << r.err;
}

/* Every punctuator after no blank, plain spaces, and spaces with other
   blanks after them: the kinds, the spaces before them (one in the output,
   and in a stringized argument) and the columns of a line's first token
   (its indentation, tabs counted) come out as written. */
TEST(PreprocessorRuns, PunctuatorsAfterBlanks)
{
  struct {
    const char *text, *out;
  } cases[] = {
      {"a+b - c->d*=e  ==f |g||h&&i ^ j!k!=l~n,o(p)q[r]s{t}u;v  @w\n",
       "a+b - c->d*=e ==f |g||h&&i ^ j!k!=l~n,o(p)q[r]s{t}u;v @w\n"},
      {"++x-- y-=z+=a&=b|=c^=d*e/f%g<h>i<<j>>k<=l>=m<<=n>>=o%=p/=q?r:s\n",
       "++x-- y-=z+=a&=b|=c^=d*e/f%g<h>i<<j>>k<=l>=m<<=n>>=o%=p/=q?r:s\n"},
      {"#define S(x) #x\nS(p  ->q) S( a ## b ) S(  (  ) ) S(  \t# ##)\n",
       "\"p ->q\" \"a ## b\" \"( )\" \"# ##\"\n"},
      {"   \t  +  \v- \f* ?\?= ?\?( ?\?) ?\?< ?\?> ?\?! ?\?- , . ... <: :> <% %> %:\n",
       "          + - * # [ ] { } | ~ , . ... <: :> <% %> %:\n"},
      {"  \t ;\n    \t    ,\n \t( \t)\n", "         ;\n            ,\n        ( )\n"},
  };
  for (auto &c : cases) {
    run_result r = preprocess(c.text, {"-P", "-trigraphs"});
    EXPECT_EQ(r.status, 0) << c.text;
    // Tab stops are 8 apart: in the fourth case three blanks and a tab reach 8 and two more blanks
    // make 10, so the + comes out after ten blanks.
    EXPECT_EQ(r.out, c.out) << c.text;
  }
  run_result r = preprocess("x;\n  \t  '\n", {"-P"});
  // Two blanks and a tab fill 8 columns and two more blanks 10, so the quote is in column 11;
  // below, five plain blanks put it in column 6.
  EXPECT_NE(r.err.find(":2:11: missing terminating ' character"), std::string::npos) << r.err;
  r = preprocess("x;\n     '\n", {"-P"});
  EXPECT_NE(r.err.find(":2:6: missing terminating ' character"), std::string::npos) << r.err;
}

/* Texts exponential in their source: a macro using its argument twice,
   an object-like macro naming the next one twice, each 20 deep. */
static std::string doubling_nest(bool function_like)
{
  std::string text;
  if (function_like) {
    // Twenty nested calls double the 0 twenty times, so one short line stands for 2^20 = 1048576
    // tokens.
    text = "#define T(x) x x\n";
    for (int i = 0; i < 20; i++)
      text += "T(";
    return text + "0" + std::string(20, ')') + "\n";
  }
  // M0 to M19 each name the next macro twice; M20 is not defined, which ends the chain with
  // 1048576 copies of it.
  for (int i = 0; i < 20; i++)
    text += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " M"
            + std::to_string(i + 1) + "\n";
  return text + "M0\n";
}

// Runs both nests with a limit of 5000 tokens, far below the million they would make; each must
// end with exit status 1 and the limit message.
TEST(PreprocessorRunsDeathTest, TokenLimitStopsExponentialText)
{
  char dir[] = "/tmp/zorb-pp-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string in = std::string(dir) + "/in.c", out = std::string(dir) + "/out.i";
  for (bool function_like : {true, false}) {
    std::string text = doubling_nest(function_like);
    FILE *f = fopen(in.c_str(), "w");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    char *argv[] = {(char *) "wix0", (char *) "-P", in.data(), out.data(), nullptr};
    // The statement runs in a child process, so the limit set there is gone afterwards and has to
    // be set again for the run below.
    EXPECT_EXIT(
        {
          cpp_token_limit = 5000;
          preprocessor_main(4, argv);
        },
        testing::ExitedWithCode(1), "preprocessing makes more than 5000 tokens")
        << function_like;
  }
  unlink(in.c_str());
  unlink(out.c_str());
  rmdir(dir);
  /* Under the bound, text made by expansions comes out whole. */
  cpp_token_limit = 5000;
  // Four doublings give 2^4 = 16 copies of a, well under the limit.
  run_result r = preprocess("#define T(x) x x\nT(T(T(T(a))))\n", {"-P"});
  // The limit is a global, so it is put back before the checks and later tests do not run under
  // 5000.
  cpp_token_limit = 0;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "a a a a a a a a a a a a a a a a\n");
}

TEST(PreprocessorRuns, ErrorCountIsCapped)
{
  preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
  // Half again as many reports as the cap, so the count has to stop at 1000 on its own.
  for (int i = 0; i < 1500; i++) {
    testing::internal::CaptureStderr();
    cpp_report_error(r, "e");
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(cpp_error_count(r), 1000u);
  cpp_destroy_reader(r);
}

TEST(PreprocessorRuns, OptionErrors)
{
  // This run and the next fail on their options alone, so the files they name need not exist.
  std::vector<std::string> args = {"wix0", "-D"};
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  testing::internal::CaptureStderr();
  EXPECT_EQ(preprocessor_main((int) argv.size(), argv.data()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "wix0: macro name missing after -D\n");
  args = {"wix0", "a.c", "b.i", "-o", "c.i"};
  // Assigning to args made the old pointers stale, so argv is filled again from the start.
  argv.clear();
  for (auto &a : args)
    argv.push_back(a.data());
  testing::internal::CaptureStderr();
  EXPECT_EQ(preprocessor_main((int) argv.size(), argv.data()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "wix0: output filename specified twice\n");
  run_result r = preprocess("x\n", {"-I-", "-I-"});
  EXPECT_NE(r.err.find("-I- specified twice"), std::string::npos);
  // Neither an unknown -Wno- switch nor a bad tab stop makes the run fail.
  r = preprocess("x\n", {"-Wno-such-switch", "-ftabstop=4x"});
  EXPECT_EQ(r.status, 0);
}

/* The compiler's identifier pool embeds the preprocessor's record in a
   larger node; the reader must use the table it is given. */
struct pool_node {
  // Must stay the first member: the allocator hands out the address of the entry inside it, and
  // free_pool_node passes that same address to free.
  preprocessor_identifier cpp;
  int parser_data;
};

// calloc clears the whole node, so the preprocessor's fields and parser_data both start as zero.
static identifier_entry *pool_allocator(identifier_table *)
{
  return &((pool_node *) calloc(1, sizeof(pool_node)))->cpp.entry;
}

// Undoes pool_allocator during the final walk, where each node is also the start of its own heap
// block.
static int free_pool_node(void *, identifier_entry *node, void *)
{
  free(node);
  return 1;
}

TEST(PreprocessorIdentifiers, SharedTableGivesTheSameNodes)
{
  identifier_table *table = identifier_table_create(8);
  // Set before the first lookup, so that even the earliest node has the larger size.
  table->alloc_node = pool_allocator;
  // Entered before the reader exists; the reader must find this very node and not make a second
  // one.
  identifier_entry *word = identifier_table_lookup(
      table, (const unsigned char *) "while", 5, insert_copy);
  preprocessor_reader *r = cpp_new_reader(lang_c89_extended);
  cpp_check_options(r);
  cpp_init_identifier_table(r, table);
  EXPECT_EQ((void *) cpp_identifier(r, "while", 5), (void *) word);
  // Asking about an unknown name must not enter it: the lookup that follows finds nothing.
  EXPECT_FALSE(cpp_macro_defined_p(r, "never_seen", 10));
  EXPECT_EQ(identifier_table_lookup(table, (const unsigned char *) "never_seen", 10, find_only),
            nullptr);
  cpp_destroy_reader(r);
  /* The table stays usable: the reader did not own it. */
  EXPECT_EQ(identifier_table_lookup(table, (const unsigned char *) "while", 5, find_only), word);
  // The nodes came from calloc, so they are freed while the table can still reach them, and the
  // table goes last.
  identifier_table_walk(table, free_pool_node, nullptr);
  identifier_table_destroy(table);
}

} // namespace
