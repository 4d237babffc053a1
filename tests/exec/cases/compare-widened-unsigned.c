/* A signed char or a long made from one, compared with an unsigned long
   constant, is compared as unsigned: -10 is above 5.  Behind a comma the
   comparison is not shortened by the front end but by the folder, which
   must keep that order (only equality may move to the narrower type).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static int calls;
static int f(void) { return ++calls; }

int main(void)
{
  signed char v = -10, p = 3;
  printf("%d %d %d %d\n", (f(), v) <= 5UL, (f(), v) > 1UL, (f(), v) >= 5UL,
         (f(), (long) v) <= 5UL);
  printf("%d %d %d\n", (f(), v) == 18446744073709551606UL, (f(), v) != 5UL, 1UL >= (f(), v));
  printf("%d %d\n", (f(), p) <= 5UL, (f(), p) > 1UL);
  printf("%d\n", calls);
  return 0;
}
