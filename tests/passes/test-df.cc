/* Tests of the dataflow framework on hand-built graphs: the references an
   insn gives, reaching definitions, reaching uses and live registers over
   a loop and across an abnormal edge, the chains, the register
   statistics, and re-analysis after marks, deletions and new registers. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/passes/cfg-fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Dataflow : RtlTest {
  dataflow_record *df = nullptr;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    df = df_create();
  }
  void TearDown() override
  {
    df_destroy(df);
    RtlTest::TearDown();
  }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx use(rtx x) { return make_rtx_e(USE, VOIDmode, x); }
  static std::string members(bitmap *set)
  {
    std::string s;
    bitmap_iterator it;
    uint32_t r;
    if (set)
      for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &r);)
        s += std::to_string(r) + " ";
    return s;
  }
  static std::string n(rtx reg) { return std::to_string(reg_number(reg)) + " "; }
  /* The references of an insn as "d60 u61 m62 w63 " (def, use, address
     of a read, address of a write), with "!" after a read-write one. */
  std::string refs(rtx insn)
  {
    std::string defs, uses;
    const df_insn_info &info = df->insns[insn_uid(insn)];
    for (df_chain_link *l = info.defs; l; l = l->next)
      defs = "d" + std::to_string(df_ref_regno(l->ref))
             + (l->ref->flags & DF_REF_READ_WRITE ? "! " : " ") + defs;
    for (df_chain_link *l = info.uses; l; l = l->next)
      uses = std::string(1, "dumw"[l->ref->kind]) + std::to_string(df_ref_regno(l->ref))
             + (l->ref->flags & DF_REF_READ_WRITE ? "! " : " ") + uses;
    return defs + uses;
  }
  /* The insns of a chain's references, as their uids. */
  static std::string chain(const df_ref *ref)
  {
    std::string s;
    for (df_chain_link *l = ref->chain; l; l = l->next)
      s += std::to_string(insn_uid(l->ref->insn)) + " ";
    return s;
  }
  static std::string uid(rtx insn) { return std::to_string(insn_uid(insn)) + " "; }
  static void fallthru_everywhere(test_cfg &g)
  {
    for (edge e = entry_block->successors; e; e = e->next_succ)
      e->flags |= edge_fallthru;
    for (basic_block_record &b : g.blocks)
      for (edge e = b.successors; e; e = e->next_succ)
        e->flags |= edge_fallthru;
  }
};

/* One insn per row; each gives the references of the row's text. */
TEST_F(Dataflow, ReferencesOfOneInsn)
{
  rtx r60 = gen_reg_rtx(DImode), r61 = gen_reg_rtx(DImode), r62 = gen_reg_rtx(DImode);
  rtx t = gen_reg_rtx(TImode), si = gen_reg_rtx(SImode);
  rtx a = emit_insn_at_end(set(gen_rtx_SUBREG(SImode, r60, 0), r61));
  rtx b = emit_insn_at_end(set(gen_rtx_SUBREG(DImode, t, 0), r62));
  rtx c = emit_insn_at_end(
      set(make_rtx_e(STRICT_LOW_PART, VOIDmode, gen_rtx_SUBREG(QImode, si, 0)), r61));
  rtx d = emit_insn_at_end(set(make_mem_rtx(DImode, r61), r62));
  rtx e = emit_insn_at_end(set(r60, make_mem_rtx(DImode, make_rtx_e(POST_INC, DImode, r61))));
  rtx f = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, r60));
  rtx g2 = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, make_mem_rtx(DImode, r61)));
  rtx h = emit_insn_at_end(set(reg_rtx_for_regno(TImode, 0), reg_rtx_for_regno(DImode, 8)));
  test_cfg g(1, {{-1, 0}, {0, -2}});
  g.blocks[0].first_insn = a;
  g.blocks[0].last_insn = h;
  ASSERT_EQ(df_analyse(df, DF_WITH_HARD_REGS), 1);
  EXPECT_EQ(refs(a), "d" + n(r60) + "u" + n(r61));
  EXPECT_EQ(refs(b), "d" + std::to_string(reg_number(t)) + "! u" + n(r62) + "u"
                         + std::to_string(reg_number(t)) + "! ");
  EXPECT_EQ(refs(c), "d" + std::to_string(reg_number(si)) + "! u" + n(r61) + "u"
                         + std::to_string(reg_number(si)) + "! ");
  EXPECT_EQ(refs(d), "u" + n(r62) + "w" + n(r61));
  EXPECT_EQ(refs(e), "d" + n(r60) + "d" + std::to_string(reg_number(r61)) + "! m" + n(r61));
  EXPECT_EQ(refs(f), "d" + n(r60));
  EXPECT_EQ(refs(g2), "w" + n(r61));
  EXPECT_EQ(refs(h), "d0 d1 u8 ");
  /* Without hard registers the TImode store to ax:dx records nothing. */
  dataflow_record *plain = df_create();
  ASSERT_EQ(df_analyse(plain, DF_LIVE_REGS), 1);
  EXPECT_EQ(plain->insns[insn_uid(h)].defs, nullptr);
  EXPECT_EQ(plain->insns[insn_uid(h)].uses, nullptr);
  df_destroy(plain);
}

/* entry -> 0 -> 1 -> 2 -> exit with 1 -> 1: block 0 zeroes i, the loop
   adds i into s and steps i, block 2 reads s. */
struct LoopChain {
  rtx i, s, a, b, c, d;
};

static LoopChain emit_loop(test_cfg &g)
{
  LoopChain l;
  l.i = gen_reg_rtx(DImode);
  l.s = gen_reg_rtx(DImode);
  l.a = emit_insn_at_end(set(l.i, const0_rtx()));
  l.b = emit_insn_at_end(set(l.s, make_rtx_ee(PLUS, DImode, l.s, l.i)));
  l.c = emit_insn_at_end(set(l.i, make_rtx_ee(PLUS, DImode, l.i, const1_rtx())));
  l.d = emit_insn_at_end(make_rtx_e(USE, VOIDmode, l.s));
  g.blocks[0].first_insn = g.blocks[0].last_insn = l.a;
  g.blocks[1].first_insn = l.b;
  g.blocks[1].last_insn = l.c;
  g.blocks[2].first_insn = g.blocks[2].last_insn = l.d;
  return l;
}

TEST_F(Dataflow, ProblemsAndChainsOverALoop)
{
  test_cfg g(3, {{-1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, -2}});
  LoopChain l = emit_loop(g);
  ASSERT_EQ(df_analyse(df, DF_LIVE_REGS | DF_USE_DEF_CHAINS | DF_DEF_USE_CHAINS
                               | DF_REACHING_DEFS | DF_REACHING_USES),
            1);
  /* Live registers: s from the entry on, i around the loop. */
  EXPECT_EQ(members(df->blocks[1].lr_in), n(l.i) + n(l.s));
  EXPECT_EQ(members(df->blocks[1].lr_out), n(l.i) + n(l.s));
  EXPECT_EQ(members(df->blocks[0].lr_in), n(l.s));
  EXPECT_EQ(members(df->blocks[2].lr_out), "");
  /* Reaching definitions: at the loop's head both definitions of i. */
  const df_insn_info &ib = df->insns[insn_uid(l.b)];
  const df_ref *use_i = nullptr, *use_s = nullptr;
  for (df_chain_link *u = ib.uses; u; u = u->next)
    (df_ref_regno(u->ref) == reg_number(l.i) ? use_i : use_s) = u->ref;
  ASSERT_TRUE(use_i && use_s);
  std::string ud = chain(use_i);
  EXPECT_TRUE(ud == uid(l.a) + uid(l.c) || ud == uid(l.c) + uid(l.a)) << ud;
  /* s is read before any definition on the first trip: only b reaches. */
  EXPECT_EQ(chain(use_s), uid(l.b));
  /* The definition of i in block 0 reaches the two reads of i in the loop;
     the one in the loop reaches them too. */
  const df_ref *def_a = df->insns[insn_uid(l.a)].defs->ref;
  std::string du = chain(def_a);
  EXPECT_TRUE(du == uid(l.b) + uid(l.c) || du == uid(l.c) + uid(l.b)) << du;
  const df_ref *def_s = df->insns[insn_uid(l.b)].defs->ref;
  std::string du_s = chain(def_s);
  EXPECT_TRUE(du_s == uid(l.b) + uid(l.d) || du_s == uid(l.d) + uid(l.b)) << du_s;
  EXPECT_EQ(members(df->blocks[2].rd_in), std::to_string(def_s->id) + " "
                                              + std::to_string(df->insns[insn_uid(l.c)].defs->ref->id)
                                              + " ");
  /* Reaching uses: the read of s in block 2 is upward exposed at the
     loop's end. */
  EXPECT_TRUE(bitmap_member_p(df->blocks[1].ru_out, df->insns[insn_uid(l.d)].uses->ref->id));
}

/* The client's flags: live registers, statistics and both per-register
   lists; the reaching sets requested alone do not survive. */
TEST_F(Dataflow, StatisticsListsAndReanalysis)
{
  test_cfg g(3, {{-1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, -2}});
  LoopChain l = emit_loop(g);
  const int client = DF_WITH_HARD_REGS | DF_REG_USE_LISTS | DF_REG_DEF_LISTS | DF_REG_STATS;
  ASSERT_EQ(df_analyse(df, client), 1);
  EXPECT_EQ(df_analyse(df, client), 0);
  const df_reg_info &ri = df->regs[reg_number(l.i)];
  EXPECT_EQ(ri.def_count, 2);
  EXPECT_EQ(ri.use_count, 2);
  /* i is live on entry to b and c. */
  EXPECT_EQ(ri.lifetime, 2);
  EXPECT_EQ(df->regs[reg_number(l.s)].lifetime, 4);
  int defs = 0;
  for (df_chain_link *d = ri.defs; d; d = d->next)
    defs++;
  EXPECT_EQ(defs, 2);
  EXPECT_EQ(df->blocks[0].rd_in, nullptr);
  EXPECT_NE(df->blocks[0].lr_in, nullptr);
  /* Reaching definitions asked for: the sets were stale, so the flag
     goes and the same request analyses again. */
  ASSERT_EQ(df_analyse(df, DF_REACHING_DEFS), 1);
  EXPECT_EQ(df->flags & DF_REACHING_DEFS, 0u);
  EXPECT_EQ(df_analyse(df, DF_REACHING_DEFS), 1);
  /* A deleted insn leaves no reference behind. */
  ASSERT_EQ(df_analyse(df, client), 1);
  df_insn_delete(df, &g.blocks[1], l.c);
  g.blocks[1].last_insn = l.b;
  ASSERT_EQ(df_analyse(df, client), 1);
  EXPECT_EQ(df->regs[reg_number(l.i)].def_count, 1);
  for (df_chain_link *d = df->regs[reg_number(l.i)].defs; d; d = d->next)
    EXPECT_NE(d->ref->insn, l.c);
  /* A new register in a new insn beyond the insn table: the tables are
     sized again from the counts of the moment. */
  rtx fresh = gen_reg_rtx(DImode);
  rtx e = emit_insn_following(set(fresh, plus(l.s, const1_rtx())), l.d);
  g.blocks[2].last_insn = e;
  df_mark_insn_modified(df, &g.blocks[2], e);
  ASSERT_EQ(df_analyse(df, client), 1);
  EXPECT_EQ(df->regs[reg_number(fresh)].def_count, 1);
  EXPECT_EQ(df->regs[reg_number(l.s)].use_count, 3);
  EXPECT_EQ(members(df->blocks[2].lr_in), n(l.s));
}

/* Liveness crosses an abnormal edge like any other; a block the entry
   cannot reach is solved too. */
TEST_F(Dataflow, AbnormalEdgeAndUnreachableBlock)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(set(p, const1_rtx()));
  rtx b = emit_insn_at_end(set(q, const0_rtx()));
  rtx c = emit_insn_at_end(use(p));
  rtx d = emit_insn_at_end(use(q));
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {1, 2}, {2, -2}, {3, 2}});
  fallthru_everywhere(g);
  g.blocks[0].successors->next_succ->flags = edge_abnormal;
  g.blocks[0].first_insn = g.blocks[0].last_insn = a;
  g.blocks[1].first_insn = g.blocks[1].last_insn = b;
  g.blocks[2].first_insn = g.blocks[2].last_insn = c;
  g.blocks[3].first_insn = g.blocks[3].last_insn = d;
  ASSERT_EQ(df_analyse(df, DF_LIVE_REGS | DF_USE_DEF_CHAINS), 1);
  EXPECT_EQ(members(df->blocks[0].lr_out), n(p));
  EXPECT_EQ(members(df->blocks[1].lr_in), n(p));
  EXPECT_EQ(members(df->blocks[3].lr_in), n(p) + n(q));
  EXPECT_EQ(chain(df->insns[insn_uid(c)].uses->ref), uid(a));
  EXPECT_EQ(chain(df->insns[insn_uid(d)].uses->ref), "");
}

/* A fresh record analysed with no flags does nothing. */
TEST_F(Dataflow, NothingToDo)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  rtx a = emit_insn_at_end(set(gen_reg_rtx(DImode), const1_rtx()));
  g.blocks[0].first_insn = g.blocks[0].last_insn = a;
  EXPECT_EQ(df_analyse(df, 0), 0);
  EXPECT_EQ(df->insns, nullptr);
}

}  // namespace
