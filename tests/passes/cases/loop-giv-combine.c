/* Giv combination: the addresses p + 16i and p + 16i + 8 of one counter
   combine, the second becoming the first's register plus 8, so the loop
   steps one pointer by 16 and stores through it at offsets 0 and 8; the
   statistics are printed again after the combination.  A register giv
   used once is never a base.
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^(Sorted| \{|giv at)" loop-giv-combine.c.11.loop
RUN: zorb -S -O2 %s -o - | FileCheck %s
*/
void copy2(long *p, long *q)
{
  long i;
  for (i = 0; i < 50; i++) {
    p[2 * i] = q[i];
    p[2 * i + 1] = 0;
  }
}
/* CHECK-LABEL: _copy2:
   CHECK: [[L:L[0-9]+]]:
   CHECK: movq %r{{[a-z0-9]+}}, ([[P:%r[a-z0-9]+]])
   CHECK-NEXT: movq $0, 8([[P]])
   CHECK-NEXT: addq $16, [[P]]
   CHECK: jle [[L]]
*/
