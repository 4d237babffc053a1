/* At -O2 the combiner's shift simplifier sees through extensions: a
   byte of a word sign-extended and shifted right is one left shift
   that puts the byte at the top and one arithmetic right shift, with
   no separate sign extension; a byte shifted right twice as a byte and
   sign-extended is the same pair of word shifts.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long byte_shifted(long x) { return (long) (signed char) (x >> 8) >> 4; }
/* CHECK-LABEL: _byte_shifted:
   CHECK-NOT: movsbq
   CHECK: salq $48, %rax
   CHECK-NEXT: sarq $60, %rax
   CHECK-NEXT: ret */
signed char byte_shifted_twice(long x) { return (signed char) ((signed char) (x >> 4) >> 2); }
/* CHECK-LABEL: _byte_shifted_twice:
   CHECK-NOT: sarb
   CHECK: salq $52, %rax
   CHECK-NEXT: sarq $58, %rax
   CHECK: ret */
