/* output/varasm-const.cc: integers and reals as data, and initialiser
   output (aggregates, strings, bit-fields, zero padding). */
#include "output/output.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "rtl/rtl.h"

/* ---- Integers and reals ---- */

bool assemble_integer(rtx x, unsigned size, unsigned align, int force)
{
  // Tries one directive for the whole value and splits it only if that fails: above 8 bytes into
  // 8-byte pieces, otherwise into single bytes. A 16-byte value becomes two 8-byte pieces, and a
  // piece that also finds no directive goes down to bytes. A single byte is not split, which ends
  // the recursion. When nothing works, force decides between aborting and answering false.
  unsigned natural = size * 8 < 128 ? size * 8 : 128;
  if (write_integer_by_directive(x, size, align >= natural))
    return true;
  if (size > 1) {
    unsigned piece = size > 8 ? 8 : 1;
    unsigned piece_align = align < piece * 8 ? align : piece * 8;
    machine_mode outer = smallest_mode_for_size(piece * 8, MODE_CLASS_INT);
    machine_mode inner = smallest_mode_for_size(size * 8, MODE_CLASS_INT);
    unsigned done = 0;
    for (; done < size; done += piece) {
      rtx part = simplify_subreg(outer, x, inner, (int) done);
      if (!part || !assemble_integer(part, piece, piece_align, 0))
        break;
    }
    if (done >= size)
      return true;
    // Pieces already written cannot be taken back, so a failure after the first one cannot be
    // reported as false.
    if (done > 0)
      abort_here("varasm");
  }
  if (force)
    abort_here("varasm");
  return false;
}

unsigned lowest_common_alignment(unsigned a, unsigned b)
{
  // Picks the lowest bit set in either number: 64 and 32 join to 96, whose lowest bit is 32. A
  // zero, such as offset 0, leaves the other number's lowest bit.
  unsigned both = a | b;
  return both & (0u - both);
}

void assemble_real(ereal_value value, machine_mode mode, unsigned align)
{
  uint64_t words[4] = {0, 0, 0, 0};
  int count;
  bool wide = (target_flag_word & MASK_128BIT_LONG_DOUBLE) != 0;
  switch (mode) {
  case SFmode: words[0] = real_to_sf_word(value); count = 1; break;
  case DFmode: real_to_df_words(words, value); count = 2; break;
  case XFmode: case TFmode:
    if (wide)
      real_to_tf_words(words, value);
    else
      real_to_xf_words(words, value);
    count = mode == XFmode ? 3 : 4;
    break;
  default:
    abort_here("varasm");
  }
  // Only the first word keeps the full alignment, as the later ones sit at multiples of 4 bytes.
  // With align 64 the first is written at 64 and the rest at 32.
  for (int i = 0; i < count; i++)
    assemble_integer(make_shared_const_int((int64_t) words[i]), 4,
                     i == 0 ? align : lowest_common_alignment(align, 32), 1);
}

/* ---- Initialiser output ---- */

static tree strip_conversions(tree x)
{
  while (x->code == NOP_EXPR || x->code == CONVERT_EXPR || x->code == NON_LVALUE_EXPR
         || x->code == VIEW_CONVERT_EXPR)
    x = tree_operand(x, 0);
  return x;
}

static uint64_t type_byte_size(tree type)
{
  tree s = type->typ.size_unit;
  return s && s->code == INTEGER_CST ? int_cst_low(s) : 0;
}

/* X names no register or memory: an address loaded at run time (an
   imported object's) is no value the assembler can write. */
static bool link_time_value_p(rtx x)
{
  if (x->code == REG || x->code == MEM || x->code == SUBREG)
    return false;
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--)
    if (format[i] == 'e' && rtx_op(x, i) && !link_time_value_p(rtx_op(x, i)))
      return false;
  return true;
}

static void output_integer_constant(tree exp, uint64_t size, unsigned align)
{
  rtx x = expand_expr(exp, nullptr, VOIDmode, MODIFIER_INITIALIZER);
  // The order matters: assemble_integer writes as it goes, so a value that needs loading at run
  // time has to be turned away first. With force at 0 a plain failure comes back as an error
  // message instead of an abort.
  if (!x || !link_time_value_p(x) || !assemble_integer(x, (unsigned) size, align, 0))
    report_error("initializer for integer value is too complicated");
}

static void output_set_constant(tree exp, uint64_t thissize, unsigned align)
{
  if (exp->code == INTEGER_CST) {
    assemble_integer(expand_expr(exp, nullptr, VOIDmode, MODIFIER_INITIALIZER), (unsigned) thissize,
                     align, 1);
  } else if (exp->code == CONSTRUCTOR) {
    unsigned char *bytes = (unsigned char *) calloc_or_exit(thissize ? thissize : 1, 1);
    if (set_constructor_to_bytes(exp, bytes, (int) thissize))
      abort_here("varasm");
    write_ascii_bytes(bytes, (int64_t) thissize);
    free(bytes);
  } else
    report_error("unknown set constructor type");
}

void output_constant(tree exp, uint64_t size, unsigned align)
{
  exp = language_hooks->lower_constant(exp);
  if (size == 0 || flag_syntax_only)
    return;
  // Conversions are stripped before the type is read, so the size and the case chosen are those of
  // the constant itself and not of the cast around it.
  exp = strip_conversions(exp);
  tree type = exp->type;
  tree_code code = type->code;
  uint64_t thissize = type_byte_size(type);
  // A constructor with no elements stands for all zeros, whatever its type, and never reaches the
  // switch.
  if (exp->code == CONSTRUCTOR && !tree_operand(exp, 1)) {
    write_zeros(size);
    return;
  }
  if (exp->code == FDESC_EXPR)
    abort_here("varasm");
  switch (code) {
  case INTEGER_TYPE: case ENUMERAL_TYPE: case BOOLEAN_TYPE: case CHAR_TYPE:
  case POINTER_TYPE: case REFERENCE_TYPE:
    output_integer_constant(exp, size, align);
    break;
  case REAL_TYPE:
    if (exp->code != REAL_CST)
      report_error("initializer for floating value is not a floating constant");
    assemble_real(exp->real_cst.value,
                  smallest_mode_for_size((unsigned) size * 8, MODE_CLASS_FLOAT), align);
    break;
  case COMPLEX_TYPE:
    if (exp->code != COMPLEX_CST)
      abort_here("varasm");
    // The second half lies half the size further on, so in an 8-byte constant aligned to 64 bits
    // it is only known to be aligned to 32.
    output_constant(exp->complex.real_part, thissize / 2, align);
    output_constant(exp->complex.imag_part, thissize / 2,
                    lowest_common_alignment(align, (unsigned) (8 * (thissize / 2))));
    break;
  case ARRAY_TYPE: case VECTOR_TYPE:
    if (exp->code == CONSTRUCTOR) {
      output_constructor(exp, size, align);
      return;
    }
    if (exp->code != STRING_CST)
      abort_here("varasm");
    // A string longer than its array is cut at size, and a shorter one is padded below: length 4
    // in an array of 8 gives 4 bytes of text and 4 zeros.
    thissize = (uint64_t) exp->str.length < size ? (uint64_t) exp->str.length : size;
    write_ascii_bytes((const unsigned char *) exp->str.pointer, (int64_t) thissize);
    break;
  case SET_TYPE:
    output_set_constant(exp, thissize, align);
    return;
  case RECORD_TYPE: case UNION_TYPE:
    if (exp->code != CONSTRUCTOR)
      abort_here("varasm");
    output_constructor(exp, size, align);
    return;
  case ERROR_MARK:
    return;
  default:
    abort_here("varasm");
  }
  if (size > thissize)
    write_zeros(size - thissize);
}

uint64_t array_size_for_constructor(tree value)
{
  if (value->code == STRING_CST)
    return (uint64_t) value->str.length;
  tree max_index = nullptr;
  // The highest index sets the size, wherever it stands in the list. With 4-byte elements, a low
  // bound of 0 and 5 as the highest index, the result is (5 - 0 + 1) * 4 = 24. If no element has
  // an integer index the answer is 0.
  for (tree e = tree_operand(value, 1); e; e = e->chain)
    if (e->list.purpose && e->list.purpose->code == INTEGER_CST
        && (!max_index || int_cst_less_p(max_index, e->list.purpose)))
      max_index = e->list.purpose;
  if (!max_index)
    return 0;
  tree domain = value->type->typ.values;
  uint64_t low = domain && domain->typ.minval && domain->typ.minval->code == INTEGER_CST
                     ? int_cst_low(domain->typ.minval) : 0;
  return (int_cst_low(max_index) - low + 1) * type_byte_size(value->type->type);
}

/* A field's position in bits from the start of its record. */
static uint64_t field_bit_position(tree field)
{
  return int_cst_low(decl_field_offset(field)) * 8 + int_cst_low(decl_field_bit_offset(field));
}

/* The byte being assembled from bit-fields. */
struct pending_byte {
  int value;
  bool in_use;
};

static void flush_pending_byte(pending_byte *b, uint64_t *total_bytes)
{
  if (!b->in_use)
    return;
  assemble_integer(make_shared_const_int(b->value), 1, 8, 1);
  (*total_bytes)++;
  b->in_use = false;
  b->value = 0;
}

static bool flexible_array_field_p(tree field)
{
  tree t = field->type;
  return t->code == ARRAY_TYPE && t->typ.values && !t->typ.values->typ.maxval;
}

/* An ordinary field, or an array element at INDEX. */
static void output_whole_element(tree type, tree field, tree index, tree val, tree min_index,
                                 unsigned align, pending_byte *byte, uint64_t *total_bytes)
{
  uint64_t pos = 0;
  if (field)
    pos = field_bit_position(field) / 8;
  if (index && val)
    pos = type_byte_size(val->type)
          * (int_cst_low(index) - (min_index ? int_cst_low(min_index) : 0));
  // Pending bits must go out first, because the new element starts on a fresh byte and because pos
  // is compared with a count that has to include them.
  flush_pending_byte(byte, total_bytes);
  if ((field || index) && pos != *total_bytes) {
    if (pos > *total_bytes)
      write_zeros(pos - *total_bytes);
    *total_bytes = pos;
  }
  uint64_t fieldsize;
  if (!field)
    fieldsize = type_byte_size(type->type);
  else if (flexible_array_field_p(field)) {
    // The field has no size of its own, so the initialiser gives it. A field after it would then
    // have no fixed place, hence the abort.
    fieldsize = val ? array_size_for_constructor(val) : 0;
    if (fieldsize && field->chain)
      abort_here("varasm");
  } else {
    tree s = field->decl.size_unit;
    fieldsize = s && s->code == INTEGER_CST && int_cst_fits_host_p(s, 1) ? int_cst_low(s) : 0;
  }
  // What is known of the element's alignment follows from its offset: at byte 4 of an object
  // aligned to 64 bits it is 32.
  if (val)
    output_constant(val, fieldsize, lowest_common_alignment(align, (unsigned) (8 * pos)));
  else
    write_zeros(fieldsize);
  *total_bytes += fieldsize;
}

static void output_bit_field(tree field, tree val, pending_byte *byte, uint64_t *total_bytes)
{
  if (val && val->code != INTEGER_CST)
    report_error("invalid initial value for member `%s'",
                 identifier_string(field->decl.name));
  uint64_t low = val ? int_cst_low(val) : 0;
  uint64_t high = val ? (uint64_t) int_cst_high(val) : 0;
  uint64_t start = field_bit_position(field);
  uint64_t next = start, end = next + int_cst_low(field->decl.size);
  // A pending byte is kept only if this field starts in it. Otherwise it is written and the gap
  // filled: with 1 byte out, one pending and the field at bit 32, the flush makes 2 and two zero
  // bytes lead to 4.
  if (next / 8 != *total_bytes) {
    flush_pending_byte(byte, total_bytes);
    if (next / 8 > *total_bytes)
      write_zeros(next / 8 - *total_bytes);
    *total_bytes = next / 8;
  }
  if (!byte->in_use)
    byte->value = 0;
  while (next < end) {
    while (next / 8 != *total_bytes) {
      byte->in_use = true;
      flush_pending_byte(byte, total_bytes);
    }
    // Takes as many bits as fit in the current byte. A 10-bit field at bit 3 with value 341 first
    // gives its low 5 bits, 21, shifted by 3, which makes 168. The other 5 bits, 10, go to the
    // bottom of the next byte.
    uint64_t this_time = end - next < 8 - next % 8 ? end - next : 8 - next % 8;
    uint64_t shift = next - start;
    // A piece may not straddle the two 64-bit halves of the value: it is cut at bit 64, and the
    // next round reads from high.
    if (shift < 64 && shift + this_time > 64)
      this_time = 64 - shift;
    uint64_t word = low;
    if (shift >= 64) {
      if (shift >= 128)
        abort_here("varasm");
      word = high;
      shift -= 64;
    }
    uint64_t bits = (word >> shift) & ((UINT64_C(1) << this_time) - 1);
    byte->value |= (int) (bits << (next % 8));
    next += this_time;
    byte->in_use = true;
  }
}

void output_constructor(tree exp, uint64_t size, unsigned align)
{
  tree type = exp->type;
  bool aggregate = type->code == RECORD_TYPE || type->code == UNION_TYPE
                   || type->code == QUAL_UNION_TYPE;
  // Only a record steps through its fields in order; in a union no field is chosen until an
  // element names one.
  tree field = type->code == RECORD_TYPE ? type->typ.values : nullptr;
  while (field && field->code != FIELD_DECL)
    field = field->chain;
  tree min_index = nullptr;
  if (type->code == ARRAY_TYPE && type->typ.values)
    min_index = type->typ.values->typ.minval;
  uint64_t total_bytes = 0;
  pending_byte byte = {0, false};
  for (tree e = tree_operand(exp, 1); e; e = e->chain) {
    tree val = e->list.value, index = nullptr;
    if (aggregate && e->list.purpose)
      field = e->list.purpose;
    else if (type->code == ARRAY_TYPE)
      index = e->list.purpose;
    if (val)
      val = strip_mode_preserving_nops(val);
    if (!field || !field->decl.bit_field_flag)
      output_whole_element(type, field, index, val, min_index, align, &byte, &total_bytes);
    else
      output_bit_field(field, val, &byte, &total_bytes);
    if (field) {
      field = field->chain;
      while (field && field->code != FIELD_DECL)
        field = field->chain;
    }
  }
  // Writes the last bit-field byte before the padding is worked out, or a zero byte would take its
  // place.
  flush_pending_byte(&byte, &total_bytes);
  if (total_bytes < size)
    write_zeros(size - total_bytes);
}
