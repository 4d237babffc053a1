/* At -O2 three insns that merge into no one instruction become two: the
   complement, the shift and the compare with 15 merge into a compare of
   the shifted value with zero, which the machine has not as one insn;
   the combiner splits the shift off into the middle insn's place and
   keeps the test, so the complement and the compare with 15 are gone.
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-split.c.16.combine */
int top_clear(unsigned long x) { return (~x >> 60) == 15; }
/* CHECK-LABEL: _top_clear:
   CHECK-NOT: notq
   CHECK: shrq $60, %rax
   CHECK-NEXT: testq %rax, %rax
   CHECK-NEXT: sete %al
   CHECK: ret */
/* DUMP: (set (reg:DI [[R:[0-9]+]])
   DUMP-NEXT: (lshiftrt:DI (reg/v:DI
   DUMP: (compare:CCZ (reg:DI [[R]])
   DUMP-NEXT: (const_int 0 [0x0]))
   DUMP: ;; Combiner totals:
*/
