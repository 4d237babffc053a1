/* Mutual recursion in tail position, three million rounds deep: at -O2
   and -O3 each call is a jump that reuses the caller's frame, so the
   stack does not grow (as calls the rounds would need far more stack
   than a process has).  One pair of functions passes two values, the
   other three functions pass three and return nothing.  (At -O3 the
   inliner merges pong into ping, and the call left in the merged body is
   followed by the inlined return's copies, so it stays a call.)
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 -fno-inline-functions %s */
#include <stdio.h>

long ping(long n, long acc);
long pong(long n, long acc);

long ping(long n, long acc)
{
  if (n == 0)
    return acc;
  return pong(n - 1, acc + (n & 7));
}

long pong(long n, long acc)
{
  if (n == 0)
    return -acc;
  return ping(n - 1, acc ^ n);
}

static long total;
static void red(long n, long a, long b);
static void green(long n, long a, long b);
static void blue(long n, long a, long b);

static void red(long n, long a, long b)
{
  if (n == 0) {
    total = a * 1000 + b;
    return;
  }
  green(n - 1, b, (a + 1) % 1000);
}

static void green(long n, long a, long b)
{
  blue(n, a + 2, b % 997);
}

static void blue(long n, long a, long b)
{
  red(n, b, a % 991);
}

int main(void)
{
  printf("%ld %ld\n", ping(6000000, 0), ping(6000001, 0));
  red(3000000, 1, 2);
  printf("%ld\n", total);
  return 0;
}
