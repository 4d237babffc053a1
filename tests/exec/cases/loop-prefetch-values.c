/* Loops given prefetches (-fprefetch-loop-arrays with a tuning that has
   a prefetch block) compute what they did without them: array walks up
   and down, by several strides, reading and writing, with known and
   unknown counts.
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -fprefetch-loop-arrays -march=pentium4 %s
   RUN: zorb-exec -O3 -fprefetch-loop-arrays -march=pentium4 %s
*/
#include <stdio.h>

long a[5000], b[5000];
double d[5000];
struct pair { long x, y; } p[3000];

long sum(long n)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += a[i] * b[i];
  return s;
}

void fill(void)
{
  long i;
  for (i = 0; i < 5000; i++) {
    a[i] = i * 3 - 7;
    b[i] = 5000 - i;
  }
}

void strided(long step)
{
  long i;
  for (i = 0; i < 4000; i += 4)
    a[i] += b[i + 1] * step;
}

double scale(long n, double f)
{
  long i;
  double t = 0;
  for (i = 0; i < n; i++) {
    d[i] = a[i] * f;
    t += d[i];
  }
  return t;
}

long pairs(long n)
{
  long i, s = 0;
  for (i = 0; i < n; i++) {
    p[i].x = i;
    p[i].y = 2 * i + 1;
    s += p[i].x ^ p[i].y;
  }
  return s;
}

long backwards(void)
{
  long i, s = 0;
  for (i = 4999; i >= 0; i--)
    s = s * 3 + b[i];
  return s;
}

int main(void)
{
  fill();
  printf("sum %ld %ld %ld\n", sum(5000), sum(33), sum(0));
  strided(3);
  printf("strided %ld %ld %ld\n", a[0], a[3996], sum(5000));
  printf("scale %g\n", scale(4096, 0.25));
  printf("pairs %ld %ld\n", pairs(3000), pairs(40));
  printf("backwards %ld\n", backwards());
  return 0;
}
