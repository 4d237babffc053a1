/* At -O1 the combiner simplifies what a merge produces: what an
   alignment mask cleared becomes one and with the remainder's mask, the
   negated successor becomes a complement, and two shifts of one value
   whose counts add up to the width become a rotation.
   RUN: zorb -S -O1 %s -o c.s && FileCheck %s < c.s */
long alignment_remainder(long x) { return x - (x & -8); }
/* CHECK-LABEL: _alignment_remainder:
   CHECK-NOT: subq
   CHECK: andl $7, %eax
   CHECK-NEXT: ret */
long negated_successor(long x) { return -(x + 1); }
/* CHECK-LABEL: _negated_successor:
   CHECK-NOT: negq
   CHECK: notq %rax
   CHECK-NEXT: ret */
unsigned long rotation(unsigned long x) { return (x << 5) | (x >> 59); }
/* CHECK-LABEL: _rotation:
   CHECK-NOT: shrq
   CHECK: rolq $5, %rax
   CHECK-NEXT: ret */
