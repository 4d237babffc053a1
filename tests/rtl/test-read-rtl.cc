/* Tests of the RTL reader: the chain it installs (links from the order of
   the text, shared registers and constants, label references, jump
   labels, the function's counters), references to insns outside the
   chain, memory attributes, several functions in one text, and the line
   its messages name. */
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"

namespace {

// Feeds dump text to read_insn_chain and checks the chain it installs as the current function, by
// comparing pointers and by printing the chain again. The fixture's read() starts at the head of
// its text and turns the result into a message, while f receives the function's name and the two
// ends of the chain. The test with several functions keeps its own cursor across calls, and the
// test with bad texts renews the emission state between them.
class RtlReader : public RtlTest {
protected:
  static void SetUpTestSuite()
  {
    // This static method hides the one in the base class, so the base setup has to be called by
    // name.
    RtlTest::SetUpTestSuite();
    tree_test_start(); /* memory expressions are declarations */
  }
  rtl_read_function f = {nullptr, nullptr, nullptr};
  /* Reads TEXT; the message, or "" when it was read. */
  std::string read(const char *text)
  {
    // The reader advances this local copy, so the place where it stopped is not kept after the
    // call.
    const char *cursor = text;
    const char *problem = read_insn_chain(&cursor, text, &f);
    // Null means success. It becomes an empty string because a std::string must not be built from
    // a null pointer.
    return problem ? problem : "";
  }
  // Counts from 0, so nth(first, 0) is FIRST itself. The walk does not look for the end, so N must
  // be smaller than the length of the chain.
  static rtx nth(rtx first, int n)
  {
    while (n-- > 0)
      first = insn_next(first);
    return first;
  }
};

/* The printed prev and next numbers are not what links the chain. */
const char *const two_blocks = ";; Function f\n"
                               "\n"
                               "(insn 7 99 98 (set (reg/v:DI 60)\n"
                               "        (plus:DI (reg/v:DI 60)\n"
                               "            (reg/f:DI 7 rsp))) -1 (nil)\n"
                               "    (nil))\n"
                               ";; End of basic block 0, registers live:\n"
                               " 0 [ax] 7 [sp]\n"
                               "\n"
                               "(jump_insn 9 7 10 (set (pc)\n"
                               "        (label_ref 12)) -1 (nil)\n"
                               "    (nil))\n"
                               "\n"
                               "(barrier 10 9 12)\n"
                               "\n"
                               "(code_label 12 10 14 4 \"\" \"\" [1 uses])\n"
                               "\n"
                               "(insn 14 12 0 (set (reg/v:DI 60)\n"
                               "        (const_int 3 [0x3])) -1 (nil)\n"
                               "    (nil))\n";

TEST_F(RtlReader, ChainLinksSharingAndCounters)
{
  ASSERT_EQ(read(two_blocks), "");
  EXPECT_STREQ(f.name, "f");
  EXPECT_EQ(current_first_insn(), f.first);
  EXPECT_EQ(current_last_insn(), f.last);
  // By position the chain holds 0: insn 7, 1: jump 9, 2: barrier 10, 3: label 12, 4: insn 14.
  rtx add = f.first, jump = nth(f.first, 1), label = nth(f.first, 3), last = f.last;
  EXPECT_EQ(insn_prev(add), nullptr);
  EXPECT_EQ(insn_next(last), nullptr);
  EXPECT_EQ(insn_uid(last), 14);
  EXPECT_EQ(insn_prev(last), label);
  /* One node for pseudo 60 (the register arrays know it), the shared
     stack pointer and small constant. */
  rtx src = set_src(insn_pattern(add));
  EXPECT_EQ(set_dest(insn_pattern(add)), rtx_op(src, 0));
  EXPECT_EQ(set_dest(insn_pattern(last)), rtx_op(src, 0));
  EXPECT_EQ(current_emission_state->regno_reg[60], rtx_op(src, 0));
  EXPECT_EQ(rtx_op(src, 1), stack_pointer_rtx());
  EXPECT_EQ(set_src(insn_pattern(last)), make_shared_const_int(3));
  // Both limits are one past the highest number read: pseudo 60 gives 61 here, and uid 14 gives 15
  // below.
  EXPECT_EQ(reg_number_limit(), 61);
  /* The label reference is the label in the chain, the jump's label too. */
  EXPECT_EQ(label_ref_label(set_src(insn_pattern(jump))), label);
  // The text has no field for a jump label; it follows from the label_ref 12 in the jump's
  // pattern.
  EXPECT_EQ(jump_label(jump), label);
  // In the text 12 is the label's uid and 4 its label number.
  EXPECT_EQ(label_number(label), 4);
  EXPECT_EQ(label_use_count(label), 1);
  // The counter has to be past the numbers in the text, or a new label could repeat number 4.
  EXPECT_GT(next_label_number, 4);
  EXPECT_EQ(insn_uid_limit(), 15);
  /* And it prints as it was read, with the links of the chain. */
  EXPECT_NE(dumped(f.first).find("(insn 7 0 9 (set (reg/v:DI 60)"), std::string::npos);
}

TEST_F(RtlReader, InsnsOutsideTheChainAreDeletedNotes)
{
  // Three kinds of reference: uid 4 has no insn in the text, uid 5 is the very insn being read,
  // and 3 is marked as deleted inside a label reference.
  ASSERT_EQ(read("(insn 5 0 0 (use (reg:DI 0 rax)) -1 (insn_list 4 (insn_list 5 (nil)))\n"
                 "    (expr_list:REG_LABEL (label_ref [3 deleted])\n"
                 "        (nil)))\n"),
            "");
  rtx links = insn_log_links(f.first);
  rtx outside = list_value(links);
  EXPECT_EQ(outside->code, NOTE);
  EXPECT_EQ(note_kind(outside), NOTE_INSN_DELETED);
  EXPECT_EQ(insn_uid(outside), 4);
  // The note exists for the link alone and is not joined to the chain.
  EXPECT_EQ(insn_next(outside), nullptr);
  EXPECT_EQ(list_value(list_next(links)), f.first);
  rtx label_note = label_ref_label(list_value(insn_reg_notes(f.first)));
  // A missing label gets another note kind than the missing insn 4.
  EXPECT_EQ(note_kind(label_note), NOTE_INSN_DELETED_LABEL);
  EXPECT_EQ(note_kind_of_list(insn_reg_notes(f.first)), REG_LABEL);
  // The text comes back unchanged because its header numbers already agree with the order of the
  // insns.
  EXPECT_EQ(dumped(f.first),
            "(insn 5 0 0 (use (reg:DI 0 rax)) -1 (insn_list 4 (insn_list 5 (nil)))\n"
            "    (expr_list:REG_LABEL (label_ref [3 deleted])\n"
            "        (nil)))\n");
}

TEST_F(RtlReader, MemoryAttributesAndNotesPrintBack)
{
  // The links here are consistent, so printing must give the same text byte for byte. It covers a
  // field with an offset (s.f+4), a dereference (* p), a register with an original number, and
  // notes with a line or a label number.
  const char *text = "(note 1 0 2 (\"f.c\") 12)\n"
                     "\n"
                     "(insn 2 1 3 (set (mem/s:SI (plus:DI (reg/f:DI 20 frame)\n"
                     "                (const_int -8 [0xfffffffffffffff8])) [2 s.f+4 S4 A32])\n"
                     "        (mem:DI (reg:DI 61 [58]) [0 (* p) S8 A64])) -1 (nil)\n"
                     "    (nil))\n"
                     "\n"
                     "(insn 3 2 4 (set (mem:SI (reg:DI 61 [58]) [2 s.g S4 A32])\n"
                     "        (subreg:SI (reg:DI 62) 0)) -1 (nil)\n"
                     "    (nil))\n"
                     "\n"
                     "(note 4 3 0 (\"done\") NOTE_INSN_DELETED_LABEL 7)\n";
  ASSERT_EQ(read(text), "");
  EXPECT_EQ(dumped(f.first), text);
  /* One declaration per name: both memory expressions start at s. */
  tree first = mem_expr(set_dest(insn_pattern(nth(f.first, 1))));
  tree second = mem_expr(set_dest(insn_pattern(nth(f.first, 2))));
  // Checked first because operand 0 is the containing object only in a COMPONENT_REF. Equal
  // pointers below then mean that the s of s.f and the s of s.g are one declaration.
  ASSERT_EQ(first->code, COMPONENT_REF);
  EXPECT_EQ(tree_operand(first, 0), tree_operand(second, 0));
  // The alias set is the number that leads the brackets in [2 s.f+4 S4 A32].
  EXPECT_EQ(mem_alias_set(set_dest(insn_pattern(nth(f.first, 1)))), 2);
  // The 7 stands in a deleted-label note and not in a code_label, yet the counter must pass it as
  // well.
  EXPECT_GT(next_label_number, 7);
}

TEST_F(RtlReader, OneFunctionAtATime)
{
  const char *text = ";; Function a\n\n(note 1 0 0 NOTE_INSN_DELETED)\n\n\n"
                     ";; Function b\n\n(note 1 0 2 NOTE_INSN_DELETED)\n\n(barrier 2 1 0)\n";
  // Kept in the test and not hidden in read(), so that each call goes on where the one before
  // stopped.
  const char *cursor = text;
  ASSERT_EQ(read_insn_chain(&cursor, text, &f), nullptr);
  EXPECT_STREQ(f.name, "a");
  EXPECT_EQ(f.first, f.last);
  // Uid 1 occurs in both functions without a clash, and the results in f replace those of the
  // first read.
  ASSERT_EQ(read_insn_chain(&cursor, text, &f), nullptr);
  EXPECT_STREQ(f.name, "b");
  EXPECT_EQ(f.last->code, BARRIER);
  // Reading at the end of the text still succeeds; the null first insn tells the caller that
  // nothing was left.
  ASSERT_EQ(read_insn_chain(&cursor, text, &f), nullptr);
  EXPECT_EQ(f.first, nullptr);
}

TEST_F(RtlReader, MessagesNameTheLine)
{
  struct {
    const char *text, *message;
  } cases[] = {
      {"(insn 1 0 0 (set (reg:XX 58)\n (const_int 0 [0x0])) -1 (nil) (nil))",
       "line 1: unknown mode"},
      {"(note 1 0 0 NOTE_INSN_DELETED)\n(frob 2 1 0)", "line 2: unknown rtx code"},
      {"(insn 1 0 0 (use (reg:DI 58)) -1 (nil)\n (nil)", "line 2: expected ')'"},
      {"(insn 1 0 0\n (use (reg:DI))) -1 (nil) (nil))", "line 2: expected a number"},
      {"(const_int 5 [0x5])", "line 1: expected an insn, a label, a barrier or a note"},
      {"(note 1 0 0 (\"unterminated) 3)", "line 1: unterminated string"},
  };
  for (auto &c : cases) {
    // A read that fails halfway may leave registers or insns behind, so each case gets a new
    // emission state.
    free_emission_state();
    init_function_emission_state();
    EXPECT_EQ(read(c.text), c.message) << c.text;
  }
}

} // namespace
