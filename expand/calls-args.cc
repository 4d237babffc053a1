/* expand/calls-args.cc: the arguments of a call: layout in registers and
   on the stack, the argument block, evaluation, stores and register loads,
   and emit_call_1, the call insn shared with library calls. */
#include "c/c.h"
#include "expand/expand-internal.h"
#include "output/output.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tree/tree.h"

uint8_t *stack_usage_map;
int64_t stack_usage_map_length;
int stack_arg_under_construction;

static bool accumulating(void)
{
  return (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) != 0;
}

/* Adds the size tree T to PAIR (constant part when a host constant). */
static void add_tree_to_pair(args_size_pair *pair, tree t)
{
  if (t->code == INTEGER_CST && int_cst_high(t) == 0) {
    pair->constant += (int64_t) int_cst_low(t);
    return;
  }
  tree v = convert_into_integer(size_type_table[SSIZETYPE], t);
  pair->variable = pair->variable ? size_binop(PLUS_EXPR, pair->variable, v) : v;
}

static tree args_size_tree(const args_size_pair *pair)
{
  tree c = size_constant_of_type(pair->constant, size_type_table[SSIZETYPE]);
  return pair->variable ? size_binop(PLUS_EXPR, pair->variable, c) : c;
}

rtx args_size_rtx(const args_size_pair *pair)
{
  if (!pair->variable)
    return make_shared_const_int(pair->constant);
  return expand_expr(args_size_tree(pair), nullptr, type_mode(size_type_table[SIZETYPE]), MODIFIER_NORMAL);
}

/* Step 3 of the layout: a copy of ARG's value whose address is passed. */
static void pass_by_invisible_reference(argument_info_record *arg, tree type, int *flags)
{
  tree value = arg->tree_value;
  if (value->code != TARGET_EXPR) {
    rtx copy = allocate_temp_for_type(type, 0, 1, 0);
    store_expr(value, copy, 0);
    *flags &= ~(CALL_CONST | CALL_PURE | CALL_LIBCALL_BLOCK);
    value = build_tree_from_rtx(type, copy);
  }
  tree ptr = pointer_type_to(type);
  arg->tree_value = build_unary_node(ADDR_EXPR, ptr, value);
}

void layout_call_arguments(int num_actuals, argument_info_record *args,
                           args_size_pair *args_size, int n_named, tree actparms,
                           tree fndecl, arg_passing_state *cum, int reg_parm_stack_space,
                           rtx *, int *, int *must_preallocate, int *flags)
{
  *args_size = {0, nullptr};
  int argpos = 0;
  for (tree p = actparms; p; p = p->chain, argpos++) {
    argument_info_record *arg = &args[num_actuals - 1 - argpos];
    arg->tree_value = p->list.value;
    tree type = arg->tree_value->type;
    if (type == error_mark_node() || !type->typ.size) {
      arg->tree_value = standard_nodes[SN_INTEGER_ZERO];
      type = int_type();
    }
    if (type->typ.transparent_union_flag && type->code == UNION_TYPE && type->typ.values)
      type = type->typ.values->type;
    if (type->f.addressable_flag) {
      pass_by_invisible_reference(arg, type, flags);
      type = arg->tree_value->type;
    }
    machine_mode mode = type_mode(type);
    arg->mode = mode;
    arg->unsignedp = type->f.unsigned_flag;
    arg->reg = function_arg(cum, mode, type, argpos < n_named);
    if (arg->reg && arg->reg->code == CONST_INT)
      arg->reg = nullptr;
    arg->tail_call_reg = arg->reg;
    arg->partial = 0;
    tree size_unit = type->typ.size_unit;
    arg->pass_on_stack = !size_unit || size_unit->code != INTEGER_CST
                         || type->f.addressable_flag || mode == TImode;
    if (arg->reg && arg->reg->code == PARALLEL && !rtx_op(rtx_op(arg->reg, 0), 0))
      arg->pass_on_stack = 1;
    if (type->f.addressable_flag || (arg->pass_on_stack && arg->reg))
      *must_preallocate = 1;
    if (type->f.addressable_flag)
      *flags &= ~CALL_LIBCALL_BLOCK;
    if (!arg->reg || arg->partial || reg_parm_stack_space > 0 || arg->pass_on_stack)
      place_and_pad_argument(mode, type, arg->reg != nullptr, fndecl, args_size, &arg->offset,
                             &arg->size, &arg->alignment_pad);
    arg->slot_offset = *args_size;
    args_size->constant += arg->size.constant;
    if (arg->size.variable)
      add_tree_to_pair(args_size, arg->size.variable);
    function_adv(cum, mode, type, argpos < n_named);
  }
}

int64_t compute_argument_block_size(int reg_parm_stack_space, args_size_pair *args_size,
                                    int preferred_boundary)
{
  int64_t unadjusted = args_size->constant;
  if (accumulating() && preferred_boundary > 64)
    preferred_boundary = 64;
  int bytes = preferred_boundary / 8;
  int64_t delta = current_expansion_state()->stack_delta_bytes;
  if (args_size->variable) {
    args_size->variable = args_size_tree(args_size);
    args_size->constant = 0;
    if (bytes > 1) {
      if (delta % bytes != 0)
        abort_here("calls");
      args_size->variable = round_size_up_to(args_size->variable, bytes);
    }
    return unadjusted;
  }
  if (bytes < 1)
    bytes = 1;
  int64_t total = args_size->constant + delta;
  args_size->constant = (total + bytes - 1) / bytes * bytes - delta;
  if (args_size->constant < reg_parm_stack_space)
    args_size->constant = reg_parm_stack_space;
  args_size->constant -= reg_parm_stack_space;
  return unadjusted;
}

/* ---- whether a tree calls a function ---- */

static tree calls_save_exprs;

static int calls_function_walk(tree exp, int which);

static int any_list_value_calls(tree list, int which)
{
  for (tree l = list; l; l = l->chain)
    if (l->list.value && calls_function_walk(l->list.value, which))
      return 1;
  return 0;
}

static int calls_function_walk(tree exp, int which)
{
  if (!exp)
    return 0;
  int code = exp->code;
  if (code >= LAST_TREE_CODE)
    return 1;
  switch (code) {
  case CALL_EXPR:
    if (which == 0)
      return 1;
    if (tree_operand(exp, 0)->code == ADDR_EXPR
        && tree_operand(tree_operand(exp, 0), 0)->code == FUNCTION_DECL
        && (classify_special_function_name(tree_operand(tree_operand(exp, 0), 0), 0)
            & CALL_MAY_BE_ALLOCA))
      return 1;
    break;
  case CONSTRUCTOR:
    return any_list_value_calls(tree_operand(exp, 1), which);
  case SAVE_EXPR:
    if (tree_operand(exp, 2) || list_node_with_value(exp, calls_save_exprs))
      return 0;
    calls_save_exprs = cons_list_node(nullptr, exp, calls_save_exprs);
    return calls_function_walk(tree_operand(exp, 0), which);
  case TREE_LIST:
    return any_list_value_calls(exp, which);
  default:
    break;
  }
  char cls = tree_code_class(code);
  if (!expression_class_p(cls))
    return 0;
  int n = non_rtl_operand_count(code);
  for (int i = 0; i < n; i++)
    if (calls_function_walk(tree_operand(exp, i), which))
      return 1;
  return 0;
}

int tree_calls_function(tree exp, int which)
{
  calls_save_exprs = nullptr;
  int answer = calls_function_walk(exp, which);
  calls_save_exprs = nullptr;
  return answer;
}

void precompute_arguments(int flags, int num_actuals, argument_info_record *args)
{
  int which = accumulating() ? 0 : 1;
  for (int i = 0; i < num_actuals; i++) {
    argument_info_record *arg = &args[i];
    if (!(flags & CALL_LIBCALL_BLOCK) && !tree_calls_function(arg->tree_value, which))
      continue;
    tree type = arg->tree_value->type;
    if (type->f.addressable_flag)
      abort_here("calls");
    rtx value = expand_expr(arg->tree_value, nullptr, VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
    value = shield_from_increment_queue(value, 0);
    arg->value = arg->initial_value = value;
    if (arg->mode != type_mode(type))
      arg->value = convert_rtx_between_modes(arg->mode, type_mode(type), value, arg->unsignedp);
  }
}

int decide_argument_preallocation(int must_preallocate, int num_actuals,
                                  argument_info_record *args, args_size_pair *args_size)
{
  if (must_preallocate)
    return 1;
  int partial_seen = 0;
  for (int i = 0; i < num_actuals && !must_preallocate; i++) {
    if (args[i].partial && !args[i].pass_on_stack)
      partial_seen = 1;
    else if (partial_seen && !args[i].reg)
      must_preallocate = 1;
  }
  if (must_preallocate)
    return 1;
  int64_t copy_to_evaluate_size = 0;
  for (int i = 0; i < num_actuals; i++) {
    tree v = args[i].tree_value;
    if (args[i].mode == BLKmode
        && (v->code == CALL_EXPR || v->code == TARGET_EXPR || v->code == COND_EXPR
            || v->type->f.addressable_flag))
      copy_to_evaluate_size += expression_size_constant(v);
  }
  return copy_to_evaluate_size * 2 >= args_size->constant && args_size->constant > 0;
}

/* A MEM of ARG's mode at BASE + OFFSET + BLOCK_CONSTANT. */
static rtx argument_mem(argument_info_record *arg, rtx base, int64_t block_constant,
                        const args_size_pair *offset)
{
  rtx address;
  if (offset->variable)
    address = make_rtx_ee(PLUS, DImode, base, args_size_rtx(offset));
  else
    address = add_constant_to_rtx(base, offset->constant);
  address = add_constant_to_rtx(address, block_constant);
  rtx mem = make_mem_rtx(arg->mode, address);
  apply_mem_attributes(mem, arg->tree_value->type, 1);
  assign_mem_alias_set(mem, 0);
  return mem;
}

void compute_argument_stack_slots(argument_info_record *args, rtx argblock, int num_actuals)
{
  if (!argblock)
    return;
  rtx base = argblock;
  int64_t constant = 0;
  if (argblock->code == PLUS && rtx_op(argblock, 1)->code == CONST_INT) {
    base = rtx_op(argblock, 0);
    constant = const_int_value(rtx_op(argblock, 1));
  }
  for (int i = 0; i < num_actuals; i++) {
    argument_info_record *arg = &args[i];
    if (arg->reg && !arg->pass_on_stack)
      continue;
    arg->stack = argument_mem(arg, base, constant, &arg->offset);
    arg->stack_slot = argument_mem(arg, base, constant, &arg->slot_offset);
  }
}

void precompute_register_arguments(int num_actuals, argument_info_record *args,
                                   int *reg_parm_seen)
{
  *reg_parm_seen = 0;
  for (int i = 0; i < num_actuals; i++) {
    argument_info_record *arg = &args[i];
    if (!arg->reg || arg->pass_on_stack)
      continue;
    *reg_parm_seen = 1;
    tree type = arg->tree_value->type;
    if (!arg->value) {
      enter_temp_slot_level();
      arg->value = expand_expr(arg->tree_value, nullptr, VOIDmode, MODIFIER_NORMAL);
      retain_temp_slots(arg->value);
      leave_temp_slot_level();
      flush_increment_queue();
    }
    if (arg->mode != type_mode(type))
      arg->value = convert_rtx_between_modes(arg->mode, type_mode(type), arg->value,
                                             arg->unsignedp);
    rtx v = arg->value;
    bool reg_like = v->code == REG || (v->code == SUBREG && rtx_op(v, 0)->code == REG);
    if (!reg_like && arg->mode != BLKmode && expression_cost_estimate(v, SET) > 4)
      arg->value = copy_to_mode_reg(arg->mode, v);
  }
}
