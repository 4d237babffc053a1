/* output/varasm.cc: the switch between assembler sections and the writer
   of symbol names. */
#include "output/output.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"

/* The section the stream is in: none (the next switch always writes its
   directive), text, data, a named section, bss or the directive section. */
enum output_section_kind { SECTION_KIND_NONE, SECTION_KIND_TEXT, SECTION_KIND_DATA,
                           SECTION_KIND_NAMED, SECTION_KIND_BSS, SECTION_KIND_DRECTVE };
static output_section_kind current_section_kind;
static const char *current_named_section;

open_hash_table *section_name_table;

static uint32_t section_name_entry_hash(const void *p)
{
  return open_hash_string(((const section_name_entry *) p)->name);
}

static int section_name_entry_equal(const void *a, const void *b)
{
  return strcmp(((const section_name_entry *) a)->name, (const char *) b) == 0;
}

static void section_name_entry_delete(void *entry)
{
  free(entry);
}

open_hash_table *make_section_name_table(void)
{
  return open_hash_create(31, section_name_entry_hash, section_name_entry_equal,
                          section_name_entry_delete);
}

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
  if (!open_hash_live_p(*slot)) {
    section_name_entry *e = (section_name_entry *) malloc_or_exit(sizeof *e);
    e->name = pool_string_copy(name, (int64_t) strlen(name));
    e->flags = *flags_if_new;
    *slot = e;
  }
  return (section_name_entry *) *slot;
}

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
void enter_readonly_data_section(void) { enter_text_section(); }

void enter_drectve_section(void)
{
  enter_fixed_section(SECTION_KIND_DRECTVE, "\t.section .drectve\n\n");
}

void reenter_data_section(void)
{
  current_section_kind = SECTION_KIND_NONE;
  enter_data_section();
}

bool in_text_section_p(void) { return current_section_kind == SECTION_KIND_TEXT; }
bool in_data_section_p(void) { return current_section_kind == SECTION_KIND_DATA; }

unsigned lookup_named_section_flags(const char *name)
{
  section_name_entry *e = find_section_name_entry(name, nullptr);
  return e ? e->flags : 0;
}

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
  if (current_section_kind == SECTION_KIND_NAMED && strcmp(current_named_section, name) == 0)
    return;
  if (!record_named_section_flags(name, flags))
    abort_with_location("varasm", __LINE__, "named_section_flags");
  i386_target_hooks.write_section_directive(name, flags);
  if (flags & section_forget) {
    current_section_kind = SECTION_KIND_NONE;
  } else {
    current_named_section = pool_string_copy(name, (int64_t) strlen(name));
    current_section_kind = SECTION_KIND_NAMED;
  }
}

/* Section names and asm labels go into the assembler text between
   quotes or as symbols: control characters and '"' cannot be written. */
bool assembler_text_name_p(const char *name)
{
  for (const unsigned char *p = (const unsigned char *) name; *p; p++)
    if (*p < 0x20 || *p == 0x7f || *p == '"')
      return false;
  return true;
}

void named_section(tree decl, const char *name, int reloc)
{
  if (decl && !decl_p(decl))
    abort_with_location("varasm", __LINE__, "named_section");
  if (!name && decl && decl->decl.section_name)
    name = decl->decl.section_name->str.pointer;
  if (decl && !assembler_text_name_p(name))
    error_about_decl(decl, "section name of `%s' contains a control character or '\"'");
  unsigned flags = i386_target_hooks.section_flags(decl, name, reloc);
  if (decl && !record_named_section_flags(name, flags)) {
    flags = lookup_named_section_flags(name);
    if (!(flags & section_override))
      error_about_decl(decl, "%s causes a section type conflict");
  }
  named_section_flags(name, flags);
}

void assign_unique_section(tree decl, int reloc, int wanted)
{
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
  if (decl->f.readonly_flag && !decl->f.volatile_flag && init
      && (init == error_mark_node() || init->f.constant_flag)
      && (reloc == 0 || !(flag_pic || one_only)))
    enter_readonly_data_section();
  else
    enter_data_section();
}

const char *strip_symbol_name(const char *name, bool cut_stdcall, char **allocated)
{
  *allocated = nullptr;
  if (*name == '*')
    name++;
  else if (*name == '@') {
    name += 3;
    if (*name == '*')
      name++;
  }
  const char *at = cut_stdcall ? strchr(name, '@') : nullptr;
  if (!at)
    return name;
  *allocated = (char *) malloc_or_exit(at - name + 1);
  memcpy(*allocated, name, at - name);
  (*allocated)[at - name] = 0;
  return *allocated;
}

void write_assembler_name(FILE *stream, const char *name)
{
  char *allocated;
  const char *plain = strip_symbol_name(name, true, &allocated);
  tree id = identifier_if_present(plain);
  if (id)
    id->f.static_flag = 1;      /* an identifier's "referenced" mark */
  free(allocated);
  if (*name == '*') {
    fputs(name + 1, stream);
    return;
  }
  const char *rest = name;
  if (rest[0] == '@' && (rest[1] == 'e' || rest[1] == 'i') && rest[2] == '.') {
    rest += 3;
    if (*rest == '*')
      rest++;
  }
  fprintf(stream, "%s%s", user_label_prefix, rest);
}

/* RTL of a register variable: a hard REG named by its asm name. */
static void make_register_decl_rtl(tree decl, int regno)
{
  if (regno == -1)
    error_about_decl(decl, "register name not specified for `%s'");
  if (regno < 0)
    error_about_decl(decl, "invalid register name for `%s'");
  machine_mode mode = type_mode(decl->type);
  if (mode == BLKmode)
    error_about_decl(decl, "data type of `%s' isn't suitable for a register");
  if (!ix86_hard_reg_mode_ok_p(regno, mode))
    error_about_decl(decl, "register specified for `%s' isn't suitable for data type");
  if (decl->f.static_flag && decl->decl.initial) {
    decl->decl.initial = nullptr;
    report_error("global register variable has initial value");
  }
  if (decl->f.volatile_flag)
    warning_about_decl(decl, "volatile register variables don't work as you might wish");
  decl->decl.rtl = reg_rtx_for_regno(decl_mode(decl), regno);
  mark_user_reg(decl->decl.rtl);
}

static bool static_storage_p(tree decl)
{
  return decl->f.static_flag || decl->f.public_flag || decl->decl.external_flag
         || decl->decl.regdecl_flag;
}

void make_decl_rtl(tree decl, const char *asmspec)
{
  tree_code code = decl->code;
  if (code == PARM_DECL || code == RESULT_DECL || code == TYPE_DECL || code == LABEL_DECL
      || (code == VAR_DECL && !static_storage_p(decl)))
    abort_with_location("varasm", __LINE__, "make_decl_rtl");
  if (decl->decl.rtl) {
    if (rtx_code_of(decl->decl.rtl) == MEM && decl->decl.rtl->mode != decl->decl.mode)
      decl->decl.rtl = mem_at_offset(decl->decl.rtl, decl_mode(decl), 0, 0, 1);
    i386_pe_encode_decl_rtl(decl);
    return;
  }
  if (!decl->decl.assembler_name)
    set_decl_assembler_name(decl);
  const char *name = identifier_string(decl->decl.assembler_name);
  const char *new_name = name;
  int regno = register_number_for_name(asmspec);
  char *made = nullptr;
  if (regno == -2) {
    if (!assembler_text_name_p(asmspec))
      error_about_decl(decl, "assembler name of `%s' contains a control character or '\"'");
    made = join_strings("*", asmspec, (char *) nullptr);
    new_name = made;
  }
  if (code != FUNCTION_DECL && decl->decl.regdecl_flag) {
    free(made);
    make_register_decl_rtl(decl, regno);
    return;
  }
  if (regno >= 0 || regno == -3)
    error_about_decl(decl, "register name given for non-register variable `%s'");
  if (code == VAR_DECL && decl->decl.section_name && !decl->decl.initial)
    decl->decl.common_flag = 0;
  char numbered[64 + 24];
  if (!decl->f.public_flag && decl->decl.context && !type_p(decl->decl.context) && !asmspec
      && decl->decl.name && strcmp(identifier_string(decl->decl.name), name) == 0
      && strlen(name) < 64) {
    snprintf(numbered, sizeof numbered, "%s.%d", name, private_label_counter++);
    new_name = numbered;
  }
  if (strcmp(new_name, name) != 0) {
    decl->decl.assembler_name = identifier_for_text(new_name);
    name = identifier_string(decl->decl.assembler_name);
  }
  free(made);
  if (code == VAR_DECL && decl->f.public_flag && (flag_volatile_global || flag_volatile_static))
    decl->f.side_effects_flag = 1;
  else if (code == VAR_DECL && decl->f.static_flag && flag_volatile_static)
    decl->f.side_effects_flag = 1;
  machine_mode mode = code == FUNCTION_DECL ? QImode : decl_mode(decl);
  rtx symbol = make_rtx_s(SYMBOL_REF, DImode, name);
  symbol->integrated = decl->decl.weak_flag;    /* the weak mark */
  rtx mem = make_rtx_e0(MEM, mode, symbol);
  if (code == VAR_DECL)
    apply_mem_attributes(mem, decl, 1);
  decl->decl.rtl = mem;
  i386_pe_encode_decl_rtl(decl);
}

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
  if (!directive)
    return false;
  fputs(directive, assembler_stream);
  write_constant_expression(assembler_stream, value);
  fputc('\n', assembler_stream);
  return true;
}

void enter_exception_section(void)
{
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
  if (priority == 65535)
    snprintf(name, sizeof name, "%s", base);
  else
    snprintf(name, sizeof name, "%s.%.5u", base, (unsigned) (65535 - priority));
  named_section_flags(name, section_write);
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
