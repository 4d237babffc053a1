/* base/timevar.cc: the phase timers: a stack of timers charged from
   the processor clock, standalone timers, and the -ftime-report table.

   The stack changes several times per token, and reading the processor
   clock enters the kernel, so a switch only reads a cheap tick counter
   and adds the ticks to the timer that was on top.  About once a
   millisecond of ticks (a window) the processor clock is read and the
   processor time the window used is shared among the timers charged in
   it, in proportion to their ticks; so the timers add up to processor
   time and a descheduled stretch only blurs within one window. */
#include "base/base.h"

#include <ctime>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

/* -ftime-report; also set whenever -quiet is absent. */
int time_report_flag;

static const char *const phase_timer_names[phase_timer_count] = {
#define X(id, name) name,
  PHASE_TIMERS(X)
#undef X
};

struct phase_timer_stack_entry {
  phase_timer_id timer;
  phase_timer_stack_entry *next;
};

phase_timer phase_timer_table[phase_timer_count];

bool phase_timers_on;
static phase_timer_stack_entry *timer_stack;
static phase_timer_stack_entry *unused_stack_entries;

/* Ticks of the cheap counter; only differences within one window matter. */
typedef unsigned long long timer_ticks;
static const timer_ticks window_length = timer_ticks(1) << 21;

static timer_ticks top_started; /* when the top timer began being charged */
static timer_ticks window_started;
static double window_started_clock;                 /* processor seconds at window_started */
static timer_ticks window_ticks[phase_timer_count]; /* charged in this window */
static phase_timer_id window_timers[phase_timer_count];
static int window_timer_count;

static timer_ticks read_ticks()
{
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return timer_ticks(ts.tv_sec) * 1000000000u + timer_ticks(ts.tv_nsec);
#endif
}

/* Processor seconds used so far. */
static double read_processor_clock()
{
  clock_t ticks = clock();
  return ticks == (clock_t) -1 ? 0.0 : double(ticks) / CLOCKS_PER_SEC;
}

/* User time from the processor clock; system and wall time are not read. */
static phase_times read_clock_now()
{
  phase_times now = {read_processor_clock(), 0, 0};
  return now;
}

static void add_interval(phase_times *to, const phase_times &from, const phase_times &until)
{
  to->user += until.user - from.user;
  to->system += until.system - from.system;
  to->wall += until.wall - from.wall;
}

/* Shares the processor time since the window began among the timers
   charged in it, and begins a new window at NOW. */
static void close_window(timer_ticks now)
{
  double clock_now = read_processor_clock();
  timer_ticks span = now > window_started ? now - window_started : 0;
  double per_tick = span == 0 ? 0.0 : (clock_now - window_started_clock) / double(span);
  for (int i = 0; i < window_timer_count; i++) {
    phase_timer_id id = window_timers[i];
    phase_timer_table[id].elapsed.user += double(window_ticks[id]) * per_tick;
    window_ticks[id] = 0;
  }
  window_timer_count = 0;
  window_started = now;
  window_started_clock = clock_now;
}

/* Charges the top timer up to NOW; closes the window when it is full
   or when FLUSH is set. */
static void charge_top(timer_ticks now, bool flush)
{
  if (timer_stack) {
    phase_timer_id id = timer_stack->timer;
    if (window_ticks[id] == 0)
      window_timers[window_timer_count++] = id;
    /* At least one tick, so that a timer enters the window's list once. */
    window_ticks[id] += now > top_started ? now - top_started : 1;
  }
  top_started = now;
  if (flush || now - window_started >= window_length)
    close_window(now);
}

void init_phase_timers()
{
  phase_timers_on = time_report_flag != 0;
  if (!phase_timers_on)
    return;
  memset(phase_timer_table, 0, sizeof phase_timer_table);
  for (int i = 0; i < phase_timer_count; i++)
    phase_timer_table[i].name = phase_timer_names[i];
  memset(window_ticks, 0, sizeof window_ticks);
  window_timer_count = 0;
  top_started = window_started = read_ticks();
  window_started_clock = read_processor_clock();
}

void charge_timer_push(phase_timer_id id)
{
  phase_timer *t = &phase_timer_table[id];
  t->used = 1;
  if (t->standalone)
    abort_with_location("timevar", 272, "timevar_push");
  charge_top(read_ticks(), false);

  phase_timer_stack_entry *entry = unused_stack_entries;
  if (entry)
    unused_stack_entries = entry->next;
  else
    entry = (phase_timer_stack_entry *) malloc_or_exit(sizeof *entry);
  entry->timer = id;
  entry->next = timer_stack;
  timer_stack = entry;
}

void charge_timer_pop(phase_timer_id id)
{
  phase_timer_stack_entry *entry = timer_stack;
  if (!entry || entry->timer != id)
    abort_with_location("timevar", 320, "timevar_pop");
  charge_top(read_ticks(), false);
  timer_stack = entry->next;
  entry->next = unused_stack_entries;
  unused_stack_entries = entry;
}

void timevar_start(phase_timer_id id)
{
  if (!phase_timers_on)
    return;
  phase_timer *t = &phase_timer_table[id];
  t->used = 1;
  if (t->standalone)
    abort_with_location("timevar", 360, "timevar_start");
  t->standalone = 1;
  t->running = 1;
  t->start = read_clock_now();
}

void timevar_stop(phase_timer_id id)
{
  if (!phase_timers_on)
    return;
  phase_timer *t = &phase_timer_table[id];
  if (!t->standalone)
    abort_with_location("timevar", 381, "timevar_stop");
  if (t->running)
    add_interval(&t->elapsed, t->start, read_clock_now());
  t->running = 0;
}

phase_times read_phase_timer(phase_timer_id id)
{
  phase_timer *t = &phase_timer_table[id];
  phase_times result = t->elapsed;
  if (!phase_timers_on)
    return result;
  if (t->standalone) {
    if (t->running)
      add_interval(&result, t->start, read_clock_now());
  } else {
    charge_top(read_ticks(), true);
    result = t->elapsed;
  }
  return result;
}

void print_phase_timers(FILE *stream)
{
  if (!phase_timers_on)
    return;
  if (!stream)
    stream = stderr;
  charge_top(read_ticks(), true);

  double total_user = phase_timer_table[phase_total_time].elapsed.user;
  fputs("\nExecution times (seconds)\n", stream);
  for (int i = 1; i < phase_timer_count; i++) {
    const phase_timer &t = phase_timer_table[i];
    if (!t.used)
      continue;
    if (t.elapsed.user < 0.005 && t.elapsed.system < 0.005 && t.elapsed.wall < 0.005)
      continue;
    fprintf(stream, " %-22s:", t.name);
    fprintf(stream, "%7.2f (%2.0f%%) usr", t.elapsed.user,
            total_user == 0 ? 0.0 : t.elapsed.user / total_user * 100);
    fputc('\n', stream);
  }
  fputs(" TOTAL                 :", stream);
  fprintf(stream, "%7.2f          ", total_user);
}

long total_run_time()
{
  phase_times total = read_phase_timer(phase_total_time);
  return long((total.user + total.system) * 1000000);
}

void report_phase_time(const char *name, long microseconds)
{
  long total = total_run_time();
  long percent = total == 0 ? 0 : long(double(microseconds) * 100.0 / double(total) + 0.5);
  fprintf(stderr, "time in %s: %ld.%06ld (%ld%%)\n", name, microseconds / 1000000,
          microseconds % 1000000, percent);
}
