/* asm statements through reload: matching and read-write operands are
   reloaded into one register; an operand no alternative can take is
   reported once, the asm is dropped and compilation goes on (the file
   still fails); more register operands than registers are reported at
   the asm, and the next function is still compiled.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s
   RUN: zorb -O0 -S -DINCONSISTENT %s -o bad.s EXIT: 1
   RUN: zorb -O0 -S -DTOO_MANY %s -o bad.s EXIT: 1 */
long add_in_place(long a, long b)
{
  long r;
  __asm__("addq %2, %0" : "=r"(r) : "0"(a), "r"(b));
  return r;
}
long read_write(long a)
{
  long r = a;
  __asm__("incq %0" : "+r"(r));
  return r;
}
long fixed_registers(long a, long b)
{
  long r;
  __asm__("movq %1, %0" : "=a"(r) : "d"(a), "c"(b));
  return r;
}
#ifdef INCONSISTENT
long not_constant(long a)
{
  long r;
  __asm__("movq %1, %0" : "=r"(r) : "i"(a));
  return r;
}
#endif
#ifdef TOO_MANY
long too_many(long a, long b, long c, long d, long e, long f, long g)
{
  long r;
  __asm__("" : "=r"(r) : "r"(a), "r"(b), "r"(c), "r"(d), "r"(e), "r"(f), "r"(g), "r"(a + 1),
          "r"(b + 1), "r"(c + 1), "r"(d + 1), "r"(e + 1), "r"(f + 1), "r"(g + 1), "r"(a + 2),
          "r"(b + 2));
  return r;
}
#endif
long after(long a) { return a + 1; }
