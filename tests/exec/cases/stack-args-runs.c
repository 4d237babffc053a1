/* Runs of calls with arguments on the stack in one block, so that the
   stack-pointer adjustments around them meet: a deallocation followed by
   the next call's allocation, pushes right after a deallocation, and
   locals addressed through the stack pointer between the calls.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

long g9(long a, long b, long c, long d, long e, long f, long g, long h, long i)
{
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i;
}

long g7(long a, long b, long c, long d, long e, long f, long g)
{
  return a * 1000000 + b * 100000 + c * 10000 + d * 1000 + e * 100 + f * 10 + g;
}

struct pair { long lo, hi; };

long take_pair(struct pair p, long k) { return p.lo * k + p.hi; }

static long sink[4];

static void keep(long *p, int n)
{
  int i;
  for (i = 0; i < n; i++)
    sink[i & 3] += p[i];
}

long mixed(long x)
{
  long local[3];
  struct pair p;
  local[0] = g9(x, 1, 2, 3, 4, 5, 6, 7, 8);
  local[1] = g7(x, 2, 3, 4, 5, 6, 7);
  p.lo = local[0];
  p.hi = local[1];
  local[2] = take_pair(p, x) + g9(local[0], local[1], x, x, x, x, x, x, 1);
  keep(local, 3);
  return local[0] - local[1] + local[2];
}

int main(void)
{
  long x = 3, y = 4, i;
  char buf[64];
  printf("%ld %ld %ld\n", x, y, x + y);
  printf("%ld\n", x * y);
  printf("%ld %ld\n", g9(x, y, 1, 2, 3, 4, 5, 6, 7), g9(1, 1, 1, 1, 1, 1, 1, 1, x));
  printf("%ld %ld %ld\n", g7(1, 2, 3, 4, 5, 6, 7), g7(x, y, x, y, x, y, x), g9(g7(1, 1, 1, 1, 1, 1, 1), 0, 0, 0, 0, 0, 0, 0, 1));
  for (i = 0; i < 4; i++) {
    sprintf(buf, "%ld:%ld:%ld:%ld:%ld", i, i * i, g9(i, i, i, i, i, i, i, i, i), i - 7, mixed(i));
    printf("%s %d\n", buf, (int) strlen(buf));
  }
  printf("%ld %ld %ld %ld\n", sink[0], sink[1], sink[2], sink[3]);
  return 0;
}
