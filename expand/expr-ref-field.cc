/* expand/expr-ref-field.cc: references to parts of objects flattened into
   the containing object and a position, stores into such a part, the
   power of two an offset is known to be a multiple of, and the objects
   placeholders stand for. */
#include "expand/expand-internal.h"
#include "base/base.h"

#include <algorithm>

// A chain whose entries hold a candidate object in their purpose slot; find_placeholder_object
// searches it from the head.
tree placeholder_list;

static tree op(tree t, int i) { return tree_operand(t, i); }
static tree sizetype_node(void) { return size_type_table[SIZETYPE]; }

// A conversion that keeps the machine mode leaves the bits where they are, so position walks may
// step through it.
static bool same_mode_conversion_p(tree t)
{
  return (t->code == NOP_EXPR || t->code == CONVERT_EXPR) && t->type && op(t, 0)->type
         && type_mode(t->type) == type_mode(op(t, 0)->type);
}

int is_component_access_p(tree t)
{
  switch (t->code) {
  case COMPONENT_REF: case BIT_FIELD_REF: case ARRAY_REF: case ARRAY_RANGE_REF:
  case NON_LVALUE_EXPR: case VIEW_CONVERT_EXPR:
    return 1;
  default:
    return same_mode_conversion_p(t);
  }
}

// A null tree answers false, so callers can pass an absent size directly.
static bool host_constant_p(tree t, int positive)
{
  return t && t->code == INTEGER_CST && int_cst_fits_host_p(t, positive);
}

/* The access the outermost reference makes: its size, mode and sign. */
static void outermost_access(tree exp, int64_t *bitsize, machine_mode *mode, int *unsignedp)
{
  // Stays null when the mode alone gives the size; otherwise the size is read from the tree at the
  // end.
  tree size_tree = nullptr;
  *mode = VOIDmode;
  if (exp->code == COMPONENT_REF) {
    tree field = op(exp, 1);
    size_tree = field->decl.size;
    // A bit-field leaves the mode as VOIDmode, which store_as_bit_field_p later takes as a demand
    // for a bit-field store.
    if (!field->decl.bit_field_flag)
      *mode = decl_mode(field);
    *unsignedp = field->f.unsigned_flag;
  } else if (exp->code == BIT_FIELD_REF) {
    size_tree = op(exp, 1);
    *unsignedp = exp->f.unsigned_flag;
  } else {
    *mode = type_mode(exp->type);
    *unsignedp = exp->type->f.unsigned_flag;
    if (*mode == BLKmode)
      size_tree = exp->type->typ.size;
    else
      *bitsize = mode_bits(*mode);
  }
  if (size_tree) {
    // A size that is variable or too large for the host is reported as BLKmode with a bitsize of
    // -1.
    if (!host_constant_p(size_tree, 1)) {
      *mode = BLKmode;
      *bitsize = -1;
    } else
      *bitsize = tree_low_cst(size_tree, 1);
  }
}

static tree with_record_if_placeholder(tree value, tree type, tree object)
{
  // Constants are tested first, which avoids the search for placeholders in the common case.
  if (value->code != INTEGER_CST && mentions_placeholder_p(value))
    return build(WITH_RECORD_EXPR, type, value, object);
  return value;
}

/* The byte offset of the element an array reference selects. */
static tree array_element_offset(tree exp)
{
  tree index = op(exp, 1), array = op(exp, 0);
  tree domain = array->type->typ.values;
  tree low = domain ? domain->typ.minval : nullptr;
  tree unit = array->type->type->typ.size_unit;
  // Indexes count from the domain's low bound: with low bound 2, index 7 and 4-byte elements the
  // offset is (7 - 2) * 4 = 20.
  if (low && !int_cst_zero_p(low))
    index = fold(build(MINUS_EXPR, index->type, index, low));
  // Wrapped after the subtraction, so that a placeholder in the low bound is covered as well. The
  // index resolves against the reference itself, the element size against the array.
  index = with_record_if_placeholder(index, index->type, exp);
  unit = with_record_if_placeholder(unit, sizetype_node(), array);
  return size_binop(MULT_EXPR, language_hooks->convert_to_type(sizetype_node(), index), unit);
}

/* Offsets the position's host arithmetic takes: a constant of TYPE
   without overflow, non-negative and below 2^31, so that no sum or
   product of a chain of references can leave the signed 64-bit range. */
static const uint64_t small_offset_limit = (uint64_t) 1 << 31;
// Tested after each step of the walk. A step adds less than 2^62 to a sum below 2^56, so the
// unsigned sum cannot wrap before the test, and 2^56 bytes times 8 still fits a signed 64-bit bit
// position.
static const uint64_t position_limit = (uint64_t) 1 << 56;

static bool small_offset(tree t, tree type, uint64_t *value)
{
  // The type must be the very same node, and the high word must be 0, which also turns away
  // negative constants. VALUE is written only on success.
  if (t->code != INTEGER_CST || t->type != type || tree_overflow(t) || int_cst_high(t) != 0
      || int_cst_low(t) >= small_offset_limit)
    return false;
  *value = int_cst_low(t);
  return true;
}

/* The position decompose_component_reference finds when every offset on
   the way to the containing object is a small constant, in host integers:
   the same sums and products as the size arithmetic on trees, without the
   shared constants each step of that interns.  False when anything else
   is met (a variable offset, a placeholder, a bound other than 0); the
   trees then decide. */
static bool constant_position(tree exp, int64_t *bitpos, tree *inner, int *volatilep)
{
  tree sizetype = sizetype_node(), bitsizetype = size_type_table[BITSIZETYPE];
  uint64_t bytes = 0, bits = 0;
  // Kept locally so that a false return leaves the caller's outputs untouched and the tree walk
  // can start afresh.
  int volatile_seen = 0;
  for (;;) {
    uint64_t a, b;
    if (exp->code == BIT_FIELD_REF) {
      if (!small_offset(op(exp, 2), bitsizetype, &b))
        return false;
      bits += b;
    } else if (exp->code == COMPONENT_REF) {
      tree field = op(exp, 1), byte_offset = decl_field_offset(field);
      // A field with no offset ends the walk, and the COMPONENT_REF itself becomes the containing
      // object.
      if (!byte_offset)
        break;
      if (!small_offset(byte_offset, sizetype, &a)
          || !small_offset(decl_field_bit_offset(field), bitsizetype, &b))
        return false;
      bytes += a;
      bits += b;
    } else if (exp->code == ARRAY_REF || exp->code == ARRAY_RANGE_REF) {
      tree index = op(exp, 1), array = op(exp, 0);
      tree domain = array->type->typ.values;
      tree low = domain ? domain->typ.minval : nullptr;
      // The index is checked against its own type, which makes that part of the type test
      // trivially true; the element size must really be a sizetype constant.
      if ((low && !int_cst_zero_p(low)) || !small_offset(index, index->type, &a)
          || !small_offset(array->type->type->typ.size_unit, sizetype, &b))
        return false;
      bytes += a * b;
    } else if (exp->code == PLACEHOLDER_EXPR) {
      return false;
    } else if (exp->code != NON_LVALUE_EXPR && exp->code != VIEW_CONVERT_EXPR
               && !same_mode_conversion_p(exp))
      break;
    if (bytes >= position_limit || bits >= position_limit)
      return false;
    if (exp->f.volatile_flag)
      volatile_seen = 1;
    exp = op(exp, 0);
  }
  // Bytes and bits are joined only here. For a field at byte 8, bit 5 of element 3 in an array of
  // 16-byte elements, bytes is 3 * 16 + 8 = 56 and the position is 56 * 8 + 5 = 453.
  if (volatile_seen)
    *volatilep = 1;
  *bitpos = (int64_t) (bytes * 8 + bits);
  *inner = exp;
  return true;
}

// Returns the containing object. When the whole position is constant, BITPOS holds it and
// OFFSET_OUT is null; otherwise OFFSET_OUT is a byte offset to be added to the bits in BITPOS.
// VOLATILEP is only ever set to 1, so the caller must initialize it.
tree decompose_component_reference(tree exp, int64_t *bitsize, int64_t *bitpos,
                                   tree *offset_out, machine_mode *mode_out, int *unsignedp,
                                   int *volatilep)
{
  machine_mode mode;
  outermost_access(exp, bitsize, &mode, unsignedp);
  tree inner;
  if (constant_position(exp, bitpos, &inner, volatilep)) {
    *offset_out = nullptr;
    *mode_out = mode;
    return inner;
  }
  // The slow path repeats the walk from the outermost reference, with sums held as trees: sizetype
  // bytes in one, bitsizetype bits in the other.
  tree offset = size_int(0), bit_offset = bitsize_int(0), cursor = nullptr;
  for (;;) {
    if (exp->code == BIT_FIELD_REF)
      bit_offset = size_binop(PLUS_EXPR, bit_offset, op(exp, 2));
    else if (exp->code == COMPONENT_REF) {
      tree field = op(exp, 1), byte_offset = decl_field_offset(field);
      if (!byte_offset)
        break;
      byte_offset = with_record_if_placeholder(byte_offset, sizetype_node(), exp);
      offset = size_binop(PLUS_EXPR, offset, byte_offset);
      bit_offset = size_binop(PLUS_EXPR, bit_offset, decl_field_bit_offset(field));
    } else if (exp->code == ARRAY_REF || exp->code == ARRAY_RANGE_REF)
      offset = size_binop(PLUS_EXPR, offset, array_element_offset(exp));
    else if (exp->code == PLACEHOLDER_EXPR) {
      // The cursor carries over between placeholders, so the next search starts after the entry
      // that supplied this object. With no match the placeholder itself is returned as the
      // container.
      tree object = find_placeholder_object(exp, &cursor);
      if (!object)
        break;
      exp = object;
      // The object found has to be examined as a reference in its own right, so the step to
      // operand 0 below is skipped.
      continue;
    } else if (exp->code != NON_LVALUE_EXPR && exp->code != VIEW_CONVERT_EXPR
               && !same_mode_conversion_p(exp))
      break;
    if (exp->f.volatile_flag)
      *volatilep = 1;
    exp = op(exp, 0);
  }
  tree total = nullptr;
  // The bytes are converted to bitsizetype before the multiplication by 8, so the product is
  // formed in the type meant for bit counts.
  if (host_constant_p(offset, 0))
    total = size_binop(
        PLUS_EXPR,
        size_binop(MULT_EXPR, language_hooks->convert_to_type(size_type_table[BITSIZETYPE], offset),
                   bitsize_int(8)),
        bit_offset);
  // The sum is tested again, because a byte offset that fits the host may no longer fit once
  // scaled to bits.
  if (total && host_constant_p(total, 0)) {
    *bitpos = tree_low_cst(total, 0);
    *offset_out = nullptr;
  } else {
    *bitpos = host_constant_p(bit_offset, 0) ? tree_low_cst(bit_offset, 0) : 0;
    *offset_out = offset;
  }
  *mode_out = mode;
  return exp;
}

/* Products of factors are capped: a smaller power of two still divides. */
static int64_t capped_product(int64_t a, int64_t b)
{
  // Both factors come from largest_pow2_divisor, which never returns less than 1, so the division
  // is defined. For 2^40 and 2^30, cap / b is 2^32, which a exceeds, so the result is 2^62 and the
  // multiplication that would overflow is not done.
  const int64_t cap = (int64_t) 1 << 62;
  return a > cap / b ? cap : a * b;
}

// Works bottom up and may understate: any expression it cannot analyse gives 1, which divides
// everything. The result is always at least 1.
int64_t largest_pow2_divisor(tree exp)
{
  switch (exp->code) {
  case INTEGER_CST: {
    // A zero low word has no lowest set bit to isolate, and an overflowed constant is not
    // analysed; both take the fixed answer.
    uint64_t low = int_cst_low(exp);
    if (tree_constant_overflow(exp) || low == 0)
      return 128;
    // The value ANDed with its two's complement negation keeps only the lowest set bit: 24 gives
    // 8.
    low &= ~low + 1;
    // Only 2^63 is affected, since it would turn negative as a signed result.
    return low > ((uint64_t) 1 << 62) ? (int64_t) 1 << 62 : (int64_t) low;
  }
  case PLUS_EXPR: case MINUS_EXPR: case MIN_EXPR: case MAX_EXPR:
    // A sum is divisible by whatever divides both terms: multiples of 4 and of 8 give 4. For MIN
    // and MAX either operand may be the result, so the smaller power holds there too.
    return std::min(largest_pow2_divisor(op(exp, 0)), largest_pow2_divisor(op(exp, 1)));
  case MULT_EXPR:
    return capped_product(largest_pow2_divisor(op(exp, 0)), largest_pow2_divisor(op(exp, 1)));
  case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR: {
    tree divisor = op(exp, 1);
    if (!int_cst_power_of_2_p(divisor) || !host_constant_p(divisor, 1))
      return 1;
    // A multiple of 32 divided by 8 leaves a factor of 4; a multiple of 4 divided by 8 gives 0
    // here and is raised to 1.
    return std::max<int64_t>(1, largest_pow2_divisor(op(exp, 0)) / tree_low_cst(divisor, 1));
  }
  case NON_LVALUE_EXPR: case NOP_EXPR: case CONVERT_EXPR: case SAVE_EXPR:
  case WITH_RECORD_EXPR:
    return largest_pow2_divisor(op(exp, 0));
  case COMPOUND_EXPR:
    // The value of a compound expression is its second operand.
    return largest_pow2_divisor(op(exp, 1));
  case COND_EXPR:
    // Either arm may be chosen, so only the smaller factor is sure; the condition itself plays no
    // part.
    return std::min(largest_pow2_divisor(op(exp, 1)), largest_pow2_divisor(op(exp, 2)));
  default:
    return 1;
  }
}

// Takes the larger of what the expression proves and what the type's alignment gives. The
// alignment is kept in bits, hence the division by 8.
int64_t pow2_factor_for_type(tree type, tree exp)
{
  return std::max<int64_t>(largest_pow2_divisor(exp), type->typ.align / 8);
}

// Null tells the caller that the expression, once stripped of conversions that keep the mode, is
// not a plain variable or parameter.
rtx decl_rtx_if_variable(tree exp)
{
  exp = strip_mode_preserving_nops(exp);
  if (exp->code == VAR_DECL || exp->code == PARM_DECL)
    return decl_rtl_made(exp);
  return nullptr;
}

// Placeholder matching compares main variants, so that a const or volatile qualifier does not
// prevent a match. A null type passes through as null.
static tree main_type(tree type)
{
  return type && type->typ.main_variant ? type->typ.main_variant : type;
}

/* The next inner node of a placeholder search, or null. */
static tree inner_operand(tree elt)
{
  // For both codes operand 1 is followed: the value of a compound expression, and the first arm of
  // a conditional.
  if (elt->code == COMPOUND_EXPR || elt->code == COND_EXPR)
    return op(elt, 1);
  char c = tree_code_class(elt->code);
  if ((c == 'r' || c == '1' || c == '2' || c == 'e') && node_operand_counts[elt->code] > 0)
    return op(elt, 0);
  return nullptr;
}

// Within one entry an object of the wanted type is preferred to a pointer to it, but the entry
// order comes first: a pointer in an earlier entry wins over a direct match in a later one.
tree find_placeholder_object(tree exp, tree *cursor)
{
  tree wanted = main_type(exp->type);
  // With a cursor already set the search resumes after that entry, so a chain of placeholders
  // moves steadily down the list and cannot settle on the same entry again.
  tree entry = cursor && *cursor ? (*cursor)->chain : placeholder_list;
  for (; entry; entry = entry->chain) {
    tree object = entry->list.purpose;
    for (tree elt = object; elt; elt = inner_operand(elt))
      if (elt->type && main_type(elt->type) == wanted) {
        if (cursor)
          *cursor = entry;
        return elt;
      }
    for (tree elt = object; elt; elt = inner_operand(elt))
      if (elt->type && (elt->type->code == POINTER_TYPE || elt->type->code == REFERENCE_TYPE)
          && main_type(elt->type->type) == wanted) {
        if (cursor)
          *cursor = entry;
        // A pointer or reference to the wanted type is dereferenced, so the caller receives an
        // object in both cases.
        return build_unary_node(INDIRECT_REF, wanted, elt);
      }
  }
  return nullptr;
}

/* A BLK field of an object held in a register goes through a stack
   temporary of the object's type. */
static rtx store_blk_field_in_register(rtx target, int64_t bitsize, int64_t bitpos, tree exp,
                                       tree type, int64_t alias_set)
{
  rtx object = allocate_temp_for_type(type_variant_with_quals(type, type_qualifiers(type)
                                                                        | TYPE_QUAL_CONST),
                                      0, 1, 1);
  rtx blk = mem_at_offset(object, BLKmode, 0, 1, 1);
  // A partial store must preserve the rest of the register, so its old contents are loaded first.
  // When the field covers the whole register the load is skipped.
  if (bitsize != (int64_t) mode_bits(rtx_mode_of(target)))
    emit_move_insn(object, target);
  // The target is now the memory view, so this call does not return to the register case. The
  // temporary must be complete before it is copied back into TARGET.
  store_field(blk, bitsize, bitpos, BLKmode, exp, VOIDmode, 0, type, alias_set);
  emit_move_insn(target, object);
  return blk;
}

// Registers have no byte address for a part, and a VOIDmode access marks a bit-field, so both go
// through the bit-field code.
static bool store_as_bit_field_p(rtx target, int64_t bitsize, machine_mode mode, tree exp)
{
  if (mode == VOIDmode || rtx_code_of(target) == REG || rtx_code_of(target) == SUBREG)
    return true;
  mode_class_kind c = mode_class(mode);
  // An ordinary mode that no register can store directly is also handled as bits; BLKmode and the
  // complex modes are exempt from this test.
  if (mode != BLKmode && c != MODE_CLASS_COMPLEX_INT && c != MODE_CLASS_COMPLEX_FLOAT
      && !direct_store_flags[mode])
    return true;
  tree size = exp->type ? exp->type->typ.size : nullptr;
  // The field and the stored type differ in size, as when a 32-bit type is stored into 24 bits: a
  // plain store would write past the field. A bitsize of -1 is unknown and is not compared.
  return bitsize >= 0 && size && size->code == INTEGER_CST
         && int_cst_compare_host(size, (uint64_t) bitsize) != 0;
}

// -1 means that the size is not a known constant or that there is no type.
static int64_t type_byte_size(tree type)
{
  tree size = type ? type->typ.size_unit : nullptr;
  return host_constant_p(size, 0) ? tree_low_cst(size, 0) : -1;
}

/* The value a bit-field store leaves, taken from the stored value unless
   the field must be read back. */
static rtx stored_bit_field_value(rtx target, rtx value, int64_t bitsize, int64_t bitpos,
                                  machine_mode value_mode, int unsignedp, tree type)
{
  // A 5-bit field gives the mask 31. Widths of 64 and up, or not positive, give 0, which sends
  // them to the read-back at the end, along with volatile memory.
  uint64_t width_mask = bitsize > 0 && bitsize < 64 ? ((uint64_t) 1 << bitsize) - 1 : 0;
  if (width_mask && !(rtx_code_of(target) == MEM && target->volatil)) {
    // A constant carries no mode of its own, so the mode the caller asked for is used.
    machine_mode t = rtx_mode_of(value) == VOIDmode ? value_mode : rtx_mode_of(value);
    if (unsignedp)
      return expand_bitwise_and(t, value, make_const_int_in_mode((int64_t) width_mask, t),
                                nullptr);
    // Sign extension by two shifts: for 5 bits in a 32-bit mode the count is 27, so 31 moves to
    // the top and comes back as -1. The right shift must be the signed one, hence the final 0.
    tree count = make_int_constant((uint64_t) ((int64_t) mode_bits(t) - bitsize), 0);
    rtx shifted = expand_shift(LSHIFT_EXPR, t, value, count, nullptr, 0);
    return expand_shift(RSHIFT_EXPR, t, shifted, count, nullptr, 0);
  }
  return extract_bit_field(target, (unsigned) bitsize, (unsigned) bitpos, unsignedp, nullptr,
                           value_mode, VOIDmode, type_byte_size(type));
}

static rtx store_bit_field_case(rtx target, int64_t bitsize, int64_t bitpos, machine_mode mode,
                                tree exp, machine_mode value_mode, int unsignedp, tree type)
{
  rtx value = expand_expr(exp, nullptr, VOIDmode, MODIFIER_NORMAL);
  if (mode != VOIDmode && mode != BLKmode && mode != type_mode(exp->type))
    value = convert_rtx_between_modes(mode, type_mode(exp->type), value, 1);
  // A block value cannot sit in a register, so it is copied from memory to memory, which needs a
  // field that starts on a byte boundary. The length rounds up: 20 bits copy 3 bytes.
  if (rtx_mode_of(target) == BLKmode && rtx_mode_of(value) == BLKmode) {
    if (rtx_code_of(target) != MEM || rtx_code_of(value) != MEM || bitpos % 8 != 0)
      abort_with_location("expr", __LINE__, "store_field");
    rtx field = mem_at_offset(target, VOIDmode, bitpos / 8, 1, 1);
    emit_block_move(field, value, make_shared_const_int((bitsize + 7) / 8));
    return value_mode == VOIDmode ? const0_rtx() : field;
  }
  store_bit_field(target, (unsigned) bitsize, (unsigned) bitpos, mode, value,
                  type_byte_size(type));
  // VOIDmode means that the caller does not want the value, so no insns are spent on recovering
  // it.
  if (value_mode == VOIDmode)
    return const0_rtx();
  return stored_bit_field_value(target, value, bitsize, bitpos, value_mode, unsignedp, type);
}

// Stores EXP into the part of TARGET at BITPOS. With VALUE_MODE VOIDmode the result is normally
// const0_rtx; otherwise it is the stored value. The special cases must be ruled out first, because
// the end of the function assumes a part of memory that starts on a byte and can be written by an
// ordinary store.
rtx store_field(rtx target, int64_t bitsize, int64_t bitpos, machine_mode mode, tree exp,
                machine_mode value_mode, int unsignedp, tree type, int64_t alias_set)
{
  if (exp == error_mark_node())
    return const0_rtx();
  // There is nothing to write to a field of no width, but the expression is still expanded for its
  // side effects.
  if (bitsize == 0)
    return expand_expr(exp, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  if (mode == BLKmode && (rtx_code_of(target) == REG || rtx_code_of(target) == SUBREG))
    return store_blk_field_in_register(target, bitsize, bitpos, exp, type, alias_set);
  // A CONCAT holds its value in two separate parts, so only a store that starts at bit 0 is
  // accepted, and it is passed on as a store to the whole.
  if (rtx_code_of(target) == CONCAT) {
    if (bitpos != 0)
      abort_with_location("expr", __LINE__, "store_field");
    return store_expr(exp, target, 0);
  }
  if (store_as_bit_field_p(target, bitsize, mode, exp))
    return store_bit_field_case(target, bitsize, bitpos, mode, exp, value_mode, unsignedp,
                                type);
  bool keep_set = target->jump_flag;           /* the keep-alias-set flag */
  rtx destination = mem_at_offset(target, mode, bitpos / 8, 1, 1);
  // The flags and alias set changed below would otherwise alter the caller's own rtx.
  if (destination == target)
    destination = copy_rtx(destination);
  destination->in_struct = 1;
  destination->frame_related = 0;              /* not a scalar */
  // An alias set of 0 conflicts with everything, so it is kept and not narrowed to the field's
  // set.
  if (!keep_set && mem_alias_set(destination) != 0)
    assign_mem_alias_set(destination, alias_set);
  rtx stored = store_expr(exp, destination, value_mode != VOIDmode);
  return value_mode != VOIDmode ? stored : const0_rtx();
}
