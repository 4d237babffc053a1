/* toplevel/flags.cc: the global option variables of the compiler proper,
   set by the option decoder and read everywhere. */
#include "toplevel/toplevel.h"

int optimization_level;
int optimizing_for_size;
int extra_warnings_flag;
int flag_omit_frame_pointer;
int flag_pcc_struct_return;
int flag_asynchronous_unwind_tables;
int flag_schedule_insns;
int flag_pic;
int flag_unsafe_math_optimizations;
int align_loops, align_loops_max_skip, align_jumps, align_jumps_max_skip;
int align_labels, align_labels_max_skip, align_functions;
