/* The second scheduling pass at -O2 reorders a block for the tuned
   processor.  For the Pentium a load is moved away from its first use so
   that the use does not wait for it (without the pass the use follows the
   load at once), and two multiplies, which share the one multiply unit,
   are issued in different cycles.
   RUN: zorb -S -O2 -mcpu=pentium %s -o sched.s && FileCheck %s < sched.s
   RUN: zorb -S -O2 -mcpu=pentium -fno-schedule-insns2 %s -o plain.s && FileCheck %s --check-prefix=PLAINCHECK < plain.s
   RUN: zorb -S -O2 -mcpu=pentium -fsched-verbose=2 %s -o verbose.s 2> verbose.txt && FileCheck %s --check-prefix=UNITCHECK < verbose.txt */
long load_then_use(long *p, long a, long b, long c)
{
  long x = *p;
  long s = x + a;
  long t = x - b;
  long u = c + 5;
  long v = c | 3;
  return s * t + u * v;
}
/* CHECK-LABEL: _load_then_use:
   CHECK: movq (%rax), %rsi
   CHECK-NEXT: leaq 5(%rbx), %rax
   CHECK-NEXT: orq $3, %rbx
   CHECK-NEXT: leaq (%rdx,%rsi), %rdx
   PLAINCHECK-LABEL: _load_then_use:
   PLAINCHECK: movq (%rax), %rsi
   PLAINCHECK-NEXT: leaq (%rdx,%rsi), %rdx */
long two_products(long a, long b, long c, long d)
{
  return a * b + c * d;
}
/* The first block of two_products: the second multiply waits for the
   unit the first one holds.
   UNITCHECK: -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
   UNITCHECK: -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
   UNITCHECK: Ready list (t = 0):
   UNITCHECK-NEXT: --> scheduling insn <<<{{[0-9]+}}>>> on unit [pent_np pent_mul]
   UNITCHECK-NOT: on unit [pent_np pent_mul]
   UNITCHECK: Ready list (t = 11):
   UNITCHECK-NEXT: --> scheduling insn <<<{{[0-9]+}}>>> on unit [pent_np pent_mul]
   UNITCHECK: total time = */
