/* config/i386/i386-hooks.cc: the target hook record through which the
   language-independent compiler reaches the back end's directives,
   section and attribute operations and capability flags. */
#include "config/i386/i386.h"
#include "output/output.h"
#include "base/base.h"

const target_hooks i386_target_hooks = {
  "", "",                                   /* sub-expressions are never grouped */
  "\t.byte\t",
  "\t.word\t", "\t.long\t", "\t.quad\t", nullptr,
  "\t.word\t", "\t.long\t", "\t.quad\t", nullptr,
  write_integer_by_directive,
  write_nothing_for_frame,
  write_nothing_for_stream,
  write_nothing_for_stream,
  write_nothing_for_frame,
  i386_pe_write_section_directive,
  enter_exception_section,
  enter_eh_frame_section,
  record_constructor,
  record_destructor,
  /* The scheduling hooks (i386-sched.cc); the slots left null take the
     scheduler's defaults. */
  ix86_sched_dependence_cost,
  nullptr,                                  /* sched_priority_tweak */
  ix86_insns_per_cycle,
  ix86_variable_issue,
  ix86_sched_reset_decoder_state,
  nullptr,                                  /* sched_block_end */
  ix86_sched_reorder_ready,
  nullptr,                                  /* sched_ready_reorder_late */
  nullptr,                                  /* sched_cycle_note */
  merge_dll_decl_attribute_lists,
  merge_type_attribute_lists,
  target_attribute_table,
  ix86_callconv_types_compatible_p,
  default_initial_type_attributes,
  default_add_decl_attributes,
  default_attributes_allow_inline,
  default_msvc_bitfield_rules_p,
  ix86_declare_builtins,
  ix86_expand_target_builtin,
  i386_pe_section_flags,
  1,                                        /* named sections */
  1,                                        /* constructor and destructor sections */
  jumps_never_frozen,
};
