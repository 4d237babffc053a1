/* __builtin_apply_args, __builtin_apply and __builtin_return: wrappers
   with fixed parameters forward their own arguments to another function
   (1 to 8 integer arguments, doubles, which travel on the stack, and a
   mix) and return its int or double value; the argument block is made
   once per function; a void target is forwarded too; an inline forwarder
   is not inlined (it would forward its caller's arguments).  The value
   registers __builtin_return loads reach the caller untouched: the
   function end's copy of the (never set) result into them is jumped
   over, also where the scheduler reorders the insns around it.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -fschedule-insns -mcpu=athlon %s
   RUN: zorb-exec -O2 -fschedule-insns -mcpu=pentium4 %s */
#include <stdio.h>

typedef void (*any_function)();

long take1(long a) { return a + 1; }
long take3(long a, long b, long c) { return a * 100 + b * 10 + c; }
long take8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  return a + 10 * b + 100 * c + 1000 * d + 10000 * e + 100000 * f + 1000000 * g + 10000000 * h;
}
double take_doubles(double a, double b) { return a * 10 + b; }
double take_mixed(long a, double b, long c, double d, long e, long f, long g, long h)
{
  return a + b * 10 + c * 100 + d * 1000 + e + f + g + h;
}
static long printed;
void take_void(long a, long b) { printed = a - b; }

long forward1(long a)
{
  __builtin_return(__builtin_apply((any_function) take1, __builtin_apply_args(), 16));
}

long forward3(long a, long b, long c)
{
  void *args = __builtin_apply_args();
  void *result = __builtin_apply((any_function) take3, args, 16);
  __builtin_return(result);
}

long forward8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  void *args = __builtin_apply_args();
  __builtin_return(__builtin_apply((any_function) take8, args, 64));
}

double forward_doubles(double a, double b)
{
  __builtin_return(__builtin_apply((any_function) take_doubles, __builtin_apply_args(), 32));
}

double forward_mixed(long a, double b, long c, double d, long e, long f, long g, long h)
{
  __builtin_return(__builtin_apply((any_function) take_mixed, __builtin_apply_args(), 64));
}

/* The target comes from a variable; the block is the same both times. */
static any_function chosen;
static int same_block;
long forward_chosen(long a, long b, long c)
{
  void *first = __builtin_apply_args();
  void *second = __builtin_apply_args();
  same_block = first == second;
  __builtin_return(__builtin_apply(chosen, second, 16));
}

void forward_void(long a, long b)
{
  __builtin_apply((any_function) take_void, __builtin_apply_args(), 16);
}

static inline long forward_inline(long a)
{
  __builtin_return(__builtin_apply((any_function) take1, __builtin_apply_args(), 16));
}
long use_inline(long x, long y) { return forward_inline(y) * 2 + x; }

int main(void)
{
  printf("%ld %ld\n", forward1(41), forward3(1, 2, 3));
  printf("%ld\n", forward8(1, 2, 3, 4, 5, 6, 7, 8));
  printf("%g\n", forward_doubles(1.5, 0.25));
  printf("%g\n", forward_mixed(1, 2.5, 3, 4.25, 5, 6, 7, 8));
  chosen = (any_function) take3;
  printf("%ld", forward_chosen(7, 8, 9));
  printf(" %d\n", same_block);
  forward_void(50, 8);
  printf("%ld\n", printed);
  printf("%ld\n", use_inline(100, 5));
  return 0;
}
