/* A register giv that is not replaceable (its register is read after the
   loop) is reduced all the same: the reduced register steps by 7 next to
   the counter's step and is copied into the giv's register after the
   giv's insn, whose multiply then goes.  The register read after the
   loop holds the last value, and its value before the loop when the
   loop does not run.
RUN: zorb -S -O2 -fno-rerun-loop-opt -dL %s -o t.s && grep -E "^(;; Function|Giv [0-9]+:|giv at|giv of)" loop-giv-kept.c.11.loop
RUN: zorb -S -O2 -fno-rerun-loop-opt %s -o - | FileCheck %s
*/
long a[256];

long after(long n)
{
  long i, x = -1, s = 0;
  for (i = 0; i < n; i++) {
    x = i * 7 + 3;
    s += a[x & 255];
  }
  return s * 1000 + x;
}
/* CHECK-LABEL: _after:
   CHECK: movq $-1, [[X:%r[a-z0-9]+]]
   CHECK: movl $3, %e[[G:[a-z]+]]
   CHECK: [[L:L[0-9]+]]:
   CHECK-NEXT: movq %r[[G]], [[X]]
   CHECK-NOT: subq
   CHECK: leaq 7([[X]]), %r[[G]]
   CHECK-NEXT: jl [[L]]
   CHECK: leaq ([[X]],%r{{[a-z0-9]+}},8), %rax
   CHECK-NEXT: ret */
