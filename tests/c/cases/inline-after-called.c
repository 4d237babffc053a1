/* A function called before it is declared inline stays out of line: the
   walk of the earlier caller marks it, so the later caller calls it too
   and it is written where it is defined.
   RUN: zorb -O2 -S %s -o - 2>/dev/null | FileCheck %s ASM-OUT */
static long thrice(long);

long early(long x)
{
  return thrice(x) + 1;
}

static inline long thrice(long x)
{
  return x * 3;
}

long late(long x)
{
  return thrice(x);
}
/* CHECK-LABEL: _early:
   CHECK:       call	_thrice
   CHECK-LABEL: _thrice:
   CHECK-LABEL: _late:
   CHECK:       jmp	_thrice */
