/* Unrolled loops whose split updates take more than one insn: a
   variable-argument list stepped through a temporary (t = ap + 8;
   ap = t), a counter stepped by a constant too wide for an add, and a
   pointer and a char counter; the values after the loop (the sums, the
   counters, how far the pointers went) are printed for counts that
   leave every remainder of the preconditioning.  A temporary also read
   elsewhere in the loop keeps its copies.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdarg.h>
#include <stdio.h>

long a[64];

long vsum(int n, ...)
{
  va_list ap;
  long s = 0, last = -1;
  int i;
  va_start(ap, n);
  for (i = 0; i < n; i++) {
    last = va_arg(ap, long);
    s += last * (i + 1);
  }
  va_end(ap);
  return s * 1000 + last + i;
}

/* The argument pointer is read again after the loop. */
long vsum_then_next(int n, ...)
{
  va_list ap;
  long s = 0;
  int i;
  va_start(ap, n);
  for (i = 0; i < n; i++)
    s += va_arg(ap, long);
  s = s * 100 + va_arg(ap, long);
  va_end(ap);
  return s;
}

unsigned long wide_step(long n, unsigned long *out)
{
  long i;
  unsigned long k = 7, s = 0;
  for (i = 0; i < n; i++) {
    s += a[i] ^ k;
    k = k + 0x123456789UL;
  }
  *out = k;
  return s + i;
}

long pointer_walk(long *p, long n, long **end)
{
  long s = 0, *q = p;
  while (n-- > 0) {
    long v = *q;
    q = q + 1;
    s += v * (q - p);
  }
  *end = q;
  return s;
}

long char_counter(long n, int *out)
{
  long i, s = 0;
  signed char c = 1;
  for (i = 0; i < n; i++) {
    c += 37;
    s += a[i & 63] + c;
  }
  *out = c;
  return s + i;
}

/* The temporary t is read again after the update, so its copies stay. */
long temp_reused(long n)
{
  long i, s = 0, j = 5, t = 0;
  for (i = 0; i < n; i++) {
    t = j + 3;
    j = t;
    s += a[i & 63] * t;
  }
  return s * 10 + j + t;
}

int main(void)
{
  long i, *end;
  unsigned long k;
  int c;
  for (i = 0; i < 64; i++)
    a[i] = i * 3 + 1 - (i & 4) * 5;
  printf("%ld %ld %ld %ld\n", vsum(0), vsum(1, 5L), vsum(2, 5L, -6L), vsum(3, 1L, 2L, 3L));
  printf("%ld %ld\n", vsum(5, 9L, 8L, 7L, 6L, 5L), vsum(8, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L));
  printf("%ld\n", vsum(13, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L, 12L, 13L));
  printf("%ld %ld %ld\n", vsum_then_next(0, 42L), vsum_then_next(3, 1L, 2L, 3L, 77L),
         vsum_then_next(6, 1L, 2L, 3L, 4L, 5L, 6L, 99L));
  for (i = 0; i < 12; i++) {
    unsigned long s = wide_step(i * 5, &k);
    printf("%ld: %lu %lu", i * 5, s, k);
    s = pointer_walk(a, i * 5 + 1, &end);
    printf(" %ld %ld", (long) s, (long) (end - a));
    s = char_counter(i * 11, &c);
    printf(" %ld %d %ld\n", (long) s, c, temp_reused(i * 5 + 2));
  }
  return 0;
}
