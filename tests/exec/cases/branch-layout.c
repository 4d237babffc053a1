/* Branches whose blocks the optimiser lays out by predicted likelihood:
   __builtin_expect in both senses and inside && and ||, pointer and
   error-return tests, loops with exits, calls and a noreturn path, nested
   loops with break and continue, a switch in a loop, gotos, and
   floating-point comparisons.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <stdlib.h>

struct node { long value; struct node *next; };

static long calls;
static long bump(long x) { calls++; return x + 1; }

static void fail(const char *why)
{
  printf("fail: %s\n", why);
  exit(3);
}

/* The hints only steer layout; the tested values stay the same. The remainder test comes first, so
   an odd i such as 3 goes through bump instead of being subtracted. With n at 50, seven values of
   i match, which leaves calls at 7 and the sum at -113. */
long expect_sum(long n)
{
  long s = 0, i;
  for (i = 0; i < n; i++) {
    if (__builtin_expect(i % 7 == 3, 0))
      s += bump(i) * 2;
    else if (__builtin_expect(i & 1, 1))
      s -= i;
    else
      s += 3;
  }
  return s;
}

long expect_logic(long a, long b, long c)
{
  long r = 0;
  if (__builtin_expect(a > 2 && b < 5, 1))
    r += 10;
  if (__builtin_expect(a == 0 || c == 9, 0))
    r += 100;
  /* The built-in returns b itself, so the negation sees the real value; the hint that b is 0 makes
     this branch the expected one. */
  if (!__builtin_expect(b, 0))
    r += 1000;
  return r;
}

long list_sum(struct node *p)
{
  long s = 0;
  while (p != 0) {
    if (p->value < 0)
      return -1;
    s += p->value;
    p = p->next;
  }
  return s;
}

long checked_div(long a, long b)
{
  /* fail ends in exit, so the division is not reached with b zero. */
  if (b == 0)
    fail("division by zero");
  return a / b;
}

long nested(long n)
{
  long i, j, s = 0;
  for (i = 0; i < n; i++) {
    if (i == 5)
      continue;
    for (j = 0; j < n; j++) {
      if (j > i)
        break;
      if ((i + j) % 4 == 1)
        continue;
      s += i * j + 1;
    }
    /* Tested only after a whole row, so the sum can pass 500: n of 12 and of 40 both stop after
       row 8 with 574. */
    if (s > 500)
      break;
  }
  return s;
}

long classify(long n)
{
  long k, s = 0;
  for (k = 0; k < n; k++)
    switch (k % 5) {
    case 0: s += 1; break;
    case 1: s *= 2; break;
    case 3: s -= 4; break;
    /* Remainders 2 and 4 land here. For n = 3, s goes 1, 2, then 2 ^ 2 = 0. */
    default: s ^= k; break;
    }
  return s;
}

/* Counts the values visited, including the final 1: 64 is halved six times and gives 7. x must be
   positive, since 0 would loop forever. */
long gotos(long x)
{
  long steps = 0;
again:
  steps++;
  if (x == 1)
    goto done;
  if (x & 1)
    goto odd;
  x /= 2;
  goto again;
odd:
  x = 3 * x + 1;
  goto again;
done:
  return steps;
}

/* Each comparison owns one bit, so the sum names the ones that held: 1.0 and 2.0 give 1 + 2 + 8 =
   11, equal values 2 + 4 + 32 = 38. */
long float_tests(double a, double b)
{
  long r = 0;
  if (a < b) r += 1;
  if (a <= b) r += 2;
  if (a == b) r += 4;
  if (a != b) r += 8;
  if (a > b) r += 16;
  if (a >= b) r += 32;
  return r;
}

long early_returns(long x)
{
  if (x < -100) return -2;
  if (x < 0) return -1;
  if (x == 0) return 0;
  if (x > 1000) return 2;
  return 1;
}

int main(void)
{
  struct node c = {30, 0}, b = {20, &c}, a = {10, &b}, bad = {-5, &a};
  long i;
  printf("%ld ", expect_sum(50));
  printf("%ld ", expect_sum(0));
  printf("%ld\n", calls);
  printf("%ld %ld %ld %ld\n", expect_logic(3, 4, 0), expect_logic(0, 0, 9),
         expect_logic(5, 7, 1), expect_logic(1, 0, 0));
  printf("%ld %ld %ld\n", list_sum(&a), list_sum(&bad), list_sum(0));
  printf("%ld %ld\n", checked_div(100, 7), checked_div(-9, 2));
  printf("%ld %ld %ld\n", nested(4), nested(12), nested(40));
  printf("%ld %ld\n", classify(17), classify(3));
  printf("%ld %ld %ld\n", gotos(1), gotos(27), gotos(64));
  printf("%ld %ld %ld\n", float_tests(1.0, 2.0), float_tests(2.0, 2.0), float_tests(3.5, -1.0));
  for (i = -200; i <= 2000; i += 450)
    printf("%ld ", early_returns(i));
  printf("\n");
  return 0;
}
