/* Programs through the SSA passes: a loop that swaps two values (the phi
   copies form a cycle), a variable first set on both arms of a branch,
   a branch on a constant, a loop whose result is dead, a store into part
   of a register, and values live across a call.
   RUN: zorb-exec -O2 -fssa %s
   RUN: zorb-exec -O2 -fssa -fssa-ccp %s
   RUN: zorb-exec -O2 -fssa -fssa-dce %s
   RUN: zorb-exec -O2 -fssa -fssa-ccp -fssa-dce %s */
#include <stdio.h>

struct bits {
  unsigned a : 3, b : 5;
  char c;
};

static long fib_swap(long n)
{
  long a = 0, b = 1, t, i;
  for (i = 0; i < n; i++) {
    t = a;
    a = b;
    b = t + b;
  }
  return a;
}

static long both_arms(long x)
{
  long v;
  if (x > 0)
    v = x * 2;
  else
    v = -x;
  return v + 1;
}

static long constant_branch(long x)
{
  long k = 4, r;
  if (k * 2 == 8)
    r = x + k;
  else
    r = x - k;
  return r;
}

static long dead_loop(long n, long *out)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += i * i;
  *out = n + 1;
  return 3;
}

static long partial(long x)
{
  struct bits b;
  b.a = (unsigned) x;
  b.b = (unsigned) (x >> 3);
  b.c = (char) (x + 1);
  return b.a + b.b * 10 + b.c * 100;
}

static long twice(long x) { return 2 * x; }

static long across_calls(long n)
{
  long s = 0, i, keep = n * 3;
  for (i = 0; i < n; i++)
    s += twice(i) + keep;
  return s;
}

int main(void)
{
  long out = 0, r;
  printf("%ld %ld %ld\n", fib_swap(10), both_arms(5), both_arms(-4));
  printf("%ld\n", constant_branch(10));
  r = dead_loop(1000, &out);
  printf("%ld %ld\n", r, out);
  printf("%ld %ld\n", partial(13), partial(250));
  printf("%ld\n", across_calls(6));
  return 0;
}
