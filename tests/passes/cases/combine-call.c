/* The combiner merges into calls: a function address loaded from a
   structure or a table becomes the call's memory operand, the index
   arithmetic included; an address loaded before a store that may change
   it stays a separate load.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
typedef long (*fn)(long);
struct ops {
  long pad;
  fn f;
};
long call_loaded(struct ops *o, long x) { return o->f(x) + 1; }
/* CHECK-LABEL: _call_loaded:
   CHECK-NOT: movq 8(
   CHECK: call *8(%r{{[a-z0-9]+}})
   CHECK: ret */
long call_table(fn *t, long i, long x) { return t[i + 2](x); }
/* CHECK-LABEL: _call_table:
   CHECK-NOT: movq 16(
   CHECK: call *16(%r{{[a-z0-9]+}},%r{{[a-z0-9]+}},8)
   CHECK: ret */
long call_after_store(struct ops *o, fn *slot, long x)
{
  fn f = o->f;
  *slot = 0;
  return f(x);
}
/* CHECK-LABEL: _call_after_store:
   CHECK: movq 8(%r{{[a-z0-9]+}}), %[[F:r[a-z0-9]+]]
   CHECK: call *%[[F]]
   CHECK: ret */
