/* Tests of memory attributes and of the MEMs derived from other MEMs. */
#include "tests/rtl/rtl-test-env.h"

namespace {

class MemAttrs : public RtlTest {};

TEST_F(MemAttrs, InterningAndDefaults)
{
  // A record equal to the defaults of the mode is represented by a null pointer. For SImode these
  // are a size of 4 bytes and an alignment of 8 bits, and the next call shows that a null size
  // also counts as default.
  EXPECT_EQ(intern_mem_attributes(0, nullptr, nullptr, cint(4), 8, SImode),
            nullptr);
  EXPECT_EQ(intern_mem_attributes(0, nullptr, nullptr, nullptr, 8, SImode),
            nullptr);
  // BLKmode implies no size, so the same 4 bytes are real information here and need a record.
  mem_attributes *blk =
      intern_mem_attributes(0, nullptr, nullptr, cint(4), 8, BLKmode);
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(blk->size, cint(4));
  mem_attributes *a32 =
      intern_mem_attributes(0, nullptr, nullptr, cint(4), 32, SImode);
  ASSERT_NE(a32, nullptr);
  // Equal values must give the identical record, because other code compares attributes by
  // pointer, as the tests below do.
  EXPECT_EQ(intern_mem_attributes(0, nullptr, nullptr, cint(4), 32, SImode),
            a32);
  EXPECT_NE(intern_mem_attributes(0, nullptr, nullptr, cint(8), 32, SImode),
            a32);
  // No attribute has been assigned, so the accessors answer with defaults: the size comes from
  // SImode, the alignment is 8 bits, and for BLKmode the size is unknown, hence null.
  rtx mem = make_mem_rtx(SImode, reg(DImode, 60));
  EXPECT_EQ(mem_alias_set(mem), 0);
  EXPECT_EQ(mem_size(mem), cint(4));
  EXPECT_EQ(mem_align(mem), 8u);
  EXPECT_EQ(mem_size(make_mem_rtx(BLKmode, reg(DImode, 60))), nullptr);
}

TEST_F(MemAttrs, AssigningOneFieldKeepsTheOthers)
{
  rtx mem = make_mem_rtx(DImode, reg(DImode, 60));
  assign_mem_alias_set(mem, 5);
  assign_mem_align(mem, 64);
  assign_mem_offset(mem, cint(16));
  EXPECT_EQ(mem_alias_set(mem), 5);
  EXPECT_EQ(mem_align(mem), 64u);
  EXPECT_EQ(mem_offset(mem), cint(16));
  EXPECT_EQ(mem_size(mem), cint(8));
  // Changing the alias set from 5 to 0 and back to 5 goes through another record, yet ends at the
  // first one, since interning finds the equal values again.
  mem_attributes *before = mem_attrs(mem);
  assign_mem_alias_set(mem, 0);
  assign_mem_alias_set(mem, 5);
  EXPECT_EQ(mem_attrs(mem), before);
}

TEST_F(MemAttrs, OffsetLowersAlignmentOnlyWhenSmaller)
{
  rtx mem = make_mem_rtx(SImode, reg(DImode, 60));
  assign_mem_offset(mem, const0_rtx());
  // An offset of 4 bytes can promise at most 32 bits of alignment. The MEM has just 8, which is
  // the smaller value and stays.
  rtx at4 = mem_at_offset(mem, SImode, 4, 0, 1);
  EXPECT_EQ(mem_offset(at4), cint(4));
  EXPECT_EQ(mem_align(at4), 8u);
  rtx address = mem_address(at4);
  ASSERT_EQ(address->code, PLUS);
  EXPECT_EQ(rtx_op(address, 1), cint(4));

  rtx dmem = make_mem_rtx(DImode, reg(DImode, 61));
  assign_mem_align(dmem, 64);
  // VOIDmode keeps the mode of dmem. Two bytes promise 16 bits, less than the 64 assigned, so the
  // alignment drops to 16. The offset of dmem was unknown, and adding 2 to it leaves it unknown.
  rtx at2 = mem_at_offset(dmem, VOIDmode, 2, 0, 1);
  EXPECT_EQ(mem_align(at2), 16u);
  EXPECT_EQ(at2->mode, DImode);
  EXPECT_EQ(mem_offset(at2), nullptr);
}

TEST_F(MemAttrs, OffsetIntoALoSumStaysInside)
{
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "x");
  rtx mem = make_mem_rtx(DImode, make_rtx_ee(LO_SUM, DImode, reg(DImode, 60), sym));
  // The 4 is added to the symbol inside the LO_SUM, wrapped in a CONST, so the address keeps its
  // LO_SUM form instead of becoming a PLUS around it.
  rtx word = mem_at_offset(mem, DImode, 4, 0, 1);
  EXPECT_EQ(printed(mem_address(word)),
            "(lo_sum:DI (reg:DI 60)\n"
            "    (const:DI (plus:DI (symbol_ref:DI (\"x\"))\n"
            "            (const_int 4 [0x4]))))");
}

TEST_F(MemAttrs, BlkSizeShrinksByTheOffset)
{
  rtx mem = make_mem_rtx(BLKmode, reg(DImode, 60));
  assign_mem_size(mem, cint(24));
  // Of 24 bytes, the first 8 are skipped, so 16 remain. With no known size, as in the second case,
  // there is nothing to subtract from and the result stays null.
  rtx rest = mem_at_offset(mem, BLKmode, 8, 0, 1);
  EXPECT_EQ(mem_size(rest), cint(16));
  rtx unknown = mem_at_offset(make_mem_rtx(BLKmode, reg(DImode, 61)), BLKmode,
                              8, 0, 1);
  EXPECT_EQ(mem_size(unknown), nullptr);
}

TEST_F(MemAttrs, ChangeAddressKeepsFlagsAndAttributes)
{
  rtx mem = make_mem_rtx(SImode, reg(DImode, 60));
  mem->volatil = mem->in_struct = mem->jump_flag = 1;
  assign_mem_alias_set(mem, 9);
  // VOIDmode and a null address both mean "as before". When neither mode nor address changes, the
  // argument itself comes back and no new MEM is made.
  EXPECT_EQ(change_address_1(mem, VOIDmode, nullptr, 0), mem);
  EXPECT_EQ(change_address_1(mem, SImode, reg(DImode, 60), 0), mem);
  rtx moved = change_address_1(mem, HImode, reg(DImode, 61), 0);
  EXPECT_NE(moved, mem);
  EXPECT_TRUE(moved->volatil && moved->in_struct && moved->jump_flag);
  EXPECT_FALSE(moved->unchanging);
  // The attribute record is handed on unchanged, even though the mode went from SImode to HImode.
  EXPECT_EQ(mem_attrs(moved), mem_attrs(mem));
  EXPECT_EXIT(change_address_1(reg(DImode, 1), VOIDmode, nullptr, 0),
              ::testing::ExitedWithCode(1), "change_address_1");
}

TEST_F(MemAttrs, NewAddressKeepsOnlyTheAliasSet)
{
  rtx mem = make_mem_rtx(SImode, reg(DImode, 60));
  assign_mem_alias_set(mem, 9);
  assign_mem_offset(mem, cint(12));
  // Offset 12 described the old address and is dropped. Alignment and size are taken from the new
  // DImode: 64 bits and 8 bytes.
  rtx copy = mem_with_new_address(mem, DImode, reg(DImode, 61));
  EXPECT_EQ(mem_alias_set(copy), 9);
  EXPECT_EQ(mem_offset(copy), nullptr);
  EXPECT_EQ(mem_align(copy), 64u);
  EXPECT_EQ(mem_size(copy), cint(8));
  /* The same address and mode: the argument itself is rewritten. */
  rtx same = mem_with_new_address(mem, SImode, mem_address(mem));
  EXPECT_EQ(same, mem);
  // The offset assigned above is gone from mem itself, so everyone holding this MEM sees the
  // change.
  EXPECT_EQ(mem_offset(mem), nullptr);
  EXPECT_EQ(mem_align(mem), 32u);
}

TEST_F(MemAttrs, EquivalentAddressAndPreMovedAddress)
{
  rtx mem = make_mem_rtx(SImode, reg(DImode, 60));
  assign_mem_align(mem, 32);
  // An equivalent address names the same memory, so all attributes stay valid and the very same
  // record is shared.
  rtx other = mem_with_equiv_address(mem, reg(DImode, 62));
  EXPECT_EQ(mem_attrs(other), mem_attrs(mem));
  EXPECT_EQ(reg_number(mem_address(other)), 62);
  rtx unchecked = mem_with_equiv_address_unchecked(mem, reg(DImode, 63));
  EXPECT_EQ(reg_number(mem_address(unchecked)), 63);
  rtx inc = make_rtx_e(POST_INC, DImode, reg(DImode, 64));
  // The address passed in already includes the move, so it is used as it stands, with no PLUS
  // added. The 2 affects the attributes: two bytes promise 16 bits, less than the 32 of mem.
  rtx moved = mem_at_offset_with_address(mem, QImode, inc, 2, 0);
  EXPECT_TRUE(rtx_equal_p(mem_address(moved), inc));
  EXPECT_EQ(moved->mode, QImode);
  EXPECT_EQ(mem_align(moved), 16u);
}

TEST_F(MemAttrs, CopyAtAddressIsNewEvenForAnEqualAddress)
{
  rtx mem = make_mem_rtx(SImode, make_rtx_ee(PLUS, DImode, reg(DImode, 60), cint(8)));
  assign_mem_align(mem, 32);
  mem->volatil = 1;
  mem->in_struct = 1;
  rtx equal = make_rtx_ee(PLUS, DImode, reg(DImode, 60), cint(8));
  // The address is equal in structure to the one mem has, so this function returns mem.
  // mem_copy_at_address below must not take that shortcut: a caller can alter its result without
  // touching mem.
  EXPECT_EQ(mem_with_equiv_address_unchecked(mem, equal), mem);
  rtx copy = mem_copy_at_address(mem, HImode, equal);
  EXPECT_NE(copy, mem);
  EXPECT_EQ(mem_address(copy), equal);
  EXPECT_EQ(copy->mode, HImode);
  EXPECT_EQ(copy->volatil, 1);
  EXPECT_EQ(copy->in_struct, 1);
  EXPECT_EQ(mem_attrs(copy), mem_attrs(mem));
}
}
