/* Tests of bit-field insertion and extraction: masks and shifted
   constants, the stores of all-ones and zero, fields across words, whole
   registers, byte fields in memory and the volatile-ok flag. */
#include "tests/expand/move-test-env.h"

namespace {

class Bitfields : public MoveTest {};

// Needles such as "(const_int 63 " end in a blank so that they do not match a longer number like
// 639.
bool mentions(const std::string &text, const char *needle)
{
  return text.find(needle) != std::string::npos;
}

// The arguments after the mode are the first bit, the width and whether to complement: 4 and 8
// give bits 4 to 11, which is 0xff0. Equal CONST_INTs are one shared rtx, so comparing pointers is
// enough.
TEST_F(Bitfields, MaskConstants)
{
  EXPECT_EQ(bit_mask_constant(DImode, 4, 8, 0), cint(0xff0));
  EXPECT_EQ(bit_mask_constant(DImode, 4, 8, 1), cint(~(int64_t) 0xff0));
  EXPECT_EQ(bit_mask_constant(DImode, 0, 64, 0), cint(-1));
  /* Complemented in two words: the high word all ones, so the constant
     is the sign-extended single word. */
  EXPECT_EQ(bit_mask_constant(TImode, 4, 8, 1), cint(~(int64_t) 0xff0));
  // Ten bits from bit 60 cross the word boundary: four fill the top of the low word, and the other
  // six are 0x3f in the high word.
  rtx across = bit_mask_constant(TImode, 60, 10, 0);
  ASSERT_EQ(across->code, CONST_DOUBLE);
  EXPECT_EQ((uint64_t) const_double_word(across, 0), (uint64_t) 0xf << 60);
  EXPECT_EQ(const_double_word(across, 1), 0x3f);
}

// The value is cut to the field's width before the shift: 0x1f5 in four bits is 5, and 5 << 8 is
// 0x500. At bit 62, the two set bits of 5 land on bit 62 of the low word and bit 0 of the high
// word.
TEST_F(Bitfields, ShiftedConstants)
{
  EXPECT_EQ(shifted_field_constant(DImode, cint(0x1f5), 8, 4), cint(0x500));
  rtx across = shifted_field_constant(TImode, cint(5), 62, 4);
  ASSERT_EQ(across->code, CONST_DOUBLE);
  EXPECT_EQ((uint64_t) const_double_word(across, 0), (uint64_t) 1 << 62);
  EXPECT_EQ(const_double_word(across, 1), 1);
}

TEST_F(Bitfields, ExtractionModes)
{
  EXPECT_EQ(mode_for_extraction(0, -1), VOIDmode);
  EXPECT_EQ(mode_for_extraction(0, 3), SImode);
  EXPECT_EQ(mode_for_extraction(2, 0), SImode);
}

// Or-ing ones gives the right field whatever was there before, so no clearing is needed; storing
// zero is the clearing alone. The field is bits 12 to 15, mask 0xf000.
TEST_F(Bitfields, AllOnesStoreIsOnlyAnIorAndZeroOnlyAnAnd)
{
  rtx r = gen_reg_rtx(DImode);
  store_bit_field(r, 4, 12, DImode, cint(15), -1);
  std::string ones = chain_text();
  EXPECT_TRUE(mentions(ones, "(ior:")) << ones;
  EXPECT_FALSE(mentions(ones, "(and:")) << ones;
  // chain_text prints the whole chain, so a fresh one is started to keep the first store's IOR out
  // of the second check. The register is made anew for the new chain.
  free_emission_state();
  init_function_emission_state();
  r = gen_reg_rtx(DImode);
  store_bit_field(r, 4, 12, DImode, cint(0), -1);
  std::string zero = chain_text();
  EXPECT_TRUE(mentions(zero, "(and:")) << zero;
  EXPECT_FALSE(mentions(zero, "(ior:")) << zero;
  EXPECT_TRUE(mentions(zero, "(const_int -61441 ")) << zero;   /* ~0xf000 */
}

// The mask 63 covers the six bits of the field and keeps higher bits of the value from spilling
// into the neighbours at bit 26 and above.
TEST_F(Bitfields, VariableStoreMasksShiftsClearsAndOrs)
{
  rtx r = gen_reg_rtx(DImode), v = gen_reg_rtx(DImode);
  store_bit_field(r, 6, 20, DImode, v, -1);
  std::string text = chain_text();
  EXPECT_TRUE(mentions(text, "(const_int 63 ")) << text;       /* the value's mask */
  EXPECT_TRUE(mentions(text, "(ashift:DI")) << text;
  EXPECT_TRUE(mentions(text, "(const_int 20 ")) << text;
  EXPECT_TRUE(mentions(text, "(ior:DI")) << text;
}

TEST_F(Bitfields, ByteAtBitZeroOfMemoryIsOneMove)
{
  rtx mem = make_mem_rtx(QImode, gen_reg_rtx(DImode));
  rtx v = gen_reg_rtx(QImode);
  store_bit_field(mem, 8, 0, QImode, v, -1);
  // The field covers the whole byte, so nothing has to be read back or merged.
  EXPECT_EQ(insn_count(), 1);
  // Compared as text, because the expected SET is a new rtx and not the emitted one.
  EXPECT_EQ(printed(insn_pattern(current_last_insn())),
            printed(make_rtx_ee(SET, VOIDmode, mem, v)));
}

TEST_F(Bitfields, WholeRegisterExtractionIsTheRegister)
{
  rtx r = gen_reg_rtx(DImode);
  EXPECT_EQ(extract_bit_field(r, 64, 0, 1, nullptr, DImode, DImode, -1), r);
  EXPECT_EQ(insn_count(), 0);
}

// Bits 60 to 63 come from the low word by a right shift of 60. The remaining six bits come from
// the high word, are shifted left by 4 and are or-ed in. The store reaches the high word as a
// SUBREG at byte 8.
TEST_F(Bitfields, FieldAcrossTwoWordsOfARegisterTakesTwoPieces)
{
  rtx pair = gen_reg_rtx(TImode);
  extract_bit_field(pair, 10, 60, 1, nullptr, DImode, DImode, -1);
  std::string text = chain_text();
  EXPECT_TRUE(mentions(text, "(lshiftrt:DI")) << text;
  EXPECT_TRUE(mentions(text, "(const_int 60 ")) << text;
  EXPECT_TRUE(mentions(text, "(ashift:DI")) << text;          /* second piece << 4 */
  EXPECT_TRUE(mentions(text, "(ior:DI")) << text;
  free_emission_state();
  init_function_emission_state();
  pair = gen_reg_rtx(TImode);
  store_bit_field(pair, 10, 60, DImode, gen_reg_rtx(DImode), -1);
  std::string store = chain_text();
  EXPECT_TRUE(mentions(store, "(subreg:DI (reg:TI")) << store;
  EXPECT_TRUE(mentions(store, " 8)")) << store;               /* the high word */
}

// The field ends at the top of the byte, so one right shift isolates it. For 0xa5, the unsigned
// shift gives 0x0a without a mask, and the signed one gives -6 without a left shift first.
TEST_F(Bitfields, HighNibbleOfAByteInMemory)
{
  rtx mem = make_mem_rtx(QImode, gen_reg_rtx(DImode));
  extract_bit_field(mem, 4, 4, 1, nullptr, QImode, QImode, -1);
  std::string text = chain_text();
  EXPECT_TRUE(mentions(text, "(lshiftrt:QI")) << text;
  EXPECT_FALSE(mentions(text, "(and:")) << text;
  free_emission_state();
  init_function_emission_state();
  mem = make_mem_rtx(QImode, gen_reg_rtx(DImode));
  extract_bit_field(mem, 4, 4, 0, nullptr, QImode, QImode, -1);
  text = chain_text();
  EXPECT_TRUE(mentions(text, "(ashiftrt:QI")) << text;
  EXPECT_FALSE(mentions(text, "(ashift:QI")) << text;
}

TEST_F(Bitfields, VolatileOkFlagIsRestored)
{
  int saved = volatile_mem_ok;
  // Set to 0 so that a call which left the flag raised would show. The flag is global, so the old
  // value is put back at the end; the checks are EXPECTs, which do not return early and skip that.
  volatile_mem_ok = 0;
  rtx mem = make_mem_rtx(SImode, gen_reg_rtx(DImode));
  store_bit_field(mem, 8, 8, SImode, gen_reg_rtx(SImode), -1);
  EXPECT_EQ(volatile_mem_ok, 0);
  extract_bit_field(mem, 8, 8, 1, nullptr, SImode, SImode, -1);
  EXPECT_EQ(volatile_mem_ok, 0);
  volatile_mem_ok = saved;
}

// 70 bits are one full 64-bit word and six more bits, whose mask is 63.
TEST_F(Bitfields, WideFieldIsStoredWordByWord)
{
  rtx mem = make_mem_rtx(TImode, gen_reg_rtx(DImode));
  rtx v = gen_reg_rtx(TImode);
  store_bit_field(mem, 70, 0, TImode, v, -1);
  std::string text = chain_text();
  size_t whole = text.find("(mem:DI"), part = text.find("(const_int 63 ");
  ASSERT_NE(whole, std::string::npos) << text;                /* the low 64 bits */
  ASSERT_NE(part, std::string::npos) << text;                 /* then the 6-bit mask */
  EXPECT_LT(whole, part) << text;
}

}  // namespace
