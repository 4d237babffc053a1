/* tests/c/typeck-test-setup.h: the tree layer's start-up plus the nodes
   the C front end completes at its own start (size_t, ptrdiff_t, the
   truth-value type), and small builders for the type-checking tests
   (ptr, var and strip_warning_prefixes come with the format tests'
   setup). */
#ifndef ZORB_TESTS_C_TYPECK_SETUP_H
#define ZORB_TESTS_C_TYPECK_SETUP_H

#include "tests/c/format-test-setup.h"

#include <functional>
#include <string>

/* size_t is unsigned int and ptrdiff_t int, as the front end makes them;
   truth values are int 0 and 1. */
struct TypeckTest : TreeTest {
  void SetUp() override
  {
    TreeTest::SetUp();
    if (!standard_nodes[SN_SIZE_T])
      standard_nodes[SN_SIZE_T] = standard_integer_types[SIT_UNSIGNED];
    if (!standard_nodes[SN_PTRDIFF])
      standard_nodes[SN_PTRDIFF] = standard_integer_types[SIT_INT];
    if (!c_truth_type) {
      c_truth_type = standard_integer_types[SIT_INT];
      c_truth_true = standard_nodes[SN_INTEGER_ONE];
      c_truth_false = standard_nodes[SN_INTEGER_ZERO];
    }
  }
};

inline tree t_int() { return standard_integer_types[SIT_INT]; }
inline tree t_uint() { return standard_integer_types[SIT_UNSIGNED]; }
inline tree t_long() { return standard_integer_types[SIT_LONG]; }
inline tree t_char() { return standard_integer_types[SIT_CHAR]; }
inline tree cq(tree t) { return type_variant_with_quals(t, TYPE_QUAL_CONST); }

/* The diagnostics BUILD prints, without the "t.c:1: warning: " prefixes,
   one per line. */
inline std::string messages_of(const std::function<void()> &build)
{
  inhibit_warnings_flag = 0;
  testing::internal::CaptureStderr();
  build();
  return strip_warning_prefixes(testing::internal::GetCapturedStderr());
}

#endif
