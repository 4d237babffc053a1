/* At -O2 a right shift of a value loaded from memory by the width of a
   narrower mode is a narrower load of the high part: a zero extension
   for a logical shift, a sign extension for an arithmetic one.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
unsigned long high_word(unsigned long *p) { return *p >> 32; }
/* CHECK-LABEL: _high_word:
   CHECK-NOT: shr
   CHECK: mov 4(%rax), %eax
   CHECK-NEXT: ret */
long high_byte(long *p) { return *p >> 56; }
/* CHECK-LABEL: _high_byte:
   CHECK-NOT: sar
   CHECK: movsbq 7(%rax),%rax
   CHECK-NEXT: ret */
