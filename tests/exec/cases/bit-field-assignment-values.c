/* The value of an assignment or compound assignment to a bit-field has
   the member's declared type, not the narrow field's promotion to int:
   stored into an unsigned field it is an unsigned int, so a negative int
   compared with it is converted to unsigned and a difference below zero
   wraps; the field read on its own still promotes to int.  A signed
   field and an unsigned long field beside them.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct fields { int n : 17; unsigned u : 16; unsigned long w : 5; };
struct fields s;
int k = 9974;

int main(void)
{
  int a, b;
  s.n = -174;
  a = s.n <= (s.u |= k);
  b = (s.u ^= 1) - 9976 > 0;
  printf("compound: %d %d %u\n", a, b, s.u);
  a = s.n <= (s.u = k);
  b = (s.u = 1) - 2 > 0;
  printf("plain: %d %d %u\n", a, b, s.u);
  a = s.n <= s.u;
  b = s.u - 2 < 0;
  printf("member: %d %d\n", a, b);
  a = (s.n += 4) < 0;
  b = (s.n = -1) + 1 == 0;
  printf("signed: %d %d %d\n", a, b, s.n);
  a = (s.w = 3) - 4 > 0;
  printf("long: %d %lu\n", a, s.w);
  printf("sizeof: %d %d\n", sizeof (s.u = 1) == sizeof (unsigned),
         sizeof (s.n = 1) == sizeof (int));
  return 0;
}
