/* config/i386/i386-attr-internal.h: the helpers that the generated
   attribute getters (generated/insn-attrtab.cc) call; they live in
   config/i386/i386-attr.cc. */
#ifndef ZORB_CONFIG_I386_ATTR_INTERNAL_H
#define ZORB_CONFIG_I386_ATTR_INTERNAL_H

#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

/* The insn's code, recognising it when not yet done; -1 when it matches
   no pattern. */
int attr_insn_code(rtx insn);
/* An ASM_INPUT or an asm with operands. */
bool attr_asm_insn_p(rtx insn);
/* Operand N of the extracted insn; an operand the insn lacks reads as
   (pc), which satisfies no operand predicate of the rules. */
inline rtx attr_operand(int n)
{
  return n < insn_operand_record.operand_count ? insn_operand_record.operands[n] : pc_rtx();
}
/* The alternative of the last constraint check is in the bit set MASK. */
inline bool attr_alternative_in(unsigned long long mask)
{
  return chosen_alternative >= 0 && chosen_alternative < 64 && ((mask >> chosen_alternative) & 1);
}
inline bool attr_tune_in(unsigned mask) { return tune_holds(mask); }
inline bool attr_pic(void) { return flag_pic != 0; }
inline bool attr_in_set(int value, unsigned long long mask)
{
  return value >= 0 && value < 64 && ((mask >> value) & 1);
}
/* The branch target (operand 0) lies within -126..127 bytes of the
   insn's reference address; a missing address table reads as 0. */
bool attr_branch_in_window(rtx insn);
/* The frame of a function-unit operation: an insn that is neither
   recognised nor an asm ends in the insn-not-found report naming OPERATION. */
inline void attr_unit_frame(rtx insn, const char *operation, int line)
{
  if (attr_insn_code(insn) < 0 && !attr_asm_insn_p(insn))
    abort_insn_unmatched(insn, "insn-attrtab", line, operation);
}
/* A rule that no pattern should reach: the internal abort. */
[[noreturn]] int attr_rule_error(int code, const char *function);

#endif
