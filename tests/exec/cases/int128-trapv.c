/* -ftrapv: signed sums, differences, products and negations of char, long
   and 128-bit values go through the runtime's checking routines.  Results
   at the edges of the ranges come back; an argument names an operation
   that overflows, which must abort (status 134) before "returned", also
   when optimising with a constant operand or inlined (the routine's call
   is never replaced by the plain operation).
   RUN: zorb-exec -O0 -ftrapv %s
   RUN: zorb-exec -O2 -ftrapv %s
   RUN: zorb-exec -O3 -ftrapv %s
   RUN: zorb-exec -O2 -ftrapv %s -- add64 EXIT: 134
   RUN: zorb-exec -O3 -ftrapv %s -- sub64 EXIT: 134
   RUN: zorb-exec -O1 -ftrapv %s -- neg64 EXIT: 134
   RUN: zorb-exec -O0 -ftrapv %s -- add64 EXIT: 134
   RUN: zorb-exec -O2 -ftrapv %s -- sub64 EXIT: 134
   RUN: zorb-exec -O2 -ftrapv %s -- mul64 EXIT: 134
   RUN: zorb-exec -O0 -ftrapv %s -- neg64 EXIT: 134
   RUN: zorb-exec -O2 -ftrapv %s -- add128 EXIT: 134
   RUN: zorb-exec -O0 -ftrapv %s -- sub128 EXIT: 134
   RUN: zorb-exec -O2 -ftrapv %s -- mul128-words EXIT: 134
   RUN: zorb-exec -O0 -ftrapv %s -- mul128-cross EXIT: 134
   RUN: zorb-exec -O2 -ftrapv %s -- mul128-sign EXIT: 134
   RUN: zorb-exec -O2 -ftrapv %s -- neg128 EXIT: 134 */
#include <stdio.h>
#include <string.h>

typedef __int128_t s128;

char add8(char a, char b) { return a + b; }
char sub8(char a, char b) { return a - b; }
char mul8(char a, char b) { return a * b; }
char neg8(char a) { return -a; }
long add64(long a, long b) { return a + b; }
long sub64(long a, long b) { return a - b; }
long mul64(long a, long b) { return a * b; }
long neg64(long a) { return -a; }
s128 add128(s128 a, s128 b) { return a + b; }
s128 sub128(s128 a, s128 b) { return a - b; }
s128 mul128(s128 a, s128 b) { return a * b; }
s128 neg128(s128 a) { return -a; }

static void show(const char *what, s128 x)
{
  printf("%s %016lx%016lx\n", what, (unsigned long) (x >> 64), (unsigned long) x);
}

static s128 make(unsigned long high, unsigned long low)
{
  return (s128) (((__uint128_t) high << 64) | low);
}

long long_max = 0x7fffffffffffffffL;
long long_min = -0x7fffffffffffffffL - 1;

static void in_range(void)
{
  s128 max128 = make(0x7fffffffffffffffUL, ~0UL), min128 = make(1UL << 63, 0);
  printf("char %d %d %d %d\n", (int) add8(100, 27), (int) sub8(-100, 28), (int) mul8(-8, 16),
         (int) neg8(-127));
  printf("long %ld %ld %ld %ld\n", add64(long_max, -1), sub64(long_min, -1),
         mul64(-4294967296L, 2147483648L), neg64(-long_max));
  printf("long edges %ld %ld %ld\n", add64(long_min, long_max), sub64(-1, long_max),
         mul64(long_min, 1));
  show("add128", add128(max128, make(~0UL, ~0UL)));
  show("add128 carry", add128(make(0, ~0UL), 1));
  show("sub128", sub128(min128, make(~0UL, ~0UL)));
  show("sub128 edge", sub128(make(~0UL, ~0UL), max128));
  show("mul128 min", mul128(make(~0UL, 0), make(0, 1UL << 63)));
  show("mul128 words", mul128(make(0, 0x100000000UL), make(0, 0x7fffffffUL << 32)));
  show("mul128 negative", mul128(make(~0UL, -3UL), make(0x2aaaaaaaaaaaaaaaUL, 0xaaaaaaaaaaaaaaaaUL)));
  show("mul128 zero", mul128(0, max128));
  show("neg128", neg128(max128));
}

/* The operations that overflow, by name. */
static void overflow(const char *which)
{
  s128 max128 = make(0x7fffffffffffffffUL, ~0UL), min128 = make(1UL << 63, 0);
  if (!strcmp(which, "add64"))
    printf("%ld\n", add64(long_max, 1));
  else if (!strcmp(which, "sub64"))
    printf("%ld\n", sub64(long_min, 1));
  else if (!strcmp(which, "mul64"))
    printf("%ld\n", mul64(4294967296L, 2147483648L));
  else if (!strcmp(which, "neg64"))
    printf("%ld\n", neg64(long_min));
  else if (!strcmp(which, "add128"))
    show("", add128(max128, 1));
  else if (!strcmp(which, "sub128"))
    show("", sub128(min128, 1));
  else if (!strcmp(which, "mul128-words"))
    show("", mul128(make(1, 0), make(1, 1)));
  else if (!strcmp(which, "mul128-cross"))
    show("", mul128(make(3, 0), make(0, 1UL << 63)));
  else if (!strcmp(which, "mul128-sign"))
    show("", mul128(make(0, 1UL << 63), make(0, 1UL << 63) + make(0, 1UL << 63)));
  else if (!strcmp(which, "neg128"))
    show("", neg128(min128));
  printf("returned\n");
}

int main(int argc, char **argv)
{
  if (argc > 1)
    overflow(argv[1]);
  else
    in_range();
  return 0;
}
