/* tests/tree/test-real-helpers.h: reals written as their six words, the
   common constants, and an exact comparison for the real-number tests. */
#ifndef ZORB_TESTS_TREE_REAL_HELPERS_H
#define ZORB_TESTS_TREE_REAL_HELPERS_H

#include "tree/tree.h"
#include "tree/real-internal.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace real_test {

/* The real whose words are W0 (least significant) to W5 (sign and
   exponent). */
inline ereal_value ev(uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                      uint16_t w5)
{
  const uint16_t w[e_words] = {w0, w1, w2, w3, w4, w5};
  return ereal_from_words(w);
}

inline const ereal_value one = ev(0, 0, 0, 0, 0x8000, 0x3fff);
inline const ereal_value zero = ev(0, 0, 0, 0, 0, 0);
inline const ereal_value infinity = ev(0, 0, 0, 0, 0, 0x7fff);
inline const ereal_value default_nan = ev(0, 0, 0, 0, 0xc000, 0x7fff);

inline ereal_value integer(int64_t n)
{
  uint16_t e[e_words];
  e_from_signed(&n, e);
  return ereal_from_words(e);
}

inline ereal_value pow2(int64_t n)
{
  return real_times_pow2(one, n);
}

inline ereal_value op(tree_code code, ereal_value a, ereal_value b)
{
  return real_op_by_tree_code(code, a, b);
}

inline std::string hex(ereal_value v)
{
  char buf[64];
  snprintf(buf, sizeof buf, "%04x %04x %04x %04x %04x %04x", v.word[5],
           v.word[4], v.word[3], v.word[2], v.word[1], v.word[0]);
  return buf;
}

/* Equal over all 24 bytes, so the zero tail is checked too. */
inline testing::AssertionResult same_value(ereal_value a, ereal_value b)
{
  if (memcmp(&a, &b, sizeof a) == 0)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << hex(a) << " is not " << hex(b);
}
#define EXPECT_SAME(a, b) EXPECT_TRUE(real_test::same_value((a), (b)))

/* The DF bit pattern of V as one 64-bit word. */
inline uint64_t df_bits(ereal_value v)
{
  uint64_t w[2];
  real_to_df_words(w, v);
  return w[0] | w[1] << 32;
}

}  // namespace real_test

#endif
