/* Calls of functions declared const are libcall blocks, which a later
   pass deletes whole when their value is dead.  Values computed for
   their arguments, before or inside the block, and still used after
   it (or only there) must survive whether the call's value is used or
   not; the combiner may merge into the block only what dies with it.
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -maccumulate-outgoing-args %s */
#include <stdio.h>

long sq(long) __attribute__((const));
long mix8(long, long, long, long, long, long, long, long) __attribute__((const));
long sq(long x) { return x * x; }
long mix8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  return a - 2 * b + 3 * c - 4 * d + 5 * e - 6 * f + 7 * g - 8 * h;
}
long g_arg = 9;

long dead_call(long a)
{
  long x = a + 5;
  sq(x);
  return x;
}
long used_call(long a)
{
  long x = a + 5;
  long v = sq(x);
  return v + x;
}
long dead_many(long a, long b)
{
  long t = a * 3 + b;
  mix8(1, 2, 3, 4, 5, 6, t + 1, b << 2);
  return t;
}
long used_many(long a, long b)
{
  long t = a * 3 + b;
  long u = mix8(1, t - 2, 3, 4, 5, 6, t + 1, b << 2);
  return u + t;
}
long loaded_args(long *p)
{
  long x = *p;
  long u = mix8(x, 7, g_arg, 4, x - 1, 6, 0, 9);
  return u - x;
}
long stepped(long a)
{
  long n = a;
  n = n - 1;
  if (sq(n) > 10)
    return n;
  return -n;
}
long flagged(long a, long b)
{
  long s = a + b;
  long v = sq(s);
  if (s == 0)
    return v + 1000;
  return v + s;
}

int main(void)
{
  long i;
  for (i = -3; i < 5; i++) {
    long cell = i * 11;
    printf("%ld %ld %ld %ld %ld %ld %ld\n", dead_call(i), used_call(i), dead_many(i, i - 2),
           used_many(i, 3 - i), loaded_args(&cell), stepped(i), flagged(i, -i + (i & 1)));
  }
  return 0;
}
