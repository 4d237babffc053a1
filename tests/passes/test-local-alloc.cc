/* tests/passes/test-local-alloc.cc: local allocation of block-local
   pseudos over a one-block chain with hand-made life data, and the
   register equivalences found before it. */
#include "passes/passes-internal.h"
#include "tests/rtl/rtl-test-env.h"

#include <vector>

namespace {

rtx stack_top_mem()
{
  rtx mem = alloc_rtx_node(MEM);
  mem->mode = DImode;
  mem_address(mem) = stack_pointer_rtx();
  mem_attrs(mem) = nullptr;
  return mem;
}

struct LocalAlloc : RtlTest {
  basic_block_record block = {};
  int saved_level = 0;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    saved_level = optimization_level;
    reset_class_costs();
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    free(basic_block_info);
    basic_block_info = nullptr;
    n_basic_blocks = 0;
    RtlTest::TearDown();
  }
  static rtx emit(rtx pattern, std::initializer_list<rtx> dead = {})
  {
    rtx insn = emit_insn_at_end(pattern);
    EXPECT_GE(cached_insn_code(insn), 0) << printed(pattern);
    for (rtx d : dead)
      insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, d, insn_reg_notes(insn));
    return insn;
  }
  /* One block over the whole chain, with the register counts scanned;
     the number of registers. */
  uint64_t one_block()
  {
    block.first_insn = current_first_insn();
    block.last_insn = current_last_insn();
    block.index = 0;
    basic_block_info = growable_array_create(1, sizeof(basic_block), "basic_block_info");
    n_basic_blocks = 1;
    set_basic_block_at(0, &block);
    uint64_t count = (uint64_t) reg_number_limit();
    grow_register_info(count, 1, 1);
    scan_register_uses(current_first_insn(), count, 0);
    return count;
  }
  /* One block over the whole chain; every pseudo local to it, dying once. */
  void run(std::initializer_list<std::pair<rtx, int>> crossing = {})
  {
    uint64_t count = one_block();
    for (uint64_t r = FIRST_PSEUDO_REGISTER; r < count; r++) {
      reg_info(r)->block = 0;
      reg_info(r)->death_count = 1;
      reg_info(r)->frequency = 1000;
    }
    for (auto &c : crossing)
      reg_info(reg_number(c.first))->calls_crossed = c.second;
    run_local_allocation();
  }
  static std::string dump()
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&buffer, &size);
    print_local_allocation(f);
    fclose(f);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
};

TEST_F(LocalAlloc, AtLevelZeroBlockLocalPseudosGetRegistersInAllocationOrder)
{
  optimization_level = 0;
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  rtx ax = reg(DImode, 0);
  emit(set(a, cint(1)));
  emit(set(b, cint(2)));
  emit(set(ax, make_rtx_ee(PLUS, DImode, a, b)), { a, b });
  run();
  /* Both live across the same stretch: two different registers. */
  EXPECT_GE(assigned_hard_reg[reg_number(a)], 0);
  EXPECT_GE(assigned_hard_reg[reg_number(b)], 0);
  EXPECT_NE(assigned_hard_reg[reg_number(a)], assigned_hard_reg[reg_number(b)]);
  EXPECT_EQ(dump(), ";; Register 58 in " + std::to_string(assigned_hard_reg[58]) + ".\n"
                    ";; Register 59 in " + std::to_string(assigned_hard_reg[59]) + ".\n");
}

TEST_F(LocalAlloc, ACopyFromAHardRegisterSuggestsIt)
{
  optimization_level = 1;
  rtx p = gen_reg_rtx(DImode);
  rtx dx = reg(DImode, 1);
  emit(set(p, dx), { dx });
  emit(set(stack_top_mem(), p), { p });
  run();
  EXPECT_EQ(assigned_hard_reg[reg_number(p)], 1) << dump();
}

TEST_F(LocalAlloc, APseudoCrossingACallGetsACallSavedRegister)
{
  optimization_level = 0;
  rtx p = gen_reg_rtx(DImode);
  emit(set(p, cint(5)));
  emit(set(reg(DImode, 0), p), { p });
  run({ { p, 1 } });
  int r = assigned_hard_reg[reg_number(p)];
  ASSERT_GE(r, 0);
  EXPECT_FALSE(call_used_register_flags[r]) << r;
}

TEST_F(LocalAlloc, TheFramePointerAndBpAreNeverGiven)
{
  optimization_level = 0;
  std::vector<rtx> regs;
  for (int i = 0; i < 20; i++) {
    rtx p = gen_reg_rtx(DImode);
    emit(set(p, cint(i)));
    regs.push_back(p);
  }
  rtx sum = reg(DImode, 0);
  for (rtx p : regs)
    emit(make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array(2, (rtx[]) {
           set(sum, make_rtx_ee(PLUS, DImode, sum, p)),
           make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))})), { p });
  run();
  int given = 0;
  for (rtx p : regs) {
    int r = assigned_hard_reg[reg_number(p)];
    EXPECT_TRUE(r != 6 && r != 7 && r != 16 && r != 20) << r;
    given += r >= 0;
  }
  /* ax holds the sum; 14 other general registers remain (not sp, not bp). */
  EXPECT_EQ(given, 14);
}

TEST_F(LocalAlloc, AConstantSetIsRecordedAsEquivalence)
{
  optimization_level = 0;
  rtx p = gen_reg_rtx(DImode);
  rtx first = emit(set(p, cint(42)));
  emit(set(reg(DImode, 0), p), { p });
  run();
  rtx note = lookup_insn_note(first, REG_EQUIV, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(list_value(note), cint(42));
  EXPECT_TRUE(invariant_in_function_p(cint(42)));
  EXPECT_TRUE(invariant_in_function_p(
      make_rtx_ee(PLUS, DImode, frame_pointer_rtx(), cint(-8))));
  EXPECT_FALSE(invariant_in_function_p(p));
}

TEST_F(LocalAlloc, APseudoSetTwiceToDifferentValuesHasNoEquivalence)
{
  optimization_level = 0;
  rtx p = gen_reg_rtx(DImode);
  rtx first = emit(set(p, cint(1)));
  rtx second = emit(set(p, cint(2)));
  emit(set(reg(DImode, 0), p), { p });
  run();
  EXPECT_EQ(lookup_insn_note(first, REG_EQUIV, nullptr), nullptr);
  EXPECT_EQ(lookup_insn_note(second, REG_EQUIV, nullptr), nullptr);
}

/* Every setting insn of a pseudo with an invariant equivalence doubles
   its live length when optimising; a length past the 32-bit range wraps
   to a negative one, which the next setting leaves alone (SQLite's
   sqlite3 amalgamation at -O2 has such a pseudo). */
TEST_F(LocalAlloc, DoublingAHugeLiveLengthWrapsInsteadOfOverflowing)
{
  optimization_level = 2;
  rtx p = gen_reg_rtx(DImode);
  emit(set(p, cint(42)));
  emit(set(p, cint(42)));
  emit(set(reg(DImode, 0), p), {p});
  one_block();
  reg_info(reg_number(p))->block = 0;
  reg_info(reg_number(p))->ref_count = 3; /* two sets and a use: not replaceable */
  reg_info(reg_number(p))->live_length = 1258291200;
  update_equiv_regs();
  EXPECT_EQ(reg_info(reg_number(p))->live_length, (int) (uint32_t) 2516582400u);
}

/* A pseudo set once and used once in a later block, whose source reads a
   pseudo local to the first block (itself replaceable): substituting the
   source there, or moving its insn there, would carry the local pseudo's
   use into the other block.  Both stay where they are. */
TEST_F(LocalAlloc, ASourceReadingAPseudoOfAnotherBlockIsNotSubstituted)
{
  optimization_level = 2;
  rtx r = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  rtx setting_r = emit(set(r, cint(5)));
  rtx setting_d = emit(set(d, make_rtx_ee(PLUS, DImode, r, cint(1))), { r });
  insn_reg_notes(setting_d) = new_expr_list_node(REG_EQUAL, cint(6), insn_reg_notes(setting_d));
  rtx use = emit(set(reg(DImode, 0), d), { d });
  basic_block_record second = {};
  block.first_insn = setting_r;
  block.last_insn = setting_d;
  block.index = 0;
  second.first_insn = second.last_insn = use;
  second.index = 1;
  basic_block_info = growable_array_create(2, sizeof(basic_block), "basic_block_info");
  n_basic_blocks = 2;
  set_basic_block_at(0, &block);
  set_basic_block_at(1, &second);
  uint64_t count = (uint64_t) reg_number_limit();
  grow_register_info(count, 1, 1);
  scan_register_uses(current_first_insn(), count, 0);
  for (rtx p : { r, d })
    reg_info(reg_number(p))->ref_count = 2;   /* a set and a use each */
  reg_info(reg_number(r))->block = 0;
  reg_info(reg_number(d))->block = -1;
  update_equiv_regs();
  EXPECT_TRUE(rtx_mentioned_in_p(d, insn_pattern(use))) << printed(insn_pattern(use));
  EXPECT_FALSE(rtx_mentioned_in_p(r, insn_pattern(use))) << printed(insn_pattern(use));
  EXPECT_FALSE(insn_deleted_p(setting_d));
}

/* A pseudo loaded from memory is equivalent to it until it dies, unless a
   register of the address is set on the way: the base pseudo (no
   equivalence), not another pseudo or a hard register outside the
   address. */
TEST_F(LocalAlloc, ALoadIsEquivalentToItsMemoryUntilItsAddressChanges)
{
  optimization_level = 0;
  struct store_case {
    int stored; /* 0 the base, 1 another pseudo, 2 ax */
    bool equivalent;
  };
  for (store_case c : {store_case{0, false}, store_case{1, true}, store_case{2, true}}) {
    free_emission_state();
    init_function_emission_state();
    free(basic_block_info);
    rtx base = gen_reg_rtx(DImode), p = gen_reg_rtx(DImode), other = gen_reg_rtx(DImode);
    emit(set(base, cint(4096)));
    rtx mem = alloc_rtx_node(MEM);
    mem->mode = DImode;
    mem_address(mem) = make_rtx_ee(PLUS, DImode, base, cint(8));
    mem_attrs(mem) = nullptr;
    rtx load = emit(set(p, mem));
    emit(set(c.stored == 0 ? base : c.stored == 1 ? other : reg(DImode, 0), cint(1)));
    emit(set(reg(DImode, 1), p), {p});
    one_block();
    for (rtx r : {base, p, other})
      reg_info(reg_number(r))->block = 0;
    update_equiv_regs();
    EXPECT_EQ(lookup_insn_note(load, REG_EQUIV, nullptr) != nullptr, c.equivalent) << c.stored;
  }
}

/* The table of equivalences is kept from function to function: what a
   function with more registers marked (pseudos set twice to different
   values: no equivalence) must not stay for the next one, whose pseudo of
   such a number is set once to a constant; nor when the next one has
   more registers than any before. */
TEST_F(LocalAlloc, EquivalencesOfAnEarlierFunctionDoNotStay)
{
  optimization_level = 0;
  for (int pseudos : {300, 4, 1500, 600}) {
    free_emission_state();
    init_function_emission_state();
    free(basic_block_info);
    std::vector<rtx> regs;
    for (int i = 0; i < pseudos; i++)
      regs.push_back(gen_reg_rtx(DImode));
    rtx constant = regs.back();
    for (int i = 0; i + 1 < pseudos; i++) {
      emit(set(regs[i], cint(1)));
      emit(set(regs[i], cint(2)));
      emit(set(reg(DImode, 0), regs[i]), {regs[i]});
    }
    rtx first = emit(set(constant, cint(42)));
    emit(set(reg(DImode, 0), constant), {constant});
    one_block();
    for (rtx r : regs)
      reg_info(reg_number(r))->block = 0;
    update_equiv_regs();
    rtx note = lookup_insn_note(first, REG_EQUIV, nullptr);
    ASSERT_NE(note, nullptr) << pseudos;
    EXPECT_EQ(list_value(note), cint(42));
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (insn != first)
        EXPECT_EQ(lookup_insn_note(insn, REG_EQUIV, nullptr), nullptr) << pseudos;
  }
}

} // namespace

/* The walks of local allocation, its equivalences and the alias set-up
   pass the stores of a pattern through for_each_store_direct: each kind
   of pattern must reach the callback with the same destinations and
   stores, in the same order, as through for_each_store. */
namespace {

struct store_seen {
  rtx dest, store;
};

void record_store_seen(rtx dest, rtx store, void *data)
{
  static_cast<std::vector<store_seen> *>(data)->push_back({dest, store});
}

TEST_F(LocalAlloc, DirectStoreWalkMatchesForEachStore)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(SImode);
  rtx sub = gen_lowpart(SImode, a);
  rtx mem = stack_top_mem();
  rtx strict = make_rtx_e(STRICT_LOW_PART, VOIDmode, sub);
  rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 17));
  rtx_vector *v = alloc_rtx_vector(2);
  v->elem[0] = set(a, cint(1));
  v->elem[1] = clobber;
  rtx parallel = make_rtx_E(PARALLEL, VOIDmode, v);
  const rtx patterns[] = {
      set(a, cint(3)), set(reg(DImode, 0), a),
      set(sub, b),     set(strict, b),
      set(mem, a),     clobber,
      parallel,        make_rtx_e(USE, VOIDmode, a),
  };
  for (rtx pattern : patterns) {
    std::vector<store_seen> walked, direct;
    for_each_store(pattern, record_store_seen, &walked);
    for_each_store_direct(pattern, record_store_seen, &direct);
    ASSERT_EQ(walked.size(), direct.size()) << printed(pattern);
    for (size_t i = 0; i < walked.size(); i++) {
      EXPECT_EQ(walked[i].dest, direct[i].dest) << printed(pattern);
      EXPECT_EQ(walked[i].store, direct[i].store) << printed(pattern);
    }
  }
}

} // namespace
