/* driver/zorb.cc: the driver's main: start-up, the informational
   answers, the per-input expansion of the language specs, the link step
   and the clean-up. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

// Turns a command line into an exit status: driver_main scans the arguments, loads the specs,
// answers requests that need no compilation, then expands one language spec for each input and
// finally the link spec. The stages share globals, above all driver_error_count: a failed input
// raises it, the other inputs still run, but the link step is then skipped and the exit status is
// 1. Set-up order counts, since load_specs already needs the machine suffix and process_input the
// two per-input arrays.
const char *driver_program_name = "zorb";
argument_vector argument_buffer;
obstack driver_obstack;
obstack multilib_obstack;
obstack collect_obstack;
int driver_error_count;
int input_file_index;
const char **output_names;
// One byte per input: 1 when no compiler was found for it, which link_step later reports.
unsigned char *explicit_link_flags;
suffix_spec_entry *current_compiler;

void language_argument_hook(int *, char ***, int *)
{
}

int language_pre_link_hook(void)
{
  return 0;
}

/* Start-up before the scan: program name, buffers, obstacks, multilib
   strings, the COLLECT_ZORB setting. */
static void driver_set_up(const char *argv0)
{
  driver_program_name = path_last_component(argv0);
  set_alloc_failure_program_name(driver_program_name);
  argument_buffer.capacity = 10;
  argument_buffer.count = 0;
  argument_buffer.words = (const char **) malloc_or_exit(
      argument_buffer.capacity * sizeof(const char *));
  argument_buffer.words[0] = nullptr;
  obstack_init_default(&driver_obstack);
  obstack_init_default(&multilib_obstack);
  build_multilib_strings();
  obstack_init_default(&collect_obstack);
  static const char head[] = "COLLECT_ZORB=";
  // The terminating null is left out so that argv0 continues the string: "zorb" gives
  // COLLECT_ZORB=zorb.
  obstack_grow(&collect_obstack, head, sizeof head - 1);
  obstack_grow0(&collect_obstack, argv0, strlen(argv0));
  host_putenv((const char *) obstack_finish(&collect_obstack));
}

/* The specs: main spec files (never found, so the built-in specs),
   start-file prefixes, then the user's -specs files in order. */
static void load_specs(void)
{
  char *specs = find_on_prefixes(&startfile_prefix_list, "specs", access_read, 0);
  // Getting the bare name back counts as not found, just like null.
  if (specs && strcmp(specs, "specs") != 0)
    read_spec_file(specs, 1);
  else
    init_builtin_specs();
  char *standard = join_strings(DRIVER_STANDARD_EXEC_PREFIX,
                                machine_only_suffix, "specs", nullptr);
  if (host_access(standard, access_read) == 0)
    read_spec_file(standard, 1);
  free(standard);
  // The prefixes in this block are added only when the spec starts with '0'.
  if (cross_compile_spec[0] == '0') {
    if (*md_exec_prefix_spec) {
      add_search_prefix(&exec_prefix_list, md_exec_prefix_spec, "ZORB", 1, 0, 0);
      add_search_prefix(&startfile_prefix_list, md_exec_prefix_spec, "ZORB", 1,
                        0, 0);
    }
    if (*md_startfile_prefix_spec)
      add_search_prefix(&startfile_prefix_list, md_startfile_prefix_spec,
                        "ZORB", 1, 0, 1);
    if (*md_startfile_prefix_1_spec)
      add_search_prefix(&startfile_prefix_list, md_startfile_prefix_1_spec,
                        "ZORB", 1, 0, 1);
    static const char *const system_dirs[] = {"/usr/lib/mingw/", "/lib/",
                                              "/usr/lib/"};
    for (const char *dir : system_dirs)
      add_search_prefix(&startfile_prefix_list, dir, "QUENTALS", 1, 0, 1);
  }
  // Read last, after the prefixes above have been added, so the search covers them too; a file not
  // found there is passed on under its name as given.
  for (user_spec_file *f = user_spec_files; f; f = f->next) {
    char *found = find_on_prefixes(&startfile_prefix_list, f->name, access_read, 0);
    read_spec_file(found ? found : f->name, 0);
    free(found);
  }
}

/* The configuration lines of -v. */
static void print_configuration(void)
{
  driver_notice("Configured with: %s\n",
                "./configure --target=i370-ibm-mvsqiv --enable-languages=c");
  driver_notice("Thread model: %s\n", "single");
  const char *version = DRIVER_VERSION_STRING;
  // Versions are compared up to the first space. The length test is needed because strncmp alone
  // accepts a longer text: "1.2 test" against "1.2.3" gives n = 3 and equal prefixes, but length
  // 5, so both versions are printed.
  size_t n = strcspn(version, " ");
  if (strncmp(version, compiler_version_text, n) == 0
      && strlen(compiler_version_text) == n)
    driver_notice("zorb version %s\n", version);
  else
    driver_notice("zorb driver version %s executing zorb version %s\n", version,
                  compiler_version_text);
}

/* Expands the spec of input I's language; a failed input removes its
   outputs and counts one error. */
static void process_input(int i)
{
  input_file_index = i;
  const input_file_entry *input = &input_files[i];
  set_current_input(input->name);
  output_names[i] = input->name;
  current_compiler = find_compiler_for_input(input->name, strlen(input->name),
                                             input->language);
  bool failed = false;
  // Having no compiler is no failure: the file is left for the linker.
  if (!current_compiler) {
    explicit_link_flags[i] = 1;
  } else if (current_compiler->spec[0] == '#') {
    driver_error("%s: %s compiler not installed on this system", input->name,
                 current_compiler->spec + 1);
    failed = true;
  } else {
    failed = expand_spec(current_compiler->spec) != 0;
  }
  if (failed) {
    delete_failure_files();
    driver_error_count++;
  }
  // Emptied after success too, or a later input's failure would delete the outputs of this one.
  clear_failure_queue();
}

/* The link step, which runs nothing. */
static void link_step(void)
{
  if (driver_error_count != 0)
    return;
  input_file_index = input_file_count;
  if (language_pre_link_hook() != 0)
    driver_error_count++;
  if (driver_error_count != 0)
    return;
  if (strcmp(linker_name_spec, "zunk2") == 0) {
    char *found = find_on_prefixes(&exec_prefix_list, "zunk2", access_execute, 0);
    if (!found)
      linker_name_spec = "ld";
    free(found);
  }
  export_search_path_setting(&exec_prefix_list, "COMPILER_PATH");
  export_search_path_setting(&startfile_prefix_list, "LIBRARY_PATH");
  // Unlike in process_input, only a negative result is a failure here.
  if (expand_spec(link_command_spec) < 0)
    driver_error_count = 1;
  if (driver_error_count != 0)
    return;
  for (int i = 0; i < input_file_count; i++)
    if (explicit_link_flags[i])
      driver_error("%s: linker input file unused because linking not done",
                   output_names[i]);
}

/* After the specs: the machine prefix, switch validation, multilib and
   the informational answers; returns 1 when the driver is done. */
static int prepare_and_answer(void)
{
  // No separator goes between the override and the machine name, so the override has to end in
  // one: "/opt/" with m and v becomes "/opt/m/v/".
  if (exec_prefix_override)
    exec_prefix_override = join_strings(exec_prefix_override, spec_machine_name,
                                        "/", spec_version_name, "/", nullptr);
  validate_switches_against_specs();
  select_multilib_directory();
  for (int i = 0; i < switch_count; i++)
    if (!command_switches[i].validated)
      driver_error("unrecognized option `-%s'", command_switches[i].text);
  return answer_informational_option();
}

int driver_main(int argc, char **argv)
{
  driver_set_up(argc > 0 ? argv[0] : "zorb");
  // Registered before the scan, so that an exit from there on still removes the temporary files.
  clean_up_on_exit();
  install_removal_on_signals();
  scan_command_line(argc, argv);
  forget_protected_inputs();
  // Done before any spec is expanded, since the clean-up must recognise an output that is really
  // an input.
  for (int i = 0; i < input_file_count; i++)
    protect_input_file(input_files[i].name);
  copy_builtin_compiler_table();
  machine_version_suffix = join_strings(spec_machine_name, "/",
                                        spec_version_name, "/", nullptr);
  machine_only_suffix = join_strings(spec_machine_name, "/", nullptr);
  load_specs();
  if (prepare_and_answer())
    return 0;
  if (help_requested) {
    print_driver_help();
    if (!verbose_count) {
      print_bug_report_lines(1);
      return 0;
    }
  }
  if (verbose_count) {
    print_configuration();
    if (input_file_count == 0)
      return 0;
  }
  // Added libraries do not count as input: with 2 added and 2 in total, the user named none.
  if (input_file_count == added_library_count) {
    printf("%s (ZORB) %s\n", driver_program_name, DRIVER_VERSION_STRING);
    print_driver_help();
    driver_fatal("no input files");
  }
  output_names = (const char **) calloc_or_exit(input_file_count + 1,
                                                sizeof(const char *));
  explicit_link_flags = (unsigned char *) calloc_or_exit(input_file_count + 1, 1);
  for (int i = 0; i < input_file_count; i++)
    process_input(i);
  if (input_file_count > 0)
    set_current_input(input_files[0].name);
  link_step();
  // process_input empties the queue each time, so only names queued during the link step are left
  // here.
  if (driver_error_count != 0)
    delete_failure_files();
  delete_temp_files();
  if (help_requested)
    print_bug_report_lines(0);
  // Reduced to 1 because an exit status keeps only its low eight bits on POSIX: 256 errors would
  // look like success.
  return driver_error_count > 0 ? 1 : 0;
}
