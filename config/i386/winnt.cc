/* config/i386/winnt.cc: the PE conventions of the target: dllimport and
   dllexport encoded in symbol names, the symbol writer and the plain
   names of encoded symbols, one section per declaration, the
   section flags and directives, and the export directives that end each
   assembler file. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

/* The SYMBOL_REF flag that marks a symbol local to this module. */
static void set_symbol_local(rtx symbol) { symbol->volatil = 1; }

bool i386_pe_export_prefix_p(const char *name)
{
  return strncmp(name, "@e.", 3) == 0;
}

bool i386_pe_import_prefix_p(const char *name)
{
  return strncmp(name, "@i.", 3) == 0;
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

/* Gives the identifier of NAME's plain form, when there is one, its
   "referenced" mark; true when there was one. */
static bool mark_name_referenced(const char *name)
{
  char *allocated;
  const char *plain = strip_symbol_name(name, true, &allocated);
  tree id = identifier_if_present(plain);
  if (id)
    id->f.static_flag = 1;
  free(allocated);
  return id != nullptr;
}

static void write_name_text(FILE *stream, const char *name)
{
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
  if (*user_label_prefix)
    fputs(user_label_prefix, stream);
  fputs(rest, stream);
}

void write_assembler_name(FILE *stream, const char *name)
{
  mark_name_referenced(name);
  write_name_text(stream, name);
}

/* The used flag of a SYMBOL_REF, which the unsharing neither sets nor
   reads on one (and a copy clears), says that the identifier of its name
   has its mark: the mark is never taken off, and a SYMBOL_REF keeps its
   name.  A name without an identifier is looked up at every write, as
   one may be made later. */
void write_symbol_ref_name(FILE *stream, rtx symbol)
{
  const char *name = symbol_name(symbol);
  if (!symbol->used)
    symbol->used = mark_name_referenced(name);
#if ZORB_CHECKING
  else {
    char *allocated;
    tree id = identifier_if_present(strip_symbol_name(name, true, &allocated));
    free(allocated);
    if (!id || !id->f.static_flag)
      abort_here("winnt");
  }
#endif
  write_name_text(stream, name);
}

tree i386_pe_decl_owner_type(tree decl)
{
  tree type = decl->type;
  if (type && type->code == METHOD_TYPE) {
    if (decl->decl.compiler_generated_flag && !decl->decl.vindex)   /* not virtual */
      return nullptr;
    tree first = type->typ.values;
    return first ? first->list.value->type : nullptr;
  }
  tree context = decl->decl.context;
  return context && type_p(context) ? context : nullptr;
}

static bool has_attribute_here_or_owner(tree decl, const char *name)
{
  if (lookup_attribute(name, decl->decl.attributes))
    return true;
  tree owner = i386_pe_decl_owner_type(decl);
  return owner && lookup_attribute(name, owner->typ.attributes);
}

bool i386_pe_wants_dllexport(tree decl)
{
  if (decl->code != VAR_DECL && decl->code != FUNCTION_DECL)
    return false;
  return has_attribute_here_or_owner(decl, "dllexport");
}

bool i386_pe_wants_dllimport(tree decl)
{
  if (decl->code == FUNCTION_DECL && (target_flag_word & MASK_NOP_FUN_DLLIMPORT))
    return false;
  if (decl->code != VAR_DECL && decl->code != FUNCTION_DECL)
    return false;
  return has_attribute_here_or_owner(decl, "dllimport");
}

/* The symbol name of a declaration's RTL: its address is a SYMBOL_REF or
   an import MEM of one. */
static const char *decl_symbol_name(tree decl, const char *caller)
{
  if (!decl->decl.rtl)
    target_expander->make_decl_rtl(decl, nullptr);
  rtx address = mem_address(decl->decl.rtl);
  if (rtx_code_of(address) == SYMBOL_REF)
    return symbol_name(address);
  if (rtx_code_of(address) == MEM && rtx_code_of(mem_address(address)) == SYMBOL_REF)
    return symbol_name(mem_address(address));
  abort_with_location("config/i386/winnt", __LINE__, caller);
}

static rtx symbol_for_text(const char *text)
{
  return make_rtx_s(SYMBOL_REF, DImode, identifier_string(identifier_for_text(text)));
}

void i386_pe_mark_dllexport(tree decl)
{
  const char *name = decl_symbol_name(decl, "i386_pe_mark_dllexport");
  if (i386_pe_import_prefix_p(name))
    name += 9;
  else if (i386_pe_export_prefix_p(name))
    return;
  char *text = join_strings("@e.", name, (char *) nullptr);
  mem_address(decl->decl.rtl) = symbol_for_text(text);
  free(text);
}

void i386_pe_mark_dllimport(tree decl)
{
  const char *name = decl_symbol_name(decl, "i386_pe_mark_dllimport");
  if (i386_pe_export_prefix_p(name))
    error_about_decl(decl, "`%s' declared as both exported to and imported from a DLL");
  if (i386_pe_import_prefix_p(name)) {
    if (decl->code == VAR_DECL) {
      decl->decl.external_flag = 1;
      decl->f.public_flag = 1;
    }
    return;
  }
  if (decl->code == VAR_DECL && decl->decl.initial)
    error_about_decl(decl, "initialized variable `%s' is marked dllimport");
  char *text = join_strings("@i._imp__", name, (char *) nullptr);
  mem_address(decl->decl.rtl) = make_rtx_e0(MEM, DImode, symbol_for_text(text));
  free(text);
  decl->decl.no_address_constant_flag = 1;
}

const char *i386_pe_stdcall_symbol_name(tree fndecl)
{
  set_decl_assembler_name(fndecl);
  int32_t total = 0;
  tree args = fndecl->type->typ.values;
  tree last = args;
  while (last && last->chain)
    last = last->chain;
  if (last && last->list.value == void_type()) {
    for (tree a = args; a && a->list.value != void_type(); a = a->chain) {
      tree size = a->list.value->typ.size;
      int32_t bits = size ? (int32_t) int_cst_low(size) : 0;
      total += (bits + 63) & ~63;
    }
  }
  char *text;
  print_to_new_string(&text, "%s@%d", identifier_string(fndecl->decl.assembler_name),
                      total / 8);
  const char *result = identifier_string(identifier_for_text(text));
  free(text);
  return result;
}

/* The RTL of a declaration or of a constant in memory. */
static rtx node_rtl(tree node)
{
  switch (node->code) {
  case INTEGER_CST: return node->int_cst.rtl;
  case REAL_CST: return node->real_cst.rtl;
  case COMPLEX_CST: return node->complex.rtl;
  case VECTOR_CST: return node->vector.rtl;
  case STRING_CST: return node->str.rtl;
  default: return decl_p(node) ? node->decl.rtl : nullptr;
  }
}

void i386_pe_encode_decl_rtl(tree node)
{
  rtx rtl = node_rtl(node);
  if (optimization_level > 0 && node->f.constant_flag
      && (!flag_writable_strings || node->code != STRING_CST) && rtl
      && rtx_code_of(rtl) == MEM && rtx_code_of(mem_address(rtl)) == SYMBOL_REF)
    set_symbol_local(mem_address(rtl));
  if (!decl_p(node))
    return;
  if (node->code == FUNCTION_DECL && lookup_attribute("stdcall", node->type->typ.attributes))
    mem_address(node->decl.rtl) = make_rtx_s(SYMBOL_REF, DImode,
                                             i386_pe_stdcall_symbol_name(node));
  if (i386_pe_wants_dllexport(node)) {
    i386_pe_mark_dllexport(node);
    return;
  }
  if (i386_pe_wants_dllimport(node)) {
    i386_pe_mark_dllimport(node);
    return;
  }
  /* Imported earlier, and a later declaration dropped the attribute: back
     to the plain name. */
  if ((node->code == VAR_DECL || node->code == FUNCTION_DECL) && node->decl.rtl) {
    rtx address = mem_address(node->decl.rtl);
    if (rtx_code_of(address) == MEM && rtx_code_of(mem_address(address)) == SYMBOL_REF
        && i386_pe_import_prefix_p(symbol_name(mem_address(address)))) {
      mem_address(node->decl.rtl) = symbol_for_text(symbol_name(mem_address(address)) + 9);
      node->decl.no_address_constant_flag = 0;
    }
  }
}

/* A declaration belongs in read-only data. */
static bool readonly_data_decl_p(tree decl, int reloc)
{
  tree init = decl->decl.initial;
  bool constant_init = init && (init == error_mark_node() || init->f.constant_flag);
  bool one_only = decl->decl.transparent_union_flag;    /* the one-only mark */
  return decl->f.readonly_flag && !decl->f.volatile_flag && constant_init
         && !(reloc && (flag_pic || one_only));
}

void i386_pe_make_unique_section(tree decl, int reloc)
{
  set_decl_assembler_name(decl);
  char *allocated;
  const char *name = strip_symbol_name(identifier_string(decl->decl.assembler_name), true,
                                       &allocated);
  const char *prefix = (decl->code == FUNCTION_DECL || readonly_data_decl_p(decl, reloc))
                           ? ".text$" : ".data$";
  char *section = join_strings(prefix, name, (char *) nullptr);
  decl->decl.section_name = make_string_constant((int) strlen(section), section);
  free(section);
  free(allocated);
}

/* Section flags first computed per section name, for this compilation. */
struct pe_section_record {
  char *name;
  unsigned flags;
};
static open_hash_table *pe_section_flag_table;

static uint32_t pe_section_hash(const void *entry)
{
  return open_hash_string(((const pe_section_record *) entry)->name);
}

static int pe_section_equal(const void *stored, const void *name)
{
  return strcmp(((const pe_section_record *) stored)->name, (const char *) name) == 0;
}

static void pe_section_delete(void *entry)
{
  free(((pe_section_record *) entry)->name);
  free(entry);
}

unsigned i386_pe_section_flags(tree decl, const char *name, int reloc)
{
  if (!pe_section_flag_table)
    pe_section_flag_table = open_hash_create(31, pe_section_hash, pe_section_equal,
                                             pe_section_delete);
  unsigned flags;
  if (!decl)
    flags = section_write;
  else if (decl->code == FUNCTION_DECL)
    flags = section_code;
  else if (readonly_data_decl_p(decl, reloc))
    flags = 0;
  else {
    flags = section_write;
    if (decl->code == VAR_DECL && lookup_attribute("shared", decl->decl.attributes))
      flags |= section_shared;
  }
  if (decl && decl->decl.transparent_union_flag)
    flags |= section_linkonce;

  void **slot = open_hash_slot_hashed(pe_section_flag_table, name, open_hash_string(name), 1);
  if (!open_hash_live_p(*slot)) {
    pe_section_record *r = (pe_section_record *) malloc_or_exit(sizeof *r);
    r->name = strdup_or_exit(name);
    r->flags = flags;
    *slot = r;
  } else if (decl && ((pe_section_record *) *slot)->flags != flags)
    error_about_decl(decl, "%s causes a section type conflict");
  return flags;
}

void i386_pe_write_section_directive(const char *name, unsigned flags)
{
  char letters[4];
  int n = 0;
  if (flags & section_code)
    letters[n++] = 'x';
  if (flags & section_write)
    letters[n++] = 'w';
  if (flags & section_shared)
    letters[n++] = 's';
  letters[n] = 0;
  fprintf(assembler_stream, "\t.section\t%s,\"%s\"\n", name, letters);
  if (flags & section_linkonce)
    fprintf(assembler_stream, "\t.linkonce %s\n",
            (flags & section_code) ? "discard" : "same_size");
}

void i386_pe_write_function_def(FILE *stream, const char *name, int public_flag)
{
  fputs("\t.def\t", stream);
  write_assembler_name(stream, name);
  fprintf(stream, ";\t.scl\t%d;\t.type\t%d;\t.endef\n", public_flag ? 2 : 3, 32);
}

struct pe_external_function_record {
  pe_external_function_record *next;
  const char *name;
};
struct pe_export_record {
  pe_export_record *next;
  const char *name;
  int is_data;
};
static pe_external_function_record *pe_external_functions;
static pe_export_record *pe_exports;

void i386_pe_add_external_function(const char *name)
{
  pe_external_function_record *r =
      (pe_external_function_record *) malloc_or_exit(sizeof *r);
  r->next = pe_external_functions;
  r->name = name;
  pe_external_functions = r;
}

void i386_pe_add_export_record(const char *name, int is_data)
{
  pe_export_record *r = (pe_export_record *) malloc_or_exit(sizeof *r);
  r->next = pe_exports;
  r->name = name;
  r->is_data = is_data;
  pe_exports = r;
}

void i386_pe_write_file_end(FILE *stream)
{
  /* No PIC register thunk: position-independent code is never made. */
  for (pe_external_function_record *r = pe_external_functions; r; r = r->next) {
    tree id = identifier_for_text(r->name);
    if (!id->f.asm_written_flag && id->f.static_flag) {   /* written, referenced */
      id->f.asm_written_flag = 1;
      i386_pe_write_function_def(stream, r->name, id->f.public_flag);
    }
  }
  if (!pe_exports)
    return;
  target_output->enter_drectve_section();
  for (pe_export_record *r = pe_exports; r; r = r->next) {
    const char *name = r->name;
    if (*name == '*')
      name++;
    else if (i386_pe_export_prefix_p(name) || i386_pe_import_prefix_p(name)) {
      name += 3;
      if (*name == '*')
        name++;
    }
    fprintf(stream, "\t.ascii \" -export:%s%s\"\n", name, r->is_data ? ",data" : "");
  }
}

void i386_pe_reset_file_state(void)
{
  while (pe_exports) {
    pe_export_record *next = pe_exports->next;
    free(pe_exports);
    pe_exports = next;
  }
  while (pe_external_functions) {
    pe_external_function_record *next = pe_external_functions->next;
    free(pe_external_functions);
    pe_external_functions = next;
  }
  if (pe_section_flag_table)
    open_hash_empty(pe_section_flag_table);
}
