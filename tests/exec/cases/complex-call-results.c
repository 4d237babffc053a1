/* A complex float result comes back in one integer register holding both
   parts; storing it into a complex value kept in two registers goes
   through memory, converted or not.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static _Complex float make(float re, float im)
{
  _Complex float z;
  __real__ z = re;
  __imag__ z = im;
  return z;
}

static double parts(_Complex double z)
{
  return __real__ z * 10 + __imag__ z;
}

int main(void)
{
  _Complex float f = make(1.5f, 2.0f);
  _Complex double d = (_Complex double) make(3.0f, 4.5f);
  printf("%g %g\n", (double) __real__ f, (double) __imag__ f);
  printf("%g %g\n", __real__ d, __imag__ d);
  printf("%g\n", parts((_Complex double) make(2.0f, 0.25f)));
  return 0;
}
