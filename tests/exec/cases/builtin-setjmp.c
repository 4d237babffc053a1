/* __builtin_setjmp and __builtin_longjmp: a jump out of several frames
   (recursion, and a function that saves and changes callee-saved
   registers), values kept across the jump, nested buffers, repeated jumps
   back to one setjmp in a loop, a jump from a call through a pointer and
   from an inline function (which stays a call).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static void *outer_buf[5], *inner_buf[5];
static long trace;

static void dive(int n, void **buf)
{
  trace = trace * 10 + n;
  if (n == 0)
    __builtin_longjmp(buf, 1);
  dive(n - 1, buf);
  trace = -1;                   /* never reached */
}

/* Many values live at once: the callee-saved registers are saved and
   overwritten before the jump leaves this frame. */
static long churn(long a, long b, long c, long d)
{
  long x1 = a * 3, x2 = b * 5, x3 = c * 7, x4 = d * 11, x5 = a + b, x6 = c + d;
  long x7 = a ^ d, x8 = b ^ c;
  int i;
  for (i = 0; i < 3; i++) {
    x1 += x2; x2 += x3; x3 += x4; x4 += x5; x5 += x6; x6 += x7; x7 += x8; x8 += x1;
  }
  if (a > 2)
    __builtin_longjmp(outer_buf, 1);
  trace += churn(a + 1, x1 & 7, x2 & 7, x3 & 7);
  return x1 + x2 + x3 + x4 + x5 + x6 + x7 + x8;
}

static long keep_values(long base)
{
  long k1 = base * 2, k2 = base * 3, k3 = base + 7;
  double d = base / 4.0;
  if (__builtin_setjmp(outer_buf) == 0) {
    trace = churn(0, k1, k2, k3);
    return -1;
  }
  return k1 + k2 + k3 + (long) (d * 4);
}

/* The inner buffer is set in a callee, the outer one here: a jump to
   each lands in its own frame. */
static int inner_level(void)
{
  if (__builtin_setjmp(inner_buf))
    return 20;
  dive(2, inner_buf);
  return 0;
}

static int nested(void)
{
  int got;
  if (__builtin_setjmp(outer_buf))
    return 300;
  got = inner_level();
  if (got != 20)
    return -1;
  dive(1, outer_buf);
  return 0;
}

static void jump_out(void) { __builtin_longjmp(outer_buf, 1); }
static void (*volatile jumper)(void) = jump_out;

static int loop_back(void)
{
  volatile int rounds = 0;
  int landed = __builtin_setjmp(outer_buf);
  if (rounds < 5) {
    rounds++;
    jumper();
  }
  return rounds * 10 + landed;
}

static inline void jump_back(void) { __builtin_longjmp(outer_buf, 1); }
static int same_function(int n)
{
  if (__builtin_setjmp(outer_buf))
    return n + 7;
  jump_back();
  return 0;
}

int main(void)
{
  trace = 0;
  if (__builtin_setjmp(outer_buf) == 0)
    dive(4, outer_buf);
  printf("dive: %ld\n", trace);
  printf("keep: %ld %ld\n", keep_values(10), keep_values(20));
  trace = 0;
  printf("nested: %d", nested());
  printf(" trace %ld\n", trace);
  printf("loop: %d\n", loop_back());
  printf("inline: %d\n", same_function(30));
  return 0;
}
