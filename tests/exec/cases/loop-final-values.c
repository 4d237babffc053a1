/* The values counters and values computed from them hold after loops:
   constant counts (odd, one, zero), counts near the limits of int and of
   unsigned char, negative steps, early exits and counters only some
   iterations step; copies of the loops unrolled, with the counters split
   between the copies, must leave the same values.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s */
#include <stdio.h>
#include <limits.h>

long a[64];
int n_zero = 0, n_seven = 7, n_odd = 13;

static void after_constant(void)
{
  int i, j = 0;
  long g = 0;
  for (i = 0; i < 4; i++) {
    a[i] = i * 3;
    g = i * 8 + 5;
    j += 2;
  }
  printf("four: i=%d j=%d g=%ld a3=%ld\n", i, j, g, a[3]);
  for (i = 0; i < 7; i++) {
    a[i] += i;
    g = i * 12 - 1;
  }
  printf("seven: i=%d g=%ld a6=%ld\n", i, g, a[6]);
  for (i = 9; i > 0; i -= 2)
    g = i * 5;
  printf("down: i=%d g=%ld\n", i, g);
  for (i = 0; i < 1; i++)
    g = i + 40;
  printf("once: i=%d g=%ld\n", i, g);
}

static void after_variable(int n, int step)
{
  int i, k = 100;
  long g = -1, s = 0;
  for (i = 0; i < n; i++) {
    g = i * 6 + 2;
    s += a[i];
    k -= 3;
  }
  printf("var %d: i=%d k=%d g=%ld s=%ld\n", n, i, k, g, s);
  for (i = n; i > 0; i -= step)
    g = i * 2;
  printf("var down %d/%d: i=%d g=%ld\n", n, step, i, g);
  for (i = 0; i != n; i++)
    if (a[i] > 10)
      break;
  printf("var exit %d: i=%d\n", n, i);
}

static void near_limits(void)
{
  int i, c = 0;
  unsigned char u;
  unsigned int w;
  for (i = INT_MAX - 5; i < INT_MAX; i++)
    c++;
  printf("int top: i=max%+d c=%d\n", i - INT_MAX, c);
  for (i = INT_MIN + 6; i > INT_MIN; i -= 3)
    c++;
  printf("int bottom: i=min%+d c=%d\n", i - INT_MIN, c);
  c = 0;
  for (u = 250; u != 4; u++)
    c++;
  printf("char wrap: u=%d c=%d\n", u, c);
  c = 0;
  for (w = UINT_MAX - 5; w > 10; w += 2)
    c++;
  printf("unsigned wrap: w=%u c=%d\n", w, c);
}

static void odd_steps(int n)
{
  int i, j = 0, odd = 0;
  long g = 0;
  for (i = 0; i < n; i++) {
    if (i & 1)
      odd += 3;
    j += 5;
    g = (long) j * 7;
  }
  printf("odd %d: i=%d j=%d odd=%d g=%ld\n", n, i, j, odd, g);
}

int main(void)
{
  int i;
  for (i = 0; i < 64; i++)
    a[i] = i % 5;
  after_constant();
  after_variable(n_zero, 1);
  after_variable(n_seven, 2);
  after_variable(n_odd, 4);
  after_variable(33, 3);
  near_limits();
  odd_steps(n_zero);
  odd_steps(n_odd);
  odd_steps(1);
  odd_steps(9);
  return 0;
}
