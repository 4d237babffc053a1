/* Calls of other functions in tail position, which at -O2 may become
   jumps that reuse the caller's frame: one to eight arguments (the fourth
   travels in bx, which callees preserve), stack arguments that are
   swapped, shifted or read after another store, a callee needing more
   stack bytes than the caller received, structure values, a call through
   a function pointer, void, narrow and floating values, and callers
   whose callee-saved registers must come back intact.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

static long mix1(long a) { return a * 3 + 1; }
static long mix2(long a, long b) { return a * 10 + b; }
static long mix3(long a, long b, long c) { return (a * 10 + b) * 10 + c; }
static long mix4(long a, long b, long c, long d) { return mix3(a, b, c) * 10 + d; }
static long mix5(long a, long b, long c, long d, long e) { return mix4(a, b, c, d) * 10 + e; }
static long mix6(long a, long b, long c, long d, long e, long f)
{
  return mix5(a, b, c, d, e) * 10 + f;
}
static long mix7(long a, long b, long c, long d, long e, long f, long g)
{
  return mix6(a, b, c, d, e, f) * 10 + g;
}
static long mix8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  return mix7(a, b, c, d, e, f, g) * 10 + h;
}

/* Each passes its parameters on reversed or shifted. */
static long to1(long a) { return mix1(a + 1); }
static long to2(long a, long b) { return mix2(b, a); }
static long to3(long a, long b, long c) { return mix3(c, a, b); }
static long to4(long a, long b, long c, long d) { return mix4(d, c, b, a); }
static long to5(long a, long b, long c, long d, long e) { return mix5(e, d, c, b, a); }
static long to6(long a, long b, long c, long d, long e, long f)
{
  return mix6(b, c, d, e, f, a);
}
static long to7(long a, long b, long c, long d, long e, long f, long g)
{
  return mix7(g, f, e, d, c, b, a);
}
static long to8(long a, long b, long c, long d, long e, long f, long g, long h)
{
  return mix8(h, a, b, c, d, e, f, g);
}
/* Fewer arguments than parameters: the caller's fourth one (bx) is not
   passed on. */
static long fewer(long a, long b, long c, long d) { return mix2(d, a + b + c); }

/* Doubles travel on the stack. */
static double dmix2(double a, double b) { return a * 100 + b; }
static double dmix3(double a, double b, double c) { return (a * 100 + b) * 100 + c; }
static double dswap(double a, double b) { return dmix2(b, a); }
static double dsame(double a, double b) { return dmix2(a, b + 1); }
/* Each stored value reads the other parameter. */
static double dsumdiff(double a, double b) { return dmix2(a + b, a - b); }
/* The callee needs more stack bytes than this caller received. */
static double dgrow(double a) { return dmix3(a, a + 1, a + 2); }
static double dshrink(double a, double b, double c) { return dmix2(c, a + b); }
static double dmixed(long n, double a, long m, double b) { return dmix2(b + n, a + m); }
/* Volatile parameters are read from their incoming slots: a store that
   overwrites one still to be read keeps the call a call. */
static double vswap(volatile double a, volatile double b) { return dmix2(b, a); }
static double vsame(volatile double a, double b) { return dmix2(a, b * 2); }
static double vrotate(volatile double a, volatile double b, volatile double c)
{
  return dmix3(c, a, b);
}

struct big { long v[5]; };
struct pair { long a, b; };
static struct big make_big(long x)
{
  struct big r;
  int i;
  for (i = 0; i < 5; i++)
    r.v[i] = x + i;
  return r;
}
static struct big pass_big(long x) { return make_big(x * 2); }
static struct pair make_pair(long x) { struct pair p; p.a = x; p.b = -x; return p; }
static struct pair pass_pair(long x) { return make_pair(x + 5); }
static long sum_big(struct big b) { return b.v[0] + b.v[1] + b.v[2] + b.v[3] + b.v[4]; }
static long take_big(long x) { return sum_big(make_big(x)); }

static long (*volatile through)(long, long) = mix2;
static long by_pointer(long a, long b) { return through(a + 1, b + 1); }

static long sink;
static void note(long x) { sink = sink * 7 + x; }
static void note_twice(long x) { note(x); note(x + 1); }

static char narrow_char(long x) { return (char) (x * 3); }
static char pass_char(long x) { return narrow_char(x + 1); }
static long widen_char(long x) { return narrow_char(x); }
static float fhalf(float x) { return x / 2; }
static float pass_float(float x) { return fhalf(x * 3); }
static long double lhalf(long double x) { return x / 2; }
static long double pass_long_double(long double x) { return lhalf(x * 3); }
static void drop_long_double(long double x) { lhalf(x); }

/* Values live across the calls sit in callee-saved registers, which the
   jump must restore first. */
static long keeps(long x)
{
  long y = mix1(x);
  long z = mix1(y);
  long w = mix1(z);
  return mix3(y % 10, z % 10, w % 10 + x);
}

static long pressure(long n)
{
  long a = n + 1, b = n + 2, c = n + 3, d = n + 4, e = n + 5, f = n + 6;
  long total = 0;
  long i;
  for (i = 0; i < 3; i++) {
    total += keeps(i) + to2(i, a) + to3(b, c, i) + fewer(d, e, f, i);
    a += 1; b += 2; c += 3; d += 4; e += 5; f += 6;
  }
  return total * 1000 + a + b + c + d + e + f;
}

int main(void)
{
  struct big b;
  struct pair p;
  int i;
  printf("%ld %ld %ld %ld\n", to1(4), to2(1, 2), to3(1, 2, 3), to4(1, 2, 3, 4));
  printf("%ld %ld\n", to5(1, 2, 3, 4, 5), to6(1, 2, 3, 4, 5, 6));
  printf("%ld %ld\n", to7(1, 2, 3, 4, 5, 6, 7), to8(1, 2, 3, 4, 5, 6, 7, 8));
  printf("%ld\n", fewer(1, 2, 3, 4));
  printf("%.1f %.1f %.1f\n", dswap(1, 2), dsame(3, 4), dsumdiff(5, 3));
  printf("%.1f %.1f %.1f\n", dgrow(1), dshrink(1, 2, 3), dmixed(1, 2, 3, 4));
  printf("%.1f %.1f %.1f\n", vswap(1, 2), vsame(3, 4), vrotate(1, 2, 3));
  b = pass_big(3);
  p = pass_pair(2);
  printf("%ld %ld %ld %ld %ld\n", b.v[0], b.v[4], p.a, p.b, take_big(10));
  printf("%ld\n", by_pointer(3, 4));
  note_twice(5);
  printf("%ld\n", sink);
  printf("%d %ld %.2f %.2f\n", pass_char(40), widen_char(50), pass_float(5),
         (double) pass_long_double(7));
  /* A value left on the x87 stack each time would overflow it. */
  for (i = 0; i < 10; i++)
    drop_long_double(i);
  printf("%.2f\n", (double) (pass_long_double(9) + 1));
  printf("%ld %ld\n", keeps(7), pressure(10));
  return 0;
}
