/* Float constants passed to prototyped functions are pushed from a
   register (the 64-bit push takes no floating constant).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static double mix(float a, double b, float c, long n)
{
  return a * 100 + b * 10 + c + n;
}

static float half(float x)
{
  return x / 2;
}

int main(void)
{
  printf("%g\n", mix(1.5f, 2.25, 0.5f, 3));
  printf("%g\n", (double) half(7.0f));
  printf("%g\n", mix(half(3.0f), half(1.0f), -0.25f, 0));
  return 0;
}
