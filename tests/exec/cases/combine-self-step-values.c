/* A register stepped from its own value (i = i + 1) merged into the one
   later insn that reads it: an address, an arithmetic step of the same
   register, a value still needed after (kept), a use between that keeps
   the step where it is, narrow registers, and steps inside loops.  Each
   result would differ if the merged insn read the stepped value, or the
   step were lost or made twice.
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

long load_next(long *p, long i) { i = i + 1; return p[i]; }
long load_back(long *p, long i) { i = i - 3; return p[i]; }
long store_kept(long *p, long i) { i = i + 2; p[i] = 5; return i; }
long twice_stepped(long x) { x = x * 3; x = x + 7; return x; }
long shift_then_or(long x) { x = x << 2; return x | 1; }
long step_then_mul(long x, long y) { x = x + y; return x * x; }
long used_between(long *p, long *q, long i) { i = i + 1; q[0] = i; return p[i]; }
long old_copy(long *p, long i) { long j = i; i = i + 1; return p[i] + j; }
long sub_then_test(long a, long b)
{
  a = a - b;
  if (a == 0)
    return 100;
  return a * 2;
}
unsigned char narrow_step(unsigned char c) { c = c + 200; return c >> 1; }
int int_step(int x) { x = x - 5; return x * 4; }
long pointer_walk(long *p, long n)
{
  long s = 0;
  while (n-- > 0) {
    p = p + 1;
    s = s * 3 + *p;
  }
  return s;
}
long stride_sum(long *p, long n, long k)
{
  long s = 0, i;
  for (i = 0; i < n; i += k)
    s += p[i] * (i + 1);
  return s;
}
long neg_step(long x) { x = -x; return x + x; }
long not_then_and(unsigned long x) { x = ~x; return (long) (x & 0xff0); }

long data[16];
long cells[16];

int main(void)
{
  long i;
  for (i = 0; i < 16; i++)
    data[i] = i * i - 7 * i + 3;
  for (i = 3; i < 12; i += 4) {
    long q = 0, kept = store_kept(cells, i), between = used_between(data, &q, i);
    printf("%ld %ld %ld %ld\n", load_next(data, i), load_back(data, i), kept, cells[i + 2]);
    printf("%ld %ld %ld\n", twice_stepped(i - 5), shift_then_or(i - 9), step_then_mul(i, -7));
    printf("%ld %ld %ld\n", between, q, old_copy(data, i));
    printf("%ld %ld %u %d\n", sub_then_test(i, 7), sub_then_test(i, -i), narrow_step((unsigned char) (i * 9)),
           int_step((int) i - 20));
    printf("%ld %ld %ld %ld\n", pointer_walk(data, i), stride_sum(data, 16, i - 2), neg_step(i * 5),
           not_then_and((unsigned long) i * 1234567));
  }
  return 0;
}
