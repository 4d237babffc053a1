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
/* A MEM of the constant X in the current function's constant pool. */
rtx place_in_constant_pool(machine_mode mode, rtx x);
machine_mode pool_constant_mode(rtx symbol);

/* output/dbxout.cc: debugging output */
int debug_block_ignorable_p(tree block);

/* output/dbxout.cc: debugging output (pass-sequence operations) */
/* Debugging output for a deferred inline function. */
void debug_deferred_inline(tree decl);
/* Debugging output for an inline function compiled out of line. */
void debug_outlined_inline(tree decl);
/* Debugging output at the end of a function. */
void debug_function_end(tree decl);
/* Ends the debugging output of the file. */
void debug_close_file(const char *main_source);
/* Debugging output for a file-scope declaration. */
void debug_global_decl(tree decl);
/* Stabs for a declaration. */
void dbxout_symbol(tree decl, int local);

/* output/final.cc: the final pass (pass-sequence operations) */
/* Non-zero when the function makes no calls. */
int is_leaf_function(void);
/* Computes the alignment of each label. */
void compute_label_alignments(void);
/* Computes insn lengths and shortens branches. */
void shorten_branches(void);
/* Writes the function's section, alignment and label. */
void open_function_in_asm(tree decl);
/* Writes the function's prologue. */
void write_function_prologue(int optimize);
/* Writes the function's insns. */
void write_function_insns(int optimize);
/* Writes the function's epilogue. */
void write_function_epilogue(void);
/* Ends the function's assembler text. */
void close_function_in_asm(tree decl);
/* Writes the function's exception table. */
void write_function_exception_table(void);
/* Frees the insn lengths. */
void release_insn_lengths(void);
/* Resets the final pass for a new file. */
void reset_final_state(const char *main_source);
/* Ends the final pass of the file. */
void end_final(const char *dump_base);

/* output/sdbout.cc: COFF debugging output (pass-sequence operations) */
/* Writes the COFF type records still pending. */
void coff_write_pending_types(void);
/* COFF debugging records for a declaration. */
void sdbout_symbol(tree decl, int local);

/* output/varasm.cc: declaration output (pass-sequence operations) */
/* Forgets the function's real constants. */
void clear_real_constant_chain(void);
/* Writes the weak declarations. */
void finish_weak_declarations(void);
/* Records an external function the file uses. */
void assemble_external(tree decl);
/* Writes DECL as an alias of TARGET. */
void write_alias_definition(tree decl, tree target);
/* Writes a variable's definition (or a function's declaration). */
void write_variable_definition(tree decl, int top_level, int at_end);

/* output/dwarf2out.cc: call-frame output (pass-sequence operations) */
/* Non-zero when call-frame information is written. */
int dwarf2_frame_wanted(void);
/* Ends the call-frame information. */
void frame_info_end(void);
/* Writes the indirect constants of the DWARF output. */
void dw2_write_indirect_constants(void);

#endif
