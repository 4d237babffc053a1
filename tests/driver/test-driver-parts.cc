/* Tests of the driver's smaller pieces: long-option translation, path
   components, search lists and their settings, the relative prefix,
   the compiler-table lookup and the deletion of temporary files. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using W = std::vector<std::string>;

// Called by the tests that need the driver's globals, so that they can run alone or in any order.
// The null tests leave alone an obstack or compiler table that already exists.
void set_up_once()
{
  static bool done;
  if (done)
    return;
  done = true;
  driver_program_name = "zorb";
  if (!driver_obstack.chunk)
    obstack_init_default(&driver_obstack);
  if (!collect_obstack.chunk)
    obstack_init_default(&collect_obstack);
  if (!compiler_table)
    copy_builtin_compiler_table();
}

struct translation {
  W words;
  std::string errors;
};

// Runs translate_long_options on copies of ARGS behind a program name. The call replaces argc and
// v, so v is afterwards another array than argv, and the clean-up has to tell apart the owners of
// its strings.
translation translate(const W &args)
{
  set_up_once();
  std::vector<char *> argv;
  argv.push_back((char *) "zorb");
  for (const std::string &a : args)
    argv.push_back(strdup_or_exit(a.c_str()));
  argv.push_back(nullptr);
  int argc = (int) argv.size() - 1;
  char **v = argv.data();
  testing::internal::CaptureStderr();
  translate_long_options(&argc, &v);
  translation t;
  t.errors = testing::internal::GetCapturedStderr();
  // Copied into strings now, since the loops below free the memory that v points to.
  for (int i = 1; i < argc; i++)
    t.words.push_back(v[i]);
  EXPECT_EQ(v[argc], nullptr);
  /* Free the joined words: those that are neither ours nor the table's. */
  for (int i = 1; i < argc; i++) {
    // A word may be one of our copies or its tail, as "x.o" can be in "--output=x.o", so the test
    // is for an address inside the copy, its terminator included for an empty tail.
    bool known = false;
    for (char *arg : argv)
      known = known || (arg && v[i] >= arg && v[i] <= arg + strlen(arg));
    // Addresses are compared, not text: only a pointer to the table's own string must be spared.
    for (const long_option_alias &a : long_option_table)
      known = known || a.equivalent == v[i];
    if (!known)
      free(v[i]);
  }
  for (size_t i = 1; i + 1 < argv.size(); i++)
    free(argv[i]);
  // Needs v to be an array that translate_long_options allocated, even when no word changed;
  // argv's own storage belongs to the vector.
  free(v);
  return t;
}

struct long_option_case {
  W in;
  W out;
  const char *errors;
};

// Abbreviations work while one option fits: "--verb" gives -v, but "--w" is ambiguous and yields
// no word. An unknown long option becomes an -f option. After "-o" the word "--x" is an argument
// and stays, whereas "-ofoo" already has its argument, so the "--x" behind it turns into -fx.
const long_option_case long_option_cases[] = {
    {{"--verbose"}, {"-v"}, ""},
    {{"--verb"}, {"-v"}, ""},
    {{"--w"}, {}, "zorb: ambiguous abbreviation --w\n"},
    {{"--"}, {}, "zorb: ambiguous abbreviation --\n"},
    {{"--machine=pentium"}, {"-mpentium"}, ""},
    {{"--machine", "pentium"}, {"-mpentium"}, ""},
    {{"--machine-pentium"}, {"-mpentium"}, ""},
    {{"--output=x.o"}, {"-o", "x.o"}, ""},
    {{"--output"}, {}, "zorb: missing argument to `--output' option\n"},
    {{"--ansi=1"}, {"-ansi"}, "zorb: extraneous argument to `--ansi' option\n"},
    {{"--debug"}, {"-g"}, ""},
    {{"--debug=2"}, {"-g2"}, ""},
    {{"--no-such-thing"}, {"-fno-such-thing"}, ""},
    {{"--warn-error"}, {"-Werror"}, ""},
    {{"--warn-"}, {}, "zorb: incomplete `--warn-' option\n"},
    {{"--param", "max-x=1"}, {"--param", "max-x=1"}, ""},
    {{"-include", "--x"}, {"-include", "--x"}, ""},
    {{"-o"}, {"-o"}, ""},
    {{"-o", "--x"}, {"-o", "--x"}, ""},
    {{"-ofoo", "--x"}, {"-ofoo", "-fx"}, ""},
    {{"--help"}, {"-fhelp"}, ""},
    {{"--target-help"}, {"-ftarget-help"}, ""},
    {{"--version"}, {"-fversion"}, ""},
    {{"--std=c89", "a.c"}, {"-std=c89", "a.c"}, ""},
    {{"--specs", "f"}, {"-specs=f"}, ""},
    {{"--for-linker", "x"}, {"-Xlinker", "x"}, ""},
    {{"-Xlinker", "--x"}, {"-Xlinker", "--x"}, ""},
};

TEST(LongOptions, Table)
{
  for (const long_option_case &c : long_option_cases) {
    translation t = translate(c.in);
    EXPECT_EQ(t.words, c.out) << c.in[0];
    EXPECT_EQ(t.errors, c.errors) << c.in[0];
  }
}

W components(const char *path, int *count)
{
  char **c = split_path_components(path, count);
  W out;
  for (char **p = c; *p; p++)
    out.push_back(*p);
  free_path_components(c);
  return out;
}

TEST(PathComponents, SlashRunsStayWithTheirComponent)
{
  // No path has -1 components, so the first check on n holds only if the function stored a count.
  int n = -1;
  EXPECT_EQ(components("/usr//local/bin", &n), W({"/", "usr//", "local/", "bin"}));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(components("a/b/", &n), W({"a/", "b/"}));
  EXPECT_EQ(components("drv", &n), W({"drv"}));
  EXPECT_EQ(n, 1);
}

// A driver moved to /opt/x/bin finds its files by going up from its own directory and down again:
// "/opt/x/bin/", "../", "lib/zorb-lib/". The answer is null for a driver in the standard place,
// and also when the bin directory and the prefix have no leading part in common, as "/x/y/z" and
// "q/r/".
TEST(RelativePrefix, FromTheDriversLocation)
{
  set_up_once();
  const char *bindir = DRIVER_STANDARD_BINDIR;
  const char *prefix = DRIVER_STANDARD_EXEC_PREFIX;
  char *r = compute_relative_prefix("/opt/x/bin/drv", bindir, prefix);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r, "/opt/x/bin/../lib/zorb-lib/");
  EXPECT_EQ(compute_relative_prefix("/usr/local/bin/drv", bindir, prefix), nullptr);
  EXPECT_EQ(compute_relative_prefix("/a/b", "/x/y/z", "q/r/"), nullptr);
}

// The fourth argument is the priority: /first/ is added last with 0 and goes to the head, while
// /a/ and /b/, both with 1, keep the order they were added in.
TEST(SearchLists, PriorityOrderAndSettings)
{
  set_up_once();
  prefix_search_list list = {nullptr, 0, "test"};
  add_search_prefix(&list, "/a/", nullptr, 1, 0, 0);
  add_search_prefix(&list, "/b/", nullptr, 1, 2, 0);
  add_search_prefix(&list, "/first/", nullptr, 0, 0, 0);
  ASSERT_NE(list.first, nullptr);
  EXPECT_STREQ(list.first->prefix, "/first/");
  EXPECT_STREQ(list.first->next->prefix, "/a/");
  EXPECT_STREQ(list.first->next->next->prefix, "/b/");
  EXPECT_EQ(list.longest, 7);
  machine_version_suffix = "i386/1.1/";
  machine_only_suffix = "i386/";
  // Takes /first/ off the head so that the setting covers two prefixes; the pointer is kept to put
  // it back for the clean-up.
  prefix_search_entry *first = list.first;
  list.first = list.first->next;
  // The fifth argument of add_search_prefix decides the second path: /a/ with 0 is listed with the
  // version suffix and then bare, /b/ with 2 with the version suffix and then the machine suffix.
  EXPECT_STREQ(build_search_path_setting(&list, "NAME", 0),
               "NAME=/a/i386/1.1/:/a/:/b/i386/1.1/:/b/i386/");
  prefix_search_list empty = {nullptr, 0, "empty"};
  EXPECT_STREQ(build_search_path_setting(&empty, "NAME", 1), "NAME=");
  /* No lookup succeeds: every access test fails. */
  EXPECT_EQ(find_on_prefixes(&list, "wix0", access_execute, 0), nullptr);
  EXPECT_EQ(find_on_prefixes(&list, "/abs/specs", access_read, 0), nullptr);
  list.first = first;
  for (prefix_search_entry *e = list.first, *next; e; e = next) {
    next = e->next;
    free(e->prefix);
    free(e);
  }
}

TEST(CompilerTable, ChoiceByLanguageAndSuffix)
{
  set_up_once();
  // Joins the entry's key and the stderr text, so each comparison also checks that a lookup is
  // silent; hence the "nullzorb: ..." of the language that is not recognized.
  auto key = [](const char *name, const char *language) -> std::string {
    testing::internal::CaptureStderr();
    suffix_spec_entry *e = find_compiler_for_input(name, strlen(name), language);
    std::string errors = testing::internal::GetCapturedStderr();
    return (e ? std::string(e->key) : std::string("null")) + errors;
  };
  EXPECT_EQ(key("foo.c", nullptr), "@c");
  EXPECT_EQ(key("foo.txt", "c"), "@c");
  EXPECT_EQ(key("foo.C", nullptr), ".C");
  EXPECT_EQ(key("foo.ii", nullptr), ".ii");
  EXPECT_EQ(key("foo.F", nullptr), ".F");
  EXPECT_EQ(key("foo.cc", "c++"), "nullzorb: language c++ not recognized\n");
  EXPECT_EQ(key(".c", nullptr), "null");
  EXPECT_EQ(key("foo", nullptr), "null");
  EXPECT_EQ(key("foo.o", nullptr), "null");
  EXPECT_EQ(key("-", nullptr), "-");
  EXPECT_EQ(key("-lm", "*"), "null");
  EXPECT_EQ(key("x.h", nullptr), "@c-header");
  EXPECT_EQ(key("x.S", nullptr), "@assembler-with-cpp");
}

/* A scratch directory for the deletion tests. */
class TempFilesTest : public testing::Test {
protected:
  std::string dir;
  // mkdtemp replaces the XXXXXX inside templ. dir is set only after success, since TearDown runs
  // even when SetUp fails.
  void SetUp() override
  {
    set_up_once();
    std::string templ = "/tmp/zorb-driver-XXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
  }
  void TearDown() override
  {
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  std::string path(const char *name) { return dir + "/" + name; }
  void make_file(const char *name)
  {
    FILE *f = fopen(path(name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("x\n", f);
    fclose(f);
  }
  // lstat looks at the name itself, so a symbolic link counts as present whatever its target.
  bool exists(const char *name)
  {
    struct stat st;
    return lstat(path(name).c_str(), &st) == 0;
  }
};

// The second argument puts a name on the always list, the third on the failure list. "same" twice
// and "both" once make 2 entries, provided always_delete_list was empty at the start, so tests
// have to clean up the lists they fill.
TEST_F(TempFilesTest, RecordingIsUniquePerList)
{
  record_temp_file("same", 1, 0);
  record_temp_file("same", 1, 0);
  record_temp_file("both", 1, 1);
  int n = 0;
  for (temp_file_entry *e = always_delete_list; e; e = e->next)
    n++;
  EXPECT_EQ(n, 2);
  ASSERT_NE(failure_delete_list, nullptr);
  EXPECT_STREQ(failure_delete_list->name, "both");
  EXPECT_EQ(failure_delete_list->next, nullptr);
  clear_failure_queue();
  delete_temp_files();
}

/* Only what this process renamed into place goes: the file that was under
   an output's name before stays. */
TEST_F(TempFilesTest, FailureFilesAreDeletedAndTheListKept)
{
  // out.s goes through open_output_file and commit_output_files, so it counts as this process's
  // own output; earlier.s comes straight from make_file and does not, though both names are
  // recorded alike.
  FILE *f = open_output_file(path("out.s").c_str(), 0);
  ASSERT_NE(f, nullptr);
  fclose(f);
  int refused;
  ASSERT_EQ(commit_output_files(&refused), nullptr);
  make_file("earlier.s");
  record_temp_file(path("out.s").c_str(), 0, 1);
  record_temp_file(path("earlier.s").c_str(), 0, 1);
  delete_failure_files();
  EXPECT_FALSE(exists("out.s"));
  EXPECT_TRUE(exists("earlier.s"));
  EXPECT_NE(failure_delete_list, nullptr);
  clear_failure_queue();
  EXPECT_EQ(failure_delete_list, nullptr);
}

TEST_F(TempFilesTest, OnlyRegularFilesAreRemoved)
{
  make_file("target");
  ASSERT_EQ(symlink(path("target").c_str(), path("link").c_str()), 0);
  ASSERT_EQ(mkdir(path("sub").c_str(), 0700), 0);
  verbose_count = 1;
  testing::internal::CaptureStderr();
  delete_if_regular_file(path("link").c_str());
  delete_if_regular_file(path("sub").c_str());
  delete_if_regular_file("/dev/null");
  delete_if_regular_file(path("never-made").c_str());
  std::string errors = testing::internal::GetCapturedStderr();
  verbose_count = 0;
  EXPECT_TRUE(exists("link"));
  EXPECT_TRUE(exists("sub"));
  EXPECT_TRUE(exists("target"));
  EXPECT_EQ(access("/dev/null", F_OK), 0);
  EXPECT_EQ(errors, "");  /* a name never created is no failure */
  // Shows that a plain file does go, so the survivals above are not those of a function that does
  // nothing.
  delete_if_regular_file(path("target").c_str());
  EXPECT_FALSE(exists("target"));
}

// In the accepted texts the number starts the text or follows a dash, and ends at a blank or the
// end: "x2.95" fails on the first count, "2.9x" on the second.
TEST(VersionFormat, AcceptedAndRejected)
{
  EXPECT_TRUE(valid_version_format("2.95"));
  EXPECT_TRUE(valid_version_format("foo-2.95"));
  EXPECT_TRUE(valid_version_format("2.95.1"));
  EXPECT_TRUE(valid_version_format("2."));
  EXPECT_TRUE(valid_version_format("3.2.3 C90"));
  EXPECT_FALSE(valid_version_format("3x"));
  EXPECT_FALSE(valid_version_format("x2.95"));
  EXPECT_FALSE(valid_version_format("abc"));
  EXPECT_FALSE(valid_version_format("2.9x"));
}

} // namespace

namespace {

/* Writes TEXT to a fresh file and returns its name. */
std::string spec_file(const char *text)
{
  char name[] = "/tmp/zorb-specs-XXXXXX";
  int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, text, strlen(text)), (ssize_t) strlen(text));
  close(fd);
  return name;
}

// With 1 as second argument a %include line is refused; the 12 characters are "%include <x>"
// without its newline. EXPECT_EXIT runs the call in a child process, so the exit does not end the
// tests and the file is still unlinked.
TEST(SpecFiles, DirectivesOnlyInUserFiles)
{
  set_up_once();
  std::string name = spec_file("%include <x>\n");
  EXPECT_EXIT(read_spec_file(name.c_str(), 1), testing::ExitedWithCode(1),
              "zorb: specs file malformed after 12 characters");
  unlink(name.c_str());
}

TEST(SpecFiles, SectionsSetSpecsAndAddEntries)
{
  set_up_once();
  init_builtin_specs();
  int entries = compiler_count;
  // Backslash and newline vanish and the blank before "#" stays, so the first section gives "first
  // second ". The "+" of the second appends " third" to that, hence two blanks in the result. The
  // blanks between ".zz" and its colon are not part of the key.
  std::string name = spec_file("*new_spec:\n  first \\\nsecond # gone\n\n"
                               "*new_spec:\n+ third\n\n"
                               ".zz  :\nyul1 %i\n");
  read_spec_file(name.c_str(), 0);
  unlink(name.c_str());
  named_spec *s = find_named_spec("new_spec", 8);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(*s->text, "first second  third");
  EXPECT_EQ(named_spec_list, s);  /* new specs go to the head */
  ASSERT_EQ(compiler_count, entries + 1);
  EXPECT_STREQ(compiler_table[entries].key, ".zz");
  EXPECT_STREQ(compiler_table[entries].spec, "yul1 %i");
  EXPECT_EQ(compiler_table[entries + 1].key, nullptr);
}

// Two newlines after a comment, the first of which ends it, are both skipped, but of three in a
// row only one is, so a blank line stays visible to the caller.
TEST(SpecFiles, WhitespaceSkipKeepsBlankLines)
{
  EXPECT_STREQ(skip_spec_whitespace(" \t# note\n\nx"), "x");
  EXPECT_STREQ(skip_spec_whitespace("\n\n\nx"), "\n\nx");
  EXPECT_STREQ(skip_spec_whitespace("# to the end"), "");
}

} // namespace
