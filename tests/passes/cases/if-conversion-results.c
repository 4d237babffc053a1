/* From -O1 on a choice between two integers leaves no branch: between
   registers a conditional move, between constants a store-flag sequence
   (the flag added, shifted or masked into the pair), and the larger of
   two values a conditional move too.  A choice that would load from memory
   only one arm reads keeps its branch, and so does an arm that stores
   only on one path.
   RUN: zorb -S -O1 %s -o - | FileCheck %s
   RUN: zorb -S -O2 -march=pentiumpro %s -o - | FileCheck %s */
long choose(long c, long a, long b) { long x = c ? a : b; return x; }
/* CHECK-LABEL: _choose:
   CHECK-NOT: j{{[a-z]+}} L
   CHECK: cmov
   CHECK: ret */
long choose_const(long c, long d) { return c < d ? 3 : 4; }
/* CHECK-LABEL: _choose_const:
   CHECK-NOT: j{{[a-z]+}} L
   CHECK: set
   CHECK: ret */
long eight_or_zero(long c, long d) { return c == d ? 8 : 0; }
/* CHECK-LABEL: _eight_or_zero:
   CHECK-NOT: j{{[a-z]+}} L
   CHECK: sete
   CHECK: ret */
long larger(long a, long b) { return a < b ? b : a; }
/* CHECK-LABEL: _larger:
   CHECK-NOT: j{{[a-z]+}} L
   CHECK: cmov
   CHECK: ret */
long guarded_load(long *p) { return p ? *p : 0; }
/* CHECK-LABEL: _guarded_load:
   CHECK: j{{[a-z]+}} L
   CHECK: ret */
void store_on_one_path(long *p, long c) { if (c) *p = 5; }
/* CHECK-LABEL: _store_on_one_path:
   CHECK: j{{[a-z]+}} L
   CHECK: ret */
