/* output/stand-ins.cc: the least of the debugging output and the final
   pass that the RTL layer calls before they are built.  Each definition is
   marked STAND-IN and goes when the real one lands. */
#include "output/output.h"
#include "rtl/rtl-internal.h"
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: does nothing until built (debugging output). */
void debug_deferred_inline(tree decl)
{
  stand_in_operation("debug_deferred_inline", decl, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_outlined_inline(tree decl)
{
  stand_in_operation("debug_outlined_inline", decl, 0);
}

/* STAND-IN: the DWARF data writers, the least the exception tables use:
   sized data, unsigned LEB128 numbers, the encoding sizes and names, and
   absolute or pc-relative encoded addresses (no indirect constants). */
static void dw2_end_line(const char *comment, va_list ap)
{
  if (asm_annotation_flag && comment) {
    fprintf(assembler_stream, "\t%s ", " #");
    vfprintf(assembler_stream, comment, ap);
  }
  fputc('\n', assembler_stream);
}

/* STAND-IN: see dw2_end_line.  The unaligned directive of SIZE and the
   value, without the end of line. */
static void dw2_emit_integer_rtx(int size, rtx value)
{
  const target_hooks &h = i386_target_hooks;
  const char *directive = size == 1   ? h.byte_directive
                          : size == 2 ? h.unaligned_int16_directive
                          : size == 4 ? h.unaligned_int32_directive
                          : size == 8 ? h.unaligned_int64_directive
                                      : nullptr;
  if (!directive) {
    assemble_integer(value, size, 8, 1);
    return;
  }
  fputs(directive, assembler_stream);
  if (value->code == CONST_INT)
    fprintf(assembler_stream, "0x%lx", (unsigned long) const_int_value(value));
  else
    write_constant_expression(assembler_stream, value);
}

/* STAND-IN: see dw2_end_line. */
void dw2_emit_data(int size, uint64_t value, const char *comment, ...)
{
  if (size < 8)
    value &= ((uint64_t) 1 << (size * 8)) - 1;
  dw2_emit_integer_rtx(size, make_shared_const_int((int64_t) value));
  va_list ap;
  va_start(ap, comment);
  dw2_end_line(comment, ap);
  va_end(ap);
}

/* STAND-IN: see dw2_end_line. */
int dw2_uleb128_length(uint64_t value)
{
  int n = 1;
  for (; value > 127; value >>= 7)
    n++;
  return n;
}

/* STAND-IN: see dw2_end_line. */
void dw2_emit_uleb128(uint64_t value, const char *comment, ...)
{
  fputs("\t.byte\t", assembler_stream);
  uint64_t v = value;
  do {
    unsigned byte = v & 0x7f;
    v >>= 7;
    if (v)
      byte |= 0x80;
    fprintf(assembler_stream, "0x%x%s", byte, v ? "," : "");
  } while (v);
  if (asm_annotation_flag) {
    fprintf(assembler_stream, "\t%s uleb128 ", " #");
    fprintf(assembler_stream, "0x%lx", (unsigned long) value);
    if (comment) {
      fputs("; ", assembler_stream);
      va_list ap;
      va_start(ap, comment);
      vfprintf(assembler_stream, comment, ap);
      va_end(ap);
    }
  }
  fputc('\n', assembler_stream);
}

/* STAND-IN: see dw2_end_line. */
int size_of_encoded_value(int encoding)
{
  if (encoding == 0xff)
    return 0;
  switch (encoding & 7) {
  case 0: return 8;
  case 2: return 2;
  case 3: return 4;
  case 4: return 8;
  default: abort_here("dwarf2asm");
  }
}

/* STAND-IN: see dw2_end_line. */
const char *eh_data_format_name(int encoding)
{
  static const char *const formats[16] = {
    "absolute", "uleb128", "udata2", "udata4", "udata8", nullptr, nullptr, nullptr,
    nullptr, "sleb128", "sdata2", "sdata4", "sdata8", nullptr, nullptr, nullptr,
  };
  static const char *const applications[6] = {nullptr, "pcrel", "textrel", "datarel",
                                               "funcrel", nullptr};
  static char buffer[64];
  if (encoding == 0xff)
    return "omit";
  if (encoding == 0x50)
    return "aligned absolute";
  const char *format = formats[encoding & 15];
  int application = (encoding >> 4) & 7;
  if (!format || application > 4)
    abort_here("dwarf2asm");
  if (application == 0 && !(encoding & 0x80))
    return format;
  if (application == 0)
    abort_here("dwarf2asm");
  snprintf(buffer, sizeof buffer, "%s%s%s%s", encoding & 0x80 ? "indirect " : "",
           applications[application], (encoding & 15) ? " " : "",
           (encoding & 15) ? format : "");
  return buffer;
}

/* STAND-IN: see dw2_end_line; indirect encodings need the pool of
   indirect constants, which is not built. */
void dw2_asm_output_encoded_addr_rtx(int encoding, rtx x, const char *comment, ...)
{
  int size = size_of_encoded_value(encoding);
  if (encoding == 0x50) {
    emit_align_directive(64);
    assemble_integer(x, size, 64, 1);
    return;
  }
  if (x == const0_rtx() || x == const1_rtx()) {
    assemble_integer(x, size, 8, 1);
  } else {
    if (encoding & 0x80)
      report_not_implemented("indirect encoded address");
    int application = encoding & 0x70;
    if (application == 0x10) {
      if (x->code != SYMBOL_REF)
        abort_here("dwarf2asm");
      x = make_rtx_ee(MINUS, DImode, x, make_rtx_0(PC, VOIDmode));
    } else if (application != 0) {
      abort_here("dwarf2asm");
    }
    dw2_emit_integer_rtx(size, x);
  }
  va_list ap;
  va_start(ap, comment);
  dw2_end_line(comment, ap);
  va_end(ap);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_function_end(tree decl)
{
  stand_in_operation("debug_function_end", decl, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void dbxout_symbol(tree decl, int local)
{
  stand_in_operation("dbxout_symbol", decl, local);
}

