/* Tests of the whole-function life analysis over hand-built graphs: the
   fixed point over a loop, notes of a small chain with a partly live hard
   register, the flags the driver drops by level and after reload, the
   registers live at exit, the usage recount and its repeat, and the
   return-path warnings. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/passes/cfg-fixture.h"
#include "tests/passes/cfg-test-env.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct FlowDriver : RtlTest {
  int saved_level = 0;
  unsigned char argp_fixed = 0;
  function_record record = {};
  function_record *saved_record = nullptr;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    saved_record = current_function_record;
    current_function_record = &record;
    saved_level = optimization_level;
    argp_fixed = fixed_register_flags[ARG_POINTER_REG];
    fixed_register_flags[ARG_POINTER_REG] = 1;
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    fixed_register_flags[ARG_POINTER_REG] = argp_fixed;
    reload_finished = 0;
    current_function_record = saved_record;
    RtlTest::TearDown();
  }
  static rtx set(rtx dest, rtx src) { return make_rtx_ee(SET, VOIDmode, dest, src); }
  static rtx use(rtx x) { return make_rtx_e(USE, VOIDmode, x); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static std::string members(register_set set, uint32_t from = FIRST_PSEUDO_REGISTER)
  {
    std::string s;
    bitmap_iterator it;
    uint32_t r;
    for (bitmap_iter_init(&it, set, from); bitmap_iter_next(&it, &r);)
      s += std::to_string(r) + " ";
    return s;
  }
  static std::string n(rtx reg) { return std::to_string(reg_number(reg)) + " "; }
  /* The hand-made blocks end in no jump: every edge falls through, so
     that dead-edge purging leaves the graph alone. */
  static void all_fallthru(test_cfg &g)
  {
    for (edge e = entry_block->successors; e; e = e->next_succ)
      e->flags |= edge_fallthru;
    for (basic_block_record &b : g.blocks)
      for (edge e = b.successors; e; e = e->next_succ)
        e->flags |= edge_fallthru;
  }
  /* analyse_register_liveness with notes, links and statistics of the
     one block FIRST .. LAST, which falls through to the exit. */
  static void analyse_one_block(rtx first, rtx last)
  {
    test_cfg g(1, {{-1, 0}, {0, -2}});
    all_fallthru(g);
    g.blocks[0].first_insn = first;
    g.blocks[0].last_insn = last;
    map_insns_to_blocks(insn_uid_limit());
    analyse_register_liveness(current_first_insn(), nullptr,
                              life_death_notes | life_log_links | life_register_statistics);
    release_insn_block_map();
  }
  /* entry -> 0 -> 1 -> 2 -> exit, with 1 -> 1: block 0 zeroes i, the
     loop adds i into s and steps i, block 2 reads s. */
  struct loop_chain {
    rtx i, s, a, b, c, d;
  };
  static loop_chain emit_loop_chain(machine_mode s_mode)
  {
    loop_chain l;
    l.i = gen_reg_rtx(DImode);
    l.s = gen_reg_rtx(s_mode);
    l.a = emit_insn_at_end(set(l.i, const0_rtx()));
    rtx i_part = s_mode == DImode ? l.i : gen_rtx_SUBREG(s_mode, l.i, 0);
    l.b = emit_insn_at_end(set(l.s, make_rtx_ee(PLUS, s_mode, l.s, i_part)));
    l.c = emit_insn_at_end(set(l.i, plus(l.i, const1_rtx())));
    l.d = emit_insn_at_end(use(l.s));
    return l;
  }
  static void place_loop_chain(test_cfg &g, const loop_chain &l)
  {
    all_fallthru(g);
    g.blocks[0].first_insn = g.blocks[0].last_insn = l.a;
    g.blocks[1].first_insn = l.b;
    g.blocks[1].last_insn = l.c;
    g.blocks[2].first_insn = g.blocks[2].last_insn = l.d;
  }
  static constexpr std::initializer_list<std::pair<int, int>> loop_arcs = {
      {-1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, -2}};
  /* The REG_DEAD (d) and REG_UNUSED (u) notes of INSN as "d60 u61 ". */
  static std::string notes(rtx insn)
  {
    std::string s;
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
      reg_note_kind k = note_kind_of_list(note);
      if (k != REG_DEAD && k != REG_UNUSED)
        continue;
      s += k == REG_DEAD ? "d" : "u";
      s += std::to_string(reg_number(list_value(note))) + " ";
    }
    return s;
  }
};

/* The loop chain: s is never set before the loop, so it is live from the
   entry on; i and s are live around the loop only after its second
   visit. */
TEST_F(FlowDriver, FixedPointOverALoop)
{
  optimization_level = 0;
  loop_chain l = emit_loop_chain(DImode);
  rtx i = l.i, s = l.s, b = l.b, d = l.d;
  test_cfg g(3, loop_arcs);
  place_loop_chain(g, l);
  analyse_register_liveness(current_first_insn(), nullptr, life_all_propagation);
  EXPECT_EQ(members(g.blocks[1].live_at_start), n(i) + n(s));
  EXPECT_EQ(members(g.blocks[1].live_at_end), n(i) + n(s));
  EXPECT_EQ(members(g.blocks[0].live_at_start), n(s));
  EXPECT_EQ(members(entry_block->live_at_end), n(s));
  EXPECT_EQ(members(g.blocks[2].live_at_end), "");
  EXPECT_EQ(notes(d), "d" + n(s));
  EXPECT_EQ(notes(b), "");
  EXPECT_EQ(reg_info((uint64_t) reg_number(s))->block, -2);
  EXPECT_EQ(reg_info((uint64_t) reg_number(i))->set_count, 2);
  EXPECT_EQ(reg_info((uint64_t) reg_number(s))->death_count, 1);
  for (int k = 0; k < 3; k++)
    EXPECT_EQ(g.blocks[(size_t) k].aux, nullptr);
}

/* Graphs where a block's successor comes before it, as a loop or not:
   the final pass that also gives the live sets of blocks whose
   successors are known, and iterates only where one is not, reaches the
   sets and notes of the plain iteration followed by the final pass from
   the last block to the first.  Each block sets a pseudo from two
   others, and reads one. */
TEST_F(FlowDriver, FinalPassInOrderMatchesThePlainIteration)
{
  using arcs = std::vector<std::pair<int, int>>;
  const struct {
    int blocks;
    arcs edges;
  } graphs[] = {
      {3, {{-1, 0}, {0, 2}, {2, 1}, {1, -2}, {2, -2}}},                /* back, no loop */
      {5, {{-1, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {4, 1}, {3, -2}}}, /* loop, exit inside */
      {6, {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}, {5, -2}}},
      {4, {{-1, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 1}, {2, 3}, {3, -2}}}, /* two entries */
      {4, {{-1, 0}, {0, 3}, {1, 3}, {3, 2}, {2, 2}, {2, -2}}},         /* self loop, no preds */
  };
  optimization_level = 0;
  const int kinds[][4] = {{0, 1, 2, 3}, {1, 1, 0, 2}, {2, 3, 1, 0},
                          {3, 0, 3, 1}, {0, 2, 2, 1}, {1, 3, 0, 0}};
  for (const auto &graph : graphs) {
    SCOPED_TRACE(graph.blocks);
    rtx p[4];
    for (rtx &r : p)
      r = gen_reg_rtx(DImode);
    std::vector<rtx> sets, uses;
    for (int b = 0; b < graph.blocks; b++) {
      const int *k = kinds[b % 6];
      sets.push_back(emit_insn_at_end(set(p[k[0]], plus(p[k[1]], p[k[2]]))));
      uses.push_back(emit_insn_at_end(use(p[k[3]])));
    }
    test_cfg g(graph.blocks, graph.edges);
    all_fallthru(g);
    for (int b = 0; b < graph.blocks; b++) {
      g.blocks[(size_t) b].first_insn = sets[(size_t) b];
      g.blocks[(size_t) b].last_insn = uses[(size_t) b];
    }
    analyse_register_liveness(current_first_insn(), nullptr,
                              life_death_notes | life_scan_dead_code);
    std::vector<std::string> fused;
    for (int b = 0; b < graph.blocks; b++)
      fused.push_back(members(g.blocks[(size_t) b].live_at_start, 0) + "/"
                      + members(g.blocks[(size_t) b].live_at_end, 0) + "/" + notes(sets[(size_t) b])
                      + notes(uses[(size_t) b]));
    fused.push_back(members(entry_block->live_at_end, 0));
    survey_death_notes(nullptr, 1);
    for (int b = 0; b < graph.blocks; b++) {
      bitmap_make_empty(g.blocks[(size_t) b].live_at_start);
      bitmap_make_empty(g.blocks[(size_t) b].live_at_end);
    }
    bitmap_make_empty(entry_block->live_at_end);
    propagate_liveness_globally(nullptr, nullptr, life_scan_dead_code);
    bitmap work;
    bitmap_init_head(&work);
    for (int b = graph.blocks - 1; b >= 0; b--) {
      bitmap_assign(&work, g.blocks[(size_t) b].live_at_end);
      propagate_block_liveness(&g.blocks[(size_t) b], &work, nullptr, nullptr,
                               life_death_notes | life_scan_dead_code);
    }
    bitmap_make_empty(&work);
    for (int b = 0; b < graph.blocks; b++)
      EXPECT_EQ(fused[(size_t) b], members(g.blocks[(size_t) b].live_at_start, 0) + "/"
                                       + members(g.blocks[(size_t) b].live_at_end, 0) + "/"
                                       + notes(sets[(size_t) b]) + notes(uses[(size_t) b]))
          << "block " << b;
    EXPECT_EQ(fused.back(), members(entry_block->live_at_end, 0));
    for (int b = 0; b < graph.blocks; b++)
      EXPECT_EQ(g.blocks[(size_t) b].aux, nullptr);
  }
}

/* One block: a TImode store to dx:cx of which only cx is read later, a
   copy whose result nothing reads, and a read of a pseudo that dies. */
TEST_F(FlowDriver, NotesOfAChainWithAPartlyLiveHardRegister)
{
  optimization_level = 1;
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(set(p, const1_rtx()));
  rtx b = emit_insn_at_end(set(reg_rtx_for_regno(TImode, DX_REG), const0_rtx()));
  rtx c = emit_insn_at_end(set(q, plus(p, reg_rtx_for_regno(DImode, CX_REG))));
  rtx d = emit_insn_at_end(use(q));
  analyse_one_block(a, d);
  EXPECT_EQ(notes(b), "u1 ");
  EXPECT_EQ(notes(c), "d" + n(p) + "d2 ");
  EXPECT_EQ(notes(d), "d" + n(q));
  ASSERT_NE(insn_log_links(c), nullptr);
  EXPECT_EQ(list_value(insn_log_links(c)), a);
  EXPECT_TRUE(hard_reg_ever_live[DX_REG] && hard_reg_ever_live[CX_REG]);
  EXPECT_FALSE(hard_reg_ever_live[BX_REG]);
}

/* The log links an earlier analysis left go, in the block and outside
   it, before the new ones are made, before reload and after. */
TEST_F(FlowDriver, OldLogLinksGoEvenOutsideTheBlocks)
{
  optimization_level = 1;
  for (int reloaded : {0, 1}) {
    reload_finished = reloaded;
    rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
    rtx a = emit_insn_at_end(set(p, const1_rtx()));
    rtx b = emit_insn_at_end(set(q, p));
    rtx c = emit_insn_at_end(use(q));
    rtx outside = emit_insn_at_end(use(p));
    insn_log_links(b) = new_insn_list_node(c, nullptr);
    insn_log_links(outside) = new_insn_list_node(a, nullptr);
    analyse_one_block(a, c);
    ASSERT_NE(insn_log_links(b), nullptr) << reloaded;
    EXPECT_EQ(list_value(insn_log_links(b)), a) << reloaded;
    EXPECT_EQ(list_next(insn_log_links(b)), nullptr) << reloaded;
    EXPECT_EQ(insn_log_links(outside), nullptr) << reloaded;
    reload_finished = 0;
    free_emission_state();
    init_function_emission_state();
  }
}

/* The driver drops log links when not optimising and the statistics
   after reload, whatever the caller asks. */
struct dropped_flag_case { int level, reloaded; bool links, counted; };

TEST_F(FlowDriver, FlagsTheDriverDrops)
{
  const dropped_flag_case cases[] = {
    {0, 0, false, true}, {1, 0, true, true}, {1, 1, true, false},
  };
  for (const dropped_flag_case &k : cases) {
    optimization_level = k.level;
    reload_finished = k.reloaded;
    rtx p = gen_reg_rtx(DImode);
    rtx a = emit_insn_at_end(set(p, const1_rtx()));
    rtx b = emit_insn_at_end(use(p));
    analyse_one_block(a, b);
    EXPECT_EQ(insn_log_links(b) != nullptr, k.links) << k.level << k.reloaded;
    EXPECT_EQ(reg_info((uint64_t) reg_number(p))->set_count, k.counted ? 1 : 0)
        << k.level << k.reloaded;
    EXPECT_EQ(notes(b), "d" + n(p));
    reload_finished = 0;
    free_emission_state();
    init_function_emission_state();
  }
}

/* Before reload the frame pointers are live at exit and the stack
   pointer only when the frame may be left without them; after reload
   the stack pointer always, and the call-saved registers in use. */
TEST_F(FlowDriver, RegistersLiveAtExit)
{
  bitmap set;
  bitmap_init_head(&set);
  int omit = flag_omit_frame_pointer;
  flag_omit_frame_pointer = 0;
  stack_pointer_untouched = 0;
  mark_registers_live_at_exit(&set);
  EXPECT_EQ(members(&set, 0), "6 20 ");
  bitmap_make_empty(&set);
  stack_pointer_untouched = 1;
  mark_registers_live_at_exit(&set);
  EXPECT_EQ(members(&set, 0), "6 7 20 ");
  bitmap_make_empty(&set);
  reload_finished = 1;
  memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
  hard_reg_ever_live[BX_REG] = hard_reg_ever_live[AX_REG] = 1;
  int kept = frame_pointer_required;
  frame_pointer_required = 0;
  mark_registers_live_at_exit(&set);
  EXPECT_TRUE(bitmap_member_p(&set, STACK_POINTER_REG));
  EXPECT_TRUE(bitmap_member_p(&set, BX_REG));
  EXPECT_FALSE(bitmap_member_p(&set, AX_REG));
  EXPECT_FALSE(bitmap_member_p(&set, FRAME_POINTER_REG));
  frame_pointer_required = kept;
  flag_omit_frame_pointer = omit;
  memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
  bitmap_make_empty(&set);
}

TEST_F(FlowDriver, StackPointerStores)
{
  rtx sp = stack_pointer_rtx();
  emit_insn_at_end(set(gen_reg_rtx(DImode), sp));
  scan_stack_pointer_changes(current_first_insn());
  EXPECT_EQ(stack_pointer_untouched, 1);
  rtx push = make_rtx_e(MEM, DImode, make_rtx_e(PRE_DEC, DImode, sp));
  emit_insn_at_end(set(push, const0_rtx()));
  scan_stack_pointer_changes(current_first_insn());
  EXPECT_EQ(stack_pointer_untouched, 0);
  EXPECT_EQ(current_function_sp_is_unchanging, 0);
}

/* A move of the stack pointer onto itself inside a block goes before
   the scan for stack-pointer stores, so it changes nothing, whether the
   blocks come in chain order or not; a real store outside any block
   still counts. */
TEST_F(FlowDriver, NoOpMovesGoBeforeTheStackPointerScan)
{
  optimization_level = 0;
  rtx sp = stack_pointer_rtx();
  for (int swapped = 0; swapped < 2; swapped++) {
    for (int stored = 0; stored < 2; stored++) {
      free_emission_state();
      init_function_emission_state();
      rtx p = gen_reg_rtx(DImode);
      rtx a = emit_insn_at_end(set(sp, sp));
      rtx b = emit_insn_at_end(set(p, const1_rtx()));
      if (stored)
        emit_insn_at_end(set(sp, plus(sp, const1_rtx())));
      test_cfg g(2, {{-1, 0}, {0, 1}, {1, -2}});
      for (int i = -1; i < 2; i++)
        for (edge e = g.block(i)->successors; e; e = e->next_succ)
          e->flags |= edge_fallthru;
      g.blocks[(size_t) swapped].first_insn = g.blocks[(size_t) swapped].last_insn = a;
      g.blocks[(size_t) !swapped].first_insn = g.blocks[(size_t) !swapped].last_insn = b;
      analyse_register_liveness(current_first_insn(), nullptr, life_death_notes);
      EXPECT_EQ(a->code, NOTE);
      EXPECT_EQ(b->code, INSN);
      EXPECT_EQ(stack_pointer_untouched, !stored);
      EXPECT_EQ(current_function_sp_is_unchanging, !stored);
    }
  }
}

/* The recount refreshes the statistics and leaves the live sets. */
TEST_F(FlowDriver, UsageRecount)
{
  optimization_level = 0;
  rtx p = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(set(p, const1_rtx()));
  rtx b = emit_insn_at_end(use(plus(p, p)));
  test_cfg g(1, {{-1, 0}, {0, -2}});
  all_fallthru(g);
  g.blocks[0].first_insn = a;
  g.blocks[0].last_insn = b;
  analyse_register_liveness(current_first_insn(), nullptr, life_death_notes);
  reg_info((uint64_t) reg_number(p))->ref_count = 40;
  std::string start = members(g.blocks[0].live_at_start, 0);
  recount_register_usage(current_first_insn(), 1);
  EXPECT_EQ(reg_info((uint64_t) reg_number(p))->ref_count, 3);
  EXPECT_EQ(reg_info((uint64_t) reg_number(p))->set_count, 1);
  EXPECT_EQ(members(g.blocks[0].live_at_start, 0), start);
}

/* After a life pass that counted the whole function and deleted nothing,
   the repeated count gives what a recount of the unchanged insns gives;
   a pass that deleted a dead insn leaves the repeat to recount. */
void check_repeated_count(bool dead_insn)
{
  optimization_level = 0;
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(FlowDriver::set(p, const1_rtx()));
  if (dead_insn)
    emit_insn_at_end(FlowDriver::set(q, const0_rtx()));
  rtx b = emit_insn_at_end(FlowDriver::use(FlowDriver::plus(p, p)));
  test_cfg g(1, {{-1, 0}, {0, -2}});
  FlowDriver::all_fallthru(g);
  g.blocks[0].first_insn = a;
  g.blocks[0].last_insn = b;
  analyse_register_liveness(current_first_insn(), nullptr, life_all_propagation);
  EXPECT_EQ(life_counts_exact, dead_insn ? 0 : 1);
  int count = life_register_count;
  std::vector<reg_info_record> before, repeated;
  for (int r = 0; r < count; r++)
    before.push_back(*reg_info((uint64_t) r));
  repeat_register_count();
  for (int r = 0; r < count; r++) {
    repeated.push_back(*reg_info((uint64_t) r));
    *reg_info((uint64_t) r) = before[r];
  }
  recount_register_usage(current_first_insn(), 1);
  for (int r = 0; r < count; r++) {
    reg_info_record *c = reg_info((uint64_t) r);
    SCOPED_TRACE(r);
    EXPECT_EQ(repeated[r].set_count, c->set_count);
    EXPECT_EQ(repeated[r].ref_count, c->ref_count);
    EXPECT_EQ(repeated[r].frequency, c->frequency);
    EXPECT_EQ(repeated[r].death_count, c->death_count);
    EXPECT_EQ(repeated[r].live_length, c->live_length);
    EXPECT_EQ(repeated[r].block, c->block);
  }
  /* One set and two uses: the count adds 3 to whatever the frequency
     held (the reset leaves it). */
  int r = reg_number(p);
  EXPECT_EQ(repeated[r].frequency - before[r].frequency, 3);
}

TEST_F(FlowDriver, RepeatedCountOfUnchangedInsns)
{
  check_repeated_count(false);
}
TEST_F(FlowDriver, RepeatedCountAfterADeletion)
{
  check_repeated_count(true);
}

/* The return-path warnings by (noreturn declaration, exit reached, the
   return-value clobber still in a block). */
struct return_path_case {
  bool noreturn, exit_reached, clobber_in_block;
  const char *warning;          /* null: none */
};

TEST_F(FlowDriver, ReturnPathWarnings)
{
  tree_test_start();
  const return_path_case cases[] = {
    {false, true, true, "warning: control reaches end of non-void function"},
    {false, true, false, nullptr},
    {false, false, true, nullptr},
    {true, true, true, "warning: `noreturn' function does return"},
    {true, false, true, nullptr},
  };
  int saved_warn = warn_return_type;
  warn_return_type = 1;
  for (const return_path_case &k : cases) {
    record = {};
    tree decl = make_decl_node(FUNCTION_DECL, id("f"),
                               function_type_of(sit(SIT_INT), nullptr));
    decl->f.volatile_flag = k.noreturn;
    record.declaration = decl;
    rtx clobber = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode,
                                              reg_rtx_for_regno(DImode, AX_REG)));
    record.return_clobber_insn = clobber;
    current_function_record = &record;
    test_cfg g(1, k.exit_reached ? std::vector<std::pair<int, int>>{{-1, 0}, {0, -2}}
                                 : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}});
    g.blocks[0].first_insn = g.blocks[0].last_insn = clobber;
    map_insns_to_blocks(insn_uid_limit());
    if (!k.clobber_in_block)
      record_insn_block(clobber, nullptr);
    testing::internal::CaptureStderr();
    report_return_path_warnings();
    std::string err = testing::internal::GetCapturedStderr();
    if (k.warning)
      EXPECT_NE(err.find(k.warning), std::string::npos) << err;
    else
      EXPECT_EQ(err, "");
    release_insn_block_map();
  }
  warn_return_type = saved_warn;
}

}  // namespace

namespace {

/* The summary of the life dump after the analysis of the loop: s dies
   once and is read across blocks; i is set twice and never dies. */
TEST_F(FlowDriver, RegisterAndBlockSummary)
{
  optimization_level = 0;
  loop_chain l = emit_loop_chain(SImode);
  rtx i = l.i, s = l.s, d = l.d;
  test_cfg g(3, loop_arcs);
  place_loop_chain(g, l);
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  analyse_register_liveness(current_first_insn(), stream, life_death_notes
                                                          | life_register_statistics);
  fclose(stream);
  std::string dump(text, size);
  free(text);
  std::string ri = std::to_string(reg_number(i)), rs = std::to_string(reg_number(s));
  EXPECT_EQ(dump.rfind(std::to_string(reg_number_limit()) + " registers.\n", 0), 0u) << dump;
  EXPECT_NE(dump.find("\nRegister " + ri + " used 4 times across 4 insns; set 2 times; dies in 0 "
                      "places.\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\nRegister " + rs + " used 3 times across 5 insns; set 1 time; 4 bytes.\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\n3 basic blocks, 5 edges.\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nBasic block 2: first insn " + std::to_string(insn_uid(d)) + ", last "
                      + std::to_string(insn_uid(d)) + ", loop_depth 0, count 0, freq 0.\n"),
            std::string::npos)
      << dump;
  EXPECT_EQ(dump.substr(dump.size() - 2), "\n\n");
}

}  // namespace

namespace {

class FlowDriverCfg : public CfgTest {
protected:
  function_record record = {};
  function_record *saved_record = nullptr;
  int saved_level = 0;
  void SetUp() override
  {
    CfgTest::SetUp();
    saved_record = current_function_record;
    current_function_record = &record;
    saved_level = optimization_level;
    optimization_level = 1;
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    current_function_record = saved_record;
    CfgTest::TearDown();
  }
  static rtx cond_jump_to(rtx l)
  {
    rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    label_use_count(l)++;
    return j;
  }
};

/* A copy in one block of a value set in an earlier block, neither read
   later: the rounds with deletion and CFG clean-up remove both, and the
   final pass (without deletion) leaves the rest alone. */
TEST_F(FlowDriverCfg, DeadCodeAcrossBlocksGoesInRoundsWithCleanup)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), kept = gen_reg_rtx(DImode);
  rtx seta = emit_insn_at_end(set(a, cint(1)));
  rtx l = new_code_label();
  cond_jump_to(l);
  rtx setb = emit_insn_at_end(set(b, a));
  emit_label_at_end(l);
  rtx setk = emit_insn_at_end(set(kept, cint(2)));
  rtx usek = emit_insn_at_end(make_rtx_e(USE, VOIDmode, kept));
  build_basic_blocks(current_first_insn());
  analyse_register_liveness(current_first_insn(), nullptr, life_all_propagation);
  EXPECT_TRUE(insn_deleted_p(seta));
  EXPECT_TRUE(insn_deleted_p(setb));
  EXPECT_FALSE(insn_deleted_p(setk));
  EXPECT_NE(lookup_regno_note(usek, REG_DEAD, reg_number(kept)), nullptr);
  verify_flow_info();
}

/* A function of one block that falls through to the exit: its round of
   deletion is one walk, after which the block's and the entry's sets
   leave out the register only the deleted insn read. */
TEST_F(FlowDriverCfg, LoneBlockSetsAfterItsDeletionWalk)
{
  rtx w = gen_reg_rtx(DImode), z = gen_reg_rtx(DImode), x = gen_reg_rtx(DImode);
  rtx kept = gen_reg_rtx(DImode);
  rtx dead = emit_insn_at_end(set(x, make_rtx_ee(PLUS, DImode, z, cint(1))));
  rtx setk = emit_insn_at_end(set(kept, w));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, kept));
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 1);
  analyse_register_liveness(current_first_insn(), nullptr, life_all_propagation);
  EXPECT_TRUE(insn_deleted_p(dead));
  EXPECT_FALSE(insn_deleted_p(setk));
  for (register_set live : {basic_block_at(0)->live_at_start, entry_block->live_at_end}) {
    EXPECT_TRUE(bitmap_member_p(live, (uint32_t) reg_number(w)));
    EXPECT_FALSE(bitmap_member_p(live, (uint32_t) reg_number(z)));
    EXPECT_FALSE(bitmap_member_p(live, (uint32_t) reg_number(kept)));
  }
  verify_flow_info();
}

/* The label uses life recounts at its end: from counts its first walk
   reset when no use went since, from a fresh reset when a dead insn
   took a use with it. */
TEST_F(FlowDriverCfg, LabelUsesRecountedAfterLife)
{
  for (int dead_use = 0; dead_use < 2; dead_use++) {
    free_emission_state();
    init_function_emission_state();
    rtx p = gen_reg_rtx(DImode), kept = gen_reg_rtx(DImode);
    rtx l = new_code_label();
    rtx taken = nullptr;
    if (dead_use) {
      taken = emit_insn_at_end(set(p, label_ref(l)));
      insn_reg_notes(taken) = new_expr_list_node(REG_LABEL, l, nullptr);
      label_use_count(l)++;
    }
    cond_jump_to(l);
    emit_insn_at_end(set(kept, cint(1)));
    emit_label_at_end(l);
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, kept));
    label_use_count(l) += 5;
    build_basic_blocks(current_first_insn());
    analyse_register_liveness(current_first_insn(), nullptr,
                              life_death_notes | life_delete_dead_insns | life_scan_dead_code);
    EXPECT_EQ(label_use_count(l), 1);
    if (taken)
      EXPECT_TRUE(insn_deleted_p(taken));
  }
}

/* The extent that drops notes removes a stale REG_DEAD note and remakes
   the true ones. */
TEST_F(FlowDriverCfg, GlobalUpdateDroppingNotes)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(set(p, cint(1)));
  rtx b = emit_insn_at_end(set(q, p));
  rtx c = emit_insn_at_end(make_rtx_e(USE, VOIDmode, q));
  build_basic_blocks(current_first_insn());
  analyse_register_liveness(current_first_insn(), nullptr, life_death_notes);
  ASSERT_NE(lookup_regno_note(b, REG_DEAD, reg_number(p)), nullptr);
  insn_reg_notes(a) = new_expr_list_node(REG_DEAD, q, insn_reg_notes(a));
  update_life_info(nullptr, life_update_global_drop_notes, life_death_notes);
  EXPECT_EQ(lookup_regno_note(a, REG_DEAD, reg_number(q)), nullptr);
  EXPECT_NE(lookup_regno_note(b, REG_DEAD, reg_number(p)), nullptr);
  EXPECT_NE(lookup_regno_note(c, REG_DEAD, reg_number(q)), nullptr);
}

}  // namespace
