/* tests/c/test-pragma.cc: the stack of #pragma pack limits, the layout it
   gives, and the asm-name resolution. */
#include "tests/c/format-test-setup.h"

namespace {

// Checks three global behaviours through the program's own entry points: pushes and pops of the
// pack limit, the record layout that limit gives, and the choice between a declaration's fixed
// assembler name and a later one. The pack stack and field_alignment_limit outlive a test, so the
// fixture starts with no limit and drains the stack afterwards. Tests push, pop through
// pop_capturing, and read the limit after each step. The limit is counted in bits, while the
// layout checks are in bytes.
struct PackStack : FormatTest {
  void SetUp() override
  {
    FormatTest::SetUp();
    field_alignment_limit = 0;
  }
  void TearDown() override
  {
    /* Empty the stack again. */
    testing::internal::CaptureStderr();
    // Sixteen pops are more than the tests here leave behind, the deepest having three pushes.
    // Pops on the empty stack warn, which is why stderr is captured and dropped around the loop.
    for (int i = 0; i < 16; i++)
      pop_pack_alignment(nullptr);
    testing::internal::GetCapturedStderr();
    // This comes after the loop because a pop itself writes the limit, putting back the one from
    // before the push.
    field_alignment_limit = 0;
  }
};

// Returns the warning text of one pop with its prefixes stripped, so an empty string means that
// the pop found its push.
std::string pop_capturing(tree id)
{
  testing::internal::CaptureStderr();
  pop_pack_alignment(id);
  return strip_warning_prefixes(testing::internal::GetCapturedStderr());
}

TEST_F(PackStack, RepeatedPushesOfOneAlignmentShareAnEntry)
{
  push_pack_alignment(8, nullptr);
  push_pack_alignment(8, nullptr);
  EXPECT_EQ(field_alignment_limit, 8u);
  // Two equal pushes still need two pops: the first leaves the limit at 8, and only the second
  // takes it back to 0.
  EXPECT_EQ(pop_capturing(nullptr), "");
  EXPECT_EQ(field_alignment_limit, 8u);
  EXPECT_EQ(pop_capturing(nullptr), "");
  EXPECT_EQ(field_alignment_limit, 0u);
}

TEST_F(PackStack, PopWithAnIdentifierDropsTheEntriesAbove)
{
  push_pack_alignment(64, nullptr);
  push_pack_alignment(32, id("a"));
  push_pack_alignment(16, nullptr);
  EXPECT_EQ(field_alignment_limit, 16u);
  // The stack holds 64, then 32 named a, then 16. Popping a removes both the 16 above it and the
  // 32 itself, so 64 is in force again.
  EXPECT_EQ(pop_capturing(id("a")), "");
  EXPECT_EQ(field_alignment_limit, 64u);
  EXPECT_EQ(pop_capturing(nullptr), "");
  EXPECT_EQ(field_alignment_limit, 0u);
}

TEST_F(PackStack, TheLimitBeforeTheFirstPushComesBack)
{
  // The limit is set here without a push, so the first push has to remember 16 for the pop that
  // empties the stack.
  field_alignment_limit = 16;
  push_pack_alignment(8, nullptr);
  EXPECT_EQ(pop_capturing(nullptr), "");
  EXPECT_EQ(field_alignment_limit, 16u);
}

TEST_F(PackStack, UnmatchedPops)
{
  EXPECT_EQ(pop_capturing(nullptr),
            "#pragma pack (pop) encountered without matching #pragma pack (push, <n>)");
  push_pack_alignment(16, nullptr);
  // An unknown identifier draws a warning, but the pop still happens: the entry for 16 goes and
  // the limit returns to 0.
  EXPECT_EQ(pop_capturing(id("b")),
            "#pragma pack(pop, b) encountered without matching #pragma pack(push, b, <n>)");
  EXPECT_EQ(field_alignment_limit, 0u);
}

TEST_F(PackStack, LayoutHonoursTheLimit)
{
  // 16 bits let a field be aligned to at most 2 bytes, so the long lands at offset 2 and the
  // record takes 2 + 8 = 10 bytes. Without the limit the long sits at offset 8 and the size is 16.
  push_pack_alignment(16, nullptr);
  tree s = make_record(RECORD_TYPE, {make_field("c", char_type()), make_field("l", sit(SIT_LONG))});
  EXPECT_EQ(bytes_of(s), 10);
  EXPECT_EQ(field_byte_offset_int(s->typ.values->chain), 2);
  EXPECT_EQ(pop_capturing(nullptr), "");
  // The limit acts when a record is laid out, so the same fields need a new record after the pop
  // to show the natural layout.
  tree t = make_record(RECORD_TYPE, {make_field("c", char_type()), make_field("l", sit(SIT_LONG))});
  EXPECT_EQ(bytes_of(t), 16);
}

using AsmRename = FormatTest;

TEST_F(AsmRename, AFixedNameWinsOverALaterOne)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(sit(SIT_INT), nullptr));
  fn->f.public_flag = 1;
  // The leading star belongs to the stored form of a fixed assembler name. The resolved string
  // comes back without it, as foo.
  fn->decl.assembler_name = id("*foo");
  tree bar = make_string_constant(4, "bar");
  testing::internal::CaptureStderr();
  tree name = resolve_asm_rename(fn, bar);
  EXPECT_EQ(strip_warning_prefixes(testing::internal::GetCapturedStderr()),
            "asm declaration conficts with previous rename");
  ASSERT_EQ(name->code, STRING_CST);
  EXPECT_STREQ(name->str.pointer, "foo");
  testing::internal::CaptureStderr();
  // Asking for the name that is already fixed is no conflict, so nothing is printed. With no name
  // given at all, the fixed one is still returned.
  name = resolve_asm_rename(fn, make_string_constant(4, "foo"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_STREQ(name->str.pointer, "foo");
  EXPECT_STREQ(resolve_asm_rename(fn, nullptr)->str.pointer, "foo");
}

TEST_F(AsmRename, OtherDeclarationsKeepTheGivenName)
{
  // The variable x has no public flag, so the given string comes back as the very same node.
  tree local = var("x", sit(SIT_INT));
  tree given = make_string_constant(2, "y");
  EXPECT_EQ(resolve_asm_rename(local, given), given);
  tree global = var("g", sit(SIT_INT));
  global->f.public_flag = 1;
  EXPECT_EQ(resolve_asm_rename(global, given), given);
  EXPECT_NE(global->decl.assembler_name, nullptr);
  // With no name given the result is null, although g has an assembler name by now. The function f
  // above differs in that its name was already fixed.
  EXPECT_EQ(resolve_asm_rename(global, nullptr), nullptr);
}

}  // namespace
