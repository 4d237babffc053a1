/* output/asm-standins.cc: STAND-IN for the output of top-level asm
   statements, until the assembly output of declarations exists. */
#include "output/output.h"

#include "toplevel/toplevel.h"

/* STAND-IN: the assembly output will write this among its other
   top-level output; here the text goes straight to the assembler file
   (nothing when no assembler file is written, as under -fsyntax-only). */
void write_toplevel_asm(tree string)
{
  if (string->code == ADDR_EXPR)
    string = string->exp.operands[0];
  if (flag_syntax_only || !assembler_stream)
    return;
  fprintf(assembler_stream, "\t%s\n", string->str.pointer);
}
