/* Tests of the toplevel helpers: logarithms, suffix cutting, quoted
   assembler strings, the floating-point trap guard and the test that an
   output is one of the inputs. */
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Checks the small toplevel helpers, mostly through tables of inputs and expected results. Writers
// that take a stream go through captured, which returns their output as a string. The trap guard
// tests raise SIGFPE themselves and read the guard's result: 1 when the call completed, 0 when it
// trapped.
std::string captured(void (*write)(FILE *, const char *), const char *text)
{
  return stream_text([&](FILE *stream) { write(stream, text); });
}

TEST(Logarithms, Table)
{
  static const struct {
    uint64_t x;
    int exact, floor;
  } cases[] = {
      {0, -1, -1},          {1, 0, 0},   {2, 1, 1},   {3, -1, 1},
      {4096, 12, 12},       {4097, -1, 12},
      {uint64_t(1) << 63, 63, 63},       {~uint64_t(0), -1, 63},
  };
  for (const auto &c : cases) {
    // The exact logarithm is -1 for anything but a power of two, while the floor is -1 for 0
    // alone: 3 gives -1 and 1.
    EXPECT_EQ(log2_of_power_of_two(c.x), c.exact) << c.x;
    EXPECT_EQ(highest_set_bit(c.x), c.floor) << c.x;
  }
}

TEST(DropFileSuffix, Table)
{
  // Only the last suffix goes, and only a short one: .html is cut but .longer stays. A bare final
  // dot, a name that begins with its only dot and a dot in a directory name are left alone.
  static const struct {
    const char *name, *expected;
  } cases[] = {
      {"foo.c", "foo"},       {"foo.html", "foo"},  {"foo.longer", "foo.longer"},
      {"a.", "a."},           {".c", ".c"},         {"x.tar.gz", "x.tar"},
      {"dir/foo.c", "dir/foo"}, {"a.b/file", "a.b/file"}, {"", ""},
  };
  for (const auto &c : cases) {
    std::string buffer = c.name;
    drop_file_suffix(buffer.data(), buffer.size());
    // The cut is made in place and the std::string keeps its old size, so the comparison goes
    // through c_str, which ends at the first null.
    EXPECT_STREQ(buffer.c_str(), c.expected) << c.name;
  }
}

TEST(QuotedAsmString, EscapesQuotesBackslashesAndUnprintables)
{
  // Unprintable bytes become three octal digits: tab is 011, 0xe9 is 351 and 0x7f is 177.
  EXPECT_EQ(captured(write_quoted_asm_string, "a\t\"\xe9\\~ \x7f"),
            "\"a\\011\\\"\\351\\\\~ \\177\"");
  EXPECT_EQ(captured(write_quoted_asm_string, ""), "\"\"");
}

TEST(FileDirective, QuotesTheLastPathComponent)
{
  EXPECT_EQ(captured(write_file_directive, "src/dir/main.c"), "\t.file\t\"main.c\"\n");
  EXPECT_EQ(captured(write_file_directive, "a\"b.c"), "\t.file\t\"a\\\"b.c\"\n");
}

void raise_trap(void *) { raise(SIGFPE); }
void complete(void *data) { ++*(int *) data; }

/* Runs a guarded call that completes, then traps itself. */
void nested_then_trap(void *data)
{
  *(int *) data = run_with_float_trap_handler(complete, data);
  // The inner guard has ended by now, so this trap must be caught by the outer one.
  raise(SIGFPE);
}

TEST(FloatTrapGuard, CompletesOrReportsTheTrap)
{
  int count = 0;
  EXPECT_EQ(run_with_float_trap_handler(complete, &count), 1);
  EXPECT_EQ(count, 1);
  /* A second trap is caught too: the handler and the signal mask are back. */
  EXPECT_EQ(run_with_float_trap_handler(raise_trap, nullptr), 0);
  EXPECT_EQ(run_with_float_trap_handler(raise_trap, nullptr), 0);
  EXPECT_EQ(run_with_float_trap_handler(complete, &count), 1);
}

TEST(FloatTrapGuard, OuterCallStaysGuardedAfterAnInnerOne)
{
  int inner = 0;
  EXPECT_EQ(run_with_float_trap_handler(nested_then_trap, &inner), 0);
  EXPECT_EQ(inner, 1);
}

TEST(FloatTrapGuardDeathTest, TrapOutsideAGuardIsAnInternalError)
{
  int count = 0;
  // A guard that has come and gone must not catch a later trap, which ends the process with status
  // 1 and a message.
  run_with_float_trap_handler(complete, &count);
  EXPECT_EXIT(raise(SIGFPE), testing::ExitedWithCode(1), "internal error: ");
}

}  // namespace
