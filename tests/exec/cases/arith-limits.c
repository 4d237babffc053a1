/* Integer arithmetic at the 64-bit limits, unsigned wrap, shifts and the
   signs of division and remainder.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <limits.h>

long add(long a, long b) { return a + b; }
unsigned long mul(unsigned long a, unsigned long b) { return a * b; }

int main(void)
{
  long max = LONG_MAX, min = LONG_MIN;
  unsigned long u = ULONG_MAX;
  long values[] = { 7, -7, 1, -1, 100, -100 };
  int i, j;
  printf("%ld %ld %lu\n", max, min, u);
  printf("%lu %lu\n", u + 1, mul(u, u));
  printf("%ld %ld\n", add(max, -1), add(min, 1));
  printf("%ld %lu\n", max >> 62, u >> 63);
  printf("%ld %ld\n", min >> 63, (-5L) >> 1);
  printf("%lx %lx\n", 1UL << 63, 0xfUL << 60);
  for (i = 0; i < 6; i += 2)
    for (j = 0; j < 6; j++)
      printf("%ld/%ld=%ld %%=%ld\n", values[i], values[j] == 0 ? 1 : values[j],
             values[i] / values[j], values[i] % values[j]);
  printf("%lu %lu\n", u / 3, u % 10);
  printf("%d %d\n", (int) sizeof(int), (int) sizeof(long));
  printf("%d\n", INT_MAX == LONG_MAX);
  return 0;
}
