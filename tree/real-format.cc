/* tree/real-format.cc: the target's real formats: IEEE single and
   double and the 80-bit extended format, to and from the e-type format,
   rounding to a machine mode and reals of two-word integers. */
#include "tree/tree.h"
#include "tree/real-internal.h"

/* ---- E-type to target words ---- */

void make_nan(uint16_t *words, int sign, machine_mode mode)
{
  uint16_t s = sign ? 0x8000 : 0;
  switch (mode) {
  case HFmode:
  case SFmode:
    words[0] = 0;
    words[1] = (uint16_t) (s + 0x7fc0);
    return;
  case DFmode:
    words[0] = words[1] = words[2] = 0;
    words[3] = (uint16_t) (s + 0x7ff8);
    return;
  case XFmode:
  case TFmode:
    /* The exponent word always carries the sign bit; the requested sign
       goes into the top bit of the padding word. */
    words[0] = words[1] = words[2] = 0;
    // The top bit is the significand's explicit leading bit, which this format stores; the bit
    // below it makes the NaN quiet.
    words[3] = 0xc000;
    words[4] = 0xffff;
    words[5] = s;
    return;
  default:
    internal_error_at("real-format", "make_nan");
  }
}

// X must already be rounded to 24 bits and carry a single-precision exponent, as e_to_format and
// e_parse_text arrange. Its significand is shifted in place, so X is used up.
void ei_to_sf(uint16_t *x, uint16_t *words)
{
  if (ei_nan_p(x)) {
    make_nan(words, ei_sign_p(x), SFmode);
    return;
  }
  words[1] = ei_sign_p(x) ? 0x8000 : 0;
  unsigned i = x[1];
  if (i >= 255) {
    words[1] |= 0x7f80;
    words[0] = 0;
    return;
  }
  // A normal number moves its top eight bits into x[2], where the mask below drops the leading
  // one, implied in this format. For 1.5, x[3] = 0xc000 gives x[2] = 0xc0, and 127 << 7 with 0x40
  // makes the high word 0x3fc0. A denormal moves one bit less, because exponent field 0 has the
  // same weight as field 1.
  if (i != 0) {
    ei_shift(x, 8);
    i <<= 7;
  } else
    ei_shift(x, 7);
  words[1] = (uint16_t) (words[1] | i | (x[2] & 0x7f));
  words[0] = x[3];
}

void ei_to_df(uint16_t *x, uint16_t *words)
{
  if (ei_nan_p(x)) {
    make_nan(words, ei_sign_p(x), DFmode);
    return;
  }
  words[3] = ei_sign_p(x) ? 0x8000 : 0;
  unsigned i = x[1];
  if (i >= 2047) {
    words[3] |= 0x7ff0;
    words[2] = words[1] = words[0] = 0;
    return;
  }
  // As in ei_to_sf, but the high word holds only four fraction bits, so five bits move up for a
  // normal number and four for a denormal.
  if (i != 0) {
    ei_shift(x, 5);
    i <<= 4;
  } else
    ei_shift(x, 4);
  words[3] = (uint16_t) (words[3] | i | (x[2] & 0xf));
  words[2] = x[3];
  words[1] = x[4];
  words[0] = x[5];
}

void ei_to_xf(uint16_t *x, uint16_t *words)
{
  if (ei_nan_p(x)) {
    make_nan(words, ei_sign_p(x), XFmode);
    return;
  }
  if (x[1] == 0)
    ei_shift_down_1(x);   /* a denormal of the 80-bit format */
  words[5] = 0;
  words[4] = (uint16_t) (x[1] | (ei_sign_p(x) ? 0x8000 : 0));
  // An infinity keeps the explicit leading bit; e_from_xf reads any other significand under this
  // exponent as a NaN.
  if (ei_infinite_p(x)) {
    words[3] = 0x8000;
    words[2] = words[1] = words[0] = 0;
    return;
  }
  words[3] = x[3];
  words[2] = x[4];
  words[1] = x[5];
  words[0] = x[6];
}

/* Rounds e at `precision` bits with the exponent re-biased by
   `rebias` and writes it through `write`. */
static void e_to_format(const uint16_t *e, uint16_t *words,
                        machine_mode mode, int precision, int rebias,
                        void (*write)(uint16_t *, uint16_t *))
{
  if (e_nan_p(e)) {
    make_nan(words, e_sign_p(e), mode);
    return;
  }
  uint16_t x[ei_words];
  e_unpack(e, x);
  // An infinity skips rounding and rebiasing; its all-ones exponent is still above the limits that
  // the writers test.
  if (!ei_infinite_p(x)) {
    // The precision is a global that the other arithmetic also uses, so the previous setting must
    // be restored.
    int saved = rounding_precision;
    rounding_precision = precision;
    // The exponent is rebiased before rounding so that the rounding sees the target's own range;
    // 1.0 in single becomes 127. It is passed as a 64-bit value because a tiny number makes it
    // negative, which x[1] cannot hold.
    ei_normalize_and_round(x, 0, 0, (int64_t) x[1] - rebias, 1);
    rounding_precision = saved;
  }
  write(x, words);
}

void e_to_sf(const uint16_t *e, uint16_t *words)
{
  e_to_format(e, words, SFmode, 24, e_exponent_bias - 127, ei_to_sf);
}

void e_to_df(const uint16_t *e, uint16_t *words)
{
  e_to_format(e, words, DFmode, 53, e_exponent_bias - 1023, ei_to_df);
}

void e_to_xf(const uint16_t *e, uint16_t *words)
{
  e_to_format(e, words, XFmode, 64, 0, ei_to_xf);
}

/* ---- Target words to e-type ---- */

/* Finishes e_from_sf and e_from_df: x holds the fraction with the
   implied bit (absent for a denormal) shifted into place. */
static void finish_from_format(uint16_t *x, int denormal, uint16_t *e)
{
  // Field 0 weighs as much as field 1, hence k - 1 and not k. The smallest single denormal needs k
  // = 23 shifts, so its exponent drops by 22 from -127 to -149. A count above 80 means that no bit
  // was set: the value is a zero, which keeps its sign.
  if (denormal) {
    int k = enormlz(x);
    if (k > 80)
      ei_clear_keep_sign(x);
    else
      x[1] = (uint16_t) (x[1] - (k - 1));
  }
  e_pack(x, e);
}

/* An all-ones exponent field: a NaN when the fraction is nonzero. */
static void infinity_or_nan(int sign, bool fraction_nonzero, uint16_t *e)
{
  // Only the sign of a NaN is carried over; its fraction bits are not passed on.
  if (fraction_nonzero) {
    e_set_nan(e, sign);
    return;
  }
  e_clear(e);
  e_set_infinity(e);
  if (sign)
    e_negate(e);
}

void e_from_sf(const uint16_t *words, uint16_t *e)
{
  uint16_t x[ei_words];
  ei_clear(x);
  uint16_t r = words[1];
  int sign = (r & 0x8000) != 0;
  if (sign)
    x[0] = 0xffff;
  // Bit 7 is the implied leading one; the shift down by eight below brings it to the top of x[3].
  // A denormal has no such bit, so its word is replaced.
  x[2] = (uint16_t) ((r & 0x7f) | 0x80);
  unsigned field = (r & 0x7f80) >> 7;
  if (field == 0xff) {
    infinity_or_nan(sign, (r & 0x7f) != 0 || words[0] != 0, e);
    return;
  }
  int denormal = field == 0;
  if (denormal)
    x[2] = r & 0x7f;
  x[1] = (uint16_t) (field + (e_exponent_bias - 127));
  x[3] = words[0];
  ei_shift_down_8(x);
  finish_from_format(x, denormal, e);
}

void e_from_df(const uint16_t *words, uint16_t *e)
{
  uint16_t x[ei_words];
  ei_clear(x);
  uint16_t r = words[3];
  int sign = (r & 0x8000) != 0;
  if (sign)
    x[0] = 0xffff;
  x[2] = (uint16_t) ((r & 0xf) | 0x10);
  unsigned field = (r & 0x7ff0) >> 4;
  if (field == 0x7ff) {
    infinity_or_nan(sign, (r & 0xf) != 0 || words[2] != 0 || words[1] != 0
                              || words[0] != 0, e);
    return;
  }
  int denormal = field == 0;
  if (denormal)
    x[2] = r & 0xf;
  x[1] = (uint16_t) (field + (e_exponent_bias - 1023));
  x[3] = words[2];
  x[4] = words[1];
  x[5] = words[0];
  // Brings the implied bit from bit 4 of x[2] to the top of x[3], the reverse of the shift in
  // ei_to_df.
  ei_shift(x, -5);
  finish_from_format(x, denormal, e);
}

void e_from_xf(const uint16_t *words, uint16_t *e)
{
  // The exponent bias and the explicit leading bit match the e-type format, so the words are
  // copied over a zero low word. The padding word is ignored.
  uint16_t t[e_words] = {0, words[0], words[1], words[2], words[3], words[4]};
  unsigned exponent = words[4] & 0x7fff;
  int sign = (words[4] & 0x8000) != 0;
  // Undoes the one-bit shift down that ei_to_xf applies at exponent 0. A zero also comes this way
  // and stays zero.
  if (exponent == 0 && !(words[3] & 0x8000)) {
    uint16_t x[ei_words];
    e_unpack(t, x);
    ei_shift_up_1(x);
    e_pack(x, e);
    return;
  }
  if (exponent == e_exponent_max) {
    bool infinity = words[0] == 0 && words[1] == 0 && words[2] == 0
                    && words[3] == 0x8000;
    infinity_or_nan(sign, !infinity, e);
    return;
  }
  e_copy(t, e);
}

/* ---- Target words as 32-bit host words ---- */

void endian(const uint16_t *words, uint64_t *target, machine_mode mode)
{
  // Each mode adds its top word and falls through to the smaller ones, so target[0] is always the
  // least significant. Each element holds 32 bits: 1.0 in DFmode gives 0, then 0x3ff00000. The
  // casts keep a set bit 15 from overflowing int in the shift.
  switch (mode) {
  case TFmode:
    target[3] = 0;
    [[fallthrough]];
  case XFmode:
    target[2] = words[4] + ((uint64_t) words[5] << 16);
    [[fallthrough]];
  case DFmode:
    target[1] = words[2] + ((uint64_t) words[3] << 16);
    [[fallthrough]];
  case SFmode:
  case HFmode:
    target[0] = words[0] + ((uint64_t) words[1] << 16);
    return;
  default:
    internal_error_at("real-format", "endian");
  }
}

uint64_t real_to_sf_word(ereal_value a)
{
  uint16_t words[2];
  uint64_t target[1];
  e_to_sf(a.word, words);
  endian(words, target, SFmode);
  return target[0];
}

void real_to_df_words(uint64_t words[2], ereal_value a)
{
  uint16_t w[4];
  e_to_df(a.word, w);
  endian(w, words, DFmode);
}

void real_to_xf_words(uint64_t words[3], ereal_value a)
{
  uint16_t w[6];
  e_to_xf(a.word, w);
  endian(w, words, XFmode);
}

// TFmode holds the same 80-bit value as XFmode, with a fourth word of zero.
void real_to_tf_words(uint64_t words[4], ereal_value a)
{
  uint16_t w[6];
  e_to_xf(a.word, w);
  endian(w, words, TFmode);
}

ereal_value real_from_sf_word(uint64_t word)
{
  uint16_t w[2] = {(uint16_t) word, (uint16_t) (word >> 16)};
  uint16_t e[e_words];
  e_from_sf(w, e);
  return ereal_from_words(e);
}

ereal_value real_from_sf_word_copy(uint64_t word)
{
  return real_from_sf_word(word);
}

ereal_value real_from_df_word(uint64_t word)
{
  uint16_t w[4] = {(uint16_t) word, (uint16_t) (word >> 16),
                   (uint16_t) (word >> 32), (uint16_t) (word >> 48)};
  uint16_t e[e_words];
  e_from_df(w, e);
  return ereal_from_words(e);
}

// WORD0 is the low half, the order that real_to_df_words writes; the upper 32 bits of either
// argument are ignored.
ereal_value real_from_df_word_pair(uint64_t word0, uint64_t word1)
{
  uint16_t w[4] = {(uint16_t) word0, (uint16_t) (word0 >> 16),
                   (uint16_t) word1, (uint16_t) (word1 >> 16)};
  uint16_t e[e_words];
  e_from_df(w, e);
  return ereal_from_words(e);
}

/* ---- Rounding to a mode ---- */

/* e rounded through the target format of a bit size (32, 64, 96 or
   128); answers 0 for any other size. */
static int round_through_format(int bitsize, const uint16_t *e, uint16_t *out)
{
  uint16_t w[6];
  switch (bitsize) {
  case 32:
    e_to_sf(e, w);
    e_from_sf(w, out);
    return 1;
  case 64:
    e_to_df(e, w);
    e_from_df(w, out);
    return 1;
  case 96:
  case 128:
    e_to_xf(e, w);
    e_from_xf(w, out);
    return 1;
  default:
    return 0;
  }
}

ereal_value real_round_for_mode(machine_mode mode, ereal_value a)
{
  // A NaN is returned as it is, since a trip through the format would replace its bits with the
  // pattern of make_nan.
  if (e_nan_p(a.word))
    return a;
  uint16_t e[e_words];
  switch (mode) {
  case SImode:
    return real_trunc_signed_value(a);
  case HFmode:
  case SFmode:
    round_through_format(32, a.word, e);
    break;
  case DFmode:
    round_through_format(64, a.word, e);
    break;
  case XFmode:
  case TFmode:
    round_through_format(96, a.word, e);
    break;
  default:
    return a;
  }
  return ereal_from_words(e);
}

/* high * 2^64 + low at 80 bits, rounded to the mode's format. */
static void real_of_magnitude(ereal_value *out, uint64_t low, uint64_t high,
                              int negative, machine_mode mode,
                              const char *name)
{
  if (mode_class(mode) != MODE_CLASS_FLOAT)
    internal_error_at("real-format", name);
  uint16_t t[e_words], r[e_words], l[e_words];
  // Both halves are converted as unsigned numbers and joined as high * 2^64 + low, so the sign can
  // only be applied after the sum.
  e_times_pow2(e_one_value, 64, t);
  e_from_unsigned(&high, r);
  emul(t, r, r);
  e_from_unsigned(&low, l);
  e_add(r, l, r);
  if (negative)
    e_negate(r);
  uint16_t e[e_words];
  if (!round_through_format(mode_bits(mode), r, e))
    internal_error_at("real-format", name);
  *out = ereal_from_words(e);
}

void ereal_from_int(ereal_value *out, uint64_t low, int64_t high,
                    machine_mode mode)
{
  uint64_t h = (uint64_t) high;
  int negative = high < 0;
  // Two-word negation, complement plus one: the carry reaches the high word only when the low word
  // is 0. High -1 with low 0 gives h = 1, low = 0, that is 2^64. The most negative value also
  // fits, as h is unsigned.
  if (negative) {
    h = ~h;
    if (low != 0)
      low = 0 - low;
    else
      h++;
  }
  real_of_magnitude(out, low, h, negative, mode, "ereal_from_int");
}

void ereal_from_uint(ereal_value *out, uint64_t low, uint64_t high,
                     machine_mode mode)
{
  real_of_magnitude(out, low, high, 0, mode, "ereal_from_uint");
}

/* A finite nonzero power of two: word 4 exactly 0x8000, words 0-3 zero. */
static bool power_of_two_p(const uint16_t *e)
{
  // The sign is not tested, so -2 passes as well as 2.
  if (e_nan_p(e) || e_infinite_p(e) || e_compare(e, e_zero_value) == 0)
    return false;
  return e[4] == 0x8000 && e[3] == 0 && e[2] == 0 && e[1] == 0 && e[0] == 0;
}

// Only a power of two has a reciprocal that is exact in binary: 8 gives 0.125, while 3 answers 0.
// *A is changed only on success.
int real_exact_inverse(machine_mode mode, ereal_value *a)
{
  if (!power_of_two_p(a->word))
    return 0;
  uint16_t inverse[e_words];
  ediv(a->word, e_one_value, inverse);
  ereal_value rounded = real_round_for_mode(mode, ereal_from_words(inverse));
  // Tested again because rounding to a narrower mode can turn the reciprocal into zero or an
  // infinity.
  if (!power_of_two_p(rounded.word))
    return 0;
  *a = rounded;
  return 1;
}

// Counts the leading bit whether implied (24 and 53) or stored (64).
int significand_size(machine_mode mode)
{
  switch (mode_bits(mode)) {
  case 32: return 24;
  case 64: return 53;
  case 96:
  case 128: return 64;
  default:
    internal_error_at("real-format", "significand_size");
  }
}
