/* At -O2 a compare merged with what computed its operand is rewritten
   for its one user: the flags register takes the mode the machine wants
   for the new comparison, in the compare and in the branch alike.
   (a & 0xff) + 1 > 0 becomes (a & 0xff) != -1: the signed test of the
   sum (CCNO) becomes an equality test (CCZ) of the masked value, with
   no increment left.  A zero compared with a register becomes a sign
   test of the register (CCGC to CCGOC: operands exchanged, the branch's
   condition with them).
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-flags-mode.c.16.combine */
long masked_plus_one(long a, long *q)
{
  long t = (a & 0xff) + 1;
  if (t > 0)
    q[0] = 1;
  return 0;
}
/* CHECK-LABEL: _masked_plus_one:
   CHECK-NOT: incq
   CHECK: cmpq $-1, %rax
   CHECK-NEXT: je
   CHECK: ret */
long zero_above(long a, long *q)
{
  long z = 0;
  if (z > a)
    q[0] = 1;
  return 0;
}
/* CHECK-LABEL: _zero_above:
   CHECK-NOT: cmpq
   CHECK: testq %rax, %rax
   CHECK-NEXT: jns
   CHECK: ret */
/* The compare and its branch, both in the new mode.
   DUMP: ;; Function masked_plus_one
   DUMP: (set (reg:CCZ 17 flags)
   DUMP-NEXT: (compare:CCZ
   DUMP: (if_then_else (eq (reg:CCZ 17 flags)
   DUMP: ;; Function zero_above
   DUMP: (set (reg:CCGOC 17 flags)
   DUMP-NEXT: (compare:CCGOC (reg/v:DI
   DUMP: (if_then_else (ge (reg:CCGOC 17 flags)
*/
