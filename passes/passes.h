/* passes/passes.h: interface of the RTL passes: control flow and liveness,
   register allocation, reload and the optimisation passes.  Sections
   follow the source files. */
#ifndef ZORB_PASSES_H
#define ZORB_PASSES_H

#include "support/support.h"
#include "rtl/rtl.h"

/* passes/cfg.cc: basic blocks and edges */
/* STAND-IN: until the control-flow subsystem is built, only the fields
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

/* passes/jump.cc: jump queries and edits */
int unconditional_jump_p(rtx insn);
int conditional_jump_p(rtx insn);
void mark_jump_label(rtx pattern, rtx insn, int cross_jump);
void delete_insn_and_dependents(rtx insn);
rtx_code swap_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
rtx_code opposite_comparison_code(rtx_code code);

/* passes/alias.cc: alias analysis */
int64_t alias_set_of_tree(tree t);
int component_ref_addressable_p(tree t);

/* passes/regalloc.cc: register allocation's map from pseudo to hard
   register (-1: none); null until allocation has run. */
extern int *reg_renumber;

/* passes/reload.cc: reload */
int strict_address_valid_p(machine_mode mode, rtx address);
extern int frame_pointer_required;

/* passes/combine.cc: the low part of a constant or a MEM, emitting nothing */
rtx lowpart_if_representable(machine_mode mode, rtx x);

/* passes/cfg-bitvec.cc: combinations of ARRAY[n] over the successor or
   predecessor blocks n of block BLOCK, leaving out the exit (entry) block. */
void bitvec_intersect_succs(bitvec *to, bitvec **array, int block);
void bitvec_intersect_preds(bitvec *to, bitvec **array, int block);
void bitvec_union_succs(bitvec *to, bitvec **array, int block);
void bitvec_union_preds(bitvec *to, bitvec **array, int block);

#endif
