/* At -O1 an asm takes the value an earlier insn computes as its operand
   when the operand's constraint accepts it: a load for "g" and "rm", a
   constant for "ri".  A load for "r", a sum for "rm", and a value also
   needed after the asm stay in registers.
   RUN: zorb -S -O1 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-asm-operand.c.16.combine */
long asm_load(long *p)
{
  long x = *p, y;
  __asm__("movq %1, %0" : "=r"(y) : "g"(x));
  return y;
}
/* CHECK-LABEL: _asm_load:
   CHECK-NEXT: LFB{{[0-9]+}}:
   CHECK-NEXT: #APP
   CHECK-NEXT: movq (%rax), %rax */
long asm_const(long a)
{
  long k = 1000;
  __asm__("addq %2, %0" : "=r"(a) : "0"(a), "ri"(k));
  return a;
}
/* CHECK-LABEL: _asm_const:
   CHECK: addq $1000, %rax */
long asm_register_only(long *p)
{
  long x = p[2], y;
  __asm__("movq %1, %0" : "=r"(y) : "r"(x));
  return y;
}
/* CHECK-LABEL: _asm_register_only:
   CHECK: movq 16(%rax), %rax
   CHECK-NEXT: #APP
   CHECK-NEXT: movq %rax, %rax */
long asm_sum(long a, long b)
{
  long x = a + b, y;
  __asm__ __volatile__("movq %1, %0" : "=r"(y) : "rm"(x));
  return y;
}
/* CHECK-LABEL: _asm_sum:
   CHECK: addq %rdx, %rax
   CHECK-NEXT: #APP */
long asm_kept(long *p)
{
  long x = p[1], y;
  __asm__("movq %1, %0" : "=r"(y) : "rm"(x));
  return y + x;
}
/* CHECK-LABEL: _asm_kept:
   CHECK: movq 8(%rax), %[[X:r[a-z0-9]+]]
   CHECK-NEXT: #APP
   CHECK-NEXT: movq %[[X]], %rax */
/* DUMP-LABEL: ;; Function asm_load
   DUMP: NOTE_INSN_BLOCK_BEG)
   DUMP-EMPTY:
   DUMP-NEXT: NOTE_INSN_DELETED)
   DUMP-EMPTY:
   DUMP-NEXT: (insn {{[0-9]+}} {{.*}} (parallel[
   DUMP-NEXT: (set (reg/v:DI {{[0-9]+}})
   DUMP-NEXT: (asm_operands:DI ("movq %1, %0") ("=r") 0[
   DUMP-NEXT: (mem:DI (reg/v/f:DI {{[0-9]+}}) [0 S8 A64])
   DUMP-LABEL: ;; Function asm_const
*/
