/* expand/dojump.cc: conditional jumps on the truth value of a tree
   expression, walking its truth structure so that no truth value is
   computed, and the compare-and-jump services on rtx values, also for
   values wider than a word. */
#include "expand/expand-internal.h"
#include "base/base.h"

// Emits conditional jumps for tree expressions and for pairs of rtx values, where a null label
// means falling through to the code that follows. do_jump first lets jump_by_structure take apart
// logical and value-preserving operators, recursing on the operands, then tries
// jump_on_comparison, and last computes the value and tests it against zero. Ordinary comparisons
// go through compare_trees_and_jump to compare_rtx_and_jump, which emits the compare and branch;
// integer modes without a suitable insn are compared word by word. A routine that needs a label
// where the caller gave none makes a drop-through label and places it at its end.
static tree op(tree t, int i) { return tree_operand(t, i); }

static bool integer_cst_value_p(tree t, uint64_t low)
{
  // Both halves are tested, so a constant whose low half matches but whose high half is nonzero
  // does not count.
  return t->code == INTEGER_CST && int_cst_low(t) == low && int_cst_high(t) == 0;
}

static void jump_to(rtx label)
{
  if (label)
    emit_unconditional_jump(label);
}

/* Emits the drop-through LABEL (when made) after the pending adjustment. */
static void emit_drop_through(rtx label)
{
  if (!label)
    return;
  // The adjustment has to come before the label. Placed after it, it would also run on the paths
  // that jump to the label.
  flush_pending_stack_adjust();
  emit_label_at_end(label);
}

static bool float_class_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

static bool compare_insn_p(machine_mode m)
{
  return optab_insn_code(operation_tables[optab_cmp], m) != NO_INSN_CODE;
}

/* Operand 0's type mode has no compare-and-jump for CODE and is an
   integer mode: the comparison is done word by word. */
static bool by_words_p(tree exp, rtx_code code)
{
  machine_mode m = type_mode(op(exp, 0)->type);
  return mode_class(m) == MODE_CLASS_INT && !comparison_supported_p(code, m, purpose_jump);
}

/* EXP (a mask test or a reference) tested in the narrower TYPE when that
   has a compare insn; false when EXP is not narrowed. */
static bool jump_in_narrower_type(tree exp, tree type, rtx if_false, rtx if_true)
{
  // The precision must be strictly smaller, so every narrowing makes progress and the recursion
  // through do_jump cannot repeat on the same type.
  if (!type || type->typ.precision >= exp->type->typ.precision || !compare_insn_p(type_mode(type)))
    return false;
  do_jump(language_hooks->convert_to_type(type, exp), if_false, if_true);
  return true;
}

static bool narrow_bit_and(tree exp, rtx if_false, rtx if_true)
{
  tree mask = op(exp, 1);
  if (mask->code != INTEGER_CST || exp->type->typ.precision > 64)
    return false;
  // The result has no bits above the highest mask bit, so a type of that many bits still shows
  // whether it is zero. For mask 0xc0 the highest bit is 7 and a mode of 8 bits is requested.
  int i = int_cst_floor_log2(mask);
  if (i < 0)
    return false;
  machine_mode m = mode_of_exact_size(i + 1, MODE_CLASS_INT, 0);
  if (m == BLKmode)
    return false;
  return jump_in_narrower_type(exp, language_hooks->type_for_machine_mode(m, 1), if_false, if_true);
}

static bool narrow_reference(tree exp, rtx if_false, rtx if_true)
{
  int64_t bitsize, bitpos;
  tree offset;
  machine_mode mode;
  int unsignedp = 0, volatilep = 0;
  decompose_component_reference(exp, &bitsize, &bitpos, &offset, &mode, &unsignedp, &volatilep);
  // A negative size gives no precision for which a type could be requested.
  if (bitsize < 0)
    return false;
  return jump_in_narrower_type(exp, language_hooks->type_for_precision((unsigned) bitsize, unsignedp), if_false,
                               if_true);
}

/* a && b (IS_AND) or a || b: the second operand is tested only on the
   path where the first did not decide. */
static void jump_on_short_circuit(tree exp, bool is_and, rtx if_false, rtx if_true)
{
  rtx drop = nullptr;
  // This is a reference to the parameter itself, so storing the new label changes what the calls
  // below pass. For a && b with no false label, a false first operand must still skip the test of
  // b, and it does so by jumping to DROP.
  rtx &deciding = is_and ? if_false : if_true;
  if (!deciding)
    deciding = drop = new_code_label();
  if (is_and)
    do_jump(op(exp, 0), if_false, nullptr);
  else
    do_jump(op(exp, 0), nullptr, if_true);
  // The second operand runs on one path only, so cleanups it creates have to be registered as
  // conditional.
  enter_conditional_cleanup_zone();
  do_jump(op(exp, 1), if_false, if_true);
  leave_conditional_cleanup_zone();
  emit_drop_through(drop);
}

static void jump_on_compound(tree exp, rtx if_false, rtx if_true)
{
  enter_temp_slot_level();
  // The first operand is expanded for its side effects alone. Its temporaries are released and its
  // queued increments emitted before the second operand, which must see their effect.
  expand_expr(op(exp, 0), const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  retain_temp_slots(nullptr);
  release_level_temp_slots();
  leave_temp_slot_level();
  flush_increment_queue();
  flush_pending_stack_adjust();
  do_jump(op(exp, 1), if_false, if_true);
}

static void jump_on_conditional(tree exp, rtx if_false, rtx if_true)
{
  tree then_arm = op(exp, 1), else_arm = op(exp, 2);
  // c ? 1 : 0 has the truth value of c, and c ? 0 : 1 the opposite, so these need one test and no
  // labels of their own.
  if (integer_cst_value_p(then_arm, 1) && integer_cst_value_p(else_arm, 0)) {
    do_jump(op(exp, 0), if_false, if_true);
    return;
  }
  if (integer_cst_value_p(then_arm, 0) && integer_cst_value_p(else_arm, 1)) {
    do_jump(op(exp, 0), if_true, if_false);
    return;
  }
  rtx else_label = new_code_label(), drop = new_code_label();
  // Both arms get two real labels. If the first arm were allowed to fall through, control would
  // run into the code of the else arm.
  rtx f = if_false ? if_false : drop, t = if_true ? if_true : drop;
  do_jump(op(exp, 0), else_label, nullptr);
  enter_conditional_cleanup_zone();
  do_jump(then_arm, f, t);
  flush_pending_stack_adjust();
  emit_label_at_end(else_label);
  do_jump(else_arm, f, t);
  leave_conditional_cleanup_zone();
  emit_drop_through(drop);
}

/* An equality of complex values as the truth operation JOIN of the
   folded comparisons CODE of the real and of the imaginary parts. */
static void jump_on_complex_equality(tree exp, tree_code code, tree_code join, rtx if_false,
                                     rtx if_true)
{
  tree type = exp->type, part_type = op(exp, 0)->type->type;
  // Each operand is used once for the real part and once for the imaginary part; the SAVE_EXPR
  // keeps its side effects from happening twice.
  tree a = wrap_save_expr(op(exp, 0)), b = wrap_save_expr(op(exp, 1));
  tree real = fold(build(code, type, fold(build_unary_node(REALPART_EXPR, part_type, a)),
                         fold(build_unary_node(REALPART_EXPR, part_type, b))));
  tree imag = fold(build(code, type, fold(build_unary_node(IMAGPART_EXPR, part_type, a)),
                         fold(build_unary_node(IMAGPART_EXPR, part_type, b))));
  do_jump(fold(build(join, type, real, imag)), if_false, if_true);
}

static bool complex_operands_p(tree exp)
{
  mode_class_kind c = mode_class(type_mode(op(exp, 0)->type));
  return c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_COMPLEX_FLOAT;
}

static void jump_on_equality(tree exp, bool equal, rtx if_false, rtx if_true)
{
  if (complex_operands_p(exp))
    jump_on_complex_equality(exp, equal ? EQ_EXPR : NE_EXPR,
                             equal ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR, if_false, if_true);
  else if (integer_cst_value_p(op(exp, 1), 0))
    do_jump(op(exp, 0), equal ? if_true : if_false, equal ? if_false : if_true);
  else if (by_words_p(exp, equal ? EQ : NE))
    jump_on_multiword_equality(exp, equal ? if_false : if_true, equal ? if_true : if_false);
  else
    compare_trees_and_jump(exp, equal ? EQ : NE, equal ? EQ : NE, if_false, if_true);
}

/* An ordering comparison: CODE signed, UCODE unsigned; by words
   with SWAP and the labels exchanged when EXCHANGE. */
static void jump_on_ordering(tree exp, rtx_code code, rtx_code ucode, int swap, bool exchange,
                             rtx if_false, rtx if_true)
{
  // The multiword routine knows only "greater". a < b is done as b > a (SWAP 1), a <= b as not a >
  // b (labels exchanged), and a >= b uses both. Exchanging labels is valid since by_words_p admits
  // integer modes only, where no operands are unordered.
  if (by_words_p(exp, code)) {
    if (exchange)
      jump_on_multiword_greater(exp, swap, if_true, if_false);
    else
      jump_on_multiword_greater(exp, swap, if_false, if_true);
  } else
    compare_trees_and_jump(exp, code, ucode, if_false, if_true);
}

static void jump_on_unordered(tree exp, bool unordered, rtx if_false, rtx if_true)
{
  rtx_code code = unordered ? UNORDERED : ORDERED, reverse = unordered ? ORDERED : UNORDERED;
  machine_mode m = type_mode(op(exp, 0)->type);
  // When only the reverse condition is supported, it is used with the labels exchanged. If neither
  // is, UNORDERED is the form chosen, whichever of the two was asked for.
  if (!comparison_supported_p(code, m, purpose_jump)
      && (comparison_supported_p(reverse, m, purpose_jump) || reverse == UNORDERED))
    compare_trees_and_jump(exp, reverse, reverse, if_true, if_false);
  else
    compare_trees_and_jump(exp, code, code, if_false, if_true);
}

/* unlt_expr .. uneq_expr: the combined code CODE, else unordered || the
   ordinary comparison ORDINARY. */
static void jump_on_unordered_or(tree exp, rtx_code code, tree_code ordinary, rtx if_false,
                                 rtx if_true)
{
  machine_mode m = type_mode(op(exp, 0)->type);
  if (comparison_supported_p(code, m, purpose_jump)) {
    compare_trees_and_jump(exp, code, code, if_false, if_true);
    return;
  }
  tree type = exp->type;
  // The fallback mentions each operand in two comparisons, so they are wrapped to be evaluated
  // once.
  tree a = wrap_save_expr(op(exp, 0)), b = wrap_save_expr(op(exp, 1));
  tree either = build(TRUTH_ORIF_EXPR, type, fold(build(UNORDERED_EXPR, type, a, b)),
                      fold(build(ordinary, type, a, b)));
  do_jump(either, if_false, if_true);
}

/* A call of __builtin_expect with its jumps predicted; false when the
   condition is to be expanded normally. */
static bool jump_on_expect_call(tree exp, rtx if_false, rtx if_true)
{
  tree fn = op(exp, 0), args = op(exp, 1);
  if (fn->code != ADDR_EXPR || op(fn, 0)->code != FUNCTION_DECL)
    return false;
  tree decl = op(fn, 0);
  if (decl->decl.built_in_class == NOT_BUILT_IN || decl->decl.a.function_code != BUILT_IN_EXPECT
      || !args || !args->chain)
    return false;
  // A null sequence means that no prediction could be attached; nothing has been emitted then and
  // the call is expanded as a normal value.
  rtx seq = expand_expect_jump(exp, if_false, if_true);
  if (!seq)
    return false;
  emit_insn_at_end(seq);
  return true;
}

/* The value of EXP computed and compared with zero. */
static void jump_on_value(tree exp, rtx if_false, rtx if_true)
{
  rtx value = expand_expr(exp, nullptr, VOIDmode, MODIFIER_NORMAL);
  flush_pending_stack_adjust();
  flush_increment_queue();
  machine_mode m = rtx_mode_of(value);
  // The outcome is known at expansion time. Comparing pointers with const0_rtx suffices because
  // equal CONST_INTs are shared, and the address of a label is never zero.
  if (value->code == CONST_INT || (value->code == CONST_DOUBLE && m == VOIDmode)
      || value->code == LABEL_REF)
    jump_to(value == const0_rtx() ? if_false : if_true);
  else if (mode_class(m) == MODE_CLASS_INT && !comparison_supported_p(NE, m, purpose_jump))
    jump_on_multiword_zero_rtx(value, if_true, if_false);
  else if (m != VOIDmode)
    compare_rtx_and_jump(value, mode_constants[0][m], NE, exp->type->f.unsigned_flag, m, nullptr,
                         if_false, if_true);
  else
    abort_with_location("expr", __LINE__, "do_jump");
}

/* The cases that walk the truth structure; false for the general case. */
static bool jump_by_structure(tree exp, rtx if_false, rtx if_true)
{
  switch (exp->code) {
  case ERROR_MARK:
    return true;
  case INTEGER_CST:
    jump_to(integer_cst_value_p(exp, 0) ? if_false : if_true);
    return true;
  case NOP_EXPR:
    if (op(exp, 0)->code == COMPONENT_REF || op(exp, 0)->code == BIT_FIELD_REF
        || op(exp, 0)->code == ARRAY_REF || op(exp, 0)->code == ARRAY_RANGE_REF)
      return false;
    [[fallthrough]];
  case CONVERT_EXPR:
    // Truncation can turn a nonzero value into zero: 256 cut to 8 bits is 0. The operand may stand
    // in for the result only if no bits are dropped.
    if (exp->type->typ.precision < op(exp, 0)->type->typ.precision)
      return false;
    [[fallthrough]];
  // These operations give zero exactly when their operand is zero, so the operand is tested
  // directly and the operation is not emitted.
  case NON_LVALUE_EXPR: case REFERENCE_EXPR: case ABS_EXPR: case NEGATE_EXPR:
  case LROTATE_EXPR: case RROTATE_EXPR:
    do_jump(op(exp, 0), if_false, if_true);
    return true;
  case WITH_RECORD_EXPR:
    // The record is on the placeholder list only while the operand is expanded; the list must be
    // restored before returning.
    placeholder_list = cons_list_node(op(exp, 1), nullptr, placeholder_list);
    do_jump(op(exp, 0), if_false, if_true);
    placeholder_list = placeholder_list->chain;
    return true;
  case MINUS_EXPR:
    // For integers the difference is zero exactly when the operands are equal, even if the
    // subtraction wraps, so they are compared and nothing is subtracted.
    compare_trees_and_jump(build(NE_EXPR, exp->type, op(exp, 0), op(exp, 1)), NE, NE, if_false,
                           if_true);
    return true;
  case BIT_AND_EXPR:
    return narrow_bit_and(exp, if_false, if_true);
  case TRUTH_NOT_EXPR:
    do_jump(op(exp, 0), if_true, if_false);
    return true;
  case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR:
    jump_on_short_circuit(exp, exp->code == TRUTH_ANDIF_EXPR, if_false, if_true);
    return true;
  case COMPOUND_EXPR:
    jump_on_compound(exp, if_false, if_true);
    return true;
  case COMPONENT_REF: case BIT_FIELD_REF: case ARRAY_REF: case ARRAY_RANGE_REF:
    return narrow_reference(exp, if_false, if_true);
  case COND_EXPR:
    jump_on_conditional(exp, if_false, if_true);
    return true;
  default:
    return false;
  }
}

/* The comparisons; false for the general case. */
static bool jump_on_comparison(tree exp, rtx if_false, rtx if_true)
{
  switch (exp->code) {
  case EQ_EXPR: jump_on_equality(exp, true, if_false, if_true); return true;
  case NE_EXPR: jump_on_equality(exp, false, if_false, if_true); return true;
  case LT_EXPR: jump_on_ordering(exp, LT, LTU, 1, false, if_false, if_true); return true;
  case LE_EXPR: jump_on_ordering(exp, LE, LEU, 0, true, if_false, if_true); return true;
  case GT_EXPR: jump_on_ordering(exp, GT, GTU, 0, false, if_false, if_true); return true;
  case GE_EXPR: jump_on_ordering(exp, GE, GEU, 1, true, if_false, if_true); return true;
  case UNORDERED_EXPR: jump_on_unordered(exp, true, if_false, if_true); return true;
  case ORDERED_EXPR: jump_on_unordered(exp, false, if_false, if_true); return true;
  case UNLT_EXPR: jump_on_unordered_or(exp, UNLT, LT_EXPR, if_false, if_true); return true;
  case UNLE_EXPR: jump_on_unordered_or(exp, UNLE, LE_EXPR, if_false, if_true); return true;
  case UNGT_EXPR: jump_on_unordered_or(exp, UNGT, GT_EXPR, if_false, if_true); return true;
  case UNGE_EXPR: jump_on_unordered_or(exp, UNGE, GE_EXPR, if_false, if_true); return true;
  case UNEQ_EXPR: jump_on_unordered_or(exp, UNEQ, EQ_EXPR, if_false, if_true); return true;
  case CALL_EXPR: return jump_on_expect_call(exp, if_false, if_true);
  default: return false;
  }
}

void do_jump(tree exp, rtx if_false, rtx if_true)
{
  // Increments still queued from earlier code are emitted before any branch; later they could land
  // on just one of the paths.
  flush_increment_queue();
  if (jump_by_structure(exp, if_false, if_true) || jump_on_comparison(exp, if_false, if_true))
    return;
  jump_on_value(exp, if_false, if_true);
}

void jump_if_false(tree exp, rtx label)
{
  do_jump(exp, label, nullptr);
}

void jump_if_true(tree exp, rtx label)
{
  do_jump(exp, nullptr, label);
}

/* Steps shared by the compare services: operand order, -fforce-mem and
   the pending adjustment; the folded comparison of two constants or null. */
static rtx prepare_comparison(rtx *op0, rtx *op1, rtx_code *code, machine_mode mode)
{
  // Exchanging operands needs the mirrored condition, not the opposite one: 5 < x becomes x > 5.
  // CODE is updated through the pointer, so callers must use it only after this call.
  if (operands_want_swap_p(*op0, *op1)) {
    rtx t = *op0;
    *op0 = *op1;
    *op1 = t;
    *code = swap_condition(*code);
  }
  if (flag_force_mem) {
    *op0 = load_mem_into_reg(*op0);
    *op1 = load_mem_into_reg(*op1);
  }
  flush_pending_stack_adjust();
  // A null result, also possible from the simplifier, tells the caller to emit a real comparison.
  if ((*op0)->code == CONST_INT && (*op1)->code == CONST_INT)
    return simplify_relational_operation(*code, mode, *op0, *op1);
  return nullptr;
}

void compare_rtx_and_jump(rtx op0, rtx op1, rtx_code code, int is_unsigned, machine_mode mode,
                          rtx size, rtx if_false, rtx if_true)
{
  // With only a false label the condition is reversed and a single branch is enough. Floating
  // modes are excluded because with a NaN both a < b and a >= b are false, so the reverse would
  // not be the negation.
  if (!if_true && !float_class_mode_p(mode)) {
    if_true = if_false;
    if_false = nullptr;
    code = reverse_condition(code);
  }
  if (rtx folded = prepare_comparison(&op0, &op1, &code, mode)) {
    jump_to(folded == true_value_rtx ? if_true : if_false);
    return;
  }
  // Here a floating comparison with only a false label branches over the jump to IF_FALSE: if the
  // condition holds, control goes to DUMMY, placed right after that jump.
  rtx dummy = nullptr;
  if (!if_true)
    if_true = dummy = new_code_label();
  emit_cmp_and_jump_insns(op0, op1, code, size, mode, is_unsigned, if_true);
  jump_to(if_false);
  if (dummy)
    emit_label_at_end(dummy);
}

rtx compare_rtx_for_condition(rtx op0, rtx op1, rtx_code code, int is_unsigned,
                              machine_mode mode, rtx size)
{
  if (rtx folded = prepare_comparison(&op0, &op1, &code, mode))
    return folded;
  emit_compare_only(op0, op1, code, size, mode, is_unsigned);
  // The result refers to the condition code just set, so it must be used before another insn
  // changes it.
  return make_rtx_ee(code, VOIDmode, cc0_rtx(), const0_rtx());
}

void compare_trees_and_jump(tree exp, rtx_code signed_code, rtx_code unsigned_code,
                            rtx if_false, rtx if_true)
{
  tree a = op(exp, 0), b = op(exp, 1);
  rtx op0 = expand_expr(a, nullptr, VOIDmode, MODIFIER_NORMAL);
  if (a->code == ERROR_MARK)
    return;
  rtx op1 = expand_expr(b, nullptr, VOIDmode, MODIFIER_NORMAL);
  if (b->code == ERROR_MARK)
    return;
  tree type = a->type;
  machine_mode mode = type_mode(type);
  // A constant on the left does not decide the mode or signedness if the right operand is no
  // constant or has a narrower mode. Comparing a constant with an unsigned variable thus uses the
  // variable's type and the unsigned code.
  if (a->code == INTEGER_CST
      && (b->code != INTEGER_CST || mode_bits(mode) > mode_bits(type_mode(b->type)))) {
    type = b->type;
    mode = type_mode(type);
  }
  int is_unsigned = type->f.unsigned_flag;
  flush_increment_queue();
  compare_rtx_and_jump(op0, op1, is_unsigned ? unsigned_code : signed_code, is_unsigned, mode,
                       mode == BLKmode ? expand_expression_size(a) : nullptr, if_false, if_true);
}

void jump_on_multiword_greater_rtx(machine_mode mode, int is_unsigned, rtx op0, rtx op1,
                                   rtx if_false, rtx if_true)
{
  int words = mode_bytes(mode) / 8;
  rtx drop = nullptr;
  if (!if_false || !if_true) {
    drop = new_code_label();
    if (!if_false)
      if_false = drop;
    if (!if_true)
      if_true = drop;
  }
  // Words are compared from the most significant down. The first unequal pair decides: greater
  // jumps to IF_TRUE, otherwise NE jumps to IF_FALSE. With (high, low) pairs, (1, 0) against (0,
  // 5) is settled by the high words alone.
  for (int i = 0; i < words; i++) {
    rtx w0 = operand_subword_force(op0, words - 1 - i, mode);
    rtx w1 = operand_subword_force(op1, words - 1 - i, mode);
    // The sign sits in the top word only, so lower words are compared unsigned. Otherwise a low
    // word with its top bit set would count as negative and (0, 1 << 63) would seem smaller than
    // (0, 1).
    compare_rtx_and_jump(w0, w1, GT, is_unsigned || i > 0, DImode, nullptr, nullptr, if_true);
    compare_rtx_and_jump(w0, w1, NE, is_unsigned, DImode, nullptr, nullptr, if_false);
  }
  // All words were equal, and equal is not greater.
  jump_to(if_false);
  emit_drop_through(drop);
}

void jump_on_multiword_greater(tree exp, int swap, rtx if_false, rtx if_true)
{
  // SWAP picks the operand that must be greater: 0 tests operand 0 > operand 1, and 1 tests the
  // opposite order. It is also the one expanded first.
  rtx first = expand_expr(op(exp, swap), nullptr, VOIDmode, MODIFIER_NORMAL);
  rtx second = expand_expr(op(exp, !swap), nullptr, VOIDmode, MODIFIER_NORMAL);
  tree type = op(exp, 0)->type;
  jump_on_multiword_greater_rtx(type_mode(type), type->f.unsigned_flag, first, second, if_false,
                                if_true);
}

void jump_on_multiword_equality(tree exp, rtx if_false, rtx if_true)
{
  rtx op0 = expand_expr(op(exp, 0), nullptr, VOIDmode, MODIFIER_NORMAL);
  rtx op1 = expand_expr(op(exp, 1), nullptr, VOIDmode, MODIFIER_NORMAL);
  machine_mode mode = type_mode(op(exp, 0)->type);
  int words = mode_bytes(mode) / 8;
  rtx drop = nullptr;
  // Each unequal word must leave the loop at once, so a false label is needed even if the caller
  // falls through on inequality.
  if (!if_false)
    if_false = drop = new_code_label();
  for (int i = 0; i < words; i++)
    compare_rtx_and_jump(operand_subword_force(op0, i, mode), operand_subword_force(op1, i, mode),
                         EQ, exp->type->f.unsigned_flag, DImode, nullptr, if_false, nullptr);
  jump_to(if_true);
  emit_drop_through(drop);
}

void jump_on_multiword_zero_rtx(rtx op0, rtx if_false, rtx if_true)
{
  machine_mode mode = rtx_mode_of(op0);
  int words = mode_bytes(mode) / 8;
  rtx part = gen_reg_rtx(DImode);
  // The words are ORed into one register, which is zero only if all of them are: high 1 and low 0
  // give 1, so IF_FALSE is taken. That costs one branch instead of one per word.
  emit_move_insn(part, operand_subword_force(op0, 0, mode));
  for (int i = 1; i < words && part; i++)
    part = expand_binop(DImode, operation_tables[optab_ior], part,
                        operand_subword_force(op0, i, mode), part, 1, method_widen);
  if (part) {
    compare_rtx_and_jump(part, const0_rtx(), EQ, 1, DImode, nullptr, if_false, if_true);
    return;
  }
  // If an OR could not be expanded, each word is compared with zero in turn, and the first nonzero
  // one jumps to IF_FALSE.
  rtx drop = nullptr;
  if (!if_false)
    if_false = drop = new_code_label();
  for (int i = 0; i < words; i++)
    compare_rtx_and_jump(operand_subword_force(op0, i, mode), const0_rtx(), EQ, 1, DImode,
                         nullptr, if_false, nullptr);
  jump_to(if_true);
  emit_drop_through(drop);
}
