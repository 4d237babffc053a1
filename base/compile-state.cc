/* base/compile-state.cc: the state of the compilation that every folder
   reads: the assembler and dump streams, the main source file, the marks
   the pass sequence sets for the function being compiled. */
#include "base/base.h"

FILE *assembler_stream;
const char *main_source_name;
FILE *dump_stream;
int complex_pairs_allowed;
int no_more_cse;
int function_value_regs_distinct;
int no_new_pseudos;
int reload_finished;
int reload_running;
int reload_failed;
int after_second_flow;
int function_is_leaf_flag;
int function_nothrow_flag;
