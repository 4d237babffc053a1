/* Benchmark of number conversions (not a test): printf's %.14g, %.17g,
   %g, %f and %d into strings and strtod of printed and short decimals,
   each over the same pseudo-random values, timed by clock().  Prints one
   line per conversion: its name, the milliseconds and a checksum of the
   results (equal checksums: equal results).
     conversions [ROUNDS]      (ROUNDS x 10,000 conversions each, default 20) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define COUNT 10000

static double values[COUNT];
static long integers[COUNT];
static char texts[COUNT][32], shorts[COUNT][16];

static unsigned long state = 88172645463325252UL;

static unsigned long next_random(void)
{
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

/* Values like those of JSON documents and Lua programs: integers,
   prices, measurements and a few of every magnitude. */
static double make_value(long i)
{
  unsigned long r = next_random();
  switch (i % 5) {
  case 0: return (double) (long) (r % 100000);
  case 1: return (double) (long) (r % 1000000) / 100.0;
  case 2: return (double) (r >> 11) / 9007199254740992.0;
  case 3: return (double) (long) (r % 2000001 - 1000000) * 1.5e-3;
  default: {
    double d = (double) (r >> 11) / 9007199254740992.0 + 1.0;
    long e = (long) (next_random() % 80) - 40;
    while (e > 0) d *= 10.0, e--;
    while (e < 0) d /= 10.0, e++;
    return d;
  }
  }
}

static unsigned long sum_text(const char *s, unsigned long h)
{
  while (*s)
    h = h * 31 + (unsigned char) *s++;
  return h;
}

static void report(const char *name, clock_t start, unsigned long checksum)
{
  printf("%-10s %8.1f ms  %016lx\n", name, (double) (clock() - start) * 1000.0 / CLOCKS_PER_SEC,
         checksum);
}

static void run_format(const char *name, const char *format, long rounds)
{
  char buffer[512];
  unsigned long h = 0;
  clock_t start = clock();
  long r, i;
  for (r = 0; r < rounds; r++)
    for (i = 0; i < COUNT; i++) {
      snprintf(buffer, sizeof buffer, format, values[i]);
      if (r == 0)
        h = sum_text(buffer, h);
    }
  report(name, start, h);
}

/* strtod of COUNT texts STRIDE bytes apart from TEXT. */
static void run_strtod(const char *name, const char *text, long stride, long rounds)
{
  char buffer[64];
  unsigned long h = 0;
  clock_t start = clock();
  double total;
  long r, i;
  for (r = 0; r < rounds; r++) {
    total = 0.0;
    for (i = 0; i < COUNT; i++)
      total += strtod(text + i * stride, 0);
    if (r == 0) {
      snprintf(buffer, sizeof buffer, "%.17g", total);
      h = sum_text(buffer, 0);
    }
  }
  report(name, start, h);
}

int main(int argc, char **argv)
{
  long rounds = argc > 1 ? atol(argv[1]) : 20, i, r;
  char buffer[64];
  unsigned long h;
  clock_t start;
  for (i = 0; i < COUNT; i++) {
    values[i] = make_value(i);
    integers[i] = (long) (next_random() % 2000000000) - 1000000000;
    snprintf(texts[i], sizeof texts[i], "%.17g", values[i]);
    r = (long) (next_random() % 100000);
    snprintf(shorts[i], sizeof shorts[i], "%ld.%02ld", r, (long) (next_random() % 100));
  }
  run_format("%.14g", "%.14g", rounds);
  run_format("%.17g", "%.17g", rounds);
  run_format("%g", "%g", rounds);
  run_format("%f", "%f", rounds);
  h = 0;
  start = clock();
  for (r = 0; r < rounds; r++)
    for (i = 0; i < COUNT; i++) {
      snprintf(buffer, sizeof buffer, "%ld", integers[i]);
      if (r == 0)
        h = sum_text(buffer, h);
    }
  report("%d", start, h);
  run_strtod("strtod", texts[0], sizeof texts[0], rounds);
  run_strtod("strtod-2", shorts[0], sizeof shorts[0], rounds);
  return 0;
}
