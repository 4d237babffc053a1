/* A hand-built control-flow graph for the tests of dominators and loops:
   blocks 0 .. n-1 and edges given as (source, destination) pairs, -1 the
   entry block and -2 the exit block, made in that order by the graph's
   own edge maker. */
#ifndef ZORB_TESTS_PASSES_CFG_FIXTURE_H
#define ZORB_TESTS_PASSES_CFG_FIXTURE_H

#include "passes/passes.h"

#include <utility>
#include <vector>

struct test_cfg {
  std::vector<basic_block_record> blocks;
  growable_array *saved_info = basic_block_info;
  int saved_count = n_basic_blocks;
  edge saved_entry_succs = entry_block->successors;
  edge saved_exit_preds = exit_block->predecessors;

  basic_block block(int i)
  {
    return i == -1 ? entry_block : i == -2 ? exit_block : &blocks[(size_t) i];
  }

  test_cfg(int n, std::vector<std::pair<int, int>> arcs) : blocks((size_t) n)
  {
    basic_block_info = growable_array_create((uint64_t) n + 1, sizeof(basic_block),
                                             "basic_block_info");
    n_basic_blocks = n;
    entry_block->successors = entry_block->predecessors = nullptr;
    exit_block->successors = exit_block->predecessors = nullptr;
    for (int i = 0; i < n; i++) {
      blocks[(size_t) i].index = i;
      set_basic_block_at(i, &blocks[(size_t) i]);
    }
    reset_cfg_storage();
    for (const std::pair<int, int> &arc : arcs)
      add_cfg_edge(block(arc.first), block(arc.second), 0);
  }

  ~test_cfg()
  {
    free(basic_block_info);
    basic_block_info = saved_info;
    n_basic_blocks = saved_count;
    entry_block->successors = saved_entry_succs;
    exit_block->predecessors = saved_exit_preds;
    entry_block->predecessors = exit_block->successors = nullptr;
  }
};

#endif
