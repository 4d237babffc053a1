/* expand/expr-arith.cc: the cases of expand_expr that compute values:
   arithmetic, bitwise and shift operations, conversions, comparisons and
   truth values, complex parts.  Most hand the operation to the operation
   tables; what is decided here is which table and which operand form. */
#include <utility>

#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Turns value-computing trees into rtl. expand_arith_case picks a handler by tree code; the
// handler expands its operands, usually through expand_normal, and passes them to an operation
// table, a jump sequence or a conversion routine. They share one expr_case, which carries the
// tree, mode, signedness, modifier and suggested targets. A target is a suggestion in most paths,
// so callers must go by the rtx returned. Some handlers rewrite the tree in place before expanding
// it, and sums may come back as unemitted address expressions when the modifier allows.
[[noreturn]] static void expr_abort(int line)
{
  abort_with_location("expr", line, "expand_expr");
}

static optab_record *table(operation_table_id id) { return operation_tables[id]; }

// Returns the operand by value; code that replaces an operand has to go through tree_operand.
static tree op(expr_case *c, int i) { return tree_operand(c->exp, i); }

/* Signed integer arithmetic that must trap on overflow (-ftrapv). */
static bool trapping_p(expr_case *c)
{
  return flag_trapv && !c->unsignedp && mode_class(c->mode) == MODE_CLASS_INT;
}

static rtx expand_normal(tree exp, rtx target)
{
  return expand_expr(exp, target, VOIDmode, MODIFIER_NORMAL);
}

/* The scratch target, unless evaluating operand 1 could clobber it. */
static rtx safe_subtarget(expr_case *c)
{
  // Operand 0 is computed into this place first and must survive the expansion of operand 1. A
  // null result lets the expansion choose a place itself.
  if (c->subtarget && !safe_from_p(c->subtarget, op(c, 1), 1))
    return nullptr;
  return c->subtarget;
}

// Takes operands that are already expanded, so a caller may evaluate them in its own way. Widening
// and library calls are both allowed, and a null answer after that is fatal.
rtx expand_binary_tail(expr_case *c, optab_record *tab, rtx op0, rtx op1)
{
  rtx temp = expand_binop(c->mode, tab, op0, op1, c->target, c->unsignedp,
                          method_library_widen);
  if (!temp)
    expr_abort(__LINE__);
  return temp;
}

static rtx binary_tail(expr_case *c, optab_record *tab)
{
  rtx sub = safe_subtarget(c);
  rtx op0 = expand_normal(op(c, 0), sub);
  rtx op1 = expand_normal(op(c, 1), nullptr);
  return expand_binary_tail(c, tab, op0, op1);
}

// With these modifiers the caller accepts an unemitted sum or product as the value; with the
// others it needs a finished operand.
static bool sum_modifier_p(expansion_modifier m)
{
  return m == MODIFIER_SUM || m == MODIFIER_INITIALIZER;
}

static bool frame_register_p(rtx x)
{
  // Compared by address, which works because each of these registers is represented by one shared
  // rtx.
  return x == frame_pointer_rtx() || x == stack_pointer_rtx() || x == arg_pointer_rtx();
}

/* Moves a frame register of (A + C) + R into the inner sum: (R + C) + A. */
static void reassociate_frame_register(tree exp)
{
  // (A + 8) + fp becomes (fp + 8) + A, so the register and the constant can fold into one frame
  // offset. The tree itself is changed, and it has to happen before the operands are expanded.
  // Operand 1 of an RTL_EXPR is the rtx it stands for.
  tree inner = tree_operand(exp, 0);
  tree rtl_op = tree_operand(exp, 1);
  if (inner->code == PLUS_EXPR && tree_operand(inner, 1)->code == INTEGER_CST
      && rtl_op->code == RTL_EXPR && frame_register_p((rtx) tree_operand(rtl_op, 1))) {
    tree_operand(exp, 1) = tree_operand(inner, 0);
    tree_operand(inner, 0) = rtl_op;
  }
}

/* The constant CST's low word in MODE added to X. */
static rtx add_tree_constant(rtx x, tree cst, machine_mode mode)
{
  // The low word goes through immed_double_const to get the form constants have in this mode; if
  // that is not a CONST_INT, the raw word is used.
  rtx k = immed_double_const((int64_t) int_cst_low(cst), 0, mode);
  int64_t value = k->code == CONST_INT ? const_int_value(k) : (int64_t) int_cst_low(cst);
  return add_constant_to_rtx(x, value);
}

/* Both operands expanded for an address: one PLUS, constants last. */
static rtx combine_symbolic_sum(machine_mode mode, rtx op0, rtx op1)
{
  // Brings a sum that ends in a constant into op1. With op0 = a + 4 and op1 = b + 8 they change
  // places, 4 is split off, a and b + 8 are joined, 8 is stripped from that, and the result is (a
  // + b) + 12.
  if (op0->code == PLUS && constant_rtx_p(rtx_op(op0, 1)))
    std::swap(op0, op1);
  if (op1->code == PLUS && constant_rtx_p(rtx_op(op1, 1))) {
    rtx constant_term = rtx_op(op1, 1);
    rtx folded = simplify_binary_operation(PLUS, mode, rtx_op(op1, 0), op0);
    // When simplification fails, a product goes first in the PLUS, the order used for scaled
    // addresses.
    if (!folded)
      folded = op0->code == MULT ? make_rtx_ee(PLUS, mode, op0, rtx_op(op1, 0))
                                 : make_rtx_ee(PLUS, mode, rtx_op(op1, 0), op0);
    rtx constant = const0_rtx();
    // Joining the terms may have brought in op0's own constant; it is taken out here and added to
    // the one split off before, so a single constant remains.
    op0 = strip_constant_term(folded, &constant);
    op1 = simplify_binary_operation(PLUS, mode, constant, constant_term);
    if (!op1)
      op1 = make_rtx_ee(PLUS, mode, constant, constant_term);
  }
  // Puts a constant second and a product first, whichever way the operands came.
  if (constant_rtx_p(op0) || op1->code == MULT)
    std::swap(op0, op1);
  rtx folded = simplify_binary_operation(PLUS, mode, op0, op1);
  return folded ? folded : make_rtx_ee(PLUS, mode, op0, op1);
}

/* A constant plus a constant expression, kept as an address sum. */
static rtx expand_constant_sum(expr_case *c, bool *done)
{
  // done tells the caller whether the result is the value. When it is false nothing has been
  // expanded, and expand_plus can start on the operands afresh.
  tree a = op(c, 0), b = op(c, 1);
  *done = true;
  if (a->code == INTEGER_CST && mode_bits(c->mode) <= 64 && b->f.constant_flag) {
    // For 4 + &table the symbol is expanded as a sum and 4 is folded into it, so no addition is
    // emitted when the caller takes sums.
    rtx x = expand_expr(b, c->subtarget, VOIDmode, MODIFIER_SUM);
    x = add_tree_constant(x, a, type_mode(b->type));
    return sum_modifier_p(c->modifier) ? x : force_rtx_to_operand(x, c->target);
  }
  if (b->code == INTEGER_CST && mode_bits(c->mode) <= 32 && a->f.constant_flag) {
    // An initializer stays one, so the operand is expanded under the same restrictions; the other
    // modifiers become a plain sum request.
    expansion_modifier m = c->modifier == MODIFIER_INITIALIZER ? MODIFIER_INITIALIZER
                                                                : MODIFIER_SUM;
    rtx x = expand_expr(a, c->subtarget, VOIDmode, m);
    // Despite the constant flag the expansion may give something that is not a constant rtx. The
    // other operand is then expanded too, and both are added or joined as an address.
    if (!constant_rtx_p(x)) {
      rtx y = expand_expr(b, nullptr, VOIDmode, c->modifier);
      if (!sum_modifier_p(c->modifier))
        return expand_binary_tail(c, trapping_p(c) ? table(optab_addv) : table(optab_add),
                                  x, y);
      return combine_symbolic_sum(c->mode, x, y);
    }
    x = add_tree_constant(x, b, type_mode(a->type));
    return sum_modifier_p(c->modifier) ? x : force_rtx_to_operand(x, c->target);
  }
  *done = false;
  return nullptr;
}

static rtx expand_plus(expr_case *c)
{
  optab_record *tab = trapping_p(c) ? table(optab_addv) : table(optab_add);
  reassociate_frame_register(c->exp);
  // The constant form is tried when the caller takes sums, or for pointer-width additions that
  // need not trap; folding a constant into an address would lose the overflow trap.
  if (sum_modifier_p(c->modifier)
      || (c->mode == machine_pointer_mode && (c->unsignedp || !flag_trapv))) {
    bool done;
    rtx x = expand_constant_sum(c, &done);
    if (done)
      return x;
  }
  rtx sub = safe_subtarget(c);
  // The ordinary path: both operands become finished values and the addition is emitted.
  if (!sum_modifier_p(c->modifier) || c->mode != machine_pointer_mode) {
    rtx op0 = expand_normal(op(c, 0), sub);
    rtx op1 = expand_normal(op(c, 1), nullptr);
    // Adding zero emits nothing; the other operand is returned where it is, not moved into the
    // target.
    if (op0 == const0_rtx())
      return op1;
    if (op1 == const0_rtx())
      return op0;
    return expand_binary_tail(c, tab, op0, op1);
  }
  // The operands keep the modifier, so nested sums arrive unemitted and are merged into one
  // address.
  rtx op0 = expand_expr(op(c, 0), sub, VOIDmode, c->modifier);
  rtx op1 = expand_expr(op(c, 1), nullptr, VOIDmode, c->modifier);
  return combine_symbolic_sum(c->mode, op0, op1);
}

static rtx expand_minus(expr_case *c)
{
  tree exp = c->exp;
  // The difference of two constants, such as two symbol addresses, is kept as an expression
  // without an insn. With an integer second operand it becomes an addition: &table - 4 is &table +
  // -4.
  if (sum_modifier_p(c->modifier) && constant_ignoring_nops_p(op(c, 0))
      && constant_ignoring_nops_p(op(c, 1))) {
    rtx op0 = expand_expr(op(c, 0), nullptr, VOIDmode, c->modifier);
    rtx op1 = expand_expr(op(c, 1), nullptr, VOIDmode, c->modifier);
    if (op1->code == CONST_INT)
      return add_constant_to_rtx(op0, -const_int_value(op1));
    return make_rtx_ee(MINUS, c->mode, op0, op1);
  }
  if (op(c, 1)->code == INTEGER_CST) {
    tree negated = fold(build_unary_node(NEGATE_EXPR, c->type, op(c, 1)));
    // x - 5 becomes x + -5 and gains the folding in expand_plus. The most negative value has no
    // positive counterpart, so its negation overflows and the subtraction stays. Unsigned
    // operations stay as well.
    if (!c->unsignedp && !tree_overflow(negated)) {
      // The node itself is turned into an addition, so whoever looks at this tree later sees a
      // PLUS_EXPR.
      exp->code = PLUS_EXPR;
      tree_operand(exp, 1) = negated;
      return expand_plus(c);
    }
  }
  return binary_tail(c, trapping_p(c) ? table(optab_subv) : table(optab_sub));
}

/* OPERAND is a widening conversion from a narrower integer type. */
static tree widened_inner(tree operand, tree outer_type)
{
  if (operand->code != NOP_EXPR)
    return nullptr;
  tree inner = tree_operand(operand, 0);
  // Equal or greater precision inside means that the conversion does not widen, and the inner
  // value cannot stand in for the outer one.
  if (inner->type->typ.precision >= operand->type->typ.precision)
    return nullptr;
  (void) outer_type;
  return inner;
}

/* The widening product of words by the multiply of the other signedness,
   its high word then corrected for the operands' signedness INNER_UNSIGNED
   (the result type's may differ, as in a signed product made unsigned). */
static rtx widening_mult_other_sign(expr_case *c, optab_record *other, tree inner, tree b,
                                    machine_mode inner_mode, int inner_unsigned)
{
  rtx op0 = expand_normal(inner, nullptr);
  // A constant has no conversion to strip, so it is expanded as it is and brought to the narrow
  // mode; otherwise the value beneath the conversion is taken.
  rtx op1 = b->code == INTEGER_CST
                ? convert_rtx_between_modes(inner_mode, c->mode, expand_normal(b, nullptr),
                                            c->unsignedp)
                : expand_normal(tree_operand(b, 0), nullptr);
  rtx product = expand_binop(c->mode, other, op0, op1, c->target, c->unsignedp,
                             method_library_widen);
  if (!product)
    expr_abort(__LINE__);
  // Signed and unsigned products agree in the low word and differ in the high one. For 32-bit
  // words, 0xffffffff times 2 has high word 1 unsigned; read as -1 times 2 the high word is -1,
  // which is 1 less the other factor 2. Only the high word is therefore rewritten.
  rtx high = gen_highpart(inner_mode, product);
  rtx corrected = adjust_highpart_signedness(inner_mode, high, op0, op1, high, inner_unsigned);
  emit_move_insn(gen_highpart(inner_mode, product), corrected);
  return product;
}

/* A product of two values widened from one narrower type, done by a
   widening multiply insn; null when none applies. */
static rtx expand_widening_mult(expr_case *c)
{
  // The null returns all come before an operand is expanded, so expand_multiply can go on and
  // evaluate both without doing work twice.
  tree a = op(c, 0), b = op(c, 1);
  if (c->type->code != INTEGER_TYPE)
    return nullptr;
  tree inner = widened_inner(a, c->type);
  if (!inner)
    return nullptr;
  tree inner_type = inner->type;
  bool ok = false;
  // A constant must be representable in the narrow type, or the narrow multiply would read a
  // different number. Powers of two in modes up to 64 bits are turned away here, which leaves them
  // to expand_mult, where a shift can be chosen.
  if (b->code == INTEGER_CST)
    ok = int_cst_fits_type_p(b, inner_type)
         && (mode_bits(type_mode(b->type)) > 64 || !int_cst_power_of_2_p(b));
  else if (b->code == NOP_EXPR) {
    // Both factors need the same width and signedness, because one insn extends both in the same
    // way.
    tree bin = tree_operand(b, 0)->type;
    ok = bin->typ.precision == inner_type->typ.precision
         && bin->f.unsigned_flag == inner_type->f.unsigned_flag;
  }
  machine_mode inner_mode = type_mode(inner_type);
  // The result must be exactly one mode step wider than the factors.
  if (!ok || mode_wider(inner_mode) != c->mode)
    return nullptr;
  int inner_unsigned = inner_type->f.unsigned_flag;
  optab_record *this_table = table(inner_unsigned ? optab_umul_widen : optab_smul_widen);
  optab_record *other_table = table(inner_unsigned ? optab_smul_widen : optab_umul_widen);
  if (optab_insn_code(this_table, c->mode) != NO_INSN_CODE) {
    rtx op0 = expand_normal(inner, nullptr);
    rtx op1 = expand_normal(b->code == INTEGER_CST ? b : tree_operand(b, 0), nullptr);
    return expand_binary_tail(c, this_table, op0, op1);
  }
  // The insn of the other signedness serves only for word-sized factors, whose product has a whole
  // high word to correct.
  if (optab_insn_code(other_table, c->mode) == NO_INSN_CODE
      || inner_mode != word_machine_mode)
    return nullptr;
  return widening_mult_other_sign(c, other_table, inner, b, inner_mode, inner_unsigned);
}

static rtx expand_multiply(expr_case *c)
{
  tree exp = c->exp;
  // Puts a constant second, where the tests below and expand_mult look for it. The swap is made in
  // the tree.
  if (op(c, 0)->code == INTEGER_CST)
    std::swap(tree_operand(exp, 0), tree_operand(exp, 1));
  // Inside an address the product is returned as a MULT expression, so that it can become a scaled
  // index. The factor must be a register there, hence the two steps that force it into one.
  if (c->modifier == MODIFIER_SUM && c->mode == machine_pointer_mode
      && op(c, 1)->code == INTEGER_CST && int_cst_fits_host_p(op(c, 1), 0)) {
    rtx op0 = expand_expr(op(c, 0), c->subtarget, VOIDmode, MODIFIER_SUM);
    if (op0->code != REG)
      op0 = force_rtx_to_operand(op0, nullptr);
    if (op0->code != REG)
      op0 = copy_to_mode_reg(c->mode, op0);
    return make_rtx_ee(MULT, c->mode, op0,
                       make_shared_const_int(tree_low_cst(op(c, 1), 0)));
  }
  rtx sub = safe_subtarget(c);
  // Tried before the operands are expanded at their full width.
  if (rtx widened = expand_widening_mult(c))
    return widened;
  rtx op0 = expand_normal(op(c, 0), sub);
  rtx op1 = expand_normal(op(c, 1), nullptr);
  return expand_mult(c->mode, op0, op1, c->target, c->unsignedp);
}

// rem_flag is 1 for the remainder and 0 for the quotient; the tree code passed along carries the
// rounding.
static rtx expand_division(expr_case *c, int rem_flag)
{
  rtx sub = safe_subtarget(c);
  rtx op0 = expand_normal(op(c, 0), sub);
  rtx op1 = expand_normal(op(c, 1), nullptr);
  return expand_divmod(rem_flag, (tree_code) c->exp->code, c->mode, op0, op1, c->target,
                       c->unsignedp);
}

/* After mode-preserving conversions, the real constant one (or a complex
   one with zero imaginary part). */
static bool real_one_p(tree t)
{
  t = strip_mode_preserving_nops(t);
  if (t->code == REAL_CST)
    return real_cst_one_p(t);
  if (t->code == COMPLEX_CST)
    return t->complex.real_part->code == REAL_CST && real_cst_one_p(t->complex.real_part)
           && t->complex.imag_part->code == REAL_CST && real_cst_zero_p(t->complex.imag_part);
  return false;
}

static rtx expand_real_division(expr_case *c)
{
  // With unsafe math a / b becomes a * (1 / b), so the reciprocal can be shared between divisions
  // by the same value. A numerator of one is excluded: the 1 / b built here comes back to this
  // function and would otherwise be rewritten without end.
  if (flag_unsafe_math_optimizations && optimization_level > 0 && !optimizing_for_size
      && c->type->code == REAL_TYPE && !real_one_p(op(c, 0))) {
    tree one = make_real_constant(c->type, real_constants[1]);
    tree reciprocal = build(RDIV_EXPR, c->type, one, op(c, 1));
    return expand_expr(build(MULT_EXPR, c->type, op(c, 0), reciprocal), c->target, c->tmode,
                       c->modifier);
  }
  return binary_tail(c, table(optab_div));
}

static rtx expand_int_float_conversion(expr_case *c)
{
  tree operand = op(c, 0);
  rtx x = expand_normal(operand, nullptr);
  // Both conversions write into a given place, so a register is made when the caller offers none.
  rtx target = c->target ? c->target : gen_reg_rtx(c->mode);
  if (c->exp->code == FIX_TRUNC_EXPR) {
    expand_fix(target, x, c->unsignedp);
    return target;
  }
  // A constant carries no mode of its own, so it is put into a register of the operand's type to
  // tell expand_float its width.
  if (rtx_mode_of(x) == VOIDmode)
    x = copy_to_mode_reg(type_mode(operand->type), x);
  expand_float(target, x, operand->type->f.unsigned_flag);
  return target;
}

static rtx expand_unary(expr_case *c, optab_record *tab, int unsignedp)
{
  // With a single operand nothing is evaluated afterwards that could overwrite the scratch target.
  rtx x = expand_normal(op(c, 0), c->subtarget);
  rtx temp = expand_unop(c->mode, tab, x, c->target, unsignedp);
  if (!temp)
    expr_abort(__LINE__);
  return temp;
}

static rtx expand_abs(expr_case *c)
{
  rtx x = expand_normal(op(c, 0), c->subtarget);
  if (mode_class(c->mode) == MODE_CLASS_COMPLEX_INT
      || mode_class(c->mode) == MODE_CLASS_COMPLEX_FLOAT)
    return expand_complex_abs(c->mode, x, c->target, c->unsignedp);
  // An unsigned value is its own absolute value.
  if (c->unsignedp)
    return x;
  return expand_absolute_value(c->mode, x, c->target, c->unsignedp,
                               safe_from_p(c->target, op(c, 0), 1));
}

static rtx expand_min_max(expr_case *c)
{
  bool is_max = c->exp->code == MAX_EXPR;
  rtx target = c->original_target;
  // The target receives operand 0 and is then compared and perhaps overwritten. It must not be
  // used by operand 1, be volatile memory, have another mode or be a hard register; in those cases
  // a new register takes its place.
  if (!target || !safe_from_p(target, op(c, 1), 1)
      || (target->code == MEM && target->volatil) || rtx_mode_of(target) != c->mode
      || (target->code == REG && reg_number(target) < FIRST_VIRTUAL_REGNO))
    target = gen_reg_rtx(c->mode);
  rtx op1 = expand_normal(op(c, 1), nullptr);
  rtx op0 = expand_normal(op(c, 0), target);
  operation_table_id id = c->unsignedp ? (is_max ? optab_umax : optab_umin)
                                       : (is_max ? optab_smax : optab_smin);
  // An insn in this mode or a wider one settles it; no library call is tried, as the jump version
  // below does the job.
  if (rtx temp = expand_binop(c->mode, table(id), op0, op1, target, c->unsignedp,
                              method_widen))
    return temp;
  // The jump version reads the target again for the comparison, so it works in a register instead
  // of memory.
  if (target->code == MEM)
    target = gen_reg_rtx(c->mode);
  // From here on the target holds operand 0 and is replaced by operand 1 unless the jump is taken.
  // For the maximum of 3 and 7, 3 >= 7 fails, the jump is not taken and 7 is moved in.
  if (target != op0)
    emit_move_insn(target, op0);
  rtx label = new_code_label();
  // Integers too wide for one compare insn are compared word by word with a strict greater-than.
  // The minimum swaps the operands. Equal values fall through to the move, which then changes
  // nothing.
  if (mode_class(c->mode) == MODE_CLASS_INT
      && !comparison_supported_p(GE, c->mode, purpose_jump)) {
    if (is_max)
      jump_on_multiword_greater_rtx(c->mode, c->unsignedp, target, op1, nullptr, label);
    else
      jump_on_multiword_greater_rtx(c->mode, c->unsignedp, op1, target, nullptr, label);
  } else {
    compare_rtx_and_jump(target, op1, is_max ? GE : LE, op(c, 1)->type->f.unsigned_flag,
                         c->mode, nullptr, nullptr, label);
  }
  emit_move_insn(target, op1);
  emit_label_at_end(label);
  return target;
}

static rtx expand_shift_case(expr_case *c)
{
  // The count is operand 1 and is expanded later, inside expand_shift, so the scratch target must
  // be checked against it here.
  rtx sub = safe_subtarget(c);
  rtx x = expand_normal(op(c, 0), sub);
  return expand_shift((tree_code) c->exp->code, c->mode, x, op(c, 1), c->target,
                      c->unsignedp);
}

/* A truth value computed by jumps: 0, then 1 unless the condition fails. */
static rtx expand_truth_by_jumps(expr_case *c)
{
  rtx target = c->target;
  machine_mode mode = c->tmode != VOIDmode ? c->tmode : c->mode;
  // The 0 is stored before the condition is evaluated, so a target that the condition reads would
  // be destroyed: in a = a && b, a would be 0 by the time it is tested. When the value is ignored
  // no register is made.
  if (!c->ignore
      && (!target || !safe_from_p(target, c->exp, 1)
          || (optimization_level == 0 && target->code == REG
              && reg_number(target) < FIRST_VIRTUAL_REGNO)))
    target = gen_reg_rtx(mode);
  if (target)
    emit_store_zero(target);
  rtx label = new_code_label();
  // A false condition jumps past the store of 1 and leaves the 0 in place.
  jump_if_false(c->exp, label);
  if (target)
    emit_store_one(target);
  emit_label_at_end(label);
  return c->ignore ? const0_rtx() : target;
}

/* p != 0 into a register of p's mode: p itself, made 1 when non-zero. */
static rtx expand_ne_zero(expr_case *c)
{
  // expand_comparison comes here only with a register target whose mode is that of operand 0, so
  // the value can be built there directly.
  rtx target = c->original_target;
  rtx temp = expand_normal(op(c, 0), target);
  // A constant decides the result now, without a jump.
  if (temp->code == CONST_INT) {
    emit_move_insn(target, const_int_value(temp) ? const1_rtx() : const0_rtx());
    return target;
  }
  // The register is overwritten with 1 below. If the operand came back somewhere else, that may be
  // a variable's own register, so a copy is changed instead.
  if (temp != target) {
    machine_mode m = rtx_mode_of(temp);
    if (m == VOIDmode)
      m = c->tmode != VOIDmode ? c->tmode : c->mode;
    temp = copy_to_mode_reg(m, temp);
  }
  rtx label = new_code_label();
  // Zero is already the right answer and skips the move; any other value, say 6, becomes 1.
  emit_cmp_and_jump_insns(temp, const0_rtx(), EQ, nullptr, rtx_mode_of(temp), c->unsignedp,
                          label);
  emit_move_insn(temp, const1_rtx());
  emit_label_at_end(label);
  return temp;
}

static rtx expand_comparison(expr_case *c)
{
  machine_mode mode = c->tmode != VOIDmode ? c->tmode : c->mode;
  // A flag computed without jumps is preferred; the cases below are for comparisons where
  // do_store_flag returns null.
  if (rtx temp = do_store_flag(c->exp, c->target, mode, 0))
    return temp;
  rtx target = c->original_target;
  if (c->exp->code == NE_EXPR && int_cst_zero_p(op(c, 1)) && target && target->code == REG
      && rtx_mode_of(target) == type_mode(op(c, 0)->type))
    return expand_ne_zero(c);
  return expand_truth_by_jumps(c);
}

static rtx expand_truth_not(expr_case *c)
{
  rtx x = expand_normal(op(c, 0), c->target);
  // Flips the low bit, which negates a truth value only because the operand is 0 or 1; 6 would
  // become 7.
  rtx temp = expand_binop(c->mode, table(optab_xor), x, const1_rtx(), c->target, 1,
                          method_library_widen);
  if (!temp)
    expr_abort(__LINE__);
  return temp;
}

/* A conversion to a union type: the operand stored at the union's start. */
static rtx expand_union_conversion(expr_case *c)
{
  tree operand = op(c, 0);
  machine_mode inner_mode = type_mode(operand->type);
  if (c->mode == BLKmode && inner_mode == BLKmode) {
    // The rtx is copied before its memory attributes change, because the operand's own reference
    // may be the same object.
    rtx x = copy_rtx(expand_expr(operand, c->target, c->tmode, c->modifier));
    if (x->code == MEM)
      set_mem_attributes_minus_bitpos(x, c->exp, 0, 0);
    return x;
  }
  rtx target = c->target ? c->target : allocate_temp_for_type(c->type, 0, 1, 1);
  if (target->code == MEM) {
    store_expr(operand, mem_at_offset(target, inner_mode, 0, 1, 1), 0);
  } else if (target->code == REG) {
    int64_t bits = type_size_bytes_int(operand->type) * 8;
    // A register holds no more than its mode's width, so the number of bits stored is capped
    // there.
    if (bits > (int64_t) mode_bits(c->mode))
      bits = mode_bits(c->mode);
    store_field(target, bits, 0, inner_mode, operand, VOIDmode, 0, c->type, 0);
  } else {
    expr_abort(__LINE__);
  }
  return target;
}

static rtx expand_conversion(expr_case *c)
{
  tree operand = op(c, 0);
  // An operand already diagnosed as an error yields zero, so expansion can continue.
  if (operand->code == ERROR_MARK)
    return const0_rtx();
  if (c->type->code == UNION_TYPE)
    return expand_union_conversion(c);
  machine_mode inner_mode = type_mode(operand->type);
  int inner_unsigned = operand->type->f.unsigned_flag;
  // Without a change of mode the bits stay as they are and no conversion is emitted.
  if (c->mode == inner_mode) {
    rtx x = expand_expr(operand, c->target, VOIDmode, c->modifier);
    // A SUBREG loses its in_struct flag when the conversion changes the signedness.
    if (c->unsignedp != inner_unsigned && x->code == SUBREG)
      x->in_struct = 0;
    return x;
  }
  // The wanted mode is passed as a suggestion; the result may come back in it, in the operand's
  // mode, or as a constant without a mode, and the three are told apart below.
  rtx x = expand_expr(operand, nullptr, c->mode, c->modifier);
  if (rtx_mode_of(x) == c->mode)
    return x;
  if (rtx_mode_of(x) == VOIDmode) {
    if (c->modifier == MODIFIER_INITIALIZER)
      return simplify_gen_subreg(c->mode, x, inner_mode,
                                 lowpart_byte_offset(c->mode, inner_mode));
    // The extension follows the operand's signedness, not the result's: a signed char of -1
    // converted to unsigned int must become 0xffffffff, not 255. The inner mode is named because
    // the constant itself has none.
    return convert_rtx_between_modes(c->mode, inner_mode, x, inner_unsigned);
  }
  // In an initializer the extension is returned as an expression instead of being emitted as an
  // insn.
  if (c->modifier == MODIFIER_INITIALIZER)
    return make_rtx_e(c->unsignedp ? ZERO_EXTEND : SIGN_EXTEND, c->mode, x);
  if (!c->target)
    return convert_rtx_to_mode(c->mode, x, inner_unsigned);
  convert_move(c->target, x, inner_unsigned);
  return c->target;
}

static rtx expand_view_conversion(expr_case *c)
{
  tree operand = op(c, 0);
  machine_mode inner_mode = type_mode(operand->type);
  rtx x = expand_expr(operand, nullptr, c->mode, c->modifier);
  machine_mode xmode = rtx_mode_of(x);
  // The same bits are read under another type, so equal modes need no work. Values of up to 8
  // bytes on both sides are reread as a low part. Larger or block values outside memory are stored
  // and read back in the new mode.
  if (xmode == c->mode) {
  } else if (c->mode != BLKmode && xmode != BLKmode && mode_bytes(c->mode) <= 8
             && mode_bytes(xmode) <= 8) {
    x = gen_lowpart(c->mode, x);
  } else if (x->code != MEM) {
    // An addressable view must name the object itself, and a stack copy would have a different
    // address.
    if (c->exp->f.addressable_flag)
      expr_abort(__LINE__);
    rtx target = c->target;
    // The temporary has the operand's mode, because the store below writes the old view of the
    // value.
    if (!target || rtx_mode_of(target) != inner_mode)
      target = assign_stack_temp_for_type(inner_mode, type_size_bytes_int(operand->type), 0,
                                          operand->type);
    emit_move_insn(target, x);
    x = target;
  }
  if (x->code == MEM) {
    // Copied because the alignment and the mode are changed next, and the operand's own reference
    // must keep its own.
    x = copy_rtx(x);
    if (c->type->typ.user_align_flag && mem_align(x) < c->type->typ.align)
      assign_mem_align(x, c->type->typ.align);
    x = mem_at_offset(x, c->mode, 0, 1, 1);
  }
  return x;
}

/* The moves into a complex value's parts, one sequence. */
static rtx expand_complex_parts(expr_case *c, rtx real, rtx imag, rtx op0, rtx op1)
{
  machine_mode part_mode = type_mode(c->type->type);
  rtx target = c->target ? c->target : gen_reg_rtx(c->mode);
  // The moves are collected first so that they can be emitted together as one block.
  begin_sequence();
  emit_move_insn(real_part_rtx(part_mode, target), real);
  // If the imaginary part was already computed in its place, no move is needed.
  rtx imag_place = imag_part_rtx(part_mode, target);
  if (imag != imag_place)
    emit_move_insn(imag_place, imag);
  rtx insns = current_first_insn();
  finish_sequence();
  // A CONCAT holds its two parts as separate rtxes, so plain moves suffice. Otherwise the moves
  // set one target piece by piece and are emitted as a block that names the operands.
  if (target->code != CONCAT)
    emit_no_conflict_block(insns, target, op0, op1, nullptr);
  else
    emit_insn_chain_at_end(insns);
  return target;
}

static rtx expand_complex_case(expr_case *c)
{
  int code = c->exp->code;
  if (code == COMPLEX_EXPR) {
    // Both parts are evaluated before the target is touched, so an operand that reads the target
    // still sees its old value.
    rtx op0 = expand_normal(op(c, 0), nullptr);
    rtx op1 = expand_normal(op(c, 1), nullptr);
    return expand_complex_parts(c, op0, op1, op0, op1);
  }
  rtx x = expand_normal(op(c, 0), nullptr);
  /* The part of a complex value has the part's own type, which has no
     element type. */
  if (code == REALPART_EXPR)
    return real_part_rtx(c->mode, x);
  if (code == IMAGPART_EXPR)
    return imag_part_rtx(c->mode, x);
  machine_mode part_mode = type_mode(c->type->type);
  /* CONJ_EXPR: the imaginary part negated into the target's. */
  if (!c->target)
    c->target = gen_reg_rtx(c->mode);
  // Negating the most negative integer part overflows, so under -ftrapv a signed part uses the
  // trapping table.
  optab_record *neg = flag_trapv && !c->unsignedp && mode_class(part_mode) == MODE_CLASS_INT
                          ? table(optab_negv) : table(optab_neg);
  rtx imag_place = imag_part_rtx(part_mode, c->target);
  // The negation is built in a sequence of its own, so that it can be placed after the move of the
  // real part.
  begin_sequence();
  rtx negated = expand_unop(part_mode, neg, imag_part_rtx(part_mode, x), imag_place, 0);
  // The first insn has to be fetched before finish_sequence, which ends access to this sequence.
  rtx negation = current_first_insn();
  finish_sequence();
  // The second sequence puts the conjugate together: for 3 + 4i the 3 is moved, then the negation
  // supplies -4.
  begin_sequence();
  emit_move_insn(real_part_rtx(part_mode, c->target), real_part_rtx(part_mode, x));
  emit_insn_chain_at_end(negation);
  // The negation may have left its result elsewhere, in which case it is moved into the target
  // now.
  if (negated != imag_place)
    emit_move_insn(imag_place, negated);
  rtx insns = current_first_insn();
  finish_sequence();
  if (c->target->code != CONCAT)
    emit_no_conflict_block(insns, c->target, x, nullptr, nullptr);
  else
    emit_insn_chain_at_end(insns);
  return c->target;
}

// The entry point for value-computing codes. The caller must have filled in the expr_case; a code
// without a case here aborts.
rtx expand_arith_case(expr_case *c)
{
  switch ((int) c->exp->code) {
  case PLUS_EXPR: return expand_plus(c);
  case MINUS_EXPR: return expand_minus(c);
  case MULT_EXPR: return expand_multiply(c);
  case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR:
  case EXACT_DIV_EXPR:
    return expand_division(c, 0);
  case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR: case ROUND_MOD_EXPR:
    return expand_division(c, 1);
  case RDIV_EXPR: return expand_real_division(c);
  case FIX_TRUNC_EXPR: case FLOAT_EXPR: return expand_int_float_conversion(c);
  case NEGATE_EXPR:
    return expand_unary(c, trapping_p(c) ? table(optab_negv) : table(optab_neg), 0);
  case ABS_EXPR: return expand_abs(c);
  case BIT_NOT_EXPR: return expand_unary(c, table(optab_one_cmpl), 1);
  case FFS_EXPR: return expand_unary(c, table(optab_ffs), 1);
  case MIN_EXPR: case MAX_EXPR: return expand_min_max(c);
  case LSHIFT_EXPR: case RSHIFT_EXPR: case LROTATE_EXPR: case RROTATE_EXPR:
    return expand_shift_case(c);
  // The TRUTH forms share the bitwise tables because their operands are 0 or 1. They evaluate both
  // operands, unlike the ANDIF and ORIF forms below.
  case BIT_AND_EXPR: case TRUTH_AND_EXPR: return binary_tail(c, table(optab_and));
  case BIT_IOR_EXPR: case TRUTH_OR_EXPR: return binary_tail(c, table(optab_ior));
  case BIT_XOR_EXPR: case TRUTH_XOR_EXPR: return binary_tail(c, table(optab_xor));
  case TRUTH_NOT_EXPR: return expand_truth_not(c);
  // The second operand may be evaluated only if the first does not settle the result, hence the
  // jumps.
  case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: return expand_truth_by_jumps(c);
  case LT_EXPR: case LE_EXPR: case GT_EXPR: case GE_EXPR: case EQ_EXPR: case NE_EXPR:
  case UNORDERED_EXPR: case ORDERED_EXPR: case UNLT_EXPR: case UNLE_EXPR: case UNGT_EXPR:
  case UNGE_EXPR: case UNEQ_EXPR:
    return expand_comparison(c);
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: case REFERENCE_EXPR:
    return expand_conversion(c);
  case VIEW_CONVERT_EXPR: return expand_view_conversion(c);
  case COMPLEX_EXPR: case CONJ_EXPR: case REALPART_EXPR: case IMAGPART_EXPR:
    return expand_complex_case(c);
  case IN_EXPR:
    /* Set types do not occur in C. */
    report_not_implemented("set membership");
    return const0_rtx();
  default:
    expr_abort(__LINE__);
  }
}
