/* A merge the merge tests must refuse leaves the insns as they were: a
   load does not move past a store that may change what it reads (while
   without the store it becomes the add's memory operand), nor past a
   store through a register changed after it; a volatile load does not
   move past another volatile access, so both loads stay, in order.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long load_add(long *p, long v)
{
  long x = p[1];
  return x + v;
}
/* CHECK-LABEL: _load_add:
   CHECK: addq 8(%rax), %rdx
   CHECK: ret */
long store_between(long *p, long *q, long v)
{
  long x = p[1];
  q[0] = v;
  return x + v;
}
/* CHECK-LABEL: _store_between:
   CHECK: movq 8(%rax), %rax
   CHECK-NOT: addq 8(
   CHECK: ret */
long pointer_set_between(long *p, long v, long w)
{
  long x = p[1];
  p = p + w;
  p[0] = w;
  return x + v;
}
/* The pointer's step from its own value goes into the store's address;
   the load still reads the old pointer, before the store.
   CHECK-LABEL: _pointer_set_between:
   CHECK: movq 8(%rax), %{{[a-z0-9]+}}
   CHECK-NOT: 8(%
   CHECK: movq %rcx, (%{{[a-z0-9]+}},%rcx,8)
   CHECK: ret */
long twice(volatile long *p)
{
  long x = *p;
  long y = *p;
  return x - y;
}
/* CHECK-LABEL: _twice:
   CHECK: movq (%rax), %rax
   CHECK-NEXT: movq (%rdx), %rdx
   CHECK-NEXT: subq %rdx, %rax
   CHECK: ret */
