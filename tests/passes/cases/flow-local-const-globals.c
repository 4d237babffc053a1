/* A static function that reads a global is not constant, though no call
   shows it: each of its calls stays.  One whose only memory is its frame
   and the constant pool is constant, and one call of it stays.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long g;
static long reads_global(long a) { return a + g; }
long uses_global(long x) { return reads_global(x) - reads_global(x) + reads_global(x); }
/* CHECK-LABEL: _uses_global:
   CHECK: call _reads_global
   CHECK: call _reads_global
   CHECK: call _reads_global
   CHECK: ret */
static double scale(double a) { return a * 2.5; }
double uses_pool(double x) { return scale(x) - scale(x) + scale(x); }
/* CHECK-LABEL: _uses_pool:
   CHECK: call _scale
   CHECK-NOT: call
   CHECK: ret */
