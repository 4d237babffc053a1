/* Tests of the spec interpreter and its conditionals: each case expands
   a spec text against a set of recorded switches and an input name and
   compares the argument words it builds. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

/* The driver state that expansion needs, made once per process. */
void set_up_driver_once()
{
  static bool done;
  if (done)
    return;
  done = true;
  driver_program_name = "zorb";
  argument_buffer.capacity = 10;
  argument_buffer.words = (const char **) malloc_or_exit(10 * sizeof(char *));
  if (!driver_obstack.chunk)
    obstack_init_default(&driver_obstack);
  if (!multilib_obstack.chunk)
    obstack_init_default(&multilib_obstack);
  if (!collect_obstack.chunk)
    obstack_init_default(&collect_obstack);
  build_multilib_strings();
  compiler_version_text = "3.2.3";
  init_builtin_specs();
  if (!compiler_table)
    copy_builtin_compiler_table();
  input_file_count = 1;
  output_names = (const char **) calloc_or_exit(2, sizeof(char *));
}

/* Records switches from words such as "O2" or "o x.o" (text, then one
   argument after a blank). */
void free_switches()
{
  // Frees what set_switches allocated, which is at most one argument per switch. The null test
  // covers the first call, and the reset below allows a second call in a row.
  for (int i = 0; command_switches && i < switch_count; i++) {
    free((void *) command_switches[i].text);
    if (command_switches[i].arguments) {
      free((void *) command_switches[i].arguments[0]);
      free(command_switches[i].arguments);
    }
  }
  free(command_switches);
  command_switches = nullptr;
  switch_count = 0;
}

// Replaces the recorded switches. The new array is zeroed, so live_condition and validated start
// clear, with a spare zeroed entry at the end. A word splits at its first blank: "o x.o" gives
// text "o" and argument "x.o", while "I " gives an empty argument, which is not the same as none.
void set_switches(const std::vector<std::string> &words)
{
  free_switches();
  command_switches = (command_switch *) calloc_or_exit(words.size() + 1,
                                                       sizeof(command_switch));
  switch_count = 0;
  for (const std::string &w : words) {
    command_switch *s = &command_switches[switch_count++];
    size_t blank = w.find(' ');
    s->text = strdup_or_exit(w.substr(0, blank).c_str());
    if (blank != std::string::npos) {
      s->arguments = (const char **) calloc_or_exit(2, sizeof(char *));
      s->arguments[0] = strdup_or_exit(w.substr(blank + 1).c_str());
    }
  }
}

std::vector<std::string> words_of_buffer()
{
  std::vector<std::string> words;
  // A null in the buffer marks a pipe and is shown as "|", since a string cannot be built from a
  // null pointer.
  for (int i = 0; i < argument_buffer.count; i++)
    words.push_back(argument_buffer.words[i] ? argument_buffer.words[i] : "|");
  return words;
}

struct expansion {
  std::vector<std::string> words;
  int result;
  std::string errors;
};

// Expands SPEC with switches, input and options set afresh, and copies the words out of the shared
// buffer so that they outlive the next expansion.
expansion expand(const char *spec, const std::vector<std::string> &switches,
                 const char *input = "dir/foo.c")
{
  set_up_driver_once();
  set_switches(switches);
  set_current_input(input);
  // Otherwise a library recorded by an earlier expansion would still be known, and "a %x{-lfoo} b"
  // in the table could end too early.
  linker_pass_options.count = 0;
  save_temps_requested = 0;
  testing::internal::CaptureStderr();
  int result = expand_spec(spec);
  std::string errors = testing::internal::GetCapturedStderr();
  return {words_of_buffer(), result, errors};
}

using W = std::vector<std::string>;

struct spec_case {
  const char *what;
  const char *spec;
  W switches;
  const char *input;
  W expected;
};

// In "%{O*:%{!O0:-D__OPTIMIZE__}}" the inner test fails while -O0 is live, so the last -O decides.
// In the %{MD:...} rows "-o x.o" makes %* "x.o" and %.d swaps its suffix to give "x.d"; without
// -o, %b.d turns "dir/a.c" into "a.d". An elided switch is neither written nor matched exactly,
// but still satisfies a one-letter prefix test.
const spec_case spec_cases[] = {
    {"input names", "%b %B %i", {}, "dir/foo.c", {"foo", "foo.c", "dir/foo.c"}},
    {"a leading dot is no suffix", "%b", {}, ".profile", {".profile"}},
    {"the suffix is the last one", "%b", {}, "a.b.c", {"a.b"}},
    {"backslash quotes a blank", "a\\ b c", {}, "x.c", {"a b", "c"}},
    {"%% joins without starting a word", "a%%b %% x", {}, "x.c", {"a%b", "%x"}},
    {"%O", "x%O", {}, "x.c", {"x.o"}},
    {"version numbers", "%v1.%v2.%v3", {}, "x.c", {"3.2.3"}},
    {"named spec", "%(cpp_cpu_default) %(no_such_spec)", {}, "x.c",
     {"-D__tune_i386__"}},
    {"bar flag writes a dash with -pipe", "%{|!pipe:%g.s}", {"pipe"}, "x.c", {"-"}},
    {"ordered groups keep command-line order", "%{D*&U*&A*}",
     {"DA", "UB", "DC", "AX"}, "x.c", {"-DA", "-UB", "-DC", "-AX"}},
    {"-O0 then -O2: -O0 is not live", "%{O*:%{!O0:-D__OPTIMIZE__}}",
     {"O0", "O2"}, "x.c", {"-D__OPTIMIZE__"}},
    {"-O2 then -O0: -O0 is live", "%{O*:%{!O0:-D__OPTIMIZE__}}",
     {"O2", "O0"}, "x.c", {}},
    {"one-letter prefixes ignore liveness", "%{f*}", {"fno-foo", "ffoo"}, "x.c",
     {"-fno-foo", "-ffoo"}},
    {"an overridden switch fails an exact test", "%{fno-foo:yes}",
     {"fno-foo", "ffoo"}, "x.c", {}},
    {"a switch not overridden passes", "%{ffoo:yes}", {"fno-foo", "ffoo"}, "x.c",
     {"yes"}},
    {"substitution suffix", "%{MD:-MD %{!o:%b.d}%{o*:%.d%*}}",
     {"MD", "o x.o"}, "a.c", {"-MD", "x.d"}},
    {"dependency name from the input", "%{MD:-MD %{!o:%b.d}%{o*:%.d%*}}",
     {"MD"}, "dir/a.c", {"-MD", "a.d"}},
    {"elided switch is not written", "%{<Wfoo} %{W*}", {"Wfoo", "Wbar"}, "x.c",
     {"-Wbar"}},
    {"elided switch fails an exact test", "%{<Wfoo} %{Wfoo:yes}", {"Wfoo"},
     "x.c", {}},
    {"elided switch still counts for a one-letter prefix", "%{<Wfoo} %{W*:yes}",
     {"Wfoo"}, "x.c", {"yes"}},
    {"suffix test", "%{.c:C}%{!.c:N}", {}, "a.c", {"C"}},
    {"negated suffix test", "%{.c:C}%{!.c:N}", {}, "a.cc", {"N"}},
    {"no suffix", "%{.c:C}%{!.c:N}", {}, "a", {"N"}},
    {"alternatives expand the body once", "%{a|b:X}", {"a", "b"}, "x.c", {"X"}},
    {"a switch with its argument", "%{o*}", {"o out.s"}, "x.c", {"-o", "out.s"}},
    {"an empty argument stays a word", "%{I*} %{o*} x", {"I ", "o "}, "x.c",
     {"-I", "", "-o", "", "x"}},
    {"an empty %* writes no word", "%{o*:-MQ %*}", {"o x.o"}, "x.c",
     {"-MQ", "x.o"}},
    {"'^' joins the argument", "%{^o*}", {"o out.s"}, "x.c", {"-oout.s"}},
    {"-S without -o", "%{S:%W{o*}%{!o*:-o %b.s}}", {"S"}, "dir/foo.c",
     {"-o", "foo.s"}},
    {"-S with -o", "%{S:%W{o*}%{!o*:-o %b.s}}", {"S", "o out.s"}, "foo.c",
     {"-o", "out.s"}},
    {"a known linker option ends the level", "%x{-lfoo} a %x{-lfoo} b", {}, "x.c",
     {"a"}},
    {"%{!...} of an absent switch with no body writes nothing", "%{!foo}", {},
     "x.c", {}},
    {"a final bar word is dropped", "a |", {}, "x.c", {"a"}},
    {"a word pending at the end belongs to the command", "a b", {}, "x.c",
     {"a", "b"}},
};

/* Names the case in test listings by what it checks. */
void PrintTo(const spec_case &c, std::ostream *os)
{
  *os << c.what;
}

class SpecCaseTest : public testing::TestWithParam<spec_case> {};

// Every row must also be silent, so the unknown %(no_such_spec) has to expand to nothing without a
// message.
TEST_P(SpecCaseTest, BuildsTheWords)
{
  const spec_case &c = GetParam();
  expansion e = expand(c.spec, c.switches, c.input);
  EXPECT_EQ(e.result, 0) << c.what;
  EXPECT_EQ(e.words, c.expected) << c.what;
  EXPECT_EQ(e.errors, "") << c.what;
}

// Makes one test per row, so a failing row does not stop the others.
INSTANTIATE_TEST_SUITE_P(Table, SpecCaseTest, testing::ValuesIn(spec_cases));

TEST(SpecInterp, TemporaryNamesBySuffixAndUniqueness)
{
  expansion e = expand("%g.s %g.s %u.s %u.s %U.s %g.i", {});
  ASSERT_EQ(e.words.size(), 6u);
  EXPECT_EQ(e.words[0], e.words[1]);          /* %g reuses its name */
  EXPECT_NE(e.words[2], e.words[3]);          /* %u always makes one */
  EXPECT_EQ(e.words[3], e.words[4]);          /* %U takes the last %u */
  EXPECT_NE(e.words[0], e.words[2]);          /* %g and %u differ */
  EXPECT_NE(e.words[0], e.words[5]);          /* and so do suffixes */
  for (const std::string &w : e.words)
    EXPECT_EQ(access(w.c_str(), F_OK), 0) << "made exclusively: " << w;
  // The words are copies, so the names can still be tested after the driver has deleted the files.
  delete_temp_files();
  for (const std::string &w : e.words)
    EXPECT_NE(access(w.c_str(), F_OK), 0) << "deleted at the end: " << w;
}

TEST(SpecInterp, BarFlagWithoutPipeWritesATemporaryName)
{
  // With no -pipe switch the body is expanded, and %g.s makes a real file that has to be deleted.
  expansion e = expand("%{|!pipe:%g.s}", {});
  ASSERT_EQ(e.words.size(), 1u);
  EXPECT_NE(e.words[0], "-");
  delete_temp_files();
}

// The queue is emptied first so that its head can only come from this expansion. %W{o*} puts the
// argument of -o on the failure list, where it survives delete_temp_files. In the second spec %w
// marks the word being built as the output, so "foo.s" lands in output_names[0].
TEST(SpecInterp, OutputFlagSetsTheOutputNameAndTheFailureList)
{
  clear_failure_queue();
  expansion e = expand("%{S:%W{o*}}", {"S", "o out.s"});
  delete_temp_files();
  ASSERT_EQ(failure_delete_list != nullptr, true);
  EXPECT_STREQ(failure_delete_list->name, "out.s");
  e = expand("-o %w%b.s", {}, "foo.c");
  EXPECT_STREQ(output_names[0], "foo.s");
  clear_failure_queue();
}

// No E switch is set, so the body is taken: %e makes the rest of it the message, and expand_spec
// returns -1.
TEST(SpecInterp, ErrorEscapeFailsTheExpansion)
{
  expansion e = expand("a %{!E:%eno luck here} b", {});
  EXPECT_EQ(e.result, -1);
  EXPECT_EQ(e.errors, "zorb: no luck here\n");
}

// %n prints up to the newline, without the program name that %e puts in front, and the expansion
// then continues with a result of 0.
TEST(SpecInterp, NoticeEscapeGoesOn)
{
  expansion e = expand("%nsay this\nafter", {});
  EXPECT_EQ(e.result, 0);
  EXPECT_EQ(e.errors, "say this\n");
  EXPECT_EQ(e.words, W({"after"}));
}

TEST(SpecInterp, UnknownEscapeIsReportedAndSkipped)
{
  // Only the escape is dropped; the word around it is not split, so "a" and "b" join.
  expansion e = expand("a%qb", {});
  EXPECT_EQ(e.errors, "zorb: spec failure: unrecognized spec option 'q'\n");
  EXPECT_EQ(e.words, W({"ab"}));
}

// The pattern in %{a:...} has no star, so nothing was matched that %* could stand for.
TEST(SpecInterp, StarWithoutPatternIsReported)
{
  expansion e = expand("%{a:%*}", {"a"});
  EXPECT_EQ(e.errors,
            "zorb: spec failure: '%*' has not been initialized by pattern match\n");
}

// Two underscores go on each side of the name after -D: __tune_i386__ becomes ____tune_i386____.
TEST(SpecInterp, ObsoleteBracketWarnsAndDecorates)
{
  expansion e = expand("%[cpp_cpu_default]", {});
  EXPECT_EQ(e.errors, "zorb: warning: use of obsolete %[ operator in specs\n");
  EXPECT_EQ(e.words, W({"-D____tune_i386____"}));
}

// %p gives only -D words. %P has the reserved spellings, __WINNT and __WINNT__ but not plain
// WINNT, keeps _WIN32 as it is, and also passes an -A assertion.
TEST(SpecInterp, PredefinesReducedAndReserved)
{
  expansion e = expand("%p", {});
  EXPECT_EQ(e.words.front(), "-D_WIN32");
  for (const std::string &w : e.words) {
    EXPECT_EQ(w.compare(0, 2, "-D"), 0) << w;
  }
  e = expand("%P", {});
  auto has = [&](const char *w) {
    return std::find(e.words.begin(), e.words.end(), w) != e.words.end();
  };
  EXPECT_TRUE(has("-D__WINNT__"));
  EXPECT_TRUE(has("-D__WINNT"));
  EXPECT_TRUE(has("-D_WIN32"));
  EXPECT_TRUE(has("-D_X86_=1"));
  EXPECT_TRUE(has("-Asystem=winnt"));
  EXPECT_FALSE(has("-DWINNT"));
  EXPECT_FALSE(has("_D_stdcall=__attribute__((__stdcall__))"));
}

TEST(SpecInterp, MismatchedBracesAreFatal)
{
  set_up_driver_once();
  set_switches({"a"});
  // Calls expand_spec directly, since expand would start a second capture of stderr inside the one
  // EXPECT_EXIT makes.
  EXPECT_EXIT(expand_spec("%{a:x"), testing::ExitedWithCode(1),
              "zorb: mismatched braces in specs");
}

TEST(SpecInterp, PercentAtTheEndIsFatal)
{
  set_up_driver_once();
  EXPECT_EXIT(expand_spec("a %"), testing::ExitedWithCode(1),
              "invalid specification!  Bug in cc");
}

// The arguments are the index of a switch and the length of the prefix it is matched by, -1 for
// none. At index 0, -O2 is overridden by -Os at index 5; the verdict is stored in live_condition
// and the switch counts as validated. With a length of 1 the same switch is live, whatever was
// stored.
TEST(SwitchIsLive, OverridingRules)
{
  set_up_driver_once();
  set_switches({"O2", "Wno-x", "Wx", "mfoo", "mno-foo", "Os", "fbar"});
  EXPECT_EQ(switch_is_live(0, -1), 0);      /* a later -O */
  EXPECT_EQ(command_switches[0].live_condition, switch_not_live);
  EXPECT_EQ(command_switches[0].validated, 1);
  EXPECT_EQ(switch_is_live(1, -1), 0);      /* -Wx follows -Wno-x */
  EXPECT_EQ(switch_is_live(2, -1), 1);
  EXPECT_EQ(switch_is_live(3, -1), 0);      /* -mno-foo follows -mfoo */
  EXPECT_EQ(switch_is_live(4, -1), 1);
  EXPECT_EQ(switch_is_live(5, -1), 1);      /* the last -O */
  EXPECT_EQ(switch_is_live(6, -1), 1);
  EXPECT_EQ(switch_is_live(0, 1), 1);       /* short prefixes: always live */
}

// The argument is the text after "%{". "O*" marks O, O2 and Os, but a plain "O" marks that name
// alone and leaves O2. The leading bar, the "!" and the suffix test ".c" do not keep the names
// behind them from being marked.
TEST(ValidateSwitches, PrefixAndExactNames)
{
  set_up_driver_once();
  set_switches({"O", "O2", "Os", "Wall"});
  validate_switches_in_condition("O*:x}");
  EXPECT_EQ(command_switches[0].validated, 1);
  EXPECT_EQ(command_switches[1].validated, 1);
  EXPECT_EQ(command_switches[2].validated, 1);
  EXPECT_EQ(command_switches[3].validated, 0);
  set_switches({"O", "O2", "Wall"});
  validate_switches_in_condition("|!O|.c|Wall:x}");
  EXPECT_EQ(command_switches[0].validated, 1);
  EXPECT_EQ(command_switches[1].validated, 0);
  EXPECT_EQ(command_switches[2].validated, 1);
}

TEST(CollectOptions, QuotesSwitchesAndSkipsIgnoredOnes)
{
  set_up_driver_once();
  // Each word goes in single quotes and a quote inside it becomes '\'', so -D'x is written
  // '-D'\''x'. The ignored -Wfoo is left out but its separating blank stays, hence two blanks
  // before '-c'.
  set_switches({"D'x", "o a'b", "Wfoo", "c"});
  command_switches[2].live_condition = switch_ignored;
  EXPECT_STREQ(build_collect_options_setting(),
               "COLLECT_ZORB_OPTIONS='-D'\\''x' '-o' 'a'\\''b'  '-c'");
}

/* Runs ARGS as one command with the given echo flags; returns the echo. */
std::string run_command(const W &args, int verbose, int quoted, int help)
{
  set_up_driver_once();
  clear_arguments();
  // The copies have to outlive run_phase_commands; they are freed after it, so callers should
  // examine the buffer only for nulls.
  std::vector<char *> owned;
  for (const std::string &a : args) {
    owned.push_back(strdup_or_exit(a.c_str()));
    store_argument(owned.back(), 0, 0);
  }
  verbose_count = verbose;
  echo_only = quoted;
  help_requested = help;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_phase_commands(), 0);
  std::string echo = testing::internal::GetCapturedStderr();
  // These are globals, so flags left on would change the echo of later commands.
  verbose_count = echo_only = help_requested = 0;
  for (char *word : owned)
    free(word);
  return echo;
}

// A bar ends one command and starts the next, with one line of echo each. The quoted form puts
// words in double quotes and a backslash before a double quote, a dollar sign or a backslash. With
// help_requested a newline comes first, and with all flags off nothing is echoed.
TEST(PhaseRunner, EchoesAndSkipsOtherPrograms)
{
  EXPECT_EQ(run_command({"as", "-o", "x.o", "|", "zunk2", "x.o"}, 1, 0, 0),
            " as -o x.o |\n zunk2 x.o\n");
  EXPECT_EQ(argument_buffer.words[3], nullptr);  /* the "|" became a null */
  EXPECT_EQ(argument_buffer.words[6], nullptr);
  EXPECT_EQ(run_command({"as", "a\"b", "$HOME", "c\\d"}, 1, 1, 0),
            " \"as\" \"a\\\"b\" \"\\$HOME\" \"c\\\\d\"\n");
  EXPECT_EQ(run_command({"tradwix0", "x"}, 1, 0, 1), "\n tradwix0 x\n");
  EXPECT_EQ(run_command({"ld", "x"}, 0, 0, 0), "");
}

} // namespace
