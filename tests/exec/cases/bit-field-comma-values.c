/* A comma expression whose right operand is a narrow unsigned bit-field:
   when the left operand has side effects the comma stays and its value has
   the member's declared type, unsigned int, which is as wide as long here,
   so an or with a long is unsigned long and compares above a negative
   long as unsigned; when the left operand has no effect it is dropped and
   the field promotes to int as read on its own.  A signed field beside it.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct fields { unsigned u : 22; int n : 9; };
struct fields s = { 455, -3 };
long big = 0xF54C3DC4L;
int calls;

int touch(void) { return ++calls; }

int main(void)
{
  signed char c;
  printf("member: %d %d\n", (s.u | big) > -6L, s.u > -1);
  printf("no effect: %d %d\n", ((0, s.u) | big) > -6L, (big, s.u) > -1);
  printf("effect: %d %d\n", ((touch(), s.u) | big) > -6L, (touch(), s.u) > -1);
  c = (((touch(), s.u) | big) > -6L) | big;
  printf("stored: %d\n", c);
  printf("signed: %d\n", (touch(), s.n) < 0);
  printf("sizeof: %d calls: %d\n", sizeof (touch(), s.u) == sizeof (unsigned), calls);
  return 0;
}
