/* expand/function-unshare.cc: the used-mark unsharing of a whole
   function: its parameters (given their RTL when they have none yet), the
   outermost block's variables, its insns and its stack-slot list, and
   the clearing of every mark before unsharing again. */
#include "expand/expand-internal.h"
#include "rtl/rtl.h"
#include "base/base.h"

static void clear_insn_chain_marks(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_class_p(insn)) {
      clear_rtx_used_marks(insn_pattern(insn));
      clear_rtx_used_marks(insn_reg_notes(insn));
      clear_rtx_used_marks(insn_log_links(insn));
    }
}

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

void redo_rtl_unsharing(rtx first)
{
  tree fndecl = function_being_compiled;
  clear_insn_chain_marks(first);
  tree body = fndecl->decl.initial;
  if (body && body->code == BLOCK)
    clear_block_decl_marks(body);
  for_each_parameter_rtl(fndecl, [](rtx *rtl) { clear_rtx_used_marks(*rtl); });
  clear_rtx_used_marks(*function_stack_slot_list());
  unshare_function_rtl(fndecl, first);
}
