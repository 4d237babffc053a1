/* output/sdbout-types.cc: COFF type words (basic type and up to six
   derived levels), the array dimensions and sizes written with them, tag
   names and the tag records of structures, unions and enumerations. */
#include "output/output.h"
#include "output/sdbout-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"
#include "tree/tree.h"

#include <cstring>

// Writes COFF type words and tag records as assembler directives. sdbout_type_code walks a type
// recursively; the walk may write a tag piece at once, but leaves the array dimensions and size in
// the pending statics, which are then written and cleared before the word is returned. These
// pieces land in whatever record sdb_def last opened, so a type must be described between sdb_def
// and sdb_end. sdbout_tag_definition therefore defines the types of a record's members before it
// opens the record itself.
static int pending_type_size = -1;
// Filled innermost dimension first, because the walk reaches the element type before it records
// the array around it.
static int pending_dimensions[4];
static int pending_dimension_count;
// Never reset here, so each invented tag gets a new number.
static int fake_tag_counter;

/* ---- Record pieces ---- */

void sdb_def(const char *name)
{
  fputs("\t.def\t", assembler_stream);
  write_assembler_name(assembler_stream, name);
  fputs(";", assembler_stream);
}

void sdb_val_address(rtx address)
{
  fputs("\t.val\t", assembler_stream);
  write_constant_expression(assembler_stream, address);
  fputs(";", assembler_stream);
}

void sdb_val_number(int64_t number)
{
  fprintf(assembler_stream, "\t.val\t%ld%s", (long) number, ";");
}

void sdb_scl(int storage_class)
{
  fprintf(assembler_stream, "\t.scl\t%d%s", storage_class, ";");
}

// The word is written in octal behind a literal 0: word 36 comes out as "044".
void sdb_type(int word)
{
  fprintf(assembler_stream, "\t.type\t0%o%s", (unsigned) word, ";");
}

static void sdb_size(int64_t size)
{
  fprintf(assembler_stream, "\t.size\t%ld%s", (long) size, ";");
}

static void sdb_tag(const char *name)
{
  fputs("\t.tag\t", assembler_stream);
  write_assembler_name(assembler_stream, name);
  fputs(";", assembler_stream);
}

void sdb_end(void)
{
  fputs("\t.endef\n", assembler_stream);
}

/* ---- Type words ---- */

/* W with the derived level LEVEL added outermost. */
static int add_type_level(int w, int level)
{
  return ((w & ~15) << 2) | (level << 4) | (w & 15);
}

// Null until sdbout_assign_tag has stored a name in the type's symtab slot.
static const char *tag_name_of(tree type)
{
  return (const char *) type->typ.symtab.pointer;
}

static int byte_size_or_zero(tree type)
{
  int64_t size = type_size_bytes_int(type);
  return size < 0 ? 0 : (int) size;
}

static int integer_basic_type(tree type)
{
  static const struct { const char *name; int word; } named[] = {
      {"char", 2}, {"unsigned char", 12}, {"signed char", 2}, {"int", 4}, {"unsigned int", 14},
      {"short int", 3}, {"short unsigned int", 13}, {"long int", 5}, {"long unsigned int", 15},
  };
  // The name is tried before the size, so int and long int get different words even where their
  // sizes agree.
  tree name = type->typ.name;
  if (name && name->code == TYPE_DECL && name->decl.name
      && name->decl.name->code == IDENTIFIER_NODE) {
    const char *text = identifier_string(name->decl.name);
    for (auto &n : named)
      if (strcmp(text, n.name) == 0)
        return n.word;
  }
  // Types with no listed name are told apart by size: eight bytes share the words of int and
  // unsigned int, one byte those of char, and other sizes give 0.
  int64_t bits = 8 * type_size_bytes_int(type);
  bool is_unsigned = type->f.unsigned_flag;
  if (bits == 64)
    return is_unsigned ? 14 : 4;
  if (bits == 8)
    return is_unsigned ? 12 : 2;
  return 0;
}

static int real_basic_type(tree type)
{
  unsigned precision = type->typ.precision;
  unsigned long_double = (target_flag_word & MASK_128BIT_LONG_DOUBLE) ? 128 : 96;
  if (precision == 32)
    return 6;
  if (precision == 64 || precision == long_double)
    return 7;
  return 0;
}

static int tagged_basic_type(tree type)
{
  // Both tests are needed: sdbout_tag_definition raises the flag before it assigns the name, so a
  // member type that points back to the enclosing type can get here with no tag yet. The word is
  // then given without tag or size.
  if (type->f.asm_written_flag && tag_name_of(type)) {
    sdb_tag(tag_name_of(type));
    pending_type_size = byte_size_or_zero(type);
  }
  if (type->code == RECORD_TYPE)
    return 8;
  if (type->code == ENUMERAL_TYPE)
    return 10;
  return 9;
}

static void append_array_dimension(tree type)
{
  // With more than four dimensions the outermost ones are dropped, since they arrive last.
  if (pending_dimension_count >= 4)
    return;
  tree domain = type->typ.values;
  // Bounds 0 to 9 give 10; a missing or non-constant bound leaves 0.
  int dimension = 0;
  if (domain && domain->typ.minval && domain->typ.maxval
      && int_cst_fits_host_p(domain->typ.minval, 0) && int_cst_fits_host_p(domain->typ.maxval, 0))
    dimension = (int) (tree_low_cst(domain->typ.maxval, 0) - tree_low_cst(domain->typ.minval, 0) + 1);
  pending_dimensions[pending_dimension_count++] = dimension;
}

int sdbout_type_code_at_depth(tree type, int depth)
{
  if (!type)
    return 1;
  if (type == error_mark_node())
    type = int_type();
  // Qualified variants share the main variant's written flag and tag name.
  type = type->typ.main_variant ? type->typ.main_variant : type;
  switch (type->code) {
  case VOID_TYPE: return 1;
  case INTEGER_TYPE: case BOOLEAN_TYPE: return integer_basic_type(type);
  case REAL_TYPE: return real_basic_type(type);
  case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE: case ENUMERAL_TYPE:
    return tagged_basic_type(type);
  case POINTER_TYPE: case REFERENCE_TYPE:
    // Six levels of two bits plus the four basic bits fill a 16-bit word; anything deeper is
    // replaced by the void word, 1.
    if (depth >= 6)
      return 1;
    return add_type_level(sdbout_type_code_at_depth(type->type, depth + 1), 1);
  case FUNCTION_TYPE: case METHOD_TYPE:
    if (depth >= 6)
      return 1;
    return add_type_level(sdbout_type_code_at_depth(type->type, depth + 1), 2);
  case ARRAY_TYPE: {
    if (depth >= 6)
      return 1;
    // The element type must be walked first: for int a[2][3] this records 3 and then 2, which
    // sdbout_type_code reverses into "2,3".
    int m = sdbout_type_code_at_depth(type->type, depth + 1);
    append_array_dimension(type);
    return add_type_level(m, 3);
  }
  default:
    return 0;
  }
}

int sdbout_type_code(tree type)
{
  int w = sdbout_type_code_at_depth(type, 0);
  if (pending_dimension_count) {
    fputs("\t.dim\t", assembler_stream);
    for (int i = pending_dimension_count - 1; i > 0; i--)
      fprintf(assembler_stream, "%d,", pending_dimensions[i]);
    fprintf(assembler_stream, "%d%s", pending_dimensions[0], ";");
    pending_dimension_count = 0;
    // Replaces a size left by a tagged element type, so an array of structures reports the size of
    // the whole type, not of one element.
    pending_type_size = byte_size_or_zero(type);
  }
  // Zero is a real size and is written; only -1 means none.
  if (pending_type_size >= 0) {
    sdb_size(pending_type_size);
    pending_type_size = -1;
  }
  return w;
}

void sdbout_type_directive(tree type)
{
  if (type == error_mark_node())
    type = int_type();
  // The call runs before sdb_type prints, so tag, dim and size pieces precede the type piece.
  sdb_type(sdbout_type_code(type));
}

/* ---- Tags ---- */

int sdbout_name_has_angle(tree identifier)
{
  return identifier && strchr(identifier_string(identifier), '<') != nullptr;
}

const char *sdbout_fake_tag(void)
{
  char text[32];
  snprintf(text, sizeof text, ".%dfake", fake_tag_counter++);
  size_t length = strlen(text) + 1;
  // The type keeps this pointer as its tag, so the text must outlive the local buffer.
  char *copy = (char *) permanent_alloc(length);
  memcpy(copy, text, length);
  return copy;
}

/* A type declaration's name for COFF: its assembler name when its name
   holds '<'. */
const char *sdbout_decl_name(tree decl)
{
  if (!decl->decl.name)
    return nullptr;
  if (sdbout_name_has_angle(decl->decl.name)) {
    if (!decl->decl.assembler_name)
      set_decl_assembler_name(decl);
    return identifier_string(decl->decl.assembler_name);
  }
  return identifier_string(decl->decl.name);
}

void sdbout_assign_tag(tree type)
{
  // A tag stays as first given, so later references match the name in the definition.
  if (tag_name_of(type))
    return;
  tree name = type->typ.name;
  const char *text = nullptr;
  if (name && name->code == IDENTIFIER_NODE)
    text = identifier_string(name);
  else if (name && name->code == TYPE_DECL)
    text = sdbout_decl_name(name);
  if (!text || !*text)
    text = sdbout_fake_tag();
  type->typ.symtab.pointer = (void *) text;
}

/* A member that a tag record lists: named, with a constant size and
   position. */
static bool listed_member_p(tree field)
{
  return field->code == FIELD_DECL && field->decl.name && field->decl.size
         && int_cst_fits_host_p(field->decl.size, 1) && field_bit_offset(field)
         && int_cst_fits_host_p(field_bit_offset(field), 0);
}

void sdbout_member_types(tree type)
{
  for (tree field = type->typ.values; field; field = field->chain) {
    if (!listed_member_p(field))
      continue;
    tree t = field->type;
    // Only one pointer level is removed; for a T ** member or an array of T, sdbout_tag_definition
    // gets a type that is not tagged and writes nothing.
    sdbout_tag_definition(t->code == POINTER_TYPE || t->code == REFERENCE_TYPE ? t->type : t);
  }
}

static void write_enumeration_members(tree type)
{
  for (tree v = type->typ.values; v; v = v->chain) {
    tree value = v->list.value;
    if (!value || value->code != INTEGER_CST || !int_cst_fits_host_p(value, 0))
      continue;
    sdb_def(identifier_string(v->list.purpose));
    sdb_val_number(tree_low_cst(value, 0));
    sdb_scl(16);
    sdb_type(11);
    sdb_end();
  }
}

static void write_record_members(tree type, int member_class)
{
  for (tree field = type->typ.values; field; field = field->chain) {
    if (!listed_member_p(field))
      continue;
    sdb_def(identifier_string(field->decl.name));
    int64_t bitpos = tree_low_cst(field_bit_offset(field), 0);
    // Bit-fields give position and size in bits, other members their position in bytes: a
    // bit-field at bit 35 has value 35, a plain member at bit 64 has value 8.
    if (decl_bit_field_type(field)) {
      sdb_val_number(bitpos);
      sdb_scl(18);
      sdbout_type_directive(decl_bit_field_type(field));
      sdb_size(tree_low_cst(field->decl.size, 1));
    } else {
      sdb_val_number(bitpos / 8);
      sdb_scl(member_class);
      sdbout_type_directive(field->type);
    }
    sdb_end();
  }
}

void sdbout_tag_definition(tree type)
{
  if (!(function_being_compiled && function_being_compiled->decl.section_name))
    enter_text_section();
  if (!type)
    return;
  tree_code code = type->code;
  if (code != RECORD_TYPE && code != UNION_TYPE && code != QUAL_UNION_TYPE && code != ENUMERAL_TYPE)
    return;
  type = type->typ.main_variant ? type->typ.main_variant : type;
  // An incomplete type returns with its flag still clear, so a call after its completion can write
  // it.
  if (type->f.asm_written_flag || !type->typ.size)
    return;
  // Must be set before the members are visited: a structure holding a pointer to itself would
  // otherwise recurse without end.
  type->f.asm_written_flag = 1;
  if (code != ENUMERAL_TYPE)
    sdbout_member_types(type);
  int64_t size = byte_size_or_zero(type);
  sdbout_assign_tag(type);
  sdb_def(tag_name_of(type));
  int member_class;
  if (code == RECORD_TYPE) {
    sdb_scl(10);
    sdb_type(8);
    member_class = 8;
  } else if (code == ENUMERAL_TYPE) {
    sdb_scl(15);
    sdb_type(10);
    member_class = 16;
  } else {
    sdb_scl(12);
    sdb_type(9);
    member_class = 11;
  }
  sdb_size(size);
  sdb_end();
  if (code == ENUMERAL_TYPE)
    write_enumeration_members(type);
  else
    write_record_members(type, member_class);
  // The closing record repeats the tag and size, and its value is the size again.
  fprintf(assembler_stream, "\t.def\t.%s%s", "eos", ";");
  sdb_val_number(size);
  sdb_scl(102);
  sdb_tag(tag_name_of(type));
  sdb_size(size);
  sdb_end();
}

void coff_write_pending_types(void)
{
  /* The pass sequence passes an empty chain: nothing is pending. */
}
