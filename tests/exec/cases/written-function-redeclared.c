/* A function written and let go (its result and parameters forgotten)
   is still called, redeclared and taken the address of by the functions
   after it: returns in a register, in the x87 stack's place and through
   memory, and an old-style definition.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct pair { long a, b, c; };

long twice(long x) { return 2 * x; }
double half(double x) { return x / 2; }
float third(float x) { return x / 3; }
struct pair make(long a, long b) { struct pair p; p.a = a; p.b = b; p.c = a + b; return p; }
long old(x, y) long x; long y; { return x - y; }

long twice(long);
double half(double x);
struct pair make(long, long);
long old();

static long (*pick(int i))(long) { return i ? twice : 0; }

int main(void)
{
  struct pair p = make(3, 4);
  struct pair (*m)(long, long) = make;
  struct pair q = m(10, 20);
  printf("%ld %ld\n", twice(21), pick(1)(5));
  printf("%.2f %.2f\n", half(5.0), (double) third(9.0f));
  printf("%ld %ld %ld %ld\n", p.a, p.b, p.c, q.c);
  printf("%ld\n", old(10L, 4L));
  return 0;
}
