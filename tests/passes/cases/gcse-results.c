/* Global CSE at -O2: a load computed on one arm of a diamond and again
   after the join is loaded once on each path (the other arm gets the
   load, the join uses its register); a load that a loop repeats without a
   store is made once before the loop; a null test of a pointer already
   dereferenced goes away under -fdelete-null-pointer-checks and stays
   with -fno-delete-null-pointer-checks.  At -Os a load both arms make is
   hoisted above the branch.
   RUN: zorb -S -O2 %s -o o2.s && FileCheck %s < o2.s
   RUN: zorb -S -O2 -fno-delete-null-pointer-checks %s -o keep.s && FileCheck --check-prefix=KEEP %s < keep.s
   RUN: zorb -S -Os %s -o os.s && FileCheck --check-prefix=SIZE %s < os.s */
long diamond(long *p, long c)
{
  long x;
  if (c)
    x = *p;
  else
    x = c - 1;
  return x * *p;
}
/* CHECK-LABEL: _diamond:
   CHECK: je [[ELSE:L[0-9]+]]
   CHECK-NEXT: movq ({{%r..}}), %r
   CHECK-NOT: (%
   CHECK: imulq
   CHECK-NOT: (%
   CHECK: [[ELSE]]:
   CHECK: movq ({{%r..}}), %r
   CHECK-NOT: (%
   CHECK: LFE
*/
long loop_invariant(long *p, long n)
{
  long s = 0;
  long i;
  for (i = 0; i < n; i++)
    s += *p;
  return s;
}
/* CHECK-LABEL: _loop_invariant:
   CHECK: movq ({{%r..}}), %r
   CHECK: [[LOOP:L[0-9]+]]:
   CHECK-NOT: (%
   CHECK: j{{l|ne}} [[LOOP]]
   CHECK: LFE
*/
long null_test(long *p)
{
  long v = *p;
  if (p == 0)
    return -1;
  return v + 1;
}
/* CHECK-LABEL: _null_test:
   CHECK-NOT: test
   CHECK-NOT: $-1
   CHECK: LFE
   KEEP-LABEL: _null_test:
   KEEP-DAG: testq
   KEEP-DAG: $-1
   KEEP: LFE
*/
long hoisted(long *p, long c)
{
  if (c)
    return *p + 1;
  return *p - 7;
}
/* SIZE-LABEL: _hoisted:
   SIZE: movq ({{%r..}}), %r
   SIZE: je
   SIZE-NOT: (%
   SIZE: LFE
*/
