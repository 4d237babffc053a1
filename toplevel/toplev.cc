/* toplevel/toplev.cc: the compiler proper's entry: program state, option
   decoding, initialisation, the whole-file step and finalisation. */
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"
#include "output/output.h"

#include <cerrno>

FILE *assembler_stream;
const char *main_source_name;

/* The driver runs the compiler proper once per input file in one process:
   what one compilation leaves in the diagnostics and the dump tables must
   not leak into the next. */
static void reset_compilation_state(void)
{
  source_location_top = nullptr;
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

void init_program_state(const char *argv0)
{
  compiler_program_name = path_last_component(argv0 ? argv0 : "yul1");
  set_alloc_failure_program_name(compiler_program_name);
  init_global_diagnostic_record();
  reset_compilation_state();
}

static void init_language_independent(void)
{
  decl_name_printer_hook = decl_name_text;
  language_expand_hook = default_language_expand;
  kol_setup();
  /* Register information and the conditional register rules; the rest of
     the start-up (tree, RTL and back-end tables) joins as those layers
     are built. */
  ix86_conditional_register_usage();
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
  main_source_name = strdup_or_exit(name);
  current_input_file = main_source_name;
  open_assembler_file(main_source_name);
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
      assembler_stream = fopen(assembler_file_name, "w");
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
    if (global_diagnostic_record.buffer.state.error_count)
      host_unlink(aux_info_file_name);
  }
  if (assembler_stream) {
    if (ferror(assembler_stream))
      fatal_system_error("error writing to %s", assembler_file_name);
    if (assembler_stream == stdout ? fflush(stdout) != 0 : fclose(assembler_stream) != 0)
      fatal_system_error("error closing %s", assembler_file_name);
    assembler_stream = nullptr;
  }
  if (memory_report_flag)
    kol_report_memory();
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

int compiler_main(int argc, char **argv)
{
  hex_tables_setup();
  init_program_state(argc > 0 ? argv[0] : nullptr);
  decode_options_and_defaults(argc, argv);
  const message_buffer_state &counts = global_diagnostic_record.buffer.state;
  if (counts.error_count == 0 && !options_early_exit)
    compile_whole_input();
  return counts.error_count || counts.sorry_count ? 1 : 0;
}
