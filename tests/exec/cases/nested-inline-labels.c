/* Nested functions that may be inlined (-finline-functions), one holding
   a nested function of its own, in a function that calls itself in tail
   position: the label range each compiled function uses stays its own.
   RUN: zorb-exec -O2 -finline-functions %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

static long total;

static long outer(long n)
{
  long twice(long x)
  {
    long add_n(long y) { return y + n; }
    return add_n(x) * 2;
  }
  long (*through)(long) = twice;
  total += twice(n) + through(n + 1);
  if (n > 0)
    return outer(n - 1);
  return total;
}

static long walk(long n)
{
  long step(void) { long back(void) { return n % 3; } return back() + 1; }
  total += step();
  if (n > 0)
    return walk(n - 1);
  return total;
}

int main(void)
{
  printf("%ld\n", outer(4));
  total = 0;
  printf("%ld\n", walk(5));
  return 0;
}
