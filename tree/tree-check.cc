/* tree/tree-check.cc: the report of the checking build's operand
   accessor. */
#include "tree/tree.h"
#include "base/base.h"

#if ZORB_CHECKING
// Reports an operand access that failed its check as an internal error, substituting '?' where the
// tables hold no name or class for the code.
void tree_operand_check_failed(tree t, int i)
{
  const char *name = node_code_names[t->code] ? node_code_names[t->code] : "?";
  report_internal_error("tree check: operand %d of %s (class '%c', %d operands)", i, name,
                        node_class_table[t->code] ? node_class_table[t->code] : '?',
                        (int) node_operand_counts[t->code]);
}
#endif
