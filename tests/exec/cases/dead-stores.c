/* Stores that a later store to the same place seems to make dead but
   that something reads between: a pointer of another type, a call, an
   address-taken local, a structure copy, a bit-field store that writes
   part of the byte, a character pointer walking over a word.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>
#include <string.h>

long g;
long seen;

void look(void) { seen = g; }

struct holder { long v; };

long other_type(long *p, unsigned long *u, struct holder *h)
{
  unsigned long x;
  long y;
  *p = 40;
  x = *u;
  *p = 7;
  y = h->v;
  *p = 8;
  return (long) x * 100 + y;
}

int through_char(long *p, unsigned char *c)
{
  int t;
  *p = 0x0102030405060708L;
  t = c[0] + c[7];
  *p = 0;
  return t;
}

long around_call(void)
{
  g = 11;
  look();
  g = 12;
  return seen;
}

long local_through_pointer(long k)
{
  long a = k, *q = &a, t;
  a = k + 1;
  t = *q;
  a = k + 2;
  return t * 10 + *q;
}

void keep_pointer(long *p);
long *kept;
void keep_pointer(long *p) { kept = p; }

long frame_at_return(void)
{
  long a[2], t;
  keep_pointer(a);
  a[0] = 3;
  a[1] = 4;
  t = kept[0] + kept[1];
  a[0] = 5;
  return t;
}

struct pair { long x, y; };

long structure_copy(void)
{
  struct pair s, t;
  s.x = 1;
  s.y = 2;
  t = s;
  s.x = 9;
  return t.x * 100 + t.y * 10 + s.x;
}

union bits { unsigned char c; struct { unsigned low : 3, high : 5; } f; };

int bit_field(void)
{
  union bits u;
  u.c = 0xff;
  u.f.low = 0;
  return u.c;
}

long copied(void)
{
  long a = 21, b;
  memcpy(&b, &a, sizeof a);
  a = 22;
  return b + a;
}

int main(void)
{
  long w, r;
  printf("%ld\n", other_type(&w, (unsigned long *) &w, (struct holder *) &w));
  printf("%d\n", through_char(&w, (unsigned char *) &w));
  r = around_call();
  printf("%ld %ld\n", r, g);
  printf("%ld\n", local_through_pointer(4));
  printf("%ld\n", frame_at_return());
  printf("%ld\n", structure_copy());
  printf("%d\n", bit_field());
  printf("%ld\n", copied());
  return 0;
}
