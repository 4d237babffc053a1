/* Unrolled loops left early: counters and the values computed from them
   after the loop, whether it was left at its end or through an early
   exit (a return, a break, a goto), for known counts that unroll
   modulo-wise (12, 30, 60, 100), a prime count (13), counting down, a
   pointer counter, a char counter, a count known only at run time, two
   steps of the counter in an iteration and a counter set again after
   the loop.
   Each function runs with the early exit taken at several places and
   not at all.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdio.h>

long a[256];
long b[256];
int last;

/* Left by a return (the counter is dead there), the counter is used
   after the loop's end. */
static long ret60(void)
{
  int i;
  long s = 0;
  for (i = 0; i < 60; i++) {
    if (a[i] < 0)
      return -1000 - s;
    s += a[i] * 3;
  }
  last = i;
  return s + i;
}

static unsigned long ret100(void)
{
  int i;
  unsigned long s = 1;
  for (i = 0; i < 100; i++) {
    if (a[i] < 0)
      return 0 - s;
    b[i] = (long) (s & 0xffff);
    s = s * 5 + a[i];
  }
  return s ^ (i * 7);
}

/* Counted by twos and by threes downwards. */
static long ret_step2(void)
{
  long i;
  long s = 0;
  for (i = 4; i < 64; i += 2) {
    if (a[i] < 0)
      return -s;
    s += a[i + 1] * i;
  }
  return s * 1000 + i;
}

static long ret_down(void)
{
  int i;
  long s = 0;
  for (i = 90; i > 0; i -= 3) {
    if (a[i] < 0)
      return s - 7;
    s += a[i] - i;
  }
  return s * 100 + i;
}

/* Left by a break: the counter is read after the loop on both paths. */
static int brk30(void)
{
  int i;
  for (i = 0; i < 30; i++) {
    if (a[i] < 0)
      break;
    b[i] = a[i] + i;
  }
  return i;
}

/* A giv of the counter used after the loop. */
static long giv12(void)
{
  int i;
  long t = 0;
  for (i = 0; i < 12; i++) {
    if (a[i] < 0)
      return t;
    t = i * 8 + 3;
    b[i * 2] = t + a[i];
  }
  return t + i * 100;
}

/* Thirteen iterations: a prime count. */
static long prime13(void)
{
  int i;
  long s = 0;
  for (i = 0; i < 13; i++) {
    if (a[i] < 0)
      return -s - 1;
    s = s * 2 + a[i] + i;
  }
  return s * 100 + i;
}

/* A pointer counter. */
static long ptr64(void)
{
  long *p;
  long s = 0;
  for (p = a; p < a + 64; p++) {
    if (*p < 0)
      return -s - 2;
    s += *p;
  }
  return s * 1000 + (p - a);
}

/* A char counter running up to 200. */
static long char200(void)
{
  unsigned char c;
  long s = 0;
  for (c = 0; c < 200; c++) {
    if (a[c] < 0)
      return -s - 3;
    s += a[c] ^ c;
  }
  return s * 1000 + c;
}

/* A count known only at run time, left by a goto. */
static long var_goto(int n)
{
  int i;
  long s = 0;
  for (i = 0; i < n; i++) {
    if (a[i] < 0)
      goto out;
    s += a[i] * (i + 1);
  }
  return s * 1000 + i;
out:
  return -s - 4;
}

/* A second counter stepped in the same loop. */
static long two_counters(void)
{
  int i, j = 5;
  long s = 0;
  for (i = 0; i < 40; i++) {
    if (a[i] < 0)
      return -j;
    j += 3;
    s += a[j % 200];
  }
  return s * 10000 + i * 100 + j;
}

/* Two steps of the counter in each iteration. */
static long two_steps(void)
{
  int i;
  long s = 0;
  for (i = 0; i < 120;) {
    i++;
    if (a[i] < 0)
      return -s - 5;
    s += a[i] * i;
    i++;
  }
  return s * 1000 + i;
}

/* The counter set again after the loop, so dead on every exit. */
static long reused(void)
{
  int i;
  long s = 0;
  for (i = 0; i < 60; i++) {
    if (a[i] < 0)
      break;
    s += a[i] << (i & 3);
  }
  for (i = 0; i < 3; i++)
    s = s * 3 + a[i + 60];
  return s * 10 + i;
}

static void fill(int neg)
{
  int i;
  for (i = 0; i < 256; i++)
    a[i] = (i * 7 + 3) % 11, b[i] = 0;
  if (neg >= 0)
    a[neg] = -1;
}

int main(void)
{
  static const int places[] = {-1, 0,  1,  2,  5,  11, 12, 13, 29,  30,
                               45, 59, 60, 61, 63, 64, 90, 99, 150, 199};
  unsigned k;
  for (k = 0; k < sizeof places / sizeof places[0]; k++) {
    unsigned long bs = 0;
    long r;
    int i;
    fill(places[k]);
    last = -1;
    r = ret60();
    printf("%d: %ld %d", places[k], r, last);
    printf(" %lu", ret100());
    for (i = 0; i < 100; i++)
      bs = bs * 3 + (unsigned long) b[i];
    printf(" %lu %ld %ld", bs, ret_step2(), ret_down());
    printf(" %d", brk30());
    printf(" %ld %ld %ld %ld", giv12(), prime13(), ptr64(), char200());
    printf(" %ld %ld %ld %ld", var_goto(0), var_goto(7), var_goto(61), two_counters());
    printf(" %ld %ld\n", two_steps(), reused());
  }
  return 0;
}
