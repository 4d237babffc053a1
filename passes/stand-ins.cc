/* passes/stand-ins.cc: the least of control flow, alias analysis, reload
   and the scalar passes that the RTL layer calls before those passes are
   built.  Each definition is marked STAND-IN and goes when the real one
   lands. */
#include "passes/passes.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"

/* STAND-IN: Scalar optimisation: the low part of a constant or of a MEM, without
   emitting. */
rtx lowpart_if_representable(machine_mode mode, rtx x)
{
  if (x->code == MEM)
    return mem_at_offset(x, mode, 0, 0, 1);
  return gen_lowpart_common(mode, x);
}

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (liveness). */
void reset_flow_state(void)
{
  stand_in_operation("reset_flow_state", nullptr, 0);
}

/* STAND-IN: does nothing until built (the control-flow graph). */
void build_basic_blocks(void)
{
  stand_in_operation("build_basic_blocks", nullptr, 0);
}

/* STAND-IN: answers 0 until built (the control-flow graph). */
int tidy_control_flow_graph(int mode)
{
  return (int) stand_in_operation("tidy_control_flow_graph", nullptr, mode);
}

/* STAND-IN: does nothing until built (branch prediction). */
void expected_value_to_br_prob(void)
{
  stand_in_operation("expected_value_to_br_prob", nullptr, 0);
}

/* STAND-IN: does nothing until built (the jump utilities). */
void duplicate_loop_headers(void)
{
  stand_in_operation("duplicate_loop_headers", nullptr, 0);
}

/* STAND-IN: does nothing until built (the SSA passes). */
void convert_to_ssa(void)
{
  stand_in_operation("convert_to_ssa", nullptr, 0);
}

/* STAND-IN: does nothing until built (the SSA passes). */
void run_ssa_constant_propagation(void)
{
  stand_in_operation("run_ssa_constant_propagation", nullptr, 0);
}

/* STAND-IN: does nothing until built (the SSA passes). */
void ssa_eliminate_dead_code(void)
{
  stand_in_operation("ssa_eliminate_dead_code", nullptr, 0);
}

/* STAND-IN: does nothing until built (the SSA passes). */
void convert_from_ssa(void)
{
  stand_in_operation("convert_from_ssa", nullptr, 0);
}

/* STAND-IN: does nothing until built (if-conversion). */
void run_if_conversion(int after_combine)
{
  stand_in_operation("run_if_conversion", nullptr, after_combine);
}

/* STAND-IN: does nothing until built (global CSE). */
void remove_redundant_null_checks(void)
{
  stand_in_operation("remove_redundant_null_checks", nullptr, 0);
}

/* STAND-IN: answers 0 until built (CSE). */
int run_cse_pass(int after_loop)
{
  return (int) stand_in_operation("run_cse_pass", nullptr, after_loop);
}

/* STAND-IN: does nothing until built (CSE). */
void sweep_dead_insns(void)
{
  stand_in_operation("sweep_dead_insns", nullptr, 0);
}

/* STAND-IN: answers 0 until built (global CSE). */
int run_global_cse(void)
{
  return (int) stand_in_operation("run_global_cse", nullptr, 0);
}

/* STAND-IN: does nothing until built (the jump utilities). */
void tidy_barriers(void)
{
  stand_in_operation("tidy_barriers", nullptr, 0);
}

/* STAND-IN: does nothing until built (the loop optimiser). */
void loop_optimize(int flags)
{
  stand_in_operation("loop_optimize", nullptr, flags);
}

/* STAND-IN: the loop optimiser's register pairs that may share a hard
   register; empty until the loop optimiser is built. */
rtx may_share_pairs;

/* STAND-IN: does nothing until built (liveness). */
void warn_about_function_return(void)
{
  stand_in_operation("warn_about_function_return", nullptr, 0);
}

/* STAND-IN: does nothing until built (liveness). */
void detect_constant_function(void)
{
  stand_in_operation("detect_constant_function", nullptr, 0);
}

/* STAND-IN: does nothing until built (arc profiling). */
void branch_prob(void)
{
  stand_in_operation("branch_prob", nullptr, 0);
}

/* STAND-IN: does nothing until built (branch prediction). */
void apply_static_branch_heuristics(void)
{
  stand_in_operation("apply_static_branch_heuristics", nullptr, 0);
}

/* STAND-IN: does nothing until built (liveness). */
void analyse_register_liveness(int flags)
{
  stand_in_operation("analyse_register_liveness", nullptr, flags);
}

/* STAND-IN: answers 0 until built (liveness). */
int fix_uninitialised_subregs(void)
{
  return (int) stand_in_operation("fix_uninitialised_subregs", nullptr, 0);
}

/* STAND-IN: answers 0 until built (the combiner). */
int run_combine_pass(void)
{
  return (int) stand_in_operation("run_combine_pass", nullptr, 0);
}

/* STAND-IN: answers 0 until built (the control-flow graph). */
int purge_dead_edges_everywhere(int update_life)
{
  return (int) stand_in_operation("purge_dead_edges_everywhere", nullptr, update_life);
}

/* STAND-IN: does nothing until built (the register-move pass). */
void run_regmove_pass(void)
{
  stand_in_operation("run_regmove_pass", nullptr, 0);
}

/* STAND-IN: answers 0 until built (mode switching). */
int optimize_mode_switching(void)
{
  return (int) stand_in_operation("optimize_mode_switching", nullptr, 0);
}

/* STAND-IN: does nothing until built (the scheduler). */
void schedule_insns(void)
{
  stand_in_operation("schedule_insns", nullptr, 0);
}

/* STAND-IN: does nothing until built (liveness). */
void recompute_register_usage(int for_size)
{
  stand_in_operation("recompute_register_usage", nullptr, for_size);
}

/* STAND-IN: does nothing until built (liveness). */
void write_register_and_block_summary(void)
{
  stand_in_operation("write_register_and_block_summary", nullptr, 0);
}

/* STAND-IN: does nothing until built (reload). */
void post_reload_cleanup(void)
{
  stand_in_operation("post_reload_cleanup", nullptr, 0);
}

/* STAND-IN: answers 0 until built (the control-flow graph). */
int64_t count_basic_blocks(void)
{
  return (int64_t) stand_in_operation("count_basic_blocks", nullptr, 0);
}

/* STAND-IN: answers 0 until built (the control-flow graph). */
int64_t count_edges(void)
{
  return (int64_t) stand_in_operation("count_edges", nullptr, 0);
}

/* STAND-IN: does nothing until built (the register-move pass). */
void merge_stack_adjustments(void)
{
  stand_in_operation("merge_stack_adjustments", nullptr, 0);
}

/* STAND-IN: does nothing until built (register renaming). */
void run_register_renaming(void)
{
  stand_in_operation("run_register_renaming", nullptr, 0);
}

/* STAND-IN: does nothing until built (register renaming). */
void propagate_hard_reg_copies(void)
{
  stand_in_operation("propagate_hard_reg_copies", nullptr, 0);
}

/* STAND-IN: does nothing until built (the x87 stack conversion). */
void convert_register_stack(void)
{
  stand_in_operation("convert_register_stack", nullptr, 0);
}

/* STAND-IN: does nothing until built (block reordering). */
void reorder_blocks_pass(void)
{
  stand_in_operation("reorder_blocks_pass", nullptr, 0);
}

/* STAND-IN: does nothing until built (graph dumps). */
void clear_graph_file(int dump)
{
  stand_in_operation("clear_graph_file", nullptr, dump);
}

/* STAND-IN: does nothing until built (graph dumps). */
void write_graph_function(int dump)
{
  stand_in_operation("write_graph_function", nullptr, dump);
}

/* STAND-IN: does nothing until built (graph dumps). */
void finish_graph_file(int dump)
{
  stand_in_operation("finish_graph_file", nullptr, dump);
}

/* STAND-IN: does nothing until built (arc profiling). */
void profile_files_open(void)
{
  stand_in_operation("profile_files_open", nullptr, 0);
}

/* STAND-IN: does nothing until built (arc profiling). */
void profile_files_close(void)
{
  stand_in_operation("profile_files_close", nullptr, 0);
}

/* STAND-IN: does nothing until built (arc profiling). */
void emit_profiler_constructor(void)
{
  stand_in_operation("emit_profiler_constructor", nullptr, 0);
}

/* STAND-IN: does nothing until built (the combiner). */
void write_combine_statistics(void)
{
  stand_in_operation("write_combine_statistics", nullptr, 0);
}

/* STAND-IN: does nothing until built (the control-flow graph). */
void write_insn_dump_with_blocks(FILE *, rtx)
{
  stand_in_operation("write_insn_dump_with_blocks", nullptr, 0);
}

/* STAND-IN: Liveness: every function counts as cheap until the block
   frequencies exist. */
int expensive_function_p(int)
{
  return 0;
}

/* STAND-IN: Arc profiling: no arc is instrumented until it is built. */
int64_t instrumented_arc_count(void)
{
  return 0;
}

/* STAND-IN: Caller saves: no save slot exists until they are built. */
void clear_save_slots(void)
{
}

/* STAND-IN: Caller saves: no save slot exists until they are built. */
void allocate_save_slots(void)
{
}

/* STAND-IN: Caller saves: nothing is saved until they are built
   (call_saves_required is ignored). */
void save_call_clobbered_regs(void)
{
}

/* STAND-IN: Global allocation: the dump of the allocation (every pseudo
   with a hard register, then the hard registers used). */
void print_register_dispositions(FILE *dump)
{
  fputs(";; Register dispositions:\n", dump);
  int shown = 0;
  for (int r = FIRST_PSEUDO_REGISTER; r < (int) register_info_count; r++) {
    int hard = allocated_hard_reg(r);
    if (hard < 0)
      continue;
    fprintf(dump, "%d in %d  ", r, hard);
    if (++shown % 6 == 0)
      fputs("\n", dump);
  }
  fputs("\n\n;; Hard regs used: ", dump);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (hard_reg_ever_live[r])
      fprintf(dump, " %d", r);
  fputs("\n\n", dump);
}

/* STAND-IN: Control flow: edge insertion.  The insns wait on the edge as
   an unlinked chain. */
void insert_insn_on_edge(rtx pattern, edge e)
{
  begin_sequence_from_insns(e->pending_insns);
  emit_insn_at_end(pattern);
  e->pending_insns = current_first_insn();
  finish_sequence();
}

static rtx chain_last(rtx first)
{
  while (insn_next(first))
    first = insn_next(first);
  return first;
}

/* The insns of E go at the start of its destination when E is the only
   way in, else into a new block placed after the source, which only a
   fallthrough edge allows. */
static void flush_edge_insns(edge e)
{
  rtx first = e->pending_insns, last = chain_last(first);
  e->pending_insns = nullptr;
  basic_block src = e->source_block, dest = e->dest_block;
  if (dest != exit_block && dest->predecessors == e && !e->next_pred) {
    rtx after = dest->first_insn;
    if (after->code == CODE_LABEL && after != dest->last_insn && insn_next(after)->code == NOTE
        && note_kind(insn_next(after)) == NOTE_INSN_BASIC_BLOCK)
      after = insn_next(after);
    emit_insns_after(first, after);
    return;
  }
  if (!(e->flags & edge_fallthru))
    abort_with_location("cfgrtl", __LINE__, "flush_pending_edge_insns");
  rtx end = src->last_insn;
  emit_insns_after(first, end);
  src->last_insn = end;
  basic_block bb = insert_new_block(src->index + 1, first, last);
  retarget_edge_destination(e, bb);
  add_cfg_edge(bb, dest, edge_fallthru);
}

/* STAND-IN: Control flow: commits the insns queued on edges. */
void flush_pending_edge_insns(void)
{
  for (int i = 0; i < n_basic_blocks; i++)
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      if (e->pending_insns)
        flush_edge_insns(e);
}
