/* __builtin_setjmp next to calls: followed by a call of a static inline
   function (compiled late, on its own, at -O0), of a static function
   (-fno-inline), and as the argument of a call whose value is returned
   (a sibling-call candidate), with a jump back through each.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static void *buf[5];
static long trace;
static int depth;

static void leave(void)
{
  trace = trace * 10 + 1;
  if (depth++ < 2)
    __builtin_longjmp(buf, 1);
}

static inline void via_inline(void) { leave(); }
static void via_static(void) { leave(); }

static int then_inline(void)
{
  depth = 0;
  __builtin_setjmp(buf);
  via_inline();
  return depth;
}

static int then_static(void)
{
  depth = 0;
  __builtin_setjmp(buf);
  via_static();
  return depth;
}

static int take(int landed)
{
  trace = trace * 10 + 2 + landed;
  if (!landed)
    __builtin_longjmp(buf, 1);
  return 40 + landed;
}

static int as_argument(void)
{
  return take(__builtin_setjmp(buf));
}

/* A self call with the setjmp value as its argument. */
static int count_down(int n)
{
  if (n > 3) {
    if (!depth++)
      __builtin_longjmp(buf, 1);
    return 100 + n;
  }
  return count_down(__builtin_setjmp(buf) + n + 1);
}

int main(void)
{
  int got;
  trace = 0;
  got = then_inline();
  printf("inline: %d trace %ld\n", got, trace);
  trace = 0;
  got = then_static();
  printf("static: %d trace %ld\n", got, trace);
  trace = 0;
  got = as_argument();
  printf("argument: %d trace %ld\n", got, trace);
  depth = 0;
  printf("self: %d\n", count_down(0));
  return 0;
}
