/* Calls with 0 to 8 arguments, recursion, function pointers and variadic
   functions.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <stdarg.h>

long f0(void) { return 42; }
long f1(long a) { return a * 2; }
long f2(long a, long b) { return a - b; }
long f3(long a, long b, long c) { return a * b + c; }
long f4(long a, long b, long c, long d) { return a + b * c - d; }
/* The caller passes a different power of two for each parameter, so 31 comes out only if all five
   arrive; order does not show here. */
long f5(long a, long b, long c, long d, long e) { return a ^ b ^ c ^ d ^ e; }
long f6(long a, long b, long c, long d, long e, long f) { return a + b + c + d + e + f; }
/* Gives each argument its own decimal digit, so 1 to 7 print as 1234567 and a swapped or lost
   argument is visible in the result. */
long f7(long a, long b, long c, long d, long e, long f, long g)
{
  return a * 1000000 + b * 100000 + c * 10000 + d * 1000 + e * 100 + f * 10 + g;
}
long f8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  return f7(a, b, c, d, e, f, g) * 10 + h;
}
long fib(long n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
long apply(long (*f)(long, long), long a, long b) { return f(a, b); }

/* Every variadic argument must be a long, hence the L suffixes in main. A count of 0 reads nothing
   and returns 0. */
long sum(long count, ...)
{
  va_list ap;
  long total = 0;
  va_start(ap, count);
  while (count-- > 0)
    total += va_arg(ap, long);
  va_end(ap);
  return total;
}

/* Reads each argument as a double, so callers must write 1.0 and not 1. count must not be 0, as it
   is the divisor. */
double mean(int count, ...)
{
  va_list ap;
  double total = 0;
  int i;
  va_start(ap, count);
  for (i = 0; i < count; i++)
    total += va_arg(ap, double);
  va_end(ap);
  return total / count;
}

int main(void)
{
  long (*table[3])(long, long) = { f2, 0, 0 };
  printf("%ld %ld %ld %ld %ld\n", f0(), f1(21), f2(5, 8), f3(3, 4, 5), f4(1, 2, 3, 4));
  printf("%ld %ld\n", f5(1, 2, 4, 8, 16), f6(1, 2, 3, 4, 5, 6));
  printf("%ld %ld\n", f7(1, 2, 3, 4, 5, 6, 7), f8(1, 2, 3, 4, 5, 6, 7, 8));
  printf("%ld %ld\n", fib(20), apply(table[0], 10, 3));
  printf("%ld %ld %ld\n", sum(0), sum(3, 1L, 2L, 3L), sum(8, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L));
  printf("%g\n", mean(4, 1.0, 2.0, 3.5, 4.5));
  return 0;
}
