/* Loops over arrays: a sieve, a matrix product and an insertion sort. */
#include <stdio.h>

#define N 60
static long a[N][N], b[N][N], c[N][N];
static char composite[200000];
static long v[3000];

int main(void)
{
  long i, j, k, primes = 0, trace = 0, seed = 12345;
  for (i = 2; i < 200000; i++)
    if (!composite[i]) {
      /* No smaller prime has marked i, so i is prime; 4, for example, was marked when i was 2. */
      primes++;
      for (j = i * 2; j < 200000; j += i)
        composite[j] = 1;
    }
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) {
      a[i][j] = i + j;
      b[i][j] = 3 * i - j;
    }
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) {
      long s = 0;
      for (k = 0; k < N; k++)
        s += a[i][k] * b[k][j];
      c[i][j] = s;
    }
  for (i = 0; i < N; i++)
    trace += c[i][i];
  for (i = 0; i < 3000; i++) {
    seed = seed * 1103515245 + 12345;
    v[i] = (seed >> 16) & 32767;
  }
  for (i = 1; i < 3000; i++) {
    long x = v[i];
    /* v[0] to v[i - 1] are already sorted. Testing j first avoids reading v[-1]; if x is the
       smallest so far, j ends at -1 and x lands in v[0]. */
    for (j = i - 1; j >= 0 && v[j] > x; j--)
      v[j + 1] = v[j];
    v[j + 1] = x;
  }
  printf("%ld %ld %ld %ld\n", primes, trace, v[0], v[2999]);
  return 0;
}
