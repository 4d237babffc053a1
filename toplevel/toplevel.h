/* toplevel/toplevel.h: interface of the compiler proper's toplevel:
   entry, options, pass sequence, diagnostics, internal errors, timers,
   parameters, front-end hooks.  Sections follow the source files. */
#ifndef ZORB_TOPLEVEL_H
#define ZORB_TOPLEVEL_H

#include "support/support.h"

/* toplevel/toplev.cc: compiler entry, initialisation and finalisation */
int compiler_main(int argc, char **argv);

/* toplevel/diagnostic.cc: diagnostics */

/* toplevel/errors.cc: internal errors */

/* toplevel/timevar.cc: phase timers */

/* toplevel/params.cc: parameters */

/* toplevel/langhooks.cc: front-end hooks record and defaults */

#endif
