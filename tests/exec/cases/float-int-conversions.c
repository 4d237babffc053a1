/* Conversions between the floating types and integers of every width,
   through functions so that none is folded: a floating value to an
   unsigned 64-bit integer (the x87 conversion's input is also its scratch
   register), and a byte to a floating value (a 16-bit x87 integer load).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static unsigned long d2u(double x) { return (unsigned long) x; }
static long d2l(double x) { return (long) x; }
static unsigned long f2u(float x) { return (unsigned long) x; }
static unsigned long ld2u(long double x) { return (unsigned long) x; }
static unsigned char d2uc(double x) { return (unsigned char) x; }
static signed char d2sc(double x) { return (signed char) x; }
static double u2d(unsigned long x) { return (double) x; }
static float u2f(unsigned long x) { return (float) x; }
static long double u2ld(unsigned long x) { return (long double) x; }
static double l2d(long x) { return (double) x; }
static double uc2d(unsigned char x) { return x; }
static long double sc2ld(signed char x) { return x; }

int main(void)
{
  static const double ds[] = {0.0, 1.5, 255.75, 1e10, 9223372036854775807.0, 9223372036854775808.0,
                              1.8e19, 12345678901234567.0, 4294967296.5, 100.25};
  static const unsigned long us[] = {0, 1, 255, 0x7fffffffffffffffUL, 0x8000000000000000UL,
                                     0xffffffffffffffffUL, 0x8000000000000001UL, 123456789012345UL,
                                     0xfffffffffffff800UL, 0x20000000000081UL};
  int i;
  for (i = 0; i < 10; i++) {
    printf("%lu %ld %lu %lu %u %d\n", d2u(ds[i]), ds[i] < 9.2e18 ? d2l(ds[i]) : 0L,
           ds[i] < 1.8e19 ? f2u((float) ds[i]) : 0UL, ld2u(ds[i]),
           ds[i] < 256 ? (unsigned) d2uc(ds[i]) : 0u, ds[i] < 127 ? d2sc(ds[i]) : 0);
    printf("%.1f %.1f %.1Lf %.1f %.1f %.1Lf\n", u2d(us[i]), (double) u2f(us[i]), u2ld(us[i]),
           l2d((long) us[i]), uc2d((unsigned char) us[i]), sc2ld((signed char) us[i]));
  }
  return 0;
}
