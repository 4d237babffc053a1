/* Strength reduction: the address of a[i].y, i * 24 + a + 8, gets a
   register set before the loop to a + 8 and stepped by 24 next to the
   counter's step, so the loop computes no product; the counter, left
   with no other use, goes: the exit test compares the address with its
   value at the bound (a + 8 + 24 * 9).  A value 3i + k stored in each
   iteration becomes a register stepped by 3.  Without -fstrength-reduce
   the products stay.
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^(Dest|giv|Reg)" loop-strength-reduce.c.11.loop
RUN: zorb -S -O2 %s -o - | FileCheck %s
RUN: zorb -S -O2 -fno-strength-reduce %s -o - | FileCheck --check-prefix=PLAIN %s
*/
struct rec { long x, y, z; } a[10];
long b[10];
void fill(long k)
{
  long i;
  for (i = 0; i < 10; i++)
    a[i].y = k;
}
/* CHECK-LABEL: _fill:
   CHECK: movq $_a+8, [[P:%r[a-z0-9]+]]
   CHECK: movq $_a+224, [[E:%r[a-z0-9]+]]
   CHECK: [[L:L[0-9]+]]:
   CHECK-NEXT: movq %rax, ([[P]])
   CHECK-NEXT: addq $24, [[P]]
   CHECK-NEXT: cmpq [[E]], [[P]]
   CHECK-NEXT: jle [[L]]

   PLAIN-LABEL: _fill:
   PLAIN: L{{[0-9]+}}:
   PLAIN: salq $3
   PLAIN: jle
*/
void thrice(long k)
{
  long i;
  for (i = 0; i < 10; i++)
    b[i] = i * 3 + k;
}
/* CHECK-LABEL: _thrice:
   CHECK: [[M:L[0-9]+]]:
   CHECK-NOT: lea
   CHECK: movq [[V:%r[a-z0-9]+]], (%{{r[a-z0-9]+}},%{{r[a-z0-9]+}},8)
   CHECK: addq $3, [[V]]
   CHECK: jle [[M]]
*/
