/* Values copied between registers, narrowed and widened, kept across
   calls and swapped in loops: the renaming and copy propagation after
   reload must keep every result.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -frename-registers %s
   RUN: zorb-exec -O3 -fno-cprop-registers %s */
#include <stdio.h>

static long sink[16];

static long id(long x) { return x; }

/* Many short-lived values in one block: chains the renaming may move. */
long blend(long a, long b, long c, long d)
{
  long t1 = a * 3 + b;
  long t2 = b * 5 - c;
  long t3 = c * 7 + d;
  long t4 = d * 11 - a;
  sink[0] = t1;
  sink[1] = t2;
  long u1 = t1 ^ t3;
  long u2 = t2 | t4;
  sink[2] = u1;
  sink[3] = u2;
  return (u1 + u2) * (t1 - t4) + t2 * t3;
}

/* A value copied, then the copy read after the original changes. */
long copy_then_change(long a)
{
  long b = a;
  a = a * 2 + 1;
  sink[4] = a;
  return b + id(b) + a;
}

/* Values that live across calls next to copies of them. */
long across_calls(long x, long y)
{
  long keep = x + y;
  long twin = keep;
  long r = id(x) * id(y);
  sink[5] = twin;
  r += id(keep) - twin;
  return r + keep * 2;
}

/* Narrow stores and wide reads of the same registers. */
long narrow_wide(long x)
{
  unsigned char c = (unsigned char) x;
  signed char s = (signed char) (x >> 3);
  unsigned short h = (unsigned short) (x * 7);
  long back = c;
  long back2 = s;
  long back3 = h;
  sink[6] = back;
  return back * 1000000 + back2 * 1000 + back3 + x;
}

/* Swaps in a loop. */
long fib_swap(int n)
{
  long a = 0, b = 1;
  int i;
  for (i = 0; i < n; i++) {
    long t = a + b;
    a = b;
    b = t;
  }
  return a;
}

/* A rotation of four values through copies. */
long rotate(long a, long b, long c, long d, int n)
{
  int i;
  for (i = 0; i < n; i++) {
    long t = a;
    a = b;
    b = c;
    c = d;
    d = t + i;
  }
  return a * 1000 + b * 100 + c * 10 + d;
}

struct pair { long lo, hi; };

static struct pair swap_pair(struct pair p)
{
  struct pair q;
  q.lo = p.hi;
  q.hi = p.lo;
  return q;
}

/* Branches where each side copies a different register. */
long choose(long a, long b, int which)
{
  long r;
  if (which)
    r = a;
  else
    r = b;
  sink[7] = r;
  return r * 3 + (which ? b : a);
}

int main(void)
{
  struct pair p = {3, 40};
  long total = 0, v, w;
  int i;
  v = blend(1, 2, 3, 4);
  printf("%ld\n", v);
  printf("%ld %ld %ld %ld\n", sink[0], sink[1], sink[2], sink[3]);
  v = copy_then_change(21);
  printf("%ld %ld\n", v, sink[4]);
  v = across_calls(6, 7);
  printf("%ld %ld\n", v, sink[5]);
  v = narrow_wide(0x12345);
  printf("%ld %ld\n", v, sink[6]);
  v = narrow_wide(-77);
  printf("%ld %ld\n", v, sink[6]);
  v = fib_swap(50);
  w = fib_swap(1);
  printf("%ld %ld\n", v, w);
  v = rotate(1, 2, 3, 4, 7);
  printf("%ld\n", v);
  p = swap_pair(p);
  printf("%ld %ld\n", p.lo, p.hi);
  v = choose(5, 9, 1);
  w = choose(5, 9, 0);
  printf("%ld %ld %ld\n", v, w, sink[7]);
  for (i = 0; i < 20; i++) {
    total += blend(i, i + 1, i * 2, 7 - i) % 1000;
    total += narrow_wide(i * 37);
  }
  printf("%ld\n", total);
  return 0;
}
