/* At -O2 a register's update from its own value (a count-down step) takes
   the compare with zero that follows it: the decrement sets the flags the
   loop's jump reads, and no separate test is left.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long a[100];
long sum_down(long n)
{
  long i, s = 0;
  for (i = 0; i < 100; i++)
    s = s * 3 + n;
  return s;
}
/* CHECK-LABEL: _sum_down:
   CHECK: decq %[[R:[a-z0-9]+]]
   CHECK-NOT: test
   CHECK: jns
   CHECK: ret */
long step_sign(long x, long *q)
{
  x = x - 3;
  if (x < 0)
    q[0] = x;
  return x;
}
/* CHECK-LABEL: _step_sign:
   CHECK: subq $3, %rax
   CHECK-NEXT: js
   CHECK: ret */
