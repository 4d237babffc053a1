/* switch (dense and sparse), goto, loops with break and continue, the
   conditional operator and setjmp/longjmp.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <setjmp.h>

static jmp_buf env;

const char *dense(long x)
{
  switch (x) {
  case 0: return "zero";
  case 1: return "one";
  case 2: return "two";
  case 3: return "three";
  case 4: return "four";
  case 5: return "five";
  default: return "many";
  }
}

long sparse(long x)
{
  switch (x) {
  case -1000000: return 1;
  case 7: return 2;
  case 1000: return 3;
  case 123456789: return 4;
  }
  return 0;
}

void deep(long n)
{
  if (n == 0)
    longjmp(env, 7);
  deep(n - 1);
}

int main(void)
{
  long i, total = 0;
  volatile long steps = 0;
  int r;
  for (i = -1; i < 8; i++)
    printf("%s ", dense(i));
  printf("\n%ld %ld %ld %ld %ld\n", sparse(-1000000), sparse(7), sparse(1000), sparse(123456789),
         sparse(8));
  for (i = 0; i < 100; i++) {
    if (i % 3 == 0)
      continue;
    if (i > 50)
      break;
    total += i;
  }
  printf("%ld\n", total);
  i = 0;
again:
  i++;
  if (i < 5)
    goto again;
  printf("%ld %s\n", i, i > 4 ? "yes" : "no");
  r = setjmp(env);
  steps++;
  if (r == 0)
    deep(10);
  printf("%d %ld\n", r, (long) steps);
  return 0;
}
