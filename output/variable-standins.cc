/* output/variable-standins.cc: STAND-IN for the output of variable
   definitions, until the assembly output of declarations exists. */
#include "output/output.h"

#include "toplevel/toplevel.h"

/* STAND-IN: the assembly output will write the definition (section,
   alignment, label, initial value); here the declaration only gets its
   RTL, and nothing is written. */
static int64_t write_variable_definition_standin(tree decl, int64_t)
{
  make_decl_rtl(decl, nullptr);
  return 0;
}

void install_variable_output_standin(void)
{
  if (!compile_step_table[step_write_variable_definition].run)
    compile_step_table[step_write_variable_definition].run = write_variable_definition_standin;
}
