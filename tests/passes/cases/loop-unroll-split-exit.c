/* A biv split in modulo unrolling of a loop with an early exit.  In
   `ret60' the counter is dead where the return leaves the loop and read
   after its end: its value at the end (60) is computed before the loop
   and stored into it there, while the five copies step a new register
   ("Biv %d mapped to %d for split."); the store after the loop stores
   the constant.  In `brk30' the break reaches the read of the counter: it
   is mapped too, and each exit of the copies goes through a store of
   its value there (loop-unroll-exit-stores.c).  In `dead' the counter
   is set again after the loop, dead on every exit: it is mapped all the
   same (with 0 stored into it before the loop).
RUN: zorb -S -O2 -funroll-loops -dL %s -o t.s && grep -E "^(Unrolling loop|Loop unrolling|Final biv|Biv [0-9]+ (safe|mapped))" loop-unroll-split-exit.c.11.loop
RUN: zorb -S -O2 -funroll-loops %s -o - | FileCheck %s ASM-OUT
*/
long a[100];
int last;

long ret60(void)
{
  int i;
  long s = 0;
  for (i = 0; i < 60; i++) {
    if (a[i] < 0)
      return -1;
    s += a[i] * 3;
  }
  last = i;
  return s;
}
/* The copies load at offsets from one register stepped once by 5:
   CHECK-LABEL: _ret60:
   CHECK-NOT: incq
   CHECK: addq $5,
   CHECK-NOT: incq
   CHECK: jle
   CHECK-NEXT: movq $60, _last(%rip)
   CHECK: ret */

int brk30(void)
{
  int i;
  for (i = 0; i < 30; i++) {
    if (a[i] < 0)
      break;
    a[i + 1] += a[i];
  }
  return i;
}

long dead(void)
{
  int i;
  long s = 0;
  for (i = 0; i < 60; i++) {
    if (a[i] == 7)
      break;
    s += a[i];
  }
  for (i = 0; i < 4; i++)
    s += a[i + 50];
  return s;
}
