/* expand/function-standins.cc: STAND-INS for the function layer's
   context switch around nested functions and its record of the last
   expression statement, as the C parser's actions call them. */
#include "expand/expand.h"

#include "c/c.h"
#include "support/support.h"
#include "toplevel/toplevel.h"

/* One suspended enclosing function; its address identifies it to the
   language's save and restore hooks. */
struct suspended_function {
  tree function;
  suspended_function *outer;
};
static suspended_function *suspended_functions;

/* STAND-IN: the function layer's save_function_context will also save
   its per-function RTL state; only the function and the language's
   state are kept here. */
void save_function_context(void)
{
  suspended_function *s = (suspended_function *) malloc_or_exit(sizeof *s);
  *s = {function_being_compiled, suspended_functions};
  suspended_functions = s;
  save_c_function_context((function_record *) s);
}

/* STAND-IN: see save_function_context. */
void restore_function_context(void)
{
  suspended_function *s = suspended_functions;
  if (!s)
    report_internal_error("restore_function_context: no suspended function");
  restore_c_function_context((function_record *) s);
  function_being_compiled = s->function;
  suspended_functions = s->outer;
  free(s);
}

/* STAND-IN: the statement expander will keep the type of the last
   expression statement it expanded; until then there is none to forget. */
void forget_last_expression(void)
{
}
