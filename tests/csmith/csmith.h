/* csmith.h: the run-time support random programs from csmith include,
   written for the differential tests: both compilers see the same
   definitions, with the 16- and 32-bit exact types made 64 bits (this
   target has no such types) and every operation defined for all operands:
   where C would overflow, divide by zero or shift too far, the first
   operand is the result. */
#ifndef CSMITH_H
#define CSMITH_H
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

#undef int16_t
#undef int32_t
#undef uint16_t
#undef uint32_t
/* Supplies the checked arithmetic and the running checksum that generated programs call. Two
   macros stamp out a family of static functions for each exact-width type, and separate functions
   handle float. For the checksum, crc32_gentab must fill the table before the first
   transparent_crc, which folds values into the shared crc32_context; platform_main_end then prints
   the final value. */
#define int16_t int64_t
/* These defines must follow the standard headers, or they would rewrite the typedefs inside
   stdint.h. */
#define int32_t int64_t
#define uint16_t uint64_t
#define uint32_t uint64_t
#undef INT16_MIN
#undef INT16_MAX
#undef INT32_MIN
#undef INT32_MAX
#undef UINT16_MAX
#undef UINT32_MAX
#define INT16_MIN INT64_MIN
#define INT16_MAX INT64_MAX
#define INT32_MIN INT64_MIN
#define INT32_MAX INT64_MAX
#define UINT16_MAX UINT64_MAX
#define UINT32_MAX UINT64_MAX

/* Signed operations of type T (limits MIN, MAX; BITS wide). */
#define CSMITH_SIGNED(T, MIN, MAX, BITS)                                            \
  static T safe_unary_minus_func_##T##_s(T a) { return a == MIN ? a : (T) -a; }     \
  static T safe_add_func_##T##_s_s(T a, T b)                                        \
  { return (b > 0 && a > MAX - b) || (b < 0 && a < MIN - b) ? a : (T) (a + b); }    \
  static T safe_sub_func_##T##_s_s(T a, T b)                                        \
  { return (b < 0 && a > MAX + b) || (b > 0 && a < MIN + b) ? a : (T) (a - b); }    \
  static T safe_mul_func_##T##_s_s(T a, T b)                                        \
  {                                                                                 \
    if (a == 0 || b == 0) return 0;                                                 \
    if ((a == -1 && b == MIN) || (b == -1 && a == MIN)) return a;                   \
    if (a > 0 ? (b > 0 ? a > MAX / b : b < MIN / a)                                 \
              : (b > 0 ? a < MIN / b : a < MAX / b)) return a;                      \
    return (T) (a * b);                                                             \
  }                                                                                 \
  static T safe_div_func_##T##_s_s(T a, T b)                                        \
  { return b == 0 || (a == MIN && b == -1) ? a : (T) (a / b); }                     \
  static T safe_mod_func_##T##_s_s(T a, T b)                                        \
  { return b == 0 || (a == MIN && b == -1) ? a : (T) (a % b); }                     \
  static T safe_lshift_func_##T##_s_s(T a, int64_t b)                               \
  { return a < 0 || b < 0 || b >= BITS - 1 || a > (MAX >> b) ? a : (T) (a << b); }  \
  static T safe_lshift_func_##T##_s_u(T a, uint64_t b)                              \
  { return a < 0 || b >= BITS - 1 || a > (MAX >> b) ? a : (T) (a << b); }           \
  static T safe_rshift_func_##T##_s_s(T a, int64_t b)                               \
  { return a < 0 || b < 0 || b >= BITS ? a : (T) (a >> b); }                        \
  static T safe_rshift_func_##T##_s_u(T a, uint64_t b)                              \
  { return a < 0 || b >= BITS ? a : (T) (a >> b); }

/* Unsigned operations of type T (BITS wide): arithmetic wraps. */
#define CSMITH_UNSIGNED(T, BITS)                                                    \
  static T safe_unary_minus_func_##T##_u(T a) { return (T) -a; }                    \
  static T safe_add_func_##T##_u_u(T a, T b) { return (T) (a + b); }                \
  static T safe_sub_func_##T##_u_u(T a, T b) { return (T) (a - b); }                \
  static T safe_mul_func_##T##_u_u(T a, T b) { return (T) (a * b); }                \
  static T safe_div_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T) (a / b); }   \
  static T safe_mod_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T) (a % b); }   \
  static T safe_lshift_func_##T##_u_s(T a, int64_t b)                               \
  { return b < 0 || b >= BITS ? a : (T) (a << b); }                                 \
  static T safe_lshift_func_##T##_u_u(T a, uint64_t b)                              \
  { return b >= BITS ? a : (T) (a << b); }                                          \
  static T safe_rshift_func_##T##_u_s(T a, int64_t b)                               \
  { return b < 0 || b >= BITS ? a : (T) (a >> b); }                                 \
  static T safe_rshift_func_##T##_u_u(T a, uint64_t b)                              \
  { return b >= BITS ? a : (T) (a >> b); }

/* An argument next to ## is not expanded, so int16_t still yields names such as
   safe_add_func_int16_t_s_s, while the plain uses of T become int64_t. The checks run before the
   operation: for int8_t, 100 * 2 gives 100 because 100 > 127 / 2 = 63. Likewise 5 << 4 gives 80 as
   5 <= 127 >> 4 = 7, but 5 << 5 gives 5 as 127 >> 5 is 3. */
CSMITH_SIGNED(int8_t, INT8_MIN, INT8_MAX, 8)
CSMITH_SIGNED(int16_t, INT64_MIN, INT64_MAX, 64)
CSMITH_SIGNED(int32_t, INT64_MIN, INT64_MAX, 64)
CSMITH_SIGNED(int64_t, INT64_MIN, INT64_MAX, 64)
CSMITH_UNSIGNED(uint8_t, 8)
CSMITH_UNSIGNED(uint16_t, 64)
CSMITH_UNSIGNED(uint32_t, 64)
CSMITH_UNSIGNED(uint64_t, 64)

/* Float operations (csmith --float): where the result could overflow or
   the divisor is too small, the first operand is the result. */
#include <float.h>
static float csmith_fabsf(float x) { return x < 0 ? -x : x; }
/* Both sides are halved so that the test itself cannot overflow: for 3e38 + 1e38 it compares 2e38
   with about 1.7e38 and returns a. */
static float safe_add_func_float_f_f(float a, float b)
{ return csmith_fabsf(0.5f * a + 0.5f * b) > 0.5f * FLT_MAX ? a : a + b; }
static float safe_sub_func_float_f_f(float a, float b)
{ return csmith_fabsf(0.5f * a - 0.5f * b) > 0.5f * FLT_MAX ? a : a - b; }
static float safe_mul_func_float_f_f(float a, float b)
{
  /* The factors are scaled by 2^-128 in total, so the trial product stays finite and the limit is
     just under 1. For a = b = 2^70 it is 2^-30 * 2^42 = 2^12, so a is returned. */
  return csmith_fabsf((0x1.0p-100f * a) * (0x1.0p-28f * b)) > 0x1.0p-100f * (0x1.0p-28f * FLT_MAX)
         ? a : a * b;
}
static float safe_div_func_float_f_f(float a, float b)
{
  /* A divisor of magnitude 1 or more cannot enlarge a, so only smaller ones are tested, zero first
     to avoid dividing by it. The trial quotient is scaled by 2^-149 and the limit is about 2^-21:
     2^100 / 2^-30 gives 2^-19, so a is returned. */
  return csmith_fabsf(b) < 1.0f
         && (b == 0.0f || csmith_fabsf((0x1.0p-49f * a) / (0x1.0p100f * b)) > 0x1.0p-100f * (0x1.0p-49f * FLT_MAX))
         ? a : a / b;
}

/* The checksum: CRC-32 over the bytes of each value, low byte first. */
static uint64_t crc32_tab[256];
/* Holds the uninverted state; the final XOR is applied only to the printed copies, so hashing can
   go on after a print. */
static uint64_t crc32_context = 0xFFFFFFFFUL;

static void crc32_gentab(void)
{
  int i, j;
  for (i = 0; i < 256; i++) {
    uint64_t crc = (uint64_t) i;
    /* One step for each bit of the index. Entry 128 shifts down to 1 in seven steps, and the
       eighth makes it 0xEDB88320. */
    for (j = 0; j < 8; j++)
      crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320UL : crc >> 1;
    crc32_tab[i] = crc;
  }
}

static void transparent_crc(uint64_t value, char *name, int flag)
{
  int i;
  /* Eight bytes are hashed whatever the argument's own type: an int8_t of -1 is widened to eight
     0xFF bytes. */
  for (i = 0; i < 8; i++) {
    crc32_context = ((crc32_context >> 8) & 0x00FFFFFFUL) ^
                    crc32_tab[(crc32_context ^ (value >> (8 * i))) & 0xFF];
  }
  if (flag)
    printf("...checksum after hashing %s : %lX\n", name, (unsigned long) (crc32_context ^ 0xFFFFFFFFUL));
}

static void transparent_crc_bytes(char *p, int n, char *name, int flag)
{
  int i;
  /* Each byte goes in as a full 64-bit value, so 3 bytes take 24 table steps. The unsigned char
     cast keeps bytes from 0x80 up from being sign-extended, and the flag of 0 holds back a line
     per byte. */
  for (i = 0; i < n; i++)
    transparent_crc((unsigned char) p[i], name, 0);
  if (flag)
    printf("...checksum after hashing %s : %lX\n", name, (unsigned long) (crc32_context ^ 0xFFFFFFFFUL));
}

static void platform_main_begin(void)
{
}

static void platform_main_end(uint64_t crc, int flag)
{
  /* Expects the raw crc32_context, since the final inversion happens here; an already inverted
     value would be turned back. */
  printf("checksum = %lX\n", (unsigned long) (crc ^ 0xFFFFFFFFUL));
}
#endif
