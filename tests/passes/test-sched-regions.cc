/* tests/passes/test-sched-regions.cc: the scheduler's regions on small
   insn chains: loop regions and their order, the regions a function gets
   when loops cannot be used, the region dump, dependences across the
   blocks of a region, and the trap classes of speculative motion. */
#include "passes/sched-internal.h"
#include "tests/passes/insn-chain-fixture.h"
#include "tests/test-helpers.h"

#include <gtest/gtest.h>

namespace {

class SchedRegionsTest : public InsnChainTest {
protected:
  void SetUp() override
  {
    InsnChainTest::SetUp();
    if (!parameter_array)
      add_parameters(default_parameter_table, default_parameter_count);
    saved_reload_finished = reload_finished;
    saved_interblock = flag_schedule_interblock;
    reload_finished = 0;
    flag_schedule_interblock = 1;
    while (reg_number_limit() <= 100)
      gen_reg_rtx(DImode);
  }
  void TearDown() override
  {
    if (formed) {
      free_regions();
      scheduler_finish();
    }
    reload_finished = saved_reload_finished;
    flag_schedule_interblock = saved_interblock;
    forced_labels = nullptr;
    InsnChainTest::TearDown();
  }
  /* The blocks of the chain, the scheduler's records and the regions. */
  void form()
  {
    build_basic_blocks(current_first_insn());
    scheduler_init(nullptr);
    form_regions();
    formed = true;
  }
  std::vector<int> region_blocks(int region)
  {
    std::vector<int> blocks;
    for (int k = 0; k < region_table[region].block_count; k++)
      blocks.push_back(region_block_list[region_table[region].first_entry + k]);
    return blocks;
  }
  static rtx set_reg(int regno, rtx value) { return emit_insn_at_end(set(r(regno), value)); }
  static rtx global_mem(const char *name)
  {
    return make_mem_rtx(DImode, make_rtx_s(SYMBOL_REF, DImode, name));
  }
  static int kind(rtx consumer, rtx producer)
  {
    rtx link = insn_list_find(producer, insn_log_links(consumer));
    return link ? (int) note_kind_of_list(link) : -1;
  }
  /* Block 0, then a loop of blocks 1 (header), 2 and 3 (latch), then
     block 4:
       0: r70 = 1
       1: L1: HEADER; if (eq) goto L3
       2: ARM
       3: L3: LATCH; if (ne) goto L1
       4: r74 = 1 */
  struct loop_chain {
    rtx header, arm, latch;
  };
  loop_chain emit_loop(rtx header, rtx arm, rtx latch)
  {
    loop_chain c;
    rtx l1 = new_code_label(), l3 = new_code_label();
    insn(70);
    emit_label_at_end(l1);
    c.header = header ? emit_insn_at_end(header) : insn(71);
    cond_jump_to(l3, EQ);
    c.arm = arm ? emit_insn_at_end(arm) : insn(72);
    emit_label_at_end(l3);
    c.latch = latch ? emit_insn_at_end(latch) : insn(73);
    cond_jump_to(l1, NE);
    insn(74);
    return c;
  }
  bool formed = false;
  int saved_reload_finished, saved_interblock;
};

TEST_F(SchedRegionsTest, AnInnermostLoopIsOneRegionHeadedByItsHeader)
{
  emit_loop(nullptr, nullptr, nullptr);
  form();
  ASSERT_EQ(n_basic_blocks, 5);
  ASSERT_EQ(region_count, 3);
  EXPECT_EQ(region_blocks(0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(region_blocks(1), (std::vector<int>{0}));
  EXPECT_EQ(region_blocks(2), (std::vector<int>{4}));
  for (int b = 1; b <= 3; b++) {
    EXPECT_EQ(block_region[b], 0);
    EXPECT_EQ(block_position[b], b - 1);
  }
  EXPECT_EQ(stream_text([](FILE *f) {
              sched_dump_stream = f;
              debug_regions();
            }),
            "\n;;   ------------ REGIONS ----------\n\n"
            ";;\trgn 0 nr_blocks 3:\n;;\tbb/block:  0/1  1/2  2/3 \n\n"
            ";;\trgn 1 nr_blocks 1:\n;;\tbb/block:  0/0 \n\n"
            ";;\trgn 2 nr_blocks 1:\n;;\tbb/block:  0/4 \n\n");
}

TEST_F(SchedRegionsTest, AFunctionWithoutLoopsIsOneRegionInTopologicalOrder)
{
  /* 0: if (eq) goto L2; 1: ...; goto L3; 2: L2: ...; 3: L3: ... */
  rtx l2 = new_code_label(), l3 = new_code_label();
  insn(70);
  cond_jump_to(l2, EQ);
  insn(71);
  jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  insn(72);
  emit_label_at_end(l3);
  insn(73);
  form();
  ASSERT_EQ(n_basic_blocks, 4);
  ASSERT_EQ(region_count, 1);
  std::vector<int> blocks = region_blocks(0);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0], 0);
  EXPECT_EQ(blocks[3], 3); /* the join comes after both arms */
}

TEST_F(SchedRegionsTest, TooManyInsnsLeaveEveryBlockARegionOfItsOwn)
{
  rtx l1 = new_code_label(), l3 = new_code_label();
  insn(70);
  emit_label_at_end(l1);
  insn(71);
  cond_jump_to(l3, EQ);
  for (int i = 0; i < 101; i++)
    insn(72);
  emit_label_at_end(l3);
  insn(73);
  cond_jump_to(l1, NE);
  insn(74);
  form();
  EXPECT_EQ(region_count, n_basic_blocks);
  for (int b = 0; b < n_basic_blocks; b++)
    EXPECT_EQ(region_blocks(b), (std::vector<int>{b}));
}

TEST_F(SchedRegionsTest, SingleBlockRegionsWhenLoopRegionsMayNotBeUsed)
{
  struct variant {
    const char *what;
    void (*set_up)(rtx label);
  };
  const variant variants[] = {
      {"interblock off", [](rtx) { flag_schedule_interblock = 0; }},
      {"after reload", [](rtx) { reload_finished = 1; }},
      {"a label whose address is taken",
       [](rtx label) { forced_labels = new_expr_list_node(REG_NOTE_NONE, label, nullptr); }},
  };
  for (const variant &v : variants) {
    SCOPED_TRACE(v.what);
    TearDown();
    SetUp();
    formed = false;
    rtx l1 = new_code_label(), l3 = new_code_label();
    insn(70);
    emit_label_at_end(l1);
    insn(71);
    cond_jump_to(l3, EQ);
    insn(72);
    emit_label_at_end(l3);
    insn(73);
    cond_jump_to(l1, NE);
    insn(74);
    v.set_up(l1);
    form();
    EXPECT_EQ(region_count, n_basic_blocks);
    for (int b = 0; b < n_basic_blocks; b++) {
      EXPECT_EQ(block_region[b], b);
      EXPECT_EQ(block_position[b], 0);
    }
  }
}

TEST_F(SchedRegionsTest, DependencesReachTheLaterBlocksOfTheRegion)
{
  rtx arm_store = set(global_mem("g"), r(81));
  loop_chain c = emit_loop(set(r(80), r(83)), arm_store, set(r(82), r(80)));
  /* After the arm's store: a load of the same global and a use of the
     register the arm never touches. */
  rtx latch_load = emit_insn_following(set(r(84), global_mem("g")), c.latch);
  rtx latch_set = emit_insn_following(set(r(83), cint(5)), latch_load);
  form();
  ASSERT_EQ(region_blocks(0), (std::vector<int>{1, 2, 3}));
  region_dependences_begin(0);
  EXPECT_EQ(kind(c.latch, c.header), dep_true);   /* header to latch through r80 */
  EXPECT_EQ(kind(latch_load, c.arm), dep_true);   /* memory across blocks */
  EXPECT_EQ(kind(latch_set, c.header), dep_anti); /* r83 read in the header first */
  EXPECT_EQ(kind(c.header, latch_set), -1);       /* nothing over the back edge */
  EXPECT_EQ(kind(c.arm, c.header), -1);
  /* The forward lists count the producers of the other blocks too. */
  EXPECT_NE(insn_list_find(c.latch, sched_info(c.header).forward_deps), nullptr);
  region_dependences_end();
}

TEST_F(SchedRegionsTest, TrapClassesOfSpeculativeMotion)
{
  rtx base = make_mem_rtx(DImode, r(80));
  rtx offset = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, r(80), cint(8)));
  rtx indexed = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, r(80), r(81)));
  rtx v = make_mem_rtx(DImode, r(80));
  v->volatil = 1;
  EXPECT_EQ(classify_trap_expression(make_rtx_ee(PLUS, DImode, r(80), r(81)), 0), trap_free);
  EXPECT_EQ(classify_trap_expression(global_mem("g"), 0), safe_load);
  EXPECT_EQ(classify_trap_expression(base, 0), base_register_load);
  EXPECT_EQ(classify_trap_expression(offset, 0), base_register_load);
  EXPECT_EQ(classify_trap_expression(indexed, 0), other_load);
  EXPECT_EQ(classify_trap_expression(v, 0), volatile_load);
  EXPECT_EQ(classify_trap_expression(base, 1), may_trap);
  EXPECT_EQ(classify_trap_expression(global_mem("g"), 1), trap_free);
  rtx load = emit_insn_at_end(set(r(82), indexed));
  /* An operation on a value that may fault may fault itself. */
  rtx sum = emit_insn_at_end(set(r(86), make_rtx_ee(PLUS, DImode, indexed, r(83))));
  rtx store = emit_insn_at_end(set(base, r(84)));
  rtx both = emit_insn_at_end(make_rtx_E(
      PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(r(85), v), make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17)))));
  EXPECT_EQ(classify_insn_trap(load), other_load);
  EXPECT_EQ(classify_insn_trap(sum), may_trap);
  EXPECT_EQ(classify_insn_trap(store), may_trap);
  EXPECT_EQ(classify_insn_trap(both), volatile_load);
}

} // namespace
