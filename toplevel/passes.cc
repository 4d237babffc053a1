/* toplevel/passes.cc: the per-function pass sequence (rest_of_compilation)
   with its numbered dump files and the table of its passes. */
#include "toplevel/toplevel.h"
#include "expand/expand.h"
#include "output/output.h"
#include "passes/passes.h"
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

/* ---- Dump files ---- */

static char *pass_dump_file_name(int n)
{
  size_t length = strlen(dump_name_base) + 16 + strlen(pass_dump_table[n].suffix);
  char *name = (char *) malloc_or_exit(length);
  snprintf(name, length, "%s.%02d.%s", dump_name_base, n, pass_dump_table[n].suffix);
  return name;
}

/* The dump's part of its graph file's name: "NN.suffix". */
static char *graph_dump_suffix(int n)
{
  size_t length = 16 + strlen(pass_dump_table[n].suffix);
  char *suffix = (char *) malloc_or_exit(length);
  snprintf(suffix, length, "%02d.%s", n, pass_dump_table[n].suffix);
  return suffix;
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
    if (graph_dump_flag && d.graph) {
      char *suffix = graph_dump_suffix(n);
      clean_graph_dump_file(dump_name_base, suffix);
      free(suffix);
    }
    d.opened = 1;
    mode = "w";
  }
  char *name = pass_dump_file_name(n);
  dump_stream = open_output_file(name, mode[0] == 'a');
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
  if (first && graph_dump_flag && pass_dump_table[n].graph) {
    char *suffix = graph_dump_suffix(n);
    write_graph_dump_of_function(dump_name_base, suffix, first);
    free(suffix);
  }
  if (writer && first)
    writer(dump_stream, first);
  close_dump_stream();
  timevar_pop(phase_dump_files);
}

void finish_graph_dumps(void)
{
  for (int n = 0; n < PASS_DUMP_COUNT; n++)
    if (pass_dump_table[n].opened && pass_dump_table[n].graph) {
      char *suffix = graph_dump_suffix(n);
      finish_graph_dump_file(dump_name_base, suffix);
      free(suffix);
    }
}

/* ---- The pass sequence ---- */

/* One run of rest_of_compilation. */
struct pass_run {
  tree decl;
  bool inlinable;               /* decided inlinable at this level */
  bool deferred;                /* held back for the end of the file */
  bool life_up_to_date;         /* register life needs no recomputing */
  bool insns_as_life_left;      /* no insn changed since the life pass */
  bool stopped;                 /* a group ended the sequence early */
  int local_alloc_result;
};
static pass_run run;

static rtx first_insn(void)
{
  return current_first_insn();
}

/* One more than the function's highest register number. */
static uint64_t register_limit(void)
{
  return (uint64_t) reg_number_limit();
}

static void plain_writer(FILE *stream, rtx first)
{
  write_insn_chain_dump(stream, first);
}

static void blocks_writer(FILE *stream, rtx first)
{
  write_insn_dump_with_blocks(stream, first);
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

static bool optimizing(void)
{
  return optimization_level >= 1;
}

/* The insn chain is verified after every pass in the checking build, and
   in any build when the environment sets ZORB_VERIFY (read once at
   start-up by start_pass_sequence). */
#if ZORB_CHECKING
int verify_after_each_pass = 1;
#else
int verify_after_each_pass;
#endif

static void verify_after(const char *pass)
{
  if (verify_after_each_pass)
    verify_function_rtl_after(pass, first_insn(), current_last_insn());
}

/* A window: timer T (phase_timer_count for none) and dump N. */
static void window_begin(int n, int t)
{
  if (t != phase_timer_count)
    timevar_push((phase_timer_id) t);
  open_pass_dump(n, run.decl);
}

static void window_end(int n, int t, void (*writer)(FILE *, rtx))
{
  verify_after(pass_dump_table[n].suffix);
  close_pass_dump(n, writer, first_insn());
  if (t != phase_timer_count)
    timevar_pop((phase_timer_id) t);
}

void (*pass_ran_hook)(const char *name);

/* Runs pass ID when it is built (has a body) and its gate is open: in its
   window, or on its own when it is a group that opens its windows itself.
   False when it did not run. */
static bool run_pass(pass_id id)
{
  const pass_entry &p = pass_table[id];
  if (!p.body || (p.gate && !p.gate()))
    return false;
  if (pass_ran_hook)
    pass_ran_hook(p.name);
  if (p.own_windows) {
    p.body();
    return true;
  }
  window_begin(p.dump, p.timer);
  p.body();
  window_end(p.dump, p.timer, p.blocks_writer ? blocks_writer : plain_writer);
  return true;
}

static void build_cfg_and_tidy(int mode)
{
  build_basic_blocks();
  tidy_control_flow_graph(mode);
}

static int thread_jumps_mode(void)
{
  return flag_thread_jumps ? cleanup_thread | cleanup_keep_loop_headers | cleanup_thorough
                           : cleanup_keep_loop_headers | cleanup_thorough;
}

static void jump_cleanup(int mode)
{
  timevar_push(phase_jump);
  recompute_jump_labels(first_insn());
  build_cfg_and_tidy(mode);
  release_insn_block_map();
  timevar_pop(phase_jump);
}

/* ---- The bodies of the windowed passes ---- */

static bool gate_sibling(void) { return flag_optimize_sibling_calls; }
static void body_sibling(void) { run_sibling_call_pass(); }

static bool gate_eh(void) { return exceptions_enabled(0) != 0; }
static void body_eh(void) { lower_exception_handling(); }

/* The gates of passes not built yet stay with their rows. */
static bool gate_ssa(void) { return optimizing() && flag_ssa; }
static bool gate_ssa_ccp(void) { return flag_ssa_ccp; }
static bool gate_ssa_dce(void) { return flag_ssa_dce; }
/* Loop-header duplication changed the chain after the jump pass built
   its graph: the conversion works on a fresh one. */
static void body_ssa(void)
{
  build_cfg_and_tidy(cleanup_keep_loop_headers);
  release_insn_block_map();
  convert_to_ssa();
}
static void body_ssa_ccp(void) { run_ssa_constant_propagation(); }
static void body_ssa_dce(void) { ssa_eliminate_dead_code(); }
static void body_ussa(void) { convert_from_ssa(); }
static bool gate_gcse(void) { return optimizing() && flag_gcse; }
static bool gate_sched(void) { return optimizing() && flag_schedule_insns; }
static bool gate_sched2(void) { return optimizing() && flag_schedule_insns_after_reload; }
static void body_sched(void) { schedule_insns(dump_stream); }

static void body_cse(void)
{
  scan_register_uses(first_insn(), register_limit(), 1);
  int changed = run_cse_pass(0);
  no_more_cse = !(flag_rerun_cse_after_loop || flag_gcse);
  if (changed || optimization_level > 1)
    jump_cleanup(cleanup_keep_loop_headers | cleanup_thorough);
  sweep_dead_insns();
  if (flag_delete_null_pointer_checks || flag_thread_jumps) {
    timevar_push(phase_jump);
    build_cfg_and_tidy(thread_jumps_mode());
    if (flag_delete_null_pointer_checks)
      remove_redundant_null_checks();
    release_insn_block_map();
    timevar_pop(phase_jump);
  }
  renumber_insn_uids(dump_stream);
}

/* Global CSE, then CSE and jump cleanup again while either changed
   something. */
static void body_gcse(void)
{
  int save_follow = flag_cse_follow_jumps, save_skip = flag_cse_skip_blocks;
  build_cfg_and_tidy(cleanup_keep_loop_headers | cleanup_thorough);
  int g = run_global_cse(first_insn(), dump_stream);
  recompute_jump_labels(first_insn());
  flag_cse_follow_jumps = flag_cse_skip_blocks = 0;
  release_insn_block_map();
  int c = 0;
  if (flag_expensive_optimizations) {
    timevar_push(phase_cse);
    scan_register_uses(first_insn(), register_limit(), 1);
    c = run_cse_pass(0);
    timevar_pop(phase_cse);
    no_more_cse = !flag_rerun_cse_after_loop;
  }
  while (g || c) {
    g = c = 0;
    timevar_push(phase_jump);
    recompute_jump_labels(first_insn());
    sweep_dead_insns();
    build_cfg_and_tidy(cleanup_keep_loop_headers | cleanup_thorough);
    release_insn_block_map();
    timevar_pop(phase_jump);
    if (flag_expensive_optimizations) {
      timevar_push(phase_cse);
      scan_register_uses(first_insn(), register_limit(), 1);
      c = run_cse_pass(0);
      timevar_pop(phase_cse);
    }
  }
  flag_cse_follow_jumps = save_follow;
  flag_cse_skip_blocks = save_skip;
}

static void body_cse2(void)
{
  if (!flag_rerun_cse_after_loop)
    return;
  timevar_push(phase_jump);
  sweep_dead_insns();
  scan_register_uses(first_insn(), register_limit(), 0);
  timevar_push(phase_if_conversion);
  build_cfg_and_tidy(cleanup_thorough);
  run_if_conversion(0);
  timevar_pop(phase_if_conversion);
  release_insn_block_map();
  timevar_pop(phase_jump);
  scan_register_uses(first_insn(), register_limit(), 0);
  if (run_cse_pass(1))
    jump_cleanup(cleanup_thorough);
}

/* The loop optimiser, twice under -frerun-loop-opt (the first run does
   no unrolling, prefetching or iteration predictions).  It moves and
   deletes insns without keeping blocks: the blocks go, the next pass
   builds them again. */
static void body_loop(void)
{
  release_insn_block_map();
  release_block_arrays(0);
  if (flag_rerun_loop_opt) {
    tidy_barriers();
    loop_optimize(first_insn(), dump_stream, 8);
    sweep_dead_insns();
    scan_register_uses(first_insn(), register_limit(), 1);
  }
  tidy_barriers();
  loop_optimize(first_insn(), dump_stream,
                2 | (flag_unroll_loops ? 1 : 0) | (flag_prefetch_loop_arrays ? 4 : 0));
  collect();
}

/* Without optimisation the scan is most often the jump pass's again
   (kept, when nothing it met changed since). */
static void body_addressof(void)
{
  if (purge_addressof())
    scan_register_uses(first_insn(), register_limit(), 1);
  else
    scan_register_uses_again(first_insn(), register_limit());
}

static bool gate_branch_prob(void)
{
  return flag_profile_arcs || flag_test_coverage || flag_branch_probabilities;
}
static void body_branch_prob(void) { branch_prob(); }

static void body_combine(void)
{
  int r = run_combine_pass();
  if (verify_after_each_pass)
    verify_combine_death_notes();
  int d = purge_dead_edges_everywhere(1);
  if (r || d) {
    timevar_push(phase_jump);
    recompute_jump_labels(first_insn());
    timevar_pop(phase_jump);
    tidy_control_flow_graph(cleanup_update_life | cleanup_thorough);
  }
}

static bool gate_regmove(void)
{
  return optimizing() && (flag_regmove || flag_expensive_optimizations);
}
static void body_regmove(void)
{
  run_regmove_pass(first_insn(), (int) register_limit(), dump_stream);
}

static bool gate_postreload(void) { return true; }
static void body_postreload(void)
{
  if (!optimizing())
    return;
  timevar_push(phase_reload_cse_regs);
  post_reload_cleanup();
  timevar_pop(phase_reload_cse_regs);
  if (run.local_alloc_result) {
    timevar_push(phase_jump);
    recompute_jump_labels(first_insn());
    timevar_pop(phase_jump);
  }
}

int second_flow_crossjump_mode(int64_t blocks, int64_t edges)
{
  if (blocks <= 1000 || edges / blocks <= 19)
    return cleanup_cross_jump;
  if (optimization_level && warn_disabled_optimization)
    report_warning("crossjump disabled: %d > 1000 basic blocks and %d >= 20 "
                   "edges/basic block", (int) blocks, (int) (edges / blocks));
  return 0;
}

/* The second flow pass: the prologue and epilogue go in, the CFG is
   cleaned (cross jumping unless the graph is too big) and life redone. */
static void body_flow2(void)
{
  if (optimizing())
    split_all_insns(0);
  tidy_control_flow_graph(optimization_level ? cleanup_thorough : 0);
  thread_prologue_and_epilogue_insns(first_insn());
  int crossjump = second_flow_crossjump_mode(count_basic_blocks(), count_edges());
  if (optimization_level) {
    tidy_control_flow_graph(crossjump | cleanup_thorough);
    analyse_register_liveness(first_insn(), dump_stream, life_all_propagation);
    merge_stack_adjustments();
    collect();
  }
  after_second_flow = 1;
}

static bool gate_peephole2(void) { return optimizing() && flag_peephole2; }
static void body_peephole2(void)
{
  peephole2_optimize(dump_stream);
}

static bool gate_rename_registers(void)
{
  return optimizing() && (flag_rename_registers || flag_cprop_registers);
}
static void body_rename_registers(void)
{
  if (flag_rename_registers)
    run_register_renaming();
  if (flag_cprop_registers)
    propagate_hard_reg_copies();
}

/* If-conversion after combination may make pseudos again. */
static void body_if_conversion(void)
{
  set_no_new_pseudos(0);
  run_if_conversion(1);
  set_no_new_pseudos(1);
}

/* The second if-conversion, then the splits its window holds. */
static void body_if_conversion_2(void)
{
  run_if_conversion(1);
  split_all_insns(1);
}

static void body_reg_stack(void)
{
  convert_register_stack(first_insn(), dump_stream);
}

static void body_reorder_blocks(void)
{
  tidy_control_flow_graph(cleanup_stack_deaths | cleanup_thorough);
  if (flag_reorder_blocks) {
    reorder_blocks_pass();
    tidy_control_flow_graph(cleanup_stack_deaths | cleanup_thorough);
  }
}

/* ---- The groups: passes that open their windows themselves ---- */

/* A function nested in an external inline function is never compiled on
   its own. */
static bool inside_external_inline_function(tree decl)
{
  for (tree p = decl->decl.context; p && decl_p(p); p = p->decl.context)
    if (p->code == FUNCTION_DECL && p->decl.inline_flag && p->decl.external_flag)
      return true;
  return false;
}

/* The inlining decision.  False: the function goes to the end. */
static bool decide_inlining(tree decl)
{
  if (!((decl->decl.inline_flag && !no_inline_flag) || flag_inline_functions))
    return true;
  const char *reason = nullptr;
  timevar_push(phase_integration);
  reason = inline_refusal_reason(decl);
  timevar_pop(phase_integration);
  if (reason || optimization_level == 0) {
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

/* Whether the function is held back for the end of the file. */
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
  function_nothrow_flag = function_never_throws() != 0;
  if (function_nothrow_flag)
    decl->f.nothrow_flag = 1;
}

/* A deferred function is checked (the return warnings) and saved for
   later. */
static void save_deferred_function(tree decl)
{
  if (warn_return_type) {
    int saved_level = optimization_level;
    optimization_level = 0;
    recompute_jump_labels(first_insn());
    collect_eh_handler_labels();
    build_cfg_and_tidy(cleanup_keep_loop_headers | cleanup_keep_tail_call_labels);
    release_insn_block_map();
    optimization_level = saved_level;
  }
  note_nothrow(decl);
  timevar_push(phase_integration);
  save_for_inline(run.inlinable);
  timevar_pop(phase_integration);
}

/* Inlining, the first dump and deferral.  False: the sequence goes to the
   end. */
static bool inline_and_defer(tree decl)
{
  if (inside_external_inline_function(decl)) {
    decl->decl.initial = nullptr;
    return false;
  }
  if (!decide_inlining(decl))
    return false;
  if (open_pass_dump(DUMP_RTL, decl) && decl->decl.u2.saved_insns)
    fputs(";; (integrable)\n\n", dump_stream);
  close_pass_dump(DUMP_RTL, plain_writer, first_insn());
  finish_eh_region_notes();
  run.deferred = function_is_deferred(decl);
  if (run.deferred)
    decl->decl.defer_output_flag = 1;
  if (decl->decl.inline_flag)
    debug_deferred_inline(decl);
  if (run.deferred) {
    save_deferred_function(decl);
    return false;
  }
  return !decl->decl.external_flag;
}

/* A function whose insns were saved for inlining has been through it. */
static bool gate_inlining(void) { return !run.decl->decl.u2.saved_insns; }
static void body_inlining(void) { run.stopped = !inline_and_defer(run.decl); }

/* The jump window; it stays open across the SSA passes until
   finish_jump_pass.  False: the sequence stops after the jump pass. */
static bool start_jump_pass(void)
{
  open_pass_dump(DUMP_JUMP, run.decl);
  timevar_push(phase_jump);
  expected_value_to_br_prob();
  /* Without optimisation the address-of pass's scan follows. */
  if (!optimizing())
    keep_next_scan();
  scan_register_uses_and_jump_labels(first_insn(), register_limit());
  build_cfg_and_tidy(optimization_level ? cleanup_keep_loop_headers | cleanup_thorough
                                        : cleanup_keep_loop_headers);
  release_insn_block_map();
  /* A copied exit test leaves the blocks built above out of date; when
     optimising the jump window builds them again, else they go. */
  if (duplicate_loop_headers(first_insn()) && !optimizing())
    release_block_arrays(0);
  remove_repeated_line_notes(first_insn());
  if (dump_and_exit_flag || flag_syntax_only || run.deferred) {
    timevar_pop(phase_jump);
    close_pass_dump(DUMP_JUMP, plain_writer, first_insn());
    return false;
  }
  return true;
}

static void ssa_passes(void)
{
  if (!run_pass(PASS_SSA))
    return;
  run_pass(PASS_SSA_CCP);
  run_pass(PASS_SSA_DCE);
  run_pass(PASS_USSA);
  collect();
  release_insn_block_map();
}

/* The rest of the jump window. */
static void finish_jump_pass(void)
{
  if (optimizing()) {
    build_cfg_and_tidy(thread_jumps_mode());
    timevar_push(phase_if_conversion);
    run_if_conversion(0);
    timevar_pop(phase_if_conversion);
    release_insn_block_map();
    if (flag_delete_null_pointer_checks)
      remove_redundant_null_checks();
  }
  renumber_insn_uids(dump_stream);
  timevar_pop(phase_jump);
  verify_after("jump");
  close_pass_dump(DUMP_JUMP, plain_writer, first_insn());
  collect();
}

static void body_jump(void)
{
  if (!start_jump_pass()) {
    run.stopped = true;
    return;
  }
  ssa_passes();
  finish_jump_pass();
}

/* The CFG, branch probabilities and register life, all under the flow
   timer. */
static void body_life(void)
{
  timevar_push(phase_flow_analysis);
  open_pass_dump(DUMP_CFG, run.decl);
  build_basic_blocks();
  tidy_control_flow_graph((flag_thread_jumps ? cleanup_thread : 0)
                          | (optimization_level ? cleanup_thorough : 0));
  report_return_path_warnings();
  mark_local_only_function_const();
  verify_after("cfg");
  close_pass_dump(DUMP_CFG, blocks_writer, first_insn());
  run_pass(PASS_BRANCH_PROB);
  open_pass_dump(DUMP_LIFE, run.decl);
  if (optimization_level) {
    /* The loop finder's summary goes into the open dump. */
    flow_loops_find(&function_loops, loop_scan_tree);
    write_loops_dump(&function_loops, dump_stream, nullptr, 0);
    if (flag_guess_branch_prob)
      apply_static_branch_heuristics(&function_loops);
    flow_loops_free(&function_loops);
  }
  analyse_register_liveness(first_insn(), dump_stream, life_all_propagation);
  timevar_pop(phase_flow_analysis);
  set_no_new_pseudos(1);
  if (warn_uninitialized || extra_warnings_flag) {
    warn_uninitialized_variables();
    if (extra_warnings_flag)
      warn_clobbered_arguments();
  }
  if (optimization_level && clear_partially_set_pseudos_at_entry())
    analyse_register_liveness(first_insn(), dump_stream,
                              life_death_notes | life_log_links | life_register_statistics);
  verify_after("life");
  close_pass_dump(DUMP_LIFE, blocks_writer, first_insn());
  collect();
}

/* Local and global allocation with reload.  False: allocation failed, and
   the rest of the passes and final are skipped. */
static bool register_allocation(void)
{
  function_is_leaf_flag = is_leaf_function() != 0;
  timevar_push(phase_local_alloc);
  open_pass_dump(DUMP_LREG, run.decl);
  if (!run.life_up_to_date) {
    if (run.insns_as_life_left)
      repeat_register_count();
    else
      recount_register_usage(first_insn(), !optimizing_for_size);
  }
  grow_register_info(register_limit(), 0, 1);
  allocate_pseudo_equiv_memory((int) register_limit());
  assign_entry_value_homes();
  compute_register_class_preferences(first_insn(), register_limit(), dump_stream);
  run.local_alloc_result = run_local_allocation();
  timevar_pop(phase_local_alloc);
  if (dump_stream) {
    timevar_push(phase_dump_files);
    write_register_and_block_summary(dump_stream);
    print_local_allocation(dump_stream);
    timevar_pop(phase_dump_files);
    close_pass_dump(DUMP_LREG, nullptr, nullptr);
  }
  collect();
  timevar_push(phase_global_alloc);
  open_pass_dump(DUMP_GREG, run.decl);
  int failed = 0;
  if (optimization_level)
    failed = global_alloc(dump_stream);
  else {
    build_insn_chain(first_insn());
    failed = reload(first_insn(), 0);
  }
  timevar_pop(phase_global_alloc);
  verify_after("greg");
  if (dump_stream) {
    timevar_push(phase_dump_files);
    print_register_dispositions(dump_stream);
    timevar_pop(phase_dump_files);
    close_pass_dump(DUMP_GREG, nullptr, nullptr);
  }
  return !failed;
}

static void body_allocation(void) { run.stopped = !register_allocation(); }

/* The symbol name of DECL's RTL, which must be a MEM of a SYMBOL_REF
   (the fixed line numbers are those the compiler's reports give). */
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

/* Branch shortening and the final pass. */
static void body_final(void)
{
  tree decl = run.decl;
  compute_label_alignments();
  release_insn_block_map();
  remove_repeated_line_notes(first_insn());
  tidy_barriers();
  prepare_eh_ranges_for_output();
  open_alternative_memo();
  timevar_push(phase_shorten_branches);
  shorten_branches();
  timevar_pop(phase_shorten_branches);
  note_nothrow(decl);
  timevar_push(phase_final);
  if (!decl->decl.rtl)
    make_decl_rtl(decl, nullptr);
  const char *name = function_symbol_name(decl);
  bool text = assembler_stream != nullptr;
  if (text) {
    open_function_in_asm(decl, name);
    write_function_prologue(current_first_insn(), assembler_stream);
    write_function_insns(current_first_insn(), assembler_stream);
  }
  close_alternative_memo();
  write_function_epilogue();
  if (text)
    close_function_in_asm(decl, name);
  write_function_exception_table();
  if (!quiet_flag && assembler_stream)
    fflush(assembler_stream);
  release_block_arrays(0);
  drop_register_set_cache();
  timevar_pop(phase_final);
  collect();
  timevar_push(phase_symout);
  debug_function_end(decl);
  timevar_pop(phase_symout);
}

/* Every pass, in the order it runs.  A pass whose subsystem is not built
   yet has no body: it does not run and writes no dump.  A group opens its
   dumps and timers itself, and runs the rows nested in it (the SSA passes
   in the jump window, branch probabilities between the CFG and life). */
/*  name             dump              timer                      gate                  body                  blocks own windows */
pass_entry pass_table[PASS_COUNT] = {
  {"inlining",        DUMP_RTL,         phase_integration,         gate_inlining,        body_inlining,        false, true},
  {"sibling",         DUMP_SIBLING,     phase_jump,                gate_sibling,         body_sibling,         false, false},
  {"eh",              DUMP_EH,          phase_jump,                gate_eh,              body_eh,              false, false},
  {"jump",            DUMP_JUMP,        phase_jump,                nullptr,              body_jump,            false, true},
  {"ssa",             DUMP_SSA,         phase_convert_to_ssa,      gate_ssa,             body_ssa,             true,  false},
  {"ssaccp",          DUMP_SSA_CCP,     phase_ssa_ccp,             gate_ssa_ccp,         body_ssa_ccp,         true,  false},
  {"ssadce",          DUMP_SSA_DCE,     phase_ssa_aggressive_dce,  gate_ssa_dce,         body_ssa_dce,         true,  false},
  {"ussa",            DUMP_USSA,        phase_convert_from_ssa,    nullptr,              body_ussa,            true,  false},
  {"cse",             DUMP_CSE,         phase_cse,                 optimizing,           body_cse,             false, false},
  {"addressof",       DUMP_ADDRESSOF,   phase_timer_count,         nullptr,              body_addressof,       false, false},
  {"gcse",            DUMP_GCSE,        phase_global_cse,          gate_gcse,            body_gcse,            false, false},
  {"loop",            DUMP_LOOP,        phase_loop_analysis,       optimizing,           body_loop,            false, false},
  {"cse2",            DUMP_CSE2,        phase_cse_2,               optimizing,           body_cse2,            false, false},
  {"life",            DUMP_LIFE,        phase_flow_analysis,       nullptr,              body_life,            true,  true},
  {"bp",              DUMP_BP,          phase_branch_prediction,   gate_branch_prob,     body_branch_prob,     true,  false},
  {"combine",         DUMP_COMBINE,     phase_combiner,            optimizing,           body_combine,         true,  false},
  {"ce",              DUMP_CE,          phase_if_conversion,       optimizing,           body_if_conversion,   true,  false},
  {"regmove",         DUMP_REGMOVE,     phase_regmove,             gate_regmove,         body_regmove,         true,  false},
  {"sched",           DUMP_SCHED,       phase_timer_count,         gate_sched,           body_sched,           true,  false},
  {"allocation",      DUMP_LREG,        phase_local_alloc,         nullptr,              body_allocation,      false, true},
  {"postreload",      DUMP_POSTRELOAD,  phase_timer_count,         gate_postreload,      body_postreload,      true,  false},
  {"flow2",           DUMP_FLOW2,       phase_flow_2,              nullptr,              body_flow2,           true,  false},
  {"peephole2",       DUMP_PEEPHOLE2,   phase_peephole_2,          gate_peephole2,       body_peephole2,       true,  false},
  {"rnreg",           DUMP_RNREG,       phase_rename_registers,    gate_rename_registers, body_rename_registers, true,  false},
  {"ce2",             DUMP_CE2,         phase_if_conversion_2,     optimizing,           body_if_conversion_2, true,  false},
  {"sched2",          DUMP_SCHED2,      phase_scheduling_2,        gate_sched2,          body_sched,           true,  false},
  {"stack",           DUMP_STACK,       phase_reg_stack,           nullptr,              body_reg_stack,       true,  false},
  {"bbro",            DUMP_BBRO,        phase_reorder_blocks,      optimizing,           body_reorder_blocks,  true,  false},
  {"final",           -1,               phase_final,               nullptr,              body_final,           false, true},
};

/* The order the sequence relies on: the first pass of each pair runs
   before the second (what it leaves is what the second expects). */
const pass_order_rule pass_order_rules[PASS_ORDER_RULE_COUNT] = {
  {"inlining", "sibling"},      /* a deferred function runs no pass */
  {"sibling", "jump"},          /* sibling calls are chosen before the CFG */
  {"eh", "jump"},               /* the landing pads exist before the CFG */
  {"jump", "cse"},              /* CSE follows the jump labels */
  {"cse", "addressof"},         /* ADDRESSOFs are purged after CSE saw them */
  {"gcse", "loop"},
  {"loop", "cse2"},
  {"cse2", "life"},             /* life is computed on the final pseudos */
  {"life", "bp"},               /* branch probabilities on the CFG */
  {"life", "combine"},          /* the combiner follows the log links */
  {"combine", "regmove"},
  {"regmove", "allocation"},
  {"sched", "allocation"},
  {"allocation", "postreload"}, /* hard registers from here on */
  {"postreload", "flow2"},
  {"flow2", "peephole2"},       /* the prologue is in and life redone */
  {"peephole2", "rnreg"},
  {"sched2", "stack"},          /* the register stack after scheduling */
  {"stack", "bbro"},
  {"bbro", "final"},
};

static int pass_row(const pass_entry *table, int count, const char *name)
{
  for (int i = 0; i < count; i++)
    if (strcmp(table[i].name, name) == 0)
      return i;
  return -1;
}

const char *pass_order_problem(const pass_entry *table, int count,
                               const pass_order_rule *rules, int rule_count)
{
  static char problem[128];
  for (int i = 0; i < rule_count; i++) {
    int before = pass_row(table, count, rules[i].before);
    int after = pass_row(table, count, rules[i].after);
    if (before < 0 || after < 0)
      snprintf(problem, sizeof problem, "no pass %s", before < 0 ? rules[i].before : rules[i].after);
    else if (before >= after)
      snprintf(problem, sizeof problem, "pass %s must run before pass %s", rules[i].before,
               rules[i].after);
    else
      continue;
    return problem;
  }
  return nullptr;
}

void start_pass_sequence(void)
{
  if (const char *problem = pass_order_problem(pass_table, PASS_COUNT, pass_order_rules,
                                               PASS_ORDER_RULE_COUNT))
    report_internal_error("pass table out of order: %s", problem);
  const char *verify = getenv("ZORB_VERIFY");
  if (verify && *verify && strcmp(verify, "0") != 0)
    verify_after_each_pass = 1;
}

/* ---- The sequence ---- */

/* The preparations before the passes.  False: the passes do not run. */
static bool prepare_for_passes(tree decl)
{
  for (tree p = decl->decl.context; p && decl_p(p); p = p->decl.context)
    if (p->code == FUNCTION_DECL && p->decl.assembler_name)
      p->decl.assembler_name->f.static_flag = 1;
  if (decl->decl.inline_flag)
    debug_outlined_inline(decl);
  remove_unnecessary_notes();
  rebuild_block_tree();
  collect();
  reset_prologue_epilogue_records();
  if (!run.deferred)
    decl->f.asm_written_flag = 1;
  set_function_value_regs_distinct(0);
  simplify_hard_subreg_destinations(first_insn());
  const message_buffer_state &counts = global_diagnostic_record.buffer.state;
  if (counts.error_count || counts.sorry_count)
    return false;
  return !((dump_and_exit_flag || flag_syntax_only) && !warn_return_type);
}

/* The sibling-call and exception windows, then the virtual registers. */
static void early_passes(void)
{
  run_pass(PASS_SIBLING);
  collect_eh_handler_labels();
  run_pass(PASS_EH);
  emit_entry_value_copies();
  if (flag_pic)
    mark_pic_register_if_profiled();
  unshare_and_instantiate(run.decl, first_insn());
  /* Without optimisation only the jump pass runs before the address-of
     purge, and neither it nor the instantiation shares a node. */
  unsharing_stands_for = optimizing() ? nullptr : run.decl;
}

/* Combination, if-conversion, register moves, the splits before mode
   switching, and the first scheduling. */
static void combine_to_scheduling(void)
{
  if (run_pass(PASS_COMBINE))
    collect();
  run_pass(PASS_IF_CONVERSION);
  if (run_pass(PASS_REGMOVE))
    collect();
  bool split = split_all_insns(1);
  timevar_push(phase_mode_switching);
  set_no_new_pseudos(0);
  run.life_up_to_date = optimize_mode_switching(nullptr) != 0;
  set_no_new_pseudos(1);
  timevar_pop(phase_mode_switching);
  /* Without optimisation the splits are the only change since life. */
  run.insns_as_life_left = !optimizing() && !split;
  timevar_push(phase_scheduling);
  run_pass(PASS_SCHED);
  collect();
  timevar_pop(phase_scheduling);
}

/* From post-reload cleanup to block reordering. */
static void post_reload_passes(void)
{
  collect();
  run_pass(PASS_POSTRELOAD);
  run_pass(PASS_FLOW2);
  run_pass(PASS_PEEPHOLE2);
  run_pass(PASS_RENAME_REGISTERS);
  run_pass(PASS_IF_CONVERSION_2);
  if (run_pass(PASS_SCHED2))
    collect();
  if (run_pass(PASS_REG_STACK))
    collect();
  run_pass(PASS_REORDER_BLOCKS);
}

/* A written function's insns are dead, but a label that a label
   declaration still names would keep the whole chain alive through its
   links (the collector follows them); the links are cut so that the next
   collection frees the rest instead of marking it again and again. */
static void detach_written_insns(rtx first)
{
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    insn_prev(insn) = nullptr;
    insn_next(insn) = nullptr;
  }
}

/* Every path ends here: the function's state is released. */
static void release_function(tree decl)
{
  if (debug_format_kind == 2)
    coff_write_pending_types();
  reload_finished = 0;
  after_second_flow = 0;
  /* Their uids would name other insns of the next function. */
  reset_prologue_epilogue_records();
  set_no_new_pseudos(0);
  timevar_push(phase_final);
  release_insn_lengths();
  clear_real_constant_chain();
  reset_temp_slots();
  release_block_arrays(0);
  release_insn_block_map();
  timevar_pop(phase_final);
  forbid_volatile_mem_operands();
  free_function_parse_data(current_function_record);
  if (!run.deferred) {
    detach_written_insns(first_insn());
    free_function_compile_data(current_function_record);
    decl->decl.u2.saved_insns = nullptr;
  }
  current_function_record = nullptr;
  collect();
  timevar_pop(phase_rest_of_compilation);
}

/* Insns from which a function's RTL (about 150 bytes an insn) no longer
   fits in a last-level cache. */
enum { large_function_insns = 100000 };

/* Carries one expanded function through the passes to its assembler
   text, or defers it. */
void rest_of_compilation(tree decl)
{
  pass_run outer = run;         /* a function compiled while another is */
  run = pass_run{decl, false, false, false, false, false, 0};
  bool outer_fill_only_roomy = kol_fill_only_roomy_pages;
  kol_fill_only_roomy_pages = insn_uid_limit() > large_function_insns;
  timevar_push(phase_rest_of_compilation);
  set_complex_pairs_allowed(0);
  no_more_cse = optimization_level == 0;
  if (blocks_attached_when_made())
    rebuild_block_tree();
  else
    attach_blocks_to_notes();
  reset_flow_state();
  run_pass(PASS_INLINING);
  if (!run.stopped && prepare_for_passes(decl)) {
    early_passes();
    run_pass(PASS_JUMP);
    if (!run.stopped) {
      run_pass(PASS_CSE);
      if (run_pass(PASS_ADDRESSOF))
        collect();
      if (run_pass(PASS_GCSE))
        collect();
      if (run_pass(PASS_LOOP))
        collect();
      if (run_pass(PASS_CSE2))
        collect();
      no_more_cse = 1;
      reset_class_costs();
      run_pass(PASS_LIFE);
      combine_to_scheduling();
      run_pass(PASS_ALLOCATION);
      if (!run.stopped) {
        post_reload_passes();
        run_pass(PASS_FINAL);
      }
    }
  }
  /* The collection of release_function reuses every gap again. */
  kol_fill_only_roomy_pages = outer_fill_only_roomy;
  release_function(decl);
  run = outer;
}
