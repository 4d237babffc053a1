/* Structs and unions passed and returned by value (1, 8, 12, 16 and 24
   bytes), bit-fields, enums, arrays and pointers.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

struct s1 { char c; };
struct s8 { long x; };
struct s12 { float a, b, c; };
struct s16 { long x, y; };
struct s24 { long x, y, z; };
union u { long l; char bytes[8]; };
struct bits { unsigned a : 3; signed b : 5; unsigned c : 12; };
enum colour { red, green = 5, blue };

struct s1 pass1(struct s1 v) { v.c++; return v; }
struct s8 pass8(struct s8 v) { v.x *= 3; return v; }
struct s12 pass12(struct s12 v) { v.a += v.b + v.c; return v; }
struct s16 pass16(struct s16 v) { long t = v.x; v.x = v.y; v.y = t; return v; }
struct s24 pass24(struct s24 v, long k) { v.x += k; v.y += k; v.z += k; return v; }

int main(void)
{
  struct s1 a = { 'a' };
  struct s8 b = { 14 };
  struct s12 c = { 1.5f, 2.25f, 3.0f };
  struct s16 d = { 1, 2 };
  struct s24 e = { 10, 20, 30 };
  union u w;
  struct bits f;
  long array[10], *p, i;
  enum colour k = blue;
  a = pass1(a);
  b = pass8(b);
  c = pass12(c);
  d = pass16(d);
  e = pass24(e, 5);
  printf("%c %ld %g %ld %ld %ld %ld %ld\n", a.c, b.x, c.a, d.x, d.y, e.x, e.y, e.z);
  memset(&w, 0, sizeof w);
  w.bytes[0] = 1;
  w.bytes[1] = 2;
  /* On little-endian x86 bytes[0] is the lowest, so this prints 1 + 2 * 256 = 513; the memset
     cleared the other six bytes. */
  printf("%ld\n", w.l);
  /* Three bits hold 0 to 7, so 9 is stored as 9 mod 8 = 1. */
  f.a = 9;
  f.b = -3;
  f.c = 4095;
  printf("%u %d %u\n", f.a, f.b, f.c);
  f.b = 15;
  /* 15 is the largest value of a signed 5-bit field; 16 keeps its low five bits and reads back as
     -16. */
  f.b++;
  printf("%d\n", f.b);
  for (i = 0; i < 10; i++)
    array[i] = i * i;
  p = array + 3;
  /* p points at element 3, so this prints 9, 25 and the distance 9 - 3 = 6 in elements. */
  printf("%ld %ld %ld\n", *p, p[2], (long) (&array[9] - p));
  printf("%d %d %d\n", red, green, k);
  return 0;
}
