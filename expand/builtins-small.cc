/* expand/builtins-small.cc: the variable-argument built-ins and va_arg,
   alloca, ffs, the square root/sine/cosine family, prefetch, expect, trap. */
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Turns calls of these built-ins into RTL on the current insn chain, each expander taking the
// argument list or call tree and handing back the rtx of the value. const0_rtx is the result where
// there is no useful value, while a null result means the expansion was declined. The va_list
// operands of va_start, va_arg and va_copy first pass through one stabilizing step, so that later
// code may mention them repeatedly. Expansions that may be given up halfway are built in a
// separate sequence, which is dropped on failure.
static tree va_list_type(void) { return standard_nodes[SN_VA_LIST]; }

/* Whether the current function takes anonymous arguments. */
static bool function_takes_varargs_p(void)
{
  tree types = current_function_record->declaration->type->typ.values;
  if (types) {
    while (types->chain)
      types = types->chain;
    // A prototype with fixed arguments ends its type list in void, so for f(int) the last entry is
    // void and for f(int, ...) it is int. Without a prototype the list is null and only
    // uses_varargs decides.
    if (types->list.value != void_type())
      return true;
  }
  return current_function_record->uses_varargs;
}

// The result is the address of the first anonymous argument: the internal argument pointer plus
// the recorded offset. ARGUMENTS serves only for diagnostics; null is accepted quietly just when
// the function has uses_varargs set.
rtx expand_next_arg_builtin(tree arguments)
{
  if (!function_takes_varargs_p())
    report_error("`va_start' used in function with fixed args");
  if (arguments) {
    tree arg = arguments->list.value;
    // Conversions and dereferences around the parameter are stripped so that the bare declaration
    // can be compared by pointer with the last named one.
    while (arg->code == NOP_EXPR || arg->code == CONVERT_EXPR || arg->code == NON_LVALUE_EXPR
           || arg->code == INDIRECT_REF)
      arg = tree_operand(arg, 0);
    tree last = current_function_record->declaration->decl.arguments;
    while (last && last->chain)
      last = last->chain;
    if (arg != last)
      report_warning("second parameter of `va_start' not last named argument");
  } else if (!current_function_record->uses_varargs) {
    report_warning("`__builtin_next_arg' called without an argument");
  }
  return expand_binop(DImode, operation_tables[optab_add],
                      current_function_record->internal_argument_pointer,
                      current_function_record->anonymous_argument_offset, nullptr, 0,
                      method_library_widen);
}

// Gives a tree for the va_list that can be used several times while its side effects happen once.
// For an array va_list the result is a pointer to its first element, otherwise a reference to the
// object itself.
tree stabilize_va_list_operand(tree valist, int needs_lvalue)
{
  if (va_list_type()->code == ARRAY_TYPE) {
    if (valist->f.side_effects_flag)
      valist = wrap_save_expr(valist);
    // A va_list parameter has already decayed to a pointer and is returned as it is; only a real
    // array needs its address taken and cast to the element pointer type.
    if (valist->type->code == ARRAY_TYPE) {
      tree element_pointer = pointer_type_to(valist->type->type);
      tree address = fold(build_unary_node(ADDR_EXPR, pointer_type_to(valist->type), valist));
      valist = fold(build_unary_node(NOP_EXPR, element_pointer, address));
    }
    return valist;
  }
  /* With the lvalue requirement VALIST is a reference to the va_list (the
     built-ins' parameter type); otherwise the va_list itself, whose
     address is taken only when it has side effects. */
  if (!needs_lvalue) {
    if (!valist->f.side_effects_flag)
      return valist;
    valist = fold(build_unary_node(ADDR_EXPR, pointer_type_to(valist->type), valist));
    // The flag is forced on the address so that the test below is sure to wrap it in a SAVE_EXPR;
    // the dereference at the end then reuses the saved pointer.
    valist->f.side_effects_flag = 1;
  }
  if (valist->f.side_effects_flag)
    valist = wrap_save_expr(valist);
  return fold(build_unary_node(INDIRECT_REF, valist->type->type, valist));
}

rtx expand_va_start_builtin(int stdarg, tree arguments)
{
  if (!arguments)
    return const0_rtx();        /* the front end has reported the missing va_list */
  tree second = arguments->chain;
  rtx next = expand_next_arg_builtin(stdarg ? second : nullptr);
  // With STDARG the list is the va_list and the last named parameter, so a third entry is one too
  // many; without it, already a second is.
  if (stdarg ? (second && second->chain) : second != nullptr)
    report_error("too many arguments to function `va_start'");
  tree valist = stabilize_va_list_operand(arguments->list.value, 1);
  ix86_expand_va_start(stdarg, valist, next);
  return const0_rtx();
}

/* A type's name for the promotion warnings, or null. */
static const char *type_name_text(tree type)
{
  // The name is either a TYPE_DECL, whose own name is taken, or an identifier directly. An unnamed
  // type yields null, which callers must handle.
  tree name = type->typ.name;
  if (name && name->code == TYPE_DECL)
    name = name->decl.name;
  return name && name->code == IDENTIFIER_NODE ? identifier_string(name) : nullptr;
}

/* Whether the help line after a promotion warning was given. */
static int promotion_help_given;

/* Warns that TYPE is promoted to PROMOTED through "...". */
static void warn_va_arg_promotion(tree type, tree promoted)
{
  const char *name = type_name_text(type);
  const char *promoted_name = type_name_text(promoted);
  if (!name)
    name = "<anonymous type>";
  if (!promoted_name)
    promoted_name = "<anonymous type>";
  report_warning("`%s' is promoted to `%s' when passed through `...'", name, promoted_name);
  // The flag is static, so the help line appears once per run however many promotions are warned
  // about.
  if (!promotion_help_given) {
    promotion_help_given = 1;
    report_warning("(so you should pass `%s' not `%s' to `va_arg')", promoted_name, name);
  }
}

// Returns a MEM for the argument's slot and not a loaded value.
rtx expand_va_arg_builtin(tree valist, tree type)
{
  tree want = va_list_type();
  tree have = valist->type;
  // An array va_list passed as a parameter has become a pointer, so the element types are compared
  // instead; both forms are then accepted.
  if (want->code == ARRAY_TYPE && (have->code == ARRAY_TYPE || have->code == POINTER_TYPE)) {
    want = want->type;
    have = have->type;
  }
  if (want->typ.main_variant != have->typ.main_variant)
    report_error("first argument to `va_arg' not of type `va_list'");
  rtx address;
  tree promoted = language_hooks->promoted_argument_type(type);
  if (promoted) {
    warn_va_arg_promotion(type, promoted);
    // No argument of such a type can have been passed: a char, for instance, arrives as an int.
    // The code traps at run time, and the zero address only lets a MEM of the expected mode be
    // returned.
    emit_trap_and_barrier();
    address = const0_rtx();
  } else {
    address = ix86_expand_va_arg(stabilize_va_list_operand(valist, 0), type);
  }
  rtx mem = make_mem_rtx(type_mode(type), address);
  assign_mem_alias_set(mem, alias_set_for_varargs());
  return mem;
}

rtx expand_va_end_builtin(tree arguments)
{
  tree valist = arguments->list.value;
  // Nothing needs releasing, so the operand is evaluated only for its side effects, such as an
  // increment inside it.
  if (valist->f.side_effects_flag)
    expand_expr(valist, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  return const0_rtx();
}

rtx expand_va_copy_builtin(tree arguments)
{
  tree dst = stabilize_va_list_operand(arguments->list.value, 1);
  tree src = stabilize_va_list_operand(arguments->chain->list.value, 0);
  tree type = va_list_type();
  // A va_list that is no array is copied by one assignment. An array cannot be assigned, so its
  // stabilized operands, already pointers, are expanded as addresses for a block move of the whole
  // array size.
  if (type->code != ARRAY_TYPE) {
    tree assign = build(MODIFY_EXPR, type, dst, src);
    assign->f.side_effects_flag = 1;
    expand_expr(assign, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    return const0_rtx();
  }
  rtx dst_address = expand_expr(dst, nullptr, DImode, MODIFIER_NORMAL);
  rtx src_address = expand_expr(src, nullptr, DImode, MODIFIER_NORMAL);
  rtx size = expand_expr(type->typ.size_unit, nullptr, VOIDmode, MODIFIER_NORMAL);
  rtx dst_mem = make_mem_rtx(BLKmode, dst_address);
  rtx src_mem = make_mem_rtx(BLKmode, src_address);
  assign_mem_alias_set(dst_mem, alias_set_of_tree(dst->type->type));
  assign_mem_alias_set(src_mem, alias_set_of_tree(src->type->type));
  emit_block_move(dst_mem, src_mem, size);
  return const0_rtx();
}

rtx expand_alloca_builtin(tree arguments, rtx target)
{
  if (!arguments_match_kinds(arguments, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  rtx size = expand_expr(arguments->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
  return allocate_dynamic_stack_space(size, target, 8);
}

rtx expand_builtin_ffs(tree arguments, rtx target, rtx subtarget)
{
  if (!arguments_match_kinds(arguments, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree arg = arguments->list.value;
  rtx op = expand_expr(arg, subtarget, VOIDmode, MODIFIER_NORMAL);
  rtx result = expand_unop(type_mode(arg->type), operation_tables[optab_ffs], op, target, 1);
  // Unlike the math functions below, a failed expansion has no fallback here and aborts.
  if (!result)
    abort_here("builtins");
  return result;
}

void emit_trap_and_barrier(void)
{
  emit_insn_at_end(gen_trap());
  // Control does not continue after the trap, and the barrier tells later passes so.
  emit_barrier_at_end();
}

rtx expand_expect_builtin(tree arguments, rtx target)
{
  if (!arguments || !arguments->chain)
    return const0_rtx();
  tree expected = arguments->chain->list.value;
  if (expected->code != INTEGER_CST)
    report_error("second arg to `__builtin_expect' must be a constant");
  rtx value = expand_expr(arguments->list.value, target, VOIDmode, MODIFIER_NORMAL);
  // A value already known to be constant leaves no branch to predict, so no note is emitted.
  if (rtx_code_of(value) == CONST_INT)
    return value;
  machine_mode mode = rtx_mode_of(value);
  // The note names the value by its register, so the value must sit in one, and that same register
  // is returned for the caller to test.
  value = force_into_reg(mode, value);
  rtx expected_rtx = expand_expr(expected, nullptr, mode, MODIFIER_NORMAL);
  rtx note = emit_note_at_end(nullptr, NOTE_INSN_EXPECTED_VALUE);
  note_rtx_datum(note) = gen_rtx(EQ, VOIDmode, value, expected_rtx);
  return value;
}

/* The taken sense of the conditional jump INSN of an expected condition
   (-1: not one to predict), its target label in *LABEL (null for a
   conditional return). */
static int expect_jump_sense(rtx insn, rtx *label)
{
  *label = nullptr;
  if (insn->code != JUMP_INSN || !conditional_jump_p(insn))
    return -1;
  rtx src = set_src(jump_pc_set(insn));
  if (src->code != IF_THEN_ELSE)
    return -1;
  rtx then_arm = rtx_op(src, 1), else_arm = rtx_op(src, 2);
  if (then_arm->code == LABEL_REF) {
    *label = label_ref_label(then_arm);
    return 1;
  }
  // The jump is inverted when its target is in the else arm: it is taken when the condition fails,
  // hence the opposite sense.
  if (else_arm->code == LABEL_REF) {
    *label = label_ref_label(else_arm);
    return 0;
  }
  if (then_arm->code == RETURN)
    return 1;
  if (else_arm->code == RETURN)
    return 0;
  return -1;
}

// Expands the condition as jumps and marks them with the expected outcome. Only the constants 0
// and 1 are handled. A null result means no sequence was produced, and the condition may then have
// to be expanded again.
rtx expand_expect_jump(tree call, rtx if_false_label, rtx if_true_label)
{
  tree arguments = tree_operand(call, 1);
  tree condition = arguments->list.value;
  tree expected = arguments->chain->list.value;
  if (expected->code != INTEGER_CST || !expected->type
      || expected->type->code != INTEGER_TYPE || int_cst_high(expected) != 0
      || int_cst_low(expected) > 1)
    return nullptr;
  // Because the expansion below may be thrown away, the condition must survive a second one: 2
  // rules that out, while 1 is dealt with by the unsave wrapper.
  int hazard = reevaluation_hazard(condition);
  if (hazard == 2)
    return nullptr;
  if (hazard == 1)
    condition = wrap_unsave_expr(condition);
  begin_sequence();
  do_jump(condition, if_false_label, if_true_label);
  rtx seq = collect_sequence();
  finish_sequence();
  if (seq->code != SEQUENCE)
    return nullptr;
  bool predicted = false;
  for (int i = 0; i < rtx_vec_length(seq, 0); i++) {
    rtx insn = rtx_vec_elt(seq, 0, i), label;
    int taken = expect_jump_sense(insn, &label);
    if (taken < 0)
      continue;
    // Two reversals can cancel out. With 0 expected and a jump to IF_FALSE_LABEL, the sense goes
    // 1, 0, 1: the condition is likely false, so the jump is likely taken. Jumps to labels other
    // than the two given are skipped, and a conditional return, having no label, keeps its sense.
    if (int_cst_low(expected) == 0)
      taken = !taken;
    if (label && label == if_false_label)
      taken = !taken;
    else if (label && label != if_true_label)
      continue;
    predict_insn_by_predictor(insn, predictor_builtin_expect,
                              taken ? predicted_taken : predicted_not_taken);
    predicted = true;
  }
  return predicted ? seq : nullptr;
}

/* The operation table of a square root, sine or cosine code. */
static optab_record *math_table_of(int code)
{
  // The float, double and long double variants share a table; the mode passed to expand_unop tells
  // them apart.
  switch (code) {
  case BUILT_IN_SQRT: case BUILT_IN_SQRTF: case BUILT_IN_SQRTL:
    return operation_tables[optab_sqrt];
  case BUILT_IN_SIN: case BUILT_IN_SINF: case BUILT_IN_SINL:
    return operation_tables[optab_sin];
  case BUILT_IN_COS: case BUILT_IN_COSF: case BUILT_IN_COSL:
    return operation_tables[optab_cos];
  default:
    abort_here("builtins");
  }
}

/* Under -fmath-errno: a NaN result (unequal to itself) calls the library
   routine into RESULT so that errno is set. */
static void emit_errno_guard(tree call, rtx result)
{
  rtx label = new_code_label();
  // An ordinary result equals itself and jumps over the call: the root of 4.0 does, while the root
  // of -1.0 is a NaN and falls through to the library.
  emit_cmp_and_jump_insns(result, result, EQ, nullptr, rtx_mode_of(result), 0, label);
  // The call is on a conditional path, so its stack pops must not be delayed past the label, where
  // the path that skipped the call joins.
  current_expansion_state()->defer_pop_inhibit_depth++;
  rtx value = expand_call(call, result, 0);
  if (value != result)
    emit_move_insn(result, value);
  current_expansion_state()->defer_pop_inhibit_depth--;
  emit_label_at_end(label);
}

rtx expand_builtin_mathfn(tree call, rtx, rtx subtarget)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments_match_kinds(arguments, REAL_TYPE, VOID_TYPE))
    return nullptr;
  tree arg = arguments->list.value;
  if (arg->code != VAR_DECL && arg->code != PARM_DECL) {
    /* Protect the argument from a second evaluation by the fallback call. */
    arg = wrap_save_expr(arg);
    // The SAVE_EXPR is stored in the original list before copying, so the original call and its
    // duplicate share one evaluation of the argument.
    arguments->list.value = arg;
    arguments = duplicate_chain(arguments);
    call = duplicate_node(call);
    tree_operand(call, 1) = arguments;
  }
  tree fndecl = tree_operand(tree_operand(call, 0), 0);
  optab_record *table = math_table_of(fndecl->decl.a.function_code);
  rtx op = expand_expr(arg, subtarget, VOIDmode, MODIFIER_NORMAL);
  rtx result = gen_reg_rtx(type_mode(call->type));
  // Pending increments are flushed before the sequence opens; otherwise they could land in it and
  // be lost when it is dropped.
  flush_increment_queue();
  begin_sequence();
  rtx value = expand_unop(type_mode(arg->type), table, op, result, 0);
  if (!value) {
    finish_sequence();
    return nullptr;
  }
  if (value != result)
    emit_move_insn(result, value);
  if (flag_errno_math && !flag_unsafe_math_optimizations)
    emit_errno_guard(call, result);
  // The first insn must be fetched before the sequence is closed, as closing it returns to the
  // outer chain.
  rtx insns = current_first_insn();
  finish_sequence();
  emit_insn_chain_at_end(insns);
  return result;
}

/* A prefetch flag argument: its value, or 0 with WARNING when outside
   0 .. LIMIT; ERROR when not an integer constant. */
static int prefetch_flag(tree arg, int limit, const char *error, const char *warning)
{
  if (arg->code != INTEGER_CST)
    report_error("%s", error);
  int64_t v = (int64_t) int_cst_low(arg);
  // An out-of-range value becomes 0, not the default for an omitted argument: locality 5 gives 0,
  // whereas leaving locality out gives 3.
  if (v < 0 || v > limit) {
    report_warning("%s", warning);
    return 0;
  }
  return (int) v;
}

void expand_prefetch_builtin(tree arguments)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, 0))
    return;
  tree rw = arguments->chain ? arguments->chain->list.value : nullptr;
  tree locality = rw && arguments->chain->chain ? arguments->chain->chain->list.value : nullptr;
  rtx address = expand_expr(arguments->list.value, nullptr, DImode, MODIFIER_NORMAL);
  int rw_value = rw ? prefetch_flag(rw, 1, "second arg to `__builtin_prefetch' must be a constant",
                                    "invalid second arg to __builtin_prefetch; using zero")
                    : 0;
  int locality_value =
      locality ? prefetch_flag(locality, 3, "third arg to `__builtin_prefetch' must be a constant",
                               "invalid third arg to __builtin_prefetch; using zero")
               : 3;
  if (prefetch_sse_enabled || (target_flag_word & MASK_3DNOW)) {
    if (rtx_code_of(address) != REG)
      address = force_into_reg(DImode, address);
    emit_insn_at_end(gen_prefetch(address, make_shared_const_int(rw_value),
                                  make_shared_const_int(locality_value)));
  } else {
    address = shield_from_increment_queue(address, 0);
  }
  // Without a prefetch insn the address is still emitted if it has side effects, so the argument's
  // effects are kept; a plain memory reference is left out.
  if (rtx_code_of(address) != MEM && has_side_effects_p(address))
    emit_insn_at_end(address);
}
