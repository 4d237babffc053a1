/* Tests of the DWARF data items: LEB128 and sized data lines, -dA
   comments, encoding names and sizes, encoded addresses and the pool of
   indirect constants. */
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <string>

namespace {

// Checks the text of DWARF data lines by pointing assembler_stream at a memory stream and
// comparing what the emitters wrote there. SetUp resets the current section and turns annotation
// off, so a test that wants comments sets asm_annotation_flag itself. TearDown closes the stream
// and clears the global pointer, so nothing can write to a closed stream afterwards.
struct Dwarf2Asm : TreeTest {
  memory_stream out;
  void SetUp() override
  {
    TreeTest::SetUp();
    // The table outlives a single test, so the constants are set up only when it does not exist
    // yet.
    if (!mem_attributes_table)
      init_shared_rtl_constants(1);
    assembler_stream = memory_stream_open(out);
    reset_current_section();
    asm_annotation_flag = 0;
  }
  void TearDown() override
  {
    memory_stream_close(out);
    assembler_stream = nullptr;
    asm_annotation_flag = 0;
  }
  std::string output() { return memory_stream_text(out); }
};

TEST_F(Dwarf2Asm, Uleb128AndSizedData)
{
  // LEB128 takes seven bits at a time, lowest first: 300 gives 0x2c with the continuation bit,
  // 0xac, and then 300 >> 7 = 2.
  dw2_emit_uleb128(300, nullptr);
  dw2_emit_uleb128(0, nullptr);
  // The value is cut to the size asked for, so -1 in two bytes is 0xffff.
  dw2_emit_data(2, (uint64_t) -1, nullptr);
  dw2_emit_data(8, 5, nullptr);
  EXPECT_EQ(output(), "\t.byte\t0xac,0x2\n\t.byte\t0x0\n\t.word\t0xffff\n\t.quad\t0x5\n");
  EXPECT_EQ(dw2_uleb128_length(300), 2);
  EXPECT_EQ(dw2_uleb128_length(0), 1);
  EXPECT_EQ(dw2_uleb128_length(127), 1);
  EXPECT_EQ(dw2_uleb128_length(128), 2);
}

TEST_F(Dwarf2Asm, CommentsUnderAnnotation)
{
  asm_annotation_flag = 1;
  dw2_emit_uleb128(300, "call-site %d", 4);
  dw2_emit_uleb128(1, nullptr);
  dw2_emit_data(1, 7, "%s", "flags");
  // A leading "*" is dropped and keeps the name from getting the underscore prefix.
  dw2_emit_label_delta(4, "*LEHE0", "*LEHB0", "length");
  EXPECT_EQ(output(),
            "\t.byte\t0xac,0x2\t # uleb128 0x12c; call-site 4\n"
            "\t.byte\t0x1\t # uleb128 0x1\n"
            "\t.byte\t0x7\t # flags\n"
            "\t.long\tLEHE0-LEHB0\t # length\n");
}

TEST_F(Dwarf2Asm, EncodingNamesAndSizes)
{
  // The parts of an encoding combine: 0x9b is 0x80, 0x10 and 0x0b, named "indirect pcrel sdata4".
  // Size -1 marks uleb128, whose length depends on the value, so its size is not asked for.
  struct { int encoding; const char *name; int size; } cases[] = {
      {0x00, "absolute", 8},        {0x01, "uleb128", -1},
      {0x03, "udata4", 4},          {0x0b, "sdata4", 4},
      {0x10, "pcrel", 8},           {0x1b, "pcrel sdata4", 4},
      {0x9b, "indirect pcrel sdata4", 4}, {0x30, "datarel", 8},
      {0x50, "aligned absolute", 8}, {0xff, "omit", 0},
      {0x42, "funcrel udata2", 2},
  };
  for (auto &c : cases) {
    EXPECT_STREQ(eh_data_format_name(c.encoding), c.name) << c.encoding;
    if (c.size >= 0)
      EXPECT_EQ(size_of_encoded_value(c.encoding), c.size) << c.encoding;
  }
}

TEST_F(Dwarf2Asm, EncodedAddresses)
{
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "personality");
  dw2_asm_output_encoded_addr_rtx(0x1b, sym, nullptr);
  dw2_asm_output_encoded_addr_rtx(0x00, sym, nullptr);
  std::string text = output();
  EXPECT_NE(text.find("\t.long\t_personality-.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t.quad\t_personality\n"), std::string::npos) << text;
}

TEST_F(Dwarf2Asm, IndirectConstantsShareOneVariable)
{
  rtx a = dw2_force_const_mem(make_rtx_s(SYMBOL_REF, DImode, "shared_target"));
  rtx b = dw2_force_const_mem(make_rtx_s(SYMBOL_REF, DImode, "shared_target"));
  ASSERT_EQ(a->code, SYMBOL_REF);
  EXPECT_STREQ(symbol_name(a), symbol_name(b));
  EXPECT_EQ(std::string(symbol_name(a)).substr(0, 3), "*LC");
  dw2_write_indirect_constants();
  std::string text = output();
  // Both requests name the same target, so its address may be written just once.
  EXPECT_EQ(count_of(text, "_shared_target"), 1) << text;
  EXPECT_NE(text.find(std::string(symbol_name(a) + 1) + ":"), std::string::npos) << text;
}

}  // namespace
