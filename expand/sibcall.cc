/* expand/sibcall.cc: the call placeholders left by expand_call: each
   becomes its tail-recursion jump, its sibling call or its normal call
   (passes/sibcall-pass.cc chooses which). */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

void replace_call_placeholder(rtx insn, int choice)
{
  rtx pattern = insn_pattern(insn);
  rtx sequence;
  switch (choice) {
  case SIBCALL_NORMAL: sequence = rtx_op(pattern, 0); break;
  case SIBCALL_TAIL_RECURSION: sequence = rtx_op(pattern, 2); break;
  case SIBCALL_SIBLING: sequence = rtx_op(pattern, 1); break;
  default: abort_here("sibcall");
  }
  if (sequence)
    emit_insn_chain_preceding(sequence, insn);
  if (rtx label = rtx_op(pattern, 3))
    label->in_struct = 0;
  remove_insn(insn);
}

void replace_nested_placeholders(rtx first)
{
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    if (insn->code == CALL_INSN && insn_pattern(insn)->code == CALL_PLACEHOLDER)
      replace_call_placeholder(insn, SIBCALL_NORMAL);
  }
}
