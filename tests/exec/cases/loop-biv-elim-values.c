/* Counters whose comparisons go through reduced register givs (their
   values known from the loop's count to stay in range), givs combined
   across modes, and givs of counters that are also set to invariants in
   the loop: the values during and after the loops must stay right,
   near the ends of the signed and unsigned ranges and with negative
   steps too.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s
   RUN: zorb-exec -O2 -freduce-all-givs %s
*/
#include <stdio.h>

long sink[64];

/* i < 100 becomes 24i + 5 < 2405; i is needed after the loop. */
long sum24(long *last)
{
  long i, s = 0;
  for (i = 0; i < 100; i++)
    s += i * 24 + 5;
  *last = i;
  return s;
}

/* Counting down by 3 to a negative bound. */
long down3(void)
{
  long i, s = 0;
  for (i = 50; i > -20; i -= 3)
    s += i * 7 - 2;
  return s * 1000 + i;
}

/* Near the top of the signed range: the giv 2i would wrap past the
   bound's image, so the comparison must stay on i. */
long top_signed(void)
{
  long i, n = 0;
  long start = 0x7fffffffffffff00L;
  for (i = start; i < 0x7ffffffffffffff0L; i++) {
    sink[n & 63] = (long) ((unsigned long) i * 2);
    n += (long) (((unsigned long) i * 2) & 3) + 1;
  }
  return n + (i - start);
}

/* An unsigned counter crossing 2^63, compared unsigned. */
unsigned long cross63(void)
{
  unsigned long i, s = 0;
  for (i = 0x7ffffffffffffff0UL; i < 0x8000000000000010UL; i++)
    s += i * 3 + 1;
  return s ^ i;
}

/* An unsigned counter wrapping through zero. */
unsigned long wrap_zero(void)
{
  unsigned long i, s = 0;
  int n = 0;
  for (i = (unsigned long) -8; i != 8; i++) {
    s += i * 5;
    n++;
  }
  return s + n;
}

/* Equality tests inside the loop through the giv. */
long inner_eq(void)
{
  long i, s = 0;
  for (i = 0; i < 30; i++) {
    long g = i * 12 + 4;
    if (i == 7) {
      sink[i] = s;
      s += 1000;
    }
    s += g;
  }
  return s;
}

/* A char giv and a long giv of a char counter with the same value: the
   char one is the low part of the long one. */
long modes(unsigned char *p, long *q)
{
  unsigned char k;
  long s = 0;
  for (k = 0; k < 58; k++) {
    unsigned char c = k + 200;
    long d = k + 200;
    p[d - 200] = c;
    q[d - 200] = d;
    s += c;
  }
  return s * 1000 + k;
}

/* A char counter and its extensions. */
long char_counter(long *q)
{
  unsigned char k;
  long s = 0;
  for (k = 200; k != 10; k++) {
    q[k & 63] = k * 3;
    s += (long) (unsigned char) (k * 3);
  }
  return s + k;
}

/* A counter set back to an invariant inside the loop. */
long reset_counter(long n, long *q)
{
  long i = 0, j, s = 0;
  for (j = 0; j < 40; j++) {
    q[i & 63] += i * 8 + 3;
    s += i * 8 + 3;
    i++;
    if (i == 7) {
      sink[j] = i;
      i = n;
    }
  }
  return s * 100 + i;
}

/* Set back to a constant. */
long reset_const(long *q)
{
  long i = 5, j, s = 0;
  for (j = 0; j < 33; j++) {
    s += i * 40;
    q[j] = i * 40 - 1;
    i += 2;
    if (j % 5 == 4) {
      sink[j] = i;
      i = -3;
    }
  }
  return s * 100 + i;
}

int main(void)
{
  unsigned char p[64];
  long q[64] = {0};
  long last = 0, x;
  int k;
  x = sum24(&last);
  printf("%ld %ld\n", x, last);
  printf("%ld\n", down3());
  printf("%ld\n", top_signed());
  printf("%lu %lu\n", cross63(), wrap_zero());
  printf("%ld\n", inner_eq());
  x = modes(p, q);
  printf("%ld %d %d %ld %ld\n", x, p[0], p[57], q[30], q[57]);
  for (k = 0; k < 64; k++)
    q[k] = 0;
  x = char_counter(q);
  printf("%ld %ld %ld\n", x, q[0], q[63]);
  for (k = 0; k < 64; k++)
    q[k] = 0;
  x = reset_counter(2, q);
  printf("%ld %ld %ld %ld\n", x, q[0], q[2], q[6]);
  x = reset_counter(-30, q);
  printf("%ld %ld\n", x, q[34]);
  x = reset_const(q);
  printf("%ld %ld %ld\n", x, q[0], q[32]);
  return 0;
}
