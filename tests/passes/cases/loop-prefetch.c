/* Prefetching in loops (-fprefetch-loop-arrays): with a tuning that has
   a prefetch block (pentium4: 64 bytes, six in flight) each array the
   loop walks by a small stride gets a prefetch a few blocks ahead inside
   the loop, and for a known count of more than 32 iterations the first
   blocks are prefetched before the loop; 20 iterations are too few; a
   loop with a call is left alone.  The default tuning has no prefetch
   block and gets none; -Os turns the option off with a warning.
RUN: zorb -S -O2 -fprefetch-loop-arrays -march=pentium4 -dL %s -o t.s && grep -E "^(Prefetch|Real prefetches)" loop-prefetch.c.11.loop && grep -c prefetcht0 t.s
RUN: zorb -S -O2 -fprefetch-loop-arrays -march=pentium4 %s -o - | FileCheck %s
RUN: zorb -S -O2 -fprefetch-loop-arrays %s -o - | grep -c prefetcht EXIT: 1
RUN: zorb -S -Os -fprefetch-loop-arrays %s -o t.s
*/
double a[100000], b[100000];
long f(long);
double dot(long n)
{
  long i;
  double s = 0;
  for (i = 0; i < n; i++)
    s += a[i] * b[i];
  return s;
}
/* CHECK-LABEL: _dot:
   CHECK: L{{[0-9]+}}:
   CHECK: prefetcht0 192(
   CHECK: jl */
void copy(void)
{
  long i;
  for (i = 0; i < 1000; i++)
    a[i] = b[i];
}
/* CHECK-LABEL: _copy:
   CHECK: prefetcht0 _a(%rip)
   CHECK: prefetcht0 _b(%rip)
   CHECK: L{{[0-9]+}}:
   CHECK: prefetcht0 192(
   CHECK: jl */
void few(void)
{
  long i;
  for (i = 0; i < 20; i++)
    a[i] = b[i];
}
void with_call(long n)
{
  long i;
  for (i = 0; i < n; i++)
    a[i] = f(i);
}
