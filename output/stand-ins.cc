/* output/stand-ins.cc: the least of the debugging output and the constant
   pool that the RTL layer calls before they are built.  Each definition is
   marked STAND-IN and goes when the real one lands. */
#include "output/output.h"
#include "rtl/rtl-internal.h"
#include "toplevel/toplevel.h"

#include <stdio.h>
#include <string.h>

/* STAND-IN: Assembly output: no constant pool yet. */
rtx pool_constant_value(rtx)
{
  return nullptr;
}

/* STAND-IN: Assembly output: a MEM at a pool label of its own; nothing
   records the constant, so nothing is written for it yet. */
rtx place_in_constant_pool(machine_mode mode, rtx)
{
  static int next_pool_label;
  char name[32];
  int length = snprintf(name, sizeof name, "*.LC%d", next_pool_label++);
  char *text = (char *) rtl_heap_alloc((size_t) length + 1);
  memcpy(text, name, (size_t) length + 1);
  rtx symbol = make_rtx_s(SYMBOL_REF, DImode, text);
  return make_mem_rtx(mode, symbol);
}

/* STAND-IN: Assembly output: no constant pool yet. */
machine_mode pool_constant_mode(rtx)
{
  return VOIDmode;
}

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

/* STAND-IN: answers 0 until built (the final pass). */
int is_leaf_function(void)
{
  return (int) stand_in_operation("is_leaf_function", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void compute_label_alignments(void)
{
  stand_in_operation("compute_label_alignments", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void shorten_branches(void)
{
  stand_in_operation("shorten_branches", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void open_function_in_asm(tree decl)
{
  stand_in_operation("open_function_in_asm", decl, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void write_function_prologue(int optimize)
{
  stand_in_operation("write_function_prologue", nullptr, optimize);
}

/* STAND-IN: does nothing until built (the final pass). */
void write_function_insns(int optimize)
{
  stand_in_operation("write_function_insns", nullptr, optimize);
}

/* STAND-IN: does nothing until built (the final pass). */
void write_function_epilogue(void)
{
  stand_in_operation("write_function_epilogue", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void close_function_in_asm(tree decl)
{
  stand_in_operation("close_function_in_asm", decl, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void write_function_exception_table(void)
{
  stand_in_operation("write_function_exception_table", nullptr, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_function_end(tree decl)
{
  stand_in_operation("debug_function_end", decl, 0);
}

/* STAND-IN: does nothing until built (COFF debugging output). */
void coff_write_pending_types(void)
{
  stand_in_operation("coff_write_pending_types", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void release_insn_lengths(void)
{
  stand_in_operation("release_insn_lengths", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void reset_final_state(const char *)
{
  stand_in_operation("reset_final_state", nullptr, 0);
}

/* STAND-IN: answers 0 until built (call-frame output). */
int dwarf2_frame_wanted(void)
{
  return (int) stand_in_operation("dwarf2_frame_wanted", nullptr, 0);
}

/* STAND-IN: does nothing until built (call-frame output). */
void frame_info_end(void)
{
  stand_in_operation("frame_info_end", nullptr, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_close_file(const char *)
{
  stand_in_operation("debug_close_file", nullptr, 0);
}

/* STAND-IN: does nothing until built (call-frame output). */
void dw2_write_indirect_constants(void)
{
  stand_in_operation("dw2_write_indirect_constants", nullptr, 0);
}

/* STAND-IN: does nothing until built (the final pass). */
void end_final(const char *)
{
  stand_in_operation("end_final", nullptr, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void debug_global_decl(tree decl)
{
  stand_in_operation("debug_global_decl", decl, 0);
}

/* STAND-IN: does nothing until built (debugging output). */
void dbxout_symbol(tree decl, int local)
{
  stand_in_operation("dbxout_symbol", decl, local);
}

/* STAND-IN: does nothing until built (COFF debugging output). */
void sdbout_symbol(tree decl, int local)
{
  stand_in_operation("sdbout_symbol", decl, local);
}
