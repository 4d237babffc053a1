/* Two records filled by inlined functions one after the other: the first
   one's slot, free once its inlined body ends, is not given to the second
   variable when the members of the two are reached through alias sets
   that do not conflict (the first has a char member, so its set conflicts
   with every record, yet its long member and the second one's floats do
   not), since the scheduler would then reorder stores into the one slot.
   RUN: zorb-exec -O2 -finline-functions %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

struct in_l { long x; };
struct out_l { char c[8]; struct in_l s; };
struct in_f { float f, g; };
struct out_f { double d; struct in_f s; };

static struct out_l make_l(long a)
{
  struct out_l r;
  int i;
  for (i = 0; i < 8; i++)
    r.c[i] = (char) (a + i);
  r.s.x = a * 1000;
  return r;
}

static struct out_f make_f(double d, float f)
{
  struct out_f r;
  r.d = d;
  r.s.f = f;
  r.s.g = -f;
  return r;
}

int main(void)
{
  struct out_l p = make_l(5);
  struct out_f q = make_f(-1.25, 0.75f);
  printf("%.2f %.2f %.2f\n", q.d, (double) q.s.f, (double) q.s.g);
  return 0;
}
