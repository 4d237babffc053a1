/* tests/expand/test-expr-queue.cc: the increment queue (queued
   post-increments, their flush, the values from before an increment) and
   the pending stack adjustment's discard rule. */
#include "tests/rtl/rtl-test-env.h"
#include "expand/expand.h"

#include <cstring>

// Each test runs against a zeroed function_record of its own, so the increment queue and the
// pending stack adjustment start empty whatever the test before it left behind.
class QueueTest : public RtlTest {
protected:
  function_record record;       /* only the expansion state is used */
  function_record *saved_record = nullptr;
  void SetUp() override
  {
    RtlTest::SetUp();
    // The record must be zeroed before it becomes current and before init_expansion_state fills in
    // its part, since a member of plain struct type would otherwise start with indeterminate
    // bytes.
    memset(&record, 0, sizeof record);
    saved_record = current_function_record;
    current_function_record = &record;
    init_expansion_state();
  }
  void TearDown() override
  {
    // The state is freed through the record that owns it. The old pointer is back in place before
    // the base teardown runs, so nothing there can see a record that is about to die with the
    // fixture.
    free_expansion_state(&record);
    current_function_record = saved_record;
    RtlTest::TearDown();
  }
  /* A queued "VAR := VAR + 1". */
  static rtx queue_add_one(rtx var)
  {
    // The body handed over is a bare SET pattern, not an insn. The result is the QUEUED entry,
    // which an expression can hold in place of the variable to mean its value before the
    // increment.
    return enqueue_increment(var, set(var, make_rtx_ee(PLUS, rtx_mode_of(var), var, cint(1))));
  }
  static int chain_length()
  {
    int n = 0;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      n++;
    return n;
  }
};

TEST_F(QueueTest, EntryStandsForTheVariableAndEmitsNothing)
{
  rtx var = gen_reg_rtx(DImode);
  rtx q = queue_add_one(var);
  EXPECT_EQ(rtx_code_of(q), QUEUED);
  EXPECT_EQ(rtx_mode_of(q), DImode);
  EXPECT_EQ(rtx_op(q, 0), var);
  // Operand 1 stays null until the flush, which records the emitted increment there. That is how
  // later uses tell which side of the flush they are on.
  EXPECT_EQ(rtx_op(q, 1), nullptr);
  EXPECT_EQ(current_expansion_state()->increment_queue, q);
  EXPECT_EQ(current_first_insn(), nullptr);
  flush_increment_queue();
}

TEST_F(QueueTest, UsesBeforeTheFlushEachCopyTheOldValue)
{
  rtx var = gen_reg_rtx(DImode);
  rtx q = queue_add_one(var);
  // The second argument is 0 for a value to be read and 1 for a destination. With no increment
  // insn yet to anchor a shared copy, each call emits a copy into a new pseudo.
  rtx a = shield_from_increment_queue(q, 0);
  rtx b = shield_from_increment_queue(q, 0);
  EXPECT_EQ(rtx_code_of(a), REG);
  EXPECT_NE(a, b);
  EXPECT_NE(a, var);
  EXPECT_EQ(chain_length(), 2);            /* two copies, no increment yet */
  flush_increment_queue();
  // The two copies come first and the flush appends the increment, giving 2 + 1 = 3 insns, so both
  // copies read the variable before it changes.
  EXPECT_EQ(chain_length(), 3);
  EXPECT_EQ(current_expansion_state()->increment_queue, nullptr);
}

TEST_F(QueueTest, UsesAfterTheFlushShareOneCopyBeforeTheIncrement)
{
  rtx var = gen_reg_rtx(DImode);
  rtx q = queue_add_one(var);
  flush_increment_queue();
  rtx increment = rtx_op(q, 1);
  ASSERT_NE(increment, nullptr);
  rtx a = shield_from_increment_queue(q, 0);
  rtx b = shield_from_increment_queue(q, 0);
  EXPECT_EQ(a, b);
  // The use is requested after the increment was emitted, so the copy has to be inserted ahead of
  // that insn. Appended at the end of the chain, it would read the new value.
  rtx copy = insn_prev(increment);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(set_dest(insn_pattern(copy)), a);
  EXPECT_EQ(set_src(insn_pattern(copy)), var);
  // One copy and one increment: the second call reused the register of the first and emitted
  // nothing.
  EXPECT_EQ(chain_length(), 2);
}

TEST_F(QueueTest, MemoryAtAQueuedAddress)
{
  rtx pointer = gen_reg_rtx(DImode);
  rtx q = queue_add_one(pointer);
  rtx mem = make_mem_rtx(SImode, q);
  /* Before the flush: a MEM at a register copy of the old pointer. */
  rtx before = shield_from_increment_queue(mem, 0);
  ASSERT_EQ(rtx_code_of(before), MEM);
  EXPECT_EQ(rtx_code_of(mem_address(before)), REG);
  EXPECT_NE(mem_address(before), pointer);
  /* As a destination it stays a MEM, at the old pointer value too. */
  rtx dest = shield_from_increment_queue(mem, 1);
  ASSERT_EQ(rtx_code_of(dest), MEM);
  EXPECT_EQ(rtx_code_of(mem_address(dest)), REG);
  flush_increment_queue();
  /* After the flush: a register loaded from the old address just ahead
     of the increment. */
  rtx after = shield_from_increment_queue(mem, 0);
  ASSERT_EQ(rtx_code_of(after), REG);
  // The register holds the loaded value and not an address, so it has the SImode of the memory
  // reference where the pointer is DImode.
  EXPECT_EQ(rtx_mode_of(after), SImode);
  rtx load = insn_prev(rtx_op(q, 1));
  EXPECT_EQ(set_dest(insn_pattern(load)), after);
  rtx source = set_src(insn_pattern(load));
  ASSERT_EQ(rtx_code_of(source), MEM);
  // The load can use the pointer itself, with no copy of it, because at that place in the chain
  // the increment has not happened yet.
  EXPECT_EQ(mem_address(source), pointer);
}

/* An entry stays shielded after the queue is flushed, and after another
   function's expansion (a nested function's, which made none) ran in
   between: each function's state says whether it made entries. */
TEST_F(QueueTest, EntryShieldedAfterAnotherFunctionsExpansion)
{
  rtx var = gen_reg_rtx(DImode);
  rtx q = queue_add_one(var);
  // The sum is built before the flush and keeps the QUEUED entry as its operand. Flushing does not
  // rewrite expressions that already hold an entry, so the sum still needs shielding afterwards.
  rtx sum = make_rtx_ee(PLUS, DImode, q, cint(8));
  flush_increment_queue();
  function_record other;
  memset(&other, 0, sizeof other);
  current_function_record = &other;
  init_expansion_state();
  rtx plain = make_rtx_ee(PLUS, DImode, gen_reg_rtx(DImode), cint(8));
  // An expression with no entry in it comes back as the same rtx, which the pointer comparison
  // checks.
  EXPECT_EQ(shield_from_increment_queue(plain, 0), plain);
  free_expansion_state(&other);
  current_function_record = &record;
  rtx shielded = shield_from_increment_queue(sum, 0);
  ASSERT_NE(shielded, sum);
  ASSERT_EQ(rtx_code_of(shielded), PLUS);
  EXPECT_EQ(rtx_code_of(rtx_op(shielded, 0)), REG);
  EXPECT_NE(rtx_op(shielded, 0), var);
  EXPECT_EQ(rtx_op(shielded, 1), rtx_op(sum, 1));
}

TEST_F(QueueTest, ThreeIncrementsFlushNewestFirst)
{
  rtx vars[3] = {gen_reg_rtx(DImode), gen_reg_rtx(DImode), gen_reg_rtx(DImode)};
  for (rtx v : vars)
    queue_add_one(v);
  // A new entry goes to the head of the queue and the flush starts from the head, so the insns
  // come out for vars[2], vars[1] and vars[0].
  flush_increment_queue();
  rtx insn = current_first_insn();
  for (int i = 2; i >= 0; i--) {
    ASSERT_NE(insn, nullptr);
    EXPECT_EQ(set_dest(insn_pattern(insn)), vars[i]);
    insn = insn_next(insn);
  }
  EXPECT_EQ(insn, nullptr);
}

TEST_F(QueueTest, QueuedSubexpressions)
{
  rtx var = gen_reg_rtx(DImode);
  rtx q = queue_add_one(var);
  // An entry is found directly, as the address of a MEM, and in either operand of a PLUS, MINUS or
  // MULT, even when nested. The NEG row does contain the entry and still gives 0, so a 0 does not
  // prove that an expression is free of entries.
  struct {
    rtx x;
    int expected;
  } cases[] = {
      {q, 1},
      {var, 0},
      {make_mem_rtx(DImode, q), 1},
      {make_rtx_ee(PLUS, DImode, var, make_rtx_ee(MULT, DImode, q, cint(4))), 1},
      {make_rtx_ee(MINUS, DImode, cint(3), q), 1},
      {make_rtx_ee(PLUS, DImode, var, cint(4)), 0},
      {make_rtx_e(NEG, DImode, q), 0},         /* not searched */
  };
  for (auto &c : cases)
    EXPECT_EQ(queued_subexpression_p(c.x), c.expected) << printed(c.x);
  flush_increment_queue();
}

TEST_F(QueueTest, SumOverAQueuedEntryIsRebuilt)
{
  rtx var = gen_reg_rtx(DImode);
  rtx q = queue_add_one(var);
  rtx sum = make_rtx_ee(PLUS, DImode, q, cint(8));
  rtx shielded = shield_from_increment_queue(sum, 0);
  ASSERT_NE(shielded, sum);
  EXPECT_EQ(rtx_code_of(shielded), PLUS);
  EXPECT_EQ(rtx_code_of(rtx_op(shielded, 0)), REG);
  EXPECT_EQ(rtx_op(shielded, 1), cint(8));
  rtx plain = make_rtx_ee(PLUS, DImode, var, cint(8));
  EXPECT_EQ(shield_from_increment_queue(plain, 0), plain);
  flush_increment_queue();
}

TEST_F(QueueTest, SequenceBodyRecordsItsFirstInsn)
{
  rtx var = gen_reg_rtx(DImode);
  begin_sequence();
  rtx first = emit_insn_at_end(set(var, cint(1)));
  emit_insn_at_end(set(var, make_rtx_ee(PLUS, DImode, var, var)));
  // The insns are collected while the sequence is still open, since finish_sequence makes the
  // outer chain current again.
  rtx body = collect_sequence();
  finish_sequence();
  rtx q = enqueue_increment(var, body);
  flush_increment_queue();
  // With a body of several insns the entry records the first. A copy made after the flush goes
  // before that insn, and so ahead of the whole body.
  EXPECT_EQ(rtx_op(q, 1), first);
  EXPECT_EQ(chain_length(), 2);
}

TEST_F(QueueTest, NonEmptyQueueAtFunctionEndIsAnInternalError)
{
  rtx var = gen_reg_rtx(DImode);
  queue_add_one(var);
  // The exit happens in a child process, so the parent's queue still holds the entry. It has to be
  // flushed here before finish_expr_for_function can return normally.
  EXPECT_EXIT(finish_expr_for_function(), ::testing::ExitedWithCode(1),
              "Internal compiler error in finish_expr_for_function");
  flush_increment_queue();
  finish_expr_for_function();
}

TEST_F(QueueTest, PendingAdjustmentIsDiscardedOnlyWhenOptimising)
{
  int saved_level = optimization_level, saved_omit = flag_omit_frame_pointer;
  tree saved_fn = function_being_compiled;
  function_being_compiled = nullptr;
  expansion_state *state = current_expansion_state();
  struct {
    // At level 0 the adjustment is kept, at level 2 with a frame pointer it is dropped, and at
    // level 2 without one it is kept again, as there is then no frame pointer to restore the stack
    // from.
    int level, omit, expect_discarded;
  } cases[] = {{0, 0, 0}, {2, 0, 1}, {2, 1, 0}};
  for (auto &c : cases) {
    optimization_level = c.level;
    flag_omit_frame_pointer = c.omit;
    state->pending_stack_adjustment = 16;
    state->stack_delta_bytes = 32;
    discard_pending_stack_adjust();
    EXPECT_EQ(state->pending_stack_adjustment, c.expect_discarded ? 0 : 16) << c.level;
    // Discarding also takes the dropped amount off the running depth: 32 - 16 = 16. Both fields
    // must change together or neither.
    EXPECT_EQ(state->stack_delta_bytes, c.expect_discarded ? 16 : 32) << c.level;
  }
  /* Deferred pops inhibited: the flush keeps the amount and emits nothing. */
  state->pending_stack_adjustment = 16;
  state->defer_pop_inhibit_depth = 1;
  flush_pending_stack_adjust();
  EXPECT_EQ(state->pending_stack_adjustment, 16);
  EXPECT_EQ(current_first_insn(), nullptr);
  state->defer_pop_inhibit_depth = 0;
  // With pops allowed again but an amount of zero, the flush has nothing to adjust and must not
  // emit an insn that adds 0.
  state->pending_stack_adjustment = 0;
  flush_pending_stack_adjust();
  EXPECT_EQ(current_first_insn(), nullptr);
  optimization_level = saved_level;
  flag_omit_frame_pointer = saved_omit;
  function_being_compiled = saved_fn;
}
