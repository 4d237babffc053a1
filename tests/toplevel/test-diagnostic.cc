/* Tests of the compiler proper's diagnostics: prefixes, the include chain
   and function context lines, wrapping, the directives, counting, and the
   rule that errors end the compilation. */
#include "toplevel/toplevel.h"
#include "tree/tree.h"
#include "tests/test-helpers.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

/* Declarations and types described briefly, built as real tree nodes
   (one node per description, so identities hold within a test). */
struct fake_node {
  // Null for an unnamed declaration or type; as_tree then leaves the node's name null too.
  const char *name;
  // File, line and the next two flags are used for declarations only; as_tree ignores them for a
  // type.
  const char *file;
  int line;
  bool system_header;
  // The node gets a METHOD_TYPE as its type, which turns the context line into "In member
  // function".
  bool method;
  bool is_type;
  fake_node *stub;     /* a type's declaration */
};

/* Never destroyed, so the nodes stay reachable while a child exits. */
std::map<const fake_node *, tree> &built_trees = *new std::map<const fake_node *, tree>;
// Holds everything new_node made, including identifiers and method types, which built_trees does
// not list. Freeing goes by this list for that reason.
std::vector<tree> &owned_trees = *new std::vector<tree>;

// The memory is zeroed, so each flag and pointer a test does not set reads as 0 or null.
tree new_node(tree_code code)
{
  tree t = (tree) calloc(1, sizeof (tree_node));
  t->code = code;
  owned_trees.push_back(t);
  return t;
}

tree identifier(const char *text)
{
  tree id = new_node(IDENTIFIER_NODE);
  // The node keeps the caller's pointer and no copy, so the text must outlive the node; the tests
  // pass string literals.
  id->ident.entry.text = (const unsigned char *) text;
  id->ident.entry.length = (uint32_t) strlen(text);
  return id;
}

// Turns a description into its node, building it on the first call and finding it by the
// description's address afterwards. Null gives null, so a table of cases can hold an empty entry.
// A type's stub is built by recursion before the type itself is recorded, so stubs must not lead
// back to the type.
tree as_tree(fake_node *n)
{
  if (!n)
    return nullptr;
  auto found = built_trees.find(n);
  if (found != built_trees.end())
    return found->second;
  tree t;
  if (n->is_type) {
    t = new_node(RECORD_TYPE);
    t->typ.name = n->name ? identifier(n->name) : nullptr;
    t->chain = as_tree(n->stub);
  } else {
    t = new_node(FUNCTION_DECL);
    t->decl.name = n->name ? identifier(n->name) : nullptr;
    t->decl.filename = n->file;
    t->decl.linenum = n->line;
    t->decl.in_system_header_flag = n->system_header;
    if (n->method)
      t->type = new_node(METHOD_TYPE);
  }
  built_trees[n] = t;
  return t;
}

// The map has to be emptied along with the nodes. Its keys are often addresses of locals, and a
// local of a later test may get the same address and would then find a freed node.
void free_trees()
{
  for (tree t : owned_trees)
    free(t);
  owned_trees.clear();
  built_trees.clear();
}

class DiagnosticTest : public testing::Test {
protected:
  source_location_entry main_file{"a.c", nullptr, 0, 0};
  fake_node f{"f", "a.c", 2, false, false, false, nullptr};

  void SetUp() override
  {
    init_global_diagnostic_record();
    report_nodes = &tree_report_services;
    free_trees();
    compiler_program_name = "yul1";
    source_location_top = &main_file;
    current_input_file = "a.c";
    current_input_line = 7;
    // An include chain is considered when this tick differs from last_include_tick. They differ
    // here, but the stack holds only the main file, so no chain is printed.
    source_location_tick = 1;
    last_include_tick = 0;
    function_being_compiled = nullptr;
    // Equal to function_being_compiled, so a test that sets neither gets no context line before
    // its first report.
    last_reported_function = nullptr;
    warnings_are_errors_announced = 0;
    quiet_flag = dump_and_exit_flag = inhibit_warnings_flag = 0;
    warnings_are_errors_flag = pedantic_errors_flag = 0;
    warn_system_headers_flag = in_system_header_flag = 0;
    warn_deprecated_declarations_flag = 1;
  }
  /* The stack must not keep this fixture's own entry: a later start-up
     frees the entries it finds. */
  void TearDown() override
  {
    free_trees();
    source_location_top = nullptr;
  }

  message_buffer_state &counts() { return global_diagnostic_record.buffer.state; }
  void cutoff(int n) { set_message_line_cutoff(&global_diagnostic_record.buffer, n); }

  /* Standard error of CODE run in this process (for reports that return). */
  template <class F> std::string err_of(F code)
  {
    // The capture covers this call alone, so several reports in one test can be compared one by
    // one.
    testing::internal::CaptureStderr();
    code();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(DiagnosticTest, FirstWarningInFunctionNamesIt)
{
  // The current function now differs from the last reported one, which is what brings out the "In
  // function" line; the report then remembers it.
  function_being_compiled = as_tree(&f);
  EXPECT_EQ(err_of([] { report_warning("unused variable `%s'", "x"); }),
            "a.c: In function `f':\n"
            "a.c:7: warning: unused variable `x'\n");
  EXPECT_EQ(counts().warning_count, 1);
  EXPECT_EQ(counts().error_count, 0);
  /* The second one in the same function has no function line. */
  current_input_line = 8;
  // Same function as in the last report, so only the position has changed.
  EXPECT_EQ(err_of([] { report_warning("again"); }), "a.c:8: warning: again\n");
}

TEST_F(DiagnosticTest, ErrorEndsCompilation)
{
  function_being_compiled = as_tree(&f);
  // An error exits the process, so it has to happen in a child. The line changes to 9 in between
  // to tell the two positions apart.
  child_result r = run_in_child([] {
    report_warning("first");
    current_input_line = 9;
    report_error("parse error before `%s'", "}");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "a.c: In function `f':\n"
            "a.c:7: warning: first\n"
            "a.c:9: parse error before `}'\n"
            "compilation terminated.\n");
}

TEST_F(DiagnosticTest, EveryErrorReporterEnds)
{
  fake_node v{"v", "b.h", 4, false, false, false, nullptr};
  tree decl = as_tree(&v);
  // The reporters are plain function pointers, so the declaration is passed in as an argument and
  // not captured.
  struct { const char *what; void (*report)(tree); const char *err; } cases[] = {
    {"plain", [](tree) { report_plain_error("bad %d", 1); },
     "a.c: At top level:\na.c:7: bad 1\n"},
    {"at", [](tree) { error_at_file_and_line("z.c", 3, "bad"); },
     "a.c: At top level:\nz.c:3: bad\n"},
    {"decl", [](tree d) { error_about_decl(d, "`%s' redeclared"); },
     "a.c: At top level:\nb.h:4: `v' redeclared\n"},
  };
  last_reported_function = as_tree(&f);   /* so "At top level:" shows */
  for (auto &c : cases) {
    child_result r = run_in_child([&] { c.report(decl); });
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err, std::string(c.err) + "compilation terminated.\n") << c.what;
  }
}

TEST_F(DiagnosticTest, WerrorAnnouncesOnceAndEnds)
{
  warnings_are_errors_flag = 1;
  child_result r = run_in_child([] { report_warning("unused `%s'", "x"); });
  EXPECT_EQ(r.status, 1);
  // The announcement comes before the warning that caused it and names the program, not a source
  // position. The text still says "warning:" although the compilation ends.
  EXPECT_EQ(r.err,
            "yul1: warnings being treated as errors\n"
            "a.c:7: warning: unused `x'\n"
            "compilation terminated.\n");
}

TEST_F(DiagnosticTest, PedanticReportsNeverEnd)
{
  EXPECT_EQ(err_of([] { pedantic_warning("ANSI forbids %s", "it"); }),
            "a.c:7: warning: ANSI forbids it\n");
  EXPECT_EQ(counts().warning_count, 1);

  pedantic_errors_flag = 1;
  // With pedantic errors on, the word "warning:" is gone and the error count rises, but the call
  // returns, unlike report_error.
  EXPECT_EQ(err_of([] { pedantic_warning_at_file_and_line("c.c", 2, "ANSI"); }),
            "c.c:2: ANSI\n");
  EXPECT_EQ(counts().error_count, 1);

  /* Under -Werror a pedantic warning counts as an error and goes on. */
  pedantic_errors_flag = 0;
  warnings_are_errors_flag = 1;
  EXPECT_EQ(err_of([] { pedantic_warning("ANSI"); }),
            "yul1: warnings being treated as errors\na.c:7: warning: ANSI\n");
  // One from the pedantic error above and one from the warning under -Werror.
  EXPECT_EQ(counts().error_count, 2);
}

TEST_F(DiagnosticTest, PedanticForDeclInSystemHeaderIsSilent)
{
  fake_node sys{"s", "/usr/include/x.h", 1, true, false, false, nullptr};
  fake_node user{"u", "a.c", 3, false, false, false, nullptr};
  // What counts is the flag on the declaration, not whether the current input is a system header,
  // which is 0 here. The silent report leaves the count alone as well.
  EXPECT_EQ(err_of([&] { pedantic_warning_for_decl(as_tree(&sys), "`%s' odd"); }), "");
  EXPECT_EQ(err_of([&] { pedantic_warning_for_decl(as_tree(&user), "`%s' odd"); }),
            "a.c:3: warning: `u' odd\n");
  EXPECT_EQ(counts().warning_count, 1);
}

TEST_F(DiagnosticTest, HiddenWarningsAreNotCounted)
{
  inhibit_warnings_flag = 1;
  EXPECT_EQ(err_of([] { report_warning("hidden"); }), "");
  inhibit_warnings_flag = 0;
  // The second way to hide a warning: the current input is a system header. It works only while
  // warn_system_headers_flag is 0.
  in_system_header_flag = 1;
  EXPECT_EQ(err_of([] { report_warning("hidden"); }), "");
  EXPECT_EQ(counts().warning_count, 0);
  warn_system_headers_flag = 1;
  EXPECT_EQ(err_of([] { report_warning("shown"); }), "a.c:7: warning: shown\n");
  /* Errors are never hidden. */
  inhibit_warnings_flag = 1;
  child_result r = run_in_child([] { report_error("shown"); });
  EXPECT_EQ(r.err, "a.c:7: shown\ncompilation terminated.\n");
}

TEST_F(DiagnosticTest, HiddenWarningUnderWerrorGoesOn)
{
  warnings_are_errors_flag = 1;
  inhibit_warnings_flag = 1;
  // Run in a child because a warning under -Werror normally exits. A hidden one must neither exit
  // nor print the announcement, so the status is 0 and the text is empty.
  child_result r = run_in_child([] { report_warning("hidden"); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST_F(DiagnosticTest, IncludeChainOncePerStackChange)
{
  // The stack is linked from the innermost file outwards: d.h to c.h to b.c. The line in an outer
  // entry is where the next inner file was included. The line of the top entry is not used, since
  // the current line is 9.
  source_location_entry b{"b.c", nullptr, 2, 0};
  source_location_entry c{"c.h", &b, 4, 0};
  source_location_entry h{"d.h", &c, 0, 0};
  source_location_top = &h;
  current_input_file = "d.h";
  current_input_line = 9;
  source_location_tick = 5;
  EXPECT_EQ(err_of([] { report_warning("one"); }),
            "In file included from c.h:4,\n"
            "                 from b.c:2:\n"
            "d.h:9: warning: one\n");
  // The tick has not moved since the last report, so the chain is not repeated.
  EXPECT_EQ(err_of([] { report_warning("two"); }), "d.h:9: warning: two\n");
  // Any new tick value counts as a change of the stack, even though the entries are the same as
  // before.
  source_location_tick = 7;
  EXPECT_EQ(err_of([] { report_warning("three"); }),
            "In file included from c.h:4,\n"
            "                 from b.c:2:\n"
            "d.h:9: warning: three\n");
  /* The main file alone has no chain. */
  source_location_top = &b;
  source_location_tick = 9;
  current_input_file = "b.c";
  EXPECT_EQ(err_of([] { report_warning("four"); }), "b.c:9: warning: four\n");
}

TEST_F(DiagnosticTest, IncludeChainThenFunctionLine)
{
  source_location_entry c{"c.c", nullptr, 3, 0};
  source_location_entry h{"h.h", &c, 0, 0};
  source_location_top = &h;
  current_input_file = "h.h";
  source_location_tick = 2;
  function_being_compiled = as_tree(&f);
  // The chain comes first, then the function line, then the report. The only entry of the chain
  // ends in a colon, where a longer one puts a comma after all but the last.
  EXPECT_EQ(err_of([] { report_warning("w"); }),
            "In file included from c.c:3:\n"
            "h.h: In function `f':\n"
            "h.h:7: warning: w\n");
}

TEST_F(DiagnosticTest, FunctionContextLines)
{
  fake_node m{"m", "a.c", 1, false, true, false, nullptr};
  function_being_compiled = as_tree(&m);
  EXPECT_EQ(err_of([] { report_warning("w"); }),
            "a.c: In member function `m':\na.c:7: warning: w\n");
  // The last report named a function, so going back to none counts as a change and gives "At top
  // level:".
  function_being_compiled = nullptr;
  EXPECT_EQ(err_of([] { report_warning("w"); }),
            "a.c: At top level:\na.c:7: warning: w\n");
  /* The name goes through the front end's printer. */
  const char *(*saved)(tree, int) = decl_name_printer_hook;
  decl_name_printer_hook = [](tree, int) { return "int f(void)"; };
  function_being_compiled = as_tree(&f);
  EXPECT_EQ(err_of([] { report_warning("w"); }),
            "a.c: In function `int f(void)':\na.c:7: warning: w\n");
  decl_name_printer_hook = saved;
}

TEST_F(DiagnosticTest, ProgressLineIsEndedByTheNextReport)
{
  fake_node main_fn{"main", "a.c", 1, false, false, false, nullptr};
  function_being_compiled = as_tree(&main_fn);
  EXPECT_EQ(err_of([&] {
              // The progress text is " main" without a line end. The report supplies the newline
              // first, and since the name is already on the screen, no "In function" line follows.
              print_function_progress(as_tree(&main_fn));
              report_warning("w");
            }),
            " main\na.c:7: warning: w\n");
  /* Under -quiet nothing is printed and the function is still named. */
  quiet_flag = 1;
  fake_node g{"g", "a.c", 1, false, false, false, nullptr};
  // A different function than before, so that the context line is due again.
  function_being_compiled = as_tree(&g);
  EXPECT_EQ(err_of([&] {
              print_function_progress(as_tree(&g));
              report_warning("w");
            }),
            "a.c: In function `g':\na.c:7: warning: w\n");
  /* Under -dx the plain name and a blank. */
  quiet_flag = 0;
  dump_and_exit_flag = 1;
  EXPECT_EQ(err_of([&] { print_function_progress(as_tree(&g)); }), "g ");
}

TEST_F(DiagnosticTest, PrefixWithoutFile)
{
  current_input_file = nullptr;
  source_location_top = nullptr;
  // Without a file there is no position to show, and the program name takes its place.
  EXPECT_EQ(err_of([] { report_warning("w"); }), "yul1: warning: w\n");
  child_result r = run_in_child([] { report_error("unrecognized option `%s'", "-q"); });
  EXPECT_EQ(r.err, "yul1: unrecognized option `-q'\ncompilation terminated.\n");
}

TEST_F(DiagnosticTest, Directives)
{
  // Each row's run makes one report, and its returned string is ignored. 15 in octal is 17, and
  // 255 in hex is ff. The long values do not fit in 32 bits, so a directive that dropped its "l"
  // would show. A null string prints as nothing, and "%.*s" with 5 for "ab" stops at the end of
  // the string.
  struct { const char *want; std::string (*run)(); } cases[] = {
    {"a.c:7: warning: 42 -7 42 17 ff 255\n",
     [] { report_warning("%d %i %u %o %x %lu", 42, -7, 42u, 15u, 255u, 255ul); return std::string(); }},
    {"a.c:7: warning: -9000000000 12345678901 ffffffffff\n",
     [] { report_warning("%ld %lu %lx", -9000000000l, 12345678901ul, 0xffffffffffl); return std::string(); }},
    {"a.c:7: warning: 100% `q' []\n",
     [] { report_warning("100%% `%c' [%s]", 'q', (const char *) nullptr); return std::string(); }},
    {"a.c:7: warning: abc|ab\n",
     [] { report_warning("%.*s|%.*s", 3, "abcdef", 5, "ab"); return std::string(); }},
  };
  for (auto &c : cases)
    EXPECT_EQ(err_of(c.run), c.want);
}

TEST_F(DiagnosticTest, DirectiveCharacterOpensWithPrefix)
{
  // The format begins with a directive, so no plain text comes first that could bring the prefix
  // out.
  EXPECT_EQ(err_of([] { report_warning("%c is odd", 'x'); }),
            "a.c:7: warning: x is odd\n");
  EXPECT_EQ(err_of([] { report_warning("%%d is odd"); }),
            "a.c:7: warning: %d is odd\n");
}

TEST_F(DiagnosticTest, BadDirectivesAreInternalErrors)
{
  // A precision is accepted only as "%.*s": a number in the format or another letter after ".*" is
  // refused. "%q" is unknown because no format decoder is installed.
  const char *cases[] = {"%.3s", "%.*d", "%q"};
  for (const char *format : cases) {
    child_result r = run_in_child([&] { report_warning(format, 3, "abc"); });
    EXPECT_EQ(r.status, 1) << format;
    // The fault is found in the middle of a report, so the internal error is a second report
    // inside the first, and that is what the message says.
    EXPECT_NE(r.err.find("Internal compiler error: Error reporting routines re-entered.\n"),
              std::string::npos) << format << r.err;
  }
}

// A format decoder is asked about a letter the formatter does not know, with format_cursor
// standing on that letter. It returns 0 to refuse, which makes the directive an internal error, or
// nonzero once it has written its text.
int decode_q(message_buffer *buffer)
{
  if (*buffer->state.format_cursor != 'Q')
    return 0;
  // The state holds a pointer to the argument list, so taking an argument here also moves the
  // caller on: the "%d" that follows gets 5.
  buffer_append_string(buffer, va_arg(*buffer->state.args, const char *));
  buffer_append_string(buffer, "!");
  return 1;
}

TEST_F(DiagnosticTest, FormatDecoderTakesUnknownLetters)
{
  global_diagnostic_record.buffer.format_decoder = decode_q;
  EXPECT_EQ(err_of([] { report_warning("[%Q] %d", "qq", 5); }),
            "a.c:7: warning: [qq!] 5\n");
  // decode_q refuses Z, so the child ends with status 1 as it would without a decoder.
  child_result r = run_in_child([] { report_warning("%Z"); });
  EXPECT_EQ(r.status, 1);
}

TEST_F(DiagnosticTest, DeclReports)
{
  fake_node v{"v", "b.h", 4, false, false, false, nullptr};
  fake_node anon{nullptr, "b.h", 5, false, false, false, nullptr};
  // The declaration supplies the first "%s" and the arguments start after it. Text before the name
  // is copied as it stands, so "%%" there stays two characters.
  EXPECT_EQ(err_of([&] { warning_about_decl(as_tree(&v), "100%% sure `%s' is %s", "odd"); }),
            "b.h:4: warning: 100%% sure `v' is odd\n");
  // A declaration without a name is shown as ((anonymous)), at its own file and line.
  EXPECT_EQ(err_of([&] { warning_about_decl(as_tree(&anon), "`%s' unused"); }),
            "b.h:5: warning: `((anonymous))' unused\n");
  // The name must be the first directive. Here "%d" comes before it, and the report ends as an
  // internal error.
  child_result r = run_in_child([&] { warning_about_decl(as_tree(&v), "%d `%s'", 1); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("re-entered"), std::string::npos) << r.err;
}

TEST_F(DiagnosticTest, SorryIsCountedAndGoesOn)
{
  source_location_entry c{"c.c", nullptr, 3, 0};
  source_location_entry h{"h.h", &c, 0, 0};
  source_location_top = &h;
  source_location_tick = 4;
  function_being_compiled = as_tree(&f);
  // Two files on the stack, a new tick and a current function are all set, yet neither a chain nor
  // a function line comes out: a sorry prints its position and text only.
  EXPECT_EQ(err_of([] { report_not_implemented("%d-bit mode not compiled in", 32); }),
            "a.c:7: sorry, not implemented: 32-bit mode not compiled in\n");
  EXPECT_EQ(counts().sorry_count, 1);
  EXPECT_EQ(counts().error_count, 0);
  /* -w hides warnings, not sorries. */
  inhibit_warnings_flag = 1;
  EXPECT_NE(err_of([] { report_not_implemented("x"); }), "");
  EXPECT_EQ(counts().sorry_count, 2);
}

TEST_F(DiagnosticTest, FatalSystemError)
{
  child_result r = run_in_child([] {
    // errno is set right before the call, within the child, so that nothing in between can change
    // it.
    errno = ENOENT;
    fatal_system_error("can't open %s for writing", "out.s");
  });
  EXPECT_EQ(r.status, 1);
  // The system's text for the error goes between the program name and the message. There is no
  // source position and no "compilation terminated." line.
  EXPECT_EQ(r.err, std::string("yul1: ") + error_text(ENOENT) +
                   ": can't open out.s for writing\n");
  EXPECT_EQ(counts().error_count, 0);
}

TEST_F(DiagnosticTest, PlainMessageHasNoPrefixOrNewline)
{
  cutoff(10);
  EXPECT_EQ(err_of([] { print_plain_message("%s: a long line that is not wrapped", "p"); }),
            "p: a long line that is not wrapped");
  // The message is longer than 10 columns and came out whole, so wrapping was off for it; the
  // caller's cutoff must be back afterwards.
  EXPECT_EQ(global_diagnostic_record.buffer.state.line_cutoff, 10);
}

TEST_F(DiagnosticTest, NoWrappingWithoutCutoff)
{
  std::string words;
  for (int i = 0; i < 40; i++)
    words += "word ";
  words += "end";
  // A cutoff of 0 means no limit, so about 200 columns stay on one line.
  cutoff(0);
  EXPECT_EQ(err_of([&] { report_warning("%s", words.c_str()); }),
            "a.c:7: warning: " + words + "\n");
}

TEST_F(DiagnosticTest, WrappingBreaksAtSpaces)
{
  cutoff(30);
  // The prefix takes 16 columns and "one two three " takes 14, which fills the 30 exactly, so
  // "four" starts a new line. Continuation lines open with three blanks in place of the prefix.
  EXPECT_EQ(err_of([] { report_warning("one two three four five six"); }),
            "a.c:7: warning: one two three \n"
            "   four five six\n");
  /* Strings of %s are wrapped the same way. */
  EXPECT_EQ(err_of([] { report_warning("one %s", "two three four five six"); }),
            "a.c:7: warning: one two three \n"
            "   four five six\n");
}

TEST_F(DiagnosticTest, LongWordStandsWholeOnItsOwnLine)
{
  cutoff(20);
  // The long word has 25 letters and cannot fit in 20 columns anywhere. It is moved to a line of
  // its own and not cut, and "end" has to go below it.
  EXPECT_EQ(err_of([] { report_warning("short averyveryveryverylongword end"); }),
            "a.c:7: warning: short\n"
            "   averyveryveryverylongword\n"
            "   end\n");
}

TEST_F(DiagnosticTest, EveryLinePrefixWidensNarrowCutoff)
{
  message_buffer *b = &global_diagnostic_record.buffer;
  b->state.prefixing_rule = prefix_every_line;
  cutoff(40);
  /* 40 - 16 < 32: the width used is 72. */
  EXPECT_EQ(err_of([] {
              // Eleven words with their blanks take 55 columns, and 16 + 55 = 71 still fits in 72.
              // Adding "llll" would make 75, so it goes to the next line, which repeats the whole
              // prefix.
              report_warning("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll");
            }),
            "a.c:7: warning: aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk \n"
            "a.c:7: warning: llll\n");
}

TEST_F(DiagnosticTest, DeprecatedReferences)
{
  fake_node d{"old", "o.h", 3, false, false, false, nullptr};
  fake_node td{"T", "t.h", 8, false, false, false, nullptr};
  // A type gives the name, while the place "declared at" comes from its stub. The four types here
  // cover each combination of name and stub.
  fake_node named_with_decl{"T", nullptr, 0, false, false, true, &td};
  fake_node named{"T", nullptr, 0, false, false, true, nullptr};
  fake_node unnamed_with_decl{nullptr, nullptr, 0, false, false, true, &td};
  fake_node unnamed{nullptr, nullptr, 0, false, false, true, nullptr};
  struct { fake_node *node; const char *want; } cases[] = {
    {&d, "a.c:7: warning: `old' is deprecated (declared at o.h:3)\n"},
    {&named_with_decl, "a.c:7: warning: `T' is deprecated (declared at t.h:8)\n"},
    {&named, "a.c:7: warning: `T' is deprecated\n"},
    {&unnamed_with_decl, "a.c:7: warning: type is deprecated (declared at t.h:8)\n"},
    {&unnamed, "a.c:7: warning: type is deprecated\n"},
    {nullptr, ""},
  };
  // The last row is a null node, which must be passed over without output.
  for (auto &c : cases)
    EXPECT_EQ(err_of([&] { warn_deprecated_reference(as_tree(c.node)); }), c.want);
  /* A type named through its type_decl. */
  tree type = new_node(RECORD_TYPE);
  // A type's name can be a declaration instead of an identifier, and then the text is one step
  // further, in the declaration's own name. This type has no stub, so no place is printed.
  type->typ.name = new_node(TYPE_DECL);
  type->typ.name->decl.name = identifier("S");
  EXPECT_EQ(err_of([&] { warn_deprecated_reference(type); }),
            "a.c:7: warning: `S' is deprecated\n");
  warn_deprecated_declarations_flag = 0;
  EXPECT_EQ(err_of([&] { warn_deprecated_reference(as_tree(&d)); }), "");
}

TEST_F(DiagnosticTest, CustomRecordThroughTheCentralRoutine)
{
  // Stands for a reporter that builds its own record. The record is given the address of the
  // argument list, so va_end has to wait until the record has been emitted.
  auto report = [](const char *format, ...) {
    va_list args;
    va_start(args, format);
    diagnostic_record r;
    // The final 0 makes this an error and not a warning: the text has no "warning:" and the error
    // count rises. Unlike report_error, the central routine returns.
    init_diagnostic_record(&r, format, &args, "x.c", 12, 0);
    emit_diagnostic_record(&r);
    va_end(args);
  };
  EXPECT_EQ(err_of([&] { report("insn %d:", 4); }), "x.c:12: insn 4:\n");
  EXPECT_EQ(counts().error_count, 1);
  // The count is back at 0 after a finished report; otherwise the next one would be taken for a
  // report inside a report.
  EXPECT_EQ(diagnostic_reentry_count, 0);
}

// A plain TEST without the fixture, whose SetUp would already have set up the record.
TEST(DiagnosticStartTest, ReportsBeforeSetUpWork)
{
  child_result r = run_in_child([] {
    // An all-zero record is the state of a global before any set-up has run. The report has to set
    // it up by itself, and the child keeps the wiped record away from the other tests.
    memset(&global_diagnostic_record, 0, sizeof global_diagnostic_record);
    current_input_file = "early.c";
    current_input_line = 1;
    source_location_top = nullptr;
    report_warning("early");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "early.c:1: warning: early\n");
}

}  // namespace
