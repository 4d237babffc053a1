/* toplevel/passes.cc: the per-function pass sequence (rest_of_compilation)
   with its numbered dump files, and the table of later subsystems' steps
   that the compile frame calls. */
#include "toplevel/toplevel.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

/*  suffix         letter graph */
pass_dump_entry pass_dump_table[PASS_DUMP_COUNT] = {
  {"rtl", 'r', 0, 0, 0},        {"sibling", 'i', 0, 0, 0},
  {"eh", 'h', 0, 0, 0},         {"jump", 'j', 0, 0, 0},
  {"ssa", 'e', 1, 0, 0},        {"ssaccp", 'W', 1, 0, 0},
  {"ssadce", 'X', 1, 0, 0},     {"ussa", 'e', 1, 0, 0},
  {"cse", 's', 0, 0, 0},        {"addressof", 'F', 0, 0, 0},
  {"gcse", 'G', 1, 0, 0},       {"loop", 'L', 1, 0, 0},
  {"cse2", 't', 1, 0, 0},       {"cfg", 'f', 1, 0, 0},
  {"bp", 'b', 1, 0, 0},         {"life", 'f', 1, 0, 0},
  {"combine", 'c', 1, 0, 0},    {"ce", 'C', 1, 0, 0},
  {"regmove", 'N', 1, 0, 0},    {"sched", 'S', 1, 0, 0},
  {"lreg", 'l', 1, 0, 0},       {"greg", 'g', 1, 0, 0},
  {"postreload", 'o', 1, 0, 0}, {"flow2", 'w', 1, 0, 0},
  {"peephole2", 'z', 1, 0, 0},  {"rnreg", 'n', 1, 0, 0},
  {"ce2", 'E', 1, 0, 0},        {"sched2", 'R', 1, 0, 0},
  {"stack", 'k', 1, 0, 0},      {"bbro", 'B', 1, 0, 0},
  {"mach", 'M', 1, 0, 0},       {"dbr", 'd', 0, 0, 0},
};

FILE *dump_stream;
int complex_pairs_allowed;
int no_more_cse;
int function_value_regs_distinct;
int no_new_pseudos;
int reload_finished;
int after_second_flow;
int function_is_leaf_flag;
int function_nothrow_flag;

/* Every later subsystem is still to be built: all entries are null and
   their steps are skipped.  Each subsystem fills in its own rows. */
compile_step_entry compile_step_table[compile_step_count] = {
#define X(id, name) {name, nullptr},
  COMPILE_STEPS(X)
#undef X
};
const char *(*inline_refusal_reason_hook)(tree decl);
tree (*file_scope_decls_hook)(void);
int (*register_number_for_name_hook)(const char *name);
void (*insn_dump_with_blocks_writer)(FILE *stream, rtx first);

int64_t run_compile_step(compile_step_id id, tree decl, int64_t argument)
{
  compile_step_function run = compile_step_table[id].run;
  return run ? run(decl, argument) : 0;
}

/* ---- Dump files ---- */

static char *pass_dump_file_name(int n)
{
  size_t length = strlen(dump_name_base) + 16 + strlen(pass_dump_table[n].suffix);
  char *name = (char *) malloc_or_exit(length);
  snprintf(name, length, "%s.%02d.%s", dump_name_base, n, pass_dump_table[n].suffix);
  return name;
}

static void close_dump_stream(void)
{
  if (!dump_stream)
    return;
  fflush(dump_stream);
  fclose(dump_stream);
  dump_stream = nullptr;
}

int open_pass_dump(int n, tree decl)
{
  pass_dump_entry &d = pass_dump_table[n];
  if (!d.enabled)
    return 0;
  timevar_push(phase_dump_files);
  close_dump_stream();
  const char *mode = "a";
  if (!d.opened) {
    if (graph_dump_flag && d.graph)
      run_compile_step(step_clear_graph_file, nullptr, n);
    d.opened = 1;
    mode = "w";
  }
  char *name = pass_dump_file_name(n);
  dump_stream = fopen(name, mode);
  if (!dump_stream)
    fatal_system_error("can't open %s", name);
  free(name);
  if (decl)
    fprintf(dump_stream, "\n;; Function %s\n\n", decl_name_printer_hook(decl, 2));
  timevar_pop(phase_dump_files);
  return 1;
}

void close_pass_dump(int n, void (*writer)(FILE *stream, rtx first), rtx first)
{
  if (!dump_stream)
    return;
  timevar_push(phase_dump_files);
  if (first && graph_dump_flag && pass_dump_table[n].graph)
    run_compile_step(step_write_graph_function, nullptr, n);
  if (writer && first)
    writer(dump_stream, first);
  close_dump_stream();
  timevar_pop(phase_dump_files);
}

void finish_graph_dumps(void)
{
  for (int n = 0; n < PASS_DUMP_COUNT; n++)
    if (pass_dump_table[n].opened && pass_dump_table[n].graph)
      run_compile_step(step_finish_graph_file, nullptr, n);
}

/* ---- The pass sequence ---- */

/* One run of rest_of_compilation. */
struct pass_run {
  tree decl;
  bool inlinable;               /* decided inlinable at this level */
  bool deferred;                /* held back for the end of the file */
  bool life_up_to_date;         /* register life needs no recomputing */
  int64_t local_alloc_result;
};
static pass_run run;

static int64_t step(compile_step_id id, int64_t argument = 0)
{
  return run_compile_step(id, run.decl, argument);
}

static rtx first_insn(void)
{
  return current_emission_state ? current_first_insn() : nullptr;
}

static void plain_writer(FILE *stream, rtx first)
{
  write_insn_chain_dump(stream, first);
}

static void blocks_writer(FILE *stream, rtx first)
{
  if (insn_dump_with_blocks_writer)
    insn_dump_with_blocks_writer(stream, first);
}

/* The RTL layer reads these states under its own names; keep both. */
static void set_no_new_pseudos(int value)
{
  no_new_pseudos = value;
  pseudo_creation_closed = value;
}

static void set_complex_pairs_allowed(int value)
{
  complex_pairs_allowed = value;
  complex_pseudos_as_pairs = value;
}

static void set_function_value_regs_distinct(int value)
{
  function_value_regs_distinct = value;
  function_value_flag_matters = value;
}

static void collect(void)
{
  kol_collect_if_due();
}

/* A window: timer T (phase_timer_count for none) and dump N. */
static void window_begin(int n, phase_timer_id t)
{
  if (t != phase_timer_count)
    timevar_push(t);
  open_pass_dump(n, run.decl);
}

static void window_end(int n, phase_timer_id t, void (*writer)(FILE *, rtx))
{
#if ZORB_CHECKING
  if (current_emission_state)
    verify_insn_chain_after(pass_dump_table[n].suffix, first_insn(), current_last_insn());
#endif
  close_pass_dump(n, writer, first_insn());
  if (t != phase_timer_count)
    timevar_pop(t);
}

static void build_cfg_and_tidy(int64_t mode)
{
  step(step_build_basic_blocks);
  step(step_tidy_control_flow_graph, mode);
}

static int thread_jumps_mode(void)
{
  return flag_thread_jumps ? 81 : 17;
}

/* Step 3: a function nested in an external inline function is never
   compiled on its own. */
static bool inside_external_inline_function(tree decl)
{
  for (tree p = decl->decl.context; p && decl_p(p); p = p->decl.context)
    if (p->code == FUNCTION_DECL && p->decl.inline_flag && p->decl.external_flag)
      return true;
  return false;
}

/* Step 4, the inlining decision.  False: the function goes to the end.
   Without function expansion there are no saved insns to inline from,
   so every function is refused (silently). */
static bool decide_inlining(tree decl)
{
  if (!((decl->decl.inline_flag && !no_inline_flag) || flag_inline_functions))
    return true;
  timevar_push(phase_integration);
  const char *reason = inline_refusal_reason_hook ? inline_refusal_reason_hook(decl)
                                                  : nullptr;
  timevar_pop(phase_integration);
  if (reason || !inline_refusal_reason_hook || optimization_level == 0) {
    if (reason && warn_inline && decl->decl.inline_flag)
      warning_about_decl(decl, reason);
    decl->decl.abstract_origin = nullptr;
    if (decl->decl.external_flag) {
      decl->decl.initial = nullptr;
      return false;
    }
    return true;
  }
  decl->decl.inline_flag = 1;
  run.inlinable = true;
  return true;
}

/* Step 7. */
static bool function_is_deferred(tree decl)
{
  if (run.inlinable)
    return true;
  if (!decl->decl.inline_flag)
    return false;
  if (decl->f.public_flag || decl->f.addressable_flag)
    return decl->decl.external_flag;
  if (!decl->decl.assembler_name && assembler_name_setter_hook)
    assembler_name_setter_hook(decl);
  tree name = decl->decl.assembler_name;
  bool referenced = name && name->f.static_flag;
  return (!referenced && !flag_keep_inline_functions) || decl->decl.external_flag;
}

static void note_nothrow(tree decl)
{
  function_nothrow_flag = step(step_function_never_throws) != 0;
  if (function_nothrow_flag)
    decl->f.nothrow_flag = 1;
}

/* Step 9: a deferred function is checked and saved for later. */
static void save_deferred_function(tree decl)
{
  if (warn_return_type) {
    int saved_level = optimization_level;
    optimization_level = 0;
    step(step_recompute_jump_labels);
    step(step_collect_eh_handler_labels);
    build_cfg_and_tidy(24);
    step(step_release_insn_block_map);
    optimization_level = saved_level;
  }
  note_nothrow(decl);
  timevar_push(phase_integration);
  step(step_save_for_inline, run.inlinable);
  timevar_pop(phase_integration);
}

/* Steps 3-10.  False: the sequence goes to the end. */
static bool inline_and_defer(tree decl)
{
  if (inside_external_inline_function(decl)) {
    decl->decl.initial = nullptr;
    return false;
  }
  if (!decide_inlining(decl))
    return false;
  if (open_pass_dump(0, decl) && decl->decl.u2.saved_insns)
    fputs(";; (integrable)\n\n", dump_stream);
  close_pass_dump(0, plain_writer, first_insn());
  step(step_finish_eh_region_notes);
  run.deferred = function_is_deferred(decl);
  if (run.deferred)
    decl->decl.defer_output_flag = 1;
  if (decl->decl.inline_flag)
    step(step_debug_deferred_inline);
  if (run.deferred) {
    save_deferred_function(decl);
    return false;
  }
  return !decl->decl.external_flag;
}

/* Steps 11-15.  False: the passes do not run. */
static bool prepare_for_passes(tree decl)
{
  for (tree p = decl->decl.context; p && decl_p(p); p = p->decl.context)
    if (p->code == FUNCTION_DECL && p->decl.assembler_name)
      p->decl.assembler_name->f.static_flag = 1;
  if (decl->decl.inline_flag)
    step(step_debug_outlined_inline);
  step(step_remove_unnecessary_notes);
  step(step_rebuild_block_tree);
  collect();
  step(step_reset_function_compile_state);
  if (!run.deferred)
    decl->f.asm_written_flag = 1;
  set_function_value_regs_distinct(0);
  step(step_drop_hard_subreg_sets);
  const message_buffer_state &counts = global_diagnostic_record.buffer.state;
  if (counts.error_count || counts.sorry_count)
    return false;
  return !((dump_and_exit_flag || flag_syntax_only) && !warn_return_type);
}

/* Steps 16-20, up to the jump pass.  False: stop after it. */
static bool early_passes(void)
{
  if (flag_optimize_sibling_calls && compile_step_available(step_run_sibling_call_pass)) {
    window_begin(1, phase_jump);
    step(step_run_sibling_call_pass);
    window_end(1, phase_jump, plain_writer);
  }
  step(step_collect_eh_handler_labels);
  if (step(step_exceptions_enabled, 0)
      && compile_step_available(step_lower_exception_handling)) {
    window_begin(2, phase_jump);
    step(step_lower_exception_handling);
    window_end(2, phase_jump, plain_writer);
  }
  step(step_emit_entry_value_copies);
  if (flag_pic)
    step(step_mark_pic_register_if_profiled);
  step(step_unshare_function_rtl);
  step(step_instantiate_virtual_registers);
  return true;
}

/* The jump window (step 20) and its tail after the SSA passes (step 22)
   need the control-flow layer; without it nothing of them runs. */
static bool jump_available(void)
{
  return compile_step_available(step_build_basic_blocks);
}

/* Step 20.  False: the sequence stops after the jump pass. */
static bool jump_pass(void)
{
  if (jump_available()) {
    open_pass_dump(3, run.decl);
    timevar_push(phase_jump);
    step(step_expected_value_to_br_prob);
    step(step_scan_register_uses, 0);
    step(step_recompute_jump_labels);
    build_cfg_and_tidy(optimization_level ? 17 : 16);
    step(step_release_insn_block_map);
    step(step_duplicate_loop_headers);
    step(step_remove_repeated_line_notes);
  }
  if (dump_and_exit_flag || flag_syntax_only || run.deferred) {
    if (jump_available()) {
      timevar_pop(phase_jump);
      close_pass_dump(3, plain_writer, first_insn());
    }
    return false;
  }
  return true;
}

/* Step 21. */
static void ssa_passes(void)
{
  if (optimization_level < 1 || !flag_ssa || !compile_step_available(step_convert_to_ssa))
    return;
  window_begin(4, phase_convert_to_ssa);
  build_cfg_and_tidy(17);
  step(step_convert_to_ssa);
  window_end(4, phase_convert_to_ssa, blocks_writer);
  if (flag_ssa_ccp && compile_step_available(step_run_ssa_constant_propagation)) {
    window_begin(5, phase_ssa_ccp);
    step(step_run_ssa_constant_propagation);
    window_end(5, phase_ssa_ccp, blocks_writer);
  }
  if (flag_ssa_dce && compile_step_available(step_ssa_eliminate_dead_code)) {
    window_begin(6, phase_ssa_aggressive_dce);
    step(step_ssa_eliminate_dead_code);
    window_end(6, phase_ssa_aggressive_dce, blocks_writer);
  }
  window_begin(7, phase_convert_from_ssa);
  step(step_convert_from_ssa);
  step(step_scan_register_uses, 1);
  window_end(7, phase_convert_from_ssa, blocks_writer);
  collect();
  step(step_release_insn_block_map);
}

/* Step 22: the rest of the jump window. */
static void finish_jump_pass(void)
{
  if (!jump_available())
    return;
  if (optimization_level >= 1) {
    build_cfg_and_tidy(thread_jumps_mode());
    timevar_push(phase_if_conversion);
    step(step_run_if_conversion, 0);
    timevar_pop(phase_if_conversion);
    step(step_release_insn_block_map);
    if (flag_delete_null_pointer_checks)
      step(step_remove_redundant_null_checks);
  }
  step(step_renumber_insn_uids);
  timevar_pop(phase_jump);
  close_pass_dump(3, plain_writer, first_insn());
  collect();
}

static void jump_cleanup(int64_t mode)
{
  timevar_push(phase_jump);
  step(step_recompute_jump_labels);
  build_cfg_and_tidy(mode);
  step(step_release_insn_block_map);
  timevar_pop(phase_jump);
}

/* Step 23. */
static void cse_pass(void)
{
  if (optimization_level < 1 || !compile_step_available(step_run_cse_pass))
    return;
  window_begin(8, phase_cse);
  step(step_scan_register_uses, 1);
  int64_t changed = step(step_run_cse_pass, 0);
  no_more_cse = !(flag_rerun_cse_after_loop || flag_gcse);
  if (changed || optimization_level > 1)
    jump_cleanup(17);
  step(step_sweep_dead_insns);
  if (flag_delete_null_pointer_checks || flag_thread_jumps) {
    timevar_push(phase_jump);
    build_cfg_and_tidy(thread_jumps_mode());
    if (flag_delete_null_pointer_checks)
      step(step_remove_redundant_null_checks);
    step(step_release_insn_block_map);
    timevar_pop(phase_jump);
  }
  step(step_renumber_insn_uids);
  window_end(8, phase_cse, plain_writer);
}

/* Step 24. */
static void addressof_pass(void)
{
  if (!compile_step_available(step_purge_addressof))
    return;
  window_begin(9, phase_timer_count);
  step(step_purge_addressof);
  step(step_scan_register_uses, 1);
  window_end(9, phase_timer_count, plain_writer);
  collect();
}

static int64_t timed_cse(int64_t after_loop)
{
  timevar_push(phase_cse);
  int64_t changed = step(step_run_cse_pass, after_loop);
  timevar_pop(phase_cse);
  return changed;
}

/* Step 25. */
static void global_cse_pass(void)
{
  if (optimization_level < 1 || !flag_gcse || !compile_step_available(step_run_global_cse))
    return;
  window_begin(10, phase_global_cse);
  build_cfg_and_tidy(17);
  int64_t g = step(step_run_global_cse);
  step(step_recompute_jump_labels);
  int saved_follow = flag_cse_follow_jumps, saved_skip = flag_cse_skip_blocks;
  flag_cse_follow_jumps = flag_cse_skip_blocks = 0;
  step(step_release_insn_block_map);
  int64_t c = 0;
  if (flag_expensive_optimizations) {
    step(step_scan_register_uses, 1);
    c = timed_cse(0);
    no_more_cse = !flag_rerun_cse_after_loop;
  }
  while (g || c) {
    g = c = 0;
    timevar_push(phase_jump);
    step(step_recompute_jump_labels);
    step(step_sweep_dead_insns);
    build_cfg_and_tidy(17);
    step(step_release_insn_block_map);
    timevar_pop(phase_jump);
    if (flag_expensive_optimizations)
      c = timed_cse(0);
  }
  window_end(10, phase_global_cse, plain_writer);
  collect();
  flag_cse_follow_jumps = saved_follow;
  flag_cse_skip_blocks = saved_skip;
}

/* Step 26. */
static void loop_pass(void)
{
  if (optimization_level < 1 || !compile_step_available(step_loop_optimize))
    return;
  window_begin(11, phase_loop_analysis);
  step(step_release_insn_block_map);
  if (flag_rerun_loop_opt) {
    step(step_tidy_barriers);
    step(step_loop_optimize, 8);
    step(step_sweep_dead_insns);
    step(step_scan_register_uses, 1);
  }
  step(step_tidy_barriers);
  step(step_loop_optimize, 2 + (flag_unroll_loops ? 1 : 0)
                               + (flag_prefetch_loop_arrays ? 4 : 0));
  window_end(11, phase_loop_analysis, plain_writer);
  collect();
}

/* Step 27. */
static void second_cse_pass(void)
{
  if (optimization_level < 1 || !compile_step_available(step_run_cse_pass))
    return;
  window_begin(12, phase_cse_2);
  if (flag_rerun_cse_after_loop) {
    timevar_push(phase_jump);
    step(step_sweep_dead_insns);
    step(step_scan_register_uses, 0);
    timevar_push(phase_if_conversion);
    build_cfg_and_tidy(1);
    step(step_run_if_conversion, 0);
    timevar_pop(phase_if_conversion);
    step(step_release_insn_block_map);
    timevar_pop(phase_jump);
    step(step_scan_register_uses, 0);
    if (step(step_run_cse_pass, 1))
      jump_cleanup(1);
  }
  window_end(12, phase_cse_2, plain_writer);
  collect();
}

/* Steps 29-33: the CFG, branch probabilities and register life, all
   under the flow timer. */
static void flow_passes(void)
{
  timevar_push(phase_flow_analysis);
  if (jump_available()) {
    open_pass_dump(13, run.decl);
    step(step_build_basic_blocks);
    step(step_tidy_control_flow_graph,
         (flag_thread_jumps ? 64 : 0) + (optimization_level ? 1 : 0));
    step(step_warn_about_function_return);
    step(step_detect_constant_function);
    close_pass_dump(13, blocks_writer, first_insn());
  }
  if ((flag_profile_arcs || flag_test_coverage || flag_branch_probabilities)
      && compile_step_available(step_branch_prob)) {
    window_begin(14, phase_branch_prediction);
    step(step_branch_prob);
    window_end(14, phase_branch_prediction, blocks_writer);
  }
  bool life = compile_step_available(step_analyse_register_liveness);
  if (life)
    open_pass_dump(15, run.decl);
  if (optimization_level) {
    /* The adapter also writes the loop summary into an open dump. */
    step(step_flow_loops_find, 1);
    if (flag_guess_branch_prob)
      step(step_apply_static_branch_heuristics);
    step(step_flow_loops_free);
  }
  step(step_analyse_register_liveness, 127);
  timevar_pop(phase_flow_analysis);
  set_no_new_pseudos(1);
  if (warn_uninitialized || extra_warnings_flag) {
    step(step_warn_uninitialized_variables);
    if (extra_warnings_flag)
      step(step_warn_clobbered_arguments);
  }
  if (optimization_level && step(step_fix_uninitialised_subregs))
    step(step_analyse_register_liveness, 7);
  if (life)
    close_pass_dump(15, blocks_writer, first_insn());
  collect();
}

/* Steps 34-38. */
static void combine_to_scheduling(void)
{
  if (optimization_level >= 1 && compile_step_available(step_run_combine_pass)) {
    window_begin(16, phase_combiner);
    int64_t r = step(step_run_combine_pass);
    int64_t d = step(step_purge_dead_edges_everywhere, 1);
    if (r || d) {
      timevar_push(phase_jump);
      step(step_recompute_jump_labels);
      timevar_pop(phase_jump);
      step(step_tidy_control_flow_graph, 33);
    }
    window_end(16, phase_combiner, blocks_writer);
    collect();
  }
  if (optimization_level >= 1 && compile_step_available(step_run_if_conversion)) {
    window_begin(17, phase_if_conversion);
    set_no_new_pseudos(0);
    step(step_run_if_conversion, 1);
    set_no_new_pseudos(1);
    window_end(17, phase_if_conversion, blocks_writer);
  }
  if (optimization_level >= 1 && (flag_regmove || flag_expensive_optimizations)
      && compile_step_available(step_run_regmove_pass)) {
    window_begin(18, phase_regmove);
    step(step_run_regmove_pass);
    window_end(18, phase_regmove, blocks_writer);
    collect();
  }
  step(step_split_all_insns, 1);
  timevar_push(phase_mode_switching);
  set_no_new_pseudos(0);
  run.life_up_to_date = step(step_optimize_mode_switching, 0) != 0;
  set_no_new_pseudos(1);
  timevar_pop(phase_mode_switching);
  timevar_push(phase_scheduling);
  if (optimization_level >= 1 && flag_schedule_insns
      && compile_step_available(step_schedule_insns)) {
    window_begin(19, phase_timer_count);
    step(step_schedule_insns);
    window_end(19, phase_timer_count, blocks_writer);
    run.life_up_to_date = true;
  }
  collect();
  timevar_pop(phase_scheduling);
}

/* Steps 39-42.  False: allocation failed (or is not built), and the
   rest of the passes and final are skipped. */
static bool register_allocation(void)
{
  function_is_leaf_flag = step(step_is_leaf_function) != 0;
  if (!compile_step_available(step_run_local_allocation)
      || !compile_step_available(step_reload))
    return false;
  timevar_push(phase_local_alloc);
  open_pass_dump(20, run.decl);
  if (!run.life_up_to_date)
    step(step_recompute_register_usage, !optimizing_for_size);
  step(step_grow_register_info);
  /* The adapter allocates the allocator's zeroed array of one pointer
     per register and passes it on. */
  step(step_assign_entry_value_homes);
  step(step_compute_register_class_preferences);
  run.local_alloc_result = step(step_run_local_allocation);
  timevar_pop(phase_local_alloc);
  if (dump_stream) {
    timevar_push(phase_dump_files);
    step(step_write_register_and_block_summary);
    step(step_print_local_allocation);
    timevar_pop(phase_dump_files);
    close_pass_dump(20, nullptr, nullptr);
  }
  collect();
  timevar_push(phase_global_alloc);
  open_pass_dump(21, run.decl);
  int64_t failed;
  if (optimization_level)
    failed = step(step_global_alloc);
  else {
    step(step_build_insn_chain);
    failed = step(step_reload, 0);
  }
  timevar_pop(phase_global_alloc);
  if (dump_stream) {
    timevar_push(phase_dump_files);
    step(step_print_register_dispositions);
    timevar_pop(phase_dump_files);
    close_pass_dump(21, nullptr, nullptr);
  }
  return !failed;
}

/* Step 44. */
static void second_flow_pass(void)
{
  window_begin(23, phase_flow_2);
  if (optimization_level >= 1)
    step(step_split_all_insns, 0);
  step(step_tidy_control_flow_graph, optimization_level ? 1 : 0);
  step(step_thread_prologue_and_epilogue_insns);
  int crossjump = 2;
  int64_t blocks = step(step_count_basic_blocks);
  if (blocks > 1000) {
    int64_t per_block = step(step_count_edges) / blocks;
    if (per_block > 19) {
      crossjump = 0;
      if (optimization_level && warn_disabled_optimization)
        report_warning("crossjump disabled: %d > 1000 basic blocks and %d >= 20 "
                       "edges/basic block", (int) blocks, (int) per_block);
    }
  }
  if (optimization_level) {
    step(step_tidy_control_flow_graph, crossjump + 1);
    step(step_analyse_register_liveness, 127);
    step(step_merge_stack_adjustments);
    collect();
  }
  after_second_flow = 1;
  window_end(23, phase_flow_2, blocks_writer);
}

/* Steps 43-49: from post-reload cleanup to block reordering. */
static void post_reload_passes(void)
{
  collect();
  if (compile_step_available(step_post_reload_cleanup)) {
    window_begin(22, phase_timer_count);
    if (optimization_level >= 1) {
      timevar_push(phase_reload_cse_regs);
      step(step_post_reload_cleanup);
      timevar_pop(phase_reload_cse_regs);
      if (run.local_alloc_result) {
        timevar_push(phase_jump);
        step(step_recompute_jump_labels);
        timevar_pop(phase_jump);
      }
    }
    window_end(22, phase_timer_count, blocks_writer);
  }
  if (compile_step_available(step_thread_prologue_and_epilogue_insns))
    second_flow_pass();
  bool optimizing = optimization_level >= 1;
  if (optimizing && flag_peephole2 && compile_step_available(step_peephole2_optimize)) {
    window_begin(24, phase_peephole_2);
    step(step_peephole2_optimize);
    window_end(24, phase_peephole_2, blocks_writer);
  }
  if (optimizing && ((flag_rename_registers && compile_step_available(step_run_register_renaming))
                     || (flag_cprop_registers
                         && compile_step_available(step_propagate_hard_reg_copies)))) {
    window_begin(25, phase_rename_registers);
    if (flag_rename_registers)
      step(step_run_register_renaming);
    if (flag_cprop_registers)
      step(step_propagate_hard_reg_copies);
    window_end(25, phase_rename_registers, blocks_writer);
  }
  if (optimizing && compile_step_available(step_run_if_conversion)) {
    window_begin(26, phase_if_conversion_2);
    step(step_run_if_conversion, 1);
    step(step_split_all_insns, 1);
    window_end(26, phase_if_conversion_2, blocks_writer);
  }
  if (optimizing && flag_schedule_insns_after_reload
      && compile_step_available(step_schedule_insns)) {
    window_begin(27, phase_scheduling_2);
    step(step_split_all_insns, 1);
    step(step_schedule_insns);
    window_end(27, phase_scheduling_2, blocks_writer);
    collect();
  }
  if (compile_step_available(step_convert_register_stack)) {
    window_begin(28, phase_reg_stack);
    step(step_convert_register_stack);
    window_end(28, phase_reg_stack, blocks_writer);
    collect();
  }
  if (optimizing && compile_step_available(step_tidy_control_flow_graph)) {
    window_begin(29, phase_reorder_blocks);
    step(step_tidy_control_flow_graph, 5);
    if (flag_reorder_blocks) {
      step(step_reorder_blocks_pass);
      step(step_tidy_control_flow_graph, 5);
    }
    window_end(29, phase_reorder_blocks, blocks_writer);
  }
}

/* The symbol name of DECL's RTL, which must be a MEM of a SYMBOL_REF. */
static const char *function_symbol_name(tree decl)
{
  rtx x = decl->decl.rtl;
  if (!x || x->code != MEM)
    abort_with_location("toplev", 3514, "rest_of_compilation");
  x = mem_address(x);
  if (x->code != SYMBOL_REF)
    abort_with_location("toplev", 3517, "rest_of_compilation");
  return symbol_name(x);
}

/* Step 50.  The assembly output of the function needs the final pass;
   without it no function text is written. */
static void final_pass(tree decl)
{
  step(step_compute_label_alignments);
  step(step_release_insn_block_map);
  step(step_remove_repeated_line_notes);
  step(step_tidy_barriers);
  step(step_prepare_eh_ranges_for_output);
  timevar_push(phase_shorten_branches);
  step(step_shorten_branches);
  timevar_pop(phase_shorten_branches);
  note_nothrow(decl);
  if (!compile_step_available(step_write_function_insns))
    return;
  timevar_push(phase_final);
  if (!decl->decl.rtl)
    step(step_make_decl_rtl);
  function_symbol_name(decl);
  step(step_open_function_in_asm);
  step(step_write_function_prologue, optimization_level);
  step(step_write_function_insns, optimization_level);
  step(step_write_function_epilogue);
  step(step_close_function_in_asm);
  step(step_write_function_exception_table);
  if (!quiet_flag && assembler_stream)
    fflush(assembler_stream);
  step(step_release_block_arrays, 0);
  step(step_drop_register_set_cache);
  timevar_pop(phase_final);
  collect();
  timevar_push(phase_symout);
  step(step_debug_function_end);
  timevar_pop(phase_symout);
}

/* Steps 51-54: every path ends here. */
static void release_function(tree decl)
{
  if (debug_format_kind == 2)
    step(step_coff_write_pending_types);
  reload_finished = 0;
  after_second_flow = 0;
  set_no_new_pseudos(0);
  timevar_push(phase_final);
  step(step_release_insn_lengths);
  step(step_clear_real_constant_chain);
  step(step_reset_temp_slots);
  step(step_release_block_arrays, 0);
  step(step_release_insn_block_map);
  timevar_pop(phase_final);
  step(step_forbid_volatile_mem_operands);
  step(step_free_function_parse_data);
  if (!run.deferred) {
    step(step_free_function_compile_data);
    decl->decl.u2.saved_insns = nullptr;
  }
  /* The function record itself (current_function_record) belongs to
     function expansion, which clears it in its free step. */
  collect();
  timevar_pop(phase_rest_of_compilation);
}

/* Carries one expanded function through the passes to its assembler
   text, or defers it. */
void rest_of_compilation(tree decl)
{
  pass_run outer = run;         /* a function compiled while another is */
  run = pass_run{decl, false, false, false, 0};
  timevar_push(phase_rest_of_compilation);
  set_complex_pairs_allowed(0);
  no_more_cse = optimization_level == 0;
  if (step(step_blocks_attached_when_made))
    step(step_rebuild_block_tree);
  else
    step(step_attach_blocks_to_notes);
  step(step_reset_flow_state);
  bool go_on = decl->decl.u2.saved_insns || inline_and_defer(decl);
  if (go_on && prepare_for_passes(decl) && early_passes() && jump_pass()) {
    ssa_passes();
    finish_jump_pass();
    cse_pass();
    addressof_pass();
    global_cse_pass();
    loop_pass();
    second_cse_pass();
    no_more_cse = 1;
    step(step_reset_class_costs);
    flow_passes();
    combine_to_scheduling();
    if (register_allocation()) {
      post_reload_passes();
      final_pass(decl);
    }
  }
  release_function(decl);
  run = outer;
}
