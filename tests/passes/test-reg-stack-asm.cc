/* Tests of asm statements with x87 stack-register operands: the errors
   for operands the stack cannot give, and the arrangement of the stack
   and the record around a valid asm. */
#include "tests/passes/reg-stack-fixture.h"

namespace {

using strings = std::vector<std::string>;
using ints = std::vector<int>;

// One operand of a test asm. The constraint is passed on as written, so outputs carry their own
// "=" or "=&", and an input of "0" ties itself to output 0; regno is the number given to st().
struct asm_operand {
  const char *constraint;
  int regno;
};

class RegStackAsm : public RegStackTest {
protected:
  uint32_t saved_flags = 0;
  void SetUp() override
  {
    RegStackTest::SetUp();
    saved_flags = target_flag_word;
    target_flag_word |= MASK_80387;
  }
  void TearDown() override
  {
    target_flag_word = saved_flags;
    RegStackTest::TearDown();
  }
  /* An asm with OUTPUTS and INPUTS (stack registers in DF mode) and
     clobbers of the stack registers CLOBBERS. */
  static rtx asm_insn(std::vector<asm_operand> outputs, std::vector<asm_operand> inputs,
                      std::vector<int> clobbers = {})
  {
    // Entry i of in and entry i of constraints describe the same input, which is how the two
    // vectors of an ASM_OPERANDS line up.
    std::vector<rtx> in, constraints;
    for (const asm_operand &o : inputs) {
      in.push_back(st(o.regno));
      constraints.push_back(make_rtx_s(ASM_INPUT, DFmode, o.constraint));
    }
    rtx_vector *iv = rtx_vector_from_array((int) in.size(), in.data());
    rtx_vector *cv = rtx_vector_from_array((int) constraints.size(), constraints.data());
    std::vector<rtx> elements;
    // Each output gets its own ASM_OPERANDS, with its own constraint and index but the same two
    // input vectors, so together they describe one asm.
    for (size_t i = 0; i < outputs.size(); i++) {
      rtx a = make_rtx_ssiEEsi(ASM_OPERANDS, DFmode, "x87", outputs[i].constraint, (int) i,
                               iv, cv, "t.c", 7);
      elements.push_back(set(st(outputs[i].regno), a));
    }
    // An asm with no outputs has no SET to sit in, so a bare ASM_OPERANDS in VOIDmode stands for
    // it.
    if (outputs.empty())
      elements.push_back(make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "x87", "", 0, iv, cv,
                                          "t.c", 7));
    for (int r : clobbers)
      elements.push_back(make_rtx_e(CLOBBER, VOIDmode, st(r)));
    // A lone element is emitted without a PARALLEL. Outputs come before clobbers: two clobbers and
    // no output make element 0 the asm and elements 1 and 2 the clobbers, which
    // ClobberedInputsArePoppedByTheAsm relies on.
    if (elements.size() == 1)
      return emit_insn_at_end(elements[0]);
    return emit_insn_at_end(
        make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array((int) elements.size(),
                                                             elements.data())));
  }
  /* The messages the check gives for INSN; 1 when it was accepted. */
  static std::string messages(rtx insn, int *accepted)
  {
    testing::internal::CaptureStderr();
    *accepted = validate_asm_stack_operands(insn);
    std::string text = testing::internal::GetCapturedStderr();
    // The errors are expected here; without the reset they would still be counted when the next
    // case or test runs.
    global_diagnostic_record.buffer.state.error_count = 0;
    return text;
  }
  static bool dropped(rtx insn)
  {
    // A refused asm stays in the chain with its pattern replaced by (use (const_int 0)). Constant
    // zero is a shared object, so comparing pointers is enough.
    rtx p = insn_pattern(insn);
    return p->code == USE && rtx_op(p, 0) == const0_rtx();
  }
};

TEST_F(RegStackAsm, OperandErrors)
{
  struct {
    std::vector<asm_operand> outputs, inputs;
    std::vector<int> clobbers;
    const char *message;
  } cases[] = {
      {{{"=f", 8}}, {}, {}, "t.c:7: output constraint 0 must specify a single register\n"},
      {{{"=u", 9}}, {}, {9},
       "t.c:7: output constraint 0 cannot be specified together with \"st(1)\" clobber\n"},
      {{{"=u", 9}}, {}, {}, "t.c:7: output regs must be grouped at top of stack\n"},
      {{}, {{"u", 9}, {"t", 8}}, {9},
       "t.c:7: implicitly popped regs must be grouped at top of stack\n"},
      {{{"=t", 8}}, {{"f", 8}}, {}, "t.c:7: output operand 0 must use `&' constraint\n"},
      /* One message per rule broken, in rule order. */
      {{{"=f", 8}}, {{"f", 8}}, {},
       "t.c:7: output constraint 0 must specify a single register\n"
       "t.c:7: output operand 0 must use `&' constraint\n"},
  };
  for (auto &c : cases) {
    rtx insn = asm_insn(c.outputs, c.inputs, c.clobbers);
    int accepted = -1;
    std::string text = messages(insn, &accepted);
    EXPECT_EQ(accepted, 0) << c.message;
    // A search, not an equality: other messages may surround the expected one. The last case holds
    // two messages in one string, so those must come next to each other and in that order.
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_TRUE(dropped(insn)) << c.message;
  }
}

TEST_F(RegStackAsm, AcceptedOperands)
{
  struct {
    std::vector<asm_operand> outputs, inputs;
    std::vector<int> clobbers;
  } cases[] = {
      {{{"=t", 8}, {"=u", 9}}, {}, {}},
      {{{"=t", 8}}, {{"0", 8}}, {}},
      {{}, {{"t", 8}, {"u", 9}}, {8, 9}},
      {{{"=&t", 8}}, {{"f", 9}}, {}},
  };
  for (auto &c : cases) {
    rtx insn = asm_insn(c.outputs, c.inputs, c.clobbers);
    int accepted = -1;
    EXPECT_EQ(messages(insn, &accepted), "");
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(dropped(insn));
  }
}

TEST_F(RegStackAsm, UnmatchedConstraintsDropTheAsmSilently)
{
  // Constraint "t" means the top of the stack, register 8, so 9 cannot satisfy it. That is a
  // mismatch and not a broken grouping rule, hence no message.
  rtx insn = asm_insn({{"=t", 9}}, {});
  int accepted = -1;
  EXPECT_EQ(messages(insn, &accepted), "");
  EXPECT_EQ(accepted, 0);
  EXPECT_TRUE(dropped(insn));
  /* Converting a dropped asm leaves the record alone. */
  rtx again = asm_insn({{"=t", 9}}, {});
  reg_stack_record r = stack({8});
  convert_insn_stack_regs(again, &r);
  EXPECT_TRUE(dropped(again));
  // Register 9, the output, is not added, unlike the output of an asm refused with a message; see
  // DroppedAsmLeavesItsOutputsOnTheRecord.
  EXPECT_EQ(order_of(r), (ints{8}));
}

TEST_F(RegStackAsm, TiedInputIsReplacedByTheOutput)
{
  rtx insn = asm_insn({{"=t", 8}}, {{"0", 8}});
  reg_stack_record r = stack({8, 9});   /* 8 is in st(1) */
  convert_insn_stack_regs(insn, &r);
  // After the exchange 8 is on top, and the output takes over the slot of the input tied to it, so
  // the depth stays at two.
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  strings text = chain();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], "fxch st1");
  EXPECT_EQ(text[1], "st0=asm_operands(st0,asm_input(0))");
}

TEST_F(RegStackAsm, SecondRegisterInputIsExchangedIntoPlace)
{
  rtx insn = asm_insn({}, {{"u", 9}});
  reg_stack_record r = stack({8, 9});   /* 9 is in st(0) */
  convert_insn_stack_regs(insn, &r);
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "asm_operands(st1,asm_input(u))"}));
}

TEST_F(RegStackAsm, ClobberedInputsArePoppedByTheAsm)
{
  rtx insn = asm_insn({}, {{"t", 8}, {"u", 9}}, {8, 9});
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(insn, &r);
  // Clobbering an input says that the asm itself pops it, so both leave the record with no pop
  // insn in the chain. 8 was already in st(0) and 9 in st(1), so no exchange is needed either.
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.live, 0u);
  EXPECT_EQ(chain(), (strings{"parallel(asm_operands(st0,st1,asm_input(t),asm_input(u)),"
                              "clobber(st0),clobber(st1))"}));
  rtx p = insn_pattern(insn);
  // A pointer comparison: the clobber must be the cached register of DFmode, and the printed text
  // shows no mode.
  EXPECT_EQ(rtx_op(rtx_vec_elt(p, 0, 2), 0), stack_reg_rtx_cache[1][DFmode]);
}

TEST_F(RegStackAsm, UnusedOutputAndDyingInputArePoppedAfter)
{
  rtx insn = asm_insn({{"=&t", 8}}, {{"f", 9}});
  note(insn, REG_UNUSED, st(8));
  dies(insn, 9);
  reg_stack_record r = stack({9});
  convert_insn_stack_regs(insn, &r);
  EXPECT_EQ(r.top, -1);
  strings text = chain();
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0], "st0=asm_operands(st0,asm_input(f)) dead:st0 unused:st0");
  // The output was pushed above 9, so it is st(0) and goes first; 9 then becomes st(0) and gets
  // the same text. Popping 9 first would have read st1=st0.
  EXPECT_EQ(text[1], "st0=st0 dead:st0");
  EXPECT_EQ(text[2], "st0=st0 dead:st0");
}

/* An input required in st(1) while it is the only entry cannot be
   placed: the asm is reported and dropped, its output is on the record
   for the insns after it, and its dying input is popped after it. */
TEST_F(RegStackAsm, SecondRegisterInputWithNothingAboveIsRefused)
{
  rtx insn = asm_insn({{"=t", 8}}, {{"u", 9}});
  dies(insn, 9);
  reg_stack_record r = stack({9});
  testing::internal::CaptureStderr();
  convert_insn_stack_regs(insn, &r);
  std::string text = testing::internal::GetCapturedStderr();
  // The conversion runs the operand check itself, so the error count needs the same reset as in
  // messages().
  global_diagnostic_record.buffer.state.error_count = 0;
  EXPECT_NE(text.find("t.c:7: implicitly popped regs must be grouped at top of stack\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(dropped(insn));
  EXPECT_EQ(order_of(r), (ints{8}));
}

/* An asm dropped for breaking a rule leaves its outputs on the record,
   even one its notes call unused, and pops the inputs that die. */
TEST_F(RegStackAsm, DroppedAsmLeavesItsOutputsOnTheRecord)
{
  rtx insn = asm_insn({{"=t", 8}}, {{"f", 10}}, {8});
  note(insn, REG_UNUSED, st(8));
  dies(insn, 10);
  reg_stack_record r = stack({9, 10});
  testing::internal::CaptureStderr();
  convert_insn_stack_regs(insn, &r);
  std::string text = testing::internal::GetCapturedStderr();
  global_diagnostic_record.buffer.state.error_count = 0;
  EXPECT_NE(text.find("clobber"), std::string::npos) << text;
  EXPECT_TRUE(dropped(insn));
  // 10 dies and leaves the record; 8 is added above 9 although its note calls it unused.
  EXPECT_EQ(order_of(r), (ints{9, 8}));
}

TEST_F(RegStackAsm, InputCountOfEachShape)
{
  rtx in = st(8);
  rtx_vector *iv = rtx_vector_from_args(1, in);
  rtx_vector *cv = rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DFmode, "f"));
  rtx a = make_rtx_ssiEEsi(ASM_OPERANDS, DFmode, "x", "=t", 0, iv, cv, "t.c", 1);
  EXPECT_EQ(get_asm_operand_n_inputs(a), 1);
  EXPECT_EQ(get_asm_operand_n_inputs(set(st(8), a)), 1);
  EXPECT_EQ(get_asm_operand_n_inputs(parallel({set(st(8), a), make_rtx_e(CLOBBER, VOIDmode,
                                                                         st(9))})), 1);
  EXPECT_EQ(get_asm_operand_n_inputs(parallel({a})), 1);
  // A SET whose source is a plain register holds no asm, and counting its inputs is an internal
  // error rather than zero.
  EXPECT_EXIT(get_asm_operand_n_inputs(set(st(8), st(9))), testing::ExitedWithCode(1),
              "get_asm_operand_n_inputs, at reg-stack:804");
}

} // namespace
