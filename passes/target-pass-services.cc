/* passes/target-pass-services.cc: target_pass_services_record, the passes'
   services to the target's frame code below them (target_pass_services,
   config/i386/i386.h). */
#include "passes/passes.h"

const target_pass_services target_pass_services_record = {
    expensive_function_p,
};
