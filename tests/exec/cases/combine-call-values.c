/* Calls through function addresses the combiner merges into the call:
   loaded from structures and tables, indexed, loaded before a store
   that changes the slot, and the value used again after the call.
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

typedef long (*fn)(long);
struct ops {
  long pad;
  fn f;
};
static long twice(long x) { return 2 * x; }
static long negate(long x) { return -x; }
static long plus7(long x) { return x + 7; }
static fn table[5] = {twice, negate, plus7, twice, negate};

long call_loaded(struct ops *o, long x) { return o->f(x) + 1; }
long call_table(fn *t, long i, long x) { return t[i + 2](x); }
long call_after_store(struct ops *o, long x)
{
  fn f = o->f;
  o->f = negate;
  return f(x) + o->f(x);
}
long call_kept(fn *t, long i, long x)
{
  fn f = t[i];
  long a = f(x);
  return a + f(a) + (f == twice);
}
long call_args(fn *t, long i, long x) { return t[i & 3](x * 3 + 1) - t[(i + 1) & 3](x - 1); }

int main(void)
{
  struct ops o = {0, plus7};
  long i;
  for (i = -2; i <= 2; i++) {
    o.f = table[i + 2];
    printf("%ld %ld %ld\n", call_loaded(&o, i * 5), call_table(table, i, i - 3),
           call_kept(table, i + 2, i));
    o.f = table[(i + 3) % 5];
    printf("%ld %ld\n", call_after_store(&o, i * 11), call_args(table, i + 2, i));
  }
  return 0;
}
