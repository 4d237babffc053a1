/* Tests of the RTL printer: the dump text of hand-built insns and rtxes,
   and the unnumbered, brief and graph forms. */
#include "tests/rtl/rtl-test-env.h"

namespace {

// Builds insns and expressions by hand, prints them through printed() or dumped() and compares the
// text, mostly in full with its spaces and line breaks. Some tests set uids and neighbour links
// themselves so that the header numbers are known; others append to the current chain, where
// numbering starts at 1. The switches dump_unnumbered and rtl_graph_mode change the form of the
// output, and graph mode is cleared after each test.
class RtlPrinter : public RtlTest {
protected:
  void TearDown() override
  {
    // Done here and not at the end of a test, so that it also happens when a failed assertion
    // leaves the test early.
    rtl_graph_mode = 0;
    RtlTest::TearDown();
  }
  /* Links A, B, C as neighbours with the given uids. */
  static void link3(rtx a, int ua, rtx b, int ub, rtx c, int uc)
  {
    // The links on the far sides of A and C are left as they were, since printing B needs just its
    // own two neighbours.
    insn_uid(a) = ua; insn_uid(b) = ub; insn_uid(c) = uc;
    insn_next(a) = b; insn_prev(b) = a; insn_next(b) = c; insn_prev(c) = b;
  }
  // Makes a filler insn with a trivial USE pattern. It serves as a neighbour or link target, of
  // which the printer shows the uid alone.
  static rtx plain(int uid)
  {
    rtx insn = new_insn_node(make_rtx_e(USE, VOIDmode, const0_rtx()));
    insn_uid(insn) = uid;
    return insn;
  }
};

TEST_F(RtlPrinter, InsnWithRecognisedCode)
{
  rtx insn = new_insn_node(set(reg(SImode, 0), cint(5)));
  // A recognised code is printed with the pattern's name in braces. The unrecognised insn in the
  // next test prints -1 and no name.
  insn_icode(insn) = 45;
  rtx prev = plain(10), next = plain(14);
  // The header gives the insn's own uid, then the previous and the next one: 12 10 14.
  link3(prev, 10, insn, 12, next, 14);
  EXPECT_EQ(printed(insn),
            "(insn 12 10 14 (set (reg:SI 0 eax)\n"
            "        (const_int 5 [0x5])) 45 {*movsi_1} (nil)\n"
            "    (nil))");
}

TEST_F(RtlPrinter, UnrecognisedInsnWithLinksAndNotes)
{
  rtx r58 = reg(SImode, 58), r59 = reg(SImode, 59);
  rtx insn = new_insn_node(set(r59, make_rtx_ee(PLUS, SImode, r58, cint(1))));
  rtx prev = plain(12), next = plain(16);
  link3(prev, 12, insn, 14, next, 16);
  // A log link prints as the uid of the insn it points at, 12, without that insn's pattern.
  insn_log_links(insn) = new_insn_list_node(prev, nullptr);
  // An EXPR_LIST keeps the kind of note in its mode field, hence the cast. The printer writes the
  // kind where a mode would stand.
  insn_reg_notes(insn) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_DEAD, r58,
                                     nullptr);
  EXPECT_EQ(printed(insn),
            "(insn 14 12 16 (set (reg:SI 59)\n"
            "        (plus:SI (reg:SI 58)\n"
            "            (const_int 1 [0x1]))) -1 (insn_list 12 (nil))\n"
            "    (expr_list:REG_DEAD (reg:SI 58)\n"
            "        (nil)))");
}

TEST_F(RtlPrinter, MemPseudoNoteAndLabel)
{
  rtx mem = make_mem_rtx(SImode, make_rtx_ee(PLUS, DImode,
                                             fresh_reg_rtx(DImode, 6), cint(16)));
  // Hard register 6 gets its name, while pseudo 58 below has a number only. In the brackets, 0 is
  // the alias set, S4 the size in bytes and A8 the alignment in bits.
  EXPECT_EQ(printed(mem), "(mem:SI (plus:DI (reg:DI 6 rbp)\n"
                          "        (const_int 16 [0x10])) [0 S4 A8])");
  EXPECT_EQ(printed(reg(DImode, 58)), "(reg:DI 58)");
  rtx note = alloc_rtx_node(NOTE);
  note->fld[3].w = 0;
  note_kind(note) = NOTE_INSN_DELETED;
  note->fld[5].w = 0;
  rtx a = plain(2), b = plain(4);
  link3(a, 2, note, 3, b, 4);
  EXPECT_EQ(printed(note), "(note 3 2 4 NOTE_INSN_DELETED)");
  rtx label = new_code_label();
  // A label carries two numbers: its uid, 30, in the header, and this label number, printed after
  // the neighbours' uids.
  label_number(label) = 5;
  label_use_count(label) = 1;
  link3(plain(29), 29, label, 30, plain(31), 31);
  EXPECT_EQ(printed(label), "(code_label 30 29 31 5 \"\" \"\" [1 uses])");
}

TEST_F(RtlPrinter, ChainDumpOfNullAndOfALoneConstant)
{
  EXPECT_EQ(dumped(nullptr), "(nil)\n");
  // A lone expression ends without a newline, unlike the null chain above.
  EXPECT_EQ(dumped(const0_rtx()), "(const_int 0 [0x0])");
}

TEST_F(RtlPrinter, ChainDumpSeparatesInsnsByAPrefixLine)
{
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(SImode, 58)));
  emit_barrier_at_end();
  // A missing neighbour prints as 0, so the first insn shows 0 as its previous and the barrier 0
  // as its next.
  EXPECT_EQ(dumped(current_first_insn()),
            "(insn 1 0 2 (use (reg:SI 58)) -1 (nil)\n"
            "    (nil))\n"
            "\n"
            "(barrier 2 1 0)\n");
}

TEST_F(RtlPrinter, UnnumberedDumpHidesUidsAndLineNotes)
{
  emit_note_at_end("a.c", 3);
  emit_insn_at_end(set(reg(SImode, 58), cint(1)));
  rtx label = emit_label_at_end(new_code_label());
  // With this switch on, the insn's uids and code turn into #, while the label keeps its own uid
  // and number.
  dump_unnumbered = 1;
  std::string text = dumped(current_first_insn());
  // The 25 characters end inside the register number 58. That the text starts with the insn also
  // shows that the line note emitted before it was left out.
  EXPECT_EQ(text.substr(0, 25), "(insn# # # (set (reg:SI 5");
  EXPECT_NE(text.find("))# (nil)"), std::string::npos);
  EXPECT_NE(text.find("(code_label " + std::to_string(insn_uid(label)) + " # 0 " +
                      std::to_string(label_number(label))),
            std::string::npos);
  EXPECT_EQ(text.find("a.c"), std::string::npos);
}

TEST_F(RtlPrinter, ParallelVectorLayout)
{
  rtx par = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(reg(SImode, 58), cint(1)),
                           make_rtx_e(CLOBBER, VOIDmode, reg(SImode, 17))));
  // The space after the opening bracket and the one before the last parenthesis belong to the
  // expected text.
  EXPECT_EQ(printed(par), "(parallel[ \n"
                          "        (set (reg:SI 58)\n"
                          "            (const_int 1 [0x1]))\n"
                          "        (clobber (reg:SI 17 flags))\n"
                          "    ] )");
}

TEST_F(RtlPrinter, BriefModeIsOneLine)
{
  rtx insn = emit_insn_at_end(set(reg(SImode, 58), cint(5)));
  char *buffer = nullptr;
  size_t size = 0;
  // The buffer and size are dependable only after a flush or close, so the stream is closed before
  // the comparison. The buffer then belongs to the test, which frees it.
  FILE *stream = open_memstream(&buffer, &size);
  write_insn_chain_brief(stream, insn);
  fclose(stream);
  // Modes, hex values and line breaks are dropped: (const_int 5 [0x5]) shrinks to (5).
  EXPECT_STREQ(buffer, "(insn 1 0 0 (set (reg 58) (5)) -1 (nil) (nil))\n");
  free(buffer);
  // The brief writer must leave the mode off, or later full dumps would come out short.
  EXPECT_EQ(rtl_brief_mode, 0);
}

TEST_F(RtlPrinter, GraphModeDropsTheHeaderAndEscapesQuotes)
{
  rtx insn = emit_insn_at_end(make_rtx_e(USE, VOIDmode,
                                         make_rtx_s(SYMBOL_REF, DImode, "f")));
  rtl_graph_mode = 1;
  // The opening word, the uids and the final parenthesis are gone, and a backslash precedes each
  // quote.
  EXPECT_EQ(printed(insn, 3), " (use (symbol_ref:DI (\\\"f\\\"))) -1 (nil)\n"
                              "    (nil)");
}

TEST_F(RtlPrinter, FlagsModesAndRegisterNames)
{
  rtx mem = make_mem_rtx(SImode, reg(DImode, 58));
  mem->volatil = 1;
  mem->in_struct = 1;
  // The letters come in a fixed order, /s before /v, although volatil was set first.
  EXPECT_EQ(printed(mem), "(mem/s/v:SI (reg:DI 58) [0 S4 A8])");
  rtx renamed = reg(SImode, 61);
  reg_original_number(renamed) = 70;
  EXPECT_EQ(printed(renamed), "(reg:SI 61 [70])");
  // A name depends on the mode as well as the number: register 0 is rax here in DImode but eax in
  // SImode in the first test. For register 21 and up to 52 the prefix shows the width too, as in
  // exmm0 for SFmode and rxmm15 for DFmode.
  static const struct { machine_mode mode; int regno; const char *text; } regs[] = {
    {DImode, 0, "(reg:DI 0 rax)"}, {DImode, 7, "(reg:DI 7 rsp)"},
    {QImode, 4, "(reg:QI 4 sil)"}, {HImode, 1, "(reg:HI 1 dx)"},
    {SImode, 40, "(reg:SI 40 r11d)"}, {QImode, 37, "(reg:QI 37 r8b)"},
    {DImode, 44, "(reg:DI 44 r15)"}, {SFmode, 21, "(reg:SF 21 exmm0)"},
    {DFmode, 52, "(reg:DF 52 rxmm15)"}, {XFmode, 9, "(reg:XF 9 st(1))"},
    {DImode, 16, "(reg:DI 16 argp)"}, {CCmode, 17, "(reg:CC 17 flags)"},
    {DImode, 20, "(reg:DI 20 frame)"}, {V2SImode, 30, "(reg:V2SI 30 rmm1)"},
    {DImode, 54, "(reg:DI 54 virtual-stack-vars)"},
  };
  for (const auto &c : regs)
    EXPECT_EQ(printed(fresh_reg_rtx(c.mode, c.regno)), c.text);
  rtx frame_insn = emit_insn_at_end(make_rtx_e(USE, VOIDmode, const0_rtx()));
  frame_insn->frame_related = 1;
  EXPECT_EQ(printed(frame_insn).substr(0, 9), "(insn/f 1");
}

TEST_F(RtlPrinter, MemAttributesText)
{
  rtx mem = make_mem_rtx(BLKmode, reg(DImode, 58));
  // BLKmode has no size of its own, so no S part appears until a size is assigned.
  EXPECT_EQ(printed(mem), "(mem:BLK (reg:DI 58) [0 A8])");
  assign_mem_alias_set(mem, 3);
  assign_mem_offset(mem, cint(8));
  assign_mem_size(mem, cint(24));
  assign_mem_align(mem, 64);
  EXPECT_EQ(printed(mem), "(mem:BLK (reg:DI 58) [3+8 S24 A64])");
  // An alignment of 1 bit tells nothing, so the A part disappears.
  assign_mem_align(mem, 1);
  EXPECT_EQ(printed(mem), "(mem:BLK (reg:DI 58) [3+8 S24])");
}

TEST_F(RtlPrinter, LabelRefsAndLineNotes)
{
  rtx label = emit_label_at_end(new_code_label());
  rtx ref = make_rtx_u00(LABEL_REF, VOIDmode, label);
  // The reference shows the label's uid, not its label number.
  EXPECT_EQ(printed(ref), "(label_ref " + std::to_string(insn_uid(label)) + ")");
  rtx note = emit_note_at_end("x.c", 7);
  EXPECT_EQ(printed(note), "(note 2 1 0 (\"x.c\") 7)");
  EXPECT_EQ(printed(make_rtx_e(CONST, DImode, nullptr)), "(const:DI (nil))");
}

TEST_F(RtlPrinter, BadCode)
{
  rtx bogus = make_rtx_bare(PC, VOIDmode);
  // The code is overwritten in an otherwise valid node. The printer reports the number, with a
  // newline before the parenthesis, and carries on.
  bogus->code = 200;
  EXPECT_EQ(printed(bogus), "(??? bad code 200\n)");
}

}
