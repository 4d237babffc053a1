/* Locals whose address is taken when optimising move to the stack; an
   insn holding the same address twice (&x == &x) takes one pseudo for
   both, and one comparing the addresses of two such locals is fixed for
   each in turn.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static void bump(long *p) { *p += 1; }

static int same(void)
{
  long x = 1;
  long *p = &x;
  return &x == &x && *p == 1;
}

static int different(long c)
{
  long x = c, y = 2;
  bump(&y);
  return (&x == &y) + (int) y + (int) x;
}

int main(void)
{
  long n = 41;
  long v[3];
  int i;
  bump(&n);
  for (i = 0; i < 3; i++)
    v[i] = i * n;
  bump(&v[2]);
  printf("%ld %ld %d %d\n", n, v[2], same(), different(4));
  return 0;
}
