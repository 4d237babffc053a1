/* Loops whose address and value computations from a counter (element
   addresses of arrays of records, rows of a matrix, multiples of the
   counter plus an invariant) are rewritten into registers stepped with
   the counter; the stored values and the counters after the loops are
   printed.  Loops counting down, stepping by several, leaving early,
   skipping iterations, nested, and with the counter reset in the body.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

struct rec { long a, b, c; };
struct rec recs[40];
long grid[12][13];
long line[100];
char bytes[64];

static long sum_line(int n)
{
  long s = 0;
  int i;
  for (i = 0; i < n; i++)
    s += line[i] * (i + 1);
  return s;
}

static long fill_recs(long k, int n)
{
  long i;
  for (i = 0; i < n; i++) {
    recs[i].a = i * 3 + k;
    recs[i].b = i * 7 - k;
    recs[i].c = recs[i].a ^ recs[i].b;
  }
  return i;
}

static long down(long from)
{
  long i, s = 0;
  for (i = from; i > 0; i -= 3) {
    line[i] = i * 5 + 1;
    s += line[i];
  }
  return s + i;
}

static long early(long limit)
{
  long i, t = 0;
  for (i = 0; i < 100; i++) {
    t = i * 9 + 4;
    if (t > limit)
      break;
    line[i] = t;
  }
  return i * 1000 + t;
}

static long skipping(int n)
{
  long i, s = 0, last = -1;
  for (i = 0; i < n; i++) {
    if (i % 3 == 1)
      continue;
    last = i * 11;
    s += recs[i].b + last;
  }
  return s + last + i;
}

static long nested(void)
{
  long i, j, s = 0;
  for (i = 0; i < 12; i++)
    for (j = 0; j < 13; j++)
      grid[i][j] = i * 100 + j;
  for (j = 0; j < 13; j++)
    for (i = 0; i < 12; i++)
      s += grid[i][j] * (j + 1);
  return s + i + j;
}

static long pointers(long *p, long n)
{
  long s = 0, *q = p + n;
  for (; p < q; p += 2)
    s += *p + (q - p);
  return s;
}

static long reset(int n)
{
  long i, s = 0, k = 0;
  for (i = 0; i < n; i++) {
    k = k + 2;
    s += line[k & 63] + k * 4;
    if (k > 20)
      k = 1;
  }
  return s + k;
}

static int small(void)
{
  int i, s = 0;
  for (i = 0; i < 64; i++)
    bytes[i] = (char) (i * 5 + 3);
  for (i = 0; i < 64; i++)
    s += bytes[i];
  return s;
}

int main(void)
{
  long i, r;
  for (i = 0; i < 100; i++)
    line[i] = i - 50;
  printf("%ld\n", sum_line(100));
  r = fill_recs(6, 40);
  printf("%ld %ld %ld %ld\n", r, recs[39].a, recs[39].b, recs[17].c);
  r = down(98);
  printf("%ld %ld\n", r, line[2]);
  r = early(500);
  printf("%ld %ld\n", r, early(5000));
  printf("%ld\n", skipping(40));
  r = nested();
  printf("%ld %ld\n", r, grid[11][12]);
  printf("%ld %ld\n", pointers(line, 99), pointers(line + 1, 0));
  printf("%ld\n", reset(37));
  r = small();
  printf("%ld %d\n", r, bytes[63]);
  return 0;
}
