/* Constants in unrolled copies: the inner loop is unrolled completely,
   so its counter is set to 1, 2 and 3 by moves of constants; the outer
   loop is then unrolled twice and in its copies those constants replace
   the counter in the insns after them (i * j becomes i, i << 1 and
   i * 3, j added as a constant), while the counter's first value,
   set before the label the inner loop keeps, stays a register.
RUN: zorb -S -O2 -funroll-loops -dL %s -o t.s && grep -E "^(Unrolling|Loop unrolling|Biv [0-9]+ safe)" loop-unroll-constants.c.11.loop
RUN: zorb -S -O2 -funroll-loops -dL %s -o t.s && FileCheck %s < loop-unroll-constants.c.11.loop
*/
long m[8][4];
void nest(void)
{
  int i, j;
  for (i = 0; i < 8; i++)
    for (j = 0; j < 4; j++)
      m[i][j] = i * j + j;
}
/* In the first copy of the outer loop:
   CHECK-LABEL: Unrolling loop 2 times.
   CHECK: (ashift:DI (reg/v:DI [[I:[0-9]+]])
   CHECK-NEXT: (const_int 1 [0x1])))
   CHECK: (plus:DI (reg:DI {{[0-9]+}})
   CHECK-NEXT: (const_int 2 [0x2])))
   CHECK: (mult:DI (reg/v:DI [[I]])
   CHECK-NEXT: (const_int 3 [0x3])))
   CHECK: (plus:DI (reg:DI {{[0-9]+}})
   CHECK-NEXT: (const_int 3 [0x3]))) */
