/* config/i386/i386-output-fp.cc: the templates of x87 and SSE arithmetic
   and comparisons, chosen from which operand is the stack top, which
   operands die and which are in memory; the truncating store with its
   control-word switch. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "generated/insn-emit.h"
#include "base/base.h"

#include <string.h>

static bool reg_p(rtx x) { return rtx_code_of(x) == REG; }
static bool mem_p(rtx x) { return rtx_code_of(x) == MEM; }
static bool stack_top_p(rtx x) { return reg_p(x) && reg_number(x) == FIRST_STACK_REG; }
static bool sse_reg_p(rtx x) { return reg_p(x) && sse_regno_p(reg_number(x)); }
static bool integer_class_p(rtx x) { return mode_class(rtx_mode_of(x)) == MODE_CLASS_INT; }

static bool dies_in_p(rtx insn, rtx x)
{
  return reg_p(x) && lookup_regno_note(insn, REG_DEAD, reg_number(x)) != nullptr;
}

static const char *commutative_suffix(rtx insn, rtx *operands)
{
  if (reg_p(operands[2]) && reg_p(operands[0]) && reg_number(operands[2]) == reg_number(operands[0])) {
    rtx t = operands[1];
    operands[1] = operands[2];
    operands[2] = t;
  }
  if (mem_p(operands[2]))
    return "%z2\t%2";
  bool top = stack_top_p(operands[0]);
  if (dies_in_p(insn, operands[2]))
    return top ? "p\t{%0, %2|%2, %0}" : "p\t{%2, %0|%0, %2}";
  return top ? "\t{%y2, %0|%0, %y2}" : "\t{%2, %0|%0, %2}";
}

static const char *ordered_suffix(rtx insn, rtx *operands)
{
  if (mem_p(operands[1]))
    return "r%z1\t%1";
  if (mem_p(operands[2]))
    return "%z2\t%2";
  bool top = stack_top_p(operands[0]);
  if (dies_in_p(insn, operands[2]))
    return top ? "{p\t%0, %2|rp\t%2, %0}" : "{rp\t%2, %0|p\t%0, %2}";
  if (dies_in_p(insn, operands[1]))
    return top ? "{rp\t%0, %1|p\t%1, %0}" : "{p\t%1, %0|rp\t%0, %1}";
  if (top)
    return stack_top_p(operands[1]) ? "\t{%y2, %0|%0, %y2}" : "r\t{%y1, %0|%0, %y1}";
  if (stack_top_p(operands[1]))
    return "{\t%1, %0|r\t%0, %1}";
  return "{r\t%2, %0|\t%0, %2}";
}

char output_387_binary_text[32];

const char *output_387_binary_op(rtx insn, rtx *operands)
{
  char *buffer = output_387_binary_text;
  bool sse = sse_reg_p(operands[0]) || sse_reg_p(operands[1]) || sse_reg_p(operands[2]);
  bool integer = integer_class_p(operands[1]) || integer_class_p(operands[2]);
  const char *x87, *stem;
  rtx_code code = rtx_code_of(operands[3]);
  switch (code) {
  case PLUS: x87 = integer ? "fiadd" : "fadd"; stem = "add"; break;
  case MINUS: x87 = integer ? "fisub" : "fsub"; stem = "sub"; break;
  case MULT: x87 = integer ? "fimul" : "fmul"; stem = "mul"; break;
  case DIV: x87 = integer ? "fidiv" : "fdiv"; stem = "div"; break;
  default: abort_here("i386");
  }
  if (sse) {
    snprintf(buffer, sizeof output_387_binary_text, "%s%s", stem,
             rtx_mode_of(operands[0]) == SFmode ? "ss\t{%2, %0|%0, %2}" : "sd\t{%2, %0|%0, %2}");
    return buffer;
  }
  const char *suffix = code == PLUS || code == MULT ? commutative_suffix(insn, operands)
                                                    : ordered_suffix(insn, operands);
  snprintf(buffer, sizeof output_387_binary_text, "%s%s", x87, suffix);
  return buffer;
}

void ix86_emit_x87_control_words(rtx normal, rtx rounddown)
{
  rtx reg = gen_reg_rtx(HImode);
  emit_insn_at_end(gen_x86_fnstcw_1(normal));
  target_expander->emit_move_insn(reg, normal);
  emit_insn_at_end(gen_iorhi3(reg, reg, make_shared_const_int(0xc00)));
  target_expander->emit_move_insn(rounddown, reg);
}

const char *output_fix_trunc(rtx insn, rtx *operands)
{
  bool dies = lookup_regno_note(insn, REG_DEAD, FIRST_STACK_REG) != nullptr;
  bool dimode = rtx_mode_of(operands[0]) == DImode;
  if (dimode && !dies)
    target_output->write_insn_template("fld\t%y1", operands);
  if (!stack_top_p(operands[1]))
    abort_here("i386");
  if (!mem_p(operands[0]))
    abort_here("i386");
  target_output->write_insn_template("fldcw\t%3", operands);
  target_output->write_insn_template(dies || dimode ? "fistp%z0\t%0" : "fist%z0\t%0", operands);
  target_output->write_insn_template("fldcw\t%2", operands);
  return "";
}

static const char *const fp_compare_templates[24] = {
  "fcom%z1\t%y1", "fcomp%z1\t%y1", "fucom%z1\t%y1", "fucomp%z1\t%y1",
  "ficom%z1\t%y1", "ficomp%z1\t%y1", nullptr, nullptr,
  "fcomi\t{%y1, %0|%0, %y1}", "fcomip\t{%y1, %0|%0, %y1}",
  "fucomi\t{%y1, %0|%0, %y1}", "fucomip\t{%y1, %0|%0, %y1}",
  nullptr, nullptr, nullptr, nullptr,
  "fcom%z2\t%y2\n\tfnstsw\t%0", "fcomp%z2\t%y2\n\tfnstsw\t%0",
  "fucom%z2\t%y2\n\tfnstsw\t%0", "fucomp%z2\t%y2\n\tfnstsw\t%0",
  "ficom%z2\t%y2\n\tfnstsw\t%0", "ficomp%z2\t%y2\n\tfnstsw\t%0", nullptr, nullptr,
};

const char *output_fp_compare(rtx insn, rtx *operands, int eflags, int unordered)
{
  rtx a = eflags == 2 ? operands[1] : operands[0];
  rtx b = eflags == 2 ? operands[2] : operands[1];
  if (sse_reg_p(operands[0]) || sse_reg_p(operands[1])) {
    if (rtx_mode_of(operands[0]) == SFmode)
      return unordered ? "ucomiss\t{%1, %0|%0, %1}" : "comiss\t{%1, %0|%0, %1}";
    return unordered ? "ucomisd\t{%1, %0|%0, %1}" : "comisd\t{%1, %0|%0, %1}";
  }
  if (!stack_top_p(a))
    abort_here("i386");
  bool dies = lookup_regno_note(insn, REG_DEAD, FIRST_STACK_REG) != nullptr;
  if (reg_p(b) && stack_regno_p(reg_number(b)) && !stack_top_p(b) && dies && dies_in_p(insn, b)) {
    if (eflags == 1) {
      target_output->write_insn_template(
          unordered ? "fucomip\t{%y1, %0|%0, %y1}" : "fcomip\t{%y1, %0|%0, %y1}", operands);
      return "fstp\t%y0";
    }
    if (eflags == 2)
      return unordered ? "fucompp\n\tfnstsw\t%0" : "fcompp\n\tfnstsw\t%0";
    return unordered ? "fucompp" : "fcompp";
  }
  int index = eflags * 8 + 4 * integer_class_p(operands[1]) + 2 * unordered + dies;
  if (index < 0 || index >= 24 || !fp_compare_templates[index])
    abort_here("i386");
  return fp_compare_templates[index];
}
