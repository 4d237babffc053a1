/* Tests of the change group, of replacement inside insns with its
   re-canonicalisation, and of the sole later use of a register.  No
   pattern is recognised yet, so only USE and CLOBBER insns validate. */
#include "tests/rtl/rtl-test-env.h"

namespace {

// Queues, applies and undoes changes to insns and checks the pending count, the insn codes and the
// operands that result. A queued change is written into the insn at once and stays in a shared
// group until the group is applied or undone, so the fixture empties the group after each test.
// The last test checks the search for a register's one later use, which depends on the order of
// insns, their log links and their notes.
class ChangeGroup : public RtlTest {
protected:
  void TearDown() override
  {
    // Undoing writes old values back through the saved slots, so it comes while the insns are
    // still there, ahead of the base class cleanup.
    undo_changes_back_to(0);
    RtlTest::TearDown();
  }
  rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
};

TEST_F(ChangeGroup, EqualChangesQueueNothing)
{
  rtx insn = emit_insn_at_end(set(reg(DImode, 61), plus(reg(DImode, 60), cint(1))));
  insn_icode(insn) = 7;
  rtx *slot = &rtx_op(set_src(insn_pattern(insn)), 0);
  // A last argument of 1 queues the change, 0 carries it out at once. The new register equals the
  // old one, so the call succeeds with nothing queued and the insn keeps its code 7.
  EXPECT_EQ(validate_change(insn, slot, reg(DImode, 60), 1), 1);
  EXPECT_EQ(pending_change_count(), 0);
  EXPECT_EQ(insn_icode(insn), 7);
}

TEST_F(ChangeGroup, AFailedGroupUndoesEveryChange)
{
  rtx_vector *regs = alloc_rtx_vector(151);
  for (int i = 0; i < 151; i++)
    regs->elem[i] = reg(DImode, 100 + i);
  rtx unspec = make_rtx_Ei(UNSPEC, DImode, regs, 0);
  rtx insn = emit_insn_at_end(set(reg(DImode, 60), unspec));
  insn_icode(insn) = 7;
  // All slots lie in the vector of one insn, so 151 changes share a single insn code that must be
  // restored.
  for (int i = 0; i < 151; i++)
    validate_change(insn, &regs->elem[i], reg(DImode, 300 + i), 1);
  EXPECT_EQ(pending_change_count(), 151);
  // Queuing resets the code to -1, because the altered pattern may no longer match.
  EXPECT_EQ(insn_icode(insn), -1);
  // The SET of an UNSPEC is not recognised, so the group fails as a whole: registers 300 to 450
  // give way to 100 to 250 again, and the code returns to 7.
  EXPECT_EQ(apply_pending_changes(), 0);
  EXPECT_EQ(pending_change_count(), 0);
  for (int i = 0; i < 151; i++)
    EXPECT_EQ(reg_number(regs->elem[i]), 100 + i);
  EXPECT_EQ(insn_icode(insn), 7);
}

TEST_F(ChangeGroup, UseAndClobberPatternsAreAcceptedUnrecognised)
{
  rtx insn = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, 60)));
  EXPECT_EQ(validate_change(insn, &rtx_op(insn_pattern(insn), 0),
                            reg(DImode, 61), 0), 1);
  EXPECT_EQ(reg_number(rtx_op(insn_pattern(insn), 0)), 61);
  // An immediate change is settled within the call and leaves no entry in the group.
  EXPECT_EQ(pending_change_count(), 0);
}

TEST_F(ChangeGroup, ImmediateChangeWhilePendingIsAnInternalError)
{
  rtx insn = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, 60)));
  validate_change(insn, &rtx_op(insn_pattern(insn), 0), reg(DImode, 61), 1);
  // An immediate change may not be mixed into a group that is still open. The error ends a child
  // process only, so the queued change survives in this one.
  EXPECT_EXIT(validate_change(insn, &rtx_op(insn_pattern(insn), 0),
                              reg(DImode, 62), 0),
              ::testing::ExitedWithCode(1), "validate_change, at recog:216");
  int n = pending_change_count();
  // Going back to the present count undoes nothing, so register 61 stays in the pattern.
  undo_changes_back_to(n);
  EXPECT_EQ(pending_change_count(), n);
  EXPECT_EQ(reg_number(rtx_op(insn_pattern(insn), 0)), 61);
}

TEST_F(ChangeGroup, ReplacementRecanonicalises)
{
  rtx r60 = reg(DImode, 60);
  rtx insn = emit_insn_at_end(set(reg(DImode, 61), plus(r60, reg(DImode, 62))));
  // Plain replacement would give (plus 4 (reg 62)). A constant belongs second, so the operands are
  // swapped as well.
  queue_replace_in_insn(reg(DImode, 60), cint(4), insn);
  EXPECT_EQ(printed(set_src(insn_pattern(insn))),
            "(plus:DI (reg:DI 62)\n    (const_int 4 [0x4]))");
  // Must undo the swap along with the replacement, so that r60 is the first operand again.
  undo_changes_back_to(0);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(insn)), 0), r60);

  rtx minus = emit_insn_at_end(set(reg(DImode, 63),
                                   make_rtx_ee(MINUS, DImode, reg(DImode, 61), r60)));
  // Subtracting a constant is written as adding its negative: 61 - 4 becomes 61 + -4.
  queue_replace_in_insn(r60, cint(4), minus);
  EXPECT_EQ(printed(set_src(insn_pattern(minus))),
            "(plus:DI (reg:DI 61)\n    (const_int -4 [0xfffffffffffffffc]))");
}

TEST_F(ChangeGroup, ReplacedConstantsInsideExtensionsAndSubregs)
{
  rtx r = reg(SImode, 60);
  rtx ext = emit_insn_at_end(set(reg(DImode, 61), make_rtx_e(ZERO_EXTEND, DImode, r)));
  queue_replace_in_insn(r, cint(-1), ext);
  // As a 32-bit value -1 is 0xffffffff, and zero extension keeps the upper half clear. The
  // constant has no mode of its own, so the extension must be folded while the inner SImode is
  // still known.
  EXPECT_EQ(set_src(insn_pattern(ext)), cint(0xffffffff));
  undo_changes_back_to(0);
  /* No constant stands for a condition-code value. */
  rtx sub = emit_insn_at_end(set(reg(CCmode, 17), gen_rtx_SUBREG(CCmode, r, 0)));
  queue_replace_in_insn(r, cint(3), sub);
  rtx src = set_src(insn_pattern(sub));
  // The CLOBBER of 0 marks a result that cannot be expressed.
  EXPECT_EQ(src->code, CLOBBER);
  EXPECT_EQ(rtx_op(src, 0), const0_rtx());
}

TEST_F(ChangeGroup, SoleUseAfterASetter)
{
  rtx r = reg(DImode, 60);
  rtx setter = emit_insn_at_end(set(r, cint(1)));
  rtx user = emit_insn_at_end(set(reg(DImode, 61), plus(r, cint(2))));
  // The log link ties the user to the setter, and the REG_DEAD note says that r dies there, so no
  // later insn can read this value.
  insn_log_links(user) = new_insn_list_node(setter, nullptr);
  insn_reg_notes(user) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_DEAD, r, nullptr);
  rtx found_insn = nullptr;
  rtx *use = find_sole_use_after(r, setter, &found_insn);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(found_insn, user);
  // The location returned is that of the expression containing r, the PLUS, and not of r itself.
  EXPECT_EQ(*use, set_src(insn_pattern(user)));
  rtx twice = emit_insn_at_end(set(reg(DImode, 62), plus(r, r)));
  // Two appearances in one expression are not a sole use.
  EXPECT_EQ(find_sole_use_in(r, &insn_pattern(twice)), nullptr);
  rtx *in_mem = find_sole_use_in(r, &insn_pattern(emit_insn_at_end(
      set(reg(DImode, 63), make_mem_rtx(DImode, r)))));
  // Inside a memory address the register does not count as a use that can be returned.
  EXPECT_EQ(in_mem, nullptr);
  /* A label before the user ends the search. */
  rtx setter2 = emit_insn_at_end(set(r, cint(3)));
  emit_label_at_end(new_code_label());
  rtx user2 = emit_insn_at_end(set(reg(DImode, 64), plus(r, cint(2))));
  // Link and note match those of the first search, which leaves the label as the reason for the
  // null result.
  insn_log_links(user2) = new_insn_list_node(setter2, nullptr);
  insn_reg_notes(user2) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_DEAD, r, nullptr);
  EXPECT_EQ(find_sole_use_after(r, setter2, nullptr), nullptr);
}

}
