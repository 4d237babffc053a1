/* Tests of the target's constant tests and floating comparison codes. */
#include "config/i386/i386.h"
#include "generated/insn-unspecs.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"

#include "tests/rtl/rtl-test-env.h"

namespace {

// Checks which constants the target can use directly: as 32-bit immediates under each code model,
// as x87 or SSE loads, as PIC displacements, and in which register class reload should put them.
// Small helpers build the numbers, symbols, labels and offsets given to the predicates. The
// fixture starts each test in the small code model. The I386FlagsModes tests, on how floating
// comparison codes split into jumps, have no fixture and set the globals they need themselves.
class I386Constants : public RtlTest {
protected:
  void SetUp() override
  {
    RtlTest::SetUp();
    active_code_model = CM_SMALL;
  }

  static rtx num(int64_t v) { return make_shared_const_int(v); }
  static rtx sym() { return make_rtx_s(SYMBOL_REF, DImode, "x"); }
  static rtx label() { return make_rtx_u00(LABEL_REF, DImode, nullptr); }
  static rtx offset(rtx base, int64_t n)
  {
    // A symbol or label plus a number is a constant only when the sum is wrapped in CONST.
    return make_rtx_e(CONST, DImode, make_rtx_ee(PLUS, DImode, base, num(n)));
  }
};

TEST_F(I386Constants, SignExtendedImmediates)
{
  // These are the edges of a signed 32-bit field. 0x80000000 has bit 31 set and would be
  // sign-extended to a negative number.
  EXPECT_EQ(fits_simm32_p(num(0x7fffffff)), 1);
  EXPECT_EQ(fits_simm32_p(num(-0x80000000LL)), 1);
  EXPECT_EQ(fits_simm32_p(num(0x80000000LL)), 0);
  // In the small model an offset from a symbol must stay below 0x40000000.
  EXPECT_EQ(fits_simm32_p(offset(sym(), 0x3fffffff)), 1);
  EXPECT_EQ(fits_simm32_p(offset(sym(), 0x40000000)), 0);
  EXPECT_EQ(fits_simm32_p(offset(label(), -5)), 1);
  // Kernel-model symbols lie in the top 2 GB of the address space, so a positive offset is
  // accepted and a negative one is not.
  active_code_model = CM_KERNEL;
  EXPECT_EQ(fits_simm32_p(offset(sym(), 5)), 1);
  EXPECT_EQ(fits_simm32_p(offset(sym(), -5)), 0);
  EXPECT_EQ(fits_simm32_p(sym()), 1);
  // The medium model lets data lie anywhere but keeps code low, so a label fits and a symbol does
  // not. In the large model neither fits.
  active_code_model = CM_MEDIUM;
  EXPECT_EQ(fits_simm32_p(sym()), 0);
  EXPECT_EQ(fits_simm32_p(label()), 1);
  active_code_model = CM_LARGE;
  EXPECT_EQ(fits_simm32_p(sym()), 0);
  EXPECT_EQ(fits_simm32_p(label()), 0);
  EXPECT_EQ(fits_simm32_p(offset(label(), 1)), 0);
}

TEST_F(I386Constants, ZeroExtendedImmediates)
{
  // Zero extension clears the upper half, so 0xffffffff fits and -1 would lose its upper bits.
  EXPECT_EQ(fits_zimm32_p(num(0xffffffffLL)), 1);
  EXPECT_EQ(fits_zimm32_p(num(-1)), 0);
  // The lower limit for a label offset is exclusive: -65535 passes, -65536 does not.
  EXPECT_EQ(fits_zimm32_p(offset(label(), -65535)), 1);
  EXPECT_EQ(fits_zimm32_p(offset(label(), -65536)), 0);
  EXPECT_EQ(fits_zimm32_p(offset(sym(), 4)), 0);
  active_code_model = CM_MEDIUM;
  EXPECT_EQ(fits_zimm32_p(sym()), 0);
  EXPECT_EQ(fits_zimm32_p(label()), 1);
}

TEST_F(I386Constants, FloatingConstants)
{
  // The result is -1 for something that is no floating constant, 0 for one without a load
  // instruction, 1 for zero and 2 for one.
  EXPECT_EQ(x87_constant_kind(num(1)), -1);
  EXPECT_EQ(x87_constant_kind(mode_constants[1][DFmode]), 2);
  EXPECT_EQ(x87_constant_kind(mode_constants[0][SFmode]), 1);
  // The copy has the same value words as the shared 1.0 but gives 0, because the constant is
  // recognised by its node and not by its value.
  rtx copy = new_const_double(DFmode, const_double_word(mode_constants[1][DFmode], 1),
                              const_double_word(mode_constants[1][DFmode], 2));
  EXPECT_EQ(x87_constant_kind(copy), 0);
  EXPECT_EQ(sse_zero_constant_p(mode_constants[0][DFmode]), 1);
  EXPECT_EQ(sse_zero_constant_p(copy), 0);
  EXPECT_EQ(sse_zero_constant_p(num(0)), -1);
}

TEST_F(I386Constants, MentionsSymbolOrLabel)
{
  EXPECT_EQ(mentions_symbol_or_label_p(offset(sym(), 4)), 1);
  EXPECT_EQ(mentions_symbol_or_label_p(make_rtx_ee(PLUS, DImode, num(1), num(2))), 0);
}

TEST_F(I386Constants, PicDisplacements)
{
  rtx local = sym();
  local->volatil = 1; /* a symbol of this module */
  // The symbol inside is a plain one, refused when it stands alone in the table. The GOTOFF
  // wrapper is what makes it acceptable.
  rtx got = make_rtx_e(CONST, DImode,
                       make_rtx_Ei(UNSPEC, DImode, rtx_vector_from_args(1, sym()), UNSPEC_GOTOFF));
  struct {
    rtx x;
    int ok;
  } cases[] = {
      {local, 1}, {offset(local, 8), 1}, {label(), 1}, {offset(label(), -4), 1}, {got, 1},
      {sym(), 0}, {offset(sym(), 8), 0}, {num(4), 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(pic_displacement_ok_p(c.x), c.ok) << printed(c.x);
}

struct fp_split_case {
  // Mind the order: the row lists first, bypass, second, but ix86_fp_comparison_codes takes bypass
  // before first. NIL marks a jump that is not needed.
  rtx_code code, first, bypass, second;
};

TEST(I386FlagsModes, FloatingCodeSplit)
{
  target_flag_word = 0x3554031;   /* defaults: IEEE comparisons on */
  // Unordered operands also set the zero flag. EQ therefore tests UNEQ and needs a bypass around
  // it for UNORDERED, while NE tests LTGT and adds a second jump for UNORDERED.
  const fp_split_case cases[] = {
    {GT, GT, NIL, NIL},           {EQ, UNEQ, UNORDERED, NIL},
    {NE, LTGT, NIL, UNORDERED},   {LT, UNLT, UNORDERED, NIL},
    {UNGE, GE, NIL, UNORDERED},   {LTGT, LTGT, NIL, NIL},
  };
  for (const fp_split_case &c : cases) {
    rtx_code bypass, first, second;
    ix86_fp_comparison_codes(c.code, &bypass, &first, &second);
    EXPECT_EQ(first, c.first) << rtx_name(c.code);
    EXPECT_EQ(bypass, c.bypass) << rtx_name(c.code);
    EXPECT_EQ(second, c.second) << rtx_name(c.code);
  }
  EXPECT_EQ(ix86_fp_flags_mode(EQ), CCFPUmode);

  // Without IEEE comparisons the bypass goes away and EQ is just the UNEQ test.
  target_flag_word &= ~MASK_IEEE_FP;
  rtx_code bypass, first, second;
  ix86_fp_comparison_codes(EQ, &bypass, &first, &second);
  EXPECT_EQ(first, UNEQ);
  EXPECT_EQ(bypass, NIL);
  EXPECT_EQ(ix86_fp_flags_mode(EQ), CCFPmode);
}

TEST(I386FlagsModes, IntegerForms)
{
  // Floating compares set the flags as unsigned integer ones do, so UNLT reads as LTU. EQ has no
  // single integer form and gives 0.
  EXPECT_EQ(ix86_fp_code_to_integer_code(UNLT), LTU);
  EXPECT_EQ(ix86_fp_code_to_integer_code(LTGT), NE);
  EXPECT_EQ(ix86_fp_code_to_integer_code(EQ), (rtx_code) 0);
  target_flag_word = 0x3554031;
  arch_processor = PROCESSOR_I386;
  EXPECT_EQ(ix86_cmov_usable_p(), 1);   /* SSE stands in */
}

TEST(I386FlagsModesDeathTest, UnsignedCodeIsInternalError)
{
  rtx_code b, f, s;
  EXPECT_EXIT(ix86_fp_comparison_codes(GEU, &b, &f, &s), testing::ExitedWithCode(1),
              "Internal compiler error");
}

}  // namespace

namespace {

TEST_F(I386Constants, ReloadClassPreference)
{
  rtx one = mode_constants[1][DFmode];
  rtx other = new_const_double(DFmode, 5, 7);
  // NO_REGS means the constant must come from memory. The shared 1.0 may stay in FLOAT_REGS, and a
  // class mixing x87 and SSE is narrowed to the x87 part.
  EXPECT_EQ(ix86_reload_class_preference(other, SSE_REGS), NO_REGS);
  EXPECT_EQ(ix86_reload_class_preference(one, FLOAT_REGS), FLOAT_REGS);
  EXPECT_EQ(ix86_reload_class_preference(one, FLOAT_SSE_REGS), FLOAT_REGS);
  EXPECT_EQ(ix86_reload_class_preference(other, FLOAT_REGS), NO_REGS);
  EXPECT_EQ(ix86_reload_class_preference(other, GENERAL_REGS), GENERAL_REGS);
  EXPECT_EQ(ix86_reload_class_preference(num(3), MMX_REGS), NO_REGS);
  rtx byte = reg_rtx_for_regno(QImode, 60);
  // A byte value narrows GENERAL_REGS to Q_REGS. AREG already lies within that class and is kept.
  EXPECT_EQ(ix86_reload_class_preference(byte, GENERAL_REGS), Q_REGS);
  EXPECT_EQ(ix86_reload_class_preference(byte, AREG), AREG);
}

}  // namespace
