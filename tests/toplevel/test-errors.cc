/* Tests of the internal-error path: the report and the request to report
   the problem, the bail-out after earlier errors, re-entry, fatal signals
   and the hook called before a report. */
#include "toplevel/toplevel.h"
#include "tree/tree.h"
#include "tests/test-helpers.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace {

// The text expected at the end of each full report. It is built from bug_report_address at call
// time, so the expectation follows that variable. The two bail-out tests leave it out, which is
// how they show that no report was asked for.
std::string request()
{
  return std::string("Please submit a full bug report,\n"
                     "with preprocessed source if appropriate.\n"
                     "See ") + bug_report_address + " for instructions.\n";
}

class InternalErrorTest : public testing::Test {
protected:
  // The only entry on the source location stack while a test runs. The global pointer to it is
  // valid only as long as the fixture object.
  source_location_entry main_file{"a.c", nullptr, 0, 0};
  tree_node f_name{}, f{};

  void SetUp() override
  {
    init_global_diagnostic_record();
    // The identifier carries its text with an explicit length, here 1 for "f". It is reached
    // through f.decl.name and supplies the `f' in the expected heading.
    f_name.code = IDENTIFIER_NODE;
    f_name.ident.entry.text = (const unsigned char *) "f";
    f_name.ident.entry.length = 1;
    f.code = FUNCTION_DECL;
    f.decl.name = &f_name;
    compiler_program_name = "yul1";
    source_location_top = &main_file;
    current_input_file = "a.c";
    current_input_line = 9;
    report_nodes = &tree_report_services;
    function_being_compiled = &f;
    // Null differs from function_being_compiled, so the first diagnostic is preceded by the "In
    // function `f':" heading. Tests that are not about the heading set the two equal before
    // starting the child.
    last_reported_function = nullptr;
    pedantic_errors_flag = 0;
    internal_error_hook = nullptr;
  }
  /* The stack must not keep this fixture's own entry. */
  void TearDown() override { source_location_top = nullptr; }
};

TEST_F(InternalErrorTest, ReportNamesPlaceAndAsksForABugReport)
{
  child_result r = run_in_child([] {
    // File, line and function are passed by hand, so the expected text does not depend on where
    // this call stands.
    abort_with_location("toplev", 2121, "pop_srcloc");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "a.c: In function `f':\n"
            "a.c:9: Internal compiler error in pop_srcloc, at toplev:2121\n" +
            request());
}

TEST_F(InternalErrorTest, FixedAborts)
{
  last_reported_function = function_being_compiled;
  struct { void (*abort_fn)(); const char *line; } cases[] = {
    {do_abort, "a.c:9: Internal compiler error in do_abort, at toplev:1611\n"},
    {botch, "a.c:9: Internal compiler error in botch, at toplev:1621\n"},
  };
  // An abort ends its process with status 1, so each row needs a child of its own.
  for (auto &c : cases) {
    child_result r = run_in_child(c.abort_fn);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.line + request());
  }
}

TEST_F(InternalErrorTest, AfterAnErrorOnlyBailsOut)
{
  child_result r = run_in_child([] {
    // With this flag set the pedantic diagnostic counts as an error, which is why the expected
    // line has no "warning: " in it. An earlier error is what turns the later abort into a
    // bail-out.
    pedantic_errors_flag = 1;
    pedantic_warning("ANSI forbids it");
    current_input_line = 12;
    abort_with_location("toplev", 10, "x");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "a.c: In function `f':\n"
            "a.c:9: ANSI forbids it\n"
            "a.c:12: confused by earlier errors, bailing out\n");
}

TEST_F(InternalErrorTest, AfterASorryOnlyBailsOut)
{
  child_result r = run_in_child([] {
    // A "sorry" is enough to cause the bail-out, just as an error is. It prints no function
    // heading, although last_reported_function is still null here.
    report_not_implemented("x");
    // Without an input file the bail-out has no place to name and starts with
    // compiler_program_name, "yul1", instead.
    current_input_file = nullptr;
    abort_with_location("toplev", 10, "x");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "a.c:9: sorry, not implemented: x\n"
            "yul1: confused by earlier errors, bailing out\n");
}

/* A decoder that starts a report of its own while one is formatted. */
int reentering_decoder(message_buffer *)
{
  // This runs while the outer warning is still being formatted, so it re-enters the reporter. The
  // text "inner" is missing from the expected output.
  report_warning("inner");
  return 1;
}

TEST_F(InternalErrorTest, ReenteredReportersEndWithTheirOwnMessage)
{
  last_reported_function = function_being_compiled;
  child_result r = run_in_child([] {
    global_diagnostic_record.buffer.format_decoder = reentering_decoder;
    // The decoder is reached at %Q, when "outer " has already been formatted. That part therefore
    // comes out first, followed by the re-entry message, which carries no file or line.
    report_warning("outer %Q");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "a.c:9: warning: outer \n"
            "Internal compiler error: Error reporting routines re-entered.\n" +
            request());
}

TEST_F(InternalErrorTest, FatalSignalsUseTheTablesMessages)
{
  last_reported_function = function_being_compiled;
  // The last row holds only where SIGBUS is 7, as on x86 Linux, because a signal outside the table
  // is shown by its number.
  struct { int host; const char *text; } cases[] = {
    {SIGSEGV, "Segmentation fault"},
    {SIGFPE, "Arithmetic exception"},
    {SIGILL, "Illegal instruction"},
    {SIGBUS, "Signal 7"},          /* not in the table: the host number */
  };
  for (auto &c : cases) {
    child_result r = run_in_child([&] { report_fatal_signal(c.host); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("a.c:9: internal error: ") + c.text + "\n" +
                     request()) << c.host;
  }
}

// Installed with signal(), so the number arrives through real signal delivery and not from a
// direct call as in the test above.
void fatal_signal_handler(int host_signal)
{
  report_fatal_signal(host_signal);
}

TEST_F(InternalErrorTest, RealSignalsReachTheirMessages)
{
  last_reported_function = function_being_compiled;
  struct { int host; const char *text; } cases[] = {
    {SIGSEGV, "Segmentation fault"},
    {SIGFPE, "Arithmetic exception"},
  };
  for (auto &c : cases) {
    child_result r = run_in_child([&] {
      signal(c.host, fatal_signal_handler);
      // raise() returns only after the handler has, and the handler ends the process first. Status
      // 1 thus means an ordinary exit, not death by the signal.
      raise(c.host);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("a.c:9: internal error: ") + c.text + "\n" +
                     request()) << c.host;
  }
}

/* Shows what it was given, ahead of the report. */
void record_hook(const char *format, va_list *args)
{
  char text[128];
  // The list is used up by this call, so its owner can't go on reading it. The test below expects
  // the same values to be printed again in the report, which therefore needs a list of its own.
  // Text beyond 127 characters is cut.
  vsnprintf(text, sizeof text, format, *args);
  fprintf(stderr, "[hook: %s] ", text);
}

TEST_F(InternalErrorTest, HookSeesTheMessageFirst)
{
  last_reported_function = function_being_compiled;
  set_internal_error_hook(record_hook);
  child_result r = run_in_child([] { report_internal_error("bad %s %d", "state", 3); });
  EXPECT_EQ(r.status, 1);
  // The hook writes no newline, so its text and the report share a line. This makes the order of
  // the two visible.
  EXPECT_EQ(r.err, "[hook: bad state 3] a.c:9: bad state 3\n" + request());
  // SetUp clears the hook only for tests of this fixture. Clearing it here covers the others in
  // the same process.
  set_internal_error_hook(nullptr);
}

TEST(TrimSourcePathTest, NamesStayAsGiven)
{
  // Only leading "../" steps are dropped: "../../toplev" becomes "toplev", while the inner
  // directories of "config/i386/i386" stay. An empty name gives an empty name.
  struct { const char *name, *trimmed; } cases[] = {
    {"toplev", "toplev"},
    {"config/i386/i386", "config/i386/i386"},
    {"../../toplev", "toplev"},
    {"diagnostic", "diagnostic"},
    {"", ""},
  };
  for (auto &c : cases)
    EXPECT_STREQ(trim_source_path(c.name), c.trimmed) << c.name;
}

}  // namespace
