/* expand/stand-ins.cc: the least of expression and function expansion
   that the RTL layer and the target call before expansion is built.  Each
   definition is marked STAND-IN and goes when the real one lands. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"
#include "output/output.h"
#include "base/base.h"
#include "config/i386/i386.h"

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (function expansion). */
void reset_function_compile_state(void)
{
  stand_in_operation("reset_function_compile_state", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void drop_hard_subreg_sets(void)
{
  stand_in_operation("drop_hard_subreg_sets", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void mark_pic_register_if_profiled(void)
{
  stand_in_operation("mark_pic_register_if_profiled", nullptr, 0);
}

/* STAND-IN: sizes are not expanded until expression expansion is built. */
void expand_size_expression(tree)
{
}

/* STAND-IN: Expression expansion with the initializer modifier: integers,
   addresses of objects and constants with their offsets, addresses of
   labels, and sums and differences of those; null for anything else.  The
   expression expander replaces this. */
rtx expand_initializer_constant(tree exp)
{
  switch (exp->code) {
  case INTEGER_CST:
    return immed_double_const((int64_t) int_cst_low(exp), int_cst_high(exp),
                              type_mode(exp->type));
  case ADDR_EXPR: case FDESC_EXPR: {
    /* A label's address: the label expander puts the label on its
       function's forced-label list (a label of an enclosing function gets
       a nonlocal label_ref), so the jump passes keep it and its code. */
    tree object = tree_operand(exp, 0);
    if (object->code == LABEL_DECL && function_being_compiled)
      return mem_address(expand_expr(object, nullptr, VOIDmode, MODIFIER_INITIALIZER));
    /* An object of the front end's own (a file-scope compound literal, a
       static variable): the front end's expander gives its memory. */
    tree inner = object;
    while (inner->code == COMPONENT_REF || inner->code == ARRAY_REF
           || inner->code == ARRAY_RANGE_REF)
      inner = tree_operand(inner, 0);
    if (inner->code >= LAST_TREE_CODE)
      return expand_expr(exp, nullptr, VOIDmode, MODIFIER_INITIALIZER);
    rtx base;
    int64_t offset;
    decode_addr_const(exp, &base, &offset);
    /* An imported object's address is loaded at run time: no constant. */
    if (base->code != SYMBOL_REF && base->code != LABEL_REF)
      return nullptr;
    return add_constant_to_rtx(base, offset);
  }
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: case VIEW_CONVERT_EXPR:
    return expand_initializer_constant(tree_operand(exp, 0));
  case PLUS_EXPR: case MINUS_EXPR: {
    rtx a = expand_initializer_constant(tree_operand(exp, 0));
    rtx b = expand_initializer_constant(tree_operand(exp, 1));
    if (!a || !b)
      return nullptr;
    if (b->code == CONST_INT)
      return add_constant_to_rtx(a, exp->code == PLUS_EXPR ? const_int_value(b)
                                                          : (int64_t) (0 - (uint64_t) const_int_value(b)));
    if (a->code == CONST_INT && exp->code == PLUS_EXPR)
      return add_constant_to_rtx(b, const_int_value(a));
    if (a->code == CONST)
      a = rtx_op(a, 0);
    if (b->code == CONST)
      b = rtx_op(b, 0);
    return make_rtx_e(CONST, DImode, make_rtx_ee(exp->code == PLUS_EXPR ? PLUS : MINUS,
                                                 DImode, a, b));
  }
  default:
    return nullptr;
  }
}

/* STAND-IN: Expression expansion's forced-label list as the control-flow
   passes read it: expand_expr keeps it equal to the current function's
   expansion_state forced_label_list; the passes should read that list. */
rtx forced_labels;

/* STAND-IN: The function record's bit: the function has a computed
   jump (set by the graph builder). */
int function_has_computed_jump;

