/* Tests of guarded allocation, the out-of-memory report, error texts,
   string joins and formatting into new strings. */
#include "support/support.h"
#include "support/support-internal.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <string>
#include <wchar.h>

/* Under AddressSanitizer an oversized request must fail like the plain
   allocator's instead of stopping the test. */
extern "C" const char *__asan_default_options()
{
  return "allocator_may_return_null=1";
}

namespace {

TEST(GuardedAlloc, ZeroSizesGiveUsableBlocks)
{
  char *a = (char *) malloc_or_exit(0);
  ASSERT_NE(a, nullptr);
  a[0] = 'x';
  char *b = (char *) calloc_or_exit(0, 8);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b[0], 0);
  char *c = (char *) calloc_or_exit(4, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c[0], 0);
  free(a);
  free(b);
  free(c);
}

TEST(GuardedAlloc, ReallocFromNullAndToZero)
{
  char *a = (char *) realloc_or_exit(nullptr, 10);
  ASSERT_NE(a, nullptr);
  memcpy(a, "012345678", 10);
  a = (char *) realloc_or_exit(a, 100);
  EXPECT_STREQ(a, "012345678");
  a = (char *) realloc_or_exit(a, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a[0], '0');
  free(a);
}

TEST(GuardedAlloc, StrdupCopies)
{
  const char *text = "dir/file.c";
  char *copy = strdup_or_exit(text);
  EXPECT_NE(copy, text);
  EXPECT_STREQ(copy, text);
  free(copy);
}

/* The report's exact text, with and without a program name. */
TEST(GuardedAllocDeathTest, ReportText)
{
  EXPECT_EXIT(report_alloc_failure(1000), testing::ExitedWithCode(1),
              "^\nCannot allocate 1000 bytes\n$");
  EXPECT_EXIT(
      {
        set_alloc_failure_program_name("yul1");
        report_alloc_failure(18446744073709551615ull);
      },
      testing::ExitedWithCode(1),
      "^\nyul1: Cannot allocate 18446744073709551615 bytes\n$");
}

/* An oversized request takes the report path in each allocator (the
   sanitizer's allocator may warn first, hence no leading anchor). */
TEST(GuardedAllocDeathTest, OversizedRequestsReport)
{
  const size_t huge = (size_t) 1 << 62;
  set_alloc_failure_program_name("zorb");
  EXPECT_EXIT(malloc_or_exit(huge), testing::ExitedWithCode(1),
              "\nzorb: Cannot allocate 4611686018427387904 bytes\n$");
  EXPECT_EXIT(calloc_or_exit((size_t) 1 << 31, (size_t) 1 << 31),
              testing::ExitedWithCode(1),
              "\nzorb: Cannot allocate 4611686018427387904 bytes\n$");
  static void *block;            /* stays reachable when the resize fails */
  block = malloc_or_exit(8);
  EXPECT_EXIT(realloc_or_exit(block, huge),
              testing::ExitedWithCode(1),
              "\nzorb: Cannot allocate 4611686018427387904 bytes\n$");
  set_alloc_failure_program_name("");
  free(block);
}

static void cleanup_hook_for_test(int status)
{
  fprintf(stderr, "cleanup %d\n", status);
}

TEST(GuardedAllocDeathTest, ExitCallsCleanupHook)
{
  EXPECT_EXIT(
      {
        exit_cleanup_hook = cleanup_hook_for_test;
        exit_with_cleanup(3);
      },
      testing::ExitedWithCode(3), "^cleanup 3\n$");
  EXPECT_EXIT(
      {
        exit_cleanup_hook = cleanup_hook_for_test;
        report_alloc_failure(5);
      },
      testing::ExitedWithCode(1), "^\nCannot allocate 5 bytes\ncleanup 1\n$");
}

TEST(ErrorText, KnownAndUndocumented)
{
  EXPECT_STREQ(error_text(ENOENT), "No such file or directory");
  EXPECT_STREQ(error_text(99999), "undocumented error #99999");
  EXPECT_STREQ(error_text(-4), "undocumented error #-4");
}

TEST(JoinStrings, Joins)
{
  char *empty = join_strings((const char *) nullptr);
  EXPECT_STREQ(empty, "");
  free(empty);

  char *abc = join_strings("a", "", "bc", (const char *) nullptr);
  EXPECT_STREQ(abc, "abc");
  EXPECT_EQ(join_strings_length("a", "", "bc", (const char *) nullptr), 3u);

  char buffer[8];
  EXPECT_EQ(join_strings_into(buffer, "x", "yz", (const char *) nullptr), buffer);
  EXPECT_STREQ(buffer, "xyz");

  join_strings_shared_buffer = buffer;
  EXPECT_EQ(join_strings_into_shared("-", "o", (const char *) nullptr), buffer);
  EXPECT_STREQ(buffer, "-o");
  join_strings_shared_buffer = nullptr;

  /* Extending a string passes it as the old block and the first string. */
  abc = join_strings_free_first(abc, abc, "/d", (const char *) nullptr);
  EXPECT_STREQ(abc, "abc/d");
  free(abc);

  char *ab = join_strings_free_first(nullptr, "a", "b", (const char *) nullptr);
  EXPECT_STREQ(ab, "ab");
  free(ab);
}

TEST(PathLastComponent, Table)
{
  static const struct {
    const char *path;
    size_t offset;
  } cases[] = {
    {"dir/sub/file.c", 8},
    {"file.c", 0},
    {"dir/", 4},
    {"/", 1},
    {"", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(path_last_component(c.path), c.path + c.offset) << c.path;
}

static uint64_t estimate(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  uint64_t result = print_length_estimate(format, args);
  va_end(args);
  return result;
}

TEST(PrintEstimate, FollowsTheRules)
{
  std::string long_text(1000, 'q');
  EXPECT_EQ(estimate("%s", long_text.c_str()), 3u + 30 + 1000);
  EXPECT_EQ(estimate("%*d", -7, 5), 4u + 7 + 30);
  EXPECT_EQ(estimate("%.*s", 12, "ab"), 5u + 12 + 30 + 2);
  EXPECT_EQ(estimate("%-08.3f", 1.0), 8u + 8 + 3 + 30 + 307);
  EXPECT_EQ(estimate("100%%"), 6u + 30);
  EXPECT_EQ(estimate("plain"), 6u);
  /* Length letters are skipped and the arguments read by their type, so
     a string after a long double is still found. */
  EXPECT_EQ(estimate("%Lg%ld%s", (long double) 2, 7L, "abcd"),
            9u + 30 + 307 + 30 + 30 + 4);
}

TEST(PrintToNewString, FormatsAndCounts)
{
  char *result = nullptr;
  EXPECT_EQ(print_to_new_string(&result, "%s:%d: %c", "file.c", -12, 'w'), 13);
  EXPECT_STREQ(result, "file.c:-12: w");
  free(result);

  EXPECT_EQ(print_to_new_string(&result, "%Lf|%s", (long double) 1.5, "x"), 10);
  EXPECT_STREQ(result, "1.500000|x");
  free(result);

  EXPECT_EQ(print_to_new_string(&result, "%s", ""), 0);
  EXPECT_STREQ(result, "");
  free(result);
}

/* A conversion the estimate undercounts (a wide string: its byte length
   stops at the first zero byte) is still formatted whole. */
TEST(PrintToNewString, UndercountedFormatIsNotOverrun)
{
  std::wstring wide(500, L'w');
  char *result = nullptr;
  EXPECT_EQ(print_to_new_string(&result, "%ls", wide.c_str()), 500);
  EXPECT_EQ(std::string(result), std::string(500, 'w'));
  free(result);
}

TEST(SmallUtilities, PageSizeAndHexSetup)
{
  EXPECT_EQ(system_page_size(), 4096);
  hex_tables_setup();
}

} // namespace
