/* toplevel/upper-services.cc: the record through which the tree layer
   reaches the folders above it (the expander, the output and the target);
   init_program_state installs it. */
#include "toplevel/toplevel.h"
#include "tree/tree.h"
#include "expand/expand.h"
#include "output/output.h"
#include "config/i386/i386.h"

static int current_function_no_pending_sizes_p(void)
{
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
