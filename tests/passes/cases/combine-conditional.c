/* At -O2 the combiner simplifies the conditions and values a merge
   produces: a bit shifted down, tested and scaled back up is the bit
   masked where it is, a mask of the low byte compared with a constant is a compare of
   the byte, a value or its negation chosen by its sign stays one
   conditional move, and the larger of two values is one conditional
   move.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long shifted_bit(long x) { return ((x >> 3) & 1) ? 8 : 0; }
/* CHECK-LABEL: _shifted_bit:
   CHECK-NOT: sarq
   CHECK: andl $8, %eax
   CHECK-NEXT: ret */
int low_byte(unsigned long x) { return (x & 0xff) == 0x12; }
/* CHECK-LABEL: _low_byte:
   CHECK-NOT: andl
   CHECK: cmpb $18, %al
   CHECK: ret */
long absolute(long a) { return a >= 0 ? a : -a; }
/* CHECK-LABEL: _absolute:
   CHECK: negq
   CHECK: cmov
   CHECK-NEXT: ret */
long larger(long a, long b) { return a > b ? a : b; }
/* CHECK-LABEL: _larger:
   CHECK: cmpq
   CHECK-NEXT: cmovge
   CHECK-NEXT: ret */
