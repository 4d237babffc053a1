/* passes/passes.h: interface of the RTL passes: control flow and liveness,
   register allocation, reload and the optimisation passes.  Sections
   follow the source files. */
#ifndef ZORB_PASSES_H
#define ZORB_PASSES_H

#include "support/support.h"

/* passes/cfg.cc: basic blocks and edges */
/* PLACEHOLDER until the control-flow subsystem is built: only the fields
   the bit-vector combinations over predecessors and successors read, and
   the block table and entry/exit records they compare with.  The
   control-flow code will own and extend these records. */
struct edge_record;
struct basic_block_record;
typedef edge_record *edge;
typedef basic_block_record *basic_block;

struct basic_block_record {
  edge predecessors;            /* first edge whose destination is this block */
  edge successors;              /* first edge whose source is this block */
  int index;                    /* block number; -1 entry, -2 exit */
};

struct edge_record {
  edge next_predecessor;        /* next edge into the same destination */
  edge next_successor;          /* next edge out of the same source */
  basic_block source;
  basic_block destination;
};

/* The blocks indexed by number: element i is the basic_block of block i. */
inline growable_array *basic_block_info;

/* The entry and exit blocks, outside basic_block_info; an edge comes from
   the entry or goes to the exit when it names these records. */
inline basic_block_record entry_block_record = {nullptr, nullptr, -1};
inline basic_block_record exit_block_record = {nullptr, nullptr, -2};

inline basic_block basic_block_at(int index)
{
  return *(basic_block *) growable_array_at(basic_block_info, index);
}

#endif
