/* tests/config/i386/test-peephole2-pass.cc: the peephole2 pass over one hand-built
   block after reload: the liveness it propagates answers the matcher,
   replacements go into the chain and the block, and the window is refilled
   from them. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/passes/cfg-fixture.h"
#include "tests/rtl/rtl-test-env.h"

#include <cstring>
#include <string>

namespace {

class Peephole2Pass : public RtlTest {
protected:
  unsigned char saved_ever_live[FIRST_PSEUDO_REGISTER];
  int saved_size = 0;
  processor_kind saved_tune = PROCESSOR_I386;
  void SetUp() override
  {
    RtlTest::SetUp();
    memcpy(saved_ever_live, hard_reg_ever_live, sizeof saved_ever_live);
    memset(hard_reg_ever_live, 1, sizeof hard_reg_ever_live);
    saved_size = optimizing_for_size;
    saved_tune = tune_processor;
    optimizing_for_size = 0;
    tune_processor = PROCESSOR_PENTIUM;
    reload_finished = 1;
    ix86_fill_reg_alloc_order();
  }
  void TearDown() override
  {
    memcpy(hard_reg_ever_live, saved_ever_live, sizeof saved_ever_live);
    optimizing_for_size = saved_size;
    tune_processor = saved_tune;
    RtlTest::TearDown();
  }

  /* The chain's insn patterns, one per line, in compact form. */
  static std::string chain(void)
  {
    std::string text;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
      if (!insn_class_p(insn))
        continue;
      std::string one = printed(insn_pattern(insn)), out;
      for (char c : one) {
        bool blank = c == ' ' || c == '\n' || c == '\t';
        if (blank && (out.empty() || out.back() == ' '))
          continue;
        out += blank ? ' ' : c;
      }
      text += out + "\n";
    }
    return text;
  }

  /* Runs the pass on the whole chain as block 0, nothing live at its end. */
  void run_on_chain(test_cfg &g)
  {
    g.blocks[0].first_insn = current_first_insn();
    g.blocks[0].last_insn = current_last_insn();
    allocate_block_live_sets();
    peephole2_optimize(nullptr);
  }
};

/* An add whose flags nobody reads gets its flags clobber; the one after a
   compare whose flags a later insn reads keeps its form. */
TEST_F(Peephole2Pass, FlagsDeadnessComesFromThePropagation)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  emit_insn_at_end(md_test_rtx("(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 4)))"));
  emit_insn_at_end(md_test_rtx("(set (reg:CCZ 17) (compare:CCZ (reg:SI 1) (const_int 0)))"));
  emit_insn_at_end(md_test_rtx("(set (reg:SI 2) (plus:SI (reg:SI 2) (const_int 4)))"));
  emit_insn_at_end(md_test_rtx("(use (reg:CCZ 17))"));
  emit_insn_at_end(md_test_rtx("(use (reg:SI 0))"));
  emit_insn_at_end(md_test_rtx("(use (reg:SI 2))"));
  run_on_chain(g);
  std::string text = chain();
  EXPECT_NE(text.find("(parallel[ (set (reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (const_int 4 "
                      "[0x4]))) (clobber (reg:CC 17 flags)) ] )"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n(set (reg:SI 2 ecx) (plus:SI (reg:SI 2 ecx)"), std::string::npos)
      << text;
}

/* A three-insn match replaced by three new insns, in the block and the
   chain, with the insns before it still examined. */
TEST_F(Peephole2Pass, ThreeInsnMatchIsReplacedInPlace)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  emit_insn_at_end(md_test_rtx("(set (reg:SI 3) (plus:SI (reg:SI 3) (const_int 1)))"));
  emit_insn_at_end(md_test_rtx("(set (reg:CCZ 17) (compare:CCZ (reg:SI 1) (const_int 0)))"));
  emit_insn_at_end(md_test_rtx("(set (reg:QI 0) (eq:QI (reg:CCZ 17) (const_int 0)))"));
  emit_insn_at_end(md_test_rtx(
      "(parallel [(set (reg:SI 0) (zero_extend:SI (reg:QI 0))) (clobber (reg:CC 17))])"));
  rtx last = emit_insn_at_end(md_test_rtx("(use (reg:SI 0))"));
  emit_insn_at_end(md_test_rtx("(use (reg:SI 3))"));
  run_on_chain(g);
  std::string text = chain();
  size_t clear = text.find("(set (reg:SI 0 eax) (const_int 0 [0x0]))");
  size_t flags = text.find("(set (reg:CCZ 17 flags) (compare:CCZ (reg:SI 1 edx)");
  size_t low = text.find("(set (strict_low_part (reg:QI 0 al))");
  ASSERT_NE(clear, std::string::npos) << text;
  ASSERT_NE(flags, std::string::npos) << text;
  ASSERT_NE(low, std::string::npos) << text;
  EXPECT_LT(clear, flags);
  EXPECT_LT(flags, low);
  EXPECT_EQ(text.find("zero_extend"), std::string::npos) << text;
  /* The first add was reached after the replacement and rewritten. */
  EXPECT_EQ(text.find("(parallel[ (set (reg:SI 3 ebx) (plus:SI"), 0u) << text;
  EXPECT_EQ(insn_next(last), g.blocks[0].last_insn);
}

/* A stack allocation becomes a clobber and a push of a register free
   before it; the block's end moves to the new last insn. */
TEST_F(Peephole2Pass, ReplacementAtTheBlockEndMovesTheEnd)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  emit_insn_at_end(md_test_rtx("(use (reg:DI 1))"));
  emit_insn_at_end(md_test_rtx(
      "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int -8))) (clobber (reg:CC 17))])"));
  run_on_chain(g);
  rtx end = g.blocks[0].last_insn;
  ASSERT_TRUE(insn_class_p(end));
  std::string text = printed(insn_pattern(end));
  EXPECT_NE(text.find("pre_dec:DI"), std::string::npos) << text;
  EXPECT_EQ(insn_pattern(insn_prev(end))->code, CLOBBER);
  EXPECT_EQ(current_last_insn(), end);
}

}  // namespace

namespace {

/* With non-call exceptions, the new insns that may fault inherit the
   replaced insn's EH-region note, and one inside the block ends it with
   an EH edge of its own. */
TEST_F(Peephole2Pass, FaultingNewInsnsInheritTheRegionAndEndTheBlock)
{
  int saved_non_call = flag_non_call_exceptions;
  flag_non_call_exceptions = 1;
  test_cfg g(3, {{-1, 0}, {1, -2}, {2, -2}});
  edge fall = add_cfg_edge(&g.blocks[0], &g.blocks[1], edge_fallthru);
  edge eh = add_cfg_edge(&g.blocks[0], &g.blocks[2], edge_eh | edge_abnormal);
  fall->branch_probability = 9000;
  eh->branch_probability = 1000;
  rtx op = emit_insn_at_end(md_test_rtx(
      "(parallel [(set (mem:SI (reg:DI 3)) (plus:SI (mem:SI (reg:DI 3)) (reg:SI 1))) "
      "(clobber (reg:CC 17))])"));
  insn_reg_notes(op) = new_expr_list_node(REG_EH_REGION, make_shared_const_int(1), nullptr);
  rtx use1 = emit_insn_at_end(md_test_rtx("(use (reg:SI 1))"));
  emit_barrier_at_end();        /* block 1 leaves for the exit, as a return does */
  rtx use2 = emit_insn_at_end(md_test_rtx("(use (reg:SI 2))"));
  g.blocks[2].successors->flags |= edge_fallthru;
  /* Each block starts with its block note, and the insn-to-block map is
     made, as the checking build's verifier of the closing cleanup wants. */
  rtx firsts[] = {op, use1, use2};
  for (int i = 0; i < 3; i++) {
    rtx note = emit_note_preceding(NOTE_INSN_BASIC_BLOCK, firsts[i]);
    note->fld[3].p = &g.blocks[(size_t) i];
    g.blocks[(size_t) i].first_insn = note;
    g.blocks[(size_t) i].last_insn = firsts[i];
  }
  map_insns_to_blocks(insn_uid_limit());
  allocate_block_live_sets();
  bitmap_add_bit(g.blocks[0].live_at_end, 1);
  peephole2_optimize(nullptr);
  flag_non_call_exceptions = saved_non_call;
  /* The load and the store of the replacement both carry the region.
     Region 1 is unknown to the exception tables here, so nothing in it
     can throw: the purge drops the EH edges and the closing cleanup joins
     the halves again; every block has live sets from the recomputed
     life. */
  rtx load = nullptr, store = nullptr;
  for (rtx x = current_first_insn(); x; x = insn_next(x)) {
    if (x->code != INSN || insn_pattern(x)->code != SET)
      continue;
    rtx dest = set_dest(insn_pattern(x));
    if (dest->code == REG && !load)
      load = x;
    else if (dest->code == MEM)
      store = x;
  }
  ASSERT_NE(load, nullptr);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(lookup_insn_note(load, REG_EH_REGION, nullptr), nullptr);
  EXPECT_NE(lookup_insn_note(store, REG_EH_REGION, nullptr), nullptr);
  for (int i = 0; i < n_basic_blocks; i++) {
    ASSERT_NE(basic_block_at(i)->live_at_end, nullptr);
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      EXPECT_FALSE(e->flags & edge_eh);
  }
  release_insn_block_map();
}

}  // namespace
