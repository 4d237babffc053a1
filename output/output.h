/* output/output.h: interface of the assembly and debugging output: the
   final pass, sections, data, constants, declarations, debugging
   directives.  Sections follow the source files. */
#ifndef ZORB_OUTPUT_H
#define ZORB_OUTPUT_H

#include "support/support.h"
#include "tree/tree.h"
#include "rtl/rtl.h"

/* output/varasm.cc: sections and symbol names.  So far only what the
   target's PE output needs: the section switch and the symbol writer. */

/* Section flags; the target adds its own bits from 0x40000 up. */
enum section_flag_bits : unsigned {
  SECTION_CODE = 0x100,
  SECTION_WRITE = 0x200,
  SECTION_DEBUG = 0x400,
  SECTION_LINKONCE = 0x800,
  SECTION_NOSWITCH = 0x4000,     /* not remembered as the current section */
  SECTION_OVERRIDE = 0x20000,    /* recorded flags may be overridden */
};

/* Writes a symbol: a leading "*" means verbatim, any other name gets the
   user-label prefix; the PE "@e."/"@i." markings are stripped, a stdcall
   suffix kept.  Flags the identifier of the plain name referenced. */
void write_assembler_name(FILE *stream, const char *name);
/* The plain name of a symbol: without "*" or the PE marking (and a "*"
   after it); with CUT_STDCALL also ending before its first "@".  Returns
   a pointer into NAME, or a new allocation when the stdcall suffix is
   cut (*ALLOCATED is then set). */
const char *strip_symbol_name(const char *name, bool cut_stdcall, char **allocated);
void named_section_flags(const char *name, unsigned flags);
void named_section(tree decl, const char *name, int reloc);
void enter_drectve_section(void);
/* Gives DECL its RTL once: a MEM of a SYMBOL_REF of its assembler name
   (or ASMSPEC) in the pointer mode; the target encodes its PE facts into
   the symbol each time.  The least of the declaration output so far. */
void make_decl_rtl(tree decl, const char *asmspec);
void write_constant_expression(FILE *stream, rtx x);
/* Writes an integer by the target's directive of SIZE bytes; false (and
   nothing written) when there is none. */
bool write_integer_by_directive(rtx value, unsigned size, int aligned);
void enter_exception_section(void);
void enter_eh_frame_section(void);
void write_constructor_entry(rtx symbol, int priority);
void write_destructor_entry(rtx symbol, int priority);
/* Forgets the current section (a new assembler file starts). */
void reset_current_section(void);

/* output/varasm.cc: constants */
rtx make_real_constant_rtx(machine_mode mode, ereal_value value);
rtx immed_double_const(int64_t low, int64_t high, machine_mode mode);
rtx pool_constant_value(rtx symbol);
machine_mode pool_constant_mode(rtx symbol);

/* output/dbxout.cc: debugging output */
int debug_block_ignorable_p(tree block);

#endif
