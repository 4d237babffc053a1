/* __builtin_eh_return: the function returns, with its saved registers
   restored and the stack pointer moved by the adjustment, to the handler
   address instead of its caller.  Here the handler is a function that
   goes back to main with __builtin_longjmp; the frame it lands in is the
   abandoned caller's.  A path without the built-in returns normally.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static void *buf[5];
static long seen;

void landed(void)
{
  seen += 1000;
  __builtin_longjmp(buf, 1);
}

long leave_to(long x, void *handler)
{
  long kept = x * 3;
  seen = x * 2;
  if (x > 0)
    __builtin_eh_return(8, handler);
  return kept + seen;
}

static long abandoned(long x)
{
  long result = leave_to(x, (void *) landed);
  seen = -1;                    /* never reached when x > 0 */
  return result;
}

int main(void)
{
  long k1 = 5, k2 = 6;
  printf("normal %ld\n", leave_to(0, (void *) landed));
  if (__builtin_setjmp(buf) == 0) {
    abandoned(21);
    printf("not reached\n");
  }
  printf("landed %ld %ld\n", seen, k1 * k2);
  return 0;
}
