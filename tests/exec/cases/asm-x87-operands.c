/* asm statements on the x87 stack: inputs placed in st(0) and st(1) in
   either order (a subtraction tells them apart), an input popped by the
   asm through a clobber, an input left in st(1) and popped after the asm,
   and an output pushed over a live value.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static double top_minus_second(double top, double second)
{
  double r;
  __asm__("fsub %%st(1), %%st" : "=t"(r) : "0"(top), "u"(second));
  return r;
}

static double second_minus_top(double top, double second)
{
  double r;
  __asm__("fsubr %%st(1), %%st" : "=t"(r) : "u"(second), "0"(top));
  return r;
}

static double arc_tangent(double y, double x)
{
  double r;
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

static double scale(double x, double n)
{
  double r;
  __asm__("fscale" : "=t"(r) : "0"(x), "u"(n));
  return r;
}

static double one_plus(double x)
{
  double one;
  __asm__("fld1" : "=t"(one));
  return one + x;
}

int main(void)
{
  volatile double a = 10.0, b = 4.0;
  printf("%g %g\n", top_minus_second(a, b), second_minus_top(a, b));
  printf("%.6f\n", 4 * arc_tangent(1.0, 1.0));
  printf("%g\n", scale(3.0, b));
  printf("%g\n", one_plus(a));
  return 0;
}
