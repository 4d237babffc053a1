/* The global-allocation dump after reload: the insns that needed spill
   registers, their reloads, the register dispositions six to a line and
   the hard registers used.
   RUN: zorb -O0 -S -dg %s -o o0.s && cat reload-dump.c.21.greg */
long add_in_place(long a, long b)
{
  long r;
  __asm__("addq %2, %0" : "=r"(r) : "0"(a), "r"(b));
  return r;
}
long six(long a, long b, long c, long d, long e, long f)
{
  return (a + b) * (c + d) * (e + f) + a * f;
}
