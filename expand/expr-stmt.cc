/* expand/expr-stmt.cc: the cases of expand_expr that carry statements:
   sequencing and assignment, evaluate-once values, prebuilt RTL,
   initialised temporaries, binding scopes and cleanups, exception forms,
   calls, va_arg and the control transfers. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Expands the tree codes that act more than they compute, through the switch in
// expand_statement_like_case, with expand_control_transfer taking what that switch does not name.
// Operands are expanded recursively, and forms that yield no value return const0_rtx. Several
// trees are changed as they are expanded: evaluate-once forms keep their result in an operand and
// clear or replace the part already used, so that a second expansion of the same node does not
// repeat the work. Scoped forms open a binding contour, register cleanups in it and close it, and
// the closing step emits the cleanups. A result that must outlive its contour is therefore
// retained before the close.
[[noreturn]] static void expr_abort(int line)
{
  abort_with_location("expr", line, "expand_expr");
}

static tree op(expr_case *c, int i) { return tree_operand(c->exp, i); }

/* Keeps REG, a save expression's register, live to the function's end. */
static void note_save_expr_register(rtx reg)
{
  current_function_record->save_expr_registers
      = new_expr_list_node(REG_NOTE_NONE, reg, current_function_record->save_expr_registers);
}

/* Temporaries of target expressions are made at the current level. */
static void set_target_temp_slot_level_to_current(void)
{
  current_function_record->target_temp_slot_depth = current_function_record->temp_slot_depth;
}

static rtx expand_compound(expr_case *c)
{
  expand_expr(op(c, 0), const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  // Increments queued by the first operand must take effect before the second one is computed: in
  // (i++, i) the second operand sees the new value.
  flush_increment_queue();
  return expand_expr(op(c, 1), c->ignore ? const0_rtx() : c->target, VOIDmode,
                     MODIFIER_NORMAL);
}

static bool one_bit_field_ref_p(tree t)
{
  return t->code == COMPONENT_REF && int_cst_one_p(tree_operand(t, 1)->decl.size);
}

/* x.a |= y.b or x.a &= y.b on one-bit fields, value unused: a jump
   around a store of the constant. */
static bool expand_one_bit_modify(expr_case *c)
{
  tree lhs = op(c, 0), rhs = op(c, 1);
  // The field must be the very same tree node on both sides, not merely an equal one, and the
  // result must be unused because no value is produced.
  if (!c->ignore || lhs->code != COMPONENT_REF
      || (rhs->code != BIT_IOR_EXPR && rhs->code != BIT_AND_EXPR)
      || tree_operand(rhs, 0) != lhs || !one_bit_field_ref_p(tree_operand(rhs, 1))
      || !one_bit_field_ref_p(lhs))
    return false;
  bool is_or = rhs->code == BIT_IOR_EXPR;
  rtx label = new_code_label();
  // The second argument is the label for false, the third the one for true. For x.a |= y.b a zero
  // y.b skips the store and a one stores 1; for x.a &= y.b a one skips and a zero stores 0.
  do_jump(tree_operand(rhs, 1), is_or ? label : nullptr, is_or ? nullptr : label);
  tree value = language_hooks->convert_to_type(rhs->type, is_or ? standard_nodes[SN_INTEGER_ONE]
                                                                : standard_nodes[SN_INTEGER_ZERO]);
  expand_assignment(lhs, value, 0, 0);
  // Pending stack adjustments are emitted before the label, so that the jumping and the falling
  // path arrive with the same stack depth.
  flush_pending_stack_adjust();
  emit_label_at_end(label);
  return true;
}

// Plain assignments try the one-bit shortcut first; INIT_EXPR goes straight to the general path. A
// value is requested from it just when the caller uses the result.
static rtx expand_modify(expr_case *c)
{
  if (c->exp->code == MODIFY_EXPR && expand_one_bit_modify(c))
    return const0_rtx();
  return expand_assignment(op(c, 0), op(c, 1), !c->ignore, c->original_target != nullptr);
}

/* The low part of the wider register REG in MODE, marked promoted. */
static rtx promoted_subreg(rtx reg, machine_mode mode, int unsignedp)
{
  rtx temp = lowpart_subreg_rtx(mode, reg);
  temp->in_struct = 1;
  // This bit tells whether the wider register holds the value zero-extended or sign-extended, so
  // later code can skip a redundant extension.
  temp->unchanging = unsignedp != 0;
  return temp;
}

/* A save_expr of an enclosing function: its slot through the static chain. */
static rtx expand_outer_save_expr(expr_case *c, tree function)
{
  find_function_data(function);
  // A register of the outer function cannot be reached from an inner one, so the value is moved to
  // the stack. The operand is read again below because the move changes it.
  if (tree_rtx_operand(c->exp, 2) && tree_rtx_operand(c->exp, 2)->code == REG)
    move_variable_to_stack(c->exp);
  rtx rtl = tree_rtx_operand(c->exp, 2);
  if (!rtl || rtl->code != MEM)
    expr_abort(__LINE__);
  return mem_with_equiv_address(rtl, fix_lexical_addr(mem_address(rtl), c->exp));
}

/* The first expansion of a save_expr: compute its operand into a place. */
static void compute_save_expr(expr_case *c)
{
  tree exp = c->exp;
  // For a void expression this zero stays as the recorded place. Being non-null, it still marks
  // the node as computed.
  rtx place = const0_rtx();
  if (c->mode != VOIDmode) {
    tree const_type = type_variant_with_quals(c->type, type_qualifiers(c->type) | 1);
    place = allocate_temp_for_type(const_type, 3, 0, 0);
  }
  tree_rtx_operand(exp, 2) = place;
  // Without optimisation the register is put on the function's list, which keeps it live to the
  // end.
  if (optimization_level == 0 && place->code == REG)
    note_save_expr_register(place);
  rtx temp = place;
  // The chosen register may be wider than the type, for instance 64 bits for a 32-bit value; the
  // store then goes through a promoted subreg so that the whole register gets extended.
  if (place->code == REG && rtx_mode_of(place) != c->mode)
    temp = promoted_subreg(place, c->mode, c->unsignedp);
  if (temp == const0_rtx())
    expand_expr(op(c, 0), temp, VOIDmode, MODIFIER_NORMAL);
  else
    store_expr(op(c, 0), temp, 0);
  exp->f.used_flag = 1;
}

static rtx expand_save_expr(expr_case *c)
{
  tree exp = c->exp;
  // The first function to expand the node becomes its owner, and this decides below between a
  // direct use and a lookup through the static chain.
  if (!tree_operand(exp, 1))
    tree_operand(exp, 1) = function_being_compiled;
  tree function = tree_operand(exp, 1);
  if (function != function_being_compiled && function != inline_function_being_merged)
    return expand_outer_save_expr(c, function);
  // A null operand 2 means not yet computed. Later expansions skip this and reuse the recorded
  // place, which gives the evaluate-once guarantee.
  if (!tree_rtx_operand(exp, 2))
    compute_save_expr(c);
  rtx rtl = tree_rtx_operand(exp, 2);
  // The value was stored widened, so it is read back as a promoted subreg, with the signedness the
  // widening rule chose and not necessarily the type's own.
  if (rtl->code == REG && rtx_mode_of(rtl) != c->mode) {
    int unsignedp = c->unsignedp;
    widened_mode_for_type(c->type, c->mode, &unsignedp, 0);
    return promoted_subreg(rtl, c->mode, unsignedp);
  }
  return rtl;
}

static rtx expand_unsave(expr_case *c)
{
  rtx temp = expand_expr(op(c, 0), c->target, c->tmode, c->modifier);
  // Replacing the operand after its expansion lets the next expansion of this node compute it
  // afresh instead of reusing saved results.
  tree_operand(c->exp, 0) = unsave_expression_now(op(c, 0));
  return temp;
}

// Emits insns that were generated earlier and returns their recorded result. Zero then replaces
// the sequence, so a second expansion aborts; emitting the same insns twice would corrupt the
// stream.
static rtx expand_rtl_expr(expr_case *c)
{
  tree exp = c->exp;
  rtx sequence = tree_rtx_operand(exp, 0);
  if (sequence) {
    if (sequence == const0_rtx())
      expr_abort(__LINE__);
    /* A SEQUENCE pattern, or the first insn of a closed chain. */
    if (sequence->code == SEQUENCE)
      emit_insn_at_end(sequence);
    else
      emit_insn_chain_at_end(sequence);
    tree_rtx_operand(exp, 0) = const0_rtx();
  }
  // The slot holding the result must be kept before the expression's other temporary slots are
  // released, or it would go with them.
  keep_rtl_expr_result_slot(tree_rtx_operand(exp, 1));
  release_rtl_expr_temp_slots(exp);
  return tree_rtx_operand(exp, 1);
}

/* The place of a target_expr when the caller gave none; null when the
   slot already holds the value (*DONE). */
static rtx target_expr_place(expr_case *c, tree slot, tree *cleanup)
{
  rtx target = slot->decl.rtl;
  if (target)
    return target;
  target = allocate_temp_for_type(c->type, 2, 0, 1);
  // The slot variable lives on past the current statement, so its temporary must not be freed with
  // the others.
  retain_temp_slots(target);
  slot->decl.rtl = target;
  if (slot->f.addressable_flag)
    move_variable_to_stack(slot);
  if (!tree_operand(c->exp, 2))
    *cleanup = language_hooks->decl_cleanup_expr(slot);
  return target;
}

// Initialises a slot variable and returns its place. A place the slot already has wins over the
// caller's target; failing both, a temporary is made, and a cleanup is asked for in that case
// alone.
static rtx expand_target_expr(expr_case *c)
{
  tree exp = c->exp;
  tree slot = op(c, 0);
  tree cleanup = nullptr;
  if (slot->code != VAR_DECL)
    expr_abort(__LINE__);
  rtx target = c->ignore ? nullptr : c->original_target;
  slot->f.used_flag = 1;
  bool had_rtl = slot->decl.rtl != nullptr;
  if (had_rtl) {
    target = slot->decl.rtl;
    // A slot with a place but no initialiser was expanded before, so its value is already there.
    if (!op(c, 1))
      return target;
  } else if (!target) {
    target = target_expr_place(c, slot, &cleanup);
  } else {
    slot->decl.rtl = target;
    if (slot->f.addressable_flag)
      move_variable_to_stack(slot);
  }
  tree initializer = op(c, 1);
  // The initialiser moves to operand 3 before it is expanded. With operand 1 empty, meeting this
  // node again returns the slot and does not initialise it twice.
  tree_operand(exp, 3) = initializer;
  tree_operand(exp, 1) = nullptr;
  store_expr(initializer, target, 0);
  // Registered after the store, so the cleanup does not cover a slot whose initialisation has not
  // finished.
  if (cleanup)
    register_block_cleanup(nullptr, cleanup);
  return target;
}

static rtx expand_bind(expr_case *c)
{
  tree vars = op(c, 0);
  tree block = op(c, 2);
  expand_start_bindings_and_block(2, nullptr);
  if (block && !block->block.block_used_flag)
    language_hooks->add_block_to_current_scope(block);
  for (tree var = vars; var; var = var->chain) {
    // A variable that already has a place keeps it. Declarations and initialisers are handled one
    // variable at a time, so an initialiser can use the variables before it.
    if (!var->decl.rtl)
      expand_decl(var);
    expand_variable_initializer(var);
  }
  rtx temp = expand_expr(op(c, 1), c->target, c->tmode, c->modifier);
  end_binding_contour(vars, 0, 0);
  return temp;
}

// Operand 2 caches the value. Clearing operand 1 once the cleanup is registered keeps it from
// being registered a second time.
static rtx expand_with_cleanup(expr_case *c)
{
  tree exp = c->exp;
  if (!tree_rtx_operand(exp, 2)) {
    tree_rtx_operand(exp, 2) = expand_expr(op(c, 0), c->target, c->tmode, c->modifier);
    register_block_cleanup(nullptr, op(c, 1));
    tree_operand(exp, 1) = nullptr;
  }
  return tree_rtx_operand(exp, 2);
}

static rtx expand_cleanup_point(expr_case *c)
{
  expand_start_bindings_and_block(2, nullptr);
  set_target_temp_slot_level_to_current();
  rtx temp = expand_expr(op(c, 0), c->target, c->tmode, c->modifier);
  // Closing the contour runs the cleanups, which may destroy the object the value is read from, so
  // a wanted value is loaded into a register first.
  if (!c->ignore)
    temp = load_mem_into_reg(temp);
  retain_temp_slots(temp);
  end_binding_contour(nullptr, 0, 0);
  return temp;
}

// Emits the finally part once, as a local subroutine. The cleanup registered for the body is a
// GOTO_SUBROUTINE that stores a return address and jumps to finally_label, so each exit from the
// body can share the same code.
static rtx expand_try_finally(expr_case *c)
{
  rtx finally_label = new_code_label();
  rtx done_label = new_code_label();
  rtx return_address = gen_reg_rtx(DImode);
  tree subroutine = build(GOTO_SUBROUTINE, void_type(), nullptr, nullptr);
  tree_rtx_operand(subroutine, 0) = finally_label;
  tree_rtx_operand(subroutine, 1) = return_address;
  // Marks the node as doing something, so that it is not dropped as an expression without effect.
  subroutine->f.side_effects_flag = 1;
  expand_start_bindings_and_block(2, nullptr);
  set_target_temp_slot_level_to_current();
  register_block_cleanup(nullptr, subroutine);
  rtx temp = expand_expr(op(c, 0), c->target, c->tmode, c->modifier);
  retain_temp_slots(temp);
  end_binding_contour(nullptr, 0, 0);
  // When the contour closed, the normal path already ran the finally part through the cleanup.
  // This jump keeps it from falling into the subroutine again.
  emit_unconditional_jump(done_label);
  emit_label_at_end(finally_label);
  expand_expr(op(c, 1), const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  emit_jump_through_address(return_address);
  emit_label_at_end(done_label);
  return temp;
}

// The calling half of expand_try_finally: it puts the address of a fresh label in the return
// register, jumps to the finally part, and places the label right after the jump so that execution
// resumes there.
static rtx expand_goto_subroutine(expr_case *c)
{
  rtx return_label = new_code_label();
  emit_move_insn(tree_rtx_operand(c->exp, 1), make_rtx_u00(LABEL_REF, DImode, return_label));
  emit_unconditional_jump(tree_rtx_operand(c->exp, 0));
  emit_label_at_end(return_label);
  return const0_rtx();
}

static rtx expand_call_case(expr_case *c)
{
  tree callee = op(c, 0);
  if (callee->code == ADDR_EXPR && tree_operand(callee, 0)->code == FUNCTION_DECL
      && tree_operand(callee, 0)->decl.built_in_class != NOT_BUILT_IN) {
    // Built-ins owned by the front end go to the language hook, the other built-ins to the general
    // expander. Indirect calls and ordinary functions take the normal call path.
    if (tree_operand(callee, 0)->decl.built_in_class == BUILT_IN_FRONTEND)
      return language_expand_hook(c->exp, c->original_target, c->tmode, c->modifier);
    return expand_builtin(c->exp, c->target, c->subtarget, c->tmode, c->ignore);
  }
  return expand_call(c->exp, c->target, c->ignore);
}

static rtx expand_control_transfer(expr_case *c)
{
  switch ((int) c->exp->code) {
  case GOTO_EXPR:
    if (op(c, 0)->code == LABEL_DECL)
      expand_goto_statement(op(c, 0));
    else
      expand_goto_to_address(op(c, 0));
    break;
  case RETURN_EXPR:
    if (!op(c, 0))
      expand_valueless_return();
    else
      expand_return(op(c, 0));
    break;
  case EXIT_EXPR:
    // The loop is left when the operand is true, but the helper exits when its condition is false,
    // so the condition is inverted.
    exit_loop_unless_condition(nullptr, invert_truthvalue(op(c, 0)));
    break;
  case LOOP_EXPR:
    // The body gets its own temporary level, so slots made in it are released when the loop ends.
    // No exit test is made here; leaving is up to the body, for example by an EXIT_EXPR.
    enter_temp_slot_level();
    begin_loop(1);
    expand_expression_statement(op(c, 0), 0, 1);
    expand_end_loop();
    leave_temp_slot_level();
    break;
  case LABELED_BLOCK_EXPR:
    if (op(c, 1))
      expand_expression_statement(op(c, 1), 0, 1);
    flush_pending_stack_adjust();
    // The label comes after the body, so an EXIT_BLOCK_EXPR that jumps to it leaves the block.
    emit_label_at_end(label_rtx(op(c, 0)));
    break;
  case EXIT_BLOCK_EXPR:
    if (op(c, 1))
      report_not_implemented("returned value in block_exit_expr");
    // Operand 0 is the labeled block itself, and that block's operand 0 is the label to jump to.
    expand_goto_statement(tree_operand(op(c, 0), 0));
    break;
  default:
    expr_abort(__LINE__);
  }
  return const0_rtx();
}

rtx expand_statement_like_case(expr_case *c)
{
  switch ((int) c->exp->code) {
  case COMPOUND_EXPR: return expand_compound(c);
  case MODIFY_EXPR: case INIT_EXPR: return expand_modify(c);
  case SAVE_EXPR: return expand_save_expr(c);
  case UNSAVE_EXPR: return expand_unsave(c);
  case RTL_EXPR: return expand_rtl_expr(c);
  case TARGET_EXPR: return expand_target_expr(c);
  case BIND_EXPR: return expand_bind(c);
  case WITH_CLEANUP_EXPR: return expand_with_cleanup(c);
  case CLEANUP_POINT_EXPR: return expand_cleanup_point(c);
  case TRY_CATCH_EXPR: {
    // The region opens before the body and closes with operand 1 as its handler, so exceptions
    // raised by the body's insns reach it.
    begin_eh_region();
    rtx temp = expand_expr(op(c, 0), nullptr, VOIDmode, MODIFIER_NORMAL);
    end_cleanup_region(op(c, 1));
    return temp;
  }
  case TRY_FINALLY: return expand_try_finally(c);
  case GOTO_SUBROUTINE: return expand_goto_subroutine(c);
  case EXC_PTR_EXPR: return exception_pointer_register(current_function_record);
  case CALL_EXPR: return expand_call_case(c);
  case VA_ARG_EXPR: return expand_va_arg_builtin(op(c, 0), c->type);
  // Codes not named above are control transfers or errors; expand_control_transfer aborts on those
  // it does not know.
  default: return expand_control_transfer(c);
  }
}
