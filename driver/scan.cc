/* driver/scan.cc: the command-line scan: switches, input files, pass-on
   options, -specs files, the immediate answers and the standard search
   prefixes. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include <cerrno>

// Fills the global switch and input tables from the argument vector in two passes. The first pass
// counts slots, answers requests that end the process and collects settings, pass-on options and
// -B prefixes; the tables are then allocated from its counts and the second pass fills them. Both
// passes must agree on which words take an argument and on what needs a slot, as the second relies
// on the counts. Set-up and long-option translation come first, and the standard prefixes go in
// between the passes. Names and switch texts may point into the argument vector, which therefore
// stays allocated.
command_switch *command_switches;
int switch_count;
input_file_entry *input_files;
int input_file_count;
/* Per input: its name is a copy the scan made, freed if the input is dropped. */
static bool *input_name_made;
int added_library_count;
pass_option_list preprocessor_pass_options;
pass_option_list assembler_pass_options;
pass_option_list linker_pass_options;
user_spec_file *user_spec_files;
int verbose_count;
int echo_only;
int help_requested, target_help_requested;
int save_temps_requested, time_requested;
int print_search_dirs_requested;
const char *print_file_name, *print_prog_name;
int print_multi_lib_requested, print_multi_directory_requested;
int print_multi_os_directory_requested;
const char *exec_prefix_override;
// -b replaces this, and -V the version below, with pointers into the argument vector.
const char *spec_machine_name = "i386";
const char *spec_version_name = "1.1";
const char *compiler_version_text;

/* Held for the whole run: the translated argument vector, the built-in
   version text and the executable-prefix setting. */
static char **translated_argv;
static char *builtin_version_text;
static char *exec_prefix_setting;

/* Counts and notes of the first pass, read between the passes. */
struct scan_counts {
  // An upper limit: words such as -x and -pass-exit-codes are counted but take no slot in the
  // second pass.
  int switches;
  int inputs;
  // Plain file words only; libraries and linker pieces do not count towards the check of -o
  // against several outputs.
  int compiled_inputs;
  bool no_link;          /* -S or -c */
  bool preprocess_only;  /* -E: one output per input as well */
  bool output_given;     /* -o */
};

char *copy_string_n(const char *text, size_t length)
{
  // TEXT need not end at LENGTH. The copy belongs to the caller, and a length of 0 gives an empty
  // string.
  char *copy = (char *) malloc_or_exit(length + 1);
  memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

static void add_pass_option(pass_option_list *list, const char *text,
                            size_t length)
{
  // Growing may move the array, so no pointer into texts may be held across a call.
  list->texts = (const char **) realloc_or_exit(
      list->texts, (list->count + 1) * sizeof(const char *));
  list->texts[list->count++] = copy_string_n(text, length);
}

// The signature is the one cut_at_commas expects of its callback.
void add_preprocessor_pass_option(const char *text, size_t length)
{
  add_pass_option(&preprocessor_pass_options, text, length);
}

void add_assembler_pass_option(const char *text, size_t length)
{
  add_pass_option(&assembler_pass_options, text, length);
}

void add_linker_pass_option(const char *text, size_t length)
{
  add_pass_option(&linker_pass_options, text, length);
}

// Matched against the word after its first '-', so "-param" here is --param on the command line.
static const char *const switch_words_taking_argument[] = {
    "Tdata", "Ttext", "Tbss", "include", "imacros", "aux-info", "idirafter",
    "iprefix", "iwithprefix", "iwithprefixbefore", "isystem", "-param",
    "specs", "MF", "MT", "MQ",
    /* The compiler proper takes the next word as the dump base: the two
       are handed on together, never split across the command. */
    "dumpbase"};

static bool letter_takes_argument(char c)
{
  /* G as well: the compiler proper reads "-G <n>", so the number is not
     an input file and a missing one is reported. */
  return c != '\0' && strchr("DUoeTuImxLAVBbG", c) != nullptr;
}

static bool word_takes_argument(const char *p)
{
  for (const char *word : switch_words_taking_argument)
    if (strcmp(p, word) == 0)
      return true;
  return false;
}

int switch_takes_argument(const char *p)
{
  // A letter must stand alone: "o" takes the next word, "ofile" has its argument joined.
  return (letter_takes_argument(p[0]) && p[1] == '\0')
         || word_takes_argument(p);
}

/* ([^0-9]*-)?[0-9]+[.][0-9]*([ .-].*)? */
int valid_version_format(const char *version)
{
  const char *v = version;
  while (*v && !(*v >= '0' && *v <= '9'))
    v++;
  // Digits must open the text or follow a '-': "zorb-1.1" passes, "x1.1" does not.
  if (*v == '\0' || (v > version && v[-1] != '-'))
    return 0;
  while (*v >= '0' && *v <= '9')
    v++;
  if (*v != '.')
    return 0;
  v++;
  while (*v >= '0' && *v <= '9')
    v++;
  // "1.1.3" and "1.1-a" are accepted, "1.1a" is not.
  return *v == '\0' || *v == ' ' || *v == '.' || *v == '-';
}

static void append_user_spec_file(const char *name)
{
  user_spec_file *file = (user_spec_file *) malloc_or_exit(sizeof *file);
  file->next = nullptr;
  file->name = name;
  // Appending at the tail keeps the files in command-line order. The name is not copied and must
  // outlive the list.
  user_spec_file **tail = &user_spec_files;
  while (*tail)
    tail = &(*tail)->next;
  *tail = file;
}

/* Splits a ':'-separated environment list; each element gets a trailing
   '/', an empty one stands for "./". */
static void add_environment_prefixes(const char *variable,
                                     prefix_search_list *list,
                                     prefix_search_list *include_list,
                                     int os_multilib)
{
  const char *value = getenv(variable);
  if (!value)
    return;
  const char *start = value;
  // The closing NUL counts as a separator, so the last element is handled too: "/a:/b/:" adds
  // "/a/", "/b/" and "./".
  for (const char *p = value;; p++) {
    if (*p != ':' && *p != '\0')
      continue;
    char *dir;
    if (p == start)
      dir = strdup_or_exit("./");
    else if (p[-1] == '/')
      dir = copy_string_n(start, p - start);
    else {
      dir = (char *) malloc_or_exit(p - start + 2);
      memcpy(dir, start, p - start);
      strcpy(dir + (p - start), "/");
    }
    add_search_prefix(list, dir, nullptr, 1, 0, os_multilib);
    if (include_list) {
      char *inc = join_strings(dir, "include", nullptr);
      add_search_prefix(include_list, inc, nullptr, 1, 0, 0);
      free(inc);
    }
    free(dir);
    if (*p == '\0')
      break;
    start = p + 1;
  }
}

/* The executable prefix and the search lists from the environment. */
static void scan_set_up(const char *argv0)
{
  // A value from the environment wins; the prefix is worked out from ARGV0 only when there is
  // none.
  exec_prefix_override = getenv("ZORB_EXEC_PREFIX");
  switch_count = input_file_count = added_library_count = 0;
  const char *blank = strchr(DRIVER_VERSION_STRING, ' ');
  builtin_version_text = copy_string_n(
      DRIVER_VERSION_STRING,
      blank ? (size_t) (blank - DRIVER_VERSION_STRING) : strlen(DRIVER_VERSION_STRING));
  compiler_version_text = builtin_version_text;
  if (!exec_prefix_override) {
    char *relative = compute_relative_prefix(argv0, DRIVER_STANDARD_BINDIR,
                                             DRIVER_STANDARD_EXEC_PREFIX);
    // Null means that nothing needs relocating or that no relative way exists; no prefix is added
    // then.
    if (relative) {
      exec_prefix_override = relative;
      exec_prefix_setting = join_strings("ZORB_EXEC_PREFIX=", relative, nullptr);
      host_putenv(exec_prefix_setting);
    }
  }
  if (exec_prefix_override) {
    static const char tail[] = "/lib/zorb-lib/";
    size_t n = strlen(exec_prefix_override);
    size_t tail_length = sizeof tail - 1;
    // Cuts the 14-character tail, so "/opt/z/lib/zorb-lib/" of length 20 gives the install prefix
    // "/opt/z" of length 6. The test n > tail_length keeps the comparison from starting before the
    // string and leaves at least one character.
    if (n > tail_length && exec_prefix_override[n - 1] == '/'
        && strcmp(exec_prefix_override + n - tail_length, tail) == 0)
      n -= tail_length;
    set_install_prefix(exec_prefix_override, n);
    // The lists get the full path, not the shortened one.
    add_search_prefix(&exec_prefix_list, exec_prefix_override, "ZORB", 1, 0, 0);
    add_search_prefix(&startfile_prefix_list, exec_prefix_override, "ZORB", 1,
                      0, 0);
  }
  add_environment_prefixes("COMPILER_PATH", &exec_prefix_list,
                           &include_prefix_list, 0);
  // Library paths are read only when this spec starts with '0'. They go in with os_multilib set,
  // so a multilib lookup of the bare prefix uses multilib_os_directory on them.
  if (cross_compile_spec[0] == '0') {
    add_environment_prefixes("LIBRARY_PATH", &startfile_prefix_list, nullptr, 1);
    add_environment_prefixes("LPATH", &startfile_prefix_list, nullptr, 1);
  }
}

/* The immediate answers of the first pass; they end the process. */
[[noreturn]] static void answer_dumpspecs(void)
{
  init_builtin_specs();
  dump_specs();
  exit_with_cleanup(0);
}

[[noreturn]] static void answer_fversion(void)
{
  printf("%s (ZORB) %s\n", driver_program_name, DRIVER_VERSION_STRING);
  printf("Copyright (C) 2026 the zorb developers\n"
         "This program comes with NO WARRANTY, to the extent permitted by law;\n"
         "not even for MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.\n"
         "\n");
  exit_with_cleanup(0);
}

/* The argument of a switch letter in the first pass: the rest of the
   word, or the next word (consumed). */
static const char *first_pass_argument(int argc, char **argv, int *i,
                                       const char *missing)
{
  const char *w = argv[*i];
  if (w[2] != '\0')
    return w + 2;
  if (*i + 1 >= argc)
    driver_fatal("%s", missing);
  return argv[++*i];
}

/* -B: a prefix for programs, start files and includes, before the
   standard ones. */
static void add_b_prefix(const char *original)
{
  const char *value = original;
  size_t len = strlen(value);
  // A value that is no directory keeps its form and is joined to names directly: "/x/my-" and "as"
  // make "/x/my-as".
  if ((len == 0 || value[len - 1] != '/') && is_search_directory(value, "", 0)) {
    char *with_slash = (char *) malloc_or_exit(len + 2);
    memcpy(with_slash, value, len);
    strcpy(with_slash + len, "/");
    value = with_slash;
    len++;
  }
  // A value ending in "stageN/" also adds the include directory beside it. For "/b/stage1/" of
  // length 10 the last 7 characters go and "/b/include" is added.
  if ((len == 7 || (len > 7 && value[len - 8] == '/'))
      && strncmp(value + len - 7, "stage", 5) == 0
      && value[len - 2] >= '0' && value[len - 2] <= '9'
      && value[len - 1] == '/') {
    char *inc = (char *) malloc_or_exit(len + 1);
    memcpy(inc, value, len - 7);
    strcpy(inc + len - 7, "include");
    add_search_prefix(&include_prefix_list, inc, nullptr, 0, 0, 0);
    free(inc);
  }
  // Priority 0 puts these ahead of the environment and standard prefixes, which use 1.
  add_search_prefix(&exec_prefix_list, value, nullptr, 0, 0, 0);
  add_search_prefix(&startfile_prefix_list, value, nullptr, 0, 0, 0);
  char *inc = join_strings(value, "include", nullptr);
  add_search_prefix(&include_prefix_list, inc, nullptr, 0, 0, 0);
  free(inc);
  // Frees only the copy made here, not the text of the argument vector.
  if (value != original)
    free((void *) value);
}

static void cut_at_commas(const char *rest, void (*add)(const char *, size_t))
{
  for (;;) {
    // Empty pieces are kept: "a,,b" calls ADD with lengths 1, 0 and 1.
    const char *comma = strchr(rest, ',');
    size_t length = comma ? (size_t) (comma - rest) : strlen(rest);
    add(rest, length);
    if (!comma)
      break;
    rest = comma + 1;
  }
}

/* A switch word in the first pass, by its letter. */
static void first_pass_switch(int argc, char **argv, int *i, scan_counts *n)
{
  const char *w = argv[*i];
  const char *p = w + 1;
  switch (p[0]) {
  case 'b':
    // Counted because the second pass records the word as a switch as well.
    n->switches++;
    spec_machine_name = first_pass_argument(argc, argv, i,
                                            "argument to `-b' is missing");
    return;
  case 'B':
    add_b_prefix(first_pass_argument(argc, argv, i,
                                     "argument to `-B' is missing"));
    n->switches++;
    return;
  case 'v':
    n->switches++;
    // Longer words that begin with -v are counted but do not raise the verbosity.
    if (p[1] == '\0')
      verbose_count++;
    return;
  case 'V': {
    n->switches++;
    const char *v = first_pass_argument(argc, argv, i,
                                        "argument to `-V' is missing");
    spec_version_name = compiler_version_text = v;
    if (!valid_version_format(v))
      driver_fatal("invalid version number format");
    return;
  }
  case 'S':
  case 'c':
    if (p[1] == '\0') {
      n->no_link = true;
      n->switches++;
      return;
    }
    break;
  case 'E':
    if (p[1] == '\0')
      n->preprocess_only = true;
    break;
  case 'o':
    n->output_given = true;
    break;
  default:
    break;
  }
  n->switches++;
  // Steps over the argument so that it is not counted as an input; record_switch takes it by the
  // same rule.
  if (switch_takes_argument(p))
    ++*i;
}

/* The words answered at once; they end the process. */
static void immediate_answer(const char *w)
{
  if (strcmp(w, "-dumpspecs") == 0)
    answer_dumpspecs();
  // Prints what the words so far have set: "-V 2.0 -dumpversion" gives 2.0, the other order the
  // built-in value.
  if (strcmp(w, "-dumpversion") == 0) {
    printf("%s\n", spec_version_name);
    exit_with_cleanup(0);
  }
  if (strcmp(w, "-dumpmachine") == 0) {
    printf("%s\n", spec_machine_name);
    exit_with_cleanup(0);
  }
  if (strcmp(w, "-fversion") == 0)
    answer_fversion();
}

/* -fhelp and -ftarget-help: one input (the help dummy) and one switch. */
static void help_word(const char *w, scan_counts *n)
{
  bool help = w[2] == 'h';
  const char *option = help ? "--help" : "--target-help";
  if (help)
    help_requested = 1;
  else
    target_help_requested = 1;
  // These make room for the dummy input and the plain switch that scan_command_line adds at the
  // end.
  n->inputs++;
  n->switches++;
  add_assembler_pass_option(option, strlen(option));
  add_linker_pass_option(option, strlen(option));
}

/* The informational requests; 0 when W is none of them. */
static int print_request(const char *w)
{
  // Repeated requests of one kind overwrite one another, and names taken after the '=' point into
  // the argument vector.
  if (strcmp(w, "-print-search-dirs") == 0)
    print_search_dirs_requested = 1;
  else if (strcmp(w, "-print-libzorb-file-name") == 0)
    print_file_name = "libzorb.a";
  else if (strncmp(w, "-print-file-name=", 17) == 0)
    print_file_name = w + 17;
  else if (strncmp(w, "-print-prog-name=", 17) == 0)
    print_prog_name = w + 17;
  else if (strcmp(w, "-print-multi-lib") == 0)
    print_multi_lib_requested = 1;
  else if (strcmp(w, "-print-multi-directory") == 0)
    print_multi_directory_requested = 1;
  else if (strcmp(w, "-print-multi-os-directory") == 0)
    print_multi_os_directory_requested = 1;
  else
    return 0;
  return 1;
}

/* The first pass's special words; 0 when W is none of them. */
static int first_pass_word(int argc, char **argv, int *i, scan_counts *n)
{
  const char *w = argv[*i];
  immediate_answer(w);
  if (print_request(w))
    return 1;
  if (strcmp(w, "-fhelp") == 0 || strcmp(w, "-ftarget-help") == 0) {
    help_word(w, n);
  } else if (strcmp(w, "-pass-exit-codes") == 0) {
    n->switches++;
  } else if (strncmp(w, "-Wa,", 4) == 0) {
    cut_at_commas(w + 4, add_assembler_pass_option);
  } else if (strncmp(w, "-Wp,", 4) == 0) {
    cut_at_commas(w + 4, add_preprocessor_pass_option);
  } else if (strncmp(w, "+e", 2) == 0) {
    n->switches++;
  } else if (strncmp(w, "-Wl,", 4) == 0) {
    // One input for each comma: "-Wl,a,b" has two, and add_wl_inputs stores "a" and "b".
    for (const char *p = w; *p; p++)
      if (*p == ',')
        n->inputs++;
  } else if (strcmp(w, "-Xlinker") == 0 || strcmp(w, "-l") == 0) {
    // Checked here so that the second pass can read the next word without a check.
    if (*i + 1 >= argc)
      driver_fatal("argument to `%s' is missing", w);
    n->inputs++;
    ++*i;
  } else if (strncmp(w, "-l", 2) == 0) {
    n->inputs++;
  } else if (strcmp(w, "-save-temps") == 0) {
    save_temps_requested = 1;
    n->switches++;
  } else if (strcmp(w, "-specs") == 0) {
    if (*i + 1 >= argc)
      driver_fatal("argument to `-specs' is missing");
    append_user_spec_file(argv[++*i]);
  } else if (strncmp(w, "-specs=", 7) == 0) {
    if (w[7] == '\0')
      driver_fatal("argument to `-specs=' is missing");
    append_user_spec_file(w + 7);
  } else if (strcmp(w, "-time") == 0) {
    time_requested = 1;
  } else if (strcmp(w, "-###") == 0) {
    // verbose_count makes run_phase_commands print the commands, and echo_only quotes them and
    // keeps them from running.
    echo_only++;
    verbose_count++;
  } else {
    return 0;
  }
  return 1;
}

static void first_pass(int argc, char **argv, scan_counts *n)
{
  for (int i = 1; i < argc; i++) {
    if (first_pass_word(argc, argv, &i, n))
      continue;
    const char *w = argv[i];
    // A lone "-" is an input, not a switch.
    if (w[0] == '-' && w[1] != '\0') {
      first_pass_switch(argc, argv, &i, n);
    } else {
      // Counted before it is known whether the file exists; a missing one leaves its slot unused.
      n->inputs++;
      n->compiled_inputs++;
    }
  }
}

/* The standard program and start-file prefixes, after any -B. */
static void add_standard_prefixes(void)
{
  // The number before the last is the machine_suffix: in find_on_prefixes 1 allows the version
  // suffix only, 2 the machine suffix too.
  add_search_prefix(&exec_prefix_list, DRIVER_STANDARD_EXEC_PREFIX, "ZORB", 1,
                    1, 0);
  add_search_prefix(&exec_prefix_list, DRIVER_STANDARD_EXEC_PREFIX,
                    "QUENTALS", 1, 2, 0);
  add_search_prefix(&exec_prefix_list, "/usr/lib/zorb/", "QUENTALS", 1, 2, 0);
  add_search_prefix(&startfile_prefix_list, DRIVER_STANDARD_EXEC_PREFIX,
                    "QUENTALS", 1, 1, 0);
  add_search_prefix(&startfile_prefix_list, "/usr/lib/zorb/", "QUENTALS", 1, 1,
                    0);
  // Needs the first pass done, as -b may have changed the name. The built-in one gives
  // "/usr/local/i386/bin/" and "/usr/local/i386/lib/".
  char *tool = join_strings("/usr/local/", spec_machine_name, "/", nullptr);
  char *bin = join_strings(tool, "bin", "/", nullptr);
  char *lib = join_strings(tool, "lib", "/", nullptr);
  add_search_prefix(&exec_prefix_list, bin, "QUENTALS", 1, 0, 0);
  add_search_prefix(&startfile_prefix_list, lib, "QUENTALS", 1, 0, 1);
  free(tool);
  free(bin);
  free(lib);
}

static void add_input(const char *name, const char *language)
{
  input_files[input_file_count].name = name;
  input_files[input_file_count].language = language;
  input_file_count++;
}

static void add_made_input(char *name, const char *language)
{
  // Set before add_input, which moves the count on to the next slot.
  input_name_made[input_file_count] = true;
  add_input(name, language);
}

/* Records the switch word at *I with its arguments. */
static void record_switch(int argc, char **argv, int *i)
{
  const char *p = argv[*i] + 1;
  command_switch *s = &command_switches[switch_count];
  s->text = p;
  s->arguments = nullptr;
  if ((letter_takes_argument(p[0]) && p[1] == '\0') || word_takes_argument(p)) {
    // The first pass merely steps over the argument of an ordinary switch, so a missing one is
    // reported here.
    if (*i + 1 >= argc)
      driver_fatal("argument to `-%s' is missing", p);
    // One argument and the null that ends the list.
    s->arguments = (const char **) malloc_or_exit(2 * sizeof(const char *));
    s->arguments[0] = argv[++*i];
    s->arguments[1] = nullptr;
  } else if ((p[0] == 'o' && p[1] != '\0') || strchr(switches_need_spaces_spec, p[0])) {
    /* A joined -oFILE is the switch -o with its argument, as if written
       apart: otherwise the specs see no -o (%{!o} holds too) and make up
       names from the joined text (-MD a.c -ox.i wrote "a.dx.i"). */
    s->text = copy_string_n(p, 1);
    s->arguments = (const char **) malloc_or_exit(2 * sizeof(const char *));
    s->arguments[0] = strdup_or_exit(p + 1);
    s->arguments[1] = nullptr;
  }
  s->live_condition = switch_undecided;
  s->ordering = 0;
  // Tested on the whole word, since s->text may have been cut to one letter above. A leading V, b
  // or B is enough, so joined forms count too.
  s->validated = strcmp(p, "save-temps") == 0
                 || strcmp(p, "static-libzorb") == 0
                 || strcmp(p, "shared-libzorb") == 0 || p[0] == 'V'
                 || p[0] == 'b' || p[0] == 'B';
  switch_count++;
}

static void record_plain_switch(const char *text)
{
  command_switch *s = &command_switches[switch_count++];
  // Kept whole, unlike in record_switch, which drops the first '-': "+e0" and "--help" are stored
  // as written.
  s->text = text;
  s->arguments = nullptr;
  s->live_condition = switch_undecided;
  s->validated = 0;
  s->ordering = 0;
}

/* The -Wl, pieces become linker inputs; the last points into the word. */
static void add_wl_inputs(const char *w)
{
  const char *rest = w + 4;
  // A piece followed by a comma has no NUL of its own and must be copied. "-Wl,a,b" gives a copied
  // "a" and a "b" in place.
  for (const char *comma; (comma = strchr(rest, ',')); rest = comma + 1)
    add_made_input(copy_string_n(rest, comma - rest), "*");
  add_input(rest, "*");
}

struct second_pass_state {
  const char *language;        /* the -x language in force, or null */
  // If this still equals the input count at the end, no input followed the last -x.
  int count_at_last_x;
};

static int second_pass_word(int argc, char **argv, int *i,
                            second_pass_state *st)
{
  const char *w = argv[*i];
  // Words already dealt with in the first pass. Some, such as -time and -###, have no slot
  // counted, so recording them as switches would break the sizing.
  static const char *const ignored[] = {
      "-pass-exit-codes", "-print-search-dirs", "-print-libzorb-file-name",
      "-print-multi-lib", "-print-multi-directory",
      "-print-multi-os-directory", "-ftarget-help", "-fhelp", "-time", "-###"};
  for (const char *word : ignored)
    if (strcmp(w, word) == 0)
      return 1;
  if (strncmp(w, "-Wa,", 4) == 0 || strncmp(w, "-Wp,", 4) == 0
      || strncmp(w, "-print-file-name=", 17) == 0
      || strncmp(w, "-print-prog-name=", 17) == 0
      || strncmp(w, "-specs=", 7) == 0)
    return 1;
  if (strncmp(w, "+e", 2) == 0) {
    record_plain_switch(w);
  } else if (strncmp(w, "-Wl,", 4) == 0) {
    add_wl_inputs(w);
  } else if (strcmp(w, "-Xlinker") == 0) {
    add_input(argv[++*i], "*");
  } else if (strcmp(w, "-l") == 0) {
    // Joined so that "-l m" and "-lm" give the same input name.
    add_made_input(join_strings("-l", argv[++*i], nullptr), "*");
  } else if (strncmp(w, "-l", 2) == 0) {
    add_input(w, "*");
  } else if (strcmp(w, "-specs") == 0) {
    ++*i;
  } else if (strcmp(w, "-pipe") == 0
             && (save_temps_requested || time_requested)) {
    // Works in either order on the command line, as the first pass has set both flags. The switch
    // itself is dropped.
    driver_error(save_temps_requested
                     ? "warning: -pipe ignored because -save-temps specified"
                     : "warning: -pipe ignored because -time specified");
  } else if (strncmp(w, "-x", 2) == 0) {
    const char *language = w + 2;
    if (*language == '\0') {
      if (*i + 1 >= argc)
        driver_fatal("argument to `-x' is missing");
      language = argv[++*i];
    }
    if (strcmp(language, "none") == 0) {
      // From here on inputs carry no language, as before any -x.
      st->language = nullptr;
    } else {
      st->language = language;
      st->count_at_last_x = input_file_count;
    }
  } else {
    return 0;
  }
  return 1;
}

static void second_pass(int argc, char **argv)
{
  // -1 matches no input count, so without -x there is no warning.
  second_pass_state st = {nullptr, -1};
  for (int i = 1; i < argc; i++) {
    if (second_pass_word(argc, argv, &i, &st))
      continue;
    const char *w = argv[i];
    if (w[0] == '-' && w[1] != '\0') {
      record_switch(argc, argv, &i);
    } else if (strcmp(w, "-") == 0 || host_access(w, access_exists) >= 0) {
      add_input(w, st.language);
    } else {
      // errno is read right after the failed host_access. The scan goes on, so each missing file
      // is reported.
      driver_error("%s: %s", w, error_text(errno));
      driver_error_count++;
    }
  }
  if (input_file_count == st.count_at_last_x && st.language)
    driver_error("warning: `-x %s' after last input file has no effect",
                 st.language);
}

void scan_command_line(int argc, char **argv)
{
  scan_set_up(argc > 0 ? argv[0] : driver_program_name);
  // Done before the passes, so that both walk the same vector.
  translate_long_options(&argc, &argv);
  translated_argv = argv;
  language_argument_hook(&argc, &argv, &added_library_count);

  scan_counts n = {};
  first_pass(argc, argv, &n);
  /* With -E too each input's output would replace the one before it. */
  if ((n.no_link || n.preprocess_only) && n.output_given && n.compiled_inputs > 1)
    driver_fatal("cannot specify -o with -c or -S and multiple compilations");
  add_standard_prefixes();

  // The extra entry holds the null text that ends the table; the inputs get one likewise for the
  // null name.
  command_switches = (command_switch *) calloc_or_exit(n.switches + 1,
                                                       sizeof(command_switch));
  input_files = (input_file_entry *) calloc_or_exit(n.inputs + 1,
                                                    sizeof(input_file_entry));
  input_name_made = (bool *) calloc_or_exit(n.inputs + 1, sizeof(bool));
  switch_count = input_file_count = 0;
  second_pass(argc, argv);

  if (help_requested || target_help_requested) {
    // Only names the scan made are freed; others may point into the argument vector.
    for (int k = 0; k < input_file_count; k++)
      if (input_name_made[k])
        free((void *) input_files[k].name);
    // The dummy replaces the given inputs, while the recorded switches stay.
    input_file_count = 0;
    add_input("help-dummy", "c");
    if (target_help_requested)
      record_plain_switch("--target-help");
    if (help_requested)
      record_plain_switch("--help");
  }
  command_switches[switch_count].text = nullptr;
  input_files[input_file_count].name = nullptr;
}
