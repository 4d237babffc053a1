/* Self-calls whose value is returned become jumps back to the start when
   optimising; every other call stays a call.  Swapped and overlapping
   arguments, arguments with side effects or calls in them, stack
   arguments, narrow and floating parameters, a self-call whose value is
   used or ignored, and a self-call inside another call's arguments.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static long counter;

static long gcd(long a, long b)
{
  if (b == 0)
    return a;
  return gcd(b, a % b);
}

/* The second argument reads the first parameter, the first the second. */
static long swap_down(long a, long b, long n)
{
  if (n == 0)
    return a * 10 + b;
  return swap_down(b, a, n - 1);
}

static long sum(long n, long acc)
{
  if (n == 0)
    return acc;
  return sum(n - 1, acc + n);
}

static long bump(long x)
{
  counter += x;
  return x;
}

/* A call inside an argument, and a post-increment of a parameter in
   another. */
static long with_calls(long n, long acc, long i)
{
  if (n <= 0)
    return acc * 100 + i;
  return with_calls(n - 1, acc + bump(n), i++ + 2);
}

/* The value is used after the self-call: no jump. */
static long fact(long n)
{
  if (n <= 1)
    return 1;
  return n * fact(n - 1);
}

/* The value of the self-call is ignored and more work follows. */
static long ignored(long n)
{
  if (n == 0)
    return 0;
  ignored(n - 1);
  return n;
}

/* Eight parameters: the last two arrive on the stack. */
static long eight(long a, long b, long c, long d, long e, long f, long g, long h)
{
  if (a == 0)
    return b + c + d + e + f + g + h;
  return eight(a - 1, h, b, c, d, e, f, g + 1);
}

static int narrow(char c, short s, int n)
{
  if (n == 0)
    return c * 1000 + s;
  return narrow((char) (c + 1), (short) (s - 3), n - 1);
}

static double halve(double x, int n)
{
  if (n == 0)
    return x;
  return halve(x / 2, n - 1);
}

static void count_down(long n)
{
  if (n == 0)
    return;
  counter += n;
  count_down(n - 1);
}

/* The self-call is an argument of another call. */
static long nested(long n)
{
  if (n == 0)
    return 1;
  return bump(nested(n - 1)) + 1;
}

static long through_conditional(long n, long acc)
{
  if (n == 0)
    return acc;
  return n & 1 ? through_conditional(n - 1, acc + 3) : through_conditional(n - 1, acc * 2);
}

/* A local array in the frame. */
static long with_array(long n)
{
  long v[4];
  v[n & 3] = n;
  if (n == 0)
    return v[0];
  return with_array(n - 1) + v[n & 3];
}

/* Each round's alloca block lives until the function returns. */
static long with_alloca(long n, long acc)
{
  char *p = __builtin_alloca(16);
  p[0] = (char) (n % 100);
  if (n == 0)
    return acc;
  return with_alloca(n - 1, acc + p[0]);
}

static long deep(long n, long acc)
{
  if (n == 0)
    return acc;
  return deep(n - 1, acc ^ n);
}

int main(void)
{
  printf("%ld %ld\n", gcd(1071, 462), gcd(17, 5));
  printf("%ld %ld\n", swap_down(1, 2, 3), swap_down(1, 2, 4));
  printf("%ld\n", sum(100, 0));
  counter = 0;
  printf("%ld", with_calls(10, 0, 1));
  printf(" %ld\n", counter);
  printf("%ld %ld\n", fact(10), ignored(5));
  printf("%ld\n", eight(5, 1, 2, 3, 4, 5, 6, 7));
  printf("%d %.4f\n", narrow(1, 100, 5), halve(80.0, 4));
  counter = 0;
  count_down(10);
  printf("%ld\n", counter);
  counter = 0;
  printf("%ld", nested(4));
  printf(" %ld\n", counter);
  printf("%ld\n", through_conditional(10, 1));
  printf("%ld\n", with_array(6));
  printf("%ld\n", with_alloca(1000, 0));
  printf("%ld\n", deep(200000, 0));
  return 0;
}
