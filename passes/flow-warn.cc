/* passes/flow-warn.cc: what the life results say about a function's
   entry and exit: the zeroing of pseudos set only piecewise before any
   full set, and the warnings about how control leaves the function. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

int (*noreturn_exemption_hook)(tree decl);

struct partial_search {
  int regno;
  rtx found;                    /* the REG inside the first wrapper */
};

/* walk_rtx_tree callback: the first SUBREG, STRICT_LOW_PART or extract
   of the pseudo being searched. */
static int find_partial_wrapper(rtx *location, void *data)
{
  rtx x = *location;
  if (!x)
    return 0;
  switch (x->code) {
  case SUBREG: case STRICT_LOW_PART: case SIGN_EXTRACT: case ZERO_EXTRACT: {
    rtx inner = rtx_op(x, 0);
    auto *search = (partial_search *) data;
    if (inner->code == REG && reg_number(inner) == search->regno) {
      search->found = inner;
      return 1;
    }
    return 0;
  }
  default:
    return 0;
  }
}

static rtx insn_with_uid(int uid)
{
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn_uid(insn) == uid)
      return insn;
  return nullptr;
}

/* The REG of pseudo REGNO as its first insn stores part of it, or null. */
static rtx partly_set_reg(int regno)
{
  if ((uint64_t) regno >= register_info_count)
    return nullptr;
  rtx insn = insn_with_uid(reg_info((uint64_t) regno)->first_uid);
  if (!insn || !rtl_insn_code_p(insn))
    return nullptr;
  partial_search search = {regno, nullptr};
  if (walk_rtx_tree(&insn_pattern(insn), find_partial_wrapper, &search)
      || walk_rtx_tree(&insn_log_links(insn), find_partial_wrapper, &search)
      || walk_rtx_tree(&insn_reg_notes(insn), find_partial_wrapper, &search))
    return search.found;
  return nullptr;
}

int clear_partially_set_pseudos_at_entry(void)
{
  bool queued = false;
  for (edge e = entry_block->successors; e; e = e->next_succ) {
    register_set live = e->dest_block->live_at_start;
    if (!live)
      continue;
    bitmap_iterator it;
    uint32_t r;
    for (bitmap_iter_init(&it, live, FIRST_PSEUDO_REGISTER); bitmap_iter_next(&it, &r);) {
      rtx reg = partly_set_reg((int) r);
      if (!reg)
        continue;
      rtx zero = mode_constants[0][rtx_mode_of(reg)];
      if (!zero)
        continue;
      insert_insn_on_edge(gen_move_insn(reg, zero), e);
      queued = true;
    }
  }
  if (!queued)
    return 0;
  flush_pending_edge_insns();
  return 1;
}

/* The return-value clobber survived in a block: the end of the function
   body is reachable. */
static bool return_clobber_reached_p(rtx clobber)
{
  return insn_uid(clobber) < insn_uid_limit() && !insn_deleted_p(clobber)
         && block_for_insn(clobber);
}

void report_return_path_warnings(void)
{
  if (!current_function_record)
    return;
  tree decl = current_function_record->declaration;
  bool noreturn = decl && decl->f.volatile_flag;
  bool exit_reached = exit_block->predecessors != nullptr;
  if (warn_missing_noreturn && decl && !noreturn && !exit_reached && noreturn_exemption_hook
      && !noreturn_exemption_hook(decl))
    report_warning("function might be possible candidate for attribute `noreturn'");
  if (noreturn && exit_reached) {
    report_warning("`noreturn' function does return");
  } else if (warn_return_type && exit_reached) {
    rtx clobber = current_function_record->return_clobber_insn;
    if (clobber && return_clobber_reached_p(clobber))
      report_warning("control reaches end of non-void function");
  }
}
