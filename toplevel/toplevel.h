/* toplevel/toplevel.h: interface of the compiler proper's toplevel:
   entry, options, pass sequence, diagnostics, internal errors, timers,
   parameters, front-end hooks.  Sections follow the source files. */
#ifndef ZORB_TOPLEVEL_H
#define ZORB_TOPLEVEL_H

#include "support/support.h"

/* toplevel/toplev.cc: compiler entry, initialisation and finalisation */
int compiler_main(int argc, char **argv);
void init_program_state(const char *argv0);
/* The collected heap's progress reporter that init_program_state installs. */
void report_collection_progress(int starting, uint64_t bytes_in_use);
void open_assembler_file(const char *source_name);
extern FILE *assembler_stream;
extern const char *main_source_name;
struct rtx_def;
struct tree_node;
extern rtx_def *stack_limit_rtx;     /* -fstack-limit-register= / -symbol= */
extern tree_node *function_begin_label;    /* set by the call-frame output */

/* toplevel/compile.cc: the whole-file compile step and the source-location
   stack */
struct tree_node;
typedef tree_node *tree;
void compile_source_file(void);
/* Enter and leave a file (an include, an inlined body). */
void push_source_location(const char *file, int line);
void pop_srcloc(void);
/* Writes what the file still owes; non-zero when anything was written. */
int emit_pending_globals(tree *decls, int count);
/* What emit_pending_globals compiles a wanted deferred function with. */
extern void (*compile_deferred_function)(tree decl);
void check_unused_globals(tree *decls, int count);
void finish_decl_for_output(tree decl, const char *asm_name, int top_level, int at_end);
void finish_type_for_debug(tree type, int top_level);
/* Told of a file-scope variable whose size is still unknown at the end
   of the file (the C front end's assumes one element); or null. */
extern void (*incomplete_decl_hook)(tree decl);

/* toplevel/flags.cc: the option variables of the compiler proper, set by
   option decoding and read everywhere.  The -f and -W variables come from
   the lists in toplevel/flag-options.h. */
#include "toplevel/flag-options.h"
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

/* toplevel/opts-tables.cc: option tables, help and version output */
struct flag_option_entry {
  const char *name;             /* without "-f" or "-W" */
  int *variable;
  int on_value;                 /* stored by the positive form */
  const char *help;             /* empty: not listed by --help */
};
constexpr int FLAG_OPTION_COUNT = 97;
constexpr int WARNING_OPTION_COUNT = 19;
extern const flag_option_entry flag_option_table[FLAG_OPTION_COUNT];
extern const flag_option_entry warning_option_table[WARNING_OPTION_COUNT];

struct debug_format_option {
  const char *suffix;           /* after "-g"; null ends the table */
  int kind;                     /* 0 the default format */
  int use_extensions;
  const char *help;
};
extern const debug_format_option debug_format_options[];

struct documented_option_entry {
  const char *option;           /* null: a language row naming its section */
  const char *help;             /* null: undocumented; empty: not listed */
};
constexpr int DOCUMENTED_OPTION_COUNT = 108;
extern const documented_option_entry documented_language_options[DOCUMENTED_OPTION_COUNT];

inline constexpr const char compiler_version_string[] = "3.2.3 C90 V9.X";
inline constexpr const char compiler_target_name[] = "kora386";
/* The language's name for the banner (slot 0 of the front-end hooks). */
const char *compiler_language_name(void);
struct front_end_hooks;
extern const front_end_hooks c_front_end_hooks;  /* the C front end's instance */

void print_compiler_help(void);
void print_target_help(void);             /* at most once per process */
void print_compiler_version(FILE *stream, const char *indent);
void print_option_listing(FILE *stream, int position, int width, const char *indent,
                          const char *separator, const char *terminator);
int append_option_listing_item(FILE *stream, int position, int width, const char *indent,
                               const char *separator, const char *terminator,
                               const char *kind, const char *name);

/* toplevel/opts.cc: option decoding */
void decode_options_and_defaults(int argc, char **argv);
int decode_common_option(int remaining, char **arguments);
int decode_f_option(const char *text);
int decode_W_option(const char *text);
int decode_g_option(const char *text);
void decode_dump_letters(const char *letters);
void set_target_switch(const char *text);
int parse_decimal_option(const char *text, const char *option, int default_value);
void set_unused_warnings(int on);
void finish_option_processing(void);

/* toplevel/passes.cc: the per-function pass sequence and its dump files */
struct tree_node;
typedef tree_node *tree;
struct rtx_def;
typedef rtx_def *rtx;

struct pass_dump_entry {
  const char *suffix;           /* of the dump file name */
  char letter;                  /* the -d letter that enables it */
  unsigned char graph;          /* a graph file is written under -dv */
  unsigned char enabled;
  unsigned char opened;         /* written already in this compilation */
};
constexpr int PASS_DUMP_COUNT = 32;
extern pass_dump_entry pass_dump_table[PASS_DUMP_COUNT];
extern FILE *dump_stream;       /* the pass dump open now, or null */

/* State flags the sequence sets and the passes read. */
extern int complex_pairs_allowed;        /* complex pseudos made as pairs */
extern int no_more_cse;                  /* no CSE pass runs any more */
extern int function_value_regs_distinct; /* return-value marks compare */
extern int no_new_pseudos;               /* making a pseudo is an error */
extern int reload_finished;
extern int after_second_flow;
extern int function_is_leaf_flag;
extern int function_nothrow_flag;

/* The dump files by number: the N of base.NN.suffix. */
enum pass_dump_id {
  DUMP_RTL, DUMP_SIBLING, DUMP_EH, DUMP_JUMP, DUMP_SSA, DUMP_SSA_CCP, DUMP_SSA_DCE,
  DUMP_USSA, DUMP_CSE, DUMP_ADDRESSOF, DUMP_GCSE, DUMP_LOOP, DUMP_CSE2, DUMP_CFG,
  DUMP_BP, DUMP_LIFE, DUMP_COMBINE, DUMP_CE, DUMP_REGMOVE, DUMP_SCHED, DUMP_LREG,
  DUMP_GREG, DUMP_POSTRELOAD, DUMP_FLOW2, DUMP_PEEPHOLE2, DUMP_RNREG, DUMP_CE2,
  DUMP_SCHED2, DUMP_STACK, DUMP_BBRO, DUMP_MACH, DUMP_DBR
};
static_assert(DUMP_DBR + 1 == PASS_DUMP_COUNT, "one id per dump file");

/* The passes of the sequence, in the order they run.  Each runs in its
   window: its timer, its dump file (opened when enabled), its body, the
   dump's writer.  A pass whose subsystem is not built yet has no body: it
   does not run and its window opens no dump.  A group (the jump window,
   life, allocation, final, inlining) opens its windows itself and runs
   the rows nested in it. */
enum pass_id {
  PASS_INLINING, PASS_SIBLING, PASS_EH, PASS_JUMP, PASS_SSA, PASS_SSA_CCP,
  PASS_SSA_DCE, PASS_USSA, PASS_CSE, PASS_ADDRESSOF, PASS_GCSE, PASS_LOOP, PASS_CSE2,
  PASS_LIFE, PASS_BRANCH_PROB, PASS_COMBINE, PASS_IF_CONVERSION, PASS_REGMOVE,
  PASS_SCHED, PASS_ALLOCATION, PASS_POSTRELOAD, PASS_FLOW2, PASS_PEEPHOLE2,
  PASS_RENAME_REGISTERS, PASS_IF_CONVERSION_2, PASS_SCHED2, PASS_REG_STACK,
  PASS_REORDER_BLOCKS, PASS_FINAL, PASS_COUNT
};
struct pass_entry {
  const char *name;
  int dump;                     /* pass_dump_id, -1 for a group without one */
  int timer;                    /* phase_timer_id, or phase_timer_count */
  bool (*gate)(void);           /* null: whenever the sequence gets here */
  void (*body)(void);           /* null: the pass is not built yet */
  bool blocks_writer;           /* the dump shows basic blocks */
  bool own_windows;             /* a group: the body opens its windows */
};
extern pass_entry pass_table[PASS_COUNT];

/* The order the passes rely on: BEFORE runs before AFTER.  start_pass_sequence
   checks pass_table against it (an internal error when it does not hold). */
struct pass_order_rule {
  const char *before, *after;
};
constexpr int PASS_ORDER_RULE_COUNT = 20;
extern const pass_order_rule pass_order_rules[PASS_ORDER_RULE_COUNT];
/* The first rule TABLE breaks, as a message, or null. */
const char *pass_order_problem(const pass_entry *table, int count,
                               const pass_order_rule *rules, int rule_count);
/* At start-up: checks the pass order and reads ZORB_VERIFY (any value but
   empty or "0" verifies the RTL after every pass, in any build). */
void start_pass_sequence(void);
extern int verify_after_each_pass;
/* Called with each pass's name as it starts (null: none); the tests
   follow the sequence through it. */
extern void (*pass_ran_hook)(const char *name);

/* The stand-ins of pass-sequence operations report here: each call with
   its name, the declaration it concerns (or null) and its number argument;
   the answer is what the stand-in returns (0 without a hook).  Tests of
   the sequence set the hook to follow it. */
extern int64_t (*stand_in_operation_hook)(const char *name, tree decl, int64_t argument);
int64_t stand_in_operation(const char *name, tree decl, int64_t argument);

int open_pass_dump(int n, tree decl);
void close_pass_dump(int n, void (*writer)(FILE *stream, rtx first), rtx first);
void rest_of_compilation(tree decl);
/* The cross-jumping bit of the second flow pass for a graph of BLOCKS
   blocks and EDGES edges: 0 for a big dense graph (with the warning under
   -Wdisabled-optimization). */
int second_flow_crossjump_mode(int64_t blocks, int64_t edges);
/* Finishes the graph file of every graph dump opened (under -dv). */
void finish_graph_dumps(void);

/* toplevel/diagnostic.cc: diagnostics.  Every report of the compiler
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

/* toplevel/errors.cc: internal errors.  Every failed consistency check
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

/* toplevel/timevar.cc: phase timers */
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
void timevar_push(phase_timer_id id);
void timevar_pop(phase_timer_id id);
void timevar_start(phase_timer_id id);
void timevar_stop(phase_timer_id id);
phase_times read_phase_timer(phase_timer_id id);
/* STREAM null means standard error. */
void print_phase_timers(FILE *stream);
long total_run_time();                     /* microseconds */
void report_phase_time(const char *name, long microseconds);

/* toplevel/params.cc: parameters */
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

/* toplevel/langhooks.cc: front-end hooks record and defaults */
/* The language-independent code reaches the language only through a
   front_end_hooks record, which the language fills once, and the two hook
   variables below.  Slots are in the record's fixed order. */
struct rtx_def;
typedef rtx_def *rtx;
enum machine_mode : uint8_t;

/* The tree walker's callback: (slot, walk-subtrees flag, data) -> a
   non-null tree stops the walk. */
typedef tree (*language_walk_callback)(tree *slot, int *walk_subtrees, void *data);

struct front_end_hooks {
  const char *language_name;                                      /* 0 */
  int identifier_node_bytes;                                      /* 1 */
  void (*prepare_options)();                                      /* 2 */
  /* Arguments used; negative keeps them from the common decoder. */
  int (*handle_option)(int remaining, char **arguments);          /* 3 */
  void (*after_options)();                                        /* 4 */
  const char *(*start_language)(const char *input_name);          /* 5 */
  void (*end_language)();                                         /* 6 */
  void (*unwind_scopes)();                                        /* 7 */
  int64_t (*alias_set_of)(tree expression);     /* -1: no opinion    8 */
  tree (*lower_constant)(tree expression);                        /* 9 */
  int (*safe_from_test)(rtx x, tree expression);                  /* 10 */
  int (*static_address_test)(tree expression);                    /* 11 */
  int readonly_means_unchanging;                                  /* 12 */
  void (*print_language_statistics)();                            /* 13 */
  void (*print_extra_node)(FILE *stream, tree node, int indent);  /* 14 */
  void (*print_decl_extras)(FILE *stream, tree node, int indent); /* 15 */
  void (*print_type_extras)(FILE *stream, tree node, int indent); /* 16 */
  void (*print_identifier_extras)(FILE *stream, tree node, int indent); /* 17 */
  void (*set_parser_trace)(int on);                               /* 18 */
  tree (*expression_size)(tree expression);                       /* 19 */
  tree (*walk_language_subtrees)(tree *slot, int *walk_subtrees,  /* 20 */
                                 language_walk_callback callback, void *data,
                                 open_hash_table *visited);
  int (*cannot_inline_test)(tree *function_slot);                 /* 21 */
  int (*ignore_inline_limits_test)(tree function);                /* 22 */
  tree (*add_pending_inline_decls)(void *function_stack, tree last); /* 23 */
  int (*chain_matters_test)(tree node, void *data);               /* 24 */
  int (*local_auto_var_test)(tree node, tree function);           /* 25 */
  tree (*copy_result_decl)(tree decl, tree from_function,         /* 26 */
                           tree to_function, void *decl_map,
                           int *needs_declaration, void *target_exprs);
  int (*anonymous_aggregate_test)(tree type);                     /* 27 */
  int (*language_variably_modified_test)(tree type);              /* 28 */
  int (*begin_inline_expansion)(tree function);                   /* 29 */
  void (*end_inline_expansion)(tree function);                    /* 30 */
  tree (*convert_inline_argument)(tree parameter, tree value,     /* 31 */
                                  tree function);
  int (*dump_language_tree)(void *dump_info, tree node);          /* 32 */
  int (*type_qualifier_bits)(tree type);                          /* 33 */
};

/* The expander of tree codes the middle end does not know; the toplevel
   installs default_language_expand, the C front end its own. */
extern rtx (*language_expand_hook)(tree expression, rtx target, machine_mode mode,
                                   int modifier);
rtx default_language_expand(tree expression, rtx target, machine_mode mode,
                            int modifier);           /* do_abort */
/* The text of DECL's name identifier, whatever the verbosity. */
const char *decl_name_text(tree decl, int verbosity);

/* Default bodies a language may put in a slot.  C++ gives every slot its
   own type, so the bodies that return 0 come in typed forms. */
void hook_do_nothing();
tree hook_return_argument(tree argument);
void *hook_return_null();
void hook_ignore_four(FILE *stream, tree node, int indent);
int hook_return_one();
int hook_return_zero();
tree hook_return_zero_walk(tree *slot, int *walk_subtrees,
                           language_walk_callback callback, void *data,
                           open_hash_table *visited);
int hook_return_zero_dump(void *dump_info, tree node);
int hook_return_zero_two(tree node, void *data);
int hook_return_zero_one(tree node);
int hook_return_minus_one();
tree hook_return_second_argument(void *first, tree second);
int hook_return_true(tree function);
void hook_ignore_one(tree function);
void default_set_parser_trace(int on);
int default_cannot_inline_test(tree *function_slot);
int default_ignore_inline_limits_test(tree function);
tree default_expression_size(tree expression);
int default_local_auto_var_test(tree node, tree function);
int default_type_qualifier_bits(tree type);

/* Default bodies of the target-hook record. */
void target_hook_do_nothing();
int target_hook_return_zero();
void write_nothing_for_frame(FILE *stream, int64_t frame_size);
void write_nothing_for_stream(FILE *stream);
bool jumps_never_frozen(void);

/* toplevel/toplev-utils.cc: toplevel utilities */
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
