/* A counter stepped by a register: a giv whose update would be the step
   times 24 needs more than shifts and adds and is refused; with
   -freduce-all-givs the address a + 8i of a counter stepped by a
   register is reduced all the same, its register advanced by the step
   times 8 (a shift, moved out of the loop).
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "would need|reduced to" loop-giv-multiply.c.11.loop
RUN: zorb -S -O2 -freduce-all-givs %s -o - | FileCheck %s
*/
long a[1000];
void strided24(long n, long step)
{
  long i;
  for (i = 0; i < n; i += step)
    a[i * 3] = 1;
}
void strided8(long n, long step)
{
  long i;
  for (i = 0; i < n; i += step)
    a[i] = 2;
}
/* CHECK-LABEL: _strided8:
   CHECK: movl $_a, %e[[P:[a-z0-9]+]]
   CHECK: leaq 0(,%r{{[a-z0-9]+}},8), [[S:%r[a-z0-9]+]]
   CHECK: [[L:L[0-9]+]]:
   CHECK: movq $2, (%r[[P]])
   CHECK-NEXT: leaq (%r[[P]],[[S]]), %r[[P]]
   CHECK-NEXT: jl [[L]]
*/
