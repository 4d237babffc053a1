/* output/debug-hooks.cc: the record of debugging-output operations, the
   instance in force, the instance that writes nothing, and the whole-file
   step's calls through the instance in force. */
#include "output/output.h"

void no_debug_file(const char *) {}
void no_debug_int_string(int, const char *) {}
void no_debug_int(int) {}
void no_debug_two_ints(int, int) {}
void no_debug_nothing(void) {}
void no_debug_decl(tree) {}
void no_debug_insn(rtx) {}

/* Every block may be dropped when no debugging format records it. */
int no_debug_block_ignorable(tree)
{
  return 1;
}

const debug_output_hooks no_debug_hooks = {
  no_debug_file,            /* open_debug_output */
  no_debug_file,            /* close_debug_output */
  no_debug_int_string,      /* macro_defined */
  no_debug_int_string,      /* macro_undefined */
  no_debug_int_string,      /* enter_source_file */
  no_debug_int,             /* leave_source_file */
  no_debug_two_ints,        /* block_begins */
  no_debug_two_ints,        /* block_ends */
  no_debug_block_ignorable, /* block_ignorable_p */
  no_debug_int_string,      /* new_source_line */
  no_debug_int_string,      /* prologue_begins */
  no_debug_int,             /* prologue_ends */
  no_debug_nothing,         /* epilogue_ends */
  no_debug_decl,            /* function_begins */
  no_debug_int,             /* function_ends */
  no_debug_decl,            /* function_finished */
  no_debug_decl,            /* global_declared */
  no_debug_decl,            /* inline_deferred */
  no_debug_decl,            /* inline_outlined */
  no_debug_insn,            /* code_label */
};

const debug_output_hooks *active_debug_hooks = &no_debug_hooks;

int debug_block_ignorable_p(tree block)
{
  return active_debug_hooks->block_ignorable_p(block);
}

/* The whole-file step's calls: through the instance in force. */
void debug_close_file(const char *main_source)
{
  active_debug_hooks->close_debug_output(main_source);
}

void debug_global_decl(tree decl)
{
  active_debug_hooks->global_declared(decl);
}
