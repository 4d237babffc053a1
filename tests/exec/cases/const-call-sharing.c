/* Calls of constant functions are shared only where they must give the
   same value: same arguments, with a store between them to memory the
   function does not read.  Calls with different arguments, and calls of
   a function that reads the memory a store between them changes, each
   keep their own value.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

long table[4];
long scale = 3;

static long sq(long a) { return a * a + 1; }
static long scaled(long a) { return a * scale; }
long twice(long a) __attribute__((const));
long twice(long a) { return 2 * a; }

static long same_args(long x)
{
  long a = sq(x);
  table[0] = a;
  long b = sq(x);
  return a * 100 + b;
}

static long different_args(long x) { return sq(x) * 1000 + sq(x + 1); }

static long reads_global(long x)
{
  long a = scaled(x);
  scale = 7;
  long b = scaled(x);
  scale = 3;
  return a * 100 + b;
}

static long declared_const(long x) { return twice(x) * 100 + twice(x + 3) + twice(x); }

int main(void)
{
  long i;
  for (i = 1; i < 4; i++) {
    printf("%ld %ld %ld %ld\n", same_args(i), different_args(i), reads_global(i),
           declared_const(i));
    printf("%ld\n", table[0]);
  }
  return 0;
}
