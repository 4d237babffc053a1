/* A local whose address is only compared stays a register until its
   address is resolved; a compare of that address with memory on the
   frame must survive the frame registers being replaced first.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static int pick(int i)
{
  long x = 5;
  long *slots[4];
  int k;
  for (k = 0; k < 4; k++)
    slots[k] = 0;
  slots[i & 3] = &x;
  if (&x == slots[(i + 1) & 3])
    return 1;
  return &x == slots[i & 3] ? 2 : 3;
}

int main(void)
{
  printf("%d %d\n", pick(0), pick(6));
  return 0;
}
