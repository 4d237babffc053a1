/* stdint.h: only the 8- and 64-bit exact-width types exist here. */
#ifndef _STDINT_H
#define _STDINT_H
/* Maps the standard integer names onto char and long, and defines their limits and constant
   suffixes. Types asked for at 16 or 32 bits by minimum width get long. */
typedef signed char int8_t;
typedef unsigned char uint8_t;
typedef long int64_t;
typedef unsigned long uint64_t;
typedef long intptr_t;
typedef unsigned long uintptr_t;
typedef long intmax_t;
typedef unsigned long uintmax_t;
/* These may be wider than their names suggest, so code must not rely on wraparound at 16 or 32
   bits or use them to lay out packed data. */
typedef long int_least16_t, int_least32_t, int_least64_t;
typedef unsigned long uint_least16_t, uint_least32_t, uint_least64_t;
typedef signed char int_least8_t;
typedef unsigned char uint_least8_t;
typedef long int_fast8_t, int_fast16_t, int_fast32_t, int_fast64_t;
typedef unsigned long uint_fast8_t, uint_fast16_t, uint_fast32_t, uint_fast64_t;
#define INT8_MIN (-128)
#define INT8_MAX 127
#define UINT8_MAX 255
#define INT64_MAX 9223372036854775807L
/* Written as a subtraction because 9223372036854775808 does not fit in long, so it cannot simply
   be negated. */
#define INT64_MIN (-INT64_MAX - 1L)
#define UINT64_MAX 18446744073709551615UL
#define INTPTR_MIN INT64_MIN
#define INTPTR_MAX INT64_MAX
#define UINTPTR_MAX UINT64_MAX
#define INTMAX_MIN INT64_MIN
#define INTMAX_MAX INT64_MAX
#define UINTMAX_MAX UINT64_MAX
#define SIZE_MAX UINT64_MAX
#define INT8_C(c) c
#define UINT8_C(c) c
/* Pastes the suffix onto the literal: INT64_C(5) becomes 5L. The argument must be a bare literal,
   since pasting keeps a macro name from being expanded first. */
#define INT64_C(c) c ## L
#define UINT64_C(c) c ## UL
#define INTMAX_C(c) c ## L
#define UINTMAX_C(c) c ## UL
#endif
