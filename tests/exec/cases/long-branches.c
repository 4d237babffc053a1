/* Branches over bodies longer than a short jump reaches, forwards and
   backwards, a dense switch with long arms, byte arithmetic and shifts by
   one: the code whose lengths branch shortening measures.  Each result is
   also computed a second, simpler way and compared.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

long glob = 3;

/* A loop whose body is far longer than 128 bytes. */
long long_loop(long n)
{
  long i, a = 1, b = 2, c = 3, d = 4;
  for (i = 0; i < n; i++) {
    a = a * 3 + 1000001; b = b * 5 + 2000002; c = c * 7 + 3000003; d = d * 11 + 4000004;
    a ^= b >> 3; b ^= c << 1; c ^= d >> 1; d ^= a << 2;
    a = a % 1000003; b = b % 1000033; c = c % 1000037; d = d % 1000039;
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    if (c < 0) c = -c;
    if (d < 0) d = -d;
  }
  return a + b + c + d;
}

/* The same loop written with the body in a helper. */
static void step(long *a, long *b, long *c, long *d)
{
  *a = *a * 3 + 1000001; *b = *b * 5 + 2000002; *c = *c * 7 + 3000003;
  *d = *d * 11 + 4000004;
  *a ^= *b >> 3; *b ^= *c << 1; *c ^= *d >> 1; *d ^= *a << 2;
  *a = *a % 1000003; *b = *b % 1000033; *c = *c % 1000037; *d = *d % 1000039;
  if (*a < 0) *a = -*a;
  if (*b < 0) *b = -*b;
  if (*c < 0) *c = -*c;
  if (*d < 0) *d = -*d;
}

long long_loop_by_steps(long n)
{
  long i, a = 1, b = 2, c = 3, d = 4;
  for (i = 0; i < n; i++)
    step(&a, &b, &c, &d);
  return a + b + c + d;
}

/* A forward branch over a long block. */
long skip_block(long x, long y)
{
  if (x & 1) {
    y = y * 3 + 1000001; y = y * 5 + 2000002; y = y * 7 + 3000003; y = y * 11 + 4000004;
    y = y * 13 + 5000005; y = y * 3 + 1000001; y = y * 5 + 2000002; y = y * 7 + 3000003;
    y ^= glob; y += glob * 9; y %= 999983;
  }
  return y;
}

long dense(long k)
{
  switch (k) {
  case 0: return glob * 1000001 + 7;
  case 1: return glob * 1000003 - 5;
  case 2: return (glob << 1) + 1;
  case 3: return glob * glob * 3000017;
  case 4: return 44;
  case 5: return glob ^ 0x5555;
  case 6: return -glob * 123457;
  case 7: return glob % 2 ? 70000007 : 1;
  case 8: return 8 * 1000000007L;
  case 9: return glob + 9;
  default: return -1;
  }
}

long dense_by_table(long k)
{
  long g = glob;
  long table[10];
  table[0] = g * 1000001 + 7; table[1] = g * 1000003 - 5; table[2] = g * 2 + 1;
  table[3] = g * g * 3000017; table[4] = 44; table[5] = g ^ 0x5555;
  table[6] = -g * 123457; table[7] = g % 2 ? 70000007 : 1; table[8] = 8000000056L;
  table[9] = g + 9;
  return k >= 0 && k < 10 ? table[k] : -1;
}

/* Byte arithmetic wraps at 8 bits; shifts by one halve and double. */
long bytes(long n)
{
  unsigned char u = 250;
  signed char s = -100;
  long i, sum = 0;
  for (i = 0; i < n; i++) {
    u = (unsigned char) (u + 3);
    s = (signed char) (s - 7);
    sum += u + s;
  }
  return sum;
}

long bytes_by_ints(long n)
{
  long u = 250, s = -100, i, sum = 0;
  for (i = 0; i < n; i++) {
    u = (u + 3) % 256;
    s = s - 7;
    if (s < -128)
      s += 256;
    sum += u + s;
  }
  return sum;
}

long halves(unsigned long x)
{
  long n = 0;
  while (x > 1) {
    x = x & 1 ? (x << 1) + x + 1 : x >> 1;
    n++;
  }
  return n;
}

int main(void)
{
  long i, s1 = 0, s2 = 0;
  printf("%ld %s\n", long_loop(1000), long_loop(1000) == long_loop_by_steps(1000) ? "same" : "differ");
  for (i = 0; i < 12; i++) {
    s1 += skip_block(i, i * 77);
    s2 += dense(i) - dense_by_table(i);
  }
  printf("%ld %ld\n", s1, s2);
  printf("%ld %s\n", bytes(300), bytes(300) == bytes_by_ints(300) ? "same" : "differ");
  printf("%ld %ld %ld\n", halves(27), halves(97), halves(1024));
  return 0;
}
