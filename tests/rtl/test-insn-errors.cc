/* Tests of the reports about insns: the fatal unmatched-insn error and
   the asm errors placed at the asm statement's line. */
#include "tests/rtl/rtl-test-env.h"

namespace {

class InsnErrors : public RtlTest {
protected:
  // The file and line are stored in the ASM_OPERANDS itself, not in the insn around it. A caller
  // can therefore choose a position that differs from the current input position and check which
  // of the two a report uses.
  rtx asm_insn(const char *file, int line)
  {
    rtx operands = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "x", "=r", 0,
                                    nullptr, nullptr, file, line);
    return emit_insn_at_end(set(reg(DImode, 60), operands));
  }
};

TEST_F(InsnErrors, UnmatchedInsnsEndTheCompilation)
{
  current_input_file = "t.c";
  current_input_line = 3;
  rtx insn = emit_insn_at_end(set(reg(DImode, 60), cint(1)));
  // EXPECT_EXIT runs its statement in a child process, so the fatal call leaves insn intact here
  // and the same insn can be used again below.
  EXPECT_EXIT(abort_insn_unmatched(insn, "recog", 2148, "extract_insn"),
              ::testing::ExitedWithCode(1),
              "unrecognizable insn:\ncompilation terminated.");
  // With an insn code set, the insn counts as recognized, so the message changes from an unknown
  // pattern to unmet constraints.
  insn_icode(insn) = 12;
  EXPECT_EXIT(abort_insn_unmatched(insn, "recog", 2148, "extract_insn"),
              ::testing::ExitedWithCode(1),
              "insn does not satisfy its constraints:");
}

TEST_F(InsnErrors, AsmErrorsUseTheAsmsLineAndReturn)
{
  // The current position is made to differ from the asm's t.c:12; equal values would let a
  // fallback to the current position pass unnoticed.
  current_input_file = "other.c";
  current_input_line = 99;
  rtx insn = asm_insn("t.c", 12);
  const char *file;
  int line;
  asm_insn_source_location(insn, &file, &line);
  EXPECT_STREQ(file, "t.c");
  EXPECT_EQ(line, 12);
  // Capturing has to start before the report is written. Unlike abort_insn_unmatched,
  // report_asm_error returns, so its text can be read in this process.
  testing::internal::CaptureStderr();
  report_asm_error(insn, "impossible constraint in `asm'");
  std::string text = testing::internal::GetCapturedStderr();
  EXPECT_NE(text.find("t.c:12: impossible constraint in `asm'"), std::string::npos);
  /* The error was counted; the later internal-error tests expect none. */
  EXPECT_EQ(global_diagnostic_record.buffer.state.error_count, 1);
  global_diagnostic_record.buffer.state.error_count = 0;
}

TEST_F(InsnErrors, NonAsmInsnsUseTheCurrentPosition)
{
  current_input_file = "now.c";
  current_input_line = 7;
  // The PARALLEL holds a plain SET and no ASM_OPERANDS, so there is no stored position to find and
  // the lookup falls back to now.c:7.
  rtx insn = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(1, set(reg(DImode, 60), cint(1)))));
  const char *file;
  int line;
  asm_insn_source_location(insn, &file, &line);
  EXPECT_STREQ(file, "now.c");
  EXPECT_EQ(line, 7);
}

}
