/* Automatic aggregates from brace initialisers: partial lists that clear
   the rest, mostly-zero and fully-given arrays, nested records, unions,
   bit-fields, run-time element values, signed zeros, index ranges
   (stored one by one or by a loop) and compound literals.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

/* Each function builds local objects from brace lists and prints elements that were given beside
   elements that were left out, so both a wrong store and a missed clear show in the output. main
   calls each once with a fixed argument; k makes some initialisers depend on a parameter rather
   than a constant. */
struct inner { long a, b; };
struct outer { long n; const char *s; struct inner in; char c; };
struct bits { unsigned lo : 3; unsigned mid : 7; int neg : 5; long after; };
union number { long l; double d; char bytes[16]; };
struct small { char a, b; short c; };
struct point { long x, y; };
/* p covers only v[0] and v[1]; v[2] lies beyond the member that a brace list initialises. */
union overlay { struct point p; long v[3]; };
struct with_array { char tag; long v[3]; };

/* Packs the elements into one number as decimal digits, so a misplaced value shows as well as a
   wrong one: sparse gives 10000002, and partial with k = 4 gives 450000. */
static long sum(const long *v, int n)
{
  long total = 0;
  int i;
  for (i = 0; i < n; i++)
    total = total * 10 + v[i];
  return total;
}

static void arrays(long k)
{
  long sparse[8] = { 1, 0, 0, 0, 0, 0, 0, 2 };
  long dense[8] = { 1, 2, 3, 4, 5, 0, 0, 0 };
  long partial[6] = { k, k + 1 };
  char chars[10] = { 'a', 'b', 'c' };
  long grid[2][3] = { { 1, 2 }, { k } };
  printf("%ld %ld %ld\n", sum(sparse, 8), sum(dense, 8), sum(partial, 6));
  /* Printing chars as a string relies on the cleared elements after 'c' to end it. */
  printf("%s %d %d\n", chars, chars[3], chars[9]);
  printf("%ld %ld %ld %ld %ld %ld\n", grid[0][0], grid[0][1], grid[0][2], grid[1][0],
         grid[1][1], grid[1][2]);
}

static void records(long k)
{
  struct outer full = { 1, "x", { 2, 3 }, 'q' };
  struct outer part = { k };
  struct outer mixed = { k, 0, { 0, k * 2 } };
  struct with_array w = { 'w', { k, 0, 7 } };
  printf("%ld %s %ld %ld %c\n", full.n, full.s, full.in.a, full.in.b, full.c);
  /* The pointer left out is compared with null, not printed as a string. */
  printf("%ld %d %ld %ld %d\n", part.n, part.s == 0, part.in.a, part.in.b, part.c);
  printf("%ld %d %ld %ld\n", mixed.n, mixed.s == 0, mixed.in.a, mixed.in.b);
  printf("%c %ld %ld %ld\n", w.tag, w.v[0], w.v[1], w.v[2]);
}

static void unions_and_bits(long k)
{
  union number zero = { 0 };
  union number l = { k };
  /* With k = 100 the value fits the 7 bits of mid, whose largest value is 127. */
  struct bits b = { 5, (unsigned) k, -3, 99 };
  struct bits c = { 0, 0, -1 };
  int i, nonzero = 0;
  for (i = 0; i < 16; i++)
    nonzero += zero.bytes[i] != 0;
  printf("%d %ld\n", nonzero, l.l);
  printf("%u %u %d %ld\n", b.lo, b.mid, b.neg, b.after);
  printf("%u %u %d %ld\n", c.lo, c.mid, c.neg, c.after);
}

static void reals(void)
{
  double d[6] = { 0.0, -0.0, 0.0, 0.0, 0.0, 1.5 };
  printf("%g %g %g %g\n", d[0], d[1], d[4], d[5]);
  /* -0.0 compares equal to 0.0, so the sign is read from the byte that holds it on a little-endian
     target: 128 for d[1], 0 for d[2]. */
  printf("%d %d\n", ((unsigned char *) &d[1])[7], ((unsigned char *) &d[2])[7]);
}

static void ranges_and_literals(long k)
{
  struct small s = { 1, (char) k, 300 };
  struct point pts[3] = { { 1, 2 }, { k, 4 } };
  union overlay o = { { k, 7 } };
  /* Elements outside the designators, here 5, 6, 8 and 9, are zero. */
  long few[10] = { [0 ... 4] = 6, [7] = 8 };
  char many[60] = { [0 ... 49] = 'z' };
  long wide[50] = { [0 ... 44] = k };
  /* The literal is an automatic object of this block, so lit stays valid until the function's end. */
  struct point *lit = &(struct point) { k, k + 1 };
  printf("%d %d %d\n", s.a, s.b, s.c);
  printf("%ld %ld %ld %ld %ld %ld\n", pts[0].x, pts[0].y, pts[1].x, pts[1].y, pts[2].x,
         pts[2].y);
  printf("%ld %ld %ld\n", o.p.x, o.p.y, o.v[2]);
  printf("%ld %ld %ld %ld %ld\n", few[0], few[4], few[5], few[7], few[9]);
  printf("%c %c %d %d\n", many[0], many[49], many[50], many[59]);
  printf("%ld %ld %ld %ld\n", wide[0], wide[44], wide[45], wide[49]);
  printf("%ld %ld\n", lit->x, lit->y);
}

int main(void)
{
  arrays(4);
  records(6);
  unions_and_bits(100);
  reals();
  ranges_and_literals(3);
  return 0;
}
