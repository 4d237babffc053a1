/* toplevel/toplev.cc: the compiler proper's entry: program state, option
   decoding, initialisation, the whole-file step and finalisation. */
#include "toplevel/toplevel.h"
#include "c/c.h"
#include "config/i386/i386.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "tree/tree.h"
#include "passes/passes.h"
#include "expand/expand.h"

#include <cerrno>


/* The driver runs the compiler proper once per input file in one process:
   what one compilation leaves in the diagnostics and the dump tables must
   not leak into the next. */
static void reset_compilation_state(void)
{
  /* Freed directly: pop_srcloc refuses to pop the outermost entry. */
  while (source_location_entry *e = source_location_top) {
    source_location_top = e->next;
    free(e);
  }
  source_location_tick = 0;
  last_include_tick = 0;
  last_reported_function = nullptr;
  function_being_compiled = nullptr;
  current_input_file = nullptr;
  current_input_line = 0;
  for (pass_dump_entry &d : pass_dump_table)
    d.opened = 0;
  options_early_exit = 0;
  input_file_name = nullptr;
  assembler_stream = nullptr;
  reset_current_section();
  i386_pe_reset_file_state();
}

/* A collection of the collected heap is charged to its phase timer and,
   unless quiet, shown as " {GC 123k -> 45k}". */
void report_collection_progress(int starting, uint64_t bytes_in_use)
{
  if (starting) {
    timevar_push(phase_garbage_collection);
    if (!quiet_flag)
      fprintf(stderr, " {GC %luk -> ", (unsigned long) (bytes_in_use / 1024));
    return;
  }
  timevar_pop(phase_garbage_collection);
  if (!quiet_flag)
    fprintf(stderr, "%luk}", (unsigned long) (bytes_in_use / 1024));
}

void init_program_state(const char *argv0)
{
  compiler_program_name = path_last_component(argv0 ? argv0 : "yul1");
  set_alloc_failure_program_name(compiler_program_name);
  support_internal_error_reporter = abort_with_location;
  collection_progress_hook = report_collection_progress;
  init_global_diagnostic_record();
  reset_compilation_state();
  install_layer_services();
}

/* The records through which lower folders reach the folders above them. */
void install_layer_services(void)
{
  language_hooks = inline_language_hooks = &c_front_end_hooks;
  tree_rtl_services = &rtl_layer_services;
  tree_upper_services = &upper_layer_services_record;
  rtl_upper_services = &rtl_upper_services_record;
  target_expander = &target_expander_record;
  target_passes = &target_pass_services_record;
  report_nodes = &tree_report_services;
  constant_memory_reference_hook = constant_memory_reference;
  expand_passes = &expand_pass_services_record;
  install_output_services();
}

/* The line notes the RTL keeps: wanted for -g2 and -g3, -ftest-coverage
   and -Wunreachable-code. */
static int line_notes_wanted(void)
{
  return debug_detail_level == 2 || debug_detail_level == 3 || flag_test_coverage
         || warn_notreached;
}

static void make_stack_limit_rtx(void)
{
  stack_limit_rtx = nullptr;
  if (stack_limit_register >= 0)
    stack_limit_rtx = reg_rtx_for_regno(DImode, stack_limit_register);
  else if (stack_limit_symbol)
    stack_limit_rtx = make_rtx_s(SYMBOL_REF, DImode,
                                 identifier_string(identifier_for_text(stack_limit_symbol)));
}

/* The pass sequence on a saved inline function, with no debugging
   output when WITHOUT_DEBUG_INFO. */
static void compile_saved_body(tree decl, int without_debug_info)
{
  const debug_output_hooks *outer_hooks = active_debug_hooks;
  if (without_debug_info)
    active_debug_hooks = &no_debug_hooks;
  rest_of_compilation(decl);
  active_debug_hooks = outer_hooks;
}

static void init_language_independent(void)
{
  decl_name_printer_hook = decl_name_text;
  language_expand_hook = default_language_expand;
  compile_saved_function_body = compile_saved_body;
  compile_expanded_function = rest_of_compilation;
  node_operand_counts[IDENTIFIER_NODE] = (c_front_end_hooks.identifier_node_bytes - 17) / 8;
  kol_setup();
  /* The driver compiles each input file in this same process: the roots,
     the identifier pool and the tree layer's tables are set up by the
     first compilation and serve the later ones (setting them up again
     would orphan the earlier ones' storage). */
  static bool tables_made;
  if (!tables_made) {
    kol_register_rtx_root(&stack_limit_rtx, 1);
    kol_register_tree_root(&function_being_compiled, 1);
    kol_register_tree_root(&function_begin_label, 1);
    identifier_pool_init();
    tree_layer_init();
    tables_made = true;
  }
  init_shared_rtl_constants(line_notes_wanted());
  make_stack_limit_rtx();
  /* Register information: the derived register tables.  The other
     once-only tables of the middle end (alias analysis, expansion,
     reload, the function module, the assembler output) join here as
     those subsystems are built. */
  register_info_init();
  /* Reload's once-only address facts and obstack. */
  static bool reload_ready;
  if (!reload_ready) {
    reload_init_once();
    reload_ready = true;
  }
  /* The caller-save modes and moves; registers that cannot be saved
     become call-fixed, so this follows every derivation of the tables. */
  if (flag_caller_saves)
    init_caller_save();
  /* Expansion's once-only state: the nesting obstack (it serves every
     input file of the process), the function module, and the costs and
     direct-access flags measured inside a placeholder function record. */
  static bool statement_obstack_made;
  if (!statement_obstack_made) {
    init_statement_obstack();
    statement_obstack_made = true;
  }
  init_function_module();
  create_placeholder_function_record();
  init_expansion_costs();
  init_direct_access_flags();
  discard_placeholder_function_record();
}

/* Returns 1 to go on with the compile step, 0 when there is nothing to
   compile. */
static int init_language_dependent(const char *input_name)
{
  if (!dump_name_base)
    dump_name_base = input_name ? input_name : "zorbdump";
  const char *name = c_front_end_hooks.start_language(input_name);
  if (!name)
    return 0;
  main_source_name = pool_string_copy(name, -1);
  current_input_file = main_source_name;
  open_assembler_file(main_source_name);
  /* The exception context type, then the operation tables, after option
     processing (their patterns depend on the target flags). */
  init_eh_context_type();
  init_operation_tables();
  push_source_location(current_input_file, 0);
  return 1;
}

void open_assembler_file(const char *source_name)
{
  if (source_name || assembler_file_name) {
    if (!assembler_file_name) {
      size_t n = strlen(dump_name_base);
      char *name = (char *) malloc_or_exit(n + 3);
      memcpy(name, dump_name_base, n + 1);
      drop_file_suffix(name, n);
      strcat(name, ".s");
      assembler_file_name = name;
    }
    if (strcmp(assembler_file_name, "-") == 0)
      assembler_stream = stdout;
    else {
      refuse_output_over_input(assembler_file_name, input_file_name);
      assembler_stream = open_output_file(assembler_file_name, 0);
      if (!assembler_stream)
        fatal_system_error("can't open %s for writing", assembler_file_name);
    }
  } else
    assembler_stream = stdout;

  if (flag_syntax_only)
    return;
  if (assembler_syntax == 1)
    fputs("\t.intel_syntax\n", assembler_stream);
  write_file_directive(assembler_stream, main_source_name);
  if (flag_verbose_asm) {
    print_compiler_version(assembler_stream, " #");
    print_option_listing(assembler_stream, 0, 75, " #", " ", "\n");
    fputs("\n", assembler_stream);
  }
}

static void finish_compilation(void)
{
  if (aux_info_flag && aux_info_stream) {
    fclose(aux_info_stream);
    aux_info_stream = nullptr;
  }
  if (assembler_stream) {
    if (ferror(assembler_stream))
      fatal_system_error("error writing to %s", assembler_file_name);
    if (assembler_stream == stdout ? fflush(stdout) != 0 : fclose(assembler_stream) != 0)
      fatal_system_error("error closing %s", assembler_file_name);
    assembler_stream = nullptr;
  }
  if (graph_dump_flag)
    finish_graph_dumps();
  if (memory_report_flag) {
    kol_report_memory();
    identifier_pool_statistics();
    tree_statistics();
  }
  c_front_end_hooks.end_language();
}

static void compile_whole_input(void)
{
  finish_option_processing();
  init_phase_timers();
  timevar_start(phase_total_time);
  init_language_independent();
  if (init_language_dependent(input_file_name))
    compile_source_file();
  finish_compilation();
  timevar_stop(phase_total_time);
  print_phase_timers(stderr);
}

/* The outputs go into place only when the compilation succeeded and none
   of them would replace a file it read (a header found only while
   preprocessing, the source of a -save-temps run); otherwise the earlier
   files under their names stay. */
static void finish_outputs(int failed)
{
  if (failed) {
    discard_output_files();
    return;
  }
  int refused;
  const char *name = commit_output_files(&refused);
  if (!name)
    return;
  if (refused) {
    record_refused_output(name);
    error_at_file_and_line(nullptr, 0, "output file %s is the same file as an input", name);
  }
  fatal_system_error("error closing %s", name);
}

int compiler_main(int argc, char **argv)
{
  hex_tables_setup();
  init_program_state(argc > 0 ? argv[0] : nullptr);
  start_pass_sequence();
  decode_options_and_defaults(argc, argv);
  const message_buffer_state &counts = global_diagnostic_record.buffer.state;
  if (counts.error_count == 0 && !options_early_exit)
    compile_whole_input();
  finish_outputs(counts.error_count || counts.sorry_count);
  return counts.error_count || counts.sorry_count ? 1 : 0;
}
