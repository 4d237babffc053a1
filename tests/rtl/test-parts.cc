/* Tests of SUBREGs, low and high parts, and the words of multi-word
   operands, at the edges of their size rules. */
#include "tests/rtl/rtl-test-env.h"

namespace {

class Parts : public RtlTest {};

TEST_F(Parts, LowPartsOfIntegerConstants)
{
  // 511 is 0x1ff; its low 8 bits are 0xff, which sign-extend to -1. Likewise 2 to the power 32 has
  // 32 zero bits at the bottom and gives 0.
  EXPECT_EQ(gen_lowpart(QImode, cint(511)), constm1_rtx());
  EXPECT_EQ(gen_lowpart(SImode, cint(4294967296LL)), const0_rtx());
  rtx c = cint(100);
  EXPECT_EQ(gen_lowpart(SImode, c), c);
  EXPECT_EQ(gen_lowpart(DImode, c), c);
  // A VOIDmode CONST_DOUBLE holds an integer of two words, here 0x1234 low and 7 high. DImode
  // takes the low word; TImode needs both and gets the constant back.
  rtx wide = new_const_double(VOIDmode, 0x1234, 7);
  EXPECT_EQ(gen_lowpart(DImode, wide), cint(0x1234));
  EXPECT_EQ(gen_lowpart(TImode, wide), wide);
  // Bit 0 of 3 is set. BImode gives 1, not the -1 that sign extension of a single bit would give.
  EXPECT_EQ(gen_lowpart_common(BImode, cint(3)), const1_rtx());
}

TEST_F(Parts, WordCountDecidesForRegisters)
{
  // TImode takes two 8-byte words and the register has one, so the request is refused with null.
  // SImode to DImode stays within one word, so a SUBREG wider than its register is allowed.
  EXPECT_EQ(gen_lowpart_common(TImode, reg(DImode, 60)), nullptr);
  rtx r = reg(SImode, 60);
  rtx wider = gen_lowpart_common(DImode, r);
  ASSERT_NE(wider, nullptr);
  EXPECT_EQ(wider->code, SUBREG);
  EXPECT_EQ(subreg_inner(wider), r);
  rtx narrower = gen_lowpart(QImode, reg(DImode, 61));
  EXPECT_EQ(narrower->code, SUBREG);
  EXPECT_EQ(subreg_byte(narrower), 0);
  // Staying within one word is not enough for a float mode: SFmode needs 4 bytes and the HImode
  // register has 2.
  EXPECT_EQ(gen_lowpart_common(SFmode, reg(HImode, 62)), nullptr);
}

TEST_F(Parts, LowPartsOfExtensions)
{
  rtx r = reg(SImode, 60);
  rtx ext = make_rtx_e(ZERO_EXTEND, DImode, r);
  // The result depends on how the requested mode compares with the extended operand: the same mode
  // gives the operand itself, a narrower one a SUBREG, and one between operand and extension a
  // shorter extension of the same kind.
  EXPECT_EQ(gen_lowpart_common(SImode, ext), r);
  rtx hi = gen_lowpart_common(HImode, ext);
  ASSERT_NE(hi, nullptr);
  EXPECT_EQ(hi->code, SUBREG);
  rtx q = reg(QImode, 61);
  rtx sext = make_rtx_e(SIGN_EXTEND, DImode, q);
  rtx mid = gen_lowpart_common(SImode, sext);
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->code, SIGN_EXTEND);
  EXPECT_EQ(mid->mode, SImode);
  EXPECT_EQ(rtx_op(mid, 0), q);
}

TEST_F(Parts, FloatViewsOfIntegerBits)
{
  // 1065353216 is 0x3f800000, the single-precision pattern of 1.0. The value fields are compared
  // by content, since a new CONST_DOUBLE need not be the shared node in mode_constants.
  rtx one = gen_lowpart_common(SFmode, cint(1065353216));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->code, CONST_DOUBLE);
  EXPECT_EQ(one->mode, SFmode);
  EXPECT_EQ(memcmp(&one->fld[1], &mode_constants[1][SFmode]->fld[1], 24), 0);
  rtx two = gen_lowpart_common(DFmode, cint(0x4000000000000000LL));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(memcmp(&two->fld[1], &mode_constants[2][DFmode]->fld[1], 24), 0);
  /* And back: the bits of the DF constant 1.0. */
  EXPECT_EQ(gen_lowpart_common(DImode, mode_constants[1][DFmode]),
            cint(0x3ff0000000000000LL));
  EXPECT_EQ(gen_lowpart_common(SImode, mode_constants[1][SFmode]),
            cint(0x3f800000));
}

TEST_F(Parts, LowPartOfMemAndAnythingElse)
{
  rtx mem = make_mem_rtx(DImode, reg(DImode, 60));
  rtx low = gen_lowpart(QImode, mem);
  EXPECT_EQ(low->code, MEM);
  EXPECT_EQ(low->mode, QImode);
  EXPECT_TRUE(rtx_equal_p(mem_address(low), mem_address(mem)));
  // A PLUS is neither a register, a constant nor a MEM, and here gen_lowpart ends the process
  // instead of returning null.
  EXPECT_EXIT(gen_lowpart(SImode, make_rtx_ee(PLUS, DImode, reg(DImode, 1),
                                             reg(DImode, 2))),
              ::testing::ExitedWithCode(1), "gen_lowpart");
}

TEST_F(Parts, HighParts)
{
  rtx r = reg(DImode, 60);
  // The high half of an 8-byte register starts at byte 4, as low bytes come first. An expression
  // that is no SUBREG, such as r, counts as its own low part.
  rtx high = gen_highpart(SImode, r);
  EXPECT_EQ(high->code, SUBREG);
  EXPECT_EQ(subreg_byte(high), 4);
  EXPECT_FALSE(subreg_is_lowpart(high));
  EXPECT_TRUE(subreg_is_lowpart(r));
  rtx mem = make_mem_rtx(TImode, reg(DImode, 61));
  rtx word = gen_highpart(DImode, mem);
  ASSERT_EQ(word->code, MEM);
  rtx address = mem_address(word);
  ASSERT_EQ(address->code, PLUS);
  EXPECT_EQ(rtx_op(address, 1), cint(8));
  // Integer constants carry no mode, so the inner mode is passed along. The high word of -5 in
  // TImode is all sign bits, -1; 0x500000003 shifted right by 32 bits is 5.
  EXPECT_EQ(gen_highpart_mode(DImode, TImode, cint(-5)), constm1_rtx());
  EXPECT_EQ(gen_highpart_mode(SImode, DImode, cint(0x500000003LL)), cint(5));
  // 16 bytes less 4 gives offset 12. The reverse order asks for a part larger than the whole and
  // is fatal.
  EXPECT_EQ(subreg_highpart_offset(SImode, TImode), 12);
  EXPECT_EXIT(subreg_highpart_offset(TImode, SImode),
              ::testing::ExitedWithCode(1), "subreg_highpart_offset");
}

TEST_F(Parts, SubregOffsetsMustBeMultiplesOfTheModeSize)
{
  rtx r = reg(DImode, 60);
  // Byte 4 is a multiple of the 4 bytes of SImode, byte 2 is not. BLKmode has no size to test an
  // offset against, so it is refused even at 0.
  EXPECT_EQ(subreg_byte(gen_rtx_SUBREG(SImode, r, 4)), 4);
  EXPECT_EXIT(gen_rtx_SUBREG(SImode, r, 2), ::testing::ExitedWithCode(1),
              "gen_rtx_SUBREG, at emit-rtl.c:456");
  EXPECT_EXIT(gen_rtx_SUBREG(BLKmode, r, 0), ::testing::ExitedWithCode(1),
              "gen_rtx_SUBREG");
  // A DCmode value is two DFmode halves of 8 bytes, the real part at byte 0 and the imaginary part
  // at byte 8.
  rtx complex_reg = reg(DCmode, 62);
  EXPECT_TRUE(subreg_realpart_p(gen_rtx_SUBREG(DFmode, complex_reg, 0)));
  EXPECT_FALSE(subreg_realpart_p(gen_rtx_SUBREG(DFmode, complex_reg, 8)));
  EXPECT_EQ(subreg_byte(lowpart_subreg_rtx(QImode, r)), 0);
}

TEST_F(Parts, ImaginaryPartOfAHardRegisterIsRefused)
{
  EXPECT_EXIT(imag_part_rtx(SFmode, reg(SCmode, 0)),
              ::testing::ExitedWithCode(1),
              "can't access imaginary part of complex value in hard register");
  // Register 70 is a pseudo register, so a SUBREG at byte 4, just past the 4-byte real part, is
  // possible. For a CONCAT no SUBREG is needed and the operand itself is returned.
  rtx imag = imag_part_rtx(SFmode, reg(SCmode, 70));
  EXPECT_EQ(imag->code, SUBREG);
  EXPECT_EQ(subreg_byte(imag), 4);
  rtx pair = make_rtx_ee(CONCAT, DCmode, reg(DFmode, 71), reg(DFmode, 72));
  EXPECT_EQ(real_part_rtx(DFmode, pair), rtx_op(pair, 0));
  EXPECT_EQ(imag_part_rtx(DFmode, pair), rtx_op(pair, 1));
}

TEST_F(Parts, OperandWordsAtTheSizeEdges)
{
  rtx ti = reg(TImode, 60);
  // A 16-byte value has words 0 and 1, and a word past its end reads as zero. An operand smaller
  // than a word gives null instead.
  EXPECT_EQ(operand_subword(ti, 2, 0, TImode), const0_rtx());
  EXPECT_EQ(operand_subword(reg(SImode, 61), 0, 0, SImode), nullptr);
  // With VOIDmode the mode is taken from the operand, which works for a register. The constant at
  // the end of this test has no mode either, so the same call is fatal there.
  rtx word1 = operand_subword(ti, 1, 0, VOIDmode);
  ASSERT_EQ(word1->code, SUBREG);
  EXPECT_EQ(subreg_byte(word1), 8);
  EXPECT_EQ(word1->mode, DImode);
  // Word 1 of a small negative constant holds copies of its sign, so -3 gives -1 there and -3 in
  // word 0.
  EXPECT_EQ(operand_subword(cint(-3), 1, 0, TImode), constm1_rtx());
  EXPECT_EQ(operand_subword(cint(-3), 0, 0, TImode), cint(-3));
  rtx wide = new_const_double(VOIDmode, 11, 22);
  EXPECT_EQ(operand_subword(wide, 1, 0, TImode), cint(22));
  rtx mem = make_mem_rtx(TImode, reg(DImode, 62));
  rtx mem_word = operand_subword_force(mem, 1, TImode);
  ASSERT_EQ(mem_word->code, MEM);
  EXPECT_EQ(mem_word->mode, DImode);
  EXPECT_EQ(rtx_op(mem_address(mem_word), 1), cint(8));
  EXPECT_EXIT(operand_subword(cint(1), 0, 0, VOIDmode),
              ::testing::ExitedWithCode(1), "operand_subword");
}

TEST_F(Parts, ConstantWords)
{
  rtx df_one = mode_constants[1][DFmode];
  EXPECT_EQ(constant_subword(df_one, 0, DFmode), cint(0x3ff0000000000000LL));
  // A DFmode value fills exactly one 8-byte word, so word 1 does not exist and asking for it is
  // fatal.
  EXPECT_EXIT(constant_subword(df_one, 1, DFmode), ::testing::ExitedWithCode(1),
              "constant_subword");
  EXPECT_EQ(constant_subword(mode_constants[1][SFmode], 0, SFmode),
            cint(0x3f800000));
  rtx xf_one = mode_constants[1][XFmode];
  rtx low = constant_subword(xf_one, 0, XFmode);
  ASSERT_NE(low, nullptr);
  // The low word of extended-precision 1.0 is the significand with its explicit leading bit, read
  // as unsigned because that bit is also the sign of the integer. Word 1 holds the biased
  // exponent, 16383 or 0x3fff.
  EXPECT_EQ((uint64_t) const_int_value(low), 0x8000000000000000ULL);
  EXPECT_EQ(constant_subword(xf_one, 1, XFmode), cint(0x3fff));
  // Zero gives zero even for word 3 of a mode that fits in one word. A register is not a constant
  // and gives null.
  EXPECT_EQ(constant_subword(const0_rtx(), 3, SFmode), const0_rtx());
  EXPECT_EQ(constant_subword(reg(DImode, 60), 0, TImode), nullptr);
}

}

namespace {

class HardSubregs : public RtlTest {};

TEST_F(HardSubregs, NumberOfTheRegisterSeen)
{
  // A hard register holds 8 bytes here: byte 8 of a value starting in register 0 lies in register
  // 1, while byte 4 is still inside register 3. A pseudo register such as 60 has no hard number
  // and is fatal.
  EXPECT_EQ(subreg_hard_regno(gen_rtx_SUBREG(DImode, reg(TImode, 0), 8), 0), 1);
  EXPECT_EQ(subreg_hard_regno(gen_rtx_SUBREG(SImode, reg(DImode, 3), 4), 0), 3);
  EXPECT_EXIT(subreg_hard_regno(gen_rtx_SUBREG(SImode, reg(DImode, 60), 0), 0),
              ::testing::ExitedWithCode(1), "subreg_hard_regno");
}

}

namespace {

class SubregSimplifier : public RtlTest {};

TEST_F(SubregSimplifier, Constants)
{
  EXPECT_EQ(simplify_subreg(QImode, cint(0x1234), HImode, 1), cint(0x12));
  // The second argument is the high word, bytes 8 to 15. Bytes 14 and 15 are its top 16 bits,
  // 0x8000, and the result must be sign-extended to -32768, hence the cast in the expected value.
  rtx ti = new_const_double(VOIDmode, 0, (int64_t) 0x8000123400000000ULL);
  EXPECT_EQ(simplify_subreg(HImode, ti, TImode, 14), cint((int16_t) 0x8000));
  EXPECT_EQ(simplify_subreg(DImode, cint(-2), TImode, 8), constm1_rtx());
  EXPECT_EQ(simplify_gen_subreg(CCmode, cint(3), SImode, 0), nullptr);
}

TEST_F(SubregSimplifier, SubregsRegistersAndMems)
{
  rtx p = reg(TImode, 60);
  rtx inner = gen_rtx_SUBREG(DImode, p, 8);
  // Nested SUBREGs collapse into one on the innermost register, with the byte offsets added: 8 + 4
  // = 12.
  rtx combined = simplify_subreg(SImode, inner, DImode, 4);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->code, SUBREG);
  EXPECT_EQ(subreg_inner(combined), p);
  EXPECT_EQ(subreg_byte(combined), 12);
  rtx q = simplify_subreg(QImode, reg(DImode, 0), DImode, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->code, REG);
  EXPECT_EQ(q->mode, QImode);
  // Hard register 0 could be renamed to a QImode REG, but the stack pointer may not be.
  // simplify_subreg then returns null, and simplify_gen_subreg builds an explicit SUBREG instead.
  EXPECT_EQ(simplify_subreg(QImode, stack_pointer_rtx(), DImode, 0), nullptr);
  rtx sp_part = simplify_gen_subreg(QImode, stack_pointer_rtx(), DImode, 0);
  ASSERT_NE(sp_part, nullptr);
  EXPECT_EQ(sp_part->code, SUBREG);
  rtx mem = make_mem_rtx(DImode, reg(DImode, 61));
  rtx high = simplify_subreg(SImode, mem, DImode, 4);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->code, MEM);
  EXPECT_EQ(rtx_op(mem_address(high), 1), cint(4));
  /* The SI view of the high half of an SI register has no SUBREG form. */
  rtx half = gen_rtx_SUBREG(HImode, reg(SImode, 62), 2);
  EXPECT_EQ(simplify_gen_subreg(SImode, half, HImode, 0), nullptr);
}

TEST_F(SubregSimplifier, Checks)
{
  // The position in each expected message tells which check fired: a misaligned offset, a stated
  // inner mode that contradicts the operand, or a BLKmode result. Matching the function name alone
  // would not separate the first from the last.
  EXPECT_EXIT(simplify_subreg(SImode, reg(DImode, 60), DImode, 2),
              ::testing::ExitedWithCode(1), "simplify_subreg, at simplify-rtx:2455");
  EXPECT_EXIT(simplify_gen_subreg(SImode, reg(SImode, 60), DImode, 0),
              ::testing::ExitedWithCode(1), "simplify_gen_subreg, at simplify-rtx:2732");
  EXPECT_EXIT(simplify_subreg(BLKmode, reg(DImode, 60), DImode, 0),
              ::testing::ExitedWithCode(1), "simplify_subreg, at simplify-rtx:2447");
}

}
