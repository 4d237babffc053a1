/* The block __builtin_apply returns used at once as another call's
   argument: in a register argument, in stack arguments after and before
   others are pushed, twice in one call, and with the forwarded call's
   argument bytes given back each time.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

typedef void (*any_function)();

long take3(long a, long b, long c) { return a * 100 + b * 10 + c; }
long take8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  return a + 10 * b + 100 * c + 1000 * d + 10000 * e + 100000 * f + 1000000 * g + 10000000 * h;
}

static long word(void *block) { return *(long *) block; }
static long last_words(long a, long b, long c, long d, long e, long f, void *g, void *h)
{
  return a + b + c + d + e + f + (g ? word(g) : 0) * 1000 + (h ? word(h) : 0);
}

long in_register(long a, long b, long c)
{
  return word(__builtin_apply((any_function) take3, __builtin_apply_args(), 16));
}

long in_last_slot(long a, long b, long c)
{
  return last_words(1, 2, 3, 4, 5, 6, 0, __builtin_apply((any_function) take3,
                                                         __builtin_apply_args(), 16));
}

long in_slot_before(long a, long b, long c)
{
  return last_words(1, 2, 3, 4, 5, 6, __builtin_apply((any_function) take3,
                                                      __builtin_apply_args(), 16), 0);
}

long twice(long a, long b, long c, long d, long e, long f, long g, long h)
{
  void *args = __builtin_apply_args();
  return last_words(0, 0, 0, 0, 0, a, __builtin_apply((any_function) take8, args, 64),
                    __builtin_apply((any_function) take8, args, 64));
}

int main(void)
{
  long i;
  printf("%ld\n", in_register(1, 2, 3));
  printf("%ld\n", in_last_slot(4, 5, 6));
  printf("%ld\n", in_slot_before(7, 8, 9));
  printf("%ld\n", twice(1, 2, 3, 4, 5, 6, 7, 8));
  /* The stack comes back level each time. */
  for (i = 0; i < 100000; i++)
    if (in_slot_before(1, 0, 0) != 100021)
      break;
  printf("%ld\n", i);
  return 0;
}
