/* A program compiled with COFF debugging records links and runs: the
   records change no code.
   RUN: zorb-exec -gcoff -O0 %s
   RUN: zorb-exec -gcoff -O2 %s */
#include <stdio.h>

struct point { long x, y; };
static struct point origin = {3, 4};
int counter;

static long sum(struct point *p, int n)
{
  long total = 0;
  int i;
  for (i = 0; i < n; i++) {
    long step = p->x * i + p->y;
    total += step;
  }
  return total;
}

int main(void)
{
  counter = 5;
  printf("%ld\n", sum(&origin, counter));
  return 0;
}
