/* tests/upper-services-start.cc: linked into every unit-test program of
   the source folders: installs the record through which the RTL layer
   reaches the folders above it before any test runs, as init_program_state
   does in the compiler (the tests start the other layers themselves). */
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"

[[maybe_unused]] static const bool rtl_upper_services_installed =
    (rtl_upper_services = &rtl_upper_services_record, true);
