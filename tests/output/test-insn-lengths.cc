/* Tests of the lengths branch shortening measures: a conditional or
   unconditional jump over a run of one-byte nops takes the short form
   exactly while its target lies within -126..127 bytes of the reference
   address, forwards and backwards; the jumps' default lengths are their
   long forms; without optimisation the lengths and addresses are measured
   when first asked for, and come out as an eager measurement's. */
#include <vector>

#include "config/i386/i386.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"
#include "toplevel/toplevel.h"

namespace {

class InsnLengths : public RtlTest {
protected:
  static void SetUpTestSuite()
  {
    tree_test_start();
    RtlTest::SetUpTestSuite();
  }
  void SetUp() override
  {
    RtlTest::SetUp();
    reload_finished = 1;
  }
  void TearDown() override
  {
    release_insn_lengths();
    reload_finished = 0;
    RtlTest::TearDown();
  }

  static rtx emit_recognised(rtx pattern, bool jump = false)
  {
    rtx insn = jump ? emit_jump_insn_at_end(pattern) : emit_insn_at_end(pattern);
    EXPECT_GE(cached_insn_code(insn), 0);
    return insn;
  }
  static void nops(int n)
  {
    for (int i = 0; i < n; i++)
      emit_recognised(cint(0));
  }
  /* A jump to LABEL: conditional on the flags, or not. */
  static rtx jump_to(rtx label, bool conditional)
  {
    rtx target = make_rtx_u00(LABEL_REF, VOIDmode, label);
    rtx source = target;
    if (conditional)
      source = make_rtx_eee(IF_THEN_ELSE, VOIDmode,
                            make_rtx_ee(NE, VOIDmode, reg(CCNOmode, FLAGS_REG), cint(0)),
                            target, pc_rtx());
    rtx jump = emit_recognised(make_rtx_ee(SET, VOIDmode, pc_rtx(), source), true);
    jump_label(jump) = label;
    label_use_count(label)++;
    return jump;
  }
  /* The jump's length after shortening a function with N one-byte nops
     between the jump and its target.  A backward jump's reference address
     is its own, a forward one's its end, so the target lies -N or N bytes
     away. */
  int measured(int n, bool backward, bool conditional)
  {
    free_emission_state();
    init_function_emission_state();
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
    rtx label = new_code_label(), jump;
    if (backward) {
      emit_label_at_end(label);
      nops(n);
      jump = jump_to(label, conditional);
    } else {
      jump = jump_to(label, conditional);
      nops(n);
      emit_label_at_end(label);
    }
    emit_recognised(make_rtx_bare(RETURN, VOIDmode), true);
    emit_barrier_at_end();
    shorten_branches(current_first_insn());
    int length = insn_length_of(jump);
    release_insn_lengths();
    return length;
  }
};

/* distance -> short form; the window is -126..127, both ends included. */
struct window_case {
  int distance;
  bool short_form;
};
const window_case window_cases[] = {
  {127, true}, {128, false}, {126, true}, {-126, true}, {-127, false}, {-1, true}, {-300, false},
};

TEST_F(InsnLengths, JumpsAreShortExactlyWithinTheWindow)
{
  for (bool conditional : {true, false})
    for (const window_case &c : window_cases) {
      SCOPED_TRACE(std::string(conditional ? "jcc " : "jmp ") + std::to_string(c.distance));
      int n = c.distance < 0 ? -c.distance : c.distance;
      EXPECT_EQ(measured(n, c.distance < 0, conditional), c.short_form ? 2 : conditional ? 6 : 5);
    }
}

TEST_F(InsnLengths, DefaultLengthsOfTheJumpsAreTheLongForms)
{
  rtx label = new_code_label();
  emit_label_at_end(label);
  rtx jcc = jump_to(label, true), jmp = jump_to(label, false);
  EXPECT_EQ(insn_default_length(jcc), 6);
  EXPECT_EQ(insn_default_length(jmp), 5);
  EXPECT_EQ(insn_variable_length_p(jcc), 1);
  EXPECT_EQ(insn_variable_length_p(jmp), 1);
  rtx nop = emit_recognised(cint(0));
  EXPECT_EQ(insn_default_length(nop), 1);
  EXPECT_EQ(insn_variable_length_p(nop), 0);
  EXPECT_EQ(insn_current_length(nop), 0);
}

/* Every insn's length, address and order after shortening the chain. */
std::vector<int> measurements(rtx first)
{
  std::vector<int> v;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    v.push_back(insn_length_of(insn));
    v.push_back(insn_recorded_address(insn));
    v.push_back(shortening_order_of(insn));
  }
  return v;
}

TEST_F(InsnLengths, WithoutOptimisationLengthsAreMeasuredWhenFirstAsked)
{
  int saved_level = optimization_level;
  optimization_level = 0;
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx ahead = new_code_label(), back = new_code_label();
  emit_label_at_end(back);
  nops(3);
  rtx forward = jump_to(ahead, true);
  nops(200);
  rtx backward = jump_to(back, false);
  rtx near = jump_to(ahead, true);
  emit_label_at_end(ahead);
  jump_to(back, true);
  emit_recognised(make_rtx_bare(RETURN, VOIDmode), true);
  emit_barrier_at_end();
  rtx first = current_first_insn();

  /* -dp prints lengths: they are measured at once. */
  insn_comment_flag = 1;
  shorten_branches(first);
  insn_comment_flag = 0;
  EXPECT_FALSE(insn_lengths_deferred());
  std::vector<int> eager = measurements(first);

  shorten_branches(first);
  EXPECT_TRUE(insn_lengths_deferred());
  /* The order is there before any measuring; the forward branch's hint
     reads it. */
  EXPECT_TRUE(final_forward_branch_p(forward));
  EXPECT_FALSE(final_forward_branch_p(backward));
  EXPECT_TRUE(insn_lengths_deferred());
  EXPECT_EQ(insn_length_of(forward), 6);
  EXPECT_FALSE(insn_lengths_deferred());
  EXPECT_EQ(insn_length_of(backward), 5);
  EXPECT_EQ(insn_length_of(near), 2);
  EXPECT_EQ(measurements(first), eager);

  /* A branch's reference address starts the measuring too, and a release
     forgets the chain. */
  shorten_branches(first);
  branch_reference_address(backward);
  EXPECT_FALSE(insn_lengths_deferred());
  EXPECT_EQ(measurements(first), eager);
  shorten_branches(first);
  EXPECT_EQ(insn_address_of(backward), eager[3 * 206 + 1]);
  shorten_branches(first);
  release_insn_lengths();
  EXPECT_FALSE(insn_lengths_deferred());
  EXPECT_EQ(insn_recorded_address(forward), -1);

  optimization_level = 2;
  shorten_branches(first);
  EXPECT_FALSE(insn_lengths_deferred());
  optimization_level = saved_level;
}

}  // namespace
