/* passes/verify-rtl.cc: the RTL verifier that the pass sequence runs
   after each pass (in the checking build, or in any build under
   ZORB_VERIFY): the chain, every insn recognised, after reload within its
   strict constraints and with no pseudo left, and the blocks against the
   chain. */
#include "rtl/rtl.h"
#include "passes/passes.h"
#include "base/base.h"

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

/* Leaves no trace: the insn codes stay as they were, the operand record
   and chosen alternative that the checks fill are put back, and what the
   checks allocate in the collected heap does not count towards the next
   collection (whose moment decides which weak entries, such as hashed
   types, survive, and so the numbering of alias sets). */
void verify_function_rtl_after(const char *pass, rtx first, rtx last)
{
  uint64_t kept_allocated = kol_allocated_bytes;
  insn_operand_record_type kept_record = insn_operand_record;
  int kept_alternative = chosen_alternative;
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
  insn_operand_record = kept_record;
  chosen_alternative = kept_alternative;
  kol_allocated_bytes = kept_allocated;
}
