/* Insn lengths as the final pass measures them (the -dp annotation): the
   encoding pieces add up, a one-byte immediate is short, an inc has no
   immediate, and a conditional jump over a long body takes the long form
   while the loop's backward jump stays short.  Every .s must assemble.
   RUN: zorb -O2 -S -dp %s -o %t.s && FileCheck %s < %t.s */
long glob;

long incr(long x) { return x + 1; }
/* CHECK-LABEL: _incr:
   CHECK: incq {{.*}}*adddi_1_rex64/1	[length = 2]
   CHECK: ret {{.*}}return_internal	[length = 1] */

long add_small(long x) { return x + 100; }
/* CHECK-LABEL: _add_small:
   CHECK: addq $100{{.*}}[length = 3] */

long add_large(long x) { return x + 1000; }
/* CHECK-LABEL: _add_large:
   CHECK: addq $1000{{.*}}[length = 6] */

void store(void) { glob = 1000; }
/* CHECK-LABEL: _store:
   CHECK: movq $1000, _glob(%rip){{.*}}[length = 10] */

long far_branch(long x, long y)
{
  if (x) {
    y = y * 3 + 1000001; y = y * 5 + 2000002; y = y * 7 + 3000003; y = y * 11 + 4000004;
    y = y * 13 + 5000005; y = y * 3 + 1000001; y = y * 5 + 2000002; y = y * 7 + 3000003;
    y = y * 11 + 4000004; y = y * 13 + 5000005; y = y * 3 + 1000001; y = y * 5 + 2000002;
    y ^= glob; y += glob * 9;
  }
  return y;
}
/* CHECK-LABEL: _far_branch:
   CHECK: je {{.*}}*jcc_1	[length = 6] */

long short_loop(long n)
{
  long s = 0;
  while (n > 0) { s += n; n--; }
  return s;
}
/* CHECK-LABEL: _short_loop:
   CHECK: j{{.*}}*jcc_1	[length = 2] */
