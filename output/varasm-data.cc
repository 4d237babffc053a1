/* output/varasm-data.cc: variables in the assembler file: definitions,
   commons and bss, the small data writers, integers and reals as data,
   the double-word and real constants of RTL, and the declarations and
   types the front end hands to output. */
#include "expand/expand.h"
#include "output/output.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"

/* ---- Small writers ---- */

static bool decimal_digit_p(unsigned char c) { return c >= '0' && c <= '9'; }

// Splits the bytes into .ascii directives of at most 2000 bytes each, so 4500 bytes give three
// holding 2000, 2000 and 500. A length of zero writes nothing at all, not even an empty directive.
void write_ascii_bytes(const unsigned char *bytes, int64_t length)
{
  FILE *f = assembler_stream;
  for (int64_t start = 0; start < length; start += 2000) {
    int64_t end = start + 2000 < length ? start + 2000 : length;
    fputs("\t.ascii \"", f);
    for (int64_t i = start; i < end; i++) {
      unsigned c = bytes[i];
      if (c == '"' || c == '\\') {
        fputc('\\', f);
        fputc((int) c, f);
      } else if (c >= 0x20 && c <= 0x7e)
        fputc((int) c, f);
      else {
        fprintf(f, "\\%o", c);
        // The octal escape is written without leading zeros, so the assembler would take a digit
        // that follows as part of it: byte 1 and then the character 2 would read as \12, a
        // newline. Closing the string and opening a new directive keeps the two bytes apart. At
        // the end of a chunk the closing quote already does this.
        if (i + 1 < end && decimal_digit_p(bytes[i + 1]))
          fputs("\"\n\t.ascii \"", f);
      }
    }
    fputs("\"\n", f);
  }
}

void write_zeros(uint64_t size)
{
  // Under flag_syntax_only the stream is not touched, so callers need no test of their own.
  if (size > 0 && !flag_syntax_only)
    fprintf(assembler_stream, "\t.space %llu\n", (unsigned long long) size);
}

/* The byte count of an alignment in bits: 2^floor(log2(align/8)), or 0
   when no directive is needed. */
static unsigned alignment_bytes(unsigned align)
{
  // With align 96 there are 12 bytes, log stops at 3 and the result is 8. Anything below 16 bits
  // leaves log at 0, which yields 0 and no directive.
  unsigned bytes = align / 8, log = 0;
  while ((2u << log) <= bytes)
    log++;
  return log == 0 ? 0 : 1u << log;
}

void emit_align_directive(unsigned align)
{
  if (align > 8 && alignment_bytes(align))
    fprintf(assembler_stream, "\t.align %u\n", alignment_bytes(align));
}

// Needs the declaration's RTL to be in place already, as a memory reference whose address is the
// symbol. That is why the definition and alias writers below call make_decl_rtl before they use
// the name.
static const char *decl_symbol(tree decl)
{
  return symbol_name(mem_address(decl->decl.rtl));
}

void write_decl_global_directive(tree decl)
{
  fputs(".globl ", assembler_stream);
  write_assembler_name(assembler_stream, decl_symbol(decl));
  fputc('\n', assembler_stream);
}

static void write_label_line(const char *name)
{
  write_assembler_name(assembler_stream, name);
  fputs(":\n", assembler_stream);
}

static void note_export(const char *name, int is_data)
{
  if (i386_pe_export_prefix_p(name))
    i386_pe_add_export_record(name, is_data);
}

/* A copy in permanent storage of NAME's plain form. */
const char *plain_name_copy(const char *name)
{
  char *allocated;
  const char *plain = strip_symbol_name(name, true, &allocated);
  // The copy has to come before the free, since plain may point into the allocated buffer.
  const char *copy = pool_string_copy(plain, (int64_t) strlen(plain));
  free(allocated);
  return copy;
}

// Looks through record members and array elements, however deeply nested. It answers at a pointer
// without looking at what is pointed to, so a list node that holds a pointer to its own type does
// not recurse forever.
bool type_contains_pointers_p(tree type)
{
  switch (type->code) {
  case POINTER_TYPE: case OFFSET_TYPE: case REFERENCE_TYPE:
    return true;
  case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE:
    // The chain of a record's values can hold nodes other than fields, and these are passed over.
    for (tree f = type->typ.values; f; f = f->chain)
      if (f->code == FIELD_DECL && type_contains_pointers_p(f->type))
        return true;
    return false;
  case ARRAY_TYPE:
    return type_contains_pointers_p(type->type);
  default:
    return false;
  }
}

/* ---- Uninitialised variables ---- */

void write_aligned_bss_definition(FILE *stream, tree, const char *name, uint64_t size,
                                  unsigned align)
{
  enter_bss_section();
  if (alignment_bytes(align))
    fprintf(stream, "\t.align %u\n", alignment_bytes(align));
  note_export(name, 1);
  write_label_line(name);
  // An object of size zero still takes one byte, so that its label does not share an address with
  // whatever follows.
  fprintf(stream, "\t.space %llu\n", (unsigned long long) (size ? size : 1));
}

// Three forms of storage: a public variable becomes a common or a .bss definition depending on
// common_flag, and one that is not public becomes a local common. The common forms reserve the
// rounded size, while .bss gets the exact one.
void asm_emit_uninitialised(tree decl, const char *name, uint64_t size, uint64_t rounded)
{
  enum { COMMON, BSS, LOCAL } where =
      decl->f.public_flag ? (decl->decl.common_flag ? COMMON : BSS) : LOCAL;
  // Only the .bss form needs .globl: .comm makes its symbol global by itself, and the .lcomm
  // symbol is to stay local.
  if (where == BSS)
    write_decl_global_directive(decl);
  assign_unique_section(decl, 0, flag_data_sections);
  FILE *f = assembler_stream;
  switch (where) {
  case COMMON:
    if (i386_pe_export_prefix_p(name))
      i386_pe_add_export_record(name, 1);
    // A name with the import prefix gets no storage here.
    if (i386_pe_import_prefix_p(name))
      return;
    fputs("\t.comm\t", f);
    write_assembler_name(f, name);
    // The exact size follows as an assembler comment: a 20-byte variable is written with 32, then
    // # 20.
    fprintf(f, ", %llu\t%s %llu\n", (unsigned long long) rounded, " #",
            (unsigned long long) size);
    break;
  case BSS:
    write_aligned_bss_definition(f, decl, name, size, decl->decl.a.align);
    break;
  case LOCAL:
    fputs(".lcomm ", f);
    write_assembler_name(f, name);
    fprintf(f, ",%llu\n", (unsigned long long) rounded);
    break;
  }
}

/* ---- Variable definitions ---- */

static unsigned variable_alignment(tree decl, bool data)
{
  unsigned align = decl->decl.a.align;
  // An array with no known size, written without data, must be aligned at least as strictly as one
  // of its elements.
  if (!data && !decl->decl.size && decl->type->code == ARRAY_TYPE
      && align < decl->type->type->typ.align)
    align = decl->type->type->typ.align;
  // The limit is 128 bits, which the warning reports as 16 bytes.
  if (align > 128) {
    warning_about_decl(decl, "alignment of `%s' is greater than maximum object file "
                       "alignment. Using %d", 16);
    align = 128;
  }
  tree init = decl->decl.initial;
  // An alignment the user asked for is kept, apart from the limit above; otherwise the target
  // chooses from the type and then from the initializer, if there is a valid one.
  if (!decl->decl.user_align_flag) {
    align = ix86_static_data_alignment(decl->type, align);
    if (init && init != error_mark_node())
      align = ix86_constant_data_alignment(init, align);
  }
  // The .bss path reads the alignment back from the declaration, so this store must happen before
  // asm_emit_uninitialised is called.
  decl->decl.a.align = align;
  assign_mem_align(decl->decl.rtl, align);
  return align;
}

// An erroneous initializer counts as none, so such a variable is written as zeros.
static bool no_initial_value(tree decl)
{
  return !decl->decl.initial || decl->decl.initial == error_mark_node();
}

// Writes at most one definition for each declaration, asm_written_flag being the guard. The order
// matters: layout gives the size, make_decl_rtl the symbol, and both are needed before the
// alignment, section and label can be written.
void write_variable_definition(tree decl, int, int, int no_data)
{
  bool data = !no_data;
  // finish_decl_for_output passes functions and external declarations here too, and relies on this
  // return.
  if (decl->decl.external_flag || decl->code == FUNCTION_DECL)
    return;
  // A variable that lives in a register has no storage to define; it is marked as written so that
  // later calls see it as done.
  if (decl->decl.rtl && rtx_code_of(decl->decl.rtl) == REG) {
    decl->f.asm_written_flag = 1;
    return;
  }
  if (!decl->decl.size)
    layout_decl(decl, 0);
  if (!decl->decl.size && data)
    error_at_file_and_line(decl->decl.filename, decl->decl.linenum,
                           "storage size of `%s' isn't known",
                           identifier_string(decl->decl.name));
  if (decl->f.asm_written_flag)
    return;
  make_decl_rtl(decl, nullptr);
  // Set before the syntax-only return, so the declaration counts as handled even when no assembler
  // text is produced.
  decl->f.asm_written_flag = 1;
  if (flag_syntax_only)
    return;
  leave_app_mode();
  tree size_unit = decl->decl.size_unit;
  if (data && (!size_unit || size_unit->code != INTEGER_CST || !int_cst_fits_host_p(size_unit, 1)))
    error_about_decl(decl, "size of variable `%s' is too large");
  // A size that is missing or not constant becomes 0, since control goes on after the error above.
  uint64_t size = size_unit && size_unit->code == INTEGER_CST ? int_cst_low(size_unit) : 0;
  const char *name = decl_symbol(decl);
  bool named_public = decl->f.public_flag && decl->decl.name;
  // Only the first suitable name is kept; commons without an initial value, weak symbols and
  // nameless declarations do not qualify.
  if (named_public && !(decl->decl.common_flag && no_initial_value(decl))
      && !decl->decl.weak_flag && !decl->decl.transparent_union_flag && !first_global_object_name)
    first_global_object_name = plain_name_copy(name);
  unsigned align = variable_alignment(decl, data);
  // A variable with a section of its own cannot use the common forms, so it goes on to the
  // labelled path below even when it has no initial value.
  if (no_initial_value(decl) && !decl->decl.section_name && data) {
    uint64_t rounded = size ? size : 1;
    // Rounds up to a multiple of 16: 20 becomes 32, and an empty variable, counted as 1, becomes
    // 16.
    rounded = (rounded + 15) / 16 * 16;
    asm_emit_uninitialised(decl, name, size, rounded);
    return;
  }
  if (named_public)
    write_decl_global_directive(decl);
  int reloc = 0;
  // An erroneous initializer cannot be examined, so the type decides whether relocations are
  // assumed.
  if (decl->decl.initial == error_mark_node())
    reloc = type_contains_pointers_p(decl->type) ? 3 : 0;
  else if (decl->decl.initial)
    reloc = label_addressed_constants(decl->decl.initial);
  assign_unique_section(decl, reloc, flag_data_sections);
  enter_variable_section(decl, reloc);
  if (in_text_section_p())
    decl->decl.bit_field_flag = 1;      /* the in-text-section mark */
  emit_align_directive(align);
  note_export(name, 1);
  write_label_line(name);
  // With no_data set, the label is left with no bytes after it.
  if (!data)
    return;
  if (!no_initial_value(decl))
    output_constant(decl->decl.initial, size, align);
  else
    write_zeros(size);
}

void write_toplevel_asm(tree string)
{
  // The string may arrive wrapped in an address expression, which is taken off first.
  if (string->code == ADDR_EXPR)
    string = string->exp.operands[0];
  if (flag_syntax_only || !assembler_stream)
    return;
  enter_app_mode();
  fprintf(assembler_stream, "\t%s\n", string->str.pointer);
}

/* ---- Weak symbols and aliases ---- */

static void set_decl_weak_flags(tree decl)
{
  decl->decl.weak_flag = 1;
  rtx r = decl->decl.rtl;
  if (r && rtx_code_of(r) == MEM && rtx_code_of(mem_address(r)) == SYMBOL_REF)
    mem_address(r)->integrated = 1;     /* the SYMBOL_REF's weak mark */
}

// The diagnostics do not end the call: the weak flags are set in every case.
void declare_weak_symbol(tree decl)
{
  if (!decl->f.public_flag)
    error_about_decl(decl, "weak declaration of `%s' must be public");
  if (decl->code == FUNCTION_DECL && decl->f.asm_written_flag)
    error_about_decl(decl, "weak declaration of `%s' must precede definition");
  warning_about_decl(decl, "weak declaration of `%s' not supported");
  set_decl_weak_flags(decl);
}

// If either declaration is weak, both end up weak. When the new one brings the weakness, the old
// one may already be written or used, hence the checks made only on that side.
void merge_weak_declarations(tree new_decl, tree old_decl)
{
  if (new_decl->decl.weak_flag == old_decl->decl.weak_flag)
    return;
  if (new_decl->decl.weak_flag) {
    if (old_decl->f.asm_written_flag)
      error_about_decl(new_decl, "weak declaration of `%s' must precede definition");
    if (old_decl->f.used_flag && old_decl->decl.assembler_name
        && old_decl->decl.assembler_name->f.static_flag)
      warning_about_decl(new_decl,
                         "weak declaration of `%s' after first use results in unspecified behavior");
    set_decl_weak_flags(old_decl);
    return;
  }
  set_decl_weak_flags(new_decl);
}

void finish_weak_declarations(void) {}

void write_alias_definition(tree decl, tree target)
{
  make_decl_rtl(decl, nullptr);
  if (decl->f.public_flag)
    write_decl_global_directive(decl);
  fputs("\t.set\t", assembler_stream);
  write_assembler_name(assembler_stream, decl_symbol(decl));
  fputc(',', assembler_stream);
  write_assembler_name(assembler_stream, identifier_string(target));
  fputc('\n', assembler_stream);
  // These marks make a later write_variable_definition return early, so an alias handled first by
  // finish_decl_for_output does not get storage as well.
  decl->f.used_flag = 1;
  decl->f.asm_written_flag = 1;
  if (decl->decl.assembler_name)
    decl->decl.assembler_name->f.asm_written_flag = 1;
}

void make_var_volatile(tree decl)
{
  rtx r = decl->decl.rtl;
  /* A declaration not yet given its memory takes the volatility from
     its type when it is. */
  if (!r)
    return;
  if (rtx_code_of(r) != MEM)
    abort_here("varasm");
  r->volatil = 1;
}

/* ---- Declarations and types the front end hands to output ---- */

/* The identifier an "alias" attribute names (its string argument). */
static tree alias_target_of(tree decl)
{
  tree attribute = lookup_attribute("alias", decl->decl.attributes);
  tree args = attribute ? attribute->list.value : nullptr;
  tree name = args ? args->list.value : nullptr;
  if (!name || name->code != STRING_CST)
    return nullptr;
  return identifier_for_text(name->str.pointer);
}

// Takes the alias first, then treats the declaration as one with static storage or a function, as
// a register variable with a given name, or as a type name. Other declarations produce nothing.
void finish_decl_for_output(tree decl, const char *asm_name, int top_level, int at_end)
{
  if (lookup_attribute("alias", decl->decl.attributes))
    write_alias_definition(decl, alias_target_of(decl));
  if (decl->f.static_flag || decl->decl.external_flag || decl->code == FUNCTION_DECL) {
    timevar_push(phase_varconst);
    // The given name must be attached before the definition is written, because the label is taken
    // from the RTL.
    if (asm_name)
      make_decl_rtl(decl, asm_name);
    // A deferred declaration is skipped until the call with at_end set.
    if (at_end || !decl->decl.defer_output_flag)
      write_variable_definition(decl, top_level, at_end, 0);
    timevar_pop(phase_varconst);
  } else if (decl->decl.regdecl_flag && asm_name) {
    if (register_number_for_name(asm_name) < 0)
      report_error("invalid register name `%s' for register variable",
                   asm_name);
    // Dropping the old RTL makes make_decl_rtl build it afresh from the register name.
    decl->decl.rtl = nullptr;
    make_decl_rtl(decl, asm_name);
  } else if (decl->code == TYPE_DECL) {
    timevar_push(phase_symout);
    if (debug_format_kind == 1 || debug_format_kind == 5)
      dbxout_symbol(decl, 0);
    else if (debug_format_kind == 2 && top_level)
      sdbout_symbol(decl, 0);
    timevar_pop(phase_symout);
  }
}

void finish_type_for_debug(tree type, int top_level)
{
  timevar_push(phase_symout);
  // What is handed on is the node on the type's chain, not the type itself, and the flag is the
  // reverse of top_level, so 1 means a local type.
  if (debug_format_kind == 1 || debug_format_kind == 5)
    dbxout_symbol(type->chain, !top_level);
  else if (debug_format_kind == 2)
    sdbout_symbol(type->chain, !top_level);
  timevar_pop(phase_symout);
}
