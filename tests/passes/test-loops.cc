/* Tests of natural-loop discovery on hand-built graphs: loops from back
   edges, shared headers, the loop tree, pre-headers, exits and dumps. */
#include "passes/passes.h"
#include "tests/passes/cfg-fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string dump_of(const loops &record, int verbose)
{
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  write_loops_dump(&record, stream, nullptr, verbose);
  fclose(stream);
  std::string out(text, size);
  free(text);
  return out;
}

// Lists the set bits in rising order with a space after each one, the last included, so expected
// strings end in a space and an empty set gives "".
std::string members(const bitvec *set)
{
  std::string s;
  for (uint32_t i = 0; i < set->n_bits; i++)
    if (bitvec_bit_p(set, i))
      s += std::to_string(i) + " ";
  return s;
}

std::vector<int> depths(test_cfg &g)
{
  std::vector<int> d;
  for (basic_block_record &b : g.blocks)
    d.push_back(b.loop_depth);
  return d;
}

TEST(Loops, NoBackEdges)
{
  // Arcs are (from, to) pairs, with -1 for the entry block as a source and -2 for the exit block
  // as a target. flow_loops_find takes no graph argument; it works on the graph that g has set up.
  // This one is a diamond, so no arc leads back.
  test_cfg g(4, {{-1, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, -2}});
  loops record;
  EXPECT_EQ(flow_loops_find(&record, loop_scan_tree), 0);
  EXPECT_EQ(record.loop_array, nullptr);
  EXPECT_EQ(record.dominators, nullptr);
  EXPECT_EQ(record.dfs_order, nullptr);
  EXPECT_EQ(record.level_count, 0);
  EXPECT_EQ(depths(g), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(dump_of(record, 1), "");
  flow_loops_free(&record);
}

TEST(Loops, NestedLoops)
{
  test_cfg g(6, {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {1, 5}, {5, -2}});
  loops record;
  ASSERT_EQ(flow_loops_find(&record, loop_scan_tree), 2);
  loop &outer = record.loop_array[0], &inner = record.loop_array[1];
  EXPECT_EQ(outer.header->index, 1);
  EXPECT_EQ(outer.latch->index, 4);
  EXPECT_EQ(inner.header->index, 2);
  EXPECT_EQ(members(outer.nodes), "1 2 3 4 ");
  EXPECT_EQ(members(inner.nodes), "2 3 ");
  EXPECT_EQ(inner.outer, &outer);
  EXPECT_EQ(outer.first_inner, &inner);
  EXPECT_EQ(record.root_loop, &outer);
  EXPECT_EQ(outer.depth, 1);
  EXPECT_EQ(inner.depth, 2);
  EXPECT_EQ(outer.level, 2);
  // Level counts outward from the innermost loop, while depth counts inward from the outermost, so
  // the two numbers run in opposite directions.
  EXPECT_EQ(inner.level, 1);
  EXPECT_EQ(record.level_count, 2);
  EXPECT_FALSE(outer.shared || inner.shared);
  EXPECT_EQ(depths(g), (std::vector<int>{0, 1, 2, 2, 1, 0}));
  std::string dump = dump_of(record, 1);
  // Successors are listed latest arc first: 1->5 was given after 1->2. The depth-first walk
  // therefore visits 5 before 2. Block 5 also finishes first, then 4, 3, 2, 1 and 0, and the RC
  // order is that sequence reversed.
  EXPECT_NE(dump.find(";; 1 succs { 5 2 } dom { 0 1 }\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find(";; DFS order: 0 1 5 2 3 4 \n;; RC order: 0 1 2 3 4 5 \n"),
            std::string::npos) << dump;
  flow_loops_free(&record);
  EXPECT_EQ(record.loop_array, nullptr);
}

/* A while loop whose body continues back to the header. */
TEST(Loops, SharedHeaderDump)
{
  // Both 2->1 and 3->1 lead back to block 1. Walking back from latch 3 gives the nodes 1, 2 and 3,
  // and from latch 2 the nodes 1 and 2. The smaller set lies within the larger, so the loops nest,
  // and blocks 1 and 2 get depth 2 while block 3 gets depth 1.
  test_cfg g(5, {{-1, 0}, {0, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}, {1, 4}, {4, -2}});
  loops record;
  ASSERT_EQ(flow_loops_find(&record, loop_scan_tree), 2);
  EXPECT_EQ(dump_of(record, 0),
            ";; 2 loops found, 2 levels\n"
            ";;\n;; Loop 0: shared\n"
            ";;  header 1, latch 3, pre-header -1, first 1, last 3\n"
            ";;  depth 1, level 2, outer -1\n"
            ";;  3 nodes { 1 2 3 }\n"
            ";;\n;; Loop 1: shared\n"
            ";;  header 1, latch 2, pre-header -1, first 1, last 2\n"
            ";;  depth 2, level 1, outer 0\n"
            ";;  2 nodes { 1 2 }\n"
            ";; loop header 1 shared by loops 1, 0 nested\n");
  EXPECT_EQ(depths(g), (std::vector<int>{0, 2, 2, 1, 0}));
  flow_loops_free(&record);
}

TEST(Loops, PreHeaderEntriesAndExits)
{
  test_cfg g(4, {{-1, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 3}, {3, -2}});
  loops record;
  ASSERT_EQ(flow_loops_find(&record, 31), 1);
  loop &l = record.loop_array[0];
  ASSERT_NE(l.pre_header, nullptr);
  EXPECT_EQ(l.pre_header->index, 0);
  EXPECT_EQ(l.entry_edge_count, 1);
  ASSERT_EQ(l.pre_header_edge_count, 1);
  EXPECT_EQ(l.pre_header_edges[0]->source_block->index, 0);
  ASSERT_EQ(l.exit_edge_count, 1);
  EXPECT_EQ(l.exit_edges[0]->dest_block->index, 3);
  // The exit edge leaves from block 1. Block 2 is in the loop too, but the way out does not have
  // to pass through it, so it is not in the set.
  EXPECT_EQ(members(l.exit_doms), "1 ");
  std::string dump = dump_of(record, 0);
  EXPECT_NE(dump.find(";;  pre-header edges { 0->1 }\n;;  entry edges { 0->1 }\n"
                      ";;  2 nodes { 1 2 }\n;;  exit edges { 1->3 }\n;;  exit doms { 1 }\n"),
            std::string::npos) << dump;
  flow_loops_free(&record);
}

/* (blocks, arcs, pre-header index or -1) */
struct pre_header_case { int blocks; std::vector<std::pair<int, int>> arcs; int pre_header; };

TEST(Loops, PreHeaderCandidates)
{
  const pre_header_case cases[] = {
    /* One outside block and the entry block: that block. */
    {3, {{-1, 0}, {0, 1}, {-1, 1}, {1, 2}, {2, 1}, {1, -2}}, 0},
    /* Two outside blocks: none. */
    {4, {{-1, 0}, {0, 1}, {0, 3}, {3, 1}, {1, 2}, {2, 1}, {1, -2}}, -1},
  };
  for (const pre_header_case &c : cases) {
    test_cfg g(c.blocks, c.arcs);
    loops record;
    ASSERT_EQ(flow_loops_find(&record, loop_scan_tree | loop_scan_pre_header
                                           | loop_scan_entry_edges), 1);
    loop &l = record.loop_array[0];
    EXPECT_EQ(l.pre_header ? l.pre_header->index : -1, c.pre_header);
    // Both graphs enter the header by two edges, 0->1 and -1->1 or 0->1 and 3->1, and no
    // pre-header edges are recorded, even where a pre-header block is found. The single-entry
    // graph in the test above has one.
    EXPECT_EQ(l.pre_header_edge_count, 0);
    flow_loops_free(&record);
  }
}

TEST(Loops, SelfLoopAndEndlessLoop)
{
  test_cfg g(3, {{-1, 0}, {0, 0}, {0, 1}, {1, 2}, {2, 2}});
  loops record;
  ASSERT_EQ(flow_loops_find(&record, loop_scan_tree), 2);
  for (int i = 0; i < 2; i++) {
    loop &l = record.loop_array[i];
    EXPECT_EQ(l.block_count, 1);
    EXPECT_EQ(l.header, l.latch);
    // Null even for block 0, which has the arc 0->1 leaving its loop, because the call above asked
    // for the tree and not for exit edges.
    EXPECT_EQ(l.exit_edges, nullptr);
  }
  /* Exit dominators of the loop without exits: its nodes; the exit edges
     are looked for first. */
  loop &endless = record.loop_array[0].header->index == 2 ? record.loop_array[0]
                                                          : record.loop_array[1];
  EXPECT_EQ(flow_loop_scan(&record, &endless, loop_scan_exit_doms), 1);
  EXPECT_EQ(endless.exit_edge_count, 0);
  EXPECT_EQ(members(endless.exit_doms), "2 ");
  flow_loops_free(&record);
}

TEST(Loops, WithoutTreeFlagIsAnInternalError)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  loops record;
  // The statement runs in a child process, which must exit with status 1 and name flow_loops_find
  // on stderr. The parent's record is untouched, so there is nothing to free. The graph has no
  // loop at all, so the flags alone cause the error.
  EXPECT_EXIT(flow_loops_find(&record, loop_scan_exit_edges), testing::ExitedWithCode(1),
              "flow_loops_find");
}

}  // namespace
