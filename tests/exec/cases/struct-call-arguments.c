/* Calls returning records in memory used directly as register arguments
   of another call: each call's result temporary must stay live until the
   outer call (both results landed in one slot).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct three { long a, b, c; };
#pragma pack(1)
struct odd { unsigned char tag; long value; };
#pragma pack()

static struct three make_three(long k) { struct three r; r.a = k; r.b = k + 1; r.c = k + 2; return r; }
static struct odd make_odd(long k) { struct odd r; r.tag = (unsigned char) k; r.value = k * 10; return r; }

static void show_three(struct three x, struct three y)
{
  printf("%ld %ld %ld / %ld %ld %ld\n", x.a, x.b, x.c, y.a, y.b, y.c);
}

static void show_odd(struct odd x, struct odd y, struct odd z)
{
  printf("%d %ld / %d %ld / %d %ld\n", x.tag, x.value, y.tag, y.value, z.tag, z.value);
}

static long sum_three(struct three x, long k, struct three y)
{
  return x.a * 100 + y.c + k;
}

int main(void)
{
  show_three(make_three(1), make_three(21));
  show_odd(make_odd(2), make_odd(5), make_odd(9));
  printf("%ld\n", sum_three(make_three(3), 7, make_three(40)));
  return 0;
}
