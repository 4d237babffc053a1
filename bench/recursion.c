/* Recursion: naive Fibonacci and Ackermann. */
#include <stdio.h>

static long fib(long n)
{
  return n < 2 ? n : fib(n - 1) + fib(n - 2);
}

/* For m = 2 the result is 2n + 3, so main's call gives 603, nested hundreds of calls deep. */
static long ack(long m, long n)
{
  if (m == 0)
    return n + 1;
  if (n == 0)
    return ack(m - 1, 1);
  return ack(m - 1, ack(m, n - 1));
}

int main(void)
{
  printf("%ld %ld\n", fib(27), ack(2, 300));
  return 0;
}
