/* output/varasm.cc: the switch between assembler sections, integer
   directives, and the constructor and destructor entries (the symbol
   writer: config/i386/winnt.cc). */
#include "expand/expand.h"
#include "output/output.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"

/* The section the stream is in: none (the next switch always writes its
   directive), text, data, a named section, bss or the directive section. */
enum output_section_kind { SECTION_KIND_NONE, SECTION_KIND_TEXT, SECTION_KIND_DATA,
                           SECTION_KIND_NAMED, SECTION_KIND_BSS, SECTION_KIND_DRECTVE };
static output_section_kind current_section_kind;
// Meaningful only while current_section_kind is SECTION_KIND_NAMED: enter_fixed_section leaves the
// old name here, so test the kind before reading it.
static const char *current_named_section;

// Maps a section name to the flags it was first recorded with, so that later uses of the name can
// be checked against them.
open_hash_table *section_name_table;

static uint32_t section_name_entry_hash(const void *p)
{
  return open_hash_string(((const section_name_entry *) p)->name);
}

// A is a stored entry but B is a bare name, because lookups pass the name itself as the key; the
// two arguments can't be swapped.
static int section_name_entry_equal(const void *a, const void *b)
{
  return strcmp(((const section_name_entry *) a)->name, (const char *) b) == 0;
}

// Frees the entry alone; its name comes from pool_string_copy and is not released here.
static void section_name_entry_delete(void *entry)
{
  free(entry);
}

open_hash_table *make_section_name_table(void)
{
  return open_hash_create(31, section_name_entry_hash, section_name_entry_equal,
                          section_name_entry_delete);
}

// Forgets the recorded flags as well as the position, so a name used again afterwards may take
// different flags.
void reset_current_section(void)
{
  current_section_kind = SECTION_KIND_NONE;
  current_named_section = nullptr;
  if (section_name_table)
    open_hash_empty(section_name_table);
}

/* The entry of NAME, or null; with FLAGS_IF_NEW given (not null), a
   missing entry is made with those flags. */
static section_name_entry *find_section_name_entry(const char *name,
                                                   const unsigned *flags_if_new)
{
  if (!section_name_table)
    init_assembler_output_tables();
  void **slot = open_hash_slot_hashed(section_name_table, name, open_hash_string(name),
                                      flags_if_new != nullptr);
  if (!slot)
    return nullptr;
  // Reached with a slot that holds no live entry only when insertion was asked for, so
  // flags_if_new is not null below.
  if (!open_hash_live_p(*slot)) {
    section_name_entry *e = (section_name_entry *) malloc_or_exit(sizeof *e);
    // The key must be a copy, since a caller's string may not outlive the call:
    // write_structor_entry passes a buffer on its stack.
    e->name = pool_string_copy(name, (int64_t) strlen(name));
    e->flags = *flags_if_new;
    *slot = e;
  }
  return (section_name_entry *) *slot;
}

// Writes only on a change of kind, so repeated requests for one section cost no output. This holds
// only while current_section_kind agrees with what was last written to the stream.
static void enter_fixed_section(output_section_kind kind, const char *directive)
{
  if (current_section_kind == kind)
    return;
  fputs(directive, assembler_stream);
  current_section_kind = kind;
}

void enter_text_section(void) { enter_fixed_section(SECTION_KIND_TEXT, "\t.text\n"); }
void enter_data_section(void) { enter_fixed_section(SECTION_KIND_DATA, "\t.data\n"); }
void enter_bss_section(void) { enter_fixed_section(SECTION_KIND_BSS, "\t.bss\n"); }
// Read-only data shares the text section, so in_text_section_p is true after this call.
void enter_readonly_data_section(void) { enter_text_section(); }

void enter_drectve_section(void)
{
  enter_fixed_section(SECTION_KIND_DRECTVE, "\t.section .drectve\n\n");
}

void reenter_data_section(void)
{
  // Dropping the kind first defeats the early return in enter_fixed_section, so the directive is
  // written even when the stream is already in data.
  current_section_kind = SECTION_KIND_NONE;
  enter_data_section();
}

bool in_text_section_p(void) { return current_section_kind == SECTION_KIND_TEXT; }
bool in_data_section_p(void) { return current_section_kind == SECTION_KIND_DATA; }

// A result of 0 means either an unknown name or one recorded with no flags.
unsigned lookup_named_section_flags(const char *name)
{
  section_name_entry *e = find_section_name_entry(name, nullptr);
  return e ? e->flags : 0;
}

// The first flags given for a name stay. A later call with the same flags returns true, and one
// with different flags returns false and changes nothing.
bool record_named_section_flags(const char *name, unsigned flags)
{
  section_name_entry *e = find_section_name_entry(name, nullptr);
  if (!e) {
    find_section_name_entry(name, &flags);
    return true;
  }
  return e->flags == flags;
}

void named_section_flags(const char *name, unsigned flags)
{
  // Already being in the section ends the call on the name alone; FLAGS are not compared on this
  // path.
  if (current_section_kind == SECTION_KIND_NAMED && strcmp(current_named_section, name) == 0)
    return;
  // A mismatch is fatal here. named_section avoids that for declarations by settling the conflict
  // before it calls.
  if (!record_named_section_flags(name, flags))
    abort_with_location("varasm", __LINE__, "named_section_flags");
  i386_target_hooks.write_section_directive(name, flags);
  // With section_forget the position counts as unknown, so the next switch writes a directive even
  // if it names this same section.
  if (flags & section_forget) {
    current_section_kind = SECTION_KIND_NONE;
  } else {
    current_named_section = pool_string_copy(name, (int64_t) strlen(name));
    current_section_kind = SECTION_KIND_NAMED;
  }
}

void named_section(tree decl, const char *name, int reloc)
{
  if (decl && !decl_p(decl))
    abort_with_location("varasm", __LINE__, "named_section");
  // An explicit NAME takes precedence over the section name held by the declaration.
  if (!name && decl && decl->decl.section_name)
    name = decl->decl.section_name->str.pointer;
  if (decl && !assembler_text_name_p(name))
    error_about_decl(decl, "section name of `%s' contains a control character or '\"'");
  unsigned flags = i386_target_hooks.section_flags(decl, name, reloc);
  if (decl && !record_named_section_flags(name, flags)) {
    // After a conflict, work goes on with the flags already recorded, so the check in
    // named_section_flags passes. The error is silent when those recorded flags include
    // section_override.
    flags = lookup_named_section_flags(name);
    if (!(flags & section_override))
      error_about_decl(decl, "%s causes a section type conflict");
  }
  named_section_flags(name, flags);
}

void assign_unique_section(tree decl, int reloc, int wanted)
{
  // A section name already set is kept, even when WANTED is nonzero.
  if (!decl->decl.section_name && (wanted || decl->decl.transparent_union_flag))
    i386_pe_make_unique_section(decl, reloc);
}

void enter_function_section(tree decl)
{
  if (decl && decl->decl.section_name)
    named_section(decl, nullptr, 0);
  else
    enter_text_section();
}

void enter_variable_section(tree decl, int reloc)
{
  if ((decl->code == FUNCTION_DECL || decl->code == VAR_DECL) && decl->decl.section_name) {
    named_section(decl, nullptr, reloc);
    return;
  }
  tree init = decl->decl.initial;
  bool one_only = decl->decl.transparent_union_flag;
  // Constant data needing relocation leaves the read-only section under flag_pic or for a one_only
  // declaration. For example, a constant initializer with reloc 1 and flag_pic set goes to data,
  // while with reloc 0 it goes to read-only data. A missing initializer also means data.
  if (decl->f.readonly_flag && !decl->f.volatile_flag && init
      && (init == error_mark_node() || init->f.constant_flag)
      && (reloc == 0 || !(flag_pic || one_only)))
    enter_readonly_data_section();
  else
    enter_data_section();
}

// ALIGNED makes no difference for one byte, and a size with no case, such as 3, gives null.
const char *integer_directive_for_size(unsigned size, int aligned)
{
  const target_hooks &h = i386_target_hooks;
  switch (size) {
  case 1: return h.byte_directive;
  case 2: return aligned ? h.aligned_int16_directive : h.unaligned_int16_directive;
  case 4: return aligned ? h.aligned_int32_directive : h.unaligned_int32_directive;
  case 8: return aligned ? h.aligned_int64_directive : h.unaligned_int64_directive;
  case 16: return aligned ? h.aligned_int128_directive : h.unaligned_int128_directive;
  default: return nullptr;
  }
}

/* write_constant_expression: output/final-template.cc. */
bool write_integer_by_directive(rtx value, unsigned size, int aligned)
{
  const char *directive = integer_directive_for_size(size, aligned);
  // Tested before any output, so a false return leaves the stream untouched.
  if (!directive)
    return false;
  fputs(directive, assembler_stream);
  write_constant_expression(assembler_stream, value);
  fputc('\n', assembler_stream);
  return true;
}

void enter_exception_section(void)
{
  // With no declaration to report against, a flag conflict on this name would abort in
  // named_section_flags.
  named_section(nullptr, ".zorb_except_table", 0);
}

void enter_eh_frame_section(void)
{
  named_section_flags(".eh_frame", section_write);
}

/* A pointer to a constructor or destructor in its section, by priority. */
static void write_structor_entry(const char *base, rtx symbol, int priority)
{
  char name[32];
  // Priority 65535 uses the bare section name. Others get 65535 minus the priority, zero-padded to
  // five digits so that name order matches numeric order: 100 gives the suffix .65435 and 65534
  // gives .00001, so a lower priority number sorts later.
  if (priority == 65535)
    snprintf(name, sizeof name, "%s", base);
  else
    snprintf(name, sizeof name, "%s.%.5u", base, (unsigned) (65535 - priority));
  named_section_flags(name, section_write);
  // Alignment applies to the current section, so it has to follow the switch and precede the
  // 8-byte entry.
  emit_align_directive(64);
  assemble_integer(symbol, 8, 64, 1);
}

void record_constructor(rtx symbol, int priority)
{
  write_structor_entry(".ctors", symbol, priority);
}

void record_destructor(rtx symbol, int priority)
{
  write_structor_entry(".dtors", symbol, priority);
}
