/* Counters reversed or eliminated under the wider conditions: `<=` loops
   with larger steps and variable bounds, a counter starting at a
   register with a constant bound, unsigned exit tests and early-exit
   tests rewritten through an address, elements too large for a small
   multiplier; the values after the loops (counters near their limits,
   negative steps, zero-trip loops) must stay right.  A loop left early
   whose bound is near the top of the range keeps its counter's test.
   Addresses of char counters, extended to 64 bits, are reduced only where
   the counter's range over the loop shows it cannot wrap.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -freduce-all-givs %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops -freduce-all-givs %s
*/
#include <stdio.h>
#include <limits.h>

long a[300];
struct big {
  long x[700];
} bg[6];

long sum(const long *p, long n)
{
  long s = 0;
  while (n-- > 0)
    s += *p++;
  return s;
}

/* i <= V by a step that does not divide the distance. */
long le_step3(long *p)
{
  long i, k = 0;
  for (i = 0; i <= 10; i += 3)
    *p++ = 1, k++;
  return i * 100 + k;
}

long le_step2(long *p)
{
  long i;
  for (i = -7; i <= 5; i += 2)
    *p++ = 2;
  return i;
}

long le_step5(long *p)
{
  long i;
  for (i = 4; i <= 4; i += 5)
    *p++ = 3;
  return i;
}

long le_var(long *p, long n)
{
  long i;
  for (i = 5; i <= n; i++)
    *p++ = 4;
  return i;
}

long reg_init(long *p, long lo)
{
  long i;
  for (i = lo; i < 100; i++)
    *p++ = 5;
  return i;
}

long near_max(long *p, long lo)
{
  long i, k = 0;
  for (i = lo; i <= LONG_MAX - 2; i++)
    *p++ = 6, k++;
  return (i - (LONG_MAX - 10)) * 100 + k;
}

long near_min(long *p)
{
  long i, k = 0;
  for (i = LONG_MIN; i < LONG_MIN + 7; i += 2)
    *p++ = 7, k++;
  return (i - LONG_MIN) * 100 + k;
}

/* Unsigned exit tests through a reduced address. */
long usum(unsigned long n)
{
  unsigned long i;
  long s = 0;
  for (i = 0; i < n; i++)
    s += a[i];
  return s;
}

long usum_from(unsigned long lo)
{
  unsigned long i;
  long s = 0;
  for (i = lo; i < 200; i += 3)
    s += a[i];
  return s * 1000 + (long) i;
}

/* An unsigned counter wrapping below zero: compared unsigned, its test
   must not go through the address. */
long uwrap(void)
{
  unsigned long i;
  long s = 0, k = 0;
  for (i = 5; i < 10; i--) {
    s += a[i + 100];
    if (++k > 20)
      break;
  }
  return s * 100 + k;
}

/* An early-exit test of the counter inside the loop. */
long early(long n)
{
  long i, s = 0;
  for (i = 0; i < n; i++) {
    if (i == 77)
      break;
    s += a[i];
  }
  return s * 1000 + i;
}

long big_elements(void)
{
  long i, s = 0;
  for (i = 0; i < 6; i++)
    s += bg[i].x[3];
  return s * 10 + i;
}

/* Left early with a bound near the top of the range: the bound times
   the element size does not fit, so the test stays on the counter. */
long find(const long *p, long n)
{
  long i;
  for (i = 0; i < n; i++)
    if (p[i] == 0)
      return 1;
  return 0;
}

long find_global(long n)
{
  long i;
  for (i = 0; i < n; i++)
    if (a[i] == 5)
      return 1;
  return 0;
}

long ext_signed(void)
{
  signed char c;
  long s = 0;
  for (c = 0; c < 120; c++)
    s += a[c];
  return s * 1000 + c;
}

long ext_unsigned(void)
{
  unsigned char c;
  long s = 0;
  for (c = 10; c < 250; c += 3)
    s += a[c];
  return s * 1000 + c;
}

long ext_down(void)
{
  signed char c;
  long s = 0;
  for (c = 100; c > -100; c -= 7)
    s += a[c + 100];
  return s * 1000 + c;
}

/* Wrapping past 255 to 4. */
long ext_wrap(void)
{
  unsigned char c;
  long s = 0, k = 0;
  for (c = 250; c != 4; c++)
    s += a[c], k++;
  return s * 1000 + k;
}

/* Wrapping past 127 while another counter ends the loop. */
long ext_wrap_signed(void)
{
  signed char c;
  long s = 0, k;
  for (c = 120, k = 0; k < 20; c++, k++)
    s += a[c + 128];
  return s * 1000 + c;
}

long ext_var(long n)
{
  signed char c;
  long s = 0;
  for (c = 0; c < n; c++)
    s += a[c];
  return s;
}

long ext_store(void)
{
  unsigned char c;
  for (c = 0; c < 200; c++)
    a[c + 50] = c * 3;
  return sum(a, 300) * 1000 + c;
}

int main(void)
{
  long i;
  for (i = 0; i < 300; i++)
    a[i] = i + 1;
  for (i = 0; i < 6; i++)
    bg[i].x[3] = i * 7 + 1;
  printf("%ld %ld %ld\n", le_step3(a + 200), le_step2(a + 200), le_step5(a + 200));
  printf("%ld %ld %ld\n", le_var(a + 200, 9), le_var(a + 200, 5), le_var(a + 200, 2));
  printf("%ld %ld %ld\n", reg_init(a + 200, 95), reg_init(a + 200, 99), reg_init(a + 200, 100));
  printf("%ld ", near_max(a + 200, LONG_MAX - 10));
  printf("%ld\n", near_min(a + 200));
  printf("%ld\n", sum(a + 200, 100));
  for (i = 0; i < 300; i++)
    a[i] = i + 1;
  printf("%ld %ld %ld\n", usum(0), usum(1), usum(150));
  printf("%ld %ld %ld\n", usum_from(0), usum_from(199), usum_from(250));
  printf("%ld %ld %ld %ld\n", uwrap(), early(50), early(100), early(0));
  printf("%ld\n", big_elements());
  printf("%ld %ld %ld %ld\n", ext_signed(), ext_unsigned(), ext_down(), ext_wrap());
  printf("%ld %ld %ld\n", ext_wrap_signed(), ext_var(100), ext_var(0));
  printf("%ld\n", ext_store());
  for (i = 0; i < 300; i++)
    a[i] = i + 1;
  a[50] = 0;
  a[60] = 5;
  printf("%ld %ld %ld %ld\n", find(a + 1, LONG_MAX), find(a + 1, 10), find_global(LONG_MAX),
         find_global(LONG_MAX / 8 + 3));
  return 0;
}
