/* Two-address arithmetic where the output must match an input: inputs
   that die in the insn, inputs that live on to a later addition or shift
   of the same register, commutative operands, values crossing calls and
   narrow types; the results are printed and compared at both levels.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static long opaque(long x) { return x ^ 5; }

long add_then_reuse(long a)
{
  long b = a + 4;
  long c = b * 3;
  long d = a + 12;
  return c - d;
}

long shifts(long a, int n)
{
  long b = a << 3;
  long c = b + 7;
  long d = a << 5;
  long e = (unsigned long) a >> 2;
  return c ^ d ^ (e >> 1) ^ (a >> 1);
}

long across_call(long a, long b)
{
  long s = a + b;
  long t = opaque(s);
  long u = s * 7 + a;
  return t + u + b;
}

long commutative(long a, long b, long c)
{
  long x = b + a;
  long y = c * x;
  long z = x & c;
  return y - z + (a | b);
}

int narrow(char *p, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++) {
    char c = p[i];
    int w = c + 3;
    s = s * 31 + w;
    s ^= c << 2;
  }
  return s;
}

long loop_carried(long n)
{
  long a = 1, b = 2, i;
  for (i = 0; i < n; i++) {
    long t = a + b;
    a = b - i;
    b = t + 4;
    if (t & 1)
      b = opaque(b) + a;
  }
  return a * 100 + b;
}

long minus_tied(long a, long b)
{
  long d = a - b;
  long e = d - 9;
  long f = a - 1;
  return e * f + d;
}

int main(void)
{
  char text[] = "tied operands";
  long i, total = 0;
  for (i = -3; i < 4; i++) {
    printf("%ld %ld %ld %ld %ld\n", add_then_reuse(i), shifts(i * 11, (int) i & 7),
           across_call(i, i * i), commutative(i, 3 - i, i * 5), minus_tied(i * 7, i - 2));
    total += loop_carried(i + 5);
  }
  printf("%d %ld\n", narrow(text, 13), total);
  return 0;
}
