/* expand/function-unshare.cc: the used-mark unsharing of a whole
   function: its parameters (given their RTL when they have none yet), the
   outermost block's variables, its insns and its stack-slot list, and
   unsharing it again as if every mark had been cleared. */
#include "expand/expand-internal.h"
#include "rtl/rtl.h"
#include "base/base.h"

#if ZORB_CHECKING
static void clear_insn_chain_marks(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_class_p(insn)) {
      clear_rtx_used_marks(insn_pattern(insn));
      clear_rtx_used_marks(insn_reg_notes(insn));
      clear_rtx_used_marks(insn_log_links(insn));
    }
}
#endif

/* The parameters of FNDECL, their RTL made when not yet set. */
template <class F> static void for_each_parameter_rtl(tree fndecl, F fn)
{
  for (tree parm = fndecl->decl.arguments; parm; parm = parm->chain) {
    if (!parm->decl.rtl)
      make_decl_rtl(parm, nullptr);
    fn(&parm->decl.rtl);
  }
}

void unshare_function_rtl(tree fndecl, rtx first)
{
  for_each_parameter_rtl(fndecl, [](rtx *rtl) { *rtl = copy_rtx_if_used(*rtl); });
  tree body = fndecl->decl.initial;
  if (body && body->code == BLOCK)
    unshare_block_decls(body);
  unshare_insn_chain(first);
  rtx *slots = function_stack_slot_list();
  *slots = copy_rtx_if_used(*slots);
}

/* Unsharing again after the marks of every root are cleared: one walk
   that clears what it passes over as it goes (see begin_unsharing_again).
   The checking build clears them all first as well, and the walk checks
   that each mark it reads agrees with its own record. */
void redo_rtl_unsharing(rtx first)
{
  tree fndecl = function_being_compiled;
#if ZORB_CHECKING
  clear_insn_chain_marks(first);
  tree body = fndecl->decl.initial;
  if (body && body->code == BLOCK)
    clear_block_decl_marks(body);
  for_each_parameter_rtl(fndecl, [](rtx *rtl) { clear_rtx_used_marks(*rtl); });
  clear_rtx_used_marks(*function_stack_slot_list());
#endif
  begin_unsharing_again();
  unshare_function_rtl(fndecl, first);
  end_unsharing_again();
}
