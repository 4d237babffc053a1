/* output/target-services.cc: the record through which the target's output
   code reaches the assembler output (target_output_services,
   config/i386/i386.h), and its installation with the target hook
   record's slots that point at the output. */
#include "output/output.h"
#include "config/i386/i386.h"

static const target_output_services output_target_services_record = {
  asm_fprintf,
  write_insn_template,
  write_address_operand,
  write_label_operand,
  write_constant_expression,
  report_operand_output_error,
  insn_length_of,
  insn_address_of,
  branch_reference_address,
  final_forward_branch_p,
  is_leaf_function,
  enter_drectve_section,
};

void install_output_services(void)
{
  target_output = &output_target_services_record;
  i386_target_hooks.write_integer = write_integer_by_directive;
  i386_target_hooks.select_exception_section = enter_exception_section;
  i386_target_hooks.select_eh_frame_section = enter_eh_frame_section;
  i386_target_hooks.record_constructor = record_constructor;
  i386_target_hooks.record_destructor = record_destructor;
}
