/* Tests of the variable-argument built-ins: where va_start points ap and
   how far va_arg advances it, by the argument's size and boundary. */
#include "tests/expand/move-test-env.h"
#include "config/i386/i386.h"
#include "output/output.h"

#include <string>

namespace {

class I386Varargs : public MoveTest {
protected:
  tree ap = nullptr;
  void SetUp() override
  {
    MoveTest::SetUp();
    ap = make_decl_node(VAR_DECL, id("ap"), ix86_build_va_list_type());
    ap->decl.rtl = gen_reg_rtx(DImode);
    ap->f.used_flag = 1;        /* a local: nothing to declare external */
  }
  void TearDown() override
  {
    free_function_constant_pool(&record);
    MoveTest::TearDown();
  }
  static tree record_of_bytes(int64_t n)
  {
    return array_type_of(sit(SIT_CHAR), index_type_upto(size_int(n - 1)));
  }
};

TEST_F(I386Varargs, StartPointsAtTheNextArgument)
{
  rtx next = make_rtx_ee(PLUS, DImode, arg_pointer_rtx(), make_shared_const_int(16));
  ix86_expand_va_start(1, ap, next);
  std::string text = chain_text();
  EXPECT_NE(text.find("(set (reg:DI 58)"), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 16 [0x10])"), std::string::npos) << text;
  /* The old-style convention starts at the dummy word, 8 bytes before. */
  free_emission_state();
  init_function_emission_state();
  ix86_expand_va_start(0, ap, next);
  text = chain_text();
  EXPECT_NE(text.find("(const_int 8 [0x8])"), std::string::npos) << text;
  EXPECT_EQ(text.find("(const_int 16 [0x10])"), std::string::npos) << text;
}

TEST_F(I386Varargs, ArgAdvancesByTheRoundedSize)
{
  struct {
    tree type;
    const char *advance;
    bool aligned;
  } cases[] = {
    {sit(SIT_INT), "(const_int 8 [0x8])", false},
    {record_of_bytes(12), "(const_int 16 [0x10])", false},
    {standard_nodes[SN_DOUBLE], "(const_int 8 [0x8])", false},
    /* long double: the next 16-byte boundary, then 16 bytes. */
    {standard_nodes[SN_LONG_DOUBLE], "(const_int 16 [0x10])", true},
  };
  for (auto &c : cases) {
    free_emission_state();
    init_function_emission_state();
    ap->decl.rtl = gen_reg_rtx(DImode);
    rtx address = ix86_expand_va_arg(ap, c.type);
    ASSERT_EQ(rtx_code_of(address), REG);
    EXPECT_EQ(rtx_mode_of(address), DImode);
    std::string text = chain_text();
    EXPECT_NE(text.find(c.advance), std::string::npos) << text;
    EXPECT_EQ(text.find("(and:DI") != std::string::npos, c.aligned) << text;
  }
}

}  // namespace
