/* A split update made of two insns (va_arg steps the list pointer
   through a temporary: t = ap + 8; ap = t): the unrolled copies compute
   the pointer from its value at the start of the group, so the copies of
   the temporary's insn read by nothing are deleted; only the
   preconditioning copies before the loop still set the temporary.
RUN: zorb -S -O2 -funroll-loops -fno-rerun-loop-opt -dL %s -o t.s && grep -E "^(Unrolling loop|Preconditioning|Biv [0-9]+ safe)" loop-unroll-giv-temp.c.11.loop
RUN: zorb -S -O2 -funroll-loops -fno-rerun-loop-opt -dL %s -o t.s && FileCheck %s < loop-unroll-giv-temp.c.11.loop
*/
typedef __builtin_va_list va_list;
long vsum(int n, ...)
{
  va_list ap;
  long s = 0;
  int i;
  __builtin_stdarg_start(ap, n);
  for (i = 0; i < n; i++)
    s += __builtin_va_arg(ap, long);
  __builtin_va_end(ap);
  return s;
}
/* The temporary is register 67; each preconditioning copy still sets it.
   CHECK-LABEL: Unrolling loop
   CHECK: (set (reg:DI 67)
   CHECK-NEXT: (plus:DI (reg/v:DI [[AP:[0-9]+]])
   CHECK-NEXT: (const_int 8 [0x8])))
   CHECK: NOTE_INSN_LOOP_BEG
   CHECK-NOT: (set (reg:DI 67)
   CHECK: (plus:DI (reg/v:DI [[AP]])
   CHECK-NEXT: (const_int 8 [0x8])))
   CHECK-NOT: (set (reg:DI 67)
   CHECK: (plus:DI (reg/v:DI [[AP]])
   CHECK-NEXT: (const_int 16 [0x10])))
   CHECK-NOT: (set (reg:DI 67)
   CHECK: NOTE_INSN_LOOP_END
*/
