/* At -O2 the flag value, its zero extension and its compare with 7
   merge into a compare of the byte the flag is set in, which the machine
   has not as one insn with the flag's computation; the combiner splits
   the flag's byte off into the middle insn's place, its register now in
   the byte's mode, and compares the byte: the extension is gone.
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-split-mode.c.16.combine */
long flag_is_seven(long x)
{
  long seven = 7;
  return (x != 0) == seven;
}
/* CHECK-LABEL: _flag_is_seven:
   CHECK: setne %al
   CHECK-NEXT: cmpb $7, %al
   CHECK-NEXT: sete %al
   CHECK: ret */
/* DUMP: (set (reg:QI [[B:[0-9]+]])
   DUMP-NEXT: (ne:QI (reg:CCZ 17 flags)
   DUMP: (compare:CCZ (reg:QI [[B]])
   DUMP-NEXT: (const_int 7 [0x7])))
   DUMP: ;; Combiner totals:
*/
