/* Values the combiner merges into the operands of an asm: a load into a
   memory operand, a constant into an immediate, and what the operand's
   constraint does not accept (a sum for "rm", a load for "r") left in a
   register; a value also needed after the asm is left where it is.
   Each asm computes with its operands, so a wrong operand gives another
   result.
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

long times_loaded(long a, long *p, long i)
{
  long x = p[i + 1];
  __asm__("imulq %2, %0" : "=r"(a) : "0"(a), "rm"(x));
  return a;
}
long plus_constant(long a)
{
  long k = 1000;
  __asm__("addq %2, %0" : "=r"(a) : "0"(a), "ri"(k));
  return a;
}
long minus_general(long a, long *p)
{
  long x = *p;
  __asm__ __volatile__("subq %2, %0" : "=r"(a) : "0"(a), "g"(x));
  return a;
}
long sum_operand(long a, long b, long c)
{
  long x = b + c;
  __asm__("subq %2, %0" : "=r"(a) : "0"(a), "rm"(x));
  return a;
}
long register_only(long a, long *p)
{
  long x = p[2];
  __asm__("xorq %2, %0" : "=r"(a) : "0"(a), "r"(x));
  return a;
}
long kept_after(long a, long *p)
{
  long x = p[3];
  __asm__("addq %2, %0" : "=r"(a) : "0"(a), "rm"(x));
  return a * 10 + x;
}
long stepped_in_out(long a)
{
  long x = a * 3;
  __asm__("addq $7, %0" : "+r"(x));
  return x;
}
long store_between(long a, long *p)
{
  long x = p[0];
  p[0] = a;
  __asm__("addq %2, %0" : "=r"(a) : "0"(a), "rm"(x));
  return a;
}

long cells[8] = {5, -3, 11, 7, 2, 13, -9, 4};

int main(void)
{
  long i;
  for (i = 0; i < 4; i++) {
    long slot = 100 + i, before = store_between(i * 2, &slot);
    printf("%ld %ld %ld %ld %ld %ld %ld %ld %ld\n", times_loaded(i - 2, cells, i),
           plus_constant(i * 7), minus_general(i, &cells[i]), sum_operand(i, 3, -i),
           register_only(i, cells + i), kept_after(i, cells + i), stepped_in_out(i - 1), before,
           slot);
  }
  return 0;
}
