/* expand/calls-args.cc: the arguments of a call: layout in registers and
   on the stack, the argument block, evaluation, stores and register loads,
   the sibling call's record of overwritten incoming arguments, and
   emit_call_1, the call insn shared with library calls. */
#include "generated/insn-emit.h"
#include "expand/expand-internal.h"
#include "base/base.h"
#include "tree/tree.h"

// One byte per byte of the outgoing argument block, nonzero once an argument has been stored
// there. mark_range_in_use sets entries after a store, and save_overlapped_bytes reads them before
// the next one. stack_usage_map_length bounds both loops.
uint8_t *stack_usage_map;
int64_t stack_usage_map_length;
// A nesting counter, not a flag: store_one_arg raises it around the expansion of a value that must
// be built on the stack, and such an expansion can itself reach another call.
int stack_arg_under_construction;

/* The sibling-call alternative's stores into the caller's incoming
   argument area: one bit per byte already overwritten. */
static uint8_t *stored_argument_bits;
// Size of the tracked area in argument bytes, not of the bitmap, which holds eight of them per
// element.
static int64_t stored_argument_bytes;

// True when calls share one outgoing argument block that stays reserved, instead of pushing and
// popping their arguments each time.
static bool accumulating(void)
{
  return (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) != 0;
}

/* Adds the size tree T to PAIR (constant part when a host constant). */
static void add_tree_to_pair(args_size_pair *pair, tree t)
{
  // Only a constant whose high word is zero fits the host-side sum. Any other constant joins the
  // variable part as a tree.
  if (t->code == INTEGER_CST && int_cst_high(t) == 0) {
    pair->constant += (int64_t) int_cst_low(t);
    return;
  }
  tree v = convert_into_integer(size_type_table[SSIZETYPE], t);
  pair->variable = pair->variable ? size_binop(PLUS_EXPR, pair->variable, v) : v;
}

// Unlike args_size_rtx, this yields a tree even for a purely constant pair, so the result can feed
// further size arithmetic.
static tree args_size_tree(const args_size_pair *pair)
{
  tree c = size_constant_of_type(pair->constant, size_type_table[SSIZETYPE]);
  return pair->variable ? size_binop(PLUS_EXPR, pair->variable, c) : c;
}

// Without a variable part the result is a plain constant and no insns are emitted. With one, the
// sum is expanded at the current point of the insn stream.
rtx args_size_rtx(const args_size_pair *pair)
{
  if (!pair->variable)
    return make_shared_const_int(pair->constant);
  return expand_expr(args_size_tree(pair), nullptr, type_mode(size_type_table[SIZETYPE]), MODIFIER_NORMAL);
}

/* A copy of ARG's value whose address is passed. */
static void pass_by_invisible_reference(argument_info_record *arg, tree type, int *flags)
{
  tree value = arg->tree_value;
  // A TARGET_EXPR already owns a temporary whose address can be passed. Any other value is first
  // stored into a new one, and since the callee then reads memory, the call loses its const, pure
  // and libcall-block flags.
  if (value->code != TARGET_EXPR) {
    rtx copy = allocate_temp_for_type(type, 0, 1, 0);
    store_expr(value, copy, 0);
    *flags &= ~(CALL_CONST | CALL_PURE | CALL_LIBCALL_BLOCK);
    value = build_tree_from_rtx(type, copy);
  }
  tree ptr = pointer_type_to(type);
  arg->tree_value = build_unary_node(ADDR_EXPR, ptr, value);
}

// Walks the actuals in source order, giving each a mode, a register or a stack place, and adding
// its stack size to *args_size. CUM must advance exactly once per argument, after function_arg has
// looked at it, or later arguments get the wrong registers. The records must come in cleared: for
// an argument that needs no stack place, size is not written here but is still added to the total.
void layout_call_arguments(int num_actuals, argument_info_record *args,
                           args_size_pair *args_size, int n_named, tree actparms,
                           tree fndecl, arg_passing_state *cum, int reg_parm_stack_space,
                           rtx *, int *, int *must_preallocate, int *flags)
{
  *args_size = {0, nullptr};
  int argpos = 0;
  for (tree p = actparms; p; p = p->chain, argpos++) {
    // The records are filled back to front: with three actuals the first one lands in args[2] and
    // the last in args[0].
    argument_info_record *arg = &args[num_actuals - 1 - argpos];
    arg->tree_value = p->list.value;
    tree type = arg->tree_value->type;
    // An erroneous or incomplete type has no size to lay out, so an integer zero takes the
    // argument's place and the walk goes on.
    if (type == error_mark_node() || !type->typ.size) {
      arg->tree_value = standard_nodes[SN_INTEGER_ZERO];
      type = int_type();
    }
    // A transparent union is passed the way its first member would be. tree_value keeps the union
    // type, so arg->mode can differ from the mode of tree_value's type, which later steps compare.
    if (type->typ.transparent_union_flag && type->code == UNION_TYPE && type->typ.values)
      type = type->typ.values->type;
    // From here on the argument is the pointer, so the type is read again and mode, register and
    // size are all those of the pointer.
    if (type->f.addressable_flag) {
      pass_by_invisible_reference(arg, type, flags);
      type = arg->tree_value->type;
    }
    machine_mode mode = type_mode(type);
    arg->mode = mode;
    arg->unsignedp = type->f.unsigned_flag;
    arg->reg = function_arg(cum, mode, type, argpos < n_named);
    // A CONST_INT answer names no register, so the argument is treated as a stack argument.
    if (arg->reg && arg->reg->code == CONST_INT)
      arg->reg = nullptr;
    arg->tail_call_reg = arg->reg;
    // This layout never splits an argument between registers and stack.
    arg->partial = 0;
    tree size_unit = type->typ.size_unit;
    // A value whose size is not a compile-time constant must live in memory, and TImode values are
    // sent there too.
    arg->pass_on_stack = !size_unit || size_unit->code != INTEGER_CST
                         || type->f.addressable_flag || mode == TImode;
    // A PARALLEL whose first element has a null register says that the value goes in memory as
    // well as in registers.
    if (arg->reg && arg->reg->code == PARALLEL && !rtx_op(rtx_op(arg->reg, 0), 0))
      arg->pass_on_stack = 1;
    if (type->f.addressable_flag || (arg->pass_on_stack && arg->reg))
      *must_preallocate = 1;
    if (type->f.addressable_flag)
      *flags &= ~CALL_LIBCALL_BLOCK;
    // An argument passed wholly in registers takes stack room only when the ABI reserves space for
    // register parameters.
    if (!arg->reg || arg->partial || reg_parm_stack_space > 0 || arg->pass_on_stack)
      place_and_pad_argument(mode, type, arg->reg != nullptr, fndecl, args_size, &arg->offset,
                             &arg->size, &arg->alignment_pad);
    // The slot begins at the running total before this argument's own size is added: two unpadded
    // 8-byte stack arguments get slots 0 and 8.
    arg->slot_offset = *args_size;
    args_size->constant += arg->size.constant;
    if (arg->size.variable)
      add_tree_to_pair(args_size, arg->size.variable);
    function_adv(cum, mode, type, argpos < n_named);
  }
}

// Rounds *args_size so that the stack is aligned at the call, and returns the constant part as it
// was before rounding. The rounding counts bytes already on the stack: with a 16-byte boundary, 24
// bytes of arguments and a delta of 0 give 32, while a delta of 8 leaves 24, since 24 + 8 is
// already a multiple of 16.
int64_t compute_argument_block_size(int reg_parm_stack_space, args_size_pair *args_size,
                                    int preferred_boundary)
{
  int64_t unadjusted = args_size->constant;
  // With an accumulated block the size is rounded to at most 8 bytes here.
  if (accumulating() && preferred_boundary > 64)
    preferred_boundary = 64;
  int bytes = preferred_boundary / 8;
  int64_t delta = current_expansion_state()->stack_delta_bytes;
  if (args_size->variable) {
    // The constant is folded into the tree before it is cleared. The value returned still holds
    // the old constant part only.
    args_size->variable = args_size_tree(args_size);
    args_size->constant = 0;
    if (bytes > 1) {
      // A run-time size is rounded on its own and cannot make up for an odd delta, so the stack
      // must already be at a multiple of the boundary.
      if (delta % bytes != 0)
        abort_here("calls");
      args_size->variable = round_size_up_to(args_size->variable, bytes);
    }
    return unadjusted;
  }
  // A boundary below 8 bits would give zero bytes and a division by zero below.
  if (bytes < 1)
    bytes = 1;
  int64_t total = args_size->constant + delta;
  args_size->constant = (total + bytes - 1) / bytes * bytes - delta;
  // The block is at least as large as the register-parameter area, which is then taken off again,
  // so the result counts only what lies beyond it: with an area of 32, a size of 16 becomes 0 and
  // a size of 48 becomes 16.
  if (args_size->constant < reg_parm_stack_space)
    args_size->constant = reg_parm_stack_space;
  args_size->constant -= reg_parm_stack_space;
  return unadjusted;
}

/* ---- whether a tree calls a function ---- */

static tree calls_save_exprs;

// Declared ahead because the list walk and the tree walk call each other.
static int calls_function_walk(tree exp, int which);

static int any_list_value_calls(tree list, int which)
{
  for (tree l = list; l; l = l->chain)
    if (l->list.value && calls_function_walk(l->list.value, which))
      return 1;
  return 0;
}

// With WHICH 0 any call counts. With WHICH 1 only a direct call that may allocate stack
// dynamically does, though the operands of other calls are still searched, so f (alloca (n)) is
// found. A tree code outside the standard range is taken to contain a call.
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
    // Only a callee named directly can be classified. A call through a pointer falls through to
    // the operand walk.
    if (tree_operand(exp, 0)->code == ADDR_EXPR
        && tree_operand(tree_operand(exp, 0), 0)->code == FUNCTION_DECL) {
      tree fn = tree_operand(tree_operand(exp, 0), 0);
      if (classify_special_function_name(fn, 0) & CALL_MAY_BE_ALLOCA)
        return 1;
      /* __builtin_apply allocates its stack arguments dynamically too,
         which may not happen between the pushes of another call. */
      if (fn->decl.built_in_class == BUILT_IN_NORMAL && fn->decl.a.function_code == BUILT_IN_APPLY)
        return 1;
    }
    break;
  case CONSTRUCTOR:
    return any_list_value_calls(tree_operand(exp, 1), which);
  case SAVE_EXPR:
    // A SAVE_EXPR with an rtx has already been evaluated and will emit no call again. One on the
    // list was already walked; had it held a call the whole walk would have ended there, so 0 is
    // right, and shared subtrees are not walked repeatedly.
    if (tree_rtx_operand(exp, 2) || list_node_with_value(exp, calls_save_exprs))
      return 0;
    calls_save_exprs = cons_list_node(nullptr, exp, calls_save_exprs);
    return calls_function_walk(tree_operand(exp, 0), which);
  case TREE_LIST:
    return any_list_value_calls(exp, which);
  default:
    break;
  }
  char cls = tree_code_class(code);
  // Declarations, constants and types have no operands to evaluate.
  if (!expression_class_p(cls))
    return 0;
  // Operands that hold rtl rather than trees are left out, as the walk would misread them.
  int n = non_rtl_operand_count(code);
  for (int i = 0; i < n; i++)
    if (calls_function_walk(tree_operand(exp, i), which))
      return 1;
  return 0;
}

// The list of visited SAVE_EXPRs is file-wide and belongs to one query, so it is emptied on both
// sides; a leftover entry would make a later query skip that node and answer 0.
int tree_calls_function(tree exp, int which)
{
  calls_save_exprs = nullptr;
  int answer = calls_function_walk(exp, which);
  calls_save_exprs = nullptr;
  return answer;
}

// Evaluates, before anything is stored, the arguments whose own calls would disturb the ones
// already in place. With an accumulated block any nested call writes into the same area; with
// pushes only dynamic stack allocation between them does harm. Inside a libcall block every
// argument is evaluated early.
void precompute_arguments(int flags, int num_actuals, argument_info_record *args)
{
  int which = accumulating() ? 0 : 1;
  for (int i = 0; i < num_actuals; i++) {
    argument_info_record *arg = &args[i];
    if (!(flags & CALL_LIBCALL_BLOCK) && !tree_calls_function(arg->tree_value, which))
      continue;
    tree type = arg->tree_value->type;
    // A value of such a type must not be copied into a temporary; layout_call_arguments has
    // already replaced it by a pointer.
    if (type->f.addressable_flag)
      abort_here("calls");
    rtx value = expand_expr(arg->tree_value, nullptr, VOIDmode, MODIFIER_NORMAL);
    // Queued side effects such as post-increments are emitted now, so they cannot drift past the
    // stores or the call.
    flush_increment_queue();
    value = shield_from_increment_queue(value, 0);
    // initial_value keeps the value in its own mode; only value is converted below.
    arg->value = arg->initial_value = value;
    if (arg->mode != type_mode(type))
      arg->value = convert_rtx_between_modes(arg->mode, type_mode(type), value, arg->unsignedp);
  }
}

// Answers whether the argument block should be allocated in one piece rather than pushed. That is
// forced by a split argument followed in the array by one with no register, and chosen when large
// block values would otherwise be built elsewhere and copied.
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
  // Preallocation pays once at least half the argument bytes would be copied: for 64 bytes of
  // arguments, 32 copied bytes are enough and 24 are not. The second test keeps a call without
  // constant stack bytes from qualifying through 0 >= 0.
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
  // Alias set 0 conflicts with every access, so stores to the slot are not reordered against reads
  // of the same memory under another type.
  assign_mem_alias_set(mem, 0);
  return mem;
}

// Without a block the arguments are pushed and no slot addresses exist. Otherwise stack is where
// the value itself goes and stack_slot is where its slot starts; the two differ when padding
// precedes the value.
void compute_argument_stack_slots(argument_info_record *args, rtx argblock, int num_actuals)
{
  if (!argblock)
    return;
  rtx base = argblock;
  int64_t constant = 0;
  // Splitting off the block's constant lets it fold with each offset: a block at base + 16 and an
  // offset of 8 give base + 24, not nested sums.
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

// Computes register arguments into values or pseudos before any hard register is loaded, because
// evaluating one argument could clobber registers already loaded for another.
// load_register_arguments then has only loads left to do.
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
    // A value from precompute_arguments is kept; expanding the tree again would repeat its side
    // effects.
    if (!arg->value) {
      enter_temp_slot_level();
      arg->value = expand_expr(arg->tree_value, nullptr, VOIDmode, MODIFIER_NORMAL);
      // The value may live in a temporary of this level, which would be reused after the level is
      // left.
      retain_temp_slots(arg->value);
      leave_temp_slot_level();
      flush_increment_queue();
    }
    if (arg->mode != type_mode(type))
      arg->value = convert_rtx_between_modes(arg->mode, type_mode(type), arg->value,
                                             arg->unsignedp);
    rtx v = arg->value;
    bool reg_like = v->code == REG || (v->code == SUBREG && rtx_op(v, 0)->code == REG);
    // An expensive value is computed into a pseudo now, so that loading the hard register later is
    // a simple move. Block values cannot live in a register and stay as they are.
    if (!reg_like && arg->mode != BLKmode && expression_cost_estimate(v, SET) > 4)
      arg->value = copy_to_mode_reg(arg->mode, v);
  }
}

/* ---- stores and register loads ---- */

/* The old contents of bytes an enclosing call
   already stored there are saved first.  Answers whether the range was
   marked now. */
static void save_overlapped_bytes(argument_info_record *arg, int64_t lower, int64_t upper)
{
  // One occupied byte is enough to save the whole range; if there is none, nothing is emitted and
  // save_area is left alone.
  int64_t i = lower > 0 ? lower : 0;
  for (; i < upper && i < stack_usage_map_length; i++)
    if (stack_usage_map[i])
      break;
  if (i >= upper || i >= stack_usage_map_length)
    return;
  int64_t bytes = upper - lower;
  machine_mode save_mode = bytes <= 8 ? smallest_mode_for_size((unsigned) bytes * 8, MODE_CLASS_INT)
                                      : BLKmode;
  // A register serves only if an integer mode has exactly the size of the range: 8 bytes fit one,
  // while 3 bytes would need a 4-byte mode and touch a neighbour, so they go to a stack temporary.
  if (save_mode != BLKmode && mode_bytes(save_mode) == (unsigned) bytes) {
    arg->save_area = gen_reg_rtx(save_mode);
    emit_move_insn(arg->save_area, arg->stack_slot);
    return;
  }
  tree type = type_variant_with_quals(arg->tree_value->type, TYPE_QUAL_CONST);
  arg->save_area = allocate_temp_for_type(type, 0, 1, 1);
  // The copy must outlive the temporary level that store_one_arg releases when it finishes.
  retain_temp_slots(arg->save_area);
  emit_block_move(arg->save_area, arg->stack_slot, expand_expression_size(arg->tree_value));
}

/* The byte range of ARG's slot in the outgoing block, or false when the
   stack-usage map does not cover it. */
static bool protected_range(argument_info_record *arg, rtx argblock, int variable_size,
                            int flags, int64_t *lower, int64_t *upper)
{
  // Only an accumulated block can already hold another call's arguments. Pushes go to new memory,
  // and a sibling call writes into the incoming area, which has its own record.
  if (!accumulating() || (flags & CALL_SIBCALL) || !argblock || variable_size || !arg->stack)
    return false;
  rtx address = mem_address(arg->stack_slot);
  *lower = address->code == PLUS && rtx_op(address, 1)->code == CONST_INT
               ? const_int_value(rtx_op(address, 1))
               : 0;
  *upper = *lower + arg->size.constant;
  return true;
}

// Bytes beyond the end of the map are not recorded.
static void mark_range_in_use(int64_t lower, int64_t upper)
{
  for (int64_t i = lower; i < upper && i < stack_usage_map_length; i++)
    stack_usage_map[i] = 1;
}

/* A block (BLK mode) value. */
static void push_block_argument(argument_info_record *arg, rtx argblock, int partial, rtx reg,
                                int reg_parm_stack_space)
{
  tree type = arg->tree_value->type;
  int extra = 0;
  rtx size_rtx;
  if (arg->size.variable) {
    size_rtx = args_size_rtx(&arg->size);
  } else {
    // Padding is what the slot holds beyond the value, with the part passed in registers added
    // back: a 12-byte structure in a 16-byte slot with no partial registers gives 4.
    extra = (int) (arg->size.constant + partial * 8 - expression_size_constant(arg->tree_value));
    size_rtx = expand_expr(type->typ.size_unit, nullptr, type_mode(size_type_table[SIZETYPE]),
                           MODIFIER_NORMAL);
  }
  emit_push_insn(arg->value, arg->mode, type, size_rtx, type->typ.align, partial, reg, extra,
                 argblock, args_size_rtx(&arg->offset), reg_parm_stack_space,
                 args_size_rtx(&arg->alignment_pad));
  // Later register loads then read the stored copy.
  if (partial == 0)
    arg->value = arg->stack_slot;
}

/* The constant offset of ADDR from the incoming-arguments pointer; false
   when it is not that pointer or it plus a constant. */
static bool incoming_argument_offset(rtx addr, int64_t *offset)
{
  // The pointer is compared by identity, so only this very rtx, alone or plus a constant, is
  // recognised.
  rtx iap = current_function_record->internal_argument_pointer;
  if (!iap)
    return false;
  if (addr == iap) {
    *offset = 0;
    return true;
  }
  if (addr->code == PLUS && rtx_op(addr, 0) == iap && rtx_op(addr, 1)->code == CONST_INT) {
    *offset = const_int_value(rtx_op(addr, 1));
    return true;
  }
  return false;
}

/* Whether ARG's value is incoming-argument memory that overlaps its
   sibling-call slot without being it: the copy would read bytes it has
   already written. */
static bool copies_overlapping_incoming_bytes_p(argument_info_record *arg)
{
  int64_t source;
  if (!arg->value || arg->value->code != MEM
      || !incoming_argument_offset(mem_address(arg->value), &source))
    return false;
  // A sibling call is expected to have constant offsets and sizes; the overlap cannot be decided
  // otherwise.
  if (arg->offset.variable || arg->size.variable)
    abort_here("calls");
  int64_t size = arg->mode == BLKmode ? expression_size_constant(arg->tree_value)
                                      : (int64_t) mode_bytes(arg->mode);
  if (size < 0)
    abort_here("calls");
  // Slot offsets count from the start of the argument area, while offsets from the incoming
  // pointer also include the pretend bytes.
  int64_t dest = arg->offset.constant + current_function_record->pretend_argument_bytes;
  // The two ranges overlap when each starts before the other ends: source 8, destination 0 and
  // size 16 overlap in bytes 8 to 15. Equal addresses are fine, as the value is then already in
  // place.
  return source != dest && source < dest + size && dest < source + size;
}

// Evaluates one stack argument if needed and stores it, in a fixed order: save what an enclosing
// call left in the slot, compute, store, then mark the slot used. Returns 1 for an erroneous
// argument or when a sibling call would copy overlapping incoming bytes, 0 otherwise.
int store_one_arg(argument_info_record *arg, rtx argblock, int flags, int variable_size,
                  int reg_parm_stack_space)
{
  tree pval = arg->tree_value;
  if (pval->code == ERROR_MARK)
    return 1;
  int sibcall_failure = 0;
  expansion_state *es = current_expansion_state();
  enter_temp_slot_level();
  int64_t lower = 0, upper = 0;
  bool protect = protected_range(arg, argblock, variable_size, flags, &lower, &upper);
  if (protect)
    save_overlapped_bytes(arg, lower, upper);
  bool sibling = (flags & CALL_SIBCALL) != 0;
  // An argument forced onto the stack is stored whole; its registers, if it has any, are loaded
  // later by load_register_arguments.
  rtx reg = arg->pass_on_stack ? nullptr : sibling ? arg->tail_call_reg : arg->reg;
  int partial = arg->pass_on_stack ? 0 : arg->partial;
  // An argument that lives only in registers has no business here.
  if (reg && partial == 0)
    abort_here("calls");
  if (!arg->value) {
    if (arg->pass_on_stack)
      stack_arg_under_construction++;
    /* A sibling call's slot is incoming-argument memory the expression
       may still read: the value is computed first. */
    bool direct = partial == 0 && arg->stack && type_mode(pval->type) == arg->mode && !sibling;
    // With a usable slot the value is built right in it; otherwise expand_expr chooses the place.
    arg->value = expand_expr(pval, direct ? arg->stack : nullptr, VOIDmode, MODIFIER_NORMAL);
    if (arg->mode != type_mode(pval->type))
      arg->value = convert_rtx_between_modes(arg->mode, type_mode(pval->type), arg->value,
                                             arg->unsignedp);
    if (arg->pass_on_stack)
      stack_arg_under_construction--;
  }
  // Pops still owed from earlier calls are carried out first, since the amount pending would no
  // longer match a stack pointer moved by alloca.
  if (flags & CALL_MAY_BE_ALLOCA)
    flush_pending_stack_adjust();
  if (sibling && copies_overlapping_incoming_bytes_p(arg))
    sibcall_failure = 1;
  // If the expansion delivered the value in the slot itself, there is nothing left to store.
  if (arg->value != arg->stack) {
    if (arg->mode != BLKmode) {
      // Scalars take whole 8-byte words: a 4-byte int gives (4 + 7) / 8 * 8 = 8, and the extra
      // padding passed on is 0.
      int64_t size = (mode_bytes(arg->mode) + 7) / 8 * 8;
      int64_t used = (size + 7) / 8 * 8;
      emit_push_insn(arg->value, arg->mode, pval->type, nullptr, 0, partial, reg,
                     (int) (used - size), argblock, args_size_rtx(&arg->offset),
                     reg_parm_stack_space, args_size_rtx(&arg->alignment_pad));
      if (partial == 0)
        arg->value = arg->stack;
    } else {
      push_block_argument(arg, argblock, partial, reg, reg_parm_stack_space);
    }
  }
  // Marked only now that the slot holds a value worth keeping; a later overlapping store will save
  // it first.
  if (protect)
    mark_range_in_use(lower, upper);
  // While arguments are on the stack, nested calls must not defer their pops. The count is not
  // lowered here: emit_call_1 puts back the depth its caller recorded.
  es->defer_pop_inhibit_depth++;
  flush_increment_queue();
  retain_temp_slots(nullptr);
  release_level_temp_slots();
  leave_temp_slot_level();
  return sibcall_failure;
}

// Loads the hard registers last, just before the call, and adds each to *USAGE so that the loads
// are seen as used by the call and not deleted as dead.
void load_register_arguments(argument_info_record *args, int num_actuals, rtx *usage,
                             int flags)
{
  for (int i = 0; i < num_actuals; i++) {
    argument_info_record *arg = &args[i];
    rtx reg = (flags & CALL_SIBCALL) ? arg->tail_call_reg : arg->reg;
    if (!reg)
      continue;
    tree type = arg->tree_value->type;
    // A block value counts in 8-byte words, so 20 bytes take (20 + 7) / 8 = 3 registers; -1 stands
    // for a scalar moved in its own mode.
    int nregs = arg->partial ? arg->partial
                : arg->mode == BLKmode ? (int) ((expression_size_constant(arg->tree_value) + 7) / 8)
                                       : -1;
    // For a split argument the register part was already handed to emit_push_insn, so no branch
    // loads it again unless the value was forced onto the stack.
    if (reg->code == PARALLEL)
      emit_group_load(reg, arg->value, expression_size_constant(arg->tree_value));
    else if (nregs == -1)
      emit_move_insn(reg, arg->value);
    else if (arg->partial == 0 || arg->pass_on_stack)
      load_block_into_regs(reg_number(reg), ensure_valid_mem(arg->value), nregs, arg->mode);
    (void) type;
    // A zero-sized block value loads nothing but still records one register as used.
    if (reg->code == PARALLEL)
      use_parallel_regs(usage, reg);
    else if (nregs == -1)
      use_reg(usage, reg);
    else
      use_regs(usage, reg_number(reg), nregs == 0 ? 1 : nregs);
  }
}

// Returns how much of the pending pop to perform before the call, and leaves the rest as alignment
// padding to be popped with the arguments. With 32 bytes pending, a delta of 32, 20 bytes of
// arguments and a unit of 16, m is 52 % 16 - 0 = 4 and the adjustment is 32 + 4 - 16 = 20. The 12
// bytes kept plus 20 of arguments make *size_constant 32, and the depth at the call is 32 - 20 +
// 20 = 32, a multiple of 16.
int64_t merge_pending_adjust_into_call(int64_t unadjusted_size, int64_t *size_constant,
                                       int unit_boundary)
{
  expansion_state *es = current_expansion_state();
  int64_t p = es->pending_stack_adjustment;
  int64_t adjustment = p;
  if (unit_boundary >= 2) {
    int64_t u = unit_boundary;
    int64_t m = ((es->stack_delta_bytes + unadjusted_size) % u) - (p % u);
    // Subtracting a unit when m is positive keeps the result from exceeding the pending amount, as
    // only bytes that are owed can be released.
    adjustment = m > 0 ? p + m - u : p + m;
  }
  *size_constant = p - adjustment + unadjusted_size;
  return adjustment;
}

/* ---- the sibling call's stores into the incoming arguments ---- */

void begin_incoming_argument_tracking(int64_t bytes)
{
  free(stored_argument_bits);
  stored_argument_bytes = bytes > 0 ? bytes : 0;
  // The extra element covers a remainder and an empty area: 20 bytes need 20 / 8 + 1 = 3 elements.
  stored_argument_bits = (uint8_t *) calloc_or_exit((size_t) (stored_argument_bytes / 8 + 1), 1);
}

// With the length back at 0, byte_stored_p answers false for every offset and never touches the
// freed bitmap.
void end_incoming_argument_tracking(void)
{
  free(stored_argument_bits);
  stored_argument_bits = nullptr;
  stored_argument_bytes = 0;
}

static bool byte_stored_p(int64_t i)
{
  return i >= 0 && i < stored_argument_bytes && (stored_argument_bits[i / 8] >> (i % 8) & 1);
}

/* A walk step: 1 at a reference to an incoming argument byte already
   overwritten (a read, or a write that would undo the store).  A BLK
   reference of unknown size counts as reaching the end of the area. */
static int refers_to_stored_bytes(rtx *location, void *)
{
  rtx x = *location;
  int64_t offset;
  if (!x || x->code != MEM || !incoming_argument_offset(mem_address(x), &offset))
    return 0;
  int64_t size = mode_bytes(rtx_mode_of(x));
  if (rtx_mode_of(x) == BLKmode) {
    rtx known = mem_size(x);
    size = known && known->code == CONST_INT ? const_int_value(known)
                                              : stored_argument_bytes - offset;
  }
  for (int64_t i = offset; i < offset + size; i++)
    if (byte_stored_p(i))
      return 1;
  // An unaffected reference answers -1, not 0: its address is just the incoming pointer plus a
  // constant, so there is nothing below it to look at.
  return -1;
}

// Scans the insns following AFTER, or the whole current sequence when AFTER is null.
int incoming_overwritten_bytes_read_p(rtx after)
{
  rtx insn = after ? insn_next(after) : current_first_insn();
  for (; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn)
        && walk_rtx_tree(&insn_pattern(insn), refers_to_stored_bytes, nullptr))
      return 1;
  return 0;
}

// The check comes before the marking. In the other order the insns that store this very argument
// would count as touching overwritten bytes. With no pretend bytes, a slot at 8 of size 8 marks
// bytes 8 to 15.
int argument_store_overlaps_incoming_p(rtx after, argument_info_record *arg)
{
  int found = incoming_overwritten_bytes_read_p(after);
  int64_t lower = arg->slot_offset.constant + current_function_record->pretend_argument_bytes;
  for (int64_t i = lower; i < lower + arg->size.constant; i++)
    if (i >= 0 && i < stored_argument_bytes)
      stored_argument_bits[i / 8] |= (uint8_t) (1u << (i % 8));
  return found;
}

/* ---- the call insn ---- */

rtx call_function_rtx(tree fndecl, tree address)
{
  if (fndecl) {
    // The external reference is announced once per declaration, on its first use.
    if (!fndecl->f.used_flag) {
      assemble_external(fndecl);
      fndecl->f.used_flag = 1;
    }
    if (!fndecl->decl.rtl)
      make_decl_rtl(fndecl, nullptr);
    // The declaration's rtl is a MEM for the function; the call needs the address inside it.
    return mem_address(fndecl->decl.rtl);
  }
  enter_temp_slot_level();
  rtx funexp = expand_expr(address, nullptr, VOIDmode, MODIFIER_NORMAL);
  leave_temp_slot_level();
  flush_increment_queue();
  return funexp;
}

rtx prepare_call_target(rtx function, tree fndecl, rtx *usage, int reg_parm_seen, int)
{
  function = shield_from_increment_queue(function, 0);
  /* Only a nested function has a static chain to pass. */
  rtx chain = fndecl && fndecl->decl.context && fndecl->decl.context->code == FUNCTION_DECL
                  ? lookup_static_chain(fndecl)
                  : nullptr;
  // A symbol can be called as it stands. Any other address is made valid first, and held in a
  // register when argument registers are in use, so that no memory read of the target is left for
  // the call itself.
  if (function->code != SYMBOL_REF) {
    function = make_valid_memory_address(QImode, function);
    if (reg_parm_seen)
      function = load_mem_into_reg(function);
  }
  // Set after the target address is ready, since computing that address could clobber the chain
  // register.
  if (chain) {
    emit_move_insn(static_chain_rtxes[0], chain);
    use_reg(usage, static_chain_rtxes[0]);
  }
  return function;
}

/* Appends LIST at the end of INSN's function-usage list. */
static void append_call_usage(rtx insn, rtx list)
{
  // Walking a pointer to the link, not to the node, makes an empty list need no special case.
  rtx *tail = &call_usage(insn);
  while (*tail)
    tail = &rtx_op(*tail, 1);
  *tail = list;
}

/* The call's flag notes. */
static void add_call_notes(rtx insn, int flags)
{
  if (flags & (CALL_CONST | CALL_PURE))
    insn->unchanging = 1;
  rtx zero = const0_rtx();
  // A zero region number in this note says that the call cannot throw.
  if (flags & CALL_NOTHROW)
    insn_reg_notes(insn) = new_expr_list_node(REG_EH_REGION, zero, insn_reg_notes(insn));
  if (flags & CALL_NORETURN)
    insn_reg_notes(insn) = new_expr_list_node(REG_NORETURN, zero, insn_reg_notes(insn));
  if (flags & CALL_ALWAYS_RETURN)
    insn_reg_notes(insn) = new_expr_list_node(REG_ALWAYS_RETURN, zero, insn_reg_notes(insn));
  if (flags & CALL_RETURNS_TWICE) {
    insn_reg_notes(insn) = new_expr_list_node(REG_SETJMP, zero, insn_reg_notes(insn));
    // Recorded for the whole function too, because a second return affects code far from this
    // insn.
    current_function_record->setjmp_called = 1;
  }
  // On a call insn this flag distinguishes a sibling call.
  insn->jump_flag = (flags & CALL_SIBCALL) != 0;
}

/* The argument bytes popped now, deferred or
   reserved back. */
static void pop_call_arguments(int64_t rounded, int64_t popped, int flags)
{
  expansion_state *es = current_expansion_state();
  // The shared block stays reserved between calls, so whatever the callee popped has to be taken
  // back.
  if (accumulating()) {
    if (popped)
      reserve_stack_space(make_shared_const_int(popped));
    return;
  }
  if (rounded == 0)
    return;
  // The stack pointer has already been changed, so only the bookkeeping follows and no insn is
  // emitted.
  if (flags & CALL_SP_DEPRESSED)
    es->stack_delta_bytes -= (int32_t) rounded;
  else if (flag_defer_pop && es->defer_pop_inhibit_depth == 0
           && !(flags & (CALL_CONST | CALL_PURE)))
    es->pending_stack_adjustment += (int32_t) rounded;
  else
    release_stack_space(make_shared_const_int(rounded));
}

// Emits the call insn, attaches its register usage and notes, then settles the stack. The callee's
// pops are counted first, so that the caller releases only the remainder: of 16 rounded bytes with
// 4 popped by the callee, 12 are left.
void emit_call_1(rtx function, tree fndecl, tree funtype, int64_t stack_size,
                 int64_t rounded_stack_size, int64_t, rtx next_arg_reg, rtx valreg,
                 int old_inhibit_defer_pop, rtx usage, int flags)
{
  int64_t popped = ix86_callee_pop_bytes(fndecl, funtype, (int) stack_size);
  if (function->code != SYMBOL_REF)
    function = make_valid_memory_address(QImode, function);
  rtx callee = make_mem_rtx(QImode, function);
  rtx size = make_shared_const_int(rounded_stack_size);
  rtx pattern = valreg ? gen_call_value(valreg, callee, size, next_arg_reg)
                       : gen_call(callee, size, next_arg_reg);
  if (!pattern)
    abort_here("calls");        /* the call expanders never fail */
  emit(pattern);
  rtx insn = current_last_insn();
  // The expander may emit insns after the call, so the last insn need not be the call itself.
  while (insn && insn->code != CALL_INSN)
    insn = insn_prev(insn);
  if (!insn)
    abort_here("calls");
  // A pure function may read memory, so stores made before the call must stay alive.
  if (flags & CALL_PURE)
    usage = add_memory_use(usage);
  append_call_usage(insn, usage);
  add_call_notes(insn, flags);
  expansion_state *es = current_expansion_state();
  // This undoes the increments made by store_one_arg and must come before pop_call_arguments,
  // which defers a pop only at depth 0.
  es->defer_pop_inhibit_depth = old_inhibit_defer_pop;
  if (popped > 0) {
    // A callee that pops its arguments changes the stack pointer, and the clobber tells later
    // passes so.
    call_usage(insn) = make_rtx_ee(EXPR_LIST, VOIDmode,
                                   make_rtx_e(CLOBBER, VOIDmode, stack_pointer_rtx()),
                                   call_usage(insn));
    rounded_stack_size -= popped;
    es->stack_delta_bytes -= (int32_t) popped;
  }
  pop_call_arguments(rounded_stack_size, popped, flags);
}
