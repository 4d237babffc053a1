/* Combine folds x &= 9 to zero from what it knows of x's bits (a
   constant set far back in the block) and merges it into the one insn
   reading x: the constant's setter then has no reader left and must go
   (or carry a REG_UNUSED note), else local allocation finds a register
   born after its death.
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

/* One long expression in func_1 updates globals and a local through nested helper calls, and main
   prints the local's final value beside three of the globals, so a wrong fold or a lost store
   changes the output. The helpers, apart from the multiplication, hand back their first operand
   unchanged when the operands are outside the range they accept. Whatever their names say, they
   work on long values, or on signed char for the int8 ones. */
#define LONG_MAX_ 0x7fffffffffffffffL
/* Built by subtraction because 0x8000000000000000L would have an unsigned type. */
#define LONG_MIN_ (-LONG_MAX_ - 1)

/* The sign of b is tested first so that the bound itself, LONG_MAX_ - b or LONG_MIN_ - b, cannot
   overflow. */
static long safe_add_func_int32_t_s_s(long a, long b)
{
  return (b > 0 && a > LONG_MAX_ - b) || (b < 0 && a < LONG_MIN_ - b) ? a : a + b;
}
static long safe_sub_func_int16_t_s_s(long a, long b)
{
  return (b < 0 && a > LONG_MAX_ + b) || (b > 0 && a < LONG_MIN_ + b) ? a : a - b;
}
/* LONG_MIN_ / -1 is excluded along with zero divisors, since its quotient does not fit in a long. */
static long safe_div_func_int64_t_s_s(long a, long b)
{
  return b == 0 || (a == LONG_MIN_ && b == -1) ? a : a / b;
}
static long safe_lshift_func_int16_t_s_s(long a, long b)
{
  return a < 0 || b < 0 || b >= 63 || a > (LONG_MAX_ >> b) ? a : a << b;
}
static signed char safe_mod_func_int8_t_s_s(signed char a, signed char b)
{
  return b == 0 || (a == -128 && b == -1) ? a : (signed char) (a % b);
}
static unsigned long safe_mul_func_uint16_t_u_u(unsigned long a, unsigned long b)
{
  return a * b;
}
static signed char safe_rshift_func_int8_t_s_s(signed char a, long b)
{
  return a < 0 || b < 0 || b >= 8 ? a : (signed char) (a >> b);
}
/* A negative a comes back unshifted: -14 by 2 stays -14. As b is unsigned, only its upper bound
   needs a test. */
static signed char safe_rshift_func_int8_t_s_u(signed char a, unsigned long b)
{
  return a < 0 || b >= 8 ? a : (signed char) (a >> b);
}
static unsigned long safe_rshift_func_uint16_t_u_u(unsigned long a, unsigned long b)
{
  return b >= 64 ? a : a >> b;
}

struct S0 {
  long  f0;
  volatile long  f1;
  long  f2;
  volatile unsigned long  f3;
  const unsigned long  f4;
  const unsigned long  f5;
};
static long g_2 = 0x17CA0029L;
static long g_10 = 0L;
static const long g_23[6] = {0};
static long g_55 = 0L;
static long g_60 = 5L;
static long g_102 = 1L;
static signed char g_169 = 0xF2L;
static long g_252 = 0x72A8FA4DL;
static struct S0 g_263 = {0x1052B527L,0x4A4612F2L,1L,0x2E73300BL,0UL,0xDCBCBF52L};
static long g_473 = 0xA57236DCL;
static long g_541 = 8L;
static signed char *g_747 = &g_169;
static struct S0 g_1008 = {0xA99DDD57L,0x3445D703L,0xD3C8L,0xBF54CB87L,0UL,4294967294UL};
static struct S0 g_1022[2] = {0};
static volatile long g_1240 = 1L;
static volatile long *g_1239 = &g_1240;
static volatile long * volatile *g_1280 = &g_1239;
static volatile long * volatile * volatile *g_1279 = &g_1280;

static unsigned long func_1(void)
{
  const long *l_22 = &g_23[3];
  long l_1227 = 0xF0E33BAEL;
  long l_1228[1];
  long *l_1241 = &g_473;
  long l_1316 = 0x87A7FBDEL;
  long l_1323 = 0L;
  long *l_1356 = &g_1008.f2;
  long l_1365 = 1L;
  long l_1386 = 0x94400C12L;
  long l_1500 = (-5L);
  long l_1501[9][2] = {0};
  unsigned char l_1536 = 1UL;
  const unsigned long l_1542[9] = {0};
  long l_1566[9][5][5] = {0};
  long l_1569 = 0x78088D45L;
  long l_1547 = 0xA70955D00EEDA2E4LL;
  const signed char *l_1554 = (void*)0;
  const signed char **l_1555 = &l_1554;
  long *l_1568[6][6][5] = {&l_1500,&g_102,&g_55,&l_1566[2][0][0],&l_1365,(void*)0,&l_1227,&l_1500,&l_1228[0],(void*)0,&g_10,&l_1323,&g_102,&l_1500,&l_1500,&l_1316,&l_1566[7][3][3],(void*)0,&l_1323,&l_1227,&l_1365,&l_1566[7][3][3],(void*)0,&l_1386,&g_2,(void*)0,&l_1323,&l_1500,&l_1566[7][4][1],&l_1566[7][4][1],&g_60,&l_1227,&g_60,&g_60,&l_1316,&l_1566[7][4][1],&g_102,&l_1386,&l_1566[7][4][1],&l_1566[7][3][1],&l_1228[0],&l_1386,&l_1566[7][4][1],&l_1228[0],&l_1228[0],(void*)0,&l_1323,(void*)0,&l_1323,(void*)0,(void*)0,(void*)0,&g_541,&l_1566[7][4][1],&l_1566[0][0][2],&g_60,&g_60,&g_252,&g_541,&l_1500,&l_1228[0],&g_2,&g_55,(void*)0};
  /* The fold gives 0 (low bits 0100 against 1001), so g_473 keeps its nonzero value and || skips
     its right side: the stores to l_1501 and g_1008.f2 and the volatile read through g_1279 do not
     happen. The || yields 1, which turns g_60 from 5 into 4. The value after the comma, g_169, is
     -14 and comes back unshifted; it differs from the 0 in *l_22, so the last bit of l_1569 flips,
     giving 0x78088D44. */
  l_1569 ^= ((*l_22) != (safe_rshift_func_int8_t_s_u((((l_1542[7] != ((safe_add_func_int32_t_s_s((g_60 ^= (safe_sub_func_int16_t_s_s((((*l_1241) |= (l_1547 &= 9L)) || (safe_rshift_func_int8_t_s_u((l_1501[1][1] = (0xFFL || (safe_mul_func_uint16_t_u_u(l_1542[6], (safe_lshift_func_int16_t_s_s(((*l_1356) &= (((*l_1555) = l_1554) != (void*)0)), 10)))))), (((safe_mod_func_int8_t_s_s((safe_rshift_func_uint16_t_u_u((safe_rshift_func_int8_t_s_s(l_1536, ((safe_mul_func_uint16_t_u_u((safe_div_func_int64_t_s_s(l_1566[7][4][1], (***g_1279))), 0xC7DEL)) , l_1500))), 10)), (*g_747))) & (*l_1241)) ^ 1UL)))), l_1566[7][4][1]))), g_263.f0)) & g_1022[1].f4)) != (*l_22)) , (*g_747)), 2)));
  return l_1569;
}

int main(void)
{
  /* Called in its own statement because printf's arguments have no fixed order of evaluation and
     the call changes g_60. */
  unsigned long r = func_1();
  printf("%lu %ld %ld %ld\n", r, g_60, g_473, g_1008.f2);
  return 0;
}
