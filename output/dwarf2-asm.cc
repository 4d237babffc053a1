/* output/dwarf2-asm.cc: DWARF-style data items in the assembler text: sized
   integers, label differences, unsigned LEB128 numbers, addresses in an
   exception-handling pointer encoding, and the file-wide pool of indirect
   constants written at the end of the file. */
#include "output/output.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "rtl/rtl.h"
#include "base/base.h"
#include "tree/tree.h"

#include <cstdarg>
#include <cstring>

/* ---- Encoding names ---- */

/* By the low four bits; null where no format exists. */
static const char *const encoding_format_names[16] = {
    "absolute", "uleb128", "udata2", "udata4", "udata8", nullptr, nullptr, nullptr,
    nullptr,    "sleb128", "sdata2", "sdata4", "sdata8", nullptr, nullptr, nullptr,
};
/* By bits 4-6: absolute, pc-, text-, data- and function-relative. */
static const char *const encoding_application_names[5] = {
    nullptr, "pcrel", "textrel", "datarel", "funcrel",
};
// Indexed by the whole encoding byte, null where the byte has no name. Slot 0xff is filled last
// and also tells eh_data_format_name that the table is ready.
static const char *encoding_names[256];

/* The 83 named bytes: each format alone, each application alone or with
   a format, their indirect forms, "aligned absolute" and "omit". */
static void fill_encoding_names(void)
{
  // Static storage, because encoding_names keeps pointers into it; the longest text, such as
  // "indirect textrel uleb128", has 24 characters.
  static char texts[256][32];
  for (int e = 0; e < 256; e++) {
    int format = e & 15, application = (e >> 4) & 7;
    const char *format_name = encoding_format_names[format];
    // The bytes 0x50 and 0xff also drop out here, and get their names after the loop.
    if (!format_name || application > 4 || (application == 0 && (e & 0x80)))
      continue;
    if (application == 0) {
      encoding_names[e] = format_name;
      continue;
    }
    // For 0x9b the low bits give "sdata4", bits 4-6 give "pcrel" and the top bit adds "indirect",
    // making "indirect pcrel sdata4". Format 0 adds no word, so 0x10 is just "pcrel".
    snprintf(texts[e], sizeof texts[e], "%s%s%s%s", (e & 0x80) ? "indirect " : "",
             encoding_application_names[application], format ? " " : "", format ? format_name : "");
    encoding_names[e] = texts[e];
  }
  encoding_names[0x50] = "aligned absolute";
  encoding_names[0xff] = "omit";
}

const char *eh_data_format_name(int encoding)
{
  if (!encoding_names[0xff])
    fill_encoding_names();
  if (encoding < 0 || encoding > 255 || !encoding_names[encoding])
    abort_here("dwarf2asm");
  return encoding_names[encoding];
}

// The low three bits give the width, so signed and unsigned formats share a case: 0x0b and 0x03
// both take 4 bytes. LEB128 formats have no fixed size and abort; 0xff must be tested first, since
// its low bits would abort too.
int size_of_encoded_value(int encoding)
{
  if (encoding == 0xff)
    return 0;
  switch (encoding & 7) {
  case 0: return 8;
  case 2: return 2;
  case 3: return 4;
  case 4: return 8;
  default: abort_here("dwarf2asm");
  }
}

/* ---- Items ---- */

void dw2_emit_integer_rtx(int size, rtx value)
{
  const char *directive = integer_directive_for_size((unsigned) size, 0);
  if (!directive) {
    assemble_integer(value, (unsigned) size, 8, 1);
    return;
  }
  fputs(directive, assembler_stream);
  // A negative constant prints with all 64 bits set, which is why dw2_emit_data masks its value to
  // the item's size beforehand.
  if (value->code == CONST_INT)
    fprintf(assembler_stream, "0x%lx", (unsigned long) const_int_value(value));
  else
    write_constant_expression(assembler_stream, value);
}

/* Under -dA the caller's comment, then the end of the line. */
static void end_item_line(const char *comment, va_list ap)
{
  if (asm_annotation_flag && comment) {
    fprintf(assembler_stream, "\t%s ", " #");
    vfprintf(assembler_stream, comment, ap);
  }
  fputc('\n', assembler_stream);
}

void dw2_emit_data(int size, uint64_t value, const char *comment, ...)
{
  // Cuts the value to the item's width: 0x1ff in one byte becomes 0xff. Eight bytes are left
  // alone, as a shift by 64 would be undefined.
  if (size < 8)
    value &= ((uint64_t) 1 << (size * 8)) - 1;
  dw2_emit_integer_rtx(size, make_shared_const_int((int64_t) value));
  va_list ap;
  va_start(ap, comment);
  end_item_line(comment, ap);
  va_end(ap);
}

static rtx label_symbol(const char *label)
{
  return make_rtx_s(SYMBOL_REF, pointer_machine_mode, label);
}

// The item is label1 minus label2, so the later label goes first for a positive length.
void dw2_emit_label_delta(int size, const char *label1, const char *label2, const char *comment, ...)
{
  dw2_emit_integer_rtx(size, make_rtx_ee(MINUS, pointer_machine_mode, label_symbol(label1),
                                         label_symbol(label2)));
  va_list ap;
  va_start(ap, comment);
  end_item_line(comment, ap);
  va_end(ap);
}

// Seven bits go in each byte: 127 takes one byte, 128 takes two, and 0 still takes one. The result
// must agree with what dw2_emit_uleb128 writes, since table lengths are computed from it before
// the tables are written.
int dw2_uleb128_length(uint64_t value)
{
  int n = 1;
  for (; value > 127; value >>= 7)
    n++;
  return n;
}

void dw2_emit_uleb128(uint64_t value, const char *comment, ...)
{
  fputs(i386_target_hooks.byte_directive, assembler_stream);
  uint64_t v = value;
  // Low bits go first, and the high bit of a byte says that more follow: 300 is written as
  // 0xac,0x2. Testing at the end makes 0 come out as one byte.
  do {
    unsigned byte = v & 0x7f;
    v >>= 7;
    if (v)
      byte |= 0x80;
    fprintf(assembler_stream, "0x%x%s", byte, v ? "," : "");
  } while (v);
  if (asm_annotation_flag) {
    fprintf(assembler_stream, "\t%s uleb128 ", " #");
    fprintf(assembler_stream, "0x%lx", (unsigned long) value);
    if (comment) {
      fputs("; ", assembler_stream);
      va_list ap;
      va_start(ap, comment);
      vfprintf(assembler_stream, comment, ap);
      va_end(ap);
    }
  }
  fputc('\n', assembler_stream);
}

void dw2_asm_output_encoded_addr_rtx(int encoding, rtx x, const char *comment, ...)
{
  int size = size_of_encoded_value(encoding);
  // The aligned form is a plain 8-byte address after alignment, with neither indirection nor the
  // caller's comment.
  if (encoding == 0x50) {
    emit_align_directive(64);
    assemble_integer(x, (unsigned) size, 64, 1);
    return;
  }
  // Zero and one are written as plain numbers even under a relative or indirect encoding, because
  // there is no symbol to refer to. The test compares pointers and so relies on the shared
  // constant objects.
  if (x == const0_rtx() || x == const1_rtx()) {
    assemble_integer(x, (unsigned) size, 8, 1);
  } else {
    // Clearing the bit ends the loop after one pass; from here x is the address of the pool
    // variable holding the symbol's address.
    for (; encoding & 0x80; encoding &= ~0x80)
      x = dw2_force_const_mem(x);
    switch (encoding & 0x70) {
    case 0x00:
      break;
    case 0x10:
      // Only a bare symbol can be made pc-relative here; a symbol plus an offset aborts.
      if (x->code != SYMBOL_REF)
        abort_here("dwarf2asm");
      x = make_rtx_ee(MINUS, pointer_machine_mode, x, make_rtx_0(PC, VOIDmode));
      break;
    default:
      abort_here("dwarf2asm");
    }
    dw2_emit_integer_rtx(size, x);
  }
  va_list ap;
  va_start(ap, comment);
  end_item_line(comment, ap);
  va_end(ap);
}

/* ---- Indirect constants ---- */

/* Symbol name (stripped of its encoding) -> the artificial VAR_DECL that
   holds its address; keys compare by address. */
static splay_map *indirect_pool;

// Returns an order, not a difference, because the distance between two addresses may not fit in an
// int.
static int compare_by_address(splay_map_key a, splay_map_key b)
{
  return a < b ? -1 : a > b ? 1 : 0;
}

static int mark_pool_entry(splay_map_node *node, void *)
{
  kol_mark_tree((void *) node->value);
  return 0;
}

static void mark_indirect_pool(void *)
{
  // The pool does not exist until the first indirect constant is asked for. Marking its
  // declarations keeps them alive until they are written at the end of the file.
  if (indirect_pool)
    splay_map_walk(indirect_pool, mark_pool_entry, nullptr);
}

/* The name without '*' or the "@x." marking (and a '*' after it), cut
   at the next '@'; a cut name is a new copy. */
static const char *strip_name_encoding(const char *name)
{
  if (name[0] == '*') {
    name++;
  } else if (name[0] == '@' && name[1] && name[2]) {
    // The test above made sure of three characters, so this lands at most on the terminating null:
    // "@x.*foo" becomes "foo".
    name += 3;
    if (*name == '*')
      name++;
  }
  const char *at = strchr(name, '@');
  if (!at)
    return name;
  size_t length = (size_t) (at - name);
  // The copy is not freed here, as the pool may keep the pointer as its key.
  char *copy = (char *) malloc_or_exit(length + 1);
  memcpy(copy, name, length);
  copy[length] = 0;
  return copy;
}

static tree make_indirect_constant_decl(const char *stripped)
{
  char label[32];
  snprintf(label, sizeof label, "*%s%ld", "LC", (long) constant_label_counter++);
  tree decl = make_decl_node(VAR_DECL, identifier_for_text(label), standard_nodes[SN_PTR_TYPE]);
  decl->decl.compiler_generated_flag = 1;
  decl->f.static_flag = 1;
  // The initial value is merely the declaration itself; the real contents, the symbol's address,
  // are written by write_pool_entry.
  decl->decl.initial = decl;
  if (tree id = identifier_if_present(stripped))
    id->f.static_flag = 1;      /* an identifier's "referenced" mark */
  return decl;
}

rtx dw2_force_const_mem(rtx x)
{
  if (x->code != SYMBOL_REF)
    abort_here("dwarf2asm");
  if (!indirect_pool) {
    // Keeps the root registration to one time, apart from the creation of the pool.
    static bool rooted;
    if (!rooted) {
      kol_register_root(&indirect_pool, 1, sizeof indirect_pool, mark_indirect_pool);
      rooted = true;
    }
    indirect_pool = splay_map_create(compare_by_address, nullptr, nullptr);
  }
  const char *key = strip_name_encoding(symbol_name(x));
  tree decl;
  if (splay_map_node *node = splay_map_lookup(indirect_pool, (splay_map_key) key)) {
    decl = (tree) node->value;
  } else {
    decl = make_indirect_constant_decl(key);
    splay_map_insert(indirect_pool, (splay_map_key) key, (splay_map_value) decl);
  }
  if (!decl->decl.rtl)
    make_decl_rtl(decl, nullptr);
  return mem_address(decl->decl.rtl);
}

// The address item follows the variable's definition directly, so that it becomes the variable's
// contents.
static int write_pool_entry(splay_map_node *node, void *)
{
  tree decl = (tree) node->value;
  write_variable_definition(decl, 1, 1, 1);
  assemble_integer(make_rtx_s(SYMBOL_REF, pointer_machine_mode, (const char *) node->key), 8, 64, 1);
  return 0;
}

// Belongs after the last dw2_force_const_mem call, as later entries would not be written. The pool
// stays filled, so a second call would write the entries again.
void dw2_write_indirect_constants(void)
{
  if (indirect_pool)
    splay_map_walk(indirect_pool, write_pool_entry, nullptr);
}
