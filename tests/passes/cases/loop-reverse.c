/* Loop reversal: a counter used only for counting, for (i = 0; i < 100;
   i++), counts down instead: it starts at 99, is decremented, and the
   loop goes on while it is at least zero, with a REG_NONNEG note on the
   last jump; its value after the loop, 100, is stored there.  With step
   4 from 3 the distance 97 is raised to 100 and the counter starts at
   96.  Against a variable bound the counter starts at the bound and the
   loop goes on while it is not zero.  A counter that indexes memory is
   not reversed.
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^(;; Function|Can reverse|Reversed)|REG_NONNEG|initialized at" loop-reverse.c.11.loop
RUN: zorb -S -O2 %s -o - | FileCheck %s
*/
long a[100];
long up(long *p)
{
  long i;
  for (i = 0; i < 100; i++)
    *p++ = 7;
  return i;
}
void step4(long *p)
{
  long i;
  for (i = 3; i < 100; i += 4)
    *p++ = 1;
}
void bound(long *p, long n)
{
  long i;
  for (i = 0; i < n; i++)
    *p++ = 2;
}
void indexed(void)
{
  long i;
  for (i = 0; i < 100; i++)
    a[i] = i;
}
/* CHECK-LABEL: _up:
   CHECK: movl $99,
   CHECK: [[L:L[0-9]+]]:
   CHECK: decq [[R:%r[a-z0-9]+]]
   CHECK-NEXT: jns [[L]]
   CHECK-NEXT: movl $100, %eax
   CHECK-LABEL: _step4:
   CHECK: movl $96,
   CHECK: subq $4, [[S:%r[a-z0-9]+]]
   CHECK-NEXT: jns
   CHECK-LABEL: _bound:
   CHECK: [[B:L[0-9]+]]:
   CHECK: decq [[C:%r[a-z0-9]+]]
   CHECK-NEXT: jne [[B]]
   CHECK-LABEL: _indexed:
   CHECK-NOT: testq
   CHECK: ret
*/
