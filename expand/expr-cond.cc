/* expand/expr-cond.cc: the conditional expression c ? a : b: forms where
   one arm is the other with one operation applied, the branch-free form
   through a store-flag value, and the branches with a result place chosen
   once for both arms. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "base/base.h"

/* What the conditional's arms have in common. */
struct cond_shape {
  // Null when the arms share nothing; otherwise exactly one of the next two fields is set. For c ?
  // x + 4 : x this is x, and binary_op is x + 4.
  tree singleton;               /* the arm that is the other's first operand */
  tree binary_op;               /* the other arm, when binary */
  tree unary_op;                /* the other arm, when unary */
};

static bool binary_class_p(tree t)
{
  // Comparisons have a class of their own but also take two operands, so they count as binary
  // here.
  char c = tree_code_class(t->code);
  return c == '2' || c == '<';
}

static bool unary_class_p(tree t) { return tree_code_class(t->code) == '1'; }

static bool comparison_p(tree t) { return tree_code_class(t->code) == '<'; }

static bool same_value_p(tree a, tree b) { return operand_values_equal_p(a, b, 0); }

/* (c ? (T) x : (T) (x op y)) as (T) (c ? x : x op y). */
static tree conversion_brought_out(tree exp)
{
  tree a = tree_operand(exp, 1), b = tree_operand(exp, 2);
  // Both conversions must start from the same type, since the inner conditional can have only one.
  if (a->code != NOP_EXPR || b->code != NOP_EXPR
      || tree_operand(a, 0)->type != tree_operand(b, 0)->type)
    return nullptr;
  tree ia = tree_operand(a, 0), ib = tree_operand(b, 0);
  // The rewrite is done only when the stripped arms have the shape find_singleton looks for, so
  // the expansion of the inner conditional can use it.
  bool fits = (binary_class_p(ia) && same_value_p(tree_operand(ia, 0), ib))
              || (binary_class_p(ib) && same_value_p(tree_operand(ib, 0), ia))
              || (unary_class_p(ia) && same_value_p(tree_operand(ia, 0), ib))
              || (unary_class_p(ib) && same_value_p(tree_operand(ib, 0), ia));
  if (!fits)
    return nullptr;
  tree inner = build(COND_EXPR, ia->type, tree_operand(exp, 0), ia, ib);
  return build_unary_node(NOP_EXPR, exp->type, inner);
}

// Only the first operand of an arm is compared: x + 1 matches x, but 1 + x does not. Binary forms
// are tried before unary ones.
static cond_shape find_singleton(tree exp)
{
  tree a = tree_operand(exp, 1), b = tree_operand(exp, 2);
  cond_shape s = {nullptr, nullptr, nullptr};
  if (binary_class_p(a) && same_value_p(tree_operand(a, 0), b))
    s.singleton = b, s.binary_op = a;
  else if (binary_class_p(b) && same_value_p(tree_operand(b, 0), a))
    s.singleton = a, s.binary_op = b;
  else if (unary_class_p(a) && same_value_p(tree_operand(a, 0), b))
    s.singleton = b, s.unary_op = a;
  else if (unary_class_p(b) && same_value_p(tree_operand(b, 0), a))
    s.singleton = a, s.unary_op = b;
  return s;
}

/* c ? 1 : 0 over a comparison: the comparison's value. */
static rtx expand_flag_value(expr_case *c)
{
  tree cond = tree_operand(c->exp, 0);
  // With the value unwanted, the comparison is still expanded for its side effects.
  if (c->ignore) {
    expand_expr(cond, const0_rtx(), VOIDmode, c->modifier);
    return const0_rtx();
  }
  rtx op0 = expand_expr(cond, c->target, c->mode, c->modifier);
  if (rtx_mode_of(op0) == c->mode)
    return op0;
  rtx target = c->target ? c->target : gen_reg_rtx(c->mode);
  convert_move(target, op0, c->unsignedp);
  return target;
}

/* The rtx both arms store into, or null when the value is not wanted. */
static rtx result_place(expr_case *c, const cond_shape &s)
{
  if (c->ignore)
    return nullptr;
  rtx t = c->original_target;
  tree type = c->type;
  bool addressable = type->f.addressable_flag;
  // The place may be written before the condition is evaluated, so the condition must not depend
  // on it. The exception is a register that already is the singleton's variable, where storing the
  // singleton changes nothing.
  if (t
      && (safe_from_p(t, tree_operand(c->exp, 0), 1)
          || (s.singleton && t->code == REG && reg_number(t) >= FIRST_VIRTUAL_REGNO
              && t == decl_rtx_if_variable(s.singleton)))
      && rtx_mode_of(t) == c->mode
      && (t->code == REG || addressable || !conditional_move_supported_p(c->mode))
      && (t->code != MEM || addressable))
    return t;
  // A value of an addressable type has to be built in the place the caller gave; a temporary would
  // mean copying it.
  if (addressable)
    abort_with_location("expr", __LINE__, "expand_expr");
  return allocate_temp_for_type(type, 0, 0, 1);
}

static optab_record *branch_free_table(tree op)
{
  // Trapping applies to signed arithmetic only; unsigned types use the plain tables.
  bool trap = flag_trapv && !op->type->f.unsigned_flag;
  switch ((int) op->code) {
  case PLUS_EXPR: return operation_tables[trap ? optab_addv : optab_add];
  case MINUS_EXPR: return operation_tables[trap ? optab_subv : optab_sub];
  case BIT_IOR_EXPR: return operation_tables[optab_ior];
  case BIT_XOR_EXPR: return operation_tables[optab_xor];
  default: return nullptr;
  }
}

/* x + (c != 0) and the like: no branch.  Null when it does not apply. */
static rtx expand_branch_free(expr_case *c, const cond_shape &s, rtx place)
{
  tree exp = c->exp;
  if (!place || !s.binary_op || !comparison_p(tree_operand(exp, 0)))
    return nullptr;
  optab_record *tab = branch_free_table(s.binary_op);
  tree k = tree_operand(s.binary_op, 1);
  // When branches are dear, any power of two will do, at the price of a shift: c ? x + 8 : x
  // becomes x + (flag << 3). Otherwise the constant must be 1.
  bool ok_constant = branch_cost_units >= 3 ? k->code == INTEGER_CST && int_cst_power_of_2_p(k)
                                            : int_cst_one_p(k);
  if (!tab || !ok_constant)
    return nullptr;
  // The flag must be 1 when the operation applies. With the singleton in the true arm that is when
  // the condition is false, so c ? x : x + 1 becomes x + !c.
  bool inverted = s.singleton == tree_operand(exp, 1);
  if (inverted)
    tree_operand(exp, 0) = invert_truthvalue(tree_operand(exp, 0));
  // The flag is computed before the singleton is read, so it may sit in the place only if that
  // does not destroy the singleton.
  bool place_safe = safe_from_p(place, s.singleton, 1);
  rtx flag = do_store_flag(tree_operand(exp, 0), place_safe ? place : nullptr, c->mode,
                           branch_cost_units <= 1);
  if (flag && !int_cst_one_p(k))
    flag = expand_shift(LSHIFT_EXPR, c->mode, flag, make_int_constant(int_cst_exact_log2(k), 0),
                        place_safe ? place : nullptr, 0);
  if (flag) {
    rtx value = expand_expr(s.singleton, nullptr, VOIDmode, MODIFIER_NORMAL);
    return expand_binop(c->mode, tab, value, flag, place, c->unsignedp, method_library_widen);
  }
  // The condition was changed inside the tree itself. It has to be turned back because the
  // branching form reads the same tree next.
  if (inverted)
    tree_operand(exp, 0) = invert_truthvalue(tree_operand(exp, 0));
  return nullptr;
}

// The place stays live across a jump and the evaluation of the other arm, so a hard register is
// exchanged for a new pseudo register.
static rtx fresh_if_hard(rtx place, machine_mode mode)
{
  if (place && place->code == REG && reg_number(place) < FIRST_VIRTUAL_REGNO)
    return gen_reg_rtx(mode);
  return place;
}

/* An arm stored into the place, or expanded for its effects. */
static void store_arm(expr_case *c, tree arm, rtx place)
{
  // A void arm has no value to store and is expanded for its effects even when there is a place.
  if (place && arm->type->code != VOID_TYPE)
    store_expr(arm, place, 0);
  else
    expand_expr(arm, c->ignore ? const0_rtx() : nullptr, VOIDmode, MODIFIER_NORMAL);
}

/* The singleton computed first, the operation applied when the condition
   says so.  Returns the possibly replaced place. */
static rtx expand_singleton_branch(expr_case *c, const cond_shape &s, rtx place, rtx label)
{
  tree exp = c->exp;
  // The singleton is stored before the second operand is read. In c ? x + y : x with y as the
  // place, that store would overwrite y, so a new register is taken.
  if (place && ((s.binary_op && !safe_from_p(place, tree_operand(s.binary_op, 1), 1))
                || (place->code == REG && reg_number(place) < FIRST_VIRTUAL_REGNO)))
    place = gen_reg_rtx(c->mode);
  if (place)
    store_expr(s.singleton, place, 0);
  else
    expand_expr(s.singleton, c->ignore ? const0_rtx() : nullptr, VOIDmode, MODIFIER_NORMAL);
  // The jump skips the operation, so it is taken in the case where the singleton alone is the
  // answer.
  if (s.singleton == tree_operand(exp, 1))
    jump_if_true(tree_operand(exp, 0), label);
  else
    jump_if_false(tree_operand(exp, 0), label);
  // What follows runs on one path only. The zone is closed by expand_with_branches after this
  // function returns.
  enter_conditional_cleanup_zone();
  // Without a place the first operand has already been expanded as the singleton, so only the
  // second is left to expand.
  if (s.binary_op && !place) {
    expand_expr(tree_operand(s.binary_op, 1), c->ignore ? const0_rtx() : nullptr, VOIDmode,
                MODIFIER_NORMAL);
  } else if (s.binary_op) {
    // The operation is rebuilt with the stored place as its first operand, so the singleton is not
    // evaluated a second time.
    tree value = build(s.binary_op->code, s.binary_op->type,
                       build_tree_from_rtx(s.singleton->type, place),
                       tree_operand(s.binary_op, 1));
    store_expr(value, place, 0);
  } else if (place) {
    tree value = build_unary_node(s.unary_op->code, s.unary_op->type,
                                  build_tree_from_rtx(s.singleton->type, place));
    store_expr(value, place, 0);
  } else {
    expand_expr(s.unary_op, c->ignore ? const0_rtx() : nullptr, VOIDmode, MODIFIER_NORMAL);
  }
  return place;
}

/* x != 0 ? x : y (FIRST the arm equal to the comparison's operand). */
static bool zero_test_form_p(tree cond, tree first, tree other, rtx place)
{
  // The first arm is stored and then tested, so its value is evaluated twice; side effects are
  // allowed only under a SAVE_EXPR, which evaluates once. The other arm is read after that store
  // and must not depend on the place.
  return place && comparison_p(cond) && int_cst_zero_p(tree_operand(cond, 1))
         && same_value_p(tree_operand(cond, 0), first)
         && (!cond->f.side_effects_flag || first->code == SAVE_EXPR)
         && safe_from_p(place, other, 1);
}

static rtx expand_with_branches(expr_case *c, const cond_shape &s, rtx place)
{
  tree exp = c->exp;
  tree cond = tree_operand(exp, 0), a = tree_operand(exp, 1), b = tree_operand(exp, 2);
  // Pending stack adjustments are emitted before the paths split, so that both start from the same
  // stack depth.
  flush_pending_stack_adjust();
  // Keeps pops from being deferred out of code that runs on one path only; the matching decrement
  // follows the end label.
  current_expansion_state()->defer_pop_inhibit_depth++;
  rtx label0 = new_code_label();
  rtx end_label = label0;
  // The singleton is evaluated before the condition here, which would reverse their order if the
  // condition had side effects.
  if (s.singleton && !cond->f.side_effects_flag) {
    place = expand_singleton_branch(c, s, place, label0);
  } else if (zero_test_form_p(cond, a, b, place)) {
    place = fresh_if_hard(place, c->mode);
    store_expr(a, place, 0);
    jump_if_true(cond, label0);
    enter_conditional_cleanup_zone();
    store_expr(b, place, 0);
  } else if (zero_test_form_p(cond, b, a, place)) {
    // The mirror form, x == 0 ? y : x: the false arm is stored first and kept when the condition
    // is false.
    place = fresh_if_hard(place, c->mode);
    store_expr(b, place, 0);
    jump_if_false(cond, label0);
    enter_conditional_cleanup_zone();
    store_expr(a, place, 0);
  } else {
    end_label = new_code_label();
    jump_if_false(cond, label0);
    enter_conditional_cleanup_zone();
    store_arm(c, a, place);
    leave_conditional_cleanup_zone();
    // Increments queued by the first arm must be emitted before the jump, so that they run on that
    // arm's path.
    flush_increment_queue();
    emit_jump_insn_at_end(gen_jump(end_label));
    emit_barrier_at_end();
    emit_label_at_end(label0);
    enter_conditional_cleanup_zone();
    store_arm(c, b, place);
  }
  leave_conditional_cleanup_zone();
  flush_increment_queue();
  // The label comes after the flush, so increments queued by the conditional code are skipped
  // along with it.
  emit_label_at_end(end_label);
  current_expansion_state()->defer_pop_inhibit_depth--;
  return place;
}

rtx expand_cond_expr_case(expr_case *c)
{
  tree exp = c->exp;
  // The rewritten tree goes back through expand_expr, and its inner conditional then has arms that
  // share an operand directly.
  if (tree converted = conversion_brought_out(exp))
    return expand_expr(converted, c->original_target, c->tmode, c->modifier);
  if (int_cst_one_p(tree_operand(exp, 1)) && int_cst_zero_p(tree_operand(exp, 2))
      && comparison_p(tree_operand(exp, 0)))
    return expand_flag_value(c);
  cond_shape s = find_singleton(exp);
  rtx place = result_place(c, s);
  if (rtx value = expand_branch_free(c, s, place))
    return value;
  // The returned place can differ from the one passed in, so its result is what must be used.
  return expand_with_branches(c, s, place);
}
