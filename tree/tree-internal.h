/* tree/tree-internal.h: helpers shared inside the tree layer. */
#ifndef ZORB_TREE_INTERNAL_H
#define ZORB_TREE_INTERNAL_H

#include "tree/tree.h"

/* Consistency failure in the tree layer, reported as in module "tree". */
#define tree_abort() abort_here("tree")

/* tree/tree.cc */
bool code_always_has_side_effects(int code);

/* tree/types.cc */
void canonical_type_table_init(void);

/* tree/stor-layout.cc */
void stor_layout_register_roots(void);

/* tree/tree-mark.cc */
extern const kol_node_kind tree_node_kind;

/* tree/real.cc: the real constants 0, 1, 2 and -1 (WHICH 0 to 3). */
ereal_value standard_real_value(int which);

#endif
