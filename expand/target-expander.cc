/* expand/target-expander.cc: target_expander_record, the expander's
   services to the target's expanders, splitters and built-ins below it
   (target_expander_services, config/i386/i386.h). */
#include "expand/expand.h"

// Answers the target's questions about the function being expanded through small adapters, and
// gathers them with the expander's own functions in one constant table. The adapters read
// current_function_record at the time of the call, so the table stays valid from function to
// function.
static int32_t current_popped_argument_bytes(void)
{
  return current_function_record->popped_argument_bytes;
}

static target_function_facts current_facts(void)
{
  const function_record *f = current_function_record;
  target_function_facts facts;
  facts.needed_stack_alignment = f->needed_stack_alignment;
  facts.preferred_stack_alignment = f->preferred_stack_alignment;
  facts.outgoing_argument_bytes = f->outgoing_argument_bytes;
  facts.alloca_called = f->alloca_called;
  facts.eh_return_called = f->eh_return_called;
  facts.profiled = f->profiled;
  // This one comes from a global, not from the record.
  facts.sp_is_unchanging = current_function_sp_is_unchanging != 0;
  return facts;
}

static void **machine_record_of(function_record *f)
{
  // Returns the address of the slot, so the caller can also store a new record; null F selects the
  // current function.
  return &(f ? f : current_function_record)->machine_record;
}

// The initializers are positional and must keep the order of the fields.
const target_expander_services target_expander_record = {
    emit_move_insn,
    force_into_reg,
    copy_to_mode_reg,
    add_constant_to_rtx,
    ensure_valid_mem,
    convert_rtx_to_mode,
    expand_binop,
    expand_simple_binop,
    expand_simple_unop,
    emit_cmp_and_jump_insns,
    emit_flag_from_comparison,
    place_in_constant_pool,
    pool_constant_value,
    expand_expr,
    build_tree_from_rtx,
    make_decl_rtl,
    allocate_stack_slot,
    current_frame_size,
    current_popped_argument_bytes,
    current_facts,
    machine_record_of,
};
