/* Compound literals at file scope are static objects: an initializer may
   take their address (directly, of a member, of an element, through an
   array's decay or a cast), and the objects are writable data.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct pair { long a, b; };
struct holder { long *p; struct pair *s; };

long *one = &(long) { 5 };
struct pair *pair = &(struct pair) { 1, 2 };
long *row = (long []) { 10, 20, 30 };
long *second = &(struct pair) { 7, 8 }.b;
long *last = &((long []) { 1, 2, 3 })[2];
char *byte = (char *) (long []) { 0x4142 } + 1;
struct holder holder = { &(long) { 42 }, &(struct pair) { 3, 4 } };
long **indirect = &(long *) { &(long) { 99 } };
const char *const *words = (const char *const []) { "one", "two" };

int main(void)
{
  *one += 1;
  row[1] = 5;
  printf("%ld %ld %ld %ld\n", *one, pair->a, pair->b, row[0] + row[1] + row[2]);
  printf("%ld %ld %d\n", *second, *last, *byte);
  printf("%ld %ld %ld %ld %s\n", *holder.p, holder.s->a, holder.s->b, **indirect, words[1]);
  return 0;
}
