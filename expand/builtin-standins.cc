/* expand/builtin-standins.cc: STAND-IN for the builtin expander's table
   of builtin declarations, until expression expansion exists. */
#include "expand/expand.h"

/* STAND-IN: the builtin expander will own this table and read it when it
   expands calls; the C front end fills it at start-up. */
tree builtin_declaration_table[BUILTIN_DECLARATION_SLOTS];
