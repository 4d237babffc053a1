/* Calls are inlined on trees once an inline function has been declared,
   also when functions without any inline one came first.
   RUN: zorb -O2 -S %s -o - | FileCheck %s ASM-OUT */
long first(long x)
{
  return x + 1;
}

static inline long twice(long x)
{
  return x * 2;
}

long caller(long x)
{
  return twice(x) + first(x);
}
/* CHECK-LABEL: _first:
   CHECK-LABEL: _caller:
   CHECK-NOT:   call	_twice
   CHECK:       call	_first
   CHECK-NOT:   _twice */
