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

/* The mode word of tidy_control_flow_graph. */
enum cleanup_mode_bits {
  cleanup_thorough = 1,               /* merging that moves blocks; condjump inversion */
  cleanup_cross_jump = 2,
  cleanup_stack_deaths = 4,           /* cross-jumped insns agree on x87 deaths */
  cleanup_keep_tail_call_labels = 8,
  cleanup_keep_loop_headers = 16,     /* no edge forwarded past a loop header */
  cleanup_update_life = 32,
  cleanup_thread = 64                 /* jump threading */
};

/* The propagation flags of analyse_register_liveness. */
enum life_flag_bits {
  life_death_notes = 1,               /* REG_DEAD and REG_UNUSED notes */
  life_log_links = 2,
  life_register_statistics = 4,
  life_delete_dead_insns = 8,
  life_scan_dead_code = 16,
  life_allow_cfg_changes = 32,
  life_track_next_uses = 64,
  life_all_propagation = 127,         /* every flag from 1 to 64 */
  life_note_equivalence_uses = 128
};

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
/* 0 the operands differ, 1 they match, 2 they match with Y a pre-increment,
   pre-decrement or pre-modify of what X holds. */
int operands_match_p(rtx x, rtx y);
/* Non-zero when X cannot be affected by an early store into CLOBBERED. */
int clear_of_earlyclobber_p(rtx x, rtx clobbered);
extern int frame_pointer_required;

/* passes/flow.cc: liveness: the hard registers used somewhere in the
   current function (one byte each). */
extern unsigned char hard_regs_ever_live[53];
/* Is the function costlier than LIMIT insns per basic block? */
int expensive_function_p(int limit);

/* passes/combine.cc: the low part of a constant or a MEM, emitting nothing */
rtx lowpart_if_representable(machine_mode mode, rtx x);

/* passes/cfg-bitvec.cc: combinations of ARRAY[n] over the successor or
   predecessor blocks n of block BLOCK, leaving out the exit (entry) block. */
void bitvec_intersect_succs(bitvec *to, bitvec **array, int block);
void bitvec_intersect_preds(bitvec *to, bitvec **array, int block);
void bitvec_union_succs(bitvec *to, bitvec **array, int block);
void bitvec_union_preds(bitvec *to, bitvec **array, int block);

/* passes/flow.cc: liveness (pass-sequence operations) */
/* Resets the liveness state for a new function. */
void reset_flow_state(void);
/* The return-type and noreturn warnings. */
void warn_about_function_return(void);
/* Marks a function const or pure when its body shows it. */
void detect_constant_function(void);
/* Register liveness to a fixed point with its notes (FLAGS: the life_*
   bits). */
void analyse_register_liveness(int flags);
/* Initialises partly set registers; non-zero when it emitted insns. */
int fix_uninitialised_subregs(void);
/* Recounts register uses, weighted for size or speed. */
void recompute_register_usage(int for_size);
/* Writes the register and block summary into the open dump. */
void write_register_and_block_summary(void);

/* passes/jump.cc: the jump utilities (pass-sequence operations) */
/* Recomputes the jump labels and their use counts. */
void recompute_jump_labels(void);
/* Copies loop exit tests to the loops' ends. */
void duplicate_loop_headers(void);
/* Deletes line notes that repeat the previous line. */
void remove_repeated_line_notes(void);
/* Deletes barriers that follow no jump. */
void tidy_barriers(void);

/* passes/cfg.cc: the control-flow graph (pass-sequence operations) */
/* Cuts the insn chain into basic blocks with their edges. */
void build_basic_blocks(void);
/* Cleans up the control-flow graph by MODE (the cleanup_* bits); non-zero
   when it changed. */
int tidy_control_flow_graph(int mode);
/* Forgets which block each insn is in. */
void release_insn_block_map(void);
/* Deletes the edges no jump can take; non-zero when it deleted any. */
int purge_dead_edges_everywhere(int update_life);
/* The number of basic blocks. */
int64_t count_basic_blocks(void);
/* The number of edges. */
int64_t count_edges(void);
/* Frees the block arrays. */
void release_block_arrays(int keep_head_end);
/* The insn chain with its basic blocks, for the dumps after the CFG
   exists. */
void write_insn_dump_with_blocks(FILE *stream, rtx first);

/* passes/predict.cc: branch prediction (pass-sequence operations) */
/* Turns __builtin_expect notes into branch probabilities. */
void expected_value_to_br_prob(void);
/* Guesses branch probabilities by the static heuristics. */
void apply_static_branch_heuristics(void);

/* passes/regclass.cc: register classes (pass-sequence operations) */
/* Counts the uses and sets of every register (REPEAT: a rescan). */
void scan_register_uses(int repeat);
/* Forgets the register class preferences of the previous pass. */
void reset_class_costs(void);
/* Sizes the per-register tables for every register. */
void grow_register_info(void);
/* Chooses each pseudo's preferred register classes. */
void compute_register_class_preferences(void);
/* Frees the cached register sets. */
void drop_register_set_cache(void);

/* passes/ssa.cc: the SSA passes (pass-sequence operations) */
/* Converts the function to SSA form. */
void convert_to_ssa(void);
/* Propagates constants in SSA form. */
void run_ssa_constant_propagation(void);
/* Removes dead code in SSA form. */
void ssa_eliminate_dead_code(void);
/* Converts the function out of SSA form. */
void convert_from_ssa(void);

/* passes/ifcvt.cc: if-conversion (pass-sequence operations) */
/* Converts branches into conditional code. */
void run_if_conversion(int after_combine);

/* passes/gcse.cc: global CSE (pass-sequence operations) */
/* Deletes null-pointer checks that cannot fail. */
void remove_redundant_null_checks(void);
/* Global CSE; non-zero when it changed something. */
int run_global_cse(void);

/* passes/cse.cc: CSE (pass-sequence operations) */
/* Common-subexpression elimination; non-zero when jumps need cleaning. */
int run_cse_pass(int after_loop);
/* Deletes insns whose results are never used. */
void sweep_dead_insns(void);

/* passes/loop.cc: the loop optimiser (pass-sequence operations) */
/* The loop optimiser (FLAGS: unroll 1, prefetch 4, rerun 8, after 2). */
void loop_optimize(int flags);

/* passes/profile.cc: arc profiling (pass-sequence operations) */
/* Arc profiling and branch probabilities from counts. */
void branch_prob(void);
/* Opens the arc-profiling files. */
void profile_files_open(void);
/* Closes the arc-profiling files. */
void profile_files_close(void);
/* Writes the profiler's constructor. */
void emit_profiler_constructor(void);

/* passes/loop-find.cc: natural loops (pass-sequence operations) */
/* Finds the natural loops (and writes their summary into an open dump). */
void flow_loops_find(int with_dump);
/* Frees the natural loops found. */
void flow_loops_free(void);

/* passes/combine.cc: the combiner (pass-sequence operations) */
/* Instruction combination; non-zero when jumps need rebuilding. */
int run_combine_pass(void);
/* Writes the combiner's statistics into the open dump. */
void write_combine_statistics(void);

/* passes/regmove.cc: the register-move pass (pass-sequence operations) */
/* The register-move pass. */
void run_regmove_pass(void);
/* Merges adjacent stack-pointer adjustments. */
void merge_stack_adjustments(void);

/* passes/mode-switching.cc: mode switching (pass-sequence operations) */
/* Mode switching; non-zero when liveness is left up to date. */
int optimize_mode_switching(void);

/* passes/sched.cc: the scheduler (pass-sequence operations) */
/* Instruction scheduling. */
void schedule_insns(void);

/* passes/local-alloc.cc: local allocation (pass-sequence operations) */
/* Block-local allocation; non-zero when jumps must be rebuilt later. */
int run_local_allocation(void);
/* Writes the local allocation into the open dump. */
void print_local_allocation(void);

/* passes/global.cc: global allocation (pass-sequence operations) */
/* Global allocation and reload; non-zero when reload failed. */
int global_alloc(void);
/* Builds the insn chain reload walks. */
void build_insn_chain(void);
/* Writes the register dispositions into the open dump. */
void print_register_dispositions(void);

/* passes/reload.cc: reload (pass-sequence operations) */
/* Reload; non-zero when it failed. */
int reload(int global);
/* Post-reload CSE and its cleanups. */
void post_reload_cleanup(void);

/* passes/regrename.cc: register renaming (pass-sequence operations) */
/* Register renaming. */
void run_register_renaming(void);
/* Hard-register copy propagation. */
void propagate_hard_reg_copies(void);

/* passes/reg-stack.cc: the x87 stack conversion (pass-sequence operations) */
/* Converts x87 register references into stack form. */
void convert_register_stack(void);

/* passes/bb-reorder.cc: block reordering (pass-sequence operations) */
/* Reorders the basic blocks. */
void reorder_blocks_pass(void);

/* passes/graph.cc: graph dumps (pass-sequence operations) */
/* Starts the graph file of dump DUMP. */
void clear_graph_file(int dump);
/* Writes the current function into the graph file of dump DUMP. */
void write_graph_function(int dump);
/* Ends the graph file of dump DUMP. */
void finish_graph_file(int dump);

#endif
