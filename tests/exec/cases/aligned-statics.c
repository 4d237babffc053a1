/* Static and common vector objects are aligned by their size, so aligned
   SSE loads and stores of them do not fault.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

typedef float v4sf __attribute__((mode(V4SF)));

static char before;
static v4sf acc;
static char between;
static v4sf twice;
v4sf shared;

int main(void)
{
  float in[4] = {1, 2, 3, 4};
  float out[4];
  v4sf v = __builtin_ia32_loadups(in);
  acc = __builtin_ia32_addps(acc, v);
  twice = __builtin_ia32_addps(acc, acc);
  shared = __builtin_ia32_mulps(twice, v);
  __builtin_ia32_storeups(out, shared);
  before = between = 1;
  printf("%g %g %g %g %d\n", out[0], out[1], out[2], out[3], before + between);
  return 0;
}
