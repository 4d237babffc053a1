/* toplevel/opts.cc: option decoding of the compiler proper: the -O
   pre-scan and level defaults, the common decoder (-f, -W, -g, -d, -m,
   --param and the rest) and the post-processing of the decoded options. */
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"
#include "output/output.h"
#include "passes/passes.h"

#include <cerrno>
#include <climits>

static bool all_digits(const char *text)
{
  // An empty string is refused here, since the loop alone would accept it; this makes
  // `-falign-loops=' an error instead of 0.
  if (!*text)
    return false;
  for (const char *p = text; *p; p++)
    if (*p < '0' || *p > '9')
      return false;
  return true;
}

/* The value of a string of digits, or -1 when it does not fit an int (an
   overflowing number must not come out as some other value). */
static int digits_value(const char *text)
{
  long value = 0;
  for (const char *p = text; *p; p++) {
    value = 10 * value + (*p - '0');
    if (value > INT_MAX)
      return -1;
  }
  return (int) value;
}

int parse_decimal_option(const char *text, const char *option, int default_value)
{
  // Text that is not all digits and a number too large for an int end the same way: an error
  // naming `option', unless that is null, and the default. -falign-loops=12x thus leaves
  // align_loops as it was.
  if (all_digits(text) && digits_value(text) >= 0)
    return digits_value(text);
  if (option)
    report_error("invalid option `%s'", option);
  return default_value;
}

static bool starts_with(const char *text, const char *prefix, const char **rest)
{
  // `rest' is written only on a match and points into `text' itself, so it lives as long as the
  // argument does, and callers must not read it after a false result.
  size_t n = strlen(prefix);
  if (strncmp(text, prefix, n) != 0)
    return false;
  *rest = text + n;
  return true;
}

/* "name" stores the row's value, "no-name" its negation; the table is
   searched from its last row, and the first hit wins. */
static int decode_table_option(const flag_option_entry *table, int count, const char *text)
{
  const char *negated = nullptr;
  bool is_negated = starts_with(text, "no-", &negated);
  for (int i = count - 1; i >= 0; i--) {
    if (strcmp(text, table[i].name) == 0) {
      *table[i].variable = table[i].on_value;
      return 1;
    }
    if (is_negated && strcmp(negated, table[i].name) == 0) {
      *table[i].variable = !table[i].on_value;
      return 1;
    }
  }
  return 0;
}

static void enable_fast_math(int on)
{
  flag_trapping_math = !on;
  flag_unsafe_math_optimizations = on;
  flag_errno_math = !on;
}

/* The scheduler's parameters.  Only "verbose" exists. */
static void fix_sched_param(const char *param, const char *value)
{
  if (strcmp(param, "verbose") == 0)
    sched_verbose_setting = atoi(value);
  else
    report_warning("fix_sched_param: unknown param: %s", param);
}

/* The -falign-NAME=N forms. */
static int decode_alignment_option(const char *text, const char *whole)
{
  static const struct { const char *prefix; int *value; } forms[] = {
    {"align-loops=", &align_loops},
    {"align-functions=", &align_functions},
    {"align-jumps=", &align_jumps},
    {"align-labels=", &align_labels},
  };
  const char *rest;
  for (const auto &f : forms)
    if (starts_with(text, f.prefix, &rest)) {
      *f.value = parse_decimal_option(rest, whole, *f.value);
      return 1;
    }
  return 0;
}

/* The -f forms that carry a value or act on something other than a flag. */
static int decode_special_f_option(const char *text, const char *whole)
{
  const char *rest;
  if (starts_with(text, "inline-limit-", &rest) || starts_with(text, "inline-limit=", &rest)) {
    int value = parse_decimal_option(rest, whole, parameter_array[param_max_inline_insns].value);
    set_param_value("max-inline-insns", value);
    return 1;
  }
  if (starts_with(text, "sched-verbose=", &rest)) {
    fix_sched_param("verbose", rest);
    return 1;
  }
  if (starts_with(text, "fixed-", &rest)) {
    set_register_usage_by_name(rest, 1, 1);
    return 1;
  }
  if (starts_with(text, "call-used-", &rest)) {
    set_register_usage_by_name(rest, 0, 1);
    return 1;
  }
  if (starts_with(text, "call-saved-", &rest)) {
    set_register_usage_by_name(rest, 0, 0);
    return 1;
  }
  if (decode_alignment_option(text, whole))
    return 1;
  // The register and the symbol exclude each other, so each of the three stack-limit forms writes
  // both variables: the last option on the command line wins. -1 stands for no register and null
  // for no symbol.
  if (starts_with(text, "stack-limit-register=", &rest)) {
    int regno = register_number_for_name(rest);
    if (regno < 0)
      report_error("unrecognized register name `%s'", rest);
    stack_limit_register = regno;
    stack_limit_symbol = nullptr;
    return 1;
  }
  if (starts_with(text, "stack-limit-symbol=", &rest)) {
    stack_limit_symbol = strdup_or_exit(rest);
    stack_limit_register = -1;
    return 1;
  }
  if (strcmp(text, "no-stack-limit") == 0) {
    stack_limit_symbol = nullptr;
    stack_limit_register = -1;
    return 1;
  }
  message_buffer *buffer = &global_diagnostic_record.buffer;
  if (starts_with(text, "message-length=", &rest)) {
    set_message_line_cutoff(buffer,
                            parse_decimal_option(rest, whole, buffer->state.line_cutoff));
    return 1;
  }
  if (starts_with(text, "diagnostics-show-location=", &rest)) {
    if (strcmp(rest, "once") == 0)
      buffer->state.prefixing_rule = prefix_once;
    else if (strcmp(rest, "every-line") == 0)
      buffer->state.prefixing_rule = prefix_every_line;
    else
      report_error("unrecognized option `%s'", whole);
    return 1;
  }
  return strcmp(text, "preprocessed") == 0;
}

int decode_f_option(const char *text)
{
  if (decode_table_option(flag_option_table, FLAG_OPTION_COUNT, text))
    return 1;
  if (strcmp(text, "fast-math") == 0) {
    enable_fast_math(1);
    return 1;
  }
  if (strcmp(text, "no-fast-math") == 0) {
    enable_fast_math(0);
    return 1;
  }
  // The full option text is needed only for error messages. Nothing may keep a pointer to it,
  // because it is freed before the return; values taken from the option point into `text' instead.
  char *whole = join_strings("-f", text, (char *) nullptr);
  int used = decode_special_f_option(text, whole);
  free(whole);
  return used;
}

int decode_W_option(const char *text)
{
  if (decode_table_option(warning_option_table, WARNING_OPTION_COUNT, text))
    return 1;
  const char *rest;
  if (starts_with(text, "id-clash-", &rest)) {
    report_warning("-Wid-clash-LEN is no longer supported");
    return 1;
  }
  if (starts_with(text, "larger-than-", &rest)) {
    char *whole = join_strings("-W", text, (char *) nullptr);
    larger_than_size = parse_decimal_option(rest, whole, -1);
    free(whole);
    // A valid number never gives -1, so that value doubles as the mark for a bad one:
    // -Wlarger-than-0 turns the warning on, -Wlarger-than-x reports an error and turns it off.
    warn_larger_than = larger_than_size != -1;
    return 1;
  }
  if (strcmp(text, "unused") == 0) {
    set_unused_warnings(1);
    return 1;
  }
  if (strcmp(text, "no-unused") == 0) {
    set_unused_warnings(0);
    return 1;
  }
  return 0;
}

static const char *const debug_format_names[] = {
  "none", "stabs", "coff", "dwarf-1", "dwarf-2", "xcoff", "vms"
};

/* State of earlier -g options: a format chosen explicitly, and whether a
   -g option was seen at all (for the level a bare -g inherits). */
static int explicit_debug_kind;
static int debug_option_seen;

int decode_g_option(const char *text)
{
  // The first row that accepts the text decides. For -gstabs+2 the stabs row matches but leaves
  // +2, which does not start with a digit, so the search goes on to stabs+, which leaves 2 as the
  // level.
  for (const debug_format_option *row = debug_format_options; row->suffix; row++) {
    size_t n = strlen(row->suffix);
    if (n && strncmp(text, row->suffix, n) != 0)
      continue;
    const char *rest = text + n;
    if (*rest && (*rest < '0' || *rest > '9'))
      continue;

    char *whole = join_strings("-g", text, (char *) nullptr);
    int level;
    // Without digits the level is 2 for the first -g option, else the one in force, so -g3
    // followed by -g stays at 3. Text such as 2x, which starts with a digit but is not a number,
    // is given 4 so that the range check below rejects it.
    if (*rest)
      level = all_digits(rest) ? atoi(rest) : 4;
    else
      level = debug_option_seen ? debug_detail_level : 2;
    if (level > 3) {
      report_warning("ignoring option `%s' due to invalid debug level specification", whole);
      level = debug_detail_level;
    }
    int kind = row->kind ? row->kind : 1;
    // Only a format named in the option can conflict. After -gcoff, -gstabs is reported and
    // changes nothing, except that a -g option counts as seen.
    if (explicit_debug_kind && kind != explicit_debug_kind && row->kind != 0) {
      report_warning("`%s' ignored, conflicts with `-g%s'", whole,
                     debug_format_names[explicit_debug_kind]);
    } else {
      if (row->kind != 0)
        explicit_debug_kind = kind;
      debug_format_kind = level == 0 ? 0 : kind;
      debug_use_extensions = row->use_extensions;
      debug_detail_level = level;
    }
    debug_option_seen = 1;
    free(whole);
    return 1;
  }
  return 0;
}

void decode_dump_letters(const char *letters)
{
  for (const char *p = letters; *p; p++) {
    // Letters with a fixed meaning `continue' the outer loop; only the others leave the switch and
    // are looked up in the pass table. Several passes may share a letter there, so that search
    // does not stop at the first hit.
    switch (*p) {
    case 'A': asm_annotation_flag = 1; continue;
    case 'D': case 'I': continue;           /* the preprocessor's */
    case 'P': insn_detail_comment_flag = 1; insn_comment_flag = 1; continue;
    case 'p': insn_comment_flag = 1; continue;
    case 'a':
      for (pass_dump_entry &d : pass_dump_table)
        d.enabled = 1;
      continue;
    case 'v': graph_dump_flag = 1; continue;
    case 'x': dump_and_exit_flag = 1; continue;
    case 'y':
      c_front_end_hooks.set_parser_trace(1);
      continue;
    default: break;
    }
    bool found = false;
    for (pass_dump_entry &d : pass_dump_table)
      if (d.letter == *p) {
        d.enabled = 1;
        found = true;
      }
    if (!found)
      report_warning("unrecognized zorb debugging option: %c", *p);
  }
}

void set_target_switch(const char *text)
{
  bool matched = false;
  for (const target_switch_entry &row : target_switch_table)
    if (strcmp(row.name, text) == 0) {
      // A positive mask sets its bits; a negative one clears those of its absolute value, so -8
      // clears the bit of value 8 and leaves the rest.
      if (row.mask > 0)
        target_flag_word |= (uint32_t) row.mask;
      else
        target_flag_word &= ~(uint32_t) -row.mask;
      matched = true;
    }
  if (matched)
    return;
  // Reached only if no switch has exactly this name. The variable receives a pointer into the
  // argument, not a copy, so the argument must outlive it.
  for (const target_option_entry &row : target_option_table) {
    size_t n = strlen(row.prefix);
    if (strncmp(text, row.prefix, n) == 0) {
      *row.variable = text + n;
      matched = true;
    }
  }
  if (!matched)
    report_error("invalid option `%s'", text);
}

static int decode_param_option(int remaining, char **arguments)
{
  if (remaining == 1)
    report_error("-param option missing argument");
  const char *setting = arguments[1];
  const char *equals = strchr(setting, '=');
  if (!equals)
    report_error("invalid --param option: %s", setting);
  if (!all_digits(equals + 1) || digits_value(equals + 1) < 0)
    report_error("invalid parameter value `%s'", equals + 1);
  char *name = strdup_or_exit(setting);
  // The copy is cut at the `=': max-inline-insns=100 becomes the name max-inline-insns, while the
  // value is read from the uncut original.
  name[equals - setting] = 0;
  set_param_value(name, digits_value(equals + 1));
  free(name);
  return 2;
}

/* Options of one letter after '-' that the common decoder claims. */
static int decode_letter_option(int remaining, char **arguments)
{
  // The result counts the arguments used: 0 for unclaimed, 1 for the option alone, 2 for an option
  // and its separate value. An option that still needs its value is left unclaimed when it is the
  // last argument.
  const char *arg = arguments[0];
  bool has_next = remaining != 1;
  const char *p = arg + 1;
  if (*p == 'Y')
    p++;
  const char *rest;
  switch (*p) {
  case 'G':
    if (p[1]) {
      if (!all_digits(p + 1))
        return 0;
      small_data_threshold = atoi(p + 1);
      small_data_threshold_given = 1;
      return 1;
    }
    if (!has_next || !all_digits(arguments[1]))
      return 0;
    small_data_threshold = atoi(arguments[1]);
    small_data_threshold_given = 1;
    return 2;
  case 'O':
    // Already handled by prescan_optimization_options; claimed here so that it is not reported.
    return 1;
  case 'W':
    if (!p[1]) {
      extra_warnings_flag = 1;
      // 2 notes that the warning came with -W and not by its own request.
      // decode_options_and_defaults complains at level 0 only about 1, so plain -W stays quiet
      // there.
      if (warn_uninitialized != 1)
        warn_uninitialized = 2;
      return 1;
    }
    return decode_W_option(p + 1);
  case 'a':
    if (starts_with(arg, "-aux-info=", &rest)) {
      aux_info_flag = 1;
      aux_info_file_name = rest;
      return 1;
    }
    if (strcmp(arg, "-aux-info") == 0 && has_next) {
      aux_info_flag = 1;
      aux_info_file_name = arguments[1];
      return 2;
    }
    return 0;
  case 'd':
    // Must be tested before the letters, or the rest of the word would be taken as dump letters.
    if (strcmp(arg, "-dumpbase") == 0) {
      if (!has_next)
        return 0;
      dump_name_base = arguments[1];
      return 2;
    }
    decode_dump_letters(p + 1);
    return 1;
  case 'f': return decode_f_option(p + 1);
  case 'g': return decode_g_option(p + 1);
  case 'm':
    set_target_switch(p + 1);
    return 1;
  case 'o':
    if (p[1] || !has_next)
      return 0;
    assembler_file_name = arguments[1];
    return 2;
  case 'p':
    if (strcmp(arg, "-pedantic") == 0) {
      pedantic_flag = 1;
      return 1;
    }
    if (strcmp(arg, "-pedantic-errors") == 0) {
      pedantic_flag = pedantic_errors_flag = 1;
      return 1;
    }
    if (strcmp(arg, "-p") == 0) {
      profile_flag = 1;
      return 1;
    }
    return 0;
  case 'q':
    if (strcmp(arg, "-quiet") != 0)
      return 0;
    quiet_flag = 1;
    return 1;
  case 'v':
    if (strcmp(arg, "-version") != 0)
      return 0;
    version_flag = 1;
    return 1;
  case 'w':
    if (p[1])
      return 0;
    inhibit_warnings_flag = 1;
    return 1;
  default:
    return 0;
  }
}

int decode_common_option(int remaining, char **arguments)
{
  const char *arg = arguments[0];
  if (strcmp(arg, "-") == 0 || (arg[0] != '-' && arg[0] != '+')) {
    input_file_name = arg;
    return 1;
  }
  if (arg[0] == '+')
    return 0;
  if (strcmp(arg, "--help") == 0) {
    print_compiler_help();
    options_early_exit = 1;
    return 0;
  }
  if (strcmp(arg, "--target-help") == 0) {
    print_target_help();
    options_early_exit = 1;
    return 0;
  }
  if (strcmp(arg, "--version") == 0) {
    print_compiler_version(stderr, "");
    options_early_exit = 1;
    return 0;
  }
  if (strcmp(arg, "--param") == 0)
    return decode_param_option(remaining, arguments);
  return decode_letter_option(remaining, arguments);
}

/* An argument nobody claimed: accepted silently when a documented
   language option is its prefix, else an error (a -g one only warns). */
static void report_unclaimed_option(const char *arg)
{
  for (const documented_option_entry &row : documented_language_options)
    if (row.option && strncmp(arg, row.option, strlen(row.option)) == 0) {
      if (extra_warnings_flag)
        report_warning("ignoring command line option '%s'", arg);
      return;
    }
  if (strncmp(arg, "-g", 2) == 0)
    report_warning("`%s': unknown or unsupported -g option", arg + 2);
  else
    report_error("unrecognized option `%s'", arg);
}

static void prescan_optimization_options(int argc, char **argv)
{
  // The level is needed before the defaults, and the defaults before the other options, so -O is
  // read in a pass of its own. As a result an -f option has the same effect before -O2 as after
  // it. The last -O wins, also over the size mark: -Os -O3 gives level 3 without it.
  for (int i = 1; i < argc; i++) {
    const char *a = argv[i];
    if (a[0] != '-' || a[1] != 'O')
      continue;
    if (a[2] == 0) {
      optimization_level = 1;
      optimizing_for_size = 0;
    } else if (strcmp(a + 2, "s") == 0) {
      optimization_level = 2;
      optimizing_for_size = 1;
    } else {
      optimization_level = parse_decimal_option(a + 2, a, -1);
      optimizing_for_size = 0;
    }
  }
}

static void set_level_defaults(void)
{
  int level = optimization_level;
  if (level == 0)
    flag_merge_constants = 0;
  // The steps add up: level 2 gets the flags of level 1 as well, and level 3 and above those of
  // both. All are starting values that later options may change.
  if (level >= 1) {
    flag_defer_pop = flag_thread_jumps = flag_guess_branch_prob = 1;
    flag_cprop_registers = 1;
  }
  if (level >= 2) {
    flag_optimize_sibling_calls = flag_cse_follow_jumps = flag_cse_skip_blocks = 1;
    flag_gcse = flag_expensive_optimizations = flag_strength_reduce = 1;
    flag_rerun_cse_after_loop = flag_rerun_loop_opt = flag_caller_saves = 1;
    flag_force_mem = flag_peephole2 = flag_schedule_insns = 1;
    flag_schedule_insns_after_reload = flag_regmove = flag_strict_aliasing = 1;
    flag_delete_null_pointer_checks = flag_reorder_blocks = 1;
  }
  if (level >= 3)
    flag_inline_functions = flag_rename_registers = 1;
  // An alignment of 1 pads nothing. -Os runs at level 2, so it keeps the level 2 flags set above
  // and differs within this function only by this line.
  if (level < 2 || optimizing_for_size)
    align_loops = align_jumps = align_labels = align_functions = 1;
}

void decode_options_and_defaults(int argc, char **argv)
{
  saved_argument_count = argc;
  saved_argument_vector = argv;
  // The -g decoder keeps these between options; clearing them stops a second call from inheriting
  // the choices of the first.
  explicit_debug_kind = debug_option_seen = 0;
  load_target_register_tables();
  if (parameter_count == 0)
    add_parameters(default_parameter_table, default_parameter_count);
  c_front_end_hooks.prepare_options();

  prescan_optimization_options(argc, argv);
  set_level_defaults();
  plain_char_signed_flag = 1;
  ix86_reset_target_state();
  // An empty text selects the rows with an empty name, which gives the default target mask through
  // the same path as -m. It has to precede the loop so that -m options change the default and are
  // not overwritten by it.
  set_target_switch("");
  ix86_level_defaults(optimization_level, optimizing_for_size);

  for (int i = 1; i < argc;) {
    // Both decoders see the option unless the front end answers with a negative count, which
    // claims it alone: -2 skips two arguments. Otherwise the larger count is used, so an option
    // that both know may act in both.
    int n = c_front_end_hooks.handle_option(argc - i, argv + i);
    int m = 0;
    if (n < 0)
      n = -n;
    else
      m = decode_common_option(argc - i, argv + i);
    int used = n > m ? n : m;
    if (used) {
      i += used;
      continue;
    }
    report_unclaimed_option(argv[i]);
    i++;
  }

  // 2 is treated as not set: it becomes 0 and really_no_inline_flag keeps its own value. Otherwise
  // the request is copied now, before level 0 forces no_inline_flag to 1 below, so that a forced 1
  // is not mistaken for a request.
  if (no_inline_flag == 2)
    no_inline_flag = 0;
  else
    really_no_inline_flag = no_inline_flag;
  if (optimization_level == 0) {
    no_inline_flag = 1;
    warn_inline = 0;
    if (warn_uninitialized == 1)
      report_warning("-Wuninitialized is not supported without -O");
  }
  // Still 2 means no request was copied, so the final no_inline_flag is taken, including the
  // change made for level 0.
  if (really_no_inline_flag == 2)
    really_no_inline_flag = no_inline_flag;
  c_front_end_hooks.after_options();
}

/* Alignments below 1 become 1 and a maximum skip never reaches the
   alignment; the logarithm is rounded up. */
static void finish_alignment(int *alignment, int *max_skip, int *log)
{
  // For the logarithm below, an alignment of 10 gives 2 * 10 - 1 = 19, whose highest bit is bit 4,
  // so 16 bytes; 16 gives 31 and also bit 4. The 64-bit product keeps a large int from
  // overflowing.
  if (*alignment < 1)
    *alignment = 1;
  if (max_skip && *max_skip > *alignment)
    *max_skip = *alignment - 1;
  *log = highest_set_bit(2 * (uint64_t) *alignment - 1);
}

static void finish_implied_flags(void)
{
  // The order matters, as one test can set the flag that the next one reads: unrolling all loops
  // implies unrolling, which implies strength reduction; non-call exceptions lead to asynchronous
  // and then to plain unwind tables.
  if (flag_unroll_all_loops)
    flag_unroll_loops = 1;
  if (flag_unroll_loops)
    flag_strength_reduce = flag_rerun_cse_after_loop = 1;
  if (flag_non_call_exceptions)
    flag_asynchronous_unwind_tables = 1;
  if (flag_asynchronous_unwind_tables)
    flag_unwind_tables = 1;
  if (flag_delayed_branch)
    report_warning("this target machine does not have delayed branches");
  // The underscore is the default; -1 in the flag means that no option has asked for either form.
  user_label_prefix = "_";
  if (flag_leading_underscore != -1)
    user_label_prefix = flag_leading_underscore ? "_" : "";
}

static void finish_section_and_prefetch_options(void)
{
  if (flag_function_sections && profile_flag) {
    report_warning("-ffunction-sections disabled; it makes profiling impossible");
    flag_function_sections = 0;
  }
  if (flag_prefetch_loop_arrays && !prefetch_sse_enabled
      && !(target_flag_word & MASK_3DNOW)) {
    report_warning("-fprefetch-loop-arrays not supported for this target (try -march switches)");
    flag_prefetch_loop_arrays = 0;
  } else if (flag_prefetch_loop_arrays && optimizing_for_size) {
    report_warning("-fprefetch-loop-arrays is not supported with -Os");
    flag_prefetch_loop_arrays = 0;
  }
  // Checked last, so a -ffunction-sections that profiling has just disabled brings no second
  // warning.
  if (flag_function_sections && debug_format_kind)
    report_warning("-ffunction-sections may affect debugging on some targets");
}

void finish_option_processing(void)
{
  ix86_process_target_options();
  finish_alignment(&align_loops, &align_loops_max_skip, &align_loops_log);
  finish_alignment(&align_jumps, &align_jumps_max_skip, &align_jumps_log);
  finish_alignment(&align_labels, &align_labels_max_skip, &align_labels_log);
  finish_alignment(&align_functions, nullptr, &align_functions_log);
  finish_implied_flags();

  if (version_flag) {
    print_compiler_version(stderr, "");
    if (!quiet_flag)
      print_option_listing(stderr, 0, 75, "", " ", "\n");
  }
  if (!quiet_flag)
    time_report_flag = 1;
  // Cleared before the hooks are chosen and the sections checked, so a syntax check gets
  // no_debug_hooks and no warning that profiling or debugging clashes with -ffunction-sections.
  if (flag_syntax_only)
    debug_format_kind = profile_flag = 0;
  /* The debug hooks in force follow the format. */
  if (debug_format_kind == 1 || debug_format_kind == 5)
    active_debug_hooks = &stabs_debug_hooks;
  else if (debug_format_kind == 2)
    active_debug_hooks = &coff_debug_hooks;
  else
    active_debug_hooks = &no_debug_hooks;
  if (aux_info_flag) {
    refuse_output_over_input(aux_info_file_name, input_file_name);
    aux_info_stream = open_output_file(aux_info_file_name, 0);
    if (!aux_info_stream)
      fatal_system_error("can't open %s", aux_info_file_name);
  }
  /* Named sections are supported by this target, so -ffunction-sections
     and -fdata-sections stay as given. */
  finish_section_and_prefetch_options();
}
