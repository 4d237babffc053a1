/* toplevel/toplevel.h: interface of the compiler proper's toplevel:
   entry, option decoding and pass sequence; the base
   services below it (base/base.h) come with it.  Sections follow the
   source files. */
#ifndef ZORB_TOPLEVEL_H
#define ZORB_TOPLEVEL_H

#include "support/support.h"
#include "base/base.h"

/* toplevel/toplev.cc: compiler entry, initialisation and finalisation */
int compiler_main(int argc, char **argv);
void init_program_state(const char *argv0);
/* Installs the records through which lower folders reach higher ones
   (init_program_state does it; unit tests call it on their own). */
void install_layer_services(void);
/* toplevel/upper-services.cc: what the tree layer reaches above it. */
extern const struct upper_layer_services upper_layer_services_record;
/* The record through which the RTL layer reaches the folders above it
   (toplevel/upper-services.cc). */
extern const struct rtl_upper_layer_services rtl_upper_services_record;
/* The collected heap's progress reporter that init_program_state installs. */
void report_collection_progress(int starting, uint64_t bytes_in_use);
void open_assembler_file(const char *source_name);
struct rtx_def;
struct tree_node;

/* toplevel/compile.cc: the whole-file compile step and the source-location
   stack */
struct tree_node;
typedef tree_node *tree;
void compile_source_file(void);
/* Writes what the file still owes; non-zero when anything was written. */
int emit_pending_globals(tree *decls, int count);
/* What emit_pending_globals compiles a wanted deferred function with. */
extern void (*compile_deferred_function)(tree decl);
void check_unused_globals(tree *decls, int count);

/* toplevel/profile-constructor.cc: the profiler's per-file constructor */
/* Writes the profiler's constructor (once a counter was placed). */
void emit_profiler_constructor(void);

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


int open_pass_dump(int n, tree decl);
void close_pass_dump(int n, void (*writer)(FILE *stream, rtx first), rtx first);
void rest_of_compilation(tree decl);
/* The cross-jumping bit of the second flow pass for a graph of BLOCKS
   blocks and EDGES edges: 0 for a big dense graph (with the warning under
   -Wdisabled-optimization). */
int second_flow_crossjump_mode(int64_t blocks, int64_t edges);
/* Finishes the graph file of every graph dump opened (under -dv). */
void finish_graph_dumps(void);

#endif
