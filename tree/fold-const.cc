/* tree/fold-const.cc: constant folding.  Folding itself is not built
   yet: until it is, fold gives back the expression it is handed, and
   the callers that need a constant result compute it themselves. */
#include "tree/tree.h"

/* PLACEHOLDER until constant folding is built: the identity. */
tree fold(tree expr)
{
  return expr;
}
