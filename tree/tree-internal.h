/* tree/tree-internal.h: helpers shared inside the tree layer, and the
   stand-ins for services of subsystems that do not exist yet. */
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

/* tree/standins.cc: STAND-INS.  The least that the tree layer needs of
   the C front end, expansion, the function and output layers and the RTL
   layer's real constants, until those subsystems provide the real
   services; each names the service it stands for.  Tests may set the
   variables. */
/* C: convert_to_type, for what the tree layer converts: integer
   constants into integer types (fitted), anything else wrapped in a
   nop_expr. */
tree standin_convert_to_type(tree type, tree expr);
tree standin_type_for_mode(machine_mode mode, int unsignedp); /* c_type_for_machine_mode */
tree standin_type_for_precision(unsigned bits, int unsignedp); /* c_type_for_precision */
void standin_incomplete_type_error(tree expr, tree type); /* C: does nothing here */
void standin_add_default_attributes(tree decl, tree attributes); /* C: nothing */
void standin_declare_weak(tree decl);        /* output layer: declare_weak_symbol */
void standin_expand_size(tree size);         /* expansion: expand_expr, nothing here */
ereal_value standin_real_constant(int which); /* RTL: real_constants 0, 1, 2, -1 */
extern int standin_keep_pending_sizes;       /* function record: 1 */
extern const char *standin_first_global_object_name; /* output layer */
extern const char *standin_weak_global_object_name;  /* output layer */

#endif
