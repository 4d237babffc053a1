/* Tests of the call-frame tracking: the CFA rules and register saves
   recorded for hand-built frame-related insns (pushes, stack adjustments,
   frame-pointer set-up, an indirect CFA), stack adjustments and argument
   sizes of plain insns, the labels written, the instruction forms. */
#include "config/i386/i386.h"
#include "output/frame-internal.h"
#include "output/output.h"
#include "passes/passes.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Feeds hand-built RTL insns to the call-frame tracker and compares what it records with
// instruction lists written out as text. An insn is built by the small RTL helpers, marked
// frame-related if it belongs to a prologue, and passed to dwarf2out_frame_debug(). The tracker
// answers in three places: the global cfa and pushed_args_size, the newest entry of frame_records,
// and labels written to assembler_stream. The fixture points that stream at memory, so a test
// reads labels with take() and instructions with function_instructions(). Flags that a test
// changes must be set before start_function(), which restarts the tracking.
class Frame : public RtlTest {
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
    // With MASK_ACCUMULATE_OUTGOING_ARGS set, argument pushes leave neither labels nor
    // instructions, so the bit is cleared here and the one test of that mode sets it again.
    // Assigning the whole word for each test means no test has to undo its change.
    target_flag_word = 0x3554031 & ~MASK_ACCUMULATE_OUTGOING_ARGS;
    flag_unwind_tables = flag_asynchronous_unwind_tables = 1;
    frame_pointer_required = 0;
    function_being_compiled = nullptr;
    reset_current_section();
    frame_info_begin();
  }
  void TearDown() override
  {
    memory_stream_close(out);
    assembler_stream = nullptr;
    flag_unwind_tables = flag_asynchronous_unwind_tables = 0;
    frame_pointer_required = 0;
    RtlTest::TearDown();
  }
  // Returns the text written since the last call. The text is copied out before the stream is
  // closed, and assembler_stream must then be pointed at the newly opened stream, or later output
  // would go to a closed one.
  std::string take()
  {
    std::string text = memory_stream_text(out);
    memory_stream_close(out);
    assembler_stream = memory_stream_open(out);
    return text;
  }
  /* A function starts: its record opens and the tracking restarts. */
  void start_function()
  {
    frame_function_begin();
    dwarf2out_frame_debug(nullptr);
  }
};

rtx sp() { return stack_pointer_rtx(); }
rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
rtx minus(rtx a, rtx b) { return make_rtx_ee(MINUS, DImode, a, b); }
rtx mem(rtx address) { return make_mem_rtx(DImode, address); }
// A DImode push: the PRE_DEC address lowers the stack pointer by 8, so one push moves a CFA based
// on that register from offset 8 to 16.
rtx push_of(int regno) { return set(mem(make_rtx_e(PRE_DEC, DImode, sp())), reg(DImode, regno)); }

// Sets the mark that makes the tracker treat the insn as part of the prologue. The same push
// without the mark counts as an argument push: it changes the CFA offset and the argument size but
// records no register save.
rtx frame_insn(rtx pattern)
{
  rtx insn = emit_insn_at_end(pattern);
  insn->frame_related = 1;
  return insn;
}

/* The instructions of a list, one word per instruction and its operands. */
std::string described(const frame_instruction *insn)
{
  std::string text;
  for (; insn; insn = insn->next) {
    if (!text.empty())
      text += "; ";
    switch (insn->opcode) {
    case DW_CFA_advance_loc4: text += "advance"; break;
    case DW_CFA_def_cfa:
      text += "def_cfa " + std::to_string(insn->operand1.column) + " "
              + std::to_string(insn->operand2.offset);
      break;
    case DW_CFA_def_cfa_register:
      text += "def_cfa_register " + std::to_string(insn->operand1.column);
      break;
    case DW_CFA_def_cfa_offset:
      text += "def_cfa_offset " + std::to_string(insn->operand1.offset);
      break;
    case DW_CFA_def_cfa_expression: {
      text += "def_cfa_expression";
      for (const location_op *op = insn->operand1.location; op; op = op->next) {
        text += std::string(" ") + location_op_name(op->opcode);
        // Just the first operand is printed, so the register and offset of a two-operand operation
        // such as DW_OP_bregx would not both show up here.
        if (op->operand1_kind != location_operand_none)
          text += "(" + std::to_string(op->operand1) + ")";
      }
      break;
    }
    case DW_CFA_offset:
    case DW_CFA_offset_extended:
    case DW_CFA_offset_extended_sf:
      text += std::string(insn->opcode == DW_CFA_offset            ? "offset "
                          : insn->opcode == DW_CFA_offset_extended ? "offset_extended "
                                                                   : "offset_extended_sf ")
              + std::to_string(insn->operand1.column) + " " + std::to_string(insn->operand2.offset);
      break;
    case DW_CFA_register:
      text += "register " + std::to_string(insn->operand1.column) + " "
              + std::to_string(insn->operand2.column);
      break;
    case DW_CFA_VORN_args_size:
      text += "args_size " + std::to_string(insn->operand1.offset);
      break;
    default: text += "?" + std::to_string(insn->opcode);
    }
  }
  return text;
}

// The newest record stays readable after frame_function_end(), until the next function opens its
// own. With no record at all the result is "", the same as for a record without instructions.
std::string function_instructions()
{
  return frame_record_count ? described(frame_records[frame_record_count - 1].instructions) : "";
}

// Runs before any start_function(): the common list already exists after frame_info_begin(), and
// current_cfa() answers from it. "offset 16 1" places the return address 8 bytes below the CFA,
// where the call instruction pushed it.
TEST_F(Frame, TheCommonListDefinesTheCfaAndTheReturnAddress)
{
  EXPECT_EQ(described(common_frame_instructions), "def_cfa 7 8; offset 16 1");
  cfa_location at_entry = current_cfa();
  EXPECT_EQ(at_entry.reg, 7u);
  EXPECT_EQ(at_entry.offset, 8);
  EXPECT_EQ(take(), "");
}

/* A prologue of frame-related insns, then a flush (a jump): the CFA, the
   tracking registers and the instructions recorded. */
struct prologue_case {
  const char *what;
  bool frame_pointer;
  // Functions that build the patterns rather than the patterns themselves: the table is
  // initialised before the fixture's set-up has run, so the RTL has to be made inside the test.
  std::vector<rtx (*)()> insns;
  // Compared with cfa.reg, which keeps the compiler's register number; the recorded instruction
  // may show another one. Register 37 is expected here as 37 but is written as 8 in
  // "def_cfa_register 8".
  uint64_t cfa_reg;
  int64_t cfa_offset;
  // The number of LCFI labels in the output. It can exceed the number of advances: the allocation
  // after the frame pointer took over writes a third label with no instruction to go with it.
  int labels;
  const char *instructions;
};

// Offsets start from the 8 bytes of the return address. Two pushes give 8 + 8 + 8 = 24, and an
// allocation of 40 gives 48. In the store case the CFA is sp + 32 after allocating 24, so sp + 8
// is CFA - 24, printed as 3. With the frame pointer set to sp + 16 while the CFA is also sp + 16,
// the remaining offset is 0.
const prologue_case prologue_cases[] = {
  {"push of bp", false, {[] { return push_of(6); }}, 7, 16, 1,
   "advance; def_cfa_offset 16; offset 6 2"},
  {"pushes of bp and bx: saves recorded newest first", false,
   {[] { return push_of(6); }, [] { return push_of(3); }}, 7, 24, 2,
   "advance; def_cfa_offset 16; advance; def_cfa_offset 24; offset 3 3; offset 6 2"},
  {"frame pointer set-up", true,
   {[] { return push_of(6); }, [] { return set(reg(DImode, 6), sp()); }}, 6, 16, 2,
   "advance; def_cfa_offset 16; offset 6 2; advance; def_cfa_register 6"},
  {"allocation after the frame pointer took over: a label, no rule", true,
   {[] { return push_of(6); }, [] { return set(reg(DImode, 6), sp()); },
    [] { return set(sp(), plus(sp(), cint(-32))); }},
   6, 16, 3, "advance; def_cfa_offset 16; offset 6 2; advance; def_cfa_register 6"},
  {"allocation without a frame pointer", false,
   {[] { return set(sp(), plus(sp(), cint(-40))); }}, 7, 48, 1, "advance; def_cfa_offset 48"},
  {"allocation by a MINUS", false, {[] { return set(sp(), minus(sp(), cint(24))); }}, 7, 32, 1,
   "advance; def_cfa_offset 32"},
  {"frame pointer from sp + 16", true,
   {[] { return push_of(6); },
    [] { return set(reg(DImode, 6), plus(sp(), cint(16))); }},
   6, 0, 2, "advance; def_cfa_offset 16; offset 6 2; advance; def_cfa 6 0"},
  {"save into the frame through the store register", false,
   {[] { return set(sp(), plus(sp(), cint(-24))); },
    [] { return set(mem(plus(sp(), cint(8))), reg(DImode, 3)); }},
   7, 32, 2, "advance; def_cfa_offset 32; advance; offset 3 3"},
  {"a register copy of the CFA register takes over", false,
   {[] { return set(reg(DImode, 37), sp()); }}, 37, 8, 1, "advance; def_cfa_register 8"},
  {"the CFA register saved with a non-zero offset: the CFA becomes indirect", false,
   {[] { return set(reg(DImode, 37), plus(sp(), cint(0))); }, [] { return push_of(37); }},
   7, 8, 2,
   "advance; def_cfa_register 8; advance; "
   "def_cfa_expression DW_OP_breg7(-16) DW_OP_deref DW_OP_plus_uconst(8)"},
};

TEST_F(Frame, PrologueRules)
{
  for (const prologue_case &c : prologue_cases) {
    SCOPED_TRACE(c.what);
    frame_pointer_required = c.frame_pointer;
    start_function();
    take();
    for (rtx (*make)() : c.insns)
      dwarf2out_frame_debug(frame_insn(make()));
    // The jump makes the tracker write out saves that are still waiting. Without it the first case
    // would end at "def_cfa_offset 16" and its "offset 6 2" would be missing.
    dwarf2out_frame_debug(emit_jump_insn_at_end(make_rtx_bare(RETURN, VOIDmode)));
    EXPECT_EQ(cfa.reg, c.cfa_reg);
    EXPECT_EQ(cfa.offset, c.cfa_offset);
    EXPECT_EQ(function_instructions(), c.instructions);
    EXPECT_EQ(count_of(take(), "LCFI"), c.labels);
  }
}

TEST_F(Frame, TheIndirectCfaReadsBackFromItsExpression)
{
  start_function();
  dwarf2out_frame_debug(frame_insn(set(reg(DImode, 37), plus(sp(), cint(0)))));
  dwarf2out_frame_debug(frame_insn(push_of(37)));
  // Two views of the same state are checked: current_cfa(), which reads the recorded instructions
  // back, and the global cfa that the tracker updates as it goes. They have to agree that the CFA
  // is now indirect.
  cfa_location now = current_cfa();
  EXPECT_EQ(now.reg, 7u);
  EXPECT_EQ(now.base_offset, -16);
  EXPECT_EQ(now.offset, 8);
  EXPECT_EQ(now.indirect, 1);
  EXPECT_EQ(cfa.indirect, 1);
}

// The CFA change is recorded at once, but the save can wait because bx still holds the caller's
// value until something overwrites it. For this to work, plain insns must be passed to the tracker
// as well, since one of them may be the insn that changes the register.
TEST_F(Frame, SavesWaitUntilTheRegisterChanges)
{
  start_function();
  dwarf2out_frame_debug(frame_insn(push_of(3)));
  EXPECT_EQ(function_instructions(), "advance; def_cfa_offset 16");
  /* An insn that leaves bx alone keeps the save waiting. */
  dwarf2out_frame_debug(emit_insn_at_end(set(reg(DImode, 0), cint(1))));
  EXPECT_EQ(function_instructions(), "advance; def_cfa_offset 16");
  dwarf2out_frame_debug(emit_insn_at_end(set(reg(DImode, 3), cint(1))));
  EXPECT_EQ(function_instructions(), "advance; def_cfa_offset 16; offset 3 2");
}

// Each push adds 8 to both counts, so two give pushed_args_size 16 and a CFA offset of 8 + 16 =
// 24. The barrier drops the pushed arguments and returns the CFA to 8. The CFA offset and the
// argument size of one push share a single advance, hence three labels for six instructions.
TEST_F(Frame, ArgumentPushesAndTheBarrierAfterTheCall)
{
  start_function();
  take();
  dwarf2out_frame_debug(emit_insn_at_end(push_of(0)));
  dwarf2out_frame_debug(emit_insn_at_end(push_of(1)));
  EXPECT_EQ(pushed_args_size, 16);
  EXPECT_EQ(cfa.offset, 24);
  dwarf2out_frame_debug(emit_barrier_at_end());
  EXPECT_EQ(pushed_args_size, 0);
  EXPECT_EQ(cfa.offset, 8);
  EXPECT_EQ(function_instructions(),
            "advance; def_cfa_offset 16; args_size 8; advance; def_cfa_offset 24; args_size 16; "
            "advance; def_cfa_offset 8; args_size 0");
  EXPECT_EQ(count_of(take(), "LCFI"), 3);
}

TEST_F(Frame, AccumulatedOutgoingArgumentsWriteNoLabels)
{
  target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
  start_function();
  take();
  dwarf2out_frame_debug(emit_insn_at_end(push_of(0)));
  dwarf2out_frame_debug(emit_barrier_at_end());
  EXPECT_EQ(take(), "");
  EXPECT_EQ(function_instructions(), "");
}

/* Without asynchronous tables a frame-pointer function follows only the
   argument sizes of its calls. */
TEST_F(Frame, SynchronousTablesRecordArgumentSizesAtCalls)
{
  flag_asynchronous_unwind_tables = 0;
  frame_pointer_required = 1;
  start_function();
  dwarf2out_frame_debug(frame_insn(push_of(6)));
  dwarf2out_frame_debug(frame_insn(set(reg(DImode, 6), sp())));
  take();
  // The second operand of the CALL is the argument size in bytes, which is where the tracker finds
  // it in this mode.
  auto call = [](int64_t size) {
    return emit_call_insn_at_end(
        make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")),
                    cint(size)));
  };
  dwarf2out_frame_debug(emit_insn_at_end(push_of(0)));
  EXPECT_EQ(take(), "");                /* pushes are not followed */
  dwarf2out_frame_debug(call(16));
  EXPECT_EQ(count_of(take(), "LCFI"), 1);
  // The size is the same 16 as before, so neither a label nor an instruction is added; the next
  // call, with 0, differs and is recorded.
  dwarf2out_frame_debug(call(16));
  EXPECT_EQ(take(), "");
  dwarf2out_frame_debug(call(0));
  EXPECT_EQ(count_of(take(), "LCFI"), 1);
  EXPECT_EQ(function_instructions(),
            "advance; def_cfa_offset 16; offset 6 2; advance; def_cfa_register 6; "
            "advance; args_size 16; advance; args_size 0");
}

/* With the CFA at the stack pointer, pushes are followed all the same. */
TEST_F(Frame, SynchronousTablesFollowPushesFromTheStackPointer)
{
  flag_asynchronous_unwind_tables = 0;
  // frame_pointer_required is still 0 from SetUp(), so the CFA stays on the stack pointer.
  // Ignoring the push would leave the recorded offset wrong by 8.
  start_function();
  take();
  dwarf2out_frame_debug(emit_insn_at_end(push_of(0)));
  EXPECT_EQ(count_of(take(), "LCFI"), 1);
  EXPECT_EQ(function_instructions(), "advance; def_cfa_offset 16; args_size 8");
}

TEST_F(Frame, LabelsAndNumbersRunOnAcrossFunctions)
{
  start_function();
  dwarf2out_frame_debug(frame_insn(push_of(6)));
  dwarf2out_frame_debug(emit_jump_insn_at_end(make_rtx_bare(RETURN, VOIDmode)));
  frame_function_end();
  std::string first = take();
  EXPECT_EQ(function_instructions(), "advance; def_cfa_offset 16; offset 6 2");
  start_function();
  // No jump follows in this function, and frame_function_end() does not write out waiting saves.
  // That is why its final list lacks the "offset 6 2" that the first function has.
  dwarf2out_frame_debug(frame_insn(push_of(6)));
  frame_function_end();
  std::string second = take();
  // The numbers are read from the output instead of being fixed, because tests run earlier in the
  // same process may have advanced the counters. The 3 and 4 skip the letters of "LFB" and "LCFI".
  int lfb = atoi(first.c_str() + first.find("LFB") + 3);
  int lcfi = atoi(first.c_str() + first.find("LCFI") + 4);
  EXPECT_NE(second.find("LFB" + std::to_string(lfb + 1) + ":\n"), std::string::npos) << second;
  EXPECT_NE(second.find("LCFI" + std::to_string(lcfi + 1) + ":\n"), std::string::npos) << second;
  EXPECT_NE(second.find("LFE" + std::to_string(lfb + 1) + ":\n"), std::string::npos) << second;
  EXPECT_STREQ(identifier_string(function_begin_label),
               ("*LFB" + std::to_string(lfb + 1)).c_str());
  /* Each function's record starts from the common rules. */
  EXPECT_EQ(function_instructions(), "advance; def_cfa_offset 16");
}

/* The bytes of the permanent obstack's chunks. */
size_t permanent_bytes()
{
  size_t bytes = 0;
  for (obstack_chunk *c = permanent_obstack.chunk; c; c = c->previous)
    bytes += size_t(c->limit - (char *) c);
  return bytes;
}

/* The table of function records grows with the file, each record keeping
   its instructions; what it takes grows in proportion (copied again on
   each step of 256 records, 5,000 functions took twice the bytes). */
TEST_F(Frame, ManyFunctionRecordsGrowInProportion)
{
  const int functions = 5000;
  // Records left by earlier tests are still in the table, so the new ones are counted and indexed
  // from here.
  int first = frame_record_count;
  size_t before = permanent_bytes();
  for (int i = 0; i < functions; i++) {
    start_function();
    dwarf2out_frame_debug(frame_insn(push_of(6)));
    dwarf2out_frame_debug(emit_jump_insn_at_end(make_rtx_bare(RETURN, VOIDmode)));
    frame_function_end();
    take();
  }
  size_t grown = permanent_bytes() - before;
  // An assertion rather than an expectation, because the loop below indexes the table up to first
  // + 4999 and must not run if the records are missing.
  ASSERT_EQ(frame_record_count, first + functions);
  // 255, 256 and 257 lie on either side of the first growth step counted from first; 0 and 4999
  // are the ends of the run.
  for (int i : {0, 255, 256, 257, 4999})
    EXPECT_EQ(described(frame_records[first + i].instructions),
              "advance; def_cfa_offset 16; offset 6 2")
        << i;
  /* The last record still appends to its own list. */
  dwarf2out_frame_debug(frame_insn(push_of(3)));
  dwarf2out_frame_debug(emit_jump_insn_at_end(make_rtx_bare(RETURN, VOIDmode)));
  EXPECT_EQ(function_instructions(),
            "advance; def_cfa_offset 16; offset 6 2; advance; def_cfa_offset 24; offset 3 3");
  // A table copied whole at every 256 records would leave copies of 256 * (1 + ... + 20) = 53,760
  // records, nearly 11 for each of the 5,000 functions, against the 4 allowed here. The extra 200
  // bytes per function leave room for instructions, labels and other permanent data.
  EXPECT_LT(grown, size_t(functions) * (4 * sizeof(frame_record) + 200)) << grown;
}

TEST_F(Frame, NoFrameInformationWithoutUnwindTables)
{
  flag_unwind_tables = flag_asynchronous_unwind_tables = 0;
  EXPECT_EQ(dwarf2_frame_wanted_p(), 0);
  // Called directly, without the tracking restart of start_function(). Since function_begin_label
  // stays null in this mode, code that uses it has to allow for that.
  frame_function_begin();
  EXPECT_EQ(take(), "");
  EXPECT_EQ(function_begin_label, nullptr);
}

struct save_case {
  // A source of (uint64_t) -1 means the register is saved in memory at offset bytes from the CFA;
  // any other value names the register that holds it.
  uint64_t column, source;
  int64_t offset;
  const char *instruction;      /* "" for none */
};

TEST_F(Frame, RegisterSaveForms)
{
  // Offsets are divided by -8: -16 gives 2, and 8 gives -1, which needs the signed form. Column 70
  // takes the extended form because the short opcode has six bits for the column, up to 63. A
  // register saved in itself records nothing, not even an advance.
  const save_case cases[] = {
    {6, (uint64_t) -1, -16, "offset 6 2"},
    {70, (uint64_t) -1, -16, "offset_extended 70 2"},
    {6, (uint64_t) -1, 8, "offset_extended_sf 6 -1"},
    {6, (uint64_t) -1, -12, "offset 6 1"},      /* the factored offset truncates */
    {6, 6, 0, ""},
    {6, 3, 0, "register 6 3"},
  };
  for (const save_case &c : cases) {
    start_function();
    record_register_save("*L", c.column, c.source, c.offset);
    std::string expected = *c.instruction ? std::string("advance; ") + c.instruction : "";
    EXPECT_EQ(function_instructions(), expected) << c.instruction;
  }
  EXPECT_EQ(count_of(take(), "LCFI"), 0);       /* a given label writes nothing */
}

TEST_F(Frame, CfaUpdateForms)
{
  struct update_case {
    cfa_location to;
    const char *instruction;
  };
  // The fields are reg, offset, base_offset and indirect, and each case starts from register 7
  // with offset 8. An unchanged location records nothing; if one of register and offset changes,
  // just that one is written, and if both change, def_cfa writes the two. An indirect CFA needs an
  // expression, in which a zero base offset selects DW_OP_reg6 over a breg form and a zero final
  // offset drops DW_OP_plus_uconst.
  const update_case cases[] = {
    {{7, 8, 0, 0}, ""},
    {{7, 24, 0, 0}, "def_cfa_offset 24"},
    {{6, 8, 0, 0}, "def_cfa_register 6"},
    {{6, 16, 0, 0}, "def_cfa 6 16"},
    {{37, 8, 0, 0}, "def_cfa_register 8"},
    {{7, 0, 8, 1}, "def_cfa_expression DW_OP_breg7(8) DW_OP_deref"},
    {{6, 16, 0, 1}, "def_cfa_expression DW_OP_reg6 DW_OP_deref DW_OP_plus_uconst(16)"},
  };
  for (const update_case &c : cases) {
    start_function();
    update_cfa("*L", c.to);
    std::string expected = *c.instruction ? std::string("advance; ") + c.instruction : "";
    EXPECT_EQ(function_instructions(), expected) << c.instruction;
  }
}

TEST_F(Frame, LocationExpressionsRoundTrip)
{
  // The cases combine zero and non-zero offsets with registers on both sides of 31, the last one
  // that has an operation of its own. All are indirect, as the expression form includes the
  // dereference.
  const cfa_location locations[] = {
    {7, 8, -16, 1}, {6, 0, 0, 1}, {40, 24, 0, 1}, {40, 0, 32, 1},
  };
  for (const cfa_location &l : locations) {
    location_op *expression = build_cfa_loc(l);
    cfa_location back = cfa_from_location_expression(expression);
    EXPECT_EQ(back.reg, l.reg);
    EXPECT_EQ(back.offset, l.offset);
    EXPECT_EQ(back.base_offset, l.base_offset);
    EXPECT_EQ(back.indirect, 1);
  }
  /* bregx for a column above 31 with a base offset: operands 40 and 32. */
  location_op *far = build_cfa_loc({40, 0, 32, 1});
  EXPECT_EQ(far->opcode, DW_OP_bregx);
  EXPECT_EQ(far->operand2, 32);
  EXPECT_EQ(far->next->offset, 3);       /* after the opcode and two one-byte operands */
}

TEST_F(Frame, UnknownLocationOperationsAreInternalErrors)
{
  location_op dup = {nullptr, 0x12, location_operand_none, 0, location_operand_none, 0, 0};
  // An internal error ends the process, so the call runs in a child and the test examines its exit
  // status and error text.
  child_result r = run_in_child([&] { cfa_from_location_expression(&dup); });
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("DW_LOC_OP DW_OP_dup not implemented"), std::string::npos) << r.err;
}

TEST_F(Frame, UnexpectedFrameExpressionsAreInternalErrors)
{
  start_function();
  // The second pattern is of the kind PrologueRules accepts for sp + 16; it is refused here
  // because frame_pointer_required is 0.
  const std::vector<rtx (*)()> faults = {
    [] { return set(reg(DImode, 0), minus(reg(DImode, 3), cint(8))); },   /* MINUS into ax */
    [] { return set(reg(DImode, 6), plus(sp(), cint(8))); },  /* no frame pointer needed */
    [] { return make_rtx_e(USE, VOIDmode, reg(DImode, 0)); },
    [] { return set(mem(reg(DImode, 0)), reg(DImode, 3)); },  /* base neither store nor temp */
  };
  for (rtx (*make)() : faults) {
    rtx insn = frame_insn(make());
    // The insn is built in the parent but tracked in the child, so every pattern meets the state
    // start_function() left, whatever the one before it did to the tracker.
    child_result r = run_in_child([&] { dwarf2out_frame_debug(insn); });
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("dwarf2out"), std::string::npos) << r.err;
  }
}

}  // namespace
