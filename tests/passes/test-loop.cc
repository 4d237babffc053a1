/* Tests of the loop optimiser on hand-made chains: which loops it scans
   and which it skips (entered from outside, not starting at a label,
   around setjmp), the dump lines of a scanned loop, and which invariant
   insns move before the loop's start note and which stay (a division
   after a branch, a register read before its set, a load of memory the
   loop stores to, anything under -Os). */
#include "tests/passes/cfg-test-env.h"
#include "passes/loop-internal.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <functional>
#include <string>

namespace {

// A test builds an insn chain with the emit helpers, calls optimise(), and then checks both the
// chain, through in_chain() and before_loop(), and the text kept in dump. The pass settings are
// globals, so SetUp saves them and TearDown puts them back; otherwise one test's -Os would leak
// into the next.
class LoopOptimiser : public CfgTest {
protected:
  int saved_level = 0, saved_size = 0, saved_all = 0;
  std::string dump;
  void SetUp() override
  {
    CfgTest::SetUp();
    saved_level = optimization_level;
    saved_size = optimizing_for_size;
    saved_all = flag_move_all_movables;
    optimization_level = 2;
    optimizing_for_size = 0;
    flag_move_all_movables = 1;
    // The tests name registers by number, 80 to 89, instead of keeping what gen_reg_rtx returns.
    // Pseudos are allocated until the limit is at least 91, so that those numbers lie below it.
    while (reg_number_limit() <= 90)
      gen_reg_rtx(DImode);
  }
  void TearDown() override
  {
    loop_mem_hoisting_enabled = 0;
    optimization_level = saved_level;
    optimizing_for_size = saved_size;
    flag_move_all_movables = saved_all;
    CfgTest::TearDown();
  }
  static rtx note(int kind) { return emit_note_at_end(nullptr, kind); }
  static rtx cond_jump_to(rtx l) { return CfgTest::cond_jump_to(l, NE); }
  static rtx compare(int regno)
  {
    return emit_insn_at_end(
        set(reg(CCZmode, 17), make_rtx_ee(COMPARE, CCZmode, reg(DImode, regno), const0_rtx())));
  }
  static rtx emit_set(int regno, rtx value) { return emit_insn_at_end(set(reg(DImode, regno), value)); }
  static rtx times_three(int regno)
  {
    return make_rtx_ee(MULT, DImode, reg(DImode, regno), cint(3));
  }
  static rtx sum(int a, int b)
  {
    return make_rtx_ee(PLUS, DImode, reg(DImode, a), reg(DImode, b));
  }

  struct loop_shape {
    rtx begin, top, end;
  };
  /* An insn before the loop, LOOP_BEG, the top label, BODY, a test of
     register 80 jumping back to the top, LOOP_END, an insn after. */
  loop_shape make_loop(const std::function<void(rtx top)> &body)
  {
    loop_shape s;
    emit_set(80, cint(10));
    s.begin = note(NOTE_INSN_LOOP_BEG);
    s.top = label();
    body(s.top);
    emit_set(80, make_rtx_ee(PLUS, DImode, reg(DImode, 80), constm1_rtx()));
    compare(80);
    cond_jump_to(s.top);
    s.end = note(NOTE_INSN_LOOP_END);
    emit_insn_at_end(set(reg(DImode, 0), reg(DImode, 81)));
    return s;
  }
  void optimise(void)
  {
    recompute_jump_labels(current_first_insn());
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    loop_optimize(current_first_insn(), stream, 2);
    // With open_memstream, buffer and size are valid only after a flush or close, so the stream is
    // closed before dump is filled. The buffer belongs to the caller, hence the free().
    fclose(stream);
    dump.assign(buffer, size);
    free(buffer);
  }
  /* The insn is now between the first insn and the loop's start note. */
  static bool before_loop(rtx insn, const loop_shape &s)
  {
    // A moved insn may be a new insn object around the same pattern object, so a match is either
    // the insn itself or an insn with the identical pattern pointer; a pattern that merely prints
    // the same does not count. INSN may already be out of the chain, yet its pattern is still
    // read.
    for (rtx p = current_first_insn(); p && p != s.begin; p = insn_next(p))
      if (p == insn || (rtl_insn_code_p(p) && rtl_insn_code_p(insn)
                        && insn_pattern(p) == insn_pattern(insn)))
        return true;
    return false;
  }
  static std::string uid(rtx insn) { return std::to_string(insn_uid(insn)); }
  /* The dump holds TEXT; the dump itself on failure. */
  ::testing::AssertionResult dump_has(const std::string &text)
  {
    if (dump.find(text) != std::string::npos)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << text << "\" in:\n" << dump;
  }
  static bool in_chain(rtx insn)
  {
    for (rtx p = current_first_insn(); p; p = insn_next(p))
      if (p == insn)
        return true;
    return false;
  }
};

TEST_F(LoopOptimiser, FunctionWithoutLoopsIsLeftAlone)
{
  emit_set(80, cint(1));
  std::string before = dumped(current_first_insn());
  optimise();
  EXPECT_EQ(dump, "");
  EXPECT_EQ(dumped(current_first_insn()), before);
}

TEST_F(LoopOptimiser, InvariantProductMovesBeforeTheLoop)
{
  rtx product = nullptr;
  loop_shape s = make_loop([&](rtx) {
    // Register 83 is not set in the loop, and 82 has this one set, ahead of its read, so the
    // product is the same in each round. The sum is not invariant: it adds to its own previous
    // value.
    product = emit_set(82, times_three(83));
    emit_set(81, sum(81, 82));
  });
  optimise();
  EXPECT_FALSE(in_chain(product));
  EXPECT_TRUE(before_loop(product, s));
  // Five real insns are the two of the body plus the count-down, the compare and the jump; the
  // label and the notes are not counted.
  EXPECT_TRUE(dump_has("\nLoop from " + uid(s.begin) + " to "
                      + uid(s.end) + ": 5 real insns.\n"));
  EXPECT_TRUE(dump_has("Insn " + uid(product) + ": regno 82 (life 1), "));
  EXPECT_TRUE(dump_has(" moved to "));
}

TEST_F(LoopOptimiser, NothingMovesWhenOptimisingForSize)
{
  optimizing_for_size = 1;
  rtx product = nullptr;
  make_loop([&](rtx) {
    product = emit_set(82, times_three(83));
    emit_set(81, sum(81, 82));
  });
  optimise();
  EXPECT_TRUE(in_chain(product));
  // The line about a movable insn starts with "Insn ". The search is case-sensitive, so "real
  // insns" in a loop's summary line cannot match it.
  EXPECT_EQ(dump.find("Insn "), std::string::npos) << dump;
}

TEST_F(LoopOptimiser, DivisionAfterABranchStays)
{
  rtx division = nullptr;
  make_loop([&](rtx) {
    rtx skip = new_code_label();
    compare(84);
    cond_jump_to(skip);
    // The operands are invariant, but the branch above can skip this insn. A division can trap,
    // for instance when register 86 is zero, so moving it ahead of the loop could raise a trap in
    // a run that never reaches it.
    division = emit_set(82, make_rtx_ee(DIV, DImode, reg(DImode, 85), reg(DImode, 86)));
    emit_set(81, sum(81, 82));
    emit_label_at_end(skip);
  });
  optimise();
  EXPECT_TRUE(in_chain(division));
}

TEST_F(LoopOptimiser, DivisionBeforeAnyBranchMoves)
{
  rtx division = nullptr;
  loop_shape s = make_loop([&](rtx) {
    // The loop tests its counter at the bottom, so this insn runs whenever the loop is entered,
    // and dividing earlier adds no new trap.
    division = emit_set(82, make_rtx_ee(DIV, DImode, reg(DImode, 85), reg(DImode, 86)));
    emit_set(81, sum(81, 82));
  });
  optimise();
  EXPECT_FALSE(in_chain(division));
  EXPECT_TRUE(before_loop(division, s));
}

TEST_F(LoopOptimiser, RegisterReadBeforeItsSetStays)
{
  rtx product = nullptr;
  make_loop([&](rtx) {
    emit_set(81, sum(81, 82));
    product = emit_set(82, times_three(83));
  });
  /* Register 82 lives into the loop from before it. */
  rtx first = current_first_insn();
  // This set goes to the head of the chain, ahead of the finished loop. The first round then adds
  // 0 and later rounds add three times register 83; with the product moved out, the first round
  // would add it too.
  emit_insn_preceding(set(reg(DImode, 82), cint(0)), first);
  optimise();
  EXPECT_TRUE(in_chain(product));
}

TEST_F(LoopOptimiser, LoadOfStoredMemoryStays)
{
  rtx load = nullptr;
  make_loop([&](rtx) {
    load = emit_set(82, make_rtx_e0(MEM, DImode, reg(DImode, 87)));
    emit_set(81, sum(81, 82));
    // The address in register 87 is invariant but the contents are not: this store changes what
    // the load reads in the next round.
    emit_insn_at_end(set(make_rtx_e0(MEM, DImode, reg(DImode, 87)), reg(DImode, 81)));
    /* A store that may hit the same place keeps it in memory too. */
    emit_insn_at_end(set(make_rtx_e0(MEM, DImode, reg(DImode, 88)), reg(DImode, 80)));
  });
  optimise();
  EXPECT_TRUE(in_chain(load));
}

/* The memory references of the loop's insns between its notes. */
static int mems_between(rtx first, rtx last)
{
  // Counts references equal to (mem:DI (reg:DI 87)) from FIRST up to, but not including, LAST; a
  // null LAST means up to the chain's end. Stored destinations count as well as loads, which the
  // check after the loop relies on.
  int count = 0;
  for (rtx p = first; p && p != last; p = insn_next(p))
    if (rtl_insn_code_p(p))
      count += count_rtx_occurrences(insn_pattern(p), make_rtx_e0(MEM, DImode, reg(DImode, 87)), 1);
  return count;
}

TEST_F(LoopOptimiser, StoredMemoryLivesInARegisterAcrossTheLoop)
{
  loop_mem_hoisting_enabled = 1;
  loop_shape s = make_loop([&](rtx) {
    emit_set(82, make_rtx_e0(MEM, DImode, reg(DImode, 87)));
    emit_set(81, sum(81, 82));
    emit_insn_at_end(set(make_rtx_e0(MEM, DImode, reg(DImode, 87)), reg(DImode, 81)));
  });
  optimise();
  EXPECT_TRUE(dump_has("r/w from (mem:DI (reg:DI 87)"));
  EXPECT_EQ(mems_between(s.begin, s.end), 0);
  // One load before the loop fills the register and one store after it writes the final value
  // back, in place of a load and a store in each round.
  EXPECT_EQ(mems_between(current_first_insn(), s.begin), 1);
  EXPECT_EQ(mems_between(s.end, nullptr), 1);
  /* The store back follows the loop's end note. */
  rtx after = insn_next(s.end);
  // A label stands between the end note and the store, so the store is the second insn after the
  // note.
  ASSERT_TRUE(after && after->code == CODE_LABEL);
  rtx store = insn_next(after);
  ASSERT_TRUE(store && store->code == INSN);
  EXPECT_EQ(set_dest(insn_pattern(store))->code, MEM);
}

TEST_F(LoopOptimiser, LoadOfUnstoredMemoryMoves)
{
  rtx load = nullptr;
  loop_shape s = make_loop([&](rtx) {
    load = emit_set(82, make_rtx_e0(MEM, DImode, reg(DImode, 87)));
    emit_set(81, sum(81, 82));
  });
  optimise();
  EXPECT_FALSE(in_chain(load));
  EXPECT_TRUE(before_loop(load, s));
}

TEST_F(LoopOptimiser, LoopEnteredFromOutsideIsIgnored)
{
  rtx product = nullptr;
  rtx inside = new_code_label();
  compare(84);
  cond_jump_to(inside);
  loop_shape s = make_loop([&](rtx) {
    product = emit_set(82, times_three(83));
    // The jump emitted before the loop lands here, past the product. The label is created ahead of
    // make_loop() so that this jump can name it, and the product is otherwise the one that moves
    // in the plain case.
    emit_label_at_end(inside);
    emit_set(81, sum(81, 82));
  });
  optimise();
  EXPECT_TRUE(in_chain(product));
  EXPECT_TRUE(dump_has("\nLoop at " + uid(s.begin)
                      + " ignored due to multiple entry points.\n"));
}

TEST_F(LoopOptimiser, LoopAroundSetjmpIsIgnored)
{
  rtx product = nullptr;
  loop_shape s = make_loop([&](rtx) {
    product = emit_set(82, times_three(83));
    // setjmp can return a second time, bringing control back into the middle of the loop. The
    // product and the sum are those of the plain case, so the call is what makes the difference.
    rtx call = emit_call_insn_at_end(make_rtx_ee(
        CALL, VOIDmode, make_rtx_e0(MEM, QImode, make_rtx_s(SYMBOL_REF, DImode, "setjmp")),
        const0_rtx()));
    insn_reg_notes(call) = new_expr_list_node(REG_SETJMP, const0_rtx(), nullptr);
    emit_set(81, sum(81, 82));
  });
  optimise();
  EXPECT_TRUE(in_chain(product));
  EXPECT_TRUE(dump_has("\nLoop at " + uid(s.begin)
                      + " ignored due to setjmp.\n"));
}

TEST_F(LoopOptimiser, LoopNotStartingAtALabelIsPhony)
{
  emit_set(80, cint(10));
  rtx begin = note(NOTE_INSN_LOOP_BEG);
  // This insn stands between the start note and the label, so the jump back does not repeat it and
  // the noted range does not begin at its own top.
  rtx product = emit_set(82, times_three(83));
  rtx top = label();
  emit_set(81, sum(81, 82));
  compare(80);
  cond_jump_to(top);
  rtx end = note(NOTE_INSN_LOOP_END);
  optimise();
  EXPECT_TRUE(in_chain(product));
  EXPECT_TRUE(dump_has("\nLoop from " + uid(begin) + " to "
                      + uid(end) + " is phony.\n\n"));
}

TEST_F(LoopOptimiser, InnerLoopIsScannedFirst)
{
  emit_set(80, cint(10));
  rtx outer = note(NOTE_INSN_LOOP_BEG);
  rtx outer_top = label();
  emit_set(89, cint(4));
  rtx inner = note(NOTE_INSN_LOOP_BEG);
  rtx inner_top = label();
  rtx product = emit_set(82, times_three(83));
  emit_set(81, sum(81, 82));
  emit_set(89, make_rtx_ee(PLUS, DImode, reg(DImode, 89), constm1_rtx()));
  compare(89);
  cond_jump_to(inner_top);
  rtx inner_end = note(NOTE_INSN_LOOP_END);
  emit_set(80, make_rtx_ee(PLUS, DImode, reg(DImode, 80), constm1_rtx()));
  compare(80);
  cond_jump_to(outer_top);
  rtx outer_end = note(NOTE_INSN_LOOP_END);
  optimise();
  size_t inner_line = dump.find("\nLoop from " + uid(inner) + " to "
                                + uid(inner_end) + ":");
  size_t outer_line = dump.find("\nLoop from " + uid(outer) + " to "
                                + uid(outer_end) + ":");
  // Both lines must be found before they are compared: npos is the largest size_t, so a missing
  // outer line would otherwise satisfy the less-than check.
  ASSERT_NE(inner_line, std::string::npos) << dump;
  ASSERT_NE(outer_line, std::string::npos) << dump;
  EXPECT_LT(inner_line, outer_line);
  EXPECT_FALSE(in_chain(product));
}

}  // namespace
