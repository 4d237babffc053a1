/* Short conditional branches that if-conversion rewrites without a
   branch (store-flag values, constant pairs, conditional moves, min/max,
   absolute values, increments and masks) or hoists above the branch, with
   the operands at their edges; every branch cost and conditional moves.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O1 -march=pentiumpro %s
   RUN: zorb-exec -O2 -mbranch-cost=2 %s
   RUN: zorb-exec -O2 -mbranch-cost=3 -march=pentiumpro %s
   RUN: zorb-exec -Os -mbranch-cost=5 -march=pentiumpro %s */
#include <stdio.h>
#include <limits.h>

long flag_lt(long a, long b) { long x; if (a < b) x = 1; else x = 0; return x; }
long flag_ge(long a, long b) { long x = 0; if (a >= b) x = 1; return x; }
unsigned long flag_ltu(unsigned long a, unsigned long b) { return a < b ? 0 : 1; }
long pair_4_5(long a, long b) { return a == b ? 4 : 5; }
long pair_0_8(long a, long b) { return a > b ? 0 : 8; }
long pair_8_0(long a, long b) { return a > b ? 8 : 0; }
long pair_7_m1(long a, long b) { return a <= b ? 7 : -1; }
long pair_3_10(long a, long b) { return a != b ? 3 : 10; }
long pair_big(long a, long b) { return a < b ? LONG_MIN : LONG_MAX; }
long pair_m1_6(unsigned long a, unsigned long b) { return a > b ? -1 : 6; }
long pick(long c, long a, long b) { return c ? a : b; }
long pick_lt(long c, long d, long a, long b) { long x = b; if (c < d) x = a; return x; }
long max_of(long a, long b) { return a < b ? b : a; }
long min_of(long a, long b) { return a > b ? b : a; }
unsigned long umax_of(unsigned long a, unsigned long b) { return a < b ? b : a; }
long abs_of(long v) { return v < 0 ? -v : v; }
long nabs_of(long v) { return v > 0 ? -v : v; }
long abs_le(long v) { return v <= -1 ? -v : v; }
long count_up(long n, long c) { if (c > 3) n++; return n; }
long count_down(long n, long c) { if (c == 0) n--; return n; }
long mask_by(long n, long c) { if (c < 5) n = 0; return n; }
char narrow(char a, char b) { char x = a; if (a < b) x = b; return x; }
double fpick(double a, double b) { return a < b ? b : a; }

long table[4] = { 10, 20, 30, 40 };
long load_pick(long *p, long *q, long c) { return c > 2 ? *p : *q; }
long null_guard(long *p) { long x = 0; if (p) x = *p; return x; }
void store_pick(long *p, long c) { if (c) *p = 11; else *p = 22; }
void store_once(long *p, long c) { if (c) *p = 5; }

/* A small block hoisted above its branch after combination. */
long hoist_then(long a, long b, long c)
{
  long x = a;
  if (c > 0) {
    x = a + b;
    goto out;
  }
  x = x * 3;
 out:
  return x;
}

long hoist_else(long a, long b, long c)
{
  long r = b;
  if (c != 7)
    r = a ^ b;
  return r + c;
}

int main(void)
{
  static const long v[] = { LONG_MIN, -9, -1, 0, 1, 2, 3, 7, LONG_MAX };
  const int n = sizeof v / sizeof v[0];
  long sum = 0;
  int i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++) {
      long a = v[i], b = v[j];
      printf("%ld %ld: %ld %ld %lu %ld %ld %ld %ld %ld %ld %ld\n", a, b, flag_lt(a, b),
             flag_ge(a, b), flag_ltu(a, b), pair_4_5(a, b), pair_0_8(a, b), pair_8_0(a, b),
             pair_7_m1(a, b), pair_3_10(a, b), pair_big(a, b), pair_m1_6(a, b));
      printf("  %ld %ld %ld %ld %lu %ld %ld %ld %ld\n", pick(a, a, b), pick_lt(a, b, 5, 6),
             max_of(a, b), min_of(a, b), umax_of(a, b), count_up(a / 2, b),
             count_down(a / 2, b), mask_by(a, b), hoist_then(a / 4, b / 4, a ^ b));
      sum += hoist_else(a, b, j);
    }
  for (i = 1; i < n; i++)
    printf("%ld: %ld %ld %ld\n", v[i], abs_of(v[i]), nabs_of(v[i]), abs_le(v[i]));
  printf("%d %d %d\n", narrow(3, 9), narrow(-5, -9), narrow(100, 99));
  printf("%g %g\n", fpick(1.5, 2.5), fpick(-0.0, -1.0));
  for (i = 0; i < 4; i++) {
    long s = 0;
    printf("%ld %ld ", load_pick(&table[i], &table[3 - i], i), null_guard(i ? &table[i] : 0));
    store_pick(&s, i & 1);
    printf("%ld ", s);
    store_once(&s, i & 2);
    printf("%ld\n", s);
  }
  printf("%ld\n", sum);
  return 0;
}
