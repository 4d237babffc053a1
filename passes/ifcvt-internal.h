/* passes/ifcvt-internal.h: what the if-conversion files share: the pass
   state, the block shapes' merge and the conversions of a shape. */
#ifndef ZORB_IFCVT_INTERNAL_H
#define ZORB_IFCVT_INTERNAL_H

#include "passes/passes-internal.h"

/* The pass state, reset by every call of run_if_conversion. */
extern int if_blocks_searched;
extern int if_blocks_converted;
extern int blocks_deleted;
extern int life_data_valid;
/* Row b, bit d: block d post-dominates block b (entry indices); null
   unless life_data_valid. */
extern bitvec **postdom_matrix;

/* A block's aux word: its entry index times two, bit 0 the mark that
   its life information is recomputed at the end. */
void mark_block_for_life_update(basic_block bb);
int block_entry_index(basic_block bb);

int block_active_insn_count(basic_block bb);
void merge_if_block(basic_block test, basic_block then_bb, basic_block else_bb, basic_block join);

/* passes/ifcvt-rewrite.cc */
int convert_if_block(basic_block test, basic_block then_bb, basic_block else_bb, basic_block join);
int convert_trap_if(basic_block test, edge then_edge, edge else_edge, basic_block trap,
                    rtx trap_insn, basic_block other);
int hoist_block_above_branch(basic_block test, basic_block moved, basic_block other,
                             basic_block dest, int reverse);
/* The condition under which JUMP is taken and the first insn it depends
   on, or null. */
rtx ifcvt_jump_condition(rtx jump, rtx *start);

#endif
