/* tests/passes/test-sched-deps.cc: the scheduler's dependence analysis
   on small insn chains: register and memory dependences of each kind,
   merging, and the insns nothing may cross (volatile asm, calls). */
#include "passes/sched-internal.h"
#include "tests/passes/insn-chain-fixture.h"

#include <gtest/gtest.h>

namespace {

// Emits short insn chains, runs the scheduler's block analysis over them and checks the links it
// leaves. Each consumer insn carries a list of its producers, and every link has a kind: true,
// anti or output. A test must emit its insns before calling analyse, which sizes and numbers the
// per-insn table once; it then reads links with kind and link_count, and some tests go on to add
// or remove links or build the forward lists. TearDown releases the analysis state if analyse got
// to its end.
class SchedDepsTest : public InsnChainTest {
protected:
  void SetUp() override
  {
    InsnChainTest::SetUp();
    if (!parameter_array)
      add_parameters(default_parameter_table, default_parameter_count);
    saved_reload_finished = reload_finished;
    // The chains use pseudo registers, so the analysis must run as it does before reload; the old
    // value is put back in TearDown.
    reload_finished = 0;
    // The tests name registers such as r(60) directly, so those numbers must exist before tables
    // are sized by register number.
    ensure_reg_number(90);
  }
  void TearDown() override
  {
    if (analysed) {
      deps_context_free(&deps);
      pending_reg_sets_free();
      alias_tables_release();
      dependence_caches_free();
      free(sched_insn_info);
      // The table is global, so the pointer is cleared to keep a later test from reaching freed
      // memory.
      sched_insn_info = nullptr;
    }
    reload_finished = saved_reload_finished;
    InsnChainTest::TearDown();
  }
  static void ensure_reg_number(int regno)
  {
    // The limit is one past the highest number, so the loop ends once it exceeds REGNO: for 90, at
    // 91 or more.
    while (reg_number_limit() <= regno)
      gen_reg_rtx(DImode);
  }
  /* Analyses the whole chain as one block; with CACHED, through the
     dependence cache a big block gets. */
  void analyse(bool cached = false)
  {
    basic_block bb = whole_chain_block();
    scheduled_uid_limit = insn_uid_limit() + 1;
    // Indexed by uid rather than by position in the chain; zeroing gives each insn empty flags,
    // counts and forward lists.
    sched_insn_info = (sched_insn_record *) calloc(scheduled_uid_limit, sizeof(sched_insn_record));
    // Numbering starts at 1, which leaves 0 for entries the walk does not reach.
    int luid = 1;
    for (rtx x = bb->first_insn; x; x = insn_next(x))
      sched_info(x).logical_uid = luid++;
    // The cache must exist before the analysis adds its first link, or that link would be missing
    // from it.
    if (cached)
      dependence_caches_create(1000);
    alias_tables_setup();
    pending_reg_sets_create();
    deps_context_init(&deps);
    analyze_block_dependences(&deps, bb->first_insn, bb->last_insn);
    analysed = true;
  }
  /* a: r60 = 1, b: r61 = r60, c: r62 = r60 + r61; analysed. */
  void analyse_chain_of_three(rtx *a, rtx *b, rtx *c)
  {
    *a = emit_insn_at_end(set(r(60), cint(1)));
    *b = emit_insn_at_end(set(r(61), r(60)));
    *c = emit_insn_at_end(set(r(62), plus(r(60), r(61))));
    analyse();
  }
  /* The kind of CONSUMER's link to PRODUCER, or -1 when there is none. */
  static int kind(rtx consumer, rtx producer)
  {
    // The list hangs on the consumer, so argument order matters: kind(b, a) asks whether b must
    // wait for a.
    rtx link = insn_list_find(producer, insn_log_links(consumer));
    return link ? (int) note_kind_of_list(link) : -1;
  }
  // Catches duplicate links, which kind would hide because it looks at a single one.
  static int link_count(rtx insn)
  {
    int n = 0;
    for (rtx l = insn_log_links(insn); l; l = list_next(l))
      n++;
    return n;
  }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx global_mem(const char *name, bool is_volatile = false)
  {
    // Each call builds a new MEM, so two references to "a" have to be matched by their address,
    // not by being the same rtx.
    rtx m = make_mem_rtx(DImode, make_rtx_s(SYMBOL_REF, DImode, name));
    m->volatil = is_volatile;
    return m;
  }
  deps_context deps;
  bool analysed = false;
  int saved_reload_finished;
};

TEST_F(SchedDepsTest, ASetThenItsUseIsOneTrueDependence)
{
  rtx a = emit_insn_at_end(set(r(60), cint(1)));
  // b both reads and sets r60, so it has a true and an output dependence on a; they must merge
  // into one link of the stronger kind.
  rtx b = emit_insn_at_end(set(r(60), plus(r(60), cint(1))));
  analyse();
  EXPECT_EQ(kind(b, a), dep_true);
  EXPECT_EQ(link_count(b), 1);
}

TEST_F(SchedDepsTest, RegisterAntiAndOutputDependences)
{
  rtx use = emit_insn_at_end(set(r(61), r(60)));
  rtx redefine = emit_insn_at_end(set(r(60), cint(2)));
  rtx again = emit_insn_at_end(set(r(60), cint(3)));
  rtx other = emit_insn_at_end(set(r(62), cint(4)));
  analyse();
  // The read of r60 must come before its new value, and the two sets must keep their order. The
  // last insn shares no register with them and stays free.
  EXPECT_EQ(kind(redefine, use), dep_anti);
  EXPECT_EQ(kind(again, redefine), dep_output);
  EXPECT_EQ(link_count(other), 0);
}

TEST_F(SchedDepsTest, MemoryThroughTheAliasTests)
{
  rtx store_a = emit_insn_at_end(set(global_mem("a"), r(60)));
  rtx store_b = emit_insn_at_end(set(global_mem("b"), r(61)));
  rtx load_a = emit_insn_at_end(set(r(62), global_mem("a")));
  rtx load_a2 = emit_insn_at_end(set(r(63), global_mem("a")));
  rtx store_a2 = emit_insn_at_end(set(global_mem("a"), r(64)));
  analyse();
  EXPECT_EQ(kind(store_b, store_a), -1); /* distinct symbols cannot overlap */
  EXPECT_EQ(kind(load_a, store_a), dep_true);
  EXPECT_EQ(kind(load_a, store_b), -1);
  EXPECT_EQ(kind(load_a2, load_a), -1); /* two plain loads commute */
  EXPECT_EQ(kind(store_a2, load_a), dep_anti);
  EXPECT_EQ(kind(store_a2, store_a), dep_output);
}

/* A const local's initialiser stores without the unchanging mark; its
   marked reads still follow them. */
TEST_F(SchedDepsTest, AnUnchangingReadFollowsTheStoresBeforeIt)
{
  // Two bytes are written and eight read at the same address, so the accesses overlap although
  // their modes differ.
  rtx store = emit_insn_at_end(set(make_mem_rtx(HImode, stack_pointer_rtx()), r(60, HImode)));
  rtx read = make_mem_rtx(DImode, stack_pointer_rtx());
  read->unchanging = 1;
  rtx load = emit_insn_at_end(set(r(61), read));
  rtx overwrite = emit_insn_at_end(set(make_mem_rtx(HImode, stack_pointer_rtx()), r(62, HImode)));
  analyse();
  EXPECT_EQ(kind(load, store), dep_true);
  EXPECT_EQ(kind(overwrite, load), dep_anti);
}

TEST_F(SchedDepsTest, VolatileLoadsKeepTheirOrder)
{
  rtx first = emit_insn_at_end(set(r(60), global_mem("v", true)));
  rtx second = emit_insn_at_end(set(r(61), global_mem("v", true)));
  analyse();
  // No value passes between the loads, and plain ones would have no link; the volatile mark alone
  // creates this one.
  EXPECT_EQ(kind(second, first), dep_anti);
}

TEST_F(SchedDepsTest, NothingCrossesAVolatileAsm)
{
  rtx before = emit_insn_at_end(set(r(60), cint(1)));
  rtx unrelated_load = emit_insn_at_end(set(r(63), global_mem("a")));
  // The asm has no operands, so the links on either side of it cannot come from a shared register
  // or address.
  rtx barrier = emit_insn_at_end(make_rtx_s(ASM_INPUT, VOIDmode, "nop"));
  rtx after = emit_insn_at_end(set(r(61), cint(2)));
  rtx load = emit_insn_at_end(set(r(62), global_mem("b")));
  analyse();
  // These checks ask for a link of any kind, since ordering is all that matters here.
  EXPECT_NE(kind(barrier, before), -1);
  EXPECT_NE(kind(barrier, unrelated_load), -1);
  EXPECT_NE(kind(after, barrier), -1);
  EXPECT_NE(kind(load, barrier), -1);
}

TEST_F(SchedDepsTest, MemoryDoesNotCrossACall)
{
  rtx store = emit_insn_at_end(set(global_mem("a"), r(60)));
  rtx c = call();
  rtx load = emit_insn_at_end(set(r(61), global_mem("b")));
  analyse();
  EXPECT_NE(kind(c, store), -1);
  // The load and the store name different symbols, so what holds the load back is the call.
  EXPECT_NE(kind(load, c), -1);
  EXPECT_TRUE(sched_info(c).flags & sched_cannot_move);
}

TEST_F(SchedDepsTest, AddingTheSamePairTwiceKeepsTheStrongerKind)
{
  rtx a = emit_insn_at_end(set(r(60), cint(1)));
  rtx b = emit_insn_at_end(set(r(61), cint(2)));
  // The two insns share no register, so the analysis links nothing and the links below are all
  // made by hand.
  analyse();
  add_dependence(b, a, dep_anti);
  add_dependence(b, a, dep_true);
  // The weaker kind arrives last and must not replace the true link.
  add_dependence(b, a, dep_output);
  EXPECT_EQ(kind(b, a), dep_true);
  EXPECT_EQ(link_count(b), 1);
  // An insn cannot wait for itself, so this adds nothing.
  add_dependence(b, b, dep_true);
  EXPECT_EQ(link_count(b), 1);
}

TEST_F(SchedDepsTest, TheDependenceCacheKeepsEachPairsKindApart)
{
  rtx a = emit_insn_at_end(set(r(60), cint(1)));
  rtx b = emit_insn_at_end(set(r(61), cint(2)));
  rtx c = emit_insn_at_end(set(r(62), cint(3)));
  analyse(true);
  add_dependence(b, a, dep_output);
  add_dependence(b, a, dep_anti);
  add_dependence(b, a, dep_output);
  // Anti replaces output, and the output added after it changes nothing: true outranks anti, and
  // anti outranks output.
  EXPECT_EQ(kind(b, a), dep_anti);
  add_dependence(c, a, dep_output);
  add_dependence(c, b, dep_true);
  // Raising b's link to true after c's links exist shows that pairs sharing a producer or an insn
  // do not disturb each other.
  add_dependence(b, a, dep_true);
  add_dependence(b, a, dep_anti);
  EXPECT_EQ(kind(b, a), dep_true);
  EXPECT_EQ(link_count(b), 1);
  EXPECT_EQ(kind(c, a), dep_output);
  EXPECT_EQ(kind(c, b), dep_true);
  EXPECT_EQ(link_count(c), 2);
  /* A removed link is forgotten: a weaker kind makes a new one. */
  remove_dependence(b, a);
  EXPECT_EQ(link_count(b), 0);
  // Had the cache still held the old true link, this weaker one would be taken as already covered
  // and the count would stay 0.
  add_dependence(b, a, dep_output);
  EXPECT_EQ(kind(b, a), dep_output);
  EXPECT_EQ(link_count(b), 1);
}

TEST_F(SchedDepsTest, ForwardListsCountEachConsumerOnce)
{
  rtx a, b, c;
  analyse_chain_of_three(&a, &b, &c);
  build_forward_dependences(a, c);
  // c waits for a and b, b waits for a, and a waits for nothing; the forward lists hold the same
  // links seen from the producer.
  EXPECT_EQ(sched_info(c).dep_count, 2);
  EXPECT_EQ(sched_info(b).dep_count, 1);
  EXPECT_EQ(sched_info(a).dep_count, 0);
  EXPECT_NE(insn_list_find(c, sched_info(a).forward_deps), nullptr);
  EXPECT_NE(insn_list_find(b, sched_info(a).forward_deps), nullptr);
}

TEST_F(SchedDepsTest, ForwardListsSkipProducersInsideAGroup)
{
  rtx a, b, c;
  analyse_chain_of_three(&a, &b, &c);
  // Must come before the forward lists are built, because the mark decides which links are carried
  // over.
  set_sched_group(b, true);
  build_forward_dependences(a, c);
  /* b stands for the group of a and b: nothing waits on a alone. */
  EXPECT_EQ(sched_info(a).forward_deps, nullptr);
  EXPECT_EQ(sched_info(b).dep_count, 0);
  // c has links to both a and b, but the one to a is skipped, so it counts one producer instead of
  // two.
  EXPECT_EQ(sched_info(c).dep_count, 1);
  EXPECT_NE(insn_list_find(c, sched_info(b).forward_deps), nullptr);
}

} // namespace
