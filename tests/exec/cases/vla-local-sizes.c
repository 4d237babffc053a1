/* Variable-size arrays whose sizes use automatic locals (initialised,
   register, assigned in the brackets, changed after the declaration),
   typedefs and pointers of variable size, and sizes in a loop and in a
   nested function: each size is computed where its declaration stands.
   Functions declaring them are not inlined (at -O3 they would be).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

static long sum(long *a, long n)
{
  long s = 0, i;
  for (i = 0; i < n; i++)
    s += a[i];
  return s;
}

static long squares(long k)
{
  long n = k + 2;
  long x[n];
  long i;
  for (i = 0; i < n; i++)
    x[i] = i * i;
  n = 1;
  return sum(x, k + 2) * 100 + (long) sizeof x;
}

static long letters(long k)
{
  register long m = k;
  char y[m];
  long i;
  for (i = 0; i < m; i++)
    y[i] = (char) ('a' + i);
  return y[m - 1] * 100 + (long) sizeof y;
}

static long assigned(void)
{
  long n;
  char z[n = 3];
  z[0] = 1;
  z[1] = 2;
  z[2] = 3;
  return z[0] + z[1] + z[2] + n * 100 + (long) sizeof z * 1000;
}

static long rows(long a, long b)
{
  long t = 0, r;
  for (r = 1; r <= a; r++) {
    long row[r * b];
    long j;
    for (j = 0; j < r * b; j++)
      row[j] = j;
    t += sum(row, r * b) + (long) (sizeof row / sizeof row[0]);
  }
  return t;
}

static long typedef_size(long n)
{
  typedef char line[n];
  n = 100;
  return (long) sizeof(line);
}

static long pointer_size(long m)
{
  long buffer[12];
  long (*p)[m];
  long i;
  for (i = 0; i < 12; i++)
    buffer[i] = i;
  p = (long (*)[m]) buffer;
  m = 100;
  return p[1][1] * 100 + (long) sizeof *p;
}

static long nested(long n)
{
  long count = n;
  long inner(long k)
  {
    long a[count + k];
    a[0] = count;
    a[count + k - 1] = k;
    return a[0] + a[count + k - 1] + (long) sizeof a;
  }
  return inner(2);
}

int main(void)
{
  printf("%ld %ld %ld\n", squares(3), letters(4), assigned());
  printf("%ld %ld %ld %ld\n", rows(4, 3), typedef_size(7), pointer_size(4), nested(3));
  return 0;
}
