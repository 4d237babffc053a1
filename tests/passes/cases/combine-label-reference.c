/* At -O1 an insn that loads a label's address merges into the insn that
   reads it: the jump table's address goes into the table jump (which
   names the table's label itself, so the note that recorded the
   reference goes and the label keeps one use per reference).
   RUN: zorb -S -O1 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-label-reference.c.16.combine */
long dense(long x)
{
  switch (x) {
  case 0: return 3;
  case 1: return 7;
  case 2: return 11;
  case 3: return 2;
  case 4: return 9;
  case 5: return 1;
  default: return -1;
  }
}
/* CHECK-LABEL: _dense:
   CHECK: jmp *[[TABLE:L[0-9]+]](,%rax,8)
   CHECK: [[TABLE]]:
   CHECK-NEXT: .quad */
/* DUMP-LABEL: ;; Function dense
   DUMP-NOT: REG_LABEL
   DUMP: (jump_insn {{[0-9]+}} {{.*}} (parallel[
   DUMP-NEXT: (set (pc)
   DUMP-NEXT: (mem/u:DI (plus:DI (mult:DI (reg/v:DI {{[0-9]+}})
   DUMP-NEXT: (const_int 8 [0x8]))
   DUMP-NEXT: (label_ref:DI [[L:[0-9]+]])) [0 S8 A8]))
   DUMP-NEXT: (use (label_ref [[L]]))
   DUMP-NOT: REG_LABEL
   DUMP: (code_label [[L]] {{.*}} [2 uses])
*/
