/* output/dbxout-types.cc: stabs type numbers (per source file), type
   references, and the type descriptions written inside stab strings. */
#include "output/output.h"
#include "output/dbxout-internal.h"
#include "base/base.h"

#include <string.h>

// Turns tree types into the type part of stab strings: a reference such as "(0,1)", followed on
// first mention by "=" and a description. dbxout_type drives the work: it numbers a type, writes
// its reference, and hands a first or completed description to write_description, whose writers
// call back into it for component types. Numbers live in the type nodes and index a table holding
// each type's file, number within that file, and status. dbxout_reset_types must run before
// anything else, since it creates both that table and the main file's frame.
FILE *stabs_stream;
// Set once syntax beyond plain stabs has been written; write_type_decl_stabs reads it to choose
// between one combined stab and two separate ones.
int extensions_used;
stabs_file_frame *current_stabs_file;
int next_file_number;

// Indexed by typ.symtab.number. Entry 0 is never handed out, because 0 in a type node means it has
// no number yet.
static stabs_type_entry *stabs_type_table;
static int stabs_type_table_length;
// Runs over the whole compilation and indexes the table; the number printed in a reference comes
// from the innermost file frame instead.
static int next_type_number;
static int anonymous_tag_counter;

// Starts numbering again at 1 for the table, with main file 0 and its first type 1, so the first
// type written is "(0,1)". Included files take their numbers from 1 upwards.
void dbxout_reset_types(void)
{
  free(stabs_type_table);
  stabs_type_table_length = 100;
  // Zeroed entries read as type_unwritten, which dbxout_type relies on for newly numbered types.
  stabs_type_table = (stabs_type_entry *) calloc_or_exit(100, sizeof(stabs_type_entry));
  next_type_number = 1;
  extensions_used = 0;
  anonymous_tag_counter = 0;
  /* A previous file's frames (left open when it ended early) go first. */
  while (current_stabs_file) {
    stabs_file_frame *next = current_stabs_file->next;
    free(current_stabs_file);
    current_stabs_file = next;
  }
  current_stabs_file = (stabs_file_frame *) malloc_or_exit(sizeof(stabs_file_frame));
  *current_stabs_file = {nullptr, 0, 1};
  next_file_number = 1;
}

static int extended(void)
{
  return debug_use_extensions;
}

/* Gives TYPE the next global number, in the innermost source file. */
static void number_type(tree type)
{
  int n = next_type_number++;
  type->typ.symtab.number = n;
  // Growth happens as soon as the next number would fall outside the table. With length 100,
  // handing out 99 makes the next number 100, so the table doubles to 200 and entries 100 to 199
  // are cleared. The table may move here, so pointers into it do not survive a call that can
  // number a type.
  if (next_type_number == stabs_type_table_length) {
    int old = stabs_type_table_length;
    stabs_type_table_length *= 2;
    stabs_type_table = (stabs_type_entry *) realloc_or_exit(
        stabs_type_table, (size_t) stabs_type_table_length * sizeof(stabs_type_entry));
    memset(stabs_type_table + old, 0, (size_t) old * sizeof(stabs_type_entry));
  }
  stabs_type_table[n].file_number = current_stabs_file->file_number;
  stabs_type_table[n].type_number = current_stabs_file->next_type_number++;
}

// Needs a type that already has a number; it never assigns one itself.
void dbxout_type_reference(tree type)
{
  const stabs_type_entry &e = stabs_type_table[type->typ.symtab.number];
  fprintf(stabs_stream, "(%d,%d)", e.file_number, e.type_number);
}

// For component types: full is 0, so a named structure, union or enumeration inside another
// description becomes a cross reference instead of being expanded in place.
static void write_type(tree type)
{
  dbxout_type(type, 0);
}

static void dbxout_type_name(tree type)
{
  tree name = type->typ.name;
  if (!name)
    abort_here("dbxout_type_name");
  if (name->code == TYPE_DECL)
    name = name->decl.name;
  else if (name->code != IDENTIFIER_NODE)
    abort_here("dbxout_type_name");
  fputs(identifier_string(name), stabs_stream);
}

static bool host_signed_p(tree t)
{
  return t && t->code == INTEGER_CST && int_cst_fits_host_p(t, 0);
}

// Writes "r", the base type and both bounds. With int as (0,1), the index type of a ten-element
// array gives "r(0,1);0;9;". A bound that is missing, not constant or too large for the host
// becomes 0 for the low end and -1 for the high end.
static void dbxout_subrange(tree type)
{
  fputc('r', stabs_stream);
  if (type->type)
    write_type(type->type);
  else if (type->code != INTEGER_TYPE)
    write_type(type);
  else
    dbxout_type_reference(type->typ.symtab.number ? type : int_type());
  if (host_signed_p(type->typ.minval))
    fprintf(stabs_stream, ";%ld", (long) tree_low_cst(type->typ.minval, 0));
  else
    fputs(";0", stabs_stream);
  if (host_signed_p(type->typ.maxval))
    fprintf(stabs_stream, ";%ld;", (long) tree_low_cst(type->typ.maxval, 0));
  else
    fputs(";-1;", stabs_stream);
}

// Writes exactly COUNT digits, highest first, keeping leading zeros: 83 with a count of 3 gives
// 123.
static void dbxout_octal_digits(uint64_t value, int count)
{
  for (int n = count - 1; n >= 0; n--)
    fprintf(stabs_stream, "%01o", (unsigned) ((value >> (3 * n)) & 7));
}

/* The 128-bit value of CONSTANT without its sign extension, in octal
   behind a leading 0. */
static void dbxout_octal_constant(tree constant)
{
  uint64_t low = int_cst_low(constant);
  uint64_t high = (uint64_t) int_cst_high(constant);
  unsigned width = constant->type ? constant->type->typ.precision : 128;
  // The sign extension above the type's precision is masked off. Width 64 has its own branch
  // because the low-word mask would otherwise shift by 64, which C++ leaves undefined.
  if (width < 128 && width > 64)
    high &= ((uint64_t) 1 << (width - 64)) - 1;
  else if (width == 64)
    high = 0;
  else if (width < 64) {
    high = 0;
    low &= ((uint64_t) 1 << width) - 1;
  }
  fputc('0', stabs_stream);
  // Octal digits do not line up with the 64-bit halves, so one digit joins the low two bits of the
  // high word with the top bit of the low word, leaving 63 bits for 21 digits. An unsigned 64-bit
  // maximum becomes 0, 0, 1 and twenty-one 7s, that is 001777777777777777777777.
  fprintf(stabs_stream, "%o", (unsigned) (int) (high >> 2));
  fprintf(stabs_stream, "%01o", (unsigned) (((high & 3) << 1) | (low >> 63)));
  dbxout_octal_digits(low & ~((uint64_t) 1 << 63), 21);
}

static int dbxout_fptype_value(tree type)
{
  machine_mode mode = type_mode(type);
  if (type->code == REAL_TYPE)
    return mode == SFmode ? '1' : mode == DFmode ? '2' : mode == XFmode || mode == TFmode ? '6' : '1';
  if (type->code == COMPLEX_TYPE)
    return mode == SCmode ? '3' : mode == DCmode ? '4' : mode == XCmode || mode == TCmode ? '5' : '3';
  abort_here("dbxout_fptype_value");
}

static int precision_of_int(void)
{
  return int_type()->typ.precision;
}

// Gives the size in bits when it differs from int's: a 16-bit type beside a 32-bit int gets
// "@s16;".
static void size_prefix(tree type)
{
  if (extended() && type->typ.precision != (unsigned) precision_of_int()) {
    fprintf(stabs_stream, "@s%d;", (int) type->typ.precision);
    extensions_used = 1;
  }
}

static void write_integer_type(tree type)
{
  // A signed plain char is a subrange of itself, as in "r(0,2);0;127;". The self-reference works
  // because dbxout_type has numbered the type before its description starts.
  if (type == standard_integer_types[SIT_CHAR] && !type->f.unsigned_flag) {
    fputc('r', stabs_stream);
    dbxout_type_reference(type);
    fputs(";0;127;", stabs_stream);
    return;
  }
  size_prefix(type);
  int prec = (int) type->typ.precision, int_prec = precision_of_int();
  bool is_unsigned = type->f.unsigned_flag;
  tree lo = type->typ.minval, hi = type->typ.maxval;
  // Picks types whose range does not fit in a signed int. With a 32-bit int, unsigned int and long
  // long are wide, while int and short are not. Wide types get octal bounds when extensions are
  // on, unless they are subranges of another integer type.
  bool wide = prec > int_prec || (prec == int_prec && is_unsigned) || prec > 64
              || (prec == 64 && is_unsigned);
  if (!(type->type && type->type->code == INTEGER_TYPE) && extended() && lo && hi
      && lo->code == INTEGER_CST && hi->code == INTEGER_CST && wide) {
    fputc('r', stabs_stream);
    dbxout_type_reference(type);
    fputc(';', stabs_stream);
    dbxout_octal_constant(lo);
    fputc(';', stabs_stream);
    dbxout_octal_constant(hi);
    fputc(';', stabs_stream);
    return;
  }
  dbxout_subrange(type);
}

/* A named tag described elsewhere, or one without a size: a cross reference. */
static bool cross_reference_p(tree type, int full)
{
  // A type without a size is a cross reference even when FULL is set. A name whose declaration is
  // marked ignored counts as no name, so such a type is described in place.
  tree name = type->typ.name;
  bool named = name && !(name->code == TYPE_DECL && name->decl.ignored_flag);
  return (named && !full) || !type->typ.size;
}

static void write_enum_value(tree value)
{
  int64_t high = int_cst_high(value);
  uint64_t low = int_cst_low(value);
  if (high == 0 || (high == -1 && (int64_t) low < 0))
    fprintf(stabs_stream, "%ld", (long) low);
  else
    dbxout_octal_constant(value);
}

static void write_enumeral_type(tree type, int full)
{
  if (cross_reference_p(type, full)) {
    fputs("xe", stabs_stream);
    dbxout_type_name(type);
    fputc(':', stabs_stream);
    // dbxout_type has already marked the type as defined. Lowering the status here lets a later
    // full request write the real description once the size is known.
    stabs_type_table[type->typ.symtab.number].status = type_cross_referenced;
    return;
  }
  if (extended() && type->typ.precision != (unsigned) precision_of_int())
    fprintf(stabs_stream, "@s%d;", (int) type->typ.precision);
  fputc('e', stabs_stream);
  // Each constant is written as name:value and a comma, with a semicolon closing the list:
  // "ered:0,green:1,;".
  for (tree v = type->typ.values; v; v = v->chain) {
    fprintf(stabs_stream, "%s:", identifier_string(v->list.purpose));
    write_enum_value(v->list.value);
    fputc(',', stabs_stream);
  }
  fputc(';', stabs_stream);
}

static bool field_written_p(tree m)
{
  if (m->code == TYPE_DECL || m->code == CONST_DECL || m->decl.ignored_flag)
    return false;
  // The offset and size must be constants that fit the host, because dbxout_field_list prints both
  // as plain numbers.
  if (m->code == FIELD_DECL && !host_signed_p(field_bit_offset(m)))
    return false;
  return m->decl.size && m->decl.size->code == INTEGER_CST && int_cst_fits_host_p(m->decl.size, 1);
}

static void dbxout_field_list(tree type)
{
  for (tree m = type->typ.values; m; m = m->chain) {
    if (!field_written_p(m))
      continue;
    if (m->decl.name)
      fprintf(stabs_stream, "%s:", identifier_string(m->decl.name));
    else
      fputc(':', stabs_stream);
    bool field = m->code == FIELD_DECL;
    // The mark after the slash is 0 for private, 1 for protected and 2 for other members that are
    // not fields; a field with neither flag gets no mark.
    if (extended() && (m->f.private_flag || m->f.protected_flag || !field)) {
      fputc('/', stabs_stream);
      fputc(m->f.private_flag ? '0' : m->f.protected_flag ? '1' : '2', stabs_stream);
      extensions_used = 1;
    }
    // A bit-field is written with its declared type, and its real width appears only in the size
    // that follows.
    write_type(field && decl_bit_field_type(m) ? decl_bit_field_type(m) : m->type);
    if (m->code == VAR_DECL) {
      if (extended() && m->f.static_flag) {
        if (!m->decl.assembler_name)
          set_decl_assembler_name(m);
        fprintf(stabs_stream, ":%s;", identifier_string(m->decl.assembler_name));
        extensions_used = 1;
      } else {
        fputs(",0,0;", stabs_stream);
      }
    } else {
      // Offset and size are in bits. With 32-bit int as (0,1) and char as (0,2), an int a followed
      // by a char b gives "a:(0,1),0,32;b:(0,2),32,8;".
      fprintf(stabs_stream, ",%ld,%ld;", (long) field_bit_offset_int(m),
              (long) tree_low_cst(m->decl.size, 1));
    }
  }
}

/* Structures and unions.  The C language gives them no base classes,
   methods or virtual-table fields, so none of those are written. */
static void write_record_type(tree type, int full)
{
  bool structure = type->code == RECORD_TYPE;
  // cross_reference_p catches a missing size first, so the tests after it can read the size node.
  if (cross_reference_p(type, full) || type->typ.size->code != INTEGER_CST
      || !int_cst_fits_host_p(type->typ.size, 1)) {
    fputs(structure ? "xs" : "xu", stabs_stream);
    if (type->typ.name)
      dbxout_type_name(type);
    else
      fprintf(stabs_stream, "$$%d", anonymous_tag_counter++);
    fputc(':', stabs_stream);
    stabs_type_table[type->typ.symtab.number].status = type_cross_referenced;
    return;
  }
  // The size is in bytes, unlike the bit offsets of the fields: an eight-byte structure starts
  // with "s8".
  fprintf(stabs_stream, "%c%ld", structure ? 's' : 'u', (long) type_size_bytes_int(type));
  dbxout_field_list(type);
  fputc(';', stabs_stream);
}

static void write_array_type(tree type)
{
  tree domain = type->typ.values;
  // A packed array is described as a set over its index type, with its total size in bits; the
  // element type is not written.
  if (type->typ.packed_flag && extended()) {
    fprintf(stabs_stream, "@s%ld;@S;S", (long) (8 * type_size_bytes_int(type)));
    write_type(domain);
    extensions_used = 1;
    return;
  }
  if (extended() && type->typ.string_flag) {
    fputs("@S;", stabs_stream);
    extensions_used = 1;
  }
  // An array without an index type gets bounds 0 to -1. Otherwise dbxout_subrange supplies the "r"
  // part, so int[10] becomes "ar(0,1);0;9;(0,1)".
  if (!domain) {
    fputs("ar", stabs_stream);
    dbxout_type_reference(int_type());
    fputs(";0;-1;", stabs_stream);
  } else {
    fputc('a', stabs_stream);
    dbxout_subrange(domain);
  }
  write_type(type->type);
}

static void write_complex_type(tree type)
{
  tree element = type->type;
  // A floating-point complex type gives its format character and total size: two 4-byte SCmode
  // halves give "R3;8;0;". Other element types become a structure with members real and imag, the
  // second placed one element's precision after the first.
  if (element->code == REAL_TYPE) {
    fprintf(stabs_stream, "R%c;%ld;0;", dbxout_fptype_value(type),
            (long) (2 * type_size_bytes_int(element)));
    return;
  }
  int prec = (int) element->typ.precision;
  fprintf(stabs_stream, "s%ldreal:", (long) type_size_bytes_int(type));
  write_type(element);
  fprintf(stabs_stream, ",0,%d;imag:", prec);
  write_type(element);
  fprintf(stabs_stream, ",%d,%d;;", prec, prec);
}

static void write_sized_extension(tree type, const char *tail)
{
  fprintf(stabs_stream, "@s%ld;%s", (long) (8 * type_size_bytes_int(type)), tail);
  extensions_used = 1;
}

/* The rest of the pointer-like and function-like codes. */
static void write_derived_type(tree type)
{
  switch (type->code) {
  case POINTER_TYPE:
    fputc('*', stabs_stream);
    write_type(type->type);
    return;
  case REFERENCE_TYPE:
    fputc(extended() ? '&' : '*', stabs_stream);
    extensions_used |= extended();
    write_type(type->type);
    return;
  case OFFSET_TYPE:
    // Plain stabs has no form for these, so an offset type falls back to int and a method type to
    // its return type. In the extended forms typ.maxval holds a type, not a bound.
    if (!extended()) {
      write_type(int_type());
      return;
    }
    fputc('@', stabs_stream);
    write_type(type->typ.maxval);
    fputc(',', stabs_stream);
    write_type(type->type);
    extensions_used = 1;
    return;
  case METHOD_TYPE:
    if (!extended()) {
      write_type(type->type);
      return;
    }
    fputc('#', stabs_stream);
    write_type(type->typ.maxval);
    fputc(',', stabs_stream);
    write_type(type->type);
    for (tree a = type->typ.values; a; a = a->chain) {
      fputc(',', stabs_stream);
      write_type(a->list.value);
    }
    fputc(';', stabs_stream);
    extensions_used = 1;
    return;
  case FUNCTION_TYPE:
    fputc('f', stabs_stream);
    write_type(type->type);
    return;
  default:
    abort_here("dbxout_type");
  }
}

static void write_description(tree type, int full)
{
  switch (type->code) {
  case VOID_TYPE: case LANG_TYPE:
    // The type is defined as a reference to itself, as in "(0,19)=(0,19)", which is how stabs
    // expresses void.
    dbxout_type_reference(type);
    return;
  case INTEGER_TYPE:
    write_integer_type(type);
    return;
  case REAL_TYPE:
    // A floating-point type is a range over int whose low bound is its size in bytes and whose
    // high bound is 0: a 4-byte float gives "r(0,1);4;0;".
    fputc('r', stabs_stream);
    dbxout_type_reference(int_type());
    fprintf(stabs_stream, ";%ld;0;", (long) type_size_bytes_int(type));
    return;
  case COMPLEX_TYPE:
    write_complex_type(type);
    return;
  case ENUMERAL_TYPE:
    write_enumeral_type(type, full);
    return;
  case BOOLEAN_TYPE:
    if (extended())
      write_sized_extension(type, "-16;");
    else
      fputs("eFalse:0,True:1,;", stabs_stream);
    return;
  case CHAR_TYPE:
    if (extended()) {
      write_sized_extension(type, "-20;");
      return;
    }
    fputc('r', stabs_stream);
    dbxout_type_reference(standard_integer_types[SIT_CHAR]);
    fprintf(stabs_stream, ";0;%d;", type->f.unsigned_flag ? 255 : 127);
    return;
  case FILE_TYPE:
    fputc('d', stabs_stream);
    write_type(type->type);
    return;
  case ARRAY_TYPE:
    write_array_type(type);
    return;
  case SET_TYPE:
    if (extended()) {
      write_sized_extension(type, type->typ.string_flag ? "@S;" : "");
    }
    fputc('S', stabs_stream);
    write_type(type->typ.values);
    return;
  case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE:
    write_record_type(type, full);
    return;
  default:
    write_derived_type(type);
    return;
  }
}

/* The variant whose description is written: a typedef's own copy, or
   the main variant. */
static tree description_variant(tree type)
{
  tree name = type->typ.name;
  if (name && name->code == TYPE_DECL && decl_original_type(name))
    return name->type;
  return type->typ.main_variant ? type->typ.main_variant : type;
}

// FULL asks for the body of a named structure, union or enumeration; without it only a cross
// reference is written. A type already defined gives just its number, and one that was
// cross-referenced is described again only when FULL is set and its size is a known constant.
void dbxout_type(tree type, int full)
{
  if (type->code == VECTOR_TYPE && type->typ.values)
    type = type->typ.values;
  if (type == error_mark_node())
    type = int_type();
  else if (type->typ.name && type->typ.name->code == TYPE_DECL && type->typ.name->decl.external_flag)
    full = 0;                   /* suppress-debug */
  if (!type_p(type))
    abort_here("dbxout_type");
  tree main = description_variant(type);
  // Without extensions const and volatile cannot be expressed, so a qualified type shares the
  // number and description of its unqualified variant.
  if (!extended())
    type = main;
  if (type->typ.symtab.number == 0)
    number_type(type);
  dbxout_type_reference(type);
  stabs_type_entry &e = stabs_type_table[type->typ.symtab.number];
  if (e.status == type_defined)
    return;
  if (e.status == type_cross_referenced
      && !(full && type->typ.size && type->typ.size->code == INTEGER_CST
           && int_cst_fits_host_p(type->typ.size, 1)))
    return;
  fputc('=', stabs_stream);
  // Marked before the body is written, so a structure holding a pointer to itself meets the
  // finished status and writes only its number instead of recursing forever. The recursive calls
  // below can grow the table, so e must not be used after them.
  e.status = type_defined;
  // One qualifier is peeled off per level: const volatile int writes "k" and the volatile variant,
  // which in turn writes "B" and int. The second argument carries the qualifier still left, 1 for
  // const and 2 for volatile.
  if (type->f.readonly_flag && !main->f.readonly_flag) {
    fputc('k', stabs_stream);
    dbxout_type(type_variant_with_quals(type, type->f.volatile_flag ? 2 : 0), 0);
  } else if (type->f.volatile_flag && !main->f.volatile_flag) {
    fputc('B', stabs_stream);
    dbxout_type(type_variant_with_quals(type, type->f.readonly_flag ? 1 : 0), 0);
  } else if (main != (type->typ.main_variant ? type->typ.main_variant : type)) {
    dbxout_type(decl_original_type(type->typ.name), 0);
  } else {
    write_description(type, full);
  }
}
