/* Which builtins exist follows the processor's units: without 3DNow! the
   3DNow! builtins are undeclared (implicit declarations), the SSE ones stay.
   RUN: zorb -fsyntax-only -Wall -march=pentium4 %s
   RUN: zorb -fsyntax-only -Wall -march=k6 %s */
typedef float v4sf __attribute__((mode(V4SF)));
v4sf a;
void f(void)
{
  a = __builtin_ia32_addps(a, a);
  __builtin_ia32_femms();
  __builtin_ia32_pfrcp(a);
}
