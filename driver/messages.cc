/* driver/messages.cc: the driver's messages, its help text, the
   informational answers, switch validation against the specs and the
   COLLECT_ZORB_OPTIONS setting. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include <cerrno>

// Prints the driver's messages, help and -print answers, marks the switches that the specs
// mention, and builds the COLLECT_ZORB_OPTIONS setting. Error reports go to stderr through one
// routine that adds the program name and the newline; the fatal forms then delete the temporary
// files and exit with status 1. Help and answers go to stdout. Switch marking scans the compiler
// table, the named specs and the link command, so these and the recorded switches must be in place
// first. The setting is built from the same recorded switches, each quoted for a shell.
static void vreport(const char *format, va_list args)
{
  fprintf(stderr, "%s: ", driver_program_name);
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
}

// Prints and returns without touching driver_error_count, so a caller whose failure must count
// raises it separately, as translate_one does for a missing argument.
void driver_error(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vreport(format, args);
  va_end(args);
}

void driver_fatal(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vreport(format, args);
  va_end(args);
  // The deletion comes before the exit call because that call does not return.
  delete_temp_files();
  exit_with_cleanup(1);
}

// Unlike driver_error, this adds neither the program name nor a newline; the format must hold
// everything that is to appear.
void driver_notice(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
}

// errno must still be that of the failed call, so nothing that could change it may run between
// that call and this one.
void error_with_system_error(const char *name)
{
  driver_error("%s: %s", name, error_text(errno));
}

void fatal_with_system_error(const char *name)
{
  error_with_system_error(name);
  delete_temp_files();
  exit_with_cleanup(1);
}

// With a null ARGUMENT the format is used as the plain name and is not expanded.
void fatal_with_formatted_system_error(const char *format, const char *argument)
{
  int saved = errno;
  char *name = nullptr;
  if (argument) {
    print_to_new_string(&name, format, argument);
    // Building the name can overwrite errno, and the report below reads it, so the caller's value
    // is put back first.
    errno = saved;
  }
  fatal_with_system_error(name ? name : format);
}

void driver_internal_abort(void)
{
  driver_fatal("internal zorb abort");
}

void driver_malformed_spec(const char *what)
{
  driver_fatal("malformed spec: %s", what);
}

/*      option                        description lines */
#define DRIVER_HELP_OPTIONS(X)                                                \
  X("-pass-exit-codes",          "Exit with highest error code from a phase", nullptr) \
  X("--help",                    "Display this information", nullptr)          \
  X("--target-help",             "Display target specific command line options", nullptr) \
  X("-dumpspecs",                "Display all of the built in spec strings", nullptr) \
  X("-dumpversion",              "Display the version of the compiler", nullptr) \
  X("-dumpmachine",              "Display the compiler's target processor", nullptr) \
  X("-print-search-dirs",        "Display the directories in the compiler's search path", nullptr) \
  X("-print-libzorb-file-name",  "Display the name of the compiler's companion library", nullptr) \
  X("-print-file-name=<lib>",    "Display the full path to library <lib>", nullptr) \
  X("-print-prog-name=<prog>",   "Display the full path to compiler component <prog>", nullptr) \
  X("-print-multi-directory",    "Display the root directory for versions of libzorb", nullptr) \
  X("-print-multi-lib",          "Display the mapping between command line options and", \
                                 "multiple library search directories")       \
  X("-print-multi-os-directory", "Display the relative path to OS libraries", nullptr) \
  X("-Wa,<options>",             "Pass comma-separated <options> on to the assembler", nullptr) \
  X("-Wp,<options>",             "Pass comma-separated <options> on to the preprocessor", nullptr) \
  X("-Wl,<options>",             "Pass comma-separated <options> on to the linker", nullptr) \
  X("-Xlinker <arg>",            "Pass <arg> on to the linker", nullptr)       \
  X("-save-temps",               "Do not delete intermediate files", nullptr)  \
  X("-pipe",                     "Use pipes rather than intermediate files", nullptr) \
  X("-time",                     "Time the execution of each subprocess", nullptr) \
  X("-specs=<file>",             "Override built-in specs with the contents of <file>", nullptr) \
  X("-std=<standard>",           "Assume that the input sources are for <standard>", nullptr) \
  X("-B <directory>",            "Add <directory> to the compiler's search paths", nullptr) \
  X("-b <machine>",              "Run zorb for target <machine>, if installed", nullptr) \
  X("-V <version>",              "Run zorb version number <version>, if installed", nullptr) \
  X("-v",                        "Display the programs invoked by the compiler", nullptr) \
  X("-###",                      "Like -v but options quoted and commands not executed", nullptr) \
  X("-E",                        "Preprocess only; do not compile, assemble or link", nullptr) \
  X("-S",                        "Compile only; do not assemble or link", nullptr) \
  X("-c",                        "Compile and assemble, but do not link", nullptr) \
  X("-o <file>",                 "Place the output into <file>", nullptr)      \
  X("-x <language>",             "Specify the language of the following input files\n" \
                                 "Permissable languages include: c c++ assembler none\n" \
                                 "'none' means revert to the default behavior of", \
                                 "guessing the language based on the file's extension")

// Lines after a '\n' in the description, and last_line, are indented by print_help_line; the texts
// carry no padding of their own.
struct help_line {
  const char *option;
  const char *description;     /* further lines after '\n' */
  const char *last_line;       /* a final continuation line, or null */
};

#define HELP_ENTRY(option, description, last) {option, description, last},
static const help_line help_lines[] = {DRIVER_HELP_OPTIONS(HELP_ENTRY)};
#undef HELP_ENTRY
#define HELP_ONE(option, description, last) +1
static_assert(0 DRIVER_HELP_OPTIONS(HELP_ONE) == 32,
              "the help text lists 32 options");
#undef HELP_ONE

// Options start in column 2 and are padded to 25 characters, so descriptions begin after 27
// columns, the same width that continuation lines use. For "-v" the loop writes 23 blanks.
static void print_help_line(const help_line *line)
{
  size_t length = strlen(line->option);
  printf("  %s", line->option);
  for (size_t i = length; i < 25; i++)
    putchar(' ');
  // An option of 25 characters or more gets no padding from the loop. "-print-multi-os-directory"
  // has exactly 25, and this blank keeps it apart from its description.
  if (length >= 25)
    putchar(' ');
  for (const char *d = line->description; *d; d++) {
    putchar(*d);
    if (*d == '\n')
      printf("%27s", "");
  }
  putchar('\n');
  if (line->last_line)
    printf("%27s%s\n", "", line->last_line);
}

void print_driver_help(void)
{
  printf("Usage: %s [options] file...\n", driver_program_name);
  printf("Options:\n");
  for (const help_line &line : help_lines) {
    print_help_line(&line);
    // The hint depends on the exact option text in the table; a changed spelling there would
    // silently lose it.
    if (strcmp(line.option, "--target-help") == 0 && verbose_count == 0)
      printf("  (Use '-v --help' to display command line options of "
             "sub-processes)\n");
  }
  printf("\nOptions starting with -g, -f, -m, -O, -W, or --param are "
         "automatically\n passed on to the various sub-processes invoked by "
         "%s.  In order to pass\n other options on to these processes the "
         "-W<letter> options must be used.\n",
         driver_program_name);
}

void print_bug_report_lines(int with_period)
{
  printf("\nFor bug reporting instructions, please see:\n");
  printf(with_period ? "%s.\n" : "%s\n", DRIVER_BUG_REPORT_ADDRESS);
}

// The tests form one chain, so when several requests are set only the first in this order is
// answered. The return value tells the caller whether anything was printed.
int answer_informational_option(void)
{
  if (print_search_dirs_requested) {
    printf("install: %s%s\n", DRIVER_STANDARD_EXEC_PREFIX,
           machine_version_suffix);
    printf("programs: %s\n", build_search_path_setting(&exec_prefix_list, "", 0));
    printf("libraries: %s\n",
           build_search_path_setting(&startfile_prefix_list, "", 0));
  } else if (print_file_name) {
    printf("%s\n", find_startfile(print_file_name));
  } else if (print_prog_name) {
    char *found = find_on_prefixes(&exec_prefix_list, print_prog_name,
                                   access_execute, 0);
    // When the search finds no executable, the name is printed back as it was given.
    printf("%s\n", found ? found : print_prog_name);
  } else if (print_multi_lib_requested) {
    print_multilib_table();
  } else if (print_multi_directory_requested) {
    // "." stands for the top directory when no multilib directory has been selected.
    printf("%s\n", multilib_directory ? multilib_directory : ".");
  } else if (print_multi_os_directory_requested) {
    printf("%s\n", multilib_os_directory ? multilib_os_directory : ".");
  } else {
    return 0;
  }
  return 1;
}

/* Calls validate_switches_in_condition at every "%{" and "%W{" of TEXT. */
static void validate_spec_text(const char *text)
{
  // The scan moves on by one character even after a condition is found, so conditions nested in
  // its body are reached by this same loop. In "%{!M:%{!MM:x}}" it calls the check for "!M" and
  // then for "!MM".
  for (const char *p = text; *p; p++) {
    if (*p != '%')
      continue;
    if (p[1] == '{')
      validate_switches_in_condition(p + 2);
    else if (p[1] == 'W' && p[2] == '{')
      validate_switches_in_condition(p + 3);
  }
}

// Only sets the validated marks on the switches; it prints nothing.
void validate_switches_against_specs(void)
{
  // Stops at the null spec of the closing record, so any table used here must keep that record.
  for (int i = 0; compiler_table[i].spec; i++)
    validate_spec_text(compiler_table[i].spec);
  // Reading through the text pointer gives the value the spec has now, including one set after
  // start-up.
  for (named_spec *s = named_spec_list; s; s = s->next)
    validate_spec_text(*s->text);
  validate_spec_text(link_command_spec);
}

static void mark_switches(const char *name, size_t length, bool prefix)
{
  for (int i = 0; i < switch_count; i++) {
    const char *text = command_switches[i].text;
    // strncmp succeeds only if the switch text has at least LENGTH characters, so reading
    // text[length] stays in bounds. There is no early exit, since a switch given twice needs both
    // entries marked.
    if (strncmp(text, name, length) == 0 && (prefix || text[length] == '\0'))
      command_switches[i].validated = 1;
  }
}

// START points just past the '{'. For "E|M|MM:" the loop marks E, M and MM; for "|!pipe:" the
// leading '|' and the '!' are skipped and pipe is marked. A negated switch counts as mentioned
// just like a plain one.
void validate_switches_in_condition(const char *start)
{
  const char *p = start;
  if (*p == '|')
    p++;
  for (;;) {
    if (*p == '!')
      p++;
    // A name beginning with '.' tests the input's suffix and not a switch, so it is passed over
    // without marking.
    bool suffix = *p == '.';
    const char *name = p;
    while (*p && *p != ':' && *p != '}' && *p != '|' && *p != '&')
      p++;
    if (!suffix) {
      // The star is left out of the compared length: "f*" marks each switch beginning with "f". A
      // bare "*" leaves length 0, which matches every switch.
      if (p > name && p[-1] == '*')
        mark_switches(name, p - name - 1, true);
      else
        mark_switches(name, p - name, false);
    }
    // At ':' or '}' the condition's names are finished. The body is left to validate_spec_text,
    // which finds any conditions inside it.
    if (*p != '|' && *p != '&')
      return;
    p++;
  }
}

// A quote inside the text is written as four characters that close the quoting, add an escaped
// quote and open it again: it's becomes 'it'\''s'.
static void grow_quoted(const char *text)
{
  obstack_1grow(&collect_obstack, '\'');
  for (const char *q = text; *q; q++) {
    if (*q == '\'')
      obstack_grow(&collect_obstack, "'\\''", 4);
    else
      obstack_1grow(&collect_obstack, *q);
  }
  obstack_1grow(&collect_obstack, '\'');
}

// Switch "o" with argument "x" followed by switch "v" gives COLLECT_ZORB_OPTIONS='-o' 'x' '-v'.
// The result lives on collect_obstack, so callers must not pass it to free.
char *build_collect_options_setting(void)
{
  static const char head[] = "COLLECT_ZORB_OPTIONS=";
  obstack_grow(&collect_obstack, head, sizeof head - 1);
  for (int i = 0; i < switch_count; i++) {
    const command_switch *s = &command_switches[i];
    // The blank is written before the test for ignored switches, so an ignored one leaves an extra
    // blank between its neighbours. That is harmless to a reader that splits on runs of blanks.
    if (i > 0)
      obstack_1grow(&collect_obstack, ' ');
    if (s->live_condition == switch_ignored)
      continue;
    obstack_1grow(&collect_obstack, '\'');
    // The dash belongs inside the quotes but is not part of the stored text, so the switch is
    // quoted here and not through grow_quoted.
    obstack_1grow(&collect_obstack, '-');
    for (const char *q = s->text; *q; q++) {
      if (*q == '\'')
        obstack_grow(&collect_obstack, "'\\''", 4);
      else
        obstack_1grow(&collect_obstack, *q);
    }
    obstack_1grow(&collect_obstack, '\'');
    // A switch without arguments has a null list, which the first half of the test covers. Each
    // argument is quoted by itself, so blanks inside it do not split it.
    for (const char **a = s->arguments; a && *a; a++) {
      obstack_1grow(&collect_obstack, ' ');
      grow_quoted(*a);
    }
  }
  // obstack_finish does not add a terminator, so it has to be grown as the last character.
  obstack_1grow(&collect_obstack, '\0');
  return (char *) obstack_finish(&collect_obstack);
}

// The setting is a snapshot: later changes to the switches or their live_condition do not show
// until this is called again.
void set_collect_options_setting(void)
{
  host_putenv(build_collect_options_setting());
}
