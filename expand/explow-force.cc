/* expand/explow-force.cc: sums and other rtx expressions computed into
   operands, and the test whether a tree can be evaluated without
   disturbing an rtx that is to receive a value. */
#include "expand/expand-internal.h"
#include "base/base.h"

// Turns nested rtx expressions into operands by emitting instructions, and tests whether
// evaluating a tree could conflict with an rtx. force_rtx_to_operand recurses through sums,
// extensions and unary codes, passing two-operand codes to force_binary_value. Its target is a
// suggestion, so callers must use the returned rtx, which may be another register or the value
// itself. safe_from_p walks a tree through safe_from_tree and the helpers per code, answering 0 as
// soon as a conflict cannot be ruled out. The walk shares visited_save_exprs and the private_flag
// of save_exprs, which a top-level call resets at its end.
rtx subtarget_or_null(rtx x)
{
  // A subtarget is overwritten with intermediate values before the final result exists, so hard
  // registers and unchanging ones are refused.
  if (!x || x->code != REG || x->unchanging || reg_number(x) < FIRST_VIRTUAL_REGNO
      || keep_subexpressions_p())
    return nullptr;
  return x;
}

static bool virtual_reg_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_VIRTUAL_REGNO
         && reg_number(x) <= LAST_VIRTUAL_REGNO;
}

static bool integer_class_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT || c == MODE_CLASS_COMPLEX_INT
         || c == MODE_CLASS_VECTOR_INT;
}

/* OP1 CODE OP2 in MODE into TARGET (a suggestion), by the expander of CODE. */
static rtx force_binary(rtx_code code, machine_mode mode, rtx op1, rtx op2, rtx target)
{
  switch (code) {
  case MULT:
    return expand_mult(mode, op1, op2, target, 1);
  case DIV:
    // Truncating division applies to integer classes alone; other modes, such as floating point,
    // take the plain binary expander.
    if (integer_class_mode_p(mode))
      return expand_divmod(0, TRUNC_DIV_EXPR, mode, op1, op2, target, 0);
    return expand_simple_binop(mode, code, op1, op2, target, 1, method_library_widen);
  case MOD:
    return expand_divmod(1, TRUNC_MOD_EXPR, mode, op1, op2, target, 0);
  case UDIV:
    return expand_divmod(0, TRUNC_DIV_EXPR, mode, op1, op2, target, 1);
  case UMOD:
    return expand_divmod(1, TRUNC_MOD_EXPR, mode, op1, op2, target, 1);
  case ASHIFTRT:
    return expand_simple_binop(mode, code, op1, op2, target, 0, method_library_widen);
  default:
    return expand_simple_binop(mode, code, op1, op2, target, 1, method_library_widen);
  }
}

/* VALUE, a two-operand rtx, computed; S the usable subtarget. */
static rtx force_binary_value(rtx value, rtx target, rtx s)
{
  machine_mode mode = rtx_mode_of(value);
  rtx_code code = rtx_code_of(value);
  rtx op2 = rtx_op(value, 1);
  // The first operand is computed into S before the second is evaluated. With S = (reg 100) and
  // OP2 = (reg 100) or (mem (reg 100)), that would destroy OP2, so S is kept just for a constant
  // or a different register.
  if (!constant_rtx_p(op2) && !(op2->code == REG && op2 != s))
    s = nullptr;
  // Subtracting a constant becomes adding its negation, (minus X 4) giving (plus X -4), so the
  // virtual register case below catches it too.
  if (code == MINUS && op2->code == CONST_INT) {
    code = PLUS;
    op2 = negate_value(mode, op2);
  }
  rtx op0 = rtx_op(value, 0);
  // Regroups (V + X) + 4 as (V + 4) + X, keeping the constant next to the virtual register V,
  // where it can merge into the frame offset that later replaces V.
  if (code == PLUS && op2->code == CONST_INT && op0->code == PLUS
      && virtual_reg_p(rtx_op(op0, 0))) {
    rtx temp = expand_simple_binop(mode, PLUS, rtx_op(op0, 0), op2, s, 0,
                                   method_library_widen);
    return expand_simple_binop(mode, PLUS, temp, force_rtx_to_operand(rtx_op(op0, 1), nullptr),
                               target, 0, method_library_widen);
  }
  rtx op1 = force_rtx_to_operand(op0, s);
  op2 = force_rtx_to_operand(op2, nullptr);
  return force_binary(code, mode, op1, op2, target);
}

rtx force_rtx_to_operand(rtx value, rtx target)
{
  machine_mode mode = rtx_mode_of(value);
  rtx s = subtarget_or_null(target);
  rtx_code code = rtx_code_of(value);
  // The PIC register plus or minus a symbolic operand is moved as a whole, since splitting it
  // would separate the symbol from its base.
  if ((code == PLUS || code == MINUS) && pic_register_rtx && rtx_op(value, 0) == pic_register_rtx
      && (rtx_op(value, 1)->code == SYMBOL_REF || rtx_op(value, 1)->code == LABEL_REF
          || rtx_op(value, 1)->code == CONST)) {
    if (!s)
      s = gen_reg_rtx(mode);
    emit_move_insn(s, value);
    return s;
  }
  if (code == ZERO_EXTEND || code == SIGN_EXTEND) {
    rtx to = target ? target : gen_reg_rtx(mode);
    convert_move(to, force_rtx_to_operand(rtx_op(value, 0), nullptr), code == ZERO_EXTEND);
    return to;
  }
  char cls = rtx_class(code);
  if (cls == '2' || cls == 'c')
    return force_binary_value(value, target, s);
  if (cls == '1') {
    rtx op = force_rtx_to_operand(rtx_op(value, 0), nullptr);
    return expand_simple_unop(mode, code, op, target, 0);
  }
  // A subreg wider than its memory, such as SImode of a QImode MEM, must not become a 4-byte load
  // of a 1-byte object. The byte is loaded in its own mode and the subreg is taken of that
  // register.
  if (code == SUBREG && subreg_inner(value)->code == MEM
      && mode_bytes(mode) > mode_bytes(rtx_mode_of(subreg_inner(value)))) {
    rtx mem = subreg_inner(value);
    machine_mode inner = rtx_mode_of(mem);
    rtx reg = force_into_reg(inner, force_rtx_to_operand(mem, nullptr));
    return simplify_gen_subreg(mode, reg, inner, subreg_byte(value));
  }
  return value;
}

/* The save_exprs one top-level safe_from_p walk has marked visited (a
   tree_list chain, newest first). */
static tree visited_save_exprs;

static int safe_from_tree(rtx x, tree exp);

/* X against the rtx R of EXP. */
static int safe_from_rtx(rtx x, rtx r)
{
  if (r->code == SUBREG) {
    r = subreg_inner(r);
    if (r->code == REG && reg_number(r) < FIRST_VIRTUAL_REGNO)
      return 0;
  }
  if (rtx_equal_p(x, r))
    return 0;
  if (x->code == MEM && r->code == MEM
      && expand_passes->read_after_write_conflict_p(r, VOIDmode, x, varying_mem_mentioned_p))
    return 0;
  return 1;
}

/* The operands of EXP before its rtx slots, and the language's test. */
static int safe_from_operands(rtx x, tree exp)
{
  // The count stops short of the rtx slots, which must not be read as trees.
  int n = non_rtl_operand_count(exp->code);
  for (int i = 0; i < n; i++) {
    tree op = tree_operand(exp, i);
    if (op && !safe_from_tree(x, op))
      return 0;
  }
  if (exp->code >= LAST_TREE_CODE && language_hooks->safe_from_test
      && !language_hooks->safe_from_test(x, exp))
    return 0;
  return 1;
}

/* A save_expr not yet expanded: its operand, once per walk. */
static int safe_from_save_expr(rtx x, tree exp)
{
  // A marked save_expr was already scanned or is being scanned, so shared subtrees are not walked
  // again.
  if (exp->f.private_flag)
    return 1;
  exp->f.private_flag = 1;
  if (!safe_from_tree(x, tree_operand(exp, 0))) {
    // This node is not on the list yet, so nothing else would clear its mark. safe_from_addr_expr
    // can go on after a 0 and scan again, and a stale mark would then answer 1.
    exp->f.private_flag = 0;
    return 0;
  }
  tree node = make_list_node(exp, nullptr);
  node->chain = visited_save_exprs;
  visited_save_exprs = node;
  return 1;
}

/* An address-of: *R set to the rtx to compare, or the answer. */
static int safe_from_addr_expr(rtx x, tree exp, rtx *r)
{
  tree op = tree_operand(exp, 0);
  if (address_is_static_p(op) || exp->f.static_flag || safe_from_tree(x, op))
    return 1;
  // Taking an address does not read the object. If X is the declaration's own MEM, the walk above
  // gave 0, yet X is compared here with the address alone.
  if (decl_p(op)) {
    rtx rtl = op->decl.rtl;
    if (!rtl || rtl->code != MEM)
      return 0;
    *r = mem_address(rtl);
    return -1;
  }
  return safe_from_operands(x, op) ? 1 : 0;
}

/* A reference or expression by its code: 0 or 1, or -1 with *R to compare,
   or -2 for the generic operand scan. */
static int safe_from_expression(rtx x, tree exp, rtx *r)
{
  switch (exp->code) {
  case ADDR_EXPR:
    return safe_from_addr_expr(x, exp, r);
  case INDIRECT_REF:
    if (x->code == MEM
        && alias_sets_may_conflict_p(mem_alias_set(x), alias_set_of_tree(exp)))
      return 0;
    return -2;
  case CALL_EXPR:
    // The callee may change call-clobbered hard registers and memory; a pseudo register depends
    // just on the call's operands.
    if ((x->code == REG && reg_number(x) < FIRST_VIRTUAL_REGNO) || x->code == MEM)
      return 0;
    return -2;
  case RTL_EXPR:
    // Operand 0 holds an instruction sequence that is not scanned, so its presence means a
    // conflict.
    if (tree_rtx_operand(exp, 0))
      return 0;
    *r = tree_rtx_operand(exp, 1);
    return *r ? -1 : -2;
  case WITH_CLEANUP_EXPR:
    *r = tree_rtx_operand(exp, 2);
    return *r ? -1 : -2;
  case CLEANUP_POINT_EXPR:
    return safe_from_tree(x, tree_operand(exp, 0));
  case SAVE_EXPR:
    *r = tree_rtx_operand(exp, 2);
    // An rtx here means the value was already computed, so later uses read that rtx and not the
    // operand.
    if (*r)
      return -1;
    return safe_from_save_expr(x, exp);
  case BIND_EXPR:
    return safe_from_tree(x, tree_operand(exp, 1));
  case METHOD_CALL_EXPR:
    abort_with_location("expr", __LINE__, "safe_from_p");
  default:
    return -2;
  }
}

static int safe_from_tree(rtx x, tree exp)
{
  check_stack_depth();
  rtx r = nullptr;
  switch (tree_code_class(exp->code)) {
  case 'd':
    r = exp->decl.rtl;
    if (!r)
      return 1;
    break;
  case 'c':
    return 1;
  case 'x':
    if (exp->code == TREE_LIST) {
      /* Along the chain by a loop: lists may be long. */
      for (; exp && exp->code == TREE_LIST; exp = exp->chain)
        if (exp->list.value && !safe_from_tree(x, exp->list.value))
          return 0;
      // A chain may end in a node that is not a TREE_LIST, which still has to be checked.
      return !exp || safe_from_tree(x, exp);
    }
    return exp->code == ERROR_MARK;
  case '1':
    return safe_from_tree(x, tree_operand(exp, 0));
  case '2': case '<':
    return safe_from_tree(x, tree_operand(exp, 0)) && safe_from_tree(x, tree_operand(exp, 1));
  case 'e': case 'r': {
    int answer = safe_from_expression(x, exp, &r);
    if (answer >= 0)
      return answer;
    if (answer == -2)
      return safe_from_operands(x, exp);
    break;
  }
  default:
    return 1;
  }
  return safe_from_rtx(x, r);
}

/* Sizes that are no constant: a BLK value of such a type cannot overlap. */
static bool variable_size_blk_p(rtx x, tree exp)
{
  tree type = exp->type;
  if (!type || rtx_mode_of(x) != BLKmode || !type->typ.size || type->typ.size->code == INTEGER_CST)
    return false;
  // An array qualifies when its bound is missing or not constant; one with a constant bound but
  // variable-sized elements does not.
  return type->code != ARRAY_TYPE || !type->typ.maxval || type->typ.maxval->code != INTEGER_CST;
}

int safe_from_p(rtx x, tree exp, int top_p)
{
  if (!x)
    return 1;
  if (top_p && variable_size_blk_p(x, exp))
    return 1;
  if (x->code == MEM) {
    // Compared by pointer, which works because the virtual register has one shared rtx.
    rtx a = mem_address(x), outgoing = shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS];
    if (a == outgoing || (a->code == PLUS && rtx_op(a, 0) == outgoing))
      return 1;
  }
  if (x->code == SUBREG) {
    x = subreg_inner(x);
    if (x->code == REG && reg_number(x) < FIRST_VIRTUAL_REGNO)
      return 0;
  }
  // A nested call, as from a language hook, must pass TOP_P as 0: it adds to the outer walk's
  // list, and the outer call clears the marks. A nonzero TOP_P would drop that list and leave
  // marks set.
  if (!top_p)
    return safe_from_tree(x, exp);
  visited_save_exprs = nullptr;
  int answer = safe_from_tree(x, exp);
  for (tree node = visited_save_exprs; node; node = node->chain)
    node->list.purpose->f.private_flag = 0;
  visited_save_exprs = nullptr;
  return answer;
}
