/* A counter stepped from its own value and compared with zero right after
   gives the same values when the step also sets the flags: count-down
   loops of several lengths, steps that cross zero, and the value after.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static long down(long n)
{
  long s = 0;
  do {
    n = n - 1;
    s = s * 3 + n;
  } while (n >= 0);
  return s + n * 1000;
}

static long cross(long x, long step)
{
  long hits = 0, i;
  for (i = 0; i < 10; i++) {
    x = x - step;
    if (x < 0)
      hits += x;
    else if (x == 0)
      hits += 100;
  }
  return hits * 10 + x;
}

static long table[5] = {3, 1, 4, 1, 5};

int main(void)
{
  long i, t = 0;
  for (i = 0; i < 5; i++)
    t = t * 7 + table[i];
  printf("%ld %ld %ld %ld\n", down(1), down(5), down(0), down(-3));
  printf("%ld %ld %ld\n", cross(10, 3), cross(0, -2), cross(6, 2));
  printf("%ld\n", t);
  return 0;
}
