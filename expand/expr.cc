/* expand/expr.cc: expand_expr, the expression expander's entry: the
   checks every call goes through, the dispatch over tree codes, and the
   leaves (constants, declarations, the file-location wrapper). */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Turns tree expressions into RTL. expand_expr fills one expr_case record per call, and dispatch
// hands it to the expander for the tree code; a code with no case of its own ends in the leaves or
// the language hook. A discarded value first passes through expand_for_effects, which either
// finishes the job or drops the target and lets dispatch go on. Expanders recurse through
// expand_expr with a fresh record, so nested calls share nothing but globals such as the current
// input position, which the file-location case saves and restores.
int no_cse_expected;

// Helpers pass their own __LINE__ while the report names expand_expr for all of them. Being
// noreturn, it lets the code after a check rely on the checked condition.
[[noreturn]] static void expr_abort(int line)
{
  abort_with_location("expr", line, "expand_expr");
}

// RTL is made on the first request and kept in the declaration, so later requests get the same rtx
// while the field stays set.
rtx decl_rtl_made(tree decl)
{
  if (!decl->decl.rtl)
    make_decl_rtl(decl, nullptr);
  return decl->decl.rtl;
}

static rtx call_language_hook(expr_case *c)
{
  // The hook gets the caller's original target, because c->target may by now have been dropped or
  // replaced by the subtarget.
  return language_expand_hook(c->exp, c->original_target, c->tmode, c->modifier);
}

/* A pseudo register (or virtual one) that is not marked unchanging. */
static bool pseudo_reg_p(rtx x)
{
  // Null fails the test, and so do hard registers, whose numbers lie below FIRST_VIRTUAL_REGNO.
  return x && x->code == REG && reg_number(x) >= FIRST_VIRTUAL_REGNO;
}

/* The expression's value is discarded: expand only what has effects.
   Null when the case code must run with the target dropped. */
static rtx expand_for_effects(expr_case *c)
{
  tree exp = c->exp;
  int code = exp->code;
  char cls = tree_code_class(code);
  expansion_modifier m = c->modifier;
  // A tree without side effects emits nothing at all. The non-null const0 tells expand_expr that
  // the work is finished.
  if (!exp->f.side_effects_flag)
    return const0_rtx();
  // A volatile object must be read even if nobody wants the value. The null target of the inner
  // call keeps it from being treated as discarded again, which would recurse without end.
  if (exp->f.volatile_flag && code != FUNCTION_DECL && c->mode != VOIDmode
      && c->mode != BLKmode && m != MODIFIER_CONST_ADDRESS) {
    rtx temp = expand_expr(exp, nullptr, VOIDmode, m);
    // A MEM result is only a reference so far; copying it to a register emits the actual load.
    if (temp->code == MEM)
      copy_to_new_reg(temp);
    return const0_rtx();
  }
  /* The operand's own result may be null (an assignment whose value is
     not wanted): the discarded value is const0 either way. */
  if (cls == '1' || code == COMPONENT_REF || code == INDIRECT_REF || code == BUFFER_REF) {
    // The operation itself has no effect, so only its operand is expanded. Passing const0 on as
    // the target keeps the discard in force down the tree.
    expand_expr(tree_operand(exp, 0), const0_rtx(), VOIDmode, m);
    return const0_rtx();
  }
  if (cls == '2' || cls == '<' || code == ARRAY_REF || code == ARRAY_RANGE_REF) {
    expand_expr(tree_operand(exp, 0), const0_rtx(), VOIDmode, m);
    expand_expr(tree_operand(exp, 1), const0_rtx(), VOIDmode, m);
    return const0_rtx();
  }
  // With an effect-free second operand no branch is needed: a discarded f() && x just calls f. For
  // f() && g() the test fails and the case code emits the conditional jump, since g may run only
  // when f yields true.
  if ((code == TRUTH_ANDIF_EXPR || code == TRUTH_ORIF_EXPR)
      && !tree_operand(exp, 1)->f.side_effects_flag) {
    expand_expr(tree_operand(exp, 0), const0_rtx(), VOIDmode, m);
    return const0_rtx();
  }
  if (code == BIT_FIELD_REF) {
    for (int i = 0; i < 3; i++)
      expand_expr(tree_operand(exp, i), const0_rtx(), VOIDmode, m);
    return const0_rtx();
  }
  // const0 is a marker and no place to store into, so the expander must not see it as a target.
  // c->ignore stays set and still tells it that the value is unwanted.
  c->target = nullptr;
  return nullptr;
}

static rtx expand_integer_constant(expr_case *c)
{
  tree exp = c->exp;
  rtx temp = immed_double_const((int64_t) int_cst_low(exp), int_cst_high(exp), c->mode);
  // An overflowed constant is hidden in a register, so that users looking for a constant rtx do
  // not find one. An initializer cannot run insns to load a register and gets the constant itself.
  if (tree_overflow(exp) && c->modifier != MODIFIER_INITIALIZER)
    temp = force_into_reg(c->mode, temp);
  return temp;
}

// Must be set before the first string or complex constant is expanded, as it is called without a
// null test.
rtx (*constant_memory_reference_hook)(tree exp, int defer);
const expand_pass_services *expand_passes;

/* A string or complex constant: its memory reference, kept in the node. */
static rtx expand_memory_constant(expr_case *c, rtx *slot)
{
  if (!*slot)
    *slot = constant_memory_reference_hook(c->exp, 1);
  rtx temp = *slot;
  // Only these two modifiers need an address the insns can use; under the others the reference
  // goes back as it is.
  if (temp->code == MEM
      && (c->modifier == MODIFIER_NORMAL || c->modifier == MODIFIER_WRITE)) {
    rtx address = mem_address(temp);
    // The version with a register address is returned but not kept in the slot: that register is
    // set at this point of the insn stream, which another use of the constant need not pass
    // through.
    if (!address_ok_for_mode_p(c->mode, address)
        || (flag_force_addr && address->code != REG))
      return mem_with_equiv_address(temp, copy_to_new_reg(address));
  }
  return temp;
}

/* The address of a label used as a value. */
static rtx expand_label_decl(expr_case *c)
{
  tree exp = c->exp;
  tree function = enclosing_function_decl(exp);
  rtx label = label_rtx(exp);
  // A label without an enclosing function counts as local, and so does one of the function being
  // inlined.
  bool foreign = function && function != function_being_compiled
                 && function != inline_function_being_merged;
  // The label goes on the list of the function that owns it, not of the one being compiled, since
  // it is the owner's code that must keep it.
  if (foreign) {
    expansion_state *state = find_function_data(function)->expansion_state;
    state->forced_label_list = new_expr_list_node(REG_NOTE_NONE, label,
                                                  state->forced_label_list);
  } else if (c->modifier == MODIFIER_INITIALIZER) {
    expansion_state *state = current_expansion_state();
    state->forced_label_list = new_expr_list_node(REG_NOTE_NONE, label,
                                                  state->forced_label_list);
    // New entries go on the front of the list, so the global copy of its head has to be renewed
    // after each push.
    forced_labels = state->forced_label_list;   /* what the passes read */
  }
  rtx ref = make_rtx_u00(LABEL_REF, DImode, label);
  // On a LABEL_REF this bit marks a label outside the current function.
  if (foreign)
    ref->volatil = 1;
  return make_mem_rtx(QImode, ref);
}

/* A variable of an enclosing function, reached through the static chain. */
static rtx expand_nonlocal_decl(expr_case *c, rtx rtl)
{
  tree exp = c->exp;
  exp->decl.nonlocal_flag = 1;
  // A set regdecl_flag on the current function rules out references to outer variables, so meeting
  // one aborts.
  if (function_being_compiled->decl.regdecl_flag)
    expr_abort(__LINE__);
  language_hooks->note_address_taken(exp);
  // Only memory of the outer frame can be reached from here; a register home has no address to go
  // through.
  if (rtl->code != MEM)
    expr_abort(__LINE__);
  rtx address = mem_address(rtl);
  // When the address is itself loaded from memory, it is the inner address that lies in the outer
  // frame. That one is translated and the load is kept around it.
  if (address->code == MEM)
    address = mem_with_equiv_address(address, fix_lexical_addr(mem_address(address), exp));
  else
    address = fix_lexical_addr(address, exp);
  return mem_with_equiv_address(rtl, address);
}

/* A variable kept in a register wider than its type. */
static rtx expand_promoted_decl(expr_case *c, rtx rtl)
{
  tree exp = c->exp;
  int unsignedp = c->unsignedp;
  // The promotion rule is worked out again and must agree with the register's mode. It may also
  // change the signedness, which is why unsignedp is passed by address.
  machine_mode pmode = widened_mode_for_type(exp->type, decl_mode(exp), &unsignedp,
                                             exp->code == RESULT_DECL);
  if (pmode != rtx_mode_of(rtl))
    expr_abort(__LINE__);
  // For a char kept in an SImode register this gives a QImode SUBREG of it. The two flags then
  // tell users that the upper bits already hold the extended value, and whether by zero or sign
  // extension.
  rtx temp = lowpart_subreg_rtx(c->mode, rtl);
  temp->in_struct = 1;
  temp->unchanging = unsignedp != 0;
  return temp;
}

/* A variable whose size was unknown when it was declared is laid out
   again once its type is complete. */
static void relayout_completed_decl(tree exp)
{
  // Applies for example to an extern struct variable declared before its struct was defined.
  // Automatic variables and declarations that already have a size are left alone.
  if (exp->decl.size || !exp->type->typ.size
      || !(exp->f.static_flag || exp->decl.external_flag))
    return;
  rtx rtl = exp->decl.rtl;
  layout_decl(exp, 0);
  // The old rtx is updated in place and put back, so references already made to it see the new
  // mode.
  if (rtl) {
    set_rtx_mode(rtl, decl_mode(exp));
    exp->decl.rtl = nullptr;
    apply_mem_attributes(rtl, exp, 1);
    exp->decl.rtl = rtl;
  }
}

static rtx expand_decl_value(expr_case *c)
{
  tree exp = c->exp;
  if (exp->code == PARM_DECL && !exp->decl.rtl)
    error_about_decl(exp, "prior parameter's size depends on `%s'");
  // Comes before the RTL is fetched, so that RTL made on demand is built from the final mode.
  if (exp->code == VAR_DECL || exp->code == PARM_DECL)
    relayout_completed_decl(exp);
  // A parameter's RTL is taken as it stands; the other declarations have theirs made on demand.
  rtx rtl = exp->code == PARM_DECL ? exp->decl.rtl : decl_rtl_made(exp);
  if (!rtl)
    expr_abort(__LINE__);
  // The flag limits assemble_external to the first use of a declaration.
  if (!exp->f.used_flag) {
    assemble_external(exp);
    exp->f.used_flag = 1;
  }
  tree context = enclosing_function_decl(exp);
  rtx temp = nullptr;
  // A static variable of an outer function has a constant address and needs no static chain, so it
  // takes the ordinary path.
  if (context && context != function_being_compiled
      && context != inline_function_being_merged
      && !(rtl->code == MEM && constant_rtx_p(mem_address(rtl))))
    temp = expand_nonlocal_decl(c, rtl);
  else if (rtl->code == MEM && mem_address(rtl)->code == REG)
    temp = ensure_valid_mem(rtl);
  else if (rtl->code == MEM
           && (c->modifier == MODIFIER_NORMAL || c->modifier == MODIFIER_WRITE)
           && (!address_ok_for_mode_p(decl_mode(exp), mem_address(rtl))
               || (flag_force_addr && mem_address(rtl)->code != REG)))
    temp = mem_with_equiv_address(rtl, copy_to_new_reg(mem_address(rtl)));
  if (temp) {
    // The address register is told the declaration's alignment, which later memory accesses
    // through it can use.
    if (temp->code == MEM && mem_address(temp)->code == REG)
      set_reg_pointer_align(mem_address(temp), exp->decl.a.align);
    return temp;
  }
  // A register whose mode differs from the declaration's holds a promoted variable.
  if (rtl->code == REG && rtx_mode_of(rtl) != decl_mode(exp))
    return expand_promoted_decl(c, rtl);
  return rtl;
}

static rtx expand_file_location(expr_case *c)
{
  tree exp = c->exp;
  const char *saved_file = current_input_file;
  int saved_line = current_input_line;
  if (tree_operand(exp, 1))
    current_input_file = identifier_string(tree_operand(exp, 1));
  current_input_line = (int) ((uint32_t) exp->exp.complexity >> 12);
  if (exp->f.public_flag)
    emit_line_note_at_end(current_input_file, current_input_line);
  rtx value = expand_expr(tree_operand(exp, 0), c->target, c->tmode, c->modifier);
  // Whatever the enclosing expression still expands must report its own position again.
  current_input_file = saved_file;
  current_input_line = saved_line;
  return value;
}

/* The leaves, and the codes that go to the language. */
static rtx expand_leaf_case(expr_case *c)
{
  tree exp = c->exp;
  switch ((int) exp->code) {
  case INTEGER_CST:
    return expand_integer_constant(c);
  case REAL_CST:
    return real_constant_rtx_of_tree(exp);
  case COMPLEX_CST:
    return expand_memory_constant(c, &exp->complex.rtl);
  case STRING_CST:
    return expand_memory_constant(c, &exp->str.rtl);
  case CONST_DECL:
    return expand_expr(exp->decl.initial, c->target, VOIDmode, MODIFIER_NORMAL);
  case LABEL_DECL:
    return expand_label_decl(c);
  case FUNCTION_DECL: case VAR_DECL: case PARM_DECL: case RESULT_DECL:
    return expand_decl_value(c);
  case EXPR_WITH_FILE_LOCATION:
    return expand_file_location(c);
  // No expander exists for these codes, so reaching one aborts.
  case FIX_CEIL_EXPR: case FIX_FLOOR_EXPR: case FIX_ROUND_EXPR: case ENTRY_VALUE_EXPR:
  case FDESC_EXPR: case BUFFER_REF:
    expr_abort(__LINE__);
  default:
    return call_language_hook(c);
  }
}

/* Which case expander handles CODE. */
static rtx dispatch(expr_case *c)
{
  switch ((int) c->exp->code) {
  case COMPONENT_REF: case BIT_FIELD_REF: case ARRAY_REF: case ARRAY_RANGE_REF:
  case INDIRECT_REF: case VTABLE_REF: case CONSTRUCTOR: case PLACEHOLDER_EXPR:
  case WITH_RECORD_EXPR: case ADDR_EXPR:
    return expand_reference_case(c);
  case COMPOUND_EXPR: case MODIFY_EXPR: case INIT_EXPR: case TARGET_EXPR: case BIND_EXPR:
  case CALL_EXPR: case WITH_CLEANUP_EXPR: case CLEANUP_POINT_EXPR: case SAVE_EXPR:
  case UNSAVE_EXPR: case RTL_EXPR: case VA_ARG_EXPR: case TRY_CATCH_EXPR: case TRY_FINALLY:
  case GOTO_SUBROUTINE: case EXC_PTR_EXPR: case GOTO_EXPR: case RETURN_EXPR: case EXIT_EXPR:
  case LOOP_EXPR: case LABELED_BLOCK_EXPR: case EXIT_BLOCK_EXPR:
    return expand_statement_like_case(c);
  case COND_EXPR:
    return expand_cond_expr_case(c);
  case PREDECREMENT_EXPR: case PREINCREMENT_EXPR:
    return expand_increment_or_decrement(c->exp, 0, c->ignore);
  case POSTDECREMENT_EXPR: case POSTINCREMENT_EXPR:
    // A postincrement whose value is unused is done as a preincrement, which saves keeping the old
    // value: a plain i++; passes 0, x = i++ passes 1.
    return expand_increment_or_decrement(c->exp, !c->ignore, c->ignore);
  case PLUS_EXPR: case MINUS_EXPR: case MULT_EXPR: case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR:
  case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR: case EXACT_DIV_EXPR: case TRUNC_MOD_EXPR:
  case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR: case ROUND_MOD_EXPR: case RDIV_EXPR:
  case FIX_TRUNC_EXPR: case FLOAT_EXPR: case NEGATE_EXPR: case ABS_EXPR: case MIN_EXPR:
  case MAX_EXPR: case FFS_EXPR: case BIT_NOT_EXPR: case LSHIFT_EXPR: case RSHIFT_EXPR:
  case LROTATE_EXPR: case RROTATE_EXPR: case BIT_IOR_EXPR: case BIT_XOR_EXPR:
  case BIT_AND_EXPR: case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR:
  case TRUTH_OR_EXPR: case TRUTH_XOR_EXPR: case TRUTH_NOT_EXPR: case LT_EXPR: case LE_EXPR:
  case GT_EXPR: case GE_EXPR: case EQ_EXPR: case NE_EXPR: case UNORDERED_EXPR:
  case ORDERED_EXPR: case UNLT_EXPR: case UNLE_EXPR: case UNGT_EXPR: case UNGE_EXPR:
  case UNEQ_EXPR: case IN_EXPR: case CONVERT_EXPR: case NOP_EXPR: case NON_LVALUE_EXPR:
  case REFERENCE_EXPR: case VIEW_CONVERT_EXPR: case COMPLEX_EXPR: case CONJ_EXPR:
  case REALPART_EXPR: case IMAGPART_EXPR:
    return expand_arith_case(c);
  default:
    return expand_leaf_case(c);
  }
}

static bool void_conversion_code_p(int code)
{
  // With a void type these codes count as discarded whatever the target, as in a cast of a call to
  // void.
  return code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR
         || code == REFERENCE_EXPR || code == VIEW_CONVERT_EXPR || code == COND_EXPR;
}

rtx expand_expr(tree exp, rtx target, machine_mode tmode, expansion_modifier modifier)
{
  check_stack_depth();
  // Erroneous trees yield a zero, so expansion can go on after the error was found.
  if (exp->code == ERROR_MARK || (exp->type && exp->type->code == ERROR_MARK))
    return mode_constants[0][tmode] ? mode_constants[0][tmode] : const0_rtx();
  expr_case c;
  c.exp = exp;
  c.target = target;
  c.tmode = tmode;
  c.modifier = modifier;
  c.type = exp->type;
  c.mode = c.type ? type_mode(c.type) : VOIDmode;
  c.unsignedp = c.type ? c.type->f.unsigned_flag : 0;
  c.subtarget = subtarget_or_null(target);
  c.original_target = target;
  // const0 as target is the caller's sign that the value is unwanted; it is recognised by pointer
  // identity.
  c.ignore = target == const0_rtx()
             || (void_conversion_code_p(exp->code) && c.type && c.type->code == VOID_TYPE);
  if (c.ignore)
    if (rtx done = expand_for_effects(&c))
      return done;
  // While CSE is still to come, a target such as a MEM is given up for the subtarget, so that the
  // value is computed in registers. BLKmode values do not fit there, and a constructor above 8
  // bytes is built directly in its target: one of 16 bytes keeps it, one of 8 does not.
  if (!no_cse_expected && c.mode != BLKmode && c.target && !pseudo_reg_p(c.target)
      && !(exp->code == CONSTRUCTOR && mode_bytes(c.mode) > 8))
    c.target = c.subtarget;
  if ((int) exp->code >= LAST_TREE_CODE)
    return call_language_hook(&c);
  return dispatch(&c);
}

/* A variable size expanded where its type is laid out: its value is
   computed for its side effects, the save_expr keeping it for later uses. */
void expand_size_expression(tree size)
{
  // Expanding the integer zero supplies const0 as the target, which marks the value as discarded.
  // A size without side effects therefore emits no insns.
  expand_expr(size,
              expand_expr(standard_nodes[SN_INTEGER_ZERO], nullptr, VOIDmode, MODIFIER_NORMAL),
              VOIDmode, MODIFIER_NORMAL);
}
