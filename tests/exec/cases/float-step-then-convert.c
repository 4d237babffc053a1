/* A double stepped from a constant and converted to an integer: the
   combiner's probe of a register stepped from its own value does not
   fold float operations with an integer zero in its place.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

long f(long a)
{
  double e = 2.0;
  e = e - a;
  return (long) e;
}

double g(double x, long n)
{
  double e = 0.5;
  e = e * x + n;
  return e;
}

int main(void)
{
  printf("%ld %ld %ld\n", f(0), f(5), f(-7));
  printf("%g %g\n", g(4.0, 3), g(-2.0, 1));
  return 0;
}
