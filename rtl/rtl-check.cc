/* rtl/rtl-check.cc: the reports of the checking build's accessors, and
   the RTL verifier that the pass sequence runs after each pass (in the
   checking build, or in any build under ZORB_VERIFY). */
#include "rtl/rtl.h"
#include "passes/passes.h"
#include "base/base.h"

void rtl_slot_check_failed(rtx x, int n, const char *letters, const char *accessor)
{
  int length = rtx_length_table[x->code];
  char have = n >= 0 && n < length ? rtx_format_table[x->code][n] : '-';
  report_internal_error("RTL check: %s reads slot %d ('%c') of %s as one of \"%s\"",
                        accessor, n, have, rtx_name_table[x->code], letters);
}

void rtl_code_check_failed(rtx x, const char *accessor)
{
  report_internal_error("RTL check: %s applied to %s", accessor, rtx_name_table[x->code]);
}

/* Chain links agree both ways, every element is an insn, a note, a label
   or a barrier, and no uid repeats; LAST, when given, ends the chain. */
const char *insn_chain_problem(rtx first, rtx last)
{
  bitmap uids;
  bitmap_init_head(&uids);
  const char *problem = nullptr;
  rtx previous = nullptr;
  for (rtx insn = first; insn && !problem; previous = insn, insn = insn->fld[2].x) {
    if (!rtl_chain_code_p(insn))
      problem = "an element is not an insn, note, label or barrier";
    else if (insn->fld[1].x != previous)
      problem = "a backward link does not name the previous element";
    else if (bitmap_member_p(&uids, (uint32_t) insn_uid(insn)))
      problem = "an insn uid repeats";
    else
      bitmap_add_bit(&uids, (uint32_t) insn_uid(insn));
  }
  if (!problem && last && previous != last)
    problem = "the chain does not end at the last insn";
  bitmap_make_empty(&uids);
  return problem;
}

void verify_insn_chain_after(const char *pass, rtx first, rtx last)
{
  if (const char *problem = insn_chain_problem(first, last))
    report_internal_error("insn chain broken after pass %s: %s", pass, problem);
}

/* Patterns no insn code describes: uses, clobbers, asm statements and
   jump tables. */
static bool unrecognisable_pattern_p(rtx pattern)
{
  return pattern->code == USE || pattern->code == CLOBBER || pattern->code == ASM_INPUT
         || pattern->code == ADDR_VEC || pattern->code == ADDR_DIFF_VEC
         || (pattern->code == SET && set_src(pattern)->code == PHI)
         || asm_operand_count(pattern) >= 0;
}

static int addressof_p(rtx *location, void *)
{
  return *location && (*location)->code == ADDRESSOF;
}

/* Before reload: the first insn that matches no pattern, or null.  An
   insn holding an ADDRESSOF matches none until the addressof pass purges
   it.  The insn keeps the code it had (the check caches nothing). */
static rtx first_unrecognised_insn(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn) || unrecognisable_pattern_p(insn_pattern(insn))
        || walk_rtx_tree(&insn_pattern(insn), addressof_p, nullptr))
      continue;
    int saved = insn_icode(insn);
    int code = cached_insn_code(insn);
    insn_icode(insn) = saved;
    if (code < 0)
      return insn;
  }
  return nullptr;
}

/* The blocks, when there are any, lie in the chain in index order, each
   from its first insn to its last, and the insn-to-block map (when there
   is one) names each insn's block. */
const char *cfg_chain_problem(rtx first)
{
  if (!basic_block_info || n_basic_blocks <= 0)
    return nullptr;
  int next = 0;
  basic_block open = nullptr;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!open && next < n_basic_blocks && basic_block_at(next)->first_insn == insn)
      open = basic_block_at(next++);
    if (basic_block_for_insn && rtl_insn_code_p(insn)) {
      basic_block mapped = block_for_insn(insn);
      if (mapped && mapped != open)
        return "an insn's block is not the block it lies in";
      if (open && !mapped)
        return "an insn inside a block has no block";
    }
    if (open && open->last_insn == insn)
      open = nullptr;
  }
  if (open)
    return "a block's last insn is not in the chain after its first";
  if (next < n_basic_blocks)
    return "a block's first insn is not in the chain in block order";
  return nullptr;
}

void verify_function_rtl_after(const char *pass, rtx first, rtx last)
{
  verify_insn_chain_after(pass, first, last);
  /* Insns are recognisable once the virtual registers are instantiated,
     which also lets volatile MEMs be operands; the passes before that
     (sibling calls, exceptions) have only the chain checked. */
  if (volatile_mem_ok && !reload_finished) {
    if (rtx insn = first_unrecognised_insn(first))
      report_internal_error("unrecognised insn %d after pass %s", insn_uid(insn), pass);
  } else if (volatile_mem_ok && !reload_failed) {
    if (rtx insn = first_unreloaded_insn(first))
      report_internal_error("insn %d after pass %s: %s", insn_uid(insn), pass,
                            cached_insn_code(insn) < 0
                                ? "unrecognised or holds a pseudo"
                                : "holds a pseudo or breaks its constraints");
  }
  if (const char *problem = cfg_chain_problem(first))
    report_internal_error("CFG and insn chain disagree after pass %s: %s", pass, problem);
}
