/* Members of structures and unions with many named members are found by
   name wherever they are declared: through '.', '->', a qualified
   variant, a pointer taken while the type was incomplete, a tag defined
   again in an inner scope, unions, and a structure holding an unnamed
   union among its members (where the first member of a name in order
   wins, depth first).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct big;
static struct big *early;

struct big {
  char c0;
  int i1;
  long l2;
  short s3;
  char name[5];
  double d5;
  struct { int x, y; } pt;
  unsigned u7 : 3;
  unsigned u8 : 9;
  long *p9;
  int tail;
};

union many {
  char c;
  short s;
  int i;
  long l;
  unsigned char b[8];
  double d;
  float f;
  void *p;
};

struct with_unnamed {
  int a0;
  int a1;
  int a2;
  int a3;
  union {
    int inner;
    long wide;
  };
  int a5;
  int a6;
  int a7;
  int a8;
  int last;
};

static long sum(const struct big *b)
{
  return b->c0 + b->i1 + b->l2 + b->s3 + b->name[4] + (long) b->d5 + b->pt.x + b->pt.y
         + b->u7 + b->u8 + *b->p9 + b->tail;
}

int main(void)
{
  static long target = 1000;
  struct big b;
  b.c0 = 1;
  b.i1 = 2;
  b.l2 = 3;
  b.s3 = 4;
  b.name[4] = 5;
  b.d5 = 6.5;
  b.pt.x = 7;
  b.pt.y = 8;
  b.u7 = 9;
  b.u8 = 300;
  b.p9 = &target;
  b.tail = 11;
  early = &b;
  printf("%ld %d %d\n", sum(&b), early->tail, early->u7);
  {
    struct big { int only, second, third, fourth, fifth, sixth, seventh, eighth; } inner;
    inner.eighth = 42;
    inner.only = 1;
    printf("%d %d\n", inner.only, inner.eighth);
  }
  union many m;
  m.l = 0;
  m.b[0] = 0x34;
  m.b[1] = 0x12;
  printf("%x %x\n", m.s, (unsigned) m.i);
  struct with_unnamed w;
  w.a0 = 1;
  w.wide = 0;
  w.inner = 20;
  w.last = 30;
  w.a8 = 40;
  printf("%d %ld %d %d\n", w.inner, w.wide, w.last, w.a8 + w.a0);
  return 0;
}
