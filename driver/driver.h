/* driver/driver.h: interface of the compiler driver: command-line scan,
   specs, search prefixes, languages, temporary files and the phase runner. */
#ifndef ZORB_DRIVER_H
#define ZORB_DRIVER_H

#include "support/support.h"

/* The program version and the configuration the driver reports. */
#define DRIVER_VERSION_STRING "3.2.3 C90 V9.X"
#define DRIVER_STANDARD_EXEC_PREFIX "/usr/local/lib/zorb-lib/"
#define DRIVER_STANDARD_BINDIR "/usr/local/bin"
#define DRIVER_BUG_REPORT_ADDRESS "<https://zorb.example/bugs>"

/* driver/zorb.cc: driver main */

/* A growable vector of the words of the command being built; a null
   follows the last word. */
struct argument_vector {
  const char **words;
  int count;
  int capacity;
};

extern const char *driver_program_name;
extern argument_vector argument_buffer;
extern obstack driver_obstack;          /* scratch texts and spec words */
extern obstack multilib_obstack;
extern obstack collect_obstack;
extern int driver_error_count;
extern int input_file_index;            /* read by the spec interpreter */
extern const char **output_names;       /* one per input, for the link step */
extern unsigned char *explicit_link_flags;
extern struct suffix_spec_entry *current_compiler;

int driver_main(int argc, char **argv);
void language_argument_hook(int *argc, char ***argv, int *added_libraries);
int language_pre_link_hook(void);

/* driver/phases.cc: phase runner */

/* One program of a command: the word the spec wrote and its vector
   inside argument_buffer. */
struct phase_command {
  const char *program;
  const char **argv;
};

int run_phase_commands(void);
/* Set while an in-process phase runs: an exit then fails the input. */
extern bool phase_in_progress;

/* driver/scan.cc: command-line scan and switches */

struct command_switch {
  const char *text;          /* without its '-'; "+e..." whole */
  const char **arguments;    /* null-terminated, or null */
  int32_t live_condition;    /* 0 undecided, 1 live, -1 overridden, -2 ignored */
  unsigned char validated;   /* some spec mentions it, or always valid */
  unsigned char ordering;    /* marked for ordered output in a conditional */
};

enum { switch_undecided = 0, switch_live = 1, switch_not_live = -1,
       switch_ignored = -2 };

struct input_file_entry {
  const char *name;
  const char *language;      /* null: by suffix; "*": linker input */
};

struct pass_option_list {
  const char **texts;
  int count;
};

struct user_spec_file {
  user_spec_file *next;
  const char *name;
};

extern command_switch *command_switches;
extern int switch_count;
extern input_file_entry *input_files;
extern int input_file_count;
extern int added_library_count;
extern pass_option_list preprocessor_pass_options;
extern pass_option_list assembler_pass_options;
extern pass_option_list linker_pass_options;
extern user_spec_file *user_spec_files;
extern int verbose_count;
extern int echo_only;
extern int help_requested, target_help_requested;
extern int save_temps_requested, time_requested;
extern int print_search_dirs_requested;
extern const char *print_file_name, *print_prog_name;
extern int print_multi_lib_requested, print_multi_directory_requested;
extern int print_multi_os_directory_requested;
extern const char *exec_prefix_override;
extern const char *spec_machine_name, *spec_version_name;
extern const char *compiler_version_text;

void scan_command_line(int argc, char **argv);
void add_preprocessor_pass_option(const char *text, size_t length);
void add_assembler_pass_option(const char *text, size_t length);
void add_linker_pass_option(const char *text, size_t length);
char *copy_string_n(const char *text, size_t length);

/* driver/languages.cc: input languages by suffix */

struct suffix_spec_entry {
  const char *key;           /* ".c", "-", or "@" and a language */
  const char *spec;          /* spec text, "@language" or "#display name" */
  const char *preprocessor_spec;   /* what %C expands, or null */
};

enum { builtin_compiler_count = 35 };
extern const suffix_spec_entry builtin_compiler_table[builtin_compiler_count + 1];
extern suffix_spec_entry *compiler_table;
extern int compiler_count;

suffix_spec_entry *find_compiler_for_input(const char *name, size_t length,
                                           const char *language);

/* driver/prefix-search.cc: search prefixes and file lookup */

struct prefix_search_entry {
  char *prefix;              /* with its trailing '/', relocated */
  prefix_search_entry *next;
  int32_t machine_suffix;    /* 0 bare too; 1 version suffix; 2 both suffixes */
  int32_t priority;          /* 0 for -B, 1 otherwise; lower first */
  int32_t os_multilib;       /* bare lookups use multilib_os_directory */
};

struct prefix_search_list {
  prefix_search_entry *first;
  int32_t longest;           /* length of the longest prefix added */
  const char *name;
};

enum { access_exists = 0, access_execute = 1, access_read = 4 };

extern prefix_search_list exec_prefix_list;
extern prefix_search_list startfile_prefix_list;
extern prefix_search_list include_prefix_list;
extern const char *machine_version_suffix;
extern const char *machine_only_suffix;

void add_search_prefix(prefix_search_list *list, const char *prefix,
                       const char *key, int priority, int machine_suffix,
                       int os_multilib);
char *find_on_prefixes(prefix_search_list *list, const char *name, int mode,
                       int use_multilib);
int check_program_access(const char *path, int mode);
char *compute_relative_prefix(const char *program, const char *bindir,
                              const char *exec_prefix);

/* driver/multilib.cc: multilib selection */

extern const char *multilib_directory;
extern const char *multilib_os_directory;

void select_multilib_directory(void);
int multilib_switch_used(const char *text, int length);
int multilib_switch_default(const char *text, int length);
void print_multilib_table(void);

/* driver/messages.cc: driver messages and informational output */

void driver_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void driver_fatal(const char *format, ...)
    __attribute__((format(printf, 1, 2)));
void driver_notice(const char *format, ...) __attribute__((format(printf, 1, 2)));
void error_with_system_error(const char *name);
[[noreturn]] void fatal_with_system_error(const char *name);
[[noreturn]] void fatal_with_formatted_system_error(const char *format,
                                                    const char *argument);
[[noreturn]] void driver_internal_abort(void);
void print_driver_help(void);
void validate_switches_against_specs(void);
void validate_switches_in_condition(const char *start);
void set_collect_options_setting(void);

/* driver/specs.cc: spec strings, built-in specs and spec files */

struct named_spec {
  const char *name;
  const char *own_text;
  const char **text;         /* the driver's variable, or &own_text */
  named_spec *next;
  int32_t name_length;
  int32_t text_allocated;    /* set_named_spec allocated *text */
};

enum { builtin_named_spec_count = 33, extra_target_spec_count = 9 };

extern named_spec *named_spec_list;
extern const char *link_command_spec;
/* The built-in spec variables that the escapes read. */
extern const char *asm_spec, *asm_final_spec, *yul1_spec, *yul1plus_spec;
extern const char *cpp_spec, *endfile_spec, *libzorb_spec, *lib_spec;
extern const char *link_spec, *startfile_spec, *predefines_spec;
extern const char *switches_need_spaces_spec, *cross_compile_spec;
extern const char *linker_name_spec;
extern const char *multilib_spec, *multilib_matches_spec;
extern const char *multilib_exclusions_spec, *multilib_defaults_spec;
extern const char *multilib_extra_spec, *multilib_options_spec;
extern const char *md_exec_prefix_spec, *md_startfile_prefix_spec;
extern const char *md_startfile_prefix_1_spec;

void init_builtin_specs(void);
void set_named_spec(const char *name, const char *text);
void read_spec_file(const char *filename, int main_file);
char *load_spec_file(const char *filename);
const char *skip_spec_whitespace(const char *p);

/* driver/spec-interp.cc: spec interpreter */

/* A temporary name made for a suffix, kept for the whole run. */
struct temp_name_association {
  const char *suffix;
  int32_t suffix_length;
  int32_t unique;            /* 1 for %u, %U and %j; 0 for %g */
  const char *name;
  int32_t name_length;
  temp_name_association *next;
};

extern const char *substitution_suffix;   /* set by "%.", or null */

int expand_spec(const char *spec);
int expand_spec_text(const char *text, int switch_text, const char *matched);
char *find_startfile(const char *name);
int is_search_directory(const char *prefix, const char *subdirectory,
                        int linker);
void set_current_input(const char *name);
void clear_arguments(void);
void store_argument(const char *word, int delete_always, int delete_failure);

/* driver/spec-cond.cc: spec conditionals and switch passing */

const char *expand_spec_braces(const char *p);
int switch_is_live(int switch_number, int prefix_length);
void pass_switch(int switch_number, int omit_first_word, int blanks);

/* driver/longopts.cc: long-option translation */

struct long_option_alias {
  const char *name;
  const char *equivalent;
  const char *argument_info;  /* letters a, o, *, j; or null */
};

enum { long_option_count = 80 };
extern const long_option_alias long_option_table[long_option_count];

void translate_long_options(int *argc, char ***argv);

/* driver/temp-files.cc: temporary files, failure clean-up, search-path
   settings */

struct temp_file_entry {
  const char *name;
  temp_file_entry *next;
};

extern temp_file_entry *always_delete_list;
extern temp_file_entry *failure_delete_list;

void record_temp_file(const char *name, int delete_always, int delete_failure);
void delete_if_regular_file(const char *name);
void delete_temp_files(void);
void delete_failure_files(void);
void clear_failure_queue(void);
/* Makes the clean-up run on every exit of the process (once). */
void clean_up_on_exit(void);
char *build_search_path_setting(prefix_search_list *list, const char *name,
                                int check);
void export_search_path_setting(prefix_search_list *list, const char *name);
char **split_path_components(const char *path, int *count);
void free_path_components(char **components);

#endif
