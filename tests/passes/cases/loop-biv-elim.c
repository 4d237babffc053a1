/* Biv elimination through a register giv: in sum24 the counter's test
   i < 100 becomes 24i <= 2376 on the reduced register of 24i, whose
   values the loop's count of 100 keeps in range, and the counter goes;
   in big the same giv would wrap past 2^63, so the counter stays.  In
   low_part the char giv k + 5 is the low part of the long giv k + 5 and
   combines with it, so one register serves both stores.  In reset the
   counter is also set to n inside the loop, and its giv 24i is reduced
   all the same: the register restarts at 24n where the counter is set.
RUN: zorb -S -O2 -fno-rerun-loop-opt -dL %s -o t.s && grep -E "^(;; Function|biv [0-9]+ (can be|was) eliminated|Reg [0-9]+: biv|Cannot eliminate|giv at)" loop-biv-elim.c.11.loop
RUN: zorb -S -O2 -fno-rerun-loop-opt %s -o - | FileCheck %s
*/
long sum24(void)
{
  long i, s = 0;
  for (i = 0; i < 100; i++)
    s += i * 24 + 5;
  return s;
}
/* CHECK-LABEL: _sum24:
   CHECK: movl $2376, %e[[B:[a-z]+]]
   CHECK: [[L:L[0-9]+]]:
   CHECK-NEXT: leaq 5([[G:%r[a-z0-9]+]],
   CHECK-NEXT: addq $24, [[G]]
   CHECK-NEXT: cmpq %r[[B]], [[G]]
   CHECK-NEXT: jle [[L]]
   CHECK-NEXT: ret */
long big(void)
{
  long i, s = 0;
  for (i = 0x7fffffffffff0000L; i < 0x7fffffffffff0100L; i++)
    s += i * 24 + 5;
  return s;
}
/* CHECK-LABEL: _big:
   CHECK: [[L:L[0-9]+]]:
   CHECK-NEXT: incq [[I:%r[a-z0-9]+]]
   CHECK: addq $24,
   CHECK-NEXT: cmpq %r{{[a-z0-9]+}}, [[I]]
   CHECK-NEXT: jle [[L]] */
long low_part(long *q, unsigned char *r)
{
  unsigned char k;
  for (k = 0; k < 60; k++) {
    unsigned char c = k + 5;
    long d = k + 5;
    r[d] = c;
    q[d] = d;
  }
  return 0;
}
/* CHECK-LABEL: _low_part:
   CHECK: [[L:L[0-9]+]]:
   CHECK: movb %[[C:[a-z]+]]l, (%r{{[a-z0-9]+}},%r[[C]]x)
   CHECK-NEXT: movq %r[[C]]x, (%r{{[a-z0-9]+}},%r[[C]]x,8)
   CHECK-NEXT: incq %r[[C]]x
   CHECK: jbe [[L]] */
long sink[64];
long reset(long n)
{
  long i = 0, j, s = 0;
  for (j = 0; j < 40; j++) {
    s += i * 24;
    i++;
    if (i == 7) {
      sink[j] = s;
      i = n;
    }
  }
  return s;
}
/* CHECK-LABEL: _reset:
   CHECK: [[L:L[0-9]+]]:
   CHECK-NEXT: incq
   CHECK-NEXT: addq [[G:%r[a-z0-9]+]],
   CHECK-NEXT: addq $24, [[G]]
   CHECK: leaq ([[N:%r[a-z0-9]+]],[[N]],2), [[G]]
   CHECK: salq $3, [[G]]
   CHECK-NEXT: movq [[N]],
   CHECK-NEXT: jmp */
