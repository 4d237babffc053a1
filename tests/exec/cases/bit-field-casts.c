/* A cast of a bit-field member to its declared type yields a value of
   that type, not the narrow field's promotion to int: unsigned fields
   cast to unsigned int or unsigned long stay unsigned in arithmetic,
   comparisons, negation, complement, division and shifts; casts to other
   types and signed fields cast to int are checked beside them.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct fields { unsigned b : 3; unsigned long w : 5; int n : 4; unsigned long top : 60; };
struct fields s = { 1, 2, -3, 3 };
int k = 1;

int main(void)
{
  unsigned long r;
  printf("unsigned: %d %d %d %d\n", (unsigned) s.b - 2 < 0, (unsigned) s.b - 2 > 5,
         -(unsigned) s.b > 0, ~(unsigned) s.b > 0);
  printf("unsigned long: %d %d %d %d\n", (unsigned long) s.w - 3 < 0,
         (unsigned long) s.w - 3 > 5, -(unsigned long) s.w > 0, ~(unsigned long) s.w > 0);
  printf("division and shift: %d %d %d\n", (unsigned) s.b / -1 == 0,
         (~(unsigned) s.b >> 60) == 15, (unsigned) s.b > -1);
  printf("conditional: %d\n", (k ? (unsigned) s.b : -1) - 2 > 0);
  printf("other types: %d %d %d\n", (unsigned long) s.b - 2 > 5, (int) s.b - 2 < 0,
         (long) s.w - 3 < 0);
  printf("signed: %d %d\n", (int) s.n < 0, (int) s.n + 3 == 0);
  printf("plain: %d %d %d\n", s.b - 2 < 0, -s.b < 0, s.top - 4 > 0);
  printf("sizeof: %d %d\n", sizeof ((unsigned) s.b) == sizeof (unsigned),
         sizeof ((unsigned long) s.w) == sizeof (unsigned long));
  r = ((unsigned) s.b = 6);
  printf("stored: %u %lu\n", s.b, r);
  return 0;
}
