/* Loops unrolled with a prologue for the left-over iterations, checked
   over a range of counts: steps of 1, 2, 4 and 8 up and down, signed
   and unsigned bounds, bounds given by a sum, a char counter, loops left
   early, loops skipping work with continue, an inner loop of a nest, and
   loops of constant counts from 1 to 16.  Each prints a checksum of the
   stores and the counter after the loop.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdio.h>

long a[200];
int limit = 200;

static long sum(void)
{
  long s = 0;
  int i;
  for (i = 0; i < 200; i++)
    s = s * 3 + a[i];
  return s;
}

static void clear(void)
{
  int i;
  for (i = 0; i < 200; i++)
    a[i] = 0;
}

static int up(int from, int to, int step)
{
  int i;
  for (i = from; i < to; i += step)
    a[i] += i + 1;
  return i;
}

static int up_le(int from, int to, int step)
{
  int i;
  for (i = from; i <= to; i += step)
    a[i] ^= 5;
  return i;
}

static int down(int from, int to, int step)
{
  int i;
  for (i = from; i > to; i -= step)
    a[i] += 7;
  return i;
}

static int up4(int from, int to)
{
  int i;
  for (i = from; i < to; i += 4)
    a[i] += i;
  return i;
}

static int down2(int from, int to)
{
  int i;
  for (i = from; i >= to; i -= 2)
    a[i] -= i;
  return i;
}

static long down8_ne(long from, long to)
{
  long p;
  for (p = from; p != to; p -= 8)
    a[p / 8] += 1;
  return p;
}

static unsigned uup(unsigned from, unsigned to)
{
  unsigned u;
  for (u = from; u < to; u += 2)
    a[u] += 3;
  return u;
}

static int sum_bound(int base, int extra)
{
  int i;
  for (i = 0; i < base + extra; i++)
    a[i] -= 2;
  return i;
}

static int chars(int n)
{
  unsigned char c;
  int k = 0;
  for (c = 0; c < n; c++)
    k += c;
  return k;
}

static int early(int n, int stop)
{
  int i;
  for (i = 0; i < n; i++) {
    if (a[i] == stop)
      break;
    a[i] += 1;
  }
  return i;
}

static int skipping(int n)
{
  int i, k = 0;
  for (i = 0; i < n; i++) {
    if (i % 3 == 1)
      continue;
    k += i;
    a[i] += k;
  }
  return k + i;
}

static long nest(int n, int m)
{
  int i, j;
  long s = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < m; j++)
      s += (long) i * 10 + j;
  return s;
}

static long constant_counts(void)
{
  long s = 0;
  int i;
  for (i = 0; i < 1; i++) s += i + 1;
  for (i = 0; i < 2; i++) s += i + 2;
  for (i = 0; i < 3; i++) s += i * 3;
  for (i = 0; i < 5; i++) s += i * 5;
  for (i = 0; i < 7; i++) s += i * 7;
  for (i = 0; i < 11; i++) s ^= i << 3;
  for (i = 0; i < 16; i++) s += i;
  for (i = 16; i > 0; i -= 3) s += i;
  return s + i;
}

int main(void)
{
  int n, step;
  for (n = 0; n < 21; n++) {
    long r = 0;
    clear();
    for (step = 1; step <= 8; step *= 2) {
      r = r * 7 + up(n % 5, n * 3, step);
      r = r * 7 + up_le(n % 3, n * 2, step);
      r = r * 7 + down(n * 4, n % 4, step);
    }
    r = r * 7 + up4(n % 7, n * 5);
    r = r * 7 + down2(n * 3, n % 5);
    r = r * 7 + down8_ne(n * 8, (n % 3) * 8);
    r = r * 7 + (long) uup((unsigned) (n % 2), (unsigned) n * 5);
    r = r * 7 + sum_bound(n, n % 4);
    r = r * 7 + chars(n * 12);
    r = r * 7 + early(n + 10, 3);
    r = r * 7 + skipping(n);
    r = r * 7 + nest(n % 6, n);
    printf("%d: %ld %ld\n", n, r, sum());
  }
  printf("constant: %ld\n", constant_counts());
  printf("limit: %d\n", up(limit - 3, limit, 1));
  return 0;
}
