/* expand/function-chain.cc: static chains of nested functions: the display
   of enclosing frames, addresses of enclosing functions' variables,
   trampolines and the saved argument pointer. */
#include "expand/expand-internal.h"

#include "config/i386/i386.h"
#include "base/base.h"

/* Bytes of a trampoline slot: the code plus the alignment less one. */
static const int trampoline_slot_bytes = 23;

/* FUNCTION is the one being compiled or the one being merged into it. */
static bool current_or_inlined_p(tree function)
{
  return function == function_being_compiled || function == inline_function_being_merged;
}

/* The current record's display entry for FUNCTION: the pseudo holding
   that function's frame pointer, or null. */
static rtx display_entry(tree function)
{
  function_record *f = current_function_record;
  for (tree d = f ? f->context_display : nullptr; d; d = d->chain)
    if (d->list.purpose == function)
      return tree_rtx_operand(d->list.value, 1);
  return nullptr;
}

/* An RTL_EXPR holding X, for the records' tree lists. */
static tree rtl_holder(rtx x)
{
  tree t = make_node(RTL_EXPR);
  tree_operand(t, 0) = nullptr;
  tree_rtx_operand(t, 1) = x;
  return t;
}

rtx lookup_static_chain(tree decl)
{
  tree context = enclosing_function_decl(decl);
  if (!context || (decl->code == FUNCTION_DECL && decl->decl.regdecl_flag))
    return nullptr;
  if (current_or_inlined_p(context))
    return shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  rtx chain = display_entry(context);
  if (!chain)
    abort_with_location("function", __LINE__, "lookup_static_chain");
  return chain;
}

/* The argument pointer of the suspended record R, loaded from its save
   slot through the static chain; VARIABLE belongs to R's function. */
static rtx enclosing_argument_pointer(function_record *r, tree variable)
{
  rtx slot = argument_pointer_save_slot(r);
  rtx address = fix_lexical_addr(mem_address(slot), variable);
  rtx mem = make_mem_rtx(pointer_machine_mode, make_valid_memory_address(DImode, address));
  assign_mem_alias_set(mem, alias_set_for_frame());
  return copy_to_new_reg(mem);
}

rtx fix_lexical_addr(rtx address, tree variable)
{
  tree context = enclosing_function_decl(variable);
  if (!context || current_or_inlined_p(context))
    return address;
  function_record *r = find_function_data(context);
  if (address->code == ADDRESSOF && rtx_op(address, 0)->code == MEM)
    address = mem_address(rtx_op(address, 0));
  rtx reg;
  int64_t displacement = 0;
  if (address->code == REG) {
    reg = address;
  } else if (address->code == PLUS && rtx_op(address, 0)->code == REG
             && rtx_op(address, 1)->code == CONST_INT) {
    reg = rtx_op(address, 0);
    displacement = const_int_value(rtx_op(address, 1));
  } else {
    abort_with_location("function", __LINE__, "fix_lexical_addr");
  }
  rtx base = nullptr;
  if (reg == r->internal_argument_pointer)
    base = enclosing_argument_pointer(r, variable);
  else if (reg == shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS])
    base = display_entry(context);
  if (!base)
    abort_with_location("function", __LINE__, "fix_lexical_addr");
  return add_constant_to_rtx(base, displacement);
}

/* ---- Trampolines ---- */

rtx align_trampoline_address(rtx address)
{
  rtx target = gen_reg_rtx(DImode);
  rtx sum = expand_simple_binop(DImode, PLUS, address, const0_rtx(), target, 1,
                                method_library_widen);
  return expand_simple_binop(DImode, AND, sum, constm1_rtx(), target, 1, method_library_widen);
}

rtx adjust_trampoline_address(rtx address)
{
  return align_trampoline_address(address);
}

/* The slot of FUNCTION's trampoline on the chain LIST, or null. */
static rtx trampoline_slot_on(tree list, tree function)
{
  for (tree t = list; t; t = t->chain)
    if (t->list.purpose == function)
      return tree_rtx_operand(t->list.value, 1);
  return nullptr;
}

rtx nested_function_trampoline_address(tree function)
{
  function_record *f = current_function_record;
  if (rtx slot = trampoline_slot_on(f->trampoline_chain, function))
    return adjust_trampoline_address(mem_address(slot));
  for (function_record *r = suspended_function_chain; r; r = r->outer_record)
    if (rtx slot = trampoline_slot_on(r->trampoline_chain, function))
      return adjust_trampoline_address(fix_lexical_addr(mem_address(slot), function));
  tree context = enclosing_function_decl(function);
  function_record *owner = !context || current_or_inlined_p(context) ? f
                                                                     : find_function_data(context);
  rtx slot = allocate_stack_slot_in(BLKmode, trampoline_slot_bytes, 0, owner);
  owner->trampoline_chain = cons_list_node(function, rtl_holder(slot), owner->trampoline_chain);
  return adjust_trampoline_address(fix_lexical_addr(mem_address(slot), function));
}

/* At the end of the function that owns them, the code of every trampoline
   is stored into its slot before the re-entry note. */
void initialise_trampolines(function_record *f)
{
  for (tree t = f->trampoline_chain; t; t = t->chain) {
    tree function = t->list.purpose;
    rtx slot = tree_rtx_operand(t->list.value, 1);
    begin_sequence();
    rtx tramp = align_trampoline_address(mem_address(slot));
    x86_initialize_trampoline(tramp, mem_address(decl_rtl_made(function)),
                              lookup_static_chain(function));
    rtx insns = current_first_insn();
    finish_sequence();
    if (insns)
      emit_insn_chain_preceding(insns, f->tail_call_reentry);
  }
}

/* ---- The display of enclosing frames ---- */

/* A nested function's frame pointers of its enclosing functions: the
   incoming static chain for the innermost, then for each one further out
   the chain that function stored in the first slot of its own frame. */
void build_context_display(function_record *f, rtx chain_slot)
{
  tree context = enclosing_function_decl(f->declaration);
  if (!f->needs_static_chain || !context)
    return;
  if (static_chain_rtxes[1]->code == REG)
    emit_move_insn(static_chain_rtxes[1], chain_slot);
  rtx frame = copy_to_new_reg(static_chain_rtxes[1]);
  for (;;) {
    f->context_display = cons_list_node(context, rtl_holder(frame), f->context_display);
    context = enclosing_function_decl(context);
    if (!context)
      break;
    rtx mem = make_mem_rtx(pointer_machine_mode, add_constant_to_rtx(frame, -8));
    assign_mem_alias_set(mem, alias_set_for_frame());
    frame = copy_to_new_reg(mem);
    if (optimization_level == 0)
      f->save_expr_registers = new_expr_list_node(REG_NOTE_NONE, frame, f->save_expr_registers);
  }
}

/* ---- The saved argument pointer ---- */

rtx argument_pointer_save_slot(function_record *r)
{
  if (!r->argument_pointer_save_slot)
    r->argument_pointer_save_slot = allocate_stack_slot_in(pointer_machine_mode, 8, 0, r);
  rtx slot = r->argument_pointer_save_slot;
  if (r == current_function_record && !r->argument_pointer_save_initialised) {
    begin_sequence();
    emit_move_insn(ensure_valid_mem(slot), shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS]);
    rtx insns = current_first_insn();
    finish_sequence();
    enter_outermost_chain();
    rtx first = current_first_insn();
    leave_outermost_chain();
    emit_insns_after(insns, first);
    r->argument_pointer_save_initialised = 1;
  }
  return slot;
}
