/* expand/function-unshare.cc: the used-mark unsharing of a whole
   function: its parameters (given their RTL when they have none yet), the
   outermost block's variables, its insns and its stack-slot list, and
   unsharing it again as if every mark had been cleared, or the check
   that this would copy nothing. */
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

/* The parameters and the outermost block's variables, which the walk
   unshares before the insns. */
static void unshare_function_decls(tree fndecl)
{
  for_each_parameter_rtl(fndecl, [](rtx *rtl) { *rtl = copy_rtx_if_used(*rtl); });
  tree body = fndecl->decl.initial;
  if (body && body->code == BLOCK)
    unshare_block_decls(body);
}

void unshare_function_rtl(tree fndecl, rtx first)
{
  unshare_function_decls(fndecl);
  unshare_insn_chain(first);
  rtx *slots = function_stack_slot_list();
  *slots = copy_rtx_if_used(*slots);
}

/* Unsharing again after the marks of every root are cleared: one walk
   that clears what it passes over as it goes (see begin_unsharing_again).
   The checking build clears them all first as well, and the walk checks
   that each mark it reads agrees with its own record. */
static void clear_function_marks(tree fndecl, rtx first)
{
#if ZORB_CHECKING
  clear_insn_chain_marks(first);
  tree body = fndecl->decl.initial;
  if (body && body->code == BLOCK)
    clear_block_decl_marks(body);
  for_each_parameter_rtl(fndecl, [](rtx *rtl) { clear_rtx_used_marks(*rtl); });
  clear_rtx_used_marks(*function_stack_slot_list());
#else
  (void) fndecl;
  (void) first;
#endif
}

void redo_rtl_unsharing(rtx first)
{
  tree fndecl = function_being_compiled;
  clear_function_marks(fndecl, first);
  begin_unsharing_again();
  unshare_function_rtl(fndecl, first);
  end_unsharing_again();
}

void redo_rtl_unsharing_with(rtx first, bool (*before_insn)(rtx insn))
{
  tree fndecl = function_being_compiled;
  clear_function_marks(fndecl, first);
  begin_unsharing_again();
  unshare_function_decls(fndecl);
  rtx next;
  for (rtx insn = first; insn; insn = next) {
    next = insn_next(insn);
    if (insn_class_p(insn) && before_insn(insn))
      unshare_insn_again(insn);
  }
  rtx *slots = function_stack_slot_list();
  *slots = copy_rtx_if_used(*slots);
  end_unsharing_again();
}

tree unsharing_stands_for;

static bool block_decls_unshared_p(tree block)
{
  for (; block; block = block->chain) {
    for (tree decl = block->block.vars; decl; decl = decl->chain)
      if (!unshared_in_walk_p(decl->decl.rtl))
        return false;
    if (!block_decls_unshared_p(block->block.subblocks))
      return false;
  }
  return true;
}

/* Whether unsharing again would copy nothing: no node of the roots it
   walks is reached twice, and every parameter has its RTL. */
static bool function_unshared_p(tree fndecl, rtx first)
{
  for (tree parm = fndecl->decl.arguments; parm; parm = parm->chain)
    if (!parm->decl.rtl || !unshared_in_walk_p(parm->decl.rtl))
      return false;
  tree body = fndecl->decl.initial;
  if (body && body->code == BLOCK && !block_decls_unshared_p(body))
    return false;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_class_p(insn)
        && !(unshared_in_walk_p(insn_pattern(insn)) && unshared_in_walk_p(insn_reg_notes(insn))
             && unshared_in_walk_p(insn_log_links(insn))))
      return false;
  return unshared_in_walk_p(*function_stack_slot_list());
}

void verify_function_unshared(tree fndecl, rtx first)
{
  begin_unsharing_again();
  bool unshared = function_unshared_p(fndecl, first);
  end_unsharing_again();
  if (!unshared)
    abort_with_location("function", __LINE__, "unshare");
}
