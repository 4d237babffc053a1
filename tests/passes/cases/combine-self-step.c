/* At -O1 a register stepped from its own value merges into the one later
   insn that reads it: the load reads the old value with the step in its
   displacement, links back to the insn that set the old value and lets
   it die there.  A use of the stepped value in between keeps the step
   where it is, and so does a value needed after a store (no insn stores
   and steps at once).
   RUN: zorb -S -O1 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-self-step.c.16.combine */
long load_next(long *p, long i)
{
  i = i + 1;
  return p[i];
}
/* CHECK-LABEL: _load_next:
   CHECK-NOT: incq
   CHECK: movq 8(%rax,%rdx,8), %rax
   CHECK-NEXT: ret */
long load_back(long *p, long i)
{
  i = i - 3;
  return p[i];
}
/* CHECK-LABEL: _load_back:
   CHECK-NOT: subq
   CHECK: movq -24(%rax,%rdx,8), %rax
   CHECK-NEXT: ret */
long used_between(long *p, long *q, long i)
{
  i = i + 1;
  q[0] = i;
  return p[i];
}
/* CHECK-LABEL: _used_between:
   CHECK: incq %rcx
   CHECK-NEXT: movq %rcx, (%rdx)
   CHECK-NEXT: movq (%rax,%rcx,8), %rax */
long store_kept(long *p, long i)
{
  i = i + 2;
  p[i] = 5;
  return i;
}
/* CHECK-LABEL: _store_kept:
   CHECK: addq $2, %rdx
   CHECK-NEXT: movq $5, (%rax,%rdx,8) */
/* DUMP-LABEL: ;; Function load_next
   DUMP: (insn [[SET:[0-9]+]] {{.*}} (set (reg/v:DI [[I:[0-9]+]])
   DUMP-NEXT: (reg:DI 1 rdx))
   DUMP: NOTE_INSN_FUNCTION_BEG)
   DUMP-EMPTY:
   DUMP-NEXT: NOTE_INSN_DELETED)
   DUMP-EMPTY:
   DUMP-NEXT: (insn {{[0-9]+}} {{.*}} (set (reg:DI
   DUMP-NEXT: (mem:DI (plus:DI (plus:DI (mult:DI (reg/v:DI [[I]])
   DUMP: (const_int 8 [0x8])) [0 S8 A64])) {{.*}} (insn_list [[SET]]
   DUMP: (expr_list:REG_DEAD (reg/v:DI [[I]])
   DUMP-LABEL: ;; Function load_back
*/
