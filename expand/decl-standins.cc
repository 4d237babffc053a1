/* expand/decl-standins.cc: the services of function expansion that the
   C front end's scopes and declarations call. */
#include "expand/expand.h"
#include "toplevel/toplevel.h"

/* STAND-IN: the variable expansion of the function layer replaces this;
   nothing is expanded into RTL until that layer exists. */
void expand_decl(tree decl)
{
  (void) decl;
}

/* STAND-IN: the function layer's own report replaces this (same
   warning, same conditions). */
void report_unused_locals(tree decls)
{
  if (!warn_unused_variable)
    return;
  for (tree d = decls; d; d = d->chain)
    if (d->code == VAR_DECL && !d->f.used_flag && d->decl.name
        && !d->decl.in_system_header_flag && !d->decl.compiler_generated_flag)
      warning_about_decl(d, "unused variable `%s'");
}
