/* At -O2 three insns that merge into no one instruction become two: the
   complement, the shift and the compare with 15 merge into a compare of
   the shifted value with zero, which the machine has not as one insn;
   the combiner splits the shift off into the middle insn's place and
   keeps the test of its result, which the shift's own flags then give,
   so the complement and the compare are gone.
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-split.c.16.combine */
int top_clear(unsigned long x) { return (~x >> 60) == 15; }
/* CHECK-LABEL: _top_clear:
   CHECK-NOT: notq
   CHECK: shrq $60, %rax
   CHECK-NEXT: sete %al
   CHECK: ret */
/* The shift and the test of its result are one insn of two SETs.
   DUMP: (parallel[
   DUMP-NEXT: (set (reg:CCZ 17 flags)
   DUMP-NEXT: (compare:CCZ (lshiftrt:DI (reg/v:DI [[X:[0-9]+]])
   DUMP-NEXT: (const_int 60 [0x3c]))
   DUMP-NEXT: (const_int 0 [0x0])))
   DUMP-NEXT: (set (reg:DI {{[0-9]+}})
   DUMP-NEXT: (lshiftrt:DI (reg/v:DI [[X]])
   DUMP: ;; Combiner totals:
*/
