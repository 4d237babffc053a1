/* Loops whose counter only counts are made to count down to zero, and
   counters whose exit test goes through a reduced address are eliminated;
   the counters' values after the loops must still be right.  With
   -freduce-all-givs every giv is reduced, those of counters stepped by a
   register among them.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -freduce-all-givs %s
*/
#include <stdio.h>

long a[300];
long b[300];

long up100(long *p)
{
  long i;
  for (i = 0; i < 100; i++)
    *p++ = 7;
  return i;
}

long step4(long *p)
{
  long i;
  for (i = 3; i < 100; i += 4)
    *p++ = 1;
  return i;
}

long up_le(long *p)
{
  long i;
  for (i = -5; i <= 20; i++)
    *p++ = 3;
  return i;
}

long up_var(long *p, long lo, long n)
{
  long i;
  for (i = lo; i < n; i++)
    *p++ = 2;
  return i;
}

long up_char(long *p)
{
  char c;
  long k = 0;
  for (c = 0; c < 120; c++)
    *p++ = 4, k++;
  return c * 1000 + k;
}

/* The counter indexes memory: its exit test goes through the address. */
long index_sum(long n)
{
  long i, s = 0;
  for (i = 0; i < 50; i++)
    a[i] = i;
  for (i = 0; i < n; i++)
    s += a[i];
  return s * 1000 + i;
}

/* Two address givs of one counter, 8 bytes apart. */
long pairs(void)
{
  long i, s = 0;
  for (i = 0; i < 100; i++)
    b[i] = i;
  for (i = 0; i < 99; i++)
    s += b[i] * 3 + b[i + 1];
  return s;
}

/* A count-down loop, the biv stepping by -2 from 10. */
long down2(long *p)
{
  long i, k = 0;
  for (i = 10; i != 0; i -= 2)
    *p++ = 5, k++;
  return i * 100 + k;
}

/* A counter stepped by a register, indexing with a multiplier. */
long strided(long n, long step)
{
  long i, s = 0;
  for (i = 0; i < n; i += step)
    b[i * 3] = i;
  for (i = 0; i < n; i += step)
    s += b[i * 3] + i;
  return s * 1000 + i;
}

/* Under -freduce-all-givs the counter goes altogether: the exit test
   compares the address and the counter's final value is stored after
   the loop. */
long final10(void)
{
  long i;
  for (i = 0; i < 10; i++)
    b[i] = 5;
  return i;
}

long final37(long *p)
{
  long i;
  for (i = 2; i < 37; i += 5)
    p[i] = 6;
  return i;
}

long sum(const long *p, long n)
{
  long s = 0;
  while (n-- > 0)
    s += *p++;
  return s;
}

int main(void)
{
  long n[12];
  n[0] = up100(a);
  n[1] = step4(a + 100);
  n[2] = up_le(a + 130);
  n[3] = up_var(a + 160, 4, 9);
  n[4] = up_var(a + 170, 9, 4);
  n[5] = up_var(a + 180, -3, 3);
  n[6] = up_char(b);
  printf("%ld %ld %ld %ld %ld %ld %ld\n", n[0], n[1], n[2], n[3], n[4], n[5], n[6]);
  printf("%ld %ld %ld\n", sum(a, 300), sum(b, 300), sum(a + 100, 30));
  printf("%ld %ld %ld\n", index_sum(50), index_sum(0), index_sum(7));
  printf("%ld %ld\n", pairs(), down2(a));
  printf("%ld %ld %ld\n", strided(90, 7), strided(5, 9), strided(0, 1));
  n[7] = final10();
  n[8] = final37(a);
  printf("%ld %ld %ld %ld\n", n[7], n[8], sum(b, 10), sum(a, 40));
  return 0;
}
