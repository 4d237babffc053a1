/* Loads of globals that PRE moves while stores into the same globals
   are rewritten to go through the load's register: the values read
   after each store must be the stored ones, on every path.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

long g, h;

static long diamond(long c)
{
  long x;
  if (c)
    x = g;
  else {
    g = c + 5;
    x = 0;
  }
  return x + g;
}

static long loop(long n)
{
  long s = 0, i;
  for (i = 0; i < n; i++) {
    s += g;
    if (i & 1)
      g = i * 3;
    else if (i % 5 == 0)
      h = g + i;
    s += g + h;
  }
  return s;
}

static long twice(long c)
{
  long a = h;
  if (c > 2)
    h = a + c;
  else if (c > 0)
    h = 7;
  return a * 100 + h;
}

static void acc(long *a, long n)
{
  long i;
  for (i = 0; i < n; i++)
    g += a[i];
}

int main(void)
{
  long c, r;
  for (c = 0; c < 4; c++) {
    g = 10 * c;
    r = diamond(c);
    printf("diamond(%ld) = %ld, g = %ld\n", c, r, g);
  }
  g = 2;
  h = 1;
  r = loop(23);
  printf("loop = %ld, g = %ld, h = %ld\n", r, g, h);
  for (c = 0; c < 5; c++)
    printf("twice(%ld) = %ld\n", c, twice(c));
  {
    long a[6] = {1, 20, 300, 4000, 50000, 600000};
    g = 7;
    acc(a, 6);
    acc(a, 0);
    printf("acc: g = %ld\n", g);
  }
  return 0;
}
