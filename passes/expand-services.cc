/* passes/expand-services.cc: the record through which the expander
   reaches the passes (expand_pass_services, expand/expand.h);
   init_program_state installs it. */
#include "passes/passes.h"
#include "expand/expand.h"

const expand_pass_services expand_pass_services_record = {
  control_flow_insn_p,
  delete_insn_and_dependents,
  read_after_write_conflict_p,
  replacement_for_location,
};
