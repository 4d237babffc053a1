/* Tests of the final pass: operand and address printing in both
   dialects, the template writer, constant expressions, template
   selection, insn lengths, and whole functions written from hand-built
   insn chains with hard registers, each assembled by llvm-mc. */
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "generated/insn-output.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <stdlib.h>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Drives the assembler writer from hand-built RTL and compares the text it produces, from single
// operands to whole functions. The fixture sends assembler_stream to memory, and take() hands out
// what was written and starts an empty stream. Function tests build a chain beginning with a note,
// run shorten_branches where lengths matter, then call write_function_prologue,
// write_function_insns and usually write_function_epilogue. Dialect, flags, tuning and the current
// function are globals shared by these steps. Output that must end in an internal error is
// produced in a child process, and several texts are also given to llvm-mc.
enum { TEMPLATE_TEST_OPERANDS = 30 };

// SetUp gives each test dialect 0, Athlon tuning, no open asm region and no unwind tables;
// TearDown also clears reload_finished and the insn lengths. The flags for verbose asm, insn
// comments and detail comments are not reset here, so a test that sets one has to clear it again
// itself.
class Final : public RtlTest {
protected:
  memory_stream out;
  static void SetUpTestSuite()
  {
    tree_test_start();
    RtlTest::SetUpTestSuite();
  }
  void SetUp() override
  {
    RtlTest::SetUp();
    assembler_stream = memory_stream_open(out);
    assembler_syntax = dialect_index = 0;
    flag_pic = 0;
    asm_statement_insn = nullptr;
    app_mode_on = 0;
    target_flag_word = 0x3554031;
    tune_processor = arch_processor = PROCESSOR_ATHLON;
    flag_unwind_tables = flag_asynchronous_unwind_tables = 0;
    reset_current_section();
  }
  void TearDown() override
  {
    memory_stream_close(out);
    assembler_stream = nullptr;
    assembler_syntax = dialect_index = 0;
    reload_finished = 0;
    release_insn_lengths();
    RtlTest::TearDown();
  }
  // Closing and reopening the stream is what empties it. assembler_stream is assigned anew, so a
  // copy of the old pointer must not be used after this call.
  std::string take()
  {
    std::string text = memory_stream_text(out);
    memory_stream_close(out);
    assembler_stream = memory_stream_open(out);
    return text;
  }
  // Sets both globals together, since the writer's two views of the dialect have to agree: 0 is
  // AT&T, 1 is Intel.
  void dialect(int d) { assembler_syntax = dialect_index = d; }
  // Returns everything written since the last take(), so the stream has to be empty beforehand for
  // the result to be the operand alone.
  std::string operand(rtx x, int code)
  {
    print_operand(assembler_stream, x, code);
    return take();
  }
};

// A plain name gets an underscore when printed, so "x" comes out as _x; a name starting with "*"
// is printed without the star and without a prefix.
rtx sym(const char *name)
{
  return make_rtx_s(SYMBOL_REF, DImode, name);
}

rtx plus(rtx a, rtx b)
{
  return make_rtx_ee(PLUS, DImode, a, b);
}

rtx mem(machine_mode m, rtx address)
{
  return make_mem_rtx(m, address);
}

/* ---- operand printing ---- */

struct operand_case {
  const char *what;
  // A function instead of a finished rtx: the table is initialised before the fixture has set up
  // any RTL state, and each dialect gets a newly made operand.
  rtx (*make)();
  // The letter between '%' and the operand number, or 0 when there is none.
  int code;
  const char *att, *intel;
};

// Register numbers are the compiler's own, not the hardware's: 0 to 3 are ax, dx, cx and bx, 8 is
// the x87 stack top, 21 is xmm0, 29 is mm0 and 37 is r8. The second group of xmm registers lies
// apart from the first, so xmm3 is 24 but xmm9 is 46.
const operand_case operand_cases[] = {
  {"eax", [] { return reg(SImode, 0); }, 0, "%eax", "eax"},
  {"rax by q", [] { return reg(SImode, 0); }, 'q', "%rax", "rax"},
  {"al by b", [] { return reg(SImode, 0); }, 'b', "%al", "al"},
  {"ah by h", [] { return reg(SImode, 0); }, 'h', "%ah", "ah"},
  {"ax by w", [] { return reg(SImode, 0); }, 'w', "%ax", "ax"},
  {"rbx", [] { return reg(DImode, 3); }, 0, "%rbx", "rbx"},
  {"r9", [] { return reg(DImode, 38); }, 0, "%r9", "r9"},
  {"r9d by k", [] { return reg(DImode, 38); }, 'k', "%r9d", "r9d"},
  {"r9b by b", [] { return reg(DImode, 38); }, 'b', "%r9b", "r9b"},
  {"r10w by w", [] { return reg(DImode, 39); }, 'w', "%r10w", "r10w"},
  {"st", [] { return reg(DFmode, 8); }, 0, "%st", "st"},
  {"st(0) by y", [] { return reg(DFmode, 8); }, 'y', "%st(0)", "st(0)"},
  {"st(1) by y", [] { return reg(DFmode, 9); }, 'y', "%st(1)", "st(1)"},
  {"xmm3 in DI", [] { return reg(DImode, 24); }, 0, "%xmm3", "xmm3"},
  {"xmm9", [] { return reg(DFmode, 46); }, 0, "%xmm9", "xmm9"},
  {"mm2 in DI", [] { return reg(DImode, 31); }, 0, "%mm2", "mm2"},
  {"const 5", [] { return cint(5); }, 0, "$5", "5"},
  {"const -7 by P", [] { return cint(-7); }, 'P', "-7", "-7"},
  {"symbol", [] { return sym("x"); }, 0, "$_x", "OFFSET _x"},
  {"symbol by P", [] { return sym("x"); }, 'P', "_x", "_x"},
  {"frame slot", [] { return mem(DImode, plus(reg(DImode, 6), cint(-8))); }, 0, "-8(%rbp)",
   "QWORD PTR [rbp-8]"},
  {"frame slot by k", [] { return mem(DImode, plus(reg(DImode, 6), cint(-8))); }, 'k',
   "-8(%rbp)", "DWORD PTR [rbp-8]"},
  {"scaled index",
   [] {
     // The address is rax * 4 + rbp - 8, nested as ((index * scale) + base) + displacement.
     return mem(SImode, plus(plus(make_rtx_ee(MULT, DImode, reg(DImode, 0), cint(4)),
                                  reg(DImode, 6)),
                             cint(-8)));
   },
   0, "-8(%rbp,%rax,4)", "DWORD PTR [rbp-8+rax*4]"},
  {"symbol memory", [] { return mem(DImode, sym("x")); }, 0, "_x(%rip)", "QWORD PTR _x[rip]"},
  {"call target by P", [] { return mem(QImode, sym("f")); }, 'P', "_f", "_f"},
  {"absolute address", [] { return mem(DImode, cint(4096)); }, 0, "4096", "QWORD PTR ds:4096"},
  {"symbol plus offset",
   [] { return mem(SImode, make_rtx_e(CONST, DImode, plus(sym("t"), cint(12)))); }, 0,
   "_t+12(%rip)", "DWORD PTR _t+12[rip]"},
  {"memory by X", [] { return mem(DImode, reg(DImode, 0)); }, 'X', "(%rax)", "[rax]"},
  {"indirect register by A", [] { return reg(DImode, 0); }, 'A', "*%rax", "rax"},
  {"indirect memory by A", [] { return mem(DImode, reg(DImode, 3)); }, 'A', "*(%rbx)",
   "QWORD PTR [rbx]"},
  {"size l", [] { return reg(SImode, 0); }, 'L', "l", ""},
  {"z of DI memory", [] { return mem(DImode, reg(DImode, 0)); }, 'z', "q", ""},
  {"z of DF memory", [] { return mem(DFmode, reg(DImode, 0)); }, 'z', "l", ""},
  {"z of SF memory", [] { return mem(SFmode, reg(DImode, 0)); }, 'z', "s", ""},
  {"z of HI memory", [] { return mem(HImode, reg(DImode, 0)); }, 'z', "", ""},
  {"z of XF memory", [] { return mem(XFmode, reg(DImode, 0)); }, 'z', "t", ""},
  {"z of an x87 register", [] { return reg(DFmode, 9); }, 'z', "", ""},
};

TEST_F(Final, OperandsInBothDialects)
{
  for (const operand_case &c : operand_cases) {
    dialect(0);
    EXPECT_EQ(operand(c.make(), c.code), c.att) << c.what;
    dialect(1);
    EXPECT_EQ(operand(c.make(), c.code), c.intel) << c.what;
  }
}

struct register_name_case {
  machine_mode mode;
  int regno, code;
  const char *name; /* without the '%' */
};

// A size letter overrides the mode: register 5 in QImode by 'k' is edi. With code 0 the mode
// decides, so register 38 in QImode is r9b.
const register_name_case register_name_cases[] = {
    {SImode, 0, 0, "eax"},    {SImode, 7, 0, "esp"},     {DImode, 3, 0, "rbx"},
    {HImode, 2, 0, "cx"},     {QImode, 1, 0, "dl"},      {SImode, 6, 'b', "bpl"},
    {SImode, 3, 'h', "bh"},   {SImode, 4, 'w', "si"},    {QImode, 5, 'k', "edi"},
    {SImode, 0, 'q', "rax"},  {DFmode, 8, 'y', "st(0)"}, {DFmode, 9, 'y', "st(1)"},
    {XFmode, 10, 0, "st(2)"}, {SFmode, 21, 0, "xmm0"},   {V4SFmode, 28, 0, "xmm7"},
    {DImode, 29, 0, "mm0"},   {SImode, 37, 0, "r8d"},    {DImode, 44, 0, "r15"},
    {QImode, 38, 0, "r9b"},   {HImode, 40, 'w', "r11w"},
};

/* Register names in both dialects, written one after another until the
   stream's buffer has filled and been emptied several times, so that
   names are cut at its end as well as copied whole into it. */
TEST_F(Final, RegisterNamesWholeAndAtTheBufferEnd)
{
  for (int d = 0; d < 2; d++) {
    dialect(d);
    std::string expected;
    // Twenty names in each of 3000 rounds make 60000 writes per dialect. The names differ in
    // length, so the end of the buffer falls at varying places within them.
    for (int round = 0; round < 3000; round++)
      for (const register_name_case &c : register_name_cases) {
        print_reg(reg(c.mode, c.regno), c.code, assembler_stream);
        put_char(round % 7 ? ',' : '\n', assembler_stream);
        expected += std::string(d ? "" : "%") + c.name + (round % 7 ? "," : "\n");
      }
    EXPECT_EQ(take(), expected) << "dialect " << d;
  }
  dialect(0);
}

/* The x87 arithmetic routine rewrites its buffer: the plan kept for its
   address is made again when the text changed. */
TEST_F(Final, RewrittenRoutineTemplateIsComparedWithItsPlan)
{
  rtx ops[3] = {reg(SImode, 0), reg(SImode, 1), reg(SImode, 2)};
  // The first text comes back in the third step, after another text has used the same buffer, so a
  // plan left from the second step would show up here.
  const char *texts[] = {"neg{l}\t%0", "not{l}\t%1", "neg{l}\t%0", "inc{l}\t%2"};
  const char *expected[] = {"\tnegl\t%eax\n", "\tnotl\t%edx\n", "\tnegl\t%eax\n", "\tincl\t%ecx\n"};
  for (int k = 0; k < 4; k++) {
    // Writes into the routine's own buffer, so the address passed below stays the same while the
    // text behind it changes.
    snprintf(output_387_binary_text, sizeof output_387_binary_text, "%s", texts[k]);
    write_code_template(0, output_387_binary_text, ops);
    EXPECT_EQ(take(), expected[k]) << texts[k];
  }
}

struct condition_case {
  rtx_code code;
  machine_mode mode;
  int letter;
  const char *text;
};

TEST_F(Final, ConditionSuffixes)
{
  // 'C' writes the condition and 'c' its reverse, so NE gives "ne" and "e". 'F' and 'f' do the
  // same with the x87 conditional move names. The flags mode matters too: LT is "l" in CCGCmode
  // but "s", the sign flag alone, in CCNOmode.
  const condition_case cases[] = {
    {EQ, CCZmode, 'C', "e"},    {NE, CCZmode, 'C', "ne"},   {NE, CCZmode, 'c', "e"},
    {GT, CCmode, 'C', "g"},     {GTU, CCmode, 'C', "a"},    {GTU, CCmode, 'F', "nbe"},
    {LT, CCNOmode, 'C', "s"},   {LT, CCGCmode, 'C', "l"},   {GE, CCGOCmode, 'C', "ns"},
    {GE, CCmode, 'C', "ge"},    {LTU, CCmode, 'C', "b"},    {LTU, CCmode, 'c', "ae"},
    {LEU, CCmode, 'C', "be"},   {UNORDERED, CCmode, 'C', "p"}, {UNORDERED, CCmode, 'F', "u"},
    {ORDERED, CCmode, 'f', "u"},
  };
  for (const condition_case &c : cases) {
    rtx test = make_rtx_ee(c.code, VOIDmode, reg(c.mode, FLAGS_REG), cint(0));
    EXPECT_EQ(operand(test, c.letter), c.text) << rtx_name(c.code) << " " << (char) c.letter;
  }
}

TEST_F(Final, SsePredicateNames)
{
  // The SSE compare has no predicates for "greater", so such codes come out as negated ones: GE is
  // "nlt" and UNGT is "nle".
  const std::pair<rtx_code, const char *> cases[] = {
    {EQ, "eq"}, {UNLT, "lt"}, {LE, "le"}, {UNORDERED, "unord"}, {LTGT, "neq"},
    {GE, "nlt"}, {UNGT, "nle"}, {ORDERED, "ord"},
  };
  for (auto &c : cases) {
    rtx test = make_rtx_ee(c.first, VOIDmode, reg(V4SFmode, 21), reg(V4SFmode, 22));
    EXPECT_EQ(operand(test, 'D'), c.second);
  }
}

TEST_F(Final, BadOperandsAreInternalErrors)
{
  auto expect_error = [&](rtx x, int code, const char *message) {
    // A bad operand ends the process with status 1, so the print runs in a child and the parent
    // reads the child's status and error text.
    child_result r = run_in_child([&] { print_operand(assembler_stream, x, code); });
    EXPECT_EQ(r.status, 1) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  };
  expect_error(reg(DImode, 38), 'h', "extended registers have no high halves");
  expect_error(reg(SImode, 0), '!', "output_operand: invalid operand code `!'");
  // QImode has no suffix to give and is an error, whereas HImode memory in operand_cases prints an
  // empty one.
  expect_error(mem(QImode, reg(DImode, 0)), 'z', "Internal compiler error");
  expect_error(reg(DImode, 17), 0, "Internal compiler error");
  expect_error(reg(DImode, 0), 'C', "output_operand: invalid operand code `C'");
  expect_error(reg(DImode, 0), 'c', "invalid operand code 'c'");
}

TEST_F(Final, JumpTableEntries)
{
  write_jump_table_entry(assembler_stream, 7);
  // The two dots cancel: L7-.+(.-L3) equals L7-L3, the distance from label 3 to label 7, stored in
  // four bytes.
  write_jump_table_offset(assembler_stream, 7, 3);
  EXPECT_EQ(take(), "\t.quad\tL7\n\t.long\tL7-.+(.-L3)\n");
}

TEST_F(Final, DoubleWordHalves)
{
  // (1 << 32) + 2 splits into low word 2 and high word 1. For memory, the high half is the same
  // address plus 4 in SImode.
  rtx ops[2] = {cint(((int64_t) 1 << 32) + 2), mem(DImode, reg(DImode, 6))};
  rtx low[2], high[2];
  split_double_word(ops, 2, low, high);
  // Compares pointers, which works because integer constants of equal value are one shared node.
  EXPECT_EQ(low[0], cint(2));
  EXPECT_EQ(high[0], cint(1));
  EXPECT_EQ(rtx_mode_of(high[1]), SImode);
  dialect(0);
  EXPECT_EQ(operand(high[1], 0), "4(%rbp)");
}

/* ---- templates ---- */

struct template_case {
  const char *templ;
  const char *att, *intel;
};

TEST_F(Final, TemplateDialectsAndRepeatPrefixes)
{
  rtx ops[3] = {reg(SImode, 0), reg(SImode, 1), cint(4)};
  // In braces the first choice is AT&T and the second Intel; a third is ignored, and "{q}" alone
  // leaves nothing for Intel. A bar outside braces is plain text. repz and repnz are rewritten as
  // repe and repne, while rep stays. %c2 prints the constant bare and %n2 prints it negated.
  const template_case cases[] = {
    {"add{l}\t{%2, %0|%0, %2}", "\taddl\t$4, %eax\n", "\tadd\teax, 4\n"},
    {"push{w}\t{|WORD PTR }%1", "\tpushw\t%edx\n", "\tpush\tWORD PTR edx\n"},
    {"repz{\n\t| }cmpsb", "\trepe\n\tcmpsb\n", "\trepe cmpsb\n"},
    {"repnz{\n\t| }scasb", "\trepne\n\tscasb\n", "\trepne scasb\n"},
    {"cwtd\n\tidiv{w}\t%2", "\tcwtd\n\tidivw\t$4\n", "\tcwtd\n\tidiv\t4\n"},
    {"{cltq|cdqe}", "\tcltq\n", "\tcdqe\n"},
    {"{a|b|c}", "\ta\n", "\tb\n"},
    {"x{q}y", "\txqy\n", "\txy\n"},
    {"100%% a|b", "\t100% a|b\n", "\t100% a|b\n"},
    {"rep\n\trepz", "\trep\n\trepe\n", "\trep\n\trepe\n"},
    {"%c2,%n2", "\t4,-4\n", "\t4,-4\n"},
  };
  for (const template_case &c : cases) {
    dialect(0);
    write_insn_template(c.templ, ops);
    EXPECT_EQ(take(), c.att) << c.templ;
    dialect(1);
    write_insn_template(c.templ, ops);
    EXPECT_EQ(take(), c.intel) << c.templ;
  }
  // An empty template writes nothing at all, not even the tab and newline that go around other
  // templates.
  write_insn_template("", ops);
  EXPECT_EQ(take(), "");
}

/* An insn's template is written from the plan kept for it as from the
   plan an asm statement's template gets for the one write, each time, in
   both dialects and with the operand comments of -fverbose-asm; the kept
   plan follows the text at an address whose text changes. */
TEST_F(Final, KeptTemplatePlansWriteWhatAFreshPlanWrites)
{
  rtx ops[3] = {reg(SImode, 0), mem(DImode, reg(DImode, 6)), cint(4)};
  std::string long_template;
  // 200 copies make 600 characters with 200 operand uses, a plan far longer than those of the
  // other templates.
  for (int k = 0; k < 200; k++)
    long_template += "a%0";
  const char *templates[] = {
      "add{l}\t{%2, %0|%0, %2}",
      "repz{\n\t| }cmpsb",
      "cwtd\n\t\trepnz idiv{w}\t%2\n%1",
      "100%% a|b}c",
      "{a|b|c} %= %*%0 x%k0,%c2,%n2",
      "{cltq}",
      long_template.c_str(),
  };
  // Setting asm_statement_insn makes the writer treat the text as an asm statement's, with three
  // operands to match ops. It is cleared before returning, so the next write counts as a machine
  // insn again and takes the kept plan.
  auto fresh = [&](const char *templ) {
    rtx insn = new_insn_node(const0_rtx());
    asm_statement_insn = insn;
    asm_statement_operand_count = 3;
    write_insn_template(templ, ops);
    asm_statement_insn = nullptr;
    return take();
  };
  // "%=" prints this counter, and write_insn_template does not advance it, so all the writes
  // compared here show the same number.
  output_insn_counter = 7;
  for (int verbose = 0; verbose < 2; verbose++)
    for (int d = 0; d < 2; d++)
      for (const char *templ : templates) {
        flag_verbose_asm = verbose;
        dialect(d);
        std::string expected = fresh(templ);
        write_insn_template(templ, ops);
        EXPECT_EQ(take(), expected) << templ << " dialect " << d << " verbose " << verbose;
        write_insn_template(templ, ops);
        EXPECT_EQ(take(), expected) << templ << " again";
      }
  flag_verbose_asm = 0;
  dialect(0);
  // One address holds two texts in turn: the second write has to give notl with operand 2, not the
  // plan made for negl.
  char buffer[32];
  snprintf(buffer, sizeof buffer, "%s", "neg{l}\t%0");
  write_insn_template(buffer, ops);
  EXPECT_EQ(take(), "\tnegl\t%eax\n");
  snprintf(buffer, sizeof buffer, "%s", "not{l}\t%2");
  write_insn_template(buffer, ops);
  EXPECT_EQ(take(), "\tnotl\t$4\n");
}

/* Whether TEMPL's %-codes are plain operands, or operands with a size
   letter, that registers of SImode can stand for. */
bool register_operand_template_p(const char *templ)
{
  // Each '%' found is judged in turn: "%%" is skipped, "%2" and "%k1" pass, and "%l0" gives false
  // because 'l' is neither an admitted letter nor a digit. A template without any '%' gives true.
  for (const char *p = templ; (p = strchr(p, '%'));) {
    p++;
    if (*p == '%') {
      p++;
      continue;
    }
    if (strchr("kwbz", *p))
      p++;
    if (*p < '0' || *p > '9')
      return false;
  }
  return true;
}

/* Calls VISIT with the code, alternative and template of every template
   of the output table (one per alternative where the table has one per
   alternative), chosen_alternative set to the alternative. */
template <typename F>
void for_each_table_template(F visit)
{
  for (int code = 0; code < NUM_INSN_CODES; code++) {
    int kind = insn_code_table[code].output_kind;
    // Two tests in one: a single-template code is skipped when it has no text, and any other kind
    // is skipped unless it has a template per alternative.
    if (kind == OUTPUT_SINGLE_TEMPLATE ? !insn_output_table[code].templ
                                       : kind != OUTPUT_TEMPLATE_PER_ALTERNATIVE)
      continue;
    int alternatives =
        kind == OUTPUT_TEMPLATE_PER_ALTERNATIVE ? insn_code_table[code].n_alternatives : 1;
    for (int a = 0; a < alternatives; a++) {
      // Has to be set before get_insn_template, which is given no insn here and picks a
      // per-alternative template by this global.
      chosen_alternative = a;
      visit(code, a, get_insn_template(code, nullptr));
    }
  }
  // Back to "no alternative", so that the last one visited does not affect later code.
  chosen_alternative = -1;
}

/* Every template of the output table, at each of its alternatives, in
   both dialects and with -fverbose-asm, is written from the plan kept
   for it, its text not compared, as write_insn_template writes it, the
   first time and again, and again once the dialect changed. */
TEST_F(Final, TablePlansWriteWhatTheTemplateWrites)
{
  rtx ops[TEMPLATE_TEST_OPERANDS];
  // Fills all 30 slots, so a template may name any operand below that. Registers 0 to 3 have names
  // in byte, word and double word size, which the letters b, w and k ask for.
  for (int i = 0; i < TEMPLATE_TEST_OPERANDS; i++)
    ops[i] = reg(SImode, i % 4);
  int written = 0;
  for (int verbose = 0; verbose < 2; verbose++)
    for (int d = 0; d < 2; d++)
      for_each_table_template([&](int code, int a, const char *templ) {
        if (templ[0] == '#' || !register_operand_template_p(templ))
          return;
        flag_verbose_asm = verbose;
        dialect(d);
        // The result of this write is the reference; the two writes by insn code that follow must
        // match it, the second one after the plan is certain to exist.
        write_insn_template(templ, ops);
        std::string expected = take();
        write_code_template(code, templ, ops);
        EXPECT_EQ(take(), expected) << code << " " << a << " dialect " << d;
        write_code_template(code, templ, ops);
        EXPECT_EQ(take(), expected) << code << " " << a << " again";
        written++;
      });
  flag_verbose_asm = 0;
  dialect(0);
  chosen_alternative = -1;
  // Guards against the filter turning every template away, in which case the comparisons above
  // would pass without having run.
  EXPECT_GT(written, 0);
}

/* Every operand number a template of the output table names (after '%'
   and an optional letter) is below its code's operand count: the
   template reads only the slots the code's extraction fills. */
TEST_F(Final, TableTemplatesNameOnlyExtractedOperands)
{
  int checked = 0;
  for_each_table_template([&](int code, int a, const char *templ) {
    for (const char *p = templ; *p; p++) {
      if (*p != '%')
        continue;
      // Steps over both characters, so the digit in "%%0" is not taken for an operand number.
      if (p[1] == '%') {
        p++;
        continue;
      }
      // An optional letter is passed over before the digits: "%k12" gives 1 * 10 + 2 = 12. Codes
      // without a number, such as "%=", are left alone.
      const char *q = p + 1;
      if ((*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))
        q++;
      if (*q < '0' || *q > '9')
        continue;
      int n = 0;
      for (; *q >= '0' && *q <= '9'; q++)
        n = n * 10 + (*q - '0');
      EXPECT_LT(n, insn_code_table[code].n_operands) << code << " " << a << ": " << templ;
      checked++;
    }
  });
  EXPECT_GT(checked, 0);
}

/* A label operand is written "L" and its number, and an identifier of
   that name, once made, is marked as referenced by the write. */
TEST_F(Final, LabelOperandMarksTheIdentifierOfItsName)
{
  rtx label = new_code_label();
  rtx ops[1] = {make_rtx_u00(LABEL_REF, VOIDmode, label)};
  std::string name = "L" + std::to_string(label_number(label));
  write_insn_template("jmp\t%l0", ops);
  EXPECT_EQ(take(), "\tjmp\t" + name + "\n");
  tree id = identifier_for_text(name.c_str());
  // Cleared after the identifier is made, so that finding it set below proves the second write did
  // it. The first write took place before this test asked for the identifier.
  id->f.static_flag = 0;
  write_insn_template("jmp\t%l0", ops);
  EXPECT_EQ(take(), "\tjmp\t" + name + "\n");
  EXPECT_EQ(id->f.static_flag, 1u);
}

/* A label's name as "*%s%ld" formats it, for the prefixes of the
   internal, frame and constant labels and numbers of every length. */
TEST_F(Final, InternalLabelNamesAsTheFormatWritesThem)
{
  static const char *const prefixes[] = {"L", "LC", "LFB", "LFE", "LCFI", "LPBX"};
  // The smallest long is written as a subtraction because its digits without the sign do not fit
  // in a long.
  static const long numbers[] = {
      0, 7, 10, 99, 123456, 2147483647L, 9223372036854775807L, -1, -9223372036854775807L - 1};
  for (const char *prefix : prefixes)
    for (long number : numbers) {
      // The longest name here is "*LCFI" followed by the 20 characters of the smallest long: 25
      // characters and the terminator, which fits in 32.
      char expected[48], name[32];
      snprintf(expected, sizeof expected, "*%s%ld", prefix, number);
      internal_label_name(name, prefix, number);
      EXPECT_STREQ(name, expected);
    }
}

TEST_F(Final, InsnCounterIsOnePerInsn)
{
  rtx ops[1] = {nullptr};
  output_insn_counter = 41;
  // Both uses within one template print 41, so a template can define a local label and refer to
  // it; the number changes between insns.
  write_insn_template("a%=\n\tb%=", ops);
  // Plays the part of the loop over insns, since writing a template leaves the counter alone.
  output_insn_counter++;
  write_insn_template("c%=", ops);
  EXPECT_EQ(take(), "\ta41\n\tb41\n\tc42\n");
}

TEST_F(Final, TemplateErrorsOfMachineInsnsAreInternal)
{
  rtx ops[30] = {};
  ops[0] = reg(DImode, 0);
  // "%30" is the first number past the last operand slot. The 20-digit number is too large even
  // for 64 bits and must still be reported as out of range, not wrap round to a valid slot.
  const std::pair<const char *, const char *> cases[] = {
    {"{a|{b}}", "output_operand: nested assembly dialect alternatives"},
    {"%k", "output_operand: operand number missing after %-letter"},
    {"%!", "output_operand: invalid %-code"},
    {"%30", "output_operand: operand number out of range"},
    {"%99999999999999999999", "output_operand: operand number out of range"},
    {"%l0", "output_operand: `%l' operand isn't a label"},
  };
  for (auto &c : cases) {
    // In dialect 1 the alternative being written of "{a|{b}}" is the one that holds the inner
    // brace.
    dialect(1);
    child_result r = run_in_child([&] { write_insn_template(c.first, ops); });
    EXPECT_EQ(r.status, 1) << c.first;
    EXPECT_NE(r.err.find(c.second), std::string::npos) << c.first << ": " << r.err;
  }
  dialect(1);
  child_result r = run_in_child([&] { write_insn_template("{a", ops); });
  EXPECT_NE(r.err.find("unterminated assembly dialect alternative"), std::string::npos) << r.err;
}

TEST_F(Final, ConstantExpressions)
{
  rtx x = sym("x");
  write_constant_expression(assembler_stream, plus(x, cint(-8)));
  fputc(' ', assembler_stream);
  // The symbol is printed first even when it is the second operand of the sum, giving _x+4.
  write_constant_expression(assembler_stream, plus(cint(4), x));
  fputc(' ', assembler_stream);
  // Low word 2 and high word 1 print as one 128-bit number. The next constant has low word -1 and
  // high word 0, so it prints as sixteen f digits and not as -1.
  write_constant_expression(assembler_stream, new_const_double(VOIDmode, 2, 1));
  fputc(' ', assembler_stream);
  write_constant_expression(assembler_stream, new_const_double(VOIDmode, -1, 0));
  fputc(' ', assembler_stream);
  write_constant_expression(assembler_stream, make_rtx_ee(MINUS, DImode, x, sym("y")));
  fputc(' ', assembler_stream);
  write_constant_expression(assembler_stream, make_rtx_s(SYMBOL_REF, DImode, "*LC3"));
  EXPECT_EQ(take(), "_x-8 _x+4 0x10000000000000002 0xffffffffffffffff _x-_y LC3");
}

TEST_F(Final, AsmFprintfDialects)
{
  dialect(0);
  // "%%r%s" with "10" yields %r10, "%U" writes the prefix of user labels, an underscore, and "{q}"
  // appears only in dialect 0.
  asm_fprintf(assembler_stream, "\tpush{q}\t%%r%s %d %U\n", "10", 3);
  dialect(1);
  // The cast makes the shift 64 bits wide; 1 << 40 does not fit in an int.
  asm_fprintf(assembler_stream, "\tpush{q}\t%%r%s %ld\n", "10", (long) 1 << 40);
  EXPECT_EQ(take(), "\tpushq\t%r10 3 _\n\tpush\t%r10 1099511627776\n");
}

/* ---- selection, chains and lengths ---- */

rtx flags_clobber()
{
  // An x86 add changes the flags, so the add patterns built in these tests pair the SET with this
  // clobber in a PARALLEL.
  return make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, FLAGS_REG));
}

rtx parallel2(rtx a, rtx b)
{
  return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, a, b));
}

/* The insn made from PATTERN at the end of the chain, recognised. */
rtx emit_recognised(rtx pattern, bool jump = false)
{
  rtx insn = jump ? emit_jump_insn_at_end(pattern) : emit_insn_at_end(pattern);
  // An EXPECT, because a gtest ASSERT cannot stand in a function that returns a value. An
  // unrecognised pattern is reported and the insn is returned all the same.
  EXPECT_GE(cached_insn_code(insn), 0) << "unrecognised pattern";
  return insn;
}

// Gives an empty string when llvm-mc accepts TEXT, and otherwise its messages and exit status, so
// comparing with "" also prints the reason for a failure. Trouble with the temporary file or the
// pipe comes back as text too and cannot pass for success.
std::string assemble_problems(const std::string &text)
{
  // A writable array, because mkstemp replaces the six X characters in place.
  char path[] = "/tmp/zorb-final-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0)
    return "mkstemp failed";
  if (write(fd, text.data(), text.size()) != (ssize_t) text.size()) {
    close(fd);
    unlink(path);
    return "write failed";
  }
  close(fd);
  std::string command = std::string("/usr/lib/llvm-14/bin/llvm-mc -triple=x86_64-pc-windows-msvc "
                                    "-filetype=obj -o /dev/null ")
                        + path + " 2>&1";
  std::string problems;
  FILE *p = popen(command.c_str(), "r");
  char line[512];
  while (p && fgets(line, sizeof line, p))
    problems += line;
  // All output has been read before the pipe is closed, and the file is removed after that, as
  // llvm-mc may need it until it ends.
  int status = p ? pclose(p) : -1;
  unlink(path);
  return status == 0 ? "" : problems + " (status " + std::to_string(status) + ")";
}

/* A small function in hard registers: a loop adding 8 to rax until it is
   zero, then a call and a return. */
void build_loop_function(rtx *jcc_out)
{
  // The chain has to begin with a note: write_function_prologue stops with an internal error on
  // any other first insn.
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_recognised(set(reg(DImode, 0), reg(DImode, 4)));
  rtx top = new_code_label();
  emit_label_at_end(top);
  emit_recognised(parallel2(set(reg(DImode, 0), plus(reg(DImode, 0), cint(8))), flags_clobber()));
  emit_recognised(set(reg(CCNOmode, FLAGS_REG),
                      make_rtx_ee(COMPARE, CCNOmode, reg(DImode, 0), cint(0))));
  rtx test = make_rtx_ee(NE, VOIDmode, reg(CCNOmode, FLAGS_REG), cint(0));
  rtx jcc = emit_recognised(set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, test,
                                                       make_rtx_u00(LABEL_REF, VOIDmode, top),
                                                       pc_rtx())),
                            true);
  // Set by hand, as the chain is built directly. The tests read the label back through this field
  // to form the expected names.
  jump_label(jcc) = top;
  emit_recognised(set(mem(DImode, plus(reg(DImode, 6), cint(-16))), reg(DImode, 0)));
  emit_recognised(set(reg(DImode, 1), mem(DImode, sym("g"))));
  emit_recognised(make_rtx_bare(RETURN, VOIDmode), true);
  emit_barrier_at_end();
  *jcc_out = jcc;
}

// The text goes to assembler_stream, and the returned string is empty; the caller fetches the
// output with take(). Lengths are computed anew at each call, before anything is written.
std::string write_function(rtx first)
{
  shorten_branches(first);
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  write_function_epilogue();
  return "";
}

TEST_F(Final, HandBuiltFunctionIsWrittenAndAssembles)
{
  // The chain uses hard registers, as insns do after reload; TearDown puts the flag back.
  reload_finished = 1;
  rtx jcc;
  build_loop_function(&jcc);
  // The same chain is written twice, so writing it in one dialect must leave it fit to be written
  // in the other.
  for (int d = 0; d < 2; d++) {
    dialect(d);
    write_function(current_first_insn());
    std::string text = take();
    if (d == 0) {
      EXPECT_EQ(text, "\tmovq\t%rsi, %rax\n"
                      "L" + std::to_string(label_number(jump_label(jcc))) + ":\n"
                      "\taddq\t$8, %rax\n"
                      "\ttestq\t%rax, %rax\n"
                      "\tjne\tL" + std::to_string(label_number(jump_label(jcc))) + "\n"
                      "\tmovq\t%rax, -16(%rbp)\n"
                      "\tmovq\t_g(%rip), %rdx\n"
                      "\tret\n");
    } else {
      EXPECT_NE(text.find("\tmov\trax, rsi\n"), std::string::npos) << text;
      EXPECT_NE(text.find("\tmov\tQWORD PTR [rbp-16], rax\n"), std::string::npos) << text;
      // llvm-mc reads AT&T syntax unless told otherwise, so the Intel text needs this directive in
      // front.
      text = ".intel_syntax noprefix\n" + text;
    }
    EXPECT_EQ(assemble_problems(".text\n_g:\n" + text), "") << text;
  }
}

TEST_F(Final, ShortAndLongConditionalJumps)
{
  reload_finished = 1;
  rtx jcc;
  build_loop_function(&jcc);
  shorten_branches(current_first_insn());
  // The loop is short enough for the two-byte form, an opcode and an 8-bit displacement. The
  // default length stays 6, the form with a 32-bit displacement. The branch goes back to the top
  // label, so it is not a forward one.
  EXPECT_EQ(insn_length_of(jcc), 2);
  EXPECT_TRUE(final_forward_branch_p(jcc) == 0);
  EXPECT_EQ(insn_default_length(jcc), 6);
}

TEST_F(Final, AsmStatementsShareOneRegion)
{
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, "nop"));
  // An empty statement writes no line and does not end the region, so nop and pause stand
  // together. The label after them closes it, and int3 needs a second region.
  emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, ""));
  emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, "pause"));
  emit_label_at_end(new_code_label());
  emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, "int3"));
  rtx first = current_first_insn();
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  write_function_epilogue();
  std::string text = take();
  // The '#' directly before APP keeps this count from including the "#NO_APP" lines.
  EXPECT_EQ(count_of(text, "#APP\n"), 2) << text;
  EXPECT_EQ(count_of(text, "#NO_APP\n"), 2) << text;
  EXPECT_EQ(text.find("#APP\n\tnop\n\tpause\n#NO_APP\n"), 0u) << text;
  EXPECT_EQ(assemble_problems(text), "") << text;
}

TEST_F(Final, FirstInsnMustBeANote)
{
  rtx insn = emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, "nop"));
  child_result r = run_in_child([&] { write_function_prologue(insn, assembler_stream); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Internal compiler error"), std::string::npos) << r.err;
}

TEST_F(Final, OnlyAnInsnWithASubregIsResolved)
{
  reload_finished = 1;
  rtx copy = emit_recognised(set(reg(DImode, 0), reg(DImode, 1)));
  rtx load = emit_recognised(set(reg(SImode, 0), make_rtx_ei(SUBREG, SImode, reg(DImode, 1), 0)));
  /* No SUBREG: nothing to change, and the operand record stays the last
     one taken (the checking build resolves every insn, to compare). */
  extract_insn_once(load);
  EXPECT_FALSE(resolve_operand_subregs_if_any(copy));
#if !ZORB_CHECKING
  EXPECT_EQ(insn_operand_record.extracted_insn, load);
#endif
  EXPECT_EQ(rtx_code_of(set_src(insn_pattern(load))), SUBREG);
  /* A SUBREG of a hard register becomes the register. */
  EXPECT_TRUE(resolve_operand_subregs_if_any(load));
  rtx src = set_src(insn_pattern(load));
  EXPECT_EQ(rtx_code_of(src), REG);
  EXPECT_EQ(reg_number(src), 1);
  EXPECT_EQ(rtx_mode_of(src), SImode);
  // The operand record must hold the very node now in the pattern; operands are printed from the
  // record, which would otherwise still show the SUBREG.
  EXPECT_EQ(insn_operand_record.operands[1], src);
}

/* The output seeks SUBREGs only once one was made since the function's
   record was, and asks again at each use: one an output routine makes on
   the way (the halves of a wide operand) is resolved in an address. */
TEST_F(Final, SubregsSoughtOnceOneWasMadeForTheFunction)
{
  function_record *saved = current_function_record;
  function_record record{};
  current_function_record = &record;
  // With the start count equal to the present count, no SUBREG has been made for this function and
  // the answer is no. Making a single one below raises the global count and turns it to yes.
  record.subreg_nodes_at_start = subreg_nodes_made;
  EXPECT_FALSE(output_subregs_possible_p());
  rtx address = make_rtx_ei(SUBREG, DImode, reg(SImode, 1), 0);
  EXPECT_TRUE(output_subregs_possible_p());
  write_address_operand(address);
  EXPECT_EQ(take(), "(%rdx)");
  current_function_record = nullptr;
  // Without a function record there is no start count to compare with, so the answer has to be
  // yes.
  EXPECT_TRUE(output_subregs_possible_p());
  // The record is a local variable, so the global must stop pointing to it before the test
  // returns.
  current_function_record = saved;
}

TEST_F(Final, TemplateSelectionByOutputKind)
{
  reload_finished = 1;
  /* *movdi_1_rex64: an output routine; 3 in a register is a 32-bit move. */
  rtx insn = emit_recognised(set(reg(DImode, 0), cint(3)));
  resolve_operand_subregs(insn);
  // The constraint check finds the alternative that template selection goes by, so it comes after
  // the operands are resolved and before the template is asked for.
  ASSERT_TRUE(check_constraints_once(1));
  // Writing a 32-bit register clears the upper half on x86-64, so the constant 3 needs no 64-bit
  // move.
  EXPECT_STREQ(get_insn_template(insn_icode(insn), insn), "mov{l}\t{%k1, %k0|%k0, %k1}");
  /* *addsi_1 with -5: the sign rule subtracts 5. */
  rtx add = emit_recognised(parallel2(set(reg(SImode, 0), make_rtx_ee(PLUS, SImode, reg(SImode, 0),
                                                                       cint(-5))),
                                      flags_clobber()));
  resolve_operand_subregs(add);
  ASSERT_TRUE(check_constraints_once(1));
  EXPECT_STREQ(get_insn_template(insn_icode(add), add), "sub{l}\t{%2, %0|%0, %2}");
  // Choosing the template has changed the recorded operand from -5 to 5. The text and the operand
  // record belong together: printing "sub" with the old operand would add 5.
  EXPECT_EQ(const_int_value(insn_operand_record.operands[2]), 5);
  /* A single template and the empty one of blockage. */
  EXPECT_STREQ(get_insn_template(502, nullptr), "jmp\t%l0");
  EXPECT_STREQ(get_insn_template(513, nullptr), "");
}

TEST_F(Final, FrameLabelsAroundAFunction)
{
  flag_unwind_tables = flag_asynchronous_unwind_tables = 1;
  frame_info_begin();
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx push = emit_insn_at_end(set(mem(DImode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx())),
                                  reg(DImode, 6)));
  // Marks the push as an insn that changes the frame.
  push->frame_related = 1;
  rtx first = current_first_insn();
  // Makes the calls by hand, in the order they need: the start of the function, a call without an
  // insn, the frame-related insns, then the end of the function.
  frame_function_begin();
  dwarf2out_frame_debug(nullptr);
  dwarf2out_frame_debug(push);
  frame_function_end();
  std::string text = take();
  EXPECT_NE(text.find("LFB"), std::string::npos) << text;
  EXPECT_NE(text.find("LCFI"), std::string::npos) << text;
  EXPECT_NE(text.find("LFE"), std::string::npos) << text;
  (void) first;
}

}  // namespace

namespace {

TEST_F(Final, InsnNameCommentsAndJumpTables)
{
  reload_finished = 1;
  insn_comment_flag = 1;
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx ret = emit_recognised(make_rtx_bare(RETURN, VOIDmode), true);
  rtx table_label = new_code_label();
  rtx case_label = new_code_label();
  emit_label_at_end(table_label);
  rtx table = emit_jump_insn_at_end(make_rtx_E(
      ADDR_VEC, DImode, rtx_vector_from_args(1, make_rtx_u00(LABEL_REF, VOIDmode, case_label))));
  emit_label_at_end(case_label);
  rtx first = current_first_insn();
  compute_label_alignments();
  shorten_branches(first);
  // A log of 3 means 1 << 3 = 8 bytes, printed as ".align 8". The table's single DImode entry
  // makes its length 8.
  EXPECT_EQ(jump_table_alignment_log(table), 3);
  EXPECT_EQ(insn_length_of(table), 8);
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  insn_comment_flag = 0;
  std::string text = take();
  std::string n = std::to_string(label_number(table_label));
  std::string m = std::to_string(label_number(case_label));
  EXPECT_EQ(text, "\tret\t #" " " + std::to_string(insn_uid(ret)) + "\treturn_internal\t[length = 1]\n"
                  "\t.align 8\n"      /* the label's own alignment */
                  "\t.text\n"         /* read-only data is the text section */
                  "\t.align 8\n"      /* the table's */
                  "L" + n + ":\n"
                  "\t.quad\tL" + m + "\n"
                  "L" + m + ":\n")
      << text;
  EXPECT_EQ(assemble_problems(text), "") << text;
}

TEST_F(Final, LeafTestSeesCalls)
{
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  EXPECT_EQ(is_leaf_function(), 1);
  rtx call = make_rtx_ee(CALL, VOIDmode, mem(QImode, sym("f")), cint(0));
  rtx sibling = emit_call_insn_at_end(call);
  // jump_flag turns the call into a sibling call, which leaves the function by a jump, so the
  // function still counts as a leaf. The ordinary call added below ends that.
  sibling->jump_flag = 1;
  EXPECT_EQ(is_leaf_function(), 1);
  emit_call_insn_at_end(copy_rtx(call));
  EXPECT_EQ(is_leaf_function(), 0);
}

}  // namespace

namespace {

TEST_F(Final, VerboseAsmNamesMemoryOperands)
{
  reload_finished = 1;
  flag_verbose_asm = 1;
  tree x = make_decl_node(VAR_DECL, id("x"), sit(SIT_LONG));
  tree y = make_decl_node(VAR_DECL, id("y"), sit(SIT_LONG));
  rtx a = mem(DImode, plus(reg(DImode, 6), cint(-8)));
  assign_mem_expr(a, x);
  rtx b = mem(DImode, reg(DImode, 0));
  // b has no variable assigned, so the comment on the first line names x alone.
  rtx ops[2] = {a, b};
  write_insn_template("op\t%0, %1", ops);
  rtx c = mem(DImode, plus(reg(DImode, 3), cint(8)));
  assign_mem_expr(c, y);
  ops[1] = c;
  // Each line of a template gets a comment for its own operands: the first names x and y, the
  // second, which uses %1 alone, just y.
  write_insn_template("op\t%0, %1\n\top\t%1", ops);
  flag_verbose_asm = 0;
  EXPECT_EQ(take(), "\top\t-8(%rbp), (%rax)\t #  x\n"
                    "\top\t-8(%rbp), 8(%rbx)\t #  x,  y\n\top\t8(%rbx)\t #  y\n");
}

TEST_F(Final, AsmOperandNumbersAreCheckedAgainstTheStatement)
{
  rtx inputs[1] = {reg(DImode, 1)};
  rtx constraints[1] = {make_rtx_s(ASM_INPUT, DImode, "r")};
  // One output and one input make operands 0 and 1, so %3 is out of range. It is found although it
  // follows a '#', since the template is read without regard to assembler comments.
  rtx body = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "mov %1, %0 # %3", "=r", 0,
                              rtx_vector_from_array(1, inputs),
                              rtx_vector_from_array(1, constraints), "t.c", 3);
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  emit_insn_at_end(set(reg(DImode, 0), body));
  rtx first = current_first_insn();
  child_result r = run_in_child([&] {
    write_function_prologue(first, assembler_stream);
    write_function_insns(first, assembler_stream);
  });
  EXPECT_NE(r.err.find("invalid `asm': operand number out of range"), std::string::npos) << r.err;
  rtx ok = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "mov %1, %0", "=r", 0,
                            rtx_vector_from_array(1, inputs),
                            rtx_vector_from_array(1, constraints), "t.c", 4);
  // The failing run took place in a child, so the chain here is unchanged and its pattern can be
  // exchanged in place.
  insn_pattern(insn_next(first)) = set(reg(DImode, 0), ok);
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  write_function_epilogue();
  std::string text = take();
  EXPECT_EQ(text, "#APP\n\tmov %rdx, %rax\n#NO_APP\n");
  EXPECT_EQ(assemble_problems(text), "") << text;
}

TEST_F(Final, FrameLabelsForEachFrameRelatedInsnAndAdjustment)
{
  reload_finished = 1;
  flag_unwind_tables = flag_asynchronous_unwind_tables = 1;
  frame_info_begin();
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx push = emit_recognised(set(mem(DImode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx())),
                                 reg(DImode, 6)));
  push->frame_related = 1;
  rtx fp = emit_recognised(set(reg(DImode, 6), reg(DImode, 7)));
  fp->frame_related = 1;
  rtx sub = emit_recognised(parallel2(set(reg(DImode, 7), plus(reg(DImode, 7), cint(-32))),
                                      flags_clobber()));
  sub->frame_related = 1;
  /* An argument push after the prologue: an adjustment, not frame related. */
  emit_recognised(set(mem(DImode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx())), reg(DImode, 0)));
  emit_recognised(make_rtx_bare(RETURN, VOIDmode), true);
  rtx first = current_first_insn();
  shorten_branches(first);
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  write_function_epilogue();
  std::string text = take();
  EXPECT_EQ(count_of(text, "LFB"), 1) << text;
  EXPECT_EQ(count_of(text, "LFE"), 1) << text;
  // Three labels for the frame-related push, move and subtraction, and a fourth for the argument
  // push, which moves the stack pointer without being marked.
  EXPECT_EQ(count_of(text, "LCFI"), 4) << text;
  EXPECT_LT(text.find("LFB"), text.find("pushq\t%rbp")) << text;
  // The label follows its insn, because the new frame state holds from the address after it.
  EXPECT_LT(text.find("pushq\t%rbp"), text.find("LCFI")) << text;
  EXPECT_EQ(assemble_problems(text), "") << text;
  flag_unwind_tables = flag_asynchronous_unwind_tables = 0;
  // Empties the stream, so the check below sees what frame_function_begin writes with unwind
  // tables off: nothing.
  take();
  frame_function_begin();
  EXPECT_EQ(take(), "");
}

}  // namespace

namespace {

// A global, because the hook is a plain function pointer and cannot carry a place to store the
// lines.
std::string source_lines_seen;

void record_source_line(int line, const char *)
{
  source_lines_seen += std::to_string(line) + " ";
}

/* The same function at lines far into a file and near its start, one
   after another, with and without a note at line 21 that keeps the note
   of line 20 (the table of lines kept from one function to the next
   holds only the current one's). */
TEST_F(Final, LineNotesMadeRedundantByLaterOnesAreDropped)
{
  // A copy of the hooks that do nothing, with one replaced, so line events alone are recorded. The
  // global then points to this local and has to be restored before the test ends.
  debug_output_hooks hooks = no_debug_hooks;
  hooks.new_source_line = record_source_line;
  const debug_output_hooks *saved = active_debug_hooks;
  active_debug_hooks = &hooks;
  // The base jumps from 0 up to 3000000, down to 40 and up again, with the note at 21 present or
  // absent, so entries left from an earlier function would change the lines kept in a later one.
  const std::pair<int, bool> runs[] = {{0, true},  {0, false},  {3000000, false},
                                       {40, true}, {40, false}, {3000000, true}};
  for (const std::pair<int, bool> &run : runs) {
    int base = run.first;
    bool with21 = run.second;
    // Drops the previous run's chain, so that current_first_insn gives the note emitted next.
    free_emission_state();
    init_function_emission_state();
    source_lines_seen.clear();
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
    auto line = [base](int n) {
      rtx note = emit_note_at_end("t.c", base + n);
      // A failed ASSERT leaves just this lambda; the test itself goes on.
      ASSERT_NE(note, nullptr);
    };
    auto asm_text = [] { emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, "nop")); };
    line(3); /* dropped: 4 follows, nothing between */
    line(4); /* kept: line 5 has a note elsewhere */
    emit_label_at_end(new_code_label());
    line(6);
    asm_text();
    line(5);
    asm_text();
    line(9); /* dropped: 8 is next (backwards is too) */
    line(8);
    asm_text();
    line(10); /* kept: a block note ends the search */
    emit_note_at_end(nullptr, NOTE_INSN_BLOCK_BEG);
    line(11);
    asm_text();
    line(20); /* kept only with a note at 21 */
    line(23);
    asm_text();
    if (with21) {
      line(21);
      asm_text();
    }
    rtx first = current_first_insn();
    write_function_prologue(first, assembler_stream);
    write_function_insns(first, assembler_stream);
    std::string expected;
    // Listed in the order of the chain, not by number: the note at 21 is emitted after the one at
    // 23. With base 40 and that note the result is "44 46 45 48 50 51 60 63 61 ".
    for (int n : {4, 6, 5, 8, 10, 11, 20, 23, 21})
      if ((n != 20 && n != 21) || with21)
        expected += std::to_string(base + n) + " ";
    EXPECT_EQ(source_lines_seen, expected) << base << " " << with21;
  }
  active_debug_hooks = saved;
}

}  // namespace

namespace {

TEST_F(Final, DetailCommentsCarryTheInsnAsRtl)
{
  reload_finished = 1;
  insn_detail_comment_flag = 1;
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  emit_recognised(make_rtx_bare(RETURN, VOIDmode), true);
  rtx first = current_first_insn();
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  insn_detail_comment_flag = 0;
  std::string text = take();
  EXPECT_EQ(text.find(" #(jump_insn"), 0u) << text;
  EXPECT_NE(text.find("\tret\t #"), std::string::npos) << text;
  // The prefix is a global, so writing the RTL comment has to leave it empty for later dumps.
  EXPECT_STREQ(dump_line_prefix, "");
  EXPECT_EQ(assemble_problems(text), "") << text;
}

}  // namespace

namespace {

/* A forward *jcc_1 over FILL bytes (a byte-entry table) to its label. */
int forward_jcc_length(int fill)
{
  // Starts a new chain, which lets one test call this function several times.
  free_emission_state();
  init_function_emission_state();
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx target = new_code_label();
  rtx test = make_rtx_ee(NE, VOIDmode, reg(CCZmode, FLAGS_REG), cint(0));
  rtx jcc = emit_jump_insn_at_end(set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, test,
                                                            make_rtx_u00(LABEL_REF, VOIDmode, target),
                                                            pc_rtx())));
  jump_label(jcc) = target;
  EXPECT_EQ(cached_insn_code(jcc), 490);
  // QImode entries take one byte each, so the table puts exactly FILL bytes between the jump and
  // its target. All the entries share one label reference.
  std::vector<rtx> entries(fill, make_rtx_u00(LABEL_REF, VOIDmode, target));
  emit_jump_insn_at_end(make_rtx_E(ADDR_VEC, QImode, rtx_vector_from_array(fill, entries.data())));
  emit_label_at_end(target);
  shorten_branches(current_first_insn());
  // Read before release_insn_lengths, which drops the lengths.
  int length = insn_length_of(jcc);
  release_insn_lengths();
  return length;
}

TEST_F(Final, JccLengthByDistance)
{
  reload_finished = 1;
  // 127 is the largest forward distance a signed 8-bit displacement reaches. At 128 the jump needs
  // 32 bits and grows from 2 bytes to 6.
  EXPECT_EQ(forward_jcc_length(127), 2);
  EXPECT_EQ(forward_jcc_length(128), 6);
  EXPECT_EQ(forward_jcc_length(1), 2);
}

}  // namespace

namespace {

TEST_F(Final, ProfiledFunctionCallsMcountAfterThePrologue)
{
  function_record record{};
  record.profiled = 1;
  record.profile_label_number = 3;
  function_record *saved = current_function_record;
  current_function_record = &record;
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  // The call to _mcount is written where this note ends the prologue; the chain has no insn that
  // could produce other text.
  emit_note_at_end(nullptr, NOTE_INSN_PROLOGUE_END);
  rtx first = current_first_insn();
  write_function_prologue(first, assembler_stream);
  write_function_insns(first, assembler_stream);
  // The static chain is passed in r10, so the second writing pushes and pops that register around
  // the call.
  record.needs_static_chain = 1;
  write_function_insns(first, assembler_stream);
  // The chain holds no call insn, yet a profiled function is no leaf because of the call to
  // _mcount.
  EXPECT_EQ(is_leaf_function(), 0);
  current_function_record = saved;
  std::string text = take();
  EXPECT_EQ(text, "\t.data\n\t.align 8\nLP3:\n\t.quad\t0\n\t.text\n\tmovl\t$LP3,%edx\n\tcall\t_mcount\n"
                  "\t.data\n\t.align 8\nLP3:\n\t.quad\t0\n\t.text\n\tpushq\t%r10\n"
                  "\tmovl\t$LP3,%edx\n\tcall\t_mcount\n\tpopq\t%r10\n")
      << text;
}

}  // namespace

namespace {

TEST_F(Final, OutputRoutinesOfPrefetchCallsAndMoves)
{
  /* The additions, shifts and 64-bit moves, which read the insn's
     attributes, are tested on recognised insns in
     tests/config/i386/test-output-routines.cc. */
  tune_processor = PROCESSOR_ATHLON;
  rtx prefetch[2] = {reg(DImode, 0), cint(3)};
  EXPECT_STREQ(output_prefetch_sse(prefetch, nullptr), "prefetcht0\t%a0");
  prefetch[1] = cint(0);
  EXPECT_STREQ(output_prefetch_sse(prefetch, nullptr), "prefetchnta\t%a0");
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, mem(QImode, sym("f")), cint(0)));
  rtx target[1] = {sym("f")};
  // With jump_flag set the call is a sibling call and becomes a jmp; a symbol is printed by %P0
  // and a register, as an indirect target, by %A0.
  call->jump_flag = 1;
  EXPECT_STREQ(output_call_1_rex64(target, call), "jmp\t%P0");
  target[0] = reg(DImode, 0);
  EXPECT_STREQ(output_call_1_rex64(target, call), "jmp\t%A0");
  call->jump_flag = 0;
  EXPECT_STREQ(output_call_1_rex64(target, call), "call\t%A0");
  rtx sf[2] = {reg(SFmode, 21), reg(SFmode, 22)};
  // Set by hand, since no constraint check has run on these operands. Alternative 5 clears the
  // register. Alternative 6 copies it, with movaps under Athlon tuning and movss under Pentium
  // Pro.
  chosen_alternative = 5;
  EXPECT_STREQ(output_movsf_1(sf, nullptr), "pxor\t%0, %0");
  chosen_alternative = 6;
  EXPECT_STREQ(output_movsf_1(sf, nullptr), "movaps\t{%1, %0|%0, %1}");
  tune_processor = PROCESSOR_PENTIUMPRO;
  EXPECT_STREQ(output_movsf_1(sf, nullptr), "movss\t{%1, %0|%0, %1}");
}

TEST_F(Final, X87TemplatesByStackTopAndDeaths)
{
  // The RETURN pattern is a mere carrier: the output routines are given the operands separately
  // and look to the insn for its REG_DEAD notes. A negative number means that no register dies.
  auto insn_with_death = [](int regno) {
    rtx insn = emit_insn_at_end(make_rtx_bare(RETURN, VOIDmode));
    if (regno >= 0)
      insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, reg(DFmode, regno), nullptr);
    return insn;
  };
  rtx st = reg(DFmode, 8), st2 = reg(DFmode, 10);
  rtx plus_op = make_rtx_ee(PLUS, DFmode, st, st2);
  rtx ops[4] = {st, st, st2, plus_op};
  EXPECT_STREQ(output_387_binary_op(insn_with_death(-1), ops), "fadd\t{%y2, %0|%0, %y2}");
  rtx ops2[4] = {st, st, st2, plus_op};
  // The note that register 10 dies turns fadd into the popping faddp.
  EXPECT_STREQ(output_387_binary_op(insn_with_death(10), ops2), "faddp\t{%0, %2|%2, %0}");
  rtx ops3[4] = {st2, st2, st, plus_op};
  EXPECT_STREQ(output_387_binary_op(insn_with_death(8), ops3), "faddp\t{%2, %0|%0, %2}");
  rtx minus_op = make_rtx_ee(MINUS, DFmode, mem(DFmode, reg(DImode, 0)), st);
  // The x87 subtraction with a memory operand computes st minus memory. Here memory is the first
  // operand, so the reversed fsubr is needed.
  rtx ops4[4] = {st, mem(DFmode, reg(DImode, 0)), st, minus_op};
  EXPECT_STREQ(output_387_binary_op(insn_with_death(-1), ops4), "fsubr%z1\t%1");
  rtx x0 = reg(DFmode, 21), x1 = reg(DFmode, 22);
  rtx ops5[4] = {x0, x0, x1, make_rtx_ee(PLUS, DFmode, x0, x1)};
  EXPECT_STREQ(output_387_binary_op(insn_with_death(-1), ops5), "addsd\t{%2, %0|%0, %2}");
  rtx cmp[2] = {reg(SFmode, 21), reg(SFmode, 22)};
  EXPECT_STREQ(output_fp_compare(insn_with_death(-1), cmp, 1, 0), "comiss\t{%1, %0|%0, %1}");
  rtx pair[2] = {st, reg(DFmode, 9)};
  rtx both = insn_with_death(8);
  // Puts a second death note in front of the first, so both compared registers die and fucompp can
  // pop the two at once.
  insn_reg_notes(both) = new_expr_list_node(REG_DEAD, reg(DFmode, 9), insn_reg_notes(both));
  EXPECT_STREQ(output_fp_compare(both, pair, 0, 1), "fucompp");
  // The compare that sets the CPU flags pops one register at most. The routine therefore writes
  // fucomip to the stream itself and returns fstp for the second pop, which is why take() finds
  // text below.
  EXPECT_STREQ(output_fp_compare(both, pair, 1, 1), "fstp\t%y0");
  EXPECT_EQ(take(), "\tfucomip\t%st(1), %st\n");
}

}  // namespace

namespace {

TEST_F(Final, FunctionOpeningWritesSectionGlobalAndLabel)
{
  tree f = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(sit(SIT_LONG), nullptr));
  // Makes the opening write the ".globl" line.
  f->f.public_flag = 1;
  make_decl_rtl(f, nullptr);
  const char *name = symbol_name(mem_address(f->decl.rtl));
  const char *saved_first = first_global_object_name;
  // Cleared so that opening this function is what records a name; the check below expects "f",
  // without the underscore of the assembler name.
  first_global_object_name = nullptr;
  // Pretends that an asm region is still open, which the opening has to close with "#NO_APP"
  // before it writes any directive.
  app_mode_on = 1;
  open_function_in_asm(f, name);
  close_function_in_asm(f, name);
  EXPECT_STREQ(first_global_object_name, "f");
  first_global_object_name = saved_first;
  std::string text = take();
  EXPECT_EQ(text, "#NO_APP\n\t.text\n.globl _f\n_f:\n") << text;
  EXPECT_EQ(assemble_problems(text + "\tret\n"), "") << text;
}

}  // namespace
