/* At -O2 a compare with zero of a value still used after it takes the
   value's computation: the and, the add or the or sets the flags the
   branch reads, and no separate test is left.
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-flags-from-arith.c.16.combine */
long and_test(long a, long b, long *q)
{
  long t = a & b;
  if (t)
    q[0] = t;
  return t;
}
/* CHECK-LABEL: _and_test:
   CHECK: andq %rdx, %rax
   CHECK-NEXT: je
   CHECK: ret */
long add_sign(long a, long b, long *q)
{
  long t = a + b;
  if (t < 0)
    q[0] = t;
  return t;
}
/* CHECK-LABEL: _add_sign:
   CHECK: addq %rdx, %rax
   CHECK-NEXT: js
   CHECK: ret */
/* The flags and the value come from one insn of two SETs.
   DUMP: (parallel[
   DUMP-NEXT: (set (reg:CCZ 17 flags)
   DUMP-NEXT: (compare:CCZ (and:DI
   DUMP: (parallel[
   DUMP-NEXT: (set (reg:CCGOC 17 flags)
   DUMP-NEXT: (compare:CCGOC (plus:DI
   DUMP: ;; Combiner totals: {{[0-9]+}} attempts, {{[0-9]+}} substitutions ({{[1-9][0-9]*}} requiring new space),
*/
