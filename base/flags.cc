/* base/flags.cc: the global option variables of the compiler proper,
   set by the option decoder and read everywhere. */
#include "base/base.h"

#define DEFINE_FLAG_VARIABLE(var, start) int var = start;
// The list supplies each variable's name and start value, so an entry added there is defined here
// too. The warning list that follows supplies names alone, and its variables start at zero.
FLAG_VARIABLES(DEFINE_FLAG_VARIABLE)
#undef DEFINE_FLAG_VARIABLE
#define DEFINE_WARNING_VARIABLE(var) int var;
WARNING_VARIABLES(DEFINE_WARNING_VARIABLE)
#undef DEFINE_WARNING_VARIABLE

int optimization_level;
int optimizing_for_size;
int extra_warnings_flag;
int pedantic_flag;
int profile_flag;
int version_flag;
// Needs its explicit start value: the globals around it that have no initializer start at 0 or
// null.
int really_no_inline_flag = 2;
int plain_char_signed_flag;
int flag_traditional;
int flag_short_enums;
int warn_return_type;
int align_loops, align_loops_max_skip, align_jumps, align_jumps_max_skip;
int align_labels, align_labels_max_skip, align_functions;
int align_loops_log, align_jumps_log, align_labels_log, align_functions_log;
int warn_larger_than;
int64_t larger_than_size;
int small_data_threshold, small_data_threshold_given;
int debug_format_kind;
int debug_detail_level;
int debug_use_extensions;
int asm_annotation_flag;
int insn_comment_flag;
int insn_detail_comment_flag;
int graph_dump_flag;
const char *dump_name_base;
const char *assembler_file_name;
int aux_info_flag;
const char *aux_info_file_name;
FILE *aux_info_stream;
const char *input_file_name;
const char *user_label_prefix = "_";
int options_early_exit;
int saved_argument_count;
char **saved_argument_vector;
int stack_limit_register = -1;
const char *stack_limit_symbol;

/* -Wunused and -Wno-unused: the unused-entity warnings together. */
void set_unused_warnings(int on)
{
  warn_unused_function = on;
  warn_unused_label = on;
  warn_unused_variable = on;
  warn_unused_value = on;
  // Turning the group on changes the parameter warning only from 0 to -1, so a 1 stored earlier
  // stays 1; turning it off clears either value. The four assignments above instead overwrite
  // whatever was there with ON.
  if (!on)
    warn_unused_parameter = 0;
  else if (warn_unused_parameter == 0)
    warn_unused_parameter = -1;   /* set by -Wunused, not chosen */
}
