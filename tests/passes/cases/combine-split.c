/* At -O2 three insns that merge into no one instruction become two: the
   complement, the shift and the compare with 15 merge into a compare of
   the shifted value with zero, which the machine has not as one insn;
   the combiner splits the shift off into the middle insn's place and
   keeps a test of its result, so the complement and the compare with 15
   are gone.  The shifted value dies in the test, so the shift and the
   test do not merge into one insn of two SETs.
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-split.c.16.combine */
int top_clear(unsigned long x) { return (~x >> 60) == 15; }
/* CHECK-LABEL: _top_clear:
   CHECK-NOT: notq
   CHECK: shrq $60, %rax
   CHECK-NEXT: testq %rax, %rax
   CHECK-NEXT: sete %al
   CHECK: ret */
/* The shift in the middle insn's place, its value dying in the test.
   DUMP: (set (reg:DI [[T:[0-9]+]])
   DUMP-NEXT: (lshiftrt:DI (reg/v:DI {{[0-9]+}})
   DUMP-NEXT: (const_int 60 [0x3c])))
   DUMP: (set (reg:CCZ 17 flags)
   DUMP-NEXT: (compare:CCZ (reg:DI [[T]])
   DUMP-NEXT: (const_int 0 [0x0])))
   DUMP-NEXT: (expr_list:REG_DEAD (reg:DI [[T]])
   DUMP: ;; Combiner totals:
*/
