/* Tests of the lazy code motion solver on small hand-built graphs: the
   diamond whose join is redundant, a loop-invariant computation moved to
   the loop's entry edge, the boundary rules of availability and
   anticipatability, the reverse (store) placement, and clean aux
   pointers. */
#include "passes/passes.h"
#include "tests/passes/cfg-fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

/* Per-block property rows of one expression: "1" where the bit is set. */
struct Lcm : testing::Test {
  bitvec **transp = nullptr, **avloc = nullptr, **antloc = nullptr, **kill = nullptr;
  bitvec **insert = nullptr, **del = nullptr;
  edge_list *list = nullptr;
  int n = 0;

  void SetUp() override { reset_cfg_storage(); }
  void TearDown() override
  {
    free(transp);
    free(avloc);
    free(antloc);
    free(kill);
    free(insert);
    free(del);
    if (list)
      discard_edge_list(list);
  }
  static bitvec **rows(const char *bits)
  {
    uint32_t count = (uint32_t) strlen(bits);
    bitvec **v = bitvec_create_vector(count, 1);
    for (uint32_t i = 0; i < count; i++) {
      bitvec_fill_zero(v[i]);
      if (bits[i] == '1')
        bitvec_set_bit(v[i], 0);
    }
    return v;
  }
  /* TRANSP, AVLOC and ANTLOC by block; KILL is the complement of TRANSP. */
  void inputs(const char *t, const char *av, const char *ant)
  {
    n = (int) strlen(t);
    transp = rows(t);
    avloc = rows(av);
    antloc = rows(ant);
    kill = bitvec_create_vector((uint32_t) n, 1);
    for (int i = 0; i < n; i++) {
      bitvec_fill_zero(kill[i]);
      if (!bitvec_bit_p(transp[i], 0))
        bitvec_set_bit(kill[i], 0);
    }
  }
  std::string deleted() const
  {
    std::string s;
    for (int i = 0; i < n; i++)
      s += bitvec_bit_p(del[i], 0) ? '1' : '0';
    return s;
  }
  /* The edges with an insertion, as "src>dst " (-1 entry, -2 exit). */
  std::string inserted() const
  {
    std::string s;
    for (int x = 0; x < list->num_edges; x++)
      if (bitvec_bit_p(insert[x], 0))
        s += std::to_string(list->edges[x]->source_block->index) + ">"
             + std::to_string(list->edges[x]->dest_block->index) + " ";
    return s;
  }
  static bool aux_clean(test_cfg &g)
  {
    for (basic_block_record &b : g.blocks)
      if (b.aux)
        return false;
    for (basic_block_record &b : g.blocks)
      for (edge e = b.successors; e; e = e->next_succ)
        if (e->aux)
          return false;
    for (edge e = entry_block->successors; e; e = e->next_succ)
      if (e->aux)
        return false;
    return !entry_block->aux && !exit_block->aux;
  }
};

/* 0 -> 1, 0 -> 2, 1 -> 3, 2 -> 3: both arms and the join compute the
   expression; the join's computation is redundant. */
TEST_F(Lcm, DiamondJoinIsDeleted)
{
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, -2}});
  inputs("1111", "0111", "0111");
  list = edge_lazy_code_motion(nullptr, 1, transp, avloc, antloc, kill, &insert, &del);
  EXPECT_EQ(deleted(), "0001");
  EXPECT_EQ(inserted(), "");
  EXPECT_TRUE(aux_clean(g));
}

/* 0 -> 1, 1 -> 1, 1 -> 2: the loop block computes an invariant
   expression at its start; it moves onto the loop's entry edge. */
TEST_F(Lcm, LoopInvariantMovesToTheEntryEdge)
{
  test_cfg g(3, {{-1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, -2}});
  inputs("111", "010", "010");
  list = edge_lazy_code_motion(nullptr, 1, transp, avloc, antloc, kill, &insert, &del);
  EXPECT_EQ(deleted(), "010");
  EXPECT_EQ(inserted(), "0>1 ");
  EXPECT_TRUE(aux_clean(g));
}

TEST_F(Lcm, NothingComputedNothingMoves)
{
  test_cfg g(3, {{-1, 0}, {0, 1}, {0, 2}, {1, 2}, {2, -2}});
  inputs("101", "000", "000");
  list = edge_lazy_code_motion(nullptr, 1, transp, avloc, antloc, kill, &insert, &del);
  EXPECT_EQ(deleted(), "000");
  EXPECT_EQ(inserted(), "");
}

/* Block 1 follows the entry and block 0: AVIN(1) is empty although its
   other predecessor makes the expression available. */
TEST_F(Lcm, EntrySuccessorHasNothingAvailable)
{
  test_cfg g(2, {{-1, 0}, {-1, 1}, {0, 1}, {1, -2}});
  bitvec **av = rows("10"), **k = rows("00");
  bitvec **avout = bitvec_create_vector(2, 1), **avin = bitvec_create_vector(2, 1);
  solve_availability(av, k, avout, avin);
  EXPECT_FALSE(bitvec_bit_p(avin[1], 0));
  EXPECT_TRUE(bitvec_bit_p(avout[0], 0));
  EXPECT_FALSE(bitvec_bit_p(avout[1], 0));
  EXPECT_TRUE(aux_clean(g));
  for (bitvec **v : {av, k, avout, avin})
    free(v);
}

/* Block 0 leaves to the exit and to block 1, which computes the
   expression: ANTOUT(0) is empty all the same. */
TEST_F(Lcm, ExitPredecessorAnticipatesNothing)
{
  test_cfg g(2, {{-1, 0}, {0, 1}, {0, -2}, {1, -2}});
  bitvec **ant = rows("01"), **t = rows("11");
  bitvec **antin = bitvec_create_vector(2, 1), **antout = bitvec_create_vector(2, 1);
  solve_anticipatability(ant, t, antin, antout);
  EXPECT_FALSE(bitvec_bit_p(antout[0], 0));
  EXPECT_FALSE(bitvec_bit_p(antin[0], 0));
  EXPECT_TRUE(bitvec_bit_p(antin[1], 0));
  EXPECT_TRUE(aux_clean(g));
  for (bitvec **v : {ant, t, antin, antout})
    free(v);
}

/* Reverse placement, the mirror of the diamond: the top block and both
   arms store, the join does not and nothing reads the location between:
   the top block's store is overwritten on every path and goes. */
TEST_F(Lcm, ReverseDiamondDeletesTheOverwrittenStore)
{
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, -2}});
  inputs("1111", "1110", "1110");
  list = edge_lazy_code_motion_reverse(nullptr, 1, transp, avloc, antloc, kill, &insert,
                                       &del);
  EXPECT_EQ(deleted(), "1000");
  EXPECT_EQ(inserted(), "");
  EXPECT_TRUE(aux_clean(g));
}

}  // namespace
