/* Loop unrolling: a loop of four iterations is unrolled completely (no
   jump is left in the function); a loop of unknown count gets the
   preconditioning prologue that runs count % 4 iterations before a body
   of four copies, whose counter is split (each copy adds its offset to
   the counter's value at the start of the four); without -funroll-all-loops a loop whose count is
   neither known nor computable before it is refused; under
   -funroll-all-loops it is unrolled naively, each copy keeping its
   exit test.  Thirteen iterations of 7 insns (91 insns, at most 99)
   are unrolled completely.  Unrolling waits for the second run of the
   loop optimiser.
RUN: zorb -S -O2 -funroll-loops -dL %s -o t.s && grep -E "^(Unrolling|Loop unrolling|Preconditioning|Loop from|Biv [0-9]+ safe)" loop-unroll.c.11.loop
RUN: zorb -S -O2 -funroll-all-loops -dL %s -o t.s && grep -E "^(Unrolling|Loop unrolling|Preconditioning|Loop from|Biv [0-9]+ safe)" loop-unroll.c.11.loop
RUN: zorb -S -O2 -funroll-loops %s -o - | FileCheck %s
*/
long a[100];
void four(void)
{
  int i;
  for (i = 0; i < 4; i++)
    a[i] = a[i] * 3 + 1;
}
/* CHECK-LABEL: _four:
   CHECK-NOT: j{{[a-z]+}} L
   CHECK: ret */
void var(int n)
{
  int i;
  for (i = 0; i < n; i++)
    a[i] += 2;
}
/* CHECK-LABEL: _var:
   CHECK: andl $3,
   CHECK: addq $2,
   CHECK: addq $2,
   CHECK: addq $2,
   CHECK: addq $2,
   CHECK: ret */
void until(long *p)
{
  while (*p)
    *p++ = 1;
}
void thirteen(void)
{
  int i;
  for (i = 0; i < 13; i++)
    a[i] = a[i + 1] ^ a[i + 2];
}
