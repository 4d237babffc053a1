/* Local allocation moves a single-use setting down to its use; when the
   moved setting is the insn just before that use and itself holds the
   last use of another such register, the setting of that one is moved in
   turn, before the moved copy.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

int seen;
int g;
volatile int vg = 1;

static int record(int v)
{
  seen = seen * 10 + v;
  return v;
}

static int f(void)
{
  long long x = 0;
  double y = 97;
  int r = vg ? (g == 0) : 0;
  record(x < y);
  return r;
}

int main(void)
{
  int r = f();
  vg = 0;
  r = r * 10 + f();
  g = 3;
  vg = 2;
  r = r * 10 + f();
  printf("%d %d\n", r, seen);
  return 0;
}
