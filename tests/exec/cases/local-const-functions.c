/* A static function without loops that touches only its own frame is
   marked constant once compiled, so later calls of it with the same
   arguments may be shared; one that reads a global, writes through a
   pointer, or calls another function is not, and each call sees the
   memory as it is then.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

long shared;

static long square_plus(long a) { long t[2]; t[0] = a; t[1] = a * a; return t[0] + t[1]; }
static long read_global(long a) { return a + shared; }
static void write_through(long *p, long v) { *p = v; }
static long calls_other(long a) { return read_global(a) + 1; }

int main(void)
{
  long i, sum = 0, seen[4];
  for (i = 0; i < 4; i++) {
    shared = i * 10;
    sum += square_plus(3) + square_plus(3);
    seen[i] = read_global(1) + calls_other(2);
    write_through(&shared, i);
    seen[i] += read_global(0);
  }
  printf("%ld %ld %ld %ld %ld\n", sum, seen[0], seen[1], seen[2], seen[3]);
  return 0;
}
