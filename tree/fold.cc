/* tree/fold.cc: the entry of fold: the steps common to every code, the
   distribution of an operation over a conditional operand, the dispatch
   to the per-code rules and the codes no other file handles. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

bool constant_operand_wins_p(tree op)
{
  // A complex constant is judged by its real part alone; the imaginary part is not looked at.
  if (op->code == COMPLEX_CST)
    op = op->complex.real_part;
  return op->code == INTEGER_CST || op->code == REAL_CST;
}

static bool typed_operand_p(tree op)
{
  // A null operand passes, so that unary codes, which leave op1 null, are not turned away.
  return !op || (op->type && op != error_mark_node() && op->type != error_mark_node());
}

bool fold_operands_typed_p(const fold_state *s)
{
  return s->type && s->type != error_mark_node() && typed_operand_p(s->op0)
         && typed_operand_p(s->op1);
}

/* Strips the operands and note whether all are constants. */
static void collect_operands(fold_state *s)
{
  tree t = s->t;
  // Conversions look at operand 0 only, and op1 stays null.
  if (s->code == NOP_EXPR || s->code == FLOAT_EXPR || s->code == CONVERT_EXPR) {
    if (tree_operand(t, 0)) {
      s->op0 = strip_sign_nops(tree_operand(t, 0));
      if (!constant_operand_wins_p(s->op0))
        s->wins = false;
    }
    return;
  }
  // For the remaining classes op0 and op1 stay null and wins stays true, so a rule reached that
  // way must read its operands from s->t.
  if (!(s->cls == '<' || s->cls == '1' || s->cls == '2' || s->cls == 'e'
        || s->cls == 'r'))
    return;
  // The result of a comparison or a right shift depends on the signedness of its operands, so
  // these use strip_sign_nops instead of the mode-preserving variant.
  bool sign = s->cls == '<' || s->code == RSHIFT_EXPR;
  int n = non_rtl_operand_count(s->code);
  for (int i = 0; i < n; i++) {
    tree op = tree_operand(t, i);
    if (!op)
      continue;
    op = sign ? strip_sign_nops(op) : strip_mode_preserving_nops(op);
    // Every operand that is present must be constant for wins to survive, including a third one,
    // which is checked here but not stored in the state.
    if (!constant_operand_wins_p(op))
      s->wins = false;
    if (i == 0)
      s->op0 = op;
    else if (i == 1)
      s->op1 = op;
  }
}

static bool commutative_fold_code_p(int code)
{
  return code == PLUS_EXPR || code == MULT_EXPR || code == MIN_EXPR
         || code == MAX_EXPR || code == BIT_IOR_EXPR || code == BIT_XOR_EXPR
         || code == BIT_AND_EXPR;
}

// X & 1 can only be 0 or 1, so it may stand beside a truth value. The 1 is sought only as operand
// 1, where the swap in fold puts constants.
static bool truth_or_bit_one_p(tree x)
{
  return truth_valued_code_p(x->code)
         || (x->code == BIT_AND_EXPR && int_cst_one_p(tree_operand(x, 1)));
}

/* & | == != of truth values become truth operations. */
static tree truth_operation_of_truth_values(fold_state *s)
{
  tree_code code = s->code;
  if (code != BIT_AND_EXPR && code != BIT_IOR_EXPR && code != EQ_EXPR
      && code != NE_EXPR)
    return nullptr;
  tree a = s->op0, b = s->op1;
  if (!a || !b)
    return nullptr;
  // At least one side must have a truth-valued code itself; two operands of the form x & 1 do not
  // qualify.
  if (!((truth_valued_code_p(a->code) && truth_or_bit_one_p(b))
        || (truth_valued_code_p(b->code) && truth_or_bit_one_p(a))))
    return nullptr;
  // Equality is built as an inverted exclusive or: for 1 == 1 the xor gives 0 and the inversion
  // below gives 1. NE_EXPR uses the xor as it is.
  tree_code tc = code == BIT_AND_EXPR   ? TRUTH_AND_EXPR
                 : code == BIT_IOR_EXPR ? TRUTH_OR_EXPR
                                        : TRUTH_XOR_EXPR;
  tree r = fold2(tc, s->type, a, b);
  return code == EQ_EXPR ? invert_truthvalue(r) : r;
}

/* A unary operation moves into a compound, a conditional or a
   comparison operand. */
static tree move_unary_inside(fold_state *s)
{
  tree op0 = s->op0, type = s->type;
  tree_code code = s->code;
  if (!op0)
    return nullptr;
  // -(a, b) becomes (a, -b): the left operand is still evaluated first and only the value is
  // operated on.
  if (op0->code == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, tree_operand(op0, 0),
                 fold1(code, type, tree_operand(op0, 1)));
  if (op0->code == COND_EXPR) {
    tree t = fold(build(COND_EXPR, type, tree_operand(op0, 0),
                        fold1(code, type, tree_operand(op0, 1)),
                        fold1(code, type, tree_operand(op0, 2))));
    // If both arms merely gained the same conversion from one common type, it is pulled out again:
    // c ? (T) a : (T) b becomes (T) (c ? a : b). Integral conversions to at most 64 bits of
    // precision stay in the arms. The code of t is tested first because fold may have returned
    // something other than a conditional.
    if ((code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR)
        && t->code == COND_EXPR && tree_operand(t, 1)->code == code
        && tree_operand(t, 2)->code == code) {
      tree a = tree_operand(tree_operand(t, 1), 0);
      tree b = tree_operand(tree_operand(t, 2), 0);
      if (a->type == b->type
          && !(integral_type_p(t->type) && integral_type_p(a->type)
               && type_precision(t->type) <= 64))
        t = build1(code, type, build(COND_EXPR, a->type, tree_operand(t, 0), a, b));
    }
    return t;
  }
  // A comparison yields 1 or 0, so -(a < b) becomes a < b ? -1 : 0, with both arms folded at once.
  if (comparison_code_p(op0->code))
    return fold(build(COND_EXPR, type, op0, fold1(code, type, integer_one()),
                      fold1(code, type, integer_zero())));
  return nullptr;
}

/* The guards of moving an operation into a conditional: COND may be multiplied out over OTHER. */
static bool may_distribute(tree cond, tree other)
{
  if (!(cond->code == COND_EXPR || comparison_code_p(cond->code)))
    return false;
  // Multiplying two nests of conditionals multiplies their arms, so together they may hold at most
  // 25: 10 and 15 pass, 10 and 16 do not.
  if (other->code == COND_EXPR
      && count_nested_conditionals(other, 25) + count_nested_conditionals(cond, 25)
             > 25)
    return false;
  // Distribution puts OTHER into both arms. With side effects it must be wrapped in a SAVE_EXPR,
  // which distribute_over_conditional does not create at file scope.
  return !other->f.side_effects_flag
         || (!language_hooks->at_file_scope_p() && !mentions_placeholder_p(other));
}

/* A binary operation or comparison moves into a compound or a
   conditional operand. */
static tree move_binary_inside(fold_state *s)
{
  tree op0 = s->op0, op1 = s->op1, type = s->type;
  tree_code code = s->code;
  if (!op0 || !op1)
    return nullptr;
  bool is_cmp = comparison_code_p(code);
  if (op1->code == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, tree_operand(op1, 0),
                 fold2(code, type, op0, tree_operand(op1, 1)));
  // A comparison is distributed only over a real COND_EXPR; other operations also treat a
  // comparison operand as 1 or 0, so x + (a < b) becomes a < b ? x + 1 : x + 0. The last argument
  // tells on which side the conditional stood, which keeps the operand order of codes such as
  // MINUS_EXPR.
  if ((op1->code == COND_EXPR || !is_cmp) && may_distribute(op1, op0))
    return distribute_over_conditional(code, type, op1, op0, 0);
  if (op0->code == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, tree_operand(op0, 0),
                 fold2(code, type, tree_operand(op0, 1), op1));
  if ((op0->code == COND_EXPR || !is_cmp) && may_distribute(op0, op1))
    return distribute_over_conditional(code, type, op0, op1, 1);
  return nullptr;
}

// Counts the conditionals nested in the arms of EXPR, not those in its test. The limit bounds the
// walk as well as the result: with limit 25 and 10 found in the first arm, the second is searched
// with a limit of 14.
int count_nested_conditionals(tree expr, int limit)
{
  if (!expr || expr->code != COND_EXPR || limit <= 0)
    return 0;
  int c1 = count_nested_conditionals(tree_operand(expr, 1), limit - 1);
  int c2 = count_nested_conditionals(tree_operand(expr, 2), limit - 1 - c1);
  int n = 1 + c1 + c2;
  return n < limit ? n : limit;
}

// Removes inner (convert S, value) compounds from T, which nested distributions of the same
// operand leave behind and which are redundant once the outermost compound evaluates S. S is
// matched by node identity, and operands are replaced in place, so T itself is changed.
tree drop_saved_conversion_compounds(tree t, tree s)
{
  if (t->code == COMPOUND_EXPR && tree_operand(t, 0)->code == CONVERT_EXPR
      && tree_operand(tree_operand(t, 0), 0) == s)
    return tree_operand(t, 1);
  int n = 0;
  if (t->code == COND_EXPR)
    n = 3;
  else if (node_class_table[t->code] == '1')
    n = 1;
  else if (node_class_table[t->code] == '2' || node_class_table[t->code] == '<')
    n = 2;
  for (int i = 0; i < n; i++)
    if (tree_operand(t, i))
      tree_operand(t, i) = drop_saved_conversion_compounds(tree_operand(t, i), s);
  return t;
}

/* One arm of a distributed operation: the operation on VALUE and ARG. */
static tree build_arm(tree_code code, tree type, tree value, tree arg,
                      int cond_first)
{
  // A void arm has no value to operate on, so the arm becomes a compound that just evaluates both
  // parts in order. When VALUE comes last the compound has no value either, hence the void type.
  if (value->type && value->type->code == VOID_TYPE) {
    code = COMPOUND_EXPR;
    if (!cond_first)
      type = void_type();
  }
  return cond_first ? build(code, type, value, arg) : build(code, type, arg, value);
}

tree distribute_over_conditional(tree_code code, tree type, tree cond,
                                 tree arg, int cond_first)
{
  tree test, tv, fv;
  if (cond->code == COND_EXPR) {
    test = tree_operand(cond, 0);
    tv = tree_operand(cond, 1);
    fv = tree_operand(cond, 2);
  } else {
    // A bare comparison acts as its own test, with arms 1 and 0 in its type.
    test = cond;
    tv = conv(cond->type, integer_one());
    fv = conv(cond->type, integer_zero());
  }
  tree ta = nullptr, fa = nullptr;
  bool saved = arg->code == SAVE_EXPR;
  // Constants and plain variables or parameters without side effects are cheap to repeat. For
  // anything else the arms are folded on trial, to see whether ARG needs saving at all.
  if (!saved && !arg->f.constant_flag && !language_hooks->at_file_scope_p()
      && ((arg->code != VAR_DECL && arg->code != PARM_DECL)
          || arg->f.side_effects_flag)) {
    // An arm that is itself a conditional is skipped in the trial, since folding it would
    // distribute ARG again for a result that may be thrown away.
    if (tv->code != COND_EXPR)
      ta = fold(build_arm(code, type, tv, arg, cond_first));
    if (fv->code != COND_EXPR)
      fa = fold(build_arm(code, type, fv, arg, cond_first));
    // One constant arm is enough to go without a SAVE_EXPR. Otherwise the trial arms are dropped,
    // because they refer to the unsaved ARG, and both are rebuilt below.
    if (!(ta && ta->f.constant_flag) && !(fa && fa->f.constant_flag)) {
      arg = wrap_save_expr(arg);
      ta = fa = nullptr;
      saved = true;
    }
  }
  if (!ta)
    ta = fold(build_arm(code, type, tv, arg, cond_first));
  if (!fa)
    fa = fold(build_arm(code, type, fv, arg, cond_first));
  tree r = fold(build(COND_EXPR, type, test, ta, fa));
  // The saved operand is evaluated ahead of the test, so its value is computed on every path and
  // not just inside one arm.
  if (saved)
    return build(COMPOUND_EXPR, type, conv(void_type(), arg),
                 drop_saved_conversion_compounds(r, arg));
  return conv(type, r);
}

static tree fold_component_ref(fold_state *s)
{
  // The field is matched by node identity; a field the constructor does not list leaves the
  // reference unfolded.
  if (code_is(s->op0, CONSTRUCTOR))
    for (tree e = tree_operand(s->op0, 1); e; e = e->chain)
      if (e->list.purpose == s->op1)
        return e->list.value;
  return s->t;
}

static tree fold_compound(fold_state *s)
{
  if (s->op0->f.side_effects_flag || pedantic_flag)
    return s->t;
  // The NOP_EXPR keeps (a, 0) from turning into a bare zero constant, which C would accept as a
  // null pointer constant.
  if (int_cst_zero_p(s->op1))
    return build1(NOP_EXPR, s->type, s->op1);
  return conv(s->type, s->op1);
}

static bool truth_binary_code_p(int code)
{
  // Relies on the enumeration order: a code inserted between these two would count as a binary
  // truth operation.
  return code >= TRUTH_ANDIF_EXPR && code <= TRUTH_XOR_EXPR;
}

static tree cleanup_point_of(tree x) { return fold1(CLEANUP_POINT_EXPR, x->type, x); }

static tree fold_cleanup_point(fold_state *s)
{
  tree op0 = s->op0;
  // Without cleanups the point is pointless, and the operand is returned as it stands in the tree,
  // not in its stripped form.
  if (!contains_cleanups_p(op0))
    return tree_operand(s->t, 0);
  char cls = node_class_table[op0->code];
  if (cls == '1' || op0->code == TRUTH_NOT_EXPR)
    return fold1(op0->code, s->type, cleanup_point_of(tree_operand(op0, 0)));
  if (cls == '<' || cls == '2' || truth_binary_code_p(op0->code)) {
    tree a = tree_operand(op0, 0), b = tree_operand(op0, 1);
    bool andor = op0->code == TRUTH_ANDIF_EXPR || op0->code == TRUTH_ORIF_EXPR;
    // The point may sink into one operand only if the other needs none: a constant or, for a
    // short-circuit operation, a first operand without cleanups. If both may need one, the point
    // stays outside.
    if (a->f.constant_flag || (andor && !contains_cleanups_p(a)))
      return fold2(op0->code, s->type, a, cleanup_point_of(b));
    if (b->f.constant_flag)
      return fold2(op0->code, s->type, cleanup_point_of(a), b);
  }
  return s->t;
}

/* conj_expr, realpart_expr and imagpart_expr. */
static tree fold_complex_part(fold_state *s)
{
  tree op0 = s->op0, type = s->type;
  tree_code code = s->code;
  // A value that is not complex is its own conjugate and has an imaginary part of zero.
  if (!op0->type || op0->type->code != COMPLEX_TYPE) {
    if (code == CONJ_EXPR)
      return conv(type, op0);
    return code == REALPART_EXPR ? s->t : conv(type, integer_zero());
  }
  switch (op0->code) {
  case COMPLEX_EXPR: {
    tree r = tree_operand(op0, 0), i = tree_operand(op0, 1);
    if (code == CONJ_EXPR)
      return build(COMPLEX_EXPR, type, r, negate_expression(i));
    // The half that is not asked for is passed along too, so that its side effects are not lost.
    return code == REALPART_EXPR ? result_keeping_side_effects(type, r, i)
                                 : result_keeping_side_effects(type, i, r);
  }
  case COMPLEX_CST: {
    tree r = op0->complex.real_part, i = op0->complex.imag_part;
    if (code == CONJ_EXPR)
      return make_complex_constant(type, r, negate_expression(i));
    return code == REALPART_EXPR ? r : i;
  }
  // Conjugation and both part selections distribute over addition and subtraction, so the
  // imaginary part of a + b is the sum of the two imaginary parts.
  case PLUS_EXPR: case MINUS_EXPR:
    return fold2(op0->code, type, fold1(code, type, tree_operand(op0, 0)),
                 fold1(code, type, tree_operand(op0, 1)));
  case CONJ_EXPR:
    return code == CONJ_EXPR ? tree_operand(op0, 0) : s->t;
  default:
    return s->t;
  }
}

static tree fold_call(fold_state *s)
{
  tree fn = s->op0;
  // Only a direct call of a built-in is tried; a call through a pointer variable does not match. A
  // null answer means no simplification, and the call is kept.
  if (code_is(fn, ADDR_EXPR) && code_is(tree_operand(fn, 0), FUNCTION_DECL)
      && tree_operand(fn, 0)->decl.built_in_class != NOT_BUILT_IN) {
    tree r = tree_upper_services->fold_builtin_call(s->expr);
    if (r)
      return r;
  }
  return s->t;
}

/* The rules of each tree code, after the common steps. */
static tree dispatch(fold_state *s)
{
  tree t = s->t;
  switch (s->code) {
  case CONST_DECL:
    return fold(t->decl.initial);
  case COMPONENT_REF:
    return fold_component_ref(s);
  case COMPOUND_EXPR:
    return fold_compound(s);
  case RANGE_EXPR:
    t->f.constant_flag = s->wins;
    return t;
  case VIEW_CONVERT_EXPR:
    // Only the outermost type of nested view conversions matters, so the inner one is skipped.
    if (tree_operand(t, 0)->code == VIEW_CONVERT_EXPR)
      return build1(VIEW_CONVERT_EXPR, s->type, tree_operand(tree_operand(t, 0), 0));
    return t;
  case CALL_EXPR:
    return fold_call(s);
  case CLEANUP_POINT_EXPR:
    return fold_cleanup_point(s);
  case COMPLEX_EXPR:
    return s->wins ? make_complex_constant(s->type, s->op0, s->op1) : t;
  case CONJ_EXPR: case REALPART_EXPR: case IMAGPART_EXPR:
    return fold_complex_part(s);
  case NOP_EXPR: case CONVERT_EXPR: case FLOAT_EXPR: case FIX_TRUNC_EXPR:
    return fold_conversion(s);
  case NEGATE_EXPR: case ABS_EXPR: case PLUS_EXPR: case MINUS_EXPR:
  case MULT_EXPR: case RDIV_EXPR: case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR:
  case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR: case EXACT_DIV_EXPR:
  case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR:
  case ROUND_MOD_EXPR: case MIN_EXPR: case MAX_EXPR:
    return fold_arithmetic(s);
  case BIT_NOT_EXPR: case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_AND_EXPR:
  case BIT_ANDTC_EXPR: case LSHIFT_EXPR: case RSHIFT_EXPR: case LROTATE_EXPR:
  case RROTATE_EXPR:
    return fold_bitwise(s);
  case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR:
  case TRUTH_OR_EXPR: case TRUTH_XOR_EXPR: case TRUTH_NOT_EXPR:
    return fold_truth(s);
  case LT_EXPR: case LE_EXPR: case GT_EXPR: case GE_EXPR: case EQ_EXPR:
  case NE_EXPR:
    return fold_comparison(s);
  case COND_EXPR:
    return fold_conditional(s);
  default:
    return t;
  }
}

// Returns a simpler tree or EXPR itself, whose operands may have been swapped in place. Callers
// must therefore use the result and not count on EXPR being unchanged.
tree fold(tree expr)
{
  if (!expr || expr->code == RTL_EXPR
      || (expr->code == SAVE_EXPR && tree_operand(expr, 2))
      || node_class_table[expr->code] == 'c')
    return expr;
  fold_state st = {expr, expr, expr->type, expr->code,
                   node_class_table[expr->code], nullptr, nullptr, true};
  fold_state *s = &st;
  collect_operands(s);
  // A constant first operand moves to second place, so 3 + x becomes x + 3 and later rules need to
  // look for it on one side only. The state and the tree are swapped together to keep them in
  // agreement.
  if (commutative_fold_code_p(s->code) && s->op0
      && (s->op0->code == INTEGER_CST || s->op0->code == REAL_CST)) {
    tree x = s->op0;
    s->op0 = s->op1;
    s->op1 = x;
    x = tree_operand(expr, 0);
    tree_operand(expr, 0) = tree_operand(expr, 1);
    tree_operand(expr, 1) = x;
  }
  // This has to precede the distribution below, which would otherwise turn (a < b) & (c < d) into
  // a conditional.
  if (tree r = truth_operation_of_truth_values(s))
    return r;
  if (s->cls == '1') {
    if (tree r = move_unary_inside(s))
      return r;
  } else if (s->cls == '2' || s->cls == '<') {
    if (tree r = move_binary_inside(s))
      return r;
  }
  return dispatch(s);
}
