/* Nests of loops under unrolling: an inner loop of constant count is
   unrolled completely, after which the loop around it has no inner loop
   left and is itself unrolled; an outer loop of small body around an
   inner loop of unknown count is copied with the inner loop in every
   copy; three levels; and counters and arrays printed after each nest,
   for counts of 0, odd, even and near the limits of a char.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O2 -funroll-loops -fno-rerun-loop-opt %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdio.h>

long m[40][4];
long v[400];
int sizes[] = {0, 1, 2, 3, 7, 8, 9, 16, 33, 40};

static long sum(void)
{
  long s = 0;
  int i, j;
  for (i = 0; i < 40; i++)
    for (j = 0; j < 4; j++)
      s = s * 3 + m[i][j];
  for (i = 0; i < 400; i++)
    s = s * 5 + v[i];
  return s;
}

static void clear(void)
{
  int i, j;
  for (i = 0; i < 40; i++)
    for (j = 0; j < 4; j++)
      m[i][j] = 0;
  for (i = 0; i < 400; i++)
    v[i] = 0;
}

/* Inner count 4 (complete), outer count n. */
static int rows(int n)
{
  int i, j = -1;
  for (i = 0; i < n; i++)
    for (j = 0; j < 4; j++)
      m[i][j] += i * 4 + j + 1;
  return i * 10 + j;
}

/* Inner count 3 (complete), outer count 12 (modulo or complete). */
static int fixed(void)
{
  int i, j;
  long s = 0;
  for (i = 0; i < 12; i++)
    for (j = 0; j < 3; j++)
      s += m[i][j] * (j + 1);
  return (int) (s % 1000) + i + j;
}

/* Inner count unknown, outer count 5. */
static int tri(int n)
{
  int i, j, k = 0;
  for (i = 0; i < 5; i++)
    for (j = i; j < n; j++)
      v[k++ % 400] += j - i;
  return k;
}

/* Three levels, the innermost two of constant counts. */
static int deep(int n)
{
  int i, j = -1, l = -1;
  for (i = 0; i < n; i++)
    for (j = 0; j < 2; j++)
      for (l = 0; l < 3; l++)
        v[i * 6 + j * 3 + l] -= i + j + l;
  return i + j + l;
}

/* A char counter around an inner loop. */
static int chars(void)
{
  signed char c;
  int j, t = 0;
  for (c = 120; c < 127; c++)
    for (j = 0; j < 2; j++)
      t += c * (j + 1);
  return t + c;
}

int main(void)
{
  unsigned k;
  for (k = 0; k < sizeof sizes / sizeof sizes[0]; k++) {
    int n = sizes[k];
    int a, b, c, d, e;
    clear();
    a = rows(n);
    b = fixed();
    c = tri(n);
    d = deep(n);
    e = chars();
    printf("%d: %d %d %d %d %d %ld\n", n, a, b, c, d, e, sum());
  }
  return 0;
}
