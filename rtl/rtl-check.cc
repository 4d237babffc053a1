/* rtl/rtl-check.cc: the reports of the checking build's accessors, and
   the insn chain's own check (links, element kinds, unique uids); the
   whole verifier is passes/verify-rtl.cc. */
#include "rtl/rtl.h"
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
