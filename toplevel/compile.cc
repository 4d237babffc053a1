/* toplevel/compile.cc: the whole-file compile step: the parse, the end of
   file (pending globals, unused-declaration warnings, end records). */
#include "toplevel/toplevel.h"
#include "c/c.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "output/output.h"
#include "passes/passes.h"
#include "tree/tree.h"

/* ---- The end of the file ---- */

static bool assembler_name_referenced(tree decl)
{
  // The name may not be made yet, so the hook gets a chance first and the field is read again
  // afterwards. A declaration that still has no name counts as unreferenced; otherwise the answer
  // is the flag on the name's identifier, not on the declaration.
  if (!decl->decl.assembler_name && assembler_name_setter_hook)
    assembler_name_setter_hook(decl);
  tree name = decl->decl.assembler_name;
  return name && name->f.static_flag;
}

static bool static_variable_wanted(tree decl)
{
  if (assembler_name_referenced(decl))
    return true;
  if (decl->decl.referenced_only_flag)
    return false;
  // Here nothing refers to the variable. A writable or public one is still written; a private
  // read-only one only at level 0 with flag_keep_static_consts set, and not when the compiler made
  // it.
  return !decl->f.readonly_flag || decl->f.public_flag
         || (optimization_level == 0 && flag_keep_static_consts
             && !decl->decl.compiler_generated_flag);
}

// emit_pending_round calls through this pointer, so the step that compiles a saved body can be
// replaced without touching the rounds.
void (*compile_deferred_function)(tree decl) = compile_saved_inline_function;

static bool deferred_function_wanted(tree decl)
{
  if (flag_keep_inline_functions)
    return true;
  if (decl->f.public_flag && !decl->decl.referenced_only_flag)
    return true;
  return assembler_name_referenced(decl);
}

/* One round over the declarations; true when it wrote something.  A
   write counts only when it marked the declaration written, so the
   rounds end even while the output steps are missing. */
static bool emit_pending_round(tree *decls, int count)
{
  bool wrote = false;
  for (int i = 0; i < count; i++) {
    tree d = decls[i];
    if (d->f.asm_written_flag || d->decl.external_flag)
      continue;
    if (d->code == VAR_DECL && d->f.static_flag) {
      if (static_variable_wanted(d))
        finish_decl_for_output(d, nullptr, 1, 1);
    } else if (d->code == FUNCTION_DECL && d->decl.initial && d->decl.u2.saved_insns) {
      if (deferred_function_wanted(d))
        compile_deferred_function(d);
    } else
      continue;
    wrote |= d->f.asm_written_flag != 0;
  }
  return wrote;
}

int emit_pending_globals(tree *decls, int count)
{
  for (int i = 0; i < count; i++) {
    tree d = decls[i];
    d->decl.defer_output_flag = 0;
    if (d->code == VAR_DECL && !d->decl.size && incomplete_decl_hook)
      incomplete_decl_hook(d);
  }
  bool any = false;
  // Writing one body can mark further names as referenced, so rounds repeat until one writes
  // nothing. Suppose static f uses static g and g stands first: round one skips g and writes f,
  // round two writes g, round three ends the loop. Written declarations are skipped, so each
  // successful round leaves fewer.
  while (emit_pending_round(decls, count))
    any = true;
  return any;
}

static void check_static_function(tree d)
{
  if (d->code != FUNCTION_DECL || d->decl.initial || !d->decl.external_flag
      || d->decl.compiler_generated_flag || d->f.public_flag)
    return;
  tree name = d->decl.assembler_name;
  bool referenced = name && name->f.static_flag;
  if (!warn_unused_function && !referenced)
    return;
  if (referenced)
    pedantic_warning_for_decl(d, "`%s' used but never defined");
  else
    warning_about_decl(d, "`%s' declared `static' but never defined");
  // Becomes public before assemble_external, since the symbol now has to come from outside this
  // file.
  d->f.public_flag = 1;
  assemble_external(d);
}

static bool unused_warning_wanted(tree d)
{
  bool kind_wanted = (d->code == FUNCTION_DECL && warn_unused_function && !d->decl.inline_flag)
                     || (d->code == VAR_DECL && warn_unused_variable && !d->f.readonly_flag);
  return kind_wanted && !d->decl.in_system_header_flag && !d->decl.external_flag
         && !d->f.public_flag && !d->f.used_flag
         && !(d->decl.name && d->decl.name->f.used_flag)
         && !(d->code == VAR_DECL && d->decl.regdecl_flag);
}

void check_unused_globals(tree *decls, int count)
{
  for (int i = 0; i < count; i++) {
    tree d = decls[i];
    // A static variable that was never written has no storage, so its rtl is dropped before
    // debug_global_decl below looks at the declaration.
    if (d->code == VAR_DECL && d->f.static_flag && !d->f.asm_written_flag)
      d->decl.rtl = nullptr;
    check_static_function(d);
    if (unused_warning_wanted(d))
      warning_about_decl(d, "`%s' defined but not used");
    timevar_push(phase_symout);
    debug_global_decl(d);
    timevar_pop(phase_symout);
  }
}

/* The file-scope declarations, in reverse chain order (the order in
   which they were declared). */
static tree *file_scope_decl_array(int *count)
{
  tree chain = current_scope_decls();
  int n = chain_length(chain);
  // One slot is requested even for an empty chain, which avoids a zero-size allocation. The caller
  // frees the array, but not the declarations it points to.
  tree *array = (tree *) malloc_or_exit((n ? n : 1) * sizeof(tree));
  int i = n;
  // Filling from the back turns a chain c, b, a into a, b, c.
  for (tree d = chain; d; d = d->chain)
    array[--i] = d;
  *count = n;
  return array;
}

static void finish_profiling_files(void)
{
  if (!(flag_profile_arcs || flag_test_coverage || flag_branch_probabilities)
      || !pass_table[PASS_BRANCH_PROB].body)
    return;
  timevar_push(phase_dump_files);
  open_pass_dump(DUMP_BP, nullptr);
  profile_files_close();
  close_pass_dump(DUMP_BP, nullptr, nullptr);
  timevar_pop(phase_dump_files);
}

static void write_combine_statistics_dump(void)
{
  if (optimization_level < 1 || !pass_table[PASS_COMBINE].body)
    return;
  if (!open_pass_dump(DUMP_COMBINE, nullptr))
    return;
  timevar_push(phase_dump_files);
  write_combine_totals(dump_stream);
  close_pass_dump(DUMP_COMBINE, nullptr, nullptr);
  timevar_pop(phase_dump_files);
}

void compile_source_file(void)
{
  if (!flag_syntax_only)
    active_debug_hooks->open_debug_output(main_source_name);
  reset_final_state(main_source_name);
  init_assembler_output_tables();
  if (dwarf2_frame_wanted_p())
    frame_info_begin();
  profile_files_open();
  timevar_push(phase_parser);
  c_parse_translation_unit();
  c_front_end_hooks.unwind_scopes();
  timevar_pop(phase_parser);
  // For a mere syntax check no debug output was opened above, so the steps that write or close
  // output are skipped and the profile files are dropped instead of closed.
  if (flag_syntax_only) {
    profile_files_abandon();
    return;
  }
  int count;
  tree *decls = file_scope_decl_array(&count);
  // Must come before check_unused_globals, which reads the written flags and the name references
  // that these rounds leave behind.
  emit_pending_globals(decls, count);
  emit_profiler_constructor();
  check_unused_globals(decls, count);
  free(decls);
  finish_weak_declarations();
  timevar_push(phase_symout);
  // Pairs with frame_info_begin above, under the same condition.
  if (dwarf2_frame_wanted_p())
    frame_info_end();
  debug_close_file(main_source_name);
  timevar_pop(phase_symout);
  dw2_write_indirect_constants();
  end_final(dump_name_base);
  finish_profiling_files();
  i386_pe_write_file_end(assembler_stream);
  write_combine_statistics_dump();
}
