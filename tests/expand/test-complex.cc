/* Tests of complex arithmetic on the parts: sums and differences with a
   real operand, products, quotients, negation and the modulus. */
#include "tests/expand/optab-test-env.h"
#include "tests/test-helpers.h"
#include "base/flag-options.h"

namespace {

class Complex : public OptabTest {
protected:
  int saved_trapv = 0, saved_pairs = 0;
  void SetUp() override
  {
    OptabTest::SetUp();
    saved_trapv = flag_trapv;
    saved_pairs = complex_pseudos_as_pairs;
  }
  void TearDown() override
  {
    flag_trapv = saved_trapv;
    complex_pseudos_as_pairs = saved_pairs;
    OptabTest::TearDown();
  }
  static bool has(const std::string &text, const std::string &what)
  {
    return text.find(what) != std::string::npos;
  }
  static rtx binop(machine_mode mode, operation_table_id id, rtx a, rtx b)
  {
    return expand_binop(mode, operation_tables[id], a, b, nullptr, 0, method_library_widen);
  }
};

/* The fixture's float patterns are library routines, so the shapes are
   checked on complex integers, whose parts have word patterns. */

/* r - (c + id) is (r - c) - id: the imaginary part is negated. */
TEST_F(Complex, RealMinusComplexNegatesTheImaginaryPart)
{
  rtx r = gen_reg_rtx(DImode), z = gen_reg_rtx(CDImode);
  rtx result = binop(CDImode, optab_sub, r, z);
  ASSERT_TRUE(result);
  EXPECT_EQ(rtx_mode_of(result), CDImode);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, "(minus:DI (reg:DI 58)"), 1) << text;
  EXPECT_EQ(count_of(text, "(neg:DI"), 1) << text;
  EXPECT_FALSE(has(text, "(plus:DI")) << text;
}

/* (a + ib) + r keeps b as the imaginary part: one sum, one copy. */
TEST_F(Complex, ComplexPlusRealCopiesTheImaginaryPart)
{
  rtx z = gen_reg_rtx(CDImode), r = gen_reg_rtx(DImode);
  rtx result = binop(CDImode, optab_add, z, r);
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, "(plus:DI"), 1) << text;
  EXPECT_FALSE(has(text, "(neg:DI")) << text;
  EXPECT_EQ(insn_count(), 2) << text;
}

/* The part operations of products and quotients, by complex and by
   real right operands. */
TEST_F(Complex, ProductsAndQuotientsByParts)
{
  struct {
    operation_table_id id;
    machine_mode right;
    int mults, pluses, minuses, divs;
  } cases[] = {
    /* (ac - bd) + i(ad + bc) */
    {optab_mul, CDImode, 4, 1, 1, 0},
    /* ac + i(bc) */
    {optab_mul, DImode, 2, 0, 0, 0},
    /* ((ac + bd) + i(bc - ad)) / (cc + dd) */
    {optab_div, CDImode, 6, 2, 1, 2},
    /* a/c + i(b/c), each truncating */
    {optab_div, DImode, 0, 0, 0, 2},
  };
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    rtx a = gen_reg_rtx(CDImode), b = gen_reg_rtx(c.right);
    ASSERT_TRUE(binop(CDImode, c.id, a, b));
    std::string text = flat_chain();
    EXPECT_EQ(count_of(text, "(mult:DI"), c.mults) << text;
    EXPECT_EQ(count_of(text, "(plus:DI"), c.pluses) << text;
    EXPECT_EQ(count_of(text, "(minus:DI"), c.minuses) << text;
    EXPECT_EQ(count_of(text, "(div:DI"), c.divs) << text;
  }
}

/* Float parts take the same way, here through the parts' routines. */
TEST_F(Complex, FloatProductUsesThePartOperations)
{
  rtx a = gen_reg_rtx(DCmode), b = gen_reg_rtx(DCmode);
  ASSERT_TRUE(binop(DCmode, optab_mul, a, b));
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, "\"__muldf3\""), 4) << text;
  EXPECT_EQ(count_of(text, "\"__subdf3\""), 1) << text;
  EXPECT_EQ(count_of(text, "\"__adddf3\""), 1) << text;
}

TEST_F(Complex, NegationTakesTheImaginaryPartFirst)
{
  complex_pseudos_as_pairs = 0;
  rtx z = gen_reg_rtx(CDImode);
  rtx result = expand_unop(CDImode, operation_tables[optab_neg], z, nullptr, 0);
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  size_t imag = text.find("(neg:DI (subreg:DI (reg:CDI 58) 8))");
  size_t real = text.find("(neg:DI (subreg:DI (reg:CDI 58) 0))");
  ASSERT_NE(imag, std::string::npos) << text;
  ASSERT_NE(real, std::string::npos) << text;
  EXPECT_LT(imag, real);
  EXPECT_FALSE(has(text, "(minus:")) << text;
  /* One no-conflict block. */
  EXPECT_TRUE(lookup_insn_note(current_last_insn(), REG_RETVAL, nullptr)) << text;
}

/* Without an open-coded square root the modulus of a complex float is
   the double routine's, on the value widened. */
TEST_F(Complex, ModulusUnderTrapvCallsTheDoubleRoutine)
{
  flag_trapv = 1;
  rtx z = gen_reg_rtx(SCmode);
  rtx result = expand_complex_abs(SCmode, z, nullptr, 0);
  ASSERT_TRUE(result);
  EXPECT_EQ(rtx_mode_of(result), SFmode);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "\"cabs\"")) << text;
  /* Each part widened before the call, the result narrowed after it (by
     the fixture's conversion routines). */
  size_t call = text.find("\"cabs\"");
  size_t widen = text.find("__extendsfdf2"), narrow = text.find("__truncdfsf2");
  ASSERT_NE(widen, std::string::npos) << text;
  ASSERT_NE(narrow, std::string::npos) << text;
  EXPECT_EQ(count_of(text, "__extendsfdf2"), 2) << text;
  EXPECT_LT(widen, call);
  EXPECT_LT(call, narrow);
}

}  // namespace
