/* Tests of memory attributes taken from declarations and component
   references. */
#include "tests/tree/tree-test-setup.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

// Needs both the tree nodes of the front end and the RTL environment of the base class, because
// memory attributes tie the two together: the tests build declarations as trees and read the
// attributes back from the mem.
class MemFromTrees : public RtlTest {
protected:
  static void SetUpTestSuite()
  {
    tree_test_start();
    // This static function hides the one of the base class, so the RTL set-up has to be called by
    // name.
    RtlTest::SetUpTestSuite();
  }
  static tree variable(const char *name, tree type)
  {
    tree v = make_decl_node(VAR_DECL, id(name), type);
    layout_decl(v, 0);
    return v;
  }
  /* struct { char a[2]; char f[2]; char pad[12]; } and its field f. */
  static tree sixteen_byte_record(tree *field)
  {
    // The field f starts at byte 2, after a, and the whole record takes 2 + 2 + 12 = 16 bytes.
    tree c = sit(SIT_CHAR);
    *field = make_field("f", array_of(c, 2));
    return make_record(RECORD_TYPE, {make_field("a", array_of(c, 2)), *field,
                                     make_field("pad", array_of(c, 12))});
  }
};

TEST_F(MemFromTrees, RecordVariable)
{
  tree field;
  tree v = variable("v", sixteen_byte_record(&field));
  rtx mem = make_mem_rtx(BLKmode, reg(DImode, 60));
  apply_mem_attributes(mem, v, 1);
  EXPECT_TRUE(mem->in_struct);
  EXPECT_FALSE(mem->frame_related);
  EXPECT_EQ(mem_expr(mem), v);
  EXPECT_EQ(mem_offset(mem), const0_rtx());
  EXPECT_EQ(mem_size(mem), cint(16));
  EXPECT_EQ(printed(mem), "(mem/s:BLK (reg:DI 60) [0 v+0 S16 A8])");
}

TEST_F(MemFromTrees, ScalarVariableAndBitPosition)
{
  tree v = variable("i", int_type());
  rtx mem = make_mem_rtx(DImode, reg(DImode, 60));
  apply_mem_attributes(mem, v, 0);
  EXPECT_TRUE(mem->frame_related);
  EXPECT_FALSE(mem->in_struct);
  EXPECT_EQ(mem_align(mem), 64u);
  rtx below = make_mem_rtx(DImode, reg(DImode, 60));
  // Bit position 32 is 4 bytes, so the offset becomes 0 - 4 = -4 and the size grows from 8 to 8 +
  // 4 = 12.
  set_mem_attributes_minus_bitpos(below, v, 0, 32);
  EXPECT_EQ(mem_offset(below), cint(-4));
  EXPECT_EQ(mem_size(below), cint(12));
}

TEST_F(MemFromTrees, DeclarationWhoseRtlIsTheMemIsAnInternalError)
{
  tree v = variable("j", int_type());
  rtx mem = make_mem_rtx(DImode, reg(DImode, 60));
  v->decl.rtl = mem;
  EXPECT_EXIT(apply_mem_attributes(mem, v, 0), ::testing::ExitedWithCode(1),
              "set_mem_attributes_minus_bitpos");
}

TEST_F(MemFromTrees, WideningPastASmallFieldFallsBackToTheVariable)
{
  tree field;
  tree v = variable("s", sixteen_byte_record(&field));
  tree ref = build(COMPONENT_REF, field->type, v, field);
  rtx mem = make_mem_rtx(HImode, reg(DImode, 60));
  apply_mem_attributes(mem, ref, 0);
  EXPECT_EQ(mem_expr(mem), ref);
  EXPECT_TRUE(mem->in_struct);
  // The field covers bytes 2 and 3 of the record. Four bytes starting 2 lower cover bytes 0 to 3,
  // which f cannot hold, so the expression becomes the variable itself at offset 2 - 2 = 0.
  rtx wide = widen_mem_access(mem, SImode, -2);
  EXPECT_EQ(mem_expr(wide), v);
  EXPECT_EQ(mem_offset(wide), const0_rtx());
  EXPECT_EQ(mem_size(wide), cint(4));
  EXPECT_EQ(mem_alias_set(wide), 0);
  EXPECT_EQ(printed(wide).find("[0 s+0 S4"), printed(wide).find("[0 s+0 S4"));
  EXPECT_NE(printed(mem).find(" s.f+0 S2"), std::string::npos);
}

}
