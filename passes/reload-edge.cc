/* passes/reload-edge.cc: insns left after a block's call or throwing insn
   moved onto its fallthrough edge, and exception-region notes for reload
   insns around a throwing insn. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "base/base.h"

/* Control may leave BB abnormally from its last call or throwing insn,
   but that insn is not the block's end. */
static bool abnormal_exit_misplaced_p(basic_block bb)
{
  bool abnormal = false;
  for (edge e = bb->successors; e; e = e->next_succ)
    if ((e->flags & edge_abnormal_call)
        || (e->flags & (edge_abnormal | edge_eh)) == (edge_abnormal | edge_eh))
      abnormal = true;
  if (!abnormal)
    return false;
  rtx end = bb->last_insn;
  return end->code != CALL_INSN && !insn_can_throw_locally(end);
}

static edge fallthru_successor(basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->flags & edge_fallthru)
      return e;
  return nullptr;
}

/* The insns after AFTER up to STOP go onto FALL.  Without a fallthrough
   edge there is no place for them: USE and CLOBBER insns are dropped
   (they only mark liveness); anything else is an internal error. */
static void move_to_fallthru(rtx after, rtx stop, edge fall)
{
  if (!fall)
    for (rtx insn = insn_next(after); insn && insn != stop; insn = insn_next(insn))
      if (rtl_insn_code_p(insn) && insn_pattern(insn)->code != USE
          && insn_pattern(insn)->code != CLOBBER)
        abort_with_location("reload1", __LINE__, "fixup_abnormal_edges");
  rtx insn = insn_next(after);
  while (insn && insn != stop) {
    rtx next = insn_next(insn);
    if (rtl_insn_code_p(insn)) {
      delete_insn(insn);
      if (fall) {
        insn->volatil = 0;
        insert_insn_on_edge(make_rtx_E(SEQUENCE, VOIDmode, rtx_vector_from_args(1, insn)), fall);
      }
    }
    insn = next;
  }
}

void fixup_abnormal_edges(void)
{
  bool inserted = false;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (!abnormal_exit_misplaced_p(bb))
      continue;
    rtx stop = insn_next(bb->last_insn);
    edge fall = fallthru_successor(bb);
    rtx insn = bb->last_insn;
    while ((insn->code == INSN || insn->code == NOTE) && !insn_can_throw_locally(insn)
           && insn != bb->first_insn)
      insn = insn_prev(insn);
    if (insn->code != CALL_INSN && !insn_can_throw_locally(insn))
      abort_with_location("reload1", __LINE__, "fixup_abnormal_edges");
    bb->last_insn = insn;
    inserted = true;
    move_to_fallthru(insn, stop, fall);
  }
  if (inserted)
    flush_pending_edge_insns();
}

void copy_eh_region_notes(rtx insn, rtx first)
{
  rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
  if (!note)
    return;
  for (rtx x = first; x; x = insn_next(x))
    if (rtl_insn_code_p(x) && may_fault_p(insn_pattern(x)))
      insn_reg_notes(x) = new_expr_list_node(REG_EH_REGION, list_value(note), insn_reg_notes(x));
}
