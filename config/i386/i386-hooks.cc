/* config/i386/i386-hooks.cc: the target hook record through which the
   language-independent compiler reaches the back end's directives,
   section and attribute operations and capability flags, and the
   record through which the target's output code reaches the output. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

const target_output_services *target_output;

/* The slots left null that point at the output's operations are filled
   by it at start-up (install_output_services). */
target_hooks i386_target_hooks = {
  "", "",                                   /* sub-expressions are never grouped */
  "\t.byte\t",
  "\t.word\t", "\t.long\t", "\t.quad\t", nullptr,
  "\t.word\t", "\t.long\t", "\t.quad\t", nullptr,
  nullptr,                                  /* write_integer */
  write_nothing_for_frame,
  write_nothing_for_stream,
  write_nothing_for_stream,
  write_nothing_for_frame,
  i386_pe_write_section_directive,
  nullptr,                                  /* select_exception_section */
  nullptr,                                  /* select_eh_frame_section */
  nullptr,                                  /* record_constructor */
  nullptr,                                  /* record_destructor */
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
