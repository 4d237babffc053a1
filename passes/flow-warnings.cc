/* passes/flow-warnings.cc: the register-variable warnings that flow
   analysis makes possible: variables that may be used uninitialized or
   clobbered by longjmp, and arguments longjmp may clobber. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/flag-options.h"
#include "base/base.h"

// Sibling blocks are followed by the loop and nested ones by recursion, so the depth is that of
// the scopes.
static void warn_block_variables(tree block)
{
  for (; block; block = block->chain) {
    for (tree v = block->block.vars; v; v = v->chain) {
      // The life sets are indexed by register number, so only variables held in a REG can be
      // looked up.
      if (v->code != VAR_DECL || !v->decl.rtl || v->decl.rtl->code != REG)
        continue;
      int regno = (int) reg_number(v->decl.rtl);
      // Being live at entry means some path may read the register before a full set. One variable
      // can get both this warning and the next.
      if (warn_uninitialized && !aggregate_type_code_p(v->type) && !v->decl.initial
          && register_live_at_entry_p(regno))
        warning_about_decl(v, "`%s' might be used uninitialized in this function");
      if (extra_warnings_flag && setjmp_endangers_reg_p(regno))
        warning_about_decl(v, "variable `%s' might be clobbered by `longjmp' or `vfork'");
    }
    warn_block_variables(block->block.subblocks);
  }
}

void warn_uninitialized_variables(void)
{
  if (tree outer = function_block_tree())
    warn_block_variables(outer);
}

void warn_clobbered_arguments(void)
{
  if (!current_function_record || !current_function_record->declaration)
    return;
  // An argument normally arrives live at entry, so that alone is not reported. Once it is also in
  // setjmp_live_registers, entry liveness is enough, even if the body never sets it again.
  for (tree p = current_function_record->declaration->decl.arguments; p; p = p->chain)
    if (p->decl.rtl && p->decl.rtl->code == REG
        && setjmp_endangers_reg_p((int) reg_number(p->decl.rtl)))
      warning_about_decl(p, "argument `%s' might be clobbered by `longjmp' or `vfork'");
}
