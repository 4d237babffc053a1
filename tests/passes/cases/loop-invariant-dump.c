/* The loop dump: each loop the optimiser scans with its size, the insns
   found invariant (a product, a constant, an address) and where they were
   moved.  -O2 runs the loop optimiser twice; a division under a condition
   in the loop (it may trap) is not a candidate.  -Os moves nothing unless
   -fmove-all-movables asks for every safe movable; a call in a loop
   halves the threshold; a loop with a setjmp call, and one a goto enters
   in the middle, are ignored.
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^(Loop|Insn|Continue)" loop-invariant-dump.c.11.loop
RUN: zorb -S -Os -dL %s -o t.s && grep -E "^(Loop|Insn|Continue)" loop-invariant-dump.c.11.loop
RUN: zorb -S -Os -fmove-all-movables -dL %s -o t.s && grep -E "^(Loop|Insn|Continue)" loop-invariant-dump.c.11.loop
RUN: zorb -S -O1 %s -o - | FileCheck %s
*/
#include <setjmp.h>
long a[64];
void scale(long n, long x, long y)
{
  long i;
  for (i = 0; i < n; i++)
    a[i] = x * y + i;
}
/* CHECK-LABEL: _scale:
   CHECK: imulq
   CHECK: L{{[0-9]+}}:
   CHECK-NOT: imulq
   CHECK: jl */
long guarded(long n, long d)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    if (a[i])
      s += 100 / d;
  return s;
}
long f(long);
long with_call(long n, long x)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += f(i) + x * 12345;
  return s;
}
jmp_buf buf;
long with_setjmp(long n, long x)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += setjmp(buf) + x * 3;
  return s;
}
long into_body(long n, long x)
{
  long i = 0, s = 0;
  if (n > 5)
    goto inside;
  for (; i < n; i++) {
    s += x * 7;
  inside:
    s++;
  }
  return s;
}
