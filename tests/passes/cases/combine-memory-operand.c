/* At -O1 the combiner merges a load into the arithmetic that uses it:
   the add, subtract and and read their second operand from memory, the
   displacement included, and no separate load is left.  The -dc dump
   ends with the totals over the file.
   RUN: zorb -S -O1 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-memory-operand.c.16.combine */
long add_loaded(long *p, long x) { return x + *p; }
/* CHECK-LABEL: _add_loaded:
   CHECK-NOT: movq (%rax)
   CHECK: addq (%rax), %rdx
   CHECK: ret */
long sub_loaded(long *p, long x) { return x - p[3]; }
/* CHECK-LABEL: _sub_loaded:
   CHECK-NOT: movq 24(%rax)
   CHECK: subq 24(%rax), %rdx
   CHECK: ret */
long and_loaded(long *p, long x) { return *p & x; }
/* CHECK-LABEL: _and_loaded:
   CHECK-NOT: movq (%rax)
   CHECK: andq (%rax), %rdx
   CHECK: ret */
/* DUMP: ;; Function add_loaded
   DUMP: ;; Function and_loaded
   DUMP: ;; Combiner totals: 3 attempts, 3 substitutions (0 requiring new space),
   DUMP-NEXT: ;; 3 successes.
*/
