/* Tests of the signal name table: names, messages, the "Signal %d"
   fallback, name lookup and the translation of host numbers. */
#include "support/support.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the signal table from each side: number to message, number to symbol, symbol to number,
// and host number to table number and back. The table has its own numbering, 1 to 6, which is
// independent of the host's values in csignal. Number 0 is the unknown signal, with the fallback
// text "Signal 0", while numbers outside the table give null.
TEST(SignameTest, MessagesByNumber)
{
  struct { int number; const char *message; } cases[] = {
    {1, "Aborted"}, {2, "Arithmetic exception"}, {3, "Illegal instruction"},
    {4, "Interrupt"}, {5, "Segmentation fault"}, {6, "Terminated"},
    {0, "Signal 0"}, {7, nullptr}, {-1, nullptr},
  };
  for (auto &c : cases) {
    const char *m = signal_message(c.number);
    // A null message in a row means that the call itself must return null, not an empty or
    // fallback text.
    if (c.message)
      EXPECT_STREQ(m, c.message) << c.number;
    else
      EXPECT_EQ(m, nullptr) << c.number;
  }
}

TEST(SignameTest, SymbolNamesByNumber)
{
  EXPECT_STREQ(signal_symbol_name(1), "SIGABRT");
  EXPECT_STREQ(signal_symbol_name(5), "SIGSEGV");
  EXPECT_STREQ(signal_symbol_name(0), "Signal 0");
  EXPECT_EQ(signal_symbol_name(7), nullptr);
  EXPECT_EQ(signal_symbol_name(-3), nullptr);
  EXPECT_EQ(highest_signal_number(), 6);
}

TEST(SignameTest, NumbersByName)
{
  EXPECT_EQ(signal_number_from_name("SIGTERM"), 6);
  EXPECT_EQ(signal_number_from_name("SIGINT"), 4);
  // SIGBUS has no entry in the table; 0 is the answer for a name that is not found, and also for a
  // null name.
  EXPECT_EQ(signal_number_from_name("SIGBUS"), 0);
  EXPECT_EQ(signal_number_from_name(nullptr), 0);
}

TEST(SignameTest, PrintedMessage)
{
  // Number 0 has the text "Signal 0" in signal_message, but here it is printed as unknown, just
  // like 7 and -1, which lie outside the table.
  struct { int number; const char *out; } cases[] = {
    {5, "cc: Segmentation fault\n"},
    {0, "cc: unknown signal\n"},
    {7, "cc: unknown signal\n"},
    {-1, "cc: unknown signal\n"},
  };
  for (auto &c : cases) {
    testing::internal::CaptureStderr();
    print_signal_message(c.number, "cc");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.out) << c.number;
  }
}

TEST(SignameTest, HostNumbersTranslate)
{
  struct { int host; int number; } cases[] = {
    {SIGSEGV, 5}, {SIGFPE, 2}, {SIGABRT, 1}, {SIGILL, 3}, {SIGINT, 4},
    {SIGTERM, 6},
  };
  for (auto &c : cases) {
    EXPECT_EQ(signal_number_from_host(c.host), c.number) << c.host;
    EXPECT_EQ(host_signal_number(c.number), c.host) << c.number;
  }
  EXPECT_STREQ(signal_message(signal_number_from_host(SIGSEGV)),
               "Segmentation fault");
  // Both directions answer -1 when there is no counterpart, unlike the lookup by name, which
  // answers 0.
  EXPECT_EQ(signal_number_from_host(SIGBUS), -1);
  EXPECT_EQ(host_signal_number(0), -1);
}

}  // namespace
