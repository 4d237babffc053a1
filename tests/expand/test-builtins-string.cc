/* Tests of the support operations of the string built-ins: reading
   constant strings into words, their lengths at known and unknown
   offsets, byte constants and pointer alignments. */
#include "tests/expand/move-test-env.h"
#include "c/c.h"

namespace {

class StringBuiltins : public MoveTest {
protected:
  static tree char_pointer(void)
  {
    return pointer_type_to(standard_integer_types[SIT_CHAR]);
  }
  /* The address of the string constant TEXT of LENGTH bytes (its NUL
     included). */
  static tree string_address(const char *text, int length)
  {
    // LENGTH is passed rather than measured, so a text with an inner NUL such as "ab\0d" keeps all
    // 5 of its bytes.
    tree s = make_string_constant(length, text);
    tree array = make_node(ARRAY_TYPE);
    array->type = standard_integer_types[SIT_CHAR];
    s->type = array;
    return build_unary_node(ADDR_EXPR, char_pointer(), s);
  }
  static tree plus(tree pointer, tree offset)
  {
    // The sum takes the pointer's type and the offset goes in unscaled, so offsets here count
    // bytes.
    return build(PLUS_EXPR, pointer->type, pointer, offset);
  }
  static int warnings(void)
  {
    // This is a running total held in a global record, so a test takes it before the step it
    // checks and compares the difference.
    return global_diagnostic_record.buffer.state.warning_count;
  }
};

TEST_F(StringBuiltins, ReadStrFillsLittleEndianAndStopsAtTheNul)
{
  // The first character lands in the lowest byte: for "abc" in SImode, 0x61 fills bits 0 to 7,
  // 0x62 bits 8 to 15 and 0x63 bits 16 to 23, while the NUL leaves the top byte 0.
  struct { const char *text; machine_mode mode; int64_t low, high; } cases[] = {
    {"abc", QImode, 0x61, 0},
    {"abc", SImode, 0x636261, 0},
    {"abcdefgh", DImode, 0x6867666564636261, 0},
    {"ab\0cd", DImode, 0x6261, 0},          /* bytes after the NUL count as 0 */
    {"abcdefghijklmnop", TImode, 0x6867666564636261, 0x706f6e6d6c6b6a69},
  };
  for (auto &c : cases) {
    rtx value = c_readstr(c.text, c.mode);
    // Sixteen bytes do not fit one 64-bit word, so the value is a two-word constant: word 0 holds
    // "abcdefgh" and word 1 holds "ijklmnop".
    if (c.mode == TImode) {
      ASSERT_EQ(value->code, CONST_DOUBLE);
      EXPECT_EQ(const_double_word(value, 0), c.low);
      EXPECT_EQ(const_double_word(value, 1), c.high);
    } else {
      ASSERT_EQ(value->code, CONST_INT) << c.text;
      EXPECT_EQ(const_int_value(value), c.low) << c.text;
    }
  }
}

TEST_F(StringBuiltins, ConstantStringLengthAtOffsets)
{
  tree s = string_address("hello", 6);
  tree len = constant_string_length(s);
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(int_cst_low(len), 5u);
  // Skipping 2 of the 5 characters leaves "llo", hence 3.
  len = constant_string_length(plus(s, size_int(2)));
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(int_cst_low(len), 3u);
  /* The terminating NUL itself is in bounds: length 0. */
  len = constant_string_length(plus(s, size_int(5)));
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(int_cst_low(len), 0u);
  // The array's bytes are 0 to 5, so offset 6 lies outside it: the result is null and exactly one
  // warning is added.
  int before = warnings();
  EXPECT_EQ(constant_string_length(plus(s, size_int(6))), nullptr);
  EXPECT_EQ(warnings(), before + 1);
  /* Not a string: no length, no warning. */
  EXPECT_EQ(constant_string_length(make_decl_node(VAR_DECL, nullptr, char_pointer())), nullptr);
  EXPECT_EQ(warnings(), before + 1);
}

TEST_F(StringBuiltins, UnknownOffsetNeedsAStringWithoutInnerNul)
{
  tree i = make_decl_node(VAR_DECL, nullptr, standard_integer_types[SIT_LONG]);
  // With no inner NUL the length is 4 less the offset wherever i points within the string, so an
  // expression comes back instead of a constant. In "ab\0d" the nearest NUL is at 2 or at 4
  // depending on i, so no single difference is right and the result is null.
  tree len = constant_string_length(plus(string_address("abcd", 5), i));
  ASSERT_NE(len, nullptr);
  EXPECT_NE(len->code, INTEGER_CST);
  EXPECT_EQ(constant_string_length(plus(string_address("ab\0d", 5), i)), nullptr);
}

TEST_F(StringBuiltins, ConstantStringAtOffsets)
{
  tree s = string_address("hello", 6);
  EXPECT_STREQ(constant_string_at(s), "hello");
  EXPECT_STREQ(constant_string_at(plus(s, size_int(3))), "lo");
  EXPECT_STREQ(constant_string_at(plus(s, size_int(5))), "");
  EXPECT_EQ(constant_string_at(plus(s, size_int(6))), nullptr);
}

TEST_F(StringBuiltins, CharConstantTakesTheLowByte)
{
  char c = 0;
  // A return of 0 means success with the byte stored through the pointer: 0x141 loses its upper
  // bits and gives 0x41. Minus one is refused with 1.
  EXPECT_EQ(char_constant_value(make_int_constant(0x141, 0), &c), 0);
  EXPECT_EQ(c, 0x41);
  EXPECT_EQ(char_constant_value(make_int_constant((uint64_t) -1, -1), &c), 1);
}

TEST_F(StringBuiltins, PointerAlignmentThroughOffsets)
{
  tree long_pointer = pointer_type_to(standard_integer_types[SIT_LONG]);
  tree p = make_decl_node(VAR_DECL, nullptr, long_pointer);
  // The pointed-to long gives 64 bits; the 128 is an upper limit and does not raise the answer. A
  // non-pointer gives 0.
  EXPECT_EQ(pointer_alignment_of(p, 128), 64u);
  EXPECT_EQ(pointer_alignment_of(make_decl_node(VAR_DECL, nullptr, int_type()), 128), 0u);
  /* (char *) p + 2 keeps p's alignment down to 16 bits. */
  tree as_char = build_unary_node(NOP_EXPR, char_pointer(), p);
  EXPECT_EQ(pointer_alignment_of(plus(as_char, size_int(2)), 128), 16u);
  // Three bytes are 24 bits, and the largest power of two dividing both 64 and 24 is 8.
  EXPECT_EQ(pointer_alignment_of(plus(as_char, size_int(3)), 128), 8u);
  tree bytes = make_decl_node(VAR_DECL, nullptr, standard_integer_types[SIT_CHAR]);
  bytes->decl.a.align = 32;
  tree address = build_unary_node(ADDR_EXPR, char_pointer(), bytes);
  // For the address of a declared object the declaration's own alignment, set to 32 bits above,
  // counts and not that of its char type.
  EXPECT_EQ(pointer_alignment_of(address, 128), 32u);
  EXPECT_EQ(pointer_alignment_of(plus(address, size_int(2)), 128), 16u);
}

} // namespace
