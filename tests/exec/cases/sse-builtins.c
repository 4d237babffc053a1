/* SSE and MMX builtin functions computed at run time: arithmetic, the
   compares with exchanged operands, the comparisons returning flags, the
   logic operations, loads, stores (whole, half and masked), shuffles and
   conversions.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

typedef float v4sf __attribute__((mode(V4SF)));
typedef int v4si __attribute__((mode(V4SI)));
typedef int v4hi __attribute__((mode(V4HI)));
typedef int v8qi __attribute__((mode(V8QI)));
typedef int v2si __attribute__((mode(V2SI)));

static float in_a[4] = {1.5f, -2.0f, 3.0f, 8.0f};
static float in_b[4] = {0.5f, 4.0f, 3.0f, -1.0f};
static float out[4];
/* Element I of SIZE bytes at P as a signed number (int is wider than the
   vector elements here, so they are read byte by byte). */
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

static void show(const char *label, v4sf v)
{
  __builtin_ia32_storeups(out, v);
  printf("%s %g %g %g %g\n", label, out[0], out[1], out[2], out[3]);
}

static void show_mask(const char *label, v4si m)
{
  unsigned char b[16];
  memcpy(b, &m, 16);
  printf("%s %ld %ld %ld %ld\n", label, element(b, 4, 0), element(b, 4, 1),
         element(b, 4, 2), element(b, 4, 3));
}

unsigned char words[8] = {1, 0, 2, 0, 3, 0, 4, 0};
unsigned char more[8] = {100, 0, 0x38, 0xff, 0x2c, 1, 0xff, 0x7f};   /* 100 -200 300 32767 */

int main(void)
{
  v4sf a = __builtin_ia32_loadups(in_a), b = __builtin_ia32_loadups(in_b);
  v4hi words_a, words_b, words_out;
  v8qi data, select;
  unsigned char high_bits[8] = {0x80, 0, 0xff, 0, 0, 0x80, 0, 0x7f};
  char buffer[8] = "........";
  float halves[2] = {10.0f, 20.0f};
  int i;
  show("add", __builtin_ia32_addps(a, b));
  show("sub", __builtin_ia32_subps(a, b));
  show("mul", __builtin_ia32_mulps(a, b));
  show("addss", __builtin_ia32_addss(a, b));
  show("max", __builtin_ia32_maxps(a, b));
  show_mask("gt", __builtin_ia32_cmpgtps(a, b));
  show_mask("ge", __builtin_ia32_cmpgeps(a, b));
  show_mask("lt", __builtin_ia32_cmpltps(a, b));
  show_mask("neq", __builtin_ia32_cmpneqps(a, b));
  show("xor-self", __builtin_ia32_xorps(a, a));
  show("and-zero", __builtin_ia32_andps(a, __builtin_ia32_setzerops()));
  show("shuf", __builtin_ia32_shufps(a, b, 0x1b));
  show("cvt", __builtin_ia32_cvtsi2ss(a, 42));
  show("sqrtss", __builtin_ia32_sqrtss(b));
  printf("cvtss2si %d\n", __builtin_ia32_cvtss2si(b));
  printf("cvttss2si %d %d\n", __builtin_ia32_cvttss2si(a),
         __builtin_ia32_cvttss2si(__builtin_ia32_subss(b, a)));
  printf("movmsk %d\n", __builtin_ia32_movmskps(a));
  printf("comi gt %d %d lt %d le %d eq %d neq %d\n", __builtin_ia32_comigt(a, b),
         __builtin_ia32_comigt(b, a), __builtin_ia32_comilt(b, a),
         __builtin_ia32_comile(a, a), __builtin_ia32_comieq(a, a), __builtin_ia32_comineq(a, b));
  printf("ucomi ge %d %d\n", __builtin_ia32_ucomige(a, a), __builtin_ia32_ucomige(b, a));
  {
    unsigned csr = __builtin_ia32_stmxcsr();
    __builtin_ia32_ldmxcsr(csr | 0x6000);
    printf("rounding bits %u\n", (__builtin_ia32_stmxcsr() >> 13) & 3);
    __builtin_ia32_ldmxcsr(csr);
    printf("restored %d\n", __builtin_ia32_stmxcsr() == csr);
  }
  memcpy(&words_a, words, 8);
  memcpy(&words_b, more, 8);
  words_out = __builtin_ia32_paddsw(words_a, words_b);
  for (i = 0; i < 4; i++)
    printf("paddsw %ld\n", element(&words_out, 2, i));
  words_out = __builtin_ia32_pshufw(words_a, 0x1b);
  for (i = 0; i < 4; i++)
    printf("pshufw %ld\n", element(&words_out, 2, i));
  /* The masked store writes the bytes of the data whose mask byte has its
     top bit set, at the address of the third argument. */
  memcpy(&data, "abcdefgh", 8);
  memcpy(&select, high_bits, 8);
  __builtin_ia32_maskmovq(data, select, buffer);
  printf("maskmovq %.8s\n", buffer);
  __builtin_ia32_emms();
  show("loadhps", __builtin_ia32_loadhps(a, (v2si *) halves));
  show("loadlps", __builtin_ia32_loadlps(a, (v2si *) halves));
  __builtin_ia32_storehps((v2si *) halves, b);
  printf("storehps %g %g\n", halves[0], halves[1]);
  return 0;
}
