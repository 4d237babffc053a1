/* Tests of the phase timers: the stack charges one timer at a time, the
   report's shape, misuse as internal errors, and timers switched off. */
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <ctime>
#include <regex>
#include <string>

namespace {

/* Uses processor time until the clock has moved on by at least SECONDS. */
void burn(double seconds)
{
  clock_t start = clock();
  // Being volatile, the counter keeps the compiler from dropping a loop whose result nobody reads.
  volatile unsigned sink = 0;
  // clock() counts processor time, not wall time, so the wait has to be spent computing; a sleep
  // would hardly advance it.
  while (double(clock() - start) / CLOCKS_PER_SEC < seconds)
    sink = sink + 1;
}

std::string report()
{
  return stream_text(print_phase_timers);
}

struct PhaseTimers : testing::Test {
  void SetUp() override
  {
    // The flag must be on before the timer calls: with it at 0 they record nothing, as
    // PhaseTimersOff checks.
    time_report_flag = 1;
    init_phase_timers();
  }
  void TearDown() override
  {
    time_report_flag = 0;
    init_phase_timers();
  }
};

TEST_F(PhaseTimers, InnerTimerIsChargedAlone)
{
  timevar_push(phase_rest_of_compilation);
  burn(0.01);
  timevar_push(phase_jump);
  // Reads the stored total, not read_phase_timer: the push has just charged the outer timer, and
  // this figure must stand still while the inner one is on top.
  double outer = phase_timer_table[phase_rest_of_compilation].elapsed.user;
  burn(0.02);
  timevar_pop(phase_jump);
  // Exact equality of doubles is meant here, since nothing at all may be added to the outer total
  // before the inner pop.
  EXPECT_EQ(phase_timer_table[phase_rest_of_compilation].elapsed.user, outer);
  EXPECT_GT(phase_timer_table[phase_jump].elapsed.user, 0.0);
  /* The outer timer runs again: a read includes its running part. */
  burn(0.01);
  EXPECT_GT(read_phase_timer(phase_rest_of_compilation).user, outer);
  timevar_pop(phase_rest_of_compilation);
}

/* Switching per token, as the lexer does: every switch is charged, and
   the timers share the processor time rather than add to it. */
TEST_F(PhaseTimers, ManyShortSwitchesAddUpToTheTotal)
{
  // A started timer runs beside the stack, so the total goes on counting while pushes and pops
  // switch between the other two.
  timevar_start(phase_total_time);
  volatile unsigned sink = 0;
  for (int i = 0; i < 200000; i++) {
    timevar_push(phase_parser);
    for (int j = 0; j < 20; j++)
      sink = sink + 1;
    timevar_push(phase_lexical_analysis);
    for (int j = 0; j < 20; j++)
      sink = sink + 1;
    timevar_pop(phase_lexical_analysis);
    timevar_pop(phase_parser);
  }
  timevar_stop(phase_total_time);
  double parser = read_phase_timer(phase_parser).user;
  double lexer = read_phase_timer(phase_lexical_analysis).user;
  EXPECT_GT(parser, 0.0);
  EXPECT_GT(lexer, 0.0);
  // The two shares may exceed the total by one millisecond at most, which leaves room for rounding
  // in the many small additions.
  EXPECT_LE(parser + lexer, read_phase_timer(phase_total_time).user + 0.001);
}

TEST_F(PhaseTimers, ReportShape)
{
  timevar_start(phase_total_time);
  timevar_push(phase_parser);
  burn(0.02);
  timevar_pop(phase_parser);
  timevar_push(phase_expand);       /* used, but too short to be listed */
  timevar_pop(phase_expand);
  timevar_stop(phase_total_time);
  std::string text = report();

  const std::string heading = "\nExecution times (seconds)\n";
  ASSERT_EQ(text.compare(0, heading.size(), heading), 0) << text;
  std::string rows = text.substr(heading.size());
  // A row is a space, the name padded to 22 columns and a colon, 24 characters in all, then the
  // seconds with two decimals and a whole percentage.
  std::regex row(" [a-zA-Z0-9 -]{22}:[ 0-9]{3}[0-9]\\.[0-9]{2} \\([ 0-9]{1,2}[0-9]%\\) usr\n");
  std::smatch m;
  // match_continuous ties the match to the start of the rows, so the parser must come first; the
  // rest must then be the TOTAL line alone, which proves that no other phase was listed.
  ASSERT_TRUE(std::regex_search(rows, m, row, std::regex_constants::match_continuous)) << text;
  EXPECT_EQ(m.str().substr(0, 24), " parser                :");
  rows = m.suffix();
  EXPECT_TRUE(std::regex_match(rows, std::regex(" TOTAL                 :[ 0-9]{3}[0-9]\\.[0-9]{2} {10}")))
      << text;
  EXPECT_EQ(text.find("expand"), std::string::npos);
}

TEST_F(PhaseTimers, StoppedTimerIsNotCountedAgain)
{
  timevar_start(phase_total_time);
  burn(0.01);
  timevar_stop(phase_total_time);
  phase_times first = read_phase_timer(phase_total_time);
  burn(0.01);
  EXPECT_EQ(read_phase_timer(phase_total_time).user, first.user);
  // total_run_time counts in microseconds, cut to a whole number: a reading of 0.0125 seconds
  // gives 12500.
  EXPECT_EQ(total_run_time(), long(first.user * 1000000));
}

TEST_F(PhaseTimers, PhaseTimeLine)
{
  testing::internal::CaptureStderr();
  // The time is passed in microseconds, so 1500000 prints as 1.500000.
  report_phase_time("parse", 1500000);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "time in parse: 1.500000 (0%)\n");
}

TEST(PhaseTimersOff, NothingChangesOrPrints)
{
  // This test has no fixture, so it turns the flag off and initialises the timers itself.
  time_report_flag = 0;
  init_phase_timers();
  timevar_push(phase_cse);
  timevar_pop(phase_final);         /* not even misuse is noticed */
  timevar_stop(phase_cse);
  EXPECT_FALSE(phase_timer_table[phase_cse].used);
  EXPECT_EQ(report(), "");
}

using PhaseTimersDeathTest = PhaseTimers;

TEST_F(PhaseTimersDeathTest, MisuseIsAnInternalError)
{
  // The lambdas capture nothing and so convert to plain function pointers. EXPECT_EXIT runs each
  // in a child process, so the timers one case leaves running do not disturb the next.
  static const struct {
    void (*misuse)();
    const char *message;
  } cases[] = {
      {[] { timevar_push(phase_cse); timevar_pop(phase_final); },
       "Internal compiler error in timevar_pop, at timevar:320"},
      {[] { timevar_pop(phase_cse); }, "Internal compiler error in timevar_pop, at timevar:320"},
      {[] { timevar_start(phase_total_time); timevar_push(phase_total_time); },
       "Internal compiler error in timevar_push, at timevar:272"},
      {[] { timevar_start(phase_total_time); timevar_start(phase_total_time); },
       "Internal compiler error in timevar_start, at timevar:360"},
      {[] { timevar_stop(phase_total_time); },
       "Internal compiler error in timevar_stop, at timevar:381"},
  };
  for (const auto &c : cases)
    EXPECT_EXIT(c.misuse(), testing::ExitedWithCode(1), c.message);
}

}  // namespace
