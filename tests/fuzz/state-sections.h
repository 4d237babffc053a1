/* tests/fuzz/state-sections.h: force-included into every compiler source in
   the fuzz build; the compiler's writable globals go to two named sections
   that the harness saves after start-up and restores after each input. */
#pragma clang section bss = "zorb.state.bss" data = "zorb.state.data"
