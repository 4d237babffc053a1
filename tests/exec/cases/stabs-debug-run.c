/* A program compiled with stabs links and runs: the stabs, their line
   labels and block labels change no code, at either level, in the plain
   and the extended form.
   RUN: zorb-exec -g -O0 %s
   RUN: zorb-exec -g -O2 %s
   RUN: zorb-exec -gstabs -O2 %s */
#include <stdio.h>

struct point { long x, y; };
typedef struct point point_t;
enum shade { DARK, LIGHT = 7 };
static point_t origin = {3, 4};
static const int limit = 5;
unsigned char small = 200;
double scale = 0.5;

static long sum(const point_t *p, int n)
{
  long total = 0;
  int i;
  for (i = 0; i < n; i++) {
    long step = p->x * i + p->y;
    {
      enum shade s = step > 10 ? LIGHT : DARK;
      total += step + s;
    }
  }
  return total;
}

int main(void)
{
  char name[8] = "stabs";
  printf("%ld %s %d %g\n", sum(&origin, limit), name, small, scale * 4);
  return 0;
}
