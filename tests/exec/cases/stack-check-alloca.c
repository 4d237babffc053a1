/* With -fstack-check a block from alloca or a variable-length array is
   probed page by page in a loop; the jump pass's copy of that loop's exit
   test leaves the blocks it built out of date, so without optimisation
   they are dropped until life builds them again.
   RUN: zorb-exec -O0 -fstack-check %s
   RUN: zorb-exec -O2 -fstack-check %s */
#include <stdio.h>

static int sum_alloca(int n)
{
  char *q = __builtin_alloca(n);
  int i, s = 0;
  for (i = 0; i < n; i++)
    q[i] = (char) i;
  for (i = 0; i < n; i += 1000)
    s += q[i];
  return s + q[n - 1];
}

static long sum_vla(int n)
{
  long a[n];
  long s = 0;
  int i;
  for (i = 0; i < n; i++)
    a[i] = i;
  for (i = 0; i < n; i++)
    s += a[i];
  return s;
}

int main(void)
{
  printf("%d %d\n", sum_alloca(10), sum_alloca(20000));
  printf("%ld %ld\n", sum_vla(5), sum_vla(3000));
  return 0;
}
