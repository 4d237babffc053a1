/* Only a call the body still holds marks its callee as one never to
   inline: a call under sizeof or folded away by `0 &&' leaves it free to
   be inlined once it is declared inline, also without optimisation.
   RUN: zorb -O0 -S %s -o - 2>/dev/null | FileCheck %s ASM-OUT */
static long twice(long);
static long thrice(long);

long early(long x)
{
  return thrice(x) + sizeof(twice(x)) + (0 && twice(x));
}

static inline __attribute__((always_inline)) long twice(long x)
{
  return x * 2;
}

static inline __attribute__((always_inline)) long thrice(long x)
{
  return x * 3;
}

long late(long x)
{
  return twice(x) + thrice(x);
}
/* CHECK-LABEL: _early:
   CHECK-NOT:   call	_twice
   CHECK:       call	_thrice
   CHECK-LABEL: _thrice:
   CHECK-LABEL: _late:
   CHECK-NOT:   call	_twice
   CHECK:       call	_thrice
   CHECK-NOT:   _twice */
