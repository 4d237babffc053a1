/* The 8-byte vectors (four 16-bit, two 32-bit, eight 8-bit elements) as
   parameters and return values: passed through, returned from a call
   whose result is passed on, mixed with integer arguments, several on the
   stack, stored in and loaded from globals, and operated on by MMX
   builtins between calls.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

typedef int v4hi __attribute__((mode(V4HI)));
typedef int v2si __attribute__((mode(V2SI)));
typedef int v8qi __attribute__((mode(V8QI)));

v4hi global4;
v2si global2;

/* Element I of SIZE bytes of the vector at P, as a signed number. */
static long element(const void *p, int size, int i)
{
  const unsigned char *b = (const unsigned char *) p + i * size;
  unsigned long v = 0;
  int k;
  for (k = size - 1; k >= 0; k--)
    v = (v << 8) | b[k];
  if (v >> (size * 8 - 1))
    v -= 1UL << (size * 8 - 1) << 1;
  return (long) v;
}

static void show(const char *label, const void *p, int size)
{
  int i;
  printf("%s", label);
  for (i = 0; i < 8 / size; i++)
    printf(" %ld", element(p, size, i));
  printf("\n");
}

static void show4(const char *label, v4hi v) { show(label, &v, 2); }
static void show2(const char *label, v2si v) { show(label, &v, 4); }
static void show8(const char *label, v8qi v) { show(label, &v, 1); }

v4hi make4(long a, long b, long c, long d)
{
  unsigned char bytes[8];
  v4hi v;
  long parts[4];
  int i;
  parts[0] = a, parts[1] = b, parts[2] = c, parts[3] = d;
  for (i = 0; i < 4; i++) {
    bytes[2 * i] = (unsigned char) parts[i];
    bytes[2 * i + 1] = (unsigned char) (parts[i] >> 8);
  }
  memcpy(&v, bytes, 8);
  return v;
}

v2si make2(long a, long b)
{
  long parts[2];
  unsigned char bytes[8];
  v2si v;
  int i, k;
  parts[0] = a, parts[1] = b;
  for (i = 0; i < 2; i++)
    for (k = 0; k < 4; k++)
      bytes[4 * i + k] = (unsigned char) (parts[i] >> (8 * k));
  memcpy(&v, bytes, 8);
  return v;
}

v8qi make8(long first)
{
  unsigned char bytes[8];
  v8qi v;
  int i;
  for (i = 0; i < 8; i++)
    bytes[i] = (unsigned char) (first + 3 * i);
  memcpy(&v, bytes, 8);
  return v;
}

v4hi pass4(v4hi a) { return a; }
v2si pass2(v2si a) { return a; }
v8qi pass8(v8qi a) { return a; }
v4hi second4(v4hi a, v4hi b) { return b; }
v4hi sum4(v4hi a, v4hi b) { return __builtin_ia32_paddw(a, b); }
v2si sum2(v2si a, v2si b) { return __builtin_ia32_paddd(a, b); }
v8qi sum8(v8qi a, v8qi b) { return __builtin_ia32_paddb(a, b); }
/* The result of one call passed straight to the next. */
v4hi twice4(v4hi a) { return sum4(pass4(a), pass4(a)); }
/* Integer arguments before, between and after the vectors. */
long mixed(long x, v4hi v, long y, v2si w, long z)
{
  return x * 1000000 + element(&v, 2, 3) * 10000 + y * 1000 + element(&w, 4, 1) * 10 + z;
}
/* More vectors than there are SSE argument registers. */
v4hi pick(v4hi a, v4hi b, v4hi c, v4hi d, v4hi e, v4hi f, v4hi g, v4hi h, v4hi i, v4hi j,
          long which)
{
  v4hi all[10];
  all[0] = a, all[1] = b, all[2] = c, all[3] = d, all[4] = e;
  all[5] = f, all[6] = g, all[7] = h, all[8] = i, all[9] = j;
  return all[which];
}
void store4(v4hi v) { global4 = v; }
v4hi load4(void) { return global4; }
v2si swap2(v2si v)
{
  global2 = v;
  return make2(element(&global2, 4, 1), element(&global2, 4, 0));
}

int main(void)
{
  v4hi a = make4(1, -2, 300, 32767), b = make4(10, 20, -30, 1);
  v2si p = make2(-100000, 2147483647), q = make2(7, -8);
  v8qi r = make8(5);
  long i;
  show4("pass4", pass4(a));
  show4("second4", second4(a, b));
  show4("sum4", sum4(a, b));
  show4("twice4", twice4(b));
  show2("pass2", pass2(p));
  show2("sum2", sum2(p, q));
  show8("pass8", pass8(r));
  show8("sum8", sum8(r, make8(120)));
  printf("mixed %ld\n", mixed(3, a, 4, q, 5));
  for (i = 0; i < 10; i += 3)
    show4("pick", pick(make4(0, 0, 0, 0), make4(1, 1, 1, 1), make4(2, 2, 2, 2),
                       make4(3, 3, 3, 3), make4(4, 4, 4, 4), make4(5, 5, 5, 5),
                       make4(6, 6, 6, 6), make4(7, 7, 7, 7), make4(8, 8, 8, 8),
                       make4(9, 9, 9, -9), i));
  store4(sum4(a, a));
  show4("load4", load4());
  show2("swap2", swap2(p));
  __builtin_ia32_emms();
  return 0;
}
