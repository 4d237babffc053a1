/* output/output.h: interface of the assembly and debugging output: the
   final pass, sections, data, constants, declarations, debugging
   directives.  Sections follow the source files. */
#ifndef ZORB_OUTPUT_H
#define ZORB_OUTPUT_H

#include "support/support.h"
#include "tree/tree.h"
#include "rtl/rtl.h"
#include "config/i386/i386.h"

/* output/varasm.cc: sections (the section flags, the symbol writer and
   the PE symbol names: config/i386/i386.h). */
void named_section_flags(const char *name, unsigned flags);
void named_section(tree decl, const char *name, int reloc);
void enter_drectve_section(void);
void write_constant_expression(FILE *stream, rtx x);
/* The target's directive for an integer of SIZE bytes, ALIGNED or not;
   null when it has none. */
const char *integer_directive_for_size(unsigned size, int aligned);
/* Writes an integer by the target's directive of SIZE bytes; false (and
   nothing written) when there is none. */
bool write_integer_by_directive(rtx value, unsigned size, int aligned);
void enter_exception_section(void);
void enter_eh_frame_section(void);
void record_constructor(rtx symbol, int priority);
void record_destructor(rtx symbol, int priority);
/* Forgets the current section (a new assembler file starts). */
void reset_current_section(void);

/* output/varasm.cc: the fixed sections and the choice of section. */
void enter_text_section(void);
void enter_data_section(void);
void enter_bss_section(void);
/* Read-only data goes to the text section on this target. */
void enter_readonly_data_section(void);
/* Enters the data section writing its directive even when already there. */
void reenter_data_section(void);
bool in_text_section_p(void);
bool in_data_section_p(void);
/* A section name entered in this compilation, with its flags as first
   entered; entries stay for the whole compilation. */
struct section_name_entry {
  const char *name;             /* pooled */
  unsigned flags;
};
/* By name; made by init_assembler_output_tables. */
extern open_hash_table *section_name_table;
open_hash_table *make_section_name_table(void);
/* The recorded flags of a section name, 0 when never entered. */
unsigned lookup_named_section_flags(const char *name);
/* Records a new name with FLAGS (true); for a known name, whether its
   flags are FLAGS. */
bool record_named_section_flags(const char *name, unsigned flags);
/* Gives DECL a section of its own when WANTED or one-only. */
void assign_unique_section(tree decl, int reloc, int wanted);
void enter_function_section(tree decl);
/* RELOC: bit 0 the value refers to local symbols, bit 1 to public ones. */
void enter_variable_section(tree decl, int reloc);

/* output/varasm-data.cc: variables, commons and bss, small writers. */
void make_var_volatile(tree decl);
void merge_weak_declarations(tree new_decl, tree old_decl);
/* ".ascii" lines of at most 2000 bytes; other bytes than printable ones
   as octal escapes. */
void write_ascii_bytes(const unsigned char *bytes, int64_t length);
/* "\t.space N" for N > 0 (nothing under -fsyntax-only). */
void write_zeros(uint64_t size);
/* "\t.align N" with N the byte count of ALIGN bits, when above one. */
void emit_align_directive(unsigned align);
void write_decl_global_directive(tree decl);
bool type_contains_pointers_p(tree type);
void write_aligned_bss_definition(FILE *stream, tree decl, const char *name, uint64_t size,
                                  unsigned align);
/* The plain name of a symbol (without stdcall suffix) in permanent storage. */
const char *plain_name_copy(const char *name);
/* A common, bss or local-common definition of a variable without value. */
void asm_emit_uninitialised(tree decl, const char *name, uint64_t size, uint64_t rounded);

/* output/varasm-init.cc: the static-initializer test. */
/* Null when VALUE (of a static initializer ending in END_TYPE) is not a
   link-time constant; the null-pointer node when it needs no
   relocation; else the object its address is relative to. */
tree initializer_constant_base(tree value, tree end_type);

/* output/varasm-data.cc: top-level asm statements. */
/* Writes "\t%s\n" with the text of STRING (a string constant or the
   address of one) to the assembler file. */
void write_toplevel_asm(tree string);

/* output/varasm-const.cc: integers and reals as data, initialisers. */
/* Writes X as SIZE bytes (in pieces when no directive fits); false when
   it cannot and FORCE is 0, an internal error with FORCE. */
bool assemble_integer(rtx x, unsigned size, unsigned align, int force);
/* The alignment kept by a position aligned to A plus an offset of B bits. */
unsigned lowest_common_alignment(unsigned a, unsigned b);
/* Writes a real of MODE as 32-bit words. */
void assemble_real(ereal_value value, machine_mode mode, unsigned align);
/* Writes EXP as SIZE bytes, padded with zeros. */
void output_constant(tree exp, uint64_t size, unsigned align);
void output_constructor(tree exp, uint64_t size, unsigned align);
uint64_t array_size_for_constructor(tree value);

/* output/varasm-constants.cc: constants in memory under "LC" labels. */
/* One per distinct constant of the compilation, in permanent storage;
   two constants are the same exactly when their keys are equal. */
struct constant_descriptor {
  constant_descriptor *next;            /* in its bucket */
  const char *label;                    /* "*LC<n>", pooled */
  rtx mem;
  const char *key;
  size_t key_length;
};
/* A new descriptor with the key of EXP and no label or MEM. */
constant_descriptor *build_constant_key(tree exp);
bool constant_matches_key_p(tree exp, const constant_descriptor *d);
/* A copy of a constant expression that outlives the current function. */
tree copy_constant(tree exp);
/* While not 0, constants met for the first time wait on
   deferred_constant_list (newest first) instead of being written. */
struct deferred_constant {
  deferred_constant *next;
  tree constant;                        /* a copy */
  int reloc;
  int label_number;
};
extern int defer_depth;
extern deferred_constant *deferred_constant_list;
/* Lowers defer_depth; at 0 writes and frees every deferred constant. */
void flush_deferred_constants(void);
/* Once at start-up (again: nothing): the deferred-string and section-name
   tables, the collector roots of the constant tables, the alias set of
   constants. */
void init_assembler_output_tables(void);
/* The MEM of EXP's label; the constant is written when first seen. */
rtx constant_memory_reference(tree exp, int defer);
/* The relocation class of EXP; labels the constants whose addresses it
   uses. */
int label_addressed_constants(tree exp);
/* The symbol or label an address expression refers to, and the byte
   offset from it. */
void decode_addr_const(tree exp, rtx *base, int64_t *offset);
uint32_t const_hash(tree exp);
void write_constant_contents(tree exp, int reloc, int number);
/* Whether a string is kept back until an insn refers to it. */
int deferred_strings_waiting(void);
/* Writes the string kept back under SYMBOL, if any, and clears its mark. */
void write_deferred_string(rtx symbol);

/* output/varasm-pool.cc: the writing of the per-function constant pool */
/* Writes the entries an insn of the function's chain still uses. */
void output_constant_pool(const char *function_name, tree decl);
/* walk_rtx_tree callback: marks the pool entries a SYMBOL_REF uses. */
int mark_pool_reference(rtx *location, void *data);

/* output/target-services.cc: installs the output's record for the target
   (target_output) and fills the target hook record's slots that point at
   the output; once at start-up, before any output. */
void install_output_services(void);

/* output/debug-hooks.cc: the debugging-output operations, called at
   fixed moments whichever format is in force. */
struct debug_output_hooks {
  void (*open_debug_output)(const char *main_file);
  void (*close_debug_output)(const char *main_file);
  void (*macro_defined)(int line, const char *definition);
  void (*macro_undefined)(int line, const char *name);
  void (*enter_source_file)(int line, const char *file);
  void (*leave_source_file)(int line);
  void (*block_begins)(int line, int block_number);
  void (*block_ends)(int line, int block_number);
  int (*block_ignorable_p)(tree block);
  void (*new_source_line)(int line, const char *file);
  void (*prologue_begins)(int line, const char *file);
  void (*prologue_ends)(int line);
  void (*epilogue_ends)(void);
  void (*function_begins)(tree decl);
  void (*function_ends)(int highest_line);
  void (*function_finished)(tree decl);
  void (*global_declared)(tree decl);
  void (*inline_deferred)(tree decl);
  void (*inline_outlined)(tree decl);
  void (*code_label)(rtx label);
};
/* The no-op operations, one per argument kind; the other instances fill
   the slots they leave alone with these. */
void no_debug_file(const char *main_file);
void no_debug_int_string(int line, const char *text);
void no_debug_int(int line);
void no_debug_two_ints(int line, int block_number);
void no_debug_nothing(void);
void no_debug_decl(tree decl);
void no_debug_insn(rtx insn);
/* Every block may be dropped: answers 1. */
int no_debug_block_ignorable(tree block);
/* The instance that writes nothing (every block ignorable). */
extern const debug_output_hooks no_debug_hooks;
extern const debug_output_hooks *active_debug_hooks;
/* The in-force instance's answer for a block whose notes enclose no insn. */
int debug_block_ignorable_p(tree block);
/* The end of the file's debugging output (close_debug_output). */
void debug_close_file(const char *main_source);
/* A file-scope declaration, at the end of the file (global_declared). */
void debug_global_decl(tree decl);

/* output/dbxout.cc, output/dbxout-types.cc: stabs debugging output (-g,
   -gstabs, -gstabs+), and the pass sequence's calls through the instance
   in force. */
extern const debug_output_hooks stabs_debug_hooks;
/* Debugging output for a deferred inline function. */
void debug_deferred_inline(tree decl);
/* Debugging output for an inline function compiled out of line. */
void debug_outlined_inline(tree decl);
/* Debugging output at the end of a function. */
void debug_function_end(tree decl);
/* The stabs of a declaration (type names and tags as they are finished). */
void dbxout_symbol(tree decl, int local);

/* output/final-notes.cc: removes the notes final does not need (deleted
   notes, the loop notes of a test moved to the end, the notes of empty
   blocks the debugging output drops). */
void remove_unnecessary_notes(void);

/* output/final.cc: the final pass (pass-sequence operations) */
/* Non-zero when the function makes no calls. */
int is_leaf_function(void);
/* Computes the alignment of each label. */
void compute_label_alignments(void);
/* Computes insn lengths and shortens branches. */
void shorten_branches(void);
/* Writes the function's epilogue. */
void write_function_epilogue(void);
/* Writes the function's exception table (output/except-table.cc). */
void write_function_exception_table(void);
/* The bytes of the call-site records of the setjmp/longjmp scheme. */
int sjlj_call_site_table_size(void);
/* Frees the insn lengths. */
void release_insn_lengths(void);
/* Resets the final pass for a new file. */
void reset_final_state(const char *main_source);
/* Ends the final pass of the file. */
void end_final(const char *dump_base);
/* The walk itself, over the chain from FIRST. */
void write_function_prologue(rtx first, FILE *stream);
void write_function_insns(rtx first, FILE *stream);
/* Writes one insn, label or note; the next one to scan (null: the end). */
rtx final_scan_insn(rtx insn, FILE *stream);
void enter_app_mode(void);
void leave_app_mode(void);
void note_source_position(rtx line_note);
/* Is JUMP before its label in the shortening order? */
int final_forward_branch_p(rtx jump);
extern int app_mode_on;
extern int dialect_index;
extern int output_insn_counter;
extern int noted_source_line;
extern const char *noted_source_file;
extern int highest_block_line, highest_function_line, block_nesting_depth;
extern rtx asm_statement_insn;
extern int asm_statement_operand_count;
extern rtx annotated_insn;

/* output/final-function.cc: the function's section, alignment, global
   directive and label before its text, and its end */
void open_function_in_asm(tree decl, const char *name);
void close_function_in_asm(tree decl, const char *name);

/* output/final.cc: the listing of the chain's line notes for the writing
   made by branch shortening's numbering walk (see prune_line_notes):
   started before the walk, told each line note the walk meets while
   line_notes_listable, finished with the chain's first insn after it. */
void start_line_note_listing(void);
extern bool line_notes_listable;
void list_line_note(rtx note);
void finish_line_note_listing(rtx first);

/* output/final-lengths.cc: label alignments, insn lengths and addresses,
   branch shortening */
void shorten_branches(rtx first);
/* Whether shortening left the lengths and addresses to be measured when
   first asked for (without optimisation, when no -dp comment wants
   them); the output's walk then sets no addresses. */
bool insn_lengths_deferred(void);
int insn_length_of(rtx insn);
/* -1 for an insn made after shortening (or with no tables). */
int insn_recorded_address(rtx insn);
int insn_address_of(rtx insn);
void set_current_insn_address(int address);
int current_insn_address_value(void);
/* 1, 2, 3... in chain order; 0 for an insn made later; -1 no table. */
int shortening_order_of(rtx insn);
int label_alignment_log(int label_number);
int jump_table_alignment_log(rtx table);
int asm_statement_count(rtx pattern);
int branch_reference_address(rtx branch);

/* output/final-frame.cc: call-frame tracking (the LFB, LCFI and LFE
   labels; the frame instructions stay in memory) */
void frame_info_begin(void);
void frame_function_begin(void);
/* The function's LFB label, or null (set by frame_function_begin). */
extern tree function_begin_label;
void frame_function_end(void);
/* INSN null: the tracking restarts for a function. */
void dwarf2out_frame_debug(rtx insn);

/* output/final.cc: the virtual-table entry directive */
void write_vtable_entry_directive(rtx symbol, int64_t offset);

/* output/final-template.cc: output templates, operands, SUBREG
   resolution, constant expressions and formatted assembler lines */
const char *get_insn_template(int code, rtx insn);
/* Writes TEMPLATE with OPERANDS substituted, then a newline; an empty
   template writes nothing. */
void write_insn_template(const char *templ, rtx *operands);
/* TEMPL, the template get_insn_template gives insn code CODE, written
   as write_insn_template writes it; the plan kept for a template is
   taken without comparing its text, but for output_387_binary_text. */
void write_code_template(int code, const char *templ, rtx *operands);
void output_operand(rtx x, int code);
void write_label_operand(rtx x);
/* The internal label NUMBER ("L" and the number) as an operand, through
   the target's name writer, and as a definition line "LNUMBER:". */
void write_internal_label_reference(FILE *stream, long number);
void write_internal_label_definition(FILE *stream, long number);
/* "*", PREFIX (of at most 6 characters) and NUMBER in decimal into NAME
   (of at least 32 bytes), as "*%s%ld" formats it. */
void internal_label_name(char *name, const char *prefix, long number);
void write_address_operand(rtx x);
/* Whether the current function's insns may hold a SUBREG for the output
   to resolve; read at each use, since an output routine may make one. */
bool output_subregs_possible_p(void);
void asm_fprintf(FILE *stream, const char *format, ...);
/* An internal error for machine templates; for an asm statement an
   error at the statement (the compilation then fails). */
void report_operand_output_error(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* output/sdbout.cc, output/sdbout-types.cc: COFF debugging output
   (-gcoff): records of declarations, blocks, functions and lines, type
   words and tag records. */
extern const debug_output_hooks coff_debug_hooks;
/* After each function; nothing is ever pending. */
void coff_write_pending_types(void);
/* The record of DECL; LOCAL for symbols of blocks. */
void sdbout_symbol(tree decl, int local);
/* The record of an initialised file-scope variable. */
void sdbout_toplevel_data(tree decl);
void sdbout_symbol_chain(tree chain);
void sdbout_block_symbols(tree chain);
void sdbout_parameters(tree chain);
void sdbout_moved_parameters(tree chain);
void sdbout_function_start(int line);

/* output/varasm-data.cc: declaration output (pass-sequence operations) */
/* Writes the weak declarations. */
void finish_weak_declarations(void);
/* Writes DECL as an alias of TARGET. */
void write_alias_definition(tree decl, tree target);
/* Writes a variable's definition (or a function's declaration). */
/* With NO_DATA everything up to the label is written; the caller writes
   the data. */
void write_variable_definition(tree decl, int top_level, int at_end, int no_data);
/* A declaration the front end has finished: its RTL under ASM_NAME (when
   given), its definition (now, or deferred until AT_END) or its debugging
   record. */
void finish_decl_for_output(tree decl, const char *asm_name, int top_level, int at_end);
/* The debugging record of a finished tagged type. */
void finish_type_for_debug(tree type, int top_level);

/* output/dwarf2out.cc: call-frame output (pass-sequence operations) */
/* Non-zero when call-frame information is written. */
int dwarf2_frame_wanted_p(void);
/* Ends the call-frame information. */
void frame_info_end(void);

/* output/varasm-data.cc: weak symbols */
void declare_weak_symbol(tree decl);

/* output/dwarf2-asm.cc: DWARF data items.  COMMENT is a printf format
   (or null) written after the item under -dA. */
void dw2_emit_integer_rtx(int size, rtx value);          /* no end of line */
void dw2_emit_data(int size, uint64_t value, const char *comment, ...);
void dw2_emit_label_delta(int size, const char *label1, const char *label2, const char *comment, ...);
int dw2_uleb128_length(uint64_t value);
void dw2_emit_uleb128(uint64_t value, const char *comment, ...);
/* Bytes of a value in ENCODING (0 for 0xff "omit"). */
int size_of_encoded_value(int encoding);
const char *eh_data_format_name(int encoding);
void dw2_asm_output_encoded_addr_rtx(int encoding, rtx x, const char *comment, ...);
/* The address of the pool variable holding the SYMBOL_REF X's address. */
rtx dw2_force_const_mem(rtx x);
/* Writes the pool of indirect constants (at the end of the file). */
void dw2_write_indirect_constants(void);

#endif
