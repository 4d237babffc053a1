/* Plain C under -fexceptions and -fnon-call-exceptions: calls through
   pointers, recursion, setjmp/longjmp, structure returns and variable
   arguments behave as without the options (no handler regions exist in
   C, so every call just may throw out of its function).
   RUN: zorb-exec -O0 -fexceptions %s
   RUN: zorb-exec -O2 -fexceptions %s
   RUN: zorb-exec -O2 -fexceptions -fnon-call-exceptions %s */
#include <stdio.h>
#include <stdarg.h>
#include <setjmp.h>

struct pair { long a, b; };

static jmp_buf env;
static long depth;

static long twice(long x) { return 2 * x; }
static long plus3(long x) { return x + 3; }

static long apply(long (*f)(long), long x) { return f(x); }

static long fib(long n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

static struct pair make_pair(long a, long b)
{
  struct pair p;
  p.a = a * 10;
  p.b = b - 1;
  return p;
}

static long sum(int count, ...)
{
  va_list ap;
  long total = 0;
  va_start(ap, count);
  while (count-- > 0)
    total += va_arg(ap, long);
  va_end(ap);
  return total;
}

static void dive(long n)
{
  depth = n;
  if (n == 5)
    longjmp(env, (int) n);
  dive(n + 1);
}

static long load(const long *p) { return *p; }

/* The return-address adjusters give their argument back; the EH data
   registers are 0 and 1, any other number answers -1. */
static void *adjust(void *p)
{
  return __builtin_extract_return_addr(__builtin_frob_return_addr(p));
}

static int data_registers(void)
{
  return __builtin_eh_return_data_regno(0) * 10 + __builtin_eh_return_data_regno(1)
         + __builtin_eh_return_data_regno(2) * 100;
}

/* Every call-saved register is saved: locals survive the call. */
static long keep(long a, long b)
{
  __builtin_unwind_init();
  return a * 1000 + b;
}

int main(void)
{
  long table[3] = {7, 8, 9};
  struct pair p = make_pair(4, 6);
  printf("%ld %ld\n", apply(twice, 21), apply(plus3, 39));
  printf("%ld\n", fib(15));
  printf("%ld %ld\n", p.a, p.b);
  printf("%ld\n", sum(4, 1L, 20L, 300L, 4000L));
  if (setjmp(env) == 0) {
    dive(0);
    printf("not reached\n");
  } else {
    printf("back from depth %ld\n", depth);
  }
  printf("%ld\n", load(&table[1]) + load(&table[2]));
  printf("%d %d %ld\n", adjust(&table[0]) == (void *) &table[0], data_registers(), keep(12, 34));
  return 0;
}
