/* Unrolled loops whose induction variables are split: address givs of
   struct and two-dimensional arrays, register givs whose values are
   stored, counters and pointers used after the loop, loops of odd and
   zero counts, negative steps, counts near the limits of the counter's
   type, loops left early, and the inner loop of a nest.  Each prints the
   array contents it stored (as a checksum) and the values after the
   loop; strength reduction runs in the same pass as unrolling where
   -fno-rerun-loop-opt is given, which is where address givs are split.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O2 -funroll-loops -fno-rerun-loop-opt %s
   RUN: zorb-exec -O2 -funroll-all-loops -fno-rerun-loop-opt %s
   RUN: zorb-exec -O3 -funroll-all-loops -fno-rerun-loop-opt %s
   RUN: zorb-exec -O2 -funroll-all-loops -freduce-all-givs %s */
#include <stdio.h>

struct point {
  long x, y, z;
};
struct point pts[300];
long grid[64][16];
long flat[600];
int counts[] = {0, 1, 2, 3, 5, 7, 8, 13, 16, 31, 64, 99, 100, 101, 255};

static long checksum(void)
{
  long s = 0;
  int i, j;
  for (i = 0; i < 300; i++)
    s = s * 7 + pts[i].x + 3 * pts[i].y + 5 * pts[i].z;
  for (i = 0; i < 64; i++)
    for (j = 0; j < 16; j++)
      s = s * 5 + grid[i][j];
  for (i = 0; i < 600; i++)
    s = s * 3 + flat[i];
  return s;
}

static void clear(void)
{
  int i, j;
  for (i = 0; i < 300; i++)
    pts[i].x = pts[i].y = pts[i].z = 0;
  for (i = 0; i < 64; i++)
    for (j = 0; j < 16; j++)
      grid[i][j] = 0;
  for (i = 0; i < 600; i++)
    flat[i] = 0;
}

/* Address givs of a struct array, count unknown. */
static int fill(int n)
{
  int i;
  for (i = 0; i < n; i++) {
    pts[i].x = i;
    pts[i].z = -i;
  }
  return i;
}

/* A register giv stored and live after the loop. */
static long scaled(int n, long *last)
{
  int i;
  long v = 0;
  for (i = 0; i < n; i++) {
    v = i * 24 + 5;
    flat[i] = v;
  }
  *last = v;
  return i;
}

/* Read-modify-write of a column, constant count. */
static void column(int col)
{
  int i;
  for (i = 0; i < 60; i++)
    grid[i][col] += i + 1;
}

/* Counting down by two into a struct array. */
static int down(int n)
{
  int i;
  for (i = n; i > 0; i -= 2)
    pts[i].y = i * 3;
  return i;
}

/* Pointer stepping by a stride, used after the loop. */
static long *stride(long *p, int n, int step)
{
  int i;
  for (i = 0; i < n; i++, p += 3)
    *p += step;
  return p;
}

/* Left early: naive unrolling keeps every copy's exit test. */
static int find(long key)
{
  int i;
  for (i = 0; i < 600; i++) {
    if (flat[i] == key)
      break;
    flat[i] += 1;
  }
  return i;
}

/* A char counter near its limit and an unsigned one wrapping. */
static int small_counters(void)
{
  signed char c;
  unsigned char u;
  int n = 0;
  for (c = 100; c < 127; c++)
    pts[c].x += c;
  for (u = 250; u != 4; u++)
    pts[u].z += u, n++;
  return n * 1000 + c;
}

/* The inner loop of a nest, its giv built from both counters. */
static void nest(int rows, int cols)
{
  int i, j;
  for (i = 0; i < rows; i++)
    for (j = 0; j < cols; j++)
      grid[i][j] = i * 100 + j;
}

/* Two address givs of one insn with the same value. */
static void twice(int n)
{
  int i;
  for (i = 0; i < n; i++)
    flat[2 * i + 1] = flat[2 * i + 1] * 2 + 1;
}

/* Offsets near the ends of a displacement: a giv of 8192-byte steps. */
static long far_steps(int n)
{
  static long big[40][1024];
  long s = 0;
  int i;
  for (i = 0; i < n; i++)
    big[i][1000] = i + 7;
  for (i = 0; i < 40; i++)
    s = s * 3 + big[i][1000];
  return s;
}

int main(void)
{
  unsigned k;
  for (k = 0; k < sizeof counts / sizeof counts[0]; k++) {
    int n = counts[k];
    long last = -1;
    long r1, r2, r3, *p, sum, far;
    int n2 = n > 64 ? 64 : n, found, small;
    clear();
    r1 = fill(n > 300 ? 300 : n);
    r2 = scaled(n, &last);
    column(n % 16);
    r3 = down(n > 299 ? 299 : n);
    p = stride(flat + 1, n > 199 ? 199 : n, n + 1);
    nest(n2, n % 17);
    twice(n > 299 ? 299 : n);
    found = find(n * 24 + 5);
    small = small_counters();
    sum = checksum();
    far = far_steps(n > 40 ? 40 : n);
    printf("%d: %ld %ld %ld %ld %ld %d %d %ld %ld\n", n, r1, r2, last, r3, (long) (p - flat), found,
           small, sum, far);
  }
  return 0;
}
