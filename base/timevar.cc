/* base/timevar.cc: the phase timers: a stack of timers charged from
   the processor clock, standalone timers, and the -ftime-report table. */
#include "base/base.h"

#include <ctime>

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

static bool phase_timers_on;
static phase_timer_stack_entry *timer_stack;
static phase_timer_stack_entry *unused_stack_entries;
static phase_times top_started;    /* when the top timer began being charged */

/* User time from the processor clock; system and wall time are not read. */
static phase_times read_clock_now()
{
  phase_times now = {0, 0, 0};
  clock_t ticks = clock();
  if (ticks != (clock_t) -1)
    now.user = double(ticks) / CLOCKS_PER_SEC;
  return now;
}

static void add_interval(phase_times *to, const phase_times &from, const phase_times &until)
{
  to->user += until.user - from.user;
  to->system += until.system - from.system;
  to->wall += until.wall - from.wall;
}

void init_phase_timers()
{
  phase_timers_on = time_report_flag != 0;
  if (!phase_timers_on)
    return;
  memset(phase_timer_table, 0, sizeof phase_timer_table);
  for (int i = 0; i < phase_timer_count; i++)
    phase_timer_table[i].name = phase_timer_names[i];
}

void timevar_push(phase_timer_id id)
{
  if (!phase_timers_on)
    return;
  phase_timer *t = &phase_timer_table[id];
  t->used = 1;
  if (t->standalone)
    abort_with_location("timevar", 272, "timevar_push");
  phase_times now = read_clock_now();
  if (timer_stack)
    add_interval(&phase_timer_table[timer_stack->timer].elapsed, top_started, now);
  top_started = now;

  phase_timer_stack_entry *entry = unused_stack_entries;
  if (entry)
    unused_stack_entries = entry->next;
  else
    entry = (phase_timer_stack_entry *) malloc_or_exit(sizeof *entry);
  entry->timer = id;
  entry->next = timer_stack;
  timer_stack = entry;
}

void timevar_pop(phase_timer_id id)
{
  if (!phase_timers_on)
    return;
  phase_timer_stack_entry *entry = timer_stack;
  if (!entry || entry->timer != id)
    abort_with_location("timevar", 320, "timevar_pop");
  phase_times now = read_clock_now();
  add_interval(&phase_timer_table[id].elapsed, top_started, now);
  top_started = now;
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
  } else if (timer_stack && timer_stack->timer == id)
    add_interval(&result, top_started, read_clock_now());
  return result;
}

void print_phase_timers(FILE *stream)
{
  if (!phase_timers_on)
    return;
  if (!stream)
    stream = stderr;
  /* Charge the top of the stack up to now. */
  phase_times now = read_clock_now();
  if (timer_stack)
    add_interval(&phase_timer_table[timer_stack->timer].elapsed, top_started, now);
  top_started = now;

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
