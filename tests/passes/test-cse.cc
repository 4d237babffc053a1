/* tests/passes/test-cse.cc: CSE over hand-made chains (a repeated
   expression becomes a copy, volatile and possibly overwritten memory is
   read again), the table's hashing refusals and constant equivalents, and
   the sweep of trivially dead insns. */
#include "tests/passes/insn-chain-fixture.h"
#include "passes/cse-internal.h"

namespace {

// The tests drive the code at two levels: most emit a small chain, run run_cse_pass or
// sweep_dead_insns over it and inspect the insns afterwards, while two call the hash table's
// functions directly and so have to set up its globals by hand.
class Cse : public InsnChainTest {
protected:
  void SetUp() override
  {
    InsnChainTest::SetUp();
    // The tests name pseudos such as 60 or 70 by number without generating them, so the next free
    // number has to lie above them all.
    current_emission_state->next_regno = 120;
  }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx mem_at(int regno) { return make_mem_rtx(DImode, r(regno)); }
  static rtx add(int dest, rtx a, rtx b)
  {
    rtx clob = make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17));
    return emit(make_rtx_E(PARALLEL, VOIDmode,
                           rtx_vector_from_args(2, set(r(dest), plus(a, b)), clob)));
  }
  // Sums are wrapped in a PARALLEL with their flags clobber while plain sets are not; the SET is
  // element 0, as add builds it.
  static rtx source(rtx insn)
  {
    rtx p = insn_pattern(insn);
    if (rtx_code_of(p) == PARALLEL)
      p = rtx_vec_elt(p, 0, 0);
    return set_src(p);
  }
  /* A use of every given register after the insns, so nothing is dead. */
  static void keep(std::initializer_list<int> regs)
  {
    for (int n : regs)
      emit(set(make_mem_rtx(DImode, stack_pointer_rtx()), r(n)));
  }
};

TEST_F(Cse, RepeatedSumBecomesACopyOfTheFirst)
{
  add(60, r(61), r(62));
  rtx second = add(63, r(61), r(62));
  keep({60, 63});
  run_cse_pass(0);
  rtx src = source(second);
  // Fatal on purpose: reg_number on the next line is only meaningful once the source is known to
  // be a REG.
  ASSERT_EQ(rtx_code_of(src), REG);
  EXPECT_EQ(reg_number(src), 60);
}

TEST_F(Cse, SumOfKnownConstantsFolds)
{
  emit(set(r(61), cint(8)));
  // With 61 known to hold 8, 61 + 4 must fold to 12.
  rtx sum = add(60, r(61), cint(4));
  keep({60});
  run_cse_pass(0);
  rtx src = source(sum);
  ASSERT_EQ(rtx_code_of(src), CONST_INT);
  EXPECT_EQ(const_int_value(src), 12);
}

TEST_F(Cse, VolatileLoadIsReadAgain)
{
  rtx m1 = mem_at(70), m2 = mem_at(70);
  m1->volatil = m2->volatil = 1;
  emit(set(r(60), m1));
  rtx second = emit(set(r(61), m2));
  keep({60, 61});
  run_cse_pass(0);
  EXPECT_EQ(rtx_code_of(source(second)), MEM);
}

TEST_F(Cse, StoreThroughAnotherPointerForgetsTheLoad)
{
  emit(set(r(60), mem_at(70)));
  // Nothing tells the pass that 70 and 71 differ, so this store may overwrite what the first load
  // read.
  emit(set(mem_at(71), r(62)));
  rtx again = emit(set(r(61), mem_at(70)));
  keep({60, 61});
  run_cse_pass(0);
  EXPECT_EQ(rtx_code_of(source(again)), MEM);
}

// The counterpart of the tests that expect a second MEM: it shows that loads are recorded at all,
// so those do not pass trivially.
TEST_F(Cse, LoadWithoutStoreBetweenIsReadOnce)
{
  emit(set(r(60), mem_at(70)));
  rtx again = emit(set(r(61), mem_at(70)));
  keep({60, 61});
  run_cse_pass(0);
  rtx src = source(again);
  ASSERT_EQ(rtx_code_of(src), REG);
  EXPECT_EQ(reg_number(src), 60);
}

TEST_F(Cse, CallForgetsMemory)
{
  emit(set(r(60), mem_at(70)));
  call();
  rtx again = emit(set(r(61), mem_at(70)));
  keep({60, 61});
  run_cse_pass(0);
  EXPECT_EQ(rtx_code_of(source(again)), MEM);
}

/* The table on its own: a volatile or BLK-mode MEM and a call are not
   recorded; a use of an ordinary BLK-mode MEM is. */
TEST_F(Cse, HashingRefusesWhatMayNotBeRecorded)
{
  cse_register_count = 120;
  reset_cse_tables();
  struct {
    rtx x;
    int refused;
  } cases[] = {
    {mem_at(70), 0},
    {make_mem_rtx(BLKmode, r(70)), 1},
    {make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, r(70)), cint(0)), 1},
    {make_rtx_e(USE, VOIDmode, make_mem_rtx(BLKmode, r(70))), 0},
    {make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()), 1},
  };
  rtx vol = mem_at(70);
  vol->volatil = 1;
  // canon_hash reports a refusal through this global, so it is cleared before each call; a 1 left
  // from the volatile MEM could be mistaken for the result of the first row, which expects 0.
  hash_refused = 0;
  canon_hash(vol, DImode);
  EXPECT_EQ(hash_refused, 1);
  for (auto &c : cases) {
    hash_refused = 0;
    canon_hash(c.x, rtx_mode_of(c.x));
    EXPECT_EQ(hash_refused, c.refused) << dumped(c.x);
  }
}

TEST_F(Cse, ConstantEnteredIntoARegisterClassIsTheRegistersConstant)
{
  cse_register_count = 120;
  // The limit counts on from the register count: 620 - 120 leaves the 500 entries allocated next,
  // so these figures must change together.
  quantity_limit = 120 + 500;
  quantity_table = (cse_quantity *) malloc_or_exit(500 * sizeof *quantity_table);
  equivalence_links = (equivalence_link *) malloc_or_exit(120 * sizeof *equivalence_links);
  reset_cse_tables();
  rtx x = r(60);
  ASSERT_EQ(assign_register_quantity(x, nullptr, 0), 1);
  table_element *e = insert(x, nullptr, table_bucket(x, DImode), DImode);
  // Passing e enters the constant into the register's class instead of a new one, which is what
  // gives the quantity its constant.
  insert(cint(5), e, table_bucket(cint(5), DImode), DImode);
  EXPECT_EQ(quantity_of(reg_quantity(60)).constant, cint(5));
  /* A store to the register makes what mentioned it stale. */
  rtx sum = plus(r(60), cint(1));
  refresh_registers_in(sum);
  unsigned b = table_bucket(sum, DImode);
  insert(sum, nullptr, b, DImode);
  EXPECT_NE(find_element(sum, b, DImode), nullptr);
  invalidate(r(60), VOIDmode);
  // The bucket is computed again instead of reusing b, because the store may change how the sum
  // hashes.
  EXPECT_EQ(find_element(sum, table_bucket(sum, DImode), DImode), nullptr);
  reset_cse_tables();
  free(quantity_table);
  quantity_table = nullptr;
  free(equivalence_links);
  equivalence_links = nullptr;
}

TEST_F(Cse, SweepDeletesDeadChainsAndSelfCopies)
{
  rtx dead1 = emit(set(r(60), cint(1)));
  // The only reader of 60, so dead1 becomes dead only once this insn is found dead.
  rtx dead2 = add(61, r(60), cint(2));
  rtx hard = emit(set(r(1), cint(3)));
  rtx store = emit(set(mem_at(70), r(62)));
  // Register 63 is read by keep below, so this goes as a copy to itself, not as an unused result.
  rtx selfcopy = emit(set(r(63), r(63)));
  rtx noted = emit(set(r(64), cint(4)));
  rtx reader = emit(set(r(1), r(65)));
  // The note is the only mention of 64, and it must count as a use that keeps the set of 64.
  insn_reg_notes(reader) = new_expr_list_node(REG_EQUAL, plus(r(64), cint(1)), nullptr);
  keep({63});
  sweep_dead_insns();
  EXPECT_TRUE(insn_deleted_p(dead1));
  EXPECT_TRUE(insn_deleted_p(dead2));
  EXPECT_TRUE(insn_deleted_p(selfcopy));
  EXPECT_FALSE(insn_deleted_p(hard));
  EXPECT_FALSE(insn_deleted_p(store));
  EXPECT_FALSE(insn_deleted_p(noted));
  EXPECT_FALSE(insn_deleted_p(reader));
}

TEST_F(Cse, SweepKeepsSetsWithSideEffects)
{
  rtx vol = mem_at(70);
  vol->volatil = 1;
  rtx volatile_read = emit(set(r(60), vol));
  /* Pseudos have one REG rtx each: the increment reads its own destination. */
  rtx r61 = r(61);
  rtx clob = make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17));
  rtx increment_only = emit(make_rtx_E(
      PARALLEL, VOIDmode, rtx_vector_from_args(2, set(r61, plus(r61, cint(1))), clob)));
  // There is no keep here: 60 and 61 have no later reader, so only the volatile read can save its
  // insn, and the increment's read of 61 must not count as a use.
  sweep_dead_insns();
  EXPECT_FALSE(insn_deleted_p(volatile_read));
  EXPECT_TRUE(insn_deleted_p(increment_only));
}

} // namespace
