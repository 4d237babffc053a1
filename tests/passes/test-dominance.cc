/* Tests of immediate dominators and dominator sets, forward and reverse,
   on small hand-built graphs. */
#include "passes/passes.h"
#include "tests/passes/cfg-fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/* Immediate dominators of every block (-1 where left unchanged). */
std::vector<int> idoms_of(int direction)
{
  std::vector<int32_t> idoms((size_t) n_basic_blocks, -1);
  build_dominator_info(idoms.data(), nullptr, direction);
  return std::vector<int>(idoms.begin(), idoms.end());
}

/* Each block's set as a string of member indexes, "0 1 " ... */
std::vector<std::string> sets_of(int direction)
{
  uint32_t n = (uint32_t) n_basic_blocks;
  bitvec **sets = bitvec_create_vector(n, n);
  build_dominator_info(nullptr, sets, direction);
  std::vector<std::string> out;
  for (uint32_t i = 0; i < n; i++) {
    std::string s;
    for (uint32_t b = 0; b < n; b++)
      if (bitvec_bit_p(sets[i], b))
        s += std::to_string(b) + " ";
    out.push_back(s);
  }
  free(sets);
  return out;
}

struct dominance_case {
  const char *name;
  int blocks;
  std::vector<std::pair<int, int>> arcs;
  std::vector<int> idoms, post_idoms;
  std::vector<std::string> sets, post_sets;
};

TEST(Dominance, SmallGraphs)
{
  const dominance_case cases[] = {
    {"line", 3, {{-1, 0}, {0, 1}, {1, 2}, {2, -2}},
     {-1, 0, 1}, {1, 2, -1},
     {"0 ", "0 1 ", "0 1 2 "}, {"0 1 2 ", "1 2 ", "2 "}},
    {"diamond", 4, {{-1, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, -2}},
     {-1, 0, 0, 0}, {3, 3, 3, -1},
     {"0 ", "0 1 ", "0 2 ", "0 3 "}, {"0 3 ", "1 3 ", "2 3 ", "3 "}},
    /* A loop 1 -> 2 -> 1 with its exit from 1. */
    {"loop", 4, {{-1, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 3}, {3, -2}},
     {-1, 0, 1, 1}, {1, 3, 1, -1},
     {"0 ", "0 1 ", "0 1 2 ", "0 1 3 "}, {"0 1 3 ", "1 3 ", "1 2 3 ", "3 "}},
    /* Block 4 spins for ever: it post-dominates nothing and every block
       post-dominates it. */
    {"endless", 5, {{-1, 0}, {0, 1}, {0, 4}, {4, 4}, {1, 2}, {2, 3}, {3, -2}},
     {-1, 0, 1, 2, 0}, {1, 2, 3, -1, -1},
     {"0 ", "0 1 ", "0 1 2 ", "0 1 2 3 ", "0 4 "},
     {"0 1 2 3 ", "1 2 3 ", "2 3 ", "3 ", "0 1 2 3 4 "}},
  };
  for (const dominance_case &c : cases) {
    test_cfg g(c.blocks, c.arcs);
    EXPECT_EQ(idoms_of(dominance_forward), c.idoms) << c.name;
    EXPECT_EQ(idoms_of(dominance_reverse), c.post_idoms) << c.name;
    EXPECT_EQ(sets_of(dominance_forward), c.sets) << c.name;
    EXPECT_EQ(sets_of(dominance_reverse), c.post_sets) << c.name;
  }
}

/* An irreducible region entered at 1 and at 2 from 0: neither dominates
   the other. */
TEST(Dominance, IrreducibleRegion)
{
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}, {3, -2}});
  EXPECT_EQ(idoms_of(dominance_forward), (std::vector<int>{-1, 0, 0, 0}));
}

TEST(Dominance, NoOutputsComputesNothing)
{
  /* Block 1 is unreachable: a computation would stop the compiler. */
  test_cfg g(2, {{-1, 0}, {0, -2}});
  build_dominator_info(nullptr, nullptr, dominance_forward);
  SUCCEED();
}

TEST(Dominance, UnreachableBlockIsAnInternalError)
{
  test_cfg g(2, {{-1, 0}, {0, -2}, {1, -2}});
  std::vector<int32_t> idoms(2, -1);
  EXPECT_EXIT(build_dominator_info(idoms.data(), nullptr, dominance_forward),
              testing::ExitedWithCode(1), "calc_dfs_tree");
}

/* A long chain: the numbering walk does not recurse. */
TEST(Dominance, LongChain)
{
  const int n = 100000;
  std::vector<std::pair<int, int>> arcs{{-1, 0}, {n - 1, -2}};
  for (int i = 0; i + 1 < n; i++)
    arcs.push_back({i, i + 1});
  test_cfg g(n, arcs);
  std::vector<int> idoms = idoms_of(dominance_forward);
  EXPECT_EQ(idoms[n - 1], n - 2);
  std::vector<int> post = idoms_of(dominance_reverse);
  EXPECT_EQ(post[0], 1);
}

}  // namespace
