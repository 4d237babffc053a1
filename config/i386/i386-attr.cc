/* config/i386/i386-attr.cc: what the generated attribute getters need of
   the target: the insn frame helpers, and the immediate and address
   lengths that the encoding attributes add up. */
#include "config/i386/i386-attr-internal.h"
#include "generated/insn-attr.h"
#include "base/base.h"

// Answers what the generated getters ask about an insn: its code, whether it is an asm, whether
// its branch is short, and how many bytes its immediate and address take. A code already stored in
// the insn wins; only a negative one goes on to cached_insn_code. Both length functions call
// extract_insn_once before reading the shared insn_operand_record, while attr_branch_in_window
// reads that record as it stands, so the insn must have been extracted by then.
int attr_insn_code(rtx insn)
{
  int code = insn_icode(insn);
  return code >= 0 ? code : cached_insn_code(insn);
}

bool attr_asm_insn_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  return rtx_code_of(pattern) == ASM_INPUT || asm_operand_count(pattern) >= 0;
}

bool attr_branch_in_window(rtx insn)
{
  rtx target = attr_operand(0);
  if (rtx_code_of(target) == LABEL_REF)
    target = label_ref_label(target);
  int address = target_output->insn_address_of(target);
  if (address < 0)
    address = 0;
  // The address is widened before the subtraction. Target 200 against reference 73 gives 127 and
  // fits; 201 gives 128 and does not.
  int64_t d = (int64_t) address - target_output->branch_reference_address(insn);
  return d >= -126 && d <= 127;
}

int attr_rule_error(int code, const char *function)
{
  (void) code;
  abort_with_location("insn-attrtab", __LINE__, function);
}

int ix86_attr_length_immediate_default(rtx insn, int shortform)
{
  int length = 0;
  extract_insn_once(insn);
  for (int i = insn_operand_record.operand_count - 1; i >= 0; i--) {
    rtx op = insn_operand_record.operands[i];
    if (!op || !constant_rtx_p(op))
      continue;
    // Only one operand may supply the immediate, so a second constant aborts.
    if (length)
      abort_with_location("config/i386/i386", 9991, "ix86_attr_length_immediate_default");
    if (shortform && rtx_code_of(op) == CONST_INT && const_int_value(op) >= -128 &&
        const_int_value(op) <= 127) {
      // With shortform, 127 counts one byte, while 128 goes to the mode switch and counts 4 in SI.
      length = 1;
      continue;
    }
    switch (get_attr_mode(insn)) {
    case ATTR_MODE_QI: length = 1; break;
    case ATTR_MODE_HI: length = 2; break;
    case ATTR_MODE_SI: case ATTR_MODE_DI: length = 4; break;
    default:
      abort_with_insn("unknown insn mode", insn, "config/i386/i386", 10014,
                      "ix86_attr_length_immediate_default");
    }
  }
  return length;
}

int ix86_address_length_attr(rtx insn)
{
  if (get_attr_type(insn) == ATTR_TYPE_LEA) {
    rtx set = insn_pattern(insn);
    if (rtx_code_of(set) == PARALLEL)
      set = rtx_vec_elt(set, 0, 0);
    if (rtx_code_of(set) != SET)
      return 0;
    // A lea's source is the address itself, with no MEM around it.
    return memory_address_length(set_src(set));
  }
  extract_insn_once(insn);
  for (int i = insn_operand_record.operand_count - 1; i >= 0; i--) {
    rtx op = insn_operand_record.operands[i];
    if (op && rtx_code_of(op) == MEM)
      return memory_address_length(mem_address(op));
  }
  return 0;
}
