/* The scheduling dumps.  -dS and -dR write the "sched" and "sched2" dumps
   (level 1: a header per block, the ready list of every cycle, the table
   of units by cycles and the block's totals; the first pass also counts
   the motions between blocks).  -fsched-verbose=2 without a dump file
   writes the same texts and the issue of every insn to standard error.
   Loop notes stay around the loop, and with a debugging format every
   source line keeps its line number after the insns moved.
   RUN: zorb -S -O2 -fschedule-insns -mcpu=athlon -dS -dR %s -o dumps.s && FileCheck %s < sched-dumps.c.19.sched && FileCheck %s --check-prefix=AFTERCHECK < sched-dumps.c.27.sched2
   RUN: zorb -S -O2 -mcpu=k6 -fsched-verbose=2 %s -o verbose.s 2> verbose.txt && FileCheck %s --check-prefix=VERBOSECHECK < verbose.txt
   RUN: zorb -S -O2 -fschedule-insns -mcpu=pentiumpro -gstabs %s -o lines.s && FileCheck %s --check-prefix=LINECHECK < lines.s */
long sum(long *p, long n)
{
  long s = 0;
  long i;
  for (i = 0; i < n; i++)
    s += p[i] * 3;
  return s;
}
/* CHECK: ;; Function sum
   CHECK: ;;   -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- before reload
   CHECK: ;;	Ready list (t =  0):    {{[0-9]+}}
   CHECK: ;;   ==================== scheduling visualization
   CHECK-NEXT: ;;   clock     athlon_vectordec                   athlon_directdec
   CHECK: ;;   total time = {{[0-9]+}}
   CHECK-NEXT: ;;   new head = {{[0-9]+}}
   CHECK-NEXT: ;;   new tail = {{[0-9]+}}
   CHECK: ;;   -- basic block 1 from
   CHECK: ;; Procedure interblock/speculative motions == 0/0
   CHECK: NOTE_INSN_LOOP_BEG
   CHECK: NOTE_INSN_LOOP_END
   AFTERCHECK: ;;   -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
   AFTERCHECK-NOT: Procedure interblock
   AFTERCHECK: NOTE_INSN_LOOP_BEG
   AFTERCHECK: NOTE_INSN_LOOP_END
   VERBOSECHECK: ;;   -- basic block 1 from {{[0-9]+}} to {{[0-9]+}} -- after reload
   VERBOSECHECK: ;;		Ready list after queue_to_ready:
   VERBOSECHECK: ;;		--> scheduling insn <<<{{[0-9]+}}>>> on unit k6_load
   VERBOSECHECK: ;;		dependences resolved: insn {{[0-9]+}} into queue with cost=
   VERBOSECHECK: ;;		Ready-->Q: insn {{[0-9]+}}: queued for {{[0-9]+}} cycles.
   VERBOSECHECK: ;;		Q-->Ready: insn {{[0-9]+}}: moving to ready
   VERBOSECHECK: ;;   total time =
   LINECHECK-LABEL: _sum:
   LINECHECK-DAG: .stabn 68,0,12,
   LINECHECK-DAG: .stabn 68,0,13,
   LINECHECK-DAG: .stabn 68,0,15,
   LINECHECK-DAG: .stabn 68,0,16,
   LINECHECK-DAG: .stabn 68,0,18, */
