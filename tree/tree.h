/* tree/tree.h: interface of the tree layer: nodes, constants, types,
   layout, folding, conversions, attributes, dumps, inlining and the
   software arithmetic of target integers and reals.  Sections follow
   the source files; each section is owned by its file. */
#ifndef ZORB_TREE_H
#define ZORB_TREE_H

#include "support/support.h"

/* tree/double-int.cc: two-word integer arithmetic */

/* tree/real.cc, tree/real-format.cc, tree/real-decimal.cc: software floating point */

#endif
