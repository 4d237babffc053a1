/* tree/real-internal.h: shared inside the tree folder's integer and real
   arithmetic files: the e-type and internal-form operations of the
   software floating point. */
#ifndef ZORB_TREE_REAL_INTERNAL_H
#define ZORB_TREE_REAL_INTERNAL_H

#include "tree/tree.h"
#include "base/base.h"

/* Consistency failures of these files. */
#define internal_error_at(file, function) \
  abort_with_location(file, __LINE__, function)

/* E-type values are six 16-bit words (the words of an ereal_value);
   internal values are nine: sign (0 or 0xffff), exponent, high guard
   word, five significand words most significant first, low guard word.
   The significand of an internal value means words 2-8 read as one
   112-bit number. */
enum { e_words = 6, ei_words = 9 };
enum {
  e_exponent_bias = 16383,
  e_exponent_max = 0x7fff,
  e_integer_exponent = 16383 + 79,   /* the significand reads as an integer */
};

/* The constants zero and one in e-type form. */
extern const uint16_t e_zero_value[e_words];
extern const uint16_t e_one_value[e_words];

/* Accumulator of significand multiplication and division, also holding
   the quotient bits of ei_remainder. */
extern uint16_t significand_scratch[ei_words];

/* tree/real.cc: e-type operations.  Results may be written over an
   input; the operand order follows the arithmetic (c = b op a). */
void e_add(const uint16_t *a, const uint16_t *b, uint16_t *c);
void esub(const uint16_t *a, const uint16_t *b, uint16_t *c);
void emul(const uint16_t *a, const uint16_t *b, uint16_t *c);
void ediv(const uint16_t *a, const uint16_t *b, uint16_t *c);
int e_compare(const uint16_t *a, const uint16_t *b);
void e_times_pow2(const uint16_t *a, int64_t n, uint16_t *c);
void e_from_signed(const int64_t *p, uint16_t *c);
void e_from_unsigned(const uint64_t *p, uint16_t *c);
void e_split_signed(const uint16_t *a, int64_t *integer, uint16_t *fraction);
void e_split_unsigned(const uint16_t *a, uint64_t *integer, uint16_t *fraction);
void e_clear(uint16_t *x);
void e_copy(const uint16_t *from, uint16_t *to);
void e_negate(uint16_t *x);
int e_sign_p(const uint16_t *x);
int e_infinite_p(const uint16_t *x);
int e_nan_p(const uint16_t *x);
void e_set_infinity(uint16_t *x);
void e_set_nan(uint16_t *x, int sign);
void e_unpack(const uint16_t *e, uint16_t *x);
void e_pack(const uint16_t *x, uint16_t *e);
ereal_value ereal_from_words(const uint16_t *e);

/* tree/real.cc: internal-form operations. */
void ei_clear(uint16_t *x);
void ei_clear_keep_sign(uint16_t *x);
void ei_copy_clear_guard(const uint16_t *from, uint16_t *to);
void ei_set_nan(uint16_t *x);
int ei_nan_p(const uint16_t *x);
int ei_sign_p(const uint16_t *x);
int ei_infinite_p(const uint16_t *x);
int ei_compare_significands(const uint16_t *a, const uint16_t *b);
void ei_shift_down_1(uint16_t *x);
void ei_shift_up_1(uint16_t *x);
void ei_shift_down_8(uint16_t *x);
void ei_shift_up_8(uint16_t *x);
void ei_shift_down_16(uint16_t *x);
void ei_shift_up_16(uint16_t *x);
int ei_shift(uint16_t *x, int64_t count);
int enormlz(uint16_t *x);
void ei_add_significands(const uint16_t *a, uint16_t *b);
void ei_subtract_significands(const uint16_t *a, uint16_t *b);
void ei_multiply_by_digit(uint16_t digit, const uint16_t *b, uint16_t *prod);
int ei_multiply_significands(const uint16_t *a, uint16_t *b);
int ei_divide_significands(const uint16_t *den, uint16_t *num);
void ei_normalize_and_round(uint16_t *x, int64_t lost, int from_subtraction,
                            int64_t exponent, int round);
void mtherr(const char *name, int code);

/* tree/real-format.cc: target-format words (16-bit, least significant
   first: SF 2, DF 4, XF 6). */
void e_to_sf(const uint16_t *e, uint16_t *words);
void e_to_df(const uint16_t *e, uint16_t *words);
void e_to_xf(const uint16_t *e, uint16_t *words);
void ei_to_sf(uint16_t *x, uint16_t *words);
void ei_to_df(uint16_t *x, uint16_t *words);
void ei_to_xf(uint16_t *x, uint16_t *words);
void e_from_sf(const uint16_t *words, uint16_t *e);
void e_from_df(const uint16_t *words, uint16_t *e);
void e_from_xf(const uint16_t *words, uint16_t *e);
void make_nan(uint16_t *words, int sign, machine_mode mode);
void endian(const uint16_t *words, uint64_t *target, machine_mode mode);

/* tree/real-decimal.cc */
void e_parse_text(const char *text, uint16_t *out, int precision);
void asctoe_sf(const char *text, uint16_t *words);
void asctoe_df(const char *text, uint16_t *words);
void asctoe_xf(const char *text, uint16_t *words);
void asctoe(const char *text, uint16_t *e);
void etoasc(const uint16_t *x, char *text, int digits);
void e_floor(const uint16_t *x, uint16_t *y);
void ei_remainder(uint16_t *den, uint16_t *num);

#endif
