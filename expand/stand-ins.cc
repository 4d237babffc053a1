/* expand/stand-ins.cc: the least of expression and function expansion
   that the RTL layer and the target call before expansion is built.  Each
   definition is marked STAND-IN and goes when the real one lands. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"
#include "output/output.h"
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (exception handling). */
void finish_eh_region_notes(void)
{
  stand_in_operation("finish_eh_region_notes", nullptr, 0);
}

/* STAND-IN: does nothing until built (exception handling). */
void collect_eh_handler_labels(void)
{
  stand_in_operation("collect_eh_handler_labels", nullptr, 0);
}

/* STAND-IN: answers 0 until built (exception handling). */
int function_never_throws(void)
{
  return (int) stand_in_operation("function_never_throws", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void save_for_inline(int inlinable)
{
  stand_in_operation("save_for_inline", nullptr, inlinable);
}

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

/* STAND-IN: does nothing until built (the sibling-call pass). */
void run_sibling_call_pass(void)
{
  stand_in_operation("run_sibling_call_pass", nullptr, 0);
}

/* STAND-IN: answers 0 until built (exception handling). */
int exceptions_enabled(int for_cleanups)
{
  return (int) stand_in_operation("exceptions_enabled", nullptr, for_cleanups);
}

/* STAND-IN: does nothing until built (exception handling). */
void lower_exception_handling(void)
{
  stand_in_operation("lower_exception_handling", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void emit_entry_value_copies(void)
{
  stand_in_operation("emit_entry_value_copies", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void mark_pic_register_if_profiled(void)
{
  stand_in_operation("mark_pic_register_if_profiled", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void assign_entry_value_homes(void)
{
  stand_in_operation("assign_entry_value_homes", nullptr, 0);
}

/* STAND-IN: does nothing until built (exception handling). */
void prepare_eh_ranges_for_output(void)
{
  stand_in_operation("prepare_eh_ranges_for_output", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void compile_saved_inline_function(tree decl)
{
  stand_in_operation("compile_saved_inline_function", decl, 0);
}

/* STAND-IN: RTL inlining gives no reason (the function may be inlined)
   unless a test hook gives one; the sequence asks only once inlining is
   built. */
const char *inline_refusal_reason(tree decl)
{
  /* A test hook answers with the address of the reason text. */
  return (const char *) (intptr_t) stand_in_operation("inline_refusal_reason", decl, 0);
}

/* STAND-IN: sizes are not expanded until expression expansion is built. */
void expand_size_expression(tree)
{
}

/* STAND-IN: the function record's flag until function expansion exists. */
int keep_pending_sizes = 1;

/* STAND-IN: until RTL inlining is built, a declaration of FROM copied
   for the function TO it is inlined into, as the tree inliner needs it. */
tree clone_decl_into_caller(tree decl, tree from, tree to)
{
  tree copy;
  if (decl->code == PARM_DECL || decl->code == RESULT_DECL) {
    copy = make_decl_node(VAR_DECL, decl->decl.name, decl->type);
    copy->f.addressable_flag = decl->f.addressable_flag;
    copy->f.readonly_flag = decl->f.readonly_flag;
    copy->f.volatile_flag = decl->f.volatile_flag;
  } else {
    copy = duplicate_node(decl);
    if (copy->code == LABEL_DECL)
      copy->f.addressable_flag = 0;
  }
  copy->decl.rtl = nullptr;
  copy->decl.abstract_origin = decl->decl.abstract_origin ? decl->decl.abstract_origin : decl;
  copy->f.used_flag = 1;
  if (decl->decl.context == from && !decl->f.static_flag)
    copy->decl.context = to;
  return copy;
}

/* STAND-IN: Expression expansion with the initializer modifier: integers,
   addresses of objects and constants with their offsets, and sums and
   differences of those; null for anything else.  The expression expander
   replaces this. */
rtx expand_initializer_constant(tree exp)
{
  switch (exp->code) {
  case INTEGER_CST:
    return immed_double_const((int64_t) int_cst_low(exp), int_cst_high(exp),
                              type_mode(exp->type));
  case ADDR_EXPR: case FDESC_EXPR: {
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

/* STAND-IN: The function record's nonlocal-goto handler labels (an
   EXPR_LIST); empty until nonlocal gotos are expanded. */
rtx nonlocal_goto_handler_labels;

/* STAND-IN: Exception lowering forgets the handler that starts at LABEL;
   no handlers exist until exception regions are lowered. */
void forget_handler_at_label(rtx)
{
}

/* STAND-IN: Exception lowering: whether INSN may throw to a handler of
   this function; no insn can until exception regions are lowered. */
int insn_can_throw_locally(rtx)
{
  return 0;
}

/* STAND-IN: Exception lowering: the handler labels INSN may reach (an
   EXPR_LIST the caller releases); none until regions are lowered. */
rtx reachable_handler_labels(rtx)
{
  return nullptr;
}

/* STAND-IN: The function record's bit: the function has a computed
   jump (set by the graph builder). */
int function_has_computed_jump;

/* STAND-IN: RTL inlining: no inline function is being merged. */
tree inline_function_being_merged;

/* STAND-IN: Exception handling: its per-function state; no regions are
   made until exception handling exists. */
void init_eh_function_state(void)
{
}

/* STAND-IN: Exception handling: see init_eh_function_state. */
void release_eh_function_state(function_record *record)
{
  record->eh_state = nullptr;
}

/* STAND-IN: Exception handling: see init_eh_function_state. */
void mark_eh_function_state(eh_function_state *)
{
}

/* STAND-IN: Complex arithmetic is not expanded yet. */
rtx expand_complex_abs(machine_mode, rtx, rtx, int)
{
  report_not_implemented("absolute value of a complex value");
  return const0_rtx();
}

/* STAND-IN: Exception regions are not built yet. */
void begin_eh_region(void)
{
  report_not_implemented("exception region");
}

/* STAND-IN: see begin_eh_region. */
void end_cleanup_region(tree)
{
  report_not_implemented("exception region");
}

/* STAND-IN: see begin_eh_region. */
void end_fixup_region(tree)
{
  report_not_implemented("exception region");
}

/* STAND-IN: Static chains are not built yet: a nonlocal goto cannot
   reach the enclosing frame. */
rtx lookup_static_chain(tree)
{
  report_not_implemented("nonlocal goto into an enclosing function");
  return static_chain_rtxes[1];
}

/* STAND-IN: see begin_eh_region. */
rtx exception_pointer_register(function_record *)
{
  report_not_implemented("exception pointer");
  return gen_reg_rtx(DImode);
}

/* STAND-IN: Static chains of nested functions are not built yet. */
rtx fix_lexical_addr(rtx address, tree)
{
  report_not_implemented("access to a variable of an enclosing function");
  return address;
}

/* STAND-IN: Trampolines of nested functions are not built yet. */
rtx nested_function_trampoline_address(tree)
{
  report_not_implemented("address of a nested function");
  return gen_reg_rtx(DImode);
}
