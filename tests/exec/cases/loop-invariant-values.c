/* Values computed in loops from what the loops do not change: products
   and loads moved before a loop, a division under a condition that would
   trap when moved (the divisor is 0 when the condition never holds), a
   register set in the loop and read after it, loops that run no time, a
   load whose memory the loop stores to, a call in the loop, nested loops
   and a loop entered at its exit test.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -fmove-all-movables %s
   RUN: zorb-exec -Os %s */
#include <stdio.h>

long a[64];
long g = 7;

long product_sum(long n, long x, long y)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += x * y + i;
  return s;
}

long guarded_division(long n, long d)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    if (a[i] > 100)
      s += 1000 / d;
  return s;
}

long last_product(long n, long x)
{
  long i, t = -1;
  for (i = 0; i < n; i++) {
    t = x * 3;
    a[i] = t + i;
  }
  return t;
}

long stored_load(long n)
{
  long i, s = 0;
  for (i = 0; i < n; i++) {
    s += g;
    if (i == 2)
      g = 100;
  }
  return s;
}

long bump(long x) { return x + 1; }

long with_call(long n, long x)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += bump(i) * (x << 2);
  return s;
}

long nested(long n, long m, long x)
{
  long i, j, s = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < m; j++)
      s += (x + 5) * (i + 1) + j * x;
  return s;
}

long exit_test_entry(long n, long *p, long k)
{
  long s = 0;
  while (*p != n) {
    s += k * 11 + *p;
    (*p)++;
  }
  return s;
}

long through_pointer(long *p, long *q, long n)
{
  long i, s = 0;
  for (i = 0; i < n; i++) {
    s += *p;
    *q = i;
  }
  return s;
}

int main(void)
{
  long i, v = 0, w = 3, r;
  for (i = 0; i < 64; i++)
    a[i] = i * 5;
  printf("%ld %ld\n", product_sum(10, 3, 4), product_sum(0, 3, 4));
  printf("%ld %ld\n", guarded_division(64, 7), guarded_division(10, 0));
  printf("%ld %ld\n", last_product(5, 9), last_product(0, 9));
  r = stored_load(6);
  printf("%ld %ld\n", r, g);
  printf("%ld\n", with_call(5, 3));
  printf("%ld %ld\n", nested(4, 3, 2), nested(0, 3, 2));
  printf("%ld ", exit_test_entry(5, &v, 2));
  r = exit_test_entry(5, &v, 2);
  printf("%ld %ld\n", r, v);
  r = through_pointer(&w, &w, 4);
  printf("%ld ", r);
  printf("%ld\n", through_pointer(&v, &w, 3));
  return 0;
}
