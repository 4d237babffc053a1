/* Unrolled loops whose early exits read the counter: each exit of the
   copies must see the counter's value at that point of that copy.  Two
   exits to different places, an exit after the counter's step inside
   the body, a counter stepped twice per iteration with an exit between
   the steps, two counters read at the exit, counting down, a char
   counter, a prime count (a prologue runs the left-over iterations), an
   inner loop whose exit goes on with the outer one, and a goto out.
   Each function runs with its exit taken at every place and not at all,
   and prints the values after the loop.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdio.h>

long a[256];
long hits;

static long find100(long x)
{
  long i;
  for (i = 0; i < 100; i++)
    if (a[i] == x)
      break;
  return i;
}

/* Two exits: one returns a value computed from the counter, the other
   breaks to a read of it. */
static long two_exits(long x, long y)
{
  long i;
  for (i = 0; i < 60; i++) {
    if (a[i] == x)
      return i * 3 + 1;
    if (a[i + 1] == y)
      break;
    hits += a[i] & 1;
  }
  return -i;
}

/* The exit reads the counter after its step in the body. */
static long after_step(long x)
{
  long i = 0;
  while (i < 30) {
    i++;
    if (a[i] == x)
      goto out;
  }
  return 1000 + i;
out:
  return i;
}

/* Stepped twice per iteration, an exit between the steps. */
static long twice(long x)
{
  long i;
  for (i = 0; i < 48;) {
    if (a[i] == x)
      break;
    i += 2;
    if (a[i + 1] == x)
      break;
    i += 2;
  }
  return i;
}

/* Two counters read where the loop is left. */
static long pair(long x)
{
  long i, j = 7;
  for (i = 0; i < 40; i++) {
    if (a[i] == x)
      break;
    j += 3;
  }
  return i * 1000 + j;
}

static long down(long x)
{
  long i;
  for (i = 99; i >= 0; i--)
    if (a[i] == x)
      break;
  return i;
}

static int small(long x)
{
  unsigned char c;
  for (c = 10; c < 110; c++)
    if (a[c] == x)
      break;
  return c;
}

/* 97 iterations: a prime count. */
static long prime(long x)
{
  long i;
  for (i = 0; i < 97; i++)
    if (a[i] == x)
      break;
  return i;
}

static long step3(long x)
{
  long i;
  for (i = 1; i < 91; i += 3)
    if (a[i] == x)
      break;
  return i;
}

/* The inner loop's exit goes on with the outer loop. */
static long nest(long x)
{
  long i, j, s = 0;
  for (i = 0; i < 4; i++) {
    for (j = 0; j < 20; j++)
      if (a[i * 20 + j] == x)
        break;
    s = s * 31 + j;
  }
  return s;
}

int main(void)
{
  long k, t = 0;
  for (k = 0; k < 256; k++)
    a[k] = k * 2 + 1;
  for (k = -1; k < 130; k++) {
    long x = k < 0 ? -5 : k * 2 + 1;
    long r[10];
    int n;
    r[0] = find100(x);
    r[1] = two_exits(x, x + 4);
    r[2] = after_step(x);
    r[3] = twice(x);
    r[4] = pair(x);
    r[5] = down(x);
    r[6] = small(x);
    r[7] = prime(x);
    r[8] = step3(x);
    r[9] = nest(x);
    for (n = 0; n < 10; n++)
      t = t * 7 + r[n];
    if (k % 16 == 0 || k < 4 || (k > 94 && k < 102))
      printf("%ld: %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", k, r[0], r[1], r[2], r[3], r[4],
             r[5], r[6], r[7], r[8], r[9]);
  }
  printf("%ld %ld\n", t, hits);
  return 0;
}
