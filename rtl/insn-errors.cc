/* rtl/insn-errors.cc: reports about particular insns: the fatal error for
   an insn the machine description cannot handle, and the user errors and
   warnings about asm statements, placed at the asm's own source line. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

#include <cstdarg>

void abort_with_insn(const char *message, rtx, const char *, int, const char *)
{
  report_error("%s", message);
}

void abort_insn_unmatched(rtx insn, const char *file, int line,
                          const char *function)
{
  abort_with_insn(insn_icode(insn) < 0 ? "unrecognizable insn:"
                                       : "insn does not satisfy its constraints:",
                  insn, file, line, function);
}

/* The ASM_OPERANDS of an asm insn's pattern, or null. */
static rtx asm_operands_of(rtx pattern)
{
  if (pattern->code == SET && set_src(pattern)->code == ASM_OPERANDS)
    return set_src(pattern);
  if (pattern->code == ASM_OPERANDS)
    return pattern;
  if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > 0) {
    rtx first = rtx_vec_elt(pattern, 0, 0);
    if (first->code == SET && set_src(first)->code == ASM_OPERANDS)
      return set_src(first);
    if (first->code == ASM_OPERANDS)
      return first;
  }
  return nullptr;
}

void asm_insn_source_location(rtx insn, const char **file, int *line)
{
  if (rtx operands = asm_operands_of(insn_pattern(insn))) {
    *file = rtx_str_op(operands, 5);
    *line = rtx_int_op(operands, 6);
  } else {
    *file = current_input_file;
    *line = current_input_line;
  }
}

void report_at_asm_insn(rtx insn, const char *format, va_list *args,
                        int is_warning)
{
  diagnostic_record record;
  init_diagnostic_record(&record, format, args, nullptr, 0, is_warning);
  asm_insn_source_location(insn, &record.file, &record.line);
  emit_diagnostic_record(&record);
}

void report_asm_error(rtx insn, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  report_at_asm_insn(insn, format, &args, 0);
  va_end(args);
}

void report_asm_warning(rtx insn, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  report_at_asm_insn(insn, format, &args, 1);
  va_end(args);
}
