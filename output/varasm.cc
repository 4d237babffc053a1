/* output/varasm.cc: the switch between assembler sections and the writer
   of symbol names. */
#include "output/output.h"
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"

/* The current section: a named one, or the directive section. */
static const char *current_section_name;
static bool in_drectve_section;

/* Flags recorded per section name for this compilation. */
struct section_record {
  const char *name;
  unsigned flags;
};
static open_hash_table *section_records;

static uint32_t section_record_hash(const void *p)
{
  return open_hash_string(((const section_record *) p)->name);
}

static int section_record_equal(const void *a, const void *b)
{
  return strcmp(((const section_record *) a)->name, (const char *) b) == 0;
}

void reset_current_section(void)
{
  current_section_name = nullptr;
  in_drectve_section = false;
  if (section_records)
    open_hash_empty(section_records);
}

static void section_record_delete(void *entry)
{
  free((void *) ((section_record *) entry)->name);
  free(entry);
}

/* The record of NAME, or null; with FLAGS_IF_NEW given (not null), a
   missing record is made with those flags. */
static section_record *find_section_record(const char *name, const unsigned *flags_if_new)
{
  if (!section_records)
    section_records = open_hash_create(31, section_record_hash, section_record_equal,
                                       section_record_delete);
  void **slot = open_hash_slot_hashed(section_records, name, open_hash_string(name),
                                      flags_if_new != nullptr);
  if (!slot)
    return nullptr;
  if (!open_hash_live_p(*slot)) {
    section_record *r = (section_record *) malloc_or_exit(sizeof *r);
    r->name = strdup_or_exit(name);
    r->flags = *flags_if_new;
    *slot = r;
  }
  return (section_record *) *slot;
}

void named_section_flags(const char *name, unsigned flags)
{
  if (current_section_name && !in_drectve_section && strcmp(current_section_name, name) == 0)
    return;
  section_record *r = find_section_record(name, &flags);
  if (r->flags != flags)
    abort_with_location("varasm", __LINE__, "named_section_flags");
  i386_target_hooks.write_section_directive(name, flags);
  if (!(flags & SECTION_NOSWITCH)) {
    current_section_name = r->name;
    in_drectve_section = false;
  }
}

void named_section(tree decl, const char *name, int reloc)
{
  if (!name && decl && decl->decl.section_name)
    name = decl->decl.section_name->str.pointer;
  unsigned flags = i386_target_hooks.section_flags(decl, name, reloc);
  section_record *r = find_section_record(name, nullptr);
  if (decl && r && r->flags != flags && !(r->flags & SECTION_OVERRIDE))
    error_about_decl(decl, "%s causes a section type conflict");
  named_section_flags(name, flags);
}

void enter_drectve_section(void)
{
  if (in_drectve_section)
    return;
  fprintf(assembler_stream, "%s\n", "\t.section .drectve\n");
  in_drectve_section = true;
  current_section_name = nullptr;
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

void make_decl_rtl(tree decl, const char *asmspec)
{
  if (!decl->decl.rtl) {
    const char *name;
    if (asmspec) {
      char *text = join_strings("*", asmspec, (char *) nullptr);
      name = identifier_string(identifier_for_text(text));
      free(text);
    } else {
      if (!decl->decl.assembler_name)
        set_decl_assembler_name(decl);
      name = identifier_string(decl->decl.assembler_name);
    }
    machine_mode mode = decl->code == FUNCTION_DECL ? QImode : decl_mode(decl);
    decl->decl.rtl = make_rtx_e0(MEM, mode, make_rtx_s(SYMBOL_REF, DImode, name));
  }
  i386_pe_encode_decl_rtl(decl);
}

/* Constants and addresses as assembler expressions: integers, symbols,
   labels, sums and differences.  The least the target's integer writer
   needs until the full constant output exists. */
void write_constant_expression(FILE *stream, rtx x)
{
  switch (rtx_code_of(x)) {
  case CONST_INT:
    fprintf(stream, "%ld", (long) const_int_value(x));
    break;
  case SYMBOL_REF:
    write_assembler_name(stream, symbol_name(x));
    break;
  case LABEL_REF:
    fprintf(stream, "L%d", label_number(label_ref_label(x)));
    break;
  case CONST:
    write_constant_expression(stream, rtx_op(x, 0));
    break;
  case PLUS:
    write_constant_expression(stream, rtx_op(x, 0));
    if (rtx_code_of(rtx_op(x, 1)) != CONST_INT || const_int_value(rtx_op(x, 1)) >= 0)
      fputc('+', stream);
    write_constant_expression(stream, rtx_op(x, 1));
    break;
  case MINUS:
    write_constant_expression(stream, rtx_op(x, 0));
    fputc('-', stream);
    fputs(i386_target_hooks.expr_group_open, stream);
    write_constant_expression(stream, rtx_op(x, 1));
    fputs(i386_target_hooks.expr_group_close, stream);
    break;
  default:
    abort_with_location("varasm", __LINE__, "write_constant_expression");
  }
}

bool write_integer_by_directive(rtx value, unsigned size, int aligned)
{
  const target_hooks &h = i386_target_hooks;
  const char *directive = nullptr;
  switch (size) {
  case 1: directive = h.byte_directive; break;
  case 2: directive = aligned ? h.aligned_int16_directive : h.unaligned_int16_directive; break;
  case 4: directive = aligned ? h.aligned_int32_directive : h.unaligned_int32_directive; break;
  case 8: directive = aligned ? h.aligned_int64_directive : h.unaligned_int64_directive; break;
  case 16:
    directive = aligned ? h.aligned_int128_directive : h.unaligned_int128_directive;
    break;
  default: break;
  }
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
  named_section_flags(".eh_frame", SECTION_WRITE);
}

/* A pointer to a constructor or destructor in its section, by priority. */
static void write_structor_entry(const char *base, rtx symbol, int priority)
{
  char name[32];
  if (priority == 65535)
    snprintf(name, sizeof name, "%s", base);
  else
    snprintf(name, sizeof name, "%s.%.5u", base, (unsigned) (65535 - priority));
  named_section_flags(name, SECTION_WRITE);
  fprintf(assembler_stream, "\t.align %d\n", 8);
  write_integer_by_directive(symbol, 8, 1);
}

void write_constructor_entry(rtx symbol, int priority)
{
  write_structor_entry(".ctors", symbol, priority);
}

void write_destructor_entry(rtx symbol, int priority)
{
  write_structor_entry(".dtors", symbol, priority);
}
