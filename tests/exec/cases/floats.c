/* Floating arithmetic, comparisons with NaN and conversions between the
   integer and floating types.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

double half(double x) { return x / 2; }
float twice(float x) { return x * 2; }
long double third(long double x) { return x / 3; }

int main(void)
{
  double zero = 0.0, nan = zero / zero, x = 1e300;
  float f = 3.25f;
  long double l = 10.0L;
  long n = -7;
  unsigned long u = 18446744073709551615UL;
  printf("%g %g %.10Lg\n", half(5.0), (double) twice(f), third(l));
  printf("%d %d %d %d\n", nan == nan, nan != nan, nan < 1.0, nan >= 1.0);
  printf("%d %d\n", 1.0 < 2.0, -0.0 == 0.0);
  printf("%g %g\n", x * 1e10, -x * 1e10);
  printf("%ld %ld %ld\n", (long) 3.99, (long) -3.99, (long) 1e18);
  printf("%g %g %g\n", (double) n, (double) u, (double) (unsigned long) 9007199254740993UL);
  printf("%lu\n", (unsigned long) 1.8446744073709550e19);
  printf("%.17g %.9g\n", 0.1 + 0.2, (double) (0.1f + 0.2f));
  printf("%d %d\n", (signed char) 300, (unsigned char) -1);
  return 0;
}
