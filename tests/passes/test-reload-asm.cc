/* tests/passes/test-reload-asm.cc: find_reloads on asm statements: the
   constraint errors that disable the asm, and many memory operands. */
#include "tests/passes/reload-fixture.h"
#include "passes/reload-find.h"

namespace {

class ReloadAsm : public ReloadTest {
protected:
  // The two vectors run in parallel: constraint i belongs to input i. Callers with no output pass
  // an empty output constraint and use the result as the whole pattern instead of wrapping it in a
  // SET.
  static rtx asm_ops(rtx_vector *inputs, rtx_vector *constraints, const char *output)
  {
    return make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0", output, 0, inputs, constraints,
                            "t.c", 1);
  }
  static rtx input_constraint(const char *c, machine_mode mode)
  {
    return make_rtx_s(ASM_INPUT, mode, c);
  }
};

TEST_F(ReloadAsm, ImpossibleConstraintsDisableTheAsm)
{
  rtx out = reg(DImode, 0);
  rtx in = reg(DImode, 1);
  // K accepts only an integer constant and names no register class, so no reload can make the
  // input register fit.
  rtx pattern = set(out, asm_ops(rtx_vector_from_args(1, in),
                                 rtx_vector_from_args(1, input_constraint("K", DImode)), "=r"));
  rtx insn = emit_insn_at_end(pattern);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("inconsistent operand constraints in an `asm'"), std::string::npos) << err;
  // The insn stays in the chain, but its pattern is replaced by a USE of zero, and no reloads may
  // be left pending for it.
  EXPECT_EQ(printed(insn_pattern(insn)), "(use (const_int 0 [0x0]))");
  EXPECT_EQ(reload_count, 0);
}

TEST_F(ReloadAsm, ThirtyMemoryOperandsStayInsideTheTables)
{
  rtx inputs[30], constraints[30];
  for (int i = 0; i < 30; i++) {
    // Each operand gets its own two pseudos, 60 and 61 for the first up to 118 and 119 for the
    // last, so no reload can be shared between operands.
    rtx a = stack_pseudo(DImode, 60 + 2 * i, 8 * i);
    rtx b = stack_pseudo(DImode, 61 + 2 * i, 8 * i + 4);
    inputs[i] = mem_at(DImode, plus(a, b));
    constraints[i] = input_constraint("m", DImode);
  }
  rtx pattern = asm_ops(rtx_vector_from_array(30, inputs), rtx_vector_from_array(30, constraints),
                        "");
  rtx insn = emit_insn_at_end(pattern);
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  // Both registers of each address need a reload: 30 operands times 2.
  EXPECT_EQ(reload_count, 60);
  EXPECT_LE(replacement_count, MAX_REPLACEMENTS);
  /* Neither pseudo can serve in its role: the first part of each sum is
     loaded as an index, the second as a base. */
  for (int i = 0; i < reload_count; i++)
    EXPECT_EQ(reload_records[i].reload_class, i % 2 ? GENERAL_REGS : INDEX_REGS) << i;
}

} // namespace

namespace {

class ReloadChoice : public ReloadAsm {
protected:
  /* Runs find_reloads on an asm reading OPERAND under CONSTRAINT; the
     chosen alternative. */
  int chosen(rtx operand, const char *constraint)
  {
    rtx pattern = asm_ops(rtx_vector_from_args(1, operand),
                          rtx_vector_from_args(1, input_constraint(constraint, DImode)), "");
    rtx insn = emit_insn_at_end(pattern);
    find_reloads(insn, 1, 0, 1, nullptr);
    // find_reloads leaves its choice in the shared frs state, so this must be read before another
    // insn is processed. The caller can read reload_count for the same run.
    return frs.goal_alternative;
  }
};

TEST_F(ReloadChoice, CostsDecideTheAlternative)
{
  struct {
    const char *constraint;
    bool in_register;
    int alternative;
    int reloads;
  } cases[] = {
      {"!r,m", true, 0, 0},       /* fits at once: '!' disregarded */
      {"m,r", true, 1, 0},        /* a hard register is no memory */
      {"r,r", false, 0, 1},       /* equal cost: the earlier */
      {"?r,r", false, 1, 1},
      {"r,?r", false, 0, 1},
      {"!r,?r", false, 1, 1},
      {"!r", false, 0, 1},        /* 606: still possible */
      {"m,r", false, 0, 0},
  };
  // The operand is either hard register 1 or pseudo 60 living in a stack slot. From the stack,
  // both alternatives of "?r,r" need one reload, so the '?' penalty tips the choice to the second;
  // in "!r,?r" the '!' weighs more than the '?'.
  for (auto &c : cases) {
    rtx op = c.in_register ? reg(DImode, 1) : stack_pseudo(DImode, 60, 16);
    EXPECT_EQ(chosen(op, c.constraint), c.alternative) << c.constraint;
    EXPECT_EQ(reload_count, c.reloads) << c.constraint;
  }
}

} // namespace

namespace {

using ReloadEarlyClobber = ReloadChoice;

TEST_F(ReloadEarlyClobber, InputInTheClobberedRegisterForcesAReload)
{
  struct {
    int input_regno;
    int reloads;
  } cases[] = {{1, 0}, {0, 1}};
  // The output is always register 0 and is written before the input is done with. An input in
  // register 1 is unaffected, while one in register 0 would be overwritten too early.
  for (auto &c : cases) {
    rtx pattern = set(reg(DImode, 0),
                      asm_ops(rtx_vector_from_args(1, reg(DImode, c.input_regno)),
                              rtx_vector_from_args(1, input_constraint("r", DImode)), "=&r"));
    rtx insn = emit_insn_at_end(pattern);
    EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
    EXPECT_EQ(reload_count, c.reloads) << c.input_regno << reloads_dump();
    // The count is of early-clobber operands, not of conflicts, so it is 1 even when no reload is
    // needed.
    EXPECT_EQ(earlyclobber_count, 1);
    if (reload_count) {
      // The conflict is resolved on the output side, so the single reload must carry an output.
      EXPECT_NE(reload_records[0].reload_out, nullptr);
      EXPECT_EQ(reload_records[0].type, RELOAD_OTHER) << reloads_dump();
    }
  }
}

} // namespace

namespace {

using ReloadSubreg = ReloadChoice;

TEST_F(ReloadSubreg, NarrowPseudoInAWideOperandIsForcedIntoARegister)
{
  // A DImode read of an SImode pseudo's slot would run past its four bytes, so memory is refused
  // although "rm" allows it. A TImode slot holds all eight bytes and is used directly.
  struct {
    machine_mode inner;
    int reloads;
  } cases[] = {{SImode, 1}, {TImode, 0}};
  for (auto &c : cases) {
    rtx p = stack_pseudo(c.inner, 60, 16);
    chosen(make_rtx_ei(SUBREG, DImode, p, 0), "rm");
    EXPECT_EQ(reload_count, c.reloads) << mode_name(c.inner) << reloads_dump();
  }
}

} // namespace
