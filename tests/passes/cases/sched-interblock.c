/* The first scheduling pass forms a region of the loop's blocks and, with
   -fsched-interblock (on by default), moves the load of gl from the block
   after the if into the loop's first block, which dominates it; the
   motions line counts it and the multiplication by 3 of the if's arm, one
   lea that sets no flags, moved there speculatively (two interblock
   motions, one speculative).  With
   -fno-sched-interblock every block is a region of its own and the line is
   not written (the second pass, after reload, writes its verbose text to
   standard error, having no dump).  The program gives the same result
   either way.  Load motion is off (-fno-gcse-lm): the loop stores gl
   through the MEM it loads, so it would otherwise keep gl in a register
   across the whole loop and leave no load to move.
   RUN: zorb -S -O2 -fno-gcse-lm -fschedule-insns -fsched-verbose=3 -dS %s -o moved.s 2> after.txt && FileCheck %s < sched-interblock.c.19.sched
   RUN: zorb -S -O2 -fno-gcse-lm -fschedule-insns -fno-sched-interblock -fsched-verbose=3 -dS %s -o kept.s 2> after-kept.txt && FileCheck %s --check-prefix=OFFCHECK < sched-interblock.c.19.sched
   RUN: zorb-exec -O2 -fno-gcse-lm -fschedule-insns %s && zorb-exec -O2 -fno-gcse-lm -fschedule-insns -fsched-spec-load %s && zorb-exec -O2 -fno-gcse-lm -fschedule-insns -fno-sched-interblock %s */
#include <stdio.h>

long gl = 3;

long f6(long *p, long n)
{
  long s = 0, u = 1, t = 0, i;
  for (i = 0; i < n; i++) {
    long x = p[i];
    long y;
    if (x > 5)
      s += x * 3;
    y = gl;
    u ^= y;
    t += y;
    gl = (s + t) & 7;
  }
  return s + u + t;
}

int main(void)
{
  long p[5] = {1, 2, 7, 8, 5};
  printf("%ld %ld\n", f6(p, 5), gl);
  return 0;
}
/* CHECK: ;; Function f6
   CHECK: ;;   ------------ REGIONS ----------
   CHECK: ;;	rgn 0 nr_blocks 3:
   CHECK-NEXT: ;;	bb/block:  0/1  1/2  2/3
   CHECK: ;;  bb_prob(1, 2) =  50
   CHECK-NEXT: ;;  bb_prob(2, 3) = 100
   CHECK: ;;   -- basic block 1 from {{[0-9]+}} to {{[0-9]+}} -- before reload
   CHECK: ;;	Ready list (t =  0):    {{[0-9]+}}  {{[0-9]+}}/b2
   CHECK: ;;		--> scheduling insn <<<[[MOVED:[0-9]+]]>>> on unit
   CHECK: ;;   -- basic block 3 from
   CHECK: ;; Procedure interblock/speculative motions == 2/1
   CHECK: ;; Function main
   OFFCHECK: ;; Function f6
   OFFCHECK-NOT: REGIONS
   OFFCHECK-NOT: Procedure interblock
   OFFCHECK: ;; Function main */
