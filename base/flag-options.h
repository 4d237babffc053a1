/* base/flag-options.h: the -f and -W option lists of the compiler
   proper, as data.  Each list builds its variables (base/flags.cc) and
   its option table (toplevel/opts-tables.cc). */
#ifndef ZORB_BASE_FLAG_OPTIONS_H
#define ZORB_BASE_FLAG_OPTIONS_H

/* The int variables behind -f options, with their start values; rows that
   share a variable name it once.  Variables of other files (the
   diagnostics' and the timers') are not in this list. */
/*       variable                             start */
#define FLAG_VARIABLES(X)                                    \
  X(flag_eliminate_dwarf2_dups,               0)            \
  X(flag_float_store,                         0)            \
  X(flag_volatile,                            0)            \
  X(flag_volatile_global,                     0)            \
  X(flag_volatile_static,                     0)            \
  X(flag_defer_pop,                           0)            \
  X(flag_omit_frame_pointer,                  0)            \
  X(flag_optimize_sibling_calls,              0)            \
  X(flag_cse_follow_jumps,                    0)            \
  X(flag_cse_skip_blocks,                     0)            \
  X(flag_expensive_optimizations,             0)            \
  X(flag_thread_jumps,                        0)            \
  X(flag_strength_reduce,                     0)            \
  X(flag_unroll_loops,                        0)            \
  X(flag_unroll_all_loops,                    0)            \
  X(flag_prefetch_loop_arrays,                0)            \
  X(flag_move_all_movables,                   0)            \
  X(flag_reduce_all_givs,                     0)            \
  X(flag_writable_strings,                    0)            \
  X(flag_no_peephole,                         0)            \
  X(flag_force_mem,                           0)            \
  X(flag_force_addr,                          0)            \
  X(flag_no_function_cse,                     0)            \
  X(flag_inline_functions,                    0)            \
  X(flag_keep_inline_functions,               0)            \
  X(no_inline_flag,                           2)            \
  X(flag_keep_static_consts,                  1)            \
  X(flag_syntax_only,                         0)            \
  X(flag_shared_data,                         0)            \
  X(flag_caller_saves,                        0)            \
  X(flag_pcc_struct_return,                   0)            \
  X(flag_delayed_branch,                      0)            \
  X(flag_gcse,                                0)            \
  X(flag_gcse_lm,                             1)            \
  X(flag_gcse_sm,                             1)            \
  X(flag_rerun_cse_after_loop,                0)            \
  X(flag_rerun_loop_opt,                      0)            \
  X(flag_delete_null_pointer_checks,          0)            \
  X(flag_pretend_float,                       0)            \
  X(flag_schedule_insns,                      0)            \
  X(flag_schedule_insns_after_reload,         0)            \
  X(flag_schedule_interblock,                 1)            \
  X(flag_schedule_speculative,                1)            \
  X(flag_schedule_speculative_load,           0)            \
  X(flag_schedule_speculative_load_dangerous, 0)            \
  X(flag_branch_on_count_reg,                 1)            \
  X(flag_pic,                                 0)            \
  X(flag_exceptions,                          0)            \
  X(flag_unwind_tables,                       0)            \
  X(flag_asynchronous_unwind_tables,          0)            \
  X(flag_non_call_exceptions,                 0)            \
  X(flag_profile_arcs,                        0)            \
  X(flag_test_coverage,                       0)            \
  X(flag_branch_probabilities,                0)            \
  X(flag_reorder_blocks,                      0)            \
  X(flag_rename_registers,                    0)            \
  X(flag_cprop_registers,                     0)            \
  X(flag_no_common,                           0)            \
  X(flag_inhibit_size_directive,              0)            \
  X(flag_function_sections,                   0)            \
  X(flag_data_sections,                       0)            \
  X(flag_verbose_asm,                         0)            \
  X(flag_vorn_linker,                         1)            \
  X(flag_regmove,                             0)            \
  X(flag_pack_struct,                         0)            \
  X(flag_stack_check,                         0)            \
  X(flag_argument_noalias,                    0)            \
  X(flag_strict_aliasing,                     0)            \
  X(flag_merge_constants,                     1)            \
  X(flag_dump_unnumbered,                     0)            \
  X(flag_instrument_function_entry_exit,      0)            \
  X(flag_ssa,                                 0)            \
  X(flag_ssa_ccp,                             0)            \
  X(flag_ssa_dce,                             0)            \
  X(flag_leading_underscore,                  -1)           \
  X(flag_no_ident,                            0)            \
  X(flag_peephole2,                           0)            \
  X(flag_guess_branch_prob,                   0)            \
  X(flag_errno_math,                          1)            \
  X(flag_trapping_math,                       1)            \
  X(flag_unsafe_math_optimizations,           0)            \
  X(flag_bounded_pointers,                    0)            \
  X(flag_bounds_check,                        0)            \
  X(flag_single_precision_constant,           0)            \
  X(memory_report_flag,                       0)            \
  X(flag_trapv,                               0)

/* The -f options, in table order (97 rows): name, variable, the value the
   positive form stores, help text. */
/*       name                          variable                            on  help */
#define FLAG_OPTIONS(X)                                                               \
  X("eliminate-dwarf2-dups",        flag_eliminate_dwarf2_dups,          1,          \
    "Perform DWARF2 duplicate elimination")                                          \
  X("float-store",                  flag_float_store,                    1,          \
    "Do not store floats in registers")                                              \
  X("volatile",                     flag_volatile,                       1,          \
    "Consider all mem refs through pointers as volatile")                            \
  X("volatile-global",              flag_volatile_global,                1,          \
    "Consider all mem refs to global data to be volatile")                           \
  X("volatile-static",              flag_volatile_static,                1,          \
    "Consider all mem refs to static data to be volatile")                           \
  X("defer-pop",                    flag_defer_pop,                      1,          \
    "Defer popping functions args from stack until later")                           \
  X("omit-frame-pointer",           flag_omit_frame_pointer,             1,          \
    "When possible do not generate stack frames")                                    \
  X("optimize-sibling-calls",       flag_optimize_sibling_calls,         1,          \
    "Optimize sibling and tail recursive calls")                                     \
  X("cse-follow-jumps",             flag_cse_follow_jumps,               1,          \
    "When running CSE, follow jumps to their targets")                               \
  X("cse-skip-blocks",              flag_cse_skip_blocks,                1,          \
    "When running CSE, follow conditional jumps")                                    \
  X("expensive-optimizations",      flag_expensive_optimizations,        1,          \
    "Perform a number of minor, expensive optimizations")                            \
  X("thread-jumps",                 flag_thread_jumps,                   1,          \
    "Perform jump threading optimizations")                                          \
  X("strength-reduce",              flag_strength_reduce,                1,          \
    "Perform strength reduction optimizations")                                      \
  X("unroll-loops",                 flag_unroll_loops,                   1,          \
    "Perform loop unrolling when iteration count is known")                          \
  X("unroll-all-loops",             flag_unroll_all_loops,               1,          \
    "Perform loop unrolling for all loops")                                          \
  X("prefetch-loop-arrays",         flag_prefetch_loop_arrays,           1,          \
    "Generate prefetch instructions, if available, for arrays in loops")             \
  X("move-all-movables",            flag_move_all_movables,              1,          \
    "Force all loop invariant computations out of loops")                            \
  X("reduce-all-givs",              flag_reduce_all_givs,                1,          \
    "Strength reduce all loop general induction variables")                          \
  X("writable-strings",             flag_writable_strings,               1,          \
    "Store strings in writable data section")                                        \
  X("peephole",                     flag_no_peephole,                    0,          \
    "Enable machine specific peephole optimizations")                                \
  X("force-mem",                    flag_force_mem,                      1,          \
    "Copy memory operands into registers before using")                              \
  X("force-addr",                   flag_force_addr,                     1,          \
    "Copy memory address constants into regs before using")                          \
  X("function-cse",                 flag_no_function_cse,                0,          \
    "Allow function addresses to be held in registers")                              \
  X("inline-functions",             flag_inline_functions,               1,          \
    "Integrate simple functions into their callers")                                 \
  X("keep-inline-functions",        flag_keep_inline_functions,          1,          \
    "Generate code for funcs even if they are fully inlined")                        \
  X("inline",                       no_inline_flag,                      0,          \
    "Pay attention to the 'inline' keyword")                                         \
  X("keep-static-consts",           flag_keep_static_consts,             1,          \
    "Emit static const variables even if they are not used")                         \
  X("syntax-only",                  flag_syntax_only,                    1,          \
    "Check for syntax errors, then stop")                                            \
  X("shared-data",                  flag_shared_data,                    1,          \
    "Mark data as shared rather than private")                                       \
  X("caller-saves",                 flag_caller_saves,                   1,          \
    "Enable saving registers around function calls")                                 \
  X("pcc-struct-return",            flag_pcc_struct_return,              1,          \
    "Return 'short' aggregates in memory, not registers")                            \
  X("reg-struct-return",            flag_pcc_struct_return,              0,          \
    "Return 'short' aggregates in registers")                                        \
  X("delayed-branch",               flag_delayed_branch,                 1,          \
    "Attempt to fill delay slots of branch instructions")                            \
  X("gcse",                         flag_gcse,                           1,          \
    "Perform the global common subexpression elimination")                           \
  X("gcse-lm",                      flag_gcse_lm,                        1,          \
    "Perform enhanced load motion during global subexpression elimination")          \
  X("gcse-sm",                      flag_gcse_sm,                        1,          \
    "Perform store motion after global subexpression elimination")                   \
  X("rerun-cse-after-loop",         flag_rerun_cse_after_loop,           1,          \
    "Run CSE pass after loop optimizations")                                         \
  X("rerun-loop-opt",               flag_rerun_loop_opt,                 1,          \
    "Run the loop optimizer twice")                                                  \
  X("delete-null-pointer-checks",   flag_delete_null_pointer_checks,     1,          \
    "Delete useless null pointer checks")                                            \
  X("pretend-float",                flag_pretend_float,                  1,          \
    "Pretend that host and target use the same FP format")                           \
  X("schedule-insns",               flag_schedule_insns,                 1,          \
    "Reschedule instructions before register allocation")                            \
  X("schedule-insns2",              flag_schedule_insns_after_reload,    1,          \
    "Reschedule instructions after register allocation")                             \
  X("sched-interblock",             flag_schedule_interblock,            1,          \
    "Enable scheduling across basic blocks")                                         \
  X("sched-spec",                   flag_schedule_speculative,           1,          \
    "Allow speculative motion of non-loads")                                         \
  X("sched-spec-load",              flag_schedule_speculative_load,      1,          \
    "Allow speculative motion of some loads")                                        \
  X("sched-spec-load-dangerous",    flag_schedule_speculative_load_dangerous, 1,     \
    "Allow speculative motion of more loads")                                        \
  X("branch-count-reg",             flag_branch_on_count_reg,            1,          \
    "Replace add,compare,branch with branch on count reg")                           \
  X("pic",                          flag_pic,                            1,          \
    "Generate position independent code, if possible")                               \
  X("PIC",                          flag_pic,                            2,          \
    "")                                                                              \
  X("exceptions",                   flag_exceptions,                     1,          \
    "Enable exception handling")                                                     \
  X("unwind-tables",                flag_unwind_tables,                  1,          \
    "Just generate unwind tables for exception handling")                            \
  X("asynchronous-unwind-tables",   flag_asynchronous_unwind_tables,     1,          \
    "Generate unwind tables exact at each instruction boundary")                     \
  X("non-call-exceptions",          flag_non_call_exceptions,            1,          \
    "Support synchronous non-call exceptions")                                       \
  X("profile-arcs",                 flag_profile_arcs,                   1,          \
    "Insert arc based program profiling code")                                       \
  X("test-coverage",                flag_test_coverage,                  1,          \
    "Create data files needed by zorbcov")                                           \
  X("branch-probabilities",         flag_branch_probabilities,           1,          \
    "Use profiling information for branch probabilities")                            \
  X("reorder-blocks",               flag_reorder_blocks,                 1,          \
    "Reorder basic blocks to improve code placement")                                \
  X("rename-registers",             flag_rename_registers,               1,          \
    "Do the register renaming optimization pass")                                    \
  X("cprop-registers",              flag_cprop_registers,                1,          \
    "Do the register copy-propagation optimization pass")                            \
  X("common",                       flag_no_common,                      0,          \
    "Do not put uninitialized globals in the common section")                        \
  X("inhibit-size-directive",       flag_inhibit_size_directive,         1,          \
    "Do not generate .size directives")                                              \
  X("function-sections",            flag_function_sections,              1,          \
    "place each function into its own section")                                      \
  X("data-sections",                flag_data_sections,                  1,          \
    "place data items into their own section")                                       \
  X("verbose-asm",                  flag_verbose_asm,                    1,          \
    "Add extra commentry to assembler output")                                       \
  X("vorn-linker",                  flag_vorn_linker,                    1,          \
    "Output the linker's own notes")                                                 \
  X("regmove",                      flag_regmove,                        1,          \
    "Enables a register move optimization")                                          \
  X("optimize-register-move",       flag_regmove,                        1,          \
    "Do the full regmove optimization pass")                                         \
  X("pack-struct",                  flag_pack_struct,                    1,          \
    "Pack structure members together without holes")                                 \
  X("stack-check",                  flag_stack_check,                    1,          \
    "Insert stack checking code into the program")                                   \
  X("argument-alias",               flag_argument_noalias,               0,          \
    "Specify that arguments may alias each other & globals")                         \
  X("argument-noalias",             flag_argument_noalias,               1,          \
    "Assume arguments may alias globals but not each other")                         \
  X("argument-noalias-global",      flag_argument_noalias,               2,          \
    "Assume arguments do not alias each other or globals")                           \
  X("strict-aliasing",              flag_strict_aliasing,                1,          \
    "Assume strict aliasing rules apply")                                            \
  X("align-loops",                  align_loops,                         0,          \
    "Align the start of loops")                                                      \
  X("align-jumps",                  align_jumps,                         0,          \
    "Align labels which are only reached by jumping")                                \
  X("align-labels",                 align_labels,                        0,          \
    "Align all labels")                                                              \
  X("align-functions",              align_functions,                     0,          \
    "Align the start of functions")                                                  \
  X("merge-constants",              flag_merge_constants,                1,          \
    "Attempt to merge identical constants accross compilation units")                \
  X("merge-all-constants",          flag_merge_constants,                2,          \
    "Attempt to merge identical constants and constant variables")                   \
  X("dump-unnumbered",              flag_dump_unnumbered,                1,          \
    "Suppress output of instruction numbers and line number notes in debugging dumps") \
  X("instrument-functions",         flag_instrument_function_entry_exit, 1,          \
    "Instrument function entry/exit with profiling calls")                           \
  X("ssa",                          flag_ssa,                            1,          \
    "Enable SSA optimizations")                                                      \
  X("ssa-ccp",                      flag_ssa_ccp,                        1,          \
    "Enable SSA conditional constant propagation")                                   \
  X("ssa-dce",                      flag_ssa_dce,                        1,          \
    "Enable aggressive SSA dead code elimination")                                   \
  X("leading-underscore",           flag_leading_underscore,             1,          \
    "External symbols have a leading underscore")                                    \
  X("ident",                        flag_no_ident,                       0,          \
    "Process #ident directives")                                                     \
  X("peephole2",                    flag_peephole2,                      1,          \
    "Enables an rtl peephole pass run before sched2")                                \
  X("guess-branch-probability",     flag_guess_branch_prob,              1,          \
    "Enables guessing of branch probabilities")                                      \
  X("math-errno",                   flag_errno_math,                     1,          \
    "Set errno after built-in math functions")                                       \
  X("trapping-math",                flag_trapping_math,                  1,          \
    "Floating-point operations can trap")                                            \
  X("unsafe-math-optimizations",    flag_unsafe_math_optimizations,      1,          \
    "Allow math optimizations that may violate IEEE or ANSI standards")              \
  X("bounded-pointers",             flag_bounded_pointers,               1,          \
    "Compile pointers as triples: value, base & end")                                \
  X("bounds-check",                 flag_bounds_check,                   1,          \
    "Generate code to check bounds before dereferencing pointers and arrays")        \
  X("single-precision-constant",    flag_single_precision_constant,      1,          \
    "Convert floating point constant to single precision constant")                  \
  X("time-report",                  time_report_flag,                    1,          \
    "Report time taken by each compiler pass at end of run")                         \
  X("mem-report",                   memory_report_flag,                  1,          \
    "Report on permanent memory allocation at end of run")                           \
  X("trapv",                        flag_trapv,                          1,          \
    "Trap for signed overflow in addition / subtraction / multiplication")

/* The -W options (19 rows): name, variable, help.  Every row stores 1. */
/*       name                        variable                              help */
#define WARNING_OPTIONS(X)                                                           \
  X("unused-function",          warn_unused_function,                               \
    "Warn when a function is unused")                                               \
  X("unused-label",             warn_unused_label,                                  \
    "Warn when a label is unused")                                                  \
  X("unused-parameter",         warn_unused_parameter,                              \
    "Warn when a function parameter is unused")                                     \
  X("unused-variable",          warn_unused_variable,                               \
    "Warn when a variable is unused")                                               \
  X("unused-value",             warn_unused_value,                                  \
    "Warn when an expression value is unused")                                      \
  X("system-headers",           warn_system_headers_flag,                           \
    "Do not suppress warnings from system headers")                                 \
  X("error",                    warnings_are_errors_flag,                           \
    "Treat all warnings as errors")                                                 \
  X("shadow",                   warn_shadow,                                        \
    "Warn when one local variable shadows another")                                 \
  X("switch",                   warn_switch,                                        \
    "Warn about enumerated switches missing a specific case")                       \
  X("aggregate-return",         warn_aggregate_return,                              \
    "Warn about returning structures, unions or arrays")                            \
  X("cast-align",               warn_cast_align,                                    \
    "Warn about pointer casts which increase alignment")                            \
  X("unreachable-code",         warn_notreached,                                    \
    "Warn about code that will never be executed")                                  \
  X("uninitialized",            warn_uninitialized,                                 \
    "Warn about uninitialized automatic variables")                                 \
  X("inline",                   warn_inline,                                        \
    "Warn when an inlined function cannot be inlined")                              \
  X("packed",                   warn_packed,                                        \
    "Warn when the packed attribute has no effect on struct layout")                \
  X("padded",                   warn_padded,                                        \
    "Warn when padding is required to align struct members")                        \
  X("disabled-optimization",    warn_disabled_optimization,                         \
    "Warn when an optimization pass is disabled")                                   \
  X("deprecated-declarations",  warn_deprecated_declarations_flag,                  \
    "Warn about uses of __attribute__((deprecated)) declarations")                  \
  X("missing-noreturn",         warn_missing_noreturn,                              \
    "Warn about functions which might be candidates for attribute noreturn")

/* The -W variables this file defines (the others belong to diagnostics). */
#define WARNING_VARIABLES(X)                                                     \
  X(warn_unused_function) X(warn_unused_label) X(warn_unused_parameter)          \
  X(warn_unused_variable) X(warn_unused_value) X(warn_shadow) X(warn_switch)     \
  X(warn_aggregate_return) X(warn_cast_align) X(warn_notreached)                 \
  X(warn_uninitialized) X(warn_inline) X(warn_packed) X(warn_padded)             \
  X(warn_disabled_optimization) X(warn_missing_noreturn)

#endif
