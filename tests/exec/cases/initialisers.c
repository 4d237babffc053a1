/* Static and automatic initialisers and block-scope statics.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct point { long x, y; };
static struct point origin = { 3, 4 };
static long table[5] = { 1, 2, 3 };
static const char *names[] = { "a", "bc", "def" };
static char text[] = "text";

long counter(void)
{
  static long calls;
  return ++calls;
}

int main(void)
{
  struct point p = { 5, 6 }, q = origin;
  long local[4] = { 9 };
  char word[8] = "ok";
  counter();
  counter();
  printf("%ld %ld %ld %ld\n", p.x, p.y, q.x, q.y);
  printf("%ld %ld %ld %ld\n", table[0], table[2], table[4], local[0] + local[3]);
  printf("%s %s %s %s %s %ld\n", names[0], names[1], names[2], text, word, counter());
  return 0;
}
