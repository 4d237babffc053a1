/* toplevel/profile-constructor.cc: the per-file function that hands the
   profile block to the run-time library's __bb_init_func at start-up. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "output/output.h"
#include "toplevel/toplevel.h"
#include "tree/tree.h"
#include "c/c.h"

#include <string.h>

/* A new function "<unique name>ZORBCOV" of no arguments returning
   nothing, bound, announced and made the current function. */
static tree declare_constructor_function(void)
{
  const char *unique = identifier_string(file_function_name_for_kind('I'));
  char *name = join_strings(unique, "ZORBCOV", nullptr);
  tree decl = make_decl_node(FUNCTION_DECL, identifier_for_text(name),
                             function_type_of(void_type(), nullptr));
  free(name);
  decl->decl.external_flag = 0;
  // Public only when the target has no constructor sections: emit_profiler_constructor then
  // records no entry for the function, so its name has to be visible outside the object file.
  decl->f.public_flag = !i386_target_hooks.ctor_dtor_sections_supported;
  // Nothing in the source calls this function, so it is marked used to keep it from being dropped
  // as unreferenced.
  decl->f.used_flag = 1;
  decl->decl.result = make_decl_node(RESULT_DECL, nullptr, void_type());
  // Binding may hand back a different node, so the steps below work on the returned one.
  decl = bind_declaration(decl);
  finish_decl_for_output(decl, nullptr, 1, 0);
  print_function_progress(decl);
  function_being_compiled = decl;
  decl->decl.initial = error_mark_node();
  make_decl_rtl(decl, nullptr);
  return decl;
}

/* The whole pass sequence on DECL with inlining and every profiling
   option off. */
static void compile_without_profiling(tree decl)
{
  // The options are globals that the pass sequence reads; slots 0 to 3 must match the order of the
  // restores below, or later functions compile under the wrong options.
  int saved[4] = {flag_inline_functions, flag_test_coverage, flag_profile_arcs,
                  flag_branch_probabilities};
  flag_inline_functions = flag_test_coverage = flag_profile_arcs = 0;
  flag_branch_probabilities = 0;
  rest_of_compilation(decl);
  flag_inline_functions = saved[0];
  flag_test_coverage = saved[1];
  flag_profile_arcs = saved[2];
  flag_branch_probabilities = saved[3];
}

void emit_profiler_constructor(void)
{
  if (!profile_state.need_profiler_constructor)
    return;
  // Cleared before any work, so one request yields one constructor and a repeated call returns at
  // once.
  profile_state.need_profiler_constructor = 0;
  tree decl = declare_constructor_function();
  begin_function_compilation(decl, current_input_file, current_input_line);
  c_front_end_hooks.push_binding_scope(0);
  expand_function_start(decl, 0);
  char label[32];
  // Gives "*LPBX0", seven bytes with the terminator.
  snprintf(label, sizeof label, "*%s%ld", "LPBX", 0L);
  rtx block = make_rtx_s(SYMBOL_REF, machine_pointer_mode, pool_string_copy(label, -1));
  rtx address = force_into_reg(machine_pointer_mode, block);
  // The 1 counts value and mode pairs: the block's address is the sole argument.
  emit_library_call_void(make_library_symbol("__bb_init_func"), LIBCALL_NORMAL, DImode, 1,
                         address, (int) machine_pointer_mode);
  expand_function_end(current_input_file, current_input_line, 0);
  c_front_end_hooks.pop_binding_scope(1, 0, 1);
  compile_without_profiling(decl);
  if (!quiet_flag)
    fflush(assembler_stream);
  // Undoes the setting made by declare_constructor_function.
  function_being_compiled = nullptr;
  // Relies on the rtl that make_decl_rtl gave the declaration; the address inside that memory
  // reference is what gets recorded.
  if (i386_target_hooks.ctor_dtor_sections_supported)
    i386_target_hooks.record_constructor(mem_address(decl->decl.rtl), 65535);
}
