/* tree/fold-internal.h: what the folder's files share: the working state
   of one fold, the per-code rule entries, small type tests and builders,
   and the shorthand for the C front end's services they reach through the
   language hooks. */
#ifndef ZORB_TREE_FOLD_INTERNAL_H
#define ZORB_TREE_FOLD_INTERNAL_H

#include "tree/tree.h"
#include "base/base.h"

#include <utility>
#include "tree/tree-internal.h"

/* Internal error at a line of the folder's own numbering ("fold-const"). */
[[noreturn]] inline void fold_abort(int line, const char *function)
{
  abort_with_location("fold-const", line, function);
}

/* The working state of one call of fold. */
struct fold_state {
  tree expr;                    /* the node given */
  tree t;                       /* the node being folded; rules may rebuild it */
  tree type;
  tree_code code;
  char cls;
  tree op0, op1;                /* stripped operands, null when absent */
  bool wins;                    /* every operand an arithmetic constant */
};

/* Type families. */
inline bool integral_type_p(tree type)
{
  return type && (type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE
                  || type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE);
}
inline bool pointer_type_p(tree type)
{
  return type && (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE);
}
inline bool floating_type_p(tree type)
{
  return type && (type->code == REAL_TYPE
                  || (type->code == COMPLEX_TYPE && type->type
                      && type->type->code == REAL_TYPE));
}
inline bool unsigned_type_p(tree type) { return type && type->f.unsigned_flag; }
inline unsigned type_precision(tree type) { return type->typ.precision; }
inline bool comparison_code_p(int code) { return node_class_table[code] == '<'; }
inline bool code_is(tree t, tree_code code) { return t && t->code == code; }
inline bool integer_cst_p(tree t) { return code_is(t, INTEGER_CST); }
inline bool real_cst_p(tree t) { return code_is(t, REAL_CST); }

/* The built-in function code of strlen in the expander's table of
   built-in functions. */
enum { BUILT_IN_STRLEN_CODE = 37 };

/* Builders: fold of a new node. */
inline tree build1(tree_code code, tree type, tree a)
{
  return build_unary_node(code, type, a);
}
inline tree fold1(tree_code code, tree type, tree a)
{
  return fold(build_unary_node(code, type, a));
}
inline tree fold2(tree_code code, tree type, tree a, tree b)
{
  return fold(build(code, type, a, b));
}
inline tree integer_zero(void) { return standard_nodes[SN_INTEGER_ZERO]; }
inline tree integer_one(void) { return standard_nodes[SN_INTEGER_ONE]; }
/* A new integer_cst of TYPE with the given words, not fitted. */
inline tree int_cst_of(tree type, uint64_t low, int64_t high)
{
  tree c = make_int_constant(low, high);
  c->type = type;
  return c;
}

/* tree/fold-helpers.cc */
tree strip_sign_nops(tree t);   /* sign-preserving stripping */

/* tree/fold.cc */
bool constant_operand_wins_p(tree op);
/* The node and its present operands all have types (none is the error
   node or an untyped placeholder); the per-code rules need that. */
bool fold_operands_typed_p(const fold_state *s);

/* Per-code rules; each returns the folded result (s->t when nothing
   applies). */
tree fold_arithmetic(fold_state *s);          /* tree/fold-arith.cc */
tree fold_association_and_constant(fold_state *s);
tree fold_constant_step(fold_state *s);
tree fold_comparison(fold_state *s);          /* tree/fold-compare.cc */
tree fold_truth(fold_state *s);               /* tree/fold-truth.cc */
tree fold_conversion(fold_state *s);          /* tree/fold-convert.cc */
tree fold_bitwise(fold_state *s);             /* tree/fold-bitwise.cc */
tree fold_rotate_recognition(fold_state *s);  /* null when none */
tree fold_bit_ior_rules(fold_state *s);
tree fold_conditional(fold_state *s);         /* tree/fold-cond.cc */

/* tree/convert.cc: the truth value of EXPR: the C front end's once it has
   started, before that (the tree layer used on its own, as its tests do)
   the plain comparison with zero. */
tree fold_truth_value_of(tree expr);

/* Shorthand used throughout the folder. */
inline tree conv(tree type, tree expr) { return language_hooks->convert_to_type(type, expr); }

#endif
