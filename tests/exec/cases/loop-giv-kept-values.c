/* Register givs that are not replaceable, reduced to a register that is
   copied into the giv's own after its insn: a giv read after the loop
   (also when the loop does not run), one read before its insn in the
   next iteration, one set only on some iterations, a negative
   multiplier, a counter stepped by 3 and twice per iteration, and a giv
   of a counter left early.  Each prints the values after the loop.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -freduce-all-givs %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdio.h>

long a[256];

static long after(long n)
{
  long i, x = -1, s = 0;
  for (i = 0; i < n; i++) {
    x = i * 7 + 3;
    s += a[x & 255];
  }
  return s * 1000 + x;
}

/* x is read before its insn: the value of the iteration before. */
static long before(long n)
{
  long i, x = 5, s = 0;
  for (i = 0; i < n; i++) {
    s = s * 3 + x;
    x = i * 11 - 4;
    s ^= a[(x + 100) & 255];
  }
  return s + x;
}

/* Set only when the element is odd. */
static long sometimes(long n)
{
  long i, x = 0, s = 0;
  for (i = 0; i < n; i++) {
    if (a[i & 255] & 1)
      x = i * 13 + 1;
    s += x;
  }
  return s * 7 + x;
}

static long negative(long n)
{
  long i, x = 0, s = 0;
  for (i = 2; i < n; i += 3) {
    x = 40 - i * 5;
    s += a[(x + 1000) & 255] + x;
  }
  return s * 100 + x;
}

static long twice(long n)
{
  long i, x = 0, y = 0, s = 0;
  for (i = 0; i < n;) {
    x = i * 9;
    i += 2;
    y = i * 6 + 1;
    i++;
    s += a[(x + y) & 255];
  }
  return s + x * 10 + y;
}

static long early(long n, long stop)
{
  long i, x = 0, s = 0;
  for (i = 0; i < n; i++) {
    x = i * 24 + 8;
    if (a[i & 255] == stop)
      break;
    s += x;
  }
  return s * 3 + x;
}

int main(void)
{
  long k, n;
  for (k = 0; k < 256; k++)
    a[k] = (k * 37 + 11) % 101;
  for (n = 0; n < 40; n += 3)
    printf("%ld: %ld %ld %ld %ld %ld %ld\n", n, after(n), before(n), sometimes(n), negative(n),
           twice(n), early(n, 48));
  printf("%ld %ld %ld\n", after(1000), before(999), sometimes(1001));
  printf("%ld %ld %ld\n", negative(500), twice(600), early(1000, 12));
  return 0;
}
