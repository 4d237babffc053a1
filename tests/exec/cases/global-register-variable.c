/* A global register variable lives in its register in every function:
   stores to it are kept, no function saves or restores the register, and
   its value survives calls.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

register long counter asm("rbx");

static void bump(long by) { counter += by; }
void set(long v) { counter = v; }
long get(void) { return counter; }
long busy(long n)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += i * 3 + (s >> 2);
  return s;
}

int main(void)
{
  long s;
  set(5);
  bump(2);
  s = busy(40);
  bump(1);
  printf("%ld %ld\n", get(), s > 0 ? 1L : 0L);
  return 0;
}
