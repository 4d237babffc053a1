/* toplevel/upper-services.cc: the records through which the tree layer
   (the expander, the output and the target) and the RTL layer (the
   target, the code generated from its description, the expander and
   reload) reach the folders above them; init_program_state installs
   them. */
#include "toplevel/toplevel.h"
#include "tree/tree.h"
#include "expand/expand.h"
#include "output/output.h"
#include "config/i386/i386.h"
#include "passes/passes.h"

// Fills two constant tables of function pointers and data, through which lower layers call the
// expander, the output and the i386 target without naming them. Most entries are the real
// functions or tables themselves; the small static functions adapt the rest, reading a variable, a
// record field or a hook of i386_target_hooks when they are called. The tables keep no state of
// their own, so an answer follows whatever the underlying record holds at that moment.
static int current_function_no_pending_sizes_p(void)
{
  // With no current function record the answer is 0, and the null pointer is not read through.
  return current_function_record && current_function_record->no_pending_sizes;
}

static int target_branch_cost(void)
{
  return branch_cost_units;
}

static int target_named_sections_supported(void)
{
  return i386_target_hooks.named_sections_supported;
}

static const attribute_entry *target_attribute_specs(void)
{
  return i386_target_hooks.attribute_specs;
}

static void target_initial_type_attributes(tree type)
{
  i386_target_hooks.initial_type_attributes(type);
}

static void target_add_decl_attributes(tree node, tree *attributes)
{
  i386_target_hooks.add_decl_attributes(node, attributes);
}

static int target_msvc_bitfield_rules_p(tree record)
{
  return i386_target_hooks.msvc_bitfield_rules_p(record);
}

// Filled by position, so the entries must stand in the order of the members of
// upper_layer_services. Two neighbours of the same function type could be swapped without a
// compile error.
const upper_layer_services upper_layer_services_record = {
    fold_builtin_call,
    expand_size_expression,
    current_function_no_pending_sizes_p,
    decompose_component_reference,
    clone_decl_into_caller,
    declare_weak_symbol,
    ix86_field_alignment,
    ix86_build_va_list_type,
    target_branch_cost,
    target_named_sections_supported,
    target_attribute_specs,
    target_initial_type_attributes,
    target_add_decl_attributes,
    target_msvc_bitfield_rules_p,
};

// Filled by member name, in the order the struct declares them. A member left out here still
// compiles and is null or zero unless the struct gives it a default, so a new service has to be
// added here as well.
const rtl_upper_layer_services rtl_upper_services_record = {
    .recognize_pattern = recognize_pattern,
    .added_clobbers_hard_reg_p = added_clobbers_hard_reg_p,
    .add_clobbers = add_clobbers,
    .insn_extract = insn_extract,
    .insn_code_name = insn_code_name,
    .insn_code_table = insn_code_table,
    .insn_code_count = NUM_INSN_CODES,
    .reg_class_contents_table = reg_class_contents_table,
    .regno_class_map = regno_class_map,
    .hard_regno_nregs = ix86_hard_regno_nregs,
    .hard_reg_mode_ok_p = ix86_hard_reg_mode_ok_p,
    .address_is_legitimate = ix86_address_is_legitimate,
    .fits_simm32_p = fits_simm32_p,
    .fits_zimm32_p = fits_zimm32_p,
    .x87_constant_kind = x87_constant_kind,
    .sse_zero_constant_p = sse_zero_constant_p,
    .pic_displacement_ok_p = pic_displacement_ok_p,
    .mentions_symbol_or_label_p = mentions_symbol_or_label_p,
    .add_constant_to_rtx = add_constant_to_rtx,
    .emit_move_insn = emit_move_insn,
    .copy_to_new_reg = copy_to_new_reg,
    .force_into_reg = force_into_reg,
    .ensure_valid_mem = ensure_valid_mem,
    .make_valid_memory_address = make_valid_memory_address,
    .insn_exists_for_rtx_code = insn_exists_for_rtx_code,
    .mode_for_extraction = mode_for_extraction,
    .note_temp_slot_address_change = note_temp_slot_address_change,
    .pool_constant_mode = pool_constant_mode,
    .pool_constant_value = pool_constant_value,
    .clear_of_earlyclobber_p = clear_of_earlyclobber_p,
};
