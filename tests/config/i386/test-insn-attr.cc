/* Tests of the generated insn attributes: insns read from the description's
   notation on hard registers (after reload) -> their class, mode, memory
   access, encoding pieces, processor-model classes and lengths, under the
   tuned processor and PIC level each case names. */
#include "config/i386/i386.h"
#include "generated/insn-attr.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"
#include "base/flag-options.h"
#include "toplevel/toplevel.h"

namespace {

// Reads insns in the machine description's notation and compares the generated attribute getters
// with expected values, mostly from two tables. The first table gives an insn's encoding pieces
// together with its total length; the second lists up to six chosen answers per row. A getter
// takes just the insn, so the tuned processor, PIC level and target flags reach it through
// globals, which the fixture saves at construction and puts back after the test. The remaining
// tests cover the order of queries, asm insns and a pattern that no insn matches.
class InsnAttr : public RtlTest {
protected:
  // These initialisers run when the fixture object is built, before SetUp, so they hold the values
  // from before the test changed anything. GoogleTest builds a new fixture for each test.
  processor_kind saved_tune = tune_processor;
  int saved_pic = flag_pic, saved_size = optimizing_for_size;
  fp_math_kind saved_fpmath = fp_math_unit;
  uint32_t saved_flags = target_flag_word;
  /* The x87 on, no SSE, x87 arithmetic, after reload. */
  void SetUp() override
  {
    RtlTest::SetUp();
    reload_finished = 1;
    fp_math_unit = FPMATH_387;
    // Clears the two SSE bits, sets the x87 bit and leaves the other target flags as they were.
    // The floating-point rows below expect x87 classes, so a default with SSE on must not reach
    // them.
    target_flag_word = (saved_flags & ~(MASK_SSE | MASK_SSE2)) | MASK_80387;
  }
  void TearDown() override
  {
    fp_math_unit = saved_fpmath;
    target_flag_word = saved_flags;
    tune_processor = saved_tune;
    flag_pic = saved_pic;
    optimizing_for_size = saved_size;
    RtlTest::TearDown();
  }
  /* A recognised insn of PATTERN, which must have the code CODE. */
  rtx insn_of(const char *pattern, int code)
  {
    rtx insn = md_test_insn(pattern);
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value. On a mismatch the failure is recorded with the pattern and the insn is still
    // returned.
    EXPECT_EQ(cached_insn_code(insn), code) << pattern;
    return insn;
  }
};

// A string literal that joins with its neighbours, so it can stand in the middle of a pattern.
#define FLAGS "(clobber (reg:CC 17))"

/* One insn and the values it must answer; -1: not checked. */
struct attr_case {
  const char *what;
  processor_kind tune;
  const char *pattern;
  // Here -1 means that the row does not pin the insn code.
  int code;
  // These seven are compared in every row, so -1 does not skip them; it does so just for the code
  // above and the three fields below.
  int type, mode, memory, length_immediate, length_address, modrm, length;
  int imm_disp, pent_pair, pent_prefix;
};

// The pieces add up to the length, with one opcode byte. Adding 100 is opcode, modrm and a
// one-byte immediate, 3 bytes; 1000 does not fit a signed byte, so its immediate takes 4 and the
// total is 6. The 16-bit add has a prefix, opcode and modrm, again 3. Adding 1000 to memory at
// displacement 8 gives 1 + 1 + 1 + 4 = 7. The absolute address 4886718345 is above 4294967295, so
// it takes 8 bytes and, with no modrm, the total is 9.
const attr_case cases[] = {
  {"add 1 to a register is inc_dec", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 1))) " FLAGS "])", -1,
   ATTR_TYPE_INC_DEC, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 0, 0, 0, 1, ATTR_IMM_DISP_ABSENT,
   ATTR_PENT_PAIR_EITHER_PIPE, 0},
  {"add 100 takes the one-byte immediate", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 100))) " FLAGS "])", -1,
   ATTR_TYPE_ALU_TWO_OPERAND, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 1, 0, 1, 3,
   ATTR_IMM_DISP_ABSENT, ATTR_PENT_PAIR_EITHER_PIPE, 0},
  {"add 1000 takes four bytes", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 1000))) " FLAGS "])", -1,
   ATTR_TYPE_ALU_TWO_OPERAND, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 4, 0, 1, 6,
   ATTR_IMM_DISP_ABSENT, -1, 0},
  {"no inc or dec when tuned for the pentium4", PROCESSOR_PENTIUM4,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 1))) " FLAGS "])", -1,
   ATTR_TYPE_ALU_TWO_OPERAND, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 1, 0, 1, 3, -1, -1, -1},
  {"16-bit add has the operand-size prefix", PROCESSOR_PENTIUM,
   "(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (reg:HI 1))) " FLAGS "])", -1,
   ATTR_TYPE_ALU_TWO_OPERAND, ATTR_MODE_HI, ATTR_MEMORY_NO_ACCESS, 0, 0, 1, 3,
   ATTR_IMM_DISP_ABSENT, ATTR_PENT_PAIR_U_PIPE_ONLY, 1},
  {"add an immediate to memory with a displacement", PROCESSOR_PENTIUM,
   "(parallel [(set (mem:SI (plus:DI (reg:DI 3) (const_int 8))) "
   "(plus:SI (mem:SI (plus:DI (reg:DI 3) (const_int 8))) (const_int 1000))) " FLAGS "])", -1,
   ATTR_TYPE_ALU_TWO_OPERAND, ATTR_MODE_SI, ATTR_MEMORY_LOAD_STORE, 4, 1, 1, 7,
   ATTR_IMM_DISP_PRESENT, ATTR_PENT_PAIR_NOT_PAIRABLE, 0},
  {"store an immediate through a displacement", PROCESSOR_PENTIUM,
   "(set (mem:SI (plus:DI (reg:DI 3) (const_int 8))) (const_int 1000))", 45,
   ATTR_TYPE_INT_MOVE, ATTR_MODE_SI, ATTR_MEMORY_STORE_ONLY, 4, 1, 1, 7,
   ATTR_IMM_DISP_PRESENT, ATTR_PENT_PAIR_NOT_PAIRABLE, 0},
  {"load an immediate into a register needs no modrm", PROCESSOR_PENTIUM,
   "(set (reg:SI 1) (const_int -3))", 45,
   ATTR_TYPE_INT_MOVE, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 4, 0, 0, 5,
   ATTR_IMM_DISP_ABSENT, ATTR_PENT_PAIR_EITHER_PIPE, 0},
  {"shift a register by one is an add", PROCESSOR_PENTIUM,
   "(parallel [(set (reg:SI 0) (ashift:SI (reg:SI 0) (const_int 1))) " FLAGS "])", -1,
   ATTR_TYPE_ALU_TWO_OPERAND, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 1, 0, 1, 3, -1, -1, -1},
  {"but not on the i386", PROCESSOR_I386,
   "(parallel [(set (reg:SI 0) (ashift:SI (reg:SI 0) (const_int 1))) " FLAGS "])", -1,
   ATTR_TYPE_SHIFT_ROTATE, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 1, 0, 1, 3,
   ATTR_IMM_DISP_ABSENT, ATTR_PENT_PAIR_U_PIPE_ONLY, 0},
  {"arithmetic right shift by a register count", PROCESSOR_PENTIUM,
   "(parallel [(set (reg:SI 0) (ashiftrt:SI (reg:SI 0) (reg:QI 2))) " FLAGS "])", -1,
   ATTR_TYPE_SHIFT_ROTATE, ATTR_MODE_SI, ATTR_MEMORY_NO_ACCESS, 0, 0, 1, 2,
   ATTR_IMM_DISP_ABSENT, ATTR_PENT_PAIR_NOT_PAIRABLE, 0},
  {"store to a 64-bit absolute address", PROCESSOR_PENTIUM,
   "(set (mem:DI (const_int 4886718345)) (reg:DI 0))", 85,
   ATTR_TYPE_INT_MOVE, ATTR_MODE_DI, ATTR_MEMORY_STORE_ONLY, 0, 8, 0, 9,
   ATTR_IMM_DISP_ABSENT, ATTR_PENT_PAIR_EITHER_PIPE, 0},
  {"load from a 64-bit absolute address", PROCESSOR_PENTIUM,
   "(set (reg:DI 0) (mem:DI (const_int 4886718345)))", 86,
   ATTR_TYPE_INT_MOVE, ATTR_MODE_DI, ATTR_MEMORY_LOAD_ONLY, 0, 8, 0, 9, -1, -1, -1},
};

TEST_F(InsnAttr, ClassesModesAndEncodings)
{
  for (const attr_case &c : cases) {
    SCOPED_TRACE(c.what);
    // Has to be set before the getters run: the same add of 1 is an inc on the PentiumPro and a
    // two-operand add on the Pentium 4.
    tune_processor = c.tune;
    // For a row without a code the pattern is read once more and its own code is used, so the
    // check in insn_of then compares two readings of the same text.
    rtx insn = insn_of(c.pattern, c.code >= 0 ? c.code : cached_insn_code(md_test_insn(c.pattern)));
    EXPECT_EQ(get_attr_type(insn), c.type);
    EXPECT_EQ(get_attr_mode(insn), c.mode);
    EXPECT_EQ(get_attr_memory(insn), c.memory);
    EXPECT_EQ(get_attr_length_immediate(insn), c.length_immediate);
    EXPECT_EQ(get_attr_length_address(insn), c.length_address);
    EXPECT_EQ(get_attr_modrm(insn), c.modrm);
    EXPECT_EQ(insn_default_length(insn), c.length);
    // A negative value cannot be a real answer in these three columns, so it serves as the mark
    // for a comparison to leave out.
    if (c.imm_disp >= 0)
      EXPECT_EQ(get_attr_imm_disp(insn), c.imm_disp);
    if (c.pent_pair >= 0)
      EXPECT_EQ(get_attr_pent_pair(insn), c.pent_pair);
    if (c.pent_prefix >= 0)
      EXPECT_EQ(get_attr_pent_prefix(insn), c.pent_prefix);
  }
}

/* Single answers of one insn under a tuned processor and PIC level. */
struct answer {
  // The getters share this signature, and so does insn_default_length, which lets one array mix
  // attributes and lengths.
  int (*getter)(rtx);
  // Printed when the value is wrong, since the trace names the row but not the attribute.
  const char *name;
  int value;
};
// Builds the getter's name and its label from one word: A(modrm, 0) becomes {get_attr_modrm,
// "modrm", 0}.
#define A(attr, v) {get_attr_##attr, #attr, v}
// Separate from A because this function's name lacks the get_attr_ prefix.
#define LENGTH(v) {insn_default_length, "length", v}

struct answer_case {
  const char *what;
  processor_kind tune;
  int pic;
  const char *pattern;
  int code;
  // Entries a row leaves out are zero-initialised and so have a null getter, which the loop skips.
  // A seventh answer would not compile, which is why the direct call is spread over two rows.
  answer answers[6];
};

// Neighbouring rows often keep the insn and code and change just the processor, so a difference
// must come from tuning: code 60 loading a byte is a widening move on the PentiumPro and a plain
// byte move on the Pentium. Lengths add up here too. Sign extension of ax is a single opcode byte,
// but on the K6 it is the 0f prefix, opcode and modrm, 3 bytes. The direct call is an opcode and a
// 4-byte immediate, 5 bytes. The one-bit shift is an opcode and modrm, 2 bytes, with no immediate.
const answer_case answer_cases[] = {
    {"byte load in alternative 2 widens on the pentiumpro",
     PROCESSOR_PENTIUMPRO,
     0,
     "(set (reg:QI 0) (mem:QI (reg:DI 3)))",
     60,
     {A(type, ATTR_TYPE_EXTEND_MOVE), A(mode, ATTR_MODE_SI), A(prefix_0f, 1),
      A(memory, ATTR_MEMORY_LOAD_ONLY)}},
    {"but stays a byte move on the pentium",
     PROCESSOR_PENTIUM,
     0,
     "(set (reg:QI 0) (mem:QI (reg:DI 3)))",
     60,
     {A(type, ATTR_TYPE_INT_MOVE), A(mode, ATTR_MODE_QI), A(prefix_0f, 0)}},
    {"byte register move is QI on the pentiumpro",
     PROCESSOR_PENTIUMPRO,
     0,
     "(set (reg:QI 0) (reg:QI 1))",
     60,
     {A(type, ATTR_TYPE_INT_MOVE), A(mode, ATTR_MODE_QI)}},
    {"and SI on the athlon",
     PROCESSOR_ATHLON,
     0,
     "(set (reg:QI 0) (reg:QI 1))",
     60,
     {A(type, ATTR_TYPE_INT_MOVE), A(mode, ATTR_MODE_SI)}},
    {"unaligned 16-bit load widens on the pentiumpro",
     PROCESSOR_PENTIUMPRO,
     0,
     "(set (reg:HI 0) (mem:HI (reg:DI 3)))",
     51,
     {A(type, ATTR_TYPE_EXTEND_MOVE), A(mode, ATTR_MODE_SI), A(prefix_data16, 0),
      A(pent_prefix, 1)}},
    {"and is a 16-bit move on the pentium",
     PROCESSOR_PENTIUM,
     0,
     "(set (reg:HI 0) (mem:HI (reg:DI 3)))",
     51,
     {A(type, ATTR_TYPE_INT_MOVE), A(mode, ATTR_MODE_HI), A(prefix_data16, 1), A(pent_prefix, 1),
      A(pent_pair, ATTR_PENT_PAIR_U_PIPE_ONLY)}},
    {"sign extension of ax is cwtl",
     PROCESSOR_PENTIUM,
     0,
     "(set (reg:SI 0) (sign_extend:SI (reg:HI 0)))",
     123,
     {A(type, ATTR_TYPE_EXTEND_MOVE), A(modrm, 0), A(prefix_0f, 0), LENGTH(1)}},
    {"except on the k6",
     PROCESSOR_K6,
     0,
     "(set (reg:SI 0) (sign_extend:SI (reg:HI 0)))",
     123,
     {A(modrm, 1), A(prefix_0f, 1), LENGTH(3)}},
    {"setcc into a register",
     PROCESSOR_PENTIUM,
     0,
     "(set (reg:QI 0) (ne:QI (reg:CC 17) (const_int 0)))",
     486,
     {A(type, ATTR_TYPE_SETCC), A(memory, ATTR_MEMORY_LOAD_ONLY), A(mode, ATTR_MODE_QI),
      A(ppro_uops, ATTR_PPRO_UOPS_FEW_UOPS)}},
    {"setcc into memory",
     PROCESSOR_PENTIUM,
     0,
     "(set (mem:QI (reg:DI 3)) (ne:QI (reg:CC 17) (const_int 0)))",
     486,
     {A(memory, ATTR_MEMORY_LOAD_STORE)}},
    {"a symbol's address is a move without PIC",
     PROCESSOR_PENTIUM,
     0,
     "(set (reg:DI 0) (symbol_ref:DI \"x\"))",
     84,
     {A(type, ATTR_TYPE_INT_MOVE)}},
    {"and a lea with it (a GOT-relative reference)",
     PROCESSOR_PENTIUM,
     1,
     "(set (reg:DI 0) (const:DI (unspec:DI [(symbol_ref:DI \"x\")] 7)))",
     84,
     {A(type, ATTR_TYPE_LEA), A(memory, ATTR_MEMORY_NO_ACCESS),
      A(ppro_uops, ATTR_PPRO_UOPS_ONE_UOP)}},
    {"x87 multiply by an integer in memory",
     PROCESSOR_K6,
     0,
     "(set (reg:DF 8) (mult:DF (float:DF (mem:SI (reg:DI 3))) (reg:DF 8)))",
     541,
     {A(type, ATTR_TYPE_FP_MULTIPLY), A(fp_int_src, 1), A(i387, 1), A(length_immediate, 0),
      A(ppro_uops, ATTR_PPRO_UOPS_MANY_UOPS),
      A(athlon_fpunits, ATTR_ATHLON_FPUNITS_MULTIPLY_UNIT)}},
    {"x87 divide of registers",
     PROCESSOR_ATHLON,
     0,
     "(set (reg:DF 8) (div:DF (reg:DF 8) (reg:DF 9)))",
     538,
     {A(type, ATTR_TYPE_FP_DIVIDE), A(modrm, 0), A(i387, 1), LENGTH(2),
      A(athlon_decode, ATTR_ATHLON_DECODE_DIRECT_DECODE)}},
    {"x87 load of a double",
     PROCESSOR_ATHLON,
     0,
     "(set (reg:DF 8) (mem:DF (reg:DI 3)))",
     94,
     {A(type, ATTR_TYPE_FP_MOVE), A(memory, ATTR_MEMORY_LOAD_ONLY),
      A(athlon_fpunits, ATTR_ATHLON_FPUNITS_LOAD_ONLY),
      A(athlon_decode, ATTR_ATHLON_DECODE_DIRECT_DECODE)}},
    {"x87 load of an extended double decodes as vector",
     PROCESSOR_ATHLON,
     0,
     "(set (reg:TF 8) (mem:TF (reg:DI 3)))",
     104,
     {A(type, ATTR_TYPE_FP_MOVE), A(mode, ATTR_MODE_XF),
      A(athlon_decode, ATTR_ATHLON_DECODE_VECTOR_DECODE)}},
    {"a double moved to integer registers splits",
     PROCESSOR_ATHLON,
     0,
     "(set (reg:DF 0) (mem:DF (reg:DI 3)))",
     94,
     {A(type, ATTR_TYPE_COMPOUND), A(mode, ATTR_MODE_SI), LENGTH(16)}},
    {"direct call",
     PROCESSOR_PENTIUM,
     0,
     "(call (mem:QI (symbol_ref:DI \"f\")) (const_int 0))",
     510,
     {A(type, ATTR_TYPE_CALL), A(memory, ATTR_MEMORY_NO_ACCESS), A(length_immediate, 4),
      A(length_address, 0), A(modrm, 0), A(pent_pair, ATTR_PENT_PAIR_V_PIPE_ONLY)}},
    {"direct call's decode and micro-ops",
     PROCESSOR_PENTIUM,
     0,
     "(call (mem:QI (symbol_ref:DI \"f\")) (const_int 0))",
     510,
     {A(athlon_decode, ATTR_ATHLON_DECODE_VECTOR_DECODE), A(ppro_uops, ATTR_PPRO_UOPS_MANY_UOPS),
      LENGTH(5)}},
    {"one-bit shift right of a 16-bit register",
     PROCESSOR_PENTIUM,
     0,
     "(parallel [(set (reg:HI 0) (lshiftrt:HI (reg:HI 0) (const_int 1))) " FLAGS "])",
     458,
     {A(type, ATTR_TYPE_SHIFT_ROTATE), A(mode, ATTR_MODE_UNSPECIFIED), LENGTH(2)}},
    {"blockage and nop",
     PROCESSOR_PENTIUM,
     0,
     "(unspec_volatile [(const_int 0)] 0)",
     513,
     {LENGTH(0), A(type, ATTR_TYPE_UNCLASSIFIED), A(modrm, 1)}},
};

TEST_F(InsnAttr, AnswersUnderProcessorAndPic)
{
  for (const answer_case &c : answer_cases) {
    SCOPED_TRACE(c.what);
    tune_processor = c.tune;
    // Stored for every row, zero included, so that the one row with PIC on does not affect those
    // after it.
    flag_pic = c.pic;
    rtx insn = insn_of(c.pattern, c.code);
    // Walks the full array of six, unused entries included, so the null test on the getter is
    // needed before the call.
    for (const answer &a : c.answers)
      if (a.getter)
        EXPECT_EQ(a.getter(insn), a.value) << a.name;
  }
}

TEST_F(InsnAttr, AnswersDoNotDependOnTheOrderOfQuestions)
{
  const char *pattern = "(set (reg:QI 0) (mem:QI (reg:DI 3)))";
  // On this processor the byte load is a widening move and the register copy below is a plain one,
  // both with code 60. An answer left over from the copy would therefore give a different type and
  // memory class.
  tune_processor = PROCESSOR_PENTIUMPRO;
  // Two separate insns with the same pattern, so that nothing remembered for the first can answer
  // for the second.
  rtx first = insn_of(pattern, 60), second = insn_of(pattern, 60);
  // The declarators are evaluated from left to right, so memory is asked before type here; the
  // second insn is asked in the opposite order.
  int memory = get_attr_memory(first), type = get_attr_type(first);
  /* Another insn's extraction in between must not leak into the answers. */
  insn_of("(set (reg:QI 0) (reg:QI 1))", 60);
  EXPECT_EQ(get_attr_type(second), type);
  EXPECT_EQ(get_attr_memory(second), memory);
  // Pins the value itself, as two equal but wrong answers would pass the comparisons above.
  EXPECT_EQ(memory, ATTR_MEMORY_LOAD_ONLY);
}

TEST_F(InsnAttr, AsmInsnsAnswerTheAsmValues)
{
  // A bare asm text and an asm with operands are two different RTL shapes; both must give the same
  // answers.
  rtx plain = md_test_insn("(asm_input \"nop\")");
  rtx with_operands = md_test_insn(
      "(set (reg:SI 0) (asm_operands:SI \"mov %1, %0\" \"=r\" 0 [(reg:SI 1)] [(asm_input:SI \"r\")] \"t.c\" 1))");
  for (rtx insn : {plain, with_operands}) {
    // The template text is not analysed: the "mov" between registers still reports its memory
    // access as not known.
    EXPECT_EQ(get_attr_type(insn), ATTR_TYPE_COMPOUND);
    EXPECT_EQ(get_attr_memory(insn), ATTR_MEMORY_NOT_KNOWN);
    EXPECT_EQ(get_attr_imm_disp(insn), ATTR_IMM_DISP_NOT_KNOWN);
    EXPECT_EQ(get_attr_modrm(insn), 1);
    EXPECT_EQ(get_attr_athlon_decode(insn), ATTR_ATHLON_DECODE_VECTOR_DECODE);
    EXPECT_EQ(get_attr_ppro_uops(insn), ATTR_PPRO_UOPS_MANY_UOPS);
    // The scheduling classes take the costly end: vector decode, many micro-ops and no pairing.
    EXPECT_EQ(get_attr_pent_pair(insn), ATTR_PENT_PAIR_NOT_PAIRABLE);
    // A fixed figure that does not depend on the text, as "nop" and the "mov" both give 128. The
    // variable and current lengths are 0.
    EXPECT_EQ(insn_default_length(insn), 128);
    EXPECT_EQ(insn_variable_length_p(insn), 0);
    EXPECT_EQ(insn_current_length(insn), 0);
  }
}

TEST_F(InsnAttr, UnrecognisedInsnEndsTheCompilation)
{
  // No move takes two memory operands, so the pattern matches no insn. Unlike an asm it has no
  // fallback answers, and asking for an attribute ends the process.
  rtx insn = md_test_insn("(set (mem:SI (reg:DI 3)) (mem:SI (reg:DI 4)))");
  // The getter runs in a child process, which must exit with status 1 and print this message on
  // standard error.
  EXPECT_EXIT(get_attr_memory(insn), ::testing::ExitedWithCode(1), "unrecognizable insn");
}

}  // namespace
