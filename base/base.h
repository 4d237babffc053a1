/* base/base.h: interface of the compiler proper's base services, which
   every other folder of it may call: the option variables, diagnostics,
   internal errors, phase timers, parameters and small utilities.
   Sections follow the source files. */
#ifndef ZORB_BASE_H
#define ZORB_BASE_H

#include "support/support.h"

/* base/flags.cc: the option variables of the compiler proper, set by
   option decoding and read everywhere.  The -f and -W variables come from
   the lists in base/flag-options.h. */
#include "base/flag-options.h"
#define DECLARE_FLAG_VARIABLE(var, start) extern int var;
FLAG_VARIABLES(DECLARE_FLAG_VARIABLE)
#undef DECLARE_FLAG_VARIABLE
#define DECLARE_WARNING_VARIABLE(var) extern int var;
WARNING_VARIABLES(DECLARE_WARNING_VARIABLE)
#undef DECLARE_WARNING_VARIABLE

extern int optimization_level;         /* -O level */
extern int optimizing_for_size;        /* -Os */
extern int extra_warnings_flag;        /* -W */
extern int pedantic_flag;              /* -pedantic */
extern int profile_flag;               /* -p */
extern int version_flag;               /* -version */
extern int really_no_inline_flag;      /* 2 until decided */
extern int plain_char_signed_flag;
extern int flag_traditional;           /* -traditional */
extern int flag_short_enums;           /* -fshort-enums */
extern int warn_return_type;           /* -Wreturn-type */
extern int align_loops, align_loops_max_skip, align_jumps, align_jumps_max_skip;
extern int align_labels, align_labels_max_skip, align_functions;
extern int align_loops_log, align_jumps_log, align_labels_log, align_functions_log;
extern int warn_larger_than;           /* -Wlarger-than-N given */
extern int64_t larger_than_size;
extern int small_data_threshold, small_data_threshold_given;   /* -G */
extern int debug_format_kind;          /* 0 none, 1 stabs, 2 coff, ... */
extern int debug_detail_level;         /* 0-3 */
extern int debug_use_extensions;
extern int asm_annotation_flag;        /* -dA */
extern int insn_comment_flag;          /* -dp */
extern int insn_detail_comment_flag;   /* -dP */
extern int graph_dump_flag;            /* -dv */
extern const char *dump_name_base;     /* -dumpbase */
extern const char *assembler_file_name; /* -o */
extern int aux_info_flag;
extern const char *aux_info_file_name;
extern FILE *aux_info_stream;
extern const char *input_file_name;    /* the last bare word */
extern const char *user_label_prefix;
extern int options_early_exit;         /* --help, --target-help, --version */
extern int saved_argument_count;
extern char **saved_argument_vector;
/* -fstack-limit-register= and -fstack-limit-symbol=: the register number
   (-1 for none) or the symbol name, from which the stack-limit rtx is made
   once RTL exists. */
extern int stack_limit_register;
extern const char *stack_limit_symbol;
/* -Wunused (ON 1) and -Wno-unused (ON 0): the unused-entity warnings. */
void set_unused_warnings(int on);

/* base/diagnostic.cc: diagnostics.  Every report of the compiler
   proper about the user's program: formatted into the global context's
   buffer with file and line, the include chain and the enclosing function
   announced first, optionally wrapped, counted.  Errors end the process. */
#include <cstdarg>

struct tree_node;
typedef tree_node *tree;

struct message_buffer;
/* Handles a directive letter output_format does not know; the buffer's
   format cursor is at the letter (leave it at the directive's last
   character).  Non-zero when handled. */
typedef int (*diagnostic_format_decoder)(message_buffer *buffer);

enum diagnostic_prefixing_rule {
  prefix_once = 0, prefix_never = 1, prefix_every_line = 2
};

/* The part of a buffer that a report saves and restores around itself. */
struct message_buffer_state {
  const char *prefix;           /* null for none; a report's own is freed
                                   by its finaliser */
  int wrap_width;               /* line length actually used */
  int line_cutoff;              /* -fmessage-length=; 0 means no wrapping */
  int indent;                   /* spaces at the start of continuation lines */
  char prefix_emitted;          /* the prefix was written for this report */
  char newline_needed;          /* the progress line is open on the stream */
  int prefixing_rule;           /* diagnostic_prefixing_rule */
  const char *format_cursor;    /* rest of the message being formatted */
  va_list *args;
  int sorry_count, error_count, warning_count;
};

struct message_buffer {
  message_buffer_state state;
  FILE *stream;
  obstack text;                 /* the current report's text (an open object) */
  int chars_on_line;            /* characters written since the last newline */
  char digit_buffer[128];
  diagnostic_format_decoder format_decoder;
};

struct diagnostic_record;
typedef void (*diagnostic_report_hook)(diagnostic_record *context,
                                       diagnostic_record *report);

/* The global context and every per-report record. */
struct diagnostic_record {
  message_buffer buffer;
  const char *message;
  va_list *args;
  const char *file;
  int line;
  int is_warning;
  diagnostic_report_hook starter;    /* include chain, function, prefix */
  diagnostic_report_hook finalizer;  /* frees the prefix */
};

extern diagnostic_record global_diagnostic_record;
extern int diagnostic_reentry_count;
extern int warnings_are_errors_announced;
extern int last_include_tick;
extern tree last_reported_function;
extern void (*function_context_reporter)(diagnostic_record *context,
                                         const char *file);

/* Sets up a buffer: stream standard error, the global context's
   prefixing rule, PREFIX (kept, not copied) and LINE_CUTOFF. */
void init_message_buffer(message_buffer *buffer, const char *prefix,
                         int line_cutoff);
/* Clears the global context and sets it up; called at each start. */
void init_global_diagnostic_record(void);
void set_message_prefix(message_buffer *buffer, const char *prefix);
void set_message_line_cutoff(message_buffer *buffer, int cutoff);
void buffer_append_string(message_buffer *buffer, const char *text);
void output_format(message_buffer *buffer);

[[noreturn]] void report_error(const char *format, ...);
[[noreturn]] void report_plain_error(const char *format, ...);
/* Called by recursive walks over trees and RTL: an error that ends the
   compilation when the stack is nearly used up (deeply nested input). */
void check_stack_depth(void);
[[noreturn]] void error_at_file_and_line(const char *file, int line,
                                         const char *format, ...);
[[noreturn]] void error_about_decl(tree decl, const char *format, ...);
/* Warnings return 0; under -Werror a shown warning ends the process. */
int report_warning(const char *format, ...);
int warning_at_file_and_line(const char *file, int line,
                             const char *format, ...);
int warning_about_decl(tree decl, const char *format, ...);
/* Errors under -pedantic-errors, but never end the process. */
void pedantic_warning(const char *format, ...);
void pedantic_warning_at_file_and_line(const char *file, int line,
                                       const char *format, ...);
void pedantic_warning_for_decl(tree decl, const char *format, ...);
void report_not_implemented(const char *format, ...);
/* "PROGRAM: SYSTEM ERROR TEXT: message", exit status 1. */
[[noreturn]] void fatal_system_error(const char *format, ...);

void init_diagnostic_record(diagnostic_record *record, const char *message,
                            va_list *args, const char *file, int line,
                            int is_warning);
void emit_diagnostic_record(diagnostic_record *record);
void report_for_decl(tree decl, const char *message, va_list *args,
                     int is_warning);
void print_notice(FILE *stream, const char *format, ...);
void print_plain_message(const char *format, ...);
void flush_diagnostic(message_buffer *buffer);
void print_function_progress(tree decl);
void report_function_context(diagnostic_record *context, const char *file);
void warn_deprecated_reference(tree node);

/* State of later parts that the reports read.  Defined here until their
   owners exist: the compiler entry (program name, current function), the
   whole-file step (source-location stack), option decoding (flags), the
   front-end hooks (name printer) and the C front end (system headers). */
struct source_location_entry {
  const char *file;
  source_location_entry *next;  /* the enclosing file */
  int line;                     /* below the innermost: where the inner
                                   file was entered */
  int level;                    /* always 0 */
};
extern source_location_entry *source_location_top;
extern const char *current_input_file;
extern int current_input_line;
extern int source_location_tick;      /* advances on every push and pop */
extern const char *compiler_program_name;
extern tree function_being_compiled;
extern int quiet_flag;
extern int dump_and_exit_flag;        /* -dx */
extern int inhibit_warnings_flag;     /* -w */
extern int warnings_are_errors_flag;  /* -Werror */
extern int pedantic_errors_flag;      /* -pedantic-errors */
extern int warn_system_headers_flag;  /* -Wsystem-headers */
extern int warn_deprecated_declarations_flag;  /* 1 at start */
extern int in_system_header_flag;     /* set by the C lexer */
extern const char *(*decl_name_printer_hook)(tree decl, int verbosity);
/* What the reports read of declarations and types, which this layer
   knows only as pointers; the tree layer's record (tree_report_services)
   is installed with the tree layer. */
struct report_node_services {
  const char *(*decl_name)(tree decl); /* null when it has none */
  const char *(*type_name)(tree type); /* null when it has none */
  int (*method_p)(tree fn);
  const char *(*decl_file)(tree decl);
  int (*decl_line)(tree decl);
  int (*decl_in_system_header_p)(tree decl);
  tree (*type_stub_decl)(tree type); /* or null */
  int (*type_p)(tree node);
};
extern const report_node_services *report_nodes;

/* base/errors.cc: internal errors.  Every failed consistency check
   ends here: one report, the request to report the problem, exit 1. */
extern void (*internal_error_hook)(const char *format, va_list *args);
extern const char *bug_report_address;

void set_internal_error_hook(void (*hook)(const char *format, va_list *args));
/* The report "Internal compiler error in FUNCTION, at SOURCE_FILE:LINE".
   SOURCE_FILE is a fixed module name ("toplev", "fold-const"), never a
   path; LINE and FUNCTION are this source's own (abort_here), except
   where the compiler's messages fix the location a check reports: those
   calls write the fixed line number as a literal. */
[[noreturn]] void abort_with_location(const char *source_file, int line,
                                      const char *function);
#define abort_here(module) abort_with_location(module, __LINE__, __func__)
[[noreturn]] void report_internal_error(const char *format, ...);
[[noreturn]] void report_reentered_diagnostics(void);
/* HOST_SIGNAL is the host's number, as a handler receives it. */
[[noreturn]] void report_fatal_signal(int host_signal);
[[noreturn]] void do_abort(void);
[[noreturn]] void botch(void);
const char *trim_source_path(const char *name);

/* base/timevar.cc: phase timers */
/* Each moment of a compilation is charged to the timer on top of a stack;
   timer 0 is started and stopped on its own around the whole run.  With
   time reports off (time_report_flag clear at init_phase_timers) every
   operation returns at once. */
/*      id                              name                 */
#define PHASE_TIMERS(X)                                         \
    X(phase_total_time,              "total time")            \
    X(phase_garbage_collection,      "garbage collection")    \
    X(phase_dump_files,              "dump files")            \
    X(phase_cfg_construction,        "cfg construction")      \
    X(phase_cfg_cleanup,             "cfg cleanup")           \
    X(phase_life_analysis,           "life analysis")         \
    X(phase_life_info_update,        "life info update")      \
    X(phase_preprocessing,           "preprocessing")         \
    X(phase_lexical_analysis,        "lexical analysis")      \
    X(phase_parser,                  "parser")                \
    X(phase_expand,                  "expand")                \
    X(phase_varconst,                "varconst")              \
    X(phase_integration,             "integration")           \
    X(phase_jump,                    "jump")                  \
    X(phase_cse,                     "CSE")                   \
    X(phase_global_cse,              "global CSE")            \
    X(phase_loop_analysis,           "loop analysis")         \
    X(phase_cse_2,                   "CSE 2")                 \
    X(phase_branch_prediction,       "branch prediction")     \
    X(phase_flow_analysis,           "flow analysis")         \
    X(phase_combiner,                "combiner")              \
    X(phase_if_conversion,           "if-conversion")         \
    X(phase_regmove,                 "regmove")               \
    X(phase_mode_switching,          "mode switching")        \
    X(phase_scheduling,              "scheduling")            \
    X(phase_local_alloc,             "local alloc")           \
    X(phase_global_alloc,            "global alloc")          \
    X(phase_reload_cse_regs,         "reload CSE regs")       \
    X(phase_flow_2,                  "flow 2")                \
    X(phase_if_conversion_2,         "if-conversion 2")       \
    X(phase_peephole_2,              "peephole 2")            \
    X(phase_rename_registers,        "rename registers")      \
    X(phase_scheduling_2,            "scheduling 2")          \
    X(phase_machine_dep_reorg,       "machine dep reorg")     \
    X(phase_delay_branch_sched,      "delay branch sched")    \
    X(phase_reorder_blocks,          "reorder blocks")        \
    X(phase_shorten_branches,        "shorten branches")      \
    X(phase_reg_stack,               "reg stack")             \
    X(phase_convert_to_ssa,          "convert to SSA")        \
    X(phase_ssa_ccp,                 "SSA CCP")               \
    X(phase_ssa_aggressive_dce,      "SSA aggressive DCE")    \
    X(phase_convert_from_ssa,        "convert from SSA")      \
    X(phase_final,                   "final")                 \
    X(phase_symout,                  "symout")                \
    X(phase_rest_of_compilation,     "rest of compilation")

enum phase_timer_id {
#define X(id, name) id,
  PHASE_TIMERS(X)
#undef X
  phase_timer_count
};
static_assert(phase_timer_count == 45, "45 phase timers");

/* Seconds; system and wall time stay 0 (only the processor clock is read). */
struct phase_times {
  double user;
  double system;
  double wall;
};

struct phase_timer {
  phase_times elapsed;
  phase_times start;            /* standalone timers only */
  const char *name;
  unsigned standalone : 1;
  unsigned used : 1;
  unsigned running : 1;         /* standalone, started and not stopped */
};
extern phase_timer phase_timer_table[phase_timer_count];

/* -ftime-report; also set whenever -quiet is absent. */
extern int time_report_flag;

void init_phase_timers();
/* The stack switches several times per token: with the timers off, a
   switch is only this test. */
extern bool phase_timers_on;
void charge_timer_push(phase_timer_id id);
void charge_timer_pop(phase_timer_id id);
inline void timevar_push(phase_timer_id id)
{
  if (phase_timers_on)
    charge_timer_push(id);
}
inline void timevar_pop(phase_timer_id id)
{
  if (phase_timers_on)
    charge_timer_pop(id);
}
void timevar_start(phase_timer_id id);
void timevar_stop(phase_timer_id id);
phase_times read_phase_timer(phase_timer_id id);
/* STREAM null means standard error. */
void print_phase_timers(FILE *stream);
long total_run_time();                     /* microseconds */
void report_phase_time(const char *name, long microseconds);

/* base/params.cc: parameters */
/* Tuning limits set with --param NAME=VALUE.  parameter_array holds the
   registered tables in registration order; the defaults come first, so
   passes read them with param_value (index). */
struct parameter_entry {
  const char *name;
  int value;
  const char *help;
};

/*      index                            name                          default   help */
#define DEFAULT_PARAMETERS(X)                                                            \
    X(param_max_inline_insns,           "max-inline-insns",            600,                 \
      "The maximum number of instructions in a function that is eligible for inlining")    \
    X(param_max_delay_slot_insn_search, "max-delay-slot-insn-search",  100,                 \
      "The maximum number of instructions to consider to fill a delay slot")               \
    X(param_max_delay_slot_live_search, "max-delay-slot-live-search",  333,                 \
      "The maximum number of instructions to consider to find accurate live register information") \
    X(param_max_pending_list_length,    "max-pending-list-length",     32,                  \
      "The maximum length of scheduling's pending operations list")                        \
    X(param_max_gcse_memory,            "max-gcse-memory",             50 * 1024 * 1024,    \
      "The maximum amount of memory to be allocated by GCSE")                              \
    X(param_max_gcse_passes,            "max-gcse-passes",             1,                   \
      "The maximum number of passes to make when doing GCSE")

enum parameter_index {
#define X(index, name, value, help) index,
  DEFAULT_PARAMETERS(X)
#undef X
  default_parameter_count
};
static_assert(default_parameter_count == 6, "six default parameters");

extern const parameter_entry default_parameter_table[default_parameter_count];
extern parameter_entry *parameter_array;
extern size_t parameter_count;

/* Appends COUNT records copied from TABLE. */
void add_parameters(const parameter_entry *table, size_t count);
/* Sets the first parameter called NAME; an unknown name is the error
   "invalid parameter `%s'", the value -1 "invalid parameter value `%s'". */
void set_param_value(const char *name, int value);
inline int param_value(parameter_index index) { return parameter_array[index].value; }

/* base/compile-state.cc: the state of the compilation that every folder
   reads: the output streams, the main source file, the marks the pass
   sequence sets for the function being compiled. */
extern FILE *assembler_stream;
extern const char *main_source_name;
extern FILE *dump_stream;       /* the pass dump open now, or null */
/* State flags the sequence sets and the passes read. */
extern int complex_pairs_allowed;        /* complex pseudos made as pairs */
extern int no_more_cse;                  /* no CSE pass runs any more */
extern int function_value_regs_distinct; /* return-value marks compare */
extern int no_new_pseudos;               /* making a pseudo is an error */
extern int reload_finished;
extern int reload_running;               /* reload is working on the function */
/* Set when spill registers could not be found: the result of reload. */
extern int reload_failed;
extern int after_second_flow;
extern int function_is_leaf_flag;
extern int function_nothrow_flag;
/* Enter and leave a file (an include, an inlined body) on the
   source-location stack (base/diagnostic.cc). */
void push_source_location(const char *file, int line);
void pop_srcloc(void);

/* base/toplev-utils.cc: small utilities */
/* The exponent of a power of two; -1 for 0 and every other value. */
int log2_of_power_of_two(uint64_t x);
/* The index of the highest set bit (log2 rounded down); -1 for 0. */
int highest_set_bit(uint64_t x);
/* Calls FUNCTION (DATA) with a SIGFPE handler armed: 1 when it completed,
   0 when a floating-point trap cut it short (callers take 0 as an
   overflow). */
int run_with_float_trap_handler(void (*function)(void *data), void *data);
/* Cuts a suffix of one to four characters after a dot, in place. */
void drop_file_suffix(char *name, size_t length);
/* TEXT in double quotes: printable bytes as they are (a backslash before
   '"' and '\\'), others as a backslash and three octal digits. */
void write_quoted_asm_string(FILE *stream, const char *text);
/* "\t.file\t" and the quoted last path component of FILE_NAME. */
void write_file_directive(FILE *stream, const char *file_name);
/* Ends the compilation with an error naming OUTPUT when it is the same
   file as INPUT (names_same_file). */
void refuse_output_over_input(const char *output, const char *input);

#endif
