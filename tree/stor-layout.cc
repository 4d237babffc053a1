/* tree/stor-layout.cc: layout of types and declarations (sizes,
   alignments, machine modes, record fields), modes by size, field
   positions and the pending variable sizes. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

/* Fixed target parameters of this system, in bits. */
enum {
  BITS_PER_UNIT = 8,
  BITS_PER_WORD = 64,
  // Starting value of a record's offset_align, unless the record itself asks for more.
  BIGGEST_ALIGNMENT = 128,
  // Cap on a field's alignment when the user gave none: a field whose type wants 128 is placed at
  // 64.
  BIGGEST_FIELD_ALIGNMENT = 64,
  // Widest size that mode_of_exact_size turns into a mode when its LIMIT is set; beyond it the
  // result is BLKmode.
  MAX_FIXED_MODE_SIZE = 64,
  POINTER_SIZE = 64,
};

// SAVE_EXPRs of variable sizes waiting for a function to evaluate them, newest first.
tree pending_size_list;
// Largest alignment a field may have, in bits, or 0 for no limit. When it is set,
// layout_field_bits does not apply the packed rule.
unsigned field_alignment_limit;
unsigned set_type_alignment;
// When nonzero, save_variable_size has a size expanded at once instead of queueing it.
int immediate_size_expansion;
// Called after the fields are placed and before the size is completed. The state is freed soon
// after, so the hook must not keep the pointer.
void (*record_layout_hook)(record_layout_state *state);

void stor_layout_register_roots(void)
{
  kol_register_tree_root(&pending_size_list, 1);
}

static tree sizetype_node(void) { return size_type_table[SIZETYPE]; }
static tree bitsizetype_node(void) { return size_type_table[BITSIZETYPE]; }

// Guards tree_low_cst with an unsigned result: false for a null tree as well as for a constant
// that does not fit.
static bool host_unsigned_p(tree t)
{
  return t && int_cst_fits_host_p(t, 1);
}

// Keeps the lowest set bit, the largest power of two dividing V: 24 gives 8. Zero gives 0, which
// is no alignment, so callers test for it first.
static unsigned lowest_bit(uint64_t v) { return (unsigned) (v & -v); }

/* Modes by size. */

machine_mode mode_of_exact_size(unsigned bits, mode_class_kind mclass, int limit)
{
  // With LIMIT set, 128 bits gives BLKmode even though TImode has that size.
  if (limit && bits > MAX_FIXED_MODE_SIZE)
    return BLKmode;
  for (machine_mode m = mode_class_narrowest[mclass]; m != VOIDmode;
       m = mode_wider(m))
    if (mode_bits(m) == bits)
      return m;
  return BLKmode;
}

machine_mode mode_of_exact_size_tree(tree size, mode_class_kind mclass, int limit)
{
  // The bound comes before the narrowing to unsigned: a size of 2^32 + 32 bits would otherwise be
  // cut to 32 and match a mode. Variable sizes give BLKmode too.
  if (size->code != INTEGER_CST || int_cst_compare_host(size, 1000) > 0)
    return BLKmode;
  return mode_of_exact_size((unsigned) size->int_cst.low, mclass, limit);
}

// Unlike mode_of_exact_size this rounds up, so a precision of 1 gets the narrowest mode of the
// class. A size wider than the widest mode aborts.
machine_mode smallest_mode_for_size(unsigned bits, mode_class_kind mclass)
{
  for (machine_mode m = mode_class_narrowest[mclass]; m != VOIDmode;
       m = mode_wider(m))
    if (mode_bits(m) >= bits)
      return m;
  tree_abort();
}

// Integer mode with as many bits as MODE. BLKmode passes through unchanged, while VOIDmode aborts.
machine_mode int_mode_for_mode(machine_mode mode)
{
  switch (mode_class(mode)) {
  case MODE_CLASS_INT: case MODE_CLASS_PARTIAL_INT:
    return mode;
  case MODE_CLASS_FLOAT: case MODE_CLASS_COMPLEX_INT:
  case MODE_CLASS_COMPLEX_FLOAT: case MODE_CLASS_VECTOR_INT:
  case MODE_CLASS_VECTOR_FLOAT:
    return mode_of_exact_size(mode_bits(mode), MODE_CLASS_INT, 0);
  case MODE_CLASS_RANDOM:
    if (mode == BLKmode)
      return mode;
    break;
  default:
    break;
  }
  tree_abort();
}

machine_mode best_mode_for_bitfield(int bitsize, int bitpos, unsigned align,
                                    machine_mode largest_mode)
{
  machine_mode m;
  unsigned unit = 0;
  // Finds the narrowest unit that holds the field without crossing one of the unit's boundaries.
  // For 7 bits at position 10 a unit of 8 fails (2 + 7 = 9), 16 fails (10 + 7 = 17) and 32 fits.
  for (m = mode_class_narrowest[MODE_CLASS_INT]; m != VOIDmode; m = mode_wider(m)) {
    unit = mode_bits(m);
    if ((unsigned) (bitpos % unit) + bitsize <= unit)
      break;
  }
  // The unit found must also be no wider than LARGEST_MODE, when one is given, and aligned by
  // ALIGN, where units above 128 bits ask for 128. Wider units are not tried, since they would
  // fail the same tests.
  if (m == VOIDmode || (unit < BIGGEST_ALIGNMENT ? unit : BIGGEST_ALIGNMENT) > align
      || (largest_mode != VOIDmode && unit > mode_bits(largest_mode)))
    return VOIDmode;
  return m;
}

/* Size arithmetic. */

/* C is a constant of the size type TYPE holding a value of 0 to 2^63 - 1,
   with neither overflow flag: what the division and product shortcuts
   of int_const_binop ask of both operands. */
static bool plain_size_constant_p(tree c, tree type)
{
  return c->code == INTEGER_CST && c->type == type && c->int_cst.high == 0
         && (int64_t) c->int_cst.low >= 0 && !tree_overflow(c) && !tree_constant_overflow(c);
}

/* SIZE rounded up to a multiple of DIVISOR: the product of SIZE / DIVISOR
   rounded up and DIVISOR.  For a constant SIZE and DIVISOR without
   overflow the quotient and the product are made here as size_binop
   makes them (the quotient's constant through the shared table, a
   quotient of 1 giving DIVISOR's node, a product that fits through the
   table), without its dispatch; the checking build compares. */
tree round_size_up_to(tree size, int divisor)
{
  tree type = size->type;
  tree d = size_constant_of_type(divisor, type);
  if (type && type->code == INTEGER_TYPE && type_is_sizetype(type)
      && plain_size_constant_p(size, type) && plain_size_constant_p(d, type)
      && d->int_cst.low != 0) {
    uint64_t dl = d->int_cst.low;
    // For 37 bits and a divisor of 32 this is (37 + 31) / 32 = 2, and the result is 64. The sum
    // cannot wrap, as both terms are below 2^63.
    uint64_t q = (size->int_cst.low + (dl - 1)) / dl;
    tree quotient = size_constant_of_type((int64_t) q, type);
    tree result;
    uint64_t product;
    /* A product size_binop makes may be a node of its own (one that does
       not fit is not shared), so the check compares its value. */
    bool from_size_binop = false;
    // The constant made for the quotient may not have kept the value of q in this type; size_binop
    // then deals with the overflow.
    if (!plain_size_constant_p(quotient, type) || quotient->int_cst.low != q) {
      result = size_binop(MULT_EXPR, quotient, d);
      from_size_binop = true;
    } else if (q == 1) {
      // The divisor's own node is returned because the check below compares nodes by address on
      // this path.
      result = d;
    } else if (!__builtin_mul_overflow(q, dl, &product) && (int64_t) product >= 0) {
      result = size_constant_of_type((int64_t) product, type);
    } else {
      result = size_binop(MULT_EXPR, quotient, d);
      from_size_binop = true;
    }
#if ZORB_CHECKING
    tree expected = size_binop(MULT_EXPR, size_binop(CEIL_DIV_EXPR, size, d), d);
    if (expected != result
        && (!from_size_binop || expected->code != INTEGER_CST || result->code != INTEGER_CST
            || expected->type != result->type || expected->int_cst.low != result->int_cst.low
            || expected->int_cst.high != result->int_cst.high
            || tree_overflow(expected) != tree_overflow(result)
            || tree_constant_overflow(expected) != tree_constant_overflow(result)))
      support_check_failed("stor-layout");
#else
    (void) from_size_binop;
#endif
    return result;
  }
  // Sizes not known as plain constants, such as n * 8, become an expression that rounds at run
  // time.
  return size_binop(MULT_EXPR, size_binop(CEIL_DIV_EXPR, size, d), d);
}

// For 37 and a divisor of 32 the result is 32.
tree round_size_down_to(tree size, int divisor)
{
  tree d = size_constant_of_type(divisor, size->type);
  return size_binop(MULT_EXPR, size_binop(FLOOR_DIV_EXPR, size, d), d);
}

// Offsets count bytes in sizetype and bit positions count bits in bitsizetype. An operand must be
// converted with this or to_bitsizetype before the two are combined.
static tree to_sizetype(tree t) { return language_hooks->convert_to_type(sizetype_node(), t); }
static tree to_bitsizetype(tree t)
{
  return language_hooks->convert_to_type(bitsizetype_node(), t);
}

// Byte offset 4 and bit position 5 give 4 * 8 + 5 = 37. The offset is converted first, so the
// product is formed in the bit type.
tree bit_position_from_parts(tree offset, tree bitpos)
{
  return size_binop(PLUS_EXPR, bitpos,
                    size_binop(MULT_EXPR, to_bitsizetype(offset),
                               standard_nodes[SN_BITSIZE_UNIT]));
}

// The bits of an unfinished byte are dropped: offset 4 and bit position 13 give byte 5.
tree byte_position_from_parts(tree offset, tree bitpos)
{
  return size_binop(PLUS_EXPR, offset,
                    to_sizetype(size_binop(TRUNC_DIV_EXPR, bitpos,
                                           standard_nodes[SN_BITSIZE_UNIT])));
}

void parts_from_byte_position(tree *offset, tree *bitpos, unsigned off_align,
                              tree pos)
{
  // With OFF_ALIGN 64 the unit is 8 bytes, so byte 13 splits into offset 8 and bit position 5 * 8
  // = 40.
  tree unit = size_int(off_align / BITS_PER_UNIT);
  *offset = size_binop(MULT_EXPR, size_binop(FLOOR_DIV_EXPR, pos, unit), unit);
  *bitpos = size_binop(MULT_EXPR,
                       to_bitsizetype(size_binop(FLOOR_MOD_EXPR, pos, unit)),
                       standard_nodes[SN_BITSIZE_UNIT]);
}

void parts_from_bit_position(tree *offset, tree *bitpos, unsigned off_align,
                             tree pos)
{
  // Bit 77 with OFF_ALIGN 32 gives offset 2 * 4 = 8 bytes and bit position 13, and 8 * 8 + 13 is
  // 77 again.
  tree align = bitsize_int(off_align);
  *offset = size_binop(MULT_EXPR, to_sizetype(size_binop(FLOOR_DIV_EXPR, pos, align)),
                       size_int(off_align / BITS_PER_UNIT));
  *bitpos = size_binop(FLOOR_MOD_EXPR, pos, align);
}

// Restores the rule that BITPOS is below OFF_ALIGN without moving the position. Offset 4 and bit
// position 70 with OFF_ALIGN 64 become offset 12 and bit position 6, both 102 bits from the start.
// OFF_ALIGN must be a multiple of 8, or the byte step would lose bits.
void normalize_offset_parts(tree *offset, tree *bitpos, unsigned off_align)
{
  if (int_cst_compare_host(*bitpos, off_align) < 0)
    return;
  tree extra = size_binop(FLOOR_DIV_EXPR, *bitpos, bitsize_int(off_align));
  *offset = size_binop(PLUS_EXPR, *offset,
                       size_binop(MULT_EXPR, to_sizetype(extra),
                                  size_int(off_align / BITS_PER_UNIT)));
  *bitpos = size_binop(FLOOR_MOD_EXPR, *bitpos, bitsize_int(off_align));
}

void normalize_record_layout_state(record_layout_state *s)
{
  normalize_offset_parts(&s->offset, &s->bitpos, s->offset_align);
}

tree record_size_so_far(record_layout_state *s)
{
  return bit_position_from_parts(s->offset, s->bitpos);
}

tree record_size_unit_so_far(record_layout_state *s)
{
  return byte_position_from_parts(s->offset, s->bitpos);
}

tree field_bit_offset(tree field)
{
  return bit_position_from_parts(decl_field_offset(field),
                                 decl_field_bit_offset(field));
}

tree field_byte_offset(tree field)
{
  return byte_position_from_parts(decl_field_offset(field),
                                  decl_field_bit_offset(field));
}

// Needs a constant offset that fits the host integer; choose_record_mode tests that before
// calling.
int64_t field_bit_offset_int(tree field) { return tree_low_cst(field_bit_offset(field), 0); }
int64_t field_byte_offset_int(tree field) { return tree_low_cst(field_byte_offset(field), 0); }

// Size in bytes for use in expressions. An incomplete type is reported as an error and counts as
// zero, so callers can go on without a null test.
tree type_size_bytes(tree type)
{
  if (type == error_mark_node())
    return standard_nodes[SN_INTEGER_ZERO];
  type = type->typ.main_variant;
  tree t = type->typ.size_unit;
  if (!t) {
    language_hooks->incomplete_type_error(nullptr, type);
    return standard_nodes[SN_SIZE_ZERO];
  }
  if (t->code == INTEGER_CST)
    fit_constant_to_type(t, 0);
  return t;
}

// Quiet counterpart of type_size_bytes: -1 stands for an incomplete, variable, overflowed or too
// large size, and no message is given. An erroneous type gives 0.
int64_t type_size_bytes_int(tree type)
{
  if (type == error_mark_node())
    return 0;
  tree t = type->typ.main_variant->typ.size_unit;
  if (!t || t->code != INTEGER_CST || tree_overflow(t) || t->int_cst.high != 0
      || (int64_t) t->int_cst.low < 0)
    return -1;
  return (int64_t) t->int_cst.low;
}

unsigned expression_alignment(tree t)
{
  switch (t->code) {
  case COMPOUND_EXPR: case MODIFY_EXPR: case INIT_EXPR: case TARGET_EXPR:
  case WITH_CLEANUP_EXPR: case CLEANUP_POINT_EXPR: case WITH_RECORD_EXPR:
  case SAVE_EXPR: case UNSAVE_EXPR:
    return expression_alignment(tree_operand(t, 0));
  // A conversion may name a type with a stronger or a weaker alignment than its operand; the
  // larger of the two is used.
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: {
    unsigned a = expression_alignment(tree_operand(t, 0));
    return a > t->type->typ.align ? a : t->type->typ.align;
  }
  // Either arm may be the one chosen, so the weaker alignment is what can be relied on.
  case COND_EXPR: {
    unsigned a = expression_alignment(tree_operand(t, 1));
    unsigned b = expression_alignment(tree_operand(t, 2));
    return a < b ? a : b;
  }
  case LABEL_DECL: case CONST_DECL: case VAR_DECL: case PARM_DECL:
  case RESULT_DECL:
    // Zero means the declaration has not been given an alignment yet, and its type decides.
    if (t->decl.a.align)
      return t->decl.a.align;
    break;
  case FUNCTION_DECL:
    return BITS_PER_UNIT;
  default:
    break;
  }
  return t->type->typ.align;
}

/* Pending sizes. */

tree save_variable_size(tree size)
{
  // Constants need no saving, and a placeholder has to stay reachable until its object is known.
  if (size->f.constant_flag || mentions_placeholder_p(size))
    return size;
  size = wrap_save_expr(size);
  // Tells unsave_expr_1 to keep the computed value, so that unsaving an expression which uses this
  // type does not compute its size again.
  if (size->code == SAVE_EXPR)
    size->f.asm_written_flag = 1;
  if (language_hooks->at_file_scope_p()) {
    // The size was not constant on entry, so a constant here came from the folding in
    // wrap_save_expr.
    if (size->f.constant_flag)
      report_error("type size can't be explicitly evaluated");
    else
      report_error("variable-size type declared outside of any function");
    // There is no function to evaluate the size in. After the error a size of 1 lets layout go on.
    return standard_nodes[SN_SIZE_ONE];
  }
  if (immediate_size_expansion)
    tree_upper_services->expand_size_expression(size);
  else if (!tree_upper_services->no_pending_sizes_p())
    queue_pending_size(size);
  return size;
}

// wrap_save_expr can leave arithmetic outside the SAVE_EXPR, so this goes down through it: for
// saved n times 4, n is queued. An expression with no SAVE_EXPR at the bottom is dropped without a
// message, and duplicates are not filtered out.
void queue_pending_size(tree expr)
{
  for (;;) {
    char cls = node_class_table[expr->code];
    if (cls == '1')
      expr = tree_operand(expr, 0);
    else if (cls == '2' && tree_operand(expr, 1)->f.constant_flag)
      expr = tree_operand(expr, 0);
    else
      break;
  }
  if (expr->code == SAVE_EXPR)
    pending_size_list = cons_list_node(nullptr, expr, pending_size_list);
}

// Hands the list to the caller and empties it, so a size is not taken twice.
tree take_pending_sizes(void)
{
  tree list = pending_size_list;
  pending_size_list = nullptr;
  // A size may have been saved before its function was begun. Operand 1 is set to the current
  // function, the one that will evaluate it.
  for (tree t = list; t; t = t->chain)
    tree_operand(t->list.value, 1) = function_being_compiled;
  return list;
}

// Puts back a list from take_pending_sizes. Sizes queued in the meantime would be lost, so a list
// that is not empty aborts.
void put_pending_sizes(tree list)
{
  if (pending_size_list)
    tree_abort();
  pending_size_list = list;
}

// Compares node addresses; a SAVE_EXPR equal in content but made separately is not found.
int is_pending_size(tree save_expr)
{
  for (tree t = pending_size_list; t; t = t->chain)
    if (t->list.value == save_expr)
      return 1;
  return 0;
}

/* Declarations. */

static void warn_large_object(tree decl)
{
  tree unit = decl->decl.size_unit;
  if (!warn_larger_than || decl->decl.external_flag
      || (decl->code != VAR_DECL && decl->code != PARM_DECL) || !unit
      || unit->code != INTEGER_CST
      || int_cst_compare_host(unit, (uint64_t) larger_than_size) <= 0)
    return;
  uint64_t size = unit->int_cst.low;
  // The messages print an int, so a size that does not fit 32 bits is reported by the threshold it
  // exceeds.
  if (size == (uint32_t) size)
    warning_about_decl(decl, "size of `%s' is %d bytes", (int) size);
  else
    warning_about_decl(decl, "size of `%s' is larger than %d bytes",
                       (int) larger_than_size);
}

static void layout_field_bits(tree decl, tree type, unsigned known_align)
{
  // Keeps the declared type after bit_field_flag is cleared below. Later steps test this to learn
  // that the field was written as a bit-field.
  decl_bit_field_type(decl) = decl->decl.bit_field_flag ? type : nullptr;
  // A limit in force takes the place of the packed rule. Otherwise a packed field drops to byte
  // alignment, except an addressable one of variable size.
  if (field_alignment_limit) {
    if (decl->decl.a.align > field_alignment_limit)
      decl->decl.a.align = field_alignment_limit;
  } else if (decl_packed(decl)
             && (decl->decl.non_addressable_flag || !decl->decl.size_unit
                 || decl->decl.size_unit->code == INTEGER_CST)) {
    if (decl->decl.a.align > BITS_PER_UNIT)
      decl->decl.a.align = BITS_PER_UNIT;
    decl->decl.user_align_flag = 0;
  }
  // A bit-field as wide as an integer mode, at a position aligned for that mode, becomes an
  // ordinary field: 16 bits at a position known to be 32-bit aligned gets the 16-bit mode and can
  // be loaded directly. KNOWN_ALIGN 0, as passed for union members, prevents this.
  if (decl->decl.bit_field_flag && type->typ.size
      && type->typ.size->code == INTEGER_CST
      && mode_class(type_mode(type)) == MODE_CLASS_INT) {
    machine_mode m = mode_of_exact_size_tree(decl->decl.size, MODE_CLASS_INT, 1);
    if (m != BLKmode && known_align >= mode_natural_alignment(m)) {
      unsigned a = mode_natural_alignment(m);
      if (a > decl->decl.a.align)
        decl->decl.a.align = a;
      decl->decl.mode = m;
      decl->decl.bit_field_flag = 0;
    }
  }
  // The same for a BLKmode bit-field that starts where its type could start.
  if (decl->decl.bit_field_flag && type_mode(type) == BLKmode
      && decl_mode(decl) == BLKmode && known_align >= type->typ.align
      && decl->decl.a.align >= type->typ.align && decl->decl.size_unit)
    decl->decl.bit_field_flag = 0;
}

// Completes size, alignment and mode of a declaration from its type. Values set beforehand are
// respected, so place_record_field can call it a second time once the real position is known.
// KNOWN_ALIGN matters to fields alone.
void layout_decl(tree decl, unsigned known_align)
{
  tree_code code = decl->code;
  if (code == CONST_DECL)
    return;
  if (code != VAR_DECL && code != PARM_DECL && code != RESULT_DECL
      && code != TYPE_DECL && code != FIELD_DECL)
    tree_abort();
  tree type = decl->type;
  // An erroneous type is treated as void, so the rest can read its fields.
  if (type == error_mark_node())
    type = void_type();
  decl->f.unsigned_flag = type->f.unsigned_flag;
  if (decl_mode(decl) == VOIDmode)
    decl->decl.mode = type->typ.mode;
  // A size already present, such as the width of a bit-field, is kept and its byte size is derived
  // by rounding up: 10 bits take 2 bytes.
  if (!decl->decl.size) {
    decl->decl.size = type->typ.size;
    decl->decl.size_unit = type->typ.size_unit;
  } else
    decl->decl.size_unit = to_sizetype(size_binop(
        CEIL_DIV_EXPR, decl->decl.size, standard_nodes[SN_BITSIZE_UNIT]));
  bool bit_field = code == FIELD_DECL && decl->decl.bit_field_flag;
  bool packed = code == FIELD_DECL && decl_packed(decl);
  // A bit-field does not take its type's alignment here, since it may start at any bit. A packed
  // field takes it just when it has none yet, and layout_field_bits then lowers it.
  if (!bit_field && (decl->decl.a.align == 0
                     || (!packed && type->typ.align > decl->decl.a.align))) {
    decl->decl.a.align = type->typ.align;
    decl->decl.user_align_flag = 0;
  }
  if (code == FIELD_DECL)
    layout_field_bits(decl, type, known_align);
  // Saving makes a variable size evaluate once, however often the declaration is used.
  if (decl->decl.size && decl->decl.size->code != INTEGER_CST)
    decl->decl.size = save_variable_size(decl->decl.size);
  if (decl->decl.size_unit && decl->decl.size_unit->code != INTEGER_CST)
    decl->decl.size_unit = save_variable_size(decl->decl.size_unit);
  warn_large_object(decl);
}

/* Types. */

static void set_size_from_mode(tree type)
{
  machine_mode m = type_mode(type);
  type->typ.size = bitsize_int(mode_bits(m));
  type->typ.size_unit = size_int(mode_bytes(m));
}

// Last step of layout, for scalars and records alike. Size and alignment must be set, and so must
// the mode, because it is copied to the variants here.
void complete_type_size(tree type)
{
  tree_code code = type->code;
  bool aggregate = code == RECORD_TYPE || code == UNION_TYPE
                   || code == QUAL_UNION_TYPE || code == ARRAY_TYPE;
  machine_mode m = type_mode(type);
  // A scalar takes the alignment of its mode. Aggregates keep theirs, which comes from elements or
  // fields even when they have an integer mode.
  if (m != BLKmode && m != VOIDmode && !aggregate) {
    type->typ.align = mode_natural_alignment(m);
    type->typ.user_align_flag = 0;
  }
  if (type->typ.size && !type->typ.size_unit)
    type->typ.size_unit = to_sizetype(size_binop(
        FLOOR_DIV_EXPR, type->typ.size, standard_nodes[SN_BITSIZE_UNIT]));
  // Rounding to the alignment keeps the next element of an array aligned: 72 bits with alignment
  // 32 become 96, and 9 bytes become 12.
  if (type->typ.size) {
    type->typ.size = round_size_up_to(type->typ.size, type->typ.align);
    type->typ.size_unit = round_size_up_to(type->typ.size_unit,
                                           type->typ.align / BITS_PER_UNIT);
  }
  if (type->typ.size && type->typ.size->code != INTEGER_CST)
    type->typ.size = save_variable_size(type->typ.size);
  if (type->typ.size_unit && type->typ.size_unit->code != INTEGER_CST)
    type->typ.size_unit = save_variable_size(type->typ.size_unit);
  // Qualified variants share one layout. The walk starts at the main variant, so it does not
  // matter which variant was laid out.
  if (type->typ.next_variant || type != type->typ.main_variant)
    for (tree v = type->typ.main_variant; v; v = v->typ.next_variant) {
      v->typ.size = type->typ.size;
      v->typ.size_unit = type->typ.size_unit;
      v->typ.align = type->typ.align;
      v->typ.user_align_flag = type->typ.user_align_flag;
      v->typ.mode = type->typ.mode;
    }
}

static bool integer_like_code_p(int code)
{
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE
         || code == CHAR_TYPE;
}

/* A packed array of two-valued integers takes one bit per element. */
static bool one_bit_elements_p(tree type, tree element)
{
  if (!type->typ.packed_flag || !integer_like_code_p(element->code))
    return false;
  tree max = element->typ.maxval, min = element->typ.minval;
  if (!max || !min || !(int_cst_zero_p(max) || int_cst_one_p(max))
      || !host_unsigned_p(min))
    return false;
  return (int64_t) max->int_cst.low - (int64_t) min->int_cst.low == 1;
}

static tree array_length(tree index)
{
  tree ub = index->typ.maxval, lb = index->typ.minval;
  // Bounds 0 and 9 give 9 here and a length of 10. The one is added after the conversion to
  // sizetype, so an index type whose full range is used, such as 0 to 255 in 8 bits, does not
  // overflow.
  tree diff = ub->code == INTEGER_CST && lb->code == INTEGER_CST
                  ? int_const_binop(MINUS_EXPR, ub, lb, 0)
                  : fold(build(MINUS_EXPR, lb->type, ub, lb));
  return size_binop(PLUS_EXPR, standard_nodes[SN_SIZE_ONE], to_sizetype(diff));
}

static void layout_array_type(tree type)
{
  tree element = type->type, index = type->typ.values;
  pointer_type_to(element);
  // Without an upper bound or an element size the array's size stays null. layout_type takes that
  // as not laid out, so a later call can complete it. Ten elements of 32 bits give 320 bits and 40
  // bytes.
  if (index && index->typ.maxval && element->typ.size) {
    tree length = array_length(index);
    bool one_bit = one_bit_elements_p(type, element);
    tree element_size = one_bit ? bitsize_int(1) : element->typ.size;
    type->typ.size = size_binop(MULT_EXPR, element_size, to_bitsizetype(length));
    // With one-bit elements the byte size is left null, and complete_type_size derives it from the
    // bits.
    if (element->typ.size_unit && !one_bit)
      type->typ.size_unit = size_binop(MULT_EXPR, element->typ.size_unit, length);
  }
  type->typ.align = element->typ.align > BITS_PER_UNIT ? element->typ.align
                                                       : BITS_PER_UNIT;
  type->typ.user_align_flag = element->typ.user_align_flag;
  type->typ.mode = BLKmode;
  if (type->typ.size
      && (type_mode(element) != BLKmode || element->typ.no_force_blk_flag)) {
    // An array as large as its element takes the element's mode. Otherwise it may get an integer
    // mode of exactly its size, up to 64 bits: four 8-bit elements get the 32-bit one.
    if (simple_cst_equal(type->typ.size, element->typ.size))
      type->typ.mode = element->typ.mode;
    else
      type->typ.mode = mode_of_exact_size_tree(type->typ.size, MODE_CLASS_INT, 1);
  }
}

static void layout_set_type(tree type)
{
  tree index = type->typ.values;
  if (!index || !index->typ.minval || !index->typ.maxval
      || index->typ.minval->code != INTEGER_CST
      || index->typ.maxval->code != INTEGER_CST)
    tree_abort();
  unsigned a = set_type_alignment ? set_type_alignment : 64;
  int64_t n = (int64_t) index->typ.maxval->int_cst.low
              - (int64_t) index->typ.minval->int_cst.low + 1;
  // Rounds the number of members up to whole alignment units. With a = 64, 10 members take 64 bits
  // and get an integer mode; 70 members take 64 * ((70 + 63) / 64) = 128 and get BLKmode.
  int64_t rounded = a * ((n + a - 1) / a);
  type->typ.mode = rounded > (int64_t) a
                       ? BLKmode
                       : mode_of_exact_size(a, MODE_CLASS_INT, 1);
  type->typ.size = bitsize_int(rounded);
  type->typ.size_unit = size_int(rounded / BITS_PER_UNIT);
  type->typ.align = a;
  type->typ.user_align_flag = 0;
  // The precision keeps the real number of members, which the rounded size no longer shows.
  type->typ.precision = n;
}

static void layout_record_type(tree type)
{
  record_layout_state *s = begin_record_layout(type);
  bool qual = type->code == QUAL_UNION_TYPE;
  // place_union_member wraps the size so far in a new condition, so the field placed last is
  // tested first. Placing in reverse order makes the first field's condition the outermost. The
  // second reversal below restores the declared order.
  if (qual)
    type->typ.values = reverse_chain(type->typ.values);
  for (tree f = type->typ.values; f; f = f->chain)
    place_record_field(s, f);
  if (qual)
    type->typ.values = reverse_chain(type->typ.values);
  if (record_layout_hook)
    record_layout_hook(s);
  end_record_layout(s);
}

static void layout_scalar_type(tree type)
{
  switch (type->code) {
  // Void gets no size, so layout_type does not see it as finished and will run through here again
  // without harm.
  case VOID_TYPE:
    type->typ.align = 1;
    type->typ.user_align_flag = 0;
    type->typ.mode = VOIDmode;
    return;
  case BOOLEAN_TYPE:
    // A boolean without a precision takes one bit and is then laid out like an integer.
    if (type->typ.precision == 0)
      type->typ.precision = 1;
    [[fallthrough]];
  case INTEGER_TYPE: case ENUMERAL_TYPE: case CHAR_TYPE: {
    tree min = type->typ.minval;
    // A range with no negative values makes the type unsigned; a negative minimum leaves the flag
    // as it was.
    if (min && min->code == INTEGER_CST && int_cst_sign(min) >= 0)
      type->f.unsigned_flag = 1;
    type->typ.mode = smallest_mode_for_size(type->typ.precision, MODE_CLASS_INT);
    set_size_from_mode(type);
    return;
  }
  case REAL_TYPE:
    type->typ.mode = mode_of_exact_size(type->typ.precision, MODE_CLASS_FLOAT, 0);
    set_size_from_mode(type);
    return;
  case COMPLEX_TYPE: {
    tree part = type->type;
    type->f.unsigned_flag = part->f.unsigned_flag;
    // Two parts side by side: parts of 32 bits ask for a complex mode of 64.
    type->typ.mode = mode_of_exact_size(
        2 * part->typ.precision,
        part->code == INTEGER_TYPE ? MODE_CLASS_COMPLEX_INT : MODE_CLASS_COMPLEX_FLOAT,
        0);
    set_size_from_mode(type);
    return;
  }
  // The mode must have been set by whoever made the vector type; the size is derived from it.
  case VECTOR_TYPE:
    type->f.unsigned_flag = type->type->f.unsigned_flag;
    set_size_from_mode(type);
    return;
  case POINTER_TYPE: case REFERENCE_TYPE:
    type->typ.mode = machine_pointer_mode;
    type->typ.size = bitsize_int(POINTER_SIZE);
    type->typ.size_unit = size_int(POINTER_SIZE / BITS_PER_UNIT);
    type->f.unsigned_flag = 1;
    type->typ.precision = POINTER_SIZE;
    return;
  case OFFSET_TYPE:
    type->typ.size = bitsize_int(POINTER_SIZE);
    type->typ.size_unit = size_int(POINTER_SIZE / BITS_PER_UNIT);
    type->typ.mode = DImode;
    return;
  case FUNCTION_TYPE: case METHOD_TYPE:
    type->typ.size = bitsize_int(2 * POINTER_SIZE);
    type->typ.size_unit = size_int(2 * POINTER_SIZE / BITS_PER_UNIT);
    type->typ.mode = TImode;
    return;
  case FILE_TYPE:
    type->typ.align = BIGGEST_ALIGNMENT;
    type->typ.user_align_flag = 0;
    type->typ.mode = BLKmode;
    return;
  case ARRAY_TYPE:
    layout_array_type(type);
    return;
  case SET_TYPE:
    layout_set_type(type);
    return;
  default:
    tree_abort();
  }
}

// Lays out TYPE once: a size already present ends the call, so repeated calls cost little. Records
// go through end_record_layout, which calls complete_type_size itself; other types need the call
// made here.
void layout_type(tree type)
{
  if (!type)
    tree_abort();
  if (type->typ.size)
    return;
  if (!type_p(type) || type->code == LANG_TYPE)
    tree_abort();
  tree_code code = type->code;
  bool record = code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE;
  if (record)
    layout_record_type(type);
  else {
    layout_scalar_type(type);
    complete_type_size(type);
  }
  // While sizetype is not set, size constants are made without its final form. The types are
  // collected here so that they can be found again.
  if (!sizetype_is_set)
    types_laid_out_early = cons_list_node(nullptr, type, types_laid_out_early);
  // An aggregate that was given an alias set before its layout falls back to set 0; -1 is left
  // alone.
  if ((record || code == ARRAY_TYPE || code == SET_TYPE) && type->typ.alias_set != -1)
    type->typ.alias_set = 0;
}

/* Records. */

record_layout_state *begin_record_layout(tree type)
{
  // The zeroed memory gives an empty list of statics and a clear packed_maybe_necessary. The state
  // belongs to the caller until end_record_layout frees it.
  record_layout_state *s =
      (record_layout_state *) calloc_or_exit(1, sizeof(record_layout_state));
  unsigned align = type->typ.align > BITS_PER_UNIT ? type->typ.align : BITS_PER_UNIT;
  s->type = type;
  s->record_align = s->unpacked_align = s->unpadded_align = align;
  // offset_align is the alignment the byte offset is known to have. Offset 0 meets any, so it
  // starts at 128 or more.
  s->offset_align = align > BIGGEST_ALIGNMENT ? align : BIGGEST_ALIGNMENT;
  // The shared zero may not exist yet when the first types are laid out.
  s->offset = standard_nodes[SN_SIZE_ZERO] ? standard_nodes[SN_SIZE_ZERO]
                                           : size_int(0);
  s->bitpos = bitsize_int(0);
  return s;
}

/* The alignment known for a position: the lowest set bit of the bit
   position, else 128 at offset 0, else that of the byte offset, else
   FALLBACK. */
static unsigned position_alignment(tree offset, tree bitpos, unsigned fallback)
{
  // The byte offset is a multiple of a larger alignment, so a nonzero bit position decides: 40
  // gives 8. With bit position 0, a byte offset of 12 gives 8 * 4 = 32.
  if (!int_cst_zero_p(bitpos))
    return lowest_bit(tree_low_cst(bitpos, 1));
  if (int_cst_zero_p(offset))
    return BIGGEST_ALIGNMENT;
  if (host_unsigned_p(offset))
    return BITS_PER_UNIT * lowest_bit(tree_low_cst(offset, 1));
  return fallback;
}

static unsigned adjusted_type_align(tree field, tree type)
{
  unsigned a = type->typ.align;
  // An alignment the user asked for is not adjusted for the target.
  if (!type->typ.user_align_flag)
    a = tree_upper_services->field_alignment(field, a);
  return a;
}

static unsigned max_u(unsigned a, unsigned b) { return a > b ? a : b; }

/* Placing a field: what the field does to the record's
   alignments.  Returns the desired alignment and updates *USER. */
static unsigned raise_record_alignment(record_layout_state *s, tree field,
                                       unsigned desired, bool *user)
{
  tree type = field->type;
  // Three alignments are kept side by side: record_align is the one used, unpacked_align what the
  // field types would ask for, and unpadded_align what the declarations carry. A field not
  // declared as a bit-field raises them directly.
  if (!decl_bit_field_type(field) || !type->typ.size
      || int_cst_zero_p(type->typ.size)) {
    s->record_align = max_u(s->record_align, desired);
    s->unpacked_align = max_u(s->unpacked_align, type->typ.align);
    s->unpadded_align = max_u(s->unpadded_align, field->decl.a.align);
    return desired;
  }
  // A bit-field of width zero leaves the record's alignment alone here but wants its type's
  // alignment for itself. After a 5-bit field, one of a 32-bit type moves the position to bit 32.
  if (!int_cst_zero_p(field->decl.size))
    s->record_align = max_u(s->record_align, desired);
  else if (!decl_packed(field))
    desired = type->typ.align;
  // An unnamed bit-field does not pass its type's alignment on to the record.
  if (field->decl.name) {
    unsigned type_align = adjusted_type_align(field, type);
    if (field_alignment_limit)
      type_align = type_align < field_alignment_limit ? type_align
                                                      : field_alignment_limit;
    else if (decl_packed(field) && type_align > BITS_PER_UNIT)
      type_align = BITS_PER_UNIT;
    s->record_align = max_u(s->record_align, type_align);
    s->unpadded_align = max_u(s->unpadded_align, field->decl.a.align);
    if (warn_packed)
      s->unpacked_align = max_u(s->unpacked_align, type->typ.align);
    *user |= type->typ.user_align_flag;
  }
  return desired;
}

/* A bit-field may not span more units of its type's alignment
   than its type itself. */
static void avoid_straddling(record_layout_state *s, tree field, bool *user)
{
  tree type = field->type;
  // The sum below needs constants. A field that layout_field_bits turned into an ordinary one has
  // lost its flag and is skipped as well.
  if (!field->decl.bit_field_flag || decl_packed(field) || field_alignment_limit
      || int_cst_zero_p(field->decl.size) || !host_unsigned_p(field->decl.size)
      || !host_unsigned_p(s->offset) || !host_unsigned_p(type->typ.size))
    return;
  int64_t type_align = adjusted_type_align(field, type);
  int64_t size = tree_low_cst(field->decl.size, 1);
  int64_t p = tree_low_cst(s->offset, 0) * BITS_PER_UNIT + tree_low_cst(s->bitpos, 0);
  // Counts the alignment units the field touches. With 32-bit units, 10 bits at position 28 touch
  // (28 + 10 + 31) / 32 - 0 = 2, more than the type's 1, so the field moves to bit 32. At position
  // 20 it is 61 / 32 = 1 and the field stays.
  if ((p + size + type_align - 1) / type_align - p / type_align
      > tree_low_cst(type->typ.size, 1) / type_align)
    s->bitpos = round_size_up_to(s->bitpos, type_align);
  *user |= type->typ.user_align_flag;
}

static void pad_to_alignment(record_layout_state *s, tree field, unsigned desired)
{
  if (warn_padded)
    warning_about_decl(field, "padding struct to align `%s'");
  // The offset is already a multiple of offset_align, so for a smaller alignment it is enough to
  // round the bit position.
  if (desired < s->offset_align)
    s->bitpos = round_size_up_to(s->bitpos, desired);
  else {
    // The offset itself must be rounded here, so the pending bits are first moved into it as whole
    // bytes. For a variable offset n, bit position 8 and alignment 32, the result is n + 1 rounded
    // up to a multiple of 4.
    s->offset = size_binop(PLUS_EXPR, s->offset,
                           to_sizetype(size_binop(CEIL_DIV_EXPR, s->bitpos,
                                                  standard_nodes[SN_BITSIZE_UNIT])));
    s->bitpos = standard_nodes[SN_BITSIZE_ZERO];
    s->offset = round_size_up_to(s->offset, desired / BITS_PER_UNIT);
  }
  // A variable offset is now known to have this alignment, whatever was known before.
  if (!s->offset->f.constant_flag)
    s->offset_align = desired;
}

static void advance_past_field(record_layout_state *s, tree field)
{
  tree unit = field->decl.size_unit;
  // A field without a size, such as an array with no bound, takes no room. The test comes before
  // the byte size is looked at.
  if (!field->decl.size)
    return;
  // After a variable size the position can be held just as a byte expression, so the bits go into
  // the offset and the bit position restarts at 0. The new offset is known to be aligned no better
  // than the field.
  if (unit->code != INTEGER_CST || tree_constant_overflow(unit)) {
    s->offset = size_binop(PLUS_EXPR, s->offset,
                           to_sizetype(size_binop(CEIL_DIV_EXPR, s->bitpos,
                                                  standard_nodes[SN_BITSIZE_UNIT])));
    s->offset = size_binop(PLUS_EXPR, s->offset, unit);
    s->bitpos = standard_nodes[SN_BITSIZE_ZERO];
    if (field->decl.a.align < s->offset_align)
      s->offset_align = field->decl.a.align;
  } else {
    s->bitpos = size_binop(PLUS_EXPR, s->bitpos, field->decl.size);
    normalize_record_layout_state(s);
  }
}

/* -Wpacked: a packed field placed where its type's alignment holds
   anyway gains nothing. */
static void check_field_packing(record_layout_state *s, tree field, unsigned known,
                                unsigned desired)
{
  unsigned type_align = field->type->typ.align;
  // Here the type's alignment might not have held without packing. The mark keeps
  // complete_record_size from calling the record's packed attribute unnecessary.
  if (known <= type_align)
    s->packed_maybe_necessary = 1;
  else if (desired < type_align)
    warning_about_decl(field, "packed attribute is unnecessary for `%s'");
}

// Places one field at the current position and moves the position past it, so fields must come in
// declaration order. The steps depend on each other: layout gives the alignment, the alignment the
// padding, the padding the final position, and the position may change the field's layout again.
void place_record_field(record_layout_state *s, tree field)
{
  if (field == error_mark_node() || field->type == error_mark_node())
    return;
  // A static member takes no room in the record. It waits for end_record_layout, because its type
  // may be this very record.
  if (field->code == VAR_DECL) {
    s->pending_statics = cons_list_node(nullptr, field, s->pending_statics);
    return;
  }
  if (field->code != FIELD_DECL)
    return;
  if (s->type->code == UNION_TYPE || s->type->code == QUAL_UNION_TYPE) {
    place_union_member(s, field);
    return;
  }
  unsigned known = position_alignment(s->offset, s->bitpos, s->offset_align);
  unsigned desired = field->decl.a.align;
  bool user = field->decl.user_align_flag;
  layout_decl(field, known);
  // A packed field keeps the alignment read before layout_decl, and that is the one used for
  // placing it.
  if (!decl_packed(field)) {
    desired = field->decl.a.align;
    user = field->decl.user_align_flag;
  }
  // The target's cap and adjustment do not apply to an alignment given by the user.
  if (!user) {
    if (desired > BIGGEST_FIELD_ALIGNMENT)
      desired = BIGGEST_FIELD_ALIGNMENT;
    desired = tree_upper_services->field_alignment(field, desired);
  }
  tree_upper_services->msvc_bitfield_rules_p(s->type);
  desired = raise_record_alignment(s, field, desired, &user);
  if (warn_packed && decl_packed(field))
    check_field_packing(s, field, known, desired);
  if (known < desired)
    pad_to_alignment(s, field, desired);
  avoid_straddling(s, field, &user);
  normalize_record_layout_state(s);
  decl_field_offset(field) = s->offset;
  decl_field_bit_offset(field) = s->bitpos;
  // Stored as a power of two: an offset alignment of 128 is kept as 7.
  field->decl.a.offset_align = __builtin_ctz(lowest_bit(s->offset_align));
  s->type->typ.user_align_flag |= user;
  unsigned actual = position_alignment(s->offset, s->bitpos,
                                       1u << field->decl.a.offset_align);
  // The first layout used the alignment before padding. At the final position a bit-field may now
  // match a mode, or match none, so it is laid out again.
  if (actual != known)
    layout_decl(field, actual);
  s->prev_field = field;
  advance_past_field(s, field);
}

// Each member starts at 0, and s->offset holds the size in bytes so far instead of a position.
// bitpos stays 0, so the size functions work for unions as they do for records.
void place_union_member(record_layout_state *s, tree field)
{
  layout_decl(field, 0);
  decl_field_offset(field) = standard_nodes[SN_SIZE_ZERO];
  decl_field_bit_offset(field) = standard_nodes[SN_BITSIZE_ZERO];
  // The exponent of 128 bits, since offset 0 is aligned for anything up to that.
  field->decl.a.offset_align = 7;
  unsigned desired = field->decl.a.align;
  if (!field->decl.user_align_flag) {
    if (desired > BIGGEST_FIELD_ALIGNMENT)
      desired = BIGGEST_FIELD_ALIGNMENT;
    desired = tree_upper_services->field_alignment(field, desired);
  }
  s->type->typ.user_align_flag |= field->decl.user_align_flag;
  s->record_align = max_u(s->record_align, desired);
  s->unpadded_align = max_u(s->unpadded_align, desired);
  if (decl_bit_field_type(field)) {
    unsigned type_align = adjusted_type_align(field, field->type);
    s->record_align = max_u(s->record_align, type_align);
    s->unpadded_align = max_u(s->unpadded_align, type_align);
    s->type->typ.user_align_flag |= field->type->typ.user_align_flag;
  }
  // Members of 4 and 12 bytes leave 12. A QUAL_UNION_TYPE instead gets a run-time choice: the
  // field's size if its qualifier in decl.initial holds, else the size from the fields placed
  // before it.
  if (s->type->code == UNION_TYPE)
    s->offset = size_binop(MAX_EXPR, s->offset, field->decl.size_unit);
  else
    s->offset = fold(build(COND_EXPR, sizetype_node(), field->decl.initial,
                           field->decl.size_unit, s->offset));
}

// A type's name is either an identifier or a declaration that has one. Null means the type has no
// name to print.
static const char *type_name_text(tree type)
{
  tree name = type->typ.name;
  if (!name)
    return nullptr;
  if (name->code == IDENTIFIER_NODE)
    return identifier_string(name);
  return name->decl.name ? identifier_string(name->decl.name) : nullptr;
}

// If rounding to the alignment the types would ask for gives the same size, packing gained
// nothing. The packed flag is then cleared as well as the warning given.
static void warn_unnecessary_packing(record_layout_state *s)
{
  tree t = s->type;
  s->unpacked_align = max_u(t->typ.align, s->unpacked_align);
  tree unpacked_size = round_size_up_to(t->typ.size, s->unpacked_align);
  if (!simple_cst_equal(unpacked_size, t->typ.size))
    return;
  t->typ.packed_flag = 0;
  const char *name = type_name_text(t);
  if (name)
    report_warning("packed attribute is unnecessary for `%s'", name);
  else
    report_warning("packed attribute is unnecessary");
}

void complete_record_size(record_layout_state *s)
{
  tree t = s->type;
  // With an alignment of 8 bits, normalizing moves all whole bytes into the offset and leaves
  // fewer than 8 bits: offset 4 and bit position 37 become offset 8 and bit position 5.
  s->offset_align = BITS_PER_UNIT;
  normalize_record_layout_state(s);
  t->typ.align = max_u(t->typ.align, s->record_align);
  tree unpadded = record_size_so_far(s);
  tree unpadded_unit = record_size_unit_so_far(s);
  // The leftover bits take one more byte. In the same example 69 bits need 9 bytes, and with
  // alignment 32 the record ends up at 96 bits and 12 bytes.
  if (!int_cst_zero_p(s->bitpos))
    unpadded_unit = size_binop(PLUS_EXPR, unpadded_unit, standard_nodes[SN_SIZE_ONE]);
  tree binfo = t->typ.binfo;
  if (binfo && binfo->code == TREE_VEC && binfo->vec.length > 6) {
    binfo->vec.elements[6] = unpadded;
    binfo->vec.elements[7] = unpadded_unit;
  }
  t->typ.size = round_size_up_to(unpadded, t->typ.align);
  t->typ.size_unit = round_size_up_to(unpadded_unit, t->typ.align / BITS_PER_UNIT);
  if (warn_padded && unpadded->f.constant_flag
      && simple_cst_equal(unpadded, t->typ.size) == 0)
    report_warning("padding struct size to alignment boundary");
  if (warn_packed && t->code == RECORD_TYPE && t->typ.packed_flag
      && !s->packed_maybe_necessary && unpadded->f.constant_flag)
    warn_unnecessary_packing(s);
}

void choose_record_mode(tree type)
{
  machine_mode mode = VOIDmode;
  // The early returns below leave BLKmode in place, which keeps the record in memory.
  type->typ.mode = BLKmode;
  if (!host_unsigned_p(type->typ.size))
    return;
  for (tree f = type->typ.values; f; f = f->chain) {
    if (f->code != FIELD_DECL)
      continue;
    tree ft = f->type;
    // A member that must live in memory, or one whose position or size is not a host constant,
    // rules out a mode for the whole record.
    if (ft == error_mark_node() || ft->code == ERROR_MARK
        || (type_mode(ft) == BLKmode && !ft->typ.no_force_blk_flag)
        || !int_cst_fits_host_p(field_bit_offset(f), 0) || !f->decl.size
        || !host_unsigned_p(f->decl.size))
      return;
    int64_t bitpos = field_bit_offset_int(f);
    int64_t size = tree_low_cst(f->decl.size, 1);
    // A field may cross a 64-bit word boundary just when it consists of whole words. 32 bits at
    // position 48 end in bit 79, in the second word, so the record stays BLKmode.
    if (bitpos / BITS_PER_WORD != (bitpos + size - 1) / BITS_PER_WORD
        && size % BITS_PER_WORD != 0)
      return;
    // A field as large as the record lends it its mode, so a struct holding one double is handled
    // like a double. Unions do not use this and take an integer mode below.
    if (simple_cst_equal(type->typ.size, f->decl.size))
      mode = decl_mode(f);
  }
  if (type->code == RECORD_TYPE && mode != VOIDmode)
    type->typ.mode = mode;
  else
    type->typ.mode = mode_of_exact_size_tree(type->typ.size, MODE_CLASS_INT, 1);
}

void end_record_layout(record_layout_state *s)
{
  // The order matters: the mode is chosen from the final size, and complete_type_size copies both
  // to the variants. Static members come last, when the record is complete.
  complete_record_size(s);
  choose_record_mode(s->type);
  complete_type_size(s->type);
  for (tree p = s->pending_statics; p; p = p->chain)
    layout_decl(p->list.value, 0);
  // The state is gone after this call, so the caller must not use S again.
  free(s);
}

void set_record_layout_hook(void (*hook)(record_layout_state *state))
{
  record_layout_hook = hook;
}

/* Reference types are pointer-sized here already; nothing to change. */
void use_internal_reference_types(void) {}

void print_record_layout_state(record_layout_state *s)
{
  fprintf(stderr, "type %p offset %p bitpos %p align %u/%u/%u offset_align %u\n",
          (void *) s->type, (void *) s->offset, (void *) s->bitpos,
          s->record_align, s->unpacked_align, s->unpadded_align, s->offset_align);
}
