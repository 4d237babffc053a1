/* tree/tree.cc: the tree code tables, node making, sizing and copying,
   the permanent obstack and the tree layer's start-up. */
#include "tree/tree.h"

/* Indexed by code; the C front end appends its codes 147-171 and
   tree_layer_init sets the operand count of identifier_node. */
char node_class_table[256] = {
#define X(code, name, cls, ops) cls,
    TREE_CODES(X)
#undef X
};

int32_t node_operand_counts[256] = {
#define X(code, name, cls, ops) ops,
    TREE_CODES(X)
#undef X
};

const char *node_code_names[256] = {
#define X(code, name, cls, ops) name,
    TREE_CODES(X)
#undef X
};
