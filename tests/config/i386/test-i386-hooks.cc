/* Tests of the target hook record's directives and of the section
   writers it points at. */
#include "config/i386/i386.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"

#include <string>

namespace {

// Calls the entries of i386_target_hooks directly and compares the assembler text they write. The
// fixture points assembler_stream at a memory stream, resets the section and file state so that
// output does not depend on earlier tests, and output() returns what has been written so far.
class I386Hooks : public RtlTest {
protected:
  memory_stream out;
  void SetUp() override
  {
    tree_test_start();
    RtlTest::SetUp();
    assembler_stream = memory_stream_open(out);
    reset_current_section();
    i386_pe_reset_file_state();
  }
  void TearDown() override
  {
    // The stream is closed before the global pointer to it is cleared.
    memory_stream_close(out);
    assembler_stream = nullptr;
    RtlTest::TearDown();
  }
  std::string output() { return memory_stream_text(out); }
};

TEST_F(I386Hooks, IntegerDirectivesBySize)
{
  const target_hooks &h = i386_target_hooks;
  rtx five = make_shared_const_int(5);
  EXPECT_TRUE(h.write_integer(five, 1, 1));
  EXPECT_TRUE(h.write_integer(five, 8, 0));
  // A size without a directive returns false and writes nothing, which the exact output at the end
  // confirms.
  EXPECT_FALSE(h.write_integer(five, 16, 1));   /* no 16-byte directive */
  EXPECT_FALSE(h.write_integer(five, 3, 1));
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "f");
  rtx diff = make_rtx_e(CONST, DImode, make_rtx_ee(MINUS, DImode, sym,
                                                  make_shared_const_int(3)));
  EXPECT_TRUE(h.write_integer(diff, 4, 1));
  EXPECT_EQ(output(), "\t.byte\t5\n\t.quad\t5\n\t.long\t_f-3\n");
}

TEST_F(I386Hooks, ConstructorSectionsByPriority)
{
  rtx f = make_rtx_s(SYMBOL_REF, DImode, "init");
  // Priority 65535 goes to the plain .ctors section. Others get the suffix 65535 - priority, so
  // 100 becomes .ctors.65435.
  i386_target_hooks.record_constructor(f, 65535);
  i386_target_hooks.record_constructor(f, 100);
  i386_target_hooks.select_exception_section();
  EXPECT_EQ(output(), "\t.section\t.ctors,\"w\"\n\t.align 8\n\t.quad\t_init\n"
                      "\t.section\t.ctors.65435,\"w\"\n\t.align 8\n\t.quad\t_init\n"
                      "\t.section\t.zorb_except_table,\"w\"\n");
}

TEST_F(I386Hooks, RecordShape)
{
  const target_hooks &h = i386_target_hooks;
  EXPECT_STREQ(h.expr_group_open, "");
  EXPECT_EQ(h.aligned_int128_directive, nullptr);
  EXPECT_EQ(h.sched_priority_tweak, nullptr);
  // Compares addresses: the hook must point at the shared attribute table itself.
  EXPECT_EQ(h.attribute_specs, target_attribute_table);
  EXPECT_EQ(h.named_sections_supported, 1);
  EXPECT_EQ(h.ctor_dtor_sections_supported, 1);
  EXPECT_FALSE(h.jumps_frozen_p());
}

}  // namespace
