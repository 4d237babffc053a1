/* An ordering of a value and that value plus a constant, computed in
   unsigned arithmetic and read as long: the sum may wrap, so the order
   is not the sign of the constant (x > x - 7 is false for the most
   negative x).  Equality still follows from the difference.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

static long above_less7(unsigned long u) { return (long) u > (long) (u - 7); }
static long below_next(unsigned long u) { return (long) u < (long) (u + 1); }
static long differs_by3(unsigned long u) { return (long) u != (long) (u + 3); }

int main(void)
{
  unsigned long values[] = {0, 5, 0x7fffffffffffffffUL, 0x8000000000000000UL,
                            0x8000000000000003UL, 0xffffffffffffffffUL};
  int i;
  for (i = 0; i < 6; i++)
    printf("%d %ld %ld %ld\n", i, above_less7(values[i]), below_next(values[i]),
           differs_by3(values[i]));
  return 0;
}
